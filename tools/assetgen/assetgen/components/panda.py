"""The panda scene, game 6: "game/json/p006_panda.json" with the panda (white fur gone dusty, round
black ears, black eye patches, black arms and legs), the three arrangements of rubbish around it,
the stains, the two shaggy patches, the white areas painted back, the old tuft and the three
hairstyles with their glitter, six tattoos, four nose rings, its tools (plate, scrubbing brush,
clipper, wooden paint brush, comb, glitter spray, tattoo pen) and sidebars, the show stage, the
dress-up images and the skeletons (eyes, clipper, tattoo stencil)."""

import math

import cairo

from .. import art, particles
from .clothes import part_picture
from .gifts import gift
from ..layout import K, L, Layout, N, P, S, add_layout, root
from ..skel import Skeleton, add_skeleton, pulse
from .grooming_common import (comb, keep_lines, pupil, sidebar, sidebar_list, spotlight, spotlight_place, spray_can,
                              stroke_outline, touch_node)

F = "game/p006_panda/"
SK = F + "sk/"
TATTO = F + "tatto/"
CLOTH = "game/common/cloth/p006/item/"

BLACK = (0x2b, 0x28, 0x33)
DUSTY = (0xcf, 0xc6, 0xb4)       # the white fur before it is brushed
CREAM = (0xf6, 0xf2, 0xea)       # the white fur the wooden brush does not paint
WHITE = (0xff, 0xff, 0xff)
MUD = (0x8a, 0x5e, 0x3a)
SHAGGY = (0x6e, 0x68, 0x70)
STYLES = [(0xf2, 0x7b, 0xa8), (0x5b, 0xb6, 0xe8), (0xff, 0xc0, 0x3b)]
TATTOO_COLOURS = [(0xe8, 0x3b, 0x5b), (0xff, 0xb0, 0x1c), (0xa0, 0x5b, 0xe8), (0x3b, 0xb0, 0x6a),
                  (0x3b, 0x7c, 0xe8), (0xe8, 0x6a, 0xc8)]
RINGS = [(0xff, 0xc8, 0x3b), (0xc8, 0xd2, 0xdc), (0xff, 0x7b, 0xb0), (0x5b, 0xb6, 0xe8)]
# The stencil skins the scene gives the dragged item of tag 0..5; skin kTattooSkins[tag] shows
# pattern tag + 1 (the tattoo the panda then wears).
STENCIL_SKINS = ["tattoo01", "tattoo06", "tattoo05", "tattoo04", "tattoo03", "tattoo02"]

# Places inside "layer_panda" (the panda drawn around its origin).
HEAD = (0, 140)
EYES_Y = 150
EYE_DX = 45
NOSE = (0, 100)
TOP = (0, 252)
TATTOO = (-60, -60)
BODY = (0, -75)
BODY_MARGIN = 25  # the body picture's room for the arms on each side
BELLY = (0, -95)
BELLY_SIZE = (200, 220)
HAIR_PATCHES = [(-128, -50), (128, -50)]
STAINS = [(-40, -30), (60, -130), (-75, -150), (-70, 110), (75, 175)]
RUBBISH = [
    [(-200, -225), (-130, -245), (-60, -235), (10, -250), (80, -240), (150, -228), (205, -200)],
    [(-190, -150), (-210, 40), (-160, 150), (160, 150), (205, 30), (180, -160), (0, -245)],
    [(-205, -240), (-200, -80), (-190, 90), (0, -250), (200, 100), (205, -70), (195, -240)],
]


def _hard(w, h):
    s, cr = art.surface(w, h)
    cr.set_antialias(cairo.ANTIALIAS_NONE)
    return s, cr


def _fill(cr, colour):
    cr.set_source_rgba(*art.rgb(colour))
    cr.fill()


# ---- the panda ------------------------------------------------------------------------------

def _ears():
    s, cr = art.surface(300, 110)
    for x in (52, 248):
        cr.arc(x, 56, 46, 0, 2 * math.pi)
        art.fill_stroke(cr, BLACK)
        cr.arc(x, 58, 22, 0, 2 * math.pi)
        art.fill_stroke(cr, (0x55, 0x4e, 0x5e), stroke=None)
    return s


def _body_marks(cr):
    """The body's black parts over its fur, in the body picture's space: the shoulder band
    (inside the round body) and the arms."""
    cr.save()
    art.ellipse(cr, 170, 180, 150, 155)
    cr.clip()
    art.ellipse(cr, 170, 40, 170, 70)
    _fill(cr, BLACK)
    cr.restore()
    for sx in (-1, 1):
        cr.save()
        cr.translate(170 + sx * 120, 150)
        cr.rotate(sx * 0.35)
        art.ellipse(cr, 0, 0, 42, 105)
        cr.restore()
        art.fill_stroke(cr, BLACK)


def _body():
    """The sitting body: dusty white with black arms and a black shoulder band. The arms lean out
    past the round body, so the picture is wider than the body by a margin on each side."""
    s, cr = art.surface(340 + 2 * BODY_MARGIN, 340)
    cr.translate(BODY_MARGIN, 0)
    art.ellipse(cr, 170, 180, 150, 155)
    art.fill_stroke(cr, CREAM, width=3)
    art.ellipse(cr, 170, 190, 98, 108)  # under the belly's paint region
    _fill(cr, DUSTY)
    _body_marks(cr)
    return s


