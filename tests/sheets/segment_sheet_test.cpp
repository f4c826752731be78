// The segment sheet run by scripts: splitting a bar, a run of bars with
// fasteners over the chain, refusal and cancel.

#include "sheets/segment_sheet.h"

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "sections/profile_table.h"
#include "checks/lateral_buckling.h"
#include "materials/fastener_catalogue.h"
#include "materials/fastener_names.h"
#include "sheetdata/section_values.h"
#include "sheetdata/segment_checks.h"
#include "sheetdata/segment_values.h"
#include "sheetdata/steel_profiles.h"

#include "sheets/segment_sheet_internal.h"
#include "sheets_fixture.h"
#include "ui/row_table.h"
#include "ui/view_area.h"

namespace segment_sheet_tests {

namespace {

class SegmentSheetTest : public SheetTest {
protected:
    static SelectedObject* Mark() { return reinterpret_cast<SelectedObject*>(&marker()); }
    static int& marker() {
        static int m = 0;
        return m;
    }
    // Script lines that append row k (from 0) to the table of lengths of an
    // irregular split and type its value: a click on the append button below
    // the rows, one on the row's input (the sheet at its first place).
    static std::string Split_Row(int k, const std::string& value) {
        const int px = 1280 / 2 - 899 / 2 + 310, py = 1024 / 2 - 619 / 2 + 50;
        auto at = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
        return "click " + at(px + 320, py + 141 + 20 * k) + "\nclick " + at(px + 390, py + 140 + 20 * k) + "\ntype " +
               value + "\n";
    }
    // Script lines that append row k (from 0) to the free distances of the
    // spacing page with one reinforced side and type its value (mm): the
    // rows start at the page's (35, g + 25), g = 55 + 120 below the page's
    // top; the append button below the rows, the row's input 50 pixels in.
    static std::string Free_Row(int k, const std::string& value) {
        const int px = 1280 / 2 - 899 / 2 + 310, py = 1024 / 2 - 619 / 2 + 50;
        const int row_y = py + 55 + 120 + 25 + 20 * k;
        auto at = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
        return "click " + at(px + 50, row_y + 6) + "\nclick " + at(px + 110, row_y + 5) + "\ntype " + value + "\n";
    }
    static std::vector<double> Lengths() {
        std::vector<double> l;
        for (BeamBar* b = Bar_At_Index(0); b && Next_Bar(b); b = Next_Bar(b)) l.push_back(b->length);
        return l;
    }
};

TEST_F(SegmentSheetTest, RegularSplitIntoFourEqualBars) {
    auto bars = Beam({8});
    bars[0]->element->left.kind = REINF_TIMBER;
    bars[0]->element->left.h = 20;
    bars[0]->element->left.b = 6;
    Script("set 32 3\nscreenshot " + Shot("segment.png") + "\npress 8\n");
    EXPECT_EQ(Edit_Segment(1, bars[0]), 1);
    EXPECT_TRUE(Shot_Written("segment.png"));
    EXPECT_EQ(Lengths(), (std::vector<double>{2, 2, 2, 2}));
    int number = 1;
    for (BeamBar* b = Bar_At_Index(0); b && Next_Bar(b); b = Next_Bar(b), ++number) {
        EXPECT_EQ(b->number, number);
        EXPECT_EQ(b->element->left.kind, REINF_TIMBER);
        EXPECT_EQ(b->element->left.h, 20);
    }
    EXPECT_EQ(stale_bits(), RECALC_RESULTS | RECALC_SYSTEM_GRAPHICS);
}

TEST_F(SegmentSheetTest, IrregularSplitFromTheEnd) {
    auto bars = Beam({10});
    Script("set 31 2\nset 33 2\n" + Split_Row(0, "1.0") + Split_Row(1, "2.0") + "press 8\n");
    EXPECT_EQ(Edit_Segment(1, bars[0]), 1);
    const std::vector<double> l = Lengths();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_NEAR(l[0], 7.0, 1e-12);
    EXPECT_NEAR(l[1], 2.0, 1e-12);
    EXPECT_NEAR(l[2], 1.0, 1e-12);
}

// A length below 3 cm is raised to 3 cm and more than ten points cut to ten,
// also when the page is built again after each change. Both together would
// make eleven bars of 0.03/11 m, shorter than the calculation's node
// tolerance and than a file holds (1 cm): an input error naming that length.
TEST_F(SegmentSheetTest, SplitLengthAndPointsAreLimited) {
    auto bars = Beam({10});
    Script("set 30 0.01\npress 8\n");
    EXPECT_EQ(Edit_Segment(1, bars[0]), 1);
    EXPECT_EQ(Lengths(), (std::vector<double>{0.03}));

    bars = Beam({10});
    Script("set 32 25\npress 8\n");
    EXPECT_EQ(Edit_Segment(1, bars[0]), 1);
    std::vector<double> l = Lengths();
    ASSERT_EQ(l.size(), 11u);
    for (double x : l) EXPECT_NEAR(x, 10.0 / 11, 1e-12);

    bars = Beam({10});
    Script("set 30 0.01\nset 32 25\npress 8\npress 9\n");
    EXPECT_EQ(Edit_Segment(1, bars[0]), 0);
    EXPECT_TRUE(Logged("Abschnittslänge = 0.00272727 m"));
    EXPECT_EQ(Lengths(), (std::vector<double>{10}));
}

// No length or a negative one is refused with the range a span may have,
// and the length shown before stays (it was raised to 3 cm without a word).
TEST_F(SegmentSheetTest, NoOrNegativeLengthIsRefusedWithItsRange) {
    for (const char* typed : {"0", "-2"}) {
        SCOPED_TRACE(typed);
        auto bars = Beam({10});
        Script(std::string("set 30 ") + typed + "\npress 8\n");
        Edit_Segment(1, bars[0]);
        EXPECT_TRUE(Logged(std::string("Abschnittslänge = ") + typed + " m (erlaubt: über 0 bis 1000 m)"));
        EXPECT_EQ(Lengths(), (std::vector<double>{10}));
    }
}

// Rows longer than the bar: OK is refused; the sheet stays open until cancel.
TEST_F(SegmentSheetTest, IrregularRowsBeyondTheBarAreNotConfirmed) {
    auto bars = Beam({10});
    Script("set 31 2\n" + Split_Row(0, "7.0") + Split_Row(1, "5.0") + "press 8\npress 9\n");
    EXPECT_EQ(Edit_Segment(1, bars[0]), 0);
    EXPECT_EQ(Lengths(), (std::vector<double>{10}));
    EXPECT_TRUE(Logged("Rest"));
}

// A value that no component file may hold is an input error on OK: the
// message names it, the sheet stays open, and cancel leaves the bar as it
// was (a save would write what the reader refuses).
TEST_F(SegmentSheetTest, ValuesOutsideTheirRangeAreInputErrors) {
    struct Case {
        const char* name;
        void (*setup)(TimberElement&);
        const char* script;  // before OK
        const char* message;
    };
    auto board = [](TimberElement& e) {
        e.left.kind = REINF_TIMBER;
        e.left.h = 20;
        e.left.b = 6;
    };
    void (*const left_board)(TimberElement&) = board;
    // The board's fasteners spaced freely, no distance given yet.
    void (*const free_board)(TimberElement&) = [](TimberElement& e) {
        e.left.kind = REINF_TIMBER;
        e.left.h = 20;
        e.left.b = 6;
        e.arrangement = FASTENERS_FREE;
    };
    const std::string free_3000_2000 = "press 10004\n" + Free_Row(0, "3000") + Free_Row(1, "2000");
    const std::string free_1000_minus_500 = "press 10004\n" + Free_Row(0, "1000") + Free_Row(1, "-500");
    const Case cases[] = {
        {"plate without thickness",
         [](TimberElement& e) {
             e.left.kind = REINF_PLATE;
             e.left.h = 20;
         },
         "", "Verstärkung links: Dicke b1 = 0 mm"},
        {"weakened height beyond 10 m",
         [](TimberElement& e) {
             e.main_beam_state = MAIN_BEAM_WEAKENED;
             e.own_height = 20;
         },
         "press 10002\nset 55 20000\n", "Höhe des Hauptträgers = 20000 mm"},
        {"negative a1", left_board, "press 10004\nset 72 -100\n", "Abstand a1 = -100 mm"},
        {"negative distance to the last", left_board, "press 10004\nset 76 -5\n",
         "Abstand zum letzten Dübel = -5 mm"},
        // Free spacings of 3 m and 2 m put the second fastener 1 m beyond the bar.
        {"free position beyond the bar", free_board, free_3000_2000.c_str(), "Lage eines Dübels = 5 m"},
        {"negative free spacing", free_board, free_1000_minus_500.c_str(), "Abstand a1,i = -500 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform_Log_Clear();
        auto bars = Beam({4});
        c.setup(*bars[0]->element);
        const TimberElement before = *bars[0]->element;
        Script(std::string(c.script) + "press 8\npress 9\n");
        EXPECT_EQ(Edit_Segment(1, bars[0]), 0);
        EXPECT_TRUE(Logged("unzulässige Werte:"));
        EXPECT_TRUE(Logged(c.message)) << (Platform_Log_Entries().empty() ? "" : Platform_Log_Entries().back());
        EXPECT_EQ(Lengths(), (std::vector<double>{4}));
        EXPECT_EQ(bars[0]->element->left.b, before.left.b);
        EXPECT_EQ(bars[0]->element->own_height, before.own_height);
        EXPECT_EQ(bars[0]->element->distances, before.distances);
        EXPECT_EQ(bars[0]->element->positions, before.positions);
    }
    // Within the ranges OK takes the values: free spacings of 3 m and 1 m.
    auto bars = Beam({4});
    free_board(*bars[0]->element);
    Script("press 10004\n" + Free_Row(0, "3000") + Free_Row(1, "1000") + "press 8\n");
    EXPECT_EQ(Edit_Segment(1, bars[0]), 1);
    EXPECT_EQ(bars[0]->element->positions, (std::vector<double>{3, 4}));
}

TEST_F(SegmentSheetTest, NonContiguousSelectionIsRefused) {
    auto bars = Beam({2, 3, 4});
    bars[0]->span_selection = Mark();
    bars[2]->span_selection = Mark();
    Script("press 8\n");
    EXPECT_EQ(Edit_Segment(2, bars[0]), 0);
    EXPECT_TRUE(Logged("zusammenhängende Abschnitte"));
    EXPECT_EQ(Lengths(), (std::vector<double>{2, 3, 4}));
}

// Fasteners over a run of three bars: counted over the whole chain from its
// end, dealt out to the bars relative to their starts.
TEST_F(SegmentSheetTest, FastenersOverThreeBars) {
    auto bars = Beam({2, 3, 5});
    for (int k = 0; k < 3; ++k) bars[static_cast<std::size_t>(k)]->span_selection = Mark();
    bars[0]->element->left.kind = REINF_TIMBER;
    bars[0]->element->left.h = 20;
    bars[0]->element->left.b = 6;
    Script("press 10004\nset 73 10\nset 72 1000\nset 76 100\nset 71 1\nscreenshot " + Shot("segment_run.png") +
           "\npress 8\n");
    EXPECT_EQ(Edit_Segment(3, bars[0]), 1);
    EXPECT_TRUE(Shot_Written("segment_run.png"));
    const std::vector<std::vector<double>> expected{{0.9, 1.9}, {0.9, 1.9, 2.9}, {0.9, 1.9, 2.9, 3.9, 4.9}};
    for (std::size_t k = 0; k < 3; ++k) {
        const TimberElement& e = *bars[k]->element;
        EXPECT_EQ(e.left.kind, REINF_TIMBER);
        EXPECT_EQ(e.arrangement, FASTENERS_FREE);
        EXPECT_EQ(e.keep_own_positions, k > 0 ? 1 : 0);
        ASSERT_EQ(e.positions.size(), expected[k].size()) << k;
        EXPECT_EQ(e.position_count, static_cast<int>(expected[k].size()));
        for (std::size_t i = 0; i < expected[k].size(); ++i) EXPECT_NEAR(e.positions[i], expected[k][i], 1e-9);
    }
    EXPECT_EQ(stale_bits(), RECALC_RESULTS | RECALC_SYSTEM_GRAPHICS);
}

TEST_F(SegmentSheetTest, CancelOnThreeBarsChangesNone) {
    auto bars = Beam({2, 3, 5});
    for (int k = 0; k < 3; ++k) {
        bars[static_cast<std::size_t>(k)]->span_selection = Mark();
        bars[static_cast<std::size_t>(k)]->element->right.kind = k;
        bars[static_cast<std::size_t>(k)]->element->positions = {0.1 * (k + 1)};
    }
    Script("press 10004\nset 73 10\npress 9\n");
    EXPECT_EQ(Edit_Segment(3, bars[0]), 0);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(bars[static_cast<std::size_t>(k)]->element->right.kind, k);
        EXPECT_EQ(bars[static_cast<std::size_t>(k)]->element->positions, (std::vector<double>{0.1 * (k + 1)}));
    }
    EXPECT_EQ(stale_bits(), 0);
    // The title names the run.
    EXPECT_TRUE(Selection_Is_Contiguous(bars[1]));
}

TEST(SplitPositionsTest, RegularAndIrregular) {
    EXPECT_EQ(Split_Positions(1, 1, 3, {}, 8), (std::vector<double>{2, 4, 6}));
    EXPECT_EQ(Split_Positions(1, 1, 0, {}, 8), (std::vector<double>{}));
    EXPECT_EQ(Split_Positions(1, 1, 25, {}, 11).size(), 10u);
    EXPECT_EQ(Split_Positions(2, 1, 0, {1, 2}, 10), (std::vector<double>{1, 3}));
    EXPECT_EQ(Split_Positions(2, 2, 0, {1, 2}, 10), (std::vector<double>{7, 9}));
}

}  // namespace

namespace {

class SegmentReinforcementTest : public SheetTest {};

// DATA names the given folder while the object lives; the old value (or its
// absence) comes back after.
class DataFolder {
public:
    explicit DataFolder(const std::string& path) {
        if (const char* old = std::getenv("DATA")) kept_ = old;
        setenv("DATA", path.c_str(), 1);
    }
    ~DataFolder() {
        if (kept_)
            setenv("DATA", kept_->c_str(), 1);
        else
            unsetenv("DATA");
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

private:
    std::optional<std::string> kept_;
};

// Choosing an L profile on the left reads its values and makes the side
// steel.
TEST_F(SegmentReinforcementTest, SteelSideReadsItsProfile) {
    std::string record(160, '\0');
    record.replace(0, 16, "L20X3           ");
    const float h = 2.0f;
    std::memcpy(&record[16], &h, sizeof h);  // little-endian hosts
    Write_All(folder_ / "PROFIL", record);
    const DataFolder data(folder_.path());
    auto bars = Beam({4});
    Script("press 10002\nset 51 2\nscreenshot " + Shot("reinforcement.png") + "\npress 8\n");
    EXPECT_EQ(Edit_Segment(1, bars[0]), 1);
    const TimberElement& e = *bars[0]->element;
    EXPECT_EQ(e.left.kind, REINF_L);
    EXPECT_EQ(e.left.material_type, STEEL_MATERIAL_TYPE);
    EXPECT_EQ(e.left.profile.name, "L20X3");
    EXPECT_EQ(e.left.profile.values[0], 2.0);
    EXPECT_EQ(e.left.profile_index, 0);
}

// The checks page stores the factor computed at its last drawing, not one
// typed while the factor was given; the fire block forms it on the residual
// section. A built-up bar with a doubling sets both flange factors to 1
// before the compressed one is computed.
TEST_F(SegmentSheetTest, ChecksPageStoresTheComputedFactors) {
    ComponentSettings& c = Component_Settings();
    c.section_width = 8;
    c.section_height = 40;
    c.material_type[0] = 0;
    c.part[0].fm_k = 24;
    c.part[0].e0_mean = 11000;
    c.part[0].e0_05 = 7400;
    c.part[0].g_mean = 690;
    c.charring_auto = 0;
    Entered_Charring_Depth(c) = 1;
    Set_Beam_Fire_Exposure_Case(c, 1);
    auto bars = Beam({6});
    TimberElement& e = *bars[0]->element;
    e.kcrit_formula = 0;
    e.check_int = 1;
    e.lef_2 = 5;
    Script("press 10005\nset 83 0.5\nset 80 1\nset 82 0.01\nscreenshot " + Shot("segment_checks.png") +
           "\npress 8\n");
    ASSERT_EQ(Edit_Segment(1, bars[0]), 1);
    EXPECT_TRUE(Shot_Written("segment_checks.png"));
    EXPECT_EQ(e.kcrit_formula, 1);
    EXPECT_DOUBLE_EQ(e.lef, 0.1);
    EXPECT_DOUBLE_EQ(e.kcrit, Segment_Kcrit(c, 40, 0.1, false));
    EXPECT_DOUBLE_EQ(e.kcrit, 1.0);
    // Fire: 8 − 2 × 1 = 6 cm wide, 40 − 1 = 39 cm high. The page shows the
    // fire factor computed; the edit did not concern it, so the bar keeps
    // its own (the calculation computes it again from l_ef).
    const TimberElement& shown = Segment_Sheet_Values().element;
    EXPECT_DOUBLE_EQ(shown.k_2, Segment_Kcrit(c, 40, 5, true));
    EXPECT_LT(shown.k_2, Segment_Kcrit(c, 40, 5, false));
    EXPECT_EQ(e.k_2, 0);

    c.Component_Variant = VARIANT_BUILT_UP;
    c.section_kind = 5;
    c.material_type = {0, 0, 0};
    c.grade = {5, 5, 5};
    c.part_width = {4, 10, 12};
    c.part_height = {30, 4, 4};
    e.doubling = 5;
    e.compression_flange = 2;
    e.kc = {1, 0.3, 0.3};
    e.lef = 3;
    // OK stores the factor that follows from the edit of l_ef; the other
    // flange's factor, 1 on the page, stays the bar's.
    Script("press 10005\nset 82 3.5\npress 8\n");
    ASSERT_EQ(Edit_Segment(1, bars[0]), 1);
    EXPECT_DOUBLE_EQ(Segment_Sheet_Values().element.kc[1], 1.0);
    EXPECT_DOUBLE_EQ(e.kc[1], 0.3);
    EXPECT_DOUBLE_EQ(e.kc[2], Segment_Flange_Kc(c, 5, 2, 3.5));
    EXPECT_LT(e.kc[2], 1.0);
}

// The reinforcement page: a timber side switched to a U profile takes steel
// grade 5; "ausgefallen" is refused while no side exists and the main beam
// shows the component's height in state 0.
TEST_F(SegmentSheetTest, ReinforcementPageAppliesItsRules) {
    const DataFolder data(BRTH_DATA_DIR);
    Component_Settings().section_height = 36;
    auto bars = Beam({4});
    TimberElement& e = *bars[0]->element;
    e.main_beam_state = MAIN_BEAM_MISSING;
    e.own_height = 12;
    e.left.kind = REINF_TIMBER;
    e.left.material_type = 2;
    e.steel_grade_left = 3;
    e.left.h = 20;
    e.left.b = 6;
    e.left.profile.name = "U100";  // the U table names the profile held
    Script("press 10002\nset 51 1\nscreenshot " + Shot("reinforcement_page.png") + "\npress 8\n");
    ASSERT_EQ(Edit_Segment(1, bars[0]), 1);
    EXPECT_TRUE(Shot_Written("reinforcement_page.png"));
    EXPECT_EQ(e.left.kind, REINF_U);
    EXPECT_EQ(e.left.material_type, STEEL_MATERIAL_TYPE);
    EXPECT_EQ(e.steel_grade_left, 5);
    EXPECT_EQ(e.left.profile.name, "U100");
    EXPECT_EQ(e.left.profile_index, 9);
    EXPECT_NEAR(e.left.profile.values[0], 10, 0.01);  // height, cm (UPN 100)
    EXPECT_EQ(e.main_beam_state, MAIN_BEAM_MISSING);

    // Without a side "ausgefallen" is refused; "ungeschwächt" chosen takes
    // the component's height.
    e.left.kind = REINF_NONE;
    e.main_beam_state = MAIN_BEAM_WEAKENED;
    Script("press 10002\nset 50 2\nset 50 0\npress 8\n");
    ASSERT_EQ(Edit_Segment(1, bars[0]), 1);
    EXPECT_EQ(e.main_beam_state, MAIN_BEAM_INTACT);
    EXPECT_DOUBLE_EQ(e.own_height, 36);
}

// The fastener page: a nail chosen from the list of a timber reinforcement
// is replaced by a bolt, whose dowel grade becomes 23; the bolt reaches the
// bar on OK with its catalogue diameter.
TEST_F(SegmentSheetTest, FastenerPageChangesTheKind) {
    Init_Dowel_Bolt_Diameters();
    auto bars = Beam({4});
    TimberElement& e = *bars[0]->element;
    e.left.kind = REINF_TIMBER;
    e.left.material_type = 0;
    e.left.h = 20;
    e.left.b = 6;
    e.fastener_kind = kFastenerNail;
    e.bolt_steel_grade = 29;
    e.rows = 2;
    std::vector<FastenerFamily> codes;
    Get_Fastener_Family_List(7, 0, codes);
    const auto bolt = std::find(codes.begin(), codes.end(), Get_Fastener_List_Position(kFastenerBolt, nullptr, nullptr));
    ASSERT_NE(bolt, codes.end());
    const int index = static_cast<int>(bolt - codes.begin());
    Script("press 10003\nscreenshot " + Shot("fastener_nail.png") + "\nset 60 " + std::to_string(index) +
           "\nscreenshot " + Shot("fastener_bolt.png") + "\npress 8\n");
    ASSERT_EQ(Edit_Segment(1, bars[0]), 1);
    EXPECT_TRUE(Shot_Written("fastener_nail.png"));
    EXPECT_TRUE(Shot_Written("fastener_bolt.png"));
    EXPECT_EQ(e.fastener_kind, kFastenerBolt);
    EXPECT_EQ(e.bolt_steel_grade, 23);
    EXPECT_DOUBLE_EQ(e.d, Get_Fastener_Diameter(kFastenerBolt, e.type_index));
    EXPECT_GT(e.d, 0);
}

// The steel grade chosen for a U-profile side goes back into the side's grade
// word, whose upper bits stay as they were: 0x30005 with grade 7 chosen is
// 0x30007; the right side, without a reinforcement, keeps its word.
TEST_F(SegmentSheetTest, ChosenSideGradeKeepsTheUpperBitsOfItsWord) {
    const DataFolder data(BRTH_DATA_DIR);
    Component_Settings().section_height = 36;
    auto bars = Beam({4});
    TimberElement& e = *bars[0]->element;
    e.left.kind = REINF_U;
    e.left.material_type = STEEL_MATERIAL_TYPE;
    e.left.profile.name = "U100";
    e.left.profile_index = 9;
    e.steel_grade_left = 0x30005;
    e.steel_grade_right = 0x20003;
    Script("press 10002\nset 56 7\npress 8\n");
    ASSERT_EQ(Edit_Segment(1, bars[0]), 1);
    EXPECT_EQ(e.steel_grade_left, 0x30007);
    EXPECT_EQ(e.steel_grade_right, 0x20003);
}

// A bar of 1 m with a timber board on the left joined by 6 mm bolts in one
// row, a1 250 mm.
BeamBar* Bolted_Board(std::vector<BeamBar*>& bars) {
    Init_Dowel_Bolt_Diameters();
    Component_Settings().section_width = 12;
    Component_Settings().section_height = 30;
    TimberElement& e = *bars[0]->element;
    e.left.kind = REINF_TIMBER;
    e.left.material_type = 0;
    e.steel_grade_left = 5;
    e.left.h = 30;
    e.left.b = 6;
    e.fastener_kind = kFastenerBolt;
    e.bolt_diameter_index = 3;
    e.d = 6;
    e.rows = 1;
    e.auto_end_distances = 1;
    e.distances[0] = 0.25;
    return bars[0];
}

// The spacing page of one bar: a count of 10 of which 4 fit into the bar is
// cut to 4; bolts through a timber side show their resistance, and an a1
// below the governing minimum is reported (code 1019).
TEST_F(SegmentSheetTest, SpacingPageFitsTheCountAndChecksA1) {
    auto bars = Beam({1});
    TimberElement& e = *Bolted_Board(bars)->element;
    Script("press 10004\nset 72 250\nset 75 100\nset 73 10\nscreenshot " + Shot("segment_spacings.png") +
           "\npress 8\n");
    ASSERT_EQ(Edit_Segment(1, bars[0]), 1);
    EXPECT_TRUE(Shot_Written("segment_spacings.png"));
    EXPECT_EQ(e.position_count, 4);
    ASSERT_EQ(e.positions.size(), 4u);
    EXPECT_NEAR(e.positions[3], 0.85, 1e-9);
    // A bolt of 6 mm (the first entry) loaded at 90° to the grain needs
    // a1 = (4 + |cos 90°|) d = 24 mm (DIN EN 1995-1-1, Table 8.4): 20 mm is too close.
    EXPECT_EQ(e.d, 6);
    Script("press 10004\nset 72 20\npress 8\n");
    ASSERT_EQ(Edit_Segment(1, bars[0]), 1);
    EXPECT_EQ(e.connection_results[0], 1019);
}

// Free spacings typed into the table are the positions at once, and a1 is
// their smallest row: the check of the page takes it. A 6 mm bolt at 90° to
// the grain needs a1 = 4 d = 24 mm (DIN 1052, the code in force here; DIN EN
// 1995-1-1 Table 8.4 gives the same, (4 + |cos 90°|) d): a row of 23 mm is
// too close, one of 24 mm is not.
TEST_F(SegmentSheetTest, FreeSpacingsAreCheckedAsTyped) {
    const struct {
        int row;
        int message;
    } cases[] = {{23, 1019}, {24, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        auto bars = Beam({1});
        TimberElement& e = *Bolted_Board(bars)->element;
        e.arrangement = FASTENERS_FREE;
        Script("press 10004\n" + Free_Row(0, "100") + Free_Row(1, std::to_string(c.row)) + Free_Row(2, "100") +
               "screenshot " + Shot("segment_free.png") + "\npress 8\n");
        ASSERT_EQ(Edit_Segment(1, bars[0]), 1);
        EXPECT_EQ(Segment_Sheet_Values().connection_message, c.message);
        EXPECT_EQ(e.connection_results[0], c.message);
        EXPECT_EQ(e.arrangement, FASTENERS_FREE);
        ASSERT_EQ(e.position_count, 3);
        EXPECT_NEAR(e.positions[1], 0.1 + c.row / 1000.0, 1e-12);
        EXPECT_NEAR(e.distances[0], c.row / 1000.0, 1e-12);
    }
}

// Changed to "Frei", the table starts from the positions the page placed:
// 2 m, the first at 100 mm and a1 500 mm, ten asked for, four fit (0.1,
// 0.6, 1.1 and 1.6 m); OK keeps them as free positions.
TEST_F(SegmentSheetTest, FreeArrangementStartsFromThePlacedPositions) {
    auto bars = Beam({2});
    TimberElement& e = *Bolted_Board(bars)->element;
    Script("press 10004\nset 72 500\nset 75 100\nset 73 10\nset 70 2\npress 8\n");
    ASSERT_EQ(Edit_Segment(1, bars[0]), 1);
    EXPECT_EQ(e.arrangement, FASTENERS_FREE);
    ASSERT_EQ(e.position_count, 4);
    const double expected[4] = {0.1, 0.6, 1.1, 1.6};
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(e.positions[k], expected[k], 1e-12);
}

// The split table holds ten rows: twelve rows of 0.5 m split a 12 m bar at
// the first ten sums only.
TEST_F(SegmentSheetTest, SplitTableHoldsTenRows) {
    auto bars = Beam({12});
    std::string script = "press 10001\nset 31 2\n";
    for (int k = 0; k < 12; ++k) script += Split_Row(k, "0.5");
    Script(script + "press 8\n");
    ASSERT_EQ(Edit_Segment(1, bars[0]), 1);
    std::vector<double> expected(10, 0.5);
    expected.push_back(7);
    const std::vector<double> lengths = Lengths();
    ASSERT_EQ(lengths.size(), expected.size());
    for (std::size_t k = 0; k < lengths.size(); ++k) EXPECT_NEAR(lengths[k], expected[k], 1e-9);
}

// The lengths of an irregular split are the rows of a row table in a view
// area, 20 pixels apart: each row's input 60 pixels in, a "+" before every
// row after the first; below n rows the rest at 20 n + 170 and the sum at
// 20 n + 190 on the page (the area starts at page (300, 125)), "??" red when
// the rows pass the bar's end. Ten rows at most: the tenth leaves no append
// button, and more rows given are cut to ten.
TEST_F(SegmentSheetTest, SplitTableIsARowTableAtItsLimits) {
    Reset_Row_Tables();
    const std::vector<double> tenth(10, 0.1), twelfth(12, 0.1);
    struct Case {
        std::vector<double> rows;
        std::size_t shown;
        bool red, append;
    } cases[] = {{{}, 0, false, true},         {{1.0, 2.5}, 2, true, true}, {{1.0, 1.5}, 2, false, true},
                 {tenth, 10, false, false},    {twelfth, 10, false, false}};
    Define_Prop_Sheet(0, 0, 900, 620, 0, 0, "", 400, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.size());
        segment_sheet::SegmentSheetEdit edit;
        edit.split_mode = 2;
        edit.total_length = 3.0;
        edit.split_rows = c.rows;
        segment_sheet::SegmentSheetItems items;
        segment_sheet::Split_Segment_Sheet(edit, items, 0, 0);
        ASSERT_GE(items.split_table, 0);
        EXPECT_EQ(Count_Row_Table_Rows(items.split_table), static_cast<int>(c.shown));
        const ViewArea* area = View_Area_Record(items.split_area);
        ASSERT_NE(area, nullptr);
        std::vector<int> inputs, plus;
        std::map<std::string, std::pair<int, int>> texts;
        bool red = false, append = false;
        for (const auto& i : area->items) {
            if (i->kind == VA_NUMBER_INPUT) inputs.push_back(i->y1);
            if (i->kind == VA_TEXT && i->text == "+") plus.push_back(i->y1);
            if (i->kind == VA_TEXT) texts[i->text] = {i->x1, i->y1};
            if (i->kind == VA_TEXT && i->text == "??") red = i->colour == Sheet_Red();
            if (i->kind == VA_HOT_SPOT && i->target == &Row_Tables[static_cast<std::size_t>(items.split_table)].appended)
                append = true;
        }
        ASSERT_EQ(inputs.size(), c.shown);
        for (std::size_t k = 0; k < c.shown; ++k) EXPECT_EQ(inputs[k], 145 + 20 * static_cast<int>(k) - 125);
        EXPECT_EQ(plus.size(), c.shown > 0 ? c.shown - 1 : 0);
        if (!plus.empty()) {
            EXPECT_EQ(plus.front(), 165 - 125);
        }
        const int yn = 20 * static_cast<int>(c.shown);
        EXPECT_EQ(texts["Rest   +"], std::make_pair(5, yn + 170 - 125));
        EXPECT_EQ(texts["Summe"], std::make_pair(5, yn + 190 - 125));
        EXPECT_EQ(texts.count("  3.000"), 1u);
        EXPECT_EQ(red, c.red);
        EXPECT_EQ(texts.count("??"), c.red ? 1u : 0u);
        EXPECT_EQ(append, c.append);
        segment_sheet::Release_Split_Length_Area(items);
    }
    Undefine_Prop_Sheet();
    Reset_Row_Tables();
    Release_All_View_Areas();
}

// The free distances of the spacing page are the rows of a row table in a
// view area with a slider, 20 pixels apart from the page's (35, g + 25), g
// = 55 + 120 with one reinforced side (the area starts at the page's (0, g +
// 20)); each row one input 50 pixels in. Shown, they are the working copy's
// positions: the rows 50, 100, 100 mm give fasteners at 0.05, 0.15 and 0.25
// m, count 3, a1 = 50 mm (the first distance takes part). At most 999 rows:
// the 999th leaves no append button, and more rows given are cut to 999.
TEST_F(SegmentSheetTest, FreeDistancesAreARowTableAtItsLimits) {
    Reset_Row_Tables();
    const struct Case {
        std::vector<double> rows;
        std::size_t shown;
        bool append;
    } cases[] = {{{}, 0, true},
                 {{50, 100, 100}, 3, true},
                 {std::vector<double>(999, 10), 999, false},
                 {std::vector<double>(1000, 10), 999, false}};
    Define_Prop_Sheet(0, 0, 900, 620, 0, 0, "", 400, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.size());
        SegmentSheetValues& w = Segment_Sheet_Values();
        w = SegmentSheetValues{};
        w.element.left.kind = REINF_TIMBER;
        w.element.arrangement = FASTENERS_FREE;
        w.distances[0] = 250;
        segment_sheet::SegmentSheetEdit edit;
        edit.count = 1;
        edit.total_length = 20;
        edit.free_rows = c.rows;
        segment_sheet::SegmentSheetItems items;
        segment_sheet::Edit_Fastener_Spacing_Sheet(edit, items, 0, 0);
        ASSERT_GE(items.free_table, 0);
        EXPECT_EQ(Count_Row_Table_Rows(items.free_table), static_cast<int>(c.shown));
        const ViewArea* area = View_Area_Record(items.free_area);
        ASSERT_NE(area, nullptr);
        EXPECT_NE(area->vslider, 0);
        std::vector<std::pair<int, int>> inputs;
        bool append = false;
        for (const auto& i : area->items) {
            if (i->kind == VA_NUMBER_INPUT) inputs.emplace_back(i->x1, i->y1);
            if (i->kind == VA_HOT_SPOT && i->target == &Row_Tables[static_cast<std::size_t>(items.free_table)].appended)
                append = true;
        }
        ASSERT_EQ(inputs.size(), c.shown);
        const int g = 55 + 120, top = g + 20;
        for (std::size_t k = 0; k < c.shown; k += 100)
            EXPECT_EQ(inputs[k], std::make_pair(35 + 50, g + 25 + 20 * static_cast<int>(k) + 10 - top));
        EXPECT_EQ(append, c.append);
        EXPECT_EQ(segment_sheet::Read_Free_Distance_Rows(items).size(), c.shown);
        EXPECT_EQ(w.count, static_cast<double>(std::min<std::size_t>(c.shown, w.free_positions.size())));
        if (c.shown == 3) {
            EXPECT_NEAR(w.free_positions[0], 0.05, 1e-12);
            EXPECT_NEAR(w.free_positions[1], 0.15, 1e-12);
            EXPECT_NEAR(w.free_positions[2], 0.25, 1e-12);
            EXPECT_EQ(w.distances[0], 50);
        }
        segment_sheet::Release_Free_Distance_Area(items);
    }
    Undefine_Prop_Sheet();
    Reset_Row_Tables();
    Release_All_View_Areas();
}

// A built-up I-section (kind 5) of solid timber: a web of the given width
// and 30 cm height between flanges of 20 x 6 cm.
void Built_Up_I_Section(double web_width) {
    Init_Dowel_Bolt_Diameters();
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_BUILT_UP;
    c.section_kind = 5;
    c.material_type = {0, 0, 0};
    c.grade = {5, 5, 5};
    c.part_width = {web_width, 20, 20};
    c.part_effective_width = {web_width, 20, 20};
    c.part_height = {30, 6, 6};
    Calc_Section_Values();
}

// A bar of a built-up I-section (kind 5) without the doubling register takes
// the component's kind; its fastener page shows the section with the rows
// and the flange joints' results; the bar keeps no positions.
TEST_F(SegmentSheetTest, BuiltUpBarTakesTheComponentsKind) {
    Built_Up_I_Section(6);
    auto bars = Beam({2.45});
    TimberElement& e = *bars[0]->element;
    e.doubling = 0;
    e.fastener_kind = kFastenerBolt;
    e.rows = 2;
    e.a2 = 60;
    e.l = 420;
    // The length confirmed as it stands: an edit of the bar.
    Script("set 30 2.45\npress 10003\nscreenshot " + Shot("segment_built_up.png") + "\npress 8\n");
    ASSERT_EQ(Edit_Segment(1, bars[0]), 1);
    EXPECT_TRUE(Shot_Written("segment_built_up.png"));
    // The page shows the component's kind; the bar keeps its own, which the
    // user did not change.
    EXPECT_EQ(Segment_Sheet_Values().element.doubling, 5);
    EXPECT_EQ(e.doubling, 0);
    EXPECT_EQ(e.fastener_kind, kFastenerBolt);
    EXPECT_EQ(e.position_count, 0);
    EXPECT_TRUE(e.positions.empty());
}

// A built-up I-section joined by two rows of 12 mm bolts with both "minimal"
// boxes cleared: the fastener page takes a1 and a from the spacing check,
// (4 + |cos 0°|) d = 60 mm and 4 d = 48 mm (DIN EN 1995-1-1 Table 8.4), and
// the end distances follow from a1: 2.45 m hold 40 bolts at 60 mm, leaving
// (2450 - 39 * 60) / 2 = 55 mm at each end. No spacing message.
TEST_F(SegmentSheetTest, BuiltUpSpacingsLeftToTheMinimum) {
    Built_Up_I_Section(20);
    auto bars = Beam({2.45});
    TimberElement& e = *bars[0]->element;
    e.doubling = 0;
    e.fastener_kind = kFastenerBolt;
    e.type_index = -1;
    for (int k = 0; k < 20 && e.type_index < 0; ++k)
        if (Get_Fastener_Diameter(kFastenerBolt, k) == 12) e.type_index = k;
    ASSERT_GE(e.type_index, 0);
    e.rows = 2;
    e.a2 = 100;
    e.distances[0] = 0.2;
    e.a2_minimal = 0;
    e.second_minimal = 0;
    e.l = 420;
    Script("set 30 2.45\npress 10003\nscreenshot " + Shot("segment_minimal.png") + "\npress 8\n");
    ASSERT_EQ(Edit_Segment(1, bars[0]), 1);
    EXPECT_TRUE(Shot_Written("segment_minimal.png"));
    // The page's values (mm); the bar keeps what the user did not change.
    const SegmentSheetValues& shown = Segment_Sheet_Values();
    EXPECT_DOUBLE_EQ(shown.element.d, 12);
    EXPECT_NEAR(shown.element.a2, 48, 1e-9);
    EXPECT_NEAR(shown.distances[0], 60, 1e-9);
    EXPECT_NEAR(shown.distances[3], 55, 1e-9);
    EXPECT_NEAR(shown.distances[4], 55, 1e-9);
    EXPECT_EQ(shown.element.connection_results[0], 0);
    EXPECT_NEAR(e.a2, 100, 1e-9);
    EXPECT_NEAR(e.distances[0], 0.2, 1e-12);
    // Typed again: the boxes set keep what the user entered.
    e.a2_minimal = 1;
    e.second_minimal = 1;
    e.a2 = 100;
    e.distances[0] = 0.2;
    Script("set 30 2.45\npress 10003\npress 8\n");
    ASSERT_EQ(Edit_Segment(1, bars[0]), 1);
    EXPECT_NEAR(e.a2, 100, 1e-9);
    EXPECT_NEAR(e.distances[0], 0.2, 1e-12);
}

// The pixels of a screenshot (0xRRGGBB); empty when it cannot be read.
struct Shot_Pixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;
    explicit Shot_Pixels(const std::string& path) {
        cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
            width = cairo_image_surface_get_width(s);
            height = cairo_image_surface_get_height(s);
            const int stride = cairo_image_surface_get_stride(s);
            const unsigned char* data = cairo_image_surface_get_data(s);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    std::uint32_t p;
                    std::memcpy(&p, data + y * stride + 4 * x, 4);
                    rgb.push_back(p & 0xFFFFFF);
                }
        }
        cairo_surface_destroy(s);
    }
    std::uint32_t At(int x, int y) const { return rgb[static_cast<std::size_t>(y * width + x)]; }
    static int Sum(std::uint32_t p) { return static_cast<int>(((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255)); }
};

