#pragma once
// Creating, editing, duplicating and deleting line and point loads, actions,
// load cases and check items. A load sheet writes the load case it chose
// into the record's load-case field. The sheets and editors themselves belong to
// other subsystems and are reached through hooks; this module carries out
// what their answers mean for the load model, then marks results and system
// graphics stale and asks for a redraw.

#include <vector>

#include "model/action_graphics.h"
#include "model/load_types.h"

// Bits of the shell's staleness word and of the object-tree work word.
inline constexpr int RECALC_RESULTS = 0x1;
inline constexpr int RECALC_SYSTEM_GRAPHICS = 0x2;
inline constexpr int TREE_STATE_REBUILD = 0x2;

// Filled by shell and calc at start-up: model cannot link them.
struct ModelEditHooks {
    // Staleness and redraw requests of the main loop; tree work bits.
    void (*mark_stale)(int bits) = nullptr;
    void (*request_redraw)(int mask) = nullptr;
    void (*set_tree_state)(int bits) = nullptr;
    // The selected loads (display copies resolved), in selection order.
    std::vector<LineLoad*> (*selected_line_loads)() = nullptr;
    std::vector<PointLoad*> (*selected_point_loads)() = nullptr;
    // Editors of the checks subsystem: non-zero when something changed.
    int (*edit_action)(Einwirkung* action) = nullptr;
    int (*edit_load_case)(Lastfall* load_case) = nullptr;
    int (*edit_actions)() = nullptr;
    int (*edit_check_item)(int kind, void* item) = nullptr;
    // Editor of a new action or load case: fills the given record, non-zero
    // when it was accepted. Not filled: their readers New_Action and
    // New_Load_Case_Of_Action have no caller in this program, and no editor
    // of one record outside the load model exists here.
    int (*new_action)(Einwirkung& action) = nullptr;
    int (*new_load_case)(Lastfall& load_case) = nullptr;
};
ModelEditHooks& Model_Edit_Hooks();

// ---- line loads
LineLoad Alloc_Line_Load(const LineLoad* source);
LineLoad Copy_Line_Load_For_Display(LineLoad* source);
int Duplicate_Line_Load(const LineLoad* source);
int Create_Line_Load(int mode = 1);
int Edit_Line_Load(LineLoad* load, int mode);
int Edit_Selected_Line_Loads();
int Edit_Selected_Imperfection_Line_Loads();

// ---- point loads
PointLoad Copy_Point_Load_For_Display(PointLoad* source);
int Create_Point_Load(int mode = 1);
int Edit_Point_Load(PointLoad* load, int mode);
int Edit_Selected_Point_Loads();

// ---- actions, load cases, check items
int Delete_Action_Graphic(ActionGraphic* record);
int Delete_Load_Case_Graphic(LoadCaseGraphic* record);
int Edit_Action(ActionGraphic* record);
int Edit_Load_Case(LoadCaseGraphic* record);
int Edit_Actions();
int Edit_Action_Marking_Stale(ActionGraphic* record);
int Edit_Load_Case_Marking_Stale(LoadCaseGraphic* record);
int Edit_Picked_Action(ActionGraphic* record);
ActionGraphic* New_Action();
LoadCaseGraphic* New_Load_Case_Of_Action(Einwirkung* action);
enum CHECK_ITEM_KIND {
    ITEM_CHECK_SET = 11,
    ITEM_CHECK = 12,
    ITEM_EXTREMISATION = 13,
    ITEM_LOAD_COLLECTIVE = 14,
    ITEM_GENERATION_RULE = 15,
    ITEM_EXTREMISATION_ENTRY = 16,
    ITEM_COLLECTIVE_ENTRY = 17
};
int Edit_Check_Item(int kind, void* item);
int Delete_Check_Item(int kind, void* item);
