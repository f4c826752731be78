// Load-bearing capacity of one result point to DIN EN 1995-1-1 with the German
// national annex, cold (check kind 0x10000) and in fire to DIN EN 1995-1-2
// (0x80000): the design record of the checked timber part, the residual section
// in fire, the force cases of the variant, and the fold of every evaluation
// into the point's ten result values.

#include "checks/ec5_point_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "checks/builtup_check.h"
#include "checks/check_factors.h"
#include "checks/check_notes.h"
#include "checks/check_values.h"
#include "checks/check_runs.h"
#include "checks/detail_points.h"
#include "checks/notch_check.h"
#include "checks/result_buffers.h"
#include "checks/utilisation_rows.h"
#include "checks/lateral_buckling.h"
#include "connections/conn_factors.h"
#include "connections/conn_predicates.h"
#include "materials/fire_factors.h"
#include "materials/ijoist.h"
#include "materials/material_accessors.h"
#include "model/bars.h"
#include "model/norm.h"
#include "model/section_size.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "nad/nad_ec5.h"
#include "sheetdata/check_params.h"
#include "sheetdata/segment_checks.h"

namespace {

// Lower bound, in metres, on the effective lengths handed to Calc_Kcrit. A bar whose length was
// left at 0 is computed with 0.1 m, so the formula does not meet a zero length.
constexpr double MIN_EFFECTIVE_LENGTH = 0.1;  // m
// Taken for a given kcrit that is not positive and for a section burnt away. A thousandth scales
// the bending capacity down to almost nothing, yet the bending term stays in the interaction.
constexpr double MIN_KCRIT = 0.001;
constexpr int RECORD_FLAG_VALID = 0x2000000;
constexpr int MODE_ORDINARY = 1, MODE_BEAM_FIRE = 2, MODE_FLOOR_FIRE = 3;

// A null target means that the caller does not want the factor. This is an ordinary case:
// Ec5_Check_Outputs sets no last_kh for a beam.
void Store_If_Given(std::optional<double>* out, double v) {
    if (out) *out = v;
}

// Each case carries one extreme and leaves the other forces at their defaults, so moment and shear
// are evaluated apart: 0 and 1 are the largest and smallest moment, 2 and 3 the largest and
// smallest shear. The default branch takes any number above 2, so the callers' loops must stop at
// 3.
SectionForces Force_Case(int which, const PointCheckRecord& p) {
    SectionForces f;
    switch (which) {
    case 0: f.My = p.M_max(); break;
    case 1: f.My = p.M_min(); break;
    case 2: f.V2 = p.V_max(); break;
    default: f.V2 = p.V_min(); break;
    }
    return f;
}

// A section charred away to nothing: no stress on a stand-in section (a
// millimetre left gave stresses and utilisations of 10^9), the failed
// stand-in utilisation, and the mark by which the point's note and the print
// say that it burnt through.
SectionStressResult Burnt_Through_Result() {
    SectionStressResult s;
    // Without this mark Note_Burnt_Through, which the branches call right after, would write no
    // note and the utilisation would pass for a calculated one.
    s.code = SSR_BURNT_THROUGH;
    s.eta_t = kSectionFailedUtilisation;
    s.eta_max = kSectionFailedUtilisation;
    return s;
}

// A section that the stress check found charred (or notched) away to
// nothing has failed; its stand-in utilisation is no value to print.
void Note_Burnt_Through(const SectionStressResult& s, bool fire) {
    if (!(s.code & SSR_BURNT_THROUGH)) return;
    Note_Point_Check(fire, CheckNoteKind::Failed,
                     fire ? kBurntThrough : "es bleibt kein tragender Querschnitt");
}

double Kmod_Of(const Ec5CheckInputs& in, int type, int grade, int duration_class) {
    return Check_Kmod(type, grade, in.service_class, duration_class);
}

}  // namespace

// kcrit of the element (cold or fire), computed or given, noted beside it.
double Element_Kcrit(const TimberElement& e, bool fire, int glulam, double b, double h, const Ec5PartValues& p) {
    if (fire) return Element_Kcrit_Fire(e, glulam, b, h, p);
    const double lef = std::max(e.lef, MIN_EFFECTIVE_LENGTH);
    // With the formula switched on, a given kcrit is ignored. With it off, b, h and the strengths
    // do not matter and only a value of zero or less is replaced.
    const double kcrit = e.kcrit_formula ? Calc_Kcrit(glulam, b, h, lef, p.fm, p.e0_05, p.g0_05)
                         : e.kcrit <= 0  ? MIN_KCRIT
                                         : e.kcrit;
    // The input fields lef and kcrit stay as given. What the check really used, after the lower
    // bounds, goes to the checked values, which can be written although the element is const.
    e.checked.lef = lef;
    e.checked.kcrit = kcrit;
    return kcrit;
}

// Forms the factor without storing or noting anything, so that Bar_Fire_Kcrit can ask for it
// outside a check; Element_Kcrit_Fire adds those side effects. A given positive k_2 is returned
// before the section is looked at, so it also holds for a section that is charred through, and
// burnt is not set then.
FireKcrit Fire_Kcrit_Of(const TimberElement& e, int glulam, double b, double h, const Ec5PartValues& p) {
    FireKcrit k;
    if (!e.check_int && e.k_2 > 0) {
        k.kcrit = e.k_2;
        return k;
    }
    // Computed with the fire effective length; with none given for the fire
    // check, with the longer of it and the cold one (the bracing of the beam
    // is the same in fire).
    k.lef = e.check_int ? std::max(e.lef_2, MIN_EFFECTIVE_LENGTH) : std::max({e.lef_2, e.lef, MIN_EFFECTIVE_LENGTH});
    // Charred through, no section is left to tip: the check fails (a kcrit
    // of 0 would drop the bending term instead).
    if (!(b > 0) || !(h > 0)) {
        k.burnt = true;
        k.kcrit = MIN_KCRIT;
        return k;
    }
    // DIN EN 1995-1-2 2.3: the 20 % fractiles f_20 = k_fi f_k and
    // S_20 = k_fi S_05 take the place of the characteristic values; the
    // section is the residual one (b, h as given).
    const double kfi = Get_Material_Kfi(p.type);
    k.kcrit = Calc_Kcrit(glulam, b, h, k.lef, kfi * p.fm, kfi * p.e0_05, kfi * p.g0_05);
    return k;
}

