/*
 * Checks the chain of bar records that makes up the beam: numbering and positions, insertion and
 * deletion, iteration, and the lookup of bars and result points by position. A beam of n spans has
 * n + 1 records, the last being the end node without a length. Start positions, numbers and totals
 * are derived data, so the tests call Renumber_Bars after changing the chain and before reading
 * them. Display copies and clickable areas are covered as well, because deleting a bar must treat
 * them differently from the model.
 */
#include <utility>
#include <vector>

#include "model_fixture.h"

using BarListTest = ModelTest;

TEST_F(BarListTest, RenumberSetsPositionsNumbersAndTotals) {
    Make_Beam({4.0, 6.0});
    // The scale is derived from the drawing width: 500 pixels over 10 m gives 50 per metre.
    Bar_List_State().Drawing_Width = 500;
    Renumber_Bars();
    ASSERT_EQ(Count_Bars(), 3);
    const double starts[] = {0.0, 4.0, 10.0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Bar_At_Index(i)->number, i + 1);
        EXPECT_DOUBLE_EQ(Bar_At_Index(i)->start_x, starts[i]);
    }
    const auto& s = Bar_List_State();
    EXPECT_DOUBLE_EQ(s.Beam_Total_Length, 10.0);
    EXPECT_DOUBLE_EQ(s.Beam_Length_Inverse, 0.1);
    EXPECT_DOUBLE_EQ(s.Beam_Pixels_Per_Metre, 50.0);

    // A chain of one record has no span.
    Make_Beam({});
    // With a total length of zero, the inverse and the scale are set to 0 instead of being divided
    // out.
    Bar_List_State().Drawing_Width = 500;
    Renumber_Bars();
    EXPECT_EQ(Count_Bars(), 1);
    EXPECT_EQ(s.Beam_Total_Length, 0.0);
    EXPECT_EQ(s.Beam_Length_Inverse, 0.0);
    EXPECT_EQ(s.Beam_Pixels_Per_Metre, 0.0);
}

