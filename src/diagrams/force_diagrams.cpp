// Bending moment, shear force and deflection along the beam, of the main beam
// and the left and right lateral reinforcement: one curve of the selected load
// case, or the minimum and maximum of the selected action's envelope.

#include "diagrams/force_diagrams.h"

#include <array>

#include "calc/bar_input.h"
#include "diagrams/diagram_frame.h"
#include "diagrams/diagram_sources.h"
#include "model/norm.h"
#include "solver/solver.h"

namespace {

// Draws one force or deflection member from the current view's result block. Both draw functions
// look the member up in member_of, ask for its component offset and hand one or two offsets to
// Draw_View_Result_Curves. For moments and shear forces they first unite the ranges of the left,
// main and right side, and pass the result as extra limits; the deflection has no such group and
// uses a display factor instead.
struct ForceMember {
    int component;
    int block;  // 0 displacements, 1 forces
    const char* unit;
    int side;   // 0 left, 1 main, 2 right
};

ForceMember member_of(int m) {
    switch (m) {
    case FORCE_M_LEFT: return {RC_LEFT_ROTATION, 1, "kNm", 0};
    case FORCE_M_MAIN: return {RC_ROTATION_Y, 1, "kNm", 1};
    case FORCE_M_RIGHT: return {RC_RIGHT_ROTATION, 1, "kNm", 2};
    case FORCE_V_LEFT: return {RC_LEFT_W, 1, "kN", 0};
    case FORCE_V_MAIN: return {RC_DEFLECTION, 1, "kN", 1};
    case FORCE_V_RIGHT: return {RC_RIGHT_W, 1, "kN", 2};
    default: return {RC_DEFLECTION, 0, "mm", 1};
    }
}

bool side_exists(int side) {
    if (side == 0) return Is_Result_Available(1) != 0;
    if (side == 2) return Is_Result_Available(2) != 0;
    return true;
}

// Components of the member's group in the order left, main, right.
std::array<int, 3> group_of(int member) {
    // Relies on the enum order, moments before shear forces. FORCE_W would land in the shear
    // group, so the draw functions skip the group range for it.
    if (member <= FORCE_M_RIGHT) return {RC_LEFT_ROTATION, RC_ROTATION_Y, RC_RIGHT_ROTATION};
    return {RC_LEFT_W, RC_DEFLECTION, RC_RIGHT_W};
}

std::array<int, 2> envelope_offsets(int o) {
    const int s = Get_Beam_Result_Stride();
    // The first offset is the diagonal element (o, o) of an s by s matrix, the second the same
    // element of the matrix behind it. With s = 6 and o = 2 they are 14 and 50.
    return {o * (s + 1), o * (s + 1) + s * s};
}

}  // namespace

void Load_Case_Group_Range(int member, double* lo, double* hi) {
    GroupRange g;
    const auto comps = group_of(member);
    for (int side = 0; side < 3; ++side) {
        if (!side_exists(side)) continue;
        const int off = Get_Result_Component_Offset(comps[static_cast<std::size_t>(side)], 1);
        if (off < 0) continue;
        double a = 0, b = 0;
        // The factor 1.0 is also the one the force members are drawn with, so range and curve are
        // in the same unit.
        Get_View_Result_Curves_Range(1, nullptr, &off, nullptr, 1.0, &a, &b);
        g.Unite(a, b);
    }
    *lo = g.lo;
    *hi = g.hi;
}

void Action_Group_Range(int member, double* lo, double* hi) {
    GroupRange g;
    const auto comps = group_of(member);
    for (int side = 0; side < 3; ++side) {
        if (!side_exists(side)) continue;
        const int o = Get_Result_Component_Offset(comps[static_cast<std::size_t>(side)], 1);
        if (o < 0) continue;
        for (int off : envelope_offsets(o)) {
            double a = 0, b = 0;
            Get_View_Result_Curves_Range(1, nullptr, &off, nullptr, 1.0, &a, &b);
            g.Unite(a, b);
        }
    }
    *lo = g.lo;
    *hi = g.hi;
}

void Draw_Load_Case_Curve(int member, const char* title, int x0, int y0, int x1, int y1) {
    const ForceMember m = member_of(member);
    const int off = Get_Result_Component_Offset(m.component, m.block);
    double lo = 0, hi = 0, factor = 1.0;
    if (member == FORCE_W) factor = Deflection_Display_Factor();
    else Load_Case_Group_Range(member, &lo, &hi);
    // A component that is absent (offset below 0) gives a curve count of 0; the call is still
    // made, with title and unit.
    Draw_View_Result_Curves(x0, y0, x1, y1, 33, title, m.unit, off < 0 ? 0 : 1, nullptr, &off, nullptr, factor, lo,
                            hi);
}

void Draw_Action_Curve(int member, const char* title, int x0, int y0, int x1, int y1) {
    const ForceMember m = member_of(member);
    const int o = Get_Result_Component_Offset(m.component, m.block);
    double lo = 0, hi = 0, factor = 1.0;
    if (member == FORCE_W) factor = Deflection_Display_Factor();
    else Action_Group_Range(member, &lo, &hi);
    // The offset is raised to 0 before the envelope offsets are formed; the curve count of 0 below
    // tells that case apart from a real component 0.
    const auto offs = envelope_offsets(o < 0 ? 0 : o);
    Draw_View_Result_Curves(x0, y0, x1, y1, 37, title, m.unit, o < 0 ? 0 : 2, nullptr, offs.data(), nullptr, factor,
                            lo, hi);
}
