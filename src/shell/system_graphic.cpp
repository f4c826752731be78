// The system graphic of the graphics area, as far as it is built: the beam axis
// with node letters, span lengths and the dimension chain, the support and
// hinge symbols, and one block per action with its line and point loads.

#include "shell/system_graphic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/text_tools.h"
#include "calc/result_views.h"
#include "loads/loadmodel.h"
#include "model/bars.h"
#include "model/load_types.h"
#include "model/loads.h"
#include "model/timber_element.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "model/action_graphics.h"
#include "model/picking.h"
#include "model/scale_settings.h"
#include "shell/display_copies.h"
#include "shell/load_layout.h"
#include "shell/load_drawing.h"
#include "shell/main_areas.h"
#include "shell/main_sheet.h"
#include "shell/object_tree.h"
#include "shell/setup.h"
#include "diagrams/diagram_frame.h"
#include "shell/shell_state.h"

namespace {

constexpr int kItemGap = 6;  // the beam line starts one item gap and its margin inside the area
constexpr int kSupportHalf = 12;  // the support symbols' cells reach 12 pixels from the node
constexpr int kTitleLine = 16;    // a heading or title written as a line
constexpr int kHeadingLeft = 4, kHeadingColumn = 16;  // vertical headings: x1 + 4 … x1 + 16
constexpr int kTitleColumn = 30;    // vertical row titles: x1 + 18 … x1 + 30
constexpr int kMinimumBand = 21;
constexpr int kActionHeading = 18;

// The rows' axes of the drawing under way: their node letters and span
// lengths are written again over the loads, which would hide them.
struct DrawnAxis {
    int y = 0;
    int mirror = 0;
    int flags = 0;
};

// What the system graphic keeps between calls: the axes drawn (the frame of
// the drawing, copied and restored around a result area's view, is
// `System_Graphic_Frame` of shell/load_layout.h).
struct SystemGraphicState {
    std::vector<DrawnAxis> axes;
};
SystemGraphicState& graphic() {
    static SystemGraphicState state;
    return state;
}
SystemFrame& F() { return System_Graphic_Frame(); }

// The action blocks below the system row (defined with the single views).
int measure_action_block(const Einwirkung* action, double scale);
int draw_action_rows(const Einwirkung* action, int action_index, int x1, int y, double scale);

std::vector<DrawnAxis>& drawn_axes() { return graphic().axes; }
void relabel_axes() {
    for (const DrawnAxis& a : drawn_axes())
        if (const int labels = a.flags & (AXIS_NODES | AXIS_SPAN_LENGTHS | AXIS_LETTERS_ON_AXIS))
            Draw_Beam_Axis(a.y, a.mirror, labels);
    drawn_axes().clear();
}

// Cuts the rows from top to bottom to the part the drawing's clip shows
// and, in the graphics area, to the part of the area in view; false when
// none of them is in view.
bool visible_rows(int* top, int* bottom, const Rect* area) {
    int cx1, cy1, cx2, cy2;
    pxQVwp(&cx1, &cy1, &cx2, &cy2);
    *top = std::max(*top, cy1);
    *bottom = std::min(*bottom, cy2);
    if (area && area->y1 < area->y2) {
        *top = std::max(*top, area->y1);
        *bottom = std::min(*bottom, area->y2);
    }
    return *top < *bottom;
}

void text_centred(int x, int y, const std::string& text, int colour) {
    pxFgc(colour);
    pxBTxt(x, y, x, y, text.c_str(), -1, 2 | 16);
}

// The vector form of a support symbol, drawn when the symbol masks are not
// installed.
void draw_support_lines(int x, int y, const SupportSummary& s, bool end, int colour) {
    pxFgc(colour);
    if (s.translation != 0 && s.rotation != 0) {
        // Clamped: a wall with hatching on the outer side.
        const int dir = end ? 1 : -1;
        pxTkLn(x, y - 10, x, y + 10, 2);
        for (int k = -10; k <= 8; k += 4) pxLine(x, y + k, x + dir * 5, y + k + 4);
    } else if (s.translation != 0) {
        const int xs[] = {x, x - 7, x + 7};
        const int ys[] = {y + 1, y + 11, y + 11};
        pxFill(3, xs, ys);
        pxLine(x - 9, y + 14, x + 9, y + 14);
    } else if (s.rotation > 0 && s.rotation < 1e29) {
        // An elastic rotation: a spring.
        for (int k = 0; k < 3; ++k) pxLine(x - 4 + 3 * k, y + 3, x - 1 + 3 * k, y + 9);
    }
    if (s.flags & SUPPORT_HINGE_FLAG) {
        pxFgc(BLACK_CI);
        for (int r = 0; r < 4; ++r) {
            pxLine(x - 3, y - r, x + 3, y - r);
            pxLine(x - 3, y + r, x + 3, y + r);
        }
        pxFgc(WHITE_CI);
        pxRect(x - 2, y - 2, x + 2, y + 2);
    }
}

// One mask of "bortlager.bmp" in a colour row, with the white halo drawn
// first at the eight neighbouring pixels; a mirrored row turns it upside
// down (drawn row by row from the bottom). False when the file is missing.
bool draw_cell(int symbol, int row, int x, int y, bool mirrored) {
    constexpr int cell = SUPPORT_MASK_CELL, half = SUPPORT_MASK_CELL / 2;
    const int sx = symbol * cell, sy = row * cell;
    if (!mirrored)
        return pxDrawPartialTransparentDIB(SUPPORT_MASK_FILE, sx, sy, sx + cell - 1, sy + cell - 1, x - half, y - half,
                                           x + half, y + half, 201, -1, 192, 192, 192) != 0;
    for (int k = 0; k < cell; ++k)
        if (!pxDrawPartialTransparentDIB(SUPPORT_MASK_FILE, sx, sy + k, sx + cell - 1, sy + k, x - half, y + half - k,
                                         x + half, y + half - k, 201, -1, 192, 192, 192))
            return false;
    return true;
}

bool draw_mask(int symbol, int row, int x, int y, bool mirrored) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((dx || dy) && !draw_cell(symbol, SUPPORT_MASK_WHITE, x + dx, y + dy, mirrored)) return false;
    return draw_cell(symbol, row, x, y, mirrored);
}