def _leg():
    s, cr = art.surface(120, 90)
    art.ellipse(cr, 60, 45, 56, 40)
    art.fill_stroke(cr, BLACK)
    for k, (x, y) in enumerate(((36, 40), (60, 32), (84, 40))):
        cr.arc(x, y, 8, 0, 2 * math.pi)
        _fill(cr, (0x55, 0x4e, 0x5e))
    cr.arc(60, 58, 14, 0, 2 * math.pi)
    _fill(cr, (0x55, 0x4e, 0x5e))
    return s


def _white_oval(w, h):
    """Paint target: a white oval filling its box, opaque with a hard edge (belly, muzzle)."""
    s, cr = _hard(w, h)
    art.ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 1, h / 2.0 - 1)
    _fill(cr, WHITE)
    return s


def _belly_white():
    """The belly painted white, with the band and the arms that lie over the belly kept on it."""
    w, h = BELLY_SIZE
    s = _white_oval(w, h)
    cr = cairo.Context(s)
    # From the belly picture's corner to the body picture's (both placed by their centres).
    bw, bh = 340 + 2 * BODY_MARGIN, 340
    cr.translate(BODY[0] - BELLY[0] + w / 2.0 - bw / 2.0 + BODY_MARGIN, BELLY[1] - BODY[1] + h / 2.0 - bh / 2.0)
    keep_lines(cr, _body_marks)
    return s


def _head():
    s, cr = art.surface(270, 236)
    art.ellipse(cr, 135, 118, 130, 112)
    art.fill_stroke(cr, DUSTY, width=3)
    return s


def _eye_holes(cr, cx, cy):
    for sx in (-1, 1):
        cr.new_sub_path()
        art.ellipse(cr, cx + sx * EYE_DX, cy, 42, 38)


def _face_white():
    """Paint target: the face without the eye circles (those are a region of their own)."""
    s, cr = _hard(256, 222)
    art.ellipse(cr, 128, 111, 126, 109)
    _eye_holes(cr, 128, 111 - (EYES_Y - HEAD[1]))
    cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    _fill(cr, WHITE)
    return s


def _eye_circles():
    s, cr = _hard(180, 80)
    _eye_holes(cr, 90, 40)
    _fill(cr, WHITE)
    return s


def _patches():
    """The black eye patches, tilted like a panda's."""
    s, cr = art.surface(190, 90)
    for sx in (-1, 1):
        cr.save()
        cr.translate(95 + sx * EYE_DX, 47)
        cr.rotate(-sx * 0.5)
        art.ellipse(cr, 0, 0, 26, 36)
        cr.restore()
        _fill(cr, BLACK)
    return s


def _nose():
    s, cr = art.surface(80, 60)
    cr.move_to(20, 8)
    cr.curve_to(30, 2, 50, 2, 60, 8)
    cr.curve_to(58, 24, 46, 30, 40, 30)
    cr.curve_to(34, 30, 22, 24, 20, 8)
    cr.close_path()
    _fill(cr, BLACK)
    cr.move_to(40, 30)
    cr.line_to(40, 40)
    cr.move_to(24, 44)
    cr.curve_to(30, 54, 38, 50, 40, 40)
    cr.curve_to(42, 50, 50, 54, 56, 44)
    cr.set_source_rgba(*art.rgb(BLACK))
    cr.set_line_width(3)
    cr.stroke()
    return s


def _nose_shine():
    s, cr = art.surface(16, 10)
    art.ellipse(cr, 8, 5, 7, 4)
    _fill(cr, WHITE)
    return s


def _ring(i):
    """Nose ring i: a gold hoop, a silver hoop, a pink hoop with a heart, a blue hoop with a star."""
    s, cr = art.surface(60, 60)
    cr.arc(30, 26, 20, 0, 2 * math.pi)
    cr.set_line_width(7)
    cr.set_source_rgba(*art.rgb(art.INK))
    cr.stroke_preserve()
    cr.set_line_width(4)
    cr.set_source_rgba(*art.rgb(RINGS[i]))
    cr.stroke()
    if i == 2:
        art.heart_path(cr, 30, 48, 9)
        art.fill_stroke(cr, RINGS[i])
    elif i == 3:
        art.star_path(cr, 30, 48, 10)
        art.fill_stroke(cr, art.YELLOW)
    elif i == 0:
        cr.arc(30, 47, 5, 0, 2 * math.pi)
        art.fill_stroke(cr, RINGS[i])
    return s


def _stain(i):
    """Erase target: a mud splash, opaque with a hard edge."""
    s, cr = _hard(64, 54)
    n = 14
    for k in range(n + 1):
        a = 2 * math.pi * k / n
        r = 1.0 if k % 2 == 0 else 0.72 + 0.05 * (i % 3)
        x, y = 32 + 30 * r * math.cos(a), 27 + 25 * r * math.sin(a)
        (cr.move_to if k == 0 else cr.line_to)(x, y)
    cr.close_path()
    _fill(cr, art.darker(MUD, 1.0 - 0.05 * i))
    art.ellipse(cr, 22, 18, 6, 4)
    _fill(cr, art.lighter(MUD, 0.35))
    return s


