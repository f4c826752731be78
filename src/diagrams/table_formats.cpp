// Table formats: the named frames of the result tables and XY plots of the
// print list, read once per run from "BORTTAB.DEF" in the program folder.

#include "diagrams/table_formats.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstdarg>
#include <cmath>
#include <cstring>
#include <set>

#include "platform/number_format.h"
#include "platform/process.h"
#include "printlist/kav_stream.h"

namespace {

// Turns the text of a format file into named table formats, keeps them in one map for the whole
// process, fills their lines with values and writes them to a print stream. Reading goes block by
// block through a cursor that advances the caller's position. A line may carry a printf-like
// template next to its plain text; filling it replaces the text, which the header and footer
// writers print later, so lines have to be filled before they are written. Printing a row instead
// uses the row's text itself as the template and leaves the format unchanged. Names looked up in
// vain are collected in a second shared set.
constexpr std::size_t kMaxLine = 999;       // a format line with its joined lines
constexpr std::size_t kMaxStartLine = 99;   // the block-start line
constexpr int kMaxWidth = 200;              // width or precision of a conversion
constexpr int kMaxGroupLines = 1000;        // lines of one group
constexpr int kMaxTabStops = 1000;

// The map owns the formats, so a pointer handed out by find stays valid until clearAll.
// std::less<> allows lookups by string_view without building a key string.
std::map<std::string, std::unique_ptr<TableFormat>, std::less<>>& Table_Formats() {
    static std::map<std::string, std::unique_ptr<TableFormat>, std::less<>> map;
    return map;
}

std::set<std::string, std::less<>>& missingSet() {
    static std::set<std::string, std::less<>> names;
    return names;
}

// ---- A read position in the text of the format file, read the way the
// scanf and fgets calls of the file format read it ----

struct Cursor {
    std::string_view text;
    // Refers to the caller's variable, so whatever a read has consumed stays consumed, even when a
    // later read fails.
    std::size_t& pos;

    bool atEnd() const { return pos >= text.size(); }

    // strchr also finds the terminating zero of its string, so the extra test keeps a zero byte in
    // the text from counting as white space.
    void skipSpace() {
        while (pos < text.size() && std::strchr(" \t\n\r\v\f", text[pos]) && text[pos] != '\0') ++pos;
    }

    // " %d": whitespace, an optional sign and decimal digits.
    bool readInt(int& value) {
        skipSpace();
        std::size_t p = pos;
        // from_chars accepts a minus sign but no plus sign, so the plus is stepped over by hand.
        if (p < text.size() && text[p] == '+') ++p;
        long long v = 0;
        auto r = std::from_chars(text.data() + p, text.data() + text.size(), v);
        // Reading into a long long lets numbers too big for an int be refused instead of wrapped.
        // On failure the value is untouched and only white space has been consumed.
        if (r.ec != std::errc() || v < -2147483647LL || v > 2147483647LL) return false;
        value = static_cast<int>(v);
        pos = static_cast<std::size_t>(r.ptr - text.data());
        return true;
    }

    // " %f"
    bool readFloat(float& value) {
        skipSpace();
        std::size_t p = pos;
        if (p < text.size() && text[p] == '+') ++p;
        double v = 0;
        auto r = std::from_chars(text.data() + p, text.data() + text.size(), v);
        if (r.ec != std::errc()) return false;
        value = static_cast<float>(v);
        pos = static_cast<std::size_t>(r.ptr - text.data());
        return true;
    }

    // fgets with a buffer of max + 1 bytes: up to and including the line
    // end, at most max bytes. `ended` tells whether the line end was read.
    std::string_view readRaw(std::size_t max, bool& ended) {
        std::size_t end = pos;
        while (end < text.size() && end - pos < max && text[end] != '\n') ++end;
        // The line end is consumed but not returned. With max 99, a line of 99 characters and its
        // newline is taken whole; with 100 characters, ended is false and pos stops before the
        // hundredth.
        ended = end < text.size() && text[end] == '\n' && end - pos < max + 1;
        std::string_view line = text.substr(pos, end - pos);
        pos = ended ? end + 1 : end;
        return line;
    }

    // The rest of the current line (at most 999 bytes are looked at).
    std::string_view restOfLine() {
        // The flag is dropped here: after 999 bytes without a line end, the next read goes on in
        // the remainder of the same line.
        bool ended = false;
        return readRaw(kMaxLine, ended);
    }

