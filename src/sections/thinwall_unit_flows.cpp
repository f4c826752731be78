// Unit shear flows of the parts in the outline mode: the first moments turned
// into the flows of unit shear forces, the circulating flows of the closed
// cells, their resultants and shear-deformation values; the sectorial first
// moments turned into the flow of a unit warping torsion.

#include "sections/thinwall_unit_flows.h"

#include "base/counted_alloc.h"
#include "sections/thinwall_cells.h"
#include "sections/thinwall_geometry.h"
#include "sections/thinwall_integrals.h"
#include "sections/thinwall_topology.h"

#include <algorithm>
#include <cmath>

namespace {

DwqbModel& Flow_Model() { return Dwqb_Model(); }

// Answers null for an index outside the vector, so a line with a missing node can be recognised by
// its callers. The pointer holds only as long as the node vector is not resized.
DwqbNode* Flow_Node_At(int index) {
    DwqbModel& m = Flow_Model();
    if (index < 0 || static_cast<std::size_t>(index) >= m.nodes.size()) return nullptr;
    return &m.nodes[static_cast<std::size_t>(index)];
}

DwqbLine* Line_At(int index) {
    DwqbModel& m = Flow_Model();
    if (index < 0 || static_cast<std::size_t>(index) >= m.lines.size()) return nullptr;
    return &m.lines[static_cast<std::size_t>(index)];
}

// Centre-line point and length-scaled tangent of a line at u.
void Point_And_Tangent(const DwqbLine& line, double u, double* y, double* z, double* Ly, double* Lz) {
    // The tangent is rescaled to the line length, so that the mean of q * Ly over [-1, 1] is
    // directly the integral of q dy. A vanishing tangent gives 0 for both components instead of a
    // division by zero.
    const DwqbLineGeometry& g = line.geometry;
    Dwqb_Geometry_Point_At(&g, y, z, u);
    double dy = 0, dz = 0;
    Dwqb_Geometry_Tangent(u, 0, &g, &dy, &dz);
    const double n = std::hypot(dy, dz);
    *Ly = n > 0 ? g.length * dy / n : 0;
    *Lz = n > 0 ? g.length * dz / n : 0;
}

// Mean over [-1, 1] (integral over the centre line, the integrands carrying
// the length) of `count` integrands, by pieces.
template <class F>
void Integrate(const DwqbLine& line, int count, double* out, F&& integrands) {
    for (int k = 0; k < count; ++k) out[k] = 0;
    const int pieces = Dwqb_Line_Pieces(line.geometry.n_arc);
    // The fixed buffer limits `count` to 11; the callers keep to that.
    double values[11];
    for (int i = 1; i <= pieces; ++i)
        for (std::size_t k = 0; k < kDwqbGaussNodes.size(); ++k) {
            for (double& v : values) v = 0;
            // Maps a Gauss node into piece i of the interval. With two pieces the centres are -0.5
            // and 0.5 and the half width is 0.5, so the pieces cover [-1, 0] and [0, 1].
            integrands((2.0 * i - 1) / pieces - 1 + kDwqbGaussNodes[k] / pieces, values);
            for (int j = 0; j < count; ++j) out[j] += kDwqbGaussHalfWeights[k] * values[j] / pieces;
        }
}

}  // namespace

// Writes the first `count` entries of a fixed list, and callers rely on its order: 0 to 2 serve
// the cell equations, 3 to 6 are the force resultants, 7 is the torque about the origin, and 8 to
// 10 are the quadratic terms in the order yy, zz, yz. With a bad count or a record without a line,
// `out` is left untouched.
void Dwqb_Line_Shear_Integrands(const DwqbPartNode* record, int count, double u, double* out) {
    const DwqbLine* line = Dwqb_Record_Line(record);
    if (!line || !out || count <= 0 || count > 11) return;
    double f[5] = {0, 0, 0, 0, 0};
    Dwqb_Line_Flows_At(record, 0, f, u, 0, false);
    const double qy = f[0], qz = f[1], qt = f[2], inv_t = f[4];
    const double L = line->geometry.length;
    double y = 0, z = 0, Ly = 0, Lz = 0;
    Point_And_Tangent(*line, u, &y, &z, &Ly, &Lz);
    const double all[11] = {qy * L * inv_t, qz * L * inv_t, L * inv_t,      qy * Ly,
                            qz * Ly,        qy * Lz,        qz * Lz,        qt * (y * Lz - z * Ly),
                            qy * qy * L * inv_t, qz * qz * L * inv_t, qy * qz * L * inv_t};
    for (int k = 0; k < count; ++k) out[k] = all[k];
}

