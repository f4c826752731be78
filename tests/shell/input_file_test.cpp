// The frame of the component input file: sections in order, version line,
// checks flags word, view and scale settings, read and write errors naming
// the failing section, and byte-exact round trips of the shipped templates.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "base/component_files.h"
#include "base/record_lines.h"
#include "base/textfile.h"
#include "combination/checkset.h"
#include "loads/loadmodel.h"
#include "model/action_graphics.h"
#include "model/input_file.h"
#include "model/load_types.h"
#include "model/loads.h"
#include "model/norm.h"
#include "model/scale_settings.h"
#include "model/settings.h"
#include "../model/model_fixture.h"
#include "shell/setup.h"
#include "shell/startup.h"
#include "platform/environment.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "support/test_folder.h"

namespace input_file_tests {
namespace {

// The print list's output-scope block as the report writes it (63 lines).
constexpr std::array<int, 13> scope_line_sizes = {3, 3, 3, 3, 2, 3, 3, 1, 2, 2, 1, 1, 6};
// Reads 13 lines with 33 numbers between them, then 50 lines of three, 63 lines in all. The values
// are dropped and only the shape of the block counts. The first number that can't be scanned gives
// 1, success gives 0.
int read_scope(std::FILE* f, int) {
    std::vector<int> sizes(scope_line_sizes.begin(), scope_line_sizes.end());
    // Appends fifty entries of 3, the counterpart of the second loop in write_scope. The two must
    // stay in step, or the reader would start the next section at the wrong line.
    sizes.resize(sizes.size() + 50, 3);
    for (int n : sizes) {
        for (int k = 0; k < n; ++k) {
            int v = 0;
            if (!Scan_Decimal_Int(f, v)) return 1;
        }
        Record_End(f, n);
    }
    return 0;
}
// Writes the same 63 lines that read_scope expects, with every value 0. As the reader keeps
// nothing, a block with other numbers would not come back byte for byte.
int write_scope(std::FILE* f) {
    for (int n : scope_line_sizes) {
        for (int k = 0; k < n; ++k) std::fputs(" 0", f);
        std::fputc('\n', f);
    }
    for (int k = 0; k < 50; ++k) std::fputs(" 0 0 0\n", f);
    // ferror is sticky, so one check at the end covers all the writes above it.
    return std::ferror(f) ? 1 : 0;
}

// Returns the whole stream from its start, wherever the position was. The rewind is also what C
// requires between writing to an update stream and reading from it. The caller still owns and
// closes the stream.
std::string read_file(std::FILE* f) {
    std::rewind(f);
    std::string out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    return out;
}

// Puts the bytes in a temporary file positioned at its start, ready for a reader. The caller
// closes it, which also deletes it.
std::FILE* stream_of(const std::string& bytes) {
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

// A stream that takes `limit` bytes and then fails, unbuffered, so that a
// write fails inside the section whose bytes cross the limit.
struct Limit {
    // Bytes the stream still accepts; the write callback counts it down.
    std::size_t left;
};
// The stream keeps a pointer to `limit`, not a copy, so the Limit must outlive the fclose.
std::FILE* limited_stream(Limit& limit) {
    cookie_io_functions_t io{};
    io.write = [](void* cookie, const char*, std::size_t size) -> ssize_t {
        auto* l = static_cast<Limit*>(cookie);
        if (size > l->left) {
            // A chunk that doesn't fit is refused whole, and the rest of the allowance is dropped
            // with it. Otherwise a shorter chunk later on could still fit, and writing would
            // appear to recover after the failure.
            l->left = 0;
            return -1;
        }
        l->left -= size;
        return static_cast<ssize_t>(size);
    };
    std::FILE* f = fopencookie(&limit, "w", io);
    std::setvbuf(f, nullptr, _IONBF, 0);
    return f;
}

// The model, settings, hooks and log are reached through global functions, so the fixture resets
// them before and after each test. The static helpers pass file contents as strings, while what
// was read stays in that global state for the test to inspect.
class InputFileTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The environment is in place before Init_Application runs; tests for another application
        // or data folder set the variable again themselves.
        setenv("VUR_APPLICATION", "171", 1);
        setenv("VUR_PRIVATE_DATA", BRTH_DATA_DIR, 1);
        Reset_CurOb();
        // The component's files (the checks' exchange file among them) in a
        // folder of this test, not in the working folder that parallel test
        // processes share.
        Set_Component_Identification((folder / "POS1").c_str());
        Reset_Input_File_State();
        Reset_Scale_Settings();
        Reset_Loads_State();
        Reset_Combination_State();
        Install_Shell_Hooks();
        Init_Application();
        // Reader and writer are replaced as a pair, because a round trip only works if both agree
        // on the shape of the block.
        Global_Data_Hooks().read_output_scope = read_scope;
        Global_Data_Hooks().write_output_scope = write_scope;
        // Cleared last, so that messages from the setup itself can't satisfy a later logged()
        // check.
        Platform_Log_Clear();
    }
    // The base fixture is torn down last, in the reverse of SetUp, where it is set up first.
    void TearDown() override {
        Install_Shell_Hooks();
        Reset_Application_Setup();
        Reset_Input_File_State();
        Reset_Scale_Settings();
        Reset_Combination_State();
        Reset_Loads_State();
        // Environment variables belong to the process, so a value left behind would reach the
        // tests that run after this one.
        unsetenv("VUR_APPLICATION");
        unsetenv("VUR_PRIVATE_DATA");
        Reset_Component_Files();
        Reset_CurOb();
        ModelTest::TearDown();
    }
    // A member, so the folder exists before SetUp uses its path and lasts until TearDown has
    // finished.
    TestFolder folder;
    // The fixed "0" in the name makes up four digits with a three-digit number: 171 gives
    // BRTH0171.INP.
    static std::string template_bytes(int n) {
        return Read_All(std::string(BRTH_DATA_DIR) + "/BRTH0" + std::to_string(n) + ".INP");
    }
    // Hands on the result of Read_Input_File unchanged, 0 for success, so that tests can expect
    // errors too.
    static int read_bytes(const std::string& bytes) {
        std::FILE* f = stream_of(bytes);
        const int r = Read_Input_File(f);
        std::fclose(f);
        return r;
    }
    // Uses EXPECT because ASSERT can't be used in a function that returns a value. After a failed
    // write the caller still gets whatever bytes reached the file.
    static std::string write_bytes() {
        std::FILE* f = std::tmpfile();
        EXPECT_EQ(Write_Input_File(f), 0);
        std::string out = read_file(f);
        std::fclose(f);
        return out;
    }
    // Searches every entry since the last Platform_Log_Clear. Tests that loop over cases clear the
    // log first, or an earlier case's message would count for the next one.
    static bool logged(const std::string& text) {
        for (const std::string& e : Platform_Log_Entries())
            if (e.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(InputFileTest, ShippedTemplatesReadAndWriteBackByteForByte) {
    for (int n : {171, 172, 173}) {
        SCOPED_TRACE(n);
        setenv("VUR_APPLICATION", std::to_string(n).c_str(), 1);
        Reset_CurOb();
        const std::string bytes = template_bytes(n);
        ASSERT_FALSE(bytes.empty());
        ASSERT_EQ(read_bytes(bytes), 0);
        // One span takes two bar records: the first carries the 5 m, the second closes the beam.
        EXPECT_EQ(Count_Bars(), 2);
        EXPECT_DOUBLE_EQ(Bar_At_Index(0)->length, 5.0);
        EXPECT_EQ(Bar_At_Index(0)->element->fixity[0], FIXITY_RIGID);
        EXPECT_EQ(Bar_At_Index(1)->element->fixity[0], FIXITY_RIGID);
        EXPECT_EQ(Count_Einw(Einw_Action_List().get()), 0);
        EXPECT_EQ(Component_Settings().Input_Assistant_Pending, 1);
        // The variant counts from 0, so 171 gives 0 and 173 gives 2.
        EXPECT_EQ(Component_Settings().Component_Variant, n - 171);
        EXPECT_EQ(write_bytes(), bytes);
    }
}

TEST_F(InputFileTest, NonDefaultViewAndScalesRoundTrip) {
    ASSERT_EQ(read_bytes(template_bytes(171)), 0);
    View_Settings() = ViewSettings{250, 0, 120, 3, 29000, 17};
    Scale_Settings().word = 7;
    Scale_Settings().factors = {0.5, 0.2, 2.0, 1.25, 0.75};
    const std::string written = write_bytes();
    // The six view values stand on one line in the order of the initialiser above. Then come the
    // number of factors and the word, here 5 and 7, and the factors with six decimals.
    EXPECT_NE(written.find("250 0 120 3 29000 17\n5 7\n 0.500000 0.200000 2.000000 1.250000 0.750000\n"),
              std::string::npos);
    // Back to the defaults, so that the values checked below can only come from the file.
    View_Settings() = ViewSettings{};
    Reset_Scale_Settings();
    ASSERT_EQ(read_bytes(written), 0);
    EXPECT_EQ(View_Settings().Graphics_Area_Size, 250);
    EXPECT_EQ(View_Settings().Result_Scroll, 17);
    EXPECT_DOUBLE_EQ(Get_Scale_Factor(3), 1.25);
    EXPECT_EQ(write_bytes(), written);
}

// The template cut inside each section in turn: the reader names it.
struct CutCase {
    // The name as it appears in brackets in the logged message.
    const char* section;
    const char* marker;  // the file is cut right after this text
    int back;            // ... minus these bytes
};

TEST_F(InputFileTest, FileCutInsideEachSectionNamesIt) {
    const std::string bytes = template_bytes(171);
    const CutCase cases[] = {
        {"Versionsnummer", "", 0},
        {"globale Daten", "1 1\n3\n67\n", 0},
        {"Abschnitte", "\n2\n5.000000\n", 0},
        {"Einwirkungen", "96 96 96 96 96 96 96\n0\n41\n", 5},
        {"Nachweise", "96 96 96 96 96 96 96\n0\n41\n3", 0},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.section);
        Platform_Log_Clear();
        std::size_t at = 0;
        // An empty marker leaves the cut at 0, so the reader gets an empty file and fails at the
        // version line.
        if (*c.marker) {
            const std::size_t found = bytes.rfind(c.marker);
            ASSERT_NE(found, std::string::npos);
            // For "Einwirkungen" the five bytes taken back are "0\n41\n", so the file ends after
            // the line of 96s and the count of actions can't be read. For "Nachweise" the cut
            // comes one character after the flags word 41.
            at = found + std::string(c.marker).size() - static_cast<std::size_t>(c.back);
        }
        EXPECT_EQ(read_bytes(bytes.substr(0, at)), INPUT_READ_ERROR);
        EXPECT_TRUE(logged(std::string("Lesefehler [") + c.section + "] !!!"));
    }
}

TEST_F(InputFileTest, WriteFailureInEachSectionIsNamedAndReported) {
    ASSERT_EQ(read_bytes(template_bytes(171)), 0);
    const std::string whole = write_bytes();
    const std::size_t global_start = whole.find('\n') + 1;
    const std::size_t bars_start = whole.find("\n2\n5.000000\n") + 1;
    // The line of seven 96s is 21 bytes long with its newline, so this is the offset of the "0"
    // line. Two bytes further on, the flags word of the checks begins.
    const std::size_t actions_start = whole.rfind("96 96 96 96 96 96 96\n0\n41\n") + 21;
    const std::size_t checks_start = actions_start + 2;
    const std::size_t settings_start = whole.find("180 1 0 0 30000 0\n");
    // Each limit lies in the section that must be named. With the 4-byte version line,
    // global_start + 3 is 7, so the version line passes and the global data fails. The last case
    // stops three bytes before the end, among the scale factors, which are reported under the
    // settings as well.
    struct Case {
        std::size_t limit;
        const char* section;
    } cases[] = {{1, "Versionsnummer"},
                 {global_start + 3, "globale Daten"},
                 {bars_start + 3, "Abschnitte"},
                 {actions_start, "Einwirkungen"},
                 {checks_start + 1, "Nachweise"},
                 {settings_start + 4, "Einstellungen"},
                 {whole.size() - 3, "Einstellungen"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        Platform_Log_Clear();
        // A new Limit for each case, since the stream uses it up. It is declared before the stream
        // and so outlives the fclose.
        Limit limit{c.limit};
        std::FILE* f = limited_stream(limit);
        EXPECT_EQ(Write_Input_File(f), INPUT_WRITE_ERROR);
        std::fclose(f);
        EXPECT_TRUE(logged(std::string("Schreibfehler [") + c.section + "] !!!"));
    }
}

// Older and reduced files: the frame's own lines.
TEST_F(InputFileTest, VersionLineWithOnlyTheDataVersionReadsChecksVersionZero) {
    std::string bytes = template_bytes(171);
    // Replaces the four bytes "1 1\n", so the line holds the data version alone.
    bytes.replace(0, 4, "1\n");
    // Checks version 0 and bit 1 clear: the checks still come from the file.
    ASSERT_EQ(read_bytes(bytes), 0);
    EXPECT_EQ(Input_File_Versions().checks, 0);
    // Written back as the current format.
    EXPECT_EQ(write_bytes().substr(0, 4), "1 1\n");
}

TEST_F(InputFileTest, OldFileWithBitOneTakesItsChecksFromTheSettingsFile) {
    // Hides the fixture's member of the same name. This folder holds the private data, while the
    // component's files stay in the fixture's folder.
    TestFolder folder;
    setenv("VUR_PRIVATE_DATA", folder.path().c_str(), 1);
    Reset_CurOb();
    // The shipped settings file (a flags word and a checks body) and the
    // check definitions it refers to.
    for (const char* name : {"NACH1171.INI", "NACH1171.DEF"})
        Write_All(folder / name, Read_All(std::string(BRTH_DATA_DIR) + "/" + name));
    std::string bytes = template_bytes(171);
    bytes.replace(0, 4, "1 0\n");
    // The checks section of the input file is not read: cut it out.
    const std::size_t checks = bytes.rfind("96 96 96 96 96 96 96\n0\n41\n") + 23;
    // The settings line marks the end of the checks section; erasing up to it removes the flags
    // word and the body together.
    const std::size_t settings = bytes.find("180 1 0 0 30000 0\n");
    bytes.erase(checks, settings - checks);
    // The value 2 is bit 1, which sends the reader to the settings file for the checks of this old
    // version. The value 8 is set to show that it survives the read.
    Nchw_Edit_Options() = 1 | 2 | 8;
    ASSERT_EQ(read_bytes(bytes), 0);
    ASSERT_NE(Nchw_Check_Set(), nullptr);
    EXPECT_GT(Count_CalcNchw(Nchw_Check_Set().get()), 0);
    EXPECT_TRUE(Nchw_Edit_Options() & 8);  // bit 3 is the program's own
    // Without the settings file the section cannot be read.
    std::remove((folder / "NACH1171.INI").c_str());
    // Set again because the read above may have changed the options, and this read must start from
    // the same state.
    Nchw_Edit_Options() = 1 | 2 | 8;
    Platform_Log_Clear();
    EXPECT_EQ(read_bytes(bytes), INPUT_READ_ERROR);
    EXPECT_TRUE(logged("Lesefehler [Nachweise] !!!"));
}

// The file brings 1 + 16 + 64 + 256 = 337 and the program holds 9. The result is 265: 0x100 comes
// from the file, 0x10 and 0x40 stay clear as in the program, and 8 stays set although the file
// lacks it.
TEST_F(InputFileTest, ProgramBitsOfTheFlagsWordAreKept) {
    std::string bytes = template_bytes(171);
    const std::size_t flags = bytes.rfind("\n41\n") + 1;
    bytes.replace(flags, 2, std::to_string(1 | 0x10 | 0x40 | 0x100));
    Nchw_Edit_Options() = 1 | 8;
    ASSERT_EQ(read_bytes(bytes), 0);
    EXPECT_EQ(Nchw_Edit_Options(), 1 | 8 | 0x100);
}

TEST_F(InputFileTest, ComponentWithoutChecksWritesNoSectionAndItsChecksVersion) {
    std::string bytes = template_bytes(171);
    bytes.replace(0, 4, "1 7\n");
    Nchw_Edit_Options() = 0;
    // Without bit 0 nothing is read for the section: cut it.
    const std::size_t checks = bytes.rfind("96 96 96 96 96 96 96\n0\n41\n") + 23;
    const std::size_t settings = bytes.find("180 1 0 0 30000 0\n");
    bytes.erase(checks, settings - checks);
    ASSERT_EQ(read_bytes(bytes), 0);
    // The checks version 7 comes back as it was read. A component with checks gets the current
    // version instead, as the test of the short version line shows.
    EXPECT_EQ(write_bytes(), bytes);
}

TEST_F(InputFileTest, SettingsLineVariants) {
    const std::string bytes = template_bytes(171);
    const std::size_t settings = bytes.find("180 1 0 0 30000 0\n");
    const std::string head = bytes.substr(0, settings);
    // `tail` follows the file up to its settings line. In the third case Auto_Calc 5 reads as 1,
    // the factors 5.0 and 0.1 become 1.0 and 0.2, and the last two keep 0.5 because the count is
    // 3. In the last case the short line sets Graphics_Scroll to 30000 and leaves Result_Scroll at
    // 9.
    struct Case {
        const char* tail;
        ViewSettings expect;
        std::array<double, 5> scales;
    } cases[] = {
        // No settings line: everything as it was.
        {"", {111, 0, 5, 2, 123, 9}, {0.5, 0.5, 0.5, 0.5, 0.5}},
        // Three numbers on the line: view, scrolls to 0 (from the rest of the line).
        {"200 1 40\n5 0\n 1 1 1 1 1\n", {200, 1, 40, 0, 0, 0}, {1, 1, 1, 1, 1}},
        // Negative size reads as -1, negative tree width ignored, scale count 3.
        {"-7 5 -3 1 2 3\n3 0\n 5.0 0.1 0.5\n", {-1, 1, 5, 1, 2, 3}, {1.0, 0.2, 0.5, 0.5, 0.5}},
        // Scale count 0 and 6: factors unchanged.
        {"180 1 0 0 30000 0\n0 4\n", {180, 1, 0, 0, 30000, 0}, {0.5, 0.5, 0.5, 0.5, 0.5}},
        {"180 1 0 0 30000 0\n6 4\n 1 1 1 1 1 1\n", {180, 1, 0, 0, 30000, 0}, {0.5, 0.5, 0.5, 0.5, 0.5}},
        // Short line: two numbers, no line rest.
        {"150 0", {150, 0, 5, 0, 30000, 9}, {0.5, 0.5, 0.5, 0.5, 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        // Starting values that differ from those in the files, so that a value left alone can be
        // told from one that was read.
        View_Settings() = ViewSettings{111, 0, 5, 2, 123, 9};
        Scale_Settings().factors = {0.5, 0.5, 0.5, 0.5, 0.5};
        ASSERT_EQ(read_bytes(head + c.tail), 0);
        const ViewSettings& v = View_Settings();
        EXPECT_EQ(v.Graphics_Area_Size, c.expect.Graphics_Area_Size);
        EXPECT_EQ(v.Auto_Calc, c.expect.Auto_Calc);
        EXPECT_EQ(v.Tree_Width, c.expect.Tree_Width);
        EXPECT_EQ(v.Selected_Result_View, c.expect.Selected_Result_View);
        EXPECT_EQ(v.Graphics_Scroll, c.expect.Graphics_Scroll);
        EXPECT_EQ(v.Result_Scroll, c.expect.Result_Scroll);
        for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(Get_Scale_Factor(k), c.scales[static_cast<std::size_t>(k)]) << k;
    }
}

TEST_F(InputFileTest, ScaleSettingsTextForm) {
    std::FILE* f = std::tmpfile();
    // Success is 1 here, unlike Write_Input_File, which returns 0.
    ASSERT_EQ(Write_Scale_Settings(f, ScaleSettings{}), 1);
    EXPECT_EQ(read_file(f), "5 0\n 1.000000 1.000000 1.000000 1.000000 1.000000\n");
    std::fclose(f);
    ScaleSettings s;
    s.factors = {0.7, 0.7, 0.7, 0.7, 0.7};
    f = stream_of("6 3\n 1 1 1 1 1 1\n");
    EXPECT_EQ(Read_Scale_Settings(f, s), 0);
    EXPECT_EQ(s.word, 3);  // the word was taken before the count was refused
    EXPECT_DOUBLE_EQ(s.factors[0], 0.7);
    std::fclose(f);
    // Factors are stored as they are read, without rollback: 0.5 is kept although the second one
    // fails, and factors[1] still has its old 0.7.
    f = stream_of("4 0\n 0.5 nonsense");
    EXPECT_EQ(Read_Scale_Settings(f, s), 0);
    EXPECT_DOUBLE_EQ(s.factors[0], 0.5);
    EXPECT_DOUBLE_EQ(s.factors[1], 0.7);
    std::fclose(f);
    // An index outside 0 to 4, or a null settings pointer, yields the neutral factor 1.0.
    for (int index : {-1, 5}) EXPECT_DOUBLE_EQ(Get_Scale_Factor(index), 1.0);
    EXPECT_DOUBLE_EQ(Get_Scale_Factor_Of(nullptr, 0), 1.0);
}

TEST_F(InputFileTest, UnreadableChecksBodyIsAReadError) {
    const std::string bytes = template_bytes(171);
    // The same bytes are read successfully first, so the error below can only come from the
    // replaced hook, whose 0 means failure.
    ASSERT_EQ(read_bytes(bytes), 0);
    ASSERT_NE(Nchw_Check_Set(), nullptr);
    EXPECT_GT(Count_CalcNchw(Nchw_Check_Set().get()), 0);
    Checks_Body_Hooks().read = [](std::FILE*) { return 0; };
    EXPECT_EQ(read_bytes(bytes), INPUT_READ_ERROR);
    EXPECT_TRUE(logged("Lesefehler [Nachweise] !!!"));
}

TEST_F(InputFileTest, DetailPointBlockGoesThroughItsHooksWhenBitThreeIsSet) {
    ASSERT_EQ(read_bytes(template_bytes(171)), 0);
    // Static, so that the lambda can count without a capture.
    static int writes = 0;
    // The initialiser of a static runs once per process, so a repeated run of the test needs this
    // reset.
    writes = 0;
    Checks_Body_Hooks().write_special_points = [](std::FILE* f) {
        ++writes;
        return std::fputs("\n#SPECIALPOINTS 2\n0 0\n", f) >= 0 ? 1 : 0;
    };
    std::string written = write_bytes();
    EXPECT_EQ(writes, 1);
    // The block stands directly before the settings line, at the end of the checks section.
    EXPECT_NE(written.find("\n#SPECIALPOINTS 2\n0 0\n180 1"), std::string::npos);
    EXPECT_EQ(written.find("#SPECIALPOINTS", written.find("#SPECIALPOINTS") + 1), std::string::npos);
    Nchw_Edit_Options() &= ~NCHW_SPECIAL_POINTS;
    written = write_bytes();
    // Still 1: with the bit cleared the hook isn't called at all.
    EXPECT_EQ(writes, 1);
    Checks_Body_Hooks().write_special_points = [](std::FILE*) { return 0; };
    Nchw_Edit_Options() |= NCHW_SPECIAL_POINTS;
    std::FILE* f = std::tmpfile();
    EXPECT_EQ(Write_Input_File(f), INPUT_WRITE_ERROR);
    std::fclose(f);
    EXPECT_TRUE(logged("Schreibfehler [Nachweise] !!!"));
}

}  // namespace

namespace {

// A component with loads of every category and kind round-trips byte for byte.
TEST_F(InputFileTest, LoadsOfEveryCategoryAndKindRoundTrip) {
    ASSERT_EQ(read_bytes(template_bytes(171)), 0);
    // A second span.
    BeamBar* end = Bar_At_Index(1);
    // The former end bar becomes the second span, and the new last bar of length 0 takes over as
    // the end of the beam.
    end->length = 4.0;
    BeamBar* last = Insert_Bar(end);
    last->length = 0;
    Renumber_Bars();
    LoadModel* model = Einw_Action_List().get();
    Einwirkung* g = Add_Einw_To_List(model, 1, 0, 0, 1, 1, "Eigengewicht", 0, nullptr);
    Lastfall* lc = Add_Lf_To_Einw(g, LF_ADDITIVE, 1, 1, "Lf 1", 0, nullptr, nullptr);
    Einwirkung* q = Add_Einw_To_List(model, 1, 3, 0, 2, 2, "Nutzlast", 0, nullptr);
    Lastfall* lq = Add_Lf_To_Einw(q, LF_ADDITIVE, 2, 2, "Lf 2", 0, nullptr, nullptr);
    int n = 0;
    for (int category : {LOAD_LINE, LOAD_SELF_WEIGHT, LOAD_TEMPERATURE, LOAD_LONGITUDINAL, LOAD_IMPERFECTION,
                         LOAD_AREA, LOAD_SELF_WEIGHT_AUTO})
        for (int shape : {SHAPE_UNIFORM, SHAPE_TRAPEZOID, SHAPE_RAMPS, SHAPE_PARTIAL_UNIFORM, SHAPE_PARTIAL_TRIANGLE_DOWN}) {
            // Odd numbers go to the first load case and even ones to the second, 18 and 17 of the
            // 35 line loads.
            LineLoad* l = Line_Load_Of(Add_Lastbild_To_Lf(++n % 2 ? lc : lq, LINE_LOAD_TYPE_ID, nullptr));
            ASSERT_NE(l, nullptr);
            // The category sits above the low byte and the shape in it, so each pass gives a
            // different combination.
            l->kind = (category << 8) | shape;
            l->anchor_a = 0;
            l->anchor_e = n % 3 ? 1 : 2;
            l->dist_a = Is_Partial_Load(l->kind) ? 0.5 : 0;
            l->dist_e = Is_Partial_Load(l->kind) ? 0.25 : 0;
            // Every load gets its own values, for example 2.5 and 3.25 for n = 1. A lost, swapped
            // or reordered load therefore shows up when the payload lines are compared.
            l->qa = 1.5 + n;
            l->qe = 2.25 + n;
            l->load_target = 1;
            // Called once the anchors and distances are set, since the position depends on them.
            Update_Line_Load_Position(*l);
        }
    for (int kind : {POINT_SINGLE, POINT_SUPPORT_DEFORMATION, POINT_TRANSVERSE_LINE}) {
        PointLoad* p = Point_Load_Of(Add_Lastbild_To_Lf(lq, POINT_LOAD_TYPE_ID, nullptr));
        ASSERT_NE(p, nullptr);
        p->kind = kind << 8;
        p->anchor = 1;
        p->offset = 1.25;
        p->value_1 = 10.5 + kind;
        p->value_2 = -3.0;
        p->load_target = 1;
        Update_Point_Load_Position(*p);
    }
    View_Settings() = ViewSettings{240, 0, 150, 2, 28000, 11};
    Scale_Settings().factors = {0.4, 1.6, 0.8, 1.2, 1.1};
    const std::string built = write_bytes();
    // Back into an empty model. The checks reader brings the check set in
    // line with the actions on the first read (the collectives get their
    // entries); from then on the bytes stay, and the loads are as built.
    auto reread = [&](const std::string& bytes) {
        // Emptied first, so that the loads found afterwards can only come from the bytes.
        Clear_Model();
        Reset_Scale_Settings();
        View_Settings() = ViewSettings{};
        EXPECT_EQ(read_bytes(bytes), 0);
        return write_bytes();
    };
    const std::string first = reread(built);
    EXPECT_EQ(Count_Bars(), 3);
    EXPECT_EQ(Count_Einw(Einw_Action_List().get()), 2);
    EXPECT_EQ(reread(first), first);
    // The payload lines of the line and point loads (seven values and more).
    auto loads = [](const std::string& bytes) {
        std::vector<std::string> lines;
        const std::size_t from = bytes.find("\n18\n2\n");
        const std::size_t to = bytes.find("1536 1\n");
        if (from == std::string::npos || to == std::string::npos) return lines;
        // The 7 is the length of "1536 1\n", which keeps the end marker in the excerpt.
        std::istringstream in(bytes.substr(from, to + 7 - from));
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            int count = 0;
            for (std::string w; words >> w;) ++count;
            if (count >= 7) lines.push_back(line);
        }
        return lines;
    };
    // 7 categories times 5 shapes, plus 3 point loads. This check also catches markers that
    // weren't found: the lambda then returns an empty list, and two empty lists would compare
    // equal below.
    ASSERT_EQ(loads(built).size(), 35u + 3u);
    EXPECT_EQ(loads(first), loads(built));
    EXPECT_NE(first.find("240 0 150 2 28000 11\n5 0\n 0.400000 1.600000 0.800000 1.200000 1.100000\n"),
              std::string::npos);
}

}  // namespace
}  // namespace input_file_tests
