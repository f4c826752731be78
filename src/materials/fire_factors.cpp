// Fire factors of DIN EN 1995-1-2 shared by the CLT fire design of the
// materials and by the timber connections.

#include "materials/fire_factors.h"

#include <algorithm>

double Calc_K0_Fire(int is_protected, double t, double t_ch) {
    if (t < 20.0 && (!is_protected || t_ch < 20.0)) return t / 20.0;
    if (is_protected && t_ch >= 20.0 && t < t_ch) return t / t_ch;
    return 1.0;
}

double Calc_Unprotected_Charring_Depth(double beta, double t) {
    constexpr double d0 = 7.0;
    return beta * t + Calc_K0_Fire(0, t, 0.0) * d0;
}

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

double Calc_Fire_Time_Ta(int flag, double t_f, double t_ch, double c, double beta, double k2, double k3) {
    if (flag != 0) return std::min(t_f + c / (k3 * beta), 2.0 * t_f);
    return t_f + (c - beta * k2 * (t_f - t_ch)) / (k3 * beta);
}
