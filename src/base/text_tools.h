#pragma once
// Text tools: pieces of texts, splitting, trimming, squeezing and padding,
// the blank codes that let a text with blanks survive a "%s" read, German
// number words and integer lists, trailing codes ("Stab 12/3/abc"), and the
// measuring and drawing of texts in a font. Texts are code page 850 bytes.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/numeric.h"

// The first / last min(n, length) characters.
std::string Scratch_Prefix(std::string_view text, int n);
std::string Scratch_Suffix(std::string_view text, int n);
// The min(n, length − offset) characters from offset; nullopt when offset is
// at or behind the end (or negative).
std::optional<std::string> Scratch_Substring(std::string_view text, int offset, int n);

int Count_Words(std::string_view text);
// The words of the text (separated by white space); 0 with the outputs
// untouched when there is none, else 1.
int Split_Words(std::string_view text, int& count, std::vector<std::string>& words);
// Position of the first occurrence of pattern at or behind offset; −1 when
// there is none; 0 when offset lies behind the end of the text.
int Find_Text_From(int offset, std::string_view text, std::string_view pattern);

// Removes trailing blanks when the text ends in one; returns their number.
int Trim_Trailing_Blanks(std::string& text);
// From the end: blanks are cut, newlines passed over; stops at anything else.
void Strip_Trailing_Blanks(std::string& text);
// Each run of white space becomes one blank; returns the new length.
std::size_t Squeeze_Whitespace(std::string& text);
std::string Squeezed_Copy(std::string_view text);
// Every occurrence of c replaced by the replacement; count gets how many.
std::string Replace_Char_With_Text(std::string_view text, char c, std::string_view replacement, int& count);
// Blanks up to width characters; a longer text is cut to width.
void Pad_With_Blanks(std::string& text, int width);
// At most dest.size() − 1 characters and the rest of dest cleared.
void Copy_String_Bounded(std::span<char> dest, const char* source);
// 254 → blank, 253 → newline, 252 → carriage return (and the reverse).
int Decode_Blank_Codes(std::string& text);
int Encode_Blank_Codes(std::string& text);

// German number words, code page 850.
std::string Number_Word(int n, int flag);
std::string Tens_Word(int n);
std::string Number_Word_Below_100(int n, int flag);
std::string Number_Word_Below_1000(int n, int flag);
std::string Number_Words_Below_Million(int n);
std::string Number_Words_Below_Milliard(int n);
std::string Number_In_Words_Lower(int n);
std::string Number_In_Words(int n);
std::string Count_Word(int n);

// "1 bis 3 und 7"; empty for an empty list.
std::string Format_Int_List(std::span<const int> values);

struct TrailingCode {
    int first = 0;
    int second = 0;
    std::string code = "???";   // at most 3 characters
};
// Reads number, separator, number, separator, code from behind the last
// blank of the text (blanks at the first and last character do not count).
TrailingCode Parse_Trailing_Code(std::string_view text);
// 1 or −1 by the second numbers (larger first gives 1), then by the first,
// then the comparison of the codes.
int Compare_Trailing_Codes(std::string_view a, std::string_view b);

// The same as Swap_Doubles.
inline void Swap_Double_Values(double& a, double& b) { Swap_Doubles(a, b); }

// ---- measuring and drawing in a font ---------------------------------------

// Pixel width of the text in the font without its bold bit, plus 3.
int Text_Width_In_Font(std::string_view text, int font);
// The text aligned on the point (x, y) (pxBTxt alignment `mode`) in the font
// and colour; the current font stays. Nothing for a null text.
void Draw_Text_In_Font(int x, int y, int font, int colour, int mode, const char* text);
void Draw_Rotated_Text_In_Font(int x, int y, int font, int colour, int mode, const char* text, int angle);

// Where the line and text tools draw an area's content: the screen position
// of the content's origin (the view areas own their items; these tools draw
// at once).
struct DrawOrigin {
    int x = 0;
    int y = 0;
};
// Two lines, at y and y + 1, from x to x + length.
void Add_Double_Line(const DrawOrigin& area, int x, int y, int length, int colour);
// The text (at most 255 characters) with its baseline at (x, y); type 1
// underlines it at y + 5, type 2 also at y + 6, up to x + 3 + its width.
void Add_Underlined_Text(const DrawOrigin& area, int x, int y, int font, int colour, int type, const char* format, ...)
    __attribute__((format(printf, 7, 8)));
