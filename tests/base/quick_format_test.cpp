#include "base/quick_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

template <class... Args>
std::string library(const char* format, Args... args) {
    char buffer[4096];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// What Quick_Fprintf writes into a file, and that it returns its length.
template <class... Args>
std::string quick(const char* format, Args... args) {
    char* bytes = nullptr;
    std::size_t size = 0;
    std::FILE* f = open_memstream(&bytes, &size);
    const int n = Quick_Fprintf(f, format, args...);
    std::fclose(f);
    std::string text(bytes, size);
    std::free(bytes);
    EXPECT_EQ(n, static_cast<int>(text.size())) << format;
    return text;
}

// The lines of the input file's writers: whole numbers, characters, texts
// and decimals in every width, flag and length they use, on values next to
// rounding ties and on the edges of the types.
TEST(QuickFprintf, WritesWhatFprintfWrites) {
    const double values[] = {0.0,  -0.0,     1e-9,    -1e-9,       0.5,     -0.5,    2.5,   0.125,   0.0005,
                             0.45, 1.0 / 3,  -2.0 / 3, 1234.56785, 99999999.9, 1e8, 1e300, HUGE_VAL, NAN,
                             4.35, 0.0045, 12.3456789, 0.30000000000000004};
    for (const double v : values)
        for (const char* f : {"%lf", "%f", " %.3f\n", "%.2f", "%.0f", "%.6f", "%9.3f", "%-9.3f|", "%09.3f"})
            EXPECT_EQ(quick(f, v), library(f, v)) << f << " " << v;
    for (const int v : {0, 1, -1, 96, -12345, INT_MAX, INT_MIN})
        for (const char* f : {"%d", " %d\n", "%5d", "%-5d|", "%05d", "%i", "0x%x", "%u", "%c%d"}) {
            if (f[1] == 'c') EXPECT_EQ(quick(f, '\n', v), library(f, '\n', v)) << f << " " << v;
            else EXPECT_EQ(quick(f, v), library(f, v)) << f << " " << v;
        }
    EXPECT_EQ(quick("%ld %lld %lu %llx", LONG_MIN, LLONG_MAX, ULONG_MAX, ULLONG_MAX),
              library("%ld %lld %lu %llx", LONG_MIN, LLONG_MAX, ULONG_MAX, ULLONG_MAX));
    EXPECT_EQ(quick("%c%s%c %d %d\n", '\'', "Träger 1", '\'', 3, 0),
              library("%c%s%c %d %d\n", '\'', "Träger 1", '\'', 3, 0));
    EXPECT_EQ(quick("%s|%8s|%-8s| 100%%", "", "ab", "cd"), library("%s|%8s|%-8s| 100%%", "", "ab", "cd"));
    std::mt19937_64 random(48);
    std::uniform_real_distribution<double> wide(-5000.0, 5000.0);
    std::uniform_int_distribution<int> cents(-500000, 500000);
    for (int i = 0; i < 20000; ++i) {
        const double a = wide(random), b = cents(random) / 100000.0, c = cents(random) * 0.0005;
        EXPECT_EQ(quick("%d %lf %lf %.3f  %lf %d\n", i, a, b, c, -a, -i),
                  library("%d %lf %lf %.3f  %lf %d\n", i, a, b, c, -a, -i));
    }
}

// Forms the quick path leaves to the library, and lines longer than its
// buffer, come out as the library writes them.
TEST(QuickFprintf, OtherFormsAsTheLibrary) {
    EXPECT_EQ(quick("%+d % d %#x %.6e %g %.10f %hd %5.3d", 7, 7, 255, 0.1, 0.1, 1.0 / 3, 5, 7),
              library("%+d % d %#x %.6e %g %.10f %hd %5.3d", 7, 7, 255, 0.1, 0.1, 1.0 / 3, 5, 7));
    EXPECT_EQ(quick("%*d|%.*f|%300d", 6, 1, 2, 1.5, 9), library("%*d|%.*f|%300d", 6, 1, 2, 1.5, 9));
    const std::string text(3000, 'x');
    EXPECT_EQ(quick("%s %lf %d", text.c_str(), 1.5, 2), text + " 1.500000 2");
    // A line that outgrows the quick form's buffer after its text.
    const std::string near(1000, 'y');
    EXPECT_EQ(quick("%s %lf %lf %d\n", near.c_str(), 2.5, -1.0 / 3, 7),
              library("%s %lf %lf %d\n", near.c_str(), 2.5, -1.0 / 3, 7));
}

// Into a buffer: the same line, its terminating zero and the length
// snprintf returns, also where the buffer is too short for the line or the
// form is the library's. (The quick form uses the buffer's room behind the
// zero.)
template <class... Args>
void Expect_As_Snprintf(std::size_t size, const char* format, Args... args) {
    char quick[300], library[300];
    std::memset(quick, '#', sizeof quick);
    std::memset(library, '#', sizeof library);
    const int n = Quick_Snprintf(size ? quick : nullptr, size, format, args...);
    const int m = std::snprintf(size ? library : nullptr, size, format, args...);
    EXPECT_EQ(n, m) << format << " in " << size;
    // The line with its zero as far as the buffer holds it; nothing past the buffer.
    const std::size_t line = std::min(size, static_cast<std::size_t>(std::max(m, 0)) + 1);
    EXPECT_EQ(std::string(quick, line), std::string(library, line)) << format << " in " << size;
    EXPECT_EQ(std::string(quick + size, sizeof quick - size), std::string(library + size, sizeof library - size))
        << format << " in " << size;
}

TEST(QuickSnprintf, FormsWhatSnprintfForms) {
    Expect_As_Snprintf(256, " %d %d\n %d %ld\n", 3, -7, 0, 123456789L);
    Expect_As_Snprintf(256, "0x%x %d\n", 0x2038u, 4);
    Expect_As_Snprintf(256, "%d %.2f %.2f %.2f\n", 1, 0.0, -0.001, 0.125);
    Expect_As_Snprintf(256, "%.6g %.6g\n", 1.0 / 3, -2.5e-7);
    Expect_As_Snprintf(60, "%ld %u %f", LONG_MIN, UINT_MAX, -1e-9);
    Expect_As_Snprintf(8, "%ld 0x%x %lf", -123456L, 255u, 2.5);
    Expect_As_Snprintf(0, "%ld 0x%x %lf", 1L, 2u, 3.0);
}

}  // namespace
