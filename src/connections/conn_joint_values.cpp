// Stand-alone values of a joint: slip modulus, washer diameters, kc,90,
// compression capacity of fully threaded screws, hole areas, result labels and
// the effective number of fasteners in a row.

#include "connections/conn_joint_values.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "connections/conn_design_code.h"
#include "connections/conn_factors.h"
#include "connections/conn_predicates.h"
#include "materials/fastener_catalogue.h"
#include "materials/material_accessors.h"
#include "nad/nad_ec3.h"

// --- Slip modulus, washers, kc,90 -------------------------------------------------

double Calc_Slip_Modulus(int kind, int predrilled, double d, int type_1, int grade_1, double t1, int type_2,
                         int grade_2, double t2, const User_Material* user) {
    // DIN EN 1995-1-1, 7.1: the mean densities, sqrt(rho_m,1 rho_m,2) for two
    // timber members (the class's tabled rho_mean, 1.2 rho_k where its table
    // gives none); DIN 1052 takes the characteristic ones.
    const bool ec5 = Design_Code_Is_EC5();
    // Both accessors share one signature, so the code is chosen once and both members get their
    // density on the same basis.
    const auto density = ec5 ? Get_Material_Mean_Density : Get_Material_Density;
    double rho_1 = 0.0, rho_2 = 0.0;
    density(type_1, grade_1, t1, &rho_1, user);
    density(type_2, grade_2, t2, &rho_2, user);
    const bool plate_1 = Is_Metal_Plate(type_1) != 0;
    const bool plate_2 = Is_Metal_Plate(type_2) != 0;
    // A metal plate adds no density of its own, so the other member's value is used alone. Two
    // timbers of 350 and 420 give sqrt(147000), about 383.
    const double rho = plate_1 ? rho_2 : plate_2 ? rho_1 : std::sqrt(rho_1 * rho_2);
    const double r15 = std::pow(rho, 1.5);
    double k = 0.0;
    // A kind that matches no branch leaves k at 0, so a caller dividing by the slip modulus must
    // expect zero.
    if (kind == 0 || Is_Special_Nail(kind)) {
        // Predrilling makes k linear in d. Without it, d = 4 and rho = 420 under EC5 give 8607 *
        // 3.03 / 30, about 870 N/mm.
        k = predrilled ? r15 * d / (ec5 ? 23.0 : 20.0) : r15 * std::pow(d, 0.8) / (ec5 ? 30.0 : 25.0);
    } else if (kind == 1) {
        k = 2.0 * r15 * std::pow(d, 0.8) / (ec5 ? 80.0 : 60.0);
    } else if (Is_Wood_Screw(kind) || Is_Screw_System(kind) || kind == 29 || kind == 30) {
        k = r15 * d / (ec5 ? 23.0 : 20.0);
    } else if (kind == 25 || kind == 31) {
        k = (ec5 ? 0.5 : 0.6) * rho * d;
    } else if (kind == 26 || kind == 27 || kind == 32) {
        k = (ec5 ? 0.375 : 0.3) * rho * d;
    } else if (kind == 28 || kind == 33) {
        k = (ec5 ? 0.5 : 0.45) * rho * d;
    }
    // The doubling is applied once, even when both members are plates, and under both design
    // codes.
    if (plate_1 || plate_2) k *= 2.0;
    return k;
}

