// Point check of a mechanically jointed section (web and one or two flanges,
// nailed, screwed or glued) to DIN EN 1995-1-1: the forces of the parts by the
// gamma method of Annex B, each part checked as a rectangle with its own design
// record, the joints (fastener forces (B.10) or glue-line shear), and the
// buckling of thin webs (9.1.1, (9.8), (9.9)).

#include "checks/builtup_check.h"

#include <algorithm>
#include <cmath>

#include "checks/builtup_joint_capacity.h"
#include "checks/check_factors.h"
#include "checks/check_notes.h"
#include "checks/detail_points.h"
#include "checks/din_builtup_check.h"
#include "checks/result_buffers.h"
#include "nad/nad_ec5.h"
#include "checks/utilisation_rows.h"
#include "checks/lateral_buckling.h"
#include "connections/conn_factors.h"
#include "connections/conn_predicates.h"
#include "materials/material_accessors.h"
#include "model/bars.h"
#include "model/timber_element.h"
#include "sections/simple_shapes.h"

bool Built_Up_Glued_Web_As_Member(int type) { return Is_Solid_Timber(type) || Is_Glulam(type); }

std::uint32_t Built_Up_Interaction_Flags(const BuiltUpSection& s, int part, int type) {
    // Glued thin-webbed and thin-flanged beams (DIN EN 1995-1-1, 9.1.1 and
    // 9.1.2) take each flange's (and a panel web's) edge stress against the
    // bending strength and its mean stress against the axial strength. A web
    // of solid timber or glulam is a member under bending and axial force,
    // as mechanically jointed parts (Annex B) are: (6.17), (6.19), with
    // buckling (6.23).
    if (s.connection != -1) return 0u;
    if (part == 0 && Built_Up_Glued_Web_As_Member(type)) return 0u;
    return SCP_AXIAL_TO_BENDING;
}

void Mark_Built_Up_Buckling_Part(SectionCheckParams& r) {
    if (!(r.flags & SCP_AXIAL_TO_BENDING)) r.flags |= SCP_STABILITY_1;
}

int Built_Up_Part_Count(int kind) {
    switch (kind) {
    case 0: return 1;
    case 1: case 3: case 4: return 2;
    default: return 3;  // 2, 5-8 and negative kinds
    }
}

int Built_Up_Web_Count(int kind) { return kind == 7 || kind == 8 ? 2 : 1; }

double Built_Up_EI(const BuiltUpSection& s, int k) {
    const BuiltUpState& st = s.state[static_cast<std::size_t>(k)];
    double ei = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(Built_Up_Part_Count(s.kind)); ++i)
        ei += st.E[i] * s.I[i] + st.gamma[i] * st.E[i] * s.A[i] * st.a[i] * st.a[i];
    return ei;
}

namespace {

// γ E A a of a part (N/mm² cm³).
double Part_Static(const BuiltUpSection& s, int k, int i) {
    const BuiltUpState& st = s.state[static_cast<std::size_t>(k)];
    const std::size_t p = static_cast<std::size_t>(i);
    return st.gamma[p] * st.E[p] * s.A[p] * st.a[p];
}

}  // namespace

SectionForces Built_Up_Part_Forces(const BuiltUpSection& s, int k, int i, double M) {
    SectionForces f;
    const double ei = Built_Up_EI(s, k);
    if (!(ei > 0)) return f;
    const std::size_t p = static_cast<std::size_t>(i);
    const BuiltUpState& st = s.state[static_cast<std::size_t>(k)];
    // (B.7), (B.8): centroid stress γ E a M/(EI)ef, edge stress 0.5 E h M/(EI)ef.
    const double sigma = 1000 * st.gamma[p] * st.E[p] * st.a[p] * M / ei;
    const double sigma_m = 1000 * 0.5 * st.E[p] * s.h[p] * M / ei;
    // as forces on the part's own rectangle b × h
    f.N = sigma * s.b[p] * s.h[p] / 10;
    f.My = sigma_m * s.b[p] * s.h[p] * s.h[p] / 6 / 1000;
    return f;
}

