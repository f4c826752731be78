// The counts of load cases in the load-structure assistant, in a window of
// 800 x 600 under Xvfb: a count entered by a click or reached by Tab shows
// its value marked in the selection colour until the first key, never an
// empty box with a cursor; Tab without typing keeps the value and goes on.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "window_run.h"

namespace window_counts_field_tests {
namespace {

class CountsField800 : public sheet_window::SheetWindowRun {
public:
    std::string ScreenSize() const override { return "800x600x24"; }
    // Pixels of the selection colour (49, 106, 197) in the box of the
    // count at (x, y).
    long Marked(int wait, int x, int y) const {
        const auto p = Pixels(wait);
        long n = 0;
        for (int yy = y - 9; yy <= y + 9; ++yy)
            for (int xx = x - 20; xx <= x + 20; ++xx)
                n += (p[static_cast<std::size_t>(yy)][static_cast<std::size_t>(xx)] & 0xFFFFFF) == 0x316AC5u;
        return n;
    }
};

TEST_F(CountsField800, ACountReachedByTabShowsItsValueMarked) {
    Start_New();
    ASSERT_GT(Begin(), 0);
    // The assistant's step "Belastung" opens the load-structure assistant;
    // "weiter" shows the counts, "ständige Lasten" at (286, 204) and the
    // next three 41, 59 and 77 pixels below it.
    Click(601, 245);
    Click(463, 472);
    const int clicked = Click(286, 204);
    Shot(clicked, "counts-clicked-800.png");
    EXPECT_GT(Marked(clicked, 286, 204), 20);
    const int tabbed = Keys({"1", "Tab"});
    Shot(tabbed, "counts-tabbed-800.png");
    EXPECT_GT(Marked(tabbed, 286, 245), 20) << "the next count shows its value marked";
    EXPECT_EQ(Marked(tabbed, 286, 204), 0);
    const int again = Keys({"Tab"});
    EXPECT_GT(Marked(again, 286, 263), 20) << "Tab without typing goes on";
    EXPECT_EQ(Marked(again, 286, 245), 0);
}

}  // namespace
}  // namespace window_counts_field_tests
