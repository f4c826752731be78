// Joint and rotational stiffness of the fastener rows, and the fastener
// count of built-up sections.

#include "sheetdata/joint_stiffness.h"

#include <gtest/gtest.h>

#include "model/settings.h"
#include "sheetdata/segment_values.h"

namespace {

TEST(JointStiffnessTest, RotationalStiffnessOfRows) {
    const double s = 1500;
    EXPECT_EQ(Calc_Rotational_Stiffness(s, 1, 40), 0);
    EXPECT_NEAR(Calc_Rotational_Stiffness(s, 2, 40), 800 * s, 1e-6);   // 2 rows at ±20 mm
    EXPECT_NEAR(Calc_Rotational_Stiffness(s, 3, 40), 3200 * s, 1e-6);  // ±40, middle row nothing
    EXPECT_NEAR(Calc_Rotational_Stiffness(s, 4, 40), s * 2 * (20 * 20 + 60 * 60), 1e-6);
    EXPECT_NEAR(Calc_Rotational_Stiffness(s, 5, 30), s * 2 * (30 * 30 + 60 * 60), 1e-6);
    EXPECT_EQ(Calc_Rotational_Stiffness(s, 0, 40), 0);
}

TEST(JointStiffnessTest, AlternateNailsAndScrewsHalveTheJoint) {
    EXPECT_EQ(Calc_Joint_Stiffness(1000, 2, 0, 0), 1000);   // nail, alternate
    EXPECT_EQ(Calc_Joint_Stiffness(1000, 2, 0, 1), 2000);   // nail, both sides
    EXPECT_EQ(Calc_Joint_Stiffness(1000, 2, 5, 0), 1000);   // wood screw
    EXPECT_EQ(Calc_Joint_Stiffness(1000, 2, 30, 0), 2000);  // bolt
}

// The count is a whole number first; the end distances close the length.
TEST(JointStiffnessTest, BuiltUpCountIsWholeAndEndsFollow) {
    const FastenerCount c = Calc_Built_Up_Fastener_Count(2450, 100);
    EXPECT_EQ(c.count, 24);
    EXPECT_NEAR(c.first, 75, 1e-9);
    EXPECT_NEAR(c.last, 75, 1e-9);
    EXPECT_NEAR(c.first + 100 * (c.count - 1) + c.last, 2450, 1e-9);
    EXPECT_EQ(Calc_Built_Up_Fastener_Count(2450, 0).count, 0);
}

// On the page: the chosen kind is the one computed, a wood screw stays a
// wood screw in built-up sections.
TEST(JointStiffnessTest, PageValuesUseTheChosenKind) {
    Reset_Component_Settings();
    Reset_Segment_Sheet_Values();
    Component_Settings().Component_Variant = VARIANT_BUILT_UP;
    SegmentSheetValues& w = Segment_Sheet_Values();
    w.list_position = 3;  // wood screws
    w.loaded_position = -99;
    Fastener_Sub_Choice(w.element, 0) = 1;
    Fastener_Sub_Choice(w.element, 1) = 1;
    w.marked_length = 2.45;
    w.distances[0] = 100;
    Calc_Fastener_Page_Values();
    EXPECT_EQ(w.current_kind, 6);
    EXPECT_EQ(w.built_up_count, 24);
    EXPECT_NEAR(w.built_up_first, 75, 1e-9);
    Reset_Component_Settings();
    Reset_Segment_Sheet_Values();
}

}  // namespace
