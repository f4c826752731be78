// The plot and CAD exchange file: setter limits, the two header variants and
// the paper frame.

#include "printlist/plot_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The search resumes one character past each hit, so overlapping occurrences count as well.
int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The plot state is shared by all tests, so it is reset on both sides of each one: a pen or colour
// count set here reaches neither the next test nor another suite.
class PlotFileTest : public ::testing::Test {
protected:
    void SetUp() override { Plot_Reset_State(); }
    void TearDown() override { Plot_Reset_State(); }
};

TEST_F(PlotFileTest, SettersClampToTheTables) {
    struct Case {
        void (*set)(int);
        int value, stored;
        int PlotFileState::*field;
    };
    // Values out of range move to the nearest end: pen 50 is stored as 41, linetype 7 as 3, font
    // -2 as 0.
    const Case cases[] = {
        {Set_Plot_Pen, -3, 0, &PlotFileState::pen},       {Set_Plot_Pen, 50, 41, &PlotFileState::pen},
        {Set_Plot_Linetype, 7, 3, &PlotFileState::line_type}, {Set_Plot_Font, -2, 0, &PlotFileState::font},
        {Set_Plot_Font, 12, 11, &PlotFileState::font},
    };
    for (const auto& c : cases) {
        c.set(c.value);
        EXPECT_EQ(Plot_State().*c.field, c.stored) << c.value;
    }
    EXPECT_EQ(Set_Plot_Filling(50), 17);
    // Unlike a negative pen or font, filling -1 is kept and not raised to 0.
    EXPECT_EQ(Set_Plot_Filling(-1), -1);
    EXPECT_EQ(Plot_State().filling, -1);
    // No file open: no layer line, closing writes nothing and answers 0.
    Set_Plot_Layer(3);
    EXPECT_EQ(Close_Plot_File(), 0);
}

TEST_F(PlotFileTest, ColourHeaderWithSevenColours) {
    // The count must be set before the header is written, since the colour and pen tables follow
    // from it: 7 colours give 56 pens, 8 for each, numbered 0 to 55.
    Plot_Colour_Count() = 7;
    KavStream s;
    Write_Plot_Header_Colour(&s, "Titel", 0, 0, 10, 5);
    const std::string& t = s.Text();
    // rfind from position 0 can match only at the start, so this checks the very first lines of
    // the file.
    EXPECT_EQ(t.rfind("tolv-Hestaron (1.0)A\nTitel\n10.000000 5.000000\n0\n\n*TABLES\n-colors 7\n", 0), 0u);
    EXPECT_NE(t.find("\n6  20 20 20\n7  40 40 40\n-pens 56\n"), std::string::npos);
    EXPECT_NE(t.find("-fillings 24\n"), std::string::npos);
    EXPECT_NE(t.find(" 55  0.020000 7\n"), std::string::npos);   // the last pen of colour 7
    EXPECT_NE(t.find(" 0 \xAE 0.18  normal  \xAF 0 0 1.800000 0.700000 3.000000 0.000000 1\n"), std::string::npos);
    EXPECT_NE(t.find(" 11 \xAE 1.0   kursiv  \xAF 0 1 10.000000"), std::string::npos);
    // The literal is split after \xAE because the F of "Folie" is a hex digit and would be read as
    // part of the escape.
    EXPECT_NE(t.find("2 \xAE" "Folie 3\xAF 1 1 \xAEVerma\xE1ung\xAF\n"), std::string::npos);
    EXPECT_EQ(count_of(t, "*EOT\n"), 1);
}

TEST_F(PlotFileTest, GreyHeaderAlwaysFiveColours) {
    Plot_Colour_Count() = 9;
    KavStream s;
    Write_Plot_Header_Grey(&s, "G", 0, 0, 1, 1);
    const std::string& t = s.Text();
    // The grey header overwrites the 9 set above with its own 5.
    EXPECT_EQ(Plot_Colour_Count(), 5);
    EXPECT_NE(t.find("-colors 5\n"), std::string::npos);
    EXPECT_NE(t.find("-pens 43\n"), std::string::npos);
    // The 43 pens are numbered from 0, so 42 is the last, and the blank line ends the table.
    EXPECT_NE(t.find(" 41  0.020000 5\n 42  0.0001 5\n\n"), std::string::npos);
    EXPECT_NE(t.find("-linetypes 5\n"), std::string::npos);
    EXPECT_NE(t.find("-fillings 8\n"), std::string::npos);
    EXPECT_NE(t.find("  11 \xAE 1.00  kursiv  \xAF"), std::string::npos);
}

TEST_F(PlotFileTest, FrameOfTheDrawingRectangle) {
    KavStream s;
    // (2, 1)–(12, 5) at angle 0 and scale 2: sizes 20 and 8, 1:50, origin −4, −2.
    EXPECT_EQ(Open_Plot_File_Colour(&s, 2, 1, 12, 5, 2, 0, "Plan %d", 1), 0);
    // This has to stay a reference: the layer and closing lines written further down are looked up
    // through it.
    const std::string& t = s.Text();
    // Sizes are the side lengths times the scale: (12 - 2) * 2 = 20 and (5 - 1) * 2 = 8.
    EXPECT_NE(t.find("Plan 1\n20.000000 8.000000\n"), std::string::npos);
    EXPECT_NE(t.find(" 0 \xAE" "1:50\xAF 50 0 -4.000000 -2.000000 0 0.0 0.0 0 0.0 0.0\n"), std::string::npos);
    EXPECT_NE(t.find("*ENTITIES\n-setcoorsys 0\n-setlayer 0\n"), std::string::npos);
    // Layer 7 reaches the file as 4.
    Set_Plot_Layer(7);
    EXPECT_NE(t.find("-setlayer 4\n"), std::string::npos);
    EXPECT_EQ(Close_Plot_File(), 0);
    EXPECT_EQ(t.substr(t.size() - 6), "*EOI\n\n");
    // Closing must drop the pointer, as the stream is a local of this test and the state outlives
    // it.
    EXPECT_EQ(Plot_State().output, nullptr);
    // A null stream: the title's length only.
    EXPECT_EQ(Open_Plot_File_Grey(nullptr, 0, 0, 1, 1, 1, 0, "%s", "abc"), 3);
}

}  // namespace
