// The segment sheet's working copy of a bar's timber data: the main beam, both
// reinforcements, the fastener with all its options, the spacings and the bar's
// check options, in the units and list positions the sheet shows (lengths of
// sections in mm, spacings and distances in mm).

#include "sheetdata/segment_values.h"

#include <algorithm>
#include <cmath>

#include "materials/fastener_names.h"
#include "model/settings.h"
#include "sheetdata/fastener_page_rules.h"

// One working copy serves the whole program. It is created on the first call, and the functions
// below reach it through this reference instead of receiving it as an argument.
SegmentSheetValues& Segment_Sheet_Values() {
    static SegmentSheetValues values;
    return values;
}

// Assigns defaults into the existing object, so references obtained earlier stay valid but see the
// cleared values.
void Reset_Segment_Sheet_Values() { Segment_Sheet_Values() = SegmentSheetValues{}; }

// Refers into the element's `capacity_classes`, so writing to the result changes the element.
// Index 0 selects the first choice and every other value the second.
int& Fastener_Sub_Choice(TimberElement& element, int which) {
    return element.capacity_classes[which == 0 ? 0 : 1];
}

namespace {

// Read afresh on each call. A list position therefore has a meaning only together with the
// component variant under which it was formed.
bool Is_Built_Up() { return Component_Settings().Component_Variant == VARIANT_BUILT_UP; }

// Both reinforcements timber or none, and at least one timber.
bool Timber_Beside_Timber(const TimberElement& e) {
    // The kind tests alone would also accept two empty sides, hence the additional demand for at
    // least one timber side below.
    auto timber_or_none = [](int kind) { return kind == REINF_NONE || kind == REINF_TIMBER; };
    return timber_or_none(e.left.kind) && timber_or_none(e.right.kind) &&
           (e.left.kind == REINF_TIMBER || e.right.kind == REINF_TIMBER);
}

// Nine kinds, 2 to 10, laid out as three rows of three: a = 1 and b = 2 give 2 + 3 + 2 = 7. A
// choice outside 0 to 2 gives -1.
int Wood_Screw_Kind(int a, int b) {
    if (a < 0 || a > 2 || b < 0 || b > 2) return -1;
    return 2 + 3 * a + b;
}

// The kinds lie in two separate blocks, 16 to 24 and 34 to 42. In the second block a starts at 1
// and b at 3, so a = 2 and b = 4 give 34 + 3 + 1 = 38. Mixed pairs such as a = 0 and b = 3 belong
// to neither block and give -1.
int Special_Nail_Kind(int a, int b) {
    if (a >= 0 && a <= 2 && b >= 0 && b <= 2) return 16 + 3 * a + b;
    if (a >= 1 && a <= 3 && b >= 3 && b <= 5) return 34 + 3 * (a - 1) + (b - 3);
    return -1;
}

}  // namespace

// Several kinds can share one position, so the way back through `Map_Fastener_List_Position` may
// end at a different kind: outside built-up sections 31 goes to position 11, which maps to 25.
// `Load_Segment_Sheet_Values` detects this. Kinds not listed here fall on the position of kind 0.
int Fastener_List_Position_Of(int kind) {
    // The list for built-up sections starts one position later, so kind 11 stands at 3 in the
    // ordinary list and at 4 here.
    const int shift = Is_Built_Up() ? 1 : 0;
    int position = 0;
    // Returned directly because the shift must not apply: -2 + 1 would look right for a built-up
    // section, but the ordinary list needs -2 itself.
    if (kind == -2) return Is_Built_Up() ? -1 : -2;
    if (kind == -1) position = -1;
    else if (kind == 0) position = 0;
    else if (kind == 1) position = 1;
    else if (kind >= 2 && kind <= 10) position = 2;
    else if (kind >= 11 && kind <= 15) position = kind - 8;
    else if ((kind >= 16 && kind <= 24) || (kind >= 34 && kind <= 42)) position = 8;
    else if (kind == 29) position = 9;
    else if (kind == 30) position = 10;
    else if (kind == 25 || kind == 31) position = 11;
    else if (kind == 26 || kind == 32) position = 12;
    else if (kind == 27) position = 13;
    else if (kind == 28 || kind == 33) {
        if (shift) return 15;
        // Between timbers, position 13 belongs to kind 27, so kind 28 moves to 14. Otherwise
        // position 13 itself stands for 28. The sides are read from the working copy, which must
        // hold the bar before this is called.
        return Timber_Beside_Timber(Segment_Sheet_Values().element) ? 14 : 13;
    }
    return position + shift;
}

