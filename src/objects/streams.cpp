#include "objects/streams.h"

#include <array>
#include <bit>
#include <cctype>
#include <cstring>
#include <istream>
#include <ostream>
#include <streambuf>
#include <type_traits>

#include "objects/shared.h"

unsigned char Bin_IO_Ok = 1;

void Reset_Bin_IO_Ok() { Bin_IO_Ok = 1; }

namespace {

// Longest class name word taken from a text stream.
constexpr std::streamsize Class_Name_Width = 79;
// Piece size of reads whose count comes from a stream.
constexpr std::size_t Read_Piece = 65536;

template <class T>
using UnsignedOf = std::conditional_t<sizeof(T) == 1, std::uint8_t,
                  std::conditional_t<sizeof(T) == 2, std::uint16_t,
                  std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;

template <class T>
void encode(T v, unsigned char* out) {
    auto u = std::bit_cast<UnsignedOf<T>>(v);
    for (std::size_t i = 0; i < sizeof(T); ++i) out[i] = static_cast<unsigned char>((u >> (8 * i)) & 0xFFu);
}

template <class T>
T decode(const unsigned char* in) {
    UnsignedOf<T> u = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) u = static_cast<UnsignedOf<T>>(u | (static_cast<UnsignedOf<T>>(in[i]) << (8 * i)));
    return std::bit_cast<T>(u);
}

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

template <class T>
bool readMany(std::streambuf& sb, T* out, std::size_t n) {
    if (!Bin_IO_Ok || n == 0 || !out) return false;
    std::vector<unsigned char> bytes(n * sizeof(T));
    if (!getBytes(sb, bytes.data(), bytes.size())) return false;
    for (std::size_t i = 0; i < n; ++i) out[i] = decode<T>(bytes.data() + i * sizeof(T));
    return true;
}

template <class T>
bool writeMany(std::streambuf& sb, const T* in, std::size_t n) {
    if (!Bin_IO_Ok || n == 0 || !in) return false;
    std::vector<unsigned char> bytes(n * sizeof(T));
    for (std::size_t i = 0; i < n; ++i) encode(in[i], bytes.data() + i * sizeof(T));
    return putBytes(sb, bytes.data(), bytes.size());
}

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
            return {};
        }
        done += piece;
    }
    return out;
}

ClassDesc* geometricDesc() { return findClassDescById(110); }

}  // namespace

// ---- binary primitives -------------------------------------------------

bool binReadChar(std::streambuf& sb, char& v) { return readOne(sb, v); }
bool binReadUChar(std::streambuf& sb, unsigned char& v) { return readOne(sb, v); }
bool binReadShort(std::streambuf& sb, std::int16_t& v) { return readOne(sb, v); }
bool binReadUShort(std::streambuf& sb, std::uint16_t& v) { return readOne(sb, v); }
bool binReadInt(std::streambuf& sb, std::int32_t& v) { return readOne(sb, v); }
bool binReadUInt(std::streambuf& sb, std::uint32_t& v) { return readOne(sb, v); }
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
    const std::size_t len = s ? std::strlen(s) : 0;
    if (!binWriteInt(sb, static_cast<std::int32_t>(len))) return 0;
    if (len == 0) return 0;
    return binWriteCharArray(sb, s, len) ? static_cast<int>(len) : 0;
}

std::optional<std::string> Read_Counted_String_Or_Null(std::streambuf& sb) {
    std::int32_t len = 0;
    if (!binReadInt(sb, len) || len <= 0) return std::nullopt;
    std::vector<char> chars = binReadCharNew(sb, static_cast<std::size_t>(len));
    if (chars.empty()) return std::nullopt;
    return std::string(chars.begin(), chars.end());
}

std::string Read_Counted_String(std::streambuf& sb) {
    return Read_Counted_String_Or_Null(sb).value_or(std::string());
}

// ---- tagged objects ----------------------------------------------------

std::ostream& storeObjectText(std::ostream& os, const Thing* object) {
    if (!object) return os << "*NULL*\n";
    os << object->classDesc().name << '\n';
    return object->storeOnText(os);
}

std::unique_ptr<Thing> readObjectText(std::istream& is) {
    std::string word;
    is.width(Class_Name_Width);
    is >> word;
    is.width(0);
    if (!is.good()) {
        is.setstate(std::ios::badbit);
        return nullptr;
    }
    if (!word.empty() && word[0] == '*') {
        if (word != "*NULL*") is.setstate(std::ios::badbit);
        return nullptr;
    }
    // A class the registry does not know, or one without objects, cannot be
    // read: its fields would be left in the stream.
    const ClassDesc* desc = findClassDescByName(word);
    if (!desc || !desc->prototype) {
        is.setstate(std::ios::badbit);
        return nullptr;
    }
    std::unique_ptr<Thing> object = desc->prototype->textReader()(is);
    if (is.good() && object) return object;
    is.setstate(std::ios::badbit);
    return nullptr;
}

