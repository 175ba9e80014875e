"""The pet house, scene 13 (p051_scene.json), its rooms, scrolling and doors: one wide background
"bg" (5200 x 768) that scrolls; the free area (x 0..3800) holds six doors with the pet of each
grooming scene looking out of the door's window and the album door, the pets' room (3800..5200)
is a living room. Each door opens ("aniClick") to show its pet whole."""

import math

import cairo

from .. import art
from ..layout import K, L, Layout, N, S, add_layout, root
from .pethouse_life import bg_children
from ..skel import Skeleton, add_skeleton, bob, merge, pop, pulse, wiggle

SK = "game/p051_scene/sk/"
DIR = "game/p051_scene/"
PETS = ["rabbit", "poodle", "parrot", "dog", "cat", "panda"]
NAMES = {"rabbit": "兔子", "poodle": "贵宾犬", "parrot": "鹦鹉", "dog": "小狗", "cat": "小猫", "panda": "熊猫"}
DOOR_X = [400, 850, 1300, 1750, 2200, 2650]
FREE_W, ROOM_W, HEIGHT = 3800, 1400, 768
FLOOR = 170                                          # floor height in points


def _wall(w, wall, stripe, floor):
    s, cr = art.surface(w, HEIGHT)
    cr.set_source_rgba(*art.rgb(wall))
    cr.paint()
    for x in range(0, w, 80):                        # wallpaper stripes
        cr.rectangle(x, 0, 30, HEIGHT - FLOOR)
        cr.set_source_rgba(*art.rgb(stripe))
        cr.fill()
    cr.rectangle(0, HEIGHT - FLOOR, w, FLOOR)        # wooden floor
    art.fill_stroke(cr, floor, None)
    for x in range(0, w, 120):
        cr.move_to(x, HEIGHT - FLOOR)
        cr.line_to(x, HEIGHT)
        cr.set_source_rgba(*art.rgb(art.darker(floor)))
        cr.set_line_width(3)
        cr.stroke()
    cr.rectangle(0, HEIGHT - FLOOR - 14, w, 14)      # skirting board
    art.fill_stroke(cr, art.WHITE)
    return s


def _sign(label, fill):
    s, cr = art.surface(420, 110)
    art.round_rect(cr, 4, 4, 412, 102, 30)
    art.fill_stroke(cr, fill, width=4)
    art.text(cr, label, 210, 55, 56, art.WHITE, max_w=380)
    return s


def _rug():
    s, cr = art.surface(900, 140)
    art.ellipse(cr, 450, 70, 440, 64)
    art.fill_stroke(cr, art.lighter(art.HEART, 0.3), width=3)
    art.ellipse(cr, 450, 70, 360, 44)
    art.fill_stroke(cr, art.lighter(art.YELLOW, 0.2))
    return s


def _window():
    s, cr = art.surface(260, 220)
    art.round_rect(cr, 4, 4, 252, 212, 20)
    art.fill_stroke(cr, art.WHITE, width=4)
    cr.rectangle(20, 20, 220, 180)
    art.fill_stroke(cr, (0xbf, 0xe8, 0xff))
    cr.arc(190, 60, 22, 0, 2 * math.pi)
    art.fill_stroke(cr, art.YELLOW, None)
    cr.rectangle(126, 20, 8, 180)
    cr.rectangle(20, 106, 220, 8)
    cr.set_source_rgba(*art.rgb(art.WHITE))
    cr.fill()
    return s


def _door_frame(pet):
    """The opening: a dark room behind the door, framed in the pet's colour, name plate on top."""
    s, cr = art.surface(260, 360)
    art.round_rect(cr, 4, 40, 252, 316, 24)
    art.fill_stroke(cr, art.darker(art.ANIMAL[pet], 0.8), width=4)
    art.round_rect(cr, 24, 60, 212, 296, 14)
    art.fill_stroke(cr, art.darker(art.ANIMAL[pet], 0.35))
    art.round_rect(cr, 50, 2, 160, 44, 14)
    art.fill_stroke(cr, art.PAPER, width=3)
    art.text(cr, art.Words(pet.capitalize(), NAMES[pet]), 130, 24, 26, art.INK, max_w=150)
    return s


def _door_panel(pet):
    """The door leaf with a round window (a hole) through which the pet looks out."""
    s, cr = art.surface(212, 296)
    art.round_rect(cr, 2, 2, 208, 292, 12)
    art.fill_stroke(cr, art.lighter(art.ANIMAL[pet], 0.45), width=3)
    for y in (170, 236):                             # panels of the leaf
        art.round_rect(cr, 26, y, 160, 46, 8)
        art.fill_stroke(cr, art.lighter(art.ANIMAL[pet], 0.25))
    cr.arc(170, 200, 10, 0, 2 * math.pi)             # knob
    art.fill_stroke(cr, art.YELLOW)
    cr.arc(106, 86, 72, 0, 2 * math.pi)              # window rim
    art.fill_stroke(cr, art.WHITE, width=3)
    cr.set_operator(cairo.OPERATOR_CLEAR)            # the hole
    cr.arc(106, 86, 62, 0, 2 * math.pi)
    cr.fill()
    return s


