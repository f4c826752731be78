// A beam notched at its end support, under both design codes: the printed
// report names the notch with h_ef, α, x, k_v, τ_d, k_v f_v,d and u in the
// load-bearing part and in the summary, and a failing notch fails the
// verdict. Every value is compared with the standard's formula computed here.
//
// The components: the roof beam of examples/two-span (DIN EN 1995-1-1 with
// the German annex) or examples/two-span-din1052 (DIN 1052:2008), with its
// roofing, snow and wind taken out and an imposed load q of a dwelling
// (category A, medium-term: k_mod = 0.8, γ_M = 1.3) over the whole beam
// beside the self weight 5.0 kN/m³ × b h. The first bar is cut into a notch
// at A: a bar "geschwächt" to the depth h_ef, from A to the corner at x.
//  - k_v by DIN EN 1995-1-1 (6.62) (the same factor for notched beam ends in
//    DIN 1052:2008): k_n (1 + 1.1 i^1.5/√h) / (√h (√(α(1 − α)) + 0.8 x/h
//    √(1/α − α²))), i = 0 for a square notch, k_n 5 solid timber, 6.5 glulam.
//  - τ_d = 1.5 V_d / (k_cr b h_ef) with k_cr of the German annex (2.0/f_v,k
//    solid timber, 2.5/f_v,k glulam); none under DIN 1052.
//  - V_d = R_A: q_d L / 2 on a single span, 3/8 q_d L on two equal spans L
//    (the notch's own stiffness and weight change R_A by less than 0.1 %).
//  - Strengths: EN 338 C24 f_v,k 4.0 and EN 14080 GL24h 3.5 under DIN EN
//    1995; DIN 1052:2008 Tables F.5 and F.9: C24 2.0, GL24h 2.5.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "example_report_rows.h"
#include "run_program.h"
#include "support/test_folder.h"

