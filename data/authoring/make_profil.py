#!/usr/bin/env python3
"""Authoring tool of the steel profile table data/PROFIL.

    make_profil.py extract <steel-profiles.md>   rows -> profile-dimensions.csv
    make_profil.py build [<out>]                  profile-dimensions.csv -> PROFIL

The dimension rows (h, b, tw, tf, r, r2, flange slope, printed A and G,
source and grade) are transcribed once from the sourced collection into
profile-dimensions.csv beside this script; every section value of the table
is computed here from those dimensions, fillets and tapered flanges
included, by polygon integration of the outline. See data/SOURCES.md.

Record layout: 16-byte name (upper case, blank padded), 35 little-endian
single floats, 4-byte tag (grade or "N/A", blank, family letter). Records are
sorted bytewise by name. Lengths in the record are centimetres.
"""
import csv
import math
import os
import re
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CSV = os.path.join(HERE, "profile-dimensions.csv")
RECORDS = 2364
TUBE_FIRST = 895           # record number of the first round tube
NAMED_RECORD = ("IPE300", 311)

# ---------------------------------------------------------------- extraction

def extract(md_path):
    rows = []
    family = None
    with open(md_path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("## "):
                family = line[3:].strip()
                continue
            if not line.startswith("| ") or family is None:
                continue
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            name = cells[0]
            if not re.match(r"^(IPE|HE|UPN|UPE|IPN|L |T |HD|HL|HP|W |UB|UC|U )", name):
                continue
            if family.startswith(("Summary", "Area", "Cross", "Sources")):
                continue
            def num(s):
                s = s.replace("—", "").strip()
                return s if s else ""
            if family.startswith(("UPN", "IPN", "U (")):
                h, b, tw, tf, r, r2, slope, A, G, src, grade = cells[1:12]
            elif family.startswith("L "):
                h, b, t, r, r2, A, G, src, grade = cells[1:10]
                tw = tf = t
                slope = ""
            else:
                h, b, tw, tf, r, A, G, src, grade = cells[1:10]
                r2 = slope = ""
            rows.append([name, family.split(" (")[0].split(" ")[0], num(h), num(b), num(tw), num(tf), num(r),
                         num(r2), num(slope), num(A), num(G), src, grade])
    with open(CSV, "w", newline="", encoding="utf-8") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["designation", "family", "h", "b", "tw", "tf", "r", "r2", "slope", "A_printed", "G_printed",
                    "source", "grade"])
        w.writerows(rows)
    print(f"{len(rows)} rows written to {CSV}")

# ------------------------------------------------------------------ geometry
# Outlines are lists of (y, z) in mm, counter-clockwise or clockwise; the
# integrals take the absolute orientation into account.

ARC_STEPS = 24


def fillet(poly, radii):
    """Replaces each vertex i with radius radii[i] > 0 by a tangent arc."""
    out = []
    n = len(poly)
    for i in range(n):
        r = radii[i]
        p = poly[i]
        if r <= 0:
            out.append(p)
            continue
        a, c = poly[i - 1], poly[(i + 1) % n]
        u = (a[0] - p[0], a[1] - p[1])
        v = (c[0] - p[0], c[1] - p[1])
        lu, lv = math.hypot(*u), math.hypot(*v)
        u = (u[0] / lu, u[1] / lu)
        v = (v[0] / lv, v[1] / lv)
        cosang = max(-1.0, min(1.0, u[0] * v[0] + u[1] * v[1]))
        ang = math.acos(cosang)
        d = r / math.tan(ang / 2)
        t1 = (p[0] + u[0] * d, p[1] + u[1] * d)
        t2 = (p[0] + v[0] * d, p[1] + v[1] * d)
        bis = (u[0] + v[0], u[1] + v[1])
        lb = math.hypot(*bis)
        bis = (bis[0] / lb, bis[1] / lb)
        dc = r / math.sin(ang / 2)
        cen = (p[0] + bis[0] * dc, p[1] + bis[1] * dc)
        a1 = math.atan2(t1[1] - cen[1], t1[0] - cen[0])
        a2 = math.atan2(t2[1] - cen[1], t2[0] - cen[0])
        da = a2 - a1
        while da > math.pi:
            da -= 2 * math.pi
        while da < -math.pi:
            da += 2 * math.pi
        for k in range(ARC_STEPS + 1):
            ak = a1 + da * k / ARC_STEPS
            out.append((cen[0] + r * math.cos(ak), cen[1] + r * math.sin(ak)))
    return out


def moments(poly):
    A = Sy = Sz = Iyy = Izz = Iyz = 0.0
    n = len(poly)
    for i in range(n):
        y0, z0 = poly[i]
        y1, z1 = poly[(i + 1) % n]
        c = y0 * z1 - y1 * z0
        A += c
        Sy += (y0 + y1) * c
        Sz += (z0 + z1) * c
        Izz += (y0 * y0 + y0 * y1 + y1 * y1) * c          # int y^2
        Iyy += (z0 * z0 + z0 * z1 + z1 * z1) * c          # int z^2
        Iyz += (y0 * z1 + 2 * y0 * z0 + 2 * y1 * z1 + y1 * z0) * c
    s = 1.0 if A > 0 else -1.0
    A = A / 2 * s
    return (A, Sy / 6 * s, Sz / 6 * s, Iyy / 12 * s, Izz / 12 * s, Iyz / 24 * s)


def clip_above(poly, c):
    """Part of a polygon with second coordinate >= c (half-plane clip)."""
    out = []
    n = len(poly)
    for i in range(n):
        p, q = poly[i], poly[(i + 1) % n]
        pin, qin = p[1] >= c, q[1] >= c
        if pin:
            out.append(p)
        if pin != qin:
            t = (c - p[1]) / (q[1] - p[1])
            out.append((p[0] + t * (q[0] - p[0]), c))
    return out


