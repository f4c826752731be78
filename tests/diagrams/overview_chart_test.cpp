// The utilisation overview and the utilisation diagrams from fixture check
// buffers: green bars up to 100 %, red above, as high as the bars drawn;
// utilisation ranges that contain 1; fastener bars with a reinforcement on
// either side.

#include "diagram_frame_fixture.h"
#include "checks/bearing_check.h"
#include "checks/check_notes.h"
#include "diagrams/overview_chart.h"
#include "diagrams/utilisation_diagrams.h"
#include "model/norm.h"
#include "model/settings.h"
#include "platform/screen.h"

namespace {

class OverviewTest : public DiagramTest {
protected:
    NadEC5Params nad{};
    void SetUp() override {
        DiagramTest::SetUp();
        Make_Beam({3.0, 3.0});
        Alloc_Result_Buffer(Check_Run_State().EC5_Results, BufferCode::EC5, {0, 1, 2, 3, 4, 5, 6}, {0, 3, 6},
                            {0.5, 1.5, 4.5});
        Design_EC5_Nad_Params = &nad;
        Reset_Support_Pressure_Max();
    }
    void TearDown() override {
        Release_Result_Buffer(Check_Run_State().EC5_Results);
        Reset_Support_Pressure_Max();
        DiagramTest::TearDown();
    }
    static ResultBlock& Block(int type) { return *Check_Run_State().EC5_Results.Block(type); }
};

TEST_F(OverviewTest, GreenUpToOneHundredPercentRedAbove) {
    Block(CHECK_TYPE_EC5_ULS)[MAX_BEAM][3] = 1.0;
    Block(CHECK_TYPE_EC5_DEFLECTION)[Block(CHECK_TYPE_EC5_DEFLECTION).Max_Beam()][2] = 1.05;
    const auto bars = Overview_Bars();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].label, "Tragf\x84higkeit");
    EXPECT_EQ(bars[1].label, "Verformungen");
    EXPECT_EQ(Layout_Overview_Chart(), 20 * 2 + 30);
    Draw_Overview_Chart(0, 0, 800, 70);
    const auto& t = Diagram_Trace();
    ASSERT_EQ(t.bars.size(), 2u);
    const int w = (800 - 30) - (30 + 220) - 2;
    EXPECT_EQ(t.bars[0].ends[0], w);   // full green bar
    EXPECT_EQ(t.bars[1].ends[0], -1);  // red
    EXPECT_EQ(t.texts[0], "Max. AUSNUTZUNGEN aller gef\x81hrten Nachweise");
    EXPECT_EQ(t.texts[2], "100%");
    EXPECT_EQ(t.texts[4], "105%");
    EXPECT_EQ(t.text_positions[1][1], 20 - 2);
    EXPECT_EQ(t.text_positions[3][1], 40 - 2);
    // The bars' colours on the screen: a green row, a red one.
    EXPECT_EQ(Screen_Pixel(30 + 220 + 10, 20 - 4), 0x00E600);
    EXPECT_EQ(Screen_Pixel(30 + 220 + 10, 40 - 4), 0xFF0000);
}

// A support without a width leaves the bearing check undetermined; the
// shear check computed u = 1.31 in the same group. The bar shows the
// failure with its value, red; the reason the other check could not be
// made stands below the bars as the report says it. Without a computed
// failure the bar says "nicht bestimmbar" and the reason stands below it;
// a stand-in value (99) is no computed failure.
TEST_F(OverviewTest, AComputedFailureBesideAnUndeterminedCheckShowsBoth) {
    Reset_Check_Notes();
    Add_Check_Note(CheckGroup::LoadBearing, CheckNoteKind::Undetermined, "Auflagerpressung: Lager A hat keine Lagerbreite");
    const std::string reason = "Nachweis der Tragf\x84higkeit nicht bestimmbar: Auflagerpressung: Lager A hat keine Lagerbreite.";
    struct Case {
        double u;
        const char* shown;
        bool red;
    };
    for (const Case c : {Case{1.31, "131%", true}, Case{0.6, "nicht bestimmbar", false}, Case{99.0, "nicht bestimmbar", false}}) {
        SCOPED_TRACE(c.u);
        Diagram_Trace() = DiagramTrace{};
        Diagram_Trace().on = true;
        Block(CHECK_TYPE_EC5_ULS)[MAX_BEAM][3] = c.u;
        const auto bars = Overview_Bars();
        ASSERT_EQ(bars.size(), 1u);
        EXPECT_EQ(bars[0].verdict.empty(), c.red);
        EXPECT_EQ(Overview_Note_Lines(), std::vector<std::string>{reason});
        Draw_Overview_Chart(0, 0, 1400, Layout_Overview_Chart());
        const auto& t = Diagram_Trace();
        EXPECT_EQ(t.texts[2], c.shown);
        ASSERT_EQ(t.texts.size(), 4u);
        EXPECT_EQ(t.texts[3], reason);
        // Below the bar, above the title.
        EXPECT_GT(t.text_positions[3][1], t.text_positions[2][1]);
        EXPECT_LT(t.text_positions[3][1], t.text_positions[0][1]);
        ASSERT_EQ(t.bars.size(), 1u);
        EXPECT_EQ(t.bars[0].ends[0] == -1, c.red);
    }
    // A narrow window parts the reason into lines, and the band grows with them.
    Draw_Overview_Chart(0, 0, 400, Layout_Overview_Chart());
    const int narrow = Layout_Overview_Chart();
    EXPECT_GT(narrow, 20 + 30 + 15);
    EXPECT_EQ((narrow - 20 - 30) % 15, 0);
    Reset_Check_Notes();
}

