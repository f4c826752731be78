// Stresses of a flat steel plate element under membrane forces, transverse
// shear and plate moments per unit width, and its utilisations against the
// design strengths of its steel grade.

#include "steel/plate_check.h"

#include "steel/steel_grades.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Fills seven consecutive slots with the stresses of one face and their Mohr circle, the angle in
// degrees. Equal normal stresses without shear have no distinct direction, so R and the angle stay
// 0.
void Face(double sx, double sy, double txy, double* slots) {
    slots[0] = sx;
    slots[1] = sy;
    slots[2] = txy;
    double R = 0, angle = 0;
    if (sx - sy != 0.0 || txy != 0.0) {
        R = 0.5 * std::sqrt((sx - sy) * (sx - sy) + 4 * txy * txy);
        angle = 0.5 * std::atan2(2 * txy, sx - sy) * 180.0 / std::numbers::pi;
    }
    slots[3] = (sx + sy) / 2 + R;
    slots[4] = (sx + sy) / 2 - R;
    slots[5] = R;
    slots[6] = angle;
}

// The squared comparison stress; the root is taken only once, after the largest value is found.
double V2(double sx, double sy, double txy, double txz, double tyz) {
    return sx * sx + sy * sy - sx * sy + 3 * (txy * txy + txz * txz + tyz * tyz);
}

}  // namespace

int Calc_Plate_Stresses(const PlateForces& f, double t, PlateStresses* out) {
    if (!out) return 0;
    PlateStresses& s = *out;
    s.fill(0.0);
    // The factors turn kN/m, kNm/m and cm into N/mm²: at t = 1 cm, n = 100 gives 10, m = 1 gives
    // 60 and q = 100 gives 15, the peak of the shear parabola. A zero thickness makes all stresses
    // 0 and still returns 1.
    const double kn = t != 0.0 ? 0.1 / t : 0.0;
    const double km = t != 0.0 ? 0.006 * (100.0 / t) * (100.0 / t) : 0.0;
    const double kq = t != 0.0 ? 0.15 / t : 0.0;
    const double nx = kn * f[0], ny = kn * f[1], nxy = kn * f[2];
    const double mx = km * f[5], my = km * f[6], mxy = km * f[7];
    // A positive moment compresses the lower face and stretches the upper one.
    Face(nx - mx, ny - my, nxy - mxy, &s[0]);
    Face(nx + mx, ny + my, nxy + mxy, &s[7]);
    const double txz = kq * f[3], tyz = kq * f[4];
    s[14] = txz;
    s[15] = tyz;
    // largest shear
    s[18] = std::hypot(txz, tyz);
    s[24] = 0;
    // The strict comparisons let the middle keep a tie, and the upper face keeps one against the
    // lower.
    if (s[12] > s[18]) { s[18] = s[12]; s[24] = 1; }
    if (s[5] > s[18]) { s[18] = s[5]; s[24] = -1; }
    // extreme principal stresses
    if (s[10] >= s[3]) { s[16] = s[10]; s[21] = 1; } else { s[16] = s[3]; s[21] = -1; }
    if (s[11] <= s[4]) { s[17] = s[11]; s[22] = 1; } else { s[17] = s[4]; s[22] = -1; }
    // comparison stress over the thickness
    const double vl = V2(s[0], s[1], s[2], 0, 0), vu = V2(s[7], s[8], s[9], 0, 0);
    double vmax = vu, vpos = 1;
    if (vl > vu) { vmax = vl; vpos = -1; }
    // Over the relative height z from -1 to 1 the squared comparison stress has its stationary
    // points where Q z³ - D z + L = 0. If D is not positive, the curve is convex and a face
    // governs.
    const double Q = 6 * (txz * txz + tyz * tyz);
    const double D = Q - (mx * mx + my * my - mx * my + 3 * mxy * mxy);
    const double L = nx * mx + ny * my + 3 * nxy * mxy - 0.5 * (mx * ny + my * nx);
    if (D > 0) {
        double roots[3];
        int nroots = 0;
        if (Q > 1e-6 * D || Q > 1e-6 * std::fabs(L)) {
            const double p = D / (3 * Q), q = L / (2 * Q), r = std::sqrt(p);
            // Cosine of the tripled angle in the trigonometric solution of the cubic; beyond ±1
            // there is a single real root, taken from the hyperbolic form.
            const double u = -q / (p * r);
            if (std::fabs(u) > 1) {
                const double z = 2 * r * std::cosh(std::acosh(std::fabs(u)) / 3);
                roots[nroots++] = q > 0 ? -z : z;
            } else {
                const double phi = std::acos(u);
                roots[nroots++] = 2 * r * std::cos(phi / 3);
                roots[nroots++] = r * (std::sqrt(3.0) * std::sin(phi / 3) - std::cos(phi / 3));
                roots[nroots++] = -r * (std::sqrt(3.0) * std::sin(phi / 3) + std::cos(phi / 3));
            }
        } else {
            roots[nroots++] = L / D;
        }
        for (int i = 0; i < nroots; ++i) {
            const double z = roots[i];
            // Keeps only maxima strictly inside the plate. Under transverse shear alone the roots
            // are 1, 0 and -1, and only z = 0 passes.
            if (!(std::fabs(z) < 1 && 3 * Q * z * z < D)) continue;
            const double w = 1 - z * z;
            const double v = V2(nx + z * mx, ny + z * my, nxy + z * mxy, w * txz, w * tyz);
            if (v > vmax) { vmax = v; vpos = z; }
        }
    }
    s[19] = std::sqrt(std::max(vmax, 0.0));
    // Unlike the other positions, this one can be a fraction between the faces.
    s[25] = vpos;
    s[20] = std::fabs(s[17]);
    s[23] = s[22];
    if (std::fabs(s[16]) > s[20]) { s[20] = std::fabs(s[16]); s[23] = s[21]; }
    return 1;
}

