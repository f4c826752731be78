// Where the loads go on screen: the frame of the system graphic's beam line
// and its pixel conversions, the loads' pixel scale, the screen fields of one
// load and of all loads, and the rows of the drawings they sit in.

#include "shell/load_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

#include "loads/loadmodel.h"
#include "model/bars.h"
#include "model/load_types.h"
#include "model/loads.h"
#include "model/scale_settings.h"
#include "shell/display_copies.h"
#include "shell/setup.h"

namespace {

// The result is zero or negative, and the sign of `q` is lost here; callers keep the direction in
// SCR_REVERSED. A non-zero ordinate gets at least 5 pixels so that a tiny load stays visible,
// while zero stays 0 so that a triangular load can taper to the bar. At scale 10, q = 3 gives -30
// and q = -0.02 gives -5.
int ordinate_height(double q, double scale) {
    if (q == 0) return 0;
    return -std::max(static_cast<int>(std::fabs(q) * scale), 5);
}

// Against the default direction: a negative value in a normal row, a
// non-negative one in a mirrored row.
bool reversed(double value, bool mirrored) { return mirrored ? value >= 0 : value < 0; }


// Scale settings: 0 lengths beside the bar, 1 point loads, 2 line loads.
constexpr int SCALE_LENGTHS = 0;
constexpr int SCALE_POINTS = 1;
constexpr int SCALE_LINES = 2;

// A `base_y` of -1 is also what the geometry getters answer when no row is found, so callers can
// treat both alike.
struct RowRecord {
    int base_y = -1, above = 0, below = 0, flags = 0;
};
// The rows one drawing records and later lookups read. Both maps are ordered, and the lookups
// depend on that to find the nearest recorded row at or below an index.
struct Rows {
    std::map<std::pair<int, int>, RowRecord> blocks;  // (action, target)
    std::map<int, RowRecord> view;                    // target
    std::vector<const Einwirkung*> shown_actions;
};
// One instance for the whole program, built on first use; each recording and lookup function below
// goes through it.
Rows& R() {
    static Rows rows;
    return rows;
}

// The row of an index clamped to the recorded ones.
template <class Map, class Key>
const RowRecord* clamped(const Map& map, Key key) {
    if (map.empty()) return nullptr;
    // `upper_bound` finds the first key above the one asked for, so its predecessor is the
    // greatest key not above it. With rows 0, 1 and 2, key 7 gives row 2; a key below all of them
    // gives the first row.
    auto it = map.upper_bound(key);
    if (it == map.begin()) return &it->second;
    return &std::prev(it)->second;
}

// Finds the row for an action and target, falling back to a neighbouring row rather than failing.
// The answer is null when nothing is recorded, or when the clamped action has no row of its own.
// The pointer is into the map, so it must not be kept past a clear or reset.
const RowRecord* block_row(int action, int target) {
    const auto& blocks = R().blocks;
    if (blocks.empty()) return nullptr;
    // Beyond the shown blocks: the last one.
    const int last_action = blocks.rbegin()->first.first;
    action = std::clamp(action, 0, last_action);
    const RowRecord* found = nullptr;
    // Keys come in ascending order, so the last match is the greatest target not above the one
    // asked for. If action 1 has targets 0 and 1, target 5 gives the row of target 1.
    for (const auto& [key, row] : blocks)
        if (key.first == action && key.second <= std::max(target, 0)) found = &row;
    // Each recorded target of this action lies above the one asked for, so its lowest row is
    // taken.
    if (!found)
        for (const auto& [key, row] : blocks)
            if (key.first == action) return &row;
    return found;
}

// Pixels taken by the symbol strips on one side of the bar, each with its gap. Self weight and
// temperature share one side: both together need 5 + 24 + 5 + 17 = 51. The deformation strip is on
// the other side and needs 5 + 25 = 30. ROW_SIDES_EXCHANGED swaps the two sides.
int strips(int row_flags, bool mirrored_side) {
    if (row_flags & ROW_SIDES_EXCHANGED) mirrored_side = !mirrored_side;
    int room = 0;
    if (!mirrored_side) {
        if (row_flags & ROW_SELF_WEIGHT_STRIP) room += LOAD_STRIP_GAP + SELF_WEIGHT_STRIP;
        if (row_flags & ROW_TEMPERATURE_STRIP) room += LOAD_STRIP_GAP + TEMPERATURE_STRIP;
    } else if (row_flags & ROW_DEFORMATION_STRIP) {
        room += LOAD_STRIP_GAP + DEFORMATION_STRIP;
    }
    return room;
}

}  // namespace

