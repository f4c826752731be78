// Number formatting of the environment: fixed-width numbers for print tables,
// label formats for value ranges, and "round" steps.

#include "platform/numbers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/number_format.h"
#include "platform/screen.h"

// Rebuilds the format piece by piece: literal text and "%%" are copied, a number conversion is
// checked and written again. Format_Number passes a single double, so a format with no conversion,
// or with two, falls back to "%g" as a whole. "%5.2lf mm" comes out as "%5.2f mm".
std::string Safe_Number_Format(const char* format) {
    if (!format) return "%g";
    const std::string f = format;
    int conversions = 0;
    std::string out;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%') {
            out.push_back(f[i]);
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == '%') {
            out += "%%";
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < f.size() && std::strchr("-+ #0", f[j])) ++j;
        std::size_t digits = 0;
        // A '*' is not a digit, so it ends up at the conversion check and gives "%g"; let through,
        // it would read an int that no caller passes.
        while (j < f.size() && std::isdigit(static_cast<unsigned char>(f[j]))) { ++j; ++digits; }
        if (j < f.size() && f[j] == '.') {
            ++j;
            std::size_t precision = 0;
            while (j < f.size() && std::isdigit(static_cast<unsigned char>(f[j]))) { ++j; ++precision; }
            if (precision > 2) return "%g";
        }
        if (digits > 2) return "%g";
        std::string conversion = f.substr(i, j - i);
        // The 'l' is dropped, as it changes nothing for a double; a second 'l' fails the next
        // check.
        if (j < f.size() && f[j] == 'l') ++j;
        if (j >= f.size() || !std::strchr("feEgGF", f[j])) return "%g";
        conversion.push_back(f[j]);
        out += conversion;
        ++conversions;
        // Leaves i on the conversion letter, and the loop's own ++i steps past it.
        i = j;
    }
    return conversions == 1 ? out : "%g";
}

// The format must take exactly one double. One that Num_Append refuses gives an empty string.
std::string Format_Number(const std::string& safe_format, double value) {
    std::string text;
    Num_Append(text, safe_format.c_str(), value);
    return text;
}

std::string formatNumber(double value, int flags, int width, int, int decimals) {
    width = std::clamp(width, 0, 255);
    decimals = flags & 16 ? 0 : std::clamp(decimals, 0, 15);
    if (!std::isfinite(value)) return std::string(static_cast<std::size_t>(width), '*');
    // Room for the longest case: a sign, 309 digits, the point and 15 decimals make 326
    // characters, so Num_Fixed has no reason to return null here.
    char digits[352];
    std::string_view text(digits, static_cast<std::size_t>(Num_Fixed(digits, digits + sizeof digits, value, decimals) - digits));
    // "-0.00" is a zero: it prints as one, without the sign.
    if (text.front() == '-' && text.find_first_of("123456789") == std::string_view::npos) text.remove_prefix(1);
    std::string s(text.size() < static_cast<std::size_t>(width) ? static_cast<std::size_t>(width) - text.size() : 0, ' ');
    return s.append(text);
}

int formatNumber(double value, int flags, int width, int mode, int decimals, char* out, int out_size) {
    if (!out || out_size <= 0) return 0;
    const std::string text = formatNumber(value, flags, width, mode, decimals);
    // A text too long for the buffer loses its right end, so the last digits go and not the
    // padding.
    const std::size_t len = std::min(text.size(), static_cast<std::size_t>(out_size - 1));
    std::memcpy(out, text.data(), len);
    out[len] = '\0';
    return static_cast<int>(len);
}

void numberFormat(double low, double high, int, int, int digits, int, char* out, int out_size) {
    if (!out || out_size <= 0) return;
    digits = std::clamp(digits, 1, 9);
    const double span = std::fabs(high - low);
    const double big = std::max(std::fabs(low), std::fabs(high));
    char buf[32];
    if (!std::isfinite(span) || !std::isfinite(big) || big >= 1e7 || (big > 0 && big < 1e-4)) {
        Num_Snprintf(buf, sizeof buf, "%% .%dG", digits);
    } else {
        const double unit = span > 0 ? span : (big > 0 ? big : 1.0);
        // The span's power of ten sets the decimals. With 3 digits, a span of 50 gives 3 - 1 - 1 =
        // 1, "% .1f"; a span of 0.02 gives 3 - 1 + 2 = 4, "% .4f".
        const int d = std::clamp(digits - 1 - static_cast<int>(std::floor(std::log10(unit))), 0, 9);
        Num_Snprintf(buf, sizeof buf, "%% .%df", d);
    }
    const std::size_t len = std::min(std::strlen(buf), static_cast<std::size_t>(out_size - 1));
    std::memcpy(out, buf, len);
    out[len] = '\0';
}

const char* formatNumberFormat(const char* format, double value, int) {
    static std::string text;
    text = Format_Number(Safe_Number_Format(format), value);
    return text.c_str();
}

double calcNumberStep(double a, double b, int n) {
    if (n <= 0 || !std::isfinite(a) || !std::isfinite(b)) return 0.0;
    const double raw = std::fabs(b - a) / n;
    // Equal ends give 0, and so does a difference that overflows to infinity.
    if (!(raw > 0) || !std::isfinite(raw)) return 0.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        const double step = m * magnitude;
        // From 0 to 100 in 6 parts raw is 16.67 and magnitude 10: 10 is too small, 20 is taken.
        // The tiny tolerance keeps a rounding error in raw from pushing an exact step up to the
        // next one.
        if (step >= raw * (1 - 1e-12)) return step;
    }
    return 10.0 * magnitude;
}

void Draw_Aligned_Float(int x, int y, double value, int, int width, int decimals, int, int text_colour,
                        int background_colour, int alignment) {
    char text[64];
    // The padding is skipped again below, so width does not widen the label; it only sets how many
    // '*' stand for a value that is not finite.
    formatNumber(value, decimals == 0 ? 16 : 0, std::clamp(width, 0, 30), 0, decimals, text, sizeof text);
    const char* start = text;
    while (*start == ' ') ++start;
    // Drawn within the caller's clipping: a label of a diagram in a
    // scrolled pane stays inside the pane.
    const int colour = pxQFgc();
    // Comes before the measuring, so that the box is sized for the font the text is drawn in.
    Pop_RFont(FONT_SMALL);
    TextBox box;
    pxQTxX(start, -1, &box);
    const int w = box.right - box.left + 4, h = box.bottom - box.top + 2;
    // Centred on the point unless a bit says otherwise: 1 puts the left edge at x, 4 the right
    // edge, 8 the top at y, 32 the bottom. Where both bits of a pair are set, 1 wins over 4 and 8
    // over 32.
    int x1 = x - w / 2, y1 = y - h / 2;
    if (alignment & 1) x1 = x;
    else if (alignment & 4) x1 = x - w;
    if (alignment & 8) y1 = y;
    else if (alignment & 32) y1 = y - h;
    pxFgc(background_colour);
    pxRect(x1, y1, x1 + w - 1, y1 + h - 1);
    pxFgc(text_colour);
    pxBTxt(x1, y1, x1 + w - 1, y1 + h - 1, start, -1, 2 | 16);
    Push_RFont();
    // Gives the caller back the colour read before drawing.
    pxFgc(colour);
}
