// The distance check of the fasteners at the condition points of a beam with
// lateral reinforcements: a condition point closer to the start or end of a bar
// where the connection begins or ends than the minimum end distance a3,t, or
// closer to the bar's previous condition point than the minimum spacing a1,
// registers a connection message for the bar.

#include "checks/fastener_distances.h"

#include <algorithm>
#include <array>

#include "checks/check_runs.h"
#include "model/bars.h"
#include "model/norm.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "nad/nad_ec5.h"

namespace {

// Minimum end distance a3,t and spacing a1 [mm] of a component, and whether
// its connection begins at the bar's start and ends at its end.
struct ComponentDistances {
    bool present = false, begins = false, ends = false;
    double a3t = 0, a1 = 0;
};

bool Has_Side(const BeamBar* bar, int side) {
    if (!bar || !bar->element) return false;
    return (side == 0 ? bar->element->left.kind : bar->element->right.kind) != REINF_NONE;
}

// The side's reinforcement (and with it its connection) begins at the bar's
// start when the bar before has none, and ends at the bar's end when the next
// bar (the beam's end node not counted) has none.
ComponentDistances Side_Distances(const BeamBar* bar, int side) {
    ComponentDistances c;
    const TimberElement& e = *bar->element;
    const ConnectionSlot& slot = side == 0 ? e.connections.left : e.connections.right;
    if (!Has_Side(bar, side)) return c;
    const BeamBar* next = Next_Bar(bar);
    c.present = true;
    c.begins = !Has_Side(Previous_Bar(bar), side);
    c.ends = !(next && Next_Bar(next) && Has_Side(next, side));
    c.a1 = slot.result.a_min_1[0];
    c.a3t = slot.result.a_min_1[2];
    return c;
}

// The main beam: where either joint begins or ends, with the larger of the
// minimum distances the joints ask of it.
ComponentDistances Main_Distances(const TimberElement& e, const std::array<ComponentDistances, 2>& sides) {
    ComponentDistances c;
    const std::array<const ConnectionSlot*, 2> slots{&e.connections.left, &e.connections.right};
    for (std::size_t k = 0; k < 2; ++k) {
        if (!sides[k].present) continue;
        c.present = true;
        c.begins = c.begins || sides[k].begins;
        c.ends = c.ends || sides[k].ends;
        c.a1 = std::max(c.a1, slots[k]->result.a_min_2[0]);
        c.a3t = std::max(c.a3t, slots[k]->result.a_min_2[2]);
    }
    return c;
}

const ResultBuffer& Active_Buffer() {
    const CheckRunState& s = Check_Run_State();
    return Design_Code_Is_EC5() ? s.EC5_Results : s.Din1052_Results;
}

}  // namespace

void Record_Check_Point_Results(BeamBar* bar, int index, double bar_length, int bar_number) {
    if (!bar || !bar->element || Component_Settings().Component_Variant != VARIANT_REINFORCED_BEAM) return;
    const ResultBuffer& b = Active_Buffer();
    if (index < 0 || index >= b.n_c || static_cast<std::size_t>(index) >= b.x_condition.size()) return;
    const std::size_t i = static_cast<std::size_t>(index);
    const double x = b.x_condition[i];
    const double d0 = (x - bar->start_x) * 1000.0;
    const double d1 = (bar->start_x + bar_length - x) * 1000.0;
    // The point's number on the bar and its distance to the bar's previous point.
    int on_bar = 0;
    double di = 0;
    for (std::size_t k = i; k-- > 0;) {
        if (k >= b.bar_condition.size() || b.bar_condition[k] != bar) break;
        if (on_bar == 0) di = (x - b.x_condition[k]) * 1000.0;
        ++on_bar;
    }
    const TimberElement& e = *bar->element;
    const std::array<ComponentDistances, 2> sides{Side_Distances(bar, 0), Side_Distances(bar, 1)};
    const std::array<ComponentDistances, 3> components{Main_Distances(e, sides), sides[0], sides[1]};
    for (int c = 0; c < 3; ++c) {
        const ComponentDistances& cd = components[static_cast<std::size_t>(c)];
        if (!cd.present) continue;
        if (cd.begins && d0 < cd.a3t) Find_Or_Add_Key_Entry(CONN_A3T_TOO_SMALL, bar_number, -1, c);
        if (cd.ends && d1 < cd.a3t) Find_Or_Add_Key_Entry(CONN_A3T_TOO_SMALL, bar_number, 0, c);
        if (on_bar > 0 && di < cd.a1) Find_Or_Add_Key_Entry(CONN_A1_TOO_SMALL, bar_number, on_bar + 1, c);
    }
}
