#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

#include "base/counted_alloc.h"
#include "base/message_sink.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/script.h"
#include "platform/sheets.h"
#include "test_folder.h"

class CountedAllocTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Counted_Alloc();
        Reset_Message_Sink();
    }
    void TearDown() override {
        Reset_Counted_Alloc();
        Fail_Next_Traced_Allocations(0);
        Set_Process_Exit_Handler({});
    }
};

TEST_F(CountedAllocTest, PaddingClearingAndTheLiveCount) {
    Set_Alloc_Padding(-5);
    EXPECT_EQ(Counted_Alloc.Alloc_Padding, 0);
    Set_Alloc_Padding(8);
    {
        CountedBlock block;
        unsigned char* p = Realloc_Counted(block, 16, true);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(block.size(), 24u);
        EXPECT_TRUE(std::all_of(p, p + 24, [](unsigned char c) { return c == 0; }));
        EXPECT_EQ(Get_Alloc_Count(), 1);
        Realloc_Counted(block, 100, false);   // a resize is no new block
        EXPECT_EQ(Get_Alloc_Count(), 1);
        CountedBlock moved = std::move(block);
        EXPECT_EQ(Get_Alloc_Count(), 1);
        Free_Counted(moved);
        EXPECT_FALSE(moved);
        EXPECT_EQ(Get_Alloc_Count(), 0);
        Free_Counted(moved);   // nothing to give back
        EXPECT_EQ(Get_Alloc_Count(), 0);
        CountedBlock kept = Calloc_Counted(1);
        EXPECT_EQ(Get_Alloc_Count(), 1);
    }
    EXPECT_EQ(Get_Alloc_Count(), 0);   // blocks whose owner went are counted off

    Set_Alloc_Padding(0);
    CountedBlock block = Strdup_Counted("abc");
    EXPECT_STREQ(reinterpret_cast<const char*>(block.data()), "abc");
    // A total of 0 bytes allocates nothing and leaves the block as it was.
    EXPECT_EQ(Realloc_Counted(block, 0, true), nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(block.data()), "abc");
}

TEST_F(CountedAllocTest, RowMatrixAndDoubleArray) {
    RowMatrix m;
    ASSERT_TRUE(Alloc_Row_Matrix(m, 3, 2));
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 2; ++j) m.row(i)[j] = static_cast<double>(10 * i + j);
    EXPECT_EQ(m.row(1).data(), m.row(0).data() + 2);   // rows follow each other
    EXPECT_EQ(m.row(2)[1], 21.0);
    EXPECT_EQ(m.row(0)[0], 0.0);
    EXPECT_TRUE(m.row(3).empty());
    EXPECT_FALSE(Alloc_Row_Matrix(m, 0, 2));

    CountedBlock array;
    const double source[] = {1.5, 2.5, 3.5};
    Copy_Double_Array(3, array, source);
    ASSERT_EQ(array.doubles().size(), 3u);
    EXPECT_EQ(array.doubles()[2], 3.5);
    Copy_Double_Array(4, array, source);   // a short source leaves zeros
    EXPECT_EQ(array.doubles()[3], 0.0);
    Copy_Double_Array(0, array, source);
    EXPECT_FALSE(array);
}

TEST_F(CountedAllocTest, OutOfMemoryReportsAndEndsWithItsCode) {
    Intercept_Process_Exit();
    Platform_Log_Clear();
    for (int which = 0; which < 2; ++which) {
        Fail_Next_Traced_Allocations(1);
        try {
            CountedBlock block;
            if (which == 0) Realloc_Counted(block, 64, false);
            else Check_Alloc(static_cast<int*>(nullptr));
            FAIL() << "returned";
        } catch (const ProcessExitCalled& e) {
            EXPECT_EQ(e.code, EXIT_OUT_OF_MEMORY);
        }
    }
    ASSERT_GE(Platform_Log_Entries().size(), 2u);
    EXPECT_NE(Platform_Log_Entries()[0].find("Speicher nicht aussreichend!"), std::string::npos);
    int x = 1;
    EXPECT_EQ(Check_Alloc(&x), &x);
}

// Messages are formatted in a counted block: when memory runs out, the
// out-of-memory message still goes out (it needs no block of its own), and the
// formatting blocks are given back.
TEST_F(CountedAllocTest, MessagesTakeAndGiveBackACountedBlock) {
    Intercept_Process_Exit();
    Platform_Log_Clear();
    Output_Message("%d Zeilen", 3);
    EXPECT_EQ(Counted_Alloc.Live_Alloc_Count, 0);
    Fail_Next_Traced_Allocations(3);
    try {
        CountedBlock block;
        Realloc_Counted(block, 64, false);
        FAIL() << "returned";
    } catch (const ProcessExitCalled& e) {
        EXPECT_EQ(e.code, EXIT_OUT_OF_MEMORY);
    }
    EXPECT_FALSE(Dbg_Malloc("t", 1, "null", 16)) << "the message asked for memory";
    ASSERT_EQ(Platform_Log_Entries().size(), 2u);
    EXPECT_NE(Platform_Log_Entries()[0].find("3 Zeilen"), std::string::npos);
    EXPECT_NE(Platform_Log_Entries()[1].find("Speicher nicht aussreichend!"), std::string::npos);
}

