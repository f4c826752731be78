#pragma once
// Positions: view parts that stand for one place of the model (a beam
// section, a line, a cut) and answer value queries by aggregating their
// members. A line cut runs straight from a start to an end point across
// areas; a plane line cut keeps its points in the frame of a linked object.
//
// Value keys of a position: bit 17 asks the smallest, bit 18 the largest
// member value; bit 20 the integral; key 1 the sum of the members' values.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>

#include "views/view_parts.h"

class FEViewPosition : public ViewThing<FEViewPosition, FEViewPart> {
public:
    THING_CLASS(FEViewPosition, FEViewPart)

    static constexpr std::int32_t Key_Sum = 1;
    static constexpr std::int32_t Key_Minimum = 0x20000;
    static constexpr std::int32_t Key_Maximum = 0x40000;
    static constexpr std::int32_t Key_Integral = 0x100000;

    FEViewPosition() = default;
    FEViewPosition(std::int32_t number, const char* name) : ViewThing(number, name) {}
    // The copy gets its own copy of the geometry object.
    FEViewPosition(const FEViewPosition& other);
    explicit FEViewPosition(std::istream& is, const FEViewMemberReader* reader = nullptr) : ViewThing(is, reader) {}
    explicit FEViewPosition(std::streambuf& sb) : ViewThing(sb) {}

    void readFromText(std::istream& is) override;
    void readFromBinary(std::streambuf& sb) override;

    float value(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;
    Box1D valueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;

    std::unique_ptr<Thing> geometry;
};

class FEViewLine : public ViewThing<FEViewLine, FEViewPosition> {
public:
    THING_CLASS(FEViewLine, FEViewPosition)
    using ViewThing::ViewThing;
    FEViewLine() = default;

    void readFromText(std::istream& is) override;
    void readFromBinary(std::streambuf& sb) override;
};

class FEViewLineCut : public ViewThing<FEViewLineCut, FEViewPosition, ViewStores::Fields> {
public:
    THING_CLASS(FEViewLineCut, FEViewPosition)

    Vec3f start, end;
    Geometric* linkedObject = nullptr;  // not owned

    FEViewLineCut() = default;
    FEViewLineCut(std::int32_t number, const Vec3f& a, const Vec3f& b) : ViewThing(number, nullptr), start(a), end(b) {}
    explicit FEViewLineCut(std::istream& is, const FEViewMemberReader* reader = nullptr);
    explicit FEViewLineCut(std::streambuf& sb);

    std::ostream& storeFieldsText(std::ostream& os) const;
    void storeFieldsBinary(std::streambuf& sb) const;
    void readFromText(std::istream& is) override;
    void readFromBinary(std::streambuf& sb) override;

    char* getLabel(std::span<char> buffer) const override;

    Vec3f startPoint() const;
    Vec3f endPoint() const;
    // Moves start and end to the extent the cut's area segments cover.
    void trimToSegments();

protected:
    void takeOverCut(FEViewLineCut& fresh);
};

// The linked object is written as its class name and number ("*NULL* 0"
// when there is none) and resolved in the first beam view when read.
class FEViewPlaneLineCut : public ViewThing<FEViewPlaneLineCut, FEViewLineCut> {
public:
    THING_CLASS(FEViewPlaneLineCut, FEViewLineCut)

    FEViewPlaneLineCut() = default;
    FEViewPlaneLineCut(std::int32_t number, const Vec3f& a, const Vec3f& b, Geometric* plane)
        : ViewThing(number, a, b) {
        linkedObject = plane;
    }
    explicit FEViewPlaneLineCut(std::istream& is, const FEViewMemberReader* reader = nullptr);
    explicit FEViewPlaneLineCut(std::streambuf& sb);

    std::ostream& storeOnText(std::ostream& os) const override;
    void storeOnBinary(std::streambuf& sb) const override;
    void readFromText(std::istream& is) override;
    void readFromBinary(std::streambuf& sb) override;
};
