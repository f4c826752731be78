// Free vibration of the orthotropic floor plate against closed forms.
#include "checks/plate_model.h"
#include "checks/plate_solvers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;

// Plate_Assemble leaves K and M in module-wide state, and Plate_Deflection takes only a position,
// so what one test prepares would still be there for the next. Clearing both states before and
// after each test keeps the tests independent of their order; the point load test, for one,
// expects zero deflection before anything is prepared.
class PlateModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Plate_Module_State();
        Reset_Plate_Solver_State();
    }
    void TearDown() override {
        Reset_Plate_Module_State();
        Reset_Plate_Solver_State();
    }
};

// On simply supported edges each product of sines is an exact mode, so the nx · ny terms reproduce
// the closed form without truncation error and the tolerance can be 1e-6.
TEST_F(PlateModelTest, SimplySupportedOrthotropicPlateMatchesClosedForm) {
    PlateModel plate;
    plate.a = 500.0;  // cm
    plate.b = 380.0;
    plate.t = 16.0;
    plate.E = 1.1e7;  // kN/m²
    plate.fx = 1.0;
    plate.fy = 0.35;
    plate.G = 6.9e5;
    plate.nu = 0.2;
    plate.rho = 0.5;  // t/m³: λ = ω² in 1/s²
    // The model takes lengths in cm while the closed form works in metres, so these repeat a, b
    // and t divided by 100.
    const double a = 5.0, b = 3.8, t = 0.16;
    // Using E directly as the stiffness along x holds only while fx is 1. The second Poisson ratio
    // follows from symmetry, ν_yx = ν · Ey/Ex = 0.2 · 0.35 = 0.07, which makes 1 − ν · ν_yx =
    // 0.986.
    const double ex = plate.E, ey = plate.E * plate.fy, nu_yx = plate.nu * ey / ex;
    const double L = t * t * t / (12.0 * (1.0 - plate.nu * nu_yx));
    // h joins the Poisson coupling and the twisting stiffness. In numbers dx ≈ 3808, dy ≈ 1333 and
    // h ≈ 267 + 471 = 738 kNm.
    const double dx = ex * L, dy = ey * L, h = plate.nu * ey * L + 2.0 * plate.G * t * t * t / 12.0;
    const double mu = t * plate.rho;
    const int nx = 5, ny = 4;
    std::vector<double> expected;
    for (int m = 1; m <= nx; ++m)
        for (int n = 1; n <= ny; ++n) {
            const double km = m / a, kn = n / b;
            // For m = n = 1 the bracket is about 16.6, so with μ = 0.08 t/m² λ ≈ 20180 1/s² and
            // the frequency is about 22.6 Hz.
            expected.push_back(pi * pi * pi * pi * (dx * std::pow(km, 4) + 2.0 * h * km * km * kn * kn + dy * std::pow(kn, 4)) / mu);
        }
    // The double loop yields the values by m and n, not by size, while the results are compared by
    // ascending index.
    std::sort(expected.begin(), expected.end());
    for (int solver : {1, 3}) {
        PlateSolverControl control;
        control.kinds = 1;
        control.nx = nx;
        control.ny = ny;
        // Asking for as many eigenvalues as there are terms compares the whole spectrum, so a
        // missed or repeated value shifts the ones after it and shows up.
        control.n_eig = nx * ny;
        control.solver = solver;
        control.tol = 1e-10;
        PlateResults results;
        ASSERT_TRUE(Plate_Vibration_Analysis(plate, control, results)) << "solver " << solver;
        for (int i = 0; i < nx * ny; ++i) {
            const double lambda = Plate_Get_Value(results, 0, i, 0);
            EXPECT_NEAR(lambda / expected[static_cast<std::size_t>(i)], 1.0, 1e-6) << "solver " << solver << " i=" << i;
            // The frequency is √λ / 2π. The tolerance is scaled by ω = √λ rather than by the
            // frequency, so it is 2π times wider than a relative 1e-6.
            EXPECT_NEAR(Plate_Get_Frequency(results, i), std::sqrt(expected[static_cast<std::size_t>(i)]) / (2 * pi),
                        1e-6 * std::sqrt(expected[static_cast<std::size_t>(i)]));
        }
    }
}

