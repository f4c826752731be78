// On a screen of 800 x 600 pixels (and on a large one, where the window
// takes 1280 x 1000) every sheet a user can open stands whole in the screen: each shown control, picture and area of it lies inside the
// sheet's frame, and nothing lies over a button (OK, cancel, help). Each
// sheet is looked at the way a person sees it, before every event it waits
// for, with each of its pages chosen in turn.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "actions/xeinw.h"
#include "actions/xeinw_sheet.h"
#include "checkset/edit_requests.h"
#include "checkset/editor_round_trips.h"
#include "loads/loadmodel.h"
#include "model/load_types.h"
#include "platform/sheet_texts.h"
#include "reference_components.h"
#include "model/scale_settings.h"
#include "shell/action_dialogs.h"
#include "shell/data_set_store.h"
#include "shell/error_list_sheet.h"
#include "shell/input_assistant.h"
#include "shell/load_sheets.h"
#include "shell/save.h"
#include "sheets/scale_sheet.h"
#include "shell/user_comment.h"
#include "sheets/print_sheets.h"
#include "sheets/segment_sheet.h"
#include "sheets/settings_sheet.h"
#include "sheets/support_sheet.h"
#include "window_fixture.h"

namespace small_screen_sheets_tests {
namespace {

using reference_components::EXAMPLES;
using reference_components::Example;

struct ScreenSize {
    int width, height;
};

class SmallScreenSheets : public WindowTest, public testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        small_screen();
    }
    // A script line that takes a screenshot when BRTH_SHOT_DIR names a
    // folder.
    std::string snap(const std::string& name) const {
        const char* dir = std::getenv("BRTH_SHOT_DIR");
        if (!dir) return "";
        return "screenshot " + std::string(dir) + "/" + name + "-" + std::to_string(GetParam().width) + ".png\n";
    }
    void TearDown() override {
        unsetenv("VUR_TEXT_FAULTS");
        // The actions editor's tree goes before the tree views do.
        Reset_XEinw_Sheets();
        Reset_XEinw_Globals();
        WindowTest::TearDown();
    }
    void small_screen() {
        NPIXEL_X = GetParam().width;
        NPIXEL_Y = GetParam().height;
        Reset_Screen();
        Init_Prop_Sheets();
        setenv("VUR_TEXT_FAULTS", (folder / "faults.txt").c_str(), 1);
    }
};

