#pragma once
// Points: coordinates in the plane and in space, and points given by surface
// parameters on an area. Segments, triangles and quadrilaterals refer to
// their points and never own them.

#include <memory>

#include "geometry/geometric.h"

class Point : public Geometric {
public:
    THING_CLASS(Point, Geometric)

    std::int32_t topologicalDimension() const override { return 0; }
    Box3D boundingBox() const override;
    float value(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;
    Vec3f vectorValue(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;
    Box1D valueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;
    Box3D vectorValueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;

    virtual Vec3f position() const = 0;
    virtual Frame3f frame() const { return {Vec3f_X_Axis, Vec3f_Y_Axis, Vec3f_Z_Axis}; }
    virtual Box2D boundingBox2D() const;
    virtual Vec2f position2D() const;
    virtual Frame2f frame2D() const;
    virtual float distanceTo(const Vec3f& p) const;
    // The point's own value; the status is left as the caller set it.
    virtual float pointValue(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const;
    virtual Vec3f pointVectorValue(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const;
    virtual Vec3f mappedPosition() const { return mapPoint(position()); }
};

class Point2D : public Persistent<Point2D, Point> {
public:
    THING_CLASS(Point2D, Point)
    float x = 0, y = 0;

    Point2D() = default;
    Point2D(float px, float py) : x(px), y(py) {}
    explicit Point2D(std::istream& is);
    explicit Point2D(std::streambuf& sb);
    std::ostream& storeOnText(std::ostream& os) const override;
    void storeOnBinary(std::streambuf& sb) const override;

    std::int32_t dimension() const override { return 2; }
    // (x, y, 0) through the current transform.
    Vec3f position() const override;
};

class Point3D : public Persistent<Point3D, Point> {
public:
    THING_CLASS(Point3D, Point)
    Vec3f coords;

    Point3D() = default;
    explicit Point3D(const Vec3f& c) : coords(c) {}
    explicit Point3D(std::istream& is);
    explicit Point3D(std::streambuf& sb);
    std::ostream& storeOnText(std::ostream& os) const override;
    void storeOnBinary(std::streambuf& sb) const override;

    std::int32_t dimension() const override { return 3; }
    Vec3f position() const override;
};

class PointOnArea : public Persistent<PointOnArea, Point> {
public:
    THING_CLASS(PointOnArea, Point)
    float u = 0, v = 0;
    Area* area;  // not owned

    PointOnArea();
    PointOnArea(Area* a, const UV& uv) : u(uv[0]), v(uv[1]), area(a) {}
    explicit PointOnArea(std::istream& is);
    explicit PointOnArea(std::streambuf& sb);
    std::ostream& storeOnText(std::ostream& os) const override;
    void storeOnBinary(std::streambuf& sb) const override;

    std::int32_t dimension() const override;
    float value(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;
    Vec3f position() const override;
    float pointValue(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;
    Vec3f pointVectorValue(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;

private:
    // Objects this point created when it was read (its area among them).
    std::shared_ptr<ThingOwner> read_;
};

using PointRef = RefTyped<Point>;

// The shared default points: the origin (default end and corner of
// segments, triangles and quadrilaterals) and the default point on an area.
extern Point3D Origin_Point;
extern PointOnArea Default_PointOnArea;
// A second static point at the origin.
extern Point3D Second_Origin_Point;
