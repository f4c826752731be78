#include <algorithm>
#include <string>

#include "ui/row_table.h"
#include "ui/ui_fixture.h"

namespace {

struct Row {
    double position;
    double value;
};

// One number input per row, bound to the record's position.
void lay_out(int, int area, int left, int y, void* record) {
    Add_Float_Input_to_View_Area(area, left + 60, y + 14, &static_cast<Row*>(record)->position, "%8.2f", 0x1000,
                                 BLACK_CI, nullptr);
}

class RowTableTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Reset_Row_Tables();
        area = Define_View_Area(0, 0, 400, 300, 0, 1);
        table = Define_Row_Table(area, 40, 10, 300, 20, sizeof(Row), lay_out);
        Set_Row_Table_Button(table, ROW_DELETE, 200, 2);
        Set_Row_Table_Button(table, ROW_DUPLICATE, 220, 2);
        Set_Row_Table_Button(table, ROW_APPEND, 200, 2);
        Set_Row_Table_Button(table, ROW_NUMBERS, 40, 14);
        const Row empty{0.0, 0.0};
        Set_Row_Table_Template(table, &empty);
    }
    void TearDown() override {
        Reset_Row_Tables();
        UiTest::TearDown();
    }
    void Fill(int n) {
        for (int i = 1; i <= n; ++i) {
            const Row r{static_cast<double>(i), 0.0};
            Append_Row_Table_Row(table, &r);
        }
    }
    void Redraw() {
        Clear_View_Area(area);
        Draw_Row_Table(table);
        Update_View_Area(area);
    }
    int HotSpots() {
        int n = 0;
        for (auto& i : View_Area_Record(area)->items) n += i->kind == VA_HOT_SPOT;
        return n;
    }
    std::vector<double> Positions() {
        std::vector<double> v;
        for (void* r = First_Row_Table_Row(table); r; r = Next_Row_Table_Row(table)) v.push_back(static_cast<Row*>(r)->position);
        return v;
    }
    int Click(int x, int y) {
        Set_Script_Text("click " + std::to_string(x) + " " + std::to_string(y));
        return Handle_Row_Table_Click(table);
    }
    int area = -1, table = -1;
};

TEST_F(RowTableTest, LimitTurnsDuplicatesIntoCrossedOutPicturesAndHidesAppend) {
    Set_Row_Table_Limit(table, 2);
    Fill(1);
    Redraw();
    EXPECT_EQ(HotSpots(), 3);  // delete, duplicate, append
    Fill(1);
    Redraw();
    EXPECT_EQ(HotSpots(), 2);  // the two delete buttons only
}

TEST_F(RowTableTest, DeleteDuplicateAppendByClicks) {
    Fill(3);
    Redraw();
    // Row 2 lies at y 60 ... 80: its delete button at x 210 ... 224, y 62 ... 78.
    EXPECT_EQ(Click(215, 70), 2);
    EXPECT_EQ(Positions(), (std::vector<double>{1, 3}));
    Redraw();
    EXPECT_EQ(Click(235, 50), 2);  // duplicate row 1: the copy follows it
    EXPECT_EQ(Positions(), (std::vector<double>{1, 1, 3}));
    Redraw();
    EXPECT_EQ(Click(220, 110), 2);  // append below the last row (y 100)
    EXPECT_EQ(Positions(), (std::vector<double>{1, 1, 3, 0}));
    Redraw();
    EXPECT_EQ(Click(15, 45), 1);  // inside, on no item
    EXPECT_EQ(M_LEFT, 0);
    EXPECT_EQ(Click(390, 290), 0);  // outside the table
}

