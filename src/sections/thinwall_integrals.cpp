// Area integrals of outlines (by the edges, Green's theorem), the second
// moments of a wall taken as a rectangle, principal axes, the regularised 2 x 2
// moment matrix, the shear centre from integrals, and the centre-line integrals
// and section values of the thin-walled model.

#include "sections/thinwall_integrals.h"

#include "base/counted_alloc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// int int y^a z^b dA of the triangle (origin, P1, P2): the mean of the
// monomial along the edge times 2 (ym hz - zm hy) / (a + b + 2).
double Edge_Integral(int a, int b, double y1, double z1, double y2, double z2) {
    // Binomial coefficients for expanding (ym + hy s)^a and (zm + hz s)^b, with s from -1 to +1
    // along the edge; the table limits a and b to 3.
    static constexpr int binom[4][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1}};
    const double ym = (y1 + y2) / 2, zm = (z1 + z2) / 2, hy = (y2 - y1) / 2, hz = (z2 - z1) / 2;
    double mean = 0;
    for (int i = 0; i <= a; ++i)
        for (int j = 0; j <= b; ++j) {
            const int k = i + j;
            // Odd powers of s cancel over the edge, and an even power k has the mean 1 / (k + 1).
            if (k % 2) continue;
            mean += binom[a][i] * binom[b][j] * std::pow(ym, a - i) * std::pow(hy, i) * std::pow(zm, b - j) *
                    std::pow(hz, j) / (k + 1);
        }
    // The factor 2 (ym hz - zm hy) equals y1 z2 - y2 z1, twice the signed triangle area, positive
    // when counter-clockwise. The edge (1,0) to (1,1) gives area 0.5 and int y dA = 1/3.
    return mean * 2 * (ym * hz - zm * hy) / (a + b + 2);
}

}  // namespace

// These wrappers keep the total degree at 3 or below; an n outside the range gives 0 rather than
// an index beyond the binomial table.
double Dwqb_Edge_Integral_Z(int n, double y1, double z1, double y2, double z2) {
    return n >= 0 && n <= 3 ? Edge_Integral(0, n, y1, z1, y2, z2) : 0.0;
}
double Dwqb_Edge_Integral_YZ(int n, double y1, double z1, double y2, double z2) {
    return n >= 0 && n <= 2 ? Edge_Integral(1, n, y1, z1, y2, z2) : 0.0;
}
double Dwqb_Edge_Integral_YYZ(int n, double y1, double z1, double y2, double z2) {
    return n >= 0 && n <= 1 ? Edge_Integral(2, n, y1, z1, y2, z2) : 0.0;
}
double Dwqb_Edge_Integral_YYY(double y1, double z1, double y2, double z2) { return Edge_Integral(3, 0, y1, z1, y2, z2); }

// Adds one edge to running sums, so r has to start at zero. The triangles to the origin only add
// up to the area integrals once the outline is closed, and a clockwise outline gives negative
// area.
void Dwqb_Add_Outline_Edge(DwqbOutlineIntegrals& r, bool& first, double y1, double z1, double y2, double z2) {
    // A, int y, int z, y2, yz, z2, y3, y2 z, y z2, z3
    r[0] += Dwqb_Edge_Integral_Z(0, y1, z1, y2, z2);
    r[1] += Dwqb_Edge_Integral_YZ(0, y1, z1, y2, z2);
    r[2] += Dwqb_Edge_Integral_Z(1, y1, z1, y2, z2);
    r[3] += Dwqb_Edge_Integral_YYZ(0, y1, z1, y2, z2);
    r[4] += Dwqb_Edge_Integral_YZ(1, y1, z1, y2, z2);
    r[5] += Dwqb_Edge_Integral_Z(2, y1, z1, y2, z2);
    r[6] += Dwqb_Edge_Integral_YYY(y1, z1, y2, z2);
    r[7] += Dwqb_Edge_Integral_YYZ(1, y1, z1, y2, z2);
    r[8] += Dwqb_Edge_Integral_YZ(2, y1, z1, y2, z2);
    r[9] += Dwqb_Edge_Integral_Z(3, y1, z1, y2, z2);
    // The extremes start from the first point, because starting from 0 would wrongly pull the
    // origin into the box.
    if (first) {
        r[10] = r[11] = y1;
        r[12] = r[13] = z1;
        first = false;
    }
    r[10] = std::min({r[10], y1, y2});
    r[11] = std::max({r[11], y1, y2});
    r[12] = std::min({r[12], z1, z2});
    r[13] = std::max({r[13], z1, z2});
}

