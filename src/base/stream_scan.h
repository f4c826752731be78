#pragma once
// Number and word scanners on C streams, shared by the readers of this
// library. Numbers are read in the C locale; integers are always decimal.
// Each scanner skips leading white space, consumes the number and leaves the
// character after it in the stream; a value out of range is a failure.

#include <cstdio>
#include <string>
#include <string_view>

bool Scan_Int(std::FILE* in, int& value);
bool Scan_Double(std::FILE* in, double& value);

// The same on a text: starts at pos (white space is skipped), moves pos
// behind the number on success.
bool Parse_Int(std::string_view text, std::size_t& pos, int& value);
bool Parse_Double(std::string_view text, std::size_t& pos, double& value);

// Reads one line into `line` (without its newline; a CR before it is dropped)
// taking at most max_chars characters; the rest of a longer line stays in the
// stream. false at the end of the stream with nothing read.
bool Read_Line_Piece(std::FILE* in, std::string& line, std::size_t max_chars);
