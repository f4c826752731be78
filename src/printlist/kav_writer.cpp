// The print-list writer on top of the paragraph stream: numbered headings with
// bookmarks, text paragraphs in the normal, small and highlighted fonts, check
// lines, position slots and margins, the symbol legend, column lists, the
// literature list and the message lists.

#include "printlist/kav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <optional>

#include "base/counted_alloc.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "base/textfile.h"
#include "base/version_file.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_plot.h"
#include "printlist/kav_text.h"

namespace {

// One state for the whole process: counters, margins, fonts and position slots are shared by all
// streams, so a heading on one stream also advances the numbering and changes the stored margin
// for the next stream.
KavWriterState g_w;

constexpr const char* kSlotError = "Fehler in 'kavwrt': Kein Positionierungsindex mehr frei!\n";

std::string format255(const char* format, std::va_list args) {
    std::string s = Kav_VFormat(format, args);
    if (s.size() > 255) s.resize(255);
    return s;
}

// Keeps a level inside 1 to 6, so a level outside that range reads or changes the nearest valid
// one instead of indexing outside the arrays.
int clamp_level(int level) { return std::clamp(level, 1, 6); }

// The widths are derived from the styles and must be recomputed after each change of a style,
// because the heading indent is summed from them.
void recompute_widths() {
    for (int i = 1; i <= 6; ++i) g_w.number_widths[i] = g_w.level_styles[i] == 1 ? 0.28 : 0.48;
}

// The stream call takes both margins at once, so a change of one has to send the stored value of
// the other along with it.
void pass_margins(KavStream* stream) { KAV_setMarginsCM(stream, 1, g_w.left_margin, g_w.right_margin); }

// Writes one paragraph in `font` with the text as it is.
int literal_paragraph(KavStream* stream, int font, std::string text) {
    KavText_Set_Font(font);
    // An empty text becomes a single newline and prints as an empty line; a text that already ends
    // in a newline does not get a second one.
    if (text.empty() || text.back() != '\n') text.push_back('\n');
    // The paragraph stream takes texts below 1000 bytes; longer ones go in pieces.
    size_t pos = 0;
    // Cuts the text without looking at its content: 2000 bytes go out as 900, 900 and 200. The
    // paragraph is closed only after the last piece, so the pieces belong to one paragraph.
    while (pos < text.size()) {
        size_t n = std::min<size_t>(900, text.size() - pos);
        KavText_Write(stream, std::string_view(text).substr(pos, n));
        pos += n;
    }
    return KavText_End_Paragraph(stream);
}

// Distance from the left edge to the heading text: the number widths of the levels in use plus a
// gap. It depends on the deepest level, not on the heading's own, so headings of different levels
// align. With three levels of style 1 it is 3 * 0.28 + 0.3 = 1.14 cm.
double hanging_indent() {
    if (g_w.numbering_off || g_w.no_indent) return 0.0;
    if (g_w.deepest_level <= 0) return 0.35;
    double sum = 0.0;
    for (int i = 1; i <= g_w.deepest_level && i <= 6; ++i) sum += g_w.number_widths[i];
    double gap = g_w.deepest_level == 3 ? 0.3 : g_w.deepest_level == 4 ? 0.2 : 0.35;
    return sum + gap;
}

// Auto derives the bookmark code from the level and keeps track of the groups, None writes no
// bookmark, Code takes the caller's code and leaves the groups alone.
enum class BookmarkMode { Auto, None, Code };

// The older form of a heading: a small graphic block with the number and the
// text as text records, each written twice 0.01 cm apart (bold).
void graphic_heading(KavStream* stream, int level, const std::string& text, double indent) {
    // The x values below already contain the offsets of number and text, so the block is written
    // with a left margin of 0. The caller sets the margin to the indent afterwards.
    KAV_setMarginsCM(stream, 1, 0, g_w.right_margin);
    KAV_reserveSpaceCM(stream, 3.0);
    stream->Printf("#SHOWGRAFIC\n 0 0 0\n 0 0 0\n");
    stream->Printf("%d\n", -1);
    stream->Printf(" %lf %lf %lf %lf\n", 0.0, 17.0, 0.0, level == 1 ? 0.8 : 0.7);
    stream->Printf(" 7 %d\n", level == 1 ? 5 : 4);
    double y = level == 1 ? 0.2 : 0.1;
    // The number starts after the widths of the levels above it: at level 3 with style 1 that is 2
    // * 0.28 = 0.56 cm.
    double number_x = 0.0;
    for (int i = 1; i < level && i <= 6; ++i) number_x += g_w.number_widths[static_cast<size_t>(i)];
    // Without an indent the text follows the number at 0.1 cm per character plus one: "1.2." has
    // four characters, so the text starts 0.5 cm to the right of the number.
    double text_x = indent > 0.0 ? indent : number_x + 0.1 * static_cast<double>(g_w.last_number.size() + 1);
    std::string shown = Quotable_Text(text, -1);
    for (double dy : {0.0, 0.01}) {
        if (!g_w.numbering_off)
            stream->Printf(" 2 %lf %lf %c%s%c\n", number_x, y + dy, QUOTE_OPEN, g_w.last_number.c_str(), QUOTE_CLOSE);
        stream->Printf(" 2 %lf %lf %c%s%c\n", g_w.numbering_off ? 0.0 : text_x, y + dy, QUOTE_OPEN, shown.c_str(),
                       QUOTE_CLOSE);
    }
    stream->Printf(" -1\n");
}

// Common path of the four public heading functions. The order matters: bookmark groups are closed
// first, then the counters advance, then the indent and number are formed from them, and only then
// is anything printed. A null stream or a negative level returns before a counter changes.
void heading(KavStream* stream, int level, const std::string& text, BookmarkMode mode, int own_code, bool layout) {
    if (!stream || level < 0) return;
    // Level 0 is a plain line without number or bookmark; it leaves counters, groups and margins
    // untouched.
    if (level == 0) {
        if (!layout) return;
        KAV_setYPositionCM(stream, 1, 0.114);
        KavText_Set_Font(4);
        KavText_Printf(stream, "\xCE" "H%s\xCE" "r\n", text.c_str());
        KavText_End_Paragraph(stream);
        return;
    }
    int code = own_code;
    if (mode == BookmarkMode::Auto) {
        // A level can open a group only if a deeper level can still get a bookmark. With both
        // depths at 3 the limit is 2: levels 1 and 2 open groups, level 3 is a plain entry. It
        // also ensures that an opened group gets its bookmark further down.
        int group_limit = std::min(g_w.bookmark_group_depth, g_w.bookmark_depth - 1);
        if (level <= group_limit) {
            // Groups at this level or deeper must be closed before the new one opens. Going from a
            // group at level 3 to a heading at level 2 closes 3 - 2 + 1 = 2 groups; going deeper
            // closes none.
            int to_close = 0;
            if (g_w.last_group_level == level) to_close = 1;
            else if (g_w.last_group_level > level) to_close = g_w.last_group_level - level + 1;
            for (int i = 0; i < to_close; ++i) KAV_setBookmark(stream, 17, nullptr);
            g_w.last_group_level = level;
            code = 16;
        } else {
            code = 0;
        }
    }
    level = std::min(level, 6);
    // A heading deeper than announced raises the deepest level for good, which widens the indent
    // of this heading and of the ones after it.
    g_w.deepest_level = std::max(g_w.deepest_level, level);
    g_w.heading_counters[static_cast<size_t>(level)] += 1;
    // Deeper counters restart under the new heading: after 1.2.3 a level 2 heading becomes 1.3,
    // and the next level 3 heading 1.3.1. The counters also run while numbering is off.
    for (int i = level + 1; i <= 6; ++i) g_w.heading_counters[static_cast<size_t>(i)] = 0;
    if (layout && Plot_Get_Protocol_Level() > 334) {
        // Only the stream gets the zero margin; the stored left margin stays as it was until the
        // indent is assigned after printing.
        if (!g_w.no_indent) KAV_setMarginsCM(stream, 1, 0, g_w.right_margin);
        KAV_setYPositionCM(stream, 1, 0.254);
        KAV_reserveSpaceCM(stream, 3.0);
    }
    // Has to come after the deepest level was raised, since the indent is computed from it.
    double indent = hanging_indent();
    std::string printed = text, bookmark = text;
    if (!g_w.numbering_off) {
        std::string number;
        for (int i = 1; i <= level; ++i) number += std::to_string(g_w.heading_counters[static_cast<size_t>(i)]) + ".";
        // Kept for the older heading form, which writes number and text as separate records, and
        // for Kav_Last_Heading_Number. It does not change while numbering is off.
        g_w.last_number = number;
        std::string lead = std::string("\xCE\x40") + number;
        // The printed line goes from the number to the tab stop set at the indent below. The
        // bookmark, and a heading without indent, have no such stop and use a blank.
        printed = lead + (g_w.no_indent ? " " : "\xCE" "t") + text;
        bookmark = lead + " " + text;
    }
    // Up to protocol level 334 the heading is a graphic block. It gets the bare text because the
    // number is taken from the stored last number, and its bookmark follows the block instead of
    // preceding it.
    if (layout && Plot_Get_Protocol_Level() <= 334) {
        graphic_heading(stream, level, text, indent);
        if (mode != BookmarkMode::None && level <= g_w.bookmark_depth) {
            KAV_setBookmark(stream, code, bookmark.c_str());
            KAV_setBookmark(stream, 15, "");
        }
        KAV_setYPositionCM(stream, 1, -0.6);
        g_w.left_margin = static_cast<float>(indent);
        pass_margins(stream);
        return;
    }
    // Reached without layout too: a heading that is only counted still writes its bookmark.
    if (mode != BookmarkMode::None && level <= g_w.bookmark_depth) KAV_setBookmark(stream, code, bookmark.c_str());
    if (layout) {
        KavText_Set_Font(level == 1 ? 5 : 4);
        if (indent > 0.0) {
            const double stop[1] = {indent};
            // One stop at the indent; the empty unit list makes the common unit bits apply to it.
            KavText_Set_Tabs(17, {}, stop);
        }
        if (level == 1) {
            KavText_Write(stream, printed + "\n");
            KavText_Add_Space(0.1);
            KavText_End_Paragraph(stream);
            KAV_setYPositionCM(stream, 1, 0.1);
        } else {
            KavText_Write(stream, "\xCE" "H" + printed + "\xCE" "r\n");
            KavText_End_Paragraph(stream);
        }
        if (!g_w.no_indent) {
            // Following paragraphs start below the heading text, not below its number. This margin
            // stays until the next heading or an explicit change.
            g_w.left_margin = static_cast<float>(indent);
            pass_margins(stream);
        }
        if (level == 1) KAV_setYPositionCM(stream, 1, -0.19);
    }
}

}  // namespace

