// The shipped table-format file: every format the result tables, plots,
// curves and view info tables look up is there, and every template takes
// exactly the arguments its writer passes.

#include <gtest/gtest.h>

#include <string>

#include "diagrams/result_tables.h"
#include "diagrams/table_formats.h"

namespace {

class ShippedFormats : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Table_Formats();
        testing::internal::CaptureStdout();
        loaded = TableFormat::readTableFormatFile(std::string(BRTH_DATA_DIR) + "/BORTTAB.DEF");
        messages = testing::internal::GetCapturedStdout();
    }
    void TearDown() override { Reset_Table_Formats(); }
    bool loaded = false;
    std::string messages;

    static std::string kindsOf(const TableFormatLine& l) { return FormatTemplate::parse(l.text).kinds(); }
};

TEST_F(ShippedFormats, EveryBlockIsRead) {
    ASSERT_TRUE(loaded);
    EXPECT_EQ(messages, "");  // no block refused
    EXPECT_GE(TableFormat::names().size(), 90u);
}

TEST_F(ShippedFormats, ResultTablesTakeTheirRows) {
    for (const ResultTableDescriptor& d : Result_Table_Descriptors()) {
        const int mode = d.table == 0 ? 0 : 3;
        SCOPED_TRACE(std::string(d.formatName) + std::to_string(mode));
        TableFormat* f = TableFormat::findNumbered(d.formatName, mode);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->templatesOk());
        const int n = static_cast<int>(Holzprv_Column_Set(d.resultId).size());
        ASSERT_GT(n, 0);
        // A line table's rows hold the station and the codes, row 0 with the
        // node letter; a support row the support letter; a fastener row none.
        const std::string values(static_cast<std::size_t>(mode == 0 ? n + 1 : n), 'f');
        ASSERT_GE(f->rows.size(), 1u);
        EXPECT_EQ(kindsOf(f->rows[0]), (d.table == 2 ? "" : "i") + values);
        if (mode == 0) {
            ASSERT_EQ(f->rows.size(), 2u);
            EXPECT_EQ(kindsOf(f->rows[1]), values);
        }
        // The footer's minimum and maximum lines take one number per column.
        ASSERT_EQ(f->footer[1].size(), 2u);
        for (const auto& line : f->footer[1]) EXPECT_EQ(line.templ.kinds(), values);
        // Heads and units line up with the rows.
        ASSERT_EQ(f->columnHead[0].size(), 1u);
        std::string row;
        ASSERT_TRUE(FormatTemplate::parse(f->rows[0].text)
                        .format(d.table == 2 ? std::vector<FormatArg>(values.size(), 1.5)
                                             : [&] {
                                                   std::vector<FormatArg> a{static_cast<long long>('A')};
                                                   a.insert(a.end(), values.size(), 1.5);
                                                   return a;
                                               }(),
                                row));
        EXPECT_EQ(f->columnHead[0][0].text.size(), row.size());
        EXPECT_EQ(f->columnHead[1][0].text.size(), row.size());
    }
}

TEST_F(ShippedFormats, PlotsCurvesAndInfoTables) {
    for (const ResultPlotDescriptor& p : Result_Plot_Descriptors()) {
        SCOPED_TRACE(p.formatName);
        EXPECT_NE(TableFormat::find(p.formatName), nullptr);
        for (int i = 0; i < p.curveCount; ++i) {
            TableFormat* c = TableFormat::find(p.curves[i]->formatName);
            ASSERT_NE(c, nullptr) << p.curves[i]->formatName;
            // Cells 0 and 1 take the minimum and the maximum.
            for (int cell : {0, 1}) {
                int group = 2, line = cell;
                ASSERT_TRUE(TableFormat::findCell(c, cell, group, line));
                EXPECT_EQ(c->header[static_cast<std::size_t>(group)][static_cast<std::size_t>(line)].templ.kinds(), "f");
            }
        }
    }
    TableFormat* n3 = TableFormat::find("FEViewNode3DInfo");
    ASSERT_NE(n3, nullptr);
    EXPECT_EQ(n3->header[0][0].templ.kinds(), "s");
    ASSERT_EQ(n3->rows.size(), 3u);
    EXPECT_EQ(kindsOf(n3->rows[0]), "fff");
    EXPECT_EQ(kindsOf(n3->rows[1]), "");
    EXPECT_EQ(kindsOf(n3->rows[2]), "is");
    TableFormat* n2 = TableFormat::find("FEViewNode2DInfo");
    ASSERT_NE(n2, nullptr);
    EXPECT_EQ(kindsOf(n2->rows[0]), "ff");
    TableFormat* cut = TableFormat::find("XY_CUT_DESC");
    ASSERT_NE(cut, nullptr);
    ASSERT_EQ(cut->rows.size(), 4u);
    EXPECT_EQ(kindsOf(cut->rows[0]), "fffff");
    EXPECT_EQ(kindsOf(cut->rows[2]), "ssfffff");
    EXPECT_EQ(kindsOf(cut->rows[3]), "ssssfffff");
}

}  // namespace
