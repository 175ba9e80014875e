"""The cat scene, game 5: "game/json/p005_cat.json" with the cat (body, head with pointed ears and
whiskers, tail, the wet belly, the long ruff, the haunch fur, the eyes with their make-up and
pupils, the tattoo spot), its tools (bottle, scissors, clipper, nail file, polish brush, spray),
the paw popup, the four sidebars (polish pens, eyeshadows, lenses, stencils) and the show stage;
the paw colour overlays, the lens, pen and spray pictures, the dress-up images and the skeletons
(eyes and their make-up skins, ears, tail and its wardrobe skins). The bottle skeleton is the
parrot's file, the scissors and clipper skeletons the rabbit's (blades and head to the left, where
the working points are), shared by path."""

import math

import cairo

from .. import art, particles
from .clothes import charm, part_picture
from .gifts import gift
from ..layout import K, L, Layout, N, P, S, add_layout, root
from ..skel import Skeleton, add_skeleton, wiggle
from .grooming_common import (PEN_TOP, nail_file, palette, polish_pen, sidebar, sidebar_list, sidebar_scroll,
                              spotlight, spotlight_place, spray_can, touch_node)

F = "game/p005_cat/"
SK = F + "sk/"
POLISH = "game/common/tools/polish/p005/"
SPRAY = "game/common/tools/spray/p005/"
CLOTH = "game/common/cloth/p005/item/"

ORANGE = art.ANIMAL["cat"]
DARK = art.darker(ORANGE, 0.72)
CREAM = art.lighter(ORANGE, 0.6)
PINK = (0xf2, 0x9a, 0xb0)
WATER = (0x9c, 0xd8, 0xf4)
# Polish colour numbers 1 to 6 (the overlays and nail sprites "color%02d"/"nail%02d").
POLISH_COLOURS = [(0xe8, 0x3f, 0x6a), (0xff, 0x9f, 0x1c), (0xf5, 0xd0, 0x2a), (0x4b, 0xc8, 0x6a),
                  (0x4b, 0x8a, 0xf2), (0xa0, 0x5b, 0xe8)]
SHADOWS = [(0xe8, 0x6a, 0xb0), (0x8a, 0x6a, 0xe8), (0x4b, 0xb0, 0xe8), (0x5b, 0xc8, 0x7a), (0xf2, 0xb0, 0x3b),
           (0xd8, 0x4b, 0x4b)]
LENSES = [(0x3d, 0x8e, 0xe0), (0x4b, 0xc8, 0x6a), (0xa0, 0x5b, 0xe8), (0xe8, 0x3f, 0x6a)]
TATTOOS = [(0xe8, 0x3f, 0x6a), (0xf5, 0xb8, 0x1c), (0x3d, 0x8e, 0xe0), (0x4b, 0xa8, 0x5a), (0x9a, 0x5b, 0xd8)]

# Places inside "layer_cat" (the cat drawn around its origin).
HEAD = (0, 110)
EYES_Y = 120
EYE_DX = 45
BELLY = (0, -120)
RUFF = (0, 15)
HAUNCH = (0, -205)
TAIL = (150, -120)
TATTOO_SPOT = (-10, -125)
POPUP_PAW_X = 120


# ------------------------------------------------------------------------------ the cat


def _stripes(cr, width, segments):
    """Dark tabby stripes, each segment ((x0, y0), (x1, y1)), stroked as one path."""
    cr.set_source_rgba(*art.rgb(DARK))
    cr.set_line_width(width)
    for start, end in segments:
        cr.move_to(*start)
        cr.line_to(*end)
    cr.stroke()


def _fur(cr, outline, patch):
    """An orange ellipse with a cream patch on it, each given as (centre x, centre y, rx, ry)."""
    art.ellipse(cr, *outline)
    art.fill_stroke(cr, ORANGE, width=3)
    art.ellipse(cr, *patch)
    art.fill_stroke(cr, CREAM, stroke=None)


