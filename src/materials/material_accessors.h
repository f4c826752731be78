#pragma once
// Material property accessors: a material key (type, grade) turned into the
// characteristic values the design needs. Moduli and strengths come back in
// kN/m2 (table value x 1000), densities in kg/m3, dimensions are in mm.
//
// Every int accessor writes only through non-null out-pointers; it returns
// 1 for a known key (or an allowed service class) and 0 otherwise, and on 0
// it leaves every output untouched.
//
// Loading modes: 0 panel plate parallel, 1 plate perpendicular, 2 disc
// parallel, 3 disc perpendicular, 4 and 5 further panel modes, 6 and 8
// timber parallel to grain, 7 and 9 perpendicular to grain.
// Load-duration classes: 0 permanent, 1 long, 2 medium, 3 short, 4 very
// short, 5 short/very short (German annex), 6 and 7 like 4.

#include "materials/material_keys.h"

struct NadEC5Params;

int Get_Material_Stiffness(int type, int grade, int mode, double thickness, double* e0_mean, double* g_mean,
                           double* e0_05, double* g_05);
int Get_Material_Strength(int type, int grade, int service_class, int mode, double t, double h, double* fm_k,
                          double* ft_k, double* fc_k, double* fv_k, double* fc90_k, double* kh);
int Get_Material_Density(int type, int grade, double thickness, double* rho_k, const User_Material* user);
// The mean density rho_mean (kg/m3): the class's tabled value where its
// table gives one (`Timber_Grade_Mean_Density`), else 1.2 rho_k.
int Get_Material_Mean_Density(int type, int grade, double thickness, double* rho_mean, const User_Material* user);
int Get_Material_E90(int type, int grade, double* e90_mean);
double Get_Material_Fc90(int type, int grade, int service_class, int flag);
int Get_Material_Kmod(int type, int grade, int service_class, int duration_class, double* kmod,
                      const User_Material* user);
// k_mod of solid timber, glulam and LVL (DIN EN 1995-1-1 Table 3.1) in
// service class 1 … 3 for the load-duration classes 0 (permanent) … 4
// (instantaneous) and the program's classes 5 (mean of short-term and
// instantaneous), 6 and 7; 0 outside: the built-in rows. The check
// parameters' standard values take it; a material's k_mod is asked of
// `Get_Material_Kmod`, which under DIN EN 1995 takes the annex set's rows.
double Standard_Kmod(int service_class, int duration_class);
// The same under DIN EN 1995 from the annex set's k_mod table (its rows of
// the load-duration classes 0 … 4 by service class; class 5 the mean of
// classes 3 and 4 where the set asks for it, else class 3; classes 6 and 7
// class 4). Solid timber, glulam, LVL and plywood take it through
// `Get_Material_Kmod`, and the split of the load collectives groups by it.
double Annex_Timber_Kmod(const NadEC5Params& annex, int service_class, int duration_class);
// True where the material takes the k_mod row of timber in service class
// 1 … 3: solid timber, glulam, LVL and plywood (DIN EN 1995-1-1 Table 3.1,
// DIN 1052:2008 Table F.1, one row for all of them). Panels, I-joists and
// user materials have rows of their own.
bool Takes_Timber_Kmod_Row(int type, int grade, int service_class);
int Get_Material_Kdef(int type, int grade, int service_class, double* kdef);
double Get_Material_Charring_Rate(int type, int grade);
double Get_Kcr_Factor(int type, int grade, double t, double h);
double Get_Timber_Unit_Weight(int type, int grade);
double Get_Material_Ft90(int type, int flag);
double Get_Panel_Min_Thickness(int type);
double Get_Panel_Max_Thickness(int type);

double Get_Gl75_Depth_Factor(double h);
double Get_Gl75_Shear_Depth_Factor(double h);
double Get_Gl75_Depth_Factor_Max(double b, double h);
double Get_Lvl_Length_Factor(double l);
double Get_Gl75_Compression_Factor(int service_class, double x);

// Particle board strengths by grade (0..3 = P4..P7), mode and thickness.
// Returns 1 for a known grade.
int Get_Particle_Board_Values(int grade, int mode, double thickness, double* fm, double* ft, double* fc, double* fv,
                              double* fc90);

// Size-dependent strength of Steico LVL "R" (kN/m2); 0 and nothing written
// for a non-zero flag, for mode 7 and for modes above 9.
int Get_Steico_Lvl_R_Strength(int unused, int flag, int mode, double b, double t, double d, double l, double* fm,
                              double* ft, double* fc, double* fv, double* fc90);