def chord(poly, c):
    xs = []
    n = len(poly)
    for i in range(n):
        p, q = poly[i], poly[(i + 1) % n]
        if (p[1] < c) != (q[1] < c):
            t = (c - p[1]) / (q[1] - p[1])
            xs.append(p[0] + t * (q[0] - p[0]))
    xs.sort()
    return sum(xs[k + 1] - xs[k] for k in range(0, len(xs) - 1, 2))


def axis_values(poly, I):
    """Plastic modulus and shear area about the first coordinate axis of a
    centred polygon (second coordinate = distance from the axis)."""
    zs = [p[1] for p in poly]
    lo, hi = min(zs), max(zs)
    A = moments(poly)[0]
    a, b = lo, hi
    for _ in range(80):                       # equal-area axis
        m = (a + b) / 2
        up = clip_above(poly, m)
        if (moments(up)[0] if len(up) > 2 else 0.0) > A / 2:
            a = m
        else:
            b = m
    zp = (a + b) / 2
    up = clip_above(poly, zp)
    down = clip_above([(p[0], -p[1]) for p in poly], -zp)
    mu = moments(up)
    md = moments(down)
    Wpl = (mu[2] - zp * mu[0]) + (md[2] + zp * md[0])
    best = 0.0                                # Jourawski over every cut
    steps = 240
    for k in range(1, steps):
        c = lo + (hi - lo) * k / steps
        L = chord(poly, c)
        if L <= 1e-9:
            continue
        part = clip_above(poly, c)
        S = abs(moments(part)[2]) if len(part) > 2 else 0.0
        best = max(best, S / L)
    return Wpl, (I / best if best > 0 else 0.0)


def section(poly):
    A, Sy, Sz, Iyy, Izz, Iyz = moments(poly)
    yc, zc = Sy / A, Sz / A
    Iy = Iyy - A * zc * zc
    Iz = Izz - A * yc * yc
    Pyz = Iyz - A * yc * zc
    alpha = 0.0
    if abs(Pyz) > 1e-6 * (abs(Iy) + abs(Iz)):
        alpha = 0.5 * math.atan2(-2 * Pyz, Iz - Iy)
        if alpha > math.pi / 4 + 1e-12:
            alpha -= math.pi / 2
        elif alpha < -math.pi / 4 - 1e-12:
            alpha += math.pi / 2
    ca, sa = math.cos(alpha), math.sin(alpha)
    I1 = Iy * ca * ca + Iz * sa * sa + 2 * Pyz * sa * ca
    I2 = Iy + Iz - I1
    # principal coordinates: eta along the first axis, zeta across it
    pz = [((p[0] - yc) * sa + (p[1] - zc) * ca, -((p[0] - yc) * ca - (p[1] - zc) * sa)) for p in poly]
    zeta = [(q[1] * 0 + ((p[0] - yc) * sa + (p[1] - zc) * ca)) for p, q in zip(poly, pz)]
    eta = [((p[0] - yc) * ca - (p[1] - zc) * sa) for p in poly]
    poly1 = [(e, z) for e, z in zip(eta, zeta)]          # zeta as the second coordinate
    poly2 = [(z, e) for e, z in zip(eta, zeta)]          # eta as the second coordinate
    Wpl1, Av1 = axis_values(poly1, I1)
    Wpl2, Av2 = axis_values(poly2, I2)
    per = sum(math.hypot(poly[(i + 1) % len(poly)][0] - poly[i][0], poly[(i + 1) % len(poly)][1] - poly[i][1])
              for i in range(len(poly)))
    return dict(A=A, yc=yc, zc=zc, Iy=Iy, Iz=Iz, Iyz=Pyz, alpha=alpha, I1=I1, I2=I2,
                W1_top=I1 / max(zeta), W1_bottom=I1 / -min(zeta), W2_pos=I2 / max(eta), W2_neg=I2 / -min(eta),
                Wpl1=Wpl1, Wpl2=Wpl2, Av_z=Av1, Av_y=Av2, perimeter=per)

# ----------------------------------------------------------------- outlines
# Model frame: the reference edges are y = 0 (right) and z = 0 (top); the
# section lies at negative y and z (as the line models of the steel sections).


def flange_inner(t_ref, slope, x, x_ref):
    return t_ref + slope * (x - x_ref)


def outline_I(h, b, tw, tf, r, r2=0.0, slope=0.0, tf_at=None):
    """Doubly symmetric I; tapered flanges have thickness tf at tf_at mm from the toe."""
    yw0, yw1 = -b / 2 - tw / 2, -b / 2 + tw / 2
    if slope <= 0:
        pts = [(0, 0), (-b, 0), (-b, -tf), (yw0, -tf), (yw0, -h + tf), (-b, -h + tf), (-b, -h), (0, -h),
               (0, -h + tf), (yw1, -h + tf), (yw1, -tf), (0, -tf)]
        rad = [0, 0, 0, r, r, 0, 0, 0, 0, r, r, 0]
        return fillet(pts, rad)
    xr = b / 4 if tf_at is None else tf_at
    t_tip = flange_inner(tf, slope, 0, xr)
    t_web = flange_inner(tf, slope, (b - tw) / 2, xr)
    pts = [(0, 0), (-b, 0), (-b, -t_tip), (yw0, -t_web), (yw0, -h + t_web), (-b, -h + t_tip), (-b, -h), (0, -h),
           (0, -h + t_tip), (yw1, -h + t_web), (yw1, -t_web), (0, -t_tip)]
    rad = [0, 0, r2, r, r, r2, 0, 0, r2, r, r, r2]
    return fillet(pts, rad)


