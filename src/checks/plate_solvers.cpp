// Linear algebra of the orthotropic floor plate: the factorisation of the
// packed symmetric stiffness matrix and the eigen solvers of the generalised
// problem A·x = λ·B·x (generalised Jacobi rotations, and the reduction to a
// standard problem solved by Sturm-sequence bisection).

#include "checks/plate_solvers.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Factorises packed symmetric matrices, solves triangular systems with the factor, and finds the
// eigenvalues of a matrix pair in two ways. The Jacobi routine rotates the caller's full A and B
// in place until their off-diagonal sums are small or the sweep limit is reached. The bisection
// routine leaves its inputs alone and chains Cholesky factor, two rounds of forward solves,
// tridiagonal form and interval halving steered by Sturm counts. One function-local static holds
// the Jacobi counters and the bisection's factor, so it describes the latest call only. Bad
// arguments and numerical failures come back as integer codes or false.
PlateSolverState& Plate_Solver_State() {
    static PlateSolverState state;
    return state;
}

// Assigns to the same static object, so references obtained earlier stay valid and then see zero
// counters and an empty Factor.
void Reset_Plate_Solver_State() { Plate_Solver_State() = PlateSolverState{}; }

// ---- packed Cholesky

PlateCholeskyResult Plate_Cholesky(const std::vector<double>& packed, std::vector<double>& factor, int n) {
    PlateCholeskyResult result;
    if (n <= 0) {
        result.error = 1;
        return result;
    }
    if (packed.size() < Packed_Size(n)) {
        result.error = 3;
        return result;
    }
    // The copy is overwritten column by column from the left, column c using only finished columns
    // before it. For the packed values 4, 2, 5, column 0 gives √4 = 2 and column 1 gives 2 / 2 = 1
    // and √(5 − 1·1) = 2, so factor ends as 2, 1, 2.
    factor.assign(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(Packed_Size(n)));
    for (int c = 0; c < n; ++c) {
        // Read from the untouched input, because the pivot test below measures the reduced
        // diagonal against its original size: with a_cc = 4, a remainder up to 4e−16 in magnitude
        // counts as zero.
        const double a_cc = packed[Packed_Index(c, c)];
        for (int r = 0; r < c; ++r) {
            double s = factor[Packed_Index(r, c)];
            for (int k = 0; k < r; ++k) s -= factor[Packed_Index(k, r)] * factor[Packed_Index(k, c)];
            const double divisor = factor[Packed_Index(r, r)];
            if (divisor == 0.0) {
                // A zero pivot above: the element must vanish too, else the
                // matrix is not positive semidefinite.
                if (s * s > 1e-32 * std::fabs(a_cc * packed[Packed_Index(r, c)])) {
                    result.error = 2;
                    return result;
                }
                factor[Packed_Index(r, c)] = 0.0;
            } else {
                factor[Packed_Index(r, c)] = s / divisor;
            }
        }
        double d = factor[Packed_Index(c, c)];
        for (int k = 0; k < c; ++k) d -= factor[Packed_Index(k, c)] * factor[Packed_Index(k, c)];
        if (std::fabs(d) <= 1e-16 * std::fabs(a_cc)) {
            factor[Packed_Index(c, c)] = 0.0;
            ++result.zero_pivots;
        } else if (d < 0.0) {
            // Negative beyond the rounding margin. On this return factor is half converted: the
            // columns before c are final, the later ones still hold input values.
            result.error = 2;
            return result;
        } else {
            factor[Packed_Index(c, c)] = std::sqrt(d);
        }
    }
    return result;
}

// Works through a separate vector so that packed keeps its original values when the factorisation
// fails; values stored beyond n(n + 1)/2 are left as they are.
PlateCholeskyResult Plate_Cholesky(std::vector<double>& packed, int n) {
    std::vector<double> factor;
    PlateCholeskyResult result = Plate_Cholesky(packed, factor, n);
    if (result.error == 0) std::copy(factor.begin(), factor.end(), packed.begin());
    return result;
}

