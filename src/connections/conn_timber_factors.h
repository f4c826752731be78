#pragma once
// Stand-alone design formulas of timber engineering kept with the
// connection module: notch shear factor, reduction and interaction factors,
// four-times rules, buckling of members (DIN EN 1995-1-1 6.3.2), minimum
// thicknesses without predrilling (8.3.1.2), a hole clearance, a
// fastener-kind predicate and the defaults of a user-defined approved screw.
// All are pure; guards give the sentinel values named with each function.

#include <array>
#include <string>

// --- Members ------------------------------------------------------------------

// k_v of a notched member, eq. (6.62), capped at 1: k_n, inclination i of
// the notch, depth h [mm], alpha = h_ef/h, distance x [mm].
double Calc_Notch_Shear_Factor(double k_n, double i, double h, double alpha, double x);
// (1 - c (a - b)/(a b)) a/b when b > c, else 1.
double Calc_Length_Ratio_Factor(double a, double b, double c);
// With e = a d: min(1, 1/sqrt((e/(0.75 b))^2 + 1 + (d e/c)^2)).
double Calc_Interaction_Factor_075(double a, double b, double c, double d);
// With e = a d: 1/sqrt((e/(1.5 b))^2 + 1 + (d e/c)^2), not capped.
double Calc_Interaction_Factor_15(double a, double b, double c, double d);
// e = (a - c)/a, d = (a - b - c)/(a - c); d (2 (1 - d)^2 + 1)(2 - e). The
// outputs receive e and d when given.
double Calc_Two_Ratio_Factor(double a, double b, double c, double* e_out = nullptr, double* d_out = nullptr);
// d = b/a; (1 - 3 d^2 + 2 d^3) c.
double Calc_Cubic_Ratio_Factor(double a, double b, double c, double* d_out = nullptr);
// d = b/a, d' = 1 - d; (3 d'^2 - 2 d'^3) 1.3 c.
double Calc_Cubic_Ratio_Factor_Complement(double a, double b, double c, double* d_out = nullptr);
// 4 up to 250, falling linearly to 2.75 at 500 and 2 at 1000, 2 beyond.
double Calc_Stepped_Linear_Factor(double x);
// flag 0: (a + b)/2; flag 1: 0.353 a + 0.5 b; other flags -1.
double Calc_Mean_Or_Weighted(int flag, double a, double b);
// flag 0: min(b, c); flag 1: min(b, c) + 0.15 d; other flags -1.
double Calc_Min_Plus_Share(int flag, double b, double c, double d);
// min(1, sqrt(450/x)) for x > 0.001, else -1.
double Calc_Size_Factor_450(double x);
// (3 - b^2/c^2) a b/(4 c) for c > 0.001, else -1.
double Calc_Cubic_Moment_Term(double a, double b, double c);
// 0.008 a/b for b > 0.001, else -1.
double Calc_Ratio_0008(double a, double b);
// 0.5 a b c d when all four exceed 0.001, else -1.
double Calc_Half_Product(double a, double b, double c, double d);
// (c/b)^0.8 (1 + a/b) 1.84 for b > 0.001, else 1.
double Calc_Power_Ratio_Factor(double a, double b, double c);
// Strength at angle alpha [rad] to the grain from f, f2, f3 (0 unless all
// three are positive).
double Calc_Angle_Strength(double alpha, double f, double f2, double f3);
// 1/(s^2 a/b + c0 s a/c + c0^2); 1e-7 when |b| or |c| is below 1e-8.
double Calc_Angle_Stiffness_Factor(double a, double b, double c, double alpha);
// Hole diameter of a bolt of diameter d [mm]: d + 1 below 15.99, d + 2
// below 24.001, else d + 3.
double Calc_Hole_Clearance_Diameter(double d);
// 1 when 4 a <= d - (b - c), else 0.
int Is_Four_Times_Rule_A(double a, double b, double c, double d);
// 1 when a - c >= 4 b, else 0.
int Is_Four_Times_Rule_B(double a, double b, double c);
// flag != 0: 1.2; flag 0: min(2, 1 + 0.15 max(a, b)/min(a, b)).
double Calc_Max_Min_Ratio_Factor(int flag, double a, double b);
// Nails, staples, screws and special nails: kinds 0..24 and 34..46.
bool Is_Nail_Or_Screw_Kind(int kind);

// Defaults of a user-defined approved screw as the fastener record holds
// them: system name padded to 26 characters, a flag, seven integers and
// eight numeric values.
struct UserScrewDefaults {
    std::string system_name;
    int flag = 0;
    std::array<int, 7> ints{};
    std::array<double, 8> values{};
};
// Fills `record` for kind 43 ("Assy") and 44 ("Spax") and returns true;
// any other kind returns false and leaves the record untouched.
bool Init_User_Screw_Defaults(int kind, UserScrewDefaults& record);

// --- Buckling and minimum thicknesses -----------------------------------------

// a sqrt(b c)/d.
double Calc_Root_Product_Ratio(double a, double b, double c, double d);
// beta_c of eq. (6.29): 0.2 for solid timber (types 0 and 1), else 0.1.
double Get_Straightness_Factor(int material_type);
// (a/pi) sqrt(b/c).
double Calc_Root_Ratio_Over_Pi(double a, double b, double c);
// k = 0.5 ((lambda_rel - 0.3) beta_c + 1 + lambda_rel^2), eq. (6.27).
double Calc_Instability_Factor_K(double beta_c, double lambda_rel);
// k_c = 1/(k + sqrt(k^2 - lambda_rel^2)), at most 1, eq. (6.25).
double Calc_Buckling_Factor_Kc(double k, double lambda_rel);
// sqrt(a/b) when |b| > 1e-17, else 0 (eq. (6.21), a = f_c,0,k, b = sigma_c,crit).
double Calc_Relative_Slenderness(double a, double b);
// max(14 d, (13 d - 30) rho/200), eq. (8.19).
double Calc_Min_Thickness_Splitting(double d, double rho);
// max(7 d, (13 d - 30) rho/400), eq. (8.18).
double Calc_Min_Thickness_Nailed(double d, double rho);
