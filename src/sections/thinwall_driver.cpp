// The thin-walled section analysis: section values, first moments along the
// lines by Simpson's rule and the shear flows of open and closed outlines.

#include "sections/thinwall_analysis.h"

#include "sections/steel_section_records.h"
#include "sections/thinwall_cells.h"
#include "sections/thinwall_geometry.h"
#include "sections/thinwall_group_sweep.h"
#include "sections/thinwall_integrals.h"
#include "sections/thinwall_parts.h"
#include "sections/thinwall_topology.h"
#include "sections/thinwall_unit_flows.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns the nodes and walls of the shared model into section values, in one of two modes, after
// measuring and checking the walls. The centre-line mode finds the cells, area and centroid, walks
// the walls to gather first moments, turns these into shear flows and corrects them cell by cell;
// warping and the plastic axes follow. The outline mode sums integrals over a tree of parts
// instead. The steps pass their results on mainly through the model and Dwqb_Section_Values, so
// their order matters, and a failing step ends the run with its code.
DwqbModel& Driver_Model() { return Dwqb_Model(); }
DwqbNode& Model_Node_At(int i) { return Dwqb_Model().nodes[static_cast<std::size_t>(i)]; }

// Ten intervals of L/10 give the factor L/30; the weights add up to 30, so f = 1 yields L.
constexpr double kSimpson[kDwqbPoints] = {1, 4, 2, 4, 2, 4, 2, 4, 2, 4, 1};

// Simpson's rule over the eleven points of a line: int f ds.
template <class F>
double Simpson(double L, F f) {
    double s = 0;
    for (int k = 0; k < kDwqbPoints; ++k) s += kSimpson[k] * f(k);
    // Exact up to cubics, which covers the quadratic first moments and the flows made from them.
    // Squared flows are quartic and only come close: 36 (xi (1 - xi))^2 over L = 1 gives 1.2005
    // instead of 1.2.
    return L / 30 * s;
}

// Which first moment a walk accumulates.
enum class Moment { Sy, Sz, Somega };

// Sy takes z and Sz takes y, both measured from the centroid, so yc and zc must be set before a
// walk. Warping ordinates are kept per line end, hence the test which end the node is.
double Walk_Coordinate(Moment what, const DwqbLine& L, int node) {
    switch (what) {
    case Moment::Sy: return Model_Node_At(node).zc;
    case Moment::Sz: return Model_Node_At(node).yc;
    case Moment::Somega: return node == L.start ? L.omega_start : L.omega_end;
    }
    return 0;
}

std::array<double, kDwqbPoints>& Walk_Array(Moment what, DwqbLine& L) {
    return what == Moment::Sy ? L.S_y : (what == Moment::Sz ? L.S_z : L.S_omega);
}

// First moments along the lines, from the free ends inwards, closed loops
// cut at their chords.
void Walk_First_Moments(std::initializer_list<Moment> what) {
    DwqbModel& m = Driver_Model();
    for (DwqbNode& n : m.nodes) {
        // During the walk the counter holds the lines at the node still to be walked, and S the
        // moments that have arrived there.
        n.counter = n.use_count;
        n.S = {0, 0, 0};
    }
    for (DwqbLine& L : m.lines) L.mark = 0;
    Dwqb_Arm_Path_Walk();
    // A step walks one line or retires one node; the bound ends the loop even if new starts kept
    // coming.
    const std::size_t limit = 2 * m.lines.size() + 2;
    for (std::size_t step = 0; step < limit; ++step) {
        int line = -1;
        const int node = Dwqb_Next_Path_Start(&line);
        if (node < 0) break;
        // When only a node is named, the first unwalked line touching it is taken.
        if (line < 0) {
            for (std::size_t j = 0; j < m.lines.size(); ++j) {
                const DwqbLine& q = m.lines[j];
                if (q.mark == 0 && (q.start == node || q.end == node)) {
                    line = static_cast<int>(j);
                    break;
                }
            }
            if (line < 0) {
                Model_Node_At(node).counter = 0;   // nothing left at this node
                continue;
            }
        }
        DwqbLine& L = m.lines[static_cast<std::size_t>(line)];
        const bool forward = L.start == node;
        const int other = forward ? L.end : L.start;
        L.mark = forward ? 1 : -1;
        DwqbNode& from = Model_Node_At(node);
        for (Moment w : what) {
            const int i = static_cast<int>(w);
            // Only the last unwalked line of a node carries on what has gathered there. A start
            // with more lines left is a cut and begins at 0; otherwise the same moment would be
            // passed on twice.
            const double S0 = from.counter == 1 ? from.S[static_cast<std::size_t>(i)] : 0.0;
            const double c0 = Walk_Coordinate(w, L, node), c1 = Walk_Coordinate(w, L, other);
            auto& arr = Walk_Array(w, L);
            double end = 0;
            for (int k = 0; k < kDwqbPoints; ++k) {
                const double xi = k / 10.0;
                // The coordinate is linear along the line, so S is quadratic. From S0 = 0 with
                // area 10, c0 = -5 and c1 = 5 it is -12.5 at mid-length and 0 at the far end.
                const double S = S0 + L.area * xi * (c0 + (c1 - c0) * xi / 2);
                // The arrays run from start to end whatever the direction of the walk. A backward
                // walk therefore mirrors the points and reverses the sign, while the moment handed
                // to the other node keeps the sign of the walk.
                if (forward) arr[static_cast<std::size_t>(k)] = S;
                else arr[static_cast<std::size_t>(10 - k)] = -S;
                end = S;
            }
            Model_Node_At(other).S[static_cast<std::size_t>(i)] += end;
        }
        --from.counter;
        --Model_Node_At(other).counter;
    }
}

