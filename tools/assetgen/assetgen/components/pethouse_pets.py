"""The six pets on show in the pet house ("game/p051_scene/sk/showpet_p00N.json"): a rabbit with
long ears, a curly poodle, a green parrot on its perch with wings and beak, a dog with floppy
ears, a cat with pointed ears and whiskers and a black and white panda, each drawn around its
feet (skeleton space, y up) and carrying every slot, skin and attachment its saved look dresses.

Each slot has a box (centre and size, skeleton space). The look's item images
("game/common/cloth/p00N/item_p051/", petlook.py) are drawn at the box size of their slot, so an
image set as a slot texture fills the box without being stretched; the images written as pixels
over a region (the rabbit's lenses, the poodle's bag, head and necklace) have exactly its size.
Garment slots start empty (item 00 is "nothing worn"); lenses, hair, wings, tails, nails and the
like start with the plain look. The shapes themselves are drawn by `surface`, `item` and the
image helpers below, which petlook.py uses too, so the pet and its item images agree."""

import math

from .. import art
from ..skel import Skeleton, add_skeleton, bob, merge, pulse, wiggle
from . import clothes
from . import parrot as parrot_scene
from . import poodle as poodle_scene
from . import rabbit as rabbit_scene

SK = "game/p051_scene/sk/"
PETS = ["rabbit", "poodle", "parrot", "dog", "cat", "panda"]
HEAD_Y = {"rabbit": 175, "poodle": 165, "parrot": 190, "dog": 165, "cat": 160, "panda": 168}

# Colours of the items numbered 1, 2, ... (item 00 is nothing worn).
ITEM_COLOURS = [(0xf2, 0x5c, 0x7a), (0x4f, 0x9c, 0xf5), (0xff, 0xc8, 0x3c), (0x5c, 0xc8, 0x6a),
                (0xa2, 0x6b, 0xe8), (0xf2, 0x8c, 0x3c), (0x3c, 0xc8, 0xc8), (0xe8, 0x5c, 0xd0),
                (0x8a, 0x5a, 0x3c), (0x6a, 0x6a, 0xe8), (0xc8, 0xe0, 0x4a), (0xff, 0x9a, 0xb0),
                (0x40, 0x70, 0x50), (0xd0, 0x3c, 0x3c), (0x60, 0xb0, 0xff)]
LENS_COLOURS = rabbit_scene.LENSES
TATTOO_COLOURS = [(0xe8, 0x3f, 0x6a), (0xf5, 0xb8, 0x1c), (0x3d, 0x8e, 0xe0), (0x5c, 0xc8, 0x6a),
                  (0xa2, 0x6b, 0xe8), (0xf2, 0x8c, 0x3c)]
SHADOWS = [(0x6a, 0x9c, 0xf0), (0xf0, 0x7a, 0xc0), (0x7c, 0xcf, 0x6b), (0xf2, 0xb0, 0x3b), (0xa2, 0x6b, 0xe8),
           (0xd8, 0x4b, 0x4b)]
LASHES = [art.INK, (0x8a, 0x4a, 0xe8), (0xd0, 0x50, 0x50)]
POODLE_DYES = [poodle_scene.shifted(art.ANIMAL["poodle"], hue) for hue in poodle_scene.HUES]
PARROT_CRESTS = [parrot_scene.DARK_GREEN] + parrot_scene.STYLES[1:]


def _table(text):
    """The rows of a slot table, one slot a line: slot, bone, kind, then the box's centre x, centre y,
    width and height."""
    rows = []
    for line in text.strip().splitlines():
        slot, bone, kind, x, y, w, h = line.split()
        rows.append((slot, bone, kind, int(x), int(y), int(w), int(h)))
    return rows


def _series(pattern, bone, kind, w, h, centres):
    """Slots numbered from 01 in `pattern`, one a centre, all of one kind and box size."""
    return [(pattern % (i + 1), bone, kind, x, y, w, h) for i, (x, y) in enumerate(centres)]


