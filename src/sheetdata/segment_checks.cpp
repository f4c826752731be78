// The check options of a bar on the segment sheet's checks page: the lateral-
// torsional factor k_crit (k_m under DIN 1052) of the beam and of its residual
// section in fire, the buckling factor k_c of the compressed flange of a built-
// up section, and the fire exposure the component's settings hold.

#include "sheetdata/segment_checks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "connections/conn_factors.h"
#include "connections/conn_predicates.h"
#include "materials/fire_factors.h"
#include "materials/material_accessors.h"
#include "sheetdata/settings_rules.h"

namespace {

// Exposed sides (top, bottom, left, right) of each case.
constexpr std::array<std::array<int, 4>, 5> CASE_SIDES{{
    {1, 1, 1, 1},
    {0, 1, 1, 1},
    {1, 1, 0, 1},
    {1, 0, 1, 1},
    {1, 1, 1, 0},
}};

}  // namespace

// Flags are compared as zero or non-zero, so an exposure stored as 2 still counts as exposed. The
// table index is the case number: flags 0, 1, 1, 1 match row 1 and give case 1.
int Beam_Fire_Exposure_Case(const ComponentSettings& c) {
    for (std::size_t k = 0; k < CASE_SIDES.size(); ++k) {
        bool same = true;
        for (std::size_t s = 0; s < 4; ++s) same = same && ((c.fire_exposure[0][s] != 0) == (CASE_SIDES[k][s] != 0));
        if (same) return static_cast<int>(k);
    }
    // No row matched, for instance with two cold sides (0, 0, 1, 1); the beam is then taken as
    // exposed all round.
    return 0;
}

// Replaces row 0 of the exposure flags only. The rows for protection, separate failure time and
// automatic depth keep their values, and a case outside 0 to 4 changes nothing.
void Set_Beam_Fire_Exposure_Case(ComponentSettings& c, int exposure_case) {
    if (exposure_case < 0 || exposure_case >= static_cast<int>(CASE_SIDES.size())) return;
    c.fire_exposure[0] = CASE_SIDES[static_cast<std::size_t>(exposure_case)];
}

// Returns the stored slot itself, so assigning to the result edits the settings.
// `Component_Charring_Depth` reads this slot only while the automatic depth is off.
double& Entered_Charring_Depth(ComponentSettings& c) { return c.line20_values[1]; }

double Chosen_Charring_Rate(int user_option, double user_rate, int type, int grade, int hardwood_kind) {
    return user_option ? user_rate : Timber_Charring_Rate(type, grade, hardwood_kind);
}

double Component_Charring_Rate(const ComponentSettings& c) {
    return Chosen_Charring_Rate(c.user_charring, c.charring_rate, c.material_type[0], c.grade[0], c.hardwood);
}

// The result is in cm, whereas the floor side functions below work in mm; keep the two apart when
// combining them.
double Component_Charring_Depth(const ComponentSettings& c) {
    if (!c.charring_auto) return c.line20_values[1];
    return Auto_Charring_Depth(Component_Charring_Rate(c), c.fire_duration);
}

// Row 0 of `fire_exposure` says whether the side is exposed, row 3 whether its depth is automatic.
// A side index past the end gives 0, like a side that is not exposed.
double Floor_Side_Unprotected_Depth(const ComponentSettings& c, std::size_t side) {
    if (side >= c.fire_group4_values.size() || !c.fire_exposure[0][side]) return 0;
    if (!c.fire_exposure[3][side]) return c.fire_group4_values[side];
    return Calc_Unprotected_Charring_Depth(Component_Charring_Rate(c), c.fire_duration);
}

double Fire_Side_K2(const ComponentSettings& c, std::size_t side) {
    if (side >= c.fire_durations_4.size()) return 1.0;
    const double k2 = c.fire_durations_4[side];
    // The finite test has to come before the clamp, because `std::clamp` hands a NaN straight
    // back. An entry of 1.3 becomes 1, -0.2 becomes 0 and NaN becomes 1.
    return std::isfinite(k2) ? std::clamp(k2, 0.0, 1.0) : 1.0;
}

// An index out of range returns the default record, whose `exposed` is 0, so the depth computed
// from it is 0.
Ec5FireSide Floor_Fire_Side(const ComponentSettings& c, std::size_t side) {
    Ec5FireSide f;
    if (side >= c.fire_durations_2.size()) return f;
    f.exposed = c.fire_exposure[0][side];
    f.is_protected = c.fire_exposure[1][side];
    f.t_ch = c.fire_durations_2[side];
    // Without a separately entered failure time t_f equals t_ch, which leaves the k_2 phase
    // between them with no length.
    f.t_f = c.fire_exposure[2][side] ? c.fire_durations_3[side] : f.t_ch;
    f.k3 = c.fire_rates[side] > 0 ? c.fire_rates[side] : 2.0;
    f.k2 = Fire_Side_K2(c, side);
    // Filled for protected sides as well, but `Floor_Side_Charring_Depth` reads it only when
    // `is_protected` is 0.
    f.fixed_depth = Floor_Side_Unprotected_Depth(c, side);
    return f;
}

