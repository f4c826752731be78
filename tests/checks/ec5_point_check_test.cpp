// The DIN EN 1995 point check against the standard's formulas computed here:
// kmod (Table 3.1), kh ((3.1), (3.2), (3.3)), bending (6.11), shear with kcr of
// the national annex ((6.13), (6.13a)), lateral-torsional buckling ((6.30) to
// (6.34)), and the residual sections of DIN EN 1995-1-2 (4.2.2) with the fire
// strengths kfi·fk ((2.1), Table 2.1).
#include "checks/ec5_point_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "check_fixtures.h"
#include "checks/check_notes.h"
#include "checks/lateral_buckling.h"
#include "connections/conn_factors.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"

namespace ec5_point_check_tests {

// DIN EN 1995-1-1 Table 3.1, solid timber, glulam and LVL: [service class][class]
const double kKmod[3][5] = {{0.6, 0.7, 0.8, 0.9, 1.1}, {0.6, 0.7, 0.8, 0.9, 1.1}, {0.5, 0.55, 0.65, 0.7, 0.9}};

// Saint-Venant torsion constant of a rectangle h x b (h >= b): I_t = β h b³.
double Torsion_Beta(double h, double b) {
    double sum = 0;
    for (int n = 1; n < 200; n += 2) sum += std::tanh(n * kPi * h / (2 * b)) / std::pow(n, 5);
    return (1.0 / 3) * (1 - 192 / std::pow(kPi, 5) * (b / h) * sum);
}

// (6.30)-(6.34): kcrit from the critical bending stress of a rectangle.
double Kcrit(double b_cm, double h_cm, double lef, double fm, double e05, double g05) {
    const double b = b_cm * 10, h = h_cm * 10, l = lef * 1000;  // mm
    const double iz = h * b * b * b / 12, itor = Torsion_Beta(h, b) * h * b * b * b, w = b * h * h / 6;
    const double sigma_crit = kPi * std::sqrt(e05 * iz * g05 * itor) / (l * w);
    const double lam = std::sqrt(fm / sigma_crit);
    if (lam <= 0.75) return 1.0;
    if (lam <= 1.4) return 1.56 - 0.75 * lam;
    return 1.0 / (lam * lam);
}

struct BeamCase {
    std::string name;
    int type, grade;
    double fm, ft, fc, fv, e05, g05;
    double b, h;  // cm
    int service_class, duration_class;
    double M, V;  // kNm, kN
    int kh_option, ltb;
    double kh;   // by (3.1) to (3.3), computed in the table
    double kcr;  // national annex: 2.0/fv (solid), 2.5/fv (glulam), 1.0 others
};

const BeamCase kCases[] = {
    {"C24_6x12_SC1_permanent", 0, 5, 24, 14.5, 21, 4.0, 7400, 464.2, 6, 12, 1, 0, 3.0, 6.0, 1, 0,
     std::min(std::pow(150.0 / 120, 0.2), 1.3), 2.0 / 4.0},
    {"C24_8x24_SC2_short_ltb", 0, 5, 24, 14.5, 21, 4.0, 7400, 464.2, 8, 24, 2, 3, 12.0, 25.0, 1, 1, 1.0, 0.5},
    {"C24_6x36_SC3_medium_ltb", 0, 5, 24, 14.5, 21, 4.0, 7400, 464.2, 6, 36, 3, 2, 9.0, 11.0, 1, 1, 1.0, 0.5},
    {"GL24h_10x40_SC1_medium", 2, 2, 24, 19.2, 24, 3.5, 9600, 540, 10, 40, 1, 2, 40.0, 60.0, 1, 0,
     std::pow(600.0 / 400, 0.1), 2.5 / 3.5},
    {"GL28h_8x24_SC3_long_ltb", 2, 4, 28, 22.3, 28, 3.5, 10500, 540, 8, 24, 3, 1, 10.0, 20.0, 1, 1,
     std::min(std::pow(600.0 / 240, 0.1), 1.1), 2.5 / 3.5},
    {"GL28h_20x60_SC2_instantaneous", 2, 4, 28, 22.3, 28, 3.5, 10500, 540, 20, 60, 2, 4, 250.0, 180.0, 1, 0, 1.0,
     2.5 / 3.5},
    {"GL24h_12x24_kh_off", 2, 2, 24, 19.2, 24, 3.5, 9600, 540, 12, 24, 1, 3, 30.0, 40.0, 0, 0,
     std::pow(600.0 / 240, 0.1), 2.5 / 3.5},
    {"LVL_KertoS_6x36_SC1_short", 10, 0, 44, 35, 35, 4.1, 12000, 400, 6, 36, 1, 3, 30.0, 30.0, 1, 0,
     std::min(std::pow(300.0 / 360, 0.12), 1.2), 1.0},
};

class Ec5Env : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Component_Settings();
        Nad_Init_EC5_Block(&annex);
        annex.kcr_rule = 2;
        annex.code = 1;
        Design_EC5_Nad_Params = &annex;
        Make_Beam({5.0, 5.0});
    }
    void TearDown() override {
        Design_EC5_Nad_Params = nullptr;
        Reset_Bar_List();
        Reset_Component_Settings();
        Reset_Check_Notes();
    }
    NadEC5Params annex;
};
void PrintTo(const BeamCase& k, std::ostream* os) { *os << k.name; }

