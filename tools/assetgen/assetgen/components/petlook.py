"""The item images of the groomed look shown on the pets of the pet house
("game/common/cloth/p00N/item_p051/"): lenses, tattoos, beards, hair, wings, tails, nails, nose
rings and every clothes part, numbered from 00 (the plain look and the clothes fallbacks).

Every image is drawn at the box size of the slot it dresses on the pet-house skeleton
(pethouse_pets.py), in the same shapes: so an image set as a slot texture fills its box as drawn,
and the images written as pixels over a slot's atlas region (the rabbit's lenses, the poodle's
bag, head and necklace) have exactly the region's size. Clothes 00 are transparent (nothing
worn); lenses, beards 00 (no beard), tails, nails, hair styles and nose rings 00 are the plain
look."""

from . import pethouse_pets as pets
from .wardrobe import CATEGORIES

C = "game/common/cloth/"
FOLDER = {"rabbit": "p001", "poodle": "p002", "parrot": "p003", "dog": "p004", "cat": "p005", "panda": "p006"}


def pet_folder(pet):
    return FOLDER[pet] + "/item_p051/"


def _wardrobe(pack, pet):
    """Items 00..count of every wardrobe category ("<pet>_<category>%02d<part>.png"): one image per
    part, at the slot's box size; item 00 is nothing worn. Items shown by attachment (the poodle's
    shoes, the cat's tail) have no files."""
    counts = {stem.rsplit("/", 1)[1]: count for stem, count, _ in CATEGORIES[FOLDER[pet]]}
    for slot, (category, part) in sorted(pets.worn_slots(pet).items()):
        if pet == "poodle" and category == "shoe":
            continue
        for n in range(0, counts[category] + 1):
            pack.add_surface(C + pet_folder(pet) + "%s_%s%02d%s.png" % (pet, category, n, part), pets.worn(pet, slot, n))


def _looks(pack, pet, pattern, last, slots_parts):
    """Looks 00..last of a groomed part: one image per (slot, part), at the slot's box size."""
    for slot, part in slots_parts:
        w, h = pets.box(pet, slot)
        for n in range(0, last + 1):
            pack.add_surface(C + pet_folder(pet) + pattern % (n, part), pets.groomed(pet, slot, n, w, h))


def build(pack):
    add = pack.add_surface
    for pet in FOLDER:
        _wardrobe(pack, pet)

    # rabbit
    r = C + pet_folder("rabbit")
    for n in range(0, 5):
        add(r + "contactlenses%02d.png" % n, pets.lens(n, 32, 32))

    # poodle: the dye colours' chest puffs and top-knots, then the clothes
    p = C + pet_folder("poodle")
    cw, ch = pets.box("poodle", "poodle_chest_01")
    hw, hh = pets.box("poodle", "poodle_hair")
    for t, colour in enumerate(pets.POODLE_DYES, 1):
        for i in range(1, 11):
            add(p + "hair/%02d/poodle_chest01_%02d.png" % (t, i), pets.poodle_puff(cw, ch, colour))
        for k in range(1, 5):
            add(p + "hair/%02d/poodle_hair%02d.png" % (t, k), pets.poodle_style(k, hw, hh, colour))

    # parrot
    q = C + pet_folder("parrot")
    w, h = pets.box("parrot", "slot/parrot_head00_color")
    for n in range(0, 4):
        add(q + "parrot_head%02d_color.png" % n, pets.crest(n, w, h))
    for i in range(1, 5):
        add(q + "parrot_wing_%02d.png" % i, pets.wing(i, *pets.box("parrot", "slot/parrot_wing_%02d" % i)))
    w, h = pets.box("parrot", "slot/parrot_tail00")
    for n in range(0, 4):
        add(q + "parrot_tail%02d.png" % n, pets.parrot_tail(n, w, h))
    w, h = pets.box("parrot", "slot/parrot_nail00_01")
    for n in range(0, 7):
        for j in range(1, 7):
            add(q + "parrot_nail%02d_%02d.png" % (n, j), pets.claw(n, w, h))

    # dog
    _looks(pack, "dog", "dog_beard%02d%s.png", 4, [("dog_beard_L", "_l"), ("dog_beard_R", "_r")])

    # cat
    c = C + pet_folder("cat")
    w, h = pets.box("cat", "cat_contactlenses_L")
    for n in range(0, 5):
        add(c + "contactlenses%02d.png" % n, pets.lens(n, w, h, cat=True))
    w, h = pets.box("cat", "cat_tattoo00")
    for n in range(0, 6):
        add(c + "tattoo%02d.png" % n, pets.tattoo("cat", n, w, h))

    # panda
    _looks(pack, "panda", "panda_hairStyle%02d%s.png", 3, [("hairStyle", "")])
    _looks(pack, "panda", "panda_nosering%02d%s.png", 4, [("nosering", "")])
