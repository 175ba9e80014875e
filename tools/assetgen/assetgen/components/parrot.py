"""The parrot scene, game 3: "game/json/p003_parrot.json" with the parrot (body, shaggy feathers,
four wing parts, crest and the four head styles with their glitter, six claws, eyes, beak, tails),
its tools (bottle, scissors, comb, glitter spray, nail file, polish brush, colour spray, eye
make-up applicators), the six sidebars and the show stage; the claw colours, the brush and spray
pictures, the dress-up images and the skeletons (bottle, scissors, tails, beak, eyes)."""

import math

import cairo

from .. import art, particles
from .clothes import part_picture
from .gifts import gift
from ..layout import K, L, Layout, N, P, S, add_layout, root
from ..skel import Skeleton, add_skeleton, bob, pulse, wiggle
from .grooming_common import (PEN_TOP, comb, keep_lines, nail_file, palette, polish_pen, pupil, show_light, sidebar,
                              sidebar_list, sidebar_scroll, spray_can, stroke_outline, touch_node)

F = "game/p003_parrot/"
SK = F + "sk/"
POLISH = "game/common/tools/polish/p003/"
# The lists of pens and cans space their items by more than their height (the list scrolls to the
# rest); the first stands at PEN_TOP.
TALL_STEP = 172
CLOTH = "game/common/cloth/p003/item/"

GREEN = art.ANIMAL["parrot"]
DARK_GREEN = art.darker(GREEN, 0.7)
BEAK = (0xff, 0xb3, 0x3b)
WING = (0xc8, 0x6e, 0x5a)  # mid saturation: the hue copies show
WATER = (0x7c, 0xc8, 0xf0)
# Colours of the six sprays, polish pens and eyeshadows (the pictures only; the wings are hue copies).
SPRAY = [(0xd8, 0x8a, 0x40), (0x6a, 0x8a, 0xe8), (0x40, 0xb0, 0xb0), (0x9a, 0xc8, 0x50), (0xc0, 0x60, 0xc8),
         (0xe0, 0x60, 0x90)]
POLISH_COLOURS = [(0xf2, 0x4b, 0x6a), (0xff, 0x9f, 0x1c), (0xff, 0xe0, 0x4b), (0x4b, 0xc8, 0x6a),
                  (0x4b, 0x8a, 0xf2), (0xa0, 0x5b, 0xe8)]
SHADOWS = [(0xe8, 0x6a, 0xb0), (0x8a, 0x6a, 0xe8), (0x4b, 0xb0, 0xe8), (0x5b, 0xc8, 0x7a), (0xf2, 0xb0, 0x3b),
           (0xd8, 0x4b, 0x4b)]
STYLES = [(0xff, 0xd4, 0x5c), (0xf2, 0x7b, 0x7b), (0x5b, 0xb6, 0xe8), (0xb0, 0x7c, 0xe8)]

# Places inside "layer_body" (the parrot drawn around its origin).
HEAD = (0, 130)
CREST = (0, 235)
EYES = (0, 150)
CLAW_X = (-115, -70, -25, 25, 70, 115)
CLAW_Y = -215
WINGS = [(-120, 20), (-120, -70), (120, 20), (120, -70)]
TAIL = (0, -180)  # the tail hangs from under the body to just above the layout's bottom


def _claw(fill, long_claw):
    """A claw in a 40 x 44 box, opaque inside, hard edge (a step target)."""
    s, cr = art.surface(40, 44)
    cr.set_antialias(1)
    h = 42 if long_claw else 26
    cr.move_to(8, 2)
    cr.line_to(32, 2)
    cr.curve_to(32, h * 0.6, 26, h, 14, h)
    cr.curve_to(18, h * 0.7, 8, h * 0.5, 8, 2)
    cr.close_path()
    cr.set_source_rgba(*art.rgb(fill))
    cr.fill()
    return s


def _body():
    s, cr = art.surface(280, 360)
    art.ellipse(cr, 140, 180, 120, 170)
    art.fill_stroke(cr, GREEN, width=3)
    art.ellipse(cr, 140, 210, 70, 110)
    art.fill_stroke(cr, art.lighter(GREEN, 0.5), stroke=None)
    return s


def _legs():
    s, cr = art.surface(300, 60)
    for x in (80, 220):
        cr.rectangle(x - 8, 0, 16, 40)
        art.fill_stroke(cr, (0x9a, 0x8a, 0x7a))
        art.round_rect(cr, x - 70, 34, 140, 22, 10)
        art.fill_stroke(cr, (0x9a, 0x8a, 0x7a))
    return s


