// The design checks' own results along the beam in the check views: the
// envelopes of bending moment and shear force over the check run's load
// collectives, and the governing bending, shear and comparison stresses of the
// main beam and of timber and steel reinforcements.

#include "diagrams/check_curves.h"

#include <array>
#include <vector>

#include "checks/result_buffers.h"
#include "diagrams/diagram_frame.h"
#include "diagrams/diagram_sources.h"
#include "model/norm.h"

namespace {

// One table, indexed by CHECK_CURVE, supplies the title, unit, result slots and availability kind
// of each curve. Drawing picks the check run by the member's stress flag, fetches one or two
// arrays from the run's slots and scales them to a range united over the member's whole group, so
// that curves of one quantity can be compared between main beam and reinforcements. Without a run
// buffer nothing is drawn, and the range keeps its starting value.
struct GroupSlot {
    int slot;
    int kind;  // 0: the main beam, always there
};

struct CheckMember {
    const char* title;  // UTF-8
    const char* unit;
    // The second slot is -1 for members with one curve and is then not looked up.
    int slots[2];
    int curves;
    int condition;  // availability kind, 0 always
    bool stress;    // load-bearing and fire runs only; reinforcement members test their kind when drawing
    std::vector<GroupSlot> group;
};

// Each entry pairs a result slot with the kind that must hold for it to count. The left, main and
// right members of a quantity share one list, which is what gives them the same scale.
const std::vector<GroupSlot> kMoments = {{2, 1}, {3, 1}, {12, 0}, {13, 0}, {22, 2}, {23, 2}};
const std::vector<GroupSlot> kShear = {{4, 1}, {5, 1}, {14, 0}, {15, 0}, {24, 2}, {25, 2}};
const std::vector<GroupSlot> kTimberBending = {{57, 5}, {67, 0}, {77, 6}};
const std::vector<GroupSlot> kTimberShear = {{58, 5}, {68, 0}, {78, 6}};
// The steel groups have no entry for the main beam, so without a steel reinforcement their range
// stays at its start.
const std::vector<GroupSlot> kSteelBending = {{86, 7}, {96, 8}};
const std::vector<GroupSlot> kSteelShear = {{87, 7}, {97, 8}};
const std::vector<GroupSlot> kSteelComparison = {{89, 7}, {99, 8}};

const std::array<CheckMember, CHECK_CURVE_COUNT>& check_members() {
    // The rows must follow the order of CHECK_CURVE, since members are looked up by position. The
    // table is built at the first call and copies the group lists above, so that call must come
    // after they have been initialised.
    static const std::array<CheckMember, CHECK_CURVE_COUNT> m = {{
        {"Extr. BIEGEMOMENT (Verstärkung links)", "kNm", {2, 3}, 2, 1, false, kMoments},
        {"Extr. BIEGEMOMENT (Hauptträger)", "kNm", {12, 13}, 2, 0, false, kMoments},
        {"Extr. BIEGEMOMENT (Verstärkung rechts)", "kNm", {22, 23}, 2, 2, false, kMoments},
        {"Extr. QUERKRAFT (Verstärkung links)", "kN", {4, 5}, 2, 1, false, kShear},
        {"Extr. QUERKRAFT (Hauptträger)", "kN", {14, 15}, 2, 0, false, kShear},
        {"Extr. QUERKRAFT (Verstärkung rechts)", "kN", {24, 25}, 2, 2, false, kShear},
        {"Max. BIEGESPANNUNG (Holzverstärkung links)", "MN/m2", {57, -1}, 1, 5, true, kTimberBending},
        {"Max. BIEGESPANNUNG (Hauptträger)", "MN/m2", {67, -1}, 1, 0, true, kTimberBending},
        {"Max. BIEGESPANNUNG (Holzverstärkung rechts)", "MN/m2", {77, -1}, 1, 6, true, kTimberBending},
        {"Max. SCHUBSPANNUNG (Holzverstärkung links)", "MN/m2", {58, -1}, 1, 5, true, kTimberShear},
        {"Max. SCHUBSPANNUNG (Hauptträger)", "MN/m2", {68, -1}, 1, 0, true, kTimberShear},
        {"Max. SCHUBSPANNUNG (Holzverstärkung rechts)", "MN/m2", {78, -1}, 1, 6, true, kTimberShear},
        {"Max. BIEGESPANNUNG (Stahlverstärkung links)", "MN/m2", {86, -1}, 1, 7, true, kSteelBending},
        {"Max. BIEGESPANNUNG (Stahlverstärkung rechts)", "MN/m2", {96, -1}, 1, 8, true, kSteelBending},
        {"Max. SCHUBSPANNUNG (Stahlverstärkung links)", "MN/m2", {87, -1}, 1, 7, true, kSteelShear},
        {"Max. SCHUBSPANNUNG (Stahlverstärkung rechts)", "MN/m2", {97, -1}, 1, 8, true, kSteelShear},
        {"Max. VERGLEICHSSPANNUNG (Stahlverstärkung links)", "MN/m2", {89, -1}, 1, 7, true, kSteelComparison},
        {"Max. VERGLEICHSSPANNUNG (Stahlverstärkung rechts)", "MN/m2", {99, -1}, 1, 8, true, kSteelComparison},
    }};
    return m;
}

bool kind_holds(int kind) { return kind == 0 || Is_Result_Available(kind) != 0; }

}  // namespace

