// The extra buttons of the checks manager follow the design code of the
// component: under DIN EN 1995 the manager offers the national-annex button
// ("Parameter der nationalen\nAnwendungsdokumente") ahead of the
// detail-points button, and pressing it opens the selection of the annex
// sets; under DIN 1052 only the detail-points button is offered.

#include <string>
#include <vector>

#include "checkset/editor_round_trips.h"
#include "checkset/nchw_model.h"
#include "model/input_file.h"
#include "model/norm.h"
#include "window_fixture.h"

namespace checks_manager_buttons_tests {
namespace {

class ChecksManagerButtons : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        forget_buttons();
    }
    void TearDown() override {
        forget_buttons();
        WindowTest::TearDown();
    }
    // The buttons are registered once per run of the program; each case
    // starts as a fresh run.
    static void forget_buttons() {
        Reset_Round_Trip_State();
        Nchw_Model_State().Extra_Buttons.clear();
    }
    static std::vector<std::string> comments() {
        std::vector<std::string> out;
        for (const NchwExtraButton& b : Nchw_Model_State().Extra_Buttons) out.push_back(b.comment);
        return out;
    }
};

const char* const Annex_Button = "Parameter der nationalen\nAnwendungsdokumente";
const char* const Detail_Points_Button = "Detailnachweispunkte\nbearbeiten";

TEST_F(ChecksManagerButtons, TheAnnexButtonIsOfferedUnderEn1995AloneAndOpensTheAnnexSelection) {
    const struct {
        const char* example;
        bool en1995;
        // Under DIN EN 1995 the first extra button (event 47), then in the
        // annex selection its editor button (5) and cancel (3); the manager
        // cancelled (8).
        const char* script;
        std::vector<std::string> buttons;
    } cases[] = {{"two-span", true, "press 47\npress 5\npress 3\npress 8\n", {Annex_Button, Detail_Points_Button}},
                 {"two-span-din1052", false, "press 8\n", {Detail_Points_Button}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.example);
        TearDown();
        SetUp();
        open_example(c.example);
        if (HasFatalFailure()) return;
        EXPECT_EQ((Nchw_Edit_Options() & 0x20) != 0, c.en1995);
        Set_Script_Text(c.script);
        EXPECT_EQ(Edit_Nachweise_All(), 0);
        EXPECT_EQ(comments(), c.buttons);
        // The annex selection's editor button starts the annex editor.
        EXPECT_EQ(logged("FENOLARK"), c.en1995);
    }
}

// The buttons stay registered for the run; after a change to DIN 1052 the
// annex button opens nothing.
TEST_F(ChecksManagerButtons, AfterAChangeToDin1052TheAnnexButtonOpensNothing) {
    open_example("two-span");
    Set_Script_Text("press 8\n");
    EXPECT_EQ(Edit_Nachweise_All(), 0);
    ASSERT_EQ(comments().front(), Annex_Button);
    Component_Settings().Design_Norm = NORM_DIN1052;
    Select_Nchw_Files();
    Platform_Log_Clear();
    Set_Script_Text("press 5\npress 3\n");
    EXPECT_EQ(Nchw_Model_State().Extra_Buttons.front().callback(), 0);
    EXPECT_FALSE(logged("FENOLARK"));
}

}  // namespace
}  // namespace checks_manager_buttons_tests
