// The text block of the result tables' settings.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "diagrams/result_tables.h"
#include "diagrams/table_settings.h"

namespace {

// Settings blocks are written to and read from temporary files here, and the tests compare the
// text, the live settings of a table and the record behind them. `Stream` is rewound after being
// filled, so a reader starts at its first character, and `all` rewinds again to return everything
// written. The tables are shared by the process, so the fixture resets them around each test.
struct Stream {
    std::FILE* f = std::tmpfile();
    explicit Stream(const std::string& text = "") {
        std::fputs(text.c_str(), f);
        std::rewind(f);
    }
    ~Stream() { std::fclose(f); }
    std::string all() {
        std::rewind(f);
        std::string s;
        for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
        return s;
    }
};

class TableSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Reset_Result_Tables(); }
    void TearDown() override { Reset_Result_Tables(); }
    static const TablePropsRecord& record0() {
        return *static_cast<const TablePropsRecord*>(Result_Table_Record(0).record);
    }
};

TEST_F(TableSettingsTest, WritesThreeTablesWithTheirBlockEnds) {
    Stream s;
    // Shifting 0x401070 right by four gives the line bits 0x40107.
    ASSERT_EQ(Write_Result_Tables_State(s.f), 1);
    // Table 0 carries its own settings (no part heading rows); tables 1 and 2
    // hold no settings.
    EXPECT_EQ(s.all(), "\n3\n1 0xa 0x0 0x401070\n0 0\n#\n\n#\n\n#\n");
    Stream one;
    ASSERT_EQ(Write_Result_Table_State(one.f, 0), 1);
    EXPECT_EQ(one.all(), "1 0xa 0x0 0x401070\n0 0\n#\n");
    // Valid table indexes are 0 to 2.
    EXPECT_EQ(Write_Result_Table_State(one.f, 3), 0);
}

TEST_F(TableSettingsTest, ReadingTableZeroKeepsItsHeadingsOff) {
    // lineBits 0x103 without the no-heading bit, limits 5 % and 0.1; text
    // after the record is skipped up to the block end.
    Stream s("1\n1 0xa 0x0 0x1030\n5 0.1 extra text\n#\n");
    ASSERT_EQ(Read_Result_Tables_State(s.f), 1);
    // 0x1030 shifted right by four is 0x103; the no-heading bit is added on reading, although the
    // text lacks it.
    EXPECT_EQ(Result_Table(0)->lineBits, 0x103u | TABLE_NO_PART_HEADINGS);
    EXPECT_EQ(record0().modeBits, (0x103u | TABLE_NO_PART_HEADINGS) << 4);
    EXPECT_FLOAT_EQ(Result_Table(0)->limitPercent, 5.0f);
    // Reading must give table 0 a record of its own, or the change would reach the shared default.
    EXPECT_NE(Result_Table_Record(0).record, Line_Table_Default_Record());
    // The kind's default record is untouched.
    EXPECT_EQ(Line_Table_Default_Record()->modeBits, 0x1070u);
}

struct BlockCase {
    const char* name;
    const char* text;
    int result;
    float limit;  // table 0's percent limit afterwards
};

class TableSettingsBlock : public TableSettingsTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(TableSettingsBlock, Cases) {
    const BlockCase& c = GetParam();
    Result_Table(0)->limitPercent = 7;
    // The live settings and their record both get 7, so an unchanged limit proves that the text
    // was not taken over.
    Result_Table(0)->toRecord(static_cast<TablePropsRecord*>(Result_Table_Record(0).record));
    Stream s(c.text);
    EXPECT_EQ(Read_Result_Tables_State(s.f), c.result);
    EXPECT_FLOAT_EQ(Result_Table(0)->limitPercent, c.limit);
}

// Counts of zero or less succeed without reading on; four exceeds the three tables. With
// "MissingBlockEnd" the call fails, but the limit is already 3, because the record is taken before
// its end mark is looked for.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableSettingsBlock,
    ::testing::Values(BlockCase{"ZeroCount", "0\n1 0xa 0x0 0x1030\n3 0\n#\n", 1, 7},
                      BlockCase{"NegativeCount", "-2\n", 1, 7},
                      BlockCase{"CountFourRefused", "4\n1 0xa 0x0 0x1030\n3 0\n#\n", 0, 7},
                      BlockCase{"NoCount", "x", 0, 7},
                      BlockCase{"TwoTables", "2\n1 0xa 0x0 0x1030\n3 0\n#\n0\n#\n", 1, 3},
                      BlockCase{"BadRecordKeepsTheOld", "1\n1 0xa\n#\n", 0, 7},
                      BlockCase{"MissingBlockEnd", "1\n1 0xa 0x0 0x1030\n3 0\n", 0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableSettingsTest, EditWithoutASheetChangesNothing) {
    // With no hook set there is nothing to edit with, so even a valid table returns 0.
    EXPECT_EQ(Edit_Result_Table_Props(0), 0);
    EXPECT_EQ(Edit_Result_Table_Props(5), 0);
    Set_Table_Record_Edit_Hook([](void* record, bool line, int) -> void* {
        if (!line) return nullptr;
        static_cast<TablePropsRecord*>(record)->limitAbsolute = 2.5f;
        return record;
    });
    EXPECT_EQ(Edit_Result_Table_Props(0), 1);
    // The hook changed only the record, so the live settings must have been reloaded from it.
    EXPECT_FLOAT_EQ(Result_Table(0)->limitAbsolute, 2.5f);
    // The hook outlives the test unless cleared.
    Set_Table_Record_Edit_Hook(nullptr);
}

}  // namespace
