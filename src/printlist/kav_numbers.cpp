#include "printlist/kav_numbers.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "base/quick_format.h"

namespace {

// The quick form of Kav_Format_G for `P` (4 or 6) significant digits; null
// where it is not sure to be printf's.
template <int P>
char* quick_form(double v, char* out) {
    static constexpr double kPowers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    static constexpr int kLimits[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const double a = std::fabs(v);
    if (!(a >= 1e-3 && a < kLimits[P] - 0.5)) return nullptr;
    // The decimal exponent of the first digit, then the digits as a whole
    // number of P digits.
    int exponent = a >= 1 ? (a >= 100 ? (P == 6 && a >= 1e4 ? (a >= 1e5 ? 5 : 4) : a >= 1e3 ? 3 : 2) : a >= 10 ? 1 : 0)
                          : (a >= 0.1 ? -1 : a >= 0.01 ? -2 : -3);
    const double scaled = a * kPowers[P - 1 - exponent];
    // scaled is below 10^7: truncation is the floor of a positive value.
    const int whole = static_cast<int>(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) <= 1e-6) return nullptr;
    int digits = whole + (fraction > 0.5 ? 1 : 0);
    if (digits >= kLimits[P]) {
        digits /= 10;
        ++exponent;
    }
    if (digits < kLimits[P - 1] || digits >= kLimits[P]) return nullptr;
    // The P digits, two at a time.
    char d[16] = {};
    quick_printf::digits_before(d + P, static_cast<std::uint32_t>(digits), P);
    int last = P - 1;  // the last digit that is not a trailing zero
    while (last > 0 && d[last] == '0') --last;
    // The pieces are copied whole (a few bytes past the end are written
    // and left; the number takes at most 14 of the 32 bytes).
    char* p = out;
    if (v < 0) *p++ = '-';
    if (exponent >= 0) {
        std::memcpy(p, d, P);
        p += exponent + 1;
        if (last > exponent) {
            *p++ = '.';
            std::memcpy(p, d + exponent + 1, P);
            p += last - exponent;
        }
    } else {
        std::memcpy(p, "0.00", 4);
        p += 1 - exponent;
        std::memcpy(p, d, P);
        p += last + 1;
    }
    return p;
}

// printf's "%.*g" through the library's conversion.
char* library_form(double v, int precision, char* out) {
    const auto [end, ec] = std::to_chars(out, out + 32, v, std::chars_format::general, precision);
    if (ec == std::errc()) return end;
    const int n = std::snprintf(out, 32, "%.*g", precision, v);
    return out + (n > 0 ? std::min(n, 31) : 0);
}

}  // namespace

char* Kav_Format_G(double v, int precision, char* out) {
    if (char* end = precision == 4 ? quick_form<4>(v, out) : precision == 6 ? quick_form<6>(v, out) : nullptr) return end;
    return library_form(v, precision, out);
}

char* Kav_Format_G4(double v, char* out) {
    if (char* end = quick_form<4>(v, out)) return end;
    return library_form(v, 4, out);
}
