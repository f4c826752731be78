// Orthotropic floor plate solved by the Ritz method: a rectangular plate of
// lengths a (x) and b (y), simply supported on all four edges, stiffened by
// line members along x (beams) and along y (cross lines), with the double sine
// series w = Σ q_ij·sin(iπx/a)·sin(jπy/b).

#include "checks/plate_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Solves the stiffened plate for eigenvalues and for the deflection under a point load, both from
// the matrices Plate_Assemble leaves in one shared module state. Plate_Eigen_Analysis assembles
// once, then builds a matrix B for each load case and kind and stores 1/μ of B·q = μ·K·q.
// Deflections need a fixed order: Plate_Prepare_Static, Plate_Set_Point_Load, then
// Plate_Deflection or the slopes. An eigen analysis in between overwrites the shared sizes and
// lengths, so the static steps must then start again. Plate_Reset returns the model to its
// defaults but keeps the memory of its line vectors for reuse.
void Plate_Reset(PlateModel& plate) {
    std::vector<PlateLine> cross = std::move(plate.crossLines), beams = std::move(plate.beams);
    cross.clear();
    beams.clear();
    plate = PlateModel{};
    plate.crossLines = std::move(cross);
    plate.beams = std::move(beams);
}

// Swapping with an empty temporary gives the memory back, which clear() and Plate_Reset would
// keep.
void Plate_Free_Lines(PlateModel& plate) {
    std::vector<PlateLine>().swap(plate.crossLines);
    std::vector<PlateLine>().swap(plate.beams);
}

// Lines below the new count keep their data and added ones start at their defaults; a negative
// count means none. Resizing can move the storage, so pointers taken earlier from the two getters
// must be fetched again.
bool Plate_Set_Line_Counts(PlateModel& plate, int n_cross, int n_beams) {
    plate.crossLines.resize(static_cast<std::size_t>(std::max(0, n_cross)));
    plate.beams.resize(static_cast<std::size_t>(std::max(0, n_beams)));
    return true;
}

PlateLine* Plate_Get_Cross_Line(PlateModel& plate, int k) {
    return k >= 0 && static_cast<std::size_t>(k) < plate.crossLines.size() ? &plate.crossLines[static_cast<std::size_t>(k)] : nullptr;
}

PlateLine* Plate_Get_Beam(PlateModel& plate, int k) {
    return k >= 0 && static_cast<std::size_t>(k) < plate.beams.size() ? &plate.beams[static_cast<std::size_t>(k)] : nullptr;
}

void Plate_Clear_Line(PlateLine& line) { line = PlateLine{}; }

bool Plate_Is_Near_Zero(double x) { return std::fabs(x) < 1e-6; }

std::unique_ptr<PlateModel> Plate_New() { return std::make_unique<PlateModel>(); }
void Plate_Delete(std::unique_ptr<PlateModel>& plate) { plate.reset(); }
void Plate_Results_Init(PlateResults& results) { results = PlateResults{}; }
// Counts and slots stay as they were; Plate_Get_Value still returns 0 afterwards because it checks
// the size of the value array.
void Plate_Results_Free(PlateResults& results) { std::vector<double>().swap(results.values); }

bool Plate_Set_Load_Count(std::vector<PlateLoad>& loads, int n) {
    loads.resize(static_cast<std::size_t>(std::max(0, n)));
    return true;
}
PlateLoad* Plate_Get_Load(std::vector<PlateLoad>& loads, int k) {
    return k >= 0 && static_cast<std::size_t>(k) < loads.size() ? &loads[static_cast<std::size_t>(k)] : nullptr;
}
void Plate_Clear_Load(PlateLoad& load) { load = PlateLoad{}; }

PlateModuleState& Plate_Module_State() {
    static PlateModuleState state;
    return state;
}

void Reset_Plate_Module_State() { Plate_Module_State() = PlateModuleState{}; }