// Turns a list position back into a fastener kind. The sub choices `a` and `b` count only for the
// wood screw and special nail positions. This switch and `Fastener_List_Position_Of` must be
// changed together, and positions without a case give kind 0.
int Map_Fastener_List_Position(int position, int a, int b) {
    if (Is_Built_Up()) {
        switch (position) {
            case -1: return -2;
            case 0: return -1;
            case 2: return 1;
            case 3: return Wood_Screw_Kind(a, b);
            // Positions 4 to 8 are the kinds 11 to 15; the ordinary list below adds 8 because it
            // lies one position lower.
            case 4: case 5: case 6: case 7: case 8: return position + 7;
            case 9: return Special_Nail_Kind(a, b);
            case 10: return 29;
            case 11: return 30;
            case 12: return 25;
            case 13: return 26;
            case 14: return 27;
            case 15: return 28;
            default: return 0;
        }
    }
    switch (position) {
        case -2: return -2;
        case -1: return -1;
        case 0: return 0;
        case 1: return 1;
        case 2: return Wood_Screw_Kind(a, b);
        case 3: case 4: case 5: case 6: case 7: return position + 8;
        case 8: return Special_Nail_Kind(a, b);
        case 9: return 29;
        case 10: return 30;
        case 11: return 25;
        case 12: return 26;
        // The same position changes its meaning with the reinforcements: with timber on one side
        // and none on the other it is 27, with a side that is neither timber nor none it is 28.
        case 13: return Timber_Beside_Timber(Segment_Sheet_Values().element) ? 27 : 28;
        case 14: return 28;
        default: return 0;
    }
}

// Fills the working copy from the bar and leaves the bar untouched. The element must be copied
// before the list position is formed, since that step looks at the copy's reinforcements.
int Load_Segment_Sheet_Values(const TimberElement& element) {
    static const bool names_built = [] {
        // Runs once, on the first load; the returned names are not used here.
        for (int kind : {-2, -1, 25, 26, 27, 28, 30, 0, 1, 11, 12, 13, 14, 15, 29}) Get_Fastener_Kind_Name(kind, 1);
        return true;
    }();
    (void)names_built;
    SegmentSheetValues& w = Segment_Sheet_Values();
    w.element = element;
    TimberElement& e = w.element;
    // Profile names are cut to the copy's maximum length; shorter names pass unchanged.
    e.left.profile.name = e.left.profile.name.substr(0, PROFILE_NAME_COPY_MAX);
    e.right.profile.name = e.right.profile.name.substr(0, PROFILE_NAME_COPY_MAX);
    // The positions live in the free-position buffer, not in the copy.
    e.positions.clear();
    // The page shows the catalogue entry of the fastener the bar holds.
    Match_Fastener_Catalogue_Entry(e, element.fastener_kind);

    // Section sizes go from cm to mm, so 24 becomes 240. A missing beam shows 0 and an intact one
    // the component's height in place of its own; other states keep the bar's own height.
    double height = element.own_height * 10;
    if (element.main_beam_state == MAIN_BEAM_MISSING) height = 0;
    if (element.main_beam_state == MAIN_BEAM_INTACT) height = Component_Settings().section_height * 10;
    w.main_height = std::max(height, 0.0);
    w.left_h = element.left.h * 10;
    w.left_b = element.left.b * 10;
    w.right_h = element.right.h * 10;
    w.right_b = element.right.b * 10;
    // Distances are held in m, unlike the section sizes, hence the factor 1000: 0.05 becomes 50
    // mm.
    for (std::size_t i = 0; i < w.distances.size(); ++i) w.distances[i] = element.distances[i] * 1000;
    w.count = element.position_count;
    w.second_count = element.second_count;

    w.current_kind = element.fastener_kind;
    w.list_position = Fastener_List_Position_Of(element.fastener_kind);
    // Records the selection as loaded, so that `Current_Fastener_Kind` can later tell whether it
    // still stands. The sub choices come from the copy, after the catalogue match has run on it.
    w.loaded_kind = element.fastener_kind;
    w.loaded_position = w.list_position;
    w.loaded_sub_choice = {Fastener_Sub_Choice(e, 0), Fastener_Sub_Choice(e, 1)};
    // Maps the position back and compares. A bar holding kind 32 outside a built-up section lands
    // on position 12, which gives 26, so its kind is flagged as one the list cannot express.
    w.loaded_kind_unshowable =
        Map_Fastener_List_Position(w.list_position, w.loaded_sub_choice[0], w.loaded_sub_choice[1]) != w.loaded_kind;

    // The count is tested for being positive before the cast to an unsigned size, where a negative
    // number would turn into a huge one. The copy then stops at the smallest of list length, count
    // and buffer capacity.
    if (element.arrangement == FASTENERS_FREE && element.position_count > 0) {
        const std::size_t n = std::min({element.positions.size(), static_cast<std::size_t>(element.position_count),
                                         FREE_POSITION_CAPACITY});
        std::copy_n(element.positions.begin(), n, w.free_positions.begin());
    }
    return e.doubling;
}

