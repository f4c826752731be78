#include "diagrams/table_prop_sheets.h"

#include <gtest/gtest.h>

#include "diagrams/property_records.h"
#include "diagrams/table_props.h"
#include "platform/codepage.h"
#include "platform/log.h"
#include "platform/script.h"
#include "platform/sheets.h"

namespace {

class TablePropSheets : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Table_Sheets();
        Platform_Log_Clear();
    }
    void TearDown() override { Set_Script_Text(""); }
    static bool logged(const std::string& utf8) {
        for (const std::string& e : Platform_Log_Entries())
            if (e.find(utf8) != std::string::npos) return true;
        return false;
    }
};

TEST_F(TablePropSheets, UserWindowAndLimitsOnOk) {
    TableProps set("", 0);
    set.limitPercent = 5;
    Set_Script_Text("set 7 0\nset 14 2\nset 13 -3\nset 18 12.5\npress 4\n");
    EXPECT_TRUE(Table_Props_Sheet(&set));
    EXPECT_TRUE(set.flags & TABLE_USER_WINDOW);
    // The window is ordered: x from -3 to 2.
    EXPECT_EQ(set.window.xmin, -3.0f);
    EXPECT_EQ(set.window.xmax, 2.0f);
    EXPECT_EQ(set.window.empty, 0);
    EXPECT_EQ(set.limitPercent, 12.5f);
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
}

TEST_F(TablePropSheets, NegativeGridSpacingIsRefused) {
    TableProps set("", 0, 1);  // grid points: the grid page
    Set_Script_Text("set 8 0\nset 18 -1\nset 17 0.25\npress 4\n");
    EXPECT_TRUE(Table_Props_Sheet(&set));
    EXPECT_TRUE(logged("Der Differenzwert muß"));
    EXPECT_EQ(set.gridSpacing[0], 1.0f);
    EXPECT_EQ(set.gridSpacing[1], 0.25f);
    EXPECT_TRUE(set.flags & TABLE_USER_SPACING);
}

TEST_F(TablePropSheets, CancelRestoresTheSet) {
    TableProps set("", 0);
    set.limitAbsolute = 7;
    Set_Script_Text("set 7 0\nset 14 4\nset 17 99\npress 6\n");
    EXPECT_FALSE(Table_Props_Sheet(&set));
    EXPECT_EQ(set.limitAbsolute, 7.0f);
    EXPECT_FALSE(set.flags & TABLE_USER_WINDOW);
    EXPECT_EQ(set.window.xmin, 0.0f);
}

TEST_F(TablePropSheets, LineSheetKeepsInactiveChoices) {
    TableProps set("", TABLE_LINE);
    set.lineBits = LINE_EDGE_VALUES;  // no intermediate values: the choice list is inactive
    Set_Script_Text("set 25 1\npress 4\n");
    EXPECT_TRUE(Table_Props_Sheet(&set));
    EXPECT_EQ(set.lineBits & LINE_VALUE_CHOICE, 0u);
    // With intermediate values switched on, "optimiert" can be chosen.
    Set_Script_Text("set 23 1\nset 25 1\npress 4\n");
    EXPECT_TRUE(Table_Props_Sheet(&set));
    EXPECT_EQ(set.lineBits & (LINE_INTERMEDIATE_VALUES | LINE_VALUE_CHOICE), LINE_INTERMEDIATE_VALUES | 0x100u);
    EXPECT_TRUE(set.lineBits & LINE_EDGE_VALUES);
}

TEST_F(TablePropSheets, EditingTheDefaultRecordMakesANewOne) {
    Install_Table_Prop_Sheets();
    TablePropsRecord* def = Table_Default_Record();
    const TablePropsRecord before = *def;
    Set_Script_Text("press 6\n");
    EXPECT_EQ(Table_Record_Ops.edit(def, 0), nullptr);
    Set_Script_Text("set 18 33\npress 4\n");
    void* edited = Table_Record_Ops.edit(def, 0);
    ASSERT_NE(edited, nullptr);
    ASSERT_NE(edited, static_cast<void*>(def));
    EXPECT_EQ(static_cast<TablePropsRecord*>(edited)->limitPercent, 33.0f);
    EXPECT_TRUE(Table_Records_Equal(*def, before));
    Table_Record_Ops.free(edited);
    EXPECT_EQ(Table_Record_Ops.edit(nullptr, 0), nullptr);
    Set_Table_Record_Edit_Hook(nullptr);
}

}  // namespace