namespace {

constexpr double pi = std::numbers::pi;
constexpr double pi2 = pi * pi;
constexpr double pi4 = pi2 * pi2;

// The integral of sin(Pπζ)·sin(Qπζ) over 0 to 1, with P = p + 1 and Q = q + 1: the indices count
// from 0, the series terms from 1. The cosines have the same integral, since no term number is 0.
double Delta(int p, int q) { return p == q ? 0.5 : 0.0; }
// The factor that two first derivatives bring out of the series; K4 is its counterpart for two
// second derivatives. For p = 0, q = 1 they are 2π² and 4π⁴.
double K2(int p, int q) { return (p + 1.0) * (q + 1.0) * pi2; }
double K4(int p, int q) {
    const double f = (p + 1.0) * (q + 1.0);
    return f * f * pi4;
}
// Turns cm into m and makes a vanishing length exactly 0, so that the comparisons with 0.0 further
// on work as guards against division.
double Length_Of(double cm) { return std::fabs(0.01 * cm) <= 1e-15 ? 0.0 : 0.01 * cm; }

}  // namespace

bool Plate_Assemble(const PlateModel& plate, int nx, int ny) {
    // Refuses before the shared state is touched, so an earlier assembly survives a bad term
    // count.
    if (nx < 1 || ny < 1) return false;
    PlateModuleState& st = Plate_Module_State();
    st.nx = nx;
    st.ny = ny;
    st.am = Length_Of(plate.a);
    st.bm = Length_Of(plate.b);
    st.tm = 0.01 * plate.t;
    const double am = st.am, bm = st.bm, tm = st.tm;
    // A zero length gets the inverse 0, which makes its terms vanish instead of turning infinite.
    const double inv_a = am != 0.0 ? 1.0 / am : 0.0, inv_b = bm != 0.0 ? 1.0 / bm : 0.0;
    const int n = nx * ny;
    st.K.assign(Packed_Size(n), 0.0);
    st.M.assign(Packed_Size(n), 0.0);

    const double ex = plate.E * plate.fx, ey = plate.E * plate.fy;
    // The second Poisson ratio follows from the symmetry of the orthotropic stiffness, nu_yx·ex =
    // nu·ey. With nu = 0.3 and ey/ex = 0.5 it is 0.15, and the divisor below becomes 12 × 0.955.
    const double nu_yx = ex != 0.0 ? plate.nu * ey / ex : 0.0;
    const double L = tm * tm * tm / (12.0 * (1.0 - plate.nu * nu_yx));
    const double ia2b2 = inv_a * inv_a * inv_b * inv_b;
    // The kernels work on relative coordinates from 0 to 1, so each derivative brings one inverse
    // length: four in a bending term. The factor ab turns the unit integrals back into integrals
    // over the plate.
    const double c11 = ex * L * std::pow(inv_a, 4), c12 = plate.nu * ey * L * ia2b2, c22 = ey * L * std::pow(inv_b, 4);
    const double c66 = 4.0 * plate.G * tm * tm * tm / 12.0 * ia2b2;
    const double ab = am * bm;
    auto& K = st.K;
    auto& M = st.M;
    // Collected with &= rather than &&, so that each term is still added after one has failed.
    bool ok = true;
    // Add_Plate_Term takes a factor, a kernel for the term pair along x and one for the pair along
    // y. Here the curvature is along x, hence K4 in the first kernel and the plain integral in the
    // second.
    ok &= Add_Plate_Term(K, nx, ny, c11 * ab, [](int p, int q) { return K4(p, q) * Delta(p, q); }, Delta);
    ok &= Add_Plate_Term(K, nx, ny, c22 * ab, Delta, [](int r, int s) { return K4(r, s) * Delta(r, s); });
    // the cross term lives on the diagonal only (δ in both directions)
    ok &= Add_Plate_Term(K, nx, ny, c12 * ab * 0.25 * pi4,
                         [](int p, int q) { return p == q ? (p + 1.0) * (p + 1.0) : 0.0; },
                         [](int r, int s) { return r == s ? 2.0 * (r + 1.0) * (r + 1.0) : 0.0; });
    ok &= Add_Plate_Term(K, nx, ny, c66 * ab, [](int p, int q) { return K2(p, q) * Delta(p, q); },
                         [](int r, int s) { return K2(r, s) * Delta(r, s); });
    // Bedding and mass act on the deflection itself, so neither kernel carries a derivative.
    ok &= Add_Plate_Term(K, nx, ny, plate.kf * ab, Delta, Delta);
    ok &= Add_Plate_Term(M, nx, ny, tm * plate.rho * ab, Delta, Delta);

    for (const PlateLine& line : plate.beams) {
        const double eta = 0.01 * line.position * inv_b;
        // A beam sits at one fixed y, so the direction across it takes the sine values at that
        // point instead of an integral. This couples different terms r and s. At mid-width (eta =
        // 0.5) the second term is sin π = 0 and does not feel the beam.
        auto sinsin = [eta](int r, int s) { return std::sin((r + 1) * pi * eta) * std::sin((s + 1) * pi * eta); };
        auto coscos = [eta](int r, int s) { return std::cos((r + 1) * pi * eta) * std::cos((s + 1) * pi * eta); };
        // The offset e from the plate adds A·e² to the line's own I; 1e-8 turns cm⁴ into m⁴. A =
        // 200 cm², e = 12 cm and I = 6667 cm⁴ give 28800 + 6667 = 35467 cm⁴.
        const double ei = line.E * (line.A * line.e * line.e + line.I) * 1e-8;
        ok &= Add_Plate_Term(K, nx, ny, ei * std::pow(inv_a, 4) * am, [](int p, int q) { return K4(p, q) * Delta(p, q); }, sinsin);
        // Torsion follows the change of the cross slope along the beam: a first derivative in each
        // direction, hence cosines at the beam's position.
        ok &= Add_Plate_Term(K, nx, ny, line.G * line.It * 1e-8 * ia2b2 * am,
                             [](int p, int q) { return K2(p, q) * Delta(p, q); },
                             [&](int r, int s) { return K2(r, s) * coscos(r, s); });
        ok &= Add_Plate_Term(K, nx, ny, line.cs * am, Delta, sinsin);
        ok &= Add_Plate_Term(M, nx, ny, line.rho * line.A * 1e-4 * am, Delta, sinsin);
    }
    for (const PlateLine& line : plate.crossLines) {
        // The same four terms as for the beams with the directions exchanged: the position is
        // relative to a, the point values go into the first kernel and the integrals run over b.
        const double xi = 0.01 * line.position * inv_a;
        auto sinsin = [xi](int p, int q) { return std::sin((p + 1) * pi * xi) * std::sin((q + 1) * pi * xi); };
        auto coscos = [xi](int p, int q) { return std::cos((p + 1) * pi * xi) * std::cos((q + 1) * pi * xi); };
        const double ei = line.E * (line.A * line.e * line.e + line.I) * 1e-8;
        ok &= Add_Plate_Term(K, nx, ny, ei * std::pow(inv_b, 4) * bm, sinsin, [](int r, int s) { return K4(r, s) * Delta(r, s); });
        ok &= Add_Plate_Term(K, nx, ny, line.G * line.It * 1e-8 * ia2b2 * bm,
                             [&](int p, int q) { return K2(p, q) * coscos(p, q); },
                             [](int r, int s) { return K2(r, s) * Delta(r, s); });
        ok &= Add_Plate_Term(K, nx, ny, line.cs * bm, sinsin, Delta);
        ok &= Add_Plate_Term(M, nx, ny, line.rho * line.A * 1e-4 * bm, sinsin, Delta);
    }
    return ok;
}

