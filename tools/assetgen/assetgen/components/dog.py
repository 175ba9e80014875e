"""The dog scene, game 4: "game/json/p004_dog.json" with the dog sitting on the grooming table
(brown coat, floppy ears, snout and nose, a wagging tail), the muddy stains, the shaggy fur on the
legs and flanks, the wet look of the face, the three shaggy parts the scissors trim (the fringe,
the long beard, the top hair), the top hair before and after the dye and the perm, the old beard
and the four beard styles, the eyes, the mouth; its tools (stain brush, clipper, spray bottle,
scissors, wooden dye brush, the perm machine with its button, the comb), the beard sidebar and the
show stage; the dye picture, the dress-up images and the skeletons (eyes, tail, mouth, machine).

Coordinates: the animal layer sits at the window centre; its children are placed in dog space
(origin between the chest and the chin, y up). Every target a step measures is opaque inside its
shape and transparent outside (no anti-aliasing), so its pixel count is exact."""

import math

import cairo

from .. import art, particles
from .clothes import part_picture
from .gifts import gift
from ..layout import K, L, Layout, N, P, S, add_layout, root
from ..skel import Skeleton, add_skeleton, bob, wiggle
from .grooming_common import comb, pupil, touch_node

F = "game/p004_dog/"
SK = F + "sk/"
CLOTH = "game/common/cloth/p004/item/"
# The clipper, scissors, bottle and spotlight skeletons are the rabbit's and the parrot's files, and
# the pupils and the comb are drawn as the parrot's.
RABBIT_SK = "game/p001_rabbit/sk/"
PARROT_SK = "game/p003_parrot/sk/"

COAT = art.ANIMAL["dog"]
DARK = art.darker(COAT, 0.72)
LIGHT = art.lighter(COAT, 0.55)
SHAGGY = art.darker(COAT, 0.86)
MUD = (0x6a, 0x4a, 0x2a)
WATER = (0x9c, 0xd8, 0xf5)
DYE = (0xe8, 0x6a, 0xc8)
NOSE = (0x2e, 0x26, 0x2a)
TONGUE = (0xf2, 0x7b, 0x9a)
BEARDS = [(0xff, 0xd4, 0x5c), (0xf5, 0xf5, 0xf5), (0xf2, 0x7b, 0x5b), (0x5b, 0xb6, 0xe8)]

CX, CY = 681.5, 384
# The dog sits a little below the window's middle, so its head clears the heart board.
DOG_Y = 344

# Dog-space places (centre x, centre y) and picture sizes (width, height).
HEAD = (0, 110)
EYES = [(-38, 136), (38, 136)]
REGIONS = {  # the clipper's four regions, in the scene's order
    "leg_01_1": ((-50, -178), (56, 100)),
    "leg_02_1": ((50, -178), (56, 100)),
    "dog_body_2": ((-100, -90), (48, 120)),
    "dog_body_1": ((100, -90), (48, 120)),
}
STAIN = ((0, -70), (140, 110))
WET = ((0, 112), (210, 190))
FACE_CUT = ((0, 170), (180, 48))
BEARD_CUT = ((0, 4), (150, 96))
HAIR_CUT = ((0, 214), (170, 96))
HAIR = ((0, 206), (130, 70))
HAIR_DONE = ((0, 214), (160, 96))
BEARD = ((0, 16), (130, 80))
BEARD_OLD = ((0, 20), (110, 56))
SHOES = [(-50, -232), (50, -232), (-122, -214), (122, -214)]
HEAD_R = (104, 100)  # the head's outline (the head picture's ellipse)
# The perm machine's button stands on its panel beside the dog, with the lamp above it.
BUTTON_X = 420
LAMP_Y = 100
PANEL_Y = 15  # the panel picture's middle above the button's (see _panel)
# The hood comes down until its rim lies on the forehead: its picture's middle above the bone.
HOOD_Y = 185


def _hard(w, h):
    """A surface for a step target: drawn without anti-aliasing."""
    s, cr = art.surface(w, h)
    cr.set_antialias(cairo.ANTIALIAS_NONE)
    return s, cr


def _shaggy(w, h, fill, streak, hang=True):
    """Long untidy fur: a jagged-edged patch, opaque with a hard edge, with darker streaks."""
    s, cr = _hard(w, h)
    n = 16
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        r = 1.0 if i % 2 == 0 else 0.84
        pts.append((w / 2.0 + (w / 2.0 - 1) * r * math.cos(a), h / 2.0 + (h / 2.0 - 1) * r * math.sin(a)))
    cr.move_to(*pts[0])
    for p in pts[1:]:
        cr.line_to(*p)
    cr.close_path()
    cr.set_source_rgba(*art.rgb(fill))
    cr.fill()
    cr.set_source_rgba(*art.rgb(streak))
    cr.set_line_width(3)
    for i in range(5):
        x = w * (0.2 + 0.15 * i)
        cr.move_to(x, h * 0.2)
        if hang:
            cr.curve_to(x - 6, h * 0.45, x + 6, h * 0.65, x, h * 0.8)
        else:
            cr.line_to(x + 8, h * 0.8)
        cr.stroke()
    return s


