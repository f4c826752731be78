// Saving: results brought up to date by the calculation, the input file
// written whole or not at all, history line on a fixed clock, print-list
// files, and the staleness bits after failed and good calculations. The
// template of a new component is a beam without loads, whose calculation
// gives no results; examples/two-span is solved, and with its snow load set
// to 1e308 kN/m in the model (no file holds such a load) its results
// overflow.

#include <ctime>
#include <filesystem>
#include <vector>

#include "calc/calc_driver.h"
#include "loads/loadmodel.h"
#include "model/load_types.h"
#include "model/loads.h"
#include "platform/files.h"
#include "printlist/kav_stream.h"
#include "platform/process.h"
#include "shell_fixture.h"

namespace save_tests {
namespace {

// The snow load of examples/two-span.
const char* const Snow = "0 0 2 0.000000 0.000000 1.780000 1.780000 0.000000 12.000000 1";

class SaveTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        start_new_component();
        first_run = Calc_State().Run_Serial;
        // Fr 04.12.2026 10:30 local time.
        History_Clock() = [] {
            std::tm t{};
            t.tm_year = 126;
            t.tm_mon = 11;
            t.tm_mday = 4;
            t.tm_hour = 10;
            t.tm_min = 30;
            t.tm_isdst = -1;
            return std::mktime(&t);
        };
    }
    // examples/two-span with its snow loads (1.78 kN/m) at 1e308 kN/m.
    void open_overflowing_example() {
        open_changed_example("two-span", Snow, Snow);
        int changed = 0;
        ForEach_Lastbild(
            Einw_Action_List().get(),
            [&](Lastbild& picture, std::span<const int>) {
                LineLoad* load = Line_Load_Of(&picture);
                if (load && load->qa == 1.78) load->qa = load->qe = 1e308, ++changed;
                return 1;
            },
            PICT_OWN_WITH_HELPER | PICT_ALL_ACTIONS);
        ASSERT_GT(changed, 0);
    }
    // The calculations run since the test began.
    static int calculations() { return Calc_State().Run_Serial - first_run; }
    static inline int first_run = 0;
};

TEST_F(SaveTest, CurrentResultsSaveWithoutCalculatingAndWithoutTheComponentPrintList) {
    App_State().Recalc_State = 0;
    ASSERT_TRUE(Save_Input_File());
    EXPECT_EQ(calculations(), 0);
    EXPECT_EQ(file("-.INP"), Read_All(std::string(BRTH_DATA_DIR) + "/BRTH0171.INP"));
    EXPECT_EQ(file(".HIS"), "Fr 04.12.2026 (10:30) - Eingabedaten gespeichert.\n");
    EXPECT_TRUE(exists("_VUR.KAV"));
    EXPECT_TRUE(exists(".MSK"));
    EXPECT_FALSE(exists("-.KAV"));
}

// A new floor starts with the room width of the example floor, 4000 mm
// (not the sheet's lower limit of 20 mm), and saved unchanged it is its
// template byte for byte.
TEST_F(SaveTest, NewFloorHasARoomWidthAndSavesAsItsTemplate) {
    start_new_component(173);
    EXPECT_EQ(Component_Settings().room_width, 4000.0);
    App_State().Recalc_State = 0;
    ASSERT_TRUE(Save_Input_File());
    EXPECT_EQ(file("-.INP"), Read_All(std::string(BRTH_DATA_DIR) + "/BRTH0173.INP"));
}

TEST_F(SaveTest, StaleResultsCalculateAndAFailedCalculationStaysStale) {
    open_overflowing_example();
    first_run = Calc_State().Run_Serial;
    ASSERT_TRUE(Save_Input_File());
    // The save's own calculation, then once more by each print list written.
    EXPECT_GE(calculations(), 1);
    EXPECT_TRUE(App_State().Recalc_State & RECALC_RESULTS);
    ASSERT_TRUE(exists("-.KAV"));
    EXPECT_NE(file("-.KAV").find(" Ergebnisse fehlen: das Bauteil ist nicht berechnet.\n"), std::string::npos);
    EXPECT_NE(file("-.KAV").find(" Die Ergebnisse enthalten ung\x81ltige Zahlen"), std::string::npos);
    EXPECT_NE(file("-.KAV").find("#SETFLAGS\n 896\n#SETLAYOUT\n4115\n"), std::string::npos);
}

// The print-list files by mode: "-.KAV" (mode 0 opens with a page break),
// "VIEW.KAV" for a negative mode, each with the flags 0x380 and the layout
// 0x1013 before the list.
TEST_F(SaveTest, PrintListFilesByMode) {
    const std::string head = "#SETFLAGS\n 896\n#SETLAYOUT\n4115\n";
    struct Case {
        int mode;
        const char* file;
        std::string start;
    };
    for (const Case& c : {Case{0, "-.KAV", "#NEWPAGE\n" + head}, Case{1, "-.KAV", head}, Case{-1, "VIEW.KAV", head}}) {
        Remove_Component_File("-.KAV");
        Remove_Component_File("VIEW.KAV");
        ASSERT_EQ(Write_Print_List_File(c.mode), 1) << c.mode;
        ASSERT_TRUE(exists(c.file)) << c.mode;
        EXPECT_EQ(file(c.file).rfind(c.start, 0), 0u) << c.mode;
        EXPECT_NE(file(c.file).find("Ergebnisse fehlen"), std::string::npos) << c.mode;
    }
    Remove_Component_File("-.KAV");
    Remove_Component_File("VIEW.KAV");
    ASSERT_EQ(Write_View_Print_List(), 1);
    EXPECT_TRUE(exists("VIEW.KAV"));
    EXPECT_FALSE(exists("-.KAV"));
    ASSERT_EQ(Write_Component_Print_List(), 1);
    EXPECT_TRUE(exists("-.KAV"));
    // The stream alone writes nothing until it is saved.
    Remove_Component_File("-.KAV");
    auto stream = Open_Print_List_File(0);
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(exists("-.KAV"));
}

