#include "printlist/kav_numbers.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

// The quick form of Kav_Format_G; null where it is not sure to be printf's.
char* quick_form(double v, int precision, char* out) {
    const double a = std::fabs(v);
    if ((precision != 4 && precision != 6) || !(a >= 1e-3 && a < (precision == 4 ? 9999.5 : 999999.5))) return nullptr;
    static constexpr double kPowers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    static constexpr double kFirsts[] = {1e-2, 1e-1, 1, 10, 100, 1e3, 1e4, 1e5};
    static constexpr int kLimits[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    // The decimal exponent of the first digit, then the digits as a whole
    // number of `precision` digits.
    int exponent = -3;
    while (exponent < precision - 1 && a >= kFirsts[exponent + 3]) ++exponent;
    const double scaled = a * kPowers[precision - 1 - exponent];
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) <= 1e-6) return nullptr;
    int digits = static_cast<int>(whole) + (fraction > 0.5 ? 1 : 0);
    if (digits >= kLimits[precision]) {
        digits /= 10;
        ++exponent;
    }
    if (digits < kLimits[precision - 1] || digits >= kLimits[precision]) return nullptr;
    char d[6];
    for (int i = precision - 1; i >= 0; --i) {
        d[i] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    int last = precision - 1;  // the last digit that is not a trailing zero
    while (last > 0 && d[last] == '0') --last;
    char* p = out;
    if (v < 0) *p++ = '-';
    if (exponent >= 0) {
        for (int i = 0; i <= exponent; ++i) *p++ = d[i];
        if (last > exponent) {
            *p++ = '.';
            for (int i = exponent + 1; i <= last; ++i) *p++ = d[i];
        }
    } else {
        *p++ = '0';
        *p++ = '.';
        for (int i = -1; i > exponent; --i) *p++ = '0';
        for (int i = 0; i <= last; ++i) *p++ = d[i];
    }
    return p;
}

}  // namespace

char* Kav_Format_G(double v, int precision, char* out) {
    if (char* end = quick_form(v, precision, out)) return end;
    const auto [end, ec] = std::to_chars(out, out + 32, v, std::chars_format::general, precision);
    if (ec == std::errc()) return end;
    const int n = std::snprintf(out, 32, "%.*g", precision, v);
    return out + (n > 0 ? std::min(n, 31) : 0);
}

char* Kav_Format_G4(double v, char* out) { return Kav_Format_G(v, 4, out); }
