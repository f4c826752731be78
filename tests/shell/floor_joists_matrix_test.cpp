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
// Fire, the same floor 30 minutes exposed from below and on both sides
// (DIN EN 1995-1-2):
//  - d_ef = beta_n t + k_0 d_0 = 0.8 * 30 + 1 * 7 = 31 mm (4.2.2, (4.1),
//    Table 3.1 beta_n of solid softwood, Table 4.1 k_0 = 1 from 20 min),
//    entered for each charred side; the residual section b - 2 d_ef by h -
//    d_ef;
//  - G + psi2 Q with psi2 = 0.3 (DIN EN 1990 (6.11b), the component's
//    combination), f_d,fi = k_fi f_k with k_fi = 1.25 of solid timber (Table
//    2.1), kmod,fi = gamma_M,fi = 1.0 (2.3); bending M / W of the residual
//    section (k_crit,fi = 1: the boarding holds the edge), shear 1.5 V /
//    (k_cr b h) with k_cr = 2.0 / f_v,k (annex NCI to 6.1.7).

#include <cmath>
#include <string>

#include "example_report_rows.h"
#include "support/test_folder.h"

namespace floor_joists_matrix_tests {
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

// The floor of examples/floor-joists in fire for 30 min, charred from below
// and on both sides; the fire check of the list switched on. `depths` is
// the line of the sides' automatic switches and depths (mm), `rate` that of
// the user's charring rate.
std::string Floor_In_Fire(const std::string& depths, const std::string& rate) {
    std::string input = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/floor-joists/beam-.INP");
    const auto swap = [&](const std::string& from, const std::string& to) {
        const std::size_t at = input.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) input.replace(at, from.size(), to);
    };
    swap("\n0 1 1 0 0 1 0\n", "\n0 1 1 1 30 1 0\n");
    swap("\n0 0 0 0 0.000000 0.000000 0.000000 0.000000\n", "\n0 1 1 1 0.000000 0.000000 0.000000 0.000000\n");
    swap("\n0 0 0 0 2.000000 2.000000 2.000000 2.000000\n", "\n" + depths + "\n");
    swap("\n0 0.900000\n", "\n" + rate + "\n");
    swap("0x10001001 3 ", "0x10000001 3 ");
    return input;
}

// The printed depth of the lower side, the residual section b - 2 d_ef, h -
// d_ef, G + psi2 Q, k_fi = 1.25 and the utilisations in bending and shear
// (k_cr) against k_fi f_k.
void Expect_Fire_Of_The_Hand(const std::string& input, double d_ef) {
    constexpr double L = 4500, e = 0.625, b = 100, h = 240, x = 2200;  // mm, m
    Printed p;
    ASSERT_NO_FATAL_FAILURE(Run_Input(input, 173, p));
    EXPECT_NE(p.print.find("Feuerwiderstandsdauer t\xce\\f\xcer = 30 min"), std::string::npos);
    EXPECT_NE(p.print.find("     unten        -       -       -       -        -     " + Fixed(d_ef, 2) + " mm"),
              std::string::npos);

    const double b_fi = b - 2 * d_ef, h_fi = h - d_ef;
    const double q_fi = (1.0 + 0.3) * 1.5 * e;  // N/mm
    const double M = q_fi * x * (L - x) / 2, V = q_fi * L / 2;
    const double sigma = M / (b_fi * h_fi * h_fi / 6), tau = 1.5 * V / (2.0 / 4.0 * b_fi * h_fi);
    const double fm_fi = 1.25 * 24, fv_fi = 1.25 * 4.0;
    const std::string fire = From(p.results, "Brandschutznachweisergebnisse");
    const std::string table = "Pkt       x   kmod    sig m      tau      u";
    const auto at_A = Row_After(fire, table, "  A ");
    const auto at_x = Row_After(fire, table, "       2.200");
    ASSERT_EQ(at_A.size(), 5u);  // x, kmod, sigma_m, tau, u
    ASSERT_EQ(at_x.size(), 4u);  // kmod, sigma_m, tau, u
    EXPECT_NEAR(at_A[1], 1.0, 1e-9);
    EXPECT_NEAR(at_A[3], tau, 0.006);
    EXPECT_NEAR(at_A[4], tau / fv_fi, 0.006);
    EXPECT_NEAR(at_x[1], sigma, 0.006);
    EXPECT_NEAR(at_x[3], sigma / fm_fi, 0.006);
}

// Depths entered by hand: d_ef = beta_n t + k_0 d_0 = 0.8 30 + 1.0 7 mm.
TEST(JoistFloorFireMatrix, ResidualSectionAndUtilisationOfTheHand) {
    const double d_ef = 0.8 * 30 + 1.0 * 7;
    const std::string d = Fixed(d_ef, 6);
    Expect_Fire_Of_The_Hand(Floor_In_Fire("0 0 0 0 " + d + " " + d + " " + d + " " + d, "0 0.900000"), d_ef);
}

// Depths automatic, stored stale at 2 mm: the check and the print derive
// d_ef = beta_n t + k_0 d_0 (t = 30 min, k_0 = 1, d_0 = 7 mm) of the
// material's beta_n (C24: 0.8 mm/min) or of the user's rate.
TEST(JoistFloorFireMatrix, AutomaticDepthIsDerivedNotTakenStale) {
    const struct {
        const char* rate_line;
        double beta;
    } cases[] = {{"0 0.900000", 0.8}, {"1 0.650000", 0.65}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate_line);
        Expect_Fire_Of_The_Hand(Floor_In_Fire("1 1 1 1 2.000000 2.000000 2.000000 2.000000", c.rate_line),
                                c.beta * 30 + 1.0 * 7);
    }
}

}  // namespace
}  // namespace floor_joists_matrix_tests
