/*
 * Checks view areas through the calls a program would make: a test defines a slot, fills it with
 * items, updates it and then reads the record, the sheet, the screen pixels or its own variables.
 * Items are bound to variables of the test by address, so a result appears there once an event has
 * been handled. Input comes from a script of clicks, moves and keys, which the event, wait and
 * pick calls consume in order. An update has to come before clicks and pixel probes, since they
 * rely on what was drawn last. The pick functions for drop-down lists are also called directly,
 * and their geometry functions are checked on their own with plain numbers.
 */
#include <cstring>
#include <functional>
#include <string>

#include "ui/ui_fixture.h"

namespace {

using ViewAreaTest = UiTest;

// Slots are handed out in ascending order from 0 until VIEW_AREA_SLOTS are in use. The next
// definition must answer -1 and leave the existing areas as they were.
TEST_F(ViewAreaTest, TwentyFirstAreaIsRefusedWithTheMessage) {
    for (int i = 0; i < VIEW_AREA_SLOTS; ++i) ASSERT_EQ(Define_View_Area(0, 0, 100, 100, 0, 0), i);
    Add_Text_to_View_Area(3, 10, 20, "drei", FONT_NORMAL, BLACK_CI, 0);
    // The capture starts only after the table is full, so the compared text is the output of the
    // refused call alone, newline included.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Define_View_Area(0, 0, 100, 100, 0, 0), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "maximale Anzahl Scrollable_View_Areas erreicht\n");
    ASSERT_NE(View_Area_Record(3), nullptr);
    // The text added to slot 3 before the refusal is still its only item.
    EXPECT_EQ(View_Area_Record(3)->items.size(), 1u);
    // Calls with the refused slot do nothing.
    Add_Text_to_View_Area(-1, 0, 0, "x", 0, 0, 0);
    Update_View_Area(-1);
    // For a slot that does not exist the background answer is -1, the same value that marks a
    // refused slot.
    EXPECT_EQ(Get_View_Area_Background(-1), -1);
}

// A slider takes 17 pixels from its side: 210 - 17 = 193 at the right and 110 - 17 = 93 at the
// bottom. Without sliders the rectangle stays as given, and both slider handles are 0.
TEST_F(ViewAreaTest, SlidersTakeTheirRoomFromTheRectangle) {
    const int both = Define_View_Area(10, 10, 210, 110, 1, 1);
    const ViewArea* a = View_Area_Record(both);
    EXPECT_EQ(a->right, 193);
    EXPECT_EQ(a->bottom, 93);
    EXPECT_NE(a->vslider, 0);
    EXPECT_NE(a->hslider, 0);
    const int none = Define_View_Area(10, 10, 210, 110, 0, 0);
    const ViewArea* b = View_Area_Record(none);
    EXPECT_EQ(b->right, 210);
    EXPECT_EQ(b->bottom, 110);
    EXPECT_EQ(b->vslider, 0);
    EXPECT_EQ(b->hslider, 0);
    // The remaining checks pin the values an area has before any setter was called.
    EXPECT_EQ(b->background, Nearest_RGB_Color(255, 251, 240));
    EXPECT_EQ(b->frame_flag, 1);
    EXPECT_EQ(b->drawing, 1);
}

// Reserving takes a slot number without creating an area: area_id holds the marker
// VIEW_AREA_RESERVED and drawing is 0 until the definition follows.
TEST_F(ViewAreaTest, ReservedSlotIsCreatedLater) {
    const int slot = Reserve_View_Area();
    EXPECT_EQ(View_Area_Record(slot)->area_id, VIEW_AREA_RESERVED);
    EXPECT_EQ(View_Area_Record(slot)->drawing, 0);
    Define_Reserved_View_Area(slot, 0, 0, 100, 50, 0, 1);
    EXPECT_NE(View_Area_Record(slot)->area_id, VIEW_AREA_RESERVED);
    // Only the last flag is set, and it takes room at the right: 100 - 17 = 83.
    EXPECT_EQ(View_Area_Record(slot)->right, 83);
    EXPECT_EQ(View_Area_Record(slot)->drawing, 1);
    // Only a reserved slot can be defined so.
    Define_Reserved_View_Area(slot, 0, 0, 300, 300, 0, 0);
    // An accepted second definition would have moved the right edge to 300.
    EXPECT_EQ(View_Area_Record(slot)->right, 83);
}

// One adder and the extent it leaves in an otherwise empty area. The name becomes part of the
// test's name, so it must be unique and consist of letters, digits or underscores.
struct ExtentCase {
    const char* name;
    // Receives the slot as a parameter because the area is created only when the test body runs.
    std::function<void(int)> add;
    // Expected extent in content coordinates, including the margin that some kinds add.
    int w, h;
};

class ExtentTest : public UiTest, public testing::WithParamInterface<ExtentCase> {};

// Runs one adder on a fresh area, so the extent comes from that item alone.
TEST_P(ExtentTest, AddersGrowTheExtent) {
    const int slot = Define_View_Area(0, 0, 300, 300, 1, 1);
    GetParam().add(slot);
    // Starting at -1 lets the marker case, which expects 0 x 0, tell a written zero from an output
    // that was never touched.
    int w = -1, h = -1;
    Inquire_View_Area_Extent(slot, &w, &h);
    EXPECT_EQ(w, GetParam().w);
    EXPECT_EQ(h, GetParam().h);
}

// Measures with the program's own font function, so the expected extents hold for whatever widths
// the font has. The cases below are built while the tests are registered, before any SetUp has
// run, so it must work without the fixture.
int text_w(const char* t, int font) { return Font_Text_Width(t, font); }

// Lines, hot spots and texts add a margin of 10: a line to (400, 300) gives 410 x 310, while
// filled rectangles and bitmap buttons add none. A right-aligned text ends at its x, so 200 gives
// 210 whatever its width. Text turned by 270 degrees runs downwards and puts its width into the
// height. The editor's rectangle counts inclusively: 5 + 100 - 1 = 104. Variables handed over by
// address are static, so they outlive the lambda that adds the item.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ExtentTest,
    testing::Values(
        ExtentCase{"FilledRectNoMargin", [](int s) { Add_Filled_Rect_to_View_Area(s, 0, 0, 400, 300, 1); }, 400, 300},
        ExtentCase{"LineWithMargin", [](int s) { Add_Line_to_View_Area(s, 0, 0, 400, 300, 1); }, 410, 310},
        ExtentCase{"HotSpot", [](int s) { Add_Hot_Spot_to_View_Area(s, 5, 5, 50, 60, 1, nullptr); }, 60, 70},
        ExtentCase{"Text", [](int s) { Add_Text_to_View_Area(s, 30, 40, "Spannweite", FONT_NORMAL, 1, 0); },
                   30 + text_w("Spannweite", FONT_NORMAL) + 10, 50},
        ExtentCase{"RightAlignedTextEndsAtX",
                   [](int s) { Add_Text_to_View_Area(s, 200, 40, "Spannweite", FONT_NORMAL, 1, 1); }, 210, 50},
        ExtentCase{"RotatedDown",
                   [](int s) { Add_Rotated_Text_to_View_Area(s, 30, 40, "Lager", FONT_NORMAL, 1, 270); }, 40,
                   40 + text_w("Lager", FONT_NORMAL) + 10},
        ExtentCase{"BitmapList",
                   [](int s) { static int i = 0; Add_Bitmap_List_to_View_Area(s, 10, 10, "x.bmp", 32, 20, 3, 0, &i, nullptr); },
                   10 + 32 + 31, 10 + 20 + 16},
        ExtentCase{"BitmapButtonNoMargin",
                   [](int s) { Add_Bitmap_Button_to_View_Area(s, 10, 10, 24, 24, "b.bmp", 0, 0, 0, nullptr, 1, nullptr, nullptr); },
                   34, 34},
        ExtentCase{"TextEditor",
                   [](int s) { static char b[20] = "a\n"; Add_Text_Editor_to_View_Area(s, 5, 5, 100, 80, b, 18, 1, 2, 1, nullptr); },
                   104, 84},
        ExtentCase{"MarkerNothing", [](int s) { Add_Marker_to_View_Area(s, 7); }, 0, 0}),
    [](const testing::TestParamInfo<ExtentCase>& p) { return std::string(p.param.name); });

