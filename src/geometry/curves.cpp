// Curves, straight lines, line segments and the composite curves.

#include "geometry/curves.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "geometry/binary_forms.h"
#include "geometry/single_precision.h"
#include "objects/streams.h"

// Evaluates curves by parameter, measures them, finds nearest points, and stores and reads them in
// text and binary form. Curve derives frames, 2D results and range-limited searches from a few
// virtual methods, so a derived class mostly supplies those. The lines compute from their own
// origin and direction, while LineSegment asks its two points for their positions at each call, so
// a moved point shows at once. The composite curves map the parameter or the point and pass the
// call on to the curve they refer to. Reading must follow the exact field order of storing.
ClassDesc& Curve::Class_Desc() { return Registered_Class_Desc(120); }
ClassDesc& CurveSegment::Class_Desc() { return Registered_Class_Desc(121); }
// The numbers of the three lines fall as the dimension rises, 125 for Line1D down to 123 for
// Line3D, so they can't be worked out from the dimension by counting up.
ClassDesc& Line1D::Class_Desc() { return Registered_Class_Desc(125); }
ClassDesc& Line2D::Class_Desc() { return Registered_Class_Desc(124); }
ClassDesc& Line3D::Class_Desc() { return Registered_Class_Desc(123); }
ClassDesc& LineSegment::Class_Desc() { return Registered_Class_Desc(126); }
ClassDesc& TrimmedCurve::Class_Desc() { return Registered_Class_Desc(129); }
ClassDesc& CurveSegmentLink::Class_Desc() { return Registered_Class_Desc(321); }
ClassDesc& CurveSegmentInstance::Class_Desc() { return Registered_Class_Desc(221); }

namespace {

// Callers pass points in parameter order, which may descend in a coordinate: (3, 0, 0) and (1, 2,
// 0) give x from 3 to 1, hence the normalize before the box is used.
Box3D box_of(const Vec3f& a, const Vec3f& b) {
    Box3D r(a, b, 0);
    r.normalize();
    return r;
}

// Gives the fallback both for a null object and for one the cast doesn't accept, so a curve read
// from a stream ends up with a usable pointer as long as the fallback isn't null. Ownership
// doesn't move: the pointer is only borrowed.
template <class T>
T* referenced(Thing* t, T* fallback) {
    T* r = t ? checked_thing_cast<T>(t) : nullptr;
    return r ? r : fallback;
}

}  // namespace

// ---- Curve, CurveSegment -------------------------------------------------

Frame3f Curve::frameAt(const Vec1f& t) const {
    // u keeps the length of the tangent; only the other two vectors are normalized. A tangent (2,
    // 0, 0) gives v = (0, -1, 0) and a third vector (0, 0, -1). For a tangent along z the vector
    // handed to normalized is zero.
    const Vec3f u = tangentAt(t);
    const Vec3f v = Vec3f::normalized({u.y, -u.x, 0});
    return {u, v, Vec3f::normalized(cross(u, v))};
}

// The box of the whole curve also encloses a part of it, only less tightly. Classes that can do
// better override this.
Box3D Curve::boundingBoxOver(const Vec1f&, const Vec1f&) const { return boundingBox(); }

Vec2f Curve::pointAt2D(const Vec1f& t) const {
    const Vec3f p = pointAt(t);
    return {p.x, p.y};
}

Vec2f Curve::tangentAt2D(const Vec1f& t) const {
    const Vec3f p = tangentAt(t);
    return {p.x, p.y};
}

Frame2f Curve::frameAt2D(const Vec1f& t) const {
    // Goes through the virtual frameAt, so a class that overrides the 3D frame changes the 2D one
    // as well. The third vector is dropped.
    const Frame3f f = frameAt(t);
    return {{f.u.x, f.u.y}, {f.v.x, f.v.y}};
}

Box2D Curve::boundingBox2DOver(const Vec1f& t0, const Vec1f& t1) const {
    const Box3D b = boundingBoxOver(t0, t1);
    // Leaves before the corners of an empty box are read, so emptiness carries over to the 2D
    // result as a default box.
    if (b.empty) return Box2D{};
    Box2D r(b.xmin, b.ymin, b.xmax, b.ymax, 0);
    r.normalize();
    return r;
}

