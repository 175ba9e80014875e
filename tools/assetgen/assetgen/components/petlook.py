"""The item images of the groomed look shown on the pets of the pet house
("game/common/cloth/p00N/item_p051/"): lenses, tattoos, beards, hair, wings, tails, nails, nose
rings and every clothes part, numbered from 00 (the plain look and the clothes fallbacks).

Images that are written as pixels over a slot's atlas region must have exactly the region's size:
the rabbit's lenses are 32 x 32 and the poodle's bag, head and necklace images 64 x 64, and the
pet-house skeletons give those slots regions of these sizes."""

from .. import art

C = "game/common/cloth/"


def _tile(pet, n, w=48, h=48, label=True):
    fill = art.lighter(art.ANIMAL[pet], 0.15 * (n % 4))
    return art.labelled_tile(w, h, fill, "%02d" % n if label else None, radius=8)


def _wing(n):
    # Mid saturation, so hue shifts of the copies show.
    s, cr = art.surface(48, 64)
    art.ellipse(cr, 24, 32, 20, 28)
    art.fill_stroke(cr, (0xc8, 0x6e, 0x5a))
    art.text(cr, "%02d" % n, 24, 32, 16)
    return s


def _series(pack, pet, pattern, first, last, parts=None, w=48, h=48):
    """Items first..last of the pattern; with parts, one image per part ("%02d" then "%s")."""
    for n in range(first, last + 1):
        for part in parts or [None]:
            name = pattern % n if part is None else pattern % (n, part)
            pack.add_surface(C + pet_folder(pet) + name, _tile(pet, n, w, h))


def pet_folder(pet):
    return {"rabbit": "p001", "poodle": "p002", "parrot": "p003", "dog": "p004", "cat": "p005",
            "panda": "p006"}[pet] + "/item_p051/"


def build(pack):
    # rabbit
    _series(pack, "rabbit", "contactlenses%02d.png", 0, 4, w=32, h=32)
    for part in ("bag", "cloth", "head", "necklace"):
        _series(pack, "rabbit", "rabbit_" + part + "%02d.png", 0, 13, w=64, h=64)

    # poodle
    for t in range(1, 5):
        for i in range(1, 11):
            pack.add_surface(C + pet_folder("poodle") + "hair/%02d/poodle_chest01_%02d.png" % (t, i),
                             _tile("poodle", t, 32, 32))
        for k in range(1, 5):
            pack.add_surface(C + pet_folder("poodle") + "hair/%02d/poodle_hair%02d.png" % (t, k),
                             _tile("poodle", k, 80, 64))
    _series(pack, "poodle", "poodle_bag%02d.png", 0, 13, w=64, h=64)
    _series(pack, "poodle", "poodle_head%02d.png", 0, 11, w=64, h=64)
    _series(pack, "poodle", "poodle_necklace%02d.png", 0, 13, w=64, h=64)

    # parrot
    _series(pack, "parrot", "parrot_head%02d_color.png", 0, 3, w=64, h=64)
    for i in range(1, 5):
        pack.add_surface(C + pet_folder("parrot") + "parrot_wing_%02d.png" % i, _wing(i))
    _series(pack, "parrot", "parrot_tail%02d.png", 0, 3, w=48, h=80)
    for n in range(0, 7):
        for j in range(1, 7):
            pack.add_surface(C + pet_folder("parrot") + "parrot_nail%02d_%02d.png" % (n, j),
                             _tile("parrot", n, 16, 16, label=False))
    _series(pack, "parrot", "parrot_cloth%02d%s.png", 0, 11, ("", "_d", "_u"))
    _series(pack, "parrot", "parrot_head%02d%s.png", 0, 14, ("",))
    _series(pack, "parrot", "parrot_necklace%02d%s.png", 0, 12, ("", "_d"))
    _series(pack, "parrot", "parrot_shoe%02d%s.png", 0, 12, ("_l", "_r"), w=32, h=32)

    # dog
    _series(pack, "dog", "dog_beard%02d%s.png", 0, 4, ("_l", "_r"), w=40, h=24)
    _series(pack, "dog", "dog_cloth%02d%s.png", 0, 14, ("_h", "_q"))
    _series(pack, "dog", "dog_head%02d%s.png", 0, 10, ("",))
    _series(pack, "dog", "dog_necklace%02d%s.png", 0, 14, ("",))
    _series(pack, "dog", "dog_shoe%02d%s.png", 0, 11, ("_01", "_02", "_03", "_04"), w=32, h=32)

    # cat
    _series(pack, "cat", "contactlenses%02d.png", 0, 4, w=32, h=32)
    _series(pack, "cat", "tattoo%02d.png", 0, 5, w=40, h=40)
    _series(pack, "cat", "cat_cloth%02d_%s.png", 0, 13, ("xia1", "shang1", "shang2", "shang3", "l", "r"))
    _series(pack, "cat", "cat_head%02d_%s.png", 0, 12, ("hou", "qian"))
    _series(pack, "cat", "cat_necklace%02d.png", 0, 13)

    # panda
    _series(pack, "panda", "panda_hairStyle%02d.png", 0, 3, w=80, h=48)
    _series(pack, "panda", "panda_nosering%02d.png", 0, 4, w=24, h=24)
    _series(pack, "panda", "panda_cloth%02d%s.png", 0, 12, ("_h", "_q", "_b"))
    _series(pack, "panda", "panda_necklace%02d%s.png", 0, 12, ("",))
    _series(pack, "panda", "panda_shoe%02d%s.png", 0, 10, ("_01", "_02", "_03"), w=32, h=32)
    _series(pack, "panda", "panda_trousers%02d%s.png", 0, 11, ("_h", "_q"))