// Counterpart of the shear integrands for the warping flow. Entry 0 is the closure term, 1 the
// moment about (py, pz), 2 and 3 the force resultants and 4 the quadratic term.
void Dwqb_Line_Warping_Integrands(const DwqbPartNode* record, int count, double u, double py, double pz,
                                  double* out) {
    const DwqbLine* line = Dwqb_Record_Line(record);
    if (!line || !out || count <= 0 || count > 5) return;
    double w[5] = {0, 0, 0, 0, 0};
    Dwqb_Line_Warp_Values_At(record, 0, w, u, 0, 0, false);
    const double qw = w[3], inv_t = w[4];
    const double L = line->geometry.length;
    double y = 0, z = 0, Ly = 0, Lz = 0;
    Point_And_Tangent(*line, u, &y, &z, &Ly, &Lz);
    const double all[5] = {qw * L * inv_t, (y - py) * Lz * qw + (pz - z) * Ly * qw, qw * Ly, qw * Lz,
                           qw * qw * L * inv_t};
    // A count of 2 answers 0 in the second place instead of the moment; other counts take the
    // leading entries of the list.
    if (count == 2) {
        out[0] = all[0];
        out[1] = 0;
        return;
    }
    for (int k = 0; k < count; ++k) out[k] = all[k];
}

// Nothing is written when the record has no line, so callers with an uninitialised array test
// Dwqb_Record_Line beforehand.
void Dwqb_Integrate_Line(const DwqbPartNode* record, int count, double* out) {
    const DwqbLine* line = Dwqb_Record_Line(record);
    if (!line || !out || count <= 0 || count > 11) return;
    Integrate(*line, count, out, [&](double u, double* v) { Dwqb_Line_Shear_Integrands(record, count, u, v); });
}

// ------------------------------------------------------------------ cells of a part

int Dwqb_Line_Side_Cell(const DwqbLine& line, bool left) {
    // A face is named by its first line together with the side on which its walk started, because
    // one line can be the first line of two faces. The answer is an index into the current cell
    // buffer, so it is valid only while the cells of this part are registered; an outer face gives
    // -1.
    const int flags = left ? line.left_flags : line.right_flags;
    const int face = left ? line.left_face : line.right_face;
    if (!(flags & FACE_CELL) || face < 0) return -1;
    const DwqbCellBuffer& b = Dwqb_Cell_Buffer();
    for (int k = 0; k < b.count; ++k) {
        const DwqbCellListEntry& e = b.cells[static_cast<std::size_t>(k)];
        if (e.first_line == face && (e.side_word & 0x30) == (flags & 0x30)) return k;
    }
    return -1;
}

// A cell is entered only by the line that is its first line, so it appears once although several
// walls border it.
int Dwqb_Register_Part_Cells(const DwqbPartNode* part) {
    if (!part || !part->is_group() || part->children.empty()) return 0;
    for (const DwqbPartNode* child : part->children) {
        if (!child || child->is_group() || child->line < 0) continue;
        const DwqbLine* L = Line_At(child->line);
        if (!L) continue;
        const int self = child->line;
        const bool left_cell = L->left_face == self && (L->left_flags & FACE_CELL);
        const bool right_cell = L->right_face == self && (L->right_flags & FACE_CELL);
        if (left_cell) {
            if (!Dwqb_Realloc_Cells_Buffer(self, L->left_flags)) return 0;
            // When both sides name this line and carry the same start bits, they are one cell that
            // was just entered. Different start bits mean a second cell that starts on the same
            // line.
            if (right_cell && (L->right_flags & 0x30) != (L->left_flags & 0x30))
                if (!Dwqb_Realloc_Cells_Buffer(self, L->right_flags)) return 0;
        } else if (right_cell) {
            if (!Dwqb_Realloc_Cells_Buffer(self, L->right_flags)) return 0;
        }
    }
    return 1;
}

