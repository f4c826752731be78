// The partial internal forces method of steel sections made of plates: the
// eight section forces split into the forces of a top flange, a web and a
// bottom flange, each plate checked plastically under shear, St Venant torsion
// and flange bending, the admissible ranges of N and M_y from the reduced plate
// strengths, and one utilisation; closed-form interactions of round bars, tubes
// and solid rectangles; a load-increase search that reports the reciprocal
// plastic load factor.

#include "steel/partial_forces.h"

#include "sections/steel_section_shared.h"
#include "steel/steel_check_records.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Shared by all calls: each load-increase calculation resets it, so it describes only the most
// recent one.
TsvSearchStats Tsv_Search_Stats;

namespace {

// Shear strength is f_y / sqrt(3), which matches the factor 3 on tau^2 in the von Mises stress.
constexpr double kSqrt3 = 1.7320508075688772;

// Ratio of x to the admissible side of [lo, hi]; 1000 where that side is empty.
double Ratio(double x, double lo, double hi) {
    // With the range -10 ... 20, the value -12 gives 1.2, -5 gives 0.5 and 10 gives 0.5. A side
    // without room answers 1000, which the callers read as not admissible.
    if (x < lo) return lo < 0 ? x / lo : 1000;
    if (x <= hi && x <= 0) {
        if (lo < 0) return x / lo;
        if (x < 0) return 1000;
    }
    return hi > 0 ? x / hi : 1000;
}

// Works in stages: shear, flange bending, normal force, moment. An overrun in one of the first
// three ends the calculation, as the next stage needs strength that is left over; the flags set so
// far then show which values are filled.
int Plates(const TsvForces& F, double f_y, const TsvSection& s, TsvResult& r, double Vy, double Vz, double My,
           double Mz) {
    const auto& m = s.model;
    const double y0 = m[0], z0 = m[1], yo = m[2], zo = m[3], bo = m[4], to = m[5], yu = m[6], zu = m[7], bu = m[8],
                 tu = m[9], ys = m[10], zs = m[11], hs = m[12], ts = m[13];
    const double N = F[0], Mxp = F[3], Mxs = F[6], Mw = F[7];
    // A plate takes part only if both its width and its thickness are positive.
    const bool top = bo > 0 && to > 0, bottom = bu > 0 && tu > 0, web = hs > 0 && ts > 0;
    const double Ao = top ? bo * to : 0, Au = bottom ? bu * tu : 0, As = web ? hs * ts : 0;
    const double sumA = Ao + Au + As;
    const double eyz = sumA != 0 ? -((yo - y0) * (zo - z0) * Ao + (yu - y0) * (zu - z0) * Au) / sumA : 0;
    // Centroid of the plates relative to the reference point (y0, z0). It serves to move moments
    // between that point and the centroid.
    const double yc = sumA != 0 ? (Ao * (yo - y0) + Au * (yu - y0) + As * (ys - y0)) / sumA : 0;
    const double zc = sumA != 0 ? (Ao * (zo - z0) + Au * (zu - z0) + As * (zs - z0)) / sumA : 0;
    // Torsion constant b t^3 / 3 of each plate, written as A t^2 / 3. The St Venant moment is
    // shared out in proportion to these.
    const double ITo = Ao * to * to / 3, ITu = Au * tu * tu / 3, ITs = As * ts * ts / 3, IT = ITo + ITu + ITs;
    const double k = IT != 0 ? 1 / IT : 0;
    // Leaves before any flag is set; the caller recognises this by the missing TSV_RF_RAN and
    // clears the result.
    if (!web || (!top && !bottom)) return 1;
    if (top) r.flags |= TSV_RF_TOP;
    if (bottom) r.flags |= TSV_RF_BOTTOM;
    r.flags |= TSV_RF_WEB | TSV_RF_RAN;
    r.My_O = My + zc * N;
    r.My_S = My;
    const double Mz_star = Mz - yc * N;
    // With a single flange there is no second plate to form a couple, so it takes the whole
    // lateral shear force and the whole lateral moment.
    if (!top) {
        r.V_o = r.MSa_o = 0;
        r.V_u = Vy;
        r.MSa_u = Mz_star;
    } else if (!bottom) {
        r.V_o = Vy;
        r.MSa_o = Mz_star;
        r.V_u = r.MSa_u = 0;
    } else {
        const double d = zu - zo;
        if (d == 0) {
            r.V_o = r.V_u = r.MSa_o = r.MSa_u = 0;
        } else {
            // Moment of the shear forces about the reference point plus the secondary torsion. The
            // flanges carry it as a couple of lateral forces, while the St Venant part goes to the
            // plates separately.
            const double MxO = Vz * (s.yM - y0) - Vy * (s.zM - z0) + Mxs;
            const double BO = Mw + eyz * N + My * (s.yM - y0) + Mz * (s.zM - z0);
            // The two forces always add up to Vy. With the flanges at -10 and 10, Vy = 20 and MxO
            // = 40, the top gets (200 + 40) / 20 = 12 and the bottom 8. The lateral moments below
            // add up to Mz_star in the same way.
            r.V_o = (Vy * (zu - z0) + MxO) / d;
            r.V_u = -(Vy * (zo - z0) + MxO) / d;
            r.MSa_o = (Mz_star * (zu - z0) - BO) / d;
            r.MSa_u = (BO - Mz_star * (zo - z0)) / d;
        }
    }
    r.V_s = Vz;
    r.Mxp_o = Mxp * k * ITo;
    r.Mxp_u = Mxp * k * ITu;
    r.Mxp_s = Mxp * k * ITs;
    r.N = N;
    // shear and St Venant torsion per plate
    auto tau = [](double V, double Mx, double b, double t, double A) {
        // The answer tau solves (tV / tau)^2 + 2 tT / tau = 1, so shear enters squared and torsion
        // linearly. For tV = 3 and tT = 4 it is 4 + 5 = 9, and indeed 1/9 + 8/9 = 1.
        const double den = (2 * b - t) * t * t;
        const double tT = den != 0 ? 2 * std::fabs(Mx) / den : 0;
        const double tV = A != 0 ? V / A : 0;
        return tT + std::sqrt(tV * tV + tT * tT);
    };
    r.f_y = f_y;
    r.tau_R = f_y / kSqrt3;
    const double tau_o = top ? tau(r.V_o, r.Mxp_o, bo, to, Ao) : 0;
    const double tau_u = bottom ? tau(r.V_u, r.Mxp_u, bu, tu, Au) : 0;
    const double tau_s = tau(r.V_s, r.Mxp_s, hs, ts, As);
    // A yield strength of zero would lead to a division by zero below.
    if (r.tau_R == 0) {
        r.U_tau = r.U_tau_o = r.U_tau_u = r.U_tau_s = 0;
        r.rho_o = r.rho_u = r.rho_s = 1;
    } else {
        r.U_tau_o = tau_o * kSqrt3 / f_y;
        r.U_tau_u = tau_u * kSqrt3 / f_y;
        r.U_tau_s = tau_s * kSqrt3 / f_y;
        r.U_tau = std::max({r.U_tau_o, r.U_tau_u, r.U_tau_s});
        // Beyond this point the roots below would have a negative argument. The partial
        // utilisation stays in the result, and the load-increase search uses it.
        if (r.U_tau > 1) return 1;
        // Shear lowers the yield strength left for normal stresses: a utilisation of 0.6 leaves a
        // factor of 0.8.
        r.rho_o = std::sqrt(1 - r.U_tau_o * r.U_tau_o);
        r.rho_u = std::sqrt(1 - r.U_tau_u * r.U_tau_u);
        r.rho_s = std::sqrt(1 - r.U_tau_s * r.U_tau_s);
    }
    // The search calls a result complete when the four lowest flag bits are all set. This stage
    // sets the first of them, the normal force stage the second, and the last assignment of this
    // function sets all four.
    r.flags |= 0x11;
    // flange bending and the limit normal forces of the flanges
    auto flange = [&](bool present, double yf, double bf, double Af, double rho, double MSa, double& U, double& Nmin,
                      double& Nmax) {
        U = 0;
        Nmin = Nmax = 0;
        if (!present) return;
        // e is the offset of the flange from the reference point in half widths. A normal force in
        // an offset flange adds to the lateral moment, and the largest moment it can reach is 1 +
        // e^2 times its plastic moment, hence the divisor c.
        const double e = bf != 0 ? 2 * (yf - y0) / bf : 0, c = 1 + e * e;
        const double Npl = Af * f_y * rho, Mpl = bf * Npl / 4;
        const double mm = Mpl != 0 ? MSa / Mpl : 0;
        U = std::fabs(mm) / c;
        if (U > 1) return;
        // The limits are the roots of the quadratic between normal force and lateral moment; the
        // condition picks the bending direction that governs. Without offset and with mm = 0.75
        // they are -0.5 Npl and 0.5 Npl, because sqrt(1 - 0.75) = 0.5.
        Nmin = mm < 2 * e ? (e - std::sqrt(c + mm)) * Npl : -(std::sqrt(c - mm) + e) * Npl;
        Nmax = -mm < 2 * e ? (std::sqrt(c - mm) - e) * Npl : (std::sqrt(c + mm) + e) * Npl;
    };
    flange(top, yo, bo, Ao, r.rho_o, r.MSa_o, r.U_MS_o, r.No_min, r.No_max);
    flange(bottom, yu, bu, Au, r.rho_u, r.MSa_u, r.U_MS_u, r.Nu_min, r.Nu_max);
    r.U_MS = std::max(r.U_MS_o, r.U_MS_u);
    if (r.U_MS > 1) return 1;
    // normal force
    const double Ns = As * f_y * r.rho_s;
    r.N_min = r.No_min + r.Nu_min - Ns;
    r.N_max = r.No_max + r.Nu_max + Ns;
    // Offset flanges make the range unsymmetrical, so the utilisation is measured from its middle.
    // In a range of -80 ... 120 the force 70 lies 50 from the middle 20, which gives 50 / 100 =
    // 0.5.
    const double N_mid = (r.No_min + r.Nu_min + r.No_max + r.Nu_max) / 2;
    r.Ns_min = -Ns;
    r.Ns_max = Ns;
    r.flags |= 0x13;
    r.U_N = Ratio(N - N_mid, r.N_min - N_mid, r.N_max - N_mid);
    if (r.U_N >= 1000 || r.U_N > 1) return 1;
    // moment limits about the origin for the acting N
    const double ao = zo - z0, au = zu - z0, h = hs;
    double Mmin = 1e300, Mmax = -1e300;
    auto cand_min = [&](double v) { Mmin = std::min(Mmin, v); };
    auto cand_max = [&](double v) { Mmax = std::max(Mmax, v); };
    if (Ns > 0) {
        // For the smallest moment the top flange pulls and the bottom flange pushes as far as they
        // can, and the web balances N. If the web cannot do so, it is used fully and one flange
        // takes less than its limit.
        const double P = r.No_max + r.Nu_min;
        if (P + Ns <= N) cand_min((N - Ns - r.No_max) * au + ao * r.No_max);
        else if (P - Ns <= N) cand_min(h / 4 * ((N - P) * (N - P) - Ns * Ns) / Ns + au * r.Nu_min + ao * r.No_max);
        else cand_min((N + Ns - r.Nu_min) * ao + au * r.Nu_min);
        // The same with the flanges exchanged, for the largest moment.
        const double Q = r.No_min + r.Nu_max;
        if (Q + Ns <= N) cand_max((N - Ns - r.Nu_max) * ao + au * r.Nu_max);
        else if (Q - Ns <= N) cand_max(h / 4 * (Ns * Ns - (N - Q) * (N - Q)) / Ns + ao * r.No_min + au * r.Nu_max);
        else cand_max((N + Ns - r.No_min) * au + ao * r.No_min);
        // flange levels inside the web
        auto inside = [&](double a_x, double x_lo, double x_hi, double a_c, double c_lo, double c_hi) {
            // Only a flange level clearly inside the web depth can give a further extreme value;
            // the factor leaves out flanges sitting at the web's edge.
            if (!(std::fabs(2 * a_x) < 0.99999 * h)) return;
            // Web force at which shifting normal force between this flange and the web no longer
            // changes the moment, found by setting the derivative to zero. For h = 40, a_x = -10
            // and Ns = 400 it is -200.
            const double w = 2 * a_x * Ns / h;
            for (double Nc : {c_lo, c_hi}) {
                double x = N - w - Nc;
                // The flange force follows from equilibrium with N, and the candidate counts only
                // if the flange can carry that force.
                if (x >= x_lo && x <= x_hi) cand_min(x * a_x + a_c * Nc + h / 4 * (w * w - Ns * Ns) / Ns);
                x = N + w - Nc;
                if (x >= x_lo && x <= x_hi) cand_max(x * a_x + a_c * Nc + h / 4 * (Ns * Ns - w * w) / Ns);
            }
        };
        inside(ao, r.No_min, r.No_max, au, r.Nu_min, r.Nu_max);
        inside(au, r.Nu_min, r.Nu_max, ao, r.No_min, r.No_max);
        // neutral axis in the web
        for (double Nu : {r.Nu_min, r.Nu_max})
            for (double No : {r.No_min, r.No_max}) {
                // With both flanges at a limit the web has to carry the rest, which is possible
                // only up to Ns.
                const double rr = N - Nu - No;
                if (std::fabs(rr) <= Ns) {
                    // q is the web's plastic moment beside its normal force and is never positive
                    // here, so adding it gives the minimum and subtracting it the maximum. For h =
                    // 40, Ns = 100 and rr = 60 it is 10 * (3600 - 10000) / 100 = -640.
                    const double q = h / 4 * (rr * rr - Ns * Ns) / Ns, B = ao * No + au * Nu;
                    cand_min(B + q);
                    cand_max(B - q);
                }
            }
    } else {
        // a web without strength carries the flanges alone
        const double Bmin = std::min(ao * r.No_max + au * r.Nu_min, ao * r.No_min + au * r.Nu_max);
        cand_min(Bmin);
        cand_max(std::max(ao * r.No_max + au * r.Nu_min, ao * r.No_min + au * r.Nu_max));
    }
    r.M_min_O = Mmin;
    r.M_max_O = Mmax;
    // The limits were found about the reference point; subtracting the share of N moves them to
    // the centroid, where My_S is given.
    r.M_min_S = Mmin - zc * N;
    r.M_max_S = Mmax - zc * N;
    r.flags |= TSV_RF_M_LIMITS;
    const double M_mid = (r.M_min_S + r.M_max_S) / 2;
    r.U_My = Ratio(r.My_S - M_mid, r.M_min_S - M_mid, r.M_max_S - M_mid);
    // A moment beyond its limits does not stop the calculation, so a complete result can still
    // have a utilisation above 1. The flags below mark it complete.
    r.U = std::max({r.U_N, r.U_My, r.U_MS, r.U_tau, 0.0});
    r.flags |= 0x100001F;
    return 1;
}

// Round bar or tube: direction does not matter, so shear forces and moments are combined into
// resultants. The flags are assigned anew at each stage, and an early return leaves those of the
// last finished stage.
void Round(const TsvForces& F, double f_y, const TsvSection& s, TsvResult& r, double Vy, double Vz, double MyO,
           double MzO) {
    const double D = s.model[12], t = s.model[13];
    if (!(t > 0 && D > 0 && D > t)) return;
    r.flags = 0xC00010;
    const double V = std::hypot(Vz, Vy), M = std::hypot(MzO, MyO), N = F[0], Mxp = F[3];
    r.V_s = V;
    r.Mxp_s = Mxp;
    r.N = N;
    r.My_O = r.My_S = M;
    // Differences of the squared and cubed radii; area and plastic moduli are multiples of them.
    // When t is half of D the inner radius is zero and the same formulas describe a solid bar.
    const double ra = D / 2, ri = ra - t, A2 = ra * ra - ri * ri, A3 = ra * ra * ra - ri * ri * ri;
    const double tau = (A2 != 0 ? V / (2 * A2) : 0) + (A3 != 0 ? 3 * std::fabs(Mxp) / (2 * std::numbers::pi * A3) : 0);
    r.f_y = f_y;
    r.tau_R = f_y / kSqrt3;
    double rho = 1;
    if (r.tau_R == 0) {
        r.U_tau_s = r.U_tau = 0;
    } else {
        r.U_tau_s = r.U_tau = tau * kSqrt3 / f_y;
        if (r.U_tau > 1) return;
        rho = std::sqrt(1 - r.U_tau * r.U_tau);
    }
    r.flags = 0xC00011;
    // For radii 5 and 4, A2 is 9 and A3 is 61, so without shear Npl is 28.27 f_y and Mpl below is
    // 81.33 f_y.
    const double Npl = std::numbers::pi * f_y * A2 * rho;
    r.rho_s = rho;
    r.N_min = r.Ns_min = -Npl;
    r.N_max = r.Ns_max = Npl;
    r.U_N = Npl != 0 ? std::fabs(N) / Npl : 1000;
    if (r.U_N > 1) return;
    const double Mpl = 4.0 / 3 * f_y * rho * A3;
    // Plastic moment beside the normal force. At half of Npl it is sin(45 degrees), or 0.707, of
    // the full value.
    const double MN = Mpl * std::sin((1 - r.U_N) * std::numbers::pi / 2);
    r.M_min_O = r.M_min_S = -MN;
    r.M_max_O = r.M_max_S = MN;
    const double m = Mpl != 0 ? M / Mpl : 1000;
    // This is 2/pi * asin(m), the inverse of the formula above, so u + U_N becomes exactly 1 when
    // M reaches MN. For m above 1 the arcsine does not exist and m itself is used.
    const double u = m <= 1 ? 2 / std::numbers::pi * std::atan2(m, std::sqrt(1 - m * m)) : m;
    r.U_My = std::max(u + r.U_N, m);
    r.U = std::max({r.U_My, r.U_tau, r.U_N, 0.0});
    r.flags = 0x1C0001F;
}

// Closed interaction for a solid rectangle: N is combined with one moment, then with the other,
// then with shear. There is no early exit, so all values are filled even when the utilisation is
// far above 1.
void Rectangle(const TsvForces& F, double f_y, const TsvSection& s, TsvResult& r, double Vy, double Vz, double MyO,
               double MzO) {
    const double a = s.model[12], b = s.model[13];
    if (!(a > 0 && b > 0)) return;
    const double V = std::hypot(Vz, Vy), N = F[0], Mxp = F[3];
    r.V_s = V;
    r.Mxp_s = Mxp;
    r.N = N;
    r.MSa_o = r.MSa_u = MzO;
    r.My_O = r.My_S = MyO;
    const bool first = b <= a;
    // L is the longer side and Ma the moment that bends across it. Sides and moments have to be
    // exchanged together, or each moment would meet the wrong lever arm.
    const double L = first ? a : b, w = first ? b : a, Ma = first ? MyO : MzO, Mb = first ? MzO : MyO;
    const double A = w * L;
    const double tV = A != 0 ? V / A : 0;
    const double den = w * w * (2 * L - w);
    const double tT = den != 0 ? 2 * std::fabs(Mxp) / den : 0;
    const double tau = std::sqrt(tV * tV + tT * tT) + tT;
    r.tau_R = f_y / kSqrt3;
    r.U_tau = r.U_tau_s = r.tau_R != 0 ? tau * kSqrt3 / f_y : 0;
    r.rho_s = 1;
    r.f_y = f_y;
    const double Npl = f_y * A;
    r.N_min = r.Ns_min = -Npl;
    r.N_max = r.Ns_max = Npl;
    const double n = Npl != 0 ? std::fabs(N) / Npl : 1000;
    r.U_N = n;
    const double ma = Npl != 0 ? 2 * std::fabs(Ma) / (L * Npl) : 1000;
    // Solves (n / U)^2 + 2 ma / U = 1, where 2 ma is the moment over its plastic value. For n =
    // 0.3 and ma = 0.4 it is 0.5 + 0.4 = 0.9. The second moment is added in the same form, with U1
    // in place of n.
    const double U1 = std::sqrt(n * n + ma * ma) + ma;
    const double mb = Npl != 0 ? 2 * std::fabs(Mb) / (w * Npl) : 1000;
    const double U2 = std::sqrt(U1 * U1 + mb * mb) + mb;
    // Shear enters here and not through a reduced yield strength, which is why rho_s stays 1.
    // Values of 0.8 and 0.6 give 1.0.
    r.U = std::sqrt(U2 * U2 + r.U_tau * r.U_tau);
    // U_My takes the stage at which M_y joined in and U_MS the one for M_z; which comes first
    // depends on the longer side.
    r.U_My = first ? U1 : U2;
    r.U_MS = first ? U2 : U1;
    r.flags = 0x148001F;
}

}  // namespace

