// The library of load schemes on a temporary RUDA folder.

#include "xeinw_fixture.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

#include "actions/xeinw_library.h"
#include "support/test_folder.h"

namespace {

// Points the RUDA variable at a temporary folder for the length of a test, so that the library
// file is created there and a user's own library is not touched.
class XEinwLibraryTest : public XEinwTest {
protected:
    void SetUp() override {
        XEinwTest::SetUp();
        const char* old = std::getenv("RUDA");
        had_ruda_ = old != nullptr;
        // The value is copied before setenv, which may invalidate the pointer from getenv. The
        // separate flag keeps an unset variable apart from an empty one, so that TearDown can
        // restore either state.
        if (old) old_ruda_ = old;
        setenv("RUDA", folder_.path().c_str(), 1);
    }
    void TearDown() override {
        if (had_ruda_)
            setenv("RUDA", old_ruda_.c_str(), 1);
        else
            unsetenv("RUDA");
        XEinwTest::TearDown();
    }
    std::string Library() const { return Read_All(folder_ / "Einwirk.def"); }

    // A small structure: one action with n load cases.
    static void Build(const std::string& action, int n) {
        // Clears the editor first, so each call replaces the structure instead of adding to it.
        Free_XEinw_All();
        XEinw* e = Add_Action(1, 1, action);
        for (int i = 1; i <= n; ++i) Add_Lf(i, i, action + " " + std::to_string(i), e);
    }

