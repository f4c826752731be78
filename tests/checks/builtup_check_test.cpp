// Mechanically jointed sections against DIN EN 1995-1-1 Annex B and 9.1.1,
// computed here: part stresses (B.7), (B.8), the largest web shear (B.9),
// the fastener force (B.10), the glue-line shear, the joint utilisations, and
// the shear capacity of thin webs (9.8), (9.9).
#include "checks/builtup_check.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/bar_input.h"
#include "check_fixtures.h"
#include "checks/check_runs.h"
#include "checks/utilisation_rows.h"
#include "connections/conn_predicates.h"
#include "materials/material_accessors.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "nad/nad_ec5.h"
#include "nad/nad_set.h"

namespace {

struct BuiltUpTest : ::testing::Test {
    NadEC5Params annex;
    void SetUp() override {
        Nad_Init_EC5_Block(&annex);
        annex.kcr_rule = 2;
        Design_EC5_Nad_Params = &annex;
        Reset_Component_Settings();
        Reset_Utilisation_Rows();
        Prepare_Utilisation_Rows(VARIANT_BUILT_UP);
        Make_Beam({5.0});
    }
    void TearDown() override {
        Design_EC5_Nad_Params = nullptr;
        Reset_Bar_List();
        Reset_Utilisation_Rows();
    }
    Ec5CheckInputs Inputs() const {
        Ec5CheckInputs in;
        in.variant = 1;
        in.service_class = 1;
        in.check_gamma_m = 1.3;
        for (auto& p : in.part) p = {2, 2, 0, 0, 24, 19.2, 24, 3.5, 3.5, 9600, 540, 0.7, 0, 0};  // GL24h
        in.annex = &annex;
        return in;
    }
};

// Section of three glued parts: flanges 12 x 4, web 4 x 30 (cm), E = 11500.
BuiltUpSection Glued_I() {
    BuiltUpSection s;
    s.kind = 2;
    s.b = {4, 12, 12};
    s.h = {30, 4, 4};
    for (std::size_t i = 0; i < 3; ++i) {
        s.A[i] = s.b[i] * s.h[i];
        s.I[i] = s.b[i] * std::pow(s.h[i], 3) / 12;
    }
    s.connection = -1;
    s.glue_width = {0, 4, 4};
    for (auto& st : s.state) {
        st.gamma = {1, 1, 1};                 // glued: γ = 1
        st.a = {0, -(30 + 4) / 2.0, (30 + 4) / 2.0};  // (B.3) with a2 = 0 for equal flanges
        st.E = {11500, 11500, 11500};
    }
    return s;
}

TEST_F(BuiltUpTest, GluedThreePartSectionFollowsAnnexB) {
    BuiltUpSection s = Glued_I();
    const double E = 11500;
    // (B.1)
    const double ei = E * (4 * 27000.0 / 12 + 2 * (12 * 64.0 / 12) + 2 * 48 * 17 * 17);
    EXPECT_NEAR(Built_Up_EI(s, 0), ei, 1e-6 * ei);
    const double M = 40, V = 30;
    // (B.7), (B.8) in N/mm²: M kNm, lengths cm
    const double sigma1 = 1000 * E * 17 * M / ei, sigma_m1 = 1000 * 0.5 * E * 4 * M / ei;
    const double sigma_m2 = 1000 * 0.5 * E * 30 * M / ei;
    // (B.9): τ2,max = (γ3 E3 A3 a3 + 0.5 E2 b2 h²) V / (b2 (EI)ef), h = h2/2
    const double tau2 = 10 * (E * 48 * 17 + 0.5 * E * 4 * 15 * 15) * V / (4 * ei);
    EXPECT_NEAR(Built_Up_Web_Shear(s, 0, V), tau2, 1e-9 * tau2);
    // glue line: shear flow γ E A a V/(EI)ef over the glue width
    const double tau_glue = 10 * E * 48 * 17 * V / (ei * 4);
    EXPECT_NEAR(Built_Up_Glue_Shear(s, 0, 2, V), tau_glue, 1e-9 * tau_glue);

    Ec5CheckInputs in = Inputs();
    PointCheckRecord p;
    p.bar = Bar_At_Index(0);
    p.x = 2.5;
    p.envelope = {0, 0, 0, M, -V, 0.8 * V, 0, 0};
    PointCheckParams params;
    params.gamma_m = 1.3;
    params.duration_class = 2;  // medium-term: kmod 0.8
    BuiltUpOutcome out;
    ASSERT_EQ(NchwEC5_Check_Built_Up(in, s, CHECK_KIND_EC5_ULS, p, params, &out), 1);
    const double kmod = 0.8, g = 1.3;
    const double fm = kmod * 24 / g, ft = kmod * 19.2 / g, fc = kmod * 24 / g, fv = kmod * 3.5 / g;
    // (9.11)-(9.14): extreme fibre against fm,d, mean flange stress against ft,d or kc fc,d
    const double eta_top = std::max((sigma1 + sigma_m1) / fm, sigma1 / fc);
    const double eta_bottom = std::max((sigma1 + sigma_m1) / fm, sigma1 / ft);
    // (6.13) with the web's shear stress (B.9) on the width reduced by
    // kcr = 2.5/fv,k of glulam (6.1.7(2) with the national annex)
    const double kcr = 2.5 / 3.5;
    const double eta_web = std::max(sigma_m2 / fm, tau2 / (kcr * fv));
    // The glue line: the timber's shear strength beside it with the same
    // kcr, kcr kmod fv,k / gamma_M = 2.5 kmod / gamma_M.
    const double eta_glue = tau_glue / (kcr * fv);
    EXPECT_EQ(params.part_kmod[0], kmod);
    EXPECT_EQ(p.r[RV_KMOD], kmod);
    EXPECT_NEAR(p.r[RV_SIGMA_MIN], -(sigma1 + sigma_m1), 1e-9);
    EXPECT_NEAR(p.r[RV_SIGMA_MAX], sigma1 + sigma_m1, 1e-9);
    EXPECT_NEAR(p.r[RV_TAU], tau2, 1e-9);
    EXPECT_NEAR(out.joint[0], eta_glue, 1e-9);
    EXPECT_NEAR(p.r[RV_ETA_TOTAL], std::max({eta_top, eta_bottom, eta_web, eta_glue}), 1e-9);
    // summary rows
    const auto& rows = Utilisation_Rows();
    EXPECT_NEAR(rows[ROW_MAX_1].utilisation, std::max({eta_top, eta_bottom, eta_web, eta_glue}), 1e-9);
    EXPECT_NEAR(rows[ROW_FASTENERS].utilisation, eta_glue, 1e-9);
    EXPECT_EQ(rows[ROW_MAX_1].label, "Maximale Ausnutzung");
    // The point's rows keep the glue-line stresses (|tau| with V_s = -V) and
    // strengths that the print shows.
    for (const BuiltUpJointValues& kept : {out.joints, rows[ROW_FASTENERS].joints}) {
        EXPECT_NEAR(kept.glue_shear[1][1], tau_glue, 1e-9 * tau_glue);
        EXPECT_NEAR(kept.glue_strength[1], 2.5 * kmod / g, 1e-12);
        EXPECT_NEAR(kept.utilisation[1][1], tau_glue / (2.5 * kmod / g), 1e-9);
        EXPECT_NEAR(kept.static_moment[0][0], 48 * 17, 1e-9);  // γ A a of a flange 12 × 4 cm
    }
    // A second point with the same utilisation keeps the first row.
    PointCheckRecord q = p;
    q.x = 3.0;
    NchwEC5_Check_Built_Up(in, s, CHECK_KIND_EC5_ULS, q, params, nullptr);
    EXPECT_EQ(rows[ROW_MAX_1].point.x, 2.5);
}

// Each part with the partial factor of its own material (EN 1995-1-1
// Table 2.3, the built-in set): the glued I of GL24h web (1.3) and Kerto-S
// flanges (LVL 1.2; f_m,k 44, f_c,0,k 35, flatwise f_v,k 2.3 N/mm², k_cr 1).
// M = 40 kNm, V = 30 kN, medium-term (k_mod 0.8): the flange against
// f_m,d = 0.8 * 44 / 1.2 = 29.33 and f_c,0,d = 0.8 * 35 / 1.2 = 23.33
// N/mm²; the glue line fails in the weaker side, the flange's
// 0.8 * 2.3 / 1.2 = 1.533 N/mm² below the web's (2.5 / 3.5) * 0.8 * 3.5 / 1.3
// = 1.538 N/mm² (with 1.3 for both it was 1.415).
TEST_F(BuiltUpTest, EachPartTakesThePartialFactorOfItsMaterial) {
    BuiltUpSection s = Glued_I();
    Ec5CheckInputs in = Inputs();
    for (std::size_t i : {1u, 2u}) in.part[i] = {10, 0, 0, 0, 44, 35, 35, 2.3, 2.3, 11600, 400, 0.7, 0, 0};
    const double E = 11500, M = 40, V = 30;
    const double ei = E * (4 * 27000.0 / 12 + 2 * (12 * 64.0 / 12) + 2 * 48 * 17 * 17);
    const double sigma1 = 1000 * E * 17 * M / ei, sigma_m1 = 1000 * 0.5 * E * 4 * M / ei;
    const double tau_glue = 10 * E * 48 * 17 * V / (ei * 4);
    PointCheckRecord p;
    p.bar = Bar_At_Index(0);
    p.x = 2.5;
    p.envelope = {0, 0, 0, M, -V, 0.8 * V, 0, 0};
    PointCheckParams params;
    params.gamma_m = 1.3;
    params.material_gamma = true;
    params.duration_class = 2;
    BuiltUpOutcome out;
    ASSERT_EQ(NchwEC5_Check_Built_Up(in, s, CHECK_KIND_EC5_ULS, p, params, &out), 1);
    const double fm = 0.8 * 44 / 1.2, fc = 0.8 * 35 / 1.2, f_glue = 0.8 * 2.3 / 1.2;
    EXPECT_NEAR(f_glue, 1.5333, 1e-4);
    EXPECT_LT(f_glue, 2.5 / 3.5 * 0.8 * 3.5 / 1.3);
    EXPECT_NEAR(out.joints.glue_strength[1], f_glue, 1e-12);
    EXPECT_NEAR(out.joints.utilisation[1][1], tau_glue / f_glue, 1e-9);
    // (9.11)-(9.14) for the flanges with 1.2, the web's (6.11), (6.13) with
    // (B.9) and GL24h's 1.3 (k_cr 2.5 / 3.5), as in the glulam I above.
    const double eta_flange = std::max((sigma1 + sigma_m1) / fm, sigma1 / fc);
    const double sigma_m2 = 1000 * 0.5 * E * 30 * M / ei;
    const double tau2 = 10 * (E * 48 * 17 + 0.5 * E * 4 * 15 * 15) * V / (4 * ei);
    const double eta_web = std::max(sigma_m2 / (0.8 * 24 / 1.3), tau2 / (2.5 / 3.5 * 0.8 * 3.5 / 1.3));
    EXPECT_NEAR(p.r[RV_ETA_TOTAL], std::max({eta_flange, eta_web, tau_glue / f_glue}), 1e-9);
    // The same pass without the material factors (accidental, or DIN 1052)
    // takes its own 1.3 for the glue line.
    PointCheckRecord q = p;
    params.material_gamma = false;
    ASSERT_EQ(NchwEC5_Check_Built_Up(in, s, CHECK_KIND_EC5_ULS, q, params, &out), 1);
    EXPECT_NEAR(out.joints.glue_strength[1], 0.8 * 2.3 / 1.3, 1e-12);
}

TEST_F(BuiltUpTest, NailedTwoPartSectionFastenerForce) {
    // web 8 x 24, top flange 20 x 4 (cm); nails K = 1200 N/mm, s = 60 mm, l = 5 m
    BuiltUpSection s;
    s.kind = 1;
    s.b = {8, 20, 0};
    s.h = {24, 4, 0};
    s.A = {192, 80, 0};
    s.I = {8 * 24.0 * 24 * 24 / 12, 20 * 64.0 / 12, 0};
    s.connection = 0;
    s.s_ef = {0, 60, 0};
    s.capacity = {0, 1.2, 0};  // kN per nail
    const double E = 11000, K = 1200, l = 5000;
    const double g1 = 1 / (1 + kPi * kPi * E * 8000 * 60 / (K * l * l));  // (B.5), A1 in mm²
    const double a2 = g1 * E * 80 * (4 + 24) / (2 * (g1 * E * 80 + E * 192));  // (B.4) without part 3
    const double a1 = (4 + 24) / 2.0 - a2;
    for (auto& st : s.state) {
        st.gamma = {1, g1, 0};
        st.a = {a2, -a1, 0};
        st.E = {E, E, 0};
    }
    const double ei = E * s.I[0] + E * s.I[1] + E * 192 * a2 * a2 + g1 * E * 80 * a1 * a1;  // (B.1)
    EXPECT_NEAR(Built_Up_EI(s, 0), ei, 1e-9 * ei);
    const double V = 12;
    const double F1 = 0.1 * g1 * E * 80 * a1 * 60 * V / ei;  // (B.10), kN
    EXPECT_NEAR(std::abs(Built_Up_Fastener_Force(s, 0, 1, V)), F1, 1e-12);

    Ec5CheckInputs in = Inputs();
    for (auto& p : in.part) p = {0, 5, 0, 0, 24, 14.5, 21, 4.0, 0, 7400, 460, 0.7, 0, 0};  // C24
    PointCheckRecord p;
    p.bar = Bar_At_Index(0);
    p.envelope = {0, 0, -3, 6, -V, 0.5 * V, 0, 0};
    PointCheckParams params;
    params.duration_class = 3;  // short-term: kmod 0.9
    BuiltUpOutcome out;
    ASSERT_EQ(NchwEC5_Check_Built_Up(in, s, CHECK_KIND_EC5_ULS, p, params, &out), 1);
    EXPECT_NEAR(out.joint[0], F1 / (0.9 * 1.2 / 1.3), 1e-9);
    EXPECT_GE(p.r[RV_ETA_TOTAL], out.joint[0]);

    // A section without a connection reports no joint utilisation.
    s.connection = -2;
    ASSERT_EQ(NchwEC5_Check_Built_Up(in, s, CHECK_KIND_EC5_ULS, p, params, &out), 1);
    EXPECT_EQ(out.joint[0], 0.0);
}

TEST(WebBuckling, ClearHeightAndShearLimitByTheCodeFormulas) {
    EXPECT_DOUBLE_EQ(Web_Clear_Height(6, 50, 6, 4), 40);
    EXPECT_DOUBLE_EQ(Web_Clear_Height(8, 50, 6, 4), 40);
    EXPECT_DOUBLE_EQ(Web_Clear_Height(4, 50, 6, 4), 44);
    EXPECT_DOUBLE_EQ(Web_Clear_Height(2, 50, 6, 4), 50);
    // DIN EN 1995-1-1 (9.9), h_w <= 35 b_w: b_w h_w (1 + 0.5 (h_ft + h_fc) / h_w) f_v0d.
    EXPECT_NEAR(Web_Buckling_Shear_Limit(2, 2.0, 40.0, 5.0, 0.25), 2.0 * 40.0 * (1 + 5.0 / 40.0) * 0.25, 1e-12);
    // h_w > 35 b_w: 35 b_w² (1 + 0.5 (h_ft + h_fc) / h_w) f_v0d; two webs of a box count twice.
    EXPECT_NEAR(Web_Buckling_Shear_Limit(2, 2.0, 100.0, 5.0, 0.25), 35 * 4.0 * 1.05 * 0.25, 1e-12);
    EXPECT_NEAR(Web_Buckling_Shear_Limit(8, 2.0, 100.0, 5.0, 0.25), 2 * 35 * 4.0 * 1.05 * 0.25, 1e-12);
}

TEST_F(BuiltUpTest, WebBucklingAtThirtyFiveAndSeventyWebWidths) {
    BuiltUpSection s;
    s.kind = 2;
    s.h_f_t = s.h_f_c = 4;
    const double bw = 4, fv0d = 2.0, V = 50;
    for (double ratio : {35.0, 70.0}) {
        SCOPED_TRACE(ratio);
        const double hw = ratio * bw;
        s.b = {bw, 10, 10};
        s.h = {hw, 4, 4};
        const WebBucklingResult r = Web_Buckling(s, V, fv0d, false);
        const double c = 1 + 0.5 * (4 + 4) / hw;
        // (9.8) for h_w ≤ 35 b_w, (9.9) above; cm² · N/mm² · 100 → N
        const double capacity = (hw <= 35 * bw ? bw * hw : 35 * bw * bw) * 100 * c * fv0d / 1000;  // kN
        EXPECT_NEAR(r.s, hw / (70 * bw), 1e-12);
        EXPECT_NEAR(r.eta, V / capacity, 1e-12);
        EXPECT_NEAR(r.e, std::max(r.s, r.eta), 1e-12);
        // The relations' geometry and limit kept for the print.
        EXPECT_EQ(r.h_w, hw);
        EXPECT_EQ(r.h_f, 4.0);
        EXPECT_NEAR(r.limit, capacity, 1e-9);
        const WebBucklingResult f = Web_Buckling(s, V, fv0d, true);
        EXPECT_NEAR(f.s_flanges, (hw + 4) / (70 * bw), 1e-12);
    }
    s.h = {70 * bw + 0.01, 4, 4};
    const WebBucklingResult over = Web_Buckling(s, V, fv0d, false);
    EXPECT_EQ(over.eta, 0.0);  // beyond 70 b_w only the slenderness is reported
    EXPECT_GT(over.e, 1.0);
    s.kind = 8;  // box section: two webs
    s.h = {35 * bw + 8, 4, 4};
    const WebBucklingResult box = Web_Buckling(s, V, fv0d, false);
    const double c = 1 + 0.5 * 8 / (35 * bw);
    EXPECT_NEAR(box.eta, V / (2 * bw * 35 * bw * 100 * c * fv0d / 1000), 1e-12);
}


// Three parts nailed, flanges of different size: γ1, γ3 (B.5), a2 (B.4),
// (EI)ef (B.1) in SI units for the ultimate state (K_u, E) and the final
// state (K/(1 + kdef), E/(1 + kdef)); part forces N_i = γi Ei Ai ai M/(EI)ef
// and M_i = Ei Ii M/(EI)ef.
TEST_F(BuiltUpTest, PartLoadRecordsFollowTheGammaMethod) {
    const double b[3] = {0.06, 0.16, 0.12}, h[3] = {0.30, 0.06, 0.08};  // m: web, top, bottom
    const double s_mm = 0.05 /* m */, l = 6.0, E0 = 11.0e6;                        // kN/m²
    const double K[2] = {800.0 * 2 / 3, 800.0 / 1.6};  // N/mm = kN/m per fastener: K_u = 2/3 K_ser; K_ser/(1 + kdef)
    const double E[2] = {E0, E0 / 1.6};
    BuiltUpSection s;
    s.kind = 2;
    s.connection = 0;
    double A[3], I[3];
    for (int i = 0; i < 3; ++i) {
        A[i] = b[i] * h[i];
        I[i] = b[i] * h[i] * h[i] * h[i] / 12;
        s.b[static_cast<std::size_t>(i)] = 100 * b[i];
        s.h[static_cast<std::size_t>(i)] = 100 * h[i];
        s.A[static_cast<std::size_t>(i)] = 1e4 * A[i];
        s.I[static_cast<std::size_t>(i)] = 1e8 * I[i];
    }
    double ei[2], gam[2][3], a[2][3];
    for (int k = 0; k < 2; ++k) {
        const double Km = K[k];
        for (int i : {1, 2}) gam[k][i] = 1 / (1 + kPi * kPi * E[k] * A[i] * s_mm / (Km * l * l));
        gam[k][0] = 1;
        // (B.4): a2 = [γ1E1A1(h1+h2) − γ3E3A3(h2+h3)] / (2 Σ γiEiAi)
        const double den = 2 * (gam[k][1] * A[1] + A[0] + gam[k][2] * A[2]) * E[k];
        const double a2 = E[k] * (gam[k][1] * A[1] * (h[1] + h[0]) - gam[k][2] * A[2] * (h[0] + h[2])) / den;
        a[k][0] = a2;
        a[k][1] = -((h[1] + h[0]) / 2 - a2);  // above the axis
        a[k][2] = (h[0] + h[2]) / 2 + a2;     // below
        ei[k] = 0;
        for (int i = 0; i < 3; ++i) ei[k] += E[k] * I[i] + gam[k][i] * E[k] * A[i] * a[k][i] * a[k][i];
        BuiltUpState& st = s.state[static_cast<std::size_t>(k)];
        for (int i = 0; i < 3; ++i) {
            st.gamma[static_cast<std::size_t>(i)] = gam[k][i];
            st.a[static_cast<std::size_t>(i)] = 100 * a[k][i];
            st.E[static_cast<std::size_t>(i)] = E[k] / 1000;  // N/mm²
        }
    }
    const double M = 45, V = 28;
    for (int part = 0; part < 3; ++part) {
        SectionForces f[2];
        Fill_Part_Load_Records(M, V, part, s, &f[0], &f[1]);
        for (int k = 0; k < 2; ++k) {
            const double N = gam[k][part] * E[k] * A[part] * a[k][part] * M / ei[k];
            const double Mi = E[k] * I[part] * M / ei[k];
            EXPECT_NEAR(f[k].N, N, 1e-9 * std::abs(M / h[0])) << part << "/" << k;
            EXPECT_NEAR(f[k].My, Mi, 1e-9 * M) << part << "/" << k;
            EXPECT_EQ(f[k].V2, part == 0 ? V : 0.0) << part << "/" << k;
        }
        if (part == 1) {
            EXPECT_LT(f[0].N, 0.0);  // the top flange is compressed
        } else if (part == 2) {
            EXPECT_GT(f[0].N, 0.0);
        }
    }
    // Equilibrium: the part forces carry the whole moment.
    SectionForces f0, f1, f2;
    Fill_Part_Load_Records(M, V, 0, s, &f0, nullptr);
    Fill_Part_Load_Records(M, V, 1, s, &f1, nullptr);
    Fill_Part_Load_Records(M, V, 2, s, &f2, nullptr);
    const double carried = f0.My + f1.My + f2.My + f0.N * a[0][0] + f1.N * a[0][1] + f2.N * a[0][2];
    EXPECT_NEAR(carried, M, 1e-9 * M);
    EXPECT_NEAR(f0.N + f1.N + f2.N, 0.0, 1e-9 * M);
    // A part the kind does not have, and a two-part kind's second flange.
    SectionForces none;
    none.N = 5;
    Fill_Part_Load_Records(M, V, 3, s, &none, nullptr);
    EXPECT_EQ(none.N, 0.0);
    s.kind = 1;
    none.My = 5;
    Fill_Part_Load_Records(M, V, 2, s, nullptr, &none);
    EXPECT_EQ(none.My, 0.0);
}

// A section of one part (kind 0), b x h [cm] of modulus E [N/mm²].
BuiltUpSection Single_Rectangle(double b, double h, double E) {
    BuiltUpSection s;
    s.kind = 0;
    s.b = {b, 0, 0};
    s.h = {h, 0, 0};
    s.A = {b * h, 0, 0};
    s.I = {b * h * h * h / 12, 0, 0};
    for (auto& st : s.state) {
        st.gamma = {1, 0, 0};
        st.E = {E, 0, 0};
    }
    return s;
}

// A lone web (kind 0) carries the shear force in its own check: (6.13) with
// kcr = 2.5/fv,k of glulam (national annex) and fv,d = kmod fv,k / γM.
TEST_F(BuiltUpTest, LoneWebChecksItsShear) {
    const BuiltUpSection s = Single_Rectangle(10, 30, 11500);
    Ec5CheckInputs in = Inputs();
    PointCheckRecord p;
    p.bar = Bar_At_Index(0);
    const double V = 40;
    p.envelope = {0, 0, 0, 0, -V, 0.5 * V, 0, 0};
    PointCheckParams params;
    params.gamma_m = 1.3;
    params.duration_class = 2;
    ASSERT_EQ(NchwEC5_Check_Built_Up(in, s, CHECK_KIND_EC5_ULS, p, params, nullptr), 1);
    const double kcr = 2.5 / 3.5, b = 100, h = 300;  // mm
    const double tau = 1.5 * V * 1000 / (kcr * b * h);
    const double fvd = 0.8 * 3.5 / 1.3;
    EXPECT_NEAR(p.r[RV_TAU], tau, 1e-9);
    EXPECT_NEAR(p.r[RV_ETA_TOTAL], tau / fvd, 1e-9);
}

// A single rectangle (kind 0) of GL24h, 10 x 40 cm, with the stability
// option tips: k_crit of DIN EN 1995-1-1 (6.31), (6.34) on the element's
// l_ef, in the bending utilisation sigma_m,d / (k_crit f_m,d). By hand:
// I_z = h b³/12, I_tor = 0.281 h b³ (h/b = 4, torsion constant of the
// rectangle), W_y = b h²/6, sigma_m,crit = pi sqrt(E_0,05 I_z G_0,05 I_tor)
// / (l_ef W_y) with E_0,05 G_0,05 of glulam raised by the annex set's
// factor (1.4 here), lambda_rel,m = sqrt(f_m,k / sigma_m,crit); k_crit = 1
// up to 0.75, 1.56 - 0.75 lambda up to 1.4, 1/lambda² above. The strength
// class's values come from the program's material table. A factor given
// by hand is taken as it is, one of 0 as 0.001.
TEST_F(BuiltUpTest, SingleRectangleTipsWithKcritOfItsSection) {
    Nad_Reset_Set_State();
    Active_Nad_Set.number = 0;
    Active_Nad_Set.ec5.ltb_slenderness_factor = 1.4;
    const int type = 2, grade = 2;  // GL24h of EN 14080
    double e_mean = 0, g_mean = 0, e05 = 0, g05 = 0, fm = 0, ft = 0, fc = 0, fv = 0, fc90 = 0;
    ASSERT_EQ(Get_Material_Stiffness(type, grade, 6, 0, &e_mean, &g_mean, &e05, &g05), 1);
    ASSERT_EQ(Get_Material_Strength(type, grade, 1, 6, 0, 0, &fm, &ft, &fc, &fv, &fc90, nullptr), 1);
    ASSERT_EQ(fm, 24000.0);  // kN/m²
    Ec5CheckInputs in = Inputs();
    in.stability_built_up = 1;
    in.part[0] = {type, grade, 10, 40, fm / 1000, ft / 1000, fc / 1000, fv / 1000, fv / 1000,
                  e05 / 1000, g05 / 1000, 0.7, 0, 0};
    const BuiltUpSection s = Single_Rectangle(10, 40, e_mean / 1000);
    const double b = 100, h = 400;  // mm
    const double Iz = h * b * b * b / 12, Itor = 0.281 * h * b * b * b, W = b * h * h / 6;
    const double EG = 1.4 * (e05 / 1000) * (g05 / 1000);
    const double M = 30;  // kNm
    const double sigma_m = M * 1e6 / W, fmd = 0.8 * 24 / 1.3;

    TimberElement& e = *Bar_At_Index(0)->element;
    struct Case {
        int formula;
        double lef, given;
        double lambda_min, lambda_max;  // the range the hand value must lie in
    };
    for (const Case c : {Case{1, 8.0, 0, 0.75, 1.4}, Case{1, 2.0, 0, 0, 0.75}, Case{1, 20.0, 0, 1.4, 9},
                         Case{0, 8.0, 0.6, 0, 0}, Case{0, 0.05, 0, 0, 0}}) {
        e.kcrit_formula = c.formula;
        e.lef = c.lef;
        e.compression_flange = 0;
        e.kc = {c.given, 0.5, 0.5};
        double kcrit = c.given > 0 ? c.given : 0.001;
        if (c.formula) {
            const double crit = kPi * std::sqrt(EG * Iz * Itor) / (c.lef * 1000 * W);
            const double lambda = std::sqrt(24 / crit);
            ASSERT_GT(lambda, c.lambda_min) << c.lef;
            ASSERT_LE(lambda, c.lambda_max) << c.lef;
            kcrit = lambda <= 0.75 ? 1.0 : lambda <= 1.4 ? 1.56 - 0.75 * lambda : 1 / (lambda * lambda);
        }
        PointCheckRecord p;
        p.bar = Bar_At_Index(0);
        p.x = 2.5;
        p.envelope = {0, 0, 0, M, 0, 0, 0, 0};
        PointCheckParams params;
        params.gamma_m = 1.3;
        params.duration_class = 2;  // medium-term: kmod 0.8
        ASSERT_EQ(NchwEC5_Check_Built_Up(in, s, CHECK_KIND_EC5_ULS, p, params, nullptr), 1);
        // The factor taken and l_ef (at least 0.1 m) are noted beside the
        // bar, which keeps its own values.
        EXPECT_NEAR(Element_Stability_Values(e).kc[0], kcrit, 1e-9) << c.lef;
        EXPECT_NEAR(p.r[RV_ETA_TOTAL], sigma_m / (kcrit * fmd), 1e-9 * sigma_m / (kcrit * fmd)) << c.lef;
        EXPECT_GE(Element_Stability_Values(e).lef, 0.1);
        EXPECT_EQ(e.lef, c.lef);
        EXPECT_EQ(e.kc[0], c.given);
        // The factors of the other parts stay as the component holds them.
        EXPECT_EQ(Element_Stability_Values(e).kc[1], 0.5) << c.lef;
        EXPECT_EQ(Element_Stability_Values(e).kc[2], 0.5) << c.lef;
    }
    EXPECT_EQ(Element_Stability_Values(e).lef, 0.1);
    EXPECT_EQ(e.lef, 0.05);

    // A component read back from its file holds a factor given by hand as
    // the element's k_crit; factor 0 is not stored and reads 0.
    e.kcrit_formula = 0;
    e.lef = 8.0;
    e.kcrit = 0.6;
    e.kc = {0, 0.5, 0.5};
    PointCheckRecord p;
    p.bar = Bar_At_Index(0);
    p.x = 2.5;
    p.envelope = {0, 0, 0, M, 0, 0, 0, 0};
    PointCheckParams params;
    params.gamma_m = 1.3;
    params.duration_class = 2;
    ASSERT_EQ(NchwEC5_Check_Built_Up(in, s, CHECK_KIND_EC5_ULS, p, params, nullptr), 1);
    EXPECT_NEAR(Element_Stability_Values(e).kc[0], 0.6, 1e-12);
    EXPECT_EQ(e.kc[0], 0.0);
    EXPECT_NEAR(p.r[RV_ETA_TOTAL], sigma_m / (0.6 * fmd), 1e-9);
    e.kcrit = 0;
    Nad_Reset_Set_State();
}

}  // namespace

