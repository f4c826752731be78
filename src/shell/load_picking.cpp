// Picking in the graphics area: the pick classes of the loads (labels and
// bodies), what a click on a span, a support, an action heading or a load does
// (select or deselect it; a double click opens its editor), and the drawing of
// one line or point load with its pick rectangles (how a load looks:
// shell/load_drawing.cpp).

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
#include "shell/load_layout.h"
#include "shell/main_sheet.h"
#include "shell/selection.h"
#include "shell/shell_state.h"
#include "shell/system_graphic.h"

namespace {

template <class Load>
Load* load_model_of(void* object) {
    auto* load = static_cast<Load*>(object);
    return load && load->model ? load->model : load;
}

PickRect** line_body_slot(void* o) { return &static_cast<LineLoad*>(o)->body_pick; }
PickRect** line_label_slot(void* o) { return &static_cast<LineLoad*>(o)->label_pick; }
PickRect** point_body_slot(void* o) { return &static_cast<PointLoad*>(o)->body_pick; }
PickRect** point_label_slot(void* o) { return &static_cast<PointLoad*>(o)->label_pick; }

bool registered(int id, PickHit hit) {
    if (id <= 0) return false;
    for (const PickClass& c : Pick_State().Pick_Classes)
        if (c.id == id) return c.hit == hit;
    return false;
}

void after_change() {
    Normalize_Line_Loads();
    Request_Redraw(-1);
    Main_Sheet().Tree_State |= TREE_REBUILD_MODEL;
}

// A consumed double click: the flag is cleared before the editor runs.
bool take_double_click() {
    const bool d = Double_Click_Pending();
    Double_Click_Pending() = false;
    return d;
}

void redraw(LineLoad* load) { Redraw_Line_Load(load); }
void redraw(PointLoad* load) { Redraw_Point_Load(load); }

template <class Load>
int pick_load(void* object, void (*select)(Load*, bool), int (*edit)(Load*, int)) {
    Load* load = load_model_of<Load>(object);
    if (!load || Was_Picked_Object(load)) return 0;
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
        if (changed) after_change();
        else redraw(load);
    }
    return 1;
}

template <class Load>
int pick_label(void* object) {
    Load* load = load_model_of<Load>(object);
    if (!load || !take_double_click()) return 1;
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
    if (take_double_click() && Edit_Picked_Action(static_cast<ActionGraphic*>(record))) after_change();
}

// Where the graphics area's last drawing put a load: its base line, scale
// and the rectangles of its body and label.
struct DrawnPlace {
    int base_y = 0;
    double scale = 1;
    LoadDrawing drawing;
    int label_x0 = 0, label_y0 = 0, label_x1 = 0, label_y1 = 0;
    int row_flags = 0;
};

// What the load drawings keep between calls: the place computed by the
// latest drawing of a load, the places of the loads drawn, and whether the
// click being handled is a double click.
struct LoadPickingState {
    DrawnPlace last_place;
    std::unordered_map<const void*, DrawnPlace> drawn_places;
    bool double_click_pending = false;
};
LoadPickingState& picking() {
    static LoadPickingState state;
    return state;
}
DrawnPlace& last_place() { return picking().last_place; }
std::unordered_map<const void*, DrawnPlace>& drawn_places() { return picking().drawn_places; }

void replace_rect(PickRect*& slot, int class_id, void* object, int x0, int y0, int x1, int y1) {
    Remove_Pick_Rect(slot);
    slot = nullptr;
    if (class_id > 0) slot = Add_Pick_Rect(class_id, object, x0, y0, x1, y1, 0);
}

}  // namespace

bool Last_Drawn_Place(const void* load, int* base_y, double* scale, int* row_flags) {
    const auto it = drawn_places().find(load);
    if (it == drawn_places().end()) return false;
    if (base_y) *base_y = it->second.base_y;
    if (scale) *scale = it->second.scale;
    if (row_flags) *row_flags = it->second.row_flags;
    return true;
}

void Forget_Drawn_Loads() { drawn_places().clear(); }
void Forget_Drawn_Load(const void* load) { drawn_places().erase(load); }

bool& Double_Click_Pending() { return picking().double_click_pending; }

bool& Double_Click_Highlight() {
    static bool on = false;
    return on;
}

