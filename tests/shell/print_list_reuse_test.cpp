// The print list is produced once and kept for the view, the print and the
// save that follow; anything it shows that changes in between (the model,
// a calculation, the staleness, the output selections, the plot settings,
// an included result file, an event of the main sheet) makes the next one
// new. The component is examples/two-span, calculated, with the program's
// own print list and result part.

#include <filesystem>
#include <string>

#include "calc/calc_driver.h"
#include "diagrams/selection_query.h"
#include "model/settings.h"
#include "printlist/kav_stream.h"
#include "shell/main_sheet.h"
#include "shell_fixture.h"

namespace print_list_reuse_tests {
namespace {

// The summary of the utilisations in the print selection, and its heading.
constexpr int Summary_Key = 5999;
const char* const Summary_Heading = "Ausnutzungen aller Nachweise";
const char* const Result_Part_Include = "#INCLUDE\n%PROJ%beam_ERG.KAV\n";

class PrintListReuseTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        open_example("two-span");
        Forget_Print_List();
        ASSERT_EQ(Start_Calculation(), 1);
        App_State().Recalc_State = 0;
        first = Print_List_Productions();
    }
    void TearDown() override {
        Forget_Print_List();
        ShellTest::TearDown();
    }
    // The print lists produced since the test began.
    int productions() const { return Print_List_Productions() - first; }
    std::string result_part() const { return file("_ERG.KAV"); }
    int first = 0;
};

TEST_F(PrintListReuseTest, ViewPrintAndSaveShareOneProduction) {
    View_Results();
    Print_Results(1);
    ASSERT_TRUE(Save_Input_File());
    EXPECT_EQ(productions(), 1);
    EXPECT_TRUE(exists("VIEW.html"));
    EXPECT_TRUE(exists("VIEW.pdf"));
    // The kept list is the one written: the save's file has it whole.
    KavStream kept;
    Write_Print_List(kept);
    EXPECT_EQ(productions(), 1);
    EXPECT_EQ(file("_VUR.KAV"), kept.Text());
    EXPECT_NE(kept.Text().find(Result_Part_Include), std::string::npos);
    EXPECT_NE(kept.Text().find(Summary_Heading), std::string::npos);
}

// Each change between the view and the print gives a new list that shows
// it; the result part is written anew with it.
TEST_F(PrintListReuseTest, AChangeBetweenViewAndPrintProducesANewList) {
    struct Case {
        const char* name;
        void (*change)(const std::string& part);
        const char* shown;      // what the new list holds
        const char* not_shown;  // what it no longer holds
    } cases[] = {
        {"model", [](const std::string&) { View_Settings().Graphics_Area_Size = 333; }, Summary_Heading, nullptr},
        {"print selection", [](const std::string&) { ASSERT_TRUE(Psl_Set_Selected(0, Summary_Key, 0)); },
         Result_Part_Include, Summary_Heading},
        {"plot settings", [](const std::string&) { Component_Settings().section_plot_width += 1.0; },
         Summary_Heading, nullptr},
        {"calculation", [](const std::string&) { ASSERT_EQ(Start_Calculation(), 1); }, Summary_Heading, nullptr},
        {"stale results",
         [](const std::string&) {
             View_Settings().Auto_Calc = 0;
             App_State().Recalc_State |= RECALC_RESULTS;
         },
         " Ergebnisse fehlen: das Bauteil ist nicht berechnet.\n", Summary_Heading},
        {"result part removed", [](const std::string&) { Remove_Component_File("_ERG.KAV"); }, Summary_Heading,
         nullptr},
        {"result part changed", [](const std::string&) { Write_All(*Component_Filename("_ERG.KAV"), "other\n"); },
         Summary_Heading, nullptr},
        {"result part changed in place",
         [](const std::string& part) {
             std::string same_size = part;
             same_size.back() = same_size.back() == 'x' ? 'y' : 'x';
             Write_All(*Component_Filename("_ERG.KAV"), same_size);
         },
         Summary_Heading, nullptr},
        {"result part grown",
         [](const std::string& part) { Write_All(*Component_Filename("_ERG.KAV"), part + "more\n"); },
         Summary_Heading, nullptr},
        {"main sheet event", [](const std::string&) { Dispatch_Main_Event(EVENT_AUTO_CALC); }, Summary_Heading,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Forget_Print_List();
        ASSERT_TRUE(Psl_Set_Selected(0, Summary_Key, 1));
        View_Settings().Graphics_Area_Size = 180;
        View_Settings().Auto_Calc = 1;
        App_State().Recalc_State = 0;
        const int before = Print_List_Productions();
        KavStream view;
        Write_Print_List(view);
        const std::string part = result_part();
        ASSERT_FALSE(part.empty());
        c.change(part);
        KavStream print;
        Write_Print_List(print);
        EXPECT_EQ(Print_List_Productions() - before, 2);
        EXPECT_NE(print.Text().find(c.shown), std::string::npos) << print.Text();
        if (c.not_shown) {
            EXPECT_EQ(print.Text().find(c.not_shown), std::string::npos) << print.Text();
        }
        // Made again from the same results (or none, when stale).
        EXPECT_EQ(result_part(), part);
    }
}

// Nothing changed: the list and its result part stay as they were made.
TEST_F(PrintListReuseTest, UnchangedStateReusesTheListAndItsResultPart) {
    KavStream first_list, second_list;
    Write_Print_List(first_list);
    const std::string part = result_part();
    Write_Print_List(second_list);
    EXPECT_EQ(productions(), 1);
    EXPECT_EQ(first_list.Text(), second_list.Text());
    EXPECT_EQ(result_part(), part);
}

// A list that says its results are missing is made anew the next time:
// here a folder stands where the result part is written.
TEST_F(PrintListReuseTest, AListWithoutItsResultsIsNotKept) {
    const std::filesystem::path part = folder / "beam_ERG.KAV";
    std::filesystem::remove(part);
    std::filesystem::create_directory(part);
    KavStream first_list, second_list, third_list;
    Write_Print_List(first_list);
    EXPECT_NE(first_list.Text().find(" Ergebnisse fehlen: der Ergebnisteil konnte nicht geschrieben werden.\n"),
              std::string::npos);
    std::filesystem::remove(part);
    Write_Print_List(second_list);
    Write_Print_List(third_list);
    EXPECT_EQ(productions(), 2);
    EXPECT_NE(second_list.Text().find(Result_Part_Include), std::string::npos);
    EXPECT_EQ(third_list.Text(), second_list.Text());
}

// A model that cannot be written gives no key: nothing is kept.
TEST_F(PrintListReuseTest, WithoutAKeyEveryListIsNew) {
    Global_Data_Hooks().write_output_scope = [](std::FILE*) { return 1; };
    KavStream first_list, second_list;
    Write_Print_List(first_list);
    Write_Print_List(second_list);
    Install_Shell_Hooks();
    EXPECT_EQ(productions(), 2);
}

}  // namespace
}  // namespace print_list_reuse_tests