// Labels of inactive inputs are grey, messages red. A bolt in one row: the
// label of the row spacing a is grey (190, 190, 190); in two rows black. The
// left edge of the label ("Ab") is what differs between the two pages in the
// strip of the labels. A 6 mm bolt at 20 mm needs a1 = 4 d = 24 mm (DIN EN
// 1995-1-1 Table 8.4 at 90°): the error is written in red.
TEST_F(SegmentSheetTest, InactiveLabelsGreyAndErrorsRed) {
    Init_Dowel_Bolt_Diameters();
    Component_Settings().Design_Norm = NORM_DIN1052;
    Component_Settings().section_width = 12;
    Component_Settings().section_height = 30;
    auto bars = Beam({1});
    TimberElement& e = *bars[0]->element;
    e.left.kind = REINF_TIMBER;
    e.left.material_type = 0;
    e.steel_grade_left = 5;
    e.left.h = 30;
    e.left.b = 6;
    e.fastener_kind = kFastenerBolt;
    e.a2_minimal = 1;
    e.a2 = 50;
    e.rows = 1;
    e.distances[0] = 0.020;
    Script("press 10003\nscreenshot " + Shot("rows_one.png") + "\npress 9\n");
    ASSERT_EQ(Edit_Segment(1, bars[0]), 0);
    e.rows = 2;
    Script("press 10003\nscreenshot " + Shot("rows_two.png") + "\npress 9\n");
    ASSERT_EQ(Edit_Segment(1, bars[0]), 0);
    const Shot_Pixels one(Shot("rows_one.png")), two(Shot("rows_two.png"));
    ASSERT_FALSE(one.rgb.empty());
    ASSERT_EQ(one.rgb.size(), two.rgb.size());
    const int px = 1280 / 2 - 899 / 2 + 310, py = 1024 / 2 - 619 / 2 + 50;
    int differing = 0, darkest_one = 765, darkest_two = 765;
    for (int y = py; y < py + 500; ++y)
        for (int x = px + 10; x < px + 30; ++x) {
            if (one.At(x, y) == two.At(x, y)) continue;
            ++differing;
            darkest_one = std::min(darkest_one, Shot_Pixels::Sum(one.At(x, y)));
            darkest_two = std::min(darkest_two, Shot_Pixels::Sum(two.At(x, y)));
        }
    EXPECT_GT(differing, 20);
    EXPECT_NEAR(darkest_one, 3 * 190, 6);
    EXPECT_LT(darkest_two, 100);
    // The result area under the section picture: red text of message 1019.
    EXPECT_EQ(Segment_Sheet_Values().connection_message, 1019);
    const int ax = 1280 / 2 - 899 / 2 + 10, ay = 1024 / 2 - 619 / 2 + 412;
    int red = 0;
    for (int y = ay; y < ay + 150; ++y)
        for (int x = ax; x < ax + 290; ++x) {
            const std::uint32_t p = two.At(x, y);
            if (static_cast<int>((p >> 16) & 255) - static_cast<int>((p >> 8) & 255) > 150) ++red;
        }
    EXPECT_GT(red, 30);
}

