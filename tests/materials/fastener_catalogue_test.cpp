// The catalogue accessors: which table serves a kind, the value keys, the
// built-in dowel and bolt lists, the lookups and their index checks.

#include <gtest/gtest.h>

#include <string>

#include "materials/fastener_catalogue.h"

namespace {

// The tables are global, so each test starts from a reset and refilled state and TearDown clears
// it again. Tests may therefore change entries and counts freely without affecting the next one.
class FastenerCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Fastener_Tables();
        Init_Dowel_Bolt_Diameters();
        auto& nail = Fastener_Tables.nail;
        // Entries 0 and 2 share the diameter 4.0, and entry 2 holds the length 50 twice, so the
        // lookup tests can tell the first match from the last. The two effective lengths for 50
        // differ (38 and 39), which makes the chosen index visible.
        nail.count = 3;
        nail.entries[0].d = 4.0;
        nail.entries[1].d = 3.1;
        nail.entries[2].d = 4.0;
        nail.entries[2].n_l = 3;
        nail.entries[2].l = {40.0, 50.0, 50.0};
        nail.entries[2].lef = {30.0, 38.0, 39.0};
        nail.entries[2].dk = 9.0;
        // Each table gets a different count, so the number returned tells which table answered.
        // The Simpson count of 2 would show up if a kind were served from that table.
        Fastener_Tables.screw.count = 4;
        Fastener_Tables.special_nail.count = 5;
        Fastener_Tables.simpson_cna.count = 2;
        Fastener_Tables.c10.count = 1;
        Fastener_Tables.c10.entries[0].dc = 65.0;
    }
    void TearDown() override { Reset_Fastener_Tables(); }
};

