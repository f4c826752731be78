// Intervals and boxes: corners, mapping through transforms, stream forms.

#include "geometry/boxes.h"

#include <cmath>
#include <istream>
#include <ostream>

namespace {

template <class Box, class P>
Box with_point_intersection(Box b, const P& p) {
    if (b.empty) {
        // The box may be flagged empty while its coordinates still hold old values; this puts them
        // to 0.
        b.setEmptyValue();
        return b;
    }
    b.intersectPointAt(p);
    return b;
}

template <class Box, class P>
Box with_point_union(Box b, const P& p) {
    // An empty box becomes the point alone: joined with 3 it gives [3, 3], with no trace of its
    // former coordinates.
    b.extendAt(p);
    b.empty = 0;
    return b;
}

void read_flag(std::istream& is, std::uint8_t& empty) {
    // The flag is read as an int because extraction into a uint8_t takes a character: the text 0
    // would arrive as 48 and count as empty. On a stream that has already failed, flag stays 0 and
    // the box is marked non-empty, so the caller has to check the stream before relying on the
    // box.
    int flag = 0;
    is >> flag;
    empty = flag != 0 ? 1 : 0;
}

}  // namespace

// ---- Box1D ---------------------------------------------------------------

void Box1D::setFromCorners(const std::array<float, 2>& c) {
    // Sorting the two ends keeps lo <= hi after a map that reverses them. The flag is left alone,
    // so the callers here test empty first.
    lo = std::min(c[0], c[1]);
    hi = std::max(c[0], c[1]);
}

void Box1D::transform(const Transform1D& t) {
    if (empty) return;
    setFromCorners({t.apply(lo), t.apply(hi)});
}

void Box1D::place(const Placement1D& p) {
    if (empty) return;
    Vec1f a{lo}, b{hi};
    a.place(p);
    b.place(p);
    setFromCorners({a.x, b.x});
}

void Box1D::rotate(const Rotation1D& r) {
    if (empty) return;
    // A mirror turns [2, 5] into the ends -2 and -5, which setFromCorners stores as [-5, -2].
    // Without a mirror nothing changes.
    if (r.mirrors()) setFromCorners({-lo, -hi});
}

void Box1D::rotateBy(double angle) {
    if (empty) return;
    if (angle < 0) setFromCorners({-lo, -hi});
}

Box1D Box1D::intersectionWithPoint(const Box1D& b, float p) {
    return with_point_intersection(b, std::array<float, 1>{p});
}
Box1D Box1D::unionWithPoint(const Box1D& b, float p) { return with_point_union(b, std::array<float, 1>{p}); }

void Box1D::storeText(std::ostream& os) const {
    os << static_cast<double>(lo) << '\n' << static_cast<double>(hi) << '\n' << (empty ? 1 : 0) << '\n';
}
void Box1D::readText(std::istream& is) {
    is >> lo >> hi;
    read_flag(is, empty);
}

// ---- Box2D ---------------------------------------------------------------

std::array<Vec2f, 4> Box2D::corners() const {
    // Runs round the rectangle from the lower corner, so neighbours in the array share an edge.
    return {Vec2f{xmin, ymin}, Vec2f{xmax, ymin}, Vec2f{xmax, ymax}, Vec2f{xmin, ymax}};
}

void Box2D::setFromCorners(const std::array<Vec2f, 4>& c) {
    std::array<std::array<float, 2>, 4> p{};
    for (std::size_t i = 0; i < 4; ++i) p[i] = {c[i].x, c[i].y};
    setFromPoints(p);
}

namespace {

// Moves the four corners and takes the box around them. For an affine map this encloses the whole
// image, but rotation makes the box grow: a 1 by 1 box turned by 45 degrees becomes about 1.41 by
// 1.41, and turning that back gives 2 by 2, not the first box.
template <class F>
void map_corners(Box2D& b, F map) {
    if (b.empty) return;
    auto c = b.corners();
    for (Vec2f& v : c) map(v);
    b.setFromCorners(c);
}

template <class F>
void map_corners(Box3D& b, F map) {
    if (b.empty) return;
    auto c = b.corners();
    for (Vec3f& v : c) map(v);
    b.setFromCorners(c);
}

}  // namespace

void Box2D::transform(const Transform2D& t) {
    map_corners(*this, [&](Vec2f& v) { t.applyInPlace(v); });
}
void Box2D::place(const Placement2D& p) {
    map_corners(*this, [&](Vec2f& v) { v.place(p); });
}
void Box2D::rotate(const Rotation2D& r) {
    map_corners(*this, [&](Vec2f& v) { r.rotate(v); });
}
void Box2D::rotateBy(double angle) { rotate(Rotation2D::fromAngle(angle)); }

