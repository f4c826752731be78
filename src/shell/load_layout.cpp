// Screen fields of all loads (one load's: shell/load_drawing.cpp) and the
// rows of the drawings they sit in.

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
#include "shell/system_graphic.h"

namespace {

// Scale settings: 0 lengths beside the bar, 1 point loads, 2 line loads.
constexpr int SCALE_LENGTHS = 0;
constexpr int SCALE_POINTS = 1;
constexpr int SCALE_LINES = 2;

struct RowRecord {
    int base_y = -1, above = 0, below = 0, flags = 0;
};
struct Rows {
    std::map<std::pair<int, int>, RowRecord> blocks;  // (action, target)
    std::map<int, RowRecord> view;                    // target
    std::vector<const Einwirkung*> shown_actions;
};
Rows& R() {
    static Rows rows;
    return rows;
}

// The row of an index clamped to the recorded ones.
template <class Map, class Key>
const RowRecord* clamped(const Map& map, Key key) {
    if (map.empty()) return nullptr;
    auto it = map.upper_bound(key);
    if (it == map.begin()) return &it->second;
    return &std::prev(it)->second;
}

const RowRecord* block_row(int action, int target) {
    const auto& blocks = R().blocks;
    if (blocks.empty()) return nullptr;
    // Beyond the shown blocks: the last one.
    const int last_action = blocks.rbegin()->first.first;
    action = std::clamp(action, 0, last_action);
    const RowRecord* found = nullptr;
    for (const auto& [key, row] : blocks)
        if (key.first == action && key.second <= std::max(target, 0)) found = &row;
    if (!found)
        for (const auto& [key, row] : blocks)
            if (key.first == action) return &row;
    return found;
}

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
    const double scale = Load_Drawing_Scale();
    LoadLayoutScale s;
    s.line_scale = scale * Get_Scale_Factor(SCALE_LINES);
    s.point_scale = scale * Get_Scale_Factor(SCALE_POINTS);
    s.length_factor = Get_Scale_Factor(SCALE_LENGTHS);
    return s;
}

void Layout_Load_Graphics() {
    double total = 0;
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
    const int extent = (kind == 2 || kind == 3) ? std::abs(p.scr_x) : std::abs(p.scr_to - p.scr_from);
    return extent + strips(row_flags, p.scr_flags & SCR_OTHER_SIDE);
}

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

void Set_Shown_Load_Actions(const std::vector<const Einwirkung*>& actions) { R().shown_actions = actions; }

int Shown_Load_Action_Index(const Einwirkung* action) {
    const auto& shown = R().shown_actions;
    if (!action) return -1;
    const auto it = std::find(shown.begin(), shown.end(), action);
    return it == shown.end() ? -1 : static_cast<int>(it - shown.begin());
}

int Load_Row_Of_Target(int load_target) {
    const auto& codes = Application_Setup().Load_Target_Codes;
    if (codes.empty()) return load_target == 0 ? 0 : -1;
    const auto it = std::find(codes.begin(), codes.end(), load_target);
    return it == codes.end() ? -1 : static_cast<int>(it - codes.begin());
}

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
    const RowRecord* r = clamped(R().view, std::max(target_index, 0));
    if (above) *above = r ? r->above : 0;
    if (below) *below = r ? r->below : 0;
    return r ? r->base_y : -1;
}

int Get_View_Row_Flags(int target_index) {
    const RowRecord* r = clamped(R().view, std::max(target_index, 0));
    return r ? r->flags : 0;
}
