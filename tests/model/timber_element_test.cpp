/*
 * Tests the timber element of a beam bar: its block in the input file, and what splitting,
 * merging, copying and clearing do to it. Most block tests fill the element of bar 0, write it to
 * a temporary stream, damage the text or take it back to an older format version, and read it into
 * the closing record at index 1, which a beam of one span also has. The format version, the
 * read-error detail, the refusal text and the layout hooks are shared state, so tests set or clear
 * them before they rely on them.
 */
#include <sstream>
#include <string>
#include <vector>

#include "../base/stream_helpers.h"
#include "model/input_file.h"
#include "model_fixture.h"
#include "old_formats.h"

namespace {

using ElementTest = ModelTest;

// Checks with EXPECT because a gtest ASSERT can only stand in a function that returns void; a
// failed write is recorded and the text is returned all the same.
std::string write_block(const BeamBar* bar) {
    FilePtr f = Empty_Stream();
    EXPECT_EQ(Write_Timber_Element(f.get(), bar), 0);
    return Contents(f.get());
}

// Read_Timber_Element takes no version argument, so the global one is set first; it keeps this
// value after the call. Returns 0 for a block that was read and 1 for a read error.
int read_block(const std::string& text, BeamBar* bar, int version) {
    Globale_Format_Version() = version;
    FilePtr f = Stream_With(text);
    return Read_Timber_Element(f.get(), bar);
}

}  // namespace

TEST_F(ElementTest, NewElementDefaultsAndBlockRoundTripByteForByte) {
    Make_Beam({4.0});
    BeamBar* bar = Bar_At_Index(0);
    TimberElement& e = *bar->element;
    // -100 marks a height that was never set; the range test below accepts it but refuses -5.
    EXPECT_EQ(e.own_height, -100.0);
    EXPECT_EQ(e.left.profile.name, "U30");
    EXPECT_EQ(e.right.profile.values, (std::array<double, 8>{30, 30, 1, 1, 1, 1, 1, 5.44}));
    EXPECT_EQ(e.distances, (std::array<double, 5>{0.1, 0.05, 0.05, 0.1, 0.1}));
    EXPECT_EQ(e.kcrit_formula, 1);
    EXPECT_EQ(e.ref_length_auto, 1);

    // A filled element: fastener positions, the second list, a hinge, a spring.
    e.left.kind = REINF_U;
    e.left.material_type = STEEL_MATERIAL_TYPE;
    e.left.profile.name = "U 120";
    e.positions = {0.2, 0.6, 1.0};
    e.position_count = 3;
    e.second_list = {7.5};
    e.second_count = 1;
    e.fixity = {FIXITY_SPRING, FIXITY_RIGID, FIXITY_NONE};
    e.translation_on = {1, 0, 1};
    e.springs = {5000, 0, 0};
    e.hinge = 1;
    e.hinge_degree = 45;
    e.web_reinforcement = 1;
    e.kc90 = 1.5;
    e.value_v59 = 3;
    e.k_2 = 0.25;
    const std::string text = write_block(bar);
    EXPECT_NE(text.find("0 \n"), std::string::npos);  // doubling line
    // Two marker bytes enclose the name, which lets it contain a blank. The literal can run
    // straight on after \xAE because U is no hexadecimal digit and so ends the escape.
    EXPECT_NE(text.find("\xAEU 120\xAF\n"), std::string::npos);
    // 0.25 is given to k_2 alone in this test, so finding this line fixes its place in the block.
    EXPECT_NE(text.find(" 0 0.000000 0.250000 96 96 96 96 96 96 96\n"), std::string::npos);

    BeamBar* copy = Bar_At_Index(1);
    ASSERT_EQ(read_block(text, copy, GLOBALE_FORMAT_VERSION), 0);
    EXPECT_EQ(copy->element->positions, e.positions);
    EXPECT_EQ(copy->element->second_list, e.second_list);
    EXPECT_EQ(copy->element->springs[0], 5000.0);
    // Writing the copy again covers the fields not compared above: one that is written but lost on
    // reading changes the text whenever its value differs from the default.
    EXPECT_EQ(write_block(copy), text);
}

