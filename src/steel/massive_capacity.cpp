// Capacity numerics of massive sections: solve context, limit state in a
// load direction, equilibrium strain plane, ultimate load factor search.
#include "steel/massive_capacity.h"

#include <cminpack-1/cminpack.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

// One shared context for the whole unit. Each solver fills in section, load, reference point,
// tolerance and steel factor before iterating, and the callbacks read them back, so two solves
// must not overlap. The load pointer aims at load_copy inside this same object.
CapacityContext Capacity_State;

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

double dot4(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3]; }
double dotF(const MassiveSectionForces& a, const MassiveSectionForces& b) { return a.N * b.N + a.My * b.My + a.Mz * b.Mz + a.P * b.P; }
double dotF3(const MassiveSectionForces& a, const MassiveSectionForces& b) { return a.N * b.N + a.My * b.My + a.Mz * b.Mz; }

// The solver works on x = (-eps0, kappa cos theta, kappa sin theta, w), because the angle is
// undefined at zero curvature while the two components stay smooth. Example: x = (0.001, 0, 0.002)
// gives eps0 -0.001, kappa 0.002 and theta pi/2. Without curvature theta is set to 0.
PolarStrainPlane plane_from_x(const double* x, int n) {
    PolarStrainPlane p;
    p.eps0 = -x[0];
    p.kappa = std::hypot(x[1], x[2]);
    p.theta = (x[1] == 0 && x[2] == 0) ? 0.0 : std::atan2(x[2], x[1]);
    p.w = n >= 4 ? x[3] : 0.0;
    return p;
}

// Inverse of plane_from_x. A negative kappa is accepted and comes back normalised: kappa -0.002 at
// theta 0 returns as kappa 0.002 at theta pi.
void x_from_plane(const PolarStrainPlane& p, double* x, int n) {
    x[0] = -p.eps0;
    x[1] = p.kappa * std::cos(p.theta);
    x[2] = p.kappa * std::sin(p.theta);
    if (n >= 4) x[3] = p.w;
}

// Adds a single turn, which is enough for the -pi to pi range of atan2 but not for an angle that
// has run through several turns.
double positive_angle(double t) { return t < 0 ? t + kTwoPi : t; }

// On failure *u keeps its former value. Callers rely on that and preset it with the value they
// want to go on with.
bool utilisation(MassiveSection* s, const PolarStrainPlane& p, double* u) {
    StrainUtilisation su;
    if (!Calc_Strain_Utilisation(s, &p, &su)) return false;
    *u = su.largest_positive;
    return true;
}

// Refers the moments to the point (yr, zr); N and P do not change. Example: N = -100, My = 0 and
// zr = 0.1 give My = 10. Load and internal forces must be moved to the same point before they are
// compared.
MassiveSectionForces moved(const MassiveSectionForces& f, double yr, double zr) { return {f.N, f.My - zr * f.N, f.Mz + yr * f.N, f.P}; }

void count_evaluation(CapacityContext& c) {
    if (c.counting) ++c.evaluation_count;
}
void count_jacobian(CapacityContext& c) {
    if (c.counting) ++c.jacobian_count;
}

// The callback's own stop: the sum of squares at or below the tolerance.
int stop_test(CapacityContext& c, int n, const double* x, const double* f) {
    double q = 0;
    for (int i = 0; i < n; ++i) q += f[i] * f[i];
    // Compares squares, so tolerance_squared must hold the squared tolerance. The return value -1
    // makes the solver quit with info -1, which Solve_Strain_Plane turns into status 0.
    if (q <= c.tolerance_squared) {
        // The point is kept here because a solver stopped at a trial point can still hold the
        // previously accepted x in its own array.
        for (int i = 0; i < n && i < 4; ++i) {
            c.stop_x[i] = x[i];
            c.stop_f[i] = f[i];
        }
        return -1;
    }
    return 1;
}

// After a solve stopped by the callback, the answer is the point it tested.
void take_stop_point(const CapacityContext& c, int info, int n, double* x, double* f) {
    // With any other info the solver ended by itself and its own x and f stand.
    if (info != -1) return;
    for (int i = 0; i < n && i < 4; ++i) {
        x[i] = c.stop_x[i];
        f[i] = c.stop_f[i];
    }
}

double residual_norm(const double* f, int n) {
    double q = 0;
    for (int i = 0; i < n; ++i) q += f[i] * f[i];
    return std::sqrt(q);
}

// Load factor (L.R)/(L.L), 1e10 when it would exceed that.
double load_factor(double LR, double LL) {
    // Comparing by multiplication avoids a division by zero: a zero load has LL = 0 and LR = 0 and
    // gives 1e10. Example: LR = 50 and LL = 25 give 2.
    if (std::fabs(LR) >= 1e10 * LL) return 1e10;
    return LR / LL;
}

// Drops the pointers at the end of a solve, so that later calls that look at the context for a
// section or load do not find those of a finished one.
void clear_solve(CapacityContext& c) {
    c.section = nullptr;
    c.load = nullptr;
}

// Forces, and on request the strain plane, of the limit state with angle theta and domain
// parameter t. The plane is optional; if it is asked for and cannot be found, the forces are not
// calculated.
bool limit_forces(MassiveSection* s, double theta, double t, double omega, MassiveSectionForces* R, PolarStrainPlane* plane) {
    LimitStrainRequest q{theta, t};
    if (plane && !Calc_Strain_Domain_Plane(s, &q, plane)) return false;
    return Calc_Strain_Domain_Forces(s, &q, omega, R) != 0;
}

// Cosine of the angle between two force vectors in N, My, Mz; P is left out. A zero vector gives
// 0, the same as a perpendicular one, so it ranks as a poor match.
double cosine3(const MassiveSectionForces& a, const MassiveSectionForces& b) {
    double na = std::sqrt(dotF3(a, a)), nb = std::sqrt(dotF3(b, b));
    if (na == 0 || nb == 0) return 0;
    return dotF3(a, b) / (na * nb);
}

}  // namespace

// Besides the solve data this also returns the counters, the counting switch and the choice of
// solver to their defaults.
void Reset_Capacity_State() { Capacity_State = CapacityContext{}; }

// ---------------------------------------------------------------- solver and context

