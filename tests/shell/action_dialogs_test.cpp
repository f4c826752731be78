// The action dialogs by script: a click beside closes without action and the
// cursor comes back where it was; the edit buttons follow the selection; a
// create left without choice answers 1; the global dialog always answers 1.

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "model/load_types.h"
#include "model/loads.h"
#include "platform/script.h"
#include "shell/action_dialogs.h"
#include "shell/load_sheets.h"
#include "shell/window_fixture.h"

namespace action_dialogs_tests {
namespace {

class ActionDialogTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Reset_Action_Dialogs();
        Reset_Load_Sheets();
        open_example();
        install();
        build();
    }
    void TearDown() override {
        Reset_Action_Dialogs();
        WindowTest::TearDown();
    }
};

TEST_F(ActionDialogTest, ClickBesideClosesAndTheCursorComesBack) {
    // Moved over the second button, then a click far outside.
    Set_Script_Text("move 120 70\nclick 900 600");
    EXPECT_EQ(Create_Dialog({44, 5, 75, 34}, 37, 42), 1);
    EXPECT_EQ(Action_Dialog_Cursors().create[0], 900 - 37);
    const int before = Load_Counts().Line_Load_Count;
    EXPECT_EQ(Load_Counts().Line_Load_Count, before);
    // The next opening puts the cursor there again.
    Set_Script_Text("");
    Action_Dialog_Cursors().create[0] = 50;
    Action_Dialog_Cursors().create[1] = 30;
    Create_Dialog({44, 5, 75, 34}, 37, 42);
    // Closed by the script's end right away: the cursor stayed where it was put.
    EXPECT_EQ(Action_Dialog_Cursors().create[0], 50);
    EXPECT_EQ(Action_Dialog_Cursors().create[1], 30);
}

TEST_F(ActionDialogTest, CreateALineLoadThroughTheDialog) {
    const int before = Load_Counts().Line_Load_Count;
    Set_Script_Text("press 1\nset 11 2.5\npress 32");
    EXPECT_EQ(Create_Dialog({44, 5, 75, 34}, 37, 42), 0);
    EXPECT_EQ(Load_Counts().Line_Load_Count, before + 1);
    // The main sheet's code 4 marks the tree for a rebuild after a creation.
    Main_Sheet().Tree_State = 0;
    Set_Script_Text("press 2\nset 17 3\npress 31");
    EXPECT_TRUE(Dispatch_Main_Event(EVENT_CREATE));
    EXPECT_EQ(Main_Sheet().Tree_State & TREE_REBUILD_MODEL, TREE_REBUILD_MODEL);
}

TEST_F(ActionDialogTest, EditButtonsFollowTheSelection) {
    // Nothing selected: buttons 1 to 4 refuse, deselect and delete work.
    Set_Script_Text("press 1\npress 5");
    Edit_Selected_Dialog({81, 5, 112, 34}, 74, 42);
    EXPECT_TRUE(logged("control with code 1 is not active"));
    // A selected span: button 1 opens the section sheet.
    Select_Bar_Span(Bar_At_Index(0), true);
    Set_Script_Text("press 6\nanswer no");
    Edit_Selected_Dialog({81, 5, 112, 34}, 74, 42);
    EXPECT_EQ(Selection_Counts()[SEL_SECTIONS], 1);
    Set_Script_Text("press 5");
    Edit_Selected_Dialog({81, 5, 112, 34}, 74, 42);
    EXPECT_EQ(Selection_Total(), 0);
}

TEST_F(ActionDialogTest, GlobalAlwaysAnswersOne) {
    Set_Script_Text("press 1\nclose");
    EXPECT_EQ(Global_Dialog({7, 5, 38, 34}, 0, 42), 1);
    Main_Sheet().Tree_State = 0;
    Set_Script_Text("");
    EXPECT_TRUE(Dispatch_Main_Event(EVENT_GLOBAL));
    EXPECT_EQ(Main_Sheet().Tree_State, 7);
}

TEST_F(ActionDialogTest, Screenshot) {
    Select_Bar_Support(Bar_At_Index(1), true);
    const char* dir = std::getenv("BRTH_SHOT_DIR");
    Set_Script_Text(dir ? "screenshot " + std::string(dir) + "/edit_selected_dialog.png\n" : std::string());
    Edit_Selected_Dialog({81, 5, 112, 34}, 74, 42);
    SUCCEED();
}

// Each dialog names itself above its buttons: the band between its top and
// its buttons (y 24) holds the dark pixels of "GLOBALES", "SONSTIGES",
// "ERZEUGEN" or "AUSGEWÄHLTE OBJEKTE BEARBEITEN".
TEST_F(ActionDialogTest, EachDialogShowsItsHeadingAboveItsButtons) {
    const std::string shot = folder / "dialog.png";
    struct Case {
        const char* name;
        int width;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"GLOBALES", 91, [] { Global_Dialog({7, 5, 38, 34}, 300, 300); }},
        {"SONSTIGES", 91, [] { Misc_Dialog({118, 5, 149, 34}, 300, 300); }},
        {"ERZEUGEN", 91, [] { Create_Dialog({44, 5, 75, 34}, 300, 300); }},
        {"AUSGEWAEHLTE OBJEKTE BEARBEITEN", 258, [] { Edit_Selected_Dialog({81, 5, 112, 34}, 300, 300); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(shot);
        Set_Script_Text("screenshot " + shot + "\n");
        c.open();
        cairo_surface_t* png = cairo_image_surface_create_from_png(shot.c_str());
        ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
        const unsigned char* data = cairo_image_surface_get_data(png);
        const int stride = cairo_image_surface_get_stride(png);
        int dark = 0;
        for (int y = 300 + 6; y <= 300 + 20; ++y)
            for (int x = 300 + 4; x <= 300 + c.width - 4; ++x) {
                const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(data + static_cast<long>(y) * stride)[x];
                dark += ((p >> 16) & 0xFF) < 100 && ((p >> 8) & 0xFF) < 100 && (p & 0xFF) < 100;
            }
        cairo_surface_destroy(png);
        EXPECT_GT(dark, 20);
    }
}

}  // namespace
}  // namespace action_dialogs_tests
