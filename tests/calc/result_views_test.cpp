// The result-view list after a calculation: views per action and load case,
// their labels, and the repair of the selected index.

#include "calc_fixture.h"

namespace {

TEST_F(CalcTest, ViewsOfActionsAndLoadCases) {
    Make_Beam({4.0});
    Lastfall* a = Add_Case(1, 1);
    Lastfall* b = Add_Case(1, 2);
    a->head.value = 7;
    a->head.name = "Schnee";
    Uniform(a, 0, 1, 1.0);
    Uniform(b, 0, 1, 2.0);
    ASSERT_EQ(Run_Calculation(), 1);
    // system, two actions, two load cases
    ASSERT_EQ(Count_Result_Views(), 5);
    EXPECT_EQ(Get_Result_View_Kind(0), VIEW_SYSTEM);
    EXPECT_EQ(Get_Result_View_Kind(1), VIEW_ACTION);
    EXPECT_EQ(Get_Result_View_Object(1), a->action);
    EXPECT_EQ(Get_Result_View_Kind(3), VIEW_LOAD_CASE);
    EXPECT_EQ(Get_Result_View_Object(3), a);
    EXPECT_EQ(Get_Result_View_Index(4), 1);
    std::string t;
    ASSERT_EQ(Copy_Result_View_Title(t, 100, 3), 1);
    EXPECT_EQ(t, "Lastfall 7: Schnee");
    EXPECT_EQ(Result_View_State().Result_Views[0].short_label, "Nachweise");
    EXPECT_EQ(Copy_Result_View_Title(t, 1, 3), 1);
    EXPECT_EQ(t, "");
    EXPECT_EQ(Copy_Result_View_Title(t, 0, 3), 0);
    EXPECT_EQ(Copy_Result_View_Title(t, 50, 9), 1);
    EXPECT_EQ(t, "?????");
    EXPECT_EQ(Get_Result_View_Kind(9), 0);
    EXPECT_EQ(Get_Result_View_Object(-1), nullptr);
}

// Bit 27 of the options: a solver load case that belongs to no action (a
// support-zone companion) gets no view; without it every slot has one.
TEST_F(CalcTest, LoadCaseViewsOnlyForLoadCasesOfActions) {
    Make_Beam({4.0});
    El(0).support_width = El(1).support_width = 100;
    Uniform(Add_Case(1, 1), 0, 1, 1.0, PART_TOP_FACE);
    Result_View_State().Result_View_Options = 0xff & ~1;
    ASSERT_EQ(Run_Calculation(), 1);
    EXPECT_EQ(Get_Solver_Load_Case_Count(), 2);
    EXPECT_EQ(Count_Result_Views(), 1 + 2);  // one action, two slots
    Result_View_State().Result_View_Options = (0xff & ~1) | (1 << 27);
    Rebuild_Result_View_List();
    EXPECT_EQ(Count_Result_Views(), 1 + 1);
}

// Another component read (a new load model) before the next calculation: the
// solver still holds the old actions and load cases, which are gone; the
// list offers none of them.
TEST_F(CalcTest, ViewsAfterTheLoadModelWasReplaced) {
    Make_Beam({4.0});
    Uniform(Add_Case(1, 1), 0, 1, 1.0);
    ASSERT_EQ(Run_Calculation(), 1);
    ASSERT_EQ(Count_Result_Views(), 3);
    Einw_Action_List() = std::make_unique<LoadModel>();
    Rebuild_Result_View_List();
    ASSERT_EQ(Count_Result_Views(), 1);
    EXPECT_EQ(Get_Result_View_Kind(0), VIEW_SYSTEM);
}

struct SelectionCase {
    const char* name;
    int selected, shown;
    bool getter_first;
    int expected;
};
void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }
class SelectionRepair : public CalcTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(SelectionRepair, SelectedIndexIsRepaired) {
    const SelectionCase& c = GetParam();
    Make_Beam({4.0});
    Uniform(Add_Case(1, 1), 0, 1, 1.0);
    ASSERT_EQ(Run_Calculation(), 1);
    ASSERT_EQ(Count_Result_Views(), 3);
    auto& st = Result_View_State();
    st.Selected_Result_View = c.selected;
    st.Result_Area_Shown = c.shown;
    if (c.getter_first) Get_Current_View_Kind();
    else Fill_Result_View_Choice();
    EXPECT_EQ(st.Selected_Result_View, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectionRepair,
                         ::testing::Values(SelectionCase{"fill_shown_beyond", 7, 1, false, 2},
                                           SelectionCase{"getter_beyond", 7, 1, true, 0},
                                           SelectionCase{"fill_hidden_keeps", 7, 0, false, 7},
                                           SelectionCase{"fill_shown_negative", -3, 1, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ramp normalisation before the loads reach the solver.
struct RampCase {
    const char* name;
    int kind;
    double da, de, length;
    double out_a, out_e;
};
void PrintTo(const RampCase& c, std::ostream* os) { *os << c.name; }
class RampNormalisation : public CalcTest, public ::testing::WithParamInterface<RampCase> {};

TEST_P(RampNormalisation, RampsOfLineLoads) {
    const RampCase& c = GetParam();
    Make_Beam({c.length});
    Lastfall* lc = Add_Case(1, 1);
    LineLoad* l = Line(lc, c.kind, 0, 1, 0, 0, 1.0, 1.0);
    l->dist_a = c.da;
    l->dist_e = c.de;
    Run_Calculation();
    EXPECT_NEAR(l->dist_a, c.out_a, 1e-12);
    EXPECT_NEAR(l->dist_e, c.out_e, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, RampNormalisation,
                         ::testing::Values(RampCase{"overlap_meets_in_the_middle", SHAPE_RAMPS, 3, 3, 4, 2, 2},
                                           RampCase{"negative_made_positive", SHAPE_RAMPS, -1, 1, 4, 1, 1},
                                           RampCase{"area_load_untouched", (LOAD_AREA << 8) | SHAPE_RAMPS, -1, 1, 4,
                                                    -1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
