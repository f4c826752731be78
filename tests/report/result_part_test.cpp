// The result part in the print list: included when it was written, named as
// missing when it could not be written.

#include <gtest/gtest.h>

#include "../support/test_folder.h"
#include "base/component_files.h"
#include "checks/check_runs.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "report/input_data.h"
#include "report/print_list.h"

namespace {

struct ResultPartInListTest : ::testing::Test {
    NadEC5Params annex;
    TestFolder folder;
    void SetUp() override {
        Nad_Init_EC5_Block(&annex);
        Design_EC5_Nad_Params = &annex;
        Reset_Component_Settings();
        Reset_Check_Run_State();
        Reset_Print_List_Hooks();
        Kav_Writer_Reset_State();
        Set_Component_Identification((folder / "POS1").c_str());
    }
    void TearDown() override {
        Design_EC5_Nad_Params = nullptr;
        Reset_Component_Settings();
        Reset_Check_Run_State();
        Reset_Print_List_Hooks();
        Kav_Writer_Reset_State();
        Reset_Component_Files();
    }
    static std::string list(int resultPart) {
        Print_List_Hooks().result_part = [resultPart](const char*) { return resultPart; };
        KavStream out;
        Dru_Write_Print_List(&out, PRINT_LIST_SAVE, 1);
        return out.Text();
    }
};

TEST_F(ResultPartInListTest, WrittenPartIsIncluded) {
    const std::string t = list(1);
    EXPECT_NE(t.find("\n#INCLUDE\n%PROJ%POS1_ERG.KAV\n"), std::string::npos);
    EXPECT_EQ(t.find("Ergebnisse fehlen"), std::string::npos);
}

TEST_F(ResultPartInListTest, FailedPartIsNamedMissing) {
    const std::string t = list(0);
    EXPECT_EQ(t.find("POS1_ERG.KAV"), std::string::npos);
    EXPECT_NE(t.find(" Ergebnisse fehlen: der Ergebnisteil konnte nicht geschrieben werden.\n"), std::string::npos);
}

}  // namespace
