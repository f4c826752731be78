// The utilisation overview's texts fit their places: a label ends before
// its percentage, and the percentage with its "%" ends before the bar.

#include "diagram_frame_fixture.h"
#include "checks/bearing_check.h"
#include "diagrams/overview_chart.h"
#include "model/norm.h"
#include "platform/screen.h"

namespace {

class OverviewFit : public DiagramTest {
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

TEST_F(OverviewFit, LabelPercentageAndBarApart) {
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
