#pragma once
// Small reading helpers of the load and check-set text forms, on top of the
// base text-file conventions.

#include <cstdio>
#include <span>

// Reads the rest of the current line (at most 200 characters) and converts up
// to `out.size()` decimal ints from it; missing ones are 0. Returns how many
// were converted, −1 at the end of the file (then all are 0).
int Read_Line_Ints(std::FILE* f, std::span<int> out);

// Skips white space and reads a number into single precision, widened to
// double (the factors of the check set pass through single precision).
bool Scan_Float(std::FILE* f, double& value);

// Looks at the next decimal int without consuming it. False when none stands
// next (the position is restored in both cases).
bool Peek_Decimal_Int(std::FILE* f, int& value);
