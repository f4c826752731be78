// Text drawing of the sheet toolkit: one current text style (target view area,
// font flags, text and background colours, the geometry of the window the
// target lies in) and texts added as items of the target view area; each
// drawing call answers the width the text takes, so that the caller can place
// the next item behind it.

#include "concrete/sheet_text.h"

#include "concrete/sheet_hover.h"
#include "concrete/sheet_items.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/screen.h"
#include "ui/view_area.h"

// A drawing call takes font flags and colour from Sheet_Text_Style, measures the text, hands it to
// add_text for the target view area and answers the width reserved for it. Select_Sheet_Text_Style
// has to run first, since it sets the target and resets flags, colours and window origin. Calls
// that check the target answer 0 without one; the Unchecked ones, Draw_Sheet_Text_By_Flag and
// Draw_Sheet_Text_Centred leave that check to the caller. The level functions at the end stand
// apart: they turn a level into a position and a position into one of three colours.
SheetTextStyle Sheet_Text_Style;
SheetWindows Sheet_Windows;
LastSheetItem Last_Sheet_Item;

namespace {

// A level lies at offset + level * step. The ramps a and b hold no usable colours until ramps_set
// is true, so read them only after ensure_ramps.
struct LevelLayout {
    double offset = 10, step = 20;
    bool ramps_set = false;
    std::array<int, 3> a{}, b{};
};
LevelLayout g_levels;


// Halves go away from zero: 21.5 gives 22 and -21.5 gives -22.
int round_half_away(double v) { return static_cast<int>(std::lround(v)); }

// Longer results are cut to 255 characters, and callers measure the cut text, so width and drawing
// agree.
std::string vformat255(const char* format, std::va_list args) {
    char buffer[256];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    return buffer;
}

bool has_target() { return Sheet_Text_Style.target >= 0; }

// A null pointer means active. Only 0 selects the inactive colour, so an activity of -1 keeps the
// text colour.
int colour_for(const int* active) { return active && *active == 0 ? Sheet_Inactive_Colour() : Sheet_Text_Style.text_colour; }

// The width of a text in the font of the flags, measured without changing
// the drawing state.
int measure(std::string_view text, int flags) {
    // Keep this pair in its order and without a return in between: Pop_RFont takes the font flags
    // before the measuring, Push_RFont ends the bracket after it.
    Pop_RFont(flags);
    const int w = Text_Width_With_Codes(text);
    Push_RFont();
    return w;
}

int emphasis_extra(int flags) { return (flags & SHEET_FONT_EMPHASIS) ? 2 : 0; }

// The width rule of the drawing family.
int width_rule(std::string_view text, int flags) {
    // The emphasis bits are left out of the measuring and count as a flat 2 pixels instead: a
    // measured 40 gives 43 plain and 45 emphasised, and a text of no width gives 0 or 2.
    const int w = measure(text, flags & ~SHEET_FONT_EMPHASIS);
    const int e = emphasis_extra(flags);
    return w == 0 ? e : w + 3 + e;
}

void add_text(int x, int y, std::string_view text, int flags, int colour) {
    // A string_view need not end in a zero byte, so the text is copied before it is passed on as a
    // C string.
    const std::string t(text);
    Add_Text_to_View_Area(Sheet_Text_Style.target, x, y, t.c_str(), flags, colour, 0);
}

}  // namespace


void Reset_Sheet_Text() {
    Sheet_Text_Style = SheetTextStyle{};
    Sheet_Windows = SheetWindows{};
    Last_Sheet_Item = LastSheetItem{};
    g_levels = LevelLayout{};
}

void Set_Sheet_Text_Flags(int flags) { Sheet_Text_Style.flags = flags; }
int Get_Sheet_Text_Flags() { return Sheet_Text_Style.flags; }
int Set_Sheet_Text_Color(int colour) { return Sheet_Text_Style.text_colour = colour; }
int Get_Sheet_Text_Color() { return Sheet_Text_Style.text_colour; }
void Set_Sheet_Text_Background(int colour) { Sheet_Text_Style.background = colour; }
int Get_Sheet_Text_Background() { return Sheet_Text_Style.background; }
int Get_Sheet_Text_Target() { return Sheet_Text_Style.target; }
int Sheet_Inactive_Colour() { return Nearest_RGB_Color(198, 195, 198); }

