#include <filesystem>
#include <vector>

#include "loads/loadmodel.h"
#include "model/bars.h"
#include "model/load_types.h"
#include "model/loads.h"
#include "model/picking.h"
#include "platform/script.h"
#include "shell/main_sheet.h"
#include "shell/selection.h"
#include "shell/shell_fixture.h"

namespace selection_tests {
namespace {

class SelectionTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Reset_Selection();
        Reset_Main_Sheet();
        // The two-span roof beam, spans A-B and B-C of 6.0 m, with each load
        // over both spans (a fixture of its own: the example's snow went
        // span by span).
        std::filesystem::copy_file(
            std::string(BRTH_SOURCE_DIR) + "/tests/shell/fixtures/two-span-uniform-snow/beam-.INP", folder / "beam-.INP");
        Init_App_State();
        int code = 0;
        ASSERT_EQ(Load_Input_File(&code), 1) << code;
        Set_Script_Text("");
    }
    void TearDown() override {
        Reset_Selection();
        ShellTest::TearDown();
    }
    static std::vector<double> Lengths() {
        std::vector<double> v;
        for (const auto& b : Bar_List_State().Beam_Bar_List)
            if (Next_Bar(b.get())) v.push_back(b->length);
        return v;
    }
    // Absolute start and end of every line load, in model order.
    static std::vector<std::pair<double, double>> LinePlaces() {
        std::vector<std::pair<double, double>> v;
        ForEach_Lastbild(
            Einw_Action_List().get(),
            [&](Lastbild& p, std::span<const int>) {
                if (const LineLoad* l = Line_Load_Of(&p)) v.emplace_back(l->x_start, l->x_start + l->length);
                return 1;
            },
            0);
        return v;
    }
};

TEST_F(SelectionTest, RemovingTheMiddleSupportJoinsTheSpans) {
    ASSERT_EQ(Lengths(), (std::vector<double>{6.0, 6.0}));
    const auto before = LinePlaces();
    ASSERT_FALSE(before.empty());
    Select_Bar_Support(Bar_At_Index(1), true);
    EXPECT_EQ(Selection_Counts()[SEL_SUPPORTS], 1);
    App_State().Recalc_State = 0;
    Delete_Selected_Objects();
    EXPECT_EQ(Lengths(), (std::vector<double>{12.0}));
    EXPECT_EQ(LinePlaces(), before);  // the loads keep their absolute places
    EXPECT_EQ(Selection_Total(), 0);
    EXPECT_EQ(Selected_Object_Count(), 0);
    EXPECT_EQ(App_State().Recalc_State, RECALC_RESULTS | RECALC_SYSTEM_GRAPHICS);
}

TEST_F(SelectionTest, SupportsAtTheEndsOnlyLoseTheirData) {
    Select_Bar_Support(Bar_At_Index(0), true);
    Select_Bar_Support(Bar_At_Index(2), true);
    Delete_Selected_Objects();
    EXPECT_EQ(Lengths(), (std::vector<double>{6.0, 6.0}));
    EXPECT_EQ(Selection_Total(), 0);
}

TEST_F(SelectionTest, SplitSectionAtTwoCuts) {
    const double cuts[] = {2.0, 5.0};
    Set_Script_Text("");  // the support sheet of the new node is cancelled
    Split_Section(Bar_At_Index(0), 8.0, cuts, 2);
    Renumber_Bars();
    EXPECT_EQ(Lengths(), (std::vector<double>{2.0, 3.0, 3.0, 6.0}));
}

TEST_F(SelectionTest, CursorSurvivesRemovalOfTheCurrentEntry) {
    int a = 0, b = 0, c = 0;
    SelectedObject* ea = Add_Selected_Object(7, &a);
    Add_Selected_Object(7, &b);
    Add_Selected_Object(7, &c);
    EXPECT_EQ(First_Selected_Object(7), &a);
    Remove_Selected_Object(ea);
    EXPECT_EQ(Next_Selected_Object(), &b);
    EXPECT_EQ(Next_Selected_Object(), &c);
    EXPECT_EQ(Next_Selected_Object(), nullptr);
    EXPECT_EQ(Remove_Selected_Object(nullptr), 0);
}

TEST_F(SelectionTest, DeletingTheOnlySpanKeepsTheBeam) {
    // Join first, then the only span is left.
    Remove_Support(Bar_At_Index(1));
    ASSERT_EQ(Lengths(), (std::vector<double>{12.0}));
    Select_Bar_Span(Bar_At_Index(0), true);
    Delete_Selected_Objects();
    EXPECT_EQ(Lengths(), (std::vector<double>{12.0}));
    EXPECT_EQ(Selection_Counts()[SEL_SECTIONS], 0);
}

}  // namespace

namespace {

// Objects a hit callback was told about, in order.
std::vector<void*>& Told() {
    static std::vector<void*> told;
    return told;
}
int Tell(void* object, int x, int y) {
    if (x == -1 && y == -1) Told().push_back(object);
    return 1;
}

TEST_F(SelectionTest, NotifyTellsEveryClassThatIsNotIgnored) {
    Told().clear();
    // The test's two classes go again at its end.
    const std::vector<PickClass> classes = Pick_State().Pick_Classes;
    const int told = Register_Pick_Class(Tell, nullptr);
    const int ignored = Register_Pick_Class(Tell, nullptr);
    Set_Ignore_Pickstate(ignored, 1);
    int a = 0, b = 0, c = 0;
    Add_Selected_Object(told, &a);
    Add_Selected_Object(ignored, &c);
    Add_Selected_Object(told, &b);
    Main_Sheet().Tree_State = 0;
    Notify_Selected_Objects();
    EXPECT_EQ(Told(), (std::vector<void*>{&a, &b}));
    EXPECT_EQ(Main_Sheet().Tree_State & TREE_REFRESH, TREE_REFRESH);
    // Nothing selected of a told class: the tree is left alone.
    Reset_Selection();
    Told().clear();
    Main_Sheet().Tree_State = 0;
    Notify_Selected_Objects();
    EXPECT_TRUE(Told().empty());
    EXPECT_EQ(Main_Sheet().Tree_State, 0);
    Pick_State().Pick_Classes = classes;
}

}  // namespace
}  // namespace selection_tests
