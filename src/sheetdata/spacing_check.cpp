// The connection check of the spacing page: one connection record per joint of
// the bar in the segment sheet's working copy (the left and right reinforcement
// with the main beam, or the upper and lower joint of a built-up section),
// designed by the connection library, and the spacing messages that follow from
// the resistances and minimum spacings.

#include "sheetdata/spacing_check.h"

#include <algorithm>

#include "connections/conn_connection.h"
#include "connections/conn_predicates.h"
#include "materials/fastener_catalogue.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "sheetdata/check_params.h"
#include "sheetdata/fastener_page_rules.h"
#include "sheetdata/segment_values.h"

namespace {

// Steel reinforcements take the single-sided counterpart of a connector.
int Joint_Kind(int side_kind, int kind) {
    if (side_kind == REINF_U || side_kind == REINF_L || side_kind == REINF_PLATE) return Get_Single_Sided_Connector(kind);
    return kind;
}

// The record values every joint shares, from the fastener page.
void Fill_Common(ConnectionInput& in, int kind, const CheckParamPtrs& p, bool beam) {
    // Reads the working copy, not the stored bar, so the check follows what the sheet shows at the
    // moment. Thicknesses, materials, grades and shear planes differ between joints and are left
    // to the caller.
    const SegmentSheetValues& w = Segment_Sheet_Values();
    const TimberElement& e = w.element;
    // Has to come first, because the assignments below replace its values; what they skip, such as
    // the partial factor when its pointer is null, stays as set here.
    Init_Fastener_Record(in);
    in.fastener_kind = kind;
    in.catalogue_entry = e.type_index;
    in.predrilled = Fastener_Predrilled(e);
    in.predrill_le_core = Fastener_Predrilled_Within_Core(e);
    in.fitted_bolt = e.fitted_bolt;
    in.threaded_rod = e.threaded_rod;
    in.species_restricted = e.species_spruce;
    if (beam) in.douglas_fir = e.species_douglas;
    in.nail_spacing_option = e.min_thickness_rule;
    in.method = e.calc_method;
    in.rope_effect = e.rope_effect;
    in.resin_coated = e.capacity_classes[2];
    in.fibre_saturated = e.fibre_saturation;
    in.stainless = e.fastener_steel;
    in.steel_grade = e.bolt_steel_grade;
    // The check parameters count the class from 0, the settings from 1. Both members of the joint
    // get the same class.
    const int service_class = p.service_class ? *p.service_class + 1 : Component_Settings().service_class;
    in.service_class_1 = in.service_class_2 = service_class;
    if (p.gamma_m_persistent) in.gamma_M_1 = in.gamma_M_2 = *p.gamma_m_persistent;
    in.d = e.d;
    in.length = e.l;
    in.dk = e.dk;
    in.d1 = e.further_length;
    in.l_ef = e.lef_fastener;
    in.d_bolt = Get_Fastener_Diameter(kFastenerBolt, e.bolt_diameter_index);
    in.alpha_1 = in.alpha_2 = beam ? 90 : 0;
    in.screw_angle = 90;
    in.crown_angle_1 = in.crown_angle_2 = e.staple_angle;
    in.gamma_M_steel = 1.1;
    in.washer_d = e.washer_auto ? e.detail_auto : -1.0;
    // Wood screws, staples and special nails bring their own tensile strength from the element;
    // the other kinds are calculated with 600.
    in.f_uk = Is_Wood_Screw(kind) || kind == kFastenerStaple || Is_Special_Nail(kind) ? e.fu_k : 600.0;
    in.withdrawal_count = 1;
    in.kmod_from_materials = 1;
    in.withdrawal_group = 2;
    in.result_in_kN = 0;
}

// The result is emptied first, so that a failed run leaves no figures of an earlier one behind.
// `computed` is set after a failure too, which is why readers of the results have to look at
// `code` as well.
int Run(SpacingJoint& joint) {
    joint.result = ConnectionResult{};
    joint.code = Calc_Connection(joint.in, joint.result);
    joint.computed = true;
    return joint.code;
}

// `part` indexes the material, grade and size arrays of the settings. Their sizes are in cm, so
// the thickness is converted by a factor of 10.
struct Member {
    int part;
    double t_mm;
};

}  // namespace

