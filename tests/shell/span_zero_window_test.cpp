// A span of 0 typed into a section's sheet in a window of 800 x 600 and
// left by Tab, by Return or by a click on OK at once: each way the same
// message names the length and the sheet stays open for its correction.
// The click that left the field does not confirm the message unseen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window_run.h"

namespace span_zero_window_tests {
namespace {

class SpanZeroWindow : public sheet_window::SheetWindowRun, public testing::WithParamInterface<const char*> {
public:
    std::string ScreenSize() const override { return "800x600x24"; }
};

// The sheet "ABSCHNITT 1" opened from the object tree: its length field and
// its OK button where a sheet of 800 x 600 puts them.
constexpr int kTreeSection[2] = {150, 94}, kLengthField[2] = {165, 116}, kOk[2] = {643, 568};

TEST_P(SpanZeroWindow, EveryWayOutOfTheFieldGivesTheSameMessageAndTheSheetStays) {
    const std::string message = "[note] unzulässige Werte:\nAbschnittslänge = 0 m";
    const char* way = GetParam();
    {
        Start("two-span", "171");
        const int first = Begin();
        ASSERT_GT(first, 0);
        const int opened = DoubleClick(kTreeSection[0], kTreeSection[1]);
        Click(kLengthField[0], kLengthField[1]);
        int wait = 0;
        if (std::string(way) == "OK") {
            Keys({"0"});
            wait = Click(kOk[0], kOk[1]);
        } else {
            wait = Keys({"0", way});
        }
        Shot(wait, std::string("span-zero-") + way + "-800.png");
        const std::string log = Log();
        const std::size_t at = log.find(message);
        ASSERT_NE(at, std::string::npos) << log;
        EXPECT_EQ(log.find(message, at + 1), std::string::npos) << "once";
        // The message confirmed: the sheet is still there, its title bar as
        // when it opened.
        wait = Keys({"Return"});
        const auto before = Pixels(opened), after = Pixels(wait);
        ASSERT_GT(before.size(), 10u);
        ASSERT_GT(after.size(), 10u);
        EXPECT_EQ(after[10][400], before[10][400]);
        EXPECT_NE(after[10][400], Pixels(first)[10][400]) << "the main window's top differs from a sheet's title";
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, SpanZeroWindow, testing::Values("Tab", "Return", "OK"));

}  // namespace
}  // namespace span_zero_window_tests
