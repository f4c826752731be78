#pragma once
// The pattern every concrete persistent class follows, as one base template:
//
//   class Point2D : public Persistent<Point2D, Point> {
//   public:
//       THING_CLASS(Point2D, Point)
//       Point2D();                         // the default object (prototype)
//       explicit Point2D(std::istream&);   // read the fields from text
//       explicit Point2D(std::streambuf&); // read the fields from binary
//       std::ostream& storeOnText(std::ostream&) const override;
//       void storeOnBinary(std::streambuf&) const override;
//   };
//
// Persistent supplies create, copy, the two reader functions and the
// in-place re-reading (the object is rebuilt from the stream and keeps its
// address); the free templates give newFromText/newFromBinary (null when the
// stream failed) and readText/readBinary (a tagged object converted with
// checkedCastdown).

#include <istream>
#include <memory>

#include "objects/streams.h"
#include "objects/thing.h"

template <class Self, class Base>
class Persistent : public Base {
public:
    using Base::Base;

    std::unique_ptr<Thing> create() const override { return std::make_unique<Self>(); }
    std::unique_ptr<Thing> copy() const override { return std::make_unique<Self>(static_cast<const Self&>(*this)); }
    TextReaderFn textReader() const override {
        return [](std::istream& is) -> std::unique_ptr<Thing> { return std::make_unique<Self>(is); };
    }
    BinaryReaderFn binaryReader() const override {
        return [](std::streambuf& sb) -> std::unique_ptr<Thing> { return std::make_unique<Self>(sb); };
    }
    void readFromText(std::istream& is) override { static_cast<Self&>(*this) = Self(is); }
    void readFromBinary(std::streambuf& sb) override { static_cast<Self&>(*this) = Self(sb); }
};

template <class C>
std::unique_ptr<C> newFromText(std::istream& is) {
    auto object = std::make_unique<C>(is);
    return is.good() ? std::move(object) : nullptr;
}

template <class C>
std::unique_ptr<C> newFromBinary(std::streambuf& sb) {
    auto object = std::make_unique<C>(sb);
    return Bin_IO_Ok ? std::move(object) : nullptr;
}

template <class C>
std::unique_ptr<C> readText(std::istream& is) {
    std::unique_ptr<Thing> t = readObjectText(is);
    if (!t) return nullptr;
    if (!t->checkedCastdown(C::Class_Desc())) {
        is.setstate(std::ios::badbit);
        return nullptr;
    }
    return std::unique_ptr<C>(static_cast<C*>(t.release()));
}

template <class C>
std::unique_ptr<C> readBinary(std::streambuf& sb) {
    std::unique_ptr<Thing> t = readObjectBinary(sb);
    if (!t) return nullptr;
    if (!t->checkedCastdown(C::Class_Desc())) {
        Bin_IO_Ok = 0;
        return nullptr;
    }
    return std::unique_ptr<C>(static_cast<C*>(t.release()));
}
