"""Loading screens: p061_loading1.json (the panda walks in from the right) and p062_loading2.json
(a row of the six animals). Both roots are 1363 x 768; the code anchors them at (0.5, 0)."""

import math

from .. import art
from ..layout import K, L, Layout, S, add_layout, root
from ..skel import Skeleton, add_skeleton, bob, merge, slide, wiggle

SK = "game/p06x_loading/sk/"
ANIMALS = ["rabbit", "poodle", "parrot", "dog", "cat", "panda"]


def _backdrop(colour):
    s, cr = art.surface(1363, 768)
    cr.set_source_rgba(*art.rgb(colour))
    cr.paint()
    for i in range(14):                      # soft dots, a fixed pattern
        x, y = 60 + (i * 211) % 1300, 80 + (i * 137) % 620
        cr.arc(x, y, 30 + (i % 3) * 12, 0, 2 * math.pi)
        cr.set_source_rgba(*art.rgb(art.WHITE, 0.35))
        cr.fill()
    return s


def _loading_words():
    """The "Loading..." line over the panda, in the language of the launch."""
    s, cr = art.surface(400, 60)
    art.text(cr, art.Words("Loading...", "加载中..."), 200, 30, 40)
    return s


def _panda():
    # The node stands at the right edge of the play area: the panda is drawn left of its origin
    # (x -320..0), and "aniIn" walks its body bone from x +320 to 0.
    sk = Skeleton(SK + "panda.json").bone("body")
    sk.slot("panda", "body", "panda")
    sk.region("panda", "panda", art.animal_face("panda", 300), x=-160, y=160)
    sk.animation("aniIn", 1.2, bones=merge(slide("body", 1.2, 320, 0), wiggle("root", 1.2, 4)))
    sk.animation("aniIdle", 1.0, bones=bob("body", 1.0, 8))
    return sk


def _animals():
    sk = Skeleton(SK + "animals.json")
    for i, a in enumerate(ANIMALS):
        sk.bone(a, x=-375 + 150 * i, y=70)
        sk.slot(a, a, a)
        sk.region(a, a, art.animal_face(a, 140))
    sk.animation("aniIdle01", 1.0, bones=merge(*[bob(a, 1.0, 12 if i % 2 else -12) for i, a in enumerate(ANIMALS)]))
    sk.animation("aniIdle02", 1.0, bones=merge(*[wiggle(a, 1.0, 10) for a in ANIMALS]))
    return sk


def build(pack):
    add_skeleton(pack, _panda())
    add_skeleton(pack, _animals())
    pack.add_surface("game/p06x_loading/bg1.png", art.widen(_backdrop(art.lighter(art.ANIMAL["panda"], 0.6))))
    pack.add_surface("game/p06x_loading/loading.png", art.in_languages(_loading_words))
    pack.add_surface("game/p06x_loading/bg2.png", art.widen(_backdrop(art.lighter(art.ANIMAL["rabbit"], 0.55))))

    add_layout(pack, Layout("game/json/p061_loading1.json", root(children=[
        S("deco_bg", "game/p06x_loading/bg1.png", (681.5, 384)),
        S("deco_loading", "game/p06x_loading/loading.png", (681.5, 120)),
        K("ani_panda", SK + "panda.json", (1363, 0)),
    ])))
    add_layout(pack, Layout("game/json/p062_loading2.json", root(children=[
        S("deco_bg", "game/p06x_loading/bg2.png", (681.5, 384)),
        K("ani_animal", SK + "animals.json", (681.5, 120)),
    ])))