// Registers n cells in the cell buffer; false when it cannot grow.
bool Prepare_Cell_Buffer(int n) {
    DwqbCellBuffer& b = Dwqb_Cell_Buffer();
    // Restarting the count keeps the memory reserved by earlier runs.
    b.count = 0;
    for (int i = 0; i < n; ++i)
        if (!Dwqb_Realloc_Cells_Buffer(i, 0)) return false;
    // Clearing comes after the last append, because each append shifts the layout, and it is
    // needed because the matrix and right-hand sides are built by adding.
    Dwqb_Clear_Cell_Values();
    return true;
}

// Flexibility terms of the cells: d_ii = sum L/t over the cell's lines,
// d_ij = sum s L/t over the lines that cells i and j share, s the sign of the
// line in the one cell's walk relative to the other's.
void Assemble_Cell_Matrix(double* Mx, int n) {
    const DwqbModel& m = Driver_Model();
    for (int i = 0; i < n; ++i) {
        for (const DwqbCellEntry& e : m.cell_loops[static_cast<std::size_t>(i)]) {
            if (e.line < 0) continue;
            const DwqbLine& L = m.lines[static_cast<std::size_t>(e.line)];
            // Two square cells of side 100 and t = 10 with one common wall get 4 * 10 = 40 each on
            // the diagonal. Walked in the same sense they pass that wall in opposite directions,
            // so the off-diagonal terms are -10.
            Mx[static_cast<std::size_t>(i) * n + i] += L.length / L.t;
        }
        for (int j = 0; j < n; ++j) {
            if (j == i) continue;
            Dwqb_Set_Path(i, j);
            int s = 0;
            for (int line = Dwqb_Next_Path_Line(&s); line >= 0; line = Dwqb_Next_Path_Line(&s)) {
                const DwqbLine& L = m.lines[static_cast<std::size_t>(line)];
                Mx[static_cast<std::size_t>(i) * n + j] += s * (L.length / L.t);
            }
        }
    }
}

