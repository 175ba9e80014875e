"""The poodle's grooming scene, game 2: "game/json/p002_poodle.json", its coat regions for every
stage, the hair images of the four dye colours, the eye and tail skeletons, the tools, the
sidebars and the dress-up items.

The poodle stands in profile facing right, drawn around the origin of its layer "fur" (layout
space = world space - (681.5, 384) at scale 1). Every coat region is a fluffy pompom, opaque inside
and transparent outside, and the regions one step sums never overlap. The hair images of colour t
("game/p002_poodle/hair/%02d/<region>.png") have their region's size and the lilac of colour 0
shifted by the hue of colour t, so that they match the copies the scene recolours itself."""

import colorsys
import math

import cairo

from .. import art, particles
from .clothes import part_picture
from ..layout import B, K, L, Layout, N, P, S, add_layout, root
from ..skel import Skeleton, add_skeleton, bob, wiggle
from .grooming_common import show_light, sidebar_list

G = "game/p002_poodle/"
SK = G + "sk/"
CLOTH = "game/common/cloth/p002/item/"
LILAC = art.ANIMAL["poodle"]
# The hue shift of each dye colour, as the scene's table gives it.
HUES = [45, 123, -43, -116]

# Region geometry in "fur" space: centre and pixel size. Dye, wet, dry and curl stages share it.
REGION = {
    "ear_back": ((40, 95), (40, 84)),
    "foot": ((-40, -150), (240, 64)),
    "back": ((-95, 20), (130, 90)),
    "chest": ((20, 5), (100, 100)),
    "ear_front": ((5, 100), (44, 96)),
    "tail": ((-205, 75), (64, 70)),
    "head": ((70, 135), (120, 104)),
}
TUFTS = {  # scissors (erase, step 1)
    "fur_foot00_01": ((-100, -150), (84, 72)),
    "fur_tail00": ((-205, 75), (76, 84)),
    "fur_foot00_02": ((20, -150), (84, 72)),
    "fur_chest00": ((20, -35), (104, 56)),
}
PATCHES = {  # clipper (erase, step 2)
    "fur_crop00_01": ((-95, 30), (110, 64)),
    "fur_crop00_02": ((55, 55), (70, 60)),
}
EYE = (78, 142)
EYESHADOW_COLOURS = [(0x6a, 0x9c, 0xf0), (0xf0, 0x7a, 0xc0), (0x7c, 0xcf, 0x6b)]
EYELASH_COLOURS = [(0x3b, 0x33, 0x55), (0x8a, 0x4a, 0xe8), (0xd0, 0x50, 0x50)]
STYLE_COUNT = 4


def shifted(colour, hue):
    """The colour with its hue turned by `hue` degrees (the dye copies' shift)."""
    r, g, b = (c / 255.0 for c in colour)
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    r, g, b = colorsys.hls_to_rgb((h + hue / 360.0) % 1.0, l, s)
    return (int(r * 255), int(g * 255), int(b * 255))


def _pompom(w, h, fill, wet=False, curls=False, bumps=10):
    """A fluffy ellipse: an ellipse with round bumps around its rim, opaque, a 2-point outline."""
    s, cr = art.surface(w, h)
    cx, cy = w / 2.0, h / 2.0
    br = min(w, h) * 0.16
    rx, ry = w / 2.0 - br - 1, h / 2.0 - br - 1
    art.ellipse(cr, cx, cy, rx, ry)
    cr.new_sub_path()
    for i in range(bumps):
        a = 2 * math.pi * i / bumps
        cr.new_sub_path()
        cr.arc(cx + rx * math.cos(a), cy + ry * math.sin(a), br, 0, 2 * math.pi)
    cr.set_source_rgba(*art.rgb(fill))
    cr.fill_preserve()
    cr.set_source_rgba(*art.rgb(art.darker(fill)))
    cr.set_line_width(art.LINE)
    cr.stroke()
    if wet:  # wet coat: flat and dark with drops
        for i in range(5):
            cr.arc(cx - rx * 0.6 + i * rx * 0.3, cy + (i % 2) * ry * 0.3, 3, 0, 2 * math.pi)
            cr.set_source_rgba(*art.rgb(art.WHITE, 0.9))
            cr.fill()
    if curls:  # curled coat: little rings
        cr.set_source_rgba(*art.rgb(art.darker(fill, 0.7)))
        cr.set_line_width(1.5)
        step = max(10, int(min(w, h) / 4))
        for y in range(int(step / 2 + br), int(h - br), step):
            for x in range(int(step / 2 + br), int(w - br), step):
                cr.new_sub_path()
                cr.arc(x, y, step * 0.25, 0, 2 * math.pi)
        cr.stroke()
    return s


