#pragma once
// Characteristic embedding strengths f_h,1,k and f_h,2,k [N/mm2] of the two
// members of a dowel-type joint (DIN EN 1995-1-1 8.3.1, 8.5.1, 8.6 with the
// German annex; DIN 1052 12.3, 12.5, 12.6).

#include "connections/conn_records.h"

// Angles in radians, thicknesses in mm, densities in kg/m3. The I-joist
// flags divide the nail-rule value of members of type -12/-13 thinner than
// 3.1 mm by 3; a user law applies to type -999 when it is defined.
// Returns 0, 1008 (DIN 1052, d <= 8 mm: k90 = 1), 158 (no value for member
// 1) or 159 (no value for member 2). Both outputs may be null.
int Calc_Embedding_Strengths(double* fh_1, double* fh_2, int kind, double d, int predrilled, double alpha_1,
                             double alpha_2, double t1, double t2, double rho_1, double rho_2, int type_1,
                             int type_2, int ijoist_1, int ijoist_2, const EmbeddingLaw* law_1,
                             const EmbeddingLaw* law_2);

// True when the nail rules apply (else the bolt rules).
bool Embedding_Uses_Nail_Rules(int kind, double d, int predrilled, int* predrilled_used);

// Single formulas (d in mm, rho in kg/m3, t in mm, N/mm2).
double Calc_Fh_Timber(double d, double rho, int predrilled);
double Calc_Fh_Plywood(double d, double rho, int predrilled);
double Calc_Fh_Osb(double d, double t, int predrilled);
double Calc_Fh_Fibre_Board(double d, double t);
double Calc_Fh_Gypsum_Board(double d, double t);
double Calc_Fh_Kerto(double d);
double Calc_Fh0_Bolt(double d, double rho);
double Get_K90(int material_type, double d);
double Calc_Fh_Inclined_Screw(double rho, double d, double a, double b, double c);