bool Plate_Solve_Upper(const std::vector<double>& factor, int n, const std::vector<double>& y, std::vector<double>& x) {
    if (n < 0 || factor.size() < Packed_Size(n) || y.size() < static_cast<std::size_t>(n)) return false;
    // Solving in a copy is what allows x and y to be the same vector. When the size check fails, x
    // is left untouched.
    std::vector<double> v(y.begin(), y.begin() + n);
    // The last row has only its diagonal, so the unknowns are found from the bottom up. With the
    // factor 2, 1, 2 and y = (4, 4): x1 = 4 / 2 = 2, then x0 = (4 − 1·2) / 2 = 1.
    for (int r = n - 1; r >= 0; --r) {
        double s = v[static_cast<std::size_t>(r)];
        for (int c = r + 1; c < n; ++c) s -= factor[Packed_Index(r, c)] * v[static_cast<std::size_t>(c)];
        const double d = factor[Packed_Index(r, r)];
        v[static_cast<std::size_t>(r)] = d == 0.0 ? 0.0 : s / d;
    }
    x = std::move(v);
    return true;
}

bool Plate_Solve_Lower(const std::vector<double>& factor, int n, const std::vector<double>& y, std::vector<double>& x) {
    if (n < 0 || factor.size() < Packed_Size(n) || y.size() < static_cast<std::size_t>(n)) return false;
    std::vector<double> v(y.begin(), y.begin() + n);
    // L is not stored separately: its row c is column c of the stored Lᵀ, hence the index (r, c).
    // With the factor 2, 1, 2 and y = (4, 4): x0 = 4 / 2 = 2, then x1 = (4 − 1·2) / 2 = 1.
    for (int c = 0; c < n; ++c) {
        double s = v[static_cast<std::size_t>(c)];
        for (int r = 0; r < c; ++r) s -= factor[Packed_Index(r, c)] * v[static_cast<std::size_t>(r)];
        const double d = factor[Packed_Index(c, c)];
        v[static_cast<std::size_t>(c)] = d == 0.0 ? 0.0 : s / d;
    }
    x = std::move(v);
    return true;
}

// ---- generalised Jacobi

namespace {

// A view on a vector owned elsewhere: copies passed by value still write to the same storage, and
// the vector must outlive them.
struct FullMatrix {
    std::vector<double>& m;
    int n;
    double& operator()(int i, int j) { return m[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * static_cast<std::size_t>(n)]; }
};

// Exchanges rows and columns i and m of a symmetric matrix.
void Swap_Symmetric(FullMatrix a, int i, int m) {
    // Both passes are needed to carry the diagonal over: the first moves a(m, m) to a(m, i), the
    // second moves it on to a(i, i).
    for (int k = 0; k < a.n; ++k) std::swap(a(k, i), a(k, m));
    for (int k = 0; k < a.n; ++k) std::swap(a(i, k), a(m, k));
}

// Brings the largest (order <= 0) or smallest remaining estimate to place i.
void Order_Estimate(FullMatrix a, FullMatrix b, FullMatrix* x, std::vector<double>& lambda, int i, int order) {
    int best = i;
    for (int m = i + 1; m < a.n; ++m) {
        const double lm = lambda[static_cast<std::size_t>(m)], lb = lambda[static_cast<std::size_t>(best)];
        // The comparison is strict, so equal estimates keep their places and cause no exchange.
        if (order <= 0 ? lm > lb : lm < lb) best = m;
    }
    if (best == i) return;
    Swap_Symmetric(a, i, best);
    Swap_Symmetric(b, i, best);
    std::swap(lambda[static_cast<std::size_t>(i)], lambda[static_cast<std::size_t>(best)]);
    if (x != nullptr) {
        // the exchange is a rotation by a right angle: one column changes sign
        for (int k = 0; k < a.n; ++k) {
            const double t = (*x)(k, i);
            (*x)(k, i) = (*x)(k, best);
            (*x)(k, best) = -t;
        }
    }
}

}  // namespace