def _shaggy(left):
    """Erase target: a patch of long untidy hair over the side of the body."""
    s, cr = _hard(100, 140)
    n = 22
    for k in range(n + 1):
        a = 2 * math.pi * k / n
        r = 1.0 if k % 2 == 0 else 0.8
        x, y = 50 + 48 * r * math.cos(a), 70 + 68 * r * math.sin(a)
        (cr.move_to if k == 0 else cr.line_to)(x, y)
    cr.close_path()
    _fill(cr, SHAGGY)
    cr.set_source_rgba(*art.rgb(art.darker(SHAGGY, 0.6)))
    cr.set_line_width(3)
    for k in range(6):
        x = 18 + k * 13
        cr.move_to(x, 12 + (k % 2) * 8)
        cr.curve_to(x + (8 if left else -8), 60, x - 6, 90, x + 2, 128 - (k % 3) * 6)
        cr.stroke()
    return s


def _tips():
    """The clipper's hint: a glowing dashed ring over the first shaggy patch."""
    s, cr = art.surface(130, 170)
    art.ellipse(cr, 65, 85, 58, 78)
    cr.set_line_width(6)
    cr.set_dash([14, 8])
    cr.set_source_rgba(*art.rgb(art.YELLOW))
    cr.stroke()
    return s


def _tuft():
    """The old untidy head tuft: dull tufts of fur sticking out every way."""
    s, cr = art.surface(120, 60)
    for k, (x, lean, h) in enumerate(((18, -10, 34), (34, 6, 48), (50, -6, 40), (64, 12, 54), (80, -8, 44),
                                      (94, 10, 36), (106, -4, 28))):
        cr.move_to(x - 9, 58)
        cr.curve_to(x - 6, 58 - h * 0.5, x + lean - 2, 60 - h, x + lean, 58 - h)
        cr.curve_to(x + lean + 3, 60 - h, x + 6, 58 - h * 0.4, x + 9, 58)
        cr.close_path()
        art.fill_stroke(cr, (0x5a, 0x55, 0x60) if k % 2 else (0x7a, 0x74, 0x7e), width=1.5)
    return s

def _style_path(cr, n, w, h):
    cx = w / 2.0
    if n == 0:  # a round curly quiff
        for x, y, r in ((cx - 45, 60, 30), (cx, 40, 38), (cx + 45, 60, 30), (cx, 80, 26)):
            cr.new_sub_path()
            cr.arc(x, y, r, 0, 2 * math.pi)
    elif n == 1:  # a spiky crest
        cr.move_to(20, h - 6)
        for k in range(5):
            x = 30 + k * (w - 60) / 4.0
            cr.line_to(x - 14, h - 30)
            cr.line_to(x, 6 + (k % 2) * 16)
            cr.line_to(x + 14, h - 30)
        cr.line_to(w - 20, h - 6)
        cr.close_path()
    else:  # a top bun with a bow
        cr.new_sub_path()
        cr.arc(cx, 50, 38, 0, 2 * math.pi)
        cr.new_sub_path()
        cr.move_to(cx - 70, 85)
        cr.line_to(cx - 10, 70)
        cr.line_to(cx - 70, 105)
        cr.close_path()
        cr.new_sub_path()
        cr.move_to(cx + 70, 85)
        cr.line_to(cx + 10, 70)
        cr.line_to(cx + 70, 105)
        cr.close_path()
        cr.new_sub_path()
        art.ellipse(cr, cx, 86, 14, 14)


def _style(n, hard=False, glitter=False):
    """Hairstyle n; hard: a paint target; glitter: the style lighter, strewn with stars, its
    outline kept on it."""
    w, h = 180, 110
    s, cr = (_hard(w, h) if hard else art.surface(w, h))
    _style_path(cr, n, w, h)
    colour = art.lighter(STYLES[n], 0.25) if glitter else STYLES[n]
    if hard:
        _fill(cr, colour)
    else:
        art.fill_stroke(cr, colour)
    if glitter:
        cr.set_operator(cairo.OPERATOR_ATOP)
        for k in range(22):
            art.star_path(cr, (k * 41) % w, (k * 29) % h, 6)
            cr.set_source_rgba(*art.rgb(WHITE))
            cr.fill()

        def outline(cr):
            cr.set_antialias(cairo.ANTIALIAS_DEFAULT)
            _style_path(cr, n, w, h)
            stroke_outline(cr)
        keep_lines(cr, outline)
    return s


def _eye_whites(lashes=False):
    s, cr = art.surface(140, 60)
    for x in (70 - EYE_DX, 70 + EYE_DX):
        cr.arc(x, 30, 16, 0, 2 * math.pi)
        art.fill_stroke(cr, WHITE, width=1.5)
        if lashes:
            for k in range(3):
                a = math.pi * (0.3 + 0.2 * k)
                cr.move_to(x - math.cos(a) * 16, 30 - math.sin(a) * 16)
                cr.line_to(x - math.cos(a) * 26, 30 - math.sin(a) * 26)
            cr.set_source_rgba(*art.rgb(art.INK))
            cr.set_line_width(3)
            cr.stroke()
    return s


