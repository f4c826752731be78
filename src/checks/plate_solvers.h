#pragma once
// Linear algebra of the orthotropic floor plate: the factorisation of the
// packed symmetric stiffness matrix and the eigen solvers of the generalised
// problem A·x = λ·B·x (generalised Jacobi rotations, and the reduction to a
// standard problem solved by Sturm-sequence bisection).
//
// Packed symmetric storage is upper, column by column: element (r, c) with
// r <= c (0-based) lives at c·(c + 1)/2 + r; an n×n matrix holds n(n + 1)/2
// doubles. Full matrices are column-major: element (i, j) at i + j·n.

#include <cstddef>
#include <vector>

// Module state of the plate solvers: diagnostics of the last solver call and
// the working copy of the factorised stiffness.
struct PlateSolverState {
    int Jacobi_Sweeps = 0;      // sweeps made by the last Jacobi call
    int Jacobi_Rotations = 0;   // rotations made by the last Jacobi call
    std::vector<double> Factor; // factorised copy used by the bisection solver
};
PlateSolverState& Plate_Solver_State();
void Reset_Plate_Solver_State();

inline std::size_t Packed_Index(int r, int c) {
    return static_cast<std::size_t>(c) * static_cast<std::size_t>(c + 1) / 2 + static_cast<std::size_t>(r);
}
inline std::size_t Packed_Size(int n) {
    return n > 0 ? static_cast<std::size_t>(n) * static_cast<std::size_t>(n + 1) / 2 : 0;
}

// Result of the packed Cholesky factorisation K = L·Lᵀ (Lᵀ is stored).
// error: 0 success, 1 n <= 0, 2 not positive (semi)definite, 3 storage too
// small for n(n + 1)/2 values.
struct PlateCholeskyResult {
    int error = 0;
    int zero_pivots = 0;
};

// Factorises the packed matrix in place. A diagonal that vanishes against the
// original diagonal (|d| <= 1e−16·|a_ii|) is set to 0 and counted as a zero
// pivot; the elements right of it that vanish too become 0.
PlateCholeskyResult Plate_Cholesky(std::vector<double>& packed, int n);
// Factorises a copy: `factor` receives Lᵀ, `packed` stays as it is.
PlateCholeskyResult Plate_Cholesky(const std::vector<double>& packed, std::vector<double>& factor, int n);

// Solves Lᵀ·x = y (back substitution) and L·x = y (forward substitution)
// with the factor in packed storage; x and y may be the same vector; a zero
// diagonal gives 0. False when the sizes do not fit n.
bool Plate_Solve_Upper(const std::vector<double>& factor, int n, const std::vector<double>& y, std::vector<double>& x);
bool Plate_Solve_Lower(const std::vector<double>& factor, int n, const std::vector<double>& y, std::vector<double>& x);

// Generalised Jacobi eigen solver for A·x = λ·B·x (n×n, column-major, both
// overwritten, ending diagonal).
//   b_mode   1 B is the identity, 2 B is diagonal, other values B is full
//   vec_mode < 1 no eigenvectors, 1 normalised by the mass (xᵀ·B·x = 1),
//            other values unit length; X is resized to n×n when vectors are wanted
//   order    <= 0 largest eigenvalue first, > 0 smallest first
// Returns 0 converged, 2 when max_sweeps sweeps did not reach tol, 3 when a
// rotation cannot be formed (negative discriminant) or, with vec_mode 1, a
// diagonal of B is not positive; 1 for arguments that do not fit (n < 0,
// arrays shorter than n×n). err_out receives the largest final error estimate.
int Jacobi_Generalized_Eigen(std::vector<double>& A, std::vector<double>& B, std::vector<double>& lambda,
                             std::vector<double>* X, int n, int b_mode, int vec_mode, int order, int max_sweeps,
                             double tol, double& err_out);

// Eigenvalues μ of B·q = μ·K·q for packed K (stiffness, positive
// semidefinite) and packed B, by reduction to C = L⁻¹·B·L⁻ᵀ, Householder
// tridiagonalisation and Sturm-sequence bisection. mu receives the n values
// largest first (divisions by a zero pivot of K give 0). Returns 0 or the factorisation's error code; tol_out
// receives the half-width of the widest final interval.
int Plate_Eigen_Bisection(const std::vector<double>& K, const std::vector<double>& B, int n, double tol,
                          std::vector<double>& mu, double& tol_out);
