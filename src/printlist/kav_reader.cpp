// Reader of print files for the viewer: turns the keyword blocks of a print
// file into a document of paragraphs, tables, graphics and layout marks.

#include "printlist/kav_reader.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/number_format.h"
#include "printlist/kav_numbers.h"
#include "platform/paths.h"

namespace {

constexpr size_t kMaxFileBytes = KAV_MAX_FILE_BYTES;
constexpr size_t kMaxCount = 100000;  // header lines, records, points

// The UTF-8 of every byte of a print text (Kav_Glyph), formed once.
const std::array<std::string, 256>& glyphs();

// Characters per cm of the fonts, for tab stops given in characters.
double char_width_cm(int font) {
    // Characters on a width of 17 cm for fonts 0 to 10; another number counts as 96, the value of
    // font 4. Font 0 thus has 17 / 106 = 0.16 cm per character.
    static const int kChars[11] = {106, 106, 165, 125, 96, 73, 106, 106, 132, 132, 165};
    int n = font >= 0 && font <= 10 ? kChars[font] : 96;
    return 17.0 / n;
}

// A cursor over the split text. The lines are views, so the text must outlive it, and peek and
// next do not check the end: done has to be tested first.
struct Lines {
    std::vector<std::string_view> lines;
    size_t pos = 0;
    bool done() const { return pos >= lines.size(); }
    std::string_view peek() const { return lines[pos]; }
    std::string_view next() { return lines[pos++]; }
};

// The sign must stand in the first column; a line that begins with a space is content.
bool is_keyword(std::string_view line) { return !line.empty() && line[0] == '#'; }

std::string_view trim(std::string_view s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// Numbers of a line: decimal integers, "0x" words and reals in the C locale.
// A number written as "[-]digits[.digits]" with at most 15 digits is read
// on the way: the digits as a whole number divided by a power of ten up to
// 10^15 are both exact in a double, so the one division rounds as the full
// conversion does. Any other form (exponents, longer numbers, hex) goes
// through the library's conversion.
void numbers(std::string_view s, std::vector<double>& out) {
    static constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // A space or a tab; any byte above the space is neither, so that a
    // digit is told apart by one comparison.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || c == '\t'); };
    out.clear();
    const char* p = s.data();
    const char* const e = p + s.size();
    for (;;) {
        while (p < e && blank(*p)) ++p;
        // A line yields at most kMaxCount numbers.
        if (p >= e || out.size() >= kMaxCount) break;
        const char* const tok = p;
        const bool negative = *p == '-';
        if (negative) ++p;
        // Digits before and after the point, gathered into one whole number
        // (it wraps past 19 digits, and is used only up to 15).
        std::uint64_t whole = 0;
        const char* const first = p;
        unsigned digit = 0;
        // Characters below the digit zero wrap to large unsigned values, so one comparison
        // excludes both sides.
        while (p < e && (digit = static_cast<unsigned char>(*p) - 48u) < 10) {
            whole = whole * 10 + digit;
            ++p;
        }
        size_t digits = static_cast<size_t>(p - first), decimals = 0;
        if (p < e && *p == '.') {
            const char* const fraction = ++p;
            while (p < e && (digit = static_cast<unsigned char>(*p) - 48u) < 10) {
                whole = whole * 10 + digit;
                ++p;
            }
            decimals = static_cast<size_t>(p - fraction);
            digits += decimals;
        }
        // With no digit at all the subtraction wraps and the test fails, so a lone minus or point
        // goes to the slow path. The limit also keeps decimals inside kPowers. For -12.50 the
        // whole number is 1250 with two decimals, giving -12.5.
        if ((p == e || blank(*p)) && digits - 1 < 15) {  // 1 to 15 digits, the word ends
            const double v = static_cast<double>(whole) / kPowers[decimals];
            out.push_back(negative ? -v : v);
            continue;
        }
        while (p < e && !blank(*p)) ++p;
        // Takes the word again from its start, with its sign and the digits already scanned.
        const std::string_view t(tok, static_cast<size_t>(p - tok));
        double v = 0;
        if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
            unsigned long long u = 0;
            auto r = std::from_chars(t.data() + 2, t.data() + t.size(), u, 16);
            if (r.ec != std::errc()) break;
            v = static_cast<double>(u);
        } else {
            auto r = std::from_chars(t.data(), t.data() + t.size(), v);
            // The first word that is not wholly a number ends the reading, and the numbers before
            // it are kept. The records with a trailing name rely on this.
            if (r.ec != std::errc() || r.ptr != t.data() + t.size()) break;
        }
        // The conversion accepts words such as inf and nan; they end the line like other text.
        if (!std::isfinite(v)) break;
        out.push_back(v);
    }
}

// The numbers of a line in a vector of their count (read into a reused
// one first: a record keeps its numbers).
std::vector<double> numbers(std::string_view s) {
    // The buffer keeps its capacity between calls, so the returned vector is the one allocation,
    // made at its exact size.
    thread_local std::vector<double> read;
    numbers(s, read);
    return std::vector<double>(read.begin(), read.end());
}

// The numbers of a line as a graphic record's values.
void values_of(std::string_view s, KavValues& out) {
    thread_local std::vector<double> read;
    numbers(s, read);
    out.assign(read);
}

// At a keyword or at the end nothing is consumed and out keeps its old contents. Otherwise the
// line is used up even when it has too few numbers. Surplus numbers are accepted, and callers look
// at the size for optional ones.
bool read_numbers(Lines& in, size_t count, std::vector<double>& out) {
    if (in.done() || is_keyword(in.peek())) return false;
    numbers(in.next(), out);
    return out.size() >= count;
}

std::string_view text_of(std::string_view line) {
    // One leading space belongs to the format, further ones to the text. It lets a text begin with
    // the keyword sign without being taken for a keyword.
    if (!line.empty() && line[0] == ' ') line.remove_prefix(1);
    return line;
}

// The keyword itself stays unread for the main loop in read_into.
void skip_to_keyword(Lines& in) {
    while (!in.done() && !is_keyword(in.peek())) in.next();
}

// ---- Paragraphs ----

struct Attrs {
    int font = 4;
    double space = 0, left = 0, right = 0;
    std::vector<double> tabs;
    // Distance of evenly spaced tabs in cm, 0 for none. read_attrs fills either this or the list
    // of tabs.
    double regular_tab = 0;
};

// Code 2 gives the value in characters of the font: ten characters of font 4 are 10 * 17 / 96 =
// 1.77 cm. Other codes leave the value as it is.
double unit_cm(int code, double value, int font) { return code == 2 ? value * char_width_cm(font) : value; }

// Reads the flag word, the font and then the lines that the set bits announce. Lines whose values
// are not used must be consumed as well, or the following ones would be misread. The order is that
// of the tests below, with 0x200 after 0x800.
bool read_attrs(Lines& in, Attrs& a) {
    std::vector<double> n;
    int flag_word = 0, font = 0;
    if (!read_numbers(in, 1, n) || !Kav_To_Int(n[0], flag_word, 0)) return false;
    const unsigned flags = static_cast<unsigned>(flag_word);
    if (flags & 0x3) return false;  // records of writer callbacks cannot be read here
    if (!read_numbers(in, 1, n) || !Kav_To_Int(n[0], font)) return false;
    // Starts from the defaults, so nothing carries over from the attributes of an earlier part of
    // the paragraph.
    a = Attrs{};
    a.font = font;
    if (flags & 0x10) {
        if (!read_numbers(in, 2, n)) return false;
        a.space = n[1];
    }
    if (flags & 0x20) {
        if (!read_numbers(in, 4, n)) return false;
        a.left = n[1];
        a.right = n[3];
    }
    if (flags & 0x40) {
        if (!read_numbers(in, 1, n)) return false;
        int unit = 0;
        // A lone 2 announces evenly spaced tabs, given by one line of unit and distance. Otherwise
        // the second number is the count of tab lines that follow, at most 100.
        if (n.size() == 1 && n[0] >= 2 && n[0] < 3) {
            if (!read_numbers(in, 2, n) || !Kav_To_Int(n[0], unit)) return false;
            a.regular_tab = unit_cm(unit, n[1], a.font);
        } else {
            if (n.size() < 2 || n[1] < 0 || n[1] > 100) return false;
            size_t count = static_cast<size_t>(n[1]);
            for (size_t i = 0; i < count; ++i) {
                if (!read_numbers(in, 2, n) || !Kav_To_Int(n[0], unit)) return false;
                a.tabs.push_back(unit_cm(unit, n[1], a.font));
            }
        }
    }
    if ((flags & 0x400) && !read_numbers(in, 1, n)) return false;
    if ((flags & 0x800) && !read_numbers(in, 2, n)) return false;
    if ((flags & 0x200) && !read_numbers(in, 2, n)) return false;
    return true;
}

// Consumes the line just when it holds the single number -1; anything else is left for the caller.
bool expect_end_group(Lines& in) {
    if (in.done()) return false;
    auto n = numbers(in.peek());
    if (n.size() == 1 && n[0] == -1) {
        in.next();
        return true;
    }
    return false;
}

void read_paragraph(Lines& in, KavDocument& doc) {
    KavBlock b;
    b.kind = KavBlock::Paragraph;
    Attrs a;
    // Without readable attributes no block is made, and the lines up to the next keyword are
    // dropped.
    if (!read_attrs(in, a) || !expect_end_group(in)) {
        skip_to_keyword(in);
        return;
    }
    // Space before goes to the first line after the attributes and is then set to zero.
    double pending = a.space;
    for (int guard = 0; guard < 1000000 && !in.done(); ++guard) {
        std::string_view line = in.next();
        if (line == "#END_OF_TEXT") {
            std::vector<double> n;
            int flag_word = 0;
            if (!read_numbers(in, 1, n) || !Kav_To_Int(n[0], flag_word, 0)) break;
            const unsigned flags = static_cast<unsigned>(flag_word);
            double space = 0;
            // These flags follow the end mark: 0x1000 announces a line with the space after, 0x4 a
            // further part of the same paragraph with its own attributes.
            if (flags & 0x1000) {
                if (!read_numbers(in, 2, n)) break;
                space = n[1];
            }
            if (flags & 0x4) {
                if (!read_attrs(in, a) || !expect_end_group(in)) break;
                // The space after the finished part and the space before the new one add up: 0.3
                // and 0.5 put 0.8 before the next line.
                pending = space + a.space;
                continue;
            }
            b.space_after = space;
            // The closing -1 may be absent, so the result is not looked at.
            expect_end_group(in);
            break;
        }
        if (is_keyword(line)) {
            // Steps back so that read_into sees the keyword; a paragraph without its end mark is
            // kept with the lines read so far.
            --in.pos;
            break;
        }
        KavBlock::ParaLine pl;
        pl.line = Kav_Parse_Text_Line(text_of(line));
        pl.font = a.font;
        pl.left_indent = a.left;
        pl.right_indent = a.right;
        pl.space_before = pending;
        pl.tabs = a.tabs;
        pl.regular_tab = a.regular_tab;
        pending = 0;
        b.para.push_back(std::move(pl));
    }
    doc.blocks.push_back(std::move(b));
}

// ---- Tables ----

void read_table(Lines& in, KavDocument& doc) {
    KavBlock b;
    b.kind = KavBlock::Table;
    std::vector<double> n;
    // The three counts of header lines must not be negative or exceed 1000 together.
    if (!read_numbers(in, 3, n) || n[0] < 0 || n[1] < 0 || n[2] < 0 || n[0] + n[1] + n[2] > 1000) {
        skip_to_keyword(in);
        return;
    }
    size_t counts[3] = {static_cast<size_t>(n[0]), static_cast<size_t>(n[1]), static_cast<size_t>(n[2])};
    std::vector<KavTextLine>* groups[3] = {&b.header_highlight, &b.header_titles, &b.header_small};
    for (int g = 0; g < 3; ++g)
        for (size_t i = 0; i < counts[g]; ++i) {
            // A header that is shorter than announced ends at the keyword, which stays unread for
            // the steps below.
            if (in.done() || is_keyword(in.peek())) break;
            groups[g]->push_back(Kav_Parse_Text_Line(text_of(in.next())));
        }
    // Without the layout numbers the table is kept with its header lines alone.
    if (!read_numbers(in, 2, n)) {
        doc.blocks.push_back(std::move(b));
        skip_to_keyword(in);
        return;
    }
    if (n.size() == 2 && !in.done() && !is_keyword(in.peek())) {
        // The thirteen integers written over two lines.
        auto more = numbers(in.peek());
        // Just a line of exactly eleven numbers completes the two already read. Another line stays
        // unread, as it may already be content.
        if (more.size() == 11) {
            in.next();
            n.insert(n.end(), more.begin(), more.end());
        }
    }
    // Missing values count as 0, so a line of two numbers gives a table with a header only.
    if (n.size() < 4) n.resize(4, 0);
    int h = 0, u = 0, t = 0;
    if (!Kav_To_Int(n[0], h) || !Kav_To_Int(n[1], u) || (n.size() > 4 && !Kav_To_Int(n[4], t))) {
        skip_to_keyword(in);  // sizes out of range: the block cannot be read
        return;
    }
    bool header_only = n[2] == 0 && n[3] == 0;
    if (header_only) {
        doc.blocks.push_back(std::move(b));
        return;
    }
    // The value announces the line of column boundaries; how many there are comes from that line
    // itself.
    if (t > 0 && t < 1000) {
        std::vector<double> bounds;
        if (read_numbers(in, 1, bounds)) b.boundaries = bounds;
    }
    // At most three heading lines and one line of units are taken, whatever the counts say.
    for (int i = 0; i < std::clamp(h, 0, 3) && !in.done() && !is_keyword(in.peek()); ++i)
        b.headings.push_back(Kav_Parse_Text_Line(text_of(in.next())));
    for (int i = 0; i < std::clamp(u, 0, 1) && !in.done() && !is_keyword(in.peek()); ++i)
        b.units.push_back(Kav_Parse_Text_Line(text_of(in.next())));
    while (!in.done()) {
        std::string_view line = in.next();
        if (line == "#END_OF_TEXT") break;
        if (is_keyword(line)) {
            // A table without its end mark keeps its rows, and the keyword goes back to the main
            // loop.
            --in.pos;
            break;
        }
        KavTextLine row = Kav_Parse_Text_Line(text_of(line));
        // A line of frame codes alone belongs to the row before.
        if (row.runs.empty() && !row.codes.empty() && !b.rows.empty()) {
            // The codes join the last row instead of forming an empty row of their own.
            for (auto& c : row.codes) b.rows.back().codes.push_back(c);
            continue;
        }
        b.rows.push_back(std::move(row));
    }
    doc.blocks.push_back(std::move(b));
}

// ---- Graphics ----

std::string quoted_text(std::string_view line, std::string* raw) {
    // The text stands between the bytes 0xAE and 0xAF. Without the closing one it runs to the end
    // of the line, and without the opening one it is empty.
    size_t a = line.find('\xAE');
    if (a == std::string_view::npos) return {};
    size_t e = line.find('\xAF', a + 1);
    std::string_view t = line.substr(a + 1, e == std::string_view::npos ? std::string_view::npos : e - a - 1);
    // The bytes as they stand in the file, beside the UTF-8 form that is returned.
    if (raw) *raw = std::string(t);
    std::string out;
    for (unsigned char c : t) out += glyphs()[c];
    return out;
}

bool read_header_lines(Lines& in, std::vector<KavTextLine>& lines) {
    std::vector<double> n;
    if (!read_numbers(in, 3, n)) return false;
    double total = n[0] + n[1] + n[2];
    // The three groups are read into one list, at most 100 lines together. Fewer lines than
    // announced make the caller reject the block.
    if (n[0] < 0 || n[1] < 0 || n[2] < 0 || total > 100) return false;
    for (int i = 0; i < static_cast<int>(total); ++i) {
        if (in.done() || is_keyword(in.peek())) return false;
        lines.push_back(Kav_Parse_Text_Line(text_of(in.next())));
    }
    return true;
}

// Reads one record per line up to a keyword or the number -1 or 0. A keyword is left unread,
// whereas the end number is consumed; read_stripes depends on this to find the size line of the
// next stripe.
void read_records(Lines& in, KavBlock& b) {
    while (!in.done() && b.records.size() < kMaxCount) {
        std::string_view line = in.peek();
        if (is_keyword(line)) return;
        in.next();
        std::string_view t = trim(line);
        if (t.empty()) continue;
        size_t sp = t.find(' ');
        std::string_view head = t.substr(0, sp);
        int number = 0;
        auto r = std::from_chars(head.data(), head.data() + head.size(), number);
        // A line that does not start with a number is passed over.
        if (r.ec != std::errc()) continue;
        if (number == -1 || number == 0) return;
        std::string_view rest = sp == std::string_view::npos ? std::string_view() : t.substr(sp + 1);
        KavGraphicRecord rec;
        rec.number = number;
        size_t quote = rest.find('\xAE');
        // Numbers are taken from before the quoted text, so digits inside the text do not become
        // values.
        std::string_view numeric_part = quote == std::string_view::npos ? rest : rest.substr(0, quote);
        if (quote != std::string_view::npos) rec.text = quoted_text(rest, &rec.raw_text);
        switch (number) {
            case 18: {
                auto n = numbers(numeric_part);
                if (n.empty() || n[0] < 0 || n[0] > static_cast<double>(kMaxCount)) break;
                // A count of points followed by their coordinates, two per point, which may run
                // over several lines: a count of 3 asks for 6 numbers.
                size_t want = static_cast<size_t>(n[0]) * 2;
                std::vector<double> pts(n.begin() + 1, n.end());
                while (pts.size() < want && !in.done() && !is_keyword(in.peek())) {
                    auto more = numbers(in.next());
                    pts.insert(pts.end(), more.begin(), more.end());
                }
                // Surplus numbers of the last line are cut off; a list broken off by a keyword
                // stays shorter.
                pts.resize(std::min(pts.size(), want));
                rec.values.assign(pts);
                b.records.push_back(std::move(rec));
                break;
            }
            case 75: {
                // The opening brace may stand on the record's own line or on the next one. The
                // bytes in between are skipped, as they could otherwise be taken for records.
                if (rest.find('{') != std::string_view::npos || (!in.done() && trim(in.peek()).starts_with("{"))) {
                    // Embedded bytes: skipped up to the closing brace.
                    if (rest.find('}') == std::string_view::npos)
                        while (!in.done() && !is_keyword(in.peek()))
                            if (in.next().find('}') != std::string_view::npos) break;
                }
                values_of(numeric_part, rec.values);
                b.records.push_back(std::move(rec));
                break;
            }
            case 27: case 34: case 35: case 38: {
                // Numbers, then a name or a pattern text.
                values_of(numeric_part, rec.values);
                // The number of values tells how many words to skip before the name. In "1.5 2 3
                // logo" three words are numbers, and the name starts at the fourth.
                const size_t toks = rec.values.size();
                size_t count = 0, i = 0;
                // The name is what follows the leading numbers.
                while (i < numeric_part.size() && count < toks) {
                    while (i < numeric_part.size() && numeric_part[i] == ' ') ++i;
                    while (i < numeric_part.size() && numeric_part[i] != ' ') ++i;
                    ++count;
                }
                if (number != 38) {
                    std::string_view name = trim(numeric_part.substr(std::min(i, numeric_part.size())));
                    // Kept in the file's own bytes because read_picture looks the file up by them;
                    // text holds the form in UTF-8.
                    rec.raw_text = std::string(name);
                    for (unsigned char c : name) rec.text += glyphs()[c];
                }
                b.records.push_back(std::move(rec));
                break;
            }
            default:
                values_of(numeric_part, rec.values);
                b.records.push_back(std::move(rec));
                break;
        }
    }
}

// Reads titles, footers, the mode, the window and then the records. If one of the parts before the
// records fails, the block is dropped as a whole.
void read_graphic(Lines& in, KavDocument& doc) {
    KavBlock b;
    b.kind = KavBlock::Graphic;
    std::vector<double> n;
    if (!read_header_lines(in, b.titles) || !read_header_lines(in, b.footers) || !read_numbers(in, 1, n)) {
        skip_to_keyword(in);
        return;
    }
    int flags = 0, mode = 0;
    // The leading -999 marks the longer form, in which flags and mode follow on the same line;
    // otherwise the first number is the mode.
    const bool extended = n[0] == -999 && n.size() >= 3;
    if (extended ? !Kav_To_Int(n[1], flags) || !Kav_To_Int(n[2], mode) : !Kav_To_Int(n[0], mode)) {
        skip_to_keyword(in);
        return;
    }
    // The flag brings one more line ahead of the window. Its values are not used, but it has to be
    // read past.
    if (flags & 0x10000) read_numbers(in, 4, n);
    if (!read_numbers(in, 4, n)) {
        skip_to_keyword(in);
        return;
    }
    // Left, right and the two vertical limits in cm; Kav_Graphic_Extent_Valid takes the
    // differences of these pairs as width and height.
    b.extent = {n[0], n[1], n[2], n[3]};
    // Mode 3 has a further line before the records, read past in the same way.
    if (mode == 3) read_numbers(in, 1, n);
    // A record a line at most, up to the next keyword.
    size_t lines = 0;
    while (in.pos + lines < in.lines.size() && lines < kMaxCount && !is_keyword(in.lines[in.pos + lines])) ++lines;
    b.records.reserve(lines);
    read_records(in, b);
    doc.blocks.push_back(std::move(b));
}

// A stripe graphic: the legend stripe and every further stripe, each ended
// by the record 0 and the next one opened by its size line, drawn as
// graphic blocks in the window of the header.
void read_stripes(Lines& in, KavDocument& doc) {
    KavBlock first;
    first.kind = KavBlock::Graphic;
    // The footers are read to get past their lines and are not shown.
    std::vector<KavTextLine> footers;
    std::vector<double> n;
    if (!read_header_lines(in, first.titles) || !read_header_lines(in, footers) || !read_numbers(in, 1, n) ||
        !read_numbers(in, 4, n)) {
        skip_to_keyword(in);
        return;
    }
    first.extent = {n[0], n[1], n[2], n[3]};
    // The legend stripe carries the titles; later stripes take over just the window.
    KavBlock stripe = first;
    for (int count = 0; count < 10000; ++count) {
        read_records(in, stripe);
        doc.blocks.push_back(std::move(stripe));
        // Another stripe follows if the next line holds exactly two numbers. The test looks
        // without consuming, so a keyword stays in place.
        if (in.done() || is_keyword(in.peek()) || numbers(in.peek()).size() != 2) break;
        in.next();  // the size line of the next stripe
        stripe = KavBlock{};
        stripe.kind = KavBlock::Graphic;
        stripe.extent = first.extent;
    }
    skip_to_keyword(in);
}

// An XY plot: its curves drawn into a framed box as a graphic block.
void read_xy_plot(Lines& in, KavDocument& doc) {
    KavBlock b;
    b.kind = KavBlock::Graphic;
    std::vector<double> n;
    // One entry per curve, holding alternating stations and values.
    std::vector<std::vector<double>> curves;
    auto fail = [&] { skip_to_keyword(in); };
    if (!read_header_lines(in, b.titles) || !read_numbers(in, 4, n) || !read_numbers(in, 3, n)) return fail();
    if (n[0] < 0 || n[0] > 100000) return fail();
    const size_t points = static_cast<size_t>(n[0]);
    // The segments along the plot's axis: node and station at either end.
    std::vector<std::pair<double, double>> stations;
    for (size_t i = 0; i < points; ++i) {
        if (!read_numbers(in, 4, n)) return fail();
        // The second and fourth numbers are the stations at the start and the end of the segment.
        stations.emplace_back(n[1], n[3]);
    }
    if (!read_numbers(in, 2, n) || n[1] < 0 || n[1] > 100) return fail();
    const int groups = static_cast<int>(n[1]);
    for (int g = 0; g < groups; ++g) {
        // Collects the header lines of groups and curves so that they are read past; they are not
        // drawn.
        std::vector<KavTextLine> header;
        if (!read_header_lines(in, header) || !read_numbers(in, 2, n) || n[1] < 0 || n[1] > 100) return fail();
        int count = static_cast<int>(n[1]);
        if (!read_numbers(in, 2, n)) return fail();
        for (int c = 0; c < count; ++c) {
            if (!read_header_lines(in, header) || !read_numbers(in, 1, n)) return fail();
            // One line per segment with the curve's values at its two ends:
            // the curve as (station, value) points.
            std::vector<double> pts;
            pts.reserve(points * 4);
            for (size_t i = 0; i < points; ++i) {
                if (!read_numbers(in, 2, n)) return fail();
                // Both ends of a segment are stored, so a jump between segments survives. Segments
                // 0 to 1 and 1 to 2 with values 5, 6 and 7, 8 give the points (0,5), (1,6), (1,7),
                // (2,8).
                pts.push_back(stations[i].first);
                pts.push_back(n[0]);
                pts.push_back(stations[i].second);
                pts.push_back(n[1]);
            }
            curves.push_back(std::move(pts));
        }
    }
    // The limits start reversed, so the first point sets both. Without points x1 stays below x0,
    // and the block consists of the frame alone.
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (const auto& c : curves)
        for (size_t i = 0; i + 1 < c.size(); i += 2) {
            x0 = std::min(x0, c[i]);
            x1 = std::max(x1, c[i]);
            y0 = std::min(y0, c[i + 1]);
            y1 = std::max(y1, c[i + 1]);
        }
    // Box of 12 by 5 cm inside a window of 14 by 6 cm.
    const double bx = 1.5, by = 0.5, bw = 12.0, bh = 5.0;
    b.extent = {0, 14, 0, 6};
    auto line = [&](double ax, double ay, double cx, double cy) {
        KavGraphicRecord& r = b.records.emplace_back();
        r.number = 1;
        const double values[4] = {ax, ay, cx, cy};
        r.values.assign(values, values + 4);
    };
    // The frame, the zero line, the segments and the four labels.
    size_t records = 9;
    // The number of points of a curve is an upper bound for its segments.
    for (const auto& c : curves) records += c.size() / 2;
    b.records.reserve(records);
    auto label = [&](double x, double y, int code, double v) {
        KavGraphicRecord r;
        r.number = 9;
        // The position is given twice, followed by the code.
        r.values = {x, y, x, y, static_cast<double>(code)};
        char text[32];
        r.text.assign(text, Num_General(text, text + sizeof text, v, 4));
        b.records.push_back(std::move(r));
    };
    line(bx, by, bx + bw, by);
    line(bx + bw, by, bx + bw, by + bh);
    line(bx + bw, by + bh, bx, by + bh);
    line(bx, by + bh, bx, by);
    if (!curves.empty() && x1 > x0) {
        if (!(y1 > y0)) {
            // A constant curve is drawn between zero and its value (a
            // utilisation of 0.90 from 0 to 0.90); a zero one from 0 to 1.
            if (y0 > 0) y0 = 0;
            else if (y1 < 0) y1 = 0;
            else y1 = y0 + 1;
        }
        // Maps the smallest station to the left edge and the largest to the right; x1 > x0 has
        // been checked, so the divisor is not zero. For stations 0 to 4, station 1 lies at 1.5 +
        // 0.25 * 12 = 4.5 cm.
        auto X = [&](double x) { return bx + (x - x0) / (x1 - x0) * bw; };
        auto Y = [&](double y) { return by + (y - y0) / (y1 - y0) * bh; };
        // The zero line is left out when zero is itself a limit, since it would fall on the frame.
        if (y0 < 0 && y1 > 0) line(bx, Y(0), bx + bw, Y(0));
        // Compares the bits, so a step is dropped for identical coordinates and not for merely
        // close ones.
        const auto same = [](double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); };
        for (const auto& c : curves)
            for (size_t i = 0; i + 3 < c.size(); i += 2) {
                const double ax = X(c[i]), ay = Y(c[i + 1]), cx = X(c[i + 2]), cy = Y(c[i + 3]);
                // A step between two equal values, from the very point the
                // curve has reached, draws nothing: no record (about half
                // the lines of a result plot).
                if (i > 0 && same(ax, cx) && same(ay, cy)) continue;
                line(ax, ay, cx, cy);
            }
        // Round-off next to zero (1e-16 of a sum that cancels) is labelled 0.
        auto tidy = [](double v, double a, double b) {
            // The tolerance is relative to the larger limit: with limits 1e-16 and 5 the first is
            // labelled 0. Two zero limits also pass, as the comparison includes equality.
            return std::fabs(v) <= 1e-9 * std::max(std::fabs(a), std::fabs(b)) ? 0.0 : v;
        };
        // The x limits are labelled below the corners of the box, the y limits to its left, 0.1 cm
        // outside.
        label(bx, by - 0.1, 226, tidy(x0, x0, x1));
        label(bx + bw, by - 0.1, 226, tidy(x1, x0, x1));
        label(bx - 0.1, by, 204, tidy(y0, y0, y1));
        label(bx - 0.1, by + bh, 228, tidy(y1, y0, y1));
    }
    doc.blocks.push_back(std::move(b));
    skip_to_keyword(in);
}