// One direct calculation without search. The result is always cleared first, so nothing remains
// from an earlier call; missing forces, limits or section give an empty result and still answer 1.
// Only a missing result answers 0.
int Calc_Tsv_Utilisation(const TsvForces* forces, const TsvLimits* limits, const TsvSection* section, TsvResult* result,
                         int* search) {
    if (!result) return 0;
    *result = TsvResult{};
    if (search) *search = 1;
    if (!forces || !section || !limits) return 1;
    const TsvForces& F = *forces;
    const TsvSection& s = *section;
    double Vy = F[1], Vz = F[2], My = F[4], Mz = F[5];
    // Turns shear forces and moments into the plate axes. At a quarter turn Vy becomes -Vz and Vz
    // becomes the old Vy. The normal force and the torsion parts do not depend on this angle.
    if (s.alpha != 0) {
        const double c = std::cos(s.alpha), sn = std::sin(s.alpha);
        Vy = c * F[1] - sn * F[2];
        Vz = c * F[2] + sn * F[1];
        My = c * F[4] - sn * F[5];
        Mz = c * F[5] + sn * F[4];
    }
    const double y0 = s.model[0], z0 = s.model[1];
    // Moments about the reference point, for the round and rectangular formulas. Plates gets the
    // moments without this shift, as it works out the centroid of its plates itself.
    const double MyO = My + (s.zS - z0) * F[0], MzO = Mz - (s.yS - y0) * F[0];
    const double f_y = (*limits)[1];
    switch (s.kind) {
    case TSV_ONE_FLANGE:
    case TSV_TWO_FLANGES:
        Plates(F, f_y, s, *result, Vy, Vz, My, Mz);
        if (!(result->flags & TSV_RF_RAN)) *result = TsvResult{};
        break;
    case TSV_TUBE:
    case TSV_ROUND: Round(F, f_y, s, *result, Vy, Vz, MyO, MzO); break;
    case TSV_RECTANGLE:
        // Each step of the rectangle formula grows in proportion to the load, so the utilisation
        // already is the reciprocal load factor and a search would find nothing new.
        if (search) *search = 0;
        Rectangle(F, f_y, s, *result, Vy, Vz, MyO, MzO);
        break;
    default: break;
    }
    return 1;
}