    // A format line: up to its line end, lines ending in '\' joined with a
    // newline; at most 999 bytes in all; it must end with a line end.
    bool readFormatLine(std::string& out) {
        out.clear();
        for (;;) {
            std::size_t nl = text.find('\n', pos);
            if (nl == std::string_view::npos) return false;
            std::string_view line = text.substr(pos, nl - pos);
            // The carriage return has to go before the test for a backslash; otherwise joined
            // lines would not be recognised in a file with CR LF line ends.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            // The 1 stands for the line end, so a single line may hold 998 characters: 998 + 1
            // passes, 999 + 1 is refused. The test comes before pos moves, so the refused line
            // stays unread.
            if (out.size() + line.size() + 1 > kMaxLine) return false;
            pos = nl + 1;
            // The backslash gives way to a newline: "ab\" followed by "cd" becomes one format line
            // that prints as the two lines "ab" and "cd".
            if (!line.empty() && line.back() == '\\') {
                out.append(line.substr(0, line.size() - 1));
                out += '\n';
                continue;
            }
            out.append(line);
            return true;
        }
    }
};

// Integers of a text, read one after the other like sscanf: whitespace, then
// decimal digits, or hexadecimal after "0x" (leading zeros stay decimal).
struct IntScanner {
    std::string_view text;
    std::size_t pos = 0;

    bool next(long long& value) {
        while (pos < text.size() && std::strchr(" \t\n\r\v\f", text[pos]) && text[pos] != '\0') ++pos;
        std::size_t p = pos;
        bool negative = false;
        // The number is read as unsigned, for which from_chars takes no sign, so the sign is
        // handled here and applied at the end.
        if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
        int base = 10;
        // Needs a character after the zero, so a lone "0" stays decimal. "-0x10" gives -16, "010"
        // gives 10, and "0x" without digits fails.
        if (p + 2 < text.size() + 1 && p + 1 < text.size() && text[p] == '0' && (text[p + 1] == 'x' || text[p + 1] == 'X')) {
            base = 16;
            p += 2;
        }
        unsigned long long v = 0;
        auto r = std::from_chars(text.data() + p, text.data() + text.size(), v, base);
        // Limiting the magnitude to the largest long long keeps the negation below from
        // overflowing.
        if (r.ec != std::errc() || v > 0x7FFFFFFFFFFFFFFFULL) return false;
        value = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
        pos = static_cast<std::size_t>(r.ptr - text.data());
        return true;
    }
};

// A count of 0 gives an empty group and succeeds. On failure the lines read so far stay in the
// group; readFromText then resets the whole format.
bool readGroupLines(Cursor& in, std::vector<TableFormatLine>& group, int count) {
    group.clear();
    std::string line;
    for (int i = 0; i < count; ++i) {
        if (!in.readFormatLine(line)) return false;
        group.push_back(TableFormatLine::parse(line));
    }
    return true;
}

// Has no lower bound on purpose of its callers' logic: a negative count passes and is raised to 0
// before the lines are read.
bool validCount(int count) { return count <= kMaxGroupLines; }

// Must skip the same lines that outputLines counts as 0, because the counts written ahead of the
// groups announce how many lines follow.
bool writeLines(TableOutput stream, const std::vector<TableFormatLine>& lines) {
    for (const auto& l : lines) {
        if (!l.printed()) continue;
        if (!stream.write(l.text) || !stream.write("\n")) return false;
    }
    return true;
}

int outputLines(const std::vector<TableFormatLine>& lines) {
    int n = 0;
    for (const auto& l : lines) n += l.outputLines();
    return n;
}

// A line without a template counts as done and keeps its text. The new text is built aside, so a
// failed call leaves the old one in place, and the template itself survives, so the line can be
// filled again with other values.
bool formatInto(TableFormatLine* line, const std::vector<FormatArg>& values) {
    if (!line) return false;
    if (!line->hasTemplate) return true;
    std::string out;
    if (!line->templ.format(values, out, kMaxLine)) return false;
    line->text = std::move(out);
    return true;
}

void reportBlock(std::string_view startLine) {
    // A string_view need not end in a zero byte, which "%s" requires, hence the copy.
    std::string line(startLine);
    std::printf("Fehler bei TableFormat::addTableFormatFromFILE: \"%s\"\n", line.c_str());
    std::fflush(stdout);
}

// What snprintf(format, args...) forms.
template <class... Args>
std::string printfText(const char* format, Args... args) {
    std::array<char, 1024> buffer;
    const int n = Num_Snprintf(buffer.data(), buffer.size(), format, args...);
    if (n < 0) return {};
    // A length below the buffer size means that the text fitted with its terminator; a longer text
    // is formed again by Kav_Format_String rather than cut.
    if (static_cast<std::size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<std::size_t>(n));
    return Kav_Format_String(format, args...);
}

}  // namespace