def _region_image(key, colour, wet=False, curls=False, darker=False):
    (_, size) = REGION[key]
    fill = art.darker(colour, 0.8) if (wet or darker) else colour
    return _pompom(size[0], size[1], fill, wet=wet, curls=curls)


def _style(k, colour):
    """Head style k (1 to 4): a top-knot, a round bob, a tall crown and two buns."""
    w, h = REGION["head"][1]
    s, cr = art.surface(w, h)
    base = _pompom(w, h, colour)
    cr.set_source_surface(base, 0, 0)
    cr.paint()
    mark = art.lighter(colour, 0.35)
    if k == 1:
        cr.arc(w * 0.55, h * 0.25, h * 0.2, 0, 2 * math.pi)
    elif k == 2:
        art.ellipse(cr, w / 2, h * 0.35, w * 0.35, h * 0.18)
    elif k == 3:
        art.ellipse(cr, w * 0.5, h * 0.3, w * 0.16, h * 0.24)
    else:
        cr.arc(w * 0.3, h * 0.3, h * 0.15, 0, 2 * math.pi)
        cr.new_sub_path()
        cr.arc(w * 0.72, h * 0.3, h * 0.15, 0, 2 * math.pi)
    art.fill_stroke(cr, mark, art.darker(colour))
    return s


def _base():
    """The poodle's body under its coat: legs, body, neck, head with a long snout and a nose."""
    s, cr = art.surface(520, 460)
    ox, oy = 260, 230  # fur origin inside the image (y down)
    skin = art.lighter(LILAC, 0.45)

    def at(x, y):
        return ox + x, oy - y

    for lx in (-130, -70, -10, 50):  # legs
        x, y = at(lx, -80)
        art.round_rect(cr, x - 14, y, 28, 110, 12)
        art.fill_stroke(cr, skin)
    x, y = at(-40, 10)
    art.ellipse(cr, x, y, 150, 70)  # body
    art.fill_stroke(cr, skin)
    x, y = at(50, 80)
    art.round_rect(cr, x - 30, y - 40, 60, 100, 24)  # neck
    art.fill_stroke(cr, skin)
    x, y = at(70, 130)
    art.ellipse(cr, x, y, 52, 46)  # head
    art.fill_stroke(cr, skin)
    x, y = at(140, 112)
    art.ellipse(cr, x, y, 42, 22)  # snout
    art.fill_stroke(cr, skin)
    x, y = at(180, 116)
    cr.arc(x, y, 9, 0, 2 * math.pi)  # nose
    art.fill_stroke(cr, art.INK)
    x, y = at(-180, 40)
    cr.move_to(x + 30, y)
    cr.line_to(x - 20, y - 30)  # tail stick drawn by "fur_body_tail"
    return s


def _body_front():
    """The mouth line and the collar of the face, over the coat."""
    s, cr = art.surface(120, 60)
    cr.set_source_rgba(*art.rgb(art.INK))
    cr.set_line_width(2.5)
    cr.move_to(10, 20)
    cr.curve_to(40, 40, 70, 40, 100, 25)
    cr.stroke()
    return s


def _tail_stick():
    s, cr = art.surface(70, 30)
    art.round_rect(cr, 4, 8, 62, 14, 7)
    art.fill_stroke(cr, art.lighter(LILAC, 0.45))
    return s


def _pupil():
    s, cr = art.surface(16, 16)
    cr.arc(8, 8, 6.5, 0, 2 * math.pi)
    art.fill_stroke(cr, art.INK, None)
    cr.arc(6, 6, 2, 0, 2 * math.pi)
    art.fill_stroke(cr, art.WHITE, None)
    return s


def _band(w, h, colour, lashes=False):
    """An eye make-up region: an opaque band (eyeshadow) or a lash comb (eyelash)."""
    s, cr = art.surface(w, h)
    cr.set_antialias(cairo.ANTIALIAS_NONE)
    if lashes:
        cr.rectangle(2, h - 14, w - 4, 10)
        for i in range(7):
            cr.rectangle(6 + i * (w - 16) / 6.0, 4, 5, h - 10)
    else:
        art.ellipse(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2)
    cr.set_source_rgba(*art.rgb(colour))
    cr.fill()
    return s