def _stain():
    """Four mud splotches strewn over the chest (opaque, hard edge)."""
    (_, _), (w, h) = STAIN
    s, cr = _hard(w, h)
    for x, y, rx, ry in ((38, 36, 34, 30), (100, 32, 36, 28), (46, 80, 30, 26), (98, 78, 38, 30)):
        art.ellipse(cr, x, y, rx, ry)
        cr.set_source_rgba(*art.rgb(MUD))
        cr.fill()
    for x, y in ((70, 56), (20, 60), (124, 56)):
        cr.arc(x, y, 12, 0, 2 * math.pi)
        cr.set_source_rgba(*art.rgb(art.darker(MUD, 0.8)))
        cr.fill()
    return s


def _wet():
    """The wet look over the face: a thin pale blue sheen the eyes, nose and muzzle show through,
    with drops beside them (hard edge; every pixel inside is drawn, so the count stays exact)."""
    (_, _), (w, h) = WET
    s, cr = _hard(w, h)
    art.ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 1, h / 2.0 - 1)
    cr.set_source_rgba(*art.rgb(art.lighter(WATER, 0.35), 0.3))
    cr.fill()
    for x, y in ((28, 70), (182, 70), (40, 130), (170, 130), (70, 165), (140, 165), (105, 20)):
        art.ellipse(cr, x, y, 7, 10)
        cr.set_source_rgba(*art.rgb(WATER, 0.85))
        cr.fill()
    return s


def _body():
    """The torso, the sitting haunches and the front legs, short coat."""
    s, cr = art.surface(340, 300)
    # dog space (x, y) -> pixels: the picture's centre is (0, -120), its top edge y 30 (above the
    # torso's top, which the head covers)
    def at(x, y):
        return x + 170, 30 - y

    for sx in (-1, 1):
        art.ellipse(cr, *at(sx * 108, -180), 52, 44)
        art.fill_stroke(cr, COAT, width=3)
    art.ellipse(cr, *at(0, -95), 125, 118)
    art.fill_stroke(cr, COAT, width=3)
    art.ellipse(cr, *at(0, -80), 70, 80)
    art.fill_stroke(cr, LIGHT, stroke=None)
    for sx in (-1, 1):
        x, y = at(sx * 50 - 26, -128)
        art.round_rect(cr, x, y, 52, 100, 18)
        art.fill_stroke(cr, COAT, width=3)
    for x, y in SHOES:
        art.ellipse(cr, *at(x, y), 32, 15)
        art.fill_stroke(cr, LIGHT, width=3)
        for k in (-1, 0, 1):
            px, py = at(x + k * 11, y - 4)
            cr.move_to(px, py - 8)
            cr.line_to(px, py + 4)
        cr.set_source_rgba(*art.rgb(art.INK))
        cr.set_line_width(2)
        cr.stroke()
    return s


def _head():
    """The round head with its eye whites and brows."""
    s, cr = art.surface(220, 220)
    art.ellipse(cr, 110, 110, 104, 100)
    art.fill_stroke(cr, COAT, width=3)
    for x, y in EYES:
        px, py = x + 110, -(y - HEAD[1]) + 110
        art.ellipse(cr, px, py, 20, 19)
        art.fill_stroke(cr, art.WHITE)
    return s


def _ear(left):
    """A long floppy ear hanging down beside the head."""
    s, cr = art.surface(76, 160)
    cr.move_to(38 + (10 if left else -10), 6)
    cr.curve_to(72 if left else 4, 20, 72 if left else 4, 120, 44 if left else 32, 154)
    cr.curve_to(20 if left else 56, 156, 4 if left else 72, 110, 8 if left else 68, 40)
    cr.curve_to(12 if left else 64, 16, 26 if left else 50, 6, 38 + (10 if left else -10), 6)
    cr.close_path()
    art.fill_stroke(cr, DARK, width=3)
    return s


def _muzzle():
    """The pale snout with a big black nose."""
    s, cr = art.surface(130, 90)
    art.ellipse(cr, 65, 50, 62, 38)
    art.fill_stroke(cr, LIGHT, width=3)
    art.ellipse(cr, 65, 24, 24, 16)
    art.fill_stroke(cr, NOSE)
    art.ellipse(cr, 58, 19, 6, 4)
    art.fill_stroke(cr, art.WHITE, stroke=None)
    cr.move_to(65, 40)
    cr.line_to(65, 58)
    cr.set_source_rgba(*art.rgb(art.INK))
    cr.set_line_width(2.5)
    cr.stroke()
    return s


def _scalp(x):
    """The top of the head's outline at x (dog space)."""
    t = max(0.0, 1 - (x / HEAD_R[0]) ** 2)
    return HEAD[1] + HEAD_R[1] * math.sqrt(t)


