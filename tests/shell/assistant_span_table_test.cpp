// The input assistant's span table used on a finished beam, on a screen of
// 800 x 600 by clicks and typed values: 0.3 / 5.7 / 6.0 m loaded over its
// whole length, B freed, the first span notched to 260 mm, the last weakened
// to 280 mm, C 160 mm wide with k_c,90 automatic. A length changed, a span
// added or a span's row emptied there gives the saved file and the report
// the same edits give on the main window's sheets: every point keeps its
// support, every span its range, every load its nodes; what goes is named
// in a question first.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "example_report_rows.h"
#include "loads/loadmodel.h"
#include "model/bars.h"
#include "model/load_types.h"
#include "model/loads.h"
#include "model/timber_element.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/script.h"
#include "shell/input_assistant.h"
#include "shell/load_sheets.h"
#include "shell/selection.h"
#include "window_fixture.h"

namespace assistant_span_table_tests {
namespace {

// The assistant's sheet on 800 x 600 (its corner at (100, 67)): the span
// step's button, the span table's OK and "akzeptieren". The table's OK
// pressed and its question answered before the button is let go (the
// question comes with the press).
const std::string kSpans = "click 599 173\n", kSpansOk = "click 476 470\n", kAccept = "click 650 512\n";
std::string ok_answered(const char* answer) { return "down 476 470\nanswer " + std::string(answer) + "\n"; }
// The main window's sheets: a section's main beam on its "Verstärkung"
// page, its length on the page "Abschnittslänge" with a regular split, OK;
// a support's sheet: "frei", "fest" on the main beam, the width and
// k_c,90 automatic, OK.
const std::string kSectionOk = "click 643 567\n", kSupportOk = "click 623 438\n";
std::string weakened(int mm) { return "click 265 43\nclick 413 112\nset 55 " + std::to_string(mm) + "\n" + kSectionOk; }
std::string length(const std::string& m) { return "click 175 43\nset 30 " + m + "\n"; }
const std::string kFree = "click 223 189\n" + kSupportOk;
const std::string kFixed = "click 152 190\nclick 462 182\n";
const std::string kWidth160 = "click 255 359\ntype 160\nclick 332 389\n";

class AssistantSpanTable : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        set_screen(800, 600);
        Reset_Input_Assistant();
        Reset_Load_Sheets();
        setenv("VUR_TEXT_FAULTS", (folder / "faults.txt").c_str(), 1);
        start_new_component(application);
        install();
        Set_CurOb_Component((folder / "beam").c_str());
    }
    void TearDown() override {
        EXPECT_EQ(layout_faults(), std::vector<std::string>{});
        unsetenv("VUR_TEXT_FAULTS");
        Reset_Input_Assistant();
        WindowTest::TearDown();
    }
    int application = 171;
    // A new component of the application, with the assistant's loads.
    void new_component(int app) {
        WindowTest::TearDown();
        std::filesystem::remove(folder / "beam-.INP");
        application = app;
        SetUp();
        Set_Script_Text("press 2\n");
        ASSERT_EQ(Edit_Assistant_Loads(), 1);
    }
    static std::string shot_line(const char* name) {
        const char* dir = std::getenv("BRTH_SHOT_DIR");
        return dir ? "screenshot " + std::string(dir) + "/" + name + "\n" : std::string();
    }
    // The main window's sheet of a bar's span or support answered by the
    // script, as a double click on it opens it.
    static void in_main_window(int index, bool support, const std::string& script) {
        Set_Script_Text(script);
        BeamBar* bar = Bar_At_Index(index);
        ASSERT_TRUE(bar);
        if (support)
            Edit_Support(bar);
        else
            Edit_Section(bar);
        Beam_Changed();
    }
    // The finished beam, made anew: the assistant's loads (a permanent and a
    // variable line load), its span table 0.3 / 5.7 / 6.0 m, then the main
    // window's sheets; the range of 280 mm on C - D (or on the span given).
    void finished_beam(int range_span = 2) {
        new_component(171);
        Set_Script_Text(kSpans + "set 9 0 0.3\nset 9 1 5.7\nset 9 2 6.0\n" + kSpansOk + kAccept);
        ASSERT_EQ(Run_Input_Assistant(), 1);
        in_main_window(1, true, kFree);
        in_main_window(0, false, weakened(260));
        in_main_window(range_span, false, weakened(280));
        in_main_window(2, true, kWidth160 + kSupportOk);
        ASSERT_EQ(Count_Bars(), 4);
        ASSERT_EQ(Bar_At_Index(1)->element->fixity[0], FIXITY_NONE);
        ASSERT_DOUBLE_EQ(Bar_At_Index(2)->element->support_width, 160);
        ASSERT_EQ(Bar_At_Index(2)->element->kc90_auto, 1);
        ASSERT_DOUBLE_EQ(Bar_At_Index(0)->element->own_height, 26);
        ASSERT_DOUBLE_EQ(Bar_At_Index(range_span)->element->own_height, 28);
        Platform_Log_Clear();
    }
    // The component saved and printed by the quick start: its file and
    // its print.
    std::pair<std::string, std::string> saved_file_and_print() {
        example_report::Printed printed;
        EXPECT_TRUE(Save_Input_File());
        example_report::Run_Input(file("-.INP"), application, printed);
        return {file("-.INP"), printed.print};
    }
    static std::string first_difference(const std::string& a, const std::string& b) {
        std::istringstream ia(a), ib(b);
        std::string la, lb;
        for (int n = 1;; ++n) {
            const bool more_a = static_cast<bool>(std::getline(ia, la));
            const bool more_b = static_cast<bool>(std::getline(ib, lb));
            if (!more_a && !more_b) return "";
            if (more_a != more_b || la != lb)
                return "line " + std::to_string(n) + ": \"" + (more_a ? la : "(end)") + "\" / \"" +
                       (more_b ? lb : "(end)") + "\"";
        }
    }
    static std::string log_text() {
        std::string all;
        for (const std::string& e : Platform_Log_Entries()) all += e + "\n";
        return all;
    }
    // The end of every line load of the actions, in m from the beam's start.
    static std::vector<double> line_load_ends() {
        std::vector<double> ends;
        ForEach_Lastbild(
            Einw_Action_List().get(),
            [&](Lastbild& p, std::span<const int>) {
                if (const LineLoad* l = Line_Load_Of(&p)) ends.push_back(l->x_start + l->length);
                return 1;
            },
            PICT_ALL_ACTIONS);
        return ends;
    }
};