// Setters work on the item added last and must leave it alone when its kind does not fit.
TEST_F(ViewAreaTest, SettersActOnlyOnTheirKind) {
    const int slot = Define_View_Area(0, 0, 300, 300, 0, 0);
    char buffer[32] = "12345678901234567890";
    Add_Text_Input_to_View_Area(slot, 10, 20, buffer, FONT_NORMAL, 1, nullptr);
    Set_View_Area_Change_Callback(slot, [](int) {});
    Set_View_Area_Text_Input_Width(slot, 50);
    // Refers to the item itself and not to the pointer in the list, so the effect of later setters
    // is visible through it.
    const ViewAreaItem& input = *View_Area_Record(slot)->items.back();
    EXPECT_EQ(input.change, nullptr);
    // The buffer's text at the time of adding, 20 characters, becomes the input's length limit.
    // The width asked for, 50, leaves y2 at 20, while the smaller 8 is taken over.
    EXPECT_EQ(input.aux, 20);
    EXPECT_EQ(input.y2, 20);
    Set_View_Area_Text_Input_Width(slot, 8);
    EXPECT_EQ(input.y2, 8);
    Add_Text_to_View_Area(slot, 0, 0, "t", 0, 0, 0);
    Set_View_Area_Change_Callback(slot, [](int) {});
    // A plain text has no value that could change, so the callback is not kept here either.
    EXPECT_EQ(View_Area_Record(slot)->items.back()->change, nullptr);
}

// Valid indices run from 0 to count - 1. The correction is written to the caller's variable as
// soon as the item is added, without an update or an event.
TEST_F(ViewAreaTest, ListChoiceIndexOutOfRangeBecomesZero) {
    const int slot = Define_View_Area(0, 0, 300, 300, 0, 0);
    static const ViewAreaListEntry entries[5] = {{1, "a"}, {1, "b"}, {1, "c"}, {1, "d"}, {1, "e"}};
    // Far above the range, below it, and exactly one past the last of the five entries.
    for (int start : {7, -1, 5}) {
        int index = start;
        Add_List_Choice_to_View_Area(slot, 10, 20, entries, FONT_NORMAL, 10, 5, &index, nullptr);
        EXPECT_EQ(index, 0) << start;
    }
    // 4 is the last valid index and must survive unchanged.
    int kept = 4;
    Add_List_Choice_to_View_Area(slot, 10, 20, entries, FONT_NORMAL, 10, 5, &kept, nullptr);
    EXPECT_EQ(kept, 4);
}

// The cut begins at the first marker with the given number and takes that marker and everything
// behind it, including a second marker of the same number.
TEST_F(ViewAreaTest, ClearFromMarkerCutsTheTail) {
    const int slot = Define_View_Area(0, 0, 300, 300, 0, 0);
    Add_Text_to_View_Area(slot, 0, 10, "a", 0, 0, 0);
    Add_Marker_to_View_Area(slot, 4);
    Add_Text_to_View_Area(slot, 0, 20, "b", 0, 0, 0);
    Add_Marker_to_View_Area(slot, 4);
    // No marker has the number 9, so the two texts and two markers all stay.
    Clear_View_Area_From_Marker(slot, 9);
    EXPECT_EQ(View_Area_Record(slot)->items.size(), 4u);
    Clear_View_Area_From_Marker(slot, 4);
    ASSERT_EQ(View_Area_Record(slot)->items.size(), 1u);
    EXPECT_EQ(View_Area_Record(slot)->items[0]->text, "a");
}

