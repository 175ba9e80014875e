"""The poodle's grooming scene, game 2: "game/json/p002_poodle.json", its coat regions for every
stage, the hair images of the four dye colours, the eye and tail skeletons, the tools, the
sidebars and the dress-up items.

The poodle stands in profile facing right with its head turned to the child, drawn around the
origin of its layer "fur" (layout space = world space - (681.5, 384) at scale 1, y up): thin
shaved legs with a pompom at each ankle, a pompom on the hips, a mane over the chest, a pompom
at the tip of its tail, long fluffy ears and a top-knot over a shaved face with a long muzzle.
Every coat region is one of those pompoms, opaque inside and transparent outside, and the
regions one step sums never overlap. Every stage of a region (natural, dyed, wet, dry, curled)
has the same outline, so each stage covers the one under it; the natural coat is also drawn
into the body picture, which shows it before the dye. The hair images of colour t
("game/p002_poodle/hair/%02d/<region>.png") have their region's size and are drawn with every
colour of the lilac picture turned by the hue of colour t, so that they match the copies the
scene recolours itself: the outline and the curl marks stay darker than the fur."""

import colorsys
import math

import cairo

from .. import art, particles
from .clothes import part_picture
from ..layout import B, K, L, Layout, N, P, S, add_layout, root
from ..skel import Skeleton, add_skeleton, bob, wiggle
from .grooming_common import show_light, sidebar, sidebar_list, touch_node

G = "game/p002_poodle/"
SK = G + "sk/"
CLOTH = "game/common/cloth/p002/item/"
LILAC = art.ANIMAL["poodle"]
SKIN = art.lighter(LILAC, 0.55)    # the shaved legs, waist and face
MUZZLE = art.lighter(LILAC, 0.75)
# The hue shift of each dye colour, as the scene's table gives it.
HUES = [45, 123, -43, -116]

# Region geometry in "fur" space: centre and pixel size. Dye, wet, dry and curl stages share it.
REGION = {
    "ear_back": ((134, 110), (40, 88)),
    "foot": ((-40, -150), (240, 64)),
    "back": ((-118, 12), (108, 96)),
    "chest": ((42, 22), (128, 128)),
    "ear_front": ((16, 108), (44, 96)),
    "tail": ((-212, 92), (64, 70)),
    "head": ((75, 182), (128, 104)),
}
LEGS = (-130, -100, 20, 50)  # far hind, near hind, far front, near front (x of each leg)
FAR_LEGS = (-130, 20)
PAW_Y = -181
LEG_TOP = -10
# The natural top-knot fills the lower rows of the head's box; the styles may rise above it.
TOPKNOT_H = 80
TUFTS = {  # scissors (erase, step 1): the long untrimmed hair
    "fur_foot00_01": ((-115, -152), (84, 72)),
    "fur_tail00": ((-212, 92), (76, 84)),
    "fur_foot00_02": ((35, -152), (84, 72)),
    "fur_chest00": ((40, -50), (104, 56)),
}
PATCHES = {  # clipper (erase, step 2): the overgrown waist and front legs
    "fur_crop00_01": ((-43, 8), (96, 100)),
    "fur_crop00_02": ((35, -82), (76, 64)),
}
BODY = ((-40, 8), (122, 48))      # centre, radii
NECK = (75, 70)
FACE = ((75, 124), (46, 44))
SNOUT = ((75, 100), (30, 18))
NOSE = (75, 110)
MOUTH = (75, 92)                   # the middle of the mouth's picture ("fur_body_front")
EYE = (75, 132)
EYE_DX = 22                        # each eye's centre from EYE
EYE_R = (14, 16)
TAIL_ROOT = (-163, 36)             # on the hip pompom's rim
TAIL_TIP = (-49, 56)               # the tail pompom's centre from the root
TAIL_SHOW_SCALE = 1.25
TAIL_WAG = 6                       # degrees: the larger pompom still covers the coat's tail
EYESHADOW_COLOURS = [(0x6a, 0x9c, 0xf0), (0xf0, 0x7a, 0xc0), (0x7c, 0xcf, 0x6b)]
EYELASH_COLOURS = [(0x3b, 0x33, 0x55), (0x8a, 0x4a, 0xe8), (0xd0, 0x50, 0x50)]
STYLE_COUNT = 4
BOW = art.HEART


