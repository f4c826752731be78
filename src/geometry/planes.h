#pragma once
// Unbounded planes: a plane in space and the x–y plane of a drawing, each an
// origin and two axes; (s, t) names the point origin + s·u + t·v.

#include "geometry/geometric.h"

class Plane3D : public Persistent<Plane3D, Area> {
public:
    THING_CLASS(Plane3D, Area)
    Vec3f origin, uAxis{1, 0, 0}, vAxis{0, 1, 0};

    Plane3D() = default;
    // The plane through o with u = p1 − o and v = p2 − o made orthogonal to u.
    Plane3D(const Vec3f& o, const Vec3f& p1, const Vec3f& p2);
    explicit Plane3D(std::istream& is);
    explicit Plane3D(std::streambuf& sb);
    std::ostream& storeOnText(std::ostream& os) const override;
    void storeOnBinary(std::streambuf& sb) const override;

    std::int32_t dimension() const override { return 3; }
    Box3D boundingBox() const override;
    Vec3f tangentU(const UV&) const override { return uAxis; }
    Vec3f tangentV(const UV&) const override { return vAxis; }
    Vec3f normal(const UV& uv) const override;
    AreaFrame frame(const UV& uv) const override;
    Vec3f pointAt(const UV& uv) const override;
    float distance(const UV& a, const UV& b) const override;
    float project(const Vec3f& p, UV& uv) const override;
};

class Plane2D : public Persistent<Plane2D, Area> {
public:
    THING_CLASS(Plane2D, Area)
    Vec2f origin, uAxis{1, 0}, vAxis{0, 1};

    Plane2D() = default;
    Plane2D(const Vec2f& o, const Vec2f& p1, const Vec2f& p2);
    explicit Plane2D(std::istream& is);
    explicit Plane2D(std::streambuf& sb);
    std::ostream& storeOnText(std::ostream& os) const override;
    void storeOnBinary(std::streambuf& sb) const override;

    std::int32_t dimension() const override { return 2; }
    Box3D boundingBox() const override;
    Vec3f tangentU(const UV&) const override { return {uAxis.x, uAxis.y, 0}; }
    Vec3f tangentV(const UV&) const override { return {vAxis.x, vAxis.y, 0}; }
    Vec3f normal(const UV&) const override { return Vec3f_Z_Axis; }
    AreaFrame frame(const UV& uv) const override;
    Vec3f pointAt(const UV& uv) const override;
    float distance(const UV& a, const UV& b) const override;
    float project(const Vec3f& p, UV& uv) const override;
};

// The default area of a point on an area.
extern Plane2D Default_Plane2D;
// Further static planes, built before the default one: a second x–y plane,
// the y–z plane (u = y, v = z) and the z–x plane (u = z, v = x).
extern Plane2D Second_XY_Plane2D;
extern Plane3D YZ_Plane3D;
extern Plane3D ZX_Plane3D;
