// Powell's hybrid method (trust region, dogleg steps, Broyden updates).
#include "steel/hybrid_solver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// Capacity of the fixed work arrays. A call uses just the leading n entries, and Hybrid_Solve
// rejects a larger n before any of them is filled.
constexpr int kN = kHybridMaxUnknowns;
using Vec = std::array<double, kN>;
using Mat = std::array<std::array<double, kN>, kN>;   // row i, column j

double norm(const Vec& v, int n) {
    double s = 0;
    for (int i = 0; i < n; ++i) s += v[i] * v[i];
    return std::sqrt(s);
}

// Solves J d = f by elimination with partial pivoting; pivots that vanish
// are lifted to a small multiple of the largest entry, so a singular
// Jacobian still gives a (long) finite step.
Vec solve(Mat A, Vec b, int n) {
    // A and b are copies, so elimination can destroy them while the caller's Jacobian stays intact
    // for the gradient and the Broyden update.
    double big = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) big = std::max(big, std::fabs(A[i][j]));
    // The pivot floor follows the scale of the matrix: a largest entry of 1000 gives 1e-11. An
    // all-zero matrix falls back to a scale of 1 so that the floor stays above zero.
    double floor = (big > 0 ? big : 1.0) * 1e-14;
    for (int c = 0; c < n; ++c) {
        int p = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(A[r][c]) > std::fabs(A[p][c])) p = r;
        // The right-hand side is swapped together with the row, otherwise equations and values
        // would no longer match.
        std::swap(A[p], A[c]);
        std::swap(b[p], b[c]);
        if (std::fabs(A[c][c]) < floor) A[c][c] = A[c][c] < 0 ? -floor : floor;
        for (int r = c + 1; r < n; ++r) {
            double m = A[r][c] / A[c][c];
            if (m == 0) continue;
            for (int k = c; k < n; ++k) A[r][k] -= m * A[c][k];
            b[r] -= m * b[c];
        }
    }
    Vec x{};
    for (int r = n - 1; r >= 0; --r) {
        double s = b[r];
        for (int k = r + 1; k < n; ++k) s -= A[r][k] * x[k];
        x[r] = s / A[r][r];
    }
    return x;
}

// The dogleg step d (trial point x - d) within the radius delta.
Vec dogleg(const Mat& J, const Vec& f, int n, double delta) {
    Vec gn = solve(J, f, n);
    double gnn = norm(gn, n);
    if (gnn <= delta) return gn;
    // g = J^T f is the gradient of half the squared residual. Since the trial point is x - d, a
    // step along +g moves downhill.
    Vec g{};
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) g[j] += J[i][j] * f[i];
    double gg = norm(g, n);
    // Without a gradient there is no descent direction to blend in, so the Newton step is just
    // shortened to length delta.
    if (gg == 0) {
        for (int i = 0; i < n; ++i) gn[i] *= delta / gnn;
        return gn;
    }
    Vec Jg{};
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) Jg[i] += J[i][j] * g[j];
    double jg = norm(Jg, n);
    // This alpha minimises |f - alpha J g|. For one unknown with J = 2 and f = 1, g is 2, J g is 4
    // and alpha is 4/16, giving a step of 0.5.
    double alpha = jg > 0 ? gg * gg / (jg * jg) : delta / gg;
    Vec sd{};
    for (int i = 0; i < n; ++i) sd[i] = alpha * g[i];
    if (alpha * gg >= delta) {
        for (int i = 0; i < n; ++i) sd[i] = delta / gg * g[i];
        return sd;
    }
    // |sd + beta (gn - sd)| = delta
    double a = 0, b = 0, c = 0;
    for (int i = 0; i < n; ++i) {
        double e = gn[i] - sd[i];
        a += e * e;
        b += 2 * sd[i] * e;
        c += sd[i] * sd[i];
    }
    // The descent point lies inside the radius here, so c is normally negative and the plus root
    // is the positive one. With sd = 1, gn = 4 and delta = 2 the coefficients are 9, 6 and -3,
    // beta is 1/3 and the step length is 2.
    c -= delta * delta;
    double beta = a > 0 ? (-b + std::sqrt(std::max(0.0, b * b - 4 * a * c))) / (2 * a) : 0;
    Vec d{};
    for (int i = 0; i < n; ++i) d[i] = sd[i] + beta * (gn[i] - sd[i]);
    return d;
}

}  // namespace