def _to_image(place, size):
    """Dog space -> picture pixels for a picture of `size` centred at `place`."""
    (px, py), (w, h) = place, size
    return lambda x, y: (x - px + w / 2.0, py + h / 2.0 - y)


def _hair(fill, curls=False, size=None):
    """The top hair (hard edge: the dye paints it): a neat tuft on the crown whose lower edge
    follows the scalp, combed strands and an outline in a darker shade of its colour (so the dyed
    picture keeps them); or the permed curls (`curls`), rows of curls along the head's top."""
    if curls:
        return _curls(fill, size or HAIR_DONE[1])
    place, (w, h) = HAIR[0], size or HAIR[1]
    s, cr = _hard(w, h)
    at = _to_image(place, (w, h))
    half, tufts = 56, 5
    line, strand = art.darker(fill, 0.55), art.darker(fill, 0.75)

    def base_top(x):
        return 226 - 0.006 * x * x

    def path():
        xs = [-half + 2 * half * i / 24.0 for i in range(25)]
        cr.move_to(*at(xs[0], _scalp(xs[0]) - 16))
        for x in xs[1:]:
            cr.line_to(*at(x, _scalp(x) - 16))
        width = 2 * half / tufts
        for k in range(tufts):
            x1, x0 = half - k * width, half - (k + 1) * width
            cr.curve_to(*at(x1 - width * 0.05, base_top(x1) + 14), *at(x0 + width * 0.05, base_top(x0) + 14),
                        *at(x0, base_top(x0)))
        cr.close_path()

    art.fill_hard_outlined(cr, path, fill, line)
    cr.set_source_rgba(*art.rgb(strand))
    cr.set_line_width(2)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for i in range(7):
        x = -42 + 14 * i
        cr.move_to(*at(x, _scalp(x) - 10))
        cr.curve_to(*at(x * 1.02, _scalp(x) + 2), *at(x * 1.06, base_top(x) - 6), *at(x * 1.08, base_top(x) + 2))
    cr.stroke()
    return s


def _curls(fill, size):
    """The permed hair: three rows of round curls, each outlined with a spiral, the lowest row
    along the scalp and the others stacked above it (drawn back to front). No curl reaches out
    past the head's outline at the sides, so the smaller ones sit at the ends of the lowest row."""
    w, h = size
    s, cr = art.surface(w, h)
    at = _to_image(HAIR_DONE[0], size)
    line = art.darker(fill, 0.55)
    big, small = 16, 13
    rows = [([(-20, big), (0, big), (20, big)], 26),
            ([(-40, big), (-20, big), (0, big), (20, big), (40, big)], 8),
            ([(-48, small), (-30, big), (-10, big), (10, big), (30, big), (48, small)], -6)]
    for row, (curls, rise) in enumerate(rows):
        for x, r in curls:
            y = _scalp(x) + rise
            if row == len(rows) - 1:
                y = min(y, _scalp(abs(x) + r + 2) - 1)
            cx, cy = at(x, y)
            cr.arc(cx, cy, r, 0, 2 * math.pi)
            art.fill_stroke(cr, fill, line, width=2.5)
            cr.move_to(cx + 2, cy)
            for k in range(1, 14):
                a = k * 0.55
                rr = 2 + k * 0.75 * r / big
                cr.line_to(cx + rr * math.cos(a), cy + rr * math.sin(a))
            cr.set_source_rgba(*art.rgb(art.darker(fill, 0.7)))
            cr.set_line_width(2)
            cr.stroke()
    return s


def _mop():
    """The top hair before the cut: a shaggy dome of hair over the whole top of the head, its
    fringe of locks hanging to the brow and its rim bristling; it hides the neat tuft under it
    (hard edge)."""
    (place, (w, h)) = HAIR_CUT
    s, cr = _hard(w, h)
    at = _to_image(place, (w, h))
    half = 84

    def dome(x, out=0.0):
        return 178 + (80 + out) * math.sqrt(max(0.0, 1 - (x / (half + out)) ** 2))

    def path():
        locks = 12
        cr.move_to(*at(-half, 176))
        for i in range(locks):
            x0 = -half + 2 * half * i / locks
            x1 = -half + 2 * half * (i + 1) / locks
            cr.line_to(*at((x0 + x1) / 2, 167 if abs(x0 + x1) < 140 else 170))
            cr.line_to(*at(x1, 177))
        spikes = 11
        for i in range(spikes + 1):
            a = math.pi * i / spikes
            notch = (math.cos(a) * half, dome(math.cos(a) * half) - 8)
            cr.line_to(*at(*notch))
            if i < spikes:
                b = math.pi * (i + 0.5) / spikes
                cr.line_to(*at(math.cos(b) * (half + 1), 178 + 83 * math.sin(b)))
        cr.close_path()

    art.fill_hard_outlined(cr, path, SHAGGY, art.darker(COAT, 0.6))
    cr.set_source_rgba(*art.rgb(DARK))
    cr.set_line_width(2.5)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for i in range(9):
        x = -64 + 16 * i
        cr.move_to(*at(x * 0.7, dome(x * 0.7) - 14))
        cr.curve_to(*at(x * 0.8 - 4, 222), *at(x + 4, 196), *at(x, 178))
    cr.stroke()
    return s


