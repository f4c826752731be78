// The result part in the print list: included when it was written, named as
// missing when it could not be written.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/print_selection.h"
#include "../support/test_folder.h"
#include "base/component_files.h"
#include "calc/calc_protocol.h"
#include "checks/check_runs.h"
#include "diagrams/result_chapters.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"
#include "platform/process.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "report/input_data.h"
#include "report/print_list.h"

namespace {

struct ResultPartInListTest : ::testing::Test {
    Print_Selection selection;
    NadEC5Params annex;
    TestFolder folder;
    void SetUp() override {
        Nad_Init_EC5_Block(&annex);
        Design_EC5_Nad_Params = &annex;
        Reset_Component_Settings();
        Reset_Check_Run_State();
        Reset_Calc_Protocol_State();
        Kav_Writer_Reset_State();
        Set_Component_Identification((folder / "POS1").c_str());
    }
    void TearDown() override {
        Design_EC5_Nad_Params = nullptr;
        Reset_Component_Settings();
        Reset_Check_Run_State();
        Reset_Calc_Protocol_State();
        Result_Chapter_Hooks().printWithBeamView = nullptr;
        Reset_Write_Failures();
        Kav_Writer_Reset_State();
        Reset_Component_Files();
    }
    static std::string list(int resultPart) {
        // The beam view of the result part gives the print's result.
        Result_Chapter_Hooks().printWithBeamView = [resultPart](std::FILE*, const std::function<int(std::FILE*)>&) {
            return resultPart;
        };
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

// A list that is not whole says so first, before the input part: that it is
// incomplete and why, that it gives no verdict, and whether it replaced a
// report of an earlier run; a whole list says nothing of the kind. A list
// whose input was not saved says that at its top as well.
TEST_F(ResultPartInListTest, TheTopOfTheListSaysWhatItIs) {
    const std::vector<std::string> incomplete = {
        " \xCE" "bDruckliste unvollst\x84ndig: Ergebnisse fehlen, der Ergebnisteil konnte nicht geschrieben werden.",
        " Sie gibt kein Gesamturteil \x81" "ber die Nachweise."};
    const std::string replaced = " Sie ersetzt die Druckliste eines fr\x81heren Laufs.";
    const std::vector<std::string> not_saved = {
        " \xCE" "bEingabedaten nicht gespeichert: diese Druckliste wurde aus Eingabedaten berechnet, die nicht "
        "gespeichert wurden.",
        " Sie gilt nicht f\x81r die Eingabedatei des Bauteils."};
    struct Case {
        int result_part;
        bool replaces, input_not_saved;
        std::vector<std::string> head;  // the lines above the input part
    };
    std::vector<std::string> incomplete_replaced = incomplete;
    incomplete_replaced.push_back(replaced);
    const Case cases[] = {
        {1, false, false, {}},
        {1, true, false, {}},
        {0, false, false, incomplete},
        {0, true, false, incomplete_replaced},
        {1, false, true, not_saved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.result_part << c.replaces << c.input_not_saved);
        Reset_Print_List_Run();
        Kav_Writer_Reset_State();
        Print_List_Run().replaces_report = c.replaces;
        Print_List_Run().input_not_saved = c.input_not_saved;
        const std::string t = list(c.result_part);
        EXPECT_EQ(Print_List_Run().incomplete_reason.empty(), c.result_part == 1);
        // The two layout lines that open every list, then the notice.
        Kav_Writer_Reset_State();
        KavStream head;
        KAV_setYPositionCM(&head, 4, 0.0);
        KAV_setMarginsCM(&head, 1, 0.0, 0.0);
        for (const std::string& line : c.head) Kav_Text(&head, "%s", line.c_str());
        EXPECT_EQ(t.substr(0, head.Text().size()), head.Text());
        // Said once, and nothing of the kind in a whole list of saved input.
        for (const char* notice : {"Druckliste unvollst\x84ndig", "Eingabedaten nicht gespeichert", "fr\x81heren Laufs"}) {
            const std::size_t at = t.find(notice);
            if (at != std::string::npos) {
                EXPECT_EQ(t.find(notice, at + 1), std::string::npos) << notice;
            }
            if (c.head.empty()) {
                EXPECT_EQ(at, std::string::npos) << notice;
            }
        }
    }
    Reset_Print_List_Run();
}

}  // namespace