int Current_Fastener_Kind() {
    SegmentSheetValues& w = Segment_Sheet_Values();
    const int a = Fastener_Sub_Choice(w.element, 0), b = Fastener_Sub_Choice(w.element, 1);
    // Compares the present state, not whether something was touched: choosing another entry and
    // returning to the loaded one counts as kept.
    const bool choice_kept = w.list_position == w.loaded_position && a == w.loaded_sub_choice[0] &&
                             b == w.loaded_sub_choice[1];
    // Without this, opening and storing a bar with kind 31 would silently turn it into 25.
    if (choice_kept && w.loaded_kind_unshowable) return w.loaded_kind;
    return Map_Fastener_List_Position(w.list_position, a, b);
}

// Builds the new element in a local copy, puts back what the sheet does not manage, and replaces
// the target at the end. `with_spacings` decides whether the fastener arrangement comes from the
// sheet or stays the target's.
int Store_Segment_Sheet_Values(TimberElement& target, int with_spacings) {
    SegmentSheetValues& w = Segment_Sheet_Values();
    TimberElement& e = w.element;
    const int kind = Current_Fastener_Kind();
    e.fastener_kind = kind;
    w.current_kind = kind;

    TimberElement out = e;
    // Back from mm to cm. For a beam loaded as intact this writes the component's height into the
    // bar, unless the sheet value was changed.
    out.own_height = w.main_height / 10;
    out.left.h = w.left_h / 10;
    out.left.b = w.left_b / 10;
    out.right.h = w.right_h / 10;
    out.right.b = w.right_b / 10;

    // What the working copy does not hold stays the target's.
    out.fixity = target.fixity;
    out.translation_on = target.translation_on;
    out.rotation_on = target.rotation_on;
    out.hinge = target.hinge;
    out.web_reinforcement = target.web_reinforcement;
    out.kc90_auto = target.kc90_auto;
    out.springs = target.springs;
    out.hinge_degree = target.hinge_degree;
    out.support_width = target.support_width;
    out.support_values = target.support_values;
    out.kc90 = target.kc90;
    out.layout = target.layout;
    out.jointed = target.jointed;
    out.values_v10 = target.values_v10;
    out.value_v59 = target.value_v59;
    out.keep_own_positions = target.keep_own_positions;
    // The copy's own list was emptied on loading, so the target's positions would be lost without
    // this line.
    out.positions = target.positions;

    if (with_spacings) {
        // The limits lie inside the range of a 32-bit `int`, since converting a larger double
        // would be undefined. Fractions are cut off: 12.7 becomes 12.
        out.position_count = static_cast<int>(std::trunc(std::clamp(w.count, -2e9, 2e9)));
        out.second_count = static_cast<int>(std::trunc(std::clamp(w.second_count, -2e9, 2e9)));
        for (std::size_t i = 0; i < out.distances.size(); ++i) out.distances[i] = w.distances[i] / 1000;
        // A count of 0 skips this block and leaves the target's list in place. A negative count is
        // raised to 0 below and does empty the list.
        if (out.position_count != 0 && out.arrangement == FASTENERS_FREE) {
            // The buffer holds at most its capacity of positions.
            out.position_count = std::clamp(out.position_count, 0, static_cast<int>(FREE_POSITION_CAPACITY));
            out.positions.assign(w.free_positions.begin(), w.free_positions.begin() + out.position_count);
        }
    } else {
        // These fields describe the arrangement as a unit and are taken back together, so that
        // counts, lists and distances still fit each other.
        out.arrangement = target.arrangement;
        out.position_count = target.position_count;
        out.second_count = target.second_count;
        out.second_list = target.second_list;
        out.auto_end_distances = target.auto_end_distances;
        out.spacing_reference = target.spacing_reference;
        out.connection_results = target.connection_results;
        out.distances = target.distances;
    }
    target = std::move(out);
    return target.doubling;
}

