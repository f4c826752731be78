// Key files: entries survive closing, broken files do not open, and the
// store-or-fetch dialog answers from the script.

#include "support/test_folder.h"
#include <filesystem>
#include <fstream>

#include "platform/keyfile.h"
#include "platform_test_support.h"

namespace {

std::string file_text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct KeyFiles : PlatformTest {
    std::filesystem::path dir = Test_Temp_Path("brth_keyfile_test");
    void SetUp() override {
        PlatformTest::SetUp();
        Reset_Key_Files();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        Reset_Key_Files();
        std::filesystem::remove_all(dir);
        PlatformTest::TearDown();
    }
};

TEST_F(KeyFiles, EntriesSurviveClosingAndReopening) {
    const std::string path = (dir / "5M-BORTH").string();
    std::ofstream(dir / "sel.tmp", std::ios::binary) << "#PSL\nline 2\n\0end";
    int h = VURKeyFileOpen(path.c_str());
    ASSERT_GE(h, 0);
    EXPECT_EQ(VURKeyFileArchive(h, 171, "Standard", (dir / "sel.tmp").string().c_str()), 0);
    VURKeyEntry e;
    EXPECT_EQ(VURKeyFileNew(h, 1001, "Konturen", &e), 0);
    EXPECT_NE(VURKeyFileNew(h, 1001, "Konturen", &e), 0);  // taken
    const char record[] = "0123456789";
    EXPECT_EQ(VURKeyFileWrite(&e, record, 10), 10);
    EXPECT_EQ(VURKeyFileRename(h, 1001, "Konturen", "\n\r\t"), 0);
    EXPECT_EQ(VURKeyFileRename(h, 1001, "Konturen", "x"), 1);
    VURKeyFileClose(h);

    h = VURKeyFileOpen(path.c_str());
    ASSERT_GE(h, 0);
    EXPECT_EQ(VURKeyFileExtract(h, 171, "Standard", (dir / "out.tmp").string().c_str()), 0);
    EXPECT_EQ(file_text(dir / "out.tmp"), file_text(dir / "sel.tmp"));
    EXPECT_NE(VURKeyFileExtract(h, 172, "Standard", (dir / "out.tmp").string().c_str()), 0);
    ASSERT_EQ(VURKeyFileSearch(h, 1001, "\n\r\t", &e), 0);
    char buf[4];
    EXPECT_EQ(VURKeyFileRead(&e, buf, 4), 4);
    EXPECT_EQ(std::string(buf, 4), "0123");
    EXPECT_EQ(VURKeyFileRead(&e, buf, 4), 4);
    EXPECT_EQ(VURKeyFileRead(&e, buf, 4), 2);
    EXPECT_EQ(VURKeyFileRead(&e, buf, 4), 0);
    EXPECT_EQ(VURKeyFileDelete(h, 171, "Standard"), 0);
    EXPECT_EQ(VURKeyFileFlush(h), 0);
    EXPECT_EQ(VURKeyFile_Names(h, 171).size(), 0u);
    VURKeyFileClose(h);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp~"));
}

TEST_F(KeyFiles, BrokenFilesDoNotOpen) {
    const char* broken[] = {
        "not a key file\n",
        "BRTH-KEYFILE 1\nENTRY 1 5 99999999\nname\n",   // more data than the file holds
        "BRTH-KEYFILE 1\nENTRY 1 999999 1\nx\n",        // name too long
        "BRTH-KEYFILE 1\nENTRY x 1 1\na\nb\n",
        "BRTH-KEYFILE 1\nENTRY 1 1 1\na\nbX",            // entry not closed by a line end
    };
    int n = 0;
    for (const char* text : broken) {
        const auto p = dir / ("k" + std::to_string(n++));
        std::ofstream(p, std::ios::binary) << text;
        EXPECT_LT(VURKeyFileOpen(p.string().c_str()), 0) << text;
        EXPECT_EQ(file_text(p), text);  // left as it was
    }
    VURKeyEntry e;
    EXPECT_NE(VURKeyFileSearch(-1, 1, "x", &e), 0);
    EXPECT_LT(VURKeyFileRead(&e, nullptr, 1), 0);
}

TEST_F(KeyFiles, StoreOrFetchDialog) {
    const int h = VURKeyFileOpen((dir / "desk").string().c_str());
    VURKeyEntry e;
    VURKeyFileNew(h, 7, "Variante A", &e);
    VURKeyFileNew(h, 7, "Variante B", &e);
    char name[16] = "";
    // Pick the second entry from the list, then load it.
    Set_Script_Text("set 4 1\npress 2\n");
    EXPECT_EQ(Edit_CopyAction_of_PS(h, 7, name, "Bauteil", sizeof name), 2);
    EXPECT_STREQ(name, "Variante B");
    // Type a new name and store; the name is cut to the buffer.
    Set_Script_Text("set #1 Neue Auswahl mit langem Namen\npress 1\n");
    EXPECT_EQ(Edit_CopyAction_of_PS(h, 7, name, nullptr, sizeof name), 1);
    EXPECT_STREQ(name, "Neue Auswahl mi");
    // Loading a name that is not stored does nothing; the script ends: cancel.
    Set_Script_Text("press 2\n");
    EXPECT_EQ(Edit_CopyAction_of_PS(h, 7, name, nullptr, sizeof name), 0);
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
}

}  // namespace
