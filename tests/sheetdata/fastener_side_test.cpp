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

// Boards of 24 mm on a 60 mm beam, nails 4 x 60 mm: each ends 36 mm deep,
// 24 mm short of the far face. Predrilled ("vorgebohrt") the two tips may
// not overlap, and 36 + 36 mm do within 60 mm; the special nails'
// predrilling within the core does not decide it.
TEST_F(FastenerSideTest, PredrilledNailsMustNotOverlap) {
    Component_Settings().section_width = 6;
    SegmentSheetValues& w = Segment_Sheet_Values();
    TimberElement& e = w.element;
    e.left.kind = e.right.kind = REINF_TIMBER;
    w.left_b = w.right_b = 24;
    e.fastener_kind = 0;
    e.d = 4;
    e.l = 60;
    const struct {
        int vorgebohrt, within_core, offer;
    } cases[] = {{0, 0, SIDE_ACTIVE}, {0, 1, SIDE_ACTIVE}, {1, 0, SIDE_INACTIVE}};
    for (const auto& c : cases) {
        e.flag_v17 = c.vorgebohrt;
        e.predrilled = c.within_core;
        e.layout_int = 1;
        EXPECT_EQ(Settle_Fastener_Side(w), c.offer) << c.vorgebohrt << c.within_core;
    }
}

// Nothing fastened across a joint: a beam without reinforcement, a built-up
// section of one part. No choice, and the mode stays as it is.
TEST_F(FastenerSideTest, NoJointKeepsTheMode) {
    SegmentSheetValues& w = Segment_Sheet_Values();
    w.element.fastener_kind = 0;
    w.element.d = 4;
    w.element.l = 60;
    for (int variant : {VARIANT_REINFORCED_BEAM, VARIANT_BUILT_UP}) {
        Component_Settings().Component_Variant = variant;
        Component_Settings().section_kind = 0;
        w.element.layout_int = 0;
        w.element.rows = 1;
        EXPECT_EQ(Settle_Fastener_Side(w), SIDE_NOT_SHOWN) << variant;
        EXPECT_EQ(w.element.layout_int, 0) << variant;
    }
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
