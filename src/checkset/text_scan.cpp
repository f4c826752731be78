// Number reading of the checks library's files beyond the base readers.

#include "checkset/text_scan.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/textfile.h"

// Reads numbers and fixed words from a stream and writes text back, reporting success as a bool.
// The readers skip leading white space and put back the byte that ended the token, but bytes
// already taken are not restored on failure, so a caller cannot simply try another reader at the
// same place. Scan_Flag_Int leaves value untouched unless it succeeds.
bool Scan_Flag_Int(std::FILE* f, int& value) {
    if (!f) return false;
    constexpr std::size_t max_token = 20;
    std::string token;
    int c;
    do c = std::getc(f);
    while (c != EOF && std::isspace(c));
    if (c == '+' || c == '-') {
        token.push_back(static_cast<char>(c));
        c = std::getc(f);
    }
    if (c == '0') {
        token.push_back('0');
        c = std::getc(f);
        if (c == 'x' || c == 'X') {
            token.push_back('x');
            c = std::getc(f);
            while (c != EOF && std::isxdigit(c)) {
                // Storing stops at 21 characters while reading goes on, so an overlong number is
                // consumed whole and then refused by the size test.
                if (token.size() <= max_token) token.push_back(static_cast<char>(c));
                c = std::getc(f);
            }
        }
    }
    while (c != EOF && std::isdigit(c) && token.find('x') == std::string::npos) {
        if (token.size() <= max_token) token.push_back(static_cast<char>(c));
        c = std::getc(f);
    }
    if (c != EOF) std::ungetc(c, f);
    if (token.empty() || token.size() > max_token) return false;
    std::string_view t = token;
    bool negative = false;
    if (t.front() == '+' || t.front() == '-') {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    int base = 10;
    // Only the "0x" mark selects base 16: "010" gives 10 and "0x10" gives 16. A bare "0x" leaves
    // nothing after the prefix and fails.
    if (t.size() >= 2 && t[1] == 'x') {
        t.remove_prefix(2);
        base = 16;
    }
    if (t.empty()) return false;
    std::uint64_t v = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v, base);
    if (ec != std::errc() || ptr != t.data() + t.size()) return false;
    // The negative side reaches one further, to −2147483648. Negating in 64 bits keeps that value
    // from overflowing.
    if (v > (negative ? 2147483648u : 2147483647u)) return false;
    value = negative ? static_cast<int>(-static_cast<std::int64_t>(v)) : static_cast<int>(v);
    return true;
}

#include <cstdarg>

bool Scan_Word(std::FILE* f, const char* word) {
    if (!f || !word) return false;
    int c;
    do c = std::getc(f);
    while (c != EOF && std::isspace(c));
    for (const char* p = word; *p; ++p) {
        if (c != static_cast<unsigned char>(*p)) {
            if (c != EOF) std::ungetc(c, f);
            return false;
        }
        // Reads on only while the word has more bytes, so what follows the word stays in the
        // stream.
        if (p[1]) c = std::getc(f);
    }
    return true;
}

bool Put(std::FILE* f, const char* format, ...) {
    if (!f) return false;
    va_list args;
    va_start(args, format);
    const int n = std::vfprintf(f, format, args);
    va_end(args);
    return n >= 0;
}

// Values read before a failure remain in v.
bool Scan_Decimal_Ints(std::FILE* f, int* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!Scan_Decimal_Int(f, v[i])) return false;
    return true;
}

bool Put_Name_Line(std::FILE* f, const std::string& name) {
    return Write_Quoted_String(f, name.empty() ? std::string(" ") : name) == 0 && Put(f, "\n");
}
