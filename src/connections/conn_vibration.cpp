// Formulas of the floor vibration check: natural frequency, the span-ratio
// factor, the stiffness-ratio term of floors with transverse stiffness and the
// limit of the velocity criterion.

#include "connections/conn_vibration.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// pi/2 as the frequency formulas have always written it.
constexpr double kHalfPi = 1.570796326795;
// Fourth root of 1000: the stiffness ratio taken for a floor without
// transverse stiffness.
constexpr double kRootRatio1000 = 5.623413251903491;
}  // namespace

// Reads the curve as three straight pieces that meet at 120 (a = 1) and 80 (a = 2). The bounds lie
// slightly outside 0.5 and 4 so that rounded end values still get an answer; a = 3 gives 65.
double Calc_Vibration_Limit_B(double a) {
    if (!(a >= 0.499)) return -1.0;  // also catches NaN
    if (a < 1.0) return 150.0 - (a - 0.5) * 60.0;
    if (a < 2.0) return 120.0 - (a - 1.0) * 40.0;
    if (a < 4.001) return 80.0 - (a - 2.0) * 15.0;
    return -1.0;
}

double Calc_Span_Ratio_Poly(double l1, double l2) {
    if (l2 == 0.0 || std::isnan(l1) || std::isnan(l2)) return -1.0;
    const double r = l1 / l2;
    // For equal spans the coefficients add up to about 0.9993, so the factor is practically 1
    // there.
    return 1.55743 - 1.763639 * r + 5.954181 * r * r - 11.35562 * std::pow(r, 3) + 10.29283 * std::pow(r, 4) -
           3.685897 * std::pow(r, 5);
}

double Calc_Span_Ratio_Factor(double r) {
    struct Node {
        double r, v, delta;
    };
    // Each row holds the left end of a 0.1 wide interval, the value there and the rise to the next
    // row. v + delta must equal the next v, or the curve jumps.
    static constexpr std::array<Node, 9> nodes{{{0.0, 0.912, 0.006},
                                                 {0.1, 0.918, 0.009},
                                                 {0.2, 0.927, 0.007},
                                                 {0.3, 0.934, 0.017},
                                                 {0.4, 0.951, 0.018},
                                                 {0.5, 0.969, 0.031},
                                                 {0.6, 1.0, 0.05},
                                                 {0.7, 1.05, 0.1},
                                                 {0.8, 1.15, 0.25}}};
    // Written negated so that NaN also ends here and never reaches the table.
    if (!(r < 0.9)) return 2.0;
    std::size_t k = 0;
    // The nodes ascend, so the last match is the interval holding r; r = 0.65 picks 0.6 and yields
    // 1.0 + 0.05 * 0.05 / 0.1 = 1.025.
    for (std::size_t i = 1; i < nodes.size(); ++i)
        if (r >= nodes[i].r) k = i;
    const Node& n = nodes[k];
    return n.v + (r - n.r) * n.delta / 0.1;
}

double Calc_Natural_Frequency(double l, double EI, double m) {
    if (!(l > 0.0) || !(EI >= 0.0) || !(m > 0.0)) return -1.0;
    // Example: l = 5, EI = 1000000 and m = 100 give 0.0628 * 100 = 6.28 Hz. EI = 0 is accepted and
    // gives 0.
    return kHalfPi / (l * l) * std::sqrt(EI / m);
}

double Calc_Stiffness_Ratio_Term(double b, double l, double EI_l, double EI_q) {
    if (!(l > 0.0) || !(EI_l >= 0.0) || std::isnan(EI_q)) return -1.0;
    const double e = b / l;
    // Tested before the division, so a zero EI_q never becomes a divisor.
    if (EI_q < 1e-6) return e * kRootRatio1000;
    return e * std::sqrt(std::sqrt(EI_l / EI_q));
}

double Calc_Plate_Frequency_Factor(double x) {
    if (x == 0.0 || std::isnan(x)) return -1.0;
    return std::sqrt(1.0 + 1.0 / std::pow(x, 4));
}

double Calc_Two_Way_Frequency(double l, double b, double EI_l, double EI_q, double m) {
    if (!(l > 0.0) || !(b > 0.0) || !(EI_l > 0.0) || !(EI_q >= 0.0) || !(m > 0.0)) return -1.0;
    // The last root equals Calc_Plate_Frequency_Factor applied to Calc_Stiffness_Ratio_Term when
    // EI_q is at least 1e-6. With EI_q = 0 it is 1 and the strip frequency of
    // Calc_Natural_Frequency remains.
    return kHalfPi / (l * l) * std::sqrt(EI_l / m) * std::sqrt(1.0 + EI_q * std::pow(l, 4) / (std::pow(b, 4) * EI_l));
}