# Per pet, bottom to top: slot, bone, kind, centre x, centre y, width, height. Kinds name the drawing
# (see `surface` and `item`); a kind in GARMENTS starts empty.
PARTS = {
    "rabbit": _table("""
        ears                       head  rabbit_ears    0  208  120  110
        body                       body  rabbit_body    0   75  150  140
        tattoo                     body  skin           0   45   44   44
        feet                       body  rabbit_feet    0   14  160   30
        rabbit_cloth               body  shirt          0  105  124   70
        head                       head  rabbit_head    0  175  112  104
        rabbit_contactlenses_l     head  pupil        -20  182   32   32
        rabbit_contactlenses_r     head  pupil         20  182   32   32
        rabbit_necklace            body  necklace       0  122   90   34
        rabbit_head                head  hat            0  232   84   52
        rabbit_bag                 body  bag           74   66   56   56
    """),
    "poodle": _table("""
        tail                       body  poodle_puff   68   70   40   40
        legs                       body  poodle_legs    0   26  150   50
        body                       body  poodle_body    0   80  124  124
    """) + _series("poodle_chest_%02d", "body", "poodle_puff", 38, 38, [
        (-36, 112), (0, 120), (36, 112), (-46, 82), (-15, 86), (15, 86), (46, 82), (-30, 54), (0, 48), (30, 54)],
    ) + _series("poodle_shoe_%02d", "body", "poodle_shoe", 36, 22, [(-24, 10), (24, 10), (-62, 12), (62, 12)],
    ) + _table("""
        poodle_necklace            body  necklace       0  110   64   64
        head                       head  poodle_head    0  165   96   92
        eyeshadow                  head  skin           0  181   64   20
        eyelash                    head  skin           0  176   64   20
        ears                       head  poodle_ears    0  150  140   80
        poodle_hair                head  poodle_hair    0  214   80   56
        poodle_head                head  hat            0  232   64   64
        poodle_bag                 body  bag          -74   62   64   64
    """),
    "parrot": _table("""
        slot/parrot_tail00         body  parrot_tail    0   42   50   84
        perch                      root  perch          0   34  170   16
        body                       body  parrot_body    0  105  100  132
        cloth/parrot_cloth00_d     body  skirt          0   64   96   30
        cloth/parrot_cloth00       body  shirt          0  104   92   70
        legs                       body  parrot_legs    0   48   60   24
        cloth/parrot_shoe00_l      body  band         -24   44   26   14
        cloth/parrot_shoe00_r      body  band          24   44   26   14
    """) + _series("slot/parrot_nail00_%02d", "body", "claw", 10, 16, [(x, 36) for x in (-28, -18, -8, 8, 18, 28)],
    ) + _table("""
        slot/parrot_wing_01        body  wing         -52  128   44   62
        slot/parrot_wing_02        body  wing         -56   80   40   58
        slot/parrot_wing_03        body  wing          52  128   44   62
        slot/parrot_wing_04        body  wing          56   80   40   58
        cloth/parrot_necklace00    body  necklace       0  148   64   26
        cloth/parrot_necklace00_d  body  pendant        0  130   24   24
        cloth/parrot_cloth00_u     body  collar         0  156   70   22
        head                       head  parrot_head    0  190   84   84
        slot/parrot_head00_color   head  crest          0  236   64   40
        eyeshadow                  head  skin           0  205   64   18
        eyelash                    head  skin           0  201   64   16
        cloth/parrot_head00        head  hat            0  244   70   44
    """),
    "dog": _table("""
        tail                       body  dog_tail      64   60   40   56
        body                       body  dog_body       0   72  132  124
        dog_cloth_h                body  coat           0   82  128   92
        legs                       body  dog_legs       0   24  150   44
    """) + _series("dog_shoe_%02d", "body", "shoe", 34, 18, [(-24, 8), (24, 8), (-60, 10), (60, 10)],
    ) + _table("""
        dog_cloth_q                body  bib            0   88   84   64
        dog_necklace               body  collar         0  122   84   22
        head                       head  dog_head       0  165  100   96
        dog_beard_L                head  beard_l      -16  143   40   24
        dog_beard_R                head  beard_r       16  143   40   24
        ears                       head  dog_ears       0  162  140   80
        dog_head                   head  hat            0  220   80   50
    """),
    "cat": _table("""
        cloth/cat_tail00           body  cat_tail      64   64   50   90
        body                       body  cat_body       0   72  124  124
        cat_tattoo00               body  tattoo       -44   28   34   34
        cloth/cat_cloth00_xia1     body  skirt          0   46   86   32
        cloth/cat_cloth00_shang1   body  shirt          0   92   96   62
        cloth/cat_cloth00_shang3   body  badge          0   90   24   24
        cloth/cat_cloth00_l        body  sleeve       -50  100   30   36
        cloth/cat_cloth00_r        body  sleeve        50  100   30   36
        paws                       body  cat_paws       0   12  110   26
        cloth/cat_cloth00_shang2   body  collar         0  120   64   20
        cloth/cat_necklace00       body  necklace       0  118   70   26
        cloth/cat_head00_hou       head  hatback        0  208   96   36
        head                       head  cat_head       0  172  112  116
        cat_contactlenses_L        head  cat_eye      -18  168   26   26
        cat_contactlenses_R        head  cat_eye       18  168   26   26
        makeup                     head  skin           0  180   70   18
        cloth/cat_head00_qian      head  hat            0  218   80   44
    """),
    "panda": _table("""
        body                       body  panda_body     0   74  132  128
        cloth_h                    body  coat           0   96  124   64
        trousers_h                 body  trousers       0   40  116   42
        arms                       body  panda_arms     0   92  150   64
        tattoo                     body  skin         -58   96   28   28
        legs                       body  panda_legs     0   18  120   36
        trousers_q                 body  band           0   26  112   14
        shoe_01                    body  shoe         -34    8   40   20
        shoe_02                    body  shoe          34    8   40   20
        shoe_03                    body  mitten         0    2   30   28
        cloth_q                    body  bib            0   96   80   56
        cloth_b                    body  badge          0  100   28   28
        necklace                   body  necklace       0  126   72   26
        head                       head  panda_head     0  170  120  110
        nosering                   head  nosering       0  152   24   24
        hairStyle                  head  panda_hair     0  222   80   44
    """),
}
GARMENTS = {"wardrobe", "tattoo", "nosering", "panda_hair", "beard_l", "beard_r", "skin"}

# The wardrobe's items on show: every part the scene wears an item as (clothes.WORN) has a slot,
# named by the pattern of its pet from the category and the part. The pet-house pet wears the scene's
# parts at one scale per pet: each category's first part stands where the table puts its slot and
# the other parts keep their places relative to it, except shoes, each at its own foot.
WORN_SLOT = {"rabbit": "rabbit_%s%s", "poodle": "poodle_%s%s", "parrot": "cloth/parrot_%s00%s", "dog": "dog_%s%s",
             "cat": "cloth/cat_%s00%s", "panda": "%s%s"}
WORN_SCALE = {"rabbit": 0.6, "poodle": 0.85, "parrot": 0.5, "dog": 0.55, "cat": 0.48, "panda": 0.5}


def worn_slots(pet):
    """{slot: (category, part)} of the pet's wardrobe items."""
    return {WORN_SLOT[pet] % (category, part): (category, part)
            for category, parts in clothes.WORN[pet].items() for part, _, _, _ in parts}


def _place_worn():
    """Sizes and places the wardrobe slots of every pet (the table's rows give their order, bone
    and the first part's place)."""
    for pet, rows in PARTS.items():
        k = WORN_SCALE[pet]
        at = {row[0]: i for i, row in enumerate(rows)}
        for category, parts in clothes.WORN[pet].items():
            first = rows[at[WORN_SLOT[pet] % (category, parts[0][0])]]
            ax, ay = parts[0][3]
            for part, _, _, (cx, cy) in parts:
                i = at[WORN_SLOT[pet] % (category, part)]
                slot, bone, _, x, y, _, _ = rows[i]
                if category != "shoe":
                    x, y = first[3] + k * (cx - ax), first[4] + k * (cy - ay)
                w, h = clothes.part_size(pet, category, part, k)
                rows[i] = (slot, bone, "wardrobe", x, y, w, h)


