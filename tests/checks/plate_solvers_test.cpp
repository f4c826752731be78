// Eigen solvers and packed factorisation of the floor plate against LAPACK's
// dsygv (linked into the tests only) and closed forms.
#include "checks/plate_solvers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

// Seeded random matrix pairs are built in full column-major form, handed as they are to the Jacobi
// solver and to LAPACK, and repacked as upper triangles for the Cholesky and bisection routines.
// Eigenvalues are compared once both sides are in the same order, with tolerances scaled by the
// largest expected magnitude. Small matrices with results that can be worked out by hand cover the
// special cases and the return codes. The fixture resets the solvers' shared state around each
// test, because sweep and rotation counts are read from it.
extern "C" void dsygv_(const int* itype, const char* jobz, const char* uplo, const int* n, double* a, const int* lda,
                       double* b, const int* ldb, double* w, double* work, const int* lwork, int* info);

namespace {

// Eigenvalues of A·x = λ·B·x in increasing order by LAPACK.
std::vector<double> Lapack_Eigen(std::vector<double> a, std::vector<double> b, int n) {
    std::vector<double> w(static_cast<std::size_t>(n));
    // dsygv needs a workspace of at least max(1, 3n − 1) values; 8·n meets that for every n ≥ 1 (n
    // = 1 gives 8 against 2) and leaves room for its blocked reduction.
    const int itype = 1, lwork = std::max(1, 8 * n);
    std::vector<double> work(static_cast<std::size_t>(lwork));
    int info = 0;
    // dsygv overwrites both matrices, so they are taken by value and the caller's pair stays
    // usable. "N" asks for eigenvalues only, and "U" has only the upper triangles read.
    dsygv_(&itype, "N", "U", &n, a.data(), &n, b.data(), &n, w.data(), work.data(), &lwork, &info);
    // A non-zero info also reports a second matrix that is not positive definite. The expectation
    // records it without stopping, so w is returned either way.
    EXPECT_EQ(info, 0);
    return w;
}

struct Pair {
    std::vector<double> a, b;  // full, column-major
};

// Random symmetric A and symmetric positive definite B = MᵀM + n·I.
Pair Random_Pair(int n, std::mt19937& rng, bool a_definite) {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    auto at = [n](std::vector<double>& m, int i, int j) -> double& { return m[static_cast<std::size_t>(i + j * n)]; };
    auto spd = [&]() {
        std::vector<double> m(static_cast<std::size_t>(n * n)), s(static_cast<std::size_t>(n * n), 0.0);
        for (double& v : m) v = u(rng);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                double t = 0.0;
                for (int k = 0; k < n; ++k) t += at(m, k, i) * at(m, k, j);
                // MᵀM alone can be close to singular; the shift of 0.5·n on the diagonal keeps
                // every eigenvalue at or above about 0.5·n. With n = 1 and a drawn value of 0.2
                // the entry is 0.04 + 0.5 = 0.54.
                at(s, i, j) = t + (i == j ? 0.5 * n : 0.0);
            }
        return s;
    };
    Pair p;
    // B is drawn before A from the same generator. Swapping the two, or adding a draw, changes
    // this pair and all later ones of the test.
    p.b = spd();
    if (a_definite) {
        p.a = spd();
    } else {
        p.a.assign(static_cast<std::size_t>(n * n), 0.0);
        // One draw fills both mirrored entries, which keeps A exactly symmetric. Values reach from
        // −n to n without any shift, so eigenvalues of either sign can occur.
        for (int j = 0; j < n; ++j)
            for (int i = 0; i <= j; ++i) at(p.a, i, j) = at(p.a, j, i) = u(rng) * n;
    }
    return p;
}

std::vector<double> Pack(const std::vector<double>& full, int n) {
    std::vector<double> p(Packed_Size(n));
    // Only the upper triangle is read, column by column: a 2 × 2 matrix becomes (0,0), (0,1),
    // (1,1), the order in which the packed literals further down are written.
    for (int c = 0; c < n; ++c)
        for (int r = 0; r <= c; ++r) p[Packed_Index(r, c)] = full[static_cast<std::size_t>(r + c * n)];
    return p;
}

