// The checks of solid timber and glulam rectangles under both design codes,
// each read from the printed report of a small component and compared with
// the value of the standard's formula computed here.
//
// The component: the roof beam of examples/two-span (DIN EN 1995-1-1 with
// the German annex) or examples/two-span-din1052 (DIN 1052:2008) without
// its middle support, a single span L = 12 m over A and C, statically
// determinate. Loads as there: roofing 2.0 kN/m plus self weight 5.0 kN/m³
// × b h, snow s = 1.78 kN/m (short-term, psi0 = 0.5, psi2 = 0), wind
// w = 0.325 kN/m (short-term, psi0 = 0.6, psi2 = 0), service class 1;
// each case scales roofing, snow and wind by a factor of its own.
//  - M = q L² / 8 at midspan, V = R = q L / 2 at the supports,
//    w = 5 q L⁴ / (384 E I) (the beams are not computed shear-flexible).
//  - Combinations (DIN EN 1990 / DIN 1055-100, 6.10): 1.35 G with
//    k_mod = 0.6 (permanent); 1.35 G + 1.5 S + 1.5 · 0.6 W with k_mod = 0.9
//    (short-term), which gives the largest load of the combinations with
//    snow or wind; gamma_M = 1.3.
//  - Strength and stiffness: EN 338:2016 Table 1 and EN 14080:2013 Table 5
//    under DIN EN 1995-1-1, DIN 1052:2008 Tables F.5 and F.9 under DIN 1052.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "example_report_rows.h"
#include "run_program.h"
#include "support/test_folder.h"

