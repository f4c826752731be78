// The check matrix of joist floors (tests/README.md), lateral-torsional
// buckling: the floor of examples/floor-joists (C24 10/24 cm at e = 0.625
// m, span L = 4.5 m, g = q = 1.5 kN/m² on the spacing) with buckling
// checked. The boarding holds the joists' compressed upper edge: the example
// gives l_ef = 0.1 m, so k_crit = 1 and the largest bending utilisation is
// sigma_m / f_m,d. The same joist held nowhere over l_ef = 9 m shows that
// the check takes k_crit where it is below 1, compared with a calculation by
// hand (DIN EN 1995-1-1, 6.3.3):
//  - sigma_m,crit = pi sqrt(E_0,05 I_z G_0,05 I_tor) / (l_ef W_y) (6.31)
//    with the component's E_0,05 = 7333 N/mm² and G_0,05 = 2/3 G_mean = 460
//    N/mm², I_tor = beta h b³, beta = 1/3 - 0.21 (b/h) (1 - (b/h)^4 / 12) of
//    a rectangle in St. Venant torsion;
//  - lambda_rel,m = sqrt(f_m,k / sigma_m,crit) (6.30), k_crit by (6.34);
//  - sigma_m / (k_crit f_m,d) <= 1 (6.33); 1.35 G + 1.5 Q, kmod 0.8,
//    gamma_M 1.3, the largest moment at the check point x = 2.2 m.

#include <cmath>
#include <string>

#include "example_report_rows.h"
#include "support/test_folder.h"

namespace {

using namespace example_report;

TEST(JoistFloorBucklingMatrix, HeldEdgeGivesKcritOneAndAFreeJoistTheHandKcrit) {
    constexpr double L = 4500, e = 0.625, b = 100, h = 240, x = 2200;  // mm, m
    const double q_d = (1.35 + 1.5) * 1.5 * e, M = q_d * x * (L - x) / 2;
    const double sigma = M / (b * h * h / 6), fm_d = 0.8 * 24 / 1.3;
    const std::string example = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/floor-joists/beam-.INP");
    const std::string held = "\n1 1 0 0.100000 1.000000 ";
    ASSERT_NE(example.find(held), std::string::npos);

    struct Run {
        double l_ef, k_crit;
    };
    const double pi = std::acos(-1.0), r = b / h;
    const double I_z = h * b * b * b / 12, W_y = b * h * h / 6;
    const double I_tor = (1.0 / 3 - 0.21 * r * (1 - std::pow(r, 4) / 12)) * h * b * b * b;
    const double E005 = 11000.0 * 2 / 3, G005 = 690.0 * 2 / 3;
    auto k_crit = [&](double l_ef) {
        const double crit = pi * std::sqrt(E005 * I_z * G005 * I_tor) / (l_ef * W_y);
        const double rel = std::sqrt(24 / crit);
        return rel <= 0.75 ? 1.0 : rel <= 1.4 ? 1.56 - 0.75 * rel : 1 / (rel * rel);
    };
    const double free_k = k_crit(9000);
    ASSERT_LT(free_k, 0.85);  // the case shows a k_crit well below 1
    for (const Run& run : {Run{0.1, 1.0}, Run{9.0, free_k}}) {
        SCOPED_TRACE(run.l_ef);
        std::string input = example;
        input.replace(input.find(held), held.size(), "\n1 1 0 " + Fixed(run.l_ef, 6) + " 1.000000 ");
        Printed p;
        ASSERT_NO_FATAL_FAILURE(Run_Input(input, 173, p));
        EXPECT_NE(p.print.find("Kippsicherheit wird nachgewiesen"), std::string::npos);
        EXPECT_DOUBLE_EQ(k_crit(1000 * run.l_ef), run.k_crit);
        const std::string uls = From(p.results, "Tragf\x84higkeitsnachweisergebnisse");
        const auto max = Row_After(uls, "Pkt       x   kmod    sig m      tau      u", " max");
        ASSERT_EQ(max.size(), 5u);  // x, kmod, sigma_m, tau, u
        EXPECT_NEAR(max[2], sigma, 0.006);
        EXPECT_NEAR(max[4], sigma / (run.k_crit * fm_d), 0.006);
    }
}

}  // namespace