// The kav_ target takes precedence over the file. Writing nothing to a file succeeds without
// calling fwrite, and an output with neither target fails.
bool TableOutput::write(std::string_view bytes) const {
    if (kav_) return kav_->Write(bytes) >= 0;
    if (file_) return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
    return false;
}

// ---- Templates ----

FormatTemplate FormatTemplate::parse(std::string_view text) {
    FormatTemplate t;
    t.text = std::string(text);
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '%') {
            ++i;
            continue;
        }
        // The pair stays in the template text and makes no conversion; format reduces it to a
        // single '%'.
        if (i + 1 < text.size() && text[i + 1] == '%') {
            i += 2;
            continue;
        }
        FormatConversion c;
        c.start = i;
        c.spec = "%";
        std::size_t p = i + 1;
        while (p < text.size() && text[p] != '\0' && std::strchr("-+ #0", text[p])) c.spec += text[p++];
        // Serves width and precision alike. "%200d" passes; "%201d" clears ok, and the digits are
        // still consumed to the end.
        auto digits = [&](bool& ok) {
            int v = 0;
            while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
                // Stops growing past the limit: a long run of digits
                // cannot overflow.
                if (v <= kMaxWidth) v = v * 10 + (text[p] - '0');
                if (v > kMaxWidth) ok = false;
                c.spec += text[p++];
            }
        };
        bool ok = true;
        digits(ok);
        if (p < text.size() && text[p] == '.') {
            c.spec += text[p++];
            digits(ok);
        }
        while (p < text.size() && text[p] != '\0' && std::strchr("hlL", text[p])) ++p;
        // Also reached when the text ends inside a conversion, as in "100 %". A percent sign meant
        // as text has to be doubled.
        if (p >= text.size() || !ok) {
            t.ok = false;
            return t;
        }
        const char conv = text[p++];
        switch (conv) {
        case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': case 'c':
            c.kind = 'i';
            break;
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G':
            c.kind = 'f';
            break;
        case 's':
            c.kind = 's';
            break;
        default:
            t.ok = false;  // "%n", "%p", "*" widths and anything unknown
            return t;
        }
        c.spec += conv;
        // The length counts the source text, while spec leaves out the h, l and L modifiers:
        // "%5ld" gives length 4 and spec "%5d". format can so add the modifier that fits its own
        // argument type and still step over the full conversion.
        c.length = p - i;
        t.conversions.push_back(std::move(c));
        i = p;
    }
    return t;
}

std::string FormatTemplate::kinds() const {
    std::string k;
    for (const auto& c : conversions) k += c.kind;
    return k;
}

// Compares the kinds in the order of the conversions. Surplus arguments are allowed, and an
// integer may serve a float conversion but not the reverse: "%s %.2f" takes "sf", "si" or "sfi",
// while "%d" refuses "f".
bool FormatTemplate::accepts(std::string_view argumentKinds) const {
    if (!ok || argumentKinds.size() < conversions.size()) return false;
    for (std::size_t i = 0; i < conversions.size(); ++i) {
        const char want = conversions[i].kind;
        const char have = argumentKinds[i];
        if (want == have) continue;
        if (want == 'f' && have == 'i') continue;
        return false;
    }
    return true;
}

// The letters must match those that FormatTemplate::parse stores as the kind of a conversion,
// since accepts compares the two.
char Format_Arg_Kind(const FormatArg& arg) {
    if (std::holds_alternative<long long>(arg)) return 'i';
    if (std::holds_alternative<double>(arg)) return 'f';
    return 's';
}

std::string Format_Arg_Kinds(const std::vector<FormatArg>& args) {
    std::string k;
    for (const auto& a : args) k += Format_Arg_Kind(a);
    return k;
}

namespace {
// Tells "-0.00", which has no digit from 1 to 9, from "-0.01"; format uses the answer when it
// decides whether to print a negative value again as 0.0.
bool has_nonzero_digit(const char* text, int n) {
    for (int i = 0; i < n; ++i)
        if (text[i] >= '1' && text[i] <= '9') return true;
    return false;
}
}  // namespace

