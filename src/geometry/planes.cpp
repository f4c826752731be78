// Planes in space and in the drawing plane.

#include "geometry/planes.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "geometry/binary_forms.h"
#include "geometry/single_precision.h"

ClassDesc& Plane3D::Class_Desc() { return Registered_Class_Desc(134); }
ClassDesc& Plane2D::Class_Desc() { return Registered_Class_Desc(135); }

namespace {

// q is a squared length. A zero-length axis gives the factor 0, so its parameter becomes 0 instead
// of a division by zero.
double inverse_square(double q) { return q > 0 ? 1 / q : 0; }

// v less its part along u: the second axis of a plane through three points.
template <class V>
V orthogonal_to(const V& v, const V& u) {
    // The result is perpendicular to u but not of unit length: u = (2, 0) and v = (3, 4) give (0,
    // 4).
    const V n = V::normalized(u);
    return v - dot(v, n) * n;
}

}  // namespace

// vAxis is computed from uAxis, so the class must declare uAxis first. p1 gets the parameters (1,
// 0); p2 gets t = 1, with s being its share along uAxis.
Plane3D::Plane3D(const Vec3f& o, const Vec3f& p1, const Vec3f& p2)
    : origin(o), uAxis(p1 - o), vAxis(orthogonal_to(p2 - o, uAxis)) {}

// The axes are taken as read, in the order the store functions write them, and are not made
// perpendicular again; project relies on them being so.
Plane3D::Plane3D(std::istream& is) { readEachText(is, origin, uAxis, vAxis); }
Plane3D::Plane3D(std::streambuf& sb) { readEachBinary(sb, origin, uAxis, vAxis); }

std::ostream& Plane3D::storeOnText(std::ostream& os) const {
    storeEachText(os, origin, uAxis, vAxis);
    return os;
}

void Plane3D::storeOnBinary(std::streambuf& sb) const { storeEachBinary(sb, origin, uAxis, vAxis); }

Box3D Plane3D::boundingBox() const {
    // Covers the four corners of the parallelogram for parameters 0 to 1. uAxis may have negative
    // components, so the first two corners can come in either order.
    Box3D b(origin, origin + uAxis, 0);
    b.normalize();
    b.extend(origin + vAxis);
    b.extend(origin + uAxis + vAxis);
    return b;
}

Vec3f Plane3D::normal(const UV&) const { return Vec3f::normalized(cross(uAxis, vAxis)); }

AreaFrame Plane3D::frame(const UV& uv) const { return {uAxis, vAxis, normal(uv)}; }

Vec3f Plane3D::pointAt(const UV& uv) const {
    const double s = uv[0], t = uv[1];
    return {fl(origin.x + s * uAxis.x + t * vAxis.x), fl(origin.y + s * uAxis.y + t * vAxis.y),
            fl(origin.z + s * uAxis.z + t * vAxis.z)};
}

// The origin drops out because only parameter differences count. The formula holds for axes at an
// angle as well.
float Plane3D::distance(const UV& a, const UV& b) const {
    const double ds = static_cast<double>(b[0]) - a[0], dt = static_cast<double>(b[1]) - a[1];
    const double x = ds * uAxis.x + dt * vAxis.x, y = ds * uAxis.y + dt * vAxis.y, z = ds * uAxis.z + dt * vAxis.z;
    return fl(std::sqrt(x * x + y * y + z * z));
}

// Each parameter comes from its own dot product, which is correct only for perpendicular axes, and
// is not limited to 0 to 1. With origin 0, uAxis (2, 0, 0), vAxis (0, 4, 0) and p = (1, 1, 3), uv
// is (0.5, 0.25) and the distance 3.
float Plane3D::project(const Vec3f& p, UV& uv) const {
    const Vec3f d = p - origin;
    const double s = dot(d, uAxis) * inverse_square(dot(uAxis, uAxis));
    const double t = dot(d, vAxis) * inverse_square(dot(vAxis, vAxis));
    uv = {fl(s), fl(t)};
    // Uses s and t in double, not the values stored in uv, to keep their rounding out of the
    // distance.
    const double x = d.x - s * uAxis.x - t * vAxis.x, y = d.y - s * uAxis.y - t * vAxis.y,
                 z = d.z - s * uAxis.z - t * vAxis.z;
    return fl(std::sqrt(x * x + y * y + z * z));
}

Plane2D::Plane2D(const Vec2f& o, const Vec2f& p1, const Vec2f& p2)
    : origin(o), uAxis(p1 - o), vAxis(orthogonal_to(p2 - o, uAxis)) {}

Plane2D::Plane2D(std::istream& is) { readEachText(is, origin, uAxis, vAxis); }
Plane2D::Plane2D(std::streambuf& sb) { readEachBinary(sb, origin, uAxis, vAxis); }

std::ostream& Plane2D::storeOnText(std::ostream& os) const {
    storeEachText(os, origin, uAxis, vAxis);
    return os;
}

void Plane2D::storeOnBinary(std::streambuf& sb) const { storeEachBinary(sb, origin, uAxis, vAxis); }

Box3D Plane2D::boundingBox() const {
    Box2D b(origin.x, origin.y, origin.x + uAxis.x, origin.y + uAxis.y, 0);
    b.normalize();
    const Vec2f v = origin + vAxis, uv = origin + uAxis + vAxis;
    b.extend(v.x, v.y);
    b.extend(uv.x, uv.y);
    // The plane lies at z = 0, so the box has no height.
    return Box3D({b.xmin, b.ymin, 0}, {b.xmax, b.ymax, 0}, b.empty);
}

AreaFrame Plane2D::frame(const UV& uv) const { return {tangentU(uv), tangentV(uv), Vec3f_Z_Axis}; }

Vec3f Plane2D::pointAt(const UV& uv) const {
    const double s = uv[0], t = uv[1];
    return {fl(origin.x + s * uAxis.x + t * vAxis.x), fl(origin.y + s * uAxis.y + t * vAxis.y), 0};
}

float Plane2D::distance(const UV& a, const UV& b) const {
    const double ds = static_cast<double>(b[0]) - a[0], dt = static_cast<double>(b[1]) - a[1];
    const double x = ds * uAxis.x + dt * vAxis.x, y = ds * uAxis.y + dt * vAxis.y;
    return fl(std::sqrt(x * x + y * y));
}

// p.z plays no part in the parameters but counts in the distance. With two nonzero perpendicular
// axes the x and y remainders vanish up to rounding, leaving the height of p above or below the
// drawing plane.
float Plane2D::project(const Vec3f& p, UV& uv) const {
    const Vec2f d = Vec2f{p.x, p.y} - origin;
    const double s = dot(d, uAxis) * inverse_square(dot(uAxis, uAxis));
    const double t = dot(d, vAxis) * inverse_square(dot(vAxis, vAxis));
    uv = {fl(s), fl(t)};
    const double x = origin.x + s * uAxis.x + t * vAxis.x - p.x, y = origin.y + s * uAxis.y + t * vAxis.y - p.y;
    return fl(std::sqrt(x * x + y * y + static_cast<double>(p.z) * p.z));
}
