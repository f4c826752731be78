#pragma once
// The check options of a bar on the segment sheet's checks page: the section
// and G_0,05 over which the lateral-torsional factor k_crit (k_m under DIN
// 1052) of the beam and of its residual section in fire is formed (the
// factor itself: checks/lateral_buckling.h), the buckling factor k_c of the
// compressed flange of a built-up section, and the fire exposure the
// component's settings hold.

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

// One side of a floor in fire (top, bottom, left, right) as the fire check
// reads it from the settings.
struct Ec5FireSide {
    int exposed = 0;
    int is_protected = 0;
    double t_ch = 0, t_f = 0, k2 = 1.0, k3 = 2.0;  // protection
    double fixed_depth = 0;                        // mm, sides without protection (Floor_Side_Unprotected_Depth)
};
// k_2 of the protection of side `side` (DIN EN 1995-1-2, (3.7) and Table
// 3.2: 1 - 0.018 h_p of gypsum type F, 1 ... 0.6 of rock fibre): the value
// entered, held in 0 ... 1 (above 1 the board would speed charring, below 0
// the char would shrink); a value that is not finite counts as no
// insulation, 1.
double Fire_Side_K2(const ComponentSettings& c, std::size_t side);
// Side `side` of the floor of the settings: exposed, protected, t_ch, t_f
// (t_ch unless entered apart), k_2 (`Fire_Side_K2`), k_3 (2 unless given)
// and the depth of an unprotected side.
Ec5FireSide Floor_Fire_Side(const ComponentSettings& c, std::size_t side);
// The effective charring depth d_ef (mm) of a floor side of solid timber or
// joists at the charring rate `beta` (mm/min) after `t` minutes: 0 where
// the side is not exposed; behind its protection d_ef = d_char + k0 d0 with
// k_2 beta from t_ch until the protection fails at t_f, then k_3 beta until
// the char reaches 25 mm, then beta (DIN EN 1995-1-2, 3.4.3, (3.4) to (3.9),
// 4.2.2); else the unprotected side's depth. The fire check's residual
// section, k_crit in fire, the fire page and the print take it.
double Floor_Side_Charring_Depth(const Ec5FireSide& side, double beta, double t);
// The same for side `side` of the settings, at `Component_Charring_Rate`.
double Floor_Side_Charring_Depth(const ComponentSettings& c, std::size_t side);

// Width and height (cm) on which k_crit is formed: the section of the bar
// with the main beam height `main_height_cm`; in fire, beams keep their
// residual section (`Beam_Residual_Section` with the exposure case and
// `Component_Charring_Depth`) and floors lose the effective charring depths
// of their four sides (`Floor_Side_Charring_Depth`), as the fire check's
// residual section does.
struct KcritSection {
    double width, height;
};
KcritSection Kcrit_Section(const ComponentSettings& c, double main_height_cm, bool fire);

// G_0,05 of a part: its G_mean scaled by E_0,05 / E_0,mean (the component
// keeps no 5 % shear modulus of its own).
double Part_G005(const PartMaterial& p);
// G_0,05 of part `part` of the component: the material table's own value of
// its class (the tabled G_g,05 of the EN 14080 glulam classes, the DIN 1052
// ratios of the other classes) while the part holds its class's table
// moduli, otherwise Part_G005 of its values as given.
double Part_G005(const ComponentSettings& c, std::size_t part);

// k_c of the compressed flange (1 top, 2 bottom) of a built-up section of
// kind `bar_section_kind` over l_ef (m).
double Segment_Flange_Kc(const ComponentSettings& c, int bar_section_kind, int flange, double lef_m);

// Typed values of the checks page: factors at least 0.001, lengths at
// least 0.1 m, the deflection reference length at least 0.001 m.
double Clamp_Factor_Input(double k);
double Clamp_Length_Input(double l);
double Clamp_Reference_Length(double l);