double Element_Kcrit_Fire(const TimberElement& e, int glulam, double b, double h, const Ec5PartValues& p) {
    const FireKcrit k = Fire_Kcrit_Of(e, glulam, b, h, p);
    if (k.burnt) Note_Point_Check(true, CheckNoteKind::Failed, kBurntThrough);
    // A factor computed for the bar's own fire length goes with the bar
    // (the file keeps it); the one formed without a fire length does not,
    // so that the next calculation forms it again for its own section.
    if (e.check_int) {
        e.checked.lef_fire = k.lef;
        e.checked.kcrit_fire = k.kcrit;
    }
    return k.kcrit;
}

// The depth comes back in mm, and callers that work on sections divide it by 10 to get cm. An
// index beyond the stored sides counts as no charring. The rate is chosen from the main part's
// material unless the user's own rate is switched on.
double Floor_Side_Charring_Depth(const Ec5CheckInputs& in, std::size_t side) {
    if (side >= in.floor_fire.size()) return 0;
    const Ec5PartValues& m = in.part[0];
    const double beta = Chosen_Charring_Rate(in.user_rate_option, in.user_rate, m.type, m.grade, in.hardwood);
    return Floor_Side_Charring_Depth(in.floor_fire[side], beta, in.fire_duration);
}

// Depth for one face of the plate; an unexposed or absent face gives 0. For an unprotected face
// both protection times are passed as 0, whatever the side's record still holds, so times left
// from an earlier input have no effect.
double Clt_Face_Charring_Depth(const Ec5CheckInputs& in, const CltProduct& product, std::size_t face) {
    if (face >= in.floor_fire.size() || !in.floor_fire[face].exposed) return 0;
    const Ec5FireSide& s = in.floor_fire[face];
    const double beta = in.user_rate_option ? in.user_rate : -1.0;  // -1: the product's own rate
    return Calc_Clt_Effective_Charring_Depth(&product, static_cast<int>(face), in.fire_duration,
                                             s.is_protected ? s.t_f : 0, s.is_protected ? s.t_ch : 0, s.k2, s.k3, beta);
}

// The charred plate is a new product returned by value. The source may be the shared product table
// or the user's own product in the settings, and it must stay whole for the cold check.
CltProduct Clt_Residual_Product(const Ec5CheckInputs& in, const CltProduct& product) {
    CltProduct residual;
    Calc_Clt_Residual_Section(&residual, &product, in.cover_direction, Clt_Face_Charring_Depth(in, product, 0),
                              Clt_Face_Charring_Depth(in, product, 1));
    return residual;
}

// Section in cm that can still tip in fire. For floors, sides 0 and 1 take from the height, 2 and
// 3 from the width. Example: 10 x 20 cm with 42 mm on sides 1, 2 and 3 leaves 10 - 8.4 = 1.6 cm by
// 20 - 4.2 = 15.8 cm. With b = 8 the width is -0.4 cm; it is not clamped here, since Fire_Kcrit_Of
// recognises a burnt section by it.
BeamResidualSection Fire_Kcrit_Section(const Ec5CheckInputs& in, double h) {
    if (in.variant == VARIANT_FLOOR) {
        auto d = [&](std::size_t side) { return Floor_Side_Charring_Depth(in, side) / 10; };
        return {in.b - (d(2) + d(3)), h - (d(0) + d(1))};
    }
    return Beam_Residual_Section(in.exposure, in.d_ef, in.b, h);
}

// Picks the height and the section in the same way as the record builders, so that the factor
// agrees with the one used in the check. If the builders change their choice of height, this must
// follow.
FireKcrit Bar_Fire_Kcrit(const Ec5CheckInputs& in, const TimberElement& e) {
    const double h = in.variant == VARIANT_FLOOR ? in.H : Get_Segment_Section_Height(e.main_beam_state, e.own_height);
    const BeamResidualSection s = Fire_Kcrit_Section(in, h);
    return Fire_Kcrit_Of(e, Is_Glulam(in.part[0].type), s.width, s.height, in.part[0]);
}

// Only writes notes: the calculation goes on with the strengths as they are. A reinforcement's
// point is also tested on the main part's values.
void Note_Unusable_Strengths(const Ec5PartValues& m, bool fire) {
    // A strength that is not positive would drop its term from the
    // interaction (nothing divides by it); not finite, it would leave no value.
    const struct {
        const char* name;
        double value;
    } strengths[] = {{"f_m,k", m.fm}, {"f_t,0,k", m.ft}, {"f_c,0,k", m.fc}, {"f_v,k", m.fv}};
    for (const auto& f : strengths) {
        // Both conditions are needed, because infinity passes the comparison with 0 and is caught
        // by isfinite alone.
        if (std::isfinite(f.value) && f.value > 0) continue;
        char value[64];
        std::snprintf(value, sizeof value, "%g", f.value);
        Note_Point_Check(fire, CheckNoteKind::Undetermined,
                         std::string("die Festigkeit ") + f.name + " = " + value + " N/mm² ist nicht verwendbar");
    }
}

