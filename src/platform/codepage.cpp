// Conversion between the code pages of the program's files (850 for message
// boxes, data files and catalogues; 1252 for sheets and the print list) and
// UTF-8, which is what source literals and the outside world use.

#include "platform/codepage.h"

#include <array>
#include <cstdint>

namespace {

// Unicode code points of the bytes 0x80..0xFF (the five bytes that 1252
// leaves undefined map to the C1 controls of the same value, as Windows does).
constexpr std::array<char32_t, 128> kCp850 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};
// The index is the byte minus 0x80, so the order of the entries is the mapping. From 0xA0 on each
// entry equals its own byte value; just the first four rows differ, as with byte 0x80, which is
// entry 0 and gives U+20AC.
constexpr std::array<char32_t, 128> kCp1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

// Hands out a reference to a constant table, so callers may hold on to it. Any value other than
// CP850 selects the 1252 table.
const std::array<char32_t, 128>& table(CodePage cp) {
    return cp == CodePage::CP850 ? kCp850 : kCp1252;
}

// The size of the code point decides the number of bytes: the lead byte carries the length mark
// and the top bits, each following byte six more bits under 0x80. U+20AC takes the three-byte
// branch: 0xE0 | 2, 0x80 | 0x02, 0x80 | 0x2C, which is E2 82 AC.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at s[i]; advances i. Malformed input yields U+FFFD.
char32_t next_code_point(std::string_view s, std::size_t& i) {
    // Needs i < s.size(). The index moves on before any return, so a caller looping over the text
    // makes progress even on a malformed byte.
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    int extra = 0;
    char32_t c = 0;
    // The high bits of the lead byte tell how many bytes follow, and the mask keeps its payload
    // bits. A continuation byte in the lead position, or a byte from 0xF8 up, matches no pattern
    // and yields U+FFFD.
    if ((b0 & 0xE0) == 0xC0) { extra = 1; c = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { extra = 2; c = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { extra = 3; c = b0 & 0x07; }
    else return 0xFFFD;
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size()) return 0xFFFD;
        const auto b = static_cast<unsigned char>(s[i]);
        // The offending byte is not consumed, so the next call decodes it as a start of its own:
        // C3 41 gives U+FFFD and then 'A'.
        if ((b & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (b & 0x3F);
        ++i;
    }
    return c;
}

}  // namespace

// Each byte becomes one code point: the lower half is ASCII in both code pages, the upper half
// comes from the table. Byte 0x81 in code page 850 is entry 1, U+00FC, and is written as C3 BC.
std::string To_Utf8(std::string_view bytes, CodePage cp) {
    const auto& t = table(cp);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char ch : bytes) {
        // Where char is signed, an upper-half byte is negative; without this cast it would pass
        // the test for ASCII and never reach the table.
        const auto b = static_cast<unsigned char>(ch);
        append_utf8(out, b < 0x80 ? char32_t{b} : t[b - 0x80]);
    }
    return out;
}

// Writes exactly one byte for each decoded code point, so the result is never longer than the
// input and the reserved size is enough.
std::string From_Utf8(std::string_view utf8, CodePage cp) {
    const auto& t = table(cp);
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t c = next_code_point(utf8, i);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        // This stays when the search finds nothing. U+FFFD is in neither table, so a malformed
        // sequence also ends up as a question mark.
        char byte = '?';
        // Searches the table backwards, from character to byte; the position found plus 0x80 is
        // the byte. U+00FC is entry 1 for 850, giving 0x81, but entry 0x7C for 1252, giving 0xFC.
        for (std::size_t k = 0; k < t.size(); ++k) {
            if (t[k] == c) {
                byte = static_cast<char>(0x80 + k);
                break;
            }
        }
        out.push_back(byte);
    }
    return out;
}

// The symbol cases are tried before the code page, so they override it, also below 0x80 for the
// tick. Several bytes share a symbol (0xBA and 0xE0 are both alpha), so the mapping cannot be
// reversed.
char32_t Display_Font_Char(unsigned char byte) {
    switch (byte) {
        case 0x06: return U'✓';  // the tick of a check found in order
        case 0xC0: return U'γ';
        case 0xD2: case 0xB8: return U'ψ';
        case 0xBA: return U'α';
        case 0xAF: case 0xBB: return U'β';
        case 0xCB: return U'ρ';
        case 0xF2: return U'≥';
        case 0xF3: return U'≤';
        case 0xF7: return U'≈';
        case 0xEC: return U'∞';
        case 0x88: return U'→';
        case 0x8C: return U'⌀';
        case 0x89: return U'‰';
        case 0xA3: return U'Δ';
        case 0xB2: return U'Σ';
        case 0xBE: return U'ε';
        // Replaces the middle dot that code page 850 has here; 0xFC still gives the same
        // superscript three through the table.
        case 0xFA: return U'³';
        case 0xDA: return U'φ';
        case 0xD5: return U'κ';
        case 0xD6: return U'τ';
        case 0xCC: return U'σ';
        case 0xC7: return U'ν';
        case 0xD1: return U'ζ';
        case 0xE0: return U'α';
        case 0xB0: return U'θ';
        case 0xC5: return U'λ';
        case 0xC6: return U'μ';
        case 0xC1: return U'η';
        case 0xBC: return U'χ';
        default: break;
    }
    return byte < 0x80 ? char32_t{byte} : kCp850[byte - 0x80];
}

// The result is for showing, not for converting back: 0xE0 becomes alpha, which code page 850
// lacks, so From_Utf8 would turn it into a question mark.
std::string Display_Font_To_Utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char ch : bytes) append_utf8(out, Display_Font_Char(static_cast<unsigned char>(ch)));
    return out;
}