namespace {

// Circulation equations of a part's cells: flexibility f = int ds/t, and per
// load case the closure term of the open flow round the cell.
void Assemble_Cells(const DwqbPartNode* part, int cases) {
    DwqbCellBuffer& b = Dwqb_Cell_Buffer();
    const int n = b.count;
    double* Mx = b.matrix();
    for (const DwqbShearSlot& m : part->members) {
        const DwqbPartNode* R = Dwqb_Line_Record(m.line);
        const DwqbLine* L = Dwqb_Record_Line(R);
        if (!L) continue;
        const double f = R->v[dwqb_flow::FLEX];
        // With three cases these are the closure terms of the two unit shear forces and of the
        // twist, the last one taken from the warping difference along the line. With one case only
        // e[0] is read, and it holds the warping term.
        const double e[3] = {cases == 3 ? R->v[dwqb_flow::E_Y] : R->samples.extra[dwqb_flow::E_W], R->v[dwqb_flow::E_Z],
                             R->samples.warp_start - R->samples.warp_end};
        const int r = Dwqb_Line_Side_Cell(*L, false), l = Dwqb_Line_Side_Cell(*L, true);
        if (r >= 0) {
            // The sign tells whether the cell loop runs along the line or against it. Apply_Cells
            // uses the opposite sign, which belongs to the same convention, so both must be
            // changed together.
            const double sr = (L->right_flags & FACE_RIGHT) ? 1 : -1;
            for (int c = 0; c < cases; ++c) b.rhs(c)[r] += sr * e[c];
            Mx[static_cast<std::size_t>(r) * n + r] += f;
            if (l >= 0) {
                // A wall between two cells couples them, with -1 when the FACE_RIGHT bits of its
                // sides differ. If both sides belong to the same cell and the bits differ, the
                // four additions give f - f - f + f = 0: such a wall does not take part in the
                // circulation.
                const double kappa = ((L->right_flags ^ L->left_flags) & FACE_RIGHT) ? -1 : 1;
                Mx[static_cast<std::size_t>(r) * n + l] += kappa * f;
                Mx[static_cast<std::size_t>(l) * n + r] += kappa * f;
            }
        }
        if (l >= 0) {
            const double sl = (L->left_flags & FACE_RIGHT) ? 1 : -1;
            for (int c = 0; c < cases; ++c) b.rhs(c)[l] += sl * e[c];
            Mx[static_cast<std::size_t>(l) * n + l] += f;
        }
    }
}

// Superposes the solved circulations on the open flows. A wall between two cells passes through
// the side loop twice and receives both contributions.
void Apply_Cells(const DwqbPartNode* part, int cases) {
    DwqbCellBuffer& b = Dwqb_Cell_Buffer();
    for (const DwqbShearSlot& m : part->members) {
        DwqbPartNode* R = Dwqb_Line_Record(m.line);
        const DwqbLine* L = Dwqb_Record_Line(R);
        if (!L) continue;
        DwqbLineSamples& s = R->samples;
        const double f = R->v[dwqb_flow::FLEX];
        for (bool left : {false, true}) {
            const int k = Dwqb_Line_Side_Cell(*L, left);
            if (k < 0) continue;
            const int flags = left ? L->left_flags : L->right_flags;
            // Opposite to the assembly sign, because the circulation has to cancel the closure
            // term. For a single cell with closure 6 and flexibility 3 the solution is 2, and 6 -
            // 3 * 2 = 0 remains.
            const double tau = (flags & FACE_RIGHT) ? -1 : 1;
            if (cases == 3) {
                for (int c = 0; c < 2; ++c) {
                    // The circulating flow is constant along a wall, so both end values get the
                    // same amount.
                    s.q_yz[0][static_cast<std::size_t>(c)] += tau * b.rhs(c)[k];
                    s.q_yz[1][static_cast<std::size_t>(c)] += tau * b.rhs(c)[k];
                }
                s.q_t[0] += tau * b.rhs(2)[k];
                s.q_t[1] += tau * b.rhs(2)[k];
                s.cell_term += tau * b.rhs(2)[k];
                // The added twist flow changes the warping difference by flow times flexibility.
                // Only the end value is moved here, so neighbouring lines no longer agree until
                // Dwqb_Calc_Part_Warping runs again.
                s.warp_end -= tau * f * b.rhs(2)[k];
            } else {
                // The inner samples of q_w are deviations from the straight line between the end
                // values, so a constant flow leaves them unchanged.
                s.q_w[0] += tau * b.rhs(0)[k];
                s.q_w[1] += tau * b.rhs(0)[k];
            }
        }
    }
}

// The cells of a part with `cases` right-hand sides (3: the two unit shear
// forces and the twist; 1: the warping torsion); the number of cells.
int Solve_Part_Cells(DwqbPartNode* part, int cases) {
    // The buffer is shared by all parts, so its count is reset first. The values are cleared only
    // after registration, when the number of cells is known, and before assembly adds to them.
    DwqbCellBuffer& b = Dwqb_Cell_Buffer();
    b.count = 0;
    if (!Dwqb_Register_Part_Cells(part) || b.count == 0) return b.count;
    Dwqb_Clear_Cell_Values();
    Assemble_Cells(part, cases);
    if (cases == 3) Dwqb_Solve_Cells3(b.matrix(), b.rhs(0), b.rhs(1), b.rhs(2), b.count);
    else Dwqb_Solve_Cells1(b.matrix(), b.rhs(0), b.count);
    Apply_Cells(part, cases);
    return b.count;
}

// kPartValue is a bit of the node flags and marks a node whose part_omega is valid. kMemberDone is
// a bit of the slot flags and marks a line already fitted to its neighbours.
constexpr int kPartValue = 0x2000;
constexpr int kMemberDone = 0x100000;

}  // namespace