def _beard(n):
    """Beard n: 0 the short old beard; 1 a pointed goatee, 2 a round fluff, 3 two braids with bows,
    4 curled whiskers."""
    if n == 0:
        w, h = BEARD_OLD[1]
        s, cr = _hard(w, h)
        art.ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 1, h / 2.0 - 1)
        cr.set_source_rgba(*art.rgb(art.lighter(COAT, 0.7)))
        cr.fill()
        return s
    w, h = BEARD[1]
    fill = BEARDS[n - 1]
    s, cr = art.surface(w, h)
    if n == 1:
        cr.move_to(20, 6)
        cr.curve_to(50, 12, 80, 12, 110, 6)
        cr.curve_to(100, 40, 74, 60, 65, 78)
        cr.curve_to(56, 60, 30, 40, 20, 6)
        cr.close_path()
        art.fill_stroke(cr, fill)
    elif n == 2:
        for x, y, r in ((35, 30, 24), (65, 40, 30), (95, 30, 24), (65, 20, 22)):
            cr.new_sub_path()
            cr.arc(x, y, r, 0, 2 * math.pi)
        art.fill_stroke(cr, fill)
    elif n == 3:
        for x in (38, 92):
            for k in range(3):
                art.ellipse(cr, x, 14 + k * 18, 13, 11)
                art.fill_stroke(cr, fill)
            cr.move_to(x - 12, 66)
            cr.line_to(x + 12, 76)
            cr.line_to(x + 12, 62)
            cr.line_to(x - 12, 72)
            cr.close_path()
            art.fill_stroke(cr, art.HEART)
    else:
        for sx in (-1, 1):
            cr.move_to(65, 16)
            cr.curve_to(65 + sx * 30, 4, 65 + sx * 58, 20, 65 + sx * 50, 44)
            cr.curve_to(65 + sx * 44, 30, 65 + sx * 30, 28, 65 + sx * 36, 40)
            cr.curve_to(65 + sx * 20, 36, 65 + sx * 10, 30, 65, 26)
            cr.close_path()
            art.fill_stroke(cr, fill)
        art.ellipse(cr, 65, 56, 20, 18)
        art.fill_stroke(cr, fill)
    return s


def _tip(size):
    """A dashed ring around a region to trim (it blinks)."""
    w, h = size[0] + 20, size[1] + 20
    s, cr = art.surface(w, h)
    art.ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 3, h / 2.0 - 3)
    cr.set_dash([10, 6])
    cr.set_line_width(4)
    cr.set_source_rgba(*art.rgb(art.WHITE))
    cr.stroke()
    return s


def _brush():
    """The stain brush: a blue handle and a thick row of bristles on the left."""
    s, cr = art.surface(200, 90)
    art.round_rect(cr, 70, 30, 126, 30, 14)
    art.fill_stroke(cr, art.BLUE)
    art.round_rect(cr, 30, 14, 50, 62, 10)
    art.fill_stroke(cr, art.TOOL)
    for k in range(9):
        cr.rectangle(4, 16 + k * 6.4, 28, 3.4)
    cr.set_source_rgba(*art.rgb(art.PAPER_EDGE))
    cr.fill()
    return s


def _wooden_brush():
    """The wooden dye brush: a wooden handle and bristles dipped in pink."""
    s, cr = art.surface(220, 70)
    art.round_rect(cr, 70, 24, 146, 22, 10)
    art.fill_stroke(cr, (0xc0, 0x8a, 0x5a))
    cr.rectangle(54, 18, 22, 34)
    art.fill_stroke(cr, art.TOOL)
    cr.move_to(56, 16)
    cr.curve_to(30, 10, 6, 26, 4, 35)
    cr.curve_to(6, 44, 30, 60, 56, 54)
    cr.close_path()
    art.fill_stroke(cr, DYE)
    return s


def _machine():
    """The perm machine's hood, hanging from its arm: a dome with a row of warm lights, open at
    the bottom, whose rim comes down onto the dog's forehead."""
    s, cr = art.surface(320, 300)
    hood = (0xc7, 0xa6, 0xe8)
    art.round_rect(cr, 146, 0, 28, 70, 8)
    art.fill_stroke(cr, art.TOOL, width=3)
    def dome():
        cr.move_to(22, 282)
        cr.curve_to(14, 40, 306, 40, 298, 282)
        cr.close_path()

    dome()
    cr.set_source_rgba(*art.rgb(hood))
    cr.fill()
    cr.save()
    dome()
    cr.clip()
    art.ellipse(cr, 110, 128, 42, 28)
    art.fill_stroke(cr, art.lighter(hood, 0.45), stroke=None)
    cr.restore()
    dome()
    cr.set_source_rgba(*art.rgb(art.INK))
    cr.set_line_width(3)
    cr.stroke()
    for k in range(5):
        x = 80 + k * 40
        art.ellipse(cr, x, 214 - (6 if k in (1, 3) else 0) - (10 if k == 2 else 0), 11, 11)
        art.fill_stroke(cr, art.YELLOW, width=2)
    art.round_rect(cr, 8, 264, 304, 32, 14)
    art.fill_stroke(cr, art.lighter(hood, 0.4), width=3)
    for k in range(9):
        cr.move_to(30 + k * 32, 272)
        cr.line_to(30 + k * 32, 288)
    cr.set_source_rgba(*art.rgb(art.darker(hood, 0.75)))
    cr.set_line_width(2)
    cr.stroke()
    return s