def _water():
    """The wet sheen over the belly: opaque, hard edge, with drops."""
    s, cr = art.surface(200, 260)
    cr.set_antialias(1)
    art.ellipse(cr, 100, 130, 98, 128)
    cr.set_source_rgba(*art.rgb(art.lighter(WATER, 0.3)))
    cr.fill()
    cr.set_antialias(0)
    for x, y in ((60, 60), (140, 90), (80, 160), (130, 200), (100, 110)):
        art.ellipse(cr, x, y, 8, 12)
        art.fill_stroke(cr, WATER, stroke=art.WHITE)
    return s


def _shaggy():
    """Long untidy feathers over the belly: opaque with a jagged hard edge."""
    s, cr = art.surface(240, 300)
    cr.set_antialias(1)
    n = 28
    for i in range(n + 1):
        a = 2 * math.pi * i / n
        r = 1.0 if i % 2 == 0 else 0.82
        x, y = 120 + 118 * r * math.cos(a), 150 + 148 * r * math.sin(a)
        (cr.move_to if i == 0 else cr.line_to)(x, y)
    cr.close_path()
    cr.set_source_rgba(*art.rgb(DARK_GREEN))
    cr.fill()
    cr.set_antialias(0)
    cr.set_source_rgba(*art.rgb(art.darker(GREEN, 0.55)))
    cr.set_line_width(3)
    for i in range(9):
        x = 40 + i * 20
        cr.move_to(x, 40 + (i % 3) * 10)
        cr.curve_to(x - 10, 120, x + 10, 180, x, 260 - (i % 2) * 20)
        cr.stroke()
    return s


def _head():
    s, cr = art.surface(200, 180)
    art.ellipse(cr, 100, 95, 92, 82)
    art.fill_stroke(cr, GREEN, width=3)
    art.ellipse(cr, 100, 110, 60, 40)
    art.fill_stroke(cr, art.lighter(GREEN, 0.6), stroke=None)
    return s


def _beak(lower):
    s, cr = art.surface(60, 50)
    if lower:
        cr.move_to(14, 4)
        cr.curve_to(20, 30, 40, 30, 46, 4)
    else:
        cr.move_to(4, 6)
        cr.curve_to(14, -4, 46, -4, 56, 6)
        cr.curve_to(54, 30, 36, 48, 30, 48)
        cr.curve_to(24, 48, 6, 30, 4, 6)
    cr.close_path()
    art.fill_stroke(cr, BEAK if not lower else art.darker(BEAK, 0.85))
    return s


def _crest_path(cr, shape, w, h):
    """The path of head feathers' shape in a w x h picture (see _crest)."""
    cx, by = w / 2.0, h - 8
    if shape in (0, 4):
        count = 5 if shape == 0 else 3
        for i in range(count):
            a = math.pi * (0.2 + 0.6 * i / (count - 1))
            x, y = cx - math.cos(a) * (w * 0.42), by - math.sin(a) * (h * 0.85)
            cr.move_to(cx - 12, by)
            cr.curve_to(x - 10, y + 20, x, y, x + 4, y)
            cr.curve_to(x + 14, y + 10, cx + 12, by - 10, cx + 12, by)
            cr.close_path()
    elif shape == 1:
        for i in range(6):
            x = 18 + i * (w - 36) / 5.0
            cr.move_to(x - 14, by)
            cr.line_to(x, 8 + (i % 2) * 18)
            cr.line_to(x + 14, by)
            cr.close_path()
    elif shape == 2:
        for i, (x, y, r) in enumerate(((50, 70, 30), (90, 45, 36), (130, 70, 30), (90, 95, 28))):
            cr.new_sub_path()
            cr.arc(x * w / 180.0, y * h / 130.0, r, 0, 2 * math.pi)
    else:
        cr.move_to(20, by)
        cr.curve_to(20, 20, 120, 0, w - 6, 30)
        cr.curve_to(120, 40, 110, 80, w - 30, by)
        cr.close_path()


def _crest(fill, shape, w=180, h=130, hard=False):
    """Head feathers: shape 0 a fan, 1 a spike row, 2 curls, 3 a swept quiff, 4 the old crest."""
    s, cr = art.surface(w, h)
    if hard:
        cr.set_antialias(1)
    _crest_path(cr, shape, w, h)
    if hard:
        cr.set_source_rgba(*art.rgb(fill))
        cr.fill()
    else:
        art.fill_stroke(cr, fill)
    return s


