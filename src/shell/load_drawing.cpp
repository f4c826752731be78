// How a load looks in the system graphic and the result area's single views:
// where it reaches beside the bar, its colour, and the drawing of one line or
// point load with its symbols, arrows, hatches and load-case label, the
// pixels per load unit and the length factor handed in; the loads of the
// graphics area drawn at their rows, where each was drawn and the pick
// rectangles there.

#include "shell/load_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "loads/loadmodel.h"
#include "model/action_graphics.h"
#include "model/bars.h"
#include "model/load_types.h"
#include "model/loads.h"
#include "model/picking.h"
#include "model/scale_settings.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "shell/display_copies.h"
#include "shell/load_layout.h"
#include "shell/main_sheet.h"
#include "shell/selection.h"
#include "shell/shell_state.h"

namespace {

// A line load's label sits this far beyond its top line (to the label's
// middle), a point load's 10 pixels beyond the arrow end.
constexpr int LINE_LABEL_DISTANCE = 9;
constexpr int POINT_LABEL_DISTANCE = 10;

// ---- symbols

void arrow_head(int x, int tip, int dir) {
    // Three pairs of side strokes 1, 2 and 3 pixels beside the shaft,
    // shorter outward.
    for (int k = 1; k <= 3; ++k) {
        const int len = 7 - 2 * k;
        pxLine(x - k, tip - dir * k, x - k, tip - dir * (k + len));
        pxLine(x + k, tip - dir * k, x + k, tip - dir * (k + len));
    }
}

// The head of a line load's ordinate stroke: two short strokes one pixel
// beside the shaft, narrow enough that the heads of strokes 5 pixels apart
// stay apart.
void stroke_head(int x, int tip, int dir) {
    pxLine(x - 1, tip - dir, x - 1, tip - dir * 4);
    pxLine(x + 1, tip - dir, x + 1, tip - dir * 4);
}

void hatch_symbol(int cx, int top, bool temperature) {
    if (temperature) {
        // A 15 x 15 square with a diagonal split: warm above, cold below.
        pxLine(cx - 7, top, cx + 7, top);
        pxLine(cx - 7, top + 14, cx + 7, top + 14);
        pxLine(cx - 7, top, cx - 7, top + 14);
        pxLine(cx + 7, top, cx + 7, top + 14);
        pxLine(cx - 7, top + 14, cx + 7, top);
    } else {
        // A 13 x 17 block with hatch strokes.
        pxLine(cx - 6, top, cx + 6, top);
        pxLine(cx - 6, top + 16, cx + 6, top + 16);
        pxLine(cx - 6, top, cx - 6, top + 16);
        pxLine(cx + 6, top, cx + 6, top + 16);
        for (int k = 0; k < 4; ++k) pxLine(cx - 6, top + 4 + 4 * k, cx + 2, top + 4 * k - 4 + 4);
    }
}

void thick_arc(int cx, int cy, int radius, double from, double to) {
    constexpr int steps = 20;
    for (int w = 0; w < 2; ++w) {
        const int r = radius + w;
        int px = cx + static_cast<int>(std::lround(r * std::cos(from))), py = cy - static_cast<int>(std::lround(r * std::sin(from)));
        for (int k = 1; k <= steps; ++k) {
            const double t = from + (to - from) * k / steps;
            const int qx = cx + static_cast<int>(std::lround(r * std::cos(t)));
            const int qy = cy - static_cast<int>(std::lround(r * std::sin(t)));
            pxLine(px, py, qx, qy);
            px = qx;
            py = qy;
        }
    }
}

// The bar's axis from the base line a row hands its loads: 3 pixels off
// the axis on the loads' side, below it in a mirrored row.
int bar_axis(int base_y, int row_flags) { return (row_flags & ROW_MIRRORED) ? base_y - 3 : base_y + 3; }

// The loads' own side of a row: above the bar, below it when mirrored;
// bit 0 of the laid-out flags puts a load on the other side.
int load_side(int scr_flags, int row_flags) {
    const int own = (row_flags & ROW_MIRRORED) ? 1 : -1;
    return (scr_flags & SCR_OTHER_SIDE) ? -own : own;
}

// The room the symbol strips take on one side of the bar. The strips lie
// where their loads hang, below the bar in a normal and in a mirrored row
// (ROW_SIDES_EXCHANGED puts them above); a load on that side lies beyond
// them, each strip counting the strip gap and its width.
int strip_room(int row_flags, int side) {
    const int strips_side = (row_flags & ROW_SIDES_EXCHANGED) ? -1 : 1;
    if (side != strips_side) return 0;
    int room = 0;
    if (row_flags & ROW_SELF_WEIGHT_STRIP) room += LOAD_STRIP_GAP + SELF_WEIGHT_STRIP;
    if (row_flags & ROW_TEMPERATURE_STRIP) room += LOAD_STRIP_GAP + TEMPERATURE_STRIP;
    if (row_flags & ROW_DEFORMATION_STRIP) room += LOAD_STRIP_GAP + DEFORMATION_STRIP;
    return room;
}

}  // namespace