// ------------------------------------------------------------------ search

namespace {

struct Eval {
    bool ok = false;
    bool complete = false;
    double U = 0;
};

// Evaluates the given forces times a load factor. It keeps references only, and each call
// overwrites the caller's result, so that result has to be calculated again once the search is
// over.
class Search {
public:
    Search(const TsvForces& F, const TsvLimits& L, const TsvSection& S, TsvResult& R) : F_(F), L_(L), S_(S), R_(R) {}

    Eval At(double lambda) {
        TsvForces f = F_;
        for (double& x : f) x *= lambda;
        ++Tsv_Search_Stats.evaluations;
        Eval e;
        e.ok = Calc_Tsv_Utilisation(&f, &L_, &S_, &R_, nullptr) != 0;
        e.complete = R_.U >= 0 && (R_.flags & 0xF) == 0xF;
        // A calculation that stopped early has no overall value; the largest partial utilisation
        // then stands in, which is enough to tell that the load is too high.
        e.U = e.complete ? R_.U : std::max({R_.U_tau, R_.U_MS, R_.U_N, R_.U_My, 0.0});
        return e;
    }

    const TsvForces& F_;
    const TsvLimits& L_;
    const TsvSection& S_;
    TsvResult& R_;
};

// The accepted band lies wholly at or below 1, so a load factor found in it is at most slightly
// too small.
bool In_Band(double U) { return U >= 0.995 && U <= 1.0; }

// The search of the load factor at which the utilisation of the scaled forces
// reaches the band just below 1: the bracket found so far and the stage.
struct LoadIncrease {
    explicit LoadIncrease(Search& s_) : s(s_) {}