TEST_F(PlateModelTest, SingleBeamLineGivesBeamFrequency) {
    // no plate stiffness or mass: one joist along x carries everything
    PlateModel plate;
    plate.a = 450.0;
    plate.b = 60.0;
    // The first count is for cross lines and the second for beams along x, so this makes one beam
    // and leaves index 1 out of range.
    ASSERT_TRUE(Plate_Set_Line_Counts(plate, 0, 1));
    PlateLine* joist = Plate_Get_Beam(plate, 0);
    ASSERT_NE(joist, nullptr);
    EXPECT_EQ(Plate_Get_Beam(plate, 1), nullptr);
    // The joist lies at mid-width, where the single sine across the plate equals 1. Stiffness and
    // mass then carry the same factor, and the width of 60 cm drops out of the frequency.
    joist->position = 30.0;
    joist->E = 1.1e7;
    joist->A = 8.0 * 24.0;
    joist->I = 8.0 * 24.0 * 24.0 * 24.0 / 12.0;
    joist->rho = 0.45;
    // Section values are in cm⁴ and cm², hence 1e-8 and 1e-4. With I = 9216 cm⁴, EI ≈ 1014 kNm²
    // and the mass is 0.00864 t/m, so the first frequency is about 26.6 Hz and the next two are 4
    // and 9 times that.
    const double ei = 1.1e7 * joist->I * 1e-8, m = 0.45 * joist->A * 1e-4, l = 4.5;
    PlateSolverControl control;
    control.kinds = 1;
    control.nx = 6;
    // One term across is all this model can carry: a second would be zero on the joist line and,
    // with no plate stiffness, would have no stiffness at all.
    control.ny = 1;
    control.n_eig = 3;
    PlateResults results;
    ASSERT_TRUE(Plate_Vibration_Analysis(plate, control, results));
    for (int i = 0; i < 3; ++i) {
        const double k = i + 1.0;
        EXPECT_NEAR(Plate_Get_Frequency(results, i), k * k * pi / (2 * l * l) * std::sqrt(ei / m),
                    1e-6 * k * k * pi / (2 * l * l) * std::sqrt(ei / m));
    }
}

TEST_F(PlateModelTest, ZeroDensityGivesZeroFrequencies) {
    PlateModel plate;
    plate.a = 400.0;
    plate.b = 300.0;
    plate.t = 10.0;
    plate.E = 1e7;
    plate.G = 5e5;
    PlateSolverControl control;
    control.kinds = 1;
    control.nx = 3;
    control.ny = 3;
    control.n_eig = 4;
    PlateResults results;
    // A plate without mass has no finite vibration eigenvalue. The analysis still reports success
    // and returns exactly 0 for each frequency instead of failing.
    ASSERT_TRUE(Plate_Vibration_Analysis(plate, control, results));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Plate_Get_Frequency(results, i), 0.0);
    // With no terms along x there is no series to solve, and this is refused rather than answered
    // with zeros.
    control.nx = 0;
    EXPECT_FALSE(Plate_Vibration_Analysis(plate, control, results));
}

TEST_F(PlateModelTest, TermsBelowTheThresholdAreSkipped) {
    const int nx = 2, ny = 2;
    std::vector<double> k(Packed_Size(nx * ny), 0.0);
    // Constant factors of 1 make each matrix entry equal to the coefficient passed in, so the
    // threshold can be read directly from the result.
    auto one = [](int, int) { return 1.0; };
    // A coefficient of 1e-15 is dropped but the call still returns true: skipping a negligible
    // term is not an error. At 1.1e-15 the term is added.
    ASSERT_TRUE(Add_Plate_Term(k, nx, ny, 1e-15, one, one));
    EXPECT_EQ(k, std::vector<double>(Packed_Size(nx * ny), 0.0));
    ASSERT_TRUE(Add_Plate_Term(k, nx, ny, 1.1e-15, one, one));
    for (double v : k) EXPECT_DOUBLE_EQ(v, 1.1e-15);
    // An array one entry short of the packed size must be refused, because filling it would write
    // past its end.
    std::vector<double> small(Packed_Size(nx * ny) - 1, 0.0);
    EXPECT_FALSE(Add_Plate_Term(small, nx, ny, 1.0, one, one));
}