def _lids():
    s, cr = art.surface(140, 60)
    for x in (70 - EYE_DX, 70 + EYE_DX):
        cr.arc(x, 30, 17, 0, 2 * math.pi)
        _fill(cr, BLACK)
    return s


def _tattoo_path(cr, n, c):
    """Pattern n (0..5) centred on (c, c): heart, star, flower, lightning, sun, paw."""
    if n == 0:
        art.heart_path(cr, c, c + 4, c * 0.8)
    elif n == 1:
        art.star_path(cr, c, c, c * 0.9)
    elif n == 2:
        for k in range(5):
            a = 2 * math.pi * k / 5
            cr.new_sub_path()
            cr.arc(c + math.cos(a) * c * 0.45, c + math.sin(a) * c * 0.45, c * 0.36, 0, 2 * math.pi)
    elif n == 3:
        pts = [(0.55, 0.05), (0.2, 0.55), (0.48, 0.55), (0.35, 0.95), (0.82, 0.38), (0.55, 0.38), (0.72, 0.05)]
        for k, (x, y) in enumerate(pts):
            (cr.move_to if k == 0 else cr.line_to)(x * 2 * c, y * 2 * c)
        cr.close_path()
    elif n == 4:
        for k in range(16):
            a = 2 * math.pi * k / 16
            r = c * (0.92 if k % 2 == 0 else 0.62)
            (cr.move_to if k == 0 else cr.line_to)(c + r * math.cos(a), c + r * math.sin(a))
        cr.close_path()
    else:
        art.ellipse(cr, c, c + c * 0.3, c * 0.45, c * 0.38)
        for x, y in ((0.45, 0.45), (0.8, 0.3), (1.2, 0.3), (1.55, 0.45)):
            cr.new_sub_path()
            art.ellipse(cr, x * c, y * c + c * 0.2, c * 0.18, c * 0.22)


def _tattoo(n, outline):
    size = 90
    s, cr = (art.surface(size, size) if outline else _hard(size, size))
    _tattoo_path(cr, n, size / 2.0)
    if outline:
        cr.set_dash([6, 4])
        cr.set_line_width(3)
        cr.set_source_rgba(*art.rgb(art.INK))
        cr.stroke()
    else:
        _fill(cr, TATTOO_COLOURS[n])
    return s


def _stencil(n):
    """The tattoo sticker: a pale sheet with the pattern cut out in its colour."""
    s, cr = art.surface(96, 96)
    art.round_rect(cr, 3, 3, 90, 90, 14)
    art.fill_stroke(cr, (0xe4, 0xf4, 0xff), width=2)
    cr.translate(8, 8)
    cr.scale(80 / 90.0, 80 / 90.0)
    _tattoo_path(cr, n, 45)
    art.fill_stroke(cr, TATTOO_COLOURS[n], width=2)
    return s


# ---- the rubbish -----------------------------------------------------------------------------

def _rubbish(k):
    """Piece k (0..6) in 60 x 60: a can, a banana peel, a paper ball, a fish bone, a bottle cap,
    a sweet wrapper and an apple core."""
    s, cr = art.surface(60, 60)
    if k == 0:
        art.round_rect(cr, 16, 6, 28, 48, 6)
        art.fill_stroke(cr, (0xe8, 0x4b, 0x4b))
        cr.rectangle(16, 22, 28, 12)
        art.fill_stroke(cr, WHITE, width=1)
    elif k == 1:
        for a in (-0.7, 0, 0.7):
            cr.save()
            cr.translate(30, 40)
            cr.rotate(a)
            art.ellipse(cr, 0, -16, 8, 20)
            cr.restore()
            art.fill_stroke(cr, (0xff, 0xd8, 0x3b))
    elif k == 2:
        cr.arc(30, 30, 24, 0, 2 * math.pi)
        art.fill_stroke(cr, (0xf0, 0xec, 0xe0))
        cr.set_source_rgba(*art.rgb((0xa0, 0x9a, 0x90)))
        cr.set_line_width(2)
        for x0, y0, x1, y1 in ((14, 22, 40, 30), (20, 42, 46, 20), (24, 12, 30, 48)):
            cr.move_to(x0, y0)
            cr.line_to(x1, y1)
        cr.stroke()
    elif k == 3:
        cr.set_source_rgba(*art.rgb(art.INK))
        cr.set_line_width(3)
        cr.move_to(6, 30)
        cr.line_to(50, 30)
        for x in range(14, 46, 8):
            cr.move_to(x, 18)
            cr.line_to(x, 42)
        cr.stroke()
        cr.move_to(50, 30)
        cr.line_to(58, 20)
        cr.line_to(58, 40)
        cr.close_path()
        art.fill_stroke(cr, (0xc8, 0xc8, 0xd0))
    elif k == 4:
        cr.arc(30, 30, 20, 0, 2 * math.pi)
        art.fill_stroke(cr, (0x3b, 0x8a, 0xe8))
        for a in range(12):
            t = 2 * math.pi * a / 12
            cr.move_to(30 + 20 * math.cos(t), 30 + 20 * math.sin(t))
            cr.line_to(30 + 25 * math.cos(t), 30 + 25 * math.sin(t))
        cr.set_source_rgba(*art.rgb(art.INK))
        cr.set_line_width(2)
        cr.stroke()
    elif k == 5:
        for n, (x, y) in enumerate(((6, 18), (18, 26), (42, 26), (54, 18), (54, 42), (42, 34), (18, 34), (6, 42))):
            (cr.move_to if n == 0 else cr.line_to)(x, y)
        cr.close_path()
        art.fill_stroke(cr, (0xc0, 0x5b, 0xe8))
    else:
        art.ellipse(cr, 30, 32, 12, 22)
        art.fill_stroke(cr, (0xf6, 0xe8, 0xc0))
        art.ellipse(cr, 30, 12, 14, 7)
        art.fill_stroke(cr, (0xe8, 0x4b, 0x4b))
        art.ellipse(cr, 30, 52, 14, 7)
        art.fill_stroke(cr, (0xe8, 0x4b, 0x4b))
    return s