Box2D Box2D::intersectionWithPoint(const Box2D& b, float x, float y) {
    return with_point_intersection(b, std::array<float, 2>{x, y});
}
Box2D Box2D::unionWithPoint(const Box2D& b, float x, float y) {
    return with_point_union(b, std::array<float, 2>{x, y});
}

void Box2D::storeText(std::ostream& os) const {
    os << static_cast<double>(xmin) << ' ' << static_cast<double>(ymin) << '\n'
       << static_cast<double>(xmax) << ' ' << static_cast<double>(ymax) << '\n'
       << (empty ? 1 : 0) << '\n';
}
// Extraction skips white space, so the line breaks and blanks of storeText do not matter, only the
// order of the values.
void Box2D::readText(std::istream& is) {
    is >> xmin >> ymin >> xmax >> ymax;
    read_flag(is, empty);
}

// ---- Box3D ---------------------------------------------------------------

std::array<Vec3f, 8> Box3D::corners() const {
    // The four corners at zmin come first, then the four at zmax in the same order, so entries i
    // and i + 4 differ only in z.
    return {Vec3f{xmin, ymin, zmin}, Vec3f{xmax, ymin, zmin}, Vec3f{xmax, ymax, zmin}, Vec3f{xmin, ymax, zmin},
            Vec3f{xmin, ymin, zmax}, Vec3f{xmax, ymin, zmax}, Vec3f{xmax, ymax, zmax}, Vec3f{xmin, ymax, zmax}};
}

void Box3D::setFromCorners(const std::array<Vec3f, 8>& c) {
    std::array<std::array<float, 3>, 8> p{};
    for (std::size_t i = 0; i < 8; ++i) p[i] = {c[i].x, c[i].y, c[i].z};
    setFromPoints(p);
}

void Box3D::transform(const Transform3D& t) {
    map_corners(*this, [&](Vec3f& v) { t.applyInPlace(v); });
}
void Box3D::place(const Placement3D& p) {
    map_corners(*this, [&](Vec3f& v) { v = p.apply(v); });
}
void Box3D::rotate(const Quaternion& q) {
    map_corners(*this, [&](Vec3f& v) { q.rotate(v); });
}
void Box3D::rotateX(double angle) {
    // The test spares building the quaternion; rotate would leave an empty box alone anyway.
    if (!empty) rotate(Quaternion::fromAxisAngle(Vec3f_X_Axis, angle));
}
void Box3D::rotateY(double angle) {
    if (!empty) rotate(Quaternion::fromAxisAngle(Vec3f_Y_Axis, angle));
}
void Box3D::rotateZ(double angle) {
    if (!empty) rotate(Quaternion::fromAxisAngle(Vec3f_Z_Axis, angle));
}

Box3D Box3D::intersectionWithPoint(const Box3D& b, const Vec3f& p) {
    return with_point_intersection(b, std::array<float, 3>{p.x, p.y, p.z});
}
Box3D Box3D::unionWithPoint(const Box3D& b, const Vec3f& p) {
    return with_point_union(b, std::array<float, 3>{p.x, p.y, p.z});
}

float Box3D::maxExtent() const {
    if (empty) return 0;
    // The 0 in the list keeps the result from going negative when bounds are reversed but the flag
    // is not set.
    return std::max({xmax - xmin, ymax - ymin, zmax - zmin, 0.0f});
}

void Box3D::storeText(std::ostream& os) const {
    Vec3f{xmin, ymin, zmin}.storeText(os);
    Vec3f{xmax, ymax, zmax}.storeText(os);
    os << (empty ? 1 : 0) << '\n';
}
void Box3D::readText(std::istream& is) {
    is >> xmin >> ymin >> zmin >> xmax >> ymax >> zmax;
    read_flag(is, empty);
}

// ---- ShortBox2D ----------------------------------------------------------

std::array<std::array<std::int16_t, 2>, 4> ShortBox2D::corners() const {
    return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
}

ShortBox2D ShortBox2D::intersectionWithPoint(const ShortBox2D& b, std::int16_t x, std::int16_t y) {
    return with_point_intersection(b, std::array<std::int16_t, 2>{x, y});
}
ShortBox2D ShortBox2D::unionWithPoint(const ShortBox2D& b, std::int16_t x, std::int16_t y) {
    return with_point_union(b, std::array<std::int16_t, 2>{x, y});
}

void ShortBox2D::storeText(std::ostream& os) const {
    // The int16_t coordinates print as numbers as they stand, but the uint8_t flag would print as
    // a character, hence the choice between the ints 1 and 0.
    os << x0 << ' ' << y0 << '\n' << x1 << ' ' << y1 << '\n' << (empty ? 1 : 0) << '\n';
}
void ShortBox2D::readText(std::istream& is) {
    is >> x0 >> y0 >> x1 >> y1;
    read_flag(is, empty);
}
