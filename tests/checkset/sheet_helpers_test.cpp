// The string lists of actions and load cases of the load sheets.

#include "checkset/einw_block.h"
#include "checkset/sheet_helpers.h"
#include "ck_fixture.h"
#include "platform/screen.h"

namespace {

// Holds one action of each sort the lists treat differently: a permanent one with a load case, an
// imperfection action with a load case, and a variable one without any. The model m owns them; g,
// imp and q only point into it. The imperfection action sits in the middle on purpose, so that
// hiding it shifts the position of q.
class SheetLists : public CheckLib {
protected:
    std::unique_ptr<LoadModel> m = Create_LoadModel();
    Einwirkung *g = nullptr, *imp = nullptr, *q = nullptr;
    void SetUp() override {
        CheckLib::SetUp();
        g = Add_Einw_To_List(m.get(), 0, 1, 1, 1, 1, "Eigengewicht", 0, nullptr);
        Add_Lf_To_Einw(g, 1, 1, 1, "g1", 0, nullptr, nullptr);
        imp = Add_Einw_To_List(m.get(), 1, 0, 0, IMPERFECTION_ACTION_ID, IMPERFECTION_ACTION_ID, "Imperfektionen", 0,
                               nullptr);
        imp->flags |= EINW_IMPERFECTIONS;
        Add_Lf_To_Einw(imp, 1, 50002, 50002, "Schiefstellung", 0, nullptr, nullptr);
        q = Add_Einw_To_List(m.get(), 1, 2, 1, 5, 2, "Nutzlast", 0, nullptr);
    }
};

TEST_F(SheetLists, TheCurrentActionIsFoundInTheShownList) {
    const SheetList all = Build_Einw_List(m.get(), q, SHEET_LIST_NUMBERS | SHEET_LIST_NAMES);
    // Fatal, since the entries are indexed below.
    ASSERT_EQ(all.entries.size(), 3u);
    EXPECT_EQ(all.entries[0].text, "1: Eigengewicht");
    EXPECT_EQ(all.entries[1].text, "Imperfektionen");
    EXPECT_EQ(all.entries[2].text, "5: Nutzlast");
    EXPECT_EQ(all.entries[2].colour, RED_CI);  // no load cases
    EXPECT_EQ(all.entries[0].colour, BLACK_CI);
    EXPECT_EQ(all.position, 2);
    // Without the imperfection action, which is not last: the position is the
    // one the sheet shows.
    const int flags = SHEET_LIST_NUMBERS | SHEET_LIST_NO_IMPERFECTIONS;
    const SheetList shown = Build_Einw_List(m.get(), q, flags);
    ASSERT_EQ(shown.entries.size(), 2u);
    EXPECT_EQ(shown.entries[1].text, "5");
    EXPECT_EQ(shown.position, 1);
    // The lookup needs the flags the list was built with: position 1 is q here, but the
    // imperfection action in the full list.
    EXPECT_EQ(Get_Einw_From_Stringlist(shown.position, m.get(), flags), q);
    EXPECT_EQ(Index_Of_Einw_In_Stringlist(m.get(), q, flags), 1);
    // An action hidden by the flags gives 0, which is also the index of the first entry, so 0
    // alone does not show that it was found.
    EXPECT_EQ(Index_Of_Einw_In_Stringlist(m.get(), imp, flags), 0);
}

TEST_F(SheetLists, AMissingSlotShowsQuestionMarksInRed) {
    // Puts a null slot between the first and second action. It still takes up an entry, so list
    // positions keep matching the model's indices.
    m->actions.insert(m->actions.begin() + 1, nullptr);
    const SheetList l = Build_Einw_List(m.get(), nullptr, SHEET_LIST_NAMES);
    ASSERT_EQ(l.entries.size(), 4u);
    EXPECT_EQ(l.entries[1].text, "?????");
    EXPECT_EQ(l.entries[1].colour, RED_CI);
    // With no current action given, the position is that of the empty slot.
    EXPECT_EQ(l.position, 1);
}

TEST_F(SheetLists, ImperfectionLoadCasesShowTheirOwnNumber) {
    const SheetList l = Build_Lf_List(imp, nullptr, SHEET_LIST_NUMBERS | SHEET_LIST_ONLY_IMPERFECTIONS);
    ASSERT_EQ(l.entries.size(), 1u);
    // The load case has the number 50002 in the model and is shown as 2.
    EXPECT_EQ(l.entries[0].text, "2");
    EXPECT_TRUE(Build_Lf_List(imp, nullptr, SHEET_LIST_NO_IMPERFECTIONS).entries.empty());
    const SheetList names = Build_Lf_List(g, nullptr, SHEET_LIST_NAMES);
    EXPECT_EQ(names.entries[0].text, "g1");
    Set_Lkom_Limit(0, nullptr);
    const SheetList long_name = Build_Einw_List(m.get(), nullptr, SHEET_LIST_NUMBERS | SHEET_LIST_NAMES);
    EXPECT_LE(long_name.entries[0].text.size(), 29u);
}

// Returns 1 without asking if the load case is valid, otherwise -1 when the user goes on and 0
// when not. Either a first argument of 0 or a null load case is enough to bring up the question.
TEST_F(SheetLists, AnInvalidLoadCaseAsksWhetherToGoOn) {
    EXPECT_EQ(Confirm_Invalid_Lf(1, g->load_cases[0].get()), 1);
    // Answers are queued before the call, because the question is answered while the call runs.
    Queue_Answer(true);
    EXPECT_EQ(Confirm_Invalid_Lf(0, g->load_cases[0].get()), -1);
    Queue_Answer(false);
    EXPECT_EQ(Confirm_Invalid_Lf(1, nullptr), 0);
    bool asked = false;
    for (const auto& e : Platform_Log_Entries())
        if (e.find("Unzulässiger Lastfall!") != std::string::npos) asked = true;
    EXPECT_TRUE(asked);
}

}  // namespace

namespace {

// An editor run that ends without taking anything (no script: the editor's
// sheet is closed) leaves the sheet's action and load case as they were.
// The round trip through the editor is a test of the application.
TEST_F(SheetLists, AnEditorRunClosedWithoutChangeChangesNothing) {
    // Working copies, so that q remains available for the comparison afterwards.
    Einwirkung* action = q;
    Lastfall* lf = nullptr;
    int pa = -1, pl = -1;
    // The editor works on the global action list, so the model is handed over. m is null
    // afterwards, but q stays valid because only the ownership moves.
    Einw_Action_List() = std::move(m);
    EXPECT_EQ(Edit_Einw_From_Lists(-1, -1, action, lf, &pa, &pl), 0);
    EXPECT_EQ(action, q);
    EXPECT_EQ(lf, nullptr);
    // Both positions keep the -1 they were given, so a caller can go on using its old selection.
    EXPECT_EQ(pa, -1);
    EXPECT_EQ(pl, -1);
}

}  // namespace
