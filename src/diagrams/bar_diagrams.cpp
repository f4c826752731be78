// Bar diagrams of the support forces and of the forces and moments of the
// fasteners that join a lateral reinforcement to the main beam: the values of
// the selected load case, the minimum and maximum of the selected action's
// envelope, or the minimum and maximum over a check run's load collectives.

#include "diagrams/bar_diagrams.h"

#include <array>
#include <cstdio>
#include <string>

#include "calc/result_views.h"
#include "checks/result_buffers.h"
#include "diagrams/beam_drawings.h"
#include "diagrams/diagram_frame.h"
#include "diagrams/diagram_sources.h"
#include "diagrams/utilisation_diagrams.h"
#include "model/norm.h"
#include "solver/envelopes.h"
#include "solver/solver.h"

namespace {

// Prepares and draws bar diagrams in two steps that share one static record per member. A Layout
// function clears the member's record, points it at solver results, envelopes or check arrays and
// measures it; the matching Draw function then adds the titles and draws from the same record.
// Layout therefore has to run before Draw, and a later Layout for the same member replaces the
// earlier one, whichever source it used. The records borrow the result data instead of copying it,
// so that data must stay in place until drawing is finished.
std::array<BarDiagram, FORCE_BARS_COUNT>& force_bar_records() {
    static std::array<BarDiagram, FORCE_BARS_COUNT> r;
    return r;
}

int component_of(int member) {
    switch (member) {
    case BARS_FORCE_LEFT: return RC_LEFT_W;
    case BARS_FORCE_RIGHT: return RC_RIGHT_W;
    case BARS_MOMENT_LEFT: return RC_LEFT_ROTATION;
    case BARS_MOMENT_RIGHT: return RC_RIGHT_ROTATION;
    // The support member also lands here, as its main beam value is read from this component.
    default: return RC_DEFLECTION;
    }
}

// The side members need results of their reinforcement, kind 1 for left and 2 for right; the
// support diagram needs only the main beam.
bool part_exists(int member) {
    switch (member) {
    case BARS_FORCE_LEFT:
    case BARS_MOMENT_LEFT: return Is_Result_Available(1) != 0;
    case BARS_FORCE_RIGHT:
    case BARS_MOMENT_RIGHT: return Is_Result_Available(2) != 0;
    default: return true;
    }
}

const char* subtitle_of(int member) {
    return (member == BARS_MOMENT_LEFT || member == BARS_MOMENT_RIGHT) ? "(Zahlenangaben in kNm)"
                                                                        : "(Zahlenangaben in kN)";
}

int measure(BarDiagram& r) {
    r.title = r.subtitle = nullptr;
    // The record points to itself, so it must not be copied or moved after measuring, or the copy
    // would still refer to the original.
    r.user = &r;
    if (r.point_count <= 0 || !r.x || !r.values) {
        // Zeroing the count marks the record as empty even if a caller had set one without data.
        r.point_count = 0;
        return 0;
    }
    int base = 0;
    double scale = r.scale;
    // The base and scale come back in locals that are dropped here; later drawing uses the
    // baseline and scale held in the record.
    return Layout_Bar_Diagram(&r, &base, &scale);
}

// Whether n points of `stride` values, the largest offset `reach` into a
// point, fit into the data of `size` values from `start`.
bool fits(std::size_t size, std::size_t start, int n, int stride, int reach) {
    // Requiring reach < stride keeps an offset inside its own point, so checking the whole block
    // is enough. Example: start 30, 5 points of 6 values need a size of at least 60.
    if (n <= 0 || stride <= 0 || reach < 0 || reach >= stride) return false;
    return start + static_cast<std::size_t>(n) * stride <= size;
}

void draw(BarDiagram& r, const char* title, const char* subtitle, int x0, int y0, int x1, int y1) {
    r.title = title;
    r.subtitle = subtitle;
    Draw_Bar_Diagram(x0, y0, x1, y1, &r, r.baseline, r.scale);
}

}  // namespace

// at() throws for a member outside the array; a negative one becomes a huge index through the cast
// and throws as well.
BarDiagram& Force_Bar_Record(int member) { return force_bar_records().at(static_cast<std::size_t>(member)); }