TEST_F(ViewAreaTest, UpdateSetsSliderActivityByExtent) {
    // Visible 200 x 150 after the sliders' room.
    const int slot = Define_View_Area(0, 0, 217, 167, 1, 1);
    // A filled rectangle adds no margin, so the extent is exactly 300 x 100.
    Add_Filled_Rect_to_View_Area(slot, 0, 0, 300, 100, 1);
    Update_View_Area(slot);
    // 300 is wider than the visible 200, so the horizontal slider is active (1). 100 fits into
    // 150, so the vertical one is inactive (-1).
    EXPECT_EQ(Activity_of_PS_Item(View_Area_Record(slot)->hslider), 1);
    EXPECT_EQ(Activity_of_PS_Item(View_Area_Record(slot)->vslider), -1);
}

// Positions are pixels between 0 and the range, which is extent minus visible size: 300 - 200 =
// 100 across and 400 - 100 = 300 down. Positions written straight into the record are followed by
// an update before the next inquiry or step.
TEST_F(ViewAreaTest, ScrollOperations) {
    const int slot = Define_View_Area(0, 0, 217, 117, 1, 1);  // visible 200 x 100
    ViewArea& a = *View_Area_Record(slot);
    Add_Filled_Rect_to_View_Area(slot, 0, 0, 300, 400, 1);  // range 100 x 300
    a.scroll_y = 33;
    // A fraction of 0.5 gives 0.5 x 100 = 50, and a negative fraction leaves its axis alone, so
    // scroll_y keeps 33.
    Set_View_Area_Scroll(slot, 0.5, -1);
    EXPECT_EQ(a.scroll_x, 50);
    EXPECT_EQ(a.scroll_y, 33);
    Update_View_Area(slot);
    // No real fraction is negative, so -1 would reveal an output that was not filled.
    double fx = -1, fy = -1;
    Inquire_View_Area_Scroll_Fraction(slot, &fx, &fy);
    EXPECT_DOUBLE_EQ(fx, 0.5);
    EXPECT_DOUBLE_EQ(fy, 33.0 / 300.0);

    a.scroll_x = 10;
    Update_View_Area(slot);
    // The steps are both input and output: from 10, a step of -30 stops at 0 and comes back as
    // -10, the distance really moved.
    int dx = -30, dy = 0;
    Scroll_View_Area_By(slot, &dx, &dy);
    EXPECT_EQ(a.scroll_x, 0);
    EXPECT_EQ(dx, -10);
    Update_View_Area(slot);
    dx = 500;
    // A null pointer for one axis is accepted. From 0, the step of 500 ends at the range's limit
    // and is reported as 100.
    Scroll_View_Area_By(slot, &dx, nullptr);
    EXPECT_EQ(a.scroll_x, 100);
    EXPECT_EQ(dx, 100);
}

// A rectangle already in view must not move the area, and one outside is brought in by the
// smallest step.
TEST_F(ViewAreaTest, ShowRectScrollsOnlyWhenNeeded) {
    const int slot = Define_View_Area(0, 0, 217, 117, 1, 1);
    ViewArea& a = *View_Area_Record(slot);
    Add_Filled_Rect_to_View_Area(slot, 0, 0, 400, 400, 1);
    Update_View_Area(slot);
    Show_View_Area_Rect(slot, 10, 10, 100, 90);
    EXPECT_EQ(a.scroll_y, 0);
    // The bottom edge 180 lies 80 below the visible height of 100, so the area scrolls to 180 -
    // 100 = 80. Across, 0 to 200 just fits, so x stays.
    Show_View_Area_Rect(slot, 0, 150, 200, 180);
    EXPECT_EQ(a.scroll_x, 0);
    EXPECT_EQ(a.scroll_y, 80);
    int x = -1, y = -1;
    Inquire_View_Area_Scroll(slot, &x, &y);
    EXPECT_EQ(y, 80);
}

// Clearing and refilling must not jump back to the top when the user has scrolled since the last
// update.
TEST_F(ViewAreaTest, RefillKeepsTheUsersScrollPosition) {
    const int slot = Define_View_Area(0, 0, 217, 117, 1, 1);
    // The usual refill sequence: clear, add, update. It runs once to create the scroll range and
    // once after the slider was moved.
    auto fill = [&] {
        Clear_View_Area(slot);
        Add_Filled_Rect_to_View_Area(slot, 0, 0, 400, 400, 1);
        Update_View_Area(slot);
    };
    fill();
    // Sets the position on the sheet's scrollable area by its area_id, not by a view-area call, so
    // the refill has to pick it up from there.
    Set_Scrollable_Area_PS(View_Area_Record(slot)->area_id, 0, 120);  // the user moved the slider
    fill();
    int x = -1, y = -1;
    Inquire_View_Area_Scroll(slot, &x, &y);
    EXPECT_EQ(y, 120);
    // The record must agree with the slider, or the items would be drawn at another position than
    // the slider shows.
    EXPECT_EQ(View_Area_Record(slot)->scroll_y, 120);
}

// Undefining frees one slot for reuse, releasing frees all of them. A free slot has no record, so
// the lookup gives null.
TEST_F(ViewAreaTest, ReleaseAndUndefineFreeTheSlots) {
    const int a = Define_View_Area(0, 0, 100, 100, 0, 0);
    const int b = Define_View_Area(0, 0, 100, 100, 0, 0);
    Undefine_View_Area(a);
    EXPECT_EQ(View_Area_Record(a), nullptr);
    EXPECT_EQ(Define_View_Area(0, 0, 50, 50, 0, 0), a);  // lowest free slot
    Release_All_View_Areas();
    EXPECT_EQ(View_Area_Record(a), nullptr);
    EXPECT_EQ(View_Area_Record(b), nullptr);
}

// ---- drawing ----

