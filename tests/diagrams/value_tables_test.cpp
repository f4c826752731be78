#include "diagrams/value_tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "diagrams/table_props.h"
#include "diagrams/table_test_support.h"
#include "diagrams/view_lists.h"
#include "diagrams/view_trees.h"
#include "base/component_files.h"
#include "printlist/kav_reader.h"
#include "views/view_elements.h"
#include "views/view_vertices.h"
#include "printlist/kav_stream.h"
#include "support/test_folder.h"
#include <filesystem>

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
    "-1 -1 0 0 0 0 0\n"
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
    "#FOOT\n"
    "0 0 0\n"
    "0 0\n"
    "0 2\n"
    "min\x03\x03 min %.1f\n"
    "max\x03\x03 max %.1f\n"
    "0\n"
    "0 0 0 0 0 0 0\n"
    " %3d %8.2f\n"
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

// The header counts the footer lines the table prints (a minimum and a
// maximum line, which a format like FOOT leaves unprinted until they are
// formatted): the first table of a freshly read format says so as well as
// every later one, so the same table written twice gives the same bytes.
TEST_F(ValueTableTest, HeaderCountsTheFooterLinesFromTheFirstTableOn) {
    TestVertex a(0, 3, {{10, 1.5f}}), b(1, 4, {{10, -2.0f}});
    GeoGroup part;
    for (TestVertex* p : {&a, &b}) part.addMember(p);
    const int codes[] = {10};
    TableFormat* f = TableFormat::find("FOOT");
    std::string tables[2];
    for (std::string& t : tables) {
        s.Clear();
        ASSERT_TRUE(Write_Object_Table_Full(&s, f, codes, &part, Box2D{}, nullptr, 0));
        t = s.Text();
    }
    // The layout line ends with the footer groups' line counts and the
    // format's trailing number.
    EXPECT_EQ(tables[0], "\n#SHOWTABLE\n 0 0 0\n 0 0\n 0 0 0 0 0 0 0 0 0 2 0\n   3     1.50\n   4    -2.00\n"
                         " min -2.0\n max 1.5\n");
    EXPECT_EQ(tables[1], tables[0]);
    part.removeAllMembers();
}

// A vertex whose values are in error.
class ErrorVertex : public TestVertex {
public:
    using TestVertex::TestVertex;
    float value(VALUE_STATUS* status, std::int32_t, std::int32_t) const override {
        if (status) *status = Value_Error;
        return 0;
    }
};

TEST_F(ValueTableTest, AnErrorValueStopsTheTableAndIsReported) {
    TestVertex a(0, 3, {{10, 1.5f}});
    ErrorVertex bad(1, 4, {});
    TestVertex c(2, 5, {{10, 7.0f}});
    GeoGroup part;
    for (TestVertex* p : {&a, static_cast<TestVertex*>(&bad), &c}) part.addMember(p);
    const int codes[] = {10};
    EXPECT_FALSE(Write_Object_Table_Full(&s, TableFormat::find("OBJ"), codes, &part, Box2D{}, nullptr, 0));
    // The rows before the error and the footer are written.
    EXPECT_NE(s.Text().find("   3     1.50\n"), std::string::npos);
    EXPECT_EQ(s.Text().find("   5 "), std::string::npos);
    EXPECT_NE(s.Text().find(" min 1.5\n max 1.5\n"), std::string::npos);
    s.Clear();
    EXPECT_FALSE(Write_Point_Table_Full(&s, TableFormat::find("PT"), codes, &part, As_Point, Box2D{-1, -1, 3, 1, 0}, 0, 0));
    EXPECT_NE(s.Text().find(" max "), std::string::npos);
    part.removeAllMembers();
}