TEST_F(RowTableTest, ButtonsShowTheHandWhileTheMouseIsOnThem) {
    Fill(1);
    Add_Row_Table_Column(table, 80, 20, 0, 1, nullptr, offsetof(Row, position));
    Redraw();
    struct Case {
        const char* name;
        int x, y, cursor;
    };
    // Row 1 at y 40 ... 60, the append button below it, the column button
    // round (80, 20); the band left of the row's fields has no button.
    const Case cases[] = {{"Delete", 215, 50, VA_HAND_CURSOR},
                          {"Duplicate", 235, 50, VA_HAND_CURSOR},
                          {"Append", 220, 70, VA_HAND_CURSOR},
                          {"Column", 80, 20, VA_HAND_CURSOR},
                          {"Band", 15, 45, 0}};
    for (const Case& c : cases) {
        static int seen;
        seen = 0;
        Set_Input_Wait_Tick([] { seen = std::max(seen, Mouse_Cursor_Shape()); });
        Set_Script_Text("move " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nmove 390 290");
        Wait_View_Area_Event(area);
        Set_Input_Wait_Tick(nullptr);
        EXPECT_EQ(seen, c.cursor) << c.name;
        EXPECT_EQ(Mouse_Cursor_Shape(), 0) << c.name;  // reset on leaving
    }
}

TEST_F(RowTableTest, DeletingTheOnlyRowPutsAppendAtTheTop) {
    Fill(1);
    Redraw();
    EXPECT_EQ(Click(215, 50), 2);
    EXPECT_EQ(Count_Row_Table_Rows(table), 0);
    Redraw();
    const ViewAreaItem& spot = *View_Area_Record(area)->items.back();
    ASSERT_EQ(spot.kind, VA_HOT_SPOT);
    EXPECT_EQ(spot.y1, 40 + 2);
    EXPECT_EQ(spot.x1, 10 + 200);
}

TEST_F(RowTableTest, FillAndSortColumns) {
    Fill(10);
    Add_Row_Table_Column(table, 80, 20, 0, 3, "%6.2f", offsetof(Row, position));
    Fill_Row_Table_Column(table, 0, 3, 5, 2.0, 0.5);
    EXPECT_EQ(Positions(), (std::vector<double>{1, 2, 2, 2.5, 3, 6, 7, 8, 9, 10}));
    Fill_Row_Table_Column(table, 0, 0, 0, 1.0, 2.0);
    EXPECT_EQ(Positions(), (std::vector<double>{1, 3, 5, 7, 9, 11, 13, 15, 17, 19}));
    Sort_Row_Table_Column(table, 0, false);
    EXPECT_EQ(Positions().front(), 19);
    // Through the column menu: "Spalte sortieren" > "aufsteigend".
    Redraw();
    Set_Script_Text("click 80 20\nmenu 1\nmenu 1");
    EXPECT_EQ(Handle_Row_Table_Click(table), 1);
    EXPECT_EQ(Positions(), (std::vector<double>{1, 3, 5, 7, 9, 11, 13, 15, 17, 19}));
}

TEST_F(RowTableTest, FillSheetAppliesARowRange) {
    Fill(10);
    Add_Row_Table_Column(table, 80, 20, 0, 3, "%6.2f", offsetof(Row, position));
    Set_Script_Text("set 3 2\nset 4 3\nset 5 5\nset #5 2\nset #6 0.5\npress 1");
    EXPECT_TRUE(Fill_Row_Table_Column_Sheet(table, 0));
    EXPECT_EQ(Positions(), (std::vector<double>{1, 2, 2, 2.5, 3, 6, 7, 8, 9, 10}));
    Set_Script_Text("set #5 7\npress 2");
    EXPECT_FALSE(Fill_Row_Table_Column_Sheet(table, 0));
    EXPECT_EQ(Positions()[0], 1);
}

// The cursor keys that end an in-place edit walk it to the same field of
// the row below or above. Row n lies at y 40 + 20 (n - 1), its field's
// baseline 14 lower, at x 70; the area is 300 pixels high.
TEST_F(RowTableTest, CursorKeysWalkTheEditDownAndScrollAtTheBottom) {
    Fill(14);
    Redraw();
    // Row 12's field at 274. Down: row 13 at 294 is still inside; from
    // there row 14 (314) lies below the bottom, so the area scrolls by a row.
    Set_Script_Text("click 72 270\ntype 12.5\nkey Down\ntype 13.5\nkey Down\ntype 14.5");
    EXPECT_EQ(Handle_Row_Table_Click(table), 1);
    EXPECT_EQ(Positions(), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12.5, 13.5, 14.5}));
    EXPECT_EQ(View_Area_Record(area)->scroll_y, 20);
    EXPECT_EQ(M_LEFT, 0);
    EXPECT_EQ(Script_Peek(), nullptr);
}