LoadLayoutScale Current_Load_Layout_Scale() {
    // Walks all shown loads, so the scale is taken once here and handed to the layout of each
    // load.
    const double scale = Load_Drawing_Scale();
    LoadLayoutScale s;
    s.line_scale = scale * Get_Scale_Factor(SCALE_LINES);
    s.point_scale = scale * Get_Scale_Factor(SCALE_POINTS);
    s.length_factor = Get_Scale_Factor(SCALE_LENGTHS);
    return s;
}

void Layout_Load_Graphics() {
    double total = 0;
    // The beam's length is the farthest bar end, not a sum of bar lengths. Without a positive
    // length the function returns and the loads keep their previous screen fields.
    for (const auto& b : Bar_List_State().Beam_Bar_List) total = std::max(total, b->start_x + b->length);
    if (total <= 0) return;
    const LoadLayoutScale s = Current_Load_Layout_Scale();
    for (LoadDisplayList& list : System_Display_State().Load_Lists) {
        // The flags of a load target's row record, taken again whenever the
        // target changes from one copy to the next.
        int target = -1, flags = 0;
        auto row_flags = [&](int load_target) {
            if (load_target != target) {
                target = load_target;
                flags = Load_Row_Record(0, load_target).flags & (ROW_MIRRORED | ROW_TITLE_VERTICAL);
            }
            return flags;
        };
        for (auto& l : list.lines) Layout_Line_Load(*l, s, row_flags(l->load_target));
        for (auto& p : list.points) Layout_Point_Load(*p, s, row_flags(p->load_target));
    }
}

// Needs the fields set by `Layout_Line_Load`. The higher end decides: heights -30 and -50 in a row
// with a temperature strip on the load's side give 50 + 22 = 72.
int Load_Label_Offset(const LineLoad& l, int row_flags, int above, int below) {
    (void)above;
    (void)below;
    if (Load_Category(l.kind) == LOAD_LONGITUDINAL) return 0;
    const int extent = std::max(std::abs(l.scr_height_a), std::abs(l.scr_height_e));
    return extent + strips(row_flags, l.scr_flags & SCR_OTHER_SIDE);
}

int Load_Label_Offset(const PointLoad& p, int row_flags, int above, int below) {
    (void)above;
    (void)below;
    const int kind = Load_Category(p.kind);
    // Forces along the beam (2 and 3) keep their height beside the bar in `scr_x`, and from/to are
    // pixel columns. For the other kinds from/to is the vertical arrow, so its length is the
    // extent.
    const int extent = (kind == 2 || kind == 3) ? std::abs(p.scr_x) : std::abs(p.scr_to - p.scr_from);
    return extent + strips(row_flags, p.scr_flags & SCR_OTHER_SIDE);
}

// Goes list by list, line loads before point loads within each. A null callback skips its kind of
// load. The collected pointers do not own the copies, so a callback must not delete a copy that is
// still to be visited.
int ForEach_Load_Graphic(int (*line)(LineLoad*, void*), int (*point)(PointLoad*, void*), void* user, int mask) {
    // The copies are collected first, so a callback may draw or register
    // without disturbing the walk.
    for (LoadDisplayList& list : System_Display_State().Load_Lists) {
        std::vector<LineLoad*> lines;
        std::vector<PointLoad*> points;
        for (auto& l : list.lines)
            if (l->display_tag & mask) lines.push_back(l.get());
        for (auto& p : list.points)
            if (p->display_tag & mask) points.push_back(p.get());
        for (LineLoad* l : lines)
            if (line && !line(l, user)) return 0;
        for (PointLoad* p : points)
            if (point && !point(p, user)) return 0;
    }
    return 1;
}