// Each field that a later format added gets a value other than its default, so a row shows whether
// the value was read or the default was put in its place.
TEST_F(ElementTest, OlderFormatVersionsGetTheDefaultsOfTheLinesTheyLack) {
    Make_Beam({4.0});
    BeamBar* bar = Bar_At_Index(0);
    TimberElement& e = *bar->element;
    e.left.kind = REINF_TIMBER;
    e.left.material_type = 10;
    e.left.h = 20;  // a board has its dimensions (cm)
    e.left.b = 6;
    // Disagrees on purpose with type_index 3 and size_index 4 below: the rows from version 36 up
    // expect 3 and 4, those up to 29 expect the 12 and 1 derived from this index.
    e.legacy_size_index = 9;  // nail, kind 0
    e.own_height = 24;
    e.compression_flange = 2;
    e.kc90 = 1.3;
    e.kc90_auto = 0;
    e.support_width = 120;
    e.web_reinforcement = 1;
    e.type_index = 3;
    e.size_index = 4;
    e.fastener_steel = 1;
    e.left.kh = 1.1;
    e.value_v59 = 5;
    e.check_int = 7;
    const std::string full = write_block(bar);

    struct Case {
        int v;
        double own_height;
        int flange;
        double width, kc90;
        int kc90_auto, web, type, size, steel;
        double kh;
        int v59, check_int, material;
    };
    // Neighbouring rows enclose the version at which a field appears. Web reinforcement is read at
    // 67 and is 0 at 66; kc90 is 1.3 at 62, but at 61 falls back to 1.0 with kc90_auto 1. Reading
    // a new field means adding a row on both sides of its version.
    const Case cases[] = {
        {67, 24, 2, 120, 1.3, 0, 1, 3, 4, 1, 1.1, 5, 7, 10},
        {66, 24, 2, 120, 1.3, 0, 0, 3, 4, 1, 1.1, 5, 7, 10},
        {62, 24, 2, 120, 1.3, 0, 0, 3, 4, 1, 1.1, 5, 7, 10},
        {61, 24, 2, 120, 1.0, 1, 0, 3, 4, 1, 1.1, 5, 7, 10},
        {59, 24, 2, 120, 1.0, 1, 0, 3, 4, 1, 1.1, 5, 0, 10},
        {58, 24, 2, 120, 1.0, 1, 0, 3, 4, 1, 1.1, 0, 0, 10},
        {40, 24, 2, 120, 1.0, 1, 0, 3, 4, 1, 0.0, 0, 0, 10},
        {36, 24, 2, 120, 1.0, 1, 0, 3, 4, 0, 0.0, 0, 0, 12},
        {29, 24, 2, 120, 1.0, 1, 0, 12, 1, 0, 0.0, 0, 0, 12},  // nail index 9 -> type 12, size 1
        {18, 24, 2, 0, 1.0, 1, 0, 12, 1, 0, 0.0, 0, 0, 12},
        {5, -100, 0, 0, 1.0, 1, 0, 12, 1, 0, 0.0, 0, 0, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        // The same record takes all rows without a reset, newest version first. The reader
        // therefore has to store each default itself: at version 66 web_reinforcement must become
        // 0 although the row before left 1.
        BeamBar* target = Bar_At_Index(1);
        ASSERT_EQ(read_block(block_of_version(full, c.v), target, c.v), 0);
        const TimberElement& r = *target->element;
        EXPECT_EQ(r.own_height, c.own_height);
        EXPECT_EQ(r.compression_flange, c.flange);
        EXPECT_EQ(r.support_width, c.width);
        EXPECT_EQ(r.kc90, c.kc90);
        EXPECT_EQ(r.kc90_auto, c.kc90_auto);
        EXPECT_EQ(r.web_reinforcement, c.web);
        EXPECT_EQ(r.type_index, c.type);
        EXPECT_EQ(r.size_index, c.size);
        EXPECT_EQ(r.fastener_steel, c.steel);
        EXPECT_EQ(r.left.kh, c.kh);
        EXPECT_EQ(r.value_v59, c.v59);
        EXPECT_EQ(r.check_int, c.check_int);
        EXPECT_EQ(r.left.material_type, c.material);
        EXPECT_EQ(r.a2_minimal, c.v < 30 ? 1 : 0);
    }
}

// Values outside their physical range are read errors naming the value;
// the defaults and sentinels the program writes itself are not.
TEST_F(ElementTest, ValuesOutsideTheirRangeAreReadErrors) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(TimberElement&);
        bool into_end_node;  // read as the closing record (no span)
        const char* detail;  // empty: read as it is
    };
    const Case cases[] = {
        {"new element", [](TimberElement&) {}, false, ""},
        {"own height unset", [](TimberElement& e) { e.own_height = -100; }, false, ""},
        {"own height negative", [](TimberElement& e) { e.own_height = -5; }, false, "= -5 cm"},
        {"profile side without own size", [](TimberElement& e) { e.left.kind = REINF_U; }, false, ""},
        {"board without width",
         [](TimberElement& e) {
             // Only h is given, so the reader reports the thickness as 0 cm. The profile side in
             // the row above passes without any size of its own.
             e.left.kind = REINF_TIMBER;
             e.left.h = 20;
         },
         false, "Dicke = 0 cm"},
        {"plate too high",
         [](TimberElement& e) {
             e.right.kind = REINF_PLATE;
             e.right.h = 2000;
             // A valid thickness leaves the height of 2000 cm as the only value out of range.
             e.right.b = 1;
         },
         false, "= 2000 cm"},
        {"diameter negative", [](TimberElement& e) { e.d = -1; }, false, "= -1 mm"},
        {"spacing negative", [](TimberElement& e) { e.distances[0] = -0.1; }, false, "= -0.1 m"},
        {"spring negative", [](TimberElement& e) { e.springs[0] = -5000; }, false, "= -5000 kN/m"},
        {"hinge beyond continuous", [](TimberElement& e) { e.hinge_degree = 150; }, false, "= 150 %"},
        {"position at the end", [](TimberElement& e) { e.positions = {0, 4.0}; }, false, ""},
        {"position beyond the span", [](TimberElement& e) { e.positions = {1.0, 4.5}; }, false, "= 4.5 m"},
        {"position negative", [](TimberElement& e) { e.positions = {-0.5}; }, false, "= -0.5 m"},
        // The closing record has no span: positions copied onto it act nowhere.
        {"positions on the end node", [](TimberElement& e) { e.positions = {1.0, 4.5}; }, true, ""},
        {"negative position on the end node", [](TimberElement& e) { e.positions = {-1.0}; }, true, "= -1 m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh beam for each row keeps one row's change out of the next.
        Make_Beam({4.0});
        BeamBar* bar = Bar_At_Index(0);
        c.change(*bar->element);
        // The writer accepts values out of range, as write_block expects success here too; the
        // ranges are checked on reading.
        const std::string text = write_block(bar);
        // Cleared so that the search below cannot match the message of an earlier row.
        Input_File_State().read_error_detail.clear();
        // Bar 0 spans 4 m and index 1 has no span. The same positions 1.0 and 4.5 are thus an
        // error on the bar and accepted on the closing record, while a negative position is
        // refused on both.
        const int read = read_block(text, Bar_At_Index(c.into_end_node ? 1 : 0), GLOBALE_FORMAT_VERSION);
        if (*c.detail == '\0') {
            EXPECT_EQ(read, 0) << Input_File_State().read_error_detail;
        } else {
            EXPECT_EQ(read, 1);
            EXPECT_NE(Input_File_State().read_error_detail.find(c.detail), std::string::npos)
                << Input_File_State().read_error_detail;
        }
    }
}

