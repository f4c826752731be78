// A row of the load-bearing check table ("Pkt  x  kmod  sig m  tau  u") is
// one evaluation's: its u follows from its own k_mod, sigma_m and tau. The
// two-span glulam roof beam of examples/two-span (GL24h 14/28 cm, 2 x 6 m,
// k_crit = 1) as shipped, where snow (short-term, k_mod 0.9) governs, and
// with its roofing raised from 2.0 to 6.0 kN/m, where the permanent load
// alone (k_mod 0.6) governs while snow and wind still give the larger
// stresses: by hand u = max(sigma_m / (k_mod f_m,k / gamma_M), tau / (k_mod
// f_v,k / gamma_M)) with f_m,k = 24 and f_v,k = 3.5 N/mm² (EN 14080), k_h =
// 1.079, gamma_M = 1.3, tau as printed on the crack width k_cr b.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "example_report_rows.h"

namespace check_table_rows_tests {
namespace {

using example_report::From;
using example_report::Numbers;
using example_report::Printed;
using example_report::Replace;

// The rows x, kmod, sigma_m, tau, u of the table after `title` (the
// " min" and " max" rows left out).
std::vector<std::vector<double>> Table_Rows(const std::string& text, const std::string& title) {
    std::vector<std::vector<double>> rows;
    std::istringstream in(From(text, title));
    bool header = true;  // the table's layout lines up to its column heads
    for (std::string line; std::getline(in, line) && line.rfind("#END_OF_TEXT", 0) != 0;) {
        if (header) {
            header = line.find(" Pkt ") == std::string::npos;
            continue;
        }
        if (line.rfind(" min", 0) == 0 || line.rfind(" max", 0) == 0) continue;
        const std::vector<double> v = Numbers(line);
        if (v.size() == 5) rows.push_back(v);
    }
    return rows;
}

TEST(CheckTableRows, EachRowsUtilisationFollowsFromItsOwnValues) {
    const std::string shipped = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/two-span/beam-.INP");
    std::string heavy = shipped;
    ASSERT_NO_FATAL_FAILURE(Replace(heavy, "0 0 2 0.000000 0.000000 2.000000 2.000000 0.000000 12.000000 1",
                                    "0 0 2 0.000000 0.000000 6.000000 6.000000 0.000000 12.000000 1"));
    for (const bool roofing_heavy : {false, true}) {
        SCOPED_TRACE(roofing_heavy ? "roofing 6.0 kN/m" : "as shipped");
        Printed p;
        ASSERT_NO_FATAL_FAILURE(example_report::Run_Input(roofing_heavy ? heavy : shipped, 171, p));
        const auto rows = Table_Rows(p.results, "Tragf\x84higkeit Haupttr\x84ger");
        ASSERT_GE(rows.size(), 10u);
        bool permanent_governs = false;
        // k_h = (600 / 280)^0.1 = 1.079 of glulam 280 mm deep (3.3).
        const double k_h = std::pow(600.0 / 280, 0.1);
        for (const auto& r : rows) {
            SCOPED_TRACE(r[0]);
            const double kmod = r[1], fm_d = k_h * kmod * 24 / 1.3, fv_d = kmod * 3.5 / 1.3;
            // two decimals each: the quotients of the rounded values
            const double u = std::max(r[2] / fm_d, r[3] / fv_d);
            EXPECT_NEAR(r[4], u, 0.006 + 0.005 * u);
            if (kmod < 0.65) permanent_governs = true;
        }
        // The heavy roofing: over B the permanent load alone governs (1.35
        // g with k_mod 0.6 against 1.35 g + 1.5 s + 0.9 w with 0.9).
        EXPECT_EQ(permanent_governs, roofing_heavy);
    }
}

}  // namespace
}  // namespace check_table_rows_tests
