"""The pet house's 25 gifts, each a thing a child knows at a glance (a ball, a teddy bear, a plant,
a lamp, a cushion, a picture, a clock, ...), drawn once by `gift`: the decoration that stays in the
house ("game/p051_scene/level/itemNN.png", 110 x 110; gift 25 is the photo corner's curtains, a
layer of their own), the icon that flies to it ("level/icon/iconNN.png", 90 x 90) and the gift as
the grooming scenes show it once owned are that one drawing at their sizes. Gifts 1 to 12 stand on the free area's floor, 13 to 18 hang high on the
pets' room wall, 19 to 23 stand on its floor and 24 hangs above the sofa."""

import math

from .. import art

DIR = "game/p051_scene/"
ICON = DIR + "level/icon/icon%02d.png"
WOOD = (0xc4, 0x8c, 0x58)
LEAF = (0x4c, 0xb0, 0x5c)
POT = (0xd8, 0x74, 0x4c)
GLASS = (0xbf, 0xe8, 0xff)
METAL = (0xf0, 0xc0, 0x38)


def _p(cr, fill, width=2.5):
    art.fill_stroke(cr, fill, width=width)


def _disc(cr, x, y, r, fill, width=2.5):
    cr.new_path()
    cr.arc(x, y, r, 0, 2 * math.pi)
    _p(cr, fill, width)


def _poly(cr, points, fill, width=2.5):
    cr.new_path()
    cr.move_to(*points[0])
    for p in points[1:]:
        cr.line_to(*p)
    cr.close_path()
    _p(cr, fill, width)


def _stroke(cr, colour, width, points):
    cr.new_path()
    cr.move_to(*points[0])
    for p in points[1:]:
        cr.line_to(*p)
    cr.set_source_rgba(*art.rgb(colour))
    cr.set_line_width(width)
    cr.stroke()


def _ball(cr):
    _disc(cr, 50, 54, 40, art.WHITE)
    for k, c in enumerate((art.RED, art.BLUE, art.YELLOW)):
        a = math.pi * (0.1 + 2 * k / 3.0)
        cr.new_path()
        cr.move_to(50, 54)
        cr.arc(50, 54, 40, a, a + math.pi / 3)
        cr.close_path()
        _p(cr, c, 2)
    _disc(cr, 50, 54, 8, art.WHITE, 2)


def _teddy(cr):
    fur, snout = (0xb9, 0x84, 0x52), (0xe8, 0xc8, 0x9a)
    for x in (26, 74):
        _disc(cr, x, 22, 12, fur)
    _disc(cr, 50, 70, 26, fur)
    _disc(cr, 50, 36, 24, fur)
    for x in (22, 78):
        _disc(cr, x, 82, 10, fur)
    art.ellipse(cr, 50, 44, 11, 8)
    _p(cr, snout, 2)
    _disc(cr, 50, 41, 3.5, art.INK, 1)
    for x in (41, 59):
        _disc(cr, x, 31, 3, art.INK, 1)
    _poly(cr, [(50, 60), (36, 52), (36, 68)], art.HEART, 2)
    _poly(cr, [(50, 60), (64, 52), (64, 68)], art.HEART, 2)


def _plant(cr):
    for a, l in ((-0.6, 40), (-0.2, 50), (0.25, 46), (0.65, 38)):
        cr.save()
        cr.translate(50, 58)
        cr.rotate(a)
        art.ellipse(cr, 0, -l / 2.0, 9, l / 2.0)
        _p(cr, LEAF, 2)
        cr.restore()
    _poly(cr, [(28, 58), (72, 58), (66, 94), (34, 94)], POT)
    cr.rectangle(25, 56, 50, 9)
    _p(cr, art.darker(POT, 0.85))


