"""Dyed and recoloured pictures keep the pet's line art: where a recoloured picture lies over the
plain one, every dark line of the plain one (outline, arm, face line) is dark in the recoloured one
too, so a dye changes the fur and not the lines."""

import io
import unittest

import cairo

from tests import packdir

# A line pixel of the plain picture is opaque and darker than DARK (luminance 0..1); the
# recoloured picture, where it is opaque, keeps it below KEPT (its edges blend with the new fur).
DARK = 0.3
KEPT = 0.4
OPAQUE = 200
# Anti-aliased edge pixels may fall either side of the thresholds.
SLACK = 0.02

# (layout, the plain sprite, the recoloured sprites over it in the same layer)
OVER = [
    ("game/json/p001_rabbit.json", "deco_rabbit", ["rabbit_body02"]),
    ("game/json/p001_rabbit.json", "deco_muzzle", ["rabbit_mouse02"]),
    ("game/json/p003_parrot.json", "Parrot_head_color01", ["Parrot_head_light01"]),
    ("game/json/p003_parrot.json", "Parrot_head_color02", ["Parrot_head_light02"]),
    ("game/json/p003_parrot.json", "Parrot_head_color03", ["Parrot_head_light03"]),
    ("game/json/p003_parrot.json", "Parrot_head_color04", ["Parrot_head_light04"]),
    ("game/json/p005_cat.json", "makeup00", ["makeup%02d" % n for n in range(1, 7)]),
    ("game/json/p006_panda.json", "deco_body", ["panda_abdomen_white"]),
    ("game/json/p006_panda.json", "deco_head", ["panda_face_white", "panda_eyecircle", "panda_mouse_white"]),
    ("game/json/p006_panda.json", "panda_head_hair01", ["panda_head_light01"]),
    ("game/json/p006_panda.json", "panda_head_hair02", ["panda_head_light02"]),
    ("game/json/p006_panda.json", "panda_head_hair03", ["panda_head_light03"]),
]
# Pictures the scenes place themselves, each exactly over the plain one.
SAME_PLACE = [
    ("game/p005_cat/paws02.png", ["game/p005_cat/color/color%02d.png" % n for n in range(1, 7)]),
]


def pixels(path):
    """(width, height, rows of (alpha, luminance)) of a pack image, straight colour."""
    s = cairo.ImageSurface.create_from_png(io.BytesIO(packdir.read(path)))
    raw, w, h, stride = bytes(s.get_data()), s.get_width(), s.get_height(), s.get_stride()
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            b, g, r, a = raw[y * stride + 4 * x:y * stride + 4 * x + 4]
            lum = (0.2126 * r + 0.7152 * g + 0.0722 * b) / a if a else 1.0
            row.append((a, lum))
        rows.append(row)
    return w, h, rows


class DyesKeepTheLines(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.m = packdir.manifest()

    def node(self, layout, name):
        found = [n for n in self.m["layouts"][layout]["nodes"] if n["name"] == name]
        self.assertEqual(len(found), 1, name)
        n = found[0]
        self.assertEqual(n["scale"], [1, 1], name)
        return n

    def top_left(self, n):
        """The node's top-left corner in its layer (y up)."""
        w, h = self.m["images"][n["files"][0]]["size"]
        return n["position"][0] - w * n["anchor"][0], n["position"][1] + h * (1 - n["anchor"][1])

    def lost_lines(self, plain, dyed, dx, dy):
        """(line pixels of `plain` under opaque pixels of `dyed`, how many of them are not dark
        there); `dyed`'s pixel (x, y) lies over `plain`'s (x + dx, y + dy)."""
        pw, ph, prow = pixels(plain)
        w, h, drow = pixels(dyed)
        lines = lost = 0
        for y in range(h):
            for x in range(w):
                a, lum = drow[y][x]
                px, py = x + dx, y + dy
                if a < OPAQUE or not (0 <= px < pw and 0 <= py < ph):
                    continue
                pa, plum = prow[py][px]
                if pa >= OPAQUE and plum < DARK:
                    lines += 1
                    lost += lum >= KEPT
        return lines, lost

    def check(self, plain, dyed, dx, dy):
        lines, lost = self.lost_lines(plain, dyed, dx, dy)
        self.assertLessEqual(lost, SLACK * lines, "%d of %d line pixels lost" % (lost, lines))

    def test_recoloured_sprites_keep_the_lines_under_them(self):
        for layout, plain_name, dyed_names in OVER:
            plain = self.node(layout, plain_name)
            px, py = self.top_left(plain)
            for name in dyed_names:
                with self.subTest(layout=layout, plain=plain_name, dyed=name):
                    dyed = self.node(layout, name)
                    self.assertEqual(dyed["parent"], plain["parent"])
                    x, y = self.top_left(dyed)
                    dx, dy = x - px, py - y
                    self.assertEqual((dx, dy), (round(dx), round(dy)), "the pictures' pixels line up")
                    self.check(plain["files"][0], dyed["files"][0], int(round(dx)), int(round(dy)))

    def test_recoloured_pictures_the_scenes_place_keep_the_lines(self):
        for plain, dyed_files in SAME_PLACE:
            for dyed in dyed_files:
                with self.subTest(plain=plain, dyed=dyed):
                    self.assertEqual(self.m["images"][plain]["size"], self.m["images"][dyed]["size"])
                    self.check(plain, dyed, 0, 0)


if __name__ == "__main__":
    unittest.main()