KavWriterState& Kav_Writer_State() { return g_w; }
// Resets only the writer's state; the paragraph stream keeps its own, which has a separate reset.
void Kav_Writer_Reset_State() { g_w = KavWriterState{}; }

// ---- Headings ----

void Kav_Init_Headings(int deepest_level, int style, int options) {
    // Starts a new numbering. Bit 1 of the options switches the indent off, bit 2 the numbering.
    // Bookmark depths, margins and fonts are kept.
    g_w.heading_counters.fill(0);
    g_w.deepest_level = std::min(deepest_level, 6);
    g_w.level_styles.fill(style);
    recompute_widths();
    g_w.no_indent = options & 1;
    g_w.numbering_off = options & 2;
    // Forgets open bookmark groups without writing their closing records, so Kav_Close_Bookmarks
    // has to run first if a stream still has groups open.
    g_w.last_group_level = -1;
}

void Kav_Set_Level_Styles(std::span<const int> styles) {
    // The first entry belongs to level 1. Levels beyond the list keep their style, and entries
    // beyond the deepest level are ignored.
    for (int i = 1; i <= g_w.deepest_level && i <= 6 && static_cast<size_t>(i - 1) < styles.size(); ++i)
        g_w.level_styles[static_cast<size_t>(i)] = styles[static_cast<size_t>(i - 1)];
    recompute_widths();
}

