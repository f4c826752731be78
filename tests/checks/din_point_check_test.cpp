// The DIN 1052 point check of beams, cold and in fire, against the rules of
// DIN 1052:2008-12 computed here: σm = M / W ≤ kcrit kh kmod fm,k / γM,
// τ = 1.5 V / A ≤ kmod fv,k / γM, kh of glulam min((600/h)^0.14, 1.1); in
// fire kfi kmod,fi fm,k on the residual section (DIN EN 1995-1-2 Table 2.1
// for kfi), kcrit of DIN 1052 (68)-(70) on the residual section.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/calc_fixture.h"
#include "checks/din_point_check.h"
#include "combination/nchw_payloads.h"
#include "connections/conn_factors.h"
#include "nad/nad_set.h"

namespace {

class DinPointCheck : public CalcTest {
protected:
    Ec5CheckInputs in;
    double kh_out = 0;
    NchwItem spec{};
    PointCheckParams params;

    void SetUp() override {
        CalcTest::SetUp();
        ComponentSettings& c = Component_Settings();
        c.Design_Norm = NORM_DIN1052;
        Nad_Set_Design_Pointers(0);
        c.section_width = 14;
        c.section_height = 40;
        Make_Beam({5.0});
        in.variant = VARIANT_REINFORCED_BEAM;
        in.b = 14;
        in.H = 40;
        in.service_class = 1;
        Ec5PartValues& m = in.part[0];
        m.fm = 24;
        m.ft = 16.5;
        m.fc = 24;
        m.fv = 2.5;
        m.e0_05 = 9400;
        m.g0_05 = 610;
        m.km = 0.7;
        m.kh_option = 1;
        in.exposure = 0;
        in.d_ef = 2.0;
        params.kmod = 0.8;
        params.gamma_m = 1.3;
    }
    PointCheckRecord Point(int side = SIDE_MAIN) {
        PointCheckRecord p;
        p.bar = Bar_At_Index(0);
        p.side = side;
        p.envelope[2] = -5.0;   // M min, kNm
        p.envelope[3] = 20.0;   // M max
        p.envelope[4] = -12.0;  // V min, kN
        p.envelope[5] = 15.0;   // V max
        return p;
    }
    void Fire_Spec(int method) {
        spec[0] = method;
        params.fire_spec = &spec;
        params.fire_count = 1;
    }
};

struct Expected {
    double b, h;      // cm, the section carrying the forces
    double fm_d, fv_d;  // N/mm²
    double kcrit;
};

// kmod: the modification factor the bending strength is taken with (in fire
// kmod kmod,fi), as the point shows it.
void Expect_Results(const PointCheckRecord& p, const Expected& e, double kmod) {
    const double W = e.b * e.h * e.h / 6;         // cm³
    const double sigma = 20.0 * 1000 / W;         // N/mm²
    const double tau = 1.5 * 15.0 * 10 / (e.b * e.h);
    const double eta_m = sigma / (e.kcrit * e.fm_d), eta_v = tau / e.fv_d;
    EXPECT_NEAR(p.r[RV_KMOD], kmod, 1e-12);
    // The section calculation takes its dimensions in single precision.
    const double tol = 1e-6;
    EXPECT_NEAR(p.r[RV_SIGMA_MIN], -sigma, tol * sigma);
    EXPECT_NEAR(p.r[RV_SIGMA_MAX], sigma, tol * sigma);
    EXPECT_NEAR(p.r[RV_SIGMA_ABS], sigma, tol * sigma);
    EXPECT_NEAR(p.r[RV_TAU], tau, tol * tau);
    EXPECT_EQ(p.r[RV_RESERVED], 0.0);
    EXPECT_NEAR(p.r[RV_ETA_SECTION], eta_m, tol * eta_m);
    EXPECT_NEAR(p.r[RV_ETA_SHEAR], eta_v, tol * eta_v);
    EXPECT_NEAR(p.r[RV_ETA_TOTAL], std::max(eta_m, eta_v), tol);
}

double Kh_Glulam(double h_mm) { return std::min(std::pow(600.0 / h_mm, 0.14), 1.1); }

// kmod,fi of the reduced properties: 1 − u_r / (225 A_r) (u_r m, A_r m²).
double Kmod_Fi(double br, double hr) { return 1 - 2 * (br + hr) / 100 / (225 * br * hr / 1e4); }

struct Case {
    const char* name;
    int type;     // 0 solid softwood, 2 glulam of the EN classes, 3 glulam of DIN 1052
    int fire;     // 0 cold; 1 fire without requirement; 2 fire, reduced properties; 3 fire, reduced section
};

class DinBeamCases : public DinPointCheck, public ::testing::WithParamInterface<Case> {};

TEST_P(DinBeamCases, StoredValuesFollowTheRules) {
    const Case& c = GetParam();
    in.part[0].type = c.type;
    // The DIN 1052 size factor belongs to glulam of either class table.
    const bool glulam = c.type == 2 || c.type == 3;
    const double kh = glulam ? Kh_Glulam(400) : 1.0;
    const double kfi = c.type == 0 ? 1.25 : 1.15;
    PointCheckRecord p = Point();
    if (c.fire >= 2) Fire_Spec(c.fire == 3 ? 2 : 1);
    const int kind = c.fire ? CHECK_KIND_DIN_FIRE : CHECK_KIND_DIN_ULS;
    ASSERT_EQ(Nchw1052_Check_Beam_Point(in, &kh_out, kind, p, params), 1);
    if (glulam) {
        EXPECT_NEAR(kh_out, Kh_Glulam(400), 1e-12);
        EXPECT_GT(kh_out, 1.05);  // below the cap of 1.1
    }
    const double d = 2.0;
    if (c.fire == 0) {
        Expect_Results(p, {14, 40, 0.8 * kh * 24 / 1.3, 0.8 * 2.5 / 1.3, 1.0}, 0.8);
    } else if (c.fire == 1) {
        // Without a fire requirement the check's kmod and γM stay.
        const double kmod_fi = Kmod_Fi(14 - 2 * d, 40 - 2 * d);
        EXPECT_NEAR(Calc_Kmod_Fire(0, d / 100, 0.14, 0.40), kmod_fi, 1e-12);
        Expect_Results(p, {14 - 2 * d, 40 - 2 * d, 0.8 / 1.3 * kfi * kmod_fi * kh * 24, 0.8 * 2.5 / 1.3, 1.0},
                       0.8 * kmod_fi);
    } else if (c.fire == 2) {
        const double kmod_fi = Kmod_Fi(14 - 2 * d, 40 - 2 * d);
        Expect_Results(p, {14 - 2 * d, 40 - 2 * d, kfi * kmod_fi * kh * 24, 2.5, 1.0}, kmod_fi);
    } else {
        // Reduced section: d_ef = d_char + d0 (the component's d_ef, zero-
        // strength layer of 7 mm included) charred once; kmod,fi = 1.
        Expect_Results(p, {14 - 2 * d, 40 - 2 * d, kfi * kh * 24, 2.5, 1.0}, 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Din1052, DinBeamCases,
                         ::testing::Values(Case{"SolidCold", 0, 0}, Case{"GlulamCold", 3, 0}, Case{"EnGlulamCold", 2, 0},
                                           Case{"SolidFireNoRequirement", 0, 1}, Case{"GlulamFireReducedProperties", 3, 2},
                                           Case{"SolidFireReducedSection", 0, 3}, Case{"GlulamFireReducedSection", 3, 3}),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// kcrit of DIN 1052 (68)-(70): σm,crit = π √(E0,05 Iz G0,05 Itor) / (lef Wy),
// λrel,m = √(fm,k / σm,crit); in fire on the residual section.
double Kcrit_Hand(double b, double h, double lef, double fm, double E, double G, double beta_tor) {
    const double bm = b / 100, hm = h / 100;
    const double Iz = hm * bm * bm * bm / 12, Itor = beta_tor * hm * bm * bm * bm, Wy = bm * hm * hm / 6;
    const double crit = M_PI * std::sqrt(E * Iz * G * Itor) / (lef * Wy);
    const double lambda = std::sqrt(fm / crit);
    return lambda <= 0.75 ? 1.0 : lambda <= 1.4 ? 1.56 - 0.75 * lambda : 1 / (lambda * lambda);
}

TEST_F(DinPointCheck, KcritColdAndOnTheResidualSection) {
    Component_Settings().section_height = 24;
    in.H = 24;
    in.ltb = in.ltb_fire = 1;
    TimberElement& e = El(0);
    e.kcrit_formula = 1;
    e.check_int = 1;  // computed in fire too
    e.lef = 0.05;  // raised to 0.1 m
    e.lef_2 = 12.0;
    // Cold: 14 x 24 (h/b = 1.714, not a table point): only the factors the
    // check notes beside the bar are checked; the bar keeps its input.
    PointCheckRecord p = Point();
    ASSERT_EQ(Nchw1052_Check_Beam_Point(in, &kh_out, CHECK_KIND_DIN_ULS, p, params), 1);
    EXPECT_EQ(Element_Stability_Values(e).lef, 0.1);
    EXPECT_EQ(Element_Stability_Values(e).kcrit, 1.0);
    EXPECT_EQ(e.lef, 0.05);
    // Fire, four sides, d = 2 cm: residual 10 x 20 (h/b = 2, torsion factor 0.229).
    Fire_Spec(1);
    p = Point();
    ASSERT_EQ(Nchw1052_Check_Beam_Point(in, &kh_out, CHECK_KIND_DIN_FIRE, p, params), 1);
    const double kcrit = Kcrit_Hand(10, 20, 12.0, 24, 9400, 610, 0.229);
    ASSERT_LT(kcrit, 0.9);
    EXPECT_NEAR(Element_Stability_Values(e).kcrit_fire, kcrit, 1e-9);
    EXPECT_EQ(e.k_2, 0.0);
    const double kmod_fi = Kmod_Fi(10, 20);
    const double W = 10.0 * 20 * 20 / 6;
    EXPECT_NEAR(p.r[RV_ETA_SECTION], 20.0 * 1000 / W / (kcrit * 1.25 * kmod_fi * 24), 1e-9);
    // Neither computed nor given in fire (0): computed all the same on the
    // residual section, with the longer of the two effective lengths, and
    // not written back (it stood in at 0.001 and failed every beam).
    e.check_int = 0;
    e.k_2 = 0;
    p = Point();
    ASSERT_EQ(Nchw1052_Check_Beam_Point(in, &kh_out, CHECK_KIND_DIN_FIRE, p, params), 1);
    EXPECT_EQ(e.k_2, 0.0);
    EXPECT_NEAR(p.r[RV_ETA_SECTION], 20.0 * 1000 / W / (kcrit * 1.25 * kmod_fi * 24), 1e-9);
}

TEST_F(DinPointCheck, ReinforcementSidesAndPointsNotChecked) {
    TimberElement& e = El(0);
    e.left.kind = REINF_TIMBER;
    e.left.material_type = 3;
    e.left.profile_index = 2;
    e.left.b = 6;
    e.left.h = 30;
    e.right.kind = REINF_U;
    // Not available: not checked.
    PointCheckRecord p = Point(SIDE_LEFT);
    EXPECT_EQ(Nchw1052_Check_Beam_Point(in, &kh_out, CHECK_KIND_DIN_ULS, p, params), 0);
    Result_Availability().left_timber = 1;
    Result_Availability().right_steel = 1;
    p = Point(SIDE_RIGHT);
    EXPECT_EQ(Nchw1052_Check_Beam_Point(in, &kh_out, CHECK_KIND_DIN_ULS, p, params), 0);

    // A glulam reinforcement in fire: both bending strengths kfi kmod,fi fm kh
    // with kfi of the main beam and kmod,fi of the main beam's section.
    double fm = 0;
    Get_Material_Strength(3, 2, 1, 5, 60, 300, &fm, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_GT(fm, 0);
    Fire_Spec(1);
    p = Point(SIDE_LEFT);
    kh_out = -1;
    ASSERT_EQ(Nchw1052_Check_Beam_Point(in, &kh_out, CHECK_KIND_DIN_FIRE, p, params), 1);
    EXPECT_EQ(kh_out, -1);  // the main beam's depth factor is not touched
    const double fm_fire = 1.25 * Kmod_Fi(10, 36) * fm / 1000 * Kh_Glulam(300);
    Expect_Results(p, {6 - 4, 30 - 4, fm_fire, 2.5, 1.0}, Kmod_Fi(10, 36));

    // Floors are not checked under DIN 1052; a main beam without height is not checked.
    Din1052PointChecker ck;
    ck.in = in;
    ck.in.variant = VARIANT_FLOOR;
    p = Point();
    EXPECT_EQ(ck.Check_Point(CHECK_KIND_DIN_ULS, p, params), 0);
    Component_Settings().section_height = 0.005;
    EXPECT_EQ(Nchw1052_Check_Beam_Point(in, &kh_out, CHECK_KIND_DIN_ULS, p, params), 0);
    p.bar = nullptr;
    ck.in.variant = VARIANT_REINFORCED_BEAM;
    EXPECT_EQ(ck.Check_Point(CHECK_KIND_DIN_ULS, p, params), 0);
}

}  // namespace
