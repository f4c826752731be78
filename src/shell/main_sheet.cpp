// The main sheet: one full-screen property sheet with the object-tree panel at
// the left, the button row on top, the graphics area (the beam system and its
// loads) above the result area (result diagrams) with a splitter between them.

#include "shell/main_sheet.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "base/small_helpers.h"
#include "calc/result_views.h"
#include "diagrams/output_scope.h"
#include "model/bars.h"
#include "model/input_file.h"
#include "model/load_types.h"
#include "platform/codepage.h"
#include "platform/frame.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "platform/sheets_internal.h"
#include "platform/window_backend.h"
#include "sheets/detail_points_sheet.h"
#include "sheets/print_sheets.h"
#include "shell/action_dialogs.h"
#include "shell/button_bars.h"
#include "shell/display_copies.h"
#include "shell/load_picking.h"
#include "shell/main_areas.h"
#include "shell/object_tree.h"
#include "shell/save.h"
#include "shell/save_as.h"
#include "shell/selection.h"
#include "shell/shell_state.h"
#include "shell/system_graphic.h"

namespace {

MainSheetState& sheet_state() {
    static MainSheetState s;
    return s;
}

int graphics_paint(const ScrollPaint& p) {
    Graphics_Area_Scrolled(p.origin_x, p.origin_y);
    return 0;
}

int result_paint(const ScrollPaint& p) {
    Result_Area_Scrolled(p.origin_x, p.origin_y);
    return 0;
}

void build_graphics(int build) {
    Build_System_Display_Bars(build);
    Build_Load_Graphics(build);
}

void result_list_activity() {
    MainSheetState& m = sheet_state();
    if (!m.result_list) return;
    const bool on = m.Result_Area_Shown && !(App_State().Recalc_State & RECALC_RESULTS) &&
                    Result_View_State().Result_View_Count > 0;
    Change_Activity_PS(m.result_list, on ? 1 : -1);
}

}  // namespace

MainSheetState& Main_Sheet() { return sheet_state(); }

void Reset_Main_Sheet() {
    sheet_state() = MainSheetState{};
}

int Not_Available(const char* name) {
    Platform_Log(std::string("[main] not available in this version: ") + (name ? name : "?"));
    return 0;
}

// ---- layout ---------------------------------------------------------------------

void Layout_Main_Sheet() {
    MainSheetState& m = sheet_state();
    ViewSettings& v = View_Settings();
    const AppState& app = App_State();
    const int W = NPIXEL_X, H = NPIXEL_Y;
    // The tree panel takes at most two fifths of the window: on a small
    // screen (800 x 600) the graphics keep the larger part, and the tree's
    // own width is kept for a larger window.
    int T = std::min(std::max(v.Tree_Width, 0), W * 2 / 5);
    m.Tree_Panel_Rect = {4, 43, T + 3, H - 6};
    int gx = T + 15;
    const int r = W - 26, b = H - 8;
    const int mid = app.Min_Window_Width / 2 + gx;
    if (mid > r) {
        const int over = mid - r;
        if (over + 119 >= T) {
            v.Tree_Width = 0;
            gx -= T;
            m.Tree_Panel_Rect.x2 = 3;
        } else {
            m.Tree_Panel_Rect.x2 -= over;
            gx -= over;
        }
    }
    const int S = v.Graphics_Area_Size;
    Rect G{gx, 45, r, 45 + S}, R{};
    bool graphics_fits = true;
    if (45 + S < H - 14) {
        R = {gx, 45 + S + 7, r, b};
    } else {
        v.Graphics_Area_Size = H - 60;
        G.y2 = H - 15;
        R = {gx, H - 7, r, b};
        graphics_fits = H - 8 > 84;
    }
    if (S <= 32) {
        m.Graphics_Area_Shown = 0;
        R.y1 = 51;
    } else {
        m.Graphics_Area_Shown = graphics_fits ? 1 : 0;
    }
    if (R.y2 - R.y1 <= 39) {
        m.Result_Area_Shown = 0;
        G.y2 = H - 15;
        R.y1 = H - 7;
    } else {
        m.Result_Area_Shown = 1;
    }
    m.Graphics_Area_Rect = G;
    m.Result_Area_Rect = R;
    Result_View_State().Result_Area_Shown = m.Result_Area_Shown;
    m.Label_Placement_Flags[0] = LABEL_HEADING_VERTICAL;
    m.Label_Placement_Flags[1] = LABEL_TITLE_VERTICAL;
    m.Pick_Region_Rect = {gx, 45, r, b};
    Set_Prop_Sheet_Screen_Base(1, 1, W - 8, H - 8);
    Setup_System_Graphic_Layout(m.Graphics_Area_Rect.x1, m.Graphics_Area_Rect.x2);
}