void Fill_Part_Load_Records(double M, double V, int part, const BuiltUpSection& s, SectionForces* first,
                            SectionForces* second) {
    SectionForces* out[2] = {first, second};
    const bool exists = part >= 0 && part < Built_Up_Part_Count(s.kind);
    for (int k = 0; k < 2; ++k) {
        if (!out[k]) continue;
        *out[k] = exists ? Built_Up_Part_Forces(s, k, part, M) : SectionForces{};
        if (exists && part == 0) out[k]->V2 = V;  // the shear force along the depth
    }
}

double Built_Up_Fastener_Force(const BuiltUpSection& s, int k, int i, double V) {
    const double ei = Built_Up_EI(s, k);
    return ei > 0 ? 0.1 * Part_Static(s, k, i) * s.s_ef[static_cast<std::size_t>(i)] * V / ei : 0.0;
}

double Built_Up_Glue_Width(int kind, double web_width, double part_height) {
    if (kind == 7) return 2 * web_width;
    if (kind == 8) return 2 * part_height;
    return web_width;
}

double Built_Up_Glue_Shear(const BuiltUpSection& s, int k, int i, double V) {
    const double ei = Built_Up_EI(s, k);
    const double bw = s.glue_width[static_cast<std::size_t>(i)];
    return ei > 0 && bw > 0 ? 10 * Part_Static(s, k, i) * V / (ei * bw) : 0.0;
}

double Built_Up_Web_Shear(const BuiltUpSection& s, int k, double V) {
    const double ei = Built_Up_EI(s, k);
    const BuiltUpState& st = s.state[static_cast<std::size_t>(k)];
    // The width of all webs: both webs of a box take the shear together.
    const double b = Built_Up_Web_Count(s.kind) * s.b[0];
    if (!(ei > 0) || !(b > 0)) return 0.0;
    // (B.9): everything below the neutral axis: the lower flange and the web
    // from the axis to its lower edge.
    const double depth = Built_Up_Web_Shear_Depth(s, k);
    double static_moment = 0.5 * st.E[0] * b * depth * depth;
    if (Built_Up_Part_Count(s.kind) == 3) static_moment += std::abs(Part_Static(s, k, 2));
    return 10 * static_moment * V / (b * ei);
}

double Built_Up_Web_Shear_Depth(const BuiltUpSection& s, int k) {
    return s.h[0] / 2 + s.state[static_cast<std::size_t>(k)].a[0];
}

double Built_Up_Web_Shear_Area(const BuiltUpSection& s, int k) {
    const double tau_1 = Built_Up_Web_Shear(s, k, 1.0);
    return tau_1 > 0 ? 10 / tau_1 : 0.0;
}

SectionCheckParams With_Web_Shear_Area(SectionCheckParams r, double area) {
    if (area > 0) {
        r.overrides[SSV_AV_Y] = area;
        r.override_count = std::max(r.override_count, SSV_AV_Y + 1);
        r.override_mask |= 1 << SSV_AV_Y;
    }
    return r;
}

int NchwEC5_Check_Web_Shear(const SectionForces& f, const SectionCheckParams& record, SectionStressResult& r,
                            double shear_area) {
    if (!(shear_area > 0)) return 0;
    const double tau = 10 * std::hypot(f.V1, f.V2) / shear_area;
    const double fvd = record.f_v_k * record.k_mod / (record.gamma_M > 0 ? record.gamma_M : 1.0);
    r.tau_V = tau;
    r.f_v_d = fvd;
    if (fvd == 0) return 0;
    // Cracks leave the width k_cr b to carry the shear (DIN EN 1995-1-1,
    // 6.1.7(2)), as the stress evaluation of every other part takes it.
    const bool en = (record.flags & SCP_EN1995) != 0;
    const double kcr = en && record.k_cr_2 > 0 ? std::min(record.k_cr_2, 1.0) : 1.0;
    const double b = tau / kcr / fvd;
    const double a = r.f_tor_d != 0 ? r.tau_tor / r.f_tor_d : r.tau_tor / fvd;
    const double eta = (a + std::sqrt(4 * b * b + a * a)) / 2;
    r.eta_tau = eta;
    r.code |= SSR_SHEAR;
    r.eta_max = std::max(r.eta_max, eta);
    return SSR_SHEAR;
}

