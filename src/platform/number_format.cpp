// Numbers as text, as printf writes them in the C locale.

#include "platform/number_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace {

char* to_chars_form(char* first, char* last, double v, std::chars_format form, int precision) {
    const auto [end, ec] = std::to_chars(first, last, v, form, precision < 0 ? 6 : precision);
    return ec == std::errc() ? end : nullptr;
}

// Most numbers of the print file, the SVG and the PDF are below 1e15 in
// size and take at most 17 decimals; for them the digits are found in
// whole-number arithmetic: v = m·2^e exactly, and m·10^p·2^e rounded to a
// whole number, an exact tie to the even one, is what the library's precise
// conversion gives. It takes a few nanoseconds where the library's
// conversion with a precision takes some hundreds of instructions, which in
// a report of tens of thousands of numbers was a fifth of the whole run.
// Every other value goes to the library.
constexpr std::uint64_t kTen[] = {1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull,
                                  10000000ull, 100000000ull, 1000000000ull, 10000000000ull, 100000000000ull,
                                  1000000000000ull, 10000000000000ull, 100000000000000ull,
                                  1000000000000000ull, 10000000000000000ull, 100000000000000000ull};

// |v|·10^p rounded to a whole number (below 10^32); false where v is too
// large or p outside 0 to 17.
bool scaled_whole(double v, int p, unsigned __int128& q) {
    if (!(std::fabs(v) < 1e15) || p < 0 || p > 17) return false;
    // |v| = m / 2^shift exactly, from the bits of the double (shift > 3 as
    // |v| < 1e15).
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction_bits = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t m = biased == 0 ? fraction_bits : fraction_bits | (std::uint64_t{1} << 52);
    const int shift = biased == 0 ? 1074 : 1075 - biased;
    const unsigned __int128 n = static_cast<unsigned __int128>(m) * kTen[p];  // below 2^110
    q = 0;
    if (shift < 128) {
        q = n >> shift;
        const unsigned __int128 rest = n - (q << shift), half = static_cast<unsigned __int128>(1) << (shift - 1);
        if (rest > half || (rest == half && (q & 1) != 0)) ++q;
    }
    return true;
}

// The decimal digits of q (a single "0" for zero), ending at `end`; their
// start.
char* whole_digits(unsigned __int128 q, char* end) {
    auto put = [&end](std::uint64_t x, int count) {
        for (int i = 0; x != 0 || i < count; ++i, x /= 10) *--end = static_cast<char>('0' + x % 10);
    };
    constexpr std::uint64_t kTen19 = 10000000000000000000ull;
    if ((q >> 64) != 0) {
        put(static_cast<std::uint64_t>(q % kTen19), 19);
        q /= kTen19;
    }
    put(static_cast<std::uint64_t>(q), 1);
    return end;
}

// Sign, the digits [d, d_end) with a point before their last `decimals`
// (zeros in front where there are fewer), into [first, last); null where
// it does not fit.
char* place_point(char* first, char* last, bool negative, const char* d, const char* d_end, int decimals) {
    const auto count = static_cast<std::size_t>(d_end - d), p = static_cast<std::size_t>(decimals);
    const std::size_t lead = count > p ? 0 : p + 1 - count;  // zeros before the digits
    if (static_cast<std::size_t>(last - first) < (negative ? 1 : 0) + lead + count + (p > 0 ? 1 : 0)) return nullptr;
    char* out = first;
    if (negative) *out++ = '-';
    if (lead > 0) {
        // "0.", the zeros after the point, then every digit.
        *out++ = '0';
        *out++ = '.';
        std::memset(out, '0', lead - 1);
        out += lead - 1;
        std::memcpy(out, d, count);
        return out + count;
    }
    const std::size_t whole = count - p;
    std::memcpy(out, d, whole);
    out += whole;
    if (p == 0) return out;
    *out++ = '.';
    std::memcpy(out, d + whole, p);
    return out + p;
}

char* small_fixed(char* first, char* last, double v, int p) {
    unsigned __int128 q = 0;
    if (!scaled_whole(v, p, q)) return nullptr;
    char digits[40];
    char* const d = whole_digits(q, digits + sizeof digits);
    return place_point(first, last, std::signbit(v), d, digits + sizeof digits, p);
}