// ------------------------------------------------------------------ warping continuity

void Dwqb_Calc_Part_Warping(DwqbPartNode* part) {
    // The warping of each line is known only up to a constant. One node is given a value, then
    // lines are shifted as a whole until they agree with the nodes already valued. A shift keeps
    // the difference between the two ends, so the twist closure terms are not affected.
    if (!part || part->members.empty()) return;
    // Marks from a previous run would look like known values, so the nodes of the whole model are
    // cleared.
    for (DwqbNode& n : Flow_Model().nodes) {
        n.flags &= ~kPartValue;
        n.part_omega = 0;
    }
    for (DwqbShearSlot& m : part->members) m.flags &= ~kMemberDone;
    auto set = [](DwqbNode* n, double w) {
        n->part_omega = w;
        n->flags |= kPartValue;
    };
    // Seed.
    bool seeded = false;
    for (DwqbShearSlot& m : part->members) {
        DwqbPartNode* R = Dwqb_Line_Record(m.line);
        const DwqbLine* L = Dwqb_Record_Line(R);
        if (!L) continue;
        DwqbNode* S = Flow_Node_At(L->start);
        DwqbNode* E = Flow_Node_At(L->end);
        if (!S && !E) continue;
        // The seed is placed on the node from which the sweep below takes its value for this kind
        // of line: the start for a normal line, the far end for a line leaving a junction. The
        // seed line itself is then fitted with a zero shift.
        if (!(m.flags & DWQB_CHAIN_JUNCTION)) {
            if (S) set(S, R->samples.warp_start);
            else set(E, R->samples.warp_end);
        } else if (!(m.flags & DWQB_CHAIN_BACKWARD)) {
            if (!E) continue;
            if (S == E) set(S, R->samples.warp_start);
            else set(E, R->samples.warp_end);
        } else {
            if (!S) continue;
            set(S, R->samples.warp_start);
        }
        seeded = true;
        break;
    }
    if (!seeded) return;
    int done = 0;
    // Lines are not necessarily stored in an order that follows the connections, so the sweep is
    // repeated. It ends because every further round must mark at least one new line.
    for (;;) {
        int done_now = 0;
        for (DwqbShearSlot& m : part->members) {
            if (m.flags & kMemberDone) continue;
            DwqbPartNode* R = Dwqb_Line_Record(m.line);
            const DwqbLine* L = Dwqb_Record_Line(R);
            if (!L) continue;
            DwqbNode* S = Flow_Node_At(L->start);
            DwqbNode* E = Flow_Node_At(L->end);
            if (!S || !E) continue;
            DwqbLineSamples& s = R->samples;
            const bool hs = S->flags & kPartValue, he = E->flags & kPartValue;
            bool adjusted = false;
            if (!(m.flags & DWQB_CHAIN_JUNCTION)) {
                if (hs && !he) {
                    // The end is shifted before the start is overwritten, since the shift needs
                    // the old start. Example: a line running from 2 to 7 at a node with value 5
                    // becomes 5 to 10.
                    s.warp_end += S->part_omega - s.warp_start;
                    s.warp_start = S->part_omega;
                    set(E, s.warp_end);
                    adjusted = true;
                } else if (he && !hs) {
                    s.warp_start += E->part_omega - s.warp_end;
                    s.warp_end = E->part_omega;
                    set(S, s.warp_start);
                    adjusted = true;
                }
            } else if (!(m.flags & DWQB_CHAIN_BACKWARD)) {
                // A line marked as leaving a junction takes its constant from the far node and
                // does not pass a value to the junction node.
                if (he) {
                    s.warp_start += E->part_omega - s.warp_end;
                    s.warp_end = E->part_omega;
                    adjusted = true;
                }
            } else if (hs) {
                s.warp_end += S->part_omega - s.warp_start;
                s.warp_start = S->part_omega;
                adjusted = true;
            }
            if (adjusted) {
                m.flags |= kMemberDone;
                ++done_now;
            }
        }
        done += done_now;
        if (done_now == 0) break;
    }
    // Lines that could not be fitted are only reported; their values stay as they were.
    if (done != part->member_count())
        Print_Log("_Calc_Part_Warping: mlines(=%d) != nlines(=%d)\n", done, part->member_count());
}