_place_worn()


def slot_index(pet, slot):
    """The slot's place in the drawing order (0 is drawn first)."""
    return [part[0] for part in PARTS[pet]].index(slot)


def centre(pet, slot):
    """(x, y) of the slot's box in skeleton space."""
    for part in PARTS[pet]:
        if part[0] == slot:
            return part[3], part[4]
    raise KeyError(slot)


def box(pet, slot):
    """(width, height) of the slot's box."""
    for part in PARTS[pet]:
        if part[0] == slot:
            return part[5], part[6]
    raise KeyError(slot)


# -- drawing ------------------------------------------------------------------------------------

def _oval(cr, cx, cy, rx, ry, fill, stroke=art.INK, width=2.0):
    art.ellipse(cr, cx, cy, rx, ry)
    art.fill_stroke(cr, fill, stroke, width=width)


def _eye(cr, x, y, r=5):
    cr.arc(x, y, r, 0, 2 * math.pi)
    art.fill_stroke(cr, art.INK, None)
    cr.arc(x - r * 0.35, y - r * 0.35, r * 0.35, 0, 2 * math.pi)
    art.fill_stroke(cr, art.WHITE, None)


def _eyes(cr, cx, y, dx, r, pupil):
    """Two round eyes dx either side of cx: whites of radius r, each pupil a little below centre."""
    for s in (-1, 1):
        _oval(cr, cx + s * dx, y, r, r, art.WHITE, art.INK, 1.5)
        _eye(cr, cx + s * dx, y + 1, pupil)


def _smile(cr, cx, y, r, width=1.5, ends=0.15):
    """The mouth: the lower arc of a circle of radius r round (cx, y), its ends `ends` half-turns
    from the level."""
    cr.arc(cx, y, r, ends * math.pi, (1 - ends) * math.pi)
    cr.set_source_rgba(*art.rgb(art.INK))
    cr.set_line_width(width)
    cr.stroke()


def _whiskers(cr, cx, cy, spread, length):
    cr.set_source_rgba(*art.rgb(art.INK))
    cr.set_line_width(1.5)
    for sx in (-1, 1):
        for dy in (-5, 0, 5):
            cr.move_to(cx + sx * spread, cy + dy * 0.4)
            cr.line_to(cx + sx * (spread + length), cy + dy)
    cr.stroke()


def _puff(cr, cx, cy, rx, ry, fill, bumps=9):
    """A curly pompom: bumps round an ellipse with little rings inside."""
    br = min(rx, ry) * 0.34
    art.ellipse(cr, cx, cy, rx - br, ry - br)
    for i in range(bumps):
        a = 2 * math.pi * i / bumps
        cr.new_sub_path()
        cr.arc(cx + (rx - br) * math.cos(a), cy + (ry - br) * math.sin(a), br, 0, 2 * math.pi)
    cr.set_source_rgba(*art.rgb(fill))
    cr.fill_preserve()
    cr.set_source_rgba(*art.rgb(art.darker(fill, 0.7)))
    cr.set_line_width(1.5)
    cr.stroke()
    cr.set_source_rgba(*art.rgb(art.darker(fill, 0.75)))
    for dx, dy in ((-0.3, -0.2), (0.3, 0.1), (-0.05, 0.35)):
        cr.new_sub_path()
        cr.arc(cx + dx * rx, cy + dy * ry, min(rx, ry) * 0.16, 0, 2 * math.pi)
    cr.stroke()


