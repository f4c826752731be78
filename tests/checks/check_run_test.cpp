// The DIN EN 1995 run on a solved two-span beam: the merged buffer equals,
// point by point, the largest utilisation over the runs of each load
// collective alone, with the kmod of the part that governs; flags, views,
// support sums and totals.
#include <gtest/gtest.h>

#include <map>

#include "check_run_fixture.h"
#include "nad/nad_ec5.h"

namespace {

// Fixture that turns a list of collective numbers into utilisations per point. Build makes the
// beam and the three actions, Checks wraps the chosen collectives in one check, and Run calls
// Checks, solves and reads the merged buffer. Build must come first, since g, q and w are null
// until then and Checks passes them on.
class CheckRunTest : public CheckRunCalcTest {
protected:

    Einwirkung* g = nullptr;
    Einwirkung* q = nullptr;
    Einwirkung* w = nullptr;

    void Build() {
        Make_Beam({4.0, 3.0});
        ComponentSettings& s = Component_Settings();
        s.Design_Norm = NORM_EC5;
        Nad_Set_Design_Pointers(NORM_EC5);
        s.Component_Variant = VARIANT_REINFORCED_BEAM;
        s.uls_check = 1;
        s.ltb_check = 0;
        s.material_type[0] = 2;  // GL24h
        s.grade[0] = 2;
        s.section_width = 12;
        s.section_height = 24;
        Lastfall* lg = Add_Case(0, 1);
        Uniform(lg, 0, 2, 3.0);
        Lastfall* lq = Add_Case(1, 2);
        Uniform(lq, 0, 1, 6.0);
        Lastfall* lw = Add_Case(1, 3);
        Uniform(lw, 1, 2, 9.0);
        g = lg->action;
        q = lq->action;
        w = lw->action;
        g->duration = 0;
        q->category = 2;
        q->psi_type = 1;
        q->duration = 3;  // short-term
        w->category = 2;
        w->psi_type = 8;
        w->duration = 3 | (1 << 24);  // wind: the mean kmod of classes 3 and 4 under the annex option
        // Without this option the wind action would not get the mean (0.9 + 1.1) / 2 = 1.0, the
        // kmod the merge test counts as governed by the mean.
        if (NadEC5Params* a = Nad_Get_EC5_Params()) a->na1_wind_mean = 1;
    }
    // A check set of one load-bearing check with the given collectives.
    void Checks(const std::vector<int>& which) {
        // The reference is to the shared set, so the assignment drops the collectives of the
        // previous run and each Run sees just its own.
        auto& set = Nchw_Check_Set();
        set = Create_NchwCheckSet();
        CalcNchw* c = Add_New_CalcNchw(set.get(), 0, 1, 1, "Tragfaehigkeit", 221, nullptr);
        for (int k : which) {
            CalcLkom* l = nullptr;
            switch (k) {
            case 0:
                l = Add_New_CalcLkom(c, 0, 1, 1, "G");
                Add_CalcLkom_Entry(l, TERM_ACTION, g, 1.35, 1.0, 1.0, 1.0);
                break;
            case 1:
                l = Add_New_CalcLkom(c, 0, 2, 2, "G+Q");
                Add_CalcLkom_Entry(l, TERM_ACTION, g, 1.35, 1.0, 1.0, 1.0);
                Add_CalcLkom_Entry(l, TERM_ACTION, q, 1.5, 0.0, 1.0, 1.0);
                break;
            case 2:
                l = Add_New_CalcLkom(c, 0, 3, 3, "G+W");
                Add_CalcLkom_Entry(l, TERM_ACTION, g, 1.35, 1.0, 1.0, 1.0);
                Add_CalcLkom_Entry(l, TERM_ACTION, w, 1.5, 0.0, 1.0, 1.0);
                break;
            // Reached with 3: all three actions at factor 1.0 instead of 1.35 and 1.5, marked
            // accidental; the merge test counts its points by kmod 1.1.
            default:
                l = Add_New_CalcLkom(c, LKOM_ACCIDENTAL, 4, 4, "A");
                Add_CalcLkom_Entry(l, TERM_ACTION, g, 1.0, 1.0, 1.0, 1.0);
                Add_CalcLkom_Entry(l, TERM_ACTION, q, 1.0, 0.0, 1.0, 1.0);
                Add_CalcLkom_Entry(l, TERM_ACTION, w, 1.0, 0.0, 1.0, 1.0);
                break;
            }
            l->owner_check = c;
        }
    }
    struct Point {
        double eta, kmod;
    };
    // Solves and checks afresh, then copies eta and kmod out, because the next Run refills the
    // same result buffer. Errors are reported with EXPECT, as gtest's ASSERT macros need a
    // function returning void.
    std::vector<Point> Run(const std::vector<int>& which) {
        Checks(which);
        EXPECT_EQ(Run_Calculation(), 1);
        Run_Design_Checks(1);
        const ResultBuffer& b = Check_Run_State().EC5_Results;
        std::vector<Point> out;
        const ResultBlock* blk = b.Block(CHECK_TYPE_EC5_ULS);
        for (int i = 0; i < b.n_b; ++i)
            out.push_back({(*blk)[STORE_MAIN + RV_ETA_TOTAL][i], (*blk)[STORE_MAIN + RV_KMOD][i]});
        return out;
    }
};

TEST_F(CheckRunTest, MergedBufferEqualsTheLargestOverCollectivesAlone) {
    Build();
    const std::vector<Point> all = Run({0, 1, 2, 3});
    ASSERT_GT(all.size(), 60u);
    const auto& st = Check_Run_State();
    EXPECT_EQ(st.Check_Result_Flags, RESULT_FLAG_EC5_ULS | RESULT_FLAG_TOTAL);
    ASSERT_TRUE(st.Check_Result_Views[1]);
    EXPECT_EQ(st.Check_Result_Views[1]->label, "Tragf\x84higkeit");
    EXPECT_TRUE(st.Check_Result_Views[0]);
    EXPECT_FALSE(st.Check_Result_Views[2]);
    EXPECT_TRUE(st.EC5_Results_Scratch.Is_Fallback());  // released at the end
    const ResultBuffer& b = st.EC5_Results;
    // The set holds a single check type, so the total over the types must equal that type's
    // maximum exactly.
    for (int i = 0; i < b.n_b; ++i) EXPECT_EQ(b.total_beam[i], (*b.Block(CHECK_TYPE_EC5_ULS))[MAX_BEAM][i]);

    std::vector<std::vector<Point>> alone;
    for (int k = 0; k < 4; ++k) alone.push_back(Run({k}));
    int governed_by_mean = 0, governed_by_accidental = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Starting at -1 lets a point with eta 0 still take a kmod from the first collective. The
        // strict comparison keeps the earlier collective on a tie, so the merge has to settle ties
        // in a way that gives the same kmod.
        Point best{-1, 0};
        for (const auto& a : alone)
            if (a[i].eta > best.eta) best = a[i];
        EXPECT_NEAR(all[i].eta, best.eta, 1e-12) << i;
        EXPECT_EQ(all[i].kmod, best.kmod) << i;
        governed_by_mean += best.kmod == 1.0;
        governed_by_accidental += best.kmod == 1.1;
    }
    EXPECT_GT(governed_by_mean + governed_by_accidental, 0);
    int loaded = 0;
    for (const Point& p : all) loaded += p.eta > 0.01;
    EXPECT_GT(loaded, static_cast<int>(all.size()) / 2);
}

