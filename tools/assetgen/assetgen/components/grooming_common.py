"""What the six grooming scenes share: the soap bubbles, the sidebar panel and its scroll list, the
tools' touch nodes, the pictures several scenes draw alike (comb, pupil, spray can, nail file,
palette), the line art kept over a recoloured picture, the show stage's spotlight cones (from the
window's top to the stage floor), and a small test scene on the grooming kit
(test/json/kit_scene.json, named only by the kit's tests) with one target of each step kind, a
tool with its working point, a second stage, the show stage and the dress-up nodes."""

import math

import cairo

from .. import art, particles
from ..layout import L, Layout, N, S, V, add_layout, root

TOOLS = "game/common/tools/"
K = "test/kit/"

# A sidebar is a 200 x 600 panel (art.panel) centred on its layer; its outline takes the outer
# 4 points, so a list inside it starts 4 points in.
SIDEBAR_SIZE = (200, 600)
SIDEBAR_BORDER = 4
# A polish pen is 150 high and a spray can 160: the first in a sidebar list stands lower than other
# items (centre 210, not 225) so that its top stays inside the panel's outline.
PEN_TOP = 210


def sidebar():
    """The sidebar panel, SIDEBAR_SIZE."""
    return art.panel(SIDEBAR_SIZE[0], SIDEBAR_SIZE[1], art.PAPER, 30)


def touch_node(x, y):
    """A tool's working point: a 24 x 24 "touch_node" centred on (x, y) of its tool."""
    return L("touch_node", (x, y), (24, 24), anchor=(0.5, 0.5))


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


def sidebar_scroll(names, files, point=None, top=225):
    """A sidebar's scrolling column of items, each with a touch node at `point` when one is given."""
    return sidebar_list([S(n, f, children=[touch_node(*point)] if point else ())
                         for n, f in zip(names, files)], top)


def keep_lines(cr, draw_lines):
    """Draws `draw_lines(cr)`, the plain picture's line art (outlines, dark marks), over a dyed or
    recoloured picture only where that picture is already drawn: the dye changes the fur and not
    the lines, and the picture's alpha, the region a step measures, stays as it was."""
    cr.save()
    cr.set_operator(cairo.OPERATOR_ATOP)
    draw_lines(cr)
    cr.restore()


def stroke_outline(cr, width=art.LINE):
    """Strokes the current path as art.fill_stroke outlines a shape."""
    cr.set_source_rgba(*art.rgb(art.INK))
    cr.set_line_width(width)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.stroke()


# The show stage's spotlight: a cone from the window's top edge down to the stage floor, drawn
# over the pet (the kit puts the pet just below it).
SPOTLIGHT_SIZE = (420, 600)


def cone(w, h, top):
    """A pale light cone `top` wide at its top edge, as wide as the picture at its bottom edge. Its
    lowest quarter fades out, so that the light ends softly on the stage instead of in a line
    across the pet standing there."""
    s, cr = art.surface(w, h)
    cr.move_to((w - top) / 2.0, 0)
    cr.line_to((w + top) / 2.0, 0)
    cr.line_to(w, h)
    cr.line_to(0, h)
    cr.close_path()
    light = cairo.LinearGradient(0, 0, 0, h)
    light.add_color_stop_rgba(0, 1, 1, 0.8, 0.35)
    light.add_color_stop_rgba(0.75, 1, 1, 0.8, 0.35)
    light.add_color_stop_rgba(1, 1, 1, 0.8, 0)
    cr.set_source(light)
    cr.fill()
    return s


def spotlight():
    """The spotlight cone, SPOTLIGHT_SIZE: narrow at its top edge, widening to the bottom edge."""
    return cone(SPOTLIGHT_SIZE[0], SPOTLIGHT_SIZE[1], 50)


def spotlight_place(x, top=768):
    """Where the spotlight sprite stands so that its top edge is the window's top."""
    return (x, top - SPOTLIGHT_SIZE[1] / 2.0)


def show_light():
    """The wider show cone of the parrot's and the poodle's stages, 460 x 660."""
    return cone(460, 660, 60)


def comb():
    """A pink comb, 160 x 70, its teeth down."""
    s, cr = art.surface(160, 70)
    art.round_rect(cr, 4, 4, 152, 22, 8)
    art.fill_stroke(cr, (0xf2, 0x9a, 0xc0))
    for i in range(14):
        cr.rectangle(12 + i * 10, 24, 5, 40)
        art.fill_stroke(cr, (0xf2, 0x9a, 0xc0), width=1)
    return s


def pupil():
    """An 18 x 18 ink pupil with a white glint."""
    s, cr = art.surface(18, 18)
    cr.arc(9, 9, 8, 0, 2 * math.pi)
    cr.set_source_rgba(*art.rgb(art.INK))
    cr.fill()
    cr.arc(6, 6, 2.5, 0, 2 * math.pi)
    cr.set_source_rgba(*art.rgb(art.WHITE))
    cr.fill()
    return s


def spray_can(fill, label=None):
    """A 90 x 160 spray can of `fill`, its nozzle to the left, with an optional label."""
    s, cr = art.surface(90, 160)
    art.round_rect(cr, 20, 40, 50, 116, 12)
    art.fill_stroke(cr, fill)
    cr.rectangle(32, 22, 26, 20)
    art.fill_stroke(cr, art.TOOL)
    cr.rectangle(14, 22, 20, 10)  # nozzle to the left
    art.fill_stroke(cr, art.darker(art.TOOL))
    if label:
        art.text(cr, label, 45, 100, 18, art.WHITE)
    return s


def nail_file():
    """A 180 x 40 nail file, its rough end to the left."""
    s, cr = art.surface(180, 40)
    art.round_rect(cr, 60, 8, 116, 24, 10)
    art.fill_stroke(cr, (0xc0, 0x8a, 0x6a))
    art.round_rect(cr, 4, 10, 60, 20, 6)
    art.fill_stroke(cr, (0xe8, 0xc8, 0xb0))
    cr.set_source_rgba(*art.rgb(art.darker((0xe8, 0xc8, 0xb0))))
    for i in range(8):
        cr.move_to(10 + i * 7, 12)
        cr.line_to(14 + i * 7, 28)
    cr.set_line_width(1)
    cr.stroke()
    return s


def polish_pen(fill, tuft=False):
    """A 70 x 150 polish bottle of `fill` with its brush cap; `tuft`: the brush's tuft at the top,
    dipped in the colour and wide enough to be the part that polishes (a working point on it)."""
    s, cr = art.surface(70, 150)
    art.round_rect(cr, 12, 70, 46, 76, 12)
    art.fill_stroke(cr, fill)
    if tuft:
        art.round_rect(cr, 24, 16, 22, 56, 6)
    else:
        art.round_rect(cr, 24, 10, 22, 62, 6)
    art.fill_stroke(cr, art.INK)
    if tuft:
        cr.move_to(25, 20)
        cr.line_to(35, 1)
        cr.line_to(45, 20)
    else:
        cr.move_to(30, 10)
        cr.line_to(35, 0)
        cr.line_to(40, 10)
    art.fill_stroke(cr, fill)
    return s


def palette(fill):
    """A 100 x 100 make-up box with a disc of `fill`."""
    s, cr = art.surface(100, 100)
    art.round_rect(cr, 6, 6, 88, 88, 16)
    art.fill_stroke(cr, art.PAPER)
    cr.arc(50, 50, 32, 0, 2 * math.pi)
    art.fill_stroke(cr, fill)
    return s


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
            touch_node(104, 0),
        ]),
        L("captureArea", (0, 0), (1363, 768)),
    ])))
