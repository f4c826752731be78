// The question before a change of the design code is the sheets': the model
// asks through its slot, which the sheets' set-up fills.

#include "model/settings.h"
#include "platform/messages.h"
#include "sheets/sheet_hooks.h"
#include "sheets_fixture.h"

namespace norm_change_question_tests {
namespace {

using NormChangeQuestion = SheetTest;

TEST_F(NormChangeQuestion, TheSheetsAskAndTheModelFollowsTheAnswer) {
    Reset_Component_Settings();
    Install_Sheet_Hooks();
    ASSERT_EQ(Global_Data_Hooks().confirm_norm_change, &Ask_Design_Code_Change);
    Component_Settings().Design_Norm = NORM_DIN1052;
    Queue_Answer(false);
    Change_Design_Norm(NORM_DIN1052, NORM_EC5, 1);
    EXPECT_EQ(Component_Settings().Design_Norm, NORM_DIN1052);
    const std::vector<std::string> lines = Current_Message_Lines();
    const std::vector<std::string> expected = {
        "       Beim Wechsel der Norm m\x81ssen folgende Anpassungen durchgef\x81hrt werden:",
        "       Nicht zur Norm geh\x94rige Nachweise werden gel\x94scht.",
        "       Die Nachweisoptionen werden angepasst.",
        "       ",
        "       Soll die Norm ge\x84ndert werden ?",
    };
    EXPECT_EQ(lines, expected);
    // Nothing queued: the preset answer, yes.
    Change_Design_Norm(NORM_DIN1052, NORM_EC5, 1);
    EXPECT_EQ(Component_Settings().Design_Norm, NORM_EC5);
    EXPECT_TRUE(Logged("Soll die Norm geändert werden ?"));
}

}  // namespace
}  // namespace norm_change_question_tests