// One set of records shared by the checks, kept between calls: 0 and 1 are the left and right
// reinforcement, 2 and 3 the upper and lower joint of a built-up section.
std::array<SpacingJoint, 4>& Spacing_Joints() {
    static std::array<SpacingJoint, 4> joints;
    return joints;
}

void Reset_Spacing_Joints() { Spacing_Joints() = std::array<SpacingJoint, 4>{}; }

// Returns the first code other than 0 and leaves the joints after it uncomputed. A return of 0 can
// also mean that there was nothing to calculate, so callers look at `computed` for each joint.
int Calc_Spacing_Sheet_Connections(int variant, int* upper_planes, int* lower_planes) {
    const CheckParamPtrs p = Get_Check_Params();
    SegmentSheetValues& w = Segment_Sheet_Values();
    const TimberElement& e = w.element;
    const ComponentSettings& c = Component_Settings();
    auto& joints = Spacing_Joints();
    // Only the marks are cleared; results and codes of the previous run stay in the records and
    // are meaningful only where `computed` is set again.
    for (SpacingJoint& j : joints) j.computed = false;
    const int kind = Current_Fastener_Kind();
    // Stored before the early return, so that the kind in the working copy is up to date even when
    // no joint is calculated. The last part of the condition below catches the -1 of a combination
    // that does not exist.
    w.current_kind = kind;
    if (kind == kFastenerNone || kind == kFastenerGlued || kind < kFastenerNone) return 0;

    if (variant == VARIANT_REINFORCED_BEAM) {
        const bool both = e.left.kind != REINF_NONE && e.right.kind != REINF_NONE;
        for (int k = 0; k < 2; ++k) {
            const ReinforcementSide& side = k == 0 ? e.left : e.right;
            if (side.kind == REINF_NONE) continue;
            SpacingJoint& j = joints[static_cast<std::size_t>(k)];
            const int joint_kind = Joint_Kind(side.kind, kind);
            Fill_Common(j.in, joint_kind, p, true);
            // Two planes need a reinforcement on both sides and a fastener other than a nail,
            // screw or staple. Each side still gets its own record and run, with its own thickness
            // and material.
            j.in.shear_planes = both && !Is_Nail_Or_Screw(kind) && kind != kFastenerStaple ? 2 : 1;
            j.in.material_type_1 = side.material_type;
            j.in.grade_1 = (k == 0 ? e.steel_grade_left : e.steel_grade_right) & 0xFFFF;
            // Profile values are in cm and are converted; left_b and right_b of the working copy
            // are already in mm.
            if (side.kind == REINF_U || side.kind == REINF_L) j.in.t1 = side.profile.values[2] * 10;
            else if (side.kind == REINF_TIMBER || side.kind == REINF_PLATE) j.in.t1 = k == 0 ? w.left_b : w.right_b;
            else j.in.t1 = 0;
            // The second member is the main beam on both sides, so a_min_2 of these records holds
            // the beam's distances and a_min_1 those of the reinforcement.
            j.in.material_type_2 = c.material_type[0];
            j.in.grade_2 = c.grade[0];
            j.in.t2 = c.section_width * 10;
            const int code = Run(j);
            if (code != 0) return code;
        }
        return 0;
    }
    if (variant != VARIANT_BUILT_UP || c.section_kind == 0) return 0;
    const int kind_s = c.section_kind;
    const auto& b = c.part_width;
    const auto& h = c.part_height;
    // A second plane counts only if the fastener reaches through both widths and four diameters
    // further. Widths of 6 and 10 cm with d = 8 mm need 60 + 100 + 32 = 192 mm, so a length of 200
    // gives two planes and 180 gives one.
    auto two_planes = [&](double w1, double w2) { return w1 * 10 + w2 * 10 + 4 * e.d <= e.l; };
    // Upper joint.
    Member m1{1, h[1] * 10}, m2{0, h[0] * 10};
    int planes = 1;
    switch (kind_s) {
        case 1:
        case 3:
            if (e.layout_int == 1) std::swap(m1, m2);
            break;
        case 2: m1 = {0, h[0] * 10}, m2 = {1, h[1] * 10}; break;
        case 4:
        case 6:
            m1 = {1, b[1] * 10}, m2 = {0, b[0] * 10};
            planes = two_planes(b[1], b[0]) ? 2 : 1;
            break;
        case 8:
            m1 = {0, b[0] * 10}, m2 = {1, b[1] * 10};
            planes = two_planes(b[0], b[1]) ? 2 : 1;
            break;
        default: break;  // 5, 7: part 1 over part 0
    }
    auto joint = [&](SpacingJoint& j, const Member& a, const Member& bm, int shear_planes) {
        Fill_Common(j.in, kind, p, false);
        j.in.shear_planes = shear_planes;
        j.in.material_type_1 = c.material_type[static_cast<std::size_t>(a.part)];
        j.in.grade_1 = c.grade[static_cast<std::size_t>(a.part)];
        j.in.t1 = a.t_mm;
        j.in.material_type_2 = c.material_type[static_cast<std::size_t>(bm.part)];
        j.in.grade_2 = c.grade[static_cast<std::size_t>(bm.part)];
        j.in.t2 = bm.t_mm;
        return Run(j);
    };
    // Written before the design, so the caller gets the count even if the upper joint fails. The
    // lower count is written only when the section has a lower joint and the upper one succeeded;
    // otherwise the caller's variable keeps its value.
    if (upper_planes) *upper_planes = planes;
    const int upper = joint(joints[2], m1, m2, planes);
    if (upper != 0) return upper;
    int lower_plane_count = 1;
    Member l1{2, h[2] * 10}, l2{0, h[0] * 10};
    switch (kind_s) {
        case 2: l2 = {1, h[1] * 10}; break;
        case 5:
        case 7: break;
        case 6:
            l1 = {2, b[2] * 10}, l2 = {0, b[0] * 10};
            lower_plane_count = two_planes(b[2], b[0]) ? 2 : 1;
            break;
        case 8:
            l1 = {0, b[0] * 10}, l2 = {2, b[2] * 10};
            lower_plane_count = two_planes(b[0], b[2]) ? 2 : 1;
            break;
        default:
            // Without a lower joint, a code left from an earlier section kind is removed from the
            // record.
            joints[3].code = 0;
            return 0;
    }
    if (lower_planes) *lower_planes = lower_plane_count;
    return joint(joints[3], l1, l2, lower_plane_count);
}

