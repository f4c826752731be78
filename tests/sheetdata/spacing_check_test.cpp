// The connection check of the spacing page: the records handed to the
// connection design per joint, and the spacing messages.

#include "sheetdata/spacing_check.h"

#include <gtest/gtest.h>

#include "materials/fastener_catalogue.h"
#include "model/settings.h"
#include "sheetdata/segment_values.h"

namespace {

class SpacingCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Component_Settings();
        Reset_Segment_Sheet_Values();
        Reset_Spacing_Joints();
        Init_Dowel_Bolt_Diameters();
        ComponentSettings& c = Component_Settings();
        c.section_width = 12;
        c.section_height = 40;
    }
    void TearDown() override {
        Reset_Component_Settings();
        Reset_Segment_Sheet_Values();
        Reset_Spacing_Joints();
    }
    // Timber or steel sides of 30 cm height with the fastener `kind`.
    static SegmentSheetValues& Sides(int left, int right, int kind) {
        SegmentSheetValues& w = Segment_Sheet_Values();
        TimberElement& e = w.element;
        e.left.kind = left;
        e.right.kind = right;
        for (ReinforcementSide* s : {&e.left, &e.right}) {
            s->material_type = s->kind == REINF_TIMBER ? 0 : STEEL_MATERIAL_TYPE;
            s->profile.values = {20, 7.5, 0.85, 1.15, 1, 1, 1, 32.2};
        }
        e.steel_grade_left = e.steel_grade_right = 5;
        w.left_h = w.right_h = 300;
        w.left_b = w.right_b = 60;
        w.list_position = Fastener_List_Position_Of(kind);
        w.loaded_kind_unshowable = false;
        e.fastener_kind = kind;
        e.d = 12;
        e.l = 240;
        e.fu_k = 800;
        e.bolt_diameter_index = 3;
        e.rows = 1;
        return w;
    }
};

TEST_F(SpacingCheckTest, ShearPlanesAndKindsOfBeamJoints) {
    Sides(REINF_U, REINF_U, kFastenerNail);
    Calc_Spacing_Sheet_Connections(VARIANT_REINFORCED_BEAM, nullptr, nullptr);
    const auto& j = Spacing_Joints();
    EXPECT_TRUE(j[0].computed);
    EXPECT_EQ(j[0].in.shear_planes, 1);
    EXPECT_DOUBLE_EQ(j[0].in.t1, 8.5);  // the profile's web, mm
    EXPECT_DOUBLE_EQ(j[0].in.t2, 120);  // the main beam's width, mm
    Sides(REINF_TIMBER, REINF_TIMBER, kFastenerDowel);
    Calc_Spacing_Sheet_Connections(VARIANT_REINFORCED_BEAM, nullptr, nullptr);
    EXPECT_EQ(j[0].in.shear_planes, 2);
    EXPECT_EQ(j[1].in.shear_planes, 2);
    EXPECT_DOUBLE_EQ(j[0].in.alpha_1, 90);
    // A disc connector C1 beside a steel plate is computed as its steel
    // counterpart C2; a bolt with 600 N/mm², a wood screw with the page's f_u,k.
    Sides(REINF_TIMBER, REINF_PLATE, kFastenerDiscC1);
    Calc_Spacing_Sheet_Connections(VARIANT_REINFORCED_BEAM, nullptr, nullptr);
    EXPECT_EQ(j[0].in.fastener_kind, kFastenerDiscC1);
    EXPECT_EQ(j[1].in.fastener_kind, kFastenerDiscC2);
    Sides(REINF_TIMBER, REINF_NONE, kFastenerBolt);
    Calc_Spacing_Sheet_Connections(VARIANT_REINFORCED_BEAM, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(j[0].in.f_uk, 600);
    EXPECT_FALSE(j[1].computed);
    Sides(REINF_TIMBER, REINF_NONE, 2);
    Calc_Spacing_Sheet_Connections(VARIANT_REINFORCED_BEAM, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(j[0].in.f_uk, 800);
}

// Kind 6 joins its flanges beside the web with two shear planes as soon as
// b1 + b0 + 4 d reaches the fastener length, equality included.
TEST_F(SpacingCheckTest, FlangeJointsOfBuiltUpSections) {
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_BUILT_UP;
    c.section_kind = 6;
    c.part_width = {6, 8, 8};
    c.part_height = {30, 4, 4};
    SegmentSheetValues& w = Sides(REINF_NONE, REINF_NONE, kFastenerBolt);
    w.element.d = 12;
    w.element.l = 80 + 60 + 4 * 12;
    int upper = 0, lower = 0;
    Calc_Spacing_Sheet_Connections(VARIANT_BUILT_UP, &upper, &lower);
    EXPECT_EQ(upper, 2);
    EXPECT_EQ(lower, 2);
    EXPECT_DOUBLE_EQ(Spacing_Joints()[2].in.t1, 80);
    EXPECT_DOUBLE_EQ(Spacing_Joints()[2].in.t2, 60);
    EXPECT_DOUBLE_EQ(Spacing_Joints()[2].in.alpha_1, 0);
    w.element.l -= 1;
    Calc_Spacing_Sheet_Connections(VARIANT_BUILT_UP, &upper, &lower);
    EXPECT_EQ(upper, 1);
    // Section kind 3 has no lower joint.
    c.section_kind = 3;
    lower = -7;
    Calc_Spacing_Sheet_Connections(VARIANT_BUILT_UP, &upper, &lower);
    EXPECT_EQ(lower, -7);
    EXPECT_FALSE(Spacing_Joints()[3].computed);
}

// Messages of a beam's spacings: a1 below the governing a1,min, a main beam
// lower than twice a4,t.
TEST_F(SpacingCheckTest, ReinforcementSpacingMessages) {
    SegmentSheetValues& w = Sides(REINF_TIMBER, REINF_TIMBER, kFastenerBolt);
    w.distances[0] = 1000;
    SpacingCheck r = Check_Reinforcement_Spacings();
    ASSERT_EQ(r.calc_code, 0);
    ASSERT_TRUE(r.shown[0] && r.shown[1]);
    EXPECT_GT(r.rk[0], 0);
    EXPECT_GT(r.governing_a1, 0);
    EXPECT_EQ(r.code, 0);
    w.distances[0] = r.governing_a1 - 1;
    EXPECT_EQ(Check_Reinforcement_Spacings().code, 1019);
    w.distances[0] = 1000;
    // Three rows that do not fit into the left reinforcement.
    w.element.rows = 3;
    w.element.a2 = 140;
    EXPECT_EQ(Check_Reinforcement_Spacings().code, 123);
    w.element.rows = 1;
    Component_Settings().section_height = 1;
    EXPECT_EQ(Check_Reinforcement_Spacings().code, 136);
}

}  // namespace
