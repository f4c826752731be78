// The check of the current state of the checks.

#include "checkset/state_check.h"
#include "ck_fixture.h"

namespace {

// Gives each test a complete check type and filled selection lists, against which the tables of a
// check are compared. The tests build checks with deliberate gaps and compare the report's texts,
// including their order where the whole list is compared.
class StateCheck : public CheckLib {
protected:
    // Checks are created with the address of this object, so it is a member and outlives the test
    // body. A test that needs other settings changes them before creating its check.
    NchwType type;
    void SetUp() override {
        CheckLib::SetUp();
        type.id = 221;
        type.checkKind = 1;
        type.extrMask = 1;
        type.rule = type.stdRule = 2;
        type.complete = true;
        // Actions 1 permanent (load cases 1, 5), 2 variable (load cases 7
        // and 8 in group B, 6 in group A); imperfections 1 and 2.
        Clear_Comb_Einw_List(2);
        Add_Comb_Einw(1, "G", 1, 0, 0, 0, 0);
        Add_Comb_Einw(2, "Q", 2, 0, 0, 2, 0);
        Clear_Comb_LfOrdner_List(0);
        Clear_Comb_Lf_List(6);
        // The third value is the action's position counted from 0, the fourth the alternative
        // group: 0 for none, 1 for A, 2 for B.
        Add_Comb_Lf(1, "g1", 0, 0);
        Add_Comb_Lf(5, "g5", 0, 0);
        Add_Comb_Lf(6, "qA", 1, 1);
        Add_Comb_Lf(7, "qB1", 1, 2);
        Add_Comb_Lf(8, "qB2", 1, 2);
        Clear_Comb_Imperf_List(2);
        Add_Comb_Imperf(1, "I1");
        Add_Comb_Imperf(2, "I2");
        // Comes after the last entry has been added; a test that refills a list has to call it
        // again.
        Finish_Comb_Lists();
    }
    static std::vector<std::string> Texts(const NchwStateReport& r) {
        std::vector<std::string> out;
        for (const auto& l : r.lines) out.push_back(l.text);
        return out;
    }
    // Adds a collective with one row per number, all factors 1. Positive numbers are load cases,
    // negative ones imperfections, and 0 is an empty entry. The number is the count after adding,
    // so the first collective is 1.
    NchwLkom* Lkom(Nchw* c, std::initializer_list<int> numbers) {
        NchwLkom* l = New_Nchw_Lkom(c);
        l->number = c->lkomCount();
        for (int n : numbers) l->rows.push_back({n, 1, 1.0, 1.0, 1.0});
        return l;
    }
};

TEST_F(StateCheck, AModelWithoutChecksGivesTheFourStatusLines) {
    NchwStateReport r;
    EXPECT_EQ(Count_Nchw_Warnings(-1, r), 0);
    const std::vector<std::string> expected = {"Nachweise \x06", "Extremierungen \x06", "Lastkollektive \x06",
                                               "Nachweisobjekte \x06"};
    EXPECT_EQ(Texts(r), expected);
    // Each line moves the writing position down by 20: four lines from 105 give 185.
    EXPECT_EQ(r.y, 105 + 4 * 20);
}

TEST_F(StateCheck, ASwitchedOffCheckStillHasItsTablesChecked) {
    Nchw* c = New_Nchw_Of_Type(&type, 3, "C");
    c->active = 0;
    Lkom(c, {});
    NchwStateReport r;
    EXPECT_EQ(Check_Nchw_States(-1, r), 0);  // counted only on screen
    EXPECT_EQ(r.lines.back().text, "Der Nachweis 3 ist deaktiviert.");
    EXPECT_EQ(r.lines.size(), 1u);  // and no status line
    // Appends to the same report, so the line about the switched-off check stays in front.
    Check_Lkom_Tables(-1, r);
    const auto t = Texts(r);
    // Searched for singly, because the report holds further lines, such as the one for permanent
    // load case 5.
    EXPECT_NE(std::find(t.begin(), t.end(), "Nachweis 3 - Lastkollektiv 1: Die Tabelle ist leer."), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), Cp850("Nachweis 3 - Lastkollektiv 1:  LF:1 (ständige Last) ist nicht aufgeführt.")),
              t.end());
}

TEST_F(StateCheck, ObjectSlotsWithoutObjects) {
    type.objectKindCount = 2;
    type.objectLabel = {"Auflager", "Stäbe", ""};
    Nchw* c = New_Nchw_Of_Type(&type, 4, "C");
    // Slot 1 has mode 1 and brings no message of its own; slot 2 has mode 2 and no objects, so its
    // label is named.
    c->objectMode = {1, 2, 0};
    Lkom(c, {1, 5});
    NchwStateReport r;
    EXPECT_EQ(Check_Nchw_States(-1, r), 2);
    // The label is copied from the type as it stands, so it is not converted to code page 850
    // here, unlike the program's own text in the next line.
    const std::vector<std::string> expected = {"Dem Nachweis 4 sind keine Stäbe zugeordnet.",
                                               Cp850("Der Nachweis 4 wird mit 0 Objekten geführt.")};
    EXPECT_EQ(Texts(r), expected);
    EXPECT_EQ(r.lines[0].flags, STATE_BOLD);
}