def shifted(colour, hue):
    """The colour with its hue turned by `hue` degrees (the dye copies' shift)."""
    r, g, b = (c / 255.0 for c in colour)
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    r, g, b = colorsys.hls_to_rgb((h + hue / 360.0) % 1.0, l, s)
    return (int(r * 255), int(g * 255), int(b * 255))


def _line(fill):
    """The outline of fur of this colour: dark enough to stay a line under any hue."""
    return art.darker(fill, 0.5)


def _puff_path(cr, cx, cy, rx, ry):
    """A fluffy outline: an ellipse ringed with round bumps that reach out to (rx, ry)."""
    br = max(5.0, min(16.0, min(rx, ry) * 0.3))
    ix, iy = rx - br, ry - br
    perimeter = math.pi * (3 * (ix + iy) - math.sqrt((3 * ix + iy) * (ix + 3 * iy)))
    bumps = max(6, int(math.ceil(perimeter / (1.4 * br))))
    art.ellipse(cr, cx, cy, ix + 0.5, iy + 0.5)
    for i in range(bumps):
        a = 2 * math.pi * (i + 0.5) / bumps
        cr.new_sub_path()
        cr.arc(cx + ix * math.cos(a), cy + iy * math.sin(a), br, 0, 2 * math.pi)


def _curl_marks(cr, cx, cy, rx, ry, colour, step, rings=False):
    """Curly fur inside a puff: little open arcs (natural coat) or closed rings (permed curls) on
    a staggered grid, drawn in `colour`."""
    cr.set_source_rgba(*art.rgb(colour))
    cr.set_line_width(2.2 if rings else 1.6)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    r = step * (0.3 if rings else 0.22)
    row = 0
    y = cy - ry + step * 0.7
    while y < cy + ry - step * 0.5:
        x = cx - rx + step * (0.7 if row % 2 == 0 else 1.2)
        while x < cx + rx - step * 0.5:
            dx, dy = (x - cx) / rx, (y - cy) / ry
            if dx * dx + dy * dy < 0.72:
                cr.new_sub_path()
                if rings:
                    cr.arc(x, y, r, 0.4, 2 * math.pi - 0.2)
                    cr.stroke()
                    cr.arc(x, y, r * 0.35, 0, 2 * math.pi)
                    cr.fill()
                else:
                    start = (row * 1.3 + x * 0.05) % (2 * math.pi)
                    cr.arc(x, y, r, start, start + 4.2)
                    cr.stroke()
            x += step
        y += step * 0.8
        row += 1


def _puff_piece(cr, piece, fill, stage):
    """One pompom of a coat picture: the outline (stroked first, so only its outer half shows),
    the fur, a soft light on its upper left and the stage's marks. stage: "natural" (also the
    dyed and dried coat), "wet" (flattened and dripping) or "curls"."""
    cx, cy, rx, ry = piece
    line = _line(fill)
    body = art.darker(fill, 0.82) if stage == "wet" else fill
    _puff_path(cr, cx, cy, rx, ry)
    cr.set_source_rgba(*art.rgb(line))
    cr.set_line_width(2 * art.LINE)
    cr.stroke_preserve()
    cr.set_source_rgba(*art.rgb(body))
    cr.fill_preserve()
    cr.save()
    cr.clip()
    if stage != "wet":
        art.ellipse(cr, cx - rx * 0.25, cy - ry * 0.3, rx * 0.45, ry * 0.35)
        cr.set_source_rgba(*art.rgb(art.lighter(body, 0.22)))
        cr.fill()
    step = max(9.0, min(rx, ry) * 0.42)
    if stage == "wet":
        cr.set_source_rgba(*art.rgb(art.darker(body, 0.78)))
        cr.set_line_width(1.8)
        n = max(3, int(2 * rx / 11))
        for i in range(n):
            x = cx - rx + (i + 0.5) * 2 * rx / n
            cr.move_to(x, cy - ry * 0.8)
            cr.curve_to(x - 3, cy - ry * 0.2, x + 3, cy + ry * 0.3, x, cy + ry * 0.85)
        cr.stroke()
        for i in range(4):
            x = cx + rx * (-0.5 + i * 0.33)
            y = cy + ry * (0.15 if i % 2 else -0.3)
            art.ellipse(cr, x, y, 2.6, 3.6)
            cr.set_source_rgba(*art.rgb(art.WHITE, 0.9))
            cr.fill()
    else:
        _curl_marks(cr, cx, cy, rx, ry, art.darker(body, 0.74 if stage == "curls" else 0.8), step,
                    rings=stage == "curls")
    cr.restore()
    cr.new_path()


