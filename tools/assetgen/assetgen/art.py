"""Placeholder art drawn with pycairo: one palette, flat fills with a 2-point dark outline.

Every helper draws into a new ARGB32 surface of an exact pixel size and returns it; the pack turns
it into a PNG (pack.Pack.add_surface). Shapes are kept inside the surface so nothing is clipped at
the edge, and fully transparent pixels stay (0, 0, 0, 0).
"""

import math
import re

import cairo

FONT = "WenQuanYi Micro Hei"

# One palette for the whole pack.
INK = (0x3b, 0x33, 0x55)          # outlines and dark text
PAPER = (0xff, 0xf6, 0xe4)        # panels
PAPER_EDGE = (0xe9, 0xc9, 0x9a)
WHITE = (0xff, 0xff, 0xff)
BLUE = (0x5b, 0xb6, 0xe8)         # neutral buttons
GREEN = (0x7c, 0xcf, 0x6b)        # yes / ok
RED = (0xf2, 0x7b, 0x7b)          # no / close
YELLOW = (0xff, 0xd4, 0x5c)       # stars, badges
HEART = (0xff, 0x6f, 0x8e)
TOOL = (0x8a, 0xa4, 0xc8)         # tools grey-blue
ANIMAL = {                        # one hue per animal
    "rabbit": (0xf7, 0xa8, 0xc4),
    "poodle": (0xc7, 0xa6, 0xe8),
    "parrot": (0x7f, 0xcf, 0x7a),
    "dog": (0xb9, 0x8a, 0x5e),
    "cat": (0xf5, 0xa8, 0x5a),
    "panda": (0xa9, 0xa9, 0xb3),
}
LINE = 2.0


def rgb(c, a=1.0):
    return (c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, a)


def darker(c, f=0.78):
    return tuple(int(v * f) for v in c)


def lighter(c, f=0.5):
    return tuple(int(v + (255 - v) * f) for v in c)


# How far a scene's backdrop reaches beyond each side of the 1363-wide design area: a wide window
# (fixed height) shows the scene beside the design area, and a window up to 2.5 times as wide as
# it is high (1920 points) is then filled.
WIDE_BLEED = 280


def widen(design):
    """A 1363-wide backdrop made wide (1363 + 2 x WIDE_BLEED): the design picture in the middle and
    its WIDE_BLEED outermost columns mirrored outward on each side, so that walls and floors run
    on seamlessly. Placed centred like the design picture."""
    w, h = design.get_width(), design.get_height()
    s, cr = surface(w + 2 * WIDE_BLEED, h)
    cr.set_source_surface(design, WIDE_BLEED, 0)
    cr.paint()
    for left in (True, False):
        cr.save()
        # Mirror about the design picture's edge: x' = 2 * edge - x.
        edge = WIDE_BLEED if left else WIDE_BLEED + w
        cr.rectangle(edge - WIDE_BLEED if left else edge, 0, WIDE_BLEED, h)
        cr.clip()
        cr.translate(2 * edge, 0)
        cr.scale(-1, 1)
        cr.set_source_surface(design, WIDE_BLEED, 0)
        cr.paint()
        cr.restore()
    return s


def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    return s, cairo.Context(s)


def fill_stroke(cr, fill, stroke=INK, width=LINE, alpha=1.0):
    cr.set_source_rgba(*rgb(fill, alpha))
    cr.fill_preserve()
    if stroke is None:
        cr.new_path()
        return
    cr.set_source_rgba(*rgb(stroke))
    cr.set_line_width(width)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.stroke()