TEST_F(ElementTest, LegacyFastenerIndexesMigrate) {
    Make_Beam({4.0});
    struct Case {
        int kind, legacy, type, size, free_params;
        double d, l, fu_k;
    };
    // What a legacy index turns into depends on the fastener kind: for kind 0 index 9 becomes type
    // 12, size 1, for kind 2 index 5 becomes type 2, size 6. Index 23 of kind 0 gives no type but
    // sets free_parameters, whereas index 20 of kind 2 leaves all three at 0. Kind 17 is the one
    // row that also fills d and l.
    const Case cases[] = {
        {0, 9, 12, 1, 0, 0, 0, 0},  {0, 0, 6, 2, 0, 0, 0, 0},   {0, 23, 0, 0, 1, 0, 0, 0},
        {1, 10, 1, 1, 0, 0, 0, 800}, {2, 5, 2, 6, 0, 0, 0, 400}, {2, 20, 0, 0, 0, 0, 0, 400},
        {14, 8, 1, 1, 0, 0, 0, 0},  {15, 12, 1, 2, 1, 0, 0, 0},  {17, 1, 0, 0, 1, 4.0, 50.0, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.legacy);
        BeamBar* bar = Bar_At_Index(0);
        Init_Timber_Element(bar);
        bar->element->fastener_kind = c.kind;
        bar->element->legacy_size_index = c.legacy;
        bar->element->bolt_steel_grade = 6;
        // Version 29 still takes type and size from the legacy index. The block and the read below
        // must name the same version, or lines would be taken for others.
        const std::string block = block_of_version(write_block(bar), 29);
        BeamBar* target = Bar_At_Index(1);
        ASSERT_EQ(read_block(block, target, 29), 0);
        const TimberElement& r = *target->element;
        EXPECT_EQ(r.type_index, c.type);
        EXPECT_EQ(r.size_index, c.size);
        EXPECT_EQ(r.free_parameters, c.free_params);
        EXPECT_EQ(r.d, c.d);
        EXPECT_EQ(r.l, c.l);
        EXPECT_EQ(r.fu_k, c.fu_k);
        // Grade 6 comes back as 30, and rows as 1, whatever the fastener kind.
        EXPECT_EQ(r.bolt_steel_grade, 30);
        EXPECT_EQ(r.rows, 1);
    }
}

