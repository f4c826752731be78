// The printed report of the floor beam with a cantilever (examples/
// cantilever-plates) read as a checking engineer reads it. C24 12/24 cm on
// supports A (x = 0) and C (x = L = 5.0 m), a cantilever a = 1.5 m, two steel
// plates S235 8 x 160 mm beside the beam from 4.0 to 6.0 m on dowel groups
// (two dowels 12 mm, 60 mm apart) at 4.25, 4.75, 5.25 and 5.75 m. Loads:
// g = 4.2 × 0.12 × 0.24 + 2.0 kN/m over the whole length, q = 1.875 kN/m as
// two load cases, on the span and on the cantilever, each taken where it is
// unfavourable.
//  - Statics (determinate): R_A = w_s L / 2 - w_c a² / 2L, R_C from the sum,
//    M_C = -w_c a² / 2 of the loads w_s on the span and w_c on the
//    cantilever; 1.35 G + 1.5 Q, kmod 0.8, gamma_M 1.3; shear with kcr =
//    2.0 / fv,k (annex NCI to 6.1.7).
//  - Bearing (DIN EN 1995-1-1, 6.1.5): 120 mm supports, l_ef = a + 30 mm on
//    each side where the beam goes on, kc90 = 1.5 of solid softwood.
//  - Lateral-torsional buckling: l_ef = 1.5 m where the lower edge is in
//    compression (hogging zone and cantilever); sigma_m,crit = 0.78 b² E0,05 /
//    (h l_ef) (6.32) keeps lambda_rel,m below 0.75, so kcrit = 1 (6.34).
//  - Plates and dowels: a beam model of the timber and the two plates joined
//    at the dowel groups by springs of the slip modulus, K_ser = 2 rho_m^1.5
//    d / 23 per dowel and shear plane (Table 7.1 and 7.1(3)) for the
//    deflections, K_u = 2/3 K_ser for the forces (2.2.2); each group's
//    rotation spring K (a2/2)² per dowel. Dowel capacity by the simplified
//    method of the annex (NA.8.2.5): R_k = A sqrt(2 M_y,Rk f_h,90,k d) with A
//    from 1 (t <= d/2) to sqrt 2 (t >= d), M_y,Rk = 0.3 f_u,k d^2.6 (8.30),
//    f_h,0,k = 0.082 (1 - 0.01 d) rho_k (8.32), f_h,90 = f_h,0 / k90 with k90
//    = 1.35 + 0.015 d (8.33): the dowel forces act across the grain;
//    gamma_M = 1.1 of the simplified method.
//  - Deflections: the cantilever checked against l/150, l/100, l/150 of its
//    length, the span against l/300, l/200, l/300; kdef 0.6, psi2 0.3.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "cantilever_plates_model.h"
#include "example_report_rows.h"

