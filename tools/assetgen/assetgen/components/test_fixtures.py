"""Fixtures under test/ that only the readers' tests load; no product code names them.

test/json/v1/: version-1 layouts ("widgetTree") with every class name, a sprite-sheet pair, a
pair of unequal length and an animation list with every tween-type group. test/json/v2/: a
version-2 layout with the reader's edge cases (unknown kinds, editor-only and layout-only nodes,
call-back names, case-mixed and duplicated keys, values the two-decimal cut changes) and a
nested layout. The expected results sit beside each case in the file names and node names.
test/plist/physics_shapes.plist: physics shapes in the shape editor's format, with a circle, a box,
and a body whose polygons the loader must check (2 points, 3 collinear, a convex 9-gon it splits).
"""

import math

import json
import plistlib

from .. import art
from ..layout import v1_document, v1_node
from ..skel import Skeleton, add_skeleton, bob

V1 = "test/json/v1/"
V2 = "test/json/v2/"
SK = "test/skeleton/tiny.json"
PHYSICS = "test/plist/physics_shapes.plist"


def _fixture(kind, shape, density=1.0, friction=0.5, restitution=0.0, category=1, mask=65535, group=0):
    d = {"density": density, "friction": friction, "restitution": restitution, "filter_categoryBits": category,
         "filter_maskBits": mask, "filter_groupIndex": group, "isSensor": False, "userdataCbValue": 0,
         "fixture_type": kind}
    d.update(shape)
    return d


def _points(points):
    return ["{%g,%g}" % p for p in points]


def _physics_shapes():
    nonagon = [(40 * math.cos(2 * math.pi * i / 9), 40 * math.sin(2 * math.pi * i / 9)) for i in range(9)]
    nonagon = [(round(x, 3), round(y, 3)) for x, y in nonagon]
    bodies = {
        "ball": {"anchorpoint": "{0.5,0.5}", "fixtures": [
            _fixture("CIRCLE", {"circle": {"radius": 16.0, "position": "{0,0}"}}, restitution=0.6)]},
        "box": {"anchorpoint": "{0.5,0.5}", "fixtures": [
            _fixture("POLYGON", {"polygons": [_points([(-32, -16), (32, -16), (32, 16), (-32, 16)])]}, category=2)]},
        "checked": {"anchorpoint": "{0,0}", "fixtures": [
            _fixture("POLYGON", {"polygons": [_points([(0, 0), (10, 0)]),
                                              _points([(0, 0), (10, 10), (20, 20)]),
                                              _points(nonagon)]})]},
    }
    return plistlib.dumps({"metadata": {"format": 1, "ptm_ratio": 32.0}, "bodies": bodies}, sort_keys=True)


def _sheet(pack):
    """sheet.plist + sheet.png: two 32 x 32 frames in format 2, the second rotated."""
    s, cr = art.surface(64, 40)
    cr.rectangle(2, 2, 30, 28)
    art.fill_stroke(cr, art.YELLOW, None)
    cr.rectangle(34, 2, 28, 30)
    art.fill_stroke(cr, art.BLUE, None)
    pack.add_surface(V1 + "sheet.png", s)
    frames = {
        "star.png": {"frame": "{{2,2},{30,28}}", "offset": "{1,-1}", "rotated": False,
                     "sourceColorRect": "{{2,3},{30,28}}", "sourceSize": "{32,32}"},
        "box.png": {"frame": "{{34,2},{30,28}}", "offset": "{0,0}", "rotated": True,
                    "sourceColorRect": "{{1,2},{30,28}}", "sourceSize": "{32,32}"},
    }
    meta = {"format": 2, "textureFileName": "sheet.png", "size": "{64,40}"}
    pack.add(V1 + "sheet.plist", plistlib.dumps({"frames": frames, "metadata": meta}, sort_keys=False))