    Search& s;
    // lam_lo is a load factor with utilisation at or below 1, lam_hi one above 1; have_lo and
    // have_hi tell whether they have been found.
    double lam_lo = 0, U_lo = 0, lam_hi = 0, U_hi = 0;
    bool have_lo = false, have_hi = false, hi_complete = false, reached = false;
    double lam_final = 0;
    // BELOW scales the load up, ROOT runs Brent's method, FALSI the regula falsi on what Brent
    // leaves, and DONE ends the search.
    enum Stage { BELOW, ROOT, FALSI, DONE } stage = BELOW;

    // The first bracket from the given forces' utilisation; from above,
    // scaled down until a value at or below 1.
    void Start(double U1, bool complete1) {
        if (U1 < 0.995) {
            lam_lo = 1;
            U_lo = U1;
            have_lo = true;
        } else {
            // from above: scale down until a value at or below 1
            lam_hi = 1;
            U_hi = U1;
            // A partial utilisation does not lie on the same curve as the complete ones, so it is
            // not used as the upper end of the bracket.
            have_hi = complete1;
            hi_complete = complete1;
            double lam = 1, U = U1;
            bool found = false;
            for (int step = 0; step < 100; ++step) {
                // Aims at 0.9 as if utilisation grew in proportion to the load: 1.5 at factor 1
                // leads to 0.6. Where that would not lower the factor, it is halved, so it falls
                // in every step.
                const double cand = U > 0 ? lam * 0.9 / U : 0;
                lam = cand > 0 && cand < lam ? cand : lam / 2;
                const Eval e = s.At(lam);
                if (!e.ok) break;
                U = e.U;
                if (In_Band(U)) {
                    reached = true;
                    lam_final = lam;
                    found = true;
                    break;
                }
                if (U < 0.995) {
                    lam_lo = lam;
                    U_lo = U;
                    have_lo = true;
                    found = true;
                    break;
                }
                // Complete values above 1 met on the way down narrow the bracket from above.
                if (e.complete && U > 1 && (!have_hi || U < U_hi)) {
                    lam_hi = lam;
                    U_hi = U;
                    have_hi = true;
                    hi_complete = true;
                }
            }
            if (!found) stage = DONE;
            else if (reached) stage = DONE;
            else if (!have_hi) stage = BELOW;
            else stage = U_hi < 0.9975 ? FALSI : ROOT;
        }
    }

