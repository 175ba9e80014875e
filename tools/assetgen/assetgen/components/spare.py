"""Spare components that no shipped scene places: the character skeletons (eight customers with a
front skeleton each, and the kid who is the girl or the boy chef), the character layouts, the
thought-bubble skeletons and their icons, the four gauge layouts, and the pictures the joystick,
clipping-node and hue-pen showcase uses. Small but complete: every animation, slot, attachment,
bone and node name the code asks for exists."""

import math

from .. import art
from ..layout import K, L, Layout, N, S, Timeline, add_layout, root
from ..skel import Skeleton, add_skeleton, bob, merge, pop, pulse, slide, wiggle

NPC = [  # folder, colour, label; rows 0..7 and 10 of the character table
    ("haiou", (0xd8, 0xe6, 0xf2), art.Words("Gull", "海鸥")),
    ("dashu", (0xb9, 0x8a, 0x5e), art.Words("Uncle", "大叔")),
    ("pangdun", (0xf5, 0xa8, 0x5a), art.Words("Chubby", "胖墩")),
    ("meirenyu", (0x7f, 0xcf, 0xc4), art.Words("Mermaid", "美人鱼")),
    ("laoyeye", (0xa9, 0xa9, 0xb3), art.Words("Grandpa", "老爷爷")),
    ("dajiejie", (0xf7, 0xa8, 0xc4), art.Words("Sister", "大姐姐")),
    ("lanjingling", (0x5b, 0xb6, 0xe8), art.Words("Smurf", "蓝精灵")),
    ("xiaochouyu", (0xff, 0x9a, 0x5c), art.Words("Clown", "小丑鱼")),
]
# Character layouts (models 0..6 of the layout table) and the skeleton each one shows.
LAYOUTS = [("npc_alien", "lanjingling"), ("npc_grandpa", "laoyeye"), ("npc_mermaid", "meirenyu"),
           ("npc_seagull", "haiou"), ("npc_sister", "dajiejie"), ("npc_smurf", "xiaochouyu"),
           ("npc_uncle", "dashu")]

# name: seconds. The guests' and the chef's animations; "k" is keyed in "aniEating".
ANIMATIONS = {
    "aniIdle": 1.0, "aniHappy": 0.8, "aniSpecial01": 0.8, "aniSpecial02": 0.8, "aniReady_sit": 1.0,
    "aniHappy_sit": 0.8, "aniIdle_sit": 1.0, "aniSit": 0.5, "aniEating": 0.6, "aniEating_end_01": 0.5,
    "aniEating_end_02": 0.5, "aniDrink": 0.6, "aniScore": 0.5, "aniScore_end": 0.5, "aniWalk": 0.6,
    "aniHello": 0.8, "aniWalk_back": 0.6,
}

# The chef's dress tables: part -> sex -> (slot, folder) pairs.
DRESS = {
    "hat": {"boy": [("hand", "hand")], "girl": [("hand", "hand"), ("tour", "tour"), ("toul", "toul")]},
    "cloth": {
        "boy": [("bodyh", "bodyh"), ("bodys", "bodys"), ("arml1", "arml1"), ("arml2", "arml2"), ("armr1", "armr1"),
                ("armr2", "armr2"), ("legl", "legl"), ("legl2", "legl2"), ("legr", "legr")],
        "girl": [("bodyh", "bodyh"), ("bodys", "bodys"), ("bodyx", "bodyx"), ("arml1", "arml1"), ("arml2", "armr1"),
                 ("armr1", "armr1"), ("armr2", "arml1"), ("legl", "legl"), ("legl2", "legl2"), ("legr", "legr")],
    },
    "shoes": {sex: [("shoel", "shoel"), ("shoel2", "shoel2"), ("shoer", "shoer")] for sex in ("boy", "girl")},
    "additions": {
        "boy": [("bag", "bag"), ("chibang", "chibang"), ("arml3", "arml3"), ("arml32", "arml3"), ("armr3", "armr3"),
                ("face", "face")],
        "girl": [("bag", "bag"), ("chibang", "chibang"), ("arml3", "arml3"), ("arml32", "arml3"), ("armr3", "armr3"),
                 ("face", "face"), ("tour2", "tour"), ("toul2", "toul")],
    },
}
# Where each dress slot sits on the kid (x, y above the feet) and the size of its pictures.
# Where each slot's 26 x 22 tile sits on the kid: no two tiles overlap, so every tag reads.
KID_SLOTS = {
    "hand": (0, 250), "tour": (34, 236), "toul": (-34, 236), "tour2": (64, 224), "toul2": (-64, 224),
    "face": (0, 196), "chibang": (0, 166), "bodyh": (0, 140), "bodys": (0, 112), "bodyx": (0, 88), "bag": (30, 112),
    "arml1": (-46, 140), "arml2": (-56, 112), "arml3": (-60, 86), "arml32": (-86, 70),
    "armr1": (46, 140), "armr2": (56, 112), "armr3": (60, 86),
    "legl": (-16, 56), "legl2": (-16, 32), "legr": (16, 45),
    "shoel": (-18, 8), "shoel2": (-46, 8), "shoer": (18, 8),
}
KID_TILE = (26, 22)
ITEM_COLOURS = [(0xc8, 0xc8, 0xd0), art.RED, art.GREEN, art.BLUE]   # clothes00, _01, _02, _03