int Kav_Get_Heading_Counter(int level) { return g_w.heading_counters[static_cast<size_t>(clamp_level(level))]; }
void Kav_Set_Heading_Counter(int level, int value) {
    g_w.heading_counters[static_cast<size_t>(clamp_level(level))] = value;
}
void Kav_Increment_Heading_Counter(int level) { g_w.heading_counters[static_cast<size_t>(clamp_level(level))] += 1; }
void Kav_Numbering_Off() { g_w.numbering_off = true; }
void Kav_Numbering_On() { g_w.numbering_off = false; }
// The pointer refers to the stored string and holds only until the next numbered heading or a
// state reset; copy it to keep it longer.
const char* Kav_Last_Heading_Number() { return g_w.numbering_off ? nullptr : g_w.last_number.c_str(); }
void Kav_Set_Bookmark_Depth(int n) { g_w.bookmark_depth = n; }
void Kav_Set_Bookmark_Group_Depth(int n) { g_w.bookmark_group_depth = n; }

void Kav_Heading(KavStream* stream, int level, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string text = format255(format, args);
    va_end(args);
    heading(stream, level, text, BookmarkMode::Auto, 0, g_w.heading_layout_on);
}

void Kav_Heading_No_Bookmark(KavStream* stream, int level, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string text = format255(format, args);
    va_end(args);
    heading(stream, level, text, BookmarkMode::None, 0, g_w.heading_layout_on);
}

