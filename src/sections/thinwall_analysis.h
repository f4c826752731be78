#pragma once
// The thin-walled section analysis on centre lines: the calculation driver,
// shear flows of unit shear forces, torsion of open and closed parts,
// warping ordinates and constants, equal-area axes and plastic moduli,
// plate strands, and the stress points that the steel section computation
// reads; with the analysis of Section_Outline that the steel section
// computation calls.

#include "sections/thinwall_model.h"

inline constexpr int DWQB_ERR_OUTLINE_MODE = 12;   // kept for callers; the outline mode now runs

// Runs the analysis on the model as defined: 0 on success, else an error
// code (the model state found at entry, or the code of this run).
int Dwqb_Calc_Section();
// The same, then the cached result of the steel section computation is
// invalidated.
int Dwqb_Calc_Section_And_Invalidate();

// Warping ordinates, their normalisation, the warping constant and related
// values (centre-line mode; called by the driver).
void Dwqb_Calc_Warping(double A_total, double ys, double zs);

// Equal-area axes and plastic moduli; start guesses (y0, z0).
void Dwqb_Calc_Plastic_Axes(double A, double y0, double z0);
// Plate strands; returns their number.
int Dwqb_Find_Plate_Strands(bool outline, int mode);
int Dwqb_Next_Collinear_Line(int reference, int current, int node);

// The stress points (33 per line: 11 points, centre and two faces) and the
// plate strands of the summary lines into Steel_Section_Cache.
int Dwqb_Fill_Stress_Points();
int Dwqb_Fill_Plate_Strands();

// The thin-walled analysis of Section_Outline (with the per-wall types and
// values when given, else the walls' constant thicknesses): keeps the given
// values flagged in the outline, fills Dwqb_Section_Values and the stress
// points of Steel_Section_Cache; with `fill_plates` also the plates. 0 on
// success, a positive DWQB_ERR_ code on failure.
int Analyse_Section_Outline(const int* wall_types, const std::array<double, 9>* wall_values, bool fill_plates);
