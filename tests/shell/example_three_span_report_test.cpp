// The printed report of the three-span nailed floor girder
// (examples/three-span-nailed) read as a checking engineer reads it: the
// quick start runs on a copy of the component, and the print files' tables
// are compared with a calculation by hand:
//  - the T-section by DIN EN 1995-1-1 Annex B: gamma_1 = 1 / (1 + pi^2 E1 A1
//    s / (K l^2)) (B.5), a_2 (B.6), (EI)_ef (B.1) with K_ser = rho_m^1.5
//    d^0.8 / 30 (Table 7.1, nails not predrilled), K_u = 2/3 K_ser (2.2.2),
//    the final state with E / (1 + psi2 kdef) and K / (1 + 2 psi2 kdef)
//    (2.3.2.2, psi2 = 1.0: the permanent action governs), s = a1 / rows;
//    l = 0.8 of each outer span of the continuous beam, 2 x 1.0 m for the
//    part from B to the hinge, which carries the hinge as a cantilever, 0.8
//    x 4.0 m for the part hung on it from the hinge to D, which goes on over
//    D to E, the end span of the continuous beam C-D-E; the
//    creep of the deflections with E / (1 + kdef) and K_ser / (1 + 2 kdef);
//  - the hinged three-span system with the spring under D by a small
//    stiffness matrix of beam elements with the web's shear deformation
//    (Timoshenko elements, G A_w = 690 N/mm² x 120 x 240 mm²; the hinge as
//    two rotations of one node), mean stiffnesses of beam and spring;
//  - the imposed load span by span: a variable action's load cases enter
//    where they are unfavourable (DIN EN 1990 (6.10), 1.35 G + 1.5 Q);
//  - stresses of the parts (B.7), (B.8), checked by (6.17)/(6.19), the
//    nail force (B.10) against kmod R_k / gamma_M of the annex's simplified
//    method (NA.8.2.4, gamma_M = 1.1), bearing pressure by 6.1.5 and the
//    deflections of 7.2.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "shell_fixture.h"
#include "model/timber_element.h"
#include "support/test_folder.h"

namespace example_three_span_report_tests {
namespace {

// The numbers of every row that starts with `label` after `title` and
// before `end` (the end of the text without one).
std::vector<std::vector<double>> rows_after(const std::string& text, const std::string& title,
                                            const std::string& label, const std::string& end = "") {
    std::vector<std::vector<double>> rows;
    std::size_t at = text.find(title);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << title;
        return rows;
    }
    const std::size_t stop = end.empty() ? std::string::npos : text.find(end, at + title.size());
    for (std::size_t next; at < stop && (next = text.find('\n', at)) != std::string::npos; at = next + 1) {
        const std::string line = text.substr(at, next - at);
        if (line.rfind(label, 0) != 0) continue;
        std::istringstream in(line.substr(label.size()));
        std::vector<double> v;
        for (std::string word; in >> word;) {
            char* tail = nullptr;
            const double d = std::strtod(word.c_str(), &tail);
            if (tail != word.c_str() && (*tail == 0 || *tail == '\xce')) v.push_back(d);
        }
        rows.push_back(v);
    }
    if (rows.empty()) ADD_FAILURE() << "no row " << label << " after " << title;
    return rows;
}

std::vector<double> row_after(const std::string& text, const std::string& title, const std::string& label,
                              const std::string& end = "") {
    auto rows = rows_after(text, title, label, end);
    return rows.empty() ? std::vector<double>{} : rows.front();
}

std::string fixed(double v, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    return text;
}

// Annex B of DIN EN 1995-1-1: a web (part 2) under a nailed flange (part 1).
struct TSection {
    double E = 11000;                      // N/mm², E0,mean of C24
    double b1 = 300, h1 = 50, b2 = 120, h2 = 240;
    double K = 0, s = 70.0 / 3;            // N/mm, mm: a1 = 70 mm, three rows
    double gamma1 = 0, a1 = 0, a2 = 0, EI = 0;
    TSection solved(double l) const {
        TSection t = *this;
        const double A1 = b1 * h1, A2 = b2 * h2, pi = std::acos(-1.0);
        t.gamma1 = 1 / (1 + pi * pi * E * A1 * s / (K * l * l));                              // (B.5)
        t.a2 = t.gamma1 * E * A1 * (h1 + h2) / (2 * (t.gamma1 * E * A1 + E * A2));            // (B.6)
        t.a1 = (h1 + h2) / 2 - t.a2;
        t.EI = E * (b1 * h1 * h1 * h1 / 12 + t.gamma1 * A1 * t.a1 * t.a1) + E * (b2 * h2 * h2 * h2 / 12 + A2 * t.a2 * t.a2);
        return t;
    }
    // Normal stress (N/mm², tension positive) of part 1 or 2 under M (kNm,
    // sagging positive) by (B.7), bending stress by (B.8); the flange lies
    // above the neutral axis, the web's centre below it.
    double sigma(int part, double M) const { return (part == 1 ? -gamma1 * a1 : a2) * E * M * 1e6 / EI; }
    double sigma_m(int part, double M) const { return 0.5 * E * (part == 1 ? h1 : h2) * std::fabs(M) * 1e6 / EI; }
    // Nail force (N) of one nail by (B.10) under V (kN).
    double nail(double V) const { return gamma1 * E * b1 * h1 * a1 * s * std::fabs(V) * 1e3 / EI; }
};

// The girder: nodes A (0), B (4.5), the hinge (5.5), D (9.5, spring), E
// (14.0); elements A-B, B-hinge, hinge-D, D-E. Degrees of freedom: w and
// the slope per node, the hinge with one slope on each side. Loads down,
// w down (m), reactions up (kN).
struct Girder {
    std::array<double, 5> x{0, 4.5, 5.5, 9.5, 14.0};
    std::array<double, 4> EI{};   // kNm²
    double GA = 690e3 * 0.12 * 0.24;   // kN, the web's shear stiffness
    double c = 4000;              // kN/m
    static constexpr std::array<std::array<int, 4>, 4> dof{{{0, 1, 2, 3}, {2, 3, 4, 5}, {4, 6, 7, 8}, {7, 8, 9, 10}}};