// Returns -1 when the type is unknown or d falls outside its rows. The tables have gaps: type 0
// has nothing for d = 18, for example, so callers must test for the negative value.
double Get_Washer_Diameter(double d, int washer_type) {
    // The inclusive flags settle shared limits. In type 0, d = 13 belongs to the row ending at 13
    // and gives 44, because the next row starts just above 13.
    struct Row {
        double low;
        bool low_inclusive;
        double high;
        bool high_inclusive;
        double diameter;
    };
    static constexpr Row type0[] = {{0.1, true, 4.5, false, 20}, {5, true, 7, false, 22},  {7, true, 9, false, 28},
                                    {9, true, 11, false, 34},    {11, true, 13, true, 44}, {13, false, 15, true, 50},
                                    {15, false, 17, true, 56},   {19, true, 21, false, 72}, {23, true, 25, true, 85},
                                    {29, true, 31, true, 105}};
    static constexpr Row type1[] = {{5, true, 7, false, 22}, {7, true, 9, false, 28}, {9, true, 11, false, 33},
                                    {11, true, 13, true, 42}};
    static constexpr Row type2[] = {{5, true, 7, false, 22}, {7, true, 9, false, 25}, {9, true, 11, false, 30}};
    static constexpr Row type3[] = {{5, true, 7, false, 18}, {7, true, 9, false, 25}, {9, true, 11, false, 32},
                                    {11, true, 13, true, 40}};
    // The rows of a table do not overlap, so the first match is the only one. A new row must keep
    // this, or its position starts to matter. The array is taken by reference so that its length
    // is kept for the loop.
    auto find = [d](const auto& rows) {
        for (const Row& r : rows) {
            const bool above = r.low_inclusive ? d >= r.low : d > r.low;
            const bool below = r.high_inclusive ? d <= r.high : d < r.high;
            if (above && below) return r.diameter;
        }
        return -1.0;
    };
    switch (washer_type) {
        case 0: return find(type0);
        case 1: return find(type1);
        case 2: return find(type2);
        case 3: return find(type3);
        default: return -1.0;
    }
}

double Get_Kc90(int material_type, double l, double h, int kerto_flag) {
    // The length limit is inclusive: with h = 100, l = 200 gives 1.25 and l = 199 falls through to
    // 1.0.
    if (material_type == 0 && l >= 2.0 * h) return 1.25;
    if ((material_type == 2 || material_type == 3) && l >= 2.0 * h) return 1.5;
    // For these two types l plays no part; only a small h together with a zero flag raises the
    // factor.
    if ((material_type == 10 || material_type == 11) && h < 45.0 && kerto_flag == 0) return 1.4;
    if (material_type == 19 && l >= 2.0 * h && h < 80.0) return 1.25;
    return 1.0;
}

double Get_Kc90_Copy(int material_type, double l, double h, int kerto_flag) {
    // Forwards the call, so a change to the table above takes effect here too. Contact_Kc90
    // further down holds its own table and has to be changed separately.
    return Get_Kc90(material_type, l, h, kerto_flag);
}

double Calc_Bearing_Product(int flag, double a, double b) {
    if (flag == 0) return 25.0 * a * b;
    if (flag == 1) return 30.0 * a * b;
    // Any other flag gives a zero product rather than an error value.
    return 0.0;
}

// --- Compression of fully threaded screws ------------------------------------

