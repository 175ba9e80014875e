"""White pictograms drawn inside round buttons: each takes (cr, cx, cy, r) and draws at most
2r wide around the centre."""

import math

from .art import INK, WHITE, YELLOW, RED, arrow_path, ellipse, fill_stroke, glyph_fill, heart_path, \
    round_rect, star_path


def house(cr, cx, cy, r):
    cr.move_to(cx - r, cy - r * 0.05)
    cr.line_to(cx, cy - r)
    cr.line_to(cx + r, cy - r * 0.05)
    cr.line_to(cx + r * 0.72, cy - r * 0.05)
    cr.line_to(cx + r * 0.72, cy + r * 0.85)
    cr.line_to(cx - r * 0.72, cy + r * 0.85)
    cr.line_to(cx - r * 0.72, cy - r * 0.05)
    cr.close_path()
    glyph_fill(cr)
    round_rect(cr, cx - r * 0.22, cy + r * 0.25, r * 0.44, r * 0.6, 3)
    fill_stroke(cr, INK, None)


def arrow_right(cr, cx, cy, r):
    arrow_path(cr, cx - r, cy, cx + r, r * 0.8)
    glyph_fill(cr)


def arrow_left(cr, cx, cy, r):
    cr.translate(cx, cy)
    cr.scale(-1, 1)
    arrow_right(cr, 0, 0, r)


def camera(cr, cx, cy, r):
    round_rect(cr, cx - r, cy - r * 0.55, 2 * r, r * 1.45, r * 0.25)
    glyph_fill(cr)
    round_rect(cr, cx - r * 0.4, cy - r * 0.8, r * 0.8, r * 0.3, 3)
    glyph_fill(cr)
    cr.arc(cx, cy + r * 0.15, r * 0.42, 0, 2 * math.pi)
    fill_stroke(cr, (0x5b, 0xb6, 0xe8))
    cr.arc(cx + r * 0.68, cy - r * 0.3, r * 0.1, 0, 2 * math.pi)
    fill_stroke(cr, YELLOW, None)


def menu_bars(cr, cx, cy, r):
    for i in (-1, 0, 1):
        round_rect(cr, cx - r * 0.85, cy + i * r * 0.55 - r * 0.14, r * 1.7, r * 0.28, r * 0.14)
        glyph_fill(cr)


def cross(cr, cx, cy, r):
    cr.translate(cx, cy)
    cr.rotate(math.pi / 4)
    round_rect(cr, -r, -r * 0.16, 2 * r, r * 0.32, r * 0.16)
    glyph_fill(cr)
    round_rect(cr, -r * 0.16, -r, r * 0.32, 2 * r, r * 0.16)
    glyph_fill(cr)


def note(cr, cx, cy, r, slashed=False):
    ellipse(cr, cx - r * 0.45, cy + r * 0.6, r * 0.35, r * 0.26)
    glyph_fill(cr)
    cr.rectangle(cx - r * 0.16, cy - r * 0.85, r * 0.18, r * 1.45)
    glyph_fill(cr)
    cr.move_to(cx - r * 0.1, cy - r * 0.85)
    cr.curve_to(cx + r * 0.5, cy - r * 0.7, cx + r * 0.7, cy - r * 0.3, cx + r * 0.55, cy)
    cr.set_line_width(r * 0.2)
    cr.set_source_rgba(1, 1, 1, 1)
    cr.stroke()
    if slashed:
        cr.move_to(cx - r, cy - r)
        cr.line_to(cx + r, cy + r)
        cr.set_line_width(r * 0.22)
        cr.set_source_rgba(RED[0] / 255, RED[1] / 255, RED[2] / 255, 1)
        cr.stroke()


def note_off(cr, cx, cy, r):
    note(cr, cx, cy, r, slashed=True)


def star(cr, cx, cy, r):
    star_path(cr, cx, cy + r * 0.08, r)
    fill_stroke(cr, YELLOW)


def grid(cr, cx, cy, r):
    for dx in (-1, 1):
        for dy in (-1, 1):
            round_rect(cr, cx + dx * r * 0.5 - r * 0.4, cy + dy * r * 0.5 - r * 0.4, r * 0.8, r * 0.8, 4)
            glyph_fill(cr)


def trophy(cr, cx, cy, r):
    cr.move_to(cx - r * 0.7, cy - r * 0.8)
    cr.line_to(cx + r * 0.7, cy - r * 0.8)
    cr.curve_to(cx + r * 0.7, cy + r * 0.1, cx + r * 0.3, cy + r * 0.3, cx, cy + r * 0.3)
    cr.curve_to(cx - r * 0.3, cy + r * 0.3, cx - r * 0.7, cy + r * 0.1, cx - r * 0.7, cy - r * 0.8)
    cr.close_path()
    fill_stroke(cr, YELLOW)
    cr.rectangle(cx - r * 0.12, cy + r * 0.3, r * 0.24, r * 0.35)
    fill_stroke(cr, YELLOW)
    round_rect(cr, cx - r * 0.5, cy + r * 0.65, r, r * 0.3, 3)
    fill_stroke(cr, YELLOW)


def heart(cr, cx, cy, r):
    heart_path(cr, cx, cy, r * 0.9)
    fill_stroke(cr, (0xff, 0x6f, 0x8e))


def check(cr, cx, cy, r):
    cr.move_to(cx - r * 0.8, cy)
    cr.line_to(cx - r * 0.2, cy + r * 0.6)
    cr.line_to(cx + r * 0.85, cy - r * 0.6)
    cr.set_line_width(r * 0.36)
    cr.set_line_cap(1)
    cr.set_line_join(1)
    cr.set_source_rgba(1, 1, 1, 1)
    cr.stroke()