    struct Result {
        std::array<double, 11> u{};
        std::array<double, 4> q{};
        std::array<double, 4> R{};   // A, B, D, E
    };

    // The beam element with shear deformation, phi = 12 EI / (GA L²).
    static std::array<std::array<double, 4>, 4> k(double L, double EI, double GA) {
        const double phi = 12 * EI / (GA * L * L), a = EI / (L * L * L * (1 + phi));
        return {{{12 * a, 6 * L * a, -12 * a, 6 * L * a},
                 {6 * L * a, (4 + phi) * L * L * a, -6 * L * a, (2 - phi) * L * L * a},
                 {-12 * a, -6 * L * a, 12 * a, -6 * L * a},
                 {6 * L * a, (2 - phi) * L * L * a, -6 * L * a, (4 + phi) * L * L * a}}};
    }
    Result solve(const std::array<double, 4>& q) const {
        std::array<std::array<double, 11>, 11> K{};
        std::array<double, 11> F{};
        for (std::size_t e = 0; e < 4; ++e) {
            const double L = x[e + 1] - x[e];
            const auto ke = k(L, EI[e], GA);
            const std::array<double, 4> f{q[e] * L / 2, q[e] * L * L / 12, q[e] * L / 2, -q[e] * L * L / 12};
            for (std::size_t i = 0; i < 4; ++i) {
                F[static_cast<std::size_t>(dof[e][i])] += f[i];
                for (std::size_t j = 0; j < 4; ++j)
                    K[static_cast<std::size_t>(dof[e][i])][static_cast<std::size_t>(dof[e][j])] += ke[i][j];
            }
        }
        K[7][7] += c;
        // Supports A, B, E fixed: w = 0 (rows and columns replaced).
        auto Kfull = K;
        for (std::size_t s : {0u, 2u, 9u}) {
            for (std::size_t j = 0; j < 11; ++j) K[s][j] = K[j][s] = 0;
            K[s][s] = 1;
            F[s] = 0;
        }
        // Gauss elimination with partial pivoting.
        std::array<double, 11> b = F;
        for (std::size_t i = 0; i < 11; ++i) {
            std::size_t p = i;
            for (std::size_t r = i + 1; r < 11; ++r)
                if (std::fabs(K[r][i]) > std::fabs(K[p][i])) p = r;
            std::swap(K[i], K[p]);
            std::swap(b[i], b[p]);
            for (std::size_t r = i + 1; r < 11; ++r) {
                const double f = K[r][i] / K[i][i];
                for (std::size_t j = i; j < 11; ++j) K[r][j] -= f * K[i][j];
                b[r] -= f * b[i];
            }
        }
        Result res;
        res.q = q;
        for (std::size_t i = 11; i-- > 0;) {
            double s = b[i];
            for (std::size_t j = i + 1; j < 11; ++j) s -= K[i][j] * res.u[j];
            res.u[i] = s / K[i][i];
        }
        // Reactions: what the supports add to the nodal loads.
        std::array<double, 11> load{};
        for (std::size_t e = 0; e < 4; ++e) {
            const double L = x[e + 1] - x[e];
            const std::array<double, 4> f{q[e] * L / 2, q[e] * L * L / 12, q[e] * L / 2, -q[e] * L * L / 12};
            for (std::size_t i = 0; i < 4; ++i) load[static_cast<std::size_t>(dof[e][i])] += f[i];
        }
        auto internal = [&](std::size_t r) {
            double s = 0;
            for (std::size_t j = 0; j < 11; ++j) s += Kfull[r][j] * res.u[j];
            return s;
        };
        res.R = {load[0] - internal(0), load[2] - internal(2), c * res.u[7], load[9] - internal(9)};
        // The spring's row: K includes c, so c u = load - (K - c) u is the same.
        return res;
    }
    // Moment (kNm, sagging positive) and shear (kN) by statics from the left;
    // `left` takes the side just left of a support.
    double M(const Result& r, double at) const {
        const std::array<double, 4> xs{x[0], x[1], x[3], x[4]};
        double m = 0;
        for (std::size_t i = 0; i < 4; ++i)
            if (xs[i] < at) m += r.R[i] * (at - xs[i]);
        for (std::size_t e = 0; e < 4; ++e) {
            const double a = x[e], b = std::min(x[e + 1], at);
            if (b > a) m -= r.q[e] * (b - a) * (at - (a + b) / 2);
        }
        return m;
    }
    double V(const Result& r, double at, bool left) const {
        const std::array<double, 4> xs{x[0], x[1], x[3], x[4]};
        double v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            if (xs[i] < at || (!left && xs[i] <= at)) v += r.R[i];
        for (std::size_t e = 0; e < 4; ++e) {
            const double a = x[e], b = std::min(x[e + 1], at);
            if (b > a) v -= r.q[e] * (b - a);
        }
        return v;
    }
    // Deflection (mm, down) at `at`: the element's shape functions with
    // shear deformation and the deflection of the clamped element under its
    // load, q x² (L - x)² / (24 EI) + q x (L - x) / (2 GA).
    double w(const Result& r, double at) const {
        std::size_t e = 0;
        while (e < 3 && at > x[e + 1]) ++e;
        const double L = x[e + 1] - x[e], t = (at - x[e]) / L, xi = at - x[e];
        const double phi = 12 * EI[e] / (GA * L * L), f = 1 / (1 + phi);
        const auto& d = dof[e];
        const double N1 = f * (1 - 3 * t * t + 2 * t * t * t + phi * (1 - t)),
                     N2 = f * L * (t - 2 * t * t + t * t * t + phi * (t - t * t) / 2),
                     N3 = f * (3 * t * t - 2 * t * t * t + phi * t),
                     N4 = f * L * (t * t * t - t * t - phi * (t - t * t) / 2);
        const double hom = N1 * r.u[static_cast<std::size_t>(d[0])] + N2 * r.u[static_cast<std::size_t>(d[1])] +
                           N3 * r.u[static_cast<std::size_t>(d[2])] + N4 * r.u[static_cast<std::size_t>(d[3])];
        return 1e3 * (hom + r.q[e] * xi * xi * (L - xi) * (L - xi) / (24 * EI[e]) + r.q[e] * xi * (L - xi) / (2 * GA));
    }
};

class ThreeSpanReportTest : public ShellTest {};

TEST_F(ThreeSpanReportTest, PrintsTheHandValuesOfEveryCheck) {
    const std::string input = std::string(BRTH_SOURCE_DIR) + "/examples/three-span-nailed/beam-.INP";
    // The component as the engineer gave it: spans, spring, parts, nails.
    Open_Component(input, "172");
    ASSERT_EQ(Component_Settings().Component_Variant, VARIANT_BUILT_UP);
    ASSERT_EQ(Count_Bars(), 5);
    Girder girder;
    ASSERT_EQ(Bar_At_Index(3)->element->fixity[0], FIXITY_SPRING);
    girder.c = Bar_At_Index(3)->element->springs[0];
    EXPECT_EQ(girder.c, 4000);
    const double d = Bar_At_Index(0)->element->d;
    EXPECT_EQ(d, 5.5);

    // The run, and its print files.
    TestFolder work;
    Write_All(work / "beam-.INP", Read_All(input));
    RunOptions o;
    o.args = {work / "beam"};
    o.script = Read_All(std::string(BRTH_SOURCE_DIR) + "/data/scripts/report.script");
    o.application = 172;
    const RunResult run = Run_Program(work, o);
    ASSERT_EQ(run.code, 0) << run.out << run.log;
    const std::string print = Read_All(work / "beam_VUR.KAV");
    const std::string results = Read_All(work / "beam_ERG.KAV");
    ASSERT_FALSE(print.empty());
    ASSERT_FALSE(results.empty());

    // Annex B: the section of the outer spans (4.5 m), each a span of a
    // continuous beam with l = 0.8 of the span, and of the two parts of the
    // middle span the hinge divides: B to the hinge, 1.0 m, carries the
    // hinge as a cantilever (the beam goes on over B and over D, and of the
    // two parts that could carry it the shorter does), l = 2 x 1.0 m; the
    // hinge to D, 4.0 m, hangs on it and goes on over D to E, the end span
    // of the continuous beam C-D-E, l = 0.8 x 4.0 m; for
    // serviceability (K_ser), the ultimate initial state (K_u) and the
    // ultimate final state (psi2 = 1.0 of the governing permanent action by
    // 2.3.2.2 (2), as the component gives it, kdef = 0.6).
    const double l_side = 0.8 * 4500;
    const std::array<double, 5> l_bar{0, l_side, 2 * 1000, 0.8 * 4000, l_side};   // mm, bars 1 to 4
    TSection ser;
    ser.K = std::pow(420.0, 1.5) * std::pow(d, 0.8) / 30;   // 1122.6 N/mm
    TSection uls = ser;
    uls.K = 2.0 / 3 * ser.K;
    TSection fin = uls;
    fin.E = ser.E / (1 + 1.0 * 0.6);
    fin.K = uls.K / (1 + 2 * 1.0 * 0.6);
    // The creep of the deflections: each part with E / (1 + kdef), the
    // nails' slip with K_ser / (1 + 2 kdef).
    TSection creep = ser;
    creep.E = ser.E / (1 + 0.6);
    creep.K = ser.K / (1 + 2 * 0.6);
    // The creep of the bending share of a part of length l, as the parts
    // and the nails make it; the web's shear creeps with the web's kdef =
    // 0.6.
    auto creep_of = [&](double l) { return ser.solved(l).EI / creep.solved(l).EI - 1; };
    struct Table {
        const char* title;
        const TSection& t;
    };
    for (const Table& table : {Table{"Steifigkeitswerte Gebrauchsf\x84higkeit Anfangszustand", ser},
                               Table{"Steifigkeitswerte Tragf\x84higkeit Anfangszustand", uls},
                               Table{"Steifigkeitswerte Tragf\x84higkeit Endzustand", fin}}) {
        for (int bar = 1; bar <= 4; ++bar) {
            SCOPED_TRACE(std::string(table.title) + " bar " + std::to_string(bar));
            const double l = l_bar[static_cast<std::size_t>(bar)];
            const TSection h = table.t.solved(l);
            const auto row = row_after(print, table.title, "   " + std::to_string(bar));
            ASSERT_GE(row.size(), 7u);
            // The length of the gamma method (m), then a_2 (B.6) and a_1 =
            // (h1 + h2)/2 - a_2, both positive here.
            EXPECT_NEAR(row[0], l / 1000, 0.006);
            EXPECT_NEAR(row[2], h.a2, 0.06);
            EXPECT_NEAR(row[3], h.K, 0.6);
            EXPECT_NEAR(row[4], h.gamma1, 6e-5);
            EXPECT_NEAR(row[5], h.a1, 0.06);
            EXPECT_NEAR(row[6], h.EI / 1e9, 1e-4 * h.EI / 1e9 + 0.05);   // kNm², one decimal
            // I_ef = EI_ef / E in cm⁴ (the initial load-bearing state).
            if (&table.t == &uls) {
                ASSERT_GE(row.size(), 8u);
                EXPECT_NEAR(row[7], h.EI / h.E / 1e4, 1e-4 * h.EI / h.E / 1e4 + 0.05);
            }
            // The creep of the two shares of the final deflections
            // (serviceability): the bending, the web's shear.
            if (&table.t == &ser) {
                ASSERT_GE(row.size(), 9u);
                EXPECT_NEAR(row[7], creep_of(l), 6e-5);
                EXPECT_NEAR(row[8], 0.6, 1e-9);
            } else {
                // The web's shear of the load-bearing states as the check
                // takes it (B.9): the depth h = h2/2 + a2 of the web below
                // the neutral axis, and A_q = V / tau_2,max = 2 (EI)_ef /
                // (E2 h²) of the T (no part below the web). Bar 1 initial:
                // h = 120 + 13.88 = 133.88 mm, A_q = 22242 mm².
                ASSERT_GE(row.size(), 10u);
                const double depth = h.h2 / 2 + h.a2;
                EXPECT_NEAR(row[8], depth, 0.006);
                const double Aq = 2 * h.EI / (h.E * depth * depth);
                EXPECT_NEAR(row[9], Aq, 1e-4 * Aq + 0.006);
            }
        }
    }
    // The nails: R_k by the annex's simplified method (NA.8.2.4),
    // sqrt(2 M_y,Rk f_h,k d), M_y,Rk = 0.3 f_u d^2.6, f_h,k = 0.082 rho_k
    // d^-0.3, f_u = 600 N/mm², rho_k = 350 kg/m³; gamma_M = 1.1 printed and used.
    const double Rk = std::sqrt(2 * 0.3 * 600 * std::pow(d, 2.6) * 0.082 * 350 * std::pow(d, -0.3) * d);
    EXPECT_NE(print.find(" = " + fixed(Rk, 1) + " N"), std::string::npos) << Rk;
    EXPECT_NE(print.find(" = " + fixed(ser.K, 0) + " N/mm"), std::string::npos);
    EXPECT_NE(print.find("M\xcer = 1.10,"), std::string::npos);
    const double kmod = 0.8, Rd = kmod * Rk / 1.1;
    // The nails carry no head diameter in the input: none is printed
    // (rather than "d_k = 0.0 mm").
    EXPECT_NE(print.find("Nagel, 5.5 x 140.0 mm, nicht vorgebohrt"), std::string::npos);
    EXPECT_EQ(print.find("d\xce\\k\xcer = 0.0 mm"), std::string::npos);
    // The support table lists every node at its letter and position: the
    // four supports, and the hinge C (x = 4.5 + 1.0 m) holding nothing, with
    // "-" for both fixities, no spring values, no bearing width or depth.
    auto nodes = rows_after(print, "Lagerkoordinaten", "     ", "#END_OF_TEXT");
    nodes.erase(std::remove_if(nodes.begin(), nodes.end(), [](const auto& r) { return r.empty(); }), nodes.end());  // units
    ASSERT_EQ(nodes.size(), 5u);
    const double at[] = {0.0, 4.5, 5.5, 9.5, 14.0};
    for (std::size_t i = 0; i < 5; ++i) {
        ASSERT_FALSE(nodes[i].empty());
        EXPECT_NEAR(nodes[i][0], at[i], 1e-9);
    }
    for (const char* letter : {"     A  ", "     B  ", "     C  ", "     D  ", "     E  "})
        EXPECT_NE(print.find(letter, print.find("Lagerkoordinaten")), std::string::npos) << letter;
    EXPECT_NE(print.find("     C         5.50   ----   ----    ----       ----      -     - \n",
                         print.find("Lagerkoordinaten")),
              std::string::npos);

    // The loads: floor build-up 1.6 kN/m² on 1.25 m plus the self weight of
    // the parts (4.2 kN/m³ x 0.0438 m²); imposed 1.5 kN/m² on 1.25 m, one
    // load case per span.
    const double g = 2.0 + 4.2 * 0.0438, q = 1.5 * 1.25;
    const TSection side = ser.solved(l_side), cantilever = ser.solved(l_bar[2]), suspended = ser.solved(l_bar[3]);
    girder.EI = {side.EI / 1e9, cantilever.EI / 1e9, suspended.EI / 1e9, side.EI / 1e9};
    const Girder::Result G = girder.solve({g, g, g, g});
    const std::array<Girder::Result, 3> Q{girder.solve({q, 0, 0, 0}), girder.solve({0, q, q, 0}),
                                          girder.solve({0, 0, 0, q})};
    const char* supports[] = {"  A", "  B", "  D", "  E"};
    const char* titles[] = {"Lastfall 1: g", "Lastfall 1: q, Feld 1", "Lastfall 2: q, Feld 2", "Lastfall 3: q, Feld 3"};
    for (int lc = 0; lc < 4; ++lc) {
        SCOPED_TRACE(titles[lc]);
        const Girder::Result& r = lc == 0 ? G : Q[static_cast<std::size_t>(lc - 1)];
        const std::size_t at = results.find(titles[lc]);
        ASSERT_NE(at, std::string::npos);
        const std::string part = results.substr(at);   // the tables come first after the title
        for (std::size_t i = 0; i < 4; ++i) {
            const auto row = row_after(part, "Lagerkr", supports[i]);
            ASSERT_EQ(row.size(), 2u) << supports[i];
            EXPECT_NEAR(row[1], -r.R[i], 0.006) << supports[i];   // printed: the force on the support, down negative
        }
        // The support moments at B and D (the hinge carries none).
        EXPECT_NEAR(row_after(part, "Schnittgr\x94\xe1" "en\n", "  B")[1], girder.M(r, 4.5), 0.006);
        EXPECT_NEAR(row_after(part, "Schnittgr\x94\xe1" "en\n", "  D")[1], girder.M(r, 9.5), 0.006);
        EXPECT_NEAR(row_after(part, "Schnittgr\x94\xe1" "en\n", "  C")[1], 0.0, 0.006);
        // The spring's settlement R_D / c.
        EXPECT_NEAR(row_after(part, "Durchbiegung\n", "  D")[1], 1e3 * r.R[2] / girder.c, 0.006);
    }

    // Design envelopes: 1.35 G + 1.5 of each span's imposed load where it
    // is unfavourable, 1.0 G where G relieves.
    auto envelope = [&](auto effect) {
        const double e_g = effect(G);
        double up = 0, down = 0;
        for (const auto& r : Q) {
            up += std::max(effect(r), 0.0);
            down += std::min(effect(r), 0.0);
        }
        return std::array<double, 2>{(e_g < 0 ? 1.35 : 1.0) * e_g + 1.5 * down, (e_g > 0 ? 1.35 : 1.0) * e_g + 1.5 * up};
    };
    const std::string ultimate = results.substr(results.find("Tragf\x84higkeitsnachweisergebnisse"));
    const auto M_B = envelope([&](const Girder::Result& r) { return girder.M(r, 4.5); });
    const auto M_D = envelope([&](const Girder::Result& r) { return girder.M(r, 9.5); });
    const auto row_B = row_after(ultimate, "Schnittgr\x94\xe1" "en (Extremwerte)", "  B");
    const auto row_D = row_after(ultimate, "Schnittgr\x94\xe1" "en (Extremwerte)", "  D");
    ASSERT_EQ(row_B.size(), 5u);
    ASSERT_EQ(row_D.size(), 5u);
    EXPECT_NEAR(row_B[1], M_B[0], 0.006);
    EXPECT_NEAR(row_B[2], M_B[1], 0.006);
    EXPECT_NEAR(row_D[1], M_D[0], 0.006);
    EXPECT_NEAR(row_D[2], M_D[1], 0.006);

    // Bearing pressure (6.1.5): 120 mm supports, l_ef = a + 30 mm on each
    // side where the beam goes on, the web's 120 mm, kc,90 = 1.5 of solid
    // softwood on discrete supports, fc,90,k = 2.5 N/mm².
    const double fc90_d = kmod * 2.5 / 1.3;
    double u_bearing = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(supports[i]);
        const auto R = envelope([&](const Girder::Result& r) { return r.R[i]; });
        const double l_ef = i == 0 || i == 3 ? 150 : 180, A = 120 * l_ef, u = R[1] * 1e3 / A / (1.5 * fc90_d);
        const auto row = row_after(print, "Nachweis der Lagerpressung\n", supports[i]);
        ASSERT_EQ(row.size(), 7u);
        EXPECT_NEAR(row[0], l_ef, 0.5);
        EXPECT_NEAR(row[1], A, 0.5);
        EXPECT_NEAR(row[2], R[1] * 1e3, 2.0);
        EXPECT_NEAR(row[4], fc90_d, 0.006);
        EXPECT_NEAR(row[6], u, 0.006);
        u_bearing = std::max(u_bearing, u);
    }
    EXPECT_NE(print.find("(u = " + fixed(u_bearing, 3) + ") erf\x81llt"), std::string::npos) << u_bearing;

