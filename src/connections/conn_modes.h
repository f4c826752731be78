#pragma once
// Resistance kernels the connection calculation calls: axial resistance and
// withdrawal, rope effect, connectors, the simplified capacities and the
// Johansen failure modes. Angles are in radians unless a name says degrees;
// lengths in mm, densities in kg/m3, forces in N.

#include "connections/conn_records.h"

// --- Axial resistance and rope effect ------------------------------------------

// Rax,k of one fastener (also written to Rax, Rax_d and the withdrawal
// fields of `out`); t the penetration in member 2, fc90 [N/mm2] of the member
// under head or washer.
double Calc_Axial_Resistance_EC5(ConnectionInput in, double t, double fc90, ConnectionResult* out);
double Calc_Axial_Resistance_1052(ConnectionInput in, double t, double fc90, ConnectionResult* out);
int Rope_Effect_Applies(int kind, int resin_coated, int predrilled, int fitted_bolt, int material_type_1,
                        int material_type_2, int shear_planes, int rule_Rk);
double Calc_Rope_Effect(ConnectionInput in, double R, double t, double fc90, ConnectionResult* out);
// Withdrawal capacity alone (always 0).
int Calc_Axial_Connection(ConnectionInput in, ConnectionResult* out);

// --- Connectors ------------------------------------------------------------------

double Calc_Ring_Connector_A1(double dc, double he, double alpha, double t1, double t2, double rho,
                              ConnectionResult* out);
double Calc_Shear_Plate_Connector_B1(double dc, double he, double alpha, double t1, double t2, double rho,
                                     ConnectionResult* out);
double Calc_Toothed_Plate_Connector(int kind, double dc, double d, double hc, double t1, double t2, double rho,
                                    ConnectionResult* out);
double Calc_Toothed_Plate_Connector_Plate(int kind, double dc, double d, double hc, double t, double rho,
                                          ConnectionResult* out);

// --- Simplified capacities ---------------------------------------------------------

double Calc_Nail_Gypsum_Fibre_Simplified(double d, double l, double f_uk, int predrilled, double t1, double t2,
                                         double rho_1, double rho_2, int type_1, int type_2, int grade_1,
                                         int grade_2, ConnectionResult* out);
double Calc_Staple_Gypsum_Fibre_Simplified(double d, double l, double f_uk, double t1, double t2, double rho_1,
                                           double rho_2, int type_1, int type_2, int grade_1, int grade_2,
                                           ConnectionResult* out);
double Calc_Steel_Plate_Fastener_Simplified(int kind, int shear_planes, double d, double l, double screw_angle,
                                            double t2, int predrilled, int stainless, double t1, double alpha_2,
                                            double f_uk, int type_1, int type_2, int grade_1, int grade_2,
                                            double rho_2, ConnectionResult* out);
double Calc_Staple_Simplified(int shear_planes, double d, double l, double f_uk, double t1, double t2,
                              double rho_1, double rho_2, int type_1, int type_2, int grade_1, int grade_2,
                              const EmbeddingLaw* kernel_options, ConnectionResult* out);
double Calc_Wood_Screw_Simplified(int shear_planes, double d, double l, double f_uk, int predrilled, double t1,
                                  double t2, double rho_1, double rho_2, double alpha_1, double alpha_2,
                                  int type_1, int type_2, int grade_1, int grade_2,
                                  const EmbeddingLaw* kernel_options, ConnectionResult* out);
double Calc_Approved_Screw_Simplified(int shear_planes, int kind, double d, double l, double screw_angle,
                                      int predrilled, int stainless, double t1, double t2, double rho_1,
                                      double rho_2, double alpha_1, double alpha_2, int type_1, int type_2,
                                      int grade_1, int grade_2, const EmbeddingLaw* kernel_options,
                                      ConnectionResult* out);
double Calc_Nail_Panel_Simplified(int shear_planes, double d, double l, double f_uk, int predrilled, double t1,
                                  double t2, double rho_1, double rho_2, double alpha_1, double alpha_2,
                                  int type_1, int type_2, int grade_1, int grade_2,
                                  const EmbeddingLaw* kernel_options, ConnectionResult* out);
double Calc_Dowel_Simplified(int shear_planes, double d, int stainless, int fitted_bolt, int threaded_rod,
                             double t1, double t2, double rho_2, double rho_1, int type_1, int type_2, int grade_1,
                             int grade_2, double f_u, double alpha_1, double alpha_2,
                             const EmbeddingLaw* kernel_options, ConnectionResult* out);
