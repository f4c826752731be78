// The output-scope block of "globale Daten": its versions and text form.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <cstdlib>
#include <filesystem>

#include "../support/test_folder.h"
#include "base/component_files.h"
#include "platform/log.h"
#include "report/output_scope.h"

namespace {

// Writes the bytes to a temporary file and rewinds it, so the reader under test starts at the
// first byte. The caller closes the stream, which also deletes the file.
std::FILE* stream_of(const std::string& bytes) {
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

// Builds one line of count consecutive integers, each after a blank: numbers(1, 3) gives " 1 2
// 3\n".
std::string numbers(int from, int count) {
    std::string s;
    for (int k = 0; k < count; ++k) s += " " + std::to_string(from + k);
    return s + "\n";
}

// Output_Scope() is shared by the whole process, so it is cleared both before and after each test.
class OutputScopeTest : public ::testing::Test {
protected:
    void SetUp() override { Clear_Output_Scope_All(); }
    void TearDown() override { Clear_Output_Scope_All(); }
};

// Version 7 holds 25 scalars, version 8 holds 33, and version 9 adds 150 numbers for 50 triples. A
// block one or more numbers short returns 1.
TEST_F(OutputScopeTest, VersionsOfTheBlock) {
    struct Case {
        int version;
        std::string text;
        int result;
        int last_scalar;   // index of the last scalar read
        bool triples;
    } cases[] = {
        {7, numbers(1, 25), 0, 24, false},
        {7, numbers(1, 20), 1, -1, false},  // short: read error
        {8, numbers(1, 33), 0, 32, false},
        {9, numbers(1, 33) + numbers(100, 150), 0, 32, true},
        {9, numbers(1, 33) + numbers(100, 149), 1, 32, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // Without this, values left by the previous case could satisfy the checks below, and the
        // zero after the last scalar would prove nothing.
        Clear_Output_Scope_All();
        std::FILE* f = stream_of(c.text);
        EXPECT_EQ(Read_Output_Scope(f, c.version), c.result);
        std::fclose(f);
        // The input counts from 1, so index k holds k + 1, and a zero behind it shows that reading
        // stopped there. A last_scalar of -1 skips the check. The short version 9 block still
        // keeps its 33 scalars.
        if (c.last_scalar >= 0) {
            EXPECT_EQ(Output_Scope().s[static_cast<std::size_t>(c.last_scalar)], c.last_scalar + 1);
            EXPECT_EQ(Output_Scope().s[static_cast<std::size_t>(c.last_scalar) + 1], 0);
        }
        if (c.triples) {
            // The last triple's last number is the 150th of the row from 100: 100 + 149 = 249.
            EXPECT_EQ(Output_Scope().triples[49][2], 249);
        }
    }
}

TEST_F(OutputScopeTest, TextFormRoundTripsAndResetKeepsTheTriples) {
    for (int k = 0; k < 33; ++k) Output_Scope().s[static_cast<std::size_t>(k)] = k;
    Output_Scope().triples[3] = {7, 8, 9};
    std::FILE* f = std::tmpfile();
    ASSERT_EQ(Write_Output_Scope(f), 0);
    std::rewind(f);
    std::string text(4096, '\0');
    // Cuts the buffer to the bytes read, so no padding is left in the text.
    text.resize(std::fread(text.data(), 1, text.size(), f));
    EXPECT_EQ(text.rfind(" 0 1 2\n 3 4 5\n 6 7 8\n 9 10 11\n 12 13\n 14 15 16\n 17 18 19\n 20\n 21 22\n", 0), 0u);
    EXPECT_NE(text.find("\n 25\n 26\n 27 28 29 30 31 32\n 0 0 0\n 0 0 0\n 0 0 0\n 7 8 9\n"), std::string::npos);
    // 13 lines of scalars and 50 of triples.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 63);
    const OutputScope written = Output_Scope();
    Clear_Output_Scope_All();
    // The fread above left the position at the end of the text.
    std::rewind(f);
    ASSERT_EQ(Read_Output_Scope(f, 67), 0);
    std::fclose(f);
    EXPECT_EQ(Output_Scope().s, written.s);
    EXPECT_EQ(Output_Scope().triples, written.triples);
    // The reset zeroes the scalars (s[5] was 5) but leaves the triples, unlike
    // Clear_Output_Scope_All.
    Reset_Output_Scope();
    EXPECT_EQ(Output_Scope().s[5], 0);
    EXPECT_EQ(Output_Scope().triples[3][1], 8);
}

}  // namespace

namespace {

// The user text blocks in the environment's editor: the job file in TEMP,
// the editor of EXEC with the block's title, the codes without either.
class TextBlockEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("TEMP", (folder / "tmp").c_str(), 1);
        ::setenv("EXEC", (folder / "exec").c_str(), 1);
        std::filesystem::create_directories(folder / "tmp");
        // The identification is a path prefix: block 2 becomes POS1_TX2.LST in the test folder.
        Set_Component_Identification((folder / "POS1").c_str());
        Platform_Log_Clear();
    }
    void TearDown() override {
        ::unsetenv("TEMP");
        ::unsetenv("EXEC");
        Reset_Component_Files();
        Platform_Log_Clear();
    }
    std::string job() const { return Read_All(folder / "tmp/#EDIT.JOB"); }
    static bool logged(const std::string& piece) {
        for (const auto& e : Platform_Log_Entries())
            if (e.find(piece) != std::string::npos) return true;
        return false;
    }
    TestFolder folder;
};

TEST_F(TextBlockEditorTest, BlocksOpenWithTheirTitles) {
    Edit_Text_Block(2);
    EXPECT_EQ(job(), (folder / "POS1_TX2.LST") + "\n15 80 20 20\n");
    // Blanks in the title reach the editor call as "~".
    EXPECT_TRUE(logged("LOMBRIX (Bemessung~und~Bewehrungsführung) mode 0"));
    EXPECT_TRUE(logged("Bitte beenden Sie"));
    Edit_Text_Block(0);
    EXPECT_EQ(job(), (folder / "POS1_TX0.LST") + "\n15 80 20 20\n");
    EXPECT_TRUE(logged("(Positionsbezeichnung)"));
    // No block 4: no job.
    std::filesystem::remove(folder / "tmp/#EDIT.JOB");
    // The old job file was removed first, so its absence shows that neither index wrote one.
    Edit_Text_Block(4);
    Edit_Text_Block(-1);
    EXPECT_FALSE(std::filesystem::exists(folder / "tmp/#EDIT.JOB"));
}

TEST_F(TextBlockEditorTest, JobFileAndFailureCodes) {
    // The third argument adds the READONLY line; the last two fill the start of the second line.
    EXPECT_EQ(Spawn_Text_Editor("A.LST", "Mein Titel", 1, 10, 40), 0);
    EXPECT_EQ(job(), "A.LST\n10 40 20 20\nREADONLY\n");
    EXPECT_TRUE(logged("(Mein~Titel)"));
    ::unsetenv("EXEC");
    // Without EXEC the result is 5, yet the job file is already written.
    EXPECT_EQ(Spawn_Text_Editor("B.LST", "T", 0, 15, 80), 5);
    EXPECT_EQ(job(), "B.LST\n15 80 20 20\n");
    ::setenv("TEMP", (folder / "missing").c_str(), 1);
    // EXEC is still unset, so the 2 shows that the job file's failure is reported first.
    EXPECT_EQ(Spawn_Text_Editor("C.LST", "T", 0, 15, 80), 2);
    ::unsetenv("TEMP");
    EXPECT_EQ(Spawn_Text_Editor("C.LST", "T", 0, 15, 80), 4);
    // The calls that failed on TEMP left the previous job untouched.
    EXPECT_EQ(job(), "B.LST\n15 80 20 20\n");
}

}  // namespace