// Integrates over the four edges of the rectangle and returns 12 times the moments about the
// origin of the given coordinates; callers divide by 12. A wall from (0,0) to (6,0) with t = 2
// gives zz = 48, that is 4 = 6 * 2^3 / 12. Zero length gives zeros.
void Dwqb_Wall_Strip_Moments(double* Izz12, double* Iyy12, double* Iyz12, double y1, double y2, double z1, double z2,
                             double t) {
    double zz = 0, yy = 0, yz = 0;
    const double dy = y2 - y1, dz = z2 - z1, len = std::hypot(dy, dz);
    if (len > 0) {
        const double ny = -dz / len * t / 2, nz = dy / len * t / 2;
        // counter-clockwise: right face forwards, left face back
        const double P[4][2] = {{y1 - ny, z1 - nz}, {y2 - ny, z2 - nz}, {y2 + ny, z2 + nz}, {y1 + ny, z1 + nz}};
        for (int i = 0; i < 4; ++i) {
            const double ya = P[i][0], za = P[i][1], yb = P[(i + 1) % 4][0], zb = P[(i + 1) % 4][1];
            const double c = ya * zb - yb * za;
            zz += c * (za * za + za * zb + zb * zb);
            yy += c * (ya * ya + ya * yb + yb * yb);
            yz += c * (ya * zb + 2 * ya * za + 2 * yb * zb + yb * za) / 2;
        }
        // A negative thickness swaps the faces and so reverses the corner order; the sign change
        // restores positive moments.
        if (t < 0) {
            zz = -zz;
            yy = -yy;
            yz = -yz;
        }
    }
    if (Izz12) *Izz12 = zz;
    if (Iyy12) *Iyy12 = yy;
    if (Iyz12) *Iyz12 = yz;
}

// Keeps alpha within 45 degrees either way, so I1 belongs to the axis nearer y and need not be the
// larger value. Iy = 5, Iz = 2, Iyz = -2 give alpha = 26.57 degrees, I1 = 6, I2 = 1; with Iy and
// Iz exchanged, alpha is -26.57 degrees, I1 = 1 and I2 = 6. A negligible Iyz leaves the axes
// unrotated.
void Dwqb_Principal_Axes(double Iy, double Iz, double Iyz, double* alpha, double* I1, double* I2) {
    double a = 0, i1 = Iy, i2 = Iz;
    if (std::fabs(Iyz) > 1e-6 * (std::fabs(Iy) + std::fabs(Iz))) {
        const double two_phi = std::atan2(-2 * Iyz, Iy - Iz);
        double phi = two_phi / 2;
        const double R = std::sqrt((Iy - Iz) * (Iy - Iz) + 4 * Iyz * Iyz);
        const double Imax = (Iy + Iz + R) / 2, Imin = (Iy + Iz - R) / 2;
        const double q = std::numbers::pi / 4;
        if (std::fabs(phi) <= q) {
            a = phi;
            i1 = Imax;
            i2 = Imin;
        } else if (phi > q) {
            a = phi - 2 * q;
            i1 = Imin;
            i2 = Imax;
        } else {
            a = phi + 2 * q;
            i1 = Imin;
            i2 = Imax;
        }
    }
    if (alpha) *alpha = a;
    if (I1) *I1 = i1;
    if (I2) *I2 = i2;
}

