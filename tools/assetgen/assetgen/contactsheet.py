"""A contact sheet: every image of the pack (or those under a prefix) as a labelled thumbnail on
a checkerboard, so transparent areas and sizes can be judged by eye."""

import io
import math

import cairo

from . import art

CELL = 150
THUMB = 112


def contact_sheet(pack, out_path, prefix=""):
    paths = sorted(p for p in pack.images if p.startswith(prefix))
    cols = 10
    rows = max(1, math.ceil(len(paths) / cols))
    s, cr = art.surface(cols * CELL, rows * CELL)
    cr.set_source_rgb(0.93, 0.93, 0.93)
    cr.paint()
    for i, path in enumerate(paths):
        x, y = (i % cols) * CELL, (i // cols) * CELL
        img = cairo.ImageSurface.create_from_png(io.BytesIO(pack.files[path]))
        w, h = img.get_width(), img.get_height()
        k = min(1.0, THUMB / max(w, h))
        ox, oy = x + (CELL - w * k) / 2, y + 6 + (THUMB - h * k) / 2
        cr.save()                                   # checkerboard behind the thumbnail
        cr.rectangle(ox, oy, w * k, h * k)
        cr.clip()
        for cy in range(int(oy), int(oy + h * k) + 8, 8):
            for cx in range(int(ox), int(ox + w * k) + 8, 8):
                v = 0.8 if ((cx - int(ox)) // 8 + (cy - int(oy)) // 8) % 2 else 1.0
                cr.set_source_rgb(v, v, v)
                cr.rectangle(cx, cy, 8, 8)
                cr.fill()
        cr.restore()
        cr.save()
        cr.translate(ox, oy)
        cr.scale(k, k)
        cr.set_source_surface(img, 0, 0)
        cr.paint()
        cr.restore()
        label = path[len(prefix):] if prefix else path
        art.caption(cr, label[-26:], x + CELL / 2, y + CELL - 24, 10, art.INK, bold=False, max_w=CELL - 6)
        art.caption(cr, "%dx%d" % (w, h), x + CELL / 2, y + CELL - 11, 10, (0x80, 0x80, 0x80), bold=False)
    s.write_to_png(out_path)
    return len(paths)


def _put(cr, surf, x, y, w, h):
    """Paints a surface fitted into the box (x, y, w, h), centred; answers the scale."""
    k = min(w / float(surf.get_width()), h / float(surf.get_height()), 1.0)
    cr.save()
    cr.translate(x + (w - surf.get_width() * k) / 2.0, y + (h - surf.get_height() * k) / 2.0)
    cr.scale(k, k)
    cr.set_source_surface(surf, 0, 0)
    cr.paint()
    cr.restore()
    return k


def _assembled(parts, scale):
    """The parts of an item laid at their places (centres in y-up units times `scale`): a surface
    of their union's size."""
    boxes = [(cx * scale - s.get_width() / 2.0, -cy * scale - s.get_height() / 2.0, s) for s, (cx, cy) in parts]
    x0, y0 = min(b[0] for b in boxes), min(b[1] for b in boxes)
    x1 = max(b[0] + b[2].get_width() for b in boxes)
    y1 = max(b[1] + b[2].get_height() for b in boxes)
    out, cr = art.surface(max(2, int(math.ceil(x1 - x0))), max(2, int(math.ceil(y1 - y0))))
    for x, y, s in boxes:
        cr.set_source_surface(s, x - x0, y - y0)
        cr.paint()
    return out


def dressed_pet(pet, items):
    """The pet-house skeleton's setup pose with the wardrobe items `items` ({category: n}) worn."""
    from .components import pethouse_pets as pets
    sk = pets.skeleton(pets.PETS.index(pet) + 1)
    bone_y = {b["name"]: b.get("y", 0) for b in sk.bones}
    worn = pets.worn_slots(pet)
    out, cr = art.surface(300, 330)
    for slot in sk.slots:
        name = slot.get("attachment")
        att = sk.skins["default"].get(slot["name"], {}).get(name)
        if not att:
            continue
        surf = sk.regions[att.get("name", name)]
        if slot["name"] in worn and worn[slot["name"]][0] in items:
            surf = pets.worn(pet, slot["name"], items[worn[slot["name"]][0]])
        x = 150 + att["x"] - surf.get_width() / 2.0
        y = 310 - (bone_y[slot["bone"]] + att["y"]) - surf.get_height() / 2.0
        cr.set_source_surface(surf, x, y)
        cr.paint()
    return out


def wardrobe_sheet(pet, out_path):
    """One pet's wardrobe: per category a row of its items, each as its list icon, its scene parts
    laid where the scene wears them, and its pet-house parts laid where the pet-house pet wears
    them; a last row shows the pet-house pet wearing items 1 to 6 of every category."""
    from .components import clothes, pethouse_pets as pets
    from .components.wardrobe import CATEGORIES
    game = pets.PETS.index(pet) + 1
    cats = CATEGORIES["p%03d" % game]
    cols = max(count for _, count, _ in cats)
    cell_w, cell_h = 110, 300
    s, cr = art.surface(max(cols * cell_w, 6 * 300) + 120, len(cats) * cell_h + 360)
    cr.set_source_rgb(0.93, 0.93, 0.93)
    cr.paint()
    k = pets.WORN_SCALE[pet]
    for row, (stem, count, _) in enumerate(cats):
        category = stem.rsplit("/", 1)[1]
        y = row * cell_h
        art.caption(cr, category, 60, y + 20, 16, art.INK)
        for n in range(1, count + 1):
            x = 120 + (n - 1) * cell_w
            _put(cr, clothes.icon(pet, category, n, art.lighter(art.ANIMAL[pet], 0.7)), x + 7, y + 4, 96, 96)
            art.caption(cr, "%02d" % n, x + cell_w / 2.0, y + 108, 11, (0x80, 0x80, 0x80), bold=False)
            if category not in clothes.WORN[pet]:
                continue
            # the parts behind the pet first
            order = sorted(clothes.WORN[pet][category], key=lambda part: part[1] != "back")
            scene = [(clothes.part_picture(pet, category, p, n), c) for p, _, _, c in order]
            _put(cr, _assembled(scene, 1.0), x + 5, y + 118, 100, 90)
            house = [(pets.worn(pet, slot, n), pets.centre(pet, slot))
                     for slot, (c, _) in sorted(pets.worn_slots(pet).items(), key=lambda s: pets.slot_index(pet, s[0]))
                     if c == category]
            _put(cr, _assembled(house, 1.0), x + 5 + 50 * (1 - k), y + 212, 100 * k, 80)
    y = len(cats) * cell_h
    for n in range(1, 7):
        items = {stem.rsplit("/", 1)[1]: n for stem, _, _ in cats}
        _put(cr, dressed_pet(pet, items), 120 + (n - 1) * 300, y + 10, 300, 330)
    s.write_to_png(out_path)


def gift_sheet(pack, out_path):
    """The pet house's gifts: each decoration beside its flying icon."""
    return contact_sheet(pack, out_path, "game/p051_scene/level/")