class Ec5BeamPoint : public Ec5Env, public ::testing::WithParamInterface<BeamCase> {};

Ec5PointChecker Checker(const BeamCase& k) {
    Ec5PointChecker ck;
    ck.in.variant = 0;
    ck.in.b = k.b;
    ck.in.H = k.h;
    ck.in.service_class = k.service_class;
    ck.in.check_gamma_m = 1.3;
    Ec5PartValues& p = ck.in.part[0];
    p = {k.type, k.grade, k.b, k.h, k.fm, k.ft, k.fc, k.fv, 0, k.e05, k.g05, 0.7, 0, k.kh_option};
    ck.in.ltb = k.ltb;
    ck.in.annex = Design_EC5_Nad_Params;
    return ck;
}

TEST_P(Ec5BeamPoint, MatchesTheStandardsFormulas) {
    const BeamCase& k = GetParam();
    Component_Settings().section_height = k.h;  // the bar's section height follows the component
    BeamBar* bar = Bar_At_Index(0);
    bar->element->kcrit_formula = 1;
    bar->element->lef = 4.0;
    Ec5PointChecker ck = Checker(k);
    std::optional<double> kh_out;
    ck.out.last_kh[0] = &kh_out;

    PointCheckRecord p;
    p.bar = bar;
    p.x = 1.0;
    p.side = SIDE_MAIN;
    p.envelope = {0, 0, -0.4 * k.M, k.M, -k.V, 0.5 * k.V, 0, 0};
    PointCheckParams params;
    params.gamma_m = 1.3;
    params.duration_class = k.duration_class;
    ASSERT_EQ(ck.Check_Point(CHECK_KIND_EC5_ULS, p, params), 1);

    const double kmod = kKmod[k.service_class - 1][k.duration_class];
    const double kh = k.kh_option ? k.kh : 1.0;
    const double fm_d = kmod * kh * k.fm / 1.3;
    const double w = k.b * k.h * k.h / 6;  // cm³
    const double sigma = k.M * 1000 / w;   // N/mm²
    const double kcrit = k.ltb ? Kcrit(k.b, k.h, 4.0, k.fm, k.e05, k.g05) : 1.0;
    const double eta_m = sigma / (kcrit * fm_d);
    const double tau = 1.5 * k.V * 1000 / (k.kcr * k.b * k.h * 100);  // (6.13a): b_ef = kcr b
    const double eta_v = tau / (kmod * k.fv / 1.3);

    ASSERT_TRUE(kh_out);
    EXPECT_NEAR(*kh_out, k.kh, 1e-9);  // kept even when not applied
    EXPECT_EQ(p.r[RV_KMOD], kmod);
    EXPECT_EQ(params.kmod, kmod);
    EXPECT_NEAR(p.r[RV_SIGMA_MAX], sigma, 1e-9 * sigma);
    EXPECT_NEAR(p.r[RV_SIGMA_MIN], -sigma, 1e-9 * sigma);
    EXPECT_NEAR(p.r[RV_SIGMA_ABS], sigma, 1e-9 * sigma);
    EXPECT_NEAR(p.r[RV_TAU], tau, 1e-9 * tau);
    EXPECT_NEAR(p.r[RV_ETA_SECTION], eta_m, 2e-3 * eta_m);
    EXPECT_NEAR(p.r[RV_ETA_SHEAR], eta_v, 1e-9 * eta_v);
    EXPECT_NEAR(p.r[RV_ETA_TOTAL], std::max(eta_m, eta_v), 2e-3 * std::max(eta_m, eta_v));
    EXPECT_EQ(p.r[RV_RESERVED], 0.0);
    if (k.ltb) {
        EXPECT_NEAR(Element_Stability_Values(*bar->element).kcrit, kcrit, 2e-3 * kcrit);  // noted beside the bar
    }
}