// Area, centroid, extents and largest thickness of the lines.
void Area_And_Extents(double& A, double& ys, double& zs) {
    DwqbModel& m = Driver_Model();
    DwqbSectionValuesRecord& S = Dwqb_Section_Values;
    A = 0;
    double Sy = 0, Sz = 0, t_max = 0;
    double ymin = 0, ymax = 0, zmin = 0, zmax = 0;
    bool first = true;
    for (DwqbLine& L : m.lines) {
        const DwqbNode& a = Model_Node_At(L.start);
        const DwqbNode& b = Model_Node_At(L.end);
        L.area = L.length * L.t;
        A += L.area;
        // Sy is here the integral of y, unlike the Sy of the walk, which takes z.
        Sy += L.area * (a.y + b.y) / 2;
        Sz += L.area * (a.z + b.z) / 2;
        t_max = std::max(t_max, L.t);
        // Half the thickness, projected onto each axis. A line from (0, 0) to (100, 0) with t = 10
        // has oy = 0 and oz = 5, so it spans y 0 to 100 and z -5 to 5.
        const double oy = std::fabs(L.t / 2 * (b.z - a.z) / L.length), oz = std::fabs(L.t / 2 * (b.y - a.y) / L.length);
        // Starting from a real node keeps the origin out of the extents of a section that lies
        // away from it.
        if (first) {
            ymin = ymax = a.y;
            zmin = zmax = a.z;
            first = false;
        }
        for (const DwqbNode* n : {&a, &b}) {
            ymin = std::min(ymin, n->y - oy);
            ymax = std::max(ymax, n->y + oy);
            zmin = std::min(zmin, n->z - oz);
            zmax = std::max(zmax, n->z + oz);
        }
    }
    ys = A != 0 ? Sy / A : 0;
    zs = A != 0 ? Sz / A : 0;
    // With a given area the record keeps its own A, ys and zs. The reference arguments still
    // return the values summed from the lines, and the later steps work with those.
    if (!(m.run_options & DWQB_OPT_GIVEN_AREA)) {
        S.A = A;
        S.ys = std::fabs(ys) < 1e-10 ? 0 : ys;
        S.zs = std::fabs(zs) < 1e-10 ? 0 : zs;
        S.Sy0 = S.A * S.ys;
        S.Sz0 = S.A * S.zs;
    } else {
        S.Sy0 = S.A * S.ys;
        S.Sz0 = S.A * S.zs;
    }
    if (std::fabs(ys) < 1e-10) ys = 0;
    if (std::fabs(zs) < 1e-10) zs = 0;
    S.ymin = ymin;
    S.ymax = ymax;
    S.zmin = zmin;
    S.zmax = zmax;
    S.min_dimension = std::min(ymax - ymin, zmax - zmin);
    S.t_max = t_max;
}

