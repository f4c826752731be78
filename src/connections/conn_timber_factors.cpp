// Stand-alone design formulas of timber engineering kept with the connection
// module: notch shear factor, reduction and interaction factors, four-times
// rules, buckling of members (DIN EN 1995-1-1 6.3.2), minimum thicknesses
// without predrilling (8.3.1.2), a hole clearance, a fastener-kind predicate
// and the defaults of a user-defined approved screw.

#include "connections/conn_timber_factors.h"

#include <algorithm>
#include <cmath>

#include "connections/conn_design_code.h"

// Evaluates closed formulas on plain numbers; no function keeps state, so results depend on the
// arguments alone. Most stand by themselves, but the buckling functions form a chain: a relative
// slenderness and the straightness factor give k, and k with the same slenderness gives the
// buckling factor. Where a guard exists it answers with a fixed value such as -1, 0 or 1 instead
// of dividing by a tiny number, so callers must tell that value from a real result.
double Calc_Notch_Shear_Factor(double k_n, double i, double h, double alpha, double x) {
    const double sh = std::sqrt(h);
    const double k = k_n * (1.0 + 1.1 * std::pow(i, 1.5) / sh) /
                     (sh * (std::sqrt(alpha * (1.0 - alpha)) + 0.8 * (x / h) * std::sqrt(1.0 / alpha - alpha * alpha)));
    // For alpha = 1 (no notch) both roots in the denominator vanish, k becomes infinite and the
    // cap returns 1.
    return std::min(1.0, k);
}

double Calc_Length_Ratio_Factor(double a, double b, double c) {
    // The two branches meet at b = c, where the product reduces to (b/a)(a/b) = 1. Example: a =
    // 200, b = 100, c = 50 gives 0.75 * 2 = 1.5.
    if (b > c) return (1.0 - c * (a - b) / (a * b)) * (a / b);
    return 1.0;
}

namespace {
double Interaction(double a, double b, double c, double d, double factor) {
    const double e = a * d;
    const double x = e / (factor * b);
    const double y = d * e / c;
    // The 1 under the root keeps the result at or below 1. Example: a = 3, b = 2, c = 4, d = 1,
    // factor 0.75 gives x = 2, y = 0.75 and 1/sqrt(5.5625) = 0.424.
    return 1.0 / std::sqrt(x * x + 1.0 + y * y);
}
}  // namespace

double Calc_Interaction_Factor_075(double a, double b, double c, double d) {
    return std::min(1.0, Interaction(a, b, c, d, 0.75));
}

double Calc_Interaction_Factor_15(double a, double b, double c, double d) { return Interaction(a, b, c, d, 1.5); }

double Calc_Two_Ratio_Factor(double a, double b, double c, double* e_out, double* d_out) {
    const double e = (a - c) / a;
    const double d = (a - b - c) / (a - c);
    if (e_out) *e_out = e;
    if (d_out) *d_out = d;
    return d * (2.0 * (1.0 - d) * (1.0 - d) + 1.0) * (2.0 - e);
}

double Calc_Cubic_Ratio_Factor(double a, double b, double c, double* d_out) {
    const double d = b / a;
    if (d_out) *d_out = d;
    return (1.0 - 3.0 * d * d + 2.0 * d * d * d) * c;
}

double Calc_Cubic_Ratio_Factor_Complement(double a, double b, double c, double* d_out) {
    const double d = b / a;
    if (d_out) *d_out = d;
    const double dc = 1.0 - d;
    // With dc = 1 - d this polynomial equals 1 - 3 d^2 + 2 d^3, so the result is 1.3 times that of
    // Calc_Cubic_Ratio_Factor; at d = 0.5 both polynomials give 0.5.
    return (3.0 * dc * dc - 2.0 * dc * dc * dc) * 1.3 * c;
}

double Calc_Stepped_Linear_Factor(double x) {
    if (x > 1000.0) return 2.0;
    if (x <= 250.0) return 4.0;
    // The pieces join without a jump: 4 at 250, 2.75 at 500 from either line, and 2 at 1000.
    if (x <= 500.0) return 5.25 - 0.005 * x;
    return 3.5 - 0.0015 * x;
}

double Calc_Mean_Or_Weighted(int flag, double a, double b) {
    if (flag == 0) return (a + b) / 2.0;
    if (flag == 1) return 0.353 * a + 0.5 * b;
    return -1.0;
}

double Calc_Min_Plus_Share(int flag, double b, double c, double d) {
    if (flag == 0) return std::min(b, c);
    if (flag == 1) return std::min(b, c) + 0.15 * d;
    return -1.0;
}

double Calc_Size_Factor_450(double x) {
    if (x > 0.001) return std::min(1.0, std::sqrt(450.0 / x));
    return -1.0;
}

double Calc_Cubic_Moment_Term(double a, double b, double c) {
    if (c > 0.001) return (3.0 - b * b / (c * c)) * a * b / (4.0 * c);
    return -1.0;
}