// Two rows with an entered spacing a2 of 0 mm lie on one line: the page
// shows the 0 in the error colour, a spacing of 50 mm in black.
TEST_F(SegmentSheetTest, RowSpacingOfZeroIsMarked) {
    Init_Dowel_Bolt_Diameters();
    Component_Settings().section_width = 12;
    Component_Settings().section_height = 30;
    auto bars = Beam({1});
    TimberElement& e = *bars[0]->element;
    e.left.kind = REINF_TIMBER;
    e.left.material_type = 0;
    e.steel_grade_left = 5;
    e.left.h = 30;
    e.left.b = 6;
    e.fastener_kind = kFastenerBolt;
    e.a2_minimal = 1;
    e.rows = 2;
    e.distances[0] = 0.050;
    auto red_in_fastener_column = [&](double a2, const char* name) {
        e.a2 = a2;
        Script("press 10003\nscreenshot " + Shot(name) + "\npress 9\n");
        EXPECT_EQ(Edit_Segment(1, bars[0]), 0);
        const Shot_Pixels shot(Shot(name));
        EXPECT_FALSE(shot.rgb.empty());
        const int px = 1280 / 2 - 899 / 2 + 310, py = 1024 / 2 - 619 / 2 + 50;
        int red = 0;
        for (int y = py; y < py + 500 && !shot.rgb.empty(); ++y)
            for (int x = px; x < px + 280; ++x) {
                const std::uint32_t p = shot.At(x, y);
                if (static_cast<int>((p >> 16) & 255) - static_cast<int>((p >> 8) & 255) > 100) ++red;
            }
        return red;
    };
    const int zero = red_in_fastener_column(0, "a2_zero.png");
    const int fifty = red_in_fastener_column(50, "a2_fifty.png");
    EXPECT_GT(zero, fifty + 10) << zero << " " << fifty;
}

