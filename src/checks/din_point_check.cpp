// Load-bearing capacity of one result point to DIN 1052:2008-12, cold (check
// kind 0x100) and in fire (0x800): beams with lateral reinforcements (each
// side: left reinforcement, main beam, right reinforcement) and built-up
// sections.

#include "checks/din_point_check.h"

#include <array>

#include "checks/builtup_check.h"
#include "checks/check_notes.h"
#include "checks/check_runs.h"
#include "checks/din_builtup_check.h"
#include "checks/notch_check.h"
#include "checks/result_buffers.h"
#include "combination/nchw_payloads.h"
#include "connections/conn_factors.h"
#include "connections/conn_predicates.h"
#include "materials/fire_factors.h"
#include "materials/material_accessors.h"
#include "model/bars.h"
#include "model/norm.h"
#include "model/section_size.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "sheetdata/check_params.h"

namespace {

constexpr std::uint32_t DIN_RECORD_FLAG_VALID = 0x2000000;

SectionForces Din_Force_Case(int which, const PointCheckRecord& p) {
    SectionForces f;
    switch (which) {
    case 0: f.My = p.M_max(); break;
    case 1: f.My = p.M_min(); break;
    case 2: f.V2 = p.V_max(); break;
    default: f.V2 = p.V_min(); break;
    }
    return f;
}

}  // namespace

int Din1052_Fire_Method(const PointCheckParams& params) {
    if (!params.Has_Fire_Spec()) return FIRE_REDUCED_PROPERTIES;
    const NchwItem& first = *static_cast<const NchwItem*>(params.fire_spec);
    return first[0] == 2 ? FIRE_REDUCED_SECTION : FIRE_REDUCED_PROPERTIES;
}

