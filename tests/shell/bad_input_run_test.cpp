// Bad numbers in a component file, run as the quick start runs it (the
// program on a copy of examples/two-span with the shipped batch script).
// A value outside its range is a read error that names the section and the
// value: exit 65 and every file of the component as it was. The values at
// the bounds of their ranges are computed to finite results. The solver
// never writes to standard output.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_program.h"
#include "support/test_folder.h"

namespace bad_input_run_tests {
namespace {

// The first span: the bar count line, then the length of the first bar.
const char* const SPAN = "\n3\n6.000000\n";
std::string span(const char* value) { return std::string("\n3\n") + value + "\n"; }
// The closing record (the right end node) after the element block of the second span.
const char* const END_NODE = "96 96 96 96 96 96 96\n0.000000\n0 0 1";
std::string end_node(const char* value) { return std::string("96 96 96 96 96 96 96\n") + value + "\n0 0 1"; }
// Line 17 of "globale Daten": material, grade, section kind, h, b, αT.
const char* const SECTION = "2 2 3 28.000000 14.000000 0.000005";
std::string section(const char* h, const char* b) { return std::string("2 2 3 ") + h + " " + b + " 0.000005"; }
// The line load of the snow action: kind, anchors, ramps, qa, qe, start, length.
const char* const SNOW = "0 0 2 0.000000 0.000000 1.780000 1.780000 0.000000 12.000000 1";
std::string snow(const char* q) {
    return std::string("0 0 2 0.000000 0.000000 ") + q + " " + q + " 0.000000 12.000000 1";
}

// Line 9 of "globale Daten": variant, service class, psi2, reserved.
const char* const SERVICE_CLASS = "0 1 0.600000 0.000000";
// The design code, the line before the link to the national-annex set.
const char* const NAD_LINK = "\n1\n\n\nACTIV_NADNAME";
// Line 19: reserved, the two deflection checks, fire check and duration, charring, hardwood.
const char* const CHECK_SWITCHES = "0 1 1 0 0 1 0";
// Line 35: the material values of part 0 (E0,mean, E0,05, Gmean, fm,k ...).
const char* const STRENGTHS = "11500000.000000 9600000.000000 650000.000000 24000.000000";
// The first bar's support line: method, kc,90, support width, two values, kc,90 auto, web.
const char* const SUPPORT = "0 1.750000 120.000000 0.000000 0.000000 0     0";
// The type line of the permanent action: type id, category, psi type, flags, duration.
const char* const PERMANENT_WORDS = "0 1 1 1 0";

// The end of the file: the second default scope of the detail points, the
// view settings and the scale settings.
const char* const SPECIAL_POINTS_TAIL =
    "1 1 1 1 1 1 0 1 1 1 1 0 1 1 1 0 0 1\n180 1 0 0 0 0\n5 0\n 1.000000 1.000000 1.000000 1.000000 1.000000\n";

// The first bar's left reinforcement (kind, profile, material, h, b) and,
// after both sides, its fastener line (kind, size, a2, value).
const char* const LEFT_SIDE = "\n3\n6.000000\n0 0 1 0.000000 0.000000\n";
std::string left_side(const char* kind_h_b) { return std::string("\n3\n6.000000\n") + kind_h_b + "\n"; }
const char* const FASTENERS = "5.440000\n0 0 0.000000 0.000000\n";
std::string fasteners(const char* a2) { return std::string("5.440000\n0 0 ") + a2 + " 0.000000\n"; }

// The joist spacing (the load width), line 20 of "globale Daten".
const char* const SPACING = "0.700000 0.000000 0.625000 18.000000";
// The self weight of the roof: kind, anchors, ramps, specific weight, start, length.
const char* const SELF_WEIGHT = "256 0 2 0.000000 0.000000 5.000000 5.000000 0.000000 12.000000 1";
// The nails of the first span of three-span-nailed: d, l, dk, lef, two rules, rows.
const char* const NAILS = "\n5.500000 140.000000 0.000000 0.000000 0 0 3\n";

struct BadValue {
    const char* name;
    const char* from;
    std::string to;
    // The message lines of the read error.
    const char* section;
    const char* value;
    // The example changed and its application.
    const char* example = "two-span";
    int application = 171;
};

class BadValueTest : public ::testing::TestWithParam<BadValue> {};

TEST_P(BadValueTest, IsAReadErrorNamingTheValueAndWritesNothing) {
    const BadValue& c = GetParam();
    TestFolder work;
    const std::string example = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/" + c.example + "/beam-.INP");
    const std::string input = Replaced(example, c.from, c.to);
    ASSERT_FALSE(input.empty()) << c.from;
    Write_All(work / "beam-.INP", input);
    Write_All(work / "beam.HIS", "history of the component\n");
    const auto before = Component_Files_In(work.path());

    const RunResult r = Run_Program(work, Batch_Options(work, c.application));
    EXPECT_EQ(r.code, 65) << r.log;
    EXPECT_NE(r.log.find(std::string("Lesefehler [") + c.section + "] !!!"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find(c.value), std::string::npos) << "the value is named: " << r.log;
    EXPECT_EQ(r.out.find("out of Range"), std::string::npos) << r.out;
    // Every file of the component as it was, and none added.
    EXPECT_TRUE(Component_Files_In(work.path()) == before) << "the run wrote into the component folder";
}

INSTANTIATE_TEST_SUITE_P(
    TwoSpan, BadValueTest,
    ::testing::Values(BadValue{"span_nan", SPAN, span("nan"), "Abschnitte", "nan"},
                      BadValue{"span_inf", SPAN, span("inf"), "Abschnitte", "inf"},
                      BadValue{"span_negative", SPAN, span("-6.000000"), "Abschnitte", "= -6 m"},
                      BadValue{"span_zero", SPAN, span("0.000000"), "Abschnitte", "= 0 m"},
                      BadValue{"span_huge", SPAN, span("1e308"), "Abschnitte", "= 1e+308 m"},
                      BadValue{"span_tiny", SPAN, span("1e-300"), "Abschnitte", "= 1e-300 m"},
                      // The closing record is the right end node: its length is 0. A stub
                      // beyond the last node, shorter than the result view tells points
                      // apart or long enough to leave the beam's end unsupported, is damage.
                      BadValue{"end_node_length_tiny", END_NODE, end_node("0.000020"), "Abschnitte",
                               "Länge des Abschnitts 3 = 2e-05 m (erlaubt: ab 0 bis 0 m)"},
                      BadValue{"end_node_length_stub", END_NODE, end_node("2.000000"), "Abschnitte",
                               "Länge des Abschnitts 3 = 2 m"},
                      BadValue{"width_zero", SECTION, section("28.000000", "0.000000"), "globale Daten", "b = 0 cm"},
                      BadValue{"width_negative", SECTION, section("28.000000", "-14.000000"), "globale Daten",
                               "b = -14 cm"},
                      BadValue{"width_nan", SECTION, section("28.000000", "nan"), "globale Daten", "nan"},
                      BadValue{"height_zero", SECTION, section("0.000000", "14.000000"), "globale Daten", "h = 0 cm"},
                      BadValue{"section_huge", SECTION, section("1e308", "14.000000"), "globale Daten",
                               "h = 1e+308 cm"},
                      BadValue{"snow_nan", SNOW, snow("nan"), "Einwirkungen", "nan"},
                      BadValue{"snow_inf", SNOW, snow("inf"), "Einwirkungen", "inf"},
                      // Load values within a physical bound, stated with the range.
                      BadValue{"snow_huge", SNOW, snow("1e308"), "Einwirkungen",
                               "Lastwert qa einer Linienlast = 1e+308 kN/m (erlaubt: ab -100000 bis 100000 kN/m)"},
                      BadValue{"self_weight_just_beyond", SELF_WEIGHT,
                               "256 0 2 0.000000 0.000000 5.000000 -100000.5 0.000000 12.000000 1", "Einwirkungen",
                               "Lastwert qe einer Linienlast = -100000.5 kN/m³"},
                      // No beam has a load width of 0, no nailed joint nails of no size.
                      BadValue{"joist_spacing_zero", SPACING, "0.700000 0.000000 0.000000 18.000000",
                               "globale Daten", "Achsabstand = 0 m (erlaubt: ab 0.02 bis 1000 m)"},
                      BadValue{"nail_diameter_zero", NAILS, "\n0.000000 140.000000 0.000000 0.000000 0 0 3\n",
                               "Abschnitte",
                               "Durchmesser d des Verbindungsmittels = 0 mm (erlaubt: über 0 bis 10000 mm)",
                               "three-span-nailed", 172},
                      BadValue{"nail_length_zero", NAILS, "\n5.500000 0.000000 0.000000 0.000000 0 0 3\n",
                               "Abschnitte",
                               "Länge l des Verbindungsmittels = 0 mm (erlaubt: über 0 bis 10000 mm)",
                               "three-span-nailed", 172},
                      // A load the calculation would place beyond the beam's end (12 m).
                      BadValue{"line_load_beyond_the_beam", SNOW,
                               "0 0 2 0.000000 0.000000 1.780000 1.780000 5.000000 12.000000 1", "Einwirkungen",
                               "Ende einer Linienlast = 17 m"},
                      // A name longer than its field is not cut (a save would drop the rest).
                      BadValue{"action_name_too_long", "\xAESchnee\xAF", "\xAE" + std::string(300, 'S') + "\xAF",
                               "Einwirkungen", "Name länger als 199 Zeichen"},
                      // A value saved with three decimals is held to its range as saved, and
                      // named as written.
                      BadValue{"kmod_saved_as_zero", " 0 1 1 1 1.300 1.300 1.000 0.600 0.600",
                               " 0 1 1 1 1.300 1.300 1.000 0.600 1e-07", "Nachweise",
                               "kmod = 1e-07 (gespeichert mit 3 Nachkommastellen: 0; erlaubt: über 0 bis 2)"},
                      // A steel plate needs both dimensions; no spacing is negative.
                      BadValue{"plate_thickness_zero", LEFT_SIDE, left_side("4 0 12 20.000000 0.000000"),
                               "Abschnitte", "Verstärkung links: Dicke = 0 cm"},
                      BadValue{"plate_height_huge", LEFT_SIDE, left_side("4 0 12 1e308 1.000000"), "Abschnitte",
                               "Verstärkung links: Höhe = 1e+308 cm"},
                      BadValue{"fastener_spacing_negative", FASTENERS, fasteners("-5.000000"), "Abschnitte",
                               "Abstand a2 = -5 mm"},
                      // A block cut off after its keyword is no block of defaults.
                      BadValue{"special_points_cut", SPECIAL_POINTS_TAIL, "1 1 1 1 1 1 0 1 1 1 1 0 1\n", "Nachweise",
                               "Lesefehler [Nachweise]"},
                      // Codes and values of every section, each refused with its range; a value is
                      // named as it was read, never rounded into its range.
                      BadValue{"service_class", SERVICE_CLASS, "0 99999 0.600000 0.000000", "globale Daten",
                               "Nutzungsklasse = 99999 (erlaubt: 1 bis 3)"},
                      BadValue{"psi2_just_above_one", SERVICE_CLASS, "0 1 1.0000001 0.000000", "globale Daten",
                               "psi2 = 1.0000001 (erlaubt: ab 0 bis 1)"},
                      // The mark beside psi2 is a switch: entered (1) or derived (0). No
                      // other value drops the entered 0.3 for a derived one.
                      BadValue{"psi2_mark_2", SERVICE_CLASS, "0 1 0.300000 2", "globale Daten",
                               "psi2 eingegeben = 2 (erlaubt: 0 oder 1)"},
                      BadValue{"psi2_mark_negative", SERVICE_CLASS, "0 1 0.300000 -1", "globale Daten",
                               "psi2 eingegeben = -1 (erlaubt: 0 oder 1)"},
                      BadValue{"psi2_mark_half", SERVICE_CLASS, "0 1 0.300000 0.5", "globale Daten",
                               "psi2 eingegeben = 0.5 (erlaubt: 0 oder 1)"},
                      BadValue{"psi2_mark_nearly_one", SERVICE_CLASS, "0 1 0.300000 0.999999", "globale Daten",
                               "psi2 eingegeben = 0.999999 (erlaubt: 0 oder 1)"},
                      BadValue{"psi2_mark_huge", SERVICE_CLASS, "0 1 0.300000 1e300", "globale Daten",
                               "psi2 eingegeben = 1e+300 (erlaubt: 0 oder 1)"},
                      BadValue{"design_code", NAD_LINK, "\n99999\n\n\nACTIV_NADNAME", "globale Daten",
                               "Bemessungsnorm = 99999 (erlaubt: 0 bis 1)"},
                      BadValue{"timber_grade", SECTION, "2 999 3 28.000000 14.000000 0.000005", "globale Daten",
                               "Festigkeitsklasse Teil 1 = 999"},
                      BadValue{"fire_duration_negative", CHECK_SWITCHES, "0 1 1 0 -60 1 0", "globale Daten",
                               "Feuerwiderstandsdauer = -60 (erlaubt: 0 bis 240)"},
                      BadValue{"check_switch", CHECK_SWITCHES, "0 1 99999 0 0 1 0", "globale Daten",
                               "Durchbiegung quasi-ständig = 99999 (erlaubt: 0 bis 1)"},
                      BadValue{"strength_tiny", STRENGTHS, "11500000.000000 9600000.000000 650000.000000 1e-300",
                               "globale Daten", "Festigkeitskennwert = 1e-300 kN/m²"},
                      BadValue{"kc90_huge", SUPPORT, "0 1e308 120.000000 0.000000 0.000000 0     0", "Abschnitte",
                               "kc,90 = 1e+308 (erlaubt: ab 0 bis 4)"},
                      BadValue{"support_width_huge", SUPPORT, "0 1.750000 1e308 0.000000 0.000000 0     0",
                               "Abschnitte", "Lagerbreite = 1e+308 mm"},
                      BadValue{"fixity_code", "\n1 1 0 0.000000\n", "\n7 1 0 0.000000\n", "Abschnitte",
                               "Lager, Verschiebung = 7 (erlaubt: 1 bis 3)"},
                      BadValue{"bar_count_negative", SPAN, std::string("\n-1\n6.000000\n"), "Abschnitte",
                               "Anzahl der Abschnitte = -1"},
                      BadValue{"action_category", PERMANENT_WORDS, "0 99999 1 1 0", "Einwirkungen",
                               "Kategorie der Einwirkung = 99999 (erlaubt: 0 bis 7)"},
                      BadValue{"action_flags", PERMANENT_WORDS, "0 1 1 -1 0", "Einwirkungen",
                               "Kennwort der Einwirkung 1 = -1"},
                      BadValue{"action_duration", PERMANENT_WORDS, "0 1 1 1 99999", "Einwirkungen",
                               "Lasteinwirkungsdauer der Einwirkung 1 = 99999"},
                      BadValue{"action_number_negative", "0x0 1 \xAE" "Eigengewicht", "0x0 -1 \xAE" "Eigengewicht",
                               "Einwirkungen", "Nummer einer Einwirkung = -1"},
                      BadValue{"action_number_twice", "0x1 2 \xAESchnee", "0x1 1 \xAESchnee", "Einwirkungen",
                               "Einwirkung 1 ist doppelt vorhanden"},
                      BadValue{"load_case_count_negative", "0 2 7 1 3\n0\n3\n", "0 2 7 1 3\n0\n-1\n",
                               "Einwirkungen", "Anzahl der Lastfälle = -1"},
                      BadValue{"line_load_shape", SNOW, "9 0 2 0.000000 0.000000 1.780000 1.780000 0.000000 12.000000 1",
                               "Einwirkungen", "Form einer Linienlast = 9 (erlaubt: 0 bis 8)"},
                      BadValue{"collective_term_missing", "1 2\n0.000000 1.500000", "1 7\n0.000000 1.500000",
                               "Nachweise", "Einwirkung 7 existiert nicht"},
                      BadValue{"collective_factor_negative", "1 1\n1.000000 1.350000", "1 1\n1.000000 -1.35",
                               "Nachweise", "Beiwert eines Lastkollektivs = -1.35"}),
    [](const ::testing::TestParamInfo<BadValue>& info) { return std::string(info.param.name); });

// A report that cannot be written (here beyond a file-size limit that the
// input file and the print files stay under, the HTML not) is said in a
// message and the run ends with 73, never 0.
TEST(ReportWriteTest, AFailedReportEndsWithSeventyThree) {
    TestFolder work;
    Write_All(work / "beam-.INP", Example_Input("two-span"));
    RunOptions o;
    o.args = {work / "beam"};
    o.script = Shipped_Script();
    o.file_size_limit = 200000;
    const RunResult r = Run_Program(work, o);
    EXPECT_EQ(r.code, 73) << r.log;
    EXPECT_NE(r.log.find("konnte nicht geschrieben werden"), std::string::npos) << r.log;
    EXPECT_FALSE(std::filesystem::exists(work / "beamVIEW.html"));
}

// A national-annex file cut short is no set: the run is refused (the read
// of "globale Daten" names the set and its file) instead of calculating
// with defaults under the set's name.
TEST(CutNationalAnnexTest, IsAReadErrorNamingTheSetFile) {
    namespace fs = std::filesystem;
    TestFolder work;
    // DATA as shipped, except a cut "Deutschland.NAD".
    const fs::path data = work / "data";
    fs::create_directories(data / "NAD");
    for (const auto& entry : fs::directory_iterator(BRTH_DATA_DIR))
        if (entry.path().filename() != "NAD") fs::create_symlink(entry.path(), data / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(fs::path(BRTH_DATA_DIR) / "NAD"))
        if (entry.path().filename() != "Deutschland.NAD")
            fs::create_symlink(entry.path(), data / "NAD" / entry.path().filename());
    const std::string whole = Read_All(fs::path(BRTH_DATA_DIR) / "NAD" / "Deutschland.NAD");
    ASSERT_GT(whole.size(), 1000u);
    Write_All(data / "NAD" / "Deutschland.NAD", whole.substr(0, whole.find("#EC5") + 40));
    Write_All(work / "beam-.INP", Example_Input("two-span"));

    RunOptions o;
    o.args = {work / "beam"};
    o.script = Shipped_Script();
    o.env["DATA"] = data.string();
    const RunResult r = Run_Program(work, o);
    // The fault is the set's, not the component's: the run ends as with
    // any other unusable data of the installation.
    EXPECT_EQ(r.code, 1) << r.log;
    EXPECT_NE(r.log.find("Lesefehler [globale Daten] !!!"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("Deutschland.NAD ist unvollständig oder beschädigt (nicht die Eingabedatei)"),
              std::string::npos)
        << r.log;
    EXPECT_FALSE(fs::exists(work / "beamVIEW.html"));
    EXPECT_EQ(Read_All(work / "beam-.INP"), Example_Input("two-span"));
}

// A read that stops before the end of its file (text after the end, an
// actions count one short) leaves a model without the rest: it is never
// saved over its file. The run says so and ends with 65; every file of the
// component, its snapshot ".BAK" among them, stays as it was. With one
// action short, the last action's head stands where the checks' flags word
// belongs: the read error names that line.
TEST(IncompleteReadTest, IsNeverSavedOverItsFile) {
    struct Case {
        const char* name;
        std::string input;
        const char* says;
    };
    const char* const incomplete = "nicht vollst\xC3\xA4ndig gelesen";
    const Case cases[] = {
        {"text after the end", Example_Input("two-span") + "\nmore text the engineer wrote\n", incomplete},
        {"version number 0", Replaced(Example_Input("two-span"), "1 1\n2\n67\n", "0 1\n2\n67\n"), incomplete},
        {"actions count one short", Replaced(Example_Input("two-span"), "\n3\n0x0 1 \xAE" "Eigengewicht", "\n2\n0x0 1 \xAE" "Eigengewicht"),
         "Lesefehler [Nachweise] !!!\n  Zeile 272, Wert 1: 0x1 statt einer ganzen Zahl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.input.empty());
        TestFolder work;
        Write_All(work / "beam-.INP", c.input);
        Write_All(work / "beam.BAK", "snapshot of the last session\n");
        Write_All(work / "beam.HIS", "history of the component\n");
        const auto before = Folder_Files(work.path());
        RunOptions o;
        o.args = {work / "beam"};
        o.script = Shipped_Script();
        const RunResult r = Run_Program(work, o);
        EXPECT_EQ(r.code, 65) << r.log;
        EXPECT_NE(r.log.find(c.says), std::string::npos) << r.log;
        EXPECT_TRUE(Folder_Files(work.path()) == before) << "the run wrote into the component folder";
    }
}

// The largest snow load the reader takes on the weakest beam it takes (a
// section of 1 mm by 1 mm, moduli of 1 kN/m²): results that are finite
// numbers, given in the report with the verdict they make. Within the
// ranges of the input file no result overflows.
TEST(LoadAtItsBoundTest, IsComputedToFiniteResultsWithAVerdict) {
    TestFolder work;
    std::string input = Replaced(Example_Input("two-span"), SNOW, snow("100000"));
    input = Replaced(input, SECTION, section("0.1", "0.1"));
    input = Replaced(input, STRENGTHS, "1 1 1 24000.000000");
    ASSERT_FALSE(input.empty());
    Write_All(work / "beam-.INP", input);

    RunOptions o;
    o.args = {work / "beam"};
    o.script = Shipped_Script();
    const RunResult r = Run_Program(work, o);
    EXPECT_EQ(r.code, 0) << r.log;
    EXPECT_EQ(r.out.find("out of Range"), std::string::npos) << r.out;
    const std::string print = Read_All(work / "beam_VUR.KAV");
    ASSERT_FALSE(print.empty()) << r.log;
    EXPECT_NE(print.find("_ERG.KAV"), std::string::npos) << "the result part";
    EXPECT_EQ(print.find("Ergebnisse fehlen"), std::string::npos);
    EXPECT_EQ(print.find("ung\x81ltige Zahlen"), std::string::npos);
    EXPECT_EQ(print.find("Alle Nachweise erf"), std::string::npos);
    EXPECT_NE(print.find("Nachweis der Tragf\x84higkeit (u = "), std::string::npos) << "not met, by its utilisation";
}

}  // namespace
}  // namespace bad_input_run_tests
