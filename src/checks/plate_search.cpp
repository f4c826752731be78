// Search for the largest deflection of the floor plate under a moving point
// load: the slopes of the deflection are driven to zero by MINPACK's hybrid
// Powell solver, alternating between the load's and the deflection's position
// along x.

#include "checks/plate_search.h"

#include "checks/plate_model.h"
#include "checks/plate_solvers.h"

#include <cminpack-1/cminpack.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

// Locates points of zero slope on the deflected plate by moving the load position, the deflection
// position or both, and evaluates deflections under a concentrated moment. The searches need the
// factorised stiffness in the shared module state, so Plate_Prepare_Static must have succeeded
// first. They set a point load there, let hybrd call a residual that reads the slopes for that
// load, then read the deflection at the position reached. The load is shared too: a search
// replaces the one set before and leaves its last one behind, so two searches must not be
// interleaved.
PlateSearchState& Plate_Search_State() {
    static PlateSearchState state;
    return state;
}

void Reset_Plate_Search_State() { Plate_Search_State() = PlateSearchState{}; }

namespace {

// Passed to hybrd as its user pointer: the fixed y of the search line and the slope at which the
// search may stop.
struct SlopeAlongX {
    double y = 0.0;
    double tol = 0.0;
};

// A negative return makes hybrd stop and hand the same value back as its return code, so −1 there
// means the slope test ended the search. The counter also includes the calls hybrd makes for its
// difference quotients.
int Slope_Residual(void* p, int /*n*/, const double* x, double* fvec, int /*iflag*/) {
    const SlopeAlongX& s = *static_cast<const SlopeAlongX*>(p);
    ++Plate_Search_State().evaluations;
    fvec[0] = Plate_Slope_X(x[0], s.y);
    // a flat enough slope ends the solver: converged
    return fvec[0] * fvec[0] <= s.tol * s.tol ? -1 : 0;
}

// Zero of the slope along x at y, starting at x_start; nfev receives the
// solver's count of evaluations.
double Search_Along_X(double y, double x_start, int n_it, double tol, int& nfev) {
    SlopeAlongX s{y, tol};
    std::array<double, 1> x{x_start}, fvec{0.0}, diag{1.0}, fjac{0.0}, r{0.0}, qtf{0.0}, wa1{}, wa2{}, wa3{}, wa4{};
    nfev = 0;
    // The same n_it caps the rounds in the alternating searches and the evaluations here: 5 gives
    // at most 5 rounds with a limit of 5 evaluations per search, while 0 gives 1 round with a
    // limit of 200.
    const int maxfev = n_it < 1 ? 200 : n_it;
    // the return code is not used: the position reached is the answer
    (void)hybrd(Slope_Residual, &s, 1, x.data(), fvec.data(), 0.001 * tol, maxfev, 0, 0, 1e-8, diag.data(), 2, 100.0, 0,
                &nfev, fjac.data(), 1, r.data(), 1, qtf.data(), wa1.data(), wa2.data(), wa3.data(), wa4.data());
    return x[0];
}

}  // namespace

