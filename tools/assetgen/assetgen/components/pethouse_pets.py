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
from . import cat as cat_scene
from . import clothes
from . import dog as dog_scene
from . import panda as panda_scene
from . import parrot as parrot_scene
from . import poodle as poodle_scene
from . import rabbit as rabbit_scene

SK = "game/p051_scene/sk/"
PETS = ["rabbit", "poodle", "parrot", "dog", "cat", "panda"]
HEAD_Y = {"rabbit": 175, "poodle": 165, "parrot": 190, "dog": 165, "cat": 160, "panda": 168}

CAT_EYE = (0x7c, 0xc8, 0x5a)          # the cat scene's own eye colour
LASHES = [art.INK, (0x8a, 0x4a, 0xe8), (0xd0, 0x50, 0x50)]
POODLE_DYES = [poodle_scene.shifted(art.ANIMAL["poodle"], hue) for hue in poodle_scene.HUES]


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
        dog_beard_L                head  beard_l      -15  140   30   37
        dog_beard_R                head  beard_r       15  140   30   37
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










def _body_parts(cr, pet, kind, w, h):
    fur = art.ANIMAL[pet]
    cx, cy = w / 2.0, h / 2.0
    if kind == "rabbit_ears":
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










def surface(pet, kind, w, h, slot=""):
    """The plain look of a body part or an empty garment box; the parts a groomed look replaces
    are the scene's own pictures, so the plain look and the looks agree."""
    scene = {"pupil": lambda: lens(0, w, h), "cat_eye": lambda: lens(0, w, h, cat=True),
             "cat_tail": lambda: cat_tail(0, w, h), "claw": lambda: claw(0, w, h),
             "parrot_tail": lambda: parrot_tail(0, w, h), "wing": lambda: wing(int(slot[-2:]), w, h),
             "crest": lambda: fit(parrot_scene._crest(parrot_scene.DARK_GREEN, 4), w, h)}
    if kind in scene:
        return scene[kind]()
    s, cr = art.surface(w, h)
    if kind not in GARMENTS:
        _body_parts(cr, pet, kind, w, h)
    return s


def fit(picture, w, h, crop=None):
    """A scene's picture (or its `crop` (x, y, w, h) of it) scaled, keeping its shape, into a w x h
    image and centred."""
    x0, y0, cw, ch = crop or (0, 0, picture.get_width(), picture.get_height())
    s, cr = art.surface(w, h)
    k = min(w / float(cw), h / float(ch))
    cr.translate((w - cw * k) / 2.0, (h - ch * k) / 2.0)
    cr.scale(k, k)
    cr.rectangle(0, 0, cw, ch)
    cr.clip()
    cr.set_source_surface(picture, -x0, -y0)
    cr.paint()
    return s


def groomed(pet, slot, n, w, h):
    """Look n of a groomed part as the scene draws it, fitted to the slot (00: none): the dog's
    beard halves, the panda's hair styles and nose rings."""
    if pet == "dog":
        beard = dog_scene._beard(n)
        bw, bh = beard.get_width(), beard.get_height()
        half = (0, 0, bw / 2.0, bh) if slot == "dog_beard_L" else (bw / 2.0, 0, bw / 2.0, bh)
        return fit(beard, w, h, half)
    if n == 0:
        return art.surface(w, h)[0]
    if slot == "hairStyle":
        return fit(panda_scene._style(n - 1), w, h)
    return fit(panda_scene._ring(n - 1), w, h)


def worn(pet, slot, n):
    """Wardrobe item n (00: nothing worn) as the slot wears it: the item's part at the pet's scale."""
    category, part = worn_slots(pet)[slot]
    return clothes.part_picture(pet, category, part, n, WORN_SCALE[pet])