// Start of each record, so that no field set for an earlier point survives in a reused one. Both
// builders overwrite all five strengths; fire_exposure stays at -1 in a cold check.
SectionCheckParams Ec5_Record_Template() {
    SectionCheckParams r;
    r.flags = 0;
    r.notch_side = 0;
    r.fire_exposure = -1;
    r.fire_method = MODE_ORDINARY;
    r.material_class = 0;
    r.gamma_M = 1.0;
    r.k_mod = 1.0;
    r.k_m = 1.0;
    r.f_m_y_k = 16;
    r.f_m_z_k = 16;
    r.f_t_0_k = 10;
    r.f_c_0_k = 17;
    r.f_v_k = 2.7;
    return r;
}

// The values are filled by position, as they are in Clt_Branch. Reordering the members of
// PointStressValues would swap stresses and utilisations without a compile error.
PointStressValues Point_Stress_Values(const SectionStressResult& s) {
    return {s.sigma_min, s.sigma_max, s.tau_V, s.eta_c, s.eta_t, s.eta_tau, s.eta_max};
}

// Crack factor for shear. Under rule 2 it falls with the strength: type 0 with fv_k = 4.0 gives
// 2.0 / 4.0 = 0.5, glulam with 3.5 gives 2.5 / 3.5 = 0.71. Under any other rule type 0 and glulam
// share one fixed value of the annex. Type 1 has 0.67 either way, and the remaining types keep
// kcr_other.
double Shear_Kcr(int type, double fv_k, const NadEC5Params* annex) {
    if (Block_Means_Din1052(annex)) return 1.0;
    double k = annex->kcr_other;
    if (annex->kcr_rule == 2) {
        // With a strength of zero or less no branch divides, and the factor stays at kcr_other.
        if (type == 0 && fv_k > 0) k = 2.0 / fv_k;
        else if (type == 1) k = 0.67;
        else if (Is_Glulam(type) && fv_k > 0) k = 2.5 / fv_k;
    } else {
        if (type == 0 || Is_Glulam(type)) k = annex->kcr_solid_glulam;
        else if (type == 1) k = 0.67;
    }
    return k;
}

void NchwEC5_Set_Kcr(SectionCheckParams& r, int type, double fv_k, const NadEC5Params* annex) {
    // Under a DIN 1052 block the record's crack factors stay as they were. Otherwise both of them
    // take the same value.
    if (Block_Means_Din1052(annex)) return;
    r.flags |= SCP_EN1995;
    r.k_cr_1 = r.k_cr_2 = Shear_Kcr(type, fv_k, annex);
}

// Fills r for the main beam or one reinforcement and gives the uncharred width and height in cm in
// dims; the caller forms the residual section. It returns 0, with ok = 0 and r unchanged, when the
// bar has no element, the side is unknown, or the reinforcement is not timber or has no available
// result. r is input as well: its fire_method and k_mod are saved before the template replaces the
// record, then put back.
int NchwEC5_Build_Part_Record(const Ec5CheckInputs& in, const Ec5CheckOutputs& out, int side, bool fire,
                              BeamBar* bar, double, SectionCheckParams& r, int& ok, std::array<float, 6>& dims) {
    ok = 0;
    TimberElement* e = bar ? bar->element.get() : nullptr;
    if (!e) return 0;
    const Ec5PartValues& main = in.part[0];
    // Null from here on means the main beam; the later branches tell the two cases apart by this
    // pointer alone.
    const ReinforcementSide* rs = side == SIDE_LEFT ? &e->left : side == SIDE_RIGHT ? &e->right : nullptr;
    if (rs && (rs->kind != REINF_TIMBER || !Is_Result_Available(side == SIDE_LEFT ? 5 : 6))) return 0;
    if (side != SIDE_MAIN && !rs) return 0;

    // Raises the bending strengths only, and the depth factor multiplies on top of it. Example: fm
    // = 24 N/mm² with 1.2 and kh = 1.1 gives 24 · 1.2 · 1.1 = 31.7 N/mm².
    double f = 1.0;
    if (Annex_Block_Is_German(in.annex)) {
        if (!rs && Is_Glulam(main.type) && main.glulam_option) f = 1.2;
        if (rs && Is_Glulam(rs->material_type) && rs->nci_increase) f = 1.2;
    }
    const double h_main = Get_Segment_Section_Height(e->main_beam_state, e->own_height);
    const int mode = r.fire_method;
    const double kmod = r.k_mod;
    r = Ec5_Record_Template();
    r.fire_method = mode;
    r.k_mod = kmod;
    r.flags |= RECORD_FLAG_VALID | SCP_EN1995;
    if (fire) {
        r.flags |= SCP_FIRE;
        r.fire_method = MODE_BEAM_FIRE;
        r.fire_exposure = in.exposure;
        // Set here for the main beam and the reinforcements alike, because the branches below fill
        // these two strengths in the cold check only.
        r.f_t_0_k = main.ft;
        r.f_c_0_k = main.fc;
        r.charring_depth = in.d_ef;
        r.gamma_M = 1.0;
    } else {
        // Beam_Branch replaces this later by the factor of the checked member's own material.
        r.gamma_M = in.check_gamma_m;
    }
    if (!rs) {
        r.f_m_y_k = r.f_m_z_k = f * main.fm;
        if (!fire) {
            r.f_t_0_k = main.ft;
            r.f_c_0_k = main.fc;
        }
        // The height is in cm and the factor wants mm, hence the 10. The factor is reported even
        // when the option is off, but raises the strengths only when it is on.
        const double kh = Get_Material_Depth_Factor(main.type, main.grade, 10 * h_main);
        Store_If_Given(out.last_kh[0], kh);
        if (main.kh_option) {
            r.f_m_y_k *= kh;
            r.f_m_z_k *= kh;
        }
    } else {
        double fm = 0, ft = 0, fc = 0, fv = 0;
        // Sizes go in as mm. The strengths come back a thousand times larger than the record's
        // N/mm² and are divided below.
        Get_Material_Strength(rs->material_type, rs->profile_index, in.service_class, 5, 10 * rs->h, 10 * rs->b, &fm,
                              &ft, &fc, &fv, nullptr, nullptr);
        r.f_m_y_k = r.f_m_z_k = f * fm / 1000;
        if (!fire) {
            r.f_t_0_k = ft / 1000;
            r.f_c_0_k = fc / 1000;
        }
        const double kh = Get_Material_Depth_Factor(rs->material_type, rs->profile_index, 10 * rs->h);
        if (rs->kh_increase) {
            r.f_m_y_k *= kh;
            r.f_m_z_k *= kh;
        }
    }
    // Reinforcements keep the main beam's material type and shear strength.
    r.k_m = main.km;
    r.material_class = main.type;
    r.f_v_k = main.fv;
    NchwEC5_Set_Kcr(r, main.type, r.f_v_k, in.annex);

    // A factor of 1.0 means no reduction and stays when the check is switched off. Otherwise the
    // main beam's section decides, so a reinforcement gets the main beam's factor: the full
    // section when cold, the residual one in fire. Both axes take the same value.
    r.k_crit_y = r.k_crit_z = 1.0;
    if (!fire && in.ltb) {
        r.k_crit_y = r.k_crit_z = Element_Kcrit(*e, false, Is_Glulam(main.type), in.b, h_main, main);
    } else if (fire && in.ltb_fire) {
        const BeamResidualSection s = Fire_Kcrit_Section(in, h_main);
        r.k_crit_y = r.k_crit_z = Element_Kcrit(*e, true, Is_Glulam(main.type), s.width, s.height, main);
    }
    dims = {};
    if (!rs) {
        dims[0] = static_cast<float>(in.b);
        dims[1] = static_cast<float>(h_main);
    } else {
        dims[0] = static_cast<float>(rs->b);
        dims[1] = static_cast<float>(rs->h);
    }
    ok = 1;
    return 1;
}

