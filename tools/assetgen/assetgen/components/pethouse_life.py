"""What lives in the pet house beside its rooms and doors: the photo corner (14 backdrops behind
two pairs of curtains, the camera with its four lights, the camera and curtain line buttons and
their hint particles), the places of the 25 gift decorations (gifts.py draws them), the
particle spots of the free area, the spots and placement areas of the six pets on show (their skeletons are drawn in
pethouse_pets.py), and the gift-box dialog
(giftPop.json) with its three box skins.

The pet house's layout (pethouse.py) takes its extra children from `bg_children()`; everything
else is built here."""

import math

from .. import art, particles
from ..layout import HEIGHT, WIDTH, K, L, Layout, N, P, S, T, add_layout, root
from ..skel import Skeleton, add_skeleton, bob, merge, pulse, slide, wiggle

DIR = "game/p051_scene/"
SK = DIR + "sk/"
BOX_SK = SK + "giftbox.json"
BACK_SK = SK + "giftbox_back.json"
BACKDROPS = 14
CORNER_X, CORNER_Y = 3480, 430       # the photo corner stands at the free area's right end
BACKDROP_W, BACKDROP_H = 440, 300
DOOR_X = [400, 850, 1300, 1750, 2200, 2650]
# Grooming scene of each gift (as the gift table has it): free-area gifts stand by their door.
GIFT_SCENE = [2, 5, 4, 3, 6, 1, 2, 5, 4, 3, 6, 1, 2, 5, 4, 3, 6, 1, 2, 5, 4, 3, 6, 1, 1]
BOX_FILLS = [art.HEART, art.BLUE, art.GREEN]
BACKDROP_SKIES = [(0x9f, 0xd8, 0xff), (0xff, 0xc9, 0x8a), (0x2c, 0x3e, 0x78), (0xb8, 0xf0, 0xc8),
                  (0xff, 0xb3, 0xc8), (0xd0, 0xc0, 0xff), (0x80, 0xe0, 0xe0), (0xff, 0xe8, 0x80),
                  (0xc8, 0xe8, 0xa0), (0x50, 0x40, 0x80), (0xff, 0xd0, 0xe8), (0xa0, 0xc0, 0xe0),
                  (0xf0, 0xa0, 0x80), (0xe0, 0xf8, 0xff)]


def _gift_positions():
    """Gifts 1-12 on the free area's floor beside their doors; in the pets' room 13-18 high on the
    wall, 19-23 standing on its floor and 24 hanging between the sofa and the room's sign."""
    out, used = {}, {}
    for n in range(1, 13):
        door = GIFT_SCENE[n - 1] - 1
        side = used.get(door, 0)
        used[door] = side + 1
        out[n] = (DOOR_X[door] + (-150 if side == 0 else 150), 86)
    room = [(3900 + i * 230, 660) for i in range(6)] + [(x, 225) for x in (3900, 4090, 4710, 4900, 5090, 5150)]
    room[-1] = (4400, 466)
    for n, p in zip(range(13, 25), room):
        out[n] = p
    return out




def _backdrop(n):
    s, cr = art.surface(BACKDROP_W, BACKDROP_H)
    cr.rectangle(0, 0, BACKDROP_W, BACKDROP_H)
    art.fill_stroke(cr, BACKDROP_SKIES[n], width=4)
    ground = art.darker(BACKDROP_SKIES[(n + 5) % BACKDROPS], 0.8)
    cr.move_to(0, BACKDROP_H * 0.75)
    for k in range(9):
        cr.line_to(k * BACKDROP_W / 8.0, BACKDROP_H * (0.72 + 0.05 * math.sin(k + n)))
    cr.line_to(BACKDROP_W, BACKDROP_H)
    cr.line_to(0, BACKDROP_H)
    cr.close_path()
    art.fill_stroke(cr, ground)
    for k in range(n % 4 + 2):                       # a motif per backdrop: stars, suns, clouds
        x = 60 + k * 90
        y = 70 + (k * 37 + n * 11) % 90
        if n % 3 == 0:
            art.star_path(cr, x, y, 22)
            art.fill_stroke(cr, art.YELLOW)
        elif n % 3 == 1:
            art.ellipse(cr, x, y, 36, 18)
            art.fill_stroke(cr, art.WHITE)
        else:
            art.heart_path(cr, x, y, 18)
            art.fill_stroke(cr, art.lighter(art.HEART, 0.3))
    return s


