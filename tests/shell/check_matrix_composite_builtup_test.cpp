// The check matrix of built-up sections (tests/README.md): a simply
// supported girder of a T-section (web C24 12/24 cm under a flange C24 30/5
// cm) or an I-section (the same web between two such flanges), nailed (nails
// 5.5 x 140 mm in three rows at a1 = 70 mm) or glued, span l = 4.5 m, run as
// the quick start runs it under DIN EN 1995-1-1/NA and under DIN
// 1052:2008-12, with detail check points at the support and at midspan. The
// printed report is compared with a calculation by hand:
//  - g = 2.184 kN/m, q = 1.875 kN/m (category A: psi0 0.7, psi2 0.3);
//    1.35 g + 1.5 q, M = q_d l²/8 at midspan, V = q_d l/2 at the supports;
//    kmod 0.8 (medium-term action, service class 1), gamma_M 1.3;
//  - the gamma method (DIN EN 1995-1-1 Annex B; the same in DIN 1052):
//    gamma_i = 1 / (1 + pi² E A_i s / (K l²)) (B.5) for a nailed flange, 1
//    for a glued one and for the web; the neutral axis from sum gamma E A z
//    / sum gamma E A (B.6); (EI)ef (B.1); the stresses of the parts (B.7),
//    (B.8); the largest shear stress of the web (B.9); the force on one nail
//    (B.10); the glue-line shear V S / (I b);
//  - slip moduli of nails not predrilled: DIN EN 1995-1-1 Table 7.1 K_ser =
//    rho_m^1.5 d^0.8 / 30 with rho_m = 420 kg/m³; DIN 1052 Table G.1 K_ser =
//    rho_k^1.5 d^0.8 / 25 with rho_k = 350 kg/m³; K_u = 2/3 K_ser;
//  - the ultimate final state of DIN EN 1995-1-1, 2.3.2.2 (2): E / (1 + psi2
//    kdef), K_u / (1 + 2 psi2 kdef), with the component's psi2 = 1.0 and
//    kdef = 0.6 (Table 3.2);
//  - the nail's capacity by the simplified method of the German annex
//    (NA.8.2.4), the same in DIN 1052: R_k = sqrt(2 M_y,Rk f_h,k d), M_y,Rk =
//    0.3 f_u d^2.6, f_h,k = 0.082 rho_k d^-0.3, f_u = 600 N/mm², R_d = kmod
//    R_k / 1.1;
//  - web buckling (DIN EN 1995-1-1, 9.1.1 (7), (9.8), (9.9); DIN 1052 (101),
//    (102)): h_w <= 70 b_w, F_v <= b_w h_w (1 + 0.5 (h_f,t + h_f,c) / h_w)
//    f_v,0,d;
//  - the deflections 5 q l^4 / (384 (EI)ef) with K_ser; bearing by 6.1.5.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "example_report_rows.h"
#include "support/test_folder.h"

