// The legends under the diagrams of the printed report: "min = … / max = …"
// under the envelope of the ultimate limit state shows the envelope's own
// extremes, the ones its table of extreme values prints, and for the
// two-span roof beam the hand value of the support moment.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "example_report_rows.h"
#include "run_program.h"
#include "support/test_folder.h"

namespace example_diagram_legends_tests {
namespace {

// The result part of the quick start on a copy of the component.
std::string run_results(const char* folder, int application) {
    example_report::Printed printed;
    example_report::Run_Example(folder, application, printed);
    return printed.results;
}

struct Legend {
    double min = 0, max = 0;
    bool found = false;
    std::size_t at = 0;   // where it stands in the text
};

// The legend of the first diagram of `title` (" M [kNm]") from `at` on.
Legend legend_after(const std::string& text, std::size_t at, const std::string& title) {
    Legend l;
    const std::size_t head = text.find(title + "\n min = ", at);
    if (head == std::string::npos) return l;
    const std::size_t min_at = head + title.size() + 1;
    const std::size_t max_at = text.find('\n', min_at) + 1;
    if (text.compare(max_at, 7, " max = ") != 0) return l;
    l.min = std::atof(text.c_str() + min_at + 7);
    l.max = std::atof(text.c_str() + max_at + 7);
    l.found = true;
    l.at = head;
    return l;
}

struct Component {
    const char* folder;
    int application;
};

class ExampleDiagramLegends : public ::testing::TestWithParam<Component> {};

// Under the ultimate limit state's envelope of M and V the legend prints the
// extremes of the table of extreme values below the diagram: the least of
// the column "M min", the largest of "M max", and so for V.
TEST_P(ExampleDiagramLegends, UltimateLimitStateLegendsShowTheEnvelopesExtremes) {
    const std::string results = run_results(GetParam().folder, GetParam().application);
    ASSERT_FALSE(results.empty());
    const std::size_t chapter = results.find("Tragf\x84higkeitsnachweisergebnisse");
    ASSERT_NE(chapter, std::string::npos);
    const std::size_t plot = results.find("M [kNm], V [kN] (Extremwerte)", chapter);
    ASSERT_NE(plot, std::string::npos);
    const std::size_t table = results.find(" Pkt       x ", plot);
    ASSERT_NE(table, std::string::npos);
    // The columns by their heads ("M min", "V max", …); the rows "min" and
    // "max" give x first.
    std::istringstream head(results.substr(table, results.find('\n', table) - table));
    std::vector<std::string> words;
    for (std::string word; head >> word;) words.push_back(word);
    auto column = [&](const std::string& quantity, const std::string& extreme) {
        for (std::size_t i = 2; i + 1 < words.size(); i += 2)
            if (words[i] == quantity && words[i + 1] == extreme) return (i - 2) / 2 + 1;
        ADD_FAILURE() << "no column " << quantity << " " << extreme;
        return std::size_t{0};
    };
    // The extremes of each column over the table's rows (a row: a point
    // letter or "min"/"max" or nothing, x, the values; "-----" where a
    // reinforcement has none). Not every table closes with rows "min" and
    // "max" (the reinforced beam's lists min and max columns side by side).
    const std::size_t columns = words.size() / 2;
    std::vector<double> lows(columns, 1e300), highs(columns, -1e300);
    const std::size_t body = results.find('\n', results.find('\n', table) + 1) + 1;
    const std::size_t end = results.find("#END_OF_TEXT", body);
    ASSERT_NE(end, std::string::npos);
    std::istringstream rows(results.substr(body, end - body));
    int counted = 0;
    for (std::string line; std::getline(rows, line);) {
        std::istringstream in(line);
        std::vector<std::string> cells;
        for (std::string cell; in >> cell;) cells.push_back(cell);
        if (!cells.empty() && std::isalpha(static_cast<unsigned char>(cells.front()[0]))) cells.erase(cells.begin());
        if (cells.size() != columns) continue;
        for (std::size_t c = 1; c < columns; ++c) {
            char* tail = nullptr;
            const double v = std::strtod(cells[c].c_str(), &tail);
            if (tail == cells[c].c_str() || *tail != 0) continue;
            lows[c] = std::min(lows[c], v);
            highs[c] = std::max(highs[c], v);
        }
        ++counted;
    }
    ASSERT_GT(counted, 2);
    const Legend m = legend_after(results, plot, " M [kNm]");
    const Legend v = legend_after(results, plot, " V [kN]");
    ASSERT_TRUE(m.found && v.found);
    EXPECT_LT(v.at, table);   // the diagram of this chapter, above its table
    EXPECT_NEAR(m.min, lows[column("M", "min")], 0.006);
    EXPECT_NEAR(m.max, highs[column("M", "max")], 0.006);
    EXPECT_NEAR(v.min, lows[column("V", "min")], 0.006);
    EXPECT_NEAR(v.max, highs[column("V", "max")], 0.006);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleDiagramLegends,
                         ::testing::Values(Component{"two-span", 171}, Component{"two-span-din1052", 171},
                                           Component{"three-span-nailed", 172}, Component{"floor-joists", 173},
                                           Component{"clt-floor", 173}, Component{"cantilever-plates", 171}),
                         [](const ::testing::TestParamInfo<Component>& info) {
                             std::string name = info.param.folder;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The two-span roof beam (two spans of L = 6 m, snow and wind on 2.5 m of
// roof): over support B, with every variable load on both spans,
// M_B,d = -q_d L^2 / 8 with q_d = 1.35 g + 1.5 s + 1.5 × 0.6 w (DIN EN
// 1990, (6.10)); the legend's minimum under the ULS diagram of M.
TEST(ExampleDiagramLegendHand, TwoSpanSupportMomentInTheLegend) {
    const std::string results = run_results("two-span", 171);
    const double L = 6.0, g = 2.0 + 0.14 * 0.28 * 5.0, s = 0.8 * 0.89 * 2.5, w = 0.2 * 0.65 * 2.5;
    const double qd = 1.35 * g + 1.5 * s + 1.5 * 0.6 * w;
    const std::size_t chapter = results.find("Tragf\x84higkeitsnachweisergebnisse");
    ASSERT_NE(chapter, std::string::npos);
    const Legend m = legend_after(results, chapter, " M [kNm]");
    ASSERT_TRUE(m.found);
    EXPECT_NEAR(m.min, -qd * L * L / 8, 0.006);
}

}  // namespace
}  // namespace example_diagram_legends_tests
