import io
import unittest

import cairo

from assetgen import art
from assetgen.pack import Pack, PackError


class PngWriter(unittest.TestCase):
    def roundtrip(self, surface):
        pack = Pack()
        pack.add_surface("a.png", surface)
        data = pack.files["a.png"]
        back = cairo.ImageSurface.create_from_png(io.BytesIO(data))
        return data, back, pack.images["a.png"]

    def test_opaque_and_translucent_images_come_back_unchanged_as_rgba(self):
        opaque = art.solid(5, 3, (10, 20, 200))
        half, cr = art.surface(4, 4)
        cr.set_source_rgba(1, 0, 0, 1)
        cr.rectangle(0, 0, 2, 4)
        cr.fill()
        for surface, coverage in ((opaque, 15), (half, 8)):
            data, back, rec = self.roundtrip(surface)
            with self.subTest(coverage=coverage):
                self.assertEqual(data[25], 6)                       # colour type RGBA
                self.assertEqual(bytes(back.get_data()), bytes(surface.get_data()))
                self.assertEqual(rec, {"size": [surface.get_width(), surface.get_height()], "coverage": coverage})

    def test_pack_refuses_conflicts_and_bad_paths(self):
        pack = Pack()
        pack.add("a/b.txt", "one")
        pack.add("a/b.txt", "one")                                   # the same bytes again is fine
        for path, data in [("a/b.txt", "two"), ("/abs.txt", "x"), ("a/../b.txt", "x")]:
            with self.subTest(path=path), self.assertRaises(PackError):
                pack.add(path, data)
        with self.assertRaises(PackError):
            pack.add_surface("tiny.png", art.solid(1, 1, (0, 0, 0)))


if __name__ == "__main__":
    unittest.main()


class ArtHelpers(unittest.TestCase):
    @staticmethod
    def _alpha(surface, x, y):
        surface.flush()
        data = surface.get_data()
        return data[y * surface.get_stride() + x * 4 + 3]

    def test_animal_faces_end_inside_their_picture(self):
        # Ears, beaks and heads stay clear of the picture's edges: none is cut flat.
        for kind in ("rabbit", "poodle", "parrot", "dog", "cat", "panda"):
            s = art.animal_face(kind, 140)
            w, h = s.get_width(), s.get_height()
            edge = [self._alpha(s, x, 0) for x in range(w)] + [self._alpha(s, x, h - 1) for x in range(w)]
            edge += [self._alpha(s, 0, y) for y in range(h)] + [self._alpha(s, w - 1, y) for y in range(h)]
            self.assertEqual(max(edge), 0, kind)

    def test_a_widened_backdrop_mirrors_its_edges_outward(self):
        design, cr = art.surface(1363, 768)
        cr.set_source_rgba(1, 0, 0, 1)
        cr.rectangle(0, 0, 10, 768)              # a red stripe at the left edge
        cr.fill()
        wide = art.widen(design)
        self.assertEqual(wide.get_width(), 1363 + 2 * art.WIDE_BLEED)
        b = art.WIDE_BLEED
        self.assertEqual(self._alpha(wide, b + 5, 100), 255)       # the stripe itself
        self.assertEqual(self._alpha(wide, b - 5, 100), 255)       # its mirror image
        self.assertEqual(self._alpha(wide, b - 15, 100), 0)        # beyond the mirror image
        self.assertEqual(self._alpha(wide, wide.get_width() - 1, 100), 0)


class ShowcaseArt(unittest.TestCase):
    def test_the_kids_slot_tiles_do_not_overlap(self):
        from assetgen.components.spare import KID_SLOTS, KID_TILE
        w, h = KID_TILE
        names = sorted(KID_SLOTS)
        for i, a in enumerate(names):
            for b in names[i + 1:]:
                (ax, ay), (bx, by) = KID_SLOTS[a], KID_SLOTS[b]
                self.assertTrue(abs(ax - bx) >= w or abs(ay - by) >= h, "%s and %s overlap" % (a, b))
