#include <string>
#include <vector>

#include "model/app_hooks.h"
#include "model_fixture.h"

namespace {

std::vector<double> section_starts;
std::vector<double> condition_starts;

class AppHooksTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        section_starts.clear();
        condition_starts.clear();
        Solver_Definition_Hooks() = SolverDefinitionHooks{};
    }
    void TearDown() override {
        Solver_Definition_Hooks() = SolverDefinitionHooks{};
        ModelTest::TearDown();
    }
};

}  // namespace

TEST_F(AppHooksTest, EveryBarButTheEndNodeDefinesItsSpan) {
    Make_Beam({4.0, 6.0});
    auto& h = Solver_Definition_Hooks();
    h.fill_section = [](const BeamBar& bar, StdSectionInput&) { section_starts.push_back(bar.start_x); };
    h.define_start_conditions = [](const BeamBar& bar) { condition_starts.push_back(bar.start_x); };
    h.fill_support = [](const BeamBar& bar, std::array<double, RC_COUNT>&) {
        condition_starts.push_back(-bar.start_x);
        return 0;  // no support: nothing is defined on the solver
    };
    ForEach_Bar(
        [](BeamBar* bar, int, void*) {
            Define_Bar_Section_On_Solver(bar);
            Define_Bar_Support_On_Solver(bar);
            return 1;
        },
        nullptr, 0);
    EXPECT_EQ(section_starts, (std::vector<double>{0.0, 4.0}));
    EXPECT_EQ(condition_starts, (std::vector<double>{0.0, -0.0, 4.0, -4.0, -10.0}));
    Define_Bar_Section_On_Solver(nullptr);
    Define_Bar_Support_On_Solver(nullptr);
}

TEST_F(AppHooksTest, FixedAnswersOfThisProgram) {
    EXPECT_EQ(Template_Suppress_Hook(), 0);
    EXPECT_EQ(Load_Display_Copy_Enters_Panel(nullptr), 1);
    int copy = 0;
    EXPECT_EQ(Load_Display_Copy_Deleting(&copy), &copy);
    std::string caption = "old";
    EXPECT_EQ(Result_View_Caption_Hook(&caption, 10), 0);
    EXPECT_EQ(caption, "");
    EXPECT_EQ(Result_View_Caption_Hook(nullptr, 10), 0);
    EXPECT_EQ(Run_Line_Load_Sheet(nullptr, 1), 0);

    Solver_Definition_Hooks().describe_picture = [](const void*) { return std::string("Einzellast F = 10 kN"); };
    std::string text;
    Describe_Lastbild(nullptr, text, 11);
    EXPECT_EQ(text, "Einzellast");
}