TEST_F(ViewAreaTest, TextAboveTheTopIsNotDrawnEvenIfPartlyVisible) {
    // The visible part is 200 x 200 after the sliders' room, with its top-left corner at screen
    // (20, 20). Content y appears at screen y + 20 - scroll_y.
    const int slot = Define_View_Area(20, 20, 237, 237, 1, 1);
    Set_View_Area_Frameflag(slot, 0);
    const int red = Nearest_RGB_Color(255, 0, 0);
    Add_Text_to_View_Area(slot, 5, 25, "WWWWWWWW", FONT_NORMAL, red, 0);
    Add_Filled_Rect_to_View_Area(slot, 0, 0, 100, 600, Nearest_RGB_Color(255, 251, 240));
    Clear_View_Area(slot);
    Add_Text_to_View_Area(slot, 5, 25, "WWWWWWWW", FONT_NORMAL, red, 0);
    // Makes the content tall enough for the scroll position used next: the extent is 599 + 10 =
    // 609, so the range reaches 409 and 20 is within it.
    Add_Line_to_View_Area(slot, 0, 599, 1, 599, 1);
    View_Area_Record(slot)->scroll_y = 20;
    Update_View_Area(slot);
    // Counts pure red pixels in the area's upper rows. Only the text is drawn in red, so the
    // number tells whether the text was drawn.
    auto count_red = [&] {
        int n = 0;
        for (int y = 20; y < 60; ++y)
            for (int x = 20; x < 200; ++x) n += Screen_Pixel(x, y) == 0xFF0000;
        return n;
    };
    // This positive count also shows that the counting finds such a text, without which the zero
    // at the end would prove nothing.
    EXPECT_GT(count_red(), 0);  // baseline 25 lies below the top at 20
    Clear_View_Area(slot);
    Add_Text_to_View_Area(slot, 5, 5, "WWWWWWWW", FONT_NORMAL, red, 0);
    Add_Line_to_View_Area(slot, 0, 599, 1, 599, 1);
    Update_View_Area(slot);
    // The position survived the refill, so the baseline at 5 lies 15 pixels above the top.
    EXPECT_EQ(View_Area_Record(slot)->scroll_y, 20);
    EXPECT_EQ(count_red(), 0);
}

// Whether an input is active is read from the caller's variable when the area is drawn, so
// changing the variable and updating is enough to switch the look.
TEST_F(ViewAreaTest, InactiveInputShowsItsInactiveTextWithoutTheWhiteField) {
    const int slot = Define_View_Area(0, 0, 400, 200, 0, 0);
    double value = 12.5;
    int active = 1;
    Add_Float_Input_to_View_Area(slot, 40, 40, &value, "%8.2f", FONT_NORMAL, BLACK_CI, &active);
    Update_View_Area(slot);
    // x 36 lies in the field but left of the text, which starts at 40, so no glyph can cover the
    // probe.
    EXPECT_EQ(Screen_Pixel(36, 30), 0xFFFFFF);  // inside the white field
    active = 0;
    Set_View_Area_Inactive_Text(slot, "autom.");
    Update_View_Area(slot);
    EXPECT_NE(Screen_Pixel(36, 30), 0xFFFFFF);
    int r, g, b;
    // The grey is a colour index. Its real components are asked back and packed as red, green,
    // blue, the form Screen_Pixel returns.
    pxQCR(VA_Colours().grey, &r, &g, &b);
    // The dotted frame is grey: its top-left corner pixel is set.
    EXPECT_EQ(Screen_Pixel(33, 27), (r << 16) | (g << 8) | b);
}

// ---- events ----

TEST_F(ViewAreaTest, CheckBoxAndOptionClicks) {
    // The area starts at (20, 20), so script coordinates are content plus 20: the click at (45,
    // 45) hits content (25, 25), inside the first mark.
    const int slot = Define_View_Area(20, 20, 420, 320, 0, 0);
    // A box value of 5 counts as ticked: the first click makes it 0 and the second 1, never 5
    // again.
    int box = 5, option = 0, active = 1, inactive = 0, last_change = -1;
    // The callback lambda captures nothing, so it reaches the local variable through this static
    // pointer, which is assigned anew on every run.
    static int* changed;
    changed = &last_change;
    Add_Logical_to_View_Area(slot, 40, 30, "Pruefung", FONT_NORMAL, BLACK_CI, &box, &active);
    // Belongs to the item added last, so it has to follow the check box directly, before the
    // option is added.
    Set_View_Area_Change_Callback(slot, [](int v) { *changed = v; });
    Add_Choice_to_View_Area(slot, 40, 60, "zwei", FONT_NORMAL, BLACK_CI, 2, &option, &active);
    // Shared by the inactive box and the box without text: it must still be 0 after the inactive
    // click and becomes 1 only through the last mark.
    int dead = 0;
    Add_Logical_to_View_Area(slot, 40, 90, "aus", FONT_NORMAL, BLACK_CI, &dead, &inactive);
    Add_Logical_to_View_Area(slot, 40, 120, nullptr, FONT_NORMAL, BLACK_CI, &dead, &active);
    Update_View_Area(slot);
    // The mark of the first box lies at content x 20 ... 32, screen 40 ... 52.
    Set_Script_Text("click 45 45\nclick 45 45\nclick 70 75\nclick 70 105\nclick 70 135\nclick 45 135");
    // One call handles one click and returns 1 if it changed something, otherwise 0. The checks
    // therefore have to stay in the order of the script.
    EXPECT_EQ(Handle_View_Area_Event(slot), 1);
    EXPECT_EQ(box, 0);
    EXPECT_EQ(last_change, 0);
    EXPECT_EQ(Handle_View_Area_Event(slot), 1);
    EXPECT_EQ(box, 1);
    EXPECT_EQ(Handle_View_Area_Event(slot), 1);
    EXPECT_EQ(option, 2);
    EXPECT_EQ(Handle_View_Area_Event(slot), 0);  // inactive
    EXPECT_EQ(dead, 0);
    EXPECT_EQ(Handle_View_Area_Event(slot), 0);  // right of a check box without text
    EXPECT_EQ(Handle_View_Area_Event(slot), 1);  // its mark
    EXPECT_EQ(dead, 1);
    EXPECT_EQ(M_LEFT, 0);  // every click waited for its release
}