// Drops the hover lists and the area's stored list choices, so call it before the area's items are
// added, not halfway through.
void Select_Sheet_Text_Style(int view_area) {
    Clear_Sheet_Hover_Lists();
    Forget_Sheet_Choices(view_area);
    auto& s = Sheet_Text_Style;
    s.target = view_area;
    s.flags = SHEET_FONT_NORMAL;
    s.text_colour = Nearest_RGB_Color(0, 0, 0);
    s.background = Nearest_RGB_Color(255, 255, 255);
    // This origin remains when no registered window has the view area. The loop does not stop at a
    // match, so the last matching window wins.
    s.origin_x = s.origin_y = -1000;
    for (int i = 0; i < Sheet_Windows.count; ++i) {
        const SheetWindow& w = Sheet_Windows.entries[static_cast<std::size_t>(i)];
        if (w.view_area != view_area) continue;
        s.escape_area = w.escape_area;
        s.origin_x = w.left;
        s.origin_y = w.top;
        s.displacement_x = w.displacement_x;
        s.displacement_y = w.displacement_y;
    }
}

// Counts only what a coded text shows. A code is the byte CE and a letter, and a piece ends with
// CE and one more letter. In "ab", CE, "C12 xyz", CE, "Cd" the widths of "ab", "xyz" and "d" are
// added: a C piece counts from behind its first blank, and without a blank not at all. A B piece
// counts whole from two characters on; pieces with other letters add nothing.
int Text_Width_With_Codes(std::string_view text) {
    int width = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t code = text.find('\xCE', i);
        width += Text_Width(text.substr(i, code == std::string_view::npos ? std::string_view::npos : code - i));
        if (code == std::string_view::npos) break;
        // Also guarantees that code + 2 is at most the text size, so the substr below cannot
        // throw.
        if (code + 1 >= text.size()) break;   // an opening code at the end
        const char letter = text[code + 1];
        const std::size_t close = text.find('\xCE', code + 2);
        const std::string_view piece =
            text.substr(code + 2, close == std::string_view::npos ? std::string_view::npos : close - code - 2);
        if (letter == 'C' || letter == 'c') {
            const std::size_t blank = piece.find(' ');
            if (blank != std::string_view::npos) width += Text_Width(piece.substr(blank + 1));
        } else if (letter == 'B' || letter == 'b') {
            if (piece.size() >= 2) width += Text_Width(piece);
        }
        if (close == std::string_view::npos || close + 2 >= text.size()) break;
        i = close + 2;   // past the closing code and its letter
    }
    return width;
}

int Sheet_Text_Width(std::string_view text, int flags) { return width_rule(text, flags); }

int Draw_Sheet_Text(int x, int y, std::string_view text, const int* active) {
    if (!has_target()) return 0;
    return Draw_Sheet_Text_By_Flag(x, y, text, active ? *active : 1);
}

// Takes the activity by value; non-zero, including -1, draws in the text colour.
int Draw_Sheet_Text_By_Flag(int x, int y, std::string_view text, int active) {
    add_text(x, y, text, Sheet_Text_Style.flags, active ? Sheet_Text_Style.text_colour : Sheet_Inactive_Colour());
    return width_rule(text, Sheet_Text_Style.flags);
}

int Draw_Sheet_Text_Format(int x, int y, const char* format, ...) {
    if (!has_target()) return 0;
    std::va_list args;
    va_start(args, format);
    const std::string t = vformat255(format, args);
    va_end(args);
    add_text(x, y, t, Sheet_Text_Style.flags, Sheet_Text_Style.text_colour);
    return width_rule(t, Sheet_Text_Style.flags);
}

namespace {
// Gives what width_rule gives for emphasised text, whatever the style flags say: 40 becomes 45,
// and no width becomes 2.
int bold_width(std::string_view text, int flags) {
    const int w = measure(text, flags & ~SHEET_FONT_EMPHASIS);
    return w == 0 ? 2 : w + 5;
}
}  // namespace