def _door(n, pet):
    # Bones: the pet stands in the opening; the leaf hinges at its left edge (x -106).
    sk = Skeleton(SK + "door_p%03d.json" % n).bone("frame").bone("pet", y=40).bone("hinge", x=-106, y=-32)
    sk.bone("leaf", "hinge", x=106)
    sk.slot("frame", "frame", "frame").slot("pet", "pet", "pet").slot("leaf", "leaf", "leaf")
    sk.region("frame", "frame", art.in_languages(lambda: _door_frame(pet)))
    sk.region("pet", "pet", art.animal_face(pet, 180))
    sk.region("leaf", "leaf", _door_panel(pet))
    sk.animation("aniIdle", 1.0, bones=bob("pet", 1.0, 6))
    sk.animation("aniSpecial", 1.2, bones=merge(wiggle("pet", 1.2, 14), pulse("pet", 1.2, 1.12)))
    sk.animation("aniClick", 0.6, bones=merge(
        {"hinge": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.6, "x": 0.12, "y": 1}]}},
        pulse("pet", 0.6, 1.2)))
    return sk


def _album_art():
    s, cr = art.surface(300, 240)
    art.round_rect(cr, 10, 20, 280, 210, 16)
    art.fill_stroke(cr, art.BLUE, width=4)
    art.round_rect(cr, 28, 36, 244, 178, 10)
    art.fill_stroke(cr, art.PAPER)
    for i, (x, y) in enumerate([(50, 56), (160, 56), (50, 136), (160, 136)]):
        art.round_rect(cr, x, y, 90, 64, 6)
        art.fill_stroke(cr, art.lighter(art.ANIMAL[PETS[i]], 0.2))
    art.round_rect(cr, 90, 2, 120, 40, 12)
    art.fill_stroke(cr, art.YELLOW, width=3)
    art.text(cr, art.Words("Album", "相册"), 150, 22, 24, art.INK, max_w=110)
    return s


def _album():
    sk = Skeleton(SK + "album.json").bone("album")
    sk.slot("album", "album", "album")
    sk.region("album", "album", art.in_languages(_album_art))
    sk.animation("aniIdle", 1.0, bones=bob("album", 1.0, 5))
    sk.animation("aniClick", 0.6, bones=pop("album", 0.6, 0.8))
    return sk


def _sofa():
    s, cr = art.surface(420, 200)
    art.round_rect(cr, 20, 20, 380, 120, 40)
    art.fill_stroke(cr, art.lighter(art.BLUE, 0.2), width=3)
    art.round_rect(cr, 4, 80, 412, 90, 30)
    art.fill_stroke(cr, art.BLUE, width=3)
    for x in (60, 340):
        cr.rectangle(x, 168, 20, 28)
        art.fill_stroke(cr, art.darker(art.BLUE))
    return s


def build(pack):
    pack.add_surface(DIR + "wall_free.png", _wall(950, (0xff, 0xf0, 0xc8), (0xff, 0xe6, 0xae), (0xd9, 0xa0, 0x66)))
    pack.add_surface(DIR + "wall_room.png", _wall(ROOM_W, (0xd8, 0xee, 0xff), (0xc6, 0xe4, 0xfb), (0xc4, 0x8c, 0x58)))
    pack.add_surface(DIR + "sign_salon.png", art.in_languages(lambda: _sign(art.Words("Grooming rooms", "美容室"), art.HEART)))
    pack.add_surface(DIR + "sign_pets.png", art.in_languages(lambda: _sign(art.Words("Pets' room", "宠物房"), art.BLUE)))
    pack.add_surface(DIR + "rug.png", _rug())
    pack.add_surface(DIR + "window.png", _window())
    pack.add_surface(DIR + "sofa.png", _sofa())
    for n, pet in enumerate(PETS, 1):
        add_skeleton(pack, _door(n, pet))
    add_skeleton(pack, _album())

    # Walls from one panel before the free area to one past the room's end, so that a wide window
    # (or a pull past a rest limit) still shows a wall at either end of the house.
    deco = [S("deco_wall%02d" % i, DIR + "wall_free.png", (475 + 950 * i, 384)) for i in range(4)]
    deco += [S("deco_wall_before", DIR + "wall_free.png", (-475, 384)),
             S("deco_wall_after", DIR + "wall_room.png", (FREE_W + ROOM_W * 1.5, 384))]
    deco += [S("deco_wall_room", DIR + "wall_room.png", (FREE_W + ROOM_W / 2, 384)),
             # The signs hang between the doors' name plates (top at 508) and the band at the
             # window's top that the closed menu keeps to (from 663): nothing scrolls under it.
             S("deco_sign_salon", DIR + "sign_salon.png", (1218, 588)),
             S("deco_sign_pets", DIR + "sign_pets.png", (4400, 588)),
             S("deco_window01", DIR + "window.png", (4050, 450)),
             S("deco_window02", DIR + "window.png", (4750, 450)),
             S("deco_sofa", DIR + "sofa.png", (4400, 300)),
             S("deco_rug", DIR + "rug.png", (4400, 110))]
    marks = [N("freeMoveLeftPos", (0, 384)), N("freeMoveRightPos", (FREE_W, 384))]
    # Rooms 2 and 4 are centred with the background inside its rest limits (the work area's left
    # less the margin, and its right plus the margin), so that a release there does not spring.
    marks += [N("roomNode%02d" % (i + 1), (x, 384)) for i, x in enumerate([681.5, 800, 2600, 4400])]
    doors = [K("ani_before_%03d" % (i + 1), SK + "door_p%03d.json" % (i + 1), (x, 330)) for i, x in enumerate(DOOR_X)]
    doors.append(K("albumroom_album", SK + "album.json", (3050, 330)))
    bg = L("bg", (0, 0), (FREE_W + ROOM_W, HEIGHT), children=deco + bg_children() + marks + doors)
    add_layout(pack, Layout("game/json/p051_scene.json", root(children=[
        L("captureArea", (0, 0), (1363, 768)),
        bg,
    ])))
