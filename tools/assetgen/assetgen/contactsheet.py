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