def _glitter(shape):
    """The glitter over a style: the style's shape, opaque, strewn with white stars, with the
    style's outline kept on it."""
    s = _crest(art.lighter(STYLES[shape], 0.6), shape, hard=True)
    cr = cairo.Context(s)
    cr.set_operator(cairo.OPERATOR_ATOP)
    for i in range(24):
        x, y = (i * 37) % 180, (i * 53) % 130
        art.star_path(cr, x, y, 6)
        cr.set_source_rgba(*art.rgb(art.WHITE))
        cr.fill()

    def outline(cr):
        _crest_path(cr, shape, 180, 130)
        stroke_outline(cr)
    keep_lines(cr, outline)
    return s


def _wing(i):
    s, cr = art.surface(90, 100)
    cr.set_antialias(1)
    left = i < 2
    cr.move_to(45, 4)
    cr.curve_to(90 if left else 0, 30, 80 if left else 10, 90, 45, 96)
    cr.curve_to(10 if left else 80, 90, 0 if left else 90, 30, 45, 4)
    cr.close_path()
    cr.set_source_rgba(*art.rgb(art.lighter(WING, 0.15 * (i % 2))))
    cr.fill()
    cr.set_antialias(0)
    cr.set_source_rgba(*art.rgb(art.darker(WING, 0.7)))
    cr.set_line_width(2)
    for k in range(3):
        cr.move_to(45, 20 + k * 22)
        cr.line_to(20 if left else 70, 40 + k * 22)
        cr.stroke()
    return s


def _eyes(whites=True, shadow=None, lash=None, w=200, h=80, hard=False, ring=False):
    """Both eyes side by side: the whites, or an eyeshadow band, or lashes (targets are hard);
    `ring`: the eyeshadow leaves the whites' place clear (it is drawn over the pupils)."""
    s, cr = art.surface(w, h)
    if hard:
        cr.set_antialias(1)
    for x in (w / 2.0 - 45, w / 2.0 + 45):
        if shadow is not None:
            art.ellipse(cr, x, h / 2.0, 44, 30)
            cr.set_source_rgba(*art.rgb(shadow))
            cr.fill()
        if lash is not None:
            for k in range(5):
                a = math.pi * (0.15 + 0.7 * k / 4)
                cr.move_to(x - math.cos(a) * 24, h / 2.0 - math.sin(a) * 14)
                cr.line_to(x - math.cos(a) * (36 + lash * 4), h / 2.0 - math.sin(a) * (28 + lash * 4))
            cr.set_source_rgba(*art.rgb(art.INK))
            cr.set_line_width(3 + lash)
            cr.stroke()
        if ring:
            cr.save()
            cr.set_operator(cairo.OPERATOR_CLEAR)
            art.ellipse(cr, x, h / 2.0, 26, 24)
            cr.fill()
            cr.restore()
        if whites:
            art.ellipse(cr, x, h / 2.0, 24, 22)
            art.fill_stroke(cr, art.WHITE)
    return s


def _lids():
    """Both eyes shut: lids a shade darker than the head, outlined, with the closed eye's curve."""
    w, h = 200, 80
    s, cr = art.surface(w, h)
    for x in (w / 2.0 - 45, w / 2.0 + 45):
        art.ellipse(cr, x, h / 2.0, 30, 26)
        art.fill_stroke(cr, art.darker(GREEN, 0.9), width=2)
        cr.move_to(x - 22, h / 2.0 + 2)
        cr.curve_to(x - 10, h / 2.0 + 12, x + 10, h / 2.0 + 12, x + 22, h / 2.0 + 2)
        cr.set_source_rgba(*art.rgb(art.INK))
        cr.set_line_width(3)
        cr.stroke()
    return s



def _tail(n):
    """Tail n: 0 the plain tail, 1 long straight, 2 fanned, 3 forked."""
    fills = [GREEN, (0x5b, 0x8a, 0xe8), (0xf2, 0x7b, 0x5b), (0xe8, 0xc8, 0x3a)]
    s, cr = art.surface(140, 200)
    if n in (0, 1):
        for k, dx in enumerate((-18, 0, 18)):
            cr.move_to(70 + dx - 10, 4)
            cr.line_to(70 + dx * (2 if n == 1 else 1.4), 196 if n == 1 else 150)
            cr.line_to(70 + dx + 10, 4)
            cr.close_path()
            art.fill_stroke(cr, art.lighter(fills[n], 0.12 * k))
    elif n == 2:
        # Five feathers fanned out, each widening to a rounded end.
        for k in range(5):
            a = math.pi * (0.25 + 0.5 * k / 4)
            tx, ty = 70 - math.cos(a) * 56, 4 + math.sin(a) * 170
            px, py = math.sin(a) * 14, math.cos(a) * 14
            cr.move_to(64, 4)
            cr.line_to(tx - px, ty + py)
            cr.curve_to(tx - px * 0.4, ty + 16, tx + px * 0.4, ty + 16, tx + px, ty - py)
            cr.line_to(76, 4)
            cr.close_path()
            art.fill_stroke(cr, art.lighter(fills[n], 0.1 * k))
    else:
        for sx in (-1, 1):
            cr.move_to(70, 4)
            cr.curve_to(70 + sx * 10, 80, 70 + sx * 60, 140, 70 + sx * 50, 196)
            cr.curve_to(70 + sx * 30, 150, 70, 90, 70, 4)
            cr.close_path()
            art.fill_stroke(cr, fills[n])
    return s