// The check of the kinds comes first because the std::get calls below throw on a wrong type. The
// result is assigned at the very end, so out is unchanged on failure. "Nr %d: %.1f %%" with 3 and
// 2.5 gives "Nr 3: 2.5 %".
bool FormatTemplate::format(const std::vector<FormatArg>& args, std::string& out, std::size_t maxLength) const {
    if (!accepts(Format_Arg_Kinds(args))) return false;
    std::string result;
    std::size_t from = 0;
    // Copies the plain text from the end of the last conversion up to the given position and skips
    // the second sign of each "%%".
    auto literal = [&](std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            result += text[i];
            if (text[i] == '%' && i + 1 < to && text[i + 1] == '%') ++i;
        }
    };
    char buf[512];
    for (std::size_t k = 0; k < conversions.size(); ++k) {
        const FormatConversion& c = conversions[k];
        literal(c.start);
        from = c.start + c.length;
        const FormatArg& a = args[k];
        const char conv = c.spec.back();
        int n = 0;
        if (c.kind == 'i') {
            // The argument is a long long, so the conversion gets an ll to match it: "%5d" becomes
            // "%5lld" and "%x" becomes "%llx".
            const std::string head = c.spec.substr(0, c.spec.size() - 1);
            const long long v = std::get<long long>(a);
            // The cast keeps just the low byte of the value: 321 prints as character 65, "A".
            if (conv == 'c')
                n = Num_Snprintf(buf, sizeof buf, c.spec.c_str(), static_cast<int>(static_cast<unsigned char>(v)));
            else if (conv == 'd' || conv == 'i')
                n = Num_Snprintf(buf, sizeof buf, (head + "lld").c_str(), v);
            else
                n = Num_Snprintf(buf, sizeof buf, (head + "ll" + conv).c_str(), static_cast<unsigned long long>(v));
        } else if (c.kind == 'f') {
            // accepts lets an integer through to a float conversion, so both types can arrive
            // here; 3 with "%.2f" prints as "3.00".
            const double v = std::holds_alternative<double>(a) ? std::get<double>(a) : static_cast<double>(std::get<long long>(a));
            n = Num_Snprintf(buf, sizeof buf, c.spec.c_str(), v);
            // A value that rounds to zero prints as zero, not as "-0.00".
            if (n > 0 && std::signbit(v) && static_cast<std::size_t>(n) < sizeof buf &&
                std::memchr(buf, '-', static_cast<std::size_t>(n)) && !has_nonzero_digit(buf, n))
                n = Num_Snprintf(buf, sizeof buf, c.spec.c_str(), 0.0);
        } else {
            const std::string& s = std::get<std::string>(a);
            // A text longer than the buffer is written in full when the conversion
            // has neither width nor precision.
            if (c.spec == "%s") {
                result += s;
                if (result.size() > maxLength) return false;
                continue;
            }
            n = Num_Snprintf(buf, sizeof buf, c.spec.c_str(), s.c_str());
        }
        // At this length buf holds a cut text, so the call fails instead of appending it. A text
        // of 600 characters fails with "%-20s" but goes through with a plain "%s", which bypasses
        // the buffer.
        if (n < 0 || static_cast<std::size_t>(n) >= sizeof buf) return false;
        result.append(buf, static_cast<std::size_t>(n));
        if (result.size() > maxLength) return false;
    }
    // Adds what follows the last conversion, or the whole text when the template has none.
    literal(text.size());
    if (result.size() > maxLength) return false;
    out = std::move(result);
    return true;
}

// ---- Lines ----

TableFormatLine TableFormatLine::parse(std::string_view raw) {
    // Two bytes of value 3 separate the segments: the first is plain text, the second the
    // template, and the rest go to further. "Titel", the separator and "Nr %d" print as "Titel"
    // until the line is filled with 7, then as "Nr 7".
    TableFormatLine l;
    std::vector<std::string> segments;
    std::size_t from = 0;
    for (;;) {
        std::size_t sep = raw.find("\x03\x03", from);
        if (sep == std::string_view::npos) {
            segments.emplace_back(raw.substr(from));
            break;
        }
        segments.emplace_back(raw.substr(from, sep - from));
        from = sep + 2;
    }
    // At least one segment exists here, even for an empty line, because the loop adds the
    // remainder before it ends.
    l.firstSegment = segments[0];
    // Filling a line or setting its text changes this member; firstSegment and firstLength keep
    // what was parsed.
    l.text = segments[0];
    l.firstLength = static_cast<int>(segments[0].size());
    if (segments.size() > 1) {
        l.hasTemplate = true;
        l.templ = FormatTemplate::parse(segments[1]);
    }
    for (std::size_t i = 2; i < segments.size(); ++i) l.further.push_back(std::move(segments[i]));
    return l;
}