def _steam():
    """Puffs of steam escaping from under the hood's rim on both sides."""
    s, cr = art.surface(380, 90)
    for x, y, r in ((24, 60, 16), (44, 34, 13), (30, 12, 9), (356, 60, 16), (336, 34, 13), (350, 12, 9)):
        cr.arc(x, y, r, 0, 2 * math.pi)
        cr.set_source_rgba(1, 1, 1, 0.75)
        cr.fill()
    return s


def _panel():
    """The perm machine's control panel beside the dog: a stand with the lamp's housing on top and
    the button's socket below it (the button and the lamp are sprites over it)."""
    s, cr = art.surface(160, 250)
    # panel space: the button's middle is (80, 140), the lamp's (80, 40)
    art.round_rect(cr, 62, 180, 36, 66, 10)
    art.fill_stroke(cr, art.darker(art.TOOL, 0.8), width=3)
    art.round_rect(cr, 8, 8, 144, 200, 26)
    art.fill_stroke(cr, art.TOOL, width=3)
    art.ellipse(cr, 80, 40, 26, 26)
    art.fill_stroke(cr, art.darker(art.TOOL, 0.7), width=2)
    art.ellipse(cr, 80, 140, 64, 64)
    art.fill_stroke(cr, art.darker(art.TOOL, 0.7), width=2)
    return s


def _button():
    """The perm machine's round push button."""
    s, cr = art.surface(120, 120)
    cr.arc(60, 64, 54, 0, 2 * math.pi)
    art.fill_stroke(cr, art.darker(art.TOOL), width=3)
    cr.arc(60, 58, 44, 0, 2 * math.pi)
    art.fill_stroke(cr, (0xff, 0x9f, 0x1c), width=3)
    art.text(cr, art.Words("GO", "开始"), 60, 58, 30, art.WHITE, max_w=70)
    return s


def _lamp(fill):
    s, cr = art.surface(40, 40)
    cr.arc(20, 20, 17, 0, 2 * math.pi)
    art.fill_stroke(cr, fill, width=3)
    cr.arc(14, 14, 4, 0, 2 * math.pi)
    art.fill_stroke(cr, art.WHITE, stroke=None)
    return s


def _beard_cell(n):
    """A sidebar cell showing beard n."""
    s = art.labelled_tile(120, 120, art.PAPER, None, 18)
    cr = cairo.Context(s)
    art.ellipse(cr, 60, 40, 46, 30)
    art.fill_stroke(cr, LIGHT)
    art.ellipse(cr, 60, 26, 14, 10)
    art.fill_stroke(cr, NOSE)
    cr.translate(8, 50)
    cr.scale(0.8, 0.8)
    cr.set_source_surface(_beard(n), 0, 0)
    cr.paint()
    return s


def _backdrop(stage):
    s, cr = art.surface(1363, 768)
    cr.rectangle(0, 0, 1363, 768)
    cr.set_source_rgba(*art.rgb((0x2f, 0x3b, 0x5a) if stage else (0xf4, 0xec, 0xdc)))
    cr.fill()
    if stage:
        art.ellipse(cr, 681, 680, 420, 70)
        art.fill_stroke(cr, (0x4b, 0x8a, 0xc0))
        return s
    for i in range(0, 1363, 100):
        cr.rectangle(i, 0, 50, 560)
        cr.set_source_rgba(*art.rgb((0xec, 0xe0, 0xc8)))
        cr.fill()
    cr.rectangle(0, 560, 1363, 208)
    art.fill_stroke(cr, (0xb9, 0xd4, 0xe8), stroke=None)
    art.round_rect(cr, 420, 650, 523, 34, 12)  # the grooming table
    art.fill_stroke(cr, (0x9a, 0x6a, 0x3a))
    for x in (470, 893):
        cr.rectangle(x - 10, 684, 20, 84)
        art.fill_stroke(cr, (0x7a, 0x5a, 0x3a))
    return s


def _cloth(kind, n, suffix):
    """Clothing parts in the dog's places: 00 is nothing worn."""
    return part_picture("dog", kind, suffix, n)


