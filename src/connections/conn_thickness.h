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

// Forms without callers in the program.
double Get_Connector_Required_Thickness_3(double h_e);
double Get_Connector_Required_Thickness_5(double h_e);
// Required thickness of the middle (side) member with beta = 1; connectors
// max(24, 5 h_e).
double Calc_Required_Thickness_Middle_Beta1(int kind, double my_k, double fh, double d, double h_e);
double Calc_Required_Thickness_Side_Beta1(int kind, double my_k, double fh, double d, double h_e);
// Embedding strength of member 1 alone: 0, 1008 or 158.
int Calc_Embedding_Strength_Single(double* fh, int kind, double d, int predrilled, double alpha, double t,
                                   double rho, int type, int ijoist, const EmbeddingLaw* law);
// Embedding strength of a fastener whose axis is inclined to the grain by
// epsilon (alpha force to grain, gamma in the plane; radians).
double Calc_Fh_Inclined_Axis(int kind, int variant, double rho, double d, int predrilled, double alpha,
                             double epsilon, double gamma, double* m_out, double* k90_out);
// Calc_Required_Thickness_Timber with the diameter first; _B answers 0.1 for
// a steel or aluminium plate as member 1.
double Calc_Required_Thickness_Timber_B(double d, int kind, int predrilled, int stainless, int fitted, int threaded,
                                        double alpha_1, double alpha_2, double h_e, double f_uk, double t1, double t2,
                                        double rho_1, double rho_2, int type_1, int type_2, int ijoist_1,
                                        int ijoist_2, const EmbeddingLaw* law_1, const EmbeddingLaw* law_2);
double Calc_Required_Thickness_Timber_C(double d, int kind, int predrilled, int stainless, int fitted, int threaded,
                                        double alpha_1, double alpha_2, double h_e, double f_uk, double t1, double t2,
                                        double rho_1, double rho_2, int type_1, int type_2, int ijoist_1,
                                        int ijoist_2, const EmbeddingLaw* law_1, const EmbeddingLaw* law_2);
