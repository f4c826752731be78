// Alternate or both-sided fasteners on the fastener page.

#include "sheetdata/fastener_side.h"

#include <gtest/gtest.h>

#include "model/settings.h"

namespace {

class FastenerSideTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        Reset_Component_Settings();
        Reset_Segment_Sheet_Values();
    }
};

// Two U profiles (web 7 mm) on a 100 mm beam: a 200 mm bolt from both
// sides runs through the beam, 55 mm nails of 4 mm hold in it apart.
TEST_F(FastenerSideTest, BoltsThatDoNotFitFromBothSidesAlternate) {
    Component_Settings().section_width = 10;
    SegmentSheetValues& w = Segment_Sheet_Values();
    TimberElement& e = w.element;
    e.left.kind = e.right.kind = REINF_U;
    e.left.profile.values[2] = e.right.profile.values[2] = 0.7;
    e.fastener_kind = 30;
    e.d = 12;
    e.l = 200;
    e.layout_int = 1;
    e.rows = 1;
    EXPECT_EQ(Settle_Fastener_Side(w), SIDE_INACTIVE);
    EXPECT_EQ(e.layout_int, 0);
    EXPECT_EQ(e.rows, 2);

    e.fastener_kind = 0;
    e.d = 4;
    e.l = 55;
    e.layout_int = 1;
    e.rows = 1;
    EXPECT_EQ(Settle_Fastener_Side(w), SIDE_ACTIVE);
    EXPECT_EQ(e.layout_int, 1);
    EXPECT_EQ(e.rows, 1);

    // One side without reinforcement: both-sided, nothing offered.
    e.right.kind = REINF_NONE;
    e.layout_int = 0;
    EXPECT_EQ(Settle_Fastener_Side(w), SIDE_NOT_SHOWN);
    EXPECT_EQ(e.layout_int, 1);
}

TEST_F(FastenerSideTest, StackedPartsChooseAboveOrBelow) {
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_BUILT_UP;
    c.section_kind = 3;
    SegmentSheetValues& w = Segment_Sheet_Values();
    w.element.layout_int = 0;
    w.element.rows = 1;
    EXPECT_EQ(Settle_Fastener_Side(w), SIDE_ABOVE_OR_BELOW);
    EXPECT_EQ(w.element.rows, 1);
}

}  // namespace