    // The compressed lower edge: the floor holds the flange; the web's
    // lower edge is compressed in the hogging zones and held at the
    // supports only. l_ef of each bar covers the hogging zone next to its
    // support (where M_min < 0), kc by (6.25)-(6.29) with
    // lambda = l_ef sqrt(12) / b of the web, E0,05 = 7333 N/mm² and
    // fc,0,k = 21 N/mm² of the component's C24.
    struct Bar {
        const char* label;
        double from, to, support;
    };
    const Bar bars[] = {{"   1   0.00", 0.0, 4.5, 4.5}, {"   2   4.50", 4.5, 5.5, 4.5},
                        {"   3   5.50", 5.5, 9.5, 9.5}, {"   4   9.50", 9.5, 14.0, 9.5}};
    std::array<double, 4> kc_bar{};   // k_c of each bar by hand
    for (const Bar& b : bars) {
        SCOPED_TRACE(b.label);
        const auto row = row_after(print, "Tr\x84gerabschnitte", b.label);
        // x_E, l, l_ef, i_z, k, lambda, lambda_rel,c, k_c, l_v, s_ef
        ASSERT_EQ(row.size(), 10u);
        const double l_ef = row[2];
        double hogging = 0;
        for (int k = 0; k <= 400; ++k) {
            const double x = b.from + (b.to - b.from) * k / 400;
            if (envelope([&](const Girder::Result& r) { return girder.M(r, x); })[0] < -1e-9)
                hogging = std::max(hogging, std::fabs(x - b.support));
        }
        EXPECT_GE(l_ef + 1e-9, hogging);
        const double pi = std::acos(-1.0), lambda = 1000 * l_ef * std::sqrt(12.0) / 120;
        const double rel = lambda / pi * std::sqrt(21 / 7333.33), k = 0.5 * (1 + 0.2 * (rel - 0.3) + rel * rel);
        const double kc = rel <= 0.3 ? 1.0 : 1 / (k + std::sqrt(k * k - rel * rel));
        // i = b / sqrt(12) (the program rounds it to 0.289 b: 0.1 %).
        EXPECT_NEAR(row[3], 120 / std::sqrt(12.0), 0.002 * 120 / std::sqrt(12.0));
        EXPECT_NEAR(row[4], k, 0.002 * k);
        EXPECT_NEAR(row[5], lambda, 0.002 * lambda);
        EXPECT_NEAR(row[6], rel, 0.002 * rel);
        EXPECT_NEAR(row[7], kc, 0.003);
        kc_bar[static_cast<std::size_t>(&b - bars)] = kc;
    }

