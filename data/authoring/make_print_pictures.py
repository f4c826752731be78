#!/usr/bin/env python3
"""Writes the pictures that print files place from the font folder (record
27, "%FONT%\\NAME") into data/ (run from the repository root).

A picture file holds one graphic block of the print file itself:
"#SHOWGRAFIC", no titles, no footers, mode -1, the window "x0 x1 y0 y1" in
cm (y upwards; the window is the picture's size on paper) and the graphic
records, ended by "-1". The viewer draws it with its upper left corner at the
point of the record 27. Texts are code page 850 bytes (written here as \\x
escapes, 0xA3 the print font's Delta) in the quotes 0xAE/0xAF, without
inline codes.

- LOADDEF.OCM (5.0 x 2.5 cm): the signs of the printed results. A piece of
  the beam with the positive internal forces at both cut faces: V downwards
  at the right face and upwards at the left one, M turning so that the
  bottom fibre is in tension (sagging positive); the deflection w positive
  downwards; the support force F positive downwards (in z), so that the
  upward reaction of a beam under gravity loads is printed negative; the
  axes x (to the right) and z (downwards).
- LOADPIC.OCM (17.5 x 2.0 cm): the load-picture types, one cell each: point
  load, uniform line load, trapezoidal load, ramp load, self weight,
  temperature, support displacement.
- DURCHM.OCM (0.3 x 0.3 cm): the diameter sign of the rebar labels.
- EINWIRKUNG.OCM, LCSEFOLDER.OCM, LOADCASE.OCM, IMPRFOLDER.OCM,
  IMPERFEKTION.OCM (0.42 x 0.42 cm): the icons of the action tree: action,
  load-case folder, load case, folder of imperfections, imperfection.
- UserCommentLogo.ocm (1.2 x 1.2 cm): the symbol beside a user comment, a
  speech bubble.

The drawing code below is the whole description of the pictures; no value of
a standard is in them.
"""
import math
import os

OUT = "data"


class Picture:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.records = []

    def put(self, text):
        self.records.append(text)

    def colour(self, r, g, b):
        self.put("51 %d %d %d" % (r, g, b))

    def width_cm(self, w):
        self.put("6 %.3f" % w)

    def line(self, x1, y1, x2, y2):
        self.put("1 %.3f %.3f %.3f %.3f" % (x1, y1, x2, y2))

    def polyline(self, pts):
        for (a, b) in zip(pts, pts[1:]):
            self.line(a[0], a[1], b[0], b[1])

    def fill(self, pts, rgb, outline=True):
        self.put("50 %d %d %d" % rgb)
        self.put("18 %d %s" % (len(pts), " ".join("%.3f %.3f" % p for p in pts)))
        if outline:
            self.polyline(pts + [pts[0]])

    def arrow(self, x1, y1, x2, y2, head=0.12):
        self.line(x1, y1, x2, y2)
        d = math.hypot(x2 - x1, y2 - y1)
        if d == 0:
            return
        ux, uy = (x2 - x1) / d, (y2 - y1) / d
        bx, by = x2 - ux * head, y2 - uy * head
        px, py = -uy * head * 0.4, ux * head * 0.4
        self.put("50 0 0 0")
        self.put("18 3 %.3f %.3f %.3f %.3f %.3f %.3f" % (x2, y2, bx + px, by + py, bx - px, by - py))

    def arc(self, cx, cy, r, a0, a1, steps=16):
        """Counter-clockwise from a0 to a1 (degrees) in chords."""
        pts = []
        for k in range(steps + 1):
            a = math.radians(a0 + (a1 - a0) * k / steps)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.polyline(pts)
        return pts

    def text(self, x, y, s, height=0.25, anchor=210):
        """anchor: 200 + horizontal (0 left, 2 centre, 4 right) + vertical
        (0 baseline, 8 middle, 24 top)."""
        self.put("13 %.3f" % height)
        self.put("9 %.3f %.3f 0 0 %d \xae%s\xaf" % (x, y, anchor, s))

    def write(self, name):
        body = "#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 %.2f 0 %.2f\n" % (self.width, self.height)
        body += "".join(r + "\n" for r in self.records) + "-1\n"
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(body.encode("latin-1"))


def curved_arrow(p, cx, cy, r, a0, a1, clockwise):
    """An arc with its head at a1 when counter-clockwise, at a0 when clockwise."""
    pts = p.arc(cx, cy, r, a0, a1)
    tip, before = (pts[-1], pts[-2]) if not clockwise else (pts[0], pts[1])
    p.arrow(before[0], before[1], tip[0], tip[1], head=0.12)