def _pieces(key, w, h):
    """The pompoms of a coat region in its own picture, back to front: ((centre x, centre y,
    radius x, radius y) with y down, shade of the fur)."""
    m = 2.5  # room for the outline
    if key == "foot":
        (cx0, _), _ = REGION["foot"]
        r = min(h / 2.0 - m, 27)
        order = sorted(LEGS, key=lambda x: x not in FAR_LEGS)
        return [((x - cx0 + w / 2.0, h / 2.0, r, r), 0.9 if x in FAR_LEGS else 1.0) for x in order]
    if key == "head":
        return [((w / 2.0, h - TOPKNOT_H / 2.0, w / 2.0 - m, TOPKNOT_H / 2.0 - m), 1.0)]
    return [((w / 2.0, h / 2.0, w / 2.0 - m, h / 2.0 - m), 1.0)]


def _coat(key, w, h, fill, stage="natural"):
    s, cr = art.surface(w, h)
    for piece, shade in _pieces(key, w, h):
        _puff_piece(cr, piece, fill if shade == 1.0 else art.darker(fill, shade), stage)
    return s


def _pompom(w, h, fill, wet=False, curls=False):
    """A single fluffy pompom filling a w x h picture (opaque inside, outlined)."""
    s, cr = art.surface(w, h)
    _puff_piece(cr, (w / 2.0, h / 2.0, w / 2.0 - 2.5, h / 2.0 - 2.5), fill,
                "wet" if wet else "curls" if curls else "natural")
    return s


def _region_image(key, colour, wet=False, curls=False, darker=False):
    (_, size) = REGION[key]
    fill = art.darker(colour, 0.9) if darker else colour
    return _coat(key, size[0], size[1], fill, "wet" if wet else "curls" if curls else "natural")


def _bow(cr, x, y, size):
    for sx in (-1, 1):
        cr.move_to(x, y)
        cr.line_to(x + sx * size, y - size * 0.6)
        cr.line_to(x + sx * size, y + size * 0.6)
        cr.close_path()
        art.fill_stroke(cr, BOW, width=1.5)
    cr.arc(x, y, size * 0.3, 0, 2 * math.pi)
    art.fill_stroke(cr, art.lighter(BOW, 0.3), width=1.5)


def _style(k, colour):
    """Head style k (1 to 4) over the natural top-knot, in the head's box: a top-knot tied with a
    bow, a round bob, a crown of three peaks and two buns with bows. Every style covers the natural top-knot, which
    it replaces when the dry coat goes."""
    w, h = REGION["head"][1]
    s, cr = art.surface(w, h)
    natural = _pieces("head", w, h)[0][0]
    cx, cy, rx, ry = natural
    behind = {
        1: [(cx, 28, 26, 25)],
        2: [],
        3: [(30, 38, 19, 21), (w - 30, 38, 19, 21), (cx, 24, 23, 23)],
        4: [(26, 27, 23, 23), (w - 26, 27, 23, 23)],
    }[k]
    for piece in behind:
        _puff_piece(cr, piece, colour, "natural")
    _puff_piece(cr, natural, colour, "natural")
    if k == 1:
        _bow(cr, cx, 36, 11)
    elif k == 2:  # one big round puff over the whole top-knot
        _puff_piece(cr, (cx, 53, rx, 49), colour, "natural")
    elif k == 4:
        for x in (26, w - 26):
            _bow(cr, x, 46, 8)
    return s


