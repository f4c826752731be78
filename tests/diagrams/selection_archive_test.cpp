/*
 * Stores a selection of printed objects under a number and a name in a key file and loads it back,
 * once in the component's own form and once in the desk-wide one. The fixture writes a small
 * catalogue and control files to a temporary folder and builds the print list from them. The tests
 * switch sub-entry states on that list, archive it, change the states and extract, so that what
 * the list holds afterwards shows what the stored text carried.
 */
#include "diagrams/selection_archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "diagrams/output_catalogue_test.h"
#include "diagrams/selection_files.h"
#include "platform/keyfile.h"
#include "platform/paths.h"
#include "platform/script.h"

namespace {

// NaN compares equal to NaN and greater than any number, which keeps the order consistent for
// sorting. Plain < and > would make NaN seem equal to every value.
TEST(CompareFloats, OrdersAndPutsNaNLast) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float a, b;
        int expected;
    };
    for (const Case& c : {Case{1.5f, 2.5f, -1}, Case{2.5f, 2.5f, 0}, Case{2.5f, 1.5f, 1}, Case{nan, 1.0f, 1},
                          Case{1.0f, nan, -1}, Case{nan, nan, 0}})
        EXPECT_EQ(Compare_Floats(&c.a, &c.b), c.expected) << c.a << " " << c.b;
}

class SelectionArchive : public ::testing::Test {
protected:
    PslFolder dir;
    void SetUp() override {
        Reset_Psl_Archive();
        Reset_Key_Files();
        dir.write("OBJS0171.PSL", Catalog_Text({0}));
        dir.write("LP.PSL", Print_Control(" 3 0\n 1 1 1 2 1 " + Q("LF 1") + " 0 0\n 1 0 1 7 0 " + Q("Alle eigenen") +
                                          " 0 0\n 1 3 1 7 1 " + Q("Eigen") + " 0 0\n"));
        dir.write("LS.PSL", Print_Control(" 0 0\n"));
        ASSERT_EQ(Psl_Load_Control_Files("OBJS0171.PSL"), 1);
        Psl_Reset_Output_Lists();
        Psl_Read_Selection_Files(0);
        // Borrowed: the smart pointer in Psl_Lists() owns the list, so it is fetched only after
        // the lists have been reset and read.
        list = Psl_Lists().Psl_Print_List.get();
    }
    // RUDA belongs to the whole process, so a value set by one test would otherwise reach the next
    // and name a folder that is gone.
    void TearDown() override {
        Reset_Psl_Archive();
        Reset_Key_Files();
        ::unsetenv("RUDA");
    }
    PslEntry& entry(int i) { return *list->entries[static_cast<std::size_t>(i)]; }
    PslOutputList* list = nullptr;
};

TEST_F(SelectionArchive, StoredSelectionLoadsBack) {
    const int handle = VURKeyFileOpen((dir.folder / "beamDATA").c_str());
    ASSERT_GE(handle, 0);
    entry(1).sub_entries[1].state = 1;  // LF 1 table
    entry(2).sub_entries[0].state = 1;  // key 0 of group 7: its line comes first and settles the group
    entry(3).sub_entries[0].state = 1;  // Eigen
    ASSERT_EQ(Psl_Archive_To_Key_File(handle, 171, "Meine Auswahl", list, 0), 1);
    EXPECT_FALSE(File_Exists(dir.folder / "beam_PSL.TMP"));
    // Cleared so that a 1 found after the extraction must come from the stored text.
    entry(1).sub_entries[1].state = 0;
    entry(3).sub_entries[0].state = 0;
    ASSERT_EQ(Psl_Extract_From_Key_File(handle, 171, "Meine Auswahl", list, 0), 1);
    EXPECT_EQ(entry(1).sub_entries[1].state, 1);
    EXPECT_EQ(entry(3).sub_entries[0].state, 1);
    // The screen key does not find the print selection.
    EXPECT_EQ(Psl_Extract_From_Key_File(handle, 171 + 0x10000, "Meine Auswahl", list, 0), 0);
    VURKeyFileClose(handle);
}

TEST_F(SelectionArchive, DeskFormLeavesComponentEntriesAtTheirDefaults) {
    const int handle = VURKeyFileOpen((dir.folder / "desk").c_str());
    entry(1).sub_entries[1].state = 1;
    entry(2).sub_entries[0].state = 1;  // key 0 of group 7: stored desk-wide
    entry(3).sub_entries[0].state = 0;  // positive key of group 7: not stored
    // The last argument 1 selects the desk-wide form. LF 1 is stored although its key is positive,
    // because only group 7 is component-specific here.
    ASSERT_EQ(Psl_Archive_To_Key_File(handle, 171, "global", list, 1), 1);
    entry(1).sub_entries[1].state = 0;
    entry(3).sub_entries[0].state = 1;
    ASSERT_EQ(Psl_Extract_From_Key_File(handle, 171, "global", list, 1), 1);
    EXPECT_EQ(entry(1).sub_entries[1].state, 1);
    // The key-0 line settled every entry of group 7.
    EXPECT_EQ(entry(3).sub_entries[0].state, 1);
    VURKeyFileClose(handle);
}

TEST_F(SelectionArchive, DeskKeyFileNeedsRuda) {
    ::unsetenv("RUDA");
    EXPECT_LT(Open_Desk_Key_File(), 0);
    ::setenv("RUDA", dir.folder.path().c_str(), 1);
    // The earlier failure is not remembered: once RUDA is set, the same call succeeds, and a
    // repeated call returns the handle already open.
    const int h = Open_Desk_Key_File();
    EXPECT_GE(h, 0);
    EXPECT_EQ(Open_Desk_Key_File(), h);
}

TEST_F(SelectionArchive, CancelKeepsTheRememberedScope) {
    // Button 4 picks the desk-wide scope and button 3 cancels, so the scope stays 1; ending with
    // button 1 below makes it 2.
    Set_Script_Text("press 4\npress 3\n");
    Psl_Save_Load_Sheet(list, 171);
    EXPECT_EQ(Psl_Archive_State().scope, 1);
    // Without RUDA the desk-wide dialog opens without a key file (nothing
    // can be stored); the scope chosen is remembered.
    ::unsetenv("RUDA");
    Set_Script_Text("press 4\npress 1\n");
    Psl_Save_Load_Sheet(list, 171);
    EXPECT_EQ(Psl_Archive_State().scope, 2);
    // Storing without a key file fails.
    EXPECT_EQ(Psl_Archive_To_Key_File(-1, 171, "x", list, 1), 0);
}

}  // namespace