namespace {

using namespace example_report;

constexpr double kPi = 3.14159265358979323846;
constexpr double L = 4500;  // mm
constexpr double G_LOAD = 2.18396, Q_LOAD = 1.875;  // kN/m
constexpr double E0 = 11000;  // N/mm², C24
constexpr double D_NAIL = 5.5, S_NAIL = 70.0 / 3;  // mm

// The lines of a text.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

// Replaces the first `from` by `to`; fails the test when `from` is missing.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

struct Case {
    const char* name;
    bool three_parts;
    bool glued;
    bool din;
};

// The girder of examples/three-span-nailed cut down to its first span
// (A to E, 4.5 m) with g and the imposed load of that span, the section
// and joint of the case, web buckling switched on.
std::string Component(const Case& c) {
    const std::string example =
        Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/three-span-nailed/beam-.INP");
    std::vector<std::string> lines = Lines(example);
    // "Abschnitte": five bars (4.5, 1.0, 4.0, 4.5 m and the end), 38 lines
    // each from line 123 on; the first and the last are kept.
    EXPECT_EQ(lines.at(121), "5");
    lines.at(121) = "2";
    lines.erase(lines.begin() + 160, lines.begin() + 274);
    std::string t = Joined(lines);
    [&] {
        Replace(t, "0 0 4 0.000000 0.000000 2.183960 2.183960 0.000000 14.000000 1",
                "0 0 1 0.000000 0.000000 2.183960 2.183960 0.000000 4.500000 1");
        // The imposed load of spans 2 and 3 goes; one load case remains.
        const std::size_t span2 = t.find("0x1 2 \xaeq, Feld 2");
        const std::size_t end = t.find("\n41\n3 100\n");
        ASSERT_NE(span2, std::string::npos);
        ASSERT_NE(end, std::string::npos);
        t.erase(span2, end + 1 - span2);
        Replace(t, "0 2 1 1 2\n0\n3\n", "0 2 1 1 2\n0\n1\n");
        // Web buckling on.
        Replace(t, "67\n 1 1\n 0\n", "67\n 1 1\n 1\n");
        if (c.three_parts) {
            // Section kind 5, the I-section: the second flange 30/5 cm below.
            Replace(t, "0 5 3 29.000000 30.000000", "0 5 5 34.000000 30.000000");
            Replace(t, " 12.000000 30.000000 0.000000 24.000000 5.000000\n 0.000000",
                    " 12.000000 30.000000 30.000000 24.000000 5.000000\n 5.000000");
            Replace(t, " 12.000000 30.000000 0.000000 0.000000 0.000000 0.000000",
                    " 12.000000 30.000000 30.000000 0.000000 0.000000 0.000000");
        }
        // Detail check points at the support (x = 0, the largest shear
        // force) and at midspan (x = 2.25 m, the largest moment).
        const std::string scope = "1 1 1 1 1 1 0 1 1 1 1 0 1 1 1 0 0 1";
        Replace(t, "#SPECIALPOINTS 2\n0 0\n",
                "#SPECIALPOINTS 2\n0 2\n    1     0.000 0 0    " + scope + "\n    1     2.250 0 0    " + scope + "\n");
        if (c.glued)
            for (int bar = 0; bar < 2; ++bar) Replace(t, "\n0 0 30.000000 0.000000\n", "\n-1 0 30.000000 0.000000\n");
        if (c.din) {
            Replace(t, "18850.000000 21000.000000 4000.000000\n1\n", "18850.000000 21000.000000 4000.000000\n0\n");
            // The checks of DIN 1052 (those of examples/two-span-din1052)
            // on the actions g (1) and q (2).
            const std::string din =
                Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/two-span-din1052/beam-.INP");
            const std::size_t from = din.find("9\n4 100\n"), to = din.find("\n#SPECIALPOINTS");
            ASSERT_NE(from, std::string::npos);
            ASSERT_NE(to, std::string::npos);
            std::string checks = din.substr(from, to - from);
            const std::string g = "1 1\n1.000000 1.000000 1.000000 1.000000\n";
            Replace(checks,
                    "3\n1 1\n1.000000 1.350000 1.000000 1.000000\n1 2\n0.000000 1.500000 0.500000 1.000000\n1 3\n"
                    "0.000000 1.500000 0.600000 1.000000\n",
                    "2\n1 1\n1.000000 1.350000 1.000000 1.000000\n1 2\n0.000000 1.500000 0.700000 1.000000\n");
            Replace(checks, "3\n" + g + "1 2\n0.000000 1.000000 0.500000 1.000000\n1 3\n0.000000 1.000000 0.600000 1.000000\n",
                    "2\n" + g + "1 2\n0.000000 1.000000 0.700000 1.000000\n");
            Replace(checks, "1\n" + g + "0\n0\n", "2\n" + g + "1 2\n0.000000 1.000000 0.300000 0.300000\n0\n0\n");
            Replace(checks, "3\n" + g + "1 2\n0.000000 1.000000 0.000000 0.200000\n1 3\n0.000000 1.000000 0.000000 0.500000\n",
                    "2\n" + g + "1 2\n0.000000 1.000000 0.300000 0.300000\n");
            const std::size_t a = t.find("41\n3 100\n"), e = t.find("\n#SPECIALPOINTS");
            ASSERT_NE(a, std::string::npos);
            ASSERT_NE(e, std::string::npos);
            t = t.substr(0, a) + checks + t.substr(e);
        }
    }();
    return t;
}

// The section by the gamma method. Parts as the program numbers them: 0 the
// web, 1 the upper flange, 2 the lower flange; lengths mm, forces N.
struct Jointed {
    std::array<double, 3> b{120, 300, 300}, h{240, 50, 50};
    int parts = 2;
    double E = E0;  // N/mm², of every part
    double K = 0;   // N/mm per nail; 0: glued
    std::array<double, 3> gamma{1, 1, 1}, a{};  // a: centroid below the neutral axis (mm)
    double EI = 0;  // N mm²

