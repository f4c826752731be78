// Whole print lists of small components compared byte for byte with golden
// print files (code page 850), and rendered once by the viewer. The
// component's folder is a fresh temporary folder; the files name only the
// component identification "POS1", so nothing needs masking.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../support/test_folder.h"
#include "base/component_files.h"
#include "checks/check_runs.h"
#include "checks/utilisation_rows.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"
#include "printlist/kav_plot.h"
#include "printlist/kav_render.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "report/input_data.h"
#include "report/print_list.h"

namespace {

struct GoldenTest : ::testing::Test {
    NadEC5Params annex;
    TestFolder folder;
    void SetUp() override {
        Nad_Init_EC5_Block(&annex);
        Design_EC5_Nad_Params = &annex;
        Reset_Component_Settings();
        Reset_Check_Run_State();
        Reset_Utilisation_Rows();
        Reset_Print_List_Hooks();
        Reset_Input_Part_Hooks();
        Kav_Writer_Reset_State();
        Set_Component_Identification((folder / "POS1").c_str());
    }
    void TearDown() override {
        Design_EC5_Nad_Params = nullptr;
        Reset_Component_Settings();
        Reset_Check_Run_State();
        Reset_Utilisation_Rows();
        Reset_Print_List_Hooks();
        Reset_Input_Part_Hooks();
        Kav_Writer_Reset_State();
        Reset_Component_Files();
        Plot_Enable_Colour(0);
    }

    // Compares with the golden file; a missing golden file is written (to be
    // checked by hand) and the test fails.
    void compare_golden(const std::string& name, const std::string& text) {
        const std::string path = std::string(REPORT_GOLDEN_DIR) + "/" + name;
        if (!std::filesystem::exists(path)) {
            Write_All(path, text);
            FAIL() << "golden file written, check it by hand: " << path;
        }
        EXPECT_EQ(text, Read_All(path)) << name;
    }

    // Writes the list into the component file "-.KAV" and renders it as the view does.
    std::string write_and_view() {
        const std::string path = folder / "POS1-.KAV";
        KavStream out(path);
        EXPECT_EQ(Dru_Write_Print_List(&out, PRINT_LIST_SAVE, 1), 0);
        EXPECT_TRUE(out.Save());
        Quick_KAV_View("POS1", path.c_str());
        const std::string html = Read_All(folder / "POS1-.html");
        EXPECT_FALSE(html.empty());
        return out.Text();
    }
};

// A built-up section 30 x 40 cm of one piece with a failed load-bearing
// check, a deflection just above 1 beside it, a detail check point and two
// connection messages.
TEST_F(GoldenTest, BuiltUpSectionWithFailedVerdict) {
    ComponentSettings& cs = Component_Settings();
    cs.Component_Variant = VARIANT_BUILT_UP;
    cs.section_kind = 0;
    cs.section_width = 30;
    cs.section_height = 40;
    cs.part_width = {30, 0, 0};
    cs.part_height = {40, 0, 0};
    Write_All(folder / "POS1_TX0.LST", "Deckenbalken Achse 3\n");
    CheckRunState& runs = Check_Run_State();
    ASSERT_EQ(Alloc_Result_Buffer(runs.EC5_Results, BufferCode::EC5, {0.0, 2.5, 5.0}, {0.0, 5.0}, {}), 1);
    ResultBlock& uls = *runs.EC5_Results.Block(CHECK_TYPE_EC5_ULS);
    uls[uls.Max_Beam()][1] = 1.2;
    ResultBlock& defl = *runs.EC5_Results.Block(CHECK_TYPE_EC5_DEFLECTION);
    defl[defl.Max_Beam()][1] = 1.00005;
    Print_List_Hooks().check_messages = [] { return std::vector<CheckMessage>{{110, 1, -1, 1}}; };
    Print_List_Hooks().built_up_point = [](KavStream* f, const UtilisationRow& r) {
        Kav_Text(f, " Detailpunkt x = %.3f m", r.point.x);
    };
    Prepare_Utilisation_Rows(VARIANT_BUILT_UP);
    ASSERT_EQ(Append_Utilisation_Row(), 1);
    Utilisation_Rows()[Utilisation_Rows().count - 1].point.x = 2.5;
    Utilisation_Rows()[Utilisation_Rows().count - 1].utilisation = 1.2;
    compare_golden("built_up_failed.KAV", write_and_view());
}

// A reinforced beam with every check met and no result part written.
TEST_F(GoldenTest, ReinforcedBeamAllMet) {
    CheckRunState& runs = Check_Run_State();
    ASSERT_EQ(Alloc_Result_Buffer(runs.EC5_Results, BufferCode::EC5, {0.0, 4.0}, {0.0, 4.0}, {2.0}), 1);
    ResultBlock& uls = *runs.EC5_Results.Block(CHECK_TYPE_EC5_ULS);
    uls[uls.Max_Beam()][0] = 1.0001;
    compare_golden("reinforced_all_met.KAV", write_and_view());
}

}  // namespace