int Calc_Screw_Compression_Capacity(ConnectionInput in, double x, ConnectionResult* out) {
    // Two resistances are built up, each as a characteristic and a design value: withdrawal of the
    // thread over the length l, and buckling of the core in the timber. The smaller one is the
    // capacity.
    const double f_y_k = in.stainless ? 500.0 : 1000.0;
    const double alpha_deg = in.screw_angle;
    const double s = std::sin(Conn_Radians(alpha_deg));
    const double c = std::cos(Conn_Radians(alpha_deg));
    // The usable length ends where the inclined screw reaches depth x. At 45 degrees x = 100
    // allows 141.4, so l_ef = 200 is cut to that. At 0 degrees the depth sets no limit, and the
    // test avoids the division by zero.
    const double l = s > 0.0 ? std::min(in.l_ef, x / s) : in.l_ef;
    double rho = 0.0;
    Get_Material_Density(in.material_type_1, in.grade_1, in.t1, &rho, &in.user_material.values);
    const double d = in.d;
    // The value for diameters above the last step. The 0.001 margins below keep sizes of 8, 10 and
    // 12 in their own step despite rounding, while exactly 6 already takes 12.0.
    double f_ax_k = 10.0;
    if (d < 6.0) f_ax_k = 14.0;
    else if (d <= 8.001) f_ax_k = 12.0;
    else if (d <= 10.001) f_ax_k = 11.5;
    else if (d <= 12.001) f_ax_k = 11.0;
    // out is read here before it is written: the caller must have stored both kmod values. With a
    // null pointer they count as zero, and the design withdrawal resistance becomes zero too.
    const double kmod_1 = out ? out->kmod_1 : 0.0;
    const double kmod_2 = out ? out->kmod_2 : 0.0;
    const double gamma_m = std::max(in.gamma_M_1, in.gamma_M_2);
    // The two members share one value: the geometric mean of their kmod with the larger gamma_M.
    // For 0.8, 0.9, 1.3 and f_ax_k = 12 this is 0.849 * 12 / 1.3, about 7.8.
    const double f_ax_d = gamma_m > 0.0 ? std::sqrt(kmod_1 * kmod_2) * f_ax_k / gamma_m : 0.0;
    // Angle term of the withdrawal resistance: 1.0 at 90 degrees, 1.1 at 45 and 1.2 along the
    // grain.
    const double den = s * s + 1.2 * c * c;
    const double density = std::pow(rho / 350.0, 0.8);
    const double f_ax_rk = f_ax_k * d * l * density / den;
    const double f_ax_rd = f_ax_d * d * l * density / den;

    const double gamma_m1 = Get_Steel_GammaM1();
    // The steel section is that of the core diameter d1, not of d. With d1 = 5 and 1000 N/mm2 it
    // carries about 19635 N.
    const double n_pl_k = f_y_k * kConnPi * in.d1 * in.d1 / 4.0;
    const double n_pl_d = n_pl_k / gamma_m1;
    // Bedding stiffness of the timber around the screw. The angle term runs from one half at 0
    // degrees to one at 90; d = 8 and rho = 350 at 90 degrees give 0.286 * 350 = 100.1.
    const double c_h = (0.19 + 0.012 * d) * rho * (alpha_deg + 90.0) / 180.0;
    const double e_s = 210000.0;
    const double i_s = kConnPi * std::pow(in.d1, 4) / 64.0;
    // Critical load of an elastically bedded bar. It contains no buckling length because the
    // bedding sets the wave length. With d1 = 5 and c_h = 100.1 it is about 25.4 kN, hence
    // lambda_k = 0.88.
    const double n_ki_k = std::sqrt(std::max(c_h * e_s * i_s, 0.0));
    const double lambda_k = n_ki_k > 0.0 ? std::sqrt(n_pl_k / n_ki_k) : 0.0;
    const double k = 0.5 * (1.0 + 0.49 * (lambda_k - 0.2) + lambda_k * lambda_k);
    // Up to a slenderness of 0.2 nothing is taken off, which also covers the zero critical load
    // above. For lambda_k = 0.88, k is 1.05 and kappa_c about 0.61, leaving some 12.0 kN of the
    // 19.6 kN.
    const double kappa_c =
        lambda_k > 0.2 ? 1.0 / (k + std::sqrt(std::max(k * k - lambda_k * lambda_k, 0.0))) : 1.0;
    const double nc_k = kappa_c * n_pl_k;
    const double nc_d = kappa_c * n_pl_d;
    // A tie counts as buckling. The characteristic and design flags can differ, since steel is
    // divided by gamma_M1 and withdrawal carries kmod and gamma_M.
    const int buckling_k = nc_k <= f_ax_rk ? 1 : 0;
    const int buckling_d = nc_d <= f_ax_rd ? 1 : 0;
    if (out) {
        ScrewCompressionValues& v = out->compression;
        v.kappa_c = kappa_c;
        v.lambda_k = lambda_k;
        v.k_buckling = k;
        v.N_ki_k = n_ki_k;
        v.N_pl_k = n_pl_k;
        v.N_pl_d = n_pl_d;
        v.f_y_k = f_y_k;
        v.c_h = c_h;
        v.E_s = e_s;
        v.I_s = i_s;
        v.gamma_M1 = gamma_m1;
        v.Nc_k = nc_k;
        v.Fc_ax_k = f_ax_rk;
        v.Nc_d = nc_d;
        v.Fc_ax_d = f_ax_rd;
        v.f_ax_c_k = f_ax_k;
        v.f_ax_c_d = f_ax_d;
        v.Fc_Rk = std::min(nc_k, f_ax_rk);
        v.Fc_Rd = std::min(nc_d, f_ax_rd);
        v.Fc_buckling_k = buckling_k;
        v.Fc_buckling_d = buckling_d;
    }
    // The design comparison is what the caller gets; the characteristic one is available only
    // through out.
    return buckling_d;
}

