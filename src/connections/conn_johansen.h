#pragma once
// The failure-mode equations of the Johansen theory for one dowel-type
// fastener per shear plane (DIN EN 1995-1-1 8.2.2 and 8.2.3, DIN 1052
// Annex G.2). The joint functions of the calculation (declared in
// conn_modes.h) choose the set, the factors and the governing mode; the
// plain equations are here so that they can be checked on their own.
//
// fh in N/mm2, t and d in mm, My in Nmm, rope-effect share dR in N.

#include <array>

// Single shear, modes 1..6 (eq. (8.6) a..f). c1 multiplies modes 4 and 5,
// c2 mode 6; dR is taken off modes 1 and 2.
std::array<double, 6> Johansen_Single_Shear_Modes(double fh_1, double fh_2, double t1, double t2, double d,
                                                  double My, double dR, double c1, double c2);
// Double shear per shear plane, modes 7..10 (eq. (8.7) g, h, j, k).
std::array<double, 4> Johansen_Double_Shear_Modes(double fh_1, double fh_2, double t1, double t2, double d,
                                                  double My, double dR, double c1, double c2);

// Steel plate beside timber (fh, t of the timber member).
double Plate_Mode_Thin_Embedding(double fh, double t, double d);       // (sqrt 2 - 1) fh t d
double Plate_Mode_One_Hinge(double fh, double t, double d, double My); // fh t d (sqrt(2 + 4My/(fh d t^2)) - 1)
double Plate_Mode_Two_Hinges(double fh, double d, double My);          // sqrt(2 My fh d)