namespace {

// A glued T (web 12 x 24 cm under a flange 30 x 5 cm, one material) from the
// calculation's derived values: the web's centre lies a2 = A1 (h1 + h2) /
// (2 (A1 + A2)) below the neutral axis, so under a sagging moment the web's
// centre is in tension, and the largest shear stress is that of the web
// below the axis, (B.9) with h = h2/2 + a2 (no lower flange). The same
// static moment is that of the flange and the web above the axis.
TEST_F(BuiltUpTest, TeeSectionFromTheCalculationTakesTheWebBelowTheAxis) {
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_BUILT_UP;
    c.section_kind = 3;
    c.part_width = {12, 30, 0};
    c.part_height = {24, 5, 0};
    c.part_area = {288, 150, 0};
    c.part_inertia = {12 * 24.0 * 24 * 24 / 12, 30 * 125.0 / 12, 0};
    const double E = 11000;
    for (auto& p : c.part) p.e0_mean = 1000 * E;
    Bar_At_Index(0)->element->fastener_kind = kFastenerGlued;
    Derive_Bar_Values();
    BuiltUpSection s;
    ASSERT_TRUE(Built_Up_Section_Of(Bar_At_Index(0), s));
    const double A1 = 150, A2 = 288, a2 = A1 * (5 + 24) / (2 * (A1 + A2)), a1 = (5 + 24) / 2.0 - a2;
    EXPECT_NEAR(s.state[0].a[0], a2, 1e-9);
    EXPECT_NEAR(s.state[0].a[1], -a1, 1e-9);
    const double ei = E * (s.I[0] + s.I[1] + A2 * a2 * a2 + A1 * a1 * a1);
    ASSERT_NEAR(Built_Up_EI(s, 0), ei, 1e-9 * ei);
    // Sagging: the web's normal force is a tension, the flange's a compression.
    EXPECT_GT(Built_Up_Part_Forces(s, 0, 0, 10).N, 0);
    EXPECT_LT(Built_Up_Part_Forces(s, 0, 1, 10).N, 0);
    const double V = 10, h = 24 / 2.0 + a2;   // kN, cm
    const double tau = 10 * 0.5 * E * 12 * h * h * V / (12 * ei);   // N/mm2
    const double above = 24 / 2.0 - a2;
    EXPECT_NEAR(10 * (E * A1 * a1 + 0.5 * E * 12 * above * above) * V / (12 * ei), tau, 1e-9 * tau);
    EXPECT_NEAR(Built_Up_Web_Shear(s, 0, V), tau, 1e-9 * tau);
}

}  // namespace