// Shear flows, torsion and shear centre (centre-line mode); 0 or an error.
int Shear_Flows_And_Torsion(double A, double ys, double zs) {
    DwqbModel& m = Driver_Model();
    DwqbSectionValuesRecord& S = Dwqb_Section_Values;
    for (DwqbNode& n : m.nodes) {
        n.yc = n.y - ys;
        n.zc = n.z - zs;
    }
    Walk_First_Moments({Moment::Sy, Moment::Sz});
    // The centroidal inertias must already stand in the record. The copies are passed by pointer,
    // so the flows below use whatever the call leaves in them.
    double a = S.Iy, b = S.Iz, c = S.Iyz, f = 0;
    Dwqb_Regularise_2x2(&a, &b, &c, &f);
    for (DwqbLine& L : m.lines)
        for (int k = 0; k < kDwqbPoints; ++k) {
            const std::size_t i = static_cast<std::size_t>(k);
            // With c = 0 and f = 1 / (a b) this is S_y / Iy, the flow of a unit Vz; c couples the
            // two directions when y and z are not principal axes.
            L.q_z[i] = f * (b * L.S_y[i] - c * L.S_z[i]);
            L.q_y[i] = f * (a * L.S_z[i] - c * L.S_y[i]);
        }
    double It = 0;
    // The open part, each wall taken as a thin strip: length 100 and t = 10 give 33333.
    for (const DwqbLine& L : m.lines) It += L.length * L.t * L.t * L.t / 3;
    const int n = m.n_cells;
    if (n >= 1) {
        if (!Prepare_Cell_Buffer(n)) return DWQB_ERR_CELL_BUFFER;
        DwqbCellBuffer& B = Dwqb_Cell_Buffer();
        Assemble_Cell_Matrix(B.matrix(), n);
        double* r1 = B.rhs(0);
        double* r2 = B.rhs(1);
        double* r3 = B.rhs(2);
        for (int i = 0; i < n; ++i)
            for (const DwqbCellEntry& e : m.cell_loops[static_cast<std::size_t>(i)]) {
                if (e.line < 0) continue;
                const DwqbLine& L = m.lines[static_cast<std::size_t>(e.line)];
                const int s = Dwqb_Cell_Entry_Sign(e);
                // The integral of q/t around the cell is the gap that cutting the loop leaves; the
                // solved cell flow closes it.
                r1[i] += s * Simpson(L.length, [&](int k) { return L.q_z[static_cast<std::size_t>(k)] / L.t; });
                r2[i] += s * Simpson(L.length, [&](int k) { return L.q_y[static_cast<std::size_t>(k)] / L.t; });
                const DwqbNode& p = Model_Node_At(e.a);
                const DwqbNode& q = Model_Node_At(e.b);
                // These cross products add up to twice the enclosed area, signed by the sense of
                // the walk: 20000 for a square of side 100.
                r3[i] += p.y * q.z - q.y * p.z;
            }
        // The solver overwrites r3, but the areas are needed again for It.
        const std::vector<double> twice_area(r3, r3 + n);
        Dwqb_Solve_Cells3(B.matrix(), r1, r2, r3, n);
        for (int i = 0; i < n; ++i) {
            for (const DwqbCellEntry& e : m.cell_loops[static_cast<std::size_t>(i)]) {
                if (e.line < 0) continue;
                DwqbLine& L = m.lines[static_cast<std::size_t>(e.line)];
                const int s = Dwqb_Cell_Entry_Sign(e);
                for (int k = 0; k < kDwqbPoints; ++k) {
                    // A wall between two cells is corrected once by each of them, with the sign it
                    // has in that cell's walk.
                    L.q_z[static_cast<std::size_t>(k)] -= s * r1[i];
                    L.q_y[static_cast<std::size_t>(k)] -= s * r2[i];
                }
            }
            // A single square cell of side 100 and t = 10 has r3 = 20000 / 40 = 500 and adds 20000
            // * 500 = 1e7 to the 133333 of its four strips. The sense of the walk drops out, since
            // it changes the sign of both factors.
            It += twice_area[static_cast<std::size_t>(i)] * r3[i];
            m.cell_flows[static_cast<std::size_t>(i)] = r3[i];
        }
    }
    // The flag alone does not protect It: a given value of 0 or less is replaced.
    if (!((m.run_options & DWQB_OPT_GIVEN_IT) && S.It > 0)) S.It = It;
    if (A != 0) {
        double ay = 0, az = 0;
        for (const DwqbLine& L : m.lines) {
            ay += Simpson(L.length, [&](int k) { return L.q_y[static_cast<std::size_t>(k)] * L.q_y[static_cast<std::size_t>(k)] / L.t; });
            az += Simpson(L.length, [&](int k) { return L.q_z[static_cast<std::size_t>(k)] * L.q_z[static_cast<std::size_t>(k)] / L.t; });
        }
        // A pure number, about 1.2 for a single straight wall loaded along its length.
        S.alpha_s_y = A * ay;
        S.alpha_s_z = A * az;
    }
    double ym = ys, zm = zs;
    for (const DwqbLine& L : m.lines) {
        const DwqbNode& p = Model_Node_At(L.start);
        const DwqbNode& q = Model_Node_At(L.end);
        // Signed distance of the centroid from the line, the lever arm of its flow. Example: a
        // wall from (0, 0) to (0, 100) carries all of Vz, and the centroid is (30, 50). Then r =
        // -30, the integral of q_z is -1 because S_y is negative from the top down, and ym = 30 -
        // 30 = 0, which is on the wall.
        const double r = ((q.y - p.y) * (zs - p.z) - (q.z - p.z) * (ys - p.y)) / L.length;
        ym -= r * Simpson(L.length, [&](int k) { return L.q_z[static_cast<std::size_t>(k)]; });
        zm += r * Simpson(L.length, [&](int k) { return L.q_y[static_cast<std::size_t>(k)]; });
    }
    if (!(m.run_options & DWQB_OPT_GIVEN_SHEAR_CENTRE)) {
        S.yM = std::fabs(ym) < 1e-10 ? 0 : ym;
        S.zM = std::fabs(zm) < 1e-10 ? 0 : zm;
    }
    // Starting at 0 means the minima are never positive and the maxima never negative.
    S.q_min = S.q_max = S.tau_min = S.tau_max = 0;
    for (const DwqbLine& L : m.lines)
        for (int k = 0; k < kDwqbPoints; ++k)
            for (double q : {L.q_y[static_cast<std::size_t>(k)], L.q_z[static_cast<std::size_t>(k)]}) {
                S.q_min = std::min(S.q_min, q);
                S.q_max = std::max(S.q_max, q);
                const double tau = L.t > 0 ? q / L.t : q;
                S.tau_min = std::min(S.tau_min, tau);
                S.tau_max = std::max(S.tau_max, tau);
            }
    return 0;
}

