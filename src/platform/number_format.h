#pragma once
// Numbers as text, as printf writes them in the C locale. The digits of
// every floating-point form come from std::to_chars with a precision, which
// gives printf's digits exactly (the exact binary value decides each
// rounding, an exact tie goes to the even digit); whole numbers come from
// std::to_chars as well. The lines with printf formats that the files of the
// program are written with are put together here around those numbers: the
// print file, the input file, the table cells, the SVG and the PDF all take
// their numbers from this one formatter.
//
// The formats are printf's: flags "-+ #0", a width and a precision (digits
// or "*"), the lengths "hh", "h", "l", "ll", "j", "z", "t" and the
// conversions d i o u x X c s f F e E g G and "%%". Any other conversion
// (a, p, n, a long double …) is refused: nothing is written and the answer
// is -1. Widths and precisions above Num_Max_Field are refused too.

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <string>

inline constexpr int Num_Max_Field = 4096;

// "%.*f", "%.*g" and "%.*e" of v into [first, last): the end of the text,
// or null when it does not fit (a fixed form of a large value with many
// decimals needs up to 310 bytes + decimals). A negative precision is
// printf's default, 6.
char* Num_Fixed(char* first, char* last, double v, int decimals);
char* Num_General(char* first, char* last, double v, int precision);
char* Num_Exponent(char* first, char* last, double v, int precision);

// What std::snprintf writes into buffer and answers (the line's full length
// also when the buffer is too short; -1 for a refused format, the buffer
// then holding an empty text).
int Num_Snprintf(char* buffer, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
int Num_Vsnprintf(char* buffer, std::size_t size, const char* format, va_list args);

// What std::fprintf writes and answers (-1 also when the write failed).
int Num_Fprintf(std::FILE* f, const char* format, ...) __attribute__((format(printf, 2, 3)));
int Num_Vfprintf(std::FILE* f, const char* format, va_list args);

// Appends the line to out; its length, or -1 (out unchanged) for a refused
// format.
int Num_Append(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
int Num_Vappend(std::string& out, const char* format, va_list args);
