// Drop-down lists and a name field at 800 x 600, by real clicks and keys in
// the window under Xvfb: the load-duration list of the actions editor near
// the screen's lower edge opens upward, takes its last entry by a click and
// by the cursor keys (which go to the open list, not to the editor's tree),
// and leaves nothing painted; the lists of the line-load sheet reach their
// last entries; an action's name field takes no more than the 24
// characters it keeps and says so.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "window_run.h"

namespace sheet_window::window_lists_tests {
namespace {

using Image = std::vector<std::vector<std::uint32_t>>;

class Lists800 : public SheetWindowRun {
protected:
    std::string ScreenSize() const override { return "800x600x24"; }
    // Pixels of the rectangle in which two framebuffers differ.
    static long Differ(const Image& a, const Image& b, int x1, int y1, int x2, int y2) {
        long n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) {
                const auto yy = static_cast<std::size_t>(y), xx = static_cast<std::size_t>(x);
                if (yy < a.size() && yy < b.size() && xx < a[yy].size() && xx < b[yy].size() && a[yy][xx] != b[yy][xx])
                    ++n;
            }
        return n;
    }
    // Red pixels in a rectangle.
    static long Red(const Image& p, int x1, int y1, int x2, int y2) {
        long n = 0;
        for (int y = y1; y <= y2 && y < static_cast<int>(p.size()); ++y)
            for (int x = x1; x <= x2 && x < static_cast<int>(p[static_cast<std::size_t>(y)].size()); ++x) {
                const std::uint32_t c = p[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                n += ((c >> 16) & 0xFF) > 180 && ((c >> 8) & 0xFF) < 80 && (c & 0xFF) < 80;
            }
        return n;
    }
    // The line of the input file after the one that names `name`.
    std::string Line_After(const std::string& name) const {
        std::istringstream in(Read_All(work / "beam-.INP"));
        for (std::string l; std::getline(in, l);)
            if (l.find(name) != std::string::npos) {
                std::getline(in, l);
                return l;
            }
        return {};
    }
};

// The two-span beam's actions editor (opened by a double click on
// "Einwirkungen" in the object tree), the snow action: its load-duration
// list stands 45 pixels above the screen's lower edge. Its five rows open
// above the box (rows 426 to 515, the last right above it) and every row
// is chosen from there. Down walks the open list, the tree keeps its
// selection; Return takes the entry; the rows leave nothing behind. The
// saved file holds the class chosen: 4, "sehr kurz".
TEST_F(Lists800, ActionDurationListOpensUpwardAndTakesClicksAndKeys) {
    Start();
    ASSERT_GT(Begin(), 0);
    DoubleClick(120, 214);
    const int pane = Click(200, 167);
    const Image before = Pixels(pane);
    // The rows above the box: the last row "sehr kurz" clicked.
    int open = Click(530, 525);
    Shot(open, "lists-800-duration-open.png");
    EXPECT_GT(Differ(before, Pixels(open), 477, 426, 595, 515), 1000);
    EXPECT_EQ(Differ(before, Pixels(open), 477, 527, 595, 599), 0) << "nothing drops below the box";
    int wait = Click(520, 506);
    EXPECT_EQ(Differ(before, Pixels(wait), 477, 426, 595, 515), 0);
    // The first row by a click, then the keys: Down twice from "ständig"
    // in the open list, Return.
    Click(530, 525);
    Click(520, 434);
    open = Click(530, 525);
    wait = Keys({"Down", "Down"});
    Shot(wait, "lists-800-duration-keys.png");
    EXPECT_EQ(Differ(Pixels(open), Pixels(wait), 95, 100, 340, 450), 0) << "the tree keeps its selection";
    EXPECT_GT(Differ(Pixels(open), Pixels(wait), 477, 426, 595, 515), 100) << "the list shows the entry reached";
    wait = Keys({"End", "Return"});
    EXPECT_EQ(Differ(before, Pixels(wait), 477, 426, 595, 515), 0);
    EXPECT_EQ(Differ(before, Pixels(wait), 95, 100, 340, 450), 0);
    // The editor closed with its OK, the component saved.
    Click(611, 58);
    Click(202, 23);
    CloseAndEnd();
    EXPECT_EQ(Line_After("\xAESchnee\xAF"), "0 2 7 1 4");
    EXPECT_EQ(Text_Faults(), "");
}

// The wind action's name typed with 30 characters: the field keeps the
// first 24, which is what the input file holds, and a red note under the
// field says "höchstens 24 Zeichen" while typing goes on.
TEST_F(Lists800, ActionNameTakesNoMoreThanItKeepsAndSaysSo) {
    Start();
    ASSERT_GT(Begin(), 0);
    DoubleClick(120, 214);
    Click(195, 247);
    const int field = Click(505, 135);
    const std::string name = "windlast auf die lange seite";  // 28 characters
    std::vector<std::string> keys;
    for (char c : name) keys.push_back(c == ' ' ? "space" : std::string(1, c));
    const int typed = Keys(keys);
    Shot(typed, "lists-800-long-name.png");
    EXPECT_GT(Red(Pixels(typed), 405, 146, 600, 175), 20) << "the note under the field";
    EXPECT_EQ(Red(Pixels(field), 405, 146, 600, 175), 0);
    const int taken = Keys({"Return"});
    EXPECT_EQ(Red(Pixels(taken), 405, 146, 600, 175), 0) << "the note goes with the typing";
    EXPECT_NE(Log().find("[field] höchstens 24 Zeichen"), std::string::npos) << Log();
    Click(611, 58);
    Click(202, 23);
    CloseAndEnd();
    EXPECT_NE(Read_All(work / "beam-.INP").find("\xAEwindlast auf die lange s\xAF"), std::string::npos);
}

// The line-load sheet of a new load (the toolbar's flyout): the last entry
// of each of its lists taken by a click on its row, each row inside the
// screen. The lists: action, load case, anchors A and E, shape, load
// target, kind of load.
TEST_F(Lists800, LineLoadSheetListsReachTheirLastEntries) {
    Start();
    ASSERT_GT(Begin(), 0);
    Click(60, 22);
    const int sheet = Click(58, 62);
    Shot(sheet, "lists-800-line-load.png");
    struct List {
        const char* name;
        int x, y, entries, visible;
    };
    // Each list box is 20 pixels high; the rows go below it when they fit.
    // The kind of load last: its last kind, temperature, greys the shape
    // and the load target.
    const List lists[] = {
        {"Einwirkung", 280, 144, 3, 8}, {"Lastfall", 280, 174, 1, 8}, {"Anker A", 110, 240, 3, 10},
        {"Anker E", 260, 240, 3, 10},   {"Form", 420, 240, 9, 9},     {"Lastangriff", 280, 384, 3, 3},
        {"Art der Belastung", 280, 108, 3, 8},
    };
    for (const List& l : lists) {
        const int box_bottom = l.y + 10;
        const int rows = std::min(l.entries, l.visible);
        const int opened = Click(l.x, l.y);
        const Image p = Pixels(opened);
        // The rows below the box, inside the screen.
        ASSERT_LT(box_bottom + rows * 18, 600) << l.name;
        EXPECT_GT(Differ(Pixels(sheet), p, l.x - 20, box_bottom + 1, l.x + 20, box_bottom + rows * 18), 20) << l.name;
        const int chosen = Click(l.x, box_bottom + (rows - 1) * 18 + 9);
        Shot(chosen, std::string("lists-800-line-load-") + l.name + ".png");
    }
    EXPECT_EQ(Text_Faults(), "");
}

}  // namespace
}  // namespace sheet_window::window_lists_tests