    // Load-bearing at B: left of B the nails of the outer span's section
    // govern (B.10); right of B those of the part that carries the hinge
    // (l = 2.0 m). The web's edge
    // stress printed is sigma + sigma_m of the final state (B.7), (B.8);
    // at the largest sagging moment of span 1 the web in tension governs by
    // (6.17).
    const double ft_d = kmod * 14.5 / 1.3, fm_d = kmod * 24 / 1.3;
    const TSection side_u = uls.solved(l_side), mid_u = uls.solved(l_bar[2]), side_f = fin.solved(l_side);
    const auto V_left = envelope([&](const Girder::Result& r) { return girder.V(r, 4.5, true); });
    const auto V_right = envelope([&](const Girder::Result& r) { return girder.V(r, 4.5, false); });
    const double nail_left = side_u.nail(std::max(-V_left[0], V_left[1])) / Rd;
    const double nail_right = mid_u.nail(std::max(-V_right[0], V_right[1])) / Rd;
    const auto at_B = rows_after(ultimate, "Tragf\x84higkeit Haupttr\x84ger", "  B", "Ausnutzung");
    ASSERT_EQ(at_B.size(), 2u);
    ASSERT_EQ(at_B[0].size(), 5u);
    ASSERT_EQ(at_B[1].size(), 5u);
    EXPECT_NEAR(at_B[0][2], std::fabs(side_f.sigma(2, M_B[0])) + side_f.sigma_m(2, M_B[0]), 0.011);
    // u of a row: the larger of the nails and the parts, the web by (6.19)
    // (compressed below in the hogging moment), the flange by (6.17), in
    // the initial and the final state.
    const double fc_d = kmod * 21 / 1.3;
    auto section_u = [&](const TSection& t, double M) {
        double u = 0;
        for (int part : {1, 2}) {
            const double s = t.sigma(part, M), m = t.sigma_m(part, M);
            u = std::max(u, s < 0 ? (s / fc_d) * (s / fc_d) + m / fm_d : s / ft_d + m / fm_d);
        }
        return u;
    };
    const TSection mid_f = fin.solved(l_bar[2]);
    // The web compressed with buckling of its lower edge, (6.23):
    // sigma_c / (k_c f_c,0,d) + sigma_m / f_m,d.
    auto buckling_u = [&](const TSection& t, double M, double kc) {
        const double s = t.sigma(2, M), m = t.sigma_m(2, M);
        return s < 0 ? -s / (kc * fc_d) + m / fm_d : 0.0;
    };
    // Left of B the compressed lower edge of the web with k_c of bar 1
    // (0.56, l_ef 2.4 m) may stand above both: at least their larger.
    EXPECT_GE(at_B[0][4] + 0.006, std::max({nail_left, section_u(side_u, M_B[0]), section_u(side_f, M_B[0])}));
    // Right of B the cantilever's section (l = 2.0 m) is softer: its web's
    // compressed edge with k_c of bar 2 governs.
    EXPECT_NEAR(at_B[1][4],
                std::max({nail_right, section_u(mid_u, M_B[0]), section_u(mid_f, M_B[0]),
                          buckling_u(mid_u, M_B[0], kc_bar[1]), buckling_u(mid_f, M_B[0], kc_bar[1])}),
                0.006);
    // The governing nail check with its force and resistance: left of B, in
    // span 1 (l = 3.6 m). At the spring support D the nails stay below it:
    // left of D the part hung on the hinge is the end span of C-D-E (l = 0.8
    // x 4.0 m), right of it span 3 (l = 3.6 m); right of B the cantilever's
    // short gamma length (2.0 m) leaves its nails less.
    const auto V_D_left = envelope([&](const Girder::Result& r) { return girder.V(r, 9.5, true); });
    const auto V_D_right = envelope([&](const Girder::Result& r) { return girder.V(r, 9.5, false); });
    const double F_D = std::max(uls.solved(l_bar[3]).nail(std::max(-V_D_left[0], V_D_left[1])),
                                side_u.nail(std::max(-V_D_right[0], V_D_right[1])));
    const double F_B = side_u.nail(std::max(-V_left[0], V_left[1]));
    EXPECT_GT(F_B, F_D);
    EXPECT_GT(F_B / Rd, nail_right);
    const auto nails = row_after(print, "Ma\xe1gebende Kraft je Verbindungsmittel", "   4.50");
    ASSERT_EQ(nails.size(), 3u);   // F_d, R_d, u after x and the state
    EXPECT_NEAR(nails[0], F_B, 0.6);
    EXPECT_NEAR(nails[1], Rd, 0.6);
    EXPECT_NEAR(nails[2], F_B / Rd, 0.006);
    // x = 1.781 m, the check point at the largest sagging moment of span 1:
    // (6.17) for the web in tension, the larger of the initial and the final
    // state.
    const auto M_18 = envelope([&](const Girder::Result& r) { return girder.M(r, 1.781); });
    const auto at_18 = row_after(ultimate, "Tragf\x84higkeit Haupttr\x84ger", "       1.781");
    ASSERT_EQ(at_18.size(), 4u);
    double web = 0;
    for (const TSection& t : {side_u, side_f})
        web = std::max(web, t.sigma(2, M_18[1]) / ft_d + t.sigma_m(2, M_18[1]) / fm_d);
    EXPECT_NEAR(at_18[1], side_f.sigma(2, M_18[1]) + side_f.sigma_m(2, M_18[1]), 0.011);
    EXPECT_NEAR(at_18[3], web, 0.006);

