// Conventions shared by all text data files of the program and its environment:
// quoted strings between the bytes 0xAE and 0xAF (« and » in code page 850),
// multi-line texts stored as text blocks of quoted chunks, keyword lines that
// open sections, and the handling of blanks, lines and padding.

#include "base/textfile.h"

#include "base/record_lines.h"
#include "platform/codepage.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>

namespace {

// Narrower than Is_Space: a CR that stands alone, a vertical tab or a form feed is not skipped
// here. EOF does not match either, which ends the skipping loops at the end of the data.
bool Is_Blank_Or_Newline(int c) { return c == '\t' || c == '\n' || c == ' '; }

// EOF is tested before the cast, because the cast would turn −1 into 255 and leave the answer to
// the locale; a yes there would keep Skip_Space looping at the end of the file.
bool Is_Space(int c) { return c != EOF && std::isspace(static_cast<unsigned char>(c)); }

// Reads the next byte that is not white space (isspace), raw.
int Skip_Space(std::FILE* f) {
    // getc is enough here, since a CR counts as white space itself and needs no folding with its
    // LF. The stream must not be null; the callers test that first.
    int c;
    do c = std::getc(f);
    while (Is_Space(c));
    return c;
}

bool Write_Bytes(std::FILE* f, std::string_view bytes) {
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
}

// Replaces the bytes of a text that would end its quoted string early.
std::string Without_Quote_Bytes(std::string_view text) {
    // Both replacements swap one byte for one byte, so the length stays the same. Write_Text_Block
    // relies on this, having announced the length before it converts the chunks.
    std::string s(text);
    std::replace(s.begin(), s.end(), QUOTE_OPEN, QUOTE_REPLACEMENT);
    std::replace(s.begin(), s.end(), QUOTE_CLOSE, QUOTE_REPLACEMENT);
    return s;
}

// Drops every CR that stands right before a newline (also a run of them),
// since a reader would turn CR LF into LF.
std::string Without_Cr_Before_Newline(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char ch : text) {
        // Popping from the result removes a whole run: "a\r\r\nb" becomes "a\nb". A CR with
        // anything else behind it stays.
        if (ch == '\n')
            while (!s.empty() && s.back() == '\r') s.pop_back();
        s.push_back(ch);
    }
    return s;
}

// Common core of Read_Quoted_String and Read_Quoted_Line, which differ in the limit, in what a
// missing opening quote returns, and in whether one more byte is taken once the limit is reached.
int Read_Quoted(std::FILE* f, std::string& out, int limit, bool drop_byte_at_limit, int missing_result) {
    out.clear();
    if (!f) return missing_result;
    int c;
    do c = Read_Char(f);
    while (Is_Blank_Or_Newline(c));
    // Read_Char delivers 0 to 255, while a plain char of 0xAE is negative where char is signed;
    // without the cast the two would not compare equal there.
    if (c != static_cast<unsigned char>(QUOTE_OPEN)) return missing_result;
    for (;;) {
        // The limit is tested before the next byte is read. A string of exactly 99 bytes therefore
        // has its closing quote still ahead, and the extra Read_Char consumes it. A line of
        // exactly 255 bytes leaves its closing quote in the stream; the chunks of
        // Write_Text_Block, at most 100 bytes long, stay below that.
        if (static_cast<int>(out.size()) == limit) {
            if (drop_byte_at_limit) Read_Char(f);
            break;
        }
        c = Read_Char(f);
        // The end of the file closes the string like a quote would, and the result does not tell
        // the two apart. Read_Quoted_Field does, by returning Unclosed.
        if (c == EOF || c == static_cast<unsigned char>(QUOTE_CLOSE)) break;
        out.push_back(static_cast<char>(c));
    }
    return static_cast<int>(out.size());
}

// Decimal int at the start of `s` after optional white space.
bool Parse_Decimal_Int(std::string_view s, int& value) {
    // from_chars takes a minus sign but neither white space nor a plus sign, so both are passed
    // over by hand. Text behind the digits is accepted: " 12abc" gives 12. On failure the value
    // keeps what it held.
    std::size_t i = 0;
    while (i < s.size() && Is_Space(static_cast<unsigned char>(s[i]))) ++i;
    if (i < s.size() && s[i] == '+') ++i;
    const char* first = s.data() + i;
    auto [ptr, ec] = std::from_chars(first, s.data() + s.size(), value);
    return ec == std::errc() && ptr != first;
}