TEST_F(CountedAllocTest, ReplaceInTextFile) {
    TestFolder folder;
    const std::string path = folder / "text.txt";
    Write_All(path, "abab ab\r\nxyz\nab");
    EXPECT_EQ(Replace_In_Text_File(path.c_str(), "ab", "c"), 4);
    EXPECT_EQ(Read_All(path), "cc c\r\nxyz\nc");

    // A replacement that holds the pattern is not replaced again.
    Write_All(path, "a-a\n");
    EXPECT_EQ(Replace_In_Text_File(path.c_str(), "a", "aa"), 2);
    EXPECT_EQ(Read_All(path), "aa-aa\n");

    // Occurrences that a replacement creates with its neighbours are
    // replaced too: each step replaces the first occurrence of the line.
    const struct {
        const char *line, *pattern, *text, *after;
        int count;
    } created[] = {
        {"aabb\n", "ab", "a", "aa\n", 2},    // aabb -> aab -> aa
        {"xaabbb\n", "ab", "", "xb\n", 2},   // xaabbb -> xabb -> xb
        {"abcc\n", "bc", "b", "ab\n", 2},    // abcc -> abc -> ab
        {"aab\n", "ab", "ba", "baa\n", 2},   // aab -> aba -> baa
    };
    for (const auto& c : created) {
        Write_All(path, c.line);
        EXPECT_EQ(Replace_In_Text_File(path.c_str(), c.pattern, c.text), c.count) << c.line;
        EXPECT_EQ(Read_All(path), c.after) << c.line;
    }
    // A rewriting that grows without end stops.
    Write_All(path, "aabb\n");
    EXPECT_GT(Replace_In_Text_File(path.c_str(), "ab", "bbaa"), 1);

    // Lines longer than any buffer are taken whole.
    Write_All(path, std::string(300, 'x') + "ab\n");
    EXPECT_EQ(Replace_In_Text_File(path.c_str(), "xab", "!"), 1);
    EXPECT_EQ(Read_All(path), std::string(299, 'x') + "!\n");

    EXPECT_EQ(Replace_In_Text_File((folder / "missing").c_str(), "a", "b"), 0);
    EXPECT_FALSE(File_Exists(folder / "missing"));
}

TEST_F(CountedAllocTest, ReportHelpers) {
    testing::internal::CaptureStdout();
    Print_Log("%d;", 1);
    Set_Log_Output(false);
    EXPECT_EQ(Print_Log("%d;", 2), -1);
    Set_Log_Output(true);
    Set_Run_Time_Measurement(true);
    Start_Run_Time(5);
    Stop_Run_Time(5, "Summe");
    Start_Run_Time(100);
    Stop_Run_Time(100, "nie");
    Stop_Run_Time(-1, nullptr);
    Set_Run_Time_Measurement(false);
    Set_Run_Time_Measurement(false);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.substr(0, 2), "1;");
    EXPECT_NE(out.find("\n>> Rechenzeitmessung aktiviert\n"), std::string::npos);
    EXPECT_NE(out.find(">> Rechenzeit  5:       0.00 sec (Summe)\n"), std::string::npos);
    EXPECT_EQ(out.find("nie"), std::string::npos);
    EXPECT_EQ(out.find("Rechenzeit -1"), std::string::npos);
    // Deactivation is reported once, only when measurement was on.
    const std::string off = "\n>> Rechenzeitmessung deaktiviert\n";
    EXPECT_EQ(out.find(off), out.rfind(off));
    EXPECT_NE(out.find(off), std::string::npos);
    EXPECT_DOUBLE_EQ(Run_Time_Seconds(CLOCKS_PER_SEC * 3 / 2), 1.5);

    EXPECT_EQ(Fprintf_If_Open(nullptr, "%d", 1), -1);
}

namespace {

int First_Calls = 0, Second_Calls = 0;
void First() { ++First_Calls; }
void Second() { ++Second_Calls; }

// Waits once on an open sheet (the empty script closes it) and tells which
// function the sheet called on the way: 1, 2 or 0 for none.
int Called_By_Sheet() {
    First_Calls = Second_Calls = 0;
    Edit_Prop_Sheet();
    return First_Calls ? 1 : Second_Calls ? 2 : 0;
}

}  // namespace

TEST(SometimesFuncs, TheTopOfTheStackIsWhatTheSheetCalls) {
    Reset_Script();
    Reset_Prop_Sheets();
    Reset_Counted_Alloc();
    Set_Script_Text("");
    Define_Prop_Sheet(100, 100, 300, 200, 0, 0, "Test", 10, 0);
    Set_Windows_Break_Button(99);  // the empty script closes the sheet with 99
    Push_Sometimes_Func(First);
    Push_Sometimes_Func(Second);
    EXPECT_EQ(Called_By_Sheet(), 2);
    Suspend_Sometimes_Func();
    EXPECT_EQ(Called_By_Sheet(), 0);
    Resume_Sometimes_Func();
    EXPECT_EQ(Called_By_Sheet(), 2);
    Pop_Sometimes_Func();
    EXPECT_EQ(Called_By_Sheet(), 1);
    Pop_Sometimes_Func();
    EXPECT_EQ(Called_By_Sheet(), 0);
    Pop_Sometimes_Func();  // an empty stack stays empty
    Resume_Sometimes_Func();
    EXPECT_EQ(Called_By_Sheet(), 0);
    Push_Sometimes_Func(First);
    Clear_Sometimes_Funcs();
    EXPECT_EQ(Called_By_Sheet(), 0);
    Resume_Sometimes_Func();
    EXPECT_EQ(Called_By_Sheet(), 0);
    Undefine_Prop_Sheet();
    Reset_Prop_Sheets();
    Reset_Script();
}
