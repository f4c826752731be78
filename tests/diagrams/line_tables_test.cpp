#include "diagrams/line_tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "diagrams/table_test_support.h"
#include "diagrams/value_tables.h"
#include "printlist/kav_stream.h"

namespace {

const char* const Line_Format =
    "#LT\n"
    "0 0 0\n"
    "0 0\n"
    "0 2\n"
    " \x03\x03 min %.2f %.2f\n"
    " \x03\x03 max %.2f %.2f\n"
    "0\n"
    "0 0 0 0 0 0 0 2\n"
    " %d %5.2f %7.2f\n"
    "    %5.2f %7.2f\n";

// A chain of vertices along x joined by edges; the vertices at the ends are
// node points 1 and 2.
class LineTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Table_Formats();
        Add_Formats(Line_Format);
        format = TableFormat::find("LT");
    }
    void TearDown() override {
        part.removeAllMembers();
        Reset_Table_Formats();
    }
    // Stations and values; an edge joins each vertex to the next (a repeated
    // station starts a new vertex at the same place).
    void Chain(const std::vector<std::pair<float, float>>& points) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            const int node = i == 0 ? 1 : i + 1 == points.size() ? 2 : 0;
            vertices.push_back(std::make_unique<TestVertex>(points[i].first, node, std::map<int, float>{{10, points[i].second}}));
        }
        for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
            if (vertices[i]->position().x == vertices[i + 1]->position().x && i + 2 < vertices.size()) continue;
            edges.push_back(std::make_unique<TestEdge>(vertices[i].get(), vertices[i + 1].get(), vertices[i]->position().x,
                                                       vertices[i + 1]->position().x));
            part.addMember(edges.back().get());
        }
    }
    // Jumps: the edge after a repeated station starts at the second vertex.
    void Jump_Chain() {
        vertices.push_back(std::make_unique<TestVertex>(0.0f, 1, std::map<int, float>{{10, 4.0f}}));
        vertices.push_back(std::make_unique<TestVertex>(1.0f, 0, std::map<int, float>{{10, 4.0f}}));
        vertices.push_back(std::make_unique<TestVertex>(1.0f, 0, std::map<int, float>{{10, -6.0f}}));
        vertices.push_back(std::make_unique<TestVertex>(2.0f, 2, std::map<int, float>{{10, -6.0f}}));
        edges.push_back(std::make_unique<TestEdge>(vertices[0].get(), vertices[1].get(), 0, 1));
        edges.push_back(std::make_unique<TestEdge>(vertices[2].get(), vertices[3].get(), 1, 2));
        for (auto& e : edges) part.addMember(e.get());
    }
    std::string Table(const LineTableOptions* options) {
        KavStream s;
        const int codes[] = {10};
        EXPECT_TRUE(Write_Line_Table_Full(&s, format, codes, &part, As_Point, options, nullptr, nullptr));
        const std::string& t = s.Text();
        const std::size_t rows = t.find(" 1 ");
        const std::size_t end = t.find(" min ");
        return rows == std::string::npos ? std::string() : t.substr(rows, end - rows);
    }

    TableFormat* format = nullptr;
    GeoGroup part;
    std::vector<std::unique_ptr<TestVertex>> vertices;
    std::vector<std::unique_ptr<TestEdge>> edges;
};

TEST_F(LineTableTest, EqualRowsAtOneStationAreDroppedJumpsKept) {
    // Two edges meeting at station 1 in one shared vertex: its row once.
    Chain({{0, 4}, {1, 4}, {2, -6}});
    EXPECT_EQ(Table(nullptr),
              " 1  0.00    4.00\n"
              "     1.00    4.00\n"
              " 2  2.00   -6.00\n");
}

