// The segment sheet's working copy: loading with the unit conversions and
// list positions, storing back, and the fastener list mapping.

#include "sheetdata/segment_values.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/settings.h"

namespace {

// Loads a TimberElement into the sheet's working copy, edits that copy as a user would, stores it
// into another element and compares the two. The working copy and the component settings are
// shared by the whole program, so the fixture resets both before and after each test. The tests go
// from units and counts to the fastener list, which is mapped from kind to position on load and
// back to a kind on store. Both mappings depend on the component variant and on the kinds of the
// two sides, so a test sets these before it calls them.
class SegmentValuesTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        Reset_Component_Settings();
        Reset_Segment_Sheet_Values();
    }
};

TEST_F(SegmentValuesTest, LoadConvertsUnitsAndStoreConvertsBack) {
    // A weakened main beam brings its own height, so the 240 mm expected below come from
    // own_height and not from these 36 cm.
    Component_Settings().section_height = 36;
    TimberElement e;
    e.main_beam_state = MAIN_BEAM_WEAKENED;
    e.own_height = 24;
    e.left.kind = REINF_TIMBER;
    e.left.h = 20;
    e.left.b = 6;
    e.right.kind = REINF_PLATE;
    e.right.h = 18;
    e.right.b = 1;
    // Distances are held in metres while heights and widths are in centimetres: 0.08 becomes 80 mm
    // by a factor of 1000, 24 becomes 240 mm by a factor of 10.
    e.distances = {0.08, 0.05, 0.05, 0.12, 0.15};
    e.position_count = 7;
    e.doubling = 3;
    e.hinge_degree = 40;
    EXPECT_EQ(Load_Segment_Sheet_Values(e), 3);
    // A reference to the shared copy: the later loads in this test show through w without fetching
    // it again.
    SegmentSheetValues& w = Segment_Sheet_Values();
    EXPECT_EQ(w.main_height, 240);
    EXPECT_EQ(w.left_h, 200);
    EXPECT_EQ(w.right_b, 10);
    EXPECT_NEAR(w.distances[0], 80, 1e-9);
    EXPECT_NEAR(w.distances[4], 150, 1e-9);
    EXPECT_EQ(w.count, 7);

    w.main_height = 260;
    w.left_b = 80;
    w.distances[0] = 60;
    w.count = 3.9;
    TimberElement target;
    target.hinge_degree = 75;
    target.position_count = 11;
    // With the flag 0 the cross sections are still written, 260 mm as 26 cm, while count and
    // distances stay the target's own.
    EXPECT_EQ(Store_Segment_Sheet_Values(target, 0), 3);
    EXPECT_EQ(target.own_height, 26);
    EXPECT_EQ(target.left.b, 8);
    EXPECT_EQ(target.hinge_degree, 75);       // support data are the target's
    EXPECT_EQ(target.position_count, 11);     // no spacings without the flag
    EXPECT_EQ(target.distances[0], 0.1);
    Store_Segment_Sheet_Values(target, 1);
    EXPECT_EQ(target.position_count, 3);      // 3.9 truncated
    EXPECT_NEAR(target.distances[0], 0.06, 1e-12);

    // The main beam's height follows its state.
    e.main_beam_state = MAIN_BEAM_MISSING;
    // Loading replaces the edited 260 mm. The height becomes 0 although own_height still holds 24.
    Load_Segment_Sheet_Values(e);
    EXPECT_EQ(w.main_height, 0);
    e.main_beam_state = MAIN_BEAM_INTACT;
    Load_Segment_Sheet_Values(e);
    EXPECT_EQ(w.main_height, 360);
    // An intact beam takes the component's height, and a negative one is loaded as 0 instead of
    // -50 mm.
    Component_Settings().section_height = -5;
    Load_Segment_Sheet_Values(e);
    EXPECT_EQ(w.main_height, 0);
}

