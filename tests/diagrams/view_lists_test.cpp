/*
 * Checks the list of selectable rows on which the view choices rest: how the current row is kept
 * on a shown one, how rows are found by key, id or visible position, and how their states change.
 * Rows join a list through their constructor or by addRow, and lists hold pointers to them, so
 * several lists can share one row. Further tests build lists from geometric objects and from group
 * members. The last one checks the content of the predefined result lists, which are reset before
 * they are read.
 */
#include "diagrams/view_lists.h"

#include <gtest/gtest.h>

#include <string>

#include "geometry/geo_group.h"
#include "geometry/points.h"
#include "platform/codepage.h"

namespace {

// A point with a label and a name, as view objects carry them.
class NamedPoint : public Point3D {
public:
    // Keeps only the pointers, so the texts must outlive the point; the tests pass literals.
    NamedPoint(const char* label, const char* name) : label_(label), name_(name) {}
    const char* label() const override { return label_; }
    const char* name() const override { return name_; }

private:
    const char* label_;
    const char* name_;
};

// Starts without rows; the tests add them afterwards, since the row constructors take the list as
// their first argument.
ViewSelectionList Make_List() { return ViewSelectionList("T", 0, 20, 0, 0); }

TEST(ViewSelectionList, EmptyListAnswersNothing) {
    ViewSelectionList list = Make_List();
    // An index past the end is brought back to the last one, which is -1 without rows, while a
    // negative index becomes 0. Both must be harmless to the lookups below.
    list.setCurrent(5);
    EXPECT_EQ(list.current, -1);
    list.setCurrent(-3);
    EXPECT_EQ(list.current, 0);
    EXPECT_EQ(list.currentRow(), nullptr);
    EXPECT_EQ(list.currentId(), -1);
    EXPECT_EQ(list.currentKey(), -1);
    EXPECT_EQ(list.visibleCount(), 0);
    EXPECT_EQ(list.indexToVisible(3), 0);
}

TEST(ViewSelectionList, CurrentSkipsHiddenRowsAndWraps) {
    ViewSelectionList list = Make_List();
    ViewSelectionListRow a(list, "a", "A", 1, 1, nullptr, nullptr);
    ViewSelectionListRow b(list, "b", "B", 2, 0, nullptr, nullptr);
    ViewSelectionListRow c(list, "c", "C", 3, 0, nullptr, nullptr);
    EXPECT_EQ(list.setCurrent(1), 0);  // answers the old index
    EXPECT_EQ(list.current, 0);        // 1 and 2 hidden: wraps to 0
    list.setCurrent(99);
    EXPECT_EQ(list.current, 0);
    EXPECT_EQ(list.visibleToIndex(0), 0);
    EXPECT_EQ(list.visibleToIndex(1), 0);  // none: 0
    // A hidden row has no place among the shown ones and is answered with 0.
    EXPECT_EQ(list.indexToVisible(2), 0);

    // All rows hidden: the start index stays.
    a.state = 0;
    list.setCurrent(2);
    EXPECT_EQ(list.current, 2);

    // Hiding the current row moves on to the next shown one.
    a.state = 1;
    c.state = 1;
    // Row 2 is shown again and becomes current. Hiding it sends the search past the end and round
    // to row 0.
    list.setCurrent(2);
    EXPECT_EQ(list.setRowState(2, 0), 1);
    EXPECT_EQ(list.current, 0);
    EXPECT_EQ(list.setRowState(7, 1), 0);  // outside: no change
}

// A row's key is its own key if that is not -1, otherwise its id if that is not -1. Rows with
// neither count up from 1000000000 among themselves: c is the third row but the first of these, so
// it gets number 0.
TEST(ViewSelectionList, SelectionKeysNumberRowsWithoutKeyAndId) {
    ViewSelectionList list = Make_List();
    ViewSelectionListRow a(list, "A", nullptr, 0, 1, nullptr, nullptr, 7);
    ViewSelectionListRow b(list, "B", nullptr, 5, 1, nullptr, nullptr, -1);
    ViewSelectionListRow c(list, "C", nullptr, -1, 1, nullptr, nullptr, -1);
    ViewSelectionListRow d(list, "D", nullptr, -1, 1, nullptr, nullptr, -1);
    // Built without a list, so it belongs to none and has no key to be found by.
    ViewSelectionListRow outside("X", nullptr, -1, 1, nullptr, nullptr, -1);
    EXPECT_EQ(list.rowKey(&a), 7);
    EXPECT_EQ(list.rowKey(&b), 5);
    EXPECT_EQ(list.rowKey(&c), 1000000000);
    EXPECT_EQ(list.rowKey(&d), 1000000001);
    EXPECT_EQ(list.rowKey(&outside), -1);

    list.selectKey(1000000001);
    EXPECT_EQ(list.current, 3);
    EXPECT_EQ(list.currentKey(), 1000000001);
    EXPECT_EQ(list.currentRow(), &d);
    list.selectKey(5);
    EXPECT_EQ(list.current, 1);
    // -1 means no key. It selects the first row and does not match c or d, although both carry -1.
    list.selectKey(-1);
    EXPECT_EQ(list.current, 0);
    list.selectKey(12345);  // no match: the first row
    EXPECT_EQ(list.current, 0);
}

TEST(ViewSelectionList, CurrentRowFollowsSubLists) {
    ViewSelectionList inner = Make_List();
    ViewSelectionListRow i0(inner, "i0", nullptr, 10, 1, nullptr, nullptr);
    ViewSelectionListRow i1(inner, "i1", nullptr, 11, 1, nullptr, nullptr);
    ViewSelectionList outer = Make_List();
    ViewSelectionListRow holder(outer, "sub", nullptr, SELECTION_SUBLIST_ID, 1, nullptr, &inner);

    inner.current = 1;
    EXPECT_EQ(outer.currentRow(), &i1);
    // Assigning the field directly goes round the range handling of setCurrent. The outer lookup
    // then answers null and does not fall back to the holder.
    inner.current = 5;  // out of range inside the sub-list
    EXPECT_EQ(outer.currentRow(), nullptr);
    holder.data = nullptr;  // no sub-list: the row itself
    EXPECT_EQ(outer.currentRow(), &holder);
}

TEST(ViewSelectionList, SelectShownIdAndStateOperations) {
    ViewSelectionList list = Make_List();
    ViewSelectionListRow a(list, "a", nullptr, 4, 0, nullptr, nullptr);
    ViewSelectionListRow b(list, "b", nullptr, 6, 1, nullptr, nullptr);
    ViewSelectionListRow c(list, "c", nullptr, 6, 1, nullptr, nullptr);

    EXPECT_FALSE(list.selectShownId(4));  // only a hidden row carries it
    // A failed search leaves the index at the row count, one past the last row, so there is no
    // current row until a new selection is made.
    EXPECT_EQ(list.current, 3);
    EXPECT_EQ(list.currentRow(), nullptr);
    EXPECT_TRUE(list.selectShownId(6));
    // Two rows carry id 6; the first shown one is taken, whereas greying below reaches both.
    EXPECT_EQ(list.current, 1);

    list.greyId(6);
    EXPECT_EQ(b.state, -1);
    EXPECT_EQ(c.state, -1);
    // Id 99 belongs to no row and is passed over.
    const std::int32_t ids[] = {4, 99};
    list.showIds(ids, 2);
    EXPECT_EQ(a.state, 1);
    list.greyIds(nullptr, 2);  // nothing
    EXPECT_EQ(a.state, 1);
    list.showAll();
    EXPECT_EQ(list.visibleCount(), 3);

    // The callback answers the new state of a row: 0 hides the one with id 4, 1 shows the others.
    // updateStates reports whether any state changed, so the second run answers false.
    auto hideOdd = [](ViewSelectionListRow* row, void*) -> std::int32_t { return row->id == 4 ? 0 : 1; };
    EXPECT_TRUE(list.updateStates(hideOdd, nullptr));
    EXPECT_FALSE(list.updateStates(hideOdd, nullptr));
    EXPECT_EQ(list.visibleCount(), 2);
    // With row 0 hidden, visible position 0 is index 1 and index 2 is visible position 1.
    EXPECT_EQ(list.visibleToIndex(0), 1);
    EXPECT_EQ(list.indexToVisible(2), 1);
}

// The maxima keep the true lengths 25 and 60; only the line width limits the columns to 20 and 50.
// Both columns with the mark between them give 20 + 50 + 3 = 73. Without flags the short column's
// width is answered, and an empty list counts a short column of 1.
TEST(ViewSelectionList, LineWidthClampsTheColumns) {
    const std::string s25(25, 's'), l60(60, 'l');
    ViewSelectionList list = Make_List();
    ViewSelectionListRow a(list, s25.c_str(), l60.c_str(), 1, 1, nullptr, nullptr);
    EXPECT_EQ(list.shortNameMax, 25);
    EXPECT_EQ(list.longNameMax, 60);
    EXPECT_EQ(list.lineWidth(SHOW_SHORT_NAMES | SHOW_LONG_NAMES), 73);
    EXPECT_EQ(list.lineWidth(SHOW_SHORT_NAMES), 20);
    EXPECT_EQ(list.lineWidth(SHOW_LONG_NAMES), 50);
    EXPECT_EQ(list.lineWidth(0), 20);
    ViewSelectionList empty = Make_List();
    EXPECT_EQ(empty.lineWidth(SHOW_SHORT_NAMES | SHOW_LONG_NAMES), 1 + 0 + 3);
}

TEST(ViewSelectionList, RowsGrowByStepsAndListsShareRows) {
    ViewSelectionList list = Make_List();
    std::vector<std::unique_ptr<ViewSelectionListRow>> rows;
    for (int i = 0; i < 21; ++i) {
        rows.push_back(std::make_unique<ViewSelectionListRow>("r", nullptr, i, 1, nullptr, nullptr));
        list.addRow(rows.back().get());
    }
    EXPECT_EQ(list.count, 21);
    // Places are added in steps of 20, so the 21st row brings 40.
    EXPECT_EQ(list.capacity(), 40);

    ViewSelectionListRow* two[] = {rows[0].get(), rows[1].get()};
    // A list made from an array has just enough places for it, and adding a list enlarges it to
    // the exact sum, 2 + 21 = 23.
    ViewSelectionList exact("T", 0, 20, 0, 0, two, 2);
    EXPECT_EQ(exact.capacity(), 2);
    exact.addList(list);
    EXPECT_EQ(exact.count, 23);
    EXPECT_EQ(exact.capacity(), 23);
    EXPECT_EQ(exact.rowAt(22), rows[20].get());  // the same row object
    // Copying a list copies the references, not the rows.
    ViewSelectionList copy(exact);
    EXPECT_EQ(copy.rowAt(0), rows[0].get());
}

TEST(ViewSelectionList, ObjectListsOwnCopiesOfLabelAndName) {
    NamedPoint p("P1", "Auflager");
    NamedPoint q(nullptr, "ohne Kennung");
    Point2D other;
    Geometric* objects[] = {&p, &other, &q};

    auto row = Make_Object_Row(&other, &Point3D::Class_Desc());
    // Point2D is not a Point3D, so the class filter answers null and no row is made.
    EXPECT_EQ(row, nullptr);  // not of the class

    auto list = Make_Object_List("Objekte", 3, 10, 1, 2, objects, 3);
    ASSERT_NE(list, nullptr);
    // No class is given here, so the plane point is accepted and keeps its place between the two
    // named ones.
    ASSERT_EQ(list->count, 3);  // Point2D is geometric too
    EXPECT_STREQ(list->rowAt(0)->shortName, "P1");
    EXPECT_STREQ(list->rowAt(0)->longName, "Auflager");
    EXPECT_EQ(list->rowAt(0)->data, &p);
    EXPECT_EQ(list->rowAt(0)->state, 1);
    EXPECT_EQ(list->rowAt(0)->id, -1);
    // A missing label stays null, which the line format tells apart from a text.
    EXPECT_EQ(list->rowAt(2)->shortName, nullptr);
    // No objects, by count or by pointer, gives no list at all, not an empty one.
    EXPECT_EQ(Make_Object_List("x", 0, 0, 0, 0, objects, 0), nullptr);
    EXPECT_EQ(Make_Object_List("x", 0, 0, 0, 0, nullptr, 3), nullptr);
    Free_Object_List(std::move(list));

    GeoGroup group;
    group.addMember(&p);
    group.addMember(&other);
    // Called for a member of the group; a null answer leaves that member out of the list.
    auto onlyNamed = [](Geometric* member, void*) -> std::unique_ptr<ViewSelectionListRow> {
        return Make_Object_Row(member, &Point3D::Class_Desc());
    };
    auto parts = Make_View_Part_List("Teile", 0, 10, 0, 0, &group, onlyNamed, nullptr);
    ASSERT_NE(parts, nullptr);
    ASSERT_EQ(parts->count, 1);  // the plane point makes no row
    EXPECT_EQ(parts->rowAt(0)->data, &p);
    EXPECT_EQ(Make_View_Part_List("Teile", 0, 10, 0, 0, &group, nullptr, nullptr), nullptr);
    // The members are locals of this test, so they are taken out before the group goes out of
    // scope.
    group.removeAllMembers();
}

// The row that stands for no selection: it is shown, but its id and key are both -1, so neither
// identifies it.
TEST(ViewSelectionList, NoSelectionRow) {
    const ViewSelectionListRow& row = No_Selection_Row();
    EXPECT_STREQ(row.shortName, "<kein>");
    EXPECT_STREQ(row.longName, "<keine Darstellung>");
    EXPECT_EQ(row.state, 1);
    EXPECT_EQ(row.id, -1);
    EXPECT_EQ(row.key, -1);
}

TEST(ResultSelectionLists, ContentOfTheTwentyTwoLists) {
    Reset_Result_Selection_Lists();
    EXPECT_EQ(Result_Selection_List(0), nullptr);
    EXPECT_EQ(Result_Selection_List(23), nullptr);
    // The lists are numbered from 1, hence n - 1 below. List 17 has no rows but must still exist.
    const int counts[22] = {2, 5, 4, 3, 4, 6, 4, 3, 1, 6, 3, 1, 2, 1, 2, 2, 0, 1, 2, 1, 1, 1};
    for (int n = 1; n <= 22; ++n) {
        const ViewSelectionList* list = Result_Selection_List(n);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count, counts[n - 1]) << "list " << n;
        EXPECT_STREQ(list->title, "BORTH");
        EXPECT_EQ(list->visibleLines, 20);
        EXPECT_EQ(list->x, 100);
        EXPECT_EQ(list->y, 50);
    }
    const ViewSelectionList& two = *Result_Selection_List(2);
    EXPECT_EQ(two.rowAt(0)->id, 0x8000);
    EXPECT_EQ(two.rowAt(4)->id, 0x8004);
    EXPECT_EQ(two.rowAt(0)->shortName, nullptr);
    EXPECT_EQ(std::string(two.rowAt(1)->longName), Cp850("Schnittgrößen"));
    // The bytes are spelled out to check the conversion itself. The literal is split because the e
    // after \xe1 would be read as a hexadecimal digit.
    EXPECT_EQ(std::string(two.rowAt(1)->longName), "Schnittgr\x94\xe1" "en");
    const ViewSelectionList& six = *Result_Selection_List(6);
    EXPECT_EQ(six.rowAt(0)->id, 0x8005);
    EXPECT_EQ(six.rowAt(1)->id, 0x8005);
    // Two entries may share an id, so an id alone does not identify a row in this list.
    EXPECT_NE(six.rowAt(0), six.rowAt(1));
    EXPECT_EQ(Result_Selection_List(22)->rowAt(0)->id, 0x20009);
    EXPECT_EQ(std::string(Result_Selection_List(22)->rowAt(0)->longName), "D\x81" "belausnutzung");
    EXPECT_STREQ(Result_Selection_List(20)->rowAt(0)->shortName, "U");
    EXPECT_EQ(Result_Selection_List(10)->rowAt(5)->id, 0x800F);
    // Plot rows (id -1) are keyed by their number among such rows.
    EXPECT_EQ(Result_Selection_List(5)->keyAt(3), 1000000003);
}

}  // namespace