void Calc_Steel_Plate_Stresses(const SteelPlate* plate, const PlateForces* f, PlateStresses* out) {
    if (!plate || !f || !out) return;
    Calc_Plate_Stresses(*f, plate->t, out);
}

// A check that is not requested, has no positive strength or finds no stress of its sign stays 0.
// The compression and tension flags share the bit 0x4, so that bit alone requests both.
int Calc_Plate_Utilisations(int flags, const double* fd, const PlateStresses* sp, PlateUtilisations* out) {
    if (!fd || !sp || !out) return 0;
    const PlateStresses& s = *sp;
    PlateUtilisations& u = *out;
    u.fill(0.0);
    if ((flags & PLATE_CHECK_COMPRESSION) && fd[0] > 0 && s[17] < 0) u[0] = -s[17] / fd[0];
    if ((flags & PLATE_CHECK_TENSION) && fd[1] > 0 && s[16] > 0) u[1] = s[16] / fd[1];
    if ((flags & PLATE_CHECK_SHEAR) && fd[2] > 0 && s[18] > 0) u[2] = s[18] / fd[2];
    if ((flags & PLATE_CHECK_COMPARISON) && fd[3] > 0 && s[19] > 0) u[3] = s[19] / fd[3];
    // The order must follow u[0] to u[3], as best indexes both. On a tie the earlier check wins,
    // and if all are 0 the position is that of the smallest principal stress.
    const double pos[4] = {s[22], s[21], s[24], s[25]};
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (u[i] > u[best]) best = i;
    u[4] = u[best];
    u[5] = std::max(u[0], u[1]);
    u[6] = pos[best];
    return 1;
}

// The thickness is held in cm, hence the factor 10 for the strength lookup in mm. If that lookup
// fails, the stresses are already filled but the utilisations are untouched.
int Check_Steel_Plate(const SteelPlate* plate, const PlateForces* f, PlateStresses* s, PlateUtilisations* u) {
    if (!plate || !f || !s || !u) return 0;
    if (!Calc_Plate_Stresses(*f, plate->t, s)) return 0;
    double fd[4];
    if (!Get_Steel_Grade_Design_Strengths(plate->grade, 10 * plate->t, plate->gamma_M, fd)) return 0;
    return Calc_Plate_Utilisations(plate->flags, fd, s, u);
}