// The counterpart of NchwEC5_Build_Part_Record for floors, with the same return values and the
// same saving of fire_method and k_mod. The depth factors and kcrit follow in.H, while dims
// carries the segment's height, so both must describe the same joist for stresses and strengths to
// belong together.
int NchwEC5_Build_Floor_Record(const Ec5CheckInputs& in, const Ec5CheckOutputs& out, bool fire, BeamBar* bar,
                               SectionCheckParams& r, int& ok, std::array<float, 6>& dims) {
    ok = 0;
    TimberElement* e = bar ? bar->element.get() : nullptr;
    if (!e) return 0;
    const Ec5PartValues& main = in.part[0];
    const double h = in.H, b = in.b;
    const double f = Annex_Block_Is_German(in.annex) && Is_Glulam(main.type) && main.glulam_option ? 1.2 : 1.0;
    const int mode = r.fire_method;
    const double kmod = r.k_mod;
    r = Ec5_Record_Template();
    r.fire_method = mode;
    r.k_mod = kmod;
    r.flags |= RECORD_FLAG_VALID | SCP_EN1995;
    r.f_v_k = main.fv;
    r.f_m_y_k = r.f_m_z_k = f * main.fm;
    r.f_t_0_k = main.ft;
    r.f_c_0_k = main.fc;
    if (fire) {
        r.flags |= SCP_FIRE;
        r.gamma_M = 1.0;
        r.fire_method = MODE_FLOOR_FIRE;
        // No single charring depth goes into the record here, as each side of a floor chars on its
        // own; Floor_Branch subtracts the depths side by side.
        r.fire_exposure = FIRE_PER_FACE;
    } else {
        r.gamma_M = in.check_gamma_m;
    }
    const double kh = Get_Material_Depth_Factor(main.type, main.grade, 10 * h);
    Store_If_Given(out.last_kh[0], kh);
    if (main.kh_option) {
        r.f_m_y_k *= kh;
        r.f_m_z_k *= kh;
        // This material has separate size factors for shear and tension; they depend on the same
        // option as kh. They must be applied before NchwEC5_Set_Kcr below, since under rule 2 the
        // crack factor is divided by the record's f_v_k.
        if (main.type == 17) {
            const double kv = Get_Gl75_Shear_Depth_Factor(10 * h);
            const double kt = Get_Gl75_Depth_Factor_Max(10 * b, 10 * h);
            r.f_v_k *= kv;
            r.f_t_0_k *= kt;
            Store_If_Given(out.lvl_shear_factor, kv);
            Store_If_Given(out.lvl_size_factor, kt);
        }
    }
    r.k_m = main.km;
    r.material_class = main.type;
    NchwEC5_Set_Kcr(r, main.type, r.f_v_k, in.annex);
    r.k_crit_y = r.k_crit_z = 1.0;
    // The same floor kinds as in Ltb_Check_Applies; a kind added there must be added here too, or
    // its factor stays at 1.0.
    if ((in.floor_kind == -1 || in.floor_kind == 2) && (fire ? in.ltb_fire : in.ltb)) {
        const BeamResidualSection s = fire ? Fire_Kcrit_Section(in, h) : BeamResidualSection{b, h};
        r.k_crit_y = r.k_crit_z = Element_Kcrit(*e, fire, Is_Glulam(main.type), s.width, s.height, main);
    }
    dims = {};
    dims[0] = static_cast<float>(b);
    dims[1] = static_cast<float>(Get_Segment_Section_Height(e->main_beam_state, e->own_height));
    ok = 1;
    return 1;
}