// Carries the minimum spacings into those fields whose boxes are cleared and tells whether
// anything changed. A minimum of 0 means that none is known, and the fields then stay. A second
// call with the same minimums returns false.
bool Apply_Minimum_Spacings(SegmentSheetValues& w, int variant) {
    TimberElement& e = w.element;
    bool changed = false;
    // A built-up section's rows without a spacing entered (0) take the
    // least one too: the box is cleared, so that the spacing follows the
    // fastener from now on.
    if (variant == VARIANT_BUILT_UP && Row_Spacing_Unentered(e) && w.minimum_a2 > 0) {
        // Clearing the switch here lets the next step fill in the spacing in the same call: with
        // a2 = 0 and a minimum of 40, the box is cleared and a2 becomes 40.
        e.a2_minimal = 0;
        changed = true;
    }
    if (!e.a2_minimal && w.minimum_a2 > 0 && e.a2 != w.minimum_a2) {
        e.a2 = w.minimum_a2;
        changed = true;
    }
    if (variant == VARIANT_BUILT_UP && !e.second_minimal && w.minimum_a1 > 0 && w.distances[0] != w.minimum_a1) {
        w.distances[0] = w.minimum_a1;
        changed = true;
    }
    return changed;
}

// Designs both sides, then runs its checks from the longitudinal spacing to the height of the main
// beam. A later finding overwrites an earlier one in `code`, so the order of the checks decides
// which message is shown.
SpacingCheck Check_Reinforcement_Spacings() {
    SpacingCheck r;
    SegmentSheetValues& w = Segment_Sheet_Values();
    const TimberElement& e = w.element;
    const ComponentSettings& c = Component_Settings();
    r.calc_code = Calc_Spacing_Sheet_Connections(VARIANT_REINFORCED_BEAM, nullptr, nullptr);
    const auto& joints = Spacing_Joints();
    for (std::size_t k = 0; k < 2; ++k) {
        const SpacingJoint& j = joints[k];
        if (!j.computed || j.code != 0) continue;
        r.shown[k] = true;
        r.rk[k] = j.result.Rk;
        r.a1_min[k] = std::max(j.result.a_min_1[0], j.result.a_min_2[0]);
        r.a2_min[k] = std::max(j.result.a_min_1[1], j.result.a_min_2[1]);
        r.a4_min[k] = std::max(j.result.a_min_1[4], j.result.a_min_2[4]);
    }
    // Leaves before the working copy's spacings are touched. The figures of a side calculated
    // before the failure are already in the result and can still be shown.
    if (r.calc_code > 0) {
        r.code = r.calc_code;
        return r;
    }
    // The large start value stands for "no side calculated"; if it is still there after the loop,
    // neither a1 is checked nor the stored minimum a2 replaced.
    double a1_min = 1e30, a2_min = 0;
    for (std::size_t k = 0; k < 2; ++k)
        if (r.shown[k]) {
            a1_min = std::min(a1_min, r.a1_min[k]);
            a2_min = std::max(a2_min, r.a2_min[k]);
        }
    if (a1_min < 1e30) {
        r.governing_a1 = a1_min;
        if (a1_min > w.distances[0]) r.code = 1019;
    }
    r.governing_a2 = a2_min;
    if (a1_min < 1e30) w.minimum_a2 = a2_min;
    // Needs minimum_a2 from the line above. `e` refers to the element inside `w`, so the row check
    // further down already works with the a2 set here.
    Apply_Minimum_Spacings(w, VARIANT_REINFORCED_BEAM);
    // Usable heights of the reinforcements (mm) against their edge distances.
    auto usable = [&](const ReinforcementSide& s, double h_mm) {
        if (s.kind == REINF_U) return (s.profile.values[0] - 4 * s.profile.values[3]) * 10;
        if (s.kind == REINF_L) return (s.profile.values[0] - 3 * s.profile.values[3]) * 10;
        return h_mm;
    };
    for (std::size_t k = 0; k < 2; ++k) {
        const ReinforcementSide& s = k == 0 ? e.left : e.right;
        if (s.kind == REINF_NONE || !joints[k].computed) continue;
        // Even a single row needs the edge distance on both sides of it.
        if (usable(s, k == 0 ? w.left_h : w.right_h) < 2 * joints[k].result.a_min_1[4]) r.code = 133;
    }
    const int n = std::clamp(e.rows, 1, 8);
    if (n > 1) {
        for (std::size_t k = 0; k < 2; ++k) {
            const ReinforcementSide& s = k == 0 ? e.left : e.right;
            if (s.kind == REINF_NONE || !joints[k].computed) continue;
            // Three rows at a2 = 40 with an edge distance of 20 need 2 · 40 + 2 · 20 = 120 mm. If
            // both sides are too low, the right one's 123 remains.
            if (usable(s, k == 0 ? w.left_h : w.right_h) < (n - 1) * e.a2 + 2 * joints[k].result.a_min_1[4])
                r.code = k == 0 ? 122 : 123;
        }
    }
    double a4_main = 0;
    for (std::size_t k = 0; k < 2; ++k)
        if (joints[k].computed) a4_main = std::max(a4_main, joints[k].result.a_min_2[4]);
    // The larger edge distance that the two joints demand in the main beam counts, against a
    // section height converted from cm.
    if (2 * a4_main > c.section_height * 10) r.code = 136;
    return r;
}

