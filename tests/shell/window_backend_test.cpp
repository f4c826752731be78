// The program in a real X11 window under Xvfb, driven by xdotool: every step
// waits on the program's readiness pipe (no sleeps), then the window's
// pixels must equal the framebuffer the program wrote for that wait.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window_backend.h"
#include "window_run.h"

namespace window_backend_tests {
namespace {

// The Xvfb fixture of the sheet window tests, with two more looks into the
// framebuffers.
class WindowRun : public sheet_window::SheetWindowRun {
protected:
    // Pixels inside the rectangle in which the framebuffers of two waits
    // differ.
    long RegionChanges(int a, int b, int x1, int y1, int x2, int y2) {
        cairo_surface_t* pa = cairo_image_surface_create_from_png((work / ("fb" + std::to_string(a) + ".png")).c_str());
        cairo_surface_t* pb = cairo_image_surface_create_from_png((work / ("fb" + std::to_string(b) + ".png")).c_str());
        long differ = -1;
        if (cairo_surface_status(pa) == CAIRO_STATUS_SUCCESS && cairo_surface_status(pb) == CAIRO_STATUS_SUCCESS &&
            x2 < std::min(cairo_image_surface_get_width(pa), cairo_image_surface_get_width(pb)) &&
            y2 < std::min(cairo_image_surface_get_height(pa), cairo_image_surface_get_height(pb))) {
            differ = 0;
            for (int y = y1; y <= y2; ++y) {
                const auto* ra = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(pa) +
                                                                        static_cast<long>(y) * cairo_image_surface_get_stride(pa));
                const auto* rb = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(pb) +
                                                                        static_cast<long>(y) * cairo_image_surface_get_stride(pb));
                for (int xx = x1; xx <= x2; ++xx)
                    if ((ra[xx] & 0xFFFFFF) != (rb[xx] & 0xFFFFFF)) ++differ;
            }
        }
        cairo_surface_destroy(pa);
        cairo_surface_destroy(pb);
        return differ;
    }
    // Sends events to the program's window and waits until the program has
    // taken them: the count of events sent so far and the last wait are the
    // test's own.
    auto Stepper(int& inputs, int& wait) {
        return [this, &inputs, &wait](const std::vector<std::string>& args, int events) {
            Tool(args);
            wait = WaitFor(inputs += events);
            ASSERT_GT(wait, 0) << Log();
        };
    }
    // A left click at a point of the window (the pointer moved there first).
    template <class Step>
    static auto Clicker(Step& step, const std::string& w) {
        return [&step, w](int px, int py) {
            step({"mousemove", "--window", w, std::to_string(px), std::to_string(py)}, 1);
            step({"click", "--window", w, "1"}, 2);
        };
    }
    // Ends the program by the part bar's "Ende" and the end dialog's OK with
    // "save" on, and waits until it has exited.
    template <class Step>
    void EndWithSave(Step& step, const std::string& w) {
        step({"mousemove", "--window", w, "605", "22"}, 1);
        step({"click", "--window", w, "1"}, 2);
        step({"mousemove", "--window", w, "725", "552"}, 1);
        Tool({"click", "--window", w, "1"});
        int status = 0;
        waitpid(brth, &status, 0);
        brth = -1;
    }
    // The whole of a file, empty when it cannot be read.
    static std::string File_Text(const std::filesystem::path& path) {
        std::ifstream f(path, std::ios::binary);
        std::stringstream text;
        text << f.rdbuf();
        return text.str();
    }
    // The input file as the program saved it.
    std::string Saved_Input() const { return File_Text(work / "beam-.INP"); }
    // One pixel (0xRRGGBB) of the framebuffer of a wait; -1 when unread.
    long Pixel(int wait, int px, int py) {
        cairo_surface_t* png = cairo_image_surface_create_from_png((work / ("fb" + std::to_string(wait) + ".png")).c_str());
        long v = -1;
        if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS && px >= 0 && py >= 0 &&
            px < cairo_image_surface_get_width(png) && py < cairo_image_surface_get_height(png))
            v = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(png) +
                                                       static_cast<long>(py) * cairo_image_surface_get_stride(png))[px] &
                0xFFFFFF;
        cairo_surface_destroy(png);
        return v;
    }
};

