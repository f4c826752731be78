#include "diagrams/value_tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "diagrams/table_test_support.h"
#include "printlist/kav_stream.h"

namespace {

// Cells: part name [1, 0], path [2, 0], tolerances [2, 1]; footer group 1
// carries the minima and maxima of x, y and one value column.
const char* const Point_Format =
    "#PT\n"
    "1 1 2\n"
    " Tabelle\n"
    " \x03\x03 Teil %s %s\n"
    " Pfad\n"
    " \x03\x03 Grenze %.0f%% %.2f\n"
    "0 0\n"
    "0 2\n"
    " \x03\x03 min %.2f %.2f %.2f\n"
    " \x03\x03 max %.2f %.2f %.2f\n"
    "0\n"
    "0 0 0 0 0 0 0\n"
    " %3d %6.2f %6.2f %8.3f\n"
    "#OBJ\n"
    "0 0 0\n"
    "0 0\n"
    "0 2\n"
    " \x03\x03 min %.1f\n"
    " \x03\x03 max %.1f\n"
    "0\n"
    "0 0 0 0 0 0 0 2\n"
    " %3d %8.2f\n"
    " %8.2f\n"
    "#GRID\n"
    "0 0 2\n"
    " \x03\x03 Pfad\n"
    " \x03\x03 Raster %.1f %.1f %.1f %.1f\n"
    "0 0\n"
    "0 2\n"
    " \x03\x03 min %.1f %.1f %.1f\n"
    " \x03\x03 max %.1f %.1f %.1f\n"
    "0\n"
    "0 0 0 0 0 0 0\n"
    " %d %d %.1f %.1f %.1f\n"
    "#CELL\n"
    "0 0 0\n"
    "0 0\n"
    "0 0\n"
    "0\n"
    "0 0 0 0 0 0 0\n"
    " %d %d %.1f %.1f %.1f %.1f %.1f %.1f\n"
    "#OBJN\n"
    "0 0 0\n"
    "0 0\n"
    "0 0\n"
    "0\n"
    "0 0 0 0 0 0 0\n"
    " %8.2f\n"
    "#ROW\n"
    "0 0 0\n"
    "0 0\n"
    "0 0\n"
    "0\n"
    "0 0 0 0 0 0 0 3\n"
    "%4d%8.3f%8.3f%8.3f kN\n"
    "Wert %8.2f\n"
    "%f\n";

class ValueTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Table_Formats();
        Add_Formats(Point_Format);
    }
    void TearDown() override { Reset_Table_Formats(); }
    KavStream s;
};

TEST_F(ValueTableTest, RowWriterFillsMissingAndMarksValues) {
    TableFormat* f = TableFormat::find("ROW");
    ASSERT_NE(f, nullptr);
    const int seven = 7;
    const float values[3] = {1.5f, 0.0f, 2.25f};
    const std::int32_t status[3] = {ROW_VALUE_PRESENT, ROW_FILL_DASH, ROW_VALUE_PRESENT | ROW_VALUE_MARKED};
    ASSERT_TRUE(Write_Table_Row(&s, f, 0, &seven, 1, values, 3, status));
    EXPECT_EQ(s.Text(), "   7   1.500   -----\xCE(\xCEu   2.250\xCE) kN\n");

    struct Fill {
        std::int32_t status;
        const char* text;
    };
    for (const Fill c : {Fill{ROW_FILL_SECTION, "   \xA7\xA7\xA7\xA7\xA7"}, Fill{ROW_FILL_BLANK, "        "},
                         Fill{0, "   ?????"}}) {
        s.Clear();
        const std::int32_t st[3] = {c.status, ROW_VALUE_PRESENT, ROW_VALUE_PRESENT};
        ASSERT_TRUE(Write_Table_Row(&s, f, 0, &seven, 1, values, 3, st));
        EXPECT_EQ(s.Text().substr(4, 8), c.text);
    }
    // A conversion without width: four fillers.
    s.Clear();
    const std::int32_t empty = 0;
    ASSERT_TRUE(Write_Table_Row(&s, f, 2, nullptr, 0, values, 1, &empty));
    EXPECT_EQ(s.Text(), "????\n");
    // A missing value whose piece begins with text fails the row.
    EXPECT_FALSE(Write_Table_Row(&s, f, 1, nullptr, 0, values, 1, &empty));
    EXPECT_FALSE(Write_Table_Row(&s, f, 9, nullptr, 0, values, 1, &empty));
    EXPECT_FALSE(Write_Table_Row(&s, f, 0, &seven, 1, nullptr, 3, nullptr));
    // Without values: the integers and a newline.
    s.Clear();
    ASSERT_TRUE(Write_Table_Row(&s, f, 0, &seven, 1, nullptr, 0, nullptr));
    EXPECT_EQ(s.Text(), "   7\n");
}