int Load_Colour(const void* selection) {
    if (Double_Click_Highlight()) return App_State().Colour_Cyan ? App_State().Colour_Cyan : Nearest_RGB_Color(0, 200, 200);
    return selection ? RED_CI : BLUE_CI;
}

LoadReach Line_Load_Reach(const LineLoad& load, double scale, int row_flags) {
    LineLoad laid = load;
    Layout_Line_Load(laid, LoadLayoutScale{scale, scale, Get_Scale_Factor(0)}, row_flags);
    LoadReach r;
    const int category = Load_Category(load.kind);
    if (category == LOAD_LONGITUDINAL) return r;
    r.side = load_side(laid.scr_flags, row_flags);
    if (category == LOAD_SELF_WEIGHT || category == LOAD_SELF_WEIGHT_AUTO) {
        r.near = 2;
        r.far = r.near + 17;
    } else if (category == LOAD_TEMPERATURE) {
        r.near = 2 + ((row_flags & ROW_SELF_WEIGHT_STRIP) ? LOAD_STRIP_GAP + SELF_WEIGHT_STRIP : 0);
        r.far = r.near + 15;
    } else {
        r.near = 3 + strip_room(row_flags, r.side);
        r.far = r.near + std::max(std::abs(laid.scr_height_a), std::abs(laid.scr_height_e));
    }
    return r;
}

LoadReach Point_Load_Reach(const PointLoad& load, double scale, int row_flags) {
    PointLoad laid = load;
    Layout_Point_Load(laid, LoadLayoutScale{scale, scale, Get_Scale_Factor(0)}, row_flags);
    LoadReach r;
    const int kind = Load_Category(load.kind);
    if (kind == 2 || kind == 3) return r;
    r.side = load_side(laid.scr_flags, row_flags);
    if (kind == POINT_SUPPORT_DEFORMATION) {
        r.near = 0;
        r.far = 14;
    } else {
        r.near = 3 + strip_room(row_flags, r.side);
        r.far = r.near + std::abs(laid.scr_to - laid.scr_from);
    }
    return r;
}