def _bottle():
    s, cr = art.surface(120, 160)
    art.round_rect(cr, 30, 50, 60, 104, 14)
    art.fill_stroke(cr, art.lighter(WATER, 0.3))
    cr.rectangle(42, 30, 36, 22)
    art.fill_stroke(cr, art.TOOL)
    cr.rectangle(20, 14, 60, 16)  # nozzle pointing left
    art.fill_stroke(cr, art.TOOL)
    art.round_rect(cr, 70, 30, 30, 12, 4)  # trigger
    art.fill_stroke(cr, art.darker(art.TOOL))
    art.text(cr, "H2O", 60, 104, 18, art.WHITE)
    return s


def _mist():
    s, cr = art.surface(60, 40)
    for x, y in ((12, 20), (26, 10), (26, 30), (42, 16), (44, 28)):
        cr.arc(x, y, 4, 0, 2 * math.pi)
        cr.set_source_rgba(*art.rgb(WATER, 0.8))
        cr.fill()
    return s


def _scissor_blade(angle):
    """A blade pointing left (the scissors come in from the right) with its ring on the right:
    the blade spans -76 to 10 from the picture's centre."""
    s, cr = art.surface(160, 60)
    cr.move_to(92, 20)
    cr.line_to(4, 28)
    cr.line_to(4, 32)
    cr.line_to(92, 40)
    cr.close_path()
    art.fill_stroke(cr, (0xd8, 0xe0, 0xea))
    cr.arc(120, 30, 20, 0, 2 * math.pi)
    cr.arc_negative(120, 30, 11, 2 * math.pi, 0)
    art.fill_stroke(cr, (0xf2, 0x7b, 0x7b))
    return s






def _applicator(fill, lash=False):
    s, cr = art.surface(150, 40)
    art.round_rect(cr, 40, 14, 108, 12, 6)
    art.fill_stroke(cr, art.TOOL)
    if lash:
        art.round_rect(cr, 4, 8, 40, 24, 8)
        art.fill_stroke(cr, art.INK)
    else:
        art.ellipse(cr, 22, 20, 20, 14)
        art.fill_stroke(cr, fill)
    return s




def _cloth(category, n, suffix):
    """Clothing parts in the parrot's places: 00 is nothing worn."""
    return part_picture("parrot", category, suffix, n)


def _backdrop(stage):
    s, cr = art.surface(1363, 768)
    cr.rectangle(0, 0, 1363, 768)
    cr.set_source_rgba(*art.rgb((0x3b, 0x2f, 0x5a) if stage else (0xe4, 0xf6, 0xf0)))
    cr.fill()
    if stage:
        art.ellipse(cr, 681, 680, 420, 70)
        art.fill_stroke(cr, (0xc0, 0x4b, 0x6a))
    else:
        for i in range(0, 1363, 120):
            cr.rectangle(i, 0, 60, 520)
            cr.set_source_rgba(*art.rgb((0xd4, 0xee, 0xe6)))
            cr.fill()
        cr.rectangle(0, 520, 1363, 248)
        art.fill_stroke(cr, (0xe9, 0xc9, 0x9a), stroke=None)
        cr.rectangle(380, 600, 600, 24)  # the perch
        art.fill_stroke(cr, (0x9a, 0x6a, 0x3a))
    return s