# ---- the tools -------------------------------------------------------------------------------

def _plate():
    s, cr = art.surface(220, 80)
    art.ellipse(cr, 110, 44, 104, 32)
    art.fill_stroke(cr, (0xf0, 0xf4, 0xfa), width=3)
    art.ellipse(cr, 110, 40, 70, 18)
    art.fill_stroke(cr, (0xd8, 0xe2, 0xee), width=1.5)
    return s


def _scrub_brush():
    """A scrubbing brush held by its handle on the right; the bristles face down-left."""
    s, cr = art.surface(200, 110)
    art.round_rect(cr, 30, 30, 120, 40, 14)
    art.fill_stroke(cr, (0x5b, 0xb6, 0xe8))
    art.round_rect(cr, 140, 38, 56, 22, 10)
    art.fill_stroke(cr, (0x3b, 0x8a, 0xc8))
    cr.set_source_rgba(*art.rgb((0xff, 0xe8, 0xa0)))
    for x in range(36, 148, 9):
        cr.rectangle(x, 70, 5, 30)
    cr.fill()
    return s


def _dirt():
    s, cr = art.surface(110, 30)
    for k in range(6):
        art.ellipse(cr, 12 + k * 17, 15 + (k % 2) * 4, 10, 8)
        _fill(cr, MUD)
    return s


def _clipper_body():
    s, cr = art.surface(200, 80)
    art.round_rect(cr, 50, 14, 146, 52, 24)
    art.fill_stroke(cr, (0x7c, 0x8a, 0xa8))
    cr.arc(150, 40, 10, 0, 2 * math.pi)
    art.fill_stroke(cr, (0x7c, 0xcf, 0x6b), width=1.5)
    art.round_rect(cr, 6, 10, 50, 60, 6)
    art.fill_stroke(cr, (0xd8, 0xe0, 0xea))
    cr.set_source_rgba(*art.rgb(art.INK))
    for y in range(14, 68, 7):
        cr.rectangle(4, y, 12, 3)
    cr.fill()
    return s


def _wooden_brush():
    """A wooden paint brush: a long wooden handle and a white-tipped head pointing left."""
    s, cr = art.surface(220, 50)
    art.round_rect(cr, 70, 18, 146, 14, 7)
    art.fill_stroke(cr, (0xc0, 0x8a, 0x5a))
    cr.rectangle(50, 14, 24, 22)
    art.fill_stroke(cr, (0xc8, 0xd2, 0xdc))
    cr.move_to(52, 12)
    cr.curve_to(20, 12, 6, 22, 4, 25)
    cr.curve_to(6, 28, 20, 38, 52, 38)
    cr.close_path()
    art.fill_stroke(cr, WHITE)
    return s


def _tattoo_pen(n):
    """The tattoo pen, its cap and band in the colour of tattoo n; the tip points down-left."""
    s, cr = art.surface(180, 60)
    art.round_rect(cr, 50, 18, 126, 24, 10)
    art.fill_stroke(cr, TATTOO_COLOURS[n])
    cr.rectangle(120, 18, 14, 24)
    art.fill_stroke(cr, WHITE, width=1.5)
    cr.move_to(52, 18)
    cr.line_to(10, 30)
    cr.line_to(52, 42)
    cr.close_path()
    art.fill_stroke(cr, art.TOOL)
    cr.arc(10, 30, 4, 0, 2 * math.pi)
    _fill(cr, TATTOO_COLOURS[n])
    return s


def _tile(picture, w, h, at, scale):
    """A sidebar cell with the picture drawn on it at `at`, scaled (x, y)."""
    s = art.labelled_tile(w, h, art.PAPER, None, 16)
    cr = cairo.Context(s)
    cr.translate(*at)
    cr.scale(*scale)
    cr.set_source_surface(picture, 0, 0)
    cr.paint()
    return s


def _cloth(category, n, suffix):
    """Clothing parts in the panda's places: 00 is nothing worn."""
    return part_picture("panda", category, suffix, n)