def _body():
    s, cr = art.surface(260, 300)
    _fur(cr, (130, 160, 118, 136), (130, 180, 70, 100))
    _stripes(cr, 6, [((130 + sx * 116, y), (130 + sx * 86, y + 10))  # on the flanks
                     for y in (70, 110, 150) for sx in (-1, 1)])
    return s


def _front_paws():
    s, cr = art.surface(200, 60)
    for x in (55, 145):
        art.ellipse(cr, x, 30, 40, 24)
        art.fill_stroke(cr, ORANGE)
        _stripes(cr, 2, [((x + dx, 12), (x + dx, 26)) for dx in (-12, 12)])
    return s


def _head():
    """The face: round head, cheeks, pink nose, mouth and whiskers (the ears are the ear skeleton)."""
    s, cr = art.surface(300, 220)
    _fur(cr, (150, 112, 118, 98), (150, 150, 60, 40))
    _stripes(cr, 5, [((150 + dx, 18), (150 + dx * 0.6, 42)) for dx in (-14, 0, 14)])  # on the forehead
    cr.move_to(138, 132)
    cr.line_to(162, 132)
    cr.line_to(150, 146)
    cr.close_path()
    art.fill_stroke(cr, PINK)
    cr.set_source_rgba(*art.rgb(art.INK))
    cr.set_line_width(2.5)
    cr.move_to(150, 146)
    cr.curve_to(146, 160, 132, 162, 126, 152)
    cr.move_to(150, 146)
    cr.curve_to(154, 160, 168, 162, 174, 152)
    cr.stroke()
    cr.set_line_width(2)
    for sx in (-1, 1):  # whiskers
        for k, dy in enumerate((-8, 2, 12)):
            cr.move_to(150 + sx * 40, 142 + dy * 0.4)
            cr.line_to(150 + sx * 146, 132 + dy * 1.8 + k * 2)
    cr.stroke()
    return s


def _ear(left):
    s, cr = art.surface(90, 100)
    cr.move_to(8, 96)
    cr.line_to(45 + (-14 if left else 14), 4)
    cr.line_to(84, 96)
    cr.close_path()
    art.fill_stroke(cr, ORANGE, width=3)
    cr.move_to(26, 90)
    cr.line_to(45 + (-10 if left else 10), 26)
    cr.line_to(66, 90)
    cr.close_path()
    art.fill_stroke(cr, PINK, stroke=None)
    return s


def _eye_whites():
    s, cr = art.surface(200, 70)
    for x in (100 - EYE_DX, 100 + EYE_DX):
        art.ellipse(cr, x, 35, 30, 26)
        art.fill_stroke(cr, (0xf4, 0xfa, 0xe8))
    return s


def _lids(fill, hard=False, closed=False):
    """Upper lids over both eyes: 200 x 70, the eyeshadow's shape (opaque when hard)."""
    s, cr = art.surface(200, 70)
    if hard:
        cr.set_antialias(cairo.ANTIALIAS_NONE)
    for x in (100 - EYE_DX, 100 + EYE_DX):
        if closed:
            art.ellipse(cr, x, 35, 32, 28)
        else:
            cr.move_to(x - 34, 38)
            cr.curve_to(x - 30, 0, x + 30, 0, x + 34, 38)
            cr.curve_to(x + 22, 18, x - 22, 18, x - 34, 38)
            cr.close_path()
        if hard:
            cr.set_source_rgba(*art.rgb(fill))
            cr.fill()
        else:
            art.fill_stroke(cr, fill, width=1.5)
    if closed:
        cr.set_source_rgba(*art.rgb(art.INK))
        cr.set_line_width(3)
        for x in (100 - EYE_DX, 100 + EYE_DX):
            cr.move_to(x - 24, 38)
            cr.curve_to(x - 10, 48, x + 10, 48, x + 24, 38)
        cr.stroke()
    return s