TEST_F(ViewAreaTest, ValueTextsAndHotSpotsStorePointerSizedValues) {
    const int slot = Define_View_Area(0, 0, 400, 300, 0, 0);
    ViewAreaValue chosen = 0, spot = 0;
    int row = 0;
    // Uses an address as the value, which would be damaged if any step stored it in something
    // narrower than a pointer. The variable behind it is never read.
    const auto address = reinterpret_cast<ViewAreaValue>(&row);
    Add_Value_Text_to_View_Area(slot, 20, 30, "Feld 1", FONT_NORMAL, BLACK_CI, 0, YELLOW_CI, address, &chosen);
    Add_Hot_Spot_to_View_Area(slot, 100, 100, 150, 150, 77, &spot);
    Update_View_Area(slot);
    // The first click lies on the text, the next two on empty ground, and the last on the hot
    // spot's lower right corner.
    Set_Script_Text("click 25 26\nclick 300 250\nclick 300 250\nclick 150 150");
    EXPECT_EQ(Handle_View_Area_Event(slot), 1);
    EXPECT_EQ(chosen, address);
    // A click elsewhere resets the value texts' targets and reports it.
    EXPECT_EQ(Handle_View_Area_Event(slot), 1);
    EXPECT_EQ(chosen, 0);
    // The target is already 0, so a second click on the same empty place has nothing to reset and
    // reports nothing.
    EXPECT_EQ(Handle_View_Area_Event(slot), 0);
    EXPECT_EQ(Handle_View_Area_Event(slot), 1);  // edge of the hot spot included
    EXPECT_EQ(spot, 77);
}

// The press decides: moving off the button before the release does not cancel it.
TEST_F(ViewAreaTest, BitmapButtonReleasedOutsideStillStoresItsValue) {
    const int slot = Define_View_Area(0, 0, 400, 300, 0, 0);
    int variable = 0, active = 1;
    Add_Bitmap_Button_to_View_Area(slot, 10, 10, 24, 24, "nothing.bmp", 0, 0, 0, "Knopf", 9, &variable, &active);
    Update_View_Area(slot);
    // Pressed inside the button, which covers 10 to 34 both ways, and released far outside. One
    // handling call consumes all three steps, so the left button is up again afterwards.
    Set_Script_Text("down 20 20\nmove 300 200\nup 300 200");
    EXPECT_EQ(Handle_View_Area_Event(slot), 1);
    EXPECT_EQ(variable, 9);
    EXPECT_EQ(M_LEFT, 0);
}

// Finishing one field leads on to the next active one within the same event call, without another
// click.
TEST_F(ViewAreaTest, EditingWalksToTheNextActiveField) {
    const int slot = Define_View_Area(0, 0, 400, 100, 0, 1);
    double first = 1.0, second = 2.0;
    char text[16] = "abcdefgh";
    int on = 1, off = 0;
    // Counts in a static because the callback captures nothing, and is set to 0 explicitly so that
    // a repeated run starts fresh.
    static int float_changes;
    float_changes = 0;
    Add_Float_Input_to_View_Area(slot, 20, 30, &first, "%6.2f", FONT_NORMAL, BLACK_CI, &on);
    // Attached before the second input is added, so it belongs to the first one only.
    Set_View_Area_Change_Callback(slot, [](double*) { ++float_changes; });
    Add_Float_Input_to_View_Area(slot, 20, 60, &second, "%6.2f", FONT_NORMAL, BLACK_CI, &off);
    Add_Text_Input_to_View_Area(slot, 20, 150, text, FONT_NORMAL, BLACK_CI, &on);
    Update_View_Area(slot);
    // The click opens the first field, which takes 3.5. The second entry, xyz, goes to the next
    // active field, the text input.
    Set_Script_Text("click 24 26\ntype 3.5\ntype xyz");
    EXPECT_EQ(Handle_View_Area_Event(slot), 1);
    EXPECT_DOUBLE_EQ(first, 3.5);
    EXPECT_DOUBLE_EQ(second, 2.0);  // inactive: passed over
    EXPECT_STREQ(text, "xyz");
    EXPECT_EQ(float_changes, 1);
    // The text input at y 150 was scrolled into view (visible height 100).
    EXPECT_EQ(View_Area_Record(slot)->scroll_y, 150 + 5 - 100);
}

// The limit is the length of the text present when the input was added, here 700 characters, and
// must not depend on an internal buffer of another size.
TEST_F(ViewAreaTest, TextInputIsCutToItsLengthWithoutAFixedBuffer) {
    const int slot = Define_View_Area(0, 0, 600, 100, 0, 0);
    std::string long_text(700, '.');
    // Holds the 700 characters and the terminating zero, and no byte more, so a longer result
    // would write past its end.
    std::vector<char> buffer(long_text.begin(), long_text.end());
    buffer.push_back('\0');
    Add_Text_Input_to_View_Area(slot, 20, 30, buffer.data(), FONT_NORMAL, BLACK_CI, nullptr);
    // The shown width does not lower the length limit: 20 characters are visible and 700 can still
    // be entered.
    Set_View_Area_Text_Input_Width(slot, 20);
    Update_View_Area(slot);
    // Of 650 a and 100 b, the first 700 characters remain, that is 650 a and 50 b. The change of
    // letter shows that the end is cut and not the beginning.
    std::string typed(650, 'a');
    typed += std::string(100, 'b');
    Set_Script_Text("click 24 26\ntype " + typed);
    EXPECT_EQ(Handle_View_Area_Event(slot), 1);
    EXPECT_EQ(std::string(buffer.data()), typed.substr(0, 700));
}

TEST_F(ViewAreaTest, ShortKeysOffLeaveEscapeForTheSheet) {
    const int slot = Define_View_Area(0, 0, 400, 300, 0, 0);
    int target = 0;
    Set_View_Area_Break_Target(slot, 4, &target);
    Push_Key(27);
    // With the short key off the event call neither sets the target nor removes the key, so the
    // sheet can still react to it.
    EXPECT_EQ(Handle_View_Area_Event(slot), 0);
    // Asking with hitkey leaves the key waiting, so the next event call works on the same Escape
    // without a new push.
    EXPECT_EQ(hitkey(), 27);
    View_Area_Short_Keys().sheet_break = 1;
    // With the short key on, Escape stores the break value 4 in the target and is taken from the
    // queue.
    EXPECT_EQ(Handle_View_Area_Event(slot), 1);
    EXPECT_EQ(target, 4);
    EXPECT_EQ(hitkey(), -1);
    Set_View_Area_Break_Target(slot, 4, nullptr);
    Push_Key(27);
    EXPECT_EQ(Handle_View_Area_Event(slot), 0);  // no target: the key stays
    EXPECT_EQ(hitkey(), 27);
}