bool Plate_Find_Max_Deflection(double F, double x_F, double y_F, double x_0, double y_0,
                               const PlateSearchParams* params, PlateSearchResult& result) {
    result = PlateSearchResult{};
    const PlateSearchParams p = params != nullptr ? *params : PlateSearchParams{};
    if (!Plate_Module_State().factorised) return false;
    const int iterations = p.n_it < 1 ? 1 : p.n_it;
    double x_load = x_F, x_cur = x_0;
    double prev_x1 = 0.0, prev_x2 = 0.0, prev_w = 0.0;
    for (int it = 0; it < iterations; ++it) {
        int nfev = 0;
        // The load is placed at the deflection point to find the load position. K is symmetric, so
        // the deflection at A from a load at B equals that at B from a load at A, and a zero slope
        // along y_F marks a stationary load position.
        if (!Plate_Set_Point_Load(F, x_cur, y_0)) return false;
        const double x1 = Search_Along_X(y_F, x_load, p.n_it, p.tol, nfev);
        // With the load now at the position just found, the second search moves the deflection
        // point along y_0. The order matters: w below must belong to the load at x1.
        if (!Plate_Set_Point_Load(F, x1, y_F)) return false;
        const double x2 = Search_Along_X(y_0, x_cur, p.n_it, p.tol, nfev);
        const double w = Plate_Deflection(x2, y_0);
        // Both searches write nfev, so this holds the count of the second one in the latest round,
        // plus one.
        result.n_eval = nfev + 1;
        result.x_load = x1;
        result.y_load = y_F;
        result.x_w = x2;
        result.y_w = y_0;
        result.w = w;
        result.iterations = it + 1;
        if (it > 0) {
            // Change since the previous round, adding positions in cm and deflection in mm. The
            // first round has nothing to compare with, so a run of one round leaves the residual
            // at its initial value.
            result.residual = std::fabs(x1 - prev_x1) + std::fabs(x2 - prev_x2) + std::fabs(w - prev_w);
            if (result.residual <= p.tol) break;
        }
        prev_x1 = x1;
        prev_x2 = x2;
        prev_w = w;
        x_load = x1;
        x_cur = x2;
    }
    // True also when the rounds ran out before the residual fell to tol; callers who need
    // convergence must compare the two.
    return true;
}