def _pupil(iris):
    """A 36 x 36 eye: a coloured iris with the cat's slit pupil."""
    s, cr = art.surface(36, 36)
    cr.arc(18, 18, 16, 0, 2 * math.pi)
    art.fill_stroke(cr, iris)
    art.ellipse(cr, 18, 18, 4, 13)
    art.fill_stroke(cr, art.INK, stroke=None)
    cr.arc(12, 11, 3, 0, 2 * math.pi)
    art.fill_stroke(cr, art.WHITE, stroke=None)
    return s


def _lens_item(iris):
    """A lens in its case, for the sidebar."""
    s, cr = art.surface(70, 70)
    cr.arc(35, 35, 32, 0, 2 * math.pi)
    art.fill_stroke(cr, art.PAPER)
    cr.arc(35, 35, 22, 0, 2 * math.pi)
    art.fill_stroke(cr, iris)
    cr.arc(35, 35, 8, 0, 2 * math.pi)
    art.fill_stroke(cr, art.lighter(iris, 0.5), stroke=None)
    cr.arc(27, 27, 4, 0, 2 * math.pi)
    art.fill_stroke(cr, art.WHITE, stroke=None)
    return s


def _wet():
    """The wet sheen over the belly: opaque, hard edge, with drops."""
    s, cr = art.surface(170, 180)
    cr.set_antialias(cairo.ANTIALIAS_NONE)
    art.ellipse(cr, 85, 90, 84, 89)
    cr.set_source_rgba(*art.rgb(art.lighter(WATER, 0.2)))
    cr.fill()
    for x, y in ((50, 50), (110, 70), (70, 120), (120, 130), (85, 90)):
        art.ellipse(cr, x, y, 7, 11)
        cr.set_source_rgba(*art.rgb(art.darker(WATER, 0.85)))
        cr.fill()
    return s


def _shaggy(w, h, fill, spikes):
    """Long untidy fur: opaque with a jagged hard edge and darker strands."""
    s, cr = art.surface(w, h)
    cr.set_antialias(cairo.ANTIALIAS_NONE)
    n = spikes * 2
    for i in range(n + 1):
        a = 2 * math.pi * i / n
        r = 1.0 if i % 2 == 0 else 0.8
        x, y = w / 2.0 + (w / 2.0 - 1) * r * math.cos(a), h / 2.0 + (h / 2.0 - 1) * r * math.sin(a)
        (cr.move_to if i == 0 else cr.line_to)(x, y)
    cr.close_path()
    cr.set_source_rgba(*art.rgb(fill))
    cr.fill()
    cr.set_source_rgba(*art.rgb(art.darker(fill, 0.75)))
    cr.set_line_width(3)
    for i in range(int(w / 22)):
        x = 16 + i * 22
        cr.move_to(x, h * 0.2 + (i % 3) * 4)
        cr.curve_to(x - 8, h * 0.45, x + 8, h * 0.6, x, h * 0.8 - (i % 2) * 6)
        cr.stroke()
    return s


def _tail(n):
    """The tail rising on the right; skin n > 0 wears wardrobe charm n."""
    s, cr = art.surface(110, 230)
    cr.move_to(20, 226)
    cr.curve_to(0, 150, 90, 120, 70, 30)
    cr.curve_to(66, 8, 96, 8, 98, 30)
    cr.curve_to(110, 130, 30, 150, 52, 226)
    cr.close_path()
    art.fill_stroke(cr, ORANGE, width=3)
    _stripes(cr, 6, [((46 + (y - 70) * -0.2, y), (86 + (y - 70) * -0.3, y - 8)) for y in (70, 120, 170)])
    if n > 0:
        charm(cr, n, 72, 100, 68)
    return s


def _nails(fill):
    """The polished nails shown on the cat's front paws (both paws, one sprite)."""
    s, cr = art.surface(200, 24)
    for x in (55, 145):
        for dx in (-24, -8, 8, 24):
            art.ellipse(cr, x + dx, 12, 6, 8)
            art.fill_stroke(cr, fill, width=1.5)
    return s


