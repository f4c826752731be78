// The state check, renumbering, deletion and the passing on of a folder's action.

#include "xeinw_fixture.h"

#include <vector>

#include "actions/xeinw_check.h"
#include "actions/xeinw_edit.h"
#include "actions/xeinw_sheet.h"
#include "platform/script.h"
#include "platform/sheet_model_internal.h"

namespace {

// Picks the lines of one kind in report order and turns their CP850 text into UTF-8, so that they
// compare directly with the literals in this source. The order matters, since the tests compare
// whole lists.
std::vector<std::string> Texts(const XEinwCheckReport& r, XEinwCheckKind kind) {
    std::vector<std::string> out;
    for (const auto& l : r.lines)
        if (l.kind == kind) out.push_back(To_Utf8(l.text, CodePage::CP850));
    return out;
}

// On an empty model each check passes and leaves a status line, and the return value, the count of
// findings, is 0.
TEST_F(XEinwTest, EmptyModelGivesFiveStatusLinesAndTheClosingLine) {
    XEinw_View_Flags = 1;
    XEinwCheckReport r;
    EXPECT_EQ(Run_XEinw_Checks(r), 0);
    const auto status = Texts(r, XEinwCheckKind::Status);
    ASSERT_EQ(status.size(), 6u);
    EXPECT_EQ(status[0], "Numerierung der Lastobjekte  \x06");
    EXPECT_EQ(status[4], "Imperfektionen  \x06");
    EXPECT_EQ(status[5], "keine auf Fehler hinweisende Datenzustände entdeckt.");
    EXPECT_TRUE(r.lines.back().bold);
    // The second run shows what the flag adds: with 1 there are five checks and the closing line,
    // 6 in all; with 0 the imperfection line drops out and 5 remain.
    XEinw_View_Flags = 0;
    XEinwCheckReport r0;
    Run_XEinw_Checks(r0);
    EXPECT_EQ(Texts(r0, XEinwCheckKind::Status).size(), 5u);  // no imperfection check
}

// One model holds all the faulty states at once, so the test also fixes the order of the reported
// lines. The numbers and identifiers agree for the load cases, but not for the actions, whose
// numbers 1, 3, 4 leave the gap at 2.
TEST_F(XEinwTest, StateCheckReportsTheFiveFindings) {
    XEinw_View_Flags = 3;
    XEinw* a = Add_Action(1, 1, "Schnee");
    XEinw* b = Add_Action(2, 3, "Wind");           // numbers 1, 3
    Add_Action(3, 4, "leer");                      // no load case
    XEinwOrdner* o = Add_Folder("Ordner", a);
    Add_Lf(1, 1, "S1", a, nullptr, 2, 2);           // group B ...
    Add_Lf(2, 2, "W1", b, nullptr, 2, 2);           // ... under another action
    Add_Lf(3, 3, "S2", a, nullptr, 2, 3);           // group C alone
    // This load case carries the same group C as the one above. If it were counted, C would have
    // two members and the message about a single load case would not appear.
    Add_Lf(4, 4, "im Ordner", a, o, 2, 3);          // a folder's load case takes no part
    Add_Lf(5, 5, "ohne", nullptr);                  // no action
    Add_Lf(6, 6, "G12", a, nullptr, 2, 12);         // undefined group
    XEinwImperf* im = Create_XEinwImperf();
    im->number = 1;
    im->type = XEINW_IMPERF_EIGENMODE;
    // The first value of a row refers to a load case: 4 exists and passes, 17 does not and gives
    // the warning. The second imperfection has no rows at all, which is a finding of its own.
    im->rows = {{4, 1.0}, {17, 0.5}};
    XEinwImperf* empty = Create_XEinwImperf();
    empty->number = 2;
    empty->type = XEINW_IMPERF_EIGENMODE;
    XEinwCheckReport r;
    // The 8 is the four messages plus the four warnings below; the thirteen hint lines are not
    // counted.
    EXPECT_EQ(Run_XEinw_Checks(r), 8);
    EXPECT_EQ(Texts(r, XEinwCheckKind::Message),
              (std::vector<std::string>{
                  "Die Einwirkungsnummern sind nicht kontinuierlich mit 1 beginnend durchnumeriert.",
                  "Der Einwirkung 4: \"leer\" sind keine Lastfälle zugeordnet.",
                  "Der Lastfall 5: \"ohne\" ist keiner Einwirkung zugeordnet.",
                  "die alternative Lastgruppe C enthält nur einen Lastfall.",
              }));
    EXPECT_EQ(Texts(r, XEinwCheckKind::Warning),
              (std::vector<std::string>{
                  "Lastfall 6: die alternative Lastgruppe ist nicht definiert.",
                  "Lastfälle der alternativen Lastgruppe B gehören zu unterschiedlichen Einwirkungen.",
                  "Imperfektion 1: Der im Lastkollektiv angegebene Lastfall 17 existiert nicht.",
                  "Imperfektion 2: Angaben zum Lastkollektiv fehlen.",
              }));
    // Each finding kind hints once; the numbering hint has three lines.
    EXPECT_EQ(Texts(r, XEinwCheckKind::Hint).size(), 3u + 2 + 2 + 2 + 2 + 2);
    // With findings in every check no status line is left, and the closing line is missing too.
    EXPECT_EQ(Texts(r, XEinwCheckKind::Status).size(), 0u);
}

// The old numbers are out of order on purpose, so that only the place in the tree can explain the
// result. Within an action the sub-folders come first, then the folder's own load cases, then
// those directly under the action; load cases without action come last.
TEST_F(XEinwTest, RenumberingFollowsTreeOrder) {
    XEinw* a = Add_Action(1, 5, "a");
    XEinw* b = Add_Action(2, 9, "b");
    XEinwOrdner* f = Add_Folder("F", a);
    XEinwOrdner* s = Add_Folder("S", a, f);
    Add_Lf(1, 40, "ohne Einwirkung", nullptr);
    Add_Lf(2, 5, "F eigen", a, f);
    Add_Lf(3, 7, "S erster", a, s);
    Add_Lf(4, 3, "S zweiter", a, s);
    Add_Lf(5, 1, "b direkt", b);
    Add_Lf(6, 2, "a direkt", a);
    // Here the second argument chooses the load cases, and in the call further down the first
    // chooses the actions. Load cases of the same folder keep their list order: in S the old
    // numbers 7 and 3 become 1 and 2.
    Renumber_XEinw_Objects(false, true, false);
    std::vector<std::string> order;
    // The loop reads the list without sorting it, so the test also requires the load cases
    // themselves to be moved into tree order.
    for (auto& lf : XEinw_Load_Cases.items)
        order.push_back(std::to_string(lf->number) + " " + XEinw_Trimmed(lf->name));
    EXPECT_EQ(order, (std::vector<std::string>{"1 S erster", "2 S zweiter", "3 F eigen", "4 a direkt", "5 b direkt",
                                               "6 ohne Einwirkung"}));
    EXPECT_EQ(a->number, 5);  // actions not chosen
    Renumber_XEinw_Objects(true, false, false);
    EXPECT_EQ(a->number, 1);
    EXPECT_EQ(b->number, 2);
}

TEST_F(XEinwTest, DeletingAnActionRemovesItsFoldersAndKeepsItsLoadCasesWithoutAction) {
    XEinw* a = Add_Action(1, 1, "a");
    XEinw* b = Add_Action(2, 2, "b");
    XEinwOrdner* f = Add_Folder("F", a);
    Add_Folder("S", a, f);
    Add_Lf(1, 1, "in F", a, f);
    Add_Lf(2, 2, "direkt", a);
    Add_Lf(3, 3, "von b", b);
    // Delete_XEinw_Object takes no argument and works on the selection, so each deletion test sets
    // the current object first. The queued answer then stands for the user's reply to the
    // question; a refusal returns 0 and changes nothing.
    XEinw_Actions.current = a;
    Queue_Answer(false);
    EXPECT_EQ(Delete_XEinw_Object(), 0);
    EXPECT_EQ(XEinw_Actions.count(), 2);
    Queue_Answer(true);
    EXPECT_EQ(Delete_XEinw_Object(), 1);
    EXPECT_EQ(XEinw_Actions.count(), 1);
    EXPECT_EQ(XEinw_Actions.current, b);
    EXPECT_EQ(XEinw_Folders.count(), 0);
    ASSERT_EQ(XEinw_Load_Cases.count(), 3);
    // The load case was in F, which is gone with the action. Both pointers must be cleared, or the
    // folder pointer would refer to a deleted record.
    EXPECT_EQ(XEinw_Load_Cases.at(0)->action, nullptr);
    EXPECT_EQ(XEinw_Load_Cases.at(0)->folder, nullptr);
    EXPECT_EQ(XEinw_Load_Cases.at(2)->action, b);
}

// Unlike deleting an action, deleting a folder removes its load cases as well, through every level
// below it: T lies in S, and S in F.
TEST_F(XEinwTest, DeletingAFolderTakesItsSubFoldersAndLoadCases) {
    XEinw* a = Add_Action(1, 1, "a");
    XEinwOrdner* f = Add_Folder("F", a);
    XEinwOrdner* s = Add_Folder("S", a, f);
    Add_Folder("T", a, s);
    XEinwOrdner* other = Add_Folder("G", a);
    // Position 2 is T, the third folder created after F and S. G is added later and does not shift
    // it.
    Add_Lf(1, 1, "in T", a, XEinw_Folders.at(2));
    Add_Lf(2, 2, "in F", a, f);
    Add_Lf(3, 3, "in G", a, other);
    XEinw_Folders.current = f;
    Queue_Answer(true);
    ASSERT_EQ(Delete_XEinw_Object(), 1);
    ASSERT_EQ(XEinw_Folders.count(), 1);
    EXPECT_EQ(XEinw_Folders.current, other);
    ASSERT_EQ(XEinw_Load_Cases.count(), 1);
    EXPECT_EQ(XEinw_Trimmed(XEinw_Load_Cases.at(0)->name), "in G");
}

TEST_F(XEinwTest, DeletingTheGroupWithoutActionAsksFirst) {
    XEinw* a = Add_Action(1, 1, "a");
    Add_Lf(1, 1, "ohne", nullptr);
    Add_Lf(2, 2, "mit", a);
    // The group without action has no record that could be current, so this flag marks it as
    // selected. A confirmed deletion has to clear it again, as the last check demands.
    XEinw_Unassigned_Selected = 1;
    Queue_Answer(false);
    EXPECT_EQ(Delete_XEinw_Object(), 0);
    EXPECT_EQ(XEinw_Load_Cases.count(), 2);
    EXPECT_TRUE(Log_Contains("alle Lastfälle ohne Einwirkungszuordnung löschen?"));
    Queue_Answer(true);
    EXPECT_EQ(Delete_XEinw_Object(), 1);
    EXPECT_EQ(XEinw_Load_Cases.count(), 1);
    EXPECT_EQ(XEinw_Unassigned_Selected, 0);
}

TEST_F(XEinwTest, DeletingTheLastLoadCaseLeavesItsActionCurrent) {
    XEinw* a = Add_Action(1, 1, "a");
    XEinw_Load_Cases.current = Add_Lf(1, 1, "einzig", a);
    Queue_Answer(true);
    ASSERT_EQ(Delete_XEinw_Object(), 1);
    // No load case is left to take over the selection, so it becomes null while the action stays
    // current.
    EXPECT_EQ(XEinw_Load_Cases.current, nullptr);
    EXPECT_EQ(XEinw_Actions.current, a);
}

// A load case that still holds load pictures is deleted only through the
// warning sheet: the picture, the count of pictures (one, or n), the first
// and the last line of the count in bold; cancel keeps the load case,
// delete removes it.
TEST_F(XEinwTest, LoadCaseWithPicturesWarnsOnASheet) {
    // Builds the sheet without running it, so that its texts and buttons can be inspected as data.
    // The count 3 has to turn up in the second line.
    Define_Load_Picture_Warning(3);
    const auto& sheet = *sheet_impl::current();
    EXPECT_EQ(sheet.title, "Warnung");
    std::vector<std::pair<std::string, bool>> lines;
    for (const auto& t : sheet.statics)
        if (t.kind == sheet_impl::Static::Text) lines.emplace_back(To_Utf8(t.text, CodePage::CP850), t.style == 0x11000);
    const std::vector<std::pair<std::string, bool>> expected = {
        {"Dem Lastfall", true},         {"sind 3 Lastbilder", false},        {"zugeordnet!", true},
        {"Beim Löschen eines Lastfalles", false}, {"werden die Lastbilder auto-", false}, {"matisch mit gelöscht!", false}};
    EXPECT_EQ(lines, expected);
    std::vector<int> codes;
    for (const auto& item : sheet.items) codes.push_back(item->code);
    EXPECT_EQ(codes, (std::vector<int>{1, 2}));
    EXPECT_EQ(sheet.custom.size(), 1u);  // the picture
    EXPECT_TRUE(Sheet_Text_Faults().empty());
    // The inspected sheet is removed before Delete_XEinw_Object puts up its own.
    Undefine_Prop_Sheet();

    XEinw* a = Add_Action(1, 1, "a");
    XEinw_Load_Cases.current = Add_Lf(1, 1, "mit Bild", a);
    // The hook reports one picture for whatever load case is asked about, which sends the deletion
    // through the sheet. The script then presses the buttons by the codes checked above: 1
    // cancels, 2 deletes.
    XEinw_Host_Hooks.picture_count = [](int) { return 1; };
    Set_Script_Text("press 1\n");
    EXPECT_EQ(Delete_XEinw_Object(), 0);
    EXPECT_EQ(XEinw_Load_Cases.count(), 1);
    Set_Script_Text("press 2\n");
    EXPECT_EQ(Delete_XEinw_Object(), 1);
    EXPECT_EQ(XEinw_Load_Cases.count(), 0);
    EXPECT_FALSE(Log_Contains("Lastbilder auto-"));  // no message box
    // Hook and script are cleared so that neither the picture count nor the key press carries over
    // into a later test.
    XEinw_Host_Hooks.picture_count = nullptr;
    Set_Script_Text("");
}

TEST_F(XEinwTest, AFoldersNewActionPassesToItsSubFolders) {
    XEinw* a = Add_Action(1, 1, "a");
    XEinw* b = Add_Action(2, 2, "b");
    XEinwOrdner* top = Add_Folder("top", a);
    XEinwOrdner* f = Add_Folder("F", a, top);
    XEinwOrdner* s = Add_Folder("S", a, f);
    XEinwLf* deep = Add_Lf(1, 1, "tief", a, s);
    XEinwLf* own = Add_Lf(2, 2, "eigen", a, f);
    // F now has another action than its parent, so it leaves top and becomes a top-level folder.
    // Everything below F follows to b, including the load case two levels down, while top keeps a.
    Set_XEinwOrdner_Einw(f, b);
    EXPECT_EQ(f->parent, nullptr);
    EXPECT_EQ(s->action, b);
    EXPECT_EQ(deep->action, b);
    EXPECT_EQ(own->action, b);
    EXPECT_EQ(top->action, a);
}

}  // namespace