def _eye_whites():
    s, cr = art.surface(100, 40)
    for cx in (25, 75):
        art.ellipse(cr, cx, 20, 20, 16)
        art.fill_stroke(cr, art.WHITE)
    return s


def _eye_skeleton():
    """Eyelids over the pupils (the whites are a sprite under them, `_eye_whites`); skins "%d_%d"
    of (eyelash, eyeshadow) put the make-up on the lids."""
    sk = Skeleton(SK + "eye.json").bone("lids")
    lid_s, lcr = art.surface(100, 40)
    for cx in (25, 75):
        art.ellipse(lcr, cx, 20, 21, 17)
        art.fill_stroke(lcr, art.lighter(LILAC, 0.2))
    sk.slot("lid", "lids")
    sk.region("lid", "lid", lid_s)
    sk.slot("makeup", "lids", "makeup")
    sk.region("makeup", "makeup", art.surface(4, 4)[0])
    for lash in range(1, 4):
        for shadow in range(1, 4):
            skin = "%d_%d" % (lash, shadow)
            m, mcr = art.surface(100, 40)
            for cx in (25, 75):
                mcr.arc(cx, 18, 19, math.pi, 2 * math.pi)
                mcr.set_source_rgba(*art.rgb(EYESHADOW_COLOURS[shadow - 1], 0.85))
                mcr.set_line_width(6)
                mcr.stroke()
                for i in range(5):
                    a = math.pi + (i + 0.5) * math.pi / 5
                    mcr.move_to(cx + 20 * math.cos(a), 18 + 20 * math.sin(a))
                    mcr.line_to(cx + 27 * math.cos(a), 18 + 27 * math.sin(a))
                mcr.set_source_rgba(*art.rgb(EYELASH_COLOURS[lash - 1]))
                mcr.set_line_width(2.5)
                mcr.stroke()
            sk.region("makeup", "makeup", m, skin=skin)

    def lid(duration, shut_at, reopen=True):
        keys = [{"time": 0, "name": None}, {"time": shut_at, "name": "lid"}]
        keys.append({"time": duration, "name": None if reopen else "lid"})
        return {"lid": {"attachment": keys}}

    sk.animation("aniBlink1", 0.3, slots=lid(0.3, 0.1))
    sk.animation("aniBlink2", 0.3, slots=lid(0.3, 0.1, reopen=False))
    sk.animation("aniBlink3", 0.3, slots=lid(0.3, 0.0))
    sk.animation("aniIdle", 1.0, bones=bob("lids", 1.0, 1))
    return sk


def _tail_skeleton():
    sk = Skeleton(SK + "tail.json").bone("tail")
    sk.slot("fur_tail01", "tail", "fur_tail01")
    sk.region("fur_tail01", "fur_tail01", _region_image("tail", LILAC, curls=True))
    sk.animation("animation2", 1.0, bones=wiggle("tail", 1.0, 14))
    return sk


def _scissors():
    s, cr = art.surface(160, 80)
    for dy in (-1, 1):
        cr.move_to(60, 40)
        cr.line_to(150, 40 + dy * 8)
        cr.line_to(150, 40 + dy * 2)
        cr.close_path()
        art.fill_stroke(cr, art.lighter(art.TOOL, 0.4))
        cr.arc(34, 40 + dy * 18, 16, 0, 2 * math.pi)
        cr.set_line_width(7)
        cr.set_source_rgba(*art.rgb(art.RED))
        cr.stroke()
    return s


def _tool_skeleton(name, picture, anim, duration):
    sk = Skeleton(SK + name + ".json").bone("tool")
    sk.slot("tool", "tool", "tool")
    sk.region("tool", "tool", picture)
    sk.animation(anim, duration, bones=wiggle("tool", duration, 10))
    return sk


def _clipper():
    s, cr = art.surface(170, 70)
    art.round_rect(cr, 4, 14, 120, 42, 20)
    art.fill_stroke(cr, art.TOOL)
    cr.rectangle(124, 8, 40, 54)
    art.fill_stroke(cr, art.lighter(art.TOOL, 0.5))
    for i in range(6):
        cr.rectangle(160, 10 + i * 9, 8, 5)
    art.fill_stroke(cr, art.WHITE)
    return s


