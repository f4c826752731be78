// Built-up sections under DIN 1052:2008-12 against Annex D and 10.5.1
// computed here: part stresses of the effective bending stiffness, the
// largest web shear, the glue-line shear, the fastener force, the joint
// utilisation η = F / (kmod Rk / γM) in kN, kh of a glulam part, and web
// buckling with the web's own fv,k.
#include "checks/din_builtup_check.h"

#include <gtest/gtest.h>

#include <cmath>

#include "check_fixtures.h"
#include "checks/check_values.h"
#include "checks/utilisation_rows.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "combination/nchw_payloads.h"
#include "nad/nad_set.h"

namespace {

constexpr double E = 11000;  // N/mm², both parts

struct DinBuiltUp : ::testing::Test {
    void SetUp() override {
        Reset_Component_Settings();
        Nad_Set_Design_Pointers(0);
        Reset_Utilisation_Rows();
        Reset_Built_Up_Component_Maxima();
        Prepare_Utilisation_Rows(VARIANT_BUILT_UP);
        Make_Beam({5.0});
        ComponentSettings& c = Component_Settings();
        c.Design_Norm = NORM_DIN1052;
        c.Component_Variant = VARIANT_BUILT_UP;
        c.service_class = 1;
        c.section_kind = 1;
        Bar_At_Index(0)->element->doubling = 1;  // the bar has its doubling
        c.material_type = {3, 0, 0};  // glulam web (DIN 1052), solid flange
        c.grade = {0, 5, 5};
        c.part_width = {6, 16, 0};
        c.part_height = {40, 4, 0};
        c.part_effective_width = c.part_width;
        // characteristic values, kN/m²
        c.part[0] = PartMaterial{};
        c.part[0].fm_k = 24000;
        c.part[0].ft0_k = 16500;
        c.part[0].fc0_k = 24000;
        c.part[0].fv_k = 2700;
        c.part[0].kh_option = 1;
        c.part[1] = PartMaterial{};
        c.part[1].fm_k = 24000;
        c.part[1].ft0_k = 14000;
        c.part[1].fc0_k = 21000;
        c.part[1].fv_k = 600;  // a weak glue line governs
    }
    void TearDown() override {
        Reset_Bar_List();
        Reset_Utilisation_Rows();
        Reset_Component_Settings();
    }
};

// Web 6 x 40 under a flange 16 x 4 (kind 1), with the parts' distance from
// the centroid of the section of connection efficiency γ.
BuiltUpSection Two_Parts(double gamma, int connection) {
    BuiltUpSection s;
    s.kind = 1;
    s.b = {6, 16, 0};
    s.h = {40, 4, 0};
    for (std::size_t i = 0; i < 2; ++i) {
        s.A[i] = s.b[i] * s.h[i];
        s.I[i] = s.b[i] * std::pow(s.h[i], 3) / 12;
    }
    s.connection = connection;
    s.glue_width = {0, 6, 0};
    s.s_ef = {0, 50, 0};  // mm
    // Centroid from the top: flange at 2 cm, web at 24 cm (Annex D, (D.3)).
    const double zc = (gamma * s.A[1] * 2 + s.A[0] * 24) / (gamma * s.A[1] + s.A[0]);
    for (auto& st : s.state) {
        st.gamma = {1, gamma, 0};
        st.a = {24 - zc, 2 - zc, 0};
        st.E = {E, E, 0};
    }
    return s;
}

PointCheckRecord Point(double M, double v_min, double v_max) {
    PointCheckRecord p;
    p.bar = Bar_At_Index(0);
    p.x = 2.5;
    p.envelope = {0, 0, 0, M, v_min, v_max, 0, 0};
    return p;
}

TEST_F(DinBuiltUp, GluedTwoPartSectionJointGoverns) {
    const BuiltUpSection s = Two_Parts(1.0, -1);
    const double zc = (64.0 * 2 + 240.0 * 24) / 304.0;
    const double a0 = 24 - zc, a1 = 2 - zc;
    const double ei = E * (6 * 64000.0 / 12 + 240 * a0 * a0 + 16 * 64.0 / 12 + 64 * a1 * a1);
    const double M = 30, V = 25;
    PointCheckRecord p = Point(M, -V, 0.6 * V);
    PointCheckParams params;
    params.gamma_m = 1.3;
    params.duration_class = 2;  // medium-term: kmod 0.8 (DIN 1052 Table F.1)
    params.pass_kmod = 0.8;  // as the pass hands it over: the check parameters' k_mod
    BuiltUpOutcome out;
    ASSERT_EQ(Nchw1052_Check_Built_Up(s, CHECK_KIND_DIN_ULS, p, params, &out), 1);
    const BuiltUpJointValues& joints = out.joints;
    const double kmod = 0.8, g = 1.3;
    EXPECT_EQ(params.part_kmod[0], kmod);
    EXPECT_EQ(params.part_kmod[1], kmod);
    EXPECT_EQ(p.r[RV_KMOD], kmod);
    // kh of the glulam web: min((600/400)^0.14, 1.1), noted for the print
    // beside the part's own setting.
    const double kh = std::min(std::pow(600.0 / 400, 0.14), 1.1);
    EXPECT_NEAR(Part_Kh_Taken(0), kh, 1e-12);

    // Parts: centroid stress E a M / EI and edge bending stress E h/2 M / EI.
    const double s0 = 1000 * E * a0 * M / ei, sm0 = 1000 * E * 20 * M / ei;
    const double s1 = 1000 * E * a1 * M / ei, sm1 = 1000 * E * 2 * M / ei;
    const double eta_web_m = std::max((std::abs(s0) + sm0) / (kh * kmod * 24 / g), s0 / (kmod * 16.5 / g));
    const double eta_flange = std::max((std::abs(s1) + sm1) / (kmod * 24 / g), std::abs(s1) / (kmod * 21 / g));
    // Web shear: the web below the neutral axis, τ = E b d²/2 V / (b EI).
    const double d = 44 - zc;
    const double tau = 10 * 0.5 * E * 6 * d * d * V / (6 * ei);
    const double eta_web_v = tau / (kmod * 2.7 / g);
    // Glue line: the flange's shear flow E A1 |a1| V over the web's width,
    // with the larger-magnitude shear force; f_j = min(fv0, fv1) kmod / γM.
    const double tau_glue = 10 * E * 64 * std::abs(a1) * V / (ei * 6);
    const double fj = std::min(2.7, 0.6) * kmod / g;
    const double eta_glue = tau_glue / fj;
    ASSERT_GT(eta_glue, std::max({eta_web_m, eta_flange, eta_web_v}));
    EXPECT_NEAR(joints.glue_shear[0][0], tau_glue, 1e-9 * tau_glue);
    EXPECT_NEAR(joints.glue_strength[0], fj, 1e-12);
    EXPECT_NEAR(out.joint[0], eta_glue, 1e-9 * eta_glue);
    EXPECT_NEAR(out.joint[1], eta_glue, 1e-9 * eta_glue);
    EXPECT_NEAR(p.r[RV_ETA_TOTAL], eta_glue, 1e-9 * eta_glue);
    EXPECT_EQ(out.governing, 0);  // |V min| > |V max|
    EXPECT_NEAR(Built_Up_Component_Maxima().joint, eta_glue, 1e-9 * eta_glue);
    // The governing evaluation is the web (its shear or its bending).
    const double web = std::max(eta_web_m, eta_web_v);
    ASSERT_GT(web, eta_flange);
    EXPECT_NEAR(p.r[RV_TAU], tau, 1e-6 * tau);
    EXPECT_NEAR(p.r[RV_ETA_SHEAR], eta_web_v, 1e-6 * eta_web_v);
    EXPECT_NEAR(p.r[RV_SIGMA_MAX], s0 + sm0, 1e-6 * (s0 + sm0));
    EXPECT_NEAR(p.r[RV_SIGMA_ABS], std::max(std::abs(p.r[RV_SIGMA_MIN]), std::abs(p.r[RV_SIGMA_MAX])), 0);
    EXPECT_EQ(p.r[RV_RESERVED], 0.0);
    // Summary rows: the total and the fasteners' row.
    const auto& rows = Utilisation_Rows();
    EXPECT_NEAR(rows[ROW_MAX_1].utilisation, eta_glue, 1e-9 * eta_glue);
    EXPECT_NEAR(rows[ROW_FASTENERS].utilisation, eta_glue, 1e-9 * eta_glue);
    // The rows carry the parts' forces and stresses of the check (the print
    // of a detail point states them): at the moment maximum of either
    // stiffness state the flange's N = s1 A1 (kN) and the web's edge stress.
    for (std::size_t state : {1u, 3u}) {
        EXPECT_NEAR(rows[ROW_MAX_1].forces[1][state].N, s1 * 64 / 10, 1e-9 * std::abs(s1) * 6.4) << state;
        EXPECT_NEAR(std::abs(rows[ROW_MAX_1].stresses[0][state].sigma_My_top), sm0, 1e-9 * sm0) << state;
    }
}

// Nailed: the force on one fastener F = γ E A a s V / (EI)ef (D.11) against
// kmod Rk / γM of one fastener, both in kN.
TEST_F(DinBuiltUp, NailedJointUtilisationInKilonewtons) {
    const double gamma = 0.4;
    BuiltUpSection s = Two_Parts(gamma, 0);
    s.capacity = {0, 1.2, 0};  // kN per nail
    const double zc = (gamma * 64 * 2 + 240.0 * 24) / (gamma * 64 + 240.0);
    const double a1 = 2 - zc, a0 = 24 - zc;
    const double ei = E * (6 * 64000.0 / 12 + 240 * a0 * a0 + 16 * 64.0 / 12 + gamma * 64 * a1 * a1);
    const double V = 12;
    PointCheckRecord p = Point(10, -V, 0.5 * V);
    PointCheckParams params;
    params.gamma_m = 1.3;
    params.duration_class = 3;  // short-term: kmod 0.9
    params.pass_kmod = 0.9;  // as the pass hands it over: the check parameters' k_mod
    BuiltUpOutcome out;
    Nchw1052_Check_Built_Up(s, CHECK_KIND_DIN_ULS, p, params, &out);
    const BuiltUpJointValues joints = out.joints;
    const double F = gamma * E * 64 * std::abs(a1) * 50 * V / ei / 10;  // kN
    EXPECT_NEAR(joints.fastener_force[0][0], F, 1e-9 * F);
    const double eta = F / (0.9 * 1.2 / 1.3);
    EXPECT_NEAR(out.joint[0], eta, 1e-9 * eta);
    EXPECT_NEAR(out.joint[1], eta, 1e-9 * eta);
    EXPECT_GT(eta, 0.1);  // a plausible share, not a thousandth
    // Without a capacity the joint fails with 99.
    s.capacity = {};
    Nchw1052_Check_Built_Up(s, CHECK_KIND_DIN_ULS, p, params, &out);
    EXPECT_EQ(out.joint[0], FAILED_UTILISATION);
    EXPECT_EQ(p.r[RV_ETA_TOTAL], FAILED_UTILISATION);
    // No connection: joint utilisations 0.
    s.connection = -2;
    Nchw1052_Check_Built_Up(s, CHECK_KIND_DIN_ULS, p, params, &out);
    EXPECT_EQ(out.joint[0], 0.0);
    EXPECT_EQ(out.joint[1], 0.0);
}

// Nailed parts are members under axial force and bending (DIN 1052:2008,
// 10.2): tension σt,0,d/ft,0,d + σm,d/fm,d, compression
// (σc,0,d/fc,0,d)² + σm,d/fm,d, the web's fm with its kh. Sagging puts the
// web in tension and the flange in compression, hogging the reverse.
TEST_F(DinBuiltUp, NailedPartsInteractAxialForceAndBending) {
    const double gamma = 0.4;
    BuiltUpSection s = Two_Parts(gamma, 0);
    s.capacity = {0, 50, 0};
    const double zc = (gamma * 64 * 2 + 240.0 * 24) / (gamma * 64 + 240.0);
    const double a1 = 2 - zc, a0 = 24 - zc;
    const double ei = E * (6 * 64000.0 / 12 + 240 * a0 * a0 + 16 * 64.0 / 12 + gamma * 64 * a1 * a1);
    const double kmod = 0.9, g = 1.3, kh = std::min(std::pow(600.0 / 400, 0.14), 1.1);
    const double fm0 = kh * kmod * 24 / g, ft0 = kmod * 16.5 / g, fc0 = kmod * 24 / g;   // glulam web
    const double fm1 = kmod * 24 / g, ft1 = kmod * 14 / g, fc1 = kmod * 21 / g;          // solid flange
    for (const double M : {12.0, -12.0}) {
        SCOPED_TRACE(M);
        const double s0 = 1000 * E * a0 * std::abs(M) / ei, sm0 = 1000 * E * 20 * std::abs(M) / ei;
        const double s1 = 1000 * gamma * E * std::abs(a1) * std::abs(M) / ei, sm1 = 1000 * E * 2 * std::abs(M) / ei;
        const double web = M > 0 ? s0 / ft0 + sm0 / fm0 : std::pow(s0 / fc0, 2) + sm0 / fm0;
        const double flange = M > 0 ? std::pow(s1 / fc1, 2) + sm1 / fm1 : s1 / ft1 + sm1 / fm1;
        ASSERT_GT(web, flange);
        PointCheckRecord p = Point(0, 0, 0);
        p.envelope[2] = std::min(M, 0.0);
        p.envelope[3] = std::max(M, 0.0);
        PointCheckParams params;
        params.gamma_m = 1.3;
        params.duration_class = 3;  // short-term: kmod 0.9
        params.pass_kmod = 0.9;  // as the pass hands it over: the check parameters' k_mod
        ASSERT_EQ(Nchw1052_Check_Built_Up(s, CHECK_KIND_DIN_ULS, p, params, nullptr), 1);
        EXPECT_NEAR(p.r[RV_ETA_TOTAL], web, 1e-9);
        EXPECT_NEAR(p.r[M > 0 ? RV_ETA_SECTION : RV_ETA_STABILITY], web, 1e-9);
    }
}

// 10.5.1: h_w ≤ 35 b_w: Fv = b_w h_w (1 + 0.5 (h_f,t + h_f,c) / h_w) fv,0,d,
// above 35 b_w ≤ 70 b_w: 35 b_w² (…); fv,0,d with the web's fv,k (2.7 here,
// not a replaced 2.5).
TEST_F(DinBuiltUp, WebBucklingWithTheWebsShearStrength) {
    BuiltUpSection s = Two_Parts(1.0, -1);
    s.web_buckling = 1;
    s.h_f_t = 4;
    struct Row {
        double bw, hw;
    };
    for (const Row& r : {Row{6, 40}, Row{1, 35}, Row{1, 50}, Row{1, 70}}) {
        SCOPED_TRACE(r.hw / r.bw);
        s.b[0] = r.bw;
        s.h[0] = r.hw;
        PointCheckRecord p = Point(5, -20, 20);
        PointCheckParams params;
        params.gamma_m = 1.3;
        params.duration_class = 2;
        params.pass_kmod = 0.8;  // as the pass hands it over: the check parameters' k_mod
        BuiltUpOutcome out;
        Nchw1052_Check_Built_Up(s, CHECK_KIND_DIN_ULS, p, params, &out);
        const double fv0d = 2.7 * 0.8 / 1.3;
        EXPECT_NEAR(out.web.fv0_d, fv0d, 1e-12);
        const double c = 1 + 0.5 * 4 / r.hw;
        const double area = r.hw <= 35 * r.bw ? r.bw * r.hw : 35 * r.bw * r.bw;
        const double eta = 20 * 10 / (area * c * fv0d);
        EXPECT_NEAR(out.web.s, r.hw / (70 * r.bw), 1e-12);
        EXPECT_NEAR(out.web.eta, eta, 1e-9 * eta);
        EXPECT_NEAR(out.web.e, std::max(eta, r.hw / (70 * r.bw)), 1e-9);
        EXPECT_GE(Built_Up_Component_Maxima().web, out.web.e);
    }
}

TEST_F(DinBuiltUp, FireWithRequirementTakesKmodOne) {
    const BuiltUpSection s = Two_Parts(1.0, -1);
    PointCheckRecord p = Point(30, -25, 15);
    PointCheckParams params;
    params.gamma_m = 1.3;
    params.duration_class = 2;
    params.pass_kmod = 0.8;  // as the pass hands it over: the check parameters' k_mod
    NchwItem spec{};
    params.fire_spec = &spec;
    params.fire_count = 1;
    ASSERT_EQ(Nchw1052_Check_Built_Up(s, CHECK_KIND_DIN_FIRE, p, params), 1);
    EXPECT_EQ(p.r[RV_KMOD], 1.0);
    EXPECT_EQ(params.part_kmod[0], 0.8);  // the slots keep the parts' kmod
}

// A single rectangle (kind 0) 8 x 48 cm of C24 with the stability option
// tips: sigma_m,d / (k_m f_m,d) of DIN 1052:2008-12 (68), (70). By hand,
// with the values of DIN 1052 Table F.5 for C24 (f_m,k 24, E_0,mean 11000,
// G_mean 690 N/mm²; E_0,05 = G_05 / G_mean = 2/3 for softwood): I_z = h b³/12,
// I_T = 0.299 h b³ (h/b = 6, the torsion constant of the rectangle), W_y =
// b h²/6, sigma_m,crit = pi sqrt(E_0,05 I_z G_05 I_T) / (l_ef W_y),
// lambda_rel,m = sqrt(f_m,k / sigma_m,crit); k_m = 1 up to 0.75,
// 1.56 - 0.75 lambda up to 1.4, 1/lambda² above. l_ef 4 m: sigma_m,crit =
// 18.216 N/mm², lambda 1.1478, k_m 0.69913. Under M_d = 40 kNm the section
// holds without the tipping factor (u = 13.02 / 14.77 = 0.882) and fails
// with it (u = 1.261). Without the option no tipping factor is applied; a
// factor given by hand is the element's k_crit.
TEST_F(DinBuiltUp, SingleRectangleTipsWithKm) {
    ComponentSettings& c = Component_Settings();
    c.section_kind = 0;
    c.material_type = {0, 0, 0};
    c.grade = {5, 5, 5};
    c.section_width = 8;
    c.section_height = 48;
    c.part_width = {8, 0, 0};
    c.part_height = {48, 0, 0};
    c.part_effective_width = c.part_width;
    c.part[0] = PartMaterial{};
    c.part[0].fm_k = 24000;  // kN/m²
    c.part[0].ft0_k = 14000;
    c.part[0].fc0_k = 21000;
    c.part[0].fv_k = 2000;
    c.part[0].e0_mean = 11000000;
    c.part[0].e0_05 = 11000000 * 2.0 / 3.0;
    c.part[0].g_mean = 690000;
    BuiltUpSection s;
    s.kind = 0;
    s.b = {8, 0, 0};
    s.h = {48, 0, 0};
    s.A = {8 * 48, 0, 0};
    s.I = {8 * 48.0 * 48 * 48 / 12, 0, 0};
    for (auto& st : s.state) {
        st.gamma = {1, 0, 0};
        st.E = {E, 0, 0};
    }
    const double b = 80, h = 480;  // mm
    const double Iz = h * b * b * b / 12, It = 0.299 * h * b * b * b, W = b * h * h / 6;
    const double E05 = 11000 * 2.0 / 3.0, G05 = 690 * 2.0 / 3.0;
    const double M = 40, sigma_m = M * 1e6 / W, fmd = 0.8 * 24 / 1.3;
    ASSERT_NEAR(sigma_m / fmd, 0.8816, 1e-4);
    TimberElement& e = *Bar_At_Index(0)->element;
    struct Case {
        int option, formula;
        double lef, given, km;
    };
    const double pi = std::acos(-1.0);
    for (const Case k : {Case{1, 1, 4.0, 0, 0.69913}, Case{1, 1, 8.0, 0, 0.37950}, Case{1, 1, 1.5, 0, 1.0},
                         Case{1, 0, 4.0, 0.6, 0.6}, Case{0, 1, 4.0, 0, 1.0}}) {
        SCOPED_TRACE(testing::Message() << k.option << " " << k.formula << " " << k.lef);
        c.flange_buckling_check = k.option;
        e.kcrit_formula = k.formula;
        e.kcrit = k.given;
        e.lef = k.lef;
        e.compression_flange = 0;
        e.kc = {0, 0.5, 0.5};
        double km = k.km;
        if (k.option && k.formula) {
            const double crit = pi * std::sqrt(E05 * Iz * G05 * It) / (k.lef * 1000 * W);
            const double lambda = std::sqrt(24 / crit);
            km = lambda <= 0.75 ? 1.0 : lambda <= 1.4 ? 1.56 - 0.75 * lambda : 1 / (lambda * lambda);
            EXPECT_NEAR(km, k.km, 1e-5);
        }
        PointCheckRecord p = Point(0, 0, 0);
        p.envelope[3] = M;
        PointCheckParams params;
        params.gamma_m = 1.3;
        params.duration_class = 2;  // medium-term: kmod 0.8
        params.pass_kmod = 0.8;
        ASSERT_EQ(Nchw1052_Check_Built_Up(s, CHECK_KIND_DIN_ULS, p, params, nullptr), 1);
        if (k.option) {
            // the factor the bars' table prints
            EXPECT_NEAR(Element_Stability_Values(e).kc[0], km, 1e-9);
        }
        EXPECT_NEAR(p.r[RV_ETA_TOTAL], sigma_m / (km * fmd), 1e-9);
        EXPECT_EQ(e.kc[0], 0.0);  // the bar's own fields stay as entered
        EXPECT_EQ(e.kc[1], 0.5);
        e.checked = ElementCheckFactors{};
    }
}

}  // namespace

