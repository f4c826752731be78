#pragma once
// Values the point checks of both codes take at a check point of a bar:
// section values handed to the stress calculation through a design record's
// override list, the parameters of a deflection check and the design record
// of a part of a built-up section.

#include <array>

#include "sections/timber_stresses.h"

struct BeamBar;
struct TimberElement;

// Write position (entry 0), value (entry 2) and the negated eccentricity
// (entry 3) into the record's override list: eight entries, mask 13. The Ex
// form also writes value2 (entry 7) and sets mask 141.
void Attach_Generated_Load_Record(SectionCheckParams& item, double position, double eccentricity, double value);
void Attach_Generated_Load_Record_Ex(SectionCheckParams& item, double position, double value2, double eccentricity,
                                     double value);

// Net over gross area of the main beam at x: b × h (mm) less the holes of
// both reinforcement joints when a fastener position lies within half the
// larger hole diameter of x; 1 elsewhere or without holes.
double Deflection_Hole_Factor(const BeamBar* bar, double x);

// The deflection-check parameters of a bar at x: reference length (the
// bar's span, or its own comparison length), the limit denominators in force
// (`Deflection_Limits_In_Force`, the cantilever's or the span's), the
// criterion flags with 0x2000000. Reads only. In mode 1 the values are the
// width times the net-section factor and the section height (cm), and the
// result is 1; otherwise 0. No element: 0.
int Get_Deflection_Check_Values(int flags, int mode, const BeamBar* bar, double x, DeflectionCheckParams& item,
                                int& ok, std::array<double, 2>& values);
// A bar is checked as a cantilever when its element says so or when its
// span ends at a free end of the beam.
bool Deflection_Is_Cantilever(const BeamBar* bar);

// The design record of part p of a built-up section (the DIN 1052 builder):
// strengths of the part, kh of glulam of DIN 1052 by the part's depth, kc of
// the compression flange when its buckling check is on (mode 0). Values: the
// part's width and height (cm). No element: ok 1 and result 0. Not a mere
// getter: it stores the k_h it takes in the part's settings and the k_crit or
// k_c in the element (with l_ef at least 0.1 m), where the prints read them.
int Fill_Part_Design_Record(int part, int mode, TimberElement* element, SectionCheckParams& item, int& ok,
                            std::array<double, 2>& values);
