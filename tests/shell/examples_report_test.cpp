// The printed report of the two-span roof beam (examples/two-span) read as a
// checking engineer reads it: the program runs the quick start on a copy of
// the component, and the tables of the print files are compared with the
// continuous beam by hand. Two equal spans L under a uniform q on both spans
// give M_B = -qL^2/8, R_A = 3/8 qL, R_B = 5/4 qL; q on span 1 alone
// M_B = -qL^2/16, R_A = 7/16 qL, R_B = 5/8 qL, R_C = +qL/16 (uplift); the
// deflection of span 1 is q x (L^3 - 2 L x^2 + x^3) / 24EI + M_B x (L^2 -
// x^2) / 6LEI. Combinations of DIN EN 1990 (6.10) with the German annex,
// kmod and gamma_M of DIN EN 1995-1-1/NA, bearing pressure by 6.1.5.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "example_report_rows.h"
#include "run_program.h"
#include "support/test_folder.h"

namespace examples_report_tests {

using example_report::Fixed;

namespace {

// The numbers of the first row that starts with `label` after `title`.
std::vector<double> row_after(const std::string& text, const std::string& title, const std::string& label) {
    std::size_t at = text.find(title);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << title;
        return {};
    }
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = text.substr(at, end - at);
        if (line.rfind(label, 0) != 0) continue;
        std::istringstream in(line.substr(label.size()));
        std::vector<double> v;
        for (std::string word; in >> word;) {
            char* stop = nullptr;
            const double d = std::strtod(word.c_str(), &stop);
            // A number may end in the print's code of the next style ("0.58\xcer").
            if (stop != word.c_str() && (*stop == 0 || *stop == '\xce')) v.push_back(d);
        }
        return v;
    }
    ADD_FAILURE() << "no row " << label << " after " << title;
    return {};
}

struct TwoSpan {
    double L = 6.0;
    double EI = 11.5e6 * 0.14 * 0.28 * 0.28 * 0.28 / 12;  // kNm², GL24h E0,mean 11500 N/mm²
    // Deflection (mm) at x of loads q1 on span 1 and q2 on span 2.
    double w(double x, double q1, double q2) const {
        const double MB = -(q1 + q2) * L * L / 16;
        double q = q1;
        if (x > L) x = 2 * L - x, q = q2;
        return 1e3 * (q * x * (L * L * L - 2 * L * x * x + x * x * x) / 24 + MB * x * (L * L - x * x) / (6 * L)) / EI;
    }
};

// The quick start on a copy of the component: the print file and its
// result part.
void run_component(const char* folder, int application, std::string& print, std::string& results) {
    example_report::Printed printed;
    example_report::Run_Example(folder, application, printed);
    print = std::move(printed.print);
    results = std::move(printed.results);
}

// A verdict stands only beside a computed utilisation.
void expect_no_verdict_on_zero(const std::string& text) {
    for (std::size_t at = text.find("(u = "); at != std::string::npos; at = text.find("(u = ", at + 1))
        EXPECT_GT(std::atof(text.c_str() + at + 5), 0.0) << text.substr(at, 60);
}