TEST_F(RowTableTest, CursorKeysWalkTheEditUpAndScrollAtTheTop) {
    Fill(20);
    Redraw();
    View_Area_Record(area)->scroll_y = 40;
    Update_View_Area(area);
    // Row 3's field at 94 - 40 = 54 on the screen. Up: row 2 at 34; from
    // there row 1 would lie within 9 pixels of the top, so the area scrolls
    // up by a row first. Up on row 1 ends the walk.
    Set_Script_Text("click 72 50\ntype 3.5\nkey Up\ntype 2.5\nkey Up\ntype 1.5\nkey Up\ntype 9");
    EXPECT_EQ(Handle_Row_Table_Click(table), 1);
    const std::vector<double> positions = Positions();
    EXPECT_EQ(std::vector<double>(positions.begin(), positions.begin() + 4), (std::vector<double>{1.5, 2.5, 3.5, 4}));
    EXPECT_EQ(View_Area_Record(area)->scroll_y, 20);
    ASSERT_NE(Script_Peek(), nullptr);
    EXPECT_EQ(Script_Peek()->text, "9");
}

TEST_F(RowTableTest, WalkEndsAtTheFirstAndTheLastRow) {
    Fill(3);
    // A column button right above the first row's field: a walk up from
    // row 1 must not press it.
    Add_Row_Table_Column(table, 72, 30, 0, 1, nullptr, offsetof(Row, position));
    Redraw();
    Set_Script_Text("click 72 50\ntype 0.5\nkey Up\nmenu 1\nmenu 1");
    EXPECT_EQ(Handle_Row_Table_Click(table), 1);
    EXPECT_FALSE(LogHas("[menu]"));
    ASSERT_NE(Script_Peek(), nullptr);
    EXPECT_EQ(Script_Peek()->kind, ScriptKind::Menu);
    Set_Script_Text("click 72 90\ntype 3.5\nkey Down\ntype 9");
    EXPECT_EQ(Handle_Row_Table_Click(table), 1);
    EXPECT_EQ(Positions(), (std::vector<double>{0.5, 2, 3.5}));
    EXPECT_EQ(M_LEFT, 0);
    ASSERT_NE(Script_Peek(), nullptr);
    EXPECT_EQ(Script_Peek()->text, "9");
}

TEST_F(RowTableTest, RowNumbersAndSlots) {
    Fill(2);
    const Row foreign{};
    EXPECT_EQ(Row_Table_Row_Number(table, &foreign), 0);
    void* second = Next_Row_Table_Row(table) ? nullptr : nullptr;
    First_Row_Table_Row(table);
    second = Next_Row_Table_Row(table);
    EXPECT_EQ(Row_Table_Row_Number(table, second), 2);
    for (int i = 1; i < ROW_TABLE_SLOTS; ++i) EXPECT_GE(Define_Row_Table(area, 0, 0, 10, 10, 8, nullptr), 0);
    EXPECT_EQ(Define_Row_Table(area, 0, 0, 10, 10, 8, nullptr), -1);
    Free_Row_Tables(area);
    EXPECT_EQ(Count_Row_Table_Rows(table), 0);
    EXPECT_EQ(Define_Row_Table(area, 0, 0, 10, 10, 8, nullptr), 0);
}

}  // namespace
