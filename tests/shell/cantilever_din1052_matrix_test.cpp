// The check matrix of beams with steel plates (tests/README.md) under DIN
// 1052:2008-12: the floor beam with a cantilever of examples/cantilever-plates
// (C24 12/24 cm on supports A (x = 0) and C (x = L = 5.0 m), a cantilever a
// = 1.5 m, two steel plates S235 8 x 160 mm from 4.0 to 6.0 m on four dowel
// groups) with the checks of DIN 1052, compared with a calculation by hand:
//  - the spring model of the beam and its plates (cantilever_plates_model.h)
//    with the slip modulus of DIN 1052 Table G.1 for dowels, K_ser =
//    rho_k^1.5 d / 20 per shear plane, doubled steel-to-timber (rho_k = 350
//    kg/m³), and K_u = 2/3 K_ser for the forces; the plates' moment over C is
//    that of the dowel forces of the groups left of it;
//  - 1.35 G + 1.5 Q, kmod 0.8, gamma_M 1.3; shear 1.5 V / (b h) against
//    f_v,d with f_v,k = 2.0 N/mm² of C24 (DIN 1052 Table F.5, no k_cr);
//    bending M / W in the span against f_m,d, f_m,k = 24 N/mm²; bearing at
//    A and C against k_c,90 f_c,90,d with f_c,90,k = 2.5 N/mm² (Table F.5);
//  - the dowels: the forces of the groups per load case from the spring
//    model with K_u, and their utilisation F gamma_M / (2 kmod R_k) per
//    group of two dowels with R_k of `Dowel_Rk` (M_y,k = 0.3 f_u,k d^2.6,
//    f_h,0,k = 0.082 (1 - 0.01 d) rho_k across the grain) and gamma_M = 1.1.

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "cantilever_plates_model.h"
#include "example_report_rows.h"