def _drier():
    """The drier with its nozzle to the left (it comes in from the right): the mouth's middle is
    (-84, 25) from the picture's centre."""
    s, cr = art.surface(180, 160)
    art.round_rect(cr, 40, 20, 130, 70, 34)
    art.fill_stroke(cr, art.RED)
    cr.rectangle(6, 35, 34, 40)
    art.fill_stroke(cr, art.TOOL)
    art.round_rect(cr, 104, 80, 36, 76, 12)
    art.fill_stroke(cr, art.darker(art.RED))
    return s


def _brush(colour):
    s, cr = art.surface(80, 150)
    art.round_rect(cr, 30, 4, 20, 90, 10)
    art.fill_stroke(cr, art.PAPER_EDGE)
    art.round_rect(cr, 16, 90, 48, 56, 12)
    art.fill_stroke(cr, colour)
    return s


def _ball():
    s, cr = art.surface(90, 90)
    cr.arc(45, 45, 40, 0, 2 * math.pi)
    art.fill_stroke(cr, (0xf7, 0xe0, 0x7a))
    for i in range(4):
        cr.arc(30 + i * 10, 30 + (i % 2) * 20, 6, 0, 2 * math.pi)
        art.fill_stroke(cr, art.WHITE, None)
    return s


def _nozzle():
    s, cr = art.surface(120, 440)
    art.round_rect(cr, 48, 0, 24, 360, 10)
    art.fill_stroke(cr, art.TOOL)
    art.round_rect(cr, 10, 350, 100, 80, 24)
    art.fill_stroke(cr, art.lighter(art.TOOL, 0.4))
    for i in range(5):
        cr.arc(24 + i * 18, 420, 4, 0, 2 * math.pi)
        art.fill_stroke(cr, art.BLUE, None)
    return s


def _comb():
    s, cr = art.surface(150, 60)
    art.round_rect(cr, 4, 4, 142, 20, 8)
    art.fill_stroke(cr, art.TOOL)
    for i in range(13):
        cr.rectangle(10 + i * 10.5, 22, 5, 32)
    art.fill_stroke(cr, art.TOOL)
    return s


def _curler():
    """The curler with its barrel to the left (it comes in from the right): the barrel spans -84
    to 0 from the picture's centre."""
    s, cr = art.surface(180, 70)
    art.round_rect(cr, 86, 20, 90, 30, 14)
    art.fill_stroke(cr, (0xf0, 0x9a, 0xc0))
    art.round_rect(cr, 6, 10, 84, 50, 25)
    art.fill_stroke(cr, art.TOOL)
    cr.set_line_width(3)
    for i in range(5):
        cr.move_to(16 + i * 14, 12)
        cr.line_to(24 + i * 14, 58)
    cr.set_source_rgba(*art.rgb(art.WHITE))
    cr.stroke()
    return s


def _applicator(colour, lashes=False):
    s, cr = art.surface(60, 150)
    art.round_rect(cr, 24, 30, 12, 116, 6)
    art.fill_stroke(cr, art.PAPER_EDGE)
    if lashes:
        art.round_rect(cr, 14, 4, 32, 34, 6)
        art.fill_stroke(cr, colour)
        for i in range(5):
            cr.rectangle(16 + i * 6, 4, 2, 34)
        art.fill_stroke(cr, art.INK, None)
    else:
        art.ellipse(cr, 30, 20, 16, 18)
        art.fill_stroke(cr, colour)
    return s


def _box(colour, lashes=False):
    s, cr = art.surface(130, 110)
    art.round_rect(cr, 4, 4, 122, 102, 18)
    art.fill_stroke(cr, art.PAPER)
    if lashes:
        for i in range(7):
            cr.rectangle(30 + i * 11, 30, 5, 40)
        cr.rectangle(26, 66, 80, 10)
        art.fill_stroke(cr, colour, None)
    else:
        art.ellipse(cr, 65, 55, 40, 30)
        art.fill_stroke(cr, colour)
    return s


