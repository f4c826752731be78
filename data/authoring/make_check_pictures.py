#!/usr/bin/env python3
"""Writes the pictures of the checks manager and its collective dialogs into
data/ (run from the repository root):

  nchwbuts.bmp   428 x 60: the manager's button bar, drawn at (12, 40) of its
                 sheet; eleven 24 x 24 cells where the buttons lie (x 10, 47,
                 84, 121, 163, 200, 242, 279, 321, 358, 395 at y 38 of the
                 sheet): new check, new extremisation rule, new collective,
                 generate collectives, comments, delete, general settings,
                 check the state, cancel, help, end.
  nchwlkom.bmp   44 x 249: the collective panel's button column at (557, 182):
                 next and previous collective (14 x 19), duplicate, overview
                 and generate table (32 x 25), the four table modes (32 x 21).
  nchwrule.bmp   126 x 41: the generation-rule panel's two buttons at
                 (375, 311): list the collectives, edit the rule.
  nchwexud.bmp   185 x 101: the lower left of the collective-table and
                 user-extremisation sheets at (16, 250): standard (at 128, 0,
                 32 x 25), cancel (0, 51, 40 x 25), help (48, 51, 40 x 25) and
                 generate (96, 51, 64 x 25).
  bigdigit.bmp   432 x 73: nine cells of 48 x 73, cell k showing the grouping
                 number k + 1, on white (drawn transparent).
  dtlnchwb.bmp   32 x 32: the manager's extra button for the detail points.

The drawings are our own; the cell places follow the sheets that draw the
pictures. 24-bit BMPs; grey 192/192/192 is the key colour drawn transparent
(white for bigdigit.bmp).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_window_pictures as w  # noqa: E402

INK = w.BLACK
PSI = (0, 0, 160)
GAMMA = (160, 0, 0)


def cell(c, x, y, width, height, glyph):
    w.button(c, x, y, width, height, glyph, 0)


# ---- glyphs (c, x, y, width, height, ink) -----------------------------------

def plus(c, x, y, ink=w.GREEN):
    c.rect(x - 3, y - 1, x + 3, y + 1, ink)
    c.rect(x - 1, y - 3, x + 1, y + 3, ink)


def g_new_check(c, x, y, width, height, ink):
    c.rect(x + 4, y + 4, x + 15, y + 19, w.LIGHT)
    c.frame(x + 4, y + 4, x + 15, y + 19, ink)
    c.line(x + 6, y + 12, x + 9, y + 16, w.GREEN)
    c.line(x + 9, y + 16, x + 14, y + 7, w.GREEN)
    plus(c, x + 18, y + 6)


def g_new_rule(c, x, y, width, height, ink):
    # A max/min bracket: two arrows apart.
    w.arrow_down(c, x + 8, y + 5, 12, ink)
    c.line(x + 14, y + 18, x + 14, y + 6, ink)
    c.poly([(x + 11, y + 9), (x + 18, y + 9), (x + 14, y + 4)], ink)
    plus(c, x + 19, y + 17)


def g_new_lkom(c, x, y, width, height, ink):
    for k in range(3):
        c.rect(x + 4, y + 5 + 5 * k, x + 15, y + 7 + 5 * k, w.BROWN)
    plus(c, x + 18, y + 6)


def g_generate(c, x, y, width, height, ink):
    for k in range(3):
        c.rect(x + 3 + 3 * k, y + 4 + 3 * k, x + 12 + 3 * k, y + 10 + 3 * k, w.LIGHT)
        c.frame(x + 3 + 3 * k, y + 4 + 3 * k, x + 12 + 3 * k, y + 10 + 3 * k, ink)
    c.circle(x + 17, y + 17, 3, w.BLUE, True)


def g_comments(c, x, y, width, height, ink):
    c.rect(x + 3, y + 4, x + 20, y + 14, w.YELLOW)
    c.frame(x + 3, y + 4, x + 20, y + 14, ink)
    c.poly([(x + 6, y + 14), (x + 11, y + 14), (x + 6, y + 19)], ink)


def g_small_delete(c, x, y, width, height, ink):
    c.line(x + 6, y + 6, x + 17, y + 17, w.RED, 2)
    c.line(x + 17, y + 6, x + 6, y + 17, w.RED, 2)


def g_small_settings(c, x, y, width, height, ink):
    cx, cy = x + width // 2, y + height // 2
    c.circle(cx, cy, 7, ink, True)
    c.circle(cx, cy, 3, w.FACE, True)
    for dx, dy in ((0, -9), (0, 9), (-9, 0), (9, 0)):
        c.rect(cx + dx - 1, cy + dy - 1, cx + dx + 1, cy + dy + 1, ink)


def g_state(c, x, y, width, height, ink):
    c.circle(x + 10, y + 10, 5, ink)
    c.line(x + 14, y + 14, x + 19, y + 19, ink, 2)
    c.line(x + 7, y + 10, x + 9, y + 12, w.GREEN)
    c.line(x + 9, y + 12, x + 13, y + 7, w.GREEN)


def g_cancel(c, x, y, width, height, ink):
    c.line(x + 5, y + 5, x + 18, y + 18, w.RED, 3)
    c.line(x + 18, y + 5, x + 5, y + 18, w.RED, 3)


def g_small_help(c, x, y, width, height, ink):
    c.circle(x + 12, y + 9, 5, w.BLUE)
    c.rect(x + 11, y + 12, x + 13, y + 15, w.BLUE)
    c.rect(x + 11, y + 18, x + 13, y + 19, w.BLUE)


def g_end(c, x, y, width, height, ink):
    c.rect(x + 5, y + 4, x + 15, y + 19, w.BROWN)
    c.frame(x + 5, y + 4, x + 15, y + 19, ink)
    c.poly([(x + 14, y + 8), (x + 20, y + 12), (x + 14, y + 16)], w.GREEN)


def g_up(c, x, y, width, height, ink):
    c.poly([(x + width // 2, y + 5), (x + width - 3, y + 12), (x + 2, y + 12)], ink)


def g_down(c, x, y, width, height, ink):
    c.poly([(x + 2, y + 6), (x + width - 3, y + 6), (x + width // 2, y + 13)], ink)


def g_duplicate(c, x, y, width, height, ink):
    for k in (0, 6):
        c.rect(x + 7 + k, y + 4 + k // 2, x + 17 + k, y + 15 + k // 2, w.LIGHT)
        c.frame(x + 7 + k, y + 4 + k // 2, x + 17 + k, y + 15 + k // 2, ink)


def g_grid(c, x, y, width, height, ink):
    for k in range(4):
        c.line(x + 6, y + 5 + 5 * k, x + width - 7, y + 5 + 5 * k, ink)
    for k in range(4):
        c.line(x + 6 + 6 * k, y + 5, x + 6 + 6 * k, y + 20, ink)


def g_table_gear(c, x, y, width, height, ink):
    g_grid(c, x - 3, y, width - 6, height, ink)
    c.circle(x + width - 8, y + 16, 4, w.BLUE, True)


def g_lock(c, x, y, width, height, ink):
    c.rect(x + 11, y + 9, x + 20, y + 17, ink)
    c.circle(x + 15, y + 8, 3, ink)


def text_glyph(c, x, y, parts):
    # Letters as small bars: ψ a trident, γ a V on a stem, f a hook.
    for kind, dx, colour in parts:
        xx = x + dx
        if kind == "psi":
            c.line(xx, y + 6, xx, y + 15, colour)
            c.line(xx - 3, y + 6, xx - 3, y + 10, colour)
            c.line(xx + 3, y + 6, xx + 3, y + 10, colour)
            c.line(xx - 3, y + 10, xx + 3, y + 10, colour)
        elif kind == "gamma":
            c.line(xx - 3, y + 6, xx, y + 11, colour)
            c.line(xx + 3, y + 6, xx, y + 11, colour)
            c.line(xx, y + 11, xx, y + 15, colour)
        elif kind == "f":
            c.line(xx, y + 6, xx, y + 15, colour)
            c.line(xx, y + 6, xx + 3, y + 6, colour)
            c.line(xx - 2, y + 10, xx + 2, y + 10, colour)
        elif kind == "arrow":
            c.line(xx - 2, y + 11, xx + 2, y + 11, INK)
            c.poly([(xx + 2, y + 9), (xx + 4, y + 11), (xx + 2, y + 13)], INK)


def g_mode1(c, x, y, width, height, ink):
    text_glyph(c, x, y, [("psi", 10, PSI), ("gamma", 20, GAMMA)])


def g_mode2(c, x, y, width, height, ink):
    text_glyph(c, x, y, [("f", 8, INK), ("arrow", 15, INK), ("psi", 24, PSI)])


def g_mode3(c, x, y, width, height, ink):
    text_glyph(c, x, y, [("f", 8, INK), ("arrow", 15, INK), ("gamma", 24, GAMMA)])


def g_list(c, x, y, width, height, ink):
    for k in range(4):
        c.rect(x + 8, y + 6 + 6 * k, x + 10, y + 8 + 6 * k, w.BROWN)
        c.line(x + 14, y + 7 + 6 * k, x + width - 9, y + 7 + 6 * k, ink)


def g_standard(c, x, y, width, height, ink):
    c.line(x + 8, y + 12, x + width - 9, y + 12, ink, 2)
    c.poly([(x + 8, y + 8), (x + 3, y + 12), (x + 8, y + 16)], ink)


# ---- pictures -----------------------------------------------------------------

def manager_bar():
    c = w.Canvas(428, 60)
    glyphs = [g_new_check, g_new_rule, g_new_lkom, g_generate, g_comments, g_small_delete, g_small_settings,
              g_state, g_cancel, g_small_help, g_end]
    for bx, g in zip((10, 47, 84, 121, 163, 200, 242, 279, 321, 358, 395), glyphs):
        cell(c, bx - 12, 0, 24, 22, g)
    # A thin rule under the bar, as a base line of the buttons.
    c.line(0, 26, 427, 26, w.SHADOW)
    c.line(0, 27, 427, 27, w.LIGHT)
    return c


def lkom_column():
    c = w.Canvas(44, 249)
    cell(c, 0, 0, 14, 19, g_down)
    cell(c, 17, 0, 14, 19, g_up)
    for y, g in ((22, g_duplicate), (51, g_grid), (93, g_table_gear)):
        cell(c, 0, y, 32, 25, g)
    for y, g in ((136, g_lock), (161, g_mode1), (186, g_mode2), (211, g_mode3)):
        cell(c, 0, y, 32, 21, g)
    return c


def rule_buttons():
    c = w.Canvas(126, 41)
    cell(c, 0, 0, 40, 32, g_list)
    cell(c, 71, 0, 40, 32, w.g_edit)
    return c


def extremisation_corner():
    c = w.Canvas(185, 101)
    cell(c, 128, 0, 32, 25, g_standard)
    cell(c, 0, 51, 40, 25, g_cancel)
    cell(c, 48, 51, 40, 25, g_small_help)
    cell(c, 96, 51, 64, 25, g_generate)
    return c


# Seven segments of a digit in a 48 x 73 cell: a, b, c, d, e, f, g.
SEGMENTS = {1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc", 7: "abc", 8: "abcdefg", 9: "abcdfg"}


def big_digits():
    c = w.Canvas(48 * 9, 73, w.LIGHT)
    colour = (70, 110, 170)
    for k in range(9):
        x0 = 48 * k
        left, right, top, mid, bottom = x0 + 10, x0 + 37, 8, 36, 64
        bars = {
            "a": (left + 3, top, right - 3, top + 5),
            "g": (left + 3, mid - 2, right - 3, mid + 3),
            "d": (left + 3, bottom - 5, right - 3, bottom),
            "f": (left, top + 3, left + 5, mid - 1),
            "b": (right - 5, top + 3, right, mid - 1),
            "e": (left, mid + 1, left + 5, bottom - 3),
            "c": (right - 5, mid + 1, right, bottom - 3),
        }
        for s in SEGMENTS[k + 1]:
            x1, y1, x2, y2 = bars[s]
            c.rect(x1, y1, x2, y2, colour)
    return c


def detail_points():
    c = w.Canvas(32, 32)
    w.button(c, 0, 0, 32, 32, None, 0)
    c.rect(4, 18, 27, 21, w.BROWN)
    for x in (8, 16, 24):
        c.line(x, 8, x, 16, w.RED)
        c.rect(x - 1, 17, x + 1, 22, w.RED)
    c.circle(16, 7, 3, w.BLUE)
    return c


if __name__ == "__main__":
    manager_bar().save("data/nchwbuts.bmp")
    lkom_column().save("data/nchwlkom.bmp")
    rule_buttons().save("data/nchwrule.bmp")
    extremisation_corner().save("data/nchwexud.bmp")
    big_digits().save("data/bigdigit.bmp")
    detail_points().save("data/dtlnchwb.bmp")