TEST_F(ElementTest, DamagedBlocksAreReadErrors) {
    Make_Beam({4.0});
    const std::string good = write_block(Bar_At_Index(0));
    std::string no_quote = good;
    no_quote[no_quote.find('\xAE')] = 'x';
    auto lines = lines_of(good);
    // The index counts from 0 and depends on the order in which the writer puts its lines; a line
    // added before this one shifts it. The number itself fits an int, so it has to be refused as a
    // count.
    lines[16] = "0 1000000000 0 0";  // the count line
    std::string huge_count;
    for (const auto& line : lines) huge_count += line + "\n";
    // Ends just before the first closing marker, so the name runs to the end of the stream.
    std::string unclosed = good.substr(0, good.find('\xAF'));
    const std::string cases[] = {"", good.substr(0, good.size() / 2), no_quote, huge_count, unclosed,
                                 "1 2 3 abc\n"};
    for (const std::string& text : cases) EXPECT_EQ(read_block(text, Bar_At_Index(1), 67), 1) << text.size();
    EXPECT_EQ(Read_Timber_Element(nullptr, Bar_At_Index(1)), 1);
    // Read last, into the record that took the damaged blocks: a failed read must not spoil the
    // next one.
    EXPECT_EQ(read_block(good, Bar_At_Index(1), 67), 0);
}