void draw_support(int x, int y, const BeamBar* bar, bool end, bool mirrored) {
    SupportSummary s;
    Get_Bar_Support_Summary(bar, &s);
    int row = SUPPORT_MASK_GREEN;
    if (Double_Click_Highlight() && bar->support_selection) row = SUPPORT_MASK_CYAN;
    else if (bar->support_selection) row = SUPPORT_MASK_RED;
    const std::vector<int> symbols = Support_Symbols(s, end);
    bool drawn = true;
    for (int symbol : symbols) drawn = drawn && draw_mask(symbol, row, x, y, mirrored);
    if (drawn) return;
    const int green = App_State().Colour_Green ? App_State().Colour_Green : Nearest_RGB_Color(0, 150, 0);
    draw_support_lines(x, y, s, end, bar->support_selection ? RED_CI : green);
}

}  // namespace

void Draw_Support_Symbol_At(const BeamBar* copy, int x, int y) {
    if (!copy) return;
    // The end node of its chain takes the end form of a clamping.
    draw_support(x, y, copy, Next_Bar(copy) == nullptr, copy->mirror == 2);
}

void Draw_Support_Symbol(const BeamBar* copy) {
    if (copy) Draw_Support_Symbol_At(copy, copy->start_px, copy->axis_y);
}

namespace {

// An area of the last drawing given up: freed at once, or only forgotten
// while the sheet is being laid out anew (the sheet's areas go with it).
void release_area(AreaHandle& area) {
    const BarListState& st = Bar_List_State();
    if (area && !st.Relayout_Flag && st.Free_Area) st.Free_Area(area);
    area = 0;
}

// The display copies of the bars placed on the system axis, with the
// selection of their model records, their pick rectangles and their mouse
// areas.
void register_bars(int y, bool mirrored) {
    const auto& st = Bar_List_State();
    const Rect& g = Main_Sheet().Graphics_Area_Rect;
    const std::vector<BeamBar*> copies = Display_Bars(0);
    for (std::size_t k = 0; k < copies.size(); ++k) {
        BeamBar* b = copies[k];
        const bool span = k + 1 < copies.size();
        const int xa = X_To_Pixel(b->start_x);
        const int xe = span ? X_To_Pixel(b->start_x + b->length) : xa;
        b->start_px = xa;
        b->end_px = xe;
        b->axis_y = y;
        b->mirror = mirrored ? 2 : 0;
        if (b->model) {
            b->span_selection = b->model->span_selection;
            b->support_selection = b->model->support_selection;
        }
        if (span) {
            Remove_Pick_Rect(b->span_pick);
            b->span_pick = Add_Pick_Rect(st.Pick_Class_Section, b, xa, y - 5, xe, y + 5, 0);
            release_area(b->span_area);
            b->span_area = Create_Clipped_Area(xa, y - 5, xe, y + 5, g);
        }
        Remove_Pick_Rect(b->support_pick);
        b->support_pick = Add_Pick_Rect(st.Pick_Class_Support, b, xa - 12, y - 20, xa + 12, y + 20, 0);
        release_area(b->support_area);
        b->support_area = Create_Clipped_Area(xa - 12, y - 20, xa + 12, y + 20, g);
    }
}

// The beam line's frame in an area from x1 to x2: the diagrams' margins
// one item gap inside it, so a diagram spans the beam as drawn here.
void set_frame(SystemFrame& f, int x1, int x2, double total) {
    const DiagramFrameState& m = Diagram_Frame_State();
    f.origin = x1 + kItemGap + m.Diagram_Left_Margin;
    f.width = std::max(x2 - x1 - 2 * kItemGap - m.Diagram_Left_Margin - m.Diagram_Right_Margin, 10);
    f.total = total;
}

}  // namespace

int Left_Margin_For_Labels() {
    return BASE_LEFT_MARGIN + ((Headings_Vertical() || Row_Titles_Vertical()) ? ROTATED_LABEL_MARGIN : LINE_LABEL_MARGIN);
}

void Setup_System_Graphic_Layout(int x1, int x2) {
    double total = 0;
    for (const auto& b : Bar_List_State().Beam_Bar_List) total = std::max(total, b->start_x + b->length);
    // The labels at the left edge widen the left margin of the beam line
    // and of every diagram under it.
    Diagram_Frame_State().Diagram_Left_Margin = Left_Margin_For_Labels();
    SystemFrame& f = F();
    set_frame(f, x1, x2, total);
    Bar_List_State().Beam_Pixels_Per_Metre = total > 0 ? f.width / total : 0;
    Bar_List_State().Drawing_Width = f.width;
}

int System_Axis_Y() { return F().system_axis; }

bool Headings_Vertical() { return (Main_Sheet().Label_Placement_Flags[0] & LABEL_HEADING_VERTICAL) != 0; }
bool Row_Titles_Vertical() { return (Main_Sheet().Label_Placement_Flags[1] & LABEL_TITLE_VERTICAL) != 0; }

GraphicRecord System_Heading_Record(int /*panel*/) {
    GraphicRecord r;
    r.top_space = 12;
    r.bottom_space = 15;
    r.axis_flags = SYSTEM_AXIS_FLAGS;
    if (System_Display_State().Mirrored_System_Row) r.flags |= GRAPHIC_ROW_MIRRORED;
    return r;
}

namespace {

constexpr const char* kSystemHeading = "SYSTEM";
constexpr int kSystemHeadingFont = FONT_NORMAL | FONT_BOLD_BIT;

// The system row of a panel: where its axis lies below the panel's top and
// how high the panel is (gap, title line, spaces and band).
struct SystemPanel {
    GraphicRecord record;
    int axis_offset = 0;
    int height = 0;
};

// A mirrored row turns its dimension chain to the other side with its
// letters.
int oriented_axis_flags(const GraphicRecord& r) {
    constexpr int chain = AXIS_DIMENSIONS_ABOVE | AXIS_DIMENSIONS_BELOW;
    const int f = r.axis_flags;
    if ((r.flags & GRAPHIC_ROW_MIRRORED) && (f & chain) != chain && (f & chain)) return f ^ chain;
    return f;
}

SystemPanel system_panel(int panel) {
    SystemPanel p;
    p.record = System_Heading_Record(panel);
    const GraphicRecord& r = p.record;
    const bool mirrored = r.flags & GRAPHIC_ROW_MIRRORED;
    int above = 0, below = 0;
    Beam_Axis_Extent(mirrored, oriented_axis_flags(r), &above, &below);
    // The support symbols hang below the node (above it when mirrored).
    above = std::max(above, kSupportHalf);
    below = std::max(below, kSupportHalf);
    int band = above + below;
    int need = std::max(kMinimumBand, r.minimum_height);
    if (Headings_Vertical()) {
        Pop_RFont(kSystemHeadingFont);
        need = std::max(need, Text_Width(kSystemHeading) + 4);
        Push_RFont();
    }
    if (band < need) {
        above += (need - band) / 2;
        below += need - band - (need - band) / 2;
        band = need;
    }
    const int title = r.title.empty() ? 0 : kTitleLine;
    p.axis_offset = 8 + title + r.top_space + above;
    p.height = 8 + title + r.top_space + band + r.bottom_space;
    return p;
}

// Height of the system part: 2 pixels, the panels, 8 more for the vertical
// heading or a title line for it.
int system_part_height(const SystemPanel& p) {
    return 2 + (Headings_Vertical() ? 8 : kTitleLine) + p.height;
}

}  // namespace