// ---- building the sheet ------------------------------------------------------------

void Build_Main_Sheet() {
    MainSheetState& m = sheet_state();
    AppState& app = App_State();
    ViewSettings& v = View_Settings();
    const int X = NPIXEL_X - 1, Y = NPIXEL_Y - 1;
    build_graphics(1);
    const int buffered = pxBuff(-1);
    const int visible = msVisi(-1);
    Set_NoFrameFlag_to_Next_PropSheet();
    Init_Mouse_Move_Restriction(0, 0, X, Y);
    {
        ScreenDrawGuard guard;
        pxView(0, 0, X, Y);
        pxFgc(GetVURColor(-1));
        pxRect(0, 0, X, Y);
    }
    Define_Prop_Sheet(0, 0, X, Y, 0, 0, "", 100, -2);
    const Rect& G = m.Graphics_Area_Rect;
    const Rect& R = m.Result_Area_Rect;
    m.graphics_escape = Add_Escape_Area_to_PS(G.x1, G.y1, G.x2, G.y2, 1, EVENT_GRAPHICS_AREA);
    m.result_escape = Add_Escape_Area_to_PS(R.x1, R.y1, R.x2, R.y2, 1, EVENT_RESULT_AREA);
    m.splitter_escape = Add_Escape_Area_to_PS(R.x1, R.y1 - 9, R.x2, R.y1 + 1, 1, EVENT_AREA_SPLITTER);
    Add_Graphics_Double_Click_Area();
    // The scrollable areas take the sliders' room right of the area.
    m.graphics_area = Add_Scrollable_Area_to_PS(G.x1, G.y1, G.x2 + 17, G.y2, 1, 0, G.x2 - G.x1, 3000,
                                                graphics_paint, nullptr, 1);
    Set_Scrollable_Area_PS_Frameflag(m.graphics_area, 0);
    m.graphics_slider = Add_VSlider_to_Scrollable_Area(m.graphics_area, 5, 5, m.Graphics_Area_Shown ? 1 : 0, 0);
    Set_VSlider_Speed(m.graphics_slider, 0.2, 0.0);
    m.result_area = Add_Scrollable_Area_to_PS(R.x1, R.y1, R.x2 + 17, R.y2, 1, 0, R.x2 - R.x1, 3000, result_paint,
                                              nullptr, 1);
    Set_Scrollable_Area_PS_Frameflag(m.result_area, 0);
    m.result_slider = Add_VSlider_to_Scrollable_Area(m.result_area, 5, 5, m.Result_Area_Shown ? 1 : 0, 0);
    Set_VSlider_Speed(m.result_slider, 0.2, 0.0);
    Set_Scrollable_Area_PS(m.graphics_area, 0, v.Graphics_Scroll);
    m.auto_switch = m.start_button = m.result_list = 0;
    Draw_Button_Bars(0, 0);
    if (m.result_list) {
        Add_SingleStep_to_Stringlist(m.result_list);
        // The list between the start button and the part bar has room for
        // fourteen characters of the sheet font: in the small font the
        // longest view names ("Verf. quasiständig") stand whole.
        Set_Stringlist_Font_of_PS(m.result_list, FONT_SMALL);
    }
    Result_View_State().Result_View_Count = 0;
    Rebuild_Result_View_List();
    Fill_Result_View_Choice();
    if (m.auto_switch) {
        Reset_Button_Frame(m.auto_switch);
        Set_Comment_to_Button_PS(m.auto_switch, "Berechnung\nautomatisch");
    }
    if (m.start_button) Set_Button_State(m.start_button, 1, "Berechnung\nstarten");
    const Rect& P = m.Tree_Panel_Rect;
    m.tree_escape = Add_Escape_Area_to_PS(P.x2, P.y1, P.x2 + 11, P.y2, 1, EVENT_TREE_SPLITTER);
    m.tree_active = false;
    if (v.Tree_Width > 0) {
        Activate_Main_Tree(P.x1, P.y1, P.x2, P.y2);
        m.tree_active = true;
    }
    Update_Edit_Selected_Button(1);
    if (!m.Result_Area_Shown && m.result_list) Change_Activity_PS(m.result_list, -1);
    Activate_Prop_Sheet();
    Draw_Tree_Splitter();
    Draw_Area_Splitter(0);
    Normalize_Line_Loads();
    Draw_Main_Areas(0xffff);
    Fill_Result_View_Choice();
    result_list_activity();
    app.Redraw_Mask = 0;
    pxBuff(buffered);
    if (m.mouse_x < 0) {
        m.mouse_x = (NPIXEL_X - 1) / 2;
        m.mouse_y = (NPIXEL_Y - 1) / 2;
    }
    msStCu(m.mouse_x, m.mouse_y);
    msVisi(visible);
    m.last_recalc_state = app.Recalc_State;
    // Laid out at the window's size as it is now: a resize told before (to a
    // question asked at the start, before any layout) is answered, and the
    // sheet's return request goes with it. Left standing, it would end
    // every wait of the sheet at once with no event taken.
    app.Relayout_Flag = 0;
    Set_Prop_Sheet_ReturnFlag(nullptr);
    m.skip_once = false;
}

