// Sheets a new user meets on a small screen, by real clicks in the window
// under Xvfb, at 800 x 600 and at 1600 x 1000: the dimensions page of a
// built-up section and of a joist floor, each control inside the screen
// and the sheet and no picture over a button; the floor's vibration view
// with its lines inside the result pane.

#include <gtest/gtest.h>

#include <string>

#include "window_run.h"

namespace sheet_window::window_sheet_fit_tests {
namespace {

struct FitCase {
    const char* name;
    const char* screen;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class SheetFitRun : public SheetWindowRun, public testing::WithParamInterface<FitCase> {
protected:
    std::string ScreenSize() const override { return GetParam().screen; }
    // The global settings sheet's frame as the program places it: 534 wide,
    // as high as the window lets (at most 745), round the window's middle.
    void Settings_Frame(int wait) {
        const auto size = FramebufferSize(wait);
        const int height = std::min(size.second - 75, 745);
        x1 = size.first / 2 - 267;
        y1 = size.second / 2 - height / 2;
        y2 = y1 + height;
    }
    int x1 = 0, y1 = 0, y2 = 0;
};

// The nailed T-section's page "Trägertyp/Maße" (the second of three tabs,
// in the sheet's middle): the section's picture with its dimension inputs
// ends above the buttons; OK closes the sheet and leaves nothing of the
// picture on the window.
TEST_P(SheetFitRun, BuiltUpDimensionsPageStandsInItsSheet) {
    Start("three-span-nailed", "172");
    const int first = Begin();
    ASSERT_GT(first, 0);
    Settings_Frame(first);
    Click(20, 22);
    const int page = Click(x1 + 267, y1 + 20);
    Shot(page, std::string("builtup-dimensions-") + GetParam().name + ".png");
    EXPECT_EQ(Text_Faults(), "");
    // Cancel at the lower left: the window as before the sheet.
    const int closed = Click(x1 + 30, y2 - 27);
    EXPECT_EQ(FramebufferChanges(first, closed, 0, 4000), 0);
}

// The joist floor's page "Trägertyp/Maße" with "Balkendecke" chosen: the
// section's picture stands clear of the OK.
TEST_P(SheetFitRun, JoistFloorDimensionsPageKeepsItsPictureOffTheButtons) {
    Start("floor-joists", "173");
    const int first = Begin();
    ASSERT_GT(first, 0);
    Settings_Frame(first);
    Click(20, 22);
    Click(x1 + 5 + 524 * 3 / 8, y1 + 20);
    const int page = Click(x1 + 267, y1 + 86);
    Shot(page, std::string("floor-dimensions-") + GetParam().name + ".png");
    EXPECT_EQ(Text_Faults(), "");
}

// The floor's vibration view: every line of the criteria ends left of the
// result pane's slider (the pane's right 25 pixels hold no green ink).
TEST_P(SheetFitRun, VibrationViewLinesStayInsideThePane) {
    Start("floor-joists", "173");
    const int first = Begin();
    ASSERT_GT(first, 0);
    Click(436, 25);
    const int wait = Click(349, 98);
    Shot(wait, std::string("vibration-view-") + GetParam().name + ".png");
    const auto p = Pixels(wait);
    ASSERT_FALSE(p.empty());
    const int width = static_cast<int>(p.front().size());
    long green = 0, cut = 0;
    for (std::size_t y = 232; y < p.size(); ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = p[y][static_cast<std::size_t>(x)];
            if (((c >> 8) & 0xFF) > 100 && ((c >> 16) & 0xFF) < 60 && (c & 0xFF) < 60) {
                ++green;
                if (x >= width - 8 - 17 - 8) ++cut;
            }
        }
    EXPECT_GT(green, 100);
    EXPECT_EQ(cut, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, SheetFitRun,
                         testing::Values(FitCase{"800", "800x600x24"}, FitCase{"1600", "1600x1000x24"}),
                         [](const testing::TestParamInfo<FitCase>& i) { return std::string("s") + i.param.name; });

}  // namespace
}  // namespace sheet_window::window_sheet_fit_tests
