#pragma once
// The line elements of a result view: a segment between two referenced
// points (normally view vertices) with a number and an owning part. Line
// edges know the positions of their ends along their line; the segments a
// line cut has across an area take their ends and value range from two
// points on that area, which they own.

#include <cstdint>
#include <iosfwd>
#include <span>

#include "geometry/curves.h"
#include "views/view_parts.h"

class FEViewEdge : public ViewThing<FEViewEdge, DescribedGeometric<FEViewObjectDesc, LineSegment>, ViewStores::Fields> {
public:
    THING_CLASS(FEViewEdge, LineSegment)

    FEViewEdge() = default;
    FEViewEdge(std::int32_t number, Point* a, Point* b) : ViewThing(number, a, b) {}
    explicit FEViewEdge(std::istream& is) : ViewThing(is) {}
    explicit FEViewEdge(std::streambuf& sb) : ViewThing(sb) {}

    std::ostream& storeFieldsText(std::ostream& os) const;
    void storeFieldsBinary(std::streambuf& sb) const;
    void readFromText(std::istream& is) override { assignEdge(FEViewEdge(is)); }
    void readFromBinary(std::streambuf& sb) override { assignEdge(FEViewEdge(sb)); }

    bool showInfo(std::int32_t mode, InfoRequest* request) override;

protected:
    void assignEdge(const FEViewEdge& fresh);
};

class FEViewAreaEdge : public ViewThing<FEViewAreaEdge, FEViewEdge> {
public:
    THING_CLASS(FEViewAreaEdge, FEViewEdge)
    using ViewThing::ViewThing;
    FEViewAreaEdge() = default;

    void readFromText(std::istream& is) override { assignEdge(FEViewEdge(is)); }
    void readFromBinary(std::streambuf& sb) override { assignEdge(FEViewEdge(sb)); }
};

class FEViewLineEdge : public ViewThing<FEViewLineEdge, FEViewEdge, ViewStores::Fields> {
public:
    THING_CLASS(FEViewLineEdge, FEViewEdge)

    float startParam = 0, endParam = 0;

    FEViewLineEdge() = default;
    FEViewLineEdge(std::int32_t number, Point* a, Point* b, float t0, float t1)
        : ViewThing(number, a, b), startParam(t0), endParam(t1) {}
    explicit FEViewLineEdge(std::istream& is);
    explicit FEViewLineEdge(std::streambuf& sb);

    std::ostream& storeFieldsText(std::ostream& os) const;
    void storeFieldsBinary(std::streambuf& sb) const;
    void readFromText(std::istream& is) override;
    void readFromBinary(std::streambuf& sb) override;

    Vec1f startParameter() const override { return Vec1f{startParam}; }
    Vec1f endParameter() const override { return Vec1f{endParam}; }
};

class FEViewLineCutAreaSegment : public ViewThing<FEViewLineCutAreaSegment, FEViewLineEdge> {
public:
    THING_CLASS(FEViewLineCutAreaSegment, FEViewLineEdge)

    PointOnArea first, second;

    FEViewLineCutAreaSegment() = default;
    FEViewLineCutAreaSegment(std::int32_t number, Area* area, float ta, float ua, float va, float tb, float ub,
                             float vb);
    // A copy whose ends were the original's own area points uses its own.
    FEViewLineCutAreaSegment(const FEViewLineCutAreaSegment& other);
    FEViewLineCutAreaSegment& operator=(const FEViewLineCutAreaSegment&) = delete;
    explicit FEViewLineCutAreaSegment(std::istream& is) : ViewThing(is) {}
    explicit FEViewLineCutAreaSegment(std::streambuf& sb) : ViewThing(sb) {}

    void readFromText(std::istream& is) override;
    void readFromBinary(std::streambuf& sb) override;

    Box1D valueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;
};

// Orders view objects for sorting: segments by start, then end parameter,
// before any other object; other objects by address.
int compareViewSegments(const Geometric* a, const Geometric* b);