def _eye_skeleton():
    sk = Skeleton(SK + "eye.json").bone("lids")
    sk.slot("lids", "lids")
    lids, cr = art.surface(130, 50)
    for x in (27, 103):
        art.ellipse(cr, x, 25, 22, 21)
        art.fill_stroke(cr, DARK)
    sk.region("lids", "lids", lids)
    sk.animation("aniBlink1", 0.3, slots={"lids": {"attachment": [
        {"time": 0, "name": None}, {"time": 0.05, "name": "lids"}, {"time": 0.25, "name": None},
        {"time": 0.3, "name": None}]}})
    return sk


def _tail_skeleton():
    sk = Skeleton(SK + "tail.json").bone("tail", rotation=-35)
    s, cr = art.surface(60, 150)
    cr.move_to(22, 146)
    cr.curve_to(6, 100, 10, 40, 30, 6)
    cr.curve_to(50, 40, 54, 100, 40, 146)
    cr.close_path()
    art.fill_stroke(cr, DARK, width=3)
    sk.slot("tail", "tail", "tail").region("tail", "tail", s, y=70)
    sk.animation("aniIdle02", 1.0, bones=wiggle("tail", 1.0, 6))
    sk.animation("aniAction", 0.5, bones=wiggle("tail", 0.5, 28))
    return sk