void Kav_Heading_With_Bookmark(KavStream* stream, int level, int code, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string text = format255(format, args);
    va_end(args);
    heading(stream, level, text, BookmarkMode::Code, code, g_w.heading_layout_on);
}

void Kav_Heading_Count_Only(KavStream* stream, int level, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string text = format255(format, args);
    va_end(args);
    // Passing false for the layout advances the counters and writes the bookmark, but prints no
    // heading and leaves the margins alone.
    heading(stream, level, text, BookmarkMode::Auto, 0, false);
}

void Kav_Close_Bookmarks(KavStream* stream) {
    // Closes one group per level down to the last one opened: two records after a group at level
    // 2, none when the level is -1.
    for (int i = 0; i < g_w.last_group_level; ++i) KAV_setBookmark(stream, 17, nullptr);
    g_w.last_group_level = -1;
}

// ---- Text paragraphs ----

void Kav_Set_Text_Font(int font) { g_w.text_font = font; }
int Kav_Get_Text_Font() { return g_w.text_font; }
void Kav_Set_Zero_Trimming(bool on) { g_w.zero_trimming = on; }
bool Kav_Get_Zero_Trimming() { return g_w.zero_trimming; }
void Kav_Set_Small_Text_On(bool on) { g_w.small_text_on = on; }