def _floor_lamp(cr):
    cr.rectangle(47, 40, 6, 50)
    _p(cr, art.TOOL, 2)
    art.ellipse(cr, 50, 92, 18, 5)
    _p(cr, art.darker(art.TOOL), 2)
    _poly(cr, [(30, 42), (70, 42), (60, 8), (40, 8)], art.YELLOW)
    cr.new_path()
    cr.move_to(30, 42)
    cr.line_to(70, 42)
    cr.line_to(80, 56)
    cr.line_to(20, 56)
    cr.close_path()
    cr.set_source_rgba(*art.rgb(art.lighter(art.YELLOW, 0.5), 0.6))
    cr.fill()


def _cushion(cr):
    fill = (0x9a, 0x6b, 0xd8)
    cr.new_path()
    cr.move_to(14, 30)
    cr.curve_to(40, 38, 60, 38, 86, 30)
    cr.curve_to(78, 50, 78, 62, 86, 82)
    cr.curve_to(60, 74, 40, 74, 14, 82)
    cr.curve_to(22, 62, 22, 50, 14, 30)
    cr.close_path()
    _p(cr, fill)
    for x, y in ((14, 30), (86, 30), (86, 82), (14, 82)):
        _disc(cr, x, y, 4, art.YELLOW, 1.5)
    art.heart_path(cr, 50, 56, 13)
    _p(cr, art.HEART, 2)


def _car(cr):
    _poly(cr, [(10, 70), (10, 52), (28, 50), (38, 32), (68, 32), (80, 50), (92, 54), (92, 70)], art.RED)
    _poly(cr, [(41, 36), (52, 36), (52, 50), (33, 50)], GLASS, 2)
    _poly(cr, [(56, 36), (66, 36), (75, 50), (56, 50)], GLASS, 2)
    for x in (30, 72):
        _disc(cr, x, 72, 11, art.INK, 2)
        _disc(cr, x, 72, 4, art.WHITE, 1)


def _drum(cr):
    cr.rectangle(18, 36, 64, 44)
    _p(cr, art.BLUE)
    for k in range(5):
        _stroke(cr, art.WHITE, 2.5, [(18 + 16 * k, 38), (26 + 16 * k, 78)])
    art.ellipse(cr, 50, 80, 32, 8)
    _p(cr, art.darker(art.BLUE))
    art.ellipse(cr, 50, 36, 32, 8)
    _p(cr, art.PAPER)
    for s in (-1, 1):
        _stroke(cr, WOOD, 4, [(50 + s * 6, 30), (50 + s * 30, 8)])
        _disc(cr, 50 + s * 30, 8, 4, art.RED, 1.5)


def _blocks(cr):
    for x, y, c, mark in ((12, 56, art.RED, "star"), (54, 56, art.BLUE, "heart"), (33, 16, art.GREEN, "disc")):
        art.round_rect(cr, x, y, 36, 36, 4)
        _p(cr, c)
        if mark == "star":
            art.star_path(cr, x + 18, y + 18, 11)
        elif mark == "heart":
            art.heart_path(cr, x + 18, y + 18, 10)
        else:
            cr.new_path()
            cr.arc(x + 18, y + 18, 9, 0, 2 * math.pi)
        _p(cr, art.WHITE, 1.5)


def _duck(cr):
    art.ellipse(cr, 52, 66, 36, 22)
    _p(cr, art.YELLOW)
    _disc(cr, 36, 36, 18, art.YELLOW)
    _poly(cr, [(18, 34), (4, 40), (18, 44)], (0xf2, 0x8c, 0x3c), 2)
    _disc(cr, 32, 31, 3.5, art.INK, 1)
    cr.new_path()
    cr.move_to(48, 64)
    cr.curve_to(60, 52, 76, 56, 74, 70)
    cr.curve_to(64, 72, 56, 70, 48, 64)
    _p(cr, art.darker(art.YELLOW, 0.9), 2)