namespace {

// The value the user's edit gave, or the bar's own where the edit left it as
// the rules alone make it.
template <class T>
void Merge_Value(T& out, const T& before, const T& unedited, const T& edited) {
    // If the bar had 12, the rules alone make 10 and the edited state also has 10, the result is
    // 12; an edited 14 stays 14. The comparison is exact, so an edit that lands on the rules' own
    // value counts as no edit.
    out = edited == unedited ? before : edited;
}
// Arrays value by value.
template <class T, std::size_t N>
void Merge_Value(std::array<T, N>& out, const std::array<T, N>& before, const std::array<T, N>& unedited,
                 const std::array<T, N>& edited) {
    // One changed entry does not drag the others along: before {1, 2}, unedited {0, 0} and edited
    // {0, 5} give {1, 5}.
    for (std::size_t k = 0; k < N; ++k) Merge_Value(out[k], before[k], unedited[k], edited[k]);
}

void Merge_Side(ReinforcementSide& out, const ReinforcementSide& before, const ReinforcementSide& unedited,
                const ReinforcementSide& edited) {
// The argument may be a nested member such as `profile.name`. The macro relies on the four
// parameter names of this function and is undefined afterwards, because the next function defines
// it again.
#define BRTH_MERGE(field) Merge_Value(out.field, before.field, unedited.field, edited.field)
    BRTH_MERGE(kind);
    BRTH_MERGE(profile_index);
    BRTH_MERGE(material_type);
    BRTH_MERGE(h);
    BRTH_MERGE(b);
    BRTH_MERGE(profile.name);
    BRTH_MERGE(profile.values);
    BRTH_MERGE(kh_increase);
    BRTH_MERGE(nci_increase);
    BRTH_MERGE(kh);
#undef BRTH_MERGE
}

}  // namespace

