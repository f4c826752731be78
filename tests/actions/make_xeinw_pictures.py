#!/usr/bin/env python3
"""Writes the pictures of the actions editor into data/:

  Einwbuts.bmp   the button strip above the editor's tree: 16 cells of
                 36 x 36 pixels side by side, one symbol of 32 x 32 pixels
                 centred in each cell, in the order of the buttons
                 (library, new action, new folder, new load case, new
                 imperfection, comments, delete, display options, overview,
                 renumber, group names, check, cancel, help, finish, import)
  Einwtree.bmp   the ten tree images, 10 cells of 12 x 12 pixels side by
                 side, cell n the picture index n (0 action, 1 load case,
                 2 imperfection, 3 root, 4 load case without action,
                 5 folder, 6 unused, 7 group of imperfections, 8 group of
                 load cases without action, 9 marked load case)
  infospot.bmp   32 x 32: a white "i" on a blue disc
  checkpic.bmp   40 x 64: the legend of the state check, four sample lines
                 (bold black, normal black, status green, pale grey)
  copysave.bmp   64 x 64: a disk beside an open folder
  del_lpic.bmp   48 x 48: a load picture (a sheet showing a beam on two
                 supports under three load arrows) struck out by a red
                 cross, beside the warning that a load case's pictures are
                 deleted with it

Every picture is a 24-bit BMP whose background is the sheets' colour
(255, 251, 240), which the editor draws transparent. The symbols are our
own drawings, described by the patterns below; nothing is taken from
another program. Run it from the repository root:
    python3 tests/actions/make_xeinw_pictures.py
"""
import math
import struct
import sys

BACKGROUND = (255, 251, 240)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
BLUE = (0, 0, 255)
RED = (220, 0, 0)
GREEN = (0, 170, 0)
GOLD = (224, 192, 64)
OCHRE = (192, 160, 64)
OLIVE = (128, 128, 64)
GREY = (176, 176, 176)
DGREY = (128, 128, 128)
PALE = (208, 208, 208)
YELLOW = (255, 255, 0)

# Tree images, 12 x 12: '#' outline colour, 'o' fill colour, '.' background.
TREE = [
    (BLACK, GOLD, ["............", "....##......", "....#o#.....", "....#oo#....", "#####ooo#...", "#oooooooo#..",
                   "#oooooooo#..", "#####ooo#...", "....#oo#....", "....#o#.....", "....##......", "............"]),
    (BLACK, WHITE, ["..######....", "..#oooo##...", "..#oooo#o#..", "..#oooo####.", "..#ooooooo#.", "..#ooooooo#.",
                    "..#ooooooo#.", "..#ooooooo#.", "..#ooooooo#.", "..#ooooooo#.", "..#########.", "............"]),
    (BLUE, WHITE, ["############", "#oooooooooo#", "#oo##oooooo#", "#ooo#oooooo#", "#oooo#ooooo#", "#oooo#ooooo#",
                   "#ooooo#oooo#", "#ooooo#oooo#", "#oooo#ooooo#", "#ooo##ooooo#", "#oooooooooo#", "############"]),
    (BLACK, OCHRE, ["............", "############", "#oooooooooo#", "############", "............", "############",
                    "#oooooooooo#", "############", "............", "############", "#oooooooooo#", "############"]),
    (RED, GREY, ["..######....", "..#oooo##...", "..#oooo#o#..", "..#oooo####.", "..#o#ooo#o#.", "..#oo#o#oo#.",
                 "..#ooo#ooo#.", "..#oo#o#oo#.", "..#o#ooo#o#.", "..#ooooooo#.", "..#########.", "............"]),
    (OLIVE, GOLD, ["............", ".####.......", "#oooo#......", "#ooooo######", "#oooooooooo#", "#oooooooooo#",
                   "#oooooooooo#", "#oooooooooo#", "#oooooooooo#", "#oooooooooo#", "############", "............"]),
    (BLACK, BLACK, ["............"] * 12),
    (GREEN, YELLOW, ["............", ".####.......", "#oooo#......", "#ooooo######", "#oo#ooooooo#", "#ooo#oooooo#",
                     "#oooo#ooooo#", "#ooo#oooooo#", "#oo#ooooooo#", "#oooooooooo#", "############", "............"]),
    (DGREY, PALE, ["............", ".####.......", "#oooo#......", "#ooooo######", "#oooooooooo#", "#oo#oooo#oo#",
                   "#ooo#oo#ooo#", "#oooo##oooo#", "#ooo#oo#ooo#", "#oo#oooo#oo#", "############", "............"]),
    (BLUE, WHITE, ["..######....", "..#oooo##...", "..#oooo#o#..", "..#oooo####.", "..#ooo#ooo#.", "..#o#####o#.",
                   "..#oo###oo#.", "..#o##o##o#.", "..#ooooooo#.", "..#ooooooo#.", "..#########.", "............"]),
]


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[BACKGROUND] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x1, y1, x2, y2, c, fill=None):
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                edge = x in (x1, x2) or y in (y1, y2)
                if edge:
                    self.set(x, y, c)
                elif fill is not None:
                    self.set(x, y, fill)

    def line(self, x1, y1, x2, y2, c, width=1):
        n = max(abs(x2 - x1), abs(y2 - y1), 1)
        for i in range(n + 1):
            x = x1 + (x2 - x1) * i / n
            y = y1 + (y2 - y1) * i / n
            for d in range(width):
                self.set(round(x) + d, round(y), c)

    def disc(self, cx, cy, r, c):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.set(x, y, c)

    def pattern(self, x0, y0, rows, outline, fill, scale=1):
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                c = outline if ch == '#' else fill if ch == 'o' else None
                if c is None:
                    continue
                for dy in range(scale):
                    for dx in range(scale):
                        self.set(x0 + x * scale + dx, y0 + y * scale + dy, c)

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


