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

C = "game/common/cloth/"
FOLDER = {"rabbit": "p001", "poodle": "p002", "parrot": "p003", "dog": "p004", "cat": "p005", "panda": "p006"}


def pet_folder(pet):
    return FOLDER[pet] + "/item_p051/"


def _kind(pet, slot):
    for part in pets.PARTS[pet]:
        if part[0] == slot:
            return part[2]
    raise KeyError(slot)


def _clothes(pack, pet, pattern, last, slots_parts):
    """Items 00..last of a garment: one image per (slot, part), at the slot's box size."""
    for slot, part in slots_parts:
        w, h = pets.box(pet, slot)
        kind = _kind(pet, slot)
        for n in range(0, last + 1):
            pack.add_surface(C + pet_folder(pet) + pattern % (n, part), pets.item(pet, kind, n, w, h))


def build(pack):
    add = pack.add_surface

    # rabbit
    r = C + pet_folder("rabbit")
    for n in range(0, 5):
        add(r + "contactlenses%02d.png" % n, pets.lens(n, 32, 32))
    for part in ("bag", "cloth", "head", "necklace"):
        _clothes(pack, "rabbit", "rabbit_" + part + "%02d%s.png", 13, [("rabbit_" + part, "")])

    # poodle: the dye colours' chest puffs and top-knots, then the clothes
    p = C + pet_folder("poodle")
    cw, ch = pets.box("poodle", "poodle_chest_01")
    hw, hh = pets.box("poodle", "poodle_hair")
    for t, colour in enumerate(pets.POODLE_DYES, 1):
        for i in range(1, 11):
            add(p + "hair/%02d/poodle_chest01_%02d.png" % (t, i), pets.poodle_puff(cw, ch, colour))
        for k in range(1, 5):
            add(p + "hair/%02d/poodle_hair%02d.png" % (t, k), pets.poodle_style(k, hw, hh, colour))
    _clothes(pack, "poodle", "poodle_bag%02d%s.png", 13, [("poodle_bag", "")])
    _clothes(pack, "poodle", "poodle_head%02d%s.png", 11, [("poodle_head", "")])
    _clothes(pack, "poodle", "poodle_necklace%02d%s.png", 13, [("poodle_necklace", "")])

    # parrot
    q = C + pet_folder("parrot")
    w, h = pets.box("parrot", "slot/parrot_head00_color")
    for n in range(0, 4):
        add(q + "parrot_head%02d_color.png" % n, pets.crest(n, w, h))
    for i in range(1, 5):
        add(q + "parrot_wing_%02d.png" % i, pets.wing(*pets.box("parrot", "slot/parrot_wing_%02d" % i)))
    w, h = pets.box("parrot", "slot/parrot_tail00")
    for n in range(0, 4):
        add(q + "parrot_tail%02d.png" % n, pets.parrot_tail(n, w, h))
    w, h = pets.box("parrot", "slot/parrot_nail00_01")
    for n in range(0, 7):
        fill = (0x9a, 0x9a, 0xa8) if n == 0 else pets.parrot_scene.POLISH_COLOURS[(n - 1) % 6]
        for j in range(1, 7):
            add(q + "parrot_nail%02d_%02d.png" % (n, j), pets.claw(fill, w, h))
    _clothes(pack, "parrot", "parrot_cloth%02d%s.png", 11,
             [("cloth/parrot_cloth00", ""), ("cloth/parrot_cloth00_d", "_d"), ("cloth/parrot_cloth00_u", "_u")])
    _clothes(pack, "parrot", "parrot_head%02d%s.png", 14, [("cloth/parrot_head00", "")])
    _clothes(pack, "parrot", "parrot_necklace%02d%s.png", 12,
             [("cloth/parrot_necklace00", ""), ("cloth/parrot_necklace00_d", "_d")])
    _clothes(pack, "parrot", "parrot_shoe%02d%s.png", 12,
             [("cloth/parrot_shoe00_l", "_l"), ("cloth/parrot_shoe00_r", "_r")])

    # dog
    _clothes(pack, "dog", "dog_beard%02d%s.png", 4, [("dog_beard_L", "_l"), ("dog_beard_R", "_r")])
    _clothes(pack, "dog", "dog_cloth%02d%s.png", 14, [("dog_cloth_h", "_h"), ("dog_cloth_q", "_q")])
    _clothes(pack, "dog", "dog_head%02d%s.png", 10, [("dog_head", "")])
    _clothes(pack, "dog", "dog_necklace%02d%s.png", 14, [("dog_necklace", "")])
    _clothes(pack, "dog", "dog_shoe%02d%s.png", 11, [("dog_shoe_%02d" % j, "_%02d" % j) for j in range(1, 5)])

    # cat
    c = C + pet_folder("cat")
    w, h = pets.box("cat", "cat_contactlenses_L")
    for n in range(0, 5):
        add(c + "contactlenses%02d.png" % n, pets.lens(n, w, h, cat=True))
    w, h = pets.box("cat", "cat_tattoo00")
    for n in range(0, 6):
        add(c + "tattoo%02d.png" % n, pets.tattoo(n, w, h))
    _clothes(pack, "cat", "cat_cloth%02d_%s.png", 13,
             [("cloth/cat_cloth00_" + w_, w_) for w_ in ("xia1", "shang1", "shang2", "shang3", "l", "r")])
    _clothes(pack, "cat", "cat_head%02d_%s.png", 12, [("cloth/cat_head00_hou", "hou"), ("cloth/cat_head00_qian", "qian")])
    _clothes(pack, "cat", "cat_necklace%02d%s.png", 13, [("cloth/cat_necklace00", "")])

    # panda
    _clothes(pack, "panda", "panda_hairStyle%02d%s.png", 3, [("hairStyle", "")])
    _clothes(pack, "panda", "panda_nosering%02d%s.png", 4, [("nosering", "")])
    _clothes(pack, "panda", "panda_cloth%02d%s.png", 12, [("cloth_h", "_h"), ("cloth_q", "_q"), ("cloth_b", "_b")])
    _clothes(pack, "panda", "panda_necklace%02d%s.png", 12, [("necklace", "")])
    _clothes(pack, "panda", "panda_shoe%02d%s.png", 10, [("shoe_01", "_01"), ("shoe_02", "_02"), ("shoe_03", "_03")])
    _clothes(pack, "panda", "panda_trousers%02d%s.png", 11, [("trousers_h", "_h"), ("trousers_q", "_q")])
