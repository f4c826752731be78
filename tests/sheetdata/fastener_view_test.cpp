// A fastener's picture and a value list as items of a view area.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "sheetdata/fastener_view.h"
#include "ui/view_area.h"

namespace {

class FastenerViewTest : public ::testing::Test {
protected:
    int area = -1;
    void SetUp() override {
        Reset_View_Areas();
        area = Define_View_Area(0, 0, 400, 600, 0, 1);
        ASSERT_GE(area, 0);
    }
    void TearDown() override { Reset_View_Areas(); }
    const std::vector<std::unique_ptr<ViewAreaItem>>& items() const { return View_Area_Record(area)->items; }
};

// The picture spans 153 x 100 pixels from (x, y); the next free position is
// 10 pixels below it. Kinds without a picture add nothing.
TEST_F(FastenerViewTest, PictureOfAKindIsABitmapItem) {
    EXPECT_EQ(Draw_Fastener_Picture(14, area, 10, 20, 7), 130);
    ASSERT_EQ(items().size(), 1u);
    const ViewAreaItem& picture = *items()[0];
    EXPECT_EQ(picture.kind, VA_BITMAP);
    EXPECT_EQ(picture.text, "SPAX_Voll.bmp");
    EXPECT_EQ(picture.x1, 10);
    EXPECT_EQ(picture.y1, 20);
    EXPECT_EQ(picture.x2, 163);
    EXPECT_EQ(picture.y2, 120);
    for (FastenerKind kind : {1, -2, -1, 43, 44, 47}) EXPECT_EQ(Draw_Fastener_Picture(kind, area, 0, 0, 0), 0);
    EXPECT_EQ(items().size(), 1u);
}

// The rows' first words colour the items; the chosen row's value is the
// answer. Bad indexes, too few items or too many rows add nothing.
TEST_F(FastenerViewTest, ValueListChoiceReturnsTheValueOfTheChosenRow) {
    const ValueListRow rows[] = {{3, 0, 100}, {4, 0, 200}, {5, 0, 300}};
    std::array<ChoiceItem, 4> list{};
    int index = 1;
    EXPECT_EQ(Add_Value_List_Choice(area, 0, 0, rows, list, 0, 10, &index, nullptr), 200);
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0]->kind, VA_LIST_CHOICE);
    EXPECT_EQ(items()[0]->aux2, 3);
    EXPECT_EQ(list[0].colour, 3);
    EXPECT_EQ(list[2].colour, 5);
    EXPECT_EQ(list[3].colour, 0);

    struct Case { std::size_t rows; std::size_t items; int index; bool has_index; };
    const Case bad[] = {{3, 4, 3, true}, {3, 4, -1, true}, {3, 4, 0, false}, {3, 2, 0, true}, {100, 100, 0, true}};
    for (const Case& c : bad) {
        std::vector<ValueListRow> r(c.rows);
        std::vector<ChoiceItem> i(c.items);
        int at = c.index;
        EXPECT_EQ(Add_Value_List_Choice(area, 0, 0, r, i, 0, 10, c.has_index ? &at : nullptr, nullptr), -1)
            << c.rows << " rows, " << c.items << " items, index " << c.index;
    }
    EXPECT_EQ(items().size(), 1u);
}

}  // namespace
