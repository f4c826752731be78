// The environment's tools: their answer files read from fixtures (the tools
// themselves are not available here), stale answers, cut counts.

#include <cstdio>

#include "platform/screen.h"
#include "shell/env_tools.h"
#include "shell_fixture.h"

namespace env_tools_tests {
namespace {

// Feeds hand-made answer texts to the readers through temporary files and checks what the getters
// then return. The two cut readers leave their records in state outside the test that the getters
// address by index alone, so the fixture clears that state around each test. Further tests put old
// answer files in the test folder and check when the starting calls remove them, and one drives
// the wait box with a counting callback while sampling pixels.
std::FILE* stream_of(const std::string& bytes) {
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

class EnvToolsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The getters take only a record index, so records left by an earlier test would be
        // returned as if this test had read them.
        Clear_Cut_Results();
        Cut_Import_State() = CutImportState{};
    }
    void TearDown() override {
        // A successful read leaves complete at 1; the reset keeps that from tests that run later
        // in the same program.
        Cut_Import_State() = CutImportState{};
        ShellTest::TearDown();
    }
};

// The flush and the rewind are both needed, since a stream may not go straight from writing to
// reading. At most 65536 bytes come back; a longer stream would be cut without notice.
std::string stream_text(std::FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string out(1 << 16, '\0');
    out.resize(std::fread(out.data(), 1, out.size(), f));
    return out;
}

// Builds the head, the number of cuts, one export object per cut, then the record count of each
// cut and the records. The objects go through Write_Export_Object, so their text follows the
// program's own writer. Cut k is numbered k + 1, which is why cut 1 must later show id 2.
std::string multi_answer(int n, const std::string& counts, const std::string& records) {
    std::string s = "MULTICUT\n" + std::to_string(n) + "\n";
    for (int k = 0; k < n; ++k) {
        auto o = New_Export_Object(3, k + 1, k + 1, "Schnitt", 0, nullptr);
        std::FILE* f = std::tmpfile();
        Write_Export_Object(f, *o);
        s += stream_text(f);
        std::fclose(f);
    }
    return s + "\nRESULTS\n" + counts + "\n" + records;
}

// The values run 1.5, 2.5 and so on, so value k is k + 1.5 and a shifted read shows up. The
// multi-cut tests use six values per cut: 12 for two cuts, 6 for one.
std::string record(int values, int number, const std::string& t1, const std::string& t2) {
    std::string s;
    for (int k = 0; k < values; ++k) s += std::to_string(k + 1) + ".5 ";
    return s + "\n" + std::to_string(number) + " 2.25\n\xAE" + t1 + "\xAF\n\xAE" + t2 + "\xAF\n";
}

TEST_F(EnvToolsTest, MultiCutAnswers) {
    // The result is the sum of the counts, 2 + 1 = 3 in the first case, and 0 for an answer that
    // is refused as a whole.
    struct Case {
        const char* what;
        int n;
        std::string text;
        int result;
    } cases[] = {
        {"two cuts, three records", 2, multi_answer(2, "2 1", record(12, 1, "a", "") + record(12, 2, "", "b") + record(12, 3, "c", "d")), 3},
        {"count differs", 2, multi_answer(1, "1", record(6, 1, "a", "b")), 0},
        {"record cut short", 1, multi_answer(1, "2", record(6, 1, "a", "b") + "1.5 2.5"), 0},
        {"no RESULTS", 1, "MULTICUT\n1\n", 0},
        {"more than ten cuts", 11, multi_answer(11, "0 0 0 0 0 0 0 0 0 0 0", ""), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::FILE* f = stream_of(c.text);
        EXPECT_EQ(Read_Multi_Cut_Answer(f, c.n), c.result);
        std::fclose(f);
        // The first case sets the flag to 1, so the failing cases after it also prove that a
        // refused answer takes it back to 0.
        EXPECT_EQ(Cut_Import_State().complete, c.result > 0 ? 1 : 0);
    }
    // The loop ended on a refused answer, so the good one is read again before its records are
    // looked at.
    std::FILE* f = stream_of(cases[0].text);
    ASSERT_EQ(Read_Multi_Cut_Answer(f, 2), 3);
    std::fclose(f);
    EXPECT_EQ(Get_Cut_Result_Count(0), 2);
    EXPECT_EQ(Get_Cut_Result_Count(1), 1);
    ASSERT_NE(Get_Cut_Object(1), nullptr);
    EXPECT_EQ(Get_Cut_Object(1)->head.id, 2);
    float values[12];
    // The buffer must hold six floats for each of the two cuts; the last, at index 11, is 11 + 1.5
    // = 12.5.
    EXPECT_EQ(Get_Cut_Result_Values(2, values), 1);
    EXPECT_FLOAT_EQ(values[11], 12.5f);
    EXPECT_EQ(Get_Cut_Result_Number(1), 2);
    EXPECT_DOUBLE_EQ(Get_Cut_Result_Value(1), 2.25);
    EXPECT_STREQ(Get_Cut_Result_Text(0, 1), "a");
    EXPECT_EQ(Get_Cut_Result_Text(0, 2), nullptr);  // an empty text is none
    // Records 0 to 2 exist; an index one past the end gives 0.
    EXPECT_EQ(Get_Cut_Result_Number(3), 0);
}

TEST_F(EnvToolsTest, SingleSetAnswer) {
    // The line "2 3" stands for two records of three values. The block after "2 Info" adds five
    // texts per record, numbers 3 to 7, so the tenth one, u7, is text 7 of record 1.
    const std::string text = "V:2\n2 3\n" + record(3, 7, "x", "y") + record(3, 8, "", "") +
                             "2 Info\n\xAE" "t3\xAF\n\xAE\xAF\n\xAE" "t5\xAF\n\xAE\xAF\n\xAE" "t7\xAF\n" +
                             "\xAE\xAF\n\xAE\xAF\n\xAE\xAF\n\xAE\xAF\n\xAE" "u7\xAF\n";
    std::FILE* f = stream_of(text);
    ASSERT_EQ(Read_Single_Cut_Answer(f), 2);
    std::fclose(f);
    EXPECT_STREQ(Get_Cut_Result_Text(0, 3), "t3");
    EXPECT_EQ(Get_Cut_Result_Text(0, 4), nullptr);
    EXPECT_STREQ(Get_Cut_Result_Text(1, 7), "u7");
    // The named family returns text 1 to text 7 in that order.
    const char* (*const family[])(int) = {Get_Cut_Result_Text1, Get_Cut_Result_Text2, Get_Cut_Result_Text3,
                                          Get_Cut_Result_Text4, Get_Cut_Result_Text5, Get_Cut_Result_Text6,
                                          Get_Cut_Result_Text7};
    const char* const first[] = {"x", "y", "t3", nullptr, "t5", nullptr, "t7"};
    for (int k = 0; k < 7; ++k) {
        if (first[k]) EXPECT_STREQ(family[k](0), first[k]) << k + 1;
        else EXPECT_EQ(family[k](0), nullptr) << k + 1;
    }
    EXPECT_EQ(Get_Cut_Result_Text7(2), nullptr);  // no third record
    // In turn: no records, no values per record, a wrong head, and a record with one of its two
    // values.
    for (const char* bad : {"V:1\n0 3\n", "V:1\n2 0\n", "X\n", "V:1\n1 2\n1.0\n"}) {
        f = stream_of(bad);
        EXPECT_EQ(Read_Single_Cut_Answer(f), 0) << bad;
        std::fclose(f);
    }
}

TEST_F(EnvToolsTest, SelectedComponentAnswer) {
    // The name is the first text and the path the fourth. The bare x stands where the fifth would
    // open.
    std::FILE* f = stream_of("3 4\n\xAEPos 1\xAF \xAEt2\xAF\n\xAEt3\xAF\n\xAE/proj/ROOT/a/pos1\xAF x 1\n\xAE/arch/a.7z\xAF");
    auto c = Read_Selected_Component(f);
    std::fclose(f);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->first, 3);
    EXPECT_EQ(c->name, "Pos 1");
    EXPECT_EQ(c->path, "/proj/ROOT/a/pos1");
    EXPECT_TRUE(c->text5.empty());  // no quote opened: the field stays
    // The archived flag is the next number after the texts.
    f = stream_of("1 2 \xAE" + std::string(300, 'n') + "\xAF 0");
    c = Read_Selected_Component(f);
    std::fclose(f);
    ASSERT_TRUE(c);
    // A name of 300 characters is shortened to 39, not refused.
    EXPECT_EQ(c->name.size(), 39u);
    f = stream_of("x");
    EXPECT_FALSE(Read_Selected_Component(f));
    std::fclose(f);
}

TEST_F(EnvToolsTest, StaleAnswersAreRemovedBeforeAStartAndOverTenCutsRefused) {
    // The old answer is well formed and would read as one record, so the 0 below can only mean
    // that it was not used.
    Write_All(folder / "Quabrint.res", multi_answer(1, "1", record(6, 1, "old", "")));
    Write_All(folder / "Wornival.tmp", "1 2 \xAEold\xAF");
    SelectedComponent component;
    component.path = folder / "other";
    // The tool is not available here: nothing is imported, and the answer of
    // an earlier run is not taken for this one.
    EXPECT_EQ(Import_BeamCutMultiResults0(&component, 1, 2, 3, 4, 1, {}), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "Quabrint.res"));
    EXPECT_EQ(Select_Component(3), nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder / "Wornival.tmp"));
    // The first call removed the file, so it is written anew to show that a call with 11 cuts
    // leaves it alone.
    Write_All(folder / "Quabrint.res", multi_answer(1, "1", record(6, 1, "old", "")));
    EXPECT_EQ(Import_BeamCutMultiResults0(&component, 1, 2, 3, 4, 11, {}), 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "Quabrint.res"));  // refused before anything ran
    EXPECT_EQ(Cut_Selection_Tool_Available(), 0);
}

