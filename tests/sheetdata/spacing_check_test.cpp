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
    w.element.a2_minimal = 1;  // a typed row spacing
    w.element.a2 = 140;
    EXPECT_EQ(Check_Reinforcement_Spacings().code, 123);
    w.element.rows = 1;
    Component_Settings().section_height = 1;
    EXPECT_EQ(Check_Reinforcement_Spacings().code, 136);
}

// Spacings left to the minimum ("minimal" box cleared) take the governing
// minimum of the check before they are checked. By hand (DIN EN 1995-1-1
// Tables 8.4 and 8.5, and DIN 1052 alike): bolts a2 = 4 d, dowels a2 = 3 d
// at any angle; a bolt along the grain a1 = (4 + |cos 0°|) d = 5 d.
struct MinimumCase {
    const char* name;
    int kind;
    int a2_entered;  // the box: 1 keeps the typed spacing
    double expected_a2;
};
class MinimumRowSpacing : public SpacingCheckTest, public ::testing::WithParamInterface<MinimumCase> {};

TEST_P(MinimumRowSpacing, BeamRowsTakeTheGoverningA2) {
    const MinimumCase& m = GetParam();
    SegmentSheetValues& w = Sides(REINF_TIMBER, REINF_TIMBER, m.kind);
    w.distances[0] = 1000;
    w.element.rows = 2;
    w.element.a2 = 10;
    w.element.a2_minimal = m.a2_entered;
    const SpacingCheck r = Check_Reinforcement_Spacings();
    ASSERT_EQ(r.calc_code, 0);
    EXPECT_DOUBLE_EQ(r.governing_a2, m.kind == kFastenerBolt ? 4 * 12 : 3 * 12);
    EXPECT_DOUBLE_EQ(w.minimum_a2, r.governing_a2);
    EXPECT_DOUBLE_EQ(w.element.a2, m.expected_a2);
    // Taken again on the next build, also when nothing changed since.
    w.element.a2 = 10;
    EXPECT_EQ(Apply_Minimum_Spacings(w, VARIANT_REINFORCED_BEAM), m.a2_entered == 0);
    EXPECT_DOUBLE_EQ(w.element.a2, m.expected_a2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MinimumRowSpacing,
                         ::testing::Values(MinimumCase{"BoltMinimal", kFastenerBolt, 0, 48},
                                           MinimumCase{"BoltEntered", kFastenerBolt, 1, 10},
                                           MinimumCase{"DowelMinimal", kFastenerDowel, 0, 36}),
                         [](const auto& info) { return std::string(info.param.name); });

// Built-up I-section (kind 5) joined by bolts of 12 mm: with both boxes
// cleared a1 becomes 60 mm and a 48 mm, and neither 1019 nor 23 is reported;
// a typed a of 40 mm below 4 d is reported (23). Nothing is known before a
// check: a fresh copy keeps its values.
TEST_F(SpacingCheckTest, BuiltUpSpacingsTakeTheGoverningA1AndA2) {
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_BUILT_UP;
    c.section_kind = 5;
    c.material_type = {0, 0, 0};
    c.grade = {5, 5, 5};
    c.part_width = {20, 20, 20};
    c.part_height = {30, 6, 6};
    SegmentSheetValues& w = Sides(REINF_NONE, REINF_NONE, kFastenerBolt);
    w.element.l = 420;
    w.element.rows = 2;
    w.element.a2 = 40;
    w.distances[0] = 10;
    w.element.a2_minimal = 0;
    w.element.second_minimal = 0;
    EXPECT_FALSE(Apply_Minimum_Spacings(w, VARIANT_BUILT_UP));
    EXPECT_DOUBLE_EQ(w.distances[0], 10);
    SpacingCheck r = Check_Flange_Spacings();
    ASSERT_EQ(r.calc_code, 0);
    ASSERT_TRUE(r.shown[0] && r.shown[1]);
    EXPECT_DOUBLE_EQ(w.distances[0], 5 * 12);
    EXPECT_DOUBLE_EQ(w.element.a2, 4 * 12);
    EXPECT_EQ(r.code, 0);
    // Entered values stay and are checked: a = 40 mm < 48 mm.
    w.element.a2_minimal = 1;
    w.element.second_minimal = 1;
    w.element.a2 = 40;
    w.distances[0] = 70;
    r = Check_Flange_Spacings();
    EXPECT_DOUBLE_EQ(w.distances[0], 70);
    EXPECT_EQ(r.code, 23);
    // The box set but no spacing typed ("0.0 mm minimal"): the rows take
    // a2,min = 4 d = 48 mm and the box is cleared, no 23.
    w.element.a2 = 0;
    r = Check_Flange_Spacings();
    EXPECT_DOUBLE_EQ(w.element.a2, 4 * 12);
    EXPECT_EQ(w.element.a2_minimal, 0);
    EXPECT_EQ(r.code, 0);
    w.element.a2_minimal = 1;
    // Beams have no a1 box: a1 stays whatever the flag holds.
    w.element.second_minimal = 0;
    Apply_Minimum_Spacings(w, VARIANT_REINFORCED_BEAM);
    EXPECT_DOUBLE_EQ(w.distances[0], 70);
}

// The messages of a built-up I-section (kind 5) joined by 12 mm bolts along
// the grain, by hand (DIN 1052 and DIN EN 1995-1-1 Table 8.4 alike): a1,min =
// (4 + |cos 0°|) d = 60 mm, a2,min = 4 d = 48 mm, a4,c,min = 3 d = 36 mm. Two
// rows at a = 48 mm need a web of a + 2 a4,c = 120 mm (124 when narrower),
// a below a2,min is 23 (also where the web is too narrow), a1 below a1,min
// is 1019.
TEST_F(SpacingCheckTest, BuiltUpWebAndSpacingMessages) {
    const struct {
        const char* name;
        double web_cm, a, a1;
        int code;
    } cases[] = {
        {"web of 120 mm holds two rows", 12, 48, 60, 0},
        {"web of 110 mm too narrow", 11, 48, 60, 124},
        {"row spacing below a2,min", 20, 47, 60, 23},
        {"too narrow and row spacing below a2,min", 11, 47, 60, 23},
        {"a1 below a1,min", 20, 48, 59, 1019},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        ComponentSettings& c = Component_Settings();
        c.Component_Variant = VARIANT_BUILT_UP;
        c.section_kind = 5;
        c.material_type = {0, 0, 0};
        c.grade = {5, 5, 5};
        c.part_width = {t.web_cm, 20, 20};
        c.part_height = {30, 6, 6};
        SegmentSheetValues& w = Sides(REINF_NONE, REINF_NONE, kFastenerBolt);
        w.element.l = 420;
        w.element.rows = 2;
        w.element.a2_minimal = 1;
        w.element.second_minimal = 1;
        w.element.a2 = t.a;
        w.distances[0] = t.a1;
        const SpacingCheck r = Check_Flange_Spacings();
        ASSERT_EQ(r.calc_code, 0);
        EXPECT_DOUBLE_EQ(r.governing_a1, 60);
        EXPECT_DOUBLE_EQ(r.governing_a2, 48);
        EXPECT_DOUBLE_EQ(r.a4_min[0], 36);
        EXPECT_EQ(r.code, t.code);
    }
}

}  // namespace