TEST_F(PlateModelTest, FrequencyFromEigenvalue) {
    PlateResults results;
    results.n_cases = 1;
    results.n_eig = 3;
    // The slot of a kind says where its values are stored, and −1 marks a kind that was not
    // computed. Only kind 0 has values here.
    results.slot = {0, -1, -1, -1, -1};
    // 3947.84 is (2π · 10)², hence 10 Hz. A negative eigenvalue keeps its sign in the frequency,
    // and a tiny one such as 5e-7 comes back unchanged, without the root.
    results.values = {3947.84, -3947.84, 5e-7};
    EXPECT_NEAR(Plate_Get_Frequency(results, 0), 10.0, 1e-5);
    EXPECT_NEAR(Plate_Get_Frequency(results, 1), -10.0, 1e-5);
    EXPECT_EQ(Plate_Get_Frequency(results, 2), 5e-7);
    // Eigenvalue 3 of 3, index −1, case 1 of 1 and kind 5 of five slots are all out of range and
    // read as 0.
    EXPECT_EQ(Plate_Get_Frequency(results, 3), 0.0);
    EXPECT_EQ(Plate_Get_Frequency(results, -1), 0.0);
    EXPECT_EQ(Plate_Get_Value(results, 1, 0, 0), 0.0);
    EXPECT_EQ(Plate_Get_Value(results, 0, 0, 5), 0.0);
    // The slot decides, not the stored numbers: the values are still there but can no longer be
    // reached.
    results.slot[0] = -1;
    EXPECT_EQ(Plate_Get_Frequency(results, 0), 0.0);
}

TEST_F(PlateModelTest, LineEnergiesOfASingleTerm) {
    // one term sin(πx/a)·sin(πy/b): bending, torsion and spring of a joist at
    // y0 and of a cross line at x0, each as the line's energy integral
    PlateModel plate;
    plate.a = 400.0;
    plate.b = 250.0;
    ASSERT_TRUE(Plate_Set_Line_Counts(plate, 1, 1));
    PlateLine line;
    line.E = 1e7;
    line.G = 6e5;
    line.A = 100.0;
    line.e = 3.0;
    line.I = 800.0;
    line.It = 300.0;
    line.cs = 50.0;
    line.rho = 0.5;
    line.position = 75.0;
    *Plate_Get_Beam(plate, 0) = line;
    // The beam already holds its own copy at 75 cm, so the same object can be moved and reused for
    // the cross line.
    line.position = 120.0;
    *Plate_Get_Cross_Line(plate, 0) = line;
    // The eccentricity adds A · e² to the second moment: 100 · 9 + 800 = 1700 cm⁴, so EI = 170
    // kNm², and GIt = 1.8 kNm².
    const double a = 4.0, b = 2.5, ei = 1e7 * (100.0 * 9.0 + 800.0) * 1e-8, git = 6e5 * 300.0 * 1e-8;
    const double sy = std::sin(pi * 0.75 / b), cy = std::cos(pi * 0.75 / b);
    const double sx = std::sin(pi * 1.2 / a), cx = std::cos(pi * 1.2 / a);
    // Bending and spring follow the deflection, hence sin² at the line. Torsion follows the twist
    // ∂²w/∂x∂y, hence cos². Either squared wave integrates to a/2 along the beam; the cross line
    // below swaps the roles of a and b.
    const double k_beam = (ei * std::pow(pi / a, 4) * sy * sy + git * std::pow(pi * pi / (a * b), 2) * cy * cy + 50.0 * sy * sy) * a / 2;
    const double k_cross = (ei * std::pow(pi / b, 4) * sx * sx + git * std::pow(pi * pi / (a * b), 2) * cx * cx + 50.0 * sx * sx) * b / 2;
    const double m = 0.5 * 100.0 * 1e-4 * (a / 2 * sy * sy + b / 2 * sx * sx);
    // With one term each way K and M have a single entry, so element 0 holds the full energy of
    // both lines.
    ASSERT_TRUE(Plate_Assemble(plate, 1, 1));
    EXPECT_NEAR(Plate_Module_State().K[0], k_beam + k_cross, 1e-12 * (k_beam + k_cross));
    EXPECT_NEAR(Plate_Module_State().M[0], m, 1e-12 * m);
    EXPECT_EQ(Plate_Get_Cross_Line(plate, 1), nullptr);
    Plate_Reset(plate);
    EXPECT_TRUE(plate.beams.empty());
    EXPECT_EQ(plate.fx, 1.0);
}

