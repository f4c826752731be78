/*
 * Checks the text tools in two groups. The first calls pure functions on strings: cutting,
 * splitting, trimming, German number words, number lists and codes at the end of a name. The
 * second draws on the emulated screen and then looks at single pixels, so its fixture starts the
 * graphics mode afresh for each test. Texts with umlauts are written as UTF-8 and passed through
 * Cp850 where the functions work in code page 850.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text_tools.h"
#include "platform/codepage.h"
#include "platform/screen.h"

TEST(TextTools, Pieces) {
    EXPECT_EQ(Scratch_Prefix("abcdef", 2), "ab");
    // A count larger than the text gives the whole text, at either end; a negative one gives
    // nothing.
    EXPECT_EQ(Scratch_Prefix("ab", 5), "ab");
    EXPECT_EQ(Scratch_Suffix("abcdef", 2), "ef");
    EXPECT_EQ(Scratch_Suffix("ab", 5), "ab");
    EXPECT_EQ(Scratch_Suffix("ab", -1), "");
    // The last character belongs to the piece.
    EXPECT_EQ(Scratch_Substring("abcdef", 2, 10), "cdef");
    // The first number is the start, counted from 0, the second how many characters: those at 2
    // and 3.
    EXPECT_EQ(Scratch_Substring("abcdef", 2, 2), "cd");
    EXPECT_EQ(Scratch_Substring("abcdef", 5, 10), "f");
    // A start equal to the length is already outside and gives no text at all, which differs from
    // an empty piece.
    EXPECT_EQ(Scratch_Substring("abcdef", 6, 1), std::nullopt);
    EXPECT_EQ(Scratch_Substring("abcdef", -1, 1), std::nullopt);
}

TEST(TextTools, WordsAndSearch) {
    int count = -1;
    std::vector<std::string> words;
    EXPECT_EQ(Split_Words("  a  bc ", count, words), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(words, (std::vector<std::string>{"a", "bc"}));
    // Without a word the outputs keep their old contents, so the result has to be looked at before
    // the count.
    EXPECT_EQ(Split_Words("   ", count, words), 0);
    EXPECT_EQ(count, 2);   // untouched
    EXPECT_EQ(Count_Words("\tein zwei\ndrei "), 3);

    EXPECT_EQ(Find_Text_From(0, "abcabc", "bc"), 1);
    // The position counts from the beginning of the text, not from where the search started: 4,
    // not 2.
    EXPECT_EQ(Find_Text_From(2, "abcabc", "bc"), 4);
    EXPECT_EQ(Find_Text_From(6, "abcabc", "c"), -1);
    // A start at the end (6) is an ordinary miss with -1, but one beyond it (7) gives 0, the same
    // number as a hit on the first character.
    EXPECT_EQ(Find_Text_From(7, "abcabc", "c"), 0);
}

TEST(TextTools, EditingInPlace) {
    struct Trim { std::string in, out; int removed; };
    for (const auto& c : std::vector<Trim>{{"ab  ", "ab", 2}, {"   ", "", 3}, {"ab", "ab", 0}, {"", "", 0}}) {
        std::string t = c.in;
        EXPECT_EQ(Trim_Trailing_Blanks(t), c.removed) << c.in;
        EXPECT_EQ(t, c.out);
    }
    struct Strip { std::string in, out; };
    // A line end goes only together with blanks before it: "ab \n" loses both, "ab\n" loses
    // nothing, and "ab\n \n" stops at the first line end.
    for (const auto& c : std::vector<Strip>{{"ab  ", "ab"}, {"ab \n", "ab"}, {"ab\n", "ab\n"}, {"ab\n \n", "ab\n"},
                                            {"a b", "a b"}}) {
        std::string t = c.in;
        Strip_Trailing_Blanks(t);
        EXPECT_EQ(t, c.out) << c.in;
    }
    std::string s = " a \t\n b  ";
    // Each run of white space becomes one blank, at the edges too, and the new length is returned.
    EXPECT_EQ(Squeeze_Whitespace(s), 5u);
    EXPECT_EQ(s, " a b ");
    EXPECT_EQ(Squeezed_Copy("x\r\n\ty"), "x y");

    int count = -1;
    EXPECT_EQ(Replace_Char_With_Text("a,b,c", ',', ", ", count), "a, b, c");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Replace_Char_With_Text("abc", ',', "x", count), "abc");
    EXPECT_EQ(count, 0);

    std::string pad = "abcdef";
    // Despite the name the text is also cut: the result has exactly the width asked for.
    Pad_With_Blanks(pad, 4);
    EXPECT_EQ(pad, "abcd");
    pad = "ab";
    Pad_With_Blanks(pad, 4);
    EXPECT_EQ(pad, "ab  ");

    char dest[5] = {'x', 'x', 'x', 'x', 'x'};
    // Of the three places one is kept for the closing zero, so two characters fit.
    Copy_String_Bounded(std::span<char>(dest, 3), "abc");
    EXPECT_STREQ(dest, "ab");
    Copy_String_Bounded(dest, "a");
    // The places behind the text are filled with zeros up to the end of the span; the x bytes at
    // the end of the array are gone.
    EXPECT_EQ(std::string(dest, 5), std::string("a\0\0\0\0", 5));
    // A null source leaves the buffer as it is.
    Copy_String_Bounded(dest, nullptr);
    EXPECT_EQ(dest[0], 'a');

    std::string coded = "a b\nc\rd";
    Encode_Blank_Codes(coded);
    // Blank, line end and carriage return each get a byte of their own, so decoding restores the
    // text exactly. The literal is split because b, c and d would be read as further hex digits.
    EXPECT_EQ(coded, "a\xFE" "b\xFD" "c\xFC" "d");
    Decode_Blank_Codes(coded);
    EXPECT_EQ(coded, "a b\nc\rd");
}

TEST(TextTools, GermanNumberWords) {
    struct Case { int n; const char* words; };
    // The number is worked off in groups of three digits: 2147483647 is 2 milliards, 147 millions,
    // 483 thousands and 647. Within a group the units come before the tens, as in 21.
    const Case cases[] = {
        {0, "Null"},
        {1, "Eins"},
        {16, "Sechszehn"},
        {21, "Einundzwanzig"},
        {30, "Dreissig"},
        {55, "Fünfundfünfzig"},
        {101, "Einhunderteins"},
        {999, "Neunhundertneunundneunzig"},
        {1000, "Eintausend"},
        {2012, "Zweitausendzwölf"},
        {1000000, "Einemillion"},
        {2000000, "Zweimillionen"},
        {1000001, "Einemillioneins"},
        {1000000000, "Einemilliarde"},
        {2147483647, "Zweimilliardeneinhundertsiebenundvierzigmillionenvierhundertdreiundachtzigtausendsechshundertsiebenundvierzig"},
    };
    for (const auto& c : cases) EXPECT_EQ(Number_In_Words(c.n), Cp850(c.words)) << c.n;
    EXPECT_EQ(Number_Word(1, 0), "ein");
    // Each word table has its own range; a number outside it gives the error text, never a
    // neighbouring word.
    EXPECT_EQ(Number_Word(20, 0), "-Fehler-");
    EXPECT_EQ(Tens_Word(100), "-Fehler-");
    EXPECT_EQ(Number_In_Words(-5), "-Fehler-");
    // Zero is empty here so that 2000000 ends after its millions; "Null" is added only for the
    // number 0 as a whole.
    EXPECT_EQ(Number_Words_Below_Million(0), "");
    EXPECT_EQ(Cp850("fünf"), "f\x81nf");
    EXPECT_EQ(Count_Word(0), "keiner");
    EXPECT_EQ(Count_Word(5), Cp850("fünf"));
    // Words are used for small counts only; 12 has a word in the tables above and still comes as
    // digits.
    EXPECT_EQ(Count_Word(12), "12");
}

TEST(TextTools, IntegerLists) {
    struct Case { std::vector<int> values; const char* text; };
    // The last value is kept out of the runs and stands alone behind "und": {1, 2, 3, 4} gives "1
    // bis 3 und 4". The values before it are joined even when a run has just two, as in "1 bis 2
    // und 5".
    const std::vector<Case> cases = {
        {{}, ""},
        {{7}, "7"},
        {{3, 9}, "3 und 9"},
        {{1, 2, 5}, "1 bis 2 und 5"},
        {{1, 2, 3, 4}, "1 bis 3 und 4"},
        {{1, 2, 3, 7, 8, 9, 10, 12}, "1 bis 3, 7 bis 10 und 12"},
        {{4, 5}, "4 und 5"},
        {{-3, -2, -1, 5}, "-3 bis -1 und 5"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format_Int_List(c.values), c.text);
}

TEST(TextTools, TrailingCodes) {
    const TrailingCode full = Parse_Trailing_Code("Stab 12/3/abcd");
    EXPECT_EQ(full.first, 12);
    EXPECT_EQ(full.second, 3);
    EXPECT_EQ(full.code, "abc");
    const TrailingCode none = Parse_Trailing_Code("Stab12/3/ab");
    EXPECT_EQ(none.first, 0);
    EXPECT_EQ(none.second, 0);
    EXPECT_EQ(none.code, "???");
    const TrailingCode partial = Parse_Trailing_Code("Stab 4-x");
    EXPECT_EQ(partial.first, 4);
    EXPECT_EQ(partial.second, 0);
    EXPECT_EQ(Parse_Trailing_Code("ab ").first, 0);   // a blank at the end does not count

    // The second number is compared first: 5 against 4 decides, although 1 is less than 9. Then
    // come the first number and last the letters.
    EXPECT_EQ(Compare_Trailing_Codes("a 1/5/x", "b 9/4/x"), 1);
    EXPECT_EQ(Compare_Trailing_Codes("a 1/4/x", "b 2/4/x"), -1);
    EXPECT_EQ(Compare_Trailing_Codes("a 2/4/x", "b 2/4/y"), -1);
    EXPECT_EQ(Compare_Trailing_Codes("a 2/4/x", "b 2/4/x"), 0);
}

namespace {

class TextDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Screen();
        Init_Grafik_Mode();
        // Drawing takes a colour number of the screen, while Red() compares the RGB value that the
        // pixel shows.
        red = Nearest_RGB_Color(255, 0, 0);
    }
    void TearDown() override { Reset_Screen(); }
    static bool Red(int x, int y) { return Screen_Pixel(x, y) == 0xFF0000; }
    // Red pixels in the rectangle.
    static int Red_In(int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += Red(x, y);
        return n;
    }
    int red = 0;
};

TEST_F(TextDrawing, WidthInAFontIgnoresBoldAndAddsThree) {
    Pop_RFont(FONT_NORMAL);
    const int plain = Text_Width("Auflager");
    Push_RFont();
    const int font = Current_RFont();
    EXPECT_GT(plain, 0);
    // The bold bit does not change the measured width; the 3 is a fixed addition, as the empty
    // text shows.
    EXPECT_EQ(Text_Width_In_Font("Auflager", FONT_NORMAL | FONT_BOLD_BIT), plain + 3);
    EXPECT_EQ(Text_Width_In_Font("", FONT_NORMAL), 3);
    EXPECT_EQ(Current_RFont(), font);  // the font is given back
}

TEST_F(TextDrawing, TextsInAFont) {
    const int font = Current_RFont();
    Draw_Text_In_Font(100, 100, FONT_NORMAL, red, 1 | 32, "Feld 1");  // left, bottom on the point
    EXPECT_GT(Red_In(100, 85, 160, 100), 0);
    // Nothing may lie left of the anchor, which shows that x = 100 is the left edge of the text.
    EXPECT_EQ(Red_In(0, 0, 99, 200), 0);
    EXPECT_EQ(Current_RFont(), font);
    Draw_Text_In_Font(300, 100, FONT_NORMAL, red, 1 | 32, nullptr);
    EXPECT_EQ(Red_In(300, 80, 400, 110), 0);
    Draw_Rotated_Text_In_Font(300, 300, FONT_NORMAL, red, 2 | 16, Cp850("Stütze").c_str(), 90);
    EXPECT_GT(Red_In(250, 280, 350, 320), 0);
    EXPECT_EQ(Current_RFont(), font);
}

TEST_F(TextDrawing, DoubleLinesAndUnderlines) {
    const DrawOrigin area{200, 300};
    Add_Double_Line(area, 10, 20, 50, red);
    // The origin is added to the offsets: 200 + 10 and 300 + 20. Both ends are drawn, 210 to 260,
    // on the two rows 320 and 321.
    EXPECT_TRUE(Red(210, 320) && Red(260, 320) && Red(210, 321) && Red(260, 321));
    EXPECT_FALSE(Red(210, 322) || Red(210, 319) || Red(261, 320) || Red(209, 320));

    // Measured with the text as it looks after formatting, since the underline is as long as that
    // and not as "Lasten %d".
    const int width = Text_Width_In_Font("Lasten 3", FONT_NORMAL | FONT_BOLD_BIT);
    struct Case {
        int type, y;
        bool first, second;
    };
    for (const Case& c : {Case{1, 100, true, false}, Case{2, 200, true, true}, Case{0, 300, false, false}}) {
        Add_Underlined_Text(area, 10, c.y, FONT_NORMAL | FONT_BOLD_BIT, red, c.type, "Lasten %d", 3);
        const int y = area.y + c.y;
        EXPECT_GT(Red_In(area.x + 10, y - 12, area.x + 10 + width, y), 0) << c.type;  // the text
        // Only the two ends of each underline are looked at: the first lies 5 rows below the
        // anchor, the second 6.
        EXPECT_EQ(Red(area.x + 10, y + 5) && Red(area.x + 10 + width, y + 5), c.first) << c.type;
        EXPECT_EQ(Red(area.x + 10, y + 6) && Red(area.x + 10 + width, y + 6), c.second) << c.type;
        EXPECT_FALSE(Red(area.x + 11 + width, y + 5)) << c.type;
        EXPECT_FALSE(Red(area.x + 10, y + 7)) << c.type;
    }
}

}  // namespace
