#include "base/stream_scan.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

bool is_space(int c) { return c != EOF && std::isspace(static_cast<unsigned char>(c)); }
bool is_digit(int c) { return c >= '0' && c <= '9'; }

// Collects the longest prefix that has the form of a number:
// [sign] digits [. digits] [e [sign] digits] (for integers: [sign] digits).
// `peek` returns the character at offset i or EOF, `take` consumes one.
template <class Peek>
std::size_t number_length(Peek peek, bool floating) {
    std::size_t i = 0;
    if (peek(i) == '+' || peek(i) == '-') ++i;
    std::size_t digits = 0;
    while (is_digit(peek(i))) ++i, ++digits;
    if (floating && peek(i) == '.') {
        ++i;
        while (is_digit(peek(i))) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (floating && (peek(i) == 'e' || peek(i) == 'E')) {
        std::size_t j = i + 1;
        if (peek(j) == '+' || peek(j) == '-') ++j;
        if (is_digit(peek(j))) {
            while (is_digit(peek(j))) ++j;
            i = j;
        }
    }
    return i;
}

bool convert(const std::string& token, bool floating, double& d, int& n) {
    if (token.empty()) return false;
    errno = 0;
    char* end = nullptr;
    if (floating) {
        d = std::strtod(token.c_str(), &end);
        if (errno == ERANGE && std::isinf(d)) return false;
    } else {
        const long v = std::strtol(token.c_str(), &end, 10);
        if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
        n = static_cast<int>(v);
    }
    return end && *end == '\0';
}

// Reads a number token from the stream. Characters are taken one by one and
// only the first one that cannot belong to the number is pushed back.
bool scan(std::FILE* in, bool floating, double& d, int& n) {
    if (!in) return false;
    int c;
    do c = std::fgetc(in);
    while (is_space(c));
    if (c == EOF) return false;
    std::string token;
    auto accept = [&](auto pred) {
        if (pred(c)) {
            token.push_back(static_cast<char>(c));
            c = std::fgetc(in);
            return true;
        }
        return false;
    };
    accept([](int x) { return x == '+' || x == '-'; });
    bool digits = false;
    while (accept(is_digit)) digits = true;
    if (floating && accept([](int x) { return x == '.'; }))
        while (accept(is_digit)) digits = true;
    if (digits && floating && (c == 'e' || c == 'E')) {
        // An exponent marker without digits behind it ends the number; the
        // stream cannot give back more than one character, so it is dropped.
        std::string exponent(1, static_cast<char>(c));
        c = std::fgetc(in);
        if (c == '+' || c == '-') exponent.push_back(static_cast<char>(c)), c = std::fgetc(in);
        if (is_digit(c)) {
            token += exponent;
            while (accept(is_digit)) {}
        }
    }
    if (c != EOF) std::ungetc(c, in);
    return digits && convert(token, floating, d, n);
}

bool parse(std::string_view text, std::size_t& pos, bool floating, double& d, int& n) {
    std::size_t p = pos;
    while (p < text.size() && is_space(static_cast<unsigned char>(text[p]))) ++p;
    auto peek = [&](std::size_t i) -> int {
        return p + i < text.size() ? static_cast<unsigned char>(text[p + i]) : EOF;
    };
    const std::size_t len = number_length(peek, floating);
    if (len == 0 || !convert(std::string(text.substr(p, len)), floating, d, n)) return false;
    pos = p + len;
    return true;
}

}  // namespace

bool Scan_Int(std::FILE* in, int& value) {
    double d = 0;
    return scan(in, false, d, value);
}

bool Scan_Double(std::FILE* in, double& value) {
    int n = 0;
    return scan(in, true, value, n);
}

bool Parse_Int(std::string_view text, std::size_t& pos, int& value) {
    double d = 0;
    return parse(text, pos, false, d, value);
}

bool Parse_Double(std::string_view text, std::size_t& pos, double& value) {
    int n = 0;
    return parse(text, pos, true, value, n);
}

bool Read_Line_Piece(std::FILE* in, std::string& line, std::size_t max_chars) {
    line.clear();
    if (!in) return false;
    int c = EOF;
    bool any = false;
    while (line.size() < max_chars && (c = std::fgetc(in)) != EOF) {
        any = true;
        if (c == '\n') break;
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r' && c == '\n') line.pop_back();
    return any;
}
