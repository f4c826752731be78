// A new beam entered through the input assistant on a screen of 800 x 600,
// by clicks on its buttons and tree and the values typed into its sheets,
// then saved and printed: a weakened main beam stays on the range its
// anchors gave, a support freed in the assistant's tree stays free and its
// sheet shows the values given for all supports, and the span table lists
// the spans after a support was deleted in the tree. The steps used more
// than once (ranges of the reinforcement step, supports deleted in the tree,
// the span table) give the saved file and the report the same edits give in
// the main window's sheets.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "example_report_rows.h"
#include "loads/loadmodel.h"
#include "model/bars.h"
#include "model/loads.h"
#include "model/timber_element.h"
#include "platform/codepage.h"
#include "platform/script.h"
#include "platform/tree_view.h"
#include "shell/input_assistant.h"
#include "shell/load_sheets.h"
#include "shell/object_tree.h"
#include "shell/selection.h"
#include "window_fixture.h"

namespace assistant_new_beam_tests {
namespace {

// The assistant's sheet on 800 x 600: centred, 599 x 465 pixels without its
// info column, its corner at (100, 67).
constexpr int X = 100, Y = 67;
// The step buttons (34 x 30, one every 35 pixels) and "akzeptieren".
std::string step(int row) { return "click " + std::to_string(X + 499) + " " + std::to_string(Y + 71 + 35 * row) + "\n"; }
const std::string kSpans = step(1), kReinforcements = step(2);
const std::string kAccept = "click 650 512\n";
// The span sheet's OK; support B's row in the assistant's tree once the
// beam has three spans.
const std::string kSpansOk = "click 476 470\n", kTreeSupportB = "dclick 250 246\n";

class AssistantNewBeam : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        set_screen(800, 600);
        Reset_Input_Assistant();
        Reset_Load_Sheets();
        setenv("VUR_TEXT_FAULTS", (folder / "faults.txt").c_str(), 1);
        start_new_component(171);
        install();
        Set_CurOb_Component((folder / "beam").c_str());
        // The loads first, as the assistant's load sheet inserts them: a
        // permanent and a variable line load over the whole beam.
        Set_Script_Text(shot_line("loads-800.png") + "press 2\n");
        ASSERT_EQ(Edit_Assistant_Loads(), 1);
    }
    void TearDown() override {
        // Every sheet met stood whole on the screen, its controls within it.
        EXPECT_EQ(layout_faults(), std::vector<std::string>{});
        unsetenv("VUR_TEXT_FAULTS");
        Reset_Input_Assistant();
        WindowTest::TearDown();
    }
    // The span step: the rows typed into the table, then OK.
    static std::string spans(const std::vector<std::string>& lengths) {
        std::string s = kSpans;
        for (std::size_t k = 0; k < lengths.size(); ++k) s += "set 9 " + std::to_string(k) + " " + lengths[k] + "\n";
        return s;
    }
    static std::string shot_line(const char* name) {
        const char* dir = std::getenv("BRTH_SHOT_DIR");
        return dir ? "screenshot " + std::string(dir) + "/" + name + "\n" : std::string();
    }
    // The saved file read back as the component.
    void reopen() {
        Clear_Model();
        std::FILE* f = std::fopen((folder / "beam-.INP").c_str(), "rb");
        ASSERT_TRUE(f);
        EXPECT_EQ(Read_Input_File(f), 0);
        std::fclose(f);
    }
    // The model as a new component's again: the same loads, no file.
    void restart() {
        AssistantNewBeam::TearDown();
        std::filesystem::remove(folder / "beam-.INP");
        AssistantNewBeam::SetUp();
    }
    // The main window's sheet of a bar's span or support, as a double click
    // on it in the main window's tree or system graphic opens it, answered
    // by the script.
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
    // The first line in which two texts differ (empty when they are equal),
    // with its number.
    static std::string first_difference(const std::string& a, const std::string& b) {
        std::istringstream ia(a), ib(b);
        std::string la, lb;
        for (int n = 1;; ++n) {
            const bool more_a = static_cast<bool>(std::getline(ia, la));
            const bool more_b = static_cast<bool>(std::getline(ib, lb));
            if (!more_a && !more_b) return "";
            if (more_a != more_b || la != lb)
                return "line " + std::to_string(n) + ": \"" + (more_a ? la : "(end)") + "\" / \"" + (more_b ? lb : "(end)") + "\"";
        }
    }
    // The component saved, its file and its print.
    std::pair<std::string, std::string> saved_file_and_print() {
        example_report::Printed printed;
        saved_and_printed(printed);
        return {file("-.INP"), printed.print};
    }
    // The component saved and printed by the quick start.
    void saved_and_printed(example_report::Printed& printed) {
        EXPECT_TRUE(Save_Input_File());
        example_report::Run_Input(file("-.INP"), 171, printed);
    }
};

