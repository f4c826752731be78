// The steel check of the lateral reinforcements of a beam (U or L profile, or a
// plate checked as a flat bar) at a result point, and the steel-part factors of
// both design-code modules.

#include "checks/steel_reinforcement_check.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "checks/check_runs.h"
#include "checks/point_records.h"
#include "checks/reinforcement_fire.h"
#include "model/bars.h"
#include "model/norm.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "nad/nad_ec3.h"
#include "nad/nad_ec5.h"
#include "sections/profile_table.h"
#include "steel/plate_models.h"
#include "steel/steel_section_values.h"

namespace {

// A steel side without strength left (k_y,theta 0 from 1200 °C) fails its
// check in fire instead of dividing by zero.
constexpr double kMinYieldReduction = 1e-3;

NormFactorState g_factors;

NchwSettingsRecord Default_Record() {
    NchwSettingsRecord r{};
    const SteelPartCheckSettings steel;
    r[NCHW_SETTINGS_SECOND_STEP] = steel.second_step;
    for (std::size_t i = 0; i < steel.option_words.size(); ++i) r[NCHW_SETTINGS_OPTION_WORDS + i] = steel.option_words[i];
    return r;
}

// Both codes start from the same steel options: each option word carries the
// DIN 18800 value in its low and the DIN EN 1993 value in its high half.
const NchwSettingsRecord g_ec5_default = Default_Record();
const NchwSettingsRecord g_din1052_default = Default_Record();
NchwSettingsRecord g_active = g_ec5_default;

double Slot(const std::array<double, 5>& slots, int slot) {
    return slot >= 1 && slot <= 5 ? slots[static_cast<std::size_t>(slot - 1)] : 0.0;
}

bool Is_Steel_Kind(int kind) { return kind == REINF_U || kind == REINF_L || kind == REINF_PLATE; }

}  // namespace

// ---------------------------------------------------------------- factors

NormFactorState& Norm_Factor_Slots() { return g_factors; }
void Reset_Norm_Factor_Slots() { g_factors = NormFactorState{}; }

void Nchw1052_Init_Norm_Factors() { g_factors.din1052 = NormFactorState{}.din1052; }
void NchwEC5_Init_Norm_Factors() { g_factors.ec5 = NormFactorState{}.ec5; }

double Nchw1052_Get_Norm_Factor(int slot) { return Slot(g_factors.din1052, slot); }

double NchwEC5_Get_Norm_Factor(int slot) {
    switch (slot) {
    case NORM_FACTOR_STIFFNESS_GAMMA_M:
        if (Design_Code_Is_EC5() && Design_EC5_Nad_Params) return Design_EC5_Nad_Params->gamma_M_connections;
        break;
    case NORM_FACTOR_STEEL_GAMMA_M_FIRE:
    case NORM_FACTOR_STEEL_GAMMA_M:
        if (Design_EC3_Nad_Params) return Design_EC3_Nad_Params->part1.gamma_M_persistent[0];
        break;
    default:
        break;
    }
    return Slot(g_factors.ec5, slot);
}

// ---------------------------------------------------------------- section

const NchwSettingsRecord& Nchw_Settings_EC5_Default() { return g_ec5_default; }
const NchwSettingsRecord& Nchw_Settings_1052_Default() { return g_din1052_default; }
NchwSettingsRecord& Nchw_Settings_Active() { return g_active; }

const NchwSettingsRecord& Nchw_Settings_Default(int norm) {
    return norm == NORM_EC5 ? g_ec5_default : g_din1052_default;
}

void Nchw_Reset_Check_Settings(int norm) {
    const int first = g_active[0];
    g_active = Nchw_Settings_Default(norm);
    g_active[0] = first;
}

SteelPartCheckSettings Steel_Part_Check_Settings() {
    SteelPartCheckSettings s;
    s.second_step = g_active[NCHW_SETTINGS_SECOND_STEP];
    for (std::size_t i = 0; i < s.option_words.size(); ++i) s.option_words[i] = g_active[NCHW_SETTINGS_OPTION_WORDS + i];
    return s;
}

void Reset_Steel_Part_Check_Settings() { g_active = g_ec5_default; }

