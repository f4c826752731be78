#include "shell/system_graphic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "calc/result_views.h"
#include "loads/loadmodel.h"
#include "model/bars.h"
#include "model/load_types.h"
#include "model/loads.h"
#include "model/timber_element.h"
#include "platform/codepage.h"
#include "platform/screen.h"
#include "model/action_graphics.h"
#include "model/picking.h"
#include "model/scale_settings.h"
#include "shell/display_copies.h"
#include "shell/load_layout.h"
#include "shell/load_picking.h"
#include "shell/main_areas.h"
#include "shell/main_sheet.h"
#include "shell/object_tree.h"
#include "shell/setup.h"
#include "shell/shell_state.h"

namespace {

constexpr int kOrigin = 6 + 30;  // axis start from the area's left edge
constexpr int kSystemBand = 60;  // letters, axis, lengths, supports, dimensions
constexpr int kActionHeading = 18;

struct Frame {
    int origin = 0;
    int width = 0;
    double total = 0;
    int system_axis = -1;  // y of the system row in the last drawing; -1 before
};
Frame& F() {
    static Frame f;
    return f;
}

struct ActionLoads {
    const Einwirkung* action = nullptr;
    int number = 0;
    std::vector<const LineLoad*> lines;
    std::vector<const PointLoad*> points;
};

// The action blocks below the system row (defined with the single views).
int measure_action_block(const Einwirkung* action, double scale);
int draw_action_rows(const Einwirkung* action, int action_index, int x1, int y, double scale);

std::vector<ActionLoads> collect() {
    std::vector<ActionLoads> out;
    LoadModel* model = Einw_Action_List().get();
    if (!model) return out;
    for (const auto& a : model->actions) {
        ActionLoads al;
        al.action = a.get();
        al.number = a->head.value;
        out.push_back(al);
    }
    ForEach_Lastbild(
        model,
        [&](Lastbild& picture, std::span<const int> position) {
            if (position.empty() || position[0] < 0 || position[0] >= static_cast<int>(out.size())) return 1;
            ActionLoads& al = out[static_cast<std::size_t>(position[0])];
            if (const LineLoad* l = Line_Load_Of(&picture)) al.lines.push_back(l);
            else if (const PointLoad* p = Point_Load_Of(&picture)) al.points.push_back(p);
            return 1;
        },
        0);
    std::vector<ActionLoads> shown;
    for (std::size_t k = 0; k < out.size(); ++k)
        if (!(model->actions[k]->flags & EINW_IMPERFECTIONS)) shown.push_back(out[k]);
    // A heading and one row per load target each, at most 500 rows.
    const std::size_t per_action = std::max<std::size_t>(Application_Setup().Load_Target_Codes.size(), 1) + 1;
    if (shown.size() * per_action > 499) shown.resize(500 / per_action);
    return shown;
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
// first at the eight neighbouring pixels. False when the file is missing.
bool draw_mask(int symbol, int row, int x, int y) {
    constexpr int cell = SUPPORT_MASK_CELL, half = SUPPORT_MASK_CELL / 2;
    const int sx = symbol * cell;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((dx || dy) && !pxDrawPartialTransparentDIB(SUPPORT_MASK_FILE, sx, 0, sx + cell - 1, cell - 1,
                                                           x - half + dx, y - half + dy, x + half + dx, y + half + dy,
                                                           201, -1, 192, 192, 192))
                return false;
    return pxDrawPartialTransparentDIB(SUPPORT_MASK_FILE, sx, row * cell, sx + cell - 1, row * cell + cell - 1, x - half,
                                       y - half, x + half, y + half, 201, -1, 192, 192, 192) != 0;
}

void draw_support(int x, int y, const BeamBar* bar, bool end) {
    SupportSummary s;
    Get_Bar_Support_Summary(bar, &s);
    int row = SUPPORT_MASK_GREEN;
    if (Double_Click_Highlight() && bar->support_selection) row = SUPPORT_MASK_CYAN;
    else if (bar->support_selection) row = SUPPORT_MASK_RED;
    const std::vector<int> symbols = Support_Symbols(s, end);
    bool drawn = true;
    for (int symbol : symbols) drawn = drawn && draw_mask(symbol, row, x, y);
    if (drawn) return;
    const int green = App_State().Colour_Green ? App_State().Colour_Green : Nearest_RGB_Color(0, 150, 0);
    draw_support_lines(x, y, s, end, bar->support_selection ? RED_CI : green);
}

void draw_axis(int y, int left_unused) {
    (void)left_unused;
    const auto& bars = Bar_List_State().Beam_Bar_List;
    const int paper = App_State().Colour_Paper;
    Pop_RFont(2);
    for (std::size_t k = 0; k < bars.size(); ++k) {
        const BeamBar* b = bars[k].get();
        const int xa = X_To_Pixel(b->start_x);
        if (k + 1 < bars.size()) {
            const int xe = X_To_Pixel(b->start_x + b->length);
            Draw_Span_Highlight(b, y);
            pxFgc(BLACK_CI);
            char length[32];
            std::snprintf(length, sizeof length, "%.2f", b->length);
            const int w = Text_Width(length);
            if (2 * w < xe - xa) {
                pxFgc(paper);
                pxRect((xa + xe) / 2 - w / 2 - 2, y + 14, (xa + xe) / 2 + w / 2 + 2, y + 26);
                text_centred((xa + xe) / 2, y + 20, length, BLACK_CI);
            }
        }
        pxFgc(BLACK_CI);
        pxLine(xa, y - 3, xa, y + 3);
        // Past Z the nodes are named as the anchor lists name them.
        const std::string letter = Node_Letter(static_cast<int>(k));
        const int w = Text_Width(letter);
        pxFgc(Nearest_RGB_Color(255, 255, 0));
        pxRect(xa - w / 2 - 2, y - 20, xa + w / 2 + 2, y - 8);
        text_centred(xa, y - 14, letter, BLACK_CI);
    }
    Push_RFont();
}

void draw_dimensions(int y) {
    const auto& bars = Bar_List_State().Beam_Bar_List;
    Pop_RFont(2);
    pxFgc(BLACK_CI);
    for (const auto& b : bars) {
        const int x = X_To_Pixel(b->start_x);
        pxLine(x, y - 4, x, y + 4);
        char at[32];
        std::snprintf(at, sizeof at, "%.2f", b->start_x);
        text_centred(x, y + 11, at, BLACK_CI);
    }
    if (!bars.empty()) pxLine(X_To_Pixel(0), y, X_To_Pixel(F().total), y);
    Push_RFont();
}

// The display copies of the bars placed on the system axis, with the
// selection of their model records, and their pick rectangles.
void register_bars(int y) {
    const auto& st = Bar_List_State();
    const std::vector<BeamBar*> copies = Display_Bars(0);
    for (std::size_t k = 0; k < copies.size(); ++k) {
        BeamBar* b = copies[k];
        const bool span = k + 1 < copies.size();
        b->start_px = X_To_Pixel(b->start_x);
        b->end_px = span ? X_To_Pixel(b->start_x + b->length) : b->start_px;
        b->axis_y = y;
        b->mirror = 0;
        if (b->model) {
            b->span_selection = b->model->span_selection;
            b->support_selection = b->model->support_selection;
        }
        Release_Bar_Graphics(b);
        if (span) b->span_pick = Add_Pick_Rect(st.Pick_Class_Section, b, b->start_px, y - 5, b->end_px, y + 5, 0);
        b->support_pick = Add_Pick_Rect(st.Pick_Class_Support, b, b->start_px - 12, y - 20, b->start_px + 12, y + 20, 0);
    }
}

}  // namespace

void Setup_System_Graphic_Layout(int x1, int x2) {
    double total = 0;
    for (const auto& b : Bar_List_State().Beam_Bar_List) total = std::max(total, b->start_x + b->length);
    Frame& f = F();
    f.origin = x1 + kOrigin;
    f.width = std::max(x2 - x1 - 2 * kOrigin, 10);
    f.total = total;
    Bar_List_State().Beam_Pixels_Per_Metre = total > 0 ? f.width / total : 0;
    Bar_List_State().Drawing_Width = f.width;
}

int X_To_Pixel(double x) {
    const Frame& f = F();
    if (f.total <= 0) return f.origin;
    return f.origin + static_cast<int>(f.width * x / f.total);
}

int Signed_Length_To_Pixels(double length) {
    const int n = Length_To_Pixels(length);
    return length < 0 ? -n : n;
}

int Length_To_Pixels(double length) {
    const Frame& f = F();
    if (f.total <= 0) return 0;
    return std::max(0, static_cast<int>(std::lround(std::fabs(length) * f.width / f.total)));
}

double Load_Drawing_Scale() {
    double largest = 0;
    // Loads drawn by their ordinate: line loads of categories 0 and 5 and
    // point loads of kinds 0, 2 and 6 (self weight and temperature are
    // symbols of a fixed size, settlements arrows of a fixed length).
    for (const auto& al : collect()) {
        for (const LineLoad* l : al.lines) {
            const int category = Load_Category(l->kind);
            if (category == 0 || category == 5) largest = std::max({largest, std::fabs(l->qa), std::fabs(l->qe)});
        }
        for (const PointLoad* p : al.points) {
            const int kind = Load_Category(p->kind);
            if (kind == 0 || kind == 2 || kind == 6) largest = std::max(largest, std::fabs(p->value_1));
        }
    }
    return largest > 0 ? 50.0 / largest : 1.0;
}

int Measure_System_Graphic() {
    const auto& bars = Bar_List_State().Beam_Bar_List;
    double total = 0;
    for (const auto& b : bars) total = std::max(total, b->start_x + b->length);
    if (bars.empty() || total <= 0) return 0;
    if (!Display_Bars_Current()) Build_System_Display_Bars(1);
    Build_System_Display_Bars(2);
    Build_Load_Graphics(2);
    const double scale = Load_Drawing_Scale();
    int height = 8 + kSystemBand;
    for (const ActionLoads& al : collect()) height += kActionHeading + measure_action_block(al.action, scale);
    return height;
}

void Draw_System_Graphic(int x1, int y1, int x2, int y2) {
    (void)y2;
    const auto& bars = Bar_List_State().Beam_Bar_List;
    double total = 0;
    for (const auto& b : bars) total = std::max(total, b->start_x + b->length);
    if (bars.empty() || total <= 0) return;
    Setup_System_Graphic_Layout(x1, x2);
    Frame& f = F();
    // Drawn within the caller's clip (the band in its area).
    const int colour = pxQFgc();
    int cx1, cy1, cx2, cy2;
    pxQVwp(&cx1, &cy1, &cx2, &cy2);
    Pop_RFont(0x1000 | 0x10000);
    pxFgc(BLACK_CI);
    pxBTxt(x1 + 14, y1 + 36, x1 + 14, y1 + 36, "SYSTEM", -1, 2 | 16 | 256);
    Push_RFont();
    const int axis = y1 + 28;
    // Every drawing registers the pick rectangles anew, in the area's
    // screen coordinates of this scroll position.
    const Rect& g = Main_Sheet().Graphics_Area_Rect;
    if (Bar_List_State().Classes_Registered) Init_Pick_Tree(g.x1, g.y1, g.x2, g.y2);
    f.system_axis = axis;
    Forget_Drawn_Loads();
    Clear_Load_Rows(false);
    if (!Display_Bars_Current()) Build_System_Display_Bars(1);
    Build_System_Display_Bars(2);
    Build_Load_Graphics(2);
    Layout_Load_Graphics();
    draw_axis(axis, x1);
    register_bars(axis);
    {
        const std::vector<BeamBar*> copies = Display_Bars(0);
        for (std::size_t k = 0; k < copies.size(); ++k)
            draw_support(copies[k]->start_px, axis, copies[k], k + 1 == copies.size());
    }
    draw_dimensions(axis + 40);
    const double scale = Load_Drawing_Scale();
    int y = y1 + 8 + kSystemBand;
    int action_index = 0;
    const std::vector<ActionLoads> blocks = collect();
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
    // The loads of the shown actions at their rows, and their rectangles.
    Draw_All_Line_Loads();
    Draw_All_Point_Loads();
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
};

// The row of a load target among the rows (null when none shows it).
ViewRow* row_of(std::vector<ViewRow>& rows, int code) {
    for (ViewRow& r : rows)
        if (r.code == code) return &r;
    return nullptr;
}

// Extents of a load beside the bar, as Draw_Line_Load and Draw_Point_Load
// draw it at a scale of `scale` pixels per unit.
void extend(ViewRow& r, const LineLoad& l, double scale) {
    const int category = Load_Category(l.kind);
    if (category == LOAD_SELF_WEIGHT || category == LOAD_SELF_WEIGHT_AUTO || category == LOAD_TEMPERATURE) {
        r.flags |= category == LOAD_TEMPERATURE ? ROW_TEMPERATURE_STRIP : ROW_SELF_WEIGHT_STRIP;
        r.below = std::max(r.below, 5 + (category == LOAD_TEMPERATURE ? 15 : 17));
    } else if (category == LOAD_LONGITUDINAL) {
        // The band of 16 pixels centred at its base offset beside the bar.
        LineLoad laid = l;
        Layout_Line_Load(laid, LoadLayoutScale{scale, scale, Get_Scale_Factor(0)}, 0);
        r.above = std::max(r.above, std::max(laid.scr_height_a, 8));
        r.below = std::max(r.below, std::max(-laid.scr_base, 0));
    } else {
        auto height = [&](double q) { return q == 0 ? 0 : std::max(static_cast<int>(std::fabs(q) * scale), 5); };
        r.above = std::max(r.above, std::max(height(l.qa), height(l.qe)) + kLabelRoom);
    }
}

void extend(ViewRow& r, const PointLoad& p, double scale) {
    const int kind = Load_Category(p.kind);
    if (kind == POINT_SUPPORT_DEFORMATION) {
        r.flags |= ROW_DEFORMATION_STRIP;
        r.below = std::max(r.below, 18 + kLabelRoom);
    } else if (kind == 2 || kind == 3) {
        // The arrow at its height beside the bar.
        PointLoad laid = p;
        Layout_Point_Load(laid, LoadLayoutScale{scale, scale, Get_Scale_Factor(0)}, 0);
        r.above = std::max(r.above, std::max(laid.scr_x, 0) + 8);
        r.below = std::max(r.below, std::max(-laid.scr_x, 0) + 8);
    } else {
        int n = p.value_1 == 0 ? 0 : std::max(static_cast<int>(std::fabs(p.value_1) * scale), 8);
        if (p.value_2 != 0) n = std::max(n, 20);
        r.above = std::max(r.above, n + kLabelRoom);
    }
}

// The rows of a drawing over the display copies of the loads whose tag
// shares a bit with `mask` and which `shown` keeps: one per load target,
// sized by the loads in it; the node letters above and the span lengths
// below always have room.
using ShownLoad = bool (*)(const Lastfall* load_case, const Einwirkung* action, const void* what);
std::vector<ViewRow> view_rows(int mask, ShownLoad shown, const void* what, double scale) {
    std::vector<ViewRow> rows;
    const auto& codes = Application_Setup().Load_Target_Codes;
    const bool titled = Application_Setup().Load_Target_Names.size() > 1;
    if (codes.empty()) rows.push_back(ViewRow{});
    for (int code : codes) {
        ViewRow r;
        r.code = code;
        rows.push_back(r);
    }
    for (LoadDisplayList& list : System_Display_State().Load_Lists) {
        for (auto& l : list.lines)
            if ((l->display_tag & mask) && shown(l->load_case, l->action, what))
                if (ViewRow* r = row_of(rows, l->load_target)) r->lines.push_back(l.get());
        for (auto& p : list.points)
            if ((p->display_tag & mask) && shown(p->load_case, p->action, what))
                if (ViewRow* r = row_of(rows, p->load_target)) r->points.push_back(p.get());
    }
    for (ViewRow& r : rows) {
        for (const LineLoad* l : r.lines) extend(r, *l, scale * Get_Scale_Factor(SCALE_LINE_LOADS));
        for (const PointLoad* p : r.points) extend(r, *p, scale * Get_Scale_Factor(SCALE_POINT_LOADS));
        if (r.above > 0) r.above += kSpacing;
        if (r.below > 0) r.below += kSpacing;
        // Room for the node letters above the axis, and for the row's title.
        r.above = std::max(r.above, 13) + 4 + 8 + (titled ? kRowTitle : 0);
        r.below = std::max(r.below, 5) + 4;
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
    const auto& names = Application_Setup().Load_Target_Names;
    int target = 0;
    for (const ViewRow& r : rows) {
        const int axis = y + r.above;
        Record_Load_Row(action_index, target++, axis, r.above, r.below, r.flags);
        if (names.size() > 1) {
            const int i = Load_Target_Index(r.code);
            if (i >= 0 && i < static_cast<int>(names.size())) {
                Pop_RFont(2);
                pxFgc(BLACK_CI);
                pxText(x1 + 10, y + 11, names[static_cast<std::size_t>(i)].c_str(), -1);
                Push_RFont();
            }
        }
        Draw_Beam_Axis(axis, 0, AXIS_ROW_FLAGS);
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

int measure_view(int mask, ShownLoad shown, const void* what) {
    if (!beam_drawable(nullptr)) return 8;
    Build_Load_Graphics(2);
    int h = kViewHeading;
    for (const ViewRow& r : view_rows(mask, shown, what, Load_Drawing_Scale())) h += r.above + r.below + kRowGap;
    return h;
}

// A single view: the heading, the rows, then the loads of its load case
// (`load_case_view`) or of its action.
void draw_view(const std::string& heading, int mask, ShownLoad shown, const void* what, bool load_case_view, int x1,
               int y1, int x2, int y2) {
    (void)y2;
    double total = 0;
    if (!beam_drawable(&total)) return;
    Build_Load_Graphics(2);
    // The view has a frame of its own; the graphics area's stays for its
    // picks.
    Frame& f = F();
    const Frame kept = f;
    f.origin = x1 + kOrigin;
    f.width = std::max(x2 - x1 - 2 * kOrigin, 10);
    f.total = total;
    const int colour = pxQFgc();
    Pop_RFont(4098);
    pxFgc(BLACK_CI);
    pxText(x1 + 10, y1 + 15, Fit_Heading(heading, x2 - x1 - 20).c_str(), -1);
    Push_RFont();
    Clear_Load_Rows(true);
    draw_rows(view_rows(mask, shown, what, Load_Drawing_Scale()), -1, x1, y1 + kViewHeading);
    if (load_case_view) {
        Draw_Line_Loads_Of_Lf_View();
        Draw_Point_Loads_Of_Lf_View();
    } else {
        Draw_Line_Loads_Of_Extremisation_View();
        Draw_Point_Loads_Of_Extremisation_View();
    }
    f = kept;
    pxFgc(colour);
}

}  // namespace

void Draw_Beam_Axis(int y, int mirror, int flags) {
    const auto& bars = Bar_List_State().Beam_Bar_List;
    const int paper = App_State().Colour_Paper;
    const int grey = App_State().Colour_Light_Grey;
    const int side = mirror ? 1 : -1;  // the side of the node letters
    Pop_RFont(2);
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
                const int ty = y;
                pxFgc(paper);
                pxRect((xa + xe) / 2 - w / 2 - 2, ty - 6, (xa + xe) / 2 + w / 2 + 2, ty + 6);
                text_centred((xa + xe) / 2, ty, length, BLACK_CI);
            }
        }
        if (flags & AXIS_NODES) {
            pxFgc(BLACK_CI);
            pxLine(xa, y - 3, xa, y + 3);
            const std::string letter = Node_Letter(static_cast<int>(k));
            const int w = Text_Width(letter);
            const int ty = (flags & AXIS_LETTERS_ON_AXIS) ? y : y + side * 12;
            pxFgc(Nearest_RGB_Color(255, 255, 0));
            pxRect(xa - w / 2 - 2, ty - 6, xa + w / 2 + 2, ty + 6);
            text_centred(xa, ty, letter, BLACK_CI);
        }
        if (flags & (AXIS_DIMENSIONS_ABOVE | AXIS_DIMENSIONS_BELOW)) {
            const int dir = (flags & AXIS_DIMENSIONS_ABOVE) ? -1 : 1;
            pxFgc(BLACK_CI);
            pxLine(xa, y + dir * 4, xa, y + dir * 39);
            const int tip = y + dir * 30;
            const int xs[] = {xa, xa - 3, xa + 3};
            const int ys[] = {tip, tip - dir * 5, tip - dir * 5};
            pxFill(3, xs, ys);
            char at[32];
            std::snprintf(at, sizeof at, "%.2f", b->start_x);
            text_centred(xa + 4 + Text_Width(at) / 2, y + dir * 34, at, BLACK_CI);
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
    return measure_view(MASK_LOAD_CASE_VIEW, of_load_case, lc);
}

void Draw_Load_Case_Graphic(int x1, int y1, int x2, int y2) {
    const Lastfall* lc = Current_View_Load_Case();
    if (!lc) return;
    draw_view(Load_Case_Graphic_Heading(lc), MASK_LOAD_CASE_VIEW, of_load_case, lc, true, x1, y1, x2, y2);
}

int Measure_Action_Graphic() {
    const Einwirkung* a = Current_View_Action();
    if (!a) return 8;
    return measure_view(MASK_ACTION_VIEW, of_action, a);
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
        draw_support(X_To_Pixel(bar->start_x), y, bar, false);
        draw_support(X_To_Pixel(bars[k + 1]->start_x), y, bars[k + 1].get(), k + 2 == bars.size());
    });
}

bool Redraw_Bar_Support(BeamBar* bar) {
    for (BeamBar* copy : Display_Bars(0))
        if (copy->model == bar) copy->support_selection = bar->support_selection;
    const auto& bars = Bar_List_State().Beam_Bar_List;
    std::size_t k = 0;
    while (k < bars.size() && bars[k].get() != bar) ++k;
    if (k >= bars.size()) return false;
    return in_graphics_area([&] { draw_support(X_To_Pixel(bar->start_x), F().system_axis, bar, k + 1 == bars.size()); });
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
