#pragma once
// Minimum spacings and end and edge distances of dowel-type fasteners and
// connectors (DIN EN 1995-1-1 Tables 8.2-8.5, 8.7, 8.9; DIN 1052 Tables
// 10-12, 14-16), the approval rules of screw systems and the bolt-hole
// factors of steel plates (DIN EN 1993-1-8 Table 3.4).

#include "connections/conn_records.h"

// Out pointers (a1, a2, a3t, a3c, a4t, a4c) may be null. alpha in radians,
// crown_angle in degrees. Returns the number of the table applied (0 for
// kinds -1 and -2, which write nothing).
int Calc_Min_Spacings(int kind, int predrilled, int fitted_bolt, int douglas_fir, int nail_spacing_option,
                      int material_type, double rho, double d, double d_bolt, double alpha, double crown_angle,
                      double t1, double t2, double* a1, double* a2, double* a3t, double* a3c, double* a4t,
                      double* a4c);
int Calc_Screw_Approval_Spacings_A(const ScrewApprovalSpacing& block, int predrilled, int material_type,
                                   double alpha, double* a1, double* a2, double* a3t, double* a3c, double* a4t,
                                   double* a4c);
int Calc_Screw_Approval_Spacings_B(const ScrewApprovalSpacing& block, int predrilled, int material_type,
                                   double alpha, double* a1, double* a2, double* a3t, double* a3c, double* a4t,
                                   double* a4c);
double Calc_Bolt_Hole_Bearing(double d, int fitted, double t, double* k1, double* alpha_d);
double Calc_Bolt_Hole_Bearing_Factor(double d, double t, int fitted, double fu, double* k1, double* alpha_d);
void Get_Plate_Hole_Spacings(double d, int fitted, double* p1, double* e1, double* e2, double* p2);
double Calc_Alpha_D_Min(double d, int fitted);
double Calc_K1_Min(double d, int fitted);