BUBBLE_SKELETONS = ["game/skeleton/UI/hint_wants/hint_wants.json", "game/skeleton/general/hint_dialog.json",
                    "game/skeleton/general/hint_wants.json"]
FOODS = 10
SPARE = "game/spare/"


def _figure(colour, label, w=150, h=260):
    """A character standing on its feet: a round head over a rounded body, with its name."""
    s, cr = art.surface(w, h)
    art.round_rect(cr, 20, h * 0.42, w - 40, h * 0.56, 30)
    art.fill_stroke(cr, colour)
    cr.arc(w / 2, h * 0.27, w * 0.3, 0, 2 * math.pi)
    art.fill_stroke(cr, art.lighter(colour, 0.4))
    for dx in (-0.1, 0.1):
        cr.arc(w / 2 + dx * w, h * 0.25, 5, 0, 2 * math.pi)
        cr.set_source_rgba(*art.rgb(art.INK))
        cr.fill()
    art.text(cr, label, w / 2, h * 0.7, 24, art.INK, max_w=w - 44)
    return s


def _front(colour):
    """The parts that cover food and cups: two hands on a table edge."""
    s, cr = art.surface(150, 60)
    for cx in (40, 110):
        art.ellipse(cr, cx, 30, 22, 16)
        art.fill_stroke(cr, art.lighter(colour, 0.4))
    return s


def _npc(folder, colour, label, front):
    stem = "game/skeleton/npc/%s/%s0%d" % (folder, folder, 2 if front else 1)
    sk = Skeleton(stem + ".json").bone("body").bone("head", "body", y=190)
    if front:
        sk.slot("front", "body", "front")
        sk.region("front", "front", _front(colour), y=110)
        # What the guest holds (a cup), empty until the code puts a picture in.
        sk.slot("p070_001", "body", "p070_001")
        sk.region("p070_001", "p070_001", art.disc(40, art.WHITE), y=150)
    else:
        sk.slot("figure", "body", "figure")
        sk.region("figure", "figure", art.in_languages(lambda: _figure(colour, label)), y=130)
    _animations(sk)
    return sk


def _animations(sk):
    motions = {"aniIdle": bob("body", 1.0, 6), "aniHappy": merge(pulse("body", 0.8, 1.1), wiggle("head", 0.8, 10)),
               "aniWalk": wiggle("body", 0.6, 6), "aniWalk_back": wiggle("body", 0.6, -6),
               "aniHello": wiggle("head", 0.8, 15), "aniSit": slide("body", 0.5, 0, 0, 0, -30)}
    for name, seconds in ANIMATIONS.items():
        bones = motions.get(name)
        if bones is None:
            sitting = name.endswith("_sit") or name.startswith(("aniEating", "aniDrink", "aniScore"))
            bones = merge(slide("body", seconds, 0, -30, 0, -30) if sitting else {}, bob("head", seconds, 4))
        events = [{"time": round(seconds / 2, 2), "name": "k"}] if name == "aniEating" else None
        sk.animation(name, seconds, bones=bones, events=events)
    sk.event("k")


def _kid():
    sk = Skeleton("game/skeleton/main/kid.json").bone("body").bone("head", "body", y=200)
    sk.slot("kid_figure", "body", "kid_figure")
    sk.region("kid_figure", "kid_figure", _figure(art.PAPER_EDGE, "", 150, 280), y=140)
    for slot in KID_SLOTS:
        sk.bone("b_" + slot, "body", x=KID_SLOTS[slot][0], y=KID_SLOTS[slot][1])
        sk.slot(slot, "b_" + slot)
    tiles = {}
    for sex in ("girl", "boy"):
        for part in DRESS.values():
            for slot, folder in part[sex]:
                for i, colour in enumerate(ITEM_COLOURS):
                    name = "%s/%s/%s" % (sex, folder, "clothes00" if i == 0 else "%s_%02d" % (folder, i))
                    if name not in tiles:
                        tiles[name] = art.labelled_tile(KID_TILE[0], KID_TILE[1], colour, str(i) if i else "", radius=6)
                    sk.region(slot, name, tiles[name], skin=sex, region=name)
    _animations(sk)
    return sk