def round_rect(cr, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    cr.close_path()


# -- words in images ----------------------------------------------------------------------------
#
# An image that carries words is drawn once per language: in_languages(draw) calls draw() with each
# language current and answers the Twins, which Pack.add_surface writes as the image in the default
# folder (English) and its twin under the Chinese folder. Words name a text in both languages; text()
# draws the current language's. A number or a sign ("01", "+", "X", "?") is drawn as a plain string in
# every language; plain words, or Words drawn outside in_languages, are refused, so that no image shows
# English words at language 1 for want of a twin.

ENGLISH = ""                      # the default folder
CHINESE = "zh-cn/"                # the folder the search path puts first at language 1
LANGUAGES = (ENGLISH, CHINESE)
_WORD = re.compile(r"[^\W\d_]{2}")


class ArtError(Exception):
    pass


class Words:
    """A text a player reads, in English and in Chinese."""

    def __init__(self, english, chinese):
        if not re.search(r"[\u4e00-\u9fff]", chinese):
            raise ArtError("%r: the Chinese text %r has no Chinese" % (english, chinese))
        self.english, self.chinese = english, chinese

    def __repr__(self):
        return "Words(%r, %r)" % (self.english, self.chinese)


def is_words(s):
    """Two letters in a row make a word; digits, signs and single letters ("X", "i") do not."""
    return bool(_WORD.search(s))


class Twins:
    """One image in each language: {language folder: surface}, all of one pixel size."""

    def __init__(self, surfaces):
        sizes = {(s.get_width(), s.get_height()) for s in surfaces.values()}
        if set(surfaces) != set(LANGUAGES) or len(sizes) != 1:
            raise ArtError("twins need one surface per language, all of one size: %r" % sizes)
        self.surfaces = surfaces

    def __getitem__(self, language):
        return self.surfaces[language]

    def get_width(self):
        return self.surfaces[ENGLISH].get_width()

    def get_height(self):
        return self.surfaces[ENGLISH].get_height()


_drawing = {"language": None, "words": 0}


def in_languages(draw):
    """Twins of draw(), called once with each language current; draw must show some Words."""
    if _drawing["language"] is not None:
        raise ArtError("in_languages inside in_languages")
    surfaces = {}
    try:
        for language in LANGUAGES:
            _drawing.update(language=language, words=0)
            surfaces[language] = draw()
            if not _drawing["words"]:
                raise ArtError("%s draws no Words: it needs no twin" % getattr(draw, "__name__", draw))
    finally:
        _drawing.update(language=None, words=0)
    return Twins(surfaces)


def _say(cr, s, size, max_w):
    """The string to draw for s in the current language and the font size it is drawn at: the
    Chinese text is shrunk to fit the box of the English one: its width (max_w when given) and the
    line of the font size."""
    if not isinstance(s, Words):
        if is_words(s):
            raise ArtError("%r is words: draw Words(english, chinese) through in_languages" % s)
        return s, _fitted(cr, s, size, max_w)
    language = _drawing["language"]
    if language is None:
        raise ArtError("%r drawn outside in_languages" % (s,))
    _drawing["words"] += 1
    if language == ENGLISH:
        return s.english, _fitted(cr, s.english, size, max_w)
    cr.set_font_size(size)
    box_w = max_w or cr.text_extents(s.english).width
    ext = cr.text_extents(s.chinese)
    k = min(1.0, box_w / max(ext.width, 1e-6), size / max(ext.height, 1e-6))
    return s.chinese, size * k


def _fitted(cr, s, size, max_w):
    cr.set_font_size(size)
    ext = cr.text_extents(s)
    if max_w and ext.width > max_w:
        return size * max_w / ext.width
    return size


def text(cr, s, cx, cy, size, color=INK, bold=True, max_w=None):
    """Centred text in the pack font; shrinks to max_w when given. s is a number or sign, or Words
    drawn in the current language (see in_languages)."""
    _face(cr, bold)
    s, size = _say(cr, s, size, max_w)
    _show(cr, s, cx, cy, size, color)


def caption(cr, s, cx, cy, size, color=INK, bold=True, max_w=None):
    """text() for the generator's own sheets, which are not in the pack: any string, as it stands."""
    _face(cr, bold)
    _show(cr, s, cx, cy, _fitted(cr, s, size, max_w), color)


def _face(cr, bold):
    cr.select_font_face(FONT, cairo.FONT_SLANT_NORMAL,
                        cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)


def _show(cr, s, cx, cy, size, color):
    cr.set_font_size(size)
    ext = cr.text_extents(s)
    cr.move_to(cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing)
    cr.set_source_rgba(*rgb(color))
    cr.show_text(s)
    cr.new_path()


# -- shapes -------------------------------------------------------------------------------------

def panel(w, h, fill=PAPER, radius=24, label=None):
    s, cr = surface(w, h)
    round_rect(cr, 2, 2, w - 4, h - 4, radius)
    fill_stroke(cr, fill, width=3)
    round_rect(cr, 10, 10, w - 20, h - 20, max(2, radius - 8))
    cr.set_source_rgba(*rgb(PAPER_EDGE))
    cr.set_line_width(2)
    cr.set_dash([8, 6])
    cr.stroke()
    cr.set_dash([])
    if label:
        text(cr, label, w / 2, h / 2, min(h, w) / 6, PAPER_EDGE)
    return s


def plate_button(w, h, fill, label=None, pressed=False, font=None):
    """A rounded button; the pressed look is darker and sunk by 2 pixels."""
    s, cr = surface(w, h)
    dy = 2 if pressed else 0
    col = darker(fill) if pressed else fill
    if not pressed:
        round_rect(cr, 2, 5, w - 4, h - 7, min(w, h) / 3)
        cr.set_source_rgba(*rgb(darker(fill, 0.6)))
        cr.fill()
    round_rect(cr, 2, 2 + dy, w - 4, h - 7, min(w, h) / 3)
    fill_stroke(cr, col)
    if label:
        text(cr, label, w / 2, (h - 5) / 2 + dy + 1, font or (h * 0.4), WHITE, max_w=w - 16)
    return s


def round_button(size, fill, glyph, pressed=False):
    """A round button of size x size with a white glyph drawn by glyph(cr, cx, cy, r)."""
    s, cr = surface(size, size)
    r = size / 2.0 - 3
    cx = cy = size / 2.0
    dy = 2 if pressed else 0
    col = darker(fill) if pressed else fill
    if not pressed:
        cr.arc(cx, cy + 2, r, 0, 2 * math.pi)
        cr.set_source_rgba(*rgb(darker(fill, 0.6)))
        cr.fill()
    cr.arc(cx, cy - 1 + dy, r - 1, 0, 2 * math.pi)
    fill_stroke(cr, col)
    cr.save()
    glyph(cr, cx, cy - 1 + dy, r * 0.55)
    cr.restore()
    return s


def glyph_fill(cr, color=WHITE, stroke=INK):
    fill_stroke(cr, color, stroke, 2.0)


def star_path(cr, cx, cy, r, inner=0.45, points=5):
    for i in range(points * 2):
        a = -math.pi / 2 + i * math.pi / points
        rr = r if i % 2 == 0 else r * inner
        x, y = cx + rr * math.cos(a), cy + rr * math.sin(a)
        if i == 0:
            cr.move_to(x, y)
        else:
            cr.line_to(x, y)
    cr.close_path()


def heart_path(cr, cx, cy, r):
    cr.move_to(cx, cy + r * 0.9)
    cr.curve_to(cx - r * 1.6, cy - r * 0.1, cx - r * 0.7, cy - r * 1.3, cx, cy - r * 0.45)
    cr.curve_to(cx + r * 0.7, cy - r * 1.3, cx + r * 1.6, cy - r * 0.1, cx, cy + r * 0.9)
    cr.close_path()


def arrow_path(cr, x0, cy, x1, half_h):
    """A fat arrow pointing right from x0 to x1."""
    shaft = half_h * 0.45
    head = x1 - half_h * 1.1
    cr.move_to(x0, cy - shaft)
    cr.line_to(head, cy - shaft)
    cr.line_to(head, cy - half_h)
    cr.line_to(x1, cy)
    cr.line_to(head, cy + half_h)
    cr.line_to(head, cy + shaft)
    cr.line_to(x0, cy + shaft)
    cr.close_path()


def star(size, fill=YELLOW):
    s, cr = surface(size, size)
    star_path(cr, size / 2, size / 2 + 1, size / 2 - 3)
    fill_stroke(cr, fill)
    return s


def heart(w, h, fill=HEART):
    s, cr = surface(w, h)
    r = min(w, h) / 2.0 - 2
    heart_path(cr, w / 2, h / 2 + r * 0.05, r)
    fill_stroke(cr, fill)
    return s


def disc(size, fill, soft=False):
    s, cr = surface(size, size)
    c = size / 2.0
    if soft:
        g = cairo.RadialGradient(c, c, 0, c, c, c)
        g.add_color_stop_rgba(0, *rgb(fill, 1))
        g.add_color_stop_rgba(1, *rgb(fill, 0))
        cr.set_source(g)
        cr.arc(c, c, c, 0, 2 * math.pi)
        cr.fill()
    else:
        cr.set_antialias(cairo.ANTIALIAS_NONE)
        cr.arc(c, c, c, 0, 2 * math.pi)
        cr.set_source_rgba(*rgb(fill))
        cr.fill()
    return s


def solid(w, h, color, alpha=1.0):
    s, cr = surface(w, h)
    cr.set_source_rgba(*rgb(color, alpha))
    cr.paint()
    return s


def labelled_tile(w, h, fill, label, radius=12, shape="rect"):
    """A tile with a number or word on it: wardrobe cells, icons, placeholders a test can read."""
    s, cr = surface(w, h)
    if shape == "circle":
        cr.arc(w / 2, h / 2, min(w, h) / 2 - 2, 0, 2 * math.pi)
    else:
        round_rect(cr, 2, 2, w - 4, h - 4, radius)
    fill_stroke(cr, fill)
    if label:
        text(cr, label, w / 2, h / 2, min(w, h) * 0.42, INK, max_w=w - 12)
    return s


def ellipse(cr, cx, cy, rx, ry):
    cr.save()
    cr.translate(cx, cy)
    cr.scale(rx, ry)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()


def fill_hard_outlined(cr, path, fill, stroke=INK, width=4):
    """Fills the shape `path()` draws with a hard edge (every pixel inside opaque, none outside,
    as a step's counted target needs), then an anti-aliased outline inside that edge: the stroke
    is clipped to the shape, so no pixel outside it changes. Leaves the clip set."""
    cr.set_antialias(cairo.ANTIALIAS_NONE)
    path()
    cr.set_source_rgba(*rgb(fill))
    cr.fill_preserve()
    cr.clip()
    cr.set_antialias(cairo.ANTIALIAS_DEFAULT)
    path()
    cr.set_source_rgba(*rgb(stroke))
    cr.set_line_width(width)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.stroke()


def animal_face(kind, size):
    """A round face in the animal's hue with its telling ears or beak: rabbit, poodle, parrot,
    dog, cat, panda."""
    s, cr = surface(size, size)
    c = size / 2.0
    r = size * 0.3
    fill = ANIMAL[kind]
    cy = c + size * 0.08
    if kind == "rabbit":
        # The ears end rounded inside the picture (their tips at 2.5 % of its height).
        for dx in (-0.4, 0.4):
            ellipse(cr, c + dx * r, cy - r * 1.25, r * 0.28, r * 0.6)
            fill_stroke(cr, fill)
    elif kind == "cat":
        for sx in (-1, 1):
            cr.move_to(c + sx * r * 0.95, cy - r * 0.2)
            cr.line_to(c + sx * r * 0.75, cy - r * 1.35)
            cr.line_to(c + sx * r * 0.15, cy - r * 0.85)
            cr.close_path()
            fill_stroke(cr, fill)
    elif kind == "dog":
        for sx in (-1, 1):
            ellipse(cr, c + sx * r * 1.0, cy - r * 0.1, r * 0.35, r * 0.7)
            fill_stroke(cr, darker(fill))
    elif kind == "panda":
        for sx in (-1, 1):
            cr.arc(c + sx * r * 0.8, cy - r * 0.8, r * 0.35, 0, 2 * math.pi)
            fill_stroke(cr, INK)
        fill = WHITE
    elif kind == "poodle":
        for a in range(8):
            ang = a * math.pi / 4
            cr.arc(c + r * 0.95 * math.cos(ang), cy - r * 0.15 + r * 0.95 * math.sin(ang), r * 0.38, 0, 2 * math.pi)
            fill_stroke(cr, lighter(fill, 0.3))
    cr.arc(c, cy, r, 0, 2 * math.pi)
    fill_stroke(cr, fill)
    if kind == "panda":
        for sx in (-1, 1):
            ellipse(cr, c + sx * r * 0.4, cy - r * 0.1, r * 0.22, r * 0.3)
            fill_stroke(cr, INK, None)
    for sx in (-1, 1):
        cr.arc(c + sx * r * 0.4, cy - r * 0.1, r * 0.1, 0, 2 * math.pi)
        fill_stroke(cr, WHITE if kind == "panda" else INK, None)
    if kind == "parrot":
        cr.move_to(c - r * 0.25, cy + r * 0.15)
        cr.line_to(c + r * 0.25, cy + r * 0.15)
        cr.line_to(c, cy + r * 0.6)
        cr.close_path()
        fill_stroke(cr, YELLOW)
    else:
        ellipse(cr, c, cy + r * 0.3, r * 0.14, r * 0.1)
        fill_stroke(cr, INK, None)
    return s


def item_glyph(cr, category, cx, cy, r, fill):
    """A garment or accessory pictogram: bag, cloth, head, necklace, shoe, tail, trousers."""
    if category == "bag":
        round_rect(cr, cx - r, cy - r * 0.4, 2 * r, r * 1.3, r * 0.25)
        fill_stroke(cr, fill)
        cr.arc(cx, cy - r * 0.4, r * 0.5, math.pi, 2 * math.pi)
        cr.set_line_width(3)
        cr.set_source_rgba(*rgb(INK))
        cr.stroke()
    elif category == "cloth":
        cr.move_to(cx - r * 0.45, cy - r)
        cr.line_to(cx - r, cy - r * 0.6)
        cr.line_to(cx - r * 0.75, cy - r * 0.15)
        cr.line_to(cx - r * 0.55, cy - r * 0.3)
        cr.line_to(cx - r * 0.55, cy + r)
        cr.line_to(cx + r * 0.55, cy + r)
        cr.line_to(cx + r * 0.55, cy - r * 0.3)
        cr.line_to(cx + r * 0.75, cy - r * 0.15)
        cr.line_to(cx + r, cy - r * 0.6)
        cr.line_to(cx + r * 0.45, cy - r)
        cr.curve_to(cx + r * 0.2, cy - r * 0.7, cx - r * 0.2, cy - r * 0.7, cx - r * 0.45, cy - r)
        cr.close_path()
        fill_stroke(cr, fill)
    elif category == "head":
        ellipse(cr, cx, cy + r * 0.45, r, r * 0.3)
        fill_stroke(cr, fill)
        round_rect(cr, cx - r * 0.6, cy - r * 0.7, r * 1.2, r * 1.2, r * 0.3)
        fill_stroke(cr, fill)
        cr.rectangle(cx - r * 0.6, cy + r * 0.05, r * 1.2, r * 0.2)
        fill_stroke(cr, WHITE)
    elif category == "necklace":
        cr.arc(cx, cy - r * 0.3, r * 0.85, 0.1 * math.pi, 0.9 * math.pi)
        cr.set_line_width(3)
        cr.set_source_rgba(*rgb(INK))
        cr.stroke()
        for k in range(5):
            a = (0.15 + 0.175 * k) * math.pi
            cr.arc(cx + r * 0.85 * math.cos(a), cy - r * 0.3 + r * 0.85 * math.sin(a), r * 0.17, 0, 2 * math.pi)
            fill_stroke(cr, fill)
    elif category == "shoe":
        cr.move_to(cx - r * 0.7, cy - r * 0.8)
        cr.line_to(cx - r * 0.1, cy - r * 0.8)
        cr.line_to(cx - r * 0.1, cy + r * 0.1)
        cr.curve_to(cx + r * 0.5, cy + r * 0.1, cx + r, cy + r * 0.3, cx + r, cy + r * 0.7)
        cr.line_to(cx - r * 0.7, cy + r * 0.7)
        cr.close_path()
        fill_stroke(cr, fill)
    elif category == "tail":
        cr.move_to(cx - r, cy + r * 0.8)
        cr.curve_to(cx - r * 0.2, cy + r * 0.6, cx + r * 1.2, cy + r * 0.2, cx + r * 0.5, cy - r)
        cr.curve_to(cx + r * 0.3, cy - r * 0.3, cx - r * 0.4, cy + r * 0.3, cx - r, cy + r * 0.45)
        cr.close_path()
        fill_stroke(cr, fill)
    elif category == "trousers":
        cr.move_to(cx - r * 0.8, cy - r)
        cr.line_to(cx + r * 0.8, cy - r)
        cr.line_to(cx + r * 0.9, cy + r)
        cr.line_to(cx + r * 0.15, cy + r)
        cr.line_to(cx, cy - r * 0.2)
        cr.line_to(cx - r * 0.15, cy + r)
        cr.line_to(cx - r * 0.9, cy + r)
        cr.close_path()
        fill_stroke(cr, fill)
    else:
        star_path(cr, cx, cy, r)
        fill_stroke(cr, fill)