double Max_Abs(const std::vector<double>& v) {
    double m = 0.0;
    for (double x : v) m = std::max(m, std::fabs(x));
    return m;
}

class PlateSolverTest : public ::testing::Test {
protected:
    void SetUp() override { Reset_Plate_Solver_State(); }
    void TearDown() override { Reset_Plate_Solver_State(); }
};

// ---- generalised Jacobi

TEST_F(PlateSolverTest, JacobiMatchesLapackOnRandomDefinitePairs) {
    // The fixed seed makes a failure repeatable with the same standard library; the distribution's
    // mapping from generator output to doubles may differ between libraries.
    std::mt19937 rng(20261213u);
    for (int n = 1; n <= 60; ++n) {
        for (bool definite : {true, false}) {
            Pair p = Random_Pair(n, rng, definite);
            const std::vector<double> expected = Lapack_Eigen(p.a, p.b, n);
            for (int order : {0, 1}) {
                // Each order gets fresh copies, so the second run starts from the same pair
                // whatever the first left in its arrays.
                std::vector<double> a = p.a, b = p.b, lambda;
                double err = 0.0;
                const int rc = Jacobi_Generalized_Eigen(a, b, lambda, nullptr, n, 0, 0, order, 200, 1e-10, err);
                ASSERT_EQ(rc, 0) << "n=" << n;
                EXPECT_LE(err, 1e-10);
                std::vector<double> got = lambda;
                // the solver delivers them largest first (order 0) or smallest first
                EXPECT_TRUE(order <= 0 ? std::is_sorted(got.rbegin(), got.rend()) : std::is_sorted(got.begin(), got.end()))
                    << "n=" << n;
                // LAPACK's values are increasing, so order 0 has to be turned round before
                // comparing by index; for order 1 this sort changes nothing.
                std::sort(got.begin(), got.end());
                const double scale = Max_Abs(expected);
                for (int i = 0; i < n; ++i)
                    EXPECT_NEAR(got[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)], 1e-9 * scale)
                        << "n=" << n << " i=" << i << " definite=" << definite;
            }
        }
    }
}

TEST_F(PlateSolverTest, JacobiTwoByTwoClosedForm) {
    // det(A − λB) = 0 for A = [[4, 1], [1, 3]], B = [[2, 0.5], [0.5, 1]]:
    // (2·1 − 0.25)λ² − (4·1 + 3·2 − 2·1·0.5)λ + (12 − 1) = 0
    const double qa = 1.75, qb = -9.0, qc = 11.0;
    // The discriminant is 81 − 77 = 4, so the roots are 7 / 3.5 = 2 and 11 / 3.5 ≈ 3.142857. The
    // smaller comes first, as order 1 delivers it.
    const double root = std::sqrt(qb * qb - 4 * qa * qc);
    const double l1 = (-qb - root) / (2 * qa), l2 = (-qb + root) / (2 * qa);
    std::vector<double> a{4, 1, 1, 3}, b{2, 0.5, 0.5, 1}, lambda, x;
    double err = 0.0;
    ASSERT_EQ(Jacobi_Generalized_Eigen(a, b, lambda, &x, 2, 0, 1, 1, 50, 1e-12, err), 0);
    EXPECT_NEAR(lambda[0], l1, 1e-12);
    EXPECT_NEAR(lambda[1], l2, 1e-12);
    // vectors normalised by the mass: xᵀ·B·x = 1 and A·x = λ·B·x
    const std::vector<double> A{4, 1, 1, 3}, B{2, 0.5, 0.5, 1};
    for (int k = 0; k < 2; ++k) {
        // Vector k occupies the consecutive places 2k and 2k + 1. The products use the constant
        // copies A and B, since a and b have been through the solver.
        const double x0 = x[static_cast<std::size_t>(2 * k)], x1 = x[static_cast<std::size_t>(2 * k + 1)];
        const double bx0 = B[0] * x0 + B[2] * x1, bx1 = B[1] * x0 + B[3] * x1;
        EXPECT_NEAR(x0 * bx0 + x1 * bx1, 1.0, 1e-12);
        EXPECT_NEAR(A[0] * x0 + A[2] * x1, lambda[static_cast<std::size_t>(k)] * bx0, 1e-10);
        EXPECT_NEAR(A[1] * x0 + A[3] * x1, lambda[static_cast<std::size_t>(k)] * bx1, 1e-10);
    }
}