namespace {

// ∫₀¹ ζ·sin(Pπζ)·sin(Qπζ) and ∫₀¹ ζ·cos(Pπζ)·cos(Qπζ) for term numbers p + 1, q + 1.
double Ka(int p, int q) {
    // The weight ζ has the mean 0.5, which halves the plain integral for equal terms. Terms whose
    // indices differ by an even number do not couple. For p = 0, q = 1: -4/π² × 2/9 = -0.090.
    if (p == q) return 0.25;
    if ((p + q) % 2 == 0) return 0.0;
    const double P = p + 1.0, Q = q + 1.0, d = Q * Q - P * P;
    return -4.0 / pi2 * P * Q / (d * d);
}
// The cosine counterpart of Ka, for directions in which the series is differentiated. For p = 0, q
// = 1: -2/π² × 5/9 = -0.113.
double Kb(int p, int q) {
    if (p == q) return 0.25;
    if ((p + q) % 2 == 0) return 0.0;
    const double P = p + 1.0, Q = q + 1.0, d = Q * Q - P * P;
    return -2.0 / pi2 * (Q * Q + P * P) / (d * d);
}

// Bilinear stress σ(ξ, η) from its corner values (0,0), (0,b), (a,0), (a,b):
// c0 + cξ·ξ + cη·η + cξη·ξ·η, each scaled by P.
struct StressCoefficients {
    double c0 = 0, cxi = 0, ceta = 0, cxieta = 0;
};
// Corner values 10, 10, 4, 4 with P = 1 give c0 = 10, cxi = -6 and no η or mixed part: a stress
// falling along x only. The order of the corners matters, as index 1 is (0,b) and index 2 is
// (a,0).
StressCoefficients Bilinear(const std::array<double, 4>& s, double P) {
    return {P * s[0], P * (s[2] - s[0]), P * (s[1] - s[0]), P * (s[0] - s[2] - s[1] + s[3])};
}

// The in-plane stresses of a load case as geometric stiffness in the packed
// matrix B: σ_x (kinds 0, 3, 4), σ_y (1, 4), τ (2, 3, 4), with the lines'
// axial shares of the normal stresses.
bool Add_Stress_Terms(std::vector<double>& B, const PlateModel& plate, const PlateLoad& load, int kind, int nx, int ny) {
    const PlateModuleState& st = Plate_Module_State();
    const double am = st.am, bm = st.bm, tm = st.tm, ab = am * bm;
    // A plate without extent has no stress terms. Leaving here also protects the divisions by the
    // lengths below.
    if (am == 0.0 || bm == 0.0) return true;
    const bool with_x = kind == 0 || kind == 3 || kind == 4;
    const bool with_y = kind == 1 || kind == 4;
    const bool with_tau = kind == 2 || kind == 3 || kind == 4;
    auto k2d = [](int p, int q) { return K2(p, q) * Delta(p, q); };
    auto k2b = [](int p, int q) { return K2(p, q) * Kb(p, q); };
    bool ok = true;
    if (with_x) {
        const StressCoefficients c = Bilinear(load.sx, 1000.0 * tm / (am * am));
        // σ_x works on the slope along x, so that direction holds cosines and a ξ weight takes Kb;
        // across it the series stays in sines and an η weight takes Ka.
        ok &= Add_Plate_Term(B, nx, ny, c.c0 * ab, k2d, Delta);
        ok &= Add_Plate_Term(B, nx, ny, c.cxi * ab, k2b, Delta);
        ok &= Add_Plate_Term(B, nx, ny, c.ceta * ab, k2d, Ka);
        ok &= Add_Plate_Term(B, nx, ny, c.cxieta * ab, k2b, Ka);
        for (const PlateLine& line : plate.beams) {
            if (tm == 0.0) break;
            // The line carries the plate stress at its own position. Its area over the plate
            // thickness acts as an extra strip width: 200 cm² at a thickness of 0.1 m count as 0.2
            // m. This division is why the loop stops at zero thickness.
            const double eta = 0.01 * line.position / bm, share = line.A * 1e-4 / tm;
            auto sinsin = [eta](int r, int s) { return std::sin((r + 1) * pi * eta) * std::sin((s + 1) * pi * eta); };
            ok &= Add_Plate_Term(B, nx, ny, share * (c.c0 + c.ceta * eta) * am, k2d, sinsin);
            ok &= Add_Plate_Term(B, nx, ny, share * (c.cxi + c.cxieta * eta) * am, k2b, sinsin);
        }
    }
    if (with_y) {
        // Mirror image of the σ_x part: the slope is now along y, so Ka and Kb change places and
        // the cross lines take the axial share.
        const StressCoefficients c = Bilinear(load.sy, 1000.0 * tm / (bm * bm));
        ok &= Add_Plate_Term(B, nx, ny, c.c0 * ab, Delta, k2d);
        ok &= Add_Plate_Term(B, nx, ny, c.cxi * ab, Ka, k2d);
        ok &= Add_Plate_Term(B, nx, ny, c.ceta * ab, Delta, k2b);
        ok &= Add_Plate_Term(B, nx, ny, c.cxieta * ab, Ka, k2b);
        for (const PlateLine& line : plate.crossLines) {
            if (tm == 0.0) break;
            const double xi = 0.01 * line.position / am, share = line.A * 1e-4 / tm;
            auto sinsin = [xi](int p, int q) { return std::sin((p + 1) * pi * xi) * std::sin((q + 1) * pi * xi); };
            ok &= Add_Plate_Term(B, nx, ny, share * (c.c0 + c.cxi * xi) * bm, sinsin, k2d);
            ok &= Add_Plate_Term(B, nx, ny, share * (c.ceta + c.cxieta * xi) * bm, sinsin, k2b);
        }
    }
    if (with_tau) {
        const double ctau = -1000.0 * tm * load.tau / ab;
        if (std::fabs(ctau) > 1e-15) {
            // the mixed kernel couples (p, q) along x with (r, s) across
            const int n = nx * ny;
            // This branch writes into B directly instead of through Add_Plate_Term, so it has to
            // check the size itself.
            if (B.size() < Packed_Size(n)) return false;
            // The integral of cos(Pπζ)·sin(Qπζ) over 0 to 1 for an odd sum P + Q; for P = 1, Q = 2
            // it is 2/π × 2/3 = 0.424. The parity tests in the loops skip even sums, where it
            // vanishes, and with them the zero denominator at P = Q.
            auto g = [](int P, int Q) { return 2.0 / pi * Q / (double(Q) * Q - double(P) * P); };
            for (int s = 0; s < ny; ++s)
                for (int r = 0; r < ny; ++r) {
                    if ((r + s) % 2 == 0) continue;
                    const int R = r + 1, S = s + 1;
                    for (int q = 0; q < nx; ++q)
                        for (int p = 0; p < nx; ++p) {
                            if ((p + q) % 2 == 0) continue;
                            const int P = p + 1, Q = q + 1;
                            const int row = r * nx + p, col = s * nx + q;
                            // The packed matrix holds one triangle, so each symmetric pair is
                            // entered once, with row <= col.
                            if (row > col) continue;
                            const double k = pi2 * (g(P, Q) * P * S * g(S, R) + g(Q, P) * Q * R * g(R, S));
                            B[Packed_Index(row, col)] += ctau * ab * k;
                        }
                }
        }
    }
    return ok;
}

}  // namespace

