import struct
import unittest

from assetgen import sounds
from tests import packdir


def info_tag_samples(data):
    """Sample count a gapless decoder takes from lame's Info tag: frames x 1152 - delay - padding."""
    i = data.find(b"Info")
    if i < 0 or i > 64:
        return None
    flags, frames = struct.unpack(">II", data[i + 4:i + 12])
    if not flags & 1:
        return None
    dp = data[i + 141:i + 144]
    delay = (dp[0] << 4) | (dp[1] >> 4)
    padding = ((dp[1] & 15) << 8) | dp[2]
    return frames * 1152 - delay - padding


class SoundTable(unittest.TestCase):
    def test_rows_name_exactly_the_files_written(self):
        files = [f for _, fs in sounds.TABLE for f in fs]
        self.assertEqual(len(sounds.TABLE), 132)
        self.assertEqual(len(files), 140)
        self.assertEqual(set(files), {"sound/" + n for n, _ in sounds.FILES})
        self.assertEqual(len(sounds.FILES), 129)

    def test_naming_rule_and_shared_files(self):
        table = dict(sounds.TABLE)
        cases = [
            ("Tool:comb", ["sound/comb.mp3"]), ("BGM:003", ["sound/bgm003.mp3"]),
            ("p051:002", ["sound/P051_002.mp3"]), ("show:001", ["sound/show_001.mp3"]),
            ("narrator:girl_scene03", ["sound/narrator_girl_scene03.mp3"]),
            ("dog:dog_02", ["sound/dog_dog02.mp3"]), ("poddle:poddle_06", ["sound/poddle_poddle06.mp3"]),
            ("Common:itemGrab", ["sound/001.mp3"]), ("p024:001", ["sound/001.mp3"]),
            ("Tool:eyeshaow", ["sound/eyelash.mp3"]), ("Tool:nailbrush",
                                                       ["sound/nailbrush_1.mp3", "sound/nailbrush_2.mp3"]),
        ]
        for key, files in cases:
            with self.subTest(key=key):
                self.assertEqual(table[key], files)

    def test_lengths_distinct_and_stop_timed_files_outlast_their_timer(self):
        secs = dict(sounds.FILES)
        self.assertEqual(len(set(secs.values())), len(secs))
        stop = {"Tool:brush": 0.4, "Tool:comb": 0.7, "Tool:eyeshaow": 0.6, "Tool:eyelash": 0.6,
                "Tool:nailfile": 0.6, "Tool:nailbrush": 0.7, "Tool:razor_action": 0.6, "Tool:woodenbrush": 0.7}
        table = dict(sounds.TABLE)
        for key, t in stop.items():
            for f in table[key]:
                self.assertGreater(secs[f[len("sound/"):]], t, f)

    def test_tone_has_exact_length_and_fades_to_silence(self):
        pcm, n = sounds.tone(3, 0.35)
        self.assertEqual(n, 15435)
        self.assertEqual(len(pcm), 2 * n)
        first, last = struct.unpack("<h", pcm[:2])[0], struct.unpack("<h", pcm[-2:])[0]
        self.assertEqual((first, last), (0, 0))


class EncodedSounds(unittest.TestCase):
    def test_every_mp3_decodes_to_the_manifest_length(self):
        m = packdir.manifest()
        self.assertEqual(len(m["sounds"]), 129)
        for path, rec in m["sounds"].items():
            with self.subTest(path=path):
                self.assertEqual(info_tag_samples(packdir.read(path)), rec["samples"])
                self.assertEqual(rec["samples"], round(dict(sounds.FILES)[path[6:]] * 44100))


if __name__ == "__main__":
    unittest.main()