namespace {

// Fire strengths of the main part (kfi · fk; kmod,fi = γM,fi = 1).
void Fire_Strengths(FireResidualSection& fr, const Ec5PartValues& m) {
    // Formed from the part's own values, so neither the 1.2 of glulam nor the depth factors of the
    // record enter. Example: kfi = 1.25 turns fm = 24 into 30 N/mm².
    const double kfi = Get_Material_Kfi(m.type);
    fr.f_m_y_d = fr.f_m_z_d = kfi * m.fm;
    fr.f_c_0_d = kfi * m.fc;
    fr.f_t_0_d = kfi * m.ft;
    fr.f_v_d = kfi * m.fv;
}

// Builds the record, settles kmod and gamma_M, clears the results, forms the residual section in
// fire and folds the four force cases into the point. The early returns come before the first
// write to the point, so a 0 leaves its old values standing.
int Beam_Branch(const Ec5CheckInputs& in, const Ec5CheckOutputs& out, bool fire, PointCheckRecord& p,
                PointCheckParams& params) {
    SectionCheckParams r = Ec5_Record_Template();
    int ok = 0;
    std::array<float, 6> dims{};
    if (!NchwEC5_Build_Part_Record(in, out, p.side, fire, p.bar, p.x, r, ok, dims) || !ok) return 0;
    if (p.side == SIDE_MAIN && dims[1] < 0.01f) return 0;
    Note_Unusable_Strengths(in.part[0], fire);
    const bool spec = fire && params.Has_Fire_Spec();
    if (spec) {
        r.gamma_M = 1.0;
        r.k_mod = 1.0;
        p.r[RV_KMOD] = 1.0;
    } else {
        const double kmod = Kmod_Of(in, in.part[0].type, in.part[0].grade, params.duration_class);
        // kmod is also handed back through params. With a fire requirement this branch is skipped
        // and params keeps the value it came with.
        params.kmod = kmod;
        r.k_mod = kmod;
        // The main beam, or a timber reinforcement, of its own material.
        const TimberElement* e = p.bar ? p.bar->element.get() : nullptr;
        const int member = !e                     ? in.part[0].type
                           : p.side == SIDE_LEFT  ? e->left.material_type
                           : p.side == SIDE_RIGHT ? e->right.material_type
                                                  : in.part[0].type;
        r.gamma_M = Member_GammaM(params, member, params.gamma_m);
        p.r[RV_KMOD] = kmod;
    }
    // Slot 0 is left out of the clearing. The other values start at 0 so that nothing from an
    // earlier check of the same point enters the fold.
    for (int v = 1; v < POINT_RESULT_VALUES; ++v) p.r[static_cast<std::size_t>(v)] = 0;
    FireResidualSection fr;
    const FireResidualSection* residual = nullptr;
    bool destroyed = false;
    // The record builder sets the beam fire method for each fire check, so the residual section is
    // formed with or without a fire requirement.
    if (fire && r.fire_method >= 1) {
        const BeamResidualSection rs = Beam_Residual_Section(in.exposure, in.d_ef, dims[0], dims[1]);
        // Tested on the sizes before they are clamped to 0, and written as a negation so that a
        // NaN also counts as destroyed.
        destroyed = !(rs.width > 0) || !(rs.height > 0);
        const double br = std::max(rs.width, 0.0), hr = std::max(rs.height, 0.0);
        fr.e_y = rs.e_y;
        fr.e_z = rs.e_z;
        Fire_Strengths(fr, in.part[0]);
        fr.k_crit_y = fr.k_crit_z = in.ltb_fire ? r.k_crit_y : 1.0;
        fr.shape = 1;
        fr.dims = {br, hr, 0, 0, 0, 0};
        residual = &fr;
        // The residual section's strengths are k_fi f_k with k_mod,fi = 1,
        // whatever k_mod the collective's class has: the point shows that.
        p.r[RV_KMOD] = 1.0;
    }
    // State of the fold: each merge receives it, and a 0 after the loop keeps the notch check from
    // running.
    int first = 0;
    for (int c = 0; c < 4; ++c) {
        SectionStressResult s;
        if (destroyed) s = Burnt_Through_Result();
        else if (!Calc_Section_Stresses(Force_Case(c, p), r, residual, 1, dims, &s)) continue;
        Note_Burnt_Through(s, fire);
        Merge_Point_Stresses(p, Point_Stress_Values(s), first);
    }
    // A notch at a support (DIN EN 1995-1-1, 6.5.2); not in fire.
    if (!fire && first) Check_Point_Notch(p, in.part[0].type, r.k_mod, r.f_v_k, r.gamma_M);
    return 1;
}

// I-joist floors: against the characteristic resistances of the product.
int I_Joist_Branch(const Ec5CheckInputs& in, bool fire, PointCheckRecord& p, PointCheckParams& params) {
    const Ec5PartValues& m = in.part[0];
    const I_Joist_Product* prod = Find_I_Joist_Key(m.type, m.grade);
    // Bending and shear have different modification factors here: the solid timber table serves
    // the moment, the I-joist table the shear force.
    const double kmod_b = Get_Kmod_Solid(in.service_class, params.duration_class);
    const double kmod_v = Get_Kmod_I_Joist(in.service_class, params.duration_class);
    double gamma = 1.0;
    if (!(fire && params.Has_Fire_Spec())) {
        const double kmod = Kmod_Of(in, m.type, m.grade, params.duration_class);
        params.kmod = kmod;
        gamma = Member_GammaM(params, m.type, params.gamma_m);
    }
    for (int v = 1; v < POINT_RESULT_VALUES; ++v) p.r[static_cast<std::size_t>(v)] = 0;
    // An unknown product gives zeros throughout. The stresses are then skipped, and both
    // utilisations take the failed value together with a note.
    const double hj = prod ? prod->h : 0, ij = prod ? prod->iy : 0;
    const double mr = prod ? prod->value35 : 0, vr = prod ? prod->value36 : 0;
    const std::array<std::pair<double, double>, 4> cases{{{p.M_max(), p.V_max()},
                                                          {p.M_min(), p.V_max()},
                                                          {p.M_max(), p.V_max()},
                                                          {p.M_max(), p.V_min()}}};
    int first = 0;
    for (auto [mm, vv] : cases) {
        SectionStressResult s;
        if (ij > 0) {
            // M · h / (0.02 · I) is 100 · M · (h / 2) / I, the stress at the outer edge.
            s.sigma_min = p.M_min() * hj / (0.02 * ij);
            s.sigma_max = p.M_max() * hj / (0.02 * ij);
        }
        // A resistance that is not positive cannot be checked: failed.
        const double eta_m = mr * kmod_b > 0 ? std::abs(mm) * gamma / (mr * kmod_b) : FAILED_UTILISATION;
        const double eta_v = vr * kmod_v > 0 ? std::abs(vv) * gamma / (vr * kmod_v) : FAILED_UTILISATION;
        if (!(mr * kmod_b > 0) || !(vr * kmod_v > 0))
            Note_Point_Check(fire, CheckNoteKind::Undetermined,
                             "für den Stegträger sind keine Widerstände bekannt (Produkt prüfen)");
        // For I-joists the compression slot carries the moment utilisation and the tension slot
        // that of the shear force, while eta_tau stays 0. Whoever reads the point's values has to
        // know the product type.
        s.eta_c = eta_m;
        s.eta_t = eta_v;
        s.tau_V = 0;
        s.eta_tau = 0;
        s.eta_max = std::max(eta_m, eta_v);
        const double kmod = eta_m > eta_v ? kmod_b : kmod_v;
        p.r[RV_KMOD] = kmod;
        params.kmod = kmod;
        Merge_Point_Stresses(p, Point_Stress_Values(s), first);
    }
    return 1;
}

// Runs like Beam_Branch, but takes the residual section from the four sides of the floor and only
// when there is a fire requirement. Otherwise the full section is checked with the kmod of the
// load's duration class.
int Floor_Branch(const Ec5CheckInputs& in, const Ec5CheckOutputs& out, bool fire, PointCheckRecord& p,
                 PointCheckParams& params) {
    SectionCheckParams r = Ec5_Record_Template();
    int ok = 0;
    std::array<float, 6> dims{};
    if (!NchwEC5_Build_Floor_Record(in, out, fire, p.bar, r, ok, dims) || !ok) return 0;
    if (p.side == SIDE_MAIN && dims[1] < 0.01f) return 0;
    const Ec5PartValues& m = in.part[0];
    // Leaves before the strengths are tested, because these two types are checked against product
    // resistances and need no usable strength values.
    if (m.type == -13 || m.type == -12) return I_Joist_Branch(in, fire, p, params);
    Note_Unusable_Strengths(m, fire);
    const bool spec = fire && params.Has_Fire_Spec();
    if (spec) {
        r.k_mod = 1.0;
        p.r[RV_KMOD] = 1.0;
    } else {
        const double kmod = Kmod_Of(in, m.type, m.grade, params.duration_class);
        params.kmod = kmod;
        r.k_mod = kmod;
        r.gamma_M = Member_GammaM(params, m.type, params.gamma_m);
        p.r[RV_KMOD] = kmod;
    }
    for (int v = 1; v < POINT_RESULT_VALUES; ++v) p.r[static_cast<std::size_t>(v)] = 0;
    FireResidualSection fr;
    const FireResidualSection* residual = nullptr;
    bool destroyed = false;
    if (spec) {
        double b = dims[0], h = dims[1], ey = 0, ez = 0;
        // Each charred side shortens the section by its depth and moves the centre by half of it,
        // away from the fire. Example: h = 20 cm with 4 cm lost on side 0 leaves 16 cm and e_z =
        // +2; 4 cm more on side 1 leaves 12 cm and brings e_z back to 0.
        for (int side = 0; side < 4; ++side) {
            if (!in.floor_fire[static_cast<std::size_t>(side)].exposed) continue;
            const double d = Floor_Side_Charring_Depth(in, static_cast<std::size_t>(side)) / 10;  // cm
            switch (side) {
            case 0: h -= d; ez += d / 2; break;
            case 1: h -= d; ez -= d / 2; break;
            case 2: b -= d; ey -= d / 2; break;
            default: b -= d; ey += d / 2; break;
            }
        }
        // A side charred through leaves no section: the check fails.
        destroyed = !(b > 0) || !(h > 0);
        fr.e_y = ey;
        fr.e_z = ez;
        Fire_Strengths(fr, m);
        fr.k_crit_y = fr.k_crit_z = in.ltb_fire ? r.k_crit_y : 1.0;
        fr.shape = 1;
        fr.dims = {b, h, 0, 0, 0, 0};
        residual = &fr;
    }
    int first = 0;
    for (int c = 0; c < 4; ++c) {
        SectionStressResult s;
        if (destroyed) s = Burnt_Through_Result();
        else if (!Calc_Section_Stresses(Force_Case(c, p), r, residual, 1, dims, &s)) continue;
        Note_Burnt_Through(s, fire);
        Merge_Point_Stresses(p, Point_Stress_Values(s), first);
    }
    return 1;
}

// Checks the plate layer by layer through Calc_Clt_Design_Values instead of a design record. The
// checker is passed whole because the charred plate is kept in it.
int Clt_Branch(Ec5PointChecker& ck, int kind, bool fire, PointCheckRecord& p, PointCheckParams& params) {
    const Ec5CheckInputs& in = ck.in;
    const CltProduct* product = in.clt;
    if (p.side == SIDE_MAIN && in.H < 0.01) return 0;
    double gamma = params.gamma_m;
    int c = params.duration_class;
    double k = 1.0;
    if (fire && params.Has_Fire_Spec() && product) {
        k = Get_Material_Kfi(6);
        // Kept in the checker and not in a local of this block, since product points to it for the
        // rest of the function. Its address later also tells a burnt plate from a product without
        // design values.
        ck.residual_clt = Clt_Residual_Product(in, *product);
        product = &ck.residual_clt;
        c = 8;
        gamma = 1.0;
    }
    for (int v = 1; v < POINT_RESULT_VALUES; ++v) p.r[static_cast<std::size_t>(v)] = 0;
    // All four pairings of the extreme moments and shear forces, because one call evaluates both
    // actions together.
    const std::array<std::pair<double, double>, 4> cases{
        {{p.M_min(), p.V_min()}, {p.M_min(), p.V_max()}, {p.M_max(), p.V_min()}, {p.M_max(), p.V_max()}}};
    int first = 0;
    for (auto [m, v] : cases) {
        CltDesignValues rec;
        const int done = product ? Calc_Clt_Design_Values(product, 10 * in.b, in.cover_direction, in.service_class,
                                                           c, k, 1.0, gamma, m, 0, v, &rec)
                                 : 0;
        if (!done) {
            // No layer left to carry (charred away in fire), or a product
            // without design values: the point fails and says why.
            const bool burnt = product == &ck.residual_clt;
            Note_Point_Check(fire, burnt ? CheckNoteKind::Failed : CheckNoteKind::Undetermined,
                             burnt ? kBurntThrough : "für das Brettsperrholz sind keine Bemessungswerte bestimmbar");
            const double u = kSectionFailedUtilisation;
            // The failed values are merged like any others and the loop goes on, so the point ends
            // with a utilisation and not with empty results.
            Merge_Point_Stresses(p, PointStressValues{0, 0, 0, u, u, 0, u}, first);
            continue;
        }
        // The index is used on the layer array right away; clamping keeps a result without a
        // governing layer from reading outside it.
        const int layer = std::clamp(rec.governing_bending_layer, 0, CLT_MAX_LAYERS - 1);
        p.r[RV_KMOD] = rec.layers[static_cast<std::size_t>(layer)].kmod;
        // Bending has one utilisation here, which fills both the compression and the tension slot.
        PointStressValues s{rec.sigma_min, rec.sigma_max, rec.tau_max, rec.eta_bending, rec.eta_bending,
                            rec.eta_shear, rec.eta_max};
        Merge_Point_Stresses(p, s, first);
        NchwEC5_Write_Clt_Rows(kind, p, params, rec, rec.eta_max);
    }
    return 1;
}

}  // namespace