// ------------------------------------------------------------------ unit shear flows of a part

void Dwqb_Part_Shear_Flows(DwqbPartNode* P, DwqbSweepBuffer* B) {
    if (!P || !B || P->members.empty()) return;
    // The sums in B run on over several parts. The state at entry is kept so that this part's own
    // share can be found by subtraction at the end.
    const std::array<double, 8> entry = B->sums;
    const DwqbSectionValues& W = B->whole;
    const DwqbSectionValues& G = B->group;
    double a_ = W.Iy, b_ = W.Iz, c_ = W.Iyz, d = 0;
    Dwqb_Regularise_2x2(&a_, &b_, &c_, &d);
    // k1 to k4 relate the inertia of the part to that of the whole section. If the part is the
    // whole section and d is the inverse of Iy * Iz - Iyz * Iyz, then k1 = k4 = 1 and k2 = k3 = 0.
    const double k1 = (W.Iy * G.Iz - W.Iyz * G.Iyz) * d;
    const double k2 = (W.Iz * G.Iyz - G.Iz * W.Iyz) * d;
    const double k3 = (W.Iy * G.Iyz - W.Iyz * G.Iy) * d;
    const double k4 = (W.Iz * G.Iy - W.Iyz * G.Iyz) * d;
    const double c = std::cos(G.alpha), s = std::sin(G.alpha);
    // The limit is relative to the part's own size. A part with I_eta = 1000 and I_zeta = 0.00005
    // has a tolerance of about 0.0001, so a and b stay 0 instead of growing out of a division by
    // almost nothing.
    const double tol = 1e-7 * (std::fabs(G.I_eta) + std::fabs(G.I_zeta));
    double a = 0, b = 0, e = 0, f = 0;
    if (std::fabs(G.I_zeta) > tol) {
        a = -(c * k1 + s * k3) / G.I_zeta;
        b = -(c * k2 + s * k4) / G.I_zeta;
    }
    if (std::fabs(G.I_eta) > tol) {
        e = -(c * k3 - s * k1) / G.I_eta;
        f = -(c * k4 - s * k2) / G.I_eta;
    }
    for (const DwqbShearSlot& m : P->members) {
        DwqbPartNode* R = Dwqb_Line_Record(m.line);
        if (!Dwqb_Record_Line(R)) continue;
        // On entry q_yz holds first moments about the part's principal axes, afterwards the flows
        // for the two unit forces. The conversion overwrites its input, so it needs freshly
        // computed moments on every run. The braces build both new values from the old pair before
        // either is replaced.
        for (auto& q : R->samples.q_yz) q = {a * q[0] + e * q[1], b * q[0] + f * q[1]};
        double v[3];
        // The cell equations need only these three integrals of the still open flow.
        Dwqb_Integrate_Line(R, 3, v);
        R->v[dwqb_flow::E_Y] = v[0];
        R->v[dwqb_flow::E_Z] = v[1];
        R->v[dwqb_flow::FLEX] = v[2];
    }
    Dwqb_Calc_Part_Warping(P);
    const int cells = Solve_Part_Cells(P, 3);
    // The cell solution has moved the warping at line ends, so continuity is restored once more.
    // Without cells the first pass remains valid.
    if (cells > 0) Dwqb_Calc_Part_Warping(P);
    P->cells = cells;
    B->cells += cells;
    for (const DwqbShearSlot& m : P->members) {
        DwqbPartNode* R = Dwqb_Line_Record(m.line);
        if (!Dwqb_Record_Line(R)) continue;
        double v[11];
        // Integrated again over the final flow, which also replaces the closure terms of the open
        // flow stored above.
        Dwqb_Integrate_Line(R, 11, v);
        R->v[dwqb_flow::E_Y] = v[0];
        R->v[dwqb_flow::E_Z] = v[1];
        R->v[dwqb_flow::FLEX] = v[2];
        R->v[dwqb_flow::R1] = v[3];
        R->v[dwqb_flow::R2] = v[4];
        R->v[dwqb_flow::R3] = v[5];
        R->v[dwqb_flow::R4] = v[6];
        R->v[dwqb_flow::TORQUE] = v[7];
        for (int k = 0; k < 4; ++k) B->sums[static_cast<std::size_t>(k)] += v[3 + k];
        B->sums[7] += v[7];
        // The quadratic terms change order here: B->sums holds yy, yz, zz in 4 to 6, while the
        // integrals come as yy, zz, yz.
        B->sums[4] += v[8];
        B->sums[5] += v[10];
        B->sums[6] += v[9];
        const double A2 = R->v[dwqb_v::A2];
        R->v[dwqb_flow::K_YY] = v[8] * A2;
        R->v[dwqb_flow::K_ZZ] = v[9] * A2;
        R->v[dwqb_flow::K_YZ] = v[10] * A2;
    }
    for (int k = 0; k < 4; ++k)
        P->v[static_cast<std::size_t>(dwqb_flow::R1 + k)] = B->sums[static_cast<std::size_t>(k)] - entry[static_cast<std::size_t>(k)];
    P->v[dwqb_flow::TORQUE] = B->sums[7] - entry[7];
    // The part's own A2 is used with the summed integrals, so its K values are not the sum of the
    // K values of its lines.
    const double A2 = P->v[dwqb_v::A2];
    P->v[dwqb_flow::K_YY] = (B->sums[4] - entry[4]) * A2;
    P->v[dwqb_flow::K_YZ] = (B->sums[5] - entry[5]) * A2;
    P->v[dwqb_flow::K_ZZ] = (B->sums[6] - entry[6]) * A2;
}