    // Scaled up until the utilisation passes 1.
    void Scale_Up() {
        // Starts from the best factor known to be admissible. With U = 0.5 at factor 1 the next
        // try is 2.2; once an upper end is known, the interval is halved instead.
        double lam = lam_lo, U = U_lo;
        bool to_root = false;
        for (int step = 0; step < 100; ++step) {
            if (have_hi) {
                lam = (lam_lo + lam_hi) / 2;
            } else {
                // load factor that would reach 1.1 if U grew in proportion
                const double cand = U > 0 ? lam * 1.1 / U : 0;
                lam = cand > lam ? cand : 2 * lam;
            }
            const Eval e = s.At(lam);
            if (!e.ok) break;
            U = e.U;
            if (In_Band(U)) {
                reached = true;
                lam_final = lam;
                break;
            }
            // An incomplete value above 1 still bounds the load factor, and halving goes on. Only
            // a complete one is good enough to start the root search.
            if (U > 1) {
                lam_hi = lam;
                U_hi = U;
                have_hi = true;
                hi_complete = e.complete;
                if (e.complete) {
                    to_root = true;
                    break;
                }
            } else if (U > U_lo) {
                lam_lo = lam;
                U_lo = U;
            }
            if (!have_hi) lam = std::max(lam, lam_lo);
        }
        stage = reached ? DONE : (to_root ? (U_lo > 0.9975 ? FALSI : ROOT) : DONE);
    }