// Exposure is tested first, so protection data on a side that is not exposed has no effect. `beta`
// and `t` matter only behind protection, since `fixed_depth` is already the final depth.
double Floor_Side_Charring_Depth(const Ec5FireSide& s, double beta, double t) {
    if (!s.exposed) return 0;
    if (!s.is_protected) return s.fixed_depth;
    return Calc_Effective_Charring_Depth(beta, t, s.t_f, s.t_ch, s.k2, s.k3);
}

double Floor_Side_Charring_Depth(const ComponentSettings& c, std::size_t side) {
    return Floor_Side_Charring_Depth(Floor_Fire_Side(c, side), Component_Charring_Rate(c), c.fire_duration);
}

KcritSection Kcrit_Section(const ComponentSettings& c, double main_height_cm, bool fire) {
    KcritSection s{c.section_width, main_height_cm};
    if (!fire) return s;
    if (c.Component_Variant == VARIANT_FLOOR) {
        // Side depths are in mm and the section in cm. With 20 mm on the left and 15 mm on the
        // right, a 16 cm width becomes 16 - 2 - 1.5 = 12.5 cm.
        auto d = [&](std::size_t side) { return Floor_Side_Charring_Depth(c, side) / 10; };
        s.width -= d(2) + d(3);
        s.height -= d(0) + d(1);
        return s;
    }
    // A beam has one depth for all its sides; the exposure case decides which of them lose it.
    const BeamResidualSection r =
        Beam_Residual_Section(Beam_Fire_Exposure_Case(c), Component_Charring_Depth(c), s.width, s.height);
    return {r.width, r.height};
}

// With G_mean 600, E_0,05 8000 and E_0,mean 12000 this gives 400. A mean modulus of zero or less
// gives 0 instead of a division by zero.
double Part_G005(const PartMaterial& p) { return p.e0_mean > 0 ? p.g_mean * p.e0_05 / p.e0_mean : 0; }

// A part index outside the arrays throws `std::out_of_range` through `at`, unlike the functions
// above, which return a default.
double Part_G005(const ComponentSettings& c, std::size_t part) {
    const PartMaterial& m = c.part.at(part);
    double e0_mean = 0, g_mean = 0, e0_05 = 0, g_05 = 0;
    const bool table = Get_Material_Stiffness(c.material_type.at(part), c.grade.at(part), c.loading_mode.at(part), 0.0,
                                              &e0_mean, &g_mean, &e0_05, &g_05) != 0;
    // The tolerance is relative, so it suits moduli of different size, and two zeros count as
    // equal.
    auto same = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b)); };
    // All three moduli must agree with the table. Once one of them has been altered, the tabled
    // G_0,05 no longer belongs to the part and the ratio formula is used.
    if (table && g_05 > 0 && same(e0_mean, m.e0_mean) && same(g_mean, m.g_mean) && same(e0_05, m.e0_05)) return g_05;
    return Part_G005(m);
}

// The flange number is used directly as the part index, so 1 and 2 address parts 1 and 2. Another
// number returns 1.0, which means no reduction for buckling.
double Segment_Flange_Kc(const ComponentSettings& c, int bar_section_kind, int flange, double lef_m) {
    if (flange < 1 || flange > 2) return 1.0;
    const std::size_t f = static_cast<std::size_t>(flange);
    const int type = c.material_type[f];
    const bool doubled = bar_section_kind == 4 || bar_section_kind == 6;
    // Converts cm to mm and counts the width twice for kinds 4 and 6: 6 cm gives 120 mm there and
    // 60 mm otherwise.
    const double width_mm = c.part_width[f] * (doubled ? 20 : 10);
    // These values stay in force for material types outside 0 to 8.
    double h1 = 900, h2 = 0;
    if (type >= 0 && type <= 3) {
        h1 = std::trunc(width_mm);
        h2 = width_mm;
    } else if (type >= 4 && type <= 8) {
        h1 = std::trunc(width_mm);
        h2 = c.part_height[f] * 10;
    }
    return Calc_Kc(type, c.grade[f], lef_m * 1000, h1, h2, nullptr, nullptr, nullptr, nullptr);
}

// These three limits work from below only: a factor of 0 becomes 0.001, while 1.4 passes
// unchanged.
double Clamp_Factor_Input(double k) { return std::max(k, 0.001); }
double Clamp_Length_Input(double l) { return std::max(l, 0.1); }
double Clamp_Reference_Length(double l) { return std::max(l, 0.001); }
