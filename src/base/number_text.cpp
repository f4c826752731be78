// Numbers read from a text in the C locale, as the line readers of this library
// take them: white space is skipped and the longest prefix that has the form of
// a number is converted.

#include "base/number_text.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest prefix of text that has the form of a number.
std::size_t number_length(std::string_view text, bool floating) {
    auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    std::size_t i = 0;
    if (at(i) == '+' || at(i) == '-') ++i;
    std::size_t digits = 0;
    while (is_digit(at(i))) ++i, ++digits;
    if (floating && at(i) == '.') {
        ++i;
        while (is_digit(at(i))) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (floating && (at(i) == 'e' || at(i) == 'E')) {
        std::size_t j = i + 1;
        if (at(j) == '+' || at(j) == '-') ++j;
        if (is_digit(at(j))) {
            while (is_digit(at(j))) ++j;
            i = j;
        }
    }
    return i;
}

template <class T, class Convert>
bool parse(std::string_view text, std::size_t& pos, T& value, bool floating, Convert convert) {
    std::size_t p = pos;
    while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
    const std::size_t len = number_length(text.substr(std::min(p, text.size())), floating);
    if (len == 0) return false;
    const std::string token(text.substr(p, len));
    errno = 0;
    if (!convert(token, value)) return false;
    pos = p + len;
    return true;
}

}  // namespace

bool Parse_Int(std::string_view text, std::size_t& pos, int& value) {
    return parse(text, pos, value, false, [](const std::string& token, int& v) {
        const long n = std::strtol(token.c_str(), nullptr, 10);
        if (errno == ERANGE || n < INT_MIN || n > INT_MAX) return false;
        v = static_cast<int>(n);
        return true;
    });
}

bool Parse_Double(std::string_view text, std::size_t& pos, double& value) {
    return parse(text, pos, value, true, [](const std::string& token, double& v) {
        const double d = std::strtod(token.c_str(), nullptr);
        if (errno == ERANGE && std::isinf(d)) return false;
        v = d;
        return true;
    });
}