// One edit of the span table and the same edit on the main window's sheets.
struct SpanCase {
    const char* name;
    std::string table;  // the rows typed, the OK and what its questions are answered
    std::string shot;   // the span table's picture before its OK
    void (*main)();     // the main window's edits
    int bars;           // records afterwards (spans + 1)
    int range_span;     // the span weakened to 280 mm
    const char* question;  // a line the question shows, or null for none
};

TEST_F(AssistantSpanTable, UsedOnAFinishedBeamEqualsTheMainWindowsEdits) {
    const std::vector<SpanCase> cases = {
        {"the last span 6.0 -> 6.5 m", "set 9 2 6.5\n", "span-table-longer-800.png",
         [] { in_main_window(2, false, length("6.5") + kSectionOk); }, 4, 2, nullptr},
        // The main window adds a span by the last one's length and split,
        // the new support given as D's (fixed on the main beam); the loads
        // reach the new end on both. (The range on B - C here: a range on
        // the last span, which the split would copy, stays on its span in
        // the table, see below.)
        {"a fourth span of 6.0 m, the loads to the new end", "set 9 3 6.0\n", "span-table-added-800.png",
         [] { in_main_window(2, false, length("12") + "set 32 1\n" + kSectionOk + kFixed + kSupportOk); }, 5, 1,
         "Bis zum neuen Trägerende E verlängern?"},
        // B - C's row emptied: the span goes with its support B, as the
        // section deleted in the main window; C closes up to 0.30 m.
        {"B - C's row emptied", "set 9 1 0\n", "span-table-emptied-800.png",
         [] {
             Select_Bar_Span(Bar_At_Index(1), true);
             Delete_Selected_Objects();
         },
         3, 2, "- Abschnitt B - C (5.700 m) mit Lager B (frei)"},
    };
    for (const SpanCase& c : cases) {
        SCOPED_TRACE(c.name);
        finished_beam(c.range_span);
        Set_Script_Text(kSpans + c.table + shot_line(c.shot.c_str()) +
                        (c.question ? ok_answered("yes") : kSpansOk) + kAccept);
        ASSERT_EQ(Run_Input_Assistant(), 1);
        if (c.question) {
            EXPECT_TRUE(logged(c.question)) << log_text();
        } else {
            EXPECT_FALSE(logged("question")) << log_text();
        }
        const auto assistant = saved_file_and_print();
        ASSERT_EQ(Count_Bars(), c.bars);
        // B stays free (where it stays), C 160 mm wide with k_c,90
        // automatic, the notch at A and the range C - D: the report checks
        // the notch as before.
        const int c_index = c.bars == 3 ? 1 : 2;
        const TimberElement& support_c = *Bar_At_Index(c_index)->element;
        EXPECT_DOUBLE_EQ(support_c.support_width, 160);
        EXPECT_EQ(support_c.kc90_auto, 1);
        if (c.bars > 3) {
            EXPECT_EQ(Bar_At_Index(1)->element->fixity[0], FIXITY_NONE);
        }
        EXPECT_DOUBLE_EQ(Bar_At_Index(0)->element->own_height, 26);
        EXPECT_DOUBLE_EQ(Bar_At_Index(c.bars == 3 ? 1 : c.range_span)->element->own_height, 28);
        if (c.bars > 3) {
            EXPECT_NE(assistant.second.find(Cp850("Nachweis der Ausklinkungen am Auflager")), std::string::npos);
        }

        finished_beam(c.range_span);
        c.main();
        const auto main = saved_file_and_print();
        EXPECT_EQ(first_difference(assistant.first, main.first), "");
        EXPECT_EQ(first_difference(assistant.second, main.second), "");
    }
}