def _style_icon(k):
    """A sidebar card: style k drawn at 0.8 inside the card's frame."""
    s, cr = art.surface(150, 100)
    art.round_rect(cr, 3, 3, 144, 94, 16)
    art.fill_stroke(cr, art.PAPER)
    w, h = REGION["head"][1]
    scale = 0.8
    cr.save()
    art.round_rect(cr, 6, 6, 138, 88, 13)
    cr.clip()
    cr.translate((150 - w * scale) / 2, (100 - h * scale) / 2)
    cr.scale(scale, scale)
    cr.set_source_surface(_style(k, LILAC), 0, 0)
    cr.paint()
    cr.restore()
    return s


def _sidebar():
    return art.panel(200, 600, radius=30)


def _stage(fill, label=None):
    s, cr = art.surface(1363, 768)
    cr.rectangle(0, 0, 1363, 768)
    cr.set_source_rgba(*art.rgb(fill))
    cr.fill()
    cr.rectangle(0, 520, 1363, 248)
    cr.set_source_rgba(*art.rgb(art.darker(fill, 0.9)))
    cr.fill()
    if label == "bath":
        art.round_rect(cr, 320, 470, 720, 260, 60)
        art.fill_stroke(cr, art.WHITE)
        for i in range(12):
            for j in range(6):
                cr.rectangle(10 + i * 115, 10 + j * 85, 110, 80)
        cr.set_source_rgba(*art.rgb(art.WHITE, 0.25))
        cr.fill()
    elif label == "show":
        art.round_rect(cr, 380, 560, 600, 90, 30)
        art.fill_stroke(cr, art.YELLOW)
    return s


def _particles(pack):
    for name, colour in [("hair01_p002", LILAC), ("hair02_p002", art.lighter(LILAC, 0.3))]:
        particles.add(pack, name, particles.system("dot.png", 0.4, 14, 0.6, 90, gravity=(0, -220), size=(12, 6),
                                                   colour=tuple(c / 255.0 for c in colour)))
    for i, hue in enumerate(HUES, 1):
        c = shifted(LILAC, hue)
        particles.add(pack, "color%02d_p002" % i,
                      particles.system("dot.png", 0.4, 16, 0.5, 80, size=(14, 4), colour=tuple(v / 255.0 for v in c)))
    particles.add(pack, "lay_p002_water", particles.system("dot.png", -1, 40, 0.6, 260, angle=270, spread=12,
                                                           size=(10, 6), colour=(0.5, 0.8, 1)))
    particles.add(pack, "lay_p002_wind", particles.system("dot.png", -1, 30, 0.5, 220, angle=180, spread=10,
                                                          gravity=(0, 0), size=(8, 16), colour=(1, 1, 1),
                                                          end_alpha=0.0))


def _region_node(name, key, file, **kw):
    (pos, _) = REGION[key]
    return S(name, file, pos, **kw)


def _images(pack):
    """Stage images and the hair of the four colours; answers nothing, fills the pack."""
    for key in REGION:
        pack.add_surface(G + "coat/%s02.png" % key, _region_image(key, LILAC))
        pack.add_surface(G + "coat/%s03.png" % key, _region_image(key, LILAC, wet=True))
        pack.add_surface(G + "coat/%s04.png" % key, _region_image(key, LILAC, darker=True))
        pack.add_surface(G + "coat/%s05.png" % key, _region_image(key, LILAC, curls=True))
    for name, (_, size) in list(TUFTS.items()) + list(PATCHES.items()):
        long_coat = name in TUFTS
        fill = art.lighter(LILAC, 0.15) if long_coat else art.lighter(LILAC, 0.3)
        pack.add_surface(G + "coat/%s.png" % name, _pompom(size[0], size[1], fill, bumps=12 if long_coat else 8))
    for k in range(1, STYLE_COUNT + 1):
        pack.add_surface(G + "coat/fur_head05_%02d.png" % k, _style(k, LILAC))
    for t, hue in enumerate(HUES, 1):
        colour = shifted(LILAC, hue)
        folder = G + "hair/%02d/" % t
        for key in REGION:
            name = "fur_%s04" % key if key != "ear_back" else "fur_ear04_back"
            if key == "ear_front":
                name = "fur_ear04_front"
            pack.add_surface(folder + name + ".png", _region_image(key, colour, darker=False))
            if key != "head":
                pack.add_surface(folder + name.replace("04", "05") + ".png", _region_image(key, colour, curls=True))
        for k in range(1, STYLE_COUNT + 1):
            pack.add_surface(folder + "fur_head05_%02d.png" % k, _style(k, colour))