TEST_F(WindowRun, RealEventsDriveTheProgramAndTheWindowShowsTheFramebuffer) {
    Start();
    int inputs = 0;
    int wait = WaitFor(inputs);
    EXPECT_EQ(Differences(wait), 0);
    const std::string w = std::to_string(ProgramWindow());
    // A move into the graphics area and a click there.
    Tool({"mousemove", "--window", w, "600", "120"});
    wait = WaitFor(inputs += 1);
    EXPECT_EQ(Differences(wait), 0);
    Tool({"click", "--window", w, "1"});
    wait = WaitFor(inputs += 2);
    EXPECT_EQ(Differences(wait), 0);
    // The wheel scrolls the graphics area.
    Tool({"click", "--window", w, "5"});
    wait = WaitFor(inputs += 2);
    EXPECT_EQ(Differences(wait), 0);
    // "ä" arrives as the code page 850 byte 0x84 (the sheet logs it unused).
    // The key symbol gets a key of its own first, so that the typing does
    // not depend on a mapping changed only for the moment of the key.
    BindKey(XK_adiaeresis);
    Tool({"key", "--window", w, "adiaeresis"});
    wait = WaitFor(inputs += 1);
    EXPECT_NE(Log().find("key 132 not used"), std::string::npos) << Log();
    // A resize relays the sheet out in the new size.
    Tool({"windowsize", w, "1100", "900"});
    wait = WaitFor(inputs += 1);
    EXPECT_EQ(Differences(wait), 0);
    EXPECT_NE(Log().find("[frame] resize 1100 x 900"), std::string::npos);
    // Closing the window asks; "n" goes on.
    SendClose();
    wait = WaitFor(inputs += 1);
    Tool({"key", "--window", w, "n"});
    wait = WaitFor(inputs += 1);
    EXPECT_NE(Log().find("-> no"), std::string::npos);
    EXPECT_EQ(Differences(wait), 0);
    // End through the part bar's "Ende" button, then OK with "save" on.
    Tool({"mousemove", "--window", w, "605", "22"});
    wait = WaitFor(inputs += 1);
    Tool({"click", "--window", w, "1"});
    wait = WaitFor(inputs += 2);
    EXPECT_EQ(Differences(wait), 0);  // the end dialog
    Tool({"mousemove", "--window", w, "630", "490"});
    WaitFor(inputs += 1);
    Tool({"click", "--window", w, "1"});
    int status = 0;
    waitpid(brth, &status, 0);
    brth = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Log();
    // Saved by the end dialog: the history tells it.
    EXPECT_TRUE(std::filesystem::exists(work / "beam.HIS")) << Log();
}