// With until_end set, blank lines are text and the end mark is consumed. Without it a blank line
// ends the message, and neither it nor an end mark is consumed; the main loop then passes over
// them.
void read_text_lines(Lines& in, KavBlock& b, bool until_end) {
    while (!in.done()) {
        std::string_view line = in.peek();
        if (line == "#END_OF_TEXT") {
            if (until_end) in.next();
            return;
        }
        if (is_keyword(line)) return;
        if (!until_end && line.empty()) return;
        in.next();
        b.lines.push_back(Kav_Parse_Text_Line(text_of(line)));
    }
}

std::string replace_all(std::string s, std::string_view what, std::string_view with) {
    size_t pos = 0;
    while ((pos = s.find(what, pos)) != std::string::npos) {
        s.replace(pos, what.size(), with);
        // Continues behind the inserted text, so a replacement that contains the pattern is not
        // replaced again. The pattern must not be empty.
        pos += with.size();
    }
    return s;
}

std::string resolve_path(std::string path, const KavReadOptions& o) {
    // A slash is added after the project folder, while the other two folders are inserted as
    // given. With project folder /p, "%PROJ%a.txt" becomes /p/a.txt; without one the name stays
    // relative.
    path = replace_all(path, "%PROJ%", o.project_folder.empty() ? "" : o.project_folder + "/");
    path = replace_all(path, "%EXEC%", o.exec_folder);
    path = replace_all(path, "%FONT%", o.font_folder);
    return Normalize_Separators(path);
}