def _stage_name(key, stage):
    if key == "ear_back":
        return "fur_ear%02d_back" % stage
    if key == "ear_front":
        return "fur_ear%02d_front" % stage
    return "fur_%s%02d" % (key, stage)


def _coat_layer(stage, keys):
    return L("fur_%02d" % stage, children=[
        _region_node(_stage_name(k, stage), k, G + "coat/%s%02d.png" % (k, stage)) for k in keys])


def _fur():
    ear_backs = []
    for stage in range(1, 6):
        file = G + "coat/ear_back%02d.png" % max(2, stage) if stage != 5 else G + "coat/ear_back05.png"
        ear_backs.append(_region_node(_stage_name("ear_back", stage), "ear_back", file))
    tuft_nodes = [S(n, G + "coat/%s.png" % n, p) for n, (p, _) in TUFTS.items()]
    patch_nodes = [S(n, G + "coat/%s.png" % n, p) for n, (p, _) in PATCHES.items()]
    fur02 = _coat_layer(2, ["foot", "back", "chest", "ear_front", "tail", "head"])
    fur02.children.append(S("mask", G + "mask.png", (-40, 0), visible=False))
    fur05 = _coat_layer(5, ["foot", "chest", "ear_front", "tail", "back"])
    fur05.children[:0] = [S("fur_head05_%02d" % k, G + "coat/fur_head05_%02d.png" % k, REGION["head"][0])
                          for k in range(1, STYLE_COUNT + 1)]
    fur05.children.append(S("fur_body_front", G + "body_front.png", (130, 100), visible=False))
    eye_x, eye_y = EYE
    shadows = [S("eyeshadow%02d" % (i + 1), G + "eye/eyeshadow%02d.png" % (i + 1), (0, 6)) for i in range(3)]
    lashes = [S("eyelash%02d" % (i + 1), G + "eye/eyelash%02d.png" % (i + 1), (0, 16)) for i in range(3)]
    clothes = [S("cloth_poodle_bag", CLOTH + "poodle_bag00.png", (-100, 70)),
               S("cloth_poodle_necklace", CLOTH + "poodle_necklace00.png", (50, 70)),
               S("cloth_poodle_head", CLOTH + "poodle_head00.png", (70, 200))]
    for i, part in enumerate("ABCD"):
        clothes.append(S("cloth_poodle_shoe" + part, CLOTH + "poodle_shoe00_%02d.png" % (i + 1),
                         (-130 + 60 * i, -200)))
    gifts = [S("item%02d" % n, "base/none.png", (0, 0), visible=False) for n in (1, 7, 13, 19)]
    return L("fur", (681.5, 384), children=ear_backs + [
        S("deco_poodle_base", G + "base.png", (0, 0)),
        S("fur_body_tail", G + "tail_stick.png", (-160, 45)),
        K("ani_tail", SK + "tail.json", REGION["tail"][0]),
        fur02,
        _coat_layer(3, ["foot", "chest", "ear_front", "tail", "head", "back"]),
        _coat_layer(4, ["foot", "chest", "ear_front", "tail", "head", "back"]),
        fur05,
        L("fur_01", children=patch_nodes),
        L("fur_00", children=tuft_nodes),
        S("fur_body_front", G + "body_front.png", (130, 100)),
        L("wash_touch_layer", (-370, -300), (660, 600)),
        S("deco_eye_white", G + "eye/whites.png", EYE),
        S("eyeball_l", G + "eye/pupil.png", (eye_x - 25, eye_y)),
        S("eyeball_r", G + "eye/pupil.png", (eye_x + 25, eye_y)),
        K("ani_eye", SK + "eye.json", EYE),
        N("eyeshadow", (eye_x, eye_y), children=shadows),
        N("eyelash", (eye_x, eye_y), children=lashes),
    ] + clothes + gifts)


def _mask():
    """The soap mask: the body and the head, opaque; transparent around them."""
    s, cr = art.surface(440, 380)
    cr.set_antialias(cairo.ANTIALIAS_NONE)
    ox, oy = 220 - 40, 190  # fur (0, 0) in the image; the mask sits at (-40, 0)
    art.ellipse(cr, ox - 40, oy + 10, 190, 120)
    cr.new_sub_path()
    art.ellipse(cr, ox + 70, oy - 135, 90, 60)
    cr.new_sub_path()
    cr.rectangle(ox - 170, oy + 100, 260, 80)
    cr.set_source_rgba(*art.rgb(art.WHITE))
    cr.fill()
    return s