// The scripted run of the object tree and a load sheet, by real events: the
// tree panel shown (the component stores it shut), span 2 checked in the tree, a double click on the
// roofing load's item opens "LINIENBELASTUNG", its ordinate typed as 2.5,
// OK (the automatic calculation runs), the panel dragged shut again, the
// save icon. The saved input equals the example with only that load line
// changed, as the scripted run saves it; the window shows the framebuffer at
// every step.
TEST_F(WindowRun, TreeAndLoadRunSavesWhatTheScriptedRunSaves) {
    Start();
    int inputs = 0;
    int wait = WaitFor(inputs);
    EXPECT_EQ(Differences(wait), 0);
    const std::string w = std::to_string(ProgramWindow());
    auto step = [&](const std::vector<std::string>& args, int events) {
        Tool(args);
        wait = WaitFor(inputs += events);
    };
    auto drag = [&](int from, int to) {
        step({"mousemove", "--window", w, std::to_string(from), "500"}, 1);
        step({"mousedown", "--window", w, "1"}, 1);
        step({"mousemove", "--window", w, std::to_string((from + to) / 2), "500"}, 1);
        step({"mousemove", "--window", w, std::to_string(to), "500"}, 1);
        step({"mouseup", "--window", w, "1"}, 1);
        EXPECT_EQ(Differences(wait), 0);
    };
    // Span 2's check box.
    step({"mousemove", "--window", w, "58", "114"}, 1);
    step({"click", "--window", w, "1"}, 2);
    EXPECT_EQ(Differences(wait), 0);
    // A double click on the roofing load's item: the sheet.
    step({"mousemove", "--window", w, "209", "334"}, 1);
    step({"click", "--window", w, "--repeat", "2", "--delay", "40", "1"}, 4);
    EXPECT_EQ(Differences(wait), 0);
    // q_a edited in place: typed, one character taken back, Return.
    step({"mousemove", "--window", w, "468", "586"}, 1);
    step({"click", "--window", w, "1"}, 2);
    step({"key", "--window", w, "2", "period", "5", "0"}, 4);
    EXPECT_EQ(Differences(wait), 0);
    step({"key", "--window", w, "BackSpace", "Return"}, 2);
    // OK: the sheet closes and the results are calculated again.
    step({"mousemove", "--window", w, "863", "705"}, 1);
    step({"click", "--window", w, "1"}, 2);
    EXPECT_EQ(Differences(wait), 0);
    // The panel shut again by the user, then saved: the component stores
    // it shut by the user (-1), no longer as "no width" (0).
    drag(Tree_Panel_Width(wait) + 9, 3);
    step({"mousemove", "--window", w, "202", "23"}, 1);
    step({"click", "--window", w, "1"}, 2);
    EXPECT_EQ(Differences(wait), 0);
    std::string expected = File_Text(std::string(BRTH_SOURCE_DIR) + "/examples/two-span/beam-.INP");
    const std::string before = "0 0 2 0.000000 0.000000 2.000000 2.000000 0.000000 12.000000 1\n";
    const std::size_t at = expected.find(before);
    ASSERT_NE(at, std::string::npos);
    expected.replace(at, before.size(), "0 0 2 0.000000 0.000000 2.500000 2.500000 0.000000 12.000000 1\n");
    const std::string stored_shut = "\n180 1 0 0 0 0\n";
    const std::size_t view = expected.find(stored_shut);
    ASSERT_NE(view, std::string::npos);
    expected.replace(view, stored_shut.size(), "\n180 1 -1 0 0 0\n");
    EXPECT_EQ(Saved_Input(), expected) << Log();
}

// A resize and a close request while an input sheet is open: the sheet
// keeps its size and stays usable (no loop spins), the close request is its
// close box, and the main window is then laid out at the new size.
TEST_F(WindowRun, ResizeAndCloseRequestDuringAnInputSheet) {
    Start();
    int inputs = 0;
    int wait = WaitFor(inputs);
    const std::string w = std::to_string(ProgramWindow());
    auto step = [&](const std::vector<std::string>& args, int events) {
        Tool(args);
        wait = WaitFor(inputs += events);
    };
    // The gear: "Globale Einstellungen".
    step({"mousemove", "--window", w, "20", "22"}, 1);
    step({"click", "--window", w, "1"}, 2);
    const int sheet_open = wait;
    step({"windowsize", w, "1280", "1000"}, 1);
    ASSERT_GT(wait, 0) << Log();
    // The sheet as it was, still at the old size; the window shows it.
    EXPECT_EQ(FramebufferSize(wait), FramebufferSize(sheet_open));
    EXPECT_EQ(Differences(wait), 0);
    // Usable: its register "Brandschutz" turns.
    step({"mousemove", "--window", w, "835", "160"}, 1);
    step({"click", "--window", w, "1"}, 2);
    ASSERT_GT(wait, 0) << Log();
    // The close request closes the sheet as its close box does.
    const std::size_t logged = Log().size();
    SendClose();
    wait = WaitFor(inputs += 1);
    ASSERT_GT(wait, 0) << Log();
    EXPECT_EQ(Log().find("-> ", logged), std::string::npos) << "no end question: " << Log();
    EXPECT_EQ(FramebufferSize(wait), std::make_pair(1280, 1000));
    EXPECT_EQ(Differences(wait), 0);
    EXPECT_NE(Log().find("[frame] resize 1280 x 1000"), std::string::npos) << Log();
    // The main window goes on: the close request asks now; "n" goes on.
    SendClose();
    wait = WaitFor(inputs += 1);
    Tool({"key", "--window", w, "n"});
    wait = WaitFor(inputs += 1);
    EXPECT_NE(Log().find("-> no"), std::string::npos) << Log();
    EXPECT_EQ(Differences(wait), 0);
}

// A screen lower than the laid-out size: the window opens within it, the
// program lays out at that size; the window manager is told a minimum size
// and a title of the program's name and the component.
class SmallScreenRun : public WindowRun {
protected:
    std::string ScreenSize() const override { return "1400x1000x24"; }
};

