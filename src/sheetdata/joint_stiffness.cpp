// Values that follow from the fastener page's choices: the joint stiffness of
// the joint between the main beam and each reinforcement with the rotational
// stiffness of its rows, and for built-up sections the number of fasteners
// along the marked bars with their end distances.

#include "sheetdata/joint_stiffness.h"

#include <cmath>

#include "connections/conn_joint_values.h"
#include "connections/conn_predicates.h"
#include "model/settings.h"
#include "sheetdata/segment_values.h"

double Calc_Rotational_Stiffness(double s, int n, double a) {
    const int m = n % 2;
    const int p = (n - m) / 2;
    if (n - m <= 1) return 0;
    double sum = 0;
    if (m == 1) {
        for (int j = 1; j <= p; ++j) sum += s * 2 * (a * j) * (a * j);
    } else {
        for (int j = 0; j < p; ++j) sum += s * 2 * (a / 2 + a * j) * (a / 2 + a * j);
    }
    return sum;
}

double Calc_Joint_Stiffness(double kser, int n, int kind, int side) {
    double s = kser * n;
    if (Is_Nail_Or_Screw(kind) && side == 0) s /= 2;
    return s;
}

FastenerCount Calc_Built_Up_Fastener_Count(double length_mm, double a1_mm) {
    FastenerCount r;
    if (!(a1_mm > 0) || !(length_mm > 0)) return r;
    const double whole = std::floor(length_mm / a1_mm);
    r.count = whole > 1e6 ? 1000000 : static_cast<int>(whole);
    r.first = r.last = (length_mm - a1_mm * (r.count - 1)) / 2;
    return r;
}

void Calc_Fastener_Page_Values() {
    SegmentSheetValues& w = Segment_Sheet_Values();
    const ComponentSettings& c = Component_Settings();
    const TimberElement& e = w.element;
    w.current_kind = Current_Fastener_Kind();
    w.rotational_stiffness = {0, 0};
    const int n = e.rows;
    auto joint = [&](const ReinforcementSide& side, int steel_grade, std::size_t k) {
        if (side.kind == REINF_NONE) return;
        const double kser = Calc_Slip_Modulus(w.current_kind, 1, e.d, c.material_type[0], c.grade[0], 0,
                                              side.material_type, steel_grade & 0xFFFF, 0, nullptr);
        w.joint_stiffness[k] = Calc_Joint_Stiffness(kser, n, w.current_kind, e.layout_int);
        w.rotational_stiffness[k] = Calc_Rotational_Stiffness(w.joint_stiffness[k], n, e.a2);
    };
    joint(e.left, e.steel_grade_left, 0);
    joint(e.right, e.steel_grade_right, 1);
    if (c.Component_Variant == VARIANT_BUILT_UP && w.current_kind >= 0) {
        const FastenerCount count = Calc_Built_Up_Fastener_Count(w.marked_length * 1000, w.distances[0]);
        w.built_up_count = count.count;
        w.built_up_first = count.first;
        w.built_up_last = count.last;
        // The working copy's count and end distances follow from a1.
        if (count.count > 0) {
            w.count = count.count;
            w.distances[3] = count.first;
            w.distances[4] = count.last;
        }
    }
}