// Searches the whole curve first and only then limits the parameter. With the range 0 to 1, a
// nearest parameter of 1.4 becomes 1 and the distance is measured again from that end. This is
// exact for straight lines, where the distance only grows on either side of the nearest point.
float Curve::nearestParameterWithin(const Vec1f& t0, const Vec1f& t1, const Vec3f& p, Vec1f& t) const {
    const float d = nearestParameter(p, t);
    // The range may be given in descending order, as a TrimmedCurve with negative span does.
    const float lo = std::min(t0.x, t1.x), hi = std::max(t0.x, t1.x);
    if (lo <= t.x && t.x <= hi) return d;
    // A NaN parameter fails both comparisons and ends up at hi.
    t.x = t.x < lo ? lo : hi;
    return fl(length(p - pointAt(t)));
}

// A plain curve carries no values, so the answer is 0 with the status Value_Missing. The status
// pointer may be null, and then a caller can't tell this 0 from a real one.
float Curve::valueAt(const Vec1f&, VALUE_STATUS* status, std::int32_t, std::int32_t) const {
    if (status) *status = Value_Missing;
    return 0;
}

Vec3f Curve::vectorValueAt(const Vec1f&, VALUE_STATUS* status, std::int32_t, std::int32_t) const {
    if (status) *status = Value_Missing;
    return Vec3f_Zero;
}

// The coordinates are compared exactly, with no tolerance, so ends that differ only by rounding
// leave the segment open.
bool CurveSegment::isClosed() const {
    const Vec3f a = startPoint(), b = endPoint();
    // A coordinate that does not compare counts as equal.
    auto same = [](float x, float y) { return !(x < y) && !(x > y); };
    return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z);
}

// ---- Line1D, Line2D, Line3D ----------------------------------------------

Line1D::Line1D(std::istream& is) { is >> origin >> direction; }
// The order, origin before direction, has to stay that of storeOnBinary, since no field name or
// tag is written here to tell them apart.
Line1D::Line1D(std::streambuf& sb) {
    binReadFloat(sb, origin);
    binReadFloat(sb, direction);
}
std::ostream& Line1D::storeOnText(std::ostream& os) const {
    return os << static_cast<double>(origin) << '\n' << static_cast<double>(direction) << '\n';
}
void Line1D::storeOnBinary(std::streambuf& sb) const {
    binWriteFloat(sb, origin);
    binWriteFloat(sb, direction);
}
Vec3f Line1D::pointAt(const Vec1f& t) const { return {fl(origin + static_cast<double>(t.x) * direction), 0, 0}; }
Box3D Line1D::boundingBoxOver(const Vec1f& t0, const Vec1f& t1) const { return box_of(pointAt(t0), pointAt(t1)); }
// Neither the order of the parameters nor the sign of direction matters: direction -3 between 2
// and 0 gives 2 * 3 = 6.
float Line1D::lengthBetween(const Vec1f& t0, const Vec1f& t1) const {
    return fl(std::fabs(static_cast<double>(t1.x) - t0.x) * std::fabs(direction));
}
// Projects p onto the line: t is (p - origin) * direction divided by direction squared. With
// origin 1, direction 2 and p = (5, 3, 4), q is 4, t is 0.25 * 8 = 2, dx is 0 and the distance is
// 5.
float Line1D::nearestParameter(const Vec3f& p, Vec1f& t) const {
    const double q = static_cast<double>(direction) * direction;
    // A zero direction makes f 0 instead of dividing by zero, so t becomes 0 and the distance is
    // the one to the origin.
    const double f = q > 0 ? 1 / q : q;
    t.x = fl(f * ((static_cast<double>(p.x) - origin) * direction));
    // Uses the t.x just stored, so the distance belongs to the parameter the caller receives.
    const double dx = origin + static_cast<double>(t.x) * direction - p.x;
    return fl(std::sqrt(dx * dx + static_cast<double>(p.y) * p.y + static_cast<double>(p.z) * p.z));
}

