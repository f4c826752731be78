#pragma once
// Object streams: tagged objects on text and binary streams, quoted strings,
// the binary primitives and the process-wide binary ok flag.
//
// Binary values are little-endian whatever the machine: char 1 byte, short 2,
// int and long 4, float 4 (IEEE single), double 8 (IEEE double).

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "objects/thing.h"

// Cleared by the first short binary transfer; every binary transfer is
// skipped while it is 0. Nothing sets it back but Reset_Bin_IO_Ok.
extern unsigned char Bin_IO_Ok;
void Reset_Bin_IO_Ok();

// ---- tagged objects ----------------------------------------------------

std::ostream& storeObjectText(std::ostream& os, const Thing* object);
std::unique_ptr<Thing> readObjectText(std::istream& is);
void storeObjectBinary(std::streambuf& sb, const Thing* object);
std::unique_ptr<Thing> readObjectBinary(std::streambuf& sb);

// Through the installed shared-object context, else the plain forms. The
// readers put every object they create into owner and return the object
// read (a back reference gives an object read before).
std::ostream& storeObjectTextShared(std::ostream& os, const Thing* object);
Thing* readObjectTextShared(std::istream& is, ThingOwner& owner);
void storeObjectBinaryShared(std::streambuf& sb, const Thing* object);
Thing* readObjectBinaryShared(std::streambuf& sb, ThingOwner& owner);

// Untagged objects of a known class.
std::unique_ptr<Thing> readObjectTextOfClass(std::string_view name, std::istream& is);
std::unique_ptr<Thing> readObjectTextOfClassId(std::int32_t id, std::istream& is);
std::unique_ptr<Thing> readObjectBinaryOfClass(std::string_view name, std::streambuf& sb);
std::unique_ptr<Thing> readObjectBinaryOfClassId(std::int32_t id, std::streambuf& sb);

// ---- quoted strings (0xAE text 0xAF) -----------------------------------

inline constexpr char Quote_Open = '\xAE';
inline constexpr char Quote_Close = '\xAF';

bool writeQuotedString(std::ostream& os, const char* s);
inline bool writeQuotedString(std::ostream& os, const std::string& s) { return writeQuotedString(os, s.c_str()); }
// Reads a quoted string into out, keeping at most length − 1 characters.
bool readQuotedString(std::istream& is, std::string& out, int length);
// A quoted class name followed by an untagged object of that class, which
// must be a Geometric (class id 110).
std::unique_ptr<Thing> readQuotedObjectRef(std::istream& is);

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
std::string Read_Counted_String(std::streambuf& sb);
std::optional<std::string> Read_Counted_String_Or_Null(std::streambuf& sb);
