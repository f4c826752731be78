// The solve: check, subdivision, node numbering, assembly of one symmetric
// band matrix, one right-hand side per load case, a single banded
// elimination for all right-hand sides, and the three result sets.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <new>

#include "solver/solver.h"
#include "solver/vector_kernels.h"

namespace {

// Works on one shared module state: the element chain, whose last entry is an end marker, the
// equation storage, the result sets and the status. A solve must run in order: subdivide the
// chain, allocate for a fixed number of columns, iterate assembly and elimination, then derive
// results. The elimination overwrites the loads in B with displacements, from which the hooks
// compute beam, support and condition values. Element physics comes in entirely through hooks, and
// most of them may be unset. Both the single-column combination solve and the solve with one
// column per load case end up in Solve_Right_Hand_Sides.
SolverModuleState& Solve_State() { return Solver_Module; }
std::vector<std::unique_ptr<SolverElement>>& Solve_Chain() { return Solve_State().Solver_Element_List; }

std::string Format(const char* fmt, double a, double b) {
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

// Turns a failed allocation into a return value so that callers can release their storage. A limit
// of 0 means no limit; a count above a nonzero limit is refused before v is touched.
bool Try_Assign(std::vector<double>& v, std::size_t count) {
    if (Solve_State().allocation_limit != 0 && count > Solve_State().allocation_limit) return false;
    try {
        v.assign(count, 0.0);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

SolverMessage Message(int cls, int type) {
    SolverMessage m;
    m.cls = cls;
    m.type = type;
    return m;
}

// Number of elements before the end marker.
int Element_Count() { return static_cast<int>(Solve_Chain().size()) - 1; }

bool Has_Item(const SolverElement& e, int kind) {
    for (const auto& item : e.items)
        if (item->kind == kind) return true;
    return false;
}

// What the right-hand sides of a solve are made of: column c takes the
// loads of each listed slot with its factor. The solve of all load cases has
// one column per slot with factor 1; a combination has one column.
struct SlotFactor {
    int slot;
    double factor;
};
// The right-hand sides of one solve, with the caller's callback of each iteration.
struct RhsPlan {
    // One entry per right-hand side. A column may list several slots, and a slot may appear in
    // several columns with different factors.
    std::vector<std::vector<SlotFactor>> columns;
    int limit_argument = 0;                       // handed to the iteration count
    std::function<void(int iteration)> before_iteration;  // may define loads
};

// --- subdivision -----------------------------------------------------------

SolverElement* Split_At(SolverElement& e, double x) {
    // Find_Or_Split_Element splits the element that holds x; x lies inside e.
    return Find_Or_Split_Element(x) ? Next_Element(e) : nullptr;
}

// Splits e into m equal pieces; returns the last piece.
SolverElement* Split_Even(SolverElement* e, int m) {
    // The ends are read before the first split, so the cuts are measured from the original element
    // and not from a piece that has already become shorter.
    const double xa = e->xa, xe = e->xe, len = xe - xa;
    SolverElement* cur = e;
    for (int i = 1; i < m; ++i) {
        // With len = 6 and m = 4 the cuts lie at 1.5, 3 and 4.5 behind xa. Multiplying i afresh
        // for each cut keeps rounding errors from adding up.
        const double x = xa + i * len / m;
        // A cut that reaches the end within the integer tolerance would leave an empty last piece,
        // so the splitting stops there.
        if (Solver_Integer_Position(x) + Solve_State().int_tolerance >= Solver_Integer_Position(xe)) break;
        // A cut that falls on the start of the current piece is skipped, but later cuts may still
        // be far enough away.
        if (Solver_Integer_Position(x) - Solve_State().int_tolerance <= Solver_Integer_Position(cur->xa)) continue;
        SolverElement* n = Split_At(*cur, x);
        if (!n) break;
        cur = n;
    }
    return cur;
}

int Even_Pieces(double len, double h) {
    int m = static_cast<int>(len / h + 0.9);
    if (m % 2 != 0) ++m;
    return m;
}

// Chooses a piece count k for each element from its varying section and from the divisions hook,
// splits it in the chain and moves its end flag to the last piece. Element indices and the chain
// length change here, so nothing derived from them may be kept across this call.
void Subdivide(int n_div) {
    if (n_div <= 0) n_div = 5;
    auto& hooks = Solve_State().Solver_Element_Hooks;
    // The count is read again on each pass because splitting lengthens the chain.
    for (int i = 0; i < Element_Count(); ++i) {
        SolverElement* e = Solve_Chain()[i].get();
        const double L = e->xe - e->xa;
        const double c = e->ce - e->ca;
        int k = 0;
        // Only an element that varies with growing c is divided for its section. With c = 1 and
        // n_div = 5, k becomes 5 and Even_Pieces later makes 6 of it; with c = 0.25, k is
        // int(1.75) = 1 and the section asks for no split.
        if (e->varies && c > 0) {
            const double piece = L / (c * n_div);
            if (piece > 0 && piece < L) k = static_cast<int>(c * n_div + 0.5);
        }
        std::vector<double> lengths;
        if (hooks.get_divisions) {
            int count = 0;
            // The hook returns a minimum for k and may also fill lengths with pieces of given
            // size.
            const int minimum = hooks.get_divisions(*e, count, lengths);
            k = std::max(k, minimum);
            // Only the first count lengths are valid. A hook that fills the vector but leaves
            // count at 0 therefore gives no lengths.
            if (count >= 0 && static_cast<std::size_t>(count) < lengths.size()) lengths.resize(count);
        }
        if (k <= 1 && lengths.empty()) continue;
        // Saved before the first split, since the flag has to end up on the last piece only.
        const int end_flag = e->end_flag;
        // k can still be 0 or 1 here when only lengths were given; the maximum avoids a division
        // by zero.
        const double h = L / std::max(k, 1);
        if (k > 1) {
            SolverMessage m = Message(16, SOLVER_MSG_DIVIDE);
            m.x = e->xa;
            m.xe = e->xe;
            m.count = k;
            Send_Detail_Message(m);
        }
        SolverElement* last = e;
        if (!lengths.empty()) {
            // Pieces of given lengths first, each divided into pieces of at most h.
            double x = e->xa;
            SolverElement* cur = e;
            for (double piece : lengths) {
                // The lengths add up to cut positions: lengths 2 and 3 in an element from 0 to 10
                // cut at 2 and 5 and leave the rest from 5 to 10.
                x += piece;
                // Lengths that reach or pass the end of the remaining piece are dropped together
                // with those after them.
                if (Solver_Integer_Position(x) + Solve_State().int_tolerance >= Solver_Integer_Position(cur->xe)) break;
                // The cut at x comes first, so that cur ends at x and its even division stays
                // inside the given length. next already points to the remainder and is not
                // affected by dividing cur.
                SolverElement* next = Split_At(*cur, x);
                if (k > 1) Split_Even(cur, Even_Pieces(cur->xe - cur->xa, h));
                if (!next) break;
                cur = next;
            }
            // The remainder behind the last given length is divided by the same h, and its last
            // piece closes the original element.
            last = k > 1 ? Split_Even(cur, Even_Pieces(cur->xe - cur->xa, h)) : cur;
        } else {
            last = Split_Even(e, Even_Pieces(L, h));
        }
        // The pieces lie next to each other in the chain, so the index range covers exactly the
        // original element. Inner cuts get flag 0 and hence no result point of their own at their
        // end.
        for (int j = e->index; j <= last->index; ++j) Solve_Chain()[j]->end_flag = 0;
        last->end_flag = end_flag;
        // Continues behind the new pieces; otherwise they would be divided again.
        i = last->index;
    }
    // Reports the chain as it will be solved, with element numbers counted from 1.
    for (int i = 0; i < Element_Count(); ++i) {
        const SolverElement& e = *Solve_Chain()[i];
        SolverMessage m = Message(16, SOLVER_MSG_ELEMENT);
        m.count = i + 1;
        m.x = e.xa;
        m.xe = e.xe;
        m.ca = e.ca;
        m.ce = e.ce;
        m.flag = e.end_flag;
        Send_Detail_Message(m);
    }
}

// Empties a result set or the equation storage but keeps its memory for
// the next solve of a similar size (no values survive).
void Empty_Keep_Storage(SolverResultSet& r) {
    // clear() sets the size to 0 and leaves the capacity, so the next assign of a similar size
    // need not allocate.
    r.x.clear();
    r.elements.clear();
    r.values.clear();
    r.count = r.n = r.vpp = 0;
}
void Empty_Keep_Storage(SolverEquations& q) {
    for (auto* v : {&q.A, &q.D1, &q.D2, &q.B, &q.F, &q.U}) v->clear();
    q.outer.clear();
    q.own.clear();
    q.neq = q.width = q.n = 0;
}

// --- allocation -------------------------------------------------------------

bool Alloc_Equation_System(int n) {
    // Numbers the nodes along the chain and sizes the band matrix. outer[i] is the node on the
    // system side of the start of element i, own[i] is the element's own start node and own[i] + 1
    // its own end node. They differ only where a coupling condition separates the element from the
    // system.
    auto& q = Solve_State().Solver_Equation_Storage;
    Empty_Keep_Storage(q);
    const int E = Element_Count();
    const int d = Solve_State().dofs;
    q.outer.assign(static_cast<std::size_t>(E) + 1, 0);
    q.own.assign(static_cast<std::size_t>(E) + 1, 0);
    int o = 0;
    for (int i = 0; i < E; ++i) {
        const SolverElement& e = *Solve_Chain()[i];
        q.outer[i] = o;
        q.own[i] = o + (Has_Item(e, CONDITION_COUPLING_START) ? 1 : 0);
        // The next outer node is the element's own end node, or one further if an end coupling
        // needs a second node. Two elements with an end coupling on the first give own = 0, 2 and
        // outer = 0, 2, 3: node 1 is the end of the first element, node 2 the system behind the
        // coupling, and there are 4 nodes.
        o = q.own[i] + 1 + (Has_Item(e, CONDITION_COUPLING_END) ? 1 : 0);
    }
    // The end marker has no length; both of its entries name the last node.
    q.outer[E] = q.own[E] = o;
    const int nodes = o + 1;
    q.neq = nodes * d;
    // Elements and couplings join only neighbouring nodes, so two coupled equations are at most 2d
    // - 1 apart. A row holds the diagonal at position 0 and the upper entries behind it: with d =
    // 2 and 4 nodes, A has 8 rows of 4 values.
    q.width = 2 * d;
    q.n = n;
    const std::size_t neq = static_cast<std::size_t>(q.neq);
    const std::size_t rhs = neq * static_cast<std::size_t>(n);
    if (!Try_Assign(q.A, neq * q.width) || !Try_Assign(q.D1, neq) || !Try_Assign(q.D2, neq) ||
        !Try_Assign(q.B, rhs) || !Try_Assign(q.F, rhs) || !Try_Assign(q.U, rhs)) {
        // A partly allocated system is discarded as a whole, which also leaves neq and n at their
        // initial values.
        q = SolverEquations{};
        Solver_Print("Speicher f\x81r Gleichungssystem kann nicht allokiert werden\n");
        return false;
    }
    return true;
}

// Beam result points: q intervals per element, a point of its own at the
// end of an element that ends at a node of the system.
bool Alloc_Beam_Results(double dx, int n) {
    // Fills x and elements point by point in chain order. Compute_Beam_Results and
    // Compute_Condition_Results rely on that order and on the result_point_count stored in each
    // element.
    auto& r = Solve_State().Beam_Results;
    Empty_Keep_Storage(r);
    if (dx <= 0) dx = 0.1;
    r.n = n;
    r.vpp = 2 * Solve_State().dofs + Solve_State().extra_values;
    try {
        for (int i = 0; i < Element_Count(); ++i) {
            SolverElement& e = *Solve_Chain()[i];
            const double L = e.xe - e.xa;
            // Number of intervals, rounded up unless the excess is within about 0.05 dx, and at
            // least 1. L = 1 with dx = 0.3 gives int(4.28) = 4 intervals, so the spacing becomes
            // 0.25.
            const int q = std::max(1, static_cast<int>((L + 0.95 * dx) / dx));
            e.result_point_count = e.end_flag == 1 ? q + 1 : q;
            for (int k = 0; k < q; ++k) {
                // The end x = xe is left out here, because it coincides with the first point of
                // the next element. Only an end flag of 1 adds it below.
                r.x.push_back(e.xa + k * L / q);
                // The result sets hold plain pointers into the chain, so they are valid only as
                // long as these elements exist.
                r.elements.push_back(&e);
            }
            if (e.end_flag == 1) {
                r.x.push_back(e.xe);
                r.elements.push_back(&e);
            }
        }
    } catch (const std::bad_alloc&) {
        r = SolverResultSet{};
        return false;
    }
    r.count = static_cast<int>(r.x.size());
    if (!Try_Assign(r.values, static_cast<std::size_t>(n) * r.count * r.vpp)) {
        r = SolverResultSet{};
        return false;
    }
    if (n == 0) r.values.clear();
    return true;
}

// Support and condition points: one per element (end marker included) whose
// start node carries a boundary record, respectively a point-condition record.
void Alloc_Point_Results(SolverResultSet& r, int vpp, int n, bool support) {
    // Unlike the beam results, a failed allocation here is not returned to the caller but goes to
    // Solver_Out_Of_Memory.
    Empty_Keep_Storage(r);
    r.n = n;
    r.vpp = vpp;
    try {
        for (auto& ptr : Solve_Chain()) {
            SolverElement& e = *ptr;
            // The test looks at the start of an element. The support at the far end of the system
            // is found through the end marker, which is why the loop takes the whole chain.
            if (support ? !e.boundary : !e.point_condition) continue;
            r.x.push_back(e.xa);
            r.elements.push_back(&e);
        }
        r.count = static_cast<int>(r.x.size());
    } catch (const std::bad_alloc&) {
        Solver_Out_Of_Memory();
    }
    if (!Try_Assign(r.values, static_cast<std::size_t>(n) * r.count * vpp)) Solver_Out_Of_Memory();
}

void Alloc_Support_Results(int n) {
    Alloc_Point_Results(Solve_State().Support_Results, 2 * Solve_State().dofs + Solver_Support_Extra_Values, n, true);
}

void Alloc_Condition_Results(int n) { Alloc_Point_Results(Solve_State().Condition_Results, 2 * Solve_State().dofs, n, false); }

// --- assembly ---------------------------------------------------------------

// Adds the upper triangle of a size x size matrix K at equation row r0.
void Add_Block(int r0, std::span<const double> K, int size) {
    // K is read as symmetric: only entries with b >= a are used and whatever stands below the
    // diagonal is ignored. An entry (a, b) goes to row r0 + a at offset b - a, so size may not
    // exceed the band width 2d.
    auto& q = Solve_State().Solver_Equation_Storage;
    for (int a = 0; a < size; ++a) {
        const int r = r0 + a;
        if (r >= q.neq) break;
        for (int b = a; b < size; ++b) {
            if (r0 + b >= q.neq) break;
            q.A.at(static_cast<std::size_t>(r) * q.width + (b - a)) += K[a * size + b];
        }
    }
}

// Adds K (d x d) coupling node m1 with node m2 > m1 (the off-diagonal block).
void Add_Coupling_Block(int m1, int m2, std::span<const double> K, int d) {
    // The full d x d block is needed, because both of its triangles lie above the diagonal of the
    // system matrix. For neighbouring nodes and d = 3 the offset c - r runs from 1 to 5, inside
    // the width of 6.
    auto& q = Solve_State().Solver_Equation_Storage;
    for (int a = 0; a < d; ++a)
        for (int b = 0; b < d; ++b) {
            const int r = m1 * d + a, c = m2 * d + b;
            if (c - r >= q.width || c - r < 0) continue;
            q.A.at(static_cast<std::size_t>(r) * q.width + (c - r)) += K[a * d + b];
        }
}

// The diagonal is the first value of a band row. The reference is valid until A is resized.
double& Diag(int r) {
    auto& q = Solve_State().Solver_Equation_Storage;
    return q.A.at(static_cast<std::size_t>(r) * q.width);
}

// Adds element, condition and boundary stiffness in this order, because D1 must show the elements
// alone and D2 the finished diagonal. The arrays must have been zeroed before. Returns the upper
// bound for the pivot tolerance.
double Assemble_Stiffness() {
    auto& q = Solve_State().Solver_Equation_Storage;
    auto& hooks = Solve_State().Solver_Element_Hooks;
    const int d = Solve_State().dofs;
    const int E = Element_Count();
    std::vector<double> K(static_cast<std::size_t>(4 * d * d));
    std::vector<double> Kd(static_cast<std::size_t>(d * d));
    for (int i = 0; i < E && hooks.element_stiffness; ++i) {
        std::fill(K.begin(), K.end(), 0.0);
        if (hooks.element_stiffness(*Solve_Chain()[i], K)) Add_Block(q.own[i] * d, K, 2 * d);
    }
    double base = 0;
    for (int r = 0; r < q.neq; ++r) {
        // Taken before springs and supports are added, so that a very stiff support does not raise
        // the tolerance that decides whether a pivot is zero.
        q.D1[r] = std::fabs(Diag(r));
        base = std::max(base, q.D1[r]);
    }
    base *= 1e-9;
    for (int i = 0; i < E; ++i) {
        for (auto& item : Solve_Chain()[i]->items) {
            // Kinds 2 to 5 act at a point and use a d x d matrix; the other kinds act along the
            // element and use a 2d x 2d matrix like the element stiffness.
            if (item->kind >= 2 && item->kind <= 5) {
                if (!hooks.point_condition_stiffness) continue;
                std::fill(Kd.begin(), Kd.end(), 0.0);
                if (!hooks.point_condition_stiffness(*item, Kd)) continue;
                if (item->kind == 2 || item->kind == 3) {
                    // Kinds 2 and 3 stiffen a node on the system side: the outer node at the start
                    // or at the end of the element.
                    Add_Block((item->kind == 2 ? q.outer[i] : q.outer[i + 1]) * d, Kd, d);
                    continue;
                }
                // Kinds 4 and 5 connect the element's own node with the outer one, at the start or
                // at the end. m1 is the lower node number, as Add_Coupling_Block requires.
                const int m1 = item->kind == 4 ? q.outer[i] : q.own[i] + 1;
                const int m2 = item->kind == 4 ? q.own[i] : q.own[i] + 2;
                Add_Block(m1 * d, Kd, d);
                Add_Block(m2 * d, Kd, d);
                // A spring between two nodes acts on the difference of their displacements: K on
                // both diagonal blocks and -K between them. A stiffness of 100 gives the rows
                // (100, -100) and (-100, 100).
                std::vector<double> neg(Kd);
                for (double& v : neg) v = -v;
                Add_Coupling_Block(m1, m2, neg, d);
            } else if (hooks.condition_item_stiffness) {
                std::fill(K.begin(), K.end(), 0.0);
                if (hooks.condition_item_stiffness(*item, K)) Add_Block(q.own[i] * d, K, 2 * d);
            }
        }
    }
    // Supports act on the outer node, so that a coupling lies between them and the element. The
    // end marker is included for the last node.
    for (int i = 0; i <= E && hooks.boundary_stiffness; ++i) {
        std::fill(Kd.begin(), Kd.end(), 0.0);
        if (hooks.boundary_stiffness(*Solve_Chain()[i], Kd)) Add_Block(q.outer[i] * d, Kd, d);
    }
    std::vector<double> diag(std::max(d, 11));
    for (int i = 0; i <= E && hooks.boundary_diagonal; ++i) {
        SolverElement& e = *Solve_Chain()[i];
        if (!e.boundary || e.boundary == Solver_Empty_Marker()) continue;
        std::fill(diag.begin(), diag.end(), 0.0);
        std::fill(Kd.begin(), Kd.end(), 0.0);
        // Bit 1 of the result says that diag is to be used, bit 2 that Kd is to be added.
        const int flags = hooks.boundary_diagonal(e, diag, Kd);
        const int r0 = q.outer[i] * d;
        if (flags & 2) Add_Block(r0, Kd, d);
        if (flags & 1)
            for (int k = 0; k < d && r0 + k < q.neq; ++k) {
                // A value of 0 or more is a spring added to the diagonal. A negative value is a
                // sign to remove the equation: the diagonal is set to 0, which wipes out earlier
                // contributions, and the elimination then gives this displacement the value 0.
                // This must come after the other additions to the row.
                if (diag[k] >= 0)
                    Diag(r0 + k) += diag[k];
                else
                    Diag(r0 + k) = 0.0;
            }
    }
    // Exactly 0 marks an equation as removed. The elimination changes A, so the mark has to be
    // kept separately.
    for (int r = 0; r < q.neq; ++r) q.D2[r] = std::fabs(Diag(r));
    return base;
}

// --- elimination ------------------------------------------------------------

}  // namespace

// All right-hand sides at once, no pivoting; removed (D2 = 0) and singular
// equations get the solution 0. Exposed for the benchmark.
void Solve_Banded_System(SolverEquations& q, double tolerance_base, SolverStatus& status) {
    const int neq = q.neq, W = q.width, n = q.n;
    const std::size_t nn = static_cast<std::size_t>(n);
    // The loops below use raw pointers without range checks, so a mismatch in sizes must stop
    // here.
    if (q.A.size() != static_cast<std::size_t>(neq) * W || q.B.size() != static_cast<std::size_t>(neq) * nn ||
        q.D1.size() != static_cast<std::size_t>(neq) || q.D2.size() != static_cast<std::size_t>(neq))
        throw std::logic_error("Solve_Banded_System: storage does not match the system");
    // The sizes are checked above; every index below stays inside them.
    double* A = q.A.data();
    double* B = q.B.data();
    const double* D1 = q.D1.data();
    const double* D2 = q.D2.data();
    double smallest_negative = 0;
    for (int r = 0; r < neq; ++r) {
        // End of the band of row r, cut off at the last equation.
        const int e = std::min(neq, r + W);
        double* Ar = A + static_cast<std::size_t>(r) * W;  // Ar[k - r] = A(r, k)
        if (D2[r] == 0.0) {
            // The cleared pivot tells the back substitution to write 0 for this equation.
            std::fill(Ar, Ar + (e - r), 0.0);
            continue;
        }
        const double p = Ar[0];
        // Relative to the row's own element stiffness: D1 = 2e6 with a base of 0.005 gives 0.002.
        // Where no element stiffens the equation, D1 and the tolerance are 0 and only an exact
        // zero pivot counts as singular.
        const double tol = std::min(1e-9 * D1[r], tolerance_base);
        if (std::fabs(p) <= tol) {
            // Only the first singular equation is recorded. The elimination goes on without it,
            // and later iterations do not overwrite the record.
            if (!(status.flags & 1)) {
                status.flags |= 1;
                status.singular_equation = r;
                status.singular_tolerance = tol;
            }
            std::fill(Ar, Ar + (e - r), 0.0);
            continue;
        }
        // A negative pivot does not stop the elimination. Among several in one pass the one
        // closest to 0 is reported: of -5, -2 and -8 it is -2.
        if (p < -tol && (status.negative_equation < 0 || std::fabs(p) < smallest_negative)) {
            status.flags |= 2;
            status.negative_equation = r;
            status.negative_pivot = p;
            smallest_negative = std::fabs(p);
        }
        const double* Br = B + static_cast<std::size_t>(r) * nn;
        for (int j = r + 1; j < e; ++j) {
            if (D2[j] == 0.0) continue;
            // The lower triangle is not stored; by symmetry A(j, r) equals A(r, j), which is Ar[j
            // - r]. For the rows (4, 2) and (2, 3) with loads 8 and 7, f is 0.5, the second pivot
            // becomes 2 and its load 3.
            const double f = Ar[j - r] / p;
            if (f == 0.0) continue;
            double* Aj = A + static_cast<std::size_t>(j) * W;  // Aj[k - j] = A(j, k)
            // Only columns from j on are updated, which keeps the work inside the upper band.
            // Removed columns are skipped.
            for (int k = j; k < e; ++k)
                if (D2[k] != 0.0) Aj[k - j] -= Ar[k - r] * f;
            double* Bj = B + static_cast<std::size_t>(j) * nn;
            // B stores the n values of one equation side by side, so one factor serves the whole
            // row of load cases.
            for (std::size_t l = 0; l < nn; ++l) Bj[l] -= Br[l] * f;
        }
    }
    // Back substitution from the last equation, replacing the loads in B by the solution. In the
    // example above x1 = 3 / 2 = 1.5 and x0 = (8 - 2 * 1.5) / 4 = 1.25.
    for (int r = neq - 1; r >= 0; --r) {
        const double* Ar = A + static_cast<std::size_t>(r) * W;
        double* Br = B + static_cast<std::size_t>(r) * nn;
        // Pivot 0 here means removed or singular; the load of such an equation is discarded.
        if (Ar[0] == 0.0) {
            std::fill(Br, Br + nn, 0.0);
            continue;
        }
        const int e = std::min(neq, r + W);
        for (int j = r + 1; j < e; ++j) {
            if (A[static_cast<std::size_t>(j) * W] == 0.0) continue;
            const double a = Ar[j - r];
            if (a == 0.0) continue;
            const double* Bj = B + static_cast<std::size_t>(j) * nn;
            for (std::size_t l = 0; l < nn; ++l) Br[l] -= a * Bj[l];
        }
        const double inv = 1.0 / Ar[0];
        for (std::size_t l = 0; l < nn; ++l) Br[l] *= inv;
    }
}

namespace {

// --- results ----------------------------------------------------------------

StridedValues Node_Rows(std::vector<double>& M, int node, int n) {
    // View of the equations from a node onward, with row k as its k-th component and the column as
    // the load case. With d = 2 and n = 3, node 2 starts at value 12. A node beyond the storage
    // gives an empty view.
    const int d = Solve_State().dofs;
    const std::size_t off = static_cast<std::size_t>(node) * d * n;
    if (off > M.size()) return StridedValues{{}, n, 1};
    return StridedValues{std::span<double>(M).subspan(off), n, 1};
}

void Compute_Beam_Results() {
    auto& r = Solve_State().Beam_Results;
    auto& hooks = Solve_State().Solver_Element_Hooks;
    if (r.count <= 0 || r.n <= 0) return;
    if (r.x.empty() || r.values.empty()) {
        Solver_Print("Speicher f\x81r Ergebnisse ist nicht allokiert\n");
        return;
    }
    std::fill(r.values.begin(), r.values.end(), 0.0);
    if (!hooks.beam_results_at) return;
    // Values are ordered by load case, then point, then component. With 100 points of 8 values the
    // stride is 800, and component 3 of point 5 in case 2 stands at 1600 + 40 + 3 = 1643.
    const int lc_stride = r.count * r.vpp;
    int j = 0;
    for (int i = 0; i < Element_Count(); ++i) {
        SolverElement& e = *Solve_Chain()[i];
        // j runs through the points in the order in which Alloc_Beam_Results created them, so k
        // only counts how many belong to this element.
        for (int k = 0; k < e.result_point_count && j < r.count; ++k, ++j) {
            StridedValues out{std::span<double>(r.values).subspan(static_cast<std::size_t>(j) * r.vpp), 1,
                              lc_stride};
            hooks.beam_results_at(e, r.x[j], out, r.n);
        }
    }
}

void Compute_Support_Results(const RhsPlan& plan) {
    auto& r = Solve_State().Support_Results;
    auto& q = Solve_State().Solver_Equation_Storage;
    auto& hooks = Solve_State().Solver_Element_Hooks;
    const int d = Solve_State().dofs, n = q.n;
    if (r.count <= 0 || n <= 0) return;
    std::fill(r.values.begin(), r.values.end(), 0.0);
    // B holds the solution without the prescribed displacements. They are added to a copy, so B
    // stays as the elimination left it.
    q.U = q.B;
    // Prescribed displacements enter each column as their loads do.
    std::map<int, std::vector<std::pair<int, double>>> uses;
    // Inverts the plan from columns to slots, so that a prescribed displacement finds the columns
    // that use its slot.
    for (int c = 0; c < n && c < static_cast<int>(plan.columns.size()); ++c)
        for (const SlotFactor& sf : plan.columns[c]) uses[sf.slot].emplace_back(c, sf.factor);
    for (int i = 0; i < static_cast<int>(Solve_Chain().size()); ++i)
        for (auto& pd : Solve_Chain()[i]->prescribed) {
            // A displacement whose slot no column uses has no effect. Otherwise 0.01 with a factor
            // of 1.5 adds 0.015.
            const auto it = uses.find(pd->slot);
            if (it == uses.end()) continue;
            StridedValues u = Node_Rows(q.U, q.outer[i], n);
            for (const auto& [column, factor] : it->second)
                for (int k = 0; k < d && k < static_cast<int>(pd->values.size()); ++k)
                    u(k, column) += factor * pd->values[k];
        }
    // Neighbouring elements get the same rows of F at their common outer node. F was zeroed at the
    // start of the last iteration, so contributions added by the hook start from 0. This must
    // precede support_results, which reads F.
    if (hooks.element_end_forces)
        for (int i = 0; i < Element_Count(); ++i)
            hooks.element_end_forces(*Solve_Chain()[i], n, Node_Rows(q.F, q.outer[i], n), Node_Rows(q.F, q.outer[i + 1], n));
    if (!hooks.support_results) return;
    const int lc_stride = r.count * r.vpp;
    for (int j = 0; j < r.count; ++j) {
        SolverElement& e = *r.elements[j];
        StridedValues out{std::span<double>(r.values).subspan(static_cast<std::size_t>(j) * r.vpp), 1, lc_stride};
        hooks.support_results(e, n, Node_Rows(q.U, q.outer[e.index], n), Node_Rows(q.F, q.outer[e.index], n), out);
    }
}

void Compute_Condition_Results() {
    auto& r = Solve_State().Condition_Results;
    auto& b = Solve_State().Beam_Results;
    auto& hooks = Solve_State().Solver_Element_Hooks;
    if (r.count <= 0 || r.n <= 0) return;
    std::fill(r.values.begin(), r.values.end(), 0.0);
    // These results are derived from the beam values, so Compute_Beam_Results has to run first.
    if (!hooks.condition_results || b.count <= 0) return;
    // First beam point of every element (the end marker reads the point at L).
    std::vector<int> first(Solve_Chain().size(), b.count - 1);
    int j = 0;
    for (int i = 0; i < Element_Count(); ++i) {
        // Point counts of 4, 4 and 5 give first points 0, 4 and 8; the end marker keeps 12, the
        // last of the 13 points.
        first[i] = std::min(j, b.count - 1);
        j += Solve_Chain()[i]->result_point_count;
    }
    for (int k = 0; k < r.count; ++k) {
        SolverElement& e = *r.elements[k];
        StridedValues beam{std::span<double>(b.values).subspan(static_cast<std::size_t>(first[e.index]) * b.vpp), 1,
                           b.count * b.vpp};
        StridedValues out{std::span<double>(r.values).subspan(static_cast<std::size_t>(k) * r.vpp), 1,
                          r.count * r.vpp};
        hooks.condition_results(e, r.n, beam, out);
    }
}

void Report_Solver_Status() {
    const auto& st = Solve_State().Solver_Status;
    const auto& q = Solve_State().Solver_Equation_Storage;
    const int d = Solve_State().dofs;
    auto locate = [&](int eq, SolverMessage& m) {
        m.x = -1;
        m.label = "???";
        if (eq < 0 || eq >= q.neq || d <= 0) return;
        // Takes the first element whose own start node is not before the wanted node. A node at
        // the end of an element thus gets the x of the next start, which is the same place.
        for (int i = 0; i < static_cast<int>(Solve_Chain().size()); ++i)
            if (q.own[i] >= eq / d) {
                m.x = Solve_Chain()[i]->xa;
                break;
            }
        m.label = Solver_Displacement_Label(Get_Equation_Component(eq % d));
    };
    if (st.flags & 1) {
        SolverMessage m = Message(4, SOLVER_MSG_SINGULAR);
        locate(st.singular_equation, m);
        m.value = st.singular_tolerance;
        Send_Solver_Message(m);
    }
    if (st.flags & 2) {
        SolverMessage m = Message(4, SOLVER_MSG_NEGATIVE_PIVOT);
        locate(st.negative_equation, m);
        m.value = st.negative_pivot;
        Send_Solver_Message(m);
    }
    if (st.flags & 4) {
        SolverMessage m = Message(4, SOLVER_MSG_NO_CONVERGENCE);
        m.count = st.iterations;
        m.count2 = st.iteration_limit;
        Send_Solver_Message(m);
    }
    const SolverDeviation* devs[2] = {&st.displacement, &st.force};
    // A limit of 0 switches the report off. The message count is 1 for displacements and 2 for
    // forces.
    for (int k = 0; k < 2; ++k)
        if (devs[k]->limit > 0 && devs[k]->deviation > devs[k]->limit) {
            SolverMessage m = Message(4, SOLVER_MSG_DEVIATION);
            m.count = k + 1;
            m.x = devs[k]->x;
            m.label = devs[k]->label;
            m.value = devs[k]->deviation;
            m.limit = devs[k]->limit;
            Send_Solver_Message(m);
        }
}

// Runs the iterations for the columns of the plan and fills the result sets. The storage must
// already be allocated with as many columns as the plan has; nothing is allocated for the system
// here.
void Solve_Right_Hand_Sides(const RhsPlan& plan) {
    auto& s = Solve_State();
    auto& q = s.Solver_Equation_Storage;
    auto& hooks = s.Solver_Element_Hooks;
    const int d = s.dofs, n = q.n, E = Element_Count();
    s.Solver_Status = SolverStatus{};
    const int limit = hooks.iteration_count ? hooks.iteration_count(plan.limit_argument) : 1;
    s.Solver_Status.iteration_limit = limit;
    SolverMessage start = Message(8, SOLVER_MSG_SOLVING);
    start.count = limit;
    start.count2 = n;
    Send_Solver_Message(start);
    if (hooks.init_condition_item)
        for (auto& e : Solve_Chain())
            for (auto& item : e->items) {
                int flag = 1;
                hooks.init_condition_item(*item, flag);
            }
    std::vector<double> r(static_cast<std::size_t>(2 * d));
    int it = 0;
    bool converged = true;
    // At least one pass is made, even if the hook returns a limit of 0 or less.
    for (; it < std::max(limit, 1); ++it) {
        // Must come before the grouping below, since the callback may remove and create loads and
        // the groups hold plain pointers to them.
        if (plan.before_iteration) plan.before_iteration(it);
        // Loads grouped by slot, in definition order (the loads of the
        // internal load cases may change from one iteration to the next).
        std::map<int, std::vector<SolverLoad*>> by_slot;
        for (auto& e : Solve_Chain())
            for (auto& load : e->loads) by_slot[load->slot].push_back(load.get());
        if (hooks.on_iteration_start) hooks.on_iteration_start(it, n);
        if (hooks.element_iteration_start)
            for (int i = 0; i < E; ++i) hooks.element_iteration_start(*Solve_Chain()[i]);
        // The previous pass left the eliminated matrix in A and displacements in B; assembly only
        // adds and therefore needs zeros.
        for (auto* v : {&q.A, &q.D1, &q.D2, &q.B, &q.F, &q.U}) std::fill(v->begin(), v->end(), 0.0);
        const double base = Assemble_Stiffness();
        for (int lc = 0; lc < n && lc < static_cast<int>(plan.columns.size()); ++lc) {
            // The factors have to reach the loads before the load vectors of this column are
            // requested from the hook.
            if (hooks.apply_load_factor)
                for (const SlotFactor& sf : plan.columns[lc]) {
                    const auto loads = by_slot.find(sf.slot);
                    if (loads == by_slot.end()) continue;
                    for (SolverLoad* load : loads->second) hooks.apply_load_factor(*load, lc, sf.factor);
                }
            if (!hooks.element_load_vector) continue;
            // Includes the end marker. It has only one node, so rows is cut from 2d to d there.
            for (int i = 0; i <= E; ++i) {
                Zero_Vector(r, static_cast<int>(r.size()));
                if (!hooks.element_load_vector(*Solve_Chain()[i], lc, r)) continue;
                const int r0 = q.own[i] * d;
                const int rows = std::min(2 * d, q.neq - r0);
                // Column lc of B is reached by starting at offset lc and stepping by n.
                if (rows > 0)
                    Add_Vector_Strided(r, 1, std::span<double>(q.B).subspan(static_cast<std::size_t>(r0) * n + lc), n,
                                       rows);
            }
        }
        Solve_Banded_System(q, base, s.Solver_Status);
        // B now holds displacements. The elements get those of their own nodes, not of the outer
        // ones behind a coupling.
        if (hooks.element_solution)
            for (int i = 0; i < E; ++i)
                hooks.element_solution(*Solve_Chain()[i], n, Node_Rows(q.B, q.own[i], n), Node_Rows(q.B, q.own[i] + 1, n));
        // Without a convergence hook the first pass counts as converged and ends the loop.
        converged = true;
        if (hooks.element_converged) {
            // The largest deviations of this iteration enter the status.
            s.Solver_Status.displacement = SolverDeviation{};
            s.Solver_Status.force = SolverDeviation{};
            for (int i = 0; i < E; ++i) {
                SolverDeviation disp, force;
                // The loop does not stop at the first element that fails, because the largest
                // deviations are sought over the whole chain.
                if (hooks.element_converged(*Solve_Chain()[i], s.Solver_Status.flags, disp, force) == 0) converged = false;
                if (disp.deviation > s.Solver_Status.displacement.deviation) s.Solver_Status.displacement = disp;
                if (force.deviation > s.Solver_Status.force.deviation) s.Solver_Status.force = force;
            }
        }
        if (hooks.on_iteration_end) hooks.on_iteration_end();
        if (converged) {
            // Makes it the number of passes made: convergence in the third pass leaves 3, the same
            // count the loop gives when it runs out.
            ++it;
            break;
        }
    }
    s.Solver_Status.iterations = it;
    // The limit counts as reached only when the last iteration did not converge.
    if (!converged) s.Solver_Status.flags |= 4;
    if (hooks.on_solve_end) hooks.on_solve_end(it, limit);
    // The results are computed even after a singular equation or a negative pivot; Finish_Solution
    // discards them afterwards.
    Report_Solver_Status();
    Compute_Beam_Results();
    Compute_Support_Results(plan);
    Compute_Condition_Results();
}

void Free_Results() {
    Empty_Keep_Storage(Solve_State().Beam_Results);
    Empty_Keep_Storage(Solve_State().Support_Results);
    Empty_Keep_Storage(Solve_State().Condition_Results);
}

}  // namespace

// Returns 0 with a printed reason if nothing is defined or an element has no section. The end
// marker needs no section. Subdivision is the last step and must be done before storage is
// allocated, because node numbers and result points follow the divided chain.
int Check_System_and_Loadcases(int n_div) {
    auto& s = Solve_State();
    if (!s.defined || Solve_Chain().empty()) {
        Solver_Print("Check_System_and_Loadcases: no Problem defined\n");
        return 0;
    }
    for (int i = 0; i < Element_Count(); ++i) {
        const SolverElement& e = *Solve_Chain()[i];
        if (!e.section) {
            Solver_Print("Check_System_and_Loadcases: undefined Section:\n");
            Solver_Print(Format("xa=%.3f, xe=%.3f\n", e.xa, e.xe));
            return 0;
        }
    }
    Subdivide(n_div);
    return 1;
}

// n = 0 is allowed and gives a system without right-hand sides. On failure the result is 0 and the
// equation storage is not left half prepared.
int Alloc_Solution_Storage(int n, double dx) {
    auto& s = Solve_State();
    // Results of an earlier solve never survive into this one.
    Free_Results();
    s.Solver_Result_Combination = nullptr;
    if (!s.defined || Solve_Chain().empty() || n < 0) return 0;
    if (!Alloc_Equation_System(n)) return 0;
    if (!Alloc_Beam_Results(dx, n)) {
        Solver_Print("Speicher f\x81r Ergebnisse kann nicht allokiert werden\n");
        // Without beam results the system cannot be used, so its memory is released too.
        s.Solver_Equation_Storage = SolverEquations{};
        return 0;
    }
    Alloc_Support_Results(n);
    Alloc_Condition_Results(n);
    return 1;
}

int Prepare_Solution(int n, double dx) {
    SolverMessage init = Message(8, SOLVER_MSG_INIT_RESULTS);
    init.value = dx;
    init.count = n;
    Send_Solver_Message(init);
    return Alloc_Solution_Storage(n, dx);
}

int Finish_Solution() {
    SolverMessage done = Message(8, SOLVER_MSG_SOLVED);
    Send_Solver_Message(done);
    // A mechanism (singular equation) or an unstable system (negative pivot)
    // has no meaningful results: the messages stand, the solve fails and no
    // result values are left to be read as if they were valid.
    if (Solve_State().Solver_Status.flags & 3) {
        Free_Results();
        Solve_State().Solver_Result_Combination = nullptr;
        return 0;
    }
    return 1;
}

int Solve_Prepared_System(double dx) {
    const int n = Get_Solver_Load_Case_Count();
    if (!Prepare_Solution(n, dx)) return 0;
    RhsPlan plan;
    plan.columns.resize(static_cast<std::size_t>(n));
    // Column and slot number are the same here, so load case lc is found at column lc of the
    // results.
    for (int lc = 0; lc < n; ++lc) plan.columns[lc].push_back({lc, 1.0});
    Solve_Right_Hand_Sides(plan);
    return Finish_Solution();
}

int Solver_Always_True() { return 1; }

int ClcBort_Solve_System(int n_div, double dx) {
    if (!Check_System_and_Loadcases(n_div)) return 0;
    return Solve_Prepared_System(dx);
}

void Set_Solver_Combination_Hooks(const SolverCombinationHooks& hooks) { Solve_State().Solver_Combination_Hooks = hooks; }

// Solves one combination in storage already prepared for a single column, so several combinations
// can follow each other without new allocation. After a failed solve the result sets are empty
// with n = 0, and Prepare_Solution must run again first.
int Solve_Combination(const void* combination, const SolverCombinationCallbacks& callbacks) {
    auto& s = Solve_State();
    const auto& q = s.Solver_Equation_Storage;
    if (!combination) return 0;
    if (q.n != 1 || q.neq <= 0 || s.Beam_Results.n != 1) {
        Solver_Print("Speicher f\x81r Ergebnisse ist nicht allokiert\n");
        return 0;
    }
    const auto& hooks = s.Solver_Combination_Hooks;
    std::vector<SolverCombinationTerm> terms;
    if (!hooks.terms || !hooks.terms(combination, terms)) return 0;
    // The one right-hand side: every term with a nonzero product of its
    // factors scales the loads of its load case or of its action's load
    // cases; the loads of the callbacks enter unscaled.
    RhsPlan plan;
    plan.columns.resize(1);
    auto& column = plan.columns[0];
    const auto& slots = Get_Solver_Load_Case_Slots();
    for (const SolverCombinationTerm& t : terms) {
        // Factors 1.5 and 0.7 scale the loads by 1.05. A term with a zero factor or without an
        // object is left out.
        const double f = t.f1 * t.f2;
        if (f == 0.0 || !t.object) continue;
        if (t.kind == SOLVER_TERM_LOAD_CASE) {
            const int slot = Find_Solver_Load_Case_Slot(t.object);
            if (slot >= 0 && slot < static_cast<int>(slots.size())) column.push_back({slot, f});
        } else if (t.kind == SOLVER_TERM_ACTION && hooks.action_of_load_case) {
            // One action can stand for several load cases; each of them enters with the same
            // factor.
            for (int slot = 0; slot < static_cast<int>(slots.size()); ++slot)
                if (slots[slot] && hooks.action_of_load_case(slots[slot]) == t.object) column.push_back({slot, f});
        }
    }
    // Two internal load cases receive the loads of the callbacks: the first is filled once before
    // the solve, the second anew in each iteration.
    SolverLoadCaseRef once = Solver_Internal_Load_Case(1), each = Solver_Internal_Load_Case(2);
    column.push_back({Find_Solver_Load_Case_Slot(once), 1.0});
    column.push_back({Find_Solver_Load_Case_Slot(each), 1.0});
    plan.limit_argument = callbacks.iteration_limit ? callbacks.iteration_limit() : 3;
    if (callbacks.before_iteration)
        plan.before_iteration = [&](int iteration) {
            // Without the removal the loads of successive iterations would add up.
            Remove_Load_Case_Loads(each);
            callbacks.before_iteration(each, iteration);
        };
    // Set before the callbacks run, so that they can ask for the combination being solved; reset
    // to null once the solve is finished.
    s.Solver_Current_Check = combination;
    if (callbacks.before_solve) {
        Remove_Load_Case_Loads(once);
        callbacks.before_solve(once);
    }
    Solve_Right_Hand_Sides(plan);
    const int ok = Finish_Solution();
    // Names the combination to which the results belong, or null if the solve failed and left
    // none.
    s.Solver_Result_Combination = ok ? combination : nullptr;
    s.Solver_Current_Check = nullptr;
    return ok;
}

int Solve_Combination_Default(const void* combination) {
    return Solve_Combination(combination, SolverCombinationCallbacks{});
}

// Complete path for one combination: check and divide, allocate one column, solve without
// callbacks. Repeating only the last step avoids dividing the chain again.
int Solve_Combination_System(const void* combination, double dx) {
    if (!Check_System_and_Loadcases(Solver_Default_Divisions)) return 0;
    if (!Prepare_Solution(1, dx)) return 0;
    return Solve_Combination_Default(combination);
}

// Refers to the module's own set, not a copy; the next allocation empties it.
const SolverResultSet& Get_Beam_Results() { return Solve_State().Beam_Results; }
const SolverResultSet& Get_Support_Results() { return Solve_State().Support_Results; }
const SolverResultSet& Get_Condition_Results() { return Solve_State().Condition_Results; }
SolverResultSet& Beam_Results_For_Update() { return Solve_State().Beam_Results; }
SolverResultSet& Support_Results_For_Update() { return Solve_State().Support_Results; }
int Get_Beam_Result_Count() { return Solve_State().Beam_Results.count; }
int Get_Beam_Result_Stride() { return Solve_State().Beam_Results.vpp; }
int Get_Support_Result_Count() { return Solve_State().Support_Results.count; }
int Get_Support_Result_Stride() { return Solve_State().Support_Results.vpp; }
int Get_Condition_Result_Count() { return Solve_State().Condition_Results.count; }
int Get_Condition_Result_Stride() { return Solve_State().Condition_Results.vpp; }

// Position of a component inside the values of one point, or -1 if Solver_Component_Position gives
// a negative position. Blocks of d values follow each other: with d = 3, position 1 in block 1 is
// offset 4.
int Get_Result_Component_Offset(int component, int block) {
    const int p = Solver_Component_Position(component);
    return p < 0 ? -1 : block * Solve_State().dofs + p;
}

const SolverStatus& Get_Solver_Status() { return Solve_State().Solver_Status; }
const void* Get_Solver_Current_Check() { return Solve_State().Solver_Current_Check; }
const void* Get_Solver_Result_Combination() { return Solve_State().Solver_Result_Combination; }