TEST(ExampleReportTest, TwoSpanRoofBeamPrintsTheHandValuesOfEveryCheck) {
    std::string print, results;
    ASSERT_NO_FATAL_FAILURE(run_component("two-span", 171, print, results));
    ASSERT_FALSE(print.empty());
    ASSERT_FALSE(results.empty());

    // Loads: roofing 2.0 kN/m plus self weight 0.14 × 0.28 × 5.0; snow
    // s = 0.8 × 0.89 kN/m² on 2.5 m, wind 0.2 × 0.65 kN/m² on 2.5 m.
    const TwoSpan beam;
    const double L = beam.L, g = 2.0 + 0.14 * 0.28 * 5.0, s = 0.8 * 0.89 * 2.5, w = 0.2 * 0.65 * 2.5;
    EXPECT_NE(print.find("g = " + Fixed(0.14 * 0.28 * 5.0, 3) + " kN/m"), std::string::npos);

    // Snow on span 1 alone (DIN EN 1991-1-3: full, and each span alone).
    const std::string span1 = "Lastfall 2: s, Feld 1";
    const auto internal = row_after(results.substr(results.find("Schnittgr", results.find(span1))), "Pkt", "  B");
    ASSERT_EQ(internal.size(), 3u);
    EXPECT_NEAR(internal[1], -s * L * L / 16, 0.006);
    const auto support_c = row_after(results.substr(results.find("Lagerkr", results.find(span1))), "Lag", "  C");
    ASSERT_EQ(support_c.size(), 2u);
    EXPECT_NEAR(support_c[1], s * L / 16, 0.006);   // uplift: the support pulls
    const auto support_a = row_after(results.substr(results.find("Lagerkr", results.find(span1))), "Lag", "  A");
    ASSERT_EQ(support_a.size(), 2u);
    EXPECT_NEAR(support_a[1], -7 * s * L / 16, 0.006);

    // Lateral-torsional buckling on l_ef = 6.0 m, the span: the roof braces
    // the upper edge, the lower edge of the hogging zone at B is free. With
    // sigma_m,crit = 0.78 b^2 E0,05 / (h l_ef) (DIN EN 1995-1-1, (6.32),
    // E0,g,05 = 9600 N/mm² of GL24h, EN 14080:2013 Table 5) the relative
    // slenderness stays below 0.75, so kcrit = 1 (6.34) on both spans.
    const double sigma_crit = 0.78 * 140 * 140 * 9600.0 / (280 * 6000.0);
    EXPECT_LT(std::sqrt(24 / sigma_crit), 0.75);
    for (const char* bar : {"   1   0.00", "   2   6.00"}) {
        const auto row = row_after(print, "Haupttr\x84gerabschnitte", bar);   // x_E, l, l_ef, kcrit (printed k_m)
        ASSERT_GE(row.size(), 4u) << bar;
        EXPECT_NEAR(row[2], 6.0, 0.006) << bar;
        EXPECT_NEAR(row[3], 1.0, 1e-4) << bar;
    }

    // Ultimate limit state at B: 1.35 G + 1.5 S + 1.5 × 0.6 W with kmod 0.9
    // (short-term, service class 1), fm,d = kmod kh fm,k / 1.3 with
    // kh = (600/280)^0.1 of glulam; full snow governs over B.
    const double kmod = 0.9, gamma_M = 1.3;
    const double qd = 1.35 * g + 1.5 * s + 1.5 * 0.6 * w;
    const double M_B = qd * L * L / 8, W = 140.0 * 280 * 280 / 6;
    const double sigma = M_B * 1e6 / W;
    const double fm_d = kmod * std::min(std::pow(600.0 / 280, 0.1), 1.1) * 24 / gamma_M;
    const double V_B = 0.625 * qd * L, tau = 1.5 * V_B * 1e3 / (2.5 / 3.5 * 140 * 280), fv_d = kmod * 3.5 / gamma_M;
    const auto uls = row_after(results, "Tragf\x84higkeit Haupttr\x84ger", "  B");
    ASSERT_EQ(uls.size(), 5u);
    EXPECT_NEAR(uls[1], kmod, 0.006);
    EXPECT_NEAR(uls[2], sigma, 0.006);
    EXPECT_NEAR(uls[3], tau, 0.006);
    EXPECT_NEAR(uls[4], std::max(sigma / fm_d, tau / fv_d), 0.006);

    // Bearing pressure (DIN EN 1995-1-1, 6.1.5): support width 120 mm,
    // l_ef = a + 30 mm on each side where the beam goes on (one side at
    // the ends), kc90 = 1.75 of glulam on discrete supports, fc,90,k = 2.5.
    // Reactions: end support with snow on its span alone (7/16 sL), middle
    // support with snow on both spans (5/4 sL).
    const double fc90_d = kmod * 2.5 / gamma_M;
    struct Bearing {
        const char* label;
        double l_ef, force;
    };
    const double end = 1.35 * 0.375 * g * L + 1.5 * 7.0 / 16 * s * L + 1.5 * 0.6 * 0.375 * w * L;
    const Bearing bearings[] = {{"  A", 150, end}, {"  B", 180, 1.25 * qd * L}, {"  C", 150, end}};
    double u_bearing = 0;
    for (const Bearing& b : bearings) {
        SCOPED_TRACE(b.label);
        const auto row = row_after(print, "Nachweis der Lagerpressung\n", b.label);
        ASSERT_GE(row.size(), 7u);
        const double A = 140 * b.l_ef, u = b.force * 1e3 / A / (1.75 * fc90_d);
        EXPECT_NEAR(row[0], b.l_ef, 0.5);
        EXPECT_NEAR(row[1], A, 0.5);
        EXPECT_NEAR(row[2], b.force * 1e3, 1.0);
        EXPECT_NEAR(row[3], kmod, 0.006);   // after the user's kc90 "1.75*", checked below
        EXPECT_NEAR(row[4], fc90_d, 0.006);
        EXPECT_NEAR(row[5], b.force * 1e3 / A, 0.006);
        EXPECT_NEAR(row.back(), u, 0.006);
        u_bearing = std::max(u_bearing, u);
    }
    EXPECT_NE(print.find("1.75*"), std::string::npos);
    EXPECT_NE(print.find("(u = " + Fixed(u_bearing, 3) + ") erf\x81llt"), std::string::npos);

    // Deflections (DIN EN 1995-1-1, 7.2 with the annex's limits l/300,
    // l/200, l/300 = 20, 30, 20 mm): the characteristic combination with
    // snow leading in its worst arrangement, wind with psi0 = 0.6 (or wind
    // leading with snow's psi0 = 0.5); w_fin with kdef = 0.6 on the
    // permanent part and psi2 = 0 for snow and wind.
    double w_inst = 0, w_fin = 0;
    for (int k = 0; k <= 1200; ++k) {
        const double x = k * 2 * L / 1200;
        const double G = beam.w(x, g, g), W_ = beam.w(x, w, w);
        const double S = std::max({beam.w(x, s, s), beam.w(x, s, 0), beam.w(x, 0, s)});
        const double Q = std::max(S + 0.6 * W_, W_ + 0.5 * S);
        w_inst = std::max(w_inst, G + Q);
        w_fin = std::max(w_fin, G * 1.6 + Q);
    }
    const auto deflection = row_after(results, "winst,z    wfin-", " max");
    ASSERT_EQ(deflection.size(), 11u);
    EXPECT_NEAR(deflection[2], w_inst, 0.02);
    EXPECT_NEAR(deflection[3], L * 1e3 / 300, 0.006);
    EXPECT_NEAR(deflection[5], w_fin, 0.02);
    EXPECT_NEAR(deflection[6], L * 1e3 / 200, 0.006);
    EXPECT_NEAR(deflection[9], L * 1e3 / 300, 0.006);
    // Beside the deflections the chapter prints the forces of the
    // characteristic combination itself (not of w_fin's actions times
    // 1 + kdef): M_B = -(g + s + 0.6 w) L^2 / 8 with everything on both
    // spans, -g L^2 / 8 with the permanent load alone; R_B = 5/4 of the load.
    const double q_k = g + std::max(s + 0.6 * w, w + 0.5 * s);
    const std::string chapter = example_report::From(results, "Durchbiegungsnachweisergebnisse");
    const auto forces_B = row_after(chapter, "Schnittgr\x94\xe1" "en (Extremwerte)", "  B");
    ASSERT_EQ(forces_B.size(), 5u);
    EXPECT_NEAR(forces_B[1], -q_k * L * L / 8, 0.006);
    EXPECT_NEAR(forces_B[2], -g * L * L / 8, 0.006);
    const auto reaction_B = row_after(chapter, "Lagerkr\x84" "fte (Extremwerte)", "  B");
    ASSERT_EQ(reaction_B.size(), 3u);
    EXPECT_NEAR(reaction_B[1], -1.25 * q_k * L, 0.006);
    EXPECT_NEAR(reaction_B[2], -1.25 * g * L, 0.006);

    // k_cr = 2.5 / fv,k of glulam (the annex, 6.1.7), a factor without unit.
    EXPECT_NE(print.find(":   " + Fixed(2.5 / 3.5, 2) + " -\n"), std::string::npos);
    EXPECT_EQ(print.find("mm\xce/2\xcer/N"), std::string::npos);

    // The summary: the largest of the checks' utilisations, and a verdict
    // never beside a zero.
    const auto summary = row_after(results, "Ausnutzung aller Nachweise", " max  12.000");
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_NEAR(summary[0], std::max(sigma / fm_d, tau / fv_d), 0.006);
    expect_no_verdict_on_zero(print);
    expect_no_verdict_on_zero(results);
}