TEST_F(SegmentValuesTest, ListPositionsOfFastenerKinds) {
    struct Case {
        int kind, variant;
        int left, right;
        int position;
    };
    // In variant 1 the kinds -2, -1 and 0 sit one position higher than in variant 0. Kind 28 moves
    // with the sides in variant 0: 14 for sides 3 and 0, but 13 once a side is 1. Kinds 45 and 44
    // have no entry of their own and fall back to the position of kind 0.
    const Case cases[] = {
        {-2, 0, 0, 0, -2}, {-1, 0, 0, 0, -1}, {0, 0, 0, 0, 0},   {7, 0, 0, 0, 2},    {13, 0, 0, 0, 5},
        {20, 0, 0, 0, 8},  {40, 0, 0, 0, 8},  {29, 0, 0, 0, 9},  {30, 0, 0, 0, 10},  {31, 0, 0, 0, 11},
        {32, 0, 0, 0, 12}, {27, 0, 0, 0, 13}, {28, 0, 1, 1, 13}, {28, 0, 3, 0, 14},  {28, 0, 3, 1, 13},
        {45, 0, 0, 0, 0},  {-2, 1, 0, 0, -1}, {-1, 1, 0, 0, 0},  {0, 1, 0, 0, 1},    {15, 1, 0, 0, 8},
        {28, 1, 3, 3, 15}, {33, 1, 0, 0, 15}, {44, 1, 0, 0, 1},
    };
    for (const Case& k : cases) {
        Component_Settings().Component_Variant = k.variant;
        TimberElement e;
        e.fastener_kind = k.kind;
        e.left.kind = k.left;
        e.right.kind = k.right;
        Load_Segment_Sheet_Values(e);
        EXPECT_EQ(Segment_Sheet_Values().list_position, k.position) << "kind " << k.kind << " variant " << k.variant;
    }
}

TEST_F(SegmentValuesTest, ListPositionsMapToKinds) {
    struct Case {
        int variant, position, a, b, left, right, kind;
    };
    // The columns a and b are the choices made below a list entry. Position 2 with a = 2, b = 2
    // gives 2 + 3 * 2 + 2 = 10, and position 3 of variant 1 with 1 and 1 gives 2 + 3 + 1 = 6. A
    // choice outside its range gives -1, an unknown position such as 99 gives 0.
    const Case cases[] = {
        {0, 2, 0, 0, 0, 0, 2},   {0, 2, 2, 2, 0, 0, 10},  {0, 2, 3, 0, 0, 0, -1}, {0, 8, 1, 2, 0, 0, 21},
        {0, 8, 1, 3, 0, 0, 34},  {0, 8, 3, 5, 0, 0, 42},  {0, 8, 0, 4, 0, 0, -1}, {0, 13, 0, 0, 3, 0, 27},
        {0, 13, 0, 0, 1, 3, 28}, {0, 14, 0, 0, 1, 1, 28}, {0, 6, 0, 0, 0, 0, 14}, {0, 99, 0, 0, 0, 0, 0},
        {1, -1, 0, 0, 0, 0, -2}, {1, 0, 0, 0, 0, 0, -1},  {1, 1, 0, 0, 0, 0, 0},  {1, 3, 1, 1, 0, 0, 6},
        {1, 9, 0, 0, 0, 0, 16},  {1, 12, 0, 0, 0, 0, 25}, {1, 15, 0, 0, 0, 0, 28},
    };
    for (const Case& k : cases) {
        Component_Settings().Component_Variant = k.variant;
        // The mapping reads the sides from the working copy, not from its arguments. Both are set
        // for each row, as the fixture does not reset between rows.
        Segment_Sheet_Values().element.left.kind = k.left;
        Segment_Sheet_Values().element.right.kind = k.right;
        EXPECT_EQ(Map_Fastener_List_Position(k.position, k.a, k.b), k.kind)
            << "variant " << k.variant << " position " << k.position;
    }
}

