#include "diagrams/table_prop_sheets.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "diagrams/property_records.h"
#include "diagrams/selection_archive.h"
#include "diagrams/table_storage.h"
#include "diagrams/table_props.h"
#include "platform/codepage.h"
#include "platform/keyfile.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/sheets.h"
#include "support/test_folder.h"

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

// A component table is special: its results list ("der Bauteile" as a fourth
// entry, chosen), the print limits and the window fields are inactive, so
// typed values never reach the set. A plain table switches between the limit
// page and the grid page, whose fields share the event codes 17 and 18.
TEST_F(TablePropSheets, SpecialTablesAndThePagesOfThePlainOne) {
    TableProps special("", TABLE_COMPONENTS, TABLE_MODE_COMPONENTS);
    special.limitPercent = 3;
    Set_Script_Text("set 18 50\nset 23 1\nset 14 9\npress 4\n");
    EXPECT_TRUE(Table_Props_Sheet(&special));
    EXPECT_EQ(special.limitPercent, 3.0f);
    EXPECT_EQ(special.mode, TABLE_MODE_COMPONENTS);
    EXPECT_FALSE(special.flags & TABLE_USER_WINDOW);

    TableProps plain("", 0);
    plain.limitPercent = 3;
    // Grid points: the grid page, where 18 is the spacing in x; back to the
    // nodes: the limit page, where 18 is the print limit in percent.
    Set_Script_Text("set 23 1\nset 8 0\nset 18 2.5\nset 23 0\nset 18 40\npress 4\n");
    EXPECT_TRUE(Table_Props_Sheet(&plain));
    EXPECT_EQ(plain.mode, TABLE_MODE_NODES);
    EXPECT_EQ(plain.gridSpacing[0], 2.5f);
    EXPECT_TRUE(plain.flags & TABLE_USER_SPACING);
    EXPECT_EQ(plain.limitPercent, 40.0f);
}

// Storing from the line sheet takes the sheet's values into the set first;
// a cancel afterwards restores the set but leaves the stored record.
TEST_F(TablePropSheets, LineSheetStoreThenCancel) {
    TestFolder folder;
    Reset_Psl_Archive();
    Reset_Key_Files();
    ::setenv("RUDA", folder.path().c_str(), 1);
    TableProps set("", TABLE_LINE);
    set.lineBits = LINE_EDGE_VALUES;
    // "Zwischenwerte" switched on, stored as "Linie", then cancelled.
    Set_Script_Text("set 23 1\npress 36\nset #1 Linie\npress 1\npress 2\n");
    EXPECT_FALSE(Table_Props_Sheet(&set));
    EXPECT_EQ(set.lineBits, LINE_EDGE_VALUES);
    const int desk = Open_Desk_Key_File();
    ASSERT_GE(desk, 0);
    VURKeyEntry entry;
    ASSERT_EQ(VURKeyFileSearch(desk, Table_Props_Key(set), "Linie", &entry), 0);
    std::array<unsigned char, TABLE_RECORD_SIZE> bytes{};
    ASSERT_EQ(VURKeyFileRead(&entry, bytes.data(), static_cast<int>(bytes.size())), 56);
    // The record keeps the line bits above the four bits of the extent.
    EXPECT_EQ(Table_Record_From_Bytes(bytes).modeBits >> 4, LINE_EDGE_VALUES | LINE_INTERMEDIATE_VALUES);
    Reset_Psl_Archive();
    Reset_Key_Files();
    ::unsetenv("RUDA");
}

// Both sheets draw buffered while they are activated and hand the drawing
// mode back as they found it (a caller drawing buffered stays buffered).
TEST_F(TablePropSheets, DrawingModeIsGivenBack) {
    for (const std::uint32_t flags : {0u, static_cast<unsigned>(TABLE_LINE)}) {
        TableProps set("", flags);
        const int before = pxBuff(-1);
        Set_Script_Text("press 4\n");
        EXPECT_TRUE(Table_Props_Sheet(&set));
        EXPECT_EQ(pxBuff(before), -1) << flags;
    }
}

}  // namespace