// Declared ahead because read_include and read_into call each other.
void read_into(std::string_view text, const KavReadOptions& o, KavDocument& doc, int depth,
               std::set<std::string>& open_files, KavReadSources* sources);

// A print file includes only files of its own folder: a name with another
// folder (absolute, "../", a sub-folder) or a link is refused.
bool in_own_folder(const std::string& path, const KavReadOptions& o) {
    namespace fs = std::filesystem;
    const fs::path own = fs::path(o.project_folder.empty() ? "." : o.project_folder).lexically_normal();
    // The comparison works on the normalised text of the paths: for project folder /p,
    // /p/x/../a.txt counts as /p/a.txt and is accepted, while /p/../q/a.txt becomes /q/a.txt and
    // is refused.
    const fs::path file = fs::path(path).lexically_normal();
    // A bare file name belongs to the current folder, just as an empty project folder does.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string name = file.filename().string();
    if (name.empty() || name == "." || name == "..") return false;
    // Joining an empty name gives both sides a trailing separator, so /p and /p/ compare equal.
    if ((folder / "").lexically_normal() != (own / "").lexically_normal()) return false;
    std::error_code ec;
    // Looks at the entry itself without following it. A file that does not exist passes here and
    // is reported as missing when it is read.
    return !fs::is_symlink(fs::symlink_status(file, ec));
}