def _curtain(name, fill, trim):
    """One curtain; the bone sits at its outer edge, so opening folds it to the side."""
    w, h = BACKDROP_W // 2 + 30, BACKDROP_H + 60
    s, cr = art.surface(w, h)
    cr.rectangle(2, 2, w - 4, h - 4)
    art.fill_stroke(cr, fill, width=3)
    for x in range(20, w, 36):
        cr.move_to(x, 4)
        cr.line_to(x, h - 4)
        cr.set_source_rgba(*art.rgb(art.darker(fill)))
        cr.set_line_width(4)
        cr.stroke()
    cr.rectangle(2, h - 26, w - 4, 24)
    art.fill_stroke(cr, trim)
    left = name.endswith("_left")
    sk = Skeleton(SK + "%s.json" % name).bone("edge", x=-w / 2.0 if left else w / 2.0)
    sk.bone("cloth", "edge", x=w / 2.0 if left else -w / 2.0)
    sk.slot("cloth", "cloth", "cloth").region("cloth", "cloth", s)
    folded = 0.25

    def fold(a, b, d):
        return {"edge": {"scale": [{"time": 0, "x": a, "y": 1}, {"time": d, "x": b, "y": 1}]}}
    sk.animation("aniOpen", 0.8, bones=fold(1, folded, 0.8))
    sk.animation("aniClose", 0.8, bones=fold(folded, 1, 0.8))
    return sk


def _line_handle(glyph_fill, label):
    s, cr = art.surface(80, 80)
    cr.arc(40, 40, 36, 0, 2 * math.pi)
    art.fill_stroke(cr, glyph_fill, width=3)
    art.text(cr, label, 40, 40, 26, art.WHITE, max_w=60)
    return s


def _line_button(n, glyph_fill, label):
    """A short pull line hanging from a hook on the wall with a round handle; a tap pulls it down.
    The hook sits below the menu's row of buttons, so that the line never hangs behind them."""
    ink = art.darker(art.PAPER_EDGE, 0.6)
    rope, cr = art.surface(16, 76)
    cr.rectangle(5, 8, 6, 68)
    cr.set_source_rgba(*art.rgb(ink))
    cr.fill()
    cr.arc(8, 7, 5, 0, 2 * math.pi)
    art.fill_stroke(cr, art.PAPER, width=2)
    s = art.in_languages(lambda: _line_handle(glyph_fill, label))
    sk = Skeleton(SK + "linebutton%02d.json" % n).bone("top").bone("line", "top", y=-38)
    sk.bone("handle", "line", y=-74)
    sk.slot("rope", "line", "rope").slot("handle", "handle", "handle")
    sk.region("rope", "rope", rope).region("handle", "handle", s)
    sk.animation("aniIdle", 2.0, bones=wiggle("top", 2.0, 4))
    sk.animation("aniClick", 0.5, bones=merge(
        {"top": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.2, "x": 0, "y": -40},
                               {"time": 0.5, "x": 0, "y": 0}]}}, pulse("handle", 0.5, 1.2)))
    return sk


def _camera():
    s, cr = art.surface(180, 130)
    art.round_rect(cr, 4, 24, 172, 100, 16)
    art.fill_stroke(cr, art.TOOL, width=3)
    art.round_rect(cr, 20, 6, 50, 24, 6)
    art.fill_stroke(cr, art.darker(art.TOOL))
    cr.arc(90, 74, 36, 0, 2 * math.pi)
    art.fill_stroke(cr, art.INK)
    cr.arc(90, 74, 22, 0, 2 * math.pi)
    art.fill_stroke(cr, art.BLUE)
    return s


def _light(on):
    s, cr = art.surface(70, 70)
    if on:
        cr.arc(35, 35, 33, 0, 2 * math.pi)
        art.fill_stroke(cr, art.lighter(art.YELLOW, 0.5), None, alpha=0.6)
    cr.arc(35, 35, 18, 0, 2 * math.pi)
    art.fill_stroke(cr, art.YELLOW if on else (0xbb, 0xbb, 0xc4), width=3)
    return s


def _box_parts(fill):
    """(front with lid, back): the box front and lid, and the inside seen when the lid is off."""
    front, cr = art.surface(150, 120)
    art.round_rect(cr, 6, 4, 138, 112, 10)
    art.fill_stroke(cr, fill, width=3)
    cr.rectangle(65, 4, 20, 112)
    art.fill_stroke(cr, art.YELLOW)
    lid, cr = art.surface(170, 50)
    art.round_rect(cr, 4, 4, 162, 42, 10)
    art.fill_stroke(cr, art.darker(fill, 0.88), width=3)
    cr.rectangle(75, 4, 20, 42)
    art.fill_stroke(cr, art.YELLOW)
    back, cr = art.surface(150, 130)
    art.round_rect(cr, 6, 4, 138, 122, 10)
    art.fill_stroke(cr, art.darker(fill, 0.6), width=3)
    return front, lid, back


