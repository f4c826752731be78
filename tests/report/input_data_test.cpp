// The input-data part: contents line and text blocks from the user's files,
// the scale of the section drawing, the order of the variants' chapters.

#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <string>
#include <vector>

#include "../support/print_selection.h"
#include "../support/test_folder.h"
#include "base/component_files.h"
#include "calc/calc_protocol.h"
#include "model/settings.h"
#include "platform/codepage.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "report/input_data.h"
#include "report/print_list.h"

namespace {

struct InputDataTest : ::testing::Test {
    Print_Selection selection;
    TestFolder folder;
    void SetUp() override {
        Reset_Component_Settings();
        Reset_Calc_Protocol_State();
        Kav_Writer_Reset_State();
        Set_Component_Identification((folder / "POS1").c_str());
    }
    void TearDown() override {
        Reset_Component_Settings();
        Reset_Calc_Protocol_State();
        Kav_Writer_Reset_State();
        Reset_Component_Files();
    }
};

TEST_F(InputDataTest, ContentsLineFromTheFirstTextBlock) {
    struct Case {
        const char* name;
        const char* file;  // null: no file
        std::string expected;
    } cases[] = {
        {"no file", nullptr, ""},
        {"a line end alone", "\nsecond\n", ""},
        {"a single character without line end", "A", ""},
        {"first line only", "Pfette 1\nmore\n", "#CONTENTS\n Pfette 1\n"},
        {"line end added", "Pfette", "#CONTENTS\n Pfette\n"},
        // Escape and quote bytes of the user's text are replaced.
        {"user bytes", "a\xCE" "b \xAEq\xAF\n", "#CONTENTS\n a+b \"q\"\n"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(folder / "POS1_TX0.LST");
        if (c.file) Write_All(folder / "POS1_TX0.LST", c.file);
        KavStream out;
        Dru_Print_Text_Block(&out, 0);
        EXPECT_EQ(out.Text(), c.expected) << c.name;
    }
}

TEST_F(InputDataTest, TextBlocksAsTables) {
    KavStream missing;
    Dru_Print_Text_Block(&missing, 2);
    EXPECT_EQ(missing.Text(), "#SETLAYOUT\n4114\n#SHOWTABLE\n0 0 0\n0 0 -1 -1\n#END_OF_TEXT\n");
    Write_All(folder / "POS1_TX1.LST", "Zeile 1\n\xCE" "b fett\nohne Ende");
    KavStream out;
    Dru_Print_Text_Block(&out, 1);
    EXPECT_EQ(out.Text(),
              "#SETLAYOUT\n4114\n#SHOWTABLE\n0 0 0\n0 0 -1 -1\n Zeile 1\n +b fett\n ohne Ende\n#END_OF_TEXT\n");
    KavStream other;
    Dru_Print_Text_Block(&other, 4);
    EXPECT_EQ(other.Text(), "");
}

TEST(SectionScale, FixedPointAndTable) {
    // 30 x 40 cm: b governs, s' = 0.1618, the first table entry 1/q <= s' is 1:7.
    const SectionScale s = Section_Drawing_Scale(30.0, 40.0, 2, 2);
    // Independent: s = 9 / (2.4 / s + 40.8) solved in closed form, s = (9 - 2.4) / 40.8.
    EXPECT_NEAR(s.fitted, 6.6 / 40.8, 1e-4);
    EXPECT_NEAR(s.fitted, 0.1618, 5e-5);
    EXPECT_EQ(s.q, 7.0);
    EXPECT_TRUE(s.from_table);
    // 20 x 60 cm with a third row below: s = (9 - 3.0) / 61.2, 1:15.
    const SectionScale t = Section_Drawing_Scale(20.0, 60.0, 3, 2);
    EXPECT_NEAR(t.fitted, 6.0 / 61.2, 1e-4);
    EXPECT_EQ(t.q, 15.0);
    // A section of several hundred metres fits no table entry: the computed scale.
    const SectionScale huge = Section_Drawing_Scale(90000.0, 90000.0, 2, 2);
    EXPECT_FALSE(huge.from_table);
    EXPECT_GT(huge.q, 10000.0);
    EXPECT_LE(1.0 / huge.q, huge.fitted);
}

// Each variant's material rows and system chapters, in that order, and none
// of another variant's (an empty beam: the writers print their defaults).
TEST_F(InputDataTest, ChaptersByVariant) {
    struct Case {
        int variant, kind;
        std::vector<const char*> in_order, absent;
    } cases[] = {
        {VARIANT_REINFORCED_BEAM, 0, {"Holzgüte Hauptträger", "Stababschnitte", "Lager"}, {"Holzgüte Steg", "Brettsperrholz"}},
        {VARIANT_BUILT_UP, 0, {"Holzgüte Steg", "Stababschnitte", "Lager"}, {"Obergurt", "Untergurt", "Brettsperrholz"}},
        {VARIANT_BUILT_UP, 4, {"Holzgüte Obergurt", "Holzgüte Steg", "Stababschnitte", "Verbindungsmittel", "Lager"},
         {"Untergurt", "Holzgüte Hauptträger"}},
        {VARIANT_BUILT_UP, 5, {"Holzgüte Obergurt", "Holzgüte Steg", "Holzgüte Untergurt", "Stababschnitte"}, {}},
        {VARIANT_FLOOR, 0, {"Hauptträger Brettsperrholz", "Stababschnitte", "Lager"}, {"Holzgüte"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.variant) + " " + std::to_string(c.kind));
        Component_Settings().Component_Variant = c.variant;
        Component_Settings().section_kind = c.kind;
        Component_Settings().Design_Norm = NORM_DIN1052;
        KavStream out;
        Dru_Print_Input_Data(&out, 16.0, 6.0, 0.5, 1);
        const std::string text = out.Text();
        std::size_t at = 0;
        for (const char* marker : c.in_order) {
            const std::size_t found = text.find(Cp850(marker), at);
            ASSERT_NE(found, std::string::npos) << marker << " missing or out of order";
            at = found;
        }
        for (const char* marker : c.absent) EXPECT_EQ(text.find(Cp850(marker)), std::string::npos) << marker;
    }
    // Not full: the layout, the headings and the contents line only.
    Write_All(folder / "POS1_TX0.LST", "Pfette\n");
    KavStream out;
    EXPECT_EQ(Dru_Print_Input_Data(&out, 16.0, 6.0, 0.5, 0), 0);
    EXPECT_EQ(out.Text(), "#SETLAYOUT\n4115\n#SETFLAGS\n 640\n#CONTENTS\n Pfette\n");
}

TEST_F(InputDataTest, BuiltUpCrossSectionBlock) {
    ComponentSettings& cs = Component_Settings();
    cs.Component_Variant = VARIANT_BUILT_UP;
    cs.section_kind = 0;
    cs.section_width = 30;
    cs.section_height = 40;
    cs.part_width = {30, 0, 0};
    cs.part_height = {40, 0, 0};
    KavStream out;
    Dru_Print_Input_Data(&out, 16.0, 6.0, 0.5, 1);
    const std::string& t = out.Text();
    // Ä 0x84, ß 0xE1, ö 0x94 in code page 850.
    EXPECT_NE(t.find("Haupttr\x84ger"), std::string::npos);
    EXPECT_NE(t.find("\xCE" "bSchnitt Ma\xE1stab 1: 7\xCE" "r"), std::string::npos) << t;
    EXPECT_NE(t.find(" Schnittgr\x94\xE1" "endefinition:\n"), std::string::npos);
    EXPECT_NE(t.find("27 0 2.5 %FONT%\\LOADDEF.OCM\n"), std::string::npos);
    // Not selected: no cross-section block.
    selection.only(Report_Print_Keys, [](int key) { return key != 1001; });
    KavStream none;
    Dru_Print_Input_Data(&none, 16.0, 6.0, 0.5, 1);
    EXPECT_EQ(none.Text().find("Schnitt"), std::string::npos);
}

// The dimension lines of the section drawing, in the order drawn: each part's
// widths and heights as the section kind lays them out (lengths in cm).
TEST_F(InputDataTest, SectionDrawingDimensionsEveryPart) {
    struct Case {
        const char* name;
        int kind;
        std::array<double, 3> b, e, h;
        std::vector<std::string> lengths;
    };
    const Case cases[] = {
        {"rectangle", 0, {30, 0, 0}, {30, 0, 0}, {40, 0, 0}, {"40", "30"}},
        {"web under a flange", 3, {12, 30, 0}, {12, 30, 0}, {24, 5, 0}, {"12", "24", "30", "5"}},
        // Top flange 20 (h 5), web 10 (h 30), bottom flange 16 (h 6).
        {"I section", 5, {10, 20, 16}, {10, 20, 16}, {30, 5, 6}, {"20", "5", "10", "30", "16", "6"}},
        // An effective top-flange width of 24 adds its outer pieces and their
        // dimension above the flange.
        {"I section, wider effective flange", 5, {10, 20, 16}, {10, 24, 16}, {30, 5, 6},
         {"20", "5", "24", "10", "30", "16", "6"}},
        // Webs 6 wide and 40 high, bottom flange 12 (h 4), top flange 12 (h 5):
        // clear height 31 between the flanges, overall width 24.
        {"box", 8, {6, 12, 12}, {6, 12, 12}, {40, 4, 5}, {"6", "6", "31", "40", "5", "12", "4", "24"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComponentSettings& cs = Component_Settings();
        cs.Component_Variant = VARIANT_BUILT_UP;
        cs.section_kind = c.kind;
        cs.part_width = c.b;
        cs.part_effective_width = c.e;
        cs.part_height = c.h;
        KavStream out;
        Dru_Print_Input_Data(&out, 16.0, 6.0, 0.5, 1);
        const std::string& t = out.Text();
        // The length text of a dimension: " 10 x y x y 210 " and the text in
        // its frame codes.
        std::vector<std::string> found;
        const std::regex text(" 210 \xAE([0-9]+)\xAF");
        for (auto it = std::sregex_iterator(t.begin(), t.end(), text); it != std::sregex_iterator(); ++it)
            found.push_back((*it)[1]);
        EXPECT_EQ(found, c.lengths);
    }
}

}  // namespace
