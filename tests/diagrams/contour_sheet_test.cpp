/*
 * Drives the sheet that edits a contour set by script: each test queues its entries and key
 * presses with Set_Script_Text, opens the sheet, which works them off, and then checks the set or
 * record left behind. In the contour sheet 2 accepts, 4 cancels and 1 opens the save/load sheet,
 * where in turn 1 stores, 2 loads and 3 leaves. The fixture directs storing to a key file in a
 * test folder through Contour_Desk_Key_File; the last test drops that hook and reaches the file
 * through RUDA.
 */
#include "diagrams/contour_sheet.h"

#include <gtest/gtest.h>

#include <string>

#include "diagrams/selection_archive.h"
#include "platform/keyfile.h"
#include "platform/platform_test_support.h"
#include "support/test_folder.h"

namespace {

std::string Desk_Path;
// Opens the key file at the first call and again only after Desk_Path has changed. In between, the
// sheet and the test's own checks work on the same handle.
int Test_Desk_File() {
    static int handle = -1;
    static std::string opened;
    if (opened != Desk_Path) {
        handle = VURKeyFileOpen(Desk_Path.c_str());
        opened = Desk_Path;
    }
    return handle;
}

class ContourSheetTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        Reset_Contours();
        Reset_Contour_Sheet();
        Reset_Key_Files();
        Desk_Path = folder / "desk.key";
        // Has to come after Reset_Contour_Sheet, which puts the sheet back to its own desk file
        // and would drop this hook.
        Contour_Desk_Key_File = Test_Desk_File;
    }
    void TearDown() override {
        // TearDown runs before the members are destroyed, so the key files are reset while the
        // folder still exists.
        Reset_Key_Files();
        Reset_Contour_Sheet();
        Reset_Contours();
        PlatformTest::TearDown();
    }
    bool Logged(const std::string& part) const {
        for (const std::string& e : Platform_Log_Entries())
            if (e.find(part) != std::string::npos) return true;
        return false;
    }
    TestFolder folder;
    // Declared before five, since members are initialised in the order of their declaration and
    // five is given this array.
    const std::int32_t colours[6] = {1, 2, 3, 4, 5, 6};
    const PaletteProps five{6, colours, 0};
};

TEST_F(ContourSheetTest, ZeroDifferenceIsRefusedAndCancelRestoresExactly) {
    ContourProps set("Satz", &five, 0, CONTOUR_CLIP_PEAKS, 0);
    set.calcLevels();
    // Copied after calcLevels, so that the calculated levels are compared too. The copy takes a
    // serial of its own, which is why the set's serial is kept separately.
    const ContourProps before(set);
    const std::int32_t serial = set.serial;
    Set_Script_Text(
        "set 11 0\n"      // refused
        "set 8 12.5\n"    // the reference: automatic goes off
        "press 16\n"      // equidistant off
        "set 9 2\n"       // (inactive now: ignored)
        "press 4\n");
    EXPECT_FALSE(Contour_Props_Sheet(set));
    EXPECT_TRUE(Logged("Der Differenzwert muß"));
    EXPECT_EQ(set.serial, serial);
    EXPECT_EQ(set.name, "Satz");
    EXPECT_EQ(set.flags, before.flags);
    EXPECT_EQ(set.referenceValue, before.referenceValue);
    EXPECT_EQ(set.difference, before.difference);
    EXPECT_EQ(set.levels, before.levels);
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
}

TEST_F(ContourSheetTest, ReferenceValueSwitchesAutomaticOff) {
    ContourProps set("Satz", &five, 0, 0, 0);
    const std::int32_t serial = set.serial;
    // The order counts: the division is set while the levels are still automatic. Five levels of
    // step 1 centred on 10 then start at 10 - 2 * 1 = 8.
    Set_Script_Text("set 9 1\nset 8 10\npress 2\n");  // centred, then the reference 10
    EXPECT_TRUE(Contour_Props_Sheet(set));
    EXPECT_TRUE(set.flags & CONTOUR_USER_VALUES);
    EXPECT_EQ(set.division, 1);
    // Difference 1 from the empty range, centred around 10.
    EXPECT_EQ(std::vector<float>(set.levels.begin(), set.levels.begin() + 5), (std::vector<float>{8, 9, 10, 11, 12}));
    EXPECT_GT(set.serial, serial);
    EXPECT_EQ(Contour_Sheet_Centre_X, NPIXEL_X / 2);  // kept for the next opening
}

