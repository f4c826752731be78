#pragma once
// The surface elements of a result view: triangles and quadrilaterals whose
// corners are shared points of the view, with a number, an owning part and
// an index. Area elements keep the surface parameters of each corner. A
// quadrilateral owns a centre point in the middle of its own parameter
// square (never stored; every construction, copy and read makes a new one).
//
// Text form: the number (quoted) and a line feed, the corners as shared
// objects, the index and a line feed, then (area elements) u and v of each
// corner, one corner a line.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>

#include "geometry/area_sections.h"
#include "views/view_parts.h"

template <class Self, class Geo>
class ViewElement : public ViewThing<Self, DescribedGeometric<FEViewObjectDesc, Geo>> {
    using Described = ViewThing<Self, DescribedGeometric<FEViewObjectDesc, Geo>>;

public:
    std::uint32_t index = 0;

    ViewElement() = default;
    explicit ViewElement(std::istream& is) : Described(is) {
        if (is.good()) is >> index;
    }
    explicit ViewElement(std::streambuf& sb) : Described(sb) {
        binReadUInt(sb, index);
    }
    template <class... Corners>
    ViewElement(std::int32_t number, std::uint32_t idx, Corners... corners)
        : Described(number, corners...), index(idx) {}

    std::ostream& storeOnText(std::ostream& os) const override { return storeElementText(os); }
    void storeOnBinary(std::streambuf& sb) const override { storeElementBinary(sb); }
    std::ostream& storeElementText(std::ostream& os) const {
        FEViewObjectDesc::storeFieldsText(os);
        Geo::storeFieldsText(os);
        return os << index << '\n';
    }
    void storeElementBinary(std::streambuf& sb) const {
        FEViewObjectDesc::storeFieldsBinary(sb);
        Geo::storeFieldsBinary(sb);
        binWriteUInt(sb, index);
    }

    bool showInfo(std::int32_t mode, InfoRequest* request) override {
        Geo::showInfo(mode, request);
        return true;
    }

protected:
    void assignElement(const ViewElement& fresh) {
        static_cast<FEViewObjectDesc&>(*this) = fresh;
        this->corners_ = fresh.corners_;
        this->read_ = fresh.read_;
        index = fresh.index;
    }
};

// A quadrilateral's own centre: the point at (0.5, 0.5) of its parameters.
template <class Self, class Geo>
class ViewQuadElement : public ViewElement<Self, Geo> {
public:
    ViewQuadElement() { makeCentre(); }
    ViewQuadElement(const ViewQuadElement& other) : ViewElement<Self, Geo>(other) { makeCentre(); }
    // Takes only the index; the target gets a new centre.
    ViewQuadElement& operator=(const ViewQuadElement& other) {
        if (this == &other) return *this;
        this->index = other.index;
        makeCentre();
        return *this;
    }
    explicit ViewQuadElement(std::istream& is) : ViewElement<Self, Geo>(is) { makeCentre(); }
    explicit ViewQuadElement(std::streambuf& sb) : ViewElement<Self, Geo>(sb) { makeCentre(); }
    ViewQuadElement(std::int32_t number, Point* a, Point* b, Point* c, Point* d, std::uint32_t idx)
        : ViewElement<Self, Geo>(number, idx, a, b, c, d) {
        makeCentre();
    }

    const PointOnArea* centre() const { return centre_.get(); }

protected:
    void makeCentre() { centre_ = std::make_unique<PointOnArea>(this, UV{0.5f, 0.5f}); }
    void readQuad(const ViewQuadElement& fresh) {
        this->assignElement(fresh);
        makeCentre();
    }

private:
    std::unique_ptr<PointOnArea> centre_;
};

class FEViewTri3D : public ViewElement<FEViewTri3D, Triangle3D> {
public:
    THING_CLASS(FEViewTri3D, Triangle3D)
    using ViewElement::ViewElement;
    FEViewTri3D() = default;
    void readFromText(std::istream& is) override { assignElement(FEViewTri3D(is)); }
    void readFromBinary(std::streambuf& sb) override { assignElement(FEViewTri3D(sb)); }
};

class FEViewTri2D : public ViewElement<FEViewTri2D, Triangle2D> {
public:
    THING_CLASS(FEViewTri2D, Triangle2D)
    using ViewElement::ViewElement;
    FEViewTri2D() = default;
    void readFromText(std::istream& is) override { assignElement(FEViewTri2D(is)); }
    void readFromBinary(std::streambuf& sb) override { assignElement(FEViewTri2D(sb)); }
};

class FEViewQuad3D : public ViewQuadElement<FEViewQuad3D, Quadrilateral3D> {
public:
    THING_CLASS(FEViewQuad3D, Quadrilateral3D)
    using ViewQuadElement::ViewQuadElement;
    FEViewQuad3D() = default;
    void readFromText(std::istream& is) override { readQuad(FEViewQuad3D(is)); }
    void readFromBinary(std::streambuf& sb) override { readQuad(FEViewQuad3D(sb)); }
};

class FEViewQuad2D : public ViewQuadElement<FEViewQuad2D, Quadrilateral2D> {
public:
    THING_CLASS(FEViewQuad2D, Quadrilateral2D)
    using ViewQuadElement::ViewQuadElement;
    FEViewQuad2D() = default;
    void readFromText(std::istream& is) override { readQuad(FEViewQuad2D(is)); }
    void readFromBinary(std::streambuf& sb) override { readQuad(FEViewQuad2D(sb)); }
};

// Corner parameters of area elements, in corner order.
template <std::size_t N>
struct CornerUV {
    std::array<Vec2f, N> uv{};

    void store(std::ostream& os) const;
    void read(std::istream& is);
    void store(std::streambuf& sb) const;
    void read(std::streambuf& sb);
};

class FEViewAreaTri3D : public ViewThing<FEViewAreaTri3D, FEViewTri3D> {
public:
    THING_CLASS(FEViewAreaTri3D, FEViewTri3D)

    FEViewAreaTri3D() = default;
    explicit FEViewAreaTri3D(std::istream& is);
    explicit FEViewAreaTri3D(std::streambuf& sb);

    std::ostream& storeOnText(std::ostream& os) const override;
    void storeOnBinary(std::streambuf& sb) const override;
    void readFromText(std::istream& is) override;
    void readFromBinary(std::streambuf& sb) override;

    virtual Vec2f cornerUV1() const { return cornerUV.uv[0]; }
    virtual Vec2f cornerUV2() const { return cornerUV.uv[1]; }
    virtual Vec2f cornerUV3() const { return cornerUV.uv[2]; }

    CornerUV<3> cornerUV;
};

class FEViewAreaQuad3D : public ViewThing<FEViewAreaQuad3D, FEViewQuad3D> {
public:
    THING_CLASS(FEViewAreaQuad3D, FEViewQuad3D)

    FEViewAreaQuad3D() = default;
    explicit FEViewAreaQuad3D(std::istream& is);
    explicit FEViewAreaQuad3D(std::streambuf& sb);

    std::ostream& storeOnText(std::ostream& os) const override;
    void storeOnBinary(std::streambuf& sb) const override;
    void readFromText(std::istream& is) override;
    void readFromBinary(std::streambuf& sb) override;

    virtual Vec2f cornerUV1() const { return cornerUV.uv[0]; }
    virtual Vec2f cornerUV2() const { return cornerUV.uv[1]; }
    virtual Vec2f cornerUV3() const { return cornerUV.uv[2]; }
    virtual Vec2f cornerUV4() const { return cornerUV.uv[3]; }

    CornerUV<4> cornerUV;
};