// A return of 0 means that the point could not be checked: no bar, an unknown variant or floor
// kind, or a built-up bar without a section. Any kind other than the fire one is treated as cold.
int Ec5PointChecker::Check_Point(int kind, PointCheckRecord& p, PointCheckParams& params) {
    if (!p.bar) return 0;
    const bool fire = kind == CHECK_KIND_EC5_FIRE;
    switch (in.variant) {
    case VARIANT_REINFORCED_BEAM:
        return Beam_Branch(in, out, fire, p, params);
    case VARIANT_FLOOR:
        if (in.floor_kind == 1 || in.floor_kind == 2 || in.floor_kind == -1) return Floor_Branch(in, out, fire, p, params);
        if (in.floor_kind == 0) return Clt_Branch(*this, kind, fire, p, params);
        return 0;
    case VARIANT_BUILT_UP: {
        BuiltUpSection s;
        if (!built_up_section || !built_up_section(p.bar, s)) return 0;
        // Handled in full by the call when it is true, hence the 1: the point counts as checked
        // and the built-up check is not entered.
        if (Built_Up_Point_Without_Part_Size(s, fire, p)) return 1;
        return NchwEC5_Check_Built_Up(in, s, kind, p, params, nullptr);
    }
    default:
        return 0;
    }
}

