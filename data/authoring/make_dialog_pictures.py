#!/usr/bin/env python3
"""Writes the bitmaps of the four action dialogs of the main window into data/
(run from the repository root): "borttree.bmp" (the buttons of the dialog
"Objekte bearbeiten"), "glbbuts.bmp" (global settings), "etcbuts.bmp"
(edit objects) and "actobuts.bmp" (upper row: edit sections, supports, line
loads, point loads, deselect, delete; lower row: create a line load, a point
load). Each button cell lies where the dialog puts its button over the
bitmap. The glyphs are those of the main window's button bars
(make_window_pictures.py). 24-bit BMPs; grey 192/192/192 is transparent.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_window_pictures as w  # noqa: E402


def g_tree(c, x, y, width, h, ink):
    """A small object tree: a folder and three indented rows."""
    c.rect(x + 6, y + 5, x + 14, y + 11, w.BROWN if ink != w.GREY else w.GREY)
    c.frame(x + 6, y + 5, x + 14, y + 11, ink)
    for k in range(3):
        yy = y + 14 + 5 * k
        c.line(x + 10, yy - 3, x + 10, yy, ink)
        c.line(x + 10, yy, x + 14, yy, ink)
        c.rect(x + 16, yy - 1, x + width - 8, yy + 1, ink)


def single(glyph, path):
    # Button at (7, 24), 32 x 30, over a bitmap placed at (8, 26): the cell
    # starts one pixel left of and two above the bitmap.
    c = w.Canvas(68, 28)
    w.button(c, 0, 0, 31, 28, glyph, 0)
    c.save(path)


def actions():
    c = w.Canvas(233, 56)
    # Upper row: the dialog's buttons at x 10, 48, 86, 124, 172, 210 over a
    # bitmap placed at x 9, y 23.
    glyphs = [w.g_sections, w.g_supports, w.g_line_load, w.g_point_load, w.g_deselect, w.g_delete]
    for x, g in zip((1, 39, 77, 115, 163, 201), glyphs):
        w.button(c, x, 1, 35, 26, g, 0)
    # Lower row: the create dialog's buttons at x 7 and 46 over a bitmap
    # placed at x 12 (the first cell is cut at the bitmap's left edge).
    w.button(c, 0, 29, 30, 26, w.g_line_load, 0)
    w.button(c, 34, 29, 34, 26, w.g_point_load, 0)
    c.save("data/actobuts.bmp")


def g_search(c, x, y, width, h, ink):
    c.circle(x + 13, y + 12, 6, ink)
    c.circle(x + 13, y + 12, 5, ink)
    c.line(x + 18, y + 17, x + 25, y + 24, ink, 3)


def tree_buttons():
    """The six buttons of the dialog "Objekte bearbeiten" (32 x 32 at x 8,
    45, 82, 119, 156, 193, y 39) over a bitmap placed at (8, 40): create,
    edit checked objects, delete, search, help, end."""
    c = w.Canvas(222, 35)
    glyphs = [w.g_create, w.g_edit, w.g_delete, g_search, w.g_help, w.g_end]
    for k, g in enumerate(glyphs):
        w.button(c, 37 * k, 0, 32, 31, g, 0)
    c.save("data/borttree.bmp")


if __name__ == "__main__":
    tree_buttons()
    single(w.g_settings, "data/glbbuts.bmp")
    single(g_tree, "data/etcbuts.bmp")
    actions()