int Measure_System_Graphic() {
    const auto& bars = Bar_List_State().Beam_Bar_List;
    double total = 0;
    for (const auto& b : bars) total = std::max(total, b->start_x + b->length);
    if (bars.empty() || total <= 0) return 0;
    if (!Display_Bars_Current()) Build_System_Display_Bars(1);
    Build_System_Display_Bars(2);
    Update_Load_Graphics();
    const double scale = Load_Drawing_Scale();
    int height = system_part_height(system_panel(0));
    for (const ActionLoads& al : Shown_Action_Loads())
        height += kActionHeading + measure_action_block(al.action, scale);
    return height;
}

void Draw_System_Graphic(int x1, int y1, int x2, int y2) {
    (void)y2;
    const auto& bars = Bar_List_State().Beam_Bar_List;
    double total = 0;
    for (const auto& b : bars) total = std::max(total, b->start_x + b->length);
    if (bars.empty() || total <= 0) return;
    Setup_System_Graphic_Layout(x1, x2);
    SystemFrame& f = F();
    // Drawn within the caller's clip (the band in its area).
    const int colour = pxQFgc();
    int cx1, cy1, cx2, cy2;
    pxQVwp(&cx1, &cy1, &cx2, &cy2);
    const SystemPanel panel = system_panel(0);
    const bool vertical = Headings_Vertical();
    const int part_top = y1 + 2 + (vertical ? 0 : kTitleLine);
    const int axis = part_top + panel.axis_offset;
    const bool mirrored = panel.record.flags & GRAPHIC_ROW_MIRRORED;
    Pop_RFont(kSystemHeadingFont);
    pxFgc(BLACK_CI);
    if (vertical) {
        // Reading upwards from the bottom of the system part's part in
        // view; none when the whole word would not show.
        int top = part_top, bottom = part_top + panel.height;
        if (visible_rows(&top, &bottom, &Main_Sheet().Graphics_Area_Rect) &&
            bottom - top >= Text_Width(kSystemHeading) + 2)
            pxBTxt(x1 + kHeadingLeft, top, x1 + kHeadingColumn, bottom, kSystemHeading, -1, 225 | 256);
    } else
        pxBTxt(x1 + 10, y1 + 2, x1 + 10, y1 + 2 + kTitleLine, kSystemHeading, -1, 209);
    Push_RFont();
    if (!panel.record.title.empty()) {
        Pop_RFont(FONT_SMALL2);
        pxBTxt(x1 + 10, part_top + 8, x1 + 10, part_top + 8 + kTitleLine, panel.record.title.c_str(), -1, 209);
        Push_RFont();
    }
    // Every drawing registers the pick rectangles anew, in the area's
    // screen coordinates of this scroll position.
    const Rect& g = Main_Sheet().Graphics_Area_Rect;
    if (Bar_List_State().Classes_Registered) Init_Pick_Tree(g.x1, g.y1, g.x2, g.y2);
    f.system_axis = axis;
    f.system_mirrored = mirrored;
    Forget_Drawn_Loads();
    Clear_Load_Rows(false);
    drawn_axes().clear();
    if (!Display_Bars_Current()) Build_System_Display_Bars(1);
    Build_System_Display_Bars(2);
    Update_Load_Graphics();
    Layout_Load_Graphics();
    register_bars(axis, mirrored);
    const std::vector<BeamBar*> copies = Display_Bars(0);
    for (std::size_t k = 0; k + 1 < copies.size(); ++k) Draw_Span_Highlight(copies[k], axis);
    Draw_Beam_Axis(axis, mirrored, oriented_axis_flags(panel.record));
    for (BeamBar* copy : copies) Draw_Support_Symbol(copy);
    const double scale = Load_Drawing_Scale();
    int y = y1 + system_part_height(panel);
    int action_index = 0;
    const std::vector<ActionLoads> blocks = Shown_Action_Loads();
    {
        std::vector<const Einwirkung*> shown;
        for (const ActionLoads& al : blocks) shown.push_back(al.action);
        Set_Shown_Load_Actions(shown);
    }
    for (const ActionLoads& al : blocks) {
        pxFgc(BLACK_CI);
        pxSULn(0x88888888u);
        pxLine(x1 + 4, y, x2 - 4, y);
        pxSLn(0);
        std::string heading = "EINWIRKUNG " + std::to_string(al.number);
        if (al.action) {
            heading += ": " + al.action->head.name + " (";
            const int type = al.action->head.type_word;
            heading += type == 0 ? Cp850("ständig") : type == 1 ? Cp850("veränderlich") : std::string("?????");
            heading += ", " + std::to_string(al.action->load_cases.size()) + " Lastf" + Cp850("ä") + "lle)";
        }
        Pop_RFont(4098);
        heading = Fit_Heading(heading, x2 - x1 - 20);
        pxFgc(BLACK_CI);
        pxText(x1 + 10, y + 14, heading.c_str(), -1);
        if (al.action && !heading.empty())
            if (ActionGraphic* record = Get_Action_Graphic(al.action)) {
                TextBox box;
                pxQTxX(heading.c_str(), -1, &box);
                record->pick = Add_Pick_Rect(Bar_List_State().Pick_Class_Action, record, x1 + 8, y + 2,
                                             x1 + 12 + box.right - box.left, y + 18, 0);
            }
        Push_RFont();
        y = draw_action_rows(al.action, action_index++, x1, y + kActionHeading, scale);
    }
    // The loads of the shown actions at their rows, and their rectangles;
    // the rows' letters and lengths stay readable over them.
    Draw_All_Line_Loads();
    Draw_All_Point_Loads();
    relabel_axes();
    Register_All_Line_Load_Pick_Areas();
    Register_All_Point_Load_Pick_Areas();
    pxView(cx1, cy1, cx2, cy2);
    pxFgc(colour);
}

