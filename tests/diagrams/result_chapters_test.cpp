// The result part of the print list over a solved beam: chapters and their
// headings, the tables written through the beam view with the shipped
// table formats, the print selection and a failing stream.

#include <gtest/gtest.h>

#include <algorithm>

#include "printlist/kav_reader.h"
#include "printlist/kav_writer.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "../support/print_selection.h"
#include "../support/test_folder.h"
#include "base/component_files.h"
#include "calc/calc_fixture.h"
#include "diagrams/result_chapters.h"
#include "diagrams/table_formats.h"
#include "platform/environment.h"
#include "platform/process.h"
#include "views/beam_view.h"

namespace {

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Every print-selection key the result part asks: the chapter keys of the
// load cases (2000) and actions (6000), the floor vibration's, and the keys
// of the chapters' items.
std::vector<int> Result_Part_Keys() {
    std::vector<int> keys;
    for (int base : {2000, 6000})
        for (int k : {701, 702, 703, 230, 231, 401, 712, 713, 722, 723, 421}) keys.push_back(base + k);
    for (int k : {19001, 19002, 19003}) keys.push_back(k);
    for (int type = 0; type < 100; ++type)
        for (const ResultChapterItem& item : Result_Chapter_Items(type))
            for (const ResultSelectionFilter& f : item.filter)
                if (f.key > 0) keys.push_back(f.key);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

class ResultPartTest : public CalcTest {
protected:
    TestFolder folder;
    Print_Selection selection;
    // The print selection: of every key the result part asks, those chosen.
    void select(const std::function<bool(int key)>& chosen) { selection.only(Result_Part_Keys(), chosen); }
    void SetUp() override {
        CalcTest::SetUp();
        setenv("VUR_PROGRAM_PATH", BRTH_DATA_DIR, 1);
        Reset_CurOb();
        Reset_Beam_View_State();
        Reset_Table_Formats();
        Reset_Result_Chapters();
        Reset_Result_Tables();
        Set_Component_Identification((folder / "POS1").c_str());
        Install_Result_Print_Hooks();
        Kav_Writer_Reset_State();
        Intercept_Process_Exit();
    }
    void TearDown() override {
        Set_Process_Exit_Handler({});
        Result_Chapter_Hooks().printWithBeamView = nullptr;
        Reset_Result_Tables();
        Reset_Result_Chapters();
        Reset_Table_Formats();
        Kav_Writer_Reset_State();
        Reset_Beam_View_State();
        Reset_Component_Files();
        unsetenv("VUR_PROGRAM_PATH");
        Reset_CurOb();
        CalcTest::TearDown();
    }
    // Two spans of 4 m under 10 kN/m in one load case, 5 kN/m in another.
    void solveTwoSpans() {
        Make_Beam({4.0, 4.0});
        Uniform(Add_Case(1, 1), 0, 2, 10.0);
        Uniform(Add_Case(1, 2), 0, 2, 5.0);
        ASSERT_EQ(Run_Calculation(), 1);
    }
    std::string resultPart() { return Read_All(folder / "POS1_ERG.KAV"); }
};

TEST_F(ResultPartTest, LoadCaseChapterWithItsTables) {
    solveTwoSpans();
    ASSERT_EQ(Write_Result_Part_File(nullptr), 1);
    const std::string t = resultPart();
    // The chapter heading once, an item heading per load case.
    EXPECT_EQ(count(t, " Lastfallergebnisse\n"), 1);
    EXPECT_EQ(count(t, " Einwirkungsergebnisse\n"), 1);
    // The internal forces of the first load case: M_B = -q L^2 / 8 = -20 kNm
    // and the shear forces 1.25 q L / 2 = 25 kN beside the middle support.
    const std::size_t forces = t.find("Schnittgr\x94\xE1" "en\n");
    ASSERT_NE(forces, std::string::npos);
    const std::string table = t.substr(forces, t.find("#END_OF_TEXT", forces) - forces);
    EXPECT_NE(table.find("  B    4.000    -20.00    -25.00\n"), std::string::npos) << table;
    EXPECT_NE(table.find("  B    4.000    -20.00     25.00\n"), std::string::npos) << table;
    // The supports: 0.375 q L at the ends, 1.25 q L in the middle (solver sign).
    EXPECT_NE(t.find("  A    0.000    -15.00\n"), std::string::npos);
    EXPECT_NE(t.find("  B    4.000    -50.00\n"), std::string::npos);
    // Every table and every heading's paragraph is closed.
    EXPECT_EQ(count(t, "\n#SHOWTABLE\n") + count(t, "\n#SHOWPARA\n"), count(t, "#END_OF_TEXT\n"));
}

// The beam as the result part describes it to the beam view: two spans of
// 4 m begin with bars 1 and 2 from x = 0 and 4 m; the first beam result
// point lies on bar 1 at x = 0, and the bar list leads on to the bar of the
// last support (C, x = 8 m); no bar gives -1, -1.0, none and 0.
TEST_F(ResultPartTest, BeamSourceDescribesTheBars) {
    solveTwoSpans();
    double x = -9, t = -9;
    int section = -9;
    const void* first = Beam_Source_Beam_Point(0, &x, &t, &section);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Beam_Source_Bar_Number(first), 1);
    EXPECT_EQ(Beam_Source_Bar_X(first), 0.0);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(Beam_Source_Valid(first), 1);
    const void* second = Beam_Source_Next_Bar(first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Beam_Source_Bar_Number(second), 2);
    EXPECT_NEAR(Beam_Source_Bar_X(second), 4.0, 1e-12);
    const void* last_support = Beam_Source_Support_Point(2, &x, nullptr, nullptr);
    EXPECT_NEAR(x, 8.0, 1e-12);
    // Walking the list from the first bar reaches the last support's bar,
    // each bar starting where the one before it does or further right.
    const void* bar = first;
    double start = -1;
    while (bar && bar != last_support) {
        EXPECT_GE(Beam_Source_Bar_X(bar), start);
        start = Beam_Source_Bar_X(bar);
        bar = Beam_Source_Next_Bar(bar);
    }
    EXPECT_EQ(bar, last_support);
    EXPECT_EQ(Beam_Source_Bar_Number(nullptr), -1);
    EXPECT_EQ(Beam_Source_Bar_X(nullptr), -1.0);
    EXPECT_EQ(Beam_Source_Next_Bar(nullptr), nullptr);
    EXPECT_EQ(Beam_Source_Valid(nullptr), 0);
}

// A whole result part of a single span of 5 m under 8 kN/m, load-case
// chapter only, against a golden file checked by hand: M = qL²/8 = 25 kNm and
// V = 0 at midspan, M(1.3) = q·1.3·3.7/2 = 19.24 kNm, V(1.3) = q(2.5 - 1.3) =
// 9.60 kN, V = qL/2 = 20 kN at the ends, reactions -20 kN (solver sign); the
// deflection line w(x) = qx(L³ - 2Lx² + x³)/(24EI) scaled to its midspan
// value 5qL⁴/(384EI): w(1.4)/w(2.5) = 0.7752 (10.20 of 13.15 mm), w(0.1) =
// 0.06395·w(2.5) (0.841 mm in the plot).
TEST_F(ResultPartTest, SingleSpanLoadCasePartAgainstItsGoldenFile) {
    Make_Beam({5.0});
    Uniform(Add_Case(0, 1), 0, 1, 8.0);
    ASSERT_EQ(Run_Calculation(), 1);
    select([](int key) { return key < 3000; });
    ASSERT_EQ(Write_Result_Part_File(nullptr), 1);
    const std::string text = resultPart();
    const std::string path = std::string(BRTH_TEST_DIR) + "/golden/single_span_ERG.KAV";
    if (!std::filesystem::exists(path)) {
        Write_All(path, text);
        FAIL() << "golden file written, check it by hand: " << path;
    }
    EXPECT_EQ(text, Read_All(path));
}

// What the tables and plots find in the beam's edges is kept while the beam
// stays as it is: the part of another beam written before leaves nothing in
// the single span's part, which is its golden file.
TEST_F(ResultPartTest, PartAfterAnotherBeamsPartIsItsOwn) {
    solveTwoSpans();
    ASSERT_EQ(Write_Result_Part_File(nullptr), 1);
    reset();
    Reset_Result_Tables();
    Reset_Result_Chapters();
    Kav_Writer_Reset_State();  // a new print run numbers its headings anew
    Make_Beam({5.0});
    Uniform(Add_Case(0, 1), 0, 1, 8.0);
    ASSERT_EQ(Run_Calculation(), 1);
    select([](int key) { return key < 3000; });
    ASSERT_EQ(Write_Result_Part_File(nullptr), 1);
    EXPECT_EQ(resultPart(), Read_All(std::string(BRTH_TEST_DIR) + "/golden/single_span_ERG.KAV"));
}

TEST_F(ResultPartTest, NothingSelectedNoHeading) {
    solveTwoSpans();
    select([](int) { return false; });
    ASSERT_EQ(Write_Result_Part_File(nullptr), 1);
    const std::string t = resultPart();
    EXPECT_EQ(count(t, "Lastfallergebnisse"), 0);
    EXPECT_EQ(count(t, "Einwirkungsergebnisse"), 0);
    EXPECT_EQ(count(t, "#SHOWTABLE"), 0);
}

TEST_F(ResultPartTest, OnlyTheMomentKeysSelected) {
    solveTwoSpans();
    // The deflection table (2230) is not selected, the forces (2231) are.
    select([](int key) { return key == 2231; });
    ASSERT_EQ(Write_Result_Part_File(nullptr), 1);
    const std::string t = resultPart();
    EXPECT_EQ(count(t, " Lastfallergebnisse\n"), 1);
    EXPECT_EQ(count(t, "Durchbiegung\n"), 0);
    EXPECT_EQ(count(t, "Schnittgr\x94\xE1" "en\n"), 2);
}

// The force tables follow the reinforcements present: both sides, the left
// or the right one alone, or none.
TEST_F(ResultPartTest, VariantRowsByReinforcement) {
    solveTwoSpans();
    struct Case {
        int left, right;
        bool ml, mr;
    };
    for (const Case& c : {Case{1, 1, true, true}, Case{1, 0, true, false}, Case{0, 1, false, true},
                          Case{0, 0, false, false}}) {
        Result_Availability().left_present = c.left;
        Result_Availability().right_present = c.right;
        ASSERT_EQ(Write_Result_Part_File(nullptr), 1);
        const std::string t = resultPart();
        EXPECT_EQ(t.find("     M(L)      V(L)") != std::string::npos, c.ml) << c.left << c.right;
        EXPECT_EQ(t.find("     M(R)      V(R)") != std::string::npos, c.mr) << c.left << c.right;
        EXPECT_EQ(count(t, " Lastfallergebnisse\n"), 1);
    }
}

// A stream that fails while the chapters are written leaves no file and
// tells the caller.
TEST_F(ResultPartTest, FailingStreamRemovesTheFile) {
    solveTwoSpans();
    Write_All(folder / "POS1_ERG.KAV", "old");
    // The chapters are written over the beam view into a stream open for
    // reading only: every write fails.
    Result_Chapter_Hooks().printWithBeamView = [](std::FILE*, const std::function<int(std::FILE*)>& writer) {
        std::FILE* readOnly = std::fopen("/dev/null", "r");
        const int r = Print_With_Result_Beam_View(readOnly, writer);
        std::fclose(readOnly);
        return r;
    };
    EXPECT_EQ(Write_Result_Part_File(nullptr), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "POS1_ERG.KAV"));
}