// A text joined from several lines holds newlines and takes one output line more than it has of
// them: "ab\ncd" counts as 2.
int TableFormatLine::outputLines() const {
    if (!printed()) return 0;
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// ---- Reading ----

bool TableFormat::readFromText(TableFormat* format, std::string_view text, std::size_t& pos) {
    // Takes the body of a block, after its start line: header counts with the cell codes, header
    // lines, column head and footer groups with their counts, tab stops, the numbers, then the
    // rows. On failure the format is reset, but pos stays where the reading stopped, so the caller
    // has to find the next block itself.
    if (!format) return false;
    *format = TableFormat();
    Cursor in{text, pos};
    auto fail = [&] {
        *format = TableFormat();
        return false;
    };
    int h[3] = {0, 0, 0};
    for (int& c : h)
        if (!in.readInt(c) || !validCount(c)) return fail();
    {
        IntScanner s{in.restOfLine()};
        for (int& code : format->cellCodes) {
            long long v = 0;
            // A short line is no error: the codes it does not give keep their default values.
            if (!s.next(v)) break;
            code = static_cast<int>(std::clamp(v, -1000000LL, 1000000LL));
        }
    }
    for (int g = 0; g < 3; ++g)
        if (!readGroupLines(in, format->header[g], std::max(h[g], 0))) return fail();
    for (auto* groups : {&format->columnHead, &format->footer}) {
        int c[2] = {0, 0};
        for (int& v : c)
            if (!in.readInt(v) || !validCount(v)) return fail();
        // Drops the remainder of the count line; otherwise readGroupLines would take it for the
        // first line of the group.
        in.restOfLine();
        for (int g = 0; g < 2; ++g)
            if (!readGroupLines(in, (*groups)[g], std::max(c[g], 0))) return fail();
    }
    int tabs = 0;
    // A negative count passes and reads no tab stops.
    if (!in.readInt(tabs) || tabs > kMaxTabStops) return fail();
    for (int i = 0; i < tabs; ++i) {
        float f = 0;
        if (!in.readFloat(f)) return fail();
        format->tabStops.push_back(f);
    }
    for (int& n : format->numbers)
        if (!in.readInt(n)) return fail();
    // Applies when the rest of the line holds no number: the block then has one row line.
    int rowCount = 1;
    {
        IntScanner s{in.restOfLine()};
        long long v = 0;
        if (s.next(v)) {
            // Brings the value into int range without making a bad count look good: 5000 becomes
            // 1001 and fails the limit below, -7 becomes -1 and reads no rows.
            rowCount = static_cast<int>(std::clamp(v, -1LL, static_cast<long long>(kMaxGroupLines) + 1));
            // The optional numbers go by position, so trailing can be given only together with
            // options.
            if (s.next(v)) {
                format->options = static_cast<long>(v);
                if (s.next(v)) format->trailing = static_cast<long>(v);
            }
        }
    }
    if (rowCount > kMaxGroupLines) return fail();
    if (!readGroupLines(in, format->rows, std::max(rowCount, 0))) return fail();
    return true;
}

// For header, column head and footer lines only the template is tested; their plain text is
// written as it stands and may hold a single '%'. A row's text has to parse as well, so a literal
// percent sign there must be doubled.
bool TableFormat::templatesOk() const {
    auto ok = [](const std::vector<TableFormatLine>& lines) {
        return std::all_of(lines.begin(), lines.end(), [](const TableFormatLine& l) { return !l.hasTemplate || l.templ.ok; });
    };
    for (const auto& g : header)
        if (!ok(g)) return false;
    for (const auto& g : columnHead)
        if (!ok(g)) return false;
    for (const auto& g : footer)
        if (!ok(g)) return false;
    if (!ok(rows)) return false;
    // The row's own text is the template of the row.
    return std::all_of(rows.begin(), rows.end(), [](const TableFormatLine& l) { return FormatTemplate::parse(l.text).ok; });
}

// Takes one block or one blank line. A blank line gives true with nothing added, the end of the
// text gives false without a message, and a faulty block gives false with one. pos is left where
// the reading stopped.
bool TableFormat::addTableFormatFromText(std::string_view text, std::size_t& pos) {
    if (pos >= text.size()) return false;
    Cursor in{text, pos};
    bool ended = false;
    std::string_view start = in.readRaw(kMaxStartLine, ended);
    std::string_view bare = start;
    if (!bare.empty() && bare.back() == '\r') bare.remove_suffix(1);
    if (ended && bare.empty()) return true;
    if (bare.empty() || bare[0] != '#') {
        reportBlock(bare);
        return false;
    }
    // The name ends at the first white space: "#TAB1 xyz" registers "TAB1".
    std::string_view name = bare.substr(1);
    std::size_t cut = name.find_first_of(" \t\r\n");
    if (cut != std::string_view::npos) name = name.substr(0, cut);
    auto format = std::make_unique<TableFormat>();
    // The body is read before the name is looked up, so pos also passes the body of a block whose
    // name is taken. The format registered first stays, and the new one is discarded.
    if (!readFromText(format.get(), text, pos) || !format->templatesOk() || Table_Formats().count(name) != 0) {
        reportBlock(bare);
        return false;
    }
    Table_Formats().emplace(std::string(name), std::move(format));
    return true;
}

namespace {
// start receives the stream offset at which the text begins, so that callers can turn a position
// in the text back into a place in the stream.
bool readStreamRest(std::FILE* stream, std::string& out, long& start) {
    start = std::ftell(stream);
    if (start < 0) return false;
    out.clear();
    char buf[4096];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, stream)) > 0) out.append(buf, n);
    return !std::ferror(stream);
}
}  // namespace