TEST_F(SaveTest, GoodCalculationClearsTheStaleResults) {
    open_example("two-span");
    first_run = Calc_State().Run_Serial;
    ASSERT_TRUE(Save_Input_File());
    EXPECT_EQ(calculations(), 1);
    EXPECT_FALSE(App_State().Recalc_State & RECALC_RESULTS);
    ASSERT_TRUE(exists("-.KAV"));
    EXPECT_EQ(file("-.KAV").find("Ergebnisse fehlen"), std::string::npos);
    EXPECT_NE(file("-.KAV").find("#INCLUDE\n%PROJ%beam_ERG.KAV\n"), std::string::npos);
}

TEST_F(SaveTest, AutomaticCalculationOffNeverCalculates) {
    View_Settings().Auto_Calc = 0;
    ASSERT_TRUE(Save_Input_File());
    EXPECT_EQ(calculations(), 0);
    EXPECT_FALSE(exists("-.KAV"));
    EXPECT_TRUE(App_State().Recalc_State & RECALC_RESULTS);
}

TEST_F(SaveTest, PrintListWriterNeverMarksResultsCurrent) {
    open_overflowing_example();
    first_run = Calc_State().Run_Serial;
    Show_Print_List_File(0);
    EXPECT_EQ(calculations(), 1);
    EXPECT_TRUE(App_State().Recalc_State & RECALC_RESULTS);
    EXPECT_NE(file("_VUR.KAV").find("Ergebnisse fehlen"), std::string::npos);
}

// A write failure injected into each section: the old file stays, no history
// line, two messages.
TEST_F(SaveTest, WriteFailureInAnySectionKeepsTheOldFile) {
    App_State().Recalc_State = 0;
    ASSERT_TRUE(Save_Input_File());
    const std::string old = file("-.INP");
    const std::string history = file(".HIS");
    View_Settings().Graphics_Area_Size = 333;  // the new file would differ
    struct Case {
        const char* section;
        void (*inject)();
    } cases[] = {
        {"globale Daten", [] { Global_Data_Hooks().write_output_scope = [](std::FILE*) { return 1; }; }},
        {"Abschnitte", [] { Bar_At_Index(0)->element.reset(); }},
        {"Nachweise", [] { Checks_Body_Hooks().write = [](std::FILE*) { return 0; }; }},
        // A name longer than the reader takes is refused, not written cut.
        {"Einwirkungen",
         [] {
             if (!Einw_Action_List()) Einw_Action_List() = std::make_unique<LoadModel>();
             Add_Einw_To_List(Einw_Action_List().get(), 1, 0, 0, 1, 1, std::string(250, 'E'), 0, nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        ASSERT_EQ(Load_Input_File(), 1);
        Install_Shell_Hooks();
        c.inject();
        Platform_Log_Clear();
        EXPECT_FALSE(Save_Input_File());
        EXPECT_TRUE(logged(std::string("Schreibfehler [") + c.section + "] !!!"));
        EXPECT_TRUE(logged("Schreibfehler !!!"));
        if (std::string(c.section) == "Einwirkungen") {
            EXPECT_TRUE(logged("Name länger als 199 Zeichen: EEEE"));
        }
        EXPECT_EQ(file("-.INP"), old);
        EXPECT_EQ(file(".HIS"), history);
    }
    Install_Shell_Hooks();
}

TEST_F(SaveTest, SaveInputOnlyWritesNoHistory) {
    EXPECT_EQ(Save_Input_Only(), 1);
    EXPECT_TRUE(exists("-.INP"));
    EXPECT_FALSE(exists(".HIS"));
}

TEST_F(SaveTest, EndDialogAnswers) {
    struct Case {
        const char* script;
        int answer;
    } cases[] = {{"press 1\n", 1}, {"set #4 0\npress 1\n", 0}, {"press 2\n", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Reset_Script();
        Set_Script_Text(c.script);
        EXPECT_EQ(End_Dialog(), c.answer);
    }
    Reset_Script();
}

// A slow disk: another program writes the input file while the save's own
// file is being synced. The edit is kept, the save says so and the run ends
// with 75; no temporary file is left.
TEST_F(SaveTest, AnEditWrittenWhileTheSaveIsSyncedIsKept) {
    App_State().Recalc_State = 0;
    ASSERT_TRUE(Save_Input_File());
    const std::string path = folder / "beam-.INP";
    const std::string edit = file("-.INP") + "\n";
    View_Settings().Graphics_Area_Size = 333;  // the run's own file differs
    Atomic_Write_Synced_Hook() = [&](const std::string& target) {
        if (target == path) Write_All(path, edit);
    };
    Reset_Write_Failures();
    Platform_Log_Clear();
    const bool saved = Save_Input_File();
    Atomic_Write_Synced_Hook() = nullptr;
    EXPECT_FALSE(saved);
    EXPECT_EQ(file("-.INP"), edit);
    EXPECT_EQ(Noted_Failure_Code(), 75);
    EXPECT_TRUE(logged("während des Speicherns von einem anderen Programm geändert"));
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_NE(entry.path().filename().string().rfind(".beam-.INP.", 0), 0u) << entry.path();
    Reset_Write_Failures();
}

}  // namespace
}  // namespace save_tests
