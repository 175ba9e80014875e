"""The rabbit's grooming scene, game 1: "game/json/p001_rabbit.json" with the salon, the bathroom and
the show stage; the rabbit drawn in layers (long fur over short fur, wet, dry and dyed looks, the
soap mask, three tattoo designs, pupils and the eyelid skeleton "ani_eye"); the tools (scissors,
soap ball, shower nozzle, hair drier, clipper, colour spray, three tattoo pens, four pairs of
lenses); the lens and clothing images the scene loads by name.

Coordinates: the animal layer sits at the window centre; its children are placed in rabbit space
(origin between the body and the head, y up). Every target that a step measures is opaque inside
its shape and transparent outside (no anti-aliasing), so its pixel count is exact."""

import math

import cairo

from .. import art, particles
from .clothes import part_picture
from .gifts import gift
from ..layout import K, L, Layout, N, P, S, add_layout, root
from ..skel import Skeleton, add_skeleton, merge, wiggle
from .grooming_common import sidebar, touch_node

R = "game/p001_rabbit/"
SK = R + "sk/"
ITEM = "game/common/cloth/p001/item/"
FUR = art.ANIMAL["rabbit"]
DYE = (0xb9, 0xa4, 0xf2)
WATER = (0x6f, 0xc3, 0xf0)
CX, CY = 681.5, 384

# Rabbit-space shapes.
BODY = (0, -90, 130, 110)        # centre x, y, radii
HEAD = (0, 90, 95)
EARS = [(-40, 250), (40, 250)]
EYES = [(-38, 110), (38, 110)]
TATTOO = (0, -40)
# Picture boxes in rabbit space: (centre x, centre y, width, height).
SILHOUETTE = (0, 50, 300, 560)
FUR_BOX = (0, -90, 320, 280)


def _canvas(box, antialias=True):
    """A surface for a picture box and a function from rabbit space to its pixels."""
    cx, cy, w, h = box
    s, cr = art.surface(w, h)
    if not antialias:
        cr.set_antialias(cairo.ANTIALIAS_NONE)

    def at(x, y):
        return x - cx + w / 2.0, h / 2.0 - (y - cy)
    return s, cr, at


def _ellipse(cr, at, x, y, rx, ry):
    px, py = at(x, y)
    art.ellipse(cr, px, py, rx, ry)


def _fill(cr, colour, stroke=True):
    if stroke:
        art.fill_stroke(cr, colour)
    else:
        cr.set_source_rgba(*art.rgb(colour))
        cr.fill()


def _silhouette(colour):
    """Ears, feet, body and head in one fur colour, outlined, with the inner ears: the plain
    rabbit and the dyed one share every line."""
    s, cr, at = _canvas(SILHOUETTE)
    for x, y in EARS:
        _ellipse(cr, at, x, y, 26, 70)
        _fill(cr, colour)
        _ellipse(cr, at, x, y - 5, 12, 50)
        _fill(cr, art.lighter(art.HEART, 0.45), False)
    for sx in (-1, 1):
        _ellipse(cr, at, sx * 70, -200, 45, 22)
        _fill(cr, colour)
    _ellipse(cr, at, BODY[0], BODY[1], BODY[2], BODY[3])
    _fill(cr, colour)
    px, py = at(HEAD[0], HEAD[1])
    cr.arc(px, py, HEAD[2], 0, 2 * math.pi)
    _fill(cr, colour)
    return s