void read_include(const std::string& path, const KavReadOptions& o, KavDocument& doc, int depth,
                  std::set<std::string>& open_files, KavReadSources* sources) {
    if (!in_own_folder(path, o)) {
        Platform_Log("Druckliste: eingebundene Datei au\xC3\x9F" "erhalb ihres Ordners, ausgelassen: " + path);
        doc.missing_includes.push_back(path);
        // The refusal is noted as an included file not found, so that Kav_Sources_Unchanged can
        // come to the same verdict later.
        if (sources) sources->files.push_back({path, true, false, {}});
        return;
    }
    // The set holds the chain of files being read at this moment, so a file that includes itself,
    // directly or through others, ends here. Including one file twice in succession is allowed.
    if (depth >= o.max_include_depth || open_files.count(path)) {
        doc.missing_includes.push_back(path);
        return;
    }
    // Only regular files are included (a folder or a device named in a
    // print file is treated as missing), and none above the size limit.
    std::string text;
    const BoundedRead read = Read_File_Bounded(path, kMaxFileBytes, text);
    if (read != BoundedRead::Ok) {
        if (read == BoundedRead::TooLarge) Platform_Log("Druckliste: eingebundene Datei zu gro\xC3\x9F, ausgelassen: " + path);
        doc.missing_includes.push_back(path);
        if (sources) sources->files.push_back({path, true, false, {}});
        return;
    }
    // Noted before its content is read, so the sources stand in the order in which the files were
    // opened.
    if (sources) sources->files.push_back({path, true, true, text});
    open_files.insert(path);
    // The blocks go into the same document and so land at the place of the include. The local text
    // stays alive during the call, as the lines are views into it.
    read_into(text, o, doc, depth + 1, open_files, sources);
    open_files.erase(path);
}