// A part larger than the print-file reader takes (64 MiB) would be left out
// of the report without a word: it is not written, and the caller is told;
// one just at the limit is written.
TEST_F(ResultPartTest, APartBeyondTheReadersLimitIsNotWritten) {
    solveTwoSpans();
    for (const std::size_t size : {KAV_MAX_FILE_BYTES + 1, KAV_MAX_FILE_BYTES}) {
        SCOPED_TRACE(size);
        Write_All(folder / "POS1_ERG.KAV", "old");
        Result_Chapter_Hooks().printWithBeamView = [size](std::FILE* f, const std::function<int(std::FILE*)>&) {
            const std::string block(1 << 20, 'x');
            for (std::size_t n = 0; n < size; n += block.size())
                std::fwrite(block.data(), 1, std::min(block.size(), size - n), f);
            return 1;
        };
        const bool fits = size <= KAV_MAX_FILE_BYTES;
        EXPECT_EQ(Write_Result_Part_File(nullptr), fits ? 1 : 0);
        EXPECT_EQ(std::filesystem::exists(folder / "POS1_ERG.KAV"), fits);
        if (fits) {
            EXPECT_EQ(std::filesystem::file_size(folder / "POS1_ERG.KAV"), size);
        }
    }
}

TEST_F(ResultPartTest, MissingTableFormatsWriteNoPart) {
    solveTwoSpans();
    setenv("VUR_PROGRAM_PATH", folder.path().c_str(), 1);
    Reset_CurOb();
    EXPECT_EQ(Write_Result_Part_File("_ERG.KAV"), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "POS1_ERG.KAV"));
}

}  // namespace