// Spans 0.3 / 5.7 / 6.0 m; "Verstärkungen" with the anchors as offered (A
// to B), the main beam "geschwächt" to 260 mm: the first span alone is
// weakened, in the saved file and in the report's table of the main beam's
// sections (h_HT 260 mm there, the section's own 300 mm on the other two).
TEST_F(AssistantNewBeam, WeakenedMainBeamStaysOnTheRangeOfItsAnchors) {
    Set_Script_Text(spans({"0.3", "5.7", "6.0"}) + kSpansOk + kReinforcements + "click 265 43\n" +
                    "click 413 112\nset 55 260\n" + shot_line("weakened-800.png") + "click 643 567\n" + kAccept);
    ASSERT_EQ(Run_Input_Assistant(), 1);
    example_report::Printed printed;
    saved_and_printed(printed);
    reopen();
    ASSERT_EQ(Count_Bars(), 4);
    const int state[3] = {MAIN_BEAM_WEAKENED, MAIN_BEAM_INTACT, MAIN_BEAM_INTACT};
    const double height[3] = {26, -100, -100};  // cm; -100: the section's own
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Bar_At_Index(i)->element->main_beam_state, state[i]);
        EXPECT_DOUBLE_EQ(Bar_At_Index(i)->element->own_height, height[i]);
        const std::vector<double> row =
            example_report::Row_After(printed.print, Cp850("Hauptträgerabschnitte"), "   " + std::to_string(i + 1) + " ");
        ASSERT_FALSE(row.empty());
        EXPECT_DOUBLE_EQ(row.back(), i == 0 ? 260 : 300);
    }
}

// The assistant run again on a beam weakened at its first span (as the run
// above left it) and the spans given anew: the new spans have the
// section's own main beam, the first keeps its 260 mm.
TEST_F(AssistantNewBeam, NewSpansOfABeamWeakenedAtItsStartAreNotWeakened) {
    Bar_At_Index(0)->element->main_beam_state = MAIN_BEAM_WEAKENED;
    Bar_At_Index(0)->element->own_height = 26;
    Set_Script_Text(spans({"0.3", "5.7", "6.0"}) + kSpansOk + kAccept);
    ASSERT_EQ(Run_Input_Assistant(), 1);
    EXPECT_TRUE(Save_Input_File());
    reopen();
    ASSERT_EQ(Count_Bars(), 4);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Bar_At_Index(i)->element->main_beam_state, i == 0 ? MAIN_BEAM_WEAKENED : MAIN_BEAM_INTACT);
        EXPECT_DOUBLE_EQ(Bar_At_Index(i)->element->own_height, i == 0 ? 26 : -100);
    }
}