namespace cantilever_din1052_matrix_tests {
namespace {

using namespace example_report;
using namespace cantilever_plates;

TEST(CantileverDin1052Matrix, PlatesMomentsAndTimberChecksOfTheHand) {
    std::string input = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/cantilever-plates/beam-.INP");
    ASSERT_NO_FATAL_FAILURE(Use_Din1052_Checks(input));
    Printed r;
    ASSERT_NO_FATAL_FAILURE(Run_Input(input, 171, r));
    EXPECT_NE(r.print.find("Tragf\x84higkeitsnachweise DIN 1052"), std::string::npos);

    // The dowels' slip modulus and the plates' moment over C under g.
    const double d = 12, K_ser = 2 * std::pow(350.0, 1.5) * d / 20;
    EXPECT_NEAR(Value_After(r.print, "K\xce\\ser\xcer = "), K_ser, 0.5);
    const double g = 4.2 * 0.12 * 0.24 + 2.0, q = 1.875, kmod = 0.8;
    const Plated g_u = Plated_Beam(g, g, 2.0 / 3 * K_ser);
    const auto plates = Row_After(From(r.results, "Lastfall 1: g"), "Schnittgr\x94\xe1" "en\n", "  C ");
    ASSERT_EQ(plates.size(), 7u);  // x, M, V, M(L), V(L), M(R), V(R)
    const double M_plates = -(g_u.force[0] * 0.75 + g_u.force[1] * 0.25);
    EXPECT_NEAR(plates[3], M_plates, 0.01);
    EXPECT_NEAR(plates[5], M_plates, 0.01);
    EXPECT_NEAR(plates[1] + plates[3] + plates[5], -g * a * a / 2, 0.015);

    // Lateral-torsional buckling: l_ef 0.1 m where the floor holds the
    // compressed edge, 1.5 m from 4.0 m on; sigma_m,crit = 0.78 b² E_0,05 /
    // (h l_ef) (DIN 1052 (69), E_0,05 = 2/3 E_0,mean of Table F.5) leaves
    // lambda_rel,m below 0.75: k_m = 1.
    EXPECT_LT(std::sqrt(24 / (0.78 * b * b * (11000.0 * 2 / 3) / (h * 1500))), 0.75);
    for (const auto& [label, l_ef] : {std::pair{"   1 ", 0.10}, std::pair{"   2 ", 1.5}, std::pair{"   3 ", 1.5}}) {
        SCOPED_TRACE(label);
        const auto row = Row_After(r.print, "Haupttr\x84gerabschnitte", label);
        ASSERT_EQ(row.size(), 7u);  // x_A, x_E, l, l_ef, k_m, l_v, h
        EXPECT_NEAR(row[3], l_ef, 0.006);
        EXPECT_NEAR(row[4], 1.0, 1e-9);
    }

    // Load-bearing of the timber: shear at A, bending in the span under q
    // on the span alone.
    const double wd = 1.35 * g + 1.5 * q, RA = wd * L / 2 - 1.35 * g * a * a / (2 * L);
    const double tau_A = 1.5 * RA * 1e3 / (b * h), fv_d = kmod * 2.0 / 1.3;
    const double M_span = RA * RA / (2 * wd), sigma = M_span * 1e6 / (b * h * h / 6), fm_d = kmod * 24 / 1.3;
    const std::string uls = From(r.results, "Tragf\x84higkeitsnachweisergebnisse");
    Expect_Shear_At_A_And_Bending(uls, "Tragf\x84higkeit Haupttr\x84ger", kmod, tau_A, fv_d, sigma, fm_d);

    // Bearing at A (end support, l_ef = 120 + 30 mm) and C (120 + 2 x 30
    // mm), the user's k_c,90 = 1.5 marked "*", f_c,90,k = 2.5 N/mm² of C24
    // (Table F.5): sigma_c,90,d / (k_c,90 k_mod f_c,90,k / gamma_M) (DIN
    // 1052, 10.2.4 (2), (51)); R_A with q on the span alone, R_C with q
    // everywhere.
    const double RC = wd * (L + a) - (wd * L / 2 - wd * a * a / (2 * L)), fc90_d = kmod * 2.5 / 1.3;
    for (const auto& [label, l_ef, force] : {std::tuple{"  A ", 150.0, RA}, std::tuple{"  C ", 180.0, RC}}) {
        SCOPED_TRACE(label);
        const auto row = Row_After(r.print, "Nachweis der Lagerpressung\n", label);
        ASSERT_EQ(row.size(), 7u);  // l_ef, A_ef, F, (kc90 "1.50*"), kmod, fc90,d, sigma, u
        const double A = b * l_ef;
        EXPECT_NEAR(row[0], l_ef, 0.5);
        EXPECT_NEAR(row[2], force * 1e3, 1.0);
        EXPECT_NEAR(row[3], kmod, 1e-9);
        EXPECT_NEAR(row[4], fc90_d, 0.006);
        EXPECT_NEAR(row[6], force * 1e3 / A / (1.5 * fc90_d), 0.006);
    }

    // The dowels: their forces per load case and their utilisation.
    const double Rk = Dowel_Rk();
    EXPECT_NEAR(Value_After(r.print, "R\xce\\k\xcer\xce" "b = "), Rk, 0.05);
    const Plated qs_u = Plated_Beam(q, 0, 2.0 / 3 * K_ser), qc_u = Plated_Beam(0, q, 2.0 / 3 * K_ser);
    const std::string cases[] = {"Lastfall 1: g", "Lastfall 1: q, Feld", "Lastfall 2: q, Kragarm"};
    const Plated* by_case[] = {&g_u, &qs_u, &qc_u};
    const std::string utilisation = From(uls, "D\x81" "belausnutzung");
    for (std::size_t i = 0; i < DOWEL_X.size(); ++i) {
        const std::string label = "      " + Fixed(DOWEL_X[i], 3);
        SCOPED_TRACE(label);
        for (std::size_t c = 0; c < 3; ++c) {
            const auto row = Row_After(From(r.results, cases[c]), "D\x81" "belkr\x84" "fte", label);
            ASSERT_EQ(row.size(), 4u) << cases[c];   // F(L), M(L), F(R), M(R)
            EXPECT_NEAR(row[0], by_case[c]->force[i], 0.006) << cases[c];
            EXPECT_NEAR(row[2], by_case[c]->force[i], 0.006) << cases[c];
        }
        const double F = Design_Dowel_Force(g_u, qs_u, qc_u, i);
        const auto u = Row_After(utilisation, "D\x81" "belausnutzung", label);   // kmod, u left, kmod, u right
        ASSERT_EQ(u.size(), 4u);
        EXPECT_NEAR(u[0], kmod, 1e-9);
        EXPECT_NEAR(u[1], F / 2 / (kmod * Rk * 1e-3 / 1.1), 0.006);
        EXPECT_NEAR(u[3], u[1], 1e-9);
    }
}

// The deflections of DIN 1052, 9.2, of the beam with its plates: the spring
// model with K_ser of Table G.1 (350^1.5 12 / 20 per plane, doubled
// steel-to-timber), characteristic values, downward positive, the largest
// and smallest of q on the span or on the cantilever. Rare combination:
// w_Q,inst against l/300 (cantilever l_k/150) and w_fin - w_G,inst = k_def
// w_G + (1 + psi2 k_def) w_Q against l/200 (l_k/100); quasi-permanent:
// w_fin = (1 + k_def) (w_G + psi2 w_Q) against l/200 (l_k/100); k_def = 0.6
// (solid timber, service class 1), psi2 = 0.3.
TEST(CantileverDin1052Matrix, RareAndQuasiPermanentDeflectionsOfTheHand) {
    std::string input = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/cantilever-plates/beam-.INP");
    ASSERT_NO_FATAL_FAILURE(Use_Din1052_Checks(input));
    Printed r;
    ASSERT_NO_FATAL_FAILURE(Run_Input(input, 171, r));
    const double K_ser = 2 * std::pow(350.0, 1.5) * 12 / 20, kdef = 0.6, psi2 = 0.3;
    const double g = 4.2 * 0.12 * 0.24 + 2.0, q = 1.875;
    const Plated wg = Plated_Beam(g, g, K_ser), ws = Plated_Beam(q, 0, K_ser), wc = Plated_Beam(0, q, K_ser);

    // Rare: at the tip q on the span lifts, q on the cantilever presses down.
    const std::string rare = From(r.results, "Durchbiegungsnachweisergebnisse (selten)");
    const auto tip = Row_After(rare, "wA min   wA max   wA zul   wB min   wB max   wB zul", "  E ");
    ASSERT_EQ(tip.size(), 8u);  // x, wA min, max, zul, wB min, max, zul, u
    const double wB_min = kdef * wg.tip + (1 + psi2 * kdef) * ws.tip, wB_max = kdef * wg.tip + (1 + psi2 * kdef) * wc.tip;
    EXPECT_NEAR(tip[1], ws.tip, 0.015);
    EXPECT_NEAR(tip[2], wc.tip, 0.015);
    EXPECT_NEAR(tip[3], a * 1e3 / 150, 0.006);
    EXPECT_NEAR(tip[4], wB_min, 0.015);
    EXPECT_NEAR(tip[5], wB_max, 0.015);
    EXPECT_NEAR(tip[6], a * 1e3 / 100, 0.006);
    const double u_rare = std::max(std::fabs(ws.tip) / (a * 1e3 / 150), std::fabs(wB_min) / (a * 1e3 / 100));
    EXPECT_NEAR(tip[7], u_rare, 0.006);
    const auto span = Row_After(rare, "wA min   wA max   wA zul   wB min   wB max   wB zul", "       1.400");
    ASSERT_EQ(span.size(), 7u);
    EXPECT_NEAR(span[2], L * 1e3 / 300, 0.006);
    EXPECT_NEAR(span[5], L * 1e3 / 200, 0.006);
    // The tip fails by a hair (15.03 of 15 mm), and the report says so.
    EXPECT_GT(u_rare, 1.0);
    EXPECT_NEAR(Value_After(r.print, "Nachweis der Verformungen in der seltenen Bemessungssituation (u = "), u_rare, 0.0006);

    // Quasi-permanent: the tip and the span at 2.4 m.
    const std::string qp = From(r.results, "Durchbiegungsnachweisergebnisse (quasist\x84ndig)");
    const std::string head = "Pkt       x    w min    w max    w zul      u";
    const auto qtip = Row_After(qp, head, "  E ");
    ASSERT_EQ(qtip.size(), 5u);  // x, w min, w max, w zul, u
    const double fin = 1 + kdef;
    EXPECT_NEAR(qtip[1], fin * (wg.tip + psi2 * ws.tip), 0.015);
    EXPECT_NEAR(qtip[2], fin * (wg.tip + psi2 * wc.tip), 0.015);
    EXPECT_NEAR(qtip[3], a * 1e3 / 100, 0.006);
    EXPECT_NEAR(qtip[4], std::fabs(fin * (wg.tip + psi2 * ws.tip)) / (a * 1e3 / 100), 0.006);
    const auto mid = Row_After(qp, head, "       2.400");
    ASSERT_EQ(mid.size(), 4u);  // w min, w max, w zul, u
    EXPECT_NEAR(mid[0], fin * (wg.w_24 + psi2 * wc.w_24), 0.015);
    EXPECT_NEAR(mid[1], fin * (wg.w_24 + psi2 * ws.w_24), 0.015);
    EXPECT_NEAR(mid[2], L * 1e3 / 200, 0.006);
    EXPECT_NEAR(mid[3], fin * (wg.w_24 + psi2 * ws.w_24) / (L * 1e3 / 200), 0.006);
}

// Fire under DIN 1052 (the beam 30 minutes in fire on four sides, the copy
// of `CantileverFireMatrix`): d_ef = beta_n t + 7 mm = 0.8 * 30 + 7 = 31
// mm, the residual section 58 x 178 mm; the accidental combination of DIN
// 1055-100 G + psi1 Q with psi1 = 0.5 of a floor's imposed load (category
// A), q on the span where unfavourable; the program's rule under DIN 1052,
// stated in the matrix of the rectangles: the reduced-properties factor
// k_mod,fi = 1 - p / (225 A_r) of the residual section (p [m], A_r [m²]) on
// k_fi f_m,k (k_fi = 1.25), the shear strength f_v,k = 2.0 N/mm² (no k_cr,
// no k_fi), gamma_M,fi = 1 (both on the safe side of the standard). At A
// and in the span the timber takes the whole beam's forces.
TEST(CantileverDin1052Matrix, FireOfTheResidualSectionOfTheHand) {
    std::string input = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/cantilever-plates/beam-.INP");
    ASSERT_NO_FATAL_FAILURE(Use_Din1052_Checks(input));
    Replace(input, "\n0 1 1 0 0 1 0\n", "\n0 1 1 1 30 1 0\n");
    Replace(input, "0x10001001 ", "0x10000001 ");
    Printed r;
    ASSERT_NO_FATAL_FAILURE(Run_Input(input, 171, r));
    EXPECT_NE(r.print.find("Brandschutznachweis DIN 1052"), std::string::npos);

    const double d_ef = 0.8 * 30 + 7;  // mm
    EXPECT_NE(r.print.find("Abbrandtiefe d\xce\\f\xcer = " + Fixed(d_ef / 10, 2) + " cm"), std::string::npos);
    const double br = b - 2 * d_ef, hr = h - 2 * d_ef;
    const double g = 4.2 * 0.12 * 0.24 + 2.0, q = 1.875, w = g + 0.5 * q;
    const double R_A = w * L / 2 - g * a * a / (2 * L);
    auto M = [&](double x) { return R_A * x - w * x * x / 2; };
    const double W = br * hr * hr / 6, tau_A = 1.5 * R_A * 1e3 / (br * hr);
    const double kmod_fi = 1 - 2 * (br + hr) * 1e-3 / (225 * br * hr * 1e-6);
    const double fm_fi = 1.25 * kmod_fi * 24, fv_fi = 2.0;

    const std::string fire = From(r.results, "Brandschutznachweisergebnisse");
    const auto forces_A = Row_After(fire, "Pkt       x     M min     M max     V min     V max", "  A ");
    ASSERT_EQ(forces_A.size(), 5u);
    EXPECT_NEAR(forces_A[4], R_A, 0.006);
    const auto forces_B = Row_After(fire, "Pkt       x     M min     M max     V min     V max", "  B ");
    ASSERT_EQ(forces_B.size(), 5u);
    EXPECT_NEAR(forces_B[2], M(4.0), 0.006);
    const std::string table = "Pkt       x   kmod    sig m      tau      u";
    const auto at_A = Row_After(fire, table, "  A ");
    ASSERT_EQ(at_A.size(), 5u);  // x, kmod, sigma_m, tau, u
    EXPECT_NEAR(at_A[1], std::round(kmod_fi * 100) / 100, 1e-9);  // k_mod,fi, printed with two decimals
    EXPECT_NEAR(at_A[3], tau_A, 0.006);
    EXPECT_NEAR(at_A[4], tau_A / fv_fi, 0.006);
    const auto at_23 = Row_After(fire, table, "       2.300");
    ASSERT_EQ(at_23.size(), 4u);  // kmod, sigma_m, tau, u
    const double sigma = M(2.3) * 1e6 / W;
    EXPECT_NEAR(at_23[1], sigma, 0.006);
    EXPECT_NEAR(at_23[3], sigma / fm_fi, 0.006);
    const auto at_B = Row_After(fire, table, "  B ");
    ASSERT_EQ(at_B.size(), 5u);
    EXPECT_NEAR(at_B[2], M(4.0) * 1e6 / W, 0.006);
    // Not met (27.42 of 23.90 N/mm²), and the report says so.
    EXPECT_GT(sigma / fm_fi, 1.0);
    EXPECT_NEAR(Value_After(r.print, "Brandschutznachweis (u = "), sigma / fm_fi, 0.0006);
    EXPECT_NE(r.print.find("Brandschutznachweis (u = " + Fixed(sigma / fm_fi, 3) + ") nicht erf\x81llt"), std::string::npos);
}

}  // namespace
}  // namespace cantilever_din1052_matrix_tests