double Calc_Thick_Plate_Simplified(int kind, double d, double t, int predrilled, int stainless, int fitted_bolt,
                                   int threaded_rod, double alpha, double f_u, int material_type, int grade,
                                   double rho, const EmbeddingLaw* kernel_options, ConnectionResult* out);
double Calc_Steel_Plate_Dowel_Simplified(int kind, int shear_planes, double d, double t2, int predrilled,
                                         int stainless, int fitted_bolt, int threaded_rod, double t1,
                                         double alpha_2, double f_u, int type_1, int type_2, int grade_1,
                                         int grade_2, double rho_2, ConnectionResult* out);

// The module's small functions without a caller in the connection
// calculation.
// Nails between two timber members: sqrt(2 beta/(1 + beta)) kt sqrt(2 My,k fh,1,k d)
// with My,k = 0.3 f_uk d^2.6; writes the fields of the wood-screw function.
double Calc_Nail_Timber_Simplified(int shear_planes, double d, double l, double f_uk, int predrilled, double t1,
                                   double t2, double rho_1, double rho_2, double alpha_1, double alpha_2,
                                   int type_1, int type_2, int grade_1, int grade_2,
                                   const EmbeddingLaw* kernel_options, ConnectionResult* out);
// Default tensile strength f_uk [N/mm2] of a fastener of diameter x: 800,
// for code 5 950 from 1 to 1.25, 680 above 1.25 up to 1.6, else 0.
double Get_Default_Tensile_Strength(double x, int code);
// gamma_M of a joint's failure mode: 1.0 for case 2, the annex's factor for
// connections under DIN EN 1995, the failure mode's factor under DIN 1052
// (-1 for an unknown mode).
double Get_Joint_GammaM(int mode, int load_case);
// Plate class of a steel or aluminium plate (0 thin, 1 between, 2 thick)
// of thickness t for a fastener of kind `kind` and diameter d, with the
// interpolation factor psi between thin (0) and thick (1); -1 for the
// connector nails and screws 45 and 46, which count as thick.
int Get_Plate_Thickness_Class(int kind, int plate_material_type, double d, double t, double* psi);

// --- Johansen failure modes ------------------------------------------------------

// epsilon (fastener angle) in degrees, alpha_1/alpha_2 in radians. The null
// record of the argument lists is the user law of member 2.
// The design functions take the design rope share delta_Rd [N] off the
// modes in which the fastener does not bend (embedding of one member
// alone), as the characteristic functions do with delta_Rk; the caller adds
// it back, so that Rd = min(those modes, other modes + delta_Rd).
int Calc_Johansen_Joint(int method, int shear_planes, double d, double l, double epsilon, int predrilled,
                        int stainless, int fitted_bolt, int threaded_rod, int kind, double alpha_1,
                        double alpha_2, double t1, double t2, double rho_1, double rho_2, int type_1, int type_2,
                        int grade_1, int grade_2, double f_uk, const EmbeddingLaw* kernel_options,
                        const EmbeddingLaw* law_2, ConnectionResult* out);
int Calc_Johansen_Joint_Design(double gamma_M_1, double gamma_M_2, double gamma_M_steel, double kmod_1,
                               double kmod_2, int shear_planes, double d, double l, double epsilon, int predrilled,
                               int stainless, int fitted_bolt, int threaded_rod, int kind, double alpha_1,
                               double alpha_2, double t1, double t2, double rho_1, double rho_2, int type_1,
                               int type_2, int grade_1, int grade_2, double f_uk,
                               const EmbeddingLaw* kernel_options, const EmbeddingLaw* law_2,
                               ConnectionResult* out, double delta_Rd = 0.0);
void Calc_Steel_Plate_Joint(ConnectionInput in, ConnectionResult* out);
void Calc_Steel_Plate_Joint_Design(ConnectionInput in, ConnectionResult* out, double delta_Rd = 0.0);
void Calc_Central_Plate_Joint(int method, double d, int kind, int predrilled, int stainless, int threaded_rod,
                              int fitted_bolt, double alpha_1, double t1, double rho_1, int type_1, int grade_1,
                              double f_u, ConnectionResult* out);
void Calc_Central_Plate_Joint_Design(double gamma_M_1, double gamma_M_2, double gamma_M_steel, double kmod_1,
                                     double d, int kind, int predrilled, int stainless, int threaded_rod,
                                     int fitted_bolt, double alpha_1, double t1, double rho_1, int type_1,
                                     int grade_1, double f_u, ConnectionResult* out, double delta_Rd = 0.0);