TEST_F(CheckRunTest, CollectiveOfPermanentAndShortTermActionsHasTwoClasses) {
    Build();
    const std::vector<Point> g_alone = Run({0});
    const std::vector<Point> gq = Run({1});
    // Class 0 holds G alone (kmod 0.6, factor 1.35), class 3 G and Q (kmod 0.9):
    // the larger of the two governs at every point.
    int short_term = 0;
    for (std::size_t i = 0; i < gq.size(); ++i) {
        EXPECT_GE(gq[i].eta + 1e-12, g_alone[i].eta);
        EXPECT_TRUE(gq[i].kmod == 0.6 || gq[i].kmod == 0.9) << gq[i].kmod;
        // Where Q acts in full, load over kmod is 1.35 * 3.0 / 0.6 = 6.75 for G alone against
        // (4.05 + 1.5 * 6.0) / 0.9 = 14.5 for both, so class 3 must win somewhere.
        short_term += gq[i].kmod == 0.9 && gq[i].eta > 0;
    }
    EXPECT_GT(short_term, 0);
}

TEST_F(CheckRunTest, SupportSumsAndNoRunWithoutChecks) {
    Build();
    Nchw_Check_Set().reset();
    ASSERT_EQ(Run_Calculation(), 1);
    Run_Design_Checks(1);
    const auto& st = Check_Run_State();
    EXPECT_EQ(st.Check_Result_Flags, 0);
    for (const auto* v : st.Check_Result_Views) EXPECT_FALSE(v);
    const SolverResultSet& s = Get_Support_Results();
    // The last two columns are read below, and a vpp of 0 would keep the row loop running for
    // ever.
    ASSERT_GT(s.vpp, 2);
    EXPECT_EQ(st.Support_Sum_Index, s.vpp - 1);
    const int v = Get_Result_Component_Offset(RC_DEFLECTION, 1), m = Get_Result_Component_Offset(RC_ROTATION_Y, 1);
    for (std::size_t row = 0; row * s.vpp < s.values.size(); ++row) {
        // Values lie row by row with vpp numbers each; the last is the deflection sum and the one
        // before it the rotation sum.
        const double* p = s.values.data() + row * s.vpp;
        EXPECT_EQ(p[s.vpp - 1], p[v]);  // main beam only: no reinforcement
        EXPECT_EQ(p[s.vpp - 2], p[m]);
    }
}

}  // namespace