ResultMenu* System_Graphic_Menu() {
    static ResultMenu menu = [] {
        ResultMenu m;
        ResultMenuItem item;
        item.state = 1;
        item.size_fct = Measure_System_Graphic;
        item.draw = Draw_System_Graphic;
        m.items.push_back(std::move(item));
        return m;
    }();
    return &menu;
}

// ---------------------------------------------------------------- single views

namespace {

constexpr int kRowGap = 8;
constexpr int kSpacing = 5;
constexpr int kLabelRoom = 16;  // a load-case label above or below a load
constexpr int kRowTitle = 14;   // the load target's name above a row
// The scale settings' factors of point loads and line loads.
constexpr int SCALE_POINT_LOADS = 1;
constexpr int SCALE_LINE_LOADS = 2;

// The loads of one load target in a single view, and the room they take
// above and below the bar.
struct ViewRow {
    int code = 0;
    std::vector<LineLoad*> lines;
    std::vector<PointLoad*> points;
    int above = 0, below = 0;
    int flags = 0;  // the symbol strips the row shows
    GraphicRecord record;  // the row record of its load target
    bool mirrored() const { return record.flags & GRAPHIC_ROW_MIRRORED; }
};

// The row of a load target among the rows (null when none shows it).
ViewRow* row_of(std::vector<ViewRow>& rows, int code) {
    for (ViewRow& r : rows)
        if (r.code == code) return &r;
    return nullptr;
}

// The symbol strips a load asks its row for.
void mark_strips(ViewRow& r, const LineLoad& l) {
    const int category = Load_Category(l.kind);
    if (category == LOAD_SELF_WEIGHT || category == LOAD_SELF_WEIGHT_AUTO) r.flags |= ROW_SELF_WEIGHT_STRIP;
    if (category == LOAD_TEMPERATURE) r.flags |= ROW_TEMPERATURE_STRIP;
}
void mark_strips(ViewRow& r, const PointLoad& p) {
    if (Load_Category(p.kind) == POINT_SUPPORT_DEFORMATION) r.flags |= ROW_DEFORMATION_STRIP;
}

// The flags a load of the row is laid out and drawn with.
int row_draw_flags(const ViewRow& r) { return r.flags | (r.record.flags & (GRAPHIC_ROW_MIRRORED | GRAPHIC_ROW_TURNED)); }

// Grows the row's extent on one side of the bar (-1 above, +1 below).
void reach_to(ViewRow& r, int side, int extent) {
    int& e = side < 0 ? r.above : r.below;
    e = std::max(e, extent);
}

// Extents of a load beside the bar, as Draw_Line_Load and Draw_Point_Load
// draw it at a scale of `scale` pixels per unit, with room for the label
// beyond ordinate loads, forces and settlements. Loads on the bar line are
// measured for a normal row (`plain_*`) and turned with a mirrored row.
struct BarLineExtent {
    int above = 0, below = 0;
};
void extend(ViewRow& r, BarLineExtent& plain, const LineLoad& l, double scale) {
    const int category = Load_Category(l.kind);
    if (category == LOAD_LONGITUDINAL) {
        // The band of 16 pixels centred at its base offset beside the bar.
        LineLoad laid = l;
        Layout_Line_Load(laid, LoadLayoutScale{scale, scale, Get_Scale_Factor(0)}, 0);
        plain.above = std::max(plain.above, std::max(laid.scr_height_a, 8));
        plain.below = std::max(plain.below, std::max(-laid.scr_base, 0));
        return;
    }
    const LoadReach reach = Line_Load_Reach(l, scale, row_draw_flags(r));
    const bool symbols = category == LOAD_SELF_WEIGHT || category == LOAD_SELF_WEIGHT_AUTO || category == LOAD_TEMPERATURE;
    reach_to(r, reach.side, symbols ? reach.far + 3 : reach.far - 3 + kLabelRoom);
}

void extend(ViewRow& r, BarLineExtent& plain, const PointLoad& p, double scale) {
    const int kind = Load_Category(p.kind);
    if (kind == 2 || kind == 3) {
        // The arrow at its height beside the bar.
        PointLoad laid = p;
        Layout_Point_Load(laid, LoadLayoutScale{scale, scale, Get_Scale_Factor(0)}, 0);
        plain.above = std::max(plain.above, std::max(laid.scr_x, 0) + 8);
        plain.below = std::max(plain.below, std::max(-laid.scr_x, 0) + 8);
        return;
    }
    const LoadReach reach = Point_Load_Reach(p, scale, row_draw_flags(r));
    reach_to(r, reach.side, reach.far + (kind == POINT_SUPPORT_DEFORMATION ? 4 : -3) + kLabelRoom);
}

// The rows of a drawing over the display copies of the loads whose tag
// shares a bit with `mask` and which `shown` keeps: one per load target,
// sized by the loads in it; the node letters and the row's title always
// have room. A mirrored row has its loads below the bar and its letters
// below.
// Whether the row of a load target shows: a lateral reinforcement's
// (the reinforced beam's targets 0 and 2) only where a bar has that side or
// a load stands on it; every other target's always.
bool row_shown(int code) {
    if (CurOb_Application_Number() != 171 || (code != 0 && code != 2)) return true;
    for (const auto& b : Bar_List_State().Beam_Bar_List)
        if (b->element && (code == 0 ? b->element->left.kind : b->element->right.kind) != 0) return true;
    for (const LoadDisplayList& list : System_Display_State().Load_Lists) {
        for (const auto& l : list.lines)
            if (l->load_target == code) return true;
        for (const auto& p : list.points)
            if (p->load_target == code) return true;
    }
    return false;
}

using ShownLoad = bool (*)(const Lastfall* load_case, const Einwirkung* action, const void* what);
std::vector<ViewRow> view_rows(int mask, ShownLoad shown, const void* what, double scale) {
    std::vector<ViewRow> rows;
    const auto& codes = Application_Setup().Load_Target_Codes;
    if (codes.empty()) rows.push_back(ViewRow{});
    for (int code : codes) {
        if (!row_shown(code)) continue;
        ViewRow r;
        r.code = code;
        rows.push_back(r);
    }
    for (ViewRow& r : rows) r.record = Load_Row_Record(0, r.code);
    for (LoadDisplayList& list : System_Display_State().Load_Lists) {
        for (auto& l : list.lines)
            if ((l->display_tag & mask) && shown(l->load_case, l->action, what))
                if (ViewRow* r = row_of(rows, l->load_target)) r->lines.push_back(l.get());
        for (auto& p : list.points)
            if ((p->display_tag & mask) && shown(p->load_case, p->action, what))
                if (ViewRow* r = row_of(rows, p->load_target)) r->points.push_back(p.get());
    }
    const bool vertical_titles = Row_Titles_Vertical();
    for (ViewRow& r : rows) {
        // The strips first: loads lie beyond those on their side.
        for (const LineLoad* l : r.lines) mark_strips(r, *l);
        for (const PointLoad* p : r.points) mark_strips(r, *p);
        BarLineExtent plain;
        for (const LineLoad* l : r.lines) extend(r, plain, *l, scale * Get_Scale_Factor(SCALE_LINE_LOADS));
        for (const PointLoad* p : r.points) extend(r, plain, *p, scale * Get_Scale_Factor(SCALE_POINT_LOADS));
        if (r.mirrored()) std::swap(plain.above, plain.below);
        r.above = std::max(r.above, plain.above);
        r.below = std::max(r.below, plain.below);
        if (r.above > 0) r.above += kSpacing;
        if (r.below > 0) r.below += kSpacing;
        // The letters' side at least 13 pixels and 8 for their field, the
        // other side at least 5; 4 more on both.
        int& letters = r.mirrored() ? r.below : r.above;
        int& other = r.mirrored() ? r.above : r.below;
        letters = std::max(letters, 13) + 4 + 8;
        other = std::max(other, 5) + 4;
        r.above += r.record.top_space;
        r.below += r.record.bottom_space;
        int minimum = r.record.minimum_height;
        if (!r.record.title.empty()) {
            if (vertical_titles) {
                Pop_RFont(FONT_SMALL2);
                minimum = std::max(minimum, Text_Width(r.record.title) + 4);
                Push_RFont();
            } else {
                r.above += kRowTitle;
            }
        }
        const int height = r.above + r.below;
        if (height < minimum) {
            r.above += (minimum - height) / 2;
            r.below += minimum - height - (minimum - height) / 2;
        }
    }
    return rows;
}

bool beam_drawable(double* total) {
    const auto& bars = Bar_List_State().Beam_Bar_List;
    double t = 0;
    for (const auto& b : bars) t = std::max(t, b->start_x + b->length);
    if (total) *total = t;
    return !bars.empty() && t > 0;
}

bool of_action(const Lastfall*, const Einwirkung* action, const void* what) { return action && action == what; }
bool of_load_case(const Lastfall* load_case, const Einwirkung*, const void* what) {
    return load_case && load_case == what;
}

constexpr int kViewHeading = 20;


// Draws the rows (titles and axes) one below the other from y and records
// their geometry for the loads; answers the y below them.
int draw_rows(const std::vector<ViewRow>& rows, int action_index, int x1, int y) {
    const bool vertical_titles = Row_Titles_Vertical();
    for (const ViewRow& r : rows) {
        const int axis = y + r.above;
        const bool mirrored = r.mirrored();
        Record_Load_Row(action_index, std::max(Load_Row_Of_Target(r.code), 0), axis, r.above, r.below,
                        row_draw_flags(r));
        if (!r.record.title.empty()) {
            Pop_RFont(FONT_SMALL2);
            pxFgc(BLACK_CI);
            if (vertical_titles) {
                // Reading upwards at the left edge, centred on the part of
                // the row in view; a row scrolled too far out for the whole
                // title shows none rather than a piece of it.
                int top = y, bottom = y + r.above + r.below;
                if (visible_rows(&top, &bottom, action_index >= 0 ? &Main_Sheet().Graphics_Area_Rect : nullptr) &&
                    bottom - top >= Text_Width(r.record.title) + 2)
                    pxBTxt(x1 + kTitleColumn - 12, top, x1 + kTitleColumn, bottom, r.record.title.c_str(), -1,
                           2 | 16 | 256);
            } else
                pxBTxt(x1 + 10, y + 5, x1 + 10, y + 5, r.record.title.c_str(), -1, 209);
            Push_RFont();
        }
        Draw_Beam_Axis(axis, mirrored, r.record.axis_flags);
        drawn_axes().push_back({axis, mirrored ? 1 : 0, r.record.axis_flags});
        y += r.above + r.below + kRowGap;
    }
    return y;
}

int measure_action_block(const Einwirkung* action, double scale) {
    int h = 0;
    // Every copy of the action's loads, whatever its tag, sizes the rows.
    for (const ViewRow& r : view_rows(0xFF, of_action, action, scale)) h += r.above + r.below + kRowGap;
    return h;
}

int draw_action_rows(const Einwirkung* action, int action_index, int x1, int y, double scale) {
    return draw_rows(view_rows(0xFF, of_action, action, scale), action_index, x1, y);
}

// Rows of a view and the heading: a title line above them, or in the
// heading mode a column at the left as long as the heading needs.
int view_height(const std::string& heading, const std::vector<ViewRow>& rows) {
    int h = 0;
    for (const ViewRow& r : rows) h += r.above + r.below + kRowGap;
    if (!Headings_Vertical()) return kViewHeading + h;
    Pop_RFont(4098);
    const int text = Text_Width(heading) + 8;
    Push_RFont();
    return std::max(4 + h, text);
}

int measure_view(const std::string& heading, int mask, ShownLoad shown, const void* what) {
    if (!beam_drawable(nullptr)) return 8;
    Update_Load_Graphics();
    return view_height(heading, view_rows(mask, shown, what, Load_Drawing_Scale()));
}

// A single view: the heading, the rows, then the loads of its load case
// (`load_case_view`) or of its action.
void draw_view(const std::string& heading, int mask, ShownLoad shown, const void* what, bool load_case_view, int x1,
               int y1, int x2, int y2) {
    (void)y2;
    double total = 0;
    if (!beam_drawable(&total)) return;
    Update_Load_Graphics();
    // The view has a frame of its own; the graphics area's stays for its
    // picks.
    SystemFrame& f = F();
    const SystemFrame kept = f;
    set_frame(f, x1, x2, total);
    const int colour = pxQFgc();
    const std::vector<ViewRow> rows = view_rows(mask, shown, what, Load_Drawing_Scale());
    const bool vertical = Headings_Vertical();
    Pop_RFont(4098);
    pxFgc(BLACK_CI);
    if (vertical) {
        // Reading upwards from the bottom of the view's part in view, and
        // shortened to that part: a view scrolled partly out of its area
        // shows its heading whole or as its fitting beginning, never cut
        // at the area's edge.
        const int height = view_height(heading, rows);
        int top = y1 + 2, bottom = y1 + height - 2;
        if (visible_rows(&top, &bottom, nullptr)) {
            const std::string shown = Fit_Heading(heading, bottom - top);
            if (!shown.empty())
                pxBTxt(x1 + kHeadingLeft, top, x1 + kHeadingColumn, bottom, shown.c_str(), -1, 225 | 256);
        }
    } else {
        pxBTxt(x1 + 10, y1 + 2, x1 + 10, y1 + 18, Fit_Heading(heading, x2 - x1 - 20).c_str(), -1, 209);
    }
    Push_RFont();
    Clear_Load_Rows(true);
    drawn_axes().clear();
    draw_rows(rows, -1, x1, y1 + (vertical ? 4 : kViewHeading));
    if (load_case_view) {
        Draw_Loads_Of_Load_Case_View(Current_View_Load_Case());
    } else {
        Draw_Loads_Of_Action_View(Current_View_Action());
    }
    relabel_axes();
    f = kept;
    pxFgc(colour);
}

}  // namespace

