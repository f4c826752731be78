#pragma once
// Number reading of the checks library's files beyond the base readers.

#include <cstdio>

// A flag word: decimal (a leading zero is no octal mark), or hexadecimal
// after "0x"; optional sign. False when no number follows.
bool Scan_Flag_Int(std::FILE* f, int& value);