int Build_Reinforcement_Section(int side, bool fire, const BeamBar* bar, double x, ReinforcementSection& out) {
    if (side != SIDE_LEFT && side != SIDE_RIGHT) return 0;
    if (!bar || !bar->element) return 0;
    if (Component_Settings().Component_Variant != VARIANT_REINFORCED_BEAM) return 0;
    if (!Is_Result_Available(side == SIDE_LEFT ? 7 : 8)) return 0;
    const TimberElement& e = *bar->element;
    const ReinforcementSide& r = side == SIDE_LEFT ? e.left : e.right;
    if (!Is_Steel_Kind(r.kind)) return 0;

    // In fire the steel at its temperature after t_f minutes: f_y,theta =
    // k_y,theta f_y (DIN EN 1993-1-2, Table 3.1), taken as the partial
    // factor gamma_M,fi / k_y,theta of the check.
    double gamma_M = Nchw_Get_Norm_Factor(fire ? NORM_FACTOR_STEEL_GAMMA_M_FIRE : NORM_FACTOR_STEEL_GAMMA_M);
    if (fire) gamma_M /= std::max(Steel_Side_Fire(r, Component_Settings().fire_duration).k_y, kMinYieldReduction);
    const double second = Nchw_Get_Norm_Factor(NORM_FACTOR_STEEL_FRACTION);
    ReinforcementSection s;
    s.settings = Steel_Part_Check_Settings();
    s.gamma_M = gamma_M;
    s.factor_percent = static_cast<int>(std::lround(second * 100));
    s.x_rel = bar->length > 0 ? (x - bar->start_x) / bar->length : 0.5;
    s.grade_word = side == SIDE_LEFT ? e.steel_grade_left : e.steel_grade_right;
    s.side = side;
    SectionRecord& rec = s.record;
    if (r.kind == REINF_PLATE) {
        // The plate stands beside the beam: height h, thickness b (cm).
        Section_Record_Set_Parametric(&rec, s.grade_word, s.factor_percent, 10, 0, nullptr, nullptr);
        rec.start[0] = r.h;
        rec.start[1] = r.b;
        rec.end = rec.start;
    } else {
        std::string name = r.profile.name.substr(0, kSectionNameSize - 1);
        Section_Record_Set_Profile(&rec, s.grade_word, s.factor_percent, name.c_str());
        rec.type = std::max(0, Section_Type_Of_Profile(name.c_str()));
    }

    // Fastener holes within half a hole diameter of the point reduce the
    // section to its net area: the plate's thickness, or the wall
    // thicknesses of a profile, by (A - dA) / A.
    const ConnectionResult& joint = (side == SIDE_LEFT ? e.connections.left : e.connections.right).result;
    const double d_mm = joint.caller_values[HOLE_D_SIDE], hole_mm2 = joint.caller_values[HOLE_AREA_SIDE];
    if (d_mm > 0 && hole_mm2 > 0) {
        double A = 0;
        if (r.kind == REINF_PLATE) {
            A = r.h * r.b;
        } else {
            ProfileValues P{};
            if (Profil_Lookup(rec.name, &P, nullptr) > 0) A = P[PV_A];
        }
        const double local = x - bar->start_x;
        for (double p : e.positions) {
            if (!(std::fabs(p - local) <= d_mm / 2000.0) || !(A > 0)) continue;
            const double f = std::max(0.0, (A - hole_mm2 / 100.0) / A);
            s.net_factor *= f;
            if (r.kind == REINF_PLATE) {
                rec.start[1] *= f;
                rec.end = rec.start;
            } else {
                SectionShapeSet a{}, b{};
                Section_Record_Shape_Set(&rec, &a, &b);
                a[2] *= f;
                a[3] *= f;
                a[6] *= f;
                a[7] *= f;
                a[8] *= f;
                a[9] *= f;
                const int type = rec.type;
                const bool mirrored = rec.ints[7] != 0;
                Section_Record_Set_Parametric(&rec, s.grade_word, s.factor_percent, type, 0, &a, &a);
                rec.ints[7] = mirrored ? 1 : 0;
            }
        }
    }
    out = std::move(s);
    return 1;
}

int Run_Steel_Section_Check(const SteelPartForces& forces, const ReinforcementSection& section,
                            SteelCheckResult& results, int selector, unsigned* word_out) {
    results.fill(0.0);
    if (word_out) *word_out = 0;
    SteelSectionDescription d;
    SteelSectionRequest q;
    SteelSectionName name;
    if (!Section_Record_Request(&section.record, section.x_rel, &d, &q, &name)) return 0;
    // The beam's preparation of the section: the second steel step is not
    // asked for by any option of this program, so the section is ready.
    d.status = 2;
    for (int i = 0; i < 4; ++i)
        q.values[static_cast<std::size_t>(SCR_OPTION_WORDS + i)] =
            static_cast<float>(section.settings.option_words[static_cast<std::size_t>(i)]);
    // The method of the check, in both codes' halves: a rolled U or L profile
    // by the partial internal forces of its plates (its plate model stored in
    // the request), any other section by its elastic stresses.
    const bool rolled = d.profile_number >= 1;
    const unsigned method = rolled ? 3u : 2u;
    q.values[SCR_OPTION_WORDS] = static_cast<float>(method | (method << 16));
    if (rolled && Prepare_Tsv_Plate_Model(1, &d, &q, &name) == 3) {
        // The model's plastic shape factors limit the bending moments.
        q.values[SCR_ALPHA_PL] = q.extension[TSV_ALPHA_PL_Y];
        q.values[SCR_ALPHA_PL + 1] = q.extension[TSV_ALPHA_PL_Z];
    }
    const SteelCheckNorm norm{static_cast<unsigned>(selector == 1 ? STEEL_NORM_EN1993 : STEEL_NORM_DIN18800), 0u};
    SteelForces f{};
    f[0] = forces[SPF_N];
    f[1] = forces[SPF_VY];
    f[2] = forces[SPF_VZ];
    f[3] = forces[SPF_T];
    f[4] = forces[SPF_MY];
    f[5] = forces[SPF_MZ];
    const unsigned word = Check_Steel_Section(&norm, f, d, name, q, section.gamma_M, &results, 0, 0);
    if (word_out) *word_out = word;
    return word != 0 && !(word & STEEL_CHECK_FAILED) ? 1 : 0;
}

