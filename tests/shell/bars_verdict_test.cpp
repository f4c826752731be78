// The window's verdict is the report's: the utilisation bars of the main
// window against the summary "Ausnutzungen aller Nachweise" of the report
// written from the same calculation, for every example and for variants
// that fail or cannot be made in each kind of check. The report meets all
// checks exactly when every bar is green; each failed line of the report
// has a red bar of its check with its value, each check noted as failed or
// not determined a bar that says so, and each bar that is not green a line
// of its check in the report.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "calc/calc_driver.h"
#include "checks/check_runs.h"
#include "diagrams/diagram_frame.h"
#include "diagrams/overview_chart.h"
#include "model/bars.h"
#include "model/timber_element.h"
#include "platform/codepage.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "report/print_list.h"
#include "window_fixture.h"

namespace bars_verdict_tests {
namespace {

// A check of the report's summary and the bars that show it (UTF-8).
struct Check {
    const char* report;
    std::vector<const char*> bars;
};
// The check a bar of the fasteners' messages belongs to comes first: its
// line names no other check.
const Check kChecks[] = {
    {"Nachweis der Verbindungsmittel", {"Dübel", "Verbindungsmittel"}},
    {"Nachweis der Tragfähigkeit", {"Tragfähigkeit", "Lagerpressung", "Stegbeulen", "Verbindungsmittel"}},
    {"Nachweis der Verformungen in der seltenen", {"Verformungen selten"}},
    {"Nachweis der Verformungen in der quasiständigen", {"Verformungen quasiständig"}},
    {"Nachweis der Verformungen", {"Verformungen", "Verformungen selten", "Verformungen quasiständig"}},
    {"Brandschutznachweis", {"Brandschutz"}},
    {"Tragfähigkeit der Dübel", {"Dübel"}},
    {"Schwingnachweis", {"Schwingungsnachweis"}},
};

// One line of the summary that fails a check or leaves it undetermined.
struct SummaryLine {
    const Check* check = nullptr;  // null: every check ("Nachweise ...")
    bool failed = false;           // "nicht erfüllt", else "nicht bestimmbar"
    double u = -1;                 // the utilisation printed, -1 for none
    std::string text;
};

// A line of the report or the window in plain characters: without the
// print list's inline codes, a raised "²" as the digit the report raises.
std::string Plain(std::string s) {
    for (std::size_t at = s.find('\xCE'); at != std::string::npos; at = s.find('\xCE', at)) s.erase(at, 2);
    std::replace(s.begin(), s.end(), '\xFD', '2');
    return s;
}
bool Said(const std::vector<std::string>& notes, const std::string& line) {
    return std::any_of(notes.begin(), notes.end(), [&](const std::string& n) { return Plain(n) == Plain(line); });
}

std::vector<SummaryLine> Judged_Lines(const std::string& summary) {
    const std::string failed = Cp850(" nicht erfüllt"), open = Cp850(" nicht bestimmbar");
    std::vector<SummaryLine> out;
    std::istringstream in(summary);
    for (std::string line; std::getline(in, line);) {
        const bool f = line.find(failed) != std::string::npos, o = line.find(open) != std::string::npos;
        if (!f && !o) continue;
        SummaryLine s;
        s.failed = f;
        s.text = line;
        for (const Check& c : kChecks)
            if (line.find(Cp850(c.report)) != std::string::npos) {
                s.check = &c;
                break;
            }
        if (const std::size_t at = line.find("(u = "); at != std::string::npos) s.u = std::atof(line.c_str() + at + 5);
        out.push_back(s);
    }
    return out;
}

bool Shows(const Check& c, const OverviewBar& b) {
    return std::any_of(c.bars.begin(), c.bars.end(), [&](const char* l) { return Cp850(l) == b.label; });
}
bool Green(const OverviewBar& b) { return b.verdict.empty() && b.utilisation <= 1.0001; }

struct Case {
    const char* name;
    const char* example;
    int application;
    std::vector<std::pair<std::string, std::string>> changes;  // of the input file's text
    std::function<void()> edit = nullptr;                       // a change of the bars after reading
};

// The nailed girder's first segment with two rows and the row spacing a2
// entered as 0 (rows on one line).
void Rows_On_One_Line() {
    BeamBar* b = Bar_At_Index(0);
    ASSERT_TRUE(b && b->element);
    b->element->rows = 2;
    b->element->a2_minimal = 1;
    b->element->a2 = 0;
}

// Every bar of the nailed girder with nails of no diameter (the reader
// refuses one, a sheet's rules may leave one).
void No_Nails() {
    for (BeamBar* b = Bar_At_Index(0); b; b = Next_Bar(b))
        if (b->element) b->element->d = 0;
}

const std::string kMaterial = "11500000.000000 9600000.000000 650000.000000 24000.000000 19200.000000 24000.000000 "
                              "3500.000000";
const std::string kDinMaterial = "11600000.000000 9666666.666667 720000.000000 24000.000000 16500.000000 24000.000000 "
                                 "2500.000000";

class BarsVerdict : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        set_screen(800, 600);
    }
    void TearDown() override {
        Diagram_Trace() = DiagramTrace{};
        Reset_Check_Run_State();
        WindowTest::TearDown();
    }
};