void read_into(std::string_view text, const KavReadOptions& o, KavDocument& doc, int depth,
               std::set<std::string>& open_files, KavReadSources* sources) {
    // Splits the text into lines without copying, takes off a carriage return at the end, and adds
    // no empty line after a final line break.
    Lines in;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        in.lines.push_back(line);
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    while (!in.done()) {
        std::string_view line = in.next();
        // Whatever a block's reader left over, or a blank line between blocks, is passed over
        // here. This is how reading resumes after a damaged block.
        if (!is_keyword(line)) continue;
        // Blanks after the keyword are tolerated.
        std::string_view kw = trim(line);
        std::vector<double> n;
        KavBlock b;
        if (kw == "#SHOWPARA") read_paragraph(in, doc);
        else if (kw == "#SHOWTABLE") read_table(in, doc);
        else if (kw == "#SHOWGRAFIC") read_graphic(in, doc);
        else if (kw == "#STRIPEGRAFIC") read_stripes(in, doc);
        else if (kw == "#SHOWXYPLOT") read_xy_plot(in, doc);
        else if (kw == "#SHOWTEXT") {
            b.kind = KavBlock::Text;
            read_text_lines(in, b, true);
            doc.blocks.push_back(std::move(b));
        } else if (kw == "#TX") {
            b.kind = KavBlock::Message;
            read_text_lines(in, b, false);
            doc.blocks.push_back(std::move(b));
        } else if (kw == "#CONTENTS") {
            b.kind = KavBlock::Contents;
            if (!in.done() && !is_keyword(in.peek())) b.lines.push_back(Kav_Parse_Text_Line(text_of(in.next())));
            doc.blocks.push_back(std::move(b));
        } else if (kw == "#NEWPAGE") {
            b.kind = KavBlock::NewPage;
            doc.blocks.push_back(std::move(b));
        } else if (kw == "#INCLUDE") {
            if (!in.done() && !is_keyword(in.peek()))
                read_include(resolve_path(std::string(trim(in.next())), o), o, doc, depth, open_files, sources);
        } else if (kw == "#BOOKMARK") {
            // Without a readable number the mark is left out altogether.
            if (!read_numbers(in, 1, n) || !Kav_To_Int(n[0], b.code)) continue;
            b.kind = KavBlock::Bookmark;
            if (!in.done() && !is_keyword(in.peek())) b.lines.push_back(Kav_Parse_Text_Line(text_of(in.next())));
            doc.blocks.push_back(std::move(b));
        } else if (kw == "#SETFLAGS" || kw == "#SETLAYOUT" || kw == "#STOREYPOS" || kw == "#RESTOREYPOS" ||
                   kw == "#SETCONVERSION" || kw == "#RESERVESPACE") {
            // These marks share one form, a single number, and differ just in the kind of block.
            if (!read_numbers(in, 1, n) || !Kav_To_Int(n[0], b.code)) continue;
            b.kind = kw == "#SETFLAGS" ? KavBlock::Flags
                   : kw == "#SETLAYOUT" ? KavBlock::Layout
                   : kw == "#STOREYPOS" ? KavBlock::StorePos
                   : kw == "#RESTOREYPOS" ? KavBlock::RestorePos
                   : kw == "#SETCONVERSION" ? KavBlock::Conversion
                                            : KavBlock::Reserve;
            // The number is kept as a real beside the integer code.
            b.numbers[0] = n[0];
            doc.blocks.push_back(std::move(b));
        } else if (kw == "#SETYPOS") {
            if (!read_numbers(in, 2, n) || !Kav_To_Int(n[0], b.code)) continue;
            b.kind = KavBlock::YPos;
            b.numbers[0] = n[1];
            doc.blocks.push_back(std::move(b));
        } else if (kw == "#SETMARGINS") {
            if (!read_numbers(in, 2, n) || !Kav_To_Int(n[0], b.code)) continue;
            b.kind = KavBlock::Margins;
            b.numbers[0] = n[1];
            // The third number is optional and counts as 0.
            b.numbers[1] = n.size() > 2 ? n[2] : 0;
            doc.blocks.push_back(std::move(b));
        } else if (kw == "#PUSHMARGINS" || kw == "#POPMARGINS") {
            b.kind = kw == "#PUSHMARGINS" ? KavBlock::PushMargins : KavBlock::PopMargins;
            // The number after #POPMARGINS is optional: without one the code keeps its default,
            // but one out of range drops the mark. #PUSHMARGINS reads no line.
            if (b.kind == KavBlock::PopMargins && read_numbers(in, 1, n) && !Kav_To_Int(n[0], b.code)) continue;
            doc.blocks.push_back(std::move(b));
        } else if (kw == "#LIBMACRO" || kw == "#LIBMASK") {
            if (!in.done() && !is_keyword(in.peek())) in.next();
        }
        // Unknown keywords: their lines are passed over up to the next keyword.
    }
}

