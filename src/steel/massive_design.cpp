// Design of the reinforcement of a massive section for one load: the
// designable steel groups are scaled by one factor omega, sought between a
// lower and an upper bound so that the ultimate load factor equals the
// required safety factor (given, or by DIN 1045 from the steel strain).
#include <algorithm>
#include <cmath>

#include "steel/massive_capacity.h"

namespace {

// Treats N, My and Mz as one plain vector and leaves P out. direct_design uses it to project the
// resultants on the load.
double dot3(const MassiveSectionForces& a, const MassiveSectionForces& b) { return a.N * b.N + a.My * b.My + a.Mz * b.Mz; }

// Entries 2 and 3 hold the logarithms of the omega bounds, which Design_Section_Reinforcement must
// have set before the solver runs.
double clamp_log(double v) {
    const double* b = Capacity_State.design_bounds;
    return std::min(std::max(v, b[2]), b[3]);
}

// Turns the solver unknowns into a polar plane. x[0] carries the negative eps0, while x[1] and
// x[2] are the curvature components, so x = {0.5, 3, 4} gives eps0 = -0.5, kappa = 5 and theta =
// atan2(4, 3). Cartesian unknowns spare the solver the jump of the angle at a full turn; without
// curvature the angle is set to 0.
PolarStrainPlane plane_of(const double* x) {
    PolarStrainPlane p;
    p.eps0 = -x[0];
    p.kappa = std::hypot(x[1], x[2]);
    p.theta = (x[1] == 0 && x[2] == 0) ? 0.0 : std::atan2(x[2], x[1]);
    return p;
}

// A positive given value comes back unchanged; otherwise the factor follows from the steel strain
// of this plane and so changes from plane to plane.
double safety(MassiveSection* s, const PolarStrainPlane& p, double given) {
    double g = given;
    Calc_DIN1045_Safety_Factor(s, &p, given, &g, nullptr);
    return g;
}

// Interpolates two planes: eps0 linearly, the curvature vectors linearly.
PolarStrainPlane mix(const PolarStrainPlane& a, const PolarStrainPlane& b, double wa) {
    double wb = 1 - wa;
    // The components are averaged because averaging angles fails across the full turn: 0.1 and
    // 6.18 would give about 3.14, the opposite direction. The weight wa belongs to plane a.
    double y = wa * a.kappa * std::cos(a.theta) + wb * b.kappa * std::cos(b.theta);
    double z = wa * a.kappa * std::sin(a.theta) + wb * b.kappa * std::sin(b.theta);
    PolarStrainPlane p;
    p.eps0 = wa * a.eps0 + wb * b.eps0;
    p.kappa = std::hypot(y, z);
    p.theta = p.kappa > 0 ? std::atan2(z, y) : 0;
    return p;
}

// One end of the omega search. excess is the reached load factor over the required one, minus 1,
// so 0 is the solution and -1 stands for a load factor of zero.
struct DesignState {
    double omega = 0, excess = -1;
    UltimateResult result;
};

// The direct design solve: unknowns (-eps0, ky, kz, ln omega).
int direct_design(MassiveSection* s, const MassiveSectionForces* load, const SolverOptions& opt, double gamma_req, double omega,
                  const PolarStrainPlane& start, DesignResult* out) {
    // Design_Equations sees nothing but this shared state and x, so section, required safety,
    // tolerance, reference point, scales and scaled load all have to be in place before the solver
    // starts.
    CapacityContext& c = Capacity_State;
    out->u.status = 1;
    out->omega = omega;
    out->u.plane = start;
    out->u.plane.w = 0;
    c.load_copy = *load;
    c.section = s;
    c.steel_factor = 1.0;
    c.required_safety = gamma_req;
    c.tolerance_squared = opt.tolerance * opt.tolerance;
    SectionValues v;
    Calc_Massive_Section_Values(s, SELECT_ALL, 1, &v);
    c.ref_y = v.ys;
    c.ref_z = v.zs;
    double L[4] = {load->N, load->My, load->Mz, load->P};
    Calc_Equilibrium_Scales(L);
    // Moves the load to the centroid and scales it just as Design_Equations treats the resultants,
    // so that both sides of the equilibrium are comparable. With N = -100, My = 20 and zs = 0.1
    // the moment becomes 20 + 10 = 30 before scaling.
    c.load_copy = {c.scales[0] * load->N, c.scales[1] * (load->My - v.zs * load->N), c.scales[2] * (load->Mz + v.ys * load->N),
                   c.scales[3] * load->P};
    c.load = &c.load_copy;
    double w = std::min(std::max(omega, c.design_bounds[0]), c.design_bounds[1]);
    // The fourth unknown is ln omega, which keeps omega positive. The floor of 1e-10 keeps the
    // logarithm finite when omega starts at 0.
    double x[4] = {-start.eps0, start.kappa * std::cos(start.theta), start.kappa * std::sin(start.theta),
                   std::log(std::max(w, 1e-10))};
    double f[4] = {}, J[16] = {};
    int info = 0, nfev = 0;
    Capacity_Hybrj(Design_Equations, &c, 4, x, f, J, 4, opt.tolerance * 0.001, opt.max_evaluations, &info, &nfev);
    // Design_Equations ends the run with -1 once its residual is small enough and stores that
    // point, which is taken over here. With info = -1 the status below becomes 0, the one value
    // that counts as success; every other end of the solver makes the function return 0.
    if (info == -1)
        for (int i = 0; i < 4; ++i) {
            x[i] = c.stop_x[i];
            f[i] = c.stop_f[i];
        }
    out->u.status = info + 1;
    out->u.residual = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2] + f[3] * f[3]);
    // x[3] may have left the bounds, but the equations were evaluated with the clamped value, so
    // the same clamping gives the omega that belongs to the residual.
    out->omega = std::exp(clamp_log(x[3]));
    out->u.plane = plane_of(x);
    if (out->u.plane.theta < 0) out->u.plane.theta += 2 * 3.141592653589793;
    out->u.evaluations = nfev;
    Calc_Section_Forces(s, &out->u.plane, out->omega, &out->u.R);
    double LL = dot3(*load, *load);
    // The load factor is the projection of the resultants on the load: N = -175 against a load of
    // N = -100 alone gives 17500 / 10000 = 1.75.
    out->u.load_factor = LL > 0 ? dot3(*load, out->u.R) / LL : 0;
    out->design_status = DESIGN_FOUND;
    // Detaches the shared state from the caller's section, which need not outlive this call.
    c.section = nullptr;
    c.load = nullptr;
    c.required_safety = 1.0;
    return out->u.status == 0 ? 1 : 0;
}

}  // namespace

