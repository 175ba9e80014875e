"""Every wardrobe item's picture, drawn once: a shirt, a dress, a hat, a cap, a bow, glasses, a bag,
shoes, trousers, a tail charm... each item of a category its own shape, colours and pattern.

An item is drawn by `draw_item` into its category's frame: the union of the boxes of the parts the
item is worn as (the scene places one sprite per part, for example the cat's top as four bands and
two sleeves). Each part's image is the frame's drawing cut at the part's box, so the parts laid at
their places show the whole item. The same drawing at another scale gives the pet house's parts
(`part_picture(..., scale)`) and, fitted into a cell, the list icon (`icon`): the three agree in
colours and shape. Parts with the role "back" (the inside of a coat or a hat seen behind the pet)
cut the item's back drawing, its outline in a darker shade.

Scene coordinates: x right, y up, relative to the layer the scene puts the parts in."""

import math

import cairo

from .. import art
from .wardrobe import ANIMAL_OF, CATEGORIES, C

# The parts each category is worn as, per pet: (file part, role, size, centre in the scene's layer).
# The file of item n is "<pet>_<category>%02d<part>.png"; sizes and centres are where the scenes'
# layouts wear them.
WORN = {
    "rabbit": {
        "bag": [("", "front", (80, 80), (110, -130))],
        "cloth": [("", "front", (200, 180), (0, -95))],
        "head": [("", "front", (120, 90), (0, 200))],
        "necklace": [("", "front", (140, 60), (0, 0))],
    },
    "poodle": {
        "bag": [("", "front", (64, 64), (-100, 70))],
        "head": [("", "front", (64, 64), (70, 200))],
        "necklace": [("", "front", (64, 64), (50, 70))],
        "shoe": [("_%02d" % (i + 1), "front", (40, 30), (-130 + 60 * i, -200)) for i in range(4)],
    },
    "parrot": {
        "cloth": [("", "front", (160, 140), (0, -60)), ("_d", "front", (160, 140), (0, -110)),
                  ("_u", "front", (160, 140), (0, 60))],
        "head": [("", "front", (120, 90), (0, 290))],
        "necklace": [("", "front", (140, 70), (0, 70)), ("_d", "front", (140, 70), (0, 50))],
        "shoe": [("_l", "front", (90, 40), (-70, -205)), ("_r", "front", (90, 40), (70, -205))],
    },
    "dog": {
        "cloth": [("_q", "front", (230, 190), (0, -90)), ("_h", "back", (230, 190), (0, -100))],
        "head": [("", "front", (120, 80), (0, 270))],
        "necklace": [("", "front", (150, 50), (0, -40))],
        "shoe": [("_%02d" % (i + 1), "front", (68, 38), c)
                 for i, c in enumerate([(-50, -232), (50, -232), (-122, -214), (122, -214)])],
    },
    "cat": {
        "cloth": [("_shang1", "front", (200, 70), (0, -45)), ("_shang2", "front", (220, 60), (0, -100)),
                  ("_shang3", "front", (220, 50), (0, -150)), ("_xia1", "front", (200, 40), (0, -200)),
                  ("_l", "front", (60, 90), (-115, -70)), ("_r", "front", (60, 90), (115, -70))],
        "head": [("_qian", "front", (160, 60), (0, 200)), ("_hou", "front", (180, 90), (0, 215))],
        "necklace": [("", "front", (170, 50), (0, 10))],
    },
    "panda": {
        "cloth": [("_q", "front", (230, 150), (0, -60)), ("_h", "back", (230, 150), (0, -60)),
                  ("_b", "front", (120, 60), (0, -130))],
        "necklace": [("", "front", (160, 60), (0, 35))],
        "shoe": [("_01", "front", (100, 60), (-95, -225)), ("_02", "front", (100, 60), (95, -225)),
                 ("_03", "front", (100, 60), (0, -250))],
        "trousers": [("_q", "front", (240, 110), (0, -180)), ("_h", "back", (240, 110), (0, -180))],
    },
}

# Colours of the items; item n takes its main colour and a contrasting second colour from here.
PALETTE = [(0xf2, 0x5c, 0x7a), (0x4f, 0x9c, 0xf5), (0xff, 0xc8, 0x3c), (0x4c, 0xb8, 0x5c), (0xa2, 0x6b, 0xe8),
           (0xf2, 0x8c, 0x3c), (0x2c, 0xb8, 0xb8), (0xe8, 0x5c, 0xd0), (0x8a, 0x5a, 0x3c), (0x3a, 0x4a, 0xa8),
           (0xc8, 0xe0, 0x4a), (0xd0, 0x30, 0x38), (0x40, 0x70, 0x50), (0xff, 0xa8, 0xc0)]