def loaddef():
    p = Picture(5.0, 2.5)
    p.colour(0, 0, 0)
    p.width_cm(0.02)
    # Axes.
    p.arrow(0.2, 2.3, 0.8, 2.3)
    p.text(0.85, 2.3, "x", anchor=208)
    p.arrow(0.2, 2.3, 0.2, 1.7)
    p.text(0.28, 1.7, "z", anchor=208)
    # The beam piece with its two cut faces at x = 1.5 and 3.3.
    p.fill([(1.5, 1.1), (3.3, 1.1), (3.3, 1.5), (1.5, 1.5)], (225, 225, 225))
    # Shear forces.
    p.arrow(3.42, 1.95, 3.42, 1.15)
    p.text(3.5, 1.95, "V", anchor=208)
    p.arrow(1.38, 0.65, 1.38, 1.45)
    p.text(1.3, 0.7, "V", anchor=212)
    # Moments: sagging positive (bottom fibre in tension).
    curved_arrow(p, 3.3, 1.3, 0.6, -55, 55, clockwise=False)
    p.text(3.85, 1.75, "M", anchor=208)
    curved_arrow(p, 1.5, 1.3, 0.6, 125, 235, clockwise=True)
    p.text(0.95, 1.75, "M", anchor=212)
    # Deflection.
    p.arrow(2.4, 1.0, 2.4, 0.45)
    p.text(2.5, 0.65, "w", anchor=208)
    # Support force on its support.
    p.fill([(4.55, 0.95), (4.33, 0.6), (4.77, 0.6)], (255, 255, 255))
    p.line(4.25, 0.52, 4.85, 0.52)
    for k in range(5):
        x = 4.3 + 0.13 * k
        p.line(x, 0.52, x - 0.08, 0.42)
    p.arrow(4.55, 1.95, 4.55, 1.0)
    p.text(4.63, 1.7, "F", anchor=208)
    p.text(2.5, 0.12, "positiv in Pfeilrichtung", height=0.22, anchor=202)
    p.write("LOADDEF.OCM")


def loadpic():
    p = Picture(17.5, 2.0)
    p.colour(0, 0, 0)
    p.width_cm(0.02)
    names = ["Einzellast", "Streckenlast", "Trapezlast", "Rampenlast", "Eigengewicht", "Temperatur",
             "Lagerverschiebung"]
    for i, name in enumerate(names):
        cx = 1.25 + 2.5 * i
        x0, x1, yb = cx - 0.9, cx + 0.9, 0.55
        p.colour(0, 0, 0)
        if i < 5:
            p.line(x0, yb, x1, yb)
        p.text(cx, 0.12, name, height=0.2, anchor=202)
        if i == 0:
            p.arrow(cx, 1.6, cx, yb + 0.02)
            p.text(cx + 0.1, 1.45, "F", anchor=208)
        elif i in (1, 2, 3, 4):
            if i == 1 or i == 4:
                top = [(x0, 1.2), (x1, 1.2)]
            elif i == 2:
                top = [(x0, 0.9), (x1, 1.5)]
            else:
                top = [(x0, yb), (x0 + 0.5, 1.2), (x1 - 0.5, 1.2), (x1, yb)]
            fill = (200, 235, 200) if i == 4 else (235, 235, 235)
            p.fill([(x0, yb)] + top + [(x1, yb)], fill, outline=False)
            p.colour(0, 0, 0)
            p.polyline(top)
            for k in range(5):
                x = x0 + 0.1 + (x1 - x0 - 0.2) * k / 4
                # Height of the load line at x.
                for (a, b) in zip(top, top[1:]):
                    if a[0] <= x <= b[0]:
                        y = a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]) if b[0] > a[0] else a[1]
                        break
                if y - yb > 0.15:
                    p.arrow(x, y, x, yb + 0.02, head=0.1)
            label = {1: "q", 2: "qa / qe", 3: "q", 4: "g"}[i]
            p.text(cx, 1.62, label, anchor=202)
            if i == 4:
                p.colour(0, 128, 0)
                for k in range(4):
                    x = x0 + 0.22 + 0.45 * k
                    p.fill([(x - 0.05, 0.85), (x + 0.05, 0.85), (x + 0.05, 0.95), (x - 0.05, 0.95)], (0, 128, 0),
                           outline=False)
        elif i == 5:
            p.fill([(x0, 0.68), (x1, 0.68), (x1, 0.92), (x0, 0.92)], (235, 235, 235))
            p.colour(200, 0, 0)
            p.text(cx, 1.15, "To", anchor=210)
            p.colour(0, 0, 200)
            p.text(cx, 0.48, "Tu", anchor=210)
            p.colour(0, 0, 0)
            p.text(cx, 1.6, "\xa3T = Tu - To", height=0.2, anchor=202)
        else:
            # The support moved down by w: where it was (dashed) and where it is.
            yb = 1.15
            p.line(x0, yb, x1, yb)
            p.put("38 2 0.05 0.05")
            p.fill([(cx, yb), (cx - 0.2, yb - 0.3), (cx + 0.2, yb - 0.3)], (255, 255, 255))
            p.put("38 0")
            p.fill([(cx, yb - 0.4), (cx - 0.2, yb - 0.7), (cx + 0.2, yb - 0.7)], (255, 255, 255))
            p.arrow(cx + 0.45, yb, cx + 0.45, yb - 0.4, head=0.1)
            p.text(cx + 0.55, yb - 0.2, "w", anchor=208)
    p.write("LOADPIC.OCM")


