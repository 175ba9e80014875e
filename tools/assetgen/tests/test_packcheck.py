import unittest

from assetgen import messages, packcheck


def manifest():
    return {
        "files": {p: {} for p in ["button/home.png", "game/x/item01.png", "game/x/item02.png",
                                  "particles/step04.plist", "game/sk/a.json", "game/json/a.json"]},
        "layouts": {"game/json/a.json": {"nodes": [
            {"name": "panel", "kind": "LayerObjectData", "parent": ""},
            {"name": "text", "kind": "TextObjectData", "parent": "panel"},
            {"name": "x", "kind": "LayerObjectData", "parent": ""},
            {"name": "x", "kind": "SpriteObjectData", "parent": "panel"},
        ]}},
        "skeletons": {"game/sk/a.json": {"animations": {"aniIdle": 1.0}, "skins": {"default": ["a"], "red": ["a"]},
                                         "slots": [{"name": "body"}]}},
        "messages": {p: ["common:yes"] for p in messages.FILES},
    }


class SourceScan(unittest.TestCase):
    def problems(self, source):
        c = packcheck.Checker(manifest())
        c.scan_text("x.cpp", source)
        return c.problems

    def test_table_of_cases(self):
        cases = [
            ('auto a = "button/home.png";', 0),
            ('auto a = "button/away.png";', 1),
            ('// "button/away.png" in a comment\n/* "game/none.png" */', 0),
            ('f("game/x/item%02d.png");', 0),                   # a pattern must match a file
            ('f("game/y/item%02d.png");', 1),
            ('assetPattern("game/x/item%02d.png", 1, 2);', 0),
            ('assetPattern("game/x/item%02d.png", 1, 3);', 1),  # item03 missing
            ('layoutNode("game/json/a.json", "text", Kind::Text, "panel");', 0),
            ('layoutNode("game/json/a.json", "text", Kind::Sprite);', 1),
            ('layoutNode("game/json/a.json", "gone", Kind::Layer);', 1),
            ('layoutNode("game/json/a.json", "gone", Kind::Layer, nullptr, true);', 0),
            # The first entry of a name answers a typed look-up: "x" is a layer, so a sprite look-up fails...
            ('layoutNode("game/json/a.json", "x", Kind::Sprite);', 1),
            # ...unless the code finds it as a child of its parent.
            ('layoutNode("game/json/a.json", "x", Kind::Sprite, "panel");', 0),
            ('layoutNode("game/json/b.json", "x", Kind::Layer);', 2),  # file and node
            ('skeletonAnimation("game/sk/a.json", "aniIdle");', 0),
            ('skeletonAnimation("game/sk/a.json", "aniIn");', 1),
            ('skeletonSkin("game/sk/a.json", "red"); skeletonSlot("game/sk/a.json", "body");', 0),
            ('skeletonSkin("game/sk/a.json", "blue");', 1),
            ('messageKey("common:yes");', 0),
            ('messageKey("common:maybe");', 4),                 # missing from all four files
            ('particleName("step04"); particleName("nope");', 1),
            ('auto s = "a \\"button/away.png\\" b";', 0),       # not a literal of its own
            ('auto r = R"(button/away.png)";', 1),
        ]
        for source, count in cases:
            with self.subTest(source=source):
                self.assertEqual(len(self.problems(source)), count, self.problems(source))

    def test_problem_names_file_and_line(self):
        self.assertEqual(self.problems('\n\nauto a = "button/away.png";'),
                         ["x.cpp:3: pack lacks 'button/away.png'"])


if __name__ == "__main__":
    unittest.main()