def _tattoo_shape(cr, i, cx, cy, r):
    """Tattoo design i (0..4): heart, star, flower, fish, moon."""
    if i == 0:
        art.heart_path(cr, cx, cy, r)
    elif i == 1:
        art.star_path(cr, cx, cy, r)
    elif i == 2:
        for k in range(5):
            a = 2 * math.pi * k / 5 - math.pi / 2
            cr.new_sub_path()
            cr.arc(cx + r * 0.5 * math.cos(a), cy + r * 0.5 * math.sin(a), r * 0.42, 0, 2 * math.pi)
    elif i == 3:
        cr.move_to(cx - r, cy)
        cr.curve_to(cx - r * 0.4, cy - r * 0.8, cx + r * 0.4, cy - r * 0.5, cx + r * 0.55, cy)
        cr.line_to(cx + r, cy - r * 0.5)
        cr.line_to(cx + r, cy + r * 0.5)
        cr.line_to(cx + r * 0.55, cy)
        cr.curve_to(cx + r * 0.4, cy + r * 0.5, cx - r * 0.4, cy + r * 0.8, cx - r, cy)
        cr.close_path()
    else:
        cr.new_sub_path()
        cr.arc(cx, cy, r, 0, 2 * math.pi)
        cr.new_sub_path()
        cr.arc_negative(cx + r * 0.45, cy - r * 0.2, r * 0.8, 2 * math.pi, 0)


def _tattoo_draw(i):
    s, cr = art.surface(110, 110)
    _tattoo_shape(cr, i, 55, 57, 46)
    cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    art.fill_stroke(cr, TATTOOS[i], width=2)
    return s


def _stencil(i):
    """A stencil card: the design cut out of a grey plate."""
    s, cr = art.surface(110, 110)
    art.round_rect(cr, 3, 3, 104, 104, 12)
    cr.set_source_rgba(*art.rgb((0xc8, 0xd0, 0xdc)))
    cr.fill_preserve()
    cr.set_source_rgba(*art.rgb(art.INK))
    cr.set_line_width(2)
    cr.stroke()
    cr.set_operator(cairo.OPERATOR_CLEAR)
    _tattoo_shape(cr, i, 55, 57, 38)
    cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    cr.fill()
    cr.set_operator(cairo.OPERATOR_OVER)
    _tattoo_shape(cr, i, 55, 57, 38)
    cr.set_source_rgba(*art.rgb(TATTOOS[i], 0.35))
    cr.fill_preserve()
    cr.set_source_rgba(*art.rgb(TATTOOS[i]))
    cr.set_line_width(2)
    cr.stroke()
    return s


# ------------------------------------------------------------------------------ the paw popup


def _paw(nail_fill, long_nails):
    """A paw seen from below, 160 x 180, symmetric, opaque inside (a step target)."""
    s, cr = art.surface(160, 180)
    cr.set_antialias(cairo.ANTIALIAS_NONE)
    toes = [(38, 72), (66, 54), (94, 54), (122, 72)]
    for x, y in toes:  # nails first, under the toes
        if long_nails:
            cr.move_to(x - 9, y)
            cr.line_to(x - 4, y - 52)
            cr.line_to(x + 6, y - 46)
            cr.line_to(x + 9, y)
        else:
            cr.move_to(x - 8, y)
            cr.curve_to(x - 8, y - 22, x + 8, y - 22, x + 8, y)
        cr.close_path()
        cr.set_source_rgba(*art.rgb(nail_fill))
        cr.fill()
    # the orange sole and toes, then the pink pads on them
    for fill, sole, (toe_dy, toe_rx, toe_ry) in ((ORANGE, (80, 130, 64, 48), (6, 19, 21)),
                                                 (PINK, (80, 134, 34, 26), (8, 9, 10))):
        for ellipse in [sole] + [(x, y + toe_dy, toe_rx, toe_ry) for x, y in toes]:
            art.ellipse(cr, *ellipse)
            cr.set_source_rgba(*art.rgb(fill))
            cr.fill()
    if long_nails:  # dirt on the untidy paw
        cr.set_source_rgba(*art.rgb(art.darker(ORANGE, 0.6)))
        for x, y in ((50, 120), (110, 150), (96, 110)):
            art.ellipse(cr, x, y, 6, 4)
            cr.fill()
    return s


