#include "printlist/kav_numbers.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

char* Kav_Format_G4(double v, char* out) {
    const double a = std::fabs(v);
    if (a >= 1e-3 && a < 9999.5) {
        static constexpr double kPowers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
        // The decimal exponent of the first digit, then the four digits as
        // a whole number from 1000 to 9999.
        int exponent = a >= 1000 ? 3 : a >= 100 ? 2 : a >= 10 ? 1 : a >= 1 ? 0 : a >= 0.1 ? -1 : a >= 0.01 ? -2 : -3;
        const double scaled = a * kPowers[3 - exponent];
        const double whole = std::floor(scaled);
        const double fraction = scaled - whole;
        if (std::fabs(fraction - 0.5) > 1e-6) {
            int digits = static_cast<int>(whole) + (fraction > 0.5 ? 1 : 0);
            if (digits >= 10000) {
                digits /= 10;
                ++exponent;
            }
            char d[4] = {static_cast<char>('0' + digits / 1000), static_cast<char>('0' + digits / 100 % 10),
                         static_cast<char>('0' + digits / 10 % 10), static_cast<char>('0' + digits % 10)};
            int last = 3;  // the last digit that is not a trailing zero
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
    }
    const auto [end, ec] = std::to_chars(out, out + 32, v, std::chars_format::general, 4);
    if (ec == std::errc()) return end;
    const int n = std::snprintf(out, 32, "%.4g", v);
    return out + (n > 0 ? std::min(n, 31) : 0);
}