def _top(cr):
    _stroke(cr, WOOD, 6, [(50, 6), (50, 24)])
    cr.new_path()
    cr.move_to(50, 94)
    cr.curve_to(30, 80, 10, 60, 12, 44)
    cr.curve_to(30, 26, 70, 26, 88, 44)
    cr.curve_to(90, 60, 70, 80, 50, 94)
    cr.close_path()
    _p(cr, art.GREEN)
    for y, c in ((40, art.YELLOW), (54, art.RED)):
        cr.rectangle(15, y, 70, 8)
        _p(cr, c, 1.5)


def _yarn(cr):
    fill = (0xff, 0x8a, 0xb0)
    _disc(cr, 46, 52, 34, fill)
    cr.set_source_rgba(*art.rgb(art.darker(fill, 0.75)))
    cr.set_line_width(2)
    for k in range(4):
        cr.new_path()
        cr.arc(46, 52, 34 - 7 * k, math.pi * (0.9 + 0.1 * k), math.pi * (1.9 + 0.1 * k))
        cr.stroke()
    _stroke(cr, fill, 3, [(74, 70), (86, 84), (94, 80)])
    _stroke(cr, WOOD, 4, [(20, 20), (70, 88)])


def _boat(cr):
    _poly(cr, [(52, 10), (52, 66), (18, 66)], art.WHITE)
    _poly(cr, [(58, 20), (58, 66), (84, 66)], art.YELLOW)
    _stroke(cr, art.INK, 3, [(55, 8), (55, 70)])
    _poly(cr, [(10, 70), (92, 70), (80, 90), (22, 90)], art.BLUE)
    _poly(cr, [(55, 8), (70, 13), (55, 18)], art.RED, 1.5)


def _picture(cr):
    art.round_rect(cr, 8, 14, 84, 72, 4)
    _p(cr, WOOD, 3)
    cr.rectangle(18, 24, 64, 52)
    _p(cr, GLASS, 2)
    _poly(cr, [(18, 76), (40, 46), (56, 64), (66, 54), (82, 76)], LEAF, 2)
    _disc(cr, 68, 36, 7, art.YELLOW, 1.5)


def _clock(cr):
    _disc(cr, 50, 52, 40, (0x5b, 0xb6, 0xe8), 3)
    _disc(cr, 50, 52, 32, art.WHITE, 2)
    for k in range(12):
        a = 2 * math.pi * k / 12
        _stroke(cr, art.INK, 2.5 if k % 3 == 0 else 1.5,
                [(50 + 27 * math.cos(a), 52 + 27 * math.sin(a)), (50 + 31 * math.cos(a), 52 + 31 * math.sin(a))])
    _stroke(cr, art.INK, 4, [(50, 52), (50, 30)])
    _stroke(cr, art.INK, 3, [(50, 52), (66, 60)])
    _disc(cr, 50, 52, 3, art.RED, 1)


def _balloons(cr):
    for x, y, c in ((32, 30, art.RED), (68, 28, art.BLUE), (50, 20, art.YELLOW)):
        _stroke(cr, art.INK, 1.5, [(x, y + 22), (50, 94)])
        art.ellipse(cr, x, y, 16, 20)
        _p(cr, c, 2)
        _poly(cr, [(x, y + 19), (x - 4, y + 25), (x + 4, y + 25)], c, 1.5)


def _bunting(cr):
    cr.new_path()
    cr.move_to(4, 20)
    cr.curve_to(30, 36, 70, 36, 96, 20)
    cr.set_source_rgba(*art.rgb(art.INK))
    cr.set_line_width(2)
    cr.stroke()
    for k, c in enumerate((art.RED, art.YELLOW, art.GREEN, art.BLUE, art.HEART)):
        x = 14 + 18 * k
        y = 26 + 6 * math.sin(math.pi * (k + 0.5) / 5)
        _poly(cr, [(x - 8, y), (x + 8, y), (x, y + 26)], c, 1.5)
    for k, c in enumerate((art.BLUE, art.HEART, art.YELLOW, art.RED)):
        x = 23 + 18 * k
        _poly(cr, [(x - 8, 62), (x + 8, 62), (x, 86)], c, 1.5)
    _stroke(cr, art.INK, 2, [(10, 60), (90, 60)])