// The same roof beam under DIN 1052 (examples/two-span-din1052): fm,k 24
// with kh = (600/h)^0.14, shear on the whole width with fv,k = 2.5 and
// fc,90,k = 2.7 of GL24h (Table F.9), the rare-case limits l/300 for
// w_Q,inst and l/200 for w_fin - w_G,inst (kdef 0.6, psi2 = 0).
TEST(ExampleReportTest, TwoSpanRoofBeamUnderDin1052PrintsTheHandValues) {
    std::string print, results;
    ASSERT_NO_FATAL_FAILURE(run_component("two-span-din1052", 171, print, results));
    ASSERT_FALSE(print.empty());
    ASSERT_FALSE(results.empty());
    const TwoSpan beam;
    const double L = beam.L, g = 2.0 + 0.14 * 0.28 * 5.0, s = 0.8 * 0.89 * 2.5, w = 0.2 * 0.65 * 2.5;
    const double kmod = 0.9, qd = 1.35 * g + 1.5 * s + 1.5 * 0.6 * w;
    const double sigma = qd * L * L / 8 * 1e6 / (140.0 * 280 * 280 / 6), tau = 1.5 * 0.625 * qd * L * 1e3 / (140 * 280.0);
    const double u = std::max(sigma / (kmod * std::min(std::pow(600.0 / 280, 0.14), 1.1) * 24 / 1.3),
                              tau / (kmod * 2.5 / 1.3));
    const auto uls = row_after(results, "Tragf\x84higkeit Haupttr\x84ger", "  B");
    ASSERT_EQ(uls.size(), 5u);
    EXPECT_NEAR(uls[2], sigma, 0.006);
    EXPECT_NEAR(uls[3], tau, 0.006);
    EXPECT_NEAR(uls[4], u, 0.006);
    for (const char* bar : {"   1   0.00", "   2   6.00"}) {
        const auto row = row_after(print, "Haupttr\x84gerabschnitte", bar);
        ASSERT_GE(row.size(), 4u) << bar;
        EXPECT_NEAR(row[2], 6.0, 0.006) << bar;
        EXPECT_NEAR(row[3], 1.0, 1e-4) << bar;
    }
    const double fc90_d = kmod * 2.7 / 1.3;
    const double end = 1.35 * 0.375 * g * L + 1.5 * 7.0 / 16 * s * L + 1.5 * 0.6 * 0.375 * w * L;
    const struct {
        const char* label;
        double l_ef, force;
    } bearings[] = {{"  A", 150, end}, {"  B", 180, 1.25 * qd * L}, {"  C", 150, end}};
    for (const auto& b : bearings) {
        SCOPED_TRACE(b.label);
        const auto row = row_after(print, "Nachweis der Lagerpressung\n", b.label);
        ASSERT_EQ(row.size(), 7u);
        const double A = 140 * b.l_ef;
        EXPECT_NEAR(row[1], A, 0.5);
        EXPECT_NEAR(row[2], b.force * 1e3, 1.0);
        EXPECT_NEAR(row[4], fc90_d, 0.006);
        EXPECT_NEAR(row[6], b.force * 1e3 / A / (1.75 * fc90_d), 0.006);
    }
    EXPECT_NE(print.find("1.75*"), std::string::npos);
    double wQ = 0, wB = 0;
    for (int k = 0; k <= 1200; ++k) {
        const double x = k * 2 * L / 1200;
        const double S = std::max({beam.w(x, s, s), beam.w(x, s, 0), beam.w(x, 0, s)}), W_ = beam.w(x, w, w);
        const double Q = std::max(S + 0.6 * W_, W_ + 0.5 * S);
        // DIN 1052 computes with E0,mean = 11600 N/mm² of GL24h.
        const double f = 11500.0 / 11600;
        wQ = std::max(wQ, Q * f);
        wB = std::max(wB, (Q + 0.6 * beam.w(x, g, g)) * f);
    }
    const auto rare = row_after(results, "wA zul", " max");
    ASSERT_EQ(rare.size(), 8u);
    EXPECT_NEAR(rare[2], wQ, 0.02);
    EXPECT_NEAR(rare[3], L * 1e3 / 300, 0.006);
    EXPECT_NEAR(rare[5], wB, 0.02);
    EXPECT_NEAR(rare[6], L * 1e3 / 200, 0.006);
    // The forces beside the deflections are those of each check's own
    // combination: the rare one g + s + 0.6 w (snow leading), the
    // quasi-permanent one g alone (psi2 = 0 for snow and wind).
    const double q_k = g + std::max(s + 0.6 * w, w + 0.5 * s);
    const auto rare_B = row_after(example_report::From(results, "Durchbiegungsnachweisergebnisse (selten)"),
                                  "Schnittgr\x94\xe1" "en (Extremwerte)", "  B");
    ASSERT_EQ(rare_B.size(), 5u);
    EXPECT_NEAR(rare_B[1], -q_k * L * L / 8, 0.006);
    EXPECT_NEAR(rare_B[2], -g * L * L / 8, 0.006);
    const std::string quasi = example_report::From(results, "Durchbiegungsnachweisergebnisse (quasist\x84ndig)");
    const auto quasi_B = row_after(quasi, "Schnittgr\x94\xe1" "en (Extremwerte)", "  B");
    ASSERT_EQ(quasi_B.size(), 5u);
    EXPECT_NEAR(quasi_B[1], -g * L * L / 8, 0.006);
    EXPECT_NEAR(quasi_B[2], -g * L * L / 8, 0.006);
    EXPECT_NEAR(row_after(quasi, "Lagerkr\x84" "fte (Extremwerte)", "  A")[1], -0.375 * g * L, 0.006);
    expect_no_verdict_on_zero(print);
    expect_no_verdict_on_zero(results);
}

