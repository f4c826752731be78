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
};

// The quick start on a component "beam" with the input file `input`.
inline void Run_Input(const std::string& input, int application, Printed& out) {
    TestFolder work;
    Write_All(work / "beam-.INP", input);
    RunOptions o;
    o.args = {work / "beam"};
    o.script = Read_All(std::string(BRTH_SOURCE_DIR) + "/data/scripts/report.script");
    o.application = application;
    const RunResult r = Run_Program(work, o);
    ASSERT_EQ(r.code, 0) << r.out << r.log;
    out.print = Read_All(work / "beam_VUR.KAV");
    out.results = Read_All(work / "beam_ERG.KAV");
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

}  // namespace example_report