namespace {
bool is_digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::string Kav_Trim_Zeros(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // Only a point between two digits starts a fraction, so ".50" and a full stop at the end
        // of a sentence pass through unchanged.
        if (text[i] == '.' && i > 0 && i + 1 < text.size() && is_digit(text[i - 1]) && is_digit(text[i + 1])) {
            size_t end = i + 1;
            while (end < text.size() && is_digit(text[end])) ++end;
            size_t last = end;
            while (last > i + 1 && text[last - 1] == '0') --last;
            // "1.500" becomes "1.5"; with only zeros after the point, the point goes as well and
            // "2.00" becomes "2".
            if (last > i + 1) out.append(text.substr(i, last - i));
            i = end;
            continue;
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

// A code counts as open if its last opening before the position is not followed by a reset. The
// reset code 'r' ends all codes together, so one reset after the opening is enough. Positions past
// the end are taken as the end.
bool Kav_Code_Open_At(std::string_view text, char code, size_t position) {
    position = std::min(position, text.size());
    std::string_view before = text.substr(0, position);
    const char open[2] = {KAV_ESCAPE, code};
    size_t at = before.rfind(std::string_view(open, 2));
    if (at == std::string_view::npos) return false;
    const char reset[2] = {KAV_ESCAPE, 'r'};
    return before.find(std::string_view(reset, 2), at + 2) == std::string_view::npos;
}

bool Kav_Subscript_Open_At(std::string_view text, size_t position) { return Kav_Code_Open_At(text, '\\', position); }
bool Kav_Superscript_Open_At(std::string_view text, size_t position) { return Kav_Code_Open_At(text, '/', position); }
bool Kav_Low_Line_Open_At(std::string_view text, size_t position) { return Kav_Code_Open_At(text, '_', position); }
bool Kav_Bold_Open_At(std::string_view text, size_t position) { return Kav_Code_Open_At(text, 'b', position); }
bool Kav_Code_S_Open_At(std::string_view text, size_t position) { return Kav_Code_Open_At(text, 's', position); }

std::string Kav_Replace_Marker(std::string_view text, char marker, std::string_view replacement, size_t size) {
    static const char kReopened[] = {'\\', '/', '_', 'u', 'b', 's'};
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != marker) {
            out.push_back(text[i]);
            continue;
        }
        out.append(replacement);
        // The replacements used here end with a reset, which would also end bold or a low line
        // around the marker. Codes open at the marker are therefore opened again. The test looks
        // at the input, so the codes of the replacement itself do not count.
        for (char code : kReopened)
            if (Kav_Code_Open_At(text, code, i)) {
                out.push_back(KAV_ESCAPE);
                out.push_back(code);
            }
    }
    // The size counts a terminating byte, so 4096 leaves at most 4095 bytes; 0 means no limit.
    if (size > 0 && out.size() > size - 1) out.resize(size - 1);
    return out;
}

std::string Kav_Convert_Markers(std::string_view text) {
    // The second pass works on the result of the first, which is possible because the first has
    // already reopened the codes its reset ended.
    std::string t = Kav_Replace_Marker(text, '\xFD', "\xCE/2\xCEr", 4096);
    return Kav_Replace_Marker(t, '\xFA', "\xCE/3\xCEr", 4096);
}

std::string Kav_Prepare_Text(std::string_view text) {
    // The cut to 255 bytes applies to the raw text; replacing markers may make the result longer
    // again.
    std::string t(text.substr(0, std::min<size_t>(text.size(), 255)));
    if (g_w.zero_trimming) t = Kav_Trim_Zeros(t);
    return Kav_Convert_Markers(t);
}

int Kav_Text(KavStream* stream, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string text = Kav_Prepare_Text(format255(format, args));
    va_end(args);
    if (!stream || !g_w.text_on) return 0;
    // The older form writes the text as a one-line table block and then moves back up, because the
    // block takes more height than the line should. It does not use the text font.
    if (Plot_Get_Protocol_Level() <= 334) {
        bool low_line = text.find("\xCE_") != std::string::npos;
        stream->Printf("#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n");
        stream->Printf(" %s\n", text.c_str());
        // A text with the '_' code gets an extra blank line in the block, and a further 0.38 cm is
        // taken back for it below.
        if (low_line) stream->Printf(" \n");
        stream->Printf("#END_OF_TEXT\n");
        if (low_line) KAV_setYPositionCM(stream, 1, -0.38);
        KAV_setYPositionCM(stream, 1, -0.6011333);
        return 0;
    }
    return literal_paragraph(stream, g_w.text_font, text);
}

namespace {
// The older form of small and highlighted texts: a header-only table block.
int header_only_text(KavStream* stream, const char* counts, const std::string& text, double pull_up) {
    std::string t = text;
    if (t.empty() || t.back() != '\n') t.push_back('\n');
    stream->Printf("#SHOWTABLE\n %s\n", counts);
    stream->Printf(" %s", t.c_str());
    stream->Printf(" 0 0 0 0\n");
    KAV_setYPositionCM(stream, 1, pull_up);
    return 0;
}

int small_text(KavStream* stream, bool force, const char* format, std::va_list args) {
    std::string text = format255(format, args);
    // The result is the text length when nothing is printed, but 0 or the result of closing the
    // paragraph otherwise. A positive value is therefore no sign of an error.
    if (!stream || !(g_w.small_text_on || force)) return static_cast<int>(text.size());
    if (Plot_Get_Protocol_Level() <= 334) return header_only_text(stream, "0 0 1", text, -0.85);
    return literal_paragraph(stream, 3, text);
}
}  // namespace

int Kav_Text_Small(KavStream* stream, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    int r = small_text(stream, false, format, args);
    va_end(args);
    return r;
}

int Kav_Text_Small_Always(KavStream* stream, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    int r = small_text(stream, true, format, args);
    va_end(args);
    return r;
}

int Kav_Text_Highlight(KavStream* stream, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string text = format255(format, args);
    va_end(args);
    if (!stream) return static_cast<int>(text.size());
    if (Plot_Get_Protocol_Level() <= 334) return header_only_text(stream, "1 0 0", text, -0.9);
    return literal_paragraph(stream, 5, text);
}

int Kav_Text_At_Tab(KavStream* stream, double position, std::string_view text) {
    if (!stream) return -1;
    KavText_Set_Font(g_w.text_font);
    const double stop[1] = {position};
    KavText_Set_Tabs(50, {}, stop);
    std::string t(text);
    if (t.empty() || t.back() != '\n') t.push_back('\n');
    KavText_Write(stream, t);
    // The tab list is shared by the whole process, so the stop is removed again to keep it out of
    // later paragraphs.
    KavText_Clear_Tabs();
    return KavText_End_Paragraph(stream);
}

int Kav_Text_At_Tab_Printf(KavStream* stream, double position, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string text = format255(format, args);
    va_end(args);
    return Kav_Text_At_Tab(stream, position, text);
}

void Kav_Text_Flag_Failed(KavStream* stream, std::string_view text, bool passed) {
    // The failure mark is printed in a second step at the height of the text line. Reserving the
    // space for both beforehand keeps a page break from separating them.
    KAV_reserveSpaceCM(stream, 0.76);
    // The view need not end in a zero byte and may contain percent signs, so it is passed as an
    // argument with its length.
    Kav_Text(stream, "%.*s", static_cast<int>(text.size()), text.data());
    if (passed) return;
    KAV_setYPositionCM(stream, 1, -0.38);
    double left = g_w.left_margin;
    // Puts the mark at the right edge of the text width, beside the line just printed; the
    // caller's margin comes back afterwards.
    Kav_Set_Left_Margin(stream, g_w.text_width);
    // The literal is split because 'b' is a hex digit and would otherwise be read as part of the
    // \xCE escape.
    Kav_Text(stream, "\xCE" "b!!");
    Kav_Set_Left_Margin(stream, left);
}

void Kav_Print_Version(KavStream* stream, const char* program) {
    if (!program) return;
    std::string text;
    if (const std::optional<std::string> version = Read_Program_Version_Text(program)) {
        // An empty version text prints no line.
        if (version->empty()) return;
        text = *version;
    } else {
        // A program without a version entry still prints a line, with its name in capitals and
        // question marks.
        std::string name = program;
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        text = name + " Version: ???";
    }
    double left = g_w.left_margin;
    // Right-aligns the text by moving the left margin, at 0.13333 cm per character: 15 characters
    // start about 2 cm before the point 1 cm past the text width.
    Kav_Set_Left_Margin(stream, left + g_w.text_width + 1 - 0.13333 * static_cast<double>(text.size()));
    Kav_Text_Small_Always(stream, "%s", text.c_str());
    Kav_Set_Left_Margin(stream, left);
}

// ---- Comparisons ----

char Kav_Relation_Char_Exact(double a, double b, int decimals) {
    // The difference is rounded, not the two values. With two decimals 1.004 and 1.000 differ by
    // 0.004, which rounds to 0 and gives '='.
    if (Round_To_Decimals(std::fabs(a - b), decimals) == 0.0) return '=';
    if (Round_To_Decimals(a - b, decimals) > 0.0) return '>';
    return '<';
}

char Kav_Relation_Char(double a, double b, int decimals, double tolerance) {
    char c = Kav_Relation_Char_Exact(a, b, decimals);
    // The tolerance applies only where a is the smaller value. With two decimals and a tolerance
    // of 0.05, 1.00 against 1.04 gives the \xF7 sign; 1.04 against 1.00 stays '>'.
    if (c == '<' && Round_To_Decimals(std::fabs(a - b) - tolerance, decimals) <= 0.0) return '\xF7';
    return c;
}

std::string Kav_Format_Comparison(double a, double b, int decimals, double tolerance, int type, const char* symbol,
                                  const char* unit) {
    decimals = std::clamp(decimals, 0, 12);
    char rel = Kav_Relation_Char(a, b, decimals, tolerance);
    std::string fa = Kav_Format_String("%.*f", decimals, a), fb = Kav_Format_String("%.*f", decimals, b);
    std::string out = unit ? fa + " " + unit + " " + rel + " " + fb + " " + unit : fa + " " + rel + " " + fb;
    if (symbol) {
        bool governs;
        double value;
        // Types 2 and 3 append the larger value, when it is a or b respectively; type 4 appends b
        // when it is the smaller, and other types a when it is the smaller. In the opposite case
        // nothing is added. Type 4 with 2.5 and 2.0 appends 2.0.
        switch (type) {
            case 2: governs = a > b; value = a; break;
            case 3: governs = a < b; value = b; break;
            case 4: governs = a > b; value = b; break;
            default: governs = a < b; value = a; break;
        }
        if (governs)
            out += Kav_Format_String("  \x88 %s = %.*f %s", symbol, decimals, value, unit ? unit : "");
    }
    return out;
}

namespace {
bool relation_holds(double value, const char* relation, double limit, int decimals) {
    // Both sides are rounded before comparing, so with one decimal 1.04 still satisfies "<= 1.0".
    // An unknown or null relation counts as fulfilled.
    double v = Round_To_Decimals(value, decimals), l = Round_To_Decimals(limit, decimals);
    std::string r = relation ? relation : "";
    if (r == "<=" || r == "=<") return v <= l;
    if (r == ">=" || r == "=>") return v >= l;
    if (r == "<") return v < l;
    if (r == ">") return v > l;
    return true;
}
}  // namespace

std::string Kav_Format_Check_Value(const char* symbol, double value, const char* relation, double limit,
                                   int decimals) {
    decimals = std::clamp(decimals, 0, 12);
    std::string out = Kav_Format_String("%.*f %c %.*f", decimals, value, Kav_Relation_Char_Exact(value, limit, decimals),
                                        decimals, limit);
    // Only a failed check gets the limit appended as the value to use for the symbol.
    if (!relation_holds(value, relation, limit, decimals))
        out += Kav_Format_String("  \x88  %s = %.*f", symbol ? symbol : "", decimals, limit);
    return out;
}

bool Kav_Print_Check_Line(KavStream* stream, const char* symbol, double value, const char* relation, double limit,
                          int decimals, const char* text, const char* passed_text, const char* failed_text) {
    bool holds = relation_holds(value, relation, limit, std::clamp(decimals, 0, 12));
    std::string comparison = Kav_Format_Check_Value(symbol, value, relation, limit, decimals);
    const char* bold = holds ? "" : "\xCE" "b";
    const char* verdict = holds ? passed_text : failed_text;
    // Bold covers the comparison and the verdict of a failed check; the reset in between keeps the
    // text in the middle normal.
    std::string line = Kav_Format_String("%s %s%s\xCE" "r %s %s%s", symbol ? symbol : "", bold, comparison.c_str(),
                                         text ? text : "", bold, verdict ? verdict : "");
    // The margin mark appears only for a failed check that has a failure text; the return value
    // reports the failure in either case.
    Kav_Text_Flag_Failed(stream, line, holds || !failed_text || !*failed_text);
    return holds;
}

int Kav_Trimmed_Length(std::string_view text) {
    size_t n = text.find_last_not_of(' ');
    return n == std::string_view::npos ? 0 : static_cast<int>(n + 1);
}

int Kav_Printed_Width(std::string_view text) {
    int inside = 0;
    bool script = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == KAV_ESCAPE && i + 1 < text.size()) {
            char c = text[i + 1];
            if (c == '\\' || c == '/' || c == 'T') script = true;
            else if (c == 'r') script = false;
            // A brace code is skipped up to its closing brace; without one the rest of the text is
            // taken as part of the code.
            if (c == '{') {
                size_t close = text.find('}', i + 2);
                i = close == std::string_view::npos ? text.size() : close;
            } else {
                ++i;
            }
            continue;
        }
        if (script && text[i] != '\n') ++inside;
    }
    // Script characters count as 0.8 of a normal one, and the fraction is dropped: a length of 10
    // with 3 script characters gives 9.4 and returns 9.
    return static_cast<int>(MT_String_Length(text) - 0.2 * inside);
}