// Pictures of the font folder: a picture file holds one graphic block of
// the print file ("#SHOWGRAFIC", its window being the picture's size on
// paper in cm); pictures inside a picture and includes are not read.
constexpr size_t kMaxPictureBytes = 1 << 20;

// Finds a picture in two stages: by path in the cache of the present call, then by content among
// the pictures already formed on this thread. The result is null if the file cannot be read or
// holds no usable graphic.
std::shared_ptr<const KavBlock> read_picture(const std::string& raw_name, const KavReadOptions& o,
                                             std::map<std::string, std::shared_ptr<const KavBlock>>& cache) {
    std::string path = resolve_path(raw_name, o);
    auto cached = cache.find(path);
    if (cached != cache.end()) return cached->second;
    // The empty entry is made before reading, so a failure is remembered and the file is not tried
    // again for later records. References into a map stay valid when further entries are added.
    std::shared_ptr<const KavBlock>& slot = cache[path];
    std::string text;
    BoundedRead read = Read_File_Bounded(path, kMaxPictureBytes, text);
    if (read != BoundedRead::Ok) {
        // Second attempt under a name that differs in upper and lower case.
        if (auto found = Find_File_No_Case(Path_Folder(path), Path_File(path)))
            read = Read_File_Bounded(*found, kMaxPictureBytes, text);
    }
    if (read != BoundedRead::Ok) return slot;
    // A picture is read from its bytes alone: the same bytes read before
    // (the view's and the print's reading of one report) give the block
    // formed then.
    // At most 64 pictures and 4 MiB of their bytes are kept.
    thread_local std::map<std::string, std::shared_ptr<const KavBlock>, std::less<>> formed;
    thread_local size_t formed_bytes = 0;
    if (auto known = formed.find(text); known != formed.end()) return slot = known->second;
    if (formed.size() >= 64 || formed_bytes + text.size() > (4u << 20)) {
        // The cache is emptied as a whole. Blocks still used by a document live on through their
        // shared pointers.
        formed.clear();
        formed_bytes = 0;
    }
    formed_bytes += text.size();
    // Stays null when no suitable block is found below, and then the same bytes are not read again
    // as long as the entry lasts.
    std::shared_ptr<const KavBlock>& made = formed[text];
    KavReadOptions inner = o;
    inner.load_pictures = false;
    // A depth limit of 0 stops includes in read_include at the very first level.
    inner.max_include_depth = 0;
    KavDocument picture;
    std::set<std::string> open_files;
    // No sources are passed, so pictures do not take part in Kav_Sources_Unchanged.
    read_into(text, inner, picture, 0, open_files, nullptr);
    for (auto& b : picture.blocks)
        if (b.kind == KavBlock::Graphic && Kav_Graphic_Extent_Valid(b)) {
            made = std::make_shared<const KavBlock>(std::move(b));
            break;
        }
    return slot = made;
}

