#pragma once
// Lateral-torsional buckling of a timber beam of rectangular section: the
// factor k_crit (k_m under DIN 1052) that the member checks apply to the
// bending strength, DIN EN 1995-1-1 6.3.3 (6.30)-(6.34), and the k_crit of a
// bar's segment as its checks page shows it.

#include "model/settings.h"

// k_crit of a rectangular section b x h [cm] with effective length l_ef [m];
// strengths and moduli in any one unit. The torsion constant takes the
// Saint-Venant factor of the side ratio (interpolated in the usual table);
// for glulam E G is raised by the lateral-torsional buckling factor of the
// active set's EC5 block. 0 for a section without width or height, 1
// without a length or stiffness.
double Calc_Kcrit(int glulam, double h, double b, double l_ef, double fm_k, double e0_05, double g0_05);

// k_crit of part 0's material over the effective length l_ef (m) on the
// section the segment sheet takes (`Kcrit_Section`: in fire the residual
// one), with G_0,05 of the part (`Part_G005`).
double Segment_Kcrit(const ComponentSettings& c, double main_height_cm, double lef_m, bool fire);