void Dwqb_Calc_Principal_Record(const double s[6], DwqbPrincipalRecord* out) {
    if (!out) return;
    DwqbPrincipalRecord& r = *out;
    r.fill(0.0);
    const double A = s[0], Sy = s[1], Sz = s[2], Iyy = s[3], Iyz = s[4], Izz = s[5];
    r[0] = A;
    r[3] = Sy;
    r[4] = Sz;
    r[5] = Izz;
    r[6] = Iyy;
    r[7] = Iyz;
    double yc = 0, zc = 0;
    // Without a positive area the centroid stays at the origin, and the shifted moments below
    // equal the raw ones.
    if (A > 0) {
        yc = Sy / A;
        zc = Sz / A;
    }
    r[1] = yc;
    r[2] = zc;
    r[8] = Izz - zc * zc * A;
    r[9] = Iyy - yc * yc * A;
    r[10] = Iyz - yc * zc * A;
    // The integral of z squared goes in as Iy and that of y squared as Iz, since moments are named
    // by their axis here.
    Dwqb_Principal_Axes(r[8], r[9], r[10], &r[11], &r[12], &r[13]);
}

// Works on the symmetric matrix with a and b on the diagonal and c beside it. Returns 1 if it was
// left alone and 0 if its small eigenvalue was raised; a, b and c must not be null. The matrix a =
// 1, b = c = 0 becomes b = 1e-6 with d = 1e6.
int Dwqb_Regularise_2x2(double* a, double* b, double* c, double* d) {
    const double A = *a, B = *b, C = *c;
    const double root = std::sqrt((A - B) * (A - B) + 4 * C * C);
    double l1 = (A + B + root) / 2, l2 = (A + B - root) / 2;
    // Gives the reciprocal determinant, or the plain product when that is not positive, which
    // avoids dividing by zero for an all-zero matrix.
    auto det = [](double x, double y) { return x * y > 0 ? 1 / (x * y) : x * y; };
    const bool l2_small = std::fabs(l2) < 1e-6 * std::fabs(l1);
    const bool l1_small = std::fabs(l1) < 1e-6 * std::fabs(l2);
    if (!l1_small && !l2_small) {
        if (d) *d = det(l1, l2);
        return 1;
    }
    // Lifts the small eigenvalue to a millionth of the large one and keeps its sign; an exact 0
    // becomes positive.
    auto raised = [](double small, double large) {
        const double v = 1e-6 * std::fabs(large);
        return small < 0 ? -v : v;
    };
    if (l2_small) l2 = raised(l2, l1);
    else l1 = raised(l1, l2);
    if (d) *d = det(l1, l2);
    // Rebuilds the matrix from the changed eigenvalues in the old principal directions, so only
    // the stiffness of the weak direction changes.
    const double th = std::atan2(-2 * C, A - B) / 2;
    const double s = std::sin(th), co = std::cos(th);
    *a = s * s * l2 + co * co * l1;
    *b = s * s * l1 + co * co * l2;
    *c = co * s * (l2 - l1);
    return 0;
}

