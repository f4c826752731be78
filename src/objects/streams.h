#pragma once
// Object streams: tagged objects on text and binary streams, quoted strings,
// the binary primitives and the process-wide binary ok flag.
//
// The binary primitives, the ok flag and the counted strings are the base
// library's (base/binary_io.h).

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/binary_io.h"
#include "objects/thing.h"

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