namespace {

struct SlopeAtPoint {
    double tol = 0.0;
};

// Tests the length of the slope vector, not each slope alone: with tol 0.01, slopes 0.003 and
// 0.004 give 2.5e−5 <= 1e−4 and stop the solver.
int Slope_Residual_2D(void* p, int /*n*/, const double* x, double* fvec, int /*iflag*/) {
    const SlopeAtPoint& s = *static_cast<const SlopeAtPoint*>(p);
    ++Plate_Search_State().evaluations;
    fvec[0] = Plate_Slope_X(x[0], x[1]);
    fvec[1] = Plate_Slope_Y(x[0], x[1]);
    return fvec[0] * fvec[0] + fvec[1] * fvec[1] <= s.tol * s.tol ? -1 : 0;
}

// Zero of both slopes starting at (x, y); nfev receives the solver's count
// of evaluations, info its return code.
void Search_2D(double& x, double& y, int n_it, double tol, int& nfev, int& info) {
    SlopeAtPoint s{tol};
    std::array<double, 2> xv{x, y}, fvec{}, diag{1.0, 1.0}, qtf{}, wa1{}, wa2{}, wa3{}, wa4{};
    std::array<double, 4> fjac{};
    // hybrd keeps the upper triangle of its Jacobian factor here, n(n + 1)/2 = 3 entries for two
    // unknowns.
    std::array<double, 3> r{};
    nfev = 0;
    const int maxfev = n_it < 1 ? 200 : n_it;
    info = hybrd(Slope_Residual_2D, &s, 2, xv.data(), fvec.data(), 0.001 * tol, maxfev, 1, 1, 1e-8, diag.data(), 2,
                 100.0, 0, &nfev, fjac.data(), 2, r.data(), 3, qtf.data(), wa1.data(), wa2.data(), wa3.data(),
                 wa4.data());
    x = xv[0];
    y = xv[1];
}

// Same search as Search_Along_X, but the solver's return code is handed out because
// Fixed_Load_Search reports it.
double Search_Along_X_Info(double y, double x_start, int n_it, double tol, int& nfev, int& info) {
    SlopeAlongX s{y, tol};
    std::array<double, 1> x{x_start}, fvec{0.0}, diag{1.0}, fjac{0.0}, r{0.0}, qtf{0.0}, wa1{}, wa2{}, wa3{}, wa4{};
    nfev = 0;
    const int maxfev = n_it < 1 ? 200 : n_it;
    info = hybrd(Slope_Residual, &s, 1, x.data(), fvec.data(), 0.001 * tol, maxfev, 0, 0, 1e-8, diag.data(), 2, 100.0,
                 0, &nfev, fjac.data(), 1, r.data(), 1, qtf.data(), wa1.data(), wa2.data(), wa3.data(), wa4.data());
    return x[0];
}

PlateSearchParams Params_Or_Default(const PlateSearchParams* params) {
    return params != nullptr ? *params : PlateSearchParams{};
}

// One search for the largest deflection under a load fixed at (x_F, y_F),
// from (x_0, y_0): along x only or in both directions.
bool Fixed_Load_Search(double F, double x_F, double y_F, double x_0, double y_0, const PlateSearchParams* params,
                       PlateSearchResult& result, bool two_d, bool exchanged) {
    result = PlateSearchResult{};
    const PlateSearchParams p = Params_Or_Default(params);
    if (!Plate_Module_State().factorised) return false;
    if (!Plate_Set_Point_Load(F, x_F, y_F)) return false;
    int nfev = 0, info = 0;
    double x = x_0, y = y_0;
    if (two_d)
        Search_2D(x, y, p.n_it, p.tol, nfev, info);
    else
        x = Search_Along_X_Info(y_0, x_0, p.n_it, p.tol, nfev, info);
    const double w = Plate_Deflection(x, y);
    const double fx = Plate_Slope_X(x, y), fy = two_d ? Plate_Slope_Y(x, y) : 0.0;
    result.n_eval = nfev + 1;
    // Holds hybrd's return code here, not a count of rounds: −1 when the slope test ended the
    // search.
    result.iterations = info;
    // Remaining slope at the point reached, unlike the alternating searches, where it is the
    // change between rounds. Along x only, it is |fx|.
    result.residual = std::sqrt(fx * fx + fy * fy);
    // By the same symmetry one solution answers both questions, so exchanging only swaps the
    // labels. With (200, 150) fixed and x = 310 found, the exchanged result has x_load = 310 and
    // x_w = 200, and w is unchanged.
    result.x_load = exchanged ? x : x_F;
    result.y_load = exchanged ? y : y_F;
    result.x_w = exchanged ? x_F : x;
    result.y_w = exchanged ? y_F : y;
    result.w = w;
    return true;
}

// Deflection at (x, y) of a concentrated moment M at (x_M, y_M) about the
// y axis (along_x) or the x axis, without touching the current point load.
double Moment_Load_Deflection(double M, double x_M, double y_M, double x, double y, bool along_x) {
    const PlateModuleState& st = Plate_Module_State();
    const int n = st.nx * st.ny;
    // 0 is also the answer when nothing is factorised or a solve fails, so callers cannot tell
    // these cases from a true zero deflection.
    if (!st.factorised || n <= 0 || st.am == 0.0 || st.bm == 0.0) return 0.0;
    constexpr double pi = std::numbers::pi;
    std::vector<double> s(static_cast<std::size_t>(n)), z, q;
    for (int j = 0; j < st.ny; ++j)
        for (int i = 0; i < st.nx; ++i) {
            const double ax = (i + 1) * pi / st.am, by = (j + 1) * pi / st.bm;
            const double xm = 0.01 * x_M, ym = 0.01 * y_M;
            // A moment acts as a pair of opposite forces close together, so its load vector is the
            // derivative of the sine terms at (x_M, y_M). The index follows the numbering of K:
            // with n_x = 10, i = 2 and j = 1 fill entry 12 with ax = 3π/a and by = 2π/b.
            s[static_cast<std::size_t>(j * st.nx + i)] = along_x ? ax * std::cos(ax * xm) * std::sin(by * ym)
                                                                 : std::sin(ax * xm) * by * std::cos(by * ym);
        }
    // Forward then backward substitution with the factor of K; z and q are local, so the module's
    // own coefficients stay as they are.
    if (!Plate_Solve_Lower(st.factor, n, s, z) || !Plate_Solve_Upper(st.factor, n, z, q)) return 0.0;
    double sum = 0.0;
    for (int j = 0; j < st.ny; ++j)
        for (int i = 0; i < st.nx; ++i)
            sum += q[static_cast<std::size_t>(j * st.nx + i)] * std::sin((i + 1) * pi * 0.01 * x / st.am) *
                   std::sin((j + 1) * pi * 0.01 * y / st.bm);
    // The system was solved for a unit moment, so M enters only here and the result is linear in
    // it.
    return 1000.0 * M / 0.01 * sum;
}

}  // namespace