int Draw_Sheet_Text_Bold(int x, int y, std::string_view text, const int* active) {
    if (!has_target()) return 0;
    // The extra bit goes into this item only; the flags of the shared style stay as they are.
    add_text(x, y, text, Sheet_Text_Style.flags | 0x20000, colour_for(active));
    return bold_width(text, Sheet_Text_Style.flags);
}

int Draw_Sheet_Text_Bold_Format(int x, int y, const char* format, ...) {
    if (!has_target()) return 0;
    std::va_list args;
    va_start(args, format);
    const std::string t = vformat255(format, args);
    va_end(args);
    add_text(x, y, t, Sheet_Text_Style.flags | 0x20000, Sheet_Text_Style.text_colour);
    return bold_width(t, Sheet_Text_Style.flags);
}

int Draw_Sheet_Text_Small(int x, int y, std::string_view text, const int* active) {
    if (!has_target()) return 0;
    const int flags = Sheet_Text_Style.flags | SHEET_FONT_SMALL;
    add_text(x, y, text, flags, colour_for(active));
    return width_rule(text, flags);
}

int Draw_Sheet_Text_Small_Bold(int x, int y, std::string_view text, const int* active) {
    if (!has_target()) return 0;
    const int flags = Sheet_Text_Style.flags | 0x10002;
    add_text(x, y, text, flags, colour_for(active));
    return bold_width(text, Sheet_Text_Style.flags | SHEET_FONT_SMALL);
}

// x is the middle of the text. At a width of 43 the half, 21.5, rounds to 22 and the text starts
// at x - 22.
int Draw_Sheet_Text_Centred(int x, int y, std::string_view text, const int* active) {
    const int flags = Sheet_Text_Style.flags;
    const int width = width_rule(text, flags);
    const int w = measure(text, flags & ~SHEET_FONT_EMPHASIS);
    const int half = w == 0 ? (emphasis_extra(flags) ? 1 : 0) : round_half_away(width / 2.0);
    add_text(x - half, y, text, flags, colour_for(active));
    return width;
}

namespace {
// The horizontal middle of the target's registered window (the last match).
bool window_middle(int& middle) {
    bool found = false;
    for (int i = 0; i < Sheet_Windows.count; ++i) {
        const SheetWindow& w = Sheet_Windows.entries[static_cast<std::size_t>(i)];
        if (w.view_area != Sheet_Text_Style.target) continue;
        // A window from 100 to 401 has its middle at 250.5, rounded to 251. Without a match the
        // caller's start value of 0 stands.
        middle = round_half_away((w.left + w.right) / 2.0);
        found = true;
    }
    return found;
}
}  // namespace

int Draw_Sheet_Text_Window_Centred(int y, std::string_view text, const int* active) {
    if (!has_target()) return 0;
    int middle = 0;
    window_middle(middle);
    const int width = width_rule(text, Sheet_Text_Style.flags);
    add_text(middle - round_half_away(width / 2.0), y, text, Sheet_Text_Style.flags, colour_for(active));
    return width;
}

// Puts the text where Draw_Sheet_Text_Window_Centred puts it, by handing the window's middle to
// Draw_Sheet_Text_Centred.
int Centre_Sheet_Text_In_Window(int y, std::string_view text, const int* active) {
    if (!has_target()) return 0;
    const int flags = Sheet_Text_Style.flags;
    int middle = 0;
    window_middle(middle);
    const int width = Draw_Sheet_Text_Centred(middle, y, text, active);
    Sheet_Text_Style.flags = flags;
    return width;
}

// With horizontal 1, x is the right end of the text, with 4 its middle, otherwise its left end: a
// width of 43 at x = 200 starts at 157, 178 or 200. Vertical 0 adds 9 to y and 4 adds 5; other
// values leave y alone.
int Draw_Sheet_Text_Aligned(int x, int y, std::string_view text, int vertical, int horizontal, const int* active) {
    if (!has_target()) return 0;
    const int width = width_rule(text, Sheet_Text_Style.flags);
    if (horizontal == 1) x -= width;
    if (horizontal == 4) x -= round_half_away(width / 2.0);
    if (vertical == 0) y += 9;
    if (vertical == 4) y += 5;
    add_text(x, y, text, Sheet_Text_Style.flags, colour_for(active));
    return width;
}