double Web_Clear_Height(int kind, double h0, double h1, double h2) {
    if (kind == 6 || kind == 8) return h0 - h1 - h2;
    if (kind == 4) return h0 - h1;
    return h0;
}

double Web_Buckling_Shear_Limit(int kind, double b_w, double h_w, double h_f, double fv0d) {
    const double n_w = kind == 7 || kind == 8 ? 2.0 : 1.0;
    if (!(h_w > 0)) return 0.0;
    if (h_w > 35.0 * b_w) return (h_f / h_w + 1.0) * n_w * 35.0 * b_w * b_w * fv0d;
    return h_w * n_w * b_w * (h_f / h_w + 1.0) * fv0d;
}

WebBucklingResult Web_Buckling(const BuiltUpSection& s, double V, double fv0_d, bool with_fasteners) {
    WebBucklingResult r;
    const double hw = Web_Clear_Height(s.kind, s.h[0], s.h[1], s.h[2]);
    const double bw = s.b[0];
    r.h_w = hw;
    r.b_w = bw;
    r.h_f = (s.h_f_t + s.h_f_c) / 2.0;
    r.fv0_d = fv0_d;
    const double nw = Built_Up_Web_Count(s.kind);
    if (!(bw > 0) || !(hw > 0)) return r;
    r.s = hw / (70 * bw);
    if (with_fasteners) r.s_flanges = (hw + (s.h_f_t + s.h_f_c) / 2) / (70 * bw);
    if (r.s > 1) {
        r.e = r.s;
        return r;
    }
    r.limit = Web_Buckling_Shear_Limit(s.kind, bw, hw, r.h_f, fv0_d / 10.0);
    const double c = 1 + 0.5 * (s.h_f_t + s.h_f_c) / hw;
    if (fv0_d > 0) {
        // (9.8) h_w ≤ 35 b_w: b_w h_w c fv,0,d; (9.9) above: 35 b_w² c fv,0,d
        const double area = hw <= 35 * bw ? bw * hw : 35 * bw * bw;  // cm²
        r.eta = std::abs(V) * 10 / (nw * area * c * fv0_d);
    }
    r.e = std::max(r.s, r.eta);
    if (with_fasteners) r.e = std::max(r.e, r.s_flanges);
    return r;
}

double Built_Up_Web_Buckling_Strength(const NadEC5Params* annex, int type, double fv_k, double kmod, double gamma_m) {
    const double gm = gamma_m > 0 ? gamma_m : 1.0;
    const double fvd = fv_k * kmod / gm;
    if (Block_Means_Din1052(annex)) return fvd;
    if (annex->kcr_rule != 2) {
        // The annex's other kcr rule takes fixed shear strengths of the web.
        if (Is_Solid_Timber(type)) return 2.0 * kmod / gm;
        if (Is_Glulam(type)) return 2.5 * kmod / gm;
        return fvd;
    }
    // The German annex's kcr reduces the web's shear strength as in every
    // shear check.
    SectionCheckParams r;
    NchwEC5_Set_Kcr(r, type, fv_k, annex);
    return r.k_cr_1 * fvd;
}

// The glue line fails in the timber beside it, a shear plane along the
// grain as in 6.1.7: k_cr applies (2.0 / fv,k of C24 gives DIN 1052's 2.0).
double Built_Up_Glue_Strength(const NadEC5Params* annex, int type, double fv_k, double kmod, double gamma_m) {
    const double gm = gamma_m > 0 ? gamma_m : 1.0;
    return Shear_Kcr(type, fv_k, annex) * kmod * fv_k / gm;
}

