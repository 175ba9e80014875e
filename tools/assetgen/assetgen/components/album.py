"""The photo album (scene 8): p022_album.json with the open book, the drawer of kept photos that
slides in from the right, the trash and the photo template."""

from .. import art
from ..layout import B, L, Layout, S, T, Timeline, add_layout, root

P = "game/p022_album/"
# The book's pages, where photos are dropped (layout space = world space at 1363 x 768).
BOOK = (150, 100, 760, 520)
# The photo template: a white frame around a picture drawn at half size (photos are 320 x 180).
FRAME = (200, 140)


def _book():
    """The open book on a wooden desk: two pages with six light photo corners."""
    s, cr = art.surface(1363, 768)
    cr.set_source_rgba(*art.rgb((0xc9, 0x9a, 0x6b)))
    cr.paint()
    for y in range(0, 768, 48):
        cr.set_source_rgba(*art.rgb((0xb8, 0x8a, 0x5e), 0.35))
        cr.rectangle(0, y, 1363, 3)
        cr.fill()
    x, y, w, h = BOOK
    top = 768 - (y + h)
    art.round_rect(cr, x - 24, top - 20, w + 48, h + 40, 26)
    art.fill_stroke(cr, (0x8e, 0x4f, 0x8f))
    for i in range(2):
        art.round_rect(cr, x + i * w / 2 + 4, top, w / 2 - 8, h, 14)
        art.fill_stroke(cr, art.PAPER)
    cr.move_to(x + w / 2, top)
    cr.line_to(x + w / 2, top + h)
    cr.set_line_width(4)
    cr.set_source_rgba(*art.rgb(art.PAPER_EDGE))
    cr.stroke()
    # Six places, three per page, with photo corners.
    for i in range(6):
        page, row = divmod(i, 3)
        cx = x + w / 4 + page * w / 2
        cy = top + h / 6 + row * h / 3
        pw, ph = FRAME
        for sx in (-1, 1):
            for sy in (-1, 1):
                cr.move_to(cx + sx * pw / 2, cy + sy * ph / 2)
                cr.line_to(cx + sx * (pw / 2 - 22), cy + sy * ph / 2)
                cr.line_to(cx + sx * pw / 2, cy + sy * (ph / 2 - 22))
                cr.close_path()
                art.fill_stroke(cr, art.PAPER_EDGE, None)
    return s


def _drawer():
    s, cr = art.surface(300, 600)
    art.round_rect(cr, 3, 3, 294, 594, 18)
    art.fill_stroke(cr, (0xa8, 0x6f, 0x45))
    art.round_rect(cr, 22, 22, 256, 556, 12)
    art.fill_stroke(cr, (0xd9, 0xb0, 0x80))
    return s


def _handle(pressed=False):
    s, cr = art.surface(60, 120)
    art.round_rect(cr, 4, 4 + (3 if pressed else 0), 52, 110, 16)
    art.fill_stroke(cr, art.darker(art.YELLOW) if pressed else art.YELLOW)
    for dy in (-16, 0, 16):
        cr.move_to(20, 60 + dy)
        cr.line_to(40, 60 + dy)
    cr.set_line_width(4)
    cr.set_source_rgba(*art.rgb(art.INK))
    cr.stroke()
    return s


def _trash():
    """A round-lidded bin, open at the top."""
    s, cr = art.surface(140, 160)
    cr.move_to(18, 40)
    cr.line_to(32, 156)
    cr.line_to(108, 156)
    cr.line_to(122, 40)
    cr.close_path()
    art.fill_stroke(cr, art.TOOL)
    for px in (50, 70, 90):
        cr.move_to(px, 60)
        cr.line_to(px - (px - 70) * 0.1, 140)
    cr.set_line_width(5)
    cr.set_source_rgba(*art.rgb(art.darker(art.TOOL)))
    cr.stroke()
    art.ellipse(cr, 70, 36, 60, 14)
    art.fill_stroke(cr, art.darker(art.TOOL, 0.6))
    return s


def _frame():
    """White photo border with rounded corners (the corners are transparent: a tap there misses)."""
    w, h = FRAME
    s, cr = art.surface(w, h)
    art.round_rect(cr, 1, 1, w - 2, h - 2, 10)
    art.fill_stroke(cr, art.WHITE, (0xd0, 0xd0, 0xd0))
    return s


def _tips_panel():
    s, cr = art.surface(560, 120)
    art.round_rect(cr, 3, 3, 554, 114, 30)
    art.fill_stroke(cr, art.lighter(art.RED, 0.4))
    return s


def build(pack):
    pack.add_surface(P + "book.png", art.widen(_book()))
    pack.add_surface(P + "drawer.png", _drawer())
    pack.add_surface(P + "handle.png", _handle())
    pack.add_surface(P + "handle_pressed.png", _handle(True))
    pack.add_surface(P + "trash.png", _trash())
    pack.add_surface(P + "frame.png", _frame())
    pack.add_surface(P + "tips.png", _tips_panel())

    fw, fh = FRAME
    bx, by, bw, bh = BOOK
    add_layout(pack, Layout("game/json/p022_album.json", root(children=[
        L("layer_bg", (0, 0), (1363, 768), children=[S("book", P + "book.png", (681.5, 384))]),
        L("bookArea", (bx, by), (bw, bh)),
        L("layer_trash", (985, 110), (0, 0), children=[S("trash_front", P + "trash.png", (0, 0))]),
        L("layer_box", (1363, 84), (300, 600), children=[
            S("deco_drawer", P + "drawer.png", (0, 0), anchor=(0, 0)),
            L("savedLayer", (60, 245), (0, 0)),
            B("Button", P + "handle.png", (-30, 300), size=(60, 120), pressed=P + "handle_pressed.png"),
            L("boxArea", (0, 0), (300, 600)),
        ]),
        L("layer_tips", (681.5, 384), (0, 0), alpha=0, children=[
            S("deco_tips", P + "tips.png", (0, 0)),
            T("text_tips", "album:tips", (0, 0), 34, box=(520, 100)),
        ]),
        L("modeLayer", (-3000, -3000), (fw, fh), children=[
            S("deco_frame", P + "frame.png", (fw / 2, fh / 2)),
            S("picture", "base/none.png", (fw / 2, fh / 2)),
        ]),
    ]), ranges=[("aniTips", 0, 120)],
        timelines=[Timeline("layer_tips", "Alpha", [(0, 0), (15, 255), (105, 255), (120, 0)])]))