def _popup():
    return art.panel(600, 380, art.PAPER, 36)


# ------------------------------------------------------------------------------ tools and items


def _clothes(pack):
    def tile(part, n):
        category, _, suffix = part.partition("_")
        return part_picture("cat", category, "_" + suffix if suffix else "", n)

    for n in range(0, 14):
        for suffix in ("l", "r", "shang1", "shang2", "shang3", "xia1"):
            pack.add_surface(CLOTH + "cat_cloth%02d_%s.png" % (n, suffix), tile("cloth_" + suffix, n))
        pack.add_surface(CLOTH + "cat_necklace%02d.png" % n, tile("necklace", n))
    for n in range(0, 13):
        for suffix in ("hou", "qian"):
            pack.add_surface(CLOTH + "cat_head%02d_%s.png" % (n, suffix), tile("head_" + suffix, n))


def _images(pack):
    pack.add_surface(F + "bg.png", art.widen(_backdrop(False)))
    pack.add_surface(F + "stage.png", art.widen(_backdrop(True)))
    pack.add_surface(F + "light.png", spotlight())
    pack.add_surface(F + "sidebar.png", sidebar())
    pack.add_surface(F + "body.png", _body())
    pack.add_surface(F + "front_paws.png", _front_paws())
    pack.add_surface(F + "head.png", _head())
    pack.add_surface(F + "eye_whites.png", _eye_whites())
    pack.add_surface(F + "pupil.png", _pupil((0x7c, 0xc8, 0x5a)))
    pack.add_surface(F + "catbody3.png", _wet())
    pack.add_surface(F + "catbody2.png", _shaggy(240, 100, art.darker(ORANGE, 0.85), 12))
    pack.add_surface(F + "catbody4.png", _shaggy(250, 80, art.lighter(ORANGE, 0.15), 14))
    pack.add_surface(F + "makeup00.png", _lids(art.darker(ORANGE, 0.9), hard=True))
    for i in range(6):
        pack.add_surface(F + "makeup%02d.png" % (i + 1), _lids(SHADOWS[i], hard=True))
        pack.add_surface(F + "eyeshadow_item%02d.png" % (i + 1), palette(SHADOWS[i]))
    for k in range(1, 7):
        pack.add_surface(F + "nail%02d.png" % k, _nails(POLISH_COLOURS[k - 1]))
        pack.add_surface(F + "color/color%02d.png" % k, _paw(POLISH_COLOURS[k - 1], False))
    for c in range(6):
        pack.add_surface(POLISH + "polish_pen%02d.png" % (c + 1), polish_pen(POLISH_COLOURS[c]))
    for n in range(1, 5):
        pack.add_surface(F + "contactlenses/contactlenses%02d.png" % n, _pupil(LENSES[n - 1]))
        pack.add_surface(F + "lens_item%02d.png" % n, _lens_item(LENSES[n - 1]))
    for i in range(5):
        pack.add_surface(F + "tattoo_draw%02d.png" % (i + 1), _tattoo_draw(i))
        pack.add_surface(F + "tattoo%02d.png" % (i + 1), _stencil(i))
        pack.add_surface(SPRAY + "spray%02d.png" % (i + 1), spray_can(TATTOOS[i]))
    pack.add_surface(F + "paws01.png", _paw((0xa8, 0xa0, 0x98), True))
    pack.add_surface(F + "paws02.png", _paw(art.WHITE, False))
    pack.add_surface(F + "popup.png", _popup())
    pack.add_surface(F + "file.png", nail_file())
    for n in (2, 8, 14, 20):
        pack.add_surface(F + "item%02d.png" % n, gift(n, 60))
    _clothes(pack)


