#!/usr/bin/env python3
"""Writes the picture of the sheet "Übernahmemodus" into data/:

  nchwgene.bmp   150 x 100, two overlapping parts that the sheet shows one
                 at a time: x 0 to 80 for "Generierung jetzt durchführen"
                 (a check with a column of separate collectives, each with
                 its own mark), x 70 to 150 for "Generierungsvorschrift
                 speichern" (the check with one rule symbol: a sheet with a
                 gear, the collectives to come dashed beside it).

The background is grey (192, 192, 192), which the sheet draws transparent.
The drawings are our own; nothing is taken from another program. Run it
from the repository root:
    python3 tests/sheets/make_adoption_pictures.py
The 40 x 36 picture of the overview button is a one-bit raster in
src/sheets/lkom_adoption.cpp.
"""
import math
import struct

GREY = (192, 192, 192)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
BLUE = (0, 0, 160)
GOLD = (224, 192, 64)
OCHRE = (192, 160, 64)
GREEN = (0, 128, 0)
RED = (160, 0, 0)
DGREY = (96, 96, 96)


class Canvas:
    def __init__(self, w, h, bg):
        self.w, self.h = w, h
        self.px = [[bg] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x1, y1, x2, y2, outline, fill=None):
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                edge = x in (x1, x2) or y in (y1, y2)
                if edge:
                    self.set(x, y, outline)
                elif fill is not None:
                    self.set(x, y, fill)

    def line(self, x1, y1, x2, y2, c, dash=0):
        n = max(abs(x2 - x1), abs(y2 - y1), 1)
        for i in range(n + 1):
            if dash and (i // dash) % 2:
                continue
            self.set(round(x1 + (x2 - x1) * i / n), round(y1 + (y2 - y1) * i / n), c)

    def save(self, path):
        row_bytes = (self.w * 3 + 3) // 4 * 4
        image = bytearray()
        for y in reversed(range(self.h)):
            row = bytearray()
            for r, g, b in self.px[y]:
                row += bytes((b, g, r))
            image += row + bytes(row_bytes - len(row))
        header = struct.pack('<2sIHHI', b'BM', 54 + len(image), 0, 0, 54)
        info = struct.pack('<IiiHHIIiiII', 40, self.w, self.h, 1, 24, 0, len(image), 2835, 2835, 0, 0)
        with open(path, 'wb') as f:
            f.write(header + info + image)


def check_symbol(c, x, y):
    """The check: a gold folder tab with a tick, 16 x 12."""
    c.rect(x, y + 2, x + 15, y + 11, BLACK, GOLD)
    c.rect(x, y, x + 6, y + 2, BLACK, OCHRE)
    c.line(x + 4, y + 7, x + 6, y + 9, GREEN)
    c.line(x + 6, y + 9, x + 11, y + 4, GREEN)


def collective(c, x, y, mark):
    """A collective: a white card with two factor rows and a coloured mark."""
    c.rect(x, y, x + 22, y + 9, BLACK, WHITE)
    c.rect(x + 2, y + 2, x + 5, y + 7, mark, mark)
    c.line(x + 8, y + 3, x + 19, y + 3, DGREY)
    c.line(x + 8, y + 6, x + 16, y + 6, DGREY)


def rule_symbol(c, x, y):
    """The stored rule: a sheet with a gear, 24 x 28."""
    c.rect(x, y, x + 23, y + 27, BLACK, WHITE)
    cx, cy = x + 12, y + 14
    for k in range(8):
        a = k * math.pi / 4
        c.rect(round(cx + 8 * math.cos(a)) - 1, round(cy + 8 * math.sin(a)) - 1,
               round(cx + 8 * math.cos(a)) + 1, round(cy + 8 * math.sin(a)) + 1, BLUE, BLUE)
    for yy in range(cy - 6, cy + 7):
        for xx in range(cx - 6, cx + 7):
            d = math.hypot(xx - cx, yy - cy)
            if d <= 6.5:
                c.set(xx, yy, BLUE if d > 2.5 else WHITE)


def main():
    c = Canvas(150, 100, GREY)
    # Part 0 (x 0 to 80): the check and its collectives, taken over now.
    check_symbol(c, 4, 6)
    c.line(11, 19, 11, 90, BLACK)
    marks = [RED, GREEN, BLUE, OCHRE, RED, GREEN]
    for i, m in enumerate(marks):
        y = 22 + i * 12
        c.line(11, y + 4, 18, y + 4, BLACK)
        collective(c, 19, y, m)
    # Part 1 (x 70 to 150): the check with one stored rule.
    check_symbol(c, 80, 6)
    c.line(87, 19, 87, 40, BLACK)
    c.line(87, 40, 96, 40, BLACK)
    rule_symbol(c, 97, 26)
    for i in range(3):
        c.rect(125, 30 + i * 9, 145, 36 + i * 9, DGREY)
        c.line(121, 33 + i * 9, 124, 33 + i * 9, DGREY, dash=1)
    c.save('data/nchwgene.bmp')


if __name__ == '__main__':
    main()
