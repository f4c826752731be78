#pragma once
// Binary streams: little-endian primitives whatever the machine (char 1 byte,
// short 2, int and long 4, float 4 (IEEE single), double 8 (IEEE double)),
// the process-wide binary ok flag, and length-prefixed strings.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <streambuf>
#include <string>
#include <vector>

// Cleared by the first short binary transfer; every binary transfer is
// skipped while it is 0. Nothing sets it back but Reset_Bin_IO_Ok.
extern unsigned char Bin_IO_Ok;
void Reset_Bin_IO_Ok();

// ---- binary primitives -------------------------------------------------

bool binReadChar(std::streambuf& sb, char& v);
bool binReadUChar(std::streambuf& sb, unsigned char& v);
bool binReadShort(std::streambuf& sb, std::int16_t& v);
bool binReadUShort(std::streambuf& sb, std::uint16_t& v);
bool binReadInt(std::streambuf& sb, std::int32_t& v);
bool binReadUInt(std::streambuf& sb, std::uint32_t& v);
bool binReadLong(std::streambuf& sb, std::int32_t& v);
bool binReadULong(std::streambuf& sb, std::uint32_t& v);
bool binReadFloat(std::streambuf& sb, float& v);
bool binReadDouble(std::streambuf& sb, double& v);

bool binWriteChar(std::streambuf& sb, char v);
bool binWriteUChar(std::streambuf& sb, unsigned char v);
bool binWriteShort(std::streambuf& sb, std::int16_t v);
bool binWriteUShort(std::streambuf& sb, std::uint16_t v);
bool binWriteInt(std::streambuf& sb, std::int32_t v);
bool binWriteUInt(std::streambuf& sb, std::uint32_t v);
bool binWriteLong(std::streambuf& sb, std::int32_t v);
bool binWriteULong(std::streambuf& sb, std::uint32_t v);
bool binWriteFloat(std::streambuf& sb, float v);
bool binWriteDouble(std::streambuf& sb, double v);

// n values from or into the caller's buffer (the span's size is n).
bool binReadCharArray(std::streambuf& sb, char* buffer, std::size_t n);
bool binWriteCharArray(std::streambuf& sb, const char* buffer, std::size_t n);
bool binReadIntArray(std::streambuf& sb, std::int32_t* buffer, std::size_t n);
bool binWriteIntArray(std::streambuf& sb, const std::int32_t* buffer, std::size_t n);
bool binReadFloatArray(std::streambuf& sb, float* buffer, std::size_t n);
bool binWriteFloatArray(std::streambuf& sb, const float* buffer, std::size_t n);
bool binReadDoubleArray(std::streambuf& sb, double* buffer, std::size_t n);
bool binWriteDoubleArray(std::streambuf& sb, const double* buffer, std::size_t n);

// n values into a new array: empty when Bin_IO_Ok is 0, n is 0 or the
// stream ends first (Bin_IO_Ok cleared). The array grows as the bytes
// arrive, so a count the stream cannot back allocates little.
std::vector<char> binReadCharNew(std::streambuf& sb, std::size_t n);
std::vector<std::int32_t> binReadIntNew(std::streambuf& sb, std::size_t n);
std::vector<float> binReadFloatNew(std::streambuf& sb, std::size_t n);
std::vector<double> binReadDoubleNew(std::streambuf& sb, std::size_t n);

// ---- counted strings ---------------------------------------------------

// int32 length, then the characters without terminator.
int Write_Counted_String(std::streambuf& sb, const char* s);
inline int Write_Counted_String(std::streambuf& sb, const std::string& s) { return Write_Counted_String(sb, s.c_str()); }
// The text of the stored length; empty when the length is 0 or less or the
// stream failed (Bin_IO_Ok 0 before or after the reads).
std::string Read_Counted_String(std::streambuf& sb);
// The same with no text instead of the empty one.
std::optional<std::string> Read_Counted_String_Or_Null(std::streambuf& sb);