    void Brent_Root() {
        // Brent's method on g = U - 0.9975 between the two points
        double a = lam_lo, fa = U_lo - 0.9975, b = lam_hi, fb = U_hi - 0.9975;
        double c = a, fc = fa, d = b - a, e = d;
        // Set in advance, so that every early exit passes the bracket on to the regula falsi; only
        // a hit in the band changes this to DONE.
        stage = FALSI;
        for (int it = 0; it < 100; ++it) {
            // Keeps b as the best point so far, with c on the other side of the root.
            if (std::fabs(fc) < std::fabs(fb)) {
                a = b;
                b = c;
                c = a;
                fa = fb;
                fb = fc;
                fc = fa;
            }
            const double tol = 2e-12 * std::fabs(b) + 5e-13;
            const double m = (c - b) / 2;
            if (std::fabs(m) <= tol) break;
            if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
                double p, q, r;
                const double sr = fb / fa;
                // With only two different points a secant step is taken, with three an inverse
                // quadratic one.
                if (a == c) {
                    p = 2 * m * sr;
                    q = 1 - sr;
                } else {
                    q = fa / fc;
                    r = fb / fc;
                    p = sr * (2 * m * q * (q - r) - (b - a) * (r - 1));
                    q = (q - 1) * (r - 1) * (sr - 1);
                }
                if (p > 0) q = -q;
                else p = -p;
                // The interpolated step is used only if it stays within three quarters of the
                // interval and is less than half of the step before the last; otherwise the
                // interval is halved, which guarantees progress.
                if (2 * p < std::min(3 * m * q - std::fabs(tol * q), std::fabs(e * q))) {
                    e = d;
                    d = p / q;
                } else {
                    d = m;
                    e = m;
                }
            } else {
                d = m;
                e = m;
            }
            a = b;
            fa = fb;
            b += std::fabs(d) > tol ? d : (m > 0 ? tol : -tol);
            const Eval ev = s.At(b);
            if (!ev.ok || !ev.complete) break;
            fb = ev.U - 0.9975;
            // The target 0.9975 is the middle of the band, so this tolerance is the band 0.995 ...
            // 1.0 itself.
            if (std::fabs(fb) <= 0.0025) {
                reached = true;
                lam_final = b;
                stage = DONE;
                break;
            }
            // The bracket is kept up to date beside Brent's own points, because the regula falsi
            // continues from it.
            if (ev.U <= 1) {
                if (ev.U > U_lo || b > lam_lo) {
                    lam_lo = b;
                    U_lo = ev.U;
                }
            } else {
                lam_hi = b;
                U_hi = ev.U;
            }
            // If the new point lies on the same side as c, the former point becomes c again, so
            // that the root stays enclosed.
            if ((fb > 0) == (fc > 0)) {
                c = a;
                fc = fa;
                d = b - a;
                e = d;
            }
        }
    }

    // Aims at a utilisation of 1 by a straight line between the bracket ends. For 0.9 at factor 1
    // and 1.3 at factor 2 the share is 0.25 and the next factor 1.25.
    void Regula_Falsi() {
        for (int step = 0; step < 100; ++step) {
            double r = (1 - U_lo) / (U_hi - U_lo);
            // Keeps each try away from the ends, where the bracket would hardly shrink.
            r = std::clamp(r, 0.02, 0.98);
            double lam = lam_lo + r * (lam_hi - lam_lo);
            if (!(lam > std::min(lam_lo, lam_hi) && lam < std::max(lam_lo, lam_hi))) lam = (lam_lo + lam_hi) / 2;
            const Eval e = s.At(lam);
            // A value not strictly between the two ends contradicts a rising curve, so the search
            // stops with the lower point found so far.
            if (!e.ok || !e.complete || !(e.U > U_lo && e.U < U_hi)) break;
            if (e.U <= 1) {
                lam_lo = lam;
                U_lo = e.U;
                if (In_Band(U_lo)) {
                    reached = true;
                    lam_final = lam_lo;
                    break;
                }
            } else {
                lam_hi = lam;
                U_hi = e.U;
            }
        }
    }

    // Runs the stages in order; each one leaves in `stage` what remains to be done. The load
    // factor found is then turned into a utilisation and weighed against the direct result.
    int Run(double U1, bool complete1, const TsvForces* forces, const TsvLimits* limits, const TsvSection* section,
            TsvResult* result) {
        Start(U1, complete1);
        if (stage == BELOW) Scale_Up();
        if (stage == ROOT) Brent_Root();
        if (stage == FALSI && have_lo && have_hi) Regula_Falsi();
        // Without a hit in the band the largest factor known to be admissible is used. Zero means
        // that none was found, and the direct result then stays as it is.
        if (!reached) lam_final = have_lo ? lam_lo : 0;
        // the result describes the given forces
        const int last = Calc_Tsv_Utilisation(forces, limits, section, result, nullptr);
        ++Tsv_Search_Stats.evaluations;
        Tsv_Search_Stats.band_reached = reached;
        Tsv_Search_Stats.lambda = lam_final;
        if (lam_final > 0) {
            const double U_pl = 1 / lam_final;
            if (reached) {
                if (result->flags & TSV_RF_U_VALID) {
                    const double U = result->U;
                    // A direct 0.9 stays against a searched 0.8, 0.7 is raised to 0.8, and 1.4 is
                    // replaced by 1.2.
                    if (!((U <= 1 && U_pl <= U) || (U > 1 && U_pl <= 1))) result->U = U_pl;
                } else if (U_pl > 1) {
                    // The direct calculation stopped early and has no overall value, so the
                    // reciprocal load factor fills it and is marked valid.
                    result->U = U_pl;
                    result->flags |= TSV_RF_U_VALID;
                }
            } else if ((result->flags & TSV_RF_U_VALID) && U_pl > result->U) {
                // A factor outside the band is only a lower bound, so its reciprocal may raise the
                // direct utilisation but never lower it.
                result->U = U_pl;
            }
        }
        if (result->U > 990000) Print_Tsv_U_Overflow();
        return last;
    }
};

}  // namespace

