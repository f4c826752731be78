#pragma once
// The girder of the check matrix of built-up sections (tests/README.md): a
// simply supported T- or I-section of C24 parts, nailed or glued, 4.5 m span,
// under DIN EN 1995-1-1/NA or DIN 1052:2008-12, as an input file; the
// gamma method (DIN EN 1995-1-1 Annex B) by hand; and readers of the
// printed detail points. The cases of the matrix and its further cells
// (flange buckling, bearing, fire) share it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "example_report_rows.h"
#include "support/test_folder.h"

namespace builtup_matrix {

using namespace example_report;

constexpr double kPi = 3.14159265358979323846;
constexpr double L = 4500;  // mm
constexpr double G_LOAD = 2.18396, Q_LOAD = 1.875;  // kN/m
constexpr double E0 = 11000;  // N/mm², C24
constexpr double D_NAIL = 5.5, S_NAIL = 70.0 / 3;  // mm

// The lines of a text.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

struct Case {
    const char* name;
    bool three_parts;
    bool glued;
    bool din;
};

// Every kind of the matrix: T and I, nailed and glued, under both codes.
inline constexpr Case kAllSections[] = {
    {"en_T_nailed", false, false, false}, {"en_T_glued", false, true, false},  {"en_I_nailed", true, false, false},
    {"en_I_glued", true, true, false},    {"din_T_nailed", false, false, true}, {"din_T_glued", false, true, true},
    {"din_I_nailed", true, false, true},  {"din_I_glued", true, true, true},
};

// The girder of examples/three-span-nailed cut down to its first span
// (A to E, 4.5 m) with g and the imposed load of that span, the section
// and joint of the case, web buckling switched on.
inline std::string Component(const Case& c) {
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
            Use_Din1052_Checks(t);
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

constexpr double KDEF = 0.6;  // C24, service class 1 (DIN EN 1995-1-1 Table 3.2)

// The three states of the gamma method of a case: serviceability with
// K_ser, load-bearing initial with K_u = 2/3 K_ser and load-bearing final.
struct States {
    double K_ser = 0;
    Jointed ser, uls, fin;
};
inline States Jointed_States(const Case& c) {
    // Slip moduli of nails not predrilled.
    States s;
    s.K_ser = c.glued ? 0.0
              : c.din ? std::pow(350.0, 1.5) * std::pow(D_NAIL, 0.8) / 25
                      : std::pow(420.0, 1.5) * std::pow(D_NAIL, 0.8) / 30;
    s.ser.parts = c.three_parts ? 3 : 2;
    s.ser.K = s.K_ser;
    s.uls = s.ser;
    s.uls.K = 2.0 / 3 * s.K_ser;
    // The final state: DIN EN 1995-1-1, 2.3.2.2 (2) with psi2 = 1.0 of the
    // component, the nails' slip with 2 kdef (2.3.2.2 (3)). Under DIN 1052
    // the nails take twice the mean of the joined parts' kdef, 2 (kdef +
    // kdef) / 2, as the program reads it where DIN 1052's text could not be
    // confirmed (the reading with the larger deflection): the same here.
    s.fin = s.uls;
    s.fin.E = E0 / (1 + KDEF);
    s.fin.K = s.uls.K / (1 + 2.0 * KDEF);
    s.ser = s.ser.solved();
    s.uls = s.uls.solved();
    s.fin = s.fin.solved();
    return s;
}

// The text of the detail point at `x` (its heading up to the next heading
// of a point or the end).
inline std::string Point_Text(const std::string& print, const std::string& x) {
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
inline std::array<std::vector<double>, 2> State_Rows(const std::string& text, const std::string& title) {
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

}  // namespace builtup_matrix