int Pick_Line_Load(void* load, int, int) { return pick_load<LineLoad>(load, Select_Line_Load, Edit_Line_Load); }
int Pick_Point_Load(void* load, int, int) { return pick_load<PointLoad>(load, Select_Point_Load, Edit_Point_Load); }
int Pick_Line_Load_Label(void* load, int, int) { return pick_label<LineLoad>(load); }
int Pick_Point_Load_Label(void* load, int, int) { return pick_label<PointLoad>(load); }

void Register_Point_Load_Pick_Classes() {
    if (registered(Load_Selection_Types().point_load, Pick_Point_Load)) return;
    Load_Selection_Types().point_label = Register_Pick_Class(Pick_Point_Load_Label, point_label_slot);
    Load_Selection_Types().point_load = Register_Pick_Class(Pick_Point_Load, point_body_slot);
}

void Register_Line_Load_Pick_Classes() {
    if (registered(Load_Selection_Types().line_load, Pick_Line_Load)) return;
    Load_Selection_Types().line_label = Register_Pick_Class(Pick_Line_Load_Label, line_label_slot);
    Load_Selection_Types().line_load = Register_Pick_Class(Pick_Line_Load, line_body_slot);
}

LoadDrawing Draw_Line_Load(LineLoad* load, int base_y, double scale, bool picks, int row_flags) {
    LineLoad* m = load_model_of<LineLoad>(load);
    if (!m) return {};
    // A copy shows the selection of its model record.
    load->selection = m->selection;
    LoadLabelBox box;
    const LoadDrawing out = Paint_Line_Load(m, base_y, LoadLayoutScale{scale, scale, Get_Scale_Factor(0)}, row_flags,
                                            Load_Colour(load->selection), &box);
    last_place() = DrawnPlace{base_y, scale, out, box.x0, box.y0, box.x1, box.y1, row_flags};
    if (picks) {
        drawn_places()[load] = last_place();
        Register_Line_Load_Pick_Areas(load);
    }
    return out;
}

LoadDrawing Draw_Point_Load(PointLoad* load, int base_y, double scale, bool picks, int row_flags) {
    PointLoad* m = load_model_of<PointLoad>(load);
    if (!m) return {};
    load->selection = m->selection;
    LoadLabelBox box;
    const LoadDrawing out = Paint_Point_Load(m, base_y, LoadLayoutScale{scale, scale, Get_Scale_Factor(0)}, row_flags,
                                             Load_Colour(load->selection), &box);
    last_place() = DrawnPlace{base_y, scale, out, box.x0, box.y0, box.x1, box.y1, row_flags};
    if (picks) {
        drawn_places()[load] = last_place();
        Register_Point_Load_Pick_Areas(load);
    }
    return out;
}