namespace {

// The box sections: two webs C24 4/36 cm with flanges GL24h 20/8 cm between
// them (kind 7) or two webs 4/52 cm beside the flanges (kind 8), glued. Both
// webs carry the shear, (B.9) on their joint width 2 b_w; a flange is glued
// on the edges of both webs (kind 7) or with its two side faces (kind 8).
TEST_F(BuiltUpTest, BoxSectionsShareTheShearBetweenTheirWebs) {
    struct Box {
        int kind;
        double h_w, a;  // web height, distance of the flange centroids from the axis (cm)
        double glue;    // glued width of one flange's joint (cm)
    };
    const double b_w = 4, E_w = 11000, E_f = 11500, A_f = 20 * 8, I_f = 20 * 512 / 12.0, V = 40;
    for (const Box& c : {Box{7, 36, 22, 2 * b_w}, Box{8, 52, 22, 2 * 8}}) {
        SCOPED_TRACE(c.kind);
        BuiltUpSection s;
        s.kind = c.kind;
        s.b = {b_w, 20, 20};
        s.h = {c.h_w, 8, 8};
        s.A = {2 * b_w * c.h_w, A_f, A_f};  // both webs in part 0
        s.I = {2 * b_w * std::pow(c.h_w, 3) / 12, I_f, I_f};
        s.connection = -1;
        for (std::size_t i = 0; i < 3; ++i) s.glue_width[i] = Built_Up_Glue_Width(c.kind, b_w, s.h[i]);
        for (auto& st : s.state) {
            st.gamma = {1, 1, 1};
            st.a = {0, -c.a, c.a};
            st.E = {E_w, E_f, E_f};
        }
        EXPECT_EQ(s.glue_width[1], c.glue);
        const double ei = E_w * s.I[0] + 2 * E_f * (I_f + A_f * c.a * c.a);  // (B.1)
        ASSERT_NEAR(Built_Up_EI(s, 0), ei, 1e-9 * ei);
        const double tau = 10 * (E_f * A_f * c.a + 0.5 * E_w * 2 * b_w * c.h_w * c.h_w / 4) * V / (2 * b_w * ei);
        EXPECT_NEAR(Built_Up_Web_Shear(s, 0, V), tau, 1e-9 * tau);
        EXPECT_NEAR(Built_Up_Web_Shear_Area(s, 0), 10 * V / tau, 1e-9);
        const double glue = 10 * E_f * A_f * c.a * V / (ei * c.glue);
        EXPECT_NEAR(std::abs(Built_Up_Glue_Shear(s, 0, 2, V)), glue, 1e-9 * glue);
    }
    // Every other kind is glued over the web's width.
    EXPECT_EQ(Built_Up_Glue_Width(5, b_w, 8), b_w);
}

// A glued I of flange pieces 6/12 cm beside a web 2.5/30 cm, from the
// calculation's derived values: each glue line is taller than four times the
// web's width and carries (4 b / h_f)^0.8 = (10/12)^0.8 = 0.86428 of the glue
// strength (DIN EN 1995-1-1, 9.1.1).
TEST_F(BuiltUpTest, GlueLineOfATallFlangeCarriesItsReducedStrength) {
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_BUILT_UP;
    c.section_kind = 6;
    c.part_width = {2.5, 6, 6};
    c.part_height = {30, 12, 12};
    for (std::size_t i = 0; i < 3; ++i) {
        c.part_area[i] = c.part_width[i] * c.part_height[i];
        c.part_inertia[i] = c.part_width[i] * std::pow(c.part_height[i], 3) / 12;
        c.part[i].e0_mean = 1000 * 11500.0;
    }
    Bar_At_Index(0)->element->fastener_kind = kFastenerGlued;
    Derive_Bar_Values();
    BuiltUpSection s;
    ASSERT_TRUE(Built_Up_Section_Of(Bar_At_Index(0), s));
    EXPECT_NEAR(s.glue_factor[1], 0.8642811, 1e-7);
    EXPECT_NEAR(s.glue_factor[2], 0.8642811, 1e-7);

    const double V = 30;
    Ec5CheckInputs in = Inputs();
    PointCheckRecord p;
    p.bar = Bar_At_Index(0);
    p.x = 2.5;
    p.envelope = {0, 0, 0, 0, -V, 0.8 * V, 0, 0};
    PointCheckParams params;
    params.gamma_m = 1.3;
    params.duration_class = 2;  // medium-term: kmod 0.8
    BuiltUpOutcome out;
    ASSERT_EQ(NchwEC5_Check_Built_Up(in, s, CHECK_KIND_EC5_ULS, p, params, &out), 1);
    // The glue strength beside GL24h: kcr fv,k kmod / gamma_M = 2.5 kmod / gamma_M.
    const double R = 2.5 * 0.8 / 1.3 * 0.8642811;
    for (int k = 0; k < 2; ++k) {
        const double tau =
            std::max(std::abs(Built_Up_Glue_Shear(s, k, 1, -V)), std::abs(Built_Up_Glue_Shear(s, k, 2, -V)));
        EXPECT_NEAR(out.joint[static_cast<std::size_t>(k)], tau / R, 1e-6 * tau / R);
    }
}

// A nailed T (web 12/24 cm under a flange 30/5 cm, C24) under a sagging
// moment: the web carries tension with bending, the flange compression with
// bending. Mechanically jointed parts are members under axial force and
// bending: DIN EN 1995-1-1 (6.17) for the web,
// σt,0,d/ft,0,d + σm,d/fm,d, and (6.19) for the flange,
// (σc,0,d/fc,0,d)² + σm,d/fm,d; a glued section keeps the rules of glued
// thin-flanged beams, (9.11)-(9.14), for its flange, while its web of solid
// timber stays a member by (6.17).
TEST_F(BuiltUpTest, NailedPartsInteractAxialForceAndBendingBy617And619) {
    const double E = 11000, g1 = 0.4;   // N/mm², γ of the nailed flange
    const double A1 = 150, A2 = 288, h1 = 5, h2 = 24;   // flange, web (cm², cm)
    BuiltUpSection s;
    s.kind = 1;
    s.b = {12, 30, 0};
    s.h = {h2, h1, 0};
    s.A = {A2, A1, 0};
    s.I = {12 * h2 * h2 * h2 / 12, 30 * h1 * h1 * h1 / 12, 0};
    s.connection = 0;
    s.s_ef = {0, 60, 0};
    s.capacity = {0, 5, 0};
    const double a2 = g1 * A1 * (h1 + h2) / (2 * (g1 * A1 + A2));   // (B.4)
    const double a1 = (h1 + h2) / 2 - a2;
    for (auto& st : s.state) {
        st.gamma = {1, g1, 0};
        st.a = {a2, -a1, 0};
        st.E = {E, E, 0};
    }
    const double ei = E * (s.I[0] + s.I[1] + A2 * a2 * a2 + g1 * A1 * a1 * a1);   // (B.1), N/mm² cm⁴
    const double M = 20;   // kNm
    // (B.7), (B.8) in N/mm²: 1 kNm · cm / (cm⁴) = 1000 N/mm²
    const double sigma_t = 1000 * E * a2 * M / ei, sigma_m2 = 1000 * 0.5 * E * h2 * M / ei;
    const double sigma_c = 1000 * g1 * E * a1 * M / ei, sigma_m1 = 1000 * 0.5 * E * h1 * M / ei;

    Ec5CheckInputs in = Inputs();
    for (auto& p : in.part) p = {0, 5, 0, 0, 24, 14.5, 21, 4.0, 0, 7400, 460, 0.7, 0, 0};  // C24
    PointCheckRecord p;
    p.bar = Bar_At_Index(0);
    p.x = 1.8;
    p.envelope = {0, 0, M, M, 0, 0, 0, 0};
    PointCheckParams params;
    params.gamma_m = 1.3;
    params.duration_class = 3;  // short-term: kmod 0.9
    const double kmod = 0.9, g = 1.3;
    const double fm = kmod * 24 / g, ft = kmod * 14.5 / g, fc = kmod * 21 / g;
    const double web = sigma_t / ft + sigma_m2 / fm;                  // (6.17)
    const double flange = std::pow(sigma_c / fc, 2) + sigma_m1 / fm;  // (6.19)
    ASSERT_EQ(NchwEC5_Check_Built_Up(in, s, CHECK_KIND_EC5_ULS, p, params, nullptr), 1);
    EXPECT_NEAR(p.r[RV_ETA_SECTION], web, 1e-9);
    EXPECT_NEAR(p.r[RV_ETA_STABILITY], flange, 1e-9);
    EXPECT_NEAR(p.r[RV_ETA_TOTAL], std::max(web, flange), 1e-9);

    // The same section glued: the flange's extreme fibre against fm,d (9.11)
    // and its mean stress against fc,d (9.13); the web of solid timber by
    // (6.17), which is stricter than its edge stress against fm,d alone.
    s.connection = -1;
    s.glue_width = {0, 12, 0};
    PointCheckRecord q = p;
    ASSERT_EQ(NchwEC5_Check_Built_Up(in, s, CHECK_KIND_EC5_ULS, q, params, nullptr), 1);
    EXPECT_NEAR(q.r[RV_ETA_STABILITY], std::max((sigma_c + sigma_m1) / fm, sigma_c / fc), 1e-9);
    EXPECT_NEAR(q.r[RV_ETA_SECTION], web, 1e-9);
    EXPECT_GT(web, std::max((sigma_t + sigma_m2) / fm, sigma_t / ft));
    // A web of a wood-based panel (OSB, type 5) keeps the edge rule of glued
    // thin-webbed beams (9.1.1).
    in.part[0].type = 5;
    EXPECT_EQ(Built_Up_Interaction_Flags(s, 0, 5), SCP_AXIAL_TO_BENDING);
    EXPECT_EQ(Built_Up_Interaction_Flags(s, 0, 0), 0u);
    EXPECT_EQ(Built_Up_Interaction_Flags(s, 1, 0), SCP_AXIAL_TO_BENDING);
}

}  // namespace

