/*
 * Checks how the beam model hands its bars to the solver through replaceable hooks, and how
 * results find their way back to the bars. A test installs lambdas in the global hook table, walks
 * the bar list, and has each bar define its section and its support. One test records which hooks
 * run for which bar; another solves a two-span beam and compares the support moment with the
 * closed formula. The solve test needs a fixed order: problem, bars, loads, solution, results.
 */
#include <cmath>
#include <string>
#include <vector>

#include "model/app_hooks.h"
#include "solver/solver.h"
#include "solver/std_element.h"
#include "model_fixture.h"

namespace {

// The hook lambdas capture nothing, so they record in these file-level vectors, which SetUp
// empties.
std::vector<double> section_starts;
std::vector<double> condition_starts;

class AppHooksTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        section_starts.clear();
        condition_starts.clear();
        // The hook table is global, so a test starts from an empty one whatever ran before.
        Solver_Definition_Hooks() = SolverDefinitionHooks{};
    }
    void TearDown() override {
        // Cleared before the base class tears the model down, so that no hook of this test
        // outlives it.
        Solver_Definition_Hooks() = SolverDefinitionHooks{};
        ModelTest::TearDown();
    }
};

TEST_F(AppHooksTest, EveryBarButTheEndNodeDefinesItsSpan) {
    Make_Beam({4.0, 6.0});
    auto& h = Solver_Definition_Hooks();
    h.fill_section = [](const BeamBar& bar, StdSectionInput&) { section_starts.push_back(bar.start_x); };
    h.define_start_conditions = [](const BeamBar& bar) { condition_starts.push_back(bar.start_x); };
    // Writes the negated start into the same vector as the start conditions, so the order of the
    // two kinds of call can be read from one list.
    h.fill_support = [](const BeamBar& bar, std::array<double, RC_COUNT>&) {
        condition_starts.push_back(-bar.start_x);
        return 0;  // no support: nothing is defined on the solver
    };
    // The final 0 includes the end node at x = 10 in the walk.
    ForEach_Bar(
        [](BeamBar* bar, int, void*) {
            Define_Bar_Section_On_Solver(bar);
            Define_Bar_Support_On_Solver(bar);
            return 1;
        },
        nullptr, 0);
    // The two spans define a section, the end node does not. For each span the start conditions
    // come before the support, and the end node contributes its support alone, -10. The -0.0
    // compares equal to 0.0.
    EXPECT_EQ(section_starts, (std::vector<double>{0.0, 4.0}));
    EXPECT_EQ(condition_starts, (std::vector<double>{0.0, -0.0, 4.0, -4.0, -10.0}));
    // Null bars are accepted and ignored.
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

    // The 20 characters are cut to the 10 of the first word under a limit of 11, so the limit
    // counts one place more than the visible text.
    Solver_Definition_Hooks().describe_picture = [](const void*) { return std::string("Einzellast F = 10 kN"); };
    std::string text;
    Describe_Lastbild(nullptr, text, 11);
    EXPECT_EQ(text, "Einzellast");
}