def _boxes():
    box = Skeleton(BOX_SK).bone("box").bone("lid", "box", y=78)
    box.slot("front", "box", "front").slot("lid", "lid", "lid")
    back = Skeleton(BACK_SK).bone("back", y=6)
    back.slot("back", "back", "back")
    for i, fill in enumerate(BOX_FILLS, 1):
        front, lid, inside = _box_parts(fill)
        skin = "box%02d" % i
        box.region("front", "front", front, skin=skin).region("lid", "lid", lid, skin=skin)
        back.region("back", "back", inside, skin=skin)
        if i == 1:                                   # the setup pose wears the first skin
            box.region("front", "front", front).region("lid", "lid", lid)
            back.region("back", "back", inside)
    box.animation("aniIdle", 1.2, bones=bob("box", 1.2, 6))
    box.animation("aniOpen", 0.8, bones=merge(slide("lid", 0.8, 0, 0, 60, 120), wiggle("box", 0.8, 5)))
    back.animation("aniIdle", 1.2, bones=bob("back", 1.2, 6))
    back.animation("aniOpen", 0.8, bones=wiggle("back", 0.8, 5))
    return box, back


def _light_rays():
    s, cr = art.surface(300, 300)
    for k in range(12):
        a = 2 * math.pi * k / 12
        cr.move_to(150, 150)
        cr.arc(150, 150, 148, a, a + math.pi / 14)
        cr.close_path()
    cr.set_source_rgba(*art.rgb(art.YELLOW, 0.45))
    cr.fill()
    return s


# Pets on show: slot i belongs to game number SHOW_GAMES[i]; PETS[n - 1] is game n's animal.
PETS = ["rabbit", "poodle", "parrot", "dog", "cat", "panda"]
SHOW_GAMES = [2, 5, 4, 3, 6, 1]
PET_W, PET_H = 220, 270


def _pets_on_show():
    out = []
    for i, game in enumerate(SHOW_GAMES):
        x = 3840 + i * 200
        out += [N("petDownPos%02d" % (i + 1), (x, -240)), N("petUpPos%02d" % (i + 1), (x, 50))]
    out += [L("petArea01", (3800, 0), (1400, 150)),
            L("petArea02", (4180, 150), (440, 300)),
            L("petArea03", (4640, 150), (560, 420)),
            N("finger_endpos", (4400, 260))]
    for i, game in enumerate(SHOW_GAMES):
        out.append(L("showPetLayer%02d" % (i + 1), (3840 + i * 200, -240), (PET_W, PET_H), children=[
            S("shadow", "game/common/shadow.png", (PET_W / 2, 14)),
            L("capArea", (0, 0), (PET_W, PET_H)),
            K("petSk", SK + "showpet_p%03d.json" % game, (PET_W / 2, 8), tag=game),
            N("parPos", (PET_W / 2, PET_H / 2))]))
    return out


def bg_children():
    """Children of the pet house's background: decorations, photo corner and particle spots."""
    out = [S("item%02d" % n, DIR + "level/item%02d.png" % n, p) for n, p in sorted(_gift_positions().items())]
    out += [N("giftNodePos%02d" % n, p) for n, p in sorted(_gift_positions().items())]
    out += [P("Particlepos_p%03d" % i, "particles/lay_giftspot.plist", (x, 300)) for i, x in enumerate(DOOR_X, 1)]
    curtains = []
    for layer, visible in (("item25_lv1", True), ("item25", False)):
        half = BACKDROP_W // 4
        curtains.append(L(layer, (CORNER_X, CORNER_Y), (0, 0), visible=visible, children=[
            K("leftSk", SK + "%s_left.json" % layer, (-half - 15, 0)),
            K("rightSk", SK + "%s_right.json" % layer, (half + 15, 0))]))
    lights = [S("cameraLight%02d" % i, DIR + "camera_light.png", (-90 + 60 * (i - 1), 90),
                children=[S("cameraLight%02d_on" % i, DIR + "camera_light_on.png", (35, 35))])
              for i in range(1, 5)]
    out += [S("backdrop_frame", DIR + "backdrop_frame.png", (CORNER_X, CORNER_Y)),
            S("backdrop_pic", DIR + "backdrop_pic00.png", (CORNER_X, CORNER_Y))] + curtains
    out += [S("backdrop_camera01", DIR + "camera.png", (CORNER_X - 60, 150)),
            L("cameraLightLayer", (CORNER_X - 60, 150), (0, 0), children=lights),
            K("lineButton_01", SK + "linebutton01.json", (CORNER_X - 300, 650)),
            K("lineButton_02", SK + "linebutton02.json", (CORNER_X + 290, 650)),
            P("buttonParticle_pos1", "particles/lay_linebtn.plist", (CORNER_X - 300, 550)),
            P("buttonParticle_pos2", "particles/lay_linebtn.plist", (CORNER_X + 290, 550))]
    return out + _pets_on_show()