double Built_Up_Joint_Glue_Strength(const NadEC5Params* annex, const std::array<int, 3>& type,
                                    const std::array<double, 3>& fv_k, const std::array<double, 3>& kmod,
                                    const std::array<double, 3>& gamma_m, int part) {
    auto side = [&](std::size_t i) { return Built_Up_Glue_Strength(annex, type[i], fv_k[i], kmod[i], gamma_m[i]); };
    return std::min(side(0), side(static_cast<std::size_t>(part)));
}

double Built_Up_Flange_Static_Moment(const BuiltUpSection& s, int k, int i) {
    const BuiltUpState& st = s.state[static_cast<std::size_t>(k)];
    const std::size_t p = static_cast<std::size_t>(i);
    return std::fabs(s.A[p] * st.a[p] * st.gamma[p]);
}

namespace {

// The design record of part i of a built-up section: its characteristic
// strengths (with k_h where the part asks for it), k_mod, γM and crack
// factor; in fire it carries the fire flag.
SectionCheckParams NchwEC5_Build_Built_Up_Part_Record(const Ec5CheckInputs& in, const BuiltUpSection& s, int i,
                                                      bool fire, double kmod, const PointCheckParams& params) {
    const Ec5PartValues& p = in.part[static_cast<std::size_t>(i)];
    const double f = Annex_Block_Is_German(in.annex) && Is_Glulam(p.type) && p.glulam_option ? 1.2 : 1.0;
    SectionCheckParams r = Ec5_Record_Template();
    r.k_mod = kmod;
    // Each part with the partial factor of its own material.
    r.gamma_M = Member_GammaM(params, p.type, in.check_gamma_m);
    r.flags |= 0x6000000u | Built_Up_Interaction_Flags(s, i, p.type);
    if (fire) r.flags |= SCP_FIRE;
    r.f_m_y_k = r.f_m_z_k = f * p.fm;
    r.f_t_0_k = p.ft;
    r.f_c_0_k = p.fc;
    const double kh = Get_Material_Depth_Factor(p.type, p.grade, 10 * s.h[static_cast<std::size_t>(i)]);
    if (p.kh_option) {
        r.f_m_y_k *= kh;
        r.f_m_z_k *= kh;
    }
    r.k_m = p.km;
    r.material_class = p.type;
    r.f_v_k = p.fv;
    NchwEC5_Set_Kcr(r, p.type, r.f_v_k, in.annex);
    return r;
}

}  // namespace

BuiltUpBuckling Built_Up_Buckling(int kind, double b_cm, double h_cm, int type, int grade, double lef_m) {
    BuiltUpBuckling r;
    const double side_by_side = kind == 4 || kind == 6 ? 2 : 1;
    double d1 = 10 * b_cm * side_by_side, d2 = d1;  // solid timber and glulam: about the width
    if (type >= 4 && type <= 8) {
        d2 = 10 * h_cm;  // panels: the thickness the strengths depend on
    } else if (type < 0 || type > 8) {
        // Other materials buckle about their own width; a side-by-side
        // partner is not counted (the smaller radius of gyration).
        d1 = d2 = 10 * b_cm;
    }
    r.kc = Calc_Kc(type, grade, 1000 * lef_m, d1, d2, &r.i, &r.lambda, &r.lambda_rel, &r.k);
    return r;
}