// Merges three states of one bar: as it was, as the rules make it without the edit, and as it is
// after the edit. Starting from `edited` means that a member without a merge line below keeps the
// edited value, so a new member whose old value must survive needs its own line.
TimberElement Merge_Segment_Edit(const TimberElement& before, const TimberElement& unedited,
                                 const TimberElement& edited) {
    // What no file holds (the layout, the net section, the connections) is
    // recomputed from the edited state.
    TimberElement out = edited;
#define BRTH_MERGE(field) Merge_Value(out.field, before.field, unedited.field, edited.field)
    BRTH_MERGE(own_height);
    BRTH_MERGE(main_beam_state);
    Merge_Side(out.left, before.left, unedited.left, edited.left);
    Merge_Side(out.right, before.right, unedited.right, edited.right);
    BRTH_MERGE(fastener_kind);
    BRTH_MERGE(legacy_size_index);
    BRTH_MERGE(a2);
    BRTH_MERGE(connection_values);
    BRTH_MERGE(connection_value_3);
    BRTH_MERGE(arrangement);
    BRTH_MERGE(auto_end_distances);
    BRTH_MERGE(spacing_reference);
    BRTH_MERGE(connection_results);
    BRTH_MERGE(distances);
    // A count goes with its list.
    if (edited.position_count == unedited.position_count && edited.positions == unedited.positions) {
        // Count and list are restored only if neither changed. If the rules turn 3 positions into
        // 4 and the user moves one, the counts agree but the lists differ; restoring the count
        // alone would leave 3 against 4 positions.
        out.position_count = before.position_count;
        out.positions = before.positions;
    }
    if (edited.second_count == unedited.second_count && edited.second_list == unedited.second_list) {
        out.second_count = before.second_count;
        out.second_list = before.second_list;
    }
    // From here to `kc90` stand members that `Store_Segment_Sheet_Values` carries over from its
    // target instead of taking them from the sheet.
    BRTH_MERGE(fixity);
    BRTH_MERGE(translation_on);
    BRTH_MERGE(rotation_on);
    BRTH_MERGE(hinge);
    BRTH_MERGE(web_reinforcement);
    BRTH_MERGE(kc90_auto);
    BRTH_MERGE(springs);
    BRTH_MERGE(hinge_degree);
    BRTH_MERGE(support_width);
    BRTH_MERGE(support_values);
    BRTH_MERGE(kc90);
    BRTH_MERGE(doubling);
    BRTH_MERGE(steel_grade_left);
    BRTH_MERGE(steel_grade_right);
    BRTH_MERGE(detail_int);
    BRTH_MERGE(bolt_steel_grade);
    BRTH_MERGE(detail_double);
    BRTH_MERGE(fitted_bolt);
    BRTH_MERGE(flag_v17);
    BRTH_MERGE(threaded_rod);
    BRTH_MERGE(rope_effect);
    BRTH_MERGE(calc_method);
    BRTH_MERGE(washer_auto);
    // Holds the sub choices from which wood screw and special nail kinds are formed;
    // `fastener_kind` is merged separately above.
    BRTH_MERGE(capacity_classes);
    BRTH_MERGE(predrilled);
    BRTH_MERGE(installation);
    BRTH_MERGE(bolt_diameter_index);
    BRTH_MERGE(size_index);
    BRTH_MERGE(type_index);
    BRTH_MERGE(free_parameters);
    BRTH_MERGE(fibre_saturation);
    BRTH_MERGE(detail_auto);
    BRTH_MERGE(values_v10);
    BRTH_MERGE(d);
    BRTH_MERGE(further_length);
    BRTH_MERGE(l);
    BRTH_MERGE(dk);
    BRTH_MERGE(lef_fastener);
    BRTH_MERGE(fu_k);
    BRTH_MERGE(fastener_double);
    BRTH_MERGE(staple_angle);
    BRTH_MERGE(min_thickness_rule);
    BRTH_MERGE(min_thickness_int);
    BRTH_MERGE(rows);
    BRTH_MERGE(layout_int);
    BRTH_MERGE(a2_minimal);
    BRTH_MERGE(second_minimal);
    BRTH_MERGE(washer_3d);
    BRTH_MERGE(species_spruce);
    BRTH_MERGE(species_douglas);
    BRTH_MERGE(fastener_steel);
    BRTH_MERGE(kcrit_formula);
    BRTH_MERGE(check_int);
    BRTH_MERGE(ref_length_auto);
    BRTH_MERGE(cantilever);
    BRTH_MERGE(compression_flange);
    BRTH_MERGE(lef);
    BRTH_MERGE(lef_2);
    BRTH_MERGE(kcrit);
    BRTH_MERGE(k_2);
    BRTH_MERGE(kc);
    BRTH_MERGE(ref_length);
    BRTH_MERGE(check_double);
    BRTH_MERGE(value_v59);
#undef BRTH_MERGE
    // Members without a merge line, such as `jointed`, leave here with the value of the edited
    // state.
    return out;
}