int Capacity_Hybrj(HybridCallback fcn, void* p, int n, double* x, double* fvec, double* fjac, int ldfjac, double xtol,
                   int maxfev, int* info, int* nfev) {
    if (maxfev < 1) maxfev = 200;
    // Both branches honour the same contract for x, fvec, info and nfev, so callers need not know
    // which solver ran.
    if (Capacity_State.own_solver) {
        int used = 0;
        int result = Hybrid_Solve(fcn, p, n, x, fvec, fjac, ldfjac, xtol, maxfev, 100.0, &used, nullptr);
        // Codes 4 and 5 both report lack of progress in hybrj; they are merged so that callers see
        // one code.
        if (result == 5) result = 4;
        if (info) *info = result;
        if (nfev) *nfev = used;
        return result;
    }
    // The packed triangle r needs n(n+1)/2 places, 6 for three unknowns and 10 for four. The
    // diagonal of ones goes with mode 2 below, which tells hybrj to use the given scaling instead
    // of deriving its own.
    std::vector<double> diag(static_cast<std::size_t>(n), 1.0), r(static_cast<std::size_t>(n * (n + 1) / 2));
    std::vector<double> qtf(static_cast<std::size_t>(n)), wa1(static_cast<std::size_t>(n)), wa2(static_cast<std::size_t>(n)),
        wa3(static_cast<std::size_t>(n)), wa4(static_cast<std::size_t>(n));
    int evaluations = 0, jacobians = 0;
    int result = hybrj(fcn, p, n, x, fvec, fjac, ldfjac, xtol, maxfev, diag.data(), 2, 100.0, 0, &evaluations, &jacobians,
                       r.data(), static_cast<int>(r.size()), qtf.data(), wa1.data(), wa2.data(), wa3.data(), wa4.data());
    if (result == 5) result = 4;
    if (info) *info = result;
    if (nfev) *nfev = evaluations;
    return result;
}

namespace {

// Solves the equations for the strain plane from the result's plane: the
// plane found (its angle in 0 to 2 pi), the status, the residual and the
// evaluations into the result.
template <class Result>
void Solve_Strain_Plane(CapacityContext& c, HybridCallback equations, int n, const SolverOptions& opt, Result* result) {
    // Sized for the largest case of four unknowns; with three, the matrix is packed with leading
    // dimension 3.
    double x[4] = {}, f[4] = {}, J[16] = {};
    x_from_plane(result->plane, x, n);
    int info = 0, nfev = 0;
    // The step tolerance is a thousandth of the residual tolerance, so that the residual test in
    // the callback has the chance to end the solve before the solver's own step test does.
    Capacity_Hybrj(equations, &c, n, x, f, J, n, opt.tolerance * 0.001, opt.max_evaluations, &info, &nfev);
    // Must come before the plane and the residual are taken from x and f, otherwise they could
    // belong to an earlier iterate.
    take_stop_point(c, info, n, x, f);
    // Status 0 therefore means that the callback accepted the residual. A solver that stops on its
    // own step test returns info 1, hence status 2, and the callers count that as failure.
    result->status = info + 1;
    result->plane = plane_from_x(x, n);
    result->plane.theta = positive_angle(result->plane.theta);
    result->residual = residual_norm(f, n);
    result->evaluations = nfev;
}

}  // namespace

// Builds three unit vectors perpendicular to the load and to each other in (N, My, Mz, P) by
// Gram-Schmidt. Internal forces are in line with the load when their components along these
// vectors vanish. A null argument takes the load of the context; without any load, or with a zero
// one, the N axis serves as direction.
int Build_Load_Complement_Basis(const double* load) {
    CapacityContext& c = Capacity_State;
    double L[4] = {0, 0, 0, 0};
    if (load) {
        for (int i = 0; i < 4; ++i) L[i] = load[i];
    } else if (c.load) {
        L[0] = c.load->N;
        L[1] = c.load->My;
        L[2] = c.load->Mz;
        L[3] = c.load->P;
    }
    double len = std::sqrt(dot4(L, L));
    double u[4] = {1, 0, 0, 0};
    if (len > 0)
        for (int i = 0; i < 4; ++i) u[i] = L[i] / len;
    // Finds the axis closest to the load direction, the one with the smallest 1 - u*u, to leave it
    // out; the other three are then independent of the load. Example: load (3, 4, 0, 0) gives u =
    // (0.6, 0.8, 0, 0) and leaves out axis 1.
    int m = 2;
    double v = std::fabs(1 - u[2] * u[2]);
    if (std::fabs(1 - u[3] * u[3]) <= v) {
        m = 3;
        v = std::fabs(1 - u[3] * u[3]);
    }
    if (std::fabs(1 - u[1] * u[1]) < v) {
        m = 1;
        v = std::fabs(1 - u[1] * u[1]);
    }
    if (std::fabs(1 - u[0] * u[0]) < v) m = 0;
    // The remaining axes keep their ascending order. For a load without P the P axis therefore
    // comes last and ends in basis[0], and basis[2] and basis[1] span the complement within N, My,
    // Mz, which the solves with three unknowns depend on.
    int axes[3], k = 0;
    for (int j = 0; j < 4; ++j)
        if (j != m) axes[k++] = j;
    double done[3][4];
    int made = 0;
    // Takes from each axis its part along the load and along the vectors already made, then
    // normalises. In the example above axis 0 becomes (0.64, -0.48, 0, 0), of length 0.8, and so
    // (0.8, -0.6, 0, 0).
    for (int a = 0; a < 3; ++a) {
        int j = axes[a];
        double w[4] = {0, 0, 0, 0};
        w[j] = 1;
        double uj = u[j];
        for (int i = 0; i < 4; ++i) w[i] -= uj * u[i];
        for (int b = 0; b < made; ++b) {
            double d = dot4(w, done[b]);
            for (int i = 0; i < 4; ++i) w[i] -= d * done[b][i];
        }
        double l = std::sqrt(dot4(w, w));
        // A vanishing remainder cannot be normalised; the plain axis stands in for it.
        if (l > 1e-300) {
            for (int i = 0; i < 4; ++i) w[i] /= l;
        } else {
            for (int i = 0; i < 4; ++i) w[i] = i == j ? 1 : 0;
        }
        for (int i = 0; i < 4; ++i) done[made][i] = w[i];
        ++made;
    }
    // The first two remaining axes give w3 and w2, the last w1.
    for (int i = 0; i < 4; ++i) {
        c.direction[i] = u[i];
        c.basis[2][i] = done[0][i];
        c.basis[1][i] = done[1][i];
        c.basis[0][i] = done[2][i];
    }
    // Lets the callbacks build the basis once per solve. A solver that sets a new load must clear
    // this flag, or the old directions stay in use.
    c.basis_ready = 1;
    return 1;
}

// Chooses factors that give the scaled load, with its moments about the centroid, the length 1, so
// that the residual tolerance becomes relative to the load. Example: A = 0.5 and N = -100 alone
// give a = 2, q = 20000 and scale 0.01, hence a scaled N of -1. A null or zero load leaves the
// factors at 1.
int Calc_Equilibrium_Scales(const double* load) {
    CapacityContext& c = Capacity_State;
    for (double& s : c.scales) s = 1;
    if (!load) return 0;
    SectionValues v;
    // The section must already be set in the context, otherwise its stiffness has no influence on
    // the factors.
    if (c.section) Calc_Massive_Section_Values(c.section, SELECT_ALL, 3, &v);
    double a = v.A > 0 ? 1 / v.A : 1;
    double I = std::sqrt(v.I1 * v.I1 + v.I2 * v.I2);
    double b = I > 0 ? 1 / I : 1;
    double cc = v.prestrain > 0 ? 1 / v.prestrain : 1;
    double my = load[1] - v.zs * load[0], mz = load[2] + v.ys * load[0];
    double q = a * load[0] * load[0] + b * (my * my + mz * mz) + cc * load[3] * load[3];
    if (q > 0) {
        c.scales[0] = std::sqrt(a / q);
        // Both moments share one factor, so scaling does not turn the moment vector.
        c.scales[1] = c.scales[2] = std::sqrt(b / q);
        c.scales[3] = std::sqrt(cc / q);
    }
    return 1;
}