// "%.*g" where the value rounded to its P significant digits keeps the
// exponent X its first digit has and printf's rule (P > X >= -4) takes the
// fixed style: P - 1 - X decimals, trailing zeros and a bare point left
// out. The exponent is estimated, and the rounding is taken only where it
// proves the estimate (exactly P digits, not 10^(P-1), which a value just
// below a power of ten may round to); the rest goes to the library.
char* small_general(char* first, char* last, double v, int precision) {
    const int P = precision < 0 ? 6 : precision == 0 ? 1 : precision;
    const double a = std::fabs(v);
    if (!(a >= 1e-4 && a < 1e15) || P > 17) return nullptr;
    // The exponent of a's first digit, from the powers of ten (those below 1
    // are not exact; a wrong estimate is caught by the digits' count below).
    static constexpr double kPowers[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5,
                                         1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14};
    int X = -4;
    while (X < 14 && a >= kPowers[X + 5]) ++X;
    const int decimals = P - 1 - X;
    if (X >= P || decimals > 17) return nullptr;
    unsigned __int128 q = 0;
    if (!scaled_whole(v, decimals, q)) return nullptr;
    char digits[40];
    char* const end = digits + sizeof digits;
    const char* const d = whole_digits(q, end);
    if (end - d != P || q == kTen[P - 1]) return nullptr;
    const char* cut = end;
    int kept = decimals;
    while (kept > 0 && cut[-1] == '0') --cut, --kept;
    return place_point(first, last, std::signbit(v), d, cut, kept);
}

// "%#.*g": the general form that keeps its trailing zeros and its point.
// The exponent of the value rounded to the precision's digits chooses the
// form, as for "%g".
char* alternate_general(char* first, char* last, double v, int precision) {
    if (!std::isfinite(v)) return Num_General(first, last, v, precision);
    const int digits = precision < 0 ? 6 : precision == 0 ? 1 : precision;
    char* end = Num_Exponent(first, last, v, digits - 1);
    if (!end) return nullptr;
    const char* e = std::find(first, end, 'e');
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    if (digits > exponent && exponent >= -4) end = Num_Fixed(first, last, v, digits - 1 - exponent);
    if (!end || std::find(first, end, '.') != end) return end;
    // No digit after the first: the point goes behind it.
    char* const point = std::find(first, end, 'e');
    if (end == last) return nullptr;
    std::memmove(point + 1, point, static_cast<std::size_t>(end - point));
    *point = '.';
    return end + 1;
}

// One conversion of a format.
struct Spec {
    bool left = false, plus = false, space = false, alternate = false, zero = false;
    int width = 0;
    int precision = -1;  // none
    char length = 0;     // 0, 'H' (hh), 'h', 'l', 'q' (ll), 'j', 'z', 't'
    char conversion = 0;
};

// Reads a width or precision of digits; false beyond Num_Max_Field.
bool read_number(const char*& f, int& value) {
    value = 0;
    for (; *f >= '0' && *f <= '9'; ++f)
        if ((value = value * 10 + (*f - '0')) > Num_Max_Field) return false;
    return true;
}

// Writes sign or prefix, zeros and body in the conversion's width.
template <class Sink>
void place(Sink& out, const Spec& s, std::string_view prefix, std::size_t zeros, std::string_view body,
           bool zero_padding) {
    const std::size_t length = prefix.size() + zeros + body.size();
    const std::size_t width = static_cast<std::size_t>(s.width);
    std::size_t pad = width > length ? width - length : 0;
    if (!s.left && s.zero && zero_padding) {
        zeros += pad;
        pad = 0;
    }
    if (!s.left && pad) out.fill(' ', pad);
    if (!prefix.empty()) out.put(prefix.data(), prefix.size());
    if (zeros) out.fill('0', zeros);
    out.put(body.data(), body.size());
    if (s.left && pad) out.fill(' ', pad);
}