TEST_F(PlateSolverTest, JacobiSingleValueAndDiagonalPairs) {
    std::vector<double> a{6.0}, b{4.0}, lambda;
    double err = 1.0;
    EXPECT_EQ(Jacobi_Generalized_Eigen(a, b, lambda, nullptr, 1, 0, 0, 0, 200, 1e-6, err), 0);
    EXPECT_DOUBLE_EQ(lambda[0], 1.5);
    // A single value is just the quotient 6 / 4, found without a sweep.
    EXPECT_EQ(Plate_Solver_State().Jacobi_Sweeps, 0);

    // The quotients of the diagonals are 1/1, 9/3 and 4/2, delivered largest first as 3, 2, 1. One
    // sweep is needed to find that nothing is coupled, hence a sweep count of 1 with no rotation
    // and an error of exactly 0.
    std::vector<double> ad{1, 0, 0, 0, 9, 0, 0, 0, 4}, bd{1, 0, 0, 0, 3, 0, 0, 0, 2};
    EXPECT_EQ(Jacobi_Generalized_Eigen(ad, bd, lambda, nullptr, 3, 0, 0, 0, 200, 1e-6, err), 0);
    EXPECT_EQ(Plate_Solver_State().Jacobi_Sweeps, 1);
    EXPECT_EQ(Plate_Solver_State().Jacobi_Rotations, 0);
    EXPECT_EQ(lambda, (std::vector<double>{3, 2, 1}));
    EXPECT_EQ(err, 0.0);

    // B given as the identity: its off-diagonal values are not read
    std::vector<double> ai{2, 1, 1, 2}, bi{7, 5, 5, 7};
    // With B as the identity the values are 2 − 1 = 1 and 2 + 1 = 3. Had the stored 7 and 5 been
    // used, they would be 1/2 and 3/12 instead.
    EXPECT_EQ(Jacobi_Generalized_Eigen(ai, bi, lambda, nullptr, 2, 1, 0, 1, 200, 1e-12, err), 0);
    EXPECT_NEAR(lambda[0], 1.0, 1e-12);
    EXPECT_NEAR(lambda[1], 3.0, 1e-12);
}

TEST_F(PlateSolverTest, JacobiErrorCodes) {
    std::mt19937 rng(7u);
    Pair p = Random_Pair(12, rng, true);
    double err = 0.0;
    std::vector<double> lambda;
    // one sweep is not enough for a coupled problem
    EXPECT_EQ(Jacobi_Generalized_Eigen(p.a, p.b, lambda, nullptr, 12, 0, 0, 0, 1, 1e-6, err), 2);
    // The error reached is reported even when the sweeps run out, so a caller can tell how far the
    // iteration got.
    EXPECT_GT(err, 1e-6);
    // an indefinite B with an indefinite A admits no real rotation
    std::vector<double> a{1, 0, 0, -1}, b{0, 1, 1, 0};
    // Here det(A − λB) = −1 − λ², whose roots are ±i.
    EXPECT_EQ(Jacobi_Generalized_Eigen(a, b, lambda, nullptr, 2, 0, 0, 0, 200, 1e-6, err), 3);
    // mass-normalised vectors need a positive diagonal of B
    std::vector<double> a2{1, 0, 0, 2}, b2{1, 0, 0, -1}, x;
    EXPECT_EQ(Jacobi_Generalized_Eigen(a2, b2, lambda, &x, 2, 2, 1, 0, 200, 1e-6, err), 3);
    // arrays too short for n
    std::vector<double> shortv{1, 2, 3};
    // Three values are passed where a full 2 × 2 matrix needs four.
    EXPECT_EQ(Jacobi_Generalized_Eigen(shortv, shortv, lambda, nullptr, 2, 0, 0, 0, 200, 1e-6, err), 1);
}