void Reset_Capacity_Counters() {
    Capacity_State.evaluation_count = 0;
    Capacity_State.jacobian_count = 0;
}
void Get_Capacity_Counters(int* evaluations, int* jacobians) {
    if (evaluations) *evaluations = Capacity_State.evaluation_count;
    if (jacobians) *jacobians = Capacity_State.jacobian_count;
}
// Returns the former setting so that a caller can put it back afterwards.
int Set_Capacity_Counting(int on) {
    int former = Capacity_State.counting;
    Capacity_State.counting = on;
    return former;
}

double Small_Load_Factor(const MassiveSectionForces& load, const double C[4]) {
    double r = 0.001 * std::sqrt(C[0] * C[0] + C[1] * C[1] + C[2] * C[2] + C[3] * C[3]);
    double l = std::sqrt(dotF(load, load));
    if (r <= l) return 1;
    if (r < 1e6 * l) return r / l;
    return 1e6;
}

// ---------------------------------------------------------------- limit state in a load direction

void Calc_Limit_Reference_Values(MassiveSection* s, const MassiveSectionForces* load, double omega, double C[4], double* yp, double* zp) {
    if (!s || !load || !C) return;
    CapacityContext& c = Capacity_State;
    // The caller's reference point is set aside while the limit states are evaluated about the
    // origin, and put back at the end.
    double sy = c.ref_y, sz = c.ref_z;
    c.ref_y = c.ref_z = 0;
    double y = 0, z = 0;
    MassiveSectionForces Ru;
    // The axial limit state is taken at the end of the t range that suits the sign of N: 33 for
    // positive N, otherwise 0.
    if (limit_forces(s, 0, load->N > 0 ? 33 : 0, omega, &Ru, nullptr)) {
        // The reference point is where the axial limit force acts without moment. Example: N =
        // -1000 and My = 50 give z = -0.05, and My - z*N is 0. If N is negligible beside the
        // moments the quotient would be meaningless and the origin stays.
        if (std::fabs(Ru.N) > 1e-6 * std::hypot(Ru.My, Ru.Mz)) {
            y = -Ru.Mz / Ru.N;
            z = Ru.My / Ru.N;
        }
        C[0] = std::max(std::fabs(load->N), std::fabs(Ru.N));
        C[3] = std::max(std::fabs(load->P), std::fabs(Ru.P));
    } else {
        C[0] = std::fabs(load->N);
        C[3] = std::fabs(load->P);
    }
    if (Section_Has_Prestrain(s)) {
        // A plane with w alone, reduced by its own utilisation, gives the reference for P: with
        // utilisation 4 the 10 becomes 2.5.
        PolarStrainPlane q{0, 0, 0, load->P < 0 ? 10.0 : -10.0};
        double u = 0;
        if (utilisation(s, q, &u) && u > 0) q.w /= u;
        MassiveSectionForces R;
        Calc_Section_Forces(s, &q, omega, &R);
        C[3] = std::max(C[3], std::fabs(R.P));
    }
    // The moment references are the larger of the load's moment and that of a bending limit state
    // on the same side, both about the point just found.
    double my = load->My - z * load->N, mz = load->Mz + y * load->N;
    C[1] = std::fabs(my);
    C[2] = std::fabs(mz);
    MassiveSectionForces R;
    if (limit_forces(s, my < 0 ? -std::numbers::pi / 2 : std::numbers::pi / 2, 12, omega, &R, nullptr))
        C[1] = std::max(C[1], std::fabs(R.My - z * R.N));
    if (limit_forces(s, mz >= 0 ? std::numbers::pi : 0.0, 12, omega, &R, nullptr)) C[2] = std::max(C[2], std::fabs(R.Mz + y * R.N));
    c.ref_y = sy;
    c.ref_z = sz;
    if (yp) *yp = y;
    if (zp) *zp = z;
}

// Finds start values without iterating on the equations. The ratio of N to moment gives t, two
// trial limit states give theta, and a short search along t follows if the match is poor. Scales
// and reference point of the context are restored at the end.
void Estimate_Limit_Request(MassiveSection* s, const MassiveSectionForces* load, double omega, double yr, double zr, LimitStrainRequest* out) {
    if (!s || !out || !load) return;
    CapacityContext& c = Capacity_State;
    double saved_scales[4];
    std::copy(c.scales, c.scales + 4, saved_scales);
    double sy = c.ref_y, sz = c.ref_z;
    c.ref_y = yr;
    c.ref_z = zr;
    const double N = load->N, my = load->My - zr * N, mz = load->Mz + yr * N, m = std::hypot(my, mz);
    double t = 16, theta = 0;
    if (!(N == 0 && m == 0)) {
        double phi = std::atan2(N, m);
        // Linear in the angle between N and the moment: pure bending gives 16, and negative N
        // without moment has phi = -pi/2 and gives 1. Above phi = 0.4189, where the line reaches
        // 20, t stays at 20.
        t = 16 + 9.549296585513721 * phi;
        if (phi > 0.41887902047863906) t = 20;
        // The vectors a and b hold the moments (My, Mz) per unit of the two curvature components,
        // each from one trial limit state. If a trial fails or has no curvature, the unit vector
        // remains.
        double a[2] = {1, 0}, b[2] = {0, 1};
        MassiveSectionForces R;
        PolarStrainPlane P;
        double t1 = mz >= 0 ? std::numbers::pi : 0.0;
        if (limit_forces(s, t1, t, omega, &R, &P) && P.kappa != 0) {
            MassiveSectionForces M = moved(R, yr, zr);
            a[0] = M.My / (std::cos(t1) * P.kappa);
            a[1] = M.Mz / (std::cos(t1) * P.kappa);
        }
        double t2 = my < 0 ? -std::numbers::pi / 2 : std::numbers::pi / 2;
        if (limit_forces(s, t2, t, omega, &R, &P) && P.kappa != 0) {
            MassiveSectionForces M = moved(R, yr, zr);
            b[0] = M.My / (std::sin(t2) * P.kappa);
            b[1] = M.Mz / (std::sin(t2) * P.kappa);
        }
        // Solves a*c1 + b*c2 = (my, mz) for the curvature components, whose direction is theta.
        // Example: a = (0, -k), b = (k, 0) and a load with my = 1 alone give c1 = 0 and c2 = 1/k,
        // hence theta = pi/2.
        double det = a[0] * b[1] - a[1] * b[0];
        if (det == 0) {
            // With dependent columns the system has no unique solution; theta is then the moment
            // direction plus a quarter turn, in keeping with the trial angles, where pi/2 goes
            // with positive My and pi with positive Mz.
            theta = m != 0 ? std::atan2(mz, my) + std::numbers::pi / 2 : 0;
        } else {
            double c1 = (b[1] * my - b[0] * mz) / det, c2 = (a[0] * mz - a[1] * my) / det;
            if (c1 != 0 || c2 != 0) theta = std::atan2(c2, c1);
        }
        auto quality = [&](double tt) {
            MassiveSectionForces Rq;
            if (!limit_forces(s, theta, tt, omega, &Rq, nullptr)) return 0.0;
            return cosine3(*load, Rq);
        };
        double q0 = quality(t);
        // A cosine below 0.5 means that the limit forces lie more than 60 degrees off the load.
        // Only then is t varied, with theta held fixed.
        if (q0 < 0.5) {
            double step = N <= 0 ? -0.5 : 0.5;
            // Below any cosine, so a neighbour outside the range 0 to 33 cannot be chosen.
            double qa = -2, qb = -2;
            if (t + step >= 0 && t + step <= 33) qa = quality(t + step);
            if (t - step >= 0 && t - step <= 33) qb = quality(t - step);
            double dir = 0, best = q0;
            if (qa > best && qa >= qb) {
                dir = step;
                best = qa;
            } else if (qb > best) {
                dir = -step;
                best = qb;
            }
            if (dir != 0) {
                t += dir;
                // Goes on in the better direction in steps of 0.5 until the match stops improving
                // or the range ends, so it finds the nearest peak and not necessarily the highest.
                while (t + dir >= 0 && t + dir <= 33) {
                    double qn = quality(t + dir);
                    if (!(qn > best)) break;
                    best = qn;
                    t += dir;
                }
            }
        }
    }
    out->theta = theta;
    out->t = t;
    std::copy(saved_scales, saved_scales + 4, c.scales);
    c.ref_y = sy;
    c.ref_z = sz;
}

