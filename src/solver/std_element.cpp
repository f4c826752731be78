// The standard element: stiffness and load vector of every load case.

#include "solver/std_element.h"

#include <cmath>

#include "solver/std_element_internal.h"
#include "solver/vector_kernels.h"

// Builds the stiffness matrix and load vector of a beam element by adding separate groups
// (bending, torsion, axial force, reinforcements) into a system of 2d unknowns, d per node.
// Element_Stiffness has to run first: it leaves main, hinge and matrix in the element's record,
// and Element_Load_Vector reads them to condense loads at a start hinge and to turn prescribed
// displacements into forces. Numbers per load case lie in flat vectors of the record, laid out by
// New_Std_Load_Case_States and Loaded_State and viewed through State. Group flags, d and the index
// tables come from this shared module state.
StdElementModuleState Std_Element_Module;

namespace std_element {

StdElementModuleState& M() { return Std_Element_Module; }

// Gives null both for an empty pointer and for a record of another type, so callers test the
// result before use.
StdElementRecord* Record(const SolverRecordPtr& p) { return dynamic_cast<StdElementRecord*>(p.get()); }

// Empty section of elements that have none yet (never handed to the core,
// so that a missing section still fails the solve).
const StdElementRecord& Empty_Section() {
    // One shared instance, created on the first call; apart from release and the shear areas,
    // which hold -1 for "none", its numbers are zero.
    static const StdElementRecord empty;
    return empty;
}

int End_State_Size(int d) { return 5 * d; }
int Load_State_Size(int d) { return 10 * d + 44; }

// Returns views into the record's vectors, not copies. They dangle once those vectors are resized,
// so fetch the state again after Loaded_State or New_Std_Load_Case_States has run on the same
// record.
StdLoadCaseState State(StdElementRecord& r, int lc) {
    const int d = M().dofs;
    const std::size_t size = static_cast<std::size_t>(End_State_Size(d));
    const std::size_t off = static_cast<std::size_t>(lc) * size;
    // A negative lc has already wrapped to a huge offset here, but the first test catches it
    // before the offset counts.
    if (lc < 0 || lc >= r.state_count || off + size > r.end_states.size())
        throw std::out_of_range("standard element: no such load-case state");
    // Stays an empty span for a load case without a block of load terms.
    std::span<double> load;
    const int k = r.load_state_index.at(static_cast<std::size_t>(lc));
    if (k >= 0) {
        const std::size_t lsize = static_cast<std::size_t>(Load_State_Size(d));
        load = std::span<double>(r.load_states).subspan(static_cast<std::size_t>(k) * lsize, lsize);
    }
    return StdLoadCaseState{std::span<double>(r.end_states).subspan(off, size), load, r.state_flags.at(lc), d};
}

// Gives the load case a zeroed block on its first load and reuses it afterwards. The resize can
// move load_states, which invalidates load spans obtained earlier for other load cases of this
// record.
StdLoadCaseState Loaded_State(StdElementRecord& r, int lc) {
    if (lc < 0 || lc >= r.state_count) throw std::out_of_range("standard element: no such load-case state");
    // A reference, so that the index assigned below is stored in the record.
    int& k = r.load_state_index.at(static_cast<std::size_t>(lc));
    if (k < 0) {
        const std::size_t lsize = static_cast<std::size_t>(Load_State_Size(M().dofs));
        try {
            r.load_states.resize(r.load_states.size() + lsize, 0.0);
        } catch (const std::bad_alloc&) {
            Solver_Out_Of_Memory();
        }
        // The new block is the last one: with d = 2 a block has 64 numbers, so growing from 128 to
        // 192 gives 192 / 64 - 1 = 2.
        k = static_cast<int>(r.load_states.size() / lsize) - 1;
    }
    return State(r, lc);
}

// The blocks of load terms are made as loads arrive, so that the memory of a
// solve grows with the loads on each element, not with elements times load
// cases; the end values are needed by every load case.
void New_Std_Load_Case_States(StdElementRecord& r, int n) {
    const int d = M().dofs;
    // Dropping the blocks is valid only together with resetting the indices below to -1; an old
    // index would point past the end.
    r.load_states.clear();
    if (n <= 0) {
        r.end_states.clear();
        r.state_flags.clear();
        r.load_state_index.clear();
        // Zero capacity sends the next call with n > 0 through the allocating branch, since the
        // vectors are empty now.
        r.state_count = r.state_capacity = 0;
        return;
    }
    try {
        // Capacity counts load cases, not numbers, so reuse relies on d being the same as when the
        // vectors were allocated.
        if (r.state_capacity < n) {
            r.end_states.assign(static_cast<std::size_t>(n) * End_State_Size(d), 0.0);
            r.state_flags.assign(static_cast<std::size_t>(n), 0);
            r.load_state_index.assign(static_cast<std::size_t>(n), -1);
            r.state_capacity = n;
        } else {
            // Only the first n entries are reset. With capacity 5 and n = 3, entries 3 and 4 keep
            // old values, and State refuses them because state_count is 3.
            std::fill(r.end_states.begin(), r.end_states.begin() + static_cast<std::ptrdiff_t>(n) * End_State_Size(d),
                      0.0);
            std::fill(r.state_flags.begin(), r.state_flags.begin() + n, 0);
            std::fill(r.load_state_index.begin(), r.load_state_index.begin() + n, -1);
        }
    } catch (const std::bad_alloc&) {
        Solver_Out_Of_Memory();
    }
    r.state_count = n;
}

// Bending matrix (w1, theta1, w2, theta2) with theta = -dw/dx; phi is the
// shear parameter EI/(G kA L^2), 0 for a shear-rigid beam.
std::array<double, 16> Bending_Matrix(double EI, double L, double phi) {
    // For EI = 1 and L = 2, k is 0.25 and the rigid terms are a = 1.5, b = 1.5, c = 1, e = 2.
    // Equilibrium demands b * L = e + c, here 3 = 2 + 1.
    const double k = 2.0 * EI / (L * L * L);
    double a = 6.0 * k, b = 3.0 * L * k, c = k * L * L, e = 2.0 * c;
    // Shear softens the terms unevenly but keeps that balance: phi = 1/12 in the same example
    // gives f = 2, b = 0.75, e = 1.25, c = 0.25, and 0.75 * 2 = 1.5. The coupling term c turns
    // negative once phi exceeds 1/6.
    if (phi > 0) {
        const double f = 1.0 + 12.0 * phi;
        a /= f;
        b /= f;
        e = e * (1.0 + 3.0 * phi) / f;
        c = c * (1.0 - 6.0 * phi) / f;
    }
    return {a, -b, -a, -b, -b, e, b, c, -a, b, a, b, -b, c, b, e};
}

// A tapered element is treated as prismatic with the mean of its end values; the other groups do
// the same.
double Main_EI(const StdElementRecord& r) { return r.E * 0.5 * (r.Iy_s + r.Iy_e); }
// Both ends need a positive shear area; one missing value makes the whole element shear-rigid.
// This also keeps the divisor in Shear_Phi above zero.
bool Shear_Flexible(const StdElementRecord& r) { return r.kA_s > 0 && r.kA_e > 0 && r.G > 0; }
double Shear_Phi(const StdElementRecord& r, double L) {
    if (!Shear_Flexible(r) || L <= 0) return 0.0;
    return Main_EI(r) / (r.G * 0.5 * (r.kA_s + r.kA_e) * L * L);
}

// The moment that fully restrains the curvature alpha * dT / h. A height of zero or less means no
// thermal bending rather than a division by zero.
double Thermal_Moment(double alpha, double EI, double dT, double h) { return h > 0 ? alpha * EI * dT / h : 0.0; }

bool Hinge_Active(const StdElementRecord& r) {
    // A release of 0 is a full hinge and counts as active; only negative values mean none.
    return r.hinge_count >= 1 && !(r.release[RC_DEFLECTION] < 0 && r.release[RC_ROTATION_Y] < 0);
}

namespace {

// One condensation step of the 4x4 matrix K at row i with degree c; the
// factors of the other rows go to f (indexed by row).
void Condense_Step(std::array<double, 16>& K, int i, double c, std::array<double, 4>& f) {
    // K[i][i] must not be zero; callers test it. For EI = 1, L = 2, i = 0, c = 1, f[1] is -1.5 /
    // 1.5 = -1 and K[1][1] becomes 2 - 1.5 = 0.5, the rotational stiffness EI / L left when the
    // end can shift freely.
    const double t = c / K[i * 4 + i];
    for (int j = 0; j < 4; ++j) {
        if (j == i) continue;
        f[j] = t * K[j * 4 + i];
        for (int k = 0; k < 4; ++k) K[j * 4 + k] -= f[j] * K[i * 4 + k];
    }
    // Row i is scaled last because the other rows need its original values. Their column i has
    // shrunk by the same factor 1 - c, so K stays symmetric; c = 1 clears row and column.
    for (int k = 0; k < 4; ++k) K[i * 4 + k] *= (1.0 - c);
}

// Stiffness of the hinge springs: a partial hinge is one rotational (or
// transverse) spring at the node, fixed once from the unsplit bar that the
// section range describes, so that later splits of the element by loads or
// detail points do not change it. Returns the springs (k_w, k_theta); a
// negative value means no hinge in that component, +inf a full hinge.
std::array<double, 2> Hinge_Springs(const SolverElement& e, const StdElementRecord& own) {
    // From r = (1 - c) / c follows c = 1 / (1 + r), so a spring of r * Kii reproduces the wanted
    // degree on the unsplit bar: r = 1 gives a spring equal to Kii and c = 0.5.
    std::array<double, 2> ks{-1.0, -1.0};
    const double rw = own.release[RC_DEFLECTION], rt = own.release[RC_ROTATION_Y];
    const StdElementRecord* sec = Record(e.section);
    double Lr = sec ? sec->length : 0.0;
    std::array<double, 16> K{};
    if (sec && Lr > 0) {
        const double EI = sec->E * 0.5 * (sec->Iy_s + sec->Iy_e);
        const double phi = (sec->kA_s > 0 && sec->kA_e > 0 && sec->G > 0)
                               ? EI / (sec->G * 0.5 * (sec->kA_s + sec->kA_e) * Lr * Lr)
                               : 0.0;
        K = EI > 0 ? Bending_Matrix(EI, Lr, phi) : K;
    } else {
        // Relies on the caller having filled own.main already.
        K = own.main;  // no range known: the element itself
    }
    std::array<double, 4> f{};
    if (rw >= 0) {
        ks[0] = rw == 0 ? INFINITY : rw * K[0];
        // The rotational spring is measured on the bar with its deflection hinge already in place,
        // so this step precedes the use of K[5].
        if (K[0] > 0) Condense_Step(K, 0, 1.0 / (rw + 1.0), f);
    }
    if (rt >= 0) ks[1] = rt == 0 ? INFINITY : rt * K[5];
    return ks;
}

double Degree_Of_Release(double spring, double Kii) {
    // Infinity is a marker for a full hinge, not a physical stiffness; the formula below would
    // turn it into 0 instead of 1.
    if (std::isinf(spring)) return 1.0;
    // The degree depends on the current element length while the spring does not. With EI = 1, a
    // bar of length 2 has a rotational term of 2; r = 1 fixes the spring at 2 and c = 0.5. A piece
    // of length 1 has the term 4, so c = 4 / 6.
    return Kii / (Kii + spring);
}

void Add_Group(const std::array<int, 4>& idx, const std::array<double, 16>& K, int d, std::vector<double>& out) {
    Scatter_Add_Matrix_Bounded(4, idx, K, 2 * d, 2 * d, out);
}
void Add_Group(const std::array<int, 2>& idx, const std::array<double, 4>& K, int d, std::vector<double>& out) {
    Scatter_Add_Matrix_Bounded(2, idx, K, 2 * d, 2 * d, out);
}

}  // namespace

// Slot 8.
int Element_Stiffness(SolverElement& e, std::span<double> out) {
    // Returns 0 only without a record; an element of zero length yields a zero matrix and 1.
    const int d = M().dofs;
    Zero_Vector(out, static_cast<int>(out.size()));
    StdElementRecord* r = Std_Own_Record(e);
    if (!r) return 0;
    const int n2 = 2 * d;
    r->matrix.assign(static_cast<std::size_t>(n2 * n2), 0.0);
    const double L = r->length;
    const int flags = M().flags;
    // Clears coefficients of an earlier solve, as a step skipped below writes none.
    r->hinge.fill(0.0);
    if (L > 0) {
        if (flags & STD_MAIN_BENDING) {
            const double EI = Main_EI(*r);
            r->main = Bending_Matrix(EI, L, Shear_Phi(*r, L));
            // The hinge is worked into a copy. r->main stays unreduced because Condense_Load
            // divides by its diagonal to get the hinge jumps.
            std::array<double, 16> K = r->main;
            if (Hinge_Active(*r)) {
                const auto ks = Hinge_Springs(e, *r);
                std::array<double, 4> f{};
                if (r->release[RC_DEFLECTION] >= 0 && K[0] > 0) {
                    const double c = Degree_Of_Release(ks[0], K[0]);
                    Condense_Step(K, 0, c, f);
                    r->hinge[0] = c;
                    r->hinge[1] = f[1];
                    r->hinge[2] = f[2];
                    r->hinge[3] = f[3];
                }
                // Tests K after the deflection step, since that is the pivot actually divided by.
                // The order deflection, then rotation is repeated in Condense_Load and must stay
                // the same in both.
                if (r->release[RC_ROTATION_Y] >= 0 && K[5] > 0) {
                    const double c = Degree_Of_Release(ks[1], K[5]);
                    f = {};
                    Condense_Step(K, 1, c, f);
                    r->hinge[4] = f[0];
                    r->hinge[5] = c;
                    r->hinge[6] = f[2];
                    r->hinge[7] = f[3];
                }
            }
            Add_Group(M().main_idx, K, d, r->matrix);
        }
        if (flags & STD_LATERAL_BENDING) {
            const double EI = r->E * 0.5 * (r->Iz_s + r->Iz_e);
            const double k = 2.0 * EI / (L * L * L);
            const double a = 6 * k, b = 3 * L * k, c = k * L * L, ee = 2 * c;
            // The coupling terms b have the opposite signs to Bending_Matrix because this group
            // counts its rotation the other way round. Hinges and shear flexibility do not enter
            // here.
            r->lateral = {a, b, -a, b, b, ee, -b, c, -a, -b, a, -b, b, c, -b, ee};
            Add_Group(M().lateral_idx, r->lateral, d, r->matrix);
        }
        if (flags & STD_WARPING_TORSION) {
            const double GIt = r->G * 0.5 * (r->It_s + r->It_e);
            const double EIw = r->E * 0.5 * (r->Iw_s + r->Iw_e);
            r->warping.fill(0.0);
            // Without warping stiffness or with GIt = 0 the closed form would divide by zero, so
            // the group adds nothing.
            if (EIw > 0 && GIt / EIw != 0) {
                const double lam = std::sqrt(GIt / EIw);
                const double s = std::sinh(lam * L), ch = std::cosh(lam * L);
                // Exact solution of the warping torsion equation, with GIt already contained in D.
                // For GIt = EIw = L = 1, D is about 11.23 and p about 13.2; equilibrium shows in q
                // * L = m + n, about 6.10 = 4.13 + 1.97.
                const double D = GIt / (lam * L * s + 2.0 * (1.0 - ch));
                const double p = lam * s * D, q = (ch - 1.0) * D, m = (L * ch - s / lam) * D,
                             n = (s / lam - L) * D;
                r->warping = {p, -q, -p, -q, -q, m, q, n, -p, q, p, q, -q, n, q, m};
                Add_Group(M().warping_idx, r->warping, d, r->matrix);
            }
        }
        if (flags & STD_ST_VENANT_TORSION) {
            const double k = r->G * 0.5 * (r->It_s + r->It_e) / L;
            r->torsion = {k, -k, -k, k};
            Add_Group(M().torsion_idx, r->torsion, d, r->matrix);
        }
        if (flags & STD_AXIAL) {
            const double k = r->E * 0.5 * (r->A_s + r->A_e) / L;
            r->axial = {k, -k, -k, k};
            Add_Group(M().axial_idx, r->axial, d, r->matrix);
        }
        if (flags & STD_LEFT_REINFORCEMENT) {
            // Reinforcements are shear-rigid and take no hinge; the releases act on the main beam
            // alone.
            r->left_m = Bending_Matrix(r->left.E * 0.5 * (r->left.I_s + r->left.I_e), L, 0.0);
            Add_Group(M().left_idx, r->left_m, d, r->matrix);
        }
        if (flags & STD_RIGHT_REINFORCEMENT) {
            r->right_m = Bending_Matrix(r->right.E * 0.5 * (r->right.I_s + r->right.I_e), L, 0.0);
            Add_Group(M().right_idx, r->right_m, d, r->matrix);
        }
    }
    // The record keeps its own copy because the load vector multiplies it with prescribed
    // displacements.
    Copy_Vector(r->matrix, out, n2 * n2);
    return 1;
}

namespace {

// Condenses a start-hinge main-bending load vector (F1, M1, F2, M2) with
// the stored hinge coefficients; returns the hinge jumps (dw, dtheta).
std::array<double, 2> Condense_Load(const StdElementRecord& r, std::array<double, 4>& v) {
    const auto& h = r.hinge;
    // Kept before v is overwritten; the jumps need the load terms of the beam without a hinge.
    const double F10 = v[0], M10 = v[1];
    const bool w_step = r.release[RC_DEFLECTION] >= 0 && r.main[0] > 0;
    const bool t_step = r.release[RC_ROTATION_Y] >= 0 && r.main[5] > 0;
    if (w_step) {
        v[2] -= h[2] * v[0];
        v[3] -= h[3] * v[0];
        v[1] -= h[1] * v[0];
        // Last in the step, since the three rows above subtract multiples of the unreduced v[0].
        v[0] = (1.0 - h[0]) * v[0];
    }
    // Works on v as the deflection step left it. Full rotational hinge with q = 12, L = 2, EI = 1:
    // (12, -4, 12, 4) becomes (9, 0, 15, 6), the 3/8 and 5/8 shares and qL^2/8 of a propped
    // cantilever, with a jump dtheta of -4 / 2 = -2.
    if (t_step) {
        v[0] -= h[4] * v[1];
        v[2] -= h[6] * v[1];
        v[3] -= h[7] * v[1];
        v[1] = (1.0 - h[5]) * v[1];
    }
    // dt comes first because the deflection jump is corrected by it.
    const double dt = t_step ? h[5] * M10 / r.main[5] : 0.0;
    const double dw = w_step ? h[0] * F10 / r.main[0] - h[1] * dt : 0.0;
    return {dw, dt};
}

void Add_At(std::span<double> target, const std::array<int, 4>& idx, const std::array<double, 4>& v, int bound) {
    Scatter_Add_Vector_Bounded(4, idx, v, bound, target);
}

// Fixed-end forces of a linearly varying load on a bending group.
std::array<double, 4> Bending_Load(double qs, double qe, double L) {
    // Splits the load into a uniform part qs and a triangle rising to the end. For qs = 0, qe =
    // 10, L = 2, D is 20: the forces are 3 and 7, the moments -1.33 and 2.
    const double D = (qe - qs) * L;
    return {qs * L / 2 + 0.15 * D, -qs * L * L / 12 - L * D / 30, qs * L / 2 + 0.35 * D,
            qs * L * L / 12 + L * D / 20};
}

void Add_Bending_Load_Vector(StdLoadCaseState& s, const StdElementRecord& r, const std::array<int, 4>& idx, int comp,
                             bool main) {
    const int d = M().dofs;
    const double qs = s.qs(comp), qe = s.qe(comp), L = r.length;
    if (qs == 0 && qe == 0) return;
    std::array<double, 4> v = Bending_Load(qs, qe, L);
    if (main && Hinge_Active(r)) {
        const auto jumps = Condense_Load(r, v);
        s.start_init()[idx[0]] += jumps[0];
        s.start_init()[idx[1]] += jumps[1];
    }
    s.start_eq()[idx[0]] += v[0];
    s.start_eq()[idx[1]] += v[1];
    // End-node indices run from d upwards in the element system, while end_eq counts from 0.
    s.end_eq()[idx[2] - d] += v[2];
    s.end_eq()[idx[3] - d] += v[3];
    Add_At(s.load_vector(), idx, v, 2 * d);
}



void Add_Temperature_Load_Vector(StdLoadCaseState& s, const StdElementRecord& r, const std::array<int, 4>& idx,
                                 double EI, double alpha, double hs, double he, int comp, bool main) {
    const int d = M().dofs;
    const double L = r.length;
    const double Ms = Thermal_Moment(alpha, EI, s.ts(comp), hs);
    const double Me = Thermal_Moment(alpha, EI, s.te(comp), he);
    if ((Ms == 0 && Me == 0) || L <= 0) return;
    // The two forces cancel, as temperature adds no net load. Ms = 10, Me = 4, L = 2 gives (3,
    // -10, -3, 4); equal moments give no transverse force.
    std::array<double, 4> v = {(Ms - Me) / L, -Ms, (Me - Ms) / L, Me};
    if (main && Hinge_Active(r)) {
        const std::array<double, 4> v0 = v;
        const auto jumps = Condense_Load(r, v);
        s.start_init()[idx[0]] += jumps[0];
        s.start_init()[idx[1]] += jumps[1];
        // The element's start forces are formed without the hinge jumps; the
        // difference of the condensed and the full vector keeps the start
        // moment of a full hinge at zero.
        s.start_eq()[idx[0]] += v[0] - v0[0];
        s.start_eq()[idx[1]] += v[1] - v0[1];
        s.end_eq()[idx[2] - d] += v[2] - v0[2];
        s.end_eq()[idx[3] - d] += v[3] - v0[3];
    }
    Add_At(s.load_vector(), idx, v, 2 * d);
}

}  // namespace

// Slot 9.
int Element_Load_Vector(SolverElement& e, int lc, std::span<double> out) {
    const int d = M().dofs;
    Zero_Vector(out, static_cast<int>(out.size()));
    StdElementRecord* r = Std_Own_Record(e);
    if (!r || lc < 0 || lc >= r->state_count) return 0;
    StdLoadCaseState s = State(*r, lc);
    if (!s.has_load()) return 0;
    // Cleared before the terms are added, so a repeated call does not count loads twice.
    std::fill(s.load_vector().begin(), s.load_vector().end(), 0.0);
    for (auto v : {s.start_eq(), s.end_eq(), s.start_init(), s.end_init()}) std::fill(v.begin(), v.end(), 0.0);
    if (!(s.flags & (STATE_DISTRIBUTED | STATE_POINT | STATE_PRESCRIBED | STATE_TEMPERATURE))) return 0;
    const int flags = M().flags;
    const double L = r->length;
    if ((s.flags & STATE_DISTRIBUTED) && L > 0) {
        if (flags & STD_MAIN_BENDING) Add_Bending_Load_Vector(s, *r, M().main_idx, RC_DEFLECTION, true);
        if (flags & STD_LEFT_REINFORCEMENT) Add_Bending_Load_Vector(s, *r, M().left_idx, RC_LEFT_W, false);
        if (flags & STD_RIGHT_REINFORCEMENT) Add_Bending_Load_Vector(s, *r, M().right_idx, RC_RIGHT_W, false);
        if (flags & STD_LATERAL_BENDING) {
            const double qs = s.qs(RC_LATERAL), qe = s.qe(RC_LATERAL);
            if (qs != 0 || qe != 0) {
                const double D = (qe - qs) * L;
                // The shares of Bending_Load with both moments reversed, to match the rotation
                // sign of the lateral matrix.
                const std::array<double, 4> v = {qs * L / 2 + 0.15 * D, qs * L * L / 12 + L * D / 30,
                                                 qs * L / 2 + 0.35 * D, -(qs * L * L / 12 + L * D / 20)};
                s.start_eq()[M().position[RC_LATERAL]] += v[0];
                s.start_eq()[M().position[RC_ROTATION_Z]] += v[1];
                Add_At(s.load_vector(), M().lateral_idx, v, 2 * d);
            }
        }
        if (flags & STD_ST_VENANT_TORSION) {
            const double ms = s.qs(RC_TWIST), me = s.qe(RC_TWIST);
            // Linear shape functions: ms = 3, me = 0, L = 2 gives 2 and 1, together the full
            // moment 3.
            const std::array<double, 2> v = {L / 6 * (2 * ms + me), L / 6 * (2 * me + ms)};
            s.start_eq()[M().position[RC_TWIST]] += v[0];
            Scatter_Add_Vector_Bounded(2, M().torsion_idx, v, 2 * d, s.load_vector());
        }
        if (flags & STD_WARPING_TORSION) {
            const double GIt = r->G * 0.5 * (r->It_s + r->It_e);
            const double EIw = r->E * 0.5 * (r->Iw_s + r->Iw_e);
            if (EIw > 0 && GIt / EIw != 0) {
                const double lam = std::sqrt(GIt / EIw);
                const double x = lam * L / 2, tau = std::tanh(x);
                // A linearly varying torque is replaced by its mean, so both ends receive the same
                // share.
                const double m = 0.5 * (s.qs(RC_TWIST) + s.qe(RC_TWIST));
                if (tau > 0 && m != 0) {
                    // For small lam * L the term x / tau tends to 1 + x^2 / 3, and Bm approaches
                    // -m * L^2 / 12, the familiar clamped-beam value.
                    const double T = m * L / 2, Bm = m * (1 - x / tau) / (lam * lam);
                    const std::array<double, 4> v = {T, Bm, T, -Bm};
                    Add_At(s.load_vector(), M().warping_idx, v, 2 * d);
                    s.start_eq()[M().position[RC_TWIST]] += T;
                    s.start_eq()[M().position[RC_WARPING]] += Bm;
                }
            }
        }
        if (flags & STD_AXIAL) {
            const double ns = s.qs(RC_AXIAL), ne = s.qe(RC_AXIAL);
            const std::array<double, 2> v = {L / 6 * (2 * ns + ne), L / 6 * (2 * ne + ns)};
            s.start_eq()[M().position[RC_AXIAL]] += v[0];
            Scatter_Add_Vector_Bounded(2, M().axial_idx, v, 2 * d, s.load_vector());
        }
    }
    if (s.flags & STATE_TEMPERATURE) {
        if (flags & STD_MAIN_BENDING)
            Add_Temperature_Load_Vector(s, *r, M().main_idx, Main_EI(*r), r->alpha_t, r->h_s, r->h_e, RC_ROTATION_Y,
                                        true);
        if (flags & STD_LEFT_REINFORCEMENT)
            Add_Temperature_Load_Vector(s, *r, M().left_idx, r->left.E * 0.5 * (r->left.I_s + r->left.I_e),
                                        r->left.alpha_t, r->left.h_s, r->left.h_e, RC_LEFT_ROTATION, false);
        if (flags & STD_RIGHT_REINFORCEMENT)
            Add_Temperature_Load_Vector(s, *r, M().right_idx, r->right.E * 0.5 * (r->right.I_s + r->right.I_e),
                                        r->right.alpha_t, r->right.h_s, r->right.h_e, RC_RIGHT_ROTATION, false);
    }
    // The stored load vector ends here with distributed and temperature terms; prescribed
    // displacements and point loads below go straight into out.
    Copy_Vector(s.load_vector(), out, 2 * d);
    if (s.flags & STATE_PRESCRIBED) {
        std::vector<double> u(static_cast<std::size_t>(2 * d)), t(static_cast<std::size_t>(2 * d));
        Copy_Vector(s.pd_start(), u, d);
        Copy_Vector(s.pd_end(), std::span<double>(u).subspan(static_cast<std::size_t>(d)), d);
        // Forces the element would need to follow the prescribed end values. They are subtracted
        // from the load side; with no matrix stored, t stays zero.
        if (!r->matrix.empty()) Multiply_Matrix_Vector(r->matrix, 2 * d, u, 2 * d, t, 2 * d);
        Add_Vector(s.pd_start(), s.start_init(), d);
        Add_Vector(s.pd_end(), s.end_init(), d);
        Subtract_Vector(t, s.start_eq(), d);
        Subtract_Vector(std::span<const double>(t).subspan(static_cast<std::size_t>(d)), s.end_eq(), d);
        Subtract_Vector(t, out, 2 * d);
    }
    if (s.flags & STATE_POINT) {
        // Point loads already act at the nodes, so they need no fixed-end conversion and leave
        // start_eq and end_eq alone.
        Add_Vector(s.pl_start(), out, d);
        Add_Vector(s.pl_end(), out.subspan(static_cast<std::size_t>(d)), d);
    }
    return 1;
}

}  // namespace std_element