TEST_F(ValueTableTest, PointInElementOfAPlaneTriangle) {
    Point2D a(0, 0), b(2, 0), c(0, 2);
    FEViewTri2D triangle(1, 0, &a, &b, &c);
    std::unique_ptr<Point> inside(Point_In_Element(&triangle, 0.5f, 0.5f));
    ASSERT_NE(inside, nullptr);
    EXPECT_FLOAT_EQ(inside->position().x, 0.5f);
    EXPECT_FLOAT_EQ(inside->position().y, 0.5f);
    EXPECT_EQ(Point_In_Element(&triangle, 3, 3), nullptr);
    EXPECT_EQ(Point_In_Element(&a, 0, 0), nullptr);
    EXPECT_EQ(Area_Vertex_Point(&a), nullptr);
    const Box2D box = Element_Window(&triangle);
    EXPECT_EQ(box.xmax, 2);
    EXPECT_EQ(box.ymax, 2);
    EXPECT_TRUE(Element_Window(nullptr).empty);
    // A corner point is no element: its window is empty although it has a place.
    const Box2D corner = Element_Window(&b);
    EXPECT_TRUE(corner.empty);
    EXPECT_EQ(corner.xmax, 0);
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

// The full writers take every code of the set, the paired ones a code and
// its partner from the second half (the cell's upper value). A plane square
// 0..2 x 0..2 with the value x + y: the grid points carry x + y, each unit
// cell the range of x + y over it.
TEST_F(ValueTableTest, GridWritersOverTheWholeOrTheFirstHalfOfTheColumns) {
    TestVertex a(0, 1, {{10, 0}}), b(2, 2, {{10, 2}}), c(2, 3, {{10, 4}}), d(0, 4, {{10, 2}});
    c.coords.y = 2;
    d.coords.y = 2;
    FEViewQuad2D quad(1, &a, &b, &c, &d, 0);
    GeoGroup part;
    part.addMember(&quad);
    auto inQuad = [](Geometric*, float x, float y) -> Point* {
        auto* p = new TestVertex(x, 0, {{10, x + y}});
        p->coords.y = y;
        return p;
    };
    const int one[] = {10}, pair[] = {10, 10}, other[] = {10, 77};
    const Box2D window{0, 0, 2, 2, 0};
    for (bool paired : {false, true}) {
        s.Clear();
        ASSERT_TRUE(paired ? Write_Grid_Point_Table_Paired(&s, TableFormat::find("GRID"), pair, &part, window, {1, 1},
                                                           {0, 0}, inQuad)
                           : Write_Grid_Point_Table_Full(&s, TableFormat::find("GRID"), one, &part, window, {1, 1},
                                                         {0, 0}, inQuad));
        EXPECT_NE(s.Text().find(" 2 2 1.0 1.0 2.0\n"), std::string::npos) << s.Text();
        EXPECT_NE(s.Text().find(" 3 1 2.0 0.0 2.0\n"), std::string::npos) << s.Text();
        s.Clear();
        ASSERT_TRUE(paired ? Write_Grid_Cell_Table_Paired(&s, TableFormat::find("CELL"), pair, &part, window, {1, 1},
                                                          {0, 0}, Add_Area_Element_To_Grid)
                           : Write_Grid_Cell_Table_Full(&s, TableFormat::find("CELL"), one, &part, window, {1, 1},
                                                        {0, 0}, Add_Area_Element_To_Grid));
        EXPECT_NE(s.Text().find(" 2 1 1.0 0.0 1.0 2.0 1.0 3.0\n"), std::string::npos) << s.Text();
        EXPECT_NE(s.Text().find(" 2 2 1.0 1.0 2.0 2.0 2.0 4.0\n"), std::string::npos) << s.Text();
    }
    // The upper values from a code the square has not.
    s.Clear();
    ASSERT_TRUE(Write_Grid_Cell_Table_Paired(&s, TableFormat::find("CELL"), other, &part, window, {1, 1}, {0, 0},
                                             Add_Area_Element_To_Grid));
    EXPECT_NE(s.Text().find(" 2 1 1.0 0.0 1.0 2.0 1.0 0.0\n"), std::string::npos) << s.Text();
    EXPECT_FALSE(Write_Grid_Point_Table_Full(&s, TableFormat::find("GRID"), one, &part, window, {1, 1}, {0, 0},
                                             nullptr));
    EXPECT_FALSE(Write_Grid_Cell_Table_Full(&s, TableFormat::find("CELL"), one, &part, window, {1, 1}, {0, 0},
                                            nullptr));
    part.removeAllMembers();
}

TEST(AreaElementAdapters, PlanePointsOfParametersAndVertices) {
    // Triangle with plane corners (1, 1), (3, 1), (1, 5): u runs along the
    // first side, v along the second.
    FEViewAreaTri3D tri;
    tri.cornerUV.uv = {Vec2f{1, 1}, Vec2f{3, 1}, Vec2f{1, 5}};
    const struct {
        UV uv;
        float x, y;
    } triCases[] = {{{0, 0}, 1, 1}, {{1, 0}, 3, 1}, {{0, 1}, 1, 5}, {{0.5f, 0.25f}, 2, 2},
                    // the centroid: the mean of the three corners
                    {{1.0f / 3, 1.0f / 3}, 5.0f / 3, 7.0f / 3}};
    for (const auto& c : triCases) {
        const Vec2f p = Tri_Param_Point(&tri, c.uv);
        EXPECT_NEAR(p.x, c.x, 1e-5f) << c.uv[0] << " " << c.uv[1];
        EXPECT_NEAR(p.y, c.y, 1e-5f) << c.uv[0] << " " << c.uv[1];
    }

    // Trapezoid (0, 0), (4, 0), (3, 2), (1, 2): the centre parameter is the
    // mean of the corners; v = 1 runs along the top side from (1, 2) to (3, 2).
    FEViewAreaQuad3D quad;
    quad.cornerUV.uv = {Vec2f{0, 0}, Vec2f{4, 0}, Vec2f{3, 2}, Vec2f{1, 2}};
    const struct {
        UV uv;
        float x, y;
    } quadCases[] = {{{0, 0}, 0, 0}, {{1, 0}, 4, 0}, {{1, 1}, 3, 2}, {{0, 1}, 1, 2},
                     {{0.5f, 0.5f}, 2, 1}, {{0.25f, 1}, 1.5f, 2}, {{0.5f, 0}, 2, 0}};
    for (const auto& c : quadCases) {
        const Vec2f p = Quad_Param_Point(&quad, c.uv);
        EXPECT_NEAR(p.x, c.x, 1e-5f) << c.uv[0] << " " << c.uv[1];
        EXPECT_NEAR(p.y, c.y, 1e-5f) << c.uv[0] << " " << c.uv[1];
    }
    // On the unit square the parameters are the plane point itself.
    quad.cornerUV.uv = {Vec2f{0, 0}, Vec2f{1, 0}, Vec2f{1, 1}, Vec2f{0, 1}};
    const Vec2f unit = Quad_Param_Point(&quad, UV{0.3f, 0.7f});
    EXPECT_NEAR(unit.x, 0.3f, 1e-6f);
    EXPECT_NEAR(unit.y, 0.7f, 1e-6f);

    // The wrong element kind answers the origin.
    const Vec2f wrongQuad = Quad_Param_Point(&tri, UV{0.5f, 0.5f});
    const Vec2f wrongTri = Tri_Param_Point(&quad, UV{0.5f, 0.5f});
    EXPECT_EQ(wrongQuad.x, 0);
    EXPECT_EQ(wrongQuad.y, 0);
    EXPECT_EQ(wrongTri.x, 0);
    EXPECT_EQ(wrongTri.y, 0);
    EXPECT_EQ(Tri_Param_Point(nullptr, UV{1, 1}).x, 0);

    FEViewAreaVertex3D vertex;
    vertex.coords = Vec3f{7, 8, 9};
    vertex.u = 0.25f;
    vertex.v = 0.75f;
    const Vec2f plane = Area_Vertex_Plane_Point(&vertex);
    EXPECT_EQ(plane.x, 0.25f);
    EXPECT_EQ(plane.y, 0.75f);
    Point3D other(Vec3f{7, 8, 9});
    const Vec2f none = Area_Vertex_Plane_Point(&other);
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
}

TEST(AreaElementAdapters, ElementBoxHasNoDepth) {
    Point3D a(Vec3f{-1, 2, 5}), b(Vec3f{3, 2, 6}), c(Vec3f{0, 4, 7});
    FEViewTri2D triangle(1, 0, &a, &b, &c);
    const Box3D box = Element_Box3D(&triangle);
    EXPECT_FALSE(box.empty);
    EXPECT_EQ(box.xmin, -1);
    EXPECT_EQ(box.ymin, 2);
    EXPECT_EQ(box.xmax, 3);
    EXPECT_EQ(box.ymax, 4);
    EXPECT_EQ(box.zmin, 0);
    EXPECT_EQ(box.zmax, 0);
    GeoGroup nothing;
    const Box3D none = Element_Box3D(&nothing);
    EXPECT_TRUE(none.empty);
    EXPECT_EQ(none.xmin, 0);
    EXPECT_EQ(none.xmax, 0);
    EXPECT_EQ(none.ymax, 0);
    EXPECT_TRUE(Element_Box3D(nullptr).empty);
}

TEST_F(ValueTableTest, AreaElementsFillTheCellsTheyCover) {
    // A plane square 0..2 x 0..2 whose value is x + y at its corners; each
    // of the four unit cells gets the range of x + y over the cell.
    TestVertex a(0, 1, {{10, 0}}), b(2, 2, {{10, 2}}), c(2, 3, {{10, 4}}), d(0, 4, {{10, 2}});
    c.coords.y = 2;
    d.coords.y = 2;
    FEViewQuad2D quad(1, &a, &b, &c, &d, 0);
    GeoGroup part;
    part.addMember(&quad);
    const int codes[] = {10};
    ASSERT_TRUE(Write_Grid_Cell_Table(&s, TableFormat::find("CELL"), codes, 1, &part, Box2D{0, 0, 2, 2, 0}, {1, 1},
                                      {0, 0}, Add_Area_Element_To_Grid, nullptr));
    const std::string& t = s.Text();
    EXPECT_NE(t.find(" 1 1 0.0 0.0 0.0 1.0 1.0 2.0\n"), std::string::npos) << t;
    EXPECT_NE(t.find(" 2 1 1.0 0.0 1.0 2.0 1.0 3.0\n"), std::string::npos) << t;
    EXPECT_NE(t.find(" 1 2 0.0 1.0 1.0 1.0 2.0 3.0\n"), std::string::npos) << t;
    EXPECT_NE(t.find(" 2 2 1.0 1.0 2.0 2.0 2.0 4.0\n"), std::string::npos) << t;
    part.removeAllMembers();

    // Anything that is not an area model's object adds nothing.
    EXPECT_EQ(Add_Area_Element_To_Grid(&a, nullptr, nullptr, 0), 0);
    EXPECT_EQ(Add_Area_Element_To_Grid(nullptr, nullptr, nullptr, 0), 0);
}

TEST_F(ValueTableTest, PointTableReadsBackAsATableAndShowsFromTheTemporaryFile) {
    TestVertex a(0, 1, {{10, 2}}), b(1, 2, {{10, -4}});
    GeoGroup part;
    part.addMember(&a);
    part.addMember(&b);
    const int codes[] = {10};
    TableFormat* f = TableFormat::find("PT");
    ASSERT_TRUE(Write_Point_Table_Full(&s, f, codes, &part, As_Point, Box2D{-1, -1, 2, 1, 0}, 0, 0));
    KavDocument doc;
    Kav_Read_Document_Text(s.Text(), {}, doc);
    ASSERT_EQ(doc.blocks.size(), 1u);
    EXPECT_EQ(doc.blocks[0].kind, KavBlock::Table);
    // The two rows and the two footer lines.
    ASSERT_EQ(doc.blocks[0].rows.size(), 4u);
    EXPECT_NE(doc.blocks[0].rows[1].raw.find("-4.000"), std::string::npos);

    TestFolder folder;
    Set_Component_Identification((folder / "balken").c_str());
    EXPECT_EQ(Show_Point_Table(f, codes, &part, As_Point, Box2D{-1, -1, 2, 1, 0}, "Punkte", 0, 0), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "balkenTAB.TMP"));
    EXPECT_EQ(Show_Point_Table(f, codes, &part, nullptr, Box2D{}, "Punkte", 0, 0), 0);
    Reset_Component_Files();
    part.removeAllMembers();
}

