/*
 * Checks that a table property set survives a round trip through a key file, where a record is
 * found by a numeric key together with a name. The fixture opens a fresh file per test; sets are
 * stored, replaced and fetched through its handle, and refused calls are recognised by their false
 * result and the logged message. A separate test covers how a number is looked up among on/off
 * items.
 */
#include "diagrams/table_storage.h"

#include <gtest/gtest.h>

#include "diagrams/output_catalogue_test.h"
#include "diagrams/table_props.h"
#include "platform/keyfile.h"

namespace {

class TableStorage : public ::testing::Test {
protected:
    TestFolder dir;
    int handle = -1;
    void SetUp() override {
        // Key files and the log outlive a single test, so both are cleared before the handle is
        // opened.
        Reset_Key_Files();
        Platform_Log_Clear();
        handle = VURKeyFileOpen((dir / "desk").c_str());
        ASSERT_GE(handle, 0);
    }
    void TearDown() override { Reset_Key_Files(); }
    bool logged(const std::string& text) const {
        for (const std::string& e : Platform_Log_Entries())
            if (e.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(TableStorage, CategoryKeys) {
    struct Case {
        std::uint32_t flags;
        int key;
    };
    // The combined cases fix the precedence: the line and spare flags each win over the components
    // flag, so line plus components gives 1003, not 1005.
    for (const Case& c : {Case{0, 1002}, Case{TABLE_LINE, 1003}, Case{TABLE_SPARE_KIND, 1004},
                          Case{TABLE_COMPONENTS, 1005}, Case{TABLE_LINE | TABLE_COMPONENTS, 1003},
                          Case{TABLE_SPARE_KIND | TABLE_COMPONENTS, 1004}}) {
        TableProps set("", 0);
        set.flags = c.flags;
        EXPECT_EQ(Table_Props_Key(set), c.key) << c.flags;
    }
}

TEST_F(TableStorage, StoreReplaceAndFetch) {
    TableProps set("", TABLE_USER_WINDOW);
    set.window = Box2D{1, 2, 5, 6, 0};
    set.mode = 1;
    set.limitPercent = 12.5f;
    ASSERT_TRUE(Store_Table_Props(handle, 1002, "Mein Raster", &set));
    // A successful store also writes the name into the set, which was built with an empty one.
    EXPECT_EQ(set.name, "Mein Raster");
    set.limitPercent = 20;
    ASSERT_TRUE(Store_Table_Props(handle, 1002, "Mein Raster", &set));
    // Storing again under the same key and name replaces the entry instead of adding a second.
    EXPECT_EQ(VURKeyFile_Names(handle, 1002), std::vector<std::string>{"Mein Raster"});
    // The raw record: 14 little-endian words, word 4 the empty byte.
    const auto& raw = Table_Record_Buffer();
    EXPECT_EQ(raw[0], 0x00);
    // Little-endian order puts the top byte of word 0 last, at index 3; word 4 starts at byte 4 *
    // 4 = 16.
    EXPECT_EQ(raw[3], 0x3F);  // 1.0f = 0x3F800000
    EXPECT_EQ(raw[16], 0);
    // A line table of the same name is an entry of its own.
    TableProps line("", TABLE_LINE);
    ASSERT_TRUE(Store_Table_Props(handle, 1003, "Mein Raster", &line));
    EXPECT_EQ(VURKeyFile_Names(handle, 1003).size(), 1u);
    TableProps other("", 0);
    ASSERT_TRUE(Fetch_Table_Props(handle, 1002, "Mein Raster", &other));
    EXPECT_EQ(other.name, "Mein Raster");
    // 20 comes from the second store; 12.5 would mean the old record survived.
    EXPECT_EQ(other.limitPercent, 20.0f);
    EXPECT_EQ(other.window.xmax, 5.0f);
    EXPECT_EQ(other.mode, 1);
}

TEST_F(TableStorage, ShortRecordsAndClosedFilesAreRefused) {
    VURKeyEntry entry;
    ASSERT_EQ(VURKeyFileNew(handle, 1002, "kurz", &entry), 0);
    // 20 bytes are five words, short of the 14 a full record has.
    const unsigned char part[20] = {};
    ASSERT_EQ(VURKeyFileWrite(&entry, part, 20), 20);
    TableProps set("", 0);
    set.limitAbsolute = 3;
    EXPECT_FALSE(Fetch_Table_Props(handle, 1002, "kurz", &set));
    EXPECT_TRUE(logged("Fehler\nbeim Lesen\nder Tabelleneigenschaften\n"));
    // A refused fetch leaves the caller's values untouched.
    EXPECT_EQ(set.limitAbsolute, 3.0f);
    EXPECT_FALSE(Fetch_Table_Props(handle, 1002, "fehlt", &set));
    Platform_Log_Clear();
    EXPECT_FALSE(Store_Table_Props(-1, 1002, "x", &set));
    EXPECT_TRUE(logged("Fehler\nbeim Schreiben\nder Tabelleneigenschaften\n"));
    // Unlike a successful store, a failed one does not set the name.
    EXPECT_TRUE(set.name.empty());
    EXPECT_FALSE(Fetch_Table_Props(-1, 1002, "x", &set));
}

TEST(PslItemSelected, NumbersAndFallback) {
    PslClassItem all, seven, five;
    all.key = 0;
    seven.key = 7;
    five.key = 5;
    PslSubEntry sub;
    // Each item is paired with its state: key 0 is off, key 7 on.
    sub.items = {{&all, 0}, {&seven, 1}};
    EXPECT_TRUE(Psl_Item_Selected_Number(7, &sub));
    EXPECT_FALSE(Psl_Item_Selected_Number(8, &sub));  // the key-0 fallback is off
    PslSubEntry only_five;
    only_five.items = {{&five, 0}};
    // 8 is not listed and there is no key-0 item, so it counts as selected, while the listed 5
    // follows its own off state.
    EXPECT_TRUE(Psl_Item_Selected_Number(8, &only_five));
    EXPECT_FALSE(Psl_Item_Selected_Number(5, &only_five));
    PslSubEntry none;
    EXPECT_TRUE(Psl_Item_Selected_Number(3, &none));
    EXPECT_FALSE(Psl_Item_Selected_Number(3, nullptr));
    // Number 0: any state that is on.
    EXPECT_TRUE(Psl_Item_Selected_Number(0, &sub));
}

}  // namespace