def outline_U(h, b, tw, tf, r, r2=0.0, slope=0.0, tf_at=None):
    """Channel with its web at the right (back at y = 0), flanges to the left."""
    if slope <= 0:
        pts = [(0, 0), (-b, 0), (-b, -tf), (-tw, -tf), (-tw, -h + tf), (-b, -h + tf), (-b, -h), (0, -h)]
        return fillet(pts, [0, 0, 0, r, r, 0, 0, 0])
    xr = b / 2 if tf_at is None else tf_at
    t_tip = flange_inner(tf, slope, 0, xr)
    t_web = flange_inner(tf, slope, b - tw, xr)
    pts = [(0, 0), (-b, 0), (-b, -t_tip), (-tw, -t_web), (-tw, -h + t_web), (-b, -h + t_tip), (-b, -h), (0, -h)]
    return fillet(pts, [0, 0, r2, r, r, r2, 0, 0])


def outline_L(a, b, t1, t2, r, r2):
    """Angle: leg a along z (thickness t1) at the right, leg b along y (t2) at the top."""
    pts = [(0, 0), (-b, 0), (-b, -t2), (-t1, -t2), (-t1, -a), (0, -a)]
    return fillet(pts, [0, 0, r2, r, r2, 0])


def outline_T_from_I(poly_I, h_full):
    """Lower half of an I outline (the flange at the bottom), moved so that
    the cut lies at z = 0."""
    lower = clip_above([(p[0], -p[1]) for p in poly_I], h_full / 2)
    return [(p[0], -(p[1] - h_full / 2)) for p in lower]


def outline_T(h, b, tw, tf, r):
    """Tee with its flange at the bottom and the web tip at z = 0."""
    yw0, yw1 = -b / 2 - tw / 2, -b / 2 + tw / 2
    pts = [(yw1, 0), (yw0, 0), (yw0, -h + tf), (-b, -h + tf), (-b, -h), (0, -h), (0, -h + tf), (yw1, -h + tf)]
    return fillet(pts, [0, 0, r, 0, 0, 0, 0, r])


def outline_RHS(h, b, t, ro, ri):
    outer = fillet([(0, 0), (-b, 0), (-b, -h), (0, -h)], [ro] * 4)
    inner = fillet([(-t, -t), (-b + t, -t), (-b + t, -h + t), (-t, -h + t)], [ri] * 4)
    return outer, inner


def circle(D, n=720):
    return [(-D / 2 + D / 2 * math.cos(2 * math.pi * k / n), -D / 2 + D / 2 * math.sin(2 * math.pi * k / n))
            for k in range(n)]

# ------------------------------------------------------------------ records


def values_record(kind, dims, sec, It, Iw, r1=0.0, r2=0.0, slope=0.0, shear_centre=(0.0, 0.0), Av=(0.0, 0.0)):
    """The 35 values in centimetres from mm geometry (see data/SOURCES.md)."""
    h, b, s, t = dims
    cm, cm2, cm3, cm4, cm6 = 0.1, 0.01, 1e-3, 1e-4, 1e-6
    v = [0.0] * 35
    v[0], v[1], v[2], v[3] = h * cm, b * cm, s * cm, t * cm
    v[4] = sec["A"] * cm2
    v[5] = sec["A"] * 1e-6 * 7850.0                      # kg/m
    v[6] = -sec["zc"] * cm
    v[7] = -sec["yc"] * cm
    v[8] = math.tan(sec["alpha"])
    v[9], v[10], v[11] = sec["Iy"] * cm4, sec["Iz"] * cm4, sec["Iyz"] * cm4
    v[12] = sec["perimeter"] * 1e-3                      # m2/m
    v[13] = sec["I1"] * cm4
    v[14] = sec["W1_bottom"] * cm3
    v[15] = sec["W1_top"] * cm3
    v[16] = sec["Wpl1"] * cm3
    v[17] = sec["Av_z"] * cm2
    v[18] = sec["I2"] * cm4
    v[19] = sec["W2_neg"] * cm3
    v[20] = sec["W2_pos"] * cm3
    v[21] = sec["Wpl2"] * cm3
    v[22] = sec["Av_y"] * cm2
    v[23] = It * cm4
    v[24] = Iw * cm6
    v[25], v[26] = r1 * cm, r2 * cm
    v[27], v[28] = shear_centre[0] * cm, shear_centre[1] * cm
    v[29] = math.sqrt(sec["I1"] / sec["A"]) * cm
    v[30] = math.sqrt(sec["I2"] / sec["A"]) * cm
    v[31], v[32] = Av[0] * cm2, Av[1] * cm2
    v[33] = slope * 100.0
    v[34] = 0.0
    return v


def combine(outer, inner):
    """Section values of an outline with a hole: integrals of outer minus inner."""
    mo, mi = moments(outer), moments(inner)
    return [a - b for a, b in zip(mo, mi)]


def It_I(h, b, tw, tf, r):
    # Rolled I with root fillets (El Darwish and Johnston), as in the makers' tables.
    D = ((tf + r) ** 2 + tw * (r + tw / 4)) / (2 * r + tf)
    return (2 / 3 * (b - 0.63 * tf) * tf ** 3 + 1 / 3 * (h - 2 * tf) * tw ** 3
            + 2 * (tw / tf) * (0.145 + 0.1 * r / tf) * D ** 4)


