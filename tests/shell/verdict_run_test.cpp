// The verdict of the report, run as the quick start runs it (the program on
// a changed copy of an example with the shipped batch script). " Alle
// Nachweise erfüllt!" stands only when a check ran, every check asked for
// was made on computed values and nothing of the run reported an error.
// A check that fails without a usable utilisation says why; one that could
// not be made says "nicht bestimmbar" and why; results beyond the range of
// the result tables leave no verdict at all. A value the reader refuses
// (exit 65 with its section) is as good: no report is written from it.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "support/test_folder.h"

namespace verdict_run_tests {
namespace {

struct Change {
    std::string from, to;
};

struct VerdictCase {
    const char* name;
    const char* example;
    int application;
    std::vector<Change> changes;
    // Bytes (code page 850) the summary of the report must hold.
    std::vector<std::string> expected;
    // Whether the reader may refuse the changed value instead.
    bool may_be_refused = false;
    // Bytes the print list must not hold.
    std::vector<std::string> absent = {};
};

// The input with the first occurrence of each `from` replaced (empty when one
// is not there, which fails the test).
std::string changed(std::string input, const std::vector<Change>& changes) {
    for (const Change& c : changes) {
        const std::size_t at = input.find(c.from);
        if (at == std::string::npos) return {};
        input.replace(at, c.from.size(), c.to);
    }
    return input;
}

// The chapter "Ausnutzungen aller Nachweise" of the print list up to the
// next chapter (empty when there is none).
std::string summary_of(const std::string& print) {
    const std::size_t at = print.find("Ausnutzungen aller Nachweise");
    if (at == std::string::npos) return {};
    const std::size_t end = print.find("\n#BOOKMARK", at);
    return print.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

const std::string kMet = "Alle Nachweise erf\x81llt!";

// A batch run of the report script on `input` as the component "beam" of
// `work`, run as `application`.
RunResult run_report(const TestFolder& work, const std::string& input, int application = 171) {
    Write_All(work / "beam-.INP", input);
    RunOptions o;
    o.args = {work / "beam"};
    o.script = Read_All(std::string(BRTH_SOURCE_DIR) + "/data/scripts/report.script");
    o.application = application;
    return Run_Program(work, o);
}

class VerdictRunTest : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(VerdictRunTest, NoMetVerdictWithoutComputedValues) {
    const VerdictCase& c = GetParam();
    TestFolder work;
    const std::string input = changed(Example_Input(c.example), c.changes);
    ASSERT_FALSE(input.empty()) << "a changed line is not in the example";
    const RunResult r = run_report(work, input, c.application);
    if (c.may_be_refused && r.code == 65) {
        EXPECT_NE(r.log.find("Lesefehler ["), std::string::npos) << r.log;
        return;
    }
    EXPECT_EQ(r.code, 0) << r.log;
    const std::string print = Read_All(work / "beam_VUR.KAV");
    ASSERT_FALSE(print.empty()) << r.log;
    const std::string summary = summary_of(print);
    EXPECT_EQ(print.find(kMet), std::string::npos) << summary;
    EXPECT_EQ(summary.find("99.000"), std::string::npos) << "a stand-in utilisation is no result";
    for (const std::string& e : c.expected) EXPECT_NE(print.find(e), std::string::npos) << e << "\n" << summary << r.log;
    for (const std::string& a : c.absent) EXPECT_EQ(print.find(a), std::string::npos) << a << "\n" << summary;
}

// Two-span roof beam: lines 18 and 19 of "globale Daten" (check switches; the
// fire check with its duration), the first line of the w switches, the
// material values of the main beam (E0,mean E0,05 G fm ft fc fv, kN/m²).
const Change kAutoValuesOff{"0 0 1 1 1 1 0", "0 0 0 1 1 1 0"};
const std::string kMaterial = "11500000.000000 9600000.000000 650000.000000 24000.000000 19200.000000 24000.000000 "
                              "3500.000000";
Change material(const char* e, const char* fm, const char* fv) {
    return {kMaterial, std::string(e) + " 9600000.000000 650000.000000 " + fm + " 19200.000000 24000.000000 " + fv};
}
Change fire(const char* minutes) { return {"0 1 1 0 0 1 0", std::string("0 1 1 1 ") + minutes + " 1 0"}; }
// Three-span nailed girder: fastener d, l, dk, lef, rules and rows; end
// distances and spacings [m].
const std::string kNails = "5.500000 140.000000 0.000000 0.000000 0 0 3";
const std::string kSpacings = "0.070000 0.050000 0.050000 0.100000 0.100000";

const std::string kUndetermined = " nicht bestimmbar: ";
const std::string kVibrationUndetermined = "Schwingnachweis" + kUndetermined + "Schwingnachweis kann nicht gef\x81hrt werden, da ";
// The CLT floor: the CLT's own weight (the only permanent load), the
// fastener line with the modal damping ratio ζ = 0.01 last.
const Change kNoDeadLoad{"2.340000 2.340000", "0.000000 0.000000"};
const Change kNoDamping{"4 1 0 18.000000 96 0.000000 0.000000 0.010000", "4 1 0 18.000000 96 0.000000 0.000000 0.000000"};
// The T-section of the nailed girder: web 12 cm, flange 30 cm wide (widths
// of parts 1 to 3, heights of parts 1 and 2).
const std::string kTSection = "12.000000 30.000000 0.000000 24.000000 5.000000";
const std::string kBurnt = "Brandschutznachweis nicht erf\x81llt: der Restquerschnitt ist im Brandfall durchgebrannt!";

// The supports of the two-span beams (k_c,90 1.75 of the user's, 120 mm
// wide) with k_c,90 and width left at 0.
const Change kNoWidth{"0 1.750000 120.000000 0.000000 0.000000 0     0",
                      "0 0.000000 0.000000 0.000000 0.000000 0     0"};
const std::vector<Change> kNoWidths{kNoWidth, kNoWidth, kNoWidth};
const std::vector<std::string> kNoWidthNotes{
    " \xCE" "bKein Nachweis von Lager A, B, C!",
    "Nachweis der Tragf\x84higkeit" + kUndetermined + "Auflagerpressung: Lager A hat keine Lagerbreite.",
    "Nachweis der Tragf\x84higkeit" + kUndetermined + "Auflagerpressung: Lager B hat keine Lagerbreite.",
    "Nachweis der Tragf\x84higkeit" + kUndetermined + "Auflagerpressung: Lager C hat keine Lagerbreite."};

INSTANTIATE_TEST_SUITE_P(
    Examples, VerdictRunTest,
    ::testing::Values(
        // A CLT floor that chars through in fire fails (it was 0.00 and met).
        VerdictCase{"clt_burnt_through", "clt-floor", 173, {{"0 1 1 1 60 1 0", "0 1 1 1 205 1 0"}}, {kBurnt}},
        // A glulam beam charred through fails by its reason, not by u = 99.
        VerdictCase{"beam_burnt_through", "two-span", 171, {fire("90")}, {kBurnt}},
        // A fire check over no fire resistance duration checks no fire (it
        // was met with "t = 0 min" on the cold section).
        VerdictCase{"fire_duration_zero",
                    "two-span",
                    171,
                    {fire("0")},
                    {"Brandschutznachweis" + kUndetermined + "die Feuerwiderstandsdauer ist t = 0 min."}},
        // An entered charring depth below zero would check a section larger
        // than the beam (it was met on 18/32 cm of a 14/28 cm beam), of a
        // beam or of a floor's exposed side: the check cannot be made.
        VerdictCase{"charring_depth_negative",
                    "two-span-din1052",
                    171,
                    {{"0 1 1 0 0 1 0", "0 1 1 1 30 0 0"}, {"60.000000 2.000000 0.000000", "60.000000 -2.000000 0.000000"}},
                    {"Brandschutznachweis" + kUndetermined + "die Abbrandtiefe ist d = -2.00 cm."},
                    true},
        VerdictCase{"floor_charring_depth_negative",
                    "floor-joists",
                    173,
                    {fire("30"),
                     {"0 0 0 0 0.000000 0.000000 0.000000 0.000000", "0 1 0 0 0.000000 0.000000 0.000000 0.000000"},
                     {"0 0 0 0 2.000000 2.000000", "0 0 0 0 2.000000 -20.000000"}},
                    {"Brandschutznachweis" + kUndetermined + "die Abbrandtiefe unten ist d = -20.00 mm."},
                    true},
        // A strength of 0 drops no term: the check cannot be made.
        VerdictCase{"bending_strength_zero",
                    "two-span",
                    171,
                    {kAutoValuesOff, material("11500000.000000", "0", "3500.000000")},
                    {"Nachweis der Tragf\x84higkeit" + kUndetermined + "die Festigkeit f_m,k = 0"},
                    true},
        VerdictCase{"shear_strength_zero",
                    "two-span",
                    171,
                    {kAutoValuesOff, material("11500000.000000", "24000.000000", "0")},
                    {"Nachweis der Tragf\x84higkeit" + kUndetermined + "die Festigkeit f_v,k = 0"},
                    true},
        // Results beyond what the result tables hold: no verdict at all.
        VerdictCase{"bending_strength_tiny",
                    "two-span",
                    171,
                    {kAutoValuesOff, material("11500000.000000", "1e-300", "3500.000000")},
                    {" Ergebnisse fehlen", "ung\x81ltige Zahlen"},
                    true},
        VerdictCase{"shear_strength_huge",
                    "two-span",
                    171,
                    {kAutoValuesOff, material("11500000.000000", "24000.000000", "1e308")},
                    {" Ergebnisse fehlen", "ung\x81ltige Zahlen"},
                    true},
        VerdictCase{"stiffness_huge",
                    "two-span",
                    171,
                    {kAutoValuesOff, material("1e308", "24000.000000", "3500.000000")},
                    {" Ergebnisse fehlen", "ung\x81ltige Zahlen"},
                    true},
        // An action the check definitions name that does not exist.
        VerdictCase{"action_number_negative",
                    "two-span",
                    171,
                    {{"0x1 2 \xAESchnee\xAF 2 0", "0x1 -1 \xAESchnee\xAF 2 0"}},
                    {"Nachweise" + kUndetermined + "Nachweis 1: Lastkollektiv 1: Einwirkung 2 existiert nicht."},
                    true},
        VerdictCase{"action_number_twice",
                    "two-span",
                    171,
                    {{"0x1 2 \xAESchnee\xAF 2 0", "0x1 1 \xAESchnee\xAF 2 0"}},
                    {"Nachweise" + kUndetermined + "Nachweis 1: Lastkollektiv 1: Einwirkung 2 existiert nicht."},
                    true},
        // The connections' own errors stand in the summary.
        VerdictCase{"spacing_a1_zero",
                    "three-span-nailed",
                    172,
                    {{kSpacings, "0.000000 0.050000 0.050000 0.100000 0.100000"}},
                    {"Nachweis der Verbindungsmittel nicht erf\x81llt: siehe Fehlermeldungen!"},
                    true},
        VerdictCase{"rows_too_many",
                    "three-span-nailed",
                    172,
                    {{kNails, "5.500000 140.000000 0.000000 0.000000 0 0 99999"}},
                    {"Nachweis der Verbindungsmittel nicht erf\x81llt: siehe Fehlermeldungen!"},
                    true},
        // A nail without a size carries nothing: undetermined, not u = 99.
        VerdictCase{"nail_size_zero",
                    "three-span-nailed",
                    172,
                    {{kNails, "0.000000 140.000000 0.000000 0.000000 0 0 3"}},
                    {"Nachweis der Tragf\x84higkeit" + kUndetermined +
                     "ein Verbindungsmittel der Fuge hat keine Tragf\x84higkeit"},
                    true},
        // Supports without a bearing width (a new component's supports
        // until the user enters theirs): the bearing check cannot be made
        // at any of them, under either code; no stand-in width of 4 mm and
        // no silent utilisation of 0.
        VerdictCase{"support_widths_zero", "two-span", 171, kNoWidths, kNoWidthNotes},
        VerdictCase{"support_widths_zero_din1052", "two-span-din1052", 171, kNoWidths, kNoWidthNotes},
        // A floor whose vibration check could not be made: without a
        // self-weight mass, or without damping (the velocity limits and the
        // resonance acceleration rest on ζ).
        VerdictCase{"floor_without_dead_load", "clt-floor", 173, {kNoDeadLoad},
                    {kVibrationUndetermined + "keine Eigengewichtsmasse vorhanden ist."}},
        VerdictCase{"floor_without_damping", "clt-floor", 173, {kNoDamping},
                    {kVibrationUndetermined + "der modale D\x84mpfungsgrad null ist."}},
        // A T-section part without a width: no stand-in utilisation and no
        // web "too narrow" for it; the check cannot be made.
        VerdictCase{"t_section_web_width_zero",
                    "three-span-nailed",
                    172,
                    {{kTSection, "0.000000 30.000000 0.000000 24.000000 5.000000"}},
                    {"Nachweis der Tragf\x84higkeit" + kUndetermined + "Teil 1 des Querschnitts hat keine Breite."},
                    true,
                    {"Der Steg ist zu schmal"}},
        VerdictCase{"t_section_flange_width_zero",
                    "three-span-nailed",
                    172,
                    {{kTSection, "12.000000 0.000000 0.000000 24.000000 5.000000"}},
                    {"Nachweis der Tragf\x84higkeit" + kUndetermined + "Teil 2 des Querschnitts hat keine Breite."},
                    true},
        // Every check switched off (load-bearing, lateral buckling, bearing,
        // the three deflections, fire).
        VerdictCase{"no_check_switched_on",
                    "two-span",
                    171,
                    {{"0 0 1 1 1 1 0", "0 0 1 0 0 0 0"}, {"0 1 1 0 0 1 0", "0 0 0 0 0 1 0"}, {" 0 1 1 1 1 0\n", " 0 0 0 0 0 0\n"}},
                    {"Kein Nachweis gef\x81hrt"}}),
    [](const ::testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });

// The batch run saves the component at its end: a support without a width
// keeps its 0 (the bearing check wrote a stand-in of 4 mm into it before).
TEST(SupportWidthRunTest, ASupportWithoutWidthIsSavedAsItWas) {
    TestFolder work;
    const std::string input = changed(Example_Input("two-span"), kNoWidths);
    ASSERT_FALSE(input.empty());
    const RunResult r = run_report(work, input);
    EXPECT_EQ(r.code, 0) << r.log;
    const std::string saved = Read_All(work / "beam-.INP");
    std::size_t zero = 0;
    for (std::size_t at = saved.find(kNoWidth.to); at != std::string::npos; at = saved.find(kNoWidth.to, at + 1)) ++zero;
    EXPECT_EQ(zero, 3u) << saved;
}

// Lateral buckling in fire takes kcrit of the residual section: a beam that
// passes the fire check without it passes with it too (the factor stood in
// at 0.001 and failed it with u = 509.7).
TEST(FireBucklingRunTest, TheFireCheckWithBucklingIsMetLikeWithout) {
    for (const char* ltb_fire : {"0 0 1 1 1 0 0", "0 0 1 1 1 1 0"}) {
        TestFolder work;
        const std::string input = changed(Example_Input("two-span"), {{"0 0 1 1 1 1 0", ltb_fire}, fire("30")});
        ASSERT_FALSE(input.empty());
        const RunResult r = run_report(work, input);
        EXPECT_EQ(r.code, 0) << r.log;
        const std::string summary = summary_of(Read_All(work / "beam_VUR.KAV"));
        EXPECT_NE(summary.find(kMet), std::string::npos) << ltb_fire << "\n" << summary;
    }
}

// The section table prints the k_crit in fire that the check took (it
// printed "---" and 0.0000 while the check formed the factor). The two-span
// beam, glulam GL24h 14/28 cm (E_0,05 9600, E_0,mean 11500, G_mean 650,
// f_m,k 24 N/mm² as the component holds them; G_0,05 = G_mean E_0,05 /
// E_0,mean), 30 minutes on four sides: d_ef = 0.7 · 30 + 7 = 28 mm (DIN EN
// 1995-1-2 (4.1), Table 3.1) leaves 8.4/22.4 cm. No fire factor on the bars:
// formed over their cold l_ef of 6 m by DIN EN 1995-1-1 (6.30) to (6.34),
// I_tor = β h b³ with β = (1 − 0.63 b/h + 0.052 (b/h)^5) / 3 and E_0,05 G_0,05
// times the annex factor of NCI to 6.3.3(2) that the report prints.
TEST(FireBucklingRunTest, TheSectionTablePrintsTheFactorTheCheckTakes) {
    TestFolder work;
    const std::string input = changed(Example_Input("two-span"), {fire("30")});
    ASSERT_FALSE(input.empty());
    const RunResult r = run_report(work, input);
    EXPECT_EQ(r.code, 0) << r.log;
    const std::string print = Read_All(work / "beam_VUR.KAV");
    EXPECT_NE(print.find("Abbrandtiefe d\xCE\\f\xCEr = 2.80 cm"), std::string::npos);
    const std::string annex = "Faktor gem\x84\xE1 NCI Zu 6.3.3(2) = ";
    const std::size_t f = print.find(annex);
    ASSERT_NE(f, std::string::npos);
    const double factor = std::stod(print.substr(f + annex.size(), 8));
    const double b = 0.084, h = 0.224, lef = 6.0;  // m
    const double beta = (1 - 0.63 * b / h + 0.052 * std::pow(b / h, 5)) / 3;
    const double e05 = 9600, g05 = 650 * 9600.0 / 11500;  // N/mm²
    const double sigma_crit =
        M_PI * std::sqrt(factor * e05 * (h * b * b * b / 12) * g05 * (beta * h * b * b * b)) / (lef * (b * h * h / 6));
    const double lambda = std::sqrt(24 / sigma_crit);
    const double kcrit = lambda <= 0.75 ? 1.0 : lambda <= 1.4 ? 1.56 - 0.75 * lambda : 1 / (lambda * lambda);
    // The rows of "Hauptträgerabschnitte": section, x_A, x_E, l, l_ef, k_m,
    // l_ef,brand, k_m,brand, l_v, cantilever, h_HT.
    const std::size_t table = print.find("Haupttr\x84gerabschnitte");
    ASSERT_NE(table, std::string::npos);
    for (const char* row : {"\n   1 ", "\n   2 "}) {
        const std::size_t at = print.find(row, table);
        ASSERT_NE(at, std::string::npos) << row;
        std::istringstream line(print.substr(at + 1, print.find('\n', at + 1) - at - 1));
        std::vector<std::string> cells;
        for (std::string c; line >> c;) cells.push_back(c);
        ASSERT_GE(cells.size(), 8u) << line.str();
        EXPECT_EQ(cells[6], "6.00") << line.str();
        EXPECT_NEAR(std::stod(cells[7]), kcrit, 0.003) << line.str();
    }
}

}  // namespace
}  // namespace verdict_run_tests
