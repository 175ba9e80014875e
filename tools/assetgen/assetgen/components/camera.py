"""The camera and the album strip: finish_camera.json (the hanging camera and its flash) and
Photograph.json (the strip of taken photos and the two photo templates)."""

import math

from .. import art, glyphs
from ..layout import B, K, L, N, Layout, S, T, add_layout, root
from ..skel import Skeleton, add_skeleton, pulse

FLASH_SK = "game/common/sk/flashlight.json"
P = "game/common/photo/"


def _flash():
    sk = Skeleton(FLASH_SK).bone("flash")
    # At rest the burst is clear: only "aniAct" shows it, fading from white.
    sk.slot("flash", "flash", "flash", color="ffffff00")
    s, cr = art.surface(400, 400)
    art.star_path(cr, 200, 200, 196, inner=0.55, points=12)
    cr.set_source_rgba(1, 1, 1, 0.9)
    cr.fill()
    sk.region("flash", "flash", s)
    sk.slots[-1]["color"] = "ffffff00"  # unseen at rest: the flash shows only while "aniAct" plays
    # The burst waits 0.2 s: a photo is taken at the tap or 0.1 s after it, and must show the
    # scene, not the flash; it bursts with the white flash that follows the capture.
    sk.animation("aniAct", 0.7, bones=pulse("flash", 0.7, 1.6),
                 slots={"flash": {"color": [{"time": 0, "color": "ffffff00"}, {"time": 0.2, "color": "ffffff00"},
                                            {"time": 0.25, "color": "ffffffff"}, {"time": 0.7, "color": "ffffff00"}]}})
    return sk


def _hanging_camera():
    """193 x 446: the camera at the top (its shutter button, a separate node, stands on its
    top-right corner) and the strap hanging below it."""
    s, cr = art.surface(193, 446)
    cr.move_to(60, 210)
    cr.curve_to(40, 330, 150, 330, 133, 210)
    cr.set_line_width(9)
    cr.set_source_rgba(*art.rgb(art.darker(art.PAPER_EDGE)))
    cr.stroke()
    cr.move_to(96, 300)
    cr.line_to(96, 444)
    cr.stroke()
    art.round_rect(cr, 4, 60, 185, 150, 24)
    art.fill_stroke(cr, art.TOOL)
    cr.arc(96, 140, 46, 0, 2 * math.pi)
    art.fill_stroke(cr, art.INK)
    cr.arc(96, 140, 30, 0, 2 * math.pi)
    art.fill_stroke(cr, art.BLUE)
    art.round_rect(cr, 18, 74, 38, 20, 6)
    art.fill_stroke(cr, art.YELLOW)
    return s


def _shutter(pressed=False):
    s, cr = art.surface(57, 82)
    art.round_rect(cr, 3, 3 + (3 if pressed else 0), 51, 73, 20)
    art.fill_stroke(cr, art.darker(art.RED) if pressed else art.RED)
    return s


def _polaroid(frame_colour):
    s, cr = art.surface(420, 380)
    art.round_rect(cr, 3, 3, 414, 374, 10)
    art.fill_stroke(cr, frame_colour)
    cr.rectangle(30, 35, 360, 270)
    art.fill_stroke(cr, (0xd8, 0xd8, 0xe0), None)
    return s


def _template(name, frame_colour_path):
    return L(name, (-3000, -3000), (0, 0), children=[
        S("deco_frame", frame_colour_path, (0, 0)),
        S("picture", "base/none.png", (0, 20)),
        L("pictureArea", (-180, -115), (360, 270)),
        L("capArea", (-210, -190), (420, 380)),
        # The three buttons in a row on the card's margin below the picture (y -190 to -115);
        # light faces, since the code writes their labels in dark grey.
        L("share_icon", (-175, -176), (110, 50), fill=art.lighter(art.BLUE, 0.55),
          children=[T("btnLb", "Share", (55, 25), 22)]),
        L("photos_icon", (-55, -176), (110, 50), fill=art.lighter(art.GREEN, 0.55),
          children=[T("btnLb", "Keep", (55, 25), 22)]),
        L("close", (65, -176), (110, 50), fill=art.lighter(art.RED, 0.55),
          children=[T("btnLb", "Delete", (55, 25), 22)]),
    ])


def build(pack):
    add_skeleton(pack, _flash())
    pack.add_surface(P + "camera_cord.png", _hanging_camera())
    pack.add_surface(P + "shutter.png", _shutter())
    pack.add_surface(P + "shutter_pressed.png", _shutter(True))
    pack.add_surface(P + "frame1.png", _polaroid(art.WHITE))
    pack.add_surface(P + "frame2.png", _polaroid(art.lighter(art.YELLOW, 0.6)))
    # The album's back and next sprites, each with the "_click" image of its pressed look.
    for name, fill, glyph in (("back", art.BLUE, glyphs.arrow_left), ("next", art.GREEN, glyphs.arrow_right)):
        pack.add_surface(P + name + ".png", art.round_button(90, fill, glyph))
        pack.add_surface(P + name + "_click.png", art.round_button(90, fill, glyph, pressed=True))

    add_layout(pack, Layout("game/json/finish_camera.json", root(children=[
        K("ani_flashlight", FLASH_SK, (681.5, 384)),
        L("cameraBtnLayer", (0, 380), (0, 0), children=[
            S("bg", P + "camera_cord.png", (0, 0)),
            B("Button", P + "shutter.png", (68, 182), size=(57, 82), pressed=P + "shutter_pressed.png"),
        ]),
    ])))

    slots = [N("photoPos%d" % (i + 1), (681.5 - 446 * i, 400), rotation=r) for i, r in enumerate((-4, 3, -2, 4))]
    add_layout(pack, Layout("game/json/Photograph.json", root(children=[
        # The shade runs past the design width, so that a wide window is dimmed to its edges.
        L("bgLayer", (-art.WIDE_BLEED, 0), (1363 + 2 * art.WIDE_BLEED, 768), fill=(0, 0, 0), fill_alpha=160),
        L("layer_pos", (0, 0), (0, 0), children=slots),
        S("back", P + "back.png", (60, 708)),
        S("next", P + "next.png", (1298, 708)),
        _template("mode01", P + "frame1.png"),
        _template("mode02", P + "frame2.png"),
    ])))
