// Width-to-thickness classification of the plates of a steel section: c/t
// limits of classes 1, 2 and 3 per plate from its edge stresses (DIN 18800-1
// Tables 12-15 and 18, DIN EN 1993-1-1 Table 5.2 with k_sigma of DIN EN
// 1993-1-5 Tables 4.1/4.2, DIN EN 1999-1-1 Table 6.2), and the largest c/t
// utilisation per class of outstand and internal plates.

#include "steel/plate_classes.h"

#include <algorithm>
#include <cmath>

// Works out how slender a plate may be for classes 1 to 3 and rates a section's plates against
// those limits. Classify_Section_Plates copies the material data and edge stresses of each plate
// into a PlateLimitInput, lets Calc_Plate_Slenderness_Limits fill a PlateLimits, and divides the
// plate's c/t by each limit. A limit of 0 means no limit, and the caller skips it. The largest
// ratios are kept per group and overall, so the result builds up over the plates and starts from a
// cleared record.
int Calc_Plate_Slenderness_Limits(const PlateLimitInput* in, PlateLimits* out) {
    PlateLimits L;
    L.eps = L.eps_3 = L.alpha = L.psi = 1.0;
    L.k_sigma = 0.0;
    if (!in) {
        if (out) *out = L;
        return 0;
    }
    const int code = in->code;
    int kind = in->kind;
    if (kind == PLATE_NONE) {
        L.k_sigma = 1.0;
        if (out) *out = L;
        return 1;
    }
    // Compression is negative in the input; from here on it is positive, and c1 becomes the edge
    // with the larger compression.
    double c1 = -in->sigma_1, c2 = -in->sigma_2;
    if (c2 > c1) {
        std::swap(c1, c2);
        // Swapping the edges moves the free edge to the other end, so the two outstand kinds must
        // change places too. Kinds 2 and -1 are symmetric and stay.
        if (kind == 0) kind = 1;
        else if (kind == 1) kind = 0;
    }
    // Without noticeable compression the limits stay 0. Returning here also keeps c2 / c1 from
    // dividing by zero when f_y is not negative.
    if (c1 <= 0.00001 * in->f_y) {
        L.alpha = 0.0;
        L.psi = -1000.0;
        L.k_sigma = 1.0;
        if (out) *out = L;
        return 1;
    }
    const bool alu = code == 2;
    double e = (in->options & PLATE_OPT_EPS_FACTOR) ? in->eps_factor : 1.0;
    // For f_y = 355 under code 1 this gives sqrt(235 / 355) = 0.814.
    if (in->f_y > 0) e *= std::sqrt((code == 0 ? 240.0 : code == 2 ? 250.0 : 235.0) / in->f_y);
    if (in->E > 0) e *= std::sqrt(in->E / (alu ? 70000.0 : 210000.0));
    double e3 = e;
    const bool raise = code == 0 || (code == 1 && (in->options & PLATE_OPT_STRESS_RATIO));
    // Only class 3 gains from a low stress: with f_d = 235 and c1 = 117.5 the factor is sqrt(2) =
    // 1.414.
    if (raise && in->f_d > 0 && c1 < in->f_d) e3 = e * std::sqrt(in->f_d / c1);
    // The stress ratio is kept at -1 or above (the tables end there).
    const double psi = std::max(c2 / c1, -1.0);
    // Compressed share of the width: psi = -0.5 gives 1 / 1.5 = 0.667, and psi = -1 gives 0.5.
    const double alpha = (psi >= 0 || (in->options & PLATE_OPT_ALPHA_ONE)) ? 1.0 : 1.0 / (1.0 - psi);
    double ks = 1.0;
    // Uniform compression, psi = 1, gives 8.2 / 2.05 = 4.0 here and about 0.43 for both outstand
    // kinds.
    if (kind == 2) ks = psi > 0 ? 8.2 / (psi + 1.05) : 7.81 - 6.29 * psi + 9.78 * psi * psi;
    else if (kind == 1) ks = psi >= 0 ? 0.578 / (psi + 0.34) : 1.7 - 5 * psi + 17.1 * psi * psi;
    else if (kind == 0) ks = 0.57 - 0.21 * psi + 0.07 * psi * psi;
    L.eps = e;
    L.eps_3 = e3;
    L.alpha = alpha;
    L.psi = psi;
    L.k_sigma = ks;
    std::array<double, 3>& lim = L.limit;
    if (alu) {
        const bool b = in->options & PLATE_OPT_ALU_CLASS_B, w = in->options & PLATE_OPT_ALU_WELDED;
        static constexpr double outstand[4][3] = {{3, 4.5, 6}, {2.5, 4, 5}, {3.5, 4.5, 5}, {3, 3.5, 4}};
        static constexpr double internal[4][3] = {{11, 16, 22}, {9, 13, 18}, {13, 16.5, 18}, {10, 13.5, 15}};
        // Rows 0 and 1 are the default class, unwelded and welded; rows 2 and 3 are class B in the
        // same order.
        const int row = (b ? 2 : 0) + (w ? 1 : 0);
        for (int i = 0; i < 3; ++i) {
            if (kind == 2) lim[i] = internal[row][i] * e / (0.7 + 0.3 * psi);
            else if (kind == 1) lim[i] = outstand[row][i] * e / (0.7 + 0.3 * psi);
            else if (kind == 0) lim[i] = outstand[row][i] * e;
            else if (kind == -1) lim[i] = std::pow(internal[row][i] * e, 2) / 9;
        }
    } else if (code == 0) {
        if (kind == 2) {
            const double a = psi > 0 ? 1.0 : alpha;
            lim = {32 * e / a, 37 * e / a,
                   (psi > 0 ? (1 - 0.278 * psi - 0.025 * psi * psi) : 1.0) * 27.1367 * e3 * std::sqrt(ks)};
        } else if (kind == 1 || kind == 0) {
            lim = {9 * e, 11 * e, 19.6876 * e3 * std::sqrt(ks)};
            L.alpha = 1.0;
        } else if (kind == -1) {
            lim = {50 * e * e, 70 * e * e, (90 - 10 * (psi + 1)) * e3 * e3};
        }
    } else {
        if (kind == 2) {
            // Both branches meet at alpha = 0.5, where 396 / 5.5 = 72. At alpha = 1 the limits are
            // 33, 38 and 42 times epsilon.
            if (psi > 0 || alpha > 0.5)
                lim = {396 * e / (13 * alpha - 1), 456 * e / (13 * alpha - 1), 42 * e3 / (0.67 + 0.33 * psi)};
            else
                lim = {72 * e, 83 * e, 42 * e3 / (0.67 + 0.33 * psi)};
        } else if (kind == 1) {
            lim = {9 * e / (alpha * std::sqrt(alpha)), 10 * e / (alpha * std::sqrt(alpha)), 21 * e3 * std::sqrt(ks)};
        } else if (kind == 0) {
            lim = {9 * e / alpha, 10 * e / alpha, 21 * e3 * std::sqrt(ks)};
        } else if (kind == -1) {
            lim = {50 * e * e, 70 * e * e, 90 * e3 * e3};
        }
    }
    if (out) *out = L;
    return 1;
}

