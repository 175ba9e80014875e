"""What the six grooming scenes share: the soap bubbles, the sidebars' scroll list, the show
stage's spotlight cone (from the window's top to the stage floor), and a small
test scene on the grooming kit (test/json/kit_scene.json, named only by the kit's tests) with one
target of each step kind, a tool with its working point, a second stage, the show stage and the
dress-up nodes."""

import math

from .. import art, particles
from ..layout import L, Layout, N, S, V, add_layout, root

TOOLS = "game/common/tools/"
K = "test/kit/"

# A sidebar is a 200 x 600 panel (art.panel) centred on its layer; its outline takes the outer
# 4 points, so a list inside it starts 4 points in.
SIDEBAR_SIZE = (200, 600)
SIDEBAR_BORDER = 4


def sidebar_list(items, top=225, step=110):
    """A sidebar's vertical scroll list "ScrollView": it fills the inside of the panel's outline
    and draws only there, so what has scrolled past it is hidden by the panel's edge. Item i
    stands at (0, top - step * i) from the panel's centre, as the items of a sidebar without a
    list do; the list's own space starts at its bottom left, so the items are moved by that
    corner. The reader lets the list scroll until the last item's bottom reaches the list's."""
    w, h = SIDEBAR_SIZE
    x0, y0 = -w / 2 + SIDEBAR_BORDER, -h / 2 + SIDEBAR_BORDER
    for i, item in enumerate(items):
        item.pos = (-x0, top - step * i - y0)
    return V("ScrollView", (x0, y0), (w - 2 * SIDEBAR_BORDER, h - 2 * SIDEBAR_BORDER), clip=True, children=items)


# The show stage's spotlight: a cone from the window's top edge down to the stage floor, drawn
# over the pet (the kit puts the pet just below it).
SPOTLIGHT_SIZE = (420, 600)


def cone(w, h, top):
    """A pale light cone `top` wide at its top edge, as wide as the picture at its bottom edge."""
    s, cr = art.surface(w, h)
    cr.move_to((w - top) / 2.0, 0)
    cr.line_to((w + top) / 2.0, 0)
    cr.line_to(w, h)
    cr.line_to(0, h)
    cr.close_path()
    cr.set_source_rgba(1, 1, 0.8, 0.35)
    cr.fill()
    return s


def spotlight():
    """The spotlight cone, SPOTLIGHT_SIZE: narrow at its top edge, widening to the bottom edge."""
    return cone(SPOTLIGHT_SIZE[0], SPOTLIGHT_SIZE[1], 50)


def spotlight_place(x, top=768):
    """Where the spotlight sprite stands so that its top edge is the window's top."""
    return (x, top - SPOTLIGHT_SIZE[1] / 2.0)


def _bubble(i):
    """48 x 48 translucent soap bubble with a highlight (three looks)."""
    s, cr = art.surface(48, 48)
    r = (22, 20, 18)[i - 1]
    cr.arc(24, 24, r, 0, 2 * math.pi)
    cr.set_source_rgba(0.75, 0.9, 1.0, 0.55)
    cr.fill_preserve()
    cr.set_line_width(2)
    cr.set_source_rgba(1, 1, 1, 0.9)
    cr.stroke()
    cr.arc(24 - r * 0.4, 24 - r * 0.4, r * 0.25, 0, 2 * math.pi)
    cr.set_source_rgba(1, 1, 1, 0.95)
    cr.fill()
    return s


def _square(w, h, colour):
    s, cr = art.surface(w, h)
    cr.rectangle(0, 0, w, h)
    cr.set_source_rgba(*art.rgb(colour))
    cr.fill()
    return s


def _disc(size, colour):
    """A hard disc: alpha 255 inside, 0 outside (paint regions and soap masks)."""
    s, cr = art.surface(size, size)
    cr.set_antialias(1)  # none: no half-transparent edge
    cr.arc(size / 2, size / 2, size / 2, 0, 2 * math.pi)
    cr.set_source_rgba(*art.rgb(colour))
    cr.fill()
    return s