// Moves the pole of w so that its coupling with y and z vanishes, then derives the remaining
// warping values for that pole. A non-positive area leaves the record at zero.
void Dwqb_Calc_Shear_Centre(const DwqbShearIntegrals& I, double value_1, double value_2, DwqbShearCentreRecord* out) {
    if (!out) return;
    DwqbShearCentreRecord& r = *out;
    r.fill(0.0);
    const double A = I[0];
    if (A <= 0) return;
    const double Sy = I[1], Sz = I[2], Iyy0 = I[3], Iyz0 = I[4], Izz0 = I[5];
    const double w = I[10], wy = I[11], wz = I[12], w2 = I[13];
    const double yc = Sy / A, zc = Sz / A;
    const double Iy = Izz0 - zc * Sz, Iz = Iyy0 - yc * Sy, Iyz = Iyz0 - yc * Sz;
    const double root = std::sqrt((Iy - Iz) * (Iy - Iz) + 4 * Iyz * Iyz);
    const double lp = (Iy + Iz + root) / 2, lm = (Iy + Iz - root) / 2;
    const double wbar = w / A;
    const double Iwz = wz - zc * w, Iwy = wy - yc * w;
    const double Qz = wz + zc * Iyz0 - Sz * wbar - yc * Izz0 - zc * w;
    const double Qy = zc * Iyy0 + wy - Sy * wbar - yc * Iyz0 - yc * w;
    double ym = yc, zm = zc, S = 0;
    // With one principal moment negligible the system below cannot be solved, so the shear centre
    // stays at the centroid and S at 0.
    if (!(std::fabs(lm) * 1e-6 > std::fabs(lp) || std::fabs(lm) < 1e-6 * std::fabs(lp))) {
        const double D = lm * lp > 0 ? 1 / (lm * lp) : lm * lp;
        // Solves Iy * ym - Iyz * zm = Iwz and Iyz * ym - Iz * zm = Iwy by the inverse of the 2 x 2
        // matrix.
        ym = D * (Iz * Iwz - Iyz * Iwy);
        zm = D * (Iyz * Iwz - Iy * Iwy);
        S = (ym - yc) * Qz + Qy * (zc - zm);
    }
    double Iw = w2 - A * wbar * wbar - (Iwz * ym - Iwy * zm);
    r[0] = ym;
    r[1] = zm;
    r[2] = value_1;
    r[3] = value_2;
    r[6] = Qz;
    r[7] = Qy;
    // A warping moment that is negative or tiny on this scale counts as 0, and r[8], which divides
    // by Iw, then keeps its 0.
    if (1e-6 * A * (I[17] + I[18]) > Iw) {
        Iw = 0;
        r[5] = S;
    } else {
        r[5] = S + Iw;
        if (Iw > 0) {
            const double w_r2 = I[14] + I[16];
            const double z_r2 = I[7] + I[9], y_r2 = I[6] + I[8];
            r[8] = (w_r2 - ym * z_r2 + zm * y_r2 - (wbar + yc * zm - zc * ym) * (Iyy0 + Izz0)) / Iw;
        }
    }
    r[4] = Iw;
}

