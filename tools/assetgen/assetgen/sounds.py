"""Sounds: the sound table's files as sine tones of known, distinct lengths, encoded with lame.

Each file i of FILES (in this order) is a 44,100 Hz mono 16-bit tone of 220 Hz x 2^(i/48) with
10 ms fades, so a recorded mix shows which file sounded, and lasts the seconds given beside it
(50 ms apart; every file with a stop timer outlasts it). lame keeps its Info tag, from which a
gapless decoder gets the exact sample count; the manifest records the intended count.
"""

import concurrent.futures
import math
import os
import struct
import subprocess
import tempfile
import wave

RATE = 44100
FADE = 0.010
LAME = ["lame", "--cbr", "-b", "64", "-m", "m", "--silent"]

FILES = [
    ('000.mp3', 0.40),
    ('001.mp3', 0.45),
    ('002.mp3', 0.50),
    ('22222.mp3', 0.55),
    ('button.mp3', 0.60),
    ('camera.mp3', 0.65),
    ('close.mp3', 0.70),
    ('Common_movein.mp3', 0.75),
    ('Common_show.mp3', 0.80),
    ('fly.mp3', 0.85),
    ('homepage01.mp3', 0.90),
    ('Homepage_button.mp3', 0.95),
    ('itemin.mp3', 1.00),
    ('loading1.mp3', 1.05),
    ('movein.mp3', 1.10),
    ('popin.mp3', 1.15),
    ('popup.mp3', 1.20),
    ('star.mp3', 1.25),
    ('UI1.mp3', 1.30),
    ('UI2.mp3', 1.35),
    ('UI3.mp3', 1.40),
    ('UI4.mp3', 1.45),
    ('UI5.mp3', 1.50),
    ('111.mp3', 1.55),
    ('222.mp3', 1.60),
    ('333.mp3', 1.65),
    ('brush.mp3', 1.70),
    ('bubble.mp3', 1.75),
    ('comb.mp3', 1.80),
    ('curler.mp3', 1.85),
    ('eyelash.mp3', 1.90),
    ('nailbrush_1.mp3', 1.95),
    ('nailbrush_2.mp3', 2.00),
    ('nailclippers.mp3', 2.05),
    ('nipper_catch.mp3', 2.10),
    ('nipper_drop.mp3', 2.15),
    ('open.mp3', 2.20),
    ('pen.mp3', 2.25),
    ('pepper01.mp3', 2.30),
    ('pepper02.mp3', 2.35),
    ('perm.mp3', 2.40),
    ('polish.mp3', 2.45),
    ('razor_action_1.mp3', 2.50),
    ('razor_action_2.mp3', 2.55),
    ('razor_action_3.mp3', 2.60),
    ('razor_idle.mp3', 2.65),
    ('scissor.mp3', 2.70),
    ('spray.mp3', 2.75),
    ('water01.mp3', 2.80),
    ('water02.mp3', 2.85),
    ('wind.mp3', 2.90),
    ('woodenbrush.mp3', 2.95),
    ('bing.mp3', 3.00),
    ('cloth.mp3', 3.05),
    ('correct01.mp3', 3.10),
    ('flashing.mp3', 3.15),
    ('step04.mp3', 3.20),
    ('vary02.mp3', 3.25),
    ('P022_004.mp3', 3.30),
    ('P022_005.mp3', 3.35),
    ('P022_006.mp3', 3.40),
    ('P024_002.mp3', 3.45),
    ('P024_003.mp3', 3.50),
    ('P051_001.mp3', 3.55),
    ('P051_002.mp3', 3.60),
    ('P051_003.mp3', 3.65),
    ('show_001.mp3', 3.70),
    ('cat_cat01.mp3', 3.75),
    ('cat_cat02.mp3', 3.80),
    ('cat_cat03.mp3', 3.85),
    ('cat_cat04.mp3', 3.90),
    ('cat_cat05.mp3', 3.95),
    ('dog_dog01.mp3', 4.00),
    ('dog_dog02.mp3', 4.05),
    ('dog_dog03.mp3', 4.10),
    ('dog_dog04.mp3', 4.15),
    ('dog_dog05.mp3', 4.20),
    ('panda_panda01.mp3', 4.25),
    ('panda_panda02.mp3', 4.30),
    ('panda_panda03.mp3', 4.35),
    ('panda_panda04.mp3', 4.40),
    ('panda_panda05.mp3', 4.45),
    ('parrot_parrot01.mp3', 4.50),
    ('parrot_parrot02.mp3', 4.55),
    ('parrot_parrot03.mp3', 4.60),
    ('parrot_parrot04.mp3', 4.65),
    ('parrot_parrot05.mp3', 4.70),
    ('poddle_poddle01.mp3', 4.75),
    ('poddle_poddle02.mp3', 4.80),
    ('poddle_poddle03.mp3', 4.85),
    ('poddle_poddle04.mp3', 4.90),
    ('poddle_poddle05.mp3', 4.95),
    ('poddle_poddle06.mp3', 5.00),
    ('rabbit_rabbit01.mp3', 5.05),
    ('rabbit_rabbit02.mp3', 5.10),
    ('rabbit_rabbit03.mp3', 5.15),
    ('rabbit_rabbit04.mp3', 5.20),
    ('rabbit_rabbit05.mp3', 5.25),
    ('rabbit_rabbit06.mp3', 5.30),
    ('narrator_girl_01.mp3', 5.35),
    ('narrator_girl_02.mp3', 5.40),
    ('narrator_girl_03.mp3', 5.45),
    ('narrator_girl_04.mp3', 5.50),
    ('narrator_girl_ablum01.mp3', 5.55),
    ('narrator_girl_ablum02.mp3', 5.60),
    ('narrator_girl_ablum03.mp3', 5.65),
    ('narrator_girl_cloth00.mp3', 5.70),
    ('narrator_girl_cloth01.mp3', 5.75),
    ('narrator_girl_cloth02.mp3', 5.80),
    ('narrator_girl_cloth03.mp3', 5.85),
    ('narrator_girl_delphoto.mp3', 5.90),
    ('narrator_girl_game01.mp3', 5.95),
    ('narrator_girl_game02.mp3', 6.00),
    ('narrator_girl_game03.mp3', 6.05),
    ('narrator_girl_game04.mp3', 6.10),
    ('narrator_girl_game05.mp3', 6.15),
    ('narrator_girl_game06.mp3', 6.20),
    ('narrator_girl_gift01.mp3', 6.25),
    ('narrator_girl_leave.mp3', 6.30),
    ('narrator_girl_scene01.mp3', 6.35),
    ('narrator_girl_scene02.mp3', 6.40),
    ('narrator_girl_scene03.mp3', 6.45),
    ('narrator_girl_scene04.mp3', 6.50),
    ('narrator_girl_scene05.mp3', 6.55),
    ('narrator_girl_tittle.mp3', 6.60),
    ('bgm001.mp3', 10.00),
    ('bgm002.mp3', 11.00),
    ('bgm003.mp3', 12.00),
    ('bgm004.mp3', 13.00),
]