// Calculates the given forces directly and searches for the load factor only where that can add
// something. The direct calculation made here is not counted in the statistics.
int Calc_Tsv_Load_Increase(const TsvForces* forces, const TsvLimits* limits, const TsvSection* section,
                           TsvResult* result) {
    Tsv_Search_Stats = TsvSearchStats{};
    if (!result) return 0;
    int search = 0;
    const int rc = Calc_Tsv_Utilisation(forces, limits, section, result, &search);
    if (!forces || !limits || !section) return rc;
    Search s(*forces, *limits, *section, *result);
    const bool complete1 = result->U >= 0 && (result->flags & 0xF) == 0xF;
    const double U1 = complete1 ? result->U : std::max({result->U_tau, result->U_MS, result->U_N, result->U_My, 0.0});
    // No search for the closed rectangle formula, for a negligible load, where the factor would be
    // very large, or for a utilisation already in the band.
    if (!rc || !search || U1 <= 0.005 || In_Band(U1)) {
        if (result->U > 990000) Print_Tsv_U_Overflow();
        return rc;
    }
    return LoadIncrease(s).Run(U1, complete1, forces, limits, section, result);
}

int Calc_Tsv_Section(const TsvForces* forces, const TsvLimits* limits, const SteelSectionDescription*,
                     const SteelSectionRequest* request, const SteelSectionName*, TsvResult* result) {
    if (!request) return 0;
    TsvSection s;
    // The lowest four bits hold the kind of section and the next twenty the option; a word of
    // 0x123 gives kind 3 and option 0x12.
    const int word = Get_Section_Values_Word(*request);
    s.option = (word >> 4) & 0xFFFFF;
    s.kind = word & 0xF;
    Take_Section_Axes(s);
    const auto& x = request->extension;
    // y0, z0, yo, zo, bo, to, yu, zu, bu, tu, ys, zs, hs, ts
    const int order[14] = {TSV_Y0, TSV_Z0, TSV_YO, TSV_ZO, TSV_BO, TSV_TO, TSV_YU, TSV_ZU,
                           TSV_BU, TSV_TU, TSV_YS, TSV_ZS, TSV_HS, TSV_TS};
    for (int i = 0; i < 14; ++i) s.model[static_cast<std::size_t>(i)] = x[static_cast<std::size_t>(order[i])];
    // Null is passed on before the forces are copied, so that the result is still cleared.
    if (!forces) return Calc_Tsv_Load_Increase(forces, limits, &s, result);
    // The section values count V_y and M_z the other way round from the
    // plates, which follow the right-hand rule in y and z: both and the
    // principal angle change sign, so that the plates take the forces about
    // the same axes as the elastic stresses (the weak axis of an angle stays
    // its weak axis).
    TsvForces F = *forces;
    F[1] = -F[1];
    F[5] = -F[5];
    s.alpha = -s.alpha;
    return Calc_Tsv_Load_Increase(&F, limits, &s, result);
}

void Print_Tsv_U_Overflow() {
    std::fputs("tsv: result->U > 0.99e6\n", stdout);
    // Flushed at once, so that the message appears even if the program ends soon afterwards.
    std::fflush(stdout);
}

// An index outside the list, or a missing list, answers 5.
int Get_Indexed_Code(int index, const int* list, int count) {
    return list && index >= 0 && index < count ? list[index] : 5;
}

// ------------------------------------------------------------------ report

namespace {

// Symbol characters of the print font.
constexpr const char* kLe = "\xF3";      // between a limit and the value
constexpr const char* kArrow = "\x88";   // before each utilisation
constexpr const char* kTau = "\xD6";
constexpr const char* kRho = "\xC1";
constexpr const char* kSigma = "\xCC";

}  // namespace

