// The print and screen option sheets run by scripts.

#include "sheets/print_sheets.h"

#include <cairo.h>

#include <cstdint>
#include <cstdlib>

#include "base/component_files.h"
#include "diagrams/output_catalogue.h"
#include "diagrams/selection_files.h"
#include "diagrams/selection_tree.h"
#include "platform/environment.h"
#include "ui/view_area.h"
#include "model/scale_settings.h"
#include "model/timber_element.h"
#include "platform/screen.h"
#include "sheets/sheet_hooks.h"

#include "sheets_fixture.h"

namespace {

// Pixels of one colour (0xRRGGBB) in a screenshot.
int Count_Shot_Colour(const std::string& png, std::uint32_t rgb) {
    int n = 0;
    cairo_surface_t* shot = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(shot) == CAIRO_STATUS_SUCCESS) {
        const unsigned char* data = cairo_image_surface_get_data(shot);
        const int stride = cairo_image_surface_get_stride(shot);
        for (int y = 0; y < cairo_image_surface_get_height(shot); ++y)
            for (int x = 0; x < cairo_image_surface_get_width(shot); ++x)
                n += (reinterpret_cast<const std::uint32_t*>(data + static_cast<long>(y) * stride)[x] & 0xFFFFFF) == rgb;
    }
    cairo_surface_destroy(shot);
    return n;
}