bool Plate_Find_Max_Deflection_2D(double F, double x_F, double y_F, double x_0, double y_0,
                                  const PlateSearchParams* params, PlateSearchResult& result) {
    result = PlateSearchResult{};
    const PlateSearchParams p = Params_Or_Default(params);
    if (!Plate_Module_State().factorised) return false;
    const int iterations = p.n_it < 1 ? 1 : p.n_it;
    double xl = x_F, yl = y_F, xc = x_0, yc = y_0;
    double px1 = 0, py1 = 0, px2 = 0, py2 = 0, pw = 0;
    for (int it = 0; it < iterations; ++it) {
        int nfev = 0, info = 0;
        if (!Plate_Set_Point_Load(F, xc, yc)) return false;
        // Search_2D overwrites its start point, so copies are passed and xl, yl keep the previous
        // position until the round is complete.
        double x1 = xl, y1 = yl;
        Search_2D(x1, y1, p.n_it, p.tol, nfev, info);
        if (!Plate_Set_Point_Load(F, x1, y1)) return false;
        double x2 = xc, y2 = yc;
        Search_2D(x2, y2, p.n_it, p.tol, nfev, info);
        const double w = Plate_Deflection(x2, y2);
        result.n_eval = nfev + 1;
        result.x_load = x1;
        result.y_load = y1;
        result.x_w = x2;
        result.y_w = y2;
        result.w = w;
        result.iterations = it + 1;
        if (it > 0) {
            // All four coordinates and w must settle together; one still moving keeps the rounds
            // going.
            result.residual = std::fabs(x1 - px1) + std::fabs(y1 - py1) + std::fabs(x2 - px2) + std::fabs(y2 - py2) +
                              std::fabs(w - pw);
            if (result.residual <= p.tol) break;
        }
        px1 = x1;
        py1 = y1;
        px2 = x2;
        py2 = y2;
        pw = w;
        xl = x1;
        yl = y1;
        xc = x2;
        yc = y2;
    }
    return true;
}

bool Plate_Max_Deflection_For_Load(double F, double x_F, double y_F, double x_0, double y_0,
                                   const PlateSearchParams* params, PlateSearchResult& result) {
    return Fixed_Load_Search(F, x_F, y_F, x_0, y_0, params, result, true, false);
}

// y stays at y_0, so the result is the extreme on that line, and the slope in y does not enter the
// residual.
bool Plate_Max_Deflection_Along_X(double F, double x_F, double y_F, double x_0, double y_0,
                                  const PlateSearchParams* params, PlateSearchResult& result) {
    return Fixed_Load_Search(F, x_F, y_F, x_0, y_0, params, result, false, false);
}

// Here (x_F, y_F) is the fixed point whose deflection is wanted, and the load moves along y = y_0
// starting at x_0.
bool Plate_Load_For_Max_Deflection(double F, double x_F, double y_F, double x_0, double y_0,
                                   const PlateSearchParams* params, PlateSearchResult& result) {
    return Fixed_Load_Search(F, x_F, y_F, x_0, y_0, params, result, false, true);
}

bool Plate_Load_For_Max_Deflection_2D(double F, double x_F, double y_F, double x_0, double y_0,
                                      const PlateSearchParams* params, PlateSearchResult& result) {
    return Fixed_Load_Search(F, x_F, y_F, x_0, y_0, params, result, true, true);
}

double Plate_Moment_Load_Deflection_X(double M, double x_M, double y_M, double x, double y) {
    return Moment_Load_Deflection(M, x_M, y_M, x, y, true);
}

double Plate_Moment_Load_Deflection_Y(double M, double x_M, double y_M, double x, double y) {
    return Moment_Load_Deflection(M, x_M, y_M, x, y, false);
}