// ---- packed Cholesky

TEST_F(PlateSolverTest, CholeskyReproducesRandomDefiniteMatrices) {
    std::mt19937 rng(99u);
    for (int n : {1, 2, 5, 17, 60}) {
        Pair p = Random_Pair(n, rng, true);
        const std::vector<double> k = Pack(p.b, n);
        std::vector<double> u;
        const PlateCholeskyResult r = Plate_Cholesky(k, u, n);
        ASSERT_EQ(r.error, 0);
        EXPECT_EQ(r.zero_pivots, 0);
        for (int c = 0; c < n; ++c)
            for (int rr = 0; rr <= c; ++rr) {
                // U is upper triangular, so the product UᵀU at (rr, c) ends at row rr; the terms
                // below it are zero and are not stored.
                double s = 0.0;
                for (int m = 0; m <= rr; ++m) s += u[Packed_Index(m, rr)] * u[Packed_Index(m, c)];
                EXPECT_NEAR(s, k[Packed_Index(rr, c)], 1e-10 * n);
            }
        // K·x = y solved by the two substitutions
        std::vector<double> y(static_cast<std::size_t>(n)), z, x;
        for (int i = 0; i < n; ++i) y[static_cast<std::size_t>(i)] = i + 1.0;
        // K = UᵀU splits the solution in two: Uᵀz = y forwards, then U·x = z backwards. The second
        // call needs the z of the first, so the order is fixed.
        ASSERT_TRUE(Plate_Solve_Lower(u, n, y, z));
        ASSERT_TRUE(Plate_Solve_Upper(u, n, z, x));
        for (int i = 0; i < n; ++i) {
            double s = 0.0;
            // The product uses the full matrix rather than the packed one, so an indexing mistake
            // shared by packing and solving would still show.
            for (int j = 0; j < n; ++j) s += p.b[static_cast<std::size_t>(i + j * n)] * x[static_cast<std::size_t>(j)];
            EXPECT_NEAR(s, y[static_cast<std::size_t>(i)], 1e-9);
        }
    }
}

TEST_F(PlateSolverTest, CholeskyZeroPivotsAndErrorCodes) {
    // a zero matrix: every pivot vanishes, no error
    std::vector<double> zero(Packed_Size(4), 0.0);
    // Without a separate output argument the factor replaces the matrix in the vector passed in.
    PlateCholeskyResult r = Plate_Cholesky(zero, 4);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.zero_pivots, 4);
    // a semidefinite matrix [[1, 1], [1, 1]]: one zero pivot
    std::vector<double> semi{1, 1, 1};
    // The first row gives u00 = 1 and u01 = 1 / 1 = 1, which leaves the second pivot 1 − 1² = 0.
    // It is stored as 0 and counted, not rejected.
    r = Plate_Cholesky(semi, 2);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.zero_pivots, 1);
    EXPECT_DOUBLE_EQ(semi[Packed_Index(0, 1)], 1.0);
    EXPECT_DOUBLE_EQ(semi[Packed_Index(1, 1)], 0.0);
    // error codes: no rows, indefinite, storage too small
    std::vector<double> empty;
    EXPECT_EQ(Plate_Cholesky(empty, 0).error, 1);
    std::vector<double> indefinite{1, 2, 1};
    // The second pivot would be 1 − 2² = −3, which has no real root.
    EXPECT_EQ(Plate_Cholesky(indefinite, 2).error, 2);
    std::vector<double> coupled_to_zero{0, 1, 1};  // [[0, 1], [1, 1]]
    // A zero pivot is accepted only if its row has nothing left to divide: here the coupling 1
    // would have to equal 0 · u01.
    EXPECT_EQ(Plate_Cholesky(coupled_to_zero, 2).error, 2);
    std::vector<double> small(Packed_Size(3) - 1, 1.0);
    EXPECT_EQ(Plate_Cholesky(small, 3).error, 3);
    // a failed factorisation in place leaves the matrix as it was
    EXPECT_EQ(indefinite, (std::vector<double>{1, 2, 1}));
}

