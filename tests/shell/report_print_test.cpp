// What the reports of the reference components print, read from the print
// file the program writes (and its HTML and PDF): the values shown are the
// ones the calculation used, recomputed here by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "run_program.h"
#include "support/test_folder.h"

namespace report_print_tests {
namespace {

struct Report {
    std::unique_ptr<TestFolder> work;
    std::string print;  // beam_VUR.KAV, code page 850
    std::string results;  // beam_ERG.KAV
    std::string html;
    std::string log;
};

// Each component runs once per test program (calculate, print list as HTML
// and PDF) on a copy of its input.
const Report& Run_Component(const std::string& folder, int application) {
    static std::map<std::string, Report> reports;
    auto found = reports.find(folder);
    if (found != reports.end()) return found->second;
    Report& r = reports[folder];
    r.work = std::make_unique<TestFolder>();
    Write_All(*r.work / "beam-.INP", Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/" + folder + "/beam-.INP"));
    RunOptions o;
    o.args = {*r.work / "beam"};
    o.script = Read_All(std::string(BRTH_SOURCE_DIR) + "/data/scripts/report.script");
    o.application = application;
    const RunResult run = Run_Program(*r.work, o);
    r.log = run.out + run.log;
    r.print = Read_All(*r.work / "beam_VUR.KAV");
    r.results = Read_All(*r.work / "beam_ERG.KAV");
    r.html = Read_All(*r.work / "beamVIEW.html");
    return r;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string Format(const char* format, double v) {
    char b[64];
    std::snprintf(b, sizeof b, format, v);
    return b;
}

// The line of the print file that holds `part` (empty when none).
std::string Line_With(const std::string& text, const std::string& part) {
    const std::size_t at = text.find(part);
    if (at == std::string::npos) return {};
    const std::size_t begin = text.rfind('\n', at) + 1;
    const std::size_t end = text.find('\n', at);
    return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

TEST(ReportPrint, SelfWeightLineShowsTheLoadPerLengthTheCalculationApplied) {
    // Specific weight times the section: GL24h 14/28 cm at 5.0 kN/m³ and
    // C24 12/24 cm at 4.2 kN/m³.
    struct Case {
        const char* folder;
        double b, h, gamma;
    };
    for (const Case& c : {Case{"two-span", 0.14, 0.28, 5.0}, Case{"two-span-din1052", 0.14, 0.28, 5.0},
                          Case{"cantilever-plates", 0.12, 0.24, 4.2}}) {
        const Report& r = Run_Component(c.folder, 171);
        const std::string line = Line_With(r.print, "Eigengewicht (Haupttr\x84ger):");
        ASSERT_FALSE(line.empty()) << c.folder << r.log;
        EXPECT_TRUE(Has(line, Format(":  g = %.3f kN/m  von", c.b * c.h * c.gamma))) << c.folder << ": " << line;
    }
}

TEST(ReportPrint, GlulamBendingStrengthNamesItsSizeFactor) {
    // GL24h, h = 280 mm: DIN EN 1995-1-1, 3.3(3): k_h = min((600/h)^0.1, 1.1);
    // DIN 1052, Table F.9: k_h = min((600/h)^0.14, 1.1).
    struct Case {
        const char* folder;
        double kh;
    };
    for (const Case& c : {Case{"two-span", std::min(std::pow(600.0 / 280.0, 0.1), 1.1)},
                          Case{"two-span-din1052", std::min(std::pow(600.0 / 280.0, 0.14), 1.1)}}) {
        const Report& r = Run_Component(c.folder, 171);
        const std::string line = Line_With(r.print, "char. Biegefestigkeit");
        ASSERT_FALSE(line.empty()) << c.folder << r.log;
        EXPECT_TRUE(Has(line, Format(":    %4.1lf N/mm", 24.0 * c.kh))) << c.folder << ": " << line;
        EXPECT_TRUE(Has(line, Format("   mit   k\xCE\\h\xCEr = %.3lf", c.kh))) << c.folder << ": " << line;
    }
}

TEST(ReportPrint, ShippedPicturesAppearInTheReport) {
    const Report& r = Run_Component("two-span", 171);
    ASSERT_TRUE(Has(r.print, "%FONT%\\LOADDEF.OCM")) << r.log;
    ASSERT_TRUE(Has(r.print, "%FONT%\\LOADPIC.OCM")) << r.log;
    EXPECT_FALSE(Has(r.html, "nicht vorhanden"));
    EXPECT_TRUE(Has(r.html, "positiv in Pfeilrichtung"));
    EXPECT_TRUE(Has(r.html, "Lagerverschiebung"));
}

TEST(ReportPrint, NetSectionOfTheNailedFlangeHasItsModulus) {
    // Flange 30/5 cm on a web 12/24 cm, nails driven vertically (no hole
    // leaves the second moments): W = b h^2 / 6 of each part.
    const Report& r = Run_Component("three-span-nailed", 172);
    const std::size_t table = r.print.find("Nettoquerschnittswerte");
    ASSERT_NE(table, std::string::npos) << r.log;
    const std::size_t first = r.print.find("\n   1 ", table);
    ASSERT_NE(first, std::string::npos);
    const std::string row = r.print.substr(first + 1, r.print.find('\n', first + 1) - first - 1);
    const double area_flange = 30.0 * 5.0, w_flange = 30.0 * 5.0 * 5.0 / 6.0, w_web = 12.0 * 24.0 * 24.0 / 6.0;
    EXPECT_TRUE(Has(row, Format(" %.2f", w_web))) << row;
    EXPECT_TRUE(Has(row, Format(" %.2f ", area_flange) + Format("%6.2f ", w_flange))) << row;
}

TEST(ReportPrint, CltFireTableShowsTheCharringDepthOfTheCheck) {
    // CLT 5 x 40 mm C24, 60 min from below, beta_n = 0.7 mm/min: the first
    // layer is charred through at 40 / 0.7 min and falls off; the next chars
    // at twice the rate (DIN EN 1995-1-2 with the CLT rules of the maker)
    // for the remaining time; d_ef = d_char,n + k0 d0, k0 = 1 from 20 min,
    // d0 = 7 mm (DIN EN 1995-1-2, 4.2.2).
    const double beta = 0.7, t = 60.0, layer = 40.0;
    const double d_char = layer + 2.0 * beta * (t - layer / beta), d_ef = d_char + 7.0;
    const Report& r = Run_Component("clt-floor", 173);
    const std::string row = Line_With(r.print, "     unten        ");
    ASSERT_FALSE(row.empty()) << r.log;
    EXPECT_TRUE(Has(row, Format("%7.2lf mm", d_ef))) << row;
    const std::string depths = Line_With(r.print, "unten: Abbrandtiefe");
    EXPECT_TRUE(Has(depths, Format("= %.2lf mm, d", d_char))) << depths;
    EXPECT_TRUE(Has(depths, Format("= %.2lf mm", d_ef))) << depths;
}

TEST(ReportPrint, EveryEc5ComponentPrintsTheAnnexFactors) {
    // DIN EN 1990/NA, Table NA.A.1.2(B): gamma_G = 1.35, gamma_Q = 1.50.
    struct Case {
        const char* folder;
        int application;
    };
    for (const Case& c : {Case{"two-span", 171}, Case{"three-span-nailed", 172}, Case{"cantilever-plates", 171},
                          Case{"clt-floor", 173}, Case{"floor-joists", 173}}) {
        const Report& r = Run_Component(c.folder, c.application);
        EXPECT_TRUE(Has(r.print, "Lastfaktoren (Hochbau) des nationalen Anhangs")) << c.folder << r.log;
        EXPECT_TRUE(Has(r.print, "Kombinationsbeiwerte")) << c.folder;
        const std::string permanent = Line_With(r.print, "st\x84ndige Lasten   ");
        EXPECT_TRUE(Has(permanent, Format("%.2f", 1.35)) && Has(permanent, Format("%.2f", 1.0))) << c.folder << permanent;
        EXPECT_TRUE(Has(Line_With(r.print, "ver\x84nderliche Lasten"), Format("%.2f", 1.5))) << c.folder;
    }
}

// The numbers of a graphic record line (" 18 4\n x y ..." spans lines).
std::vector<double> Numbers_Of(const std::string& text) {
    std::vector<double> v;
    std::size_t i = 0;
    while (i < text.size()) {
        char* end = nullptr;
        const double d = std::strtod(text.c_str() + i, &end);
        if (end == text.c_str() + i) {
            ++i;
            continue;
        }
        v.push_back(d);
        i = static_cast<std::size_t>(end - text.c_str());
    }
    return v;
}

TEST(ReportPrint, LoadCaseNumberStandsAboveItsLoad) {
    // In every load graphic the load-case number hangs from a point above the
    // drawn load (its filled outline or its symbols), so that it never meets
    // the support letters under the beam axis.
    const Report& r = Run_Component("two-span", 171);
    int blocks = 0;
    for (std::size_t at = r.print.find("Last auf Haupttr\x84ger\n 0 0 0\n"); at != std::string::npos;
         at = r.print.find("Last auf Haupttr\x84ger\n 0 0 0\n", at + 1)) {
        const std::size_t end = r.print.find("\n-1\n", at);
        ASSERT_NE(end, std::string::npos);
        const std::string block = r.print.substr(at, end - at);
        double load_top = -1e9, label_y = -1e9;
        bool frame = true;
        std::size_t pos = 0;
        while (pos < block.size()) {
            std::size_t nl = block.find('\n', pos);
            if (nl == std::string::npos) nl = block.size();
            const std::string line = block.substr(pos, nl - pos);
            pos = nl + 1;
            if (line.rfind(" 24 ", 0) == 0) {
                if (frame) {  // the window's own background
                    frame = false;
                    continue;
                }
                const auto v = Numbers_Of(line.substr(4));
                if (v.size() >= 4) load_top = std::max({load_top, v[1], v[3]});
            } else if (line == " 18 4") {
                const std::size_t nl2 = block.find('\n', pos);
                const auto v = Numbers_Of(block.substr(pos, nl2 - pos));
                for (std::size_t k = 1; k < v.size(); k += 2) load_top = std::max(load_top, v[k]);
            } else if (line.rfind(" 9 ", 0) == 0 && line.find(" 226 \xAE") != std::string::npos) {
                const auto v = Numbers_Of(line.substr(3, line.find(" 226 ") - 3));
                if (v.size() >= 2) label_y = v[1];
            }
        }
        ++blocks;
        EXPECT_GT(label_y, load_top) << block;
    }
    EXPECT_GE(blocks, 3);
}

TEST(ReportPrint, NoNegativeZeroInTheResults) {
    // The moment at the simple end support A is 0 up to round-off.
    const Report& r = Run_Component("two-span", 171);
    ASSERT_FALSE(r.results.empty()) << r.log;
    EXPECT_EQ(r.results.find(" -0.00\n"), std::string::npos);
    EXPECT_EQ(r.results.find(" -0.00 "), std::string::npos);
    EXPECT_EQ(r.results.find("= -0.00"), std::string::npos);
}

}  // namespace
}  // namespace report_print_tests