TEST_F(SmallScreenRun, WindowOpensWithinTheScreenWithLimitsAndTitle) {
    Start();
    const int wait = WaitFor(0);
    ASSERT_GT(wait, 0);
    const ::Window w = ProgramWindow();
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(x, w, &a));
    EXPECT_EQ(a.height, 1000);
    EXPECT_EQ(FramebufferSize(wait), std::make_pair(1280, 1000));
    EXPECT_EQ(Differences(wait), 0);
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(x, w, &hints, &supplied));
    EXPECT_TRUE(hints.flags & PMinSize);
    EXPECT_EQ(hints.min_width, 630);  // the beam variant's least width
    EXPECT_EQ(hints.min_height, 480);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(x, w, XInternAtom(x, "_NET_WM_NAME", False), 0, 256, False, AnyPropertyType, &type,
                                 &format, &count, &after, &data),
              Success);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), count), "brth \u2013 beam");
    XFree(data);
}

// A decimal comma typed into a number field: "2,5x" is refused with a note
// and the field stays open; the "x" taken back, Return takes 2.5.
TEST_F(WindowRun, DecimalCommaInANumberField) {
    Start();
    int inputs = 0;
    int wait = WaitFor(inputs);
    const std::string w = std::to_string(ProgramWindow());
    auto step = Stepper(inputs, wait);
    // Span 2 checked in the tree, the roofing load's sheet opened (as in
    // the run above).
    step({"mousemove", "--window", w, "58", "114"}, 1);
    step({"click", "--window", w, "1"}, 2);
    step({"mousemove", "--window", w, "209", "334"}, 1);
    step({"click", "--window", w, "--repeat", "2", "--delay", "40", "1"}, 4);
    step({"mousemove", "--window", w, "468", "586"}, 1);
    step({"click", "--window", w, "1"}, 2);
    step({"key", "--window", w, "2", "comma", "5", "x", "Return"}, 5);
    // The note names the input and stays until a key; then the field goes
    // on being edited.
    EXPECT_NE(Log().find("ist keine Zahl"), std::string::npos) << Log();
    step({"key", "--window", w, "Escape"}, 1);
    step({"key", "--window", w, "BackSpace", "Return"}, 2);
    EXPECT_EQ(Differences(wait), 0);
    // OK, then the save icon.
    step({"mousemove", "--window", w, "863", "705"}, 1);
    step({"click", "--window", w, "1"}, 2);
    step({"mousemove", "--window", w, "202", "23"}, 1);
    step({"click", "--window", w, "1"}, 2);
    const std::string saved = Saved_Input();
    EXPECT_NE(saved.find("0 0 2 0.000000 0.000000 2.500000 2.500000 0.000000 12.000000 1\n"), std::string::npos)
        << saved;
}

// Closing the actions manager (close box) and cancelling the global
// settings leave nothing of them: below the button bars and left of the
// sliders (whose thumbs are drawn anew) the window is as it was before they
// opened.
TEST_F(WindowRun, ClosedSheetsLeaveNothingBehind) {
    Start();
    int inputs = 0;
    int wait = WaitFor(inputs);
    const std::string w = std::to_string(ProgramWindow());
    auto step = Stepper(inputs, wait);
    step({"mousemove", "--window", w, "700", "700"}, 1);
    const int before = wait;
    // The actions manager, shut by its close box.
    step({"mousemove", "--window", w, "130", "22"}, 1);
    step({"click", "--window", w, "1"}, 2);
    step({"mousemove", "--window", w, "944", "237"}, 1);
    step({"click", "--window", w, "1"}, 2);
    step({"mousemove", "--window", w, "700", "700"}, 1);
    EXPECT_EQ(FramebufferChanges(before, wait, 45, 1250), 0);
    EXPECT_EQ(Differences(wait), 0);
    // The global settings, cancelled.
    step({"mousemove", "--window", w, "20", "22"}, 1);
    step({"click", "--window", w, "1"}, 2);
    step({"mousemove", "--window", w, "406", "859"}, 1);
    step({"click", "--window", w, "1"}, 2);
    step({"mousemove", "--window", w, "700", "700"}, 1);
    EXPECT_EQ(FramebufferChanges(before, wait, 45, 1250), 0);
}