TEST_F(AppHooksTest, BarsDefinedThroughTheHooksSolveAndMapResultsBack) {
    // The solver keeps module-wide state, so it is reset both before and after this test.
    Reset_Solver_Module();
    Make_Beam({4.0, 6.0});
    // Two spans have three records, and each of them gets a rigid vertical support, the end node
    // included.
    for (int i : {0, 1, 2}) {
        Bar_At_Index(i)->element->fixity[0] = FIXITY_RIGID;
        Bar_At_Index(i)->element->translation_on[0] = 1;
    }
    auto& h = Solver_Definition_Hooks();
    // A timber section of 10 x 20 cm.
    h.fill_section = [](const BeamBar& bar, StdSectionInput& s) {
        // Lengths are in metres and moduli in kN/m2, so the section has A = 0.02 m2 and I = 0.1 ·
        // 0.2³ / 12 = 6.67e-5 m4.
        s.v[SI_XA] = bar.start_x;
        s.v[SI_XE] = bar.start_x + bar.length;
        s.v[SI_E] = 1.1e7;
        s.v[SI_G] = 6.9e5;
        s.v[SI_H_START] = s.v[SI_H_END] = 0.2;
        s.v[SI_A_START] = s.v[SI_A_END] = 0.02;
        s.v[SI_IY_START] = s.v[SI_IY_END] = 0.1 * 0.2 * 0.2 * 0.2 / 12;
    };
    h.fill_support = [](const BeamBar& bar, std::array<double, RC_COUNT>& out) {
        // The return value tells the solver side whether there is a support to define, so a bar
        // without vertical stiffness returns 0.
        SupportSummary s;
        Get_Bar_Support_Summary(&bar, &s);
        out[RC_DEFLECTION] = s.translation;
        return s.translation != 0 ? 1 : 0;
    };
    Std_DefineProblem(STD_MAIN_BENDING, Bar_List_State().Beam_Total_Length);
    ForEach_Bar(
        [](BeamBar* bar, int, void*) {
            Define_Bar_Section_On_Solver(bar);
            Define_Bar_Support_On_Solver(bar);
            return 1;
        },
        nullptr, 0);
    // The address of lc identifies the load case and serves again for the result lookup below, so
    // the variable must live until then; its value plays no part.
    int lc = 0;
    std::array<double, RC_COUNT> q{};
    q[RC_DEFLECTION] = 10.0;
    Std_DefineLinearLoad(&lc, 0, 10, q, q);
    ASSERT_EQ(Solve_Beam_System(5, 0.1), 1);

    // Support moment of two spans under uniform load:
    // M_B = q (L1³ + L2³) / (8 (L1 + L2)) = 10 · 280 / 80 = 35 kNm.
    const SolverResultSet& r = Get_Beam_Results();
    const int off = Get_Result_Component_Offset(RC_ROTATION_Y, 1);
    double x = 0, rel = 0;
    // x and rel return the position of the point found: 4.0 is the far end of the first bar, hence
    // rel = 1.
    const int at_b = Find_Beam_Result_In_Bar(Bar_At_Index(0), 4.0, &x, &rel);
    ASSERT_GE(at_b, 0);
    EXPECT_DOUBLE_EQ(x, 4.0);
    EXPECT_DOUBLE_EQ(rel, 1.0);
    EXPECT_NEAR(std::fabs(const_cast<SolverResultSet&>(r).at(Find_Solver_Load_Case_Slot(&lc), at_b, off)), 35.0,
                1e-6);

    // Every point maps back to the bar whose span holds its element.
    for (int j = 0; j < r.count; ++j) {
        int index = -1;
        ASSERT_NE(Find_Bar_Of_Beam_Result(j, &x, &rel, &index), nullptr) << j;
        const SolverElement& e = *r.elements[static_cast<std::size_t>(j)];
        // An element that starts at the joint x = 4 belongs to the second bar; the small margin
        // keeps rounding from moving it to the first.
        EXPECT_EQ(index, e.xa < 4.0 - 1e-9 ? 0 : 1) << j;
        EXPECT_GE(rel, -1e-12);
        EXPECT_LE(rel, 1.0 + 1e-12);
    }
    EXPECT_EQ(Find_Bar_Of_Beam_Result(-1, &x, &rel, nullptr), nullptr);
    EXPECT_EQ(Find_Bar_Of_Beam_Result(r.count, &x, &rel, nullptr), nullptr);
    // The lookup goes to the nearest result point, so asking for 7.03 yields 7.0.
    EXPECT_GE(Find_Beam_Result_In_Bar(Bar_At_Index(1), 7.03, &x, &rel), 0);
    EXPECT_NEAR(x, 7.0, 1e-9);
    Reset_Solver_Module();
}

}  // namespace