def _skeletons(pack):
    # The mist in front of the nozzle's mouth, (-40, 58) from the picture's centre.
    bottle = Skeleton(SK + "bottle.json").bone("body").bone("mist", "body", x=-66, y=58)
    bottle.slot("bottle", "body", "bottle").slot("mist", "mist", "mist")
    bottle.region("bottle", "bottle", _bottle()).region("mist", "mist", _mist())
    bottle.animation("aniActiom", 0.5, bones={"mist": pulse("mist", 0.5, 1.6)["mist"],
                                              "body": wiggle("body", 0.5, 4)["body"]})
    bottle.animation("aniIdle", 1.0, bones=bob("body", 1.0, 4))
    add_skeleton(pack, bottle)

    sc = Skeleton(SK + "scissors.json").bone("top").bone("bottom")
    sc.slot("bottom", "bottom", "blade_b").slot("top", "top", "blade_t")
    sc.region("bottom", "blade_b", _scissor_blade(0)).region("top", "blade_t", _scissor_blade(0))
    sc.animation("aniAction", 0.4, bones={
        "top": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.2, "angle": 14}, {"time": 0.4, "angle": 0}]},
        "bottom": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.2, "angle": -14}, {"time": 0.4, "angle": 0}]}})
    add_skeleton(pack, sc)

    tail = Skeleton(SK + "tail.json").bone("tail")
    tail.slot("tail", "tail", "tail")
    tail.region("tail", "tail", _tail(0), y=-100, region="tail_default")
    for n in range(4):
        tail.region("tail", "tail", _tail(n), y=-100, skin="tail%02d" % n)
    tail.animation("aniClick", 0.6, bones=wiggle("tail", 0.6, 12))
    tail.animation("aniIdle", 1.0, bones=wiggle("tail", 1.0, 3))
    add_skeleton(pack, tail)

    mouth = Skeleton(SK + "mouth.json").bone("upper").bone("lower", y=-14)
    mouth.slot("lower", "lower", "lower").slot("upper", "upper", "upper")
    mouth.region("lower", "lower", _beak(True), y=-10).region("upper", "upper", _beak(False))
    mouth.animation("aniAction", 0.5, bones={"lower": {"translate": [
        {"time": 0, "x": 0, "y": 0}, {"time": 0.25, "x": 0, "y": -12}, {"time": 0.5, "x": 0, "y": 0}]}})
    add_skeleton(pack, mouth)

    # Drawn over the pupils (the whites are a sprite under them): the eyeshadow as a ring around
    # the whites, the lashes, and the lids that close over both eyes while they blink.
    eye = Skeleton(SK + "eye.json").bone("eyes").bone("lids")
    eye.slot("shadow", "eyes", "shadow").slot("lash", "eyes", "lash")
    eye.slot("lids", "lids")
    eye.region("shadow", "shadow", art.surface(4, 4)[0], region="shadow_none")
    eye.region("lash", "lash", art.surface(4, 4)[0], region="lash_none")
    eye.region("lids", "lids", _lids())
    shadows = {n: _eyes(whites=False, shadow=SHADOWS[n - 1], ring=True) for n in range(1, 7)}
    lashes = {n: _eyes(whites=False, lash=n) for n in range(1, 4)}
    for lash in range(1, 4):
        for shadow in range(1, 7):
            skin = "%d_%d" % (lash, shadow)
            eye.region("shadow", "shadow", shadows[shadow],
                       skin=skin, region="shadow%d" % shadow)
            eye.region("lash", "lash", lashes[lash], skin=skin, region="lash%d" % lash)
    eye.animation("aniBlink1", 0.3, slots={"lids": {"attachment": [
        {"time": 0, "name": "lids"}, {"time": 0.3, "name": None}]}})
    add_skeleton(pack, eye)


def _particles(pack):
    particles.add(pack, "hair01_p003", particles.system("dot.png", 0.4, 16, 0.6, 120, colour=(0.3, 0.6, 0.3)))
    particles.add(pack, "nail00_p003", particles.system("dot.png", 0.4, 14, 0.5, 90, colour=(0.9, 0.9, 0.85)))
    for i, c in enumerate(POLISH_COLOURS, 1):
        particles.add(pack, "nailcolor%02d_p003" % i,
                      particles.system("dot.png", 0.4, 14, 0.5, 90, colour=tuple(v / 255.0 for v in c)))
    # "lay_glitter" is shared by the scenes' sprays (grooming_common.py).
    for i, c in enumerate(SPRAY, 1):
        particles.add(pack, "lay_spray%02d" % i, particles.system(
            "dot.png", -1, 30, 0.6, 180, angle=180, spread=15, gravity=(0, 0), colour=tuple(v / 255.0 for v in c)))



def _sidebar_items(names, files):
    return [S(n, f, (0, 225 - 150 * i)) for i, (n, f) in enumerate(zip(names, files))]



def _tall_scroll(names, files):
    """A scrolling column of the pens or the sprays, spaced by more than their height."""
    return sidebar_list([S(n, f) for n, f in zip(names, files)], PEN_TOP, TALL_STEP)


