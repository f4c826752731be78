#include "diagrams/quick_printf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace {

template <class... Args>
std::string library(const char* format, Args... args) {
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

template <class... Args>
std::string quick(const char* format, Args... args) {
    KavStream stream;
    Quick_Printf(&stream, format, args...);
    return stream.Text();
}

// Every value as the library writes it, in each fixed form of the graphics,
// also the ones on a rounding tie, signed zeros and values the quick form
// leaves to the library.
TEST(QuickPrintf, WritesWhatPrintfWrites) {
    const double values[] = {0.0,      -0.0,       1e-9,      -1e-9,   0.5,        -0.5,     1.5,       2.5,
                             0.125,    0.00005,    0.000005,  0.0000005, 1234.56785, 0.30000000000000004,
                             999999.9999995, 1e7 + 0.5, 99999999.9, 1e8,  1e300,    -1e300,   12.3456789,
                             HUGE_VAL, -HUGE_VAL,  NAN,       1.0 / 3,   -2.0 / 3,   4.35,     0.045};
    for (const double v : values) {
        for (const char* f : {"%lf", "%f", "%.4f", "%.2f", "%.0f", "%.3lf", "%.6f"})
            EXPECT_EQ(quick(f, v), library(f, v)) << f << " " << v;
    }
    std::mt19937_64 random(48);
    std::uniform_real_distribution<double> wide(-5000.0, 5000.0);
    std::uniform_int_distribution<int> cents(-500000, 500000);
    for (int i = 0; i < 20000; ++i) {
        const double a = wide(random);
        // Decimal steps: values on or next to a tie of the last digit.
        const double b = cents(random) / 100000.0, c = cents(random) * 0.00005;
        EXPECT_EQ(quick(" 1 %lf %lf %lf %lf\n", a, b, c, -a), library(" 1 %lf %lf %lf %lf\n", a, b, c, -a));
        EXPECT_EQ(quick(" 35 %.4f %.4f %.4f 0.0 X\n", a, b, c), library(" 35 %.4f %.4f %.4f 0.0 X\n", a, b, c));
    }
}

// The table cells' conversions with flags, widths and precisions.
TEST(QuickPrintf, TableSpecsAsPrintf) {
    const double values[] = {0.0, -0.0, -0.004, 0.005, -12.5, 3.14159, 123456.789, -7.0, 1e-7, 0.0125, 99.995};
    int quick = 0;
    for (const char* spec : {"%f", "%8.2f", "%-8.2f", "%08.3f", "%-08.1f", "%10.0f", "%.f", "%3.6f", "%1.4f"})
        for (const double v : values) {
            char mine[256];
            // A value next to a rounding tie is left to the library (-1).
            const int n = quick_printf::fixed_spec(spec, v, mine);
            if (n < 0) continue;
            ++quick;
            EXPECT_EQ(std::string(mine, static_cast<std::size_t>(n)), library(spec, v)) << spec << " " << v;
        }
    EXPECT_GT(quick, 90);
    // Specs it leaves to the library.
    char mine[256];
    for (const char* spec : {"%+8.2f", "% f", "%#f", "%8.7f", "%e", "%g", "%300f"})
        EXPECT_LT(quick_printf::fixed_spec(spec, 1.5, mine), 0) << spec;
}

TEST(QuickPrintf, WholeNumbersTextsAndOtherForms) {
    EXPECT_EQ(quick(" 4 %d\n 21 1\n", 2), " 4 2\n 21 1\n");
    EXPECT_EQ(quick("%d %d %d", 0, -2147483647 - 1, 2147483647), library("%d %d %d", 0, -2147483647 - 1, 2147483647));
    EXPECT_EQ(quick("%s|%s 100%%", "PPFEIL", ""), "PPFEIL| 100%");
    // Forms the quick path does not take go to the library.
    EXPECT_EQ(quick("%5.2lf %.6g %x %+d", 3.14159, 0.1, 255, 7), library("%5.2lf %.6g %x %+d", 3.14159, 0.1, 255, 7));
    EXPECT_EQ(quick("%.10f", 1.0 / 3), library("%.10f", 1.0 / 3));
    // Longer than the line buffer: written whole all the same.
    const std::string text(3000, 'x');
    EXPECT_EQ(quick("%s %lf", text.c_str(), 1.5), text + " 1.500000");
}

}  // namespace
