#pragma once
// Required member thicknesses and penetration of dowel-type fasteners, the
// penetration test with its message codes, and the reduction factor kt of
// members thinner than required.

#include "connections/conn_records.h"

double Calc_Required_Thickness_Steel(int kind, int predrilled, int stainless, double d, int fitted, int threaded,
                                     double alpha, double f_uk, double t, double rho, int material_type,
                                     int ijoist_1, int ijoist_2, const EmbeddingLaw* law_1,
                                     const EmbeddingLaw* law_2);
double Calc_Required_Thickness_Timber(int kind, int predrilled, int stainless, double d, int fitted, int threaded,
                                      double alpha_1, double alpha_2, double h_e, double f_uk, double t1, double t2,
                                      double rho_1, double rho_2, int type_1, int type_2, int ijoist_1,
                                      int ijoist_2, const EmbeddingLaw* law_1, const EmbeddingLaw* law_2);
double Calc_Required_Penetration(int kind, int predrilled, int stainless, double d, int fitted, int threaded,
                                 double alpha_1, double alpha_2, double h_e, double f_uk, double t1, double t2,
                                 double rho_1, double rho_2, int type_1, int type_2, int ijoist_1, int ijoist_2,
                                 const EmbeddingLaw* law_1, const EmbeddingLaw* law_2, int shear_planes,
                                 double l, double epsilon);
// Capacity of a dowel next to a thin plate with kt for a thin member; side 2
// is the middle member. Writes reduction_t, f_uk_used, k90, fh_0k, My_k,
// fh_1 (f_h,alpha) and raises t_req_1/t_req_2 to the required thickness.
double Calc_Dowel_Plate_Capacity(int kind, int side, int predrilled, double d, double t, int stainless, int fitted,
                                 int threaded, double alpha, double f_uk, int material_type, int ijoist,
                                 double rho, ConnectionResult* out);
// Penetration case 0..4 of a fastener of length l at angle epsilon
// [degrees]; p the effective penetration, n the members after member 1 that
// hold it. Appends its codes to the code lists of the connection module.
int Test_Penetration(int shear_planes, double d, double l, double epsilon, double t1, double t2, double* p,
                     int* n);
// Penetration case with the reduction factor kt (nails, staples, screws);
// every other kind returns 0 and writes nothing.
int Calc_Penetration_Case(int kind, double f_uk, int shear_planes, double d, double l, double epsilon,
                          int predrilled, int stainless, int threaded, int fitted, double t1, double t2,
                          double rho_1, double rho_2, int type_1, int type_2, int grade_1, int grade_2,
                          const EmbeddingLaw* law_1, const EmbeddingLaw* law_2, double* p, int* n, double* kt,
                          double* t1_min, double* t2_req);
double Calc_Nail_Capacity_Simple(const ConnectionInput& in, ConnectionResult& out);
int Check_Fastener_Fits(double t1, double t2, double t3, int overlap, double l, double d);