def _kite(cr):
    fill = (0xf2, 0x8c, 0x3c)
    _poly(cr, [(56, 6), (86, 34), (56, 70), (26, 34)], fill)
    _stroke(cr, art.INK, 1.5, [(56, 6), (56, 70)])
    _stroke(cr, art.INK, 1.5, [(26, 34), (86, 34)])
    cr.new_path()
    cr.move_to(56, 70)
    cr.curve_to(40, 80, 60, 88, 36, 96)
    cr.set_source_rgba(*art.rgb(art.INK))
    cr.set_line_width(1.5)
    cr.stroke()
    for x, y in ((48, 80), (46, 90)):
        _poly(cr, [(x, y), (x - 8, y - 4), (x - 8, y + 4)], art.BLUE, 1.2)
        _poly(cr, [(x, y), (x + 8, y - 4), (x + 8, y + 4)], art.BLUE, 1.2)


def _shelf(cr):
    for k, (c, h) in enumerate(((art.RED, 40), (art.BLUE, 46), (art.GREEN, 36), (art.YELLOW, 44), (art.HEART, 38))):
        x = 16 + k * 14
        cr.rectangle(x, 70 - h, 12, h)
        _p(cr, c, 2)
    _poly(cr, [(86, 70), (86, 40), (74, 46)], (0xa2, 0x6b, 0xe8), 2)
    cr.rectangle(6, 70, 88, 9)
    _p(cr, WOOD)
    for x in (14, 86):
        _poly(cr, [(x - 4, 79), (x + 4, 79), (x, 92)], art.darker(WOOD), 1.5)


def _toy_box(cr):
    cr.rectangle(12, 44, 76, 48)
    _p(cr, (0x7c, 0xcf, 0x6b))
    art.round_rect(cr, 8, 32, 84, 14, 4)
    _p(cr, art.darker((0x7c, 0xcf, 0x6b), 0.85))
    art.star_path(cr, 50, 68, 14)
    _p(cr, art.YELLOW, 2)
    _disc(cr, 30, 24, 10, art.RED, 2)
    _poly(cr, [(62, 30), (80, 30), (71, 12)], art.BLUE, 2)


def _guitar(cr):
    fill = (0xe8, 0x8a, 0x3c)
    cr.save()
    cr.translate(46, 44)
    cr.scale(0.9, 0.9)
    cr.rotate(0.5)
    cr.rectangle(-5, -46, 10, 46)
    _p(cr, WOOD, 2)
    cr.rectangle(-8, -50, 16, 8)
    _p(cr, art.INK, 1.5)
    _disc(cr, 0, 12, 24, fill)
    _disc(cr, 0, 30, 26, fill)
    cr.new_path()
    cr.arc(0, 12, 24, 0, 2 * math.pi)
    cr.set_source_rgba(*art.rgb(fill))
    cr.fill()
    _disc(cr, 0, 14, 8, art.INK, 1)
    cr.restore()


def _fishbowl(cr):
    cr.new_path()
    cr.arc(50, 54, 38, -0.25 * math.pi, 1.25 * math.pi)
    cr.close_path()
    _p(cr, GLASS, 3)
    cr.new_path()
    cr.arc(50, 54, 38, 0.05 * math.pi, 0.95 * math.pi)
    cr.close_path()
    cr.set_source_rgba(*art.rgb((0x5b, 0xb6, 0xe8), 0.5))
    cr.fill()
    art.ellipse(cr, 46, 62, 12, 8)
    _p(cr, (0xf2, 0x8c, 0x3c), 2)
    _poly(cr, [(56, 62), (66, 54), (66, 70)], (0xf2, 0x8c, 0x3c), 2)
    _disc(cr, 40, 60, 2, art.INK, 1)
    for x, y, r in ((34, 40, 3), (40, 30, 2.5)):
        _disc(cr, x, y, r, art.WHITE, 1)