// Prints as far as the calculation got: each block depends on the flag of its stage, so values
// that were never calculated do not appear. Moments are multiplied by 0.01 to turn kNcm into kNm.
int Write_Tsv_Report(std::FILE* f, int, const char* prefix, const TsvResult* r) {
    if (!f || !r) return 0;
    const char* p = prefix ? prefix : "";
    const int fl = r->flags;
    auto shear_line = [&]() {
        std::fprintf(f, "%sAusnutzung aus Schub:  V = %.2f kN,  M\xCE\\xp\xCEr = %.2f kNm  %s  U\xCE\\%s\xCEr = %.3f\n", p, r->V_s,
                     r->Mxp_s * 0.01, kArrow, kTau, r->U_tau);
    };
    if (fl & TSV_RF_RAN) {
        if (fl & TSV_RF_ROUND) {
            shear_line();
            if (fl & TSV_RF_RHO) {
                std::fprintf(f, "%sReduktionsfaktor der Streckgrenze:  %s\xCE\\y,%s\xCEr = %.3f\n", p, kRho, kTau, r->rho_s);
                if (fl & TSV_RF_N_LIMITS) {
                    std::fprintf(f, "%sAusnutzung Normalkraft:  %.2f kN %s N %s %.2f kN,  N = %.2f kN  %s  U\xCE\\N\xCEr = %.3f\n", p,
                                 r->N_min, kLe, kLe, r->N_max, r->N, kArrow, r->U_N);
                    if (fl & TSV_RF_M_LIMITS) {
                        std::fprintf(f, "%sAusnutzung Moment:  %.2f kNm %s M %s %.2f kNm,  M = %.2f kNm  %s  U\xCE\\My\xCEr = %.3f\n", p,
                                     r->M_min_O * 0.01, kLe, kLe, r->M_max_O * 0.01, r->My_O * 0.01, kArrow, r->U_My);
                        if ((fl & TSV_RF_U) && (fl & TSV_RF_U_VALID))
                            std::fprintf(f, "%sAusnutzung aus Teilschnittgr\x94\xE1" "enverfahren:  U\xCE\\%s\xCEr = %.3f\n", p, kSigma, r->U);
                    }
                }
            }
        } else if (fl & TSV_RF_RECTANGLE) {
            shear_line();
            std::fprintf(f, "%sAusnutzung aus y-Biegung:  N = %.2f kN,  M\xCE\\y\xCEr = %.2f kNm  %s  U\xCE\\My\xCEr = %.3f\n", p, r->N,
                         r->My_O * 0.01, kArrow, r->U_My);
            // Rectangle stores M_z in both flange moments, so reading MSa_u here gives the moment
            // about the z axis.
            std::fprintf(f, "%sAusnutzung aus y/z-Biegung:  M\xCE\\z\xCEr = %.2f kNm,  U\xCE\\My\xCEr = %.3f  %s  U\xCE\\Myz\xCEr = %.3f\n", p,
                         r->MSa_u * 0.01, r->U_My, kArrow, r->U_MS);
            std::fprintf(f, "%sAusnutzung aus Schub und Biegung:  U\xCE\\%s\xCEr = %.3f\n", p, kSigma, r->U);
        } else {
            const bool o = fl & TSV_RF_TOP, u = fl & TSV_RF_BOTTOM, s = fl & TSV_RF_WEB;
            if (o)
                std::fprintf(f, "%sTeilschnittgr\x94\xE1" "en Gurt oben:  V\xCE\\o\xCEr = %.2f kN,  M\xCE\\xp,o\xCEr = %.2f kNm,  M\xCE\\Sa,o\xCEr = %.2f kNm\n",
                             p, r->V_o, r->Mxp_o * 0.01, r->MSa_o * 0.01);
            if (u)
                std::fprintf(f, "%sTeilschnittgr\x94\xE1" "en Gurt unten:  V\xCE\\u\xCEr = %.2f kN,  M\xCE\\xp,u\xCEr = %.2f kNm,  M\xCE\\Sa,u\xCEr = %.2f kNm\n",
                             p, r->V_u, r->Mxp_u * 0.01, r->MSa_u * 0.01);
            if (s)
                std::fprintf(f, "%sTeilschnittgr\x94\xE1" "en Steg:  V\xCE\\s\xCEr = %.2f kN,  M\xCE\\xp,s\xCEr = %.2f kNm\n", p, r->V_s,
                             r->Mxp_s * 0.01);
            // The literal is split after the hex escape because the next letter is itself a hex
            // digit and would otherwise be read as part of the escape.
            std::fprintf(f, "%sTeilschnittgr\x94\xE1" "en Hauptbiegung (Schwerpunkt):  N = %.2f kN,  M\xCE\\y,s\xCEr = %.2f kNm\n", p, r->N,
                         r->My_S * 0.01);
            // Prints one value per plate present, with a comma from the second one on. The format
            // has to take separator, plate letter and number in this order. Flange bending leaves
            // out the web.
            auto parts = [&](const char* fmt3, double vo, double vu, double vs, bool web) {
                const char* sep = "";
                if (o) {
                    std::fprintf(f, fmt3, sep, "o", vo);
                    sep = ",";
                }
                if (u) {
                    std::fprintf(f, fmt3, sep, "u", vu);
                    sep = ",";
                }
                if (web && s) std::fprintf(f, fmt3, sep, "s", vs);
            };
            std::fprintf(f, "%sAusnutzung aus Schub:", p);
            parts("%s  U\xCE\\\xD6,%s\xCEr = %.3f", r->U_tau_o, r->U_tau_u, r->U_tau_s, true);
            std::fprintf(f, "  %s  U\xCE\\%s\xCEr = %.3f\n", kArrow, kTau, r->U_tau);
            if (fl & TSV_RF_RHO) {
                std::fprintf(f, "%sReduktionsfaktoren der Streckgrenzen: ", p);
                parts("%s  \xC1\xCE\\y,\xD6,%s\xCEr = %.3f", r->rho_o, r->rho_u, r->rho_s, true);
                std::fprintf(f, "\n");
                std::fprintf(f, "%sAusnutzung aus Gurtbiegung M\xCE\\Sa\xCEr: ", p);
                parts("%s  U\xCE\\MS,%s\xCEr = %.3f", r->U_MS_o, r->U_MS_u, 0, false);
                std::fprintf(f, "  %s  U\xCE\\MS\xCEr = %.3f\n", kArrow, r->U_MS);
                if (fl & TSV_RF_N_LIMITS) {
                    if (o)
                        std::fprintf(f, "%sGrenznormalkr\x84" "fte Gurt oben:  %.2f kN %s N\xCE\\o\xCEr %s %.2f kN\n", p, r->No_min, kLe, kLe,
                                     r->No_max);
                    if (u)
                        std::fprintf(f, "%sGrenznormalkr\x84" "fte Gurt unten:  %.2f kN %s N\xCE\\u\xCEr %s %.2f kN\n", p, r->Nu_min, kLe,
                                     kLe, r->Nu_max);
                    if (s)
                        std::fprintf(f, "%sGrenznormalkr\x84" "fte Steg:  %.2f kN %s N\xCE\\s\xCEr %s %.2f kN\n", p, r->Ns_min, kLe, kLe,
                                     r->Ns_max);
                    std::fprintf(f, "%sAusnutzung Normalkraft:  %.2f kN %s N %s %.2f kN  %s  U\xCE\\N\xCEr = %.3f\n", p, r->N_min, kLe,
                                 kLe, r->N_max, kArrow, r->U_N);
                    if (fl & TSV_RF_M_LIMITS)
                        std::fprintf(f, "%sAusnutzung y-Moment (Schwerpunkt):  %.2f kNm %s M\xCE\\y,s\xCEr %s %.2f kNm  %s  U\xCE\\My\xCEr = %.3f\n",
                                     p, r->M_min_S * 0.01, kLe, kLe, r->M_max_S * 0.01, kArrow, r->U_My);
                }
            }
        }
    }
    // Left out for rectangles, whose utilisation comes from the closed formula and not from a load
    // increase. For the other kinds it prints even if the blocks above stopped early, since the
    // search may have supplied the value.
    if ((fl & TSV_RF_U_VALID) && !(fl & TSV_RF_RECTANGLE))
        std::fprintf(f, "%sAusnutzung aus Laststeigerung der Teilschnittgr\x94\xE1" "en:  U\xCE\\%s,pl\xCEr = %.3f\n", p, kSigma, r->U);
    return 1;
}