int Check_Steel_Part_Section(int selector, const ReinforcementSection& section, const SteelPartForces& forces,
                             SteelCheckResult& result) {
    unsigned word = 0;
    if (Run_Steel_Section_Check(forces, section, result, selector, &word)) return 1;
    // A section that cannot be computed fails visibly instead of passing.
    if ((word & STEEL_CHECK_NOT_COMPUTABLE) == STEEL_CHECK_NOT_COMPUTABLE || word == 0) {
        result.fill(0.0);
        result[8] = kSteelCheckFailedUtilisation;
        return 1;
    }
    return 0;
}

SteelResultValues Steel_Result_Fold_Values(const SteelCheckResult& r) {
    SteelResultValues v;
    v.s1 = r[0];
    v.s2 = r[1];
    v.tau = r[2];
    v.fourth = r[3];
    v.u5 = r[6];
    v.u6 = r[7];
    v.u7 = r[8];
    return v;
}

namespace {

int Check_Steel_Part(int kind, PointCheckRecord& record, bool ec5) {
    if (!record.bar || !record.bar->element) return 0;
    const bool fire = ec5 ? kind == CHECK_KIND_EC5_FIRE : kind == CHECK_KIND_DIN_FIRE;
    ReinforcementSection section;
    if (!Build_Reinforcement_Section(record.side, fire, record.bar, record.x, section)) return 0;
    record.r.fill(0.0);
    int first = 0;
    const int selector = ec5 ? 1 : 0;
    const std::array<std::array<double, 2>, 4> cases{{{record.M_max(), record.V_max()},
                                                      {record.M_max(), record.V_min()},
                                                      {record.M_min(), record.V_max()},
                                                      {record.M_min(), record.V_min()}}};
    for (const auto& c : cases) {
        SteelPartForces f{};
        f[SPF_MY] = c[0];
        f[SPF_VZ] = c[1];
        SteelCheckResult result{};
        if (!Check_Steel_Part_Section(selector, section, f, result)) continue;
        if (ec5)
            NchwEC5_Update_Extreme_Record(record.r, Steel_Result_Fold_Values(result), first);
        else
            Update_Extreme_Record(record.r, Steel_Result_Fold_Values(result), first);
    }
    if (fire) {
        SteelPlateFireCheck& k = Reinforcement_Fire_Checks().plate[record.side == SIDE_LEFT ? 0 : 1];
        const double u = record.r[RV_ETA_TOTAL];
        if (!k.checked || u > k.u) {
            const TimberElement& e = *record.bar->element;
            k = {true, record.bar->number, u,
                 Steel_Side_Fire(record.side == SIDE_LEFT ? e.left : e.right, Component_Settings().fire_duration)};
        }
    }
    return 1;
}

}  // namespace

int NchwEC5_Check_Steel_Part(int kind, PointCheckRecord& record) { return Check_Steel_Part(kind, record, true); }
int Nchw1052_Check_Steel_Part(int kind, PointCheckRecord& record) { return Check_Steel_Part(kind, record, false); }

void Install_Steel_Part_Checks() {
    Install_Steel_Section_Hooks();
    // A change of the design code: the new code's default check settings.
    Global_Data_Hooks().reset_check_settings = Nchw_Reset_Check_Settings;
    NormDispatch& n = Norm_Dispatch();
    n.ec5.norm_factor = NchwEC5_Get_Norm_Factor;
    n.ec5.init_norm_factors = NchwEC5_Init_Norm_Factors;
    n.din1052.norm_factor = Nchw1052_Get_Norm_Factor;
    n.din1052.init_norm_factors = Nchw1052_Init_Norm_Factors;
    EC5_Point_Checks().steel_part = [](int kind, PointCheckRecord& r, PointCheckParams&) {
        return NchwEC5_Check_Steel_Part(kind, r);
    };
    Din1052_Point_Checks().steel_part = [](int kind, PointCheckRecord& r, PointCheckParams&) {
        return Nchw1052_Check_Steel_Part(kind, r);
    };
}