std::string Map_Bytes(std::string_view text, const unsigned char (*pairs)[2], std::size_t n_pairs, bool reverse) {
    std::string out(text.substr(0, TEXT_BUFFER_SIZE - 1));
    for (char& ch : out) {
        // The flag selects the column to search and the column to write: 228 becomes 132 forwards,
        // and 132 becomes 228 in reverse. The break ends the search at the first match, so a byte
        // is translated at most once; bytes outside the table pass unchanged.
        for (std::size_t i = 0; i < n_pairs; ++i) {
            if (static_cast<unsigned char>(ch) == pairs[i][reverse ? 1 : 0]) {
                ch = static_cast<char>(pairs[i][reverse ? 0 : 1]);
                break;
            }
        }
    }
    return out;
}

// Code page 1252 byte, code page 850 byte: Ä Ö Ü ß ä ö ü.
constexpr unsigned char Umlaut_Pairs[][2] = {
    {196, 142}, {214, 153}, {220, 154}, {223, 225}, {228, 132}, {246, 148}, {252, 129},
};

}  // namespace

FilePtr Open_File(const std::string& path, const char* mode) { return FilePtr(std::fopen(path.c_str(), mode)); }

int Read_Char(std::FILE* f) {
    if (!f) return EOF;
    // A CR can be judged only by the byte behind it, which goes back into the stream unless it is
    // an LF. Of CR CR LF the first call returns a CR and the second the LF.
    int c = std::getc(f);
    if (c == '\r') {
        int next = std::getc(f);
        if (next == '\n') return '\n';
        if (next != EOF) std::ungetc(next, f);
    }
    return c;
}

bool Scan_Decimal_Int(std::FILE* f, int& value) {
    if (!f) return false;
    int c = Skip_Space(f);
    bool negative = false;
    // Counts the sign and the digits, so that the place where the number began can be worked out
    // from the stream position behind it.
    long length = 0;  // bytes of the number read
    if (c == '+' || c == '-') {
        negative = c == '-';
        length = 1;
        c = std::getc(f);
    }
    long long v = 0;
    bool any = false, overflow = false;
    while (c != EOF && std::isdigit(c)) {
        any = true;
        ++length;
        // The sum may reach INT_MAX + 1, since 2147483648 is valid behind a minus sign; the final
        // range check decides once the sign is applied. Beyond that, digits are still consumed but
        // no longer added, so v cannot overflow and the stream ends up behind the whole number.
        if (!overflow) {
            v = v * 10 + (c - '0');
            if (v > static_cast<long long>(INT_MAX) + 1) overflow = true;
        }
        c = std::getc(f);
    }
    if (c != EOF) std::ungetc(c, f);
    if (!any || overflow) return false;
    // "4.5" or "3x" where a whole number stands: the rest would be read as
    // the next field.
    if (c != EOF && !std::isspace(c)) {
        // The ending byte has been put back, so ftell points at it. For "4.5" at offset 10 the
        // position is 11 and the length 1, and 10 is passed on. The comparison also excludes the
        // −1 of a stream without a position. The scan itself still succeeds with 4 and leaves ".5"
        // unread.
        const long at = std::ftell(f);
        if (at >= length) Note_Whole_Number_Read(f, at - length);
    }
    if (negative) v = -v;
    if (v > INT_MAX || v < INT_MIN) return false;
    value = static_cast<int>(v);
    return true;
}

namespace {
std::string& read_refusal() {
    // Created at the first call, so a refusal can be noted even while other static objects are
    // being set up. The readers here do not clear it on success; a caller that wants to tie the
    // text to one read clears it beforehand.
    static std::string text;
    return text;
}
}  // namespace

void Note_Read_Refusal(const std::string& reason) { read_refusal() = reason; }
const std::string& Read_Refusal() { return read_refusal(); }
void Clear_Read_Refusal() { read_refusal().clear(); }

namespace {
std::string& write_refusal() {
    // Kept apart from the read refusal, so that noting or clearing one leaves the other as it was.
    static std::string text;
    return text;
}
}  // namespace

void Note_Write_Refusal(const std::string& reason) { write_refusal() = reason; }
const std::string& Write_Refusal() { return write_refusal(); }
void Clear_Write_Refusal() { write_refusal().clear(); }

