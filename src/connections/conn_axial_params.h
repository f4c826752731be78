#pragma once
// Parameters of the axial resistance of dowel-type fasteners: withdrawal
// (f_ax,k under DIN EN 1995-1-1, f1,k under DIN 1052), head pull-through
// (f_head,k, f2,k) of the nail, screw and approved-screw families, washer
// bearing areas and the effective number of nails in a row. Densities rho
// in kg/m3, diameters and thicknesses in mm, parameters in N/mm2. The design
// code is read from the EC5 block of the national annex.

double Get_Withdrawal_Param_Nail(int kind, double moisture, int predrilled, int predrill_le_core, double rho);
double Get_Withdrawal_Param_Screw(int kind, double rho, double d);
double Get_Head_Param_Nail(int kind, int fibre_saturated, double rho);
// D is the head or washer diameter, t the thickness of the head-side member
// of material type `type`; `washer` marks a washer larger than the head.
double Get_Head_Param_Screw(int kind, int type, double rho, double t, double D, int washer);
double Get_Head_Param_Assy(double D, double washer_d, double d1, double t, int type);
double Get_Head_Param_Spax(int kind, int head_code, double D, double d1, double washer_d, double t, int type);
double Get_Head_Param_Assy_Capped(double D, double d1, double t, int type);
double Get_Head_Param_Spax_Alt(int kind, int head_code, double D, double d1, int washer, double t, int type);
double Get_Withdrawal_Param_Assy(double d);
double Get_Withdrawal_Param_Spax(double d);
// (D^2 - (d+1)^2) pi/4.
double Calc_Washer_Area(double d, double D);
// (min(4d, 12t)^2 - (d+1)^2) pi/4.
double Calc_Plate_Washer_Area(double d, double t);
// Bearing area of a washer of outer diameter D under a bolt of diameter d.
double Calc_Washer_Bearing_Area(double d, double D);
// k_ef of nails in a row at spacing a1 (DIN EN 1995-1-1 Table 8.1).
double Calc_Nail_Row_Kef(double d, double a1, int predrilled);

// Head pull-through of panels thinner than 12 mm: the minimum thickness of
// each panel type and t >= 1.2 D. True when the panel may carry the head.
bool Thin_Panel_Carries_Head(int type, double t, double D);
