// The ranges the sheets hold their inputs to: the bounds, and numbers that
// are not finite, which lie outside every range.
#include "sheetdata/input_ranges.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

TEST(InputRanges, BoundsAndNumbersThatAreNotFinite) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        bool min_exclusive;
        const char* expected;  // empty: within
    };
    const Case cases[] = {
        {0, false, ""},
        {10000, false, ""},
        {0, true, "h = 0 mm (erlaubt: über 0 bis 10000 mm)"},
        {-1, false, "h = -1 mm (erlaubt: ab 0 bis 10000 mm)"},
        {10000.5, false, "h = 10000.5 mm"},
        {nan, false, "h = nan mm"},
        {nan, true, "h = nan mm"},
        {inf, false, "h = inf mm"},
        {-inf, false, "h = -inf mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string text = First_Value_Out_Of_Range({{"h", c.value, 0, c.min_exclusive, 10000, "mm"}});
        if (*c.expected == '\0')
            EXPECT_EQ(text, "");
        else
            EXPECT_EQ(text.rfind(c.expected, 0), 0u) << text;
    }
    // The first value outside its range is named.
    EXPECT_EQ(First_Value_Out_Of_Range({{"a", 1, 0, false, 2, "m"}, {"b", 3, 0, false, 2, "m"}, {"c", -1, 0, false, 2, "m"}})
                  .rfind("b = 3 m", 0),
              0u);
}

// The section of the settings sheet: what the variant's page shows.
TEST(InputRanges, SettingsTakeTheDimensionsTheirPageShows) {
    ComponentSettings s;
    s.section_width = 140;
    s.section_height = 280;
    EXPECT_EQ(Settings_Input_Out_Of_Range(s), "");
    s.section_height = 0;
    EXPECT_NE(Settings_Input_Out_Of_Range(s), "");
    // A CLT floor takes its thickness from its product.
    s.Component_Variant = VARIANT_FLOOR;
    s.floor_kind = 0;
    EXPECT_EQ(Settings_Input_Out_Of_Range(s), "");
    s.floor_kind = -1;
    EXPECT_NE(Settings_Input_Out_Of_Range(s), "");
    // Built-up sections: the parts, 0 for a part the kind does not have.
    s.Component_Variant = VARIANT_BUILT_UP;
    s.section_kind = 3;  // T: web (part 0) under a flange (part 1)
    s.part_width = {80, 240, 0};
    s.part_height = {200, 40, 0};
    s.part_effective_width = {0, 240, 0};
    EXPECT_EQ(Settings_Input_Out_Of_Range(s), "");
    s.part_height[2] = -1;
    EXPECT_NE(Settings_Input_Out_Of_Range(s), "");
}

// A built-up section the program cannot check is questioned, naming the
// field by its part: a new T starts with every dimension 0, a web of width
// 0 carries nothing, and a flange of effective width 0 drops out of the
// section.
TEST(InputRanges, BuiltUpPartsNeedTheirDimensions) {
    struct Case {
        int kind;
        std::array<double, 3> b, h, bef;
        const char* expected;  // empty: the section can be checked
    };
    const Case cases[] = {
        {3, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, "Breite b (Steg) = 0 mm (erlaubt: über 0 bis 10000 mm)"},
        {3, {0, 240, 0}, {200, 40, 0}, {0, 240, 0}, "Breite b (Steg) = 0 mm"},
        {3, {80, 240, 0}, {200, 0, 0}, {0, 240, 0}, "Höhe h (Gurt oben) = 0 mm"},
        {3, {80, 240, 0}, {200, 40, 0}, {0, 0, 0}, "Breite bef (Gurt oben) = 0 mm"},
        {5, {80, 240, 240}, {200, 40, 40}, {0, 240, 0}, "Breite bef (Gurt unten) = 0 mm"},
        {2, {100, 100, 100}, {60, 0, 60}, {100, 100, 100}, "Höhe h (Querschnitt oben) = 0 mm"},
        {0, {100, 0, 0}, {0, 0, 0}, {100, 0, 0}, "Höhe h (Querschnitt) = 0 mm"},
        {0, {100, 0, 0}, {200, 0, 0}, {0, 0, 0}, ""},
        {5, {80, 240, 200}, {200, 40, 30}, {0, 240, 200}, ""},
    };
    for (const Case& c : cases) {
        ComponentSettings s;
        s.Component_Variant = VARIANT_BUILT_UP;
        s.section_kind = c.kind;
        s.part_width = c.b;
        s.part_height = c.h;
        s.part_effective_width = c.bef;
        const std::string text = Settings_Input_Out_Of_Range(s);
        SCOPED_TRACE(text);
        if (*c.expected == '\0')
            EXPECT_EQ(text, "");
        else
            EXPECT_EQ(text.rfind(c.expected, 0), 0u);
    }
}

// The bars of a split: every piece longer than 1 cm; a cut on another cut or
// on an end makes no piece.
TEST(InputRanges, SplitPiecesLongerThanOneCentimetre) {
    struct Case {
        std::vector<double> cuts;
        double length;
        const char* expected;  // empty: every piece is long enough
    };
    const Case cases[] = {
        {{}, 3.0, ""},
        {{1.0, 2.0}, 3.0, ""},
        {{1.0, 1.0, 3.0}, 3.0, ""},                            // repeated cut, cut at the end
        {{1.0, 1.005}, 3.0, "Abschnittslänge = 0.005 m"},       // a row of 5 mm
        {{2.995}, 3.0, "Abschnittslänge = 0.005 m"},            // the rest
        {{0.01}, 3.0, "Abschnittslänge = 0.01 m"},              // the node tolerance itself
    };
    for (const Case& c : cases) {
        const std::string text = Split_Pieces_Out_Of_Range(c.cuts, c.length);
        if (*c.expected == '\0')
            EXPECT_EQ(text, "");
        else
            EXPECT_EQ(text.rfind(c.expected, 0), 0u) << text;
    }
}