// Warping shear flows of a unit warping moment, with the cell correction.
int Warping_Shear_Flows() {
    DwqbModel& m = Driver_Model();
    // Iw and the warping ordinates at the line ends must be in place before this runs; with Iw = 0
    // the flows are set to 0.
    const double Iw = Dwqb_Section_Values.Iw;
    Walk_First_Moments({Moment::Somega});
    for (DwqbLine& L : m.lines)
        for (int k = 0; k < kDwqbPoints; ++k)
            L.q_omega[static_cast<std::size_t>(k)] = Iw != 0 ? L.S_omega[static_cast<std::size_t>(k)] / Iw : 0;
    const int n = m.n_cells;
    if (n < 1) return 0;
    if (!Prepare_Cell_Buffer(n)) return DWQB_ERR_CELL_BUFFER;
    DwqbCellBuffer& B = Dwqb_Cell_Buffer();
    // The matrix is assembled anew, because the elimination for the shear flows has altered the
    // earlier one.
    Assemble_Cell_Matrix(B.matrix(), n);
    double* r = B.rhs(0);
    for (int i = 0; i < n; ++i)
        for (const DwqbCellEntry& e : m.cell_loops[static_cast<std::size_t>(i)]) {
            if (e.line < 0) continue;
            const DwqbLine& L = m.lines[static_cast<std::size_t>(e.line)];
            r[i] += Dwqb_Cell_Entry_Sign(e) * Simpson(L.length, [&](int k) { return L.q_omega[static_cast<std::size_t>(k)] / L.t; });
        }
    Dwqb_Solve_Cells1(B.matrix(), r, n);
    for (int i = 0; i < n; ++i)
        for (const DwqbCellEntry& e : m.cell_loops[static_cast<std::size_t>(i)]) {
            if (e.line < 0) continue;
            DwqbLine& L = m.lines[static_cast<std::size_t>(e.line)];
            const int s = Dwqb_Cell_Entry_Sign(e);
            for (double& q : L.q_omega) q -= s * r[i];
        }
    return 0;
}

// The code stays in the model, so a later Dwqb_Calc_Section returns it at entry until the state is
// set back to 0.
int Fail(int code) {
    Driver_Model().state = code;
    return code;
}

// The outline mode: the real wall outlines organised as a tree of parts and
// lines, integrated line by line and summed over the tree.
int Outline_Mode() {
    DwqbModel& m = Driver_Model();
    Dwqb_Winged_Edge_Structure();
    Dwqb_Set_Line_Outlines();
    Reset_Dwqb_Outline_State();
    for (DwqbNode& n : m.nodes) {
        n.counter = n.use_count;
        n.flags &= ~0x2000;
        n.part_omega = 0;
    }
    // the wall strips of the plastic axes and the plate strands
    for (DwqbLine& L : m.lines) L.area = L.length * L.t;
    // A section whose part tree or shear chains cannot be built has no
    // values: that is an error, not a result.
    if (int rc = Dwqb_Init_Result_Buffer()) return Fail(rc);
    DwqbPartNode* root = Dwqb_Part_Tree_Root();
    if (!root) return Fail(DWQB_ERR_RESULT_BUFFER);
    // The sums over the tree come first: the section values and the second moments taken from the
    // root below depend on them.
    Dwqb_Sum_Group_Integrals(root);
    DwqbOutlineState& st = Dwqb_Outline_State();
    Dwqb_Calc_Section_Values(root, root->raw(), &st.whole);
    st.whole_set = true;
    namespace V = dwqb_v;
    const double second[6] = {root->v[V::A2], root->v[V::Y2], root->v[V::Z2],
                              root->v[V::YY2], root->v[V::YZ2], root->v[V::ZZ2]};
    Dwqb_Calc_Principal_Record(second, &st.principal);
    Dwqb_Sweep_Groups();  // ends with the warping integrals
    Dwqb_Calc_Warping_Shear_Flows();
    Dwqb_Finish_Section_Values();
    // The second search runs only if the first returns exactly 2 and the root has a single child.
    if (Dwqb_Find_Plate_Strands(true, 0) == 2 && root->child_count() == 1) Dwqb_Find_Plate_Strands(true, 1);
    return 0;
}

}  // namespace