def _at(x, y, origin):
    return origin[0] + x, origin[1] - y


def _leg(cr, x, origin, fill):
    """A thin shaved leg from inside the body down to its paw."""
    px, top = _at(x - 9, LEG_TOP, origin)
    _, bottom = _at(0, PAW_Y + 4, origin)
    art.round_rect(cr, px, top, 18, bottom - top, 9)
    art.fill_stroke(cr, fill)
    art.ellipse(cr, *_at(x + 5, PAW_Y, origin), 13, 7)
    art.fill_stroke(cr, fill)


def _paste(cr, surface, centre, origin):
    x, y = _at(centre[0], centre[1], origin)
    cr.set_source_surface(surface, x - surface.get_width() / 2.0, y - surface.get_height() / 2.0)
    cr.paint()


def _face(cr, origin):
    """The shaved face with its long muzzle and nose (the eyes and the mouth are sprites)."""
    (fx, fy), (frx, fry) = FACE
    art.ellipse(cr, *_at(fx, fy, origin), frx, fry)
    art.fill_stroke(cr, SKIN)
    (sx, sy), (srx, sry) = SNOUT
    art.ellipse(cr, *_at(sx, sy, origin), srx, sry)
    art.fill_stroke(cr, MUZZLE)
    nx, ny = _at(NOSE[0], NOSE[1], origin)
    art.ellipse(cr, nx, ny, 11, 8)
    art.fill_stroke(cr, art.INK)
    art.ellipse(cr, nx - 4, ny - 3, 3, 2)
    art.fill_stroke(cr, art.WHITE, None)


def _base():
    """The poodle in its natural coat, under the coat layers: legs, body, neck, face and every
    pompom but the back ear (a sprite of its own behind the body)."""
    s, cr = art.surface(520, 460)
    o = (260, 230)  # fur origin inside the image (y down)
    far = art.darker(SKIN, 0.9)
    for x in FAR_LEGS:
        _leg(cr, x, o, far)
    _paste(cr, _region_image("tail", LILAC), REGION["tail"][0], o)
    (bx, by), (brx, bry) = BODY
    art.ellipse(cr, *_at(bx, by, o), brx, bry)
    art.fill_stroke(cr, SKIN)
    for x in LEGS:
        if x not in FAR_LEGS:
            _leg(cr, x, o, SKIN)
    nx, ny = _at(NECK[0], NECK[1], o)
    art.round_rect(cr, nx - 26, ny - 34, 52, 60, 20)
    art.fill_stroke(cr, SKIN)
    for key in ("foot", "back", "chest"):
        _paste(cr, _region_image(key, LILAC), REGION[key][0], o)
    _face(cr, o)
    for key in ("ear_front", "head"):
        _paste(cr, _region_image(key, LILAC), REGION[key][0], o)
    return s


def _body_front():
    """The mouth on the muzzle, over the coat (the picture's middle is MOUTH)."""
    s, cr = art.surface(120, 60)
    cr.set_source_rgba(*art.rgb(art.INK))
    cr.set_line_width(2.2)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.move_to(60, 19)
    cr.line_to(60, 27)
    cr.curve_to(56, 33, 47, 33, 43, 27)
    cr.move_to(60, 27)
    cr.curve_to(64, 33, 73, 33, 77, 27)
    cr.stroke()
    return s


def _tail_stick():
    """The tail from its root on the rump (the picture's lower right) up to its pompom."""
    s, cr = art.surface(64, 64)
    # a tapering curve, 12 wide at the root and 8 at the tip
    cr.move_to(60, 51)
    cr.curve_to(46, 46, 28, 32, 16, 8)
    cr.arc_negative(12, 10, 4.5, -0.45, math.pi - 0.45)
    cr.curve_to(20, 40, 42, 58, 54, 61)
    cr.arc_negative(56, 56, 5.5, math.pi * 0.6, -math.pi * 0.3)
    cr.close_path()
    art.fill_stroke(cr, SKIN)
    return s


# The stick's picture centre from the tail's root (y up): its root end is the picture's (56, 56).
STICK_CENTRE = (32 - 56, 56 - 32)


