// Text tools: pieces of texts, splitting, trimming, squeezing and padding, the
// blank codes that let a text with blanks survive a "%s" read, German number
// words and integer lists, trailing codes ("Stab 12/3/abc"), and the measuring
// and drawing of texts in a font.

#include "base/text_tools.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "base/number_text.h"
#include "platform/codepage.h"
#include "platform/screen.h"

namespace {
// The cast is needed because a plain char may be negative for bytes above 127, and std::isspace is
// undefined for negative values other than EOF.
bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
// Turns a signed count into a size. A negative n must become 0 here, because converted directly it
// would wrap to a huge number and mean "the whole text".
std::size_t clamp_count(int n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }
}  // namespace

std::string Scratch_Prefix(std::string_view text, int n) { return std::string(text.substr(0, clamp_count(n))); }

std::string Scratch_Suffix(std::string_view text, int n) {
    // Limiting k to the text length keeps the subtraction below from wrapping, so a count larger
    // than the text gives the whole text.
    const std::size_t k = std::min(clamp_count(n), text.size());
    return std::string(text.substr(text.size() - k));
}

// No value means the offset lies outside the text, which is true of every offset into an empty
// text. A valid offset with n <= 0 gives an empty string instead.
std::optional<std::string> Scratch_Substring(std::string_view text, int offset, int n) {
    if (offset < 0 || static_cast<std::size_t>(offset) >= text.size()) return std::nullopt;
    return std::string(text.substr(static_cast<std::size_t>(offset), clamp_count(n)));
}

int Count_Words(std::string_view text) {
    int count = 0;
    bool in_word = false;
    for (char c : text) {
        if (is_space(c))
            in_word = false;
        else if (!in_word)
            in_word = true, ++count;
    }
    return count;
}

// Works on a local list, so count and words keep their old contents when the text holds no word
// and 0 is returned.
int Split_Words(std::string_view text, int& count, std::vector<std::string>& words) {
    std::vector<std::string> found;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_space(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !is_space(text[i])) ++i;
        // White space at the end of the text leaves i equal to start; the test keeps an empty last
        // word out of the list.
        if (i > start) found.emplace_back(text.substr(start, i - start));
    }
    if (found.empty()) return 0;
    count = static_cast<int>(found.size());
    words = std::move(found);
    return 1;
}

int Find_Text_From(int offset, std::string_view text, std::string_view pattern) {
    if (offset < 0) offset = 0;
    if (static_cast<std::size_t>(offset) > text.size()) return 0;
    const auto pos = text.find(pattern, static_cast<std::size_t>(offset));
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

// Removes blanks only; a tab or newline at the end stops it. "ab" with two blanks behind it gives
// keep 1, new size 2 and the return value 2.
int Trim_Trailing_Blanks(std::string& text) {
    const auto keep = text.find_last_not_of(' ');
    const std::size_t new_size = keep == std::string::npos ? 0 : keep + 1;
    const int removed = static_cast<int>(text.size() - new_size);
    text.resize(new_size);
    return removed;
}

// Walks back over blanks, newlines and zero bytes and cuts at the leftmost blank met. A newline
// behind that blank goes too: "ab  \n" is cut at index 2 to "ab". Without a blank in that tail, as
// in "ab\n", the text stays as it is.
void Strip_Trailing_Blanks(std::string& text) {
    std::size_t cut = std::string::npos;
    for (std::size_t i = text.size(); i-- > 0;) {
        const char c = text[i];
        if (c == ' ')
            cut = i;
        else if (c != '\n' && c != '\0')
            break;
    }
    if (cut != std::string::npos) text.resize(cut);
}

// Each run of white space becomes one blank, also at the start and end of the text, so nothing is
// trimmed. Returns the new length.
std::size_t Squeeze_Whitespace(std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (is_space(text[i])) {
            out.push_back(' ');
            while (i < text.size() && is_space(text[i])) ++i;
        } else {
            out.push_back(text[i++]);
        }
    }
    text = std::move(out);
    return text.size();
}