def It_thin(kind, h, b, s, t):
    m, M = min(t, s), max(t, s)
    a = 0.076 * m / M if M else 0.0
    D = 2 * (s + t - math.sqrt(2 * s * t))
    if kind == "U":
        return 2 * a * D ** 4 + (2 * (b - 0.315 * t) * t ** 3 + (h - 2 * t) * s ** 3) / 3
    if kind == "L":
        return a * D ** 4 + (((h - t) - 0.315 * s) * s ** 3 + (b - 0.315 * t) * t ** 3) / 3
    # T
    a = 0.145 * m / M if M else 0.0
    D = (s * s / 4 + t * t) / t
    return a * D ** 4 + (((h - t) - 0.315 * s) * s ** 3 + (b - 0.63 * t) * t ** 3) / 3


def Iw_walls(walls):
    """Warping constant about the shear centre of thin walls on their centre
    lines: walls (y0, z0, y1, z1, t0, t1, w0), straight, thickness linear
    along the wall, w0 the sectorial ordinate at the start about the origin.
    Gauss integration with three points is exact for these polynomials."""
    g = [((1 - math.sqrt(0.6)) / 2, 5 / 18), (0.5, 8 / 18), ((1 + math.sqrt(0.6)) / 2, 5 / 18)]
    A = Sy = Sz = Iyy = Izz = Iyz = Sw = Swy = Swz = Sww = 0.0
    for y0, z0, y1, z1, t0, t1, w0 in walls:
        L = math.hypot(y1 - y0, z1 - z0)
        w1 = w0 + y0 * z1 - z0 * y1
        for x, wt in g:
            y, z, w = y0 + (y1 - y0) * x, z0 + (z1 - z0) * x, w0 + (w1 - w0) * x
            dA = (t0 + (t1 - t0) * x) * L * wt
            A += dA
            Sy += y * dA
            Sz += z * dA
            Iyy += y * y * dA
            Izz += z * z * dA
            Iyz += y * z * dA
            Sw += w * dA
            Swy += w * y * dA
            Swz += w * z * dA
            Sww += w * w * dA
    yc, zc = Sy / A, Sz / A
    myy, mzz, myz = Iyy - A * yc * yc, Izz - A * zc * zc, Iyz - A * yc * zc
    vy, vz = Swy - Sw * yc, Swz - Sw * zc
    det = myy * mzz - myz * myz
    # the pole moved to the shear centre: the sectorial products vanish
    proj = (vy * (mzz * vy - myz * vz) + vz * (myy * vz - myz * vy)) / det
    return max(0.0, Sww - Sw * Sw / A - proj)


def flange_wall(tf, slope, x_ref, toe, sign, n_half):
    """One flange half on its centre line, from the web's centre line at y = 0
    to the toe at y = toe (the sectorial ordinate about the origin, on the web
    line, is 0 at the junction): the inner face rises by the slope towards
    the web, tf at x_ref from the toe; the outer face at z = sign * n_half."""
    def t_at(y):
        return tf + slope * (abs(toe - y) - x_ref)
    t0, t1 = t_at(0.0), t_at(toe)
    return (0.0, sign * (n_half - t0 / 2), toe, sign * (n_half - t1 / 2), t0, t1, 0.0)


def Iw_I(h, b, tw, tf, slope=0.0, tf_at=None):
    """Doubly symmetric I on its centre lines with the flanges' taper (web
    between the flanges' centre lines at the junction); parallel flanges give
    tf b^3 (h - tf)^2 / 24."""
    xr = 0.0 if slope <= 0 else (b / 4 if tf_at is None else tf_at)
    walls = []
    for sign in (1, -1):
        for toe in (b / 2, -b / 2):
            walls.append(flange_wall(tf, slope, xr, toe, sign, h / 2))
        walls.append((0.0, 0.0, 0.0, walls[-1][1], tw, tw, 0.0))
    return Iw_walls(walls)


def Iw_U(h, b, tw, tf, slope=0.0, tf_at=None):
    """Channel on its centre lines with the flanges' taper (web centre line
    tw/2 from the back, flanges to the toes b - tw/2 from it)."""
    xr = 0.0 if slope <= 0 else (b / 2 if tf_at is None else tf_at)
    walls = []
    for sign in (1, -1):
        walls.append(flange_wall(tf, slope, xr, b - tw / 2, sign, h / 2))
        walls.append((0.0, 0.0, 0.0, walls[-1][1], tw, tw, 0.0))
    return Iw_walls(walls)


def rec_I(h, b, tw, tf, r, r2=0.0, slope=0.0, tf_at=None):
    poly = outline_I(h, b, tw, tf, r, r2, slope, tf_at)
    sec = section(poly)
    It = It_I(h, b, tw, tf, r)
    Iw = Iw_I(h, b, tw, tf, slope, tf_at)
    Avz = max(sec["A"] - 2 * b * tf + (tw + 2 * r) * tf, (h - 2 * tf) * tw)
    return values_record("D", (h, b, tw, tf), sec, It, Iw, r, r2, slope, (0, 0), (Avz, 2 * b * tf))


def rec_U(h, b, tw, tf, r, r2=0.0, slope=0.0, tf_at=None):
    poly = outline_U(h, b, tw, tf, r, r2, slope, tf_at)
    sec = section(poly)
    It = It_thin("U", h, b, tw, tf)
    bp, hp = b - tw / 2, h - tf
    e = 3 * bp * bp * tf / (6 * bp * tf + hp * tw)            # shear centre behind the web centre line
    Iw = Iw_U(h, b, tw, tf, slope, tf_at)
    yM = (-tw / 2 + e) - sec["yc"]
    Avz = sec["A"] - 2 * b * tf + (tw + r) * tf
    return values_record("U", (h, b, tw, tf), sec, It, Iw, r, r2, slope, (yM, 0.0), (Avz, 2 * b * tf))