def _tool(name, children, y=420):
    return L(name, (1600, y), children=children)


def _sidebar_layer(name, items):
    return L(name, (1600, 384), children=[S("sidebar_front", G + "sidebar.png", (0, 0))] + items)


def _touch(pos):
    return L("touch_node", pos, (24, 24), anchor=(0.5, 0.5))


def build(pack):
    _particles(pack)
    _images(pack)
    pack.add_surface(G + "base.png", _base())
    pack.add_surface(G + "body_front.png", _body_front())
    pack.add_surface(G + "tail_stick.png", _tail_stick())
    pack.add_surface(G + "mask.png", _mask())
    pack.add_surface(G + "eye/pupil.png", _pupil())
    pack.add_surface(G + "eye/whites.png", _eye_whites())
    for i in range(3):
        pack.add_surface(G + "eye/eyeshadow%02d.png" % (i + 1), _band(100, 40, EYESHADOW_COLOURS[i]))
        pack.add_surface(G + "eye/eyelash%02d.png" % (i + 1), _band(100, 40, EYELASH_COLOURS[i], lashes=True))
        pack.add_surface(G + "tools/eyeshadow%02d.png" % (i + 1), _applicator(EYESHADOW_COLOURS[i]))
        pack.add_surface(G + "tools/eyelash%02d.png" % (i + 1), _applicator(EYELASH_COLOURS[i], lashes=True))
        pack.add_surface(G + "tools/eyeshadow_box%02d.png" % (i + 1), _box(EYESHADOW_COLOURS[i]))
        pack.add_surface(G + "tools/eyelash_box%02d.png" % (i + 1), _box(EYELASH_COLOURS[i], lashes=True))
    for i, hue in enumerate(HUES):
        pack.add_surface(G + "tools/brush%02d.png" % (i + 1), _brush(shifted(LILAC, hue)))
    for k in range(1, STYLE_COUNT + 1):
        pack.add_surface(G + "tools/hairstyle%02d.png" % k, _style_icon(k))
    pack.add_surface(G + "tools/ball.png", _ball())
    pack.add_surface(G + "tools/nozzle.png", _nozzle())
    pack.add_surface(G + "tools/comb.png", _comb())
    pack.add_surface(G + "tools/curler.png", _curler())
    pack.add_surface(G + "sidebar.png", _sidebar())
    pack.add_surface(G + "bg.png", art.widen(_stage((0xfb, 0xe8, 0xf0))))
    pack.add_surface(G + "bg_bathroom.png", art.widen(_stage((0xcf, 0xec, 0xf5), "bath")))
    pack.add_surface(G + "bg_show.png", art.widen(_stage((0x4a, 0x3a, 0x6a), "show")))
    add_skeleton(pack, _eye_skeleton())
    add_skeleton(pack, _tail_skeleton())
    add_skeleton(pack, _tool_skeleton("scissors", _scissors(), "aniAction", 0.4))
    add_skeleton(pack, _tool_skeleton("clipper", _clipper(), "aniAction", 0.4))
    add_skeleton(pack, _tool_skeleton("hairdrier", _drier(), "aniIdle", 1.0))
    light = Skeleton(SK + "light_up.json").bone("light")
    light.slot("light", "light", "light")
    light.region("light", "light", show_light())
    light.animation("aniIdle", 2.0, bones=bob("light", 2.0, 4))
    add_skeleton(pack, light)
    for n in range(0, 14):
        pack.add_surface(CLOTH + "poodle_bag%02d.png" % n, part_picture("poodle", "bag", "", n))
        pack.add_surface(CLOTH + "poodle_necklace%02d.png" % n, part_picture("poodle", "necklace", "", n))
    for n in range(0, 12):
        pack.add_surface(CLOTH + "poodle_head%02d.png" % n, part_picture("poodle", "head", "", n))
    for n in range(0, 15):
        for p in range(1, 5):
            pack.add_surface(CLOTH + "poodle_shoe%02d_%02d.png" % (n, p),
                             part_picture("poodle", "shoe", "_%02d" % p, n))

    brushes = [S("brush%02d" % (i + 1), G + "tools/brush%02d.png" % (i + 1), (0, y),
                 children=[_touch((40, 24))]) for i, y in enumerate((225, 75, -75, -225))]
    styles = [S("hairstyle%02d" % k, G + "tools/hairstyle%02d.png" % k) for k in range(1, STYLE_COUNT + 1)]
    shadow_boxes = [S("eyeshadow_box%02d" % (i + 1), G + "tools/eyeshadow_box%02d.png" % (i + 1), (0, y))
                    for i, y in enumerate((150, 0, -150))]
    lash_boxes = [S("eyelash_box%02d" % (i + 1), G + "tools/eyelash_box%02d.png" % (i + 1), (0, y))
                  for i, y in enumerate((150, 0, -150))]
    applicators = [S("hairstyle_comb", G + "tools/comb.png", (0, 0), children=[_touch((75, 10))])]
    for kind in ("eyeshadow", "eyelash"):
        applicators += [S("%s%02d" % (kind, i + 1), G + "tools/%s%02d.png" % (kind, i + 1), (0, 0),
                          children=[_touch((30, 130))]) for i in range(3)]

    tree = root(children=[
        L("layer_bg", (0, 0), (1363, 768), children=[
            S("deco_bg", G + "bg.png", (681.5, 384)),
            _fur(),
            # The tufts and the whole head (its top 700 or lower, under the heart counter).
            N("node_scissors", (631.5, 379), scale=(1.5, 1.5)),
            N("node_razor", (631.5, 404), scale=(1.5, 1.5)),
            N("node_woodenBrush", (661.5, 384), scale=(1.25, 1.25)),
            N("node_comb", (751.5, 519), scale=(1.75, 1.75)),
            N("node_curler", (641.5, 384), scale=(1.5, 1.5)),
            N("node_eye", (759.5, 526), scale=(2.0, 2.0)),
            N("node_cloth", (581.5, 384), scale=(1.25, 1.25)),
            L("checkClothArea", (441.5, 164), (400, 440)),
        ]),
        L("layer_bg_bathroom", (0, 0), (1363, 768), visible=False, children=[
            S("deco_bathroom", G + "bg_bathroom.png", (681.5, 384)),
            N("node_shower", (681.5, 384), scale=(1.25, 1.25)),
        ]),
        L("layer_bg_show", (0, 0), (1363, 768), visible=False, children=[
            S("deco_show", G + "bg_show.png", (681.5, 384)),
            N("node_show", (681.5, 360)),
            K("ani_light_up", SK + "light_up.json", (681.5, 438)),
        ]),
        L("touch_layer_body", (0, 0), (360, 460), anchor=(0.5, 0.5)),
        L("touch_layer_eye_ext", (0, 0), (240, 160), anchor=(0.5, 0.5)),
        _tool("layer_scissors", [K("ani_scissors", SK + "scissors.json", (0, 0)), _touch((70, 0))]),
        _tool("layer_clipper", [K("ani_clipper", SK + "clipper.json", (0, 0)), _touch((80, 0))]),
        _sidebar_layer("layer_sidebar_brush", brushes),
        S("ball", G + "tools/ball.png", (1600, 420), children=[_touch((45, 45))]),
        S("ani_nozzle", G + "tools/nozzle.png", (900, 800), anchor=(0.5, 1), children=[
            P("Particle_water", "particles/lay_p002_water.plist", (60, 10)),
            L("nozzle_con", (10, 0), (100, 80)),
            _touch((60, 40)),
        ]),
        _tool("layer_hairdrier", [K("ani_hairdrier", SK + "hairdrier.json", (0, 0), children=[
            P("Particle_wind", "particles/lay_p002_wind.plist", (-84, 25))]), _touch((-74, 25))]),
        L("layer_sidebar_hairstyle", (1600, 384), children=[
            S("sidebar_front", G + "sidebar.png", (0, 0)),
            sidebar_list(styles, top=110),
        ]),
        L("layer_toolsPos", (1600, 384), children=applicators),
        _tool("layer_juanmaoqi", [S("deco_curler", G + "tools/curler.png", (0, 0)), _touch((-49, 0))]),
        _sidebar_layer("layer_sidebar_eyelash", lash_boxes),
        _sidebar_layer("layer_sidebar_eyeshadow", shadow_boxes),
        L("captureArea", (0, 0), (1363, 768)),
    ])
    add_layout(pack, Layout("game/json/p002_poodle.json", tree))