def _table_lamp(cr):
    _poly(cr, [(26, 46), (74, 46), (64, 12), (36, 12)], (0x7f, 0xcf, 0xc0))
    cr.rectangle(46, 46, 8, 30)
    _p(cr, WOOD, 2)
    art.ellipse(cr, 50, 84, 24, 8)
    _p(cr, art.darker(WOOD), 2)
    _disc(cr, 50, 56, 4, art.YELLOW, 1)


def _vase(cr):
    for x, tip, c in ((34, (22, 16), art.HEART), (50, (50, 8), art.YELLOW), (66, (78, 18), (0xa2, 0x6b, 0xe8))):
        _stroke(cr, LEAF, 3, [(x + (50 - x) * 0.6, 56), tip])
        for k in range(5):
            a = 2 * math.pi * k / 5
            _disc(cr, tip[0] + 6 * math.cos(a), tip[1] + 6 * math.sin(a), 5, c, 1.5)
        _disc(cr, tip[0], tip[1], 3.5, art.WHITE, 1)
    cr.new_path()
    cr.move_to(42, 50)
    cr.line_to(58, 50)
    cr.curve_to(58, 60, 76, 66, 72, 82)
    cr.curve_to(70, 94, 30, 94, 28, 82)
    cr.curve_to(24, 66, 42, 60, 42, 50)
    cr.close_path()
    _p(cr, art.BLUE)
    art.ellipse(cr, 50, 76, 10, 6)
    _p(cr, art.WHITE, 1.5)


def _big_picture(cr):
    art.round_rect(cr, 6, 10, 88, 80, 6)
    _p(cr, METAL, 3)
    cr.rectangle(16, 20, 68, 60)
    _p(cr, (0xff, 0xe6, 0xee), 2)
    for x, c in ((36, art.ANIMAL["rabbit"]), (64, art.ANIMAL["cat"])):
        _disc(cr, x, 54, 12, c, 2)
        _disc(cr, x - 4, 51, 2, art.INK, 1)
        _disc(cr, x + 4, 51, 2, art.INK, 1)
    art.heart_path(cr, 50, 32, 7)
    _p(cr, art.HEART, 1.5)


def _curtains(cr):
    cr.rectangle(8, 10, 84, 6)
    _p(cr, WOOD, 2)
    for x0, x1 in ((12, 46), (88, 54)):
        cr.new_path()
        cr.move_to(x0, 16)
        cr.line_to(x1, 16)
        cr.curve_to(x1 + (x0 - x1) * 0.2, 50, x1, 70, x1 + (x0 - x1) * 0.4, 90)
        cr.line_to(x0, 90)
        cr.close_path()
        _p(cr, (0x8e, 0x6b, 0xd8))
        _stroke(cr, art.YELLOW, 4, [(x0, 56), (x0 + (x1 - x0) * 0.55, 58)])


DRAW = [_ball, _teddy, _plant, _floor_lamp, _cushion, _car, _drum, _blocks, _duck, _top, _yarn, _boat,
        _picture, _clock, _balloons, _bunting, _kite, _shelf, _toy_box, _guitar, _fishbowl, _table_lamp,
        _vase, _big_picture, _curtains]


def gift(n, size):
    """Gift n (1 to 25) drawn in a size x size image."""
    s, cr = art.surface(size, size)
    cr.scale(size / 100.0, size / 100.0)
    DRAW[n - 1](cr)
    return s


def build(pack):
    for n in range(1, 26):
        if n < 25:
            pack.add_surface(DIR + "level/item%02d.png" % n, gift(n, 110))
        pack.add_surface(ICON % n, gift(n, 90))
