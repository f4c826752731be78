#pragma once
// The main window on a component: the shell's fixture with the screen, the
// sheets, the script and the main window installed; a component is either
// the template of a new one or a copy of one of examples/ (open_example).

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "actions/xeinw_sheet.h"
#include "calc/result_views.h"
#include "model/app_hooks.h"
#include "model/bars.h"
#include "model/timber_element.h"
#include "model/loads.h"
#include "model/picking.h"
#include "platform/frame.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "platform/tree_view.h"
#include "sheets/sheet_common.h"
#include "shell/button_bars.h"
#include "shell/display_copies.h"
#include "shell/main_sheet.h"
#include "shell/object_tree.h"
#include "shell/selection.h"
#include "shell/load_layout.h"
#include "shell/shell_fixture.h"
#include "shell/tree_images.h"
#include "ui/icon_bar.h"

class WindowTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        reset_window();
        set_screen(1280, 1024);
    }
    // The screen of the given size in pixels, the sheets laid out for it
    // (a new user's 800 x 600, a window lower than its sheets).
    static void set_screen(int width, int height) {
        NPIXEL_X = width;
        NPIXEL_Y = height;
        Reset_Screen();
        Init_Prop_Sheets();
    }
    void TearDown() override {
        reset_window();
        ShellTest::TearDown();
    }
    static void reset_window() {
        Reset_Pick_Tree();  // before the loads holding rectangles go
        Reset_Prop_Sheets();
        // The sheets' remembered places: a sheet placed on another test's
        // screen opens centred again.
        Reset_Sheet_Places();
        Reset_Main_Sheet();
        Reset_Button_Bars();
        Reset_Icon_Bars();
        Reset_Script();
        Reset_Input();
        Reset_Frame();
        // The loads outlive the selection here: they must not keep its
        // entries.
        for (LineLoad* l : Selected_Line_Loads()) l->selection = nullptr;
        for (PointLoad* p : Selected_Point_Loads()) p->selection = nullptr;
        Reset_Selection();
        Reset_Object_Tree();
        Reset_Tree_Image_Set();
        // The load editor's tree is one of the trees freed next: its
        // elements are let go first.
        Reset_XEinw_Sheets();
        Reset_Tree_Views();
        Reset_Load_Rows();
        Reset_System_Display();
    }
    void install() {
        Install_Main_Window();
        VURSetSizeFct(On_Resize);
        VURSetCloseFct(Confirm_Close);
    }
    // Lays out and builds the main sheet with a script queued.
    void build(const std::string& script = "") {
        Set_Script_Text(script);
        Layout_Main_Sheet();
        Build_Main_Sheet();
    }
    // The display copy through which the system graphic shows a load.
    static LineLoad* shown(LineLoad* load) {
        const auto copies = Line_Load_Copies(load, MASK_SYSTEM);
        return copies.empty() ? nullptr : copies.front();
    }
    // A screenshot when BRTH_SHOT_DIR names a folder.
    static void shot(const char* name) {
        if (const char* dir = std::getenv("BRTH_SHOT_DIR")) Screen_Write_Png((std::string(dir) + "/" + name).c_str());
    }
    static TreeView* tree() { return Object_Tree_State().Object_Tree; }
    // Every bar of the beam reinforced with timber on both sides: the
    // system graphic shows a row for each of the reinforced beam's targets.
    static void reinforce_both_sides() {
        for (BeamBar* b = Bar_At_Index(0); b; b = Next_Bar(b))
            if (b->element) b->element->left.kind = b->element->right.kind = REINF_TIMBER;
    }
    // The controls noted out of reach since the start in the faults file
    // VUR_TEXT_FAULTS names (the texts that do not fit their boxes aside).
    std::vector<std::string> layout_faults() const {
        std::ifstream in(folder / "faults.txt");
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            if (line.rfind("the ", 0) == 0 || line.rfind("an area", 0) == 0) out.push_back(line);
        return out;
    }
    // The elements of the main tree of one kind, in tree order.
    static std::vector<TreeElement*> items(int kind) {
        std::vector<TreeElement*> out;
        struct Ctx {
            int kind;
            std::vector<TreeElement*>* out;
        } ctx{kind, &out};
        applyToTreeViewElements(
            tree(), -1, nullptr,
            [](TreeElement* e, void* d, int) {
                auto* c = static_cast<Ctx*>(d);
                if (Tree_Item_Kind(e->item) == c->kind) c->out->push_back(e);
                return 1;
            },
            &ctx);
        return out;
    }
};