void read_pictures(const KavReadOptions& o, KavDocument& doc) {
    if (!o.load_pictures) return;
    // Shared by the records of one document, so a picture used repeatedly is looked up once. When
    // it holds 256 paths, the remaining records get no picture.
    std::map<std::string, std::shared_ptr<const KavBlock>> cache;
    for (auto& b : doc.blocks) {
        if (b.kind != KavBlock::Graphic) continue;
        for (auto& r : b.records)
            if (r.number == 27 && !r.raw_text.empty() && cache.size() < 256) r.picture = read_picture(r.raw_text, o, cache);
    }
}

}  // namespace

bool Kav_Graphic_Extent_Valid(const KavBlock& b) {
    // Absolute differences allow a window whose axis runs backwards. A width or height of zero,
    // above 100 cm or not finite is refused.
    const double w = std::fabs(b.extent[1] - b.extent[0]), h = std::fabs(b.extent[3] - b.extent[2]);
    return std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0 && w <= 100 && h <= 100;
}

namespace {

// One byte of a print text as UTF-8, formed anew.
std::string glyph_of(unsigned char byte) {
    // The codes listed here take precedence over the code page, which supplies the remaining
    // characters; 0x81, for example, becomes a small u with diaeresis.
    switch (byte) {
        case 0xEC: return "\xE2\x88\x9E";  // infinity
        case 0xF7: return "\xE2\x89\x88";  // approximately equal
        case 0xF2: return "\xE2\x89\xA5";  // greater or equal
        case 0xF3: return "\xE2\x89\xA4";  // less or equal
        case 0x88: return "\xE2\x86\x92";  // arrow
        case 0x8C: return "\xE2\x8C\x80";  // diameter
        case 0xB2: return "\xCE\xA3";      // sum row mark
        case 0xB8: return "\xCF\x88";      // psi
        case 0xBA: return "\xCE\xB1";      // alpha
        case 0xC0: return "\xCE\xB3";      // gamma
        case 0xD2: return "\xCF\x88";      // psi
        case 0xCB: return "\xCF\x81";      // rho
        case 0xD5: return "\xCE\xBA";      // kappa
        case 0xD6: return "\xCF\x84";      // tau
        case 0xBB: return "\xCE\xB2";      // beta
        case 0xCC: return "\xCF\x83";      // sigma
        case 0xC7: return "\xCE\xBD";      // nu
        case 0xD1: return "\xCE\xB6";      // zeta
        case 0xA3: return "\xCE\x94";      // Delta
        case 0xFA: return "\xC2\xB3";      // superscript three
        case 0xBC: return "\xCF\x87";      // chi
        case 0xC1: return "\xCE\xB7";      // eta
        case 0xC5: return "\xCE\xBB";      // lambda
        case 0xC6: return "\xCE\xBC";      // mu
        case 0xE0: return "\xCE\xB1";      // alpha
        case 0xB0: return "\xCE\xB8";      // theta
        case 0xBE: return "\xCE\xB5";      // epsilon
        default: break;
    }
    // Control bytes print nothing, except that a tab becomes one space.
    if (byte < 0x20) return byte == '\t' ? " " : "";
    return To_Utf8(std::string(1, static_cast<char>(byte)), CodePage::CP850);
}

const std::array<std::string, 256>& glyphs() {
    // Formed at the first call; the language guarantees that this happens once even with several
    // threads.
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> t;
        for (int b = 0; b < 256; ++b) t[static_cast<size_t>(b)] = glyph_of(static_cast<unsigned char>(b));
        return t;
    }();
    return table;
}

}  // namespace

std::string Kav_Glyph(unsigned char byte) { return glyphs()[byte]; }

namespace {

// For each byte whether it is its own glyph (printable ASCII).
const std::array<bool, 256>& kept_as_is() {
    // Bytes from 0x80 on become several bytes in UTF-8 and so are not marked. That includes 0xCE,
    // and the scan for plain text in Kav_Parse_Text_Line therefore stops at a control code.
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[static_cast<size_t>(b)] = glyphs()[static_cast<size_t>(b)] == std::string(1, static_cast<char>(b));
        return t;
    }();
    return table;
}

}  // namespace

