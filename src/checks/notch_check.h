#pragma once
// The shear check of a beam notched at a support, both design codes: a bar
// weakened to its own height that starts or ends at a supported node and
// steps up to a deeper main beam within its span is a notch of depth
// h - h_ef at that support, its corner at the bar's other end. The beam's
// section carries no notch side, so the notch is taken on the supported
// side, square (i = 0): τ_d = 1.5 V_d / (k_cr b h_ef) <= k_v f_v,d with k_v
// of DIN EN 1995-1-1 (6.62), x from the support's line of action (the
// node, the middle of the support width) to the corner. DIN 1052:2008-12
// gives the same factor for notched beam ends (without k_cr). Fire keeps
// its own rule: notches are not taken into account there.

#include "checks/point_records.h"

struct BeamBar;

// Geometry of a notch at the support of a beam point (lengths in mm).
struct NotchGeometry {
    bool present = false;
    double h = 0;              // depth of the beam at the notch corner
    double h_ef = 0;           // depth at the support
    double x = 0;              // support line to the notch corner
    double i = 0;              // slope of the notch (0: square)
    bool supported_side = true;  // false: the notch is on the side opposite the support
    int support_bar = 0;       // number of the bar that starts at the supported node
};

// The notch of a main-beam point at x [m] of `bar`: present when the point
// lies on the supported node at one end of a weakened bar and, away from the
// support over bars of the same depth and no further support, a deeper main
// beam begins (the corner; x is the length up to it).
NotchGeometry Notch_At_Point(const BeamBar* bar, double x);

// k_n of (6.62) by material type: 5 solid timber, 6.5 glulam, 4.5 LVL; 0 for
// materials the notch rule does not cover.
double Notch_Kn(int material_type);

// k_v of the notch: (6.62) on the supported side, 1 on the opposite side.
double Notch_Shear_Factor(double k_n, const NotchGeometry& g);

// Folds the notch check into a point's results: with the point's largest
// shear stress τ_d (result value RV_TAU) and the design shear strength
// f_v,d, u = τ_d / (k_v f_v,d) becomes the point's shear utilisation and
// enters its total; the values are kept in the point's notch record.
void Apply_Notch_Check(PointCheckRecord& p, const NotchGeometry& g, double k_n, double f_v_d);

// The notch check of a main-beam point in the cold load-bearing check of
// either code, after its stresses: the notch at the point's support, if
// any, with k_n of the main beam's material and f_v,d = k_mod f_v,k / γ_M.
// A material the notch rule does not cover leaves the check undetermined.
void Check_Point_Notch(PointCheckRecord& p, int material_type, double k_mod, double f_v_k, double gamma_M);