// "Abschnitte, Lager" with every support 160 mm wide and k_c,90 automatic;
// support B then double-clicked in the assistant's tree: its sheet shows
// those values (the width is B's when the sheet opens); B freed there stays
// free after accepting, in the saved file and in the report (no support
// row B), and the other supports keep the values given for all.
TEST_F(AssistantNewBeam, SupportFreedInTheTreeStaysFree) {
    Set_Script_Text(spans({"0.3", "5.7", "6.0"}) + "click 383 423\nclick 255 359\ntype 160\nclick 332 389\n" +
                    "click 623 438\n" + kSpansOk + kTreeSupportB + shot_line("support-b-800.png") +
                    "click 223 189\nclick 623 438\n" + kAccept);
    ASSERT_EQ(Run_Input_Assistant(), 1);
    example_report::Printed printed;
    saved_and_printed(printed);
    reopen();
    ASSERT_EQ(Count_Bars(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TimberElement& e = *Bar_At_Index(i)->element;
        EXPECT_EQ(e.fixity[0], i == 1 ? FIXITY_NONE : FIXITY_RIGID);
        EXPECT_DOUBLE_EQ(e.support_width, 160);
        EXPECT_EQ(e.kc90_auto, 1);
    }
    std::string supports = example_report::From(printed.print, "Lagerkoordinaten");
    supports = supports.substr(0, supports.find("#END_OF_TEXT"));
    for (const char* row : {"     A         0.00    fest", "     C         6.00    fest", "     D        12.00    fest"})
        EXPECT_NE(supports.find(row), std::string::npos) << row << "\n" << supports;
    EXPECT_EQ(supports.find("     B "), std::string::npos) << supports;
}

// Support B deleted in the assistant's tree merges the first two spans: the
// span table then lists 6.0 / 6.0 m, and its OK keeps the beam so (the
// lengths listed before the deletion made three spans again).
TEST_F(AssistantNewBeam, SpanTableListsTheSpansAfterASupportWasDeleted) {
    Set_Script_Text(spans({"0.3", "5.7", "6.0"}) + kSpansOk + kTreeSupportB + "press 33\nanswer yes\n" + kSpans +
                    shot_line("spans-after-delete-800.png") + kSpansOk + kAccept);
    ASSERT_EQ(Run_Input_Assistant(), 1);
    EXPECT_EQ(Assistant_State().span_count, 2);
    EXPECT_DOUBLE_EQ(Assistant_State().Assistant_Span_Lengths[0], 6.0);
    EXPECT_TRUE(Save_Input_File());
    reopen();
    ASSERT_EQ(Count_Bars(), 3);
    EXPECT_DOUBLE_EQ(Bar_At_Index(0)->length, 6.0);
    EXPECT_DOUBLE_EQ(Bar_At_Index(1)->length, 6.0);
}

// The assistant of a new component run from the main sheet, three spans
// accepted: the upper pane then shows the beam's graphic from its top, the
// system first, not scrolled to its last load row.
TEST_F(AssistantNewBeam, UpperPaneStartsAtTheTopAfterAccepting) {
    build();
    Component_Settings().Input_Assistant_Pending = 1;
    Arm_Input_Assistant();
    Set_Script_Text(spans({"0.3", "5.7", "6.0"}) + kSpansOk + kAccept);
    ASSERT_TRUE(Main_Sheet_Pass());
    Set_Script_Text(shot_line("after-assistant-800.png") + "press 10\n");
    Main_Sheet_Pass();
    EXPECT_EQ(View_Settings().Graphics_Scroll, 0);
}

// A span table of rows without a length (0 m, or less) is refused as a
// span of 0 m is on a section's sheet: the same message names the length
// and its range, the sheet stays open, and the beam keeps its spans (it
// was not made one span of its total length).
TEST_F(AssistantNewBeam, SpanTableWithoutALengthIsRefusedAndTheSheetStays) {
    for (const char* row : {"0", "-2"}) {
        SCOPED_TRACE(row);
        Platform_Log_Clear();
        Set_Script_Text(spans({"4", "4"}) + kSpansOk + spans({row, row}) + kSpansOk +
                        shot_line("span-zero-assistant-800.png") + "press 2\n" + kAccept);
        ASSERT_EQ(Run_Input_Assistant(), 1);
        EXPECT_TRUE(logged("unzulässige Werte:"));
        EXPECT_TRUE(logged(std::string("Abschnittslänge = ") + row + " m (erlaubt: über 0 bis 1000 m)"));
        ASSERT_EQ(Count_Bars(), 3);
        EXPECT_DOUBLE_EQ(Bar_At_Index(0)->length, 4.0);
        EXPECT_DOUBLE_EQ(Bar_At_Index(1)->length, 4.0);
    }
}

// The way the assistant's hint names for a section that ends without a
// support (as at the end of a notch): the new beam's one section of 5 m
// double-clicked in the assistant's tree, split at one point, the new
// point's displacement "frei". The saved beam keeps the boundary at 2.5 m
// with no support there.
TEST_F(AssistantNewBeam, SectionEndWithoutSupportByTheHintsWay) {
    Set_Script_Text("dclick 250 156\nclick 175 43\n" + shot_line("split-800.png") + "set 32 1\nclick 643 567\n" +
                    shot_line("split-support-800.png") + "click 223 189\nclick 623 438\n" + kAccept);
    ASSERT_EQ(Run_Input_Assistant(), 1);
    EXPECT_TRUE(Save_Input_File());
    reopen();
    ASSERT_EQ(Count_Bars(), 3);
    EXPECT_DOUBLE_EQ(Bar_At_Index(0)->length, 2.5);
    EXPECT_EQ(Bar_At_Index(1)->element->fixity[0], FIXITY_NONE);
    EXPECT_EQ(Bar_At_Index(0)->element->fixity[0], FIXITY_RIGID);
}

// The reinforcement step used several times on spans 0.3 / 5.7 / 6.0 m,
// each use one range of one span with its main beam: every range confirmed
// stays (a range entered next is one more), a range chosen again in the
// step's list of ranges is changed, and "Bereich löschen" removes it. The
// same edits made span by span on the main window's sheets give the same
// saved file and the same report; the report's table of the main beam's
// sections shows each span's height as entered, 300 mm the section's own.
enum RangeWay { BY_ANCHORS, FROM_THE_LIST, DELETED_FROM_THE_LIST };
struct RangeEdit {
    int span;       // 0: A - B, 1: B - C, 2: C - D
    int state;      // MAIN_BEAM_INTACT or MAIN_BEAM_WEAKENED
    int height_mm;  // of a weakened main beam
    RangeWay way;   // how the assistant's step chooses the range
    int row = 0;    // the range's row in the step's list
};
struct RangeCase {
    const char* name;
    std::vector<RangeEdit> edits;
    std::array<int, 3> heights_mm;  // per span afterwards, as printed
    const char* shot;
};

// The sheet's main beam as the edit has it, then OK: its tab, the state,
// the height of a weakened main beam.
std::string main_beam(const RangeEdit& e, const std::string& shot = "") {
    std::string s = "click 265 43\n" + shot;
    s += e.state == MAIN_BEAM_WEAKENED ? "click 413 112\nset 55 " + std::to_string(e.height_mm) + "\n" : "click 288 112\n";
    return s + "click 643 567\n";
}

// The step's page of anchors with three spans: the start's and the end's
// radio buttons one row per anchor, below them the list of ranges (a radio
// button a row) and "Bereich löschen".
std::string choose(const RangeEdit& e) {
    const std::string row = std::to_string(118 + 20 * e.span);
    if (e.way == BY_ANCHORS) return "click 143 " + row + "\nclick 403 " + row + "\n";
    return "click 143 " + std::to_string(227 + 20 * e.row) + "\n";
}

TEST_F(AssistantNewBeam, EveryRangeStaysAndEqualsTheMainWindowsEdits) {
    const std::vector<RangeCase> cases = {
        {"two ranges (a notch at the support, then the span)",
         {{0, MAIN_BEAM_WEAKENED, 260, BY_ANCHORS}, {1, MAIN_BEAM_WEAKENED, 200, BY_ANCHORS}},
         {260, 200, 300},
         "ranges-two-800.png"},
        {"a range changed, another deleted, from the list",
         {{0, MAIN_BEAM_WEAKENED, 260, BY_ANCHORS},
          {2, MAIN_BEAM_WEAKENED, 200, BY_ANCHORS},
          {0, MAIN_BEAM_WEAKENED, 240, FROM_THE_LIST, 0},
          {2, MAIN_BEAM_INTACT, 0, DELETED_FROM_THE_LIST, 1}},
         {240, 300, 300},
         "ranges-changed-800.png"},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // The assistant: each edit's range chosen, then its main beam.
        std::string script = spans({"0.3", "5.7", "6.0"}) + kSpansOk;
        for (const RangeEdit& e : c.edits) {
            script += kReinforcements + choose(e);
            if (&e == &c.edits.back()) script += shot_line(c.shot);
            script += e.way == DELETED_FROM_THE_LIST ? "click 195 281\nclick 643 567\n" : main_beam(e);
        }
        Set_Script_Text(script + kReinforcements + shot_line("ranges-after-800.png") + "click 134 567\n" + kAccept);
        ASSERT_EQ(Run_Input_Assistant(), 1);
        const auto assistant = saved_file_and_print();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const std::vector<double> row = example_report::Row_After(
                assistant.second, Cp850("Hauptträgerabschnitte"), "   " + std::to_string(i + 1) + " ");
            ASSERT_FALSE(row.empty());
            EXPECT_DOUBLE_EQ(row.back(), c.heights_mm[static_cast<std::size_t>(i)]);
        }
        // The main window: the same spans, each edit on its span's sheet.
        restart();
        Set_Script_Text(spans({"0.3", "5.7", "6.0"}) + kSpansOk + kAccept);
        ASSERT_EQ(Run_Input_Assistant(), 1);
        for (const RangeEdit& e : c.edits)
            in_main_window(e.span, false, main_beam(e, &e == &c.edits.front() ? shot_line("main-range-800.png") : ""));
        const auto main = saved_file_and_print();
        EXPECT_EQ(first_difference(assistant.first, main.first), "");
        EXPECT_EQ(first_difference(assistant.second, main.second), "");
    }
}

