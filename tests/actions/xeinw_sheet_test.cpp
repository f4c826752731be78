// The main sheet, its panes and the assistant driven by scripts on the
// scripted backend; the tests look at the editor's records and the block
// written afterwards.

#include "xeinw_fixture.h"

#include "actions/wizard_schemes.h"
#include "actions/xeinw_classify.h"
#include "actions/xeinw_sheet.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/sheets.h"
#include "platform/tree_view.h"
#include "support/test_folder.h"

namespace {

// Each test starts from an empty script, cleared sheets and tree views and a screen of fixed size,
// so that the button numbers and click positions in its script meet the same controls whatever
// test ran before.
class XEinwSheetTest : public XEinwTest {
protected:
    void SetUp() override {
        XEinwTest::SetUp();
        Reset_Prop_Sheets();
        Reset_Tree_Views();
        Reset_Script();
        Set_Script_Text("");
        NPIXEL_X = 1280;
        NPIXEL_Y = 1024;
        Reset_Screen();
        Reset_XEinw_Sheets();
        // An exit from the program arrives as the exception ProcessExitCalled and does not end the
        // whole test run. TearDown takes the handler away again.
        Intercept_Process_Exit();
        const int flags[5] = {1, 0, 0, 0, 0};
        Set_Wizard_Schemes(flags, 0, 5);
    }
    void TearDown() override {
        Reset_XEinw_Sheets();
        Reset_Prop_Sheets();
        Reset_Tree_Views();
        Set_Process_Exit_Handler({});
        XEinwTest::TearDown();
    }
    // Names are held in code page 850 and padded to a fixed length. Trimming and converting them
    // lets a test compare with a plain UTF-8 literal, umlauts included.
    static std::string Utf8(const std::string& cp850) { return To_Utf8(XEinw_Trimmed(cp850), CodePage::CP850); }
};

// With no action in the lists the main sheet opens the assistant at once, so the first four steps
// of the script go to its pages and only the last to the main sheet. A depth of 0 shows that both
// were closed again.
TEST_F(XEinwSheetTest, EmptyEditorOffersTheAssistant) {
    Set_Script_Text(
        "press 2\n"        // page 1: weiter
        "click 533 418\n"  // page 2: the permanent load cases' input,
        "type 2\n"         // two of them
        "press 2\n"        // fertig
        "press 12\n");     // finish the editor
    EXPECT_EQ(Run_XEinw_Main_Sheet(), 1);
    ASSERT_EQ(XEinw_Actions.count(), 1);
    EXPECT_EQ(Utf8(XEinw_Actions.at(0)->name), "ständige Lasten");
    EXPECT_EQ(XEinw_Load_Cases.count(), 2);
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
}

// The second visit to page 2 types nothing, so the three load cases can only come from the 3
// entered before going back.
TEST_F(XEinwSheetTest, AssistantBackKeepsTheInputs) {
    Set_Script_Text(
        "press 2\n"
        "click 533 418\n"
        "type 3\n"
        "press 3\n"        // zurück
        "press 2\n"        // weiter again: the pane shows the 3 entered before
        "press 2\n"        // fertig
        "press 10\n");
    // Button 10 makes the sheet return 0 where button 12 gives 1, but the load cases made by the
    // assistant stay in the list: cancelling does not take them back.
    EXPECT_EQ(Run_XEinw_Main_Sheet(), 0);
    EXPECT_EQ(XEinw_Load_Cases.count(), 3);
}

// The first action of an empty editor is permanent with category 1; the second takes the
// remembered type and gets category 2. Both are needed to see the difference.
TEST_F(XEinwSheetTest, NewObjectsGetTheirDefaults) {
    XEinw_View_Flags = 1;
    // A new action takes the ψ type chosen last and that type's automatic
    // class: a residential imposed load, medium-term.
    XEinw_Last_Psi_Type = 1;
    // Each new object becomes the current one and decides the parent of the next: the folder goes
    // to the second action, the load case to that folder. Another order of presses gives other
    // parents.
    Set_Script_Text(
        "press 1\n"        // the assistant: abbrechen
        "press 2\n"        // first action
        "press 2\n"        // second action
        "press 7\n"        // a folder of the current (second) action
        "press 3\n"        // a load case in that folder
        "press 4\n"        // an imperfection
        "press 12\n");
    ASSERT_EQ(Run_XEinw_Main_Sheet(), 1);
    ASSERT_EQ(XEinw_Actions.count(), 2);
    const XEinw* a = XEinw_Actions.at(0);
    const XEinw* b = XEinw_Actions.at(1);
    EXPECT_EQ(a->name, XEinw_Padded("neue Einwirkung", 24));
    EXPECT_EQ(a->category, 1);
    EXPECT_EQ(a->duration, DURATION_PERMANENT);
    EXPECT_EQ(b->category, 2);
    EXPECT_EQ(b->duration, DURATION_MEDIUM);
    EXPECT_EQ(b->id, 2);
    EXPECT_EQ(b->number, 2);
    ASSERT_EQ(XEinw_Folders.count(), 1);
    const XEinwOrdner* o = XEinw_Folders.at(0);
    EXPECT_EQ(Utf8(o->name), "Ordner für Lastfälle");
    EXPECT_EQ(o->action, b);
    EXPECT_EQ(o->kind, 0);
    ASSERT_EQ(XEinw_Load_Cases.count(), 1);
    const XEinwLf* lf = XEinw_Load_Cases.at(0);
    EXPECT_EQ(lf->name, XEinw_Padded("neuer Lastfall", 24));
    EXPECT_EQ(lf->folder, o);
    EXPECT_EQ(lf->action, b);
    EXPECT_EQ(lf->kind, 1);
    EXPECT_EQ(lf->id, 1);
    ASSERT_EQ(XEinw_Imperfections.count(), 1);
    const XEinwImperf* im = XEinw_Imperfections.at(0);
    EXPECT_EQ(im->name, XEinw_Padded("neue Imperfektion", 24));
    EXPECT_DOUBLE_EQ(im->creep, 2.5);
    EXPECT_EQ(im->eigenmode, 1);
    EXPECT_EQ(im->number, 1);
}

// An action already exists, so no assistant opens and the script begins with the main sheet's own
// button. Under norm 5 button 7 makes a bridge folder, where NewObjectsGetTheirDefaults gets kind
// 0 from the same button.
TEST_F(XEinwSheetTest, BridgeNormMakesBridgeFolders) {
    Add_Action(1, 1, "Verkehr");
    XEinw_View_Norm = 5;
    Set_Script_Text("press 7\npress 12\n");  // with no current object: the first action
    ASSERT_EQ(Run_XEinw_Main_Sheet(), 1);
    ASSERT_EQ(XEinw_Folders.count(), 1);
    EXPECT_EQ(XEinw_Folders.at(0)->kind, XEINW_FOLDER_BRIDGE);
    EXPECT_EQ(XEinw_Folders.at(0)->action, XEinw_Actions.at(0));
}

// Each apostrophe is exchanged for one grave accent, so the length stays the same: "Wind's Last"
// has 11 characters before and after, and is padded to 24 as usual.
TEST_F(XEinwSheetTest, ApostrophesBecomeGraveAccents) {
    Set_Script_Text(
        "press 1\n"
        "press 2\n"
        "set 20 Wind's Last\n"
        "press 3\n"
        "set 30 Nutzlast 'A'\n"
        "press 12\n");
    ASSERT_EQ(Run_XEinw_Main_Sheet(), 1);
    EXPECT_EQ(XEinw_Actions.at(0)->name, XEinw_Padded("Wind`s Last", 24));
    EXPECT_EQ(XEinw_Load_Cases.at(0)->name, XEinw_Padded("Nutzlast `A`", 24));
}

// The request opens the sheet with load case 1 current, and button 32 detaches it from its action.
// On return the request still names the load case, while select_einw is -1 because no action is
// current.
TEST_F(XEinwSheetTest, NoneMovesALoadCaseToTheGroupWithoutAction) {
    XEinw* e = Add_Action(1, 1, "Schnee");
    Add_Lf(1, 1, "links", e);
    XEinwArgs request;
    request.select_lf = 1;
    Set_Script_Text("press 32\npress 12\n");
    ASSERT_EQ(XEinw_Main_Sheet(&request), 1);
    EXPECT_EQ(XEinw_Load_Cases.at(0)->action, nullptr);
    EXPECT_TRUE(Log_Contains("nicht berücksichtigt werden!"));
    EXPECT_EQ(request.select_lf, 1);
    EXPECT_EQ(request.select_einw, -1);
    // The block written afterwards has the load case without action.
    const std::string block = Written_By([](std::FILE* f) { Write_XEinw_Block(f); });
    EXPECT_NE(block.find(" 1 1 1 1 -1 0 " + Q(XEinw_Padded("links", 24))), std::string::npos);
}

// The cancelled run makes a new action but hands the request back with 4 still selected; the
// finished run writes the id of its new action into it. Asking tail() for that id keeps the check
// free of what the cancelled run left in the list.
TEST_F(XEinwSheetTest, CancelLeavesTheRequestUnchanged) {
    XEinw* e = Add_Action(4, 1, "Schnee");
    Add_Lf(7, 1, "links", e);
    XEinwArgs request;
    request.select_einw = 4;
    Set_Script_Text("press 2\npress 10\n");
    EXPECT_EQ(XEinw_Main_Sheet(&request), 0);
    EXPECT_EQ(request.select_einw, 4);
    EXPECT_EQ(request.select_lf, -1);
    Set_Script_Text("press 2\npress 12\n");
    EXPECT_EQ(XEinw_Main_Sheet(&request), 1);
    EXPECT_EQ(request.select_einw, XEinw_Actions.tail()->id);
}

// The comment button hands the current object's comment to the host's
// comment dialog under the object's title; the comment is written with the
// block. Without the dialog the comment stays as it was.
std::vector<std::string> Comment_Titles;
// Returns 1 for an accepted text, which the sheet then stores in the object. The title is recorded
// so that the test can check it after the sheet has closed.
int Fake_Comment_Dialog(std::optional<std::string>& text, const char* title) {
    Comment_Titles.emplace_back(title);
    text = "Schneesack beachten\n";
    return 1;
}

// The action has id 4 and number 2: the request selects by id, while the title shows the number.
// The load case is there to show that the comment goes to the current object alone.
TEST_F(XEinwSheetTest, CommentButtonEditsTheCurrentObjectsComment) {
    XEinw* e = Add_Action(4, 2, "Schnee");
    Add_Lf(7, 3, "links", e);
    Comment_Titles.clear();
    XEinw_Host_Hooks.edit_comment = Fake_Comment_Dialog;
    XEinwArgs request;
    request.select_einw = 4;
    Set_Script_Text("press 18\npress 12\n");
    ASSERT_EQ(XEinw_Main_Sheet(&request), 1);
    ASSERT_EQ(Comment_Titles.size(), 1u);
    EXPECT_EQ(Comment_Titles[0], "Anmerkungen zur Einwirkung 2: Schnee");
    EXPECT_EQ(XEinw_Actions.at(0)->comment, std::string("Schneesack beachten\n"));
    EXPECT_FALSE(XEinw_Load_Cases.at(0)->comment.has_value());
    const std::string block = Written_By([](std::FILE* f) { Write_XEinw_Block(f); });
    EXPECT_NE(block.find("Schneesack beachten"), std::string::npos);

    XEinw_Host_Hooks.edit_comment = nullptr;
    // The first run returned with the action still selected, so that selection is cleared to make
    // the load case the current object.
    request.select_einw = -1;
    request.select_lf = 7;
    Set_Script_Text("press 18\npress 12\n");
    ASSERT_EQ(XEinw_Main_Sheet(&request), 1);
    EXPECT_FALSE(XEinw_Load_Cases.at(0)->comment.has_value());
    EXPECT_TRUE(Log_Contains("Der Anmerkungseditor steht hier nicht zur Verfügung."));
}

// Sets the current pointers directly, without a sheet. Ids and numbers differ, as in load case 2
// with number 12, so a title built from the id would fail. With nothing current the title is
// empty.
TEST_F(XEinwSheetTest, CommentTitleNamesTheCurrentObject) {
    XEinw* e = Add_Action(1, 5, "Wind");
    XEinwOrdner* o = Add_Folder("Sog", e);
    XEinwLf* lf = Add_Lf(2, 12, "Druck", e, o);
    XEinwImperf* im = Create_XEinwImperf();
    im->number = 3;
    im->name = XEinw_Padded("Schiefstellung", XEINW_NAME_LENGTH);
    const struct {
        XEinw* e;
        XEinwOrdner* o;
        XEinwLf* lf;
        XEinwImperf* im;
        const char* title;
    } cases[] = {{e, nullptr, nullptr, nullptr, "Anmerkungen zur Einwirkung 5: Wind"},
                 {nullptr, o, nullptr, nullptr, "Anmerkungen zum Lastfallordner Sog"},
                 {nullptr, nullptr, lf, nullptr, "Anmerkungen zum Lastfall 12: Druck"},
                 {nullptr, nullptr, nullptr, im, "Anmerkungen zur Imperfektion 3: Schiefstellung"},
                 {nullptr, nullptr, nullptr, nullptr, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        XEinw_Actions.current = c.e;
        XEinw_Folders.current = c.o;
        XEinw_Load_Cases.current = c.lf;
        XEinw_Imperfections.current = c.im;
        EXPECT_EQ(XEinw_Comment_Title(), c.title);
    }
}

// The load-case overview and the state check list every row in a scrolled
// area: with 90 load cases no text runs past its sheet, which a sheet of
// the screen's height cannot hold otherwise.
TEST_F(XEinwSheetTest, OverviewAndStateCheckScrollTheirRows) {
    XEinw* e = Add_Action(1, 1, "Schnee");
    // Odd numbers get the action and even ones none, so both kinds of row occur 45 times.
    for (int i = 1; i <= 90; ++i) Add_Lf(i, i, "LF " + std::to_string(i), i % 2 ? e : nullptr);
    TestFolder folder;
    const std::string faults = folder / "faults.txt";
    // While this variable is set, texts that do not fit are reported in the file it names; an
    // empty result below means that no fault was recorded.
    setenv("VUR_TEXT_FAULTS", faults.c_str(), 1);
    Set_Script_Text("screenshot " + (folder / "overview.png") + "\npress 2\n");
    Show_XEinwLf_Overview();
    Set_Script_Text("screenshot " + (folder / "check.png") + "\npress 2\n");
    Check_XEinw_State();
    unsetenv("VUR_TEXT_FAULTS");
    EXPECT_TRUE(std::filesystem::exists(folder / "overview.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "check.png"));
    EXPECT_EQ(Read_All(faults), "");
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
}

// The small sheets of the editor: no text runs past its sheet, into a
// control or into another text, and no control lies past the sheet.
TEST_F(XEinwSheetTest, SmallSheetsFitTheirTexts) {
    XEinw* e = Add_Action(1, 1, "Schnee");
    Add_Lf(1, 1, "LF 1", e);
    TestFolder folder;
    const std::string faults = folder / "faults.txt";
    setenv("VUR_TEXT_FAULTS", faults.c_str(), 1);
    const std::string shot = "screenshot " + (folder / "sheet.png") + "\n";
    Set_Script_Text(shot + "press 2\n");
    Edit_XEinw_View_Options();
    Set_Script_Text(shot + "press 2\n");
    Edit_XEinw_Group_Names();
    Set_Script_Text(shot + "press 2\n");
    Renumber_XEinw();
    Set_Script_Text(shot + "press 1\n");
    Confirm_Load_Picture_Delete(3);
    unsetenv("VUR_TEXT_FAULTS");
    EXPECT_EQ(Read_All(faults), "");
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
}

// The script answers yes in case the deletion is asked about, so the action can only survive
// because the sheet refuses to delete it.
TEST_F(XEinwSheetTest, ProtectedActionCannotBeDeleted) {
    Add_Action(4, 1, "geschützt");
    XEinwArgs request;
    request.flags = XEINW_ARG_PROTECTED;
    request.protect_einw = 4;
    request.select_einw = 4;
    Set_Script_Text("press 5\nanswer yes\npress 12\n");
    EXPECT_EQ(XEinw_Main_Sheet(&request), 1);
    EXPECT_EQ(XEinw_Actions.count(), 1);
}

// Renumbering must keep the load case current although its place in the list changes. "eins" goes
// from 1 to 5 and so behind "zwei" with its 2; the deletion then hits "eins". Were the current
// object taken by its position, "zwei" would be gone instead.
TEST_F(XEinwSheetTest, NumbersAndDeletionThroughTheSheet) {
    XEinw* e = Add_Action(1, 1, "a");
    Add_Lf(1, 1, "eins", e);
    Add_Lf(2, 2, "zwei", e);
    XEinwArgs request;
    request.select_lf = 1;
    Set_Script_Text(
        "set 29 0\n"       // refused: the old number comes back
        "set 29 5\n"       // the load case becomes number 5 and moves behind
        "press 5\n"        // delete it after the question
        "answer yes\n"
        "press 12\n");
    ASSERT_EQ(XEinw_Main_Sheet(&request), 1);
    ASSERT_EQ(XEinw_Load_Cases.count(), 1);
    EXPECT_EQ(XEinw_Trimmed(XEinw_Load_Cases.at(0)->name), "zwei");
}

// Down moves from "eins" to "zwei" beneath the same action, and Delete waits for a yes as button 5
// does, so "eins" is the one that stays.
TEST_F(XEinwSheetTest, CursorKeysWalkTheTreeAndDeleteDeletes) {
    XEinw* e = Add_Action(1, 1, "a");
    Add_Lf(1, 1, "eins", e);
    Add_Lf(2, 2, "zwei", e);
    XEinwArgs request;
    request.select_lf = 1;
    Set_Script_Text("key Down\nkey Delete\nanswer yes\npress 12\n");
    ASSERT_EQ(XEinw_Main_Sheet(&request), 1);
    ASSERT_EQ(XEinw_Load_Cases.count(), 1);
    EXPECT_EQ(XEinw_Trimmed(XEinw_Load_Cases.at(0)->name), "eins");
}

TEST_F(XEinwSheetTest, GroupNamesAreShortenedTo250Pixels) {
    Set_Script_Text(
        "press 1\n"
        "press 14\n"
        "set #3 0 WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\n"
        "set #3 1 Schneefelder\n"
        "press 1\n"        // OK of the group-name sheet
        "press 12\n");
    ASSERT_EQ(Run_XEinw_Main_Sheet(), 1);
    const std::string a = Get_XEinw_Group_Name(0);
    EXPECT_LT(a.size(), 40u);
    EXPECT_GT(a.size(), 3u);
    Pop_RFont(0x1000);
    // Both bounds together fix the cut: the name with its prefix fits into 250 pixels, and one
    // more W would pass them, so no more was cut than needed.
    EXPECT_LE(Text_Width("A: " + a), 250);
    EXPECT_GT(Text_Width("A: " + a + "W"), 250);
    Push_RFont();
    EXPECT_EQ(Get_XEinw_Group_Name(1), "Schneefelder");
}

// Button 17 opens the options, control 3 receives the norm and button 1 confirms. The existing
// action keeps the assistant from opening and taking the first press.
TEST_F(XEinwSheetTest, ViewOptionsChooseTheNorm) {
    Add_Action(1, 1, "a");
    Set_Script_Text("press 17\nset 3 2\npress 1\npress 12\n");
    ASSERT_EQ(Run_XEinw_Main_Sheet(), 1);
    EXPECT_EQ(XEinw_View_Norm, 2);
}

// Actions and load cases are counted separately, so 7 and 9 both become 1.
TEST_F(XEinwSheetTest, RenumberingThroughItsSheet) {
    XEinw* e = Add_Action(1, 7, "a");
    Add_Lf(1, 9, "eins", e);
    Set_Script_Text("press 6\npress 1\npress 12\n");
    ASSERT_EQ(Run_XEinw_Main_Sheet(), 1);
    EXPECT_EQ(XEinw_Actions.at(0)->number, 1);
    EXPECT_EQ(XEinw_Load_Cases.at(0)->number, 1);
}

}  // namespace

namespace {

TEST(XEinwPictures, ShippedPicturesReadWithTheirSizes) {
    struct {
        const char* file;
        int w, h;
    } pictures[] = {{"Einwbuts.bmp", 576, 36}, {"Einwtree.bmp", 120, 12}, {"infospot.bmp", 32, 32},
                    {"checkpic.bmp", 40, 64}, {"copysave.bmp", 64, 64}, {"del_lpic.bmp", 48, 48}};
    for (const auto& p : pictures) {
        const std::string bytes = Read_All(std::string(BRTH_DATA_DIR) + "/" + p.file);
        int w = 0, h = 0;
        // The check stops at the first file that cannot be read, because w and h would say nothing
        // about it.
        ASSERT_TRUE(Bitmap_From_Bytes(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()),
                                      &w, &h))
            << p.file;
        EXPECT_EQ(w, p.w) << p.file;
        EXPECT_EQ(h, p.h) << p.file;
    }
}

TEST(XEinwPictures, TreeImagesComeFromTheShippedStrip) {
    // The path must lead to the data folder before the first image is asked for.
    setenv("VUR_PROGRAM_PATH", BRTH_DATA_DIR, 1);
    for (int i = 0; i < 10; ++i) {
        // An unused slot still gives an image, one without layers, so the pointer is not null for
        // any of the ten indices.
        const TreeImage* img = Get_XEinw_Tree_Image(i);
        ASSERT_TRUE(img);
        EXPECT_EQ(img->layers.size(), i == 6 ? 0u : 2u) << i;  // outline and fill; slot 6 is unused
    }
}

}  // namespace