int Jacobi_Generalized_Eigen(std::vector<double>& Av, std::vector<double>& Bv, std::vector<double>& lambda,
                             std::vector<double>* Xv, int n, int b_mode, int vec_mode, int order, int max_sweeps,
                             double tol, double& err_out) {
    PlateSolverState& state = Plate_Solver_State();
    state.Jacobi_Sweeps = 0;
    state.Jacobi_Rotations = 0;
    err_out = 0.0;
    // A negative n gives 0 here instead of being cast to a huge size; the next line then rejects
    // it.
    const std::size_t nn = n > 0 ? static_cast<std::size_t>(n) * static_cast<std::size_t>(n) : 0;
    if (n < 0 || Av.size() < nn || Bv.size() < nn) return 1;
    lambda.assign(static_cast<std::size_t>(n), 0.0);
    if (n == 0) return 0;
    FullMatrix A{Av, n}, B{Bv, n};
    // Whatever the caller left off the diagonal of B is overwritten in these modes; mode 1
    // overwrites the diagonal too.
    if (b_mode == 1 || b_mode == 2) {
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                if (i != j) B(i, j) = 0.0;
        if (b_mode == 1)
            for (int i = 0; i < n; ++i) B(i, i) = 1.0;
    }
    const bool vectors = vec_mode >= 1 && Xv != nullptr;
    std::vector<double> x_dummy;
    // The view needs a vector to refer to even when no eigenvectors are wanted; x_dummy is then
    // never indexed. It refers to the vector object, not its data, so the assign below may
    // reallocate without harm.
    FullMatrix X{vectors ? *Xv : x_dummy, n};
    if (vectors) {
        Xv->assign(nn, 0.0);
        for (int i = 0; i < n; ++i) X(i, i) = 1.0;
    }
    // The quotient of the diagonals is the eigenvalue once both matrices are diagonal; a zero in B
    // gives 0 instead of a division by zero.
    auto estimate = [&](int i) { return B(i, i) != 0.0 ? A(i, i) / B(i, i) : 0.0; };
    for (int i = 0; i < n; ++i) lambda[static_cast<std::size_t>(i)] = estimate(i);

    int result = 0;
    // A 1×1 problem is already diagonal: it makes no sweep, reports error 0 and goes straight to
    // scaling.
    if (n > 1) {
        // Each column has n − 1 off-diagonal elements, so if all sit at the threshold their sum is
        // tol: n = 5 and tol = 1e−6 give 2.5e−7.
        double threshold = tol / (n - 1);
        // About half of the n(n − 1)/2 pairs: for n = 4, 0.25·12 + 1.1 = 4.1 is cut to 4 of the 6
        // pairs.
        const int few_rotations = static_cast<int>(0.25 * n * (n - 1) + 1.1);
        // The limit is tested at the end of the sweep, so one sweep is made even when max_sweeps
        // is 0.
        for (int sweep = 1;; ++sweep) {
            state.Jacobi_Sweeps = sweep;
            int rotations = 0;
            for (int i = 0; i < n - 1; ++i) {
                // The ordering uses estimates from the start of the sweep; rotations do not
                // refresh them until the sweep is over.
                Order_Estimate(A, B, vectors ? &X : nullptr, lambda, i, order);
                for (int j = i + 1; j < n; ++j) {
                    if (std::fabs(A(i, j)) <= threshold && std::fabs(B(i, j)) <= threshold) continue;
                    // Solves for the α and γ that make element (i, j) vanish in both matrices at
                    // once. For A with diagonal 2, 2 and off-diagonal 1, B the identity and order
                    // <= 0: ki = kj = −1, k = 0, d = 1, x = 1, so α = −1 and γ = 1. The new
                    // diagonals are 6 and 2 in A and 2 and 2 in B, giving λ = 3 and 1.
                    const double ki = A(i, i) * B(i, j) - B(i, i) * A(i, j);
                    const double kj = A(j, j) * B(i, j) - B(j, j) * A(i, j);
                    const double k = (B(j, j) * A(i, i) - A(j, j) * B(i, i)) / 2.0;
                    const double d = k * k + ki * kj;
                    if (d < 0.0) return 3;
                    // The root takes the sign of k so that the two terms add up and do not cancel.
                    // For k = 0 both signs are equally good, and order picks the one that puts the
                    // wanted eigenvalue at place i.
                    const double x = (k > 0.0 || (k == 0.0 && order <= 0)) ? k + std::sqrt(d) : k - std::sqrt(d);
                    double alpha = 0.0, gamma = 0.0;
                    if (x != 0.0) {
                        alpha = kj / x;
                        gamma = -ki / x;
                    } else if (A(j, j) != 0.0) {
                        gamma = -A(i, j) / A(j, j);
                    }
                    // new column i = e_i + γ·e_j, new column j = e_j + α·e_i
                    auto rotate = [&](FullMatrix m) {
                        for (int r = 0; r < n; ++r) {
                            if (r == i || r == j) continue;
                            // Both old values are read before either is written, since each new
                            // element needs the old pair.
                            const double mi = m(r, i), mj = m(r, j);
                            m(r, i) = m(i, r) = mi + gamma * mj;
                            m(r, j) = m(j, r) = mj + alpha * mi;
                        }
                        const double mii = m(i, i), mjj = m(j, j), mij = m(i, j);
                        m(i, i) = mii + 2.0 * gamma * mij + gamma * gamma * mjj;
                        m(j, j) = mjj + 2.0 * alpha * mij + alpha * alpha * mii;
                        m(i, j) = m(j, i) = 0.0;
                    };
                    rotate(A);
                    rotate(B);
                    if (vectors) {
                        for (int r = 0; r < n; ++r) {
                            const double xi = X(r, i), xj = X(r, j);
                            X(r, i) = xi + gamma * xj;
                            X(r, j) = xj + alpha * xi;
                        }
                    }
                    ++rotations;
                    ++state.Jacobi_Rotations;
                }
            }
            for (int i = 0; i < n; ++i) lambda[static_cast<std::size_t>(i)] = estimate(i);
            bool converged = true;
            double worst = 0.0;
            for (int i = 0; i < n; ++i) {
                double sa = 0.0, sb = 0.0;
                for (int r = 0; r < n; ++r) {
                    if (r == i) continue;
                    sa += std::fabs(A(r, i));
                    sb += std::fabs(B(r, i));
                }
                const double bii = std::fabs(B(i, i));
                // With B not diagonally dominant in this row the bound below does not exist. The
                // row blocks convergence and is left out of err_out.
                if (bii <= sb) {
                    converged = false;
                    continue;
                }
                const double li = std::fabs(lambda[static_cast<std::size_t>(i)]);
                // Gershgorin bound for the matrix pair: no more than e separates the estimate from
                // the eigenvalue when the neighbours' sums are sa and sb. For li = 2, sa = 0.01,
                // sb = 0.001 and bii = 1.001, e = 0.012 / 1 = 0.012, and dividing by li makes it
                // 0.006. Estimates up to 1 in magnitude are judged by the absolute error.
                double e = (li * sb + sa) / (bii - sb);
                if (li > 1.0) e /= li;
                worst = std::max(worst, e);
                if (e > tol) converged = false;
            }
            err_out = worst;
            if (converged) break;
            // Running out of sweeps still leads through the final ordering and scaling, so lambda
            // and the vectors hold the best values reached.
            if (sweep >= max_sweeps) {
                result = 2;
                break;
            }
            // A sweep that skipped most pairs would repeat itself without progress, so the
            // threshold drops by a factor of 100.
            if (rotations <= few_rotations) threshold *= 0.01;
        }
        // final order of the converged values
        for (int i = 0; i < n - 1; ++i) Order_Estimate(A, B, vectors ? &X : nullptr, lambda, i, order);
    }
    if (vectors) {
        for (int j = 0; j < n; ++j) {
            double scale = 0.0;
            if (vec_mode == 1) {
                // Written as a negation so that NaN is caught as well. On this return the columns
                // before j are already scaled, the others not.
                if (!(B(j, j) > 0.0)) return 3;
                scale = 1.0 / std::sqrt(B(j, j));
            } else {
                double len = 0.0;
                for (int r = 0; r < n; ++r) len += X(r, j) * X(r, j);
                scale = len > 0.0 ? 1.0 / std::sqrt(len) : 0.0;
            }
            for (int r = 0; r < n; ++r) X(r, j) *= scale;
        }
    }
    return result;
}