TEST_F(StateCheck, CollectivesNameDuplicatesImperfectionsAndGroups) {
    Nchw* c = New_Nchw_Of_Type(&type, 2, "C");
    // Load cases 6 and 7 belong to groups A and B, so they bring no group message. Only the
    // doubled 5 and the two imperfections are reported.
    Lkom(c, {1, 5, 5, -1, -2, 6, 7});
    Lkom(c, {});
    // Load cases 7 and 8 share group B, and 9, -3 and 0 are each reported in row order. The group
    // message follows after the rows. A single imperfection, even an unknown one, does not count
    // as several.
    Lkom(c, {1, 5, 7, 8, 9, -3, 0});
    NchwStateReport r;
    Check_Lkom_Tables(-1, r);
    const std::vector<std::string> expected = {
        "Nachweis 2 - Lastkollektiv 1:  LF:5 ist mehrfach aufgeführt.",
        "Nachweis 2 - Lastkollektiv 1:  Es sind mehrere Imperfektionen aufgeführt.",
        "Nachweis 2 - Lastkollektiv 2: Die Tabelle ist leer.",
        "Nachweis 2 - Lastkollektiv 2:  LF:1 (ständige Last) ist nicht aufgeführt.",
        "Nachweis 2 - Lastkollektiv 2:  LF:5 (ständige Last) ist nicht aufgeführt.",
        "Nachweis 2 - Lastkollektiv 3: Der Lastfall 9 existiert nicht.",
        "Nachweis 2 - Lastkollektiv 3: Die Imperfektion -3 existiert nicht.",
        "Nachweis 2 - Lastkollektiv 3: Nulleintrag in Nummernspalte.",
        "Nachweis 2 - Lastkollektiv 3:  Es sind mehrere Lastfälle der alt. Gruppe B aufgeführt.",
    };
    std::vector<std::string> cp;
    for (const auto& e : expected) cp.push_back(Cp850(e));
    EXPECT_EQ(Texts(r), cp);
}

TEST_F(StateCheck, UserRulesNameMissingActionsAndTablesOffTheStandard) {
    Nchw* c = New_Nchw_Of_Type(&type, 1, "C");
    Lkom(c, {1, 5});
    NchwExtr* e = New_Nchw_Extr(c);
    e->number = 1;
    e->kind = NCHW_EXTR_USER;
    e->basis = 0;
    // Action 9 is not in the selection lists, which hold only 1 and 2. The same row also makes the
    // table differ from the standard.
    e->rows.push_back({9, 1, 1, 1, 1});
    NchwExtr* empty = New_Nchw_Extr(c);
    empty->number = 2;
    NchwStateReport r;
    EXPECT_EQ(Check_Extr_Tables(-1, r), 2);  // the standard message counts only on screen
    const std::vector<std::string> expected = {
        "Nachweis 1 - Extremierung 1: Die Einwirkung 9 existiert nicht.",
        "Nachweis 1 - Extremierung 1: Der Tabelleninhalt entspricht nicht dem Standard.",
        "Nachweis 1 - Extremierung 2: Die Tabelle ist leer."};
    EXPECT_EQ(Texts(r), expected);
    // A fresh report, since the checks append to the one they are given. The lines are the same,
    // but with 0 as first argument all three are counted.
    NchwStateReport on_screen;
    EXPECT_EQ(Check_Extr_Tables(0, on_screen), 3);
}

// Passes if the dialog opens and returns without a prepared answer; its content is not compared.
TEST_F(StateCheck, TheSheetShowsAndCloses) {
    New_Nchw_Of_Type(&type, 1, "C");
    Nchw_State_Check_Dialog();
    SUCCEED();
}

}  // namespace

namespace {

TEST_F(StateCheck, GroupsBeyondZAreNamedByTheirNumber) {
    // Replaces only the load cases; actions and imperfections stay as SetUp made them. No
    // permanent load case is left, so none can be reported as missing.
    Clear_Comb_Lf_List(2);
    Add_Comb_Lf(11, "a", 1, 27);
    Add_Comb_Lf(12, "b", 1, 27);
    Finish_Comb_Lists();
    // Letters reach up to group 26, Z. If the list does not keep 27, there is no such group to
    // name and the test has nothing to check.
    if (Find_Comb_Lf(11)->group != 27) GTEST_SKIP() << "the selection lists keep no group 27";
    Nchw* c = New_Nchw_Of_Type(&type, 6, "C");
    Lkom(c, {11, 12});
    NchwStateReport r;
    Check_Lkom_Tables(-1, r);
    const auto t = Texts(r);
    EXPECT_NE(std::find(t.begin(), t.end(),
                        Cp850("Nachweis 6 - Lastkollektiv 1:  Es sind mehrere Lastfälle der alt. Gruppe 27 aufgeführt.")),
              t.end());
}

}  // namespace