def _frame():
    s, cr = art.surface(BACKDROP_W + 40, BACKDROP_H + 40)
    art.round_rect(cr, 2, 2, BACKDROP_W + 36, BACKDROP_H + 36, 10)
    art.fill_stroke(cr, art.darker(art.PAPER_EDGE, 0.7), width=3)
    return s


def _gift_pop():
    """The dialog fills the window, so that a tap beside the panel reaches the layout."""
    cx, cy = WIDTH / 2.0, HEIGHT / 2.0
    boxes = []
    for i in range(3):
        boxes.append(L("boxLayer%02d" % (i + 1), (cx - 270 + i * 270, cy - 30), (200, 240), anchor=(0.5, 0.5),
                       children=[K("box_back", BACK_SK, (100, 130), skin="box01"),
                                 K("box", BOX_SK, (100, 130), skin="box01"),
                                 S("heart", DIR + "gift_heart.png", (70, 24)),
                                 T("costLb", "200", (125, 24), 34)]))
    panel = S("bg", "game/common/giftpop_bg.png", (cx, cy))
    done = N("done", (cx, cy), children=[T("costLb", "gift:done", (0, 0), 36, box=(700, 200))])
    close = S("closeBtn", DIR + "gift_close.png", (cx + 410, cy + 220))
    return Layout("game/json/giftPop.json", root(children=[panel, done] + boxes + [close]))


def build(pack):
    for n in range(BACKDROPS):
        pack.add_surface(DIR + "backdrop_pic%02d.png" % n, _backdrop(n))
    pack.add_surface(DIR + "backdrop_frame.png", _frame())
    pack.add_surface(DIR + "camera.png", _camera())
    pack.add_surface(DIR + "camera_light.png", _light(False))
    pack.add_surface(DIR + "camera_light_on.png", _light(True))
    pack.add_surface("game/common/light.png", _light_rays())
    pack.add_surface(DIR + "gift_heart.png", art.heart(44, 40))
    pack.add_surface(DIR + "gift_close.png", art.labelled_tile(70, 70, art.RED, "X", shape="circle"))
    pack.add_surface("game/common/giftpop_bg.png", art.panel(900, 520, label=None))
    for layer, fill, trim in (("item25_lv1", art.RED, art.YELLOW), ("item25", (0x8e, 0x6b, 0xd8), art.YELLOW)):
        add_skeleton(pack, _curtain(layer + "_left", fill, trim))
        add_skeleton(pack, _curtain(layer + "_right", fill, trim))
    add_skeleton(pack, _line_button(1, art.BLUE, art.Words("Cam", "拍照")))
    add_skeleton(pack, _line_button(2, art.HEART, art.Words("Pull", "拉一拉")))
    for sk in _boxes():
        add_skeleton(pack, sk)
    particles.add(pack, "lay_linebtn", particles.system("star.png", 1.0, 20, 0.6, 120, colour=(1, 0.9, 0.4)))
    particles.add(pack, "lay_giftspot", particles.system("star.png", 1.0, 24, 0.7, 140, colour=(1, 0.8, 0.5)))
    particles.add(pack, "boxopen", particles.system("star.png", 0.6, 36, 0.8, 240, colour=(1, 0.9, 0.5)))
    particles.add(pack, "vary02", particles.system("dot.png", 0.6, 24, 0.7, 160, colour=(1, 0.8, 0.9)))
    particles.add(pack, "vary01", particles.system("star.png", 0.6, 30, 0.7, 200, colour=(0.7, 0.9, 1)))
    particles.add(pack, "bling", particles.system("star.png", 0.8, 40, 0.9, 260, colour=(1, 1, 0.7),
                                                  additive=True))
    add_layout(pack, _gift_pop())
