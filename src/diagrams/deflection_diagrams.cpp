// The deflection checks' results along the beam in the deflection views: per
// check case the minimum and maximum deflection over its load collectives, and
// the governing deflection, in millimetres; members of one case share one value
// range.

#include "diagrams/deflection_diagrams.h"

#include <array>
#include <vector>

#include "calc/result_views.h"
#include "checks/check_runs.h"
#include "checks/result_buffers.h"
#include "diagrams/diagram_frame.h"
#include "diagrams/diagram_sources.h"
#include "diagrams/result_menus.h"

namespace {

// One row of the member table. first and curves pick the result arrays a member draws, group and
// group_count the arrays whose joint range scales it. With first 3, curves 2, group 3 and
// group_count 3 the view draws arrays 3 and 4 but is scaled over 3, 4 and 5, so it matches the
// view of the governing value in array 5.
struct DeflectionMember {
    const char* title;
    int code;        // 1 DIN EN 1995, 2 DIN 1052
    int check_type;  // block of the buffer
    int first;       // first result array of the member
    int curves;
    int group;       // first result array of the case
    int group_count;
    int condition;
};

// Rows are found by position, so their order has to follow DEFLECTION_MEMBER. An enumerator added
// without its row would still compile and leave a zeroed last entry with a null title.
const std::array<DeflectionMember, DEFLECTION_MEMBER_COUNT>& deflection_members() {
    static const std::array<DeflectionMember, DEFLECTION_MEMBER_COUNT> m = {{
        {"Extr. DURCHBIEGUNGEN (inst)", 1, CHECK_TYPE_EC5_DEFLECTION, 0, 2, 0, 3, 16},
        {"Maßgeb. DURCHBIEGUNG (inst,req)", 1, CHECK_TYPE_EC5_DEFLECTION, 2, 1, 0, 3, 16},
        {"Extr. DURCHBIEGUNGEN (fin)", 1, CHECK_TYPE_EC5_DEFLECTION, 3, 2, 3, 3, 17},
        {"Maßgeb. DURCHBIEGUNG (fin)", 1, CHECK_TYPE_EC5_DEFLECTION, 5, 1, 3, 3, 17},
        {"Extr. DURCHBIEGUNGEN (net,fin)", 1, CHECK_TYPE_EC5_DEFLECTION, 6, 2, 6, 4, 18},
        {"Maßgeb. DURCHBIEGUNG (net,fin)", 1, CHECK_TYPE_EC5_DEFLECTION, 8, 1, 6, 4, 18},
        {"ÜBERHÖHUNG", 1, CHECK_TYPE_EC5_DEFLECTION, 9, 1, 6, 4, 19},
        {"Extr. DURCHBIEGUNGEN (Fall A)", 2, CHECK_TYPE_DIN_RARE, 0, 2, 0, 3, 16},
        {"Maßgeb. DURCHBIEGUNG (Fall A)", 2, CHECK_TYPE_DIN_RARE, 2, 1, 0, 3, 16},
        {"Extr. DURCHBIEGUNGEN (Fall B)", 2, CHECK_TYPE_DIN_RARE, 3, 2, 3, 3, 17},
        {"Maßgeb. DURCHBIEGUNG (Fall B)", 2, CHECK_TYPE_DIN_RARE, 5, 1, 3, 3, 17},
        {"Extr. DURCHBIEGUNGEN", 2, CHECK_TYPE_DIN_QUASI, 0, 2, 0, 4, 18},
        {"Maßgeb. DURCHBIEGUNG", 2, CHECK_TYPE_DIN_QUASI, 2, 1, 0, 4, 18},
        {"ÜBERHÖHUNG", 2, CHECK_TYPE_DIN_QUASI, 3, 1, 0, 4, 19},
    }};
    return m;
}

// A block that exists but holds no deflections counts as absent, so its arrays are not read as
// deflections.
const ResultBlock* block_of(const DeflectionMember& m, const ResultBuffer& b) {
    const ResultBlock* blk = b.Block(m.check_type);
    return blk && blk->Is_Deflection() ? blk : nullptr;
}

// Returns null for an absent block or a value past the block's result count; the callers take null
// as "no curve" and go on.
const double* result_array(const ResultBlock* blk, int value, int n) {
    if (!blk || value >= blk->result_values) return nullptr;
    return Block_Array(blk, blk->Result_Array(value), n);
}

}  // namespace

