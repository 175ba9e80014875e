"""Checks on the built pack's art of the poodle's and the dog's grooming scenes: a dyed picture
keeps the outline and the strands of the picture it recolours, and the dog's top hair sits on its
head (its lower edge on the scalp, the neat tuft hidden under the shaggy one)."""

import io
import unittest

import cairo

from tests import packdir

POODLE = "game/p002_poodle/"
DOG = "game/p004_dog/"
# A line is an opaque pixel at least this much darker (lightness, 0 to 255) than the picture's fur.
LINE_CONTRAST = 30


def opaque_lightness(path):
    """{(x, y): lightness} of the picture's opaque pixels (straight colour, as they are opaque)."""
    s = cairo.ImageSurface.create_from_png(io.BytesIO(packdir.read(path)))
    raw, stride = bytes(s.get_data()), s.get_stride()
    out = {}
    for y in range(s.get_height()):
        for x in range(s.get_width()):
            b, g, r, a = raw[y * stride + 4 * x:y * stride + 4 * x + 4]
            if a == 255:
                out[(x, y)] = (max(r, g, b) + min(r, g, b)) / 2.0
    return out


def lines(pixels):
    """The line pixels: clearly darker than the median (the fur) of the opaque ones."""
    values = sorted(pixels.values())
    fur = values[len(values) // 2]
    return {p for p, v in pixels.items() if v < fur - LINE_CONTRAST}


def poodle_dye_pairs(manifest):
    """(picture in the poodle's own lilac, the same picture in a dye colour) for every hair image."""
    pairs = []
    for path in sorted(manifest["files"]):
        if not path.startswith(POODLE + "hair/"):
            continue
        name = path.rsplit("/", 1)[1][:-len(".png")]
        if name.startswith("fur_head05_"):
            natural = POODLE + "coat/" + name + ".png"
        else:
            stage = "02" if "04" in name else "05"
            key = name[len("fur_"):].replace("04", "").replace("05", "")
            natural = POODLE + "coat/%s%s.png" % (key, stage)
        pairs.append((natural, path))
    return pairs


class DyedPicturesKeepTheirLines(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.m = packdir.manifest()

    def check_pair(self, natural, dyed):
        before, after = opaque_lightness(natural), opaque_lightness(dyed)
        self.assertEqual(set(before), set(after), "the dye keeps the shape")
        drawn = lines(before)
        self.assertGreater(len(drawn), 0.03 * len(before), "the picture has an outline and strands")
        kept = len(drawn & lines(after))
        self.assertGreaterEqual(kept, 0.9 * len(drawn), "%d of %d line pixels stay lines" % (kept, len(drawn)))

    def test_the_poodles_hair_in_every_dye_colour(self):
        pairs = poodle_dye_pairs(self.m)
        self.assertEqual(len(pairs), 4 * (7 + 6 + 4))  # dry coat, curls and styles of four colours
        for natural, dyed in pairs:
            with self.subTest(dyed=dyed):
                self.check_pair(natural, dyed)

    def test_the_dogs_dyed_and_permed_hair(self):
        self.check_pair(DOG + "hair_uncut.png", DOG + "dog_hair_color.png")
        permed = opaque_lightness(DOG + "hair_done.png")
        self.assertGreater(len(lines(permed)), 0.03 * len(permed), "the curls are drawn, not a flat patch")


class TheDogsHairSitsOnItsHead(unittest.TestCase):
    """In the dog's layer (y up): a picture's pixel column x and row y cover [x, x + 1] x [y - 1, y]."""

    @classmethod
    def setUpClass(cls):
        m = packdir.manifest()
        cls.nodes = {n["name"]: n for n in m["layouts"]["game/json/p004_dog.json"]["nodes"]
                     if n["parent"] == "layer_bg/layer_dog"}

    def placed(self, name, file=None):
        """The opaque pixels of a sprite of the dog's layer as (x, y) in the layer."""
        node = self.nodes[name]
        self.assertEqual((node["anchor"], node["scale"]), ([0.5, 0.5], [1, 1]), name)
        path = file or node["files"][0]
        s = cairo.ImageSurface.create_from_png(io.BytesIO(packdir.read(path)))
        left = node["position"][0] - s.get_width() / 2.0
        top = node["position"][1] + s.get_height() / 2.0
        return {(left + x, top - y) for (x, y) in opaque_lightness(path)}

    def test_every_column_of_the_top_hair_starts_on_the_scalp(self):
        head_top = {}
        for x, y in self.placed("deco_head"):
            head_top[x] = max(y, head_top.get(x, y))
        for name, file in (("dog_hair_uncut", None), ("dog_hair_uncut", DOG + "dog_hair_color.png"),
                           ("dog_hair_done", None)):
            lowest = {}
            for x, y in self.placed(name, file):
                lowest[x] = min(y, lowest.get(x, y))
            with self.subTest(picture=file or name):
                for x, bottom in lowest.items():
                    self.assertIn(x, head_top, "column %s hangs beside the head" % x)
                    self.assertLessEqual(bottom, head_top[x], "column %s floats above the head" % x)
                    self.assertLessEqual(head_top[x] - bottom, 28, "column %s reaches down the face" % x)

    def test_the_shaggy_hair_hides_the_neat_tuft(self):
        uncovered = self.placed("dog_hair_uncut") - self.placed("dog_hair_cut")
        self.assertEqual(len(uncovered), 0, "the tuft shows under the shaggy hair")


if __name__ == "__main__":
    unittest.main()