// Residuals of the limit state: the components of the unit internal force perpendicular to the
// load, and target minus utilisation as the last one. They vanish for forces in line with the load
// in either sense, so a converged solution can have a negative load factor and callers must check
// its sign.
int Limit_Direction_Equations(void* p, int n, const double* x, double* fvec, double* fjac, int ldfjac, int iflag) {
    CapacityContext& c = *static_cast<CapacityContext*>(p);
    if (iflag == 3) return iflag;
    if (!c.basis_ready) Build_Load_Complement_Basis(nullptr);
    PolarStrainPlane plane = plane_from_x(x, n);
    const double target = c.target_utilisation;
    auto direction = [&](const MassiveSectionForces& Rm, double* nvec, double* len) {
        double v[4] = {Rm.N, Rm.My, Rm.Mz, n >= 4 ? Rm.P : 0.0};
        double l = std::sqrt(dot4(v, v));
        *len = l;
        // Zero forces have no direction; one along N with the sign of eps0 keeps the residuals
        // defined.
        if (l == 0) {
            nvec[0] = plane.eps0 >= 0 ? 1 : -1;
            nvec[1] = nvec[2] = nvec[3] = 0;
        } else {
            for (int i = 0; i < 4; ++i) nvec[i] = v[i] / l;
        }
    };
    auto wdot = [&](const double* w, const double* v) { return n >= 4 ? dot4(w, v) : w[0] * v[0] + w[1] * v[1] + w[2] * v[2]; };
    if (iflag == 1) {
        count_evaluation(c);
        double u = target;
        if (!utilisation(c.section, plane, &u)) u = target;
        MassiveSectionForces R;
        Calc_Section_Forces(c.section, &plane, c.steel_factor, &R);
        double nv[4], len;
        // The forces go to the same reference point as the load from which the basis was built.
        direction(moved(R, c.ref_y, c.ref_z), nv, &len);
        fvec[0] = wdot(c.basis[2], nv);
        fvec[1] = wdot(c.basis[1], nv);
        if (n >= 4) {
            fvec[2] = wdot(c.basis[0], nv);
            fvec[3] = target - u;
        } else {
            fvec[2] = target - u;
        }
        return stop_test(c, n, x, fvec);
    }
    if (iflag == 2) {
        count_jacobian(c);
        // Cleared first, so that a failed response leaves a defined matrix. Storage is by columns:
        // row i, column j is at i + ldfjac*j.
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) fjac[i + ldfjac * j] = 0;
        SectionResponse K;
        if (!Calc_Section_Response(c.section, &plane, c.steel_factor, &K)) return iflag;
        double nv[4], len;
        direction(moved(K.F, c.ref_y, c.ref_z), nv, &len);
        const double* rows[3] = {c.basis[2], c.basis[1], c.basis[0]};
        int nrows = n >= 4 ? 3 : 2;
        for (int j = 0; j < n; ++j) {
            double d[4] = {K.J[j][0], K.J[j][1] - c.ref_z * K.J[j][0], K.J[j][2] + c.ref_y * K.J[j][0], n >= 4 ? K.J[j][3] : 0.0};
            // The first unknown is -eps0, so its column changes sign.
            if (j == 0)
                for (double& v : d) v = -v;
            // Derivative of a unit vector: the change d less its part along the vector, divided by
            // the length, then projected on the basis vector.
            for (int r = 0; r < nrows; ++r)
                fjac[r + ldfjac * j] = len > 0 ? (wdot(rows[r], d) - wdot(rows[r], nv) * wdot(nv, d)) / len : 0.0;
        }
        // The last row comes from a central difference of the utilisation with step 0.001, hence
        // the factor 500; low minus high because the residual is target minus utilisation.
        // Example: 0.98 and 1.02 give -20.
        for (int j = 0; j < n; ++j) {
            double lo[4], hi[4];
            for (int i = 0; i < n; ++i) lo[i] = hi[i] = x[i];
            lo[j] -= 0.001;
            hi[j] += 0.001;
            double ul = target, uh = target;
            utilisation(c.section, plane_from_x(lo, n), &ul);
            utilisation(c.section, plane_from_x(hi, n), &uh);
            fjac[(n - 1) + ldfjac * j] = (ul - uh) * 500;
        }
        return iflag;
    }
    return iflag;
}

int Limit_Direction_Equations_4(void* p, int, const double* x, double* fvec, double* fjac, int ldfjac, int iflag) {
    return Limit_Direction_Equations(p, 4, x, fvec, fjac, ldfjac, iflag);
}