// Splits a line into runs of one style each. Byte 0xCE starts a code: a letter changes the style
// or sets a tab, and a group in braces holds cell codes or a colour. The unchanged bytes are kept
// in raw.
KavTextLine Kav_Parse_Text_Line(std::string_view bytes) {
    const std::array<std::string, 256>& glyph = glyphs();
    const std::array<bool, 256>& as_is = kept_as_is();
    KavTextLine line;
    line.raw = std::string(bytes);
    KavRunStyle style;
    KavRun run;
    bool pending_tab = false;
    auto flush = [&] {
        // Empty runs are dropped unless they carry a tab. The new run starts with the style now in
        // force.
        if (!run.text.empty() || run.tab) line.runs.push_back(std::move(run));
        run = KavRun{};
        run.style = style;
    };
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c != 0xCE) {
            // The tab waits for the next printed text, so style codes in between still apply to
            // it: a tab, a bold code and X give one bold run with a tab.
            if (pending_tab) {
                flush();
                run.tab = true;
                pending_tab = false;
            }
            // Bytes that are their own UTF-8 (letters, digits, spaces) are
            // taken as they are, as many as follow.
            size_t plain = i;
            while (plain < bytes.size() && as_is[static_cast<unsigned char>(bytes[plain])]) ++plain;
            if (plain > i) {
                run.text.append(bytes, i, plain - i);
                // The loop adds one itself, so i stays on the last byte taken.
                i = plain - 1;
                continue;
            }
            run.text += glyph[c];
            continue;
        }
        // A control byte at the very end of the line has no code and is dropped.
        if (i + 1 >= bytes.size()) break;
        char code = bytes[++i];
        if (code == '{') {
            size_t close = bytes.find('}', i + 1);
            // Without the closing brace the rest of the line is given up, and the runs before it
            // are kept.
            if (close == std::string_view::npos) break;
            std::string_view group = bytes.substr(i + 1, close - i - 1);
            i = close;
            group = trim(group);
            if (group.size() >= 2 && static_cast<unsigned char>(group[0]) == 0xCE && (group[1] == 'L' || group[1] == 'R')) {
                KavCellCode cc;
                cc.kind = group[1];
                auto n = numbers(group.substr(2));
                if (cc.kind == 'R' && group.size() > 2 && group.substr(2).starts_with("0x")) n = numbers(group.substr(2));
                if (!n.empty() && !Kav_To_Int(n[0], cc.pattern)) continue;  // a code out of range is left out
                // Up to four values follow the pattern number; absent ones are marked with -1.
                for (size_t k = 0; k < 4; ++k) cc.v[k] = k + 1 < n.size() ? n[k + 1] : -1;
                // A line keeps at most 64 cell codes.
                if (line.codes.size() < 64) line.codes.push_back(cc);
            } else if (!group.empty() && group[0] == 'C') {
                auto n = numbers(group.substr(1));
                // Text gathered so far must be closed first, or it would take on the new colour.
                flush();
                // The three channels are the second to fourth numbers; with fewer the colour stays
                // as it was.
                if (n.size() >= 4) {
                    style.red = Kav_Clamp_Int(n[1], 0, 255);
                    style.green = Kav_Clamp_Int(n[2], 0, 255);
                    style.blue = Kav_Clamp_Int(n[3], 0, 255);
                }
                run.style = style;
            }
            continue;
        }
        switch (code) {
            // In these cases the old text is closed before the style changes. The style is then
            // assigned again because flush has given the new run the old one.
            case 'r': flush(); style = KavRunStyle{}; run.style = style; break;
            case 'b': flush(); style.bold = true; run.style = style; break;
            // Subscript and superscript exclude each other, so each one clears the other.
            case '\\': case 'T': flush(); style.subscript = true; style.superscript = false; run.style = style; break;
            case '/': flush(); style.superscript = true; style.subscript = false; run.style = style; break;
            case 'H': flush(); style.emphasis = true; style.bold = true; run.style = style; break;
            case '_': case 'u': flush(); style.underline = true; run.style = style; break;
            case 's': flush(); style.strike = true; run.style = style; break;
            // The run is not closed here but when the next text arrives or the line ends.
            case 't': pending_tab = true; break;
            default: break;  // 0x40 before heading numbers and unknown codes print nothing
        }
    }
    // A tab with nothing behind it still yields an empty run.
    if (pending_tab) {
        flush();
        run.tab = true;
    }
    flush();
    return line;
}

void Kav_Read_Document_Text(std::string_view text, const KavReadOptions& options, KavDocument& document) {
    std::set<std::string> open_files;
    // A text above the limit is cut off there, whereas Kav_Read_Document refuses a file of that
    // size.
    read_into(text.substr(0, std::min(text.size(), kMaxFileBytes)), options, document, 0, open_files, nullptr);
    read_pictures(options, document);
}

// Returns false when the file itself cannot be read, with the document untouched. Missing includes
// do not make it fail; they are listed in the document.
bool Kav_Read_Document(const std::string& path, const KavReadOptions& options, KavDocument& document,
                       KavReadSources* sources) {
    std::string text;
    const BoundedRead read = Read_File_Bounded(path, kMaxFileBytes, text);
    if (read == BoundedRead::TooLarge) Platform_Log("Druckliste zu gro\xC3\x9F (mehr als 64 MiB): " + path);
    if (read != BoundedRead::Ok) return false;
    if (sources) sources->files.push_back({path, false, true, text});
    // Starts with the file itself, so that an include of the same path is recognised as a circle.
    std::set<std::string> open_files{path};
    read_into(text, options, document, 0, open_files, sources);
    read_pictures(options, document);
    return true;
}

void Kav_Read_Pictures(const KavReadOptions& options, KavDocument& document) {
    // The old pictures are released first, so with load_pictures off the call just removes them.
    // The document itself is not read again.
    for (auto& b : document.blocks)
        for (auto& r : b.records) r.picture.reset();
    read_pictures(options, document);
}

bool Kav_Sources_Unchanged(const KavReadSources& sources, const KavReadOptions& options) {
    // An empty list proves nothing and counts as changed.
    if (sources.files.empty()) return false;
    std::string text;
    for (const KavSourceFile& f : sources.files) {
        // Repeats the decisions of the reading: an included file must lie in its own folder, which
        // is not asked of the main file. A file missing then and now counts as unchanged, but one
        // that has appeared since does not.
        const bool readable = (!f.include || in_own_folder(f.path, options)) &&
                              Read_File_Bounded(f.path, kMaxFileBytes, text) == BoundedRead::Ok;
        if (readable != f.found || (readable && text != f.bytes)) return false;
    }
    return true;
}