// Every example's sheets: the main window, the global settings with every
// page (a built-up section with each of its nine kinds), each span's sheet
// and the sheet of all spans with every page, each support, each load, the
// print and screen options, the end dialog, the actions editor, the checks
// manager and the input assistant with its steps.
TEST_P(SmallScreenSheets, EveryControlOfEverySheetStandsInTheScreenAndItsSheet) {
    for (const Example& ex : EXAMPLES) {
        SCOPED_TRACE(ex.folder);
        TearDown();
        SetUp();
        std::filesystem::remove(folder / "faults.txt");
        Reset_Load_Sheets();
        setenv("VUR_APPLICATION", std::to_string(ex.application).c_str(), 1);
        open_example(ex.folder);
        if (HasFatalFailure()) return;
        install();
        build();
        Note_Sheet_Faults();

        std::string settings = "press 10002\npress 10003\npress 10004\npress 10005\n";
        if (ex.application == 172)
            for (int kind = 0; kind < 9; ++kind) settings += "press 10002\nset 23 " + std::to_string(kind) + "\n";
        Set_Script_Text(settings + "press 13\n");
        Edit_Global_Settings_Sheet(0);

        const std::string pages = "press 10002\npress 10003\npress 10004\n" +
                                  (ex.folder == std::string("cantilever-plates") ? snap("distances") : "") +
                                  "press 10005\npress 10001\npress 9\n";
        int bars = 0;
        for (BeamBar* bar = Bar_At_Index(0); bar && Next_Bar(bar); bar = Next_Bar(bar)) {
            Set_Script_Text(pages);
            Edit_Segment_Sheet(bar, 1, nullptr, nullptr);
            ++bars;
        }
        if (bars > 1) {
            Set_Script_Text(pages);
            Edit_Segment_Sheet(Bar_At_Index(0), bars, nullptr, nullptr);
        }
        int first = 1, last = bars + 1;
        Set_Script_Text(pages);
        Edit_Segment_Sheet(Bar_At_Index(0), 1, &first, &last);
        for (BeamBar* bar = Bar_At_Index(0); bar; bar = Next_Bar(bar)) {
            Set_Script_Text("");
            Edit_Support_Hinge_Sheet(0, bar);
        }
        std::vector<LineLoad*> lines;
        std::vector<PointLoad*> points;
        ForEach_Lastbild(
            Einw_Action_List().get(),
            [&](Lastbild& p, std::span<const int>) {
                if (LineLoad* l = Line_Load_Of(&p)) lines.push_back(l);
                if (PointLoad* q = Point_Load_Of(&p)) points.push_back(q);
                return 1;
            },
            0);
        for (LineLoad* l : lines) {
            Set_Script_Text("");
            Line_Load_Sheet(l, 0);
        }
        for (PointLoad* p : points) {
            Set_Script_Text("");
            Point_Load_Sheet(p, 0);
        }
        Set_Script_Text("");
        Edit_Print_Options_Sheet();
        Set_Script_Text("");
        Edit_Screen_Options_Sheet();
        Set_Script_Text(ex.application == 171 ? snap("end") : "");
        End_Dialog();
        Set_Script_Text("");
        Edit_Einw();
        Set_Script_Text("");
        Edit_Nachweise_All();
        // The assistant with each step it offers, then discarded.
        Set_Script_Text((ex.application == 172 ? snap("assistant") : "") + "press 29\npress 2\n" +
                        (ex.application == 173 ? "" : "press 1\n") + "press 18\nanswer yes\n");
        Run_Input_Assistant();
        Reset_Load_Sheets();
        EXPECT_EQ(layout_faults(), std::vector<std::string>{});
    }
}

// The shell's own sheets, which the run above does not open: the scale
// factors, the comment editor, the store of named data sets in its three
// modes (each opened in the mode the one before ended in), the four pop-up
// dialogs of the start bar and the message list of a calculation. Nothing
// lies past a sheet or over a button, and every text fits its place.
TEST_P(SmallScreenSheets, TheShellsOwnSheetsStandInTheScreenAndTheirSheet) {
    open_example("two-span");
    if (HasFatalFailure()) return;
    install();
    build();
    ScaleSettings scales;
    Set_Script_Text("");
    Edit_Scale_Settings(scales);
    std::optional<std::string> comment = std::string("Anmerkung");
    Set_Script_Text("");
    Edit_User_Comment(comment, "Anmerkung");
    for (const char* mode : {"press 41\n", "press 42\n", "press 43\n"}) {
        Set_Script_Text(mode);
        Edit_Data_Sets("CLT", "Brettsperrholz", nullptr, nullptr);
    }
    Set_Script_Text("");
    Main_Global_Dialog();
    Set_Script_Text("");
    Main_Misc_Dialog();
    Set_Script_Text("");
    Main_Create_Dialog();
    Set_Script_Text("");
    Main_Edit_Selected_Dialog();
    Set_Script_Text("");
    Show_Error_List_Dialog({"Verbindungsmittel nicht nachgewiesen"});
    // Here the texts that do not fit count too.
    std::ifstream in(folder / "faults.txt");
    std::vector<std::string> faults;
    for (std::string line; std::getline(in, line);) faults.push_back(line);
    EXPECT_EQ(faults, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Screens, SmallScreenSheets, testing::Values(ScreenSize{800, 600}, ScreenSize{1280, 1000}),
                         [](const testing::TestParamInfo<ScreenSize>& i) {
                             return "w" + std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

}  // namespace
}  // namespace small_screen_sheets_tests
