/*
 * Checks how a selection list is turned into text lines, a string list, a popup, a paged sheet and
 * a tree, and how a choice comes back. The tests build lists from rows that the fixture keeps
 * alive. For the interactive ones they set a script of user input first and then call choose,
 * which consumes it. A successful choice is read from the list's current index, and a cancelled
 * one must leave that index as it was. Shown, hidden and greyed rows run through all forms, since
 * positions on the screen count only the rows that are shown.
 */
#include "diagrams/view_choice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "diagrams/view_trees.h"
#include "platform/platform_test_support.h"

namespace {

class ViewChoiceTest : public PlatformTest {
protected:
    // The base set-up comes first; the resets then keep choices and trees of an earlier test out
    // of this one.
    void SetUp() override {
        PlatformTest::SetUp();
        Reset_View_Choice();
        Reset_View_Trees();
    }
    // The row enters the list through its constructor, and the list refers to that same object.
    // Each row has its own allocation, so its address stays valid when the vector grows. State 1
    // is shown, 0 hidden and -1 greyed.
    ViewSelectionListRow* Row(ViewSelectionList& list, const char* s, const char* l, int id, int state = 1) {
        rows.push_back(std::make_unique<ViewSelectionListRow>(list, s, l, id, state, nullptr, nullptr));
        return rows.back().get();
    }
    std::vector<std::unique_ptr<ViewSelectionListRow>> rows;
};

// The last two arguments are the column widths. With widths 4 and 6, "w" is padded to five
// characters, the mark stands at index 5, and the long name starts at index 7 and is cut to
// "Durchb". A single column gets neither padding nor mark.
TEST_F(ViewChoiceTest, LineFormat) {
    ViewSelectionListRow row("w", "Durchbiegung", 1, 1, nullptr, nullptr);
    // Blanks up to s + 3 with the mark at s + 1, then the long name.
    EXPECT_EQ(Format_Selection_Line(&row, SHOW_SHORT_NAMES | SHOW_LONG_NAMES, 4, 6), "w    \x10 Durchb");
    EXPECT_EQ(Format_Selection_Line(&row, SHOW_SHORT_NAMES, 4, 6), "w");
    EXPECT_EQ(Format_Selection_Line(&row, SHOW_LONG_NAMES, 4, 6), "Durchb");
    ViewSelectionListRow noShort(nullptr, "Lager", 1, 1, nullptr, nullptr);
    // A missing short name still takes up its column, so long names stay aligned with those of
    // other rows.
    EXPECT_EQ(Format_Selection_Line(&noShort, SHOW_SHORT_NAMES | SHOW_LONG_NAMES, 2, 10), "   \x10 Lager");
    EXPECT_EQ(Format_Selection_Line(&noShort, SHOW_SHORT_NAMES, 2, 10), "");
    const std::string thirty(30, 'k');
    ViewSelectionListRow longShort(thirty.c_str(), nullptr, 1, 1, nullptr, nullptr);
    // The short name is cut to its column width even when it stands alone.
    EXPECT_EQ(Format_Selection_Line(&longShort, SHOW_SHORT_NAMES, 20, 0), std::string(20, 'k'));
}

TEST_F(ViewChoiceTest, StringListShowsTheShownRowsGreyedAsTheirState) {
    // A string list belongs to a property sheet, so a sheet must be open before one is added.
    Define_Prop_Sheet(0, 0, 300, 300, 1, 1, "", 5, 1);
    int index = 0;
    const int stringList = Add_Stringlist_to_PS(10, 10, 1, 0, 20, 5, 5, &index);
    ViewSelectionList list("L", 0, 3, 0, 0);
    Row(list, "a", "A", 1);
    Row(list, "b", "B", 2, 0);
    Row(list, Selection_Separator_Text, nullptr, 3);
    Row(list, "d", "D", 4, -1);
    // Set directly, so filling has to resolve the hidden row itself: index 1 leads to index 2, the
    // separator, which is second among the shown rows and so at position 1.
    list.current = 1;  // hidden: the next shown row
    std::int32_t position = -1;
    const std::vector<char> lines = list.fillStringList(stringList, &position, 0);
    EXPECT_EQ(position, 1);
    EXPECT_EQ(Stringlist_Count(stringList), 3);
    EXPECT_STREQ(lines.data(), "a");

    // Filling from an empty list clears the three old lines and puts the position back to 0.
    ViewSelectionList empty("L", 0, 3, 0, 0);
    EXPECT_TRUE(empty.fillStringList(stringList, &position, 0).empty());
    EXPECT_EQ(position, 0);
    EXPECT_EQ(Stringlist_Count(stringList), 0);
    Undefine_Prop_Sheet();
}

TEST_F(ViewChoiceTest, PopupStaysInsideTheScreenArea) {
    ViewSelectionList list("Auswahl", 0, 3, 0, 0);  // 3 visible lines count as 5
    for (int i = 0; i < 12; ++i) Row(list, "w", "Durchbiegung", i);
    // The layout is 16 characters wide, so 170 pixels, and 140 high. Placed near the lower right
    // corner it is pushed back until its edges lie on 639 and 479.
    const PopupLayout at = Popup_Layout(list, SHOW_SHORT_NAMES | SHOW_LONG_NAMES, 630, 470);
    EXPECT_EQ(at.lines, 5);
    EXPECT_EQ(at.width, 1 + 12 + 3);
    EXPECT_EQ(at.x1 - at.x0, 16 * 8 + 42);
    EXPECT_EQ(at.y1 - at.y0, 5 * 13 + 75);
    EXPECT_EQ(at.x1, 639);
    EXPECT_EQ(at.y1, 479);
    const PopupLayout before = Popup_Layout(list, SHOW_SHORT_NAMES, -20, -5);
    EXPECT_EQ(before.x0, 0);
    EXPECT_EQ(before.y0, 0);
    // More visible lines than rows are cut to the 12 rows there are.
    list.visibleLines = 40;
    EXPECT_EQ(Popup_Layout(list, 0, 0, 0).lines, 12);
    // Without short names in the shown rows only the long names are shown.
    ViewSelectionList longOnly("Auswahl", 0, 20, 0, 0);
    Row(longOnly, nullptr, "Lagerkräfte", 1);
    EXPECT_EQ(Popup_Layout(longOnly, SHOW_SHORT_NAMES | SHOW_LONG_NAMES, 0, 0).flags, SHOW_LONG_NAMES);
}

TEST_F(ViewChoiceTest, PopupChoiceAndCancelledSubList) {
    ViewSelectionList inner("Innen", 0, 5, 0, 0);
    Row(inner, "x", nullptr, 20);
    Row(inner, "y", nullptr, 21);
    ViewSelectionList outer("Aussen", 0, 5, 0, 0);
    Row(outer, "a", nullptr, 10);
    Row(outer, "h", nullptr, 11, 0);
    // The special id together with a list in data makes the row open a nested popup.
    ViewSelectionListRow* holder = Row(outer, "sub", nullptr, SELECTION_SUBLIST_ID);
    holder->data = &inner;

    // The script counts shown rows only: position 1 in the outer popup is index 2, because "h" is
    // hidden.
    Set_Script_Text("move 200 150\nset #1 1\nset #1 1\n");  // the sub-list row, then y
    EXPECT_TRUE(outer.choose(CHOOSE_AT_MOUSE | SHOW_SHORT_NAMES));
    EXPECT_EQ(outer.current, 2);
    EXPECT_EQ(inner.current, 1);
    // The outer index stays on the sub-list row, and the lookup goes on into the inner list to
    // find id 21.
    EXPECT_EQ(outer.currentRow()->id, 21);
    EXPECT_EQ(outer.x, 200);
    EXPECT_EQ(Popup_Offset.x, 0);  // restored after the nested popup

    outer.current = 0;
    Set_Script_Text("set #1 1\nkey Esc\n");  // the sub-list popup is cancelled
    EXPECT_FALSE(outer.choose(CHOOSE_AT_MOUSE | SHOW_SHORT_NAMES));
    // The outer row was already picked when the inner popup was cancelled, yet neither list may
    // change.
    EXPECT_EQ(outer.current, 0);
    EXPECT_EQ(inner.current, 1);
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
}

// Row buttons are numbered from 5 across the pages, so index 24 is button 29, and that button
// exists only after button 1 has turned to the second page. Choosing without the mouse flag uses
// this sheet.
TEST_F(ViewChoiceTest, PagedSheetTurnsPagesOfTwenty) {
    ViewSelectionList list("Seiten", 0, 20, 10, 10);
    for (int i = 0; i < 30; ++i) Row(list, "r", nullptr, i);
    // On the first page the previous-page button cannot be pressed.
    Set_Script_Text("press 2\npress 1\npress 29\n");
    EXPECT_TRUE(list.choose(SHOW_SHORT_NAMES));
    EXPECT_EQ(list.current, 24);
    Set_Script_Text("press 3\n");  // cancel
    EXPECT_FALSE(list.choose(SHOW_SHORT_NAMES));
    EXPECT_EQ(list.current, 24);
    Set_Script_Text("");  // the window closed: no choice
    EXPECT_FALSE(list.choose(SHOW_SHORT_NAMES));
    // Twelve rows fit on one page: there is no page button to press.
    ViewSelectionList twelve("Seiten", 0, 20, 10, 10);
    for (int i = 0; i < 12; ++i) Row(twelve, "r", nullptr, i);
    // Button 1 has no effect here, and 16 - 5 gives index 11.
    Set_Script_Text("press 1\npress 16\n");
    EXPECT_TRUE(twelve.choose(SHOW_SHORT_NAMES));
    EXPECT_EQ(twelve.current, 11);
    EXPECT_EQ(Prop_Sheet_Depth(), 0);

    ViewSelectionList empty("Leer", 0, 20, 0, 0);
    EXPECT_FALSE(empty.choose(0));
    EXPECT_FALSE(empty.choose(CHOOSE_AT_MOUSE));
}

TEST_F(ViewChoiceTest, TreeOfAListWithSubList) {
    ViewSelectionList inner("Innen", 0, 5, 0, 0);
    Row(inner, "x", "Ix", 20);
    ViewSelectionList list("Liste", 4, 5, 0, 0);
    Row(list, "w", "Durchbiegung", 1);
    Row(list, "h", "versteckt", 2, 0);
    Row(list, nullptr, "nur lang", 3);
    ViewSelectionListRow* holder = Row(list, "sub", "Unterliste", SELECTION_SUBLIST_ID);
    holder->data = &inner;
    std::unique_ptr<ViewTree> tree = list.buildTree(SHOW_SHORT_NAMES | SHOW_LONG_NAMES);
    ASSERT_NE(tree, nullptr);
    // The root has id -1 and takes the list's title as its text. Root and sub-list row carry flags
    // 2, the plain row 16.
    ViewTreeItem* root = tree->findId(-1);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(), "Liste");
    EXPECT_EQ(root->stateFlags(), 2);
    // Tree texts are not padded to columns: one blank on either side of the mark.
    EXPECT_EQ(tree->findId(1)->text(), std::string("w \x10 Durchbiegung"));
    EXPECT_EQ(tree->findId(1)->stateFlags(), 16);
    EXPECT_EQ(tree->findId(2), nullptr);
    EXPECT_EQ(tree->findId(3)->text(), "nur lang");
    EXPECT_EQ(tree->findId(SELECTION_SUBLIST_ID)->stateFlags(), 2);
    ViewTreeItem* x = tree->findId(20);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->element->parent(), tree->findId(SELECTION_SUBLIST_ID)->element);
    // The item points to the row in the inner list, so a choice in the tree leads straight back to
    // it.
    EXPECT_EQ(x->data, inner.rowAt(0));
    EXPECT_EQ(x->value, -1);
}

}  // namespace
