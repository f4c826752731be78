// Rules of the reinforcement page on the working copy.

#include "sheetdata/reinforcement_rules.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/settings.h"
#include "nad/nad_ec5.h"

namespace {

// Switching a timber side (glulam, grade 3) to a U profile takes steel grade
// 5 and type 12; back to timber, the type is reset to softwood and the grade
// index stays 5. The upper bits of the grade word are kept.
TEST(ReinforcementRules, KindChangesCorrectTypeAndGrade) {
    ReinforcementSide side;
    side.kind = REINF_TIMBER;
    side.material_type = 2;
    int word = STEEL_GRADE_EC_FLAG | 3;
    Apply_Side_Rules(side, word, 200, false, false);
    EXPECT_EQ(side.material_type, 2);
    EXPECT_EQ(Side_Grade(word), 3);
    side.kind = REINF_U;
    Apply_Side_Rules(side, word, 200, false, false);
    EXPECT_EQ(side.material_type, STEEL_MATERIAL_TYPE);
    EXPECT_EQ(word, STEEL_GRADE_EC_FLAG | 5);
    side.kind = REINF_TIMBER;
    Apply_Side_Rules(side, word, 200, false, false);
    EXPECT_EQ(side.material_type, 0);
    EXPECT_EQ(Side_Grade(word), 5);
    // A plate keeps a grade that is neither 5 nor 7 (none is shown chosen).
    side.kind = REINF_PLATE;
    Set_Side_Grade(word, 2);
    Apply_Side_Rules(side, word, 200, false, false);
    EXPECT_EQ(side.material_type, STEEL_MATERIAL_TYPE);
    EXPECT_EQ(Side_Grade(word), 2);
}

// k_h under DIN EN 1995-1-1: solid timber min((150/h)^0.2, 1.3) (3.2(3)),
// glulam min((600/h)^0.1, 1.1) (3.3(3)); 1 while not raised. The NCI
// increase stays only for glulam while the annex applies it; under DIN 1052
// both fields keep what they held.
TEST(ReinforcementRules, DepthFactorAndNciIncrease) {
    NadEC5Params annex;
    Reset_Component_Settings();
    Component_Settings().Design_Norm = NORM_EC5;
    Design_EC5_Nad_Params = &annex;
    ReinforcementSide side;
    side.kind = REINF_TIMBER;
    side.material_type = 0;
    side.kh_increase = 1;
    side.nci_increase = 1;
    int word = 5;
    Apply_Side_Rules(side, word, 100, true, true);
    EXPECT_NEAR(side.kh, std::pow(150.0 / 100, 0.2), 1e-4);
    EXPECT_EQ(side.nci_increase, 0);  // not glulam
    side.material_type = 2;
    side.nci_increase = 1;
    word = 3;
    Apply_Side_Rules(side, word, 300, true, true);
    EXPECT_NEAR(side.kh, std::pow(600.0 / 300, 0.1), 1e-4);
    EXPECT_EQ(side.nci_increase, 1);
    Apply_Side_Rules(side, word, 300, true, false);
    EXPECT_EQ(side.nci_increase, 0);
    side.kh_increase = 0;
    Apply_Side_Rules(side, word, 300, true, false);
    EXPECT_DOUBLE_EQ(side.kh, 1.0);
    side.kh = 1.25;
    side.kh_increase = 1;
    side.nci_increase = 1;
    Apply_Side_Rules(side, word, 300, false, false);
    EXPECT_DOUBLE_EQ(side.kh, 1.25);
    EXPECT_EQ(side.nci_increase, 1);
    Design_EC5_Nad_Params = nullptr;
}

TEST(ReinforcementRules, MainBeamStateAndHeight) {
    SegmentSheetValues w;
    w.element.main_beam_state = MAIN_BEAM_MISSING;
    w.main_height = 120;
    Apply_Main_Beam_Rules(w, 36);
    EXPECT_EQ(w.element.main_beam_state, MAIN_BEAM_INTACT);  // no reinforcement
    EXPECT_DOUBLE_EQ(w.main_height, 360);
    w.element.left.kind = REINF_PLATE;
    w.element.main_beam_state = MAIN_BEAM_MISSING;
    Apply_Main_Beam_Rules(w, 36);
    EXPECT_EQ(w.element.main_beam_state, MAIN_BEAM_MISSING);
    EXPECT_DOUBLE_EQ(w.main_height, 0);
    w.element.main_beam_state = MAIN_BEAM_WEAKENED;
    w.main_height = -5;
    Apply_Main_Beam_Rules(w, 36);
    EXPECT_DOUBLE_EQ(w.main_height, 0);
    EXPECT_DOUBLE_EQ(Clamp_Height_Input(3), 10);
}

}  // namespace
