import unittest

from assetgen.layout import B, K, L, Layout, LayoutError, N, S, T, Timeline, cut2, root


class TwoDecimalCut(unittest.TestCase):
    def test_cut_matches_the_reader(self):
        for value, read in [(1.4, 1.39), (10.129, 10.12), (-10.129, -10.12), (681.5, 681.5), (0.25, 0.25),
                            (1.75, 1.75), (-3000, -3000), (0.1, 0.1)]:
            with self.subTest(value=value):
                self.assertAlmostEqual(cut2(value), read, places=5)

    def test_writer_refuses_numbers_the_cut_changes(self):
        for node in [S("a", "x.png", (1.4, 0)), L("a", size=(10.129, 1)), N("a", scale=(0.35, 0.35)),
                     S("a", "x.png", anchor=(0.333, 0.5)), N("a", rotation=2.675)]:
            with self.subTest(node=node.name), self.assertRaises(LayoutError):
                Layout("t.json", root(children=[node])).document()


class Document(unittest.TestCase):
    def layout(self):
        return Layout("game/json/t.json", root(children=[
            L("panel", (10, 20), (300, 200), children=[
                S("pic", "a.png", (5, 5)),
                T("label", "Hi", (1, 2), box=(100, 40)),
            ]),
            K("sk", "game/sk/a.json"),
            B("btn", "b.png", size=(57, 82), pressed="c.png"),
            N("spot", scale=(1.5, 1.5), visible=False),
        ]), ranges=[("aniIn", 0, 10), ("aniOut", 10, 20)],
            timelines=[Timeline("panel", "Alpha", [(0, 0), (10, 255)]), Timeline("pic", "Scale", [(0, (1, 1))])])

    def test_version_two_shape_and_child_order(self):
        doc = self.layout().document()
        self.assertNotIn("widgetTree", doc)
        content = doc["Content"]["Content"]
        obj = content["ObjectData"]
        self.assertEqual(obj["ctype"], "LayerObjectData")
        self.assertEqual(obj["Size"], {"X": 1363, "Y": 768})
        self.assertEqual([c["Name"] for c in obj["Children"]], ["panel", "sk", "btn", "spot"])
        self.assertEqual(content["AnimationList"], [{"Name": "aniIn", "StartIndex": 0, "EndIndex": 10},
                                                    {"Name": "aniOut", "StartIndex": 10, "EndIndex": 20}])
        self.assertEqual(content["Animation"]["Duration"], 21)
        sk = obj["Children"][1]
        self.assertEqual((sk["JsonFile"], sk["AutoPlay"], sk["AnchorPoint"]),
                         ({"Path": "game/sk/a.json"}, False, {"ScaleX": 0.5, "ScaleY": 0.5}))
        self.assertFalse(obj["Children"][3]["VisibleForFrame"])
        label = obj["Children"][0]["Children"][1]
        self.assertTrue(label["IsCustomSize"])
        self.assertEqual(label["FontResource"], {"Path": "fonts/wqy-microhei.ttc"})

    def test_animated_nodes_get_distinct_action_tags_that_timelines_use(self):
        content = self.layout().document()["Content"]["Content"]
        panel = content["ObjectData"]["Children"][0]
        pic = panel["Children"][0]
        self.assertNotEqual(panel["ActionTag"], pic["ActionTag"])
        self.assertEqual([t["ActionTag"] for t in content["Animation"]["Timelines"]],
                         [panel["ActionTag"], pic["ActionTag"]])
        self.assertNotIn("ActionTag", content["ObjectData"]["Children"][1])

    def test_record_gives_parent_paths_kinds_and_files(self):
        rec = self.layout().record()
        by = {n["name"]: n for n in rec["nodes"]}
        self.assertEqual(by["pic"]["parent"], "panel")
        self.assertEqual(by["panel"]["parent"], "")
        self.assertEqual(by["btn"]["files"], ["b.png", "c.png"])
        self.assertEqual(by["label"]["kind"], "TextObjectData")
        self.assertNotIn("files", by["label"])          # the font is not a per-node asset
        self.assertEqual(rec["ranges"], ["aniIn", "aniOut"])

    def test_bad_timelines_are_refused(self):
        bad = [
            dict(ranges=[("a", 0, 10), ("b", 5, 15)]),                              # overlap
            dict(timelines=[Timeline("nobody", "Alpha", [(0, 0)])]),                # unknown node
            dict(timelines=[Timeline("twice", "Alpha", [(0, 0)])]),                 # ambiguous node
        ]
        for kw in bad:
            with self.subTest(kw=kw), self.assertRaises(LayoutError):
                Layout("t.json", root(children=[N("twice"), N("twice")]), **kw)


if __name__ == "__main__":
    unittest.main()
