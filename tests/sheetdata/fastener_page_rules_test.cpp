// Rules of the fastener page: activity and families by the reinforcements,
// the pictures, and the corrections of one build.

#include "sheetdata/fastener_page_rules.h"

#include <gtest/gtest.h>

#include "materials/fastener_catalogue.h"
#include "model/settings.h"

namespace {

TEST(FastenerPageRules, ActivityAndFamiliesByReinforcements) {
    struct Case {
        int variant, section_kind, left, right;
        bool active;
        int mask;
    };
    const Case cases[] = {
        {VARIANT_BUILT_UP, 0, REINF_NONE, REINF_NONE, false, 23},
        {VARIANT_BUILT_UP, 3, REINF_NONE, REINF_NONE, true, 23},
        {VARIANT_REINFORCED_BEAM, 0, REINF_TIMBER, REINF_PLATE, true, 11},
        {VARIANT_REINFORCED_BEAM, 0, REINF_TIMBER, REINF_TIMBER, true, 7},
        {VARIANT_REINFORCED_BEAM, 0, REINF_TIMBER, REINF_NONE, true, 7},
        {VARIANT_REINFORCED_BEAM, 0, REINF_U, REINF_TIMBER, true, 11},
        {VARIANT_REINFORCED_BEAM, 0, REINF_NONE, REINF_TIMBER, true, 7},
        {VARIANT_REINFORCED_BEAM, 0, REINF_NONE, REINF_L, true, 11},
        {VARIANT_FLOOR, 0, REINF_NONE, REINF_NONE, false, 11},
    };
    for (const Case& k : cases) {
        const FastenerPageActivity a = Fastener_Page_Activity(k.variant, k.section_kind, k.left, k.right);
        EXPECT_EQ(a.active, k.active) << k.variant << " " << k.left << " " << k.right;
        EXPECT_EQ(a.mask, k.mask) << k.variant << " " << k.left << " " << k.right;
    }
}

// A timber side and a steel plate with ring connector A1 show A1 and its
// steel counterpart B1; a steel side alone shows the counterpart; a bolt has
// no counterpart, so only one picture.
TEST(FastenerPageRules, PicturesOfKindAndCounterpart) {
    FastenerPictures p = Fastener_Page_Pictures(VARIANT_REINFORCED_BEAM, REINF_TIMBER, REINF_PLATE, kFastenerRingA1);
    EXPECT_EQ(p.first, kFastenerRingA1);
    EXPECT_EQ(p.second, kFastenerDiscB1);
    p = Fastener_Page_Pictures(VARIANT_REINFORCED_BEAM, REINF_U, REINF_NONE, kFastenerDiscC1);
    EXPECT_EQ(p.first, kFastenerDiscC2);
    EXPECT_EQ(p.second, -3);
    p = Fastener_Page_Pictures(VARIANT_REINFORCED_BEAM, REINF_TIMBER, REINF_PLATE, kFastenerBolt);
    EXPECT_EQ(p.first, kFastenerBolt);
    EXPECT_EQ(p.second, -3);
    p = Fastener_Page_Pictures(VARIANT_BUILT_UP, REINF_NONE, REINF_NONE, 3);
    EXPECT_EQ(p.first, 3);
}

class FastenerPageBuild : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Component_Settings();
        Init_Dowel_Bolt_Diameters();
        w.element.left.kind = REINF_TIMBER;
        w.element.left.material_type = 0;
    }
    void TearDown() override { Reset_Component_Settings(); }
    SegmentSheetValues w;
    FastenerPageCode ec5{true, false, false, false};
};

TEST_F(FastenerPageBuild, TypedValuesAreCorrected) {
    ComponentSettings& c = Component_Settings();
    c.section_height = 24;
    TimberElement& e = w.element;
    e.rows = 9;
    e.a2 = 400;
    e.fu_k = 200;
    e.staple_angle = 120;
    Apply_Fastener_Page_Rules(w, c, kFastenerStaple, ec5);
    EXPECT_EQ(e.rows, 1);
    EXPECT_DOUBLE_EQ(e.a2, 240);
    EXPECT_DOUBLE_EQ(e.fu_k, 360);
    EXPECT_DOUBLE_EQ(e.staple_angle, 90);
}

// Bolts take grade 23 when they held a dowel grade, dowels 29; a screw above
// 8 mm is predrilled, one of 8 mm is left to the user; a washer is at least
// three diameters.
TEST_F(FastenerPageBuild, GradesPredrillingAndWashers) {
    const ComponentSettings& c = Component_Settings();
    TimberElement& e = w.element;
    e.bolt_steel_grade = 30;
    e.washer_auto = 1;
    e.washer_3d = 0;
    e.detail_auto = 10;
    Apply_Fastener_Page_Rules(w, c, kFastenerBolt, ec5);
    EXPECT_EQ(e.bolt_steel_grade, 23);
    EXPECT_GT(e.d, 0);
    EXPECT_DOUBLE_EQ(e.detail_auto, 3 * e.d);
    Apply_Fastener_Page_Rules(w, c, kFastenerDowel, ec5);
    EXPECT_EQ(e.bolt_steel_grade, 29);

    e.detail_int = 1;  // free parameters
    e.d = 10;
    e.flag_v17 = 0;
    Apply_Fastener_Page_Rules(w, c, 2, ec5);
    EXPECT_EQ(e.flag_v17, 1);
    e.d = 8;
    e.flag_v17 = 0;
    Apply_Fastener_Page_Rules(w, c, 2, ec5);
    EXPECT_EQ(e.flag_v17, 0);
    // Threaded rods only where the annex offers them.
    e.threaded_rod = 1;
    Apply_Fastener_Page_Rules(w, c, kFastenerBolt, ec5);
    EXPECT_EQ(e.threaded_rod, 0);
    e.threaded_rod = 1;
    Apply_Fastener_Page_Rules(w, c, kFastenerBolt, FastenerPageCode{});
    EXPECT_EQ(e.threaded_rod, 1);
}

// Species options of screw systems: cleared while predrilled; "Douglasie"
// needs a softwood part, "Fichte, Tanne, Kiefer" a solid or glulam part.
TEST_F(FastenerPageBuild, SpeciesOfScrewSystems) {
    ComponentSettings& c = Component_Settings();
    TimberElement& e = w.element;
    e.species_spruce = e.species_douglas = 1;
    Apply_Fastener_Page_Rules(w, c, kFastenerAssyZ, ec5);
    EXPECT_EQ(e.species_spruce, 1);
    EXPECT_EQ(e.species_douglas, 1);
    c.material_type[0] = 2;
    e.left.material_type = 2;
    e.right.material_type = 10;
    Apply_Fastener_Page_Rules(w, c, kFastenerAssyZ, ec5);
    EXPECT_EQ(e.species_spruce, 1);
    EXPECT_EQ(e.species_douglas, 0);
    e.flag_v17 = 1;
    Apply_Fastener_Page_Rules(w, c, kFastenerAssyZ, ec5);
    EXPECT_EQ(e.species_spruce, 0);
}

}  // namespace