def _garment(cr, kind, w, h, fill):
    """A worn thing filling a w x h box."""
    dark = art.darker(fill, 0.75)
    if kind == "shirt":
        cr.move_to(w * 0.3, 2)
        cr.line_to(w * 0.02, h * 0.3)
        cr.line_to(w * 0.14, h * 0.5)
        cr.line_to(w * 0.2, h * 0.42)
        cr.line_to(w * 0.2, h - 2)
        cr.line_to(w * 0.8, h - 2)
        cr.line_to(w * 0.8, h * 0.42)
        cr.line_to(w * 0.86, h * 0.5)
        cr.line_to(w * 0.98, h * 0.3)
        cr.line_to(w * 0.7, 2)
        cr.curve_to(w * 0.6, h * 0.2, w * 0.4, h * 0.2, w * 0.3, 2)
        cr.close_path()
        art.fill_stroke(cr, fill)
        for k in range(3):
            cr.arc(w / 2, h * (0.4 + 0.18 * k), max(2, w * 0.025), 0, 2 * math.pi)
            art.fill_stroke(cr, art.WHITE, None)
    elif kind in ("coat", "bib"):
        art.round_rect(cr, 2, 2, w - 4, h - 4, min(w, h) * 0.3)
        art.fill_stroke(cr, fill)
        cr.set_source_rgba(*art.rgb(art.lighter(fill, 0.45)))
        cr.set_line_width(3)
        for k in range(1, 4):
            cr.move_to(w * k / 4.0, 6)
            cr.line_to(w * k / 4.0, h - 6)
        cr.stroke()
    elif kind == "skirt":
        cr.move_to(w * 0.2, 2)
        cr.line_to(w * 0.8, 2)
        cr.line_to(w - 2, h - 2)
        cr.line_to(2, h - 2)
        cr.close_path()
        art.fill_stroke(cr, fill)
        for k in range(1, 5):
            cr.move_to(w * (0.2 + 0.12 * k), 4)
            cr.line_to(w * k / 5.0, h - 4)
        cr.set_source_rgba(*art.rgb(dark))
        cr.stroke()
    elif kind == "trousers":
        cr.move_to(2, 2)
        cr.line_to(w - 2, 2)
        cr.line_to(w - 2, h - 2)
        cr.line_to(w * 0.56, h - 2)
        cr.line_to(w * 0.5, h * 0.45)
        cr.line_to(w * 0.44, h - 2)
        cr.line_to(2, h - 2)
        cr.close_path()
        art.fill_stroke(cr, fill)
    elif kind in ("collar", "band"):
        art.round_rect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0)
        art.fill_stroke(cr, fill)
        if kind == "collar":
            cr.arc(w / 2, h / 2, h * 0.3, 0, 2 * math.pi)
            art.fill_stroke(cr, art.YELLOW)
    elif kind == "necklace":
        # a string of beads hanging in a U across the box, a gold bead at the bottom
        cx, top, rx, ry = w / 2.0, h * 0.12, w * 0.42, h * 0.7
        bead = max(3, min(w, h) * 0.1)
        cr.save()
        cr.translate(cx, top)
        cr.scale(rx, ry)
        cr.arc(0, 0, 1, 0.08 * math.pi, 0.92 * math.pi)
        cr.restore()
        cr.set_source_rgba(*art.rgb(dark))
        cr.set_line_width(2.5)
        cr.stroke()
        for k in range(9):
            a = (0.1 + 0.1 * k) * math.pi
            cr.arc(cx + rx * math.cos(a), top + ry * math.sin(a), bead if k != 4 else bead * 1.5, 0, 2 * math.pi)
            art.fill_stroke(cr, fill if k != 4 else art.YELLOW, width=1.2)
    elif kind in ("pendant", "badge"):
        if kind == "pendant":
            art.heart_path(cr, w / 2, h / 2, min(w, h) * 0.45)
        else:
            art.star_path(cr, w / 2, h / 2, min(w, h) * 0.46)
        art.fill_stroke(cr, fill, width=1.5)
    elif kind == "sleeve":
        art.round_rect(cr, 2, 2, w - 4, h - 4, w * 0.35)
        art.fill_stroke(cr, fill)
        cr.rectangle(2, h * 0.7, w - 4, h * 0.2)
        art.fill_stroke(cr, art.WHITE, width=1.5)
    elif kind in ("hat", "hatback"):
        if kind == "hatback":
            art.ellipse(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2)
            art.fill_stroke(cr, dark)
            return
        art.ellipse(cr, w / 2, h * 0.82, w / 2 - 2, h * 0.16)
        art.fill_stroke(cr, fill)
        art.round_rect(cr, w * 0.22, 2, w * 0.56, h * 0.72, w * 0.12)
        art.fill_stroke(cr, fill)
        cr.rectangle(w * 0.22, h * 0.5, w * 0.56, h * 0.14)
        art.fill_stroke(cr, art.WHITE, width=1.5)
    elif kind == "bag":
        art.round_rect(cr, w * 0.1, h * 0.35, w * 0.8, h * 0.6, w * 0.12)
        art.fill_stroke(cr, fill)
        cr.arc(w / 2, h * 0.35, w * 0.24, math.pi, 2 * math.pi)
        cr.set_source_rgba(*art.rgb(art.INK))
        cr.set_line_width(3)
        cr.stroke()
        cr.arc(w / 2, h * 0.6, w * 0.08, 0, 2 * math.pi)
        art.fill_stroke(cr, art.YELLOW, width=1)
    elif kind in ("shoe", "poodle_shoe", "mitten"):
        art.round_rect(cr, 2, 2, w - 4, h - 4, min(w, h) * 0.45)
        art.fill_stroke(cr, fill)
        cr.rectangle(4, h * 0.55, w - 8, h * 0.2)
        art.fill_stroke(cr, art.WHITE, None)
    elif kind == "nosering":
        cr.arc(w / 2, h / 2, min(w, h) * 0.36, 0, 2 * math.pi)
        cr.set_source_rgba(*art.rgb(fill))
        cr.set_line_width(4)
        cr.stroke()
        cr.arc(w / 2, h * 0.86, min(w, h) * 0.12, 0, 2 * math.pi)
        art.fill_stroke(cr, fill, width=1)
    elif kind == "panda_hair":
        for k in range(3):
            art.ellipse(cr, w * (0.3 + 0.2 * k), h * 0.55, w * 0.14, h * 0.4)
            art.fill_stroke(cr, art.INK, None)
        art.heart_path(cr, w * 0.78, h * 0.45, min(w, h) * 0.3)
        art.fill_stroke(cr, fill, width=1.5)
        cr.arc(w * 0.22, h * 0.45, min(w, h) * 0.18, 0, 2 * math.pi)
        art.fill_stroke(cr, fill, width=1.5)
    elif kind in ("beard_l", "beard_r"):
        # half a moustache, curling outwards
        s = -1 if kind == "beard_l" else 1
        x0 = w if s < 0 else 0
        cr.move_to(x0, h * 0.3)
        cr.curve_to(x0 + s * w * 0.5, h * 0.1, x0 + s * w * 0.9, h * 0.6, x0 + s * w * 0.98, h * 0.2)
        cr.curve_to(x0 + s * w * 0.9, h * 0.95, x0 + s * w * 0.3, h * 0.95, x0, h * 0.7)
        cr.close_path()
        art.fill_stroke(cr, fill, width=1.5)
    elif kind == "tattoo":
        _tattoo(cr, w, h, fill)


def _tattoo(cr, w, h, fill, design=None):
    c, r = w / 2.0, min(w, h) * 0.44
    design = design if design is not None else 0
    if design % 6 == 0:
        art.heart_path(cr, c, h / 2, r)
    elif design % 6 == 1:
        art.star_path(cr, c, h / 2, r)
    elif design % 6 == 2:
        for k in range(5):
            a = 2 * math.pi * k / 5
            cr.new_sub_path()
            cr.arc(c + r * 0.5 * math.cos(a), h / 2 + r * 0.5 * math.sin(a), r * 0.45, 0, 2 * math.pi)
    elif design % 6 == 3:
        cr.arc(c, h / 2, r, math.pi * 0.3, math.pi * 1.7)
        cr.arc_negative(c + r * 0.45, h / 2, r * 0.75, math.pi * 1.5, math.pi * 0.5)
        cr.close_path()
    elif design % 6 == 4:
        cr.arc(c, h / 2 + r * 0.3, r * 0.5, 0, 2 * math.pi)
        for dx in (-0.6, -0.2, 0.2, 0.6):
            cr.new_sub_path()
            cr.arc(c + dx * r, h / 2 - r * 0.45, r * 0.2, 0, 2 * math.pi)
    else:
        cr.move_to(c, h / 2 - r)
        cr.line_to(c + r * 0.7, h / 2)
        cr.line_to(c, h / 2 + r)
        cr.line_to(c - r * 0.7, h / 2)
        cr.close_path()
    art.fill_stroke(cr, fill, width=1.2)