def _classes():
    """Every class name of the version-1 reader, with the options each reads."""
    spine_prop = json.dumps({"JsonFile": SK, "AtlasFile": SK.replace(".json", ".atlas"), "Skin": "blue",
                             "Animation": "aniIdle", "AniLoop": True})
    no_atlas = json.dumps({"JsonFile": SK})
    kids = [
        # A child at (10, 0) under this 200 x 100 panel with anchor (0.5, 0.5) ends at (110, 50).
        v1_node("Panel", "panel", [v1_node("ImageView", "panel_child", x=10, y=0,
                                           fileNameData={"path": "base/none.png"})],
                width=200, height=100, anchorPointX=0.5, anchorPointY=0.5, x=300, y=300, clipAble=True,
                ZOrder=3, tag=7),
        v1_node("ImageView", "image", fileNameData={"path": "pen/solid_brush.png"}, x=100, y=100, flipX=True,
                colorR=255, colorG=128, colorB=0, opacity=200, ignoreSize=False, width=48, height=40),
        v1_node("Button", "button", normalData={"path": "button/home.png"},
                pressedData={"path": "button/home_click.png"}, disabledData={"path": "button/camera.png"},
                text="Go", fontName="fonts/wqy-microhei.ttc", fontSize=22, textColorR=300, x=200, y=100),
        v1_node("Label", "label", text="Hello", fontSize=26.7, fontName="fonts/wqy-microhei.ttc",
                areaWidth=200.9, areaHeight=50.2, hAlignment=1, vAlignment=1, colorR=10, opacity=128, x=400, y=100),
        v1_node("TQSpineView", "spine", customProperty=spine_prop, ignoreSize=False, width=80, height=60,
                x=500, y=200),
        v1_node("TQSpineView", "spine_without_atlas", [v1_node("Panel", "under_missing_spine")],
                customProperty=no_atlas),
        v1_node("LabelBMFont", "bmfont", fileNameData={"path": "fonts/textnum.fnt"}, text="123+4", x=600, y=100),
        v1_node("ScrollView", "scroll_v", [v1_node("ImageView", "scroll_item", fileNameData={"path": "base/none.png"})],
                direction=1, width=200, height=300, editorClipAble=True, x=700, y=100),
        v1_node("ListView", "list_v", [v1_node("ImageView", "list_item_%d" % i, y=120 - 60 * i,
                                               fileNameData={"path": "pen/solid_brush.png"}, anchorPointY=0)
                                       for i in range(3)], direction=1, width=100, height=100, x=900, y=100),
        v1_node("PageView", "pages", width=300, height=200, direction=2, x=1000, y=400),
        v1_node("Slider", "unknown_class", [v1_node("Panel", "under_unknown")]),
    ]
    return v1_node("Panel", "root", kids, width=1363, height=768, anchorPointX=0, anchorPointY=0)


def _animations():
    """One animation per tween-type group, plus the frame-timing case (frames 5 and 15 at 0.1 s)."""
    groups = [[0], [1, 2, 3], [4, 5, 6], [7, 8, 9], [10, 11, 12], [13, 14, 15], [16, 17, 18], [19, 20, 21],
              [22], [23], [24], [25], [26], [27], [28]]
    anims = []
    for g in groups:
        frames = [{"frameid": 10 * (i + 1), "positionx": 10 * i, "positiony": 0, "rotation": 0, "scalex": 1,
                   "scaley": 1, "opacity": 255, "tweenType": t} for i, t in enumerate(g)]
        anims.append({"name": "tween_%s" % "_".join(map(str, g)), "loop": False, "unittime": 0.1,
                      "actionnodelist": [{"name": "image", "ActionTag": 50 + g[0], "actionframelist": frames}]})
    timing = [{"frameid": 5, "positionx": 0, "positiony": 0, "opacity": 255},
              {"frameid": 15, "positionx": 100, "positiony": 50, "rotation": 90, "scalex": 2, "scaley": 0.5,
               "opacity": 300}]
    anims.append({"name": "timing_5_15", "loop": True, "unittime": 0.1,
                  "actionnodelist": [{"name": "label", "ActionTag": 90, "actionframelist": timing},
                                     {"name": "not_registered", "ActionTag": 91, "actionframelist": timing}]})
    anims.append({"loop": False, "actionnodelist": []})                     # no name: ignored
    return anims


