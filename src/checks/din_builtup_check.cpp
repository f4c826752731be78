// Point check of a mechanically jointed section (web and one or two flanges,
// nailed, screwed or glued) to DIN 1052:2008-12: the forces of the parts by the
// effective bending stiffness (Annex D), each part checked as a rectangle with
// its own design record, the joints, and the buckling of thin webs (10.5.1).

#include "checks/din_builtup_check.h"

#include <algorithm>
#include <cmath>

#include "checks/builtup_joint_capacity.h"
#include "checks/check_factors.h"
#include "checks/check_notes.h"
#include "checks/check_values.h"
#include "checks/din_point_check.h"
#include "checks/ec5_point_check.h"
#include "checks/result_buffers.h"
#include "materials/material_accessors.h"
#include "model/bars.h"
#include "model/settings.h"
#include "sheetdata/check_params.h"
#include "model/timber_element.h"

namespace {

BuiltUpComponentMaxima g_maxima;

double Gamma(double g) { return g > 0 ? g : 1.0; }

}  // namespace

BuiltUpComponentMaxima& Built_Up_Component_Maxima() { return g_maxima; }
void Reset_Built_Up_Component_Maxima() { g_maxima = BuiltUpComponentMaxima{}; }
double Max_Connection_Utilisation() { return g_maxima.joint; }
double Max_Web_Buckling_Utilisation() { return g_maxima.web; }
void Raise_Built_Up_Fastener_Check(const BuiltUpFastenerCheck& check) {
    if (check.u > g_maxima.fastener.u) g_maxima.fastener = check;
}