namespace check_matrix_rect_tests {
namespace {

using namespace example_report;

constexpr double PI = 3.14159265358979323846;
constexpr double L = 12.0;  // m
constexpr double GAMMA_M = 1.3, KMOD_PERMANENT = 0.6, KMOD_SHORT = 0.9, KDEF = 0.6;

enum class Code { EN, DIN };

// A timber grade with its characteristic values [N/mm²].
struct Grade {
    const char* name;
    int type, grade;  // the program's material type and grade index
    bool glulam;
    double fm, ft, fc, fc90, fv, E, E05, G;
    double G05 = 0;  // a tabled 5 % shear modulus; 0: none tabled
};

// EN 338:2016 Table 1 (C24: E0,05 = 7400); EN 14080:2013 Table 5 (GL24h:
// E0,g,05 = 9600, G_g,05 = 540).
const Grade C24_EN{"C24", 0, 5, false, 24, 14.5, 21, 2.5, 4.0, 11000, 7400, 690};
const Grade GL24H_EN{"GL24h", 2, 2, true, 24, 19.2, 24, 2.5, 3.5, 11500, 9600, 650, 540};
// DIN 1052:2008 Table F.5 (E0,05 = 2/3 E0,mean) and Table F.9 (5/6 E0,mean).
const Grade C24_DIN{"C24", 0, 5, false, 24, 14, 21, 2.5, 2.0, 11000, 11000 * 2.0 / 3, 690};
const Grade GL24H_DIN{"GL24h", 3, 0, true, 24, 16.5, 24, 2.7, 2.5, 11600, 11600 * 5.0 / 6, 720};

struct Beam {
    Code code;
    Grade grade;
    double b, h;        // cm
    double l_ef;        // m, effective length of lateral-torsional buckling
    double kc90;        // the user's k_c,90; 0: by the rules
    bool given_values;  // material values given (E0,05 of the grade), not the program's
    double load = 1.0;  // factor on roofing, snow and wind
};

std::string example(Code code) {
    return Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/" + (code == Code::EN ? "two-span" : "two-span-din1052") +
                    "/beam-.INP");
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Replaces line `number` (1-based) after making sure it starts as expected.
void Set_Line(std::vector<std::string>& lines, std::size_t number, const std::string& was, const std::string& to) {
    ASSERT_LT(number - 1, lines.size());
    ASSERT_EQ(lines[number - 1].rfind(was, 0), 0u) << "line " << number << ": " << lines[number - 1];
    lines[number - 1] = to;
}

std::string F(double v) { return Fixed(v, 6); }

// The input file of the component; `fire` minutes of fire resistance (0:
// no fire check); `imposed` [kN/m] an imposed load of a dwelling (category
// A, medium-term) over the whole beam as a fourth action (0: none).
std::string Input(const Beam& c, int fire = 0, bool top_protected = false, double imposed = 0) {
    std::vector<std::string> lines = Lines(example(c.code));
    const std::string section = std::to_string(c.grade.type) + " " + std::to_string(c.grade.grade) + " 3 " + F(c.h) +
                                " " + F(c.b) + " 0.000005 0.000012";
    Set_Line(lines, 82, c.code == Code::EN ? "2 2 3 28.000000 14.000000" : "3 0 3 28.000000 14.000000", section);
    if (c.given_values) {
        Set_Line(lines, 83, "0 0 1 1 1 1 0", "0 0 0 1 1 1 0");
        const Grade& g = c.grade;
        Set_Line(lines, 100, "11", F(g.E * 1e3) + " " + F(g.E05 * 1e3) + " " + F(g.G * 1e3) + " " + F(g.fm * 1e3) +
                                       " " + F(g.ft * 1e3) + " " + F(g.fc * 1e3) + " " + F(g.fv * 1e3));
    }
    if (fire) Set_Line(lines, 84, "0 1 1 0 0 1 0", "0 1 1 1 " + std::to_string(fire) + " 1 0");
    // Fire exposure of the top, bottom, left and right face.
    if (top_protected) Set_Line(lines, 86, "0 0 0 0 ", "0 1 1 1 0.000000 0.000000 0.000000 0.000000");
    // B carries nothing: one span A to C.
    Set_Line(lines, 169, "1 1 0 0.000000", "3 0 0 0.000000");
    for (std::size_t bar : {139u, 177u})
        Set_Line(lines, bar, "1 1 0 6.000000 1.000000", "1 1 0 " + F(c.l_ef) + " 1.000000 0.000000 0.000000");
    const std::string bearing = c.kc90 > 0 ? "0 " + F(c.kc90) + " 120.000000 0.000000 0.000000 0     0"
                                           : "0 1.000000 120.000000 0.000000 0.000000 1     0";
    for (std::size_t support : {149u, 225u}) Set_Line(lines, support, "0 1.750000 120.000000", bearing);
    if (imposed > 0) {
        Set_Line(lines, 237, "3", "4");
        // After the wind's load case, the last of the actions.
        EXPECT_EQ(lines[280].rfind("0 0 2 0.000000 0.000000 0.325000", 0), 0u) << lines[280];
        const std::vector<std::string> action{
            "0x1 4 \xaeNutzlast\xaf 4 0", "0 2 1 1 2", "0", "1", "0x1 1 \xaeq\xaf 1 0", "-1", "0", "1", "2",
            "0 0 2 0.000000 0.000000 " + F(imposed) + " " + F(imposed) + " 0.000000 12.000000 1"};
        lines.insert(lines.begin() + 281, action.begin(), action.end());
    }
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    // The line loads of roofing, snow (whole span and each half) and wind.
    for (const double q : {2.0, 1.78, 0.325}) {
        const std::string was = " 0.000000 0.000000 " + F(q) + " " + F(q) + " ";
        const std::string to = " 0.000000 0.000000 " + F(q * c.load) + " " + F(q * c.load) + " ";
        for (std::size_t at = text.find(was); at != std::string::npos; at = text.find(was, at + to.size()))
            text.replace(at, was.size(), to);
    }
    return text;
}

// ---- The standard's values, by hand -------------------------------------

// Loads [kN/m]: permanent (roofing and self weight), snow, wind.
double G_Load(const Beam& c) { return 2.0 * c.load + 5.0 * c.b / 100 * c.h / 100; }
double S_Load(const Beam& c) { return 1.78 * c.load; }
double W_Load(const Beam& c) { return 0.325 * c.load; }

// The governing design load and its k_mod: the largest q_d / k_mod of the
// combinations (every check below is linear in q_d and divides by k_mod).
struct Design {
    double q, kmod;
};
Design Governing(const Beam& c) {
    const Design permanent{1.35 * G_Load(c), KMOD_PERMANENT};
    const Design snow{1.35 * G_Load(c) + 1.5 * S_Load(c) + 1.5 * 0.6 * W_Load(c), KMOD_SHORT};
    return permanent.q / permanent.kmod > snow.q / snow.kmod ? permanent : snow;
}

// Depth factor of the bending strength: DIN EN 1995-1-1, 3.2 (solid timber,
// h < 150 mm) and 3.3 (glulam, h < 600 mm); DIN 1052:2008, 7.3 (glulam;
// the increase of solid timber below 150 mm is allowed, not required, and
// the program does not take it).
double Kh(const Beam& c) {
    const double h = c.h * 10;
    if (c.code == Code::EN)
        return c.grade.glulam ? (h < 600 ? std::min(std::pow(600 / h, 0.1), 1.1) : 1.0)
                              : (h < 150 ? std::min(std::pow(150 / h, 0.2), 1.3) : 1.0);
    return c.grade.glulam && h < 600 ? std::min(std::pow(600 / h, 0.14), 1.1) : 1.0;
}

// Crack factor of the shear check: the German annex, NCI to 6.1.7 (2.0 /
// f_v,k for solid softwood, 2.5 / f_v,k for glulam); DIN 1052 has none.
double Kcr(const Beam& c) { return c.code == Code::EN ? (c.grade.glulam ? 2.5 : 2.0) / c.grade.fv : 1.0; }

// Saint-Venant torsion constant of a rectangle s × g (s <= g), by its series.
double Torsion_Constant(double s, double g) {
    double sum = 0;
    for (int n = 1; n < 100; n += 2) sum += std::tanh(n * PI * g / (2 * s)) / std::pow(n, 5);
    return s * s * s * g / 3 * (1 - 192 / std::pow(PI, 5) * s / g * sum);
}

// k_crit of a rectangle b × h [mm] on l_ef [m]: DIN EN 1995-1-1 (6.31),
// (6.30), (6.34); DIN 1052:2008 (68) to (70) are the same. G_0,05 as
// tabled (EN 14080 G_g,05), else G_mean E_0,05 / E_0,mean (2/3 G_mean of
// solid timber, 5/6 of glulam as DIN 1052 Tables F.5 and F.9 give it).
double Kcrit(double b, double h, double l_ef, const Grade& g) {
    const double Iz = h * b * b * b / 12, W = b * h * h / 6, G05 = g.G05 > 0 ? g.G05 : g.G * g.E05 / g.E;
    const double sigma_crit = PI * std::sqrt(g.E05 * Iz * G05 * Torsion_Constant(b, h)) / (l_ef * 1e3 * W);
    const double lambda = std::sqrt(g.fm / sigma_crit);
    return lambda <= 0.75 ? 1.0 : lambda <= 1.4 ? 1.56 - 0.75 * lambda : 1 / (lambda * lambda);
}

// Deflection at midspan [mm] of a uniform q [kN/m].
double Deflection(const Beam& c, double q) {
    const double EI = c.grade.E * 1e3 * (c.b / 100) * std::pow(c.h / 100, 3) / 12;  // kNm²
    return 5 * q * std::pow(L, 4) / (384 * EI) * 1e3;
}

// The expected values of the table "Tragfähigkeit Hauptträger" of a chapter:
// k_mod, the bending stress at midspan, the shear stress at A and the
// design strengths [N/mm²] with k_crit.
struct MainBeamValues {
    double kmod, sigma, tau, fm_d, fv_d, kcrit;
};

void Expect_Main_Beam_Table(const std::string& chapter, const MainBeamValues& e) {
    const auto at_A = Row_After(chapter, "Tragf\x84higkeit Haupttr\x84ger", "  A ");  // x, k_mod, sigma, tau, u
    ASSERT_EQ(at_A.size(), 5u);
    EXPECT_NEAR(at_A[1], std::round(e.kmod * 100) / 100, 1e-9);  // printed with two decimals
    EXPECT_NEAR(at_A[3], e.tau, 0.006);
    EXPECT_NEAR(at_A[4], e.tau / e.fv_d, 0.006);
    const auto max = Row_After(chapter, "Tragf\x84higkeit Haupttr\x84ger", " max");
    ASSERT_EQ(max.size(), 5u);
    EXPECT_NEAR(max[2], e.sigma, 0.006);
    EXPECT_NEAR(max[4], std::max(e.sigma / (e.kcrit * e.fm_d), e.tau / e.fv_d), 0.006);
}

class RectangleChecks : public ::testing::TestWithParam<Beam> {};

// Load-bearing capacity, bearing pressure and deflections of one component.
TEST_P(RectangleChecks, PrintTheStandardsValues) {
    const Beam& c = GetParam();
    Printed r;
    ASSERT_NO_FATAL_FAILURE(Run_Input(Input(c), 171, r));
    const Design d = Governing(c);
    const double b = c.b * 10, h = c.h * 10;  // mm

    // Lateral-torsional buckling: k_crit of each of the two bars (printed
    // under "k_m", the name DIN 1052 gives it).
    const double kcrit = Kcrit(b, h, c.l_ef, c.grade);
    for (const char* bar : {"   1   0.00", "   2   6.00"}) {
        const auto row = Row_After(r.print, "Haupttr\x84gerabschnitte", bar);  // x_E, l, l_ef, k_crit, ...
        ASSERT_GE(row.size(), 4u) << bar;
        EXPECT_NEAR(row[2], c.l_ef, 0.006) << bar;
        EXPECT_NEAR(row[3], kcrit, 0.0006) << bar;
    }

    // Bending at midspan (with k_h and k_crit), shear at A (with k_cr).
    const double M = d.q * L * L / 8, V = d.q * L / 2;
    const double sigma = M * 1e6 / (b * h * h / 6), fm_d = d.kmod * Kh(c) * c.grade.fm / GAMMA_M;
    const double tau = 1.5 * V * 1e3 / (Kcr(c) * b * h), fv_d = d.kmod * c.grade.fv / GAMMA_M;
    Expect_Main_Beam_Table(From(r.results, "Tragf\x84higkeitsnachweisergebnisse"),
                           {d.kmod, sigma, tau, fm_d, fv_d, kcrit});

    // Bearing pressure at A: l_ef = a + 30 mm (DIN EN 1995-1-1, 6.1.5; DIN
    // 1052:2008, 10.2.4), a = 120 mm. k_c,90 by the rules of both codes
    // (DIN EN 1995-1-1, 6.1.5; DIN 1052, 10.2.4): discrete supports with l1 =
    // 12000 − 120 = 11880 mm ≥ 2h: 1.5 solid softwood, 1.75 glulam (l =
    // 120 mm ≤ 400 mm).
    const double kc90 = c.kc90 > 0 ? c.kc90 : c.grade.glulam ? 1.75 : 1.5;
    const double A_ef = b * 150, fc90_d = d.kmod * c.grade.fc90 / GAMMA_M;
    // l_ef, A_ef, F, [k_c,90 by the rules], k_mod, f_c,90,d, sigma_c,90,d, u
    const auto bearing = Row_After(r.print, "Nachweis der Lagerpressung\n", "  A ");
    ASSERT_EQ(bearing.size(), c.kc90 > 0 ? 7u : 8u);
    EXPECT_NEAR(bearing[0], 150, 0.5);
    EXPECT_NEAR(bearing[1], A_ef, 0.5);
    EXPECT_NEAR(bearing[2], V * 1e3, 1.0);
    if (c.kc90 > 0) EXPECT_NE(r.print.find(" " + Fixed(kc90, 2) + "* "), std::string::npos);  // the user's value
    else EXPECT_NEAR(bearing[3], kc90, 1e-9);
    EXPECT_NEAR(bearing[bearing.size() - 4], d.kmod, 1e-9);
    EXPECT_NEAR(bearing[bearing.size() - 3], fc90_d, 0.006);
    EXPECT_NEAR(bearing[bearing.size() - 2], V * 1e3 / A_ef, 0.006);
    EXPECT_NEAR(bearing.back(), V * 1e3 / A_ef / (kc90 * fc90_d), 0.006);

    // Deflections at midspan, k_def = 0.6, psi2 = 0 for snow and wind; the
    // characteristic combination with snow leading.
    const double w_G = Deflection(c, G_Load(c)), w_Q = Deflection(c, S_Load(c) + 0.6 * W_Load(c));
    if (c.code == Code::EN) {
        // DIN EN 1995-1-1, 2.2.3 and 7.2 with the annex's limits l/300,
        // l/200, l/300: w_inst = w_G + w_Q, w_fin = w_inst + k_def w_G, and
        // w_net,fin = w_inst + w_creep - w_c with w_inst of the
        // characteristic combination, as the annex's set in use prints it
        // (no precamber: w_c = 0).
        const double w_inst = w_G + w_Q, w_fin = w_inst + KDEF * w_G, w_net = w_fin;
        const auto row = Row_After(r.results, "winst,z    wfin-", " max");
        ASSERT_EQ(row.size(), 11u);
        EXPECT_NEAR(row[2], w_inst, 0.02);
        EXPECT_NEAR(row[3], L * 1e3 / 300, 0.006);
        EXPECT_NEAR(row[5], w_fin, 0.02);
        EXPECT_NEAR(row[6], L * 1e3 / 200, 0.006);
        EXPECT_NEAR(row[8], w_net, 0.02);
        EXPECT_NEAR(row[9], L * 1e3 / 300, 0.006);
        EXPECT_NEAR(row[10], std::max({w_inst / (L * 1e3 / 300), w_fin / (L * 1e3 / 200), w_net / (L * 1e3 / 300)}),
                    0.006);
    } else {
        // DIN 1052:2008, 9.2: rare combination w_Q,inst <= l/300 (A) and
        // w_fin - w_G,inst = w_Q,inst + k_def w_G <= l/200 (B);
        // quasi-permanent w_fin = (1 + k_def) w_G <= l/200.
        const double wA = w_Q, wB = w_Q + KDEF * w_G, w_quasi = (1 + KDEF) * w_G;
        const auto rare = Row_After(r.results, "wA zul", " max");
        ASSERT_EQ(rare.size(), 8u);
        EXPECT_NEAR(rare[2], wA, 0.02);
        EXPECT_NEAR(rare[3], L * 1e3 / 300, 0.006);
        EXPECT_NEAR(rare[5], wB, 0.02);
        EXPECT_NEAR(rare[6], L * 1e3 / 200, 0.006);
        EXPECT_NEAR(rare[7], std::max(wA / (L * 1e3 / 300), wB / (L * 1e3 / 200)), 0.006);
        const auto quasi = Row_After(r.results, "w max    w zul      u", " max");
        ASSERT_EQ(quasi.size(), 5u);
        EXPECT_NEAR(quasi[2], w_quasi, 0.02);
        EXPECT_NEAR(quasi[3], L * 1e3 / 200, 0.006);
        EXPECT_NEAR(quasi[4], w_quasi / (L * 1e3 / 200), 0.006);
    }
    Expect_No_Verdict_On_Zero(r.print);
}

std::string Case_Name(const Beam& c) {
    return std::string(c.code == Code::EN ? "En" : "Din") + (c.grade.glulam ? "Glulam" : "Solid");
}

// b, h [cm], l_ef [m], k_c,90 (0: by the rules), material values given,
// load factor.
INSTANTIATE_TEST_SUITE_P(
    Matrix, RectangleChecks,
    ::testing::Values(
        // k_h of solid timber below 150 mm, braced against tipping.
        Beam{Code::EN, C24_EN, 10, 14, 0.1, 1.5, false, 0.1},
        // A deep C24 beam that tips: 1.56 - 0.75 lambda_rel,m.
        Beam{Code::EN, C24_EN, 10, 40, 6.0, 0, true, 1.0},
        // Glulam: k_h of 560 mm, k_crit of h/b = 4 on 8 m.
        Beam{Code::EN, GL24H_EN, 14, 56, 8.0, 1.75, true, 0.8},
        Beam{Code::EN, GL24H_EN, 14, 28, 0.1, 0, false, 0.3},
        // DIN 1052: solid timber braced, k_c,90 by the rules.
        Beam{Code::DIN, C24_DIN, 12, 24, 0.1, 0, false, 0.3},
        Beam{Code::DIN, C24_DIN, 10, 40, 6.0, 1.25, true, 1.0},
        // Glulam of 280 mm (k_h capped at 1.1) that tips: 1 / lambda_rel,m².
        Beam{Code::DIN, GL24H_DIN, 7, 28, 12.0, 0, true, 0.1}),
    [](const ::testing::TestParamInfo<Beam>& info) {
        const Beam& c = info.param;
        return Case_Name(c) + std::to_string(static_cast<int>(c.b)) + "x" + std::to_string(static_cast<int>(c.h)) +
               (c.l_ef > 0.1 ? "Tipping" : "");
    });

// Fire, by the reduced cross-section method of DIN EN 1995-1-2 (4.2.2):
// d_ef = beta_n t + d0 with d0 = 7 mm (t >= 20 min), beta_n of Table 3.1
// (0.8 mm/min solid softwood, 0.7 glulam); f_d,fi = k_fi f_k with k_fi of
// Table 2.1 (1.25 solid timber, 1.15 glulam), k_mod,fi = 1, gamma_M,fi = 1;
// the accidental combination of DIN EN 1990 (6.11b) with psi2,1 for the
// leading action, as the annex set's option for the fire situation takes
// it: G + psi2 Q with psi2 = 0.3 of an imposed load of category A and 0
// of snow and wind (DIN EN 1990/NA Table NA.A.1.1); k_crit of the residual
// section with the 20 % fractiles (k_fi cancels in lambda_rel,m).
// Under DIN 1052 (the fire rules of DIN 4102-22, reduced properties):
// k_mod,fi = 1 - p / (225 A_r) of the residual section (p [m], A_r [m²]) on
// the bending strength k_fi k_h f_m,k; the accidental combination of DIN
// 1055-100 G + psi1,1 Q_k,1 + psi2,i Q_k,i (Table A.2: category A 0.5 and
// 0.3, snow 0.2 and 0, wind 0.5 and 0), the largest of snow, wind or the
// imposed load leading. The program's rules there are on the safe side of the standard's
// in two ways, which the test states: the residual section of this method
// is also charred to d_ef (the standard takes d_char,n = beta_n t) and the
// shear strength in fire is f_v,k (the standard takes k_fi f_v,k).
struct FireCase {
    Beam beam;
    int minutes;
    bool top_protected;    // else four sides exposed
    double imposed = 0;    // kN/m, category A
};

class RectangleFire : public ::testing::TestWithParam<FireCase> {};

TEST_P(RectangleFire, PrintsTheResidualSectionsValues) {
    const FireCase& f = GetParam();
    const Beam& c = f.beam;
    const bool en = c.code == Code::EN;
    Printed r;
    ASSERT_NO_FATAL_FAILURE(Run_Input(Input(c, f.minutes, f.top_protected, f.imposed), 171, r));
    const double beta = c.grade.glulam ? 0.7 : 0.8, kfi = c.grade.glulam ? 1.15 : 1.25;
    const double d_ef = beta * f.minutes + 7;
    EXPECT_NE(r.print.find("d\xce\\f\xcer = " + Fixed(d_ef / 10, 2) + " cm"), std::string::npos);
    const double b = c.b * 10 - 2 * d_ef, h = c.h * 10 - (f.top_protected ? 1 : 2) * d_ef;  // mm
    const double Q = f.imposed;
    const double q = en ? G_Load(c) + 0.3 * Q
                        : G_Load(c) + std::max({0.2 * S_Load(c) + 0.3 * Q, 0.5 * W_Load(c) + 0.3 * Q, 0.5 * Q});
    const double M = q * L * L / 8, V = q * L / 2;
    const double sigma = M * 1e6 / (b * h * h / 6), tau = 1.5 * V * 1e3 / (Kcr(c) * b * h);
    const double perimeter = f.top_protected ? b + 2 * h : 2 * (b + h);  // of the exposed faces, mm
    const double kmod_fi = en ? 1.0 : 1 - perimeter * 1e-3 / (225 * b * h * 1e-6);
    const double fm_fi = kfi * kmod_fi * c.grade.fm * (en ? 1.0 : Kh(c)), fv_fi = (en ? kfi : 1.0) * c.grade.fv;
    const double kcrit = Kcrit(b, h, c.l_ef, c.grade);
    // The k_mod column shows the modification factor of the bending
    // strength in fire: k_mod,fi.
    Expect_Main_Beam_Table(From(r.results, "Brandschutznachweisergebnisse"),
                           {kmod_fi, sigma, tau, fm_fi, fv_fi, kcrit});
}

INSTANTIATE_TEST_SUITE_P(Matrix, RectangleFire,
                         ::testing::Values(
                             // A C24 beam braced against tipping, charred on four sides.
                             FireCase{Beam{Code::EN, C24_EN, 12, 24, 0.1, 1.5, false, 0.3}, 30, false},
                             // A glulam roof beam under its roof that tips in fire.
                             FireCase{Beam{Code::EN, GL24H_EN, 14, 56, 8.0, 1.75, true, 0.8}, 30, true},
                             FireCase{Beam{Code::DIN, C24_DIN, 12, 24, 0.1, 0, false, 0.3}, 30, false},
                             FireCase{Beam{Code::DIN, GL24H_DIN, 14, 56, 8.0, 1.5, true, 0.8}, 30, true},
                             // 60 minutes with an imposed load beside snow and wind: in
                             // DIN EN 1995-1-2 psi2 of the imposed load, leading or not.
                             FireCase{Beam{Code::EN, C24_EN, 20, 36, 0.1, 0, false, 0.3}, 60, false, 0.45},
                             FireCase{Beam{Code::EN, GL24H_EN, 16, 48, 0.1, 0, false, 0.3}, 60, true, 1.5},
                             // DIN 1052: snow leading with the imposed load's psi2 (0.107 + 0.09
                             // kN/m against 0.15 of its own lead), then the imposed load leading
                             // with psi1 (0.75 against 0.107 + 0.45).
                             FireCase{Beam{Code::DIN, C24_DIN, 20, 36, 0.1, 0, false, 0.3}, 60, false, 0.3},
                             FireCase{Beam{Code::DIN, GL24H_DIN, 16, 48, 0.1, 0, false, 0.3}, 60, true, 1.5}),
                         [](const ::testing::TestParamInfo<FireCase>& info) {
                             return Case_Name(info.param.beam) + std::to_string(info.param.minutes) + "Minutes";
                         });

}  // namespace
}  // namespace check_matrix_rect_tests
