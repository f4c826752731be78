// Number formatting of the platform.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/numbers.h"

// Flag 16 drops the decimals whatever count is passed: 2.5 with 2 decimals and width 3 gives two
// blanks and a 2. A value that is not finite fills its field with stars, so width 0 leaves an
// empty text.
TEST(Numbers, FormatNumberRightAlignsInItsField) {
    struct Case { double v; int flags, width, decimals; const char* text; };
    const Case cases[] = {
        {3.14159, 0, 10, 2, "      3.14"},
        {-0.5, 0, 6, 3, "-0.500"},
        {12.6, 16, 5, 0, "   13"},       // whole number
        {2.5, 16, 3, 2, "  2"},          // a tie to the even digit, as printf rounds
        {123456.789, 0, 5, 2, "123456.79"},  // wider than the field: written whole
        {-0.001, 0, 6, 2, "  0.00"},     // a zero without its sign
        {-0.4, 16, 2, 0, " 0"},
        {-12.5, 0, 2, 1, "-12.5"},
        {0.5, 0, 0, 40, "0.500000000000000"},  // at most 15 decimals
        {HUGE_VAL, 0, 4, 1, "****"},     // not finite
        {NAN, 0, 0, 1, ""},
    };
    for (const auto& c : cases) {
        char out[32];
        formatNumber(c.v, c.flags, c.width, 0, c.decimals, out, sizeof out);
        EXPECT_STREQ(out, c.text) << c.v;
    }
    char small[5];
    std::memset(small, 'x', sizeof small);
    // The size 4 includes the terminator: three characters are stored and counted, and the x at
    // index 4 shows that nothing is written past the given size.
    EXPECT_EQ(formatNumber(1234567.0, 0, 10, 0, 2, small, 4), 3);
    EXPECT_EQ(small[3], '\0');
    EXPECT_EQ(small[4], 'x');
}

// The raw step |b - a| / n goes up to a round value: 7 / 3 = 2.33 gives 2.5 and 6 / 4 = 1.5 gives
// 2. An empty range or n = 0 gives 0.
TEST(Numbers, RoundSteps) {
    struct Case { double a, b; int n; double step; };
    const Case cases[] = {
        {0, 10, 5, 2}, {0, 1, 4, 0.25}, {0, 7, 3, 2.5}, {0, 0.51, 1, 1}, {-3, 3, 4, 2},
        {0, 90, 10, 10}, {100, 0, 4, 25}, {5, 5, 3, 0}, {0, 1, 0, 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(calcNumberStep(c.a, c.b, c.n), c.step) << c.a << " " << c.b << " " << c.n;
}

TEST(Numbers, LabelFormatsFollowTheSpan) {
    char f[30];
    numberFormat(0, 10, 0, 0, 3, 3, f, sizeof f);
    EXPECT_STREQ(f, "% .1f");
    numberFormat(-0.2, 0.3, 0, 0, 3, 3, f, sizeof f);
    EXPECT_STREQ(f, "% .3f");
    numberFormat(0, 5e9, 0, 0, 3, 3, f, sizeof f);
    EXPECT_STREQ(f, "% .3G");
    // 2.25 is exact in binary, so this is a true tie and goes to the even digit; the blank comes
    // from the space flag.
    EXPECT_STREQ(formatNumberFormat("% .1f", 2.25, 0), " 2.2");
    EXPECT_STREQ(formatNumberFormat("%s", 2.25, 0), "2.25");  // not a number format: "%g"
}

// A format for one double needs exactly one floating-point conversion: %d or %s would misread the
// argument, and a second %f would find none.
TEST(Numbers, OnlyOnePlainNumberConversionIsUsed) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"%9.3f", "%9.3f"}, {"%-8.2lf m", "%-8.2f m"}, {"%% %5.1e", "%% %5.1e"}, {"% .3G", "% .3G"},
        {"%s", "%g"}, {"%d", "%g"}, {"%f %f", "%g"}, {"%n", "%g"}, {"%999f", "%g"}, {"%.100f", "%g"},
        {"text", "%g"}, {"%", "%g"},
    };
    for (const auto& c : cases) EXPECT_EQ(Safe_Number_Format(c.in), c.out) << c.in;
    EXPECT_EQ(Safe_Number_Format(nullptr), "%g");
}
