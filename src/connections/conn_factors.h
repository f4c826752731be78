#pragma once
// Member factors shared by the connection formulas, the point checks and the
// input sheets: partial factors, depth and size factors, kc, a strip
// accumulator of section values, design strengths, and the fire factors.
// Strengths and moduli of the material accessors are kN/m2; the design
// strengths here are N/mm2. (A beam's k_crit is the member checks':
// checks/lateral_buckling.h.)

#include "materials/fire_factors.h"

// --- Partial factors ---------------------------------------------------------

// gamma_M of a timber material; fibre_subkind 0 hard, 1 medium, other soft.
// Under DIN 1052 1.3; in an accidental situation the annex's accidental
// factor (1.0 without a block). 0 for types without a factor.
double Get_Material_GammaM(int material_type, int fibre_subkind, bool accidental);
// gamma_M of connections: the annex's value, 1.3 under DIN 1052.
double Get_Connection_GammaM();
// DIN 1052 partial factor of a Johansen failure mode, -1 for unknown modes.
double Get_Failure_Mode_GammaM_1052(int mode);
// gamma_M2 of aluminium plates (bearing of the plate, DIN EN 1999-1-1) from
// the EC9 block of the active national-annex set, under both design codes.
double Get_Alu_Plate_GammaM2();
// gamma_M1 of steel parts (buckling of screws in compression, DIN EN
// 1993-1-1) from the active EC3 block, 1.1 without one.
double Get_Steel_GammaM1();

// --- Depth and size factors ----------------------------------------------------

// Glulam: min((600/h)^k, 1.1) for 1 < h <= 600 mm, else 1; k = 0.1 under
// DIN EN 1995-1-1 (3.3(3)), 0.14 under DIN 1052.
double Get_Glulam_Size_Factor(double h);
double Get_Material_Depth_Factor(int material_type, int grade, double h);
double Get_Lvl_Depth_Factor(double h, double s);
double Get_Depth_Factor_One();

// --- Buckling ------------------------------------------------------------------

// kc by the material's values (E0,05, fc,0,k from the material accessors).
// Optional outputs: radius of gyration, slenderness, relative slenderness, k.
double Calc_Kc(int material_type, int grade, double l_ef, double h, double thickness, double* i_out,
               double* lambda_out, double* lambda_rel_out, double* k_out);
double Calc_Kc_Generic(double e0_05, double fc0_k, double beta_c, double l_ef, double h, double* i_out,
                       double* lambda_out, double* lambda_rel_out, double* k_out);

// Adds the strip between z_a and z_b of width c*(n-1) to the running section
// values; null pointers contribute 0 and are not written.
void Accumulate_Strip_Section(double* I, double* z_bar, double* S, double* A, double z_a, double z_b, double c,
                              int n);

// --- Design strengths (N/mm2 from kN/m2 characteristic values) ---------------

double Calc_Design_Bending_Strength(int material_type, int grade, double kmod, double gamma_M);
double Calc_Design_Shear_Strength(int material_type, int grade, double kmod, double gamma_M);
double Calc_Design_Tension_Strength(int material_type, int grade, int mode, double kmod, double gamma_M);
double Calc_Tension_Strength_Kte(int material_type, int grade, int mode, int kind, int nail_flag);
double Calc_Design_Tension_Strength_Kte(int material_type, int grade, int mode, int kind, int nail_flag,
                                        double kmod, double gamma_M);
double Calc_Design_Compression_Strength(int material_type, int grade, double kmod, double gamma_M);
double Get_Kcr(int material_type, int grade);

// --- Fire ------------------------------------------------------------------------

// Get_Material_Kfi, Calc_K0_Fire: materials/fire_factors.h
double Calc_Kmod_Fire(int exposure, double d_ef, double b, double h);
// Effective charring depth [mm] at fire duration t [min] with charring rate
// beta [mm/min]: unprotected (t_ch <= 0.01) beta*t plus the zero-strength
// layer; protected, charring k2*beta from t_ch until the protection fails at
// t_f, k3*beta from then until t_a, and beta beyond t_a (DIN EN 1995-1-2
// 3.4.3), plus the zero-strength layer.
double Calc_Effective_Charring_Depth(double beta, double t, double t_f, double t_ch, double k2, double k3);