int Nchw1052_Check_Built_Up(const BuiltUpSection& s, int kind, PointCheckRecord& p, PointCheckParams& params,
                            BuiltUpOutcome* outcome) {
    const ComponentSettings& c = Component_Settings();
    const bool fire = kind == CHECK_KIND_DIN_FIRE;
    const bool spec = fire && params.Has_Fire_Spec();
    const int n = Built_Up_Part_Count(s.kind);
    TimberElement* e = p.bar ? p.bar->element.get() : nullptr;
    params.kmod = 1e99;
    std::array<SectionCheckParams, 3> rec{};
    for (int i = 0; i < n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const double kmod = Din1052_Part_Kmod(c.material_type[k], c.grade[k], Service_Class_In_Force(), params.duration_class,
                                              params.pass_kmod);
        params.part_kmod[k] = kmod;
        int ok = 0;
        std::array<double, 2> dims{};
        Fill_Part_Design_Record(i, fire ? 1 : 0, e, rec[k], ok, dims);
        // Mechanically jointed parts and a glued web of solid timber or
        // glulam: tension or compression with bending as for any member (DIN
        // 1052:2008, 10.2); the flanges and panel webs of glued thin-webbed
        // and thin-flanged beams keep their edge and mean stress rules.
        rec[k].flags =
            (rec[k].flags & ~SCP_AXIAL_TO_BENDING) | Built_Up_Interaction_Flags(s, i, c.material_type[k]);
        // A single rectangle tips (k_m in its record) rather than buckles.
        if (!fire && e && c.flange_buckling_check && s.kind != 0 && i == e->compression_flange)
            Mark_Built_Up_Buckling_Part(rec[k]);
        rec[k].k_mod = spec ? 1.0 : kmod;
        if (spec) rec[k].fire_method = Din1052_Fire_Method(params);
        // Every part record keeps the check's γM, also in fire.
        rec[k].gamma_M = params.gamma_m;
        p.r[RV_KMOD] = spec ? 1.0 : kmod;
    }
    for (int v = 1; v < POINT_RESULT_VALUES; ++v) p.r[static_cast<std::size_t>(v)] = 0;
    const double V = std::max(std::abs(p.V_max()), std::abs(p.V_min()));

    // The governing evaluation: the first of the web, then any later one
    // with a larger total.
    SectionStressResult governing;
    bool have_governing = false, last_ok = false;
    int governing_index = 0;
    BuiltUpPartRecords records;
    auto evaluate = [&](int part, SectionForces f, int moment_index, int stiffness, double shear_area) {
        const std::size_t i = static_cast<std::size_t>(part);
        // The web's largest shear stress (Annex D) through its shear area.
        const SectionCheckParams r = With_Web_Shear_Area(rec[i], shear_area);
        const std::array<float, 6> dims{static_cast<float>(s.b[i]), static_cast<float>(s.h[i]), 0, 0, 0, 0};
        SectionStressResult res;
        last_ok = Calc_Section_Stresses_Simple(f, r, 1, dims, &res) != 0;
        if (!last_ok) return;
        records.Record(part, Built_Up_State_Index(moment_index, stiffness), f, res);
        if (!have_governing || res.eta_max > governing.eta_max) {
            governing = res;
            governing_index = moment_index;
            have_governing = true;
        }
    };
    const double moments[2] = {p.M_min(), p.M_max()};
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
    BuiltUpJointValues& jv = out.joints;
    if (n > 1 && s.kind <= 8) {
        double largest = 0;
        const double gm = Gamma(params.gamma_m);
        if (s.connection >= 0) {
            // η = F / (kmod Rk / γM), kN on both sides, the point's kmod, γM
            // that of the joint's design method as the collective allows.
            for (int j = 1; j < n; ++j) {
                const double gj =
                    Gamma(Joint_GammaM_In_Collective(s.capacity_gamma_m[static_cast<std::size_t>(j)], params.gamma_m));
                const double Rd = p.r[RV_KMOD] * s.capacity[static_cast<std::size_t>(j)] / gj;
                for (int k = 0; k < 2; ++k) {
                    const std::size_t jj = static_cast<std::size_t>(j - 1), kk = static_cast<std::size_t>(k);
                    const double F = Built_Up_Fastener_Force(s, k, j, V);
                    const double eta = Rd > 0 ? std::abs(F / Rd) : FAILED_UTILISATION;
                    jv.static_moment[jj][kk] = Built_Up_Flange_Static_Moment(s, k, j);
                    jv.fastener_force[jj][kk] = std::abs(F);
                    jv.resistance[jj][kk] = Rd;
                    jv.utilisation[jj][kk] = eta;
                    if (!(Rd > 0)) Note_Point_Check(kind == CHECK_KIND_DIN_FIRE, CheckNoteKind::Undetermined, kNoJointCapacity);
                    out.joint[static_cast<std::size_t>(k)] = eta;  // the last joint is reported
                    largest = std::max(largest, eta);
                    if (!fire && Rd > 0) Raise_Built_Up_Fastener_Check({eta, std::abs(F), Rd, p.x, j, k});
                }
            }
        } else if (s.connection == -1) {
            const double vs = std::abs(p.V_max()) > std::abs(p.V_min()) ? p.V_max() : p.V_min();
            const std::array<double, 3> fv{c.part[0].fv_k / 1000, c.part[1].fv_k / 1000, c.part[2].fv_k / 1000};
            for (int j = 1; j < n; ++j) {
                const std::size_t jj = static_cast<std::size_t>(j);
                // DIN 1052 knows no k_cr: the strength without an annex.
                const double fj =
                    Built_Up_Joint_Glue_Strength(nullptr, c.material_type, fv, params.part_kmod, {gm, gm, gm}, j);
                jv.glue_strength[jj - 1] = fj;
                const double R = fj * s.glue_factor[jj];
                for (int k = 0; k < 2; ++k) {
                    const std::size_t kk = static_cast<std::size_t>(k);
                    const double tau = Built_Up_Glue_Shear(s, k, j, vs);
                    const double eta = R > 0 ? std::abs(tau / R) : FAILED_UTILISATION;
                    jv.static_moment[jj - 1][kk] = Built_Up_Flange_Static_Moment(s, k, j);
                    jv.glue_shear[jj - 1][kk] = std::abs(tau);
                    jv.utilisation[jj - 1][kk] = eta;
                    if (!(R > 0)) Note_Point_Check(kind == CHECK_KIND_DIN_FIRE, CheckNoteKind::Undetermined, kNoGlueStrength);
                    out.joint[static_cast<std::size_t>(k)] = std::max(out.joint[static_cast<std::size_t>(k)], eta);
                    largest = std::max(largest, eta);
                }
            }
        }
        if (have_governing && largest > governing.eta_max) {
            governing.eta_max = largest;
            governing_index = std::abs(p.V_max()) > std::abs(p.V_min()) ? 1 : 0;
        }
        g_maxima.joint = std::max(g_maxima.joint, largest);
        p.joint = largest;
    }
    if (s.web_buckling) {
        // DIN 1052 10.5.1 with the web's own shear strength.
        const double fv0_d = Built_Up_Web_Buckling_Strength(nullptr, c.material_type[0], c.part[0].fv_k / 1000,
                                                            params.part_kmod[0], params.gamma_m);
        out.web = Web_Buckling(s, V, fv0_d, s.connection >= 0);
        g_maxima.web = std::max(g_maxima.web, out.web.e);
    }
    out.governing = governing_index;
    if (have_governing && last_ok) {
        const PointStressValues v = Point_Stress_Values(governing);
        p.r[RV_SIGMA_MIN] = v.sigma_min;
        p.r[RV_SIGMA_MAX] = v.sigma_max;
        p.r[RV_SIGMA_ABS] = std::max(std::abs(v.sigma_min), std::abs(v.sigma_max));
        p.r[RV_TAU] = v.tau;
        p.r[RV_ETA_STABILITY] = v.eta_stability;
        p.r[RV_ETA_SECTION] = v.eta_section;
        p.r[RV_ETA_SHEAR] = v.eta_shear;
        p.r[RV_ETA_TOTAL] = v.eta_total;
    }
    // A web that buckles fails the point as an overstressed part does.
    p.web_buckling = out.web.e;
    p.r[RV_ETA_TOTAL] = std::max(p.r[RV_ETA_TOTAL], out.web.e);
    if (outcome) *outcome = out;
    Write_Built_Up_Rows(p, params, have_governing ? &governing : nullptr, rec, n, out, records);
    return 1;
}
