// The system graphic read as a user reads it: node letters and span lengths
// of a row stay visible over its loads, the heads of a line load's strokes
// stay apart, and the vertical titles at the left edge are never cut by the
// edge of the area when the example opens scrolled as it was saved.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/result_views.h"
#include "model/bars.h"
#include "shell/load_layout.h"
#include "shell/main_areas.h"
#include "shell/system_graphic.h"
#include "window_fixture.h"

namespace system_graphic_legibility_tests {
namespace {

class SystemGraphicLegibility : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        open_example();
        install();
    }
    // The main beam's row of the first action (three load targets: the
    // main beam is the second row) with the roofing load of 2 kN/m.
    static int main_beam_axis() {
        int above = 0, below = 0;
        return Get_Load_Row_Geometry(0, 1, &above, &below);
    }
};

// Width of a text in a font.
int width_in(int font, const std::string& text) {
    Pop_RFont(font);
    const int w = Text_Width(text);
    Push_RFont();
    return w;
}

TEST_F(SystemGraphicLegibility, LettersAndLengthsStayVisibleOverTheLoads) {
    View_Settings().Tree_Width = 0;
    View_Settings().Graphics_Area_Size = 600;
    View_Settings().Graphics_Scroll = 0;
    build();
    shot("system_graphic_legible.png");
    const int axis = main_beam_axis();
    ASSERT_GT(axis, 0);
    // The roofing's strokes stand every 5 pixels from node A above the
    // bar; one of them 20 pixels above the axis gives the load's colour.
    const int xa = X_To_Pixel(0), xb = X_To_Pixel(6);
    const int load = Screen_Pixel(xa + 10, axis - 20);
    ASSERT_NE(load, Screen_Pixel(xa + 12, axis - 20)) << "no stroke where the roofing stands";
    auto load_pixels = [&](int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += Screen_Pixel(x, y) == load;
        return n;
    };
    // The letters' yellow fields, 12 pixels above the axis, hold no stroke.
    Pop_RFont(FONT_SMALL2);
    for (const auto& [x, letter] : {std::pair{xa, "A"}, std::pair{xb, "B"}}) {
        SCOPED_TRACE(letter);
        const int w = Text_Width(letter);
        EXPECT_EQ(load_pixels(x - w / 2 - 1, axis - 17, x + w / 2 + 1, axis - 7), 0);
        EXPECT_EQ(Screen_Pixel(x - w / 2 - 1, axis - 12), 0xFFFF00);
    }
    // The span length "6.00" in the middle of span 1 on its field of paper,
    // neither under the strokes' heads above nor under the self-weight
    // hatching below.
    const int mid = (xa + xb) / 2, w = Text_Width("6.00");
    Push_RFont();
    EXPECT_EQ(load_pixels(mid - w / 2 - 1, axis - 5, mid + w / 2 + 1, axis + 5), 0);
}

TEST_F(SystemGraphicLegibility, StrokeHeadsOfALineLoadStayApart) {
    View_Settings().Tree_Width = 0;
    View_Settings().Graphics_Area_Size = 600;
    View_Settings().Graphics_Scroll = 0;
    build();
    const int axis = main_beam_axis();
    ASSERT_GT(axis, 0);
    const int xa = X_To_Pixel(0), xb = X_To_Pixel(6);
    const int load = Screen_Pixel(xa + 10, axis - 20);
    // The base line 3 pixels above the axis, the heads pointing down at it:
    // 2 pixels above it every head is three pixels wide, so two of every
    // five pixels show the paper between the heads.
    const int y = axis - 3 - 2;
    int inked = 0, total = 0;
    for (int x = xa + 40; x < xb - 40; ++x, ++total) inked += Screen_Pixel(x, y) == load;
    EXPECT_GT(inked, total / 2);  // the heads are there
    EXPECT_LE(inked, total * 3 / 5 + 3);
}

// Runs of ink down a column of the area, gaps of up to 6 pixels (between
// words) closed.
std::vector<int> ink_runs(int x1, int x2, int y1, int y2, int paper) {
    std::vector<int> runs;
    int start = -1, last = -100;
    for (int y = y1; y <= y2; ++y) {
        bool ink = false;
        for (int x = x1; x <= x2 && !ink; ++x) ink = Screen_Pixel(x, y) != paper;
        if (!ink) continue;
        if (y - last > 7) {
            if (start >= 0) runs.push_back(last - start + 1);
            start = y;
        }
        last = y;
    }
    if (start >= 0) runs.push_back(last - start + 1);
    return runs;
}

TEST_F(SystemGraphicLegibility, VerticalTitlesWholeOrNotAtTheSavedScroll) {
    // A graphics area of 180 pixels scrolled to the first action's rows, so
    // that rows are cut at both edges.
    View_Settings().Graphics_Scroll = 193;
    reinforce_both_sides();  // the rows of all three load targets
    build();
    shot("system_graphic_saved_scroll.png");
    ASSERT_TRUE(Headings_Vertical() && Row_Titles_Vertical());
    const Rect& g = Main_Sheet().Graphics_Area_Rect;
    const int x1 = g.x1 + DIAGRAM_GAP;  // the band's left edge
    const int paper = Screen_Pixel(x1 + 24, g.y2 - 2);
    int shortest = 1 << 20;
    for (const std::string& t : Application_Setup().Load_Target_Names)
        shortest = std::min(shortest, width_in(FONT_SMALL2, t));
    ASSERT_LT(shortest, 1 << 20);
    // The titles' column, x1 + 18 … x1 + 30.
    const std::vector<int> titles = ink_runs(x1 + 19, x1 + 29, g.y1 + 1, g.y2 - 1, paper);
    EXPECT_FALSE(titles.empty());
    for (int run : titles) EXPECT_GE(run, shortest - 4) << "a title cut to " << run << " pixels";
    // The "SYSTEM" column, x1 + 4 … x1 + 16.
    const int system = width_in(FONT_NORMAL | FONT_BOLD_BIT, "SYSTEM");
    for (int run : ink_runs(x1 + 5, x1 + 15, g.y1 + 1, g.y2 - 1, paper))
        EXPECT_GE(run, system - 4) << "\"SYSTEM\" cut to " << run << " pixels";
}

}  // namespace
}  // namespace system_graphic_legibility_tests