// --- Hole areas and labels -------------------------------------------------------

double Calc_Fastener_Hole_Area(int kind, double d, int entry, int bolt_size_index, int predrilled, int fitted,
                               double t) {
    const double k = Design_Code_Is_EC5() ? 1.0 : 0.9;
    // Thin fasteners driven without predrilling take nothing off the section. The limit is strict,
    // so d = 6 still counts as zero.
    if (kind == 0 || Is_Wood_Screw(kind) || Is_Screw_System(kind) || Is_Special_Nail(kind))
        return (predrilled || d > 6.0) ? k * d * t : 0.0;
    // The factor 2 counts two holes per fastener of this kind; predrilled is not looked at here.
    if (kind == 1) return d > 6.0 ? 2.0 * k * d * t : 0.0;
    if (kind == 29) return d * t;
    // An unfitted fastener gets 1 mm of clearance, as does the bolt of a connector below.
    if (kind == 30) return fitted ? d * t : (d + 1.0) * t;
    if (Is_Ring_Or_Disc_Connector(kind)) {
        const double f = Get_Connector_Value(kind, entry, "F");
        const double bolt = Get_Fastener_Diameter(kFastenerBolt, bolt_size_index) + (fitted ? 0.0 : 1.0);
        // For these two kinds the bolt hole counts only over the thickness left beyond he. An
        // unfitted 12 mm bolt with t = 60 and he = 15 adds 13 * 45 = 585 to F.
        if (kind == 25 || kind == 31) return f + bolt * (t - Get_Connector_Value(kind, entry, "he"));
        return f + bolt * t;
    }
    return 0.0;
}

double Calc_Plate_Hole_Area(int kind, int entry, int bolt_size_index, int predrilled, int fitted, double t,
                            double* hole_d) {
    const double d = Get_Fastener_Diameter(kind, entry);
    // Starts as the plain diameter so that hole_d receives a value for every kind, including those
    // whose area stays zero.
    double hole = d;
    double area = 0.0;
    if (kind == 0) {
        // The hole is 1 mm smaller than the fastener, and the limit of 6 applies to the hole: d =
        // 7 without predrilling still gives no area. The 0.9 holds under both design codes here.
        hole = d - 1.0;
        area = (predrilled || hole > 6.0) ? 0.9 * hole * t : 0.0;
    } else if (kind == 29) {
        area = d * t;
    } else if (kind == 30) {
        hole = fitted ? d : d + 1.0;
        area = hole * t;
    } else if (kind == 31) {
        // The bore of the shear plate: column d1 of its catalogue entry.
        hole = Get_Connector_Value(kind, entry, "d1");
        area = hole * t;
    } else if (kind == 32 || kind == 33) {
        const double b = Get_Fastener_Diameter(kFastenerBolt, bolt_size_index) + 1.0;
        area = b * t;
        // The reported diameter is the mean of connector and bolt hole, whereas the area above
        // uses the bolt hole alone.
        hole = (d + b) / 2.0;
    }
    if (hole_d) *hole_d = hole;
    return area;
}