int Classify_Section_Plates(const PlateClassRequest& rq, std::span<const SectionPlate> plates,
                            PlateClassResult* result) {
    if (!result) return 0;
    PlateClassResult& R = *result;
    R = PlateClassResult{};
    for (const SectionPlate& p : plates) {
        if (p.kind == PLATE_NONE) continue;
        PlateLimitInput in;
        in.code = rq.code;
        in.options = rq.options;
        in.kind = p.kind;
        in.f_y = rq.f_y;
        in.E = rq.E;
        in.f_d = rq.f_d;
        in.eps_factor = rq.eps_factor;
        in.sigma_1 = p.sigma_1;
        in.sigma_2 = p.sigma_2;
        PlateLimits L;
        Calc_Plate_Slenderness_Limits(&in, &L);
        const double ratio = std::max(0.0, p.c_t);
        std::array<double, 3>& group = (p.kind == 0 || p.kind == 1) ? R.outstand : R.internal;
        for (int k = 0; k < 3; ++k) {
            // A plate without compression has no limits and must not be divided by zero.
            if (L.limit[k] <= 0) continue;
            const double u = ratio / L.limit[k];
            if (u > group[k]) {
                group[k] = u;
                // The nested test misses nothing, because overall[k] is never below either group's
                // value.
                if (u > R.overall[k]) {
                    R.overall[k] = u;
                    if (k < 2) R.eps_12 = L.eps;
                    else R.eps_3 = L.eps_3;
                }
            }
        }
        if ((rq.options & PLATE_OPT_STRESS_RATIO) && L.eps_3 > 0 && L.eps * group[2] / L.eps_3 > 1)
            R.class4 = std::max(R.class4, group[2] * group[2]);
    }
    return 1;
}