namespace {

template <class Load>
void register_pick_areas(Load* load, int label_class, int body_class) {
    if (!load) return;
    // The old ones released first: areas freed at once, or only forgotten
    // while the main sheet is laid out again (its areas go with it).
    const BarListState& st = Bar_List_State();
    for (AreaHandle* area : {&load->body_area, &load->label_area}) {
        if (*area && !st.Relayout_Flag && st.Free_Area) st.Free_Area(*area);
        *area = 0;
    }
    replace_rect(load->label_pick, 0, load, 0, 0, 0, 0);
    replace_rect(load->body_pick, 0, load, 0, 0, 0, 0);
    const auto it = drawn_places().find(load);
    if (it == drawn_places().end()) return;
    const DrawnPlace& p = it->second;
    const Load* m = load_model_of<Load>(load);
    const Rect& g = Main_Sheet().Graphics_Area_Rect;
    if (m && m->load_case && p.drawing.label) {
        replace_rect(load->label_pick, label_class, load, p.label_x0, p.label_y0, p.label_x1, p.label_y1);
        load->label_area = Create_Clipped_Area(p.label_x0, p.label_y0, p.label_x1, p.label_y1, g);
    }
    const LoadDrawing& d = p.drawing;
    replace_rect(load->body_pick, body_class, load, d.body_x0, d.body_y0, d.body_x1, d.body_y1);
    load->body_area = Create_Clipped_Area(d.body_x0, d.body_y0, d.body_x1, d.body_y1, g);
}

template <class Load>
void release_pick_areas(Load& load) {
    if (!Bar_List_State().Relayout_Flag) {
        Queue_Pick_Area(load.body_area);
        Queue_Pick_Area(load.label_area);
    }
    load.body_area = load.label_area = 0;
    Remove_Pick_Rect(load.body_pick);
    Remove_Pick_Rect(load.label_pick);
    load.body_pick = load.label_pick = nullptr;
}

// The base line of a copy in the system graphic: its action's block, its
// load target's row, 3 pixels off the axis on the loads' side (below in a
// mirrored row); false when not shown.
bool system_base(const Einwirkung* action, int load_target, int* base, int* flags) {
    const int block = Shown_Load_Action_Index(action);
    const int row = Load_Row_Of_Target(load_target);
    if (block < 0 || row < 0) return false;
    const int y = Get_Load_Row_Geometry(block, row, nullptr, nullptr);
    if (y < 0) return false;
    *flags = Get_Load_Row_Flags(block, row);
    *base = (*flags & ROW_MIRRORED) ? y + 3 : y - 3;
    return true;
}

bool view_base(int load_target, int* base, int* flags) {
    const int row = Load_Row_Of_Target(load_target);
    if (row < 0) return false;
    const int y = Get_View_Row_Geometry(row, nullptr, nullptr);
    if (y < 0) return false;
    *flags = Get_View_Row_Flags(row);
    *base = (*flags & ROW_MIRRORED) ? y + 3 : y - 3;
    return true;
}

// The user's scale settings enlarge or shrink line loads (2) and point
// loads (1).
double line_scale() { return Load_Drawing_Scale() * Get_Scale_Factor(2); }
double point_scale() { return Load_Drawing_Scale() * Get_Scale_Factor(1); }

template <class Load>
LoadDrawing draw_in_system(Load* copy, double scale) {
    int base = 0, flags = 0;
    if (!copy || !system_base(copy->action, copy->load_target, &base, &flags)) return {};
    LoadDrawing d;
    if constexpr (std::is_same_v<Load, LineLoad>) d = Draw_Line_Load(copy, base, scale, false, flags);
    else d = Draw_Point_Load(copy, base, scale, false, flags);
    drawn_places()[copy] = last_place();
    return d;
}

// The copies of a view whose load case (or action) is the view's, each
// model record once (a load may have copies of two tags in one view).
template <class Load>
void draw_view_loads(std::vector<std::unique_ptr<Load>> LoadDisplayList::*member, int mask, const void* what,
                     bool by_load_case, double scale) {
    if (!what) return;
    std::vector<const Load*> drawn;
    for (LoadDisplayList& list : System_Display_State().Load_Lists)
        for (auto& copy : list.*member) {
            if (!(copy->display_tag & mask)) continue;
            if (by_load_case ? copy->load_case != what : copy->action != what) continue;
            const Load* m = load_model_of<Load>(copy.get());
            if (std::find(drawn.begin(), drawn.end(), m) != drawn.end()) continue;
            int base = 0, flags = 0;
            if (!view_base(copy->load_target, &base, &flags)) continue;
            drawn.push_back(m);
            if constexpr (std::is_same_v<Load, LineLoad>) Draw_Line_Load(copy.get(), base, scale, false, flags);
            else Draw_Point_Load(copy.get(), base, scale, false, flags);
        }
}

template <class Load>
std::vector<Load*> drawn_of(Load* model, std::vector<Load*> copies) {
    std::vector<Load*> out;
    for (Load* c : copies)
        if (drawn_places().count(c)) out.push_back(c);
    if (model && drawn_places().count(model)) out.push_back(model);
    return out;
}

}  // namespace

void Draw_Line_Load_In_System(LineLoad* copy) { draw_in_system(copy, line_scale()); }
void Draw_Point_Load_In_System(PointLoad* copy) { draw_in_system(copy, point_scale()); }

void Draw_All_Line_Loads() {
    double scale = line_scale();
    ForEach_Load_Graphic(
        [](LineLoad* l, void* s) {
            draw_in_system(l, *static_cast<double*>(s));
            return 1;
        },
        nullptr, &scale, MASK_SYSTEM);
}