// ---- Position slots and page layout ----

int Kav_Store_Y_Position(KavStream* stream) {
    if (!stream) return -1;
    // Takes the lowest free slot of ten. A slot stays taken until it is restored or freed, so each
    // store needs one of these. The -1 of a failed store can be passed on, since the restore
    // functions ignore it.
    for (int i = 0; i < 10; ++i) {
        if (!g_w.slot_taken[static_cast<size_t>(i)]) {
            g_w.slot_taken[static_cast<size_t>(i)] = true;
            KAV_storeYPosition(stream, i);
            return i;
        }
    }
    Print_Log("%s", kSlotError);
    std::fflush(nullptr);
    return -1;
}

void Kav_Restore_Y_Position(KavStream* stream, int slot) {
    if (slot < 0 || slot > 9) return;
    if (g_w.slot_taken[static_cast<size_t>(slot)]) KAV_restoreYPosition(stream, slot);
    // Restoring uses the slot up; a second restore writes nothing. To return to one position
    // several times, use the variant that keeps the slot and free it at the end.
    g_w.slot_taken[static_cast<size_t>(slot)] = false;
}

void Kav_Restore_Y_Position_Keep(KavStream* stream, int slot) {
    if (slot < 0 || slot > 9) return;
    if (g_w.slot_taken[static_cast<size_t>(slot)]) KAV_restoreYPosition(stream, slot);
}