def _pupil_img(cr, w, h, iris):
    c, r = w / 2.0, min(w, h) / 2.0
    if iris:
        cr.arc(c, h / 2, r - 1, 0, 2 * math.pi)
        art.fill_stroke(cr, iris, width=1.5)
    cr.arc(c, h / 2, r * (0.55 if iris else 0.85), 0, 2 * math.pi)
    art.fill_stroke(cr, art.INK, None)
    cr.arc(c - r * 0.3, h / 2 - r * 0.3, r * 0.25, 0, 2 * math.pi)
    art.fill_stroke(cr, art.WHITE, None)


def _cat_eye(cr, w, h, iris):
    c = w / 2.0
    _oval(cr, c, h / 2, w / 2 - 1, h / 2 - 1, iris or (0xc8, 0xe0, 0x4a), width=1.5)
    _oval(cr, c, h / 2, w * 0.12, h * 0.38, art.INK, None)
    cr.arc(c - w * 0.18, h * 0.32, w * 0.1, 0, 2 * math.pi)
    art.fill_stroke(cr, art.WHITE, None)


def _body_parts(cr, pet, kind, w, h):
    fur = art.ANIMAL[pet]
    cx, cy = w / 2.0, h / 2.0
    if kind == "pupil":
        _pupil_img(cr, w, h, None)
    elif kind == "rabbit_ears":
        for s in (-1, 1):
            cr.save()
            cr.translate(cx + s * 26, cy)
            cr.rotate(s * 0.16)
            _oval(cr, 0, 0, 17, h / 2 - 4, fur)
            _oval(cr, 0, 6, 8, h / 2 - 20, art.lighter(art.HEART, 0.35), None)
            cr.restore()
    elif kind == "rabbit_body":
        _oval(cr, cx, cy, w / 2 - 2, h / 2 - 2, fur)
        _oval(cr, cx, cy + 8, w * 0.3, h * 0.32, art.lighter(fur, 0.55), None)
    elif kind == "rabbit_feet":
        for s in (-1, 1):
            _oval(cr, cx + s * 40, cy, 34, h / 2 - 2, art.lighter(fur, 0.3))
    elif kind == "rabbit_head":
        _oval(cr, cx, cy, w / 2 - 2, h / 2 - 2, fur)
        for s in (-1, 1):
            _oval(cr, cx + s * 20, cy - 7, 17, 17, art.WHITE, art.INK, 1.5)
            _oval(cr, cx + s * 34, cy + 20, 11, 7, art.lighter(art.HEART, 0.2), None)
        art.heart_path(cr, cx, cy + 14, 7)
        art.fill_stroke(cr, art.HEART, width=1.2)
        cr.move_to(cx, cy + 20)
        cr.line_to(cx, cy + 28)
        cr.move_to(cx - 8, cy + 31)
        cr.curve_to(cx - 4, cy + 34, cx, cy + 30, cx, cy + 28)
        cr.curve_to(cx, cy + 30, cx + 4, cy + 34, cx + 8, cy + 31)
        cr.set_source_rgba(*art.rgb(art.INK))
        cr.set_line_width(1.5)
        cr.stroke()
        _whiskers(cr, cx, cy + 22, 14, 26)
        cr.rectangle(cx - 6, cy + 29, 12, 9)
        art.fill_stroke(cr, art.WHITE, art.INK, 1)
    elif kind == "poodle_body":
        _puff(cr, cx, cy, w / 2 - 2, h / 2 - 2, fur, bumps=12)
    elif kind == "poodle_puff":
        _puff(cr, cx, cy, w / 2 - 1, h / 2 - 1, fur)
    elif kind == "poodle_legs":
        for x in (-62, -24, 24, 62):
            if abs(x) < 30:
                cr.rectangle(cx + x - 7, 0, 14, h - 14)
                art.fill_stroke(cr, art.lighter(fur, 0.25))
            _puff(cr, cx + x, h - 14, 16, 13, fur, bumps=7)
    elif kind == "poodle_head":
        _puff(cr, cx, cy - 4, w / 2 - 2, h / 2 - 8, art.lighter(fur, 0.2), bumps=11)
        _oval(cr, cx, cy + 12, w * 0.3, h * 0.26, art.lighter(fur, 0.45))
        _oval(cr, cx, cy + 4, 8, 6, art.INK, None)
        _smile(cr, cx, cy + 16, 8)
        _eyes(cr, cx, cy - 10, 17, 10, 6)
    elif kind == "poodle_ears":
        for s in (-1, 1):
            _puff(cr, cx + s * (w / 2 - 22), cy, 20, h / 2 - 2, fur, bumps=8)
    elif kind == "poodle_hair":
        _puff(cr, cx, cy, w / 2 - 2, h / 2 - 2, fur, bumps=10)
    elif kind == "parrot_tail":
        for dx, c in ((-12, parrot_scene.DARK_GREEN), (12, parrot_scene.DARK_GREEN), (0, fur)):
            _oval(cr, cx + dx, cy, 11, h / 2 - 2, c)
    elif kind == "perch":
        art.round_rect(cr, 2, 2, w - 4, h - 4, 6)
        art.fill_stroke(cr, (0x9a, 0x6a, 0x3c))
    elif kind == "parrot_body":
        _oval(cr, cx, cy, w / 2 - 2, h / 2 - 2, fur)
        _oval(cr, cx, cy + 14, w * 0.3, h * 0.32, (0xe8, 0xe0, 0x6a), None)
    elif kind == "parrot_legs":
        for s in (-1, 1):
            cr.rectangle(cx + s * 18 - 4, 0, 8, h)
            art.fill_stroke(cr, (0x9a, 0x9a, 0xa8))
    elif kind == "claw":
        _claw(cr, w, h, (0x9a, 0x9a, 0xa8))
    elif kind == "wing":
        _wing(cr, w, h, parrot_scene.WING)
    elif kind == "parrot_head":
        _oval(cr, cx, cy, w / 2 - 2, h / 2 - 2, fur)
        _eyes(cr, cx, cy - 8, 16, 10, 5)
        # the hooked beak
        cr.move_to(cx - 13, cy + 4)
        cr.curve_to(cx - 10, cy - 6, cx + 10, cy - 6, cx + 13, cy + 4)
        cr.curve_to(cx + 10, cy + 22, cx + 2, cy + 32, cx, cy + 34)
        cr.curve_to(cx - 4, cy + 26, cx - 12, cy + 18, cx - 13, cy + 4)
        cr.close_path()
        art.fill_stroke(cr, parrot_scene.BEAK)
    elif kind == "crest":
        _crest(cr, w, h, PARROT_CRESTS[0])
    elif kind == "dog_tail":
        cr.move_to(4, h - 6)
        cr.curve_to(w * 0.6, h * 0.8, w * 0.2, h * 0.2, w - 6, 6)
        cr.set_source_rgba(*art.rgb(art.darker(fur, 0.8)))
        cr.set_line_width(11)
        cr.stroke()
    elif kind == "dog_body":
        _oval(cr, cx, cy, w / 2 - 2, h / 2 - 2, fur)
        _oval(cr, cx, cy + 6, w * 0.26, h * 0.34, art.lighter(fur, 0.5), None)
        _oval(cr, cx + 30, cy - 28, 14, 10, art.darker(fur, 0.75), None)
    elif kind == "dog_legs":
        for x in (-60, -24, 24, 60):
            art.round_rect(cr, cx + x - 13, 0, 26, h - 2, 12)
            art.fill_stroke(cr, fur if abs(x) > 30 else art.lighter(fur, 0.2))
    elif kind == "dog_head":
        _oval(cr, cx, cy - 4, w / 2 - 4, h / 2 - 6, fur)
        _oval(cr, cx, cy + 20, w * 0.28, h * 0.22, art.lighter(fur, 0.55))
        _oval(cr, cx, cy + 10, 10, 7, art.INK, None)
        cr.move_to(cx, cy + 17)
        cr.line_to(cx, cy + 24)
        cr.set_source_rgba(*art.rgb(art.INK))
        cr.set_line_width(1.5)
        cr.stroke()
        _oval(cr, cx, cy + 34, 7, 9, (0xf2, 0x7b, 0x8e), art.INK, 1.2)
        _smile(cr, cx, cy + 22, 12, width=1.2)
        _eyes(cr, cx, cy - 14, 20, 11, 6)
    elif kind == "dog_ears":
        for s in (-1, 1):
            cr.save()
            cr.translate(cx + s * 50, cy)
            cr.rotate(-s * 0.25)
            _oval(cr, 0, 0, 16, h / 2 - 4, art.darker(fur, 0.7))
            cr.restore()
    elif kind == "cat_tail":
        _cat_tail(cr, w, h, None)
    elif kind == "cat_body":
        _oval(cr, cx, cy, w / 2 - 2, h / 2 - 2, fur)
        _oval(cr, cx, cy + 10, w * 0.26, h * 0.3, art.lighter(fur, 0.6), None)
        cr.set_source_rgba(*art.rgb(art.darker(fur, 0.78)))
        cr.set_line_width(4)
        for s in (-1, 1):
            for k in range(3):
                cr.move_to(cx + s * (w / 2 - 4), cy - 20 + k * 18)
                cr.line_to(cx + s * (w / 2 - 22), cy - 16 + k * 18)
        cr.stroke()
    elif kind == "cat_paws":
        for s in (-1, 1):
            _oval(cr, cx + s * 24, cy, 20, h / 2 - 2, art.lighter(fur, 0.4))
    elif kind == "cat_head":
        for s in (-1, 1):                     # the pointed ears
            cr.move_to(cx + s * 48, cy - 4)
            cr.line_to(cx + s * 42, 2)
            cr.line_to(cx + s * 10, cy - 42)
            cr.close_path()
            art.fill_stroke(cr, fur)
            cr.move_to(cx + s * 40, cy - 14)
            cr.line_to(cx + s * 38, 14)
            cr.line_to(cx + s * 20, cy - 36)
            cr.close_path()
            art.fill_stroke(cr, art.lighter(art.HEART, 0.4), None)
        _oval(cr, cx, cy + 10, w / 2 - 6, h / 2 - 18, fur)
        cr.set_source_rgba(*art.rgb(art.darker(fur, 0.78)))
        cr.set_line_width(4)
        for dx in (-10, 0, 10):
            cr.move_to(cx + dx, cy - 34)
            cr.line_to(cx + dx, cy - 22)
        cr.stroke()
        for s in (-1, 1):
            _oval(cr, cx + s * 18, cy + 4, 14, 14, art.WHITE, art.INK, 1.5)
        cr.move_to(cx - 6, cy + 20)
        cr.line_to(cx + 6, cy + 20)
        cr.line_to(cx, cy + 27)
        cr.close_path()
        art.fill_stroke(cr, art.HEART, width=1.2)
        cr.move_to(cx, cy + 27)
        cr.curve_to(cx - 2, cy + 34, cx - 8, cy + 34, cx - 10, cy + 30)
        cr.move_to(cx, cy + 27)
        cr.curve_to(cx + 2, cy + 34, cx + 8, cy + 34, cx + 10, cy + 30)
        cr.set_source_rgba(*art.rgb(art.INK))
        cr.set_line_width(1.5)
        cr.stroke()
        _whiskers(cr, cx, cy + 26, 16, 32)
    elif kind == "cat_eye":
        _cat_eye(cr, w, h, None)
    elif kind == "panda_body":
        _oval(cr, cx, cy, w / 2 - 2, h / 2 - 2, art.WHITE)
    elif kind == "panda_arms":
        for s in (-1, 1):
            cr.save()
            cr.translate(cx + s * 58, cy)
            cr.rotate(s * 0.3)
            _oval(cr, 0, 0, 16, h / 2 - 2, art.INK)
            cr.restore()
    elif kind == "panda_legs":
        for s in (-1, 1):
            _oval(cr, cx + s * 34, cy, 26, h / 2 - 2, art.INK)
    elif kind == "panda_head":
        for s in (-1, 1):
            cr.arc(cx + s * 42, 20, 18, 0, 2 * math.pi)
            art.fill_stroke(cr, art.INK)
        _oval(cr, cx, cy + 6, w / 2 - 4, h / 2 - 10, art.WHITE)
        for s in (-1, 1):
            cr.save()
            cr.translate(cx + s * 22, cy + 2)
            cr.rotate(-s * 0.5)
            _oval(cr, 0, 0, 12, 17, art.INK, None)
            cr.restore()
            _eye(cr, cx + s * 21, cy, 5)
            cr.arc(cx + s * 21, cy, 5, 0, 2 * math.pi)
            art.fill_stroke(cr, art.WHITE, None)
            cr.arc(cx + s * 21, cy + 1, 3, 0, 2 * math.pi)
            art.fill_stroke(cr, art.INK, None)
        _oval(cr, cx, cy + 20, 8, 6, art.INK, None)
        _smile(cr, cx, cy + 26, 8, ends=0.2)