TEST_F(FastenerCatalogue, EntryCountComesFromTheTableServingTheKind) {
    struct Case { FastenerKind kind; int count; };
    const Case cases[] = {
        {0, 3}, {2, 4}, {3, 4}, {10, 4},   // one screw table for all classes
        {16, 5}, {24, 5}, {34, 5}, {37, 5}, {42, 5},  // one special-nail table
        {28, 1}, {33, 0},
        {29, 7}, {30, 8},                  // built-in dowel and bolt lists
        {45, 0}, {46, 0},                  // Simpson tables serve no kind
        {-2, 0}, {-1, 0}, {43, 0}, {44, 0}, {47, 0}, {-3, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Get_Fastener_Entry_Count(c.kind), c.count) << c.kind;
}

TEST_F(FastenerCatalogue, BuiltInDowelAndBoltDiameters) {
    const double dowels[] = {6, 8, 10, 12, 16, 20, 24};
    const double bolts[] = {6, 8, 10, 12, 16, 20, 24, 30};
    for (int e = 0; e < 7; ++e) EXPECT_EQ(Get_Fastener_Diameter(29, e), dowels[e]);
    for (int e = 0; e < 8; ++e) EXPECT_EQ(Get_Fastener_Diameter(30, e), bolts[e]);
    // Index 7 is one past the end for dowels but still the 30 mm bolt, so the limit has to come
    // from the list of the kind asked for.
    EXPECT_EQ(Get_Fastener_Diameter(29, 7), 0.0);
    EXPECT_EQ(Get_Fastener_Diameter(30, 8), 0.0);
    EXPECT_EQ(Get_Fastener_Diameter(30, -1), 0.0);
    EXPECT_EQ(Find_Fastener_Entry_By_Diameter(30, 30.0), 7);
    EXPECT_EQ(Find_Fastener_Entry_By_Diameter(29, 6.0), 0);
}

TEST_F(FastenerCatalogue, ValueKeysAreExactAndServeTheirOwnGroup) {
    EXPECT_EQ(Get_Fastener_Value(0, 2, "d"), 4.0);
    EXPECT_EQ(Get_Fastener_Value(0, 2, "dk"), 9.0);
    EXPECT_EQ(Get_Fastener_Value(0, 2, "n_l"), 3.0);
    // Keys are case-sensitive, and an unknown key yields 0 just as a bad index does.
    EXPECT_EQ(Get_Fastener_Value(0, 2, "D"), 0.0);
    // The two value functions do not stand in for each other: each answers 0 for a kind of the
    // other group. Get_Fastener_Diameter covers both and returns dc for a connector.
    EXPECT_EQ(Get_Fastener_Value(28, 0, "d"), 0.0);
    EXPECT_EQ(Get_Connector_Value(0, 0, "dc"), 0.0);
    EXPECT_EQ(Get_Connector_Value(28, 0, "dc"), 65.0);
    EXPECT_EQ(Get_Fastener_Diameter(28, 0), 65.0);

    // Every connector key reads its own column.
    auto& r = Fastener_Tables.b1.entries[0];
    Fastener_Tables.b1.count = 1;
    // Filled by position, so field number i + 1 holds the value i + 1 and the keys below must
    // follow the declaration order of ConnectorRecord. Reordering its fields breaks this test;
    // "t1", for example, is the sixth key and expects 6.
    r = ConnectorRecord{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    const char* keys[] = {"dc", "hc", "he", "t", "r", "t1", "a1", "a2", "d1", "d2",
                          "d3", "d4", "d5", "h1", "h2", "h3", "db_min", "db_max", "F"};
    for (int i = 0; i < 19; ++i) EXPECT_EQ(Get_Connector_Value(31, 0, keys[i]), i + 1.0) << keys[i];
    EXPECT_EQ(Get_Connector_Value(31, 0, "ival1"), 0.0);
    EXPECT_EQ(Get_Connector_Value(31, 0, "f"), 0.0);
}

TEST_F(FastenerCatalogue, IndicesOutsideTheTableGiveNothing) {
    EXPECT_EQ(Get_Fastener_Length_Count(0, 2), 3);
    EXPECT_EQ(Get_Fastener_Entry_Value(0, 2, 1), 50.0);
    EXPECT_EQ(Get_Fastener_Entry_Value2(0, 2, 1), 38.0);
    // Entry 3 lies beyond the count, length 3 beyond n_l.
    Fastener_Tables.nail.entries[3].d = 5.0;
    EXPECT_EQ(Get_Fastener_Diameter(0, 3), 0.0);
    EXPECT_EQ(Get_Fastener_Length_Count(0, 3), 0);
    EXPECT_EQ(Get_Fastener_Entry_Value(0, 2, 3), 0.0);
    EXPECT_EQ(Get_Fastener_Entry_Value2(0, 2, -1), 0.0);
    EXPECT_EQ(Get_Fastener_Value(0, -1, "d"), 0.0);
    EXPECT_EQ(Get_Fastener_Value(0, 1000, "d"), 0.0);
    EXPECT_EQ(Get_Connector_Value(28, 1, "dc"), 0.0);
}

TEST_F(FastenerCatalogue, LookupsAnswerNotFoundApartFromIndexZero) {
    EXPECT_EQ(Find_Fastener_Entry_By_Diameter(0, 4.0), 2);       // the last of two
    // The comparison has a tolerance: 4.0005 still finds 4.0, and again the later entry.
    EXPECT_EQ(Find_Fastener_Entry_By_Diameter(0, 4.0005), 2);
    EXPECT_EQ(Find_Fastener_Entry_By_Diameter(0, 3.1), 1);
    EXPECT_EQ(Find_Fastener_Entry_By_Diameter(0, 5.0), kFastenerNotFound);
    // Entry 0 does have the diameter 65, as Get_Fastener_Diameter reports, but the search by
    // diameter does not cover connectors.
    EXPECT_EQ(Find_Fastener_Entry_By_Diameter(28, 65.0), kFastenerNotFound);  // connectors
    EXPECT_EQ(Find_Fastener_Length_Index(0, 2, 40.0), 0);
    EXPECT_EQ(Find_Fastener_Length_Index(0, 2, 50.0), 2);       // the last of two
    EXPECT_EQ(Find_Fastener_Length_Index(0, 2, 45.0), kFastenerNotFound);
    EXPECT_EQ(Find_Fastener_Length_Index(0, 7, 40.0), kFastenerNotFound);
    EXPECT_EQ(Find_Fastener_Length_Index(29, 0, 40.0), kFastenerNotFound);
    // Index 0 is a genuine hit, as for the length 40 above, so callers must compare with
    // kFastenerNotFound and not test for zero.
    EXPECT_NE(kFastenerNotFound, 0);
}

TEST_F(FastenerCatalogue, SingleAndDoubleSidedCounterparts) {
    // Each pair is double-sided kind, then single-sided kind. Converting a kind that is already on
    // the wanted side returns it unchanged, so the calls can be repeated without harm; kinds
    // without a counterpart, such as 27 or the nail kind 0, also come back as they are.
    const int pairs[][2] = {{25, 31}, {26, 32}, {28, 33}};
    for (const auto& p : pairs) {
        EXPECT_EQ(Get_Single_Sided_Connector(p[0]), p[1]);
        EXPECT_EQ(Get_Double_Sided_Connector(p[1]), p[0]);
        EXPECT_EQ(Get_Single_Sided_Connector(p[1]), p[1]);
        EXPECT_EQ(Get_Double_Sided_Connector(p[0]), p[0]);
    }
    EXPECT_EQ(Get_Single_Sided_Connector(27), 27);
    EXPECT_EQ(Get_Double_Sided_Connector(27), 27);
    EXPECT_EQ(Get_Single_Sided_Connector(0), 0);
}

}  // namespace