// A fourth span of 2.0 m with the loads left at D ("Nein"): the new span
// D - E carries none of them, D and E are supported as D was, the new span
// has the section's own main beam (C - D's range stays C - D), and every
// other point and span keeps what it had.
TEST_F(AssistantSpanTable, SpanAddedWithTheLoadsLeftAtTheOldEnd) {
    finished_beam();
    const std::vector<double> before = line_load_ends();
    ASSERT_FALSE(before.empty());
    const TimberElement d = *Bar_At_Index(3)->element;
    Set_Script_Text(kSpans + "set 9 3 2.0\n" + ok_answered("no") + kAccept);
    ASSERT_EQ(Run_Input_Assistant(), 1);
    EXPECT_TRUE(logged("Neuer Abschnitt D - E.")) << log_text();
    EXPECT_TRUE(logged("2 Linienlasten enden am Trägerende D.")) << log_text();
    ASSERT_EQ(Count_Bars(), 5);
    const double lengths[4] = {0.3, 5.7, 6.0, 2.0};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(Bar_At_Index(i)->length, lengths[i]) << i;
    for (double end : line_load_ends()) EXPECT_NEAR(end, 12.0, 1e-9);
    for (int i : {3, 4}) {
        SCOPED_TRACE(i);
        const TimberElement& e = *Bar_At_Index(i)->element;
        EXPECT_EQ(e.fixity, d.fixity);
        EXPECT_DOUBLE_EQ(e.support_width, d.support_width);
        EXPECT_DOUBLE_EQ(e.kc90, d.kc90);
        EXPECT_EQ(e.kc90_auto, d.kc90_auto);
    }
    EXPECT_EQ(Bar_At_Index(1)->element->fixity[0], FIXITY_NONE);
    EXPECT_DOUBLE_EQ(Bar_At_Index(2)->element->support_width, 160);
    EXPECT_EQ(Bar_At_Index(2)->element->main_beam_state, MAIN_BEAM_WEAKENED);
    EXPECT_EQ(Bar_At_Index(3)->element->main_beam_state, MAIN_BEAM_INTACT);
    EXPECT_DOUBLE_EQ(Bar_At_Index(3)->element->own_height, -100);
}

// A row emptied and "Nein" to the question naming what goes: the table
// stays open, and its cancel leaves the beam as it was, byte for byte.
// The old warning that all loads are deleted is not shown: nothing is.
TEST_F(AssistantSpanTable, NoToTheQuestionKeepsTheBeam) {
    finished_beam();
    const auto before = saved_file_and_print();
    Set_Script_Text(kSpans + "set 9 2 0\n" + ok_answered("no") + "press 2\n" + kAccept);
    ASSERT_EQ(Run_Input_Assistant(), 1);
    EXPECT_TRUE(logged("- Abschnitt C - D (6.000 m) mit Lager C (fest, 160 mm breit)")) << log_text();
    EXPECT_TRUE(logged("- Bereich C - D: Hauptträger geschwächt (280 mm)")) << log_text();
    EXPECT_FALSE(logged("Lastbilder")) << log_text();
    EXPECT_FALSE(logged("nicht abgeschlossen")) << log_text();
    const auto after = saved_file_and_print();
    EXPECT_EQ(first_difference(before.first, after.first), "");
    EXPECT_EQ(first_difference(before.second, after.second), "");
}

// A glued built-up beam of two spans whose second span has fasteners of
// its own (a1 200 mm, the first keeps the section's): a length changed in
// the span table and accepted leaves each span's fasteners as they were,
// as the same length changed on the span's sheet in the main window does
// (the saved files compared: the assistant's loads are no design of such a
// beam that the quick start calculates).
TEST_F(AssistantSpanTable, EachSpansFastenersStayWhenALengthChanges) {
    auto built_up = [&] {
        new_component(172);
        Set_Script_Text(kSpans + "set 9 0 4.0\nset 9 1 4.0\n" + ok_answered("yes") + kAccept);
        ASSERT_EQ(Run_Input_Assistant(), 1);
        ASSERT_EQ(Count_Bars(), 3);
        Bar_At_Index(1)->element->distances[0] = 0.2;
    };
    built_up();
    Set_Script_Text(kSpans + "set 9 1 4.5\n" + kSpansOk + kAccept);
    ASSERT_EQ(Run_Input_Assistant(), 1);
    EXPECT_DOUBLE_EQ(Bar_At_Index(1)->element->distances[0], 0.2);
    EXPECT_TRUE(Save_Input_File());
    const std::string assistant = file("-.INP");
    built_up();
    in_main_window(1, false, length("4.5") + kSectionOk);
    EXPECT_TRUE(Save_Input_File());
    EXPECT_EQ(first_difference(assistant, file("-.INP")), "");
}

}  // namespace
}  // namespace assistant_span_table_tests