// A beam with two ranges and a span between them run through the
// assistant again: its reinforcement step opens on the first range (A - B),
// not on the stretch from the first range to the last, so a height changed
// there stays on A - B and the span between and the range C - D keep theirs.
TEST_F(AssistantNewBeam, AgainTheStepOpensOnTheFirstRangeAlone) {
    std::string script = spans({"0.3", "5.7", "6.0"}) + kSpansOk;
    for (const RangeEdit& e : {RangeEdit{0, MAIN_BEAM_WEAKENED, 260, BY_ANCHORS}, RangeEdit{2, MAIN_BEAM_WEAKENED, 200, BY_ANCHORS}})
        script += kReinforcements + choose(e) + main_beam(e);
    Set_Script_Text(script + kAccept);
    ASSERT_EQ(Run_Input_Assistant(), 1);
    Set_Script_Text(kReinforcements + shot_line("ranges-again-800.png") +
                    main_beam({0, MAIN_BEAM_WEAKENED, 250, BY_ANCHORS}) + kAccept);
    ASSERT_EQ(Run_Input_Assistant(), 1);
    EXPECT_TRUE(Save_Input_File());
    reopen();
    ASSERT_EQ(Count_Bars(), 4);
    const double height[3] = {25, -100, 20};  // cm; -100: the section's own
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(Bar_At_Index(i)->element->own_height, height[i]) << i;
}

