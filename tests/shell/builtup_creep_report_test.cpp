// The final deflection of a glued box girder continuous over two spans,
// read from its printed report (tests/shell/fixtures/two-span-glued-box) and
// compared with a calculation by hand: two webs OSB/3 18/400 mm between two
// flanges GL24h 160/60 mm (section kind 7), 2 x 7.0 m, g = 2.7 kN/m,
// service class 1, DIN EN 1995-1-1 with the German annex.
//  - Glued, gamma = 1 (B.1): (EI)ef = E_w 2 b_w h_w^3 / 12 + 2 E_f (b_f
//    h_f^3 / 12 + b_f h_f a^2), a = (h_w + h_f) / 2 = 230 mm, E_w = 3800,
//    G_w = 1080 N/mm2 (OSB/3 in its plane, EN 12369-1 Table 2), E_f = 11500
//    N/mm2 (EN 14080): 12476.2 kNm2; the webs' shear G_w 2 b_w h_w.
//  - The final moduli of 2.3.2.2 (1), E / (1 + kdef) with kdef = 0.6 of the
//    glulam and 1.5 of the OSB/3 (Table 3.2, service class 1): (EI)ef,fin =
//    7633.4 kNm2, the bending creeps by kdef,M = 12476.2 / 7633.4 - 1 =
//    0.6344; the webs' shear by kdef,V = 1.5.
//  - The two-span girder with shear deformation by the force method (the
//    support B the redundant on the simple beam of 2 l): R_B = (5 q L^4 /
//    (384 EI) + q L^2 / (8 GA)) / (L^3 / (48 EI) + L / (4 GA)), L = 14 m; in
//    span 1 M_B = R_A l - q l^2 / 2, w(x) = q x (l^3 - 2 l x^2 + x^3) / (24
//    EI) + M_B x (l^2 - x^2) / (6 EI l) + q x (l - x) / (2 GA).
//  - w_inst with the initial stiffnesses, w_fin with the final ones (the
//    permanent load creeps in full): at x = 3.111 m w_inst = 4.036, w_fin =
//    7.651 mm, the creep over the initial deflection 0.896. One factor for
//    the section weighted as a single span of l = 5.6 m (0.8051) gave 7.29
//    mm: the continuity takes bending deflection away, not shear, and the
//    shear creeps more.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "example_report_rows.h"