def _v2_edge_cases():
    def node(ctype, name, **kw):
        d = {"ctype": ctype, "Name": name}
        d.update(kw)
        return d
    kids = [
        node("SpriteObjectData", "cut_exact", Position={"X": 10.25, "Y": -3000}, FileData={"Type": "Normal",
             "Path": "base/none.png"}),
        node("SpriteObjectData", "cut_1_4_reads_1_39", Position={"X": 1.4, "Y": 10.129},
             Scale={"ScaleX": -10.129, "ScaleY": 2}),
        node("SpriteObjectData", "editor_only", EditorOnly=True, Children=[node("LayerObjectData", "under_editor_only")]),
        node("SpriteObjectData", "layout_only", LayoutOnly=True, Position={"X": 5, "Y": 6}),
        node("NoSuchObjectData", "unknown_kind", Children=[node("LayerObjectData", "under_unknown_kind")]),
        node("LayerObjectData", "z_after_unknown"),
        node("LayerObjectData", "callback_string", CallBackName="", Size={"X": 40, "Y": 30}),
        node("LayerObjectData", "callback_number", CallBackName=12),
        node("LayerObjectData", "skew_close", RotationSkewX=30.1, RotationSkewY=30.2),
        node("LayerObjectData", "skew_apart", RotationSkewX=30, RotationSkewY=31),
        node("LayerObjectData", "fill_gradient", Size={"X": 100, "Y": 50}, ComboBoxIndex=2,
             FirstColor={"R": 255, "G": 0, "B": 0}, EndColor={"R": 0, "G": 0, "B": 255}, BackColorAlpha=128,
             ColorVector={"ScaleX": 0, "ScaleY": 1}),
        node("LayerObjectData", "fill_none_3", ComboBoxIndex=3, Size={"X": 10, "Y": 10}),
        node("ButtonObjectData", "button_same_images", NormalFileData={"Type": "Normal", "Path": "button/home.png"},
             PressedFileData={"Type": "Normal", "Path": "button/home.png"}),
        node("ButtonObjectData", "button_other_pressed", NormalFileData={"Type": "Normal", "Path": "button/home.png"},
             PressedFileData={"Type": "Normal", "Path": "button/home_click.png"}, DisplayState=False),
        node("TextObjectData", "text_outline_without_font", OutlineEnabled=True, LabelText="x"),
        node("TQSpineObjectData", "spine", JsonFile={"Path": SK}, Skin="blue", AutoPlay=True, Animation="aniIdle",
             Loop=False, AnchorPoint={"ScaleX": 0.5, "ScaleY": 0.5}),
        node("ParticleObjectData", "particle", FileData={"Type": "Normal", "Path": "particles/step04.plist"}),
        node("ProjectNodeObjectData", "nested", FileData={"Type": "Normal", "Path": V2 + "nested.json"},
             Position={"X": 100, "Y": 100}),
        node("ListViewObjectData", "list_vertical", DirectionType="Vertical", Size={"X": 100, "Y": 100},
             Children=[node("SpriteObjectData", "list_first", Position={"X": 0, "Y": 150},
                            AnchorPoint={"ScaleX": 0, "ScaleY": 0}, FileData={"Type": "Normal",
                                                                              "Path": "pen/solid_brush.png"})]),
        node("PageViewObjectData", "pages", Size={"X": 200, "Y": 100}),
        node("ImageViewObjectData", "image_nine", FileData={"Type": "Normal", "Path": "button/home.png"},
             Scale9Enable=True, Scale9OriginX=20, Scale9OriginY=20, Scale9Width=50, Scale9Height=50,
             Size={"X": 300, "Y": 120}),
        node("GameMapObjectData", "map", FileData={"Type": "Normal", "Path": "test/tmx/missing.tmx"}),
    ]
    root = node("LayerObjectData", "root", Size={"X": 1363, "Y": 768}, Children=kids)
    timelines = [
        {"ActionTag": 7, "Property": "FileData", "Frames": [
            {"FrameIndex": 0, "TextureFile": {"Type": "Normal", "Path": "base/none.png"}},
            {"FrameIndex": 5, "TextureFile": {"Type": "PlistSubImage", "Path": "star.png", "Plist": "sheet.plist"}}]},
        {"ActionTag": 7, "Property": "ActionValue", "Frames": [
            {"FrameIndex": 0, "InnerActionType": "LoopAction", "CurrentAniamtionName": "inner"},
            {"FrameIndex": 10, "InnerActionType": "SingleFrame", "SingleFrameIndex": 3}]},
        {"ActionTag": 7, "Property": "Position", "Frames": [
            {"FrameIndex": 0, "X": 0, "Y": 0, "EasingData": {"Type": 1}},
            {"FrameIndex": 20, "X": 1.4, "Y": 2, "Points": [{"X": 0.25, "Y": 0}, {"X": 0.75, "Y": 1}]}]},
        {"ActionTag": 7, "Property": "NotAProperty", "Frames": [{"FrameIndex": 0}]},
    ]
    kids[0]["ActionTag"] = 7
    # Keys are matched without regard to case, and the first of two matching keys counts.
    doc = '{"Content": {"content": {"Animation": %s, "AnimationList": %s, "ObjectData": %s, ' \
          '"objectdata": {"ctype": "LayerObjectData", "Name": "second_root_ignored"}}}}' % (
              json.dumps({"Duration": 30, "Speed": 1.0, "Timelines": timelines}),
              json.dumps([{"Name": "all", "StartIndex": 0, "EndIndex": 29}]), json.dumps(root))
    nested = {"Content": {"Content": {"Animation": {"Duration": 10, "Timelines": []},
                                      "AnimationList": [{"Name": "inner", "StartIndex": 0, "EndIndex": 9}],
                                      "ObjectData": node("LayerObjectData", "nested_root", Size={"X": 50, "Y": 50},
                                                         Children=[node("SpriteObjectData", "nested_child")])}}}
    return doc, nested