// A positive given factor wins, and the strain range is then computed only if the caller asks for
// it. Otherwise the range is needed for the factor itself. Without section or plane the given
// value is handed back and the result is 0.
int Calc_DIN1045_Safety_Factor(MassiveSection* s, const PolarStrainPlane* plane, double given, double* factor, StrainRange* extremes) {
    if (!s || !plane) {
        if (factor) *factor = given;
        return 0;
    }
    StrainRange r;
    int ok = 1;
    if (given > 0) {
        if (extremes) ok = Get_Section_Strain_Range(s, plane, extremes);
        if (factor) *factor = given;
        return ok;
    }
    ok = Get_Section_Strain_Range(s, plane, &r);
    if (extremes) *extremes = r;
    double es = r.s_max;
    // Falls linearly from 2.1 at strain 0 to 1.75 at strain 3, the slope being 0.35 / 3; a strain
    // of 1.5 gives 1.925. The branches meet at both ends, so the factor has no jump.
    double g = es > 3.000000000000001 ? 1.75 : (es < 0 ? 2.1 : 2.1 - 0.11666666666666665 * es);
    if (factor) *factor = g;
    return ok;
}

// Callback of the solver with four equations: three for equilibrium between the resultants and the
// factored load, and one that asks for a largest strain utilisation of 1. iflag 1 requests the
// residuals, 2 the Jacobian, and 3 is passed through.
int Design_Equations(void* p, int n, const double* x, double* fvec, double* fjac, int ldfjac, int iflag) {
    CapacityContext& c = *static_cast<CapacityContext*>(p);
    if (iflag == 3 || n != 4) return iflag;
    const double omega = std::exp(clamp_log(x[3]));
    PolarStrainPlane plane = plane_of(x);
    auto scaled = [&](const MassiveSectionForces& R, double out[3]) {
        out[0] = c.scales[0] * R.N;
        out[1] = c.scales[1] * (R.My - c.ref_z * R.N);
        out[2] = c.scales[2] * (R.Mz + c.ref_y * R.N);
    };
    auto util = [&](const PolarStrainPlane& q, double* u) {
        StrainUtilisation su;
        if (!Calc_Strain_Utilisation(c.section, &q, &su)) return false;
        *u = su.largest_positive;
        return true;
    };
    if (iflag == 1) {
        if (c.counting) ++c.evaluation_count;
        // The safety factor is taken anew for each trial plane, since without a given value it
        // depends on the steel strain.
        double g = safety(c.section, plane, c.required_safety);
        double u = 0;
        fvec[3] = util(plane, &u) ? 1 - u : 0;
        MassiveSectionForces R;
        Calc_Section_Forces(c.section, &plane, omega, &R);
        double Rs[3];
        scaled(R, Rs);
        const double Ls[3] = {c.load->N, c.load->My, c.load->Mz};
        for (int i = 0; i < 3; ++i) fvec[i] = Rs[i] - g * Ls[i];
        double q = fvec[0] * fvec[0] + fvec[1] * fvec[1] + fvec[2] * fvec[2] + fvec[3] * fvec[3];
        if (q <= c.tolerance_squared) {
            for (int i = 0; i < 4; ++i) {
                c.stop_x[i] = x[i];
                c.stop_f[i] = fvec[i];
            }
            return -1;
        }
        return iflag;
    }
    if (iflag == 2) {
        if (c.counting) ++c.jacobian_count;
        for (int i = 0; i < 16; ++i) fjac[i % 4 + ldfjac * (i / 4)] = 0;
        SectionResponse K;
        if (!Calc_Section_Response(c.section, &plane, omega, &K)) return iflag;
        for (int j = 0; j < 3; ++j) {
            // The first unknown is -eps0, so its column of the Jacobian changes sign; the
            // curvature columns do not.
            double sign = j == 0 ? -1 : 1;
            double d[3] = {K.J[j][0], K.J[j][1] - c.ref_z * K.J[j][0], K.J[j][2] + c.ref_y * K.J[j][0]};
            for (int i = 0; i < 3; ++i) fjac[i + ldfjac * j] = sign * c.scales[i] * d[i];
            double lo[3] = {x[0], x[1], x[2]}, hi[3] = {x[0], x[1], x[2]};
            lo[j] -= 0.001;
            hi[j] += 0.001;
            double ul = 0, uh = 0;
            util(plane_of(lo), &ul);
            util(plane_of(hi), &uh);
            // Central difference of 1 - u over a total step of 0.002. With ul = 0.90 and uh = 0.91
            // the entry is -0.01 * 500 = -5.
            fjac[3 + ldfjac * j] = (ul - uh) * 500;
        }
        // d R* / d ln omega by a forward step of ten per cent.
        MassiveSectionForces R0, R1;
        Calc_Section_Forces(c.section, &plane, omega, &R0);
        Calc_Section_Forces(c.section, &plane, 1.1 * omega, &R1);
        double a[3], b[3];
        scaled(R0, a);
        scaled(R1, b);
        // The derivative by ln omega is omega dR/domega, and a step of 0.1 omega turns that into
        // ten times the difference. Row 3 of this column stays 0 because the utilisation depends
        // on the plane alone.
        for (int i = 0; i < 3; ++i) fjac[i + ldfjac * 3] = (b[i] - a[i]) * 10;
    }
    return iflag;
}