// A failed case or kind does not end the run: its values stay 0, the error code is kept and the
// remaining combinations are still solved. The return value is true only when all of them
// succeeded.
bool Plate_Eigen_Analysis(const PlateModel* plate, const std::vector<PlateLoad>* loads, const PlateSolverControl* control,
                          PlateResults* results) {
    if (!plate || !loads || !control || !results) return false;
    PlateResults& res = *results;
    res = PlateResults{};
    res.n_cases = static_cast<int>(loads->size());
    res.n_eig = std::max(0, control->n_eig);
    // Each requested kind takes the next free slot, so the value array holds no gaps: bits 0 and 4
    // give slots 0 and 1.
    int n_slots = 0;
    for (int k = 0; k < 5; ++k)
        if (control->kinds & (1 << k)) res.slot[static_cast<std::size_t>(k)] = n_slots++;
    // With nothing to solve, the slots are set to -1 so that reads return 0. The matrices are
    // still assembled below, and a failure there is still reported.
    if (res.n_eig == 0 || n_slots == 0 || res.n_cases == 0) {
        res.slot.fill(-1);
        n_slots = 0;
    }
    res.values.assign(static_cast<std::size_t>(res.n_eig) * static_cast<std::size_t>(res.n_cases) *
                          static_cast<std::size_t>(n_slots),
                      0.0);
    if (!Plate_Assemble(*plate, control->nx, control->ny)) {
        res.error = -1;
        return false;
    }
    if (n_slots == 0) return true;
    PlateModuleState& st = Plate_Module_State();
    const int nx = control->nx, ny = control->ny, n = nx * ny;
    const bool has_lines = !plate->beams.empty() || !plate->crossLines.empty();
    bool all_ok = true;
    for (int c = 0; c < res.n_cases; ++c) {
        const PlateLoad& load = (*loads)[static_cast<std::size_t>(c)];
        for (int kind = 0; kind < 5; ++kind) {
            const int slot = res.slot[static_cast<std::size_t>(kind)];
            if (slot < 0) continue;
            // local edge loads (σ_y fields decaying from the edges) are not modelled
            if ((kind == 1 || kind == 4) && !load.edge_loads.empty()) {
                res.error = -1;
                all_ok = false;
                continue;
            }
            // B starts as the mass matrix and the stresses are added to it. A load case without
            // stresses is therefore free vibration, and a model without mass leaves the stress
            // terms alone.
            std::vector<double> B = st.M;
            if (!Add_Stress_Terms(B, *plate, load, kind, nx, ny)) {
                res.error = -1;
                all_ok = false;
                continue;
            }
            // Solver 1 forces Jacobi and 3 forces bisection; with another value Jacobi is used
            // unless the plate has beams or cross lines.
            const bool jacobi = control->solver == 1 || (control->solver != 3 && !has_lines);
            std::vector<double> mu;
            double reached = 0.0;
            int code = 0;
            if (jacobi) {
                // unpack both into full arrays: B·q = μ·K·q
                const std::size_t un = static_cast<std::size_t>(n);
                // Jacobi works on full square arrays, so both triangles are filled from the packed
                // one. The copies are made anew for each solve, which keeps the shared K as
                // assembled.
                std::vector<double> a(un * un), b(un * un);
                for (int col = 0; col < n; ++col)
                    for (int row = 0; row <= col; ++row) {
                        const std::size_t i1 = static_cast<std::size_t>(row) + static_cast<std::size_t>(col) * un;
                        const std::size_t i2 = static_cast<std::size_t>(col) + static_cast<std::size_t>(row) * un;
                        a[i1] = a[i2] = B[Packed_Index(row, col)];
                        b[i1] = b[i2] = st.K[Packed_Index(row, col)];
                    }
                code = Jacobi_Generalized_Eigen(a, b, mu, nullptr, n, 0, 0, 0, control->max_sweeps, control->tol, reached);
            } else {
                code = Plate_Eigen_Bisection(st.K, B, n, control->tol, mu, reached);
            }
            res.tol_reached = std::max(res.tol_reached, reached);
            if (code != 0) {
                res.error = code;
                all_ok = false;
                continue;
            }
            // μ = 1/λ largest first gives λ increasing; a negative first μ reads the list from its other end
            const bool reverse = !mu.empty() && mu.front() < 0.0;
            // More eigenvalues may be requested than the series has terms; the surplus entries
            // keep their 0.
            for (int i = 0; i < res.n_eig && i < n; ++i) {
                const double m = mu[static_cast<std::size_t>(reverse ? n - 1 - i : i)];
                // A vanishing μ has no finite eigenvalue and is stored as 0, so a 0 in the results
                // does not mean an eigenvalue of zero.
                res.values[static_cast<std::size_t>(i + res.n_eig * (c + res.n_cases * slot))] =
                    std::fabs(m) <= 1e-15 ? 0.0 : 1.0 / m;
            }
            res.kinds |= 1 << kind;
        }
    }
    return all_ok;
}

