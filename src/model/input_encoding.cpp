// The encoding of the component input file as an editor may have left it.

#include "model/input_encoding.h"

#include <algorithm>
#include <cstddef>

#include "platform/codepage.h"
#include "platform/messages.h"

namespace {

// The opening quote of a quoted text: the byte 0xAE of code page 850, and
// the same character « (U+00AB) in UTF-8.
constexpr char QUOTE_OPEN_CP850 = '\xAE';
constexpr std::string_view QUOTE_OPEN_UTF8 = "\xC2\xAB";

bool Starts_With(std::string_view bytes, std::string_view head) { return bytes.substr(0, head.size()) == head; }

// ISO 8859-1 (and Windows-1252) bytes of ä ö ü Ä Ö Ü ß.
bool Is_Latin1_Umlaut(unsigned char c) {
    return c == 0xE4 || c == 0xF6 || c == 0xFC || c == 0xC4 || c == 0xD6 || c == 0xDC || c == 0xDF;
}

bool Is_Ascii_Letter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The byte at `k` of a text, or -1 beyond its ends.
int Byte_At(std::string_view text, std::size_t k, int step) {
    const auto at = static_cast<std::ptrdiff_t>(k) + step;
    if (at < 0 || static_cast<std::size_t>(at) >= text.size()) return -1;
    return static_cast<unsigned char>(text[static_cast<std::size_t>(at)]);
}

// Whether all bytes above 0x7F of a text form valid UTF-8 sequences; with
// `letter`, whether one of them is a Latin letter of two bytes (U+00C0 to
// U+017F but × and ÷, lead bytes 0xC3 to 0xC5: "├ ─ ┼" in code page 850,
// never the start of a name's letter).
bool Valid_Utf8(std::string_view text, bool* letter_found = nullptr) {
    bool letter = false;
    for (std::size_t k = 0; k < text.size();) {
        const auto c = static_cast<unsigned char>(text[k]);
        if (c < 0x80) {
            ++k;
            continue;
        }
        int length = 0;
        char32_t code = 0;
        if (c >= 0xC2 && c <= 0xDF) length = 2, code = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) length = 3, code = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) length = 4, code = c & 0x07;
        else return false;
        if (k + static_cast<std::size_t>(length) > text.size()) return false;
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[k + static_cast<std::size_t>(i)]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms and surrogates are no UTF-8.
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        if (code >= 0xC0 && code <= 0x17F && code != 0xD7 && code != 0xF7) letter = true;
        k += static_cast<std::size_t>(length);
    }
    if (letter_found) *letter_found = letter;
    return true;
}

// A text in UTF-8 with a Latin letter of two bytes.
bool Looks_Utf8(std::string_view text) {
    bool letter = false;
    return Valid_Utf8(text, &letter) && letter;
}

// A text with an ISO 8859-1 umlaut beside letters. ß, Ä and Ü are block or
// line glyphs in code page 850 ("▀ ─ ▄"): one letter beside them tells. ä,
// ö, ü and Ö are "õ ÷ ³ Í" there, which a text may hold ("m³"): they count
// between two letters only (ASCII letters or these umlauts, one of them
// ASCII).
bool Looks_Latin1(std::string_view text) {
    const auto letterish = [](int c) { return Is_Ascii_Letter(c) || (c >= 0 && Is_Latin1_Umlaut(static_cast<unsigned char>(c))); };
    for (std::size_t k = 0; k < text.size(); ++k) {
        const auto c = static_cast<unsigned char>(text[k]);
        if (!Is_Latin1_Umlaut(c)) continue;
        const int before = Byte_At(text, k, -1), after = Byte_At(text, k, 1);
        const bool glyph = c == 0xDF || c == 0xC4 || c == 0xDC;
        if (glyph ? Is_Ascii_Letter(before) || Is_Ascii_Letter(after)
                  : letterish(before) && letterish(after) && (Is_Ascii_Letter(before) || Is_Ascii_Letter(after)))
            return true;
    }
    return false;
}

}  // namespace

