#include "checks/result_buffers.h"

#include <gtest/gtest.h>

#include "check_fixtures.h"

namespace {

struct ResultBufferTest : ::testing::Test {
    void SetUp() override { Make_Beam({2.0, 3.0}); }
    void TearDown() override { Reset_Bar_List(); }
};

TEST_F(ResultBufferTest, SizingOfBothCodes) {
    const BufferSizing ec5 = Result_Buffer_Sizing(BufferCode::EC5);
    EXPECT_EQ(ec5.per_beam, 205);
    EXPECT_EQ(ec5.per_support, 84);
    EXPECT_EQ(ec5.per_condition, 44);
    const BufferSizing din = Result_Buffer_Sizing(BufferCode::DIN1052);
    EXPECT_EQ(din.per_beam, 237);
    EXPECT_EQ(din.per_support, 101);
    EXPECT_EQ(din.per_condition, 53);

    ResultBuffer b;
    Alloc_Result_Buffer(b, BufferCode::DIN1052, {0.0, 1.0, 2.0}, {0.0, 5.0}, {});
    EXPECT_EQ(b.D(), 913);
    EXPECT_EQ(b.P(), 5);
    ASSERT_EQ(b.blocks.size(), 4u);
    EXPECT_EQ(b.Block(122)->Count(), 54 + 7 + 3);
    EXPECT_EQ((*b.Block(121))[MAX_SUPPORT].size(), 2u);
    EXPECT_EQ((*b.Block(124))[STORE_CON_LEFT].size(), 0u);
    EXPECT_EQ((*b.Block(123))[b.Block(123)->Max_Beam()].size(), 3u);

    Alloc_Result_Buffer(b, BufferCode::EC5, {0.0, 1.0}, {0.0}, {0.5, 1.5, 2.5});
    EXPECT_EQ(b.D(), 205 * 2 + 84 + 44 * 3);
    EXPECT_EQ(b.Block(222)->Count(), 54 + 11 + 3);
    EXPECT_EQ(b.total_condition.size(), 3u);
    for (double v : b.block) EXPECT_EQ(v, 0.0);

    Alloc_Result_Buffer(b, BufferCode::EC5, {}, {}, {});
    EXPECT_TRUE(b.Is_Fallback());
    EXPECT_EQ((*b.Block(221))[MAX_BEAM].size(), 0u);
}

TEST_F(ResultBufferTest, PointsAtABarBoundaryBelongToBothBars) {
    ResultBuffer b;
    Alloc_Result_Buffer(b, BufferCode::EC5, {0.0, 1.0, 2.0, 2.0005, 3.5, 5.0}, {0.0, 2.0, 5.0}, {2.0, 2.0});
    ASSERT_EQ(b.bar_beam.size(), 6u);
    EXPECT_EQ(b.bar_beam[0]->number, 1);
    EXPECT_EQ(b.bar_beam[2]->number, 1);  // ends bar 1
    EXPECT_EQ(b.bar_beam[3]->number, 2);  // starts bar 2
    EXPECT_EQ(b.bar_beam[5]->number, 2);  // the beam's end belongs to the last bar
    EXPECT_EQ(b.bar_condition[0]->number, 1);
    EXPECT_EQ(b.bar_condition[1]->number, 2);
    EXPECT_EQ(b.bar_support[1]->number, 2);
    EXPECT_EQ(b.bar_support[2]->number, 3);  // support points are not corrected
}

// A row of the check table (k_mod, σ, τ, u) is one evaluation's: the
// stresses of a collective with a smaller utilisation do not replace those
// the governing u follows from.
TEST_F(ResultBufferTest, MergeKeepsTheValuesOfTheGoverningEvaluation) {
    ResultBuffer b, s;
    Alloc_Result_Buffer(b, BufferCode::EC5, {0.0, 1.0}, {0.0}, {0.5});
    Alloc_Result_Buffer(s, BufferCode::EC5, {0.0, 1.0}, {0.0}, {0.5});
    ResultBlock& f = *b.Block(221);
    const ResultBlock& g = *s.Block(221);
    // point 0: the scratch utilisation is smaller; point 1 larger
    const double first[2][10] = {{0.6, -5, 4, 5, 1, 0, 0.5, 0.4, 0.3, 0.5}, {0.6, -1, 1, 1, 0.1, 0, 0.1, 0.1, 0.1, 0.1}};
    const double scr[2][10] = {{0.9, -7, 3, 7, 2, 0, 0.2, 0.45, 0.1, 0.45}, {0.9, -2, 2, 2, 0.2, 0, 0.3, 0.2, 0.2, 0.3}};
    for (int j = 0; j < 2; ++j)
        for (int v = 0; v < 10; ++v) {
            f[STORE_MAIN + v][j] = first[j][v];
            g[STORE_MAIN + v][j] = scr[j][v];
            g[STORE_LEFT + v][j] = 9;  // no left side: never merged
        }
    f[GROUP_MAIN + PAIR_M][0] = -3;
    f[GROUP_MAIN + PAIR_M + 1][0] = 4;
    g[GROUP_MAIN + PAIR_M][0] = -2;
    g[GROUP_MAIN + PAIR_M + 1][0] = 6;
    g[STORE_SUPPORT][0] = 11;
    g[SUPPORT_UTILISATION][0] = 0.7;
    Merge_Check_Block(b, f, g, false, false);
    // point 0: the first evaluation governs and keeps all its values
    for (int v = 0; v < 10; ++v) EXPECT_EQ(f[STORE_MAIN + v][0], first[0][v]) << v;
    // point 1: the larger total brings its k_mod, stresses and parts along
    for (int v = 0; v < 10; ++v) EXPECT_EQ(f[STORE_MAIN + v][1], scr[1][v]) << v;
    EXPECT_EQ(f[MAX_BEAM][0], 0.5);
    EXPECT_EQ(f[MAX_BEAM][1], 0.3);
    EXPECT_EQ(f[STORE_LEFT][0], 0.0);
    EXPECT_EQ(f[GROUP_MAIN + PAIR_M][0], -3);
    EXPECT_EQ(f[GROUP_MAIN + PAIR_M + 1][0], 6);
    EXPECT_EQ(f[STORE_SUPPORT][0], 11);
    EXPECT_EQ(f[MAX_SUPPORT][0], 0.7);
}

}  // namespace
