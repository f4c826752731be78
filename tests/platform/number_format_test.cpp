// The number formatter against the C library's printf: the same bytes for
// every value, form, flag, width and precision, and snprintf's contract for
// buffers too short.

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/number_format.h"

namespace {

template <class... Args>
std::string library(const char* format, Args... args) {
    std::vector<char> buffer(8192);
    std::snprintf(buffer.data(), buffer.size(), format, args...);
    return buffer.data();
}

template <class... Args>
std::string ours(const char* format, Args... args) {
    std::vector<char> buffer(8192, '#');
    const int n = Num_Snprintf(buffer.data(), buffer.size(), format, args...);
    std::string text = buffer.data();
    EXPECT_EQ(n, static_cast<int>(text.size())) << format;
    return text;
}

// Values where a formatter that rounds a scaled double instead of the exact
// binary value goes wrong, ties that go to the even digit, signed zeros, the
// ends of the double range and the values that are no numbers.
const double kHardValues[] = {
    0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375, -0.125, 1.005, 2.675, 0.045, 0.15, 0.35, 4.35, 1234.56785,
    0.30000000000000004, 999999.5, 9999995.0, 99999.95, 0.000095, 9.5, 0.95, 0.0009995, 1e-5, 1e-4, 123456.0,
    1e15 + 0.5, 9007199254740993.0, 1e21, 1e22, 1e23, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
    1e300, -1e-300, 1.0 / 3, -2.0 / 3, static_cast<double>(0.1f), static_cast<double>(2.675f),
    std::nextafter(0.125, 1.0), std::nextafter(0.125, 0.0), std::nextafter(2.5, 3.0), std::nextafter(2.5, 2.0),
    HUGE_VAL, -HUGE_VAL, NAN, -NAN};

TEST(NumberFormat, FixedGeneralAndExponentFormsArePrintfs) {
    for (const double v : kHardValues)
        for (int p = 0; p <= 20; ++p) {
            if (p > 17 && p != 20) continue;
            for (const char* form : {"%.*f", "%.*g", "%.*e", "%.*F", "%.*G", "%.*E"})
                EXPECT_EQ(ours(form, p, v), library(form, p, v)) << form << " " << p << " " << v;
        }
    // The default precision, and the widest fixed form there is.
    for (const double v : kHardValues)
        for (const char* form : {"%f", "%lf", "%g", "%e", "%.340f"}) EXPECT_EQ(ours(form, v), library(form, v)) << form << " " << v;
}

TEST(NumberFormat, FlagsWidthsAndPrecisionsArePrintfs) {
    const double values[] = {0.0, -0.0, 3.14159, -12.5, 0.004, -0.004, 1e7, 123456.789, 5e-5, HUGE_VAL, -NAN};
    for (const double v : values)
        for (const char* form : {"%8.2f", "%-8.2f|", "%08.3f", "%-08.1f|", "%+.2f", "% f", "%+ f", "%#.0f", "%#.0e",
                                 "%#g", "%#.3g", "%#.1g", "%#.0G", "%010.3e", "%+012.4g", "% 09.2f", "%3.6f", "%.f",
                                 "%1.4f", "%5.2lf", "%-5.2lf|", "%12.2f", "%-3.0lf|"})
            EXPECT_EQ(ours(form, v), library(form, v)) << form << " " << v;
    const int ints[] = {0, 1, -1, 7, 255, -12345, INT_MAX, INT_MIN};
    for (const int v : ints)
        for (const char* form : {"%d", "%5d", "%-5d|", "%05d", "%+d", "% d", "%+05d", "%.3d", "%.0d", "%8.3d", "%-08.3d|",
                                 "%i", "%u", "%x", "%X", "%#x", "%#X", "%#o", "%o", "%#.0o", "%.2x", "%hhd", "%hd",
                                 "%hhu", "%hx", "%08X", "%#010x"})
            EXPECT_EQ(ours(form, v), library(form, v)) << form << " " << v;
    EXPECT_EQ(ours("%ld %lld %lu %llx %zu %zd %jd %td", LONG_MIN, LLONG_MAX, ULONG_MAX, ULLONG_MAX, SIZE_MAX,
                   static_cast<std::ptrdiff_t>(-3), INTMAX_MIN, PTRDIFF_MIN),
              library("%ld %lld %lu %llx %zu %zd %jd %td", LONG_MIN, LLONG_MAX, ULONG_MAX, ULLONG_MAX, SIZE_MAX,
                      static_cast<std::ptrdiff_t>(-3), INTMAX_MIN, PTRDIFF_MIN));
    // Widths and precisions from the arguments, a negative width aligning left,
    // a negative precision counting as none.
    EXPECT_EQ(ours("%*d|%-*d|%*d|%.*f|%.*f|%*.*f", 6, 1, 4, 2, -4, 3, 2, 1.5, -1, 1.5, 9, 3, -2.0),
              library("%*d|%-*d|%*d|%.*f|%.*f|%*.*f", 6, 1, 4, 2, -4, 3, 2, 1.5, -1, 1.5, 9, 3, -2.0));
    // Texts and characters, with the code page's bytes kept.
    const char* cp850 = "Tr\x84ger \xAE" "1\xAF";
    EXPECT_EQ(ours("%s|%8s|%-8s|%.3s|%-11.11s|%5.2s|%c%c|%3c|%-3c| 100%%", cp850, "ab", "cd", "abcdef", "x", "xyz", 'a',
                   '\xCE', 'b', 'c'),
              library("%s|%8s|%-8s|%.3s|%-11.11s|%5.2s|%c%c|%3c|%-3c| 100%%", cp850, "ab", "cd", "abcdef", "x", "xyz",
                      'a', '\xCE', 'b', 'c'));
    const char* missing = nullptr;
    EXPECT_EQ(ours("%s|%.3s|%8s", missing, missing, missing), library("%s|%.3s|%8s", missing, missing, missing));
}

// printf's digits for a few million values: whole bit patterns of every
// size, values of every bit pattern between 2^-40 and 2^60, and decimals of
// a few places (the program's values) that sit on or next to the ties of
// the last digit printed.
TEST(NumberFormat, RandomValuesArePrintfs) {
    std::mt19937_64 random(64);
    std::uniform_int_distribution<int> precision(0, 17), places(1, 9), binary_exponent(-40, 60);
    std::uniform_int_distribution<std::int64_t> digits(-999999999, 999999999);
    static const double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    int wrong = 0;
    char mine[512], theirs[512];
    auto check = [&](const char* form, int p, double v, char* end) {
        std::snprintf(theirs, sizeof theirs, form, p, v);
        if (!end || std::string_view(mine, static_cast<std::size_t>(end - mine)) != theirs) {
            if (++wrong <= 10) ADD_FAILURE() << form << " " << p << " " << v << ": " << theirs;
        }
    };
    for (int i = 0; i < 1200000; ++i) {
        double v;
        const std::uint64_t bits = random();
        std::memcpy(&v, &bits, sizeof v);
        if (i % 4 == 2) {
            int exponent = 0;
            v = std::ldexp(std::fabs(std::frexp(v, &exponent)), binary_exponent(random));
            if (bits & 1) v = -v;
        } else if (i % 2 == 1) {
            v = static_cast<double>(digits(random)) / kPowers[places(random)];
            if (i % 4 == 1) v = std::nextafter(v, (bits & 2) ? HUGE_VAL : -HUGE_VAL);
        }
        const int pg = precision(random);
        check("%.*g", pg, v, Num_General(mine, mine + sizeof mine, v, pg));
        // The fixed form of whole bit patterns only within the range of the
        // others: beyond, the library takes microseconds a number.
        if (i % 4 == 0 && !(std::fabs(v) > 1e-12 && std::fabs(v) < 1e18)) continue;
        const int pf = precision(random);
        check("%.*f", pf, v, Num_Fixed(mine, mine + sizeof mine, v, pf));
    }
    EXPECT_EQ(wrong, 0);
}

// The fixed and general forms of the common range are computed in whole
// numbers: exact binary ties (k/2^n) go to the even digit as printf's do,
// and the edges of that range (1e15, 17 decimals, values far below the last
// decimal, just below powers of ten, -0) give printf's text as well.
TEST(NumberFormat, FixedAndGeneralFormsOfTiesAndRangeEdgesArePrintfs) {
    char mine[512], theirs[512];
    int wrong = 0;
    auto check = [&](int p, double v) {
        std::snprintf(theirs, sizeof theirs, "%.*f", p, v);
        const char* end = Num_Fixed(mine, mine + sizeof mine, v, p);
        if (!end || std::string_view(mine, static_cast<std::size_t>(end - mine)) != theirs)
            if (++wrong <= 10) ADD_FAILURE() << "%.*f " << p << " " << v << ": " << theirs;
        std::snprintf(theirs, sizeof theirs, "%.*g", p, v);
        end = Num_General(mine, mine + sizeof mine, v, p);
        if (!end || std::string_view(mine, static_cast<std::size_t>(end - mine)) != theirs)
            if (++wrong <= 10) ADD_FAILURE() << "%.*g " << p << " " << v << ": " << theirs;
    };
    for (const int n : {1, 2, 3, 4, 7, 10, 20})
        for (int k = -3000; k <= 3000; ++k)
            for (int p = 0; p <= 8; ++p) check(p, std::ldexp(k, -n));
    const double edges[] = {1e15, std::nextafter(1e15, 0.0), -std::nextafter(1e15, 0.0), 999999999999999.5,
                            0.5e-17, 0.49999999999999999e-17, 5e-324, -5e-324, 1e-300, -0.0, 0.0,
                            9007199254740993.0, 123456789.987654321, 0.1, 0.7, 2.675, 1.005,
                            std::nextafter(1.0, 0.0), std::nextafter(1e-4, 0.0), 1e-4, 9.9999999, 0.00099999,
                            99999.95, 999.5, 0.0001234565, std::nextafter(1000.0, 0.0), 1e14 - 0.5};
    for (const double v : edges)
        for (int p = 0; p <= 20; ++p) check(p, v);
    EXPECT_EQ(wrong, 0);
}

TEST(NumberFormat, BuffersFilesAndStringsAsTheLibrary) {
    // Too short a buffer: the line cut with its zero, the full length
    // answered, nothing written past the buffer.
    for (const std::size_t size : {0u, 1u, 5u, 9u, 12u, 40u}) {
        char mine[48], theirs[48];
        std::memset(mine, '#', sizeof mine);
        std::memset(theirs, '#', sizeof theirs);
        EXPECT_EQ(Num_Snprintf(size ? mine : nullptr, size, "%ld 0x%x %lf", -123456L, 255u, 2.5),
                  std::snprintf(size ? theirs : nullptr, size, "%ld 0x%x %lf", -123456L, 255u, 2.5));
        EXPECT_EQ(std::string(mine, sizeof mine), std::string(theirs, sizeof theirs)) << size;
    }
    // A refused conversion writes nothing and answers -1; appending leaves
    // the text as it was.
    char buffer[16] = "unchanged";
    void* pointer = buffer;
    EXPECT_EQ(Num_Snprintf(buffer, sizeof buffer, "%d %p", 1, pointer), -1);
    EXPECT_STREQ(buffer, "");
    std::string text = "kept";
    for (const char* refused : {"%d %a", "%d %Lf", "%d %n", "%d %", "%d %99999d", "%d %.99999f", "%d %lc"})
        EXPECT_EQ(Num_Append(text, refused, 1, 2), -1) << refused;
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(Num_Append(text, " %d %.2f", 3, 0.125), 7);
    EXPECT_EQ(text, "kept 3 0.12");
    // Into a file: a line longer than the stack buffer whole, and a failed
    // write reported.
    char* bytes = nullptr;
    std::size_t size = 0;
    std::FILE* f = open_memstream(&bytes, &size);
    const std::string long_text(3000, 'x');
    EXPECT_EQ(Num_Fprintf(f, "%s %lf %d\n", long_text.c_str(), 1.5, -2), 3013);
    EXPECT_EQ(Num_Fprintf(f, "%d %.3f", 7, -0.0005), 8);
    std::fclose(f);
    EXPECT_TRUE(std::string(bytes, size) == long_text + " 1.500000 -2\n7 -0.001") << std::string(bytes, size).substr(2990);
    std::free(bytes);
    std::FILE* read_only = std::fopen("/dev/null", "r");
    ASSERT_NE(read_only, nullptr);
    EXPECT_EQ(Num_Fprintf(read_only, "%d", 5), -1);
    std::fclose(read_only);
}

}  // namespace