// The option sheets over the print selection of the program folder as
// shipped (the beam's catalogue "OBJS0171.PSL").
class PrintSheetsTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        ::setenv("VUR_PROGRAM_PATH", BRTH_DATA_DIR, 1);
        ::setenv("VUR_APPLICATION", "171", 1);
        Reset_CurOb();
        Set_Component_Identification(Shot("beam").c_str());
        Reset_Psl_Lists();
        Reset_Psl_Tree();
        ASSERT_EQ(Psl_Load_Control_Files("OBJS0171.PSL"), 1);
        Psl_Reset_Output_Lists();
        Psl_Read_Selection_Files(0);
        Reset_Scale_Settings();
        redraw() = -1;
        Model_Edit_Hooks().request_redraw = [](int mask) { redraw() = mask; };
    }
    void TearDown() override {
        Reset_Psl_Tree();
        Reset_Psl_Lists();
        Reset_Scale_Settings();
        Reset_Component_Files();
        ::unsetenv("VUR_PROGRAM_PATH");
        ::unsetenv("VUR_APPLICATION");
        Reset_CurOb();
        SheetTest::TearDown();
    }
    static int& redraw() {
        static int mask = -1;
        return mask;
    }
    // The first switchable check box of the printer sheet's selection tree:
    // its sub-entry and the screen point a click on it takes. The tree is
    // laid out in a view area of the sheet's own place and size, as the sheet
    // lays it out.
    struct Box {
        PslSubEntry* sub_entry = nullptr;
        int x = 0, y = 0;
    };
    static Box First_Check_Box() {
        int x1 = NPIXEL_X / 2 - 425 / 2, y1 = NPIXEL_Y / 2 - (NPIXEL_Y - 100) / 2;
        int x2 = x1 + 425, y2 = y1 + NPIXEL_Y - 100;
        Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
        const int area = Define_View_Area(x1 + 10, y1 + 10, x2 - 10, y2 - 120, 0, 1);
        Psl_Init_Tree_Area(area, 0, 10, 10, nullptr);
        Box box;
        const ViewArea* a = View_Area_Record(area);
        for (const auto& item : a->items) {
            if (item->kind != VA_CHECK_BOX || !item->is_active()) continue;
            for (const PslCheckItem& c : Psl_Tree_State().checks)
                if (&c.checked == item->variable) box.sub_entry = c.sub_entry;
            box.x = a->left + item->x1 - 15;
            box.y = a->top + item->y1 - 5;
            break;
        }
        Psl_Commit_Tree();
        Undefine_View_Area(area);
        return box;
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
// its sub-sheet stays; OK keeps what was switched in the tree.
TEST_F(PrintSheetsTest, PrinterSheetCancelRestoresTheTreeAndKeepsThePlotSize) {
    const Box box = First_Check_Box();
    ASSERT_NE(box.sub_entry, nullptr);
    const int before = box.sub_entry->state;
    const std::string click = "click " + std::to_string(box.x) + " " + std::to_string(box.y) + "\n";
    Script(click + "press 30\nset 31 9\npress 8\nscreenshot " + Shot("print_options.png") + "\npress 9\n");
    EXPECT_EQ(Edit_Print_Options(), 0);
    EXPECT_TRUE(Shot_Written("print_options.png"));
    EXPECT_EQ(Component_Settings().section_plot_width, 9);
    EXPECT_EQ(box.sub_entry->state, before);
    Script(click + "press 8\n");
    EXPECT_EQ(Edit_Print_Options(), 1);
    EXPECT_EQ(box.sub_entry->state, before ? 0 : 1);
    EXPECT_EQ(Psl_Tree_State().checks.size(), 0u);  // the tree let go
}

TEST_F(PrintSheetsTest, PlotButtonOnlyForBeams) {
    Component_Settings().Component_Variant = VARIANT_BUILT_UP;
    Script("press 30\npress 9\n");
    EXPECT_EQ(Edit_Print_Options(), 0);
    EXPECT_TRUE(Logged("30"));
}

// The detail-points button wears its picture (blue and red on the face),
// not the picture's file name as a text, and opens the sheet of the detail
// check points (whose cancel button is code 2, which the printer sheet has
// not).
TEST_F(PrintSheetsTest, DetailButtonShowsItsPictureAndOpensTheDetailPoints) {
    Component_Settings().Component_Variant = VARIANT_BUILT_UP;
    ::setenv("DATA", BRTH_DATA_DIR, 1);
    Script("screenshot " + Shot("print_options_detail.png") + "\npress 17\npress 2\npress 9\n");
    EXPECT_EQ(Edit_Print_Options(), 0);
    ::unsetenv("DATA");
    EXPECT_TRUE(Shot_Written("print_options_detail.png"));
    EXPECT_GT(Count_Shot_Colour(Shot("print_options_detail.png"), 0x0000DC), 10);
    EXPECT_FALSE(Logged("no control with code 2"));
}

// The sheet "Skalierungen" edits a copy of the component's scale record;
// the record and the screen sheet's redraw follow only the screen sheet's OK
// (the scale sheet's own OK asks for one redraw).
TEST_F(PrintSheetsTest, ScaleFactorsChangeOnlyOnOk) {
    static int redraws = 0;
    redraws = 0;
    Model_Edit_Hooks().request_redraw = [](int mask) { redraws += mask == 2; };
    Script("press 10\nset 8 0.5\npress 15\npress 9\n");
    Edit_Screen_Options_Sheet();
    EXPECT_EQ(Scale_Settings().factors[0], 1);
    EXPECT_EQ(redraws, 1);
    Script("press 10\nset 8 0.5\nset 1 1.5\npress 15\nscreenshot " + Shot("screen_options.png") + "\npress 8\n");
    Edit_Screen_Options_Sheet();
    EXPECT_TRUE(Shot_Written("screen_options.png"));
    EXPECT_EQ(Scale_Settings().factors[0], 0.5);
    EXPECT_EQ(Scale_Settings().factors[1], 1.5);
    EXPECT_EQ(redraws, 3);
    Reset_Scale_Settings();
}

// The start-up wiring: the fastener layout of the segments is reached.
TEST_F(PrintSheetsTest, StartUpWiringReachesTheProgramsRecords) {
    Fastener_Layout_Hooks() = FastenerLayoutHooks{};
    Install_Sheet_Hooks();
    EXPECT_TRUE(Fastener_Layout_Hooks().calc_geometry && Fastener_Layout_Hooks().regenerate_positions);
    Fastener_Layout_Hooks() = FastenerLayoutHooks{};
}

}  // namespace