namespace {

// Symmetric I of three parts (kind 2): web 4 x 30, flanges 12 x 4 (cm).
BuiltUpSection Three_Parts(double gamma, int connection) {
    BuiltUpSection s;
    s.kind = 2;
    s.b = {4, 12, 12};
    s.h = {30, 4, 4};
    for (std::size_t i = 0; i < 3; ++i) {
        s.A[i] = s.b[i] * s.h[i];
        s.I[i] = s.b[i] * std::pow(s.h[i], 3) / 12;
    }
    s.connection = connection;
    s.glue_width = {0, 4, 4};
    s.s_ef = {0, 40, 40};
    for (auto& st : s.state) {
        st.gamma = {1, gamma, gamma};
        st.a = {0, -17, 17};
        st.E = {E, E, E};
    }
    return s;
}

struct DinBuiltUpThree : DinBuiltUp {
    void SetUp() override {
        DinBuiltUp::SetUp();
        ComponentSettings& c = Component_Settings();
        c.section_kind = 2;
        c.material_type = {0, 0, 0};
        c.part_width = {4, 12, 12};
        c.part_height = {30, 4, 4};
        c.part_effective_width = c.part_width;
        for (PartMaterial& m : c.part) {
            m = PartMaterial{};
            m.fm_k = 24000;
            m.ft0_k = 14000;
            m.fc0_k = 21000;
            m.fv_k = 2000;
        }
    }
};

TEST_F(DinBuiltUpThree, GluedIAgainstAnnexD) {
    const BuiltUpSection s = Three_Parts(1.0, -1);
    const double ei = E * (4 * 27000.0 / 12 + 2 * (12 * 64.0 / 12) + 2 * 48 * 17 * 17);
    const double M = 25, V = 20;
    PointCheckRecord p = Point(M, -0.5 * V, V);
    PointCheckParams params;
    params.gamma_m = 1.3;
    params.duration_class = 2;
    params.pass_kmod = 0.8;  // as the pass hands it over: the check parameters' k_mod
    BuiltUpOutcome out;
    Nchw1052_Check_Built_Up(s, CHECK_KIND_DIN_ULS, p, params, &out);
    const BuiltUpJointValues joints = out.joints;
    const double kmod = 0.8, g = 1.3, fm = kmod * 24 / g, ft = kmod * 14 / g, fc = kmod * 21 / g, fv = kmod * 2 / g;
    const double s1 = 1000 * E * 17 * M / ei, sm1 = 1000 * E * 2 * M / ei, sm0 = 1000 * E * 15 * M / ei;
    const double eta_top = std::max((s1 + sm1) / fm, s1 / fc), eta_bottom = std::max((s1 + sm1) / fm, s1 / ft);
    const double tau = 10 * (E * 48 * 17 + 0.5 * E * 4 * 15 * 15) * V / (4 * ei);
    const double eta_web = std::max(sm0 / fm, tau / fv);
    const double tau_glue = 10 * E * 48 * 17 * V / (ei * 4);
    const double eta_glue = tau_glue / fv;
    for (int j : {0, 1}) EXPECT_NEAR(joints.glue_shear[j][0], tau_glue, 1e-9 * tau_glue);
    EXPECT_NEAR(out.joint[0], eta_glue, 1e-9 * eta_glue);
    EXPECT_NEAR(out.joint[1], eta_glue, 1e-9 * eta_glue);
    const double total = std::max({eta_top, eta_bottom, eta_web, eta_glue});
    EXPECT_NEAR(p.r[RV_ETA_TOTAL], total, 1e-6 * total);
    // The web's shear governs; its first evaluation (moment minimum 0) stays
    // governing against the equal one of the moment maximum.
    ASSERT_GT(tau / fv, std::max({eta_top, eta_bottom, sm0 / fm, eta_glue}));
    EXPECT_NEAR(p.r[RV_TAU], tau, 1e-6 * tau);
    EXPECT_NEAR(p.r[RV_ETA_SHEAR], tau / fv, 1e-6);
    EXPECT_EQ(p.r[RV_SIGMA_ABS], 0.0);
}

// Nailed: each joint against its own fastener; the second joint is reported,
// the component's largest joint utilisation takes both.
TEST_F(DinBuiltUpThree, NailedJointsTheLastIsReported) {
    const double gamma = 0.3;
    BuiltUpSection s = Three_Parts(gamma, 0);
    s.capacity = {0, 0.8, 1.6};  // kN
    const double ei = E * (4 * 27000.0 / 12 + 2 * (12 * 64.0 / 12) + 2 * gamma * 48 * 17 * 17);
    const double V = 10;
    PointCheckRecord p = Point(5, -V, V);
    PointCheckParams params;
    params.gamma_m = 1.3;
    params.duration_class = 0;  // permanent: kmod 0.6
    params.pass_kmod = 0.6;  // as the pass hands it over: the check parameters' k_mod
    BuiltUpOutcome out;
    Nchw1052_Check_Built_Up(s, CHECK_KIND_DIN_ULS, p, params, &out);
    const double F = gamma * E * 48 * 17 * 40 * V / ei / 10;
    const double eta_1 = F / (0.6 * 0.8 / 1.3), eta_2 = F / (0.6 * 1.6 / 1.3);
    EXPECT_NEAR(out.joint[0], eta_2, 1e-9 * eta_2);
    EXPECT_NEAR(out.joint[1], eta_2, 1e-9 * eta_2);
    EXPECT_NEAR(Built_Up_Component_Maxima().joint, eta_1, 1e-9 * eta_1);
    EXPECT_GE(p.r[RV_ETA_TOTAL], eta_1 - 1e-9);
}

}  // namespace