bool TableFormat::addTableFormatFromFILE(std::FILE* stream) {
    if (!stream) return false;
    std::string text;
    long start = 0;
    if (!readStreamRest(stream, text, start)) return false;
    std::size_t pos = 0;
    const bool ok = addTableFormatFromText(text, pos);
    // The read has taken the stream to its end, so it is set back to just behind the consumed
    // part, after a failure too. The sum is a byte offset, which calls for a stream opened in
    // binary mode.
    std::fseek(stream, start + static_cast<long>(pos), SEEK_SET);
    return ok;
}

// Expects the stream behind a block's start line and fills the caller's format without registering
// it under a name.
bool TableFormat::readFromFILE(TableFormat* format, std::FILE* stream) {
    if (!format || !stream) return false;
    std::string text;
    long start = 0;
    if (!readStreamRest(stream, text, start)) return false;
    std::size_t pos = 0;
    const bool ok = readFromText(format, text, pos);
    std::fseek(stream, start + static_cast<long>(pos), SEEK_SET);
    return ok;
}

bool TableFormat::readTableFormatFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // Read once and taken format by format (as addTableFormatFromFILE takes
    // them, which reads the rest of the file for each).
    std::string text;
    long start = 0;
    const bool read = readStreamRest(f, text, start);
    std::fclose(f);
    if (!read) return false;
    // A faulty block (cut, damaged, or a name given twice) costs only its
    // own format: its message names it, the reading goes on at the next
    // block start, and the run does not pass for a success. A file without
    // any format is no file of table formats.
    const std::size_t before = Table_Formats().size();
    std::string faulty;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Kept because a failed read leaves pos somewhere inside the block.
        const std::size_t start = pos;
        if (addTableFormatFromText(text, pos)) continue;
        const std::size_t name_end = std::min(text.find_first_of(" \t\r\n", start), text.size());
        // The message lists the first word of each faulty block with its '#', for example "#TAB1,
        // #TAB2".
        faulty += (faulty.empty() ? "" : ", ") + text.substr(start, name_end - start);
        // Searches from the start of the faulty block and not from pos, so that a start line
        // swallowed while reading the damaged block is found again. The newline in the pattern
        // keeps the block's own '#' from matching, so the loop moves forward.
        const std::size_t next = text.find("\n#", start);
        pos = next == std::string::npos ? text.size() : next + 1;
    }
    if (!faulty.empty()) Note_Run_Failure(EXIT_UNUSABLE_ENVIRONMENT, "Tabellenformate " + path + ": " + faulty);
    // Compares with the size before, so formats from an earlier file do not count. Reading the
    // same file twice gives false the second time, as its names are already taken.
    return Table_Formats().size() > before;
}

// The format returned is the shared one, so filling its lines shows for everyone who looks up that
// name. An unknown name is noted for missingNames and stays there until forgetMissing or clearAll.
TableFormat* TableFormat::find(std::string_view name) {
    auto it = Table_Formats().find(name);
    if (it != Table_Formats().end()) return it->second.get();
    if (!missingSet().contains(name)) missingSet().emplace(name);
    return nullptr;
}

TableFormat* TableFormat::findNumbered(std::string_view name, int number) {
    // Cutting the name to 180 characters leaves room for the number, which takes at most 11 for a
    // 32-bit int. "TAB" and 12 give the key "TAB12".
    std::string key(name.substr(0, 180));
    key += std::to_string(number);
    if (key.size() > 199) key.resize(199);
    return find(key);
}

std::vector<std::string> TableFormat::names() {
    std::vector<std::string> out;
    for (const auto& [k, v] : Table_Formats()) out.push_back(k);
    return out;
}