Line2D::Line2D(std::istream& is) { readEachText(is, origin, direction); }
Line2D::Line2D(std::streambuf& sb) { readEachBinary(sb, origin, direction); }
std::ostream& Line2D::storeOnText(std::ostream& os) const {
    storeEachText(os, origin, direction);
    return os;
}
void Line2D::storeOnBinary(std::streambuf& sb) const { storeEachBinary(sb, origin, direction); }
Vec3f Line2D::pointAt(const Vec1f& t) const {
    return {fl(origin.x + static_cast<double>(t.x) * direction.x), fl(origin.y + static_cast<double>(t.x) * direction.y), 0};
}
Frame3f Line2D::frameAt(const Vec1f&) const {
    return {{direction.x, direction.y, 0}, {-direction.y, direction.x, 0}, Vec3f_Z_Axis};
}
Box3D Line2D::boundingBoxOver(const Vec1f& t0, const Vec1f& t1) const { return box_of(pointAt(t0), pointAt(t1)); }
float Line2D::lengthBetween(const Vec1f& t0, const Vec1f& t1) const {
    return fl(std::fabs(static_cast<double>(t1.x) - t0.x) * std::sqrt(dot(direction, direction)));
}
// The line lies in the plane z = 0, so p.z plays no part in finding t and enters only the
// distance. With origin (0, 0), direction (0, 2) and p = (3, 4, 0), t is 0.25 * 8 = 2, the point
// is (0, 4) and the distance 3.
float Line2D::nearestParameter(const Vec3f& p, Vec1f& t) const {
    const double q = dot(direction, direction);
    const double f = q > 0 ? 1 / q : q;
    t.x = fl(f * dot(Vec2f{p.x, p.y} - origin, direction));
    const Vec3f on = pointAt(t);
    const double dx = static_cast<double>(on.x) - p.x, dy = static_cast<double>(on.y) - p.y;
    return fl(std::sqrt(dx * dx + dy * dy + static_cast<double>(p.z) * p.z));
}

Line3D::Line3D(std::istream& is) { readEachText(is, origin, direction); }
Line3D::Line3D(std::streambuf& sb) { readEachBinary(sb, origin, direction); }
std::ostream& Line3D::storeOnText(std::ostream& os) const {
    storeEachText(os, origin, direction);
    return os;
}
void Line3D::storeOnBinary(std::streambuf& sb) const { storeEachBinary(sb, origin, direction); }
Vec3f Line3D::pointAt(const Vec1f& t) const { return origin + static_cast<double>(t.x) * direction; }
Box3D Line3D::boundingBoxOver(const Vec1f& t0, const Vec1f& t1) const { return box_of(pointAt(t0), pointAt(t1)); }
float Line3D::lengthBetween(const Vec1f& t0, const Vec1f& t1) const {
    return fl(std::fabs(static_cast<double>(t1.x) - t0.x) * length(direction));
}
// t counts multiples of direction, not units of length. From the origin along (0, 0, 4), p = (0,
// 3, 8) gives t = 32 / 16 = 2 and the distance 3. A zero direction gives t = 0.
float Line3D::nearestParameter(const Vec3f& p, Vec1f& t) const {
    const double q = dot(direction, direction);
    const double f = q > 0 ? 1 / q : q;
    t.x = fl(f * dot(p - origin, direction));
    return fl(length(p - pointAt(t)));
}

// ---- LineSegment ---------------------------------------------------------

LineSegment::LineSegment() : start(&Origin_Point), end(&Origin_Point) {}

// The points read here belong to read_, not to start and end, so the owner has to exist before the
// first read. A reference that yields no Point leaves Origin_Point in its place.
LineSegment::LineSegment(std::istream& is)
    : start(&Origin_Point), end(&Origin_Point), read_(std::make_shared<ThingOwner>()) {
    start = referenced<Point>(readObjectTextShared(is, *read_), &Origin_Point);
    end = referenced<Point>(readObjectTextShared(is, *read_), &Origin_Point);
}

LineSegment::LineSegment(std::streambuf& sb)
    : start(&Origin_Point), end(&Origin_Point), read_(std::make_shared<ThingOwner>()) {
    start = referenced<Point>(readObjectBinaryShared(sb, *read_), &Origin_Point);
    end = referenced<Point>(readObjectBinaryShared(sb, *read_), &Origin_Point);
}

std::ostream& LineSegment::storeFieldsText(std::ostream& os) const {
    storeObjectTextShared(os, start);
    return storeObjectTextShared(os, end);
}

