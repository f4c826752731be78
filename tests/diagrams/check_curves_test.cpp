// Check-view curves and deflection check diagrams from fixture check
// buffers: the run chosen by the view, shared ranges of the members of one
// quantity, and what a view without a run or a part without a
// reinforcement draws (nothing).

#include "diagram_frame_fixture.h"
#include "diagrams/check_curves.h"
#include "diagrams/deflection_diagrams.h"
#include "model/norm.h"

namespace {

class CheckCurveTest : public DiagramTest {
protected:
    void SetUp() override {
        DiagramTest::SetUp();
        Make_Beam({4.0});
        Alloc_Result_Buffer(Check_Run_State().EC5_Results, BufferCode::EC5, {0, 1, 2, 3, 4}, {0, 4}, {1, 3});
        ResultBlock& uls = *Check_Run_State().EC5_Results.Block(CHECK_TYPE_EC5_ULS);
        uls[12][2] = 8.0;   // minimum moment of the main beam
        uls[13][2] = 20.0;  // maximum moment of the main beam
        uls[3][2] = 2.0;    // left reinforcement
        uls[2][2] = -30.0;  // its minimum
        uls[67][2] = 11.0;  // bending stress of the main beam
        uls[57][2] = 4.0;   // of a left timber reinforcement
        ResultBlock& fire = *Check_Run_State().EC5_Results.Block(CHECK_TYPE_EC5_FIRE);
        fire[13][2] = 5.0;
        ResultBlock& d = *Check_Run_State().EC5_Results.Block(CHECK_TYPE_EC5_DEFLECTION);
        d[d.Result_Array(0)][2] = -1.0;  // inst minimum
        d[d.Result_Array(1)][2] = 6.0;   // inst maximum
        d[d.Result_Array(2)][2] = 9.0;   // inst governing
    }
    void TearDown() override {
        Release_Result_Buffer(Check_Run_State().EC5_Results);
        DiagramTest::TearDown();
    }
};

TEST_F(CheckCurveTest, MembersOfOneQuantityShareTheirRange) {
    Select_View(VIEW_CHECK, 1);
    Draw_Check_Curve(CHECK_CODE_EC5, CC_M_MAIN, 0, 0, 800, 100);
    ASSERT_EQ(Diagram_Trace().plots.size(), 1u);
    // Without a left reinforcement the main beam keeps its own range.
    EXPECT_FLOAT_EQ(Diagram_Trace().plots[0].vmin, -0.1f);
    EXPECT_FLOAT_EQ(Diagram_Trace().plots[0].vmax, 20.0f);
    EXPECT_EQ(Diagram_Trace().curves[0].size(), 2u);
    Result_Availability().left_present = 1;
    Result_Availability().left_timber = 1;
    Draw_Check_Curve(CHECK_CODE_EC5, CC_M_MAIN, 0, 0, 800, 100);
    Draw_Check_Curve(CHECK_CODE_EC5, CC_M_LEFT, 0, 0, 800, 100);
    EXPECT_FLOAT_EQ(Diagram_Trace().plots[1].vmin, -30.0f);
    EXPECT_FLOAT_EQ(Diagram_Trace().plots[2].vmin, -30.0f);
    EXPECT_FLOAT_EQ(Diagram_Trace().plots[2].vmax, 20.0f);
    Draw_Check_Curve(CHECK_CODE_EC5, CC_BEND_MAIN, 0, 0, 800, 100);
    EXPECT_FLOAT_EQ(Diagram_Trace().plots[3].vmax, 11.0f);
    EXPECT_EQ(Diagram_Trace().curves[3].size(), 1u);
}

TEST_F(CheckCurveTest, ViewsWithoutTheirRunOrPartDrawNothing) {
    // A steel member without a steel reinforcement.
    Select_View(VIEW_CHECK, 1);
    Draw_Check_Curve(CHECK_CODE_EC5, CC_BEND_STEEL_LEFT, 0, 0, 800, 100);
    // Stresses in the deflection view: no run.
    Select_View(VIEW_CHECK, 2);
    Draw_Check_Curve(CHECK_CODE_EC5, CC_BEND_MAIN, 0, 0, 800, 100);
    // A load-case view.
    Select_View(VIEW_LOAD_CASE, 0);
    Draw_Check_Curve(CHECK_CODE_EC5, CC_M_MAIN, 0, 0, 800, 100);
    EXPECT_TRUE(Diagram_Trace().plots.empty());
    // The fire view reads the fire run; the force envelopes also the deflection run.
    Select_View(VIEW_CHECK, 3);
    Draw_Check_Curve(CHECK_CODE_EC5, CC_M_MAIN, 0, 0, 800, 100);
    ASSERT_EQ(Diagram_Trace().plots.size(), 1u);
    EXPECT_FLOAT_EQ(Diagram_Trace().plots[0].vmax, 5.0f);
    Select_View(VIEW_CHECK, 2);
    Draw_Check_Curve(CHECK_CODE_EC5, CC_M_MAIN, 0, 0, 800, 100);
    EXPECT_EQ(Diagram_Trace().plots.size(), 2u);
}

// The main beam's deflection envelope of a check run: run slots 16 and 17 in
// metres drawn in millimetres (-13 mm and 2 mm), only in a view with a run.
TEST_F(CheckCurveTest, MainBeamDeflectionEnvelopeInMillimetres) {
    ResultBlock& uls = *Check_Run_State().EC5_Results.Block(CHECK_TYPE_EC5_ULS);
    uls[16][2] = -0.013;
    uls[17][2] = 0.002;
    Select_View(VIEW_LOAD_CASE, 0);
    Draw_Main_Beam_Deflection(CHECK_CODE_EC5, 0, 0, 800, 100);
    Select_View(VIEW_CHECK, 4);   // no run behind index 4 under DIN EN 1995
    Draw_Main_Beam_Deflection(CHECK_CODE_EC5, 0, 0, 800, 100);
    EXPECT_TRUE(Diagram_Trace().plots.empty());
    Select_View(VIEW_CHECK, 1);
    Draw_Main_Beam_Deflection(CHECK_CODE_EC5, 0, 0, 800, 100);
    ASSERT_EQ(Diagram_Trace().plots.size(), 1u);
    ASSERT_EQ(Diagram_Trace().curves[0].size(), 2u);
    EXPECT_NEAR(Diagram_Trace().curves[0][0][2], -13.0, 1e-9);
    EXPECT_NEAR(Diagram_Trace().curves[0][1][2], 2.0, 1e-9);
    EXPECT_FLOAT_EQ(Diagram_Trace().plots[0].vmin, -13.0f);
    EXPECT_FLOAT_EQ(Diagram_Trace().plots[0].vmax, 2.0f);
}

// The governing curve and the envelope pair of a case share one range.
TEST_F(CheckCurveTest, DeflectionPairAndGoverningCurveShareTheirRange) {
    Select_View(VIEW_CHECK, 2);
    Draw_Deflection_Check(DEF_EC5_INST_PAIR, 0, 0, 800, 100);
    Draw_Deflection_Check(DEF_EC5_INST_GOV, 0, 0, 800, 100);
    ASSERT_EQ(Diagram_Trace().plots.size(), 2u);
    for (const auto& p : Diagram_Trace().plots) {
        EXPECT_FLOAT_EQ(p.vmin, -1.0f);
        EXPECT_FLOAT_EQ(p.vmax, 9.0f);
    }
    EXPECT_EQ(Diagram_Trace().plots[0].flags, 37 | 0x1000000);
    EXPECT_EQ(Diagram_Trace().plots[1].flags, 33 | 0x1000000);
    EXPECT_EQ(Diagram_Trace().curves[0].size(), 2u);
    EXPECT_EQ(Deflection_Condition(DEF_EC5_CAMBER), 19);
}

}  // namespace