// The flag is already set when the wait begins, so it must return before it takes the first step
// of the script.
TEST_F(ViewAreaTest, WaitingWithAStopFlagEndsWithoutInput) {
    const int slot = Define_View_Area(0, 0, 400, 300, 0, 0);
    int stop = 1;
    Set_View_Area_Stop_Flag(slot, &stop);
    M_XPOS = 50;
    M_YPOS = 50;
    Set_Script_Text("move 60 60\nmove 70 70");
    Wait_View_Area_Event(slot);
    EXPECT_NE(Script_Peek(), nullptr);  // nothing was read
    EXPECT_EQ(Script_Peek()->x, 60);
}

TEST_F(ViewAreaTest, HoverShowsTipAndCursorUntilTheMouseLeaves) {
    const int slot = Define_View_Area(0, 0, 400, 300, 0, 0);
    ViewAreaValue target = 0;
    // The mouse passes over this spot first, where nothing may be shown, before it reaches the one
    // with cursor and tip.
    Add_Hot_Spot_to_View_Area(slot, 10, 10, 50, 50, 1, &target);  // neither cursor nor tip
    Add_Hot_Spot_to_View_Area(slot, 100, 100, 150, 150, 2, &target);
    Set_View_Area_Hot_Spot_Cursor(slot, 3);
    Set_View_Area_Hot_Spot_Tip(slot, "Auflager B", FONT_NORMAL, BLACK_CI, 0);
    Update_View_Area(slot);
    const int before = Screen_Pixel(125, 175);
    Set_Script_Text("move 20 20\nscreenshot /dev/null\nmove 120 120\nmove 500 500");
    // Starts inside the area but on neither spot. The last move, to (500, 500), leaves the area of
    // 400 x 300 and ends the wait.
    M_XPOS = M_YPOS = 5;
    Wait_View_Area_Event(slot);
    EXPECT_EQ(Mouse_Cursor_Shape(), 0);  // reset on leaving
    EXPECT_FALSE(Tooltip_Shown());
    EXPECT_EQ(Screen_Pixel(125, 175), before);  // the screen under the tip restored
    EXPECT_EQ(M_XPOS, 500);
}

// ---- drop-down lists ----

struct DropCase {
    // Becomes the suffix of the test's name, so it must be unique among the cases.
    const char* name;
    const char* script;
    // The index before and after the pick, and the return value. In the cases below 1 follows only
    // Enter, even if the index stayed the same. A click on an entry changes the index and still
    // gives 0, so the result does not tell whether the index changed.
    int start, index, result;
};

class DropTest : public UiTest, public testing::WithParamInterface<DropCase> {};

// Opens the list directly at the item's position instead of clicking on the field, so the script
// starts with the list's own input.
TEST_P(DropTest, TextList) {
    static const ViewAreaListEntry entries[4] = {{1, "Nadelholz"}, {1, "Laubholz"}, {1, "BSH"}, {1, "BSP"}};
    const int slot = Define_View_Area(0, 0, 400, 300, 0, 0);
    int index = GetParam().start;
    Add_List_Choice_to_View_Area(slot, 20, 30, entries, FONT_NORMAL, 10, 4, &index, nullptr);
    Update_View_Area(slot);
    // This pixel is covered while the list is open: entry 1 spans y 50 to 62. The click at y 65
    // falls into entry 2, which spans 63 to 75.
    const int before = Screen_Pixel(30, 60);
    Set_Script_Text(GetParam().script);
    // The area keeps ownership of the item and the picker only borrows it.
    EXPECT_EQ(Pick_From_Text_List(20, 30, View_Area_Record(slot)->items[0].get()), GetParam().result);
    EXPECT_EQ(index, GetParam().index);
    EXPECT_EQ(Screen_Pixel(30, 60), before);  // screen restored
}

// Rows: baselines 35 + 13 (k + 1); entry k spans y 37 + 13 k ... 49 + 13 k.
INSTANTIATE_TEST_SUITE_P(
    Cases, DropTest,
    testing::Values(DropCase{"DownOnLastStays", "key Down\nkey Enter", 3, 3, 1},
                    DropCase{"DownThenEnter", "key Down\nkey Enter", 1, 2, 1},
                    DropCase{"EscapeKeepsIndex", "key Down\nkey Esc", 1, 1, 0},
                    DropCase{"OtherKeyKeepsIndex", "key Down\nkey a", 1, 1, 0},
                    DropCase{"ClickOnEntryTakesIt", "click 30 65", 0, 2, 0},
                    DropCase{"ClickOutsideChangesNothing", "click 380 280", 0, 0, 0},
                    DropCase{"NoInputChangesNothing", "", 2, 2, 0}),
    [](const testing::TestParamInfo<DropCase>& p) { return std::string(p.param.name); });

// Holding the button on a slider arrow of a long list: one entry at the
// press and one more every 100 ms while the button stays on the arrow. The
// script lets the time pass ("wait"); a click on the top row afterwards
// takes the first visible entry, which tells how far the list scrolled.
struct HoldCase {
    const char* name;
    // Also decides how far the list is scrolled when it opens: 39 gives 6, 22 gives 22 - 17 = 5
    // and 17 gives 0. From 5, only one step down is left before the end.
    int start;
    const char* script;
    // The entry in the top row after the hold. For 350 ms from 0 that is one step at the press and
    // three at 100, 200 and 300 ms, so 4.
    int index;
};

class DropHoldTest : public UiTest, public testing::WithParamInterface<HoldCase> {};