# Groups of the sound table in table order, and the files of the rows whose file is not the one
# the naming rule gives.
GROUPS = [
    ("Common", "button camera close popup popIn itemIn move itemGrab itemReturn UI1 UI2 UI3 UI4 UI5 "
               "22222 loading1 loading2 star show movein 000 homepage01 homepage02 fly"),
    ("BGM", "001 002 003 004"),
    ("Effect", "step04 vary02 bling cloth correct01 flashing01"),
    ("Tool", "scissors razor_idle razor_action brush woodenbrush bubble water01 wind comb water02 eyeshaow "
             "eyelash spray nailfile nailbrush nailclippers nipper_catch nipper_drop curler pepper01 pepper02 "
             "perm open pen 111 222 333"),
    ("show", "001"),
    ("p051", "001 002 003 005"),
    ("p024", "001 002 003"),
    ("p022", "001 002 003 004 005 006"),
    ("narrator", "girl girl_01 girl_02 girl_03 girl_04 girl_cloth00 girl_cloth girl_tittle girl_delphoto "
                 "girl_ablum01 girl_ablum02 girl_ablum03 girl_gift01 girl_scene01 girl_scene02 girl_scene03 "
                 "girl_scene04 girl_scene05 girl_leave girl_game01 girl_game02 girl_game03 girl_game04 "
                 "girl_game05 girl_game06"),
    ("dog", " ".join("dog_%02d" % i for i in range(1, 6))),
    ("cat", " ".join("cat_%02d" % i for i in range(1, 6))),
    ("panda", " ".join("panda_%02d" % i for i in range(1, 6))),
    ("rabbit", " ".join("rabbit_%02d" % i for i in range(1, 7))),
    ("poddle", " ".join("poddle_%02d" % i for i in range(1, 7))),
    ("parrot", " ".join("parrot_%02d" % i for i in range(1, 6))),
]