int NchwEC5_Check_Built_Up(const Ec5CheckInputs& in, const BuiltUpSection& s, int kind, PointCheckRecord& p,
                           PointCheckParams& params, BuiltUpOutcome* outcome) {
    const bool fire = kind == CHECK_KIND_EC5_FIRE;
    const bool spec = fire && params.Has_Fire_Spec();
    const int n = Built_Up_Part_Count(s.kind);
    params.kmod = 1e99;
    std::array<SectionCheckParams, 3> rec{};
    for (int i = 0; i < n; ++i) {
        const Ec5PartValues& pv = in.part[static_cast<std::size_t>(i)];
        const double kmod = Check_Kmod(pv.type, pv.grade, in.service_class, params.duration_class);
        params.part_kmod[static_cast<std::size_t>(i)] = kmod;
        rec[static_cast<std::size_t>(i)] =
            NchwEC5_Build_Built_Up_Part_Record(in, s, i, fire, spec ? 1.0 : kmod, params);
        p.r[RV_KMOD] = spec ? 1.0 : kmod;
    }
    // The stability factor of the element's stability part: a single
    // rectangle (kind 0) tips, k_crit by (6.31)-(6.34); the compressed part
    // of a jointed section buckles, k_c by (6.25)-(6.29).
    if (!fire && in.stability_built_up && p.bar && p.bar->element) {
        const TimberElement& e = *p.bar->element;
        const std::size_t i = static_cast<std::size_t>(std::clamp(e.compression_flange, 0, n - 1));
        const std::size_t k = s.kind == 0 ? 0 : i;
        const double lef = std::max(e.lef, 0.1);
        // The factor taken is noted beside the bar (the file keeps it, the
        // bars' table prints it); the bar's own fields stay as entered.
        double factor = e.kc[k];
        if (e.kcrit_formula) {
            if (s.kind == 0) {
                const Ec5PartValues& m = in.part[0];
                factor = Calc_Kcrit(Is_Glulam(m.type), s.h[0], s.b[0], lef, m.fm, m.e0_05, m.g0_05);
            } else {
                factor = Built_Up_Buckling(s.kind, s.b[i], s.h[i], in.part[i].type, in.part[i].grade, lef).kc;
            }
        } else {
            // A single rectangle's factor given by hand is the element's
            // k_crit, which the component file keeps (factor 0 it does not).
            if (s.kind == 0 && e.kcrit > 0) factor = e.kcrit;
            if (factor <= 0) factor = 0.001;
        }
        e.checked.lef = lef;
        e.checked.kc[k] = factor;
        if (s.kind == 0) {
            rec[0].k_crit_y = factor;
        } else {
            rec[i].k_c_y = factor;
            Mark_Built_Up_Buckling_Part(rec[i]);
        }
    }
    for (int v = 1; v < POINT_RESULT_VALUES; ++v) p.r[static_cast<std::size_t>(v)] = 0;
    const double V = std::max(std::abs(p.V_max()), std::abs(p.V_min()));

    int first = 0;
    SectionStressResult governing;
    bool have_governing = false;
    int governing_index = 0;
    BuiltUpPartRecords records;
    // `shear_area`: the web's shear area of the jointed section (cm², 0 for
    // a part without one).
    auto evaluate = [&](int part, const SectionForces& f, int moment_index, int stiffness, double shear_area) {
        SectionStressResult r;
        const std::size_t i = static_cast<std::size_t>(part);
        const std::array<float, 6> dims{static_cast<float>(s.b[i]), static_cast<float>(s.h[i]), 0, 0, 0, 0};
        const SectionCheckParams& record = rec[i];
        if (!Calc_Section_Stresses_Simple(f, With_Web_Shear_Area(record, shear_area), 1, dims, &r)) return;
        // The web with flanges: the shear stress of (B.9) on its shear area.
        if (shear_area > 0) NchwEC5_Check_Web_Shear(f, record, r, shear_area);
        records.Record(part, Built_Up_State_Index(moment_index, stiffness), f, r);
        Merge_Point_Stresses(p, Point_Stress_Values(r), first);
        if (!have_governing || governing.eta_max < r.eta_max) {
            governing = r;
            governing_index = moment_index;
            have_governing = true;
        }
    };
    const double moments[2] = {p.M_min(), p.M_max()};
    // The web carries the shear force: a lone web on its own rectangle,
    // with flanges on the shear area of the jointed section, whose stress is
    // the largest of (B.9).
    for (int m = 0; m < 2; ++m) {
        std::array<SectionForces, 2> f;
        Fill_Part_Load_Records(moments[m], V, 0, s, &f[0], &f[1]);
        for (int k = 0; k < 2; ++k)
            evaluate(0, f[static_cast<std::size_t>(k)], m, k, n > 1 ? Built_Up_Web_Shear_Area(s, k) : 0.0);
    }
    for (int part = 1; part < n; ++part)
        for (int m = 0; m < 2; ++m) {
            std::array<SectionForces, 2> f;
            Fill_Part_Load_Records(moments[m], 0.0, part, s, &f[0], &f[1]);
            for (int k = 0; k < 2; ++k) evaluate(part, f[static_cast<std::size_t>(k)], m, k, 0.0);
        }

    BuiltUpOutcome out;
    BuiltUpJointValues& kept = out.joints;
    double joint_largest = 0;
    if (n > 1 && s.kind <= 8) {
        double largest = 0;
        if (s.connection >= 0) {
            for (int j = 1; j < n; ++j)
                for (int k = 0; k < 2; ++k) {
                    const std::size_t jj = static_cast<std::size_t>(j - 1), kk = static_cast<std::size_t>(k);
                    const double F = std::abs(Built_Up_Fastener_Force(s, k, j, V));
                    // The partial factor of the joint's design method (the one
                    // printed with its capacity), as the collective allows.
                    const double gamma_c =
                        Joint_GammaM_In_Collective(s.capacity_gamma_m[static_cast<std::size_t>(j)], params.gamma_m);
                    const double R = gamma_c > 0 ? p.r[RV_KMOD] * s.capacity[static_cast<std::size_t>(j)] / gamma_c : 0.0;
                    const double eta = R > 0 ? F / R : FAILED_UTILISATION;
                    kept.static_moment[jj][kk] = Built_Up_Flange_Static_Moment(s, k, j);
                    kept.fastener_force[jj][kk] = F;
                    kept.resistance[jj][kk] = R;
                    kept.utilisation[jj][kk] = eta;
                    if (!(R > 0)) Note_Point_Check(kind == CHECK_KIND_EC5_FIRE, CheckNoteKind::Undetermined, kNoJointCapacity);
                    out.joint[static_cast<std::size_t>(k)] = eta;  // the last joint's values are reported
                    largest = std::max(largest, eta);
                    if (!fire && R > 0) Raise_Built_Up_Fastener_Check({eta, F, R, p.x, j, k});
                }
        } else if (s.connection == -1) {
            const double vs = std::abs(p.V_max()) > std::abs(p.V_min()) ? p.V_max() : p.V_min();
            const std::array<int, 3> types{in.part[0].type, in.part[1].type, in.part[2].type};
            const std::array<double, 3> fj{in.part[0].fj, in.part[1].fj, in.part[2].fj};
            // The glue line fails in the timber of either side, each with its
            // material's partial factor.
            std::array<double, 3> gm{};
            for (std::size_t i = 0; i < 3; ++i) gm[i] = Member_GammaM(params, types[i], params.gamma_m);
            for (int j = 1; j < n; ++j) {
                const std::size_t jj = static_cast<std::size_t>(j);
                const double fd = Built_Up_Joint_Glue_Strength(in.annex, types, fj, params.part_kmod, gm, j);
                const double R = fd * s.glue_factor[jj];
                kept.glue_strength[jj - 1] = fd;
                for (int k = 0; k < 2; ++k) {
                    const std::size_t kk = static_cast<std::size_t>(k);
                    const double tau = std::abs(Built_Up_Glue_Shear(s, k, j, vs));
                    const double eta = R > 0 ? tau / R : FAILED_UTILISATION;
                    kept.static_moment[jj - 1][kk] = Built_Up_Flange_Static_Moment(s, k, j);
                    kept.glue_shear[jj - 1][kk] = tau;
                    kept.utilisation[jj - 1][kk] = eta;
                    if (!(R > 0)) Note_Point_Check(kind == CHECK_KIND_EC5_FIRE, CheckNoteKind::Undetermined, kNoGlueStrength);
                    out.joint[static_cast<std::size_t>(k)] = std::max(out.joint[static_cast<std::size_t>(k)], eta);
                    largest = std::max(largest, eta);
                }
            }
        }
        joint_largest = largest;
        if (have_governing && largest > governing.eta_max) {
            governing.eta_max = largest;
            governing_index = std::abs(p.V_max()) > std::abs(p.V_min()) ? 1 : 0;
        }
        if (have_governing) Merge_Point_Stresses(p, Point_Stress_Values(governing), first);
    }
    if (s.web_buckling) {
        const double fv0_d = Built_Up_Web_Buckling_Strength(in.annex, in.part[0].type, in.part[0].fv,
                                                            params.part_kmod[0],
                                                            Member_GammaM(params, in.part[0].type, params.gamma_m));
        out.web = Web_Buckling(s, V, fv0_d, s.connection >= 0);
    }
    // A web that buckles fails the point as an overstressed part does.
    p.web_buckling = out.web.e;
    p.joint = joint_largest;
    p.r[RV_ETA_TOTAL] = std::max(p.r[RV_ETA_TOTAL], out.web.e);
    BuiltUpComponentMaxima& maxima = Built_Up_Component_Maxima();
    maxima.joint = std::max({maxima.joint, out.joint[0], out.joint[1]});
    maxima.web = std::max(maxima.web, out.web.e);
    out.governing = governing_index;
    if (outcome) *outcome = out;

    Write_Built_Up_Rows(p, params, have_governing ? &governing : nullptr, rec, n, out, records);
    return 1;
}