def _soap_mask():
    """150 x 150 opaque body with its top-left 60 x 60 transparent: both kinds of cells, and a body
    cell in the bottom-right corner."""
    s, cr = art.surface(150, 150)
    cr.set_antialias(1)
    cr.rectangle(0, 0, 150, 150)
    cr.rectangle(0, 0, 60, 60)
    cr.set_fill_rule(1)  # even-odd: the corner stays empty
    cr.set_source_rgba(*art.rgb(art.WHITE))
    cr.fill()
    return s


def _comb_tool():
    """A grey-blue wand with a yellow tip: the kit's test tool."""
    s, cr = art.surface(120, 40)
    art.round_rect(cr, 2, 12, 90, 16, 8)
    art.fill_stroke(cr, art.TOOL)
    cr.arc(104, 20, 14, 0, 2 * math.pi)
    art.fill_stroke(cr, art.YELLOW)
    return s


def build(pack):
    # The sparkle that follows the sprays of several scenes (one file, so one look).
    particles.add(pack, "lay_glitter", particles.system("star.png", -1, 30, 0.6, 180, angle=190, spread=16,
                                                        gravity=(0, -50), colour=(1, 1, 0.75), additive=True))
    for i in (1, 2, 3):
        pack.add_surface(TOOLS + "bubbles%02d.png" % i, _bubble(i))

    pack.add_surface(K + "erase.png", _square(20, 20, art.ANIMAL["rabbit"]))
    pack.add_surface(K + "region.png", _disc(40, art.BLUE))
    pack.add_surface(K + "mask.png", _soap_mask())
    pack.add_surface(K + "fur.png", _square(60, 60, art.PAPER_EDGE))
    pack.add_surface(K + "dry.png", _square(60, 60, art.ANIMAL["rabbit"]))
    pack.add_surface(K + "style.png", _square(60, 40, art.YELLOW))
    pack.add_surface(K + "tool.png", _comb_tool())
    pack.add_surface(K + "cloth.png", _square(40, 30, art.GREEN))
    # The animal layer at the window centre: every target in layout space = world space - (681.5, 384).
    animal = L("layer_animal", (681.5, 384), (0, 0), children=[
        S("target_erase", K + "erase.png", (-300, 150)),
        S("target_paint", K + "region.png", (-200, 150)),
        S("soap_mask", K + "mask.png", (0, 100)),
        L("wash_area", (-175, -75), (350, 350)),
        S("fur_wet", K + "fur.png", (250, 150)),
        S("fur_dry", K + "dry.png", (250, 150), visible=False),
        S("fur_old", K + "fur.png", (250, -100)),
        S("style", K + "style.png", (250, -100), alpha=0),
        L("head_area", (200, -150), (100, 100)),
        S("cloth_kit_bag", K + "cloth.png", (0, -150)),
    ])
    add_layout(pack, Layout("test/json/kit_scene.json", root(children=[
        L("layer_bg", (0, 0), (1363, 768), children=[
            animal,
            N("node_tool", (681.5, 384)),
            N("node_cloth", (681.5, 384)),
        ]),
        L("layer_bg_bathroom", (0, 0), (1363, 768), visible=False, children=[N("node_bath", (681.5, 384))]),
        L("layer_bg_show", (0, 0), (1363, 768), visible=False, children=[
            N("node_show", (681.5, 384)),
            S("ani_light_up", K + "cloth.png", (681.5, 700)),
        ]),
        L("checkClothArea", (521.5, 184), (320, 400)),
        L("layer_tool", (1600, 420), (0, 0), children=[
            S("deco_tool", K + "tool.png", (0, 0)),
            L("touch_node", (104, 0), (24, 24), anchor=(0.5, 0.5)),
        ]),
        L("captureArea", (0, 0), (1363, 768)),
    ])))