// ---- reduction to a standard problem and bisection

namespace {

// Number of eigenvalues of the tridiagonal matrix (d, e) below x; e[i]
// couples rows i − 1 and i.
int Sturm_Count(const std::vector<double>& d, const std::vector<double>& e, double x) {
    // Counts the negative pivots of the LDLᵀ factorisation of T − x·I; by Sylvester's law of
    // inertia that is the number of eigenvalues below x. For d = (2, 2), e[1] = 1 and x = 2.5 the
    // pivots are −0.5 and −0.5 + 2 = 1.5, so one eigenvalue (1, not 3) lies below.
    int count = 0;
    double q = 1.0;
    for (std::size_t i = 0; i < d.size(); ++i) {
        // A pivot of exactly zero is treated as a tiny positive |e|·1e−16, which turns e² / q into
        // |e|·1e16 and avoids the division by zero.
        if (i == 0)
            q = d[0] - x;
        else if (q == 0.0)
            q = d[i] - x - std::fabs(e[i]) * 1e16;
        else
            q = d[i] - x - e[i] * e[i] / q;
        if (q < 0.0) ++count;
    }
    return count;
}

// Householder reduction of the symmetric matrix (lower triangle of the
// row-major a) to tridiagonal form, from the last row upwards.
void Tridiagonalise(std::vector<double>& a, int n, std::vector<double>& d, std::vector<double>& e) {
    auto at = [&](int i, int j) -> double& { return a[static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j)]; };
    d.assign(static_cast<std::size_t>(n), 0.0);
    e.assign(static_cast<std::size_t>(n), 0.0);
    double max_diag = 0.0;
    for (int i = 0; i < n; ++i) max_diag = std::max(max_diag, std::fabs(at(i, i)));
    // The limit for a negligible row follows the largest diagonal but stays between 1e−32 and
    // 1e−16: a diagonal of 0.5 gives 5e−17, one of 1000 still 1e−16.
    double w = max_diag * 1e-16;
    if (max_diag < 1e-16) w = 1e-32;
    if (max_diag > 1.0) w = 1e-16;
    for (int i = n - 1; i > 0; --i) {
        const int l = i - 1;
        double scale = 0.0;
        for (int k = 0; k <= l; ++k) scale += std::fabs(at(i, k));
        if (l == 0 || scale <= w) {
            e[static_cast<std::size_t>(i)] = at(i, l);
            continue;
        }
        // Scaling keeps the squares from overflowing or underflowing, and g opposes f so that f −
        // g adds magnitudes. For the row (3, 4): scale = 7, h = 25/49, g = −5/7, e[i] = −5, and h
        // becomes 45/49, half the squared length of the reflection vector (3/7, 9/7).
        double h = 0.0;
        for (int k = 0; k <= l; ++k) {
            at(i, k) /= scale;
            h += at(i, k) * at(i, k);
        }
        double f = at(i, l);
        double g = f >= 0.0 ? -std::sqrt(h) : std::sqrt(h);
        e[static_cast<std::size_t>(i)] = scale * g;
        h -= f * g;
        at(i, l) = f - g;
        f = 0.0;
        // The free places e[0 … l] hold the product of the matrix with the reflection vector,
        // divided by h. Two inner loops are needed because only the lower triangle is kept up to
        // date.
        for (int j = 0; j <= l; ++j) {
            g = 0.0;
            for (int k = 0; k <= j; ++k) g += at(j, k) * at(i, k);
            for (int k = j + 1; k <= l; ++k) g += at(k, j) * at(i, k);
            e[static_cast<std::size_t>(j)] = g / h;
            f += e[static_cast<std::size_t>(j)] * at(i, j);
        }
        const double hh = f / (h + h);
        for (int j = 0; j <= l; ++j) {
            f = at(i, j);
            g = e[static_cast<std::size_t>(j)] - hh * f;
            // Must be stored before the inner loop, which reads e[k] up to k = j and needs the
            // corrected values there.
            e[static_cast<std::size_t>(j)] = g;
            for (int k = 0; k <= j; ++k) at(j, k) -= f * e[static_cast<std::size_t>(k)] + g * at(i, k);
        }
    }
    // e[0] served as scratch space above; a leftover would widen the eigenvalue bounds taken from
    // |e[i]|.
    e[0] = 0.0;
    for (int i = 0; i < n; ++i) d[static_cast<std::size_t>(i)] = at(i, i);
}

}  // namespace

