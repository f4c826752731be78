#pragma once
// Characteristic yield moments My,k [Nmm] of dowel-type fasteners and the
// tabled tensile capacities [N] of the screw families.

double Get_Bolt_Thread_Diameter(double d);
double Calc_My_Round_Wire(double d, double f_uk);   // 0.3 f_uk d^2.6
double Calc_My_Screw_Wire(double d, double f_uk);   // 0.15 f_uk d^2.6
double Calc_My_Cube(double d);                      // 150 d^3
double Get_My_Special_Nail(double d, int variant);
double Get_My_Countersunk_Carbon(double d);
double Get_My_Countersunk_Stainless(double d);
double Get_My_Full_Thread_Carbon(double d);
double Get_My_Full_Thread_Stainless(double d);
double Get_Screw_Tensile_Capacity(double d);
double Get_Screw_Tensile_Capacity_Stainless(double d);
double Get_Assy_Tensile_Capacity(double d, int full_thread);
double Get_Assy_Tensile_Capacity_Stainless(double d);

// My,k by fastener kind: screw-system tables (carbon or stainless), kind 46
// 3500/5000, threaded rods (kind 30) on the thread diameter, otherwise
// 0.3 f_uk d^2.6.
double Get_Yield_Moment(int kind, double d, double f_uk, int stainless, int threaded_rod);