TEST_F(EnvToolsTest, PictureViewerNotInstalled) {
    Show_Picture_Viewer("bild.bmp");
    EXPECT_TRUE(logged("ist nicht installiert!"));
    EXPECT_EQ(Cut_Import_State().viewer_handle, -1);
}

}  // namespace

namespace {

// Packs the components as Screen_Pixel values are compared here, red in the high byte: 0, 128, 255
// gives 0x0080FF. Asking the palette matters because the nearest colour may differ from the one
// requested.
int rgb_of(int colour) {
    int r = 0, g = 0, b = 0;
    pxQCR(colour, &r, &g, &b);
    return (r << 16) | (g << 8) | b;
}

TEST_F(EnvToolsTest, ToolWaitBoxTurnsItsSquaresAndGivesTheScreenBack) {
    const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
    const int paper = Nearest_RGB_Color(200, 0, 0);
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    pxFgc(paper);
    // The patch starts 10 pixels outside the corner sampled below, so that pixel is paper before
    // the box, black under it and paper again afterwards.
    pxRect(cx - 140, cy - 40, cx + 140, cy + 40);
    const int before = Screen_Pixel(cx, cy + 7);
    // Squares lie 23 pixels apart from cx - 110, and the sample sits 7 pixels inside: square 1 is
    // read at cx - 80.
    const auto inside = [&](int k) { return Screen_Pixel(cx - 110 + 23 * k + 7, cy + 7); };

    // The window appears on the third poll, stays for two turns and closes.
    int calls = 0;
    int square0 = -1, square1 = -1, square2 = -1, corner = -1;
    Tool_Wait_Box("Bitte warten", false, [&] {
        ++calls;
        // Polls 3, 4 and 5 report the window, and by the fifth two turns are done. The pixels must
        // be read here, since the screen is restored before the call returns.
        if (calls == 5) {
            square0 = inside(0), square1 = inside(1), square2 = inside(2);
            corner = Screen_Pixel(cx - 130, cy - 30);
        }
        return calls >= 3 && calls <= 5;
    });
    // Two polls without the window, three with it, and the sixth that finds it closed.
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(square0, rgb_of(WHITE_CI)) << "the current square goes back to white";
    EXPECT_EQ(square1, rgb_of(Nearest_RGB_Color(0, 128, 255))) << "the next one is filled";
    EXPECT_EQ(square2, rgb_of(WHITE_CI));
    EXPECT_EQ(corner, rgb_of(BLACK_CI)) << "framed in black";
    EXPECT_EQ(Screen_Pixel(cx, cy + 7), before) << "the screen is given back";
    EXPECT_EQ(Screen_Pixel(cx - 130, cy - 30), rgb_of(paper));

    // A window that never appears: 30 polls, then the wait ends at once.
    calls = 0;
    Tool_Wait_Box("Bitte warten", true, [&] { return ++calls, false; });
    // The 30 polls for the window to appear, plus one more that ends the wait.
    EXPECT_EQ(calls, 31);
}

}  // namespace
}  // namespace env_tools_tests