    TestFolder folder_;
    bool had_ruda_ = false;
    std::string old_ruda_;
};

TEST_F(XEinwLibraryTest, SaveLoadRenameDelete) {
    Build("Schnee", 2);
    ASSERT_EQ(Save_XEinw_Library_Entry("  erstes Schema  "), 1);
    const std::string lib = Library();
    // The name is trimmed, then padded to 28 characters inside the quotes. The header carries the
    // number 0 and the version 7.
    const std::string head = "\n#0 7 " + Q(XEinw_Padded("erstes Schema", 28)) + "\n 1 1 2 2 0 0 0 0\n";
    EXPECT_EQ(lib.substr(0, head.size()), head);
    Build("Wind", 3);
    ASSERT_EQ(Save_XEinw_Library_Entry("zweites"), 1);
    ASSERT_EQ(Read_XEinw_Library_Index(), 2);
    EXPECT_EQ(XEinw_Library_Index[1].number, 1);
    EXPECT_EQ(XEinw_Trimmed(XEinw_Library_Index[1].name), "zweites");

    // The editor still holds the three load cases of Wind; loading has to replace them with the
    // two of Schnee.
    ASSERT_EQ(Load_XEinw_Library_Entry(0), XEINW_READ_COMPLETE);
    ASSERT_EQ(XEinw_Load_Cases.count(), 2);
    EXPECT_EQ(XEinw_Trimmed(XEinw_Actions.at(0)->name), "Schnee");

    // The 37 characters are cut to 28. The index is checked without reading it again, so the
    // rename must bring it up to date, and the load that follows shows that the data behind the
    // header survived.
    ASSERT_EQ(Rename_XEinw_Library_Entry(0, "umbenannt mit einem sehr langen Namen"), 1);
    EXPECT_EQ(XEinw_Library_Index[0].name, "umbenannt mit einem sehr lan");  // 28 in the header
    EXPECT_EQ(XEinw_Library_Index[0].version, 7);
    ASSERT_EQ(Load_XEinw_Library_Entry(0), XEINW_READ_COMPLETE);
    EXPECT_EQ(XEinw_Load_Cases.count(), 2);

    ASSERT_EQ(Delete_XEinw_Library_Entry(0), 1);
    ASSERT_EQ(Read_XEinw_Library_Index(), 1);
    EXPECT_EQ(XEinw_Library_Index[0].number, 1);  // numbers are not rewritten
    // The argument is the position in the index, not the number in the header: the remaining entry
    // has number 1 but is loaded with 0.
    ASSERT_EQ(Load_XEinw_Library_Entry(0), XEINW_READ_COMPLETE);
    EXPECT_EQ(XEinw_Load_Cases.count(), 3);
    ASSERT_EQ(Delete_XEinw_Library_Entry(0), 1);
    EXPECT_EQ(Read_XEinw_Library_Index(), 0);
    EXPECT_EQ(Load_XEinw_Library_Entry(0), 0);
}

TEST_F(XEinwLibraryTest, EmptyNameAndMissingRudaSaveNothing) {
    EXPECT_EQ(Save_XEinw_Library_Entry("   "), 0);
    EXPECT_TRUE(Log_Contains("Bitte wählen Sie eine lesbare Bezeichnung."));
    // Without the variable there is no library folder, so saving fails and the index is empty.
    unsetenv("RUDA");
    EXPECT_EQ(Save_XEinw_Library_Entry("x"), 0);
    EXPECT_EQ(Read_XEinw_Library_Index(), 0);
}

TEST_F(XEinwLibraryTest, EntriesBeyondTheIndexSurviveDeletion) {
    for (int i = 0; i < 35; ++i) {
        Build("E" + std::to_string(i), 1);
        ASSERT_EQ(Save_XEinw_Library_Entry("Schema " + std::to_string(i)), 1);
    }
    // The index stops at 33 entries although the file holds 35, so the last two can't be reached
    // by position until entries before them are deleted.
    EXPECT_EQ(Read_XEinw_Library_Index(), 33);
    // The 34th and 35th entries were appended; both carry the number 33.
    const std::string before = Library();
    EXPECT_NE(before.find("#33 7 " + Q(XEinw_Padded("Schema 34", 28))), std::string::npos);
    // Deleting the last indexed entry keeps the two entries behind it.
    ASSERT_EQ(Delete_XEinw_Library_Entry(32), 1);
    const std::string after = Library();
    EXPECT_EQ(after.find(Q(XEinw_Padded("Schema 32", 28))), std::string::npos);
    EXPECT_NE(after.find(Q(XEinw_Padded("Schema 33", 28))), std::string::npos);
    EXPECT_NE(after.find(Q(XEinw_Padded("Schema 34", 28))), std::string::npos);
    // 34 entries remain, still more than the index takes, and Schema 33 has moved up to position
    // 32.
    ASSERT_EQ(Read_XEinw_Library_Index(), 33);
    EXPECT_EQ(XEinw_Trimmed(XEinw_Library_Index[32].name), "Schema 33");
    ASSERT_EQ(Load_XEinw_Library_Entry(32), XEINW_READ_COMPLETE);
    EXPECT_EQ(XEinw_Trimmed(XEinw_Actions.at(0)->name), "E33");
    // Deleting an entry with entries behind it keeps them as they were.
    ASSERT_EQ(Delete_XEinw_Library_Entry(0), 1);
    ASSERT_EQ(Read_XEinw_Library_Index(), 33);
    EXPECT_EQ(XEinw_Library_Index[0].number, 1);
    ASSERT_EQ(Load_XEinw_Library_Entry(0), XEINW_READ_COMPLETE);
    EXPECT_EQ(XEinw_Trimmed(XEinw_Actions.at(0)->name), "E1");
}

TEST_F(XEinwLibraryTest, IndexTakesMissingVersionsAsOneAndStopsAtAnEmptyName) {
    std::ofstream(folder_ / "Einwirk.def", std::ios::binary)
        << "\n#4 " << Q("ohne Version") << "\n 0 0 0 0 0 0 0 0\n -1\n -1\n -1\n -1\n -1\n"
        << "\n#5 7 " << Q("") << "\n#6 7 " << Q("hinter dem Ende") << "\n";
    // Reading stops at the empty name of #5, so #6 is not counted although its header is complete.
    ASSERT_EQ(Read_XEinw_Library_Index(), 1);
    EXPECT_EQ(XEinw_Library_Index[0].version, 1);
    EXPECT_EQ(XEinw_Library_Index[0].number, 4);
}

TEST_F(XEinwLibraryTest, LoadingDropsImperfectionTypesNotOffered) {
    Build("a", 1);
    XEinwImperf* manual = Create_XEinwImperf();
    manual->type = XEINW_IMPERF_MANUAL;
    XEinwImperf* eigen = Create_XEinwImperf();
    eigen->type = XEINW_IMPERF_EIGENMODE;
    ASSERT_EQ(Save_XEinw_Library_Entry("mit Imperfektionen"), 1);
    // With the flags at 1 the manual type is kept on loading and the eigenmode type is dropped.
    XEinw_View_Flags = 1;
    ASSERT_EQ(Load_XEinw_Library_Entry(0), XEINW_READ_COMPLETE);
    ASSERT_EQ(XEinw_Imperfections.count(), 1);
    EXPECT_EQ(XEinw_Imperfections.at(0)->type, XEINW_IMPERF_MANUAL);
}

TEST_F(XEinwLibraryTest, AnEntryThatCannotBeReadLeavesTheEditorAsItWas) {
    // The header is complete, so the index lists the entry; the data breaks off after four
    // numbers, so only loading it fails.
    std::ofstream(folder_ / "Einwirk.def", std::ios::binary) << "\n#0 7 " << Q("kaputt") << "\n 1 1 0 0\n";
    ASSERT_EQ(Read_XEinw_Library_Index(), 1);
    Build("bleibt", 2);
    EXPECT_EQ(Load_XEinw_Library_Entry(0), XEINW_READ_PARTIAL);
    ASSERT_EQ(XEinw_Actions.count(), 1);
    EXPECT_EQ(XEinw_Trimmed(XEinw_Actions.at(0)->name), "bleibt");
    EXPECT_EQ(XEinw_Load_Cases.count(), 2);
    EXPECT_TRUE(Log_Contains("Lesefehler [Einwirk.def] !!!"));
}

TEST_F(XEinwLibraryTest, AWriteInterruptedMidwayLeavesTheOldLibrary) {
    Build("alt", 1);
    ASSERT_EQ(Save_XEinw_Library_Entry("vorher"), 1);
    const std::string before = Library();
    Build("gross", 200);
    // The file-size limit makes the writes of the new library fail part way.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered, so the old value can be set again afterwards. The 200 bytes
    // of room are far too few for 200 load cases.
    small.rlim_cur = before.size() + 200;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int saved = Save_XEinw_Library_Entry("nachher");
    const int renamed = Rename_XEinw_Library_Entry(0, std::string(20, 'x'));
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(renamed, 1);  // a rename of the same length fits under the limit
    // The rename has changed the file, so a second round with a fresh limit is needed to compare
    // the library byte for byte around a failed save.
    Build("gross", 200);
    small.rlim_cur = Library().size() + 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::signal(SIGXFSZ, SIG_IGN);
    const std::string kept = Library();
    EXPECT_EQ(Save_XEinw_Library_Entry("nachher"), 0);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(Library(), kept);
    EXPECT_EQ(Read_XEinw_Library_Index(), 1);
    // Nothing of the temporary files is left beside the library.
    int files = 0;
    // Each regular file adds 1, so a leftover temporary file would raise the sum above the
    // library's own 1.
    for (auto& entry : std::filesystem::directory_iterator(folder_.path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

}  // namespace
