// What the real window shows under Xvfb, driven by xdotool: message boxes
// with a title, the button bars' tips, the window inside the screen's work
// area with a window manager's frame, the tree panel on a small screen.

#include "window_run.h"

namespace sheet_window::window_screen_tests {
namespace {

using Image = std::vector<std::vector<std::uint32_t>>;

// Pixels in the rectangle from (x1, y1) to (x2, y2) in which two
// framebuffers differ.
long Changed(const Image& a, const Image& b, int x1, int y1, int x2, int y2) {
    long n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            const std::size_t r = static_cast<std::size_t>(y), c = static_cast<std::size_t>(x);
            if (r < a.size() && r < b.size() && c < a[r].size() && c < b[r].size() && a[r][c] != b[r][c]) ++n;
        }
    return n;
}

// The bounding box of the pixels in which two framebuffers differ; x2 < x1
// when they are the same.
struct Box {
    int x1 = 1 << 20, y1 = 1 << 20, x2 = -1, y2 = -1;
};
Box Changed_Box(const Image& a, const Image& b) {
    Box box;
    for (std::size_t y = 0; y < std::min(a.size(), b.size()); ++y)
        for (std::size_t x = 0; x < std::min(a[y].size(), b[y].size()); ++x)
            if (a[y][x] != b[y][x]) {
                box.x1 = std::min(box.x1, static_cast<int>(x));
                box.x2 = std::max(box.x2, static_cast<int>(x));
                box.y1 = std::min(box.y1, static_cast<int>(y));
                box.y2 = std::max(box.y2, static_cast<int>(y));
            }
    return box;
}

// Pixels of the rectangle other than the colour `face`.
long Other_Than(const Image& p, std::uint32_t face, int x1, int y1, int x2, int y2) {
    long n = 0;
    for (int y = y1; y <= y2 && y < static_cast<int>(p.size()); ++y)
        for (int x = x1; x <= x2 && x < static_cast<int>(p[static_cast<std::size_t>(y)].size()); ++x)
            if (p[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != face) ++n;
    return n;
}

// A note's box (the help button's "not available here") has a title in its
// title bar: the bar holds text, not only its colour.
TEST_F(SheetWindowRun, NoteBoxesCarryATitle) {
    Start();
    const int before = Begin();
    const int wait = Click(571, 25);
    ASSERT_GT(wait, 0);
    Shot(wait, "note_box.png");
    const Image a = Pixels(before), b = Pixels(wait);
    const Box box = Changed_Box(a, b);
    ASSERT_LT(box.x1, box.x2) << "no box was shown";
    // The title bar: 20 rows under the box's top edge; its colour is that
    // of its right end, where no title reaches.
    const std::uint32_t bar = b[static_cast<std::size_t>(box.y1 + 10)][static_cast<std::size_t>(box.x2 - 10)];
    EXPECT_GT(Other_Than(b, bar, box.x1 + 4, box.y1 + 3, box.x1 + 120, box.y1 + 19), 40) << "the title bar is empty";
}

// The main button bars' buttons show the tips their bars define while the
// pointer stands on them: a box below the bar, gone once the pointer leaves.
TEST_F(SheetWindowRun, ButtonBarButtonsShowTheirTips) {
    Start();
    Begin();
    Tool({"mousemove", "--window", window, "700", "700"});
    const int before = WaitFor(inputs += 1);
    const Image a = Pixels(before);
    // "globale Einstellungen" of the start bar, "Hilfe" and "Ende" of the
    // part bar.
    for (int x : {22, 571, 607}) {
        // Onto the bar, then a pixel on, as a hand moves.
        Tool({"mousemove", "--window", window, std::to_string(x), "24"});
        WaitFor(inputs += 1);
        Tool({"mousemove", "--window", window, std::to_string(x + 1), "25"});
        const int on = WaitFor(inputs += 1);
        Shot(on, "tip_" + std::to_string(x) + ".png");
        const Image b = Pixels(on);
        // Below the bars, around the pointer.
        EXPECT_GT(Changed(a, b, std::max(0, x - 40), 46, x + 200, 140), 300) << "no tip at x " << x;
        Tool({"mousemove", "--window", window, "700", "700"});
        const int off = WaitFor(inputs += 1);
        EXPECT_EQ(Changed(a, Pixels(off), 0, 46, 1000, 140), 0) << "the tip of x " << x << " stayed";
    }
}

// A window manager's frame (a title bar 24 pixels high) around a window
// as high as the work area would reach past the screen's edge: once the
// frame is known, the window fits into the work area with it and the
// program lays itself out at that size.
class FramedScreenRun : public SheetWindowRun {
protected:
    std::string ScreenSize() const override { return "1400x1000x24"; }
};

TEST_F(FramedScreenRun, WindowWithItsFrameFitsTheWorkArea) {
    // What a window manager tells: the work area (the whole screen), then
    // the frame it puts around the program's window.
    const Atom cardinal = XA_CARDINAL;
    const long area[4] = {0, 0, 1400, 1000};
    XChangeProperty(x, DefaultRootWindow(x), XInternAtom(x, "_NET_WORKAREA", False), cardinal, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(area), 4);
    XSync(x, False);
    Start();
    Begin();
    const ::Window w = ProgramWindow();
    const long extents[4] = {1, 1, 24, 1};  // left, right, top, bottom
    XChangeProperty(x, w, XInternAtom(x, "_NET_FRAME_EXTENTS", False), cardinal, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(extents), 4);
    XSync(x, False);
    const int wait = WaitFor(inputs += 1);
    ASSERT_GT(wait, 0);
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(x, w, &a));
    EXPECT_EQ(a.height, 1000 - 25);
    EXPECT_EQ(a.width, 1280);
    EXPECT_EQ(FramebufferSize(wait), std::make_pair(1280, 1000 - 25));
    EXPECT_EQ(Differences(wait), 0);
}

// On a screen of 800 x 600 the tree panel takes at most two fifths of the
// window; the graphics keep the rest.
class SmallScreen800Run : public SheetWindowRun {
protected:
    std::string ScreenSize() const override { return "800x600x24"; }
};

TEST_F(SmallScreen800Run, TreePanelLeavesTheGraphicsTheLargerPart) {
    Start();
    // The window opens at the screen's size, laid out for it.
    const int wait = Begin();
    ASSERT_GT(wait, 0);
    Shot(wait, "small_screen.png");
    ASSERT_EQ(FramebufferSize(wait), std::make_pair(800, 600));
    // The splitter's mark in the middle of the panel's height (rows 43 to
    // 594): grips 14 rows above and below, the arrow's middle row black.
    const Image p = Pixels(wait);
    const std::size_t cy = (43 + 594) / 2;
    auto black = [&](std::size_t y, std::size_t x) { return x < p[y].size() && p[y][x] == 0u; };
    int tree = -1;
    for (std::size_t x = 50; x < 700 && tree < 0; ++x) {
        bool mark = black(cy - 14, x) && black(cy + 14, x);
        for (std::size_t k = 0; k < 5 && mark; ++k) mark = black(cy, x + k);
        if (mark) tree = static_cast<int>(x) - 7;
    }
    ASSERT_GT(tree, 100) << "no tree panel";
    EXPECT_LE(tree, 800 * 2 / 5);
}

bool Dark(std::uint32_t rgb) {
    return ((rgb >> 16) & 0xFF) < 0x60 && ((rgb >> 8) & 0xFF) < 0x60 && (rgb & 0xFF) < 0x60;
}

long Dark_Pixels(const Image& p, int x1, int y1, int x2, int y2) {
    long n = 0;
    for (int y = std::max(y1, 0); y <= y2 && y < static_cast<int>(p.size()); ++y)
        for (int x = std::max(x1, 0); x <= x2 && x < static_cast<int>(p[static_cast<std::size_t>(y)].size()); ++x)
            if (Dark(p[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])) ++n;
    return n;
}

// The input assistant's title bar is drawn in this dark blue.
bool Navy(std::uint32_t rgb) {
    return (rgb & 0xFF) > 0x50 && ((rgb >> 16) & 0xFF) < 0x40 && ((rgb >> 8) & 0xFF) < 0x60;
}

// The longest run of the title bar's blue in a picture: its row, the column
// where it ends and its length (0 when there is none).
struct NavyRun {
    int y = -1, x2 = -1, length = 0;
};
NavyRun Longest_Navy_Run(const Image& p) {
    NavyRun longest;
    for (std::size_t y = 0; y < p.size(); ++y) {
        int run = 0;
        for (std::size_t x = 0; x < p[y].size(); ++x) {
            run = Navy(p[y][x]) ? run + 1 : 0;
            if (run > longest.length) longest = {static_cast<int>(y), static_cast<int>(x), run};
        }
    }
    return longest;
}

// The supports sheet shows the k_c,90 the bearing check uses: with "auto"
// the check takes k_c,90 = 1.75 for the glulam beam at B under DIN EN
// 1995-1-1, 6.1.5 (discrete supports, l1 = 6000 − 60 − 60 = 5880 mm >= 2h =
// 560 mm, l = 120 mm <= 400 mm), the value the user once gave. Ticked, the
// field shows 1.75; unticked again, that value is the user's: OK and the
// save icon write the file as it was.
TEST_F(SheetWindowRun, SupportSheetShowsTheCheckedKc90) {
    Start();
    Begin();
    DoubleClick(146, 174);  // support B
    Click(573, 601);        // "auto" on
    int wait = Click(573, 601);  // and off: the field keeps what it showed
    Shot(wait, "support_kc90.png");
    Click(863, 651);  // OK
    Click(202, 23);   // save
    std::ifstream saved(work / "beam-.INP");
    std::ifstream shipped(std::string(BRTH_SOURCE_DIR) + "/examples/two-span/beam-.INP");
    std::string a, b;
    int line = 0, differing = 0;
    while (std::getline(shipped, a) && std::getline(saved, b)) {
        ++line;
        if (a == b) continue;
        ++differing;
        ADD_FAILURE() << line << ": " << b;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(line, 187);
}

// The view list shows the longest view name of DIN 1052, "Verf.
// quasiständig", whole.
TEST_F(SheetWindowRun, ViewListShowsTheLongestViewNameWhole) {
    Start("two-span-din1052");
    Begin();
    Click(432, 24);
    const int wait = Click(340, 98);
    Shot(wait, "view_list.png");
    EXPECT_EQ(Text_Faults(), "");
    // The list's text shows (the field from x 310 to its arrow at 428).
    EXPECT_GT(Dark_Pixels(Pixels(wait), 311, 14, 427, 32), 100);
}

// The labels of the support forces stay inside the result pane: with the
// pane ending across the support forces' diagram, nothing is painted on
// the window's border below it.
TEST_F(SheetWindowRun, SupportForceLabelsStayInsideTheResultPane) {
    Start();
    Begin();
    Click(432, 24);
    Click(340, 98);  // "Einw. 1"
    for (int k = 0; k < 6; ++k) Click(464, 24);  // on to "E2/L3"
    // The pane's top dragged down to row 690.
    Tool({"mousemove", "--window", window, "700", "229"});
    WaitFor(inputs += 1);
    Tool({"mousedown", "--window", window, "1"});
    WaitFor(inputs += 1);
    Tool({"mousemove", "--window", window, "700", "500"});
    WaitFor(inputs += 1);
    Tool({"mousemove", "--window", window, "700", "690"});
    WaitFor(inputs += 1);
    Tool({"mouseup", "--window", window, "1"});
    WaitFor(inputs += 1);
    Tool({"mousemove", "--window", window, "300", "990"});
    const int wait = WaitFor(inputs += 1);
    Shot(wait, "support_forces_at_the_edge.png");
    const Image p = Pixels(wait);
    // The window's border below the pane (which ends at row 1016): its own
    // colour only.
    const std::uint32_t border = p[1020][1270];
    EXPECT_EQ(Other_Than(p, border, 530, 1017, 1250, 1023), 0);
}

// The input assistant's first sheet holds its info column and its step
// buttons' texts: nothing runs past its right edge, "zurück" and "weiter"
// stand clear of the buttons.
TEST_F(SheetWindowRun, AssistantSheetHoldsItsTexts) {
    // A component not yet made: the assistant opens on the template.
    Start_New();
    const int wait = Begin();
    ASSERT_GT(wait, 0);
    Shot(wait, "assistant.png");
    const Image p = Pixels(wait);
    // The sheet's title bar: the longest run of its dark blue.
    const NavyRun title = Longest_Navy_Run(p);
    ASSERT_GT(title.length, 500) << "no assistant sheet";
    const int bar_y = title.y;
    int bar_x2 = title.x2;
    // The bar's right end (right of the close box).
    const auto& row = p[static_cast<std::size_t>(bar_y)];
    for (std::size_t x = static_cast<std::size_t>(bar_x2); x < row.size(); ++x)
        if (Navy(row[x])) bar_x2 = static_cast<int>(x);
    // Right of the sheet (and its shadow), along its height: no text.
    EXPECT_EQ(Dark_Pixels(p, bar_x2 + 8, bar_y + 30, bar_x2 + 80, bar_y + 420), 0);
    EXPECT_EQ(Text_Faults(), "");
}

// The floor's largest utilisation (its vibration check, 0.99 all along the
// span) is drawn a margin below the top of its diagram; the value label
// beside the frame stands at the curve, not at the frame's top edge where
// it named the margin's end.
TEST_F(SheetWindowRun, UtilisationLabelStandsAtTheCurve) {
    Start("clt-floor", "173");
    const int wait = Begin();
    ASSERT_GT(wait, 0);
    Shot(wait, "utilisation_label.png");
    const Image p = Pixels(wait);
    // The curve: the row of the diagram (rows 236 to 330) with most of the
    // curve's dark blue.
    int curve = -1;
    long most = 0;
    for (int y = 236; y <= 330; ++y) {
        long n = 0;
        for (int x = 600; x < 1200; ++x) {
            const std::uint32_t c = p[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if ((c & 0xFF) > 0x60 && ((c >> 8) & 0xFF) < 0x40 && ((c >> 16) & 0xFF) < 0x40) ++n;
        }
        if (n > most) most = n, curve = y;
    }
    ASSERT_GT(most, 400) << "no curve";
    // The label's ink left of the frame (from column 537 to the frame's
    // line at 571, below the frame's top line at 241): its top row hangs
    // from the curve's level.
    int top = -1;
    for (int y = 243; y <= 330 && top < 0; ++y)
        if (Dark_Pixels(p, 537, y, 569, y) > 0) top = y;
    EXPECT_GE(top, curve) << "label above the curve at row " << curve;
    EXPECT_LE(top, curve + 4) << "label below the curve at row " << curve;
}

// The assistant's span lengths, opened from its first sheet and cancelled:
// the first sheet is as it was, nothing of the closed sheet (its OK button
// reached past its right edge) stays painted.
TEST_F(SheetWindowRun, AssistantSpanSheetLeavesNothingBehind) {
    Start_New();
    Begin();
    Tool({"mousemove", "--window", window, "900", "900"});
    const int before = WaitFor(inputs += 1);
    const int open = Click(699, 388);  // "Abschnitte, Lager"
    Shot(open, "assistant_spans.png");
    Click(564, 682);  // cancel
    Tool({"mousemove", "--window", window, "900", "900"});
    const int after = WaitFor(inputs += 1);
    EXPECT_EQ(FramebufferChanges(before, after, 45, 1250), 0);
}

}  // namespace
}  // namespace sheet_window::window_screen_tests

namespace sheet_window::window_screen_tests {
namespace {

// At 800 x 600 the first action's view ("Einw. 1" of the view list) in the
// result pane, scrolled notch by notch so that the view's top goes above
// the pane: its heading, written upwards at the left, stands in the part in
// view, shortened to it, and is never cut by the pane's top edge (the black
// line in row 231, the pane's paper from row 232 on).
TEST_F(SmallScreen800Run, ActionHeadingStandsWholeInTheScrolledResultPane) {
    Start();
    ASSERT_GT(Begin(), 0);
    Click(436, 25);
    Click(343, 99);
    int shown = 0;
    for (int notch = 1; notch <= 4; ++notch) {
        SCOPED_TRACE(notch);
        const int wait = Click(550, 400, 5);
        Shot(wait, "small_screen_action_scrolled_" + std::to_string(notch) + ".png");
        const Image p = Pixels(wait);
        ASSERT_GE(p.size(), 600u);
        ASSERT_TRUE(Dark(p[231][600]));
        // The heading's column, right of the view's dotted frame.
        int top = -1;
        for (int y = 232; y < 590 && top < 0; ++y)
            if (Dark_Pixels(p, 344, y, 358, y) > 0) top = y;
        if (top < 0) continue;
        ++shown;
        EXPECT_GE(top, 234) << "the heading runs into the pane's top edge";
    }
    EXPECT_GT(shown, 0);
}

}  // namespace
}  // namespace sheet_window::window_screen_tests

namespace sheet_window::window_screen_tests {
namespace {

// A screen and, where a window manager is played, the frame it puts round
// the window (left, right, top, bottom); the size the window takes.
struct ScreenCase {
    const char* name;
    const char* screen;
    int area_h;
    long frame[4];
    int width, height;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class NewComponentScreenRun : public SheetWindowRun, public testing::WithParamInterface<ScreenCase> {
protected:
    std::string ScreenSize() const override { return GetParam().screen; }
};

// A new component meets the input assistant first. From its very first
// frame the window lies inside the screen's work area (with the window
// manager's frame, when one tells it before the window is shown), and the
// program lays out at the window's size: the assistant, its frame and its
// button row stand in the window whole, and its "OK" takes a click (on a
// screen of 800 pixels the sheet comes without its info column). Before,
// the program drew into 1280 x 1024 until the assistant ended, and what
// lay below the window's edge was not seen.
TEST_P(NewComponentScreenRun, InputAssistantStandsInsideTheScreenFromTheFirstFrame) {
    const ScreenCase& c = GetParam();
    const bool managed = c.frame[2] > 0;
    if (managed) {
        // What a window manager tells on the screen: its work area, and
        // that it sets a window's frame extents when asked beforehand.
        const long area[4] = {0, 0, 1600, c.area_h};
        XChangeProperty(x, DefaultRootWindow(x), XInternAtom(x, "_NET_WORKAREA", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(area), 4);
        const Atom supported[2] = {XInternAtom(x, "_NET_REQUEST_FRAME_EXTENTS", False),
                                   XInternAtom(x, "_NET_FRAME_EXTENTS", False)};
        XChangeProperty(x, DefaultRootWindow(x), XInternAtom(x, "_NET_SUPPORTED", False), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(supported), 2);
        XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
        XSync(x, False);
    }
    Start_New();
    if (managed) {
        // The request for the frame answered as a window manager does.
        const Atom request = XInternAtom(x, "_NET_REQUEST_FRAME_EXTENTS", False);
        bool answered = false;
        pollfd p{ConnectionNumber(x), POLLIN, 0};
        while (!answered && (XPending(x) > 0 || poll(&p, 1, 60000) == 1)) {
            XEvent ev;
            XNextEvent(x, &ev);
            if (ev.type != ClientMessage || ev.xclient.message_type != request) continue;
            XChangeProperty(x, ev.xclient.window, XInternAtom(x, "_NET_FRAME_EXTENTS", False), XA_CARDINAL, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(c.frame), 4);
            XSync(x, False);
            answered = true;
        }
        ASSERT_TRUE(answered) << "the program did not ask for its frame";
    }
    const int wait = Begin();
    ASSERT_GT(wait, 0);
    Shot(wait, std::string("assistant_first_frame_") + c.name + ".png");
    const ::Window w = ProgramWindow();
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(x, w, &a));
    EXPECT_EQ(a.width, c.width);
    EXPECT_EQ(a.height, c.height);
    EXPECT_LE(a.height + c.frame[2] + c.frame[3], c.area_h);
    ASSERT_EQ(FramebufferSize(wait), std::make_pair(a.width, a.height));
    EXPECT_EQ(Differences(wait), 0);
    // The assistant's title bar (the longest run of its dark blue, 20 rows
    // above its sheet) and its sheet of 885 x 466 pixels with its shadow
    // below: inside the window.
    const Image p = Pixels(wait);
    const NavyRun title = Longest_Navy_Run(p);
    ASSERT_GT(title.length, 500) << "no assistant sheet";
    const int bar_y = title.y, bar_x2 = title.x2;
    // The bar's ends: its first and last pixels of the colour (the close box
    // stands on it).
    const auto& bar = p[static_cast<std::size_t>(bar_y)];
    int sheet_x1 = bar_x2, sheet_x2 = bar_x2;
    while (sheet_x1 > 0 && Navy(bar[static_cast<std::size_t>(sheet_x1 - 1)])) --sheet_x1;
    for (int xx = bar_x2; xx < static_cast<int>(bar.size()); ++xx)
        if (Navy(bar[static_cast<std::size_t>(xx)])) sheet_x2 = xx;
    const int sheet_y1 = bar_y + 20;
    EXPECT_GT(sheet_x1, 0);
    EXPECT_LT(sheet_x2 + 4, a.width);
    EXPECT_LE(sheet_y1 + 466 + 4, a.height);
    // Its button row (from 438 pixels below its top): the buttons' ink
    // stands there, and "OK" at the right end closes the assistant.
    const int row = sheet_y1 + 438 + 12;
    ASSERT_LT(row, static_cast<int>(p.size()));
    EXPECT_GT(Dark_Pixels(p, sheet_x1 + 20, row - 8, sheet_x2 - 4, row + 8), 50);
    EXPECT_EQ(Text_Faults(), "");
    const int accepted = Click(sheet_x2 - 40, row);
    Shot(accepted, std::string("assistant_accepted_") + c.name + ".png");
    EXPECT_LT(Longest_Navy_Run(Pixels(accepted)).length, 500) << "the assistant is still open";
    EXPECT_EQ(FramebufferSize(accepted), std::make_pair(a.width, a.height));
    EXPECT_EQ(Differences(accepted), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, NewComponentScreenRun,
                         testing::Values(ScreenCase{"1600x1000", "1600x1000x24", 1000, {0, 0, 0, 0}, 1280, 1000},
                                         ScreenCase{"1600x1000_framed", "1600x1000x24", 1000, {1, 1, 24, 1}, 1280, 975},
                                         ScreenCase{"1280x720", "1280x720x24", 720, {0, 0, 0, 0}, 1280, 720},
                                         ScreenCase{"800x600", "800x600x24", 600, {0, 0, 0, 0}, 800, 600}),
                         [](const testing::TestParamInfo<ScreenCase>& info) {
                             std::string n = info.param.name;
                             for (char& ch : n) if (ch == 'x') ch = '_';
                             return n;
                         });

}  // namespace
}  // namespace sheet_window::window_screen_tests

namespace sheet_window::window_screen_tests {
namespace {

// A component not yet made: the program starts on the template with the
// input assistant, centred on the window of 1280 x 1024.
class NewComponentRun : public SheetWindowRun {
protected:
    int Begin_New() {
        Start_New();
        return Begin();
    }
    const int cx = 640, cy = 512;
};

// The span lengths' caption "Auflager" stands clear of the button it
// belongs to.
TEST_F(NewComponentRun, SpanSheetCaptionStandsClearOfItsButton) {
    ASSERT_GT(Begin_New(), 0);
    const int wait = Click(cx + 57, cy - 127);  // "Abschnitte, Lager"
    Shot(wait, "assistant_span_caption.png");
    EXPECT_EQ(Text_Faults(), "");
}

// The load structuring assistant's first page holds the chosen scheme's
// description inside its frame; cancelled, nothing of the description stays
// painted beside where the page stood (over the actions manager).
TEST_F(NewComponentRun, LoadStructureDescriptionStaysInsideItsPage) {
    ASSERT_GT(Begin_New(), 0);
    const int page = Click(cx + 57, cy - 57);  // "Belastung"
    Shot(page, "load_structure_description.png");
    EXPECT_EQ(Text_Faults(), "");
    // The page: 331 x 420 pixels around the middle; "abbrechen".
    const int left = cx - 166, top = cy - 210;
    const int closed = Click(left + 80, top + 382);
    Shot(closed, "load_structure_cancelled.png");
    // Right of the page's frame and shadow, along the description's rows.
    EXPECT_EQ(Dark_Pixels(Pixels(closed), left + 337, top + 210, left + 440, top + 330), 0);
}

}  // namespace
}  // namespace sheet_window::window_screen_tests

namespace sheet_window::window_screen_tests {
namespace {

class Screen1600Run : public SheetWindowRun {
protected:
    std::string ScreenSize() const override { return "1600x1000x24"; }
};

// The calculate button ("Start", framed once automatic calculation is off)
// stands clear of the automatic-calculation box on its left and of the
// view list (its frame from column 309 on) on its right, as the other
// toolbar items stand apart: six columns of the bar's face colour on
// either side over the buttons' rows.
TEST_F(Screen1600Run, StartButtonStandsClearOfTheViewList) {
    Start();
    ASSERT_GT(Begin(), 0);
    const int wait = Click(241, 23);  // automatic calculation off
    Shot(wait, "toolbar_start_button.png");
    const Image p = Pixels(wait);
    ASSERT_GE(p.size(), 50u);
    const std::uint32_t face = p[10][255];
    // The button's frame and text lie between the two clearances.
    EXPECT_GT(Other_Than(p, face, 256, 14, 302, 41), 100);
    EXPECT_EQ(Other_Than(p, face, 303, 14, 308, 41), 0) << "the button runs up to the view list";
    EXPECT_EQ(Other_Than(p, face, 250, 14, 255, 41), 0) << "the button runs up to the switch";
}

}  // namespace
}  // namespace sheet_window::window_screen_tests

namespace sheet_window::window_screen_tests {
namespace {

// At 800 x 600 a section's sheet ("ABSCHNITT 1", from the object tree)
// stands whole in the window: its right edge lies inside, and its "OK"
// (the green tick at its lower right) is in view and closes it, leaving the
// window as it was. Before, the sheet (899 x 619) ran 100 pixels past the
// window's right edge and below its bottom, its "OK" out of reach of the
// mouse. On such a window the sheet comes without its column of the
// section's picture and the connection's results.
TEST_F(SmallScreen800Run, SectionSheetStandsWholeInTheWindow) {
    Start();
    const int first = Begin();
    ASSERT_GT(first, 0);
    const int wait = DoubleClick(146, 94);
    Shot(wait, "small_screen_section_sheet.png");
    const Image before = Pixels(first), p = Pixels(wait);
    ASSERT_EQ(p.size(), 600u);
    const Box box = Changed_Box(before, p);
    ASSERT_LT(box.x1, box.x2) << "no sheet opened";
    // The sheet's frame ends inside the window on the right (its shadow in
    // view).
    EXPECT_LE(box.x2, 798);
    // "OK" at the lower right: its green tick within the sheet's lower
    // right part, in view.
    long gx = 0, gy = 0, green = 0;
    for (int y = std::max(box.y2 - 90, 0); y <= box.y2; ++y)
        for (int x = std::max(box.x2 - 200, 0); x <= box.x2; ++x) {
            const std::uint32_t c = p[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (((c >> 8) & 0xFF) > 100 && ((c >> 16) & 0xFF) < 80 && (c & 0xFF) < 80) {
                gx += x;
                gy += y;
                ++green;
            }
        }
    ASSERT_GT(green, 20) << "no OK button in view";
    EXPECT_EQ(Text_Faults(), "");
    const int closed = Click(static_cast<int>(gx / green), static_cast<int>(gy / green));
    Shot(closed, "small_screen_section_sheet_closed.png");
    // The title bar is gone: its row reads as before the sheet opened.
    EXPECT_EQ(Changed(before, Pixels(closed), box.x1, box.y1 + 5, box.x2, box.y1 + 5), 0)
        << "the sheet did not close on OK";
}

}  // namespace
}  // namespace sheet_window::window_screen_tests

namespace sheet_window::window_screen_tests {
namespace {

// At 800 x 600 the global settings of the floor joists stand in a sheet
// lower than their full height. Every page, the fire check switched on and
// the vibration group opened, stays inside the frame the first page shows:
// nothing reaches below it, and back on the material page nothing of the
// fire page stays painted. Before, the material page's limit rows
// (w_inst ... w_net,fin) ran under the buttons and past the sheet's lower
// edge, and so did the vibration rows under the open fire group, left
// painted after the switch. On such a sheet the long pages keep one group
// open at a time; the group a click opens is shown.
TEST_F(SmallScreen800Run, GlobalSettingsPagesStayInsideTheirSheet) {
    Start("floor-joists", "173");
    const int before = Begin();
    ASSERT_GT(before, 0);
    const Image window = Pixels(before);
    const int first = Click(20, 22);
    const Box sheet = Changed_Box(window, Pixels(first));
    ASSERT_LT(sheet.x1, sheet.x2) << "no sheet";
    ASSERT_LT(sheet.y2, 599);
    struct Step {
        int x, y;
        const char* shot;
    };
    // The tabs "Material/Nachweise" and "Brandnw./Schwingnw.", the fire
    // check's box, the vibration group's fold button below the open fire
    // group, the material tab again.
    const Step steps[] = {{477, 58, "settings-800-material.png"},   {605, 58, "settings-800-fire.png"},
                          {161, 124, "settings-800-fire-on.png"},   {155, 402, "settings-800-vibration.png"},
                          {477, 58, "settings-800-material-again.png"}};
    std::vector<int> waits;
    for (const Step& s : steps) {
        waits.push_back(Click(s.x, s.y));
        Shot(waits.back(), s.shot);
        const Box drawn = Changed_Box(window, Pixels(waits.back()));
        EXPECT_GE(drawn.x1, sheet.x1) << s.shot;
        EXPECT_LE(drawn.x2, sheet.x2) << s.shot;
        EXPECT_LE(drawn.y2, sheet.y2) << s.shot;
    }
    // The fold button opened the vibration group: the page changed over
    // more than 200 rows (the vibration's inputs in place of the fire's).
    const Box opened = Changed_Box(Pixels(waits[2]), Pixels(waits[3]));
    EXPECT_GT(opened.y2 - opened.y1, 200);
    EXPECT_EQ(Text_Faults(), "");
}

}  // namespace
}  // namespace sheet_window::window_screen_tests

namespace sheet_window::window_screen_tests {
namespace {

// The view "Schwingnachweis" of the floor joists shows the criteria in one
// framed panel: the short form of the verdict, whose lines the detailed
// form holds, takes no panel beside it. Before, an empty framed panel stood
// under the criteria. A panel's frame is a dotted line across the result
// pane, a dark pixel in every four (175 of the 700 columns looked at):
// two such rows (its top and bottom) below the graphics area (whose lower
// edge, row 231, is a solid line).
TEST_F(SheetWindowRun, VibrationViewShowsOnePanelOfCriteria) {
    Start("floor-joists", "173");
    const int first = Begin();
    ASSERT_GT(first, 0);
    Click(436, 25);  // the view list
    const int wait = Click(349, 98);  // "Schwingnachweis"
    Shot(wait, "vibration-view.png");
    const Image p = Pixels(wait);
    ASSERT_GT(p.size(), 1000u);
    int frames = 0;
    for (int y = 234; y < static_cast<int>(p.size()) - 20; ++y)
        if (const long dark = Dark_Pixels(p, 540, y, 1239, y); dark > 150 && dark < 200) ++frames;
    EXPECT_EQ(frames, 2);
    // The panel holds the verdict's lines: green ink in it.
    long green = 0;
    for (int y = 240; y < 420; ++y)
        for (int x = 540; x < 1240; ++x) {
            const std::uint32_t c = p[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (((c >> 8) & 0xFF) > 100 && ((c >> 16) & 0xFF) < 60 && (c & 0xFF) < 60) ++green;
        }
    EXPECT_GT(green, 100);
}

}  // namespace
}  // namespace sheet_window::window_screen_tests
