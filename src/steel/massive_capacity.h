#pragma once
// Capacity numerics of massive sections: the limit state in a load direction
// (over the whole strain plane or over the strain-domain parameters), the
// equilibrium strain plane of a load, the ultimate load factor and the
// design of the reinforcement for a load.
//
// Every solve is a small nonlinear system in the unknowns of a strain plane,
// xi0 = -eps0, xi1 = kappa cos theta, xi2 = kappa sin theta (xi3 = lambda with
// prestrain). A solve succeeds only when its own residual test stops the
// solver; an end by the step tolerance, the evaluation limit or lack of
// progress is failure, whatever the residual.

#include "steel/hybrid_solver.h"
#include "steel/massive_limits.h"

struct SolverOptions {
    double tolerance = 0.0001;
    int max_evaluations = 100;
};

// The state one solve shares with its solver callbacks (handed to them as
// the solver's user pointer). One solve at a time; the counters, the target
// utilisation and the required safety keep their meaning between solves.
struct CapacityContext {
    MassiveSection* section = nullptr;
    const MassiveSectionForces* load = nullptr;   // the solve's own copy, moved (and scaled)
    MassiveSectionForces load_copy;
    double steel_factor = 1.0;
    double ref_y = 0, ref_z = 0;
    double tolerance_squared = 1e-8;
    double scales[4] = {1, 1, 1, 1};
    double direction[4] = {1, 0, 0, 0};
    double basis[3][4] = {};   // w1, w2, w3
    int basis_ready = 0;
    double target_utilisation = 1.0;
    double required_safety = 1.0;
    double design_bounds[4] = {};   // omega_lo, omega_hi and their logarithms
    int evaluation_count = 0, jacobian_count = 0, counting = 0;
    // Non-zero: the solves run our own hybrid solver instead of MINPACK's
    // hybrj (used to compare the two).
    int own_solver = 0;
    // The point and residuals at which a callback's own test stopped the solver.
    double stop_x[4] = {};
    double stop_f[4] = {};
};
extern CapacityContext Capacity_State;
void Reset_Capacity_State();

// hybrj of MINPACK with the settings of every capacity solve (diag 1, mode 2,
// factor 100): an evaluation limit below 1 means 200; info 5 is answered as
// 4; the evaluations used into nfev.
int Capacity_Hybrj(HybridCallback fcn, void* p, int n, double* x, double* fvec, double* fjac, int ldfjac, double xtol,
                   int maxfev, int* info, int* nfev);

int Build_Load_Complement_Basis(const double* load);
int Calc_Equilibrium_Scales(const double* load);
void Reset_Capacity_Counters();
void Get_Capacity_Counters(int* evaluations, int* jacobians);
int Set_Capacity_Counting(int on);
// The small-load factor f: the solves work on f load.
double Small_Load_Factor(const MassiveSectionForces& load, const double C[4]);

// Status of an ultimate solve whose solution has a negative load factor.
inline constexpr int ULTIMATE_NEGATIVE_FACTOR = 9;

struct UltimateResult {
    PolarStrainPlane plane;
    MassiveSectionForces R;
    double residual = 0;
    int evaluations = 0;
    double load_factor = 0;
    double utilisation = 0;
    int status = 1;
};

void Calc_Limit_Reference_Values(MassiveSection* s, const MassiveSectionForces* load, double omega, double C[4], double* yp, double* zp);
void Estimate_Limit_Request(MassiveSection* s, const MassiveSectionForces* load, double omega, double yr, double zr, LimitStrainRequest* out);
int Solve_Limit_State_For_Direction(MassiveSection* s, const MassiveSectionForces* load, const SolverOptions* options, double omega,
                                    const double C[4], double yr, double zr, UltimateResult* result, int flags, double target);
// The residuals of the three unknowns (theta, eps0, kappa) or, with the
// prestrain factor, of four; the _4 form is the one of the four unknowns.
int Limit_Direction_Equations(void* p, int n, const double* x, double* fvec, double* fjac, int ldfjac, int iflag);
int Limit_Direction_Equations_4(void* p, int n, const double* x, double* fvec, double* fjac, int ldfjac, int iflag);

struct LimitRequestResult {
    double theta = 0, t = 0;
    MassiveSectionForces R;
    double residual = 0;
    int evaluations = 0;
    double load_factor = 0;
    int status = 1;
};
int Solve_Limit_Request(MassiveSection* s, const MassiveSectionForces* load, const SolverOptions* options, double omega, const double C[4],
                        double yr, double zr, LimitRequestResult* result, int flags);
int Calc_Limit_Request_For_Load(MassiveSection* s, const MassiveSectionForces* load, double omega, const SolverOptions* options,
                                LimitRequestResult* result, int flags);
int Calc_Direction_Residuals(const LimitStrainRequest* request, MassiveSectionForces* R, double f[2]);
int Limit_Request_Equations(void* p, int n, const double* x, double* fvec, double* fjac, int ldfjac, int iflag);
// The step limit of the strain-domain solve applied to a dogleg step (dt, dtheta) at t.
void Limit_Request_Step(double t, double step[2]);

struct EquilibriumResult {
    PolarStrainPlane plane;
    double residual = 0;
    int evaluations = 0;
    int status = 1;
};
int Solve_Equilibrium_Strain_Plane(MassiveSection* s, const MassiveSectionForces* load, const SolverOptions* options, double omega,
                                   EquilibriumResult* result, int flags);
void Estimate_Elastic_Strain_Plane(const MassiveSectionForces* load, PolarStrainPlane* out);
int Calc_Equilibrium_State(MassiveSection* s, const MassiveSectionForces* load, double omega, const SolverOptions* options,
                           EquilibriumResult* result, int flags);
int Calc_Equilibrium_Strain_Plane(MassiveSection* s, const MassiveSectionForces* load, PolarStrainPlane* out);
int Equilibrium_Equations(void* p, int n, const double* x, double* fvec, double* fjac, int ldfjac, int iflag);
int Equilibrium_Equations_4(void* p, int n, const double* x, double* fvec, double* fjac, int ldfjac, int iflag);

inline constexpr int ULTIMATE_START_PLANE = 1, ULTIMATE_NO_FALLBACK = 2, ULTIMATE_SKIP_DOMAINS = 4;
int Calc_Ultimate_Load_Factor(MassiveSection* s, const MassiveSectionForces* load, double omega, const SolverOptions* options,
                              UltimateResult* result, int flags, double target);
int Calc_Ultimate_Limit_State(MassiveSection* s, const MassiveSectionForces* load, double omega, const SolverOptions* options,
                              UltimateResult* result, int flags);

struct DesignParameters {
    double lower = 0, upper = 0, steel_area = 0, required_safety = 0;
};
struct DesignResult {
    UltimateResult u;
    double omega = 0;
    int design_status = 0;
};
inline constexpr int DESIGN_FOUND = 0, DESIGN_LOWER_BOUND = 1, DESIGN_UPPER_TOO_SMALL = 2, DESIGN_NO_LIMIT_STATE = 0x1000;
int Design_Section_Reinforcement(MassiveSection* s, const MassiveSectionForces* load, const DesignParameters* parameters,
                                 const SolverOptions* options, DesignResult* result);
// DIN 1045:1988 17.2.2: 1.75 at a steel strain of 3 permille and more, 2.1 at
// 0 and less, linear between.
int Calc_DIN1045_Safety_Factor(MassiveSection* s, const PolarStrainPlane* plane, double given, double* factor, StrainRange* extremes);
int Design_Equations(void* p, int n, const double* x, double* fvec, double* fjac, int ldfjac, int iflag);