// Recording the same index pair again overwrites the earlier row. A negative action index goes to
// the single view's rows, which are cleared separately from the blocks.
void Record_Load_Row(int action_index, int target_index, int base_y, int above, int below, int flags) {
    const RowRecord row{base_y, above, below, flags};
    if (action_index < 0) R().view[target_index] = row;
    else R().blocks[{action_index, target_index}] = row;
}

void Clear_Load_Rows(bool view) {
    if (view) R().view.clear();
    else R().blocks.clear();
}

void Reset_Load_Rows() { R() = Rows{}; }

// Only the pointers are copied. They are compared by address and not dereferenced in the lookup
// below, and a vector position here is the block index used for the rows.
void Set_Shown_Load_Actions(const std::vector<const Einwirkung*>& actions) { R().shown_actions = actions; }

int Shown_Load_Action_Index(const Einwirkung* action) {
    const auto& shown = R().shown_actions;
    if (!action) return -1;
    const auto it = std::find(shown.begin(), shown.end(), action);
    return it == shown.end() ? -1 : static_cast<int>(it - shown.begin());
}

int Load_Row_Of_Target(int load_target) {
    const auto& codes = Application_Setup().Load_Target_Codes;
    // A variant without a target list has a single row, which takes target 0 only.
    if (codes.empty()) return load_target == 0 ? 0 : -1;
    const auto it = std::find(codes.begin(), codes.end(), load_target);
    return it == codes.end() ? -1 : static_cast<int>(it - codes.begin());
}

// Either out pointer may be null. Without a row the extents are 0 and the answer is -1, so callers
// must check for -1 before using it as a y.
int Get_Load_Row_Geometry(int action_index, int target_index, int* above, int* below) {
    const RowRecord* r = block_row(action_index, target_index);
    if (above) *above = r ? r->above : 0;
    if (below) *below = r ? r->below : 0;
    return r ? r->base_y : -1;
}

int Get_Load_Row_Flags(int action_index, int target_index) {
    const RowRecord* r = block_row(action_index, target_index);
    return r ? r->flags : 0;
}

int Get_View_Row_Geometry(int target_index, int* above, int* below) {
    // A negative target is taken as 0, and one beyond the rows as the last row.
    const RowRecord* r = clamped(R().view, std::max(target_index, 0));
    if (above) *above = r ? r->above : 0;
    if (below) *below = r ? r->below : 0;
    return r ? r->base_y : -1;
}

int Get_View_Row_Flags(int target_index) {
    const RowRecord* r = clamped(R().view, std::max(target_index, 0));
    return r ? r->flags : 0;
}

SystemFrame& System_Graphic_Frame() {
    static SystemFrame frame;
    return frame;
}

// The fraction is cut off, not rounded. With origin 100, width 600 and a total of 12 m, x = 5
// gives 100 + 250 = 350. Without a length everything falls on the origin, which also avoids
// dividing by zero.
int X_To_Pixel(double x) {
    const SystemFrame& f = System_Graphic_Frame();
    if (f.total <= 0) return f.origin;
    return f.origin + static_cast<int>(f.width * x / f.total);
}

// `Length_To_Pixels` drops the sign, so it is put back here.
int Signed_Length_To_Pixels(double length) {
    const int n = Length_To_Pixels(length);
    return length < 0 ? -n : n;
}

int Length_To_Pixels(double length) {
    const SystemFrame& f = System_Graphic_Frame();
    if (f.total <= 0) return 0;
    // Rounds, unlike `X_To_Pixel`, so a length can differ by a pixel from the distance between two
    // converted columns. At 600 pixels for 12 m, 0.25 m is 12.5 and becomes 13.
    return std::max(0, static_cast<int>(std::lround(std::fabs(length) * f.width / f.total)));
}