def _claw(cr, w, h, fill):
    cr.move_to(w * 0.15, 1)
    cr.line_to(w * 0.85, 1)
    cr.curve_to(w * 0.95, h * 0.5, w * 0.7, h * 0.9, w * 0.3, h - 1)
    cr.curve_to(w * 0.45, h * 0.6, w * 0.2, h * 0.4, w * 0.15, 1)
    cr.close_path()
    art.fill_stroke(cr, fill, width=1)


def _wing(cr, w, h, fill):
    """Three feathers side by side, rounded at the bottom (drawn the same upside down, since a
    colour copy may come back flipped)."""
    for k, dx in enumerate((-0.28, 0.0, 0.28)):
        _oval(cr, w / 2 + dx * w, h / 2, w * 0.2, h / 2 - 2, art.lighter(fill, 0.12 * k), art.darker(fill, 0.6), 1.5)


def _crest(cr, w, h, fill):
    for k, dx in enumerate((-0.3, 0.0, 0.3)):
        cr.save()
        cr.translate(w / 2 + dx * w, h * 0.6)
        cr.rotate(dx * 1.2)
        _oval(cr, 0, 0, w * 0.12, h * 0.45, fill, art.INK, 1.5)
        cr.restore()


def _cat_tail(cr, w, h, ribbon):
    fur = art.ANIMAL["cat"]
    cr.move_to(6, h - 8)
    cr.curve_to(w * 0.9, h * 0.9, w * 0.1, h * 0.35, w * 0.6, 12)
    cr.set_source_rgba(*art.rgb(art.INK))
    cr.set_line_width(14)
    cr.stroke_preserve()
    cr.set_source_rgba(*art.rgb(fur))
    cr.set_line_width(11)
    cr.stroke()
    if ribbon:
        cx, cy = w * 0.45, h * 0.45
        for s in (-1, 1):
            cr.move_to(cx, cy)
            cr.line_to(cx + s * 16, cy - 9)
            cr.line_to(cx + s * 16, cy + 9)
            cr.close_path()
            art.fill_stroke(cr, ribbon, width=1.2)
        cr.arc(cx, cy, 4, 0, 2 * math.pi)
        art.fill_stroke(cr, ribbon, width=1.2)


