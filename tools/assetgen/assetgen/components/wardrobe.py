"""The dress-up wardrobe (ItemsLayer_json.json) and its images: the cell icons of the 24 clothes
categories, the per-pet box icons, the open-box icons and the undo cell.

The code anchors the layout at the middle of its left edge, so the root is 300 x 768 and the
panel "layer01" stands where it will be parked and slid in from."""

from .. import art
from ..layout import L, Layout, S, T, add_layout, root

C = "game/common/cloth/"
ANIMAL_OF = {"p001": "rabbit", "p002": "poodle", "p003": "parrot", "p004": "dog", "p005": "cat", "p006": "panda"}

# Clothes catalogue: (icon stem, item count, category icon number), per pet in category order.
CATEGORIES = {
    "p001": [("p001/icon/bag", 13, 4), ("p001/icon/cloth", 13, 8), ("p001/icon/head", 13, 9),
             ("p001/icon/necklace", 13, 10)],
    "p002": [("p002/icon/bag", 13, 4), ("p002/icon/head", 11, 9), ("p002/icon/necklace", 13, 10),
             ("p002/icon/shoe", 14, 5)],
    "p003": [("p003/icon/cloth", 11, 8), ("p003/icon/head", 14, 7), ("p003/icon/necklace", 12, 10),
             ("p003/icon/shoe", 12, 2)],
    "p004": [("p004/icon/cloth", 14, 8), ("p004/icon/head", 10, 7), ("p004/icon/necklace", 14, 10),
             ("p004/icon/shoe", 11, 6)],
    "p005": [("p005/icon/cloth", 13, 8), ("p005/icon/head", 12, 9), ("p005/icon/necklace", 13, 10),
             ("p005/icon/tail", 12, 3)],
    "p006": [("p006/icon/cloth", 12, 8), ("p006/icon/necklace", 12, 10), ("p006/icon/shoe", 10, 6),
             ("p006/icon/trousers", 11, 1)],
}

# What each open-box icon number shows.
ICON_CATEGORY = {1: "trousers", 2: "shoe", 3: "tail", 4: "bag", 5: "shoe", 6: "shoe", 7: "head", 8: "cloth",
                 9: "head", 10: "necklace"}


def _cell_background(fill):
    s, cr = art.surface(96, 96)
    art.round_rect(cr, 2, 2, 92, 92, 16)
    art.fill_stroke(cr, art.lighter(fill, 0.85))
    return s


def _box_icon(size, category, fill, label=None):
    s, cr = art.surface(size, size)
    cr.arc(size / 2, size / 2, size / 2 - 3, 0, 6.2832)
    art.fill_stroke(cr, art.WHITE)
    art.item_glyph(cr, category, size / 2, size / 2, size * 0.3, fill)
    return s


def _box(w, h, fill, lid=False):
    s, cr = art.surface(w, h)
    art.round_rect(cr, 2, 2, w - 4, h - 4, 10 if not lid else 8)
    art.fill_stroke(cr, fill)
    if not lid:
        cr.rectangle(w / 2 - 8, 2, 16, h - 4)
        art.fill_stroke(cr, art.RED)
    return s


def _undo():
    s, cr = art.surface(88, 88)
    art.round_rect(cr, 2, 2, 84, 84, 16)
    art.fill_stroke(cr, art.lighter(art.TOOL, 0.6))
    cr.arc(44, 48, 20, 3.6, 8.4)
    cr.set_line_width(6)
    cr.set_source_rgba(*art.rgb(art.INK))
    cr.stroke()
    cr.move_to(18, 30)
    cr.line_to(34, 26)
    cr.line_to(24, 42)
    cr.close_path()
    art.fill_stroke(cr, art.INK)
    return s


def build(pack):
    for pet, cats in CATEGORIES.items():
        fill = art.ANIMAL[ANIMAL_OF[pet]]
        for stem, count, icon in cats:
            category = stem.rsplit("/", 1)[1]
            pack.add_surface(C + stem + "00.png", _cell_background(fill))
            pack.add_surface(C + "%s/icon%02d.png" % (pet, icon), _box_icon(100, category, fill))
    for n, category in ICON_CATEGORY.items():
        pack.add_surface(C + "icon%02d.png" % n, _box_icon(100, category, art.TOOL))
    pack.add_surface(C + "buttonUndo_normal.png", _undo())
    W = "game/common/wardrobe/"
    pack.add_surface(W + "box.png", _box(120, 120, art.YELLOW))
    pack.add_surface(W + "box_front.png", _box(120, 60, art.lighter(art.YELLOW, 0.4), lid=True))
    pack.add_surface(W + "open_back.png", _box(130, 100, art.darker(art.YELLOW)))
    pack.add_surface(W + "open_down.png", _box(130, 80, art.YELLOW))
    pack.add_surface(W + "open_up.png", _box(130, 40, art.lighter(art.YELLOW, 0.3), lid=True))
    pack.add_surface(W + "heart.png", art.heart(40, 40))
    pack.add_surface(W + "line.png", art.solid(110, 4, art.PAPER_EDGE))

    boxes = []
    for i, y in enumerate((525, 375, 225, 75), 1):
        front = S("boxFront", W + "box_front.png", (60, 30),
                  children=[S("iconSp", C + "p001/icon%02d.png" % CATEGORIES["p001"][i - 1][2], (60, 50))])
        boxes.append(S("item%02d" % i, W + "box.png", (70, y), children=[front]))
    # The pale list background lies under everything, so neither the closed boxes nor the cells
    # of the list are hidden by it.
    panel = L("layer01", (-60.5, 84), (140, 600), children=[
        L("scrollBgLayer", (10, 100), (119, 450), fill=art.lighter(art.YELLOW, 0.8)),
        L("typeLayer", (0, 0), (140, 600), children=boxes),
        S("openBoxBack", W + "open_back.png", (70, 80)),
        S("openBoxDown", W + "open_down.png", (70, 60), children=[S("iconSp", C + "icon01.png", (65, 60))]),
        S("openBoxUp", W + "open_up.png", (70, 110)),
        L("detailLayer", (10, 100), (119, 450)),
    ])
    model = L("itemModel", (-3000, -3000), (0, 0), children=[
        S("iconBg", C + "p001/icon/bag00.png", (0, 0)),
        S("icon", C + "p001/icon/bag01.png", (0, 0)),
        S("heart", W + "heart.png", (30, -30), children=[T("heartLb", "0", (20, 20), 18)]),
        S("lineBg", W + "line.png", (0, -50)),
    ])
    add_layout(pack, Layout("game/json/ItemsLayer_json.json", root((300, 768), [panel, model])))
