#!/usr/bin/env python3
"""Writes data/NAD/EuroFlags.bmp, the flag strip of the national-annex sets.

The strip is 26 pixels wide and holds 20 cells of 19 pixel rows, one below
the other: cell n (rows 19*n .. 19*n+18, top-down) is the flag of flag
number n. Each flag is 25 x 18 pixels at the cell's top left; the rest of
the cell (the last column and the last row) is the background colour
(255, 251, 240), which the drawing takes as transparent.

  18  Germany: black, red and gold stripes
  19  European Union: a blue field with a ring of twelve yellow dots
  else a neutral flag: a light grey field in a grey frame

Run it from the repository root: python3 tests/nad/make_euroflags.py
"""
import math
import struct
import sys

CELL_W, CELL_H, CELLS = 26, 19, 20
FLAG_W, FLAG_H = 25, 18
BACKGROUND = (255, 251, 240)
BLACK, RED, GOLD = (0, 0, 0), (221, 0, 0), (255, 204, 0)
EU_BLUE, EU_YELLOW = (0, 51, 153), (255, 204, 0)
NEUTRAL_FIELD, NEUTRAL_FRAME = (230, 230, 230), (128, 128, 128)


def flag_pixel(n, x, y):
    if x >= FLAG_W or y >= FLAG_H:
        return BACKGROUND
    if n == 18:
        return (BLACK, RED, GOLD)[y // 6]
    if n == 19:
        return EU_BLUE
    if x in (0, FLAG_W - 1) or y in (0, FLAG_H - 1):
        return NEUTRAL_FRAME
    return NEUTRAL_FIELD


def eu_dots():
    # Twelve dots on a circle around the field's centre, the first at the top.
    cx, cy, r = 12.0, 8.0, 6.0

    def pixel(v):
        return math.floor(round(v, 6) + 0.5)

    return {(pixel(cx + r * math.sin(k * math.pi / 6)), pixel(cy - r * math.cos(k * math.pi / 6)))
            for k in range(12)}


def main(path):
    height = CELL_H * CELLS
    pixels = [[BACKGROUND] * CELL_W for _ in range(height)]
    for n in range(CELLS):
        for y in range(CELL_H):
            for x in range(CELL_W):
                pixels[CELL_H * n + y][x] = flag_pixel(n, x, y)
    for x, y in eu_dots():
        pixels[CELL_H * 19 + y][x] = EU_YELLOW

    row_bytes = (CELL_W * 3 + 3) // 4 * 4
    image = bytearray()
    for y in reversed(range(height)):   # bottom-up rows
        row = bytearray()
        for r, g, b in pixels[y]:
            row += bytes((b, g, r))
        image += row + bytes(row_bytes - len(row))
    header = struct.pack('<2sIHHI', b'BM', 54 + len(image), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, CELL_W, height, 1, 24, 0, len(image), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + image)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'data/NAD/EuroFlags.bmp')
