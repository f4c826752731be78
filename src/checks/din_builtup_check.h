#pragma once
// Point check of a mechanically jointed section (web and one or two
// flanges, nailed, screwed or glued) to DIN 1052:2008-12: the forces of the
// parts by the effective bending stiffness (Annex D), each part checked as a
// rectangle with its own design record, the joints, and the buckling of thin
// webs (10.5.1). The point keeps the governing evaluation only.
//
// The joint utilisation of fasteners is η = F / (kmod · Rk / γM): the force
// on one fastener against the characteristic capacity of one fastener (both
// in kN), with the point's kmod and the check's γM.

#include <array>

#include "checks/builtup_check.h"
#include "checks/point_records.h"

// Largest joint and web-buckling utilisations of the component since the
// last reset (both codes' built-up checks raise them).
// The fastener check of the largest utilisation in the ultimate limit state
// (not in fire) is kept whole, so that the report can print the force and
// the resistance that gave it.
struct BuiltUpFastenerCheck {
    double u = 0;        // F / R
    double force = 0;    // kN on one fastener, (B.10)
    double resistance = 0;  // kN, kmod R_k / gamma_M of one fastener
    double x = 0;        // m, the point
    int joint = 0;       // 1 the first flange's joint, 2 the second's
    int state = 0;       // 0 initial, 1 final stiffness
};
struct BuiltUpComponentMaxima {
    double joint = 0, web = 0;
    BuiltUpFastenerCheck fastener;
};
// Keeps the check when its utilisation is larger than the one kept.
void Raise_Built_Up_Fastener_Check(const BuiltUpFastenerCheck& check);
BuiltUpComponentMaxima& Built_Up_Component_Maxima();
void Reset_Built_Up_Component_Maxima();
// The largest joint (connection) and web-buckling utilisations of the last
// check run.
double Max_Connection_Utilisation();
double Max_Web_Buckling_Utilisation();

// The branch for variant 1 on the section `s`; reads the parts from the
// component's settings. Always 1.
int Nchw1052_Check_Built_Up(const BuiltUpSection& s, int kind, PointCheckRecord& p, PointCheckParams& params,
                            BuiltUpOutcome* outcome = nullptr);