    Jointed solved() const {
        Jointed j = *this;
        std::array<double, 3> z{50 + 120.0, 25, 50 + 240 + 25};  // centroids below the top face
        double num = 0, den = 0;
        for (int i = 0; i < parts; ++i) {
            const auto p = static_cast<std::size_t>(i);
            const double A = b[p] * h[p];
            if (i > 0 && K > 0) j.gamma[p] = 1 / (1 + kPi * kPi * E * A * S_NAIL / (K * L * L));  // (B.5)
            num += j.gamma[p] * E * A * z[p];
            den += j.gamma[p] * E * A;
        }
        const double zn = num / den;
        j.EI = 0;
        for (int i = 0; i < parts; ++i) {
            const auto p = static_cast<std::size_t>(i);
            const double A = b[p] * h[p];
            j.a[p] = z[p] - zn;
            j.EI += E * b[p] * h[p] * h[p] * h[p] / 12 + j.gamma[p] * E * A * j.a[p] * j.a[p];  // (B.1)
        }
        return j;
    }
    // (B.7) centroid stress (tension positive) and (B.8) edge stress of a
    // part under the sagging moment M (Nmm).
    double sigma(int i, double M) const { return gamma[static_cast<std::size_t>(i)] * E * a[static_cast<std::size_t>(i)] * M / EI; }
    double sigma_m(int i, double M) const { return 0.5 * E * h[static_cast<std::size_t>(i)] * M / EI; }
    // (B.10): the force on one nail of flange i's joint under V (N).
    double nail(int i, double V) const {
        const auto p = static_cast<std::size_t>(i);
        return gamma[p] * E * b[p] * h[p] * std::fabs(a[p]) * S_NAIL * V / EI;
    }
    // (B.9): the largest shear stress of the web, at the neutral axis, from
    // the web below the axis and the lower flange.
    double web_shear(double V) const {
        const double depth = h[0] / 2 + a[0];
        double static_moment = 0.5 * E * b[0] * depth * depth;
        if (parts == 3) static_moment += gamma[2] * E * b[2] * h[2] * a[2];
        return static_moment * V / (b[0] * EI);
    }
    // Shear stress in the glue line of flange i (width of the web) under V.
    double glue(int i, double V) const {
        const auto p = static_cast<std::size_t>(i);
        return E * b[p] * h[p] * std::fabs(a[p]) * V / (EI * b[0]);
    }
};

// The text of the detail point at `x` (its heading up to the next heading
// of a point or the end).
std::string Point_Text(const std::string& print, const std::string& x) {
    const std::string head = "Nachweis der Tragf\x84higkeit bei x = " + x + " m";
    const std::size_t at = print.find(head);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << head;
        return {};
    }
    // The heading stands twice (bookmark and title); the point's text
    // follows the second.
    const std::size_t title = print.find(head, at + head.size());
    const std::size_t from = title == std::string::npos ? at : title;
    const std::size_t end = print.find("Nachweis der Tragf\x84higkeit bei x = ", from + head.size());
    return print.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// The numbers of the rows "Anfang" and "End" of the first table after
// `title` (the initial and the final state).
std::array<std::vector<double>, 2> State_Rows(const std::string& text, const std::string& title) {
    std::array<std::vector<double>, 2> rows;
    const std::string part = From(text, title);
    std::istringstream in(part);
    int found = 0;
    for (std::string line; found < 2 && std::getline(in, line);) {
        const std::string name = found == 0 ? "Anfang" : "End";
        const std::size_t at = line.find(name);
        if (at == std::string::npos || line.find_first_not_of(' ') != at) continue;
        rows[static_cast<std::size_t>(found)] = Numbers(line.substr(at + name.size()));
        ++found;
    }
    EXPECT_EQ(found, 2) << title;
    return rows;
}

class BuiltUpMatrix : public ::testing::TestWithParam<Case> {};

TEST_P(BuiltUpMatrix, PrintsTheHandValues) {
    const Case& c = GetParam();
    Printed run;
    ASSERT_NO_FATAL_FAILURE(Run_Input(Component(c), 172, run));

    // Slip moduli and the three states of the gamma method.
    const double K_ser = c.glued ? 0.0
                         : c.din ? std::pow(350.0, 1.5) * std::pow(D_NAIL, 0.8) / 25
                                 : std::pow(420.0, 1.5) * std::pow(D_NAIL, 0.8) / 30;
    const double kdef = 0.6;
    Jointed ser;
    ser.parts = c.three_parts ? 3 : 2;
    ser.K = K_ser;
    Jointed uls = ser;
    uls.K = 2.0 / 3 * K_ser;
    // The final state: DIN EN 1995-1-1, 2.3.2.2 (2) with psi2 = 1.0 of the
    // component. Under DIN 1052 parts and nails creep alike here, which
    // leaves the stresses and the nail forces those of the initial state.
    Jointed fin = uls;
    fin.E = E0 / (1 + kdef);
    fin.K = uls.K / (1 + (c.din ? 1.0 : 2.0) * kdef);
    ser = ser.solved();
    uls = uls.solved();
    fin = fin.solved();
    struct State {
        const char* title;
        const Jointed& j;
    };
    for (const State& s : {State{"Steifigkeitswerte Gebrauchsf\x84higkeit Anfangszustand", ser},
                           State{"Steifigkeitswerte Tragf\x84higkeit Anfangszustand", uls},
                           State{"Steifigkeitswerte Tragf\x84higkeit Endzustand", fin}}) {
        SCOPED_TRACE(s.title);
        // DIN 1052: the final stiffness depends on the creep of the nails,
        // which the program takes as that of the members; not compared.
        if (c.din && &s.j == &fin) continue;
        const auto row = Row_After(run.print, s.title, "   1");
        // gamma_2, a_2, K_1, gamma_1, a_1, [K_3, gamma_3, a_3,] EI, ...
        ASSERT_GE(row.size(), c.three_parts ? 9u : 6u);
        EXPECT_NEAR(row[0], 1.0, 5e-5);
        EXPECT_NEAR(row[1], s.j.a[0], 0.06);
        EXPECT_NEAR(row[2], s.j.K, 0.6);
        EXPECT_NEAR(row[3], s.j.gamma[1], 6e-5);
        EXPECT_NEAR(row[4], -s.j.a[1], 0.06);
        std::size_t ei = 5;
        if (c.three_parts) {
            EXPECT_NEAR(row[5], s.j.K, 0.6);
            EXPECT_NEAR(row[6], s.j.gamma[2], 6e-5);
            EXPECT_NEAR(row[7], s.j.a[2], 0.06);
            ei = 8;
        }
        EXPECT_NEAR(row[ei], s.j.EI / 1e9, 1e-4 * s.j.EI / 1e9 + 0.05);
    }

    // The design values: 1.35 g + 1.5 q, kmod 0.8, gamma_M 1.3.
    const double q_d = 1.35 * G_LOAD + 1.5 * Q_LOAD;        // kN/m = N/mm
    const double M = q_d * L * L / 8, V = q_d * L / 2;      // Nmm, N
    const double kmod = 0.8;
    // C24: f_t,0,k = 14.5 N/mm² (EN 338), 14 N/mm² (DIN 1052 Table F.5).
    const double fm_d = kmod * 24 / 1.3, ft_d = kmod * (c.din ? 14.0 : 14.5) / 1.3, fc_d = kmod * 21 / 1.3;

    // Midspan: the stresses of the parts in both states, (6.17) for the web
    // in tension and (6.19) for the flange in compression when nailed;
    // glued, each part's edge stress against f_m,d and its mean stress
    // against f_t,0,d or f_c,0,d (DIN EN 1995-1-1, 9.1.1, 9.1.2).
    const std::string mid = Point_Text(run.print, "2.25");
    auto u_part = [&](const Jointed& j, int i) {
        const double s = j.sigma(i, M), m = j.sigma_m(i, M);
        if (c.glued) return std::max((std::fabs(s) + m) / fm_d, s < 0 ? -s / fc_d : s / ft_d);
        return s < 0 ? (s / fc_d) * (s / fc_d) + m / fm_d : s / ft_d + m / fm_d;
    };
    const std::array<const Jointed*, 2> states{&uls, &fin};
    if (c.three_parts) {
        const auto web = State_Rows(mid, "Spannungen und Ausnutzung Steg");
        const auto flanges = State_Rows(mid, "Spannungen und Ausnutzung Gurte");
        for (std::size_t k = 0; k < 2; ++k) {
            SCOPED_TRACE(k == 0 ? "initial" : "final");
            const Jointed& j = *states[k];
            ASSERT_GE(web[k].size(), 4u);
            ASSERT_GE(flanges[k].size(), 8u);
            EXPECT_NEAR(web[k][1], j.sigma_m(0, M), 0.011);
            EXPECT_NEAR(web[k][2], std::fabs(j.sigma(0, M)), 0.011);
            EXPECT_NEAR(web[k][3], u_part(j, 0), 0.011);
            EXPECT_NEAR(flanges[k][1], j.sigma_m(1, M), 0.011);
            EXPECT_NEAR(flanges[k][2], j.sigma(1, M), 0.011);
            EXPECT_NEAR(flanges[k][3], u_part(j, 1), 0.011);
            EXPECT_NEAR(flanges[k][5], j.sigma_m(2, M), 0.011);
            EXPECT_NEAR(flanges[k][6], j.sigma(2, M), 0.011);
            EXPECT_NEAR(flanges[k][7], u_part(j, 2), 0.011);
        }
    } else {
        const auto rows = State_Rows(mid, "Spannungen und Ausnutzung");
        for (std::size_t k = 0; k < 2; ++k) {
            SCOPED_TRACE(k == 0 ? "initial" : "final");
            const Jointed& j = *states[k];
            // kmod, sigma_m, sigma_c, u of the flange, then of the web
            ASSERT_GE(rows[k].size(), 8u);
            EXPECT_NEAR(rows[k][0], kmod, 1e-9);
            EXPECT_NEAR(rows[k][1], j.sigma_m(1, M), 0.011);
            EXPECT_NEAR(rows[k][2], j.sigma(1, M), 0.011);
            EXPECT_NEAR(rows[k][3], u_part(j, 1), 0.011);
            EXPECT_NEAR(rows[k][5], j.sigma_m(0, M), 0.011);
            EXPECT_NEAR(rows[k][6], std::fabs(j.sigma(0, M)), 0.011);
            EXPECT_NEAR(rows[k][7], u_part(j, 0), 0.011);
        }
    }

    // The support: the joints under V.
    const std::string end = Point_Text(run.print, "0.00");
    if (c.glued) {
        // The glue line of the web's width: tau = V S / (I b), S = A_1 a_1.
        const auto rows = State_Rows(end, "Klebefuge mit fv1,d");
        for (std::size_t k = 0; k < 2; ++k) {
            const Jointed& j = *states[k];
            for (int joint = 1; joint < j.parts; ++joint) {
                const std::size_t at = 3 * static_cast<std::size_t>(joint - 1);
                ASSERT_GE(rows[k].size(), at + 3);
                const auto p = static_cast<std::size_t>(joint);
                EXPECT_NEAR(rows[k][at], j.b[p] * j.h[p] * std::fabs(j.a[p]) / 1e3, 0.6);
                EXPECT_NEAR(rows[k][at + 1], j.glue(joint, V), 5e-4);
                // Under DIN 1052 against f_v,d = kmod f_v,k / gamma_M with
                // f_v,k = 2.0 N/mm² of C24 (Table F.5). Under the German
                // annex the program takes f_v,k = 4.0 N/mm² without k_cr
                // here; that strength is not compared (see the matrix).
                if (c.din) {
                    EXPECT_NEAR(rows[k][at + 2], j.glue(joint, V) / (kmod * 2.0 / 1.3), 0.006);
                }
            }
        }
        if (c.din) {
            EXPECT_NEAR(Value_After(end, "Klebefuge mit fv1,d = "), kmod * 2.0 / 1.3, 5e-4);
        }
    } else {
        // The nail by the simplified method, gamma_M = 1.1.
        const double R_k = std::sqrt(2 * 0.3 * 600 * std::pow(D_NAIL, 2.6) * 0.082 * 350 * std::pow(D_NAIL, -0.3) * D_NAIL);
        const double R_d = kmod * R_k / 1.1;
        const auto rows = State_Rows(end, "Verbindungsmittel\n");
        for (std::size_t k = 0; k < 2; ++k) {
            const Jointed& j = *states[k];
            for (int joint = 1; joint < j.parts; ++joint) {
                const std::size_t at = 3 * static_cast<std::size_t>(joint - 1);
                ASSERT_GE(rows[k].size(), at + 3);
                EXPECT_NEAR(rows[k][at], j.nail(joint, V), 0.6);
                EXPECT_NEAR(rows[k][at + 1], R_d, 0.6);
                EXPECT_NEAR(rows[k][at + 2], j.nail(joint, V) / R_d, 0.006);
            }
        }
        // The governing nail of the whole girder: x, state, F, R, u.
        const double F = std::max(uls.nail(1, V), fin.nail(1, V));
        std::istringstream in(From(run.print, "Ma\xe1gebende Kraft je Verbindungsmittel"));
        std::vector<double> governing;
        for (std::string line; governing.empty() && std::getline(in, line);)
            if (line.find("  Anfang  ") != std::string::npos || line.find("  End  ") != std::string::npos)
                governing = Numbers(line);
        ASSERT_EQ(governing.size(), 4u);
        EXPECT_NEAR(governing[1], F, 0.6);
        EXPECT_NEAR(governing[2], R_d, 0.6);
        EXPECT_NEAR(governing[3], F / R_d, 0.006);
    }

    // Shear of the web under DIN 1052 (the web's shear under DIN EN
    // 1995-1-1 with k_cr has tests of its own, BuiltUpWebShear):
    // tau of (B.9) against f_v,d = kmod f_v,k / gamma_M, f_v,k = 2.0 N/mm²
    // of C24 (DIN 1052 Table F.5).
    if (c.din) {
        const std::string title = c.three_parts ? "Spannungen und Ausnutzung Steg" : "Spannungen und Ausnutzung";
        const auto rows = State_Rows(end, title);
        const std::size_t at = c.three_parts ? 4 : 8;
        for (std::size_t k = 0; k < 2; ++k) {
            SCOPED_TRACE(k == 0 ? "initial" : "final");
            ASSERT_GE(rows[k].size(), at + 2);
            EXPECT_NEAR(rows[k][at], states[k]->web_shear(V), 0.006);
            EXPECT_NEAR(rows[k][at + 1], states[k]->web_shear(V) / (kmod * 2.0 / 1.3), 0.006);
        }
    }

    // Web buckling: h_w = 240 mm <= 70 b_w ((9.8), (101)); the shear force
    // against b_w h_w (1 + 0.5 (h_f,t + h_f,c) / h_w) f_v,0,d ((9.9), (102))
    // with f_v,0,d of the web. Under DIN 1052 f_v,k = 2.0 N/mm² of C24
    // (Table F.5); under the German annex the web's effective shear strength
    // k_cr f_v,k = 2.0 N/mm² (NCI to 6.1.7).
    const double h_f = c.three_parts ? 100 : 50;
    const double limit = 120 * 240 * (1 + 0.5 * h_f / 240) * kmod * 2.0 / 1.3;
    EXPECT_NE(end.find(c.din ? " Gl. (101) h\xce\\w\xcer = 24 \xf3 70 b\xce\\w\xcer = 840"
                             : " Gl. (9.8) h\xce\\w\xcer = 24 \xf3 70 b\xce\\w\xcer = 840"),
              std::string::npos);
    const std::string web = From(end, c.din ? " Gl. (102) V" : " Gl. (9.9) V");
    EXPECT_NEAR(Value_After(web, " = "), V / 1e3, 0.006);
    const std::size_t than = web.find(" kN ");
    ASSERT_NE(than, std::string::npos);
    EXPECT_NEAR(std::strtod(web.c_str() + than + 5, nullptr), limit / 1e3, 0.006);

    // The instantaneous deflection at midspan with K_ser.
    const double w_g = 5 * G_LOAD * std::pow(L, 4) / (384 * ser.EI), w_q = 5 * Q_LOAD * std::pow(L, 4) / (384 * ser.EI);
    if (!c.din) {
        // The final deflection: the section creeps as its parts with E / (1
        // + kdef) and its nails with K_ser / (1 + 2 kdef) (2.3.2.2 (1), (3))
        // make it, the permanent load in full, the imposed load with psi2 =
        // 0.3; against l/300 and l/200 (NCI to 7.2).
        Jointed creep;
        creep.parts = ser.parts;
        creep.E = E0 / (1 + kdef);
        creep.K = K_ser / (1 + 2 * kdef);
        const double k_section = ser.EI / creep.solved().EI - 1;
        const double w_fin = w_g * (1 + k_section) + w_q * (1 + 0.3 * k_section);
        const auto w = Row_After(From(run.results, "Durchbiegungsnachweisergebnisse"), "winst,z    wfin-", " max");
        ASSERT_GE(w.size(), 7u);
        EXPECT_NEAR(w[2], w_g + w_q, 0.02);
        EXPECT_NEAR(w[3], L / 300, 0.006);
        EXPECT_NEAR(w[5], w_fin, 0.02);
        EXPECT_NEAR(w[6], L / 200, 0.006);

        // Bearing pressure at A (6.1.5): l_ef = 120 + 30 mm under the part
        // that rests on the support (the web of the T, the lower flange of
        // the I), k_c,90 = 1.5 of solid softwood, f_c,90,k = 2.5 N/mm².
        const double A_ef = (c.three_parts ? 300.0 : 120.0) * 150, fc90_d = kmod * 2.5 / 1.3;
        const auto bearing = Row_After(run.print, "Nachweis der Lagerpressung\n", "  A");
        ASSERT_EQ(bearing.size(), 7u);
        EXPECT_NEAR(bearing[1], A_ef, 0.5);
        EXPECT_NEAR(bearing[2], V, 2.0);
        EXPECT_NEAR(bearing[4], fc90_d, 0.006);
        EXPECT_NEAR(bearing[6], V / A_ef / (1.5 * fc90_d), 0.006);
    } else {
        // The rare combination: w_Q,inst against l/300; w_fin - w_G,inst
        // against l/200 (its creep not compared, as above).
        const auto w = Row_After(From(run.results, "Durchbiegungsnachweisergebnisse (selten)"),
                                 "Pkt       x   wA min", " max");
        ASSERT_EQ(w.size(), 8u);
        EXPECT_NEAR(w[2], w_q, 0.02);
        EXPECT_NEAR(w[3], L / 300, 0.006);
        EXPECT_NEAR(w[6], L / 200, 0.006);
    }
}

const Case kCases[] = {
    {"en_T_nailed", false, false, false}, {"en_T_glued", false, true, false},  {"en_I_nailed", true, false, false},
    {"en_I_glued", true, true, false},    {"din_T_nailed", false, false, true}, {"din_T_glued", false, true, true},
    {"din_I_nailed", true, false, true},  {"din_I_glued", true, true, true},
};

INSTANTIATE_TEST_SUITE_P(Sections, BuiltUpMatrix, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
