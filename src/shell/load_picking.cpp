// Picking in the graphics area: the pick classes of the loads (labels and
// bodies) and what a click on a span, a support, an action heading or a load
// does (select or deselect it; a double click opens its editor); the loads
// and their pick rectangles are drawn by shell/load_drawing.cpp.

#include "shell/load_picking.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>
#include <unordered_map>

#include "loads/loadmodel.h"
#include "model/action_graphics.h"
#include "model/bars.h"
#include "model/load_editing.h"
#include "model/load_types.h"
#include "model/loads.h"
#include "model/picking.h"
#include "model/scale_settings.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "platform/sheets_internal.h"
#include "shell/display_copies.h"
#include "shell/load_drawing.h"
#include "shell/main_sheet.h"
#include "shell/selection.h"
#include "shell/shell_state.h"
#include "shell/system_graphic.h"

namespace {

// The cast is unchecked, so the pointer must come from a pick class registered for the same Load
// type. Callers test the result for null.
template <class Load>
Load* load_model_of(void* object) {
    return Model_Record_Of(static_cast<Load*>(object));
}

// Each slot function returns the address of the pointer member, not the rectangle itself. Body and
// label have separate slots, so one load can be hit in two places with different effects.
PickRect** line_body_slot(void* o) { return &static_cast<LineLoad*>(o)->body_pick; }
PickRect** line_label_slot(void* o) { return &static_cast<LineLoad*>(o)->label_pick; }
PickRect** point_body_slot(void* o) { return &static_cast<PointLoad*>(o)->body_pick; }
PickRect** point_label_slot(void* o) { return &static_cast<PointLoad*>(o)->label_pick; }

// An id counts only if its class also carries the expected callback. An id of 0 or less, an
// unknown id, or one that belongs to another callback gives false, and the caller then registers
// anew.
bool registered(int id, PickHit hit) {
    if (id <= 0) return false;
    for (const PickClass& c : Pick_State().Pick_Classes)
        if (c.id == id) return c.hit == hit;
    return false;
}

// Line loads are normalized before the redraw is requested. The tree flag is added with |=, so
// requests already pending survive.
void after_change() {
    Normalize_Line_Loads();
    Request_Redraw(-1);
    Main_Sheet().Tree_State |= TREE_REBUILD_MODEL;
}

// A consumed double click: the flag is cleared before the editor runs.
bool take_double_click() {
    // Reading and clearing in one step means a second call for the same click returns false.
    const bool d = Double_Click_Pending();
    Double_Click_Pending() = false;
    return d;
}

void redraw(LineLoad* load) { Redraw_Line_Load(load); }
void redraw(PointLoad* load) { Redraw_Point_Load(load); }

// Returns 0 for a null load or one this pick has already handled, otherwise 1. The selection is
// toggled before the double click is tested, so a double click toggles it as well.
template <class Load>
int pick_load(void* object, void (*select)(Load*, bool), int (*edit)(Load*, int)) {
    Load* load = load_model_of<Load>(object);
    if (!load || Was_Picked_Object(load)) return 0;
    // Remembered before the toggle: a second hit on the same load would otherwise undo the first.
    Remember_Picked_Object(load);
    select(load, load->selection == nullptr);
    redraw(load);
    Request_Redraw(0);
    Update_Edit_Selected_Button(0);
    if (take_double_click()) {
        // Highlighted while its sheet is open.
        Double_Click_Highlight() = true;
        redraw(load);
        const int changed = edit(load, 0);
        Double_Click_Highlight() = false;
        // The highlight is already off here, so the redraw shows the load in its normal state.
        // After a reported change the load pointer is not used again.
        if (changed) after_change();
        else redraw(load);
    }
    return 1;
}

// A single click on a label does nothing, and the selection is never touched. The result is 1 in
// every case, even for a null load.
template <class Load>
int pick_label(void* object) {
    Load* load = load_model_of<Load>(object);
    if (!load || !take_double_click()) return 1;
    // A load without a load case has no heading to edit and is skipped.
    if (load->load_case && Edit_Load_Case_Marking_Stale(Get_Load_Case_Graphic(load->load_case))) after_change();
    return 1;
}

// Spans, supports and action headings.
void toggle_span(BeamBar* bar) {
    Select_Bar_Span(bar, bar->span_selection == nullptr);
    Redraw_Bar_Span(bar);
    Request_Redraw(0);
    Update_Edit_Selected_Button(0);
    if (take_double_click()) {
        Double_Click_Highlight() = true;
        Redraw_Bar_Span(bar);
        // Only the result 1 counts as a change here, whereas the support editor below reports one
        // with any nonzero value.
        const bool changed = Edit_Section(bar) == 1;
        Double_Click_Highlight() = false;
        if (changed) after_change();
        else Redraw_Bar_Span(bar);
    }
}

void toggle_support(BeamBar* bar) {
    Select_Bar_Support(bar, bar->support_selection == nullptr);
    Redraw_Bar_Support(bar);
    Request_Redraw(0);
    Update_Edit_Selected_Button(0);
    if (take_double_click()) {
        Double_Click_Highlight() = true;
        Redraw_Bar_Support(bar);
        const bool changed = Edit_Support(bar) != 0;
        Double_Click_Highlight() = false;
        if (changed) after_change();
        else Redraw_Bar_Support(bar);
    }
}

void action_hit(void* record) {
    // The double click is tested first, so a single click on a heading never reaches the editor.
    if (take_double_click() && Edit_Picked_Action(static_cast<ActionGraphic*>(record))) after_change();
}


}  // namespace