// The outer loop fetches a Jacobian at the accepted point X; the inner loop tries dogleg steps and
// corrects J by Broyden updates until two poor steps in a row call for a fresh one. X and F change
// together on acceptance and are copied to x and fvec after each judged step.
int Hybrid_Solve(HybridCallback fcn, void* p, int n, double* x, double* fvec, double* fjac, int ldfjac, double xtol,
                 int maxfev, double factor, int* nfev, int* njev) {
    if (nfev) *nfev = 0;
    if (njev) *njev = 0;
    if (!fcn || !x || !fvec || !fjac || n < 1 || n > kN || ldfjac < n || xtol < 0 || maxfev < 1 || factor <= 0) return 0;
    const double epsmch = std::numeric_limits<double>::epsilon();
    int evaluations = 0, jacobians = 0;
    auto done = [&](int info) {
        if (nfev) *nfev = evaluations;
        if (njev) *njev = jacobians;
        return info;
    };
    Vec X{}, F{};
    for (int i = 0; i < n; ++i) X[i] = x[i];
    int iflag = fcn(p, n, X.data(), F.data(), fjac, ldfjac, 1);
    ++evaluations;
    for (int i = 0; i < n; ++i) fvec[i] = F[i];
    if (iflag < 0) return done(iflag);
    double fnorm = norm(F, n);
    double delta = 0, xnorm = 0;
    int iter = 1, ncsuc = 0, ncfail = 0, nslow1 = 0, nslow2 = 0;
    Mat J{};
    for (;;) {
        iflag = fcn(p, n, X.data(), fvec, fjac, ldfjac, 2);
        ++jacobians;
        if (iflag < 0) return done(iflag);
        // fjac is stored by columns and J by rows: with ldfjac = 8, J[1][2] comes from fjac[17].
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) J[i][j] = fjac[i + ldfjac * j];
        if (iter == 1) {
            // The first radius scales with the start point: factor 100 and a norm of 3 give 300. A
            // start at the origin uses factor itself.
            xnorm = norm(X, n);
            delta = xnorm > 0 ? factor * xnorm : factor;
        }
        bool jeval = true;
        for (;;) {
            Vec d = dogleg(J, F, n, delta);
            // The callback may change d, so the length, trial point and predicted reduction are
            // all computed after this call.
            iflag = fcn(p, n, X.data(), d.data(), fjac, ldfjac, 3);
            if (iflag < 0) return done(iflag);
            double pnorm = norm(d, n);
            if (iter == 1) delta = std::min(delta, pnorm);
            Vec T{}, FT{};
            for (int i = 0; i < n; ++i) T[i] = X[i] - d[i];
            iflag = fcn(p, n, T.data(), FT.data(), fjac, ldfjac, 1);
            ++evaluations;
            if (iflag < 0) {
                // The callback stopped at the trial point: that point is the answer.
                for (int i = 0; i < n; ++i) {
                    x[i] = T[i];
                    fvec[i] = FT[i];
                }
                return done(iflag);
            }
            double fnorm1 = norm(FT, n);
            // Relative drop of the squared residual: from 10 to 8 gives 1 - 0.64 = 0.36. No drop
            // counts as -1.
            double actred = fnorm1 < fnorm ? 1 - (fnorm1 / fnorm) * (fnorm1 / fnorm) : -1;
            Vec lin{};
            for (int i = 0; i < n; ++i) {
                // F - J d is the residual that the linear model predicts at the trial point; its
                // drop is what actred is measured against.
                lin[i] = F[i];
                for (int j = 0; j < n; ++j) lin[i] -= J[i][j] * d[j];
            }
            double l = norm(lin, n);
            double prered = l < fnorm ? 1 - (l / fnorm) * (l / fnorm) : 0;
            double ratio = prered > 0 ? actred / prered : 0;
            if (ratio < 0.1) {
                ncsuc = 0;
                ++ncfail;
                delta *= 0.5;
            } else {
                ncfail = 0;
                ++ncsuc;
                // Growth needs a good ratio or a second success in a row. The next line sets the
                // radius to twice the step when model and reality agree within 0.1, even if that
                // shrinks it.
                if (ratio >= 0.5 || ncsuc > 1) delta = std::max(delta, pnorm / 0.5);
                if (std::fabs(ratio - 1) <= 0.1) delta = pnorm / 0.5;
            }
            // The Broyden update needs the residual from before the step, which acceptance
            // overwrites.
            Vec Fold = F;
            // Acceptance is laxer than the radius rule: a ratio of 0.05 takes the new point but
            // still halves delta and counts as a failure.
            if (ratio >= 1e-4) {
                X = T;
                F = FT;
                xnorm = norm(X, n);
                fnorm = fnorm1;
                ++iter;
                for (int i = 0; i < n; ++i) x[i] = X[i];
            }
            ++nslow1;
            if (actred >= 0.001) nslow1 = 0;
            // Only the first step after a fresh Jacobian counts here, so nslow2 measures Jacobians
            // without real gain, while nslow1 counts steps.
            if (jeval) ++nslow2;
            if (actred >= 0.1) nslow2 = 0;
            for (int i = 0; i < n; ++i) {
                x[i] = X[i];
                fvec[i] = F[i];
            }
            if (delta <= xtol * xnorm || fnorm == 0) return done(1);
            if (evaluations >= maxfev) return done(2);
            if (0.1 * std::max(0.1 * delta, pnorm) <= epsmch * xnorm) return done(3);
            if (nslow2 == 5) return done(4);
            if (nslow1 == 10) return done(5);
            if (ncfail == 2) break;
            // Broyden's update with the step s = -d.
            double ss = pnorm * pnorm;
            if (ss > 0) {
                for (int i = 0; i < n; ++i) {
                    // r is the observed change of residual i minus the change J predicts for s =
                    // -d. It must be complete before row i is altered. With J = 2, d = 1 and a
                    // change of -3, r is -1 and J becomes 3, which reproduces the change.
                    double r = FT[i] - Fold[i];
                    for (int j = 0; j < n; ++j) r += J[i][j] * d[j];
                    for (int j = 0; j < n; ++j) J[i][j] -= r * d[j] / ss;
                }
            }
            jeval = false;
        }
    }
}