void Kav_Free_Y_Slot(int slot) {
    if (slot >= 0 && slot <= 9) g_w.slot_taken[static_cast<size_t>(slot)] = false;
}
void Kav_Free_All_Y_Slots() { g_w.slot_taken.fill(false); }

void Kav_Set_Left_Margin(KavStream* stream, double cm) {
    g_w.left_margin = static_cast<float>(cm);
    pass_margins(stream);
}
void Kav_Set_Right_Margin(KavStream* stream, double cm) {
    g_w.right_margin = static_cast<float>(cm);
    pass_margins(stream);
}
double Kav_Get_Left_Margin() { return g_w.left_margin; }
double Kav_Get_Right_Margin() { return g_w.right_margin; }
void Kav_Y_Lines(KavStream* stream, double n) { KAV_setYPositionCM(stream, 1, n * KAV_LINE); }
void Kav_Y_Move(KavStream* stream, double cm) { KAV_setYPositionCM(stream, 1, cm); }
void Kav_Y_Reset(KavStream* stream) { KAV_setYPositionCM(stream, 4, 0); }
void Kav_Reserve_Lines(KavStream* stream, double n) { KAV_reserveSpaceCM(stream, n * KAV_LINE); }
void Kav_Reserve_Small_Lines(KavStream* stream, double n) { KAV_reserveSpaceCM(stream, n * KAV_SMALL_LINE); }
double Kav_Get_Text_Width() { return g_w.text_width; }
void Kav_Set_Text_Width(double cm) { g_w.text_width = cm; }

