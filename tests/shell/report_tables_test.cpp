// The tables of the reports as they are rendered: the HTML of the six
// reference components holds every number whole in one cell and every row
// has a cell under each column; the CLT floor's section table prints its
// stiffnesses whole in HTML and PDF; the built-up section under DIN 1052
// prints the flange's net section modulus and the governing fastener check
// with its force and resistance. Values are recomputed here from the
// standards' formulas.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "example_report_rows.h"
#include "run_program.h"
#include "support/test_folder.h"

namespace report_tables_tests {
namespace {

struct Report {
    std::unique_ptr<TestFolder> work;
    std::string print;    // beam_VUR.KAV, code page 850
    std::string html;     // beamVIEW.html, UTF-8
    std::string pdf_text;  // pdftotext -layout of beamVIEW.pdf
    std::string log;
};

std::string command_output(const std::string& command) {
    std::string out;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> p(popen(command.c_str(), "r"), pclose);
    if (!p) return out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p.get())) > 0;) out.append(buffer, n);
    return out;
}

// The component's input as given, changed by `edit`, and the script's lines
// `before` ahead of the shipped script; run once per key.
const Report& Run_Report(const std::string& key, const std::string& folder, int application,
                  std::string (*edit)(std::string) = nullptr, const std::string& before = "") {
    static std::map<std::string, Report> reports;
    auto found = reports.find(key);
    if (found != reports.end()) return found->second;
    Report& r = reports[key];
    r.work = std::make_unique<TestFolder>();
    std::string input = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/" + folder + "/beam-.INP");
    if (edit) input = edit(input);
    Write_All(*r.work / "beam-.INP", input);
    RunOptions o;
    o.args = {*r.work / "beam"};
    o.script = before + Read_All(std::string(BRTH_SOURCE_DIR) + "/data/scripts/report.script");
    o.application = application;
    const RunResult run = Run_Program(*r.work, o);
    r.log = run.out + run.log;
    r.print = Read_All(*r.work / "beam_VUR.KAV");
    r.html = Read_All(*r.work / "beamVIEW.html");
    r.pdf_text = command_output("pdftotext -layout '" + (*r.work / "beamVIEW.pdf") + "' - 2>&1");
    return r;
}