def _tiny_skeleton():
    sk = Skeleton(SK).bone("body", y=10)
    sk.slot("body", "body", "body")
    sk.region("body", "body", art.solid(20, 30, art.TOOL))
    sk.region("body", "body", art.solid(20, 30, art.BLUE), skin="blue")
    sk.animation("aniIdle", 1.0, bones=bob("body", 1.0))
    return sk


def build(pack):
    add_skeleton(pack, _tiny_skeleton())
    _sheet(pack)
    tree = _classes()
    pack.add_json(V1 + "classes.json", v1_document(tree, _animations()))
    sheet_tree = v1_node("Panel", "root", [v1_node("ImageView", "from_sheet", fileNameData={"path": "star.png"}),
                                           v1_node("Button", "button_from_sheet", normalData={"path": "box.png"})],
                         width=1363, height=768)
    pack.add_json(V1 + "sheet_pair.json", v1_document(sheet_tree, textures=["sheet.plist"], textures_png=["sheet.png"]))
    file_tree = v1_node("Panel", "root", [v1_node("ImageView", "as_file", fileNameData={"path": "base/none.png"})],
                        width=1363, height=768)
    pack.add_json(V1 + "sheet_unequal.json", v1_document(file_tree, textures=["sheet.plist", "sheet.plist"],
                                                         textures_png=["sheet.png"]))
    pack.add_json(V1 + "missing_arrays.json", {"widgetTree": v1_node("Panel", "root", width=10, height=10)})
    doc, nested = _v2_edge_cases()
    pack.add(V2 + "edge_cases.json", doc + "\n")
    pack.add_json(V2 + "nested.json", nested)
    pack.add(PHYSICS, _physics_shapes())