// These strings are output text. An unknown method gives an empty string, and method 2 reads the
// same with or without the clause.
std::string Get_Method_Text(int method, int with_clause) {
    switch (method) {
        case 0: return with_clause ? "Vereinfachter Nachweis nach NAD 8.2.1" : "Vereinfachter Nachweis";
        case 1: return with_clause ? "Genauer Nachweis nach DIN EN 1995, 8.2.2" : "Genauer Nachweis";
        case 2: return "Bemessungswerte-Verfahren";
        default: return {};
    }
}

std::string Get_Connection_Equation_Label(int n) {
    // Must come before the letter mapping, which would turn 30 into the letter t.
    if (n == 30) return "Alu-Lochleibungsspannung";
    char buffer[32];
    if (Design_Code_Is_EC5()) {
        // The letter i is skipped, as in the standard: 8 gives h, 9 gives j and 10 gives k. From
        // 11 on the alphabet starts again at a.
        int letter = 0;
        if (n >= 1 && n <= 8) letter = 'a' + n - 1;
        else if (n == 9 || n == 10) letter = 'j' + n - 9;
        else letter = n + 86;
        // Only printable letters: other numbers give an empty bracket.
        if (letter < 0x20 || letter > 0x7E) letter = ' ';
        std::snprintf(buffer, sizeof buffer, "Gl.(%c)", static_cast<char>(letter));
    } else {
        std::snprintf(buffer, sizeof buffer, "Gl.(%d)", n);
    }
    return buffer;
}

// --- Effective number ------------------------------------------------------------

double Calc_Nef_Bolt_Row(double d, int n, double a1, double alpha) {
    // Folds the angle to the grain into 0 to 90 degrees: -150 becomes 30 and 350 becomes 10. This
    // works for magnitudes up to 360.
    double beta = std::fabs(alpha);
    if (beta > 180.0) beta = 360.0 - beta;
    if (beta > 90.0) beta = 180.0 - beta;
    if (n < 2) return n;
    const double k = Design_Code_Is_EC5() ? 13.0 : 10.0;
    // For d = 12, n = 4 and a1 = 60 under EC5 the ratio is 60 / 156 = 0.385, so n0 = 3.48 * 0.788
    // = 2.74. The cap at n below stops wide spacing from yielding more fasteners than there are.
    const double ratio = d > 0.0 ? std::max(a1 / (k * d), 0.0) : 0.0;
    const double n0 = std::min(static_cast<double>(n), std::pow(n, 0.9) * std::pow(ratio, 0.25));
    // Linear between n0 along the grain and the full n across it; the example above gives 3.37 at
    // 45 degrees.
    return n * beta / 90.0 + n0 * (90.0 - beta) / 90.0;
}

double Calc_Nef_Connector_Row(int n, double alpha) {
    const bool ec5 = Design_Code_Is_EC5();
    if (n <= 1) return ec5 ? n : std::min(n, 10);
    // Dividing by 20.0 keeps the fraction: n = 6 gives 2 + 0.7 * 4 = 4.8.
    const double n0 = 2.0 + (1.0 - n / 20.0) * (n - 2.0);
    // The EC5 result does not depend on alpha. Below, alpha is used unfolded, so it must already
    // lie between 0 and 90, and the result is capped at 10.
    if (ec5) return n0;
    return std::min(n * alpha / 90.0 + n0 * (90.0 - alpha) / 90.0, 10.0);
}

double Calc_Nef_Nail_Row(double d, int predrilled, int n, double a1, double alpha) {
    if (n <= 1) return n;
    // The exponent is interpolated between spacings and meets at each step: a1 = 12 d gives 0.925,
    // so five nails count as about 4.43. Predrilling matters only below 7 d, where it leads to 0.5
    // at 4 d instead of a straight line from 0.7 to zero.
    double k_ef = 1.0;
    if (a1 > 14.0 * d) k_ef = 1.0;
    else if (a1 >= 10.0 * d) k_ef = 0.85 + 0.15 * (a1 - 10.0 * d) / (4.0 * d);
    else if (a1 >= 7.0 * d) k_ef = 0.7 + 0.15 * (a1 - 7.0 * d) / (3.0 * d);
    else if (predrilled && a1 >= 4.0 * d) k_ef = 0.5 + 0.2 * (a1 - 4.0 * d) / (3.0 * d);
    else if (predrilled) k_ef = 0.5 * a1 / (4.0 * d);
    else k_ef = 0.7 * a1 / (7.0 * d);
    // alpha is not folded here; the weights are meaningful only from 0 to 90 degrees.
    return n * alpha / 90.0 + std::pow(n, k_ef) * (90.0 - alpha) / 90.0;
}