def surface(pet, kind, w, h):
    """The plain look of a body part or an empty garment box."""
    s, cr = art.surface(w, h)
    if kind not in GARMENTS:
        _body_parts(cr, pet, kind, w, h)
    return s


def groomed(pet, slot, n, w, h):
    """Look n of a groomed part shown as a slot image (00: the plain look, nothing added)."""
    kind = next(row[2] for row in PARTS[pet] if row[0] == slot)
    s, cr = art.surface(w, h)
    if n > 0:
        _garment(cr, kind, w, h, ITEM_COLOURS[(n - 1) % len(ITEM_COLOURS)])
    return s


def worn(pet, slot, n):
    """Wardrobe item n (00: nothing worn) as the slot wears it: the item's part at the pet's scale."""
    category, part = worn_slots(pet)[slot]
    return clothes.part_picture(pet, category, part, n, WORN_SCALE[pet])


def lens(n, w, h, cat=False):
    """Lens n: 00 the plain eye, 01.. a coloured iris."""
    s, cr = art.surface(w, h)
    iris = LENS_COLOURS[(n - 1) % len(LENS_COLOURS)] if n > 0 else None
    (_cat_eye if cat else _pupil_img)(cr, w, h, iris)
    return s


def tattoo(n, w, h, design=None):
    """Tattoo n (00: none): a design in its own colour."""
    s, cr = art.surface(w, h)
    if n > 0:
        d = n - 1 if design is None else design
        _tattoo(cr, w, h, TATTOO_COLOURS[d % len(TATTOO_COLOURS)], d)
    return s


def coloured(draw, w, h, fill):
    s, cr = art.surface(w, h)
    draw(cr, w, h, fill)
    return s


def poodle_puff(w, h, fill, hair=False):
    s, cr = art.surface(w, h)
    _puff(cr, w / 2.0, h / 2.0, w / 2 - (2 if hair else 1), h / 2 - (2 if hair else 1), fill,
          bumps=10 if hair else 9)
    return s


