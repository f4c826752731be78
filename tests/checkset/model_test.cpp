// The checks editor's model: creation, deletion, lookups, counts and the
// switches of the checks library.

#include "ck_fixture.h"

namespace {

// Builds checks, rules and collectives through the library's own functions and looks at the lists,
// counts and current pointers they leave behind. Type_Of_Kind supplies a complete type whose
// standard kind is 2 for kind 2 and 1 otherwise. A check refers to its type, so the type has to
// live as long as the check, and a change to it takes effect at once. Several functions work on
// global state, such as the current rule, which a test sets before the call.
NchwType Type_Of_Kind(int id, int kind) {
    NchwType t;
    t.id = id;
    t.checkKind = kind;
    t.stdCheckKind = kind == 2 ? 2 : 1;
    t.extrMask = 1;
    t.rule = t.stdRule = 2;
    t.calcMode = 1;
    t.complete = true;
    return t;
}

TEST_F(CheckLib, IndexOfACheckAndOfOneNotInTheList) {
    Nchw* a = New_Nchw();
    Nchw* b = New_Nchw();
    EXPECT_EQ(Get_Nchw_Index(a), 0);
    EXPECT_EQ(Get_Nchw_Index(b), 1);
    Nchw stranger;
    // A check that was not made by New_Nchw is not in the list, and like null it gives -1.
    EXPECT_EQ(Get_Nchw_Index(&stranger), -1);
    EXPECT_EQ(Get_Nchw_Index(nullptr), -1);
}

TEST_F(CheckLib, CountsByKindActivityAndType) {
    const NchwType both = Type_Of_Kind(5, 3), none = Type_Of_Kind(6, 0), uls = Type_Of_Kind(221, 1);
    New_Nchw_Of_Type(&both, 1, "a");
    New_Nchw_Of_Type(&none, 2, "b");
    New_Nchw_Of_Type(&uls, 3, "c")->active = 0;
    New_Nchw_Of_Type(&uls, 4, "d");
    int u = -1, s = -1;
    Count_Nchw_By_Kind(u, s);
    // Kind 3 counts on both sides and kind 0 on neither: 1 + 2 checks of kind 1 give 3. The
    // inactive check is included here, unlike in the active counts below.
    EXPECT_EQ(u, 3);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(Count_Nchw(), 4);
    EXPECT_EQ(Count_Active_Nchw(), 3);
    EXPECT_EQ(Count_Active_Nchw_Of_Type(221), 1);
    // The name "a" was filled up to the fixed width of 50.
    EXPECT_EQ(Nchw_List()[0]->name.size(), 50u);
}

TEST_F(CheckLib, GenerationRuleNumbersAndDeletion) {
    Nchw* c = New_Nchw();
    for (int n : {1, 5, 3}) New_Lkom_Gen_Rule(c)->number = n;
    // The highest number stands in the middle, so neither the last rule nor the count would give
    // the right answer.
    EXPECT_EQ(Max_Lkom_Gen_Rule_Number(c), 5);
    EXPECT_EQ(Max_Lkom_Gen_Rule_Number(nullptr), 0);
    NchwLkomGenRule* mid = c->gens[1].get();
    // The rule is made the current one so that its deletion has to clear this pointer, which would
    // otherwise dangle.
    Nchw_Model_State().Cur_Nchw_Gen_Rule = mid;
    Delete_Lkom_Gen_Rule(mid);
    EXPECT_EQ(c->genCount(), 2);
    EXPECT_EQ(c->genHead()->number, 1);
    EXPECT_EQ(c->genTail()->number, 3);
    EXPECT_EQ(Nchw_Model_State().Cur_Nchw_Gen_Rule, nullptr);
    NchwLkom* l = New_Nchw_Lkom(c);
    NchwExtr* e = New_Nchw_Extr(c);
    // Made after e but placed before it, so head and tail differ from the order of creation.
    NchwExtr* first = New_Nchw_Extr_First(c);
    EXPECT_EQ(c->extrs[0].get(), first);
    EXPECT_EQ(c->extrHead(), first);
    EXPECT_EQ(c->extrTail(), e);
    EXPECT_EQ(c->lkomHead(), l);
    EXPECT_EQ(c->lkomTail(), l);
    Delete_Nchw_Lkom(l);
    EXPECT_EQ(c->lkomHead(), nullptr);
    Free_Extr(e);
    EXPECT_EQ(c->lkomCount(), 0);
    EXPECT_EQ(c->extrCount(), 1);
    Nchw_Model_State().Cur_Nchw = c;
    Free_All_Nchw();
    EXPECT_EQ(Count_Nchw(), 0);
    EXPECT_EQ(Nchw_Model_State().Cur_Nchw, nullptr);
}

TEST_F(CheckLib, LoadCollectiveLimitCountsCollectivesGeneratedAndOnePerCheck) {
    Set_Lkom_Limit(10, "BRTH");
    Nchw* c = New_Nchw();
    for (int i = 0; i < 4; ++i) New_Nchw_Lkom(c);
    New_Lkom_Gen_Rule(c)->n_collectives = 5;
    // 4 collectives + 5 generated + 1 for the check = 10, which just keeps the limit. The next
    // collective makes 11. A limit of -1 further down turns the test off.
    EXPECT_EQ(Check_Lkom_Limit(), 0);
    New_Nchw_Lkom(c);
    EXPECT_EQ(Check_Lkom_Limit(), 1);
    Set_Lkom_Limit(-1, nullptr);
    EXPECT_EQ(Check_Lkom_Limit(), 0);
}

TEST_F(CheckLib, RenumberingSwapsObjectIdsWithoutCollisions) {
    NchwType t = Type_Of_Kind(221, 1);
    t.objectKindCount = 1;
    t.objectKind[0] = 7;
    Nchw* c = New_Nchw_Of_Type(&t, 1, "x");
    c->objectMode[0] = 2;
    c->objectList[0] = std::vector<int>{3, 4, 5};
    // Swaps 3 and 4 in two steps. Plain replacement would turn {3, 4, 5} into {4, 4, 5} and then
    // {3, 3, 5}; ids already renumbered must not be matched again. The call with 1 as third
    // argument ends the renumbering before the list is compared.
    Renumber_Nchw_Object_Refs(3, 4, 0, 7);
    Renumber_Nchw_Object_Refs(4, 3, 0, 7);
    Renumber_Nchw_Object_Refs(0, 0, 1, 7);
    EXPECT_EQ(*c->objectList[0], (std::vector<int>{4, 3, 5}));
    Renumber_Nchw_Object_Refs(5, 6, 0, 8);  // another kind: untouched
    EXPECT_EQ((*c->objectList[0])[2], 5);
}

TEST_F(CheckLib, StandardKindWithoutDifferenceAsksNothing) {
    NchwType t = Type_Of_Kind(221, 1);
    Nchw* c = New_Nchw_Of_Type(&t, 1, "x");
    NchwExtr* e = New_Nchw_Extr(c);
    e->kind = NCHW_EXTR_USER;
    // Set_Cur_Extr_Kind takes no rule as argument and works on this pointer, so it must be set
    // first.
    Nchw_Model_State().Cur_Nchw_Extr = e;
    Set_Cur_Extr_Kind(NCHW_EXTR_STANDARD);  // no actions: no standard rows, none held
    EXPECT_EQ(e->kind, NCHW_EXTR_STANDARD);
    for (const auto& line : Platform_Log_Entries()) EXPECT_EQ(line.find("Tabelleninhalt"), std::string::npos);
    // With rows that differ the question comes; "no" makes it user-defined.
    e->kind = NCHW_EXTR_USER;
    e->rows.push_back({1, 1, 1, 1.35, 1});
    // The answer has to be queued before the call that asks. After "no" the row stays; after "yes"
    // it is replaced by the standard rows, of which there are none without actions.
    Queue_Answer(false);
    Set_Cur_Extr_Kind(NCHW_EXTR_STANDARD);
    EXPECT_EQ(e->kind, NCHW_EXTR_USER);
    EXPECT_EQ(e->rows.size(), 1u);
    Queue_Answer(true);
    Set_Cur_Extr_Kind(NCHW_EXTR_STANDARD);
    EXPECT_EQ(e->kind, NCHW_EXTR_STANDARD);
    EXPECT_TRUE(e->rows.empty());
    EXPECT_EQ(e->rule, 2);
}

TEST_F(CheckLib, AutomaticRulesNeedTheSectionTheSwitchAndAnEurocodeLoadBearingType) {
    NchwType t = Type_Of_Kind(221, 1);
    Nchw* c = New_Nchw_Of_Type(&t, 1, "x");
    NchwGlobalSettings& g = Nchw_Global_Settings();
    // 25 is 16 + 8 + 1 and lacks the section bit for automatic rules, so the switch alone has no
    // effect.
    g.sectionMask = 25;
    g.autoExtrRules = 1;
    EXPECT_EQ(Nchw_Has_Auto_Extr_Rules(c), 0);
    g.sectionMask |= NCHW_SECTION_AUTO_RULES;
    EXPECT_EQ(Nchw_Has_Auto_Extr_Rules(c), 1);
    t.id = 224;
    EXPECT_EQ(Nchw_Has_Auto_Extr_Rules(c), 0);
    // The type is put back to 221, so that the switch alone explains the 0 below.
    t.id = 221;
    g.autoExtrRules = 0;
    EXPECT_EQ(Nchw_Has_Auto_Extr_Rules(c), 0);
}

TEST_F(CheckLib, ConcreteFactorFileGoesIntoTheComponentFolder) {
    Set_CurOb_Component(folder / "balken");
    Nchw_Global_Settings().sectionMask = 0x04;
    ASSERT_EQ(Write_Concrete_Factor_File("anderer/ordner/balken"), 1);
    // Of the path given, the folder is ignored, and the file name begins with the first four
    // letters of "balken".
    EXPECT_EQ(Read_All(folder / "balk_BOP.EIN"), "V2\n 1.50  1.15  1.30  1.00  1.50  1.15  1.50  1.15\n");
    // 25 does not contain the bit 0x04 set above, so nothing is written and the result is 0.
    Nchw_Global_Settings().sectionMask = 25;
    EXPECT_EQ(Write_Concrete_Factor_File("x"), 0);
}

TEST_F(CheckLib, SwitchesAreBounded) {
    Set_Nchw_Help_Key(std::string(100, 'k').c_str());
    EXPECT_EQ(Nchw_Model_State().Nchw_Help_Key.size(), 48u);
    Set_Nchw_Help_Key(nullptr);
    // Null leaves a key of 48 characters in place instead of emptying it.
    EXPECT_EQ(Nchw_Model_State().Nchw_Help_Key.size(), 48u);
    for (int i = 0; i < 5; ++i) Add_Nchw_Extra_Button(std::string(60, 'b').c_str(), "c", nullptr);
    // The fifth button is dropped, and a label of 60 characters is cut to 50.
    EXPECT_EQ(Nchw_Model_State().Extra_Buttons.size(), 4u);
    EXPECT_EQ(Nchw_Model_State().Extra_Buttons[0].label.size(), 50u);
}

}  // namespace