// One notch of the wheel over the graphics area scrolls it by three lines
// of 18 pixels: down from the stored top (0) to 54, as the end dialog's save
// writes it.
TEST_F(WindowRun, WheelNotchScrollsByThreeLines) {
    Start();
    int inputs = 0;
    int wait = WaitFor(inputs);
    const std::string w = std::to_string(ProgramWindow());
    auto step = Stepper(inputs, wait);
    step({"mousemove", "--window", w, "600", "120"}, 1);
    step({"click", "--window", w, "5"}, 2);
    EXPECT_EQ(Differences(wait), 0);
    // End with "save" on.
    EndWithSave(step, w);
    const std::string saved = Saved_Input();
    EXPECT_NE(saved.find("\n180 1 0 0 54 0\n"), std::string::npos) << saved.substr(saved.size() - 80);
}

// The floor's graphics area scrolled by the wheel, a notch and then
// another: the headings and row titles written upwards ("SYSTEM",
// "Träger") stand in the part of their row in view, so after each notch
// the area is what a whole redraw at that position shows (the global
// settings opened and cancelled redraw it): no title cut where the new
// strip began, none left twice.
TEST_F(WindowRun, WheelScrollLeavesTheRowTitlesWhole) {
    Start("clt-floor", "173");
    int inputs = 0;
    int wait = WaitFor(inputs);
    const std::string w = std::to_string(ProgramWindow());
    auto step = Stepper(inputs, wait);
    auto click = Clicker(step, w);
    for (int notch = 1; notch <= 2; ++notch) {
        step({"mousemove", "--window", w, "800", "150"}, 1);
        step({"click", "--window", w, "5"}, 2);
        const int scrolled = wait;
        click(20, 22);    // the gear
        click(406, 859);  // cancelled
        EXPECT_EQ(RegionChanges(scrolled, wait, 375, 45, 1250, 225), 0) << "notch " << notch;
    }
}

// The examples store the tree panel shut: the window shows it at least 360
// pixels wide (wider where its labels need it), its splitter marked by an arrow pointing left (the way it shuts)
// between grips. Moving the splitter is no change of the component: the
// save button stays as it was; the end dialog's save writes the width the
// user chose.
TEST_F(WindowRun, TreeShownSplitterMarkedAndMovingItChangesNothing) {
    Start();
    int inputs = 0;
    int wait = WaitFor(inputs);
    const int first = wait;
    const std::string w = std::to_string(ProgramWindow());
    auto step = Stepper(inputs, wait);
    // The arrow's tip column and its base column (tree panel to x T + 3,
    // the strip T + 6 ... T + 11, its middle at y 530); the grips above and
    // below. The panel is at least 360 pixels wide.
    const int T = Tree_Panel_Width(first);
    EXPECT_GE(T, 360);
    EXPECT_EQ(Pixel(first, T + 7, 530), 0x000000);
    EXPECT_EQ(Pixel(first, T + 10, 524), 0x000000);
    EXPECT_NE(Pixel(first, T + 7, 524), 0x000000);
    EXPECT_EQ(Pixel(first, T + 8, 516), 0x000000);
    EXPECT_EQ(Pixel(first, T + 8, 544), 0x000000);
    // The splitter dragged to x 300.
    step({"mousemove", "--window", w, std::to_string(T + 9), "600"}, 1);
    step({"mousedown", "--window", w, "1"}, 1);
    step({"mousemove", "--window", w, "330", "600"}, 1);
    step({"mousemove", "--window", w, "300", "600"}, 1);
    step({"mouseup", "--window", w, "1"}, 1);
    step({"mousemove", "--window", w, "700", "700"}, 1);
    EXPECT_EQ(Differences(wait), 0);
    // The start bar's save button as it was before.
    EXPECT_EQ(RegionChanges(first, wait, 180, 2, 215, 40), 0);
    // End with "save" on.
    EndWithSave(step, w);
    const std::string saved = Saved_Input();
    EXPECT_NE(saved.find("\n180 1 296 0 "), std::string::npos) << saved.substr(saved.size() - 80);
}

