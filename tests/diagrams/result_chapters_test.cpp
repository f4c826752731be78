// The result part of the print list over a solved beam: chapters and their
// headings, the tables written through the beam view with the shipped
// table formats, the print selection and a failing stream.

#include <gtest/gtest.h>

#include <cstdlib>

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

class ResultPartTest : public CalcTest {
protected:
    TestFolder folder;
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
        Result_Chapter_Hooks().heading = nullptr;  // plain text headings
        Result_Print_Hooks().isSelected = nullptr;
        Intercept_Process_Exit();
    }
    void TearDown() override {
        Set_Process_Exit_Handler({});
        Reset_Result_Tables();
        Reset_Result_Chapters();
        Reset_Table_Formats();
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
    EXPECT_EQ(count(t, "\n#SHOWTABLE\n"), count(t, "#END_OF_TEXT\n"));
}

TEST_F(ResultPartTest, NothingSelectedNoHeading) {
    solveTwoSpans();
    Result_Print_Hooks().isSelected = [](int) { return false; };
    ASSERT_EQ(Write_Result_Part_File(nullptr), 1);
    const std::string t = resultPart();
    EXPECT_EQ(count(t, "Lastfallergebnisse"), 0);
    EXPECT_EQ(count(t, "Einwirkungsergebnisse"), 0);
    EXPECT_EQ(count(t, "#SHOWTABLE"), 0);
}

TEST_F(ResultPartTest, OnlyTheMomentKeysSelected) {
    solveTwoSpans();
    // The deflection table (2230) is not selected, the forces (2231) are.
    Result_Print_Hooks().isSelected = [](int key) { return key == 2231; };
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
    auto viaBeamView = Result_Chapter_Hooks().printWithBeamView;
    Result_Chapter_Hooks().printWithBeamView = [viaBeamView](std::FILE*, const std::function<int(std::FILE*)>& writer) {
        std::FILE* readOnly = std::fopen("/dev/null", "r");
        const int r = viaBeamView(readOnly, writer);
        std::fclose(readOnly);
        return r;
    };
    EXPECT_EQ(Write_Result_Part_File(nullptr), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "POS1_ERG.KAV"));
}

TEST_F(ResultPartTest, MissingTableFormatsWriteNoPart) {
    solveTwoSpans();
    setenv("VUR_PROGRAM_PATH", folder.path().c_str(), 1);
    Reset_CurOb();
    EXPECT_EQ(Write_Result_Part_File("_ERG.KAV"), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "POS1_ERG.KAV"));
}

}  // namespace