LoadDrawing Paint_Line_Load(const LineLoad* m, int base_y, const LoadLayoutScale& px, int row_flags, int colour,
                            LoadLabelBox* box) {
    LoadDrawing out;
    const double scale = px.line_scale;
    const int category = Load_Category(m->kind);
    int xa = X_To_Pixel(m->x_start), xe = X_To_Pixel(m->x_start + m->length);
    if (xe < xa) std::swap(xa, xe);
    pxFgc(colour);
    int top = base_y, bottom = base_y;
    int label_y = base_y;
    const int axis = bar_axis(base_y, row_flags);
    if (category == LOAD_SELF_WEIGHT || category == LOAD_SELF_WEIGHT_AUTO || category == LOAD_TEMPERATURE) {
        const bool temperature = category == LOAD_TEMPERATURE;
        const int h = temperature ? 15 : 17;
        const int n = std::max(1, (xe - xa) / 16);
        const int first = (xa + xe) / 2 - (n - 1) * 8;
        // At the bar on the load's side (temperature beyond the self-weight
        // strip).
        const LoadReach r = Line_Load_Reach(*m, scale, row_flags);
        const int y0 = r.side > 0 ? axis + r.near : axis - r.far;
        for (int k = 0; k < n; ++k) hatch_symbol(first + 16 * k, y0, temperature);
        out.symbols = n;
        top = y0;
        bottom = y0 + h;
        label_y = y0 + h / 2;
    } else if (category == LOAD_LONGITUDINAL) {
        // A band 16 pixels high at the base offset beside the bar, joined
        // to the bar by verticals when it does not sit on it.
        LineLoad laid = *m;
        Layout_Line_Load(laid, px, 0);
        const int y0 = base_y - laid.scr_base, y1 = base_y - laid.scr_height_a;
        pxLine(xa, y0, xe, y0);
        pxLine(xa, y1, xe, y1);
        pxLine(xa, y0, xa, y1);
        pxLine(xe, y0, xe, y1);
        if (laid.scr_base > 0) {
            pxLine(xa, base_y, xa, y0);
            pxLine(xe, base_y, xe, y0);
        }
        const int mid = (y0 + y1) / 2;
        const int dir = m->qa >= 0 ? 1 : -1;
        for (int x = xa + 7; x < xe - 3; x += 14) {
            pxLine(x - 4 * dir, mid, x + 4 * dir, mid);
            pxLine(x + 4 * dir, mid, x + dir, mid - 3);
            pxLine(x + 4 * dir, mid, x + dir, mid + 3);
        }
        top = std::min(y0, y1);
        bottom = std::max({y0, y1, base_y});
        label_y = mid;
    } else {
        auto height = [&](double q) { return q == 0 ? 0 : std::max(static_cast<int>(std::fabs(q) * scale), 5); };
        const int ha = height(m->qa), he = height(m->qe);
        // The ordinates point away from the bar on the load's side, from a
        // base line beyond the symbol strips there.
        LineLoad laid = *m;
        Layout_Line_Load(laid, px, row_flags);
        const LoadReach r = Line_Load_Reach(*m, scale, row_flags);
        const int d = r.side;
        const int b = axis + d * r.near;
        const bool reversed = laid.scr_flags & SCR_REVERSED;
        int ra = xa, re = xe;
        if (m->kind == SHAPE_RAMPS) {
            ra = X_To_Pixel(m->x_start + m->dist_a);
            re = X_To_Pixel(m->x_start + m->length - m->dist_e);
        }
        auto top_at = [&](int x) {
            if (m->kind == SHAPE_RAMPS) {
                if (x < ra) return b + d * (ra > xa ? ha * (x - xa) / (ra - xa) : ha);
                if (x > re) return b + d * (xe > re ? ha * (xe - x) / (xe - re) : ha);
                return b + d * ha;
            }
            return b + d * (xe > xa ? ha + (he - ha) * (x - xa) / (xe - xa) : ha);
        };
        pxLine(xa, b, xe, b);
        if (m->kind == SHAPE_RAMPS) {
            pxLine(xa, b, ra, b + d * ha);
            pxLine(ra, b + d * ha, re, b + d * ha);
            pxLine(re, b + d * ha, xe, b);
        } else {
            pxLine(xa, b + d * ha, xe, b + d * he);
            pxLine(xa, b, xa, b + d * ha);
            pxLine(xe, b, xe, b + d * he);
        }
        // Towards the bar by default: the head at the base line; against
        // it at the far end.
        for (int x = xa; x <= xe; x += 5) {
            const int t = top_at(x);
            pxLine(x, b, x, t);
            if (std::abs(t - b) > 6) stroke_head(x, reversed ? t : b, reversed ? d : -d);
        }
        top = std::min(b, b + d * std::max(ha, he));
        bottom = std::max(b, b + d * std::max(ha, he));
        // Beyond the top line on the load's side.
        label_y = axis + d * (r.far + LINE_LABEL_DISTANCE);
    }
    out.body_x0 = xa - 2;
    out.body_y0 = top - 2;
    out.body_x1 = xe + 2;
    out.body_y1 = bottom + 2;
    // The label.
    out.label_x = (xa + xe) / 2;
    out.label_y = label_y;
    if (m->load_case && m->picture) {
        Draw_Load_Case_Label((xa + xe) / 2, label_y, m->picture, 2 | 16);
        Load_Case_Label_Box((xa + xe) / 2, label_y, m->picture, 0, &box->x0, &box->x1, &box->y0, &box->y1);
        out.label = true;
    }
    return out;
}

