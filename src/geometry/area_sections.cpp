// Triangles and quadrilaterals of shared corner points.

#include "geometry/area_sections.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "geometry/single_precision.h"
#include "objects/streams.h"

// Keeps three or four pointers to points that may be shared with other objects, and computes
// positions, tangents, areas and interpolated values from them at call time, so moving a point
// shows in the next result. A point on the area is addressed by a parameter pair, with (0, 0) at
// the first corner. Values go through one gathering step that stops at the first corner without a
// value; only a full set is interpolated or integrated. Reading puts Origin_Point in place of an
// unusable corner, so later code follows the pointers without null checks. The planar variants
// flatten the corners to 2D first and leave the solving to plane geometry helpers.
ClassDesc& AreaSection::Class_Desc() { return Registered_Class_Desc(140); }
ClassDesc& Triangle3D::Class_Desc() { return Registered_Class_Desc(144); }
ClassDesc& Triangle2D::Class_Desc() { return Registered_Class_Desc(145); }
ClassDesc& Quadrilateral3D::Class_Desc() { return Registered_Class_Desc(150); }
ClassDesc& Quadrilateral2D::Class_Desc() { return Registered_Class_Desc(151); }

namespace {

template <std::size_t N>
void read_corners_text(std::istream& is, std::array<Point*, N>& corners, ThingOwner& owner) {
    for (Point*& c : corners) {
        Thing* t = readObjectTextShared(is, owner);
        Point* p = t ? checked_thing_cast<Point>(t) : nullptr;
        // A null object or a failed cast still leaves a usable pointer here, which the geometry
        // methods rely on because they dereference corners unchecked.
        c = p ? p : &Origin_Point;
    }
}

template <std::size_t N>
void read_corners_binary(std::streambuf& sb, std::array<Point*, N>& corners, ThingOwner& owner) {
    // Corners carry no index in the stream; their position in it alone decides which corner they
    // become, so this order must match storeFieldsBinary.
    for (Point*& c : corners) {
        Thing* t = readObjectBinaryShared(sb, owner);
        Point* p = t ? checked_thing_cast<Point>(t) : nullptr;
        c = p ? p : &Origin_Point;
    }
}

template <std::size_t N>
Box3D corner_box(const std::array<Point*, N>& corners) {
    // The first two corners can lie in any order along each axis, so the box is normalized before
    // the remaining corners extend it.
    Box3D b(corners[1]->position(), corners[0]->position(), 0);
    b.normalize();
    for (std::size_t i = 2; i < N; ++i) b.extend(corners[i]->position());
    return b;
}

// The corners' values in corner order; false (status as the failing corner
// left it) when one has none.
template <std::size_t N, class Get, class V>
bool corner_values(const std::array<Point*, N>& corners, VALUE_STATUS* status, Get get, std::array<V, N>& out) {
    // Stops at the first corner without a value, leaving later entries of out untouched; callers
    // must not use out after false.
    for (std::size_t i = 0; i < N; ++i) {
        out[i] = get(corners[i], status);
        // The status is read after each call, so it must point to a real variable; the value
        // methods pass a local one when their caller gives null.
        if (*status != Value_Present) return false;
    }
    return true;
}

}  // namespace

// ---- Triangle3D ----------------------------------------------------------

Triangle3D::Triangle3D() : corners_{&Origin_Point, &Origin_Point, &Origin_Point} {}

Triangle3D::Triangle3D(std::istream& is)
    : corners_{&Origin_Point, &Origin_Point, &Origin_Point}, read_(std::make_shared<ThingOwner>()) {
    // The owner is created in the initializer list because it is dereferenced here.
    read_corners_text(is, corners_, *read_);
}

Triangle3D::Triangle3D(std::streambuf& sb)
    : corners_{&Origin_Point, &Origin_Point, &Origin_Point}, read_(std::make_shared<ThingOwner>()) {
    read_corners_binary(sb, corners_, *read_);
}

std::ostream& Triangle3D::storeFieldsText(std::ostream& os) const {
    // Writes the corners in index order with no count, so the reader has to know from the class
    // that three follow.
    for (const Point* c : corners_) storeObjectTextShared(os, c);
    return os;
}

void Triangle3D::storeFieldsBinary(std::streambuf& sb) const {
    for (const Point* c : corners_) storeObjectBinaryShared(sb, c);
}