TEST_F(ValueTableTest, PointTableThresholdsKeepRangesOfHiddenRows) {
    std::vector<std::unique_ptr<TestVertex>> points;
    GeoGroup part;
    const float values[] = {50, 3, 4.9f, -6, 1};
    for (int i = 0; i < 5; ++i) {
        points.push_back(std::make_unique<TestVertex>(static_cast<float>(i), i + 1, std::map<int, float>{{10, values[i]}}));
        part.addMember(points.back().get());
    }
    const Box2D window{0, -1, 3.5f, 1, 0};  // the last point lies outside
    const int codes[] = {10};
    TableFormat* f = TableFormat::find("PT");
    ASSERT_TRUE(Write_Point_Table_Full(&s, f, codes, &part, As_Point, window, 10, 0));
    // Threshold 10 % of 50: the rows of 3 and 4.9 are not written.
    const std::string& t = s.Text();
    EXPECT_NE(t.find("   1   0.00   0.00   50.000\n"), std::string::npos);
    EXPECT_NE(t.find("   4   3.00   0.00   -6.000\n"), std::string::npos);
    EXPECT_EQ(t.find("   2 "), std::string::npos);
    EXPECT_EQ(t.find("   5 "), std::string::npos);
    EXPECT_NE(t.find(" Grenze 10% 0.00\n"), std::string::npos);
    EXPECT_NE(t.find(" min 0.00 0.00 -6.00\n"), std::string::npos);
    EXPECT_NE(t.find(" max 3.00 0.00 50.00\n"), std::string::npos);
    EXPECT_EQ(t.rfind("\n#SHOWTABLE\n", 0), 0u);

    // All points outside the window: header and footer with zeros.
    s.Clear();
    const Box2D away{100, 100, 200, 200, 0};
    ASSERT_TRUE(Write_Point_Table_Full(&s, f, codes, &part, As_Point, away, 0, 0));
    EXPECT_NE(s.Text().find(" min 0.00 0.00 0.00\n"), std::string::npos);
    EXPECT_NE(s.Text().find(" max 0.00 0.00 0.00\n"), std::string::npos);

    // Values that are all zero: threshold 0.001, no row.
    for (auto& p : points) p->values()[10] = 0;
    s.Clear();
    ASSERT_TRUE(Write_Point_Table_Full(&s, f, codes, &part, As_Point, window, 10, 0));
    EXPECT_EQ(s.Text().find("   1 "), std::string::npos);
    EXPECT_FALSE(Write_Point_Table_Full(&s, nullptr, codes, &part, As_Point, window, 0, 0));
    EXPECT_FALSE(Write_Point_Table_Full(&s, f, codes, &part, nullptr, window, 0, 0));
    part.removeAllMembers();
}