LoadDrawing Paint_Point_Load(const PointLoad* m, int base_y, const LoadLayoutScale& px, int row_flags, int colour,
                             LoadLabelBox* box) {
    LoadDrawing out;
    const double scale = px.point_scale;
    const int kind = Load_Category(m->kind);
    const int x = X_To_Pixel(m->x);
    pxFgc(colour);
    int from = base_y, to = base_y, size = 10;
    const bool nothing = m->value_1 == 0 && m->value_2 == 0;
    const int axis = bar_axis(base_y, row_flags);
    PointLoad laid = *m;
    Layout_Point_Load(laid, px, row_flags);
    const bool reversed = laid.scr_flags & SCR_REVERSED;
    const LoadReach reach = Point_Load_Reach(*m, scale, row_flags);
    const int d = reach.side;
    if (kind == POINT_SUPPORT_DEFORMATION) {
        // Beside the bar on its side: a settlement arrow on a small
        // support, the head at the support by default.
        const int sx = x + (m->value_1 < 0 ? 13 : 0);
        const int near = axis + d * reach.near, far = axis + d * reach.far;
        if (!nothing) {
            pxLine(sx, near, sx, far);
            arrow_head(sx, reversed ? near : far, reversed ? -d : d);
            pxLine(sx - 10, far, sx + 10, far);
        }
        from = axis - d * 3;
        to = axis + d * (reach.far + 1);
        size = 20;
    } else if (kind == 2 || kind == 3) {
        // Along the beam at the height of the lever arm: a connector from
        // the bar, then the arrow (kind 2) or the deformation symbol turned
        // along the beam (kind 3).
        const int ay = base_y - laid.scr_x;
        const int n = laid.scr_from - laid.scr_to;
        size = laid.scr_size;
        if (!nothing) {
            if (ay != base_y) pxLine(x, base_y, x, ay);
            if (kind == 2) {
                pxLine(x, ay, x - n, ay);
                if (n != 0) {
                    pxLine(x - n, ay, x - n + (n > 0 ? 4 : -4), ay - 3);
                    pxLine(x - n, ay, x - n + (n > 0 ? 4 : -4), ay + 3);
                }
            } else if (n != 0) {
                const int d = n > 0 ? -1 : 1;  // towards scr_to
                pxLine(x, ay, x + d * 14, ay);
                pxLine(x + d * 14, ay, x + d * 10, ay - 3);
                pxLine(x + d * 14, ay, x + d * 10, ay + 3);
                pxLine(x + d * 15, ay - 8, x + d * 15, ay + 8);
            }
        }
        out.body_x0 = std::min(x, x - n) - 2;
        out.body_x1 = std::max(x, x - n) + 2;
        out.body_y0 = ay - size / 2 - 2;
        out.body_y1 = ay + size / 2 + 2;
        from = to = ay;
    } else {
        // A force arrow from beyond the strips on the load's side, its head
        // at the bar end by default, at the far end against it.
        if (m->value_2 != 0) size = 24;
        const int b = axis + d * reach.near, far = axis + d * reach.far;
        from = std::min(b, far);
        to = std::max(b, far);
        if (m->value_1 != 0) {
            pxTkLn(x, from, x, to - 1, 2);
            if (reversed) arrow_head(x, d < 0 ? from : to - 1, d);
            else arrow_head(x, d < 0 ? to - 1 : from, -d);
        }
        if (m->value_2 != 0) {
            const int cy = far - d * 10;
            thick_arc(x, cy, 10, 0.3, 5.0);
            const double end = m->value_2 > 0 ? 5.0 : 0.3;
            const int ex = x + static_cast<int>(std::lround(10 * std::cos(end)));
            const int ey = cy - static_cast<int>(std::lround(10 * std::sin(end)));
            pxLine(ex, ey, ex - 3, ey - 3);
            pxLine(ex, ey, ex + 3, ey - 3);
        }
    }
    if (kind != 2 && kind != 3) {
        out.body_x0 = x - size / 2 - 2;
        out.body_x1 = x + size / 2 + 2;
        out.body_y0 = std::min(from, to) - 2;
        out.body_y1 = std::max(from, to) + 2;
    }
    // The label 10 pixels beyond the arrow end: above or below by the
    // load's side, beside the arrow end for the forces along the beam.
    int lx = x, ly = 0;
    if (kind == 2 || kind == 3) {
        const int n = laid.scr_from - laid.scr_to;
        const int end = kind == 2 ? x - n : x + (n > 0 ? -15 : n < 0 ? 15 : 0);
        const int dir = end < x ? -1 : 1;
        int l = 0, r = 0, t = 0, b = 0;
        if (m->picture) Load_Case_Label_Box(0, 0, m->picture, 0, &l, &r, &t, &b);
        lx = end + dir * (POINT_LABEL_DISTANCE + (r - l) / 2);
        ly = from;
    } else if (d > 0) {
        ly = std::max(from, to) + POINT_LABEL_DISTANCE;
    } else {
        ly = std::min(from, to) - POINT_LABEL_DISTANCE;
    }
    out.label_x = lx;
    out.label_y = ly;
    if (m->load_case && m->picture) {
        if (!nothing) Draw_Load_Case_Label(lx, ly, m->picture, 2 | 16);
        Load_Case_Label_Box(lx, ly, m->picture, 0, &box->x0, &box->x1, &box->y0, &box->y1);
        out.label = true;
    }
    return out;
}