// Designs the joints of a built-up section, stores their minimums in the working copy and then
// checks the spacings. Trouble with the design goes into `calc_code`, the message on the spacings
// into `code`, where a later finding replaces an earlier one.
SpacingCheck Check_Flange_Spacings() {
    SpacingCheck r;
    SegmentSheetValues& w = Segment_Sheet_Values();
    TimberElement& e = w.element;
    const ComponentSettings& c = Component_Settings();
    r.calc_code = Calc_Spacing_Sheet_Connections(VARIANT_BUILT_UP, nullptr, nullptr);
    auto& joints = Spacing_Joints();
    const bool staple = w.current_kind == kFastenerStaple;
    // These are the kinds for which Calc_Spacing_Sheet_Connections designs a lower joint; the two
    // lists have to agree.
    const bool lower = c.section_kind == 2 || (c.section_kind >= 5 && c.section_kind <= 8);
    int code = r.calc_code;
    for (std::size_t k = 0; k < 2; ++k) {
        SpacingJoint& j = joints[2 + k];
        if (!j.computed || j.code != 0 || (k == 1 && !lower)) continue;
        // Staples need room for dk as well: the spacing between rows grows by all of it, the two
        // edge distances by half. With dk = 10, a spacing of 30 becomes 40 and an edge distance of
        // 15 becomes 20. The records are changed in place, which does not add up over calls
        // because Run empties the result each time.
        if (staple) {
            for (auto* a : {&j.result.a_min_1, &j.result.a_min_2}) {
                (*a)[1] += e.dk;
                (*a)[4] += e.dk / 2;
                (*a)[5] += e.dk / 2;
            }
        }
        r.shown[k] = true;
        r.rk[k] = j.result.Rk;
        r.a1_min[k] = std::max(j.result.a_min_1[0], j.result.a_min_2[0]);
        r.a2_min[k] = std::max(j.result.a_min_1[1], j.result.a_min_2[1]);
        r.a4_min[k] = std::max(j.result.a_min_1[5], j.result.a_min_2[5]);
        // A resistance of practically zero is reported through `calc_code`, although the library
        // itself returned no error.
        if (r.rk[k] < 0.01) code = 157;
    }
    const std::size_t g = lower && r.shown[1] && r.shown[0] ? (r.a1_min[1] < r.a1_min[0] ? 1 : 0) : 0;
    r.governing_a1 = lower && r.shown[1] ? std::min(r.a1_min[0], r.a1_min[1]) : r.a1_min[0];
    r.governing_a2 = lower && r.shown[1] ? std::min(r.a2_min[0], r.a2_min[1]) : r.a2_min[0];
    const double a4c = lower && r.shown[1] ? std::min(r.a4_min[0], r.a4_min[1]) : r.a4_min[0];
    (void)g;
    // Without a usable upper joint the minimums of the last successful check stay in the working
    // copy.
    if (r.shown[0]) {
        w.minimum_a1 = r.governing_a1;
        w.minimum_a2 = r.governing_a2;
    }
    // Comes before the comparisons, so that a spacing whose box is cleared is measured with its
    // new value and only an entered one can fall short of the minimum.
    Apply_Minimum_Spacings(w, VARIANT_BUILT_UP);
    r.calc_code = code;
    r.code = 0;
    if (Service_Class_In_Force() == 3 && w.current_kind == kFastenerRingA1) r.code = 134;
    if (w.distances[0] < r.governing_a1) r.code = 1019;
    // A failed design outranks the messages set so far and skips the row check, which would lack
    // its minimum distances.
    if ((joints[2].computed && joints[2].code != 0) || (joints[3].computed && joints[3].code != 0)) {
        r.code = joints[2].code != 0 ? joints[2].code : joints[3].code;
        return r;
    }
    const int n = std::clamp(e.rows, 1, 8);
    const int kind = c.section_kind;
    if (kind == 0 || kind == 1 || kind == 2 || kind == 3 || kind == 5 || kind == 7) {
        // For these kinds the rows must also fit the width of part 0: two rows at a2 = 40 with
        // edge distances of 20 need 80 mm, so a width of 6 cm gives 124. If a2 is itself below its
        // minimum, 23 is reported instead. The remaining kinds are checked for a2 alone.
        if ((n - 1) * e.a2 + 2 * a4c > c.part_width[0] * 10) r.code = n > 1 && e.a2 < r.governing_a2 ? 23 : 124;
        else if (n > 1 && e.a2 < r.governing_a2) r.code = 23;
    } else if (n > 1 && e.a2 < r.governing_a2) {
        r.code = 23;
    }
    return r;
}