def poodle_style(k, w, h, fill):
    """Top-knot style k (1 to 4): one puff, a wide bob, a tall crown, two buns."""
    s, cr = art.surface(w, h)
    if k == 1:
        _puff(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2, fill, bumps=10)
    elif k == 2:
        _puff(cr, w / 2, h * 0.6, w / 2 - 2, h * 0.38, fill, bumps=12)
    elif k == 3:
        _puff(cr, w / 2, h / 2, w * 0.3, h / 2 - 2, fill, bumps=8)
    else:
        for dx in (-0.26, 0.26):
            _puff(cr, w / 2 + dx * w, h / 2, w * 0.24, h * 0.42, fill, bumps=7)
    return s


def cat_tail(n, w, h):
    s, cr = art.surface(w, h)
    _cat_tail(cr, w, h, ITEM_COLOURS[(n - 1) % len(ITEM_COLOURS)] if n > 0 else None)
    return s


def claw(fill, w, h):
    return coloured(_claw, w, h, fill)


def wing(w, h):
    return coloured(_wing, w, h, parrot_scene.WING)


def crest(n, w, h):
    return coloured(_crest, w, h, PARROT_CRESTS[n % len(PARROT_CRESTS)])


def parrot_tail(n, w, h):
    """Tail 00 the plain green one; 01.. long feathers in two colours."""
    s, cr = art.surface(w, h)
    if n == 0:
        _body_parts(cr, "parrot", "parrot_tail", w, h)
        return s
    a = ITEM_COLOURS[(2 * n) % len(ITEM_COLOURS)]
    b = ITEM_COLOURS[(2 * n + 1) % len(ITEM_COLOURS)]
    for dx, c in ((-14, a), (14, a), (-6, b), (6, b), (0, art.ANIMAL["parrot"])):
        _oval(cr, w / 2 + dx, h / 2, 9, h / 2 - 2, c, art.INK, 1.5)
    return s


# -- skeletons ----------------------------------------------------------------------------------

def _name(slot):
    return slot.rsplit("/", 1)[-1]


def skeleton(game):
    pet = PETS[game - 1]
    head_y = HEAD_Y[pet]
    sk = Skeleton(SK + "showpet_p%03d.json" % game).bone("body").bone("head", "body", y=head_y)
    skins = {}
    for slot, bone, kind, x, y, w, h in PARTS[pet]:
        ry = y - (head_y if bone == "head" else 0)
        attachment = _name(slot)
        if slot.startswith("poodle_shoe"):
            attachment = "cloth/poodle_shoe00_%s" % slot[-2:]
        elif slot == "cloth/cat_tail00":
            attachment = slot
        sk.slot(slot, bone, attachment)
        sk.region(slot, attachment, surface(pet, kind, w, h), x=x, y=ry)
        if kind == "skin":
            skins[slot] = (x, ry, w, h)
        if slot.startswith("poodle_shoe"):
            for n in range(1, 15):
                sk.region(slot, "cloth/poodle_shoe%02d_%s" % (n, slot[-2:]), worn(pet, slot, n), x=x, y=ry)
        elif slot == "cloth/cat_tail00":
            for n in range(1, 13):
                sk.region(slot, "cloth/cat_tail%02d" % n, cat_tail(n, w, h), x=x, y=ry)
    _skins(sk, pet, skins)
    sk.animation("aniIdle", 1.0, bones=bob("head", 1.0, 4))
    sk.animation("aniSpecial", 1.2, bones=merge(wiggle("head", 1.2, 10), pulse("body", 1.2, 1.06)))
    return sk


def _band(w, h, fill, lashes):
    """Eye make-up over both eyes: shadow arcs, or lashes."""
    def draw(cr, w, h, fill):
        for s in (-1, 1):
            cx = w / 2 + s * w * 0.27
            if lashes:
                for k in range(4):
                    a = math.pi * (1.15 + 0.23 * k)
                    cr.move_to(cx + 9 * math.cos(a), h * 0.85 + 9 * math.sin(a))
                    cr.line_to(cx + 15 * math.cos(a), h * 0.85 + 15 * math.sin(a))
                cr.set_source_rgba(*art.rgb(fill))
                cr.set_line_width(2.2)
                cr.stroke()
            else:
                art.ellipse(cr, cx, h * 0.6, w * 0.2, h * 0.38)
                cr.set_source_rgba(*art.rgb(fill, 0.8))
                cr.fill()
    return coloured(draw, w, h, fill)


def _skins(sk, pet, boxes):
    def put(skin, slot, surf):
        x, y, w, h = boxes[slot]
        sk.region(slot, _name(slot), surf, x=x, y=y, skin=skin)

    if pet == "rabbit":
        w, h = boxes["tattoo"][2:]
        for n in range(0, 4):
            put("tattoo%02d" % n, "tattoo", tattoo(n, w, h))
    elif pet == "panda":
        w, h = boxes["tattoo"][2:]
        for n in range(1, 7):
            put("tattoo%02d" % n, "tattoo", tattoo(n, w, h, design=n - 1))
    elif pet == "cat":
        w, h = boxes["makeup"][2:]
        put("makeup00", "makeup", art.surface(w, h)[0])
        for n in range(1, 7):
            put("makeup%02d" % n, "makeup", _band(w, h, SHADOWS[n - 1], False))
    elif pet in ("poodle", "parrot"):
        shadows = 3 if pet == "poodle" else 6
        for a in range(1, 4):
            for b in range(1, shadows + 1):
                skin = ("%d_%d" if pet == "poodle" else "%d-%d") % (a, b)
                put(skin, "eyeshadow", _band(*boxes["eyeshadow"][2:], fill=SHADOWS[b - 1], lashes=False))
                put(skin, "eyelash", _band(*boxes["eyelash"][2:], fill=LASHES[a - 1], lashes=True))


def build(pack):
    for game in range(1, 7):
        add_skeleton(pack, skeleton(game))
