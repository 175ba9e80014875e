"""Checks on the built pack (PETSALON_ASSET_DIR): the manifest is complete and reproducible, and
the generated files keep the rules the game relies on."""

import hashlib
import io
import json
import os
import plistlib
import re
import struct
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

import cairo

from assetgen import messages
from assetgen.build import build_pack
from assetgen.pack import Pack
from assetgen.components.framework_files import FONT_SOURCE, LANGUAGES
from tests import packdir


def png_header(data):
    """(width, height, bit depth, colour type, chunk types) of a PNG."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    w, h, depth, ctype = struct.unpack(">IIBB", data[16:26])
    chunks, i = [], 8
    while i < len(data):
        n, = struct.unpack(">I", data[i:i + 4])
        chunks.append(data[i + 4:i + 8].decode("ascii"))
        i += 12 + n
    return w, h, depth, ctype, chunks


def alpha_values(data):
    s = cairo.ImageSurface.create_from_png(io.BytesIO(data))
    raw, w, stride = bytes(s.get_data()), s.get_width(), s.get_stride()
    return [raw[y * stride + 4 * x + 3] for y in range(s.get_height()) for x in range(w)]


class Manifest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.m = packdir.manifest()

    def test_manifest_lists_exactly_the_files_on_disk_with_their_hashes(self):
        on_disk = set()
        for dirpath, _, names in os.walk(packdir.PACK):
            for n in names:
                on_disk.add(os.path.relpath(os.path.join(dirpath, n), packdir.PACK).replace(os.sep, "/"))
        self.assertEqual(on_disk - {"manifest.json"}, set(self.m["files"]))
        for path, rec in self.m["files"].items():
            data = packdir.read(path)
            self.assertEqual((len(data), hashlib.sha256(data).hexdigest()), (rec["bytes"], rec["sha256"]), path)

    def test_a_rebuild_gives_the_same_bytes(self):
        fresh = build_pack().manifest()
        self.assertEqual(json.dumps(fresh, sort_keys=True), json.dumps(self.m, sort_keys=True))

    def test_removed_files_leave_the_pack(self):
        pack = Pack()
        pack.add("a/b.txt", "1")
        with tempfile.TemporaryDirectory() as d:
            os.makedirs(os.path.join(d, "old"))
            with open(os.path.join(d, "old", "stale.png"), "w") as f:
                f.write("x")
            pack.write(d)
            self.assertEqual(sorted(os.listdir(d)), ["a", "manifest.json"])


class Images(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.m = packdir.manifest()

    def test_every_png_is_8_bit_rgba_without_time_stamp(self):
        for path in self.m["images"]:
            w, h, depth, ctype, chunks = png_header(packdir.read(path))
            with self.subTest(path=path):
                self.assertEqual((depth, ctype), (8, 6))
                self.assertNotIn("tIME", chunks)
                self.assertNotIn("tEXt", chunks)
                self.assertGreaterEqual(min(w, h), 2)
                self.assertEqual([w, h], self.m["images"][path]["size"])

    def test_sizes_the_game_measures(self):
        sizes = {
            "button/home.png": (90, 90), "button/home_click.png": (90, 90), "button/next.png": (110, 110),
            "game/common/cameraIcon.png": (100, 100), "button/camera.png": (80, 80), "button/menu.png": (90, 90),
            "button/menu_opened.png": (90, 90), "button/music_on.png": (80, 80), "button/music_def_off.png": (80, 80),
            "button/rate.png": (80, 80), "button/moregame.png": (80, 80), "button/show.png": (80, 80),
            "game/common/finger.png": (80, 100), "game/common/saved.png": (160, 80), "appIcon.png": (96, 96),
            "base/none.png": (2, 2), "game/general/arrowSmall.png": (60, 40), "game/common/arrowSmall.png": (60, 40),
            "game/common/count/num3.png": (160, 160), "game/k01_ui/count/go.png": (160, 160),
            "store/button_001.png": (120, 60), "pen/solid_brush.png": (24, 24), "particles/dot.png": (16, 16),
            "particles/star.png": (24, 24), "game/common/cloth/p003/icon/shoe12.png": (96, 96),
            "game/common/cloth/p006/icon/trousers00.png": (96, 96), "game/common/cloth/p004/icon06.png": (100, 100),
            "game/common/cloth/buttonUndo_normal.png": (88, 88), "game/common/photo/back_click.png": (90, 90),
        }
        for path, size in sizes.items():
            with self.subTest(path=path):
                self.assertEqual(tuple(self.m["images"][path]["size"]), size)

    def test_wardrobe_has_every_cell_of_every_category(self):
        from assetgen.components.wardrobe import CATEGORIES
        for cats in CATEGORIES.values():
            for stem, count, _ in cats:
                for n in range(0, count + 1):
                    self.assertIn("game/common/cloth/%s%02d.png" % (stem, n), self.m["images"])
                self.assertNotIn("game/common/cloth/%s%02d.png" % (stem, count + 1), self.m["images"])

    def test_brush_is_a_hard_disc_and_placeholder_is_empty(self):
        alphas = alpha_values(packdir.read("pen/solid_brush.png"))
        self.assertEqual(set(alphas), {0, 255})
        self.assertEqual(alphas.count(255), self.m["images"]["pen/solid_brush.png"]["coverage"])
        self.assertGreater(alphas.count(255), 400)           # pi * 12^2 = 452
        self.assertEqual(self.m["images"]["base/none.png"]["coverage"], 0)

    def test_pressed_variants_follow_the_suffix_rule(self):
        # "a/b_c.png" pressed becomes "a/b_click.png": a base with "_" in its file name breaks that.
        for path in self.m["images"]:
            m = re.fullmatch(r"(.*)_(click|opened)\.png", path)
            if not m:
                continue
            base = m.group(1) + ".png"
            with self.subTest(path=path):
                self.assertIn(base, self.m["images"])
                self.assertNotIn("_", base.rsplit("/", 1)[-1])
                self.assertEqual(self.m["images"][base]["size"], self.m["images"][path]["size"])

    def test_language_probes_all_differ(self):
        hashes = [self.m["files"]["lang_probe.png"]["sha256"]]
        hashes += [self.m["files"][l + "/lang_probe.png"]["sha256"] for l in LANGUAGES]
        self.assertEqual(len(set(hashes)), 13)


class Languages(unittest.TestCase):
    """At language 1 the search path puts "zh-cn/" first: an image with words the generator drew
    (the manifest's "worded") is there in Chinese, in the size of the English one the layouts and
    skeletons measure."""

    @classmethod
    def setUpClass(cls):
        cls.m = packdir.manifest()
        # page image -> its atlas
        cls.pages = {path.rsplit("/", 1)[0] + "/" + page["name"]: path
                     for path, rec in cls.m["atlases"].items() for page in rec["pages"]}

    def test_every_image_with_words_has_a_chinese_twin_of_its_size(self):
        self.assertTrue(self.m["worded"])
        pages = self.pages
        for path in self.m["worded"]:
            twin = "zh-cn/" + path
            with self.subTest(path=path):
                self.assertIn(path, self.m["images"])
                self.assertIn(twin, self.m["images"])
                self.assertEqual(self.m["images"][twin]["size"], self.m["images"][path]["size"])
                self.assertNotEqual(self.m["files"][twin]["sha256"], self.m["files"][path]["sha256"])
                if path in pages:  # the engine reads a page from its atlas's folder
                    atlas = pages[path]
                    self.assertEqual(packdir.read("zh-cn/" + atlas), packdir.read(atlas))

    def test_the_chinese_folder_holds_only_twins(self):
        worded = set(self.m["worded"])
        atlases = {self.pages[p] for p in worded if p in self.pages}
        for path in self.m["files"]:
            if not path.startswith("zh-cn/") or path == "zh-cn/lang_probe.png":
                continue
            with self.subTest(path=path):
                self.assertIn(path[len("zh-cn/"):], worded | atlases)


class Layouts(unittest.TestCase):
    AREAS = re.compile(r"(.*Area\d*|detailLayer|scrollBgLayer|zoomLayer|heartLayer|text_limited|touch_node)$")

    @classmethod
    def setUpClass(cls):
        cls.m = packdir.manifest()

    def test_layouts_are_version_two_and_name_existing_files(self):
        for path in self.m["layouts"]:
            doc = json.loads(packdir.read(path))
            with self.subTest(path=path):
                self.assertNotIn("widgetTree", doc)
                self.assertEqual(doc["Content"]["Content"]["ObjectData"]["ctype"], "LayerObjectData")
                for n in self.m["layouts"][path]["nodes"]:
                    for f in n.get("files", []):
                        self.assertIn(f, self.m["files"], n["name"])

    def test_node_rules(self):
        for path, rec in self.m["layouts"].items():
            for n in rec["nodes"]:
                with self.subTest(path=path, node=n["name"]):
                    if self.AREAS.match(n["name"]):
                        self.assertGreater(min(n["size"]), 0, "areas need a size")
                    if n["name"] in ("itemModel", "mode01", "mode02", "modeLayer"):
                        self.assertEqual((n["position"], n["visible"]), ([-3000, -3000], True))
                    if n["name"].startswith("node_"):
                        self.assertTrue(n["visible"])
                    self.assertFalse(n["name"] == "" or "%" in n["name"])
        for path in self.m["layouts"]:
            text = packdir.read(path).decode("utf-8")
            with self.subTest(path=path):
                self.assertNotIn('"AutoPlay": true', text)
                self.assertNotIn("CallBackName", text)
                self.assertNotIn("EditorOnly", text)

    def test_names_the_code_looks_up(self):
        want = {
            "game/json/snapshot.json": ["flash", "mainLayer", "bg", "pic", "close", "button1", "text1", "button3"],
            "game/json/snapshot01.json": ["button4", "text4"],
            "game/json/infoDialog.json": ["contact_us", "like_us", "rate_us", "text", "close", "text_limited"],
            "game/json/popup.json": ["text", "icon", "heart", "heartLb", "yes", "no", "ok", "close", "button_back"],
            "game/json/albumPop.json": ["tips", "ok"],
            "game/json/p106_popup.json": ["text", "yes", "no", "back", "ok"],
            "game/json/common.json": ["Goodjob", "Prettygood", "Bravo", "Welldone"],
            "game/json/p061_loading1.json": ["ani_panda"],
            "game/json/p062_loading2.json": ["ani_animal"],
            "game/json/heart_json.json": ["heartLayer", "bg", "heart", "heartNum", "addNumLb", "Particle", "tips",
                                          "new"],
            "game/json/ItemsLayer_json.json": ["layer01", "typeLayer", "item01", "item04", "boxFront", "iconSp",
                                               "openBoxBack", "openBoxDown", "openBoxUp", "detailLayer",
                                               "scrollBgLayer", "itemModel", "icon", "iconBg", "heartLb", "lineBg"],
            "game/json/finish_camera.json": ["ani_flashlight", "cameraBtnLayer", "bg", "Button"],
            "game/json/Photograph.json": ["bgLayer", "layer_pos", "photoPos1", "photoPos4", "back", "next",
                                          "mode01", "mode02", "deco_frame", "picture", "pictureArea", "capArea",
                                          "share_icon", "photos_icon", "close", "btnLb"],
            "game/json/p100_test.json": ["zoomLayer", "zoomPosOff", "touchingSp", "zoomBtn", "bodyBtn", "albumBtn",
                                         "cameraBtn", "imageCloseBtn", "imageArea", "imageSp"],
        }
        for path, names in want.items():
            have = {n["name"] for n in self.m["layouts"][path]["nodes"]}
            with self.subTest(path=path):
                self.assertEqual(set(names) - have, set())

    def test_timeline_ranges(self):
        want = {"game/json/snapshot.json": ["aniFlash", "aniShow", "aniClose"],
                "game/json/p106_popup.json": ["popIn", "popOut"], "game/json/p100_test.json": ["imageIn", "imageout"]}
        for path, ranges in want.items():
            self.assertEqual(self.m["layouts"][path]["ranges"], ranges)
        # Frame 0 is applied on load: the test scene's photo area starts transparent.
        doc = json.loads(packdir.read("game/json/p100_test.json"))
        tl = doc["Content"]["Content"]["Animation"]["Timelines"][0]
        self.assertEqual((tl["Property"], tl["Frames"][0]["FrameIndex"], tl["Frames"][0]["Value"]), ("Alpha", 0, 0))


    # Room the scenes leave after a list's last entry (the panda's entries are layers whose box
    # is their centre point).
    LIST_ROOM = {"game/json/p006_panda.json": 50}

    def opaque_box(self, path):
        """(left, bottom, right, top) of an image's visible pixels about its centre; the whole image
        when it is blank (it stands for what the item's skeleton draws)."""
        s = cairo.ImageSurface.create_from_png(io.BytesIO(packdir.read(path)))
        raw, w, h, stride = bytes(s.get_data()), s.get_width(), s.get_height(), s.get_stride()
        rows = [y for y in range(h) if any(raw[y * stride + 4 * x + 3] for x in range(w))]
        if not rows:
            return -w / 2, -h / 2, w / 2, h / 2
        cols = [x for x in range(w) if any(raw[y * stride + 4 * x + 3] for y in rows)]
        return cols[0] - w / 2, h / 2 - rows[-1] - 1, cols[-1] + 1 - w / 2, h / 2 - rows[0]

    def drawn_and_entry_box(self, item):
        """The item's drawn box and the box the reader takes as its entry, in the list's space."""
        x, y = item["Position"]["X"], item["Position"]["Y"]
        if item["ctype"] == "SpriteObjectData":
            path = item["FileData"]["Path"]
            sx, sy = item.get("Scale", {}).get("ScaleX", 1), item.get("Scale", {}).get("ScaleY", 1)
            l, b, r, t = self.opaque_box(path)
            w, h = self.m["images"][path]["size"]
            return (x + l * sx, y + b * sy, x + r * sx, y + t * sy), (x - w * sx / 2, y - h * sy / 2)
        boxes = [self.drawn_and_entry_box(c)[0] for c in item.get("Children", []) if c["ctype"] == "SpriteObjectData"]
        drawn = (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes))
        return (x + drawn[0], y + drawn[1], x + drawn[2], y + drawn[3]), (x, y)

    def test_sidebar_lists_draw_inside_their_panels_and_show_every_item(self):
        def lists(node):
            for c in node.get("Children", []):
                if c["ctype"] == "ScrollViewObjectData":
                    yield node, c
                yield from lists(c)

        seen = 0
        for path in self.m["layouts"]:
            doc = json.loads(packdir.read(path))
            for sidebar, scroll in lists(doc["Content"]["Content"]["ObjectData"]):
                panels = [c for c in sidebar["Children"] if c.get("FileData", {}).get("Path", "").endswith("sidebar.png")]
                if not panels:
                    continue
                seen += 1
                with self.subTest(path=path, sidebar=sidebar["Name"]):
                    self.assertTrue(scroll.get("ClipAble"), "the list draws only inside its area")
                    panel = panels[0]
                    pw, ph = self.m["images"][panel["FileData"]["Path"]]["size"]
                    x0, y0 = scroll["Position"]["X"], scroll["Position"]["Y"]
                    w, h = scroll["Size"]["X"], scroll["Size"]["Y"]
                    px, py = panel["Position"]["X"] - pw / 2, panel["Position"]["Y"] - ph / 2
                    self.assertTrue(px < x0 and x0 + w < px + pw and py < y0 and y0 + h < py + ph,
                                    "the list lies inside its panel")
                    boxes = [self.drawn_and_entry_box(item) for item in scroll["Children"]]
                    for (l, b, r, t), _ in boxes:
                        self.assertTrue(0 <= l and r <= w, "every item fits the list's width")
                    self.assertLessEqual(max(d[3] for d, _ in boxes), h, "the first item shows whole at rest")
                    # The reader scrolls until the lowest entry box reaches the list's bottom.
                    reach = max(0, -min(e[1] for _, e in boxes)) + self.LIST_ROOM.get(path, 0)
                    self.assertGreaterEqual(min(d[1] for d, _ in boxes) + reach, 0,
                                            "the last item shows whole at the list's end")
        self.assertEqual(seen, 9)

class Skeletons(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.m = packdir.manifest()

    def test_atlases_match_their_pages_and_skeletons(self):
        for path, rec in self.m["atlases"].items():
            text = packdir.read(path).decode("utf-8")
            lines = text.split("\n")
            folder = path.rsplit("/", 1)[0] + "/"
            with self.subTest(path=path):
                self.assertNotIn("\r", text)
                self.assertEqual(lines[0], "")
                page = lines[1]
                w, h = png_header(packdir.read(folder + page))[:2]
                self.assertEqual(lines[2], "size: %d,%d" % (w, h))
                boxes = []
                for m in re.finditer(r"\n(\S[^\n]*)\n  rotate: false\n  xy: (\d+), (\d+)\n  size: (\d+), (\d+)\n"
                                     r"  orig: (\d+), (\d+)\n  offset: 0, 0\n  index: -1", text):
                    x, y, rw, rh, ow, oh = map(int, m.groups()[1:])
                    self.assertEqual((rw, rh), (ow, oh))
                    self.assertLessEqual(x + rw, w)
                    self.assertLessEqual(y + rh, h)
                    boxes.append((x, y, rw, rh))
                self.assertEqual(len(boxes), len(rec["regions"]))
                for i, a in enumerate(boxes):
                    for b in boxes[i + 1:]:
                        self.assertFalse(a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and
                                         a[1] < b[1] + b[3] and b[1] < a[1] + a[3], "regions overlap")

        for path, rec in self.m["skeletons"].items():
            doc = json.loads(packdir.read(path))
            regions = self.m["atlases"][rec["atlas"]]["regions"]
            with self.subTest(path=path):
                self.assertEqual(list(doc["skins"])[0], "default")
                self.assertEqual(doc["bones"][0], {"name": "root"})
                for skin in doc["skins"].values():
                    for atts in skin.values():
                        for key, att in atts.items():
                            self.assertEqual(regions[att.get("name", key)], [att["width"], att["height"]])
                self.assertTrue(rec["animations"])
                for name, d in rec["animations"].items():
                    self.assertGreater(d, 0, name)

    def test_animation_lengths_the_flows_wait_for(self):
        want = {"game/p06x_loading/sk/panda.json": {"aniIn": 1.2, "aniIdle": 1.0},
                "game/p06x_loading/sk/animals.json": {"aniIdle01": 1.0, "aniIdle02": 1.0},
                "game/common/sk/heart.json": {"aniIdle": 1.0, "aniAct": 0.5, "aniRise": 0.4},
                "game/common/sk/flashlight.json": {"aniAct": 0.7}}  # ends with the white flash
        for path, anims in want.items():
            self.assertEqual(self.m["skeletons"][path]["animations"], anims)


class OtherFormats(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.m = packdir.manifest()

    def test_message_files(self):
        for path, lang in messages.FILES.items():
            root = ET.fromstring(packdir.read(path))
            with self.subTest(path=path):
                self.assertEqual(root.tag, "XML_TABLE")
                rows = [list(e.attrib.items()) for e in root]
                self.assertTrue(all(r[0][0] == "Key" and r[1][0] == "Text" for r in rows))
                texts = {r[0][1]: r[1][1] for r in rows}
                self.assertEqual(list(texts), messages.KEYS)
                for key, t in texts.items():
                    self.assertTrue(t, key)
                    self.assertEqual(t.count("<color="), t.count("</color>"), key)
                # Every text of the Chinese table is Chinese, and none of the English one is.
                chinese = [k for k, t in texts.items() if re.search(r"[\u4e00-\u9fff]", t)]
                if lang == 0:
                    self.assertEqual(chinese, [])
                if lang == 1:
                    self.assertEqual(chinese, list(texts))
        raw = packdir.read("configXml/MessageTemplate.xml").decode("utf-8")
        self.assertIn("&lt;color=FF0000&gt;hearts&lt;/color&gt;", raw)

    def test_font_is_the_system_face_with_its_licence(self):
        with open(FONT_SOURCE, "rb") as f:
            self.assertEqual(packdir.read("fonts/wqy-microhei.ttc"), f.read())
        self.assertIn(b"Apache", packdir.read("fonts/LICENSE-wqy-microhei.txt"))

    def test_particles(self):
        for path, rec in self.m["particles"].items():
            p = plistlib.loads(packdir.read(path))
            name = path.rsplit("/", 1)[-1][:-len(".plist")]
            with self.subTest(path=path):
                self.assertLessEqual(p["maxParticles"], 40)
                self.assertIn("particles/" + p["textureFileName"], self.m["files"])
                if name.startswith("lay_"):
                    self.assertIn(p["duration"], (-1.0, 1.0))
                else:
                    self.assertTrue(0.3 <= p["duration"] <= 0.8, p["duration"])

    def test_shaders_compile_as_glsl_es_100_with_the_engine_names(self):
        for path in [p for p in self.m["files"] if p.startswith("shader/")]:
            src = packdir.read(path).decode("utf-8")
            stage = "frag" if path.endswith(".fsh") else "vert"
            with self.subTest(path=path), tempfile.TemporaryDirectory() as d:
                f = os.path.join(d, "s." + stage)
                with open(f, "w") as out:
                    out.write("#version 100\n" + src)
                r = subprocess.run(["glslangValidator", f], capture_output=True, text=True)
                self.assertEqual(r.returncode, 0, r.stdout)
                self.assertIn("v_texCoord", src)
                if stage == "frag":
                    self.assertIn("uniform sampler2D u_texture", src)
        self.assertEqual(len([p for p in self.m["files"] if p.startswith("shader/")]), 6)


if __name__ == "__main__":
    unittest.main()
