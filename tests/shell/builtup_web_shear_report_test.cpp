// The shear check of the web of a nailed I-section, read from the printed
// report and compared with a calculation by hand. The component is the
// nailed girder of examples/three-span-nailed made into one span of 4.5 m
// with a web C24 120/300 mm between two flanges C24 200/60 mm, nails
// 5.5 x 140 mm in three rows at a1 = 70 mm in each joint, g = 5.0 kN/m plus
// the self weight (4.2 kN/m3 x 0.060 m2) and q = 6.5 kN/m (category A,
// medium-term), service class 1:
//  - DIN EN 1995-1-1 Annex B: gamma = 1 / (1 + pi^2 E A_f s / (K l^2))
//    (B.5), a_2 = 0 for equal flanges, (EI)ef (B.1), the web's largest
//    shear stress (B.9) tau = (gamma E A_f a + 0.5 E b_w (h_w/2)^2) V /
//    (b_w (EI)ef), the nail force (B.10); K_u = 2/3 K_ser with K_ser =
//    rho_m^1.5 d^0.8 / 30 (Table 7.1, rho_m = 420 kg/m3 of C24, EN 338), the
//    final state with E / (1 + psi2 kdef) and K_u / (1 + 2 psi2 kdef), psi2 =
//    1.0 as the component gives it, kdef = 0.6; s = a1 / 3;
//  - V = (1.35 g + 1.5 q) l / 2 at the supports;
//  - 6.1.7: tau <= k_cr f_v,d with k_cr = 2.0 / f_v,k of solid softwood
//    (the German annex), f_v,k = 4.0 N/mm2 (EN 338), k_mod = 0.8, gamma_M =
//    1.3: u = 1.255 / (0.5 x 2.46) = 1.02, not met, while the nails reach
//    0.96;
//  - DIN 1052:2008, the same section: no k_cr; K_ser = rho_k^1.5 d^0.8 / 25
//    (rho_k = 350 kg/m3), the final state with E / (1 + kdef) and K_u /
//    (1 + 2 kdef) (the joints' slip with twice the mean kdef of the parts,
//    the program's reading where DIN 1052's text could not be confirmed),
//    f_v,k = 2.0 N/mm2 of C24: u = 1.266 / 1.231 = 1.03, not met (with K_u
//    / (1 + kdef) it was 1.229 / 1.231 = 1.00, met).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "example_report_rows.h"

