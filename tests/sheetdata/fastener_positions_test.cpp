// Distribution of fastener positions along a bar, regeneration of a bar's
// positions and the free spacing table.

#include "sheetdata/fastener_positions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/settings.h"

namespace {

struct DistributionCase {
    const char* name;
    int arrangement, from_start, count;
    double first, last, a1, length;
    int result;
    std::vector<double> positions;
};

class DistributionTest : public ::testing::TestWithParam<DistributionCase> {};

TEST_P(DistributionTest, Positions) {
    const DistributionCase& k = GetParam();
    std::vector<double> positions{42};
    EXPECT_EQ(Distribute_Fastener_Positions(k.arrangement, k.from_start, k.count, k.first, k.last, k.a1, k.length,
                                            positions),
              k.result);
    ASSERT_EQ(positions.size(), k.positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) EXPECT_NEAR(positions[i], k.positions[i], 1e-12) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Arrangements, DistributionTest,
    ::testing::Values(
        DistributionCase{"EquidistantFromStart", 0, 1, 10, 0.1, 0.1, 0.5, 2.0, 4, {0.1, 0.6, 1.1, 1.6}},
        DistributionCase{"EquidistantFromEnd", 0, 0, 10, 0.1, 0.1, 0.5, 2.0, 4, {1.9, 1.4, 0.9, 0.4}},
        DistributionCase{"EquidistantCountLimits", 0, 1, 2, 0.1, 0.1, 0.5, 2.0, 2, {0.1, 0.6}},
        DistributionCase{"GroupedOdd", 1, 1, 5, 0.1, 0.1, 0.2, 2.0, 5, {0.1, 0.3, 1.0, 1.7, 1.9}},
        DistributionCase{"GroupedEven", 1, 1, 4, 0.1, 0.2, 0.2, 2.0, 4, {0.1, 0.3, 1.6, 1.8}},
        DistributionCase{"GroupedSingle", 1, 1, 1, 0.1, 0.1, 0.2, 3.0, 1, {1.5}},
        // Groups longer than half the bar stop at the middle.
        DistributionCase{"GroupedCrowded", 1, 1, 8, 0.1, 0.1, 0.4, 2.0, 6, {0.1, 0.5, 0.9, 1.1, 1.5, 1.9}},
        DistributionCase{"NoCount", 0, 1, 0, 0.1, 0.1, 0.5, 2.0, 0, {}},
        DistributionCase{"FreeWritesNothing", 2, 1, 3, 0.1, 0.1, 0.5, 2.0, 3, {}}),
    [](const ::testing::TestParamInfo<DistributionCase>& info) { return std::string(info.param.name); });

class RegenerateTest : public ::testing::Test {
protected:
    void SetUp() override { Reset_Component_Settings(); }
    void TearDown() override { Reset_Component_Settings(); }
};

TEST_F(RegenerateTest, RebuildsThePositionsOfAReinforcedBar) {
    TimberElement e;
    e.left.kind = REINF_TIMBER;
    e.arrangement = FASTENERS_EQUIDISTANT;
    e.auto_end_distances = 1;
    e.position_count = 10;
    e.distances = {0.5, 0.05, 0.05, 0.1, 0.1};
    EXPECT_EQ(Regenerate_Fastener_Positions(2.0, e), 0);
    EXPECT_EQ(e.position_count, 4);
    ASSERT_EQ(e.positions.size(), 4u);
    EXPECT_NEAR(e.positions[3], 1.6, 1e-12);

    // Nothing changes without reinforcement, with the free arrangement, for
    // built-up sections or without a count.
    const std::vector<double> kept = e.positions;
    auto unchanged = [&](TimberElement x) {
        Regenerate_Fastener_Positions(5.0, x);
        return x.positions == kept;
    };
    TimberElement none = e;
    none.left.kind = REINF_NONE;
    EXPECT_TRUE(unchanged(none));
    TimberElement free = e;
    free.arrangement = FASTENERS_FREE;
    EXPECT_TRUE(unchanged(free));
    TimberElement zero = e;
    zero.position_count = 0;
    EXPECT_TRUE(unchanged(zero));
    Component_Settings().Component_Variant = VARIANT_BUILT_UP;
    EXPECT_TRUE(unchanged(e));
}

// A count read from a damaged file does not make the bar hold more than the
// limit, and a zero spacing does not loop.
TEST_F(RegenerateTest, HugeCountsAreBounded) {
    TimberElement e;
    e.right.kind = REINF_U;
    e.auto_end_distances = 1;
    e.position_count = 2000000000;
    e.distances = {0.0, 0, 0, 0.1, 0.1};
    Regenerate_Fastener_Positions(2.0, e);
    EXPECT_EQ(e.position_count, MAX_GENERATED_POSITIONS);
    EXPECT_EQ(e.positions.size(), static_cast<std::size_t>(MAX_GENERATED_POSITIONS));
}

TEST(FreeSpacingTest, RowsBecomePositions) {
    const FreeSpacingResult r = Free_Spacings_To_Positions({50, 100, 100});
    ASSERT_EQ(r.positions.size(), 3u);
    EXPECT_NEAR(r.positions[0], 0.05, 1e-12);
    EXPECT_NEAR(r.positions[1], 0.15, 1e-12);
    EXPECT_NEAR(r.positions[2], 0.25, 1e-12);
    EXPECT_EQ(r.a1, 50);
    const FreeSpacingResult empty = Free_Spacings_To_Positions({});
    EXPECT_TRUE(empty.positions.empty());
    EXPECT_EQ(empty.a1, 9999);
}

// The table read into the working copy: positions, count and a1 from the
// rows; a table holds at most 999 rows, those beyond are dropped (1000 rows
// of 1 mm end at 0.999 m); an empty one leaves no fastener and a1 as it was.
TEST(FreeSpacingTest, TableIntoTheWorkingCopy) {
    SegmentSheetValues w;
    w.distances[0] = 250;
    std::vector<double> rows{50, 100, 100};
    Read_Free_Spacing_Table(w, rows);
    EXPECT_EQ(w.count, 3);
    EXPECT_NEAR(w.free_positions[2], 0.25, 1e-12);
    EXPECT_EQ(w.distances[0], 50);

    std::vector<double> many(1000, 1.0);
    Read_Free_Spacing_Table(w, many);
    EXPECT_EQ(many.size(), 999u);
    EXPECT_EQ(w.count, 999);
    EXPECT_NEAR(w.free_positions[998], 0.999, 1e-9);
    EXPECT_EQ(w.distances[0], 1);

    std::vector<double> none;
    Read_Free_Spacing_Table(w, none);
    EXPECT_EQ(w.count, 0);
    EXPECT_EQ(w.distances[0], 1);
}

}  // namespace
