#pragma once
// Binary forms of the small value types, through the object streams'
// primitives: every transfer is skipped once Bin_IO_Ok is cleared.

#include <iosfwd>
#include <istream>
#include <optional>

#include "geometry/boxes.h"
#include "geometry/transforms.h"
#include "objects/streams.h"

void storeBinary(std::streambuf& sb, const Vec1f& v);
void storeBinary(std::streambuf& sb, const Vec2f& v);
void storeBinary(std::streambuf& sb, const Vec3f& v);
void readBinary(std::streambuf& sb, Vec1f& v);
void readBinary(std::streambuf& sb, Vec2f& v);
void readBinary(std::streambuf& sb, Vec3f& v);

void storeBinary(std::streambuf& sb, const Rotation2D& r);
void storeBinary(std::streambuf& sb, const Quaternion& q);
void storeBinary(std::streambuf& sb, const Transform1D& t);
void storeBinary(std::streambuf& sb, const Transform2D& t);
void storeBinary(std::streambuf& sb, const Transform3D& t);
void storeBinary(std::streambuf& sb, const Placement3D& p);
void readBinary(std::streambuf& sb, Rotation2D& r);
void readBinary(std::streambuf& sb, Quaternion& q);
void readBinary(std::streambuf& sb, Transform1D& t);
void readBinary(std::streambuf& sb, Transform2D& t);
void readBinary(std::streambuf& sb, Transform3D& t);
void readBinary(std::streambuf& sb, Placement3D& p);

void storeBinary(std::streambuf& sb, const Box1D& b);
void storeBinary(std::streambuf& sb, const Box2D& b);
void storeBinary(std::streambuf& sb, const Box3D& b);
void storeBinary(std::streambuf& sb, const ShortBox2D& b);
void readBinary(std::streambuf& sb, Box1D& b);
void readBinary(std::streambuf& sb, Box2D& b);
void readBinary(std::streambuf& sb, Box3D& b);
void readBinary(std::streambuf& sb, ShortBox2D& b);

// The fields of a class, in order, in their text or binary forms.
template <class... V>
void readEachText(std::istream& is, V&... fields) {
    (fields.readText(is), ...);
}
template <class... V>
void storeEachText(std::ostream& os, const V&... fields) {
    (fields.storeText(os), ...);
}
template <class... V>
void readEachBinary(std::streambuf& sb, V&... fields) {
    (readBinary(sb, fields), ...);
}
template <class... V>
void storeEachBinary(std::streambuf& sb, const V&... fields) {
    (storeBinary(sb, fields), ...);
}


// A new value read from its text form; nothing when the stream is not good
// afterwards.
template <class T>
std::optional<T> valueFromText(std::istream& is) {
    T v{};
    v.readText(is);
    if (!is.good()) return std::nullopt;
    return v;
}

// A new value read from its binary form; nothing when a transfer failed.
template <class T>
std::optional<T> valueFromBinary(std::streambuf& sb) {
    T v{};
    readBinary(sb, v);
    if (!Bin_IO_Ok) return std::nullopt;
    return v;
}