def _backdrop(stage):
    s, cr = art.surface(1363, 768)
    cr.rectangle(0, 0, 1363, 768)
    cr.set_source_rgba(*art.rgb((0x3b, 0x2f, 0x5a) if stage else (0xfb, 0xee, 0xdc)))
    cr.fill()
    if stage:
        art.ellipse(cr, 681, 680, 420, 70)
        art.fill_stroke(cr, (0xc0, 0x4b, 0x6a))
    else:
        for i in range(0, 1363, 110):  # wallpaper with little fish
            for j in range(40, 520, 110):
                art.ellipse(cr, i + (j % 220) / 4 + 30, j, 14, 8)
                cr.set_source_rgba(*art.rgb((0xf2, 0xdc, 0xc4)))
                cr.fill()
        cr.rectangle(0, 520, 1363, 248)
        art.fill_stroke(cr, (0xc8, 0xe0, 0xd8), stroke=None)
        art.ellipse(cr, 681, 650, 300, 46)  # the cushion
        art.fill_stroke(cr, (0x8a, 0xb8, 0xe8))
    return s


# ------------------------------------------------------------------------------ skeletons


def _skeletons(pack):
    eyes = Skeleton(SK + "makeup.json").bone("lids")
    eyes.slot("shadow", "lids", "shadow").slot("blink", "lids")
    eyes.region("shadow", "shadow", _lids(art.darker(ORANGE, 0.9)), y=8, region="shadow_default")
    for n in range(0, 7):
        fill = art.darker(ORANGE, 0.9) if n == 0 else SHADOWS[n - 1]
        eyes.region("shadow", "shadow", _lids(fill), y=8, skin="makeup%02d" % n)
    eyes.region("blink", "blink", _lids(ORANGE, closed=True))
    eyes.animation("aniBlink1", 0.3, slots={"blink": {"attachment": [
        {"time": 0, "name": "blink"}, {"time": 0.3, "name": None}]}})
    add_skeleton(pack, eyes)

    ear = Skeleton(SK + "ear.json").bone("left", x=-78, y=0).bone("right", x=78, y=0)
    ear.slot("left", "left", "left").slot("right", "right", "right")
    ear.region("left", "left", _ear(True), y=40).region("right", "right", _ear(False), y=40)
    ear.animation("aniAction", 0.5, bones=wiggle("right", 0.5, 14))
    add_skeleton(pack, ear)

    tail = Skeleton(SK + "tail.json").bone("tail")
    tail.slot("tail", "tail", "tail")
    tail.region("tail", "tail", _tail(0), y=100, region="tail_default")
    for n in range(0, 13):
        tail.region("tail", "tail", _tail(n), y=100, skin="tail%02d" % n)
    tail.animation("aniidle", 1.0, bones=wiggle("tail", 1.0, 6))
    tail.animation("aniidle2", 1.0, bones=wiggle("tail", 1.0, 3))
    add_skeleton(pack, tail)


def _particles(pack):
    particles.add(pack, "hair01_p005", particles.system("dot.png", 0.4, 16, 0.6, 120, colour=(0.96, 0.66, 0.35)))
    particles.add(pack, "nail00_p005", particles.system("dot.png", 0.4, 14, 0.5, 90, colour=(0.9, 0.9, 0.85)))
    # Colour c + 1 is the pen's colour c, whatever colour number its overlay has.
    pens = [POLISH_COLOURS[k - 1] for k in (1, 2, 3, 4, 6, 5)]
    for i, c in enumerate(pens, 1):
        particles.add(pack, "nailcolor%02d_p005" % i,
                      particles.system("dot.png", 0.4, 14, 0.5, 90, colour=tuple(v / 255.0 for v in c)))


# ------------------------------------------------------------------------------ layout