void Teardown_Main_Sheet() {
    MainSheetState& m = sheet_state();
    build_graphics(0);
    if (m.tree_active) Deactivate_Main_Tree();
    m.tree_active = false;
    int buttons = 0;
    msStat(&m.mouse_x, &m.mouse_y, &buttons);
    const int visible = msVisi(-1);
    Free_All_SpecMouseLayout_Area_PS();
    Undefine_Prop_Sheet();
    msStCu(m.mouse_x, m.mouse_y);
    msVisi(visible);
    m.splitter_layout = 0;
}

void Run_Main_Sheet() {
    Build_Main_Sheet();
    while (Main_Sheet_Pass()) {
    }
}

// ---- the loop ----------------------------------------------------------------------------

void Request_Redraw(int kind) {
    int& mask = App_State().Redraw_Mask;
    switch (kind) {
        case 0: mask |= REDRAW_GRAPHICS; break;
        case 1: mask |= REDRAW_RESULTS; break;
        case 2: mask |= REDRAW_GRAPHICS | REDRAW_RESULTS; break;
        case -2: mask |= 0xf; break;
        default: mask |= REDRAW_GRAPHICS | REDRAW_RESULTS | REDRAW_TREE; break;
    }
}

void Update_Edit_Selected_Button(int recompute) {
    MainSheetState& m = sheet_state();
    if (recompute) m.edit_selected_active = 0;
    const int count = Selection_Total();
    const int now = count != 0 ? 1 : 0;
    if (now != m.edit_selected_active || recompute) m.edit_selected_activity = now ? 1 : -1;
    m.edit_selected_active = now;
}

void Bring_Results_Current() {
    AppState& app = App_State();
    if (app.Recalc_State & RECALC_SYSTEM_GRAPHICS) {
        build_graphics(1);
        app.Recalc_State &= ~RECALC_SYSTEM_GRAPHICS;
    }
    if (app.Recalc_State & RECALC_RESULTS) Start_Calculation();  // clears the bit only on success
    app.Redraw_Mask |= REDRAW_RESULTS;
}

int Calculate_Now() {
    AppState& app = App_State();
    if (app.Recalc_State & RECALC_SYSTEM_GRAPHICS) {
        build_graphics(1);
        app.Recalc_State &= ~RECALC_SYSTEM_GRAPHICS;
    }
    const int ok = Start_Calculation();
    app.Redraw_Mask |= REDRAW_RESULTS;
    return ok;
}

void Auto_Calc_Toggled() {
    MainSheetState& m = sheet_state();
    if (View_Settings().Auto_Calc) Forget_Failed_Calculation();
    if (m.start_button) Change_Activity_PS(m.start_button, View_Settings().Auto_Calc ? -1 : 1);
    App_State().Redraw_Mask |= 0xb;
}