double Load_Drawing_Scale() {
    double largest = 0;
    // Loads drawn by their ordinate: line loads of categories 0 and 5 and
    // point loads of kinds 0, 2 and 6 (self weight and temperature are
    // symbols of a fixed size, settlements arrows of a fixed length).
    for (const auto& al : Shown_Action_Loads()) {
        for (const LineLoad* l : al.lines) {
            const int category = Load_Category(l->kind);
            if (category == 0 || category == 5) largest = std::max({largest, std::fabs(l->qa), std::fabs(l->qe)});
        }
        for (const PointLoad* p : al.points) {
            const int kind = Load_Category(p->kind);
            if (kind == 0 || kind == 2 || kind == 6) largest = std::max(largest, std::fabs(p->value_1));
        }
    }
    // Line and point loads share one maximum, so they stay comparable before the scale settings
    // are applied. A largest value of 25 gives 2 pixels per unit. The fallback of 1 avoids
    // dividing by zero when there is nothing to scale.
    return largest > 0 ? 50.0 / largest : 1.0;
}

bool Clip_Rectangle(int* x1, int* y1, int* x2, int* y2, const Rect& area) {
    // The corners may come in any order and are sorted first, because the cut below relies on it.
    if (*x1 > *x2) std::swap(*x1, *x2);
    if (*y1 > *y2) std::swap(*y1, *y2);
    *x1 = std::max(*x1, area.x1);
    *y1 = std::max(*y1, area.y1);
    *x2 = std::min(*x2, area.x2);
    *y2 = std::min(*y2, area.y2);
    // Edges count as inside, so a rectangle that only touches the area is kept. Columns 50 to 80
    // against an area from 100 to 200 become 100 to 80, which is false; the caller's coordinates
    // have then been changed already and must not be used.
    return *x1 <= *x2 && *y1 <= *y2;
}

AreaHandle Create_Clipped_Area(int x1, int y1, int x2, int y2, const Rect& area) {
    if (!Clip_Rectangle(&x1, &y1, &x2, &y2, area)) return 0;
    return Create_SpecMouseLayout_Area_PS(x1, y1, x2, y2, CLIPPED_AREA_TYPE, 1);
}

AreaHandle Create_Rotated_Clipped_Area(int x1, int y1, int x2, int y2, const Rect& area) {
    // The rotation has to come before the cut, since `area` is compared with the rotated
    // coordinates.
    pxRotateRect(&x1, &y1, &x2, &y2);
    return Create_Clipped_Area(x1, y1, x2, y2, area);
}

GraphicRecord Load_Row_Record(int /*panel*/, int target_code) {
    GraphicRecord r;
    r.axis_flags = AXIS_ROW_FLAGS;
    const auto& names = Application_Setup().Load_Target_Names;
    // A title is set only when there are several targets to tell apart; with one or none it is
    // left as it was.
    if (names.size() > 1) {
        const int i = Load_Target_Index(target_code);
        if (i >= 0 && i < static_cast<int>(names.size())) r.title = names[static_cast<std::size_t>(i)];
    }
    const std::vector<int>& mirrored = System_Display_State().Mirrored_Load_Targets;
    if (std::find(mirrored.begin(), mirrored.end(), target_code) != mirrored.end()) r.flags |= GRAPHIC_ROW_MIRRORED;
    return r;
}