// The spacing page of a bar without reinforcement does not apply: its
// labels are grey, darkest the sheets' grey (190, 190, 190).
TEST_F(SegmentSheetTest, SpacingPageWithoutReinforcementIsGrey) {
    auto bars = Beam({3});
    Script("press 10004\nscreenshot " + Shot("spacing_inactive.png") + "\npress 9\n");
    ASSERT_EQ(Edit_Segment(1, bars[0]), 0);
    const Shot_Pixels shot(Shot("spacing_inactive.png"));
    ASSERT_FALSE(shot.rgb.empty());
    const int px = 1280 / 2 - 899 / 2 + 310, py = 1024 / 2 - 619 / 2 + 50;
    int darkest = 765, text = 0;
    const int background = Shot_Pixels::Sum(shot.At(px + 20, py + 300));
    for (int y = py + 60; y < py + 160; ++y)
        for (int x = px + 20; x < px + 320; ++x) {
            const int sum = Shot_Pixels::Sum(shot.At(x, y));
            if (sum != background) ++text;
            darkest = std::min(darkest, sum);
        }
    EXPECT_GT(text, 200);
    EXPECT_NEAR(darkest, 3 * 190, 6);
}

// Colours a person sees on the pages of the segment sheet, read from the
// screenshots: header bars brown (126, 89, 1) with a white title, light brown
// (226, 189, 101) on a page that does not apply; the height of a main beam
// that is not weakened, and the comparison length for deflections while it
// is automatic, grey (190, 190, 190); a split whose rows run beyond
// the bar marks the sum with a red "??". A region is given relative to the
// page area; each colour listed must appear at least so many times there.
// The side from which nails are driven. Timber boards of 24 mm on both
// sides of a 100 mm beam: 4 mm nails of 60 mm end 36 mm deep in the beam,
// 28 mm short of the other board's nails, and may be driven from both
// sides; nails of 160 mm would run through the beam into the other board,
// so only alternate rows remain (at least two). A beam reinforced on one
// side is nailed from that side, with no choice shown; two stacked parts
// are nailed from above or below, whatever the row count.
struct SideCase {
    const char* name;
    void (*setup)(TimberElement& e);
    double l;                  // nail length, mm
    int layout_before;         // side mode as the bar holds it
    int layout_after, rows_after;
    enum { NONE, GREY, BLACK } options;  // how the options are shown
    bool stacked;                        // "von oben " / "von unten"
};
void Both_Boards(TimberElement& e) {
    e.left.kind = e.right.kind = REINF_TIMBER;
    e.left.b = e.right.b = 2.4;
    e.left.h = e.right.h = 20;
}
void Left_Board(TimberElement& e) {
    Both_Boards(e);
    e.right.kind = REINF_NONE;
}
void Two_Stacked_Parts(TimberElement&) {
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_BUILT_UP;
    c.section_kind = 3;
    c.material_type = {0, 0, 0};
    c.grade = {5, 5, 5};
    c.part_width = {10, 10, 0};
    c.part_effective_width = {10, 10, 0};
    c.part_height = {20, 10, 0};
    Calc_Section_Values();
}
const SideCase SIDE_CASES[] = {
    {"NailsThatFitFromBothSides", Both_Boards, 60, 1, 1, 1, SideCase::BLACK, false},
    {"NailsThatWouldOverlap", Both_Boards, 160, 1, 0, 2, SideCase::GREY, false},
    {"OneSideReinforced", Left_Board, 60, 0, 1, 1, SideCase::NONE, false},
    {"TwoStackedParts", Two_Stacked_Parts, 60, 0, 0, 1, SideCase::BLACK, true},
};

