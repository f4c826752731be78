#pragma once
// The check options of a bar on the segment sheet's checks page: the
// lateral-torsional factor k_crit (k_m under DIN 1052) of the beam and of
// its residual section in fire, the buckling factor k_c of the compressed
// flange of a built-up section, and the fire exposure the component's
// settings hold.

#include <cstddef>

#include "model/settings.h"

// Fire exposure case of a beam from the exposed sides (top, bottom, left,
// right) of the component: 0 all four sides; 1 top cold; 2 left cold;
// 3 bottom cold; 4 right cold; any other combination counts as case 0,
// as the design checks take it.
int Beam_Fire_Exposure_Case(const ComponentSettings& c);
// Sets the exposed sides of the component for an exposure case (0 to 4).
void Set_Beam_Fire_Exposure_Case(ComponentSettings& c, int exposure_case);

// The charring rate β_n of the component's beam (mm/min): the rate the user
// entered when "Abbrandrate benutzerdefiniert" is set, else part 0's
// (`Timber_Charring_Rate`, beech as softwood).
double Component_Charring_Rate(const ComponentSettings& c);
// The same from its parts: the user's rate when `user_option` is set, else
// `Timber_Charring_Rate` of the material.
double Chosen_Charring_Rate(int user_option, double user_rate, int type, int grade, int hardwood_kind);
// The effective charring depth d_ef of the component's beam (cm): while
// automatic d_ef = β_n t + k0 d0 (DIN EN 1995-1-2, (4.1); d0 = 7 mm, k0 by
// Table 4.1) over the fire resistance duration, else the depth entered. The
// fire check, the fire page, the check on leaving the settings and the
// print take it from here.
double Component_Charring_Depth(const ComponentSettings& c);
// The depth entered on the fire page (cm), kept in the global data.
double& Entered_Charring_Depth(ComponentSettings& c);
// The effective charring depth d_ef (mm) of side `side` (top, bottom, left,
// right) of a floor without protection: 0 where the side is not exposed;
// while the side's depth is automatic d_ef = β_n t + k0 d0 (DIN EN 1995-1-2,
// 4.2.2) at `Component_Charring_Rate` over the fire resistance duration,
// else the depth entered for the side. The fire check, the fire page and the
// print take it from here, so that a depth stored before the material or
// the duration changed is never used.
double Floor_Side_Unprotected_Depth(const ComponentSettings& c, std::size_t side);

// Width and height (cm) on which k_crit is formed: the section of the bar
// with the main beam height `main_height_cm`; in fire, beams keep their
// residual section (`Beam_Residual_Section` with the exposure case and
// `Component_Charring_Depth`) and floors lose the effective charring depths
// of their four sides (`Floor_Side_Unprotected_Depth`).
struct KcritSection {
    double width, height;
};
KcritSection Kcrit_Section(const ComponentSettings& c, double main_height_cm, bool fire);

// G_0,05 of a part: its G_mean scaled by E_0,05 / E_0,mean (the component
// keeps no 5 % shear modulus of its own).
double Part_G005(const PartMaterial& p);

// k_crit of part 0's material over the effective length l_ef (m) on the
// section above.
double Segment_Kcrit(const ComponentSettings& c, double main_height_cm, double lef_m, bool fire);

// k_c of the compressed flange (1 top, 2 bottom) of a built-up section of
// kind `bar_section_kind` over l_ef (m).
double Segment_Flange_Kc(const ComponentSettings& c, int bar_section_kind, int flange, double lef_m);

// Typed values of the checks page: factors at least 0.001, lengths at
// least 0.1 m, the deflection reference length at least 0.001 m.
double Clamp_Factor_Input(double k);
double Clamp_Length_Input(double l);
double Clamp_Reference_Length(double l);