namespace {

constexpr int kLetterOffset = 12;  // node letters' centre from the axis
constexpr int kChainStart = 4, kChainEnd = 39;  // dimension lines beside the axis
constexpr int kChainTip = 30;

// The abscissa of a node as the dimension chain writes it.
std::string abscissa_text(double x) {
    char at[32];
    std::snprintf(at, sizeof at, "%.2f", x);
    return at;
}

// Widest abscissa of the chain, in the axis font (set by the caller).
int widest_abscissa() {
    int w = 0;
    for (const auto& b : Bar_List_State().Beam_Bar_List) w = std::max(w, Text_Width(abscissa_text(b->start_x)));
    return w;
}

// A vertical abscissa fits beside its dimension line when it leaves the
// line's inner end free.
bool abscissa_fits(int width) { return width <= kChainEnd - kChainStart - 2; }

// Where a node's abscissa stands: beside its dimension line on the left
// (above the axis) or on the right (below it), on the other side when the
// neighbour's text would cover it, left out when neither side is free.
struct AbscissaPlace {
    bool left = false;
    bool drawn = true;
};

// The places of the abscissas of all nodes, in the axis font (set by the
// caller): each text is as thick as the font is high.
std::vector<AbscissaPlace> Place_Abscissas(bool above) {
    const auto& bars = Bar_List_State().Beam_Bar_List;
    TextBox box;
    pxQTxX("0", 1, &box);
    const int h = box.bottom - box.top;
    std::vector<AbscissaPlace> out(bars.size(), AbscissaPlace{above, true});
    std::vector<int> xs;
    for (const auto& b : bars) xs.push_back(X_To_Pixel(b->start_x));
    // The pixel columns a text covers.
    auto cover = [&](std::size_t k, bool left) {
        return left ? std::pair<int, int>{xs[k] - 2 - h, xs[k] - 2} : std::pair<int, int>{xs[k] + 2, xs[k] + 2 + h};
    };
    auto apart = [](std::pair<int, int> a, std::pair<int, int> b) { return a.second < b.first || b.second < a.first; };
    std::optional<std::size_t> last, before_last;
    for (std::size_t k = 0; k < bars.size(); ++k) {
        if (last && !apart(cover(k, out[k].left), cover(*last, out[*last].left))) {
            if (above && apart(cover(k, false), cover(*last, out[*last].left))) {
                out[k].left = false;  // to the right of its own line
            } else if (!above && out[*last].left == false &&
                       (!before_last || apart(cover(*last, true), cover(*before_last, out[*before_last].left))) &&
                       apart(cover(k, false), cover(*last, true))) {
                out[*last].left = true;  // the neighbour to the left of its line
            } else {
                out[k].drawn = false;
                continue;
            }
        }
        before_last = last;
        last = k;
    }
    return out;
}

}  // namespace

