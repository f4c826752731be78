#pragma once
// Number formatting of the environment: fixed-width numbers for print tables,
// label formats for value ranges, and "round" steps.

#include <string>

// The value right-aligned in a field of `width` characters (at most 255)
// with `decimals` decimals (at most 15; flag 16: as a whole number), as
// "%*.*f" writes it; a value that rounds to zero is written without its
// sign, one that is not finite as a field of '*'. mode is accepted and has
// no further effect. A value wider than the field is written whole. Writes
// at most out_size - 1 characters and answers the number written.
int formatNumber(double value, int flags, int width, int mode, int decimals, char* out, int out_size = 32);
// The same as a string.
std::string formatNumber(double value, int flags, int width, int mode, int decimals);

// A printf format for labelling values between low and high: "% .<d>f" with
// as many decimals as the span needs to show `digits` significant digits of
// its steps (at most 9), or "% .<digits>G" when the values are very large
// or very small. Written into out (at most out_size - 1 characters).
void numberFormat(double low, double high, int flag, int mode, int digits, int digits2, char* out, int out_size = 30);

// Formats a value with a format made by numberFormat (any single number
// conversion); answers a module buffer that the next call overwrites.
const char* formatNumberFormat(const char* format, double value, int flag);

// A round step (1, 2, 2.5 or 5 times a power of ten, the smallest not below
// (b - a) / n) for dividing [a, b] into n parts; 0 when there is none.
double calcNumberStep(double a, double b, int n);

// Draws a value as a label on a background box at (x, y); alignment as for
// pxBTxt around the point.
void Draw_Aligned_Float(int x, int y, double value, int flags, int width, int decimals, int decimals2,
                        int text_colour, int background_colour, int alignment);

// A printf format of the program checked to be literal text and one number
// conversion %[flags][width][.precision][l]f|e|g (width and precision at most
// two digits); anything else gives "%g". Number formats given to the platform
// go through it, so that no format can read what was not handed over.
std::string Safe_Number_Format(const char* format);
// The value formatted with a checked format.
std::string Format_Number(const std::string& safe_format, double value);