// start goes before end, as both reading constructors expect; swapping them would turn the segment
// round.
void LineSegment::storeFieldsBinary(std::streambuf& sb) const {
    storeObjectBinaryShared(sb, start);
    storeObjectBinaryShared(sb, end);
}

// A 2D point joined to a 3D one makes a segment of dimension 3.
std::int32_t LineSegment::dimension() const { return std::max(start->dimension(), end->dimension()); }
Box3D LineSegment::boundingBox() const { return box_of(start->position(), end->position()); }

// Weighting both ends gives S exactly at 0 and E exactly at 1 for finite positions, which S + u *
// (E - S) can miss by rounding. t isn't limited: between x = 2 and x = 4, t = 1.5 gives 5, beyond
// the end.
Vec3f LineSegment::pointAt(const Vec1f& t) const {
    const Vec3f S = start->position(), E = end->position();
    const double u = t.x;
    return {fl((1 - u) * S.x + u * E.x), fl((1 - u) * S.y + u * E.y), fl((1 - u) * S.z + u * E.z)};
}

Vec3f LineSegment::tangentAt(const Vec1f&) const { return end->position() - start->position(); }

// On a straight segment the points for t0 and t1 bound everything between them, so two corners are
// enough.
Box3D LineSegment::boundingBoxOver(const Vec1f& t0, const Vec1f& t1) const {
    const Vec3f S = start->position(), D = end->position() - S;
    return box_of(S + static_cast<double>(t0.x) * D, S + static_cast<double>(t1.x) * D);
}

float LineSegment::lengthBetween(const Vec1f& t0, const Vec1f& t1) const {
    // The leading :: is needed, since the member length() hides the free function of that name
    // inside this class.
    return fl(std::fabs(static_cast<double>(t1.x) - t0.x) * ::length(end->position() - start->position()));
}

float LineSegment::length() const { return fl(::length(end->position() - start->position())); }

// Projects p onto the segment and limits the result to 0 to 1, so the nearest point is one of its
// own. From (0, 0, 0) to (4, 0, 0) with p = (6, 0, 0), u is 24 / 16 = 1.5, becomes 1, and the
// distance is 2.
float LineSegment::nearestParameter(const Vec3f& p, Vec1f& t) const {
    const Vec3f S = start->position(), D = end->position() - S;
    const double q = dot(D, D);
    double u = (q > 0 ? 1 / q : 0) * dot(p - S, D);
    if (u > 1) u = 1;
    // Written as a negated comparison so that a NaN becomes 0 along with negative values. When
    // both ends coincide, the factor above is 0 and u is 0 as well.
    if (!(u >= 0)) u = 0;
    t.x = fl(u);
    return fl(::length(p - S - u * D));
}

float LineSegment::valueAt(const Vec1f& t, VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    VALUE_STATUS local = Value_Present;
    // Callers may pass no status, but the checks below need one, so a local takes its place. They
    // rely on pointValue setting it.
    VALUE_STATUS* s = status ? status : &local;
    const double a = start->pointValue(s, key, context);
    if (*s != Value_Present) return 0;
    const double b = end->pointValue(s, key, context);
    if (*s != Value_Present) return 0;
    // Linear between the ends: the values 2 and 10 give 4 at t = 0.25.
    return fl(a + (b - a) * t.x);
}

Vec3f LineSegment::vectorValueAt(const Vec1f& t, VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    VALUE_STATUS local = Value_Present;
    VALUE_STATUS* s = status ? status : &local;
    const Vec3f a = start->pointVectorValue(s, key, context);
    if (*s != Value_Present) return Vec3f_Zero;
    const Vec3f b = end->pointVectorValue(s, key, context);
    if (*s != Value_Present) return Vec3f_Zero;
    return a + static_cast<double>(t.x) * (b - a);
}

// A value that runs linearly has the mean of its end values as average, so length times mean is
// the exact integral: length 4 with values 1 and 3 gives 8. If either end lacks the value, the
// measure is 0 too, not just the integral.
ValueIntegral LineSegment::valueIntegral(std::int32_t key, std::int32_t context) const {
    ValueIntegral r;
    r.status = Value_Present;
    const double a = start->pointValue(&r.status, key, context);
    if (r.status != Value_Present) return {r.status, 0, 0};
    const double b = end->pointValue(&r.status, key, context);
    if (r.status != Value_Present) return {r.status, 0, 0};
    r.measure = length();
    r.integral = fl(r.measure * (a + b) * 0.5);
    return r;
}