TEST_F(PlateModelTest, PointLoadOnPlateMatchesNavierSeries) {
    PlateModel plate;
    plate.a = 600.0;
    plate.b = 420.0;
    plate.t = 14.0;
    plate.E = 1.1e7;
    plate.fy = 0.4;
    plate.G = 6.9e5;
    plate.nu = 0.1;
    PlateSolverControl control;
    control.nx = 15;
    control.ny = 13;
    // nothing prepared yet: no deflection, no load
    EXPECT_EQ(Plate_Deflection(300.0, 210.0), 0.0);
    // A load can be set only after Plate_Prepare_Static, which must therefore come first.
    EXPECT_FALSE(Plate_Set_Point_Load(1.0, 300.0, 210.0));
    ASSERT_TRUE(Plate_Prepare_Static(plate, control));
    ASSERT_TRUE(Plate_Set_Point_Load(1.0, 250.0, 210.0));
    const double a = 6.0, b = 4.2, t = 0.14;
    const double ex = plate.E, ey = plate.E * plate.fy, nu_yx = plate.nu * ey / ex;
    const double L = t * t * t / (12.0 * (1.0 - plate.nu * nu_yx));
    const double dx = ex * L, dy = ey * L, h = plate.nu * ey * L + 2.0 * plate.G * t * t * t / 12.0;
    auto navier = [&](double x0, double y0, double x, double y) {
        double w = 0.0;
        // The hand series stops at the same term counts as the model. The comparison checks the
        // terms themselves, not convergence, which is why 1e-9 is attainable.
        for (int m = 1; m <= control.nx; ++m)
            for (int n = 1; n <= control.ny; ++n) {
                const double km = m / a, kn = n / b;
                const double d = std::pow(pi, 4) * (dx * std::pow(km, 4) + 2.0 * h * km * km * kn * kn + dy * std::pow(kn, 4));
                w += std::sin(m * pi * x0 / a) * std::sin(n * pi * y0 / b) * std::sin(m * pi * x / a) * std::sin(n * pi * y / b) / d;
            }
        return 4.0 / (a * b) * w * 1000.0;  // mm under 1 kN
    };
    for (auto [x, y] : {std::pair{250.0, 210.0}, std::pair{300.0, 210.0}, std::pair{100.0, 80.0}}) {
        const double expected = navier(2.5, 2.1, 0.01 * x, 0.01 * y);
        EXPECT_NEAR(Plate_Deflection(x, y), expected, 1e-9 * std::fabs(expected)) << x << ", " << y;
    }
    // slopes: central differences of the deflection, scaled to 1/0.01² per cm
    const double step = 1e-3;
    // Subtracting two nearly equal deflections loses digits, so the tolerance is 1e-4 here. It
    // scales with the slope itself and would shrink to nothing at a point of zero slope.
    EXPECT_NEAR(Plate_Slope_X(280.0, 150.0), (Plate_Deflection(280.0 + step, 150.0) - Plate_Deflection(280.0 - step, 150.0)) / (2 * step) * 1e4,
                1e-4 * std::fabs(Plate_Slope_X(280.0, 150.0)));
    EXPECT_NEAR(Plate_Slope_Y(280.0, 150.0), (Plate_Deflection(280.0, 150.0 + step) - Plate_Deflection(280.0, 150.0 - step)) / (2 * step) * 1e4,
                1e-4 * std::fabs(Plate_Slope_Y(280.0, 150.0)));
    // a load of magnitude 0 deflects nothing
    ASSERT_TRUE(Plate_Set_Point_Load(0.0, 250.0, 210.0));
    EXPECT_EQ(Plate_Deflection(250.0, 210.0), 0.0);
    EXPECT_EQ(Plate_Slope_X(200.0, 210.0), 0.0);
}