// Solves first at the upper bound, which settles whether the load can be carried at all. Then a
// bracketing secant search runs on omega, with an ultimate load calculation per pass, and
// direct_design is tried as a shortcut when the excess values lie close enough together.
int Design_Section_Reinforcement(MassiveSection* s, const MassiveSectionForces* load, const DesignParameters* parameters,
                                 const SolverOptions* options, DesignResult* result) {
    if (!s || !load || !parameters || !result) return 0;
    CapacityContext& c = Capacity_State;
    SolverOptions opt = options ? *options : SolverOptions{};
    result->u.status = 1;
    const double lo = std::max(parameters->lower, 0.0);
    const double hi = std::max(parameters->upper, lo);
    c.design_bounds[0] = lo;
    c.design_bounds[1] = hi;
    c.design_bounds[2] = std::log(std::max(lo, 1e-10));
    c.design_bounds[3] = std::log(std::max(hi, 1e-10));
    const double greq = parameters->required_safety;

    UltimateResult top;
    if (!Calc_Ultimate_Load_Factor(s, load, hi, options, &top, 0, 1.0)) {
        result->u = top;
        result->design_status = DESIGN_NO_LIMIT_STATE;
        result->omega = hi;
        result->u.evaluations = 0;
        return 0;
    }
    int n = top.evaluations;
    double e = top.load_factor / safety(s, top.plane, greq);
    if (e < 0.999 || e <= 1.001) {
        result->u = top;
        result->omega = hi;
        result->design_status = e < 0.999 ? DESIGN_UPPER_TOO_SMALL : DESIGN_FOUND;
        return result->u.status == 0 ? 1 : 0;
    }
    // The lower end is assumed, not computed: no reinforcement, load factor zero and an unstrained
    // plane. With B.excess = 0.5 the first secant step has w = 1/3 and lands at two thirds of hi.
    DesignState A, B;
    A.omega = 0;
    A.excess = -1;
    A.result = top;
    A.result.plane.eps0 = 0;
    A.result.plane.kappa = 0;
    B.omega = hi;
    B.excess = e - 1;
    B.result = top;
    double d = 3.0, previous = -1;
    auto finish = [&](const UltimateResult& r, double omega, int status) {
        result->u = r;
        result->omega = omega;
        result->design_status = status;
        result->u.evaluations = n;
        return result->u.status == 0 ? 1 : 0;
    };
    for (int pass = 0; pass < 200; ++pass) {
        double tol = (std::min(A.omega, B.omega) + 1) * 0.001;
        if (std::fabs(B.omega - A.omega) <= tol) {
            const DesignState& K = A.omega > B.omega ? A : B;
            return finish(K.result, K.omega, DESIGN_FOUND);
        }
        // Both ends have sunk to the lower bound, so it governs. If the larger omega lies clearly
        // below it, the state is solved again at the bound itself.
        if (std::max(A.omega, B.omega) <= lo + tol) {
            const DesignState& K = B.omega > A.omega ? B : A;
            if (K.omega < lo - tol) {
                UltimateResult r = K.result;
                int ok = Calc_Ultimate_Load_Factor(s, load, lo, options, &r, 1, 1.0);
                n += r.evaluations;
                if (!ok) {
                    r = K.result;
                    ok = Calc_Ultimate_Load_Factor(s, load, lo, options, &r, 0, 1.0);
                    n += r.evaluations;
                }
                if (ok) return finish(r, lo, DESIGN_LOWER_BOUND);
            }
            return finish(K.result, K.omega, DESIGN_LOWER_BOUND);
        }
        double w = B.excess / (B.excess - A.excess);
        double omega = w * A.omega + (1 - w) * B.omega;
        PolarStrainPlane start = mix(A.result.plane, B.result.plane, w);
        // On the first pass previous is -1, so the test amounts to e < 3. Each failed direct solve
        // halves d, which makes the next attempt wait for closer values.
        if (std::fabs(B.excess - previous) < d) {
            DesignResult direct;
            int ok = direct_design(s, load, opt, greq, omega, start, &direct);
            n += direct.u.evaluations;
            if (ok) {
                *result = direct;
                result->u.evaluations = n;
                return 1;
            }
            d /= 2;
        }
        UltimateResult r;
        r.plane = start;
        int ok = Calc_Ultimate_Load_Factor(s, load, omega, options, &r, 1, 1.0);
        n += r.evaluations;
        if (!ok) {
            ok = Calc_Ultimate_Load_Factor(s, load, omega, options, &r, 0, 1.0);
            n += r.evaluations;
        }
        if (!ok) {
            result->u = r;
            result->omega = omega;
            result->design_status = DESIGN_NO_LIMIT_STATE;
            result->u.evaluations = n;
            return 0;
        }
        double excess = r.load_factor / safety(s, r.plane, greq) - 1;
        if (std::fabs(excess) <= 0.001) return finish(r, omega, DESIGN_FOUND);
        // A change of sign makes the old B the other end of the bracket. Otherwise A stays and its
        // excess is reduced, which pulls the next step towards A and keeps that end from sticking:
        // excess 0.2 after 0.5 gives q = 0.4 and scales A.excess by 0.6. For q of 1 or more it is
        // halved.
        if (excess * B.excess < 0) {
            A = B;
            previous = B.excess;
        } else {
            double q = excess / B.excess;
            A.excess *= q >= 1 ? 0.5 : (1 - q);
        }
        B.omega = omega;
        B.excess = excess;
        B.result = r;
    }
    const DesignState& K = A.omega > B.omega ? A : B;
    return finish(K.result, K.omega, DESIGN_FOUND);
}