template <class Sink>
bool vformat(Sink& out, const char* format, va_list args) {
    for (const char* f = format; *f;) {
        const char* const run = f;
        while (*f && *f != '%') ++f;
        if (f > run) out.put(run, static_cast<std::size_t>(f - run));
        if (!*f) break;
        ++f;
        Spec s;
        for (;; ++f) {
            if (*f == '-') s.left = true;
            else if (*f == '+') s.plus = true;
            else if (*f == ' ') s.space = true;
            else if (*f == '#') s.alternate = true;
            else if (*f == '0') s.zero = true;
            else break;
        }
        if (*f == '*') {
            ++f;
            const int w = va_arg(args, int);
            if (w < -Num_Max_Field || w > Num_Max_Field) return false;
            if (w < 0) s.left = true;
            s.width = w < 0 ? -w : w;
        } else if (!read_number(f, s.width)) {
            return false;
        }
        if (*f == '.') {
            ++f;
            if (*f == '*') {
                ++f;
                const int p = va_arg(args, int);
                if (p > Num_Max_Field) return false;
                s.precision = p < 0 ? -1 : p;
            } else if (!read_number(f, s.precision)) {
                return false;
            }
        }
        if (f[0] == 'h' && f[1] == 'h') s.length = 'H', f += 2;
        else if (f[0] == 'l' && f[1] == 'l') s.length = 'q', f += 2;
        else if (*f == 'h' || *f == 'l' || *f == 'j' || *f == 'z' || *f == 't') s.length = *f++;
        s.conversion = *f;
        if (!*f) return false;
        ++f;
        switch (s.conversion) {
            case '%': out.put("%", 1); break;
            case 'd':
            case 'i': {
                long long v;
                switch (s.length) {
                    case 'H': v = static_cast<signed char>(va_arg(args, int)); break;
                    case 'h': v = static_cast<short>(va_arg(args, int)); break;
                    case 'l': v = va_arg(args, long); break;
                    case 'q': v = va_arg(args, long long); break;
                    case 'j': v = va_arg(args, std::intmax_t); break;
                    case 'z': v = va_arg(args, std::make_signed_t<std::size_t>); break;
                    case 't': v = va_arg(args, std::ptrdiff_t); break;
                    default: v = va_arg(args, int);
                }
                const unsigned long long u = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
                char digits[24];
                const std::size_t n = s.precision == 0 && u == 0 ? 0 : static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, u).ptr - digits);
                const std::size_t p = s.precision < 0 ? 0 : static_cast<std::size_t>(s.precision);
                place(out, s, v < 0 ? "-" : s.plus ? "+" : s.space ? " " : "", p > n ? p - n : 0,
                      std::string_view(digits, n), s.precision < 0);
                break;
            }
            case 'o':
            case 'u':
            case 'x':
            case 'X': {
                unsigned long long u;
                switch (s.length) {
                    case 'H': u = static_cast<unsigned char>(va_arg(args, unsigned)); break;
                    case 'h': u = static_cast<unsigned short>(va_arg(args, unsigned)); break;
                    case 'l': u = va_arg(args, unsigned long); break;
                    case 'q': u = va_arg(args, unsigned long long); break;
                    case 'j': u = va_arg(args, std::uintmax_t); break;
                    case 'z': u = va_arg(args, std::size_t); break;
                    case 't': u = va_arg(args, std::make_unsigned_t<std::ptrdiff_t>); break;
                    default: u = va_arg(args, unsigned);
                }
                const int base = s.conversion == 'o' ? 8 : s.conversion == 'u' ? 10 : 16;
                char digits[24];
                const std::size_t n = s.precision == 0 && u == 0 ? 0 : static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, u, base).ptr - digits);
                if (s.conversion == 'X') std::transform(digits, digits + n, digits, [](char c) { return c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c; });
                const std::size_t p = s.precision < 0 ? 0 : static_cast<std::size_t>(s.precision);
                std::size_t zeros = p > n ? p - n : 0;
                // "#": octal starts with a zero, hexadecimal other than 0 with "0x".
                if (s.alternate && s.conversion == 'o' && zeros == 0 && (n == 0 || digits[0] != '0')) zeros = 1;
                const char* prefix = s.alternate && u != 0 && s.conversion == 'x' ? "0x" : s.alternate && u != 0 && s.conversion == 'X' ? "0X" : "";
                place(out, s, prefix, zeros, std::string_view(digits, n), s.precision < 0);
                break;
            }
            case 'c': {
                if (s.length) return false;
                const char c = static_cast<char>(static_cast<unsigned char>(va_arg(args, int)));
                place(out, s, "", 0, std::string_view(&c, 1), false);
                break;
            }
            case 's': {
                if (s.length) return false;
                const char* text = va_arg(args, const char*);
                // The C library's text for a missing one, where it fits the precision.
                if (!text) text = s.precision < 0 || s.precision >= 6 ? "(null)" : "";
                const std::size_t n = s.precision < 0 ? std::strlen(text) : strnlen(text, static_cast<std::size_t>(s.precision));
                place(out, s, "", 0, std::string_view(text, n), false);
                break;
            }
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G': {
                if (s.length && s.length != 'l') return false;
                const double v = va_arg(args, double);
                char stack[512];
                std::vector<char> heap;
                char* first = stack;
                char* last = stack + sizeof stack;
                if (s.precision > 150) {
                    heap.resize(static_cast<std::size_t>(s.precision) + 420);
                    first = heap.data();
                    last = first + heap.size();
                }
                const char kind = static_cast<char>(s.conversion | 0x20);
                char* end = kind == 'f'   ? Num_Fixed(first, last, v, s.precision)
                            : kind == 'e' ? Num_Exponent(first, last, v, s.precision)
                            : s.alternate ? alternate_general(first, last, v, s.precision)
                                          : Num_General(first, last, v, s.precision);
                if (!end) return false;
                const bool negative = *first == '-';
                if (negative) ++first;
                const bool finite = std::isfinite(v);
                if (finite && s.alternate && s.precision == 0 && kind != 'g' && end != last) {
                    // "#" with no decimals: the point all the same.
                    char* const at = kind == 'f' ? end : first + 1;
                    std::memmove(at + 1, at, static_cast<std::size_t>(end - at));
                    *at = '.';
                    ++end;
                }
                if (s.conversion != kind)
                    std::transform(first, end, first, [](char c) { return c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c; });
                place(out, s, negative ? "-" : s.plus ? "+" : s.space ? " " : "", 0,
                      std::string_view(first, static_cast<std::size_t>(end - first)), finite);
                break;
            }
            default: return false;
        }
    }
    return true;
}