bool Scan_Double(std::FILE* f, double& value) {
    if (!f) return false;
    constexpr std::size_t max_token = 400;
    std::string token;
    int c = Skip_Space(f);
    // Letters are collected too, so that "nan", "1e400" or "3x" is taken from the stream as one
    // token and judged whole, leaving no remainder for the next field.
    while (c != EOF && (std::isalnum(c) || c == '+' || c == '-' || c == '.')) {
        // One byte more than the maximum may be stored: a size of 401 marks a token as too long,
        // while one of exactly 400 is still accepted. The bytes beyond are read but not kept.
        if (token.size() <= max_token) token.push_back(static_cast<char>(c));
        c = std::getc(f);
    }
    if (c != EOF) std::ungetc(c, f);
    if (token.empty() || token.size() > max_token) return false;
    std::string_view t = token;
    // from_chars does not accept a leading plus sign. It also ignores the locale, so the decimal
    // separator is the point whatever the program has set.
    if (t.front() == '+') t.remove_prefix(1);
    double v = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // Out of range values come back as errc::result_out_of_range; such a
    // number is not something the writers produce, so it is refused, and so
    // are "nan" and "inf".
    if (ptr == t.data() + t.size() && (ec == std::errc::result_out_of_range || (ec == std::errc() && !std::isfinite(v)))) {
        // "ungültige Zahl" in code page 850.
        Note_Read_Refusal("ung\x81ltige Zahl: " + token.substr(0, 40));
        return false;
    }
    // A token that is only partly a number, such as "1.5abc", fails here without a noted refusal.
    if (ec != std::errc() || ptr != t.data() + t.size()) return false;
    value = v;
    return true;
}


// ---------------------------------------------------------------- quoted and delimited strings

std::string Quotable_Text(std::string_view text, int limit) {
    // The cut comes last, so the limit counts the bytes that will really be written: "a\r\nb" with
    // limit 3 keeps "a\nb" whole, where cutting first would lose the b.
    std::string s = Without_Quote_Bytes(Without_Cr_Before_Newline(text));
    if (limit >= 0 && s.size() > static_cast<std::size_t>(limit)) s.resize(static_cast<std::size_t>(limit));
    return s;
}

int Write_Quoted_String(std::FILE* f, std::string_view text) {
    if (!f) return 1;
    std::string s = Quotable_Text(text, QUOTED_STRING_MAX);
    bool ok = std::fputc(static_cast<unsigned char>(QUOTE_OPEN), f) != EOF && Write_Bytes(f, s) &&
              std::fputc(static_cast<unsigned char>(QUOTE_CLOSE), f) != EOF;
    return ok ? 0 : 1;
}

int Read_Quoted_String(std::FILE* f, std::string& out) { return Read_Quoted(f, out, QUOTED_STRING_MAX, true, 0); }

int Read_Quoted_Line(std::FILE* f, std::string& out) { return Read_Quoted(f, out, QUOTED_LINE_MAX, false, -1); }

std::string Too_Long_Text(std::string_view what, std::size_t limit, std::string_view text) {
    // Only the field name is converted from UTF-8; the text is appended as it is, already being in
    // the code page of the file. A hex escape runs on over following hex digits, so the letter
    // behind \x84 must not be one of 0-9 or a-f.
    const std::string head = Cp850(what) + " l\x84nger als " + std::to_string(limit) + " Zeichen";
    return text.empty() ? head : head + ": " + std::string(text.substr(0, 30)) + "...";
}

QuotedField Read_Quoted_Field(std::FILE* f, std::string& out, std::size_t limit, std::string_view what) {
    out.clear();
    if (!f || Skip_Blanks(f) != static_cast<unsigned char>(QUOTE_OPEN)) return QuotedField::Missing;
    // The whole text is read, so that nothing of a refused one is taken for
    // the next field; what the refusal shows of it is kept.
    const std::size_t kept = std::max<std::size_t>(limit + 1, 30);
    std::size_t length = 0;
    // The length counts the bytes read, not the bytes kept, and the closing quote is not included.
    // A text of exactly the limit is still Ok.
    for (int c; (c = Read_Char(f)) != static_cast<unsigned char>(QUOTE_CLOSE); ++length) {
        if (c == EOF) {
            // The data end inside the text: it cannot be known whole.
            Note_Read_Refusal(length > limit ? Too_Long_Text(what, limit, out)
                                             : Cp850(what) + Cp850(" ohne schließendes Anführungszeichen am Ende der Daten"));
            out.clear();
            return QuotedField::Unclosed;
        }
        if (length < kept) out.push_back(static_cast<char>(c));
    }
    if (length <= limit) return QuotedField::Ok;
    Note_Read_Refusal(Too_Long_Text(what, limit, out));
    out.clear();
    return QuotedField::TooLong;
}

