#include <cstring>
#include <string>
#include <vector>

#include "platform/tools.h"
#include "ui/text_editor.h"
#include "ui/ui_fixture.h"

namespace {

// A layout in the fixed font, where n characters are n × 8 − 3 pixels wide.
std::vector<std::string> lines_of(const char* text, int usable) {
    std::vector<char> buffer(text, text + std::strlen(text) + 1);
    TextEditState s;
    s.font = 0;
    s.buffer = buffer.data();
    s.max_length = static_cast<int>(buffer.size());
    Set_Current_Text_Editor(&s);
    Editor_Layout(s, usable);
    Set_Current_Text_Editor(nullptr);
    std::vector<std::string> lines;
    for (std::size_t k = 0; k + 1 < s.lines.size(); ++k)
        lines.emplace_back(buffer.data() + s.lines[k], static_cast<std::size_t>(s.lines[k + 1] - s.lines[k]));
    return lines;
}

TEST(TextEditorLayout, FixedFontCountsEightPixelCells) {
    TextEditState s;
    s.font = 0;
    Set_Current_Text_Editor(&s);
    EXPECT_EQ(Editor_Text_Prefix_Width("0123456789", 10), 77);
    Set_Current_Text_Editor(nullptr);
}

TEST(TextEditorLayout, LinesBreakAtBlanksOrAfterTheFirstCharacterThatDoesNotFit) {
    // Usable 77 pixels: 10 characters fit, 11 do not.
    EXPECT_EQ(lines_of("0123456789\n", 77), (std::vector<std::string>{"0123456789\n"}));
    EXPECT_EQ(lines_of("abcdefghijklmnop\n", 77), (std::vector<std::string>{"abcdefghijk", "lmnop\n"}));
    EXPECT_EQ(lines_of("aaaa bbbb cccc\n", 77), (std::vector<std::string>{"aaaa bbbb ", "cccc\n"}));
    // A line feed right behind the characters that fit stays on the line.
    EXPECT_EQ(lines_of("abcdefghijk\nz\n", 77), (std::vector<std::string>{"abcdefghijk\n", "z\n"}));
    EXPECT_EQ(lines_of("a\n\nb\n", 77), (std::vector<std::string>{"a\n", "\n", "b\n"}));
}

class TextEditorTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        slot = Define_View_Area(0, 0, 400, 300, 0, 0);
        std::memset(buffer, 0, sizeof buffer);
    }
    void Add(const char* text, int max_length) {
        std::strcpy(buffer, text);
        Add_Text_Editor_to_View_Area(slot, 10, 10, 210, 110, buffer, max_length, BLACK_CI, WHITE_CI, 1, nullptr);
        Update_View_Area(slot);
    }
    // Clicks into the box at (x, y), then the script's further entries.
    void Edit(int x, int y, const std::string& more) {
        Set_Script_Text("click " + std::to_string(x) + " " + std::to_string(y) + "\n" + more);
        EXPECT_EQ(Handle_View_Area_Event(slot), 0);
        EXPECT_EQ(Current_Text_Editor(), nullptr);
    }
    int slot = -1;
    char buffer[256];
};

// The editor's state as the editing mode sets it up for the box at screen
// (10, 10)-(210, 110), laid out and drawn.
TextEditState& Opened(int slot, ViewAreaItem*& item) {
    item = View_Area_Record(slot)->items.back().get();
    TextEditState& s = *item->editor;
    s.left = 10;
    s.top = 10;
    s.right = 210;
    s.bottom = 110;
    s.background = item->aux2;
    s.text_colour = item->colour;
    Editor_Draw_Text(item, 10, 10, 210, 110);
    return s;
}

int rgb(int colour) {
    int r, g, b;
    pxQCR(colour, &r, &g, &b);
    return (r << 16) | (g << 8) | b;
}

TEST_F(TextEditorTest, CaretIsABlueLineTwoPixelsBehindTheCharactersBeforeIt) {
    Add("abc\nxy\n", 50);
    Set_View_Area_Editor_Font(slot, 0);  // n characters: n × 8 − 3 pixels
    ViewAreaItem* item = nullptr;
    TextEditState& s = Opened(slot, item);
    Set_Current_Text_Editor(&s);
    const int blue = rgb(Nearest_RGB_Color(0, 0, 255));
    // At the first line's start: x = left + 7, baseline top + 16, from
    // baseline − 10 to baseline + 4.
    s.caret = 0;
    Editor_Draw_Caret(&s);
    EXPECT_EQ(Screen_Pixel(17, 16), blue);
    EXPECT_EQ(Screen_Pixel(17, 30), blue);
    EXPECT_NE(Screen_Pixel(17, 15), blue);
    EXPECT_NE(Screen_Pixel(17, 31), blue);
    // Behind "xy" of the second line: x = 17 + (2 × 8 − 3) + 2, baseline 40.
    s.caret = 6;
    Editor_Draw_Caret(&s);
    EXPECT_EQ(s.caret_x, 32);
    EXPECT_EQ(Screen_Pixel(32, 30), blue);
    EXPECT_EQ(Screen_Pixel(32, 44), blue);
    EXPECT_EQ(Screen_Pixel(17, 20), rgb(WHITE_CI));  // the old caret erased
    // Drawing the text fills over the caret: it counts as not drawn.
    Editor_Draw_Text(item, 10, 10, 210, 110);
    EXPECT_EQ(s.caret_x, 0);
    Set_Current_Text_Editor(nullptr);
}

