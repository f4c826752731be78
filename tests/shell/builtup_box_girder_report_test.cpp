// A glued box girder read from its printed report and compared with a
// calculation by hand: two webs C24 40/360 mm between two flanges GL24h
// 200/80 mm (section kind 7), 9.0 m span, a roof load g = 2.8 kN/m and snow
// s = 3.4 kN/m, service class 1, DIN EN 1995-1-1 with the German annex. The
// component is the girder of examples/three-span-nailed made into one span.
//  - Glued, gamma = 1: (EI)ef = E_w I_w + 2 E_f (I_f + A_f a^2) (B.1) with
//    both webs in I_w, a = (h_w + h_f) / 2, E_w = 11000 (EN 338), E_f = 11500
//    N/mm2 (EN 14080);
//  - V = (1.35 g + 1.5 s) l / 2 = 39.96 kN at the supports (snow leads,
//    k_mod = 0.9 short-term);
//  - (B.9) on both webs: tau = (E_f A_f a + 0.5 E_w 2 b_w (h_w/2)^2) V /
//    (2 b_w (EI)ef) = 1.28 N/mm2; 6.1.7 with k_cr = 2.0 / f_v,k:
//    u = tau / (0.5 x 0.9 x 4.0 / 1.3) = 0.92;
//  - the glue lines of a flange on the two webs: tau = E_f A_f a V /
//    ((EI)ef 2 b_w) against k_cr k_mod f_v,k / gamma_M of the web (the
//    weaker side);
//  - web buckling (9.9) with h_w <= 35 b_w: V <= n_w b_w h_w (1 + 0.5 (h_f,t +
//    h_f,c) / h_w) f_v,0,d with n_w = 2 webs and, under the annex's k_cr
//    rule, f_v,0,d = k_cr k_mod f_v,k / gamma_M.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "example_report_rows.h"