// ---------------------------------------------------------------- loads of the graphics area

namespace {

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
// latest drawing of a load and the places of the loads drawn.
struct LoadDrawingState {
    DrawnPlace last_place;
    std::unordered_map<const void*, DrawnPlace> drawn_places;
};
LoadDrawingState& drawing() {
    static LoadDrawingState state;
    return state;
}
DrawnPlace& last_place() { return drawing().last_place; }
std::unordered_map<const void*, DrawnPlace>& drawn_places() { return drawing().drawn_places; }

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

bool& Double_Click_Highlight() {
    static bool on = false;
    return on;
}

namespace {

// One load drawn through its model record, in the colour of the record's
// selection (a copy shows its model's); where it went kept as the last
// place, and as the load's drawn place with `keep_place`.
template <class Load>
LoadDrawing draw_load(Load* load, int base_y, double scale, bool keep_place, int row_flags) {
    Load* m = Model_Record_Of(load);
    if (!m) return {};
    load->selection = m->selection;
    LoadLabelBox box;
    const LoadLayoutScale px{scale, scale, Get_Scale_Factor(0)};
    const int colour = Load_Colour(load->selection);
    LoadDrawing out;
    if constexpr (std::is_same_v<Load, LineLoad>) out = Paint_Line_Load(m, base_y, px, row_flags, colour, &box);
    else out = Paint_Point_Load(m, base_y, px, row_flags, colour, &box);
    last_place() = DrawnPlace{base_y, scale, out, box.x0, box.y0, box.x1, box.y1, row_flags};
    if (keep_place) drawn_places()[load] = last_place();
    return out;
}

}  // namespace

LoadDrawing Draw_Line_Load(LineLoad* load, int base_y, double scale, bool keep_place, int row_flags) {
    return draw_load(load, base_y, scale, keep_place, row_flags);
}

LoadDrawing Draw_Point_Load(PointLoad* load, int base_y, double scale, bool keep_place, int row_flags) {
    return draw_load(load, base_y, scale, keep_place, row_flags);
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
    const Load* m = Model_Record_Of(load);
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
            const Load* m = Model_Record_Of(copy.get());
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

void Draw_Loads_Of_Load_Case_View(const Lastfall* load_case) {
    draw_view_loads(&LoadDisplayList::lines, MASK_LOAD_CASE_VIEW, load_case, true, line_scale());
    draw_view_loads(&LoadDisplayList::points, MASK_LOAD_CASE_VIEW, load_case, true, point_scale());
}
void Draw_Loads_Of_Action_View(const Einwirkung* action) {
    draw_view_loads(&LoadDisplayList::lines, MASK_ACTION_VIEW, action, false, line_scale());
    draw_view_loads(&LoadDisplayList::points, MASK_ACTION_VIEW, action, false, point_scale());
}

std::vector<LineLoad*> Drawn_Line_Loads(LineLoad* model) {
    return drawn_of(model, Line_Load_Copies(model, MASK_SYSTEM));
}
std::vector<PointLoad*> Drawn_Point_Loads(PointLoad* model) {
    return drawn_of(model, Point_Load_Copies(model, MASK_SYSTEM));
}
