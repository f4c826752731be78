#!/usr/bin/env python3
"""Writes the pictures of the main window into data/ (run from the repository
root): the button bitmap of the start and part bars with their sub-bars
("partbuts.bmp"), the panel behind the calculation switch and the result-view
list ("startbuts.bmp"), the wait animation ("Anima2.bmp") and the sand clock
("animsandclock.bmp"). The drawing code below is the whole description of the
pictures. 24-bit BMPs; grey 192/192/192 is the key colour drawn transparent.
"""
import math
import struct

KEY = (192, 192, 192)
FACE = (236, 233, 216)
LIGHT = (255, 255, 255)
SHADOW = (128, 128, 128)
DARK = (64, 64, 64)
BLACK = (0, 0, 0)
BLUE = (0, 0, 220)
RED = (220, 0, 0)
GREEN = (0, 150, 0)
BROWN = (192, 140, 64)
YELLOW = (250, 220, 80)
GREY = (160, 160, 160)


class Canvas:
    def __init__(self, w, h, fill=KEY):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x1, y1, x2, y2, c):
        for y in range(min(y1, y2), max(y1, y2) + 1):
            for x in range(min(x1, x2), max(x1, x2) + 1):
                self.dot(x, y, c)

    def line(self, x1, y1, x2, y2, c, width=1):
        n = max(abs(x2 - x1), abs(y2 - y1), 1)
        for i in range(n + 1):
            x = round(x1 + (x2 - x1) * i / n)
            y = round(y1 + (y2 - y1) * i / n)
            for dx in range(width):
                for dy in range(width):
                    self.dot(x + dx, y + dy, c)

    def frame(self, x1, y1, x2, y2, c):
        self.line(x1, y1, x2, y1, c)
        self.line(x2, y1, x2, y2, c)
        self.line(x2, y2, x1, y2, c)
        self.line(x1, y2, x1, y1, c)

    def circle(self, cx, cy, r, c, filled=False):
        for y in range(cy - r - 1, cy + r + 2):
            for x in range(cx - r - 1, cx + r + 2):
                d = math.hypot(x - cx, y - cy)
                if (filled and d <= r + 0.3) or (not filled and abs(d - r) < 0.6):
                    self.dot(x, y, c)

    def poly(self, pts, c):
        ys = [p[1] for p in pts]
        for y in range(min(ys), max(ys) + 1):
            xs = []
            for (ax, ay), (bx, by) in zip(pts, pts[1:] + pts[:1]):
                if (ay <= y < by) or (by <= y < ay):
                    xs.append(ax + (y - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(int(math.ceil(a)), int(math.floor(b)) + 1):
                    self.dot(x, y, c)

    def save(self, path):
        row = (self.w * 3 + 3) & ~3
        data = bytearray()
        for y in range(self.h - 1, -1, -1):
            for x in range(self.w):
                r, g, b = self.px[y][x]
                data += bytes((b, g, r))
            data += b"\0" * (row - self.w * 3)
        header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        with open(path, "wb") as f:
            f.write(header + info + data)


def arrow_down(c, x, y, length, colour):
    c.line(x, y, x, y + length, colour)
    c.poly([(x - 3, y + length - 3), (x + 4, y + length - 3), (x, y + length + 1)], colour)


# Glyphs inside a button cell: (c, x, y, w, h, colour); colour is the ink
# (grey for the inactive look).
def g_settings(c, x, y, w, h, ink):
    cx, cy = x + w // 2, y + h // 2
    for k in range(8):
        a = k * math.pi / 4
        c.line(cx, cy, round(cx + 11 * math.cos(a)), round(cy + 11 * math.sin(a)), ink, 2)
    c.circle(cx, cy, 8, ink, True)
    c.circle(cx, cy, 3, FACE, True)


def g_create(c, x, y, w, h, ink):
    c.rect(x + 5, y + 24, x + w - 6, y + 26, BROWN if ink != GREY else GREY)
    for ax in range(x + 8, x + w - 6, 6):
        arrow_down(c, ax, y + 12, 8, ink)
    c.rect(x + 4, y + 4, x + 12, y + 6, GREEN if ink != GREY else GREY)
    c.rect(x + 7, y + 1, x + 9, y + 9, GREEN if ink != GREY else GREY)


def g_edit(c, x, y, w, h, ink):
    c.line(x + 8, y + h - 8, x + w - 9, y + 8, ink, 3)
    c.poly([(x + 6, y + h - 5), (x + 10, y + h - 12), (x + 13, y + h - 9)], ink)
    c.rect(x + 5, y + h - 5, x + w - 6, y + h - 4, ink)


def g_actions(c, x, y, w, h, ink):
    for ax in (x + 9, x + 17, x + 25):
        arrow_down(c, ax, y + 5, 16, ink)
    c.rect(x + 5, y + 27, x + w - 6, y + 29, BROWN if ink != GREY else GREY)


def g_checks(c, x, y, w, h, ink):
    col = GREEN if ink != GREY else GREY
    c.line(x + 7, y + 18, x + 14, y + 26, col, 3)
    c.line(x + 14, y + 26, x + 27, y + 8, col, 3)


def g_save(c, x, y, w, h, ink):
    c.rect(x + 6, y + 5, x + w - 7, y + h - 6, ink)
    c.rect(x + 10, y + 6, x + w - 11, y + 14, LIGHT)
    c.rect(x + 11, y + 20, x + w - 12, y + h - 7, FACE)


def g_save_as(c, x, y, w, h, ink):
    """The save glyph moved up left, with the dots of "Speichern unter ..."."""
    g_save(c, x - 3, y - 2, w, h, ink)
    for k in range(3):
        c.rect(x + w - 13 + 4 * k, y + h - 6, x + w - 12 + 4 * k, y + h - 5, ink)


def g_results(c, x, y, w, h, ink):
    c.line(x + 5, y + 18, x + w - 6, y + 18, ink)
    col = BLUE if ink != GREY else GREY
    pts = [(x + 5 + i, y + 18 - round(10 * math.sin(math.pi * i / (w - 11)))) for i in range(w - 10)]
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        c.line(ax, ay, bx, by, col, 2)


def g_print(c, x, y, w, h, ink):
    c.rect(x + 9, y + 4, x + w - 10, y + 14, LIGHT)
    c.frame(x + 9, y + 4, x + w - 10, y + 14, ink)
    c.rect(x + 5, y + 14, x + w - 6, y + 25, ink)
    c.rect(x + 9, y + 22, x + w - 10, y + 31, LIGHT)
    c.frame(x + 9, y + 22, x + w - 10, y + 31, ink)


def g_help(c, x, y, w, h, ink):
    col = BLUE if ink != GREY else GREY
    c.circle(x + w // 2, y + 12, 7, col)
    c.circle(x + w // 2, y + 12, 6, col)
    c.rect(x + w // 2 - 1, y + 14, x + w // 2 + 1, y + 22, FACE)
    c.rect(x + w // 2 - 1, y + 17, x + w // 2 + 1, y + 23, col)
    c.rect(x + w // 2 - 1, y + 27, x + w // 2 + 1, y + 29, col)


def g_end(c, x, y, w, h, ink):
    col = RED if ink != GREY else GREY
    c.line(x + 9, y + 9, x + w - 10, y + h - 10, col, 3)
    c.line(x + w - 12, y + 9, x + 7, y + h - 10, col, 3)


def g_line_load(c, x, y, w, h, ink):
    c.rect(x + 4, y + 26, x + w - 5, y + 28, BROWN if ink != GREY else GREY)
    c.line(x + 6, y + 6, x + w - 7, y + 6, ink)
    for ax in range(x + 7, x + w - 5, 5):
        arrow_down(c, ax, y + 6, 14, ink)


def g_point_load(c, x, y, w, h, ink):
    c.rect(x + 4, y + 26, x + w - 5, y + 28, BROWN if ink != GREY else GREY)
    arrow_down(c, x + w // 2, y + 4, 17, ink)


def g_assistant(c, x, y, w, h, ink):
    col = YELLOW if ink != GREY else GREY
    cx, cy = x + 12, y + 12
    c.poly([(cx, cy - 8), (cx + 3, cy - 2), (cx + 9, cy), (cx + 3, cy + 2), (cx, cy + 8), (cx - 3, cy + 2),
            (cx - 9, cy), (cx - 3, cy - 2)], col)
    c.line(cx + 3, cy + 3, x + w - 7, y + h - 7, ink, 3)


def g_sections(c, x, y, w, h, ink):
    c.rect(x + 4, y + 14, x + w - 5, y + 21, BROWN if ink != GREY else GREY)
    c.frame(x + 4, y + 14, x + w - 5, y + 21, ink)


def g_supports(c, x, y, w, h, ink):
    c.poly([(x + w // 2, y + 8), (x + w // 2 + 9, y + 24), (x + w // 2 - 9, y + 24)], ink)
    c.rect(x + 6, y + 27, x + w - 7, y + 28, ink)


def g_imperfection(c, x, y, w, h, ink):
    col = BLUE if ink != GREY else GREY
    pts = [(x + 5 + i, y + 22 - round(8 * math.sin(math.pi * i / (w - 11)))) for i in range(w - 10)]
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        c.line(ax, ay, bx, by, col, 2)
    c.line(x + 5, y + 22, x + w - 6, y + 22, ink)


def g_deselect(c, x, y, w, h, ink):
    c.frame(x + 8, y + 8, x + w - 9, y + h - 9, ink)
    c.frame(x + 9, y + 9, x + w - 10, y + h - 10, ink)


def g_delete(c, x, y, w, h, ink):
    c.rect(x + 10, y + 10, x + w - 11, y + h - 6, ink)
    c.rect(x + 12, y + 12, x + w - 13, y + h - 8, LIGHT)
    c.rect(x + 8, y + 7, x + w - 9, y + 8, ink)
    c.rect(x + 14, y + 4, x + w - 15, y + 6, ink)


def g_select_elements(c, x, y, w, h, ink):
    for k in range(3):
        yy = y + 8 + 8 * k
        c.frame(x + 8, yy, x + 13, yy + 5, ink)
        c.line(x + 9, yy + 2, x + 11, yy + 4, GREEN if ink != GREY else GREY)
        c.line(x + 11, yy + 4, x + 14, yy - 1, GREEN if ink != GREY else GREY)
        c.line(x + 17, yy + 3, x + w - 9, yy + 3, ink)


def g_monitor(c, x, y, w, h, ink):
    c.rect(x + 8, y + 5, x + w - 9, y + 25, ink)
    c.rect(x + 10, y + 7, x + w - 11, y + 23, LIGHT)
    for k in range(3):
        c.line(x + 13, y + 11 + 4 * k, x + w - 14, y + 11 + 4 * k, ink)
    c.rect(x + w // 2 - 2, y + 26, x + w // 2 + 2, y + 28, ink)
    c.rect(x + w // 2 - 8, y + 29, x + w // 2 + 8, y + 30, ink)


def button(c, x, y, w, h, glyph, look):
    """One cell: look 0 normal, 1 highlighted, 2 inactive."""
    face = (250, 248, 235) if look == 1 else FACE
    c.rect(x, y, x + w - 1, y + h - 1, face)
    c.line(x, y, x + w - 1, y, LIGHT)
    c.line(x, y, x, y + h - 1, LIGHT)
    c.line(x + w - 1, y, x + w - 1, y + h - 1, SHADOW if look != 1 else DARK)
    c.line(x, y + h - 1, x + w - 1, y + h - 1, SHADOW if look != 1 else DARK)
    if glyph:
        glyph(c, x, y, w, h, GREY if look == 2 else BLACK)


def button_bitmap():
    c = Canvas(362, 334)
    start = [g_settings, g_create, g_edit, g_actions, g_checks, g_save]
    part = [g_results, g_print, g_help, g_end]
    for look, row in ((0, 1), (1, 38), (2, 75)):
        for k, g in enumerate(start):
            button(c, 1 + 36 * k, row, 35, 36, g, look)
        for k, g in enumerate(part):
            button(c, 217 + 36 * k, row, 35, 36, g, look)
    create = [g_line_load, g_point_load, g_assistant]
    edit = [g_sections, g_supports, g_line_load, g_point_load, g_imperfection, g_deselect, g_delete]
    for look, row in ((0, 112), (1, 149), (2, 186)):
        for k, g in enumerate(create):
            button(c, 1 + 36 * k, row, 35, 36, g, look)
        for k, g in enumerate(edit):
            button(c, 109 + 36 * k, row, 35, 36, g, look)
    for look, row in ((0, 223), (1, 260), (2, 297)):
        for k, g in enumerate([g_select_elements, g_monitor, g_print]):
            button(c, 1 + 49 * k, row, 48, 36, g, look)
        button(c, 148, row, 35, 36, g_save_as, look)
    return c


def panel_bitmap():
    c = Canvas(299, 36, FACE)
    c.line(0, 0, 298, 0, SHADOW)
    c.line(0, 0, 0, 35, SHADOW)
    c.line(1, 1, 297, 1, LIGHT)
    c.line(1, 1, 1, 34, LIGHT)
    c.line(298, 0, 298, 35, LIGHT)
    c.line(0, 35, 298, 35, LIGHT)
    c.line(297, 1, 297, 34, SHADOW)
    c.line(1, 34, 297, 34, SHADOW)
    return c


def wait_animation():
    """Twelve cells of 84 x 84 at (1 + 85 k, 1): a ring of twelve dots, the
    k-th dark and its predecessors fading."""
    c = Canvas(1 + 85 * 12, 86, (255, 255, 0))
    for k in range(12):
        x0 = 1 + 85 * k
        c.rect(x0, 1, x0 + 83, 84, (255, 251, 240))
        c.frame(x0, 1, x0 + 83, 84, SHADOW)
        for i in range(12):
            a = 2 * math.pi * i / 12 - math.pi / 2
            age = (k - i) % 12
            shade = min(255, 40 + age * 20)
            col = (shade, shade, 255) if age < 11 else (230, 230, 240)
            c.circle(x0 + 42 + round(28 * math.cos(a)), 43 + round(28 * math.sin(a)), 5, col, True)
    return c


def sand_clock():
    """Twelve cells of 31 x 62 at x = 31 k: the sand runs from the upper to
    the lower bulb."""
    c = Canvas(31 * 12, 62, KEY)
    for k in range(12):
        x0 = 31 * k
        c.rect(x0 + 3, 1, x0 + 27, 3, BROWN)
        c.rect(x0 + 3, 58, x0 + 27, 60, BROWN)
        upper = [(x0 + 5, 4), (x0 + 25, 4), (x0 + 16, 30), (x0 + 14, 30)]
        lower = [(x0 + 14, 31), (x0 + 16, 31), (x0 + 25, 57), (x0 + 5, 57)]
        c.poly(upper, (235, 245, 255))
        c.poly(lower, (235, 245, 255))
        top_level = 6 + round(22 * k / 11)
        for y in range(top_level, 30):
            half = round(10 * (30 - y) / 26)
            c.line(x0 + 15 - half, y, x0 + 15 + half, y, YELLOW)
        bottom_level = 56 - round(22 * k / 11)
        for y in range(bottom_level, 57):
            half = round(10 * (y - 31) / 26)
            c.line(x0 + 15 - half, y, x0 + 15 + half, y, YELLOW)
        if k < 11:
            c.line(x0 + 15, 30, x0 + 15, bottom_level, YELLOW)
        for a, b in zip(upper, upper[1:] + upper[:1]):
            c.line(a[0], a[1], b[0], b[1], DARK)
        for a, b in zip(lower, lower[1:] + lower[:1]):
            c.line(a[0], a[1], b[0], b[1], DARK)
    return c


if __name__ == "__main__":
    button_bitmap().save("data/partbuts.bmp")
    panel_bitmap().save("data/startbuts.bmp")
    wait_animation().save("data/Anima2.bmp")
    sand_clock().save("data/animsandclock.bmp")