// The tree panel dragged shut by its splitter and the component saved by
// the end dialog: the component stores it shut by the user, and opened
// again the panel stays shut (the splitter's mark at the window's left
// edge).
TEST_F(WindowRun, TreePanelTheUserShutStaysShut) {
    Start();
    int inputs = 0;
    int wait = WaitFor(inputs);
    const std::string w = std::to_string(ProgramWindow());
    auto step = Stepper(inputs, wait);
    // Where the splitter's mark stands: black pixels of its arrow and grips
    // at the window's left edge (panel shut) or beside the panel's default
    // width (panel shown).
    auto mark = [&](int at, int x1, int x2) {
        const auto p = Pixels(at);
        int n = 0;
        for (std::size_t y = 510; y < 550 && y < p.size(); ++y)
            for (std::size_t x = static_cast<std::size_t>(x1); x <= static_cast<std::size_t>(x2) && x < p[y].size(); ++x)
                if (p[y][x] == 0u) ++n;
        return n;
    };
    auto shut = [&](int at) { return mark(at, 2, 16) > 10 && Tree_Panel_Width(at) < 0; };
    const int T = Tree_Panel_Width(wait);
    EXPECT_FALSE(shut(wait)) << "the tree panel is not shown";
    step({"mousemove", "--window", w, std::to_string(T + 9), "600"}, 1);
    step({"mousedown", "--window", w, "1"}, 1);
    step({"mousemove", "--window", w, "200", "600"}, 1);
    step({"mousemove", "--window", w, "6", "600"}, 1);
    step({"mouseup", "--window", w, "1"}, 1);
    EXPECT_TRUE(shut(wait)) << "the tree panel did not shut";
    EndWithSave(step, w);
    const std::string stored = Saved_Input();
    // The view settings' line: areas' splitter, automatic calculation, the
    // tree panel's width, the chosen view and the two scroll positions.
    EXPECT_NE(stored.find("\n180 1 -1 0 0 0\n"), std::string::npos) << stored.substr(stored.size() - 80);
    // Opened again: the program's lines of the first run are read, then the
    // second run's first wait.
    for (pollfd p{fileno(ready), POLLIN, 0}; poll(&p, 1, 0) == 1;) {
        char line[128];
        if (!std::fgets(line, sizeof line, ready)) break;
    }
    brth = sheet_window::spawn({BRTH_APP, work / "beam"}, env());
    ASSERT_GT(brth, 0);
    inputs = 0;
    wait = WaitFor(inputs);
    ASSERT_GE(wait, 0);
    EXPECT_TRUE(shut(wait)) << "the tree panel the user shut opened again";
}

// Preview from the part bar's print button: the window says where the
// print list was written.
TEST_F(WindowRun, PreviewSaysWhereThePrintListWent) {
    Start();
    int inputs = 0;
    int wait = WaitFor(inputs);
    const std::string w = std::to_string(ProgramWindow());
    auto step = Stepper(inputs, wait);
    step({"mousemove", "--window", w, "535", "22"}, 1);
    step({"click", "--window", w, "1"}, 2);
    // The sub-bar's preview (the screen).
    step({"mousemove", "--window", w, "590", "63"}, 1);
    step({"click", "--window", w, "1"}, 2);
    // The note names the HTML file beside the component, and it is there.
    const std::string log = Log();
    const std::string note = "[note] Druckliste geschrieben:\n";
    const std::size_t at = log.find(note);
    ASSERT_NE(at, std::string::npos) << log;
    const std::size_t from = at + note.size();
    const std::string path = log.substr(from, log.find('\n', from) - from);
    EXPECT_EQ(path.rfind(work.path(), 0), 0u) << path;
    EXPECT_EQ(path.substr(path.size() - 5), ".html");
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_EQ(Differences(wait), 0);
}

// The global settings by real events: a value of the first page typed as it
// stands (an input of the user's), every page
// looked at, OK, then the end dialog's save: the input file is the
// example's, byte for byte.
TEST_F(WindowRun, SettingsConfirmedAsTheyStandSaveTheFileUnchanged) {
    Start();
    int inputs = 0;
    int wait = WaitFor(inputs);
    const std::string w = std::to_string(ProgramWindow());
    auto step = Stepper(inputs, wait);
    auto click = Clicker(step, w);
    click(20, 22);  // the gear
    click(491, 418);  // alpha_t of the timber typed as it stands
    step({"key", "--window", w, "0", "period", "5", "Return"}, 4);
    click(574, 160);  // the tabs
    click(705, 160);
    click(836, 160);
    click(850, 859);  // OK
    EXPECT_EQ(Differences(wait), 0);
    // End with "save" on.
    click(605, 22);
    step({"mousemove", "--window", w, "725", "552"}, 1);
    Tool({"click", "--window", w, "1"});
    int status = 0;
    waitpid(brth, &status, 0);
    brth = -1;
    EXPECT_TRUE(std::filesystem::exists(work / "beam.HIS")) << Log();
    EXPECT_EQ(Saved_Input(), File_Text(std::string(BRTH_SOURCE_DIR) + "/examples/two-span/beam-.INP"));
}