double Calc_Nef_Bolt_Row_B(double d, int n, double x, double y, double alpha) {
    if (n < 2) return n;
    // Same pattern as Calc_Nef_Bolt_Row with a product of two lengths: x = 50, y = 100 and d = 10
    // give a ratio of 1, so n0 is n to the power 0.9. The angle is not folded.
    const double ratio = d > 0.0 ? std::max(x * y / (50.0 * d * d), 0.0) : 0.0;
    const double n0 = std::min(static_cast<double>(n), std::pow(n, 0.9) * std::pow(ratio, 0.25));
    return n * alpha / 90.0 + n0 * (90.0 - alpha) / 90.0;
}

double Calc_Nef_Withdrawal_Group(int n) { return n >= 2 ? std::pow(n, 0.9) : n; }

double Calc_Effective_Number(int kind, double d, int predrilled, int n, double a1, double alpha) {
    // Screws follow the nail rule up to 6 mm and the bolt rule above; the margin keeps a nominal 6
    // mm screw on the nail side.
    if (Is_Wood_Screw(kind) || Is_Screw_System(kind))
        return d > 6.001 ? Calc_Nef_Bolt_Row(d, n, a1, alpha) : Calc_Nef_Nail_Row(d, predrilled, n, a1, alpha);
    if (kind == 29 || kind == 30) return Calc_Nef_Bolt_Row(d, n, a1, alpha);
    if (Is_Ring_Or_Disc_Connector(kind)) return Calc_Nef_Connector_Row(n, alpha);
    if (kind == 0 || kind == 1 || Is_Special_Nail(kind)) return Calc_Nef_Nail_Row(d, predrilled, n, a1, alpha);
    // Kinds without a rule count in full.
    return n;
}

// --- Further joint formulas -------------------------------------------------------

double Calc_Three_Mode_Minimum_A(double a, double b, double c, double d, double e, double f, double g, double h,
                                 double l, double m, int* mode, double* w_out, double* t_out, double* v_out) {
    // Under EC5, e falls linearly once l is below half of m: l = 30 with m = 100 leaves 0.6 e.
    const double e_prime = (Design_Code_Is_EC5() && l < m / 2.0 && m != 0.0) ? e * l / (m / 2.0) : e;
    // A zero divisor makes its candidate zero, which then pulls down the minimum instead of
    // dropping out of the comparison.
    const double v = h != 0.0 ? 35.0 * d * d * b * e * f / h : 0.0;
    const double t = d * std::min(b, c) * e * f;
    const double w = g != 0.0 ? a * e_prime / g : 0.0;
    // 0 stands for w, 1 for t and 2 for v. v must be strictly smaller than both others to be
    // reported, and a tie of t and w gives 1.
    if (mode) *mode = v < std::min(t, w) ? 2 : (t > w ? 0 : 1);
    if (w_out) *w_out = w;
    if (t_out) *t_out = t;
    if (v_out) *v_out = v;
    return std::min({v, t, w});
}

double Calc_Three_Mode_Minimum_B(double a, double b, double c, double d, double e, double f, int* mode,
                                 double* m_out, double* g_out, double* l_out) {
    const double g = c * d * b;
    const double l = f != 0.0 ? 20.0 * c * c * d * b / f : 0.0;
    const double m = e != 0.0 ? a / e : 0.0;
    // Same numbering as in variant A: 0 for m, 1 for g, 2 for l, with a tie of g and m reported as
    // 1.
    if (mode) *mode = l < std::min(g, m) ? 2 : (g > m ? 0 : 1);
    if (m_out) *m_out = m;
    if (g_out) *g_out = g;
    if (l_out) *l_out = l;
    return std::min({l, g, m});
}