TEST_F(SegmentSheetTest, FastenerSideChoice) {
    for (const SideCase& c : SIDE_CASES) {
        SCOPED_TRACE(c.name);
        Reset_Model();
        Component_Settings().section_width = 10;
        Component_Settings().section_height = 20;
        auto bars = Beam({4});
        TimberElement& e = *bars[0]->element;
        c.setup(e);
        e.fastener_kind = kFastenerNail;
        e.detail_int = 1;  // free parameters: d and l as entered
        e.d = 4;
        e.l = c.l;
        e.rows = 1;
        e.layout_int = c.layout_before;
        const std::string name = std::string(c.name) + ".png";
        // The length confirmed as it stands: an edit of the bar, which
        // stores the page's values.
        Script("press 10001\nset 30 4\npress 10003\nscreenshot " + Shot(name) + "\npress 8\n");
        ASSERT_EQ(Edit_Segment(1, bars[0]), 1);
        EXPECT_FALSE(Logged("[script]"));
        EXPECT_EQ(e.layout_int, c.layout_after);
        EXPECT_EQ(e.rows, c.rows_after);
        // The options' row below the row spacing a: black text while they
        // can be chosen, grey while they cannot, none when not offered. The
        // first option's text ends short of the second one's button for
        // "von oben ", not for "wechselseitig".
        const Shot_Pixels shot(Shot(name));
        ASSERT_FALSE(shot.rgb.empty());
        const int px = 1280 / 2 - 899 / 2 + 310, py = 1024 / 2 - 619 / 2 + 50;
        // Black text, and any text or button frame at all (grey included).
        auto count = [&](int x1, int x2, int below) {
            int n = 0;
            for (int y = py + 234; y <= py + 250; ++y)
                for (int x = px + x1; x <= px + x2; ++x) n += Shot_Pixels::Sum(shot.At(x, y)) < below;
            return n;
        };
        const int dark = count(45, 240, 100), ink = count(45, 240, 480), tail = count(118, 145, 480);
        switch (c.options) {
            case SideCase::NONE: EXPECT_EQ(ink, 0); break;
            case SideCase::GREY:
                EXPECT_EQ(dark, 0);
                EXPECT_GE(ink, 100);
                break;
            case SideCase::BLACK: EXPECT_GE(dark, 20); break;
        }
        if (c.options != SideCase::NONE) {
            if (c.stacked) EXPECT_EQ(tail, 0);
            else EXPECT_GT(tail, 0);
        }
    }
}