// Groups the model's loads by action. The pointers in the result belong to the model, so the
// result must not outlive it or a change to its loads.
std::vector<ActionLoads> Shown_Action_Loads() {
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
            // The first position is used as the action's index in `out`, which has one entry per
            // action in model order; positions outside it are passed over. Answering 1 lets the
            // walk go on.
            if (position.empty() || position[0] < 0 || position[0] >= static_cast<int>(out.size())) return 1;
            ActionLoads& al = out[static_cast<std::size_t>(position[0])];
            if (const LineLoad* l = Line_Load_Of(&picture)) al.lines.push_back(l);
            else if (const PointLoad* p = Point_Load_Of(&picture)) al.points.push_back(p);
            return 1;
        },
        0);
    // Imperfections are dropped only now, because removing them earlier would shift the indices
    // the walk relies on.
    std::vector<ActionLoads> shown;
    for (std::size_t k = 0; k < out.size(); ++k)
        if (!(model->actions[k]->flags & EINW_IMPERFECTIONS)) shown.push_back(out[k]);
    // A heading and one row per load target each, at most 500 rows.
    const std::size_t per_action = std::max<std::size_t>(Application_Setup().Load_Target_Codes.size(), 1) + 1;
    // With three targets an action takes 4 rows, so 130 actions (520 rows) are cut to 500 / 4 =
    // 125. The condition guarantees at least that many entries, so the resize only shortens the
    // list.
    if (shown.size() * per_action > 499) shown.resize(500 / per_action);
    return shown;
}

// Derives all screen fields afresh from the model values, so it can be repeated after any change
// of frame or scale. The x fields are pixel columns, while the heights are offsets from the bar
// and not absolute rows.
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
        // Fixed symbol heights that do not depend on the load's value; they match
        // TEMPERATURE_STRIP and SELF_WEIGHT_STRIP, the room the rows keep for them.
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
        // The sum decides the direction when the ends differ in sign: qa = -10 and qe = 4 give -6,
        // so the load counts as reversed in a normal row.
        if (reversed(l.qa + l.qe, mirrored)) l.scr_flags |= SCR_REVERSED;
        break;
    }
}

void Layout_Point_Load(PointLoad& p, const LoadLayoutScale& s, int row_flags) {
    const bool mirrored = row_flags & ROW_MIRRORED;
    p.scr_size = 0;
    p.scr_flags = 0;
    const int kind = Load_Category(p.kind);
    // For these two kinds the meaning of the fields changes: from/to run along the beam and
    // `scr_x` is a height. Anything reading them must check the kind first.
    if (kind == 2 || kind == 3) {
        // Forces along the beam: scr_x is the height of the arrow above the
        // bar (the lever arm value_2 at the length scale).
        const int h = static_cast<int>(std::lround(Length_To_Pixels(p.value_2) * s.length_factor));
        p.scr_x = p.value_2 < 0 ? -h : h;
        if (mirrored) p.scr_flags |= SCR_OTHER_SIDE;
        p.scr_from = X_To_Pixel(p.x);
        int n = 0;
        if (kind == 2) {
            // At least 8 pixels either way keep a small force visible; a zero force has neither
            // length nor arrow head.
            if (p.value_1 > 0) n = std::max(static_cast<int>(p.value_1 * s.point_scale), 8);
            else if (p.value_1 < 0) n = std::min(static_cast<int>(p.value_1 * s.point_scale), -8);
            if (p.value_1 != 0) p.scr_size = 10;
        } else {
            if (p.value_1 > 0) n = -15;
            else if (p.value_1 < 0) n = 15;
            if (p.value_1 != 0) p.scr_size = 16;
        }
        // At 2 pixels per unit, a kind 2 value of 10 gives n = 20, so the arrow ends 20 pixels
        // left of the load's column. Kind 3 has a fixed length and the opposite sign, so a
        // positive value ends 15 pixels to the right.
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
            // A moment raises the height to at least 20 and sets the size to 24, replacing the 10
            // of the force. A force of 3 at 2 pixels per unit gives 6, raised to 8, and then 20 if
            // a moment acts too.
            n = std::max(n, 20);
            const bool vertical_title = row_flags & ROW_TITLE_VERTICAL;
            if (vertical_title ? p.value_2 >= 0 : p.value_2 < 0) p.scr_flags |= SCR_MOMENT_REVERSED;
        }
        p.scr_to = -n;
    }
    // Forces along the beam have returned before this, so their direction is only in from/to. A
    // zero `value_1`, as with a pure moment, counts as reversed in a mirrored row but not in a
    // normal one.
    if (reversed(p.value_1, mirrored)) p.scr_flags |= SCR_REVERSED;
}