void Beam_Axis_Extent(int mirror, int flags, int* above, int* below) {
    int up = 0, down = 0;  // towards the node letters and away from them
    if (flags & AXIS_LINE) up = down = (flags & AXIS_DOUBLE) ? 2 : 0;
    if (flags & AXIS_NODES) {
        up = std::max(up, 3);
        down = std::max(down, 3);
        if (!(flags & AXIS_LETTERS_ON_AXIS)) up = std::max(up, kLetterOffset + 7);
    }
    if (flags & (AXIS_SPAN_LENGTHS | AXIS_LETTERS_ON_AXIS)) {
        up = std::max(up, 7);
        down = std::max(down, 7);
    }
    int a = mirror ? down : up, b = mirror ? up : down;
    if (flags & (AXIS_DIMENSIONS_ABOVE | AXIS_DIMENSIONS_BELOW)) {
        Pop_RFont(FONT_SMALL2);
        const int w = widest_abscissa();
        Push_RFont();
        const int chain = std::max(kChainEnd, abscissa_fits(w) ? 0 : kChainStart + w) + 1;
        if (flags & AXIS_DIMENSIONS_ABOVE) a = std::max(a, chain);
        else b = std::max(b, chain);
    }
    if (above) *above = a;
    if (below) *below = b;
}