    // Deflections (7.2, the annex's l/300, l/200, l/300 of the span, 4.5 or
    // 5.0 m): the characteristic combination G + the imposed load of the
    // spans where it deflects downwards, largest in span 3. The final
    // deflection by 2.3.2.2 (1): the girder solved again with the final
    // moduli, each part with E / (1 + kdef) and the nails' slip with K_ser /
    // (1 + 2 kdef) (kdef = 0.6 of solid timber in service class 1), so each
    // bar's bending with (EI)ef,fin of Annex B with these moduli (the first
    // span's section, l = 0.8 x 4.5 m, creeps by 0.715, above the timber's
    // 0.6), the web's shear with G A_w / 1.6 and the spring under D as the
    // bending beside it (bar D-E, / 1.715); a load's creep is its final less
    // its initial deflection, the permanent load's in full, the imposed
    // load's with its quasi-permanent share psi2 = 0.3 (category A), each
    // where it deflects downwards.
    EXPECT_NEAR(side.EI / creep.solved(l_side).EI - 1, 0.715, 0.001);
    Girder final_girder = girder;
    final_girder.EI = {creep.solved(l_side).EI / 1e9, creep.solved(l_bar[2]).EI / 1e9,
                       creep.solved(l_bar[3]).EI / 1e9, creep.solved(l_side).EI / 1e9};
    final_girder.GA = girder.GA / 1.6;
    final_girder.c = girder.c / (side.EI / creep.solved(l_side).EI);
    const Girder::Result G_fin = final_girder.solve({g, g, g, g});
    const std::array<Girder::Result, 3> Q_fin{final_girder.solve({q, 0, 0, 0}), final_girder.solve({0, q, q, 0}),
                                              final_girder.solve({0, 0, 0, q})};
    double w_inst = 0, w_fin = 0, k_def = 0;
    for (int k = 0; k <= 1400; ++k) {
        const double x = 14.0 * k / 1400, wg = girder.w(G, x), cg = final_girder.w(G_fin, x) - wg;
        double wq = 0, cq = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            wq += std::max(girder.w(Q[i], x), 0.0);
            cq += std::max(0.3 * (final_girder.w(Q_fin[i], x) - girder.w(Q[i], x)), 0.0);
        }
        w_inst = std::max(w_inst, wg + wq);
        if (wg + wq + cg + cq > w_fin) {
            w_fin = wg + wq + cg + cq;
            double creeping = wg;
            for (const auto& r : Q) creeping += std::max(0.3 * girder.w(r, x), 0.0);
            k_def = (cg + cq) / creeping;
        }
    }
    const auto deflection = row_after(results, "winst,z    wfin-", " max");
    ASSERT_EQ(deflection.size(), 11u);
    EXPECT_NEAR(deflection[2], w_inst, 0.02);
    EXPECT_NEAR(deflection[3], 5000 / 300.0, 0.006);   // the column's largest: span 2
    EXPECT_NEAR(deflection[5], w_fin, 0.02);
    EXPECT_NEAR(deflection[6], 5000 / 200.0, 0.006);
    // The creep where the final deflection is largest (span 3): its share
    // over the initial deflection of the creeping loads, G + 0.3 Q.
    const std::size_t rule = print.find("An der Stelle des gr\x94\xe1ten w_fin = ");
    ASSERT_NE(rule, std::string::npos);
    const std::size_t factor = print.find("kriechenden Lasten = ", rule);
    ASSERT_NE(factor, std::string::npos);
    EXPECT_NEAR(std::strtod(print.c_str() + factor + 21, nullptr), k_def, 0.0015);
    EXPECT_NEAR(std::strtod(print.c_str() + rule + 34, nullptr), w_fin, 0.02);

    // The summary: the final deflection of span 3 against l/300 = 15 mm
    // governs (with 0.8 of each span the nails' share of the shear is
    // smaller and the section softer).
    const auto summary = row_after(results, "Ausnutzung aller Nachweise", " max  14.000");
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_NEAR(summary[0], w_fin / 15.0, 0.006);
    EXPECT_GT(w_fin / 15.0, std::max({nail_left, nail_right, F_D / Rd, u_bearing, web}));
    // The row spacing a2 = 30 mm of the component is its own, not the least
    // (5 d = 27.5 mm, Table 8.2): no "(minimal)" beside it.
    EXPECT_NE(print.find(" - reihig mit a\xce\\2\xcer = 30.0 mm, vereinfachter"), std::string::npos);
    EXPECT_EQ(print.find("(minimal)"), std::string::npos);
}