namespace builtup_creep_report_tests {
namespace {

using example_report::From;
using example_report::Printed;
using example_report::Row_After;

const double kQ = 2.7, kSpan = 7000;   // N/mm, mm

struct Girder {
    double EI, GA;   // N mm2, N
    // Deflection (mm) at x (mm) of span 1 under q over both spans.
    double w(double x) const {
        const double l = kSpan, L = 2 * l, q = kQ;
        const double R_B = (5 * q * std::pow(L, 4) / (384 * EI) + q * L * L / (8 * GA)) /
                           (std::pow(L, 3) / (48 * EI) + L / (4 * GA));
        const double R_A = q * L / 2 - R_B / 2, M_B = R_A * l - q * l * l / 2;
        return q * x * (l * l * l - 2 * l * x * x + x * x * x) / (24 * EI) + M_B * x * (l * l - x * x) / (6 * EI * l) +
               q * x * (l - x) / (2 * GA);
    }
};

// (B.1) with the webs' and the flanges' moduli (N/mm2), N mm2.
double Box_EI(double E_w, double E_f) {
    const double b_w = 18, h_w = 400, b_f = 160, h_f = 60, a = (h_w + h_f) / 2;
    return E_w * 2 * b_w * h_w * h_w * h_w / 12 + 2 * E_f * (b_f * h_f * h_f * h_f / 12 + b_f * h_f * a * a);
}

// The component run with `before` ahead of the quick start's batch.
void Run_Fixture(const std::string& before, Printed& out) {
    example_report::Run_Input(
        Read_All(std::string(BRTH_SOURCE_DIR) + "/tests/shell/fixtures/two-span-glued-box/beam-.INP"), 172, out, before);
}

const double kEI = Box_EI(3800, 11500), kEI_fin = Box_EI(3800 / 2.5, 11500 / 1.6);
const double kGA = 1080.0 * 2 * 18 * 400;

TEST(BuiltUpCreepReport, EachShareOfTheContinuousGirdersDeflectionCreepsWithItsOwnKdef) {
    Printed p;
    ASSERT_NO_FATAL_FAILURE(Run_Fixture("", p));
    const double EI = kEI, EI_fin = kEI_fin, GA = kGA;
    EXPECT_NEAR(EI / 1e9, 12476.2, 0.05);
    EXPECT_NEAR(EI_fin / 1e9, 7633.4, 0.05);
    const Girder initial{EI, GA}, final_state{EI_fin, GA / 2.5};

    // The stiffness table: each bar's bending creep and the webs' kdef.
    for (const char* bar : {"   1", "   2"}) {
        SCOPED_TRACE(bar);
        const auto row = Row_After(p.print, "Steifigkeitswerte Gebrauchsf\x84higkeit Anfangszustand", bar);
        ASSERT_GE(row.size(), 3u);
        EXPECT_NEAR(row[0], 0.8 * 7.0, 1e-9);
        EXPECT_NEAR(row[row.size() - 3], EI / 1e9, 0.05);
        EXPECT_NEAR(row[row.size() - 2], EI / EI_fin - 1, 6e-5);
        EXPECT_NEAR(row[row.size() - 1], 1.5, 1e-9);
    }

    // The deflections at x = 3.111 m, a result point near the largest.
    const double x = 3111;
    const double w_inst = initial.w(x), w_fin = final_state.w(x);
    EXPECT_NEAR(w_inst, 4.036, 0.0005);
    EXPECT_NEAR(w_fin, 7.651, 0.0005);
    EXPECT_NEAR(w_fin / w_inst - 1, 0.896, 0.0005);
    const auto row = Row_After(From(p.results, "Durchbiegungsnachweisergebnisse"), "winst,z    wfin-", "       3.111");
    ASSERT_EQ(row.size(), 10u);   // after x: w_inst -, +, limit, w_fin -, +, limit, w_net,fin -, +, limit, u
    EXPECT_NEAR(row[1], w_inst, 0.006);
    EXPECT_NEAR(row[4], w_fin, 0.006);
    EXPECT_NEAR(row[7], w_fin, 0.006);   // w_net,fin of the permanent load alone
    // The largest over the span lies a little further: the printed points'
    // largest is that of 3.111 m.
    double w_max = 0;
    for (double at = 2500; at <= 3800; at += 1) w_max = std::max(w_max, final_state.w(at));
    EXPECT_NEAR(w_max, 7.652, 0.0005);
    const auto max = Row_After(From(p.results, "Durchbiegungsnachweisergebnisse"), "winst,z    wfin-", " max");
    ASSERT_EQ(max.size(), 11u);
    EXPECT_NEAR(max[5], w_fin, 0.006);

    // The rule and the factor where the final deflection is largest.
    EXPECT_NE(p.print.find("Endverformungen nach DIN EN 1995-1-1, 2.3.2.2 (1): das System mit (EI)ef / (1 + kdef,M) "
                           "und G A / (1 + kdef,V) der Stege berechnet"),
              std::string::npos);
    const std::string factor = "An der Stelle des gr\x94\xe1ten w_fin = " + example_report::Fixed(w_fin, 2) +
                               " mm (x = 3.111 m): Kriechanteil / Anfangsdurchbiegung der kriechenden Lasten = " +
                               example_report::Fixed(w_fin / w_inst - 1, 3) + ".";
    EXPECT_NE(p.print.find(factor), std::string::npos) << factor;
}

// The same girder under DIN 1052:2008 (the design code changed on the
// settings page, the question answered yes): the quasi-permanent
// deflection with the final moduli, E / (1 + kdef) with kdef 0.6 of the
// glulam and 1.5 of the OSB/3 (DIN 1052 Table F.2 as the program keeps
// it), the same 7.651 mm at 3.111 m; the rare part B, w_fin - w_G,inst, the
// permanent load's creep alone (7.651 - 4.036 = 3.615 mm at 3.111 m).
TEST(BuiltUpCreepReport, UnderDin1052TheQuasiPermanentDeflectionCreepsAlike) {
    Printed p;
    ASSERT_NO_FATAL_FAILURE(Run_Fixture("click 20 25\nset 20 0\nanswer yes\npress 12\n", p));
    ASSERT_NE(p.print.find("Berechnung nach DIN 1052"), std::string::npos);
    const Girder initial{kEI, kGA}, final_state{kEI_fin, kGA / 2.5};
    const double w_inst = initial.w(3111), w_fin = final_state.w(3111);
    const auto quasi = Row_After(From(p.results, "Pkt       x    w min    w max    w zul      u"), "", "       3.111");
    ASSERT_EQ(quasi.size(), 4u);
    EXPECT_NEAR(quasi[1], w_fin, 0.006);
    // The rare check's points lie elsewhere: its 3.208 m.
    const auto rare = Row_After(From(p.results, "wB min   wB max   wB zul"), "", "       3.208");
    ASSERT_EQ(rare.size(), 7u);   // w_A min, max, limit, w_B min, max, limit, u
    EXPECT_NEAR(rare[4], final_state.w(3208) - initial.w(3208), 0.006);
    EXPECT_NE(p.print.find("Endverformungen mit den Endwerten der Steifigkeiten: das System mit (EI)ef / (1 + "
                           "kdef,M) und G A / (1 + kdef,V) der Stege berechnet"),
              std::string::npos);
    EXPECT_NE(p.print.find("Kriechanteil / Anfangsdurchbiegung der kriechenden Lasten = " +
                           example_report::Fixed(w_fin / w_inst - 1, 3) + "."),
              std::string::npos);
}

}  // namespace
}  // namespace builtup_creep_report_tests