def _pupil():
    s, cr = art.surface(18, 18)
    cr.arc(9, 9, 7.5, 0, 2 * math.pi)
    art.fill_stroke(cr, art.INK, None)
    cr.arc(6.2, 6.2, 2.3, 0, 2 * math.pi)
    art.fill_stroke(cr, art.WHITE, None)
    return s


def _eye_centres(w=100):
    return (w / 2.0 - EYE_DX, w / 2.0 + EYE_DX)


def _band(w, h, colour, lashes=False):
    """An eye make-up region, hard edged (its pixels are counted): the eyeshadow is a crescent
    over each upper lid (the picture stands 6 above the eyes' middle), the eyelash a lash line
    with five lashes along each upper lid (16 above)."""
    s, cr = art.surface(w, h)
    cr.set_antialias(cairo.ANTIALIAS_NONE)
    cr.set_source_rgba(*art.rgb(colour))
    for cx in _eye_centres(w):
        if lashes:
            cy = h / 2.0 + 16
            cr.arc(cx, cy, EYE_R[1] + 3, math.pi * 1.1, math.pi * 1.9)
            cr.arc_negative(cx, cy, EYE_R[1], math.pi * 1.9, math.pi * 1.1)
            cr.close_path()
            cr.fill()
            cr.set_line_width(3)
            for i in range(5):
                a = math.pi * (1.15 + 0.175 * i)
                cr.move_to(cx + (EYE_R[1] + 2) * math.cos(a), cy + (EYE_R[1] + 2) * math.sin(a))
                cr.line_to(cx + (EYE_R[1] + 10) * math.cos(a), cy + (EYE_R[1] + 10) * math.sin(a))
                cr.stroke()
        else:
            cy = h / 2.0 + 6
            cr.arc(cx, cy, EYE_R[1] + 6, math.pi * 1.08, math.pi * 1.92)
            cr.arc_negative(cx, cy, EYE_R[1] - 2, math.pi * 1.92, math.pi * 1.08)
            cr.close_path()
            cr.fill()
    return s


def _eye_whites():
    s, cr = art.surface(100, 40)
    for cx in _eye_centres():
        art.ellipse(cr, cx, 20, *EYE_R)
        art.fill_stroke(cr, art.WHITE)
    return s


def _eye_skeleton():
    """Eyelids over the pupils (the whites are a sprite under them, `_eye_whites`): a shut lid
    is the face's skin with the closed eye's lash line; skins "%d_%d" of (eyelash, eyeshadow)
    put the make-up on the open eyes."""
    sk = Skeleton(SK + "eye.json").bone("lids")
    lid_s, lcr = art.surface(100, 40)
    for cx in _eye_centres():
        art.ellipse(lcr, cx, 20, EYE_R[0] + 1, EYE_R[1] + 1)
        art.fill_stroke(lcr, SKIN, stroke=None)
        lcr.move_to(cx - 12, 20)
        lcr.curve_to(cx - 6, 27, cx + 6, 27, cx + 12, 20)
        for i in (-1, 0, 1):
            lcr.move_to(cx + i * 6, 25.5 - abs(i))
            lcr.line_to(cx + i * 8, 31 - abs(i))
        lcr.set_source_rgba(*art.rgb(art.INK))
        lcr.set_line_width(2.2)
        lcr.set_line_cap(cairo.LINE_CAP_ROUND)
        lcr.stroke()
    sk.slot("lid", "lids")
    sk.region("lid", "lid", lid_s)
    sk.slot("makeup", "lids", "makeup")
    sk.region("makeup", "makeup", art.surface(4, 4)[0])
    r = EYE_R[1]
    for lash in range(1, 4):
        for shadow in range(1, 4):
            skin = "%d_%d" % (lash, shadow)
            m, mcr = art.surface(100, 60)
            for cx in _eye_centres():
                mcr.arc(cx, 30, r + 2.5, math.pi * 1.08, math.pi * 1.92)
                mcr.set_source_rgba(*art.rgb(EYESHADOW_COLOURS[shadow - 1], 0.85))
                mcr.set_line_width(5)
                mcr.stroke()
                for i in range(5):
                    a = math.pi * (1.15 + 0.175 * i)
                    mcr.move_to(cx + (r + 1) * math.cos(a), 30 + (r + 1) * math.sin(a))
                    mcr.line_to(cx + (r + 7) * math.cos(a), 30 + (r + 7) * math.sin(a))
                mcr.set_source_rgba(*art.rgb(EYELASH_COLOURS[lash - 1]))
                mcr.set_line_width(2.5)
                mcr.set_line_cap(cairo.LINE_CAP_ROUND)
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
    """The tail on the show stage, drawn over the coat: its stick and the curled pompom (the
    scene puts the curled picture in "fur_tail01") on one bone at the tail's root, which wags.
    The pompom's box is a quarter larger than the coat's tail, so that the tails of the coat
    layers under it stay covered while it wags."""
    sk = Skeleton(SK + "tail.json").bone("tail")
    sk.slot("stick", "tail", "stick")
    sk.region("stick", "stick", _tail_stick(), x=STICK_CENTRE[0], y=STICK_CENTRE[1])
    sk.slot("fur_tail01", "tail", "fur_tail01")
    w, h = REGION["tail"][1]
    sk.region("fur_tail01", "fur_tail01", _pompom(int(w * TAIL_SHOW_SCALE), int(h * TAIL_SHOW_SCALE), LILAC,
                                                  curls=True), x=TAIL_TIP[0], y=TAIL_TIP[1])
    sk.animation("animation2", 1.0, bones=wiggle("tail", 1.0, TAIL_WAG))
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


