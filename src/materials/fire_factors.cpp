// Fire factors of DIN EN 1995-1-2: k_fi, k0, the charring depth, the
// residual section of a beam and the factors of connections in fire.

#include "materials/fire_factors.h"

#include <algorithm>
#include <cmath>

#include "materials/fastener_catalogue.h"

// The groups do not overlap, so their order is free. Types in no group, such as 12 or 14 to 16,
// get the neutral factor 1.0.
double Get_Material_Kfi(int material_type) {
    if (material_type == 0 || material_type == 1) return 1.25;
    if (material_type == 10 || material_type == 11 || material_type == 13) return 1.1;
    if (material_type >= 2 && material_type <= 9) return 1.15;
    if (material_type >= 17 && material_type <= 19) return 1.1;
    if (material_type >= -13 && material_type <= -11) return 1.1;
    return 1.0;
}

// Rises linearly to 1, over 20 minutes or, with protection lasting at least that long, over t_ch.
// At t = 15 it is 0.75 unprotected and 0.5 with t_ch = 30. The second test also keeps the divisor
// at 20 or more.
double Calc_K0_Fire(int is_protected, double t, double t_ch) {
    if (t < 20.0 && (!is_protected || t_ch < 20.0)) return t / 20.0;
    if (is_protected && t_ch >= 20.0 && t < t_ch) return t / t_ch;
    return 1.0;
}

// With beta 0.8, 10 minutes give 8 + 0.5 * 7 = 11.5 and 30 minutes give 24 + 7 = 31.
double Calc_Unprotected_Charring_Depth(double beta, double t) {
    constexpr double d0 = 7.0;
    return beta * t + Calc_K0_Fire(0, t, 0.0) * d0;
}

// Where one face stays unburnt, the centre shifts by d / 2. For 120 x 240 and d = 31, case 0
// leaves 58 x 178, case 1 leaves 58 x 209 with offset -15.5.
BeamResidualSection Beam_Residual_Section(int exposure_case, double d, double b, double h) {
    switch (exposure_case) {
    case 0: return {b - 2 * d, h - 2 * d, 0, 0};
    case 1: return {b - 2 * d, h - d, 0, -d / 2};
    case 3: return {b - 2 * d, h - d, 0, d / 2};
    case 2: return {b - d, h - 2 * d, -d / 2, 0};
    case 4: return {b - d, h - 2 * d, d / 2, 0};
    default: return {b, h, 0, 0};
    }
}

// k3 * beta is a divisor and must not be zero. A non-zero flag ignores t_ch and k2 and caps the
// result at twice t_f.
double Calc_Fire_Time_Ta(int flag, double t_f, double t_ch, double c, double beta, double k2, double k3) {
    if (flag != 0) return std::min(t_f + c / (k3 * beta), 2.0 * t_f);
    return t_f + (c - beta * k2 * (t_f - t_ch)) / (k3 * beta);
}

FireFastener Fire_Fastener_Of(int kind) {
    if (kind == kFastenerDowel) return FireFastener::Dowel;
    if (kind == kFastenerBolt) return FireFastener::Bolt;
    if (kind == kFastenerStaple) return FireFastener::Staple;
    if (kind == kFastenerNail || (kind >= kFastenerSpecialNailFirst && kind <= kFastenerSpecialNailLast) ||
        (kind >= kFastenerSpecialNail2First && kind <= kFastenerSpecialNail2Last) || kind == kFastenerSimpsonCna)
        return FireFastener::Nail;
    if (kind == kFastenerRingA1 || kind == kFastenerDiscC1 || kind == kFastenerDiscC5 || kind == kFastenerDiscC10 ||
        kind == kFastenerDiscB1 || kind == kFastenerDiscC2 || kind == kFastenerDiscC11)
        return FireFastener::Connector;
    // Catches every remaining code, including Simpson CSA and the codes for glued and no
    // connection.
    return FireFastener::Screw;
}

ConnectionFireFactors Connection_Fire_Factors(FireFastener fastener, bool steel_sides, double d_mm, double t_minutes) {
    ConnectionFireFactors f;
    f.k_fi = steel_sides ? 1.05 : 1.15;
    // DIN EN 1995-1-2, Table 6.3: k [1/min] and the longest time it holds.
    const bool dowel_size = d_mm >= 12.0 - 1e-9;
    // The small tolerance on 12 mm accepts a diameter just below it from rounding. Each assignment
    // replaces the whole struct, so k_fi is passed through.
    switch (fastener) {
    case FireFastener::Nail:
    case FireFastener::Screw: f = {true, 0.08, 20, 0, f.k_fi}; break;
    case FireFastener::Bolt:
        if (dowel_size) f = {true, steel_sides ? 0.085 : 0.065, 30, 0, f.k_fi};
        break;
    case FireFastener::Dowel:
        if (dowel_size) f = {true, steel_sides ? 0.085 : 0.04, steel_sides ? 30.0 : 40.0, 0, f.k_fi};
        break;
    case FireFastener::Connector: f = {true, 0.065, 30, 0, f.k_fi}; break;
    case FireFastener::Staple: break;
    }
    // Time is not limited here: screws at 20 minutes give exp(-1.6), about 0.20. Staples and thin
    // bolts or dowels skip this.
    if (f.known) f.eta = std::exp(-f.k * t_minutes);
    return f;
}