// Solves for the plane at which the internal forces are in line with the load and the utilisation
// equals target. The result's plane is input when ULTIMATE_START_PLANE is set. Load factor and
// residual are filled in even if the solve does not converge, and Calc_Ultimate_Load_Factor uses
// them to choose its next start. Returning 1 says nothing about the sign of the load factor.
int Solve_Limit_State_For_Direction(MassiveSection* s, const MassiveSectionForces* load, const SolverOptions* options, double omega,
                                    const double*, double yr, double zr, UltimateResult* result, int flags, double target) {
    if (!result) return 0;
    result->status = 1;
    if (!s || !load) return 0;
    CapacityContext& c = Capacity_State;
    Prepare_Massive_Section(s, 0);
    const int n = Section_Has_Prestrain(s) ? 4 : 3;
    SolverOptions opt = options ? *options : SolverOptions{};
    // clear_solve does not touch the target, so it is saved here and put back by hand.
    double saved_target = c.target_utilisation;
    c.target_utilisation = target;
    c.tolerance_squared = opt.tolerance * opt.tolerance;
    c.steel_factor = omega;
    c.section = s;
    // Forces a new basis from the load stored below at the first callback.
    c.basis_ready = 0;
    c.ref_y = yr;
    c.ref_z = zr;
    c.load_copy = moved(*load, yr, zr);
    c.load = &c.load_copy;
    for (double& v : c.scales) v = 1;

    if (!(flags & ULTIMATE_START_PLANE)) {
        result->plane = PolarStrainPlane{};
        LimitStrainRequest q;
        Estimate_Limit_Request(s, load, omega, yr, zr, &q);
        if (!Calc_Strain_Domain_Plane(s, &q, &result->plane)) result->plane = PolarStrainPlane{};
        result->plane.w = 0;
        if (n == 4 && load->P != 0) {
            // Prestrain start refinement: fit the load by the limit plane and a pure prestrain plane.
            PolarStrainPlane Q{0, 0, 0, load->P < 0 ? 10.0 : -10.0};
            double u = 0;
            if (utilisation(s, Q, &u) && u > 0) Q.w *= target / u;
            MassiveSectionForces RQ;
            Calc_Section_Forces(s, &Q, omega, &RQ);
            // Each pass scales the current plane to the target utilisation and fits the load by
            // least squares as a*RS + b*RQ. Example in two components: RS = (1, 0), RQ = (0, 2)
            // and load (3, 4) give det = 4, a = 3 and b = 2.
            for (int it = 0; it < 10; ++it) {
                if (!utilisation(s, result->plane, &u) || u <= 0) break;
                PolarStrainPlane S = result->plane;
                S.eps0 *= target / u;
                S.kappa *= target / u;
                S.w *= target / u;
                MassiveSectionForces RS;
                Calc_Section_Forces(s, &S, omega, &RS);
                double a11 = dotF(RS, RS), a22 = dotF(RQ, RQ), a12 = dotF(RS, RQ);
                double det = a11 * a22 - a12 * a12;
                // Parallel force vectors allow no unique fit; the plane reached so far is then the
                // start.
                if (det == 0) break;
                double b1 = dotF(*load, RS), b2 = dotF(*load, RQ);
                double a = (b1 * a22 - b2 * a12) / det, b = (a11 * b2 - a12 * b1) / det;
                PolarStrainPlane sa{S.theta, a * S.eps0, a * S.kappa, a * S.w}, qb{Q.theta, b * Q.eps0, b * Q.kappa, b * Q.w};
                // A negative factor makes the curvature negative; turning theta by pi and changing
                // the sign describes the same plane with a non-negative kappa.
                if (a < 0) {
                    sa.theta += std::numbers::pi;
                    sa.kappa = -sa.kappa;
                }
                if (b < 0) {
                    qb.theta += std::numbers::pi;
                    qb.kappa = -qb.kappa;
                }
                Add_Strain_Planes_Checked(&sa, &qb, &result->plane);
                // The next pass combines the new plane with this scaled one and no longer with the
                // pure w plane.
                Q = S;
                RQ = RS;
            }
        }
    }
    Solve_Strain_Plane(c, n == 4 ? Limit_Direction_Equations_4 : Limit_Direction_Equations, n, opt, result);
    Calc_Section_Forces(s, &result->plane, omega, &result->R);
    // Load and forces both refer to the origin here, not to the moved reference point of the
    // equations.
    result->load_factor = load_factor(dotF(*load, result->R), dotF(*load, *load));
    result->utilisation = target;
    clear_solve(c);
    c.target_utilisation = saved_target;
    return result->status == 0 ? 1 : 0;
}

// ---------------------------------------------------------------- limit state over the strain-domain parameters

int Calc_Direction_Residuals(const LimitStrainRequest* request, MassiveSectionForces* R, double f[2]) {
    // R is changed in place: on return its moments refer to the context's reference point. The
    // basis must have been built before, and P does not enter.
    if (!request || !R || !f) return 0;
    CapacityContext& c = Capacity_State;
    *R = moved(*R, c.ref_y, c.ref_z);
    double v[3] = {R->N, R->My, R->Mz};
    double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    double nv[3];
    // Without forces the direction follows the side of the domain: positive N from t = 16 on,
    // negative below.
    if (l == 0) {
        nv[0] = request->t >= 16 ? 1 : -1;
        nv[1] = nv[2] = 0;
    } else {
        for (int i = 0; i < 3; ++i) nv[i] = v[i] / l;
    }
    f[0] = c.basis[2][0] * nv[0] + c.basis[2][1] * nv[1] + c.basis[2][2] * nv[2];
    f[1] = c.basis[1][0] * nv[0] + c.basis[1][1] * nv[1] + c.basis[1][2] * nv[2];
    return 1;
}

// Shortens a proposed step (t, theta) to an ellipse with half-axes d and 0.35, keeping its
// direction. In mid-range d is 2; near 0 or 33 it is half the distance to that end, but at least
// 0.5. Example: at t = 2, d is 1 and a step (3, 0) becomes (1, 0).
void Limit_Request_Step(double t, double step[2]) {
    double d = 2;
    double ts = t <= 3 ? t : (t >= 30 ? 33 - t : 100);
    if (std::fabs(ts) < 1) d = 0.5;
    else if (std::fabs(ts) < 4) d = ts / 2;
    double a = step[0] / d, b = step[1] * 2.857142857142857;
    double q = a * a + b * b;
    if (q > 1.0000000000000002) {
        double r = std::sqrt(q);
        step[0] /= r;
        step[1] /= r;
    }
}

int Limit_Request_Equations(void* p, int, const double* x, double* fvec, double* fjac, int ldfjac, int iflag) {
    CapacityContext& c = *static_cast<CapacityContext*>(p);
    // In this call fvec holds a proposed step, not residuals, and it is limited in place.
    // cminpack's hybrj defines no such call.
    if (iflag == 3) {
        Limit_Request_Step(x[0], fvec);
        return iflag;
    }
    if (!c.basis_ready) Build_Load_Complement_Basis(nullptr);
    auto eval = [&](double t, double theta, double f[2]) {
        count_evaluation(c);
        LimitStrainRequest q{theta, t};
        MassiveSectionForces R;
        if (!Calc_Strain_Domain_Forces(c.section, &q, c.steel_factor, &R)) return false;
        Calc_Direction_Residuals(&q, &R, f);
        return true;
    };
    if (iflag == 1) {
        // The zeros bypass stop_test, so a point without forces is not recorded as a solution.
        if (!eval(x[0], x[1], fvec)) {
            fvec[0] = fvec[1] = 0;
            return iflag;
        }
        return stop_test(c, 2, x, fvec);
    }
    if (iflag == 2) {
        const double h = 0.001;
        for (int i = 0; i < 4; ++i) fjac[i % 2 + ldfjac * (i / 2)] = 0;
        double f0[2], f1[2];
        // Backward difference in t, hence the factor 1000, and a central one in theta, hence 500.
        // These calls count as evaluations.
        if (!eval(x[0], x[1], f0) || !eval(x[0] - h, x[1], f1)) return iflag;
        fjac[0] = (f0[0] - f1[0]) * 1000;
        fjac[1] = (f0[1] - f1[1]) * 1000;
        if (!eval(x[0], x[1] - h, f0) || !eval(x[0], x[1] + h, f1)) return iflag;
        fjac[ldfjac] = (f1[0] - f0[0]) * 500;
        fjac[1 + ldfjac] = (f1[1] - f0[1]) * 500;
    }
    return iflag;
}