def _shaggy(w, h, fill, long_hair):
    """Untidy hair to trim, hard edged (its pixels are counted): long hair (`long_hair`, the
    scissors' tufts) hangs in long locks below a wavy top; overgrown fuzz (the clipper's patches)
    bristles all round. Strands and an inner outline are drawn inside the edge."""
    s, cr = art.surface(w, h)
    cx, cy = w / 2.0, h / 2.0
    n = 18 if long_hair else 26
    points = []
    for i in range(n):
        a = 2 * math.pi * i / n
        lower = math.sin(a) > 0.2
        dip = 0.7 if long_hair and lower else 0.86
        r = 1.0 if i % 2 == 0 else dip
        points.append((cx + (cx - 1) * r * math.cos(a), cy + (cy - 1) * r * math.sin(a)))

    def outline():
        cr.move_to(*points[0])
        for p in points[1:]:
            cr.line_to(*p)
        cr.close_path()

    art.fill_hard_outlined(cr, outline, fill, _line(fill), 2 * art.LINE)
    cr.set_source_rgba(*art.rgb(art.darker(fill, 0.78)))
    cr.set_line_width(1.6)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    count = max(4, int(w / (9 if long_hair else 7)))
    for i in range(count):
        x = w * (0.12 + 0.76 * i / (count - 1))
        if long_hair:
            cr.move_to(x, h * 0.15)
            cr.curve_to(x - 5, h * 0.4, x + 5, h * 0.65, x - 2, h * 0.92)
        else:
            for row in range(3):
                y = h * (0.25 + 0.25 * row)
                cr.move_to(x - 3, y + 4)
                cr.line_to(x + 3, y - 4)
    cr.stroke()
    return s


def _images(pack):
    """Stage images and the hair of the four colours; answers nothing, fills the pack."""
    for key in REGION:
        pack.add_surface(G + "coat/%s02.png" % key, _region_image(key, LILAC))
        pack.add_surface(G + "coat/%s03.png" % key, _region_image(key, LILAC, wet=True))
        pack.add_surface(G + "coat/%s04.png" % key, _region_image(key, LILAC, darker=True))
        pack.add_surface(G + "coat/%s05.png" % key, _region_image(key, LILAC, curls=True))
    for name, (_, size) in list(TUFTS.items()) + list(PATCHES.items()):
        long_hair = name in TUFTS
        fill = art.lighter(LILAC, 0.2) if long_hair else art.darker(LILAC, 0.92)
        pack.add_surface(G + "coat/%s.png" % name, _shaggy(size[0], size[1], fill, long_hair))
    for k in range(1, STYLE_COUNT + 1):
        pack.add_surface(G + "coat/fur_head05_%02d.png" % k, _style(k, LILAC))
    for t, hue in enumerate(HUES, 1):
        colour = shifted(LILAC, hue)
        folder = G + "hair/%02d/" % t
        for key in REGION:
            name = "fur_%s04" % key if key != "ear_back" else "fur_ear04_back"
            if key == "ear_front":
                name = "fur_ear04_front"
            pack.add_surface(folder + name + ".png", _region_image(key, colour))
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