// The edges found for one table are kept for the next while the groups and
// the edges stay as they are: an edge given another end in place (the
// group's members unchanged) is tabulated with its end as it is now.
TEST_F(LineTableTest, AnEdgeChangedInPlaceIsTabulatedAsItIsNow) {
    Chain({{0, 4}, {1, 4}, {2, -6}});
    ASSERT_EQ(Table(nullptr), " 1  0.00    4.00\n     1.00    4.00\n 2  2.00   -6.00\n");
    const auto other = std::make_unique<TestVertex>(2.0f, 2, std::map<int, float>{{10, 8.0f}});
    edges.back()->end = other.get();
    EXPECT_EQ(Table(nullptr), " 1  0.00    4.00\n     1.00    4.00\n 2  2.00    8.00\n");
    edges.back()->end = vertices.back().get();
}

TEST_F(LineTableTest, JumpKeepsBothRowsAndFooterSpansTheValues) {
    Jump_Chain();
    KavStream s;
    const int codes[] = {10};
    ASSERT_TRUE(Write_Line_Table_Full(&s, format, codes, &part, As_Point, nullptr, nullptr, nullptr));
    EXPECT_NE(s.Text().find("     1.00    4.00\n     1.00   -6.00\n"), std::string::npos);
    EXPECT_NE(s.Text().find(" min 0.00 -6.00\n max 2.00 4.00\n"), std::string::npos);
}

TEST_F(LineTableTest, NodePointsOnlyAndMarkedExtremes) {
    Chain({{0, 0}, {1, 5}, {1.5f, -3}, {2, 0}});
    LineTableOptions nodes;
    nodes.lineBits = LINE_KEEP_NODES;
    EXPECT_EQ(Table(&nodes),
              " 1  0.00    0.00\n"
              " 2  2.00    0.00\n");

    LineTableOptions extremes;
    extremes.lineBits = LINE_KEEP_NODES | LINE_KEEP_EXTREMES;
    extremes.formatFlags = LINE_MARK_EXTREMES;
    EXPECT_EQ(Table(&extremes),
              " 1  0.00    0.00\n"
              "     1.00 \xCE(\xCEu   5.00\xCE)\n"
              "     1.50 \xCE(\xCEu  -3.00\xCE)\n"
              " 2  2.00    0.00\n");
}

TEST_F(LineTableTest, StraightStretchAddsNoSignificantPoint) {
    LineTableOptions significant;
    significant.lineBits = LINE_ADD_INTERMEDIATE | 0x100;
    Chain({{0, 0}, {1, 1}, {2, 2}, {3, 3}});
    EXPECT_EQ(Table(&significant),
              " 1  0.00    0.00\n"
              " 2  3.00    3.00\n");
    // A bend at station 2 is kept; then the chord from 0 to 5 at station 2
    // passes 2.5 at station 1, where the value is 1: kept as well.
    vertices[2]->values()[10] = 5;
    EXPECT_EQ(Table(&significant),
              " 1  0.00    0.00\n"
              "     1.00    1.00\n"
              "     2.00    5.00\n"
              " 2  3.00    3.00\n");
}

TEST_F(LineTableTest, ThresholdsAndRefusals) {
    Chain({{0, 100}, {1, 2}, {2, 50}});
    LineTableOptions limited;
    limited.limitPercent = 10;
    EXPECT_EQ(Table(&limited).find("    1.00"), std::string::npos);  // 2 < 10 % of 100
    KavStream s;
    const int codes[] = {10};
    EXPECT_FALSE(Write_Line_Table_Full(&s, format, codes, &part, nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(Write_Line_Table_Full(&s, nullptr, codes, &part, As_Point, nullptr, nullptr, nullptr));
    EXPECT_TRUE(s.Text().empty());
    // More than 30 codes: written with the first 30 and reported as incomplete.
    std::vector<int> many(31, 10);
    EXPECT_FALSE(Write_Line_Table_Full(&s, format, many, &part, As_Point, nullptr, nullptr, nullptr));
    EXPECT_NE(s.Text().find("#SHOWTABLE"), std::string::npos);
}

}  // namespace
