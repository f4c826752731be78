// The deflection run of DIN EN 1995 with a stand-in deflection check: the
// enveloped deflection reaches the check in mm divided by the norm factor,
// every part of every collective is evaluated and merged by the rules of
// its result values, and part C takes kdef by part B's rule.
#include <gtest/gtest.h>

#include <cmath>

#include "check_fixtures.h"
#include "checks/check_runs.h"
#include "combination/checkset.h"
#include "loads/loadmodel.h"
#include "model/settings.h"

namespace {

struct DeflectionRun : ::testing::Test {
    void SetUp() override { Make_Beam({4.0}); }
    void TearDown() override { Reset_Bar_List(); }
};

TEST_F(DeflectionRun, PartsMergeByTheirRulesAndDeflectionsArriveInMillimetres) {
    Einwirkung g;
    g.head.type_word = 0;
    auto check = Create_CalcNchw(0, 1, 1, "w", 222, nullptr);
    CalcLkom* c1 = Add_New_CalcLkom(check.get(), 0, 1, 1, "1");
    Add_CalcLkom_Entry(c1, TERM_ACTION, &g, 1.0, 1.0, 1.0, 1.0);
    CalcLkom* c2 = Add_New_CalcLkom(check.get(), 0, 2, 2, "2");
    Add_CalcLkom_Entry(c2, TERM_ACTION, &g, 1.0, 1.0, 1.0, 1.0);

    const std::vector<double> xs{0.0, 2.0, 4.0};
    ResultBuffer first(BufferCode::EC5), scratch(BufferCode::EC5);
    Alloc_Result_Buffer(first, BufferCode::EC5, xs, {}, {});
    Alloc_Result_Buffer(scratch, BufferCode::EC5, xs, {}, {});
    DesignCodeContext ctx;
    ctx.results = &first;
    ctx.scratch = &scratch;
    ctx.norm_factor_1 = 1.3;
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
        r.r[0] = r.w_min + call;
        r.r[1] = r.w_max;
        r.r[10] = r.w_max / 20;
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

}  // namespace
