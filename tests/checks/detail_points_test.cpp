#include "checks/detail_points.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "check_fixtures.h"
#include "platform/files.h"
#include "../base/watched_read.h"

namespace {

struct DetailPointsTest : ::testing::Test {
    void SetUp() override {
        Reset_Detail_Points();
        Make_Beam({4.0, 6.0});
    }
    void TearDown() override {
        Reset_Detail_Points();
        Reset_Bar_List();
    }
};

std::string Write_Block() {
    char* buf = nullptr;
    std::size_t len = 0;
    std::FILE* f = open_memstream(&buf, &len);
    EXPECT_EQ(Write_SpecialPoints_Section(f), 1);
    std::fclose(f);
    std::string out(buf, len);
    std::free(buf);
    return out;
}

int Read_Block(std::string text) {
    FilePtr f(fmemopen(text.data(), text.size(), "rb"));
    return Read_SpecialPoints_Section(f.get());
}

TEST_F(DetailPointsTest, AbsolutePositionAndValidity) {
    auto& d = Detail_Points();
    // s = 1.5 from the end node of bar 2 (x 4.0, length 6.0) lies at 8.5.
    d.bar_points.push_back({2, 1, 1, 1.5, DETAIL_BAR_DEFAULT_SCOPE});
    d.bar_points.push_back({3, 0, 1, 0.5, DETAIL_BAR_DEFAULT_SCOPE});  // the end node is no bar
    d.bar_points.push_back({1, 0, 1, 0.25, DETAIL_BAR_DEFAULT_SCOPE});
    d.node_points.push_back({3, 1, DETAIL_NODE_DEFAULT_SCOPE});  // the end node is a node
    d.node_points.push_back({7, 1, DETAIL_NODE_DEFAULT_SCOPE});
    EXPECT_EQ(Count_Detail_Bar_Points(), 2);
    EXPECT_EQ(Count_Detail_Node_Points(), 1);
    BeamBar* bar = nullptr;
    double x = 0;
    const DetailScope* scope = nullptr;
    int n = 0;
    ASSERT_EQ(Get_Detail_Bar_Point(0, &bar, &x, &scope, &n), 1);
    EXPECT_EQ(bar->number, 2);
    EXPECT_DOUBLE_EQ(x, 8.5);
    EXPECT_EQ(n, 18);
    ASSERT_EQ(Get_Detail_Bar_Point(1, &bar, &x, nullptr, nullptr), 1);
    EXPECT_DOUBLE_EQ(x, 0.25);
    EXPECT_EQ(Get_Detail_Bar_Point(2, &bar, &x, nullptr, nullptr), 0);
    ASSERT_EQ(Get_Detail_Node_Point(0, &bar, nullptr, nullptr), 1);
    EXPECT_EQ(bar->number, 3);

    Reset_Bar_List();
    EXPECT_EQ(Count_Detail_Bar_Points(), 0);
}

TEST_F(DetailPointsTest, OwnBlockRoundTripsByteForByte) {
    auto& d = Detail_Points();
    DetailScope s = DETAIL_BAR_DEFAULT_SCOPE;
    s[13] = 3;
    s[16] = 1;
    d.bar_points.push_back({2, 1, 2, 1.5, s});
    d.bar_points.push_back({9, 0, 0, 12.3456, DETAIL_BAR_DEFAULT_SCOPE});
    d.node_points.push_back({1, 0, DETAIL_NODE_DEFAULT_SCOPE});
    d.node_default[15] = 1;
    const std::string first = Write_Block();
    EXPECT_EQ(first.substr(0, 33), "\n#SPECIALPOINTS 2\n1 2\n    1 0    ");
    EXPECT_NE(first.find("    2     1.500 1 2    1 1 1 1 1 1 0 1 1 1 1 0 1 3 1 0 1 1\n"), std::string::npos);

    Reset_Detail_Points();
    ASSERT_EQ(Read_Block(first), 1);
    ASSERT_EQ(Detail_Points().bar_points.size(), 2u);
    EXPECT_DOUBLE_EQ(Detail_Points().bar_points[1].s, 12.346);  // three decimals are kept
    EXPECT_EQ(Write_Block(), first);
}

// Read as the input file is read, every line of the block is held to its
// record: the block as written and one of version 1 (scopes of fifteen
// values) fit, and a field appended to any one line of the written block,
// the blank line before the keyword included, is noted on that line.
TEST_F(DetailPointsTest, EveryLineOfTheBlockIsHeldToItsRecord) {
    auto& d = Detail_Points();
    d.node_points.push_back({1, 0, DETAIL_NODE_DEFAULT_SCOPE});
    d.bar_points.push_back({2, 1, 2, 1.5, DETAIL_BAR_DEFAULT_SCOPE});
    d.bar_points.push_back({9, 0, 0, 12.3456, DETAIL_BAR_DEFAULT_SCOPE});
    const std::string block = Write_Block();
    const std::string version_1 =
        "#SPECIALPOINTS 1\n1 1\n 4 0  1 0 0 0 0 0 0 0 0 1 0 0 0 1 0\n 2 0.75 1 2  0 0 0 0 0 0 0 0 0 1 0 0 0 1 0\n"
        "1 1 0 1 1 1 0 1 1 2 1 0 1 2 1\n1 1 1 1 1 1 0 1 1 1 1 0 1 1 1\n";
    const auto reader = [](std::FILE* f) { return Read_SpecialPoints_Section(f) == 1; };
    Expect_Every_Line_Held(block, reader);
    const WatchedRead older = Read_Watched(version_1, reader);
    ASSERT_TRUE(older.read);
    ASSERT_FALSE(older.misfit) << older.misfit->detail;
    // The version is taken by a line parser, which would read 2.5 as 2.
    const WatchedRead decimal = Read_Watched("#SPECIALPOINTS 2.5" + block.substr(17), reader);
    ASSERT_TRUE(decimal.misfit);
    EXPECT_EQ(decimal.misfit->detail, "Zeile 1, Wert 2: 2.5 statt einer ganzen Zahl");
}

TEST_F(DetailPointsTest, VersionOneTakesTheLastThreeScopeValuesFromTheBarDefault) {
    ASSERT_EQ(Read_Block("head\n#SPECIALPOINTS 1\n1 1\n 4 0  1 0 0 0 0 0 0 0 0 1 0 0 0 1 0\n"
                         " 2 0.75 1 2  0 0 0 0 0 0 0 0 0 1 0 0 0 1 0\n"
                         "1 1 0 1 1 1 0 1 1 2 1 0 1 2 1\n1 1 1 1 1 1 0 1 1 1 1 0 1 1 1\n"),
              1);
    const auto& d = Detail_Points();
    ASSERT_EQ(d.node_points.size(), 1u);
    ASSERT_EQ(d.bar_points.size(), 1u);
    EXPECT_EQ(d.node_points[0].node, 4);
    EXPECT_EQ(d.node_points[0].mode, 0);
    EXPECT_EQ(d.node_points[0].scope[0], 1);
    // Indices 15-17 of every scope come from the bar default (0, 0, 1).
    EXPECT_EQ(d.node_points[0].scope[15], 0);
    EXPECT_EQ(d.node_points[0].scope[17], 1);
    EXPECT_EQ(d.bar_points[0].from_end, 1);
    EXPECT_EQ(d.bar_points[0].mode, 2);
    EXPECT_DOUBLE_EQ(d.bar_points[0].s, 0.75);
    EXPECT_EQ(d.bar_points[0].scope[17], 1);
    EXPECT_EQ(d.node_default[17], 1);
    EXPECT_EQ(d.bar_default[17], 1);
}

TEST_F(DetailPointsTest, VersionZeroHasNumbersOnly) {
    ASSERT_EQ(Read_Block("#SPECIALPOINTS\n2 1\n3 1\n2 0.5\n"), 1);
    const auto& d = Detail_Points();
    ASSERT_EQ(d.node_points.size(), 2u);
    EXPECT_EQ(d.node_points[1].node, 1);
    EXPECT_EQ(d.node_points[1].mode, 1);
    EXPECT_EQ(d.node_points[1].scope, DETAIL_NODE_DEFAULT_SCOPE);
    ASSERT_EQ(d.bar_points.size(), 1u);
    EXPECT_EQ(d.bar_points[0].from_end, 0);
    EXPECT_EQ(d.bar_points[0].scope, DETAIL_BAR_DEFAULT_SCOPE);
}

TEST_F(DetailPointsTest, MissingOrShortBlocks) {
    Detail_Points().bar_points.push_back({1, 0, 1, 1.0, DETAIL_BAR_DEFAULT_SCOPE});
    EXPECT_EQ(Read_Block("no block here\n"), 1);
    EXPECT_TRUE(Detail_Points().bar_points.empty());
    {
        // Without a block the stream stays where the caller left it.
        std::string text = "Nachweise\nEinstellungen\n";
        FilePtr f(fmemopen(text.data(), text.size(), "rb"));
        char line[32];
        ASSERT_TRUE(std::fgets(line, sizeof line, f.get()));
        EXPECT_EQ(Read_SpecialPoints_Section(f.get()), 1);
        ASSERT_TRUE(std::fgets(line, sizeof line, f.get()));
        EXPECT_STREQ(line, "Einstellungen\n");
    }
}

// A block that ends early, or whose counts no block can hold, is a read
// error: never the rest read as defaults, which a save would write back.
TEST_F(DetailPointsTest, CutOrImpossibleBlocksAreReadErrors) {
    const std::string scope = "1 1 0 1 1 1 0 1 1 2 1 0 1 2 1 0 0 0\n";
    const std::string whole = "#SPECIALPOINTS 2\n0 1\n 1 2.0 0 1 " + scope + scope + scope;
    ASSERT_EQ(Read_Block(whole), 1);
    ASSERT_EQ(Detail_Points().bar_points.size(), 1u);
    const char* const cases[] = {
        "#SPECIALPOINTS 2\n",                           // no counts
        "#SPECIALPOINTS 2\n3\n",                        // only one count
        "#SPECIALPOINTS 2\n999999999 0\n",              // more points than a block holds
        "#SPECIALPOINTS 2\n-4 1\n 1 2.0 0 1 1 1\n",     // a negative count
        "#SPECIALPOINTS 2\n0 1\n 1 2.0 0 1 1 1\n",      // a bar point's scope cut
        "#SPECIALPOINTS 2\n1 0\n",                      // a node point missing
    };
    for (const char* text : cases) EXPECT_EQ(Read_Block(text), 0) << text;
    // Cut inside the two default scopes at the end.
    for (std::size_t cut : {whole.size() - scope.size() - 4, whole.size() - 3})
        EXPECT_EQ(Read_Block(whole.substr(0, cut)), 0) << cut;
}

TEST_F(DetailPointsTest, ExportBlockListsValidPointsFromTheStartNode) {
    auto& d = Detail_Points();
    d.node_points.push_back({3, 1, DETAIL_NODE_DEFAULT_SCOPE});
    d.node_points.push_back({8, 1, DETAIL_NODE_DEFAULT_SCOPE});
    d.bar_points.push_back({2, 1, 1, 1.5, DETAIL_BAR_DEFAULT_SCOPE});
    char* buf = nullptr;
    std::size_t len = 0;
    std::FILE* f = open_memstream(&buf, &len);
    EXPECT_EQ(Write_SpecialPoints_Export(f), 1);
    std::fclose(f);
    EXPECT_EQ(std::string(buf, len), "\nSPECIALPOINTS\n 1 /\n    3 /\n 1 /\n    2 4.500000 /\n");
    std::free(buf);
}

}  // namespace