def _fur(kind):
    """The fur over the body: long (shaggy, the cut target), short, wet, dry (fluffy, the shave
    target) and the water drops."""
    hard = kind in ("long", "dry")
    s, cr, at = _canvas(FUR_BOX, antialias=not hard)
    bx, by, rx, ry = BODY
    if kind == "long":
        n = 36
        for i in range(n + 1):
            a = 2 * math.pi * i / n
            k = 1.12 if i % 2 == 0 else 0.98
            drop = 18 if math.sin(a) < -0.3 and i % 2 == 0 else 0
            x, y = at(bx + rx * k * math.cos(a), by + ry * k * math.sin(a) - drop)
            (cr.move_to if i == 0 else cr.line_to)(x, y)
        cr.close_path()
        _fill(cr, art.darker(FUR, 0.9), False)
        cr.set_source_rgba(*art.rgb(art.darker(FUR, 0.7)))
        cr.set_line_width(3)
        for i in range(-5, 6):
            x0, y0 = at(bx + i * 22, by + 70 - abs(i) * 6)
            cr.move_to(x0, y0)
            cr.line_to(x0 + 8, y0 + 120 - abs(i) * 8)
        cr.stroke()
    elif kind == "short":
        for i in range(20):
            a = 2 * math.pi * i / 20
            px, py = at(bx + rx * math.cos(a), by + ry * math.sin(a))
            cr.arc(px, py, 14, 0, 2 * math.pi)
            _fill(cr, art.lighter(FUR, 0.2), False)
        _ellipse(cr, at, bx, by, rx, ry)
        _fill(cr, art.lighter(FUR, 0.2))
    elif kind == "wet":
        _ellipse(cr, at, bx, by, rx - 4, ry - 4)
        _fill(cr, art.darker(FUR, 0.82))
        for i in range(-4, 5):
            px, py = at(bx + i * 26, by - ry + 10)
            cr.move_to(px - 7, py)
            cr.line_to(px, py + 22 + (i % 2) * 10)
            cr.line_to(px + 7, py)
            cr.close_path()
            _fill(cr, art.darker(FUR, 0.82), False)
    elif kind == "drops":
        for i, (x, y) in enumerate([(-80, -40), (-30, -10), (40, -30), (90, -70), (-60, -120),
                                    (10, -90), (70, -140), (-20, -160), (100, -110), (-100, -90)]):
            px, py = at(bx + x, by + 60 + y)
            cr.move_to(px, py - 14)
            cr.curve_to(px + 10, py, px + 8, py + 10, px, py + 10)
            cr.curve_to(px - 8, py + 10, px - 10, py, px, py - 14)
            art.fill_stroke(cr, WATER, width=1.5)
    elif kind == "dry":
        for i in range(24):
            a = 2 * math.pi * i / 24
            px, py = at(bx + (rx + 2) * math.cos(a), by + (ry + 2) * math.sin(a))
            cr.arc(px, py, 16, 0, 2 * math.pi)
            _fill(cr, art.lighter(FUR, 0.35), False)
        _ellipse(cr, at, bx, by, rx + 2, ry + 2)
        _fill(cr, art.lighter(FUR, 0.35), False)
        cr.set_source_rgba(*art.rgb(art.lighter(FUR, 0.1)))
        for i in range(12):
            px, py = at(bx - 100 + (i % 4) * 65, by - 60 + (i // 4) * 55)
            cr.arc(px, py, 9, 0, 2 * math.pi)
            cr.fill()
    return s


def _mask():
    s, cr, at = _canvas((BODY[0], BODY[1], 300, 260), antialias=False)
    _ellipse(cr, at, BODY[0], BODY[1], BODY[2] - 2, BODY[3] - 2)
    _fill(cr, art.WHITE, False)
    return s


def _face():
    """Eye whites, muzzle, nose, mouth and whiskers."""
    box = (0, 90, 200, 140)
    s, cr, at = _canvas(box)
    for x, y in EYES:
        px, py = at(x, y)
        cr.arc(px, py, 22, 0, 2 * math.pi)
        art.fill_stroke(cr, art.WHITE)
    px, py = at(0, 60)
    cr.move_to(px - 10, py - 6)
    cr.line_to(px + 10, py - 6)
    cr.line_to(px, py + 6)
    cr.close_path()
    art.fill_stroke(cr, art.HEART)
    cr.set_line_width(2.5)
    cr.set_source_rgba(*art.rgb(art.INK))
    cr.move_to(px, py + 6)
    cr.curve_to(px, py + 16, px - 12, py + 20, px - 16, py + 12)
    cr.move_to(px, py + 6)
    cr.curve_to(px, py + 16, px + 12, py + 20, px + 16, py + 12)
    for sx in (-1, 1):
        for dy in (-4, 6):
            cr.move_to(px + sx * 30, py + dy)
            cr.line_to(px + sx * 85, py + dy * 2)
    cr.stroke()
    return s


def _muzzle(colour):
    s, cr = art.surface(90, 56)
    art.ellipse(cr, 45, 28, 42, 25)
    art.fill_stroke(cr, colour)
    return s


def _pupil(iris=None):
    s, cr = art.surface(32, 32)
    if iris:
        cr.arc(16, 16, 15, 0, 2 * math.pi)
        art.fill_stroke(cr, iris, width=1.5)
    cr.arc(16, 16, 9 if iris else 14, 0, 2 * math.pi)
    _fill(cr, art.INK, False)
    cr.arc(11, 11, 4, 0, 2 * math.pi)
    _fill(cr, art.WHITE, False)
    return s


LENSES = [(0x4f, 0x9c, 0xf5), (0x5c, 0xc8, 0x6a), (0xa2, 0x6b, 0xe8), (0xf2, 0xa0, 0x3c)]


def _lens(colour, size=40):
    s, cr = art.surface(size, size)
    c = size / 2.0
    cr.arc(c, c, c - 2, 0, 2 * math.pi)
    art.fill_stroke(cr, colour)
    cr.arc(c, c, c * 0.4, 0, 2 * math.pi)
    _fill(cr, art.lighter(colour, 0.5), False)
    cr.arc(c - 5, c - 5, 3, 0, 2 * math.pi)
    _fill(cr, art.WHITE, False)
    return s


def _tattoo(i):
    """Three designs of 90 x 90: a heart, a star, a flower (smooth edges: the tattoo step shows
    them at twice their size; the step counts every pixel that is not transparent)."""
    s, cr = art.surface(90, 90)
    if i == 1:
        art.heart_path(cr, 45, 48, 40)
        _fill(cr, (0xe8, 0x3f, 0x6a), False)
    elif i == 2:
        art.star_path(cr, 45, 47, 44)
        _fill(cr, (0xf5, 0xb8, 0x1c), False)
    else:
        for k in range(5):
            a = 2 * math.pi * k / 5 - math.pi / 2
            cr.arc(45 + 22 * math.cos(a), 45 + 22 * math.sin(a), 19, 0, 2 * math.pi)
            _fill(cr, (0x3d, 0x8e, 0xe0), False)
        cr.arc(45, 45, 15, 0, 2 * math.pi)
        _fill(cr, (0xff, 0xe0, 0x4a), False)
    return s


TATTOO_COLOURS = [(0xe8, 0x3f, 0x6a), (0xf5, 0xb8, 0x1c), (0x3d, 0x8e, 0xe0)]


def _pen(colour):
    """A felt pen, tip down, 50 x 150."""
    s, cr = art.surface(50, 150)
    art.round_rect(cr, 8, 4, 34, 96, 10)
    art.fill_stroke(cr, colour)
    cr.rectangle(8, 60, 34, 14)
    art.fill_stroke(cr, art.WHITE)
    cr.move_to(12, 100)
    cr.line_to(38, 100)
    cr.line_to(29, 132)
    cr.line_to(21, 132)
    cr.close_path()
    art.fill_stroke(cr, art.PAPER_EDGE)
    cr.move_to(21, 132)
    cr.line_to(29, 132)
    cr.line_to(25, 146)
    cr.close_path()
    art.fill_stroke(cr, colour)
    return s


def _ball():
    """A round soap with foam on top, 90 x 90."""
    s, cr = art.surface(90, 90)
    cr.arc(45, 50, 38, 0, 2 * math.pi)
    art.fill_stroke(cr, (0xff, 0xc8, 0xe6))
    cr.arc(32, 38, 9, 0, 2 * math.pi)
    _fill(cr, art.WHITE, False)
    for x, y, r in [(28, 16, 10), (45, 12, 12), (62, 17, 10), (52, 26, 7)]:
        cr.arc(x, y, r, 0, 2 * math.pi)
        art.fill_stroke(cr, (0xe8, 0xf6, 0xff), width=1.5)
    return s


def _nozzle():
    """A shower head on its hose, hanging down from the top (120 x 440, anchor at the top)."""
    s, cr = art.surface(120, 440)
    cr.rectangle(52, 0, 16, 340)
    art.fill_stroke(cr, art.darker(art.TOOL, 0.9))
    cr.move_to(20, 420)
    cr.line_to(100, 420)
    cr.line_to(78, 340)
    cr.line_to(42, 340)
    cr.close_path()
    art.fill_stroke(cr, art.TOOL)
    art.ellipse(cr, 60, 422, 44, 12)
    art.fill_stroke(cr, art.lighter(art.TOOL, 0.4))
    for k in range(-3, 4):
        cr.arc(60 + k * 11, 424, 2.5, 0, 2 * math.pi)
        _fill(cr, WATER, False)
    return s


def _spray():
    """A colour spray can, nozzle top left, 100 x 180."""
    s, cr = art.surface(100, 180)
    art.round_rect(cr, 18, 40, 64, 136, 14)
    art.fill_stroke(cr, DYE)
    cr.rectangle(18, 80, 64, 40)
    art.fill_stroke(cr, art.WHITE)
    art.star_path(cr, 50, 100, 14)
    art.fill_stroke(cr, DYE)
    cr.rectangle(34, 18, 32, 22)
    art.fill_stroke(cr, art.TOOL)
    cr.rectangle(6, 22, 30, 10)
    art.fill_stroke(cr, art.darker(art.TOOL))
    return s


# -- skeletons ----------------------------------------------------------------------------------

def _eye_skeleton():
    sk = Skeleton(SK + "eye.json")
    for side, (x, y) in zip("LR", EYES):
        sk.bone("eye" + side, x=x)
        sk.slot("ring" + side, "eye" + side, "ring")
        sk.slot("lid" + side, "eye" + side)
    for skin, colour in (("default", FUR), ("skin01", FUR), ("skin02", DYE)):
        ring, cr = art.surface(56, 20)
        cr.arc(28, 36, 26, 1.15 * math.pi, 1.85 * math.pi)
        cr.set_line_width(4)
        cr.set_source_rgba(*art.rgb(art.darker(colour, 0.7)))
        cr.stroke()
        lid, cr = art.surface(50, 50)
        cr.arc(25, 25, 23, 0, 2 * math.pi)
        art.fill_stroke(cr, art.darker(colour, 0.92))
        cr.move_to(6, 30)
        cr.curve_to(16, 38, 34, 38, 44, 30)
        cr.set_line_width(3)
        cr.set_source_rgba(*art.rgb(art.INK))
        cr.stroke()
        for side in "LR":
            sk.region("ring" + side, "ring", ring, y=18, skin=skin,
                      region="ring" if skin == "default" else skin + "/ring")
            sk.region("lid" + side, "lid", lid, skin=skin, region="lid" if skin == "default" else skin + "/lid")

    def lids(keys):
        return {"lid" + side: {"attachment": [{"time": t, "name": n} for t, n in keys]} for side in "LR"}
    sk.animation("aniBlink1", 0.3, slots=lids([(0, None), (0.05, "lid"), (0.25, None), (0.3, None)]))
    sk.animation("aniBlink2", 0.3, slots=lids([(0, None), (0.1, "lid"), (0.3, "lid")]))
    sk.animation("aniBlink3", 0.3, slots=lids([(0, "lid"), (0.2, None), (0.3, None)]))
    return sk


def _scissors():
    sk = Skeleton(SK + "scissors.json").bone("upper", x=10).bone("lower", x=10)
    for name, sign in (("upper", -1), ("lower", 1)):
        blade, cr = art.surface(220, 60)
        cr.move_to(4, 30)
        cr.line_to(4, 30 + sign * 6)
        cr.line_to(110, 30 + sign * 16)
        cr.line_to(120, 30 + sign * 2)
        cr.close_path()
        art.fill_stroke(cr, (0xd8, 0xe0, 0xea))
        cr.arc(160, 30 - sign * 12, 22, 0, 2 * math.pi)
        cr.arc_negative(160, 30 - sign * 12, 12, 2 * math.pi, 0)
        art.fill_stroke(cr, art.RED if name == "upper" else art.BLUE)
        cr.move_to(118, 30)
        cr.line_to(142, 30 - sign * 10)
        cr.set_line_width(8)
        cr.set_source_rgba(*art.rgb(art.RED if name == "upper" else art.BLUE))
        cr.stroke()
        sk.slot(name, name, name).region(name, name, blade, x=0)
    pivot, cr = art.surface(14, 14)
    cr.arc(7, 7, 5, 0, 2 * math.pi)
    art.fill_stroke(cr, art.INK)
    sk.slot("pivot", "root", "pivot").region("pivot", "pivot", pivot, x=-10)
    snip = merge(wiggle("upper", 0.4, 10), {"lower": {"rotate": [
        {"time": 0, "angle": 0}, {"time": 0.1, "angle": -10}, {"time": 0.3, "angle": 10}, {"time": 0.4, "angle": 0}]}})
    sk.animation("aniAction", 0.4, bones=snip)
    return sk


def _hairdrier():
    sk = Skeleton(SK + "hairdrier.json").bone("body")
    s, cr = art.surface(230, 200)
    art.round_rect(cr, 150, 90, 40, 104, 14)
    art.fill_stroke(cr, art.darker(art.TOOL, 0.85))
    art.round_rect(cr, 60, 30, 160, 90, 44)
    art.fill_stroke(cr, art.TOOL)
    cr.rectangle(8, 52, 60, 46)
    art.fill_stroke(cr, art.darker(art.TOOL, 0.9))
    cr.arc(150, 75, 24, 0, 2 * math.pi)
    art.fill_stroke(cr, art.lighter(art.TOOL, 0.5))
    for k in range(4):
        a = k * math.pi / 2
        cr.move_to(150, 75)
        cr.line_to(150 + 20 * math.cos(a), 75 + 20 * math.sin(a))
    cr.set_line_width(3)
    cr.set_source_rgba(*art.rgb(art.INK))
    cr.stroke()
    sk.slot("body", "body", "body").region("body", "body", s, x=0, y=-20)
    sk.animation("aniIdle", 1.0, bones={"body": {"translate": [
        {"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0, "y": 4}, {"time": 1.0, "x": 0, "y": 0}]}})
    return sk


def _clipper():
    sk = Skeleton(SK + "clipper.json").bone("body").bone("blade", x=-80)
    s, cr = art.surface(200, 70)
    art.round_rect(cr, 30, 8, 166, 54, 26)
    art.fill_stroke(cr, (0x6c, 0x7f, 0xa6))
    cr.rectangle(110, 26, 50, 18)
    art.fill_stroke(cr, art.GREEN)
    sk.slot("body", "body", "body").region("body", "body", s, x=10)
    blade, cr = art.surface(40, 70)
    cr.rectangle(4, 4, 32, 62)
    art.fill_stroke(cr, (0xd8, 0xe0, 0xea))
    cr.set_line_width(2)
    for k in range(7):
        cr.move_to(4, 8 + k * 9)
        cr.line_to(16, 8 + k * 9)
    cr.set_source_rgba(*art.rgb(art.INK))
    cr.stroke()
    sk.slot("blade", "blade", "blade").region("blade", "blade", blade)
    buzz = {"blade": {"translate": [{"time": t, "x": 0, "y": dy} for t, dy in
                                    ((0, 0), (0.1, 3), (0.2, -3), (0.3, 3), (0.4, 0))]}}
    sk.animation("aniAction", 0.4, bones=buzz)
    return sk


def _light_up():
    sk = Skeleton(SK + "light_up.json").bone("beam")
    s, cr = art.surface(420, 600)
    cr.move_to(170, 0)
    cr.line_to(250, 0)
    cr.line_to(410, 600)
    cr.line_to(10, 600)
    cr.close_path()
    cr.set_source_rgba(1, 0.97, 0.75, 0.35)
    cr.fill()
    sk.slot("beam", "beam", "beam").region("beam", "beam", s, y=-300)
    sk.animation("aniIdle", 2.0, bones=wiggle("beam", 2.0, 4))
    return sk


# -- stages -------------------------------------------------------------------------------------

def _room():
    s, cr = art.surface(1363, 768)
    cr.rectangle(0, 0, 1363, 520)
    _fill(cr, (0xfd, 0xe8, 0xef), False)
    for x in range(0, 1363, 80):
        cr.rectangle(x, 0, 40, 520)
        _fill(cr, (0xfb, 0xdc, 0xe6), False)
    cr.rectangle(0, 520, 1363, 248)
    _fill(cr, (0xe6, 0xc2, 0x9a), False)
    art.round_rect(cr, 380, 560, 603, 60, 20)
    art.fill_stroke(cr, (0xff, 0xff, 0xff))
    art.round_rect(cr, 120, 120, 180, 240, 90)
    art.fill_stroke(cr, (0xd6, 0xee, 0xf8))
    return s


def _bathroom():
    s, cr = art.surface(1363, 768)
    cr.rectangle(0, 0, 1363, 768)
    _fill(cr, (0xe4, 0xf4, 0xfb), False)
    cr.set_source_rgba(*art.rgb((0xc4, 0xe2, 0xf0)))
    cr.set_line_width(2)
    for x in range(0, 1363, 64):
        cr.move_to(x, 0)
        cr.line_to(x, 768)
    for y in range(0, 768, 64):
        cr.move_to(0, y)
        cr.line_to(1363, y)
    cr.stroke()
    art.round_rect(cr, 330, 560, 703, 190, 60)
    art.fill_stroke(cr, art.WHITE)
    art.round_rect(cr, 330, 540, 703, 50, 25)
    art.fill_stroke(cr, (0xf4, 0xfa, 0xff))
    return s


def _stage():
    s, cr = art.surface(1363, 768)
    cr.rectangle(0, 0, 1363, 768)
    _fill(cr, (0x3a, 0x2a, 0x5c), False)
    for sx in (0, 1):
        cr.rectangle(sx * 1163, 0, 200, 768)
        _fill(cr, (0xc8, 0x3a, 0x5a), False)
    art.ellipse(cr, 681.5, 660, 420, 70)
    art.fill_stroke(cr, (0xf2, 0xd2, 0x8a))
    return s


def _tips():
    s, cr = art.surface(220, 40)
    cr.set_dash([12, 8])
    cr.set_line_width(4)
    cr.set_source_rgba(*art.rgb(art.YELLOW))
    cr.move_to(10, 20)
    cr.line_to(210, 20)
    cr.stroke()
    return s


CLOTHES = {"bag": ((110, -130), 80, 80), "cloth": ((0, -95), 200, 180), "head": ((0, 200), 120, 90),
           "necklace": ((0, 0), 140, 60)}


def build(pack):
    add = pack.add_surface
    add(R + "bg_room.png", art.widen(_room()))
    add(R + "bg_bathroom.png", art.widen(_bathroom()))
    add(R + "bg_show.png", art.widen(_stage()))
    add(R + "rabbit.png", _silhouette(FUR))
    add(R + "rabbit_dyed.png", _silhouette(DYE))
    add(R + "muzzle.png", _muzzle(art.WHITE))
    add(R + "muzzle_dyed.png", _muzzle(art.lighter(DYE, 0.4)))
    add(R + "face.png", _face())
    for kind in ("long", "short", "wet", "drops", "dry"):
        add(R + "fur_%s.png" % kind, _fur(kind))
    add(R + "mask.png", _mask())
    add(R + "pupil.png", _pupil())
    for i, colour in enumerate(LENSES, 1):
        add(R + "contactlenses%d.png" % i, _pupil(colour))
        add(R + "lens%02d.png" % i, _lens(colour))
    for i in (1, 2, 3):
        add(R + "tattoo%02d.png" % i, _tattoo(i))
        add(R + "pen%02d.png" % i, _pen(TATTOO_COLOURS[i - 1]))
    front, cr, at = _canvas((0, -70, 280, 80))
    for sx in (-1, 1):
        _ellipse(cr, at, sx * 100, -70, 30, 34)
        _fill(cr, DYE)
    add(R + "front.png", front)
    add(R + "tips.png", _tips())
    add(R + "ball.png", _ball())
    add(R + "nozzle.png", _nozzle())
    add(R + "spray.png", _spray())
    add(R + "sidebar.png", sidebar())
    for part, (_, w, h) in CLOTHES.items():
        for n in range(14):
            add(ITEM + "rabbit_%s%02d.png" % (part, n), part_picture("rabbit", part, "", n))
    for n in (6, 12, 18, 24):
        add(R + "gift%02d.png" % n, gift(n, 40))
    for sk in (_eye_skeleton(), _scissors(), _hairdrier(), _clipper(), _light_up()):
        add_skeleton(pack, sk)

    particles.add(pack, "hair01_p001", particles.system("dot.png", 0.4, 16, 0.6, 90, gravity=(0, -260),
                                                        size=(14, 8), colour=(0.97, 0.66, 0.77)))
    particles.add(pack, "lay_water", particles.system("dot.png", -1, 40, 0.5, 260, angle=270, spread=14,
                                                      gravity=(0, -300), size=(10, 6), colour=(0.45, 0.78, 0.96)))
    particles.add(pack, "lay_wind", particles.system("dot.png", -1, 30, 0.5, 220, angle=180, spread=12,
                                                     gravity=(0, 0), size=(12, 4), colour=(0.9, 0.95, 1)))
    # "lay_glitter" is shared by the scenes' sprays (grooming_common.py).

    bx, by = BODY[0], BODY[1]
    mask_w, mask_h = 300, 260
    clothes = [S("cloth_rabbit_" + part, ITEM + "rabbit_%s00.png" % part, pos)
               for part, (pos, _, _) in CLOTHES.items()]
    rabbit = L("layer_rabbit", (CX, CY), children=[
        S("deco_rabbit", R + "rabbit.png", SILHOUETTE[:2]),
        S("rabbit_body02", R + "rabbit_dyed.png", SILHOUETTE[:2], visible=False, alpha=0),
        S("deco_muzzle", R + "muzzle.png", (0, 58)),
        S("rabbit_mouse02", R + "muzzle_dyed.png", (0, 58), visible=False, alpha=0),
        S("rabbit_body01_hair02", R + "fur_short.png", FUR_BOX[:2]),
        S("rabbit_body01_hair03", R + "fur_wet.png", FUR_BOX[:2], visible=False),
        S("hair_water_sprite", R + "fur_drops.png", FUR_BOX[:2], visible=False),
        S("rabbit_body01_hair04", R + "fur_dry.png", FUR_BOX[:2], visible=False),
        S("rabbit_body01_hair01", R + "fur_long.png", FUR_BOX[:2]),
        S("mask", R + "mask.png", (bx, by), visible=False),
        L("wash_touch_layer", (bx - mask_w / 2 - 100, by - mask_h / 2 - 100), (mask_w + 200, mask_h + 200)),
        S("deco_face", R + "face.png", (0, 90)),
        S("tattoo_01", R + "tattoo01.png", TATTOO),
        S("tattoo_02", R + "tattoo02.png", TATTOO),
        S("tattoo_03", R + "tattoo03.png", TATTOO),
        S("contactlensesL", R + "pupil.png", EYES[0]),
        S("contactlensesR", R + "pupil.png", EYES[1]),
        K("ani_eye", SK + "eye.json", (0, EYES[0][1]), skin="skin01"),
        S("rabbit_body02_front", R + "front.png", (0, -70), visible=False),
        S("tips", R + "tips.png", (0, -150)),
    ] + clothes + [S("item%02d" % n, R + "gift%02d.png" % n, (-110 + 70 * k, -215), visible=False)
                   for k, n in enumerate((6, 12, 18, 24))])

    def pen(i):
        return L("pen_%02d" % i, (-40, (225, 75, -75)[i - 1] - 80), (80, 160), children=[
            S("deco_pen%02d" % i, R + "pen%02d.png" % i, (40, 80)),
            touch_node(40, 8),
        ])

    def lenses(i):
        y = (225, 75, -75, -225)[i - 1]
        return L("layer_contactlenses%02d" % i, (0, y), children=[
            S("contactlenses%02d_L" % i, R + "lens%02d.png" % i, (-40, 0)),
            S("contactlenses%02d_R" % i, R + "lens%02d.png" % i, (40, 0)),
        ])

    add_layout(pack, Layout("game/json/p001_rabbit.json", root(children=[
        L("layer_bg", (0, 0), (1363, 768), children=[
            S("deco_bg_room", R + "bg_room.png", (CX, CY)),
            rabbit,
            # The fur's steps show the whole rabbit, ears and feet, as large as the window allows.
            N("node_scissors", (CX, CY + 60), scale=(1.2, 1.2)),
            N("node_clipper", (CX, CY + 60), scale=(1.2, 1.2)),
            N("node_spray", (CX, CY + 40), scale=(1.25, 1.25)),
            # The tattoo on the belly and the whole head, the ears' tips under the heart counter.
            N("node_eye", (CX, CY + 132), scale=(1.6, 1.6)),
            N("node_cloth", (CX - 100, CY + 30), scale=(1.25, 1.25)),
            N("checkClothNode", (CX, CY - 40)),
        ]),
        L("layer_bg_bathroom", (0, 0), (1363, 768), visible=False, children=[
            S("deco_bg_bathroom", R + "bg_bathroom.png", (CX, CY)),
            N("node_shower", (CX - 60, 330), scale=(1.25, 1.25)),
        ]),
        L("layer_bg_show", (0, 0), (1363, 768), visible=False, children=[
            S("deco_bg_show", R + "bg_show.png", (CX, CY)),
            N("node_show", (CX, 330)),
            K("ani_light_up", SK + "light_up.json", (CX, 768)),
        ]),
        L("checkClothArea", (CX, CY), (320, 400), anchor=(0.5, 0.5)),
        L("layer_scissors", (1600, 420), children=[
            K("ani_scissors", SK + "scissors.json", (0, 0)),
            touch_node(-70, -5),  # on the lower blade
        ]),
        S("ball", R + "ball.png", (1600, 420), children=[
            touch_node(45, 45)]),
        S("ani_nozzle", R + "nozzle.png", (1000, 1200), anchor=(0.5, 1), children=[
            P("Particle_water", "particles/lay_water.plist", (60, 0)),
            L("nozzle_con", (-20, -130), (160, 140)),
            touch_node(60, 10),
        ]),
        L("layer_hairdrier", (1600, 420), children=[
            K("ani_hairdrier", SK + "hairdrier.json", (0, 0), children=[
                P("Particle_wind", "particles/lay_wind.plist", (-110, 5))]),
            touch_node(-96, 5),
        ]),
        L("layer_clipper", (1600, 420), children=[
            K("ani_clipper", SK + "clipper.json", (0, 0)),
            touch_node(-80, 0),
        ]),
        S("spray_color", R + "spray.png", (1600, 420), children=[
            P("Particle", "particles/lay_glitter.plist", (4, 153)),
            touch_node(12, 153),
        ]),
        L("layer_sidebar_tattoo", (1600, 384), children=[
            S("sidebar", R + "sidebar.png", (0, 0)), pen(1), pen(2), pen(3)]),
        L("layer_sidebar_eyeball", (1600, 384), children=[
            S("sidebar", R + "sidebar.png", (0, 0))] + [lenses(i) for i in range(1, 5)]),
        L("captureArea", (0, 0), (1363, 768)),
    ])))
