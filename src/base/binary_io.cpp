// Binary streams: little-endian primitives whatever the machine (char 1 byte,
// short 2, int and long 4, float 4 (IEEE single), double 8 (IEEE double)), the
// process-wide binary ok flag, and length-prefixed strings.

#include "base/binary_io.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>

// Because a failure sticks, a caller can run a whole series of transfers and test the flag once at
// the end. Reads skipped after a failure leave their targets unchanged.
unsigned char Bin_IO_Ok = 1;

void Reset_Bin_IO_Ok() { Bin_IO_Ok = 1; }

namespace {

// Piece size of reads whose count comes from a stream.
constexpr std::size_t Read_Piece = 65536;

// The unsigned type of the same size as T: std::bit_cast demands equal sizes, and shifting
// unsigned values gives the same bytes for signed and floating types.
template <class T>
using UnsignedOf = std::conditional_t<sizeof(T) == 1, std::uint8_t,
                  std::conditional_t<sizeof(T) == 2, std::uint16_t,
                  std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;

// Lowest byte first, by shifting rather than by copying memory, so the machine's own byte order
// does not matter. The 32-bit value 258 (0x102) becomes 02 01 00 00, the 16-bit value -2 becomes
// FE FF.
template <class T>
void encode(T v, unsigned char* out) {
    auto u = std::bit_cast<UnsignedOf<T>>(v);
    for (std::size_t i = 0; i < sizeof(T); ++i) out[i] = static_cast<unsigned char>((u >> (8 * i)) & 0xFFu);
}

template <class T>
T decode(const unsigned char* in) {
    UnsignedOf<T> u = 0;
    // The byte is widened before the shift, as an int could not be shifted by the 56 bits a double
    // needs. The outer cast brings the promoted 8 and 16 bit types back to their size.
    for (std::size_t i = 0; i < sizeof(T); ++i) u = static_cast<UnsignedOf<T>>(u | (static_cast<UnsignedOf<T>>(in[i]) << (8 * i)));
    return std::bit_cast<T>(u);
}

// All reads pass through here. After a short read the buffer may be partly filled, so callers
// decode only when this returns true.
bool getBytes(std::streambuf& sb, unsigned char* buf, std::size_t n) {
    if (!Bin_IO_Ok) return false;
    std::streamsize got = sb.sgetn(reinterpret_cast<char*>(buf), static_cast<std::streamsize>(n));
    if (got != static_cast<std::streamsize>(n)) Bin_IO_Ok = 0;
    return Bin_IO_Ok != 0;
}

bool putBytes(std::streambuf& sb, const unsigned char* buf, std::size_t n) {
    if (!Bin_IO_Ok) return false;
    std::streamsize put = sb.sputn(reinterpret_cast<const char*>(buf), static_cast<std::streamsize>(n));
    if (put != static_cast<std::streamsize>(n)) Bin_IO_Ok = 0;
    return Bin_IO_Ok != 0;
}

// Decodes from a local buffer, so v keeps its old value when the read fails.
template <class T>
bool readOne(std::streambuf& sb, T& v) {
    std::array<unsigned char, sizeof(T)> buf{};
    if (!getBytes(sb, buf.data(), buf.size())) return false;
    v = decode<T>(buf.data());
    return true;
}

template <class T>
bool writeOne(std::streambuf& sb, T v) {
    if (!Bin_IO_Ok) return false;
    std::array<unsigned char, sizeof(T)> buf{};
    encode(v, buf.data());
    return putBytes(sb, buf.data(), buf.size());
}

// A count of 0 or a null buffer also returns false but leaves Bin_IO_Ok as it was, so only the
// flag tells whether the stream failed.
template <class T>
bool readMany(std::streambuf& sb, T* out, std::size_t n) {
    if (!Bin_IO_Ok || n == 0 || !out) return false;
    // The bytes are collected here first; after a short read nothing has been written to the
    // caller's array.
    std::vector<unsigned char> bytes(n * sizeof(T));
    if (!getBytes(sb, bytes.data(), bytes.size())) return false;
    for (std::size_t i = 0; i < n; ++i) out[i] = decode<T>(bytes.data() + i * sizeof(T));
    return true;
}

// Encodes all values first and hands them to the stream in one transfer. As in readMany, a count
// of 0 returns false without touching the flag.
template <class T>
bool writeMany(std::streambuf& sb, const T* in, std::size_t n) {
    if (!Bin_IO_Ok || n == 0 || !in) return false;
    std::vector<unsigned char> bytes(n * sizeof(T));
    for (std::size_t i = 0; i < n; ++i) encode(in[i], bytes.data() + i * sizeof(T));
    return putBytes(sb, bytes.data(), bytes.size());
}

// Reads in pieces counted in elements, not bytes: 150000 values arrive as 65536, 65536 and 18928.
// The array is enlarged only after the piece before it has arrived.
template <class T>
std::vector<T> readNew(std::streambuf& sb, std::size_t n) {
    std::vector<T> out;
    if (!Bin_IO_Ok || n == 0) return out;
    std::size_t done = 0;
    while (done < n) {
        const std::size_t piece = std::min(n - done, Read_Piece);
        out.resize(done + piece);
        if (!readMany(sb, out.data() + done, piece)) {
            Bin_IO_Ok = 0;
            // The pieces already read are dropped, so the result holds either all n values or
            // none.
            return {};
        }
        done += piece;
    }
    return out;
}

}  // namespace

