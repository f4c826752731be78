#pragma once
// Lines of text formed as printf forms them, at a fraction of its cost: the
// graphics of the print list write thousands of coordinates as "%lf" or
// "%.4f", the input file hundreds of values as "%lf" and "%d", and the
// library's conversion of a double is slow. The fixed forms of plain
// decimals, whole numbers, characters and texts are formed here; a line with
// any other conversion, or a value whose rounding could differ from the
// library's, is formed by the library as before.

#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace quick_printf {

// The decimal digit pairs "00" to "99".
inline constexpr std::array<char, 200> Digit_Pairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// The last `count` decimal digits of u, leading zeros included, written
// before `end`, two at a time.
inline void digits_before(char* end, std::uint32_t u, int count) {
    for (; count >= 2; count -= 2) {
        const std::uint32_t pair = u % 100;
        u /= 100;
        end -= 2;
        end[0] = Digit_Pairs[2 * pair];
        end[1] = Digit_Pairs[2 * pair + 1];
    }
    if (count == 1) end[-1] = static_cast<char>('0' + u % 10);
}

// The number of decimal digits of u.
inline int digit_count(std::uint32_t u) {
    int n = 1;
    for (; u >= 10000; u /= 10000) n += 4;
    return u >= 1000 ? n + 3 : u >= 100 ? n + 2 : u >= 10 ? n + 1 : n;
}

// u in decimal into out; past its last digit.
inline char* unsigned_digits(std::uint32_t u, char* out) {
    const int n = digit_count(u);
    digits_before(out + n, u, n);
    return out + n;
}

// v with `decimals` digits after the point as "%.<decimals>f" writes it in
// the C locale, into out (room for 40 bytes); null when the value is better
// left to the library (too large, not finite, or within reach of a rounding
// tie of the last digit).
inline char* fixed(double v, int decimals, char* out) {
    static constexpr std::array<double, 7> scale{1, 10, 100, 1000, 10000, 100000, 1000000};
    static constexpr std::array<unsigned long long, 7> whole{1, 10, 100, 1000, 10000, 100000, 1000000};
    if (decimals < 0 || decimals > 6 || !std::isfinite(v) || std::fabs(v) >= 1e8) return nullptr;
    const double scaled = std::fabs(v) * scale[static_cast<std::size_t>(decimals)];
    const double r = std::nearbyint(scaled);
    // The product carries a relative error of at most one half unit in the
    // last place: where the exact product could lie on the other side of a
    // half, the library decides.
    const double margin = scaled * 4e-16 + 1e-300;
    if (std::fabs(std::fabs(scaled - r) - 0.5) <= margin) return nullptr;
    const auto n = static_cast<unsigned long long>(r);
    const unsigned long long unit = whole[static_cast<std::size_t>(decimals)];
    // Below 10^8 and 10^6: both parts fit 32 bits.
    const auto ip = static_cast<std::uint32_t>(n / unit), fp = static_cast<std::uint32_t>(n % unit);
    char* p = out;
    if (std::signbit(v)) *p++ = '-';
    p = unsigned_digits(ip, p);
    if (decimals > 0) {
        *p++ = '.';
        digits_before(p + decimals, fp, decimals);
        p += decimals;
    }
    return p;
}

// v formed by a printf conversion "%[-0][width][.precision]f" (the
// conversion as written, without length modifiers) into out (room for 256
// bytes); the length, or -1 when the conversion or the value is left to the
// library.
inline int fixed_spec(std::string_view conversion, double v, char* out) {
    std::size_t i = 1;
    bool left = false, zero = false;
    for (; i < conversion.size() && (conversion[i] == '-' || conversion[i] == '0'); ++i)
        (conversion[i] == '-' ? left : zero) = true;
    int width = 0;
    for (; i < conversion.size() && conversion[i] >= '0' && conversion[i] <= '9'; ++i)
        if ((width = width * 10 + (conversion[i] - '0')) > 200) return -1;
    int decimals = 6;
    if (i < conversion.size() && conversion[i] == '.') {
        decimals = 0;
        for (++i; i < conversion.size() && conversion[i] >= '0' && conversion[i] <= '9'; ++i)
            if ((decimals = decimals * 10 + (conversion[i] - '0')) > 6) return -1;
    }
    if (i + 1 != conversion.size() || conversion[i] != 'f') return -1;
    char body[48];
    const char* end = fixed(v, decimals, body);
    if (!end) return -1;
    const int length = static_cast<int>(end - body);
    const int pad = width > length ? width - length : 0;
    char* p = out;
    if (left) {
        std::memcpy(p, body, static_cast<std::size_t>(length));
        std::memset(p + length, ' ', static_cast<std::size_t>(pad));
    } else if (zero) {
        const int sign = body[0] == '-' ? 1 : 0;
        std::memcpy(p, body, static_cast<std::size_t>(sign));
        std::memset(p + sign, '0', static_cast<std::size_t>(pad));
        std::memcpy(p + sign + pad, body + sign, static_cast<std::size_t>(length - sign));
    } else {
        std::memset(p, ' ', static_cast<std::size_t>(pad));
        std::memcpy(p + pad, body, static_cast<std::size_t>(length));
    }
    return length + pad;
}

inline char* whole_number(long long v, char* out) {
    unsigned long long u = v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    char* p = out;
    if (v < 0) *p++ = '-';
    if (u <= 0xFFFFFFFFull) return unsigned_digits(static_cast<std::uint32_t>(u), p);
    char digits[24];
    int k = 0;
    do {
        digits[k++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u > 0);
    while (k > 0) *p++ = digits[--k];
    return p;
}

// The line `format` forms with `args` (a printf format with its arguments)
// into buffer; its length, or -1 when the line needs the library (a
// conversion other than "%[-0][width]d/i/u/x/c/s/f" with at most "l" or "ll",
// a precision above 6, a value near a rounding tie, or a line longer than
// the buffer). args is taken whether or not the line is formed.
int vformat(char* buffer, std::size_t size, const char* format, va_list args);

}  // namespace quick_printf

// What std::fprintf(f, format, ...) writes and returns.
int Quick_Fprintf(std::FILE* f, const char* format, ...) __attribute__((format(printf, 2, 3)));
int Quick_Vfprintf(std::FILE* f, const char* format, va_list args);
// What std::snprintf(buffer, size, format, ...) writes and returns; the
// bytes of the buffer behind the line's terminating zero may be overwritten.
int Quick_Snprintf(char* buffer, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
int Quick_Vsnprintf(char* buffer, std::size_t size, const char* format, va_list args);