// One flag for the whole program, handed out by reference: the graphics area's hit writes it, the
// pick callbacks consume it, and the end of each main pick clears it.
bool& Double_Click_Pending() {
    static bool pending = false;
    return pending;
}

// These wrappers give the templates the plain signature a pick class needs. Their addresses also
// serve as the identity that registered() compares.
int Pick_Line_Load(void* load, int, int) { return pick_load<LineLoad>(load, Select_Line_Load, Edit_Line_Load); }
int Pick_Point_Load(void* load, int, int) { return pick_load<PointLoad>(load, Select_Point_Load, Edit_Point_Load); }
int Pick_Line_Load_Label(void* load, int, int) { return pick_label<LineLoad>(load); }
int Pick_Point_Load_Label(void* load, int, int) { return pick_label<PointLoad>(load); }

void Register_Point_Load_Pick_Classes() {
    // The body class stands for both: its id is stored last, so finding it means the label class
    // was registered too.
    if (registered(Load_Selection_Types().point_load, Pick_Point_Load)) return;
    Load_Selection_Types().point_label = Register_Pick_Class(Pick_Point_Load_Label, point_label_slot);
    Load_Selection_Types().point_load = Register_Pick_Class(Pick_Point_Load, point_body_slot);
}

void Register_Line_Load_Pick_Classes() {
    if (registered(Load_Selection_Types().line_load, Pick_Line_Load)) return;
    Load_Selection_Types().line_label = Register_Pick_Class(Pick_Line_Load_Label, line_label_slot);
    Load_Selection_Types().line_load = Register_Pick_Class(Pick_Line_Load, line_body_slot);
}

namespace {

// After a pick: a selection changed through the pick tree marks the tree
// for a refresh; the double click is used up.
void After_Main_Pick() {
    // The mark is cleared as it is passed on, so one changed selection asks for one refresh.
    if (Pick_State().Tree_State & TREE_STATE_REMARK) {
        Pick_State().Tree_State &= ~TREE_STATE_REMARK;
        Main_Sheet().Tree_State |= TREE_REFRESH;
    }
    // Needed when no callback took the flag, as after a double click on an empty spot; the next
    // pick would otherwise open an editor.
    Double_Click_Pending() = false;
}

}  // namespace

void Pick_Main_At_Point(int x, int y, int area) {
    // Other areas pick nothing, but the cleanup still runs.
    if (area == 0) Pick_At_Point(x, y, 0);
    After_Main_Pick();
}

void Pick_Main_In_Rect(int x0, int y0, int x1, int y1, int area) {
    if (area == 0) Pick_In_Rect(x0, y0, x1, y1, 0);
    After_Main_Pick();
}

void Add_Graphics_Double_Click_Area() {
    // The graphics area learns whether its click was a double click.
    const Rect& g = Main_Sheet().Graphics_Area_Rect;
    SheetCustomArea area;
    // The corners are copied, so a later change of the graphics rectangle does not reach this
    // area.
    area.x1 = g.x1;
    area.y1 = g.y1;
    area.x2 = g.x2;
    area.y2 = g.y2;
    area.hit = [](int, int, bool double_click) {
        // Single clicks write false, which also overwrites a leftover true.
        Double_Click_Pending() = double_click;
        return 0;
    };
    Sheet_Add_Custom_Area(std::move(area));
}

void Install_Load_Picking() {
    Install_System_Display();
    BeamPickActions& a = Beam_Pick_Actions();
    // The hooks are set before the model classes are initialized below.
    a.toggle_span = toggle_span;
    a.toggle_support = toggle_support;
    a.action_hit = action_hit;
    a.register_point_load_classes = Register_Point_Load_Pick_Classes;
    a.register_line_load_classes = Register_Line_Load_Pick_Classes;
    Init_Beam_Model_Classes();
    // Classes registered before this program's actions were known: the
    // loads' classes follow now.
    Register_Point_Load_Pick_Classes();
    // Calling both again is harmless, since each returns early when its classes are already
    // registered.
    Register_Line_Load_Pick_Classes();
}