def rec_L(a, b, t, r, r2):
    poly = outline_L(a, b, t, t, r, r2)
    sec = section(poly)
    It = It_thin("L", a, b, t, t)
    yM, zM = -t / 2 - sec["yc"], -t / 2 - sec["zc"]
    return values_record("L", (a, b, t, t), sec, It, 0.0, r, r2, 0.0, (yM, zM), (a * t, b * t))


def rec_T_half(h_full, b, tw, tf, r, r2=0.0, slope=0.0, tf_at=None):
    poly = outline_T_from_I(outline_I(h_full, b, tw, tf, r, r2, slope, tf_at), h_full)
    sec = section(poly)
    h = h_full / 2
    It = It_I(h_full, b, tw, tf, r) / 2
    zM = (-h + tf / 2) - sec["zc"]
    return values_record("T", (h, b, tw, tf), sec, It, 0.0, r, r2, slope, (0.0, zM), (sec["A"] - b * tf + (tw + 2 * r) * tf / 2, b * tf))


def rec_T(h, b, tw, tf, r):
    poly = outline_T(h, b, tw, tf, r)
    sec = section(poly)
    It = It_thin("T", h, b, tw, tf)
    zM = (-h + tf / 2) - sec["zc"]
    return values_record("T", (h, b, tw, tf), sec, It, 0.0, r, 0.0, 0.0, (0.0, zM), (sec["A"] - b * tf + (tw + 2 * r) * tf / 2, b * tf))


def rec_RHS(h, b, t):
    # Hot-finished hollow sections (EN 10210-2): corner radii 1.5 t outside, t inside.
    ro, ri = 1.5 * t, 1.0 * t
    outer, inner = outline_RHS(h, b, t, ro, ri)
    mo = moments(outer)
    mi = moments(inner)
    A = mo[0] - mi[0]
    yc, zc = -b / 2, -h / 2
    Iy = (mo[3] - mi[3]) - A * zc * zc
    Iz = (mo[4] - mi[4]) - A * yc * yc
    # plastic moduli and shear areas of the thin-walled hollow section
    oc = [(p[0] - yc, p[1] - zc) for p in outer]
    ic = [(p[0] - yc, p[1] - zc) for p in inner]
    def half_moment(poly, swap):
        q = [(p[1], p[0]) for p in poly] if swap else poly
        up = clip_above(q, 0.0)
        return moments(up)[2] if len(up) > 2 else 0.0
    Wpl1 = 2 * (half_moment(oc, False) - half_moment(ic, False))
    Wpl2 = 2 * (half_moment(oc, True) - half_moment(ic, True))
    Rc = (ro + ri) / 2
    hp = 2 * ((b - t) + (h - t)) - 2 * Rc * (4 - math.pi)
    Ap = (b - t) * (h - t) - Rc * Rc * (4 - math.pi)
    K = 2 * Ap * t / hp
    It = t ** 3 * hp / 3 + 2 * K * Ap
    per = sum(math.hypot(outer[(i + 1) % len(outer)][0] - outer[i][0], outer[(i + 1) % len(outer)][1] - outer[i][1])
              for i in range(len(outer)))
    sec = dict(A=A, yc=yc, zc=zc, Iy=Iy, Iz=Iz, Iyz=0.0, alpha=0.0, I1=Iy, I2=Iz,
               W1_top=Iy / (h / 2), W1_bottom=Iy / (h / 2), W2_pos=Iz / (b / 2), W2_neg=Iz / (b / 2),
               Wpl1=Wpl1, Wpl2=Wpl2, Av_z=Iy * 2 * t / (Wpl1 / 2), Av_y=Iz * 2 * t / (Wpl2 / 2), perimeter=per)
    return values_record("R", (h, b, t, t), sec, It, 0.0, ro, ri, 0.0, (0, 0), (A * h / (b + h), A * b / (b + h)))


def rec_tube(D, t):
    A = math.pi / 4 * (D * D - (D - 2 * t) ** 2)
    I = math.pi / 64 * (D ** 4 - (D - 2 * t) ** 4)
    Wpl = (D ** 3 - (D - 2 * t) ** 3) / 6
    S = Wpl / 2
    sec = dict(A=A, yc=-D / 2, zc=-D / 2, Iy=I, Iz=I, Iyz=0.0, alpha=0.0, I1=I, I2=I,
               W1_top=2 * I / D, W1_bottom=2 * I / D, W2_pos=2 * I / D, W2_neg=2 * I / D,
               Wpl1=Wpl, Wpl2=Wpl, Av_z=I * 2 * t / S, Av_y=I * 2 * t / S, perimeter=math.pi * D)
    return values_record("K", (D, D, t, t), sec, 2 * I, 0.0, 0.0, 0.0, 0.0, (0, 0), (2 * A / math.pi, 2 * A / math.pi))


def rec_flat(h, t):
    poly = [(0, 0), (-t, 0), (-t, -h), (0, -h)]
    sec = section(poly)
    a, c = min(h, t), max(h, t)
    s1 = sum(math.tanh(n * math.pi * c / (2 * a)) / n ** 5 for n in range(1, 30, 2))
    It = a ** 3 * c / 3 * (1 - 192 / math.pi ** 5 * (a / c) * s1)
    return values_record("F", (h, t, t, t), sec, It, 0.0)

# --------------------------------------------------------------- name lists