def _plus(a, b):
    return (a[0] + b[0], a[1] + b[1])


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
    fur05.children.append(S("fur_body_front", G + "body_front.png", MOUTH, visible=False))
    eye_x, eye_y = EYE
    shadows = [S("eyeshadow%02d" % (i + 1), G + "eye/eyeshadow%02d.png" % (i + 1), (0, 6)) for i in range(3)]
    lashes = [S("eyelash%02d" % (i + 1), G + "eye/eyelash%02d.png" % (i + 1), (0, 16)) for i in range(3)]
    clothes = [S("cloth_poodle_bag", CLOTH + "poodle_bag00.png", (-48, 74)),
               S("cloth_poodle_necklace", CLOTH + "poodle_necklace00.png", (75, 78)),
               S("cloth_poodle_head", CLOTH + "poodle_head00.png", (75, 222))]
    for i, part in enumerate("ABCD"):
        clothes.append(S("cloth_poodle_shoe" + part, CLOTH + "poodle_shoe00_%02d.png" % (i + 1),
                         (LEGS[i] + 5, PAW_Y)))
    gifts = [S("item%02d" % n, "base/none.png", (0, 0), visible=False) for n in (1, 7, 13, 19)]
    return L("fur", (681.5, 384), children=ear_backs + [
        S("deco_poodle_base", G + "base.png", (0, 0)),
        S("fur_body_tail", G + "tail_stick.png", _plus(TAIL_ROOT, STICK_CENTRE)),
        fur02,
        _coat_layer(3, ["foot", "chest", "ear_front", "tail", "head", "back"]),
        _coat_layer(4, ["foot", "chest", "ear_front", "tail", "head", "back"]),
        fur05,
        K("ani_tail", SK + "tail.json", TAIL_ROOT),
        L("fur_01", children=patch_nodes),
        L("fur_00", children=tuft_nodes),
        S("fur_body_front", G + "body_front.png", MOUTH),
        L("wash_touch_layer", (-370, -300), (660, 600)),
        S("deco_eye_white", G + "eye/whites.png", EYE),
        S("eyeball_l", G + "eye/pupil.png", (eye_x - EYE_DX, eye_y)),
        S("eyeball_r", G + "eye/pupil.png", (eye_x + EYE_DX, eye_y)),
        K("ani_eye", SK + "eye.json", EYE),
        N("eyeshadow", (eye_x, eye_y), children=shadows),
        N("eyelash", (eye_x, eye_y), children=lashes),
    ] + clothes + gifts)


def _mask():
    """The soap mask: the body, its pompoms, the neck and the head, opaque; transparent around
    them (the legs below the pompoms and the top-knot's crown stay out)."""
    s, cr = art.surface(440, 380)
    cr.set_antialias(cairo.ANTIALIAS_NONE)
    o = (220 + 40, 190)  # fur (0, 0) in the image; the mask sits at (-40, 0)
    (bx, by), (brx, bry) = BODY
    art.ellipse(cr, *_at(bx, by, o), brx, bry)
    for key in ("foot", "back", "chest", "tail", "ear_front", "ear_back", "head"):
        (cx, cy), (w, h) = REGION[key]
        for (px, py, rx, ry), _ in _pieces(key, w, h):
            cr.new_sub_path()
            art.ellipse(cr, *_at(cx - w / 2.0 + px, cy + h / 2.0 - py, o), rx, ry)
    (fx, fy), (frx, fry) = FACE
    cr.new_sub_path()
    art.ellipse(cr, *_at(fx, fy, o), frx, fry)
    nx, ny = _at(NECK[0], NECK[1], o)
    cr.new_sub_path()
    cr.rectangle(nx - 26, ny - 34, 52, 60)
    cr.set_source_rgba(*art.rgb(art.WHITE))
    cr.fill()
    return s


