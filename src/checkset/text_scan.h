#pragma once
// Number reading of the checks library's files beyond the base readers.

#include <cstdio>
#include <string>

// A flag word: decimal (a leading zero is no octal mark), or hexadecimal
// after "0x"; optional sign. False when no number follows.
bool Scan_Flag_Int(std::FILE* f, int& value);

// Skips white space and reads the bytes of `word`; false at the first byte
// that differs (that byte stays in the stream).
bool Scan_Word(std::FILE* f, const char* word);

// n decimal integers into v; false at the first that is missing.
bool Scan_Decimal_Ints(std::FILE* f, int* v, int n);

// fprintf that tells whether the stream took the text.
bool Put(std::FILE* f, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Bound of counts read from exchange blocks and files: more rows, values or
// objects than this are refused as damaged input.
inline constexpr int NCHW_MAX_COUNT = 100000;
// A count read from a block or file that can be taken.
inline bool Count_Ok(int n) { return n >= 0 && n <= NCHW_MAX_COUNT; }

// A record's name as a quoted string on a line of its own; an empty name is
// written as one blank.
bool Put_Name_Line(std::FILE* f, const std::string& name);