// ---- bisection on the reduced problem

TEST_F(PlateSolverTest, BisectionMatchesLapackOnRandomPairs) {
    std::mt19937 rng(31u);
    for (int n = 1; n <= 60; ++n) {
        // Odd n leaves p.a without a guaranteed sign, so negative μ are covered as well, while p.b
        // stays definite as both LAPACK and the factorisation need.
        Pair p = Random_Pair(n, rng, n % 2 == 0);  // p.b stiffness (definite), p.a mass or stresses
        // μ of A·q = μ·K·q, LAPACK delivers them increasing
        const std::vector<double> expected = Lapack_Eigen(p.a, p.b, n);
        std::vector<double> mu;
        double reached = 0.0;
        ASSERT_EQ(Plate_Eigen_Bisection(Pack(p.b, n), Pack(p.a, n), n, 1e-10, mu, reached), 0) << "n=" << n;
        ASSERT_EQ(mu.size(), static_cast<std::size_t>(n));
        const double scale = Max_Abs(expected);
        // The tolerance passed in is relative: the interval width reached is measured against the
        // largest magnitude among the values.
        EXPECT_LE(reached, 1e-10 * scale);
        // Bisection delivers the largest value first and LAPACK the smallest, so the index runs
        // backwards: for n = 3, mu[0] meets expected[2].
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(mu[static_cast<std::size_t>(n - 1 - i)], expected[static_cast<std::size_t>(i)], 1e-9 * scale)
                << "n=" << n << " i=" << i;
    }
}

TEST_F(PlateSolverTest, BisectionSingleTermZeroPivotAndErrors) {
    std::vector<double> mu;
    double reached = 0.0;
    ASSERT_EQ(Plate_Eigen_Bisection({8.0}, {2.0}, 1, 1e-6, mu, reached), 0);
    EXPECT_NEAR(mu[0], 0.25, 0.25 * 1e-7);
    // K = diag(2, 0, 1), B = I: the free term gives 0, the others B/K
    std::vector<double> k{2, 0, 0, 0, 0, 1}, b{1, 0, 1, 0, 0, 1};
    // The quotients are 1/2 and 1/1, sorted to 1 and 0.5. The middle term has no stiffness, and
    // its quotient 1/0 is replaced by 0, which puts it last.
    ASSERT_EQ(Plate_Eigen_Bisection(k, b, 3, 1e-8, mu, reached), 0);
    EXPECT_NEAR(mu[0], 1.0, 1e-8);
    EXPECT_NEAR(mu[1], 0.5, 1e-8);
    EXPECT_NEAR(mu[2], 0.0, 1e-8);
    // zero mass: every value 0
    ASSERT_EQ(Plate_Eigen_Bisection({4, 1, 3}, {0, 0, 0}, 2, 1e-6, mu, reached), 0);
    EXPECT_EQ(mu, (std::vector<double>{0.0, 0.0}));
    // the factorisation's codes pass through
    EXPECT_EQ(Plate_Eigen_Bisection({1, 2, 1}, {1, 0, 1}, 2, 1e-6, mu, reached), 2);
    // Code 2 above comes from the negative pivot 1 − 2² = −3 and code 1 here from a problem with
    // no rows, the same numbers Plate_Cholesky returns.
    EXPECT_EQ(Plate_Eigen_Bisection({}, {}, 0, 1e-6, mu, reached), 1);
}

}  // namespace