namespace {

// The shear check of a web with flanges on its shear area, against hand
// values: τ = 10 √(Vy² + Vz²) / A_v, fv,d = kmod fv,k / γM and the
// utilisation of (6.13) on k_cr b (6.1.7(2)) with the torsion of (6.15)
// folded in as the stress evaluation does. GL24h: fv,k = 3.5, k_cr = 2.5/3.5,
// kmod 0.8, γM 1.3, so that k_cr fv,d = 2.0/1.3 and τ = 2.0 gives 1.3.
TEST(WebShear, StressStrengthAndUtilisationOnTheCrackedWidth) {
    struct Case {
        const char* what;
        double vy, vz, area, gamma_m;
        bool en;
        double kcr, tau_tor, f_tor, prior;
        double tau, fvd, eta;
    };
    const double fvd = 3.5 * 0.8 / 1.3;
    const Case cases[] = {
        {"Vz alone", 0, 20, 100, 1.3, true, 2.5 / 3.5, 0, 0, 0, 2.0, fvd, 1.3},
        {"Vy and Vz", 6, 8, 50, 1.3, true, 2.5 / 3.5, 0, 0, 0, 2.0, fvd, 1.3},
        {"torsion (6.15)", 0, 20, 100, 1.3, true, 2.5 / 3.5, 1.0, 2.0, 0, 2.0, fvd, (0.5 + std::sqrt(7.01)) / 2},
        {"torsion without f_tor", 0, 20, 100, 0, false, 1, 1.0, 0, 0, 2.0, 2.8, (1 + std::sqrt(17.0)) / 5.6},
        {"DIN record: no k_cr", 0, 20, 100, 1.3, false, 2.5 / 3.5, 0, 0, 0, 2.0, fvd, 13.0 / 14},
        {"k_cr above 1 widens nothing", 0, 20, 100, 1.3, true, 1.2, 0, 0, 0, 2.0, fvd, 13.0 / 14},
        {"gamma_M 0 ignored", 0, 20, 100, 0, true, 2.5 / 3.5, 0, 0, 0, 2.0, 2.8, 1.0},
        {"a larger total stays", 0, 20, 100, 1.3, true, 2.5 / 3.5, 0, 0, 5.0, 2.0, fvd, 1.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SectionCheckParams record;
        record.f_v_k = 3.5;
        record.k_mod = 0.8;
        record.gamma_M = c.gamma_m;
        record.k_cr_1 = record.k_cr_2 = c.kcr;
        if (c.en) record.flags |= SCP_EN1995;
        SectionForces f;
        f.V1 = c.vy;
        f.V2 = c.vz;
        SectionStressResult r;
        r.code = SSR_TOP | SSR_COMPRESSION;
        r.tau_tor = c.tau_tor;
        r.f_tor_d = c.f_tor;
        r.eta_tau = 9.0;  // the evaluation's own shear utilisation is replaced
        r.eta_max = c.prior;
        EXPECT_EQ(NchwEC5_Check_Web_Shear(f, record, r, c.area), 64);
        EXPECT_NEAR(r.tau_V, c.tau, 1e-12);
        EXPECT_NEAR(r.f_v_d, c.fvd, 1e-12);
        EXPECT_NEAR(r.eta_tau, c.eta, 1e-12);
        EXPECT_NEAR(r.eta_max, std::max(c.prior, c.eta), 1e-12);
        EXPECT_EQ(r.code, SSR_TOP | SSR_COMPRESSION | SSR_SHEAR);
    }
    // Without a shear strength the stress is kept and nothing is checked.
    SectionCheckParams record;
    record.flags |= SCP_EN1995;
    SectionForces f;
    f.V2 = 20;
    SectionStressResult r;
    r.code = SSR_TOP;
    r.eta_tau = r.eta_max = 0.7;
    EXPECT_EQ(NchwEC5_Check_Web_Shear(f, record, r, 100), 0);
    EXPECT_NEAR(r.tau_V, 2.0, 1e-12);
    EXPECT_EQ(r.f_v_d, 0.0);
    EXPECT_EQ(r.eta_tau, 0.7);
    EXPECT_EQ(r.eta_max, 0.7);
    EXPECT_EQ(r.code, SSR_TOP);
}

}  // namespace

namespace {

// The compressed part of a jointed section buckles about its width,
// i = 0.289 b: parts side by side (kinds 4 and 6) of timber and panels
// together (2 b); a part of another material (LVL here, only from a file:
// the sheet offers timber and panels) about its own width, never without
// buckling. C24, b = 6 cm over l_ef = 2.5 m by DIN EN 1995-1-1 (6.25)-(6.29)
// with beta_c = 0.2 and E_0,05, f_c,0,k of the program's table.
TEST(BuiltUpBucklingRule, PartsBuckleAboutTheirWidth) {
    struct Case {
        int kind, type, grade;
        double width_mm;  // the width buckled about
    };
    for (const Case c : {Case{2, 0, 5, 60}, Case{4, 0, 5, 120}, Case{6, 4, 0, 120}, Case{4, 13, 0, 60}}) {
        const BuiltUpBuckling r = Built_Up_Buckling(c.kind, 6, 20, c.type, c.grade, 2.5);
        EXPECT_NEAR(r.i, 0.289 * c.width_mm, 1e-9) << c.kind << " " << c.type;
        EXPECT_NEAR(r.lambda, 2500 / (0.289 * c.width_mm), 1e-9) << c.kind << " " << c.type;
        if (c.type == 13) {
            EXPECT_LT(r.kc, 0.5);
        }
    }
    double e_mean = 0, g_mean = 0, e05 = 0, g05 = 0, fm = 0, ft = 0, fc = 0, fv = 0, fc90 = 0;
    ASSERT_EQ(Get_Material_Stiffness(0, 5, 6, 0, &e_mean, &g_mean, &e05, &g05), 1);
    ASSERT_EQ(Get_Material_Strength(0, 5, 1, 6, 0, 0, &fm, &ft, &fc, &fv, &fc90, nullptr), 1);
    const double rel = 2500 / (0.289 * 60) / kPi * std::sqrt(fc / e05);
    const double k = 0.5 * (1 + 0.2 * (rel - 0.3) + rel * rel);
    EXPECT_NEAR(Built_Up_Buckling(2, 6, 20, 0, 5, 2.5).kc, 1 / (k + std::sqrt(k * k - rel * rel)), 1e-9);
}

}  // namespace