// Does two things: it appends a row for each detail point lying at this point's position, and it
// keeps the fixed rows at the largest utilisation met so far. Clt_Branch calls it once per
// combination of moment and shear, so a detail point can receive up to four rows per check.
void NchwEC5_Write_Clt_Rows(int kind, const PointCheckRecord& point, const PointCheckParams& params,
                            const CltDesignValues& rec, double eta) {
    auto& rows = Clt_Utilisation_Rows();
    const double u_total = rec.eta_max, u_bending = rec.eta_bending, u_shear = rec.eta_shear;
    const int n = Count_Detail_Bar_Points();
    for (int j = 0; j < n; ++j) {
        double xj = 0;
        if (!Get_Detail_Bar_Point(j, nullptr, &xj, nullptr, nullptr)) continue;
        // Positions are computed numbers, so they match within 0.00001 on either side and not by
        // equality.
        if (!(-0.00001 < xj - point.x && xj - point.x < 0.00001)) continue;
        if (!Append_Utilisation_Row_Fire()) continue;
        CltUtilisationRow& r = rows[rows.count - 1];
        r.point = point;
        r.params = params;
        r.utilisation = u_total;
        r.check_kind = kind;
        r.design = rec;
    }
    auto take = [&](int row, double value, bool with_kind) {
        if (row >= rows.count) return;
        CltUtilisationRow& r = rows[row];
        // Strictly greater: the first of several equal values keeps the row, and a NaN never
        // displaces a number. Point, params and design are replaced together with the value, so
        // that a row describes one single evaluation.
        if (!(value > r.utilisation)) return;
        r.point = point;
        r.params = params;
        r.utilisation = value;
        r.design = rec;
        if (with_kind) r.check_kind = kind;
    };
    // This row gathers cold and fire checks alike and therefore has to record which kind governed;
    // the rows below each belong to one kind.
    take(CLT_ROW_ALL, eta, true);
    if (kind == CHECK_KIND_EC5_ULS) {
        take(CLT_ROW_SHEAR, u_shear, false);
        take(CLT_ROW_BENDING, u_bending, false);
        take(CLT_ROW_TOTAL, u_total, false);
    } else if (kind == CHECK_KIND_EC5_FIRE) {
        take(CLT_ROW_FIRE_SHEAR, u_shear, false);
        take(CLT_ROW_FIRE_BENDING, u_bending, false);
        take(CLT_ROW_FIRE_TOTAL, u_total, false);
    }
}