TEST_F(ElementTest, ProfileNamesLongerThanTheirFieldAreRefused) {
    Make_Beam({4.0});
    const std::string long_name(40, 'P');
    FilePtr f = Stream_With("\xAE" + std::string(23, 'P') + "\xAF 1 2 3 4 5 6 7 8");
    ProfileRecord r;
    ASSERT_EQ(Read_Profile_Block(f.get(), r), 0);
    EXPECT_EQ(r.name, std::string(23, 'P'));
    EXPECT_EQ(r.values[7], 8.0);
    // A longer name is not kept cut: refused, naming the field and its limit.
    for (const std::size_t n : {std::size_t{24}, std::size_t{40}, std::size_t{101}}) {
        Clear_Read_Refusal();
        FilePtr too_long = Stream_With("\xAE" + std::string(n, 'P') + "\xAF 1 2 3 4 5 6 7 8");
        EXPECT_EQ(Read_Profile_Block(too_long.get(), r), 1) << n;
        // The message quotes at most 30 characters of the name and adds the dots even when nothing
        // was cut: 24 are shown whole, of 40 the first 30.
        EXPECT_EQ(Read_Refusal(), "Profilname der Verst\x84rkung l\x84nger als 23 Zeichen: " + std::string(n < 30 ? n : 30, 'P') + "...");
    }

    // Written names never exceed the field; copies take 15 characters.
    BeamBar* bar = Bar_At_Index(0);
    bar->element->left.profile.name = long_name;
    // The closing marker is part of the search, so a 24th character would fail it. Cutting here
    // matters because the reader refuses longer names, and a saved file has to stay readable.
    EXPECT_NE(write_block(bar).find("\xAE" + std::string(23, 'P') + "\xAF"), std::string::npos);
    Copy_Timber_Element_Data(bar, Bar_At_Index(1));
    EXPECT_EQ(Bar_At_Index(1)->element->left.profile.name, std::string(15, 'P'));
}

TEST_F(ElementTest, SplitDividesPositionsOrScalesSpacings) {
    // The lengths are those after the split, while the positions of the first bar still cover the
    // whole run of 2 m. With the cut at 0.5 m, 0.2 stays, and 0.6 and 1.0 become 0.1 and 0.5 on
    // the second bar.
    Make_Beam({0.5, 1.5});
    BeamBar* a = Bar_At_Index(0);
    BeamBar* b = Bar_At_Index(1);
    a->element->positions = {0.2, 0.6, 1.0};
    a->element->position_count = 3;
    b->element->fixity = {1, 1, 1};
    b->element->hinge = 1;
    Split_Timber_Element(a, b);
    EXPECT_EQ(a->element->positions, (std::vector<double>{0.2}));
    EXPECT_EQ(a->element->position_count, 1);
    ASSERT_EQ(b->element->positions.size(), 2u);
    // 0.6 - 0.5 is not exactly 0.1 in binary, hence the comparison with a tolerance.
    EXPECT_DOUBLE_EQ(b->element->positions[0], 0.1);
    EXPECT_DOUBLE_EQ(b->element->positions[1], 0.5);
    EXPECT_EQ(a->element->arrangement, FASTENERS_FREE);
    EXPECT_EQ(b->element->arrangement, FASTENERS_FREE);
    EXPECT_EQ(b->element->fixity, (std::array<int, 3>{3, 3, 3}));
    EXPECT_EQ(b->element->hinge, 1);  // the hinge stays as the second bar had it

    // Spacings referred to the whole run are shared in proportion to the lengths.
    Make_Beam({1.0, 3.0});
    // Fetched again because Make_Beam has set up a new beam.
    a = Bar_At_Index(0);
    b = Bar_At_Index(1);
    a->element->spacing_reference = 1;
    a->element->distances = {0.4, 0.05, 0.05, 0.2, 0.8};
    Split_Timber_Element(a, b);
    // The second bar has 3 of 4 m and gets three quarters: 0.4 gives 0.3, 0.2 gives 0.15 and 0.8
    // gives 0.6. The first keeps a quarter, 0.1 of the 0.4, but its distances[1] is not shared out
    // and stays 0.05.
    EXPECT_DOUBLE_EQ(b->element->distances[0], 0.3);
    EXPECT_DOUBLE_EQ(b->element->distances[3], 0.15);
    EXPECT_DOUBLE_EQ(b->element->distances[4], 0.6);
    EXPECT_DOUBLE_EQ(a->element->distances[0], 0.1);
    EXPECT_DOUBLE_EQ(a->element->distances[1], 0.05);
}