namespace example_cantilever_report_tests {
namespace {

using namespace example_report;
using namespace cantilever_plates;

TEST(ExampleCantileverReport, PrintsTheHandValuesOfEveryCheck) {
    Printed r;
    ASSERT_NO_FATAL_FAILURE(Run_Example("cantilever-plates", 171, r));
    const double g = 4.2 * 0.12 * 0.24 + 2.0, q = 1.875, kmod = 0.8, gamma_M = 1.3;
    const double wd = 1.35 * g + 1.5 * q;
    auto R_A = [&](double w_span, double w_cantilever) { return w_span * L / 2 - w_cantilever * a * a / (2 * L); };
    const double RA = R_A(wd, 1.35 * g), RC = wd * (L + a) - R_A(wd, wd);   // q on the span alone, q everywhere

    // The elements: the cantilever's are marked "Kragarm" and measured on
    // its length; l_ef 0.1 m where the floor holds the compressed upper
    // edge, 1.5 m from 4.0 m on; kcrit = 1.
    const double sigma_crit = 0.78 * b * b * 7400 / (h * 1500);
    EXPECT_LT(std::sqrt(24 / sigma_crit), 0.75);
    struct Element {
        const char* label;
        double l_ef, l_v;
        const char* cantilever;
    };
    for (const Element& e : {Element{"   1 ", 0.10, 5.0, "  -  "}, Element{"   2 ", 1.5, 5.0, "  -  "},
                             Element{"   3 ", 1.5, 1.5, "  x  "}, Element{"   4 ", 1.5, 1.5, "  x  "}}) {
        SCOPED_TRACE(e.label);
        const auto row = Row_After(r.print, "Haupttr\x84gerabschnitte", e.label);
        ASSERT_EQ(row.size(), 7u);   // x_A, x_E, l, l_ef, k_m, l_v, h
        EXPECT_NEAR(row[3], e.l_ef, 0.006);
        EXPECT_NEAR(row[4], 1.0, 1e-9);
        EXPECT_NEAR(row[5], e.l_v, 0.006);
        const std::string table = From(r.print, "Haupttr\x84gerabschnitte");
        const std::size_t line = table.find("\n" + std::string(e.label));
        EXPECT_NE(table.substr(line, table.find('\n', line + 1) - line).find(e.cantilever), std::string::npos);
    }

    // Load-bearing: reactions, support moment and shear of timber and
    // plates together, bending in the span, shear at A.
    const std::string uls = From(r.results, "Tragf\x84higkeitsnachweisergebnisse");
    const auto reaction_A = Row_After(uls, "Lagerkr\x84" "fte (Extremwerte)", "  A ");
    const auto reaction_C = Row_After(uls, "Lagerkr\x84" "fte (Extremwerte)", "  C ");
    ASSERT_GE(reaction_A.size(), 3u);
    ASSERT_GE(reaction_C.size(), 3u);
    EXPECT_NEAR(-reaction_A[1], RA, 0.006);
    EXPECT_NEAR(-reaction_C[1], RC, 0.006);
    EXPECT_NEAR(-reaction_A[2], R_A(g, g + 1.5 * q), 0.006);   // 1.0 G, q on the cantilever alone
    // Each load case: timber and plates together carry the moment of
    // statics over C.
    for (const auto& c : {std::pair<const char*, double>{"Lastfall 1: g", g}, {"Lastfall 1: q, Feld", 0.0},
                          {"Lastfall 2: q, Kragarm", q}}) {
        SCOPED_TRACE(c.first);
        const auto row = Row_After(From(r.results, c.first), "Schnittgr\x94\xe1" "en\n", "  C ");
        ASSERT_EQ(row.size(), 7u);   // x, M, V, M(L), V(L), M(R), V(R)
        EXPECT_NEAR(row[1] + row[3] + row[5], -c.second * a * a / 2, 0.015);
    }
    // Bending in the span under q on the span alone, largest at x0 = R_A / w.
    const double x0 = RA / wd, M_span = RA * x0 - wd * x0 * x0 / 2;
    const double W = b * h * h / 6, fm_d = kmod * 24 / gamma_M, fv_d = kmod * 4.0 / gamma_M;
    const double tau_A = 1.5 * RA * 1e3 / (2.0 / 4.0 * b * h);
    const auto end = Row_After(uls, "Tragf\x84higkeit Haupttr\x84ger", "  A ");
    ASSERT_EQ(end.size(), 5u);
    EXPECT_NEAR(end[3], tau_A, 0.006);
    EXPECT_NEAR(end[4], tau_A / fv_d, 0.006);
    const auto uls_max = Row_After(uls, "Tragf\x84higkeit Haupttr\x84ger", " max");
    ASSERT_EQ(uls_max.size(), 5u);
    EXPECT_NEAR(uls_max[2], M_span * 1e6 / W, 0.006);
    EXPECT_NEAR(uls_max[4], M_span * 1e6 / W / fm_d, 0.006);

    // Bearing pressure.
    const double fc90_d = kmod * 2.5 / gamma_M;
    struct Bearing {
        const char* label;
        double l_ef, force;
    };
    double u_bearing = 0;
    for (const Bearing& s : {Bearing{"  A ", 150, RA}, Bearing{"  C ", 180, RC}}) {
        SCOPED_TRACE(s.label);
        const auto row = Row_After(r.print, "Nachweis der Lagerpressung\n", s.label);
        ASSERT_EQ(row.size(), 7u);   // l_ef, A_ef, F, (kc90 "1.50*"), kmod, fc90,d, sigma, u
        const double A = b * s.l_ef, u = s.force * 1e3 / A / (1.5 * fc90_d);
        EXPECT_NEAR(row[0], s.l_ef, 0.5);
        EXPECT_NEAR(row[1], A, 0.5);
        EXPECT_NEAR(row[2], s.force * 1e3, 1.0);
        EXPECT_NEAR(row[4], fc90_d, 0.006);
        EXPECT_NEAR(row[5], s.force * 1e3 / A, 0.006);
        EXPECT_NEAR(row[6], u, 0.006);
        u_bearing = std::max(u_bearing, u);
    }
    EXPECT_NE(r.print.find("  1.50*  "), std::string::npos);
    EXPECT_NE(r.print.find("(u = " + Fixed(u_bearing, 3) + ") erf\x81llt"), std::string::npos);

    // The dowels: the values of the connection block and the forces of the
    // groups, characteristic (K_u) and design.
    const double d = 12, My = 0.3 * 360 * std::pow(d, 2.6), Rk = Dowel_Rk();
    EXPECT_NEAR(Value_After(r.print, "M\xce\\yk\xcer = "), My, 0.5);
    EXPECT_NEAR(Value_After(r.print, "K\xce\\ser\xcer = "), K_SER, 0.5);
    EXPECT_NEAR(Value_After(r.print, "R\xce\\k\xcer\xce" "b = "), Rk, 0.05);
    EXPECT_NE(r.print.find("\xce\\M\xcer = 1.10"), std::string::npos);
    const double K_u = 2.0 / 3 * K_SER;
    const Plated g_u = Plated_Beam(g, g, K_u), qs_u = Plated_Beam(q, 0, K_u), qc_u = Plated_Beam(0, q, K_u);
    const auto forces_g = From(r.results, "Lastfall 1: g");
    const auto utilisation = From(uls, "D\x81" "belausnutzung");
    for (std::size_t i = 0; i < DOWEL_X.size(); ++i) {
        const std::string label = "      " + Fixed(DOWEL_X[i], 3);
        SCOPED_TRACE(label);
        const auto row = Row_After(forces_g, "D\x81" "belkr\x84" "fte", label);   // F(L), M(L), F(R), M(R)
        ASSERT_EQ(row.size(), 4u);
        EXPECT_NEAR(row[0], g_u.force[i], 0.006);
        EXPECT_NEAR(row[2], g_u.force[i], 0.006);
        const auto u = Row_After(utilisation, "D\x81" "belausnutzung", label);   // kmod, u left, kmod, u right
        ASSERT_EQ(u.size(), 4u);
        EXPECT_NEAR(u[0], kmod, 1e-9);
        const double F = Design_Dowel_Force(g_u, qs_u, qc_u, i);
        EXPECT_NEAR(u[1], F / 2 / (kmod * Rk * 1e-3 / 1.1), 0.006);
    }
    // The plates' moment over C is that of the forces of the groups left of
    // it (each plate is held by its dowels only).
    const auto plates_g = Row_After(forces_g, "Schnittgr\x94\xe1" "en\n", "  C ");
    const auto dowel_1 = Row_After(forces_g, "D\x81" "belkr\x84" "fte", "      4.250");
    const auto dowel_2 = Row_After(forces_g, "D\x81" "belkr\x84" "fte", "      4.750");
    ASSERT_EQ(plates_g.size(), 7u);
    ASSERT_FALSE(dowel_1.empty() || dowel_2.empty());
    EXPECT_NEAR(plates_g[3], -(dowel_1[0] * 0.75 + dowel_2[0] * 0.25), 0.01);

    // Deflections, characteristic values with K_ser: the tip lifts most
    // under G with q on the span (the span's rotation at C outweighs the
    // cantilever's own bending), the span sags most under the same.
    const Plated g_ser = Plated_Beam(g, g, K_SER), q_ser = Plated_Beam(q, 0, K_SER);
    EXPECT_NEAR(Row_After(r.results, "Lastfall 1: g", "  E ").back(), g_ser.tip, 0.01);
    EXPECT_NEAR(Row_After(r.results, "Lastfall 1: q, Feld", "  E ").back(), q_ser.tip, 0.01);
    EXPECT_NEAR(Row_After(r.results, "Lastfall 2: q, Kragarm", "  E ").back(), Plated_Beam(0, q, K_SER).tip, 0.01);
    const double kdef = 0.6, psi2 = 0.3;
    auto fin = [&](double wg, double wq) { return wg * (1 + kdef) + wq * (1 + psi2 * kdef); };
    const std::string sls = From(r.results, "Durchbiegungsnachweisergebnisse");
    const auto tip = Row_After(sls, "winst,z    wfin-", "  E ");
    ASSERT_EQ(tip.size(), 11u);   // x, winst- + z, wfin- + z, wnet- + z, u
    EXPECT_NEAR(tip[1], g_ser.tip + q_ser.tip, 0.015);
    EXPECT_NEAR(tip[3], a * 1e3 / 150, 0.006);
    EXPECT_NEAR(tip[4], fin(g_ser.tip, q_ser.tip), 0.015);
    EXPECT_NEAR(tip[6], a * 1e3 / 100, 0.006);
    EXPECT_NEAR(tip[9], a * 1e3 / 150, 0.006);
    const double u_tip = std::fabs(fin(g_ser.tip, q_ser.tip)) / (a * 1e3 / 150);
    EXPECT_NEAR(tip[10], u_tip, 0.006);
    const auto mid = Row_After(sls, "winst,z    wfin-", "       2.400");
    ASSERT_EQ(mid.size(), 10u);   // winst- + z, wfin- + z, wnet- + z, u
    EXPECT_NEAR(mid[1], g_ser.w_24 + q_ser.w_24, 0.015);
    EXPECT_NEAR(mid[2], L * 1e3 / 300, 0.006);
    EXPECT_NEAR(mid[4], fin(g_ser.w_24, q_ser.w_24), 0.015);
    EXPECT_NEAR(mid[5], L * 1e3 / 200, 0.006);
    // The cantilever fails its deflection check, and the report says so.
    EXPECT_GT(u_tip, 1.0);
    EXPECT_NEAR(Value_After(r.print, "Nachweis der Verformungen  (u = "), u_tip, 0.003);
    EXPECT_NE(r.print.find(") nicht erf\x81llt"), std::string::npos);
    const auto summary = Row_After(r.results, "Ausnutzung aller Nachweise", " max   6.500");
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_NEAR(summary[0], u_tip, 0.006);

    Expect_No_Verdict_On_Zero(r.print);
    Expect_No_Verdict_On_Zero(r.results);
}

}  // namespace
}  // namespace example_cantilever_report_tests
