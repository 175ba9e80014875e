"""Images with words: drawn once per language (art.in_languages), written as an image and its
Chinese twin of the same size, with every text fitted to the place its English one takes."""

import unittest

from assetgen import art
from assetgen.pack import Pack
from assetgen.skel import Skeleton, add_skeleton


def ink_box(surface):
    """(left, top, right, bottom) of the pixels that are not transparent, or None."""
    surface.flush()
    data, stride = bytes(surface.get_data()), surface.get_stride()
    xs, ys = [], []
    for y in range(surface.get_height()):
        for x in range(surface.get_width()):
            if data[y * stride + 4 * x + 3]:
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs) + 1, max(ys) + 1) if xs else None


def label(words, w=200, h=60, size=30, max_w=None):
    def draw():
        s, cr = art.surface(w, h)
        art.text(cr, words, w / 2, h / 2, size, max_w=max_w)
        return s
    return draw


class WordsInImages(unittest.TestCase):
    def test_words_are_drawn_only_as_words_of_both_languages_inside_in_languages(self):
        s, cr = art.surface(100, 40)
        for refused in ("PLAY", "Pets' room", art.Words("OK", "好的")):
            with self.subTest(text=refused), self.assertRaises(art.ArtError):
                art.text(cr, refused, 50, 20, 20)
        for sign in ("01", "+3", "X", "x", "?", "i", "H2O", "✔", ":)"):
            with self.subTest(sign=sign):
                art.text(cr, sign, 50, 20, 20)
        with self.assertRaises(art.ArtError):
            art.in_languages(label("07"))                         # nothing to translate: no twin
        with self.assertRaises(art.ArtError):
            art.Words("Album", "Album")                            # an English copy is no translation

    def test_each_language_draws_its_own_text_in_one_size(self):
        twins = art.in_languages(label(art.Words("PLAY", "开始")))
        self.assertEqual(set(twins.surfaces), {art.ENGLISH, art.CHINESE})
        en, zh = twins[art.ENGLISH], twins[art.CHINESE]
        self.assertEqual((en.get_width(), en.get_height()), (zh.get_width(), zh.get_height()))
        self.assertNotEqual(bytes(en.get_data()), bytes(zh.get_data()))

    def test_the_chinese_text_fits_the_place_of_the_english_one(self):
        # (words, font size, max_w): a short English word, a long Chinese one, and a box.
        cases = [
            (art.Words("OK", "好的好的好的"), 30, None),
            (art.Words("GO", "开始"), 57, None),
            (art.Words("Grooming rooms", "美容室"), 56, 380),
            (art.Words("Rabbit", "非常非常长的兔子名字"), 26, 150),
        ]
        for words, size, max_w in cases:
            with self.subTest(words=words):
                twins = art.in_languages(label(words, w=460, h=120, size=size, max_w=max_w))
                en, zh = ink_box(twins[art.ENGLISH]), ink_box(twins[art.CHINESE])
                width = max_w or en[2] - en[0]
                self.assertLessEqual(zh[2] - zh[0], width + 2)
                self.assertLessEqual(zh[3] - zh[1], size + 2)
                # Centred on the same point as the English text.
                self.assertAlmostEqual((zh[0] + zh[2]) / 2, (en[0] + en[2]) / 2, delta=2)
                self.assertAlmostEqual((zh[1] + zh[3]) / 2, (en[1] + en[3]) / 2, delta=2)

    def test_the_pack_writes_an_image_and_its_twin_and_records_it(self):
        pack = Pack()
        pack.add_surface("game/sign.png", art.in_languages(label(art.Words("Album", "相册"))))
        self.assertIn("game/sign.png", pack.files)
        self.assertIn("zh-cn/game/sign.png", pack.files)
        self.assertNotEqual(pack.files["game/sign.png"], pack.files["zh-cn/game/sign.png"])
        self.assertEqual(pack.images["game/sign.png"]["size"], pack.images["zh-cn/game/sign.png"]["size"])
        self.assertEqual(pack.manifest()["worded"], ["game/sign.png"])

    def test_a_skeleton_with_words_has_its_page_and_atlas_in_both_folders(self):
        # The engine reads a page from the folder its atlas was found in: a Chinese page without
        # the atlas beside it would never be shown.
        sk = Skeleton("game/sk/button.json").bone("b")
        sk.slot("b", "b", "b").slot("plain", "b", "plain")
        sk.region("b", "b", art.in_languages(label(art.Words("PLAY", "开始"))))
        sk.region("plain", "plain", art.disc(20, art.RED))
        sk.animation("aniIdle", 1.0)
        pack = Pack()
        add_skeleton(pack, sk)
        for path in ("game/sk/button.png", "game/sk/button.atlas"):
            self.assertIn(path, pack.files)
            self.assertIn("zh-cn/" + path, pack.files)
        self.assertEqual(pack.files["game/sk/button.atlas"], pack.files["zh-cn/game/sk/button.atlas"])
        self.assertNotEqual(pack.files["game/sk/button.png"], pack.files["zh-cn/game/sk/button.png"])
        self.assertNotIn("zh-cn/game/sk/button.json", pack.files)
        self.assertEqual(pack.manifest()["worded"], ["game/sk/button.png"])


if __name__ == "__main__":
    unittest.main()