TEST_F(ElementTest, SupportSummaryNeedsAnActsOnFlag) {
    Make_Beam({4.0});
    BeamBar* bar = Bar_At_Index(0);
    TimberElement& e = *bar->element;
    SupportSummary s;
    EXPECT_EQ(Get_Bar_Support_Summary(nullptr, &s), 0);
    EXPECT_EQ(Get_Bar_Support_Summary(bar, nullptr), 0);
    e.fixity = {FIXITY_RIGID, FIXITY_SPRING, FIXITY_NONE};
    e.springs = {0, 800, 0};
    ASSERT_EQ(Get_Bar_Support_Summary(bar, &s), 1);
    EXPECT_EQ(s.translation, 0.0);  // rigid, but acting on nothing
    // These flags do not run parallel to fixity. One set flag in translation_on brings in
    // fixity[0], here rigid and reported as -1; one in rotation_on brings in fixity[1], here the
    // spring with its 800.
    e.translation_on = {0, 1, 0};
    e.rotation_on = {1, 0, 0};
    e.hinge = 1;
    // Given in percent and reported as a fraction, so 40 becomes 0.4.
    e.hinge_degree = 40;
    Get_Bar_Support_Summary(bar, &s);
    EXPECT_EQ(s.translation, -1.0);
    EXPECT_EQ(s.rotation, 800.0);
    EXPECT_EQ(s.flags, SUPPORT_HINGE_FLAG);
    EXPECT_DOUBLE_EQ(s.hinge_fraction, 0.4);

    // Copies take the support but not the web reinforcement or kc,90.
    e.web_reinforcement = 1;
    e.support_width = 100;
    Copy_Bar_Support(bar, Bar_At_Index(1));
    EXPECT_EQ(Bar_At_Index(1)->element->support_width, 100.0);
    EXPECT_EQ(Bar_At_Index(1)->element->web_reinforcement, 0);
    Clear_Bar_Support(bar);
    // Reading through e after the call holds only while Clear_Bar_Support resets the element in
    // place. A cleared hinge_degree is 100, fully continuous, not 0.
    EXPECT_EQ(e.fixity, (std::array<int, 3>{3, 3, 3}));
    EXPECT_EQ(e.hinge_degree, 100.0);
}

TEST_F(ElementTest, MergedBarRegeneratesThePredecessorsFastenersOverBothLengths) {
    Make_Beam({1.5, 2.5});
    // Static because a lambda without captures can still reach these two.
    static TimberElement* seen = nullptr;
    static double seen_length = 0;
    Fastener_Layout_Hooks().regenerate_positions = [](TimberElement& e, double length) {
        seen = &e;
        seen_length = length;
    };
    Relayout_Merged_Bar_Fasteners(Bar_At_Index(1));
    // Puts the empty hooks back so that no later test calls this lambda.
    Fastener_Layout_Hooks() = FastenerLayoutHooks{};
    // The call names the second bar, but the hook gets the element of the bar before it, with 1.5
    // + 2.5 = 4 m as the length.
    EXPECT_EQ(seen, Bar_At_Index(0)->element.get());
    EXPECT_DOUBLE_EQ(seen_length, 4.0);
}