// Searches the limit state over t and theta alone, with two direction residuals. Utilisation is
// not among the equations, so Calc_Ultimate_Load_Factor checks it afterwards. With flag 1 the
// result's t and theta are the start values. The load factor is formed from N, My, Mz without P.
int Solve_Limit_Request(MassiveSection* s, const MassiveSectionForces* load, const SolverOptions* options, double omega, const double*,
                        double yr, double zr, LimitRequestResult* result, int flags) {
    if (!result) return 0;
    result->status = 1;
    if (!s || !load) return 0;
    CapacityContext& c = Capacity_State;
    SolverOptions opt = options ? *options : SolverOptions{};
    c.steel_factor = omega;
    c.tolerance_squared = opt.tolerance * opt.tolerance;
    c.ref_y = yr;
    c.ref_z = zr;
    c.load_copy = moved(*load, yr, zr);
    c.load = &c.load_copy;
    for (double& v : c.scales) v = 1;
    c.basis_ready = 0;
    c.section = s;
    if (!(flags & 1)) {
        LimitStrainRequest q;
        Estimate_Limit_Request(s, load, omega, yr, zr, &q);
        result->theta = q.theta;
        result->t = q.t;
    }
    double x[2] = {result->t, result->theta}, f[2] = {}, J[4] = {};
    int nfev = 0;
    int info = Hybrid_Solve(Limit_Request_Equations, &c, 2, x, f, J, 2, opt.tolerance * 0.001,
                            opt.max_evaluations < 1 ? 200 : opt.max_evaluations, 100.0, &nfev, nullptr);
    if (info == 5) info = 4;
    result->status = info + 1;
    result->t = x[0];
    // The angle may have run through several turns, so it is reduced first: -7 becomes -0.717 and
    // then 5.566.
    double th = std::fmod(x[1], kTwoPi);
    result->theta = th < 0 ? th + kTwoPi : th;
    result->residual = residual_norm(f, 2);
    result->evaluations = nfev;
    // Evaluated anew, because the forces in the equations were moved to the reference point and
    // these must refer to the origin.
    limit_forces(s, result->theta, result->t, omega, &result->R, nullptr);
    result->load_factor = load_factor(dotF3(*load, result->R), dotF3(*load, *load));
    clear_solve(c);
    return result->status == 0 ? 1 : 0;
}

int Calc_Limit_Request_For_Load(MassiveSection* s, const MassiveSectionForces* load, double omega, const SolverOptions* options,
                                LimitRequestResult* result, int flags) {
    if (!s || !load || !result) return 0;
    double C[4] = {}, yp = 0, zp = 0;
    Calc_Limit_Reference_Values(s, load, omega, C, &yp, &zp);
    // The solve runs with the raised load; multiplying the load factor by f afterwards refers it
    // to the given load again.
    double f = Small_Load_Factor(*load, C);
    MassiveSectionForces L{f * load->N, f * load->My, f * load->Mz, f * load->P};
    result->status = 1;
    int ok = Solve_Limit_Request(s, &L, options, omega, C, yp, zp, result, flags);
    result->load_factor *= f;
    return ok;
}

// ---------------------------------------------------------------- equilibrium

void Estimate_Elastic_Strain_Plane(const MassiveSectionForces* load, PolarStrainPlane* out) {
    // Start plane for the equilibrium solve, with the curvature direction of an elastic section.
    // It needs the section in the context; without section or load the small uniform strain set
    // next is the answer.
    if (!out) return;
    *out = PolarStrainPlane{0, -0.0001, 0, 0};
    MassiveSection* s = Capacity_State.section;
    if (!s || !load) return;
    SectionValues v;
    Calc_Massive_Section_Values(s, SELECT_ALL, 2, &v);
    double lo = 0, hi = 0;
    bool any = false;
    // Takes the middle of the prestrain range over the laws of type 1 and 2 and offsets eps0 by
    // it. Example: 0.002 and 0.006 give 0.004 and eps0 = -0.0041. The flag lets the first value
    // set both ends, so that 0 does not slip into the range.
    for (const auto& g : s->groups) {
        if (!g || !g->law) continue;
        int typ = Law_Typ(*g->law);
        if (typ != 1 && typ != 2) continue;
        double e = g->law->curve.prestrain.eps0;
        lo = any ? std::min(lo, e) : e;
        hi = any ? std::max(hi, e) : e;
        any = true;
    }
    double mid = any ? (lo + hi) / 2 : 0;
    out->eps0 = -0.0001 - mid;
    // Moments about the centroid, turned into the principal axes and divided by their moments of
    // inertia, give the curvature direction; adding phi turns it back.
    double my = load->My - v.zs * load->N, mz = load->Mz + v.ys * load->N;
    double ca = std::cos(v.phi), sa = std::sin(v.phi);
    double m1 = (my * ca + mz * sa) / (v.I1 > 0 ? v.I1 : 1);
    double m2 = (mz * ca - my * sa) / (v.I2 > 0 ? v.I2 : 1);
    if (m1 == 0 && m2 == 0) return;
    out->theta = std::atan2(m2, m1) + v.phi;
    // I/A is a squared radius of gyration, and kappa is 0.01 over that radius: 0.01 gives a radius
    // of 0.1 and kappa 0.1. The limit near 1e-4 is where the formula reaches 1, so there is no
    // jump. The size of the moments does not enter.
    double r2 = std::sqrt(v.I1 * v.I1 + v.I2 * v.I2) * (v.A > 0 ? 1 / v.A : 1);
    out->kappa = r2 >= 9.999999999999999e-05 ? 0.01 / std::sqrt(r2) : 1;
    // Takes off the curvature's share at the centroid, so that the strain there stays as set
    // before.
    out->eps0 -= out->kappa * (v.ys * std::cos(out->theta) + v.zs * std::sin(out->theta));
}

