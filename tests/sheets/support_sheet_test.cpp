// The sheet "LAGER/GELENKE" run by scripts.

#include "sheets/support_sheet.h"

#include "platform/sheet_texts.h"
#include "platform/sheets.h"
#include "sheets_fixture.h"

namespace {

class SupportSheetTest : public SheetTest {};

TEST_F(SupportSheetTest, OkWritesTheCorrectedValues) {
    auto bars = Beam({4, 5});
    TimberElement& e = *bars[1]->element;
    e.support_width = 80;
    e.kc90 = 1.5;
    // Rigid displacement on the main beam, a spring rotation, a 150 % hinge.
    Script("press 1\nset 1 1\npress 2\nset 2 2\nset 52 7.5\nset 54 0\nset 55 0\npress 4\nset 53 150\nscreenshot " +
           Shot("supports.png") + "\npress 5\n");
    EXPECT_EQ(Edit_Support_Hinge_Sheet(0, bars[1]), 1);
    EXPECT_TRUE(Shot_Written("supports.png"));
    EXPECT_EQ(e.fixity[0], FIXITY_RIGID);
    EXPECT_EQ(e.fixity[1], FIXITY_SPRING);
    EXPECT_EQ(e.springs[1], 7.5);
    EXPECT_EQ(e.support_width, 4);  // 0 becomes 4
    EXPECT_EQ(e.kc90, 1.25);        // below 0.1 becomes 1.25
    EXPECT_EQ(e.hinge, 1);
    EXPECT_EQ(e.hinge_degree, 100);  // typed 150 %
    EXPECT_EQ(stale_bits(), RECALC_SYSTEM_GRAPHICS);
}

// A negative spring is an input error on OK: the message names it, the
// sheet stays open, and cancel keeps the support.
TEST_F(SupportSheetTest, NegativeSpringsAreInputErrors) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {{"press 1\nset 1 2\nset 51 -5000\n", "Cf = -5000 kN/m"},
                          {"press 2\nset 2 2\nset 52 -7.5\n", "Cm = -7.5 kNm"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Platform_Log_Clear();
        auto bars = Beam({4, 5});
        const TimberElement before = *bars[1]->element;
        Script(std::string(c.script) + "press 5\npress 6\n");
        EXPECT_EQ(Edit_Support_Hinge_Sheet(0, bars[1]), 0);
        EXPECT_TRUE(Logged("unzulässige Werte:"));
        EXPECT_TRUE(Logged(c.message));
        EXPECT_EQ(bars[1]->element->springs, before.springs);
        EXPECT_EQ(bars[1]->element->fixity, before.fixity);
    }
}

TEST_F(SupportSheetTest, CancelAndDeleteWriteNothing) {
    auto bars = Beam({4, 5});
    TimberElement& e = *bars[1]->element;
    e.support_width = 80;
    Script("set 54 0\npress 6\n");
    EXPECT_EQ(Edit_Support_Hinge_Sheet(0, bars[1]), 0);
    EXPECT_EQ(e.support_width, 80);

    // Deleting asks; "no" returns to the sheet, "yes" answers -1.
    Script("set 54 0\npress 33\nanswer no\npress 33\nanswer yes\n");
    EXPECT_EQ(Edit_Support_Hinge_Sheet(0, bars[1]), -1);
    EXPECT_EQ(e.support_width, 80);
    EXPECT_TRUE(Logged("gelöscht werden?"));

    // For several supports the delete button cannot be used.
    Platform_Log_Clear();
    Script("press 33\nanswer yes\nset 54 80\npress 5\n");
    EXPECT_EQ(Edit_Support_Hinge_Sheet(1, bars[1]), 1);
    EXPECT_FALSE(Logged("gelöscht werden?"));
    EXPECT_EQ(stale_bits(), 0);
}

// Built-up sections: the support acts on the main beam exactly when held.
TEST_F(SupportSheetTest, BuiltUpSectionsHoldTheMainBeam) {
    Component_Settings().Component_Variant = VARIANT_BUILT_UP;
    auto bars = Beam({4});
    Script("press 1\nset 1 1\npress 2\nset 2 3\npress 5\n");
    EXPECT_EQ(Edit_Support_Hinge_Sheet(0, bars[0]), 1);
    EXPECT_EQ(bars[0]->element->translation_on[0], 1);
    EXPECT_EQ(bars[0]->element->rotation_on[0], 0);
}

namespace support_sheet_titles {

std::vector<std::string>& Titles() {
    static std::vector<std::string> t;
    return t;
}
void Note_Title() { Titles().push_back(Prop_Sheet_Title()); }

// One support's sheet names its support; a sheet for several names the
// scope its caller gives, or nothing.
TEST_F(SupportSheetTest, TheSheetNamesItsSupport) {
    auto bars = Beam({4, 5});
    struct Case {
        int mode;
        std::size_t bar;
        const char* scope;
        const char* title;
    };
    for (const Case& c : {Case{0, 1, nullptr, "LAGER/GELENKE (Lager B)"}, Case{0, 0, nullptr, "LAGER/GELENKE (Lager A)"},
                          Case{1, 1, nullptr, "LAGER/GELENKE"},
                          Case{1, 1, "(alle Auflager)", "LAGER/GELENKE (alle Auflager)"}}) {
        Titles().clear();
        Set_CallSometimesFunc_to_PS(Note_Title);
        Script("press 6\n");
        Edit_Support_Hinge_Sheet(c.mode, bars[c.bar], c.scope);
        Set_CallSometimesFunc_to_PS(nullptr);
        ASSERT_FALSE(Titles().empty());
        EXPECT_EQ(Titles().front(), c.title);
    }
}

}  // namespace support_sheet_titles
}  // namespace