TEST_P(DropHoldTest, ArrowRepeatsEveryHundredMilliseconds) {
    static ViewAreaListEntry entries[40];
    for (auto& e : entries) e = {1, "Eintrag"};
    // The rows that fit depend on the screen height, so the coordinates in the scripts hold only
    // for 768.
    NPIXEL_Y = 768;
    const int slot = Define_View_Area(0, 0, 400, 300, 0, 0);
    int index = GetParam().start;
    Add_List_Choice_to_View_Area(slot, 20, 30, entries, FONT_NORMAL, 10, 40, &index, nullptr);
    ViewAreaItem* item = View_Area_Record(slot)->items[0].get();
    // Overwrites the measured text width with 80, so the list's width and the slider arrow's x do
    // not depend on the font.
    item->aux = 80;
    Set_Script_Text(GetParam().script);
    // Opens at (100, 500) instead of the item's own position, which leaves too little room on both
    // sides. The final click on an entry gives 0.
    EXPECT_EQ(Pick_From_Text_List(100, 500, item), 0);
    EXPECT_EQ(index, GetParam().index);
}

// At (100, 500) on a 768-pixel screen 40 entries (526 pixels) fit neither
// below nor above: 34 rows above with a slider, top 500 - 34 x 13 - 19 = 39,
// bottom 39 + 34 x 13 + 6 = 487, x 93 ... 205 (80 + 32 wide), the slider at
// x 190 ... 205 with its arrows at y 39 ... 54 and 472 ... 487. The first
// visible entry is at most 40 - 34 = 6; it opens at max(0, min(6, index -
// 17)).
INSTANTIATE_TEST_SUITE_P(
    Cases, DropHoldTest,
    testing::Values(
        HoldCase{"Down350ms", 0, "down 198 480\nwait 350\nup 198 480\nclick 120 45", 1 + 3},
        HoldCase{"ReleaseStops", 0, "down 198 480\nwait 200\nup 198 480\nwait 500\nclick 120 45", 1 + 2},
        HoldCase{"LeavingTheArrowStops", 0,
                 "down 198 480\nwait 150\nmove 198 300\nwait 500\nup 198 300\nclick 120 45", 1 + 1},
        HoldCase{"Up350ms", 39, "down 198 45\nwait 350\nup 198 45\nclick 120 45", 6 - 1 - 3},
        HoldCase{"NoStepBeyondTheEnd", 22, "down 198 480\nwait 1000\nup 198 480\nclick 120 45", 6},
        HoldCase{"NoStepBeyondTheTop", 17, "down 198 45\nwait 1000\nup 198 45\nclick 120 45", 0},
        HoldCase{"ClickWithoutHold", 0, "click 198 480\nclick 120 45", 1}),
    [](const testing::TestParamInfo<HoldCase>& p) { return std::string(p.param.name); });

// Tries the four outcomes by moving the field: above, above with a slider, below with a slider,
// and below.
TEST_F(ViewAreaTest, LongListOpensAboveOrOnTheLargerSide) {
    NPIXEL_Y = 768;
    int left, top, width, rows;
    bool slider;
    // 40 entries need 526 pixels.
    Text_List_Geometry(80, 40, 100, 700, &left, &top, &width, &rows, &slider);
    EXPECT_FALSE(slider);
    EXPECT_EQ(top, 700 - 526 - 13);
    Text_List_Geometry(80, 40, 100, 500, &left, &top, &width, &rows, &slider);
    EXPECT_TRUE(slider);
    // 452 / 13 leaves 34 whole rows, so the top is 500 - 442 - 19 = 39.
    EXPECT_EQ(rows, (500 - 48) / 13);
    EXPECT_EQ(top, 500 - rows * 13 - 19);
    // The width is the text width 80 plus 32, and the list begins 7 pixels left of the field's x.
    EXPECT_EQ(width, 112);
    EXPECT_EQ(left, 93);
    Text_List_Geometry(80, 40, 100, 300, &left, &top, &width, &rows, &slider);
    EXPECT_TRUE(slider);
    // Below the field 768 - 300 = 468 pixels remain, more than the 300 above, so the list opens
    // below with 420 / 13 = 32 rows.
    EXPECT_EQ(rows, (468 - 48) / 13);
    EXPECT_EQ(top, 305);
    Text_List_Geometry(80, 40, 100, 100, &left, &top, &width, &rows, &slider);
    EXPECT_FALSE(slider);
    EXPECT_EQ(top, 105);
}

TEST_F(ViewAreaTest, BitmapListOpensBelowAboveOrWithASlider) {
    NPIXEL_Y = 768;
    // Images 32 x 20: the field's box is 26 high, a row 24, the list 52 wide.
    struct Case {
        const char* name;
        // The area's top and bottom limit an ordinary list, and y is the top of the field. The two
        // long cases at the end are measured against the screen's height instead.
        int area_top, area_bottom, y, count;
        int top, rows;
        bool slider;
    };
    const Case cases[] = {
        // 3 × 24 + 6 = 78 < (300 − 50 − 26) − 7: below the box.
        {"Below", 0, 300, 50, 3, 76, 3, false},
        // 78 < 250 − 15 with 24 below: above the field.
        {"Above", 0, 300, 250, 3, 172, 3, false},
        // 486 fits neither side; below 24 < 250 − 8: (250 − 33) / 24 = 9 rows above.
        {"SliderAbove", 0, 300, 250, 20, 250 - 9 * 24 - 6, 9, true},
        // Below 224, above 50: (224 − 25) / 24 = 8 rows below.
        {"SliderBelow", 0, 300, 50, 20, 76, 8, true},
        // 40 > 3 × 8 and (768 − 50 − 24 − 10) / 24 = 28 fit below: 40 / 2 = 20 rows.
        {"LongListHalfBelow", 0, 300, 50, 40, 76, 20, true},
        // 2 rows above, 100 > 6 and (768 − 600 − 34) / 24 = 5 fit below.
        {"LongListBelowTheScreensRoom", 500, 700, 600, 100, 626, 5, true},
    };
    for (const Case& c : cases) {
        int left = 0, top = 0, width = 0, rows = 0;
        bool slider = false;
        Bitmap_List_Geometry(c.area_top, c.area_bottom, 40, c.y, 32, 20, c.count, &left, &top, &width, &rows, &slider);
        EXPECT_EQ(left, 40) << c.name;
        // 32 + 20 = 52 in every case: a slider lies inside the list and does not widen it.
        EXPECT_EQ(width, 52) << c.name;
        EXPECT_EQ(top, c.top) << c.name;
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_EQ(slider, c.slider) << c.name;
    }
}

