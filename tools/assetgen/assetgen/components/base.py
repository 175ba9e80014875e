"""Images every scene loads through the scene base: the back, next and photo buttons, the popup
menu buttons, the hint finger and arrows, the keep stamp, the count-down numbers, the developer
buttons, the corner icon and the placeholder image; the brush stamp of every canvas; the
placeholder movie."""

import math

from .. import art, glyphs
from ..art import BLUE, GREEN, INK, RED, TOOL, WHITE, YELLOW


def _button_pair(pack, stem, size, fill, glyph, suffixes=("click",)):
    pack.add_surface(stem + ".png", art.round_button(size, fill, glyph))
    for s in suffixes:
        pack.add_surface("%s_%s.png" % (stem, s), art.round_button(size, fill, glyph, pressed=True))


def _finger(w=80, h=100):
    """A pointing hand whose fingertip sits at the top-left corner (anchor (0, 1))."""
    s, cr = art.surface(w, h)
    cr.translate(w / 2.0, h / 2.0)
    cr.rotate(-math.pi / 5)
    cr.translate(-w / 2.0, -h / 2.0)
    art.round_rect(cr, 22, 4, 20, 52, 10)          # index finger
    art.fill_stroke(cr, (0xff, 0xdc, 0xc0))
    art.round_rect(cr, 14, 40, 48, 54, 18)         # fist
    art.fill_stroke(cr, (0xff, 0xdc, 0xc0))
    art.round_rect(cr, 26, 8, 12, 10, 5)           # nail
    art.fill_stroke(cr, WHITE, None)
    return s


def _saved_stamp(w=160, h=80):
    s, cr = art.surface(w, h)
    art.round_rect(cr, 4, 4, w - 8, h - 8, 14)
    cr.set_source_rgba(*art.rgb(RED))
    cr.set_line_width(5)
    cr.stroke()
    art.text(cr, art.Words("SAVED", "已保存"), w / 2, h / 2, 34, RED)
    return s


def _app_icon(size=96):
    s, cr = art.surface(size, size)
    art.round_rect(cr, 2, 2, size - 4, size - 4, 22)
    art.fill_stroke(cr, art.ANIMAL["rabbit"])
    c = size / 2.0
    cr.arc(c, c + 12, 18, 0, 2 * math.pi)            # paw pad
    art.fill_stroke(cr, WHITE)
    for dx, dy in ((-22, -8), (-8, -22), (8, -22), (22, -8)):
        cr.arc(c + dx, c + dy, 8, 0, 2 * math.pi)
        art.fill_stroke(cr, WHITE)
    return s


def _arrow(w, h, fill):
    s, cr = art.surface(w, h)
    art.arrow_path(cr, 3, h / 2.0, w - 3, h / 2.0 - 3)
    art.fill_stroke(cr, fill)
    return s


def _count(size, label, fill):
    s, cr = art.surface(size, size)
    cr.arc(size / 2, size / 2, size / 2 - 4, 0, 2 * math.pi)
    art.fill_stroke(cr, fill, width=4)
    art.text(cr, label, size / 2, size / 2, size * (0.55 if len(str(label)) == 1 else 0.36), WHITE, max_w=size * 0.7)
    return s


def brush_stamp():
    """24 x 24, a hard disc of radius 12 at alpha 255: no soft edge, so erasing leaves nothing."""
    return art.disc(24, WHITE, soft=False)


def build(pack):
    pack.add_surface("base/none.png", art.surface(2, 2)[0])
    pack.add_surface("pen/solid_brush.png", brush_stamp())

    _button_pair(pack, "button/home", 90, BLUE, glyphs.house)
    _button_pair(pack, "button/next", 110, GREEN, glyphs.arrow_right)
    _button_pair(pack, "button/camera", 80, BLUE, glyphs.camera)
    _button_pair(pack, "button/menu", 90, BLUE, glyphs.menu_bars)
    pack.add_surface("button/menu_opened.png", art.round_button(90, art.darker(BLUE, 0.9), glyphs.cross))
    pack.add_surface("button/music_on.png", art.round_button(80, BLUE, glyphs.note))
    pack.add_surface("button/music_off.png", art.round_button(80, art.lighter(BLUE, 0.3), glyphs.note_off))
    pack.add_surface("button/music_def_on.png", art.round_button(80, TOOL, glyphs.note))
    pack.add_surface("button/music_def_off.png", art.round_button(80, art.lighter(TOOL, 0.3), glyphs.note_off))
    _button_pair(pack, "button/rate", 80, BLUE, glyphs.star)
    _button_pair(pack, "button/moregame", 80, BLUE, glyphs.grid)
    _button_pair(pack, "button/show", 80, BLUE, glyphs.trophy)
    _button_pair(pack, "game/common/cameraIcon", 100, YELLOW, glyphs.camera)
    _button_pair(pack, "game/common/photo/back", 90, BLUE, glyphs.arrow_left)
    _button_pair(pack, "game/common/photo/next", 90, GREEN, glyphs.arrow_right)

    pack.add_surface("game/common/finger.png", _finger())
    pack.add_surface("game/common/saved.png", art.in_languages(_saved_stamp))
    pack.add_surface("appIcon.png", _app_icon())
    pack.add_surface("game/general/arrowSmall.png", _arrow(60, 40, YELLOW))
    pack.add_surface("game/common/arrowSmall.png", _arrow(60, 40, art.lighter(YELLOW, 0.2)))
    for folder, fill in (("game/common/count", art.HEART), ("game/k01_ui/count", BLUE)):
        for n in (3, 2, 1):
            pack.add_surface("%s/num%d.png" % (folder, n), _count(160, str(n), fill))
        pack.add_surface(folder + "/go.png", art.in_languages(lambda: _count(160, art.Words("GO", "开始"), GREEN)))
    pack.add_surface("store/button_001.png", art.in_languages(
        lambda: art.plate_button(120, 60, RED, art.Words("Restart", "重新开始"), font=20)))
    pack.add_surface("store/button_002.png", art.in_languages(
        lambda: art.plate_button(120, 60, BLUE, art.Words("Show Menu", "显示菜单"), font=20)))
    # The host plays the intro film; the pack holds only bytes with the container's signature.
    pack.add("movie/cg.mp4", b"\x00\x00\x00\x18ftypmp42\x00\x00\x00\x00mp42isom" + b"\x00" * 8)
