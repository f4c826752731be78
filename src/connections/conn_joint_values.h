#pragma once
// Stand-alone values of a joint: slip modulus, washer diameters, kc,90,
// compression capacity of fully threaded screws, hole areas, result labels
// and the effective number of fasteners in a row.

#include <string>

#include "connections/conn_records.h"

// Kser [N/mm] per shear plane and fastener.
double Calc_Slip_Modulus(int kind, int predrilled, double d, int type_1, int grade_1, double t1, int type_2,
                         int grade_2, double t2, const User_Material* user);
double Get_Washer_Diameter(double d, int washer_type);
double Get_Kc90(int material_type, double l, double h, int kerto_flag);
double Get_Kc90_Copy(int material_type, double l, double h, int kerto_flag);
double Calc_Bearing_Product(int flag, double a, double b);

// Buckling and withdrawal of a fully threaded screw under compression along
// its axis; x is the available length [mm]. Returns 1 when the design
// buckling capacity governs.
int Calc_Screw_Compression_Capacity(ConnectionInput in, double x, ConnectionResult* out);

double Calc_Fastener_Hole_Area(int kind, double d, int entry, int bolt_size_index, int predrilled, int fitted,
                               double t);
double Calc_Plate_Hole_Area(int kind, int entry, int bolt_size_index, int predrilled, int fitted, double t,
                            double* hole_d);
std::string Get_Method_Text(int method, int with_clause);
std::string Get_Connection_Equation_Label(int n);

double Calc_Effective_Number(int kind, double d, int predrilled, int n, double a1, double alpha);
double Calc_Nef_Bolt_Row(double d, int n, double a1, double alpha);
double Calc_Nef_Connector_Row(int n, double alpha);
double Calc_Nef_Nail_Row(double d, int predrilled, int n, double a1, double alpha);
double Calc_Nef_Bolt_Row_B(double d, int n, double x, double y, double alpha);
double Calc_Nef_Withdrawal_Group(int n);

// Further joint formulas without callers in the program (mm, N, degrees).
double Calc_Three_Mode_Minimum_A(double a, double b, double c, double d, double e, double f, double g, double h,
                                 double l, double m, int* mode, double* w, double* t, double* v);
double Calc_Three_Mode_Minimum_B(double a, double b, double c, double d, double e, double f, int* mode,
                                 double* m_out, double* g_out, double* l_out);
double Calc_Percent_Ratio(double a, double b, double c, double* p);
double Calc_Contact_Bearing_Capacity(int type, double f, double l_x, double h_x, double a_1, double a_2,
                                     double l_c, double b, int n_c);
double Calc_Contact_Bearing_Ratio(int type, double l_x, double h_x, double a_1, double a_2, double l_c, double b,
                                  int n_c, double h, double l, double m, double o, double* r);
double Calc_Contact_Bearing_Share(int type, double l_x, double h_x, double a_1, double a_2, double l_c, double b,
                                  int n_c, double h, double l, double m);
void Calc_Contact_Effective_Areas(double a_1, double a_2, double l_c, double l_d, double b, double* A_1,
                                  double* A_2, double* A_3);
double Get_Half_Length_Factor(double a, double b, int flag);
double Calc_End_Support_Force(double a, double b, double c, double d, double e, double f, double g, double h,
                              double l);
double Calc_Interior_Support_Force(double a, double b, double c, double d, double e, double f, double g, double h,
                                   double l);
double Calc_Edge_Sum_Ratio(double a, double b, double c, double d, double e, double f, double g);
double Calc_Quotient_Product(double a, double b, double c, double d, double e);
double Calc_Cubic_Ratio_Term(double a, double b, double c, double d, double e);
double Calc_Double_Product_Ratio(double a, double b, double c, double d, double e, double f, double g);
