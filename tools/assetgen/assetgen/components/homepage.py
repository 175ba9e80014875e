"""The home page, scene 12 (p050_homepage.json): a sunny salon front with the panda, the title and
the play button, which the code hides and then plays in one after the other; the toolbar images."""

import math

from .. import art, glyphs
from ..layout import K, Layout, S, add_layout, root
from ..skel import Skeleton, add_skeleton, bob, merge, pop, pulse, slide, wiggle

SK = "game/p050_homepage/sk/"


def _backdrop():
    s, cr = art.surface(1363, 768)
    cr.set_source_rgba(*art.rgb((0xbf, 0xe8, 0xff)))
    cr.paint()
    for i, (x, y, r) in enumerate([(180, 640, 50), (260, 660, 40), (1080, 680, 55), (1170, 650, 42)]):
        cr.arc(x, y, r, 0, 2 * math.pi)
        art.fill_stroke(cr, art.WHITE, None)
    cr.rectangle(0, 560, 1363, 208)                 # grass (cairo y grows downwards)
    art.fill_stroke(cr, art.lighter(art.GREEN, 0.2), None)
    for i in range(12):                              # flowers along the grass edge
        x = 40 + i * 118
        art.star_path(cr, x, 590 + (i % 2) * 30, 14)
        art.fill_stroke(cr, [art.HEART, art.YELLOW, art.WHITE][i % 3])
    return s


def _panda_body():
    """A standing panda: round white body with black arms and feet, the panda face on top."""
    s, cr = art.surface(300, 200)
    art.ellipse(cr, 150, 105, 95, 85)
    art.fill_stroke(cr, art.WHITE, width=3)
    for sx in (-1, 1):
        art.ellipse(cr, 150 + sx * 92, 90, 28, 55)
        art.fill_stroke(cr, art.INK)
        art.ellipse(cr, 150 + sx * 50, 175, 38, 22)
        art.fill_stroke(cr, art.INK)
    art.heart_path(cr, 150, 110, 26)
    art.fill_stroke(cr, art.HEART)
    return s


def _panda():
    sk = Skeleton(SK + "panda.json").bone("body").bone("head", "body", y=150)
    sk.slot("body", "body", "body").slot("head", "head", "head")
    sk.region("body", "body", _panda_body(), y=100)
    sk.region("head", "head", art.animal_face("panda", 240), y=40)
    sk.animation("aniIn", 1.0, bones=merge(slide("body", 1.0, -500, 0), wiggle("head", 1.0, 10)))
    sk.animation("aniIdle", 1.0, bones=merge(bob("body", 1.0, 8), wiggle("head", 1.0, 4)))
    return sk


def _title_art():
    s, cr = art.surface(720, 200)
    art.round_rect(cr, 6, 30, 708, 140, 60)         # ribbon
    art.fill_stroke(cr, art.HEART, width=4)
    for sx, x in ((-1, 60), (1, 660)):
        art.star_path(cr, x, 100, 40)
        art.fill_stroke(cr, art.YELLOW, width=3)
    title = art.Words("Pet Salon", "宠物美容院")
    art.text(cr, title, 362, 104, 96, art.darker(art.HEART, 0.5))
    art.text(cr, title, 360, 100, 96, art.WHITE)
    return s


def _title():
    sk = Skeleton(SK + "title.json").bone("title")
    sk.slot("title", "title", "title")
    sk.region("title", "title", art.in_languages(_title_art))
    sk.animation("aniIn", 0.8, bones=merge(pop("title", 0.8, 0.1), wiggle("title", 0.8, 6)))
    sk.animation("aniIdle", 1.2, bones=pulse("title", 1.2, 1.04))
    return sk


def _play_art():
    s, cr = art.surface(260, 120)
    art.round_rect(cr, 4, 10, 252, 104, 50)
    cr.set_source_rgba(*art.rgb(art.darker(art.GREEN, 0.6)))
    cr.fill()
    art.round_rect(cr, 4, 4, 252, 104, 50)
    art.fill_stroke(cr, art.GREEN, width=4)
    cr.move_to(52, 30)                               # the play triangle
    cr.line_to(52, 82)
    cr.line_to(96, 56)
    cr.close_path()
    art.fill_stroke(cr, art.WHITE)
    art.text(cr, art.Words("PLAY", "开始"), 170, 57, 48, art.WHITE)
    return s


def _button():
    sk = Skeleton(SK + "button.json").bone("button")
    sk.slot("button", "button", "button")
    sk.region("button", "button", art.in_languages(_play_art))
    sk.animation("aniIn", 0.6, bones=pop("button", 0.6, 0.1))
    sk.animation("aniIdle", 0.8, bones=pulse("button", 0.8, 1.06))
    sk.animation("aniClick", 0.4, bones=pulse("button", 0.4, 0.85))
    return sk


def _square_button(size, fill, glyph):
    s, cr = art.surface(size, size)
    art.round_rect(cr, 4, 4, size - 8, size - 8, size / 4)
    art.fill_stroke(cr, fill, width=3)
    glyph(cr, size / 2, size / 2, size * 0.28)
    return s


def _info(cr, cx, cy, r):
    art.text(cr, "i", cx, cy, r * 2.2, art.WHITE)


def build(pack):
    for sk in (_panda(), _title(), _button()):
        add_skeleton(pack, sk)
    pack.add_surface("game/p050_homepage/bg.png", art.widen(_backdrop()))
    pack.add_surface("button/forParents.png", art.in_languages(
        lambda: art.plate_button(110, 60, art.YELLOW, art.Words("Parents", "家长"), font=20)))
    pack.add_surface("button/uiButton012.png", _square_button(120, art.YELLOW, glyphs.trophy))
    pack.add_surface("button/uiButton014.png", _square_button(120, art.BLUE, _info))
    pack.add_surface("button/uiButton015.png", art.round_button(80, art.BLUE, glyphs.note))
    pack.add_surface("button/uiButton016.png", art.round_button(80, art.lighter(art.BLUE, 0.3), glyphs.note_off))
    add_layout(pack, Layout("game/json/p050_homepage.json", root(children=[
        S("deco_bg", "game/p050_homepage/bg.png", (681.5, 384)),
        # Far enough in that a 4:3 window (visible from x 169.5) shows the panda whole.
        K("ani_panda", SK + "panda.json", (330, 200)),
        K("ani_title", SK + "title.json", (681.5, 560)),
        K("ani_button", SK + "button.json", (681.5, 230)),
    ])))