int Dwqb_Calc_Section() {
    DwqbModel& m = Driver_Model();
    DwqbSectionValuesRecord& S = Dwqb_Section_Values;
    m.run_options = m.description.options;
    m.exact_walls = Dwqb_Exact_Wall_Strips != 0 || (m.run_options & DWQB_OPT_EXACT_WALLS);
    // Taken before any step writes to the record, so the values found at entry remain available
    // after the record has been overwritten.
    m.given = {S.A, S.ys, S.zs, S.alpha, S.I1, S.I2, S.W1_top, S.W1_bottom, S.W2_pos, S.W2_neg,
               S.It, S.Iw, S.Iw_c, S.yM, S.zM, S.r_omega, S.A_omega_z, S.A_omega_y, S.Wpl_y, S.Wpl_z};
    // The outline values of an earlier section go first, so that a run that
    // stops early leaves none behind to be taken for this section's.
    Reset_Dwqb_Outline_State();
    if (m.state != 0) return m.state;
    if (m.nodes.empty() || m.lines.empty()) return Fail(DWQB_ERR_EMPTY);
    const bool outline = (m.run_options & DWQB_OPT_OUTLINE) || Dwqb_Force_Triangulation;
    // A line counts as of zero length relative to the size of the section.
    double lo_y = m.nodes[0].y, hi_y = lo_y, lo_z = m.nodes[0].z, hi_z = lo_z;
    for (const DwqbNode& n : m.nodes) {
        lo_y = std::min(lo_y, n.y);
        hi_y = std::max(hi_y, n.y);
        lo_z = std::min(lo_z, n.z);
        hi_z = std::max(hi_z, n.z);
    }
    const double size = std::max(hi_y - lo_y, hi_z - lo_z);
    for (DwqbLine& L : m.lines) {
        const DwqbNode& a = Model_Node_At(L.start);
        const DwqbNode& b = Model_Node_At(L.end);
        // Set here for both modes, since later steps divide by the length and the thickness.
        L.length = std::hypot(b.y - a.y, b.z - a.z);
        // For a section of size 200, lengths up to 2e-7 fail. The negated comparison also refuses
        // NaN, and it catches nodes that all coincide, where size and length are both 0.
        if (!(L.length > 1e-9 * size)) return Fail(DWQB_ERR_POINT_LINE);
        if (!(L.t > 0)) return Fail(DWQB_ERR_THICKNESS);
    }
    // The outline mode leaves here, before the connectivity test and the cell search.
    if (outline) return Outline_Mode();
    // connectivity from the first node
    std::vector<char> reached(m.nodes.size(), 0);
    reached[0] = 1;
    // Each pass spreads the mark across lines with one marked end. A pass that changes something
    // reaches at least one new node, so the loop ends. A node without any line stays unmarked and
    // fails the test below.
    for (bool more = true; more;) {
        more = false;
        for (const DwqbLine& L : m.lines) {
            const std::size_t a = static_cast<std::size_t>(L.start), b = static_cast<std::size_t>(L.end);
            if (reached[a] != reached[b]) {
                reached[a] = reached[b] = 1;
                more = true;
            }
        }
    }
    if (std::find(reached.begin(), reached.end(), 0) != reached.end()) return Fail(DWQB_ERR_NOT_CONNECTED);
    // A code already set in the model is more specific and wins over the general one.
    if (Dwqb_Find_Cells() < 0) return m.state != 0 ? m.state : Fail(DWQB_ERR_NOT_CONNECTED);
    S.n_cells = m.n_cells;
    double A = 0, ys = 0, zs = 0;
    Area_And_Extents(A, ys, zs);
    // The inertias need the centroid found just before, and the shear flows in turn need the
    // inertias.
    if (int rc = Dwqb_Calc_Centre_Line_Values(ys, zs, A)) return rc;
    if (int rc = Shear_Flows_And_Torsion(A, ys, zs)) return Fail(rc);
    Dwqb_Calc_Warping(A, ys, zs);
    if (int rc = Warping_Shear_Flows()) return Fail(rc);
    // The given plastic moduli count only as a pair: if either is 0, both are calculated.
    if (!((m.run_options & DWQB_OPT_GIVEN_WPL) && S.Wpl_y != 0 && S.Wpl_z != 0)) Dwqb_Calc_Plastic_Axes(A, ys, zs);
    Dwqb_Find_Plate_Strands(false, 0);
    return 0;
}

int Dwqb_Calc_Section_And_Invalidate() {
    const int rc = Dwqb_Calc_Section();
    // Done after a failed run as well, because the shared section values may by then be partly
    // overwritten. The hook is optional.
    if (Steel_Section_Hooks.invalidate) Steel_Section_Hooks.invalidate();
    return rc;
}