TEST_F(PlateModelTest, BeamLineCentreDeflectionTendsToBeamFormula) {
    PlateModel plate;
    plate.a = 500.0;
    plate.b = 60.0;
    ASSERT_TRUE(Plate_Set_Line_Counts(plate, 0, 1));
    PlateLine* joist = Plate_Get_Beam(plate, 0);
    joist->position = 30.0;
    joist->E = 1.1e7;
    joist->A = 200.0;
    joist->I = 20000.0;
    const double ei = 1.1e7 * 20000.0 * 1e-8, l = 5.0;
    // P · l³ / 48EI with EI = 2200 kNm² gives 1.184 mm.
    const double expected = 1.0 * l * l * l / (48.0 * ei) * 1000.0;  // mm under 1 kN
    double previous_error = 1.0;
    // At mid-span only odd terms contribute, falling off as 1/m⁴. Three terms leave an error of
    // about 0.23 %, eleven about 0.01 %, so the error must shrink at each step.
    for (int nx : {3, 11, 41}) {
        PlateSolverControl control;
        control.nx = nx;
        control.ny = 1;
        ASSERT_TRUE(Plate_Prepare_Static(plate, control));
        ASSERT_TRUE(Plate_Set_Point_Load(1.0, 250.0, 30.0));
        const double error = std::fabs(Plate_Deflection(250.0, 30.0) / expected - 1.0);
        EXPECT_LT(error, previous_error) << nx;
        previous_error = error;
    }
    EXPECT_LT(previous_error, 1e-4);
}

// ---- plate buckling under in-plane stresses

// An isotropic steel-like plate without mass: K·q = λ·B·q gives the
// critical load factor of the stresses of each load case.
PlateModel Isotropic_Plate(double a_cm, double b_cm) {
    PlateModel plate;
    plate.a = a_cm;
    plate.b = b_cm;
    plate.t = 1.0;
    plate.E = 2.1e8;  // kN/m²
    plate.nu = 0.3;
    // This G makes the plate isotropic: the coupling ν · D + 2G · t³/12 then equals D, as the
    // classical buckling formulas assume.
    plate.G = plate.E / (2 * (1 + plate.nu));
    return plate;
}

// σ_cr = k·π²·D/(b²·t) [kN/m²] of a simply supported plate.
double Sigma_Cr(const PlateModel& p, double k, double b_cm) {
    const double t = p.t / 100, b = b_cm / 100;
    const double D = p.E * t * t * t / (12 * (1 - p.nu * p.nu));
    return k * pi * pi * D / (b * b * t);
}

TEST_F(PlateModelTest, UniformCompressionBucklesAtTheClassicalStress) {
    const PlateModel plate = Isotropic_Plate(300.0, 200.0);
    // k = min over m of (m·b/a + a/(m·b))², a/b = 1.5: m = 1 gives 4.34, m = 2 gives 4.34 too
    double k = 1e9;
    // The smallest k is 4.34; m = 3 already gives 6.25, so four half-waves are enough to find the
    // minimum.
    for (int m = 1; m <= 4; ++m) k = std::min(k, std::pow(m * 200.0 / 300.0 + 300.0 / (m * 200.0), 2));
    std::vector<PlateLoad> loads(2);
    loads[0].sx = {10, 10, 10, 10};  // MN/m² along x
    loads[1].sy = {10, 10, 10, 10};  // across: the plate of b = 300, a = 200 in the other direction
    PlateSolverControl control;
    // Each bit requests one kind, and the last argument of Plate_Get_Value is the bit's index: 0
    // for σ_x, 1 for σ_y.
    control.kinds = 1 | 2;
    control.nx = control.ny = 6;
    control.n_eig = 2;
    control.tol = 1e-10;
    for (int solver : {1, 3}) {
        control.solver = solver;
        PlateResults results;
        ASSERT_TRUE(Plate_Eigen_Analysis(&plate, &loads, &control, &results)) << solver;
        EXPECT_EQ(results.kinds, 3);
        // The eigenvalue is a factor on the applied 10 MN/m², hence the division by 10000 kN/m².
        // Here 4745 · 4.34 ≈ 20600 kN/m² gives a factor of 2.06.
        const double sx = Sigma_Cr(plate, k, 200.0) / 10000.0;
        EXPECT_NEAR(Plate_Get_Value(results, 0, 0, 0), sx, 1e-6 * sx) << solver;
        // σ_y on the same plate: loaded edges of length a = 300, width 200 along the stress
        double ky = 1e9;
        for (int m = 1; m <= 4; ++m) ky = std::min(ky, std::pow(m * 300.0 / 200.0 + 200.0 / (m * 300.0), 2));
        // The width across the stress is now 300 cm and k is 4.69 at m = 1, giving a factor of
        // about 0.99.
        const double sy = Sigma_Cr(plate, ky, 300.0) / 10000.0;
        EXPECT_NEAR(Plate_Get_Value(results, 1, 0, 1), sy, 1e-6 * sy) << solver;
        // the load case without σ_y has nothing to buckle under kind 1
        EXPECT_EQ(Plate_Get_Value(results, 0, 0, 1), 0.0);
    }
}