bool Main_Sheet_Pass() {
    MainSheetState& m = sheet_state();
    AppState& app = App_State();
    if (!m.skip_once) {
        // 1. The tree.
        if ((app.Redraw_Mask & REDRAW_TREE) || (m.Tree_State & TREE_REBUILD_MODEL)) {
            Rebuild_Object_Tree();
            m.Tree_State = (m.Tree_State & ~(TREE_REBUILD_MODEL | TREE_REBUILD_VIEW)) | TREE_MODEL_CHANGED;
        } else if (m.Tree_State & TREE_REBUILD_VIEW) {
            Rebuild_Object_Tree();
            m.Tree_State = (m.Tree_State & ~TREE_REBUILD_VIEW) | TREE_REFRESH;
        }
        if (m.Tree_State & TREE_MODEL_CHANGED) {
            m.Tree_State &= ~TREE_MODEL_CHANGED;
            app.Recalc_State |= RECALC_RESULTS | RECALC_SYSTEM_GRAPHICS;
            app.Redraw_Mask |= REDRAW_GRAPHICS | REDRAW_RESULTS;
        }
        if (m.Tree_State & TREE_REFRESH) {
            Mark_Main_Tree_From_Selection();
            Redraw_Main_Tree();
            m.Tree_State &= ~TREE_REFRESH;
        }
        // 2. Automatic calculation.
        if (View_Settings().Auto_Calc && app.Recalc_State != 0) {
            if (app.Recalc_State & RECALC_SYSTEM_GRAPHICS) {
                build_graphics(1);
                app.Recalc_State &= ~RECALC_SYSTEM_GRAPHICS;
            }
            // Not again while the input stands as it was at a calculation
            // that failed: each pass would show its messages anew.
            if ((app.Recalc_State & RECALC_RESULTS) && !Calculation_Failed_As_It_Stands()) Start_Calculation();
            app.Redraw_Mask |= REDRAW_RESULTS;
        }
    }
    m.skip_once = false;
    // 3. Pick areas of the last drawing.
    Free_Pending_Pick_Areas();
    // 4. Redraw.
    if (app.Redraw_Mask != 0) {
        Fill_Result_View_Choice();
        result_list_activity();
        Draw_Main_Areas(app.Redraw_Mask);
        app.Redraw_Mask = 0;
    }
    // 5. The start button: active while results are stale, and always while
    // automatic calculation is off (it is then the only way to calculate).
    if (m.start_button)
        Change_Activity_PS(m.start_button, (app.Recalc_State & RECALC_RESULTS) || !View_Settings().Auto_Calc ? 1 : -1);
    // 6. The button row.
    Update_Button_Bars(m.edit_selected_activity);
    const int W = NPIXEL_X, H = NPIXEL_Y;
    // 7. The start hook.
    if (m.Start_Hook) {
        VURSetMinMaxSize(W, H, W, H);
        auto hook = m.Start_Hook;
        if (hook() != 0) return true;
    }
    // 8. One event of the sheet, with the window size frozen while it is handled.
    VURSetMinMaxSize(app.Min_Window_Width, app.Min_Window_Height, -1, -1);
    const int code = Edit_Prop_Sheet();
    VURSetMinMaxSize(NPIXEL_X, NPIXEL_Y, NPIXEL_X, NPIXEL_Y);
    // 9. Dispatch. A sheet opened and closed meanwhile left its area to the
    // window: the areas, the tree and the strip between them are drawn again
    // from the window's state.
    // That is a redraw and counts as a change of the model (the tree rebuilt,
    // the results calculated again) only where the model's input text
    // changed; a sheet that changed nothing (the print options of a batch
    // run) leaves the results and the kept print list current.
    const int sheets_before = Prop_Sheets_Defined();
    const std::optional<std::string> model_before = Model_Text();
    if (!Dispatch_Main_Event(code)) return false;
    if (Prop_Sheets_Defined() != sheets_before) {
        app.Redraw_Mask |= REDRAW_GRAPHICS | REDRAW_RESULTS;
        const std::optional<std::string> model_after = Model_Text();
        if (!model_before || !model_after || *model_before != *model_after) app.Redraw_Mask |= REDRAW_TREE;
        else m.Tree_State |= TREE_REBUILD_VIEW;
        Paint_Window_Between_Areas();
    }
    // 10. Staleness seen.
    if (!m.skip_once && app.Recalc_State != m.last_recalc_state) {
        app.Redraw_Mask |= REDRAW_RESULTS;
        m.last_recalc_state = app.Recalc_State;
    }
    return true;
}

