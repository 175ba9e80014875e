"""The hearts board (heart_json.json). The code anchors the layout's bottom-left corner at the
top centre of the work area, so the children sit around x = 0; the root has no size."""

from .. import art, particles
from ..layout import K, L, Layout, P, S, T, add_layout, root
from ..skel import Skeleton, add_skeleton, bob, merge, pop, pulse, slide

HEART_SK = "game/common/sk/heart.json"


def _heart():
    sk = Skeleton(HEART_SK).bone("heart")
    sk.slot("heart", "heart", "heart")
    sk.region("heart", "heart", art.heart(48, 44))
    sk.animation("aniIdle", 1.0, bones=pulse("heart", 1.0, 1.08))
    sk.animation("aniAct", 0.5, bones=pulse("heart", 0.5, 1.3))
    sk.animation("aniRise", 0.4, bones=merge(pop("heart", 0.4, 0.4), slide("heart", 0.4, 0, -20)))
    return sk


def _board():
    s, cr = art.surface(300, 50)
    art.round_rect(cr, 2, 2, 296, 46, 23)
    art.fill_stroke(cr, art.PAPER)
    return s


def _new_badge():
    s, cr = art.surface(60, 30)
    art.round_rect(cr, 2, 2, 56, 26, 13)
    art.fill_stroke(cr, art.RED)
    art.text(cr, art.Words("NEW", "新"), 30, 15, 16, art.WHITE)
    return s


def build(pack):
    add_skeleton(pack, _heart())
    pack.add_surface("game/common/heart/board.png", _board())
    pack.add_surface("game/common/heart/new.png", art.in_languages(_new_badge))
    particles.add(pack, "lay_heartboard", particles.system("star.png", 1.0, 20, 0.6, 120, colour=(1, 0.45, 0.6)))
    board = L("heartLayer", (-150, 0), (300, 50), children=[
        S("bg", "game/common/heart/board.png", (150, 25)),
        K("heart", HEART_SK, (40, 25)),
        T("heartNum", "0", (170, 25), 30),
        T("addNumLb", "+0", (170, 55), 30),
        P("Particle", "particles/lay_heartboard.plist", (40, 25)),
    ])
    tips = L("tips", (160, 25), (0, 0), visible=False, children=[S("new", "game/common/heart/new.png", (0, 0))])
    add_layout(pack, Layout("game/json/heart_json.json", root((0, 0), [board, tips])))