def _tool(name, children, y=420):
    return L(name, (1600, y), children=children)


def _sidebar_layer(name, items):
    return L(name, (1600, 384), children=[S("sidebar_front", G + "sidebar.png", (0, 0))] + items)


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
    pack.add_surface(G + "sidebar.png", sidebar())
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
                 children=[touch_node(40, 24)]) for i, y in enumerate((225, 75, -75, -225))]
    styles = [S("hairstyle%02d" % k, G + "tools/hairstyle%02d.png" % k) for k in range(1, STYLE_COUNT + 1)]
    shadow_boxes = [S("eyeshadow_box%02d" % (i + 1), G + "tools/eyeshadow_box%02d.png" % (i + 1), (0, y))
                    for i, y in enumerate((150, 0, -150))]
    lash_boxes = [S("eyelash_box%02d" % (i + 1), G + "tools/eyelash_box%02d.png" % (i + 1), (0, y))
                  for i, y in enumerate((150, 0, -150))]
    applicators = [S("hairstyle_comb", G + "tools/comb.png", (0, 0), children=[touch_node(75, 10)])]
    for kind in ("eyeshadow", "eyelash"):
        applicators += [S("%s%02d" % (kind, i + 1), G + "tools/%s%02d.png" % (kind, i + 1), (0, 0),
                          children=[touch_node(30, 130)]) for i in range(3)]

    tree = root(children=[
        L("layer_bg", (0, 0), (1363, 768), children=[
            S("deco_bg", G + "bg.png", (681.5, 384)),
            _fur(),
            # The tufts and the whole head (its top 700 or lower, under the heart counter).
            N("node_scissors", (631.5, 404), scale=(1.5, 1.5)),
            N("node_razor", (631.5, 404), scale=(1.5, 1.5)),
            N("node_woodenBrush", (661.5, 384), scale=(1.25, 1.25)),
            N("node_comb", (756.5, 545), scale=(1.75, 1.75)),
            N("node_curler", (641.5, 384), scale=(1.5, 1.5)),
            N("node_eye", (756.5, 516), scale=(2.0, 2.0)),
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
        _tool("layer_scissors", [K("ani_scissors", SK + "scissors.json", (0, 0)), touch_node(70, 0)]),
        _tool("layer_clipper", [K("ani_clipper", SK + "clipper.json", (0, 0)), touch_node(80, 0)]),
        _sidebar_layer("layer_sidebar_brush", brushes),
        S("ball", G + "tools/ball.png", (1600, 420), children=[touch_node(45, 45)]),
        S("ani_nozzle", G + "tools/nozzle.png", (900, 800), anchor=(0.5, 1), children=[
            P("Particle_water", "particles/lay_p002_water.plist", (60, 10)),
            L("nozzle_con", (10, 0), (100, 80)),
            touch_node(60, 40),
        ]),
        _tool("layer_hairdrier", [K("ani_hairdrier", SK + "hairdrier.json", (0, 0), children=[
            P("Particle_wind", "particles/lay_p002_wind.plist", (-84, 25))]), touch_node(-74, 25)]),
        L("layer_sidebar_hairstyle", (1600, 384), children=[
            S("sidebar_front", G + "sidebar.png", (0, 0)),
            sidebar_list(styles, top=110),
        ]),
        L("layer_toolsPos", (1600, 384), children=applicators),
        _tool("layer_juanmaoqi", [S("deco_curler", G + "tools/curler.png", (0, 0)), touch_node(-49, 0)]),
        _sidebar_layer("layer_sidebar_eyelash", lash_boxes),
        _sidebar_layer("layer_sidebar_eyeshadow", shadow_boxes),
        L("captureArea", (0, 0), (1363, 768)),
    ])
    add_layout(pack, Layout("game/json/p002_poodle.json", tree))