def _images(pack):
    pack.add_surface(F + "bg.png", art.widen(_backdrop(False)))
    pack.add_surface(F + "stage.png", art.widen(_backdrop(True)))
    pack.add_surface(F + "light.png", show_light())
    pack.add_surface(F + "sidebar.png", sidebar())
    pack.add_surface(F + "body.png", _body())
    pack.add_surface(F + "legs.png", _legs())
    pack.add_surface(F + "body_water.png", _water())
    pack.add_surface(F + "body_hair.png", _shaggy())
    pack.add_surface(F + "head.png", _head())
    pack.add_surface(F + "head_B.png", _crest(DARK_GREEN, 4, 200, 140))
    pack.add_surface(F + "head_F.png", _crest(art.lighter(DARK_GREEN, 0.2), 4, 180, 110))
    for i in range(4):
        pack.add_surface(F + "head_color%02d.png" % (i + 1), _crest(STYLES[i], i))
        pack.add_surface(F + "head_light%02d.png" % (i + 1), _glitter(i))
        pack.add_surface(F + "hairstyle%02d.png" % (i + 1), art.labelled_tile(100, 100, STYLES[i], None, 16))
    for i in range(4):
        pack.add_surface(F + "wing%02d.png" % (i + 1), _wing(i))
    for j in range(1, 7):
        pack.add_surface(F + "nail/Parrot_nail01_%02d.png" % j, _claw((0x9a, 0x8a, 0x7a), False))
        pack.add_surface(F + "nail/Parrot_nail02_%02d.png" % j, _claw((0xb0, 0xa8, 0x98), True))
        for c in range(6):
            pack.add_surface(F + "nail/Parrot_nail%02d_%02d.png" % (c + 3, j), _claw(POLISH_COLOURS[c], False))
    for c in range(6):
        pack.add_surface(POLISH + "polish_pen%02d.png" % (c + 1), polish_pen(POLISH_COLOURS[c], tuft=True))
        pack.add_surface(F + "spray/spray%02d.png" % (c + 1), spray_can(SPRAY[c]))
        pack.add_surface(F + "eyeshadow_box%02d.png" % (c + 1), palette(SHADOWS[c]))
        pack.add_surface(F + "applicator_shadow%02d.png" % (c + 1), _applicator(SHADOWS[c]))
        pack.add_surface(F + "eyeShadow%02d.png" % (c + 2), _eyes(whites=False, shadow=SHADOWS[c], hard=True))
    for n in range(1, 4):
        pack.add_surface(F + "tail_item%02d.png" % n, _tail_thumb(n))
        pack.add_surface(F + "eyelash_box%02d.png" % n, palette(art.INK))
        pack.add_surface(F + "applicator_lash%02d.png" % n, _applicator(art.INK, lash=True))
        pack.add_surface(F + "eyelash%02d_target.png" % (n + 1), _eyes(whites=False, lash=n, hard=True))
    pack.add_surface(F + "eyeShadow01.png", _eyes())
    pack.add_surface(F + "eyelash01.png", _eyes(whites=False, lash=0))
    pack.add_surface(F + "pupil.png", pupil())
    pack.add_surface(F + "comb.png", comb())
    pack.add_surface(F + "spray_light.png", spray_can(art.YELLOW, "*"))
    pack.add_surface(F + "file.png", nail_file())
    for n in range(0, 12):
        for suffix in ("", "_d", "_u"):
            pack.add_surface(CLOTH + "parrot_cloth%02d%s.png" % (n, suffix), _cloth("cloth", n, suffix))
    for n in range(0, 15):
        pack.add_surface(CLOTH + "parrot_head%02d.png" % n, _cloth("head", n, ""))
    for n in range(0, 13):
        for suffix in ("", "_d"):
            pack.add_surface(CLOTH + "parrot_necklace%02d%s.png" % (n, suffix), _cloth("necklace", n, suffix))
        for suffix in ("_l", "_r"):
            pack.add_surface(CLOTH + "parrot_shoe%02d%s.png" % (n, suffix), _cloth("shoe", n, suffix))
    # The gifts the scene can hold (hidden, shown by the gift draw).
    for n in (4, 10, 16, 22):
        pack.add_surface(F + "item%02d.png" % n, gift(n, 60))


def _tail_thumb(n):
    """A sidebar cell with tail n drawn at half size."""
    s = art.labelled_tile(100, 130, art.PAPER, None, 16)
    cr = cairo.Context(s)
    cr.translate(15, 15)
    cr.scale(0.5, 0.5)
    cr.set_source_surface(_tail(n), 0, 0)
    cr.paint()
    return s