int Nchw1052_Check_Beam_Point(const Ec5CheckInputs& in, double* main_kh, int kind, PointCheckRecord& p,
                              PointCheckParams& params) {
    const bool fire = kind == CHECK_KIND_DIN_FIRE;
    SectionCheckParams r = Ec5_Record_Template();
    if (fire && params.Has_Fire_Spec()) r.fire_method = Din1052_Fire_Method(params);
    TimberElement* e = p.bar ? p.bar->element.get() : nullptr;
    if (!e) return 0;
    const Ec5PartValues& main = in.part[0];
    const double b = in.b;
    const double h = Get_Segment_Section_Height(e->main_beam_state, e->own_height);
    const ReinforcementSide* rs = p.side == SIDE_LEFT ? &e->left : p.side == SIDE_RIGHT ? &e->right : nullptr;
    if (p.side != SIDE_MAIN) {
        // Only timber reinforcements are checked here (steel sides have their own check).
        if (!rs || rs->kind != REINF_TIMBER || !Is_Result_Available(p.side == SIDE_LEFT ? 5 : 6)) return 0;
    }
    r.flags = DIN_RECORD_FLAG_VALID;
    // The part's own strengths (N/mm²); a reinforcement by its grade and size.
    double fm = main.fm, ft = main.ft, fc = main.fc;
    int type = main.type;
    double part_h = h;
    if (rs) {
        double v[4] = {};
        Get_Material_Strength(rs->material_type, rs->profile_index, in.service_class, 5, 10 * rs->b, 10 * rs->h, &v[0],
                              &v[1], &v[2], &v[3], nullptr, nullptr);
        fm = v[0] / 1000;
        ft = v[1] / 1000;
        fc = v[2] / 1000;
        type = rs->material_type;
        part_h = rs->h;
    }
    // k_mod,fi of the reduced properties, from the main beam's residual
    // section (1 for the reduced cross-section and in the cold check).
    const double kmod_fi = fire && r.fire_method != FIRE_REDUCED_SECTION
                               ? Calc_Kmod_Fire(in.exposure, in.d_ef / 100, b / 100, h / 100)
                               : 1.0;
    if (fire) {
        const double kfi = Get_Material_Kfi(main.type);
        r.flags |= SCP_FIRE;
        r.fire_exposure = in.exposure;
        r.charring_depth = in.d_ef;
        r.f_m_y_k = r.f_m_z_k = kfi * kmod_fi * fm;
        r.f_t_0_k = r.f_c_0_k = 0;
    } else {
        r.f_m_y_k = r.f_m_z_k = fm;
        r.f_t_0_k = ft;
        r.f_c_0_k = fc;
    }
    // k_h of glulam under DIN 1052: both the DIN classes and the
    // EN 14080 classes are glulam, as the material print says beside f_m,k.
    if (Is_Glulam(type) && main.kh_option) {
        const double kh = Get_Glulam_Size_Factor(10 * part_h);
        if (!rs && main_kh) *main_kh = kh;
        r.f_m_y_k *= kh;
        r.f_m_z_k *= kh;
    }
    // Every side keeps the main beam's material type, km and shear strength.
    r.material_class = main.type;
    r.k_m = main.km;
    r.f_v_k = main.fv;
    r.k_crit_y = r.k_crit_z = 1.0;
    if (fire ? in.ltb_fire : in.ltb) {
        const BeamResidualSection k = fire ? Fire_Kcrit_Section(in, h) : BeamResidualSection{b, h};
        // The kcrit of the main beam serves every side.
        r.k_crit_y = r.k_crit_z = Element_Kcrit(*e, fire, Is_Glulam(main.type), k.width, k.height, main);
    }
    std::array<float, 6> dims{};
    dims[0] = static_cast<float>(rs ? rs->b : b);
    dims[1] = static_cast<float>(rs ? rs->h : h);
    if (!rs && h < 0.01) return 0;
    if (fire && r.fire_method == FIRE_REDUCED_SECTION) {
        // d_ef = d_char + d0 already holds the zero-strength layer: the part
        // is charred here by d_ef once, as k_crit in fire is, and handed on as
        // the residual section (the section calculation would add d0 to a
        // charring depth it is given a second time).
        const BeamResidualSection res = Beam_Residual_Section(in.exposure, in.d_ef, dims[0], dims[1]);
        dims[0] = static_cast<float>(res.width);
        dims[1] = static_cast<float>(res.height);
        r.fire_exposure = -1;
        r.charring_depth = 0;
    }
    Note_Unusable_Strengths(main, fire);

    double gamma_m = params.gamma_m, kmod = params.kmod;
    if (fire && params.Has_Fire_Spec()) gamma_m = kmod = 1.0;
    r.gamma_M = gamma_m;
    r.k_mod = kmod;
    // The modification factor the bending strength is taken with: in fire
    // k_mod,fi stands in the strength beside k_fi, and the tables show it
    // as the point's k_mod (the shear strength takes no k_mod,fi: the
    // reduced properties reduce bending, compression and tension only).
    p.r[RV_KMOD] = kmod * kmod_fi;
    for (int v = 1; v < POINT_RESULT_VALUES; ++v) p.r[static_cast<std::size_t>(v)] = 0;
    int first = 0;
    for (int c = 0; c < 4; ++c) {
        SectionStressResult s;
        if (!Calc_Section_Stresses_Simple(Din_Force_Case(c, p), r, 1, dims, &s)) continue;
        // Charred (or notched) away to nothing, the section has failed.
        if (s.code & SSR_BURNT_THROUGH)
            Note_Point_Check(fire, CheckNoteKind::Failed, fire ? kBurntThrough : "es bleibt kein tragender Querschnitt");
        Merge_Point_Stresses(p, Point_Stress_Values(s), first);
    }
    // A notched beam end at a support; not in fire.
    if (!fire && first) Check_Point_Notch(p, main.type, r.k_mod, r.f_v_k, r.gamma_M);
    return 1;
}

int Din1052PointChecker::Check_Point(int kind, PointCheckRecord& p, PointCheckParams& params) {
    if (!p.bar) return 0;
    switch (in.variant) {
    case VARIANT_REINFORCED_BEAM:
        return Nchw1052_Check_Beam_Point(in, main_kh, kind, p, params);
    case VARIANT_BUILT_UP: {
        BuiltUpSection s;
        if (!built_up_section || !built_up_section(p.bar, s)) {
            // A bar without its section is reported checked with zero results.
            for (int v = 1; v < 10; ++v) p.r[static_cast<std::size_t>(v)] = 0;
            return 1;
        }
        if (Built_Up_Point_Without_Part_Size(s, kind == CHECK_KIND_DIN_FIRE, p)) return 1;
        return Nchw1052_Check_Built_Up(s, kind, p, params);
    }
    default:
        // DIN 1052 offers no floor check.
        return 0;
    }
}

int Nchw1052_Check_Point(int kind, PointCheckRecord& point, PointCheckParams& params) {
    Din1052PointChecker ck;
    ck.in = Point_Check_Inputs(Component_Settings());
    // k_h follows each segment's height; the input keeps the value the
    // settings sheet stored (the material print forms it per segment).
    ck.built_up_section = Built_Up_Section_Of;
    return ck.Check_Point(kind, point, params);
}