// Answers 1 also for a missing part or buffer, which is simply passed over.
int Dwqb_Part_Shear_Flows_Visit(DwqbPartNode* part, void* buffer) {
    if (part && buffer) Dwqb_Part_Shear_Flows(part, static_cast<DwqbSweepBuffer*>(buffer));
    return 1;
}

// ------------------------------------------------------------------ unit warping torsion

namespace {

constexpr int kNodeReached = 0x1000;

// Partial integral of omega t ds (omega about the shear centre) from the
// line's start to xi.
double Warping_Moment_Up_To(const DwqbPartNode* R, const DwqbLine& line, double xi) {
    // lambda is the covered fraction of the line, and sigma runs from -1 to xi while x runs over
    // [-1, 1]. For constant thickness t and ordinate w the result is lambda * length * t * w, so
    // xi = 0 gives half of the full line and xi = -1 gives 0.
    const double lambda = (xi + 1) / 2;
    return lambda * 2 * Dwqb_Gauss_Mean(Dwqb_Line_Pieces(line.geometry.n_arc), [&](double x) {
        const double sigma = (x + 1) * lambda - 1;
        double w[5] = {0, 0, 0, 0, 0};
        Dwqb_Line_Warp_Values_At(R, 2, w, sigma, 0, 0, false);
        return Dwqb_Line_Thickness_At(&line, sigma) / 2 * line.geometry.length * w[0];
    });
}

}  // namespace