// The load step used twice, each time closed with OK (the actions'
// manager finished, the sheet BELASTUNG confirmed), changes no load: the
// saved file and the report are those of the beam whose loads were left as
// they were, and the beam keeps its permanent and its variable action.
TEST_F(AssistantNewBeam, LoadStepUsedTwiceKeepsTheLoads) {
    const std::string loads = "press 3\npress 12\n" + shot_line("loads-again-800.png") + "press 2\n";
    Set_Script_Text(spans({"0.3", "5.7", "6.0"}) + kSpansOk + loads + loads + kAccept);
    ASSERT_EQ(Run_Input_Assistant(), 1);
    const auto twice = saved_file_and_print();
    EXPECT_EQ(Count_Einw(Einw_Action_List().get()), 2);
    restart();
    Set_Script_Text(spans({"0.3", "5.7", "6.0"}) + kSpansOk + kAccept);
    ASSERT_EQ(Run_Input_Assistant(), 1);
    const auto untouched = saved_file_and_print();
    EXPECT_EQ(first_difference(twice.first, untouched.first), "");
    EXPECT_EQ(first_difference(twice.second, untouched.second), "");
}

// Supports deleted one after the other in the assistant's tree (its sheet,
// "Löschen", "Ja") on spans 0.3 / 5.7 / 6.0 / 4.0 m: first B at 0.30 m,
// then the support at 12.00 m. Each deletion merges the two spans at the
// support chosen, the others stay fixed: spans 6.0 and 10.0 m on A, B, C.
// The same deletions in the main window (a double click on the support in
// the system graphic) give the same saved file and the same report.
TEST_F(AssistantNewBeam, SupportsDeletedInTheTreeEqualTheMainWindowsDeletions) {
    const std::string erase = "press 33\nanswer yes\n";
    // Tree rows: B at 0.30 m with four spans; the support at 12.00 m (C)
    // once B is gone.
    Set_Script_Text(spans({"0.3", "5.7", "6.0", "4.0"}) + kSpansOk + "dclick 250 264\n" +
                    shot_line("delete-b-800.png") + erase + "dclick 250 264\n" + shot_line("delete-c-800.png") + erase +
                    shot_line("deleted-800.png") + kAccept);
    ASSERT_EQ(Run_Input_Assistant(), 1);
    const auto assistant = saved_file_and_print();
    reopen();
    ASSERT_EQ(Count_Bars(), 3);
    EXPECT_DOUBLE_EQ(Bar_At_Index(0)->length, 6.0);
    EXPECT_DOUBLE_EQ(Bar_At_Index(1)->length, 10.0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Bar_At_Index(i)->element->fixity[0], FIXITY_RIGID) << i;
    std::string supports = example_report::From(assistant.second, "Lagerkoordinaten");
    supports = supports.substr(0, supports.find("#END_OF_TEXT"));
    for (const char* row : {"     A         0.00    fest", "     B         6.00    fest", "     C        16.00    fest"})
        EXPECT_NE(supports.find(row), std::string::npos) << row << "\n" << supports;

    restart();
    Set_Script_Text(spans({"0.3", "5.7", "6.0", "4.0"}) + kSpansOk + kAccept);
    ASSERT_EQ(Run_Input_Assistant(), 1);
    in_main_window(1, true, erase);
    ASSERT_EQ(Count_Bars(), 4);
    in_main_window(2, true, erase);
    const auto main = saved_file_and_print();
    EXPECT_EQ(first_difference(assistant.first, main.first), "");
    EXPECT_EQ(first_difference(assistant.second, main.second), "");
}