Point* Triangle3D::corner(std::int32_t k) const {
    // Corner numbers start at 1, while edgePoint counts edges from 0. A number outside 1 to 3
    // yields Origin_Point instead of null.
    return k >= 1 && k <= 3 ? corners_[static_cast<std::size_t>(k - 1)] : &Origin_Point;
}

Box3D Triangle3D::boundingBox() const { return corner_box(corners_); }

Vec3f Triangle3D::tangentU(const UV&) const { return corners_[1]->position() - corners_[0]->position(); }
Vec3f Triangle3D::tangentV(const UV&) const { return corners_[2]->position() - corners_[0]->position(); }
// The direction follows the corner order: swapping the second and third corner turns the normal
// round.
Vec3f Triangle3D::normal(const UV& uv) const { return Vec3f::normalized(cross(tangentU(uv), tangentV(uv))); }
AreaFrame Triangle3D::frame(const UV& uv) const {
    const Vec3f e1 = tangentU(uv), e2 = tangentV(uv);
    // Only the normal has unit length; the two tangents keep the lengths of the edges they come
    // from.
    return {e1, e2, Vec3f::normalized(cross(e1, e2))};
}

Vec3f Triangle3D::pointAt(const UV& uv) const {
    const Vec3f c1 = corners_[0]->position();
    const Vec3f e1 = corners_[1]->position() - c1, e2 = corners_[2]->position() - c1;
    // The parameters are not clamped, so a pair outside the triangle gives a point of its plane
    // beyond the edges. (1, 0) gives the second corner and (0, 1) the third.
    return c1 + static_cast<double>(uv[0]) * e1 + static_cast<double>(uv[1]) * e2;
}

float Triangle3D::distance(const UV& a, const UV& b) const {
    const Vec3f e1 = tangentU(a), e2 = tangentV(a);
    // The tangents of a flat triangle are the same everywhere, so the parameter difference maps
    // straight to a space vector. With perpendicular edges of 3 and 4, going from (0, 0) to (1, 1)
    // gives 5.
    const Vec3f d = static_cast<double>(b[0] - a[0]) * e1 + static_cast<double>(b[1] - a[1]) * e2;
    return fl(length(d));
}

float Triangle3D::project(const Vec3f&, UV& uv) const {
    uv = {0, 0};
    return 0;
}

float Triangle3D::valueAt(const UV& uv, VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    VALUE_STATUS local = Value_Present;
    VALUE_STATUS* s = status ? status : &local;
    std::array<float, 3> w{};
    if (!corner_values(corners_, s, [&](const Point* p, VALUE_STATUS* st) { return p->pointValue(st, key, context); }, w))
        return 0;
    // Linear interpolation from the first corner, in double precision until the final narrowing.
    // Corner values 2, 4 and 8 at (0.5, 0.25) give 2 + 2 * 0.5 + 6 * 0.25 = 4.5.
    return fl(w[0] + (static_cast<double>(w[1]) - w[0]) * uv[0] + (static_cast<double>(w[2]) - w[0]) * uv[1]);
}

Vec3f Triangle3D::vectorValueAt(const UV& uv, VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    VALUE_STATUS local = Value_Present;
    VALUE_STATUS* s = status ? status : &local;
    std::array<Vec3f, 3> w{};
    if (!corner_values(corners_, s, [&](const Point* p, VALUE_STATUS* st) { return p->pointVectorValue(st, key, context); }, w))
        return Vec3f_Zero;
    return w[0] + static_cast<double>(uv[0]) * (w[1] - w[0]) + static_cast<double>(uv[1]) * (w[2] - w[0]);
}

ValueIntegral Triangle3D::valueIntegral(std::int32_t key, std::int32_t context) const {
    ValueIntegral r;
    r.status = Value_Present;
    std::array<float, 3> w{};
    // One corner without a value voids the whole integral: the status is passed on and both
    // numbers are zero, not a partial sum.
    if (!corner_values(corners_, &r.status, [&](const Point* p, VALUE_STATUS* st) { return p->pointValue(st, key, context); }, w))
        return {r.status, 0, 0};
    r.measure = area();
    // Area times the mean corner value, which is exact for a linear field apart from rounding.
    // Area 6 with values 1, 2 and 3 gives 12.
    r.integral = r.measure * (w[0] + w[1] + w[2]) * 0.33333334f;
    return r;
}

float Triangle3D::area() const {
    return triangleArea3D(corners_[0]->position(), corners_[1]->position(), corners_[2]->position());
}

