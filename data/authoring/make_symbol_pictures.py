#!/usr/bin/env python3
"""Writes the button and symbol pictures of the main window into data/ (run
from the repository root):

- "Button300.bmp" and "Button300i.bmp": the 300 x 20 text button of the view
  areas, active and inactive; a button narrower than 300 pixels shows the
  left part and draws its right edge again. White is the transparent colour
  (the rounded corners).
- "bortlager.bmp": the masks of the support, spring, hinge and end symbols
  of the system graphic, 25 x 25 cells with the node at the cell's centre
  (12, 12) and the beam axis through it; columns: 0 fixed support
  (triangle), 1 fixed support with horizontal freedom (roller), 2 clamped
  start, 3 clamped end, 4 rotational spring, 5 vertical spring, 6 hinge,
  7 free end. Rows: 0 white (drawn at the eight neighbouring pixels as a
  halo), 1 green (normal), 2 red (selected), 3 cyan (being edited). Grey
  192/192/192 is the key colour.

The drawing code below is the whole description of the pictures.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_window_pictures as w  # noqa: E402

WHITE = (255, 255, 255)


def button300(active):
    c = w.Canvas(300, 20, WHITE)
    frame = (176, 176, 176) if active else (206, 206, 206)
    top, bottom = ((252, 252, 250), (214, 214, 206)) if active else ((248, 248, 246), (236, 236, 232))
    for y in range(1, 19):
        t = (y - 1) / 17.0
        col = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
        c.line(1, y, 298, y, col)
    c.line(2, 0, 297, 0, frame)
    c.line(2, 19, 297, 19, frame)
    c.line(0, 2, 0, 17, frame)
    c.line(299, 2, 299, 17, frame)
    for x, y in ((1, 1), (298, 1), (1, 18), (298, 18)):
        c.dot(x, y, frame)
    # The corners outside the rounding stay white (transparent).
    for x, y in ((0, 0), (1, 0), (0, 1), (298, 0), (299, 0), (299, 1),
                 (0, 18), (0, 19), (1, 19), (299, 18), (298, 19), (299, 19)):
        c.dot(x, y, WHITE)
    return c


CELL = 25
ROWS = (WHITE, (0, 150, 0), (220, 0, 0), (0, 200, 200))


def triangle(c, x, y, col):
    c.poly([(x + 12, y + 13), (x + 6, y + 20), (x + 18, y + 20)], col)


def s_fixed(c, x, y, col):
    triangle(c, x, y, col)
    c.line(x + 3, y + 22, x + 21, y + 22, col)
    for k in range(4):
        c.line(x + 5 + 5 * k, y + 23, x + 3 + 5 * k, y + 24, col)


def s_roller(c, x, y, col):
    triangle(c, x, y, col)
    c.line(x + 3, y + 22, x + 21, y + 22, col)
    c.line(x + 3, y + 24, x + 21, y + 24, col)


def s_clamped(c, x, y, col, side):
    wx = x + 12 + side * 2
    c.line(wx, y + 2, wx, y + 22, col, 2)
    for k in range(5):
        yy = y + 3 + 4 * k
        c.line(wx + side * 2, yy + 3, wx + side * 6, yy, col)


def s_rotation_spring(c, x, y, col):
    # A coil around the node.
    c.circle(x + 12, y + 12, 5, col)
    c.circle(x + 12, y + 12, 8, col)
    c.line(x + 12, y + 20, x + 12, y + 24, col)
    c.line(x + 7, y + 24, x + 17, y + 24, col)


def s_vertical_spring(c, x, y, col):
    pts = [(12, 13), (12, 14), (8, 15), (16, 17), (8, 19), (16, 21), (12, 22)]
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        c.line(x + ax, y + ay, x + bx, y + by, col)
    c.line(x + 6, y + 23, x + 18, y + 23, col)


def s_hinge(c, x, y, col):
    c.circle(x + 12, y + 12, 4, col)
    c.circle(x + 12, y + 12, 3, col)


def s_free(c, x, y, col):
    c.line(x + 12, y + 9, x + 12, y + 15, col)


def symbols():
    c = w.Canvas(8 * CELL, 4 * CELL)
    draw = [s_fixed, s_roller, lambda c, x, y, col: s_clamped(c, x, y, col, -1),
            lambda c, x, y, col: s_clamped(c, x, y, col, 1), s_rotation_spring, s_vertical_spring,
            s_hinge, s_free]
    for row, col in enumerate(ROWS):
        for k, f in enumerate(draw):
            f(c, k * CELL, row * CELL, col)
    return c


if __name__ == "__main__":
    button300(True).save("data/Button300.bmp")
    button300(False).save("data/Button300i.bmp")
    symbols().save("data/bortlager.bmp")