// The component with its nails predrilled, ticked on the fastener page
// ("vorgebohrt") or given as a hole within the nail's shank: the paragraph,
// the stiffness tables and the nail check print and use the predrilled
// values, the same either way (they printed and used K_ser 1122 N/mm and
// R_k 1693.1 N of nails not predrilled beside gamma values of 2058 N/mm).
//  - K_ser = rho_m^1.5 d / 23 = 420^1.5 x 5.5 / 23 = 2058.3 N/mm (DIN EN
//    1995-1-1 Table 7.1, nails predrilled; C24 rho_m = 420 kg/m³);
//  - f_h,k = 0.082 (1 - 0.01 d) rho_k = 0.082 x 0.945 x 350 = 27.12 N/mm²
//    (8.16) against 0.082 rho_k d^-0.3 = 17.21 N/mm² not predrilled (8.15);
//  - R_k = sqrt(2 M_y,Rk f_h,k d) = sqrt(2 x 15143 x 27.12 x 5.5) = 2125.5 N
//    (NA.8.2.4, M_y,Rk = 0.3 f_u d^2.6 = 15143 Nmm, f_u = 600 N/mm²), R_d =
//    k_mod R_k / gamma_M = 0.8 x 2125.5 / 1.1 = 1545.8 N.
TEST_F(ThreeSpanReportTest, PredrilledNailsPrintAndUseThePredrilledValues) {
    const std::string input = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/three-span-nailed/beam-.INP");
    ASSERT_FALSE(input.empty());
    // Each bar's fastener block: the line of d, l, dk, l_ef, rules and rows;
    // three lines below it the page's "vorgebohrt", six below it the line
    // whose fourth value is the hole within the shank.
    const std::string nails = "5.500000 140.000000 0.000000 0.000000 0 0 3\n";
    auto predrill = [&](int offset, const std::string& from, const std::string& to) {
        std::string text = input;
        int bars = 0;
        for (std::size_t at = text.find(nails); at != std::string::npos; at = text.find(nails, at + 1)) {
            std::size_t line = at;
            for (int i = 0; i < offset; ++i) line = text.find('\n', line) + 1;
            if (text.compare(line, from.size(), from) != 0) return std::string();
            text.replace(line, from.size(), to);
            ++bars;
        }
        return bars >= 4 ? text : std::string();
    };
    const double d = 5.5, rho_m = 420, rho_k = 350;
    const double K_ser = std::pow(rho_m, 1.5) * d / 23;
    const double f_h = 0.082 * (1 - 0.01 * d) * rho_k;
    const double M_y = 0.3 * 600 * std::pow(d, 2.6);
    const double Rk = std::sqrt(2 * M_y * f_h * d), Rd = 0.8 * Rk / 1.1;
    EXPECT_NEAR(K_ser, 2058.3, 0.05);
    EXPECT_NEAR(f_h, 27.12, 0.005);
    EXPECT_NEAR(Rk, 2125.5, 0.05);
    const struct {
        const char* name;
        std::string component;
    } cases[] = {{"page", predrill(3, "0\n", "1\n")}, {"within_the_shank", predrill(6, "0 0 0 0\n", "0 0 0 1\n")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.component.empty());
        TestFolder work;
        Write_All(work / "beam-.INP", c.component);
        RunOptions o;
        o.args = {work / "beam"};
        o.script = Read_All(std::string(BRTH_SOURCE_DIR) + "/data/scripts/report.script");
        o.application = 172;
        const RunResult run = Run_Program(work, o);
        ASSERT_EQ(run.code, 0) << run.out << run.log;
        const std::string print = Read_All(work / "beam_VUR.KAV");
        EXPECT_NE(print.find("Nagel, 5.5 x 140.0 mm, vorgebohrt"), std::string::npos);
        EXPECT_EQ(print.find("nicht vorgebohrt"), std::string::npos);
        EXPECT_NE(print.find("K\xce\\ser\xcer = " + fixed(K_ser, 0) + " N/mm,"), std::string::npos);
        EXPECT_NE(print.find(" = " + fixed(Rk, 1) + " N,"), std::string::npos) << Rk;
        // The gamma method of every bar with the same K_ser (serviceability).
        for (int bar = 1; bar <= 4; ++bar) {
            const auto row = row_after(print, "Steifigkeitswerte Gebrauchsf\x84higkeit Anfangszustand",
                                       "   " + std::to_string(bar));
            ASSERT_GE(row.size(), 4u);
            EXPECT_NEAR(row[3], K_ser, 0.6) << bar;
        }
        const auto check = row_after(print, "Ma\xe1gebende Kraft je Verbindungsmittel", "   4.50");
        ASSERT_EQ(check.size(), 3u);
        EXPECT_NEAR(check[1], Rd, 0.6);
    }
}

