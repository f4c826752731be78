/*
 * Forms plain printf lines itself and leaves the others whole to the library. The print functions
 * first run vformat over a copy of their arguments; it walks the format once, has parse read each
 * conversion, forms the bare value and pads it into the output. A result of -1 means the line was
 * given up, perhaps halfway, and the library then forms it anew from the untouched arguments.
 */
#include "base/quick_format.h"

namespace quick_printf {

namespace {

// One conversion of a format: "%[-0][width][.precision][l|ll]conv".
struct Spec {
    bool left = false, zero = false;
    int width = 0;
    // -1 stands for no precision given, while "%.f" gives 0. Whole numbers, characters and texts
    // are taken only without one; for f it becomes 6.
    int precision = -1;
    int longs = 0;
    char conv = 0;
};

// Reads the conversion after its '%'; false for one the quick form leaves to
// the library.
bool parse(const char*& f, Spec& s) {
    // The input file's own: "%d" and "%lf".
    if (*f == 'd') {
        s.conv = 'd';
        return true;
    }
    if (f[0] == 'l' && f[1] == 'f') {
        ++f;
        s.longs = 1;
        s.conv = 'f';
        return true;
    }
    for (; *f == '-' || *f == '0'; ++f) (*f == '-' ? s.left : s.zero) = true;
    for (; *f >= '0' && *f <= '9'; ++f)
        if ((s.width = s.width * 10 + (*f - '0')) > 200) return false;
    if (*f == '.') {
        s.precision = 0;
        for (++f; *f >= '0' && *f <= '9'; ++f)
            if ((s.precision = s.precision * 10 + (*f - '0')) > 6) return false;
    }
    for (; *f == 'l' && s.longs < 2; ++f) ++s.longs;
    s.conv = *f;
    // f now stands on the conversion letter, which vformat's loop steps over. A format ending
    // inside a conversion gives conv 0 and is refused, so the loop never passes the terminator.
    switch (s.conv) {
        case 'd':
        case 'i':
        case 'u':
        case 'x': return s.precision < 0;
        case 'c':
        case 's': return s.precision < 0 && s.longs == 0 && !s.zero;
        case 'f': return s.longs <= 1;
        default: return false;
    }
}

char* unsigned_number(unsigned long long u, unsigned base, char* out) {
    char digits[24];
    int k = 0;
    // Digits come out lowest first and are then reversed: 26 in base 16 gives 'a', '1', written as
    // "1a". The body runs once even for 0.
    do {
        digits[k++] = "0123456789abcdef"[u % base];
        u /= base;
    } while (u > 0);
    while (k > 0) *out++ = digits[--k];
    return out;
}

}  // namespace

int vformat(char* buffer, std::size_t size, const char* format, va_list args) {
    char* p = buffer;
    char* const end = buffer + size;
    for (const char* f = format; *f; ++f) {
        // Each pass needs 48 free bytes, enough for a literal byte and a zero behind it; with a
        // smaller buffer any non-empty format goes to the library.
        if (end - p < 48) return -1;
        if (*f != '%') {
            *p++ = *f;
            continue;
        }
        ++f;
        if (*f == '%') {
            *p++ = '%';
            continue;
        }
        Spec s;
        if (!parse(f, s)) return -1;
        // The bare value, then placed in its width.
        char body[48]{};  // copied whole below: no byte of it left unset
        const char* text = body;
        std::size_t length = 0;
        switch (s.conv) {
            case 'd':
            case 'i': {
                // The type must match the length modifier, or the arguments after this one are
                // read wrongly.
                const long long v = s.longs == 0   ? va_arg(args, int)
                                    : s.longs == 1 ? va_arg(args, long)
                                                   : va_arg(args, long long);
                length = static_cast<std::size_t>(whole_number(v, body) - body);
                break;
            }
            case 'u':
            case 'x': {
                const unsigned long long v = s.longs == 0   ? va_arg(args, unsigned)
                                             : s.longs == 1 ? va_arg(args, unsigned long)
                                                            : va_arg(args, unsigned long long);
                const char* e = unsigned_number(v, s.conv == 'x' ? 16 : 10, body);
                length = static_cast<std::size_t>(e - body);
                break;
            }
            case 'c':
                body[0] = static_cast<char>(static_cast<unsigned char>(va_arg(args, int)));
                length = 1;
                break;
            case 's':
                text = va_arg(args, const char*);
                if (!text) return -1;
                length = std::strlen(text);
                break;
            default: {  // 'f'
                const char* e = fixed(va_arg(args, double), s.precision < 0 ? 6 : s.precision, body);
                if (!e) return -1;
                length = static_cast<std::size_t>(e - body);
            }
        }
        const std::size_t width = static_cast<std::size_t>(s.width);
        const std::size_t pad = width > length ? width - length : 0;
        // Room for the padded field and 48 bytes more: the fixed-size copy below stays inside the
        // buffer, and the next pass finds its reserve.
        if (static_cast<std::size_t>(end - p) < length + pad + 48) return -1;
        if (s.conv == 's') {
            std::memset(s.left ? p + length : p, ' ', pad);
            std::memcpy(s.left ? p : p + pad, text, length);
        } else if (s.zero && !s.left) {
            // The zeros go between the sign and the digits.
            const std::size_t sign = body[0] == '-' ? 1 : 0;
            // -42 in "%06d" has length 3 and pad 3: the sign, "000" and "42" make "-00042".
            if (sign) p[0] = '-';
            std::memset(p + sign, '0', pad);
            std::memcpy(p + sign + pad, body + sign, length - sign);
        } else {
            // A number of a few bytes, mostly without padding: its whole
            // buffer copied at once (there is room behind the line) costs
            // less than the library's copy of its length.
            std::memcpy(s.left ? p : p + pad, body, sizeof body);
            // The blanks must follow the copy: left-aligned, the 48 copied bytes also cover the
            // place of the padding.
            if (pad > 0) std::memset(s.left ? p + length : p, ' ', pad);
        }
        p += length + pad;
    }
    return static_cast<int>(p - buffer);
}

}  // namespace quick_printf

int Quick_Vfprintf(std::FILE* f, const char* format, va_list args) {
    char buffer[1024];
    va_list quick;
    // vformat uses up the list it is given; the library may still need args from the first
    // argument.
    va_copy(quick, args);
    const int n = quick_printf::vformat(buffer, sizeof buffer, format, quick);
    va_end(quick);
    // Nothing has reached the stream yet, so no part of the line is written twice.
    if (n < 0) return std::vfprintf(f, format, args);
    if (n > 0 && std::fwrite(buffer, 1, static_cast<std::size_t>(n), f) != static_cast<std::size_t>(n)) return -1;
    return n;
}

int Quick_Fprintf(std::FILE* f, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = Quick_Vfprintf(f, format, args);
    va_end(args);
    return n;
}

int Quick_Vsnprintf(char* buffer, std::size_t size, const char* format, va_list args) {
    va_list quick;
    va_copy(quick, args);
    // A null buffer, as passed to ask for the length alone, goes straight to the library. After a
    // given-up attempt the library writes again from the buffer's start.
    const int n = buffer ? quick_printf::vformat(buffer, size, format, quick) : -1;
    va_end(quick);
    if (n < 0) return std::vsnprintf(buffer, size, format, args);
    // The quick form leaves room behind the line.
    buffer[n] = '\0';
    return n;
}

int Quick_Snprintf(char* buffer, std::size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = Quick_Vsnprintf(buffer, size, format, args);
    va_end(args);
    return n;
}