TEST_F(ValueTableTest, ObjectTableWithAndWithoutNumbers) {
    TestVertex a(0, 3, {{10, 1.5f}, {11, -2.0f}}), b(1, 4, {}), c(2, 5, {{10, 7.0f}, {11, 0.5f}});
    GeoGroup part;
    for (TestVertex* p : {&a, &b, &c}) part.addMember(p);
    TableFormat* f = TableFormat::find("OBJ");
    const int codes[] = {10, 11};
    // Paired: two codes fill one column.
    ASSERT_TRUE(Write_Object_Table_Paired(&s, f, codes, &part, Box2D{}, nullptr, 0));
    const std::string& t = s.Text();
    EXPECT_NE(t.find("   3     1.50\n"), std::string::npos);  // the second value has no piece left
    EXPECT_EQ(t.find("   4 "), std::string::npos);            // no present value
    EXPECT_NE(t.find(" min -2.0\n max 7.0\n"), std::string::npos);

    s.Clear();
    auto onlyFive = [](Geometric* o, int) { return o->number() == 5; };
    ASSERT_TRUE(Write_Object_Table_Full(&s, TableFormat::find("OBJN"), std::span<const int>(codes, 1), &part, Box2D{}, onlyFive,
                                        OBJECT_TABLE_NO_NUMBER));
    EXPECT_NE(s.Text().find("\n     7.00\n"), std::string::npos);
    EXPECT_EQ(s.Text().find("   5 "), std::string::npos);
    part.removeAllMembers();
}

TEST_F(ValueTableTest, FooterOfMoreThanTwentyFourValuesIsLeftAsRead) {
    TableFormat* f = TableFormat::find("OBJ");
    std::vector<float> v(25, 1.0f);
    Format_Footer_Lines(f, 25, v.data(), v.data());
    EXPECT_EQ(f->footer[1][0].text, " ");
    Format_Footer_Lines(f, 1, v.data(), v.data());
    EXPECT_EQ(f->footer[1][0].text, " min 1.0");
}

TEST_F(ValueTableTest, GridPointsAlongAnEdge) {
    TestVertex a(0, 1, {{10, 0}}), b(2, 2, {{10, 20}});
    TestEdge edge(&a, &b, 0, 2);
    GeoGroup part;
    part.addMember(&edge);
    // Every grid point on the edge gets a point with the value 10 x.
    auto onEdge = [](Geometric*, float x, float) -> Point* {
        return new TestVertex(x, 0, {{10, 10 * x}});
    };
    const int codes[] = {10};
    ASSERT_TRUE(Write_Grid_Point_Table(&s, TableFormat::find("GRID"), codes, 1, &part, Box2D{0, -1, 2, 1, 0}, {1, 1},
                                       {0, 0}, onEdge, nullptr));
    const std::string& t = s.Text();
    EXPECT_NE(t.find(" Raster 1.0 1.0 0.0 0.0\n"), std::string::npos);
    EXPECT_NE(t.find(" 1 2 0.0 0.0 0.0\n 2 2 1.0 0.0 10.0\n 3 2 2.0 0.0 20.0\n"), std::string::npos);
    EXPECT_NE(t.find(" min 0.0 -1.0 0.0\n max 2.0 1.0 20.0\n"), std::string::npos);
    EXPECT_FALSE(Write_Grid_Point_Table(&s, TableFormat::find("GRID"), codes, 1, &part, Box2D{0, -1, 2, 1, 0},
                                        {1, 1}, {0, 0}, nullptr, nullptr));
    part.removeAllMembers();
}

TEST_F(ValueTableTest, GridCellsCollectTheRangesOfTheirPoints) {
    TestVertex a(0.5f, 1, {{10, 3}}), b(0.6f, 2, {{10, 5}});
    GeoGroup part;
    part.addMember(&a);
    part.addMember(&b);
    const int codes[] = {10};
    ASSERT_TRUE(Write_Grid_Cell_Table(&s, TableFormat::find("CELL"), codes, 1, &part, Box2D{0, -0.5f, 2, 0.5f, 0},
                                      {1, 1}, {0, -0.5f}, Add_Line_Vertex_To_Grid, nullptr));
    // Both points lie in the first cell: its range is 3 ... 5.
    EXPECT_NE(s.Text().find(" 1 1 0.0 -0.5 3.0 1.0 0.5 5.0\n"), std::string::npos) << s.Text();
    part.removeAllMembers();
}

}  // namespace