void Draw_Beam_Axis(int y, int mirror, int flags) {
    const auto& bars = Bar_List_State().Beam_Bar_List;
    const int paper = App_State().Colour_Paper;
    const int grey = App_State().Colour_Light_Grey;
    const int side = mirror ? 1 : -1;  // the side of the node letters
    Pop_RFont(FONT_SMALL2);
    const std::vector<AbscissaPlace> places = (flags & (AXIS_DIMENSIONS_ABOVE | AXIS_DIMENSIONS_BELOW))
                                                  ? Place_Abscissas(flags & AXIS_DIMENSIONS_ABOVE)
                                                  : std::vector<AbscissaPlace>{};
    for (std::size_t k = 0; k < bars.size(); ++k) {
        const BeamBar* b = bars[k].get();
        const int xa = X_To_Pixel(b->start_x);
        const bool span = k + 1 < bars.size();
        const int xe = span ? X_To_Pixel(b->start_x + b->length) : xa;
        if (span && (flags & AXIS_LINE)) {
            pxFgc(BLACK_CI);
            pxLine(xa, y, xe, y);
            if (flags & AXIS_DOUBLE) {
                pxLine(xa, y - 1, xe, y - 1);
                pxLine(xa, y + 1, xe, y + 1);
                pxFgc(grey);
                pxLine(xa, y - 2, xe, y - 2);
                pxLine(xa, y + 2, xe, y + 2);
            }
        }
        if (span && (flags & AXIS_SPAN_LENGTHS)) {
            char length[32];
            std::snprintf(length, sizeof length, "%.2f", b->length);
            const int w = Text_Width(length);
            if (2 * w < xe - xa) {
                // On the axis, on a field of paper.
                pxFgc(paper);
                pxRect((xa + xe) / 2 - w / 2 - 2, y - 6, (xa + xe) / 2 + w / 2 + 2, y + 6);
                pxFgc(BLACK_CI);
                pxBTxt((xa + xe) / 2, y, (xa + xe) / 2, y, length, -1, 210);
            }
        }
        if (flags & AXIS_NODES) {
            pxFgc(BLACK_CI);
            pxLine(xa, y - 3, xa, y + 3);
            // Past Z the nodes are named as the anchor lists name them.
            const std::string letter = Node_Letter(static_cast<int>(k));
            const int w = Text_Width(letter);
            const int ty = (flags & AXIS_LETTERS_ON_AXIS) ? y : y + side * kLetterOffset;
            pxFgc(Nearest_RGB_Color(255, 255, 0));
            pxRect(xa - w / 2 - 2, ty - 6, xa + w / 2 + 2, ty + 6);
            text_centred(xa, ty, letter, BLACK_CI);
        }
        if (flags & (AXIS_DIMENSIONS_ABOVE | AXIS_DIMENSIONS_BELOW)) {
            const bool up = flags & AXIS_DIMENSIONS_ABOVE;
            const int dir = up ? -1 : 1;
            pxFgc(BLACK_CI);
            pxLine(xa, y + dir * kChainStart, xa, y + dir * kChainEnd);
            const int tip = y + dir * kChainTip;
            const int xs[] = {xa, xa - 3, xa + 3};
            const int ys[] = {tip, tip - dir * 5, tip - dir * 5};
            pxFill(3, xs, ys);
            // The abscissa reads downwards beside the line: above the axis
            // to its left, below it to its right; a text that fits ends at
            // (or starts from) the line's outer end, a longer one grows
            // away from the axis.
            // A text that would cover its neighbour's stands on the other
            // side of its line, or is left out (Place_Abscissas).
            const AbscissaPlace& place = places[k];
            if (!place.drawn) continue;
            const std::string at = abscissa_text(b->start_x);
            const bool fits = abscissa_fits(Text_Width(at));
            const int tx = place.left ? xa - 2 : xa + 2;
            const int ty = y + dir * (fits ? kChainEnd : kChainStart);
            // Read downwards: starting at ty when it runs away from there,
            // else ending at it; the glyphs' top (left side) or bottom
            // (right side) at tx.
            const bool starts = up == fits;
            const int code = 1024 + 192 + (starts ? 1 : 4) + (place.left ? 8 : 32);
            Draw_Rotated_Text_In_Font(tx, ty, FONT_SMALL2, BLACK_CI, code, at.c_str(), 1);
        }
    }
    Push_RFont();
}

std::string Load_Case_Graphic_Heading(const Lastfall* lc) {
    if (!lc) return {};
    char buf[300];
    std::string out;
    if (Is_Imperfection_Load_Case(lc)) {
        std::snprintf(buf, sizeof buf, "%s %d", "Imperfektion", lc->head.id - IMPERFECTION_ID_BASE);
        out = buf;
        if (!lc->head.name.empty()) out += ": " + lc->head.name;
        return out;
    }
    if (lc->action) {
        std::snprintf(buf, sizeof buf, "EINWIRKUNG %d: ", lc->action->head.value);
        out = buf;
    }
    if (lc->head.type_word == LF_PERMANENT_SUM) {
        out += Cp850("Lastfall der ständigen Lasten");
        return out;
    }
    std::snprintf(buf, sizeof buf, "%s %d", "Lastfall", lc->head.value);
    out += buf;
    if (lc->head.type_word == LF_SUB_LOAD_CASE) out += " (" + lc->head.name + ")";
    else if (!lc->head.name.empty()) out += ": " + lc->head.name;
    return out;
}

std::string Action_Graphic_Heading(const Einwirkung* a) {
    if (!a) return {};
    if (a->flags & EINW_IMPERFECTIONS) return "IMPERFEKTIONEN";
    return "EINWIRKUNG " + std::to_string(a->head.value) + ": " + a->head.name;
}

const Lastfall* Current_View_Load_Case() {
    if (Get_Current_View_Kind() != VIEW_LOAD_CASE) return nullptr;
    const auto* lc = static_cast<const Lastfall*>(Get_Current_View_Object());
    return lc && Result_Load_Case_In_Model(lc) ? lc : nullptr;
}

const Einwirkung* Current_View_Action() {
    if (Get_Current_View_Kind() != VIEW_ACTION) return nullptr;
    const auto* a = static_cast<const Einwirkung*>(Get_Current_View_Object());
    return a && Result_Action_In_Model(a) ? a : nullptr;
}

int Measure_Load_Case_Graphic() {
    const Lastfall* lc = Current_View_Load_Case();
    if (!lc) return 8;
    return measure_view(Load_Case_Graphic_Heading(lc), MASK_LOAD_CASE_VIEW, of_load_case, lc);
}

void Draw_Load_Case_Graphic(int x1, int y1, int x2, int y2) {
    const Lastfall* lc = Current_View_Load_Case();
    if (!lc) return;
    draw_view(Load_Case_Graphic_Heading(lc), MASK_LOAD_CASE_VIEW, of_load_case, lc, true, x1, y1, x2, y2);
}

int Measure_Action_Graphic() {
    const Einwirkung* a = Current_View_Action();
    if (!a) return 8;
    return measure_view(Action_Graphic_Heading(a), MASK_ACTION_VIEW, of_action, a);
}

void Draw_Action_Graphic(int x1, int y1, int x2, int y2) {
    const Einwirkung* a = Current_View_Action();
    if (!a) return;
    draw_view(Action_Graphic_Heading(a), MASK_ACTION_VIEW, of_action, a, false, x1, y1, x2, y2);
}