TEST_F(BarsVerdict, EveryBarTellsTheReportsVerdictOfItsCheck) {
    // Line 18 of the global data with the automatic material values off.
    const std::pair<std::string, std::string> auto_off{"0 0 1 1 1 1 0", "0 0 0 1 1 1 0"};
    const Case cases[] = {
        {"two-span", "two-span", 171, {}},
        {"two-span-din1052", "two-span-din1052", 171, {}},
        {"cantilever-plates", "cantilever-plates", 171, {}},
        {"three-span-nailed", "three-span-nailed", 172, {}},
        {"floor-joists", "floor-joists", 173, {}},
        {"clt-floor", "clt-floor", 173, {}},
        // A tenth of the bending strength: the load-bearing check fails.
        {"weak", "two-span", 171,
         {auto_off,
          {kMaterial,
           "11500000.000000 9600000.000000 650000.000000 2400.000000 19200.000000 24000.000000 3500.000000"}}},
        // A tenth of the stiffness: the deflections fail (DIN 1052).
        {"soft", "two-span-din1052", 171,
         {auto_off,
          {kDinMaterial,
           "1160000.000000 966666.666667 72000.000000 24000.000000 16500.000000 24000.000000 2500.000000"}}},
        // A glulam beam charred through in 90 min.
        {"burnt", "two-span", 171, {{"0 1 1 0 0 1 0", "0 1 1 1 90 1 0"}}},
        // Supports without a width: the bearing pressure is not determined.
        {"no_width", "two-span", 171,
         {{"0 1.750000 120.000000 0.000000 0.000000 0     0", "0 0.000000 0.000000 0.000000 0.000000 0     0"}}},
        // Supports without a width beside a tenth of the bending strength:
        // the load-bearing check fails with its value, the bearing check of
        // the same group is not determined.
        {"no_width_weak", "two-span", 171,
         {{"0 1.750000 120.000000 0.000000 0.000000 0     0", "0 0.000000 0.000000 0.000000 0.000000 0     0"},
          auto_off,
          {kMaterial,
           "11500000.000000 9600000.000000 650000.000000 2400.000000 19200.000000 24000.000000 3500.000000"}}},
        // A strength of 0: the load-bearing check cannot be made.
        {"no_strength", "two-span", 171,
         {auto_off,
          {kMaterial, "11500000.000000 9600000.000000 650000.000000 0 19200.000000 24000.000000 3500.000000"}}},
        // Nails of no size: the joints carry nothing.
        {"no_nail", "three-span-nailed", 172, {}, No_Nails},
        // Fasteners whose spacing a1 is 0, and rows on one line: the
        // connections' messages fail them.
        {"a1_zero", "three-span-nailed", 172,
         {{"0.070000 0.050000 0.050000 0.100000 0.100000", "0.000000 0.050000 0.050000 0.100000 0.100000"}}},
        {"a2_zero", "three-span-nailed", 172, {}, Rows_On_One_Line},
        // A CLT floor charred through in 205 min, and one without damping.
        {"clt_burnt", "clt-floor", 173, {{"0 1 1 1 60 1 0", "0 1 1 1 205 1 0"}}},
        {"clt_no_damping", "clt-floor", 173,
         {{"4 1 0 18.000000 96 0.000000 0.000000 0.010000", "4 1 0 18.000000 96 0.000000 0.000000 0.000000"}}},
    };
    int failing = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        setenv("VUR_APPLICATION", std::to_string(c.application).c_str(), 1);
        std::string input = Read_All(example_input(c.example, false));
        for (const auto& [from, to] : c.changes) {
            const std::size_t at = input.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            input.replace(at, from.size(), to);
        }
        Write_All(folder / "beam-.INP", input);
        load_copied_component();
        if (HasFatalFailure()) return;
        if (c.edit) c.edit();
        if (HasFatalFailure()) return;
        Run_Calculation();
        const std::vector<OverviewBar> bars = Overview_Bars();
        const std::vector<std::string> notes = Overview_Note_Lines();
        Kav_Writer_Reset_State();
        KavStream out;
        Dru_Write_Utilisation_Summary(&out, Collect_Utilisation_Summary());
        const std::string summary = out.Text();
        std::string shown;
        for (const OverviewBar& b : bars)
            shown += b.label + " " + std::to_string(b.utilisation) + " " + b.verdict + "\n";
        for (const std::string& n : notes) shown += n + "\n";
        SCOPED_TRACE(To_Utf8(summary + "\nbars:\n" + shown, CodePage::CP850));

        const bool met = summary.find(Cp850("Alle Nachweise erfüllt!")) != std::string::npos;
        EXPECT_EQ(met, !bars.empty() && std::all_of(bars.begin(), bars.end(), Green));
        failing += !met;

        const std::vector<SummaryLine> lines = Judged_Lines(summary);
        if (std::string(c.name) == "no_width_weak") {
            // Both said: the failure with its value, the check not made with its reason.
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const SummaryLine& l) { return l.failed && l.u > 1; }));
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const SummaryLine& l) { return !l.failed; }));
        }
        // Each line of a check: a bar of it that says so, with its value.
        for (const SummaryLine& l : lines) {
            if (!l.check) continue;
            SCOPED_TRACE(To_Utf8(l.text, CodePage::CP850));
            if (l.u >= 0) {
                double largest = 0;
                for (const OverviewBar& b : bars)
                    if (Shows(*l.check, b) && b.verdict.empty()) largest = std::max(largest, b.utilisation);
                EXPECT_NEAR(largest, l.u, 0.0005);
            } else {
                const std::string verdict = Cp850(l.failed ? "nicht erfüllt" : "nicht bestimmbar");
                const std::string said = l.text.substr(l.text.find(Cp850(l.check->report)));
                EXPECT_TRUE(std::any_of(bars.begin(), bars.end(),
                                        [&](const OverviewBar& b) { return Shows(*l.check, b) && b.verdict == verdict; }) ||
                            Said(notes, said));
            }
            // A line with a reason stands below the bars as the report says it.
            if (const std::size_t colon = l.text.find(": "); l.u < 0 && colon != std::string::npos &&
                                                           l.text.find(Cp850("siehe Fehlermeldungen")) == std::string::npos) {
                const std::string said = l.text.substr(l.text.find(Cp850(l.check->report)));
                EXPECT_TRUE(Said(notes, said)) << To_Utf8(said, CodePage::CP850);
            }
        }
        // Each bar that is not green: a line of its check that says so.
        for (const OverviewBar& b : bars) {
            if (Green(b)) continue;
            SCOPED_TRACE(To_Utf8(b.label, CodePage::CP850));
            const bool failed = b.verdict.empty() || b.failed;
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const SummaryLine& l) {
                return (!l.check || Shows(*l.check, b)) && l.failed == failed;
            }));
        }
    }
    EXPECT_GE(failing, 10);
}

}  // namespace
}  // namespace bars_verdict_tests