def plus(c, x, y):
    c.rect(x + 20, y + 20, x + 30, y + 30, GREEN, GREEN)
    c.line(x + 25, y + 21, x + 25, y + 29, WHITE)
    c.line(x + 21, y + 25, x + 29, y + 25, WHITE)


def button_symbol(c, k, x, y):
    """Symbol k of the strip in the 32 x 32 square at (x, y)."""
    if k == 0:      # library: a disk
        c.rect(x + 4, y + 4, x + 27, y + 27, BLACK, BLUE)
        c.rect(x + 9, y + 4, x + 22, y + 12, BLACK, WHITE)
        c.rect(x + 8, y + 18, x + 23, y + 27, BLACK, GREY)
    elif k == 1:    # new action
        c.pattern(x + 2, y + 2, TREE[0][2], BLACK, GOLD, 2)
        plus(c, x, y)
    elif k == 2:    # new folder
        c.pattern(x + 2, y + 2, TREE[5][2], OLIVE, GOLD, 2)
        plus(c, x, y)
    elif k == 3:    # new load case
        c.pattern(x + 2, y + 2, TREE[1][2], BLACK, WHITE, 2)
        plus(c, x, y)
    elif k == 4:    # new imperfection
        c.pattern(x + 2, y + 2, TREE[2][2], BLUE, WHITE, 2)
        plus(c, x, y)
    elif k == 5:    # comments: a speech bubble
        c.rect(x + 3, y + 5, x + 28, y + 21, BLACK, YELLOW)
        c.line(x + 8, y + 21, x + 6, y + 27, BLACK)
        c.line(x + 6, y + 27, x + 14, y + 21, BLACK)
        for ly in (10, 14, 18):
            c.line(x + 7, y + ly, x + 24, y + ly, DGREY)
    elif k == 6:    # delete: a bin
        c.rect(x + 8, y + 9, x + 23, y + 28, BLACK, GREY)
        c.rect(x + 5, y + 6, x + 26, y + 8, BLACK, DGREY)
        for lx in (12, 16, 20):
            c.line(x + lx, y + 12, x + lx, y + 25, BLACK)
    elif k == 7:    # display options: an eye
        for t in range(-12, 13):
            h = int(6 * (1 - (t / 12) ** 2) + 0.5)
            c.set(x + 16 + t, y + 16 - h, BLACK)
            c.set(x + 16 + t, y + 16 + h, BLACK)
        c.disc(x + 16, y + 16, 4, BLUE)
        c.disc(x + 16, y + 16, 1, BLACK)
    elif k == 8:    # overview: a list
        c.rect(x + 4, y + 3, x + 27, y + 28, BLACK, WHITE)
        for ly in range(8, 27, 4):
            c.line(x + 7, y + ly, x + 10, y + ly, BLUE)
            c.line(x + 13, y + ly, x + 24, y + ly, BLACK)
    elif k == 9:    # renumber: 1 2 3
        c.line(x + 6, y + 8, x + 6, y + 24, BLACK, 2)
        c.line(x + 12, y + 10, x + 18, y + 10, BLACK, 2)
        c.line(x + 18, y + 10, x + 12, y + 24, BLACK, 2)
        c.line(x + 12, y + 24, x + 19, y + 24, BLACK, 2)
        c.line(x + 22, y + 9, x + 28, y + 9, BLACK, 2)
        c.line(x + 28, y + 9, x + 24, y + 16, BLACK, 2)
        c.line(x + 24, y + 16, x + 28, y + 22, BLACK, 2)
        c.line(x + 28, y + 22, x + 22, y + 24, BLACK, 2)
    elif k == 10:   # group names: A B C labels
        for i, col in enumerate((RED, GREEN, BLUE)):
            c.rect(x + 4, y + 4 + 9 * i, x + 27, y + 10 + 9 * i, BLACK, col)
    elif k == 11:   # check: a magnifier
        for t in range(0, 360, 6):
            c.set(x + 13 + round(8 * math.cos(math.radians(t))), y + 13 + round(8 * math.sin(math.radians(t))), BLACK)
        c.line(x + 19, y + 19, x + 27, y + 27, BLACK, 3)
    elif k == 12:   # cancel: a red cross
        c.line(x + 6, y + 6, x + 25, y + 25, RED, 3)
        c.line(x + 25, y + 6, x + 6, y + 25, RED, 3)
    elif k == 13:   # help: a question mark
        c.disc(x + 16, y + 16, 13, BLUE)
        c.line(x + 11, y + 10, x + 20, y + 8, WHITE, 2)
        c.line(x + 20, y + 8, x + 21, y + 14, WHITE, 2)
        c.line(x + 21, y + 14, x + 16, y + 18, WHITE, 2)
        c.rect(x + 15, y + 22, x + 17, y + 24, WHITE, WHITE)
    elif k == 14:   # finish: a green tick
        c.line(x + 5, y + 16, x + 13, y + 25, GREEN, 3)
        c.line(x + 13, y + 25, x + 27, y + 6, GREEN, 3)
    elif k == 15:   # import: an arrow into a sheet
        c.pattern(x + 8, y + 4, TREE[1][2], BLACK, WHITE, 2)
        c.line(x + 2, y + 16, x + 14, y + 16, BLUE, 2)
        c.line(x + 10, y + 12, x + 14, y + 16, BLUE, 2)
        c.line(x + 10, y + 20, x + 14, y + 16, BLUE, 2)