double Calc_Ratio_0008(double a, double b) {
    if (b > 0.001) return 0.008 * a / b;
    return -1.0;
}

double Calc_Half_Product(double a, double b, double c, double d) {
    if (a > 0.001 && b > 0.001 && c > 0.001 && d > 0.001) return 0.5 * a * b * c * d;
    return -1.0;
}

double Calc_Power_Ratio_Factor(double a, double b, double c) {
    if (b > 0.001) return std::pow(c / b, 0.8) * (1.0 + a / b) * 1.84;
    // The fallback here is a neutral 1, not the -1 of the neighbouring guards.
    return 1.0;
}

double Calc_Angle_Strength(double alpha, double f, double f2, double f3) {
    if (!(f > 0.0 && f2 > 0.0 && f3 > 0.0)) return 0.0;
    const double s = std::sin(alpha);
    const double co = std::cos(alpha);
    // The halves double f2 and f3: at 90 degrees the result is 2 f2, so f = 24 and f2 = 2.5 give
    // 24/4.8 = 5. At 0 degrees it is f.
    const double x = s * s * f / (2.0 * f2);
    const double y = s * co * f / (2.0 * f3);
    return f / std::sqrt(x * x + y * y + std::pow(co, 4));
}

double Calc_Angle_Stiffness_Factor(double a, double b, double c, double alpha) {
    if (std::fabs(b) < 1e-8 || std::fabs(c) < 1e-8) return 1e-7;
    const double s = std::sin(alpha);
    const double co = std::cos(alpha);
    return 1.0 / (s * s * a / b + co * s * a / c + co * co);
}

double Calc_Hole_Clearance_Diameter(double d) {
    // The odd bounds keep nominal sizes in their class: 16 becomes 18 and 24 becomes 26, while 30
    // becomes 33.
    if (d < 15.99) return d + 1.0;
    if (d < 24.001) return d + 2.0;
    return d + 3.0;
}

int Is_Four_Times_Rule_A(double a, double b, double c, double d) { return 4.0 * a <= d - (b - c) ? 1 : 0; }

int Is_Four_Times_Rule_B(double a, double b, double c) { return a - c >= 4.0 * b ? 1 : 0; }

double Calc_Max_Min_Ratio_Factor(int flag, double a, double b) {
    if (flag != 0) return 1.2;
    return std::min(2.0, 1.0 + 0.15 * std::max(a, b) / std::min(a, b));
}

bool Is_Nail_Or_Screw_Kind(int kind) { return (kind >= 0 && kind <= 24) || (kind >= 34 && kind <= 46); }

bool Init_User_Screw_Defaults(int kind, UserScrewDefaults& record) {
    if (kind != 43 && kind != 44) return false;
    // The two systems differ only in the name and in the second and last integer; the numeric
    // values are shared.
    const bool assy = kind == 43;
    record.system_name = assy ? "Assy" : "Spax";
    record.system_name.resize(26, ' ');
    record.flag = 1;
    record.ints = {1, assy ? 6 : 1, 2, 0, 0, 0, assy ? 1 : 3};
    record.values = {8.0, 10.0, 5.0, 100.0, 20.0, 20.0, 28.0, 90.0};
    return true;
}

double Calc_Root_Product_Ratio(double a, double b, double c, double d) { return a * std::sqrt(b * c) / d; }

double Get_Straightness_Factor(int material_type) {
    // The cast turns negative types into large numbers, so they get 0.1.
    const unsigned type = static_cast<unsigned>(material_type);
    return type <= 1u ? 0.2 : 0.1;
}

double Calc_Root_Ratio_Over_Pi(double a, double b, double c) { return (a / kConnPi) * std::sqrt(b / c); }

double Calc_Instability_Factor_K(double beta_c, double lambda_rel) {
    return 0.5 * ((lambda_rel - 0.3) * beta_c + 1.0 + lambda_rel * lambda_rel);
}

double Calc_Buckling_Factor_Kc(double k, double lambda_rel) {
    // The cap acts below lambda_rel = 0.3, where the quotient is exactly 1. Example: beta_c = 0.2
    // and lambda_rel = 1 give k = 1.07 and a factor of about 0.69.
    return std::min(1.0, 1.0 / (k + std::sqrt(k * k - lambda_rel * lambda_rel)));
}

double Calc_Relative_Slenderness(double a, double b) {
    if (std::fabs(b) > 1e-17) return std::sqrt(a / b);
    return 0.0;
}

// For rho = 350 both terms are 84 at d = 6; thicker fasteners are governed by the density term,
// e.g. 129.5 against 112 at d = 8.
double Calc_Min_Thickness_Splitting(double d, double rho) { return std::max(14.0 * d, (13.0 * d - 30.0) * rho / 200.0); }

// Both terms are half of those in Calc_Min_Thickness_Splitting, so the governing term changes at
// the same diameter.
double Calc_Min_Thickness_Nailed(double d, double rho) { return std::max(7.0 * d, (13.0 * d - 30.0) * rho / 400.0); }