def _bubble(path, colour):
    sk = Skeleton(path).bone("bubble", y=20).bone("guadian", "bubble", y=70)
    s, cr = art.surface(170, 150)
    circles = ((85, 62, 58), (40, 80, 34), (130, 80, 34), (40, 128, 10), (24, 144, 5))

    def path():
        for cx, cy, r in circles:
            cr.new_sub_path()
            cr.arc(cx, cy, r, 0, 2 * math.pi)

    # The outline of the union only: strokes first at twice the width, the fill over them.
    path()
    cr.set_source_rgba(*art.rgb(art.INK))
    cr.set_line_width(2 * art.LINE)
    cr.stroke()
    path()
    cr.set_source_rgba(*art.rgb(colour))
    cr.fill()
    sk.slot("bubble", "bubble", "bubble")
    sk.region("bubble", "bubble", s, y=60)
    sk.animation("aniApp", 0.4, bones=pop("bubble", 0.4))
    sk.animation("aniIdle", 1.0, bones=bob("bubble", 1.0, 5))
    sk.animation("aniTap", 0.3, bones=pulse("bubble", 0.3, 1.2))
    return sk


def _icons(pack):
    pack.add_surface("game/common/think/seat.png", art.in_languages(
        lambda: art.labelled_tile(70, 70, art.BLUE, art.Words("Seat", "座位"), shape="circle")))
    pack.add_surface("game/common/think/face.png", art.labelled_tile(70, 70, art.YELLOW, ":)", shape="circle"))
    for n in range(FOODS):
        pack.add_surface("game/p051_scene/food/p%03d.png" % (n + 1),
                         art.labelled_tile(90, 90, art.lighter(art.HEART, 0.3), "%03d" % (n + 1), shape="circle"))
        pack.add_surface("game/k01_ui/guestIcon/foodicon_%02d.png" % n,
                         art.labelled_tile(70, 70, art.lighter(art.GREEN, 0.3), "%02d" % n))
    pack.add_surface("game/k01_ui/guestIcon/tip.png", art.in_languages(
        lambda: art.labelled_tile(70, 70, art.YELLOW, art.Words("Tip", "提示"))))


def _bar(w, h, colour, zones=None):
    s, cr = art.surface(w, h)
    art.round_rect(cr, 1, 1, w - 2, h - 2, min(w, h) / 3)
    art.fill_stroke(cr, colour)
    for start, end, c in zones or ():
        cr.rectangle(w * start, 4, w * (end - start), h - 8)
        cr.set_source_rgba(*art.rgb(c))
        cr.fill()
    return s


def _slide_in(layout_node, at):
    """"progressIn" brings the node up from below the screen to `at`, "progressOut" takes it back."""
    below = (at[0], -200)
    return Timeline(layout_node, "Position", [(0, below), (12, at), (13, at), (25, below)])


def _gauges(pack):
    d = "game/spare/gauge/"
    pack.add_surface(d + "bar_bg.png", _bar(600, 40, art.PAPER_EDGE))
    pack.add_surface(d + "bar.png", _bar(600, 40, art.GREEN))
    pack.add_surface(d + "star.png", art.star(50))
    ranges = [("progressIn", 0, 12), ("progressOut", 13, 25)]
    centre = (681.5, 384)

    add_layout(pack, Layout("game/json/ProgressDefault.json", root(children=[
        L("progress", centre, (600, 60), anchor=(0.5, 0.5), children=[
            S("deco_bg", d + "bar_bg.png", (300, 30)),
            S("bar", d + "bar.png", (300, 30)),
            L("starArea", (0, 5), (600, 50), children=[L("starNode", (120, 0), (50, 50), children=[
                S("deco_star", d + "star.png", (25, 25))])]),
        ])]), ranges=ranges, timelines=[_slide_in("progress", centre)]))

    add_layout(pack, Layout("game/json/progressVertical.json", root(children=[
        L("progress", centre, (600, 60), anchor=(0.5, 0.5), rotation=-90, children=[
            S("deco_bg", d + "bar_bg.png", (300, 30)),
            S("bar", d + "bar.png", (300, 30)),
        ])]), ranges=ranges, timelines=[_slide_in("progress", centre)]))

    pack.add_surface(d + "pointer.png", _pointer())
    pack.add_surface(d + "part.png", art.solid(20, 40, art.YELLOW))
    pack.add_surface(d + "no.png", art.in_languages(lambda: art.labelled_tile(44, 30, art.RED, art.Words("No", "否"), radius=8)))
    pack.add_surface(d + "yes.png", art.in_languages(lambda: art.labelled_tile(44, 30, art.GREEN, art.Words("Yes", "是"), radius=8)))
    add_layout(pack, Layout("game/json/progressPointer.json", root(children=[
        L("progress", centre, (600, 60), anchor=(0.5, 0.5), children=[
            S("deco_bg", d + "bar_bg.png", (300, 30)),
            S("partSprite", d + "part.png", (10, 30), anchor=(1, 0)),
            S("noSprite", d + "no.png", (40, 30)),
            S("yesSprite", d + "yes.png", (80, 30)),
            N("endPos", (600, 10)),
            S("pointer", d + "pointer.png", (0, 10), anchor=(0.5, 0)),
        ])]), ranges=ranges, timelines=[_slide_in("progress", centre)]))

    zones = [(0, 0.5, (0xc8, 0xc8, 0xd0)), (0.5, 0.65, art.YELLOW), (0.65, 0.85, art.GREEN), (0.85, 1, art.RED)]
    pack.add_surface(d + "bar_zones.png", _bar(600, 40, art.PAPER_EDGE, zones))
    pack.add_surface(d + "mark1.png", _pointer(art.BLUE))
    pack.add_surface(d + "mark2.png", _pointer(art.HEART))
    add_layout(pack, Layout("game/json/progressSpecial.json", root(children=[
        L("progress", centre, (600, 60), anchor=(0.5, 0.5), children=[
            S("bar_02", d + "bar_zones.png", (300, 30)),
            S("youbiao_01", d + "mark1.png", (0, 10), anchor=(0.5, 0)),
            S("youbiao_02", d + "mark2.png", (0, 10), anchor=(0.5, 0)),
        ])]), ranges=ranges, timelines=[_slide_in("progress", centre)]))


