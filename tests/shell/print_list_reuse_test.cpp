// The print list is produced once and kept for the view, the print and the
// save that follow; anything it shows that changes in between (the model,
// a calculation, the staleness, the selections and settings of the key
// hook, an included result file, an event of the main sheet) makes the next
// one new. The writer here is a stand-in that counts its calls and prints
// the state it was made from.

#include <string>

#include "calc/calc_driver.h"
#include "model/settings.h"
#include "printlist/kav_stream.h"
#include "shell/main_sheet.h"
#include "shell_fixture.h"

namespace {

int productions = 0;
std::string selection = "selection A";

class PrintListReuseTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        start_new_component();
        productions = 0;
        selection = "selection A";
        Forget_Print_List();
        Save_Hooks().start_calculation = [] { return 1; };
        Save_Hooks().write_print_list = [](KavStream& stream, int current) {
            ++productions;
            // The result part beside the list, as the real writer has it.
            const auto part = Component_Filename("_ERG.KAV");
            if (part) Write_All(*part, "results " + std::to_string(productions) + "\n");
            stream.Printf("#SHOWTABLE\n current %d area %d %s\n#INCLUDE\n%%PROJ%%beam_ERG.KAV\n", current,
                          View_Settings().Graphics_Area_Size, selection.c_str());
        };
        Save_Hooks().print_list_key = [] { return selection; };
        App_State().Recalc_State = 0;
    }
    void TearDown() override {
        Forget_Print_List();
        ShellTest::TearDown();
    }
};

TEST_F(PrintListReuseTest, ViewPrintAndSaveShareOneProduction) {
    const int before = Print_List_Productions();
    View_Results();
    Print_Results(1);
    ASSERT_TRUE(Save_Input_File());
    EXPECT_EQ(productions, 1);
    EXPECT_EQ(Print_List_Productions() - before, 1);
    // The kept list is the one written: the save's file has it whole.
    EXPECT_NE(file("_VUR.KAV").find(" current 1 area 180 selection A\n#INCLUDE\n%PROJ%beam_ERG.KAV\n"),
              std::string::npos);
}

// Each change between the view and the print gives a new list that shows it.
TEST_F(PrintListReuseTest, AChangeBetweenViewAndPrintProducesANewList) {
    struct Case {
        const char* name;
        void (*change)();
        const char* shown;  // what the new list holds
    } cases[] = {
        {"model", [] { View_Settings().Graphics_Area_Size = 333; }, " current 1 area 333 selection A"},
        {"selection", [] { selection = "selection B"; }, " current 1 area 180 selection B"},
        {"calculation", [] { Start_Calculation(); }, " current 1 area 180 selection A"},
        {"stale results",
         [] {
             View_Settings().Auto_Calc = 0;
             App_State().Recalc_State |= RECALC_RESULTS;
         },
         " current 0 area 180 selection A"},
        {"result part removed", [] { Remove_Component_File("_ERG.KAV"); }, " current 1 area 180 selection A"},
        {"result part changed",
         [] { Write_All(*Component_Filename("_ERG.KAV"), "other\n"); },
         " current 1 area 180 selection A"},
        {"result part changed in place",
         [] { Write_All(*Component_Filename("_ERG.KAV"), "results 9\n"); },
         " current 1 area 180 selection A"},
        {"result part grown",
         [] { Write_All(*Component_Filename("_ERG.KAV"), "results 1\nmore\n"); },
         " current 1 area 180 selection A"},
        {"main sheet event", [] { Dispatch_Main_Event(EVENT_AUTO_CALC); }, " current 1 area 180 selection A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Forget_Print_List();
        productions = 0;
        selection = "selection A";
        View_Settings().Graphics_Area_Size = 180;
        View_Settings().Auto_Calc = 1;
        App_State().Recalc_State = 0;
        KavStream view;
        Write_Print_List(view);
        c.change();
        KavStream print;
        Write_Print_List(print);
        EXPECT_EQ(productions, 2);
        EXPECT_NE(print.Text().find(c.shown), std::string::npos) << print.Text();
        EXPECT_EQ(file("_ERG.KAV"), "results 2\n");
    }
}

// Nothing changed: the list and its result part stay as they were made.
TEST_F(PrintListReuseTest, UnchangedStateReusesTheListAndItsResultPart) {
    KavStream first, second;
    Write_Print_List(first);
    Write_Print_List(second);
    EXPECT_EQ(productions, 1);
    EXPECT_EQ(first.Text(), second.Text());
    EXPECT_EQ(file("_ERG.KAV"), "results 1\n");
}

// A list that says its results are missing is made anew the next time.
TEST_F(PrintListReuseTest, AListWithoutItsResultsIsNotKept) {
    Save_Hooks().write_print_list = [](KavStream& stream, int) {
        ++productions;
        stream.Printf(productions == 1 ? " Ergebnisse fehlen: der Ergebnisteil konnte nicht geschrieben werden.\n"
                                       : " Ergebnisse\n");
    };
    KavStream first, second, third;
    Write_Print_List(first);
    Write_Print_List(second);
    Write_Print_List(third);
    EXPECT_EQ(productions, 2);
    EXPECT_EQ(second.Text(), " Ergebnisse\n");
    EXPECT_EQ(third.Text(), " Ergebnisse\n");
}

// Without a key hook nothing is kept.
TEST_F(PrintListReuseTest, WithoutAKeyEveryListIsNew) {
    Save_Hooks().print_list_key = nullptr;
    KavStream first, second;
    Write_Print_List(first);
    Write_Print_List(second);
    EXPECT_EQ(productions, 2);
}

// The program's key changes with the calculation, the plot settings of the
// print options and the output selections.
TEST_F(PrintListReuseTest, TheProgramsKeyFollowsCalculationAndPrintSettings) {
    Install_Shell_Hooks();
    ASSERT_TRUE(Save_Hooks().print_list_key);
    const std::string start = Save_Hooks().print_list_key();
    EXPECT_EQ(Save_Hooks().print_list_key(), start);
    ++Calc_State().Run_Serial;
    const std::string calculated = Save_Hooks().print_list_key();
    EXPECT_NE(calculated, start);
    Component_Settings().section_plot_width += 1.0;
    EXPECT_NE(Save_Hooks().print_list_key(), calculated);
}

}  // namespace
