#include "platform/numbers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/screen.h"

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
        while (j < f.size() && std::isdigit(static_cast<unsigned char>(f[j]))) { ++j; ++digits; }
        if (j < f.size() && f[j] == '.') {
            ++j;
            std::size_t precision = 0;
            while (j < f.size() && std::isdigit(static_cast<unsigned char>(f[j]))) { ++j; ++precision; }
            if (precision > 2) return "%g";
        }
        if (digits > 2) return "%g";
        std::string conversion = f.substr(i, j - i);
        if (j < f.size() && f[j] == 'l') ++j;
        if (j >= f.size() || !std::strchr("feEgGF", f[j])) return "%g";
        conversion.push_back(f[j]);
        out += conversion;
        ++conversions;
        i = j;
    }
    return conversions == 1 ? out : "%g";
}

std::string Format_Number(const std::string& safe_format, double value) {
    char buf[160];
    const int n = std::snprintf(buf, sizeof buf, safe_format.c_str(), value);
    if (n < 0) return {};
    return std::string(buf, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buf - 1));
}

int formatNumber(double value, int flags, int width, int, int decimals, char* out, int out_size) {
    if (!out || out_size <= 0) return 0;
    width = std::clamp(width, 0, 99);
    decimals = std::clamp(decimals, 0, 20);
    char buf[400];
    int n;
    if (!std::isfinite(value)) n = std::snprintf(buf, sizeof buf, "%*s", width, "?");
    else if (flags & 16) n = std::snprintf(buf, sizeof buf, "%*.0f", width, std::round(value));
    else n = std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, value);
    if (n < 0) n = 0;
    const std::size_t len = std::min({static_cast<std::size_t>(n), sizeof buf - 1, static_cast<std::size_t>(out_size - 1)});
    std::memcpy(out, buf, len);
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
        std::snprintf(buf, sizeof buf, "%% .%dG", digits);
    } else {
        const double unit = span > 0 ? span : (big > 0 ? big : 1.0);
        const int d = std::clamp(digits - 1 - static_cast<int>(std::floor(std::log10(unit))), 0, 9);
        std::snprintf(buf, sizeof buf, "%% .%df", d);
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
    if (!(raw > 0) || !std::isfinite(raw)) return 0.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        const double step = m * magnitude;
        if (step >= raw * (1 - 1e-12)) return step;
    }
    return 10.0 * magnitude;
}

void Draw_Aligned_Float(int x, int y, double value, int, int width, int decimals, int, int text_colour,
                        int background_colour, int alignment) {
    char text[64];
    formatNumber(value, decimals == 0 ? 16 : 0, std::clamp(width, 0, 30), 0, decimals, text, sizeof text);
    const char* start = text;
    while (*start == ' ') ++start;
    // Drawn within the caller's clipping: a label of a diagram in a
    // scrolled pane stays inside the pane.
    const int colour = pxQFgc();
    Pop_RFont(FONT_SMALL);
    TextBox box;
    pxQTxX(start, -1, &box);
    const int w = box.right - box.left + 4, h = box.bottom - box.top + 2;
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
    pxFgc(colour);
}