// A kind the list cannot show is stored again while its choice stays; a
// changed choice stores the kind of the new choice.
TEST_F(SegmentValuesTest, KindsTheListCannotShowAreKept) {
    struct Case {
        int kind, left, right;
    };
    // Whether a kind can be shown depends on the sides too: 31 has position 11 without sides, yet
    // cannot be shown beside a side of kind 3.
    const Case cases[] = {{43, 0, 0}, {46, 1, 1}, {27, 1, 1}, {31, 3, 0}, {33, 0, 0}};
    for (const Case& k : cases) {
        TimberElement e;
        e.fastener_kind = k.kind;
        e.left.kind = k.left;
        e.right.kind = k.right;
        Load_Segment_Sheet_Values(e);
        TimberElement target;
        Store_Segment_Sheet_Values(target, 1);
        EXPECT_EQ(target.fastener_kind, k.kind);
        Segment_Sheet_Values().list_position = 9;  // the user picks dowels
        Store_Segment_Sheet_Values(target, 1);
        EXPECT_EQ(target.fastener_kind, 29) << k.kind;
    }
    // A kind the list shows follows the list: position 13 beside timber is 27.
    TimberElement e;
    e.fastener_kind = 28;
    e.left.kind = REINF_U;
    Load_Segment_Sheet_Values(e);
    EXPECT_EQ(Segment_Sheet_Values().list_position, 13);
    // Only the side changes here, not the position. Kind 28 could be shown, so it is not kept, and
    // the store maps position 13 anew for the new side.
    Segment_Sheet_Values().element.left.kind = REINF_TIMBER;
    TimberElement target;
    Store_Segment_Sheet_Values(target, 1);
    EXPECT_EQ(target.fastener_kind, 27);
}

TEST_F(SegmentValuesTest, FreePositionsTravelThroughTheBuffer) {
    TimberElement e;
    e.arrangement = FASTENERS_FREE;
    e.positions = {0.1, 0.4, 0.9};
    e.position_count = 3;
    Load_Segment_Sheet_Values(e);
    SegmentSheetValues& w = Segment_Sheet_Values();
    EXPECT_EQ(w.free_positions[2], 0.9);
    // Free positions stay in metres. The buffer is longer than the loaded list, so a fourth
    // position can be typed behind it; the count decides how many are stored.
    w.free_positions[3] = 1.2;
    w.count = 4;
    TimberElement target;
    Store_Segment_Sheet_Values(target, 1);
    EXPECT_EQ(target.positions, (std::vector<double>{0.1, 0.4, 0.9, 1.2}));

    // A count of 0 leaves the positions as they were.
    w.count = 0;
    Store_Segment_Sheet_Values(target, 1);
    EXPECT_EQ(target.positions.size(), 4u);

    // No more positions than the buffer holds are read from it or into it.
    w.count = 5000;
    Store_Segment_Sheet_Values(target, 1);
    EXPECT_EQ(target.positions.size(), FREE_POSITION_CAPACITY);
    EXPECT_EQ(target.position_count, static_cast<int>(FREE_POSITION_CAPACITY));
    TimberElement big;
    big.arrangement = FASTENERS_FREE;
    big.positions.assign(1500, 0.5);
    big.position_count = 1500;
    Load_Segment_Sheet_Values(big);
    EXPECT_EQ(w.free_positions.size(), FREE_POSITION_CAPACITY);
    // A count above the positions held reads only those held.
    TimberElement short_list;
    short_list.arrangement = FASTENERS_FREE;
    short_list.positions = {0.3};
    short_list.position_count = 9;
    // The 7.0 marks entries the load does not touch. Entry 1 keeps it, so what lies behind the
    // loaded positions is left over and must not be read as data.
    w.free_positions.assign(FREE_POSITION_CAPACITY, 7.0);
    Load_Segment_Sheet_Values(short_list);
    EXPECT_EQ(w.free_positions[0], 0.3);
    EXPECT_EQ(w.free_positions[1], 7.0);
}

}  // namespace