double Calc_Percent_Ratio(double a, double b, double c, double* p_out) {
    // Only a loses its sign. With a = -30, b = 60 and c = 2, p_out receives 50 and the function
    // returns 25.
    const double p = b != 0.0 ? 100.0 * std::fabs(a) / b : 0.0;
    if (p_out) *p_out = p;
    return c != 0.0 ? p / c : 0.0;
}

namespace {
// Matches Get_Kc90 except that types 10 and 11 have no flag to switch the 1.4 off. Keep the two in
// step.
double Contact_Kc90(int type, double l_x, double h_x) {
    if (type == 0 && l_x >= 2.0 * h_x) return 1.25;
    if ((type == 2 || type == 3) && l_x >= 2.0 * h_x) return 1.5;
    if ((type == 10 || type == 11) && h_x < 45.0) return 1.4;
    if (type == 19 && l_x >= 2.0 * h_x && h_x < 80.0) return 1.25;
    return 1.0;
}

double Contact_Area(double a_1, double a_2, double l_c, double b, int n_c) {
    // Each end contact spreads by 30 on one side and by the available distance, at most 30, on the
    // other. b = 60, l_c = 100, a_1 = 20 and a_2 = 50 give 9000 + 9600 = 18600.
    double a = b * (l_c + 30.0 + std::min(a_1, 30.0)) + b * (l_c + 30.0 + std::min(a_2, 30.0));
    if (n_c >= 3) a += (n_c - 2) * 60.0 * b;
    return a;
}
}  // namespace

double Calc_Contact_Bearing_Capacity(int type, double f, double l_x, double h_x, double a_1, double a_2,
                                     double l_c, double b, int n_c) {
    return f * Contact_Kc90(type, l_x, h_x) * Contact_Area(a_1, a_2, l_c, b, n_c);
}

double Calc_Contact_Bearing_Ratio(int type, double l_x, double h_x, double a_1, double a_2, double l_c, double b,
                                  int n_c, double h, double l, double m, double o, double* r_out) {
    const double k = o * Contact_Kc90(type, l_x, h_x) * Contact_Area(a_1, a_2, l_c, b, n_c);
    const double den = l * m + k;
    const double r = den != 0.0 ? h * m / den : 0.0;
    if (r_out) *r_out = r;
    // Dividing by m again leaves h / den, while r_out keeps the value with m. With h = 10, l = 2,
    // m = 5 and k = 10 these are 0.5 and 2.5.
    return m != 0.0 ? r / m : 0.0;
}

double Calc_Contact_Bearing_Share(int type, double l_x, double h_x, double a_1, double a_2, double l_c, double b,
                                  int n_c, double h, double l, double m) {
    // EC5 assigns the whole share to the contact; otherwise it is split by size, so k = 30 against
    // h * l = 10 gives 0.75.
    if (Design_Code_Is_EC5()) return 1.0;
    const double k = m * Contact_Kc90(type, l_x, h_x) * Contact_Area(a_1, a_2, l_c, b, n_c);
    return (k + h * l) != 0.0 ? k / (k + h * l) : 0.0;
}

void Calc_Contact_Effective_Areas(double a_1, double a_2, double l_c, double l_d, double b, double* A_1,
                                  double* A_2, double* A_3) {
    // The same end areas as in Contact_Area, given singly; a change to the spread belongs in both.
    // Null pointers are skipped.
    if (A_1) *A_1 = b * (l_c + 30.0 + std::min(a_1, 30.0));
    if (A_2) *A_2 = b * (l_c + 30.0 + std::min(a_2, 30.0));
    if (A_3) *A_3 = b * (l_d + 60.0);
}