namespace builtup_box_girder_report_tests {
namespace {

using example_report::From;
using example_report::Printed;
using example_report::Replace;
using example_report::Row_After;

const double kL = 9.0;                                   // m
const double kG = 2.8, kS = 3.4;                         // kN/m
const double kV = (1.35 * kG + 1.5 * kS) * kL / 2;       // kN
const double kFvd = 0.9 * 4.0 / 1.3;                     // N/mm2, C24
const double kKcr = 2.0 / 4.0;

// The girder with webs b_w x h_w (mm) and loads g and s (kN/m); web buckling
// checked.
std::string Box_Input(double b_w, double h_w, double g, double s) {
    std::string t = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/three-span-nailed/beam-.INP");
    const std::string bw = example_report::Fixed(b_w / 10, 6), hw = example_report::Fixed(h_w / 10, 6);
    [&] {
        // Web buckling on; flanges GL24h.
        Replace(t, "67\n 1 1\n 0\n", "67\n 1 1\n 1\n");
        Replace(t, "\n 8 8 8\n 0 5 0 5\n", "\n 8 8 8\n 2 2 2 2\n");
        // Section kind 7: the webs between the flanges 20/8 cm.
        Replace(t, " YYYYYY\n 12.000000 30.000000 0.000000 24.000000 5.000000\n 0.000000 ",
                " YYYYYY\n " + bw + " 20.000000 20.000000 " + hw + " 8.000000\n 8.000000 ");
        Replace(t, " 12.000000 30.000000 0.000000 0.000000", " " + bw + " 20.000000 20.000000 0.000000");
        Replace(t, "0 5 3 29.000000 30.000000", "0 5 7 " + example_report::Fixed(h_w / 10 + 16, 6) + " 20.000000");
        // One span of 9 m: the first bar and the closing record.
        Replace(t, "5\n4.500000\n", "2\n9.000000\n");
        const std::size_t cut = t.find("\n1.000000\n0 0 1 0.000000 0.000000\n");
        const std::size_t end = t.find("\n0.000000\n0 0 1 0.000000 0.000000\n");
        ASSERT_NE(cut, std::string::npos);
        ASSERT_NE(end, std::string::npos);
        t.erase(cut, end - cut);
        for (int bar = 0; bar < 2; ++bar) Replace(t, "\n0 0 30.000000 0.000000\n", "\n-1 0 30.000000 0.000000\n");
        // The roof load and snow (short-term) as one load case each.
        Replace(t, "0 0 4 0.000000 0.000000 2.183960 2.183960 0.000000 14.000000 1",
                "0 0 1 0.000000 0.000000 " + example_report::Fixed(g, 6) + " " + example_report::Fixed(g, 6) +
                    " 0.000000 9.000000 1");
        Replace(t, "0x1 2 \xaeNutzlast Wohnraum\xaf 2 0\n0 2 1 1 2\n0\n3\n0x1 1 \xaeq, Feld 1\xaf 1 0",
                "0x1 2 \xaeSchnee\xaf 2 0\n0 2 7 1 3\n0\n1\n0x1e 1 \xaes\xaf 1 0");
        Replace(t, "0 0 1 0.000000 0.000000 1.875000 1.875000 0.000000 4.500000 1",
                "0 0 1 0.000000 0.000000 " + example_report::Fixed(s, 6) + " " + example_report::Fixed(s, 6) +
                    " 0.000000 9.000000 1");
        const std::size_t span2 = t.find("0x1 2 \xaeq, Feld 2");
        const std::size_t checks = t.find("\n41\n3 100\n");
        ASSERT_NE(span2, std::string::npos);
        ASSERT_NE(checks, std::string::npos);
        t.erase(span2, checks + 1 - span2);
    }();
    return t;
}

// The section by hand (N/mm2, cm; V in kN).
struct Box {
    double b_w = 4, h_w = 36, b_f = 20, h_f = 8;
    double E_w = 11000, E_f = 11500, G_w = 690;   // G_mean of C24 (EN 338)
    double a() const { return (h_w + h_f) / 2; }
    double A_f() const { return b_f * h_f; }
    double EI() const {   // (B.1), gamma = 1
        return E_w * 2 * b_w * h_w * h_w * h_w / 12 + 2 * E_f * (b_f * h_f * h_f * h_f / 12 + A_f() * a() * a());
    }
    double web_shear(double V) const {   // (B.9) on both webs
        return 10 * (E_f * A_f() * a() + 0.5 * E_w * 2 * b_w * h_w * h_w / 4) * V / (2 * b_w * EI());
    }
    double GA_w() const { return G_w * 2 * b_w * h_w * 100; }   // N, both webs
    double glue(double V) const { return 10 * E_f * A_f() * a() * V / (EI() * 2 * b_w); }
    double web_buckling(double V, double fv0d) const {   // (9.9), h_w <= 35 b_w
        return 10 * V / (2 * b_w * h_w * (1 + 0.5 * 2 * h_f / h_w) * fv0d);
    }
};

// Both webs carry the shear: tau and u at the supports as by hand; the glue
// lines and web buckling stand in the summary of all checks, with no detail
// point set.
TEST(BuiltUpBoxGirderReport, BothWebsCarryTheShearAndEveryCheckIsSummed) {
    Printed p;
    ASSERT_NO_FATAL_FAILURE(example_report::Run_Input(Box_Input(40, 360, kG, kS), 172, p));
    const Box box;
    const double tau = box.web_shear(kV), u = tau / (kKcr * kFvd);
    EXPECT_NEAR(tau, 1.28, 0.005);
    EXPECT_NEAR(u, 0.92, 0.005);
    for (const char* support : {"  A", "  B"}) {
        SCOPED_TRACE(support);
        const auto row = Row_After(p.results, "Tragf\x84higkeit Haupttr\x84ger", support);
        ASSERT_EQ(row.size(), 5u);
        EXPECT_NEAR(row[1], 0.9, 1e-9);
        EXPECT_NEAR(row[3], tau, 0.006);
        EXPECT_NEAR(row[4], u, 0.006);
    }
    // Met: the summary of all checks names no failed load-bearing check.
    EXPECT_EQ(p.print.find("Nachweis der Tragf\x84higkeit (u = "), std::string::npos);

    // The summary: web buckling and glue lines at the supports, both below
    // the web's shear.
    const double u_web = box.web_buckling(kV, kKcr * kFvd), u_glue = box.glue(kV) / (kKcr * kFvd);
    EXPECT_NEAR(u_web, 0.82, 0.005);
    EXPECT_NEAR(u_glue, 0.68, 0.005);
    const std::string summary = From(p.results, "Zusammenfassung aller Nachweise");
    for (const char* support : {"  A", "  B"}) {
        SCOPED_TRACE(support);
        const auto row = Row_After(summary, "Ausnutzung Stegbeulen und Verbindung", support);
        ASSERT_EQ(row.size(), 3u);
        EXPECT_NEAR(row[1], u_web, 0.006);
        EXPECT_NEAR(row[2], u_glue, 0.006);
    }
}

// The deflection at midspan: the bending of the glued section, 5 q l⁴ /
// (384 (EI)ef), and the webs' shear, q l² / (8 G A_w) with G = 690 N/mm² of
// the C24 webs (EN 338) and A_w = 2 b_w h_w; against l/300 = 30 mm. The
// roof load creeps with kdef = 0.6 (every part in service class 1, so the
// bending and the webs' shear alike), snow below 1000 m with psi2 = 0:
// w_fin = w_net,fin = w_inst (1.6 g + s) / (g + s), against l/300.
//  - webs 40/360, g = 2.8, s = 3.4: bending 24.72 mm, shear 3.16 mm,
//    w_inst = 27.88 mm, u = 0.93 (0.82 without the shear); w_net,fin =
//    35.43 mm, u = 1.18;
//  - webs 35/360, g = 2.1, s = 3.4: bending 22.37 mm, shear 3.20 mm
//    ((EI)ef = 2.1001e13 N mm², G A_w = 17.388e6 N); w_net,fin = 31.43 mm,
//    u = 1.05 (27.50 mm, 0.92 without the shear).
TEST(BuiltUpBoxGirderReport, TheWebsShearAddsToTheDeflection) {
    struct Case {
        double b_w, g, s;
        double bending, shear, u_inst, u_net;   // by hand (mm, -)
    } const cases[] = {{40, kG, kS, 24.72, 3.16, 0.93, 1.18}, {35, 2.1, 3.4, 22.37, 3.20, 0.85, 1.05}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.b_w);
        Printed p;
        ASSERT_NO_FATAL_FAILURE(example_report::Run_Input(Box_Input(c.b_w, 360, c.g, c.s), 172, p));
        Box box;
        box.b_w = c.b_w / 10;
        const double q = c.g + c.s, l = kL * 1000;   // N/mm, mm
        const double w_bending = 5 * q * std::pow(l, 4) / (384 * box.EI() * 1e4);
        const double w_shear = q * l * l / (8 * box.GA_w());
        EXPECT_NEAR(w_bending, c.bending, 0.005);
        EXPECT_NEAR(w_shear, c.shear, 0.005);
        const double w_inst = w_bending + w_shear, w_fin = w_inst * (c.g * 1.6 + c.s) / q;
        EXPECT_NEAR(w_inst / (l / 300), c.u_inst, 0.005);
        EXPECT_NEAR(w_fin / (l / 300), c.u_net, 0.005);
        const auto w = Row_After(From(p.results, "Durchbiegungsnachweisergebnisse"), "winst,z    wfin-", " max");
        ASSERT_EQ(w.size(), 11u);
        EXPECT_NEAR(w[2], w_inst, 0.02);
        EXPECT_NEAR(w[3], l / 300, 0.006);
        EXPECT_NEAR(w[5], w_fin, 0.02);
        EXPECT_NEAR(w[8], w_fin, 0.02);
        EXPECT_NEAR(w[10], w_fin / (l / 300), 0.006);
        // The summary names the rule the deflections took.
        EXPECT_NE(p.print.find("aus der wirksamen Biegesteifigkeit und der Schubverformung der Stege"),
                  std::string::npos);
    }
}

// The summary's web buckling at midspan, where V = 0, is the point's own
// slenderness h_w / (70 b_w) = 0.13 (9.8), which its detail print states.
TEST(BuiltUpBoxGirderReport, WebBucklingAtMidspanIsThePointsOwn) {
    Printed p;
    std::string input = Box_Input(40, 360, kG, kS);
    // A detail check point at midspan.
    ASSERT_NO_FATAL_FAILURE(Replace(input, "#SPECIALPOINTS 2\n0 0\n",
                                    "#SPECIALPOINTS 2\n0 1\n    1     4.500 0 0    "
                                    "1 1 1 1 1 1 0 1 1 1 1 0 1 1 1 0 0 1\n"));
    ASSERT_NO_FATAL_FAILURE(example_report::Run_Input(input, 172, p));
    const double slender = 360.0 / (70 * 40);
    const auto mid = Row_After(From(p.results, "Zusammenfassung aller Nachweise"),
                               "Ausnutzung Stegbeulen und Verbindung", "       4.500");
    ASSERT_EQ(mid.size(), 2u);
    EXPECT_NEAR(mid[0], slender, 0.006);
    EXPECT_NE(p.print.find(" Gl. (9.8) h\xce\\w\xcer = 36 \xf3 70 b\xce\\w\xcer = 280, u = " +
                           example_report::Fixed(slender, 2)),
              std::string::npos);
    EXPECT_NE(p.print.find(" Gl. (9.9) V\xce\\d\xcer = 0.00 kN \xf3 "), std::string::npos);
}

// A web more slender than 70 b_w (9.8) fails the girder while every stress
// is met: webs 20/1500 mm under g = 0.3 kN/m, the verdict follows the
// web-buckling utilisation h_w / (70 b_w) = 1.071.
TEST(BuiltUpBoxGirderReport, ASlenderWebFailsTheVerdict) {
    Printed p;
    ASSERT_NO_FATAL_FAILURE(example_report::Run_Input(Box_Input(20, 1500, 0.3, 0.0), 172, p));
    const double s = 1500.0 / (70 * 20);
    EXPECT_NE(p.print.find("Nachweis der Tragf\x84higkeit (u = " + example_report::Fixed(s, 3) + ") nicht erf\x81llt"),
              std::string::npos);
    EXPECT_EQ(p.print.find("Alle Nachweise erf\x81llt!"), std::string::npos);
    const auto row = Row_After(From(p.results, "Zusammenfassung aller Nachweise"),
                               "Ausnutzung Stegbeulen und Verbindung", "  A");
    ASSERT_EQ(row.size(), 3u);
    EXPECT_NEAR(row[1], s, 0.006);
}

}  // namespace
}  // namespace builtup_box_girder_report_tests
