#pragma once
// Values the point checks of both codes take at a check point of a bar:
// section values handed to the stress calculation through a design record's
// override list, the parameters of a deflection check and the design record
// of a part of a built-up section.

#include <array>
#include <optional>

#include "sections/timber_stresses.h"

struct BeamBar;
struct TimberElement;

// The factors of the cross-section's parts that the checks of the last
// calculation took, beside the component settings, which they only read:
// k_h of each part (glulam of a DIN 1052 built-up section by the part's
// depth, a floor's part by its height) and the depth factors k_v and k_t of
// beech LVL. Empty where no check took one; the material print shows them
// (`Part_Kh_Taken`). Cleared at the start of every calculation.
struct CheckedPartFactors {
    std::array<std::optional<double>, 3> kh;
    std::optional<double> lvl_shear, lvl_size;
};
CheckedPartFactors& Checked_Part_Factors();
void Reset_Checked_Part_Factors();
// k_h of part p (0..2) as the checks took it, else the part's own setting.
double Part_Kh_Taken(int part);
// Clears the checks' factors of the last calculation: the parts' and every
// bar's (`TimberElement::checked`).
void Reset_Checked_Factors();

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

// The deflection-check parameters of a bar: reference length (the bar's
// span, or its own comparison length), the limit denominators in force
// (`Deflection_Limits_In_Force`, the cantilever's or the span's) in both
// groups, precambers 0, the given criterion flags with 0x2000000. Reads
// only. False (the record untouched) for a bar without element.
bool Deflection_Limit_Record(int flags, const BeamBar* bar, DeflectionCheckParams& item);
// A bar is checked as a cantilever when its element says so or when its
// span ends at a free end of the beam.
bool Deflection_Is_Cantilever(const BeamBar* bar);

// The design record of part p of a built-up section (the DIN 1052 builder):
// strengths of the part, kh of glulam of DIN 1052 by the part's depth, kc of
// the compression flange when its buckling check is on (mode 0). Values: the
// part's width and height (cm). No element: ok 1 and result 0. The k_h it
// takes goes to `Checked_Part_Factors`, the k_crit or k_c and the l_ef (at
// least 0.1 m) to the element's `checked` factors, where the prints read
// them; the settings and the element are only read.
int Fill_Part_Design_Record(int part, int mode, const TimberElement* element, SectionCheckParams& item, int& ok,
                            std::array<double, 2>& values);