double Get_Half_Length_Factor(double a, double b, int flag) {
    // The limit is inclusive: a equal to half of b still gives 1.0.
    if (Design_Code_Is_EC5() || a <= b / 2.0) return 1.0;
    return flag ? 0.67 : 0.75;
}

namespace {
double Support_Force(bool interior, double a, double b, double c, double d, double e, double f, double g, double h,
                     double l) {
    // Coefficients by number of spans, one to six, at index r - 1. The interior rows start with
    // zero because a single span has no interior support.
    static constexpr double end_a[] = {0.5, 0.375, 0.4, 0.392, 0.395, 0.4};
    static constexpr double end_w[] = {0.3333333333333333, 0.354166, 0.3663, 0.37352, 0.37765, 0.38118};
    static constexpr double int_a[] = {0.0, 1.25, 1.099, 1.141, 1.132, 1.141};
    static constexpr double int_w[] = {0.0, 0.625, 0.7992, 0.884, 0.934, 0.969};
    const double whole = std::trunc(b);
    const double spans = std::trunc(c);
    long r = 0;
    if (spans != 0.0) {
        // Both lengths are truncated before dividing, so 11.9 over 3.9 counts as 11 / 3, three
        // spans. The range test keeps the conversion to long defined; otherwise r stays 0.
        const double q = std::trunc(whole / spans);
        r = (q >= -1.0e9 && q <= 1.0e9) ? static_cast<long>(q) : 0;
    }
    double delta = l - h;
    // Treats nearly equal h and l as equal, so rounding leaves no remainder in the last term.
    if (std::fabs(h - l) < 0.00001) delta = 0.0;
    double coef_a = interior ? 1.141 : 0.4;
    // Used outside one to six spans: seven spans give 0.382 at the end and 0.991 inside, carrying
    // on from the last table values.
    double coef_w = interior ? r * 0.1415882 : r * 0.0546333;
    if (r >= 1 && r <= 6) {
        const auto i = static_cast<std::size_t>(r - 1);
        coef_a = interior ? int_a[i] : end_a[i];
        coef_w = interior ? int_w[i] : end_w[i];
    }
    const double first = b != 0.0 ? (interior ? std::fabs(f * a) * d / b : std::fabs(f) * a * d / b) : 0.0;
    // h is weighted with coef_a and only the excess of l over h with coef_w; when the two are
    // equal, the last term vanishes.
    return first + g + coef_a * c * h * e / 1000.0 + coef_w * c * e * delta / 1000.0;
}
}  // namespace

double Calc_End_Support_Force(double a, double b, double c, double d, double e, double f, double g, double h,
                              double l) {
    return Support_Force(false, a, b, c, d, e, f, g, h, l);
}

double Calc_Interior_Support_Force(double a, double b, double c, double d, double e, double f, double g, double h,
                                   double l) {
    return Support_Force(true, a, b, c, d, e, f, g, h, l);
}

double Calc_Edge_Sum_Ratio(double a, double b, double c, double d, double e, double f, double g) {
    // a enters squared, so a zero a or f is caught here and gives 0.
    const double den = f * a * a;
    return den != 0.0 ? (2.0 * a + a * c + 2.0 * b + b * d) * e / den * g : 0.0;
}

double Calc_Quotient_Product(double a, double b, double c, double d, double e) {
    const double den = c * d * a;
    return den != 0.0 ? e * b / den : 0.0;
}

double Calc_Cubic_Ratio_Term(double a, double b, double c, double d, double e) {
    // a is tested on its own because it is also divided by inside the bracket. With b = a the
    // bracket is 2a, with b = 0 just a.
    if (a == 0.0 || c * d == 0.0) return 0.0;
    return (a + b * b * b / (a * a)) * (2.0 / 3.0) * e / (c * d);
}

double Calc_Double_Product_Ratio(double a, double b, double c, double d, double e, double f, double g) {
    const double den = 1.2 * a * e * f * g;
    return den != 0.0 ? 2.0 * c * b * d / den : 0.0;
}