struct ColourCase {
    const char* name;
    int bar_count;                          // 1 or 3 bars of 4 m, all selected
    void (*setup)(TimberElement&);          // on the first bar
    const char* script;                     // before the screenshot
    int x1, y1, x2, y2;                     // region in the page area
    std::vector<std::pair<std::uint32_t, int>> present;
    bool black_allowed;
    int min_red, max_red;                   // pixels clearly red
    int min_ink = 0;                        // pixels clearly darker than the sheet (a text's strokes)
};
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }
constexpr std::uint32_t BROWN = 0x7E5901, LIGHT_BROWN = 0xE2BD65, WHITE = 0xFFFFFF, GREY = 0xBEBEBE, BLACK = 0;
void No_Setup(TimberElement&) {}
void Left_Timber(TimberElement& e) { e.left.kind = REINF_TIMBER; }
void Left_Timber_Stapled(TimberElement& e) {
    e.left.kind = REINF_TIMBER;
    e.fastener_kind = kFastenerStaple;
}
void Weakened(TimberElement& e) {
    e.main_beam_state = MAIN_BEAM_WEAKENED;
    e.own_height = 20;
}

// Two rows typed into the table of lengths: the append button below the
// rows and the row's input, clicked at the sheet's first place (page
// (320, 141 + 20 k) and (390, 140 + 20 k) for row k); a move of the mouse
// after the last value lets the page be built with it before the shot.
constexpr const char* ROWS_3_0_2_5 =
    "set 31 2\nclick 821 394\nclick 891 393\ntype 3.0\nclick 821 414\nclick 891 413\ntype 2.5\nmove 600 300\n";
