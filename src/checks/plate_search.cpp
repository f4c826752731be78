#include "checks/plate_search.h"

#include "checks/plate_model.h"

#include <cminpack-1/cminpack.h>

#include <array>
#include <cmath>

PlateSearchState& Plate_Search_State() {
    static PlateSearchState state;
    return state;
}

void Reset_Plate_Search_State() { Plate_Search_State() = PlateSearchState{}; }

namespace {

struct SlopeAlongX {
    double y = 0.0;
    double tol = 0.0;
};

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
        if (!Plate_Set_Point_Load(F, x_cur, y_0)) return false;
        const double x1 = Search_Along_X(y_F, x_load, p.n_it, p.tol, nfev);
        if (!Plate_Set_Point_Load(F, x1, y_F)) return false;
        const double x2 = Search_Along_X(y_0, x_cur, p.n_it, p.tol, nfev);
        const double w = Plate_Deflection(x2, y_0);
        result.n_eval = nfev + 1;
        result.x_load = x1;
        result.y_load = y_F;
        result.x_w = x2;
        result.y_w = y_0;
        result.w = w;
        result.iterations = it + 1;
        if (it > 0) {
            result.residual = std::fabs(x1 - prev_x1) + std::fabs(x2 - prev_x2) + std::fabs(w - prev_w);
            if (result.residual <= p.tol) break;
        }
        prev_x1 = x1;
        prev_x2 = x2;
        prev_w = w;
        x_load = x1;
        x_cur = x2;
    }
    return true;
}