// Accumulates sectorial first moments along the chains by way of the node sums S[2]. The lines
// that feed a node must be visited before the line that carries its sum onwards. The results are
// still moments; Dwqb_Part_Warping_Shear_Flows scales them into flows.
int Dwqb_Line_Warping_Moments(DwqbShearSlot* member, void* user) {
    auto* C = static_cast<DwqbWarpingContext*>(user);
    if (!member || !C) return 1;
    DwqbPartNode* R = Dwqb_Line_Record(member->line);
    const DwqbLine* line = Dwqb_Record_Line(R);
    if (!line) return 1;
    DwqbLineSamples& s = R->samples;
    const double S = Warping_Moment_Up_To(R, *line, 1);
    for (std::size_t j = 0; j < kDwqbSamplePoints.size(); ++j) {
        const double x = kDwqbSamplePoints[j];
        // Stored as the deviation from the straight line between the end values. With S = 8 and a
        // partial integral of 5 at x = 0, the sample is 5 - 4 = 1.
        s.q_w[2 + j] = Warping_Moment_Up_To(R, *line, x) - (1 + x) / 2 * S;
    }
    DwqbNode* start = Flow_Node_At(line->start);
    DwqbNode* end = Flow_Node_At(line->end);
    const bool fresh = (member->flags & DWQB_CHAIN_JUNCTION) != 0;
    if (!(member->flags & DWQB_CHAIN_BACKWARD)) {
        // A line that leaves a junction starts from 0; another line takes over what has gathered
        // at its start node.
        s.q_w[0] = (!fresh && start) ? start->S[2] : 0;
        s.q_w[1] = s.q_w[0] + S;
        if (end) end->S[2] += s.q_w[1];
    } else {
        // The chain runs from end to start, so the values change sign against the line's
        // direction. With S = 8 and 3 arriving at the end, the line gets -11 at its start and -3
        // at its end, still a rise of 8, and the start node receives 11.
        const double in = (!fresh && end) ? end->S[2] : 0;
        s.q_w[0] = -(S + in);
        s.q_w[1] = -in;
        if (start) start->S[2] += S + in;
    }
    if (start) start->flags |= kNodeReached;
    if (end) end->flags |= kNodeReached;
    // Extremes of the ordinate about the shear centre.
    for (int i = 0; i < 12; ++i) {
        // Twelve equally spaced points including both ends are examined, and the first one
        // initialises the extremes. The result is thus a sampled value and does not locate a peak
        // between two points.
        double w[5] = {0, 0, 0, 0, 0};
        Dwqb_Line_Warp_Values_At(R, 2, w, -1 + 2.0 * i / 11, 0, 0, false);
        if (i == 0 || w[0] < R->v[dwqb_v::OMEGA_MIN]) R->v[dwqb_v::OMEGA_MIN] = w[0];
        if (i == 0 || w[0] > R->v[dwqb_v::OMEGA_MAX]) R->v[dwqb_v::OMEGA_MAX] = w[0];
    }
    // extremes_set is cleared on entry to a group, so the first line that follows replaces the old
    // values instead of being compared with them.
    if (!C->extremes_set || R->v[dwqb_v::OMEGA_MIN] < C->omega_min) C->omega_min = R->v[dwqb_v::OMEGA_MIN];
    if (!C->extremes_set || R->v[dwqb_v::OMEGA_MAX] > C->omega_max) C->omega_max = R->v[dwqb_v::OMEGA_MAX];
    C->extremes_set = true;
    return 1;
}

// Runs after the lines of the part have their moments, and turns them into flows in place. The
// order matters: scale, integrate the closure term, solve the cells, then integrate everything
// again with the circulation included.
int Dwqb_Part_Warping_Shear_Flows(DwqbPartNode* P, void* user) {
    auto* C = static_cast<DwqbWarpingContext*>(user);
    if (!P || !C) return 1;
    const double entry[4] = {C->moment, C->qw_y, C->qw_z, C->qw_qq};
    // With Iw = 0 the factor is 0, so all open warping flows vanish and no division by zero takes
    // place.
    const double k = C->Iw != 0 ? -1 / C->Iw : 0;
    const double py = C->shear_centre[0], pz = C->shear_centre[1];
    for (const DwqbShearSlot& m : P->members) {
        DwqbPartNode* R = Dwqb_Line_Record(m.line);
        const DwqbLine* line = Dwqb_Record_Line(R);
        if (!line) continue;
        for (double& q : R->samples.q_w) q *= k;
        double v = 0;
        Integrate(*line, 1, &v, [&](double u, double* out) { Dwqb_Line_Warping_Integrands(R, 1, u, py, pz, out); });
        R->samples.extra[dwqb_flow::E_W] = v;
    }
    // Uses the same cell buffer as the shear flows, this time with a single right-hand side.
    Solve_Part_Cells(P, 1);
    for (const DwqbShearSlot& m : P->members) {
        DwqbPartNode* R = Dwqb_Line_Record(m.line);
        const DwqbLine* line = Dwqb_Record_Line(R);
        if (!line) continue;
        double v[5];
        Integrate(*line, 5, v, [&](double u, double* out) { Dwqb_Line_Warping_Integrands(R, 5, u, py, pz, out); });
        R->samples.extra[dwqb_flow::E_W] = v[0];
        R->samples.extra[dwqb_flow::QW_Y] = v[2];
        R->samples.extra[dwqb_flow::QW_Z] = v[3];
        C->moment += v[1];
        C->qw_y += v[2];
        C->qw_z += v[3];
        C->qw_qq += v[4];
        R->samples.extra[dwqb_flow::QW_QQ] = v[4] * Dwqb_Node_Torsion_Constant(*R);
    }
    // C collects over all parts, so the values at entry are subtracted to leave the share of this
    // part.
    P->samples.extra[dwqb_flow::QW_Y] = C->qw_y - entry[1];
    P->samples.extra[dwqb_flow::QW_Z] = C->qw_z - entry[2];
    P->samples.extra[dwqb_flow::QW_QQ] = (C->qw_qq - entry[3]) * Dwqb_Node_Torsion_Constant(*P);
    if (C->extremes_set) {
        P->v[dwqb_v::OMEGA_MIN] = C->omega_min;
        P->v[dwqb_v::OMEGA_MAX] = C->omega_max;
        // The part extremes are merged into those of the root here, because the next group resets
        // only the part extremes.
        if (!C->root_set) {
            C->root_min = C->omega_min;
            C->root_max = C->omega_max;
            C->root_set = true;
        } else {
            C->root_min = std::min(C->root_min, C->omega_min);
            C->root_max = std::max(C->root_max, C->omega_max);
        }
    }
    return 1;
}