void Write_Built_Up_Rows(const PointCheckRecord& p, const PointCheckParams& params,
                         const SectionStressResult* governing, const std::array<SectionCheckParams, 3>& rec, int n,
                         const BuiltUpOutcome& out, const BuiltUpPartRecords& records) {
    const int governing_index = out.governing;
    auto& rows = Utilisation_Rows();
    auto fill = [&](UtilisationRow& r, double u) {
        r.point = p;
        r.params = params;
        r.governing = governing_index;
        r.utilisation = u;
        r.joints = out.joints;
        r.web = out.web;
        for (int i = 0; i < n && i < 3; ++i) {
            const std::size_t k = static_cast<std::size_t>(i);
            r.parts[k] = rec[k];
            r.forces[k] = records.forces[k];
            r.stresses[k] = records.stresses[k];
        }
    };
    const double total = governing ? governing->eta_max : 0.0;
    const int count = Count_Detail_Bar_Points();
    for (int j = 0; j < count; ++j) {
        double xj = 0;
        if (!Get_Detail_Bar_Point(j, nullptr, &xj, nullptr, nullptr)) continue;
        if (!(-0.00001 < xj - p.x && xj - p.x < 0.00001)) continue;
        if (!Append_Utilisation_Row()) continue;
        fill(rows[rows.count - 1], total);
    }
    auto summary = [&](int row, double u) {
        if (row < rows.count && u > rows[row].utilisation) {
            const std::string label = rows[row].label;
            fill(rows[row], u);
            rows[row].label = label;
        }
    };
    if (governing) {
        summary(ROW_MAX_1, governing->eta_max);
        summary(ROW_MAX_2, governing->eta_max);
        summary(ROW_SHEAR, governing->eta_tau);
        summary(ROW_INTERACTION, std::max(governing->eta_c, governing->eta_t));
    }
    summary(ROW_FASTENERS, std::max(out.joint[0], out.joint[1]));
    summary(ROW_WEB_BUCKLING, out.web.e);
}