// The girder under DIN 1052:2008 (the design code changed on the settings
// page, the question answered yes): the nails' slip creeps with twice the
// mean of the joined parts' k_def, K_ser / (1 + 0.6 + 0.6), as DIN EN
// 1995-1-1 2.3.2.2 (3) doubles k_def for joints; DIN 1052's own text on it
// could not be confirmed here, and this reading gives the larger
// deflection (the rule is printed beside the verdict). K_ser = rho_k^1.5
// d^0.8 / 25 = 350^1.5 x 5.5^0.8 / 25 = 1024.4 N/mm (DIN 1052 Table 11, not
// predrilled); the bending creep k_def,M of bar 1 (l = 3.6 m) = (EI)ef /
// (EI)ef,fin - 1 = 0.7137 with the parts at E / 1.6, where the joints at
// K_ser / 1.6 gave 0.6000 (its bending deflection's creep share +7.1 %).
TEST_F(ThreeSpanReportTest, UnderDin1052TheNailsSlipCreepsWithTwiceTheMeanKdef) {
    TestFolder work;
    Write_All(work / "beam-.INP", Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/three-span-nailed/beam-.INP"));
    RunOptions o;
    o.args = {work / "beam"};
    o.script = "click 20 25\nset 20 0\nanswer yes\npress 12\n" +
               Read_All(std::string(BRTH_SOURCE_DIR) + "/data/scripts/report.script");
    o.application = 172;
    const RunResult run = Run_Program(work, o);
    ASSERT_EQ(run.code, 0) << run.out << run.log;
    const std::string print = Read_All(work / "beam_VUR.KAV");
    ASSERT_NE(print.find("Berechnung nach DIN 1052"), std::string::npos);
    TSection ser;
    ser.K = std::pow(350.0, 1.5) * std::pow(5.5, 0.8) / 25;
    EXPECT_NEAR(ser.K, 1024.4, 0.05);
    TSection creep = ser;
    creep.E = ser.E / (1 + 0.6);
    creep.K = ser.K / (1 + 2 * (0.6 + 0.6) / 2);
    const std::array<double, 4> l_bar{0.8 * 4500, 2 * 1000, 0.8 * 4000, 0.8 * 4500};
    for (int bar = 1; bar <= 4; ++bar) {
        SCOPED_TRACE(bar);
        const double l = l_bar[static_cast<std::size_t>(bar - 1)];
        const auto row =
            row_after(print, "Steifigkeitswerte Gebrauchsf\x84higkeit Anfangszustand", "   " + std::to_string(bar));
        ASSERT_GE(row.size(), 9u);
        EXPECT_NEAR(row[3], ser.K, 0.6);
        EXPECT_NEAR(row[7], ser.solved(l).EI / creep.solved(l).EI - 1, 6e-5);
    }
    EXPECT_NEAR(ser.solved(3600).EI / creep.solved(3600).EI - 1, 0.7137, 5e-5);
    EXPECT_NE(print.find("Kriechen der Verbindungsmittel: K / (1 + kdef,1 + kdef,2)"), std::string::npos);
}

}  // namespace
}  // namespace example_three_span_report_tests