int Write_Delimited_String(std::FILE* f, std::string_view text, char open, char close) {
    if (!f) return 1;
    std::string s = Without_Cr_Before_Newline(text);
    // The replacement has to differ from the closing character, or the text would still end early.
    // Nothing is cut here; how much comes back depends on the size given to Read_Delimited_String.
    const char replacement = close == '"' ? '\'' : '"';
    std::replace(s.begin(), s.end(), close, replacement);
    if (open == QUOTE_OPEN && close == QUOTE_CLOSE) s = Without_Quote_Bytes(s);
    bool ok = std::fputc(static_cast<unsigned char>(open), f) != EOF && Write_Bytes(f, s) &&
              std::fputc(static_cast<unsigned char>(close), f) != EOF;
    return ok ? 0 : 1;
}

int Read_Delimited_String(std::FILE* f, std::string& out, int size, char open, char close) {
    out.clear();
    if (!f || size <= 0) return -1;
    int c = Skip_Space(f);
    // The byte that was not the opening character is consumed. An empty string also gives 0, so
    // the result does not tell the two cases apart.
    if (c != static_cast<unsigned char>(open)) return 0;
    for (;;) {
        c = Read_Char(f);
        if (c == EOF || c == static_cast<unsigned char>(close)) break;
        if (static_cast<int>(out.size()) < size - 1) out.push_back(static_cast<char>(c));
    }
    return static_cast<int>(out.size());
}

// ---------------------------------------------------------------- blanks, lines, keywords

int Skip_Blanks(std::FILE* f) {
    // A null stream ends the loop at once, because Read_Char gives EOF for it.
    int c;
    do c = Read_Char(f);
    while (Is_Blank_Or_Newline(c));
    return c;
}

int Skip_Line(std::FILE* f) {
    int c;
    do c = Read_Char(f);
    while (c != EOF && c != '\n');
    return c;
}

int Read_Line(std::FILE* f, std::string& out, int size) {
    out.clear();
    if (size < 1) return -1;
    if (!f) return 1;
    // An empty line and the end of the file both give an empty text and 1. A loop over lines needs
    // another sign of the end, such as the nullopt of Read_Line_Stripped.
    for (int c = Read_Char(f); c != EOF && c != '\n'; c = Read_Char(f))
        if (static_cast<int>(out.size()) < size - 1) out.push_back(static_cast<char>(c));
    return static_cast<int>(out.size()) + 1;
}

std::optional<std::string> Read_Line_Stripped(int size, std::FILE* f) {
    if (!f || size < 2) return std::nullopt;
    std::string line;
    int c = Read_Char(f);
    // Only an end of file before the first byte gives nullopt. An empty line comes back as an
    // empty text, and a last line without a newline is still delivered.
    if (c == EOF) return std::nullopt;
    while (c != EOF && c != '\n') {
        line.push_back(static_cast<char>(c));
        // With size 4, "abc" and its newline are taken together; otherwise the next call would
        // report an empty line that is not in the file. Of "abcd" the d goes back and starts the
        // next piece.
        if (static_cast<int>(line.size()) == size - 1) {
            // The line end right behind a full piece belongs to this piece.
            c = Read_Char(f);
            if (c != '\n' && c != EOF) std::ungetc(c, f);
            break;
        }
        c = Read_Char(f);
    }
    return line;
}

int Find_Keyword_Line(std::FILE* f, std::string_view keyword, bool from_start) {
    if (!f || keyword.empty()) return 0;
    if (from_start) std::rewind(f);
    const std::size_t k = std::min<std::size_t>(keyword.size(), 100);
    keyword = keyword.substr(0, k);
    std::string head;
    for (;;) {
        head.clear();
        int c = Read_Char(f);
        if (c == EOF) return 0;
        while (c != EOF && c != '\n') {
            head.push_back(static_cast<char>(c));
            if (head.size() == k) break;
            c = Read_Char(f);
        }
        // The rest of the line is skipped before the comparison, so the stream stands at the next
        // line whether or not it matches. A line shorter than the keyword has already been read to
        // its end.
        if (head.size() == k && c != '\n' && c != EOF) c = Skip_Line(f);
        // Compared before the EOF test, so that a keyword on a last line without a newline is
        // still found.
        if (head == keyword) return 1;
        if (c == EOF) return 0;
    }
}