// Residuals are the scaled internal forces about the reference point minus the load. The load in
// the context must already be moved and scaled; here only the internal forces are.
int Equilibrium_Equations(void* p, int n, const double* x, double* fvec, double* fjac, int ldfjac, int iflag) {
    CapacityContext& c = *static_cast<CapacityContext*>(p);
    if (iflag == 3) return iflag;
    PolarStrainPlane plane = plane_from_x(x, n);
    const double* s = c.scales;
    if (iflag == 1) {
        count_evaluation(c);
        MassiveSectionForces R;
        if (!Calc_Section_Forces(c.section, &plane, c.steel_factor, &R)) {
            // Returned without the stop test, so that these zeros do not pass for equilibrium.
            for (int i = 0; i < n; ++i) fvec[i] = 0;
            return iflag;
        }
        MassiveSectionForces M = moved(R, c.ref_y, c.ref_z);
        const MassiveSectionForces& L = *c.load;
        fvec[0] = s[0] * M.N - L.N;
        fvec[1] = s[1] * M.My - L.My;
        fvec[2] = s[2] * M.Mz - L.Mz;
        if (n >= 4) fvec[3] = s[3] * M.P - L.P;
        return stop_test(c, n, x, fvec);
    }
    if (iflag == 2) {
        if (n < 4) count_jacobian(c);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) fjac[i + ldfjac * j] = 0;
        SectionResponse K;
        if (!Calc_Section_Response(c.section, &plane, c.steel_factor, &K)) return iflag;
        for (int j = 0; j < n; ++j) {
            double sign = j == 0 ? -1 : 1;
            double d[4] = {K.J[j][0], K.J[j][1] - c.ref_z * K.J[j][0], K.J[j][2] + c.ref_y * K.J[j][0], K.J[j][3]};
            // The matrix row takes the same scale as its residual, and the first column changes
            // sign because the unknown is -eps0.
            for (int i = 0; i < n; ++i) fjac[i + ldfjac * j] = sign * s[i] * d[i];
        }
    }
    return iflag;
}

int Equilibrium_Equations_4(void* p, int, const double* x, double* fvec, double* fjac, int ldfjac, int iflag) {
    return Equilibrium_Equations(p, 4, x, fvec, fjac, ldfjac, iflag);
}

// Finds the plane whose internal forces equal the load. With flag 1 the iteration starts from the
// result's plane, otherwise from the elastic estimate. Moments are balanced about the centroid,
// which keeps axial force and bending largely apart for the elastic part.
int Solve_Equilibrium_Strain_Plane(MassiveSection* s, const MassiveSectionForces* load, const SolverOptions* options, double omega,
                                   EquilibriumResult* result, int flags) {
    if (!result) return 0;
    result->status = 1;
    if (!s || !load) return 0;
    CapacityContext& c = Capacity_State;
    Prepare_Massive_Section(s, 0);
    const int n = Section_Has_Prestrain(s) ? 4 : 3;
    SolverOptions opt = options ? *options : SolverOptions{};
    c.tolerance_squared = opt.tolerance * opt.tolerance;
    c.steel_factor = omega;
    // Must precede the scales and the elastic estimate, which both read the section from the
    // context.
    c.section = s;
    SectionValues v;
    Calc_Massive_Section_Values(s, SELECT_ALL, 1, &v);
    c.ref_y = v.ys;
    c.ref_z = v.zs;
    double L[4] = {load->N, load->My, load->Mz, load->P};
    // Takes the load about the origin, since it moves the moments to the centroid itself; passing
    // the moved load would shift them twice.
    Calc_Equilibrium_Scales(L);
    MassiveSectionForces M = moved(*load, v.ys, v.zs);
    c.load_copy = {c.scales[0] * M.N, c.scales[1] * M.My, c.scales[2] * M.Mz, c.scales[3] * M.P};
    c.load = &c.load_copy;
    if (!(flags & 1)) Estimate_Elastic_Strain_Plane(load, &result->plane);
    Solve_Strain_Plane(c, n == 4 ? Equilibrium_Equations_4 : Equilibrium_Equations, n, opt, result);
    clear_solve(c);
    return result->status == 0 ? 1 : 0;
}

// Tries the direct solve first and, unless flag 2 forbids it, restarts from scaled-down ultimate
// states. The evaluations of all attempts are added up, as each solve overwrites the count in the
// result.
int Calc_Equilibrium_State(MassiveSection* s, const MassiveSectionForces* load, double omega, const SolverOptions* options,
                           EquilibriumResult* result, int flags) {
    if (!s || !load || !result) return 0;
    result->status = 1;
    if (Solve_Equilibrium_Strain_Plane(s, load, options, omega, result, flags & 1)) return 1;
    if (flags & 2) return 0;
    int evaluations = result->evaluations;
    UltimateResult u;
    int ok = Calc_Ultimate_Load_Factor(s, load, omega, options, &u, 0, 1.0);
    evaluations += u.evaluations;
    if (!ok || u.load_factor == 0) {
        result->evaluations = evaluations;
        return 0;
    }
    int found = 0;
    // The start planes are the ultimate plane times 1/(load factor * d). Example: load factor 2
    // gives 1/16, 1/8, 1/4 and 1/2; the last one scales the plane linearly to the given load.
    for (double d : {8.0, 4.0, 2.0, 1.0}) {
        double sc = 1 / (u.load_factor * d);
        Law_Prestrain_Factor = sc;
        result->plane = {u.plane.theta, u.plane.eps0 * sc, u.plane.kappa * sc, u.plane.w * sc};
        found = Solve_Equilibrium_Strain_Plane(s, load, options, omega, result, 1);
        evaluations += result->evaluations;
        // The factor is global, so it goes back to 1 before the loop can be left.
        Law_Prestrain_Factor = 1.0;
        if (found) break;
    }
    result->evaluations = evaluations;
    return found;
}

// Shortcut with steel factor 1, tolerance 1e-6 and 100 evaluations; *out is left alone on failure.
int Calc_Equilibrium_Strain_Plane(MassiveSection* s, const MassiveSectionForces* load, PolarStrainPlane* out) {
    EquilibriumResult r;
    SolverOptions opt{1e-6, 100};
    if (!Calc_Equilibrium_State(s, load, 1.0, &opt, &r, 0)) return 0;
    if (out) *out = r.plane;
    return 1;
}

// ---------------------------------------------------------------- ultimate load factor

