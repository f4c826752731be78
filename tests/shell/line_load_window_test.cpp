// The line-load sheet in a window of 800 x 600 and 1 600 x 1 000 by mouse
// and keys: what its
// fields and lists show after the user chose another kind of load or
// another action, against what they show once the user has entered the
// same by hand.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "window_run.h"

namespace line_load_window_tests {
namespace {

// The sheet opens at the same place on both screens.
class LineLoadWindow : public sheet_window::SheetWindowRun, public testing::WithParamInterface<const char*> {
public:
    std::string ScreenSize() const override { return std::string(GetParam()) + "x24"; }
    std::string Shot_Name(const std::string& what) const { return "line-load-" + what + "-" + GetParam() + ".png"; }

    // The inside of a box of the sheet in the framebuffer of a wait, its
    // frame left out.
    struct Box {
        int x1, y1, x2, y2;
    };
    std::vector<std::uint32_t> Inside(int wait, const Box& b) const {
        const auto p = Pixels(wait);
        std::vector<std::uint32_t> out;
        for (int y = b.y1; y <= b.y2 && y < static_cast<int>(p.size()); ++y)
            for (int x = b.x1; x <= b.x2 && x < static_cast<int>(p[static_cast<std::size_t>(y)].size()); ++x)
                out.push_back(p[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
        return out;
    }
    // The ink of a box: which pixels differ from its background (its first
    // pixel), whatever the colours of the text and the box.
    std::vector<bool> Ink(int wait, const Box& b) const {
        const auto inside = Inside(wait, b);
        std::vector<bool> ink;
        for (std::uint32_t c : inside) ink.push_back(c != inside.front());
        return ink;
    }
    static long Count(const std::vector<bool>& ink) {
        long n = 0;
        for (bool b : ink) n += b;
        return n;
    }
    static long Mismatch(const std::vector<bool>& a, const std::vector<bool>& b) {
        if (a.size() != b.size()) return -1;
        long n = 0;
        for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
        return n;
    }

    // "Linienlast erzeugen" from the create button's menu: the sheet at the
    // top left of the screen.
    int Open_Sheet() {
        Click(58, 22);
        return Click(57, 63);
    }
    // An entry of a list that drops below its box (rows of 18 pixels).
    int Choose(int box_y, int row) {
        Click(280, box_y);
        return Click(220, box_y + 19 + 18 * row);
    }
    static constexpr int KIND = 108, ACTION = 144, LOAD_CASE = 174;
    // The two ordinate fields and the load-case box.
    static constexpr Box QA{67, 336, 152, 353}, QE{287, 336, 372, 353}, LF{167, 166, 375, 183};
};

// Self weight chosen by mouse starts at the unit weight of the component's
// timber: the roof beam is of GL24h, rho_mean = 420 kg/m3 (EN 14080:2013,
// Table 5), 4.2 kN/m3 with g = 10 m/s2. Its greyed end shows the same value
// (self weight is uniform), before and after the value is typed, not the
// 10.000 of the line load before.
TEST_P(LineLoadWindow, SelfWeightChosenByMouseShowsTheTimbersUnitWeightAtBothEnds) {
    Start("two-span");
    Begin();
    Open_Sheet();
    const int chosen = Choose(KIND, 1);
    Shot(chosen, Shot_Name("self-weight"));
    // The same value typed by hand, the field left by a click on the
    // sheet's face.
    Click(110, 344);
    Keys({"4", "period", "2"});
    const int typed = Click(300, 420);
    Shot(typed, Shot_Name("self-weight-typed"));
    EXPECT_TRUE(Inside(chosen, QA) == Inside(typed, QA)) << "the unit weight shown is not 4.200";
    for (int wait : {chosen, typed}) {
        const auto qa = Ink(wait, QA), qe = Ink(wait, QE);
        ASSERT_GT(Count(qa), 50);
        EXPECT_LT(Mismatch(qa, qe), Count(qa) / 10) << "the greyed end does not show the unit weight";
    }
}

// Another action chosen shows its first load case in the load-case box,
// though the load case chosen before stood further down the last action's
// list: snow "2: Schnee" has three load cases, the wind "3: Wind" one.
TEST_P(LineLoadWindow, ActionChosenByMouseShowsTheLoadCaseTheLoadGoesTo) {
    Start("two-span");
    Begin();
    Open_Sheet();
    Choose(ACTION, 1);
    Choose(LOAD_CASE, 2);
    const int wind = Choose(ACTION, 2);
    Shot(wind, Shot_Name("wind"));
    ASSERT_GT(Count(Ink(wind, LF)), 30) << "the load-case box is empty";
    // Its only load case chosen by hand.
    const int picked = Choose(LOAD_CASE, 0);
    EXPECT_TRUE(Inside(wind, LF) == Inside(picked, LF)) << "the load-case box shows another load case";
}

INSTANTIATE_TEST_SUITE_P(Screens, LineLoadWindow, testing::Values("800x600", "1600x1000"));

}  // namespace
}  // namespace line_load_window_tests