// Each action's load-duration class stands beside it in the input echo, as
// the checks take it: the two-span roof beam with the snow's class chosen
// by hand as "mittel" (the file's class word 2 without the automatic bit)
// and the wind's set automatically (class word 3 with bit 24), which under
// the annex takes the mean k_mod of "kurz" and "sehr kurz". Over B the
// collective splits by k_mod (DIN EN 1995-1-1, 3.1.3 (2)): G + S with
// k_mod 0.8 governs, sigma = (1.35 g + 1.5 s) L^2/8 / W = 13.86 N/mm²,
// u = 13.86 / (0.8 kh 24/1.3) = 0.87 (0.81 with the snow short-term);
// G + S + W with k_mod (0.9 + 1.1)/2 = 1.0 gives only 0.73.
TEST(ExampleReportTest, TwoSpanPrintsTheLoadDurationClassesTheChecksTake) {
    std::string input = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/two-span/beam-.INP");
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"\xaeSchnee\xaf 2 0\n0 2 7 1 3\n",
                                                                       "\xaeSchnee\xaf 2 0\n0 2 7 1 2\n"},
                                   {"\xaeWind\xaf 3 0\n0 2 8 1 3\n", "\xaeWind\xaf 3 0\n0 2 8 1 16777219\n"}}) {
        const std::size_t at = input.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        input.replace(at, from.size(), to);
    }
    example_report::Printed printed;
    ASSERT_NO_FATAL_FAILURE(example_report::Run_Input(input, 171, printed));
    const std::string& print = printed.print;
    EXPECT_NE(print.find("Eigengewicht, Dach, KLED st\x84ndig (von Hand gew\x84hlt)\n"), std::string::npos);
    EXPECT_NE(print.find("Schnee, KLED mittel (von Hand gew\x84hlt)\n"), std::string::npos);
    EXPECT_NE(print.find("Wind, KLED kurz/sehr kurz, k\xce\\mod\xcer gemittelt (automatisch)\n"),
              std::string::npos);

    const TwoSpan beam;
    const double L = beam.L, g = 2.0 + 0.14 * 0.28 * 5.0, s = 0.8 * 0.89 * 2.5, w = 0.2 * 0.65 * 2.5;
    const double W = 140.0 * 280 * 280 / 6, fm = std::min(std::pow(600.0 / 280, 0.1), 1.1) * 24 / 1.3;
    const double sigma_gs = (1.35 * g + 1.5 * s) * L * L / 8 * 1e6 / W;
    const double sigma_gsw = (1.35 * g + 1.5 * s + 0.9 * w) * L * L / 8 * 1e6 / W;
    ASSERT_GT(sigma_gs / (0.8 * fm), sigma_gsw / (1.0 * fm));
    const auto uls = row_after(printed.results, "Tragf\x84higkeit Haupttr\x84ger", "  B");
    ASSERT_EQ(uls.size(), 5u);
    EXPECT_NEAR(uls[1], 0.8, 0.006);
    EXPECT_NEAR(uls[2], sigma_gs, 0.006);
    EXPECT_NEAR(uls[4], sigma_gs / (0.8 * fm), 0.006);
    EXPECT_NEAR(uls[4], 0.87, 0.005);
}

