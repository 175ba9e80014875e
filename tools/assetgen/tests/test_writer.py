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