TEST_F(ContourSheetTest, StoreReplacesAnEntryAndLoadAppliesIt) {
    ContourProps set("Satz", &five, 0, 0, 0);
    // The first press 1 leads to the save/load sheet, the second stores there under the name just
    // entered, and press 2 accepts the contour sheet, which takes over that name.
    Set_Script_Text("set 8 3\npress 1\nset #1 Meine\npress 1\npress 2\n");
    EXPECT_TRUE(Contour_Props_Sheet(set));
    EXPECT_EQ(set.name, "Meine");
    VURKeyEntry entry;
    ASSERT_EQ(VURKeyFileSearch(Test_Desk_File(), CONTOUR_KEY_CLASS, "Meine", &entry), 0);
    unsigned char bytes[CONTOUR_RECORD_SIZE];
    ASSERT_EQ(VURKeyFileRead(&entry, bytes, sizeof bytes), 96);
    EXPECT_EQ(Contour_Record_From_Bytes(bytes).referenceValue, 3);

    // Stored again under the same name: one entry with the new values.
    Set_Script_Text("set 8 5\npress 1\nset #1 Meine\npress 1\npress 2\n");
    EXPECT_TRUE(Contour_Props_Sheet(set));
    EXPECT_EQ(VURKeyFile_Names(Test_Desk_File(), CONTOUR_KEY_CLASS), std::vector<std::string>{"Meine"});

    ContourProps other("Anderer", &five, 0, 0, 0);
    Set_Script_Text("press 1\nset #1 Meine\npress 2\npress 2\n");  // load, then OK in the sheet built again
    EXPECT_TRUE(Contour_Props_Sheet(other));
    EXPECT_EQ(other.name, "Meine");
    // 5 is the value of the second store; a 3 here would mean that the first entry had survived.
    EXPECT_EQ(other.referenceValue, 5);
    // The flag comes with the loaded record: the script for this set never enters a reference
    // value itself.
    EXPECT_TRUE(other.flags & CONTOUR_USER_VALUES);
}

TEST_F(ContourSheetTest, WithoutDeskFileStoreIsReported) {
    Contour_Desk_Key_File = nullptr;
    ContourProps set("Satz", &five, 0, 0, 0);
    // Storing has no file to go to, so press 3 leaves the save/load sheet and press 4 cancels the
    // contour sheet. The name X must not stick to the set.
    Set_Script_Text("press 1\nset #1 X\npress 1\npress 3\npress 4\n");
    EXPECT_FALSE(Contour_Props_Sheet(set));
    EXPECT_EQ(set.name, "Satz");
}

TEST_F(ContourSheetTest, EditRecordMakesARecordOfItsOwn) {
    Set_Script_Text("set 8 4\npress 2\n");
    ContourPropsRecord* edited = ContourProps::editRecord(Contour_Record_Default());
    ASSERT_NE(edited, nullptr);
    // The default record is shared, so an edit of it has to end in a new record, which the caller
    // releases with Contour_Record_Free.
    ASSERT_NE(edited, Contour_Record_Default());
    EXPECT_EQ(edited->referenceValue, 4);
    EXPECT_EQ(edited->flags & CONTOUR_USER_VALUES, CONTOUR_USER_VALUES);
    EXPECT_EQ(Contour_Record_Default()->referenceValue, 0);
    Contour_Record_Free(edited);
    Set_Script_Text("press 4\n");
    // A cancelled edit yields null and no record, so there is nothing to free.
    EXPECT_EQ(ContourProps::editRecord(Contour_Record_Default()), nullptr);
    EXPECT_EQ(ContourProps::editRecord(nullptr), nullptr);
}

// Without a file handed in, the sheet stores into and loads from the desk-wide
// key file that the save/load sheet opens: "<RUDA>/5M-BORTH".
TEST_F(ContourSheetTest, StoresInTheDeskKeyFileOfTheRudaFolder) {
    Reset_Contour_Sheet();
    // Done before RUDA is set, so that the desk key file is opened anew in the folder named there.
    Reset_Psl_Archive();
    ::setenv("RUDA", folder.path().c_str(), 1);
    ContourProps set("Satz", &five, 0, 0, 0);
    Set_Script_Text("set 8 7\npress 1\nset #1 Schreibtisch\npress 1\npress 2\n");
    EXPECT_TRUE(Contour_Props_Sheet(set));
    EXPECT_EQ(set.name, "Schreibtisch");
    EXPECT_FALSE(Logged("beim Schreiben"));
    Reset_Psl_Archive();  // closes the desk key file

    const int desk = VURKeyFileOpen((folder / "5M-BORTH").c_str());
    ASSERT_GE(desk, 0);
    VURKeyEntry entry;
    ASSERT_EQ(VURKeyFileSearch(desk, CONTOUR_KEY_CLASS, "Schreibtisch", &entry), 0);
    unsigned char bytes[CONTOUR_RECORD_SIZE];
    ASSERT_EQ(VURKeyFileRead(&entry, bytes, sizeof bytes), 96);
    EXPECT_EQ(Contour_Record_From_Bytes(bytes).referenceValue, 7);
    // The test's own handle is closed before the sheet opens the same file again for loading.
    VURKeyFileClose(desk);

    ContourProps other("Anderer", &five, 0, 0, 0);
    Set_Script_Text("press 1\nset #1 Schreibtisch\npress 2\npress 2\n");
    EXPECT_TRUE(Contour_Props_Sheet(other));
    EXPECT_EQ(other.referenceValue, 7);
    Reset_Psl_Archive();
    ::unsetenv("RUDA");
}

}  // namespace