int Layout_Load_Case_Bars(int member) {
    BarDiagram& r = Force_Bar_Record(member);
    // Cleared before any test, so a layout that gives up leaves no pointers from the previous one
    // behind.
    r = BarDiagram{};
    if (!part_exists(member)) return 0;
    const int index = Get_Current_View_Index();
    const SolverResultSet& set = member == BARS_SUPPORT ? Get_Support_Results() : Get_Condition_Results();
    if (index < 0 || index >= set.n) return 0;
    // Values are stored load case by load case, then point by point: index 2 with 10 points of 6
    // values starts at 120.
    const std::size_t start = static_cast<std::size_t>(index) * set.count * set.vpp;
    // The support diagram stacks up to three parts per point: the main beam first, then the left
    // and right reinforcement if they have results. Without the main beam offset there is no
    // diagram.
    if (member == BARS_SUPPORT) {
        r.flags = BAR_SINGLE | BAR_STACK;
        r.accessor = Bar_Value_Component;
        int n = 0;
        const int main = Get_Result_Component_Offset(RC_DEFLECTION, 1);
        if (main < 0) return 0;
        r.offsets[static_cast<std::size_t>(n++)] = main;
        for (auto [kind, comp] : {std::pair{1, RC_LEFT_W}, std::pair{2, RC_RIGHT_W}}) {
            if (!Is_Result_Available(kind)) continue;
            const int o = Get_Result_Component_Offset(comp, 1);
            if (o >= 0) r.offsets[static_cast<std::size_t>(n++)] = o;
        }
        r.values_per_point = n;
        // Every stacked offset is tested, since each one is read at every point.
        for (int k = 0; k < n; ++k)
            if (!fits(set.values.size(), start, set.count, set.vpp, r.offsets[static_cast<std::size_t>(k)])) return 0;
    } else {
        r.flags = BAR_SINGLE | BAR_OWN_DECIMALS;
        r.decimals = 2;
        r.accessor = Bar_Value_Offset;
        r.values_per_point = 1;
        r.offsets[0] = Get_Result_Component_Offset(component_of(member), 1);
        // A missing component has a negative offset, which fits rejects.
        if (!fits(set.values.size(), start, set.count, set.vpp, r.offsets[0])) return 0;
    }
    if (set.x.size() < static_cast<std::size_t>(set.count)) return 0;
    r.point_count = set.count;
    r.x = set.x.data();
    // The pointer already includes the load case, so the offsets count from the start of a point.
    r.values = set.values.data() + start;
    r.load_case_count = set.n;
    r.stride = set.vpp;
    return measure(r);
}

void Draw_Load_Case_Bars(int member, int x0, int y0, int x1, int y1) {
    BarDiagram& r = Force_Bar_Record(member);
    double sums[2] = {0, 0};
    Sum_Bar_Diagram(&r, 0, sums);
    // Static because the record keeps only the pointer after this function returns. One string
    // serves all members, so the next call overwrites the text that an earlier record points to.
    static std::string title;
    char buffer[160];
    switch (member) {
    case BARS_SUPPORT:
        std::snprintf(buffer, sizeof buffer, "%s\xB2P = %.2lf)", Cp850_Text("LAGERKRÄFTE ("), sums[0]);
        break;
    case BARS_FORCE_LEFT:
    case BARS_FORCE_RIGHT:
        // \x84 is the letter ä in code page 850, so these words are already encoded and are not
        // passed through Cp850_Text.
        std::snprintf(buffer, sizeof buffer, "%s%s, \xB2P = %.2lf)", Cp850_Text("VERBINDUNGSMITTELKRÄFTE ("),
                      member == BARS_FORCE_LEFT ? "Verst\x84rkung links" : "Verst\x84rkung rechts", sums[0]);
        break;
    // Moments get a title without a sum; the one calculated above is used only for forces.
    default:
        std::snprintf(buffer, sizeof buffer, "%s",
                      Cp850_Text(member == BARS_MOMENT_LEFT ? "VERBINDUNGSMITTELMOMENTE (Verstärkung links)"
                                                            : "VERBINDUNGSMITTELMOMENTE (Verstärkung rechts)"));
    }
    title = buffer;
    r.title = title.c_str();
    r.subtitle = subtitle_of(member);
    Draw_Bar_Diagram(x0, y0, x1, y1, &r, r.baseline, r.scale);
}

int Layout_Action_Bars(int member) {
    BarDiagram& r = Force_Bar_Record(member);
    r = BarDiagram{};
    if (!part_exists(member)) return 0;
    const int index = Get_Current_View_Index();
    const EnvelopeView v = member == BARS_SUPPORT ? Get_Support_Envelopes() : Get_Condition_Envelopes();
    const int s = member == BARS_SUPPORT ? Get_Support_Result_Stride() : Get_Condition_Result_Stride();
    // For supports the value sits in the last of the s components; for the others its place is
    // looked up.
    const int o = member == BARS_SUPPORT ? s - 1 : Get_Result_Component_Offset(component_of(member), 1);
    if (index < 0 || index >= v.count || o < 0 || s <= 0) return 0;
    const std::size_t start = static_cast<std::size_t>(index) * v.points * v.stride;
    // Each point holds two s by s blocks. o * (s + 1) is the diagonal element of component o, the
    // value where that component is itself the extreme one, and s * s further on lies its partner
    // in the second block. With s = 3 and o = 1 the offsets are 4 and 13.
    const int first = o * (s + 1), second = first + s * s;
    // Only the second offset is tested because it is the larger of the two.
    if (!fits(v.envelopes.size(), start, v.points, v.stride, second) || v.x.size() < static_cast<std::size_t>(v.points))
        return 0;
    r.flags = BAR_MINMAX;
    if (member != BARS_SUPPORT) {
        r.flags |= BAR_OWN_DECIMALS;
        r.decimals = 2;
    }
    r.accessor = Bar_Value_MinMax_Offset;
    r.values_per_point = 1;
    r.point_count = v.points;
    r.x = v.x.data();
    r.values = v.envelopes.data();
    // Unlike in Layout_Load_Case_Bars, values points to the beginning of all envelopes, so the
    // start of the selected action has to go into both offsets.
    r.offsets[0] = static_cast<int>(start) + first;
    r.offsets[1] = static_cast<int>(start) + second;
    r.load_case_count = v.count;
    r.stride = v.stride;
    return measure(r);
}