// ---------------------------------------------------------------- inputs from the settings

Ec5CheckInputs Point_Check_Inputs(const ComponentSettings& c) {
    // Starts from the stored settings, then replaces what the run decides otherwise: the plate
    // height of cross-laminated timber, the service class in force and, where one is given, the
    // partial factor for persistent situations.
    Ec5CheckInputs in = Settings_Check_Inputs(c);
    if (c.Component_Variant == VARIANT_FLOOR && c.floor_kind == 0) in.H = Get_Component_Height();
    in.service_class = Service_Class_In_Force();
    const CheckParamPtrs params = Get_Check_Params();
    if (params.gamma_m_persistent) in.check_gamma_m = *params.gamma_m_persistent;
    return in;
}

// Turns the settings into the plain values the checks use, without the run's overrides, which
// Point_Check_Inputs adds.
Ec5CheckInputs Settings_Check_Inputs(const ComponentSettings& c) {
    Ec5CheckInputs in;
    in.variant = c.Component_Variant;
    in.floor_kind = c.floor_kind;
    in.section_kind = c.section_kind;
    in.b = c.section_width;
    in.H = c.section_height;
    in.service_class = c.service_class;
    for (std::size_t i = 0; i < 3; ++i) {
        const PartMaterial& m = c.part[i];
        Ec5PartValues& p = in.part[i];
        p.type = c.material_type[i];
        p.grade = c.grade[i];
        p.b = c.part_width[i];
        p.h = c.part_height[i];
        // The settings hold kN/m²; the checks work in N/mm².
        p.fm = m.fm_k / 1000;
        p.ft = m.ft0_k / 1000;
        p.fc = m.fc0_k / 1000;
        p.fv = m.fv_k / 1000;
        p.e0_05 = m.e0_05 / 1000;
        // G0,05 of the material table where the part holds its class's
        // moduli, else in proportion to E0,05 / E0,mean.
        p.g0_05 = Part_G005(c, i) / 1000;
        p.km = m.factor;
        p.glulam_option = m.nci_increase;
        p.kh_option = m.kh_option;
        p.fj = p.fv;  // the glue line takes the shear strength of the part
    }
    in.stability_built_up = c.flange_buckling_check;
    in.ltb = Ltb_Check_Applies(c, false);
    in.ltb_fire = Ltb_Check_Applies(c, true);
    // Fire: the sides of the floor; a beam's exposure case by the one side
    // that stays cold.
    in.exposure = Beam_Fire_Exposure_Case(c);
    in.fire_duration = c.fire_duration;
    in.d_ef = Component_Charring_Depth(c);
    for (std::size_t s = 0; s < 4; ++s) in.floor_fire[s] = Floor_Fire_Side(c, s);
    in.user_rate_option = c.user_charring;
    in.user_rate = c.charring_rate;
    in.hardwood = c.hardwood;
    in.cover_direction = c.top_layer_direction;
    // With a user-defined material this points into the settings themselves, so they must outlive
    // the returned inputs and must not be changed while a check runs.
    in.clt = c.user_clt_material ? &c.clt : Get_Clt_Product(static_cast<unsigned>(c.floor_ints[0]), c.floor_ints[1]);
    // The annex's values apply under DIN EN 1995-1-1 only.
    in.annex = Design_Code_Is_EC5() ? Design_EC5_Nad_Params : nullptr;
    return in;
}

bool Ltb_Check_Applies(const ComponentSettings& c, bool fire) {
    // The switch for the situation asked for comes first; without it no variant is checked.
    if (!(fire ? c.ltb_fire_check : c.ltb_check)) return false;
    if (c.Component_Variant == VARIANT_REINFORCED_BEAM) return true;
    // Of the floors only solid-timber beams and joists tip.
    return c.Component_Variant == VARIANT_FLOOR && (c.floor_kind == -1 || c.floor_kind == 2);
}

Ec5CheckOutputs Ec5_Check_Outputs(const ComponentSettings& c) {
    Ec5CheckOutputs out;
    // The returned pointers lead into this shared store, so the factors of the last checked point
    // remain there when the checker is gone.
    CheckedPartFactors& taken = Checked_Part_Factors();
    // A floor's one k_h goes with its material to the print. A beam's k_h
    // follows each segment's height: the material print forms it per
    // segment.
    if (c.Component_Variant == VARIANT_FLOOR)
        for (std::size_t i = 0; i < 3; ++i) out.last_kh[i] = &taken.kh[i];
    out.lvl_shear_factor = &taken.lvl_shear;
    out.lvl_size_factor = &taken.lvl_size;
    return out;
}

int NchwEC5_Check_Point(int kind, PointCheckRecord& point, PointCheckParams& params) {
    // The checker is built anew for each point, so a changed setting takes effect at the next call
    // and no charred plate is carried over. The members are filled by position: inputs, outputs,
    // the empty residual plate, and the source of built-up sections.
    Ec5PointChecker ck{Point_Check_Inputs(Component_Settings()), Ec5_Check_Outputs(Component_Settings()), {},
                       Built_Up_Section_Of};
    return ck.Check_Point(kind, point, params);
}
