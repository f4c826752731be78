#!/usr/bin/env python3
"""Writes the picture strip of the timber parameters' editing sheet of the
national annex, "NAD/EC5MelpoNads.bmp" (run from the repository root).

The strip holds nine bands, one above the other, at the rows and sizes the
sheet cuts out of it (the band table of src/nad/nad_sheets_ec5.cpp). Each band
carries the labels of one group of inputs: the row texts, symbols and clause
numbers, placed left of (or beside) the spots where the sheet lays its number
inputs, option buttons and check boxes over the band. The positions below are
band coordinates: sheet x minus 16 (the band is drawn from x 16), y measured
from the band's top, y being the text baseline as for the sheet's inputs.

The letters come from the X11 "misc-fixed" bitmap fonts (public domain,
Debian package xfonts-base), read from their PCF files; 6x13 for the text, its
bold cut for headings and 5x7 for subscripts, the ISO 8859-7 cut for the
Greek gamma. 24-bit BMP written by make_window_pictures.Canvas; the sheet's
background colour 255/251/240 is the key colour the sheet draws transparent.
"""
import gzip
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_window_pictures as w  # noqa: E402

KEY = (255, 251, 240)
INK = (0, 0, 0)
RULE = (150, 150, 150)
SHADE = (232, 228, 214)
FONT_DIR = "/usr/share/fonts/X11/misc"

# (width, height, top) of the nine bands, as the sheet cuts them.
BANDS = [(368, 130, 0), (368, 95, 142), (368, 60, 244), (368, 105, 310), (368, 123, 418),
         (376, 157, 540), (376, 129, 700), (376, 112, 832), (376, 109, 940)]
STRIP_W = max(b[0] for b in BANDS)
STRIP_H = max(b[2] + b[1] for b in BANDS)