// A linear value has its extremes at the ends, so uniting their two ranges covers the segment. The
// end is asked only if the start has the value; otherwise the status of the start stands.
Box1D LineSegment::valueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    VALUE_STATUS local = Value_Present;
    VALUE_STATUS* s = status ? status : &local;
    Box1D r = start->valueRange(s, key, context);
    if (*s == Value_Present) r.unite(end->valueRange(s, key, context));
    return r;
}

RangeArray LineSegment::valueRanges(VALUE_STATUS* status, const ValueKeyList& keys, std::int32_t context) const {
    VALUE_STATUS local = Value_Present;
    VALUE_STATUS* s = status ? status : &local;
    RangeArray r = start->valueRanges(s, keys, context);
    if (*s == Value_Present) r.copyFrom(end->valueRanges(s, keys, context));
    return r;
}

Box3D LineSegment::vectorValueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    VALUE_STATUS local = Value_Present;
    VALUE_STATUS* s = status ? status : &local;
    Box3D r = start->vectorValueRange(s, key, context);
    if (*s == Value_Present) r.unite(end->vectorValueRange(s, key, context));
    return r;
}

// ---- TrimmedCurve --------------------------------------------------------

TrimmedCurve::TrimmedCurve() : basis(&Default_Line1D) {}

// The two numbers come before the basis, as storeOnText writes them. Default_Line1D stands in when
// the stream gives no Curve, so basis can be dereferenced without a test.
TrimmedCurve::TrimmedCurve(std::istream& is) : basis(&Default_Line1D), read_(std::make_shared<ThingOwner>()) {
    is >> offset >> span;
    basis = referenced<Curve>(readObjectTextShared(is, *read_), &Default_Line1D);
}

TrimmedCurve::TrimmedCurve(std::streambuf& sb) : basis(&Default_Line1D), read_(std::make_shared<ThingOwner>()) {
    binReadFloat(sb, offset);
    binReadFloat(sb, span);
    basis = referenced<Curve>(readObjectBinaryShared(sb, *read_), &Default_Line1D);
}

std::ostream& TrimmedCurve::storeOnText(std::ostream& os) const {
    os << static_cast<double>(offset) << '\n' << static_cast<double>(span) << '\n';
    return storeObjectTextShared(os, basis);
}

void TrimmedCurve::storeOnBinary(std::streambuf& sb) const {
    binWriteFloat(sb, offset);
    binWriteFloat(sb, span);
    storeObjectBinaryShared(sb, basis);
}

// Maps the trimmed parameter to that of the basis without limiting it: with offset 2 and span
// -1.5, t = 0.5 gives 1.25. A negative span runs the basis backwards.
Vec1f TrimmedCurve::b(const Vec1f& t) const { return {fl(offset + static_cast<double>(span) * t.x)}; }

Box3D TrimmedCurve::boundingBox() const { return basis->boundingBoxOver({offset}, {offset + span}); }
Vec3f TrimmedCurve::pointAt(const Vec1f& t) const { return basis->pointAt(b(t)); }
Vec3f TrimmedCurve::tangentAt(const Vec1f& t) const {
    const Vec3f d = basis->tangentAt(b(t));
    // Only the sign of span is applied: a reversed run turns the tangent round, while its length
    // stays that of the basis.
    return span < 0 ? -d : d;
}
Frame3f TrimmedCurve::frameAt(const Vec1f& t) const {
    Frame3f f = basis->frameAt(b(t));
    if (span < 0) f.u = -f.u;
    return f;
}
// With a negative span the mapped parameters arrive in descending order, so a basis has to accept
// them either way round.
Box3D TrimmedCurve::boundingBoxOver(const Vec1f& t0, const Vec1f& t1) const {
    return basis->boundingBoxOver(b(t0), b(t1));
}
float TrimmedCurve::lengthBetween(const Vec1f& t0, const Vec1f& t1) const {
    return basis->lengthBetween(b(t0), b(t1));
}
float TrimmedCurve::nearestParameter(const Vec3f& p, Vec1f& t) const {
    Vec1f tb;
    // The basis searches only the trimmed range, so the parameter it finds maps back into 0 to 1
    // apart from rounding: with offset 2 and span 4, 3 becomes 0.25. A zero span has a single
    // point and takes t = 0, which avoids the division.
    const float d = basis->nearestParameterWithin({offset}, {offset + span}, p, tb);
    t.x = span != 0 ? fl((static_cast<double>(tb.x) - offset) / span) : 0.0f;
    return d;
}
float TrimmedCurve::length() const { return basis->lengthBetween({offset}, {offset + span}); }
Vec3f TrimmedCurve::startPoint() const { return basis->pointAt({offset}); }
Vec3f TrimmedCurve::endPoint() const { return basis->pointAt({offset + span}); }

