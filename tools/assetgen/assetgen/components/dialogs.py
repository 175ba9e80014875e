"""Dialogs of the framework and scene base: praise words (common.json), the snapshot dialogs,
the info dialog and the three message dialogs. Every root is 1363 x 768 and centred by the code;
none but the gift dialog has a full-window child, so taps beside a panel stay the dialog's."""

from .. import art, glyphs
from ..art import BLUE, GREEN, INK, RED, WHITE, YELLOW
from ..layout import B, L, Layout, N, S, T, Timeline, add_layout, root

CX, CY = 681.5, 384
D = "game/common/dialog/"


def _art(pack):
    pack.add_surface(D + "panel640.png", art.panel(640, 420))
    pack.add_surface(D + "panel420.png", art.panel(420, 300))
    pack.add_surface(D + "frame960.png", art.panel(960, 620, fill=art.lighter(BLUE, 0.75), radius=30))
    pack.add_surface(D + "close.png", art.round_button(70, RED, glyphs.cross))
    pack.add_surface(D + "back.png", art.round_button(70, BLUE, glyphs.arrow_left))
    pack.add_surface(D + "yes.png", art.plate_button(160, 64, GREEN, "✔", font=34))
    pack.add_surface(D + "no.png", art.plate_button(160, 64, RED, "✘", font=34))
    pack.add_surface(D + "ok.png", art.in_languages(lambda: art.plate_button(160, 64, GREEN, art.Words("OK", "好的"), font=30)))
    pack.add_surface(D + "icon.png", art.labelled_tile(100, 100, art.lighter(YELLOW, 0.5), "?"))
    pack.add_surface(D + "heartbadge.png", art.plate_button(90, 50, art.HEART, None))
    pack.add_surface(D + "wide_button.png", art.plate_button(180, 70, BLUE, None))
    pack.add_surface(D + "info_button.png", art.plate_button(260, 80, BLUE, None))


def _snapshot(path, buttons):
    kids = [
        S("bg", D + "frame960.png", (480, 310)),
        L("pic", (80, 130), (800, 450), fill=(0x40, 0x40, 0x50)),
        S("close", D + "close.png", (925, 585)),
    ]
    xs = [480 - 200 * (buttons - 1) / 2.0 + 200 * i for i in range(buttons)]
    for i, x in enumerate(xs, 1):
        kids.append(S("button%d" % i, D + "wide_button.png", (x, 70),
                      children=[T("text%d" % i, "Button", (90, 37), 26, color=WHITE)]))
    main = L("mainLayer", (CX, CY), (960, 620), anchor=(0.5, 0.5), children=kids)
    flash = L("flash", (0, 0), (1363, 768), fill=WHITE)
    return Layout(path, root(children=[flash, main]),
                  ranges=[("aniFlash", 0, 12), ("aniShow", 12, 42), ("aniClose", 42, 66)],
                  timelines=[
                      Timeline("flash", "Alpha", [(0, 255), (12, 0)]),
                      Timeline("mainLayer", "Position", [(0, (CX, -400)), (12, (CX, -400)), (42, (CX, CY)),
                                                         (66, (CX, -400))]),
                      Timeline("mainLayer", "Alpha", [(0, 0), (12, 0), (42, 255), (66, 0)]),
                  ])


def build(pack):
    _art(pack)

    words = [T(n, n, (0, 0), 48, color=YELLOW, outline=INK) for n in ("Goodjob", "Prettygood", "Bravo", "Welldone")]
    add_layout(pack, Layout("game/json/common.json", root((400, 120), words)))

    add_layout(pack, _snapshot("game/json/snapshot.json", 3))
    add_layout(pack, _snapshot("game/json/snapshot01.json", 4))

    # The frame holds the two buttons the child sees: the code always hides "like_us", which
    # stands in the middle under them.
    info = [S("deco_panel", D + "panel420.png", (CX, CY))]
    for name, y in (("contact_us", CY + 55), ("like_us", CY), ("rate_us", CY - 55)):
        info.append(S(name, D + "info_button.png", (CX, y), children=[T("text", "Text", (130, 42), 28, color=WHITE)]))
    info.append(S("close", D + "close.png", (CX + 190, CY + 130)))
    info.append(L("text_limited", (CX - 110, CY - 30), (220, 60)))
    add_layout(pack, Layout("game/json/infoDialog.json", root(children=info)))

    popup = [
        S("deco_panel", D + "panel640.png", (CX, CY)),
        T("text", "Text", (CX, CY + 20), 28, box=(520, 160)),
        S("icon", D + "icon.png", (CX, CY + 120)),
        S("heart", D + "heartbadge.png", (CX + 230, CY + 160),
          children=[T("heartLb", "0", (45, 27), 26, color=WHITE)]),
        S("yes", D + "yes.png", (CX - 120, CY - 140)),
        S("no", D + "no.png", (CX + 120, CY - 140)),
        S("ok", D + "ok.png", (CX, CY - 140)),
        S("close", D + "close.png", (CX + 300, CY + 190)),
        S("button_back", D + "back.png", (CX - 300, CY + 190)),
    ]
    add_layout(pack, Layout("game/json/popup.json", root(children=popup)))

    album = [
        S("deco_panel", D + "panel640.png", (CX, CY)),
        T("tips", "Tips", (CX, CY + 30), 28, box=(520, 160)),
        S("ok", D + "ok.png", (CX, CY - 140)),
    ]
    add_layout(pack, Layout("game/json/albumPop.json", root(children=album)))

    base_popup = [
        S("deco_panel", D + "panel640.png", (CX, CY)),
        T("text", "Text", (CX, CY + 30), 28, box=(520, 160)),
        S("yes", D + "yes.png", (CX - 120, CY - 140)),
        S("no", D + "no.png", (CX + 120, CY - 140)),
        S("back", D + "back.png", (CX - 300, CY + 190)),
        S("ok", D + "ok.png", (CX, CY - 140)),
    ]
    add_layout(pack, Layout("game/json/p106_popup.json", root(children=base_popup),
                            ranges=[("popIn", 0, 18), ("popOut", 18, 36)],
                            timelines=[Timeline("deco_panel", "Scale",
                                                [(0, (0.25, 0.25)), (18, (1, 1)), (36, (0.25, 0.25))])]))
