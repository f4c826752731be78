// The check matrix of built-up sections (tests/README.md), fire: the girder
// of `BuiltUpMatrix` (builtup_matrix_component.h) 30 minutes in fire. A
// built-up section has no residual section: its parts would be checked
// uncharred with the fire's strengths (d_ef = beta_n t + k_0 d_0 = 31 mm of
// DIN EN 1995-1-2, 4.2.2, taken from none of them), and the check met by the
// cold section. The fire check is not made and says so, under both codes,
// for T and I sections, nailed and glued: no fire utilisation and no fire
// tables, no verdict over the whole report, while the other checks stand as
// they are.

#include <string>

#include "builtup_matrix_component.h"

namespace builtup_fire_matrix_tests {
namespace {

using namespace builtup_matrix;

class BuiltUpFireMatrix : public ::testing::TestWithParam<Case> {};

TEST_P(BuiltUpFireMatrix, SaysTheFireCheckIsNotMadeAndGivesNoVerdict) {
    const Case& c = GetParam();
    std::string t = Component(c);
    // Fire for 30 minutes; the fire check of the list switched on.
    Replace(t, "\n0 1 1 0 0 1 0\n", "\n0 1 1 1 30 1 0\n");
    Replace(t, "0x10001001 ", "0x10000001 ");
    Printed run;
    ASSERT_NO_FATAL_FAILURE(Run_Input(t, 172, run));
    EXPECT_NE(run.print.find(c.din ? "Brandschutznachweis DIN 1052" : "Brandschutznachweis DIN EN 1995-1-2"),
              std::string::npos);
    EXPECT_NE(run.print.find("Brandschutznachweis nicht bestimmbar: f\x81r zusammengesetzte Querschnitte wird kein "
                             "Restquerschnitt gebildet."),
              std::string::npos);
    EXPECT_EQ(run.print.find("Alle Nachweise erf\x81llt!"), std::string::npos);
    EXPECT_EQ(run.print.find("Brandschutznachweis erf\x81llt"), std::string::npos);
    // The fire chapter of the results says why instead of standing as
    // tables of zeros.
    std::string fire = From(run.results, "Brandschutznachweisergebnisse");
    fire = fire.substr(0, fire.find("Zusammenfassung"));
    EXPECT_NE(fire.find("Brandschutznachweis nicht bestimmbar: f\x81r zusammengesetzte Querschnitte wird kein "
                        "Restquerschnitt gebildet."),
              std::string::npos);
    EXPECT_EQ(fire.find("Tragf\x84higkeit Haupttr\x84ger"), std::string::npos);
    EXPECT_EQ(fire.find("0.00"), std::string::npos);
    // The cold checks are made as before.
    EXPECT_NE(run.results.find("Tragf\x84higkeit Haupttr\x84ger"), std::string::npos);
    Expect_No_Verdict_On_Zero(run.print);
}

INSTANTIATE_TEST_SUITE_P(Sections, BuiltUpFireMatrix, ::testing::ValuesIn(kAllSections),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace builtup_fire_matrix_tests