void Draw_Action_Bars(int member, const char* title, int x0, int y0, int x1, int y1) {
    draw(Force_Bar_Record(member), title, subtitle_of(member), x0, y0, x1, y1);
}

int Layout_Check_Bars(int code, int member) {
    BarDiagram& r = Force_Bar_Record(member);
    r = BarDiagram{};
    if (!part_exists(member)) return 0;
    const CheckRun run = Current_Check_Run(code);
    // Without a buffer for this check there is nothing to lay out, and the cleared record stays.
    if (!run.buffer) return 0;
    const ResultBuffer& b = *run.buffer;
    if (member == BARS_SUPPORT)
        return Setup_Support_Force_Bars(r, b, Check_Run_Slot(run, SUP_V_SUM, b.n_s),
                                        Check_Run_Slot(run, SUP_V_SUM + 1, b.n_s));
    // The side's forces (first pair) and moments (second pair).
    const bool left = member == BARS_FORCE_LEFT || member == BARS_MOMENT_LEFT;
    // Four consecutive slots belong to a side: minimum and maximum of the force, then of the
    // moment. This order must match the indices used by the two fastener setup functions.
    const int first = left ? CON_V_LEFT : CON_V_RIGHT;
    const double* const arrays[4] = {Check_Run_Slot(run, first, b.n_c), Check_Run_Slot(run, first + 1, b.n_c),
                                     Check_Run_Slot(run, first + 2, b.n_c), Check_Run_Slot(run, first + 3, b.n_c)};
    return member == BARS_FORCE_LEFT || member == BARS_FORCE_RIGHT ? Setup_Fastener_Force_Bars(r, b, arrays)
                                                                   : Setup_Fastener_Moment_Bars(r, b, arrays);
}

void Draw_Check_Bars(int member, const char* title, int x0, int y0, int x1, int y1) {
    Draw_Action_Bars(member, title, x0, y0, x1, y1);
}

// ---- records from a check buffer's head

namespace {

// Fills the record with the head's support or condition points.
int setup(BarDiagram& r, const ResultBuffer& head, bool support, int flags, int decimals, double scale,
          BarAccessor accessor, const double* values, const double* second) {
    r = BarDiagram{};
    const int n = support ? head.n_s : head.n_c;
    const std::vector<double>& x = support ? head.x_support : head.x_condition;
    // The second array is required only when minimum and maximum are read from separate arrays;
    // the utilisation bars pass null for it.
    if (n <= 0 || x.size() < static_cast<std::size_t>(n) || !values || (accessor == Bar_Value_MinMax_Arrays && !second))
        return 0;
    r.flags = flags;
    r.point_count = n;
    r.values_per_point = 1;
    r.accessor = accessor;
    r.decimals = decimals;
    r.scale = scale;
    r.x = x.data();
    r.values = values;
    r.second = second;
    // The arrays hold one value per point for a single result, hence one load case and a stride of
    // 1.
    r.load_case_count = 1;
    r.stride = 1;
    return measure(r);
}

// The fixed scale belongs with UTILISATION_BAR_SCALE, which both utilisation setups pass along
// with these flags.
constexpr int kUtilisationBars = BAR_UTILISATION | BAR_FIXED_SCALE | BAR_OWN_DECIMALS;

}  // namespace

int Setup_Support_Force_Bars(BarDiagram& r, const ResultBuffer& head, const double* minimum, const double* maximum) {
    return setup(r, head, true, BAR_MINMAX, 3, 1.0, Bar_Value_MinMax_Arrays, minimum, maximum);
}

int Setup_Fastener_Force_Bars(BarDiagram& r, const ResultBuffer& head, const double* const arrays[4]) {
    return setup(r, head, false, BAR_MINMAX | BAR_OWN_DECIMALS, 2, 1.0, Bar_Value_MinMax_Arrays, arrays[0], arrays[1]);
}

// Takes the same four arrays as the force version but reads the second pair, so a caller can build
// them once for both.
int Setup_Fastener_Moment_Bars(BarDiagram& r, const ResultBuffer& head, const double* const arrays[4]) {
    return setup(r, head, false, BAR_MINMAX | BAR_OWN_DECIMALS, 2, 1.0, Bar_Value_MinMax_Arrays, arrays[2], arrays[3]);
}

int Setup_Support_Utilisation_Bars(BarDiagram& r, const ResultBuffer& head, const double* values) {
    return setup(r, head, true, kUtilisationBars, 3, UTILISATION_BAR_SCALE, Bar_Value_Array, values, nullptr);
}

int Setup_Fastener_Utilisation_Bars(BarDiagram& r, const ResultBuffer& head, const double* values) {
    return setup(r, head, false, kUtilisationBars, 2, UTILISATION_BAR_SCALE, Bar_Value_Array, values, nullptr);
}