// The joist floor (examples/floor-joists): C24 10/24 cm at a = 0.625 m over
// L = 4.5 m, floor build-up g = 1.5 kN/m² and imposed load q = 1.5 kN/m²
// (category A, psi2 = 0.3), both on the joist's spacing.
TEST(ExampleReportTest, FloorJoistsPrintTheHandValuesOfEveryCheck) {
    std::string print, results;
    ASSERT_NO_FATAL_FAILURE(run_component("floor-joists", 173, print, results));
    ASSERT_FALSE(print.empty());
    ASSERT_FALSE(results.empty());
    const double L = 4.5, a = 0.625, g = 1.5 * a, q = 1.5 * a;
    const double EI = 11000.0 * 100 * 240.0 * 240 * 240 / 12;   // N mm², E0,mean of C24

    // Ultimate limit state: 1.35 G + 1.5 Q, kmod 0.8 (medium-term imposed
    // load), gamma_M 1.3; shear with kcr = 2.0 / fv,k = 0.5 of the annex.
    const double kmod = 0.8, qd = 1.35 * g + 1.5 * q, M = qd * L * L / 8, V = qd * L / 2;
    const double sigma = M * 1e6 / (100.0 * 240 * 240 / 6), tau = 1.5 * V * 1e3 / (0.5 * 100 * 240);
    const double u_uls = std::max(sigma / (kmod * 24 / 1.3), tau / (kmod * 4.0 / 1.3));
    const auto uls = row_after(results, "Tragf\x84higkeit Haupttr\x84ger", " max");
    ASSERT_EQ(uls.size(), 5u);
    EXPECT_NEAR(uls[2], sigma, 0.006);
    EXPECT_NEAR(uls[3], tau, 0.006);
    EXPECT_NEAR(uls[4], u_uls, 0.006);

    // Bearing pressure on 120 mm: l_ef = 120 + 30 mm at the ends, kc90 =
    // 1.5 of solid softwood on discrete supports, the joist's own reaction
    // on the joist's width 100 mm.
    const double F = V * 1e3, A = 100 * 150.0, fc90_d = kmod * 2.5 / 1.3;
    const auto bearing = row_after(print, "Nachweis der Lagerpressung\n", "  A");
    ASSERT_EQ(bearing.size(), 7u);
    EXPECT_NEAR(bearing[1], A, 0.5);
    EXPECT_NEAR(bearing[2], F, 1.0);
    EXPECT_NEAR(bearing[5], F / A, 0.006);
    EXPECT_NEAR(bearing[6], F / A / (1.5 * fc90_d), 0.006);
    EXPECT_NE(print.find("(u = " + Fixed(F / A / (1.5 * fc90_d), 3) + ") erf\x81llt"), std::string::npos);

    // Deflections: 5 q L^4 / 384 EI; w_fin with kdef 0.6 and psi2 = 0.3
    // (the result points lie 0.05 m beside midspan: 0.06 % less).
    const double wG = 5 * g * std::pow(L * 1e3, 4) / (384 * EI), wQ = wG * q / g;
    const auto deflection = row_after(results, "winst,z    wfin-", " max");
    ASSERT_EQ(deflection.size(), 11u);
    EXPECT_NEAR(deflection[2], wG + wQ, 0.02);
    EXPECT_NEAR(deflection[3], L * 1e3 / 300, 0.006);
    EXPECT_NEAR(deflection[5], wG * 1.6 + wQ * (1 + 0.3 * 0.6), 0.02);
    EXPECT_NEAR(deflection[6], L * 1e3 / 200, 0.006);

    // Vibration (DIN EN 1995-1-1, 7.3.3 (7.5)): f1 = pi / (2 L^2)
    // sqrt(EI_l / m) per metre of floor, the mass of the permanent load
    // 1.5 kN/m² / g; stiffness w(1 kN) = F L^3 / 48 EI of one joist.
    const double m = 1500 / 9.81, f1 = M_PI / (2 * L * L) * std::sqrt(EI * 1e-6 / a / m);
    EXPECT_NE(results.find("f\xce\\e\xcer = " + Fixed(f1, 3) + " Hz"), std::string::npos) << f1;
    EXPECT_NE(results.find("m = " + Fixed(m, 1) + " kG/m"), std::string::npos);
    const double w1 = 1e3 * std::pow(L * 1e3, 3) / (48 * EI);
    EXPECT_NE(results.find("w(1kN) = " + Fixed(w1, 2) + " mm"), std::string::npos);
    // The unit-impulse velocity of one joist without transverse stiffness,
    // v = 1 / (k m w_L L/2 + 50) with k = 0.912 of a single span, and the
    // line that names this rule beside the criterion, with the values it
    // rests on: k named, m, w_L = a and L.
    const double v = 1 / (0.912 * m * a * L / 2 + 50);
    EXPECT_NE(results.find("v = " + Fixed(1000 * v, 3) + " mm/s"), std::string::npos) << v;
    EXPECT_NE(results.find("v f\x81r einen Balken ohne Quersteifigkeit: v = 1/(k m w\xce\\L\xcer L/2 + 50), "
                           "nicht nach DIN EN 1995-1-1, (7.6) \x81" "ber die Deckenbreite"),
              std::string::npos);
    EXPECT_NE(results.find("k = 0.912 (Beiwert des St\x81tzweitenverh\x84ltnisses L\xce\\min\xcer/L = 0.00), m = " +
                           Fixed(m, 1) + " kg/m\xce/2\xcer, w\xce\\L\xcer = 0.625 m, L = 4.50 m"),
              std::string::npos);
    // The floor's build-up is not counted across the joists (the screed's
    // stiffness not chosen): EI_quer is taken as 0, and the report says so
    // and why instead of printing a stiffness of 0.000000; n40, which the
    // velocity of one joist does not use, is not printed.
    EXPECT_NE(results.find("EI\xce\\quer\xcer = 0 angesetzt"), std::string::npos);
    EXPECT_NE(results.find("EI\xce\\quer\xcer = 0: Balkendecke, die Steifigkeit des Estrichs"), std::string::npos);
    EXPECT_EQ(results.find("EI\xce\\quer\xcer = 0.000000"), std::string::npos);
    EXPECT_EQ(results.find("n\xce\\40"), std::string::npos);
    // Each action with its load-duration class as the file sets it (by
    // hand): the floor build-up permanent, the imposed load of category A
    // medium-term, whose k_mod 0.8 the load-bearing check above takes.
    EXPECT_NE(print.find("Eigengewicht, Fussbodenaufbau, KLED st\x84ndig (von Hand gew\x84hlt)"), std::string::npos);
    EXPECT_NE(print.find("Nutzlast Wohnraum, KLED mittel (von Hand gew\x84hlt)"), std::string::npos);

    // The summary: the largest of the criteria checked, the stiffness
    // w(1 kN) / a = 1.498 / 1.5 mm (7.3) above 8 Hz / f1 and v / v_lim.
    const auto summary = row_after(results, "Ausnutzung aller Nachweise", " max   4.500");
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_GT(w1 / 1.5, 8 / f1);
    EXPECT_NEAR(summary[0], w1 / 1.5, 0.006);
    expect_no_verdict_on_zero(print);
    expect_no_verdict_on_zero(results);
}

}  // namespace
}  // namespace examples_report_tests