TEST_F(OverviewTest, NoResultsGiveTheTitleOnly) {
    EXPECT_TRUE(Overview_Bars().empty());
    EXPECT_EQ(Layout_Overview_Chart(), 30);
    Draw_Overview_Chart(0, 0, 800, 30);
    EXPECT_EQ(Diagram_Trace().texts.size(), 1u);
    EXPECT_TRUE(Diagram_Trace().bars.empty());
}

TEST_F(OverviewTest, GroupsFollowVariantSwitchesAndCode) {
    Component_Settings().Component_Variant = 0;
    Block(CHECK_TYPE_EC5_ULS)[MAX_CONDITION][1] = 0.4;  // a dowel
    Block(CHECK_TYPE_EC5_FIRE)[MAX_BEAM][1] = 0.6;
    Check_Run_State().EC5_Results.vibration[7] = 0.7;
    Support_Pressure_Max() = 0.3;
    auto labels = [] {
        std::vector<std::string> l;
        for (const auto& b : Overview_Bars()) l.push_back(b.label);
        return l;
    };
    EXPECT_EQ(labels(), (std::vector<std::string>{"D\x81" "bel", "Brandschutz"}));
    Component_Settings().bearing_check = 1;
    EXPECT_EQ(labels(), (std::vector<std::string>{"Lagerpressung", "D\x81" "bel", "Brandschutz"}));
    Component_Settings().Component_Variant = 2;
    EXPECT_EQ(labels(), (std::vector<std::string>{"Lagerpressung", "Brandschutz", "Schwingungsnachweis"}));
    // Under DIN 1052 no vibration bar.
    Component_Settings().Design_Norm = NORM_DIN1052;
    Design_EC5_Nad_Params = nullptr;
    Alloc_Result_Buffer(Check_Run_State().Din1052_Results, BufferCode::DIN1052, {0, 3, 6}, {0, 6}, {});
    EXPECT_EQ(labels(), (std::vector<std::string>{"Lagerpressung"}));
    Release_Result_Buffer(Check_Run_State().Din1052_Results);
}

TEST_F(OverviewTest, UtilisationCurvesAlwaysShowTheValueOne) {
    const std::vector<double> low = {0.1, 0.4, 0.2}, high = {0.1, 1.3, -0.1};
    double lo = 0, hi = 0;
    Utilisation_Range(3, low.data(), &lo, &hi);
    EXPECT_DOUBLE_EQ(lo, 0);
    EXPECT_DOUBLE_EQ(hi, 1);
    Utilisation_Range(3, high.data(), &lo, &hi);
    EXPECT_DOUBLE_EQ(lo, -0.1);
    EXPECT_DOUBLE_EQ(hi, 1.3);
    // The utilisation menu's curve reads the buffer of the code in force.
    Check_Run_State().EC5_Results.total_beam[3] = 0.4;
    Draw_Utilisation_Curve(0, UC_MAX, 0, 0, 800, 100);
    ASSERT_EQ(Diagram_Trace().plots.size(), 1u);
    EXPECT_FLOAT_EQ(Diagram_Trace().plots[0].vmax, 1.0f);
    EXPECT_EQ(Diagram_Trace().plots[0].flags, 34 | 0x1000000);
    EXPECT_DOUBLE_EQ(Diagram_Trace().curves[0][0][3], 0.4);
    // A curve at the top of its range (a floor's vibration check governing
    // everywhere at 0.99) stands a tenth of the range below the frame,
    // not on its edge.
    std::fill(Check_Run_State().EC5_Results.total_beam.begin(), Check_Run_State().EC5_Results.total_beam.end(), 0.99);
    Draw_Utilisation_Curve(0, UC_MAX, 0, 0, 800, 100);
    ASSERT_EQ(Diagram_Trace().plots.size(), 2u);
    EXPECT_FLOAT_EQ(Diagram_Trace().plots[1].vmax, 0.99f + 0.1f);
    // The margin carries no number: the label at the top names the peak.
    ASSERT_FALSE(Diagram_Trace().scale_labels.empty());
    EXPECT_EQ(Diagram_Trace().scale_labels.end()[-2].text, "0.99");
}

