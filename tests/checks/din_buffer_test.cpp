// What the DIN 1052 run leaves in its result buffer: every group at the
// arrays of its meaning and zeros elsewhere, with the support-pressure group
// against DIN 1052 10.2.4 computed here.
#include <gtest/gtest.h>

#include <cmath>

#include "check_run_fixture.h"
#include "checks/din_point_check.h"

namespace {

// Drives the DIN 1052 checks and compares the arrays they store, index by index, with
// hand-computed values and with zero. The first three tests share one path: Build sets up a
// two-span beam, its loads and its check sets, the test may then adjust the settings,
// Run_Calculation runs everything, and the result buffer in the run state is read back. The buffer
// is therefore meaningful only after the run. The last test bypasses that path and calls
// Run_Check_Pass on local buffers, with made-up internal forces, to see where each side of a
// reinforced beam is stored.
class DinBuffer : public CheckRunCalcTest {
protected:
    const double L = 5.0, g = 2.0, q = 3.0;
    Einwirkung *G = nullptr, *Q = nullptr;

    int Shipped_Norm() const override { return NORM_DIN1052; }
    // Both spans carry g and q over their full length. Callers change the settings after this call
    // and before Run_Calculation, because the values set here would overwrite earlier ones.
    void Build(int variant) {
        Make_Beam({L, L});
        ComponentSettings& s = Component_Settings();
        s.Design_Norm = NORM_DIN1052;
        Nad_Set_Design_Pointers(0);
        s.Component_Variant = variant;
        s.material_type[0] = 3;  // GL24h of DIN 1052 Table F.9
        s.grade[0] = 0;
        s.section_width = 12;
        s.section_height = 24;
        s.uls_check = 1;
        s.ltb_check = 0;
        s.rare_check = s.quasi_permanent_check = 1;
        s.fire_check = 0;
        // Only the inner support gets a bearing width, in mm. The end supports keep none, which
        // the first test uses for its case without a bearing area.
        El(1).support_width = 100;
        Lastfall* lg = Add_Case(0, 1);
        Uniform(lg, 0, 2, g);
        Lastfall* lq = Add_Case(1, 2);
        Uniform(lq, 0, 2, q);
        G = lg->action;
        Q = lq->action;
        Q->category = 2;
        Q->psi_type = 1;
        // This sets kmod to 0.9 for combinations containing Q, while G alone stays at 0.6.
        Q->duration = 3;  // short-term
        NchwCheckSet* set = Uls_Check_Set(CHECK_TYPE_DIN_ULS, G, Q);
        for (int type : {CHECK_TYPE_DIN_RARE, CHECK_TYPE_DIN_QUASI}) {
            CalcNchw* c = Add_New_CalcNchw(set, 0, type, type, "w", type, nullptr);
            CalcLkom* k = Add_New_CalcLkom(c, 0, 1, 1, "G+Q");
            Add_CalcLkom_Entry(k, TERM_ACTION, G, 1.0, 1.0, 1.0, 1.0);
            Add_CalcLkom_Entry(k, TERM_ACTION, Q, 1.0, 0.0, 1.0, 1.0);
            k->owner_check = c;
        }
    }
    static const ResultBuffer& Buf() { return Check_Run_State().Din1052_Results; }
    // Both bounds are inclusive, so passing the same index twice tests one array. The comparison
    // is exact, and a failed ASSERT leaves only this helper, not the calling test.
    static void Expect_Zero(const ResultBlock& b, int from, int to) {
        for (int a = from; a <= to; ++a)
            for (double v : b[a]) ASSERT_EQ(v, 0.0) << "array " << a;
    }
    // Returns an index into the support arrays, which are numbered separately from the beam
    // points, or -1 if no support lies at x.
    static int Support_At(double x) {
        for (int i = 0; i < Buf().n_s; ++i)
            if (std::fabs(Buf().x_support[i] - x) < 1e-9) return i;
        return -1;
    }
};

TEST_F(DinBuffer, BeamWithoutReinforcementsFillsOnlyItsGroups) {
    Build(VARIANT_REINFORCED_BEAM);
    ASSERT_EQ(Run_Calculation(), 1);
    const int flags = Check_Run_State().Check_Result_Flags;
    EXPECT_EQ(flags, RESULT_FLAG_DIN_ULS | RESULT_FLAG_DIN_RARE | RESULT_FLAG_DIN_QUASI | RESULT_FLAG_TOTAL);
    const ResultBuffer& b = Buf();
    ASSERT_GT(b.n_b, 50);
    const ResultBlock& uls = *b.Block(CHECK_TYPE_DIN_ULS);
    // The two ranges leave out arrays 64 to 73; anything stored in the others would belong to a
    // side or steel group this beam does not have.
    Expect_Zero(uls, 54, 63);
    Expect_Zero(uls, 74, 111);
    Expect_Zero(uls, MAX_CONDITION, MAX_CONDITION);
    Expect_Zero(uls, STORE_MAIN + RV_RESERVED, STORE_MAIN + RV_RESERVED);
    int loaded = 0;
    for (int i = 0; i < b.n_b; ++i) {
        const double kmod = uls[STORE_MAIN + RV_KMOD][i];
        EXPECT_TRUE(kmod == 0.6 || kmod == 0.9) << kmod;
        // The maximum has a floor of 0: a stored total of -1 would have to appear here as 0.
        EXPECT_EQ(uls[MAX_BEAM][i], std::max(0.0, uls[STORE_MAIN + RV_ETA_TOTAL][i]));
        EXPECT_EQ(uls[STORE_MAIN + RV_SIGMA_ABS][i],
                  std::max(std::fabs(uls[STORE_MAIN + RV_SIGMA_MIN][i]), std::fabs(uls[STORE_MAIN + RV_SIGMA_MAX][i])));
        // The comparison adds 0 or 1 per point. Without this count, a buffer full of zeros would
        // satisfy the two equalities above.
        loaded += uls[STORE_MAIN + RV_ETA_TOTAL][i] > 0.05;
    }
    EXPECT_GT(loaded, b.n_b / 2);

    // Inner support: R = 1.25 q L; σc,90,d = R / (b l_ef) with l_ef = 100 +
    // 30 + 30 mm; kc,90 = 1.75 for glulam on discrete supports (DIN 1052,
    // 10.2.4: l1 = 5000 − 50 = 4950 mm ≥ 2h = 480 mm, l = 100 mm ≤ 400 mm).
    const int s = Support_At(L);
    ASSERT_GE(s, 0);
    const double A = 120.0 * 160.0;
    // Numbers: R_g = 1.25 · 2.7 · 5 = 16.875 kN and R_gq = 1.25 · 7.2 · 5 = 45 kN.
    const double R_g = 1.25 * 1.35 * g * L, R_gq = 1.25 * (1.35 * g + 1.5 * q) * L;
    // Permanent load alone has the lower kmod and could govern despite its smaller reaction, so
    // both are compared. Here u_g = 0.879 / 2.181 = 0.403 and u_gq = 2.344 / 3.271 = 0.717, so the
    // full load governs.
    const double u_g = R_g * 1000 / A / (1.75 * 0.6 * 2.7 / 1.3), u_gq = R_gq * 1000 / A / (1.75 * 0.9 * 2.7 / 1.3);
    const double u = std::max(u_g, u_gq);
    auto at = [&](int k) { return uls[STORE_SUPPORT + k][s]; };
    EXPECT_NEAR(at(15), u, 1e-6 * u);
    // Reaction and kmod must come from the same combination as the stored utilisation, not from
    // separate maxima.
    EXPECT_NEAR(at(0), u == u_gq ? R_gq : R_g, 1e-6 * R_gq);
    EXPECT_EQ(at(1), u == u_gq ? 0.9 : 0.6);
    EXPECT_EQ(at(3), 1.75);
    EXPECT_NEAR(at(5), 2.7, 1e-12);
    EXPECT_EQ(at(10), 0.0);
    EXPECT_EQ(at(11), 120.0);
    EXPECT_EQ(at(12), 0.0);  // second width: never under DIN 1052
    EXPECT_EQ(at(13), 160.0);
    EXPECT_EQ(at(14), 0.0);  // I-joist resistance: never under DIN 1052
    EXPECT_NEAR(uls[MAX_SUPPORT][s], u, 1e-6 * u);
    // End supports: a = 0 gives no bearing area, utilisation 0 (not checked).
    EXPECT_EQ(uls[SUPPORT_UTILISATION][Support_At(0.0)], 0.0);

    // Deflection blocks: the results, then the largest utilisation per beam
    // point and zeros for condition and support points.
    const ResultBlock& rare = *b.Block(CHECK_TYPE_DIN_RARE);
    const ResultBlock& quasi = *b.Block(CHECK_TYPE_DIN_QUASI);
    // The quasi-permanent block is two arrays shorter, so its total sits at 58 instead of 60. In
    // both blocks the maximum follows directly and the last two arrays stay 0.
    ASSERT_EQ(rare.Count(), 64);
    ASSERT_EQ(quasi.Count(), 62);
    for (int i = 0; i < b.n_b; ++i) {
        EXPECT_EQ(rare[61][i], std::max(0.0, rare[60][i]));
        EXPECT_EQ(quasi[59][i], std::max(0.0, quasi[58][i]));
        EXPECT_EQ(b.total_beam[i], std::max({uls[MAX_BEAM][i], rare[61][i], quasi[59][i]}));
    }
    Expect_Zero(rare, 62, 63);
    Expect_Zero(quasi, 60, 61);
    // If the points run along the beam, this index lies within the first span. At a support the
    // deflection would be 0 and prove nothing.
    EXPECT_GT(rare[60][b.n_b / 4], 0.0);
    EXPECT_GT(quasi[58][b.n_b / 4], 0.0);
    for (int l = 0; l < b.n_s; ++l) EXPECT_EQ(b.total_support[l], uls[MAX_SUPPORT][l]);
    // No fire check: its block stays 0 and does not raise the totals.
    Expect_Zero(*b.Block(CHECK_TYPE_DIN_FIRE), 0, CHECK_BLOCK_ARRAYS - 1);
}

TEST_F(DinBuffer, FloorIsNotPointCheckedUnderDin1052) {
    Build(VARIANT_FLOOR);
    Component_Settings().floor_kind = 2;
    Component_Settings().section_kind = 0;
    Component_Settings().part_width = {12, 0, 0};
    Component_Settings().part_height = {24, 0, 0};
    ASSERT_EQ(Run_Calculation(), 1);
    const ResultBuffer& b = Buf();
    // With no beam points, the zero checks on beam arrays below would pass without testing
    // anything.
    ASSERT_GT(b.n_b, 0);
    const ResultBlock& uls = *b.Block(CHECK_TYPE_DIN_ULS);
    // One unbroken range this time: it includes arrays 64 to 73, which the beam test leaves out.
    Expect_Zero(uls, 54, 111);
    Expect_Zero(uls, MAX_BEAM, MAX_BEAM);
    Expect_Zero(*b.Block(CHECK_TYPE_DIN_RARE), 54, 63);
    Expect_Zero(*b.Block(CHECK_TYPE_DIN_QUASI), 54, 61);
    // The support pressure is checked (the part table of the section kind).
    EXPECT_GT(uls[SUPPORT_UTILISATION][Support_At(L)], 0.0);
}

// A glued built-up section stores only in the main group; its points are
// checked with the governing evaluation of its parts.
TEST_F(DinBuffer, GluedBuiltUpSectionStoresInTheMainGroup) {
    Build(VARIANT_BUILT_UP);
    ComponentSettings& s = Component_Settings();
    s.section_kind = 1;
    s.material_type = {3, 3, 3};
    s.grade = {0, 0, 0};
    s.part_width = {10, 20, 0};
    s.part_height = {24, 6, 0};
    // Copied after part_width is set, so the full width of each part counts as effective.
    s.part_effective_width = s.part_width;
    for (int i = 0; i < Count_Bars(); ++i) {
        El(i).fastener_kind = -1;  // glued
        El(i).doubling = 1;        // each bar has its doubling
    }
    ASSERT_EQ(Run_Calculation(), 1);
    const ResultBuffer& b = Buf();
    const ResultBlock& uls = *b.Block(CHECK_TYPE_DIN_ULS);
    Expect_Zero(uls, 54, 63);
    Expect_Zero(uls, 74, 111);
    int loaded = 0;
    for (int i = 0; i < b.n_b; ++i) {
        EXPECT_EQ(uls[MAX_BEAM][i], std::max(0.0, uls[STORE_MAIN + RV_ETA_TOTAL][i]));
        // A point marked as failed would also satisfy the equality above and count as loaded, so
        // it is ruled out here.
        EXPECT_LT(uls[STORE_MAIN + RV_ETA_TOTAL][i], FAILED_UTILISATION);
        loaded += uls[STORE_MAIN + RV_ETA_TOTAL][i] > 0.01;
    }
    EXPECT_GT(loaded, b.n_b / 2);
    EXPECT_GT(b.Block(CHECK_TYPE_DIN_RARE)->operator[](60)[b.n_b / 4], 0.0);
}

// Sides of a beam with reinforcements: a timber side fills its timber group
// and leaves its steel group 0; a steel side leaves its timber group 0.
TEST_F(DinBuffer, TimberAndSteelSidesLandInTheirOwnGroups) {
    Make_Beam({4.0});
    ComponentSettings& s = Component_Settings();
    s.Design_Norm = NORM_DIN1052;
    s.Component_Variant = VARIANT_REINFORCED_BEAM;
    s.section_width = 12;
    s.section_height = 24;
    // Strengths are in kN/m², so 24000 means 24 N/mm². They are entered by hand because this test
    // does not call Run_Calculation.
    s.part[0].fm_k = 24000;
    s.part[0].fv_k = 2500;
    TimberElement& e = El(0);
    e.left.kind = REINF_TIMBER;
    e.left.material_type = 3;
    e.left.h = 20;
    e.left.b = 6;
    e.right.kind = REINF_PLATE;
    e.right.material_type = 12;
    e.right.h = 20;
    e.right.b = 1;
    Result_Availability().left_present = Result_Availability().left_timber = 1;
    Result_Availability().right_present = Result_Availability().right_steel = 1;

    const std::vector<double> xs{0.0, 2.0, 4.0};
    ResultBuffer first(BufferCode::DIN1052), scratch(BufferCode::DIN1052);
    Alloc_Result_Buffer(first, BufferCode::DIN1052, xs, {}, {});
    Alloc_Result_Buffer(scratch, BufferCode::DIN1052, xs, {}, {});
    DesignCodeContext ctx = DIN1052_Context();
    // The context holds plain pointers, so both buffers must outlive the pass.
    ctx.results = &first;
    ctx.scratch = &scratch;
    ctx.left = ctx.right = true;
    auto checker = std::make_shared<Din1052PointChecker>();
    checker->in = Point_Check_Inputs(s);
    // The lambda holds its own share of the checker, which therefore lives as long as the
    // callback.
    ctx.checks.beam_point = [checker](int kind, PointCheckRecord& p, PointCheckParams& params) {
        return checker->Check_Point(kind, p, params);
    };
    ctx.envelopes.calc = [](const CalcLkom&) { return 1; };
    // Writes minimum and maximum side by side, M from -1 to 3 and V from -2 to 2, at every point
    // of all three groups. The right side thus has forces too, and its empty timber group can only
    // come from how results are sorted.
    ctx.envelopes.fill = [](ResultBuffer& b, ResultBlock& block, bool, bool) {
        for (int group : {GROUP_LEFT, GROUP_MAIN, GROUP_RIGHT})
            for (int i = 0; i < b.n_b; ++i) {
                block[group + PAIR_M][i] = -1.0;
                block[group + PAIR_M + 1][i] = 3.0;
                block[group + PAIR_V][i] = -2.0;
                block[group + PAIR_V + 1][i] = 2.0;
            }
    };
    Einwirkung a;
    a.head.type_word = 0;
    auto check = Create_CalcNchw(0, 1, 1, "T", CHECK_TYPE_DIN_ULS, nullptr);
    CalcLkom* l = Add_New_CalcLkom(check.get(), 0, 1, 1, "G");
    Add_CalcLkom_Entry(l, TERM_ACTION, &a, 1.35, 1.0, 1.0, 1.0);
    ASSERT_EQ(Run_Check_Pass(ctx, *check, CHECK_KIND_DIN_ULS, CHECK_TYPE_DIN_ULS), 1);
    const ResultBlock& b = *first.Block(CHECK_TYPE_DIN_ULS);
    for (int i = 0; i < first.n_b; ++i) {
        EXPECT_GT(b[STORE_LEFT + RV_ETA_TOTAL][i], 0.0);
        EXPECT_GT(b[STORE_MAIN + RV_ETA_TOTAL][i], 0.0);
        EXPECT_EQ(b[STORE_LEFT + RV_RESERVED][i], 0.0);
        // The maximum must equal the larger of the two timber totals; a higher value from the
        // steel side would break this.
        EXPECT_EQ(b[MAX_BEAM][i], std::max(b[STORE_LEFT + RV_ETA_TOTAL][i], b[STORE_MAIN + RV_ETA_TOTAL][i]));
    }
    Expect_Zero(b, STORE_RIGHT, STORE_RIGHT + 9);
    Expect_Zero(b, STORE_STEEL_LEFT, STORE_STEEL_LEFT + 9);
    // These flags are shared state outside the test, so they are cleared to keep the sides out of
    // later tests.
    Result_Availability() = ResultAvailability{};
}

}  // namespace