def main(folder):
    strip = Canvas(16 * 36, 36)
    for k in range(16):
        button_symbol(strip, k, 36 * k + 2, 2)
    strip.save(folder + '/Einwbuts.bmp')

    tree = Canvas(12 * 10, 12)
    for n, (outline, fill, rows) in enumerate(TREE):
        tree.pattern(12 * n, 0, rows, outline, fill)
    tree.save(folder + '/Einwtree.bmp')

    info = Canvas(32, 32)
    info.disc(16, 16, 14, BLUE)
    info.rect(14, 13, 17, 25, WHITE, WHITE)
    info.rect(14, 7, 17, 10, WHITE, WHITE)
    info.save(folder + '/infospot.bmp')

    check = Canvas(40, 64)
    for i, (col, width) in enumerate(((BLACK, 2), (BLACK, 1), (GREEN, 1), (PALE, 1))):
        check.line(4, 8 + 15 * i, 34, 8 + 15 * i, col, 1)
        if width == 2:
            check.line(4, 9 + 15 * i, 34, 9 + 15 * i, col, 1)
    check.save(folder + '/checkpic.bmp')

    copy = Canvas(64, 64)
    button_symbol(copy, 0, 0, 16)
    copy.pattern(34, 20, TREE[5][2], OLIVE, GOLD, 2)
    copy.line(24, 8, 40, 8, GREEN, 2)
    copy.line(36, 4, 40, 8, GREEN, 2)
    copy.line(36, 12, 40, 8, GREEN, 2)
    copy.save(folder + '/copysave.bmp')

    picture = Canvas(48, 48)
    picture.rect(6, 3, 41, 44, BLACK, WHITE)
    picture.line(11, 30, 36, 30, BLACK, 1)
    picture.line(11, 31, 36, 31, BLACK, 1)
    for sx in (12, 35):
        picture.line(sx, 32, sx - 3, 36, BLACK)
        picture.line(sx, 32, sx + 3, 36, BLACK)
        picture.line(sx - 3, 36, sx + 3, 36, BLACK)
    for ax in (15, 23, 31):
        picture.line(ax, 12, ax, 27, BLUE)
        picture.line(ax - 2, 25, ax, 27, BLUE)
        picture.line(ax + 2, 25, ax, 27, BLUE)
    picture.line(4, 4, 43, 43, RED, 3)
    picture.line(43, 4, 4, 43, RED, 3)
    picture.save(folder + '/del_lpic.bmp')


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'data')