def _body_layer():
    c = CLOTH
    kids = [K("Parrot_tail%02d" % n, SK + "tail.json", TAIL, visible=False) for n in range(4)]
    kids += [
        S("deco_legs", F + "legs.png", (0, -190)),
        S("deco_body", F + "body.png", (0, -40)),
        # The wet sheen lies over the shaggy feathers it wets (under them it showed only in slivers).
        S("Parrot_body_hair", F + "body_hair.png", (0, -40)),
        S("Parrot_body_water", F + "body_water.png", (0, -40)),
    ]
    kids += [S("Parrot_wing02_%02d" % (i + 1), F + "wing%02d.png" % (i + 1), WINGS[i]) for i in range(4)]
    kids += [
        S("cloth_parrot_clothB", c + "parrot_cloth00_d.png", (0, -110)),
        S("cloth_parrot_clothA", c + "parrot_cloth00.png", (0, -60)),
        S("deco_head", F + "head.png", HEAD),
        S("Parrot_head_B", F + "head_B.png", CREST),
        S("Parrot_head_F", F + "head_F.png", (0, 225)),
    ]
    kids += [S("Parrot_head_color%02d" % n, F + "head_color%02d.png" % n, CREST) for n in range(1, 5)]
    kids += [S("Parrot_head_light%02d" % n, F + "head_light%02d.png" % n, CREST, visible=False) for n in range(1, 5)]
    kids += [L("touch_layer_head", CREST, (200, 140), anchor=(0.5, 0.5))]
    # The whites, the pupils on them, then the eye skeleton whose lids close over the pupils.
    kids += [S("Parrot_eyeShadow%02d" % n, F + "eyeShadow%02d.png" % n, EYES) for n in range(1, 8)]
    kids += [S("deco_eye_whites", F + "eyeShadow01.png", EYES),
             S("Parrot_eye_l", F + "pupil.png", (EYES[0] - 45, EYES[1])),
             S("Parrot_eye_R", F + "pupil.png", (EYES[0] + 45, EYES[1]))]
    kids += [K("ani_parrot_eye", SK + "eye.json", EYES)]
    kids += [S("Parrot_eyelash01", F + "eyelash01.png", (EYES[0], EYES[1]))]
    kids += [S("Parrot_eyelash%02d" % n, F + "eyelash%02d_target.png" % n, EYES) for n in range(2, 5)]
    kids += [K("parrot_mouse", SK + "mouth.json", (0, 110)),
             S("cloth_parrot_clothC", c + "parrot_cloth00_u.png", (0, 60)),
             S("cloth_parrot_necklaceB", c + "parrot_necklace00_d.png", (0, 50)),
             S("cloth_parrot_necklaceA", c + "parrot_necklace00.png", (0, 70)),
             S("cloth_parrot_headA", c + "parrot_head00.png", (0, 290))]
    kids += [S("Parrot_nail01_%02d" % j, F + "nail/Parrot_nail01_%02d.png" % j, (CLAW_X[j - 1], CLAW_Y))
             for j in range(1, 7)]
    kids += [S("Parrot_nail02_%02d" % j, F + "nail/Parrot_nail02_%02d.png" % j, (CLAW_X[j - 1], CLAW_Y - 8))
             for j in range(1, 7)]
    # Hit rectangles keep world-sized widths: at the file's zoom of 2 and the factor 1/2 this area
    # acts over its box moved right and up by half its size, which then covers the six claws.
    kids += [L("touch_layer_nail", (-380, CLAW_Y - 85), (400, 80)),
             S("cloth_parrot_shoeA", c + "parrot_shoe00_l.png", (-70, -205)),
             S("cloth_parrot_shoeB", c + "parrot_shoe00_r.png", (70, -205))]
    kids += [S("item%02d" % n, F + "item%02d.png" % n, (-220 + 60 * k, 260), visible=False)
             for k, n in enumerate((4, 10, 16, 22))]
    return L("layer_body", (681.5, 384), (0, 0), children=kids)


