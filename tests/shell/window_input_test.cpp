// Input in a real window under Xvfb, driven by real mouse and key events
// (xdotool): questions answer clicks on their buttons and name what they
// ask, fields take and show whole values, Tab walks a sheet's inputs, a
// keystroke redraws its field alone, and the start button calculates with
// automatic calculation off.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "example_report_rows.h"
#include "run_program.h"
#include "window_run.h"

namespace window_input_tests {
namespace {

struct Box {
    int x1 = -1, y1 = -1, x2 = -2, y2 = -2;
    bool found() const { return x2 >= x1; }
};

class WindowInput : public sheet_window::SheetWindowRun {
protected:
    // The rectangle in which the framebuffers of two waits differ.
    Box Changed(int a, int b) const {
        const auto pa = Pixels(a), pb = Pixels(b);
        Box box{1 << 20, 1 << 20, -1, -1};
        for (std::size_t y = 0; y < std::min(pa.size(), pb.size()); ++y)
            for (std::size_t x = 0; x < std::min(pa[y].size(), pb[y].size()); ++x)
                if (pa[y][x] != pb[y][x]) {
                    box.x1 = std::min(box.x1, static_cast<int>(x));
                    box.y1 = std::min(box.y1, static_cast<int>(y));
                    box.x2 = std::max(box.x2, static_cast<int>(x));
                    box.y2 = std::max(box.y2, static_cast<int>(y));
                }
        return box.x2 >= 0 ? box : Box{};
    }
    // The two-span example with its loads as the component, marked to open
    // the input assistant at the start.
    void Write_Two_Span_Asking_The_Assistant() {
        std::ifstream shipped(std::string(BRTH_SOURCE_DIR) + "/examples/two-span/beam-.INP", std::ios::binary);
        std::stringstream text;
        text << shipped.rdbuf();
        std::string input = text.str();
        ASSERT_EQ(input.rfind("1 1\n2\n", 0), 0u);
        input.replace(0, 6, "1 1\n3\n");
        std::ofstream out(work / "beam-.INP", std::ios::binary);
        out << input;
    }
    // The middle of the framebuffer: the program's sheets are placed from it.
    void Centre(int wait) {
        const auto size = FramebufferSize(wait);
        cx = size.first / 2;
        cy = size.second / 2;
    }
    // The white inside of an input around a point of a wait's framebuffer:
    // its top frame line is the first row above the point that is not white
    // for 41 pixels on end (a text never is), its left and right frame the
    // first pixels beside the point that are not white two rows under it
    // (above any text), its bottom the same line below.
    Box Field_At(int wait, int px, int py) const {
        const auto p = Pixels(wait);
        auto white = [&](int x, int y) {
            return y >= 0 && y < static_cast<int>(p.size()) && x >= 0 &&
                   x < static_cast<int>(p[static_cast<std::size_t>(y)].size()) &&
                   p[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == 0xFFFFFFu;
        };
        auto line = [&](int y) {
            for (int x = px - 20; x <= px + 20; ++x)
                if (white(x, y)) return false;
            return true;
        };
        Box b;
        int top = py, bottom = py;
        while (top > py - 40 && !line(top)) --top;
        while (bottom < py + 40 && !line(bottom)) ++bottom;
        int left = px, right = px;
        while (left > px - 400 && white(left - 1, top + 2)) --left;
        while (right < px + 400 && white(right + 1, top + 2)) ++right;
        b = {left, top + 1, right, bottom - 1};
        return b;
    }
    // Whether a wait's framebuffer has a pixel that is not white in the
    // columns x1 ... x2 between rows y1 and y2.
    bool Ink(int wait, int x1, int y1, int x2, int y2) const {
        for (std::uint32_t c : Colours(wait, x1, y1, x2, y2))
            if (c != 0xFFFFFFu) return true;
        return false;
    }
    int cx = 640, cy = 512;
    int Move(int px, int py) {
        Tool({"mousemove", "--window", window, std::to_string(px), std::to_string(py)});
        return WaitFor(inputs += 1);
    }
    // The distinct colours of a rectangle of a wait's framebuffer.
    std::set<std::uint32_t> Colours(int wait, int x1, int y1, int x2, int y2) const {
        const auto p = Pixels(wait);
        std::set<std::uint32_t> colours;
        for (int y = std::max(y1, 0); y <= y2 && y < static_cast<int>(p.size()); ++y)
            for (int x = std::max(x1, 0); x <= x2 && x < static_cast<int>(p[static_cast<std::size_t>(y)].size()); ++x)
                colours.insert(p[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
        return colours;
    }
    std::string Input_File() const { return Read_All(work / "beam-.INP"); }
    // A new component's input assistant, its loads step and the load
    // structuring's second page, with the count fields; the wait showing it.
    int Open_Count_Page() {
        Start_New();
        const int begun = Begin();
        if (begun <= 0) return begun;
        Centre(begun);
        Click(cx + 57, cy - 57);
        return Click(cx + 63, cy + 172);
    }
    // Like WaitFor, with the rectangle of the window drawn since the wait
    // before (x2 < x1 when nothing was drawn).
    int Wait_Drawn(int until, Box& drawn) {
        char line[160];
        pollfd p{fileno(ready), POLLIN, 0};
        while (poll(&p, 1, 60000) == 1 && std::fgets(line, sizeof line, ready)) {
            int n = 0, seen = 0;
            Box b;
            if (std::sscanf(line, "ready %d %d %d %d %d %d", &n, &seen, &b.x1, &b.y1, &b.x2, &b.y2) == 6 &&
                seen >= until) {
                drawn = b;
                return n;
            }
        }
        ADD_FAILURE() << "the program did not wait for input again";
        return -1;
    }
};

// A question's box, found as what its opening changed (the box and its
// shadow 4 pixels right and below); its buttons "Ja" and "Nein" stand
// side by side 10 to 34 pixels above its lower edge, left and right of the
// middle.
struct QuestionBox {
    Box box;
    int cx() const { return (box.x1 + box.x2 - 4) / 2; }
    int button_y() const { return box.y2 - 4 - 22; }
    int yes_x() const { return cx() - 45; }
    int no_x() const { return cx() + 45; }
};

// Closing the window asks whether to end without saving. A click beside the
// buttons does nothing, "Nein" goes on, "Ja" ends; the box's title bar
// names the question.
TEST_F(WindowInput, QuestionsAnswerClicksOnJaAndNein) {
    Start();
    const int before = Begin();
    ASSERT_GT(before, 0);
    const std::string saved = Input_File();
    SendClose();
    const int asked = WaitFor(inputs += 1);
    const QuestionBox q{Changed(before, asked)};
    ASSERT_TRUE(q.box.found());
    Shot(asked, "question-end.png");
    // The title bar (20 rows under the top edge) carries a text: more than
    // its background colour.
    EXPECT_GT(Colours(asked, q.box.x1 + 2, q.box.y1 + 2, q.box.x2 - 8, q.box.y1 + 19).size(), 2u);
    // Beside the buttons: still asked.
    Click(q.cx(), q.box.y1 + 40);
    EXPECT_EQ(Log().find("-> "), std::string::npos) << Log();
    // "Nein": the program goes on, the box is gone.
    const int no = Click(q.no_x(), q.button_y());
    EXPECT_NE(Log().find("-> no"), std::string::npos) << Log();
    EXPECT_EQ(Log().find("(default)"), std::string::npos) << Log();
    EXPECT_FALSE(Changed(before, no).found() && Changed(before, no).x2 > q.box.x1 &&
                 Changed(before, no).y2 > q.box.y1 + 30);
    // Asked again, "Ja" ends the program; nothing was saved.
    SendClose();
    WaitFor(inputs += 1);
    Tool({"mousemove", "--window", window, std::to_string(q.yes_x()), std::to_string(q.button_y())});
    WaitFor(inputs += 1);
    Tool({"click", "--window", window, "1"});
    int status = 0;
    waitpid(brth, &status, 0);
    brth = -1;
    EXPECT_TRUE(WIFEXITED(status)) << Log();
    EXPECT_NE(Log().find("-> yes"), std::string::npos) << Log();
    EXPECT_EQ(Input_File(), saved);
}

// The window made smaller and then larger while the close question stands:
// the main sheet is drawn anew at each size around the question (right of
// and below the smaller size it shows its areas and results, not the
// background alone), the question stands in the middle and is answered as
// before, and the program goes on at the last size.
TEST_F(WindowInput, ResizeWhileTheCloseQuestionStandsDrawsTheSheetAround) {
    Start();
    Begin();
    SendClose();
    const int asked = WaitFor(inputs += 1);
    ASSERT_EQ(FramebufferSize(asked), std::make_pair(1280, 1024));
    Tool({"windowsize", window, "1000", "800"});
    WaitFor(inputs += 1);
    Tool({"windowsize", window, "1350", "1080"});
    const int larger = WaitFor(inputs += 1);
    Shot(larger, "question-resized.png");
    ASSERT_EQ(FramebufferSize(larger), std::make_pair(1350, 1080));
    // Beyond the smaller size: the graphics and result areas' lines and
    // texts, not one colour.
    EXPECT_GT(Colours(larger, 1005, 45, 1340, 420).size(), 4u);
    EXPECT_GT(Colours(larger, 20, 805, 700, 1070).size(), 2u);
    EXPECT_EQ(Differences(larger), 0);
    // The question stands, in the middle of the new size: its title bar
    // (a box 130 pixels high, the bar's colour in its second row) 28 rows
    // lower and 35 columns further right than at the first size.
    EXPECT_EQ(Log().find("-> "), std::string::npos) << Log();
    EXPECT_EQ(Pixels(larger)[477][675], Pixels(asked)[449][640]);
    EXPECT_NE(Pixels(larger)[477][675], Pixels(asked)[477][640]);
    const int answered = Keys({"n"});
    EXPECT_NE(Log().find("-> no"), std::string::npos) << Log();
    Shot(answered, "question-resized-answered.png");
    EXPECT_EQ(FramebufferSize(answered), std::make_pair(1350, 1080));
    EXPECT_GT(Colours(answered, 1005, 45, 1340, 420).size(), 4u);
    EXPECT_EQ(waitpid(brth, nullptr, WNOHANG), 0);
}

// The input assistant's span step by mouse and keys: the table's cells take
// typed lengths (Tab goes on to the next row), the support step says that
// it edits every support, Tab and Shift+Tab walk its inputs, and every
// keystroke draws its field alone, soon. Accepted and saved, the beam has
// the two spans and every support what was typed.
TEST_F(WindowInput, AssistantSpanTableAndSupportStepByMouseAndKeys) {
    Start_New();
    int wait = Begin();
    ASSERT_GT(wait, 0);
    Centre(wait);
    Shot(wait, "assistant.png");
    // "Abschnitte, Lager".
    wait = Click(cx + 57, cy - 127);
    Shot(wait, "assistant-spans.png");
    // The table lies inside its frame (13, 48)-(202, 276) of the sheet
    // centred on the screen: nothing of it below the frame's lower edge.
    const int sx1 = cx - 107, sy1 = cy - 187;
    EXPECT_EQ(Colours(wait, sx1 + 60, sy1 + 278, sx1 + 190, sy1 + 281).count(0xFFFFFFu), 0u);
    // Row 1 clicked: "4", Tab to row 2, "4", Return.
    Click(cx + 20, cy - 95);
    wait = Keys({"4", "Tab", "4", "Return"});
    Shot(wait, "assistant-spans-typed.png");
    // The support step: its title says whose support it is.
    wait = Click(cx - 21, cy + 123);
    Shot(wait, "assistant-support.png");
    // The bearing width clicked: each key draws the field alone, and soon.
    const int fx = cx - 145, fy = cy + 59;
    const int clicked = Click(fx, fy);
    const Box field = Field_At(clicked, fx, fy);
    ASSERT_GT(field.x2 - field.x1, 20);
    for (const char* k : {"1", "2", "0"}) {
        Box drawn;
        const auto t0 = std::chrono::steady_clock::now();
        Tool({"key", "--window", window, k});
        wait = Wait_Drawn(inputs += 1, drawn);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
        RecordProperty(std::string("key_") + k + "_ms", static_cast<int>(ms));
        EXPECT_LT(ms, 1000) << "key " << k;
        // Only the field went to the window (its frame included).
        EXPECT_TRUE(drawn.found()) << k;
        EXPECT_GE(drawn.x1, field.x1 - 2) << k;
        EXPECT_GE(drawn.y1, field.y1 - 2) << k;
        EXPECT_LE(drawn.x2, field.x2 + 2) << k;
        EXPECT_LE(drawn.y2, field.y2 + 2) << k;
        EXPECT_EQ(Differences(wait), 0) << k;
    }
    // Tab: on to k_c,90 (its field opens: the cursor's underscore is drawn
    // there), "1.5"; Shift+Tab back to the width, "130", Return.
    const int before_tab = wait;
    wait = Keys({"Tab"});
    const Box opened = Changed(before_tab, wait);
    EXPECT_GT(opened.y2, field.y2 + 10) << "the next input below the width";
    wait = Keys({"1", "period", "5", "shift+Tab"});
    wait = Keys({"1", "3", "0", "Return"});
    Shot(wait, "assistant-support-typed.png");
    // OK on the support sheet, on the span sheet; accept the assistant.
    Click(cx + 220, cy + 138);
    Click(cx + 73, cy + 170);
    wait = Click(cx + 402, cy + 218);
    // The save icon.
    Click(202, 23);
    const std::string saved = Input_File();
    // Two spans of 4 m and the end node, each support 130 mm wide with
    // k_c,90 = 1.5.
    std::size_t spans = 0, supports = 0;
    std::istringstream in(saved);
    for (std::string l; std::getline(in, l);) {
        if (l == "4.000000") ++spans;
        if (l.rfind("0 1.500000 130.000000 ", 0) == 0) ++supports;
    }
    EXPECT_EQ(spans, 2u) << saved;
    EXPECT_EQ(supports, 3u) << saved;
    EXPECT_EQ(saved.find("\n5.000000\n"), std::string::npos);
}

// The section sheet's length field: "-2" and "0" are refused with the
// range, the old length stays; "1000" is shown whole, not cut at the left;
// "8", Tab to the intermediate points, "1", Return and OK split the span
// into two exact halves.
TEST_F(WindowInput, SpanLengthRefusedWithItsRangeShownWholeAndSplitExactly) {
    Start_New();
    int wait = Begin();
    ASSERT_GT(wait, 0);
    Centre(wait);
    // The span's item in the assistant's object tree.
    wait = DoubleClick(cx - 270, cy - 145);
    Shot(wait, "section-sheet.png");
    const int lx = cx - 85, ly = cy - 215;
    for (const char* typed : {"-2", "0"}) {
        SCOPED_TRACE(typed);
        const std::size_t logged = Log().size();
        Click(lx, ly);
        std::vector<std::string> keys;
        for (const char* c = typed; *c; ++c) keys.push_back(*c == '-' ? "minus" : std::string(1, *c));
        keys.push_back("Return");
        wait = Keys(keys);
        const std::string note = Log().substr(logged);
        EXPECT_NE(note.find("Abschnittslänge = " + std::string(typed) + " m (erlaubt: über 0 bis 1000 m)"),
                  std::string::npos)
            << note;
        wait = Keys({"Escape"});
    }
    Click(lx, ly);
    wait = Keys({"1", "0", "0", "0", "Return"});
    Shot(wait, "section-sheet-1000.png");
    const Box field = Field_At(wait, lx, ly);
    ASSERT_GT(field.x2 - field.x1, 30);
    // The value stands whole inside the field: its first columns are white.
    EXPECT_FALSE(Ink(wait, field.x1, field.y1, field.x1 + 2, field.y2));
    EXPECT_TRUE(Ink(wait, field.x1 + 3, field.y1, field.x2, field.y2));
    Click(lx, ly);
    wait = Keys({"8", "Tab", "1", "Return"});
    // OK; the new support's sheet comes up for the new support: Escape.
    Click(cx + 393, cy + 285);
    wait = Keys({"Escape"});
    // Accept the assistant, save.
    Click(cx + 402, cy + 218);
    Click(202, 23);
    const std::string saved = Input_File();
    std::size_t halves = 0, others = 0;
    std::istringstream in(saved);
    for (std::string l; std::getline(in, l);) {
        if (l == "4.000000") ++halves;
        if (l == "5.000000" || l == "3.000000" || l == "1000.000000") ++others;
    }
    EXPECT_EQ(halves, 2u) << saved;
    EXPECT_EQ(others, 0u) << saved;
}

// The loads' step of the input assistant by mouse and keys: the load
// structuring's second page keeps every row inside its frame (they scroll),
// its inputs take typed counts; the sheet "BELASTUNG" shows its help in
// lines one under the other within their box; and once every dialog of the
// step is closed, nothing of them is left painted below the assistant.
TEST_F(WindowInput, AssistantLoadStepDialogsKeepInsideAndLeaveNothing) {
    Start_New();
    const int before = Begin();
    ASSERT_GT(before, 0);
    Centre(before);
    const int first = Click(cx + 57, cy - 57);
    const int second = Click(cx + 63, cy + 172);
    Shot(second, "structure-second-page.png");
    // The wizard's frame: 331 x 420 pixels around the middle, its shadow 4.
    const Box drawn = Changed(first, second);
    ASSERT_TRUE(drawn.found());
    EXPECT_GE(drawn.x1, cx - 166);
    EXPECT_LE(drawn.x2, cx + 165 + 4);
    EXPECT_LE(drawn.y2, cy + 210 + 4);
    Click(cx - 107, cy - 94);
    Keys({"1", "Return"});
    Click(cx - 107, cy + 84);
    Keys({"1", "Return"});
    Click(cx + 81, cy + 178);
    const int loads = Click(cx + 212, cy - 241);
    Shot(loads, "loads-sheet.png");
    // The help box of "BELASTUNG" (sheet at cx - 216, cy - 223): each line
    // a band of dark rows of its own, no taller than one line of the small
    // font, none running past the box's right edge.
    const auto p = Pixels(loads);
    const int x1 = cx - 216 + 14, x2 = cx - 216 + 419, y1 = cy - 223 + 46, y2 = cy - 223 + 135;
    auto dark = [&](int x, int y) {
        const std::uint32_t c = p[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        return ((c >> 16) & 0xFF) < 0x60 && ((c >> 8) & 0xFF) < 0x60 && (c & 0xFF) < 0x60;
    };
    ASSERT_GT(static_cast<int>(p.size()), y2);
    int bands = 0, height = 0, tallest = 0;
    for (int y = y1; y <= y2; ++y) {
        bool ink = false;
        for (int x = x1 + 2; x < x2 - 2 && !ink; ++x) ink = dark(x, y);
        if (ink) {
            if (height++ == 0) ++bands;
            tallest = std::max(tallest, height);
        } else {
            height = 0;
        }
        for (int x = x2 - 6; x <= x2 - 2; ++x) EXPECT_FALSE(dark(x, y)) << x << " " << y;
    }
    EXPECT_GE(bands, 5);
    EXPECT_LE(tallest, 14);
    // OK: back at the assistant, below it as before the step.
    const int after = Click(cx + 193, cy + 208);
    Shot(after, "loads-step-closed.png");
    EXPECT_EQ(FramebufferChanges(before, after, cy + 240, 1 << 20), 0);
}

// The two-span glulam beam switched to DIN 1052 in the window (the gear,
// the code's option, "Ja", OK), saved and printed, reads as the shipped
// DIN 1052 example of the same beam: bending over B governs with the same
// stress and utilisation sigma_m,d / (k_mod k_h f_m,k / gamma_M), k_h =
// min((600/h)^0.14, 1.1) = 1.1 for h = 280 mm, k_mod = 0.9, gamma_M = 1.3;
// the report has the quasi-permanent deflection chapter. What stays the
// user's own is the glulam chosen (EN 14080 GL24h here, DIN GL24h (BS11)
// there): its shear strength 3.5 against 2.5 N/mm2 gives the shear
// utilisation at A.
TEST_F(WindowInput, DesignCodeSwitchedInTheWindowReadsAsTheDin1052Example) {
    Start();
    const int before = Begin();
    ASSERT_GT(before, 0);
    Click(20, 22);
    // The option "DIN 1052:2008-12 ..."; the question's "Ja".
    const int asked = Click(400, 226);
    Shot(asked, "code-switch-question.png");
    Click(592, 572);
    const int switched = Click(850, 859);
    Shot(switched, "code-switched.png");
    EXPECT_NE(Log().find("-> yes"), std::string::npos) << Log();
    Click(202, 23);
    CloseAndEnd();

    // Both printed by the batch run.
    RunOptions o;
    o.script = Read_All(std::string(BRTH_SOURCE_DIR) + "/data/scripts/report.script");
    o.args = {work / "beam"};
    RunResult r = Run_Program(work, o);
    ASSERT_EQ(r.code, 0) << r.out << r.log;
    const std::string other = work / "shipped";
    std::filesystem::create_directory(other);
    std::filesystem::copy_file(std::string(BRTH_SOURCE_DIR) + "/examples/two-span-din1052/beam-.INP",
                               other + "/beam-.INP");
    o.args = {other + "/beam"};
    r = Run_Program(work, o);
    ASSERT_EQ(r.code, 0) << r.out << r.log;
    const std::string results = Read_All(work / "beam_ERG.KAV");
    const std::string shipped = Read_All(other + "/beam_ERG.KAV");
    const std::string title = "Tragf\x84higkeit Haupttr\x84ger";
    const auto b = example_report::Row_After(results, title, "  B");
    const auto b_shipped = example_report::Row_After(shipped, title, "  B");
    ASSERT_EQ(b.size(), 5u) << results;
    ASSERT_EQ(b_shipped.size(), 5u) << shipped;
    const double kh = std::min(std::pow(600.0 / 280, 0.14), 1.1);
    EXPECT_DOUBLE_EQ(kh, 1.1);
    EXPECT_NEAR(b[4], b[2] / (0.9 * kh * 24 / 1.3), 0.006);
    for (std::size_t k = 1; k < 5; ++k) EXPECT_DOUBLE_EQ(b[k], b_shipped[k]) << k;
    EXPECT_NE(Read_All(work / "beam_VUR.KAV").find("k\xCE\\h\xCEr = 1.100"), std::string::npos);
    EXPECT_NE(results.find("Durchbiegungsnachweisergebnisse (quasist\x84ndig)"), std::string::npos);
    const auto a = example_report::Row_After(results, title, "  A");
    ASSERT_EQ(a.size(), 5u) << results;
    EXPECT_NEAR(a[4], a[3] / (0.9 * 3.5 / 1.3), 0.006);
}

// With automatic calculation off the start button is active and calculates
// (the calculation's protocol is written anew), results current or not.
TEST_F(WindowInput, StartButtonCalculatesWithAutomaticCalculationOff) {
    Start();
    int wait = Begin();
    ASSERT_GT(wait, 0);
    const auto protocol = work / "beamCMSG.KAV";
    ASSERT_TRUE(std::filesystem::exists(protocol)) << Log();
    // The switch off.
    wait = Click(241, 23);
    std::filesystem::remove(protocol);
    // "Start".
    wait = Click(285, 26);
    EXPECT_TRUE(std::filesystem::exists(protocol)) << Log();
    // Once more: it calculates again though nothing changed.
    std::filesystem::remove(protocol);
    wait = Click(285, 26);
    EXPECT_TRUE(std::filesystem::exists(protocol)) << Log();
    EXPECT_EQ(Differences(wait), 0);
}

// With automatic calculation off the result views say that a new
// calculation is needed, and "Start" brings them up to date: after the
// switch alone they show the results as before; after an edit (service
// class 3 in the global settings, a lower k_mod) they show others. The
// result pane lies below row 240.
TEST_F(WindowInput, StartUpdatesTheResultViewsWithAutomaticCalculationOff) {
    Start();
    const int computed = Begin();
    ASSERT_GT(computed, 0);
    const int stale = Click(241, 23);  // the switch off
    Shot(stale, "auto-off-stale.png");
    EXPECT_GT(FramebufferChanges(computed, stale, 240, 1280), 1000) << "the views still show results";
    const int again = Click(285, 26);  // "Start"
    EXPECT_EQ(FramebufferChanges(computed, again, 240, 1280), 0) << "the same results, shown again";
    Click(20, 22);                   // the gear
    Click(700, 376);                 // "Nutzungsklasse 3"
    const int edited = Click(850, 859);  // OK
    Shot(edited, "auto-off-edited.png");
    EXPECT_EQ(FramebufferChanges(stale, edited, 240, 1280), 0) << "the edit leaves the views stale";
    const int updated = Click(285, 26);
    Shot(updated, "auto-off-updated.png");
    EXPECT_GT(FramebufferChanges(edited, updated, 240, 1280), 1000) << "Start did not update the views";
    EXPECT_GT(FramebufferChanges(computed, updated, 240, 1280), 0) << "the views show the old results";
}

// A new two-span beam built in the window by mouse and keys only, as a
// user without a manual builds it: the input assistant's global settings
// (C24 as the template has it, b/h = 100/200 mm, the bearing check on), two
// spans of 4 m with 120 mm wide supports, the loads' structure (one
// permanent action, one snow action); then three line loads from the button
// bar: self weight with 4.2 kN/m3 (C24's mean density of 420 kg/m3, EN 338),
// 2 kN/m permanent and 1.5 kN/m snow over both spans. Saved, reopened in a
// batch run and printed, the input file and the report hold the hand values
// of DIN EN 1995-1-1 with the German annex:
//  - M_B = -q L^2 / 8 and V_B = 5/8 q L, R_B = 5/4 q L over the middle
//    support with the full load on both spans;
//  - (6.10) of DIN EN 1990: 1.35 G + 1.5 S, k_mod = 0.9 (snow, short-term,
//    service class 1), gamma_M = 1.3; k_h = 1 (h = 200 mm > 150 mm);
//  - bending (6.11) with f_m,k = 24, shear (6.13) with k_cr = 2.0 / f_v,k
//    (NA to 6.1.7) and f_v,k = 4.0 N/mm2;
//  - bearing (6.1.5): l_ef = 120 + 2 x 30 mm at B, f_c,90,k = 2.5 N/mm2.
TEST_F(WindowInput, NewTwoSpanBeamBuiltByMouseAndKeysHasTheHandValues) {
    Start_New();
    int wait = Begin();
    ASSERT_GT(wait, 0);
    Centre(wait);
    // Global settings: "Hauptträger" b and h, "Material/Nachweise" the
    // bearing check, OK.
    wait = Click(cx + 57, cy - 162);
    Shot(wait, "assistant-global.png");
    wait = Click(cx - 52, cy - 352);
    Shot(wait, "assistant-global-section.png");
    Click(cx + 10, cy - 284);
    Keys({"1", "0", "0", "Tab"});
    wait = Keys({"2", "0", "0", "Return"});
    Click(cx + 77, cy - 352);
    wait = Click(cx - 240, cy - 54);
    Shot(wait, "assistant-global-checks.png");
    Click(cx + 210, cy + 347);
    // Spans 4 m and 4 m, supports 120 mm wide.
    Click(cx + 57, cy - 127);
    Click(cx + 20, cy - 95);
    Keys({"4", "Tab", "4", "Return"});
    Click(cx - 21, cy + 123);
    Click(cx - 145, cy + 59);
    Keys({"1", "2", "0", "Return"});
    Click(cx + 220, cy + 138);
    Click(cx + 73, cy + 170);
    // Loads: the structure assistant makes one permanent and one snow
    // action; the actions manager and the load sheet confirmed.
    wait = Click(cx + 57, cy - 57);
    Shot(wait, "assistant-loads-structure.png");
    Click(cx + 63, cy + 172);
    Click(cx - 107, cy - 94);
    Keys({"1", "Return"});
    Click(cx - 107, cy + 84);
    wait = Keys({"1", "Return"});
    Shot(wait, "assistant-loads-structure-typed.png");
    wait = Click(cx + 81, cy + 178);
    Shot(wait, "assistant-actions.png");
    wait = Click(cx + 212, cy - 241);
    Shot(wait, "assistant-loads.png");
    Click(cx + 193, cy + 208);
    // Accept.
    wait = Click(cx + 402, cy + 218);
    Shot(wait, "assistant-accepted.png");
    // Three line loads from "Linienlast erzeugen", each from A to C.
    struct Load {
        int kind_row;    // 0 line load, 1 self weight
        int action_row;  // 0 permanent, 1 snow
        std::vector<std::string> value;
    };
    const Load loads[] = {{1, 0, {"4", "period", "2"}}, {0, 0, {"2"}}, {0, 1, {"1", "period", "5"}}};
    int n = 0;
    for (const Load& l : loads) {
        SCOPED_TRACE(n);
        Click(58, 22);
        wait = Click(57, 63);
        // The kind and the action chosen each time: the sheet offers the
        // last load's.
        Click(280, 108);
        Click(220, 127 + 18 * l.kind_row);
        Click(280, 144);
        Click(220, 162 + 18 * l.action_row);
        Click(268, 240);
        Click(267, 295);
        Click(110, 344);
        std::vector<std::string> keys = l.value;
        keys.push_back("Return");
        wait = Keys(keys);
        Shot(wait, "line-load-" + std::to_string(++n) + ".png");
        Click(504, 463);
    }
    // The save icon; closing the window, "j" to end.
    wait = Click(202, 23);
    Shot(wait, "new-beam-saved.png");
    CloseAndEnd();
    const std::string input = Input_File();
    ASSERT_FALSE(input.empty()) << Log();

    // The input file: two spans of 4 m, every support 120 mm wide, the
    // section 100/200 and the three loads.
    {
        std::size_t spans = 0, supports = 0;
        std::istringstream in(input);
        for (std::string l; std::getline(in, l);) {
            if (l == "4.000000") ++spans;
            if (l.find(" 120.000000 ") != std::string::npos && l.rfind("0 ", 0) == 0) ++supports;
        }
        EXPECT_EQ(spans, 2u) << input;
        EXPECT_EQ(supports, 3u) << input;
        EXPECT_NE(input.find(" 4.200000 4.200000 "), std::string::npos) << input;
        EXPECT_NE(input.find(" 2.000000 2.000000 "), std::string::npos) << input;
        EXPECT_NE(input.find(" 1.500000 1.500000 "), std::string::npos) << input;
    }

    // Reopened in a batch run: calculated and printed.
    RunOptions o;
    o.args = {work / "beam"};
    o.script = Read_All(std::string(BRTH_SOURCE_DIR) + "/data/scripts/report.script");
    const RunResult r = Run_Program(work, o);
    ASSERT_EQ(r.code, 0) << r.out << r.log;
    const std::string print = Read_All(work / "beam_VUR.KAV");
    const std::string results = Read_All(work / "beam_ERG.KAV");
    ASSERT_FALSE(results.empty()) << print;

    const double L = 4.0, b = 100, h = 200;
    const double g = 2.0 + 4.2 * b / 1000 * h / 1000, s = 1.5;
    const double kmod = 0.9, gamma_M = 1.3;
    const double qd = 1.35 * g + 1.5 * s;
    const double M_B = qd * L * L / 8, W = b * h * h / 6;
    const double sigma = M_B * 1e6 / W, fm_d = kmod * 24 / gamma_M;
    const double V_B = 0.625 * qd * L, tau = 1.5 * V_B * 1e3 / (2.0 / 4.0 * b * h), fv_d = kmod * 4.0 / gamma_M;
    const auto uls = example_report::Row_After(results, "Tragf\x84higkeit Haupttr\x84ger", "  B");
    ASSERT_EQ(uls.size(), 5u) << results;
    EXPECT_NEAR(uls[1], kmod, 0.006);
    EXPECT_NEAR(uls[2], sigma, 0.006);
    EXPECT_NEAR(uls[3], tau, 0.006);
    EXPECT_NEAR(uls[4], std::max(sigma / fm_d, tau / fv_d), 0.006);
    // Bearing at B: R_B = 5/4 qd L on 100 x 180 mm.
    const auto bearing = example_report::Row_After(print, "Nachweis der Lagerpressung\n", "  B");
    ASSERT_GE(bearing.size(), 7u) << print;
    EXPECT_NEAR(bearing[0], 180, 0.5);
    EXPECT_NEAR(bearing[1], b * 180, 0.5);
    EXPECT_NEAR(bearing[2], 1.25 * qd * L * 1e3, 1.0);
    EXPECT_NEAR(bearing[5], 1.25 * qd * L * 1e3 / (b * 180), 0.006);
}

// The count fields of the load structuring's second page, each edited in a
// small box of its own: Escape keeps the old count, Tab takes the count and
// opens the next field, Shift+Tab is no key of the box (typing goes on in
// it), a text that is no number is refused with a note and stays open for
// correction, and a click elsewhere takes what was typed. A field that took
// a count other than 0 looks otherwise than before.
TEST_F(WindowInput, CountFieldsTakeAndKeepTheirTypedCounts) {
    const int page = Open_Count_Page();
    ASSERT_GT(page, 0);
    Shot(page, "counts-page.png");
    // The fields' middles: permanent loads; offices, assembly rooms and
    // storage one under the other; roofs.
    const int x = cx - 107, permanent = cy - 94, offices = cy - 54, assembly = cy - 37, storage = cy - 19,
              roofs = cy + 62;
    auto changed = [&](int wait, int y) {
        const auto a = Pixels(page), b = Pixels(wait);
        long n = 0;
        for (int yy = y - 6; yy <= y + 5; ++yy)
            for (int xx = x - 14; xx <= x + 14; ++xx) {
                const auto r = static_cast<std::size_t>(yy), c = static_cast<std::size_t>(xx);
                if (r < a.size() && r < b.size() && c < a[r].size() && c < b[r].size() && a[r][c] != b[r][c]) ++n;
            }
        return n > 0;
    };
    Click(x, permanent);
    int wait = Keys({"5"});
    // The box drawn over the field is framed black all round.
    const Box box = Changed(page, wait);
    ASSERT_TRUE(box.found());
    const auto open = Pixels(wait);
    for (const auto& [bx, by] : {std::pair{box.x1, box.y1}, {box.x2, box.y1}, {box.x1, box.y2}, {box.x2, box.y2}})
        EXPECT_EQ(open[static_cast<std::size_t>(by)][static_cast<std::size_t>(bx)], 0u) << bx << " " << by;
    wait = Keys({"Escape"});
    EXPECT_FALSE(changed(wait, permanent)) << "Escape keeps the old count";
    Click(x, offices);
    Keys({"2", "Tab"});
    wait = Keys({"3", "Return"});
    EXPECT_TRUE(changed(wait, offices)) << "Tab takes the count";
    EXPECT_TRUE(changed(wait, assembly)) << "Tab opens the next field";
    Click(x, storage);
    wait = Keys({"0", "shift+Tab", "1", "Return"});
    EXPECT_TRUE(changed(wait, storage)) << "\"01\" typed across Shift+Tab";
    const std::size_t logged = Log().size();
    Click(x, roofs);
    Keys({"x", "Return"});
    EXPECT_NE(Log().find("ist keine Zahl", logged), std::string::npos);
    // The note confirmed; the box still open with "x": corrected to "4",
    // taken by a click beside the fields.
    Keys({"Escape"});
    Keys({"BackSpace", "4"});
    wait = Click(cx - 40, cy - 150);
    Shot(wait, "counts-typed.png");
    EXPECT_TRUE(changed(wait, roofs)) << "a click elsewhere takes the count";
}


// A count larger than its field shows is refused with a note that names the
// largest the field takes (999 for the three digits of the permanent
// loads, 9 for the one digit of the lanes of vehicles up to 30 kN), and the
// field then holds that largest count: never a count cut short without a
// word (1000 read as 100).
TEST_F(WindowInput, CountFieldsRefuseCountsLargerThanTheyShow) {
    const int page = Open_Count_Page();
    ASSERT_GT(page, 0);
    struct Case {
        int x, y;
        std::vector<std::string> typed;
        const char* note;
    };
    const Case cases[] = {{cx - 107, cy - 94, {"1", "0", "0", "0", "Return"}, "chstens 999 je Feld: 1000 ist zu gro"},
                          {cx + 74, cy + 22, {"1", "2", "Return"}, "chstens 9 je Feld: 12 ist zu gro"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        const std::size_t logged = Log().size();
        Click(c.x, c.y);
        Keys(c.typed);
        EXPECT_NE(Log().find(c.note, logged), std::string::npos) << Log().substr(logged);
        const int confirmed = Keys({"Return"});
        // The field shows a count (no longer the 0 it showed).
        const auto a = Pixels(page), b = Pixels(confirmed);
        long changed = 0;
        for (int y = c.y - 6; y <= c.y + 5; ++y)
            for (int x = c.x - 14; x <= c.x + 14; ++x)
                if (a[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] !=
                    b[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])
                    ++changed;
        EXPECT_GT(changed, 0);
    }
}

}  // namespace
namespace {

// The sheet "BELASTUNG" of the input assistant's loads step, opened on the
// two-span beam with its loads (the assistant asked for at the start): the
// tree's rows, the loads' with their values and positions among them,
// stand whole: no ink in the five columns left of the room of the tree's
// scroll bar (16 pixels inside its right frame, which stands 13 pixels
// inside the sheet's right edge). Before, the sheet kept 432
// pixels and the rows ran into the frame, cut after "x_a = 0.00".
TEST_F(WindowInput, LoadsSheetTreeShowsItsRowsWhole) {
    ASSERT_NO_FATAL_FAILURE(Write_Two_Span_Asking_The_Assistant());
    Start_New();
    const int first = Begin();
    ASSERT_GT(first, 0);
    Centre(first);
    Click(cx + 59, cy - 54);                  // "Belastung": the actions manager first
    const int loads = Click(cx + 212, cy - 242);  // its OK: "BELASTUNG"
    Shot(loads, "loads-sheet-with-loads.png");
    const auto p = Pixels(loads);
    ASSERT_GT(static_cast<int>(p.size()), cy + 220);
    auto navy = [&](int x, int y) {
        const std::uint32_t rgb = p[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        return (rgb & 0xFF) > 0x50 && ((rgb >> 16) & 0xFF) < 0x40 && ((rgb >> 8) & 0xFF) < 0x60;
    };
    // The sheet's title bar lies over the assistant's: its lowest row is
    // the lowest navy row in the middle, and that row's navy ends at the
    // sheet's right edge.
    int bar = -1;
    for (int y = cy - 260; y < cy - 200; ++y)
        if (navy(cx, y)) bar = y;
    ASSERT_GT(bar, 0) << "no sheet";
    int x2 = cx;
    while (x2 + 1 < static_cast<int>(p[0].size()) && navy(x2 + 1, bar)) ++x2;
    // Left of the room the tree keeps for its scroll bar (16 pixels inside
    // the frame), shown when the rows do not fit its height.
    const int frame = x2 - 13;
    int ink = 0;
    for (int y = cy - 95; y < cy + 140; ++y)
        for (int x = frame - 22; x < frame - 17; ++x) {
            const std::uint32_t c = p[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (((c >> 16) & 0xFF) < 0x60 && ((c >> 8) & 0xFF) < 0x60 && (c & 0xFF) < 0x60) ++ink;
        }
    EXPECT_EQ(ink, 0) << "a row runs into the tree's scroll bar or frame at " << frame;
    // The sheet within the window.
    EXPECT_LT(x2 + 4, static_cast<int>(p[0].size()));
}

}  // namespace
namespace {

// The window of a laptop: 1 280 x 720.
class WindowInput720 : public WindowInput {
public:
    std::string ScreenSize() const override { return "1280x720x24"; }
};

// The smallest screen: 800 x 600.
class WindowInput800 : public WindowInput {
public:
    std::string ScreenSize() const override { return "800x600x24"; }
};

// At 800 x 600 the object tree of the two-span beam has more rows than its
// panel shows (the wind's load stands below it): the wheel over it scrolls
// it, and so does its scroll bar's lower arrow; only the panel (at most two
// fifths of the window) changes.
TEST_F(WindowInput800, ObjectTreeScrollsByWheelAndScrollBar) {
    Start();
    const int before = Begin();
    ASSERT_GT(before, 0);
    Shot(before, "tree-800.png");
    Move(40, 300);
    Tool({"click", "--window", window, "5"});
    const int wheeled = WaitFor(inputs += 1);
    Shot(wheeled, "tree-800-wheel.png");
    const Box scrolled = Changed(before, wheeled);
    ASSERT_TRUE(scrolled.found());
    EXPECT_LE(scrolled.x2, 800 * 2 / 5 + 3);
    // The thumb moved with the rows: the change reaches the bar at the
    // panel's right edge, whose lower arrow stands in the last 16 rows above
    // the panel's lower edge (600 - 6).
    const int arrow = Click(scrolled.x2 - 7, 586);
    Shot(arrow, "tree-800-arrow.png");
    const Box moved = Changed(wheeled, arrow);
    ASSERT_TRUE(moved.found());
    EXPECT_LE(moved.x2, scrolled.x2);
}

// The object tree's scroll bar at 800 x 600 shows one thumb, at the top
// before scrolling and lower after the wheel: its track is light grey, not
// in the selection colour (49, 106, 197), which read as a second thumb at
// the other end.
TEST_F(WindowInput800, ObjectTreeScrollBarShowsOneThumb) {
    Start();
    const int before = Begin();
    ASSERT_GT(before, 0);
    Move(40, 300);
    Tool({"click", "--window", window, "5"});
    const int wheeled = WaitFor(inputs += 1);
    Shot(wheeled, "tree-800-thumb.png");
    const Box scrolled = Changed(before, wheeled);
    ASSERT_TRUE(scrolled.found());
    // The bar's column; its arrows fill the 16 rows at either end of it,
    // the panel from y = 42 to the window's lower edge (600 - 6).
    const int bx = scrolled.x2 - 7;
    auto thumb_top = [&](int wait) {
        const auto p = Pixels(wait);
        int selection = 0, top = -1;
        for (int y = 60; y < 576; ++y) {
            const std::uint32_t c = p[static_cast<std::size_t>(y)][static_cast<std::size_t>(bx)];
            selection += c == 0x316AC5u;
            if (top < 0 && c == 0xD4D0C8u) top = y;
        }
        EXPECT_EQ(selection, 0) << "wait " << wait;
        return top;
    };
    const int at_start = thumb_top(before), after_wheel = thumb_top(wheeled);
    EXPECT_GE(at_start, 0);
    EXPECT_LT(at_start, 65);
    EXPECT_GT(after_wheel, at_start);
}

// Escape in the input assistant of a new component asks before it throws
// the data set away: Escape to the question keeps the assistant (asked
// again on the next Escape); "j" discards, and the main window then shows
// its object tree in a panel of usable width (the saved data set of a new
// component stores the panel shut).
TEST_F(WindowInput720, AssistantEscapeAsksBeforeDiscardingAndLeavesTheTreePanel) {
    Start_New();
    int wait = Begin();
    ASSERT_GT(wait, 0);
    // (A question is logged with its answer.)
    wait = Keys({"Escape"});
    Shot(wait, "assistant-discard-question-720.png");
    wait = Keys({"Escape"});
    EXPECT_NE(Log().find("Datensatz verwerfen?"), std::string::npos) << Log();
    EXPECT_NE(Log().find("-> no"), std::string::npos) << Log();
    // Still in the assistant: Escape asks again, "j" discards.
    const std::size_t logged = Log().size();
    Keys({"Escape"});
    wait = Keys({"j"});
    Shot(wait, "assistant-discarded-720.png");
    EXPECT_NE(Log().find("Datensatz verwerfen?", logged), std::string::npos) << Log();
    EXPECT_NE(Log().find("-> yes", logged), std::string::npos) << Log();
    // The main window with its tree panel open: its splitter's mark in the
    // middle of the panel's height, (43 + 714) / 2.
    EXPECT_GT(Tree_Panel_Width(wait, 378), 100);
}

// A row of 0 m or less in the assistant's span table is not dropped
// silently: OK asks, naming the row; "n" stays in the table, "j" drops it
// and the spans after it close up (3.5 / -2 / 3.5 gives two spans of 3.5 m).
TEST_F(WindowInput, AssistantSpanTableAsksBeforeDroppingRowsWithoutLength) {
    Start_New();
    int wait = Begin();
    ASSERT_GT(wait, 0);
    Centre(wait);
    Click(cx + 57, cy - 127);
    Click(cx + 20, cy - 95);
    Keys({"3", "period", "5", "Tab", "minus", "2", "Tab", "3", "period", "5", "Return"});
    wait = Click(cx + 73, cy + 170);
    Shot(wait, "span-rows-dropped-question.png");
    // (A question is logged with its answer.)
    Keys({"n"});
    EXPECT_NE(Log().find("Abschnitt 2: -2.000 m"), std::string::npos) << Log();
    EXPECT_NE(Log().find("2 Abschnitte bleiben"), std::string::npos) << Log();
    // The table is still open: OK asks again.
    const std::size_t logged = Log().size();
    Click(cx + 73, cy + 170);
    Keys({"j"});
    EXPECT_NE(Log().find("Abschnitt 2: -2.000 m", logged), std::string::npos) << Log();
    Click(cx + 402, cy + 218);
    Click(202, 23);
    const std::string saved = Input_File();
    std::size_t spans = 0;
    std::istringstream in(saved);
    for (std::string l; std::getline(in, l);)
        if (l == "3.500000") ++spans;
    EXPECT_EQ(spans, 2u) << saved;
}

// "Initialbelastung" on the sheet "BELASTUNG" would replace the load
// structure just built (a permanent and a snow action) with the template's:
// it asks first, and "n" keeps the sheet as it was (asked again on the next
// click).
TEST_F(WindowInput, InitialLoadsAskBeforeReplacingTheBuiltStructure) {
    Start_New();
    int wait = Begin();
    ASSERT_GT(wait, 0);
    Centre(wait);
    Click(cx + 57, cy - 57);
    Click(cx + 63, cy + 172);
    Click(cx - 107, cy - 94);
    Keys({"1", "Return"});
    Click(cx - 107, cy + 84);
    Keys({"1", "Return"});
    Click(cx + 81, cy + 178);
    Click(cx + 212, cy - 241);
    wait = Click(cx + 20, cy + 208);
    Shot(wait, "initial-loads-question.png");
    // (A question is logged with its answer.)
    Keys({"n"});
    EXPECT_NE(Log().find("durch die Initialbelastung ersetzt."), std::string::npos) << Log();
    EXPECT_NE(Log().find("-> no"), std::string::npos) << Log();
    const std::size_t logged = Log().size();
    Click(cx + 20, cy + 208);
    Keys({"n"});
    EXPECT_NE(Log().find("Initialbelastung ersetzt", logged), std::string::npos) << Log();
}

// The toolbar's greyed buttons tell what they are: the pointer on the save
// button (greyed while nothing changed) or on "Nachweise bearbeiten"
// (greyed while the checks are the standard ones) shows a tip box below
// the bar, gone once the pointer leaves.
// A field entered by a click or by Tab keeps its value in sight, marked in
// the selection colour (49, 106, 197) until the first key, and is not shown
// emptied; Escape leaves it as it was. The line-load sheet opens at the top
// left, its field q_a at (110, 344) the only input of a uniform load: Tab
// comes back to it.
TEST_F(WindowInput, FieldEnteredByClickOrTabShowsItsValueMarked) {
    Start();
    ASSERT_GT(Begin(), 0);
    Click(58, 22);
    const int open = Click(57, 63);
    Shot(open, "field-open.png");
    const std::uint32_t selection = 0x316AC5u;
    const Box field = Field_At(open, 110, 344);
    ASSERT_GT(field.x2 - field.x1, 40);
    auto marked = [&](int wait) {
        const auto p = Pixels(wait);
        int n = 0;
        for (int y = field.y1; y <= field.y2; ++y)
            for (int x = field.x1; x <= field.x2; ++x) n += p[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == selection;
        return n;
    };
    EXPECT_EQ(marked(open), 0);
    const int clicked = Click(110, 344);
    Shot(clicked, "field-clicked.png");
    EXPECT_GT(marked(clicked), 100) << "the value marked after the click";
    const int tabbed = Keys({"Tab"});
    Shot(tabbed, "field-tabbed.png");
    EXPECT_GT(marked(tabbed), 100) << "the value marked after Tab";
    const int kept = Keys({"Escape"});
    EXPECT_EQ(marked(kept), 0);
    EXPECT_TRUE(Ink(kept, field.x1 + 2, field.y1 + 2, field.x2 - 2, field.y2 - 2)) << "the value stays";
}

TEST_F(WindowInput, GreyedToolbarButtonsShowTheirTips) {
    Start();
    int before = Begin();
    ASSERT_GT(before, 0);
    for (const int x : {202, 166}) {
        SCOPED_TRACE(x);
        // The bar takes over at the first move onto it; the second is its.
        Move(x, 23);
        const int on = Move(x + 1, 24);
        Shot(on, "toolbar-tip-" + std::to_string(x) + ".png");
        const Box tip = Changed(before, on);
        ASSERT_TRUE(tip.found());
        EXPECT_GT(tip.y2, 50);
        before = Move(x, 300);
        const Box left = Changed(on, before);
        EXPECT_TRUE(left.found());
    }
}

// A double click on the OK of the global settings closes the sheet with its
// first press; the second is no click on the main window below it: the
// window is as before the sheet opened.
TEST_F(WindowInput, DoubleClickOnOkDoesNotFallThrough) {
    Start();
    const int before = Begin();
    ASSERT_GT(before, 0);
    Click(20, 22);
    const int after = DoubleClick(850, 859);
    Shot(after, "double-click-ok.png");
    // At most a slider's few pixels redrawn: no sheet opened.
    const Box changed = Changed(before, after);
    EXPECT_TRUE(!changed.found() || (changed.x2 - changed.x1 < 20 && changed.y2 - changed.y1 < 20))
        << changed.x1 << " " << changed.y1 << " " << changed.x2 << " " << changed.y2;
}

// A new component in a folder that does not exist. Asked at the start
// whether to make it: "n" leaves it missing; saving then names the file and
// the cause, and ending with "save" on keeps the window (the work is not
// lost while "speichern unter" can still save it elsewhere). "j" makes the
// folder and the save succeeds.
TEST_F(WindowInput, MissingComponentFolderIsSaidAtTheStartAndASaveFailureKeepsTheWork) {
    Start_New("gone/beam");
    int wait = Begin();
    ASSERT_GT(wait, 0);
    Shot(wait, "missing-folder-question.png");
    Keys({"n"});
    EXPECT_NE(Log().find("existiert nicht. Jetzt anlegen?"), std::string::npos) << Log();
    wait = Keys({"Return"});
    EXPECT_NE(Log().find("speichern unter"), std::string::npos) << Log();
    Centre(wait);
    Click(cx + 402, cy + 218);
    wait = Click(202, 23);
    Shot(wait, "missing-folder-save-failed.png");
    const std::string log = Log();
    EXPECT_NE(log.find(work / "gone/beam-.INP"), std::string::npos) << log;
    EXPECT_NE(log.find("wurde nicht gespeichert: der Ordner existiert nicht"), std::string::npos) << log;
    Keys({"Return"});
    // "Ende", OK with "speichern" on: the save fails again; the program
    // waits on.
    Click(607, 23);
    const std::size_t logged = Log().size();
    Click(cx + 78, cy + 37);
    EXPECT_NE(Log().find("wurde nicht gespeichert", logged), std::string::npos) << Log();
    wait = Keys({"Return"});
    EXPECT_GT(wait, 0);
    EXPECT_EQ(waitpid(brth, nullptr, WNOHANG), 0) << "the program ended with unsaved work";
    EXPECT_EQ(Log().find("beam-.KAV"), std::string::npos) << Log();
}

TEST_F(WindowInput, MissingComponentFolderMadeOnRequestTakesTheSave) {
    Start_New("made/beam");
    int wait = Begin();
    ASSERT_GT(wait, 0);
    wait = Keys({"j"});
    EXPECT_TRUE(std::filesystem::is_directory(work / "made")) << Log();
    Centre(wait);
    Click(cx + 402, cy + 218);
    Click(202, 23);
    EXPECT_TRUE(std::filesystem::exists(work / "made/beam-.INP")) << Log();
}

// Printed from the window at 800 x 600 (the print button's menu,
// "Drucken"): with the message "Druckliste gedruckt (PDF)" on the screen and
// after it, the PDF it names and the print list "_VUR.KAV" it was printed
// from stand whole on disk, the list byte for byte the one a batch run of
// the same component writes (calculate, print, save).
TEST_F(WindowInput800, PrintedListStaysWholeBesideItsReport) {
    Start();
    Begin();
    Click(536, 22);
    const int told = Click(638, 62);
    Shot(told, "printed-800.png");
    EXPECT_NE(Log().find("Druckliste gedruckt: " + (work / "beam_VUR.pdf")), std::string::npos) << Log();
    const std::string pdf = Read_All(work / "beam_VUR.pdf");
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    EXPECT_NE(pdf.find("%%EOF", pdf.size() > 8 ? pdf.size() - 8 : 0), std::string::npos);
    const std::string shown = Read_All(work / "beam_VUR.KAV");
    Click(398, 333);
    const std::string printed = Read_All(work / "beam_VUR.KAV");
    ASSERT_FALSE(printed.empty()) << "the print list is gone after printing";
    EXPECT_TRUE(printed == shown);
    CloseAndEnd();

    const std::string other = work / "batch";
    std::filesystem::create_directory(other);
    std::filesystem::copy_file(std::string(BRTH_SOURCE_DIR) + "/examples/two-span/beam-.INP", other + "/beam-.INP");
    RunOptions o;
    o.script = Read_All(std::string(BRTH_SOURCE_DIR) + "/data/scripts/report.script");
    o.args = {other + "/beam"};
    const RunResult r = Run_Program(work, o);
    ASSERT_EQ(r.code, 0) << r.out << r.log;
    EXPECT_TRUE(printed == Read_All(other + "/beam_VUR.KAV")) << "the printed list differs from the batch run's";
}

}  // namespace

namespace {

// The input assistant's span table at 800 x 600 on the two-span beam with
// its loads (6.0 / 6.0 m, the assistant asked for at the start), as a user
// sees its questions: a third span of 2.0 m typed asks whether the loads
// that end at C reach the new end D ("n": they end at C); C - D's row then
// emptied asks before the span goes, naming its support C and the loads
// only there ("n": the table stays, cancelled). The beam accepted and saved
// has the three spans, its loads ending at 12 m.
TEST_F(WindowInput800, AssistantSpanTableAsksWhatItsOkDoes) {
    ASSERT_NO_FATAL_FAILURE(Write_Two_Span_Asking_The_Assistant());
    Start_New();
    const int first = Begin();
    ASSERT_GT(first, 0);
    // The assistant's span step; its table's third row, then OK.
    Click(599, 173);
    Click(420, 240);
    Keys({"2"});
    int wait = Click(476, 470);
    Shot(wait, "span-table-loads-question-800.png");
    Keys({"n"});
    EXPECT_NE(Log().find("Neuer Abschnitt C - D."), std::string::npos) << Log();
    EXPECT_NE(Log().find("Bis zum neuen Trägerende D verlängern?"), std::string::npos) << Log();
    // Again: the second row emptied, OK.
    const std::size_t logged = Log().size();
    Click(599, 173);
    Click(420, 222);
    Keys({"0"});
    wait = Click(476, 470);
    Shot(wait, "span-table-removal-question-800.png");
    Keys({"n"});
    const std::string asked = Log().substr(logged);
    EXPECT_NE(asked.find("Abschnitt 2: 0.000 m"), std::string::npos) << asked;
    EXPECT_NE(asked.find("- Abschnitt B - C (6.000 m) mit Lager B"), std::string::npos) << asked;
    wait = Click(323, 470);
    Shot(wait, "span-table-cancelled-800.png");
    wait = Click(650, 512);
    Shot(wait, "span-table-accepted-800.png");
    Click(203, 23);  // save
    const std::string saved = Input_File();
    std::vector<double> lengths;
    std::istringstream in(saved);
    for (std::string l; std::getline(in, l);)
        if (l == "6.000000" || l == "2.000000") lengths.push_back(std::stod(l));
    EXPECT_EQ(lengths, (std::vector<double>{6.0, 6.0, 2.0})) << saved;
    // The permanent line load from A to C (node 2), 12 m, as before.
    EXPECT_NE(saved.find("256 0 2 0.000000 0.000000 5.000000 5.000000 0.000000 12.000000"), std::string::npos) << saved;
}

}  // namespace
}  // namespace window_input_tests