TEST_F(BarListTest, OffsetToXIsClampedToTheBeam) {
    Make_Beam({4.0, 6.0});
    struct Case {
        int index;
        double offset, x;
    };
    // The offset counts from the start of the bar but is clamped to the whole beam, not to the
    // bar: -1 in the second bar gives 3.0, inside the first. An index past the end, such as 7,
    // gives the end of the beam.
    const Case cases[] = {{0, -1.0, 0.0}, {0, 2.5, 2.5}, {1, 2.0, 6.0}, {1, -1.0, 3.0},
                          {1, 100.0, 10.0}, {2, 0.0, 10.0}, {7, 0.0, 10.0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Bar_Offset_To_X(c.index, c.offset), c.x) << c.index << " " << c.offset;
}

TEST_F(BarListTest, InsertLinksAtHeadOrBehindAndNewBarsAreUnsupported) {
    Make_Beam({4.0});
    BeamBar* old_head = Bar_At_Index(0);
    // Null inserts at the head, and any other argument inserts behind that record.
    BeamBar* head = Insert_Bar(nullptr);
    head->length = 1.0;
    // The new head has shifted the chain, so index 2 is the former end node and the tail goes
    // behind it.
    BeamBar* tail = Insert_Bar(Bar_At_Index(2));
    // A new record carries -1 until Renumber_Bars gives it a number.
    EXPECT_EQ(head->number, -1);
    Renumber_Bars();
    EXPECT_EQ(Bar_At_Index(0), head);
    EXPECT_EQ(Bar_At_Index(1), old_head);
    EXPECT_EQ(Bar_At_Index(3), tail);
    EXPECT_EQ(Next_Bar(tail), nullptr);
    EXPECT_EQ(Previous_Bar(old_head), head);
    EXPECT_DOUBLE_EQ(old_head->start_x, 1.0);
    ASSERT_TRUE(tail->element);
    EXPECT_EQ(tail->element->fixity, (std::array<int, 3>{3, 3, 3}));
    EXPECT_EQ(tail->element->hinge_degree, 100.0);
}

TEST_F(BarListTest, DisplayCopiesShareTheModelAndDeletingOneLeavesTheModel) {
    Make_Beam({4.0, 6.0});
    BeamBar* model = Bar_At_Index(1);
    // The copy goes to the display list, not into the model, and points to the same element as its
    // source. Deleting it must therefore leave that element alive.
    BeamBar* copy = Insert_Bar_Record(nullptr, model, 0);
    EXPECT_FALSE(Is_Model_Bar(copy));
    EXPECT_TRUE(Is_Model_Bar(model));
    EXPECT_EQ(copy->element, model->element);
    EXPECT_DOUBLE_EQ(copy->start_x, 4.0);
    EXPECT_EQ(Count_Bars(), 3);
    Delete_Bar(copy);
    EXPECT_EQ(Count_Bars(), 3);
    EXPECT_TRUE(model->element);
    EXPECT_TRUE(Bar_List_State().Display_Bar_List.empty());

    // Deleting the second span leaves the first span and the end node, so the total falls from 10
    // to 4.
    Delete_Bar(model);
    Delete_Bar(nullptr);
    Renumber_Bars();
    EXPECT_EQ(Count_Bars(), 2);
    EXPECT_DOUBLE_EQ(Bar_List_State().Beam_Total_Length, 4.0);
}

TEST_F(BarListTest, ForEachStopsOnZeroAndSkipsTheEndNode) {
    Make_Beam({1.0, 2.0, 3.0});
    std::vector<int> seen;
    // A last argument of 1 leaves out the end node: three spans have four records, and three are
    // visited.
    ForEach_Bar([&](BeamBar*, int i, void*) { seen.push_back(i); return 1; }, nullptr, 1);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    seen.clear();
    // The bar whose callback returns 0 is still visited, and the walk ends after it.
    ForEach_Bar([&](BeamBar*, int i, void*) { seen.push_back(i); return i < 1 ? 1 : 0; }, nullptr, 0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}

TEST_F(BarListTest, BarOfElementAtAJointIsTheLaterSpan) {
    Make_Beam({4.0, 6.0});
    double x = 0, rel = 0;
    int index = -1;
    // The element starts exactly at the joint, where both bars touch; it goes to the bar in which
    // it lies.
    const ElementSpan second{4.0, 5.0};
    EXPECT_EQ(Find_Bar_Of_Element(&second, 4.5, &x, &rel, &index), Bar_At_Index(1));
    EXPECT_EQ(index, 1);
    EXPECT_DOUBLE_EQ(rel, 0.5 / 6.0);
    // The first span qualifies only while it reaches the element's end within
    // half the tolerance.
    const ElementSpan overshoot{3.0, 4.0 + 0.4e-5};
    // Here the element ends 0.4e-5 past the bar, within the allowed 0.5e-5. The next one ends
    // 0.6e-5 past it and finds no bar, as it also starts too early for the second.
    EXPECT_EQ(Find_Bar_Of_Element(&overshoot, 3.5, nullptr, nullptr, &index), Bar_At_Index(0));
    const ElementSpan beyond{3.0, 4.0 + 0.6e-5};
    EXPECT_EQ(Find_Bar_Of_Element(&beyond, 3.5, nullptr, nullptr, &index), nullptr);
}

TEST_F(BarListTest, ResultPointInBarIsTheNearestOfItsElement) {
    Make_Beam({4.0, 6.0});
    // Two solver elements per span, three result points each.
    const std::vector<ElementSpan> el{{0, 2}, {0, 2}, {0, 2}, {2, 4}, {2, 4}, {2, 4}, {4, 7}, {4, 7}, {4, 7}};
    // Runs parallel to el, one element per point. Joints therefore appear twice, as 2 does at
    // indexes 2 and 3.
    const std::vector<double> xs{0, 1, 2, 2, 3, 4, 4, 5.5, 7};
    double x = 0, rel = 0;
    // 2.9 lies in the element from 2 to 4, whose nearest point is 3.0 at index 4, and 3.0 / 4.0 =
    // 0.75.
    EXPECT_EQ(Find_Result_Point_In_Bar(Bar_At_Index(0), 2.9, xs, el, &x, &rel), 4);
    EXPECT_DOUBLE_EQ(x, 3.0);
    EXPECT_DOUBLE_EQ(rel, 0.75);
    // x outside the bar is clamped into it; a tie takes the earlier point.
    EXPECT_EQ(Find_Result_Point_In_Bar(Bar_At_Index(1), 1.0, xs, el, &x, &rel), 6);
    // 0.5 is equally far from the points 0 and 1, so the earlier one, index 0, wins.
    EXPECT_EQ(Find_Result_Point_In_Bar(Bar_At_Index(0), 0.5, xs, el, &x, &rel), 0);
    EXPECT_EQ(Find_Result_Point_In_Bar(nullptr, 0.5, xs, el, &x, &rel), -1);
    EXPECT_EQ(Find_Result_Point_In_Bar(Bar_At_Index(1), 5.0, {}, {}, &x, &rel), -1);
}

TEST_F(BarListTest, LetterListHasOneEntryPerRecord) {
    // 26 spans give 27 records, one more than the alphabet. The list then goes on with the number
    // 27, unlike Support_Label, which continues with AA.
    Make_Beam(std::initializer_list<double>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    std::vector<std::string> list{"old"};
    Fill_Bar_Letter_List(list);
    ASSERT_EQ(list.size(), 27u);
    EXPECT_EQ(list[0], " A ");
    EXPECT_EQ(list[25], " Z ");
    EXPECT_EQ(list[26], " 27 ");
}

TEST_F(BarListTest, AreasOfDeletedBarsAreFreedOnTheNextPass) {
    Make_Beam({4.0, 6.0});
    std::vector<AreaHandle> freed;
    // Stands in for the real release and records the handles in the order they are freed.
    Bar_List_State().Free_Area = [&](AreaHandle a) { freed.push_back(a); };
    BeamBar* bar = Bar_At_Index(1);
    bar->span_area = 11;
    bar->support_area = 12;
    // Handle 0 means no area, so it must not turn up among the freed ones.
    Queue_Pick_Area(0);
    // Deleting a bar just queues its areas; the release waits for Free_Pending_Pick_Areas, which
    // also empties the queue.
    Delete_Bar(bar);
    EXPECT_TRUE(freed.empty());
    Free_Pending_Pick_Areas();
    EXPECT_EQ(freed, (std::vector<AreaHandle>{11, 12}));
    EXPECT_TRUE(Bar_List_State().Pending_Pick_Areas.empty());

    // During a relayout the areas are forgotten without queueing.
    BeamBar* first = Bar_At_Index(0);
    // These handles are neither queued nor freed while the flag is set; they are just reset to 0.
    first->span_area = 21;
    first->support_area = 22;
    Bar_List_State().Relayout_Flag = true;
    Release_Bar_Graphics(first);
    EXPECT_EQ(first->span_area, 0);
    EXPECT_TRUE(Bar_List_State().Pending_Pick_Areas.empty());
}

TEST_F(BarListTest, ClassesAreRegisteredOnceWithMarginZero) {
    // The repeated call must not register again: the class numbers stay 1 to 3 and the list keeps
    // three entries.
    Init_Beam_Model_Classes();
    Init_Beam_Model_Classes();
    const auto& s = Bar_List_State();
    EXPECT_EQ(s.Pick_Class_Section, 1);
    EXPECT_EQ(s.Pick_Class_Support, 2);
    EXPECT_EQ(s.Pick_Class_Action, 3);
    EXPECT_EQ(Pick_State().Pick_Classes.size(), 3u);
    EXPECT_EQ(Pick_State().Pick_Margin, 0);
}

TEST(SupportLabels, LettersContinueAfterZ) {
    // The letters count in base 26 without a zero: 52 = 1 · 26 + 26 gives AZ, and 53 = 2 · 26 + 1
    // gives BA.
    const std::pair<int, const char*> cases[] = {{1, "A"}, {4, "D"}, {26, "Z"}, {27, "AA"}, {28, "AB"},
                                                 {52, "AZ"}, {53, "BA"}};
    for (auto [n, label] : cases) EXPECT_EQ(Support_Label(n), label) << n;
}