class PcfFont:
    """Glyph bitmaps of a PCF font: code -> (rows of bits, width, ascent, advance)."""

    def __init__(self, name):
        with gzip.open(os.path.join(FONT_DIR, name), "rb") as f:
            data = f.read()
        if data[:4] != b"\x01fcp":
            raise ValueError(name + ": not a PCF font")
        (count,) = struct.unpack_from("<i", data, 4)
        tables = {}
        for k in range(count):
            kind, fmt, size, offset = struct.unpack_from("<iiii", data, 8 + 16 * k)
            tables[kind] = offset
        self.metrics = self._metrics(data, tables[1 << 2])
        self.bitmaps = self._bitmaps(data, tables[1 << 3])
        self.index = self._encodings(data, tables[1 << 5])

    @staticmethod
    def _format(data, offset):
        (fmt,) = struct.unpack_from("<i", data, offset)
        return fmt, (">" if fmt & 4 else "<")

    def _metrics(self, data, offset):
        fmt, e = self._format(data, offset)
        out = []
        if fmt & 0x100:
            (n,) = struct.unpack_from(e + "h", data, offset + 4)
            for k in range(n):
                lsb, rsb, adv, asc, desc = (b - 0x80 for b in data[offset + 6 + 5 * k: offset + 11 + 5 * k])
                out.append((lsb, rsb, adv, asc, desc))
        else:
            (n,) = struct.unpack_from(e + "i", data, offset + 4)
            for k in range(n):
                out.append(struct.unpack_from(e + "hhhhh", data, offset + 8 + 12 * k))
        return out

    def _bitmaps(self, data, offset):
        fmt, e = self._format(data, offset)
        (n,) = struct.unpack_from(e + "i", data, offset + 4)
        offsets = struct.unpack_from(e + "%di" % n, data, offset + 8)
        base = offset + 8 + 4 * n + 16
        pad = 1 << (fmt & 3)
        msb_bits = bool(fmt & 8)
        glyphs = []
        for k in range(n):
            lsb, rsb, adv, asc, desc = self.metrics[k]
            width, height = rsb - lsb, asc + desc
            row_bytes = ((width + 7) // 8 + pad - 1) // pad * pad
            rows = []
            for r in range(height):
                start = base + offsets[k] + r * row_bytes
                bits = []
                for x in range(width):
                    byte = data[start + x // 8]
                    bit = (byte >> (7 - x % 8)) & 1 if msb_bits else (byte >> (x % 8)) & 1
                    bits.append(bit)
                rows.append(bits)
            glyphs.append(rows)
        return glyphs

    def _encodings(self, data, offset):
        fmt, e = self._format(data, offset)
        min2, max2, min1, max1, _default = struct.unpack_from(e + "hhhhh", data, offset + 4)
        span = max2 - min2 + 1
        count = span * (max1 - min1 + 1)
        indices = struct.unpack_from(e + "%dH" % count, data, offset + 14)
        index = {}
        for k, g in enumerate(indices):
            if g != 0xFFFF:
                index[(min1 + k // span) * 256 + min2 + k % span] = g
        return index

    def draw(self, c, x, y, code, ink):
        """Draws one character with its baseline at y; returns the advance."""
        g = self.index.get(code)
        if g is None:
            return 0
        lsb, rsb, adv, asc, desc = self.metrics[g]
        for r, bits in enumerate(self.bitmaps[g]):
            for dx, bit in enumerate(bits):
                if bit:
                    c.dot(x + lsb + dx, y - asc + r, ink)
        return adv


TEXT = PcfFont("6x13-ISO8859-1.pcf.gz")
BOLD = PcfFont("6x13B-ISO8859-1.pcf.gz")
GREEK = PcfFont("6x13-ISO8859-7.pcf.gz")
SMALL = PcfFont("5x7-ISO8859-1.pcf.gz")
GAMMA = 0xE3  # small gamma in ISO 8859-7


def text(c, x, y, s, ink=INK, bold=False):
    """Writes s with its baseline at y from x; "_{..}" sets a subscript, "γ"
    is the Greek letter. Returns the x after the text."""
    font = BOLD if bold else TEXT
    k = 0
    while k < len(s):
        if s.startswith("_{", k):
            end = s.index("}", k)
            for ch in s[k + 2:end]:
                x += SMALL.draw(c, x, y + 3, ord(ch), ink)
            x += 1
            k = end + 1
            continue
        ch = s[k]
        if ch == "γ":
            x += GREEK.draw(c, x, y, GAMMA, ink)
        else:
            x += font.draw(c, x, y, ord(ch), ink)
        k += 1
    if x > c.w:
        print("text runs out of its band by %d pixels: %s" % (x - c.w, s), file=sys.stderr)
    return x


def width(s):
    c = w.Canvas(1000, 1, KEY)
    return text(c, 0, 0, s)


def right(c, x, y, s, bold=False):
    """Writes s so that it ends at x."""
    text(c, x - width(s), y, s, bold=bold)


def rule(c, x1, x2, y):
    c.line(x1, y, x2, y, RULE)


# A number input at band (x, y) shows its value from x with the baseline at
# y inside a frame from x - 7 to about x + 40 and from y - 13 to y + 5; a
# check box or option button at (x, y) sits from x - 20 to x - 8 beside a
# text line with its baseline at y. The labels keep clear of these frames.
FIELD = 40  # width of a four-digit number after x


def centre(c, x, y, s, bold=False):
    """Writes s centred over the value of an input at x."""
    text(c, x + FIELD // 2 - width(s) // 2 - 3, y, s, bold=bold)


def band_1(c, y0):
    # Table 3.1 (extract): a row per load-duration class at y 30 + 20 k, an
    # input column per service class at band x 184, 238 and 292.
    text(c, 4, y0 + 11, "KLED", bold=True)
    right(c, 170, y0 + 11, "Nutzungsklasse", bold=True)
    for n in range(3):
        centre(c, 184 + 54 * n, y0 + 11, str(n + 1), bold=True)
    rule(c, 0, 360, y0 + 14)
    names = ["ständig", "lang", "mittel", "kurz", "sehr kurz"]
    for k, name in enumerate(names):
        text(c, 4, y0 + 30 + 20 * k, name)
        right(c, 170, y0 + 30 + 20 * k, "k_{mod} =")
    text(c, 4, y0 + 127, "Vollholz, Brettschichtholz, Furnierschichtholz (LVL)")


def band_2(c, y0):
    # Footnote (b) of table NA.1; the check box stands at band (4, 80).
    text(c, 0, y0 + 12, "Wind: Klasse der Lasteinwirkungsdauer")
    text(c, 0, y0 + 26, "\"kurz/sehr kurz\" (b)")
    text(c, 0, y0 + 42, "(b) Für Windeinwirkungen darf k_{mod} als Mittelwert")
    text(c, 0, y0 + 56, "    der Werte für kurz und sehr kurz angesetzt werden.")
    rule(c, 0, 360, y0 + 64)
    text(c, 4, y0 + 80, "Mittelwert von k_{mod} (kurz / sehr kurz) für Wind")


def band_3(c, y0):
    # Table 3.2 (extract): the inputs of kdef at band x 184, 238, 292, y 40.
    right(c, 170, y0 + 12, "Nutzungsklasse", bold=True)
    for n in range(3):
        centre(c, 184 + 54 * n, y0 + 12, str(n + 1), bold=True)
    rule(c, 0, 360, y0 + 17)
    text(c, 4, y0 + 40, "Vollholz, BSH")
    right(c, 170, y0 + 40, "k_{def} =")
    text(c, 4, y0 + 57, "Verformungsbeiwert für Holz")


def band_4(c, y0):
    # Table 7.2: rows w_inst, w_fin, w_net,fin at y 40 + 22 r; inputs of the
    # span at band x 204 and of the cantilever at x 274.
    text(c, 4, y0 + 12, "Nachweis", bold=True)
    centre(c, 204, y0 + 12, "Träger", bold=True)
    centre(c, 274, y0 + 12, "Kragarm", bold=True)
    rule(c, 0, 360, y0 + 17)
    for r, name in enumerate(["w_{inst}", "w_{fin}", "w_{net,fin}"]):
        y = y0 + 40 + 22 * r
        text(c, 4, y, name)
        right(c, 195, y, "l /")
        right(c, 265, y, "l /")
    text(c, 4, y0 + 102, "l: Stützweite, beim Kragarm Kraglänge")


def band_5(c, y0):
    # Table 2.3 with the annex's values: inputs at band x 284, y 40, 70, 100.
    text(c, 0, y0 + 11, "Teilsicherheitsbeiwerte γ_{M} (Abschnitt 2.4.1, Tab. 2.3)", bold=True)
    text(c, 4, y0 + 23, "Bemessungssituation", bold=True)
    text(c, 160, y0 + 23, "Holzart", bold=True)
    centre(c, 284, y0 + 23, "γ_{M}", bold=True)
    rule(c, 0, 360, y0 + 26)
    text(c, 4, y0 + 40, "ständig und")
    text(c, 4, y0 + 54, "vorübergehend")
    text(c, 160, y0 + 40, "Vollholz")
    text(c, 160, y0 + 70, "Brettschichtholz")
    rule(c, 0, 360, y0 + 84)
    text(c, 4, y0 + 100, "außergewöhnlich")
    text(c, 160, y0 + 100, "alle Arten")
    rule(c, 0, 360, y0 + 114)


def band_6(c, y0):
    # Crack factor: option 1 at band (4, 30) with the inputs at x 284, y 50
    # and 72; option 2 at band (4, 110).
    text(c, 0, y0 + 12, "Rissfaktor k_{cr}: wirksame Breite b_{ef} = k_{cr} · b", bold=True)
    text(c, 4, y0 + 30, "nach DIN EN 1995-1-1 Abschnitt 6.1.7 (2):")
    text(c, 4, y0 + 50, "k_{cr} für Voll- und Brettschichtholz")
    text(c, 4, y0 + 72, "k_{cr} für andere Holzprodukte")
    rule(c, 0, 370, y0 + 88)
    text(c, 4, y0 + 110, "nach NA Deutschland, NCI zu 6.1.7 (2):")
    text(c, 4, y0 + 127, "k_{cr} = 2,0/f_{v,k} Nadelholz, 0,67 Laubholz")
    text(c, 4, y0 + 144, "k_{cr} = 2,5/f_{v,k} Brettschichtholz, 1,0 sonst")


def band_7(c, y0):
    # Net final deflection: option buttons at band (4, 40) and (4, 90).
    text(c, 0, y0 + 12, "Netto-Enddurchbiegung (Abschnitt 7.2):", bold=True)
    text(c, 0, y0 + 25, "w_{net,fin} = w_{inst} + w_{creep} - w_{c}")
    text(c, 4, y0 + 40, "w_{inst} aus der charakteristischen Kombination")
    text(c, 4, y0 + 56, "gemäß DIN EN 1995-1-1 7.2, (2.2) ... (2.5)")
    rule(c, 0, 370, y0 + 68)
    text(c, 4, y0 + 90, "w_{inst} aus der quasi-ständigen Kombination")
    text(c, 4, y0 + 106, "gemäß NA Deutschland, Änderung A1, (NA.A1)")


def band_8(c, y0):
    # Fire: the input of γM,fi at band x 284, y 60.
    text(c, 0, y0 + 12, "Brandschutz (DIN EN 1995-1-2 Abschnitt 2.3)", bold=True)
    text(c, 4, y0 + 30, "Bemessungssituation", bold=True)
    text(c, 160, y0 + 30, "Holzart", bold=True)
    centre(c, 284, y0 + 30, "γ_{M,fi}", bold=True)
    rule(c, 0, 370, y0 + 34)
    text(c, 4, y0 + 60, "Brand")
    text(c, 160, y0 + 60, "alle Arten")
    rule(c, 0, 370, y0 + 76)
    text(c, 4, y0 + 94, "Teilsicherheitsbeiwert für Holz im Brandfall")


def band_9(c, y0):
    # Torsion: the factor of h/b at band x 184 and the maximum at x 284, y 60.
    # The band's first four rows are the last ones of band 8: kept empty.
    text(c, 0, y0 + 17, "Abschnitt 6.1.8, Gleichung (6.15):", bold=True)
    text(c, 0, y0 + 32, "Beiwert k_{shape} für Rechteckquerschnitte")
    rule(c, 0, 370, y0 + 39)
    right(c, 174, y0 + 60, "k_{shape} = 1 +")
    text(c, 230, y0 + 60, "h/b")
    centre(c, 284, y0 + 79, "max.")
    text(c, 0, y0 + 98, "Kreisquerschnitte: k_{shape} = 1,2")


def strip():
    # Bands 5 and 6 share a row, bands 8 and 9 four rows; the drawings keep
    # those rows empty, and a clash is reported.
    c = w.Canvas(STRIP_W, STRIP_H, KEY)
    for (bw, bh, top), draw in zip(BANDS, [band_1, band_2, band_3, band_4, band_5,
                                           band_6, band_7, band_8, band_9]):
        # Each band is drawn on its own canvas so that nothing spills over
        # its edges into the gap or the next band.
        b = w.Canvas(bw, bh, KEY)
        draw(b, 0)
        for y in range(bh):
            for x in range(bw):
                if b.px[y][x] != KEY:
                    if c.px[top + y][x] != KEY:
                        print("bands overlap with drawing at strip row %d" % (top + y), file=sys.stderr)
                    c.px[top + y][x] = b.px[y][x]
    return c


if __name__ == "__main__":
    strip().save("data/NAD/EC5MelpoNads.bmp")