// ---- binary primitives -------------------------------------------------

bool binReadChar(std::streambuf& sb, char& v) { return readOne(sb, v); }
bool binReadUChar(std::streambuf& sb, unsigned char& v) { return readOne(sb, v); }
bool binReadShort(std::streambuf& sb, std::int16_t& v) { return readOne(sb, v); }
bool binReadUShort(std::streambuf& sb, std::uint16_t& v) { return readOne(sb, v); }
bool binReadInt(std::streambuf& sb, std::int32_t& v) { return readOne(sb, v); }
bool binReadUInt(std::streambuf& sb, std::uint32_t& v) { return readOne(sb, v); }
// Long is fixed at 32 bits here, so files stay the same on machines whose own long has 64.
bool binReadLong(std::streambuf& sb, std::int32_t& v) { return readOne(sb, v); }
bool binReadULong(std::streambuf& sb, std::uint32_t& v) { return readOne(sb, v); }
bool binReadFloat(std::streambuf& sb, float& v) { return readOne(sb, v); }
bool binReadDouble(std::streambuf& sb, double& v) { return readOne(sb, v); }

bool binWriteChar(std::streambuf& sb, char v) { return writeOne(sb, v); }
bool binWriteUChar(std::streambuf& sb, unsigned char v) { return writeOne(sb, v); }
bool binWriteShort(std::streambuf& sb, std::int16_t v) { return writeOne(sb, v); }
bool binWriteUShort(std::streambuf& sb, std::uint16_t v) { return writeOne(sb, v); }
bool binWriteInt(std::streambuf& sb, std::int32_t v) { return writeOne(sb, v); }
bool binWriteUInt(std::streambuf& sb, std::uint32_t v) { return writeOne(sb, v); }
bool binWriteLong(std::streambuf& sb, std::int32_t v) { return writeOne(sb, v); }
bool binWriteULong(std::streambuf& sb, std::uint32_t v) { return writeOne(sb, v); }
bool binWriteFloat(std::streambuf& sb, float v) { return writeOne(sb, v); }
bool binWriteDouble(std::streambuf& sb, double v) { return writeOne(sb, v); }

bool binReadCharArray(std::streambuf& sb, char* b, std::size_t n) { return readMany(sb, b, n); }
bool binWriteCharArray(std::streambuf& sb, const char* b, std::size_t n) { return writeMany(sb, b, n); }
bool binReadIntArray(std::streambuf& sb, std::int32_t* b, std::size_t n) { return readMany(sb, b, n); }
bool binWriteIntArray(std::streambuf& sb, const std::int32_t* b, std::size_t n) { return writeMany(sb, b, n); }
bool binReadFloatArray(std::streambuf& sb, float* b, std::size_t n) { return readMany(sb, b, n); }
bool binWriteFloatArray(std::streambuf& sb, const float* b, std::size_t n) { return writeMany(sb, b, n); }
bool binReadDoubleArray(std::streambuf& sb, double* b, std::size_t n) { return readMany(sb, b, n); }
bool binWriteDoubleArray(std::streambuf& sb, const double* b, std::size_t n) { return writeMany(sb, b, n); }

std::vector<char> binReadCharNew(std::streambuf& sb, std::size_t n) { return readNew<char>(sb, n); }
std::vector<std::int32_t> binReadIntNew(std::streambuf& sb, std::size_t n) { return readNew<std::int32_t>(sb, n); }
std::vector<float> binReadFloatNew(std::streambuf& sb, std::size_t n) { return readNew<float>(sb, n); }
std::vector<double> binReadDoubleNew(std::streambuf& sb, std::size_t n) { return readNew<double>(sb, n); }

// ---- counted strings ---------------------------------------------------

int Write_Counted_String(std::streambuf& sb, const char* s) {
    // A null text is stored like an empty one, as the length 0. The text ends at its first zero
    // byte, also when it comes from a std::string through the overload in the header.
    const std::size_t len = s ? std::strlen(s) : 0;
    if (!binWriteInt(sb, static_cast<std::int32_t>(len))) return 0;
    // The length alone is the whole record; writeMany would refuse a count of 0.
    if (len == 0) return 0;
    // "abc" is stored as 03 00 00 00 61 62 63 and returns 3. A result of 0 means an empty text or
    // a failure, which Bin_IO_Ok tells apart.
    return binWriteCharArray(sb, s, len) ? static_cast<int>(len) : 0;
}

std::optional<std::string> Read_Counted_String_Or_Null(std::streambuf& sb) {
    std::int32_t len = 0;
    // Negative lengths must stop here, since the cast to size_t below would turn them into huge
    // counts. A length of 0 or less does not clear Bin_IO_Ok, and reading can go on after these
    // four bytes.
    if (!binReadInt(sb, len) || len <= 0) return std::nullopt;
    std::vector<char> chars = binReadCharNew(sb, static_cast<std::size_t>(len));
    if (chars.empty()) return std::nullopt;
    return std::string(chars.begin(), chars.end());
}

// An empty text, a negative length and a failed read look the same to the caller; Bin_IO_Ok shows
// the failure.
std::string Read_Counted_String(std::streambuf& sb) {
    return Read_Counted_String_Or_Null(sb).value_or(std::string());
}