// Integrates the wall from its start up to xi, with the area gathered on the centre line; xi = 1
// covers the whole line and xi = -1 gives zeros. Mind the argument order: xi stands between Sy_out
// and Sz_out, and Izz_out comes before Iyz_out.
void Dwqb_Line_Centre_Integrals(const DwqbLine* line, double* A_out, double* Sy_out, double xi, double* Sz_out,
                                double* Iyy_out, double* Izz_out, double* Iyz_out) {
    double A = 0, Sy = 0, Sz = 0, Iyy = 0, Izz = 0, Iyz = 0;
    if (line) {
        const DwqbLineGeometry& g = line->geometry;
        const double lam = (xi + 1) / 2;
        const double len = lam * g.length;
        const double t_xi = line->t1 + lam * (line->t2 - line->t1);
        const double tbar = (line->t1 + t_xi) / 2;
        A = tbar * len;
        // Thickness over the piece is tbar * (1 + tau * s), s from -1 to +1. For t1 = 2, t2 = 6
        // and xi = 0, tbar = 3 and tau = 1/3, which gives back 2 and 4 at its ends.
        const double tau = tbar != 0 ? lam * (line->t2 - line->t1) / 2 / tbar : 0;
        if (g.n_arc == 0) {
            const double c = g.cos, s = g.sin;
            // Midpoint of the partial piece, not of the line: lam = 1 gives the line's middle and
            // lam = 0 its start.
            const double ym = g.My + (lam - 1) * g.half_length * c;
            const double zm = g.Mz + (lam - 1) * g.half_length * s;
            // First moment of the taper about that midpoint. The taper adds nothing to the second
            // moment about it, so own has the form for uniform thickness.
            const double eA = len * tau / 6 * A;
            const double own = A * len * len / 12;
            Sy = A * ym + c * eA;
            Sz = A * zm + s * eA;
            Iyy = A * ym * ym + 2 * ym * c * eA + c * c * own;
            Izz = A * zm * zm + 2 * zm * s * eA + s * s * own;
            Iyz = A * ym * zm + ym * s * eA + zm * c * eA + c * s * own;
        } else {
            const double beta = g.phi, R = g.R, th = lam * beta;
            // Direction of the tangent at the middle of the partial arc. Seen from there the arc
            // is symmetric, with (my, mz) radial and (ey, ez) tangential.
            const double psi = g.direction + beta - th;
            const double my = -std::sin(psi), mz = std::cos(psi), ey = std::cos(psi), ez = std::sin(psi);
            double F1, F2, F3, F4;
            // F1 to F4 are means of cos th, s sin th, cos 2th and s sin 2th over the piece. The
            // closed forms divide by th, which is 0 at xi = -1, and lose digits to cancellation
            // near it, so a series takes over.
            if (std::fabs(th) < 1e-6) {
                F1 = 1 - th * th / 6;
                F2 = th / 3 * (1 - th * th / 10);
                F3 = 1 - 2 * th * th / 3;
                F4 = 2 * th / 3 * (1 - 0.4 * th * th);
            } else {
                F1 = std::sin(th) / th;
                F2 = (std::sin(th) / th - std::cos(th)) / th;
                F3 = std::sin(2 * th) / (2 * th);
                F4 = (std::sin(2 * th) / (2 * th) - std::cos(2 * th)) / (2 * th);
            }
            const double yc = g.My, zc = g.Mz;
            const double dy = A * R * F1 * my + tau * A * R * F2 * ey;
            const double dz = A * R * F1 * mz + tau * A * R * F2 * ez;
            Sy = A * yc + dy;
            Sz = A * zc + dz;
            // Second moments about the circle's centre in the radial and tangential directions;
            // only the taper makes them couple, hence tau in Pme. The lines below turn them into y
            // and z and shift them by the centre.
            const double half = A * R * R / 2;
            const double Pmm = half * (1 + F3), Pee = half * (1 - F3), Pme = tau * half * F4;
            Iyy = Pmm * my * my + Pee * ey * ey + 2 * Pme * my * ey + A * yc * yc + 2 * yc * dy;
            Izz = Pmm * mz * mz + Pee * ez * ez + 2 * Pme * mz * ez + A * zc * zc + 2 * zc * dz;
            Iyz = Pmm * my * mz + Pee * ey * ez + Pme * (my * ez + mz * ey) + A * yc * zc + yc * dz + zc * dy;
        }
    }
    if (A_out) *A_out = A;
    if (Sy_out) *Sy_out = Sy;
    if (Sz_out) *Sz_out = Sz;
    if (Iyy_out) *Iyy_out = Iyy;
    if (Izz_out) *Izz_out = Izz;
    if (Iyz_out) *Iyz_out = Iyz;
}

