// How a load looks in the system graphic and the result area's single views:
// its screen fields (position, ordinate heights, side and direction), where
// it reaches beside the bar, its colour, and the drawing of one line or point
// load with its symbols, arrows, hatches and load-case label, the pixels per
// load unit and the length factor handed in.

#include "shell/load_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "loads/loadmodel.h"
#include "model/action_graphics.h"
#include "model/load_types.h"
#include "model/loads.h"
#include "model/scale_settings.h"
#include "platform/screen.h"
#include "shell/load_layout.h"
#include "shell/load_picking.h"
#include "shell/shell_state.h"
#include "shell/system_graphic.h"

namespace {

// A line load's label sits this far beyond its top line (to the label's
// middle), a point load's 10 pixels beyond the arrow end.
constexpr int LINE_LABEL_DISTANCE = 9;
constexpr int POINT_LABEL_DISTANCE = 10;

int ordinate_height(double q, double scale) {
    if (q == 0) return 0;
    return -std::max(static_cast<int>(std::fabs(q) * scale), 5);
}

// Against the default direction: a negative value in a normal row, a
// non-negative one in a mirrored row.
bool reversed(double value, bool mirrored) { return mirrored ? value >= 0 : value < 0; }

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

void Layout_Line_Load(LineLoad& l, const LoadLayoutScale& s, int row_flags) {
    const bool mirrored = row_flags & ROW_MIRRORED;
    l.scr_x_start = X_To_Pixel(l.x_start);
    l.scr_x_end = X_To_Pixel(l.x_start + l.length);
    l.scr_x_ramp_a = l.scr_x_start;
    l.scr_x_ramp_e = l.scr_x_end;
    l.scr_base = 0;
    l.scr_flags = 0;
    switch (Load_Category(l.kind)) {
    case LOAD_SELF_WEIGHT:
    case LOAD_SELF_WEIGHT_AUTO:
    case LOAD_TEMPERATURE: {
        const int h = Load_Category(l.kind) == LOAD_TEMPERATURE ? -17 : -24;
        l.scr_height_a = l.scr_height_e = h;
        if (!mirrored) l.scr_flags = SCR_OTHER_SIDE;
        break;
    }
    case LOAD_LONGITUDINAL:
        // Drawn beside the bar at the height given by the end ordinate, a
        // band 16 pixels high.
        l.scr_base = static_cast<int>(Length_To_Pixels(l.qe) * s.length_factor - 8);
        l.scr_height_a = l.scr_height_e = l.scr_base + 16;
        if (reversed(l.qe, mirrored)) l.scr_flags |= SCR_REVERSED;
        break;
    default:
        // Only the ramp load of the plain category has ramp positions.
        if (l.kind == SHAPE_RAMPS) {
            l.scr_x_ramp_a = X_To_Pixel(l.x_start + l.dist_a);
            l.scr_x_ramp_e = X_To_Pixel(l.x_start + l.length - l.dist_e);
        }
        l.scr_height_a = ordinate_height(l.qa, s.line_scale);
        l.scr_height_e = ordinate_height(l.qe, s.line_scale);
        if (reversed(l.qa + l.qe, mirrored)) l.scr_flags |= SCR_REVERSED;
        break;
    }
}

void Layout_Point_Load(PointLoad& p, const LoadLayoutScale& s, int row_flags) {
    const bool mirrored = row_flags & ROW_MIRRORED;
    p.scr_size = 0;
    p.scr_flags = 0;
    const int kind = Load_Category(p.kind);
    if (kind == 2 || kind == 3) {
        // Forces along the beam: scr_x is the height of the arrow above the
        // bar (the lever arm value_2 at the length scale).
        const int h = static_cast<int>(std::lround(Length_To_Pixels(p.value_2) * s.length_factor));
        p.scr_x = p.value_2 < 0 ? -h : h;
        if (mirrored) p.scr_flags |= SCR_OTHER_SIDE;
        p.scr_from = X_To_Pixel(p.x);
        int n = 0;
        if (kind == 2) {
            if (p.value_1 > 0) n = std::max(static_cast<int>(p.value_1 * s.point_scale), 8);
            else if (p.value_1 < 0) n = std::min(static_cast<int>(p.value_1 * s.point_scale), -8);
            if (p.value_1 != 0) p.scr_size = 10;
        } else {
            if (p.value_1 > 0) n = -15;
            else if (p.value_1 < 0) n = 15;
            if (p.value_1 != 0) p.scr_size = 16;
        }
        p.scr_to = p.scr_from - n;
        return;
    }
    p.scr_x = X_To_Pixel(p.x);
    p.scr_from = 0;
    if (kind == POINT_SUPPORT_DEFORMATION) {
        p.scr_to = -15;
        p.scr_size = 16;
        if (!mirrored) p.scr_flags |= SCR_OTHER_SIDE;
    } else {
        int n = 0;
        if (p.value_1 != 0) {
            n = std::max(static_cast<int>(std::fabs(p.value_1) * s.point_scale), 8);
            p.scr_size = 10;
        }
        if (p.value_2 != 0) {
            p.scr_size = 24;
            n = std::max(n, 20);
            const bool vertical_title = row_flags & ROW_TITLE_VERTICAL;
            if (vertical_title ? p.value_2 >= 0 : p.value_2 < 0) p.scr_flags |= SCR_MOMENT_REVERSED;
        }
        p.scr_to = -n;
    }
    if (reversed(p.value_1, mirrored)) p.scr_flags |= SCR_REVERSED;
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