int Find_Keyword_Value(std::string_view keyword, std::FILE* f, int* value) {
    if (!f || keyword.empty()) return 0;
    std::rewind(f);
    while (auto piece = Read_Line_Stripped(511, f)) {
        // Each piece of a line longer than 510 characters is tested as if it began a line. The
        // first match ends the search even when no number follows: the keyword "ABC" matches "ABCD
        // 5", the D stops the number, and the result is 1 with the value unchanged.
        if (piece->compare(0, keyword.size(), keyword) != 0) continue;
        int v = 0;
        if (value && Parse_Decimal_Int(std::string_view(*piece).substr(keyword.size()), v)) *value = v;
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- trimming and padding

int Trim_Blanks(std::string& text, int flags) {
    if (flags & TRIM_END) {
        std::size_t n = text.size();
        while (n > 0 && Is_Space(static_cast<unsigned char>(text[n - 1]))) --n;
        text.resize(n);
    }
    if (flags & TRIM_START) {
        std::size_t i = 0;
        while (i < text.size() && Is_Space(static_cast<unsigned char>(text[i]))) ++i;
        text.erase(0, i);
    }
    return static_cast<int>(text.size());
}

int Copy_Trimmed(std::string_view source, std::string& dest, int size, int flags) {
    if (size <= 0) return 0;
    // The cut comes before the trimming, so leading blanks use up room: size 5 takes "  ab" from "
    // abcd", which trims to "ab" and pads to "ab  ".
    dest.assign(source.substr(0, static_cast<std::size_t>(size - 1)));
    Trim_Blanks(dest, flags);
    if (flags & PAD_TO_SIZE) dest.resize(static_cast<std::size_t>(size - 1), ' ');
    return static_cast<int>(dest.size());
}

std::string Trim_To_Buffer(std::string_view text) {
    text = text.substr(0, TEXT_BUFFER_SIZE - 1);
    std::size_t first = text.find_first_not_of(' ');
    // A text of blanks has to leave here, since substr throws for a start of npos. Because of the
    // cut above, 511 leading blanks give an empty result whatever follows them.
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string Pad_To_Buffer(std::string_view text, int width) {
    // Clamped before the casts, which would turn a negative width into a huge length.
    width = std::clamp(width, 0, TEXT_BUFFER_SIZE - 1);
    std::string out(text.substr(0, static_cast<std::size_t>(width)));
    out.resize(static_cast<std::size_t>(width), ' ');
    return out;
}

int Trimmed_Length(std::string_view text) {
    std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? 0 : static_cast<int>(last + 1);
}

// ---------------------------------------------------------------- text blocks

int Write_Text_Block(std::FILE* f, std::optional<std::string_view> text) {
    if (!f) return 1;
    std::string_view t = text.value_or(std::string_view{});
    // A longer text could not be read back; it is cut where the reader stops.
    if (static_cast<long>(t.size()) > TEXT_BLOCK_MAX_LENGTH) t = t.substr(0, TEXT_BLOCK_MAX_LENGTH);
    bool ok = std::fprintf(f, "TXB%d\n", static_cast<int>(t.size())) > 0;
    // A text of 250 bytes gives "TXB250" and chunks of 100, 100 and 50 bytes.
    for (std::size_t pos = 0; ok && pos < t.size(); pos += TEXT_BLOCK_CHUNK) {
        std::string chunk = Without_Quote_Bytes(t.substr(pos, TEXT_BLOCK_CHUNK));
        // A newline inside a chunk is no longer an LF in the file, so a CR before it is not
        // dropped by Read_Char. That is why the CRs can stay, and the announced length with them.
        std::replace(chunk.begin(), chunk.end(), '\n', TEXT_BLOCK_NEWLINE);
        ok = std::fputc(static_cast<unsigned char>(QUOTE_OPEN), f) != EOF && Write_Bytes(f, chunk) &&
             std::fputc(static_cast<unsigned char>(QUOTE_CLOSE), f) != EOF && std::fputc('\n', f) != EOF;
    }
    return ok ? 0 : 1;
}

std::optional<std::string> Read_Text_Block(std::FILE* f, bool* too_long, std::string_view what) {
    if (too_long) *too_long = false;
    if (!f) return std::nullopt;
    int c;
    do c = Read_Char(f);
    while (c == ' ' || c == '\n');
    if (c != 'T') return std::nullopt;
    if (Read_Char(f) != 'X' || Read_Char(f) != 'B') return std::nullopt;
    // The announced length: decimal digits, followed by the line end. A
    // number of more digits than a long holds is a longer text still.
    std::string digits;
    for (c = Read_Char(f); c == ' ' || c == '\t'; c = Read_Char(f)) {
    }
    for (; c != EOF && std::isdigit(c); c = Read_Char(f)) digits.push_back(static_cast<char>(c));
    if (c != EOF) std::ungetc(c, f);
    // A minus sign is not a digit, so a negative length ends here as well, as does a number with
    // other text attached, such as "TXB12x".
    if (digits.empty() || (c != EOF && !std::isspace(c))) return std::nullopt;
    // Leading zeros do not count as digits: "000250" is converted as "0250", which stol reads as
    // decimal 250. For zeros alone the min turns npos into the size, leaving "0". More than 12
    // remaining digits are not converted but set just above the maximum, which leads to the
    // refusal below.
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
    const long length = digits.size() - first > 12 ? TEXT_BLOCK_MAX_LENGTH + 1 : std::stol("0" + digits.substr(first));
    if (length > TEXT_BLOCK_MAX_LENGTH) {
        // Without the pointer an oversized length looks the same as a missing block, and nothing
        // is noted.
        if (too_long) {
            *too_long = true;
            Note_Read_Refusal(Too_Long_Text(what, TEXT_BLOCK_MAX_LENGTH, {}));
        }
        return std::nullopt;
    }
    if (length <= 0) return std::nullopt;
    Record_End(f, 1);
    std::string text;
    std::string chunk;
    long remaining = length;
    // The count also bounds the loop when chunks are empty, since those do not lower the remaining
    // length.
    for (int i = 0; i < TEXT_BLOCK_MAX_CHUNKS && remaining > 0; ++i) {
        int n = Read_Quoted_Line(f, chunk);
        // A missing chunk ends the reading but not in failure: the text gathered so far is
        // returned, shorter than announced.
        if (n < 0) break;
        Record_End(f, 1);
        std::replace(chunk.begin(), chunk.end(), TEXT_BLOCK_NEWLINE, '\n');
        // With 250 announced and chunks of 100, 100 and 60 bytes, the last one adds 50.
        // Subtracting its full 60 then gives −10, which ends the loop.
        text.append(chunk, 0, static_cast<std::size_t>(std::min<long>(n, remaining)));
        remaining -= n;
    }
    return text;
}

std::string Dup_Text_N(std::optional<std::string_view> text, int n) {
    // An absent text gives the newline whatever n is, while a present but empty one stays empty.
    if (!text) return "\n";
    return std::string(text->substr(0, static_cast<std::size_t>(std::max(n, 0))));
}

int Text_Size(const std::optional<std::string>& text) { return text ? static_cast<int>(text->size()) + 1 : 0; }

std::optional<std::string> Free_Text(std::optional<std::string>& text) {
    text.reset();
    return std::nullopt;
}

// ---------------------------------------------------------------- code-page helpers

std::string Ansi_To_Oem_Umlauts(std::string_view text) {
    return Map_Bytes(text, Umlaut_Pairs, std::size(Umlaut_Pairs), false);
}

std::string Oem_To_Ansi_Umlauts(std::string_view text) {
    return Map_Bytes(text, Umlaut_Pairs, std::size(Umlaut_Pairs), true);
}

std::string Oem_Umlauts_To_Html(std::string_view text) {
    std::string out;
    for (char ch : text) {
        switch (static_cast<unsigned char>(ch)) {
            case 129: out += "&uuml;"; break;
            case 132: out += "&auml;"; break;
            case 142: out += "&Auml;"; break;
            case 148: out += "&ouml;"; break;
            case 153: out += "&Ouml;"; break;
            case 154: out += "&Uuml;"; break;
            case 225: out += "&szlig;"; break;
            default: out.push_back(ch);
        }
        // Tested after a whole entity has been added, so none is cut in half. The longest has 7
        // characters, so the result holds at most 503 + 7 = 510.
        if (out.size() > 503) break;
    }
    return out;
}

std::string Replace_Apostrophes(std::string_view text) {
    std::string out(text.substr(0, TEXT_BUFFER_SIZE - 1));
    std::replace(out.begin(), out.end(), '\'', '\xB4');
    return out;
}