TEST_F(ViewAreaTest, BitmapListWithASliderKeepsItsWidth) {
    // 20 images of 32 x 20 in a low area open with a slider; the list is
    // 32 + 20 pixels wide, the slider inside it.
    const int slot = Define_View_Area(0, 0, 400, 100, 0, 0);
    int index = 0;
    Add_Bitmap_List_to_View_Area(slot, 40, 30, "none.bmp", 32, 20, 20, 0, &index, nullptr);
    Update_View_Area(slot);
    int left = 0, top = 0, width = 0, rows = 0;
    bool slider = false;
    // Asked with the same numbers as the pick further down, so the probes sit where the list
    // really opens. Without a slider the test would show nothing, hence the assertion.
    Bitmap_List_Geometry(0, 100, 40, 30, 32, 20, 20, &left, &top, &width, &rows, &slider);
    ASSERT_TRUE(slider);
    // The palette may hold only a similar colour, so the colour actually used is read back before
    // pixels are compared with it.
    const int list_colour = [] {
        int r, g, b;
        pxQCR(Nearest_RGB_Color(235, 255, 255), &r, &g, &b);
        return (r << 16) | (g << 8) | b;
    }();
    // The tick lambda captures nothing, so positions and results travel through statics. -1 in
    // inside means that no sample was taken yet.
    static int inside, beyond, x_inside, x_beyond, y_probe;
    x_inside = left + width - 1;
    x_beyond = left + width + 5;
    y_probe = top + 3;
    inside = beyond = -1;
    // The screen while the list is open, taken at its first wait.
    Set_Input_Wait_Tick([] {
        // The tick can run several times, and only the first run takes a sample, while the list is
        // open.
        if (inside < 0) {
            inside = Screen_Pixel(x_inside, y_probe);
            beyond = Screen_Pixel(x_beyond, y_probe);
        }
    });
    Set_Script_Text("key Esc");
    EXPECT_EQ(Pick_From_Bitmap_List(0, 100, 40, 30, View_Area_Record(slot)->items[0].get()), 0);
    // Removes the tick so that it does not run in later waits.
    Set_Input_Wait_Tick(nullptr);
    EXPECT_EQ(inside, list_colour);  // right of the slider's arrow box
    EXPECT_NE(beyond, list_colour);
    EXPECT_EQ(index, 0);
}

// While a bitmap list is open, the red disc of the open marker stands in
// (box right - 14, y + 4)-(box right - 4, y + 15) on the field's button: the
// box of 32 x 20 images at x 40 ends at 40 + 32 + 20 = 92, so the disc's
// middle row spans x 79 ... 87 at y 30 + 4 + 5 = 39; closing the list gives
// the screen back.
constexpr int kMarkerProbes[4][2] = {{79, 39}, {87, 39}, {83, 39}, {83, 45}};  // ends, middle, below the disc
// Pixels seen while the list is open, filled by the tick. They live outside the test because the
// lambda captures nothing.
int marker_open[4];

TEST_F(ViewAreaTest, BitmapListShowsItsOpenMarkerWhileOpen) {
    const int slot = Define_View_Area(0, 0, 400, 300, 0, 0);
    int index = 0;
    Add_Bitmap_List_to_View_Area(slot, 40, 30, "none.bmp", 32, 20, 3, 0, &index, nullptr);
    Update_View_Area(slot);
    const int red = [] {
        int r, g, b;
        pxQCR(Nearest_RGB_Color(255, 0, 0), &r, &g, &b);
        return (r << 16) | (g << 8) | b;
    }();
    int before[4];
    for (int k = 0; k < 4; ++k) {
        // Keeps the closed state for the last comparison and marks the open samples as not yet
        // taken.
        before[k] = Screen_Pixel(kMarkerProbes[k][0], kMarkerProbes[k][1]);
        marker_open[k] = -1;
    }
    // The screen while the list is open, taken at its first wait.
    Set_Input_Wait_Tick([] {
        if (marker_open[0] < 0)
            for (int k = 0; k < 4; ++k) marker_open[k] = Screen_Pixel(kMarkerProbes[k][0], kMarkerProbes[k][1]);
    });
    Set_Script_Text("key Esc");
    EXPECT_EQ(Pick_From_Bitmap_List(0, 300, 40, 30, View_Area_Record(slot)->items[0].get()), 0);
    Set_Input_Wait_Tick(nullptr);
    EXPECT_EQ(marker_open[0], red);
    EXPECT_EQ(marker_open[1], red);
    EXPECT_EQ(marker_open[2], red);
    // The fourth probe lies below the disc and must differ, so a large red patch would not pass
    // for the marker.
    EXPECT_NE(marker_open[3], red);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Screen_Pixel(kMarkerProbes[k][0], kMarkerProbes[k][1]), before[k]) << k;
}

TEST_F(ViewAreaTest, TooltipAtTheRightEdgeIsShiftedLeft) {
    int x1, y1, x2, y2;
    // The mouse is 5 pixels from the right edge, so the box is moved left until it ends at
    // NPIXEL_X - 9. Vertically it keeps the usual distance of 20 below the mouse.
    Tooltip_Box("Auflager", NPIXEL_X - 5, 100, &x1, &y1, &x2, &y2);
    EXPECT_EQ(x2, NPIXEL_X - 9);
    EXPECT_EQ(y1, 120);
    // Near the bottom the box of two lines is moved up to end at NPIXEL_Y - 9, while its left edge
    // stays at the mouse's x.
    Tooltip_Box("zwei\nZeilen", 10, NPIXEL_Y - 10, &x1, &y1, &x2, &y2);
    EXPECT_EQ(y2, NPIXEL_Y - 9);
    EXPECT_EQ(x1, 10);
}

}  // namespace
