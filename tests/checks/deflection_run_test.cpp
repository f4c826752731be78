// The deflection run of DIN EN 1995 with a stand-in deflection check: the
// enveloped deflection reaches the check in mm divided by the norm factor,
// every part of every collective is evaluated and merged by the rules of
// its result values, and part C takes kdef by part B's rule.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <utility>

#include "calc/bar_input.h"
#include "check_fixtures.h"
#include "checks/check_factors.h"
#include "checks/check_runs.h"
#include "materials/fastener_catalogue.h"
#include "materials/material_keys.h"
#include "combination/checkset.h"
#include "loads/loadmodel.h"
#include "model/norm.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"
#include "sheetdata/section_values.h"
#include "combination/timber_params.h"
#include "sheetdata/check_params.h"

namespace {

struct DeflectionRun : ::testing::Test {
    void SetUp() override { Make_Beam({4.0}); }
    void TearDown() override { Reset_Bar_List(); }
    // A context whose run writes into the two result buffers over the points xs.
    DesignCodeContext Context_Over(const std::vector<double>& xs) {
        Alloc_Result_Buffer(first, BufferCode::EC5, xs, {}, {});
        Alloc_Result_Buffer(scratch, BufferCode::EC5, xs, {}, {});
        DesignCodeContext ctx;
        ctx.results = &first;
        ctx.scratch = &scratch;
        return ctx;
    }
    ResultBuffer first{BufferCode::EC5}, scratch{BufferCode::EC5};
};

// The solver's stiffnesses are divided by γM of slot 1, and both design
// codes' deflection runs multiply the deflections back by the same γM: a
// factor of 0 or one not finite counts as 1 for both, so the printed
// deflection is the one of the mean stiffness (1000 mm/m over the γM the
// solver took), never NaN.
TEST_F(DeflectionRun, DeflectionsAreMultipliedBackByTheSolversGammaM) {
    struct Case {
        double slot_1, solver_gamma_m;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    static double factor = 0;
    const NormDispatch saved = Norm_Dispatch();
    Norm_Dispatch().ec5.norm_factor = [](int slot) { return slot == NORM_FACTOR_STIFFNESS_GAMMA_M ? factor : 0.0; };
    Norm_Dispatch().din1052.norm_factor = Norm_Dispatch().ec5.norm_factor;
    for (const Case& c : {Case{1.25, 1.25}, Case{1.3, 1.3}, Case{0, 1}, Case{nan, 1}, Case{inf, 1}, Case{-inf, 1}}) {
        factor = c.slot_1;
        EXPECT_EQ(Stiffness_Partial_Factor(), c.solver_gamma_m) << c.slot_1;
        EXPECT_DOUBLE_EQ(EC5_Context().deflection_to_mm, 1000 / c.solver_gamma_m) << c.slot_1;
        EXPECT_DOUBLE_EQ(DIN1052_Context().deflection_to_mm, 1000 / c.solver_gamma_m) << c.slot_1;
    }
    Norm_Dispatch() = saved;
}

TEST_F(DeflectionRun, PartsMergeByTheirRulesAndDeflectionsArriveInMillimetres) {
    Einwirkung g;
    g.head.type_word = 0;
    auto check = Create_CalcNchw(0, 1, 1, "w", 222, nullptr);
    CalcLkom* c1 = Add_New_CalcLkom(check.get(), 0, 1, 1, "1");
    Add_CalcLkom_Entry(c1, TERM_ACTION, &g, 1.0, 1.0, 1.0, 1.0);
    CalcLkom* c2 = Add_New_CalcLkom(check.get(), 0, 2, 2, "2");
    Add_CalcLkom_Entry(c2, TERM_ACTION, &g, 1.0, 1.0, 1.0, 1.0);

    DesignCodeContext ctx = Context_Over({0.0, 2.0, 4.0});
    ctx.deflection_to_mm = 1000.0 / 1.3;
    double kdef = 0.6;
    ctx.outputs.kdef = &kdef;
    int part_b_calls = 0;
    ctx.kdef_part_b = [&] {
        ++part_b_calls;
        return 0.8;
    };
    // Each prepared collective gets a deflection of 0.013 m times its first factor ψ.
    double current = 0;
    ctx.envelopes.calc = [&](const CalcLkom& c) {
        current = c.entries[0]->f3;
        return 1;
    };
    ctx.envelopes.fill = [&](ResultBuffer& b, ResultBlock& block, bool, bool) {
        for (int i = 0; i < b.n_b; ++i) {
            block[GROUP_MAIN + PAIR_W][i] = -0.001;
            block[GROUP_MAIN + PAIR_W + 1][i] = 0.013 * current;
        }
    };
    std::vector<std::pair<int, double>> seen;  // flag of the part, w max handed on
    int call = 0;
    ctx.checks.deflection = [&](int type, DeflectionPointRecord& r, PointCheckParams& params) {
        EXPECT_EQ(type, 222);
        EXPECT_EQ(params.gamma_m, 1.0);
        if (r.x == 2.0) seen.push_back({params.flags, r.w_max});
        ++call;
        // values 1 (min rule) and 2 (max rule) and the utilisation
        r.inst.w_min = r.w_min + call;
        r.inst.w_max = r.w_max;
        r.utilisation = r.w_max / 20;
        return 1;
    };
    ComponentSettings s;
    s.winst_check = s.wfin_check = s.wnet_fin_check = 1;
    ctx.net_final_option = 0;
    ASSERT_TRUE(Run_Deflection_Check(ctx, *check, 222, s));
    ASSERT_EQ(seen.size(), 6u);  // parts A, B, C of both collectives
    EXPECT_EQ(seen[0].first, DEFLECTION_PART_A);
    EXPECT_NEAR(seen[0].second, 10.0, 1e-9);           // 0.013 m with slot 1 at 1.3
    EXPECT_NEAR(seen[1].second, 10.0 * 1.8, 1e-9);     // part B: 1 + kdef (part B's kdef 0.8)
    EXPECT_EQ(seen[2].first, DEFLECTION_PART_C);
    EXPECT_NEAR(seen[2].second, 10.0 * 1.8, 1e-9);     // net final: (1 + kdef) on the permanent action
    EXPECT_EQ(part_b_calls, 4);                        // parts B and C of both collectives
    EXPECT_EQ(kdef, 0.8);
    const ResultBlock& b = *first.Block(222);
    // value 1 takes the minimum over the six parts, value 2 the maximum
    const double w_min_mm = -0.001 * 1000 / 1.3;
    EXPECT_NEAR(b[b.Result_Array(0)][1], w_min_mm + 2, 1e-9);  // the first call at x = 2 is call 2
    EXPECT_NEAR(b[b.Result_Array(1)][1], 18.0, 1e-9);
    EXPECT_NEAR(b[b.Max_Beam()][1], 18.0 / 20, 1e-9);

    // A failed envelope ends the check.
    ctx.envelopes.calc = [](const CalcLkom&) { return 0; };
    EXPECT_FALSE(Run_Deflection_Check(ctx, *check, 222, s));
}

// DIN EN 1995-1-1 with the annex's recommended limits kept: the check takes
// the annex's l/300, l/200, l/300 (span) and l/150, l/100, l/150
// (cantilever), not limits left over in the settings, and the run leaves the
// settings as they were (the save and the print take the limits in force).
TEST_F(DeflectionRun, TheCheckTakesTheAnnexLimitsAndLeavesTheSettings) {
    Reset_Component_Settings();
    NadEC5Params annex;
    Nad_Init_EC5_Block(&annex);
    Design_EC5_Nad_Params = &annex;
    ComponentSettings& s = Component_Settings();
    ASSERT_EQ(s.Design_Norm, NORM_EC5);
    s.recommended_limits = 1;
    s.span_limits = {250, 250, 250};
    s.cantilever_limits = {125, 125, 125};
    s.winst_check = 1;
    s.wfin_check = s.wnet_fin_check = 0;
    Einwirkung g;
    g.head.type_word = 0;
    auto check = Create_CalcNchw(0, 1, 1, "w", 222, nullptr);
    Add_CalcLkom_Entry(Add_New_CalcLkom(check.get(), 0, 1, 1, "1"), TERM_ACTION, &g, 1.0, 1.0, 1.0, 1.0);
    DesignCodeContext ctx = Context_Over({0.0, 4.0});
    ctx.deflection_to_mm = 1000.0;
    ctx.envelopes.calc = [](const CalcLkom&) { return 1; };
    ctx.envelopes.fill = [](ResultBuffer&, ResultBlock&, bool, bool) {};
    DeflectionLimits seen{};
    ctx.checks.deflection = [&](int, DeflectionPointRecord&, PointCheckParams&) {
        seen = Deflection_Limits_In_Force();
        return 1;
    };
    ASSERT_TRUE(Run_Deflection_Check(ctx, *check, 222, s));
    EXPECT_EQ(seen.span, (std::array<double, 3>{300, 200, 300}));
    EXPECT_EQ(seen.cantilever, (std::array<double, 3>{150, 100, 150}));
    EXPECT_EQ(s.span_limits, (std::array<double, 3>{250, 250, 250}));
    EXPECT_EQ(s.cantilever_limits, (std::array<double, 3>{125, 125, 125}));
    int service_class = 0;
    std::array<double, 3> span{}, cantilever{};
    Stored_Check_Params(service_class, span, cantilever);
    EXPECT_EQ(span, (std::array<double, 3>{300, 200, 300}));
    EXPECT_EQ(cantilever, (std::array<double, 3>{150, 100, 150}));
    Design_EC5_Nad_Params = nullptr;
    Reset_Component_Settings();
}

// DIN EN 1995-1-1, Table 3.2: the final deflection creeps with k_def of the
// main part's material by service class (solid timber 0.6, 0.8, 2.0); a floor
// of joists, solid timber or stacked planks as well; a CLT floor with the
// product's 0.6 in service class 1, else 0.8.
TEST_F(DeflectionRun, Ec5FinalDeflectionCreepsWithTheKdefOfTheFloorsTimber) {
    struct Case {
        int variant, floor_kind, service_class;
        double kdef;
    };
    const Case cases[] = {
        {VARIANT_REINFORCED_BEAM, 0, 3, 2.0},
        {VARIANT_FLOOR, 2, 3, 2.0},   // joist floor
        {VARIANT_FLOOR, -1, 3, 2.0},  // solid-timber floor
        {VARIANT_FLOOR, 1, 3, 2.0},   // stacked planks
        {VARIANT_FLOOR, 2, 2, 0.8},
        {VARIANT_FLOOR, -1, 1, 0.6},
        {VARIANT_FLOOR, 0, 1, 0.6},  // CLT
        {VARIANT_FLOOR, 0, 2, 0.8},
    };
    for (const Case& k : cases) {
        Reset_Component_Settings();
        ComponentSettings& c = Component_Settings();
        c.Design_Norm = NORM_EC5;
        c.Component_Variant = k.variant;
        c.floor_kind = k.floor_kind;
        c.material_type[0] = MT_SOFTWOOD;
        // The service class in force: the check parameters'.
        Check_Lib_Timber_Params().service_class = k.service_class - 1;
        Check_Factor_State().Nchw_Kdef_EC5 = 0.6;
        const DesignCodeContext ctx = EC5_Context();
        ASSERT_TRUE(ctx.kdef_part_b);
        EXPECT_DOUBLE_EQ(ctx.kdef_part_b(), k.kdef)
            << "variant " << k.variant << ", floor kind " << k.floor_kind << ", service class " << k.service_class;
    }
    Check_Lib_Timber_Params().service_class = 0;
    Reset_Component_Settings();
}

// DIN 1052, nailed T-section (web C24 12/24 cm, kdef 0.6, under a flange
// 30/5 cm of E 4930 N/mm², kdef 1.5; one row of nails d = 4 mm at 50 mm,
// l = 5 m): the bending share creeps with the effective bending stiffness
// by the gamma method with the initial moduli over that with the final ones
// (parts E / (1 + kdef), the joint K_ser / (1 + 2 (kdef_web + kdef_flange) /
// 2): DIN 1052's mean of the parts' kdef, doubled for the joint as DIN EN
// 1995-1-1 2.3.2.2 (3) doubles it, the reading with the larger deflection
// where DIN 1052's own text could not be confirmed), less one: 0.7946
// (0.7152 with the undoubled mean 1.05, the final bending deflection 4.6 %
// smaller); the web's shear (G = 690 N/mm² on 120 x 240 mm²) with the
// web's 0.6. The deflection runs of the girder superpose the actions
// without creep on the initial system and their creep share (the permanent
// action 1) on the creep increments of the system with the final moduli;
// a beam keeps the check parameters' kdef on the actions.
TEST_F(DeflectionRun, Din1052BuiltUpSectionCreepsWithItsOwnKdef) {
    Reset_Component_Settings();
    ComponentSettings& c = Component_Settings();
    c.Design_Norm = NORM_DIN1052;
    c.Component_Variant = VARIANT_BUILT_UP;
    c.section_kind = 3;
    c.part_width = {12, 30, 0};
    c.part_height = {24, 5, 0};
    c.part_area = {288, 150, 0};
    c.part_inertia = {12 * 24.0 * 24 * 24 / 12, 30 * 125.0 / 12, 0};
    const double E_web = 11000, E_flange = 4930, kdef_web = 0.6, kdef_flange = 1.5;  // N/mm²
    c.part[0].e0_mean = 1000 * E_web;
    c.part[1].e0_mean = 1000 * E_flange;
    c.part[0].g_mean = 1000 * 690.0;
    Derived_Material_Values().part_kdef = {kdef_web, kdef_flange, 0};
    Make_Beam({5.0});
    for (int i : {0, 1}) Bar_At_Index(i)->element->fixity[0] = FIXITY_RIGID;  // a simply supported span
    TimberElement& el = *Bar_At_Index(0)->element;
    el.fastener_kind = kFastenerNail;
    el.d = 4;
    el.rows = 1;
    el.distances[0] = 0.05;
    Derive_Bar_Values();
    const BarDerivedValues* d = Get_Bar_Derived_Values(Bar_At_Index(0));
    ASSERT_TRUE(d && d->valid);
    ASSERT_NEAR(d->built_up.l_mm, 5000, 1e-9);
    ASSERT_NEAR(d->built_up.s_ef[1], 50, 1e-9);

    // Gamma method in mm: flange 1 on web 2.
    const double A1 = 150e2, I1 = 300 * 50.0 * 50 * 50 / 12, h1 = 50;
    const double A2 = 288e2, I2 = 120 * 240.0 * 240 * 240 / 12, h2 = 240;
    // The nails' K_ser of DIN 1052 Table 11 without predrilling, both parts
    // of C24's density (rho_k 350 kg/m3): rho_k^1.5 d^0.8 / 25.
    const double s = 50, l = 5000, K = std::pow(350.0, 1.5) * std::pow(4.0, 0.8) / 25;
    ASSERT_NEAR(d->built_up.K_ser[0], K, 1e-9 * K);
    auto EI_ef = [&](double E1, double E2, double K1) {
        const double g1 = 1 / (1 + std::numbers::pi * std::numbers::pi * E1 * A1 * s / (K1 * l * l));
        const double a2 = g1 * E1 * A1 * (h1 + h2) / (2 * (g1 * E1 * A1 + E2 * A2));
        const double a1 = (h1 + h2) / 2 - a2;
        return E1 * I1 + E2 * I2 + g1 * E1 * A1 * a1 * a1 + E2 * A2 * a2 * a2;
    };
    const double EI_0 = EI_ef(E_flange, E_web, K),
                 EI_fin = EI_ef(E_flange / (1 + kdef_flange), E_web / (1 + kdef_web),
                                K / (1 + 2 * (kdef_web + kdef_flange) / 2));
    ASSERT_GT(EI_0 / EI_fin - 1, kdef_web + 0.05);  // the flange and the nails creep more than the web
    ASSERT_NEAR(d->built_up.Bending_Creep(), EI_0 / EI_fin - 1, 1e-9);
    ASSERT_NEAR(d->built_up.Bending_Creep(), 0.7946, 5e-5);
    // The load-bearing final state's joint takes the same creep (psi2 = 1).
    ASSERT_NEAR(d->built_up.K_fin[0], 2.0 / 3 * K / (1 + kdef_web + kdef_flange), 1e-9 * K);
    ASSERT_NEAR(d->built_up.GA_web, 690.0 * 12 * 24, 1e-6);
    ASSERT_EQ(d->built_up.kdef_web, kdef_web);

    Einwirkung g;
    g.head.type_word = 0;
    const std::vector<double> xs{0.0, 2.5, 5.0};
    for (const int variant : {VARIANT_BUILT_UP, VARIANT_REINFORCED_BEAM}) {
        c.Component_Variant = variant;
        const bool girder = variant == VARIANT_BUILT_UP;
        Check_Factor_State().Nchw_Kdef = 0.6;
        ResultBuffer first(BufferCode::DIN1052), scratch(BufferCode::DIN1052);
        Alloc_Result_Buffer(first, BufferCode::DIN1052, xs, {}, {});
        Alloc_Result_Buffer(scratch, BufferCode::DIN1052, xs, {}, {});
        DesignCodeContext ctx = DIN1052_Context();
        ctx.results = &first;
        ctx.scratch = &scratch;
        // The permanent action's factor of every prepared collective, and
        // whether it was superposed on the creep increments.
        std::vector<std::pair<double, bool>> factors;
        bool on_increments = false;
        ctx.creep_increments = [&](const std::function<int()>& pass) {
            on_increments = true;
            const int r = pass();
            on_increments = false;
            return r;
        };
        ctx.envelopes.calc = [&](const CalcLkom& k) {
            factors.push_back({k.entries[0]->f3, on_increments});
            return 1;
        };
        ctx.envelopes.fill = [](ResultBuffer&, ResultBlock&, bool, bool) {};
        ctx.checks.deflection = [](int, DeflectionPointRecord&, PointCheckParams&) { return 0; };
        for (const int type : {CHECK_TYPE_DIN_RARE, CHECK_TYPE_DIN_QUASI}) {
            SCOPED_TRACE(::testing::Message() << variant << " " << type);
            auto check = Create_CalcNchw(0, 1, 1, "w", type, nullptr);
            Add_CalcLkom_Entry(Add_New_CalcLkom(check.get(), 0, 1, 1, "G"), TERM_ACTION, &g, 1.0, 1.0, 1.0, 1.0);
            factors.clear();
            ASSERT_TRUE(Run_Deflection_Check(ctx, *check, type, c));
            // rare, Teil B: w_fin - w_G,inst, the permanent action's creep;
            // quasi-permanent: w_G,inst and its creep; the creeping loads
            // once more on the initial system, what the creep is measured
            // against. A beam: times kdef and 1 + kdef.
            const bool rare = type == CHECK_TYPE_DIN_RARE;
            using F = std::vector<std::pair<double, bool>>;
            const F expected = girder ? F{{1.0, true}, {1.0, false}, {rare ? 0.0 : 1.0, false}}
                                      : F{{rare ? 0.6 : 1.6, false}};
            ASSERT_GE(factors.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                EXPECT_NEAR(factors[i].first, expected[i].first, 1e-9) << i;
                EXPECT_EQ(factors[i].second, expected[i].second) << i;
            }
        }
    }
    Reset_Component_Settings();
}

}  // namespace