def _cat_layer():
    c = CLOTH
    ex = EYE_DX
    kids = [
        K("ani_cat_tail", SK + "tail.json", TAIL, skin="tail00"),
        S("cloth_cat_head_hou", c + "cat_head00_hou.png", (0, 215)),
        K("ani_ear", SK + "ear.json", (0, 170)),
        S("deco_body", F + "body.png", (0, -80)),
        S("catbody3", F + "catbody3.png", BELLY),
        S("catbody4", F + "catbody4.png", HAUNCH),
        S("deco_front_paws", F + "front_paws.png", (0, -235)),
    ]
    kids += [S("nail%02d" % k, F + "nail%02d.png" % k, (0, -247), visible=False) for k in range(1, 7)]
    # The tattoo area: the drawings sit in its box (anchor (0.5, 0.5), children from its corner).
    kids += [L("layer_tattoo", TATTOO_SPOT, (160, 160), anchor=(0.5, 0.5), children=[
        S("tattoo_draw%02d" % (i + 1), F + "tattoo_draw%02d.png" % (i + 1), (80, 80)) for i in range(5)])]
    kids += [
        S("cloth_cat_cloth_xia1", c + "cat_cloth00_xia1.png", (0, -200)),
        S("cloth_cat_cloth_shang3", c + "cat_cloth00_shang3.png", (0, -150)),
        S("cloth_cat_cloth_shang2", c + "cat_cloth00_shang2.png", (0, -100)),
        S("cloth_cat_cloth_shang1", c + "cat_cloth00_shang1.png", (0, -45)),
        S("cloth_cat_cloth_l", c + "cat_cloth00_l.png", (-115, -70)),
        S("cloth_cat_cloth_r", c + "cat_cloth00_r.png", (115, -70)),
        S("deco_head", F + "head.png", HEAD),
        S("catbody2", F + "catbody2.png", RUFF),
        S("cloth_cat_necklace", c + "cat_necklace00.png", (0, 10)),
        S("deco_eyes", F + "eye_whites.png", (0, EYES_Y)),
        S("contactlenses_L", F + "pupil.png", (-ex, EYES_Y)),
        S("contactlenses_R", F + "pupil.png", (ex, EYES_Y)),
        S("makeup00", F + "makeup00.png", (0, EYES_Y + 8)),
    ]
    kids += [S("makeup%02d" % n, F + "makeup%02d.png" % n, (0, EYES_Y + 8)) for n in range(1, 7)]
    kids += [K("ani_makeup", SK + "makeup.json", (0, EYES_Y), skin="makeup00"),
             S("cloth_cat_head_qian", c + "cat_head00_qian.png", (0, 200))]
    kids += [S("item%02d" % n, F + "item%02d.png" % n, (-200 + 60 * k, -300), visible=False)
             for k, n in enumerate((2, 8, 14, 20))]
    return L("layer_cat", (681.5, 384), (0, 0), children=kids)


def _popup_layer():
    kids = [S("deco_popup", F + "popup.png", (0, 0)),
            L("nailPop", (0, 0), (500, 300), anchor=(0.5, 0.5))]
    # The clean paws (the right one mirrored) under the untidy ones the nail file erases.
    for image, mirrored in (("paws02", True), ("paws01", False)):
        for side, x in (("L", -POPUP_PAW_X), ("R", POPUP_PAW_X)):
            scale = (-1, 1) if mirrored and side == "R" else (1, 1)
            kids.append(S("%s_%s" % (image, side), F + image + ".png", (x, -10), scale=scale))
    # Below the window: the scene sets its x to the screen centre and slides it up to the centre.
    return L("layer_pop", (681.5, -420), (0, 0), children=kids)