// The span table used twice on the beam loaded over its whole length:
// 0.3 / 5.7 / 6.0 m with every support 160 mm wide and k_c,90 automatic
// (its button "Auflager"), confirmed; then 4.0 m four times (a span more,
// every length changed). The main window makes the same beam from the first
// table on its sections' sheets: 4 m on the first two, 8 m on the third,
// split there at one point, the new support given as the others are (fixed
// on the main beam, 160 mm, k_c,90 automatic). Both give the same saved
// file and the same report (the loads reach the new end, 16 m, on both), and
// so does the span table used once with 4.0 m four times: nothing of the
// first use stays but the values given for all supports.
TEST_F(AssistantNewBeam, SpanTableUsedTwiceEqualsTheMainWindowsLengthsAndSplit) {
    // The support's sheet: 160 mm wide, k_c,90 automatic.
    const std::string every_support = "click 255 359\ntype 160\nclick 332 389\n";
    const std::string first = spans({"0.3", "5.7", "6.0"}) + "click 383 423\n" + every_support + "click 623 438\n" + kSpansOk;
    const std::string final_spans = spans({"4.0", "4.0", "4.0", "4.0"});
    Set_Script_Text(first + final_spans + shot_line("spans-again-800.png") + kSpansOk + kAccept);
    ASSERT_EQ(Run_Input_Assistant(), 1);
    const auto twice = saved_file_and_print();
    reopen();
    ASSERT_EQ(Count_Bars(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const BeamBar& b = *Bar_At_Index(i);
        if (i < 4) {
            EXPECT_DOUBLE_EQ(b.length, 4.0);
        }
        EXPECT_EQ(b.element->fixity[0], FIXITY_RIGID);
        EXPECT_DOUBLE_EQ(b.element->support_width, 160);
        EXPECT_EQ(b.element->kc90_auto, 1);
    }

    restart();
    Set_Script_Text(first + kAccept);
    ASSERT_EQ(Run_Input_Assistant(), 1);
    // The sheet's page "Abschnittslänge": the length, the points of a
    // regular split; the new support's sheet "fest", "Hauptträger".
    const std::string length = "click 175 43\n" + shot_line("main-length-800.png") + "set 30 ";
    in_main_window(0, false, length + "4\nclick 643 567\n");
    in_main_window(1, false, length + "4\nclick 643 567\n");
    in_main_window(2, false, length + "8\nset 32 1\nclick 643 567\nclick 152 190\nclick 462 182\n" + every_support +
                                 shot_line("main-split-support-800.png") + "click 623 438\n");
    ASSERT_EQ(Count_Bars(), 5);
    const auto main = saved_file_and_print();
    EXPECT_EQ(first_difference(twice.first, main.first), "");
    EXPECT_EQ(first_difference(twice.second, main.second), "");

    restart();
    Set_Script_Text(final_spans + "click 383 423\n" + every_support + "click 623 438\n" + kSpansOk + kAccept);
    ASSERT_EQ(Run_Input_Assistant(), 1);
    const auto once = saved_file_and_print();
    EXPECT_EQ(first_difference(twice.first, once.first), "");
    EXPECT_EQ(first_difference(twice.second, once.second), "");
}

// The support item of a tree whose label has the letter given.
TreeElement* support_item(TreeView* tree, char letter) {
    struct Search {
        std::string label;
        TreeElement* found;
    } search{std::string(1, letter) + ":", nullptr};
    applyToTreeViewElements(
        tree, -1, nullptr,
        [](TreeElement* e, void* data, int) {
            auto* s = static_cast<Search*>(data);
            if (Tree_Item_Kind(e->item) != TI_SUPPORT || e->item.text.rfind(s->label, 0) != 0) return 1;
            s->found = e;
            return 0;
        },
        &search);
    return search.found;
}

// Items of a tree made before the span table was confirmed name supports the
// beam no longer has: the one-span beam's "B" at 5.00 m is the end node the
// rebuild keeps (now D at 12.00 m); on 0.3 / 5.7 / 6.0 m, "B" and "C" are
// bars the rebuild to 6.0 / 6.0 m freed, "D" the kept end node (now C).
// A double click on such an item, "Löschen" and "Ja" answered, opens no sheet
// and deletes nothing: every support stays fixed, the spans as they are.
// A selection of the kept end node goes with the rebuild.
TEST_F(AssistantNewBeam, SupportItemOfATreeMadeBeforeTheSpanTableDeletesNothing) {
    struct Case {
        const char* name;
        std::vector<double> before, after;
        char letter;
    };
    const Case cases[] = {
        {"the one-span beam's B, kept as the end support", {}, {0.3, 5.7, 6.0}, 'B'},
        {"B of three spans, freed by the rebuild", {0.3, 5.7, 6.0}, {6.0, 6.0}, 'B'},
        {"D of three spans, kept as the end support", {0.3, 5.7, 6.0}, {6.0, 6.0}, 'D'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        if (!c.before.empty()) Rebuild_Chain(c.before.data(), static_cast<int>(c.before.size()), Bar_At_Index(0));
        TreeView* tree = Build_Object_Tree();
        ASSERT_TRUE(tree);
        TreeElement* item = support_item(tree, c.letter);
        ASSERT_TRUE(item);
        BeamBar* end = Bar_At_Index(Count_Bars() - 1);
        Select_Bar_Support(end, true);
        Rebuild_Chain(c.after.data(), static_cast<int>(c.after.size()), Bar_At_Index(0));
        EXPECT_EQ(end->support_selection, nullptr);
        Set_Script_Text("press 33\nanswer yes\n");
        const long unread = Script_Position();
        Object_Tree_Event(tree, item, TREE_EVENT_ACTIVATE, 0);
        EXPECT_EQ(Script_Position(), unread) << "a sheet was opened";
        deleteTreeView(tree);
        ASSERT_EQ(Count_Bars(), static_cast<int>(c.after.size()) + 1);
        for (int i = 0; i < Count_Bars(); ++i) {
            EXPECT_EQ(Bar_At_Index(i)->element->fixity[0], FIXITY_RIGID) << i;
            if (i < static_cast<int>(c.after.size())) {
                EXPECT_DOUBLE_EQ(Bar_At_Index(i)->length, c.after[static_cast<std::size_t>(i)]) << i;
            }
        }
    }
}

// A new range chosen by its anchors after another was entered opens with
// the chosen segments' own state: B - C after A - B weakened to 260 mm
// shows an intact main beam, so a user who confirms it unchanged weakens
// nothing (it took A - B's "geschwächt 260" before).
TEST_F(AssistantNewBeam, ANewRangeOpensWithItsOwnSegmentsState) {
    const RangeEdit first{0, MAIN_BEAM_WEAKENED, 260, BY_ANCHORS};
    Set_Script_Text(spans({"0.3", "5.7", "6.0"}) + kSpansOk + kReinforcements + choose(first) + main_beam(first) +
                    kReinforcements + choose({1, MAIN_BEAM_INTACT, 0, BY_ANCHORS}) + "click 265 43\n" +
                    shot_line("range-new-opens-own-800.png") + "click 643 567\n" + kAccept);
    ASSERT_EQ(Run_Input_Assistant(), 1);
    ASSERT_EQ(Count_Bars(), 4);
    EXPECT_EQ(Bar_At_Index(0)->element->main_beam_state, MAIN_BEAM_WEAKENED);
    EXPECT_DOUBLE_EQ(Bar_At_Index(0)->element->own_height, 26);
    EXPECT_EQ(Bar_At_Index(1)->element->main_beam_state, MAIN_BEAM_INTACT);
    // The section's own 300 mm (-100: "the section's own", 30 cm: the same).
    const double own = Bar_At_Index(1)->element->own_height;
    EXPECT_TRUE(own == -100 || own == 30) << own;
}

// A range over two others (A - C over A - B and B - C) replaces them only
// when the question is answered "Ja"; "Nein" keeps the sheet open, and
// cancelling it keeps both ranges.
TEST_F(AssistantNewBeam, ARangeOverOthersAsksBeforeReplacingThem) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        restart();
        Platform_Log_Clear();
        std::string script = spans({"0.3", "5.7", "6.0"}) + kSpansOk;
        for (const RangeEdit& e : {RangeEdit{0, MAIN_BEAM_WEAKENED, 260, BY_ANCHORS}, RangeEdit{1, MAIN_BEAM_WEAKENED, 200, BY_ANCHORS}})
            script += kReinforcements + choose(e) + main_beam(e);
        // Anchors A and C, the main beam weakened to 240 mm, OK.
        // OK pressed by its code: the answer follows it at once.
        std::string third = main_beam({0, MAIN_BEAM_WEAKENED, 240, BY_ANCHORS});
        third.replace(third.rfind("click 643 567"), std::string("click 643 567").size(), "press 8");
        script += kReinforcements + "click 143 118\nclick 403 138\n" + third;
        script += std::string("answer ") + (yes ? "yes" : "no") + "\n";
        if (!yes) script += "click 134 567\n";
        Set_Script_Text(script + kAccept);
        ASSERT_EQ(Run_Input_Assistant(), 1);
        EXPECT_TRUE(logged("Der Bereich A - C"));
        EXPECT_TRUE(logged("Diese Bereiche werden ersetzt. Fortfahren?"));
        const double heights[2] = {yes ? 24.0 : 26.0, yes ? 24.0 : 20.0};
        for (int i = 0; i < 2; ++i) EXPECT_DOUBLE_EQ(Bar_At_Index(i)->element->own_height, heights[i]) << i;
    }
}

// "Bereich löschen" shows at once: the range's row in the list says that it
// goes on OK (the bars keep it until then; cancelling keeps it).
TEST_F(AssistantNewBeam, ClearingARangeShowsAtOnce) {
    const RangeEdit first{0, MAIN_BEAM_WEAKENED, 260, BY_ANCHORS};
    Set_Script_Text(spans({"0.3", "5.7", "6.0"}) + kSpansOk + kReinforcements + choose(first) + main_beam(first) +
                    kReinforcements + choose({0, MAIN_BEAM_INTACT, 0, FROM_THE_LIST, 0}) +
                    // "Bereich löschen" below the list's one row.
                    "click 195 261\n" +
                    shot_line("range-cleared-at-once-800.png") + "click 134 567\n" + kAccept);
    ASSERT_EQ(Run_Input_Assistant(), 1);
    EXPECT_DOUBLE_EQ(Bar_At_Index(0)->element->own_height, 26);  // cancelled: kept
}

}  // namespace
}  // namespace assistant_new_beam_tests