TUBE_D = ["10.2", "13.5", "16.0", "17.2", "19.0", "20.0", "21.3", "25.0", "26.9", "30.0", "31.8", "33.7", "38.0",
          "42.4", "44.5", "48.3", "51.0", "54.0", "57.0", "60.3", "63.5", "70.0", "73.0", "76.1", "82.5", "88.9",
          "101.6", "108.0", "114.3", "127.0", "133.0", "139.7", "152.4", "159.0", "168.3", "177.8", "193.7",
          "219.1", "244.5", "273.0", "298.5", "323.9", "355.6", "406.4", "457.0", "508.0", "559.0", "610.0",
          "660.0", "711.0", "762.0", "813.0", "864.0", "914.0", "1016.0"]
TUBE_RANGE = ([(0, 7), (0, 10), (0, 11), (0, 12)] + [(0, 13)] * 3 + [(0, 15)] + [(0, 16)] * 2 + [(0, 17)] * 2
              + [(0, 18), (1, 19), (1, 20), (1, 21), (1, 22), (1, 22), (1, 23), (1, 23), (2, 23), (3, 24), (3, 24),
                 (3, 25), (3, 26), (3, 27), (5, 28), (5, 29), (5, 30), (5, 31), (5, 31), (5, 32), (5, 33), (5, 33),
                 (8, 34), (8, 35), (8, 36)] + [(9, 37)] * 6 + [(10, 37)] * 3 + [(12, 37)] * 3
              + [(12, 30), (12, 31)] + [(12, 32)] * 4)
TUBE_T = ["1.0", "1.2", "1.4", "1.6", "1.8", "2.0", "2.3", "2.6", "2.9", "3.2", "3.6", "4.0", "4.5", "5.0", "5.6",
          "6.3", "7.1", "8.0", "8.8", "10.0", "11.0", "12.5", "14.2", "16.0", "17.5", "20.0", "22.2", "25.0",
          "28.0", "30.0", "32.0", "36.0", "40.0", "45.0", "50.0", "55.0", "60.0", "65.0"]

U_NAMES = "U30 U30X15 U40 U40X20 U50 U50X25 U60 U65 U80 U100 U120 U140 U160 U180 U200 U220 U240 U260 U280 U300 U320 U350 U380 U400".split()
C_NAMES = ("C150X51X12.2 C150X51X15.6 C150X51X19.3 C180X54X14.6 C180X54X18.2 C180X54X22.0 C200X57X17.1 "
           "C200X57X20.5 C200X57X27.9 C230X64X19.9 C230X64X22 C230X64X30 C250X67X22.8 C250X67X30 C250X67X37 "
           "C250X67X45 C310X76X30.8 C310X76X37 C310X76X45 C380X86X50.4 C380X86X60 C380X86X74").split()
L_NAMES = ("L20X3 L25X3 L25X4 L30X20X3 L30X20X4 L30X3 L30X4 L30X5 L35X4 L35X5 L40X20X3 L40X20X4 L40X25X4 L40X4 "
           "L40X5 L45X30X3 L45X30X4 L45X30X5 L45X4 L45X5 L50X30X4 L50X30X5 L50X40X4 L50X40X5 L50X5 L50X6 L50X7 "
           "L55X6 L60X30X5 L60X40X5 L60X40X6 L60X40X7 L60X5 L60X6 L60X8 L65X50X5 L65X50X7 L65X50X9 L65X7 "
           "L70X50X6 L70X6 L70X7 L70X9 L75X50X7 L75X50X9 L75X55X5 L75X55X7 L75X55X9 L75X7 L75X8 L80X10 L80X40X6 "
           "L80X40X8 L80X6 L80X60X7 L80X65X10 L80X65X8 L80X8 L90X60X6 L90X60X8 L90X7 L90X9 L100X10 L100X12 "
           "L100X50X10 L100X50X6 L100X50X8 L100X65X11 L100X65X7 L100X65X9 L100X75X11 L100X75X7 L100X75X9 "
           "L100X8 L110X10 L120X10 L120X11 L120X12 L120X80X10 L120X80X12 L120X80X8 L130X12 L130X65X10 "
           "L130X65X12 L130X65X8 L130X90X12 L140X13 L150X100X10 L150X100X12 L150X100X14 L150X12 L150X14 "
           "L150X15 L150X75X11 L150X75X9 L160X15 L160X17 L160X80X12 L180X16 L180X18 L180X90X10 L180X90X12 "
           "L200X100X10 L200X100X12 L200X100X14 L200X16 L200X18 L200X20 L200X24").split()
IPN_SIZES = [80, 100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 300, 320, 340, 360, 380, 400, 425, 450, 475,
             500, 550, 600]
IPE_SIZES = [80, 100, 120, 140, 160, 180, 200, 220, 240, 270, 300, 330, 360, 400, 450, 500, 550, 600]
HE_SIZES = [100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 300, 320, 340, 360, 400, 450, 500, 550, 600, 650,
            700, 800, 900, 1000]
Z_NAMES = "Z30 Z40 Z50 Z60 Z80 Z100 Z120 Z140 Z160".split()
T_NAMES = ("T20X20X3 T25X25X3.5 T30X30X4 T35X35X4.5 T40X40X5 T45X45X5.5 T50X50X6 T60X60X7 T70X70X8 T80X80X9 "
           "T100X100X10 T120X120X13 T140X140X15").split()