void Draw_All_Point_Loads() {
    double scale = point_scale();
    ForEach_Load_Graphic(
        nullptr,
        [](PointLoad* p, void* s) {
            draw_in_system(p, *static_cast<double*>(s));
            return 1;
        },
        &scale, MASK_SYSTEM);
}

void Register_Line_Load_Pick_Areas(LineLoad* load) {
    register_pick_areas(load, Load_Selection_Types().line_label, Load_Selection_Types().line_load);
}
void Register_Point_Load_Pick_Areas(PointLoad* load) {
    register_pick_areas(load, Load_Selection_Types().point_label, Load_Selection_Types().point_load);
}

void Register_All_Line_Load_Pick_Areas() {
    ForEach_Load_Graphic(
        [](LineLoad* l, void*) {
            Register_Line_Load_Pick_Areas(l);
            return 1;
        },
        nullptr, nullptr, MASK_SYSTEM);
}

void Register_All_Point_Load_Pick_Areas() {
    ForEach_Load_Graphic(
        nullptr,
        [](PointLoad* p, void*) {
            Register_Point_Load_Pick_Areas(p);
            return 1;
        },
        nullptr, MASK_SYSTEM);
}

void Release_Load_Pick_Areas(LineLoad& load) { release_pick_areas(load); }
void Release_Load_Pick_Areas(PointLoad& load) { release_pick_areas(load); }

void Release_All_Line_Load_Pick_Areas() {
    for (LoadDisplayList& list : System_Display_State().Load_Lists)
        for (auto& l : list.lines) release_pick_areas(*l);
}

void Release_All_Point_Load_Pick_Areas() {
    for (LoadDisplayList& list : System_Display_State().Load_Lists)
        for (auto& p : list.points) release_pick_areas(*p);
}

void Draw_Line_Loads_Of_Lf_View() {
    draw_view_loads(&LoadDisplayList::lines, MASK_LOAD_CASE_VIEW, Current_View_Load_Case(), true, line_scale());
}
void Draw_Point_Loads_Of_Lf_View() {
    draw_view_loads(&LoadDisplayList::points, MASK_LOAD_CASE_VIEW, Current_View_Load_Case(), true, point_scale());
}
void Draw_Line_Loads_Of_Extremisation_View() {
    draw_view_loads(&LoadDisplayList::lines, MASK_ACTION_VIEW, Current_View_Action(), false, line_scale());
}
void Draw_Point_Loads_Of_Extremisation_View() {
    draw_view_loads(&LoadDisplayList::points, MASK_ACTION_VIEW, Current_View_Action(), false, point_scale());
}

std::vector<LineLoad*> Drawn_Line_Loads(LineLoad* model) { return drawn_of(model, Line_Load_Copies(model, MASK_SYSTEM)); }
std::vector<PointLoad*> Drawn_Point_Loads(PointLoad* model) {
    return drawn_of(model, Point_Load_Copies(model, MASK_SYSTEM));
}

namespace {

// After a pick: a selection changed through the pick tree marks the tree
// for a refresh; the double click is used up.
void After_Main_Pick() {
    if (Pick_State().Tree_State & TREE_STATE_REMARK) {
        Pick_State().Tree_State &= ~TREE_STATE_REMARK;
        Main_Sheet().Tree_State |= TREE_REFRESH;
    }
    Double_Click_Pending() = false;
}

}  // namespace

void Pick_Main_At_Point(int x, int y, int area) {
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
    area.x1 = g.x1;
    area.y1 = g.y1;
    area.x2 = g.x2;
    area.y2 = g.y2;
    area.hit = [](int, int, bool double_click) {
        Double_Click_Pending() = double_click;
        return 0;
    };
    Sheet_Add_Custom_Area(std::move(area));
}

void Install_Load_Picking() {
    Install_System_Display();
    BeamPickActions& a = Beam_Pick_Actions();
    a.toggle_span = toggle_span;
    a.toggle_support = toggle_support;
    a.action_hit = action_hit;
    a.register_point_load_classes = Register_Point_Load_Pick_Classes;
    a.register_line_load_classes = Register_Line_Load_Pick_Classes;
    Init_Beam_Model_Classes();
    // Classes registered before this program's actions were known: the
    // loads' classes follow now.
    Register_Point_Load_Pick_Classes();
    Register_Line_Load_Pick_Classes();
}