// Takes moments either from supplied principal values or from the lines, then fills node principal
// coordinates, section moduli and r1, r2. The line approximation is computed in both cases,
// because the model keeps it separately.
int Dwqb_Calc_Centre_Line_Values(double ys, double zs, double A) {
    DwqbModel& m = Dwqb_Model();
    DwqbSectionValuesRecord& S = Dwqb_Section_Values;
    const bool given = m.run_options & DWQB_OPT_GIVEN_AREA;
    const bool exact = m.exact_walls && !given;
    auto node = [&](int i) -> DwqbNode& { return m.nodes[static_cast<std::size_t>(i)]; };
    // line approximation
    double Izz0 = 0, Iyy0 = 0, Iyz0 = 0, Iy = 0, Iz = 0, Iyz = 0;
    for (const DwqbLine& L : m.lines) {
        const DwqbNode& p = node(L.start);
        const DwqbNode& q = node(L.end);
        const double a = L.area;
        // A line of area a spread evenly along its length: with a = 12 and z from 0 to 6, zz = 12
        // * 36 / 3 = 144. Thickness across the line is left out.
        auto sums = [a](double y1, double z1, double y2, double z2, double& zz, double& yy, double& yz) {
            zz += a * (z2 * z2 + (z2 + z1) * z1) / 3;
            yy += a * (y2 * y2 + (y2 + y1) * y1) / 3;
            yz += a * (y1 * z2 + y2 * z1 + 2 * (y1 * z1 + y2 * z2)) / 6;
        };
        sums(p.y, p.z, q.y, q.z, Izz0, Iyy0, Iyz0);
        sums(p.y - ys, p.z - zs, q.y - ys, q.z - zs, Iy, Iz, Iyz);
    }
    m.Iy_line = Iy;
    m.Iz_line = Iz;
    m.Iyz_line = Iyz;
    if (exact) {
        Izz0 = Iyy0 = Iyz0 = Iy = Iz = Iyz = 0;
        for (const DwqbLine& L : m.lines) {
            const DwqbNode& p = node(L.start);
            const DwqbNode& q = node(L.end);
            double a, b, c;
            Dwqb_Wall_Strip_Moments(&a, &b, &c, p.y, q.y, p.z, q.z, L.t);
            Izz0 += a / 12;
            Iyy0 += b / 12;
            Iyz0 += c / 12;
            Dwqb_Wall_Strip_Moments(&a, &b, &c, p.y - ys, q.y - ys, p.z - zs, q.z - zs, L.t);
            Iy += a / 12;
            Iz += b / 12;
            Iyz += c / 12;
        }
    }
    if (given) {
        const double c = std::cos(S.alpha), s = std::sin(S.alpha);
        // Without rotation or offset the supplied values are copied, which keeps them free of
        // rounding. Otherwise they are turned back: I1 = 6, I2 = 1 at 26.57 degrees give Iy = 5,
        // Iz = 2 and Iyz = -2.
        if (S.alpha == 0 && S.ys == 0 && S.zs == 0) {
            S.Iy_ref = S.Iy = S.I1;
            S.Iz_ref = S.Iz = S.I2;
            S.Iyz_ref = S.Iyz = 0;
        } else {
            S.Iy = S.I1 * c * c + S.I2 * s * s;
            S.Iz = S.I1 * s * s + S.I2 * c * c;
            S.Iyz = (S.I2 - S.I1) * c * s;
            S.Iy_ref = S.Iy + S.zs * S.zs * S.A;
            S.Iz_ref = S.Iz + S.ys * S.ys * S.A;
            S.Iyz_ref = S.Iyz + S.ys * S.zs * S.A;
        }
    } else {
        S.Iy_ref = Izz0;
        S.Iz_ref = Iyy0;
        S.Iyz_ref = Iyz0;
        S.Iy = Iy;
        S.Iz = Iz;
        S.Iyz = Iyz;
        Dwqb_Principal_Axes(Iy, Iz, Iyz, &S.alpha, &S.I1, &S.I2);
    }
    S.Ip = S.I1 + S.I2;
    const double c = std::cos(S.alpha), s = std::sin(S.alpha);
    double emin = 0, emax = 0, zmin = 0, zmax = 0;
    bool first = true;
    auto widen = [&](double e, double z) {
        if (first) {
            emin = emax = e;
            zmin = zmax = z;
            first = false;
        }
        emin = std::min(emin, e);
        emax = std::max(emax, e);
        zmin = std::min(zmin, z);
        zmax = std::max(zmax, z);
    };
    // This has to come after alpha is settled and before the wall corners and the r1, r2 sums,
    // which read eta and zeta from the nodes.
    for (DwqbNode& n : m.nodes) {
        n.eta = (n.y - ys) * c + (n.z - zs) * s;
        n.zeta = (n.z - zs) * c - (n.y - ys) * s;
        widen(n.eta, n.zeta);
    }
    if (m.exact_walls) {
        for (const DwqbLine& L : m.lines) {
            const DwqbNode& p = node(L.start);
            const DwqbNode& q = node(L.end);
            const double de = q.eta - p.eta, dz = q.zeta - p.zeta, len = std::hypot(de, dz);
            if (!(len > 0)) continue;
            // Half the thickness along the normal; both wall ends are widened to both faces, so
            // the extremes include the corners.
            const double ne = -dz / len * L.t / 2, nz = de / len * L.t / 2;
            for (const DwqbNode* n : {&p, &q}) {
                widen(n->eta + ne, n->zeta + nz);
                widen(n->eta - ne, n->zeta - nz);
            }
        }
    }
    // Supplied section values keep their moduli. The computed ones carry the sign of the distance,
    // so I1 = 100 with zmin = -5 gives -20, and a distance of 0.001 or less gives 0.
    if (!given) {
        auto modulus = [](double I, double d) { return std::fabs(d) > 0.001 ? I / d : 0.0; };
        S.W1_top = modulus(S.I1, zmax);
        S.W1_bottom = modulus(S.I1, zmin);
        S.W2_pos = modulus(S.I2, emax);
        S.W2_neg = modulus(S.I2, emin);
    }
    double r1 = 0, r2 = 0;
    for (const DwqbLine& L : m.lines) {
        const DwqbNode& p = node(L.start);
        const DwqbNode& q = node(L.end);
        const double e1 = p.eta, e2 = q.eta, z1 = p.zeta, z2 = q.zeta, a = L.area;
        // Exact line integral of zeta * (eta^2 + zeta^2), weighted by the line area; r2 is the
        // same with eta and zeta exchanged.
        r1 += a * (2 * (z1 * e1 * e1 + z2 * e2 * e2) + ((e1 + e2) * (e1 + e2) + 3 * (z1 * z1 + z2 * z2)) * (z1 + z2)) / 12;
        r2 += a * (2 * (e1 * z1 * z1 + e2 * z2 * z2) + ((z1 + z2) * (z1 + z2) + 3 * (e1 * e1 + e2 * e2)) * (e1 + e2)) / 12;
    }
    S.r1 = std::fabs(S.I1) > 0.001 ? r1 / S.I1 : 0;
    S.r2 = std::fabs(S.I2) > 0.001 ? r2 / S.I2 : 0;
    (void)A;
    // Reported last, so the values above are already stored when the section is found degenerate.
    if (std::fabs(S.I1) < 1e-4 || std::fabs(S.I2) < 1e-4) {
        m.state = DWQB_ERR_DEGENERATE;
        return DWQB_ERR_DEGENERATE;
    }
    return 0;
}

// Adds one outline edge to the running area and first moments, and checks that it starts where the
// previous one ended. A gap is only logged: the edge still counts and the return value stays 1.
int Apply_Init_Line_Shear_Constants(double y1, double z1, double y2, double z2, double u1, double u2,
                                    DwqbLineShearContext* c) {
    if (!c) return 1;
    c->A += Dwqb_Edge_Integral_Z(0, y1, z1, y2, z2);
    c->Sy += Dwqb_Edge_Integral_YZ(0, y1, z1, y2, z2);
    c->Sz += Dwqb_Edge_Integral_Z(1, y1, z1, y2, z2);
    const double jump = std::fabs(y1 - c->y) + std::fabs(z1 - c->z);
    // The first edge has no predecessor, so it is not tested and only sets started.
    if (c->started && jump > 1e-6)
        Print_Log("Apply_Init_Line_Shear_Constants(%d, %.2f): Sprung (%.2e)\n    vor (%.2f: %.2f,%.2f) --> (%.2f: %.2f,%.2f)\n",
                  c->line, c->level, jump, u1, y1, z1, u2, y2, z2);
    else
        c->started = true;
    c->y = y2;
    c->z = z2;
    return 1;
}