OWN_FILES = {
    "Common:popIn": "popin", "Common:itemIn": "itemin", "Common:move": "movein",
    "Common:itemGrab": "001", "Common:itemReturn": "002", "Common:loading2": "movein",
    "Common:show": "Common_show", "Common:movein": "Common_movein", "Common:homepage02": "Homepage_button",
    "Effect:bling": "bing", "Effect:flashing01": "flashing", "Tool:scissors": "scissor",
    "Tool:razor_action": "razor_action_1:razor_action_2:razor_action_3", "Tool:eyeshaow": "eyelash",
    "Tool:nailfile": "polish", "Tool:nailbrush": "nailbrush_1:nailbrush_2", "p051:005": "camera",
    "p024:001": "001", "p022:001": "nipper_drop", "p022:002": "001", "p022:003": "pepper01",
    "narrator:girl": "narrator_girl_01:narrator_girl_02:narrator_girl_03:narrator_girl_04",
    "narrator:girl_cloth": "narrator_girl_cloth01:narrator_girl_cloth02:narrator_girl_cloth03",
}


def _rule_file(group, name):
    if group in ("Common", "Effect", "Tool"):
        return name
    if group == "BGM":
        return "bgm" + name
    if group in ("show", "p051", "p024", "p022"):
        return (group[0].upper() + group[1:] if group.startswith("p") else group) + "_" + name
    if group == "narrator":
        return "narrator_" + name
    return group + "_" + name.replace("_", "")


def _table():
    rows = []
    for group, names in GROUPS:
        for name in names.split():
            key = group + ":" + name
            stems = OWN_FILES.get(key, _rule_file(group, name)).split(":")
            rows.append((key, ["sound/%s.mp3" % s for s in stems]))
    return rows


TABLE = _table()   # (key, [files]) for the 132 rows


def tone(index, seconds):
    """16-bit mono PCM bytes of file index's tone."""
    n = int(round(seconds * RATE))
    freq = 220.0 * 2.0 ** (index / 48.0)
    fade = int(FADE * RATE)
    w = 2.0 * math.pi * freq / RATE
    amp = 9000.0
    out = bytearray(2 * n)
    for i in range(n):
        g = min(1.0, i / fade, (n - 1 - i) / fade)
        struct.pack_into("<h", out, 2 * i, int(amp * g * math.sin(w * i)))
    return bytes(out), n


def _encode(job):
    index, name, seconds, tmp = job
    pcm, n = tone(index, seconds)
    wav = os.path.join(tmp, "%03d.wav" % index)
    mp3 = os.path.join(tmp, "%03d.mp3" % index)
    with wave.open(wav, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm)
    subprocess.run(LAME + [wav, mp3], check=True)
    with open(mp3, "rb") as f:
        return name, f.read(), n


def build(pack, jobs=None):
    with tempfile.TemporaryDirectory(prefix="assetgen-") as tmp:
        work = [(i, name, sec, tmp) for i, (name, sec) in enumerate(FILES)]
        workers = jobs or min(8, os.cpu_count() or 2)
        with concurrent.futures.ProcessPoolExecutor(max_workers=workers) as ex:
            for name, data, samples in ex.map(_encode, work):
                path = "sound/" + name
                pack.add(path, data)
                pack.sounds[path] = {"rate": RATE, "samples": samples, "seconds": samples / RATE}