int Plate_Eigen_Bisection(const std::vector<double>& K, const std::vector<double>& B, int n, double tol,
                          std::vector<double>& mu, double& tol_out) {
    tol_out = 0.0;
    mu.clear();
    PlateSolverState& state = Plate_Solver_State();
    const PlateCholeskyResult f = Plate_Cholesky(K, state.Factor, n);
    if (f.error != 0) return f.error;
    if (B.size() < Packed_Size(n)) return 3;
    const std::size_t un = static_cast<std::size_t>(n);
    // W = L⁻¹·B column by column, then C = L⁻¹·Wᵀ (B symmetric)
    std::vector<double> w(un * un), c(un * un), col(un), res;
    // With K = L·Lᵀ and y = Lᵀ·q, B·q = μ·K·q becomes C·y = μ·y, an ordinary symmetric problem
    // with the same μ.
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i)
            col[static_cast<std::size_t>(i)] = B[i <= j ? Packed_Index(i, j) : Packed_Index(j, i)];
        Plate_Solve_Lower(state.Factor, n, col, res);
        for (int i = 0; i < n; ++i) w[static_cast<std::size_t>(i) * un + static_cast<std::size_t>(j)] = res[static_cast<std::size_t>(i)];
    }
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) col[static_cast<std::size_t>(j)] = w[static_cast<std::size_t>(i) * un + static_cast<std::size_t>(j)];
        Plate_Solve_Lower(state.Factor, n, col, res);
        // res = L⁻¹·(row i of W)ᵀ is column i of C
        for (int j = 0; j < n; ++j) c[static_cast<std::size_t>(j) * un + static_cast<std::size_t>(i)] = res[static_cast<std::size_t>(j)];
    }
    // symmetrise against rounding
    for (std::size_t i = 0; i < un; ++i)
        for (std::size_t j = 0; j < i; ++j) c[i * un + j] = c[j * un + i] = 0.5 * (c[i * un + j] + c[j * un + i]);

    std::vector<double> d, e;
    Tridiagonalise(c, n, d, e);
    double x_low = 0.0, x_high = 0.0;
    // Gershgorin discs enclose all eigenvalues: for d = (2, 2) and e[1] = 1 the range is 1 to 3.
    for (std::size_t i = 0; i < un; ++i) {
        const double r = std::fabs(e[i]) + (i + 1 < un ? std::fabs(e[i + 1]) : 0.0);
        x_low = i == 0 ? d[i] - r : std::min(x_low, d[i] - r);
        x_high = i == 0 ? d[i] + r : std::max(x_high, d[i] + r);
    }
    const double m = std::max(std::fabs(x_low), std::fabs(x_high));
    // tol acts as a percentage of the largest bound m: m = 3 and tol = 1 give about 0.5·0.03 =
    // 0.015. The 1e−16 terms keep the width above rounding when tol is 0.
    const double abs_tol = 7.0 * (1e-16 * m) + 0.5 * std::max(1e-16 * m, 0.01 * m * tol);
    std::vector<double> lower(un, x_low), upper(un, x_high), values(un, 0.0);
    // Every count also narrows the brackets of the other eigenvalues, so later values of k start
    // from shorter intervals.
    for (int k = n - 1; k >= 0; --k) {
        double lo = lower[static_cast<std::size_t>(k)], hi = upper[static_cast<std::size_t>(k)];
        for (int iter = 0; iter < 400 && hi - lo > abs_tol + 2e-16 * (std::fabs(lo) + std::fabs(hi)); ++iter) {
            const double mid = 0.5 * (lo + hi);
            const int below = Sturm_Count(d, e, mid);
            // eigenvalues 0 … below − 1 lie under mid, the others at or above it
            for (int j = 0; j < n; ++j) {
                if (j < below)
                    upper[static_cast<std::size_t>(j)] = std::min(upper[static_cast<std::size_t>(j)], mid);
                else
                    lower[static_cast<std::size_t>(j)] = std::max(lower[static_cast<std::size_t>(j)], mid);
            }
            // Eigenvalue k, counted from 0 upwards, lies under mid exactly when at least k + 1
            // eigenvalues do.
            if (below > k)
                hi = mid;
            else
                lo = mid;
        }
        values[static_cast<std::size_t>(k)] = 0.5 * (lo + hi);
        tol_out = std::max(tol_out, 0.5 * (hi - lo));
    }
    mu.assign(values.rbegin(), values.rend());
    return 0;
}