// Edge k runs from corner k + 1 to the next as a goes from 0 to 1, and edge 2 closes back to the
// first corner. Edge 1 at a = 0.25 gives (0.75, 0.25). Other edge numbers give the first corner.
UV Triangle3D::edgePoint(std::int32_t k, float a) const {
    switch (k) {
        case 0: return {a, 0};
        case 1: return {1 - a, a};
        case 2: return {0, 1 - a};
        default: return {0, 0};
    }
}

// ---- Triangle2D ----------------------------------------------------------

std::array<Vec2f, 3> Triangle2D::plane() const {
    std::array<Vec2f, 3> p;
    for (std::size_t i = 0; i < 3; ++i) p[i] = corners_[i]->position2D();
    return p;
}

bool Triangle2D::paramsOfPoint(const Vec2f& point, Vec2f* out) const {
    const auto c = plane();
    // The corners are shifted so that the tested point becomes the origin, which is why the helper
    // receives no separate point.
    return triangleParamsOfPoint(c[0] - point, c[1] - point, c[2] - point, out);
}

bool Triangle2D::cutSegment(const Vec2f& p, const Vec2f& q, float* entry, Vec2f* stEntry, float* exit,
                            Vec2f* stExit) const {
    const auto c = plane();
    return cutSegmentTriangle2D(p, q, c[0], c[1], c[2], entry, stEntry, exit, stExit);
}

bool Triangle2D::cutSegmentRecord(const Vec2f& p, const Vec2f& q, TriangleCut* out, std::int32_t mode) const {
    const auto c = plane();
    return triangleCut2D(p, q, c[0], c[1], c[2], out, mode);
}

// ---- Quadrilateral3D -----------------------------------------------------

Quadrilateral3D::Quadrilateral3D() : corners_{&Origin_Point, &Origin_Point, &Origin_Point, &Origin_Point} {}

Quadrilateral3D::Quadrilateral3D(std::istream& is)
    : corners_{&Origin_Point, &Origin_Point, &Origin_Point, &Origin_Point}, read_(std::make_shared<ThingOwner>()) {
    read_corners_text(is, corners_, *read_);
}

Quadrilateral3D::Quadrilateral3D(std::streambuf& sb)
    : corners_{&Origin_Point, &Origin_Point, &Origin_Point, &Origin_Point}, read_(std::make_shared<ThingOwner>()) {
    read_corners_binary(sb, corners_, *read_);
}

std::ostream& Quadrilateral3D::storeFieldsText(std::ostream& os) const {
    for (const Point* c : corners_) storeObjectTextShared(os, c);
    return os;
}

void Quadrilateral3D::storeFieldsBinary(std::streambuf& sb) const {
    for (const Point* c : corners_) storeObjectBinaryShared(sb, c);
}

Point* Quadrilateral3D::corner(std::int32_t k) const {
    return k >= 1 && k <= 4 ? corners_[static_cast<std::size_t>(k - 1)] : &Origin_Point;
}

Box3D Quadrilateral3D::boundingBox() const { return corner_box(corners_); }

Vec3f Quadrilateral3D::pointAt(const UV& uv) const {
    const double s = uv[0], t = uv[1];
    // The weights go round the outline, so the third corner belongs to (1, 1) and the fourth to
    // (0, 1). They always sum to 1 apart from rounding: at (0.25, 0.5) they are 0.375, 0.125,
    // 0.125 and 0.375.
    const double w[4] = {(1 - s) * (1 - t), s * (1 - t), s * t, (1 - s) * t};
    double x = 0, y = 0, z = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec3f c = corners_[i]->position();
        x += w[i] * c.x;
        y += w[i] * c.y;
        z += w[i] * c.z;
    }
    return {fl(x), fl(y), fl(z)};
}

Vec3f Quadrilateral3D::tangentU(const UV& uv) const {
    const Vec3f c1 = corners_[0]->position(), c2 = corners_[1]->position(), c3 = corners_[2]->position(),
                c4 = corners_[3]->position();
    // E measures how far the shape departs from a parallelogram, where it is zero and the tangent
    // is constant. Otherwise the tangent shifts from c2 - c1 at v = 0 to c3 - c4 at v = 1.
    const Vec3f E = c1 - c2 + c3 - c4;
    return (c2 - c1) + static_cast<double>(uv[1]) * E;
}

