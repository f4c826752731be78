// The print and screen option sheets run by scripts.

#include "sheets/print_sheets.h"

#include "diagrams/startup_lists.h"
#include "model/timber_element.h"
#include "platform/screen.h"
#include "sheets/sheet_hooks.h"

#include "sheets_fixture.h"

namespace {

struct Calls {
    int restore = 0, commit = 0, save = 0, redraw = -1;
    ScaleSettings scale;
};
Calls& calls() {
    static Calls c;
    return c;
}

class PrintSheetsTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        calls() = Calls{};
        PrintSheetHooks& h = Print_Sheet_Hooks();
        h.save_tree_state = [] { ++calls().save; };
        h.restore_tree_state = [] { ++calls().restore; };
        h.commit_tree = [] { ++calls().commit; };
        h.scale_settings = [] { return &calls().scale; };
        h.edit_scale_factors = [](ScaleSettings& copy) { copy.factors[0] = 2.5; };
        h.request_redraw = [](int mask) { calls().redraw = mask; };
    }
    void TearDown() override {
        Print_Sheet_Hooks() = PrintSheetHooks{};
        SheetTest::TearDown();
    }
};

TEST_F(PrintSheetsTest, PlotSizeChangesOnlyOnOk) {
    ComponentSettings& c = Component_Settings();
    c.section_plot_width = 6;
    Script("set 31 12.5\nset 32 8\nset 33 1\npress 9\n");
    EXPECT_EQ(Edit_Print_Settings_Sheet(), 0);
    EXPECT_EQ(c.section_plot_width, 6);
    Script("set 31 12.5\nset 32 8\nset 33 1\nscreenshot " + Shot("print_settings.png") + "\npress 8\n");
    EXPECT_EQ(Edit_Print_Settings_Sheet(), 0);
    EXPECT_TRUE(Shot_Written("print_settings.png"));
    EXPECT_EQ(c.section_plot_width, 12.5);
    EXPECT_EQ(c.section_plot_height, 8);
    EXPECT_EQ(c.plot_reinforced_sections_only, 1);
}

// Cancelling the printer sheet restores the tree, yet the plot size set in
// its sub-sheet stays.
TEST_F(PrintSheetsTest, PrinterSheetCancelKeepsThePlotSize) {
    Script("press 30\nset 31 9\npress 8\nscreenshot " + Shot("print_options.png") + "\npress 9\n");
    EXPECT_EQ(Edit_Print_Options(), 0);
    EXPECT_TRUE(Shot_Written("print_options.png"));
    EXPECT_EQ(Component_Settings().section_plot_width, 9);
    EXPECT_EQ(calls().save, 1);
    EXPECT_EQ(calls().restore, 1);
    EXPECT_EQ(calls().commit, 1);
    Script("press 8\n");
    EXPECT_EQ(Edit_Print_Options(), 1);
    EXPECT_EQ(calls().restore, 1);
    EXPECT_EQ(calls().commit, 2);
}

TEST_F(PrintSheetsTest, PlotButtonOnlyForBeams) {
    Component_Settings().Component_Variant = VARIANT_BUILT_UP;
    Script("press 30\npress 9\n");
    EXPECT_EQ(Edit_Print_Options(), 0);
    EXPECT_TRUE(Logged("30"));
}

// The detail-points button wears its picture (blue and red on the face),
// not the picture's file name as a text.
TEST_F(PrintSheetsTest, DetailButtonShowsItsPicture) {
    Component_Settings().Component_Variant = VARIANT_BUILT_UP;
    static int blue = 0;
    blue = -1;
    Print_Sheet_Hooks().detail_points_sheet = [] {
        blue = 0;
        for (int y = 0; y < NPIXEL_Y; ++y)
            for (int x = 0; x < NPIXEL_X; ++x) blue += Screen_Pixel(x, y) == 0x0000DC;
    };
    ::setenv("DATA", BRTH_DATA_DIR, 1);
    Script("screenshot " + Shot("print_options_detail.png") + "\npress 17\npress 9\n");
    EXPECT_EQ(Edit_Print_Options(), 0);
    ::unsetenv("DATA");
    EXPECT_TRUE(Shot_Written("print_options_detail.png"));
    EXPECT_GT(blue, 10);
}

TEST_F(PrintSheetsTest, ScaleFactorsChangeOnlyOnOk) {
    Script("press 10\npress 9\n");
    Edit_Screen_Options_Sheet();
    EXPECT_EQ(calls().scale.factors[0], 1);
    EXPECT_EQ(calls().redraw, -1);
    EXPECT_EQ(calls().restore, 1);
    Script("press 10\nscreenshot " + Shot("screen_options.png") + "\npress 8\n");
    Edit_Screen_Options_Sheet();
    EXPECT_TRUE(Shot_Written("screen_options.png"));
    EXPECT_EQ(calls().scale.factors[0], 2.5);
    EXPECT_EQ(calls().redraw, 2);
}

// The start-up wiring: the screen sheet edits the program's own scale
// record through the application's sheet, and the other editors are reached.
TEST_F(PrintSheetsTest, StartUpWiringReachesTheProgramsRecords) {
    Print_Sheet_Hooks() = PrintSheetHooks{};
    Fastener_Layout_Hooks() = FastenerLayoutHooks{};
    Reset_Scale_Settings();
    static int redraws = 0;
    redraws = 0;
    Model_Edit_Hooks().request_redraw = [](int mask) { redraws += mask == 2; };
    Install_Sheet_Hooks([](ScaleSettings& copy) {
        copy.factors[1] = 1.5;
        return 1;
    });
    EXPECT_TRUE(Fastener_Layout_Hooks().calc_geometry && Fastener_Layout_Hooks().regenerate_positions);
    EXPECT_TRUE(Print_Sheet_Hooks().detail_points_sheet);
    EXPECT_EQ(Print_Sheet_Hooks().edit_result_table_properties, &Open_Result_Table_Editor);
    Script("press 10\npress 9\n");
    Edit_Screen_Options_Sheet();
    EXPECT_EQ(Scale_Settings().factors[1], 1.0);
    EXPECT_EQ(redraws, 0);
    Script("press 10\npress 8\n");
    Edit_Screen_Options_Sheet();
    EXPECT_EQ(Scale_Settings().factors[1], 1.5);
    EXPECT_EQ(redraws, 1);
    Fastener_Layout_Hooks() = FastenerLayoutHooks{};
    Reset_Scale_Settings();
}

}  // namespace
