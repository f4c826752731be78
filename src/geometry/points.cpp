// Points in the plane, in space and on areas.

#include "geometry/points.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "geometry/binary_forms.h"
#include "geometry/current_transform.h"
#include "geometry/planes.h"
#include "objects/streams.h"

// Gives points their geometry and value queries and their text and binary storage. The base class
// derives box, plane projection and distance from the virtual position(), while scalar and vector
// queries end by default in pointValue() and pointVectorValue(). Plane and space points send their
// stored coordinates through the current transform on each call; a point on an area asks its area
// at (u, v) instead. The reading constructors take the fields in the order in which the store
// methods write them, so both sides must change together.
ClassDesc& Point::Class_Desc() { return Registered_Class_Desc(111); }
ClassDesc& Point2D::Class_Desc() { return Registered_Class_Desc(113); }
ClassDesc& Point3D::Class_Desc() { return Registered_Class_Desc(112); }
ClassDesc& PointOnArea::Class_Desc() { return Registered_Class_Desc(116); }

// ---- Point -------------------------------------------------------------

Box3D Point::boundingBox() const {
    const Vec3f p = position();
    Box3D b(p, p, 0);
    b.normalize();
    return b;
}

Box2D Point::boundingBox2D() const {
    const Box3D b = boundingBox();
    if (b.empty) return Box2D{};
    Box2D r(b.xmin, b.ymin, b.xmax, b.ymax, 0);
    r.normalize();
    return r;
}

Vec2f Point::position2D() const {
    const Vec3f p = position();
    return {p.x, p.y};
}

// Drops the z parts and the third axis, so for a tilted frame the two plane axes need not have
// unit length or be perpendicular.
Frame2f Point::frame2D() const {
    const Frame3f f = frame();
    return {{f.u.x, f.u.y}, {f.v.x, f.v.y}};
}

// Measured from position(), so for plane and space points p must be given in coordinates that
// already include the current transform.
float Point::distanceTo(const Vec3f& p) const {
    const Vec3f q = position();
    return static_cast<float>(length(p - q));
}

float Point::pointValue(VALUE_STATUS*, std::int32_t, std::int32_t) const { return 0; }
Vec3f Point::pointVectorValue(VALUE_STATUS*, std::int32_t, std::int32_t) const { return Vec3f_Zero; }

float Point::value(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    return pointValue(status, key, context);
}

Vec3f Point::vectorValue(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    return pointVectorValue(status, key, context);
}

// The range collapses to the single value v. It goes through the virtual value(), so an override
// there changes the range too.
Box1D Point::valueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    const float v = value(status, key, context);
    return Box1D(v, v, 0);
}

Box3D Point::vectorValueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    const Vec3f w = vectorValue(status, key, context);
    return Box3D(w, w, 0);
}

// ---- Point2D, Point3D --------------------------------------------------

Point2D::Point2D(std::istream& is) { is >> x >> y; }
Point2D::Point2D(std::streambuf& sb) {
    binReadFloat(sb, x);
    binReadFloat(sb, y);
}
std::ostream& Point2D::storeOnText(std::ostream& os) const {
    Vec2f{x, y}.storeText(os);
    return os;
}
void Point2D::storeOnBinary(std::streambuf& sb) const { storeBinary(sb, Vec2f{x, y}); }

Vec3f Point2D::position() const {
    Vec3f p{x, y, 0};
    transformByCurrent(p);
    return p;
}

Point3D::Point3D(std::istream& is) { coords.readText(is); }
Point3D::Point3D(std::streambuf& sb) { readBinary(sb, coords); }
std::ostream& Point3D::storeOnText(std::ostream& os) const {
    coords.storeText(os);
    return os;
}
void Point3D::storeOnBinary(std::streambuf& sb) const { storeBinary(sb, coords); }

Vec3f Point3D::position() const {
    // Works on a copy: transforming coords itself would apply the transform once more on each
    // call.
    Vec3f p = coords;
    transformByCurrent(p);
    return p;
}

// ---- PointOnArea -------------------------------------------------------

PointOnArea::PointOnArea() : area(&Default_Plane2D) {}

namespace {

// The area read for a point: a missing or unusable object gives the default
// plane (after the class-mismatch report).
Area* as_area(Thing* t) {
    // The fallback keeps area non-null after reading, which the methods below need because they
    // dereference it unchecked.
    Area* a = t ? checked_thing_cast<Area>(t) : nullptr;
    return a ? a : &Default_Plane2D;
}

}  // namespace

// The owner is created first because the read call needs it. Copies of the point share it through
// the shared_ptr, so what it holds lives until the last copy is gone.
PointOnArea::PointOnArea(std::istream& is) : area(&Default_Plane2D), read_(std::make_shared<ThingOwner>()) {
    is >> u >> v;
    area = as_area(readObjectTextShared(is, *read_));
}

PointOnArea::PointOnArea(std::streambuf& sb) : area(&Default_Plane2D), read_(std::make_shared<ThingOwner>()) {
    binReadFloat(sb, u);
    binReadFloat(sb, v);
    area = as_area(readObjectBinaryShared(sb, *read_));
}

std::ostream& PointOnArea::storeOnText(std::ostream& os) const {
    Vec2f{u, v}.storeText(os);
    return storeObjectTextShared(os, area);
}

void PointOnArea::storeOnBinary(std::streambuf& sb) const {
    storeBinary(sb, Vec2f{u, v});
    storeObjectBinaryShared(sb, area);
}

std::int32_t PointOnArea::dimension() const { return area->dimension(); }

// Asks for the value of the area as a whole; pointValue() gives the one at (u, v). The inherited
// valueRange() therefore follows the area's value as well.
float PointOnArea::value(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    return area->value(status, key, context);
}

Vec3f PointOnArea::position() const { return area->pointAt({u, v}); }

float PointOnArea::pointValue(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    return area->valueAt({u, v}, status, key, context);
}

Vec3f PointOnArea::pointVectorValue(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    return area->vectorValueAt({u, v}, status, key, context);
}