constexpr const char* ROWS_1_0_2_5 =
    "set 31 2\nclick 821 394\nclick 891 393\ntype 1.0\nclick 821 414\nclick 891 413\ntype 2.5\nmove 600 300\n";
const ColourCase COLOUR_CASES[] = {
    {"SplitLengthHeader", 1, No_Setup, "", 12, 6, 538, 23, {{BROWN, 4000}, {WHITE, 30}}, false, 0, 0},
    {"SplitModeHeader", 1, No_Setup, "", 12, 69, 538, 86, {{BROWN, 4000}, {WHITE, 30}}, false, 0, 0},
    {"AnchorHeaders", 3, No_Setup, "", 12, 6, 518, 23, {{BROWN, 4000}, {WHITE, 30}}, false, 0, 0},
    {"ReinforcementHeader", 1, No_Setup, "press 10002\n", 12, 6, 548, 23, {{BROWN, 4000}, {WHITE, 30}}, false, 0, 0},
    {"ChecksHeader", 1, No_Setup, "press 10005\n", 12, 11, 548, 28, {{BROWN, 4000}, {WHITE, 30}}, false, 0, 0},
    {"FastenerHeaderActive", 1, Left_Timber, "press 10003\n", 7, 5, 235, 22, {{BROWN, 2000}, {WHITE, 30}}, false, 0,
     0},
    {"FastenerHeaderInactive", 1, No_Setup, "press 10003\n", 7, 5, 235, 22, {{LIGHT_BROWN, 2000}, {WHITE, 30}}, false,
     0, 0},
    {"SpacingHeaderInactive", 1, No_Setup, "press 10004\n", 7, 5, 528, 22, {{LIGHT_BROWN, 4000}, {WHITE, 30}}, false,
     0, 0},
    // The name under the fastener's picture greys with its page.
    {"FastenerPictureNameGreyWhenInactive", 1, No_Setup, "press 10003\n", 14, 436, 80, 452, {{GREY, 5}}, false, 0, 0},
    {"FastenerPictureNameBlackWhenActive", 1, Left_Timber, "press 10003\n", 14, 436, 80, 452, {{BLACK, 5}}, true, 0,
     0},
    {"HeightGreyWhenNotWeakened", 1, No_Setup, "press 10002\n", 15, 36, 48, 53, {{GREY, 5}}, false, 0, 0},
    {"HeightBlackWhenWeakened", 1, Weakened, "press 10002\n", 15, 36, 48, 53, {{BLACK, 5}}, true, 0, 0},
    {"ReferenceLengthGreyWhenAutomatic", 1, No_Setup, "press 10005\n", 15, 262, 120, 279, {{GREY, 5}}, false, 0, 0},
    {"ReferenceLengthBlackWhenTyped", 1, No_Setup, "press 10005\nset 81 0\n", 15, 262, 120, 279, {{BLACK, 5}}, true,
     0, 0},
    // One split mode's items at a time: the number of points and its caption
    // for a regular split, the direction and the table of lengths for an
    // irregular one.
    {"RegularSplitShowsThePoints", 1, No_Setup, "", 125, 150, 200, 168, {{BLACK, 5}}, true, 0, 0},
    {"RegularSplitShowsNoTable", 1, No_Setup, "", 300, 105, 450, 370, {}, false, 0, 0},
    {"IrregularSplitHidesThePoints", 1, No_Setup, "set 31 2\n", 125, 150, 200, 168, {}, false, 0, 0},
    // (The table's append and duplicate buttons carry red in their pictures.)
    {"IrregularSplitShowsTheTable", 1, No_Setup, "set 31 2\n", 300, 105, 450, 370, {{BLACK, 50}}, true, 0, 100},
    // With a reinforcement the fastener options follow the mode's items.
    {"FastenerOptionsBelowThePoints", 1, Left_Timber, "", 45, 184, 290, 232, {{BLACK, 20}}, true, 0, 0},
    {"FastenerOptionsBelowTheDirection", 1, Left_Timber, "set 31 2\n", 45, 222, 290, 270, {{BLACK, 20}}, true, 0,
     0},
    // Beside the table of lengths the options' texts wrap short of it.
    {"FastenerOptionsShortOfTheTable", 1, Left_Timber, "set 31 2\n", 296, 215, 303, 330, {}, false, 0, 0},
    {"RowsBeyondTheBarRed", 1, No_Setup, ROWS_3_0_2_5, 415, 217, 445, 232, {}, false,
     5, 10000},
    {"RowsWithinTheBarNotRed", 1, No_Setup, ROWS_1_0_2_5, 415, 217, 445, 232, {}, false,
     0, 0},
    // The lengths are added up: a "+" before the second row, none before the first.
    {"SplitRowAfterTheFirstWithPlus", 1, No_Setup, ROWS_1_0_2_5, 341, 155, 356, 170,
     {{BLACK, 1}}, true, 0, 0},
    // The staple's back angle: "°" is the unit after its input.
    // Both end distances of an equidistant layout carry "autom." beside their boxes.
    {"SpacingFirstDistanceAutomatic", 1, Left_Timber, "press 10004\n", 455, 199, 500, 211, {}, true, 0, 0, 10},
    {"SpacingLastDistanceAutomatic", 1, Left_Timber, "press 10004\n", 455, 224, 500, 236, {}, true, 0, 0, 10},
    {"StapleAngleDegreeAfterTheInput", 1, Left_Timber_Stapled, "press 10003\n", 240, 56, 256, 74, {}, true, 0, 0, 3},
    {"SplitFirstRowWithoutPlus", 1, No_Setup, ROWS_1_0_2_5, 341, 137, 356, 152, {},
     false, 0, 0},
};

