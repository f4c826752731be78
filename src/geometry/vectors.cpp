// Single-precision vectors: normalising, angles, triangle areas, rotations
// about the axes and the text forms.

#include "geometry/vectors.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "geometry/transforms.h"

namespace {

float f(double v) { return static_cast<float>(v); }

// Scales v to unit length; a vector of squared length 0 (or not a number)
// becomes the x axis of its type.
template <class V>
void normalize_vector(V& v, const V& xAxis) {
    const double q = dot(v, v);
    if (!(q != 0) || std::isnan(q)) {
        v = xAxis;
        return;
    }
    const double k = 1 / std::sqrt(q);
    v = k * v;
}

}  // namespace

double length(const Vec3f& a) { return std::sqrt(dot(a, a)); }

Vec1f sign(const Vec1f& v) { return {v.x < 0 ? -1.0f : 1.0f}; }

void Vec1f::transform(const Transform1D& t) { x = t.apply(x); }

void Vec1f::place(const Placement1D& p) {
    double v = static_cast<double>(x) * p.scale;
    if (p.orientation.mirrors()) v = -v;
    x = f(v + p.offset);
}

void Vec1f::rotate(const Rotation1D& r) {
    if (r.mirrors()) x = -x;
}

void Vec2f::rotate(float c, float s) {
    const double nx = static_cast<double>(c) * x - static_cast<double>(s) * y;
    const double ny = static_cast<double>(s) * x + static_cast<double>(c) * y;
    x = f(nx);
    y = f(ny);
}

void Vec2f::transform(const Transform2D& t) { t.applyInPlace(*this); }

void Vec2f::place(const Placement2D& p) {
    x = f(static_cast<double>(x) * p.scale);
    y = f(static_cast<double>(y) * p.scale);
    p.rotation.rotate(*this);
    x += p.offset.x;
    y += p.offset.y;
}

void Vec2f::rotate(const Rotation2D& r) { r.rotate(*this); }

void Vec2f::normalize() { normalize_vector(*this, Vec2f_X_Axis); }

Vec2f Vec2f::normalized(const Vec2f& v) {
    Vec2f r = v;
    r.normalize();
    return r;
}

void Vec3f::rotateX(float c, float s) {
    const double ny = static_cast<double>(c) * y - static_cast<double>(s) * z;
    const double nz = static_cast<double>(s) * y + static_cast<double>(c) * z;
    y = f(ny);
    z = f(nz);
}

void Vec3f::rotateY(float c, float s) {
    const double nz = static_cast<double>(c) * z - static_cast<double>(s) * x;
    const double nx = static_cast<double>(s) * z + static_cast<double>(c) * x;
    z = f(nz);
    x = f(nx);
}

void Vec3f::rotateZ(float c, float s) {
    const double nx = static_cast<double>(c) * x - static_cast<double>(s) * y;
    const double ny = static_cast<double>(s) * x + static_cast<double>(c) * y;
    x = f(nx);
    y = f(ny);
}

void Vec3f::transform(const Transform3D& t) { t.applyInPlace(*this); }

void Vec3f::place(const Placement3D& p) { *this = p.apply(*this); }

void Vec3f::rotate(const Quaternion& q) { q.rotate(*this); }

void Vec3f::normalize() { normalize_vector(*this, Vec3f_X_Axis); }

Vec3f Vec3f::normalized(const Vec3f& v) {
    Vec3f r = v;
    r.normalize();
    return r;
}

float triangleArea2D(const Vec2f& a, const Vec2f& b, const Vec2f& c) {
    return f((static_cast<double>(b.x - a.x) * (c.y - a.y) + static_cast<double>(b.y - a.y) * (a.x - c.x)) / 2);
}

float cross2DHalf(const Vec2f& a, const Vec2f& b) {
    return f((static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x) / 2);
}

float angle2D(const Vec2f& u, const Vec2f& v) {
    const double s = static_cast<double>(u.x) * v.y - static_cast<double>(u.y) * v.x;
    const double c = dot(u, v);
    if (s == 0 && c == 0) return 0;
    return f(std::atan2(s, c));
}

float angle3D(const Vec3f& u, const Vec3f& v) {
    const double d = dot(u, v);
    const double p = dot(u, u) * dot(v, v);
    const double s = std::sqrt(std::fabs(p - d * d));
    if (d == 0 && s == 0) return 0;
    return f(std::atan2(s, d));
}

float triangleArea3D(const Vec3f& a, const Vec3f& b, const Vec3f& c) {
    const Vec3f n = cross(b - a, c - a);
    const double q = dot(n, n);
    if (q == 0) return 0;
    return f(0.5 * std::sqrt(q));
}

void Vec1f::storeText(std::ostream& os) const { os << static_cast<double>(x) << '\n'; }
void Vec1f::readText(std::istream& is) { is >> x; }
void Vec2f::storeText(std::ostream& os) const {
    os << static_cast<double>(x) << ' ' << static_cast<double>(y) << '\n';
}
void Vec2f::readText(std::istream& is) { is >> x >> y; }
void Vec3f::storeText(std::ostream& os) const {
    os << static_cast<double>(x) << ' ' << static_cast<double>(y) << ' ' << static_cast<double>(z) << '\n';
}
void Vec3f::readText(std::istream& is) { is >> x >> y >> z; }