std::vector<std::string> TableFormat::missingNames() { return {missingSet().begin(), missingSet().end()}; }

void TableFormat::forgetMissing() { missingSet().clear(); }

// Destroys the formats, so pointers obtained from find must not be used afterwards.
void TableFormat::clearAll() {
    Table_Formats().clear();
    missingSet().clear();
}

// ---- Output ----

bool TableFormat::writeHeaderGroups(TableFormat* format, TableOutput stream) {
    if (!format || !stream) return false;
    // These are counts of output lines in the current texts, not of format lines, so the header
    // lines must have their final text by now.
    if (!stream.write(printfText(" %d %d %d\n", outputLines(format->header[0]), outputLines(format->header[1]),
                                 outputLines(format->header[2]))))
        return false;
    for (const auto& g : format->header)
        if (!writeLines(stream, g)) return false;
    return true;
}

bool TableFormat::writeHeader(TableFormat* format, TableOutput stream, bool continued) {
    if (!format || !stream) return false;
    // A continued table leaves out the start mark and writes the rest of the header as usual.
    if (!continued && !stream.write("\n#SHOWTABLE\n")) return false;
    if (!writeHeaderGroups(format, stream)) return false;
    const auto& n = format->numbers;
    // The tab stop count stands between the second and third of the numbers, and the footer counts
    // come near the end. The footer lines themselves follow later from writeFooter, so filling
    // them after this call must not change how many lines they take.
    if (!stream.write(printfText(" %d %d\n %d %d %d %d %d %d %d %d %d %d %ld\n", outputLines(format->columnHead[0]),
                                 outputLines(format->columnHead[1]), n[0], n[1], static_cast<int>(format->tabStops.size()),
                                 n[2], n[3], n[4], n[5], n[6], outputLines(format->footer[0]),
                                 outputLines(format->footer[1]), format->trailing)))
        return false;
    // Without tab stops the line is left out altogether; the count of 0 written above announces
    // that.
    if (!format->tabStops.empty()) {
        for (float t : format->tabStops)
            if (!stream.write(printfText(" %f", static_cast<double>(t)))) return false;
        if (!stream.write("\n")) return false;
    }
    for (const auto& g : format->columnHead)
        if (!writeLines(stream, g)) return false;
    return true;
}

bool TableFormat::writeFooter(TableFormat* format, TableOutput stream) {
    if (!format || !stream) return false;
    for (const auto& g : format->footer)
        if (!writeLines(stream, g)) return false;
    // The end mark depends on the same number that writeHeader puts first on its second count
    // line; a negative value asks for it.
    if (format->numbers[0] < 0 && !stream.write("#END_OF_TEXT\n")) return false;
    return true;
}

// The row's current text is parsed at each call, since printRowTemplate or a reread may have
// changed it. Nothing is stored back, so one row can be printed many times; a result may reach
// 3996 characters.
bool TableFormat::printRow(TableFormat* format, int index, TableOutput stream, const std::vector<FormatArg>& values) {
    if (!format || !stream || index < 0 || index >= static_cast<int>(format->rows.size())) return false;
    std::string out;
    if (!FormatTemplate::parse(format->rows[static_cast<std::size_t>(index)].text).format(values, out, 4 * kMaxLine))
        return false;
    out += '\n';
    return stream.write(out);
}

// An index outside the rows gives the same empty string as a row without text.
std::string TableFormat::rowTemplate(const TableFormat* format, int index) {
    if (!format || index < 0 || index >= static_cast<int>(format->rows.size())) return "";
    return format->rows[static_cast<std::size_t>(index)].text;
}

// Kinds are 0 header, 1 column head, 2 footer and 3 rows, with rows having group 0 alone. The
// functions that fill or set a line go through here and turn null into false. The pointer holds
// until the group is resized.
TableFormatLine* TableFormat::lineAt(TableFormat* format, int kind, int group, int line) {
    if (!format || group < 0 || line < 0) return nullptr;
    std::vector<TableFormatLine>* lines = nullptr;
    if (kind == 0 && group < 3) lines = &format->header[static_cast<std::size_t>(group)];
    if (kind == 1 && group < 2) lines = &format->columnHead[static_cast<std::size_t>(group)];
    if (kind == 2 && group < 2) lines = &format->footer[static_cast<std::size_t>(group)];
    if (kind == 3 && group == 0) lines = &format->rows;
    if (!lines || line >= static_cast<int>(lines->size())) return nullptr;
    return &(*lines)[static_cast<std::size_t>(line)];
}