class SegmentColourTest : public SegmentSheetTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(SegmentColourTest, RegionShowsItsColours) {
    const ColourCase& c = GetParam();
    auto bars = c.bar_count == 1 ? Beam({4}) : Beam({4, 4, 4});
    if (c.bar_count > 1)
        for (int k = 0; k < c.bar_count; ++k) bars[static_cast<std::size_t>(k)]->span_selection = Mark();
    c.setup(*bars[0]->element);
    const std::string name = std::string(c.name) + ".png";
    Script("press 10001\n" + std::string(c.script) + "screenshot " + Shot(name) + "\npress 9\n");
    ASSERT_EQ(Edit_Segment(c.bar_count, bars[0]), 0);
    const Shot_Pixels shot(Shot(name));
    ASSERT_FALSE(shot.rgb.empty());
    const int px = 1280 / 2 - 899 / 2 + 310, py = 1024 / 2 - 619 / 2 + 50;
    std::map<std::uint32_t, int> seen;
    int black = 0, red = 0, ink = 0;
    for (int y = py + c.y1; y <= py + c.y2; ++y)
        for (int x = px + c.x1; x <= px + c.x2; ++x) {
            const std::uint32_t p = shot.At(x, y);
            ++seen[p];
            if (Shot_Pixels::Sum(p) < 100) ++black;
            if (Shot_Pixels::Sum(p) < 300) ++ink;
            if (static_cast<int>((p >> 16) & 255) - static_cast<int>((p >> 8) & 255) > 150) ++red;
        }
    for (const auto& [colour, count] : c.present) EXPECT_GE(seen[colour], count) << std::hex << colour;
    if (!c.black_allowed) {
        EXPECT_EQ(black, 0);
    }
    EXPECT_GE(ink, c.min_ink);
    EXPECT_GE(red, c.min_red);
    EXPECT_LE(red, c.max_red);
}

INSTANTIATE_TEST_SUITE_P(Pages, SegmentColourTest, ::testing::ValuesIn(COLOUR_CASES),
                         [](const ::testing::TestParamInfo<ColourCase>& info) { return info.param.name; });

}  // namespace

}  // namespace segment_sheet_tests
