// The sheet "Skalierungen" run by scripts.

#include "sheets/scale_sheet.h"

#include "model/scale_settings.h"
#include "sheets_fixture.h"

namespace {

class ScaleSheetTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        redraws() = 0;
        Model_Edit_Hooks().request_redraw = [](int kind) { redraws() |= 1 << kind; };
    }
    static int& redraws() {
        static int kinds = 0;
        return kinds;
    }
};

TEST_F(ScaleSheetTest, CancelKeepsTheRecordOkStoresClampedCopies) {
    ScaleSettings record;
    record.factors = {1.0, 3.0, 1.0, 1.0, 1.0};  // point loads beyond the range
    Set_Script_Text("set 1 1.5\npress 13");
    EXPECT_EQ(Edit_Scale_Settings(record), 0);
    EXPECT_DOUBLE_EQ(record.factors[1], 3.0);
    EXPECT_EQ(redraws(), 0);
    Set_Script_Text("set 2 0.5\npress 15");
    EXPECT_EQ(Edit_Scale_Settings(record), 1);
    EXPECT_DOUBLE_EQ(record.factors[1], 2.0);  // brought into 0.2 ... 2.0
    EXPECT_DOUBLE_EQ(record.factors[2], 0.5);
    // Both areas, graphics and results, are redrawn (kind 2 of the main loop).
    EXPECT_EQ(redraws(), 1 << 2);
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
}

// OK stands at the sheet's right edge on the row of cancel and help, the
// whole 48-pixel button inside the 296-pixel sheet: a click 4 pixels inside
// the right edge confirms.
TEST_F(ScaleSheetTest, OkStandsAtTheRightEdgeInsideTheSheet) {
    ScaleSettings record;
    const int x1 = NPIXEL_X / 2 - 148, y1 = NPIXEL_Y / 2 - 125;
    Set_Script_Text("click " + std::to_string(x1 + 292) + " " + std::to_string(y1 + 235) + "\npress 13");
    EXPECT_EQ(Edit_Scale_Settings(record), 1);
}

}  // namespace
