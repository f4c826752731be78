#pragma once
// Powell's hybrid method for n nonlinear equations in n unknowns with an
// analytic (or caller-made) Jacobian: a trust region around the Newton step,
// dogleg steps between the Newton and the steepest-descent direction, and
// rank-one (Broyden) updates of the Jacobian between evaluations.
//
// The callback is called with iflag 1 (fill fvec at x), 2 (fill the column-
// major Jacobian fjac, entry i + ldfjac j = d f_i / d x_j) and 3: after each
// dogleg step has been formed and before it is tried, fvec holds the step d
// (the trial point is x - d) and the callback may shorten it in place. A
// negative return stops the solver, which then answers that value.
//
// Answers: 0 bad input, 1 the relative step fell below xtol, 2 the evaluation
// limit was reached, 3 xtol is too small for further progress, 4 no progress
// over five Jacobian evaluations, 5 no progress over ten iterations.

using HybridCallback = int (*)(void* p, int n, const double* x, double* fvec, double* fjac, int ldfjac, int iflag);

inline constexpr int kHybridMaxUnknowns = 8;

int Hybrid_Solve(HybridCallback fcn, void* p, int n, double* x, double* fvec, double* fjac, int ldfjac, double xtol,
                 int maxfev, double factor, int* nfev, int* njev);
