// Automatic extremisation rules of Eurocode load-bearing checks.

#include "checkset/nchw_auto.h"
#include "ck_fixture.h"

namespace {

// Builds the automatic rules for a Eurocode check type from a small set of four actions with four
// load cases, and looks at the resulting rules and their rows. SetUp fills the shared action and
// load case lists, closes them with Finish_Comb_Lists and switches on all four rule classes; the
// tests then create checks of that type and start the update. Row fetches an action's row from a
// rule by number, and its null result is how a test sees that the action is left out.
class AutoRules : public CheckLib {
protected:
    NchwType type;
    void SetUp() override {
        CheckLib::SetUp();
        type.id = 221;
        type.checkKind = type.stdCheckKind = 1;
        type.extrMask = 1;
        type.rule = type.stdRule = 2;
        type.calcMode = 1;
        type.complete = true;
        // G (permanent), S snow (variable, ψ type 7), A accidental, E earthquake.
        Clear_Comb_Einw_List(4);
        Add_Comb_Einw(1, "G", 1, 0, 0, 0, 0);
        Add_Comb_Einw(2, "S", 2, 6, 0, 3, 0);
        Add_Comb_Einw(3, "A", 99, 0, 0, 4, 0);
        Add_Comb_Einw(4, "E", 100, 0, 0, 4, 0);
        Clear_Comb_LfOrdner_List(0);
        Clear_Comb_Lf_List(4);
        for (int i = 0; i < 4; ++i) Add_Comb_Lf(i + 1, "LF", i, 0);
        Finish_Comb_Lists();
        NchwGlobalSettings& g = Nchw_Global_Settings();
        g.sectionMask = 25 | NCHW_SECTION_AUTO_RULES;
        g.autoExtrRules = AUTO_EXTR_PERSISTENT | AUTO_EXTR_ACCIDENTAL | AUTO_EXTR_ACCIDENTAL_NDT | AUTO_EXTR_EARTHQUAKE;
    }
    static const NchwExtrRow* Row(const NchwExtr& e, int number) {
        for (const auto& r : e.rows)
            if (r.number == number) return &r;
        return nullptr;
    }
};

TEST_F(AutoRules, FourRulesComeFirstInOrderAndEveryRuleIsNumbered) {
    Nchw* c = New_Nchw_Of_Type(&type, 1, "C");
    NchwExtr* user = New_Nchw_Extr(c);
    user->kind = NCHW_EXTR_USER;
    user->number = 1;
    NchwExtr* old_standard = New_Nchw_Extr(c);
    old_standard->kind = NCHW_EXTR_STANDARD;
    Update_Nchw_Auto_Rules();
    // Two rules went in and five come out: the old standard rule is replaced by the four automatic
    // ones, and the user's rule is kept behind them. The test stops here on another count because
    // the loop below indexes the rules directly.
    ASSERT_EQ(c->extrCount(), 5);
    const char* names[] = {"automatisch (suv Bs)", "automatisch (ag Bs)", "automatisch (NdT)",
                           "automatisch (Erdbeben)"};
    const int classes[] = {1, 2, 4, 8};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const NchwExtr& e = *c->extrs[static_cast<std::size_t>(i)];
        // Names are filled with blanks to 30 characters; "automatisch (NdT)" has 17, so 13 blanks
        // follow.
        EXPECT_EQ(e.name, std::string(names[i]) + std::string(30 - std::string(names[i]).size(), ' '));
        EXPECT_EQ(e.autoClass, classes[i]);
        EXPECT_EQ(e.kind, NCHW_EXTR_STANDARD);
        EXPECT_EQ(e.rule, 2);
        EXPECT_EQ(e.basis, 0);
        EXPECT_EQ(e.checkKind, 1);
        EXPECT_EQ(e.number, i + 1);
    }
    // The same object must have moved to the end, not a copy, so pointers to a user's rule stay
    // valid across the update.
    EXPECT_EQ(c->extrs[4].get(), user);
    EXPECT_EQ(user->number, 5);
    // The persistent rule leaves the accidental and earthquake actions out.
    const NchwExtr& suv = *c->extrs[0];
    EXPECT_EQ(Row(suv, 3), nullptr);
    EXPECT_EQ(Row(suv, 4), nullptr);
    ASSERT_NE(Row(suv, 2), nullptr);
    EXPECT_DOUBLE_EQ(Row(suv, 2)->gammaSup, 1.5);  // DIN EN 1990 Table A.1.2(B)
    // North German lowlands: the snow action as accidental action, 2.3-fold
    // (DIN EN 1991-1-3/NA, NDP 4.3(1)).
    const NchwExtrRow* ndt = Row(*c->extrs[2], 2);
    ASSERT_NE(ndt, nullptr);
    EXPECT_DOUBLE_EQ(ndt->psiDom, 1.0);
    EXPECT_DOUBLE_EQ(ndt->psiSub, 1.0);
    EXPECT_DOUBLE_EQ(ndt->gammaSup, 2.3);
    EXPECT_DOUBLE_EQ(ndt->gammaInf, 0.0);
    EXPECT_NE(Row(*c->extrs[1], 3), nullptr);
    EXPECT_NE(Row(*c->extrs[3], 4), nullptr);
}

TEST_F(AutoRules, BuildingThemRestoresTheWarnings) {
    Nchw* c = New_Nchw_Of_Type(&type, 1, "C");
    // The flag must be 0 beforehand, otherwise the same check after the rebuild would not show
    // that it was put back.
    ASSERT_EQ(Comb_Rule_Flags().Comb_Quiet_Warnings, 0);
    Rebuild_Auto_Extr_Rules(c);
    EXPECT_EQ(Comb_Rule_Flags().Comb_Quiet_Warnings, 0);
    // The leading-action marks are back as they were.
    for (const CombEinw& e : Comb_List_State().Comb_Einw_List.entries) EXPECT_EQ(e.selected, 0);
}

TEST_F(AutoRules, OnlyQualifyingChecksGetThemAndNothingHappensWithoutLoadCases) {
    NchwType din = type;
    // The combination rule is the only difference from the qualifying type, so it alone keeps the
    // automatic rules away.
    din.rule = din.stdRule = 1;
    Nchw* c = New_Nchw_Of_Type(&din, 1, "C");
    NchwExtr* standard = New_Nchw_Extr(c);
    standard->kind = NCHW_EXTR_STANDARD;
    Update_Nchw_Auto_Rules();
    ASSERT_EQ(c->extrCount(), 1);
    EXPECT_EQ(standard->autoClass, 0);
    EXPECT_FALSE(standard->rows.empty());  // standard rows of its own type
    // This check has the qualifying type, so the empty load case list is what leaves it without
    // rules.
    Clear_Comb_Lf_List(0);
    Nchw* e = New_Nchw_Of_Type(&type, 2, "E");
    Update_Nchw_Auto_Rules();
    EXPECT_EQ(e->extrCount(), 0);
}

}  // namespace
