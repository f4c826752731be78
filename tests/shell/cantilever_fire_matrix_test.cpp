// The check matrix of beams with steel plates (tests/README.md), fire: the
// floor beam with a cantilever of examples/cantilever-plates (C24 12/24 cm
// on supports A (x = 0) and C (x = L = 5.0 m), a cantilever a = 1.5 m, steel
// plates from 4.0 to 6.0 m) 30 minutes in fire on four sides, compared with
// a calculation by hand (DIN EN 1995-1-2):
//  - d_ef = beta_n t + k_0 d_0 = 0.8 * 30 + 1 * 7 = 31 mm (4.2.2, (4.1),
//    Table 3.1, Table 4.1), the residual section b - 2 d_ef by h - 2 d_ef;
//  - G + psi2 Q with psi2 = 0.3 (the component's fire combination), q on
//    the span or on the cantilever, where unfavourable; the statics of the
//    determinate beam: R_A = w_s L / 2 - w_c a² / 2 L, M(x) = R_A x - w_s
//    x² / 2 on the span;
//  - f_d,fi = k_fi f_k, k_fi = 1.25 of solid timber (Table 2.1), kmod,fi =
//    gamma_M,fi = 1.0; shear 1.5 V / (k_cr b h) with k_cr = 2.0 / f_v,k
//    (annex NCI to 6.1.7).
// At A (shear) and at B (x = 4.0 m, where the plates begin and carry
// nothing yet) the timber takes the whole beam's forces.

#include <algorithm>
#include <cmath>
#include <string>

#include "example_report_rows.h"
#include "support/test_folder.h"

namespace cantilever_fire_matrix_tests {
namespace {

using namespace example_report;

TEST(CantileverFireMatrix, ResidualSectionAndUtilisationOfTheHand) {
    std::string input = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/cantilever-plates/beam-.INP");
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"\n0 1 1 0 0 1 0\n", "\n0 1 1 1 30 1 0\n"},
                                   {"0x10001001 ", "0x10000001 "}}) {
        const std::size_t at = input.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        input.replace(at, from.size(), to);
    }
    Printed p;
    ASSERT_NO_FATAL_FAILURE(Run_Input(input, 171, p));

    const double d_ef = 0.8 * 30 + 1.0 * 7;  // mm
    EXPECT_NE(p.print.find("Abbrandtiefe d\xce\\f\xcer = " + Fixed(d_ef / 10, 2) + " cm"), std::string::npos);
    const double b = 120 - 2 * d_ef, h = 240 - 2 * d_ef, L = 5.0, a = 1.5;
    const double g = 4.2 * 0.12 * 0.24 + 2.0, q = 1.875, w = g + 0.3 * q;  // kN/m
    // The largest R_A and the largest moment at B: q on the span only.
    const double R_A = w * L / 2 - g * a * a / (2 * L);
    const double M_B = R_A * 4.0 - w * 4.0 * 4.0 / 2;  // kNm
    const double tau_A = 1.5 * R_A * 1e3 / (2.0 / 4.0 * b * h), sigma_B = M_B * 1e6 / (b * h * h / 6);
    const double fv_fi = 1.25 * 4.0, fm_fi = 1.25 * 24;

    const std::string fire = From(p.results, "Brandschutznachweisergebnisse");
    const auto forces_A = Row_After(fire, "Pkt       x     M min     M max     V min     V max", "  A ");
    ASSERT_EQ(forces_A.size(), 5u);
    EXPECT_NEAR(forces_A[4], R_A, 0.006);
    const auto forces_B = Row_After(fire, "Pkt       x     M min     M max     V min     V max", "  B ");
    ASSERT_EQ(forces_B.size(), 5u);
    EXPECT_NEAR(forces_B[2], M_B, 0.006);
    const std::string table = "Pkt       x   kmod    sig m      tau      u";
    const auto at_A = Row_After(fire, table, "  A ");
    const auto at_B = Row_After(fire, table, "  B ");
    ASSERT_EQ(at_A.size(), 5u);  // x, kmod, sigma_m, tau, u
    ASSERT_EQ(at_B.size(), 5u);
    EXPECT_NEAR(at_A[1], 1.0, 1e-9);
    EXPECT_NEAR(at_A[3], tau_A, 0.006);
    EXPECT_NEAR(at_A[4], tau_A / fv_fi, 0.006);
    EXPECT_NEAR(at_B[2], sigma_B, 0.011);
    // The shear at B is largest with q on the cantilever as well; of
    // bending and shear the larger governs.
    const double V_B = std::fabs(w * L / 2 - w * a * a / (2 * L) - w * 4.0), tau_B = 1.5 * V_B * 1e3 / (2.0 / 4.0 * b * h);
    EXPECT_NEAR(at_B[3], tau_B, 0.011);
    EXPECT_NEAR(at_B[4], std::max(sigma_B / fm_fi, tau_B / fv_fi), 0.006);
}

}  // namespace
}  // namespace cantilever_fire_matrix_tests