void storeObjectBinary(std::streambuf& sb, const Thing* object) {
    if (!object) {
        binWriteInt(sb, 0);
        return;
    }
    binWriteInt(sb, object->classDesc().id);
    object->storeOnBinary(sb);
}

std::unique_ptr<Thing> readObjectBinary(std::streambuf& sb) {
    if (!Bin_IO_Ok) return nullptr;
    std::int32_t id = 0;
    if (!binReadInt(sb, id)) return nullptr;
    if (id == 0) return nullptr;
    const ClassDesc* desc = findClassDescById(id);
    if (!desc || !desc->prototype) {
        Bin_IO_Ok = 0;
        return nullptr;
    }
    std::unique_ptr<Thing> object = desc->prototype->binaryReader()(sb);
    if (!Bin_IO_Ok) return nullptr;
    return object;
}

std::ostream& storeObjectTextShared(std::ostream& os, const Thing* object) {
    if (Obj_Store_Context) {
        Obj_Store_Context->storeText(os, object, Obj_Store_Context->idOf(object));
        return os;
    }
    return storeObjectText(os, object);
}

Thing* readObjectTextShared(std::istream& is, ThingOwner& owner) {
    if (Obj_Read_Context) return Obj_Read_Context->readText(is, owner);
    std::unique_ptr<Thing> t = readObjectText(is);
    if (!t) return nullptr;
    owner.push_back(std::move(t));
    return owner.back().get();
}

void storeObjectBinaryShared(std::streambuf& sb, const Thing* object) {
    if (Obj_Store_Context) {
        Obj_Store_Context->storeBinary(sb, object, Obj_Store_Context->idOf(object));
        return;
    }
    storeObjectBinary(sb, object);
}

Thing* readObjectBinaryShared(std::streambuf& sb, ThingOwner& owner) {
    if (Obj_Read_Context) return Obj_Read_Context->readBinary(sb, owner);
    std::unique_ptr<Thing> t = readObjectBinary(sb);
    if (!t) return nullptr;
    owner.push_back(std::move(t));
    return owner.back().get();
}

std::unique_ptr<Thing> readObjectTextOfClass(std::string_view name, std::istream& is) {
    const ClassDesc* desc = findClassDescByName(name);
    if (!desc || !desc->prototype) return nullptr;
    return desc->prototype->textReader()(is);
}

std::unique_ptr<Thing> readObjectTextOfClassId(std::int32_t id, std::istream& is) {
    const ClassDesc* desc = findClassDescById(id);
    if (!desc || !desc->prototype) return nullptr;
    return desc->prototype->textReader()(is);
}

std::unique_ptr<Thing> readObjectBinaryOfClass(std::string_view name, std::streambuf& sb) {
    const ClassDesc* desc = findClassDescByName(name);
    if (!desc || !desc->prototype) return nullptr;
    return desc->prototype->binaryReader()(sb);
}

std::unique_ptr<Thing> readObjectBinaryOfClassId(std::int32_t id, std::streambuf& sb) {
    const ClassDesc* desc = findClassDescById(id);
    if (!desc || !desc->prototype) return nullptr;
    return desc->prototype->binaryReader()(sb);
}

// ---- quoted strings ----------------------------------------------------

bool writeQuotedString(std::ostream& os, const char* s) {
    os << Quote_Open;
    if (s) os << s;
    os << Quote_Close;
    return os.good();
}

namespace {

void trimTrailingSpace(std::string& s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
}

}  // namespace

bool readQuotedString(std::istream& is, std::string& out, int length) {
    if (length <= 0) return false;
    char c = 0;
    is >> c;
    if (!is.good() || c != Quote_Open) {
        out.clear();
        return false;
    }
    is >> c;
    if (is.fail()) {
        out.clear();
        return false;
    }
    std::string stored;
    const auto limit = static_cast<std::size_t>(length);
    while (c != Quote_Close) {
        if (stored.size() < limit) stored += c;
        if (!is.get(c)) {
            out.clear();
            return false;
        }
    }
    if (stored.size() > limit - 1) stored.resize(limit - 1);
    trimTrailingSpace(stored);
    out = std::move(stored);
    return true;
}

std::unique_ptr<Thing> readQuotedObjectRef(std::istream& is) {
    char c = 0;
    is >> c;
    if (!is.good() || c != Quote_Open) {
        is.setstate(std::ios::badbit);
        return nullptr;
    }
    is >> c;
    std::string name;
    while (true) {
        if (is.fail()) {
            is.setstate(std::ios::badbit);
            return nullptr;
        }
        if (c == Quote_Close) break;
        if (name.size() < 100) name += c;
        is.get(c);
    }
    if (name.size() > 99) name.resize(99);
    trimTrailingSpace(name);
    std::unique_ptr<Thing> object = readObjectTextOfClass(name, is);
    const ClassDesc* geometric = geometricDesc();
    if (object && geometric && object->checkedCastdown(*geometric)) return object;
    is.setstate(std::ios::badbit);
    return nullptr;
}
