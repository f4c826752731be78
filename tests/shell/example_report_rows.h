#pragma once
// Reading the printed report of a reference component: the program runs the
// quick start (data/scripts/report.script) on a copy of the component, and a
// test reads the tables of the print file (beam_VUR.KAV) and of its result
// part (beam_ERG.KAV), both in code page 850.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "support/test_folder.h"

namespace example_report {

struct Printed {
    std::string print;    // beam_VUR.KAV
    std::string results;  // beam_ERG.KAV
    std::string saved;    // beam-.INP as the run saved it
};

// The quick start on `input` as the component "beam" of a test folder,
// after the script lines `before`.
inline void Run_Input(const std::string& input, int application, Printed& out, const std::string& before = "") {
    TestFolder work;
    Write_All(work / "beam-.INP", input);
    RunOptions o;
    o.args = {work / "beam"};
    o.script = before + Read_All(std::string(BRTH_SOURCE_DIR) + "/data/scripts/report.script");
    o.application = application;
    const RunResult r = Run_Program(work, o);
    ASSERT_EQ(r.code, 0) << r.out << r.log;
    out.print = Read_All(work / "beam_VUR.KAV");
    out.results = Read_All(work / "beam_ERG.KAV");
    out.saved = Read_All(work / "beam-.INP");
    ASSERT_FALSE(out.print.empty());
    ASSERT_FALSE(out.results.empty());
}

inline void Run_Example(const char* folder, int application, Printed& out) {
    Run_Input(Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/" + folder + "/beam-.INP"), application, out);
}

// The text from `title` on (empty, and a failure, when there is none).
inline std::string From(const std::string& text, const std::string& title) {
    const std::size_t at = text.find(title);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << title;
        return {};
    }
    return text.substr(at);
}

// The numbers of a line; a number may end in the print's code of the next
// style ("0.58\xcer").
inline std::vector<double> Numbers(const std::string& line) {
    std::istringstream in(line);
    std::vector<double> v;
    for (std::string word; in >> word;) {
        char* stop = nullptr;
        const double d = std::strtod(word.c_str(), &stop);
        if (stop != word.c_str() && (*stop == 0 || *stop == '\xce')) v.push_back(d);
    }
    return v;
}

// The numbers after `label` of the first line that starts with it, after
// `title`.
inline std::vector<double> Row_After(const std::string& text, const std::string& title, const std::string& label) {
    const std::string part = From(text, title);
    for (std::size_t at = 0, end; (end = part.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = part.substr(at, end - at);
        if (line.rfind(label, 0) == 0) return Numbers(line.substr(label.size()));
    }
    ADD_FAILURE() << "no row " << label << " after " << title;
    return {};
}

// The number printed right after `label` (NAN when the label is missing).
inline double Value_After(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    return at == std::string::npos ? NAN : std::strtod(text.c_str() + at + label.size(), nullptr);
}

inline std::string Fixed(double v, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    return text;
}

// A verdict stands only beside a computed utilisation.
inline void Expect_No_Verdict_On_Zero(const std::string& text) {
    for (std::size_t at = text.find("(u = "); at != std::string::npos; at = text.find("(u = ", at + 1))
        EXPECT_GT(std::atof(text.c_str() + at + 5), 0.0) << text.substr(at, 60);
}

// Replaces the first `from` by `to`; fails the test when `from` is missing.
inline void Replace(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// A component of DIN EN 1995 (its check list on the actions g (1) and q (2),
// category A) turned to DIN 1052:2008-12: the design code and the checks of
// examples/two-span-din1052 with the component's combination factors.
inline void Use_Din1052_Checks(std::string& t) {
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

// A check table of the timber ("Pkt  x  kmod  sig m  tau  u") after
// `title`: kmod, the shear stress and its utilisation tau / f_v,d at support
// A, the largest bending stress and its utilisation sigma / f_m,d in the row
// " max".
inline void Expect_Shear_At_A_And_Bending(const std::string& text, const std::string& title, double kmod, double tau,
                                          double fv_d, double sigma, double fm_d) {
    const auto at_A = Row_After(text, title, "  A ");
    ASSERT_EQ(at_A.size(), 5u);  // x, kmod, sigma_m, tau, u
    EXPECT_NEAR(at_A[1], kmod, 1e-9);
    EXPECT_NEAR(at_A[3], tau, 0.006);
    EXPECT_NEAR(at_A[4], tau / fv_d, 0.006);
    const auto max = Row_After(text, title, " max");
    ASSERT_EQ(max.size(), 5u);
    EXPECT_NEAR(max[2], sigma, 0.006);
    EXPECT_NEAR(max[4], sigma / fm_d, 0.006);
}

}  // namespace example_report
