#pragma once
// The main sheet: one full-screen property sheet with the object-tree panel
// at the left, the button row on top, the graphics area (the beam system and
// its loads) above the result area (result diagrams) with a splitter between
// them. Layout_Main_Sheet computes the rectangles; Run_Main_Sheet builds the
// sheet and runs the event loop until a relayout is asked for. Each pass
// rebuilds what is stale, recalculates when automatic calculation is on and
// redraws the marked areas.

#include <functional>

// Event codes of the main sheet.
enum MAIN_EVENT {
    EVENT_RELAYOUT = 0,
    EVENT_GLOBAL = 1,
    EVENT_MISC = 2,
    EVENT_EDIT_SELECTED = 3,
    EVENT_CREATE = 4,
    EVENT_VIEW = 5,
    EVENT_VISUAL_SETTINGS = 6,
    EVENT_PRINT = 7,
    EVENT_HELP = 8,
    EVENT_END = 9,
    EVENT_AUTO_CALC = 10,
    EVENT_START_CALC = 11,
    EVENT_RESULT_VIEW = 12,
    EVENT_GRAPHICS_AREA = 13,
    EVENT_RESULT_AREA = 14,
    EVENT_AREA_SPLITTER = 15,
    EVENT_SAVE = 16,
    EVENT_TREE_SPLITTER = 17,
    EVENT_START_BAR = 18,
    EVENT_PART_BAR = 19,
    EVENT_SAVE_AS = 20,
    EVENT_DETAIL_POINTS = 21,
};

// Bits of Redraw_Mask (App_State().Redraw_Mask).
inline constexpr int REDRAW_GRAPHICS = 1;
inline constexpr int REDRAW_RESULTS = 2;
inline constexpr int REDRAW_REMEASURE = 4;
inline constexpr int REDRAW_TREE = 8;

// Bits of Tree_State.
inline constexpr int TREE_MODEL_CHANGED = 1;
inline constexpr int TREE_REBUILD_MODEL = 2;
inline constexpr int TREE_REFRESH = 4;
inline constexpr int TREE_REBUILD_VIEW = 8;

struct Rect {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const Rect&) const = default;
};

enum LABEL_PLACEMENT { LABEL_HEADING_VERTICAL = 0x1000, LABEL_TITLE_VERTICAL = 0x2000 };

struct MainSheetState {
    Rect Tree_Panel_Rect, Graphics_Area_Rect, Result_Area_Rect, Pick_Region_Rect;
    int Graphics_Area_Shown = 1;
    int Result_Area_Shown = 1;
    int Tree_State = 0;
    // The system graphics' label placement: [0] 0x1000 writes headings
    // vertically at the left edge, [1] 0x2000 the rows' titles.
    int Label_Placement_Flags[2] = {0, 0};
    // Controls of the built sheet.
    int graphics_escape = 0, result_escape = 0, splitter_escape = 0, tree_escape = 0;
    int graphics_area = 0, result_area = 0, graphics_slider = 0, result_slider = 0;
    int auto_switch = 0, start_button = 0, result_list = 0;
    int splitter_layout = 0;
    // Edit-selected control: remembered state and the activity to apply.
    int edit_selected_active = 0;
    int edit_selected_activity = 0;
    // Mouse position remembered across relayouts (-1: screen centre).
    int mouse_x = -1, mouse_y = -1;
    int last_recalc_state = 0;
    bool skip_once = false;
    bool tree_active = false;
    // Set by the input assistant; it clears it itself when done.
    std::function<int()> Start_Hook;
    // Remembered band totals of the graphics and result areas.
    int band_total[2] = {10, 10};
};
MainSheetState& Main_Sheet();
void Reset_Main_Sheet();


void Layout_Main_Sheet();
void Run_Main_Sheet();
void Build_Main_Sheet();
// One pass of the loop; false when the sheet was torn down for a relayout.
bool Main_Sheet_Pass();
// One event as the loop dispatches it; false when the sheet was torn down.
bool Dispatch_Main_Event(int code);
void Teardown_Main_Sheet();

void Request_Redraw(int kind);
void Update_Edit_Selected_Button(int recompute);
int Calculate_Now();
void Auto_Calc_Toggled();
// Rebuilds stale system graphics and calculates stale results whatever the
// automatic calculation says (events 5, 7, 11).
void Bring_Results_Current();

// Logs that an editor is not built in this version; answers cancel (0).
int Not_Available(const char* name);