// Writes into the line's text, not to a stream; the result appears with the next writeHeader.
bool TableFormat::printHeaderLine(TableFormat* format, int group, int line, const std::vector<FormatArg>& values) {
    return formatInto(lineAt(format, 0, group, line), values);
}
bool TableFormat::printColumnHeadLine(TableFormat* format, int group, int line, const std::vector<FormatArg>& values) {
    return formatInto(lineAt(format, 1, group, line), values);
}
bool TableFormat::printFooterLine(TableFormat* format, int group, int line, const std::vector<FormatArg>& values) {
    return formatInto(lineAt(format, 2, group, line), values);
}
// Prepares a row in two stages: the filled template becomes the row's text, which printRow parses
// as a template again. "%%%ds" filled with 12 gives "%12s", a column of width 12.
bool TableFormat::printRowTemplate(TableFormat* format, int index, const std::vector<FormatArg>& values) {
    return formatInto(lineAt(format, 3, 0, index), values);
}

namespace {
// A null text empties the line. The template stays, so the line can still be filled afterwards.
bool setText(TableFormatLine* l, const char* text) {
    if (!l) return false;
    l->text = text ? text : "";
    return true;
}
// Replaces the whole line with its template and segments. It returns true even when the new
// template cannot be used; filling the line then fails.
bool reparse(TableFormatLine* l, std::string_view text) {
    if (!l) return false;
    *l = TableFormatLine::parse(text);
    return true;
}
}  // namespace

bool TableFormat::setHeaderLine(TableFormat* f, int g, int l, const char* t) { return setText(lineAt(f, 0, g, l), t); }
bool TableFormat::setColumnHeadLine(TableFormat* f, int g, int l, const char* t) { return setText(lineAt(f, 1, g, l), t); }
bool TableFormat::setFooterLine(TableFormat* f, int g, int l, const char* t) { return setText(lineAt(f, 2, g, l), t); }
bool TableFormat::clearHeaderLine(TableFormat* f, int g, int l) { return setText(lineAt(f, 0, g, l), nullptr); }
bool TableFormat::parseHeaderLine(TableFormat* f, int g, int l, std::string_view t) { return reparse(lineAt(f, 0, g, l), t); }
bool TableFormat::parseColumnHeadLine(TableFormat* f, int g, int l, std::string_view t) { return reparse(lineAt(f, 1, g, l), t); }
bool TableFormat::parseFooterLine(TableFormat* f, int g, int l, std::string_view t) { return reparse(lineAt(f, 2, g, l), t); }

bool TableFormat::findCell(const TableFormat* format, int cell, int& group, int& line) {
    if (!format || cell < 0 || cell > 3) return false;
    const int code = format->cellCodes[static_cast<std::size_t>(cell)];
    if (code < 0) return false;
    int g = group, l = line;
    if (code > 0) {
        l = (code - 1) / 10;
        g = (code - 1) % 10;
    }
    if (g < 0 || g > 2 || l < 0 || l >= static_cast<int>(format->header[static_cast<std::size_t>(g)].size())) return false;
    group = g;
    line = l;
    return true;
}

int TableFormat::headerOutputLineCount(const TableFormat* format, int group) {
    if (!format || group < 0 || group > 2) return 0;
    return outputLines(format->header[static_cast<std::size_t>(group)]);
}

// Counts as outputLines does, through joined lines as well: with the lines "a\nb" and "c", n = 1
// gives "b" and n = 2 gives "c". A number outside gives a single blank, whereas an empty line
// gives an empty string.
std::string TableFormat::headerOutputLine(const TableFormat* format, int group, int n) {
    if (!format || group < 0 || group > 2 || n < 0) return " ";
    int k = 0;
    for (const auto& l : format->header[static_cast<std::size_t>(group)]) {
        if (!l.printed()) continue;
        std::size_t from = 0;
        for (;;) {
            std::size_t nl = l.text.find('\n', from);
            if (k == n) return l.text.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
            ++k;
            if (nl == std::string::npos) break;
            from = nl + 1;
        }
    }
    return " ";
}

// Lines added are empty ones, and lines beyond the count are lost. The result 0 means either a
// refusal or a group set to no lines.
int TableFormat::setHeaderLineCount(TableFormat* format, int group, int count) {
    if (!format || group < 0 || group > 2 || count < 0 || count > kMaxGroupLines) return 0;
    format->header[static_cast<std::size_t>(group)].resize(static_cast<std::size_t>(count));
    return count;
}

// Adds no line end, so the caller has to write one where it is needed.
bool Write_Blank_And_Text(TableOutput stream, std::string_view text) {
    if (!stream) return false;
    return stream.write(" ") && stream.write(text);
}