namespace {

bool tree_code(int code) {
    MainSheetState& m = sheet_state();
    const int r = Update_Main_Tree(code);
    if (r != 0) {
        if (Sync_Selection_From_Main_Tree()) {
            App_State().Redraw_Mask |= REDRAW_GRAPHICS;
            build_graphics(1);
            Normalize_Line_Loads();
        }
        Update_Edit_Selected_Button(0);
    }
    (void)m;
    return true;
}

}  // namespace

bool Dispatch_Main_Event(int code) {
    MainSheetState& m = sheet_state();
    AppState& app = App_State();
    // Every event but showing, printing, saving, ending, help and the
    // calculation may edit what the print list shows: the kept list goes.
    switch (code) {
        case EVENT_VIEW:
        case EVENT_PRINT:
        case EVENT_SAVE:
        case EVENT_END:
        case EVENT_HELP:
        case EVENT_START_CALC:
        case EVENT_RESULT_VIEW: break;
        default: Forget_Print_List();
    }
    switch (code) {
        case EVENT_RELAYOUT:
            if (app.Relayout_Flag) {
                // The size callback's return word has done its work: the
                // rebuilt sheet must wait for events again.
                Set_Prop_Sheet_ReturnFlag(nullptr);
                Teardown_Main_Sheet();
                return false;
            }
            return tree_code(code);
        case EVENT_GLOBAL:
            if (Main_Global_Dialog()) m.Tree_State |= 7;
            return true;
        case EVENT_MISC:
            if (Main_Misc_Dialog()) {
                m.Tree_State |= 1;
                Update_Edit_Selected_Button(0);
            }
            return true;
        case EVENT_EDIT_SELECTED:
            Main_Edit_Selected_Dialog();
            m.Tree_State |= 6;
            return true;
        case EVENT_CREATE:
            if (Main_Create_Dialog() == 0) m.Tree_State |= 2;
            return true;
        case EVENT_VIEW:
            Bring_Results_Current();
            View_Results();
            return true;
        case EVENT_VISUAL_SETTINGS:
            // The screen selection switches the result diagrams.
            Edit_Screen_Options_Sheet();
            Apply_Output_Scope();
            app.Redraw_Mask |= REDRAW_RESULTS;
            return true;
        case EVENT_PRINT:
            Bring_Results_Current();
            if (Edit_Print_Options()) Print_Results(1);
            return true;
        case EVENT_HELP: Helpview("GlobalHelp"); return true;
        case EVENT_END: {
            const int answer = End_Dialog();
            if (answer == -1) return true;
            // A save that failed keeps the window while a person can still
            // save elsewhere ("speichern unter").
            if (answer == 1 && !Save_Input_File() && Window_Backend_Active()) return true;
            End_Process();
        }
        case EVENT_AUTO_CALC: Auto_Calc_Toggled(); return true;
        case EVENT_START_CALC:
            // Asked for by the user: calculated, current or not.
            Calculate_Now();
            return true;
        case EVENT_RESULT_VIEW: app.Redraw_Mask |= REDRAW_RESULTS; return true;
        case EVENT_GRAPHICS_AREA: Click_Graphics_Area(); return true;
        case EVENT_RESULT_AREA: Click_Result_Area(); return true;
        case EVENT_AREA_SPLITTER:
            Drag_Area_Splitter();
            m.skip_once = true;
            return true;
        case EVENT_SAVE:
            if (Save_Input_File()) app.Data_Modified = 0;
            return true;
        case EVENT_TREE_SPLITTER: {
            const int w = Drag_Tree_Splitter();
            if (w != View_Settings().Tree_Width) {
                View_Settings().Tree_Width = w;
                View_Settings().Tree_Shut_By_User = w <= 0;
                View_Settings().Tree_Width_Stored = -1;  // the user's own width from now on
                app.Relayout_Flag = 1;
                Teardown_Main_Sheet();
                return false;
            }
            return true;
        }
        case EVENT_START_BAR: {
            const int next = Start_Bar_Event();
            return next != 0 ? Dispatch_Main_Event(next) : true;
        }
        case EVENT_PART_BAR: {
            const int next = Part_Bar_Event();
            return next != 0 ? Dispatch_Main_Event(next) : true;
        }
        case EVENT_SAVE_AS:
            Save_Component_As();
            return true;
        case EVENT_DETAIL_POINTS:
            Edit_Detail_Points();
            return true;
        default: return tree_code(code);
    }
}