Vec3f Quadrilateral3D::tangentV(const UV& uv) const {
    const Vec3f c1 = corners_[0]->position(), c2 = corners_[1]->position(), c3 = corners_[2]->position(),
                c4 = corners_[3]->position();
    const Vec3f E = c1 - c2 + c3 - c4;
    // The derivative of pointAt in the second parameter: c4 - c1 at u = 0, moving to c3 - c2 at u
    // = 1.
    return (c4 - c1) + static_cast<double>(uv[0]) * E;
}

float Quadrilateral3D::project(const Vec3f&, UV& uv) const {
    uv = {0, 0};
    return 0;
}

float Quadrilateral3D::valueAt(const UV& uv, VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    VALUE_STATUS local = Value_Present;
    VALUE_STATUS* s = status ? status : &local;
    std::array<float, 4> w{};
    if (!corner_values(corners_, s, [&](const Point* p, VALUE_STATUS* st) { return p->pointValue(st, key, context); }, w))
        return 0;
    const double u = uv[0], v = uv[1];
    // Blends along the edge from corner 1 to 2 and the one from 4 to 3, then between both; hence
    // w[3] comes before w[2]. Values 1, 2, 3 and 4 at (0.5, 0.25) give 1.5 * 0.75 + 3.5 * 0.25 =
    // 2.
    return fl(((1 - u) * w[0] + u * w[1]) * (1 - v) + v * ((1 - u) * w[3] + u * w[2]));
}

Vec3f Quadrilateral3D::vectorValueAt(const UV& uv, VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    VALUE_STATUS local = Value_Present;
    VALUE_STATUS* s = status ? status : &local;
    std::array<Vec3f, 4> w{};
    if (!corner_values(corners_, s, [&](const Point* p, VALUE_STATUS* st) { return p->pointVectorValue(st, key, context); }, w))
        return Vec3f_Zero;
    const double u = uv[0], v = uv[1];
    return (1 - v) * ((1 - u) * w[0] + u * w[1]) + v * ((1 - u) * w[3] + u * w[2]);
}

ValueIntegral Quadrilateral3D::valueIntegral(std::int32_t key, std::int32_t context) const {
    ValueIntegral r;
    r.status = Value_Present;
    std::array<float, 4> w{};
    if (!corner_values(corners_, &r.status, [&](const Point* p, VALUE_STATUS* st) { return p->pointValue(st, key, context); }, w))
        return {r.status, 0, 0};
    r.measure = area();
    // The plain mean of the corners is exact for a parallelogram; for other shapes it is an
    // approximation, since equal parameter steps then cover unequal areas. Area 8 with values 1,
    // 2, 3 and 4 gives 20.
    r.integral = r.measure * (w[0] + w[1] + w[2] + w[3]) * 0.25f;
    return r;
}

float Quadrilateral3D::area() const {
    const Vec3f c1 = corners_[0]->position(), c2 = corners_[1]->position(), c3 = corners_[2]->position(),
                c4 = corners_[3]->position();
    // Split along the diagonal from corner 1 to 3. If the four corners do not lie in one plane,
    // the other diagonal could give a different sum.
    return triangleArea3D(c1, c2, c3) + triangleArea3D(c1, c3, c4);
}

UV Quadrilateral3D::edgePoint(std::int32_t k, float a) const {
    switch (k) {
        case 0: return {a, 0};
        case 1: return {1, a};
        case 2: return {1 - a, 1};
        case 3: return {0, 1 - a};
        default: return {0, 0};
    }
}

// ---- Quadrilateral2D -----------------------------------------------------

std::array<Vec2f, 4> Quadrilateral2D::plane() const {
    std::array<Vec2f, 4> p;
    for (std::size_t i = 0; i < 4; ++i) p[i] = corners_[i]->position2D();
    return p;
}

bool Quadrilateral2D::paramsOfPoint(const Vec2f& point, Vec2f* out) const {
    const auto c = plane();
    // As for the triangle, the corners are passed relative to the tested point, and their order
    // round the outline must be kept.
    return quadParamsOfPoint(c[0] - point, c[1] - point, c[2] - point, c[3] - point, out);
}

std::int32_t Quadrilateral2D::cutSegment(const Vec2f& p, const Vec2f& q, std::span<TriangleCut> out,
                                         std::int32_t mode) const {
    const auto c = plane();
    return cutSegmentQuad2D(p, q, c[0], c[1], c[2], c[3], out, mode);
}
