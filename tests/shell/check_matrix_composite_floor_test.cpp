// The check matrix of joist floors (tests/README.md): the printed report of
// examples/floor-joists (C24 10/24 cm at e = 0.625 m, span L = 4.5 m, g =
// q = 1.5 kN/m² on the spacing) against a calculation by hand of the simply
// supported joist, at its check points (x = 2.2 m next to midspan, the
// supports):
//  - 1.35 G + 1.5 Q (DIN EN 1990 (6.10)), kmod 0.8, gamma_M 1.3;
//  - bending sigma_m = M / W with M = q_d x (L - x) / 2, f_m,k = 24 N/mm²;
//  - shear tau = 1.5 V / (k_cr b h) with k_cr = 2.0 / f_v,k (NCI to 6.1.7),
//    f_v,k = 4.0 N/mm² (EN 338);
//  - bearing (6.1.5): l_ef = a + 30 mm on the side where the joist goes on,
//    k_c,90 = 1.5 of solid softwood on discrete supports, f_c,90,k = 2.5;
//  - deflections: w(x) = q x (L³ - 2 L x² + x³) / (24 E I), E0,mean =
//    11000 N/mm², w_fin = w_inst + k_def (w_G + psi2 w_Q), k_def = 0.6,
//    psi2 = 0.3, against l/300, l/200, l/300 (NCI to 7.2).

#include <cmath>
#include <string>

#include "example_report_rows.h"

namespace check_matrix_composite_floor_tests {
namespace {

using namespace example_report;

TEST(JoistFloorMatrix, PrintsTheHandValuesOfBendingShearBearingAndDeflection) {
    Printed r;
    ASSERT_NO_FATAL_FAILURE(Run_Example("floor-joists", 173, r));
    constexpr double L = 4500, e = 0.625, b = 100, h = 240, x = 2200;  // mm, m
    const double g = 1.5 * e, q = 1.5 * e;                              // N/mm
    const double q_d = 1.35 * g + 1.5 * q, kmod = 0.8;
    const double V = q_d * L / 2, M = q_d * x * (L - x) / 2;

    // Load-bearing: the largest bending stress at x = 2.2 m, shear at A.
    const std::string uls = From(r.results, "Tragf\x84higkeitsnachweisergebnisse");
    const double sigma = M / (b * h * h / 6), tau = 1.5 * V / (2.0 / 4.0 * b * h);
    const double fm_d = kmod * 24 / 1.3, fv_d = kmod * 4.0 / 1.3;
    Expect_Shear_At_A_And_Bending(uls, "Pkt       x   kmod    sig m      tau      u", kmod, tau, fv_d, sigma, fm_d);

    // Bearing at A.
    const double A_ef = b * 150, fc90_d = kmod * 2.5 / 1.3;
    const auto bearing = Row_After(r.print, "Nachweis der Lagerpressung\n", "  A");
    ASSERT_EQ(bearing.size(), 7u);  // l_ef, A_ef, F, (k_c,90 "1.50*"), kmod, f_c,90,d, sigma, u
    EXPECT_NEAR(bearing[0], 150, 0.5);
    EXPECT_NEAR(bearing[1], A_ef, 0.5);
    EXPECT_NEAR(bearing[2], V, 1.0);
    EXPECT_NEAR(bearing[4], fc90_d, 0.006);
    EXPECT_NEAR(bearing[6], V / A_ef / (1.5 * fc90_d), 0.006);

    // Deflections at x = 2.2 m.
    const double EI = 11000 * b * h * h * h / 12;
    auto w = [&](double load) { return load * x * (L * L * L - 2 * L * x * x + x * x * x) / (24 * EI); };
    const double w_inst = w(g) + w(q), w_fin = w_inst + 0.6 * (w(g) + 0.3 * w(q));
    const auto d = Row_After(From(r.results, "Durchbiegungsnachweisergebnisse"), "Pkt       x   winst-", " max");
    ASSERT_EQ(d.size(), 11u);  // x, winst- + z, wfin- + z, wnet- + z, u
    EXPECT_NEAR(d[2], w_inst, 0.006);
    EXPECT_NEAR(d[3], L / 300, 0.006);
    EXPECT_NEAR(d[5], w_fin, 0.006);
    EXPECT_NEAR(d[6], L / 200, 0.006);
    EXPECT_NEAR(d[8], w_fin, 0.006);
    EXPECT_NEAR(d[9], L / 300, 0.006);
    EXPECT_NEAR(d[10], w_fin / (L / 300), 0.006);
}

}  // namespace
}  // namespace check_matrix_composite_floor_tests