def lens(n, w, h, cat=False):
    """Lens n as the scene draws it: 00 the plain eye, 01.. a coloured iris."""
    if cat:
        return fit(cat_scene._pupil(cat_scene.LENSES[n - 1] if n > 0 else CAT_EYE), w, h)
    return fit(rabbit_scene._pupil(rabbit_scene.LENSES[n - 1] if n > 0 else None), w, h)


def tattoo(pet, n, w, h):
    """Tattoo n as the pet's scene draws it (00: none): the rabbit's 1 to 3, the cat's 1 to 5, the
    panda's patterns 0 to 5."""
    if pet == "panda":
        return fit(panda_scene._tattoo(n, False), w, h)
    if n == 0:
        return art.surface(w, h)[0]
    if pet == "rabbit":
        return fit(rabbit_scene._tattoo(n), w, h)
    return fit(cat_scene._tattoo_draw(n - 1), w, h)


def coloured(draw, w, h, fill):
    s, cr = art.surface(w, h)
    draw(cr, w, h, fill)
    return s


def poodle_puff(w, h, fill):
    """A chest puff of the poodle's coat in a dye colour, as the scene draws its coat."""
    return poodle_scene._pompom(w, h, fill)


def poodle_style(k, w, h, fill):
    """Top-knot style k (1 to 4) in a dye colour, as the scene draws it."""
    return fit(poodle_scene._style(k, fill), w, h)


def cat_tail(n, w, h):
    """The cat's tail wearing wardrobe charm n (00: none), as the scene draws it."""
    return fit(cat_scene._tail(n), w, h)


def claw(n, w, h):
    """Claw polish n (00: the plain claw), as the scene draws it."""
    fill = parrot_scene.POLISH_COLOURS[n - 1] if n > 0 else (0x9a, 0x8a, 0x7a)
    return fit(parrot_scene._claw(fill, False), w, h)


def wing(i, w, h):
    """Wing i (1 to 4) as the scene draws it, in the colour the hue shifts start from."""
    return fit(parrot_scene._wing(i - 1), w, h)


def crest(n, w, h):
    """Head feather style n (0 on) as the scene draws it."""
    return fit(parrot_scene._crest(parrot_scene.STYLES[n], n), w, h)


def parrot_tail(n, w, h):
    """Tail n: 00 the plain tail, 01.. the scene's tails."""
    return fit(parrot_scene._tail(n), w, h)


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
        sk.region(slot, attachment, surface(pet, kind, w, h, slot), x=x, y=ry)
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
            put("tattoo%02d" % n, "tattoo", tattoo("rabbit", n, w, h))
    elif pet == "panda":
        # skin "tattooNN" shows the scene's pattern that its stencil skin names
        w, h = boxes["tattoo"][2:]
        for n in range(1, 7):
            put("tattoo%02d" % n, "tattoo", tattoo("panda", panda_scene.STENCIL_SKINS.index("tattoo%02d" % n), w, h))
    elif pet == "cat":
        w, h = boxes["makeup"][2:]
        put("makeup00", "makeup", art.surface(w, h)[0])
        for n in range(1, 7):
            put("makeup%02d" % n, "makeup", _band(w, h, cat_scene.SHADOWS[n - 1], False))
    elif pet in ("poodle", "parrot"):
        # the colours of the scene's make-up
        shadows = 3 if pet == "poodle" else 6
        shadow_colours = poodle_scene.EYESHADOW_COLOURS if pet == "poodle" else parrot_scene.SHADOWS
        lash_colours = poodle_scene.EYELASH_COLOURS if pet == "poodle" else LASHES
        for a in range(1, 4):
            for b in range(1, shadows + 1):
                skin = ("%d_%d" if pet == "poodle" else "%d-%d") % (a, b)
                put(skin, "eyeshadow", _band(*boxes["eyeshadow"][2:], fill=shadow_colours[b - 1], lashes=False))
                put(skin, "eyelash", _band(*boxes["eyelash"][2:], fill=lash_colours[a - 1], lashes=True))


def build(pack):
    for game in range(1, 7):
        add_skeleton(pack, skeleton(game))