def msh_names():
    """Hot-finished hollow sections after the size range of EN 10210-2."""
    T = [2.6, 3.2, 4.0, 5.0, 6.3, 8.0, 10.0, 12.5, 16.0, 20.0]
    squares = [40, 50, 60, 70, 80, 90, 100, 120, 140, 150, 160, 180, 200, 220, 250, 260, 300, 350, 400]
    rects = [(50, 30), (60, 40), (80, 40), (90, 50), (100, 50), (100, 60), (120, 60), (120, 80), (140, 80),
             (150, 100), (160, 80), (180, 100), (200, 100), (200, 120), (200, 150), (250, 150), (260, 180),
             (300, 100), (300, 150), (300, 200), (350, 250), (400, 200), (400, 300), (450, 250), (500, 300)]
    out = []
    for hb in sorted([(s, s) for s in squares] + rects):
        h, b = hb
        for t in T:
            if t * 4 <= b and t >= max(h, b) / 100:
                out.append((h, b, t))
    # the 390 least slender walls (max(h, b)/t), in size order
    keep = sorted(out, key=lambda x: (max(x[0], x[1]) / x[2], x))[:390]
    return [x for x in out if x in keep]


def fmt(x):
    s = ("%.1f" % x).rstrip("0").rstrip(".")
    return s


def norm(designation):
    return designation.replace(" x ", "X").replace("x", "X").replace(" ", "").upper()


def load_rows():
    rows = {}
    with open(CSV, encoding="utf-8") as f:
        for r in csv.DictReader(f):
            rows[r["designation"]] = r
    return rows


def F(r, k):
    return float(r[k]) if r[k] else 0.0


