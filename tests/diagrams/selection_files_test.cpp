#include "diagrams/selection_files.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "diagrams/output_catalogue_test.h"
#include "diagrams/property_records.h"

namespace {

std::string Text_Of(const PslOutputList* list, int desk) {
    std::FILE* f = std::tmpfile();
    EXPECT_EQ(Psl_Write_Selection(f, list, desk), 1);
    std::string s(static_cast<std::size_t>(std::ftell(f)), '\0');
    std::rewind(f);
    EXPECT_EQ(std::fread(s.data(), 1, s.size(), f), s.size());
    std::fclose(f);
    return s;
}

int Read_Text(PslOutputList* list, const std::string& text, int desk = 0) {
    std::FILE* f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    Psl_Mark_Unread(list);
    const int r = Psl_Read_Selection(f, list, desk);
    Psl_Apply_Defaults(list);
    std::fclose(f);
    return r;
}

constexpr int NODE5 = 5 | PSL_KEY_NODE;

// Print list: group 2 with a node (key 5) holding a child (key 6), load
// cases 1 and 2 (the second with mask 0x10, so the graphic of mask 3 does
// not apply to it), "Alle" of key 0; component group 7 with its group entry and entry 3.
// Class 5 has the items (key 10, sub-key 1) and (key 0, sub-key 2).
class SelectionText : public ::testing::Test {
protected:
    PslFolder dir;
    void SetUp() override { load(" 0\n"); }
    void load(const std::string& relocations, const std::string& alias = "") {
        dir.write("OBJS0171.PSL",
                  Catalog_Text({0}, " 2\n 1 10 1 5 1 " + Q("Stab 1") + "\n 2 0 1 5 2 " + Q("Stab 2") + "\n"));
        const std::string entries = " 4 1\n 1 5 1 2 5 " + Q("Knoten") + " 0 0\n 1 0\n 1 6 1 2 6 " + Q("Kind") +
                                    " 0 0\n 1 1 1 2 1 " + Q("LF 1") + " 0 0\n 1 2 1 2 2 " + Q("LF 2") +
                                    " 0x10 0\n 1 0 1 2 3 " + Q("Alle") + " 0 0\n 1 3 1 7 1 " + Q("Eigen") + " 0 0\n";
        dir.write("LP.PSL", Print_Control(entries, relocations, alias));
        dir.write("LS.PSL", Print_Control(" 0 0\n"));
        ASSERT_EQ(Psl_Load_Control_Files("OBJS0171.PSL"), 1);
        Psl_Reset_Output_Lists();
        list = Psl_Lists().Psl_Print_List.get();
        ASSERT_EQ(list->entries.size(), 7u);
    }
    PslEntry& entry(int i) { return *list->entries[static_cast<std::size_t>(i)]; }
    PslOutputList* list = nullptr;
};

TEST_F(SelectionText, OnlyTheEndGivesTheDefaults) {
    ASSERT_EQ(Read_Text(list, "-1\n"), 1);
    for (const auto& e : list->entries) {
        EXPECT_EQ(e->state, 1);
        for (const PslSubEntry& s : e->sub_entries) {
            EXPECT_EQ(s.state, 0);
            for (const PslItemState& i : s.items) EXPECT_EQ(i.flag, 1);
        }
    }
    // Written by hand: entry state 1 gives 4; every sub-entry off; all items
    // on, so no item lines; the group entry of group 7 is not written.
    std::string sub3;
    const std::string expected =
        "0 2 1073741829 900 0x4 0\n0\n#\n0 2 1073741829 901 0x4 0\n0\n#\n0 2 1073741829 902 0x4 0\n0\n#\n"
        "1 5 -1\n"
        "0 2 6 900 0x4 0\n0\n#\n0 2 6 901 0x4 0\n0\n#\n0 2 6 902 0x4 0\n0\n#\n"
        "1 -1\n"
        "0 2 1 900 0x4 0\n0\n#\n0 2 1 901 0x4 0\n0\n#\n0 2 1 902 0x4 0\n0\n#\n"
        "0 2 2 900 0x4 0\n0\n#\n0 2 2 901 0x4 0\n0\n#\n0 2 2 902 0x4 0\n0\n#\n"
        "0 2 0 900 0x4 0\n0\n#\n0 2 0 901 0x4 0\n0\n#\n0 2 0 902 0x4 0\n0\n#\n"
        "0 7 3 950 0x4 0\n0\n#\n"
        "-1\n";
    EXPECT_EQ(Text_Of(list, 0), expected);
}

TEST_F(SelectionText, WrittenTextReadsBackByteIdentical) {
    ASSERT_EQ(Read_Text(list, "-1\n"), 1);
    entry(1).state = 2;
    entry(1).sub_entries[1].state = 1;
    entry(2).sub_entries[0].state = 1;
    entry(2).sub_entries[1].items[1].flag = 0;
    entry(3).state = 0;
    entry(3).sub_entries[2].state = 1;
    entry(6).sub_entries[0].items[0].flag = 0;
    // A table record of its own (user grid and window) travels with the text.
    TablePropsRecord own = *Table_Default_Record();
    own.flags = 0x06;
    own.mode = 1;
    own.spacingX = 0.5f;
    own.windowXMax = 4;
    PslSubEntry& table = entry(3).sub_entries[1];
    table.replace_record(table.ops->copy(table.record, &own));
    const std::string a = Text_Of(list, 0);
    EXPECT_NE(a.find("0 2 1 901 0x0 0\n1 0x6 0x1 0x0\n0.5 1 0 0\n0 4 0 1\n#\n"), std::string::npos);
    EXPECT_NE(a.find("0 2 1073741829 901 0xa 0\n"), std::string::npos);
    EXPECT_NE(a.find("0 2 6 901 0x4 2\n0\n#\n10 0x1 1\n0 0x0 2\n"), std::string::npos);
    ASSERT_EQ(Read_Text(list, a), 1);
    EXPECT_EQ(entry(1).state, 2);
    EXPECT_EQ(entry(3).state, 0);
    EXPECT_EQ(entry(2).sub_entries[1].items[1].flag, 0);
    ASSERT_NE(table.record, static_cast<void*>(Table_Default_Record()));
    EXPECT_EQ(static_cast<TablePropsRecord*>(table.record)->spacingX, 0.5f);
    EXPECT_EQ(Text_Of(list, 0), a);
}

TEST_F(SelectionText, OnButNotApplyingReadsBackOff) {
    ASSERT_EQ(Read_Text(list, "-1\n"), 1);
    entry(4).sub_entries[2].state = 1;  // graphic of mask 3 on LF 2 (mask 0x10)
    const std::string a = Text_Of(list, 0);
    EXPECT_NE(a.find("0 2 2 902 0x4 0\n"), std::string::npos);
    ASSERT_EQ(Read_Text(list, a), 1);
    EXPECT_EQ(entry(4).sub_entries[2].state, 0);
}

TEST_F(SelectionText, LinesThatDoNotApplyAreSkippedWhole) {
    const std::string text =
        "0 99 1 901 0x6 2\nrecord text\n#\n10 0x0 1\n0 0x0 2\n"  // unknown group
        "0 2 1 901 0x6 1\n0\n#\n10 0x0 0\n"                     // LF 1 table on, item 10 off
        "0 2 1 901 0x0 1\nxx\n#\n0 0x0 2\n"                    // again: state stays, item 0 off
        "0 2 1 900 0xc 0\n0\n#\n"                               // both 4 and 8: third state kept from before
        "-1\n";
    ASSERT_EQ(Read_Text(list, text), 1);
    const PslSubEntry& table = entry(3).sub_entries[1];
    EXPECT_EQ(table.state, 1);
    EXPECT_EQ(table.items[0].flag, 0);
    EXPECT_EQ(table.items[1].flag, 0);
    EXPECT_EQ(entry(3).state, 1);  // set by the first line of the entry
    ASSERT_EQ(Read_Text(list, "0 2 2 900 0xc 0\n0\n#\n-1\n"), 1);
    EXPECT_EQ(entry(4).state, 2);
}

TEST_F(SelectionText, PathsResolveOrFallBackToTheTop) {
    // Through the node to its child; then an unresolved path matches at the
    // top level (entry 1 there).
    ASSERT_EQ(Read_Text(list, "1 5 -1\n0 2 6 901 0x6 0\n0\n#\n1 77 -1\n0 2 1 901 0x2 0\n0\n#\n-1\n"), 1);
    EXPECT_EQ(entry(2).sub_entries[1].state, 1);
    EXPECT_EQ(entry(3).sub_entries[1].state, 1);
    EXPECT_EQ(entry(3).state, 0);
    // Eleven keys fail the read.
    EXPECT_EQ(Read_Text(list, "1 1 2 3 4 5 6 7 8 9 10 11 -1\n-1\n"), 0);
    // A missing terminator fails too.
    EXPECT_EQ(Read_Text(list, "0 2 1 901 0x6 0\n"), 0);
}

TEST_F(SelectionText, EntryKeyZeroSettlesTheWholeGroup) {
    // LF 1 is named first; key 0 then gives its values to every other entry
    // of group 2 where nothing was read: off where the object does not apply
    // (LF 2), item flags by position.
    ASSERT_EQ(Read_Text(list, "0 2 1 901 0x0 0\n0\n#\n0 2 0 902 0x2 0\n0\n#\n0 2 0 901 0x6 2\n0\n#\n10 0x0 1\n0 0x1 2\n-1\n"), 1);
    EXPECT_EQ(entry(3).sub_entries[1].state, 0);
    EXPECT_EQ(entry(3).state, 0);
    for (int i : {1, 2, 5}) {
        EXPECT_EQ(entry(i).sub_entries[1].state, 1) << i;
        EXPECT_EQ(entry(i).sub_entries[1].items[0].flag, 0) << i;
        EXPECT_EQ(entry(i).sub_entries[2].state, 1) << i;
        EXPECT_EQ(entry(i).state, 0) << i;
    }
    EXPECT_EQ(entry(4).sub_entries[2].state, 0);  // graphic does not apply
    EXPECT_EQ(entry(4).sub_entries[1].state, 1);
    EXPECT_EQ(entry(6).sub_entries[0].state, 0);  // other group
}

TEST_F(SelectionText, DeskFormKeepsWhatIsNotComponentSpecific) {
    ASSERT_EQ(Read_Text(list, "-1\n"), 1);
    entry(6).sub_entries[0].state = 1;
    entry(6).sub_entries[0].items[1].flag = 0;  // item of key 0
    entry(3).sub_entries[1].items[1].flag = 0;
    const std::string desk = Text_Of(list, 1);
    EXPECT_EQ(desk.find("0 7 3 "), std::string::npos);
    EXPECT_NE(desk.find("0 2 1 901 0x4 1\n0\n#\n0 0 0\n"), std::string::npos);
    // Reading desk-wide text: a line of a positive key of group 7 is not
    // applied, key 0 of group 7 settles its entries.
    ASSERT_EQ(Read_Text(list, "0 7 3 950 0x6 0\n0\n#\n-1\n", 1), 1);
    EXPECT_EQ(entry(6).sub_entries[0].state, 0);
}

TEST_F(SelectionText, RelocatedLinesFindTheirNewEntry) {
    // Old group 4, entry 9 now lives under node 5 as entry 6.
    load(" 1\n 0 4 9 2 6 1 5\n");
    ASSERT_EQ(Read_Text(list, "0 4 9 901 0x6 0\n0\n#\n1 -1\n2 4 9 900 0x6 0\n0\n#\n-1\n"), 1);
    EXPECT_EQ(entry(2).sub_entries[1].state, 1);
    // Only lines whose first number is 0 are relocated.
    EXPECT_EQ(entry(2).sub_entries[0].state, 0);
}

TEST_F(SelectionText, AliasesReachTheirObjects) {
    // Old object 800 now stands for the table and the graphic (kind 1 and 0:
    // only the table has kind 1, so only it is found).
    load(" 0\n", " 1 800 2 901 902\n");
    const PslObjectAlias& a = list->groups[0]->aliases[0];
    ASSERT_EQ(a.objects.size(), 1u);
    ASSERT_EQ(Read_Text(list, "0 2 1 800 0x6 0\n0\n#\n-1\n"), 1);
    EXPECT_EQ(entry(3).sub_entries[1].state, 1);
}

TEST_F(SelectionText, ComponentFilesWrittenAndReadBack) {
    ASSERT_EQ(Psl_Read_Selection_Files(0), 1);
    entry(3).sub_entries[1].state = 1;
    ASSERT_EQ(Psl_Write_Selection_Files(), 1);
    const std::string written = dir.read("beamS000.PSL");
    EXPECT_EQ(written, Text_Of(list, 0));
    EXPECT_FALSE(dir.read("beamY000.PSL").empty());
    entry(3).sub_entries[1].state = 0;
    ASSERT_EQ(Psl_Read_Selection_Files(0), 1);
    EXPECT_EQ(entry(3).sub_entries[1].state, 1);
    // The program folder's default is used when asked for.
    dir.write("SP.PSL", "0 2 1 902 0x6 0\n0\n#\n-1\n");
    ASSERT_EQ(Psl_Read_Selection_Files(1), 1);
    EXPECT_EQ(entry(3).sub_entries[1].state, 0);
    EXPECT_EQ(entry(3).sub_entries[2].state, 1);
    // A damaged file says so and leaves the defaults.
    Write_All(dir.folder / "beamS000.PSL", "1 1 2 3 4 5 6 7 8 9 10 11 -1\n");
    Platform_Log_Clear();
    EXPECT_EQ(Psl_Read_Selection_Files(0), 0);
    EXPECT_TRUE(dir.logged("Fehler beim Lesen\nder Auswahldatei (Druckausgabe) !!!"));
    EXPECT_EQ(entry(3).sub_entries[2].state, 0);
}

}  // namespace