std::string Squeezed_Copy(std::string_view text) {
    std::string copy(text);
    Squeeze_Whitespace(copy);
    return copy;
}

// count receives the number of replacements. The result is built in a separate string, so a
// replacement that itself contains c is not replaced again.
std::string Replace_Char_With_Text(std::string_view text, char c, std::string_view replacement, int& count) {
    count = static_cast<int>(std::count(text.begin(), text.end(), c));
    if (count == 0) return std::string(text);
    std::string out;
    for (char ch : text) {
        if (ch == c)
            out += replacement;
        else
            out.push_back(ch);
    }
    return out;
}

// Sets the length to exactly width: a longer text is cut, and a width of 0 or less empties it.
void Pad_With_Blanks(std::string& text, int width) { text.resize(clamp_count(width), ' '); }

void Copy_String_Bounded(std::span<char> dest, const char* source) {
    if (dest.empty() || !source) return;
    // One place is held back for the terminator. A longer source is cut, and the rest of dest is
    // zeroed, so no old bytes stay behind the text. With a null source dest is left unchanged.
    const std::size_t n = ::strnlen(source, dest.size() - 1);
    std::memcpy(dest.data(), source, n);
    std::fill(dest.begin() + static_cast<std::ptrdiff_t>(n), dest.end(), '\0');
}

namespace {
// One byte stands for one character, so coding never changes the length. Decoding restores the
// original only if the text did not already hold one of these three bytes.
constexpr char Code_Blank = '\xFE', Code_Newline = '\xFD', Code_Return = '\xFC';
}

// Returns the length of the text, not the number of codes replaced; Encode_Blank_Codes does the
// same.
int Decode_Blank_Codes(std::string& text) {
    for (char& c : text) {
        if (c == Code_Blank) c = ' ';
        else if (c == Code_Newline) c = '\n';
        else if (c == Code_Return) c = '\r';
    }
    return static_cast<int>(text.size());
}

int Encode_Blank_Codes(std::string& text) {
    for (char& c : text) {
        if (c == ' ') c = Code_Blank;
        else if (c == '\n') c = Code_Newline;
        else if (c == '\r') c = Code_Return;
    }
    return static_cast<int>(text.size());
}

namespace {
const char* const Error_Word = "-Fehler-";
}

// The flag matters only for 1: "eins" where the number ends the word, "ein" where something
// follows it, as in "einhundert". Zero is an error here, so callers leave out a zero part before
// they call.
std::string Number_Word(int n, int flag) {
    static const char* const words[] = {"",         "ein",      "zwei",       "drei",     "vier",
                                        "fünf",     "sechs",    "sieben",     "acht",     "neun",
                                        "zehn",     "elf",      "zwölf",      "dreizehn", "vierzehn",
                                        "fünfzehn", "sechszehn", "siebzehn",  "achtzehn", "neunzehn"};
    if (n < 1 || n > 19) return Error_Word;
    if (n == 1) return flag ? "eins" : "ein";
    return Cp850(words[n]);
}

std::string Tens_Word(int n) {
    static const char* const words[] = {"zwanzig", "dreissig", "vierzig", "fünfzig",
                                        "sechzig", "siebzig",  "achtzig", "neunzig"};
    if (n < 20 || n > 99) return Error_Word;
    // The table starts at twenty: 47 gives index 4 - 2 = 2, "vierzig". The units digit is ignored.
    return Cp850(words[n / 10 - 2]);
}

std::string Number_Word_Below_100(int n, int flag) {
    if (n < 20) return Number_Word(n, flag);
    if (n > 99) return Error_Word;
    if (n % 10 == 0) return Tens_Word(n);
    // German puts the units first: 21 becomes "ein" + "und" + "zwanzig". The flag is passed as 0
    // because the units never end the word.
    return Number_Word(n % 10, 0) + "und" + Tens_Word(n);
}

std::string Number_Word_Below_1000(int n, int flag) {
    if (n < 100) return Number_Word_Below_100(n, flag);
    if (n > 999) return Error_Word;
    std::string word = Number_Word(n / 100, 0) + "hundert";
    if (n % 100 != 0) word += Number_Word_Below_100(n % 100, flag);
    return word;
}