def _layout(pack):
    tools_pos = L("layer_toolsPos", (1600, 420), (0, 0), visible=False, children=[
        S("hairstyle_comb", F + "comb.png", (0, 0), children=[touch_node(80, 10)]),
        S("nail_polish", POLISH + "polish_pen01.png", (0, 0), rotation=-60, children=[touch_node(35, 140)]),
        S("spray", F + "spray/spray01.png", (0, 0), children=[touch_node(20, 133)] + [
            P("Particle%02d" % n, "particles/lay_spray%02d.plist" % n, (14, 133)) for n in range(1, 7)]),
    ] + [S("eyeshadow%02d" % n, F + "applicator_shadow%02d.png" % n, (0, 0), children=[touch_node(22, 20)])
         for n in range(1, 7)] + [
        S("eyelash%02d" % n, F + "applicator_lash%02d.png" % n, (0, 0), children=[touch_node(22, 20)])
        for n in range(1, 4)])
    side = F + "sidebar.png"
    layout = root(children=[
        L("layer_bg", (0, 0), (1363, 768), children=[
            S("deco_bg", F + "bg.png", (681.5, 384)),
            _body_layer(),
            # A zoom puts its node at the window's middle at the node's scale. The belly's steps
            # and the wings' keep the crest below the heart counter (its top 700 or lower).
            N("node_bottle", (681.5, 436), scale=(1.25, 1.25)),
            N("node_scissors", (681.5, 452), scale=(1.35, 1.35)),
            N("node_comb", (681.5, 540), scale=(1.75, 1.75)),
            N("node_spray_light", (681.5, 540), scale=(1.75, 1.75)),
            N("node_file", (681.5, 200), scale=(2.0, 2.0)),
            N("node_spray", (681.5, 478), scale=(1.5, 1.5)),
            N("node_tail", (681.5, 384), scale=(1.0, 1.0)),
            N("node_eye", (681.5, 534), scale=(2.0, 2.0)),
            N("node_cloth", (781.5, 384), scale=(1.25, 1.25)),
            L("checkClothArea", (521.5, 184), (320, 400)),
        ]),
        L("layer_bg_show", (0, 0), (1363, 768), visible=False, children=[
            S("deco_stage", F + "stage.png", (681.5, 384)),
            N("node_show", (681.5, 380)),
            S("ani_light_up", F + "light.png", (681.5, 438)),
        ]),
        L("touch_layer_head_ext", (0, 0), (200, 140), anchor=(0.5, 0.5)),
        L("touch_layer_eye_ext", (0, 0), (200, 80), anchor=(0.5, 0.5)),
        L("touch_layer_body_ext", (0, 0), (280, 360), anchor=(0.5, 0.5)),
        tools_pos,
        L("layer_bottle", (1600, 420), (0, 0), children=[
            K("ani_bottle", SK + "bottle.json", (0, 0)), touch_node(-34, 58)]),
        L("layer_scissors", (1600, 420), (0, 0), children=[
            K("ani_scissors", SK + "scissors.json", (0, 0)), touch_node(-50, 0)]),
        S("spray_light", F + "spray_light.png", (1600, 560), children=[
            P("Particle", "particles/lay_glitter.plist", (14, 133)), touch_node(20, 133)]),
        S("file", F + "file.png", (1600, 200), children=[touch_node(30, 20)]),
        L("layer_sidebar_hairstyle", (1600, 384), children=[
            S("sidebar", side),
            sidebar_scroll(["hairstyle%02d" % n for n in range(1, 5)],
                           [F + "hairstyle%02d.png" % n for n in range(1, 5)])]),
        L("layer_sidebar_nail", (1600, 384), children=[
            S("sidebar", side),
            _tall_scroll(["polish_pen%02d" % n for n in range(1, 7)],
                         [POLISH + "polish_pen%02d.png" % n for n in range(1, 7)])]),
        L("layer_sidebar_spray", (1600, 384), children=[
            S("sidebar", side),
            _tall_scroll(["spray%02d" % n for n in range(1, 7)], [F + "spray/spray%02d.png" % n for n in range(1, 7)])]),
        L("layer_sidebar_tailstyle", (1600, 384), children=[S("sidebar", side)] + _sidebar_items(
            ["Parrot_tail%02d" % n for n in range(1, 4)], [F + "tail_item%02d.png" % n for n in range(1, 4)])),
        L("layer_sidebar_eyeshadow", (1600, 384), children=[
            S("sidebar", side),
            sidebar_scroll(["eyeshadow_box%02d" % n for n in range(1, 7)],
                           [F + "eyeshadow_box%02d.png" % n for n in range(1, 7)])]),
        L("layer_sidebar_eyelash", (1600, 384), children=[S("sidebar", side)] + _sidebar_items(
            ["eyelash_box%02d" % n for n in range(1, 4)], [F + "eyelash_box%02d.png" % n for n in range(1, 4)])),
        L("captureArea", (0, 0), (1363, 768)),
    ])
    add_layout(pack, Layout("game/json/p003_parrot.json", layout))


def build(pack):
    _images(pack)
    _skeletons(pack)
    _particles(pack)
    _layout(pack)