def _layout(pack):
    side = F + "sidebar.png"
    cx, cy = 681.5, 384
    lens_items = []
    for n in range(1, 5):
        for k, s in enumerate(("L", "R")):
            lens_items.append(S("contactlenses%02d_%s" % (n, s), F + "lens_item%02d.png" % n,
                                (-45 + 90 * k, 225 - 150 * (n - 1))))
    layout = root(children=[
        L("layer_bg", (0, 0), (1363, 768), children=[
            S("deco_bg", F + "bg.png", (cx, cy)),
            _cat_layer(),
            N("node_bottle", (cx, cy + BELLY[1]), scale=(1.25, 1.25)),
            N("node_scissors", (cx, cy + RUFF[1]), scale=(1.5, 1.5)),
            N("node_clipper", (cx, cy + HAUNCH[1] + 40), scale=(1.5, 1.5)),
            N("node_eye", (cx, cy + EYES_Y), scale=(2.0, 2.0)),
            N("node_tattoo", (cx + TATTOO_SPOT[0], cy + TATTOO_SPOT[1]), scale=(1.5, 1.5)),
            N("node_cloth", (781.5, 384), scale=(1.25, 1.25)),
        ]),
        L("layer_bg_show", (0, 0), (1363, 768), visible=False, children=[
            S("deco_stage", F + "stage.png", (cx, cy)),
            N("node_show", (cx, 400)),
            S("ani_light_up", F + "light.png", spotlight_place(cx)),
        ]),
        L("checkClothArea", (cx, cy), (320, 400), anchor=(0.5, 0.5)),
        L("clipperArea", (cx, cy), (360, 460), anchor=(0.5, 0.5)),
        L("eyeShadowArea", (cx, cy), (400, 240), anchor=(0.5, 0.5)),
        _popup_layer(),
        L("layer_bottle", (1600, 420), (0, 0), children=[
            K("ani_bottle", "game/p003_parrot/sk/bottle.json", (0, 0)), touch_node(-72, 40)]),
        L("layer_scissors", (1600, 420), (0, 0), children=[
            K("ani_scissors", "game/p001_rabbit/sk/scissors.json", (0, 0)), touch_node(-100, 0)]),
        L("layer_clipper", (1600, 400), (0, 0), children=[
            K("ani_clipper", "game/p001_rabbit/sk/clipper.json", (0, 0)), touch_node(-80, 0)]),
        S("file", F + "file.png", (1600, 330), children=[touch_node(30, 20)]),
        L("layer_toolsPos", (1600, 420), (0, 0), children=[
            S("nail_polish", POLISH + "polish_pen01.png", (0, 0), rotation=-60, children=[touch_node(35, 146)]),
        ]),
        L("layer_sidebar_nail", (1600, 384), children=[
            S("sidebar", side),
            # The pens are 150 tall: 165 apart, so they do not overlap; the list scrolls to the rest.
            sidebar_list([S("polish_pen%02d" % n, POLISH + "polish_pen%02d.png" % n) for n in range(1, 7)],
                         top=PEN_TOP, step=165)]),
        L("layer_sidebar_eyemakeup", (1600, 384), children=[
            S("sidebar", side),
            sidebar_scroll(["item%02d" % n for n in range(1, 7)],
                           [F + "eyeshadow_item%02d.png" % n for n in range(1, 7)], (20, 50))]),
        L("layer_sidebar_eyeball", (1600, 384), children=[S("sidebar", side)] + lens_items),
        L("layer_sidebar_tattoo", (1600, 384), children=[
            S("sidebar", side),
            sidebar_scroll(["tattoo%02d" % n for n in range(1, 6)], [F + "tattoo%02d.png" % n for n in range(1, 6)])]),
        S("spray", SPRAY + "spray01.png", (1600, 420), children=[touch_node(10, 133)] + [
            P("Particle%02d" % n, "particles/lay_spray%02d.plist" % n, (10, 133)) for n in range(1, 6)]),
        L("captureArea", (0, 0), (1363, 768)),
    ])
    add_layout(pack, Layout("game/json/p005_cat.json", layout))


def build(pack):
    _images(pack)
    _skeletons(pack)
    _particles(pack)
    _layout(pack)