// Splits at the thousand: 21345 gives "einundzwanzig" + "tausend" and then the words for 345. Zero
// gives an empty text, which lets the callers for larger numbers append this part unconditionally.
std::string Number_Words_Below_Million(int n) {
    if (n < 0 || n > 999999) return Error_Word;
    std::string word;
    if (n / 1000 > 0) word = Number_Word_Below_1000(n / 1000, 0) + "tausend";
    if (n % 1000 > 0) word += Number_Word_Below_1000(n % 1000, 1);
    return word;
}

namespace {
// "einemillion" for one, "zweimillionen" for more, nothing for none.
std::string large_unit(int count, const char* one, const char* many) {
    if (count == 1) return one;
    // The count must stay below 1000. Both callers keep to this: at most 999 millions, and only a
    // few milliards fit in an int.
    if (count > 1) return Number_Word_Below_1000(count, 0) + many;
    return {};
}
}  // namespace

std::string Number_Words_Below_Milliard(int n) {
    if (n < 0 || n > 999999999) return Error_Word;
    return large_unit(n / 1000000, "einemillion", "millionen") + Number_Words_Below_Million(n % 1000000);
}

std::string Number_In_Words_Lower(int n) {
    if (n < 0) return Error_Word;
    return large_unit(n / 1000000000, "einemilliarde", "milliarden") + Number_Words_Below_Milliard(n % 1000000000);
}

std::string Number_In_Words(int n) {
    // Zero is handled first, because Number_In_Words_Lower returns an empty text for it.
    if (n == 0) return "Null";
    std::string word = Number_In_Words_Lower(n);
    // The comparison is by content, so the error word passes through unchanged.
    if (!word.empty() && word != Error_Word)
        word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    return word;
}

std::string Count_Word(int n) {
    static const char* const words[] = {"keiner", "einer", "zwei",   "drei", "vier",
                                        "fünf",   "sechs", "sieben", "acht", "neun"};
    if (n >= 0 && n <= 9) return Cp850(words[n]);
    return std::to_string(n);
}

// Joins the values with commas, shortens runs with "bis" and puts "und" before the last item: 1,
// 2, 3, 4, 7 becomes "1 bis 4 und 7". The list is taken in the order given, without sorting.
std::string Format_Int_List(std::span<const int> values) {
    const std::size_t n = values.size();
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out += std::to_string(values[i]) + ", ";
        // A run needs a successor that is not the last value of the list.
        if (i + 2 < n && static_cast<long long>(values[i + 1]) == static_cast<long long>(values[i]) + 1) {
            // Takes back the ", " just written, so that "bis" follows the number directly.
            out.resize(out.size() - 2);
            out += " bis ";
            std::size_t j = i + 1;
            while (j + 2 < n && static_cast<long long>(values[j + 1]) == static_cast<long long>(values[j]) + 1) ++j;
            out += std::to_string(values[j]) + ", ";
            // The loop's own increment then moves on to the value after the run.
            i = j;
        }
    }
    if (out.size() >= 2) out.resize(out.size() - 2);
    // Only the last comma is replaced; its following blank stays and separates "und" from the
    // number.
    if (const auto comma = out.rfind(','); comma != std::string::npos) out.replace(comma, 1, " und");
    return out;
}

TrailingCode Parse_Trailing_Code(std::string_view text) {
    TrailingCode result;
    // With fewer than three characters, size() - 2 would be 0 or wrap around, and the search below
    // needs a start of at least 1.
    if (text.size() < 3) return result;
    std::size_t blank = std::string_view::npos;
    // The search skips the last character, so one blank at the end does not hide the code. In
    // "Stab 12/3/abc" it stops at index 4 and leaves "12/3/abc".
    for (std::size_t i = text.size() - 2; i >= 1; --i)
        if (text[i] == ' ') {
            blank = i;
            break;
        }
    if (blank == std::string_view::npos) return result;
    const std::string_view rest = text.substr(blank + 1);
    std::size_t pos = 0;
    // A missing part ends the parsing, but what was read so far stays in the result: "Stab 12/3"
    // keeps 12 and 3 without a code text.
    if (!Parse_Int(rest, pos, result.first) || pos >= rest.size()) return result;
    // Any single character is accepted as separator, not just a slash.
    ++pos;   // separator
    if (!Parse_Int(rest, pos, result.second) || pos >= rest.size()) return result;
    ++pos;   // separator
    while (pos < rest.size() && is_space(rest[pos])) ++pos;
    std::size_t end = pos;
    while (end < rest.size() && end - pos < 4 && !is_space(rest[end])) ++end;
    // At most three characters of the code are kept.
    if (end > pos) result.code = std::string(rest.substr(pos, std::min<std::size_t>(end - pos, 3)));
    return result;
}