int Draw_Sheet_Link_Text_Unchecked(int x, int y, std::string_view text, long data, long* result, const int* active) {
    const int width = width_rule(text, Sheet_Text_Style.flags);
    add_text(x, y, text, Sheet_Text_Style.flags, colour_for(active));
    // An inactive link is still drawn, in the inactive colour, but gets no hot spot.
    if (!active || *active) {
        // The result pointer is reinterpreted below, which needs both types to have one size.
        // Where they differ, the build stops here rather than letting a value of the wrong width
        // be written through it.
        static_assert(sizeof(long) == sizeof(ViewAreaValue));
        Add_Hot_Spot_to_View_Area(Sheet_Text_Style.target, x, y - 10, x + width, y, static_cast<ViewAreaValue>(data),
                                  reinterpret_cast<ViewAreaValue*>(result));
        Set_View_Area_Hot_Spot_Cursor(Sheet_Text_Style.target, 18);
    }
    return width;
}

int Draw_Sheet_Link_Text(int x, int y, std::string_view text, long data, long* result, const int* active) {
    if (!has_target()) return 0;
    return Draw_Sheet_Link_Text_Unchecked(x, y, text, data, result, active);
}

// Of the style flags only the bit 0x10000 matters here; the fonts are fixed. A symbol measured at
// 10 takes s = 13, the index starts at x + 14 and one pixel lower, and an index measured at 6 adds
// 6 + 4, which gives 23. With the bit set, both parts take 2 more and the answer is 27.
int Draw_Sheet_Symbol_Unchecked(int x, int y, std::string_view symbol, std::string_view index, const int* active) {
    const bool bold = (Sheet_Text_Style.flags & 0x10000) != 0;
    const int colour = colour_for(active);
    add_text(x, y, symbol, bold ? 0x11000 : 0x1000, colour);
    const int ws = measure(symbol, 0x1000);
    const int e = bold ? 2 : 0;
    const int s = ws == 0 ? e : ws + 3 + e;
    if (index.empty()) return s;
    add_text(x + s + 1, y + 1, index, bold ? 0x11002 : 0x1002, colour);
    const int wi = measure(index, 0x1002);
    return s + (wi == 0 ? 1 + e : wi + 4 + e);
}

int Draw_Sheet_Symbol(int x, int y, std::string_view symbol, std::string_view index, const int* active) {
    if (!has_target()) return 0;
    return Draw_Sheet_Symbol_Unchecked(x, y, symbol, index, active);
}

int Draw_Sheet_Symbol_Bold(int x, int y, std::string_view symbol, std::string_view index, const int* active) {
    if (!has_target()) return 0;
    const int flags = Sheet_Text_Style.flags;
    // Set only for the one call, as Draw_Sheet_Symbol_Unchecked reads the bit from the shared
    // style.
    Sheet_Text_Style.flags |= 0x10000;
    const int w = Draw_Sheet_Symbol_Unchecked(x, y, symbol, index, active);
    Sheet_Text_Style.flags = flags;
    return w;
}

int Draw_Sheet_Symbol_With_Exponent(int x, int y, std::string_view symbol, std::string_view index,
                                    std::string_view exponent, const int* active) {
    if (!has_target()) return 0;
    int width = Draw_Sheet_Symbol_Unchecked(x, y, symbol, index, active);
    if (exponent.empty()) return width;
    const bool bold = (Sheet_Text_Style.flags & 0x10000) != 0;
    const int e = bold ? 2 : 0;
    // Behind an index the exponent moves one pixel closer, and the width below gives that pixel
    // back. A symbol and index of 23 with an exponent measured at 5 put it at x + 22 and answer 23
    // + 8 - 1 = 30.
    add_text(index.empty() ? x + width : x + width - 1, y - 5, exponent, bold ? 0x11002 : 0x1002, colour_for(active));
    const int we = measure(exponent, 0x1002);
    width += e + (we == 0 ? 0 : we + 3);
    if (!index.empty()) width -= 1;
    return width;
}