void Draw_Number_Badge(int x, int y, int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    const int half = 3 * static_cast<int>(std::strlen(text)) + 2;
    const int colour = pxQFgc();
    pxFgc(WHITE_CI);
    pxRect(x - half, y - 6, x + half, y + 6);
    pxFgc(App_State().Colour_Green ? App_State().Colour_Green : Nearest_RGB_Color(0, 150, 0));
    pxLine(x - half, y - 6, x + half, y - 6);
    pxLine(x - half, y + 6, x + half, y + 6);
    pxLine(x - half, y - 6, x - half, y + 6);
    pxLine(x + half, y - 6, x + half, y + 6);
    Pop_RFont(2);
    Draw_Text_Spaced(x - 3 * static_cast<int>(std::strlen(text)) + 3, y, text);
    Push_RFont();
    pxFgc(colour);
}

void Hook_Splitter_Dragged() {}

void Draw_Text_Spaced(int x, int y, const char* text) {
    if (!text) return;
    pxFgc(BLACK_CI);
    for (const char* c = text; *c; ++c, x += 6) {
        const char one[2] = {*c, 0};
        pxBTxt(x, y, x, y, one, 1, 2 | 16);
    }
}

std::vector<int> Support_Symbols(const SupportSummary& s, bool end) {
    std::vector<int> out;
    const bool fixed = s.translation < 0, sprung = s.translation > 0;
    const bool clamped = s.rotation < 0, turning = s.rotation > 0;
    if (clamped) out.push_back(end ? SYMBOL_CLAMPED_END : SYMBOL_CLAMPED_START);
    else if (fixed) out.push_back(SYMBOL_FIXED);
    if (sprung) out.push_back(SYMBOL_VERTICAL_SPRING);
    if (turning) out.push_back(SYMBOL_ROTATION_SPRING);
    if (s.flags & SUPPORT_HINGE_FLAG) out.push_back(SYMBOL_HINGE);
    if (out.empty()) out.push_back(SYMBOL_FREE_END);
    return out;
}

void Draw_Span_Highlight(const BeamBar* bar, int y) {
    if (!bar) return;
    const auto& bars = Bar_List_State().Beam_Bar_List;
    const int xa = X_To_Pixel(bar->start_x), xe = X_To_Pixel(bar->start_x + bar->length);
    const int grey = App_State().Colour_Light_Grey;
    int centre = grey, inner = BLACK_CI;
    if (Double_Click_Highlight() && bar->span_selection) {
        centre = WHITE_CI;
        inner = App_State().Colour_Cyan ? App_State().Colour_Cyan : Nearest_RGB_Color(0, 200, 200);
    } else if (bar->span_selection) {
        centre = WHITE_CI;
        inner = RED_CI;
    }
    (void)bars;
    pxFgc(grey);
    pxLine(xa, y - 2, xe, y - 2);
    pxLine(xa, y + 2, xe, y + 2);
    pxFgc(centre);
    pxLine(xa, y, xe, y);
    pxFgc(inner);
    pxLine(xa, y - 1, xe, y - 1);
    pxLine(xa, y + 1, xe, y + 1);
    pxLine(xa, y - 3, xa, y + 3);
    pxLine(xe, y - 3, xe, y + 3);
}

namespace {

// Draws at once into the graphics area, as the last drawing placed it.
template <class Draw>
bool in_graphics_area(Draw&& draw) {
    const MainSheetState& m = Main_Sheet();
    if (m.Graphics_Area_Shown != 1 || F().system_axis < 0) return false;
    const Rect& g = m.Graphics_Area_Rect;
    ScreenDrawGuard guard;
    const int colour = pxQFgc();
    int cx1, cy1, cx2, cy2;
    pxQVwp(&cx1, &cy1, &cx2, &cy2);
    pxView(g.x1, g.y1, g.x2, g.y2);
    draw();
    pxView(cx1, cy1, cx2, cy2);
    pxFgc(colour);
    pxFlsh();
    return true;
}

}  // namespace

bool Redraw_Bar_Span(BeamBar* bar) {
    for (BeamBar* copy : Display_Bars(0))
        if (copy->model == bar) copy->span_selection = bar->span_selection;
    const auto& bars = Bar_List_State().Beam_Bar_List;
    std::size_t k = 0;
    while (k < bars.size() && bars[k].get() != bar) ++k;
    if (k + 1 >= bars.size()) return false;
    return in_graphics_area([&] {
        const int y = F().system_axis;
        Draw_Span_Highlight(bar, y);
        const bool mirrored = F().system_mirrored;
        draw_support(X_To_Pixel(bar->start_x), y, bar, false, mirrored);
        draw_support(X_To_Pixel(bars[k + 1]->start_x), y, bars[k + 1].get(), k + 2 == bars.size(), mirrored);
    });
}

bool Redraw_Bar_Support(BeamBar* bar) {
    for (BeamBar* copy : Display_Bars(0))
        if (copy->model == bar) copy->support_selection = bar->support_selection;
    const auto& bars = Bar_List_State().Beam_Bar_List;
    std::size_t k = 0;
    while (k < bars.size() && bars[k].get() != bar) ++k;
    if (k >= bars.size()) return false;
    return in_graphics_area([&] {
        draw_support(X_To_Pixel(bar->start_x), F().system_axis, bar, k + 1 == bars.size(), F().system_mirrored);
    });
}

bool Redraw_Line_Load(LineLoad* load) {
    bool drawn = false;
    for (LineLoad* shown : Drawn_Line_Loads(load)) {
        int base = 0, flags = 0;
        double scale = 1;
        Last_Drawn_Place(shown, &base, &scale, &flags);
        drawn = in_graphics_area([&] { Draw_Line_Load(shown, base, scale, false, flags); }) || drawn;
    }
    return drawn;
}

bool Redraw_Point_Load(PointLoad* load) {
    bool drawn = false;
    for (PointLoad* shown : Drawn_Point_Loads(load)) {
        int base = 0, flags = 0;
        double scale = 1;
        Last_Drawn_Place(shown, &base, &scale, &flags);
        drawn = in_graphics_area([&] { Draw_Point_Load(shown, base, scale, false, flags); }) || drawn;
    }
    return drawn;
}

std::string Fit_Heading(const std::string& text, int width) {
    if (Text_Width(text) <= width) return text;
    std::string t = text;
    while (!t.empty()) {
        t.pop_back();
        if (Text_Width(t + "...") <= width) return t + "...";
    }
    return {};
}