// ---- CurveSegmentLink ------------------------------------------------------

CurveSegmentLink::CurveSegmentLink() : target(&Origin_Segment) {}

// target starts as Origin_Segment and keeps it when the stream holds no CurveSegment, so the
// forwarding methods always have an object to call after a read.
CurveSegmentLink::CurveSegmentLink(std::istream& is) : target(&Origin_Segment), read_(std::make_shared<ThingOwner>()) {
    target = referenced<CurveSegment>(readObjectTextShared(is, *read_), &Origin_Segment);
}

CurveSegmentLink::CurveSegmentLink(std::streambuf& sb)
    : target(&Origin_Segment), read_(std::make_shared<ThingOwner>()) {
    target = referenced<CurveSegment>(readObjectBinaryShared(sb, *read_), &Origin_Segment);
}

std::ostream& CurveSegmentLink::storeOnText(std::ostream& os) const { return storeObjectTextShared(os, target); }
void CurveSegmentLink::storeOnBinary(std::streambuf& sb) const { storeObjectBinaryShared(sb, target); }

// ---- CurveSegmentInstance ------------------------------------------------

CurveSegmentInstance::CurveSegmentInstance() : placement(Identity_Placement3D), segment(&Origin_Segment) {}

// The placement comes first and the segment reference after it, the order in which storeOnText
// writes them.
CurveSegmentInstance::CurveSegmentInstance(std::istream& is)
    : placement(Identity_Placement3D), segment(&Origin_Segment), read_(std::make_shared<ThingOwner>()) {
    placement.readText(is);
    segment = referenced<CurveSegment>(readObjectTextShared(is, *read_), &Origin_Segment);
}

CurveSegmentInstance::CurveSegmentInstance(std::streambuf& sb)
    : placement(Identity_Placement3D), segment(&Origin_Segment), read_(std::make_shared<ThingOwner>()) {
    readBinary(sb, placement);
    segment = referenced<CurveSegment>(readObjectBinaryShared(sb, *read_), &Origin_Segment);
}

std::ostream& CurveSegmentInstance::storeOnText(std::ostream& os) const {
    placement.storeText(os);
    return storeObjectTextShared(os, segment);
}

void CurveSegmentInstance::storeOnBinary(std::streambuf& sb) const {
    storeBinary(sb, placement);
    storeObjectBinaryShared(sb, segment);
}

// Ranges end up here as well: CurveSegmentInstance doesn't override boundingBoxOver, so the
// version in Curve answers with this whole placed box.
Box3D CurveSegmentInstance::boundingBox() const {
    Box3D b = segment->boundingBox();
    b.place(placement);
    return b;
}

// A similarity stretches all lengths by the same factor, so the parameters pass unchanged and only
// the result is scaled: length 3 at scale 2 gives 6.
float CurveSegmentInstance::lengthBetween(const Vec1f& t0, const Vec1f& t1) const {
    return fl(static_cast<double>(segment->lengthBetween(t0, t1)) * placement.scale);
}

float CurveSegmentInstance::length() const { return fl(static_cast<double>(segment->length()) * placement.scale); }

float CurveSegmentInstance::nearestParameter(const Vec3f& p, Vec1f& t) const {
    Placement3D inverse;
    // Takes p back into the space of the segment, so the segment can search its own shape. A
    // similarity keeps the nearest point nearest, so the parameter found there holds for the
    // placed curve without mapping.
    inverse.inverse(placement);
    return segment->nearestParameter(inverse.apply(p), t);
}