// The second number decides before the first: "A 9/1/x" sorts before "B 2/3/x" because 1 < 3. The
// code text counts only when both numbers are equal.
int Compare_Trailing_Codes(std::string_view a, std::string_view b) {
    const TrailingCode x = Parse_Trailing_Code(a), y = Parse_Trailing_Code(b);
    if (x.second != y.second) return x.second > y.second ? 1 : -1;
    if (x.first != y.first) return x.first > y.first ? 1 : -1;
    const int c = x.code.compare(y.code);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// ---------------------------------------------------------------------------
// Measuring and drawing in a font

namespace {

constexpr int Bold_Bit = 0x10000;

int Width_In_Font(std::string_view text, int font) {
    // The font must be set before Text_Width, which measures in the current font. The bold bit is
    // masked out, so a bold font is measured by its plain number.
    Pop_RFont(font & ~Bold_Bit);
    const int width = Text_Width(text);
    Push_RFont();
    return width;
}

}  // namespace

int Text_Width_In_Font(std::string_view text, int font) { return Width_In_Font(text, font) + 3; }

void Draw_Text_In_Font(int x, int y, int font, int colour, int mode, const char* text) {
    // Tested before Pop_RFont, so that every Pop_RFont here is matched by its Push_RFont.
    if (!text) return;
    Pop_RFont(font);
    pxFgc(colour);
    pxBTxt(x, y, x, y, text, static_cast<int>(std::strlen(text)), mode);
    Push_RFont();
}

void Draw_Rotated_Text_In_Font(int x, int y, int font, int colour, int mode, const char* text, int angle) {
    if (!text) return;
    Pop_RFont(font);
    pxFgc(colour);
    pxRotBTxt(x, y, x, y, text, static_cast<int>(std::strlen(text)), mode, angle);
    Push_RFont();
}

// Two lines on neighbouring rows, y and y + 1, relative to the area's origin. The foreground
// colour stays set afterwards.
void Add_Double_Line(const DrawOrigin& area, int x, int y, int length, int colour) {
    pxFgc(colour);
    pxLine(area.x + x, area.y + y, area.x + x + length, area.y + y);
    pxLine(area.x + x, area.y + y + 1, area.x + x + length, area.y + y + 1);
}

// Type 1 draws one line below the text and type 2 draws two; other values draw the text alone. The
// text is a printf format, so a literal percent sign must be doubled.
void Add_Underlined_Text(const DrawOrigin& area, int x, int y, int font, int colour, int type, const char* format,
                         ...) {
    if (!format) return;
    char text[256];
    va_list args;
    va_start(args, format);
    // The result is cut to 255 characters; a negative return is a formatting error, and nothing is
    // drawn.
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n < 0) return;
    Pop_RFont(font);
    pxFgc(colour);
    pxText(area.x + x, area.y + y, text, -1);
    Push_RFont();
    // Measured after Push_RFont, because Width_In_Font sets and releases the font itself. The
    // value is still relative to the area: x = 10 and a width of 40 give 53, three pixels past the
    // text.
    const int end = x + 3 + Width_In_Font(text, font);
    if (type == 1 || type == 2) pxLine(area.x + x, area.y + y + 5, area.x + end, area.y + y + 5);
    if (type == 2) pxLine(area.x + x, area.y + y + 6, area.x + end, area.y + y + 6);
}
