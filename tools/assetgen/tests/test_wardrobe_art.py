"""The wardrobe's items and the pet house's gifts in the built pack: within a category no two item
pictures are alike, no gift is alike another, and every item the pet house shows (its "item_p051"
image or its skeleton's attachment) agrees with the dress-up picture of the same item in main
colour and in outline at the same scale; so do the groomed looks the pet house takes from the
scenes."""

import io
import itertools
import re
import unittest

import cairo

from tests import packdir

CLOTH = "game/common/cloth/"
GAMES = {"rabbit": 1, "poodle": 2, "parrot": 3, "dog": 4, "cat": 5, "panda": 6}
# Two pictures are alike when they differ on less than this share of the pixels that show either
# one's thing (a pixel differs when a channel differs by more than PIXEL_STEP).
DIFFERENT = 0.15
PIXEL_STEP = 48
# Agreeing pictures: main colours at most COLOUR_TOLERANCE apart (distance in RGB), and at least
# OUTLINE_SHARE of either picture's opaque pixels within a pixel of the other's.
COLOUR_TOLERANCE = 48
OUTLINE_SHARE = 0.9


def load(path):
    return cairo.ImageSurface.create_from_png(io.BytesIO(packdir.read(path)))


def pixels(s):
    """Rows of (r, g, b, a) with straight alpha."""
    s.flush()
    raw, stride = bytes(s.get_data()), s.get_stride()
    out = []
    for y in range(s.get_height()):
        row = []
        for x in range(s.get_width()):
            b, g, r, a = raw[y * stride + 4 * x:y * stride + 4 * x + 4]
            if a:
                r, g, b = (min(255, v * 255 // a) for v in (r, g, b))
            row.append((r, g, b, a))
        out.append(row)
    return out


def share_differing(a, b):
    """Share of the pixels that show either picture's thing (not its flat background, the colour a
    little inside its top left corner) on which the two differ (premultiplied, same sizes)."""
    a.flush()
    b.flush()
    da, db = bytes(a.get_data()), bytes(b.get_data())
    inside = (a.get_height() // 8) * a.get_stride() + (a.get_width() // 8) * 4
    ga, gb = da[inside:inside + 4], db[inside:inside + 4]

    def step(p, q):
        return max(abs(p[0] - q[0]), abs(p[1] - q[1]), abs(p[2] - q[2]), abs(p[3] - q[3])) > PIXEL_STEP
    shown = differing = 0
    for i in range(0, len(da), 4):
        p, q = da[i:i + 4], db[i:i + 4]
        if p == q:
            if p != ga:
                shown += step(p, ga)
            continue
        if step(p, ga) or step(q, gb):
            shown += 1
            differing += step(p, q)
    return differing / float(max(1, shown))


def fitted(s, w, h):
    """The picture scaled, keeping its shape, into w x h and centred."""
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    cr = cairo.Context(out)
    k = min(w / float(s.get_width()), h / float(s.get_height()))
    cr.translate((w - s.get_width() * k) / 2.0, (h - s.get_height() * k) / 2.0)
    cr.scale(k, k)
    cr.set_source_surface(s, 0, 0)
    cr.get_source().set_filter(cairo.FILTER_GOOD)
    cr.paint()
    return out


def main_colour(rows):
    """The mean colour of the opaque pixels but the outlines' ink (None when none is opaque)."""
    total, n = [0, 0, 0], 0
    for row in rows:
        for r, g, b, a in row:
            if a > 200 and max(abs(r - 0x3b), abs(g - 0x33), abs(b - 0x55)) > 40:
                total = [total[0] + r, total[1] + g, total[2] + b]
                n += 1
    return tuple(v // n for v in total) if n else None


def mask(rows):
    return {(x, y) for y, row in enumerate(rows) for x, p in enumerate(row) if p[3] > 128}


def near_share(a, b):
    """Share of a's pixels with a pixel of b at most one pixel away."""
    if not a:
        return 1.0
    near = sum(any((x + dx, y + dy) in b for dx in (-1, 0, 1) for dy in (-1, 0, 1)) for x, y in a)
    return near / float(len(a))


def disagreement(house, scene):
    """Why the pet-house picture and the dress-up picture (scaled to it) disagree, or None."""
    rows_h = pixels(house)
    rows_s = pixels(fitted(scene, house.get_width(), house.get_height()))
    ch, cs = main_colour(rows_h), main_colour(rows_s)
    if ch is None and cs is None:
        return None
    if ch is None or cs is None:
        return "one of them is empty"
    distance = sum((i - j) ** 2 for i, j in zip(ch, cs)) ** 0.5
    if distance > COLOUR_TOLERANCE:
        return "main colours %s and %s" % (ch, cs)
    mh, ms = mask(rows_h), mask(rows_s)
    shares = near_share(mh, ms), near_share(ms, mh)
    if min(shares) < OUTLINE_SHARE:
        return "outlines meet by %.2f and %.2f" % shares
    return None


def atlas_region(atlas_path, name):
    """The region `name` of a skeleton atlas, cut from its page."""
    text = packdir.read(atlas_path).decode("utf-8").splitlines()
    page = atlas_path.rsplit("/", 1)[0] + "/" + text[1]
    i = text.index(name)
    xy = [int(v) for v in text[i + 2].split(":")[1].split(",")]
    size = [int(v) for v in text[i + 3].split(":")[1].split(",")]
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, size[0], size[1])
    cr = cairo.Context(out)
    cr.set_source_surface(load(page), -xy[0], -xy[1])
    cr.paint()
    return out


class Wardrobe(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.m = packdir.manifest()
        cls.images = set(cls.m["images"])

    def test_no_two_items_of_a_category_are_alike(self):
        from assetgen.components.wardrobe import CATEGORIES
        for cats in CATEGORIES.values():
            for stem, count, _ in cats:
                icons = [load(CLOTH + "%s%02d.png" % (stem, n)) for n in range(1, count + 1)]
                for (i, a), (j, b) in itertools.combinations(enumerate(icons, 1), 2):
                    with self.subTest(category=stem, items=(i, j)):
                        self.assertGreater(share_differing(a, b), DIFFERENT)

    def test_the_pet_house_shows_each_item_as_the_dress_up_does(self):
        # Every pet-house item image has a dress-up image of the same name.
        item = re.compile(r"game/common/cloth/(p00\d)/item_p051/([a-z]+_(bag|cloth|head|necklace|shoe|trousers)\d\d"
                          r"(_(?!color)[a-z0-9]+)?\.png)")
        pairs = []
        for path in sorted(self.images):
            m = item.fullmatch(path)
            if m:
                pairs.append((load(path), "%s%s/item/%s" % (CLOTH, m.group(1), m.group(2))))
        # Items worn as attachments: the poodle's shoes, the cat's tail charms (on the scene's tail).
        poodle, cat = "game/p051_scene/sk/showpet_p002.atlas", "game/p051_scene/sk/showpet_p005.atlas"
        for n in range(1, 15):
            for j in range(1, 5):
                pairs.append((atlas_region(poodle, "cloth/poodle_shoe%02d_%02d" % (n, j)),
                              CLOTH + "p002/item/poodle_shoe%02d_%02d.png" % (n, j)))
        self.assertEqual({scene.split("/")[3] for _, scene in pairs}, set("p%03d" % g for g in GAMES.values()))
        for house, scene in pairs:
            with self.subTest(scene=scene):
                self.assertIn(scene, self.images)
                self.assertIsNone(disagreement(house, load(scene)))
        for n in range(1, 13):
            with self.subTest(tail=n):
                self.assertIsNone(disagreement(atlas_region(cat, "cloth/cat_tail%02d" % n),
                                               atlas_region("game/p005_cat/sk/tail.atlas", "tail%02d/tail" % n)))

    def test_the_pet_house_takes_the_groomed_looks_of_the_scenes(self):
        looks = [("p001/item_p051/contactlenses%02d.png" % i, "game/p001_rabbit/contactlenses%d.png" % i)
                 for i in range(1, 5)]
        looks += [("p006/item_p051/panda_hairStyle%02d.png" % i, "game/p006_panda/head_hair%02d.png" % i)
                  for i in range(1, 4)]
        looks += [("p006/item_p051/panda_nosering%02d.png" % i, "game/p006_panda/nosering%02d.png" % i)
                  for i in range(1, 5)]
        looks += [("p003/item_p051/parrot_head%02d_color.png" % i, "game/p003_parrot/head_color%02d.png" % (i + 1))
                  for i in range(0, 4)]
        for house, scene in looks:
            with self.subTest(look=house):
                self.assertIsNone(disagreement(load(CLOTH + house), load(scene)))


class Gifts(unittest.TestCase):
    def test_no_gift_is_alike_another(self):
        packdir.manifest()
        icons = [load("game/p051_scene/level/icon/icon%02d.png" % n) for n in range(1, 26)]
        for (i, a), (j, b) in itertools.combinations(enumerate(icons, 1), 2):
            with self.subTest(gifts=(i, j)):
                self.assertGreater(share_differing(a, b), DIFFERENT)


if __name__ == "__main__":
    unittest.main()


class WardrobeSheets(unittest.TestCase):
    """The developer's wardrobe sheet draws: its captions are not pack art, so they must go
    around the pack's words guard."""

    def test_a_pets_wardrobe_sheet_is_drawn(self):
        import os
        import tempfile
        from assetgen import contactsheet
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "wardrobe_rabbit.png")
            contactsheet.wardrobe_sheet("rabbit", out)
            sheet = cairo.ImageSurface.create_from_png(out)
            self.assertGreater(sheet.get_width(), 1000)
            self.assertGreater(sheet.get_height(), 1000)