bool Plate_Vibration_Analysis(const PlateModel& plate, const PlateSolverControl& control, PlateResults& results) {
    // One load case left at its defaults. Plate_Get_Frequency reads kind 0, so the control must
    // request that kind.
    const std::vector<PlateLoad> free_vibration(1);
    return Plate_Eigen_Analysis(&plate, &free_vibration, &control, &results);
}

double Plate_Get_Value(const PlateResults& results, int load_case, int index, int kind) {
    if (load_case < 0 || index < 0 || kind < 0 || kind > 4 || index >= results.n_eig || load_case >= results.n_cases) return 0.0;
    const int s = results.slot[static_cast<std::size_t>(kind)];
    if (s < 0) return 0.0;
    // The index runs fastest, then the load case, then the slot, as in the analysis. With 3
    // eigenvalues and 2 cases, index 1 of case 1 in slot 1 is 1 + 3 × (1 + 2 × 1) = 10.
    const std::size_t at = static_cast<std::size_t>(index) +
                           static_cast<std::size_t>(results.n_eig) * (static_cast<std::size_t>(load_case) +
                                                                      static_cast<std::size_t>(results.n_cases) * static_cast<std::size_t>(s));
    return at < results.values.size() ? results.values[at] : 0.0;
}

double Plate_Get_Frequency(const PlateResults& results, int index) {
    if (index < 0 || results.n_cases < 1 || index >= results.n_eig || results.slot[0] < 0) return 0.0;
    // The eigenvalue is the square of the angular frequency: 3948 gives 62.8 per second and so 10
    // Hz. A negative eigenvalue keeps its sign in the result.
    const double lambda = Plate_Get_Value(results, 0, index, 0);
    if (std::fabs(lambda) < 1e-6) return lambda;
    return (lambda < 0.0 ? -1.0 : 1.0) * std::sqrt(std::fabs(lambda)) / (2.0 * pi);
}