def _pointer(colour=art.INK):
    s, cr = art.surface(24, 60)
    cr.move_to(12, 2)
    cr.line_to(22, 20)
    cr.line_to(15, 20)
    cr.line_to(15, 58)
    cr.line_to(9, 58)
    cr.line_to(9, 20)
    cr.line_to(2, 20)
    cr.close_path()
    art.fill_stroke(cr, colour)
    return s


def _showcase_art(pack):
    # Joystick pictures, a star stencil whose edge fades out (threshold-0 clipping keeps the faint
    # edge), a striped picture to clip, and a red brush whose hue the hue pen turns.
    pack.add_surface(SPARE + "joystick_base.png", art.disc(160, art.lighter(art.TOOL, 0.4)))
    pack.add_surface(SPARE + "joystick_thumb.png", art.disc(70, art.BLUE))
    s, cr = art.surface(200, 200)
    art.star_path(cr, 100, 100, 96, inner=0.5)
    cr.set_source_rgba(1, 1, 1, 1)
    cr.fill()
    pack.add_surface(SPARE + "stencil_star.png", s)
    s, cr = art.surface(240, 240)
    for i in range(8):
        cr.rectangle(i * 30, 0, 30, 240)
        cr.set_source_rgba(*art.rgb(art.ANIMAL[list(art.ANIMAL)[i % 6]]))
        cr.fill()
    pack.add_surface(SPARE + "stripes.png", s)
    pack.add_surface(SPARE + "hue_brush.png", art.disc(24, (0xff, 0x20, 0x20)))
    pack.add_surface(SPARE + "crate.png", art.in_languages(lambda: art.labelled_tile(64, 64, art.PAPER_EDGE, art.Words("Box", "箱子"))))
    pack.add_surface(SPARE + "ball.png", art.labelled_tile(64, 64, art.YELLOW, "", shape="circle"))


def build(pack):
    for folder, colour, label in NPC:
        add_skeleton(pack, _npc(folder, colour, label, False))
        add_skeleton(pack, _npc(folder, colour, label, True))
    add_skeleton(pack, _kid())
    for path, colour in zip(BUBBLE_SKELETONS, (art.WHITE, art.PAPER, art.lighter(art.BLUE, 0.7))):
        add_skeleton(pack, _bubble(path, colour))
    _icons(pack)
    if not pack.has("game/common/shadow.png"):
        s, cr = art.surface(160, 50)
        art.ellipse(cr, 80, 25, 78, 23)
        cr.set_source_rgba(0, 0, 0, 0.3)
        cr.fill()
        pack.add_surface("game/common/shadow.png", s)
    for name, folder in LAYOUTS:
        add_layout(pack, Layout("game/json/%s.json" % name, root(size=(300, 420), children=[
            K("model_sk", "game/skeleton/npc/%s/%s01.json" % (folder, folder), (150, 20), animation="aniIdle"),
            N("bubble_stand_pos", (230, 330)),
            N("bubble_sit_pos", (220, 260)),
        ])))
    _gauges(pack)
    _showcase_art(pack)