namespace notch_report_tests {
namespace {

using namespace example_report;

constexpr double KMOD = 0.8, GAMMA_M = 1.3;

enum class Code { EN, DIN };

struct Notched {
    const char* name;
    Code code;
    int type, grade;  // the program's material type and grade index
    bool glulam;
    double fv;            // f_v,k [N/mm²]
    double b, h, h_ef;    // cm
    double span;          // m, each bar of the example
    bool two_spans;       // else B carries nothing: one span of 2 × span from A to C
    double notch;         // m, from A to the corner
    double imposed;       // kN/m
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

void Set_Line(std::vector<std::string>& lines, std::size_t number, const std::string& was, const std::string& to) {
    ASSERT_LT(number - 1, lines.size());
    ASSERT_EQ(lines[number - 1].rfind(was, 0), 0u) << "line " << number << ": " << lines[number - 1];
    lines[number - 1] = to;
}

std::string F(double v) { return Fixed(v, 6); }

// The record of a line load: kind, first and last node, ramps a and b, q1,
// q2, x0, l, part. Its nodes after a node was inserted behind the first,
// and its start and length from the nodes' positions `x` [m].
bool Shift_Line_Load_Nodes(std::string& line, const std::vector<double>& x) {
    const std::vector<std::string> w = Words(line);
    if (w.size() != 10) return false;
    for (std::size_t i : {0u, 1u, 2u, 9u})
        if (w[i].find_first_not_of("0123456789") != std::string::npos) return false;
    for (std::size_t i = 3; i < 9; ++i)
        if (w[i].find('.') == std::string::npos) return false;
    int a = std::stoi(w[1]), e = std::stoi(w[2]);
    a += a >= 1;
    e += e >= 1;
    if (a < 0 || e >= static_cast<int>(x.size()) || a >= e) return false;
    const double x0 = x[static_cast<std::size_t>(a)], l = x[static_cast<std::size_t>(e)] - x0;
    line = w[0] + " " + std::to_string(a) + " " + std::to_string(e) + " " + w[3] + " " + w[4] + " " + w[5] + " " +
           w[6] + " " + F(x0) + " " + F(l) + " " + w[9];
    return true;
}

void Build_Input(const Notched& c, std::string& text) {
    std::vector<std::string> lines =
        Lines(Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/" +
                       (c.code == Code::EN ? "two-span" : "two-span-din1052") + "/beam-.INP"));
    Set_Line(lines, 82, c.code == Code::EN ? "2 2 3 28.000000 14.000000" : "3 0 3 28.000000 14.000000",
             std::to_string(c.type) + " " + std::to_string(c.grade) + " 3 " + F(c.h) + " " + F(c.b) +
                 " 0.000005 0.000012");
    // Braced against tipping.
    for (std::size_t bar : {139u, 177u})
        Set_Line(lines, bar, "1 1 0 6.000000 1.000000", "1 1 0 0.100000 1.000000 0.000000 0.000000");
    if (c.two_spans) {
        // A support 200 mm wide at B keeps its bearing pressure below the notch's.
        Set_Line(lines, 187, "0 1.750000 120.000000", "0 1.750000 200.000000 0.000000 0.000000 0     0");
    } else {
        Set_Line(lines, 169, "1 1 0 0.000000", "3 0 0 0.000000");
    }
    Set_Line(lines, 123, "6.000000", F(c.span - c.notch));
    Set_Line(lines, 161, "6.000000", F(c.span));
    // The imposed load as a fourth action, after the wind's load case.
    Set_Line(lines, 237, "3", "4");
    ASSERT_EQ(lines[280].rfind("0 0 2 0.000000 0.000000 0.325000", 0), 0u) << lines[280];
    const std::vector<std::string> action{
        "0x1 4 \xaeNutzlast\xaf 4 0", "0 2 1 1 2", "0", "1", "0x1 1 \xaeq\xaf 1 0", "-1", "0", "1", "2",
        "0 0 2 0.000000 0.000000 " + F(c.imposed) + " " + F(c.imposed) + " 0.000000 12.000000 1"};
    lines.insert(lines.begin() + 281, action.begin(), action.end());
    // The notch: a copy of the first bar's record (with the support A) of
    // the notch's length and depth; the first bar keeps no support.
    std::vector<std::string> notch(lines.begin() + 122, lines.begin() + 160);
    notch[0] = F(c.notch);
    ASSERT_EQ(notch[19], "0 -100.000000");
    notch[19] = "1 " + F(c.h_ef);
    Set_Line(lines, 131, "1 1 0 0.000000", "3 0 0 0.000000");
    Set_Line(lines, 122, "3", "4");
    lines.insert(lines.begin() + 122, notch.begin(), notch.end());
    int shifted = 0;
    const std::vector<double> nodes{0, c.notch, c.span, 2 * c.span};
    for (std::size_t i = 236 + notch.size(); i < lines.size(); ++i) shifted += Shift_Line_Load_Nodes(lines[i], nodes);
    EXPECT_EQ(shifted, 7);  // self weight, roofing, snow (whole, span 1, span 2), wind, imposed
    text.clear();
    for (const std::string& line : lines) text += line + "\n";
    // No roofing, snow or wind.
    for (const char* q : {"2.000000", "1.780000", "0.325000"}) {
        const std::string was = std::string(" 0.000000 0.000000 ") + q + " " + q + " ";
        for (std::size_t at = text.find(was); at != std::string::npos; at = text.find(was))
            text.replace(at, was.size(), " 0.000000 0.000000 0.000000 0.000000 ");
    }
}

class NotchReport : public ::testing::TestWithParam<Notched> {};

TEST_P(NotchReport, NamesTheNotchAndFailsTheVerdict) {
    const Notched& c = GetParam();
    std::string input;
    ASSERT_NO_FATAL_FAILURE(Build_Input(c, input));
    Printed r;
    ASSERT_NO_FATAL_FAILURE(Run_Input(input, 171, r));

    // The standard's values.
    const double b = c.b * 10, h = c.h * 10, h_ef = c.h_ef * 10, x = c.notch * 1000;  // mm
    const double alpha = h_ef / h, k_n = c.glulam ? 6.5 : 5.0;
    const double k_v = std::min(1.0, k_n / (std::sqrt(h) * (std::sqrt(alpha * (1 - alpha)) +
                                                             0.8 * x / h * std::sqrt(1 / alpha - alpha * alpha))));
    const double q_d = 1.35 * 5.0 * (b / 1000) * (h / 1000) + 1.5 * c.imposed;
    // R_A of q_d, less the self weight the notch takes away (its resultant
    // at ξ L with the influence line of R_A: 1 − ξ on one span, 1 − ξ −
    // ξ (1 − ξ²) / 4 on the first of two equal spans).
    const double L = c.two_spans ? c.span : 2 * c.span, xi = c.notch / 2 / L;
    const double notch_weight = 1.35 * 5.0 * (b / 1000) * ((h - h_ef) / 1000) * c.notch;
    const double V = (c.two_spans ? 3.0 / 8 : 0.5) * q_d * L -
                     notch_weight * (c.two_spans ? 1 - xi - xi * (1 - xi * xi) / 4 : 1 - xi);  // kN
    const double k_cr = c.code == Code::EN ? (c.glulam ? 2.5 : 2.0) / c.fv : 1.0;
    const double tau = 1.5 * V * 1e3 / (k_cr * b * h_ef), f_v_d = KMOD * c.fv / GAMMA_M;
    const double u = tau / (k_v * f_v_d);

    // The table of the load-bearing part: h, h_ef, α, x, k_n, k_v, τ_d,
    // k_v f_v,d, u.
    const auto row = Row_After(r.print, "Nachweis der Ausklinkungen am Auflager", "  A ");
    ASSERT_EQ(row.size(), 9u);
    EXPECT_NEAR(row[0], h, 0.5);
    EXPECT_NEAR(row[1], h_ef, 0.5);
    EXPECT_NEAR(row[2], alpha, 0.006);
    EXPECT_NEAR(row[3], x, 0.5);
    EXPECT_NEAR(row[4], k_n, 0.06);
    EXPECT_NEAR(row[5], k_v, 0.0006);
    EXPECT_NEAR(row[6], tau, 0.006);
    EXPECT_NEAR(row[7], k_v * f_v_d, 0.006);
    EXPECT_NEAR(row[8], u, 0.006);
    EXPECT_NEAR(Value_After(r.print, "Nachweis der Ausklinkungen (u = "), u, 0.0006);
    EXPECT_NE(r.print.find("Nachweis der Ausklinkungen (u = " + Fixed(Value_After(r.print, "Ausklinkungen (u = "), 3) +
                           ") nicht erf\x81llt!"),
              std::string::npos);
    // The main beam's table at A shows the notch's τ_d and u.
    const auto at_A = Row_After(r.results, "Tragf\x84higkeit Haupttr\x84ger", "  A ");
    ASSERT_EQ(at_A.size(), 5u);  // x, k_mod, σ, τ, u
    EXPECT_NEAR(at_A[1], KMOD, 1e-9);
    EXPECT_NEAR(at_A[3], tau, 0.006);
    EXPECT_NEAR(at_A[4], u, 0.006);

    // The summary names the notch with its values and fails.
    const std::string summary = From(r.print, "Ausnutzungen aller Nachweise");
    const std::size_t line = summary.find(" Ausklinkung am Lager A: ");
    ASSERT_NE(line, std::string::npos);
    const std::string text = summary.substr(line, summary.find('\n', line) - line);
    const struct {
        const char* label;
        double value, tolerance;
    } values[] = {{"h\xce\\ef\xcer = ", h_ef, 0.5},        {"\xe0 = ", alpha, 0.006},
                  {" x = ", x, 0.5},                            {"k\xce\\v\xcer = ", k_v, 0.0006},
                  {"\xd6\xce\\d\xcer = ", tau, 0.006},        {"k\xce\\v\xcer f\xce\\v,d\xcer = ", k_v * f_v_d, 0.006},
                  {"u = ", u, 0.006}};
    for (const auto& v : values) EXPECT_NEAR(Value_After(text, v.label), v.value, v.tolerance) << v.label << text;
    EXPECT_NE(text.find(" nicht erf\x81llt"), std::string::npos) << text;
    EXPECT_NEAR(Value_After(summary, "Nachweis der Tragf\x84higkeit (u = "), u, 0.0006);
    EXPECT_EQ(summary.find("Alle Nachweise erf\x81llt!"), std::string::npos);
    // The notch alone fails: the deflections and the bearing pressure are met.
    EXPECT_EQ(summary.find("Nachweis der Verformungen"), std::string::npos);
    EXPECT_LT(Value_After(r.print, "Lagerpressungen f\x81r den Haupttr\x84ger(u = "), 1.0);

    Expect_No_Verdict_On_Zero(r.print);
}

// C24 100/200 notched to 150 mm, x = 50 mm, V_d = 12 kN on a single span
// of 2 m (q_d = 12 kN/m: q = (12 − 1.35 · 0.1) / 1.5): k_v = 0.581,
// τ_d = 2.40, k_v f_v,d = 1.43, u = 1.68 under DIN EN 1995 (the reduced
// section alone 0.98); under DIN 1052 τ_d = 1.20, k_v f_v,d = 0.715, u =
// 1.68. GL24h 140/400 over two spans of 5.5 m notched to 280 mm over 0.15 m
// at A: k_v = 0.434 (α 0.70, x 150 mm), q = 7.0 kN/m, V_d = 22.44 kN,
// u = 1.20 / 0.935 = 1.29 (the reduced section alone 0.56, every other
// check met).
INSTANTIATE_TEST_SUITE_P(
    Notches, NotchReport,
    ::testing::Values(Notched{"EnSolid", Code::EN, 0, 5, false, 4.0, 10, 20, 15, 1.0, false, 0.05, (12 - 0.135) / 1.5},
                      Notched{"DinSolid", Code::DIN, 0, 5, false, 2.0, 10, 20, 15, 1.0, false, 0.05,
                              (12 - 0.135) / 1.5},
                      Notched{"EnGlulamTwoSpans", Code::EN, 2, 2, true, 3.5, 14, 40, 28, 5.5, true, 0.15, 7.0},
                      Notched{"DinGlulamTwoSpans", Code::DIN, 3, 0, true, 2.5, 14, 40, 28, 5.5, true, 0.15, 7.0}),
    [](const ::testing::TestParamInfo<Notched>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace notch_report_tests