int Calc_Ultimate_Load_Factor(MassiveSection* s, const MassiveSectionForces* load, double omega, const SolverOptions* options,
                              UltimateResult* result, int flags, double target) {
    // Works in up to three stages: the direct solve for the load direction, the search over the
    // strain-domain parameters, and a bracketing of the load factor by equilibrium solves.
    // Evaluations add up over the stages, and load factors refer to the raised load L until
    // multiplied by f.
    if (!s || !load || !result) return 0;
    result->load_factor = -1;
    double C[4] = {}, yp = 0, zp = 0;
    Calc_Limit_Reference_Values(s, load, omega, C, &yp, &zp);
    const double f = Small_Load_Factor(*load, C);
    const MassiveSectionForces L{f * load->N, f * load->My, f * load->Mz, f * load->P};
    int direct = Solve_Limit_State_For_Direction(s, &L, options, omega, C, yp, zp, result, flags, target);
    int n = result->evaluations;
    if (direct && result->load_factor >= 0) {
        result->load_factor *= f;
        return 1;
    }
    // An unconverged solve that came close still helps: the bracketing starts at half its load
    // factor, and its residual is the mark the next stage must beat to replace that start.
    double mu = 1, rho = 0.1;
    if (!direct && result->load_factor > 0 && result->residual < 0.1) {
        mu = 0.5 * result->load_factor;
        rho = result->residual;
    }
    if (flags & ULTIMATE_NO_FALLBACK) {
        // A negative load factor is no ultimate state: it is failure.
        result->load_factor *= f;
        result->evaluations = n;
        if (direct && result->load_factor < 0) result->status = ULTIMATE_NEGATIVE_FACTOR;
        return direct && result->load_factor >= 0 ? 1 : 0;
    }
    if (!(flags & ULTIMATE_SKIP_DOMAINS)) {
        LimitRequestResult q;
        // Bit 1 is cleared because q holds no start values yet.
        int ok = Solve_Limit_Request(s, &L, options, omega, C, yp, zp, &q, flags & ~1);
        n += q.evaluations;
        if (!ok) {
            if (q.load_factor > 0 && q.residual < rho) mu = 0.5 * q.load_factor;
        } else if (q.load_factor >= 0) {
            PolarStrainPlane p;
            LimitStrainRequest r{q.theta, q.t};
            double u = -1;
            // A converged request is accepted only if its plane has utilisation 1 within 0.001;
            // otherwise the bracketing goes on.
            if (Calc_Strain_Domain_Plane(s, &r, &p) && utilisation(s, p, &u) && std::fabs(u - 1.0) <= 0.001) {
                result->plane = p;
                result->R = q.R;
                result->residual = q.residual;
                result->evaluations = n;
                result->load_factor = q.load_factor * f;
                result->utilisation = u;
                result->status = 0;
                return 1;
            }
        }
    }
    // The bracket: lo is the latest state with utilisation up to the target, hi the latest one
    // above it.
    struct State {
        bool present = false;
        double factor = 0, util = 0;
        EquilibriumResult eq;
    } lo, hi;
    bool started = false, near = false;
    for (int pass = 0; pass < 100; ++pass) {
        MassiveSectionForces Lm{mu * L.N, mu * L.My, mu * L.Mz, mu * L.P};
        EquilibriumResult w;
        w.status = 1;
        int eflags = 0;
        if (started && lo.present && hi.present) {
            // Interpolates the start plane between the two ends in curvature components, not in
            // angles: the mean of 350 and 10 degrees would be 180, while the components give 0.
            double a = (mu - lo.factor) / (hi.factor - lo.factor);
            const PolarStrainPlane &pl = lo.eq.plane, &ph = hi.eq.plane;
            double y = a * ph.kappa * std::cos(ph.theta) + (1 - a) * pl.kappa * std::cos(pl.theta);
            double z = a * ph.kappa * std::sin(ph.theta) + (1 - a) * pl.kappa * std::sin(pl.theta);
            w.plane.eps0 = a * ph.eps0 + (1 - a) * pl.eps0;
            w.plane.w = a * ph.w + (1 - a) * pl.w;
            w.plane.kappa = std::hypot(y, z);
            w.plane.theta = w.plane.kappa > 0 ? std::atan2(z, y) : 0;
            eflags = 1;
        } else if (started) {
            // With one usable end, its plane is scaled in proportion to the load: from factor 0.5
            // to 0.6 by 1.2. Without one the elastic estimate is used again.
            const State* base = lo.present && lo.factor > 0 ? &lo : (hi.present && hi.factor > 0 ? &hi : nullptr);
            if (base) {
                double sc = mu / base->factor;
                w.plane = base->eq.plane;
                w.plane.eps0 *= sc;
                w.plane.kappa *= sc;
                w.plane.w *= sc;
                eflags = 1;
            } else {
                started = false;
            }
        }
        int ok = Solve_Equilibrium_Strain_Plane(s, &Lm, options, omega, &w, eflags);
        n += w.evaluations;
        if (!ok) {
            // No equilibrium usually means too much load, so mu goes three quarters of the way
            // back to lo: lo = 1 and mu = 2 give 1.25. Without lo it drops to a quarter.
            mu = lo.present ? 0.75 * lo.factor + 0.25 * mu : 0.25 * mu;
            continue;
        }
        double u = 0;
        if (utilisation(s, w.plane, &u)) {
            // Near means a utilisation of up to four times the target. Once set it stays set, so
            // each later equilibrium also tries the direct solve.
            if (std::fabs(target - u) <= 3 * target) near = true;
            State& st = u <= target ? lo : hi;
            st.present = true;
            st.factor = mu;
            st.util = u;
            st.eq = w;
            started = true;
        }
        if (near) {
            // Works on a copy, so a failed attempt leaves the result untouched.
            UltimateResult again = *result;
            again.plane = w.plane;
            int r = Solve_Limit_State_For_Direction(s, &L, options, omega, C, yp, zp, &again, flags | 1, target);
            n += again.evaluations;
            if (r && again.load_factor >= 0) {
                *result = again;
                result->evaluations = n;
                result->load_factor *= f;
                return 1;
            }
        }
        if (!hi.present) {
            if (!lo.present) {
                mu *= 2;
            } else {
                // Extrapolates in proportion to the utilisation: factor 1 at 0.5 with target 1
                // gives 2. If that brings no increase, mu grows by a quarter so that the search
                // keeps moving.
                double next = lo.util > 0 ? lo.factor * target / lo.util : 0;
                mu = next > mu ? next : 1.25 * mu;
            }
        } else if (!lo.present) {
            // The same downwards, with a reduction to three quarters if the proportion brings no
            // decrease.
            double next = hi.util > 0 ? hi.factor * target / hi.util : mu;
            mu = next < mu ? next : 0.75 * mu;
        } else {
            // Ends when the bracket is narrower than 1 percent of the lower factor or lo is within
            // 1 percent of the target.
            if (hi.factor - lo.factor < 0.01 * lo.factor || target - lo.util < 0.01 * target) break;
            // Linear interpolation on the utilisation. Example: 0.8 at factor 1.0 and 1.2 at 1.4
            // give a = 0.5 and mu = 1.2 for target 1.
            double a = (target - lo.util) / (hi.util - lo.util);
            mu = a * hi.factor + (1 - a) * lo.factor;
        }
    }
    // Without a state at or below the target there is nothing to report. The marker -1 is not a
    // load factor and stays unscaled.
    if (!lo.present) {
        result->evaluations = n;
        if (result->load_factor != -1) result->load_factor *= f;
        return 0;
    }
    // The lower end is the answer, so the reported utilisation does not exceed the target but may
    // fall a little short of it.
    result->plane = lo.eq.plane;
    Calc_Section_Forces(s, &result->plane, omega, &result->R);
    double LL = dotF(L, L);
    result->load_factor = LL > 0 ? f * dotF(L, result->R) / LL : 0;
    result->residual = lo.eq.residual;
    result->utilisation = lo.util;
    result->status = 0;
    result->evaluations = n;
    return 1;
}

// The ultimate load factor search with the target utilisation fixed at 1.
int Calc_Ultimate_Limit_State(MassiveSection* s, const MassiveSectionForces* load, double omega, const SolverOptions* options,
                              UltimateResult* result, int flags) {
    return Calc_Ultimate_Load_Factor(s, load, omega, options, result, flags, 1.0);
}