PATTERNS = ["plain", "stripes", "dots", "checks", "stars"]
# Shapes of each kind of item.
STYLES = {
    "top": ["tshirt", "dress", "sweater", "hoodie", "vest", "jacket", "overalls"],
    "hat": ["tophat", "cap", "beanie", "crown", "bow", "sunhat", "party", "glasses", "beret", "flowers"],
    "bag": ["handbag", "backpack", "satchel", "basket", "purse", "heartbag", "bucket"],
    "necklace": ["beads", "heart", "bowtie", "scarf", "bell", "pearls", "medal", "tie"],
    "shoe": ["sneaker", "boot", "sandal", "slipper", "flat", "rainboot", "hightop"],
    "trousers": ["long", "shorts", "bloomers", "flared", "dungarees"],
    "charm": ["ribbon", "bell", "flower", "heart", "star", "rings"],
}
KIND = {"cloth": "top", "head": "hat", "bag": "bag", "necklace": "necklace", "shoe": "shoe",
        "trousers": "trousers", "tail": "charm"}
METAL = (0xf0, 0xc0, 0x38)


def look(category, n):
    """(style, main colour, second colour, pattern) of item n (1 on) of a category: neighbours and
    items one round of styles apart never share both shape and colour."""
    styles = STYLES[KIND[category]]
    i = n - 1
    main = PALETTE[(i * 5 + len(category)) % len(PALETTE)]
    second = PALETTE[(i * 5 + len(category) + 7) % len(PALETTE)]
    if second == main:
        second = art.WHITE
    return styles[i % len(styles)], main, second, PATTERNS[(i + i // len(styles)) % len(PATTERNS)]


# -- painting helpers --------------------------------------------------------------------------

def _paint(cr, fill, pattern="plain", second=None, width=2.0):
    """Fills the current path, lays the pattern inside it, outlines it."""
    path = cr.copy_path()
    cr.set_source_rgba(*art.rgb(fill))
    cr.fill_preserve()
    if pattern != "plain":
        x0, y0, x1, y1 = cr.fill_extents()
        cr.save()
        cr.clip()
        _pattern(cr, pattern, second or art.WHITE, x0, y0, x1, y1)
        cr.restore()
        cr.new_path()
        cr.append_path(path)
    cr.set_source_rgba(*art.rgb(art.INK))
    cr.set_line_width(width)
    cr.stroke()


def _pattern(cr, pattern, colour, x0, y0, x1, y1):
    w, h = x1 - x0, y1 - y0
    step = max(6.0, min(w, h) / 4.0)
    cr.set_source_rgba(*art.rgb(colour))
    if pattern == "stripes":
        y = y0 + step * 0.5
        while y < y1:
            cr.rectangle(x0, y, w, step * 0.4)
            y += step
        cr.fill()
    elif pattern == "dots":
        r = step * 0.18
        row = 0
        y = y0 + step * 0.5
        while y < y1 + r:
            x = x0 + step * (0.5 if row % 2 else 0.0)
            while x < x1 + r:
                cr.new_sub_path()
                cr.arc(x, y, r, 0, 2 * math.pi)
                x += step
            y += step * 0.8
            row += 1
        cr.fill()
    elif pattern == "checks":
        cr.set_source_rgba(*art.rgb(colour, 0.55))
        x = x0
        while x < x1:
            cr.rectangle(x, y0, step * 0.45, h)
            x += step
        y = y0
        while y < y1:
            cr.rectangle(x0, y, w, step * 0.45)
            y += step
        cr.fill()
    elif pattern == "stars":
        row = 0
        y = y0 + step * 0.6
        while y < y1 + step:
            x = x0 + step * (0.6 if row % 2 else 0.1)
            while x < x1 + step:
                art.star_path(cr, x, y, step * 0.28)
                x += step * 1.2
            y += step
            row += 1
        cr.fill()


def _disc(cr, x, y, r, fill, width=1.5):
    cr.new_path()
    cr.arc(x, y, r, 0, 2 * math.pi)
    _paint(cr, fill, width=width)


def _line(cr, colour, width, points, close=False):
    cr.new_path()
    cr.move_to(*points[0])
    for p in points[1:]:
        cr.line_to(*p)
    if close:
        cr.close_path()
    cr.set_source_rgba(*art.rgb(colour))
    cr.set_line_width(width)
    cr.stroke()


def _handle(cr, cx, cy, r, colour, width):
    """A bag's handle: the upper half of a circle."""
    cr.new_path()
    cr.arc(cx, cy, r, math.pi, 2 * math.pi)
    cr.set_source_rgba(*art.rgb(colour))
    cr.set_line_width(width)
    cr.stroke()


def _poly(cr, points):
    cr.new_path()
    cr.move_to(*points[0])
    for p in points[1:]:
        cr.line_to(*p)
    cr.close_path()


def _flower(cr, x, y, r, petals, centre):
    for k in range(5):
        a = 2 * math.pi * k / 5
        _disc(cr, x + r * 0.6 * math.cos(a), y + r * 0.6 * math.sin(a), r * 0.45, petals, 1.2)
    _disc(cr, x, y, r * 0.35, centre, 1.2)


# -- the kinds ----------------------------------------------------------------------------------
# Each draws into the box (x, y, w, h), y down; `back` draws only what is seen behind the pet.

def _top(cr, style, main, second, pattern, x, y, w, h, back):
    def X(u):
        return x + u * w

    def Y(v):
        return y + v * h
    sleeves = {"tshirt": 0.42, "dress": 0.3, "sweater": 0.78, "hoodie": 0.78, "vest": 0.0, "jacket": 0.78,
               "overalls": 0.0}[style]
    hem = {"dress": 0.5, "tshirt": 0.34, "sweater": 0.33, "hoodie": 0.35, "vest": 0.32, "jacket": 0.34,
           "overalls": 0.3}[style]
    body = 0.3 if style != "dress" else 0.22
    pts = [(X(0.38), Y(0.02)), (X(0.5 - body - 0.04), Y(0.06))]
    if sleeves:
        pts += [(X(0.02), Y(sleeves * 0.55)), (X(0.1), Y(sleeves * 0.55 + 0.1)), (X(0.5 - body), Y(0.34))]
    else:
        pts += [(X(0.5 - body + 0.02), Y(0.3))]
    pts += [(X(0.5 - hem), Y(0.98)), (X(0.5 + hem), Y(0.98))]
    if sleeves:
        pts += [(X(0.5 + body), Y(0.34)), (X(0.9), Y(sleeves * 0.55 + 0.1)), (X(0.98), Y(sleeves * 0.55))]
    else:
        pts += [(X(0.5 + body - 0.02), Y(0.3))]
    pts += [(X(0.5 + body + 0.04), Y(0.06)), (X(0.62), Y(0.02))]
    cr.new_path()
    cr.move_to(*pts[0])
    for p in pts[1:]:
        cr.line_to(*p)
    neck = 0.2 if style in ("sweater", "vest", "jacket") else 0.1
    if style in ("sweater", "vest", "jacket"):
        cr.line_to(X(0.5), Y(neck))
    else:
        cr.curve_to(X(0.58), Y(neck), X(0.42), Y(neck), X(0.38), Y(0.02))
    cr.close_path()
    if back:
        _paint(cr, art.darker(main, 0.6))
        return
    _paint(cr, main, pattern, second)
    if style == "dress":                                  # a sash and a scalloped hem
        cr.rectangle(X(0.28), Y(0.36), w * 0.44, h * 0.07)
        _paint(cr, second, width=1.2)
        for k in range(7):
            _disc(cr, X(0.04 + 0.92 * k / 6.0), Y(0.96), min(w, h) * 0.03, second, 1.0)
    elif style == "sweater":                              # ribbed hem and cuffs
        cr.rectangle(X(0.18), Y(0.88), w * 0.64, h * 0.1)
        _paint(cr, second, width=1.2)
    elif style == "hoodie":                               # the hood behind the neck, a pocket
        cr.new_path()
        cr.arc(X(0.5), Y(0.06), min(w, h) * 0.1, 0, math.pi)
        _paint(cr, second, width=1.2)
        art.round_rect(cr, X(0.36), Y(0.62), w * 0.28, h * 0.18, min(w, h) * 0.04)
        _paint(cr, art.darker(main, 0.85), width=1.2)
    elif style == "vest":                                 # buttons down the front
        for k in range(3):
            _disc(cr, X(0.5), Y(0.4 + 0.17 * k), max(2.0, min(w, h) * 0.03), second, 1.0)
    elif style == "jacket":                               # open front with a zip and a collar
        _line(cr, art.INK, 2.0, [(X(0.5), Y(neck)), (X(0.5), Y(0.98))])
        _poly(cr, [(X(0.38), Y(0.02)), (X(0.5), Y(neck)), (X(0.4), Y(0.3))])
        _paint(cr, second, width=1.2)
        _poly(cr, [(X(0.62), Y(0.02)), (X(0.5), Y(neck)), (X(0.6), Y(0.3))])
        _paint(cr, second, width=1.2)
    elif style == "overalls":                             # a bib with a pocket and two buttons
        art.round_rect(cr, X(0.38), Y(0.3), w * 0.24, h * 0.2, min(w, h) * 0.03)
        _paint(cr, second, width=1.2)
        for u in (0.3, 0.7):
            _disc(cr, X(u), Y(0.14), max(2.0, min(w, h) * 0.035), METAL, 1.0)
    else:                                                 # tshirt: a star on the chest
        art.star_path(cr, X(0.5), Y(0.45), min(w, h) * 0.13)
        _paint(cr, second, width=1.2)


def _hat(cr, style, main, second, pattern, x, y, w, h, back):
    cx = x + w / 2.0
    if back:                                              # the brim behind the head
        art.ellipse(cr, cx, y + h * 0.8, w * 0.46, h * 0.16)
        _paint(cr, art.darker(main, 0.6))
        return
    s = min(w, h)
    if style == "tophat":
        art.ellipse(cr, cx, y + h * 0.86, w * 0.46, h * 0.11)
        _paint(cr, main)
        cr.rectangle(cx - w * 0.26, y + h * 0.06, w * 0.52, h * 0.78)
        _paint(cr, main, pattern, second)
        cr.rectangle(cx - w * 0.26, y + h * 0.6, w * 0.52, h * 0.14)
        _paint(cr, second)
    elif style == "cap":
        cr.new_path()
        cr.arc(cx - w * 0.06, y + h * 0.8, w * 0.34, math.pi, 2 * math.pi)
        cr.close_path()
        _paint(cr, main, pattern, second)
        art.ellipse(cr, cx + w * 0.3, y + h * 0.82, w * 0.2, h * 0.09)
        _paint(cr, second)
        _disc(cr, cx - w * 0.06, y + h * 0.8 - w * 0.34, s * 0.06, second)
    elif style == "beanie":
        cr.new_path()
        cr.arc(cx, y + h * 0.78, w * 0.36, math.pi, 2 * math.pi)
        cr.close_path()
        _paint(cr, main, pattern, second)
        art.round_rect(cr, cx - w * 0.4, y + h * 0.72, w * 0.8, h * 0.2, h * 0.06)
        _paint(cr, second)
        _disc(cr, cx, y + h * 0.78 - w * 0.36, s * 0.13, second)
    elif style == "crown":
        pts = [(cx - w * 0.4, y + h * 0.92), (cx - w * 0.44, y + h * 0.2), (cx - w * 0.22, y + h * 0.5),
               (cx, y + h * 0.06), (cx + w * 0.22, y + h * 0.5), (cx + w * 0.44, y + h * 0.2),
               (cx + w * 0.4, y + h * 0.92)]
        _poly(cr, pts)
        _paint(cr, main, pattern, second)
        for u, v in ((-0.44, 0.2), (0.0, 0.06), (0.44, 0.2)):
            _disc(cr, cx + u * w, y + v * h, s * 0.07, second)
        _disc(cr, cx, y + h * 0.7, s * 0.1, second)
    elif style == "bow":
        for sx in (-1, 1):
            _poly(cr, [(cx, y + h * 0.55), (cx + sx * w * 0.46, y + h * 0.18), (cx + sx * w * 0.46, y + h * 0.92)])
            _paint(cr, main, pattern, second)
        art.round_rect(cr, cx - w * 0.09, y + h * 0.38, w * 0.18, h * 0.34, w * 0.04)
        _paint(cr, second)
    elif style == "sunhat":
        art.ellipse(cr, cx, y + h * 0.78, w * 0.48, h * 0.18)
        _paint(cr, main, pattern, second)
        cr.new_path()
        cr.arc(cx, y + h * 0.74, w * 0.24, math.pi, 2 * math.pi)
        cr.close_path()
        _paint(cr, main)
        cr.rectangle(cx - w * 0.24, y + h * 0.6, w * 0.48, h * 0.12)
        _paint(cr, second)
        _flower(cr, cx + w * 0.18, y + h * 0.6, s * 0.18, second, METAL)
    elif style == "party":
        _poly(cr, [(cx - w * 0.28, y + h * 0.94), (cx, y + h * 0.12), (cx + w * 0.28, y + h * 0.94)])
        _paint(cr, main, pattern if pattern != "plain" else "dots", second)
        _disc(cr, cx, y + h * 0.12, s * 0.1, second)
    elif style == "glasses":
        for sx in (-1, 1):
            cr.new_path()
            cr.arc(cx + sx * w * 0.22, y + h * 0.55, min(w * 0.2, h * 0.36), 0, 2 * math.pi)
            cr.set_source_rgba(*art.rgb(art.lighter(second, 0.6), 0.75))
            cr.fill_preserve()
            cr.set_source_rgba(*art.rgb(main))
            cr.set_line_width(max(3.0, s * 0.09))
            cr.stroke()
        _line(cr, main, max(3.0, s * 0.07), [(cx - w * 0.06, y + h * 0.5), (cx + w * 0.06, y + h * 0.5)])
    elif style == "beret":
        art.ellipse(cr, cx - w * 0.04, y + h * 0.62, w * 0.44, h * 0.3)
        _paint(cr, main, pattern, second)
        art.round_rect(cr, cx - w * 0.32, y + h * 0.82, w * 0.64, h * 0.1, h * 0.04)
        _paint(cr, second)
        _line(cr, art.INK, max(2.0, s * 0.05), [(cx, y + h * 0.34), (cx + w * 0.04, y + h * 0.14)])
    else:                                                 # a crown of flowers
        art.round_rect(cr, cx - w * 0.44, y + h * 0.66, w * 0.88, h * 0.14, h * 0.06)
        _paint(cr, art.GREEN)
        for k in range(4):
            _flower(cr, cx - w * 0.33 + w * 0.22 * k, y + h * 0.56, min(w * 0.12, h * 0.4),
                    main if k % 2 == 0 else second, METAL)


def _bag(cr, style, main, second, pattern, x, y, w, h, back):
    cx = x + w / 2.0
    s = min(w, h)
    strap = max(2.5, s * 0.06)
    if style == "handbag":
        _handle(cr, cx, y + h * 0.42, w * 0.24, art.darker(main, 0.6), strap)
        _poly(cr, [(x + w * 0.18, y + h * 0.42), (x + w * 0.82, y + h * 0.42), (x + w * 0.94, y + h * 0.94),
                   (x + w * 0.06, y + h * 0.94)])
        _paint(cr, main, pattern, second)
        _disc(cr, cx, y + h * 0.56, s * 0.07, METAL)
    elif style == "backpack":
        art.round_rect(cr, x + w * 0.14, y + h * 0.08, w * 0.72, h * 0.86, s * 0.2)
        _paint(cr, main, pattern, second)
        art.round_rect(cr, x + w * 0.26, y + h * 0.52, w * 0.48, h * 0.32, s * 0.08)
        _paint(cr, second)
        art.round_rect(cr, x + w * 0.4, y + h * 0.02, w * 0.2, h * 0.12, s * 0.05)
        _paint(cr, art.darker(main, 0.7))
    elif style == "satchel":
        _line(cr, art.darker(main, 0.6), strap, [(x + w * 0.1, y + h * 0.4), (x + w * 0.5, y + h * 0.04),
                                                (x + w * 0.9, y + h * 0.4)])
        art.round_rect(cr, x + w * 0.08, y + h * 0.36, w * 0.84, h * 0.58, s * 0.08)
        _paint(cr, main, pattern, second)
        _poly(cr, [(x + w * 0.08, y + h * 0.38), (x + w * 0.92, y + h * 0.38), (x + w * 0.8, y + h * 0.68),
                   (x + w * 0.2, y + h * 0.68)])
        _paint(cr, second)
        cr.rectangle(cx - s * 0.05, y + h * 0.6, s * 0.1, h * 0.14)
        _paint(cr, METAL, width=1.2)
    elif style == "basket":
        _handle(cr, cx, y + h * 0.5, w * 0.34, art.darker(main, 0.6), strap)
        _poly(cr, [(x + w * 0.08, y + h * 0.5), (x + w * 0.92, y + h * 0.5), (x + w * 0.8, y + h * 0.94),
                   (x + w * 0.2, y + h * 0.94)])
        _paint(cr, main, "checks", art.darker(main, 0.7))
        _flower(cr, x + w * 0.3, y + h * 0.46, s * 0.16, second, METAL)
    elif style == "purse":
        cr.new_path()
        cr.arc(cx, y + h * 0.44, w * 0.42, 0, math.pi)
        cr.close_path()
        _paint(cr, main, pattern, second)
        _disc(cr, cx - s * 0.07, y + h * 0.4, s * 0.07, METAL)
        _disc(cr, cx + s * 0.07, y + h * 0.4, s * 0.07, METAL)
    elif style == "heartbag":
        _line(cr, art.darker(main, 0.6), strap, [(x + w * 0.2, y + h * 0.4), (cx, y + h * 0.04),
                                                (x + w * 0.8, y + h * 0.4)])
        art.heart_path(cr, cx, y + h * 0.62, s * 0.36)
        _paint(cr, main, pattern, second)
    else:                                                 # bucket bag with a drawstring
        _poly(cr, [(x + w * 0.2, y + h * 0.24), (x + w * 0.8, y + h * 0.24), (x + w * 0.88, y + h * 0.94),
                   (x + w * 0.12, y + h * 0.94)])
        _paint(cr, main, pattern, second)
        art.ellipse(cr, cx, y + h * 0.24, w * 0.3, h * 0.07)
        _paint(cr, art.darker(main, 0.7))
        _line(cr, second, strap, [(cx, y + h * 0.24), (cx - w * 0.1, y + h * 0.5)])
        _disc(cr, cx - w * 0.1, y + h * 0.52, s * 0.06, second)


def _necklace(cr, style, main, second, pattern, x, y, w, h, back):
    cx = x + w / 2.0
    s = min(w, h)
    rx, ry, top = w * 0.4, h * 0.55, y + h * 0.12

    def along(t):
        a = math.pi * (0.08 + 0.84 * t)
        return cx + rx * math.cos(a), top + ry * math.sin(a)
    if style in ("beads", "pearls", "heart", "bell", "medal"):
        cr.save()
        cr.translate(cx, top)
        cr.scale(rx, ry)
        cr.arc(0, 0, 1, 0.08 * math.pi, 0.92 * math.pi)
        cr.restore()
        cr.set_source_rgba(*art.rgb(art.darker(main, 0.6) if style != "pearls" else art.INK))
        cr.set_line_width(max(2.0, s * 0.05))
        cr.stroke()
    bead = min(h * 0.15, w * 0.055)
    if style == "beads":
        for k in range(9):
            bx, by = along(k / 8.0)
            _disc(cr, bx, by, bead * (1.0 if k != 4 else 1.5), main if k % 2 else second, 1.2)
    elif style == "pearls":
        for k in range(11):
            bx, by = along(k / 10.0)
            _disc(cr, bx, by, bead * 0.8, art.lighter(main, 0.35), 1.0)
        _disc(cr, cx, top + ry, bead * 1.4, main)
    elif style == "heart":
        art.heart_path(cr, cx, top + ry * 0.9, s * 0.4)
        _paint(cr, main, pattern, second)
    elif style == "bell":
        cr.new_path()
        cr.arc(cx, top + ry * 0.95, s * 0.22, math.pi, 2 * math.pi)
        cr.line_to(cx + s * 0.28, top + ry * 0.95 + s * 0.16)
        cr.line_to(cx - s * 0.28, top + ry * 0.95 + s * 0.16)
        cr.close_path()
        _paint(cr, METAL)
        _disc(cr, cx, top + ry * 0.95 + s * 0.2, s * 0.06, main)
        art.round_rect(cr, x + w * 0.1, y + h * 0.1, w * 0.8, h * 0.2, h * 0.08)
        _paint(cr, main, pattern, second)
    elif style == "medal":
        _poly(cr, [(cx - s * 0.3, top), (cx, top + ry * 0.8), (cx + s * 0.3, top)])
        _paint(cr, main, pattern, second)
        _disc(cr, cx, top + ry * 0.95, s * 0.22, METAL)
        art.star_path(cr, cx, top + ry * 0.95, s * 0.13)
        _paint(cr, second, width=1.0)
    elif style == "bowtie":
        for sx in (-1, 1):
            _poly(cr, [(cx, y + h * 0.45), (cx + sx * w * 0.3, y + h * 0.12), (cx + sx * w * 0.3, y + h * 0.8)])
            _paint(cr, main, pattern, second)
        _disc(cr, cx, y + h * 0.45, s * 0.14, second)
    elif style == "scarf":
        art.round_rect(cr, x + w * 0.06, y + h * 0.08, w * 0.88, h * 0.36, h * 0.16)
        _paint(cr, main, pattern if pattern != "plain" else "stripes", second)
        _poly(cr, [(cx + w * 0.08, y + h * 0.3), (cx + w * 0.28, y + h * 0.3), (cx + w * 0.3, y + h * 0.94),
                   (cx + w * 0.12, y + h * 0.9)])
        _paint(cr, main, "stripes", second)
    else:                                                 # a tie
        _poly(cr, [(cx - s * 0.14, y + h * 0.06), (cx + s * 0.14, y + h * 0.06), (cx + s * 0.08, y + h * 0.3),
                   (cx - s * 0.08, y + h * 0.3)])
        _paint(cr, second)
        _poly(cr, [(cx - s * 0.08, y + h * 0.3), (cx + s * 0.08, y + h * 0.3), (cx + s * 0.2, y + h * 0.8),
                   (cx, y + h * 0.96), (cx - s * 0.2, y + h * 0.8)])
        _paint(cr, main, pattern, second)


def _shoe(cr, style, main, second, pattern, x, y, w, h, back, mirror=False):
    if mirror:
        cr.save()
        cr.translate(2 * x + w, 0)
        cr.scale(-1, 1)
    s = min(w, h)
    sole = y + h * 0.96
    toe = x + w * 0.96
    tall = style in ("boot", "rainboot", "hightop")
    top = y + (h * 0.04 if tall else h * 0.36)
    heel = x + w * 0.12
    if style == "sandal":
        art.round_rect(cr, x + w * 0.06, sole - h * 0.18, w * 0.9, h * 0.18, h * 0.08)
        _paint(cr, second)
        for u in (0.3, 0.55, 0.8):
            _line(cr, main, max(3.0, s * 0.14), [(x + w * (u - 0.08), sole - h * 0.16), (x + w * u, y + h * 0.42),
                                                 (x + w * (u + 0.08), sole - h * 0.16)])
    else:
        cr.new_path()
        cr.move_to(heel, top)
        cr.line_to(x + w * (0.46 if tall else 0.5), top)
        cr.curve_to(x + w * 0.62, y + h * 0.5, toe, y + h * 0.46, toe, sole - h * 0.18)
        cr.line_to(toe, sole)
        cr.line_to(x + w * 0.04, sole)
        cr.line_to(x + w * 0.04, top + h * 0.1)
        cr.close_path()
        _paint(cr, main, pattern, second)
        cr.rectangle(x + w * 0.04, sole - h * 0.16, toe - x - w * 0.04, h * 0.16)
        _paint(cr, art.WHITE if style in ("sneaker", "hightop") else art.darker(main, 0.6), width=1.2)
        if style in ("sneaker", "hightop"):
            for k in range(3):
                _line(cr, second, max(1.5, s * 0.06), [(x + w * (0.36 + 0.07 * k), top + h * 0.12 + h * 0.1 * k),
                                                       (x + w * (0.5 + 0.07 * k), top + h * 0.06 + h * 0.1 * k)])
        if style == "hightop":
            art.star_path(cr, x + w * 0.26, y + h * 0.44, s * 0.16)
            _paint(cr, second, width=1.0)
        elif style == "slipper":
            _disc(cr, x + w * 0.7, y + h * 0.42, s * 0.2, second)
        elif style == "flat":
            _disc(cr, x + w * 0.72, y + h * 0.52, s * 0.12, second)
        elif style == "boot":
            cr.rectangle(heel - w * 0.06, top, w * 0.42, h * 0.14)
            _paint(cr, second, width=1.2)
        elif style == "rainboot":
            _disc(cr, x + w * 0.26, y + h * 0.36, s * 0.1, art.WHITE, 1.0)
    if mirror:
        cr.restore()


def _trousers(cr, style, main, second, pattern, x, y, w, h, back):
    cx = x + w / 2.0
    length = {"long": 0.96, "shorts": 0.5, "bloomers": 0.6, "flared": 0.96, "dungarees": 0.9}[style]
    flare = 0.08 if style == "flared" else (0.04 if style == "bloomers" else 0.0)
    top = y + h * 0.04
    bottom = y + h * length
    outer = 0.44 + (0.04 if style == "bloomers" else 0.0)
    pts = [(x + w * 0.06, top), (x + w * 0.94, top), (cx + w * (outer + flare), bottom),
           (cx + w * 0.04, bottom), (cx, y + h * min(0.42, length - 0.1)), (cx - w * 0.04, bottom),
           (cx - w * (outer + flare), bottom)]
    _poly(cr, pts)
    if back:
        _paint(cr, art.darker(main, 0.6))
        return
    _paint(cr, main, pattern, second)
    cr.rectangle(x + w * 0.06, top, w * 0.88, h * 0.12)
    _paint(cr, second, width=1.2)
    if style == "dungarees":
        art.round_rect(cr, cx - w * 0.12, top + h * 0.16, w * 0.24, h * 0.22, h * 0.04)
        _paint(cr, second, width=1.2)
    elif style in ("long", "flared"):
        for sx in (-1, 1):
            cr.rectangle(cx + sx * w * 0.04 if sx > 0 else cx - w * (outer + flare), bottom - h * 0.1,
                         w * (outer + flare - 0.04), h * 0.1)
            _paint(cr, second, width=1.0)


def charm(cr, n, cx, cy, size):
    """Tail charm n (1 on) centred at (cx, cy), `size` across: a ribbon, a bell, a flower..."""
    style, main, second, pattern = look("tail", n)
    r = size / 2.0
    if style == "ribbon":
        for sx in (-1, 1):
            _poly(cr, [(cx, cy), (cx + sx * r, cy - r * 0.55), (cx + sx * r, cy + r * 0.55)])
            _paint(cr, main, pattern, second)
        _disc(cr, cx, cy, r * 0.28, second)
    elif style == "bell":
        art.round_rect(cr, cx - r, cy - r * 0.7, 2 * r, r * 0.4, r * 0.15)
        _paint(cr, main, pattern, second)
        cr.new_path()
        cr.arc(cx, cy + r * 0.1, r * 0.5, math.pi, 2 * math.pi)
        cr.line_to(cx + r * 0.62, cy + r * 0.5)
        cr.line_to(cx - r * 0.62, cy + r * 0.5)
        cr.close_path()
        _paint(cr, METAL)
        _disc(cr, cx, cy + r * 0.62, r * 0.14, second)
    elif style == "flower":
        _flower(cr, cx, cy, r, main, second)
    elif style == "heart":
        art.heart_path(cr, cx, cy, r * 0.9)
        _paint(cr, main, pattern, second)
    elif style == "star":
        art.star_path(cr, cx, cy, r)
        _paint(cr, main, pattern, second)
    else:                                                 # rings round the tail
        for dy in (-0.5, 0.0, 0.5):
            art.round_rect(cr, cx - r, cy + dy * r - r * 0.14, 2 * r, r * 0.28, r * 0.12)
            _paint(cr, main if dy != 0 else second, width=1.2)


DRAW = {"top": _top, "hat": _hat, "bag": _bag, "necklace": _necklace, "shoe": _shoe, "trousers": _trousers}


# -- the frame, the parts, the icon -------------------------------------------------------------

def parts(pet, category):
    return WORN[pet][category]


def frame(pet, category):
    """(left, top, width, height) in scene units (y up: top is the largest y) of the union of the
    category's part boxes."""
    boxes = [(cx - w / 2.0, cy + h / 2.0, cx + w / 2.0, cy - h / 2.0) for _, _, (w, h), (cx, cy) in parts(pet, category)]
    left, top = min(b[0] for b in boxes), max(b[1] for b in boxes)
    right, bottom = max(b[2] for b in boxes), min(b[3] for b in boxes)
    return left, top, right - left, top - bottom


def _item_box(pet, category):
    """Where the item is drawn inside the frame (frame units, y down), for the kinds that draw one
    shape over the whole frame."""
    left, top, w, h = frame(pet, category)
    if pet == "parrot" and category == "cloth":            # from the neck to the legs
        return 0, 20, w, h - 60
    if pet == "cat" and category == "cloth":               # sleeves reach the side parts; the top
        return 0, 0, w, h - 46                             # ends above the hem band's gap
    return 0, 0, w, h


def draw_item(cr, pet, category, n, layer="front"):
    """Item n of the pet's category drawn over its frame in frame units (origin the frame's top
    left, y down); `layer` "back" draws only what shows behind the pet."""
    style, main, second, pattern = look(category, n)
    kind = KIND[category]
    back = layer == "back"
    if kind == "shoe":
        left, top, _, _ = frame(pet, category)
        for part, _, (w, h), (cx, cy) in parts(pet, category):
            _shoe(cr, style, main, second, pattern, cx - w / 2.0 - left, top - cy - h / 2.0, w, h, back,
                  mirror=cx > 0 and pet != "poodle")
        return
    x, y, w, h = _item_box(pet, category)
    DRAW[kind](cr, style, main, second, pattern, x, y, w, h, back)


def part_size(pet, category, part, scale=1.0):
    for p, _, (w, h), _ in parts(pet, category):
        if p == part:
            return max(2, int(round(w * scale))), max(2, int(round(h * scale)))
    raise KeyError((pet, category, part))


def part_picture(pet, category, part, n, scale=1.0):
    """Part `part` of item n (00: nothing worn, transparent) at `scale`: the item's drawing cut at
    the part's box."""
    w, h = part_size(pet, category, part, scale)
    s, cr = art.surface(w, h)
    if n == 0:
        return s
    left, top, _, _ = frame(pet, category)
    for p, role, (pw, ph), (cx, cy) in parts(pet, category):
        if p != part:
            continue
        cr.scale(w / float(pw), h / float(ph))
        cr.translate(-(cx - pw / 2.0 - left), -(top - cy - ph / 2.0))
        draw_item(cr, pet, category, n, role)
    return s


def picture(pet, category, n, w, h, margin=0.0):
    """The whole item (its front; shoes as one pair), its drawing fitted into w x h and centred."""
    rec = cairo.RecordingSurface(cairo.CONTENT_COLOR_ALPHA, None)
    cr = cairo.Context(rec)
    if category == "tail":
        charm(cr, n, 0, 0, 100)
    elif KIND[category] == "shoe":
        style, main, second, pattern = look(category, n)
        _, _, (pw, ph), _ = parts(pet, category)[0]
        _shoe(cr, style, main, second, pattern, 0, 0, pw, ph, False)
        _shoe(cr, style, main, second, pattern, pw * 1.1, 0, pw, ph, False, mirror=True)
    else:
        draw_item(cr, pet, category, n)
    x0, y0, iw, ih = rec.ink_extents()
    s, cr = art.surface(w, h)
    k = min((w - 2 * margin) / iw, (h - 2 * margin) / ih)
    cr.translate((w - iw * k) / 2.0 - x0 * k, (h - ih * k) / 2.0 - y0 * k)
    cr.scale(k, k)
    cr.set_source_surface(rec, 0, 0)
    cr.paint()
    return s


def icon(pet, category, n, background):
    """The list cell of item n: the item on the cell's background."""
    s, cr = art.surface(96, 96)
    art.round_rect(cr, 2, 2, 92, 92, 16)
    art.fill_stroke(cr, background)
    cr.set_source_surface(picture(pet, category, n, 96, 96, margin=10), 0, 0)
    cr.paint()
    return s


def build(pack):
    """The list cells of every category: "game/common/cloth/<stem>01.png" on."""
    for game, cats in CATEGORIES.items():
        pet = ANIMAL_OF[game]
        background = art.lighter(art.ANIMAL[pet], 0.7)
        for stem, count, _ in cats:
            category = stem.rsplit("/", 1)[1]
            for n in range(1, count + 1):
                pack.add_surface(C + "%s%02d.png" % (stem, n), icon(pet, category, n, background))
