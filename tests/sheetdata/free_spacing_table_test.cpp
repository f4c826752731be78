// The free-spacing table of the spacing sheet as a row table: its layout
// and the rows read back into the working copy.

#include "sheetdata/free_spacing_table.h"

#include <gtest/gtest.h>

#include "platform/screen.h"
#include "sheetdata/segment_values.h"
#include "ui/row_table.h"
#include "ui/view_area.h"

namespace {

class FreeSpacingTableTest : public ::testing::Test {
protected:
    int area = -1;
    void SetUp() override {
        Reset_Screen();
        Reset_View_Areas();
        Reset_Row_Tables();
        Reset_Free_Spacing_Table();
        Reset_Segment_Sheet_Values();
        area = Define_View_Area(0, 0, 400, 600, 0, 1);
    }
    void TearDown() override {
        Reset_Row_Tables();
        Reset_View_Areas();
        Reset_Free_Spacing_Table();
        Reset_Segment_Sheet_Values();
    }
};

// Rows 50, 100, 100 mm: fasteners at 0.05, 0.15 and 0.25 m, three of them,
// a1 = 50 mm (the first distance takes part in the minimum).
TEST_F(FreeSpacingTableTest, RowsOfTheTableBecomeTheFreePositions) {
    const int slot = Define_Free_Spacing_Table(area);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(Free_Spacing_Table_State().Free_Spacing_Table, slot);
    const RowTable& t = Row_Tables[static_cast<std::size_t>(slot)];
    EXPECT_EQ(t.top, 200);
    EXPECT_EQ(t.left, 35);
    EXPECT_EQ(t.right, 185);
    EXPECT_EQ(t.row_height, 20);
    EXPECT_EQ(t.limit, 999);
    EXPECT_TRUE(t.on[ROW_DELETE] && t.on[ROW_DUPLICATE] && t.on[ROW_APPEND] && t.on[ROW_NUMBERS]);
    EXPECT_EQ(t.dx[ROW_DUPLICATE], 19);
    EXPECT_EQ(t.dy[ROW_NUMBERS], 10);

    for (double row : {50.0, 100.0, 100.0}) Append_Row_Table_Row(slot, &row);
    Draw_Row_Table(slot);
    int inputs = 0;
    for (const auto& item : View_Area_Record(area)->items)
        if (item->kind == VA_NUMBER_INPUT) {
            ++inputs;
            EXPECT_EQ(item->x1, 35 + 50);
            EXPECT_EQ(item->text, "%5.0f");
        }
    EXPECT_EQ(inputs, 3);

    Read_Free_Spacing_Table(slot);
    const SegmentSheetValues& w = Segment_Sheet_Values();
    EXPECT_EQ(w.count, 3);
    EXPECT_NEAR(w.free_positions[0], 0.05, 1e-12);
    EXPECT_NEAR(w.free_positions[1], 0.15, 1e-12);
    EXPECT_NEAR(w.free_positions[2], 0.25, 1e-12);
    EXPECT_EQ(w.distances[0], 50);
}

}  // namespace