def _mouth_skeleton():
    sk = Skeleton(SK + "mouth.json").bone("smile").bone("tongue", y=-6)
    smile, cr = art.surface(80, 30)
    cr.move_to(6, 6)
    cr.curve_to(20, 26, 36, 26, 40, 10)
    cr.curve_to(44, 26, 60, 26, 74, 6)
    cr.set_source_rgba(*art.rgb(art.INK))
    cr.set_line_width(3)
    cr.stroke()
    tongue, cr = art.surface(34, 34)
    cr.move_to(3, 3)
    cr.line_to(31, 3)
    cr.curve_to(31, 22, 24, 31, 17, 31)
    cr.curve_to(10, 31, 3, 22, 3, 3)
    cr.close_path()
    art.fill_stroke(cr, TONGUE)
    sk.slot("tongue", "tongue", "tongue").slot("smile", "smile", "smile")
    sk.region("tongue", "tongue", tongue, y=-12).region("smile", "smile", smile)
    sk.animation("aniIdle02", 1.0, bones=bob("tongue", 1.0, -3))
    sk.animation("aniAction", 0.5, bones={"tongue": {"translate": [
        {"time": 0, "x": 0, "y": 0}, {"time": 0.25, "x": 0, "y": -12}, {"time": 0.5, "x": 0, "y": 0}],
        "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.25, "x": 1, "y": 1.4}, {"time": 0.5, "x": 1, "y": 1}]}})
    return sk


def _machine_skeleton():
    """The hood hangs above its bone; "aniIn" brings the bone down 700 points onto the head,
    "aniAction01" shakes it, "aniAction03" puffs steam, "aniOut" lifts it back."""
    sk = Skeleton(SK + "machine.json").bone("machine").bone("steam", "machine", y=HOOD_Y - 120)
    sk.slot("machine", "machine", "machine").slot("steam", "steam")
    sk.region("machine", "machine", _machine(), y=HOOD_Y).region("steam", "steam", _steam())
    down = -700

    def at(times_xy):
        return [{"time": t, "x": x, "y": down + y} for t, x, y in times_xy]

    sk.animation("aniIn", 0.8, bones={"machine": {"translate": [
        {"time": 0, "x": 0, "y": 0}, {"time": 0.8, "x": 0, "y": down}]}})
    sk.animation("aniAction01", 0.4, bones={"machine": {"translate": at(
        [(0, 0, 0), (0.1, -6, 4), (0.2, 6, 0), (0.3, -6, 4), (0.4, 0, 0)])}})
    sk.animation("aniAction03", 0.5, bones={"machine": {"translate": at([(0, 0, 0), (0.5, 0, 0)])}},
                 slots={"steam": {"attachment": [{"time": 0, "name": "steam"}, {"time": 0.5, "name": None}]}})
    sk.animation("aniOut", 0.6, bones={"machine": {"translate": [
        {"time": 0, "x": 0, "y": down}, {"time": 0.6, "x": 0, "y": 0}]}})
    return sk


def _particles(pack):
    particles.add(pack, "brush_p004", particles.system("dot.png", 0.4, 14, 0.5, 90, colour=(0.9, 0.95, 1.0)))
    particles.add(pack, "hair01_p004", particles.system("dot.png", 0.4, 16, 0.6, 120, colour=(0.55, 0.4, 0.25)))
    particles.add(pack, "color_p004", particles.system("dot.png", 0.4, 14, 0.5, 90, colour=(0.91, 0.42, 0.78)))
    particles.add(pack, "flashing_p004", particles.system("star.png", 0.4, 16, 0.5, 110, gravity=(0, 0),
                                                          colour=(1, 1, 0.8), additive=True))


def _images(pack):
    pack.add_surface(F + "bg.png", art.widen(_backdrop(False)))
    pack.add_surface(F + "stage.png", art.widen(_backdrop(True)))
    pack.add_surface(F + "sidebar.png", art.panel(200, 600, art.PAPER, 30))
    pack.add_surface(F + "body.png", _body())
    pack.add_surface(F + "head.png", _head())
    pack.add_surface(F + "ear_l.png", _ear(True))
    pack.add_surface(F + "ear_r.png", _ear(False))
    pack.add_surface(F + "muzzle.png", _muzzle())
    pack.add_surface(F + "pupil.png", pupil())
    pack.add_surface(F + "stain.png", _stain())
    for name, (_, size) in REGIONS.items():
        pack.add_surface(F + name + ".png", _shaggy(size[0], size[1], SHAGGY, DARK))
    pack.add_surface(F + "waterStain.png", _wet())
    pack.add_surface(F + "face_cut.png", _shaggy(FACE_CUT[1][0], FACE_CUT[1][1], SHAGGY, DARK))
    pack.add_surface(F + "beard_cut.png", _shaggy(BEARD_CUT[1][0], BEARD_CUT[1][1], art.lighter(COAT, 0.4), COAT))
    pack.add_surface(F + "hair_cut.png", _mop())
    pack.add_surface(F + "hair_uncut.png", _hair(art.lighter(COAT, 0.3)))
    pack.add_surface(F + "dog_hair_color.png", _hair(DYE))
    pack.add_surface(F + "hair_done.png", _hair(DYE, curls=True, size=HAIR_DONE[1]))
    pack.add_surface(F + "beard_uncut.png", _beard(0))
    for n in range(1, 5):
        pack.add_surface(F + "beard%02d.png" % n, _beard(n))
        pack.add_surface(F + "hairstyle%02d.png" % n, _beard_cell(n))
    for i, (_, size) in enumerate((FACE_CUT, BEARD_CUT, HAIR_CUT), 1):
        pack.add_surface(F + "tips_%d.png" % i, _tip(size))
    pack.add_surface(F + "brush.png", _brush())
    pack.add_surface(F + "woodenBrush.png", _wooden_brush())
    pack.add_surface(F + "comb.png", comb())
    pack.add_surface(F + "machine_button.png", art.in_languages(_button))
    pack.add_surface(F + "machine_panel.png", _panel())
    pack.add_surface(F + "lamp_red.png", _lamp(art.RED))
    pack.add_surface(F + "lamp_green.png", _lamp(art.GREEN))
    for n in range(0, 15):
        for suffix in ("_h", "_q"):
            pack.add_surface(CLOTH + "dog_cloth%02d%s.png" % (n, suffix), _cloth("cloth", n, suffix))
        pack.add_surface(CLOTH + "dog_necklace%02d.png" % n, _cloth("necklace", n, ""))
    for n in range(0, 11):
        pack.add_surface(CLOTH + "dog_head%02d.png" % n, _cloth("head", n, ""))
    for n in range(0, 12):
        for k in range(1, 5):
            pack.add_surface(CLOTH + "dog_shoe%02d_%02d.png" % (n, k), _cloth("shoe", n, "_%02d" % k))
    for n in (3, 9, 15, 21):
        pack.add_surface(F + "item%02d.png" % n, gift(n, 60))


def _at(place):
    return place[0]


def _dog_layer():
    c = CLOTH
    kids = [
        K("ani_dog_tail", SK + "tail.json", (150, -175)),
        S("cloth_dog_cloth_h", c + "dog_cloth00_h.png", (0, -100)),
        S("deco_body", F + "body.png", (0, -120)),
    ]
    kids += [S("cloth_dog_shoe_%02d" % (k + 1), c + "dog_shoe00_%02d.png" % (k + 1), SHOES[k]) for k in range(4)]
    kids += [S(name, F + name + ".png", place) for name, (place, _) in REGIONS.items()]
    kids += [
        S("dog_stain", F + "stain.png", _at(STAIN)),
        S("cloth_dog_cloth_q", c + "dog_cloth00_q.png", (0, -90)),
        S("cloth_dog_necklace", c + "dog_necklace00.png", (0, -40)),
        S("deco_head", F + "head.png", HEAD),
        S("deco_ear_l", F + "ear_l.png", (-98, 86)),
        S("deco_ear_r", F + "ear_r.png", (98, 86)),
        S("deco_muzzle", F + "muzzle.png", (0, 72)),
        S("eye2_02", F + "pupil.png", EYES[0]),
        S("eye1_01", F + "pupil.png", EYES[1]),
        K("ani_eye", SK + "eye.json", (0, 136)),
        S("dog_waterStain", F + "waterStain.png", _at(WET)),
        S("dog_beard_uncut", F + "beard_uncut.png", _at(BEARD_OLD)),
    ]
    kids += [S("dog_beard_%02d" % n, F + "beard%02d.png" % n, _at(BEARD)) for n in range(1, 5)]
    kids += [
        K("ani_dog_mouse", SK + "mouth.json", (0, 40)),
        S("dog_beard_cut", F + "beard_cut.png", _at(BEARD_CUT)),
        S("dog_face_cut", F + "face_cut.png", _at(FACE_CUT)),
        S("dog_hair_uncut", F + "hair_uncut.png", _at(HAIR)),
        S("dog_hair_done", F + "hair_done.png", _at(HAIR_DONE)),
        S("dog_hair_cut", F + "hair_cut.png", _at(HAIR_CUT)),
        S("cloth_dog_head", c + "dog_head00.png", (0, 270)),
    ]
    kids += [S("tips_%d" % i, F + "tips_%d.png" % i, _at(r), alpha=0)
             for i, r in enumerate((FACE_CUT, BEARD_CUT, HAIR_CUT), 1)]
    kids += [S("item%02d" % n, F + "item%02d.png" % n, (-200 + 70 * k, 250), visible=False)
             for k, n in enumerate((3, 9, 15, 21))]
    return L("layer_dog", (CX, DOG_Y), (0, 0), children=kids)


def _world(place):
    return (CX + place[0], DOG_Y + place[1])


def _layout(pack):
    side = F + "sidebar.png"
    layout = root(children=[
        L("layer_bg", (0, 0), (1363, 768), children=[
            S("deco_bg", F + "bg.png", (CX, CY)),
            _dog_layer(),
            N("node_brush", _world((0, -70)), scale=(1.5, 1.5)),
            # Anchors low enough that no zoom shows past the backdrop's edge.
            N("node_clipper", _world((0, -85)), scale=(1.5, 1.5)),
            N("node_bottle", _world((0, 75)), scale=(1.25, 1.25)),
            N("node_scissors", _world((0, 120)), scale=(1.75, 1.75)),
            N("node_woodenBrush", _world((0, 125)), scale=(1.5, 1.5)),
            N("node_machine", _world((0, 75)), scale=(1.25, 1.25)),
            N("node_comb", _world(_at(BEARD)), scale=(1.75, 1.75)),
            N("node_cloth", (CX - 100, CY), scale=(1.25, 1.25)),
            L("checkClothArea", (CX - 160, DOG_Y - 240), (320, 540)),
        ]),
        L("layer_bg_show", (0, 0), (1363, 768), visible=False, children=[
            S("deco_stage", F + "stage.png", (CX, CY)),
            N("node_show", (CX, 400)),
            K("ani_light_up", RABBIT_SK + "light_up.json", (CX, 768)),
        ]),
        L("touch_layer_head", (0, 0), (240, 200), anchor=(0.5, 0.5)),
        L("layer_machine", (CX, 1168), (0, 0), children=[K("TQSpine_1", SK + "machine.json", (0, 0))]),
        # Beside the dog, below the window until it comes in (the panel's top stays below the
        # window's bottom edge where the scene parks it, 200 under it).
        L("layer_machine_button", (CX + BUTTON_X, -150), (0, 0), children=[
            S("deco_panel", F + "machine_panel.png", (0, PANEL_Y)),
            S("machine_button", F + "machine_button.png", (0, 0)),
            S("red", F + "lamp_red.png", (0, LAMP_Y)),
            S("green", F + "lamp_green.png", (0, LAMP_Y), visible=False),
        ]),
        L("layer_toolsPos", (1600, 420), (0, 0), visible=False, children=[
            S("hairstyle_comb", F + "comb.png", (0, 0), children=[touch_node(80, 20)])]),
        L("layer_brush", (1600, 420), (0, 0), children=[S("deco_brush", F + "brush.png", (0, 0)), touch_node(-82, 0)]),
        L("layer_clipper", (1600, 420), (0, 0), children=[
            K("ani_clipper", RABBIT_SK + "clipper.json", (0, 0)), touch_node(-80, 0)]),
        L("layer_bottle", (1600, 420), (0, 0), children=[
            K("ani_bottle", PARROT_SK + "bottle.json", (0, 0)), touch_node(-72, 40)]),
        L("layer_scissors", (1600, 420), (0, 0), children=[
            K("ani_scissors", RABBIT_SK + "scissors.json", (0, 0)), touch_node(-100, 0)]),
        L("layer_woodenBrush", (1600, 420), (0, 0), children=[
            S("deco_woodenBrush", F + "woodenBrush.png", (0, 0)), touch_node(-84, 0)]),
        L("layer_sidebar_hairstyle", (1600, 384), (0, 0), children=[S("sidebar", side)] + [
            S("hairstyle%02d" % n, F + "hairstyle%02d.png" % n, (0, 225 - 150 * (n - 1))) for n in range(1, 5)]),
        L("captureArea", (0, 0), (1363, 768)),
    ])
    add_layout(pack, Layout("game/json/p004_dog.json", layout))


def build(pack):
    _images(pack)
    for sk in (_eye_skeleton(), _tail_skeleton(), _mouth_skeleton(), _machine_skeleton()):
        add_skeleton(pack, sk)
    _particles(pack)
    _layout(pack)