def durchm():
    p = Picture(0.3, 0.3)
    p.colour(0, 0, 0)
    p.width_cm(0.015)
    p.arc(0.15, 0.15, 0.1, 0, 360, steps=24)
    p.line(0.03, 0.03, 0.27, 0.27)
    p.write("DURCHM.OCM")


def folder(p, rgb):
    p.fill([(0.03, 0.05), (0.39, 0.05), (0.39, 0.3), (0.2, 0.3), (0.16, 0.36), (0.03, 0.36)], rgb)


def tree_icons():
    s = 0.42
    p = Picture(s, s)  # action: a red plate with a load arrow
    p.colour(120, 30, 20)
    p.width_cm(0.012)
    p.fill([(0.03, 0.03), (0.39, 0.03), (0.39, 0.39), (0.03, 0.39)], (200, 60, 40))
    p.colour(255, 255, 255)
    p.line(0.21, 0.33, 0.21, 0.1)
    p.line(0.21, 0.1, 0.13, 0.19)
    p.line(0.21, 0.1, 0.29, 0.19)
    p.write("EINWIRKUNG.OCM")

    p = Picture(s, s)  # load-case folder
    p.colour(140, 100, 20)
    p.width_cm(0.012)
    folder(p, (240, 200, 80))
    p.write("LCSEFOLDER.OCM")

    p = Picture(s, s)  # load case: a sheet with a load arrow
    p.colour(60, 60, 60)
    p.width_cm(0.012)
    p.fill([(0.07, 0.02), (0.35, 0.02), (0.35, 0.3), (0.26, 0.4), (0.07, 0.4)], (255, 255, 255))
    p.colour(30, 60, 200)
    p.line(0.21, 0.33, 0.21, 0.09)
    p.line(0.21, 0.09, 0.14, 0.17)
    p.line(0.21, 0.09, 0.28, 0.17)
    p.write("LOADCASE.OCM")

    p = Picture(s, s)  # folder of imperfections: a folder with a bow
    p.colour(140, 100, 20)
    p.width_cm(0.012)
    folder(p, (240, 200, 80))
    p.colour(30, 60, 200)
    p.arc(0.21, -0.05, 0.28, 50, 130, steps=8)
    p.write("IMPRFOLDER.OCM")

    p = Picture(s, s)  # imperfection: the bow of a member over its chord
    p.colour(30, 60, 200)
    p.width_cm(0.02)
    p.arc(0.21, -0.17, 0.42, 60, 120, steps=10)
    p.colour(0, 0, 0)
    p.width_cm(0.01)
    p.line(0.0, 0.2, 0.42, 0.2)
    p.write("IMPERFEKTION.OCM")


def comment_logo():
    p = Picture(1.2, 1.2)
    p.colour(90, 80, 30)
    p.width_cm(0.02)
    p.fill([(0.1, 0.35), (0.3, 0.35), (0.25, 0.1), (0.55, 0.35), (1.1, 0.35), (1.1, 1.1), (0.1, 1.1)],
           (255, 245, 190))
    for y in (0.9, 0.72, 0.54):
        p.line(0.25, y, 0.95 if y > 0.6 else 0.7, y)
    p.write("UserCommentLogo.ocm")


if __name__ == "__main__":
    loaddef()
    loadpic()
    durchm()
    tree_icons()
    comment_logo()
