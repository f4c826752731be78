// The option sheets of the print list and the screen: "Darstellungsoptionen
// (Drucker)" with its sub-sheet "Druckeinstellungen" (size of the section
// plots), and "Darstellungsoptionen (Bildschirm)" with the display scale
// factors.

#include "sheets/print_sheets.h"

#include <algorithm>

#include "checkset/sheet_pictures.h"
#include "diagrams/selection_tree.h"
#include "diagrams/startup_lists.h"
#include "diagrams/world_draw.h"
#include "model/load_editing.h"
#include "model/scale_settings.h"
#include "model/settings.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "sheets/detail_points_sheet.h"
#include "sheets/scale_sheet.h"
#include "sheets/sheet_common.h"
#include "ui/view_area.h"

namespace {

// Builds the option sheets from a shared frame with a selection tree, then runs a loop that acts
// on the code of the control used until OK or cancel ends it. Tree clicks work on the tree
// directly, so its state is saved when the frame is built, put back on cancel, and committed on
// both ways out. Numbers and switches are edited in local copies that reach the settings on OK.
// The places of the sheets are kept in one static state, so a sheet can reopen where it was left.
constexpr int CODE_TREE = 1, CODE_OK_BUTTON = 8, CODE_CANCEL_BUTTON = 9, CODE_TABLES = 10, CODE_DETAIL = 17,
              CODE_COPY = 20, CODE_PLOT = 30;

struct PrintSheetState {
    SheetPlace printer, settings, screen;
};
PrintSheetState& Print_Sheet_State() {
    static PrintSheetState state;
    return state;
}

const char* Print_Help_Key() {
    // The built-up variant has its own help page; the other variants share one. The print options
    // and their sub-sheet both take the key from here.
    return Component_Settings().Component_Variant == VARIANT_BUILT_UP ? "druck_172" : "druck_200";
}

// The common frame of the printer and screen sheets; returns the view area
// that holds the selection tree (released by Close_Options_Frame).
int Options_Frame(SheetPlace& place, const char* title, const char* help, int list) {
    // The height follows the screen, 100 pixels less than NPIXEL_Y. Callers that place their own
    // controls must ask for the same 425 by NPIXEL_Y - 100, or their controls would not line up
    // with this frame.
    const SheetRect r = Place_Sheet(place, 425, NPIXEL_Y - 100);
    Define_Prop_Sheet(r.x1, r.y1, r.x2, r.y2, 0, 0, title, 200, 1);
    Set_Windows_Break_Button(CODE_CANCEL_BUTTON);
    Add_Single_Button_to_PS(r.x1 + 10, r.y2 - 40, 1, CODE_CANCEL_BUTTON, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS((r.x1 + r.x2) / 2 + 20, r.y2 - 40, 1, 0, "Hilfe", help);
    Add_Copy_Button_to_PS((r.x1 + r.x2) / 2 - 60, r.y2 - 40, 1, CODE_COPY, 0);
    Add_Single_Button_to_PS(r.x2 - 80, r.y2 - 40, 1, CODE_OK_BUTTON, nullptr, SYMBOLIC_OK_RASTER, 0);
    // The tree lives in a scrolling view area; the escape area over it (not
    // over its slider) hands its clicks to the tree.
    Add_Escape_Area_to_PS(r.x1 + 10, r.y1 + 10, r.x2 - 10 - VIEW_AREA_SLIDER, r.y2 - 120, 1, CODE_TREE);
    const int area = Define_View_Area(r.x1 + 10, r.y1 + 10, r.x2 - 10, r.y2 - 120, 0, 1);
    // The list number picks the tree: the printer sheet passes 0 and the screen sheet 1. The state
    // is saved right after the tree is set up and before an event can change it, since this is
    // what cancel returns to. The sheet is not activated here, so the caller can still add its
    // controls.
    Psl_Init_Tree_Area(area, list, 10, 10, nullptr);
    Psl_Save_Tree_State();
    return area;
}

void Close_Options_Frame(SheetPlace& place, int area) {
    // The place is remembered while the sheet is still defined, and the view area is released
    // before the sheet that carries it.
    Remember_Sheet_Place(place);
    Undefine_View_Area(area);
    Undefine_Prop_Sheet();
}

}  // namespace

int Edit_Print_Options() { return Edit_Print_Options_Sheet(); }

int Edit_Print_Options_Sheet() {
    PrintSheetState& state = Print_Sheet_State();
    const int variant = Component_Settings().Component_Variant;
    const int area = Options_Frame(state.printer, "Darstellungsoptionen (Drucker)", Print_Help_Key(), 0);
    // Options_Frame returns the view area and not its rectangle, so the place is asked for again
    // with the same size to position the extra controls.
    const SheetRect r = Place_Sheet(state.printer, 425, NPIXEL_Y - 100);
    if (variant != VARIANT_REINFORCED_BEAM) {
        // The button's face is the picture, drawn over a blank raster of its
        // size (the raster centres at 4, 2 in the 40 x 36 button).
        static Raster blank;
        // The raster is static because the button is given its address, which has to stay valid
        // while the sheet is open. The width test builds it at the first opening alone.
        if (blank.width == 0) Init_Blank_Raster(&blank, 32, 32);
        const int detail = Add_Single_Button_to_PS(r.x1 + 10, r.y2 - 80, 1, CODE_DETAIL, nullptr, &blank, 0);
        Set_Comment_to_Button_PS(detail, "Detailnachweispunkte\ndefinieren");
        Add_Sheet_Picture("dtlnchwb.bmp", r.x1 + 14, r.y2 - 78, -1, -1);
    }
    Sheet_Text(r.x1 + 80, r.y2 - 100, "Linientabellen");
    Add_Single_Button_to_PS(r.x1 + 300, r.y2 - 112, 1, CODE_TABLES, nullptr, SYMBOLIC_MORE_RASTER, 0);
    // The more-buttons are 30 pixels high: the second stands 34 below the
    // first, clear of it.
    if (variant == VARIANT_REINFORCED_BEAM) {
        Sheet_Text(r.x1 + 80, r.y2 - 66, "Ploteinstellungen");
        Add_Single_Button_to_PS(r.x1 + 300, r.y2 - 78, 1, CODE_PLOT, nullptr, SYMBOLIC_MORE_RASTER, 0);
    }
    Activate_Prop_Sheet();
    int result = 0;
    for (;;) {
        const int code = Edit_Prop_Sheet();
        // The sub-sheets run to their end inside this loop, and afterwards the loop waits for the
        // next code of this sheet. Codes without a branch leave the sheet open.
        if (code == CODE_TREE) Psl_Handle_Tree_Event(area, nullptr);
        if (code == CODE_TABLES) Open_Result_Table_Editor(0);
        if (code == CODE_DETAIL) Detail_Points_Sheet();
        if (code == CODE_COPY) {
            // The argument is the number of the list shown, 0 here and 1 in the screen sheet. The
            // tree is redrawn afterwards because the selection under it may have changed.
            Psl_Save_Load_Selection(0);
            Psl_Redraw_Tree(area, nullptr);
        }
        if (code == CODE_PLOT) Edit_Print_Settings_Sheet();
        if (code == CODE_OK_BUTTON) {
            result = 1;
            break;
        }
        if (code == CODE_CANCEL_BUTTON) break;
    }
    // Restoring has to come before the commit: after a cancel the commit then takes the saved
    // state and not the clicks made meanwhile. Both steps run before Close_Options_Frame releases
    // the tree's area.
    if (result == 0) Psl_Restore_Tree_State();
    Psl_Commit_Tree();
    Close_Options_Frame(state.printer, area);
    return result;
}

int Edit_Print_Settings_Sheet() {
    PrintSheetState& state = Print_Sheet_State();
    ComponentSettings& c = Component_Settings();
    // The inputs write through pointers into these locals, so they must live until the sheet is
    // closed. The component settings stay untouched until OK.
    double width = c.section_plot_width, height = c.section_plot_height;
    int reinforced_only = c.plot_reinforced_sections_only;
    const SheetRect r = Place_Sheet(state.settings, 369, 299);
    Define_Prop_Sheet(r.x1, r.y1, r.x2, r.y2, 0, 0, "Druckeinstellungen", 60, 1);
    Set_Windows_Break_Button(CODE_CANCEL_BUTTON);
    Add_Single_Button_to_PS(r.x1 + 10, r.y2 - 40, 1, CODE_CANCEL_BUTTON, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS((r.x1 + r.x2) / 2 - 30, r.y2 - 40, 1, 0, "Hilfe", Print_Help_Key());
    Add_Single_Button_to_PS(r.x2 - 80, r.y2 - 40, 1, CODE_OK_BUTTON, nullptr, SYMBOLIC_OK_RASTER, 0);
    Add_Escape_Area_to_PS(r.x1 + 4, r.y1 + 4, r.x2 - 4, r.y2 - 50, 1, CODE_TREE);
    const int x = r.x1 + 4, y = r.y1 + 4;
    // The header strip in its light green with the title in the header font.
    Draw_Coloured_Area_to_PS(x, y, x + 360, y + 20, Nearest_RGB_Color(203, 248, 235));
    Draw_Funny_Text_to_PS(x + 5, y + 16, "Plotabmessungen", 0x11000, 0);
    Sheet_Text(x + 5, y + 45, "Querschnitt");
    // One line from x + 5: each unit 6 pixels right of its input, "Höhe:"
    // ending 6 pixels before the height's input.
    constexpr int WIDTH_X = 60, HEIGHT_X = 230, GAP = 6;
    const std::string height_caption = T("Höhe:");
    // Pad_Sheet_Text counts from the start of the line, which is drawn at x + 5, hence the - 5 in
    // each width. With a "Höhe:" 40 pixels wide the line is padded to 230 - 6 - 5 - 40 = 179; the
    // caption then runs from x + 184 to x + 224, 6 pixels before the input at x + 230.
    std::string line = Pad_Sheet_Text("Breite:", WIDTH_X + Input_Width(5) + GAP - 5) + "cm";
    line = Pad_Sheet_Text(line, HEIGHT_X - GAP - 5 - Prop_Sheet_Text_Width(height_caption, 0x1000)) + height_caption;
    line = Pad_Sheet_Text(line, HEIGHT_X + Input_Width(5) + GAP - 5) + "cm";
    Draw_Funny_Text_to_PS(x + 5, y + 75, line.c_str(), 0x1000, 0);
    Add_Float_to_PS(x + WIDTH_X, y + 60, 5, "%5.1f", 1, 31, &width);
    Add_Float_to_PS(x + HEIGHT_X, y + 60, 5, "%5.1f", 1, 32, &height);
    // Both radio buttons carry the number 33 and the same variable, which makes them one choice:
    // this one stands for 1, the next for 0.
    const int only = Add_Alternativ_Button_to_PS(x + 5, y + 100, 1, 33, &reinforced_only, 1, 1, RADIO_BUTTON_LAYOUT);
    Add_Connected_Text_to_Button_of_PS(only, T("Nur verstärkte Schnitte plotten").c_str());
    const int all = Add_Alternativ_Button_to_PS(x + 5, y + 120, 1, 33, &reinforced_only, 0, 1, RADIO_BUTTON_LAYOUT);
    Add_Connected_Text_to_Button_of_PS(all, "Alle Schnitte plotten");
    Activate_Prop_Sheet();
    int code = 0;
    // Codes other than OK and cancel, such as a click on the escape area, keep the sheet open.
    do code = Edit_Prop_Sheet();
    while (code != CODE_OK_BUTTON && code != CODE_CANCEL_BUTTON);
    Remember_Sheet_Place(state.settings);
    Undefine_Prop_Sheet();
    // The three values are taken over together here, at this sheet's own OK, without waiting for
    // the OK of the calling sheet.
    if (code == CODE_OK_BUTTON) {
        c.section_plot_width = width;
        c.section_plot_height = height;
        c.plot_reinforced_sections_only = reinforced_only;
    }
    return 0;
}

void Edit_Screen_Options_Sheet() {
    PrintSheetState& state = Print_Sheet_State();
    // The sub-sheet with the sliders edits this copy. Its OK changes just the copy; the display
    // factors follow when this sheet is confirmed too.
    ScaleSettings copy = Scale_Settings();
    const int area = Options_Frame(state.screen, "Darstellungsoptionen (Bildschirm)", "BORTH_SCRNVIEW", 1);
    const SheetRect r = Place_Sheet(state.screen, 425, NPIXEL_Y - 100);
    Sheet_Text(r.x1 + 80, r.y2 - 100, "Skalierungsfaktoren");
    Add_Single_Button_to_PS(r.x1 + 300, r.y2 - 112, 1, CODE_TABLES, nullptr, SYMBOLIC_MORE_RASTER, 0);
    Activate_Prop_Sheet();
    bool ok = false;
    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code == CODE_TREE) Psl_Handle_Tree_Event(area, nullptr);
        // In this sheet the tables code belongs to the button beside "Skalierungsfaktoren" and
        // opens the sliders. Opening them again shows the factors confirmed before, as the copy is
        // kept between the calls.
        if (code == CODE_TABLES) Edit_Scale_Settings(copy);
        if (code == CODE_COPY) {
            Psl_Save_Load_Selection(1);
            Psl_Redraw_Tree(area, nullptr);
        }
        if (code == CODE_OK_BUTTON) {
            ok = true;
            break;
        }
        if (code == CODE_CANCEL_BUTTON) break;
    }
    if (!ok) Psl_Restore_Tree_State();
    Psl_Commit_Tree();
    Close_Options_Frame(state.screen, area);
    if (ok) {
        // The factors are stored before the redraw is requested, so that the drawing uses the new
        // ones. The hook may be unset and is tested before the call.
        Scale_Settings() = copy;
        if (Model_Edit_Hooks().request_redraw) Model_Edit_Hooks().request_redraw(2);
    }
}
