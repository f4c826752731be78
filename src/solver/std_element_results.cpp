// The standard element after the solve: end state per load case, values
// along the element, end forces into the nodes, support and spring results.

#include <cmath>

#include "solver/std_element.h"
#include "solver/std_element_internal.h"
#include "solver/vector_kernels.h"

namespace std_element {

namespace {

// Turns solved node displacements into element results, using the load-case states in the
// element's record as the shared store. Element_Solution fills the displacements and forces at
// both element ends, Beam_Results_At carries the start state along the element to a point x, and
// Element_End_Forces adds the resulting forces to the nodes. The order matters: Beam_Results_At
// needs the states of Element_Solution, and Element_End_Forces reads the forces left by the last
// point evaluated. Support_Results and Condition_Results work from the node values passed to them.
struct Group4 {
    const std::array<int, 4>& idx;
    const std::array<double, 16>& K;
};

// Element-side displacements and forces of a four-DOF group.
void End_State_4(StdLoadCaseState& s, const std::array<int, 4>& idx, const std::array<double, 16>& K,
                 const std::array<double, 4>& u) {
    // idx counts through both nodes, so its last two entries lie d higher than the positions in
    // the end arrays. With d = 3, {1, 2, 4, 5} addresses positions 1 and 2 at either end.
    const int d = s.d;
    std::array<double, 4> f{};
    // f = -K u, with K stored row by row. These are the forces from displacements alone;
    // Element_Solution adds the load terms afterwards.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) f[i] -= K[i * 4 + j] * u[j];
    s.start_disp()[idx[0]] = u[0];
    s.start_disp()[idx[1]] = u[1];
    s.end_disp()[idx[2] - d] = u[2];
    s.end_disp()[idx[3] - d] = u[3];
    s.start_force()[idx[0]] = f[0];
    s.start_force()[idx[1]] = f[1];
    s.end_force()[idx[2] - d] = f[2];
    s.end_force()[idx[3] - d] = f[3];
}

// The two-value counterpart of End_State_4 for axial force and St. Venant torsion, with one
// component per node and the same sign rule.
void End_State_2(StdLoadCaseState& s, const std::array<int, 2>& idx, const std::array<double, 4>& K,
                 const std::array<double, 2>& u) {
    const int d = s.d;
    const double f0 = -(K[0] * u[0] + K[1] * u[1]), f1 = -(K[2] * u[0] + K[3] * u[1]);
    s.start_disp()[idx[0]] = u[0];
    s.end_disp()[idx[1] - d] = u[1];
    s.start_force()[idx[0]] = f0;
    s.end_force()[idx[1] - d] = f1;
}

// Picks the group's values for load case l in the order the 4 by 4 matrices expect: both start
// values, then both end values.
std::array<double, 4> Node_Values_4(const std::array<int, 4>& idx, int d, const StridedValues& a,
                                    const StridedValues& b, int l) {
    return {a(idx[0], l), a(idx[1], l), b(idx[2] - d, l), b(idx[3] - d, l)};
}

}  // namespace

// Slot 12.
int Element_Solution(SolverElement& e, int n, const StridedValues& start, const StridedValues& end) {
    StdElementRecord* r = Std_Own_Record(e);
    if (!r) return 0;
    // States are made only when missing or too few, because existing ones may already hold the
    // load terms gathered by Apply_Load_Factor.
    if (r->state_capacity < n || r->end_states.empty()) New_Std_Load_Case_States(*r, n);
    r->state_count = n;
    const int d = M().dofs, flags = M().flags;
    for (int l = 0; l < n; ++l) {
        StdLoadCaseState s = State(*r, l);
        // Clears the end values but not the load block. Components that no branch below writes
        // then stay at zero.
        std::fill(s.ends.begin(), s.ends.end(), 0.0);
        if (flags & STD_MAIN_BENDING) {
            auto u = Node_Values_4(M().main_idx, d, start, end, l);
            if (Hinge_Active(*r)) {
                const auto& h = r->hinge;
                // Changes the start node's values to those on the element's side of the hinge. The
                // rotation comes first, since the deflection formula uses the new t1 and not u[1].
                // With all eight factors zero, both values stay as they are.
                const double t1 = u[1] - (h[4] * u[0] + h[5] * u[1] + h[6] * u[2] + h[7] * u[3]);
                const double w1 = (1.0 - h[0]) * u[0] - h[1] * t1 - h[2] * u[2] - h[3] * u[3];
                u[0] = w1;
                u[1] = t1;
            }
            End_State_4(s, M().main_idx, r->main, u);
        }
        if (flags & STD_LATERAL_BENDING)
            End_State_4(s, M().lateral_idx, r->lateral, Node_Values_4(M().lateral_idx, d, start, end, l));
        if (flags & STD_WARPING_TORSION)
            End_State_4(s, M().warping_idx, r->warping, Node_Values_4(M().warping_idx, d, start, end, l));
        if (flags & STD_LEFT_REINFORCEMENT)
            End_State_4(s, M().left_idx, r->left_m, Node_Values_4(M().left_idx, d, start, end, l));
        if (flags & STD_RIGHT_REINFORCEMENT)
            End_State_4(s, M().right_idx, r->right_m, Node_Values_4(M().right_idx, d, start, end, l));
        if (flags & STD_ST_VENANT_TORSION) {
            // Shares the twist position with the warping branch above; Std_DefineProblem_Ex sees
            // to it that only one of the two flags is set.
            const auto& i = M().torsion_idx;
            End_State_2(s, i, r->torsion, {start(i[0], l), end(i[1] - d, l)});
        }
        if (flags & STD_AXIAL) {
            const auto& i = M().axial_idx;
            End_State_2(s, i, r->axial, {start(i[0], l), end(i[1] - d, l)});
        }
        if (s.has_load()) {
            // The load terms are added once the branches above have written their values, as
            // End_State_4 and End_State_2 assign and would wipe out anything added earlier.
            Add_Vector(s.start_eq(), s.start_force(), d);
            Add_Vector(s.start_init(), s.start_disp(), d);
            Add_Vector(s.end_eq(), s.end_force(), d);
            Add_Vector(s.end_init(), s.end_disp(), d);
        } else {
            // Without loads the terms are zeros; adding them still turns a
            // negative zero into a positive one, and so does this.
            for (auto v : {s.start_force(), s.start_disp(), s.end_force(), s.end_disp()})
                for (double& x : v) x += 0.0;
        }
    }
    return 1;
}

namespace {

// Values of one point: displacement of component position p is v[p], its
// force v[d + p].
// Positions are those of active components (below d <= 11), checked when
// the problem was defined.
struct Block {
    // Not initialised here; Beam_Results_At fills the first 2 d entries before any transfer step
    // reads them. With d = 3 the force at position 1 is v[4].
    std::array<double, 2 * SOLVER_MAX_DOFS> v;
    int d = 0;
    double& u(int p) { return v[static_cast<std::size_t>(p)]; }
    double& f(int p) { return v[static_cast<std::size_t>(d + p)]; }
};

// Shear-rigid bending with theta = -dw/dx.
void Transfer_Bending_State(Block& b, int pw, int pt, double EI, double xi) {
    // Without stiffness the start values stay in place as the result.
    if (EI == 0) return;
    // All four start values are copied first, because each formula needs the old ones. With EI =
    // 1000, xi = 2, M0 = 10 and the rest zero, the deflection becomes -0.02 and the rotation 0.02.
    const double w0 = b.u(pw), t0 = b.u(pt), V0 = b.f(pw), M0 = b.f(pt);
    b.u(pw) = w0 - xi * t0 - xi * xi * xi * V0 / (6 * EI) - xi * xi * M0 / (2 * EI);
    b.u(pt) = t0 + xi * M0 / EI + xi * xi * V0 / (2 * EI);
    b.f(pt) = M0 + xi * V0;
    b.f(pw) = V0;
}

void Add_Bending_Load_Terms(Block& b, int pw, int pt, double EI, double qs, double qe, double L, double xi) {
    if (qs == 0 && qe == 0) return;
    // The caller has made sure that L is positive.
    const double k = (qe - qs) / L;
    const double x2 = xi * xi, x3 = x2 * xi, x4 = x3 * xi, x5 = x4 * xi;
    // Subtracts the load between the start and xi. For a load from 6 to 12 over L = 3, taken at xi
    // = 3, k is 2, the shear force drops by 27 and the moment by 27 + 9 = 36.
    b.f(pw) -= qs * xi + k * x2 / 2;
    b.f(pt) -= qs * x2 / 2 + k * x3 / 6;
    if (EI != 0) {
        b.u(pt) -= (qs * x3 / 6 + k * x4 / 24) / EI;
        b.u(pw) += (qs * x4 / 24 + k * x5 / 120) / EI;
    }
}

void Add_Temperature_Terms(Block& b, int pw, int pt, double EI, double alpha, double hs, double he, double dTs,
                           double dTe, double L, double xi) {
    if (hs <= 0 && he <= 0) return;
    const double Ms = Thermal_Moment(alpha, EI, dTs, hs), Me = Thermal_Moment(alpha, EI, dTe, he);
    if (Ms == 0 && Me == 0) return;
    // The thermal moment runs linearly between the ends, and the shear force loses its slope. With
    // Ms = 4, Me = 10, L = 3 and xi = 1, the moment drops by 6 and the shear force by 2.
    // Displacements are not touched, so the transfer has to run first, with the full moment.
    b.f(pt) -= Ms + xi * (Me - Ms) / L;
    b.f(pw) -= (Me - Ms) / L;
}

// Shear-deformable main beam: cubic Hermite interpolation between the
// start and the end state.
void Interpolate_Shear_State(Block& b, StdLoadCaseState& s, const StdElementRecord& r, int pw, int pt, double xi) {
    const double L = r.length;
    const double EIs = r.E * r.Iy_s, EIe = r.E * r.Iy_e;
    // Nothing is changed in this case, and the block keeps the start state.
    if (r.E * 0.5 * (r.Iy_s + r.Iy_e) == 0 || L <= 0) return;
    const int d = s.d;
    const double ws = s.start_disp()[pw], ts = s.start_disp()[pt];
    const double Vs = s.start_force()[pw], Ms = s.start_force()[pt];
    const double we = s.end_disp()[pw], te = s.end_disp()[pt];
    // The stored end forces act on the element's end with the opposite sign to the internal forces
    // at that section, so they are turned round before the interpolation.
    const double Ve = -s.end_force()[pw], Me = -s.end_force()[pt];
    (void)d;
    const double bb = xi / L;
    // N1 and N3 weight the end values, N2 and N4 the end slopes. At the middle they are 0.5, L/8,
    // 0.5 and -L/8. At xi = 0 only N1 is left and at xi = L only N3, so both end states are met
    // exactly.
    const double N1 = (1 + 2 * bb) * (1 - bb) * (1 - bb), N2 = L * bb * (1 - bb) * (1 - bb);
    const double N3 = bb * bb * (3 - 2 * bb), N4 = L * bb * bb * (bb - 1);
    // The slope of the deflection is the shear strain V / (kA G) less the rotation. The slopes
    // used below are M / EI for the rotation and V for the moment.
    b.u(pw) = N1 * ws + N2 * (Vs / (r.kA_s * r.G) - ts) + N3 * we + N4 * (Ve / (r.kA_e * r.G) - te);
    b.u(pt) = N1 * ts + N2 * (EIs != 0 ? Ms / EIs : 0) + N3 * te + N4 * (EIe != 0 ? Me / EIe : 0);
    b.f(pt) = N1 * Ms + N2 * Vs + N3 * Me + N4 * Ve;
    // This is the derivative of the moment interpolation above, so moment and shear force stay
    // consistent; change both together. It gives Vs at the start and Ve at the end.
    b.f(pw) = (1 - bb) * (1 - 3 * bb) * Vs + bb * (3 * bb - 2) * Ve + 6 * bb * (bb - 1) / L * (Ms - Me);
}

}  // namespace

// Slot 14.
int Beam_Results_At(SolverElement& e, double x, const StridedValues& out, int n) {
    StdElementRecord* r = Std_Own_Record(e);
    if (!r || r->state_count <= 0) return 0;
    const int d = M().dofs, flags = M().flags;
    const auto& P = M().position;
    const double xi = x - e.xa, L = r->length;
    // A larger d would overrun Block::v, and a larger n would reach states that Element_Solution
    // has not filled.
    if (d > SOLVER_MAX_DOFS || n > r->state_count) return 0;
    const bool shear = Shear_Flexible(*r);
    const double main_EI = Main_EI(*r);
    for (int l = 0; l < n; ++l) {
        StdLoadCaseState s = State(*r, l);
        Block b;
        b.d = d;
        const auto sd = s.start_disp(), sf = s.start_force();
        // Each branch below starts from this copy of the start state, so the stored state is
        // unchanged and any x can be asked for in any order.
        for (int k = 0; k < d; ++k) {
            b.u(k) = sd[k];
            b.f(k) = sf[k];
        }
        // The load formulas divide by L, hence the length test.
        const bool dist = (s.flags & STATE_DISTRIBUTED) && L > 0;
        const bool temp = (s.flags & STATE_TEMPERATURE) && L > 0;
        if (flags & STD_MAIN_BENDING) {
            const int pw = P[RC_DEFLECTION], pt = P[RC_ROTATION_Y];
            const double EI = main_EI;
            if (shear) {
                Interpolate_Shear_State(b, s, *r, pw, pt, xi);
            } else {
                Transfer_Bending_State(b, pw, pt, EI, xi);
                // Only the shear-rigid model needs this step. In the shear model the load is
                // already contained in the end state that is interpolated.
                if (dist && EI != 0) Add_Bending_Load_Terms(b, pw, pt, EI, s.qs(RC_DEFLECTION), s.qe(RC_DEFLECTION), L, xi);
            }
            // The thermal moment is part of the start state of both beam
            // models; it is taken off along the element for both.
            if (temp)
                Add_Temperature_Terms(b, pw, pt, EI, r->alpha_t, r->h_s, r->h_e, s.ts(RC_ROTATION_Y), s.te(RC_ROTATION_Y),
                                      L, xi);
        }
        auto reinforcement = [&](const StdReinforcement& rf, int cw, int ct) {
            const int pw = P[cw], pt = P[ct];
            const double EI = rf.E * 0.5 * (rf.I_s + rf.I_e);
            if (EI == 0) return;
            Transfer_Bending_State(b, pw, pt, EI, xi);
            if (dist) Add_Bending_Load_Terms(b, pw, pt, EI, s.qs(cw), s.qe(cw), L, xi);
            if (temp) Add_Temperature_Terms(b, pw, pt, EI, rf.alpha_t, rf.h_s, rf.h_e, s.ts(ct), s.te(ct), L, xi);
        };
        if (flags & STD_LEFT_REINFORCEMENT) reinforcement(r->left, RC_LEFT_W, RC_LEFT_ROTATION);
        if (flags & STD_RIGHT_REINFORCEMENT) reinforcement(r->right, RC_RIGHT_W, RC_RIGHT_ROTATION);
        if (flags & STD_LATERAL_BENDING) {
            const int pv = P[RC_LATERAL], pt = P[RC_ROTATION_Z];
            const double EI = r->E * 0.5 * (r->Iz_s + r->Iz_e);
            if (EI != 0) {
                const double v0 = b.u(pv), t0 = b.u(pt), V0 = b.f(pv), M0 = b.f(pt);
                // Here the rotation is +dv/dx, the opposite of the main bending convention. That
                // is why the signs differ from Transfer_Bending_State and the two cannot be merged
                // as they stand.
                b.u(pv) = v0 + xi * t0 + xi * xi * M0 / (2 * EI) - xi * xi * xi * V0 / (6 * EI);
                b.u(pt) = t0 + xi * M0 / EI - xi * xi * V0 / (2 * EI);
                b.f(pt) = M0 - xi * V0;
                const double qs = s.qs(RC_LATERAL), qe = s.qe(RC_LATERAL);
                if (dist && (qs != 0 || qe != 0)) {
                    const double k = (qe - qs) / L;
                    b.f(pv) -= qs * xi + k * xi * xi / 2;
                    b.f(pt) += qs * xi * xi / 2 + k * xi * xi * xi / 6;
                    b.u(pt) += (qs * xi * xi * xi / 6 + k * std::pow(xi, 4) / 24) / EI;
                    b.u(pv) += (qs * std::pow(xi, 4) / 24 + k * std::pow(xi, 5) / 120) / EI;
                }
            }
        }
        if (flags & STD_ST_VENANT_TORSION) {
            const int p = P[RC_TWIST];
            const double GIt = r->G * 0.5 * (r->It_s + r->It_e);
            if (GIt != 0) {
                // Uses the torsional moment at the start, so it has to come before the load
                // reduces b.f(p).
                b.u(p) += xi * b.f(p) / GIt;
                const double ms = s.qs(RC_TWIST), me = s.qe(RC_TWIST);
                if (dist && (ms != 0 || me != 0)) {
                    const double k = (me - ms) / L;
                    b.f(p) -= ms * xi + k * xi * xi / 2;
                    b.u(p) -= xi * xi / 2 * (ms + k * xi / 3) / GIt;
                }
            }
        }
        if (flags & STD_WARPING_TORSION) {
            const int p = P[RC_TWIST], pw = P[RC_WARPING];
            const double GIt = r->G * 0.5 * (r->It_s + r->It_e);
            const double EIw = r->E * 0.5 * (r->Iw_s + r->Iw_e);
            // The solution divides by both GIt and lam. When either would be zero, the branch is
            // left out and the start values stay.
            if (EIw > 0 && GIt / EIw != 0) {
                const double lam = std::sqrt(GIt / EIw);
                const double S = std::sinh(lam * xi), C = std::cosh(lam * xi);
                // Copied before the first assignment, since all three formulas need the start
                // values. The torsional moment itself is constant without load and is therefore
                // not written.
                const double f0 = b.u(p), f1 = b.u(pw), T0 = b.f(p), B0 = b.f(pw);
                b.u(p) = f0 - f1 * S / lam - T0 * (S - lam * xi) / (lam * GIt) - B0 * (C - 1) / GIt;
                b.u(pw) = f1 * C + T0 * (C - 1) / GIt + B0 * lam * S / GIt;
                b.f(pw) = B0 * C + T0 * S / lam + f1 * GIt * S / lam;
                // The warping solution takes the load as uniform: a torsional load from 2 to 8
                // counts as 5 along the whole element.
                const double m = 0.5 * (s.qs(RC_TWIST) + s.qe(RC_TWIST));
                if (dist && m != 0) {
                    b.u(p) += (lam * lam * xi * xi / 2 + 1 - C) / (GIt * lam * lam) * m;
                    b.u(pw) += (S - lam * xi) / (GIt * lam) * m;
                    b.f(pw) += (1 - C) / (lam * lam) * m;
                    b.f(p) -= xi * m;
                }
            }
        }
        if (flags & STD_AXIAL) {
            const int p = P[RC_AXIAL];
            const double EA = r->E * 0.5 * (r->A_s + r->A_e);
            if (EA != 0) {
                // Uses the normal force at the start, before the load is taken off. A force of 100
                // over xi = 2 with EA = 1000 adds 0.2 to the displacement.
                b.u(p) += xi * b.f(p) / EA;
                const double ns = s.qs(RC_AXIAL), ne = s.qe(RC_AXIAL);
                if (dist && (ns != 0 || ne != 0)) {
                    const double k = (ne - ns) / L;
                    b.f(p) -= ns * xi + k * xi * xi / 2;
                    b.u(p) -= xi * xi / 2 * (ns + k * xi / 3) / EA;
                }
            }
        }
        for (int k = 0; k < 2 * d; ++k) out(k, l) = b.v[static_cast<std::size_t>(k)];
        // The forces of the element's last result point become its end
        // forces at the next node (Element_End_Forces).
        const auto last = s.last_force();
        for (int k = 0; k < d; ++k) last[k] = b.f(k);
    }
    return 1;
}

// Slot 13.
int Element_End_Forces(SolverElement& e, int n, const StridedValues& start, const StridedValues& end) {
    StdElementRecord* r = Std_Own_Record(e);
    if (!r || r->state_count <= 0) return 0;
    const int d = M().dofs;
    for (int l = 0; l < n && l < r->state_count; ++l) {
        StdLoadCaseState s = State(*r, l);
        for (int k = 0; k < 2 * d; ++k) {
            // The start forces enter with reversed sign, the forces of the last point as they are.
            // k runs over both nodes, so with d = 3, k = 4 is position 1 at the end node.
            double t = k < d ? -s.start_force()[k] : s.last_force()[k - d];
            // The flag test is needed for more than the value: without a load block, pl_start()
            // and pl_end() throw. A start force of 30 with a point load of 5 gives -35.
            if (s.flags & STATE_POINT) t -= k < d ? s.pl_start()[k] : s.pl_end()[k - d];
            // Added, not assigned, because neighbouring elements contribute to the same node.
            if (k < d)
                start(k, l) += t;
            else
                end(k - d, l) += t;
        }
    }
    return 1;
}

// Slot 15.
int Support_Results(SolverElement&, int n, const StridedValues& u, const StridedValues& f, const StridedValues& out) {
    const int d = M().dofs;
    for (int l = 0; l < n; ++l)
        for (int k = 0; k < d; ++k) {
            // Displacements go to rows 0 to d - 1 and forces to rows d to 2 d - 1, the same layout
            // as in Beam_Results_At.
            out(k, l) = u(k, l);
            out(d + k, l) = f(k, l);
        }
    return 1;
}

// Slot 16.
int Condition_Results(SolverElement& e, int n, const StridedValues& beam, const StridedValues& out) {
    const StdElementRecord* r = Std_Own_Record(e);
    if (!r) return 0;
    const int d = M().dofs;
    for (int l = 0; l < n; ++l) {
        for (int k = 0; k < 2 * d; ++k) out(k, l) = 0.0;
        for (int i = 0; i < r->spring_count && i < 4; ++i) {
            const int p = r->spring_first[i], q = r->spring_second[i];
            // The same limits as in Boundary_Stiffness, so a spring left out of the stiffness
            // gives no results either.
            if (p < 0 || p >= d || q < 0 || q >= d) continue;
            const double up = beam(p, l), uq = beam(q, l);
            // The spring's stretch is stored at the first component and its force at the second.
            // With up = 0.002, uq = 0.005 and a stiffness of 1000, they are 0.003 and -3.
            out(p, l) = uq - up;
            out(d + q, l) = (up - uq) * r->spring_stiffness[i];
        }
    }
    return 1;
}

}  // namespace std_element