// The text of an HTML fragment: tags dropped, the few entities the
// renderer writes decoded.
std::string plain(const std::string& html) {
    std::string out;
    bool tag = false;
    for (char c : html) {
        if (c == '<') tag = true;
        else if (c == '>') tag = false;
        else if (!tag) out += c;
    }
    for (const auto& [entity, ch] : {std::pair<const char*, const char*>{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
        for (std::size_t at; (at = out.find(entity)) != std::string::npos;) out.replace(at, std::strlen(entity), ch);
    return out;
}

using Rows = std::vector<std::vector<std::string>>;

// The tables of the report: per table its rows, per row its cells' texts.
std::vector<Rows> html_tables(const std::string& html) {
    std::vector<Rows> tables;
    const std::regex table_re("<table class=\"kav\">([\\s\\S]*?)</table>"), row_re("<tr[^>]*>([\\s\\S]*?)</tr>"),
        cell_re("<t[hd][^>]*>([\\s\\S]*?)</t[hd]>");
    for (auto t = std::sregex_iterator(html.begin(), html.end(), table_re); t != std::sregex_iterator(); ++t) {
        Rows rows;
        const std::string body = (*t)[1];
        for (auto r = std::sregex_iterator(body.begin(), body.end(), row_re); r != std::sregex_iterator(); ++r) {
            std::vector<std::string> cells;
            const std::string row = (*r)[1];
            for (auto c = std::sregex_iterator(row.begin(), row.end(), cell_re); c != std::sregex_iterator(); ++c)
                cells.push_back(plain((*c)[1]));
            rows.push_back(cells);
        }
        tables.push_back(rows);
    }
    return tables;
}

bool number_char(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; }

TEST(ReportTables, EveryHtmlCellOfTheSixExamplesHoldsWholeNumbersAndEveryRowAllColumns) {
    const struct {
        const char* folder;
        int application;
    } examples[] = {{"two-span", 171},          {"two-span-din1052", 171}, {"floor-joists", 173},
                    {"clt-floor", 173},         {"three-span-nailed", 172}, {"cantilever-plates", 171}};
    for (const auto& e : examples) {
        SCOPED_TRACE(e.folder);
        const Report& r = Run_Report(e.folder, e.folder, e.application);
        const std::vector<Rows> tables = html_tables(r.html);
        ASSERT_GT(tables.size(), 5u) << r.log;
        for (const Rows& rows : tables) {
            ASSERT_FALSE(rows.empty());
            const std::size_t columns = rows.front().size();
            for (const auto& cells : rows) {
                std::string line;
                for (const auto& c : cells) line += c + "|";
                EXPECT_EQ(cells.size(), columns) << line;
                // A number cut at a boundary leaves digits at the end of one
                // cell and at the start of the next, with no blank between.
                for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
                    const std::string& a = cells[i];
                    const std::string& b = cells[i + 1];
                    if (a.empty() || b.empty()) continue;
                    EXPECT_FALSE(number_char(a.back()) && number_char(b.front())) << "cut between cells: " << line;
                }
            }
        }
    }
}

// The cells of the first HTML row whose first cells are `first` (trimmed).
std::vector<double> html_row_numbers(const std::string& html, const std::string& title, const std::string& first) {
    const std::size_t at = html.find(title);
    if (at == std::string::npos) return {};
    for (const Rows& rows : html_tables(html.substr(at, html.find("</table>", at) - at + 8)))
        for (const auto& cells : rows) {
            if (cells.empty() || cells[0].find_first_not_of(' ') == std::string::npos) continue;
            if (cells[0].substr(cells[0].find_first_not_of(' ')).rfind(first, 0) != 0) continue;
            std::vector<double> v;
            for (const auto& c : cells) {
                char* end = nullptr;
                const double d = std::strtod(c.c_str(), &end);
                if (end != c.c_str()) v.push_back(d);
            }
            return v;
        }
    return {};
}

TEST(ReportTables, CltSectionTablePrintsTheLayersStiffnessesWhole) {
    const Report& r = Run_Report("clt-floor", "clt-floor", 173);
    // CLT 200/5s: five layers of 40 mm C24 (E0,mean = 11000 N/mm²), layers
    // 1, 3, 5 along the span, a strip b = 1000 mm. Cold: EI = E (3 b t³/12 +
    // 2 b t 80²), EA = E 3 b t. After 60 minutes from below the three lower
    // layers are gone (or carry nothing across): layers 1 and 3 remain,
    // 80 mm apart, EI = E (2 b t³/12 + 2 b t 40²), EA = E 2 b t.
    const double E = 11000, b = 1000, t = 40;
    const double EI = E * (3 * b * t * t * t / 12 + 2 * b * t * 80 * 80) / 1e9;   // kNm²
    const double EA = E * 3 * b * t;                                               // N
    const double EI_fire = E * (2 * b * t * t * t / 12 + 2 * b * t * 40 * 40) / 1e9;
    const double EA_fire = E * 2 * b * t;
    const std::vector<double> row = html_row_numbers(r.html, "Tr\xC3\xA4gerabschnitte", "1");
    // Section, x_A, x_E, l, l_v, EI, GA, EA, EI_fire, GA_fire, EA_fire, z_s.
    ASSERT_EQ(row.size(), 12u) << r.log;
    EXPECT_NEAR(row[5], EI, 0.001);
    EXPECT_NEAR(row[7], EA, 0.001);
    EXPECT_NEAR(row[8], EI_fire, 0.001);
    EXPECT_NEAR(row[10], EA_fire, 0.001);
    // The PDF's line of the table holds the same numbers whole, each apart.
    for (double v : {EI, EA, EI_fire, EA_fire}) {
        const std::string text = example_report::Fixed(v, 3);
        const std::regex whole("(^|\\s)" + std::regex_replace(text, std::regex("\\."), "\\.") + "(\\s|$)");
        EXPECT_TRUE(std::regex_search(r.pdf_text, whole)) << text;
    }
}

// The three-span girder's first bar given without doubling (its own section
// kind 0; the component's section stays the nailed T-section).
std::string first_bar_undoubled(std::string input) {
    const std::string kind = "\n0 100.000000\n3 \n";
    const std::size_t at = input.find(kind);
    if (at != std::string::npos) input.replace(at, kind.size(), "\n0 100.000000\n0 \n");
    return input;
}
// The design code changed to DIN 1052:2008 on the settings page (the start
// bar's first button), the question answered yes: the checks are those of
// DIN 1052.
const char* const TO_DIN1052 = "click 20 25\nset 20 0\nanswer yes\npress 12\n";

TEST(ReportTables, BuiltUpSectionUnderDin1052PrintsNetFlangeModulusAndGoverningFastenerCheck) {
    const Report& r =
        Run_Report("three-span-din1052", "three-span-nailed", 172, first_bar_undoubled, TO_DIN1052);
    ASSERT_NE(r.print.find("DIN 1052"), std::string::npos) << r.log;
    // Net section values: the web 12/24 cm and the flange 30/5 cm; the nails
    // are not predrilled, no hole is deducted: W = b h² / 6.
    const auto net = example_report::Row_After(r.print, "Nettoquerschnittswerte", "   1");
    ASSERT_EQ(net.size(), 6u);
    EXPECT_NEAR(net[0], 12 * 24, 0.005);
    EXPECT_NEAR(net[1], 12 * 24 * 24 / 6.0, 0.005);
    EXPECT_NEAR(net[3], 30 * 5, 0.005);
    EXPECT_NEAR(net[4], 30 * 5 * 5 / 6.0, 0.005);   // 125 cm³
    EXPECT_NEAR(net[5], 30 * 5 * 5 * 5 / 12.0, 0.005);
    // The governing fastener check: the force on one nail against the
    // design resistance kmod R_k / gamma_M, R_k = sqrt(2 M_y,k f_h,k d) with
    // M_y,k = 0.3 f_u d^2.6, f_h,k = 0.082 rho_k d^-0.3 (f_u = 600 N/mm²,
    // rho_k = 350 kg/m³, d = 5.5 mm), kmod = 0.8, gamma_M = 1.1.
    const double d = 5.5;
    const double Rk = std::sqrt(2 * 0.3 * 600 * std::pow(d, 2.6) * 0.082 * 350 * std::pow(d, -0.3) * d);
    const double Rd = 0.8 * Rk / 1.1;
    // The nails right of B, where the cantilever that carries the hinge
    // begins (l = 2.0 m in the gamma method), carry the largest share of the
    // shear: the first bar has none, and at the spring support D the part
    // hung on the hinge is the end span of C-D-E (l = 0.8 x 4.0 m), whose
    // nails carry less.
    const auto check = example_report::Row_After(r.print, "Ma\xE1gebende Kraft je Verbindungsmittel", "   4.50");
    // F_d, R_d, u after x and the state.
    ASSERT_EQ(check.size(), 3u);
    EXPECT_NEAR(check[1], Rd, 0.5);
    EXPECT_NEAR(check[2], check[0] / Rd, 0.006);
    // It is the largest utilisation of the joint along the girder (the
    // load-bearing check's largest, 0.8 of each span in the gamma method,
    // is the section's).
    const std::string results = Read_All(*r.work / "beam_ERG.KAV");
    const auto joint = example_report::Row_After(results, "\n Ausnutzung Verbindung\n", " max");
    ASSERT_EQ(joint.size(), 2u);
    EXPECT_NEAR(joint[1], check[2], 0.006);
    const auto all = example_report::Row_After(results, "\n Ausnutzung\n", " max");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_GE(all[1] + 1e-9, check[2]);
    // HTML and PDF show the same values.
    const std::vector<double> html = html_row_numbers(r.html, "Kraft je Verbindungsmittel", "4.50");
    ASSERT_EQ(html.size(), 4u);
    EXPECT_EQ(html[1], check[0]);
    EXPECT_EQ(html[2], check[1]);
    EXPECT_NE(r.pdf_text.find(example_report::Fixed(check[0], 0)), std::string::npos);
    EXPECT_NE(r.pdf_text.find(example_report::Fixed(check[1], 0)), std::string::npos);
}

}  // namespace
}  // namespace report_tables_tests