TEST_F(TextEditorTest, IndicatorsShowTheFillAndTheShownLines) {
    std::string text;
    for (int i = 0; i < 20; ++i) text += "Zeile " + std::to_string(i) + "\n";  // 170 characters
    Add(text.c_str(), 250);
    ViewAreaItem* item = nullptr;
    TextEditState& s = Opened(slot, item);
    Editor_Draw_Indicators(&s);
    // Fill gauge: 12 ... 12 + trunc(170 / 250 × 193) = 143, y 107 ... 108.
    const int pink = rgb(Nearest_RGB_Color(255, 140, 140)), green = rgb(Nearest_RGB_Color(88, 199, 143));
    EXPECT_EQ(Screen_Pixel(143, 107), pink);
    EXPECT_NE(Screen_Pixel(144, 107), pink);
    // 21 line starts, 5 visible lines, first line 0: 12 ... 12 + trunc(6 / 20 × 96) = 40.
    EXPECT_EQ(Screen_Pixel(207, 12), green);
    EXPECT_EQ(Screen_Pixel(207, 40), green);
    EXPECT_NE(Screen_Pixel(207, 41), green);
    // First line 14: 12 + trunc(14 / 20 × 96) = 79 ... 12 + 96 = 108.
    s.first_line = 14;
    Editor_Draw_Text(item, 10, 10, 210, 110);
    Editor_Draw_Indicators(&s);
    EXPECT_NE(Screen_Pixel(207, 78), green);
    EXPECT_EQ(Screen_Pixel(207, 79), green);
    EXPECT_EQ(Screen_Pixel(207, 108), green);
}

TEST_F(TextEditorTest, DeleteAtTheLastCharacterDoesNothingBackspaceDoes) {
    Add("abc\n", 50);
    // A click below the last line puts the caret on the last character.
    Edit(100, 100, "key Delete\nkey Backspace");
    EXPECT_STREQ(buffer, "ab\n");
}

TEST_F(TextEditorTest, SelectAllThenTypingKeepsTheLastCharacter) {
    Add("Hallo Welt\nzweite Zeile\n", 50);
    Edit(30, 25, "key Ctrl+A\ntype x");
    EXPECT_STREQ(buffer, "x\n");
}

TEST_F(TextEditorTest, PasteStopsAtTheMaximumLength) {
    Add(std::string(44, 'a').append("\n").c_str(), 50);
    VURSetClipboardText(std::string(100, 'b').c_str());
    Edit(12, 25, "key Ctrl+V");
    EXPECT_EQ(std::strlen(buffer), 50u);
    EXPECT_EQ(std::string(buffer).find('b'), 0u);  // inserted before the caret at the start
    EXPECT_EQ(std::string(buffer).substr(0, 6), "bbbbba");
}

TEST_F(TextEditorTest, TypingEnterInsertsALineFeedAndHomeEndMoveInTheLine) {
    Add("abc\n", 50);
    Edit(12, 25, "key End\ntype X\nkey Home\nkey Enter\nkey Ctrl+End\ntype Y");
    EXPECT_STREQ(buffer, "\nabcXY\n");
}

TEST_F(TextEditorTest, CutAndPasteMoveTheSelection) {
    Add("eins zwei\n", 50);
    Edit(12, 25, "key Ctrl+A\nkey Ctrl+X\nkey Ctrl+V\nkey Ctrl+V");
    EXPECT_STREQ(buffer, "eins zweieins zwei\n");
}

TEST_F(TextEditorTest, WheelStopsWhenTheLastLineIsShown) {
    std::string text;
    for (int i = 0; i < 20; ++i) text += "Zeile " + std::to_string(i) + "\n";
    Add(text.c_str(), 250);
    std::string wheels;
    for (int i = 0; i < 30; ++i) wheels += "wheel 50 50 -1\n";
    // visible lines (100 − 22) / 14 = 5 and 21 line starts: scrolling stops
    // at first line 14 (14 + 5 = 21 − 2); the caret went down with it.
    Edit(12, 25, wheels + "key Home\ntype Q");
    EXPECT_NE(std::string(buffer).find("\nQZeile 14\n"), std::string::npos) << buffer;
}

}  // namespace