TEST_F(ValueTableTest, TablePropertySetReadsAndShowsTheTableOfTheCurrentRow) {
    // The point format under the numbered name of mode 0.
    const std::string pt(Point_Format);
    Add_Formats("#TP0" + pt.substr(3, pt.find("#OBJ") - 3));
    // Result 0x8000 has the one column 2000; result 8 has none.
    TestVertex a(0, 1, {{2000, 2}}), b(3, 2, {{2000, -4}});
    GeoGroup part;
    part.addMember(&a);
    part.addMember(&b);
    ResultTableDescriptor moments{1, 0x8000, "TP", 0, nullptr}, other{2, 8, "TP", 0, nullptr};
    ViewSelectionList list("Tabellen", 0, 20, 0, 0), second("Andere", 0, 20, 0, 0);
    ViewSelectionListRow r1(list, "M", "Momente", 1, 1, nullptr, &moments);
    ViewSelectionListRow r2(list, "X", "Andere", 2, 1, nullptr, &other);
    ViewSelectionListRow s1(second, "Q", "Querkräfte", 5, 1, nullptr, &other);

    TableProps t("", TABLE_PENDING, TABLE_MODE_NODES, TABLE_EXTENT_WHOLE);
    EXPECT_EQ(t.recalc(true) & TABLE_PENDING, TABLE_PENDING);  // no target, no selection yet
    ASSERT_TRUE(t.update(&part, &list, nullptr));
    EXPECT_EQ(t.target, &part);
    EXPECT_EQ(t.selectedParts, &part);
    EXPECT_FLOAT_EQ(t.window.xmax, 3.01f);  // extent 3 m, margin 0.01 m
    EXPECT_EQ(t.rowDescriptor(nullptr), &moments);
    EXPECT_EQ(t.rowDescriptor(&r2), &other);

    // The selection tree is built once; the same selection keeps it, another
    // drops it, and a copy has none of its own.
    ViewTree* tree = t.selectionTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_NE(tree->findId(2), nullptr);
    EXPECT_TRUE(t.update(&list));
    EXPECT_EQ(t.selectionTree(), tree);
    TableProps copy(t);
    EXPECT_EQ(copy.selection, &list);
    EXPECT_TRUE(t.update(&second));
    ASSERT_NE(t.selectionTree(), nullptr);
    EXPECT_NE(t.selectionTree()->findId(5), nullptr);
    EXPECT_EQ(t.selectionTree()->findId(2), nullptr);
    EXPECT_TRUE(t.update(&part, &list, nullptr));

    // The table comes back through the component's temporary file, which is gone afterwards.
    TestFolder folder;
    Set_Component_Identification((folder / "balken").c_str());
    std::unique_ptr<KavTable> table = t.readTable(nullptr);
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder / "balkenTAB.TMP"));
    ASSERT_FALSE(table->document.blocks.empty());
    EXPECT_EQ(table->document.blocks[0].kind, KavBlock::Table);
    EXPECT_EQ(t.readTable(&r2), nullptr);  // result 8 has no columns
    t.showTable(0, nullptr);
    EXPECT_EQ(Get_Shown_Table(), nullptr);  // held only while the window shows it
    EXPECT_FALSE(std::filesystem::exists(folder / "balkenTAB.TMP"));
    Reset_Component_Files();

    // Member boxes by the set's box function, else the member's own box.
    EXPECT_FLOAT_EQ(t.memberBox(&b).xmax, 3.0f);
    t.memberBoxFn = [](Box3D& box, Geometric*, int data) {
        box = Box3D{};
        box.xmax = static_cast<float>(data);
        box.empty = 0;
    };
    t.userData = 9;
    EXPECT_FLOAT_EQ(t.memberBox(&b).xmax, 9.0f);
    part.removeAllMembers();
}

}  // namespace

TEST(TableSheetPosition, PlacesTheWindowInThePlacementArea) {
    // The default placement area is the 640 x 480 screen.
    const std::span<const int> p = Table_Sheet_Position();
    ASSERT_EQ(p.size(), 13u);
    EXPECT_EQ(p[0], 512);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 0);
    EXPECT_EQ(p[3], 639);
    EXPECT_EQ(p[4], 479);
    EXPECT_EQ(p[5], 319);
    EXPECT_EQ(p[6], 239);
    EXPECT_EQ(p[9], 1);
    EXPECT_EQ(p[10] | p[11] | p[12], 0);
}
