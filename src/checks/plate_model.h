#pragma once
// Orthotropic floor plate solved by the Ritz method: a rectangular plate of
// lengths a (x) and b (y), simply supported on all four edges, stiffened by
// line members along x (beams) and along y (cross lines), with the double
// sine series w = Σ q_ij·sin(iπx/a)·sin(jπy/b). Builds the stiffness and
// mass matrices in packed symmetric storage and solves the free vibration
// K·q = ω²·M·q. Degree of freedom of term (i, j): (j − 1)·n_x + (i − 1).

#include <array>
#include <memory>
#include <vector>

// A line member: position [cm] (x for cross lines, y for beams),
// eccentricity e [cm], E, G [kN/m²], A [cm²], I, I_t [cm⁴], distributed
// spring c_s and density ρ_l.
struct PlateLine {
    double position = 0.0;
    double e = 0.0;
    double E = 0.0;
    double G = 0.0;
    double A = 0.0;
    double I = 0.0;
    double It = 0.0;
    double cs = 0.0;
    double rho = 0.0;
};

struct PlateModel {
    double a = 0.0, b = 0.0;  // cm
    double t = 0.0;           // cm
    std::array<double, 6> reserved{};
    double E = 0.0, G = 0.0, nu = 0.0;  // kN/m², kN/m², ν_xy
    double fx = 1.0, fy = 1.0;          // E_x = E·f_x, E_y = E·f_y
    double kf = 0.0;                    // elastic foundation
    double rho = 0.0;                   // mass per volume
    std::vector<PlateLine> crossLines;  // parallel to y at positions x
    std::vector<PlateLine> beams;       // parallel to x at positions y
};

struct PlateSolverControl {
    int kinds = 0;  // bit set of result kinds 0 … 4
    int reserved = 0;
    int nx = 10, ny = 10;
    int n_hyperbolic = 20;
    int max_sweeps = 200;
    double tol = 1e-6;
    int n_eig = 1;
    int solver = 0;  // 1 generalised Jacobi, 3 bisection, other: bisection when the plate has lines
};

struct PlateResults {
    int status = 0;
    int kinds = 0;  // computed kinds, bit k for kind k
    int n_cases = 0;
    int n_eig = 0;
    int error = 0;  // 0, a factorisation or solver code, −1 after a failure without code
    double tol_reached = 0.0;
    std::array<int, 5> slot{-1, -1, -1, -1, -1};
    std::vector<double> values;  // (case c, index k, slot s) at k + n_eig·(c + n_cases·s)
};

// Keeps the line arrays' storage, clears everything else.
void Plate_Reset(PlateModel& plate);
void Plate_Free_Lines(PlateModel& plate);
// Sets the line counts (negative as 0), new items zeroed.
bool Plate_Set_Line_Counts(PlateModel& plate, int n_cross, int n_beams);
PlateLine* Plate_Get_Cross_Line(PlateModel& plate, int k);
PlateLine* Plate_Get_Beam(PlateModel& plate, int k);
void Plate_Clear_Line(PlateLine& line);
bool Plate_Is_Near_Zero(double x);

// Module state: the internal model and the assembled matrices of the last
// solution (rebuilt before every solution, storage kept).
struct PlateModuleState {
    double am = 0.0, bm = 0.0, tm = 0.0;
    int nx = 0, ny = 0;
    std::vector<double> K;  // packed stiffness
    std::vector<double> M;  // packed mass
    // static use: factor Lᵀ of K, the coefficients q of the point load F
    std::vector<double> factor;
    bool factorised = false;
    std::vector<double> q;
    double F = 0.0;
    bool load_set = false;
};
PlateModuleState& Plate_Module_State();
void Reset_Plate_Module_State();

// Assembles the packed stiffness and mass of the plate into the module state
// for n_x·n_y terms; false for term counts below 1 or a model it cannot build.
bool Plate_Assemble(const PlateModel& plate, int nx, int ny);

// Adds c·k_x(p, q)·k_y(r, s) for every pair of degrees of freedom to the
// packed matrix; the term is skipped when |c| <= 1e−15 and a product when
// |c·k_y| <= 1e−15. False when the matrix is too small.
template <class Kx, class Ky>
bool Add_Plate_Term(std::vector<double>& packed, int nx, int ny, double c, Kx kx, Ky ky);