// at() throws for a member outside the table; a negative one becomes a huge index through the cast
// and is caught the same way.
const char* Deflection_Title(int member) {
    return Cp850_Text(deflection_members().at(static_cast<std::size_t>(member)).title);
}
int Deflection_Condition(int member) { return deflection_members().at(static_cast<std::size_t>(member)).condition; }

// Unites the ranges of the case's arrays, so that its members come out at one scale. Without a
// block the initial range of GroupRange is returned unchanged.
void Deflection_Group_Range(int member, double* lo, double* hi) {
    const DeflectionMember& m = deflection_members().at(static_cast<std::size_t>(member));
    const ResultBuffer& b = Code_Buffer(m.code);
    const ResultBlock* blk = block_of(m, b);
    GroupRange g;
    for (int k = 0; k < m.group_count; ++k) {
        const double* a = result_array(blk, m.group + k, b.n_b);
        if (!a) continue;
        double x = 0, y = 0;
        // Each array goes in as a single curve with factor 1.0, because these values are already
        // in millimetres.
        Get_Array_Curves_Range(1, b.n_b, &a, nullptr, nullptr, 1.0, &x, &y);
        g.Unite(x, y);
    }
    *lo = g.lo;
    *hi = g.hi;
}

void Draw_Deflection_Check(int member, int x0, int y0, int x1, int y1) {
    if (Get_Current_View_Kind() != VIEW_CHECK) return;
    const DeflectionMember& m = deflection_members().at(static_cast<std::size_t>(member));
    const ResultBuffer& b = Code_Buffer(m.code);
    const ResultBlock* blk = block_of(m, b);
    // A missing array stays null and is left out by array_curves; the frame, its title and the
    // case's range are still drawn.
    const double* arrays[2] = {result_array(blk, m.first, b.n_b),
                               m.curves > 1 ? result_array(blk, m.first + 1, b.n_b) : nullptr};
    double lo = 0, hi = 0;
    Deflection_Group_Range(member, &lo, &hi);
    // Both flag values, 37 and 33, contain 0x20, the bit under which Result_Diagram_Point hands
    // out node numbers.
    Draw_Array_Curves(x0, y0, x1, y1, m.curves > 1 ? 37 : 33, Cp850_Text(m.title), "mm", m.curves, b.n_b,
                      b.x_beam.data(), arrays, nullptr, nullptr, 1.0, lo, hi);
}

void Draw_Main_Beam_Deflection(int code, int x0, int y0, int x1, int y1) {
    const CheckRun run = Current_Check_Run(code);
    // Without a run or its block nothing is drawn, not even an empty frame.
    if (!run.buffer || !run.block) return;
    const int n = run.buffer->n_b;
    const double* arrays[2] = {Check_Run_Slot(run, 16, n), Check_Run_Slot(run, 17, n)};
    // The extra range is the arrays' own range in metres (the frame unites it
    // with the drawn millimetres).
    double a = 0, b = 0;
    Get_Array_Curves_Range(2, n, arrays, nullptr, nullptr, 1.0, &a, &b);
    GroupRange range;
    range.Unite(a, b);
    // Factor 1000 applies to the curve values alone, so 0.012 in a slot is drawn as 12. The range
    // passed with it can widen the frame but not narrow it.
    Draw_Array_Curves(x0, y0, x1, y1, 37, Cp850_Text("Extr. DURCHBIEGUNG (Hauptträger)"), "mm", 2, n,
                      run.buffer->x_beam.data(), arrays, nullptr, nullptr, 1000.0, range.lo, range.hi);
}