int Kav_Chars_Per_Line(int font) {
    static const int kChars[11] = {106, 106, 165, 125, 96, 73, 106, 106, 132, 132, 165};
    int full = font >= 0 && font <= 10 ? kChars[font] : 96;
    if (g_w.text_width <= 0.0) return full;
    // Scales the full line by the share left of the margin; the right margin is not considered.
    // Font 7 with a text width of 17 and a left margin of 1.7 gives 106 * 0.9 = 95.4, so 95. The
    // check above avoids a division by zero.
    return static_cast<int>(std::lround(full * (g_w.text_width - g_w.left_margin) / g_w.text_width));
}

int Kav_Chars_Per_Line_Text() { return Kav_Chars_Per_Line(g_w.text_font); }

void Kav_Set_Picture_Prefix(std::string_view text) { g_w.picture_prefix = std::string(text.substr(0, 99)); }

void Kav_Print_Picture(KavStream* stream, double width, double height, std::string_view name) {
    if (!stream) return;
    std::string n = Kav_Plain_Text(name);
    stream->Printf("\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n");
    stream->Printf("-1\n");
    stream->Printf("0 %.1lf 0 %.1lf\n", width, height);
    // The doubled percent signs put %FONT% literally into the file, followed by a backslash, the
    // stored prefix and the name.
    stream->Printf(" 27 0 %.1lf %%FONT%%\\%s%s\n", height, Kav_Plain_Text(g_w.picture_prefix).c_str(), n.c_str());
    stream->Printf("-1\n");
    KAV_setYPositionCM(stream, 1, -0.3);
}

void Kav_Print_Framed_Picture(KavStream* stream, double width, double height, std::string_view name) {
    if (!stream) return;
    std::string n = Kav_Plain_Text(name);
    stream->Printf("\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n");
    stream->Printf("-1\n");
    stream->Printf("0 %.1lf 0 %.1lf\n", width, height);
    // Unlike the unframed picture, this one does not put the stored prefix before the name.
    stream->Printf(" 27 0 %.1lf %%FONT%%\\%s\n", height, n.c_str());
    // Four line records run round the picture from the origin, each starting where the previous
    // one ended, so the frame closes.
    stream->Printf(" 1  %lf %lf %lf %lf\n", 0.0, 0.0, 0.0, height);
    stream->Printf(" 1  %lf %lf %lf %lf\n", 0.0, height, width, height);
    stream->Printf(" 1  %lf %lf %lf %lf\n", width, height, width, 0.0);
    stream->Printf(" 1  %lf %lf %lf %lf\n", width, 0.0, 0.0, 0.0);
    stream->Printf("-1\n");
    KAV_setYPositionCM(stream, 1, -0.3);
}
