// The input sheets' layout, read back from screenshots: texts stay inside
// the sheet, headers and units stay clear of their neighbours.

#include <string>

#include "sheets/fire_subsheets.h"
#include "sheets_fixture.h"
#include "shot_pixels.h"

namespace {

class SheetLayoutTest : public SheetTest {};

// The rock-wool option is wider than the protection board sheet: its
// melting point goes on a second line, every letter left of the sheet's
// right edge.
TEST_F(SheetLayoutTest, BoardOptionTextsInsideTheSheet) {
    int kind = 1;
    double d = 20, k2 = 0;
    Script("screenshot " + Shot("board_layout.png") + "\npress 9\n");
    Edit_Protection_Board_Sheet(kind, d, k2);
    const ::Shot shot = Load(Shot("board_layout.png"));
    const Origin o = Sheet_Origin(shot);
    const int right = Sheet_Right(shot);
    ASSERT_GE(o.x, 0);
    // The two options and the second line, above the thickness row; the
    // sheet's own frame (2 pixels) is left out.
    const Box options = Dark_Box(shot, o.x + 2, o.y + 2, right - 3, o.y + 62);
    ASSERT_FALSE(options.Empty());
    EXPECT_LT(options.x2, right - 8) << "letters reach the sheet's right edge";
    // The second line starts under the label, right of the button.
    const Box second = Dark_Box(shot, o.x + 2, o.y + 50, right - 3, o.y + 62);
    ASSERT_FALSE(second.Empty());
    EXPECT_GT(second.x1, o.x + 25);
}

}  // namespace