// The lookup uses at, so a member outside the enum throws; a negative one becomes a huge index and
// throws too.
const char* Check_Curve_Title(int member) {
    return Cp850_Text(check_members().at(static_cast<std::size_t>(member)).title);
}

int Check_Curve_Condition(int member) { return check_members().at(static_cast<std::size_t>(member)).condition; }

void Check_Curve_Group_Range(int code, int member, double* lo, double* hi) {
    const CheckMember& m = check_members().at(static_cast<std::size_t>(member));
    GroupRange g;
    // Draw_Check_Curve selects its run by the same rule, so range and curves come from the same
    // run; change both together.
    const CheckRun run = Current_Check_Run(code, m.stress ? RUNS_CAPACITY : RUNS_ALL);
    if (run.buffer) {
        const int n = run.buffer->n_b;
        for (const GroupSlot& s : m.group) {
            // Slots of a reinforcement that is not there are skipped so that they cannot widen the
            // scale.
            if (!kind_holds(s.kind)) continue;
            const double* a = Check_Run_Slot(run, s.slot, n);
            if (!a) continue;
            double x = 0, y = 0;
            Get_Array_Curves_Range(1, n, &a, nullptr, nullptr, 1.0, &x, &y);
            // Arrays reaching from -3 to 12 and from -5 to 8 together give -5 to 12.
            g.Unite(x, y);
        }
    }
    *lo = g.lo;
    *hi = g.hi;
}

void Draw_Check_Curve(int code, int member, int x0, int y0, int x1, int y1) {
    const CheckMember& m = check_members().at(static_cast<std::size_t>(member));
    const CheckRun run = Current_Check_Run(code, m.stress ? RUNS_CAPACITY : RUNS_ALL);
    if (!run.buffer) return;
    // Only stress members are tested here; for moments and shear forces the caller has to go by
    // Check_Curve_Condition.
    if (m.stress && !kind_holds(m.condition)) return;
    const int n = run.buffer->n_b;
    // A slot can yield a null pointer, which is passed on to the drawing; the range function skips
    // such arrays.
    const double* arrays[2] = {Check_Run_Slot(run, m.slots[0], n), m.curves > 1 ? Check_Run_Slot(run, m.slots[1], n) : nullptr};
    double lo = 0, hi = 0;
    Check_Curve_Group_Range(code, member, &lo, &hi);
    Draw_Array_Curves(x0, y0, x1, y1, 37, Cp850_Text(m.title), m.unit, m.curves, n, run.buffer->x_beam.data(), arrays,
                      nullptr, nullptr, 1.0, lo, hi);
}

// Zero curves and no value arrays leave the frame alone, while the buffer's abscissas are still
// handed over. The title is passed on as given, without the code page conversion of
// Draw_Check_Curve.
void Draw_Empty_Check_Curve(const char* title, const char* unit, int x0, int y0, int x1, int y1) {
    const App71Buffer& b = HHZ_Results();
    Draw_Array_Curves(x0, y0, x1, y1, 37, title, unit, 0, b.n_b, b.x_beam.data(), nullptr, nullptr, nullptr, 1.0, 0,
                      0);
}