// Measures both parts before adding either, because right and centred placement need the total
// first. The total matches Draw_Sheet_Symbol_Unchecked: 10 and 6 give 13 + 12 - 2 = 23, or 15 + 12
// = 27 with emphasis.
int Draw_Sheet_Symbol_Aligned_Unchecked(int x, int y, std::string_view symbol, std::string_view index, int vertical,
                                        int horizontal, const int* active) {
    const int group = Sheet_Text_Style.flags & SHEET_FONT_EMPHASIS;
    const int ws = measure(symbol, 0x1000);
    int s = (ws == 0 ? 0 : ws + 3) + (group ? 2 : 0);
    int total = s;
    if (!index.empty()) {
        const int wi = measure(index, 0x1002);
        total = s + (wi == 0 ? 3 : wi + 6) - (group ? 0 : 2);
    }
    if (horizontal == 1) x -= total;
    if (horizontal == 4) x -= round_half_away(total / 2.0);
    if (vertical == 0) y += 9;
    if (vertical == 4) y += 5;
    const int colour = colour_for(active);
    add_text(x, y, symbol, 0x1000 | group, colour);
    if (!index.empty()) add_text(x + s + 1, y + 1, index, 0x1002 | group, colour);
    return total;
}

int Draw_Sheet_Symbol_Aligned(int x, int y, std::string_view symbol, std::string_view index, int vertical,
                              int horizontal, const int* active) {
    if (!has_target()) return 0;
    return Draw_Sheet_Symbol_Aligned_Unchecked(x, y, symbol, index, vertical, horizontal, active);
}

// ---- level layout ------------------------------------------------------------------

void Reset_Level_Layout() {
    g_levels.offset = 10;
    g_levels.step = 20;
}
void Set_Level_Offset(double offset) { g_levels.offset = offset; }
void Set_Level_Step(double step) { g_levels.step = step; }
// The defaults put levels 0, 1 and 2 at 10, 30 and 50. A fraction is cut off, not rounded.
int Level_Position(int level) { return static_cast<int>(level * g_levels.step + g_levels.offset); }

// Overwrites any colours set earlier through Set_Level_Colour_A or Set_Level_Colour_B.
void Init_Level_Colours() {
    g_levels.a = {Nearest_RGB_Color(0, 0, 0), Nearest_RGB_Color(132, 97, 66), Nearest_RGB_Color(64, 128, 192)};
    g_levels.b = {Nearest_RGB_Color(0, 0, 0), Nearest_RGB_Color(100, 72, 49), Nearest_RGB_Color(0, 0, 150)};
    g_levels.ramps_set = true;
}

namespace {
void ensure_ramps() {
    if (!g_levels.ramps_set) Init_Level_Colours();
}
// Finds the ramp entry from a position. With the default layout, positions below 30 give 0, 30 to
// 49 give 1, and from 50 on 2, so deeper levels share the last colour.
int ramp_entry(int position) {
    if (position >= g_levels.offset + 2 * g_levels.step) return 2;
    if (position >= g_levels.offset + g_levels.step) return 1;
    return 0;
}
}  // namespace

void Set_Level_Colour_A(int index, int colour) {
    // The ramps have to be filled first; otherwise the next lookup would run Init_Level_Colours
    // and overwrite the colour set here. An index outside 0 to 2 goes to the nearer end.
    ensure_ramps();
    g_levels.a[static_cast<std::size_t>(std::clamp(index, 0, 2))] = colour;
}
void Set_Level_Colour_B(int index, int colour) {
    ensure_ramps();
    g_levels.b[static_cast<std::size_t>(std::clamp(index, 0, 2))] = colour;
}
// Expects a position such as Level_Position answers, not a level number. The entry depends on the
// offset and step in force at the time of the call.
int Level_Colour_A(int position) {
    ensure_ramps();
    return g_levels.a[static_cast<std::size_t>(ramp_entry(position))];
}
int Level_Colour_B(int position) {
    ensure_ramps();
    return g_levels.b[static_cast<std::size_t>(ramp_entry(position))];
}