// ---- point-load deflection

bool Plate_Prepare_Static(const PlateModel& plate, const PlateSolverControl& control) {
    PlateModuleState& st = Plate_Module_State();
    // Both flags fall before anything can fail, so that no deflection is read from an older factor
    // after an unsuccessful call.
    st.factorised = false;
    st.load_set = false;
    if (control.nx < 1 || control.ny < 1 || !Plate_Assemble(plate, control.nx, control.ny)) return false;
    const PlateCholeskyResult r = Plate_Cholesky(st.K, st.factor, control.nx * control.ny);
    if (r.error != 0) return false;
    st.factorised = true;
    return true;
}

namespace {

// Σ q_ij·gx(i)·gy(j) over the terms of the current load.
template <class Gx, class Gy>
double Plate_Series(Gx gx, Gy gy) {
    const PlateModuleState& st = Plate_Module_State();
    // Without a solved load the sum would read terms that do not belong to the plate, so the
    // result is 0.
    if (!st.load_set || st.F == 0.0) return 0.0;
    double sum = 0.0;
    for (int j = 0; j < st.ny; ++j) {
        const double yj = gy(j + 1);
        for (int i = 0; i < st.nx; ++i) sum += st.q[static_cast<std::size_t>(j * st.nx + i)] * gx(i + 1) * yj;
    }
    // The terms in q belong to a load of 1; the force enters only here, as the problem is linear.
    return 1000.0 * st.F * sum;
}

// Positions are in cm and lengths in m, hence the 0.01. A zero length gives 0 instead of a
// division by zero.
double Plate_Sin(int k, double pos_cm, double length_m) {
    return length_m != 0.0 ? std::sin(k * pi * 0.01 * pos_cm / length_m) : 0.0;
}
double Plate_Cos_Slope(int k, double pos_cm, double length_m) {
    return length_m != 0.0 ? k * pi / length_m * std::cos(k * pi * 0.01 * pos_cm / length_m) / 0.01 : 0.0;
}

}  // namespace