namespace builtup_web_shear_report_tests {
namespace {

using example_report::Printed;
using example_report::Row_After;
using example_report::Value_After;

// `text` with the first `from` replaced by `to`; empty when `from` is
// missing.
std::string replaced(const std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (text.empty() || at == std::string::npos) return {};
    return text.substr(0, at) + to + text.substr(at + from.size());
}

// `text` without the part from `first` up to `next` (not included); empty
// when either is missing.
std::string without(const std::string& text, const std::string& first, const std::string& next) {
    const std::size_t a = text.find(first), b = a == std::string::npos ? a : text.find(next, a);
    if (text.empty() || b == std::string::npos) return {};
    return text.substr(0, a) + text.substr(b);
}

// The I-section girder under DIN EN 1995-1-1 from the example's input (code
// page 850): the part sizes, section kind 5 (I), one span (the bars of the
// spans 2 and 3 left out), the permanent load over it and the imposed load
// as one load case.
std::string I_Section_Input() {
    std::string s = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/three-span-nailed/beam-.INP");
    s = replaced(s, " YYYYYY\n 12.000000 30.000000 0.000000 24.000000 5.000000\n 0.000000 ",
                 " YYYYYY\n 12.000000 20.000000 20.000000 30.000000 6.000000\n 6.000000 ");
    s = replaced(s, " 12.000000 30.000000 0.000000 0.000000", " 12.000000 20.000000 20.000000 0.000000");
    s = replaced(s, "0 5 3 29.000000 30.000000", "0 5 5 42.000000 20.000000");
    s = replaced(s, "5\n4.500000\n", "2\n4.500000\n");
    s = without(s, "\n1.000000\n0 0 1 0.000000 0.000000\n", "\n0.000000\n0 0 1 0.000000 0.000000\n");
    s = replaced(s, "0 0 4 0.000000 0.000000 2.183960 2.183960 0.000000 14.000000 1",
                 "0 0 1 0.000000 0.000000 5.252000 5.252000 0.000000 4.500000 1");
    s = replaced(s, "0 2 1 1 2\n0\n3\n", "0 2 1 1 2\n0\n1\n");
    s = replaced(s, "1.875000 1.875000 0.000000 4.500000 1", "6.500000 6.500000 0.000000 4.500000 1");
    return without(s, "0x1 2 \xAEq, Feld 2\xAF", "41\n3 100");
}

// The same component under DIN 1052: the code and its three checks.
std::string Din_1052(std::string s) {
    s = replaced(s, "\n1\n\n\nACTIV_NADNAME", "\n0\n\n\nACTIV_NADNAME");
    s = replaced(s, "41\n3 100", "9\n3 100");
    s = replaced(s, "Tragf\x84higkeitsnachweise DIN EN 1995-1-1\xAF 1 0\n221\n",
                 "Tragf\x84higkeitsnachweise DIN 1052\xAF 1 0\n121\n");
    s = replaced(s, "Durchbiegung DIN EN 1995-1-1\xAF 2 0\n222\n",
                 "Durchbiegung, seltene Kombination DIN 1052\xAF 2 0\n122\n");
    s = replaced(s, "Brandschutznachweis DIN EN 1995-1-2\xAF 3 0\n224\n", "Brandschutznachweis DIN 1052\xAF 3 0\n124\n");
    for (const char* rule : {"1 -1 2 2 0 0 1 1 0 0 0 0", "1 -1 2 2 0 0 2 2 1 1 0 0", "1 -1 2 2 0 0 1 1 0 0 0 0"})
        s = replaced(s, rule, std::string("1 -1 1 1") + (rule + 8));
    return s;
}

// Annex B for a web between two equal nailed flanges, one material
// (N/mm2, mm, N/mm).
struct ISection {
    double E = 11000;
    double b_f = 200, h_f = 60, b_w = 120, h_w = 300;
    double K = 0, s = 70.0 / 3;
    double gamma = 0, EI = 0;
    double a() const { return (h_f + h_w) / 2; }
    ISection solved(double l) const {
        ISection t = *this;
        const double A_f = b_f * h_f, pi = std::acos(-1.0);
        t.gamma = 1 / (1 + pi * pi * E * A_f * s / (K * l * l));   // (B.5)
        t.EI = E * (b_w * h_w * h_w * h_w / 12 + 2 * b_f * h_f * h_f * h_f / 12) +
               2 * t.gamma * E * A_f * a() * a();   // (B.1)
        return t;
    }
    // (B.9), V in kN.
    double tau(double V) const {
        return (gamma * E * b_f * h_f * a() + 0.5 * E * b_w * h_w * h_w / 4) * V * 1e3 / (b_w * EI);
    }
    // (B.10), N per nail.
    double nail(double V) const { return gamma * E * b_f * h_f * a() * s * V * 1e3 / EI; }
};

const double kSpan = 4500;                                     // mm
const double kG = 5.0 + 4.2 * (0.12 * 0.30 + 2 * 0.20 * 0.06), kQ = 6.5;   // kN/m
const double kV = (1.35 * kG + 1.5 * kQ) * kSpan / 1000 / 2;   // kN
const double kD = 5.5;                                         // mm, nail diameter
const std::string kMet = "Alle Nachweise erf\x81llt!";

// The end supports' rows of the web's check ("Pkt x kmod sigma_m tau u").
void Expect_Support_Rows(const std::string& results, double tau, double u) {
    for (const char* support : {"  A", "  B"}) {
        SCOPED_TRACE(support);
        const auto row = Row_After(results, "Tragf\x84higkeit Haupttr\x84ger", support);
        ASSERT_EQ(row.size(), 5u);
        EXPECT_NEAR(row[1], 0.8, 1e-9);
        EXPECT_NEAR(row[3], tau, 0.006);
        EXPECT_NEAR(row[4], u, 0.006);
    }
}

// DIN EN 1995-1-1: the web's shear stress on the width k_cr b_w governs and
// is not met, above the nails.
TEST(BuiltUpWebShearReport, WebShearWithCrackFactorUnderEn1995) {
    const std::string input = I_Section_Input();
    ASSERT_FALSE(input.empty()) << "a changed line is not in the example";
    Printed p;
    ASSERT_NO_FATAL_FAILURE(example_report::Run_Input(input, 172, p));

    ISection ser;
    ser.K = std::pow(420.0, 1.5) * std::pow(kD, 0.8) / 30;
    ISection uls = ser;
    uls.K = 2.0 / 3 * ser.K;
    ISection fin = uls;
    fin.E = ser.E / (1 + 1.0 * 0.6);
    fin.K = uls.K / (1 + 2 * 1.0 * 0.6);
    const ISection u0 = uls.solved(kSpan), u1 = fin.solved(kSpan);
    // The final state's stress is the larger.
    const double tau = std::max(u0.tau(kV), u1.tau(kV));
    EXPECT_NEAR(tau, 1.255, 0.001);
    const double k_cr = 2.0 / 4.0, f_vd = 0.8 * 4.0 / 1.3, u_web = tau / (k_cr * f_vd);
    EXPECT_NEAR(u_web, 1.02, 0.001);
    // The web's k_cr is printed with its material.
    EXPECT_NE(p.print.find("k\xCE\\cr\xCEr    : 0.50 -"), std::string::npos);
    Expect_Support_Rows(p.results, tau, u_web);

    // The nails (B.10), initial state, against k_mod R_k / gamma_M
    // (NA.8.2.4: R_k = sqrt(2 M_y,Rk f_h,k d), M_y,Rk = 0.3 f_u d^2.6, f_u =
    // 600 N/mm2, f_h,k = 0.082 rho_k d^-0.3, rho_k = 350 kg/m3, gamma_M =
    // 1.1): met, below the web.
    const double R_k = std::sqrt(2 * 0.3 * 600 * std::pow(kD, 2.6) * 0.082 * 350 * std::pow(kD, -0.3) * kD);
    const double u_nail = u0.nail(kV) / (0.8 * R_k / 1.1);
    // The governing nail stands at one of the two supports, where the
    // shear forces are equal: x, then F, R and u of the initial state.
    std::vector<double> nails;
    {
        const std::string table = example_report::From(p.print, "Ma\xE1gebende Kraft je Verbindungsmittel");
        const std::size_t row = table.find("  Anfang  ");
        ASSERT_NE(row, std::string::npos);
        const std::size_t start = table.rfind('\n', row) + 1;
        nails = example_report::Numbers(table.substr(start, table.find('\n', row) - start));
        ASSERT_EQ(nails.size(), 4u);
        EXPECT_TRUE(std::fabs(nails[0]) < 1e-9 || std::fabs(nails[0] - 4.5) < 1e-9) << nails[0];
        nails.erase(nails.begin());
    }
    ASSERT_EQ(nails.size(), 3u);
    EXPECT_NEAR(nails[0], u0.nail(kV), 2.0);
    EXPECT_NEAR(nails[2], u_nail, 0.006);
    EXPECT_LT(u_nail, 1.0);

    // The verdict follows the web.
    EXPECT_NEAR(Value_After(p.print, "Nachweis der Tragf\x84higkeit (u = "), u_web, 0.0006);
    EXPECT_NE(p.print.find("Nachweis der Tragf\x84higkeit (u = 1.020) nicht erf\x81llt!"), std::string::npos);
    EXPECT_EQ(p.print.find(kMet), std::string::npos);
}

// The same section glued (gamma = 1): the glue line between web and flange
// carries tau = V S / (I b_w), S = A_f a, I the whole section's; it fails in
// the timber beside it, whose shear strength under the German annex is
// k_cr f_v,d = (2.0 / 4.0) 0.8 4.0 / 1.3 = 1.231 N/mm2, as DIN 1052 gives it
// with f_v,k = 2.0 N/mm2 of C24.
TEST(BuiltUpWebShearReport, GlueLineWithCrackFactorUnderEn1995) {
    std::string input = I_Section_Input();
    for (int bar = 0; bar < 2; ++bar)
        input = replaced(input, "\n0 0 30.000000 0.000000\n", "\n-1 0 30.000000 0.000000\n");
    // A detail check point at the support prints the joint.
    input = replaced(input, "#SPECIALPOINTS 2\n0 0\n",
                     "#SPECIALPOINTS 2\n0 1\n    1     0.000 0 0    1 1 1 1 1 1 0 1 1 1 1 0 1 1 1 0 0 1\n");
    ASSERT_FALSE(input.empty()) << "a changed line is not in the example";
    Printed p;
    ASSERT_NO_FATAL_FAILURE(example_report::Run_Input(input, 172, p));
    ISection glued;
    glued.K = 1e300;  // gamma = 1
    const ISection g = glued.solved(kSpan);
    EXPECT_NEAR(g.gamma, 1.0, 1e-12);
    const double tau = g.b_f * g.h_f * g.a() * kV * 1e3 / (g.EI * g.b_w) * g.E;
    const double f_d = 2.0 / 4.0 * 0.8 * 4.0 / 1.3;
    EXPECT_NEAR(Value_After(p.print, "Klebefuge mit fv1,d = "), f_d, 5e-4);
    // Both glue lines at the support, initial and final state alike (gamma
    // = 1): S [cm3], tau [N/mm2], u of each.
    for (const char* state : {"  Anfang", "  End"}) {
        const auto row = Row_After(p.print, "Klebefuge mit fv1,d", state);
        ASSERT_EQ(row.size(), 6u) << state;
        for (std::size_t at : {0u, 3u}) {
            EXPECT_NEAR(row[at], g.b_f * g.h_f * g.a() / 1e3, 0.5) << state;
            EXPECT_NEAR(row[at + 1], tau, 5e-4) << state;
            EXPECT_NEAR(row[at + 2], tau / f_d, 0.006) << state;
        }
    }
}

// DIN 1052 has no crack factor: the same web's shear stress against f_v,d
// alone; the final state's nails, creeping with twice the mean kdef, leave
// the web more shear: not met.
TEST(BuiltUpWebShearReport, WebShearWithoutCrackFactorUnderDin1052) {
    const std::string input = Din_1052(I_Section_Input());
    ASSERT_FALSE(input.empty()) << "a changed line is not in the example";
    Printed p;
    ASSERT_NO_FATAL_FAILURE(example_report::Run_Input(input, 172, p));
    ASSERT_NE(p.print.find("Berechnung nach DIN 1052:2008"), std::string::npos);

    ISection uls;
    uls.K = 2.0 / 3 * std::pow(350.0, 1.5) * std::pow(kD, 0.8) / 25;
    ISection fin = uls;
    fin.E = uls.E / (1 + 0.6);
    fin.K = uls.K / (1 + 2 * (0.6 + 0.6) / 2);
    const double tau = std::max(uls.solved(kSpan).tau(kV), fin.solved(kSpan).tau(kV));
    EXPECT_NEAR(tau, 1.266, 0.001);
    const double u_web = tau / (0.8 * 2.0 / 1.3);
    EXPECT_NEAR(u_web, 1.029, 0.001);
    Expect_Support_Rows(p.results, tau, u_web);
    EXPECT_EQ(p.print.find(kMet), std::string::npos);
    EXPECT_NE(p.print.find("Nachweis der Tragf\x84higkeit (u = "), std::string::npos);
}

}  // namespace
}  // namespace builtup_web_shear_report_tests