std::string Input_Encoding_Fault(std::string_view bytes) {
    const auto found = [](const char* what) {
        return Cp850(std::string("Die Eingabedatei ist in ") + what +
                     " gespeichert; erwartet wird Codepage 850 (DOS) ohne Byte-Order-Mark.");
    };
    if (Starts_With(bytes, "\xEF\xBB\xBF")) return found("UTF-8 mit Byte-Order-Mark");
    if (Starts_With(bytes, std::string_view("\xFF\xFE\0\0", 4)) || Starts_With(bytes, std::string_view("\0\0\xFE\xFF", 4)))
        return found("UTF-32");
    if (Starts_With(bytes, "\xFF\xFE") || Starts_With(bytes, "\xFE\xFF")) return found("UTF-16");
    // Without a byte-order mark: the zero bytes of the ASCII characters.
    const std::string_view head = bytes.substr(0, 64);
    if (head.find('\0') != std::string_view::npos)
        return found(head.size() > 1 && head[0] != '\0' && head[1] == '\0' ? "UTF-16 (Little Endian)"
                     : head.size() > 1 && head[0] == '\0' && head[1] != '\0' ? "UTF-16 (Big Endian)"
                                                                                : "einer Kodierung mit Nullbytes");
    // UTF-8 without a byte-order mark, as an editor's "save as UTF-8" writes
    // it: the quote bytes « » of code page 850 became the two-byte sequences
    // C2 AB and C2 BB ("┬½" and "┬╗" in code page 850, which no file holds),
    // and no quote byte of code page 850 is left.
    if (bytes.find(QUOTE_OPEN_CP850) == std::string_view::npos &&
        bytes.find(QUOTE_OPEN_UTF8) != std::string_view::npos && Valid_Utf8(bytes))
        return found("UTF-8");
    if (bytes.find('\n') == std::string_view::npos && bytes.find('\r') != std::string_view::npos)
        return Cp850("Die Eingabedatei hat Zeilenenden aus CR allein (Mac); erwartet werden LF oder CR LF.");
    return {};
}

std::vector<ForeignCodePageLine> Foreign_Code_Page_Lines(std::string_view bytes) {
    std::vector<ForeignCodePageLine> lines;
    int number = 0;
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        ++number;
        start = end + 1;
        if (std::none_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            continue;
        // The texts of the line: the quote bytes, the coded blank of a word
        // and the coded newline of a comment stand between them.
        bool utf8 = false, latin1 = false;
        for (std::size_t from = 0; from <= line.size();) {
            std::size_t to = line.find_first_of(std::string_view("\xAE\xAF\xFE\x01", 4), from);
            if (to == std::string_view::npos) to = line.size();
            const std::string_view text = line.substr(from, to - from);
            utf8 = utf8 || Looks_Utf8(text);
            latin1 = latin1 || Looks_Latin1(text);
            from = to + 1;
        }
        if (utf8 || latin1) lines.push_back({number, utf8});
    }
    return lines;
}

bool Report_Foreign_Code_Page(std::string_view bytes) {
    const std::vector<ForeignCodePageLine> lines = Foreign_Code_Page_Lines(bytes);
    if (lines.empty()) return false;
    // The file is read as it stands: the engineer is told that its names
    // will print with other characters than the editor showed.
    constexpr std::size_t shown = 10;
    Init_Message();
    Fill_Message(Cp850("Die Eingabedatei enthält Texte in einer anderen Codepage als 850 (DOS):"));
    for (std::size_t k = 0; k < std::min(lines.size(), shown); ++k)
        Fill_Message(Cp850("Zeile " + std::to_string(lines[k].line) + ": " +
                           (lines[k].utf8 ? "UTF-8" : "ISO 8859-1 / Windows-1252")));
    if (lines.size() > shown) Fill_Message(Cp850("und " + std::to_string(lines.size() - shown) + " weitere Zeilen"));
    Fill_Message(Cp850("Die Bytes werden als Codepage 850 gelesen und so gespeichert; Umlaute erscheinen verfälscht."));
    Draw_Message();
    return true;
}