TEST_F(PlateModelTest, ShearBucklingOfASquarePlate) {
    const PlateModel plate = Isotropic_Plate(200.0, 200.0);
    std::vector<PlateLoad> loads(1);
    loads[0].tau = 10;
    PlateSolverControl control;
    control.kinds = 1 << 2;
    // Shear couples the sine terms, so no single term is the buckling shape. More terms are needed
    // than under uniform compression, and the result is held to a band instead of 1e-6.
    control.nx = control.ny = 12;
    control.n_eig = 2;
    PlateResults results;
    ASSERT_TRUE(Plate_Eigen_Analysis(&plate, &loads, &control, &results));
    // k_τ = 5.34 + 4/(a/b)² = 9.34 (Timoshenko & Gere); the series approaches it from above
    const double tau = Sigma_Cr(plate, 9.34, 200.0) / 10000.0;
    const double lambda = Plate_Get_Value(results, 0, 0, 2);
    EXPECT_GT(lambda, 0.995 * tau);
    EXPECT_LT(lambda, 1.02 * tau);
    // shear of either sign buckles alike
    loads[0].tau = -10;
    ASSERT_TRUE(Plate_Eigen_Analysis(&plate, &loads, &control, &results));
    EXPECT_NEAR(Plate_Get_Value(results, 0, 0, 2), lambda, 1e-6 * lambda);
}

TEST_F(PlateModelTest, EigenAnalysisArgumentsAndEdgeLoads) {
    const PlateModel plate = Isotropic_Plate(300.0, 200.0);
    std::vector<PlateLoad> loads(1);
    PlateSolverControl control;
    control.kinds = 1 << 1;
    PlateResults results;
    EXPECT_FALSE(Plate_Eigen_Analysis(nullptr, &loads, &control, &results));
    EXPECT_FALSE(Plate_Eigen_Analysis(&plate, nullptr, &control, &results));
    EXPECT_FALSE(Plate_Eigen_Analysis(&plate, &loads, nullptr, &results));
    EXPECT_FALSE(Plate_Eigen_Analysis(&plate, &loads, &control, nullptr));
    // load lists: grown with zeroed items, null outside
    std::vector<PlateLoad> list;
    ASSERT_TRUE(Plate_Set_Load_Count(list, 2));
    ASSERT_NE(Plate_Get_Load(list, 1), nullptr);
    EXPECT_EQ(Plate_Get_Load(list, 2), nullptr);
    EXPECT_EQ(Plate_Get_Load(list, -1), nullptr);
    Plate_Get_Load(list, 1)->tau = 3.0;
    // Growing the list keeps the existing items but may move them, so a pointer from
    // Plate_Get_Load should be fetched again afterwards.
    Plate_Set_Load_Count(list, 3);
    EXPECT_EQ(list[1].tau, 3.0);
    EXPECT_EQ(list[2].tau, 0.0);
    Plate_Clear_Load(list[1]);
    EXPECT_EQ(list[1].tau, 0.0);
    // local edge loads are not modelled: the kind fails, nothing is stored
    loads[0].edge_loads.push_back({0, 150.0, 20.0, 5.0});
    EXPECT_FALSE(Plate_Eigen_Analysis(&plate, &loads, &control, &results));
    // The failure is also recorded in the results: no kind is marked as computed, so reading a
    // value gives 0.
    EXPECT_EQ(results.error, -1);
    EXPECT_EQ(results.kinds, 0);
    EXPECT_EQ(Plate_Get_Value(results, 0, 0, 1), 0.0);
}

}  // namespace
