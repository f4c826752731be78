// Object streams: tagged objects on text and binary streams, quoted strings,
// the binary primitives and the process-wide binary ok flag.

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

namespace {

// Longest class name word taken from a text stream.
constexpr std::streamsize Class_Name_Width = 79;

// Looked up afresh on each call, so the result is null as long as no class with id 110 is
// registered; the caller has to test it.
ClassDesc* geometricDesc() { return findClassDescById(110); }

}  // namespace

// ---- tagged objects ----------------------------------------------------

std::ostream& storeObjectText(std::ostream& os, const Thing* object) {
    if (!object) return os << "*NULL*\n";
    os << object->classDesc().name << '\n';
    return object->storeOnText(os);
}

// Null has two meanings here: after "*NULL*" the stream stays good, after a failure badbit is set.
// Callers must check the stream to tell them apart.
std::unique_ptr<Thing> readObjectText(std::istream& is) {
    std::string word;
    // The width caps the extraction at 79 characters; the rest of a longer word stays in the
    // stream.
    is.width(Class_Name_Width);
    is >> word;
    is.width(0);
    // good() also rejects end of file, so a word that ends exactly at the end of the input is an
    // error. The line feed storeObjectText writes after the name prevents that.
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
    // A reader that leaves eofbit set also counts as failed, and its object is destroyed here.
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

// Id 0 is the null object and leaves Bin_IO_Ok set, while an unknown class clears it. Once the
// flag is clear, calls return null without taking anything from sb.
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

// The result is a plain pointer that does not own the object. Without a context a new object is
// appended to owner and lives as long as owner keeps it; a null read adds nothing.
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

// For callers that already know the class: the stream must stand at the fields, not at a class
// name. An unknown class gives null but, unlike in readObjectText, leaves the stream state alone.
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

// Does not clear Bin_IO_Ok for an unknown id, so the caller must test the result as well as the
// flag.
std::unique_ptr<Thing> readObjectBinaryOfClassId(std::int32_t id, std::streambuf& sb) {
    const ClassDesc* desc = findClassDescById(id);
    if (!desc || !desc->prototype) return nullptr;
    return desc->prototype->binaryReader()(sb);
}

// ---- quoted strings ----------------------------------------------------

bool writeQuotedString(std::ostream& os, const char* s) {
    // A null s is written like an empty string, so the two read back the same.
    os << Quote_Open;
    if (s) os << s;
    os << Quote_Close;
    return os.good();
}

namespace {

// The cast is needed because isspace is undefined for negative char values.
void trimTrailingSpace(std::string& s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
}

}  // namespace

// length counts a terminator, as for a C buffer: 10 keeps at most 9 characters. Longer text is
// still consumed up to the closing quote. With length <= 0 neither the stream nor out is touched;
// other failures clear out.
bool readQuotedString(std::istream& is, std::string& out, int length) {
    if (length <= 0) return false;
    char c = 0;
    is >> c;
    if (!is.good() || c != Quote_Open) {
        out.clear();
        return false;
    }
    is >> c;
    // The extraction above skipped leading blanks, so a string of blanks only arrives here with
    // the closing quote in c and ends up empty.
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
    // With length 10 the loop stores up to 10 characters and this cuts them to 9; with length 1
    // the result is empty.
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
        // Tested on every pass, because a failed get at the end of the input would otherwise never
        // end the loop.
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
    // Only objects that cast down to the class with id 110 are accepted; if that class is not
    // registered, everything is refused.
    if (object && geometric && object->checkedCastdown(*geometric)) return object;
    is.setstate(std::ios::badbit);
    return nullptr;
}