def _backdrop(stage):
    s, cr = art.surface(1363, 768)
    cr.rectangle(0, 0, 1363, 768)
    _fill(cr, (0x2f, 0x3b, 0x5a) if stage else (0xe6, 0xf4, 0xde))
    if stage:
        art.ellipse(cr, 681, 680, 420, 70)
        art.fill_stroke(cr, (0x6a, 0x4b, 0xc0))
    else:
        # bamboo stalks and a floor mat
        for x in (90, 240, 1120, 1270):
            cr.rectangle(x, 0, 34, 560)
            _fill(cr, (0x9a, 0xc8, 0x6a))
            for y in range(60, 560, 120):
                cr.rectangle(x - 3, y, 40, 8)
                _fill(cr, (0x6e, 0xa0, 0x4b))
        cr.rectangle(0, 520, 1363, 248)
        _fill(cr, (0xe9, 0xd9, 0xaa))
        art.ellipse(cr, 681, 660, 360, 60)
        _fill(cr, (0xc8, 0xe2, 0xb0))
    return s


def _skeletons(pack):
    eye = Skeleton(SK + "eye.json").bone("eyes").bone("lids")
    eye.slot("whites", "eyes", "whites").slot("lids", "lids")
    plain = _eye_whites()
    eye.region("whites", "whites", plain)
    eye.region("whites", "whites", plain, skin="skin01", region="whites")
    eye.region("whites", "whites", _eye_whites(lashes=True), skin="skin02", region="whites_lashes")
    eye.region("lids", "lids", _lids())
    eye.animation("aniBlink1", 0.3, slots={"lids": {"attachment": [
        {"time": 0, "name": "lids"}, {"time": 0.3, "name": None}]}})
    add_skeleton(pack, eye)

    clipper = Skeleton(SK + "clipper.json").bone("body")
    clipper.slot("body", "body", "body").region("body", "body", _clipper_body())
    clipper.animation("aniAction", 0.2, bones={"body": {"translate": [
        {"time": 0, "x": 0, "y": 0}, {"time": 0.05, "x": 0, "y": 2}, {"time": 0.1, "x": 0, "y": 0},
        {"time": 0.15, "x": 0, "y": -2}, {"time": 0.2, "x": 0, "y": 0}]}})
    add_skeleton(pack, clipper)

    stencil = Skeleton(SK + "stencil.json").bone("sheet")
    stencil.slot("sheet", "sheet", "sheet")
    sheets = [_stencil(n) for n in range(6)]
    stencil.region("sheet", "sheet", sheets[0], region=STENCIL_SKINS[0] + "/sheet")
    for n, skin in enumerate(STENCIL_SKINS):
        stencil.region("sheet", "sheet", sheets[n], skin=skin)
    stencil.animation("aniAction02", 0.4, bones={"sheet": {"scale": [
        {"time": 0, "x": 0.6, "y": 0.6}, {"time": 0.4, "x": 1, "y": 1}]}})
    stencil.animation("aniAction03", 0.5, bones=pulse("sheet", 0.5, 0.88))
    stencil.animation("aniAction04", 0.5, bones={"sheet": {
        "rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 25}],
        "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 20, "y": 30}]}})
    add_skeleton(pack, stencil)


def _particles(pack):
    particles.add(pack, "vail_p006", particles.system("dot.png", 0.4, 14, 0.5, 90, colour=(0.55, 0.37, 0.23)))
    particles.add(pack, "hair01_p006", particles.system("dot.png", 0.4, 16, 0.6, 120, colour=(0.43, 0.41, 0.44)))
    particles.add(pack, "color01_p006", particles.system("dot.png", 0.4, 14, 0.5, 80, colour=(1, 1, 1)))


def _images(pack):
    pack.add_surface(F + "bg.png", art.widen(_backdrop(False)))
    pack.add_surface(F + "stage.png", art.widen(_backdrop(True)))
    pack.add_surface(F + "light.png", spotlight())
    pack.add_surface(F + "sidebar.png", sidebar())
    pack.add_surface(F + "ears.png", _ears())
    pack.add_surface(F + "body.png", _body())
    pack.add_surface(F + "leg.png", _leg())
    pack.add_surface(F + "belly_white.png", _belly_white())
    pack.add_surface(F + "head.png", _head())
    pack.add_surface(F + "face_white.png", _face_white())
    pack.add_surface(F + "eye_circles.png", _eye_circles())
    pack.add_surface(F + "patches.png", _patches())
    pack.add_surface(F + "muzzle_white.png", _white_oval(110, 70))
    pack.add_surface(F + "nose.png", _nose())
    pack.add_surface(F + "nose_shine.png", _nose_shine())
    pack.add_surface(F + "pupil.png", pupil())
    pack.add_surface(F + "tips.png", _tips())
    pack.add_surface(F + "tuft.png", _tuft())
    pack.add_surface(F + "blank.png", art.surface(100, 100)[0])
    for i in range(5):
        pack.add_surface(F + "stain%02d.png" % i, _stain(i))
    for i, left in enumerate((True, False)):
        pack.add_surface(F + "body_hair%02d.png" % (i + 1), _shaggy(left))
    for n in range(3):
        pack.add_surface(F + "head_hair%02d.png" % (n + 1), _style(n))
        pack.add_surface(F + "head_light%02d.png" % (n + 1), _style(n, hard=True, glitter=True))
        pack.add_surface(F + "hairstyle%02d.png" % (n + 1), _tile(_style(n), 130, 120, (20, 22), (0.5, 0.7)))
    for n in range(6):
        pack.add_surface(F + "tattoo_line%02d.png" % (n + 1), _tattoo(n, True))
        pack.add_surface(F + "tattoo_draw%02d.png" % (n + 1), _tattoo(n, False))
        pack.add_surface(TATTO + "tattoo_pen%02d.png" % (n + 1), _tattoo_pen(n))
    for i in range(4):
        pack.add_surface(F + "nosering%02d.png" % (i + 1), _ring(i))
        pack.add_surface(F + "nosering_item%02d.png" % (i + 1), _tile(_ring(i), 110, 110, (10, 10), (1.5, 1.5)))
    for k in range(7):
        pack.add_surface(F + "rubbish/rubbish%02d.png" % (k + 4), _rubbish(k))
    pack.add_surface(F + "plate.png", _plate())
    pack.add_surface(F + "brush.png", _scrub_brush())
    pack.add_surface(F + "brush_dirt.png", _dirt())
    pack.add_surface(F + "wooden_brush.png", _wooden_brush())
    pack.add_surface(F + "comb.png", comb())
    pack.add_surface(F + "spray_light.png", spray_can(art.YELLOW, "*"))
    for n in range(13):
        for suffix in ("_h", "_q", "_b"):
            pack.add_surface(CLOTH + "panda_cloth%02d%s.png" % (n, suffix), _cloth("cloth", n, suffix))
        pack.add_surface(CLOTH + "panda_necklace%02d.png" % n, _cloth("necklace", n, ""))
    for n in range(11):
        for suffix in ("_01", "_02", "_03"):
            pack.add_surface(CLOTH + "panda_shoe%02d%s.png" % (n, suffix), _cloth("shoe", n, suffix))
    for n in range(12):
        for suffix in ("_h", "_q"):
            pack.add_surface(CLOTH + "panda_trousers%02d%s.png" % (n, suffix), _cloth("trousers", n, suffix))
    for n in (5, 11, 17, 23):
        pack.add_surface(F + "item%02d.png" % n, gift(n, 60))


# ---- the layout --------------------------------------------------------------------------------

def _panda_layer():
    c = CLOTH
    kids = [
        S("cloth_panda_cloth_h", c + "panda_cloth00_h.png", (0, -60)),
        S("cloth_panda_trousers_h", c + "panda_trousers00_h.png", (0, -180)),
        S("deco_ears", F + "ears.png", (0, 228)),
        S("deco_leg", F + "leg.png", (-95, -215)),
        S("panda_hindleg", F + "leg.png", (95, -215)),
        S("deco_body", F + "body.png", BODY),
        S("panda_abdomen_white", F + "belly_white.png", BELLY),
    ]
    kids += [S("panda_body_hair%02d" % (i + 1), F + "body_hair%02d.png" % (i + 1), HAIR_PATCHES[i])
             for i in range(2)]
    kids += [S("tips", F + "tips.png", HAIR_PATCHES[0], alpha=0)]
    kids += [L("tattoo%02d" % (n + 1), TATTOO, children=[
        S("tattoo_line%02d" % (n + 1), F + "tattoo_line%02d.png" % (n + 1), (0, 0)),
        S("tattoo_draw%02d" % (n + 1), F + "tattoo_draw%02d.png" % (n + 1), (0, 0)),
    ]) for n in range(6)]
    kids += [N("tattoo%02d_pos" % (n + 1), TATTOO) for n in range(6)]
    kids += [
        L("touch_layer_tatoo", (TATTOO[0] - 100, TATTOO[1] - 100), (200, 200)),
        S("cloth_panda_trousers_q", c + "panda_trousers00_q.png", (0, -180)),
        S("cloth_panda_cloth_q", c + "panda_cloth00_q.png", (0, -60)),
        S("cloth_panda_cloth_b", c + "panda_cloth00_b.png", (0, -130)),
        S("cloth_panda_shoe_01", c + "panda_shoe00_01.png", (-95, -225)),
        S("cloth_panda_shoe_02", c + "panda_shoe00_02.png", (95, -225)),
        S("cloth_panda_shoe_03", c + "panda_shoe00_03.png", (0, -250)),
        S("deco_head", F + "head.png", HEAD),
        S("panda_face_white", F + "face_white.png", HEAD),
        S("panda_eyecircle", F + "eye_circles.png", (0, EYES_Y)),
        S("deco_patches", F + "patches.png", (0, EYES_Y)),
        K("ani_eye", SK + "eye.json", (0, EYES_Y)),
        S("eyeball_l", F + "pupil.png", (-EYE_DX, EYES_Y)),
        S("eyeball_r", F + "pupil.png", (EYE_DX, EYES_Y)),
        S("panda_mouse_white", F + "muzzle_white.png", (0, 88)),
        S("deco_nose", F + "nose.png", NOSE),
        S("panda_nosering", F + "nose_shine.png", (6, 110)),
    ]
    kids += [S("panda_nosering%02d" % (i + 1), F + "nosering%02d.png" % (i + 1), (0, 80)) for i in range(4)]
    kids += [
        L("touch_layer_nosering", (0, 95), (120, 100), anchor=(0.5, 0.5)),
        L("touch_layer_nosering_ext", (0, 95), (120, 100), anchor=(0.5, 0.5)),
        S("cloth_panda_necklace", c + "panda_necklace00.png", (0, 35)),
        S("panda_head_hair00", F + "tuft.png", (0, 232)),
    ]
    kids += [S("panda_head_hair%02d" % (n + 1), F + "head_hair%02d.png" % (n + 1), TOP) for n in range(3)]
    kids += [S("panda_head_light%02d" % (n + 1), F + "head_light%02d.png" % (n + 1), TOP, visible=False)
             for n in range(3)]
    kids += [S("stain%02d" % i, F + "stain%02d.png" % i, STAINS[i]) for i in range(5)]
    kids += [N("brush_arrow_tip_pos", (40, -40))]
    kids += [S("item%02d" % n, F + "item%02d.png" % n, (-220 + 60 * k, 280), visible=False)
             for k, n in enumerate((5, 11, 17, 23))]
    kids += [L("layer_rubbish%02d" % (a + 1), (0, 0), children=[
        S("rubbish%02d" % (k + 4), F + "rubbish/rubbish%02d.png" % (k + 4), RUBBISH[a][k]) for k in range(7)])
        for a in range(3)]
    return L("layer_panda", (681.5, 384), (0, 0), children=kids)


def _layout(pack):
    side = F + "sidebar.png"
    world = lambda p: (681.5 + p[0], 384 + p[1])  # noqa: E731
    layout = root(children=[
        L("layer_bg", (0, 0), (1363, 768), children=[
            S("deco_bg", F + "bg.png", (681.5, 384)),
            _panda_layer(),
            N("node_plate", (681.5, 300), scale=(1.25, 1.25)),
            N("node_vail", (681.5, 400), scale=(1.5, 1.5)),
            N("node_clipper", (681.5, 334), scale=(1.5, 1.5)),
            N("node_woodenBrush", (681.5, 404), scale=(1.5, 1.5)),
            N("node_comb", world((0, 210)), scale=(1.75, 1.75)),
            N("node_spray_light", world((0, 220)), scale=(1.75, 1.75)),
            # Low enough a zoom that the tattoo spot and the head both show.
            N("node_tattoo", world(TATTOO), scale=(1.5, 1.5)),
            N("node_nosering", world((0, 110)), scale=(2.0, 2.0)),
            # The dress-up view: the panda a little left of the middle, clear of the camera at the
            # right and of the heart board beside the back button.
            N("node_cloth", (731.5, 384), scale=(1.25, 1.25)),
            L("checkClothArea", (521.5, 134), (320, 520)),
        ]),
        L("layer_bg_show", (0, 0), (1363, 768), visible=False, children=[
            S("deco_stage", F + "stage.png", (681.5, 384)),
            N("node_show", (681.5, 400)),
            S("ani_light_up", F + "light.png", spotlight_place(681.5)),
        ]),
        L("panda_touch_ext", (0, 0), (400, 480), anchor=(0.5, 0.5)),
        L("touch_layer_head_ext", (0, 0), (220, 160), anchor=(0.5, 0.5)),
        L("layer_toolsPos", (1600, 420), (0, 0), visible=False, children=[
            S("hairstyle_comb", F + "comb.png", (0, 0), children=[touch_node(40, 10)]),
        ]),
        L("layer_nipper_plate", (1150, 0), children=[
            S("deco_plate", F + "plate.png", (0, 45)),
            N("pos", (0, 50)),
        ]),
        L("layer_vail", (1600, 420), children=[
            S("deco_brush", F + "brush.png", (0, 0)),
            S("vail_stain", F + "brush_dirt.png", (-10, -35)),
            touch_node(-10, -40),
        ]),
        L("layer_clipper", (1600, 420), children=[
            K("ani_clipper", SK + "clipper.json", (0, 0)),
            touch_node(-90, 0),
        ]),
        L("layer_woodenBrush", (1600, 420), children=[
            S("deco_wooden_brush", F + "wooden_brush.png", (0, 0)),
            touch_node(-100, 0),
        ]),
        S("spray_light", F + "spray_light.png", (1600, 560), children=[
            P("Particle", "particles/lay_glitter.plist", (14, 133)), touch_node(14, 133)]),
        S("tatto_pen", TATTO + "tattoo_pen01.png", (1600, 420), children=[touch_node(10, 30)]),
        L("layer_sidebar_hairstyle", (1600, 384), children=[S("sidebar", side)] + [
            S("hairstyle%02d" % (n + 1), F + "hairstyle%02d.png" % (n + 1), (0, 180 - 180 * n)) for n in range(3)]),
        L("layer_sidebar_tattoo", (1600, 384), children=[
            S("sidebar", side),
            sidebar_list([
                L("tattoo%02d" % (n + 1), children=[
                    S("deco_tattoo_item", F + "blank.png", (0, 0)),
                    K("ani", SK + "stencil.json", (0, 0), skin=STENCIL_SKINS[n]),
                ]) for n in range(6)]),
        ]),
        L("layer_sidebar_nosering", (1600, 384), children=[S("sidebar", side)] + [
            S("nosering%02d" % (i + 1), F + "nosering_item%02d.png" % (i + 1), (0, 225 - 150 * i)) for i in range(4)]),
        L("captureArea", (0, 0), (1363, 768)),
    ])
    add_layout(pack, Layout("game/json/p006_panda.json", layout))


def build(pack):
    _images(pack)
    _skeletons(pack)
    _particles(pack)
    _layout(pack)