// A local load on an edge (0: y = 0, 1: y = b): centre position and length
// along x [cm], value.
struct PlateEdgeLoad {
    int edge = 0;
    double centre = 0.0, length = 0.0, value = 0.0;
};

// One load case of in-plane stresses [MN/m², compression positive]: σ_x at
// the corners (0, 0), (0, b), (a, 0), (a, b), the shear stress τ, σ_y at the
// same corners, and local edge loads.
struct PlateLoad {
    std::array<double, 4> sx{};
    double tau = 0.0;
    std::array<double, 4> sy{};
    std::vector<PlateEdgeLoad> edge_loads;
};

// Plates on the heap, result records and load lists (owned by the caller;
// growing keeps the items, new items are zeroed; items outside 0 … count − 1
// are null).
std::unique_ptr<PlateModel> Plate_New();
void Plate_Delete(std::unique_ptr<PlateModel>& plate);
void Plate_Results_Init(PlateResults& results);
void Plate_Results_Free(PlateResults& results);
bool Plate_Set_Load_Count(std::vector<PlateLoad>& loads, int n);
PlateLoad* Plate_Get_Load(std::vector<PlateLoad>& loads, int k);
void Plate_Clear_Load(PlateLoad& load);

// Eigenvalues of K·q = λ·B·q for every load case and requested result kind,
// B being the geometric stiffness of the kind's stresses plus the mass of
// plate and lines (kind 0 σ_x, 1 σ_y, 2 τ, 3 σ_x with τ, 4 all three). With
// stresses λ is the critical load factor, with mass only ω². Local edge
// loads are not modelled: a kind that needs them fails (error −1). False for
// a null argument, a model that cannot be built, or when any case and kind
// fails (the others are still computed).
bool Plate_Eigen_Analysis(const PlateModel* plate, const std::vector<PlateLoad>* loads, const PlateSolverControl* control,
                          PlateResults* results);

// Free vibration of the plate with the control's settings; the eigenvalues
// λ = ω² are stored as kind 0 (and the other requested kinds: the floor
// plate carries no in-plane stresses). False for a model that cannot be
// built or a solver failure (its code in results.error).
bool Plate_Vibration_Analysis(const PlateModel& plate, const PlateSolverControl& control, PlateResults& results);

double Plate_Get_Value(const PlateResults& results, int load_case, int index, int kind);
// Frequency √λ/(2π) of eigenvalue `index` of case 0, kind 0 (sign kept;
// λ itself when |λ| < 1e−6; 0 outside the results).
double Plate_Get_Frequency(const PlateResults& results, int index);

// ---- point-load deflection (positions in cm, loads in kN, deflections in mm)

// Builds and factorises the stiffness for the control's n_x·n_y terms; no
// load is set afterwards. False on any failure (K then not factorised).
bool Plate_Prepare_Static(const PlateModel& plate, const PlateSolverControl& control);
// Coefficients of a point load F at (x, y); false when K is not factorised.
bool Plate_Set_Point_Load(double F, double x, double y);
// Deflection at (x, y) [mm]; 0 unless a load F != 0 is set.
double Plate_Deflection(double x, double y);
// Slopes of the deflection in x and y, scaled as the maximum search uses them.
double Plate_Slope_X(double x, double y);
double Plate_Slope_Y(double x, double y);

// ---- template definition

#include "checks/plate_solvers.h"

#include <cmath>

template <class Kx, class Ky>
bool Add_Plate_Term(std::vector<double>& packed, int nx, int ny, double c, Kx kx, Ky ky) {
    const int n = nx * ny;
    if (nx < 1 || ny < 1 || packed.size() < Packed_Size(n)) return false;
    if (std::fabs(c) <= 1e-15) return true;
    for (int s = 0; s < ny; ++s)
        for (int r = 0; r <= s; ++r) {
            const double outer = c * ky(r, s);
            if (std::fabs(outer) <= 1e-15) continue;
            for (int q = 0; q < nx; ++q)
                for (int p = 0; p < nx; ++p) {
                    // rows (r, p) against columns (s, q); the upper triangle only
                    const int row = r * nx + p, col = s * nx + q;
                    if (row > col) continue;
                    packed[Packed_Index(row, col)] += outer * kx(p, q);
                }
        }
    return true;
}