// The largest fastener utilisation of a check view stands beside the two
// sides' own bars only where both sides are reinforced; with one side it
// would repeat that side's bars.
TEST_F(OverviewTest, LargestFastenerUtilisationWithReinforcementsOnBothSides) {
    Component_Settings().Component_Variant = 0;
    Block(CHECK_TYPE_EC5_ULS)[MAX_CONDITION][0] = 0.8;
    Select_View(VIEW_CHECK, 1);
    EXPECT_EQ(Layout_Utilisation_Bars(CHECK_CODE_EC5, UB_MAX_FASTENER), 0);
    Result_Availability().left_present = 1;
    EXPECT_EQ(Layout_Utilisation_Bars(CHECK_CODE_EC5, UB_MAX_FASTENER), 0);
    EXPECT_GT(Layout_Utilisation_Bars(CHECK_CODE_EC5, UB_FASTENER_LEFT), 0);
    EXPECT_EQ(Layout_Utilisation_Bars(CHECK_CODE_EC5, UB_FASTENER_RIGHT), 0);
    Result_Availability().right_present = 1;
    const int h = Layout_Utilisation_Bars(CHECK_CODE_EC5, UB_MAX_FASTENER);
    EXPECT_EQ(h, 33 + static_cast<int>(0.8 * 65 + 25));
    // Not in the deflection view; the support bars only in the load-bearing one.
    Select_View(VIEW_CHECK, 2);
    EXPECT_EQ(Layout_Utilisation_Bars(CHECK_CODE_EC5, UB_MAX_FASTENER), 0);
    Select_View(VIEW_CHECK, 3);
    EXPECT_GT(Layout_Utilisation_Bars(CHECK_CODE_EC5, UB_MAX_FASTENER), 0);
    // The utilisation menu's member tests nothing.
    Select_View(VIEW_LOAD_CASE, 0);
    EXPECT_GT(Layout_Utilisation_Bars(0, UB_MAX_FASTENER), 0);
}

// The overview's texts fit their places: a label ends before its
// percentage, and the percentage with its "%" ends before the bar.
TEST_F(OverviewTest, LabelPercentageAndBarApart) {
    // Two and three digits: " 81%" and "105%".
    Block(CHECK_TYPE_EC5_ULS)[MAX_BEAM][3] = 0.81;
    Block(CHECK_TYPE_EC5_DEFLECTION)[Block(CHECK_TYPE_EC5_DEFLECTION).Max_Beam()][2] = 1.05;
    Draw_Overview_Chart(0, 0, 800, 70);
    const auto& t = Diagram_Trace();
    ASSERT_EQ(t.bars.size(), 2u);
    ASSERT_EQ(t.texts.size(), 5u);  // the title, then label and percentage per bar
    for (std::size_t k = 0; k < 2; ++k) {
        const std::string& label = t.texts[1 + 2 * k];
        const std::string& percent = t.texts[2 + 2 * k];
        SCOPED_TRACE(percent);
        const int label_end = t.text_positions[1 + 2 * k][0] + Text_Width(label);
        const int percent_x = t.text_positions[2 + 2 * k][0];
        const int percent_end = percent_x + Text_Width(percent);
        EXPECT_LT(label_end + 2, percent_x);
        // The bar's frame starts one pixel before the bar.
        EXPECT_LT(percent_end + 2, t.bars[k].x - 1);
    }
}

}  // namespace