def build(out_path):
    rows = load_rows()
    records = {}          # name -> (values, tag)
    sources = {}          # name -> (designation, source, grade)
    series = {}

    def add(name, fam, values=None, row=None, grade=None):
        assert name not in records, name
        assert len(name) <= 15 and " " not in name, name
        if values is None:
            records[name] = ([0.0] * 35, "N/A" + fam)
        else:
            g = grade or (row["grade"][0] if row else "U")
            records[name] = (values, (g + "  " + fam)[:4])
        if row is not None:
            sources[name] = (row["designation"], row["source"], row["grade"])
        return name

    def row_of(designation):
        return rows.get(designation)

    def I_from(designation, tapered):
        r = row_of(designation)
        if r is None:
            return None, None
        if tapered:
            return rec_I(F(r, "h"), F(r, "b"), F(r, "tw"), F(r, "tf"), F(r, "r"), F(r, "r2"), F(r, "slope") / 100), r
        if not r["r"]:
            return None, r
        return rec_I(F(r, "h"), F(r, "b"), F(r, "tw"), F(r, "tf"), F(r, "r")), r

    # 1 half I sections
    s1 = []
    for size in IPN_SIZES[11:]:
        r = row_of("IPN %d" % size)
        v = rec_T_half(F(r, "h"), F(r, "b"), F(r, "tw"), F(r, "tf"), F(r, "r"), F(r, "r2"), F(r, "slope") / 100) if r else None
        s1.append(add("1/2I%d" % size, "T", v, r))
    for size in [180, 200, 220, 240, 270, 300, 330, 360, 400, 450, 500, 550, 600]:
        r = row_of("IPE O %d" % size)
        v = rec_T_half(F(r, "h"), F(r, "b"), F(r, "tw"), F(r, "tf"), F(r, "r")) if r and r["r"] else None
        s1.append(add("1/2IPEO%d" % size, "T", v, r))
    for size in IPE_SIZES:
        r = row_of("IPE %d" % size)
        v = rec_T_half(F(r, "h"), F(r, "b"), F(r, "tw"), F(r, "tf"), F(r, "r")) if r and r["r"] else None
        s1.append(add("1/2IPE%d" % size, "T", v, r))
    series[1] = s1
    # 2 channels C (American standard channels, metric names): not sourced
    series[2] = [add(n, "U") for n in C_NAMES]
    # 3 DIL: designations not known here
    series[3] = [add("DIL#%02d" % (i + 1), "D") for i in range(19)]
    # 4 HE, HD, HL
    s4 = []
    for suffix, label in [("AA", "HE %d AA"), ("A", "HEA %d"), ("B", "HEB %d"), ("M", "HEM %d")]:
        for size in HE_SIZES:
            v, r = I_from(label % size, False)
            s4.append(add("HE%s%d" % (suffix, size), "D", v, r))
    for fam in ("HE heavy", "HD", "HL"):
        for d, r in rows.items():
            if (fam == "HE heavy" and r["family"] == "HE" and " x " in d and d.startswith("HE ")) or \
               (fam != "HE heavy" and r["family"] == fam):
                v = rec_I(F(r, "h"), F(r, "b"), F(r, "tw"), F(r, "tf"), F(r, "r")) if r["r"] else None
                s4.append(add(norm(d), "D", v, r))
    series[4] = s4
    # 5 I (DIN), IPE and variants, IPN
    s5 = []
    for size in IPN_SIZES:
        v, r = I_from("IPN %d" % size, True)
        s5.append(add("I%d" % size, "D", v, r))
    # IPE100 ... IPE600 follow the 23 I names so that IPE300 is index 32 of the
    # series (the section record's default); IPE80 stands after IPE750X147.
    for size in IPE_SIZES[1:]:
        v, r = I_from("IPE %d" % size, False)
        s5.append(add("IPE%d" % size, "D", v, r))
    v, r = I_from("IPE 750x147", False)
    s5.append(add("IPE750X147", "D", v, r))
    v, r = I_from("IPE 80", False)
    s5.append(add("IPE80", "D", v, r))
    assert s5[32] == "IPE300"
    for var, sizes in [("A", None), ("O", None), ("R", None), ("V", None)]:
        for d, r in rows.items():
            m = re.match(r"^IPE %s (\d+)$" % var, d)
            if m:
                v, _ = I_from(d, False)
                s5.append(add("IPE%s%s" % (var, m.group(1)), "D", v, r))
    for d, r in rows.items():
        m = re.match(r"^IPN (\d+)$", d)
        if m:
            v, _ = I_from(d, True)
            s5.append(add("IPN" + m.group(1), "D", v, r))
    series[5] = s5
    # 6 angles
    s6 = []
    for n in L_NAMES:
        parts = n[1:].split("X")
        d = "L %sx%sx%s" % ((parts[0], parts[0], parts[1]) if len(parts) == 2 else tuple(parts))
        r = row_of(d)
        v = rec_L(F(r, "h"), F(r, "b"), F(r, "tw"), F(r, "r"), F(r, "r2")) if r else None
        s6.append(add(n, "L", v, r))
    series[6] = s6
    series[7] = [add("M#%d" % (i + 1), "D") for i in range(3)]
    s8 = []
    for h, b, t in msh_names():
        s8.append(add("MSH%dX%dX%s" % (h, b, fmt(t)), "R", rec_RHS(h, b, t), None, "U"))
    series[8] = s8
    series[9] = [add("S#%d" % (i + 1), "D") for i in range(6)]
    s10 = []
    for n in T_NAMES:
        h, b, t = [float(x) for x in n[1:].split("X")]
        r = row_of("T %sx%sx%s" % tuple(n[1:].split("X")))
        v = rec_T(F(r, "h"), F(r, "b"), F(r, "tw"), F(r, "tf"), F(r, "r")) if r else None
        s10.append(add(n, "T", v, r))
    s10 += [add("TB#%d" % (i + 1), "T") for i in range(6)]
    series[10] = s10
    s11 = []
    umap = {"U40X20": "U 40x20", "U50X25": "U 50x25", "U60": "U 60x30", "U50": "UPN 50", "U65": "UPN 65"}
    for n in U_NAMES:
        d = umap.get(n) or ("UPN " + n[1:] if "X" not in n else None)
        r = row_of(d) if d else None
        if r:
            h = F(r, "h")
            at = (F(r, "b") / 2) if h <= 300 else (F(r, "b") - F(r, "tw")) / 2
            v = rec_U(h, F(r, "b"), F(r, "tw"), F(r, "tf"), F(r, "r"), F(r, "r2"), F(r, "slope") / 100, at)
        else:
            v = None
        s11.append(add(n, "U", v, r))
    series[11] = s11
    s12 = []
    ws = [(d, r) for d, r in rows.items() if r["family"] == "W"]
    ws.sort(key=lambda dr: (float(dr[1]["G_printed"] or 0), dr[0]))
    for d, r in ws[:175]:
        v = rec_I(F(r, "h"), F(r, "b"), F(r, "tw"), F(r, "tf"), F(r, "r")) if r["r"] else None
        s12.append(add(norm(d).replace("#", ""), "D", v, r))
    series[12] = s12
    series[13] = [add(n, "Z") for n in Z_NAMES]
    add("F100X10", "F", rec_flat(100.0, 10.0), None, "U")
    tubes = []
    for row, (a, b) in enumerate(TUBE_RANGE):
        for k in range(a, b + 1):
            name = "R%sX%s" % (TUBE_D[row], TUBE_T[k])
            tubes.append(add(name, "K", rec_tube(float(TUBE_D[row]), float(TUBE_T[k])), None, "U"))

    counts = {k: len(v) for k, v in series.items()}
    expect = {1: 43, 2: 22, 3: 19, 4: 193, 5: 114, 6: 109, 7: 3, 8: 390, 9: 6, 10: 19, 11: 24, 12: 175, 13: 9}
    assert counts == expect, (counts, expect)
    assert len(tubes) == 1237
    names = sorted(records, key=lambda n: n.encode("latin-1"))
    assert len(names) == RECORDS, len(names)
    assert names.index(NAMED_RECORD[0]) + 1 == NAMED_RECORD[1], names.index(NAMED_RECORD[0]) + 1
    assert sorted(names.index(t) + 1 for t in tubes) == list(range(TUBE_FIRST, TUBE_FIRST + 1237))
    with open(out_path + ".tmp", "wb") as f:
        for n in names:
            values, tag = records[n]
            f.write(n.encode("latin-1").ljust(16, b" "))
            f.write(struct.pack("<35f", *values))
            f.write(tag.encode("latin-1").ljust(4, b" ")[:4])
    os.replace(out_path + ".tmp", out_path)
    series_path = os.path.join(HERE, "..", "..", "src", "sections", "profile_series.inc")
    with open(series_path + ".tmp", "w", encoding="utf-8") as f:
        f.write("// Generated by data/authoring/make_profil.py: the built-in name series\n")
        f.write("// of the section records, in series order (1 to 13).\n")
        for k in range(1, 14):
            f.write("static const char* const kSeries%d[] = {\n" % k)
            for i in range(0, len(series[k]), 6):
                f.write("    " + " ".join('"%s",' % n for n in series[k][i:i + 6]) + "\n")
            f.write("};\n")
    os.replace(series_path + ".tmp", series_path)
    missing = [n for n in names if records[n][1].startswith("N/A")]
    with open(os.path.join(HERE, "profile-names.txt"), "w", encoding="utf-8") as f:
        f.write("# record name tag source-designation source grade\n")
        for i, n in enumerate(names, 1):
            d, s, g = sources.get(n, ("", "", ""))
            f.write("%d\t%s\t%s\t%s\t%s\t%s\n" % (i, n, records[n][1], d, s, g))
    print("%d records, %d not available, written to %s" % (len(names), len(missing), out_path))


if __name__ == "__main__":
    if len(sys.argv) >= 3 and sys.argv[1] == "extract":
        extract(sys.argv[2])
    elif len(sys.argv) >= 2 and sys.argv[1] == "build":
        build(sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "..", "PROFIL"))
    else:
        print(__doc__)
        sys.exit(2)