// Every example opened in the window, the global settings looked through
// page by page and confirmed with OK, then saved by the end dialog: the
// input file is the example's, byte for byte.
class EveryExampleRun : public WindowRun, public testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(EveryExampleRun, SettingsConfirmedAndSavedLeaveTheFileUnchanged) {
    const auto [example, application] = GetParam();
    Start(example, application);
    int inputs = 0;
    int wait = WaitFor(inputs);
    const std::string w = std::to_string(ProgramWindow());
    auto step = Stepper(inputs, wait);
    auto click = Clicker(step, w);
    click(20, 22);  // the gear
    click(574, 160);  // the tabs
    click(705, 160);
    click(836, 160);
    click(850, 859);  // OK
    // End with "save" on.
    EndWithSave(step, w);
    EXPECT_TRUE(std::filesystem::exists(work / "beam.HIS")) << "not saved: " << Log();
    EXPECT_TRUE(Saved_Input() == File_Text(std::string(BRTH_SOURCE_DIR) + "/examples/" + example + "/beam-.INP"))
        << "the saved input file differs from the example";
}

INSTANTIATE_TEST_SUITE_P(Examples, EveryExampleRun,
                         testing::Values(std::pair{"two-span", "171"}, std::pair{"two-span-din1052", "171"},
                                         std::pair{"three-span-nailed", "172"}, std::pair{"cantilever-plates", "171"},
                                         std::pair{"clt-floor", "173"}, std::pair{"floor-joists", "173"}));

// Help is not shown here: the window says so, once a run.
TEST_F(WindowRun, HelpSaysOnceThatItIsNotAvailable) {
    Start();
    int inputs = 0;
    int wait = WaitFor(inputs);
    const std::string w = std::to_string(ProgramWindow());
    auto step = Stepper(inputs, wait);
    const std::string note = "[note] Die Hilfe ist in diesem Programm nicht verf";
    auto notes = [&] {
        const std::string log = Log();
        int n = 0;
        for (std::size_t at = log.find(note); at != std::string::npos; at = log.find(note, at + 1)) ++n;
        return n;
    };
    // The part bar's help button, twice; the note waits for a key.
    step({"mousemove", "--window", w, "571", "25"}, 1);
    step({"click", "--window", w, "1"}, 2);
    EXPECT_EQ(notes(), 1) << Log();
    step({"key", "--window", w, "Escape"}, 1);
    step({"click", "--window", w, "1"}, 2);
    EXPECT_EQ(notes(), 1) << Log();
    EXPECT_EQ(Differences(wait), 0);
}

TEST(WindowKeys, KeyCodesAsTheProgramReadsThem) {
    struct Case {
        unsigned long sym;
        unsigned int state;
        const char* text;
        int code;
    };
    const Case cases[] = {{0xff0d, 0, "\r", 13},  {0xff1b, 0, "", 27},     {0xff50, 0, "", 327},
                          {0xff50, 4, "", 375},   {0xff57, 4, "", 373},    {0xffbe, 0, "", 315},
                          {0xff52, 0, "", 328},   {0xffff, 0, "", 339},    {0x61, 4, "\x01", 1},
                          {0xe4, 0, "ä", 0x84},   {0x41, 0, "A", 'A'},     {0xffe1, 0, "", -1},
                          // Tab, Shift+Tab as Tab with the shift key or as its own symbol.
                          {0xff09, 0, "\t", 9},   {0xff09, 1, "\t", 271}, {0xfe20, 1, "", 271}};
    for (const Case& c : cases) EXPECT_EQ(Window_Key_Code(c.sym, c.state, c.text), c.code) << std::hex << c.sym;
}

}  // namespace
}  // namespace window_backend_tests
