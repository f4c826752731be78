/*
 * Declares surface patches that keep pointers to their corner points rather than coordinates of
 * their own, so neighbouring patches can share a corner. AreaSection adds edges and a corner count
 * to the general surface interface, and the space classes implement it for three and four corners.
 * The plane classes derive from the space ones, declare no fields and put point location and
 * segment cutting on top. A section is made from points the caller supplies or from a text or
 * binary stream, and the store methods write it in either form.
 */
#pragma once
// Flat pieces of a surface spanned by shared corner points: triangles
// (linear over the corners) and quadrilaterals (bilinear), in space and as
// plane forms with operations in the drawing plane.

#include <array>
#include <memory>
#include <span>

#include "geometry/curves.h"
#include "geometry/geometric.h"
#include "geometry/plane_params.h"
#include "geometry/points.h"

// A concrete section has to supply area, cornerCount and edgePoint besides whatever Area leaves
// open. Edges carry no shape of their own: edgeSegment hands out the address of one shared object,
// so a caller must not delete it or alter it for the sake of a single edge.
class AreaSection : public Area {
public:
    THING_CLASS(AreaSection, Area)

    virtual float area() const = 0;
    virtual std::int32_t cornerCount() const = 0;
    // The shape of every edge: the shared straight segment.
    virtual CurveSegment* edgeSegment() const { return &Origin_Segment; }
    // Surface parameters of the point at a along edge k (from 0).
    virtual UV edgePoint(std::int32_t k, float a) const = 0;
};

using AreaSectionRef = RefTyped<AreaSection>;

class Triangle3D : public Persistent<Triangle3D, AreaSection> {
public:
    THING_CLASS(Triangle3D, AreaSection)

    Triangle3D();
    // The three pointers are kept as given and read_ stays empty, so the points must outlive the
    // section. Null is not checked here.
    Triangle3D(Point* c1, Point* c2, Point* c3) : corners_{c1, c2, c3} {}
    explicit Triangle3D(std::istream& is);
    explicit Triangle3D(std::streambuf& sb);
    std::ostream& storeOnText(std::ostream& os) const override { return storeFieldsText(os); }
    void storeOnBinary(std::streambuf& sb) const override { storeFieldsBinary(sb); }
    std::ostream& storeFieldsText(std::ostream& os) const;
    void storeFieldsBinary(std::streambuf& sb) const;

    // Corner k of 1 … 3, else the origin point.
    Point* corner(std::int32_t k) const;

    Box3D boundingBox() const override;
    ValueIntegral valueIntegral(std::int32_t key, std::int32_t context) const override;
    Vec3f tangentU(const UV& uv) const override;
    Vec3f tangentV(const UV& uv) const override;
    Vec3f normal(const UV& uv) const override;
    AreaFrame frame(const UV& uv) const override;
    Vec3f pointAt(const UV& uv) const override;
    float distance(const UV& a, const UV& b) const override;
    float project(const Vec3f& p, UV& uv) const override;
    float valueAt(const UV& uv, VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;
    Vec3f vectorValueAt(const UV& uv, VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;
    float area() const override;
    std::int32_t cornerCount() const override { return 3; }
    UV edgePoint(std::int32_t k, float a) const override;

protected:
    // Plain pointers, which neither own the points nor keep them alive.
    std::array<Point*, 3> corners_;
    // Shared rather than unique, so copies of a section can hold the same owner, which lives until
    // the last of them goes.
    std::shared_ptr<ThingOwner> read_;
};

class Triangle2D : public Persistent<Triangle2D, Triangle3D> {
public:
    THING_CLASS(Triangle2D, Triangle3D)
    using Persistent<Triangle2D, Triangle3D>::Persistent;
    // The using-declaration above does not bring in a base's default constructor, so it is spelled
    // out.
    Triangle2D() = default;

    // Whether the point lies in the triangle (x and y), and its parameters.
    bool paramsOfPoint(const Vec2f& point, Vec2f* out) const;
    // A straight segment meets a triangle in one stretch at most, so a single entry and exit pair
    // is enough for the result.
    bool cutSegment(const Vec2f& p, const Vec2f& q, float* entry, Vec2f* stEntry, float* exit, Vec2f* stExit) const;
    bool cutSegmentRecord(const Vec2f& p, const Vec2f& q, TriangleCut* out, std::int32_t mode) const;

private:
    std::array<Vec2f, 3> plane() const;
};

// Unlike Triangle3D, this class declares no normal, frame or distance, so those calls reach the
// inherited versions.
class Quadrilateral3D : public Persistent<Quadrilateral3D, AreaSection> {
public:
    THING_CLASS(Quadrilateral3D, AreaSection)

    Quadrilateral3D();
    Quadrilateral3D(Point* c1, Point* c2, Point* c3, Point* c4) : corners_{c1, c2, c3, c4} {}
    explicit Quadrilateral3D(std::istream& is);
    explicit Quadrilateral3D(std::streambuf& sb);
    std::ostream& storeOnText(std::ostream& os) const override { return storeFieldsText(os); }
    void storeOnBinary(std::streambuf& sb) const override { storeFieldsBinary(sb); }
    std::ostream& storeFieldsText(std::ostream& os) const;
    void storeFieldsBinary(std::streambuf& sb) const;

    Point* corner(std::int32_t k) const;

    Box3D boundingBox() const override;
    ValueIntegral valueIntegral(std::int32_t key, std::int32_t context) const override;
    Vec3f tangentU(const UV& uv) const override;
    Vec3f tangentV(const UV& uv) const override;
    Vec3f pointAt(const UV& uv) const override;
    float project(const Vec3f& p, UV& uv) const override;
    float valueAt(const UV& uv, VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;
    Vec3f vectorValueAt(const UV& uv, VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;
    float area() const override;
    std::int32_t cornerCount() const override { return 4; }
    UV edgePoint(std::int32_t k, float a) const override;

protected:
    std::array<Point*, 4> corners_;
    std::shared_ptr<ThingOwner> read_;
};

class Quadrilateral2D : public Persistent<Quadrilateral2D, Quadrilateral3D> {
public:
    THING_CLASS(Quadrilateral2D, Quadrilateral3D)
    using Persistent<Quadrilateral2D, Quadrilateral3D>::Persistent;
    Quadrilateral2D() = default;

    bool paramsOfPoint(const Vec2f& point, Vec2f* out) const;
    // The pieces of the segment inside, as cutSegmentQuad2D.
    std::int32_t cutSegment(const Vec2f& p, const Vec2f& q, std::span<TriangleCut> out, std::int32_t mode) const;

private:
    // Returned by value: the array is a snapshot that does not follow later moves of the corner
    // points.
    std::array<Vec2f, 4> plane() const;
};