namespace {

// The deflection chapters' utilisation tables depend on a deflection check
// having run (0x200), not on the load-bearing check (0x100).
TEST(ResultChapterItems, DeflectionUtilisationNeedsADeflectionCheck) {
    for (int type : {CHAPTER_DEFLECTION_RARE, CHAPTER_DEFLECTION_EC5}) {
        const auto items = Result_Chapter_Items(type);
        ASSERT_EQ(items.size(), 7u);
        const ResultChapterItem& xu = items[4];
        ASSERT_NE(xu.row, nullptr);
        ASSERT_NE(xu.row->table, nullptr);
        EXPECT_STREQ(xu.row->table->formatName, "B_XU");
        ASSERT_EQ(xu.filter.size(), 1u);
        EXPECT_EQ(xu.filter[0].availability, 0x200) << type;
        EXPECT_EQ(xu.filter[0].key, 16259);
    }
    // Every table item names a descriptor, every plot item one filter per curve.
    for (int type : {2, 5, 6, 15, 16, 17, 18, 26})
        for (const ResultChapterItem& i : Result_Chapter_Items(type)) {
            ASSERT_NE(i.row, nullptr) << type;
            if (i.kind == RESULT_ITEM_PLOT) {
                ASSERT_NE(i.row->plot, nullptr) << type;
                EXPECT_EQ(static_cast<int>(i.filter.size()), i.row->plot->curveCount) << i.row->plot->formatName;
            } else {
                EXPECT_NE(i.row->table, nullptr) << type;
            }
        }
    EXPECT_TRUE(Result_Chapter_Items(19).empty());
    EXPECT_EQ(Result_Chapter_Items(115).size(), Result_Chapter_Items(15).size());
}

}  // namespace