// Prepares a warping run: fixes the shear centre and Iw, then clears the node sums to which the
// lines will add. It has to run before the first line is visited, since leftover sums would be
// carried into the new chains.
int Dwqb_Shear_Centre_Of_Group(DwqbPartNode* group, void* context) {
    auto* C = static_cast<DwqbWarpingContext*>(context);
    if (!group || !C) return 1;
    Dwqb_Calc_Shear_Centre(Dwqb_Node_Shear_Integrals(*group), group->v[dwqb_v::OMEGA_MIN],
                           group->v[dwqb_v::OMEGA_MAX], &C->shear_centre);
    const double A2 = group->v[dwqb_v::A2];
    // A value that is tiny against the cube of A2 is treated as zero. For A2 = 20 the limit is
    // 0.000001 * 8000 = 0.008; below it Iw is 0 and the warping flows are suppressed.
    if (std::fabs(C->shear_centre[4]) < 1e-6 * std::fabs(A2 * A2 * A2)) C->shear_centre[4] = 0;
    C->Iw = C->shear_centre[4];
    for (DwqbNode& n : Flow_Model().nodes) {
        n.counter = n.use_count;
        n.S[2] = 0;
        n.flags &= ~kNodeReached;
    }
    return 1;
}

// One context for the whole program. Its contents stay readable after a run and are replaced by
// the next Dwqb_Calc_Warping_Shear_Flows.
DwqbWarpingContext& Dwqb_Warping_Context() {
    static DwqbWarpingContext context;
    return context;
}

// Leaves the outline state's shear centre untouched when the tree has no root group with children,
// and still answers 1.
int Dwqb_Calc_Warping_Shear_Flows() {
    DwqbWarpingContext& C = Dwqb_Warping_Context();
    C = DwqbWarpingContext{};
    DwqbPartNode* root = Dwqb_Part_Tree_Root();
    if (!root || !root->is_group() || root->children.empty()) return 1;
    // Must precede the visit, because the callbacks read the shear centre and Iw from the context.
    Dwqb_Shear_Centre_Of_Group(root, &C);
    DwqbPartVisitor visitor;
    visitor.group_pre = [](DwqbPartNode*, void* u) {
        static_cast<DwqbWarpingContext*>(u)->extremes_set = false;
        return 1;
    };
    visitor.member = Dwqb_Line_Warping_Moments;
    visitor.group_post = Dwqb_Part_Warping_Shear_Flows;
    // Both user slots lead to the same context, so the line and group callbacks work on common
    // sums.
    visitor.user2 = &C;
    visitor.user4 = &C;
    for (DwqbPartNode* part : root->children)
        if (part && !Visit_Section_Part_Tree(part, visitor)) break;
    // The visit begins at the children of the root, so the root's own totals are written here
    // instead of by the group callback.
    root->samples.extra[dwqb_flow::QW_Y] = C.qw_y;
    root->samples.extra[dwqb_flow::QW_Z] = C.qw_z;
    root->samples.extra[dwqb_flow::QW_QQ] = C.qw_qq * Dwqb_Node_Torsion_Constant(*root);
    if (C.root_set) {
        root->v[dwqb_v::OMEGA_MIN] = C.root_min;
        root->v[dwqb_v::OMEGA_MAX] = C.root_max;
    }
    DwqbOutlineState& state = Dwqb_Outline_State();
    // Calculated a second time because the root's ordinate extremes, which enter the calculation,
    // may have been replaced just above. This result goes to the outline state, while the context
    // keeps the one used during the visit.
    Dwqb_Calc_Shear_Centre(Dwqb_Node_Shear_Integrals(*root), root->v[dwqb_v::OMEGA_MIN], root->v[dwqb_v::OMEGA_MAX],
                           &state.shear_centre);
    state.shear_centre_set = true;
    return 1;
}