bool Plate_Set_Point_Load(double F, double x, double y) {
    PlateModuleState& st = Plate_Module_State();
    const int n = st.nx * st.ny;
    if (!st.factorised || n <= 0) return false;
    std::vector<double> s(static_cast<std::size_t>(n)), z;
    // The load vector of a point load is each series term's value at the loaded point, in the term
    // order j·nx + i used by the matrices. A load on a supported edge gives zeros.
    for (int j = 0; j < st.ny; ++j)
        for (int i = 0; i < st.nx; ++i)
            s[static_cast<std::size_t>(j * st.nx + i)] = Plate_Sin(i + 1, x, st.am) * Plate_Sin(j + 1, y, st.bm);
    // Forward and back substitution with the kept factor, so further load positions need no new
    // factorisation.
    if (!Plate_Solve_Lower(st.factor, n, s, z) || !Plate_Solve_Upper(st.factor, n, z, st.q)) return false;
    // Set only after both solves, since Plate_Series takes the flag as its sign that q is
    // complete.
    st.F = F;
    st.load_set = true;
    return true;
}

// The same series serves the deflection and both slopes; a slope replaces the sine by its
// derivative in its own direction only.
double Plate_Deflection(double x, double y) {
    const PlateModuleState& st = Plate_Module_State();
    return Plate_Series([&](int i) { return Plate_Sin(i, x, st.am); }, [&](int j) { return Plate_Sin(j, y, st.bm); });
}

double Plate_Slope_X(double x, double y) {
    const PlateModuleState& st = Plate_Module_State();
    return Plate_Series([&](int i) { return Plate_Cos_Slope(i, x, st.am); }, [&](int j) { return Plate_Sin(j, y, st.bm); });
}

double Plate_Slope_Y(double x, double y) {
    const PlateModuleState& st = Plate_Module_State();
    return Plate_Series([&](int i) { return Plate_Sin(i, x, st.am); }, [&](int j) { return Plate_Cos_Slope(j, y, st.bm); });
}