INSTANTIATE_TEST_SUITE_P(Sections, Ec5BeamPoint, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// Each member is checked with the partial factor of its own material
// (EN 1995-1-1 Table 2.3, the built-in «Standard» set: solid timber 1.3, LVL
// 1.2; DIN EN 1995-1-1/NA Table NA.2: 1.3 for all), not the connections'
// 1.3 for every member; the accidental situation keeps its 1.0. Kerto-S
// 6/36 cm, service class 1, short-term (k_mod 0.9), M = 30 kNm:
// sigma = 30000 / (6 * 36^2 / 6) = 23.148 N/mm^2, k_h = (300/360)^0.12 =
// 0.97836 (3.3), f_m,d = 0.9 * 0.97836 * 44 / 1.2 = 32.286 N/mm^2,
// u = 0.7170 (with 1.3: 0.7767).
TEST_F(Ec5Env, EachMemberTakesThePartialFactorOfItsMaterial) {
    const BeamCase& k = kCases[7];
    ASSERT_EQ(k.name, "LVL_KertoS_6x36_SC1_short");
    Component_Settings().section_height = k.h;
    ASSERT_DOUBLE_EQ(annex.gamma_M_lvl_plywood_osb, 1.2);
    ASSERT_DOUBLE_EQ(annex.gamma_M_solid, 1.3);
    const double sigma = 30000 / (6 * 36.0 * 36 / 6), kh = std::pow(300.0 / 360, 0.12);
    const struct {
        const char* name;
        bool material_gamma;
        double pass_gamma, lvl_gamma, gamma;
    } cases[] = {
        {"standard_set", true, 1.3, 1.2, 1.2},
        {"german_annex", true, 1.3, 1.3, 1.3},
        {"accidental", false, 1.0, 1.2, 1.0},
        {"din1052_pass", false, 1.3, 1.2, 1.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        annex.gamma_M_lvl_plywood_osb = c.lvl_gamma;
        Ec5PointChecker ck = Checker(k);
        PointCheckRecord p;
        p.bar = Bar_At_Index(0);
        p.x = 1.0;
        p.side = SIDE_MAIN;
        p.envelope = {0, 0, -k.M, k.M, 0, 0, 0, 0};
        PointCheckParams params;
        params.gamma_m = c.pass_gamma;
        params.material_gamma = c.material_gamma;
        params.duration_class = 3;
        ASSERT_EQ(ck.Check_Point(CHECK_KIND_EC5_ULS, p, params), 1);
        const double u = sigma / (0.9 * kh * 44 / c.gamma);
        EXPECT_NEAR(p.r[RV_ETA_SECTION], u, 2e-3 * u);
    }
    EXPECT_NEAR(sigma / (0.9 * kh * 44 / 1.2), 0.7170, 5e-4);
    // A C24 beam keeps 1.3 under the same set.
    EXPECT_DOUBLE_EQ(Get_Material_GammaM(0, 0, false), 1.3);
}

TEST_F(Ec5Env, KcrOfTheAnnexRule) {
    SectionCheckParams r;
    NchwEC5_Set_Kcr(r, 0, 4.0, &annex);
    EXPECT_DOUBLE_EQ(r.k_cr_1, 0.5);
    NchwEC5_Set_Kcr(r, 2, 4.0, &annex);
    EXPECT_DOUBLE_EQ(r.k_cr_2, 0.625);
    NchwEC5_Set_Kcr(r, 1, 4.0, &annex);
    EXPECT_DOUBLE_EQ(r.k_cr_1, 0.67);
    annex.kcr_rule = 1;
    NchwEC5_Set_Kcr(r, 2, 4.0, &annex);
    EXPECT_DOUBLE_EQ(r.k_cr_1, annex.kcr_solid_glulam);
    SectionCheckParams none;
    NchwEC5_Set_Kcr(none, 0, 4.0, nullptr);
    EXPECT_EQ(none.k_cr_1, 1.0);
}

// The check takes l_ef at least 0.1 m and a k_crit given as not positive as
// 0.001: noted beside the bar (the file keeps them), the bar's input stays.
TEST_F(Ec5Env, ShortEffectiveLengthAndGivenKcritAreNotedBesideTheBar) {
    Component_Settings().section_height = 24;
    BeamBar* bar = Bar_At_Index(0);
    bar->element->kcrit_formula = 0;
    bar->element->kcrit = -1;
    bar->element->lef = 0.05;
    Ec5PointChecker ck = Checker(kCases[1]);
    PointCheckRecord p;
    p.bar = bar;
    p.envelope = {0, 0, 0, 5, 0, 0, 0, 0};
    PointCheckParams params;
    ASSERT_EQ(ck.Check_Point(CHECK_KIND_EC5_ULS, p, params), 1);
    EXPECT_EQ(bar->element->checked.lef, 0.1);
    EXPECT_EQ(bar->element->checked.kcrit, 0.001);
    EXPECT_EQ(bar->element->lef, 0.05);
    EXPECT_EQ(bar->element->kcrit, -1);
}

TEST_F(Ec5Env, NoElementOrASteelSideIsNotChecked) {
    Ec5PointChecker ck = Checker(kCases[0]);
    PointCheckRecord p;
    PointCheckParams params;
    EXPECT_EQ(ck.Check_Point(CHECK_KIND_EC5_ULS, p, params), 0);
    p.bar = Bar_At_Index(0);
    p.side = SIDE_LEFT;
    p.bar->element->left.kind = REINF_U;
    EXPECT_EQ(ck.Check_Point(CHECK_KIND_EC5_ULS, p, params), 0);
    ck.in.variant = 7;
    p.side = SIDE_MAIN;
    EXPECT_EQ(ck.Check_Point(CHECK_KIND_EC5_ULS, p, params), 0);
}

// ---------------------------------------------------------------- fire

struct FireCase {
    std::string name;
    int exposure;
    double br, hr;  // residual section (cm) of 12 x 24 with d_ef = 2 cm
};
void PrintTo(const FireCase& f, std::ostream* os) { *os << f.name; }
const FireCase kFire[] = {{"four_sides", 0, 8, 20},
                          {"top_protected", 1, 8, 22},
                          {"left_protected", 2, 10, 20},
                          {"bottom_protected", 3, 8, 22},
                          {"right_protected", 4, 10, 20}};

class Ec5FirePoint : public Ec5Env, public ::testing::WithParamInterface<FireCase> {};

TEST_P(Ec5FirePoint, ResidualSectionWithFireStrengths) {
    const FireCase& f = GetParam();
    Component_Settings().section_height = 24;
    BeamCase k = kCases[0];
    k.b = 12;
    k.h = 24;
    Ec5PointChecker ck = Checker(k);
    ck.in.exposure = f.exposure;
    // DIN EN 1995-1-2 4.2.2: d_ef = βn t + k0 d0, here 0.65 mm/min · 20 min + 7 mm
    ck.in.d_ef = (0.65 * 20 + 7) / 10;
    const int fire_spec = 1;
    PointCheckRecord p;
    p.bar = Bar_At_Index(0);
    p.envelope = {0, 0, -2, 8, -10, 12, 0, 0};
    PointCheckParams params;
    params.fire_spec = &fire_spec;
    params.fire_count = 1;
    ASSERT_EQ(ck.Check_Point(CHECK_KIND_EC5_FIRE, p, params), 1);
    EXPECT_EQ(p.r[RV_KMOD], 1.0);  // kmod,fi = 1
    const double kfi = 1.25;       // Table 2.1, solid timber
    const double sigma = 8 * 1000 / (f.br * f.hr * f.hr / 6);
    const double tau = 1.5 * 12 * 1000 / (0.5 * f.br * f.hr * 100);
    EXPECT_NEAR(p.r[RV_SIGMA_MAX], sigma, 1e-9 * sigma);
    EXPECT_NEAR(p.r[RV_ETA_SECTION], sigma / (kfi * 24), 1e-9);   // γM,fi = 1
    EXPECT_NEAR(p.r[RV_ETA_SHEAR], tau / (kfi * 4.0), 1e-9);

    // Without a fire requirement: the residual section and its strengths
    // k_fi f_k all the same (not k_mod 0.8 of the class, nor gamma_M 1.3),
    // and the point shows the k_mod those strengths were taken with.
    PointCheckParams plain;
    plain.gamma_m = 1.3;
    plain.duration_class = 2;
    PointCheckRecord q = p;
    ASSERT_EQ(ck.Check_Point(CHECK_KIND_EC5_FIRE, q, plain), 1);
    EXPECT_EQ(q.r[RV_KMOD], 1.0);
    EXPECT_NEAR(q.r[RV_SIGMA_MAX], sigma, 1e-9 * sigma);
    EXPECT_NEAR(q.r[RV_ETA_SECTION], sigma / (kfi * 24), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Exposures, Ec5FirePoint, ::testing::ValuesIn(kFire),
                         [](const auto& info) { return info.param.name; });

// The fire check's kcrit follows the bar's fire choice, not the cold one:
// computed by (6.30)-(6.34) on the residual 4 x 20 cm (8 x 24, d_ef = 2 cm on
// four sides) with l_ef,fi = 3 m, or the given fire value.
struct FireKcritCase {
    std::string name;
    int cold_formula, fire_formula;
    double given_fire_kcrit;  // used when the fire value is given
};
void PrintTo(const FireKcritCase& c, std::ostream* os) { *os << c.name; }

class Ec5FireKcrit : public Ec5Env, public ::testing::WithParamInterface<FireKcritCase> {};

TEST_P(Ec5FireKcrit, ByTheFireFlag) {
    const FireKcritCase& c = GetParam();
    Component_Settings().section_height = 24;
    const BeamCase& k = kCases[1];  // C24, 8 x 24
    TimberElement& e = *Bar_At_Index(0)->element;
    e.kcrit_formula = c.cold_formula;
    e.check_int = c.fire_formula;
    e.lef = 3.0;
    e.kcrit = 0.9;
    e.lef_2 = 3.0;
    e.k_2 = c.given_fire_kcrit;
    Ec5PointChecker ck = Checker(k);
    ck.in.ltb_fire = 1;
    ck.in.exposure = 0;
    ck.in.d_ef = 2;
    const int spec = 1;
    PointCheckRecord p;
    p.bar = Bar_At_Index(0);
    p.envelope = {0, 0, 0, 4, 0, 0, 0, 0};
    PointCheckParams params;
    params.fire_spec = &spec;
    params.fire_count = 1;
    ASSERT_EQ(ck.Check_Point(CHECK_KIND_EC5_FIRE, p, params), 1);
    const double kcrit = c.fire_formula ? Kcrit(4, 20, 3.0, k.fm, k.e05, k.g05) : c.given_fire_kcrit;
    ASSERT_LT(kcrit, 0.95);
    // The factor taken travels with the bar (the file keeps it); the bar's
    // own input stays as entered.
    EXPECT_NEAR(Element_Stability_Values(e).kcrit_fire, kcrit, 2e-3 * kcrit);
    EXPECT_EQ(e.k_2, c.given_fire_kcrit);
    EXPECT_EQ(e.kcrit, 0.9);  // the cold factor is left alone
    const double sigma = 4 * 1000 / (4 * 20.0 * 20 / 6);
    EXPECT_NEAR(p.r[RV_ETA_SECTION], sigma / (kcrit * 1.25 * k.fm), 2e-3 * sigma / (kcrit * 1.25 * k.fm));
}

INSTANTIATE_TEST_SUITE_P(Flags, Ec5FireKcrit,
                         ::testing::Values(FireKcritCase{"ComputedInFireGivenCold", 0, 1, 0.0},
                                           FireKcritCase{"GivenInFireComputedCold", 1, 0, 0.6}),
                         [](const auto& info) { return info.param.name; });

// Neither computed nor given, the fire kcrit is computed all the same (it
// stood in at 0.001 and failed every beam): by (6.30)-(6.34) on the residual
// 4 x 20 cm with the 20 % fractiles of DIN EN 1995-1-2 (2.4), (2.5) — k_fi
// cancels in the relative slenderness — and the longer of the fire and the
// cold effective length. Nothing is written back.
TEST_F(Ec5Env, FireKcritNotGivenIsComputedOnTheResidualSection) {
    Component_Settings().section_height = 24;
    const BeamCase& k = kCases[1];  // C24, 8 x 24
    TimberElement& e = *Bar_At_Index(0)->element;
    e.check_int = 0;
    e.k_2 = 0;
    e.lef_2 = 0;
    Ec5PointChecker ck = Checker(k);
    ck.in.ltb_fire = 1;
    ck.in.exposure = 0;
    ck.in.d_ef = 2;
    const int spec = 1;
    PointCheckParams params;
    params.fire_spec = &spec;
    params.fire_count = 1;
    for (double cold_lef : {3.0, 6.0}) {
        e.lef = cold_lef;
        PointCheckRecord p;
        p.bar = Bar_At_Index(0);
        p.envelope = {0, 0, 0, 4, 0, 0, 0, 0};
        ASSERT_EQ(ck.Check_Point(CHECK_KIND_EC5_FIRE, p, params), 1);
        const double kcrit = Kcrit(4, 20, cold_lef, k.fm, k.e05, k.g05);
        ASSERT_LT(kcrit, 0.95);
        const double sigma = 4 * 1000 / (4 * 20.0 * 20 / 6);
        const double eta = sigma / (kcrit * 1.25 * k.fm);
        // The torsion factor of the table against the series: within 0.5 %.
        EXPECT_NEAR(p.r[RV_ETA_SECTION], eta, 5e-3 * eta) << cold_lef;
        EXPECT_EQ(e.k_2, 0.0);
        EXPECT_EQ(e.lef_2, 0.0);
    }
    // The 20 % fractiles leave kcrit as the characteristic values give it.
    EXPECT_NEAR(Element_Kcrit_Fire(e, 0, 4, 20, ck.in.part[0]), Calc_Kcrit(0, 4, 20, 6.0, k.fm, k.e05, k.g05), 1e-12);
    EXPECT_TRUE(Check_Notes().notes.empty());

    // Charred through, nothing is left to tip: the check fails.
    EXPECT_EQ(Element_Kcrit_Fire(e, 0, 0, 20, ck.in.part[0]), 0.001);
    ASSERT_EQ(Check_Notes().notes.size(), 1u);
    EXPECT_EQ(Check_Notes().notes[0].group, CheckGroup::Fire);
    EXPECT_EQ(Check_Notes().notes[0].kind, CheckNoteKind::Failed);
}

// A strength the check cannot use drops no term silently: the check is
// noted as undetermined; a section charred away to nothing as failed.
TEST_F(Ec5Env, UnusableStrengthsAndBurntSectionsAreNoted) {
    Component_Settings().section_height = 24;
    for (double fv : {0.0, -1.0, std::nan("")}) {
        Reset_Check_Notes();
        BeamCase k = kCases[0];
        k.fv = fv;
        Ec5PointChecker ck = Checker(k);
        PointCheckRecord p;
        p.bar = Bar_At_Index(0);
        p.envelope = {0, 0, 0, 5, 0, 5, 0, 0};
        PointCheckParams params;
        ASSERT_EQ(ck.Check_Point(CHECK_KIND_EC5_ULS, p, params), 1);
        ASSERT_EQ(Check_Notes().notes.size(), 1u) << fv;
        const CheckNote& n = Check_Notes().notes[0];
        EXPECT_EQ(n.group, CheckGroup::LoadBearing);
        EXPECT_EQ(n.kind, CheckNoteKind::Undetermined);
        EXPECT_NE(n.reason.find("f_v,k = "), std::string::npos) << n.reason;
    }
    Reset_Check_Notes();
    Ec5PointChecker ck = Checker(kCases[0]);
    ck.in.b = 12;
    ck.in.d_ef = 6;  // both sides char to the middle: nothing is left
    const int spec = 1;
    PointCheckRecord p;
    p.bar = Bar_At_Index(0);
    p.envelope = {0, 0, 0, 1, 0, 0, 0, 0};
    PointCheckParams params;
    params.fire_spec = &spec;
    params.fire_count = 1;
    ASSERT_EQ(ck.Check_Point(CHECK_KIND_EC5_FIRE, p, params), 1);
    EXPECT_GT(p.r[RV_ETA_TOTAL], 1.0);
    ASSERT_FALSE(Check_Notes().notes.empty());
    EXPECT_EQ(Check_Notes().notes[0], (CheckNote{CheckGroup::Fire, CheckNoteKind::Failed, kBurntThrough}));
}

// Charred beyond the middle (no width left), the beam fails as burnt
// through: no stress of a stand-in millimetre (that printed utilisations
// of 10^9), the failed stand-in 99 and the note that names the reason.
TEST_F(Ec5Env, CharredThroughBeamFailsAsBurntThrough) {
    Component_Settings().section_height = 24;
    Ec5PointChecker ck = Checker(kCases[0]);
    ck.in.b = 12;
    ck.in.d_ef = 7;  // more than half the width
    const int spec = 1;
    PointCheckRecord p;
    p.bar = Bar_At_Index(0);
    p.envelope = {0, 0, -3, 1, -2, 2, 0, 0};
    PointCheckParams params;
    params.fire_spec = &spec;
    params.fire_count = 1;
    ASSERT_EQ(ck.Check_Point(CHECK_KIND_EC5_FIRE, p, params), 1);
    EXPECT_EQ(p.r[RV_ETA_TOTAL], kSectionFailedUtilisation);
    EXPECT_EQ(p.r[RV_SIGMA_MAX], 0.0);
    EXPECT_EQ(p.r[RV_SIGMA_MIN], 0.0);
    EXPECT_EQ(p.r[RV_TAU], 0.0);
    ASSERT_FALSE(Check_Notes().notes.empty());
    EXPECT_EQ(Check_Notes().notes[0], (CheckNote{CheckGroup::Fire, CheckNoteKind::Failed, kBurntThrough}));
}

// The checks take G_0,05 of GL24h as EN 14080:2013 Table 5 gives it
// (G_g,05 = 540 N/mm²) when the part holds the class's table moduli
// (E_0,g,mean 11500, E_0,g,05 9600, G_g,mean 650 N/mm²), not 650 x 9600 /
// 11500 = 542.6.
TEST(Ec5SettingsInputs, GlulamShearModulusFifthPercentileOfTheTable) {
    Reset_Component_Settings();
    ComponentSettings& c = Component_Settings();
    c.material_type[0] = 2;  // GL24h of EN 14080
    c.grade[0] = 2;
    c.part[0].e0_mean = 11500e3;  // kN/m²
    c.part[0].e0_05 = 9600e3;
    c.part[0].g_mean = 650e3;
    const Ec5CheckInputs in = Settings_Check_Inputs(c);
    EXPECT_NEAR(in.part[0].g0_05, 540, 1e-9);
    EXPECT_NEAR(in.part[0].e0_05, 9600, 1e-9);
    Reset_Component_Settings();
}

}  // namespace ec5_point_check_tests
