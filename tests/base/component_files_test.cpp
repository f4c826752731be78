/*
 * Checks the files that belong to a component, whose names are the component's identification with
 * an ending added, along with temporary files, number reading, history lines and the out-of-memory
 * exit. The identification is global state: the fixture points it at "beam" in a fresh folder, and
 * the later calls pass endings or patterns alone. A second folder serves as TEMP, so temporary
 * files never mix with the component's own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "base/component_files.h"
#include "base/traced_alloc.h"
#include "platform/log.h"
#include "platform/process.h"
#include "test_folder.h"

namespace fs = std::filesystem;

class ComponentFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Component_Files();
        ::setenv("TEMP", temp.path().c_str(), 1);
        Set_Component_Identification((folder / "beam").c_str());
    }
    void TearDown() override {
        Reset_Component_Files();
        ::unsetenv("TEMP");
    }
    TestFolder folder;
    TestFolder temp;
};

// The folder is what stands before the last slash or backslash, or the drive with its colon;
// without either it is the current directory. Too long an identification is cut to 260 characters,
// not refused.
TEST_F(ComponentFilesTest, IdentificationIsCutAndGivesTheFolder) {
    const std::string cwd = fs::current_path().string();
    struct Case { const char* id; std::string folder; };
    const Case cases[] = {
        {"examples/two-span/beam", "examples/two-span"},
        {"C:\\pos\\beam", "C:\\pos"},
        {"C:beam", "C:"},
        {"beam", cwd},
        {nullptr, cwd},
    };
    for (const auto& c : cases) {
        Set_Component_Identification(c.id);
        EXPECT_EQ(Get_Component_Folder(), c.folder) << (c.id ? c.id : "null");
    }
    const std::string long_id(300, 'x');
    EXPECT_EQ(Set_Component_Identification(long_id.c_str()), std::string(260, 'x'));
    EXPECT_EQ(Component_Identification_Length(), 260u);
}

// The limit counts the whole name: 258 characters and ".X" make 260 and fit, ".XY" makes 261. Each
// function refuses in its own way, so callers must know the value: 1 from Remove_Component_File,
// -1 from Remove_Component_Files, 0 or an empty result from the others.
TEST_F(ComponentFilesTest, NamesOverTheLimitAreRefusedWithoutTouchingFiles) {
    Set_Component_Identification(std::string(258, 'a').c_str());
    EXPECT_EQ(Component_Filename(".X"), std::string(258, 'a') + ".X");   // 260: fits
    EXPECT_FALSE(Component_Filename(".XY"));                             // 261
    EXPECT_FALSE(Open_Component_File(".XY", "w"));
    EXPECT_EQ(Component_File_Exists(".XY"), 0);
    EXPECT_EQ(Remove_Component_File(".XY"), 1);
    EXPECT_EQ(Rename_Component_File(".X", ".XY"), 0);
    EXPECT_EQ(Remove_Component_Files("*.XY"), -1);

    Set_Component_Identification("beam");
    char exact[9];   // "beam-.INP" is 9 characters: no room for the terminator
    EXPECT_EQ(Make_Component_Filename(exact, "-.INP"), nullptr);
    EXPECT_STREQ(exact, "beam-.IN");
    char roomy[10];
    EXPECT_EQ(Make_Component_Filename(roomy, "-.INP"), roomy);
    EXPECT_STREQ(roomy, "beam-.INP");
    // Even on failure the buffer holds as much as fits and ends with a terminator, so the null
    // result is the only sign that the name is cut.
    char tiny[3];
    EXPECT_EQ(Make_Component_Filename(tiny, ""), nullptr);
    EXPECT_STREQ(tiny, "be");
}

TEST_F(ComponentFilesTest, OpenCopyRenameAndRemove) {
    {
        // The file is closed at the end of this block, before the copy below; until then the text
        // may still be in the stream's buffer.
        FilePtr f = Open_Component_File("-.INP", "w");
        ASSERT_TRUE(f);
        std::fputs("data\n", f.get());
    }
    EXPECT_EQ(Component_File_Exists("-.INP"), 1);
    EXPECT_EQ(Copy_Component_File("-.INP", ".BAK", 0), 1);
    EXPECT_EQ(Read_All(folder / "beam.BAK"), "data\n");
    EXPECT_EQ(Copy_Component_File("-.MISSING", ".BAK2", 0), 0);
    EXPECT_EQ(Rename_Component_File(".BAK", ".OLD"), 1);
    EXPECT_EQ(Component_File_Exists(".BAK"), 0);
    // Here 0 means removed and 1 means failed, the opposite of the copy and rename calls above.
    EXPECT_EQ(Remove_Component_File(".OLD"), 0);
    EXPECT_EQ(Remove_Component_File(".OLD"), 1);
}

TEST_F(ComponentFilesTest, RemoveByPatternTakesOnlyMatchingFiles) {
    for (const char* name : {"beam_VUR.KAV", "beamVUR.KAV", "beam-.KAV", "other_VUR.KAV", "beam_vur.kav"})
        Write_All(folder / name, "x");
    // The pattern follows the identification, and case does not matter: beam_VUR.KAV, beamVUR.KAV
    // and beam_vur.kav go, while other_VUR.KAV belongs to another component.
    EXPECT_EQ(Remove_Component_Files("*VUR.KAV"), 3);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(folder.path())) left.push_back(e.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before the comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"beam-.KAV", "other_VUR.KAV"}));
    EXPECT_EQ(Remove_Component_Files("*.NONE"), 0);
}

TEST_F(ComponentFilesTest, TemporaryFilesAreUniqueAndHeldInFiveSlots) {
    const auto a = Make_Temp_Filename();
    const auto b = Make_Temp_Filename();
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    EXPECT_EQ(fs::path(*a).parent_path(), fs::path(temp.path()));
    EXPECT_EQ(fs::path(*a).filename().string().rfind("VUR", 0), 0u);
    EXPECT_TRUE(fs::exists(*a));   // created, so that nobody else can take the name

    std::vector<std::FILE*> open;
    for (int i = 0; i < 5; ++i) {
        open.push_back(Open_Temp_File("w+"));
        ASSERT_NE(open.back(), nullptr);
    }
    EXPECT_EQ(Open_Temp_File("w+"), nullptr);
    // The name is copied before the file is closed, since closing frees the slot and deletes the
    // file.
    const std::string name = Component_Files.Temp_Files[2].name;
    EXPECT_TRUE(fs::exists(name));
    EXPECT_EQ(Close_Temp_File(open[2]), 1);
    EXPECT_FALSE(fs::exists(name));
    EXPECT_EQ(Close_Temp_File(open[2]), 0);   // no longer in the table
    EXPECT_NE(Open_Temp_File("w+"), nullptr);  // the freed slot is taken again
}

TEST_F(ComponentFilesTest, NumbersFromLines) {
    const std::string path = folder / "numbers.txt";
    // The third line has 210 blanks before its numbers. The first call takes 199 of them and finds
    // no number, yet returns 1 because something was read; the next call takes the remaining 11
    // and then 5 and 6.
    Write_All(path, "3 0x10 010 x 7\r\n1.5 -2e3 4e 9\n" + std::string(210, ' ') + "5 6\n");
    FilePtr in(std::fopen(path.c_str(), "rb"));
    int ints[5];
    EXPECT_EQ(Read_Ints_From_Line(in.get(), ints), 1);
    // Integers are decimal: "0x10" gives its leading 0, "010" is ten; "x" ends the line.
    EXPECT_EQ(std::vector<int>(ints, ints + 5), (std::vector<int>{3, 0, 10, 0, 0}));
    double d[4];
    EXPECT_EQ(Read_Doubles_From_Line(in.get(), d), 1);
    EXPECT_EQ(std::vector<double>(d, d + 4), (std::vector<double>{1.5, -2000.0, 4.0, 9.0}));
    // A line longer than 199 characters is read in pieces.
    EXPECT_EQ(Read_Ints_From_Line(in.get(), std::span<int>(ints, 2)), 1);
    EXPECT_EQ(ints[0], 0);
    EXPECT_EQ(Read_Ints_From_Line(in.get(), std::span<int>(ints, 2)), 1);
    EXPECT_EQ(ints[0], 5);
    EXPECT_EQ(ints[1], 6);
    // The nines show that a call at the end of the file still clears the whole array.
    std::fill(ints, ints + 5, 9);
    EXPECT_EQ(Read_Ints_From_Line(in.get(), ints), 0);
    EXPECT_EQ(std::vector<int>(ints, ints + 5), std::vector<int>(5, 0));
    EXPECT_EQ(Read_Ints_From_Line(nullptr, ints), 0);
}

TEST_F(ComponentFilesTest, NumbersAcrossLines) {
    const std::string path = folder / "numbers.txt";
    Write_All(path, " 1\n 2\r\n\t3 99999999999 5\n");
    FilePtr in(std::fopen(path.c_str(), "rb"));
    // The sevens show that the places without a number are set to 0. Unlike the line readers,
    // Read_Ints passes over line ends and returns how many numbers it found.
    int v[5] = {7, 7, 7, 7, 7};
    EXPECT_EQ(Read_Ints(in.get(), v), 3);   // the value out of range ends the reading
    EXPECT_EQ(std::vector<int>(v, v + 5), (std::vector<int>{1, 2, 3, 0, 0}));
    EXPECT_EQ(Read_Ints(nullptr, v), 0);
    EXPECT_EQ(Read_Ints(in.get(), std::span<int>()), 0);
}

TEST_F(ComponentFilesTest, HistoryLines) {
    std::tm monday{};
    monday.tm_year = 2026 - 1900;
    // Months count from 0 and years from 1900 in std::tm, so 11 is December.
    monday.tm_mon = 11;
    monday.tm_mday = 7;
    monday.tm_wday = 1;
    monday.tm_hour = 9;
    monday.tm_min = 5;
    EXPECT_EQ(History_Prefix(monday), "Mo 07.12.2026 (09:05) - ");

    Append_History_Line("gespeichert\nneu berechnet\n");
    Append_History_Line("");
    Append_History_Line(nullptr);
    const std::string text = Read_All(folder / "beam.HIS");
    const auto first_end = text.find('\n');
    ASSERT_NE(first_end, std::string::npos);
    const std::string first = text.substr(0, first_end);
    const std::string second = text.substr(first_end + 1);
    ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    // The time of writing is not known to the test, so the length of the prefix is worked out from
    // the first line and its known text.
    const std::size_t prefix = first.size() - std::string("gespeichert").size();
    EXPECT_EQ(first.substr(prefix), "gespeichert");
    EXPECT_EQ(second.substr(0, prefix), first.substr(0, prefix));   // one moment for both
    EXPECT_EQ(second.substr(prefix), "neu berechnet\n");
}

TEST(TracedAllocation, OutOfMemoryShowsTheMessageAndEndsWithItsCode) {
    Intercept_Process_Exit();
    Platform_Log_Clear();
    // The exit handler throws, so the call must leave through the catch; reaching FAIL means that
    // the program would have gone on without memory.
    try {
        Abort_Out_Of_Memory();
        FAIL() << "returned";
    } catch (const ProcessExitCalled& e) {
        EXPECT_EQ(e.code, EXIT_OUT_OF_MEMORY);
    }
    Set_Process_Exit_Handler({});
    ASSERT_EQ(Platform_Log_Entries().size(), 1u);
    const std::string& box = Platform_Log_Entries()[0];
    EXPECT_NE(box.find("Die Aktion erfordert eine Speicherkapazität, die"), std::string::npos);
    EXPECT_NE(box.find("wird. Die Sitzung muß leider abgebrochen werden."), std::string::npos);

    Fail_Next_Traced_Allocations(1);
    // The one failure ordered above is used up here, so the same request succeeds on the next
    // line.
    EXPECT_FALSE(Dbg_Malloc("t", 1, "null", 16));
    EXPECT_TRUE(Dbg_Malloc("t", 1, "null", 16));
    EXPECT_FALSE(Dbg_Calloc("t", 1, "null", SIZE_MAX / 2, 4));   // count × size overflows
    EXPECT_STREQ(Dbg_Strdup("t", 1, "null", "abc").get(), "abc");
    EXPECT_FALSE(Dbg_Strdup("t", 1, "null", nullptr));
}