// Into a buffer of a given size; counts the whole line.
struct BufferSink {
    char* p;
    std::size_t room;
    std::size_t total = 0;
    void put(const char* s, std::size_t n) {
        const std::size_t k = std::min(n, room);
        if (k) std::memcpy(p, s, k);
        p += k;
        room -= k;
        total += n;
    }
    void fill(char c, std::size_t n) {
        const std::size_t k = std::min(n, room);
        if (k) std::memset(p, c, k);
        p += k;
        room -= k;
        total += n;
    }
};

struct StringSink {
    std::string& s;
    void put(const char* text, std::size_t n) { s.append(text, n); }
    void fill(char c, std::size_t n) { s.append(n, c); }
};

}  // namespace

char* Num_Fixed(char* first, char* last, double v, int decimals) {
    if (char* end = small_fixed(first, last, v, decimals < 0 ? 6 : decimals)) return end;
    return to_chars_form(first, last, v, std::chars_format::fixed, decimals);
}

char* Num_General(char* first, char* last, double v, int precision) {
    if (char* end = small_general(first, last, v, precision)) return end;
    return to_chars_form(first, last, v, std::chars_format::general, precision);
}

char* Num_Exponent(char* first, char* last, double v, int precision) {
    return to_chars_form(first, last, v, std::chars_format::scientific, precision);
}

int Num_Vsnprintf(char* buffer, std::size_t size, const char* format, va_list args) {
    BufferSink sink{buffer, size ? size - 1 : 0};
    const bool ok = vformat(sink, format, args);
    if (size) *(ok ? sink.p : buffer) = '\0';
    if (!ok || sink.total > INT_MAX) return -1;
    return static_cast<int>(sink.total);
}

int Num_Snprintf(char* buffer, std::size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = Num_Vsnprintf(buffer, size, format, args);
    va_end(args);
    return n;
}

int Num_Vappend(std::string& out, const char* format, va_list args) {
    // A line of the usual length is formed on the stack and appended at
    // once, a longer one again in its place.
    char buffer[512];
    va_list again;
    va_copy(again, args);
    BufferSink line{buffer, sizeof buffer};
    bool ok = vformat(line, format, args);
    if (ok && line.total <= sizeof buffer) {
        out.append(buffer, line.total);
    } else if (ok) {
        const std::size_t start = out.size();
        StringSink sink{out};
        ok = vformat(sink, format, again) && out.size() - start <= INT_MAX;
        if (!ok) out.resize(start);
    }
    va_end(again);
    return ok ? static_cast<int>(line.total) : -1;
}

int Num_Append(std::string& out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = Num_Vappend(out, format, args);
    va_end(args);
    return n;
}

int Num_Vfprintf(std::FILE* f, const char* format, va_list args) {
    // A line of the usual length is formed on the stack, a longer one again
    // in a string of its length.
    char buffer[1024];
    va_list again;
    va_copy(again, args);
    int n = Num_Vsnprintf(buffer, sizeof buffer, format, args);
    std::string line;
    const char* text = buffer;
    if (n >= static_cast<int>(sizeof buffer)) {
        n = Num_Vappend(line, format, again);
        text = line.data();
    }
    va_end(again);
    if (n < 0) return -1;
    if (n > 0 && std::fwrite(text, 1, static_cast<std::size_t>(n), f) != static_cast<std::size_t>(n)) return -1;
    return n;
}

int Num_Fprintf(std::FILE* f, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = Num_Vfprintf(f, format, args);
    va_end(args);
    return n;
}
