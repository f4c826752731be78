// The persistent geometric classes: their geometry, values and stream forms.

#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

#include "geometry_fixture.h"
#include "geometry_near.h"
#include "geometry/area_sections.h"
#include "geometry/binary_forms.h"
#include "geometry/current_transform.h"
#include "geometry/curves.h"
#include "geometry/geometry_startup.h"
#include "geometry/planes.h"
#include "geometry/points.h"
#include "objects/streams.h"
#include "platform/process.h"

namespace {

using GeometricClasses = GeometryTest;


// A point with a value of its own, as the result view's vertices have.
class ValuedPoint : public Point3D {
public:
    // The status defaults to present, so a test that gives just a position and a number gets a
    // point that answers; passing Value_Missing makes the same point refuse.
    ValuedPoint(const Vec3f& p, float v, VALUE_STATUS s = Value_Present) : Point3D(p), value_(v), status_(s) {}
    // Key and index are ignored. The number is returned whatever the status says, so a caller has
    // to look at the status before it uses the result.
    float pointValue(VALUE_STATUS* status, std::int32_t, std::int32_t) const override {
        *status = status_;
        ++asked;
        return value_;
    }
    // The number goes into x alone, and this query is not counted in asked.
    Vec3f pointVectorValue(VALUE_STATUS* status, std::int32_t, std::int32_t) const override {
        *status = status_;
        return {value_, 0, 0};
    }
    // Counts the scalar queries. It is mutable because the counting method is const, and a test
    // must set it to zero before the calls it wants to count.
    mutable int asked = 0;

private:
    float value_;
    VALUE_STATUS status_;
};

TEST_F(GeometricClasses, ValueStatusAndPlainDefaults) {
    // The first number is a set of status bits, the second the single status it folds to. 3 is 1
    // and 2 together and gives 2, 5 is 1 and 4 and gives 1, 12 is 4 and 8 and gives 4; so 2 wins
    // over 1, 1 over 4, and 4 over 8. The empty set folds to 8.
    for (auto [bits, folded] : {std::pair{0, 8}, {3, 2}, {5, 1}, {12, 4}, {8, 8}, {16, 2}})
        EXPECT_EQ(combineValueStatus(bits), folded) << bits;

    // A plain point carries no value of its own, so the queries below show the defaults of the
    // base class.
    const Point3D p({1, 2, 3});
    VALUE_STATUS s = Value_Present;
    EXPECT_EQ(p.value(&s, 0, 0), 0);
    EXPECT_EQ(s, Value_Present);  // left as the caller set it
    // The default range is an interval holding zero, not an empty one, which is why the 21 ranges
    // asked of this point further down are not empty either.
    const Box1D r = p.valueRange(&s, 0, 0);
    EXPECT_FALSE(r.empty);
    EXPECT_EQ(r.hi, 0);

    // Asking with no keys at all is reported as an error, unlike asking with keys that have no
    // value.
    ValueKeyList none;
    p.valueRanges(&s, none, 0);
    EXPECT_EQ(s, Value_Error);
    Plane3D plane;
    // The braces wrap a vector of 21 entries, each of them key 1. A plane has no values, but the
    // result still holds one range per key, each left empty, so positions in the result match
    // positions in the key list.
    ValueKeyList keys{std::vector<std::int32_t>(21, 1)};
    const RangeArray ra = plane.valueRanges(&s, keys, 0);
    EXPECT_EQ(s, Value_Missing);
    EXPECT_EQ(ra.count(), 21);
    EXPECT_TRUE(ra.allEmpty());
    // 21 keys all answered by a point: the intervals of all of them.
    const RangeArray pr = p.valueRanges(&s, keys, 0);
    EXPECT_EQ(s, Value_Present);
    EXPECT_EQ(pr.count(), 21);
    EXPECT_FALSE(pr.allEmpty());

    // Filled with 'x' so that a write can be seen. With a zero-length span nothing may be written;
    // with four characters of room the first becomes the terminating zero, although null is
    // returned in both cases.
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(p.getLabel(std::span<char>(buffer, 0)), nullptr);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(p.getLabel(buffer), nullptr);
    EXPECT_EQ(buffer[0], 0);
    CurveSegmentLink labelled;
    EXPECT_EQ(labelled.number(), -1);

    // A reference is the class name and the object's number; an object that was never numbered is
    // written with -1.
    std::ostringstream ref;
    p.storeReferenceText(ref);
    EXPECT_EQ(ref.str(), "Point3D -1\n");
    EXPECT_EQ(p.askAncestor(5), nullptr);
    Point3D q;
    // Null differs from an object, but two unnumbered points compare equal, so this comparison
    // alone cannot tell them apart.
    EXPECT_NE(compareByNumber(&p, nullptr), 0);
    EXPECT_EQ(compareByNumber(&p, &q), 0);
}

TEST_F(GeometricClasses, PointsAndTheCurrentTransform) {
    const Point2D p(1, 2);
    EXPECT_EQ(p.dimension(), 2);
    expect_near(p.position(), {1, 2, 0}, 0);
    // The point keeps its own coordinates and the current transform is applied when it is asked: 1
    // + 10 = 11, for the position and the bounding box alike. The pop has to come before the later
    // checks, which expect untransformed coordinates.
    Transform3D shift;
    shift.t = {10, 0, 0};
    pushTransform(&shift, 1);
    expect_near(p.position(), {11, 2, 0}, 0);
    EXPECT_EQ(p.boundingBox().xmin, 11);
    popTransform();
    EXPECT_EQ(Default_PointOnArea.dimension(), 2);
    expect_near(Default_PointOnArea.position(), {0, 0, 0}, 0);
    EXPECT_EQ(p.frame2D().u, Vec2f_X_Axis);
    // A 3-4-5 triangle, so the distance is 5.
    EXPECT_NEAR(Point3D({3, 4, 0}).distanceTo({0, 0, 0}), 5, 1e-6);
}

TEST_F(GeometricClasses, Planes) {
    // The arguments are the origin, a point along u and a third point. u keeps its length of 2; v
    // is the third point's offset less its part along u, (1, 1, 0) - (1, 0, 0) = (0, 1, 0), so the
    // axes are perpendicular.
    const Plane3D a({0, 0, 0}, {2, 0, 0}, {1, 1, 0});
    expect_near(a.uAxis, {2, 0, 0}, 0);
    expect_near(a.vAxis, {0, 1, 0}, 0);
    expect_near(a.normal({0, 0}), {0, 0, 1}, 0);
    expect_near(a.pointAt({0.5f, 1}), {1, 1, 0}, 0);
    UV uv{};
    // The return value is the distance from the plane and uv receives the foot in axis units: x =
    // 1 over length 2 gives 0.5, y = 3 over length 1 gives 3. Parameters beyond 1 are not clamped.
    EXPECT_NEAR(a.project({1, 3, 4}, uv), 4, 1e-6);
    EXPECT_NEAR(uv[0], 0.5, 1e-7);
    EXPECT_NEAR(uv[1], 3, 1e-7);
    // The box covers the parameter square from 0 to 1, here 2 by 1, although projection accepts
    // points outside it.
    const Box3D b = a.boundingBox();
    EXPECT_EQ(b.xmax, 2);
    EXPECT_EQ(b.ymax, 1);
    // Parameter differences are scaled by the axis lengths before measuring: (1·2, 1·1) gives the
    // root of 5.
    EXPECT_NEAR(a.distance({0, 0}, {1, 1}), std::sqrt(5.0), 1e-6);
    EXPECT_EQ(a.distance({0.3f, 0.3f}, {0.3f, 0.3f}), 0);

    // Here u = (1, 3) - (1, 1) = (0, 2), and (0, 1) - (1, 1) = (-1, 0) is already perpendicular to
    // it, so v takes it unchanged.
    const Plane2D c({1, 1}, {1, 3}, {0, 1});
    EXPECT_EQ(c.uAxis, (Vec2f{0, 2}));
    EXPECT_EQ(c.vAxis, (Vec2f{-1, 0}));
    // The 2-D plane lies at z = 0, so the height 3 is the distance; (1, 2) is half way along u,
    // with nothing along v.
    EXPECT_NEAR(c.project({1, 2, 3}, uv), 3, 1e-6);
    EXPECT_NEAR(uv[0], 0.5, 1e-7);
    EXPECT_NEAR(uv[1], 0, 1e-7);

    const Plane3D line({0, 0, 0}, {1, 0, 0}, {2, 0, 0});  // collinear: v = 0
    expect_near(line.vAxis, {0, 0, 0}, 0);
    // An axis of zero length yields parameter 0 instead of a division by zero.
    line.project({1, 5, 0}, uv);
    EXPECT_EQ(uv[1], 0);
    // Setting the axes directly bypasses the constructor's perpendicular split, which allows a
    // flipped and then a parallel pair. The normal is the unit vector of u × v; parallel axes have
    // no cross product and fall back to (1, 0, 0).
    Plane3D swapped;
    swapped.uAxis = {0, 1, 0};
    swapped.vAxis = {1, 0, 0};
    expect_near(swapped.normal({0, 0}), {0, 0, -1}, 0);
    swapped.vAxis = {0, 2, 0};
    expect_near(swapped.normal({0, 0}), {1, 0, 0}, 0);
}

TEST_F(GeometricClasses, LinesAndSegments) {
    // Origin and direction, not two points. The parameter counts in direction lengths, so
    // parameters 0 and 1 are 2 apart.
    const Line3D l({1, 0, 0}, {0, 2, 0});
    expect_near(l.pointAt({0.5f}), {1, 1, 0}, 0);
    EXPECT_EQ(l.lengthBetween({0}, {1}), 2);
    Vec1f t;
    // The line has no ends: the foot is (1, 4, 0), and 4 over the length 2 gives parameter 2.
    EXPECT_NEAR(l.nearestParameter({5, 4, 0}, t), 4, 1e-6);
    EXPECT_EQ(t.x, 2);

    Point3D a({0, 0, 0}), b({2, 0, 0});
    const LineSegment s(&a, &b);
    // Unlike a line, a segment clamps to its ends. The foot at x = 3 lies past the end at 2, so
    // the parameter is 1 and the distance runs from (2, 0, 0), the root of 1 + 1.
    EXPECT_NEAR(s.nearestParameter({3, 1, 0}, t), std::sqrt(2.0), 1e-6);
    EXPECT_EQ(t.x, 1);
    EXPECT_NEAR(s.nearestParameter({-1, 0, 0}, t), 1, 1e-6);
    EXPECT_EQ(t.x, 0);
    // Closed means that both ends are the same point object; two points that merely share a
    // position do not close the segment.
    EXPECT_TRUE(LineSegment(&a, &a).isClosed());
    Point3D a2({0, 0, 0});
    EXPECT_FALSE(LineSegment(&a, &a2).isClosed());

    ValuedPoint v0({0, 0, 0}, 2), v1({3, 0, 0}, 4);
    const LineSegment valued(&v0, &v1);
    VALUE_STATUS st = 0;
    // Linear between the ends: 2 + 0.25·(4 - 2) = 2.5.
    EXPECT_NEAR(valued.valueAt({0.25f}, &st, 0, 0), 2.5, 1e-6);
    // The integral is the mean of the end values times the length, 3·3 = 9, and the measure is
    // that length.
    const ValueIntegral vi = valued.valueIntegral(0, 0);
    EXPECT_EQ(vi.status, Value_Present);
    EXPECT_NEAR(vi.integral, 9, 1e-6);
    EXPECT_NEAR(vi.measure, 3, 1e-6);
    ValuedPoint missing({0, 0, 0}, 7, Value_Missing);
    const LineSegment half(&missing, &v1);
    // The checks above have already queried v1, so its counter is reset here. A missing first end
    // settles the answer: the value is 0 rather than the 7 that end returns, and the second end is
    // not asked.
    v1.asked = 0;
    EXPECT_EQ(half.valueAt({0.5f}, &st, 0, 0), 0);
    EXPECT_EQ(st, Value_Missing);
    EXPECT_EQ(v1.asked, 0);

    // The frame is right-handed: (1, 0, 0) × (0, -1, 0) = (0, 0, -1).
    const Frame3f f = Line1D(0, 1).frameAt({0});
    expect_near(f.u, {1, 0, 0}, 0);
    expect_near(f.v, {0, -1, 0}, 0);
    expect_near(f.w, {0, 0, -1}, 0);
}

TEST_F(GeometricClasses, CompositeCurves) {
    Line3D basis({0, 0, 0}, {10, 0, 0});
    // The parameters 0 to 1 of the trimmed curve map to 0.2 to 0.6 of the basis: 0.5 becomes 0.4,
    // which is x = 4, and the length is 0.4·10 = 4.
    const TrimmedCurve tc(&basis, {0.2f}, {0.6f});
    expect_near(tc.pointAt({0.5f}), {4, 0, 0}, 1e-5);
    expect_near(tc.startPoint(), {2, 0, 0}, 1e-5);
    expect_near(tc.endPoint(), {6, 0, 0}, 1e-5);
    EXPECT_NEAR(tc.length(), 4, 1e-5);
    EXPECT_NEAR(tc.boundingBox().xmax, 6, 1e-5);
    Vec1f t;
    // The free foot at x = 9 lies outside the trim and is clamped to its end at x = 6, giving the
    // root of 3² + 1². The result is given in the trimmed curve's own parameter, 1, and not as the
    // basis parameter 0.6.
    EXPECT_NEAR(tc.nearestParameter({9, 1, 0}, t), std::sqrt(10.0), 1e-5);
    EXPECT_NEAR(t.x, 1, 1e-6);
    // Limits in falling order reverse the curve. The tangent changes sign but keeps the length of
    // the basis tangent, 10.
    const TrimmedCurve back(&basis, {0.6f}, {0.2f});
    expect_near(back.startPoint(), {6, 0, 0}, 1e-5);
    expect_near(back.tangentAt({0}), {-10, 0, 0}, 0);
    Vec1f t1, t2;
    // The two limits may come in either order; both calls clamp the foot at 0.9 to 0.6.
    basis.nearestParameterWithin({0.6f}, {0.2f}, {9, 1, 0}, t1);
    basis.nearestParameterWithin({0.2f}, {0.6f}, {9, 1, 0}, t2);
    EXPECT_EQ(t1.x, t2.x);

    Point3D a({0, 0, 0}), b({1, 0, 0});
    LineSegment seg(&a, &b);
    // The placement scales by 2 and then moves by 5 in z, so the middle (0.5, 0, 0) lands on (1,
    // 0, 5). The length doubles, while the tangent stays that of the segment itself.
    const CurveSegmentInstance inst(&seg, Placement3D{Identity_Quaternion, {0, 0, 5}, 2});
    expect_near(inst.pointAt({0.5f}), {1, 0, 5}, 0);
    EXPECT_EQ(inst.length(), 2);
    expect_near(inst.tangentAt({0}), {1, 0, 0}, 0);
    EXPECT_EQ(inst.nearestParameter({2, 0, 5}, t), 0);
    EXPECT_EQ(t.x, 1);
    // The distance is measured in the segment's own space: 2 apart in y, over the scale 2, gives
    // 1.
    EXPECT_NEAR(inst.nearestParameter({2, 2, 5}, t), 1, 1e-6);

    // A link hands end points and lengths on from its segment, but its bounding box is empty.
    const CurveSegmentLink link(&seg);
    EXPECT_TRUE(link.boundingBox().empty);
    expect_near(link.endPoint(), {1, 0, 0}, 0);
}

TEST_F(GeometricClasses, TrianglesAndQuadrilaterals) {
    // Without corners given, the triangle stands on the shared origin point. Its area is 0, its
    // normal falls back to (1, 0, 0), and corner numbers 0 and 4 still yield a point instead of
    // null. The box is not empty, since it contains the origin.
    const Triangle3D def;
    EXPECT_EQ(def.area(), 0);
    expect_near(def.normal({0, 0}), {1, 0, 0}, 0);
    EXPECT_EQ(def.corner(0), &Origin_Point);
    EXPECT_EQ(def.corner(4), &Origin_Point);
    EXPECT_FALSE(def.boundingBox().empty);

    Point3D q1({0, 0, 0}), q2({2, 0, 0}), q3({2, 1, 0}), q4({0, 1, 0});
    const Quadrilateral3D q(&q1, &q2, &q3, &q4);
    expect_near(q.pointAt({0.5f, 0.5f}), {1, 0.5f, 0}, 0);
    EXPECT_EQ(q.area(), 2);
    expect_near(q.normal({0.3f, 0.3f}), {0, 0, 1}, 0);
    // This edge runs from the third corner to the fourth, against the direction of s, so a quarter
    // of the way along it is s = 1 - 0.25 at t = 1.
    const UV e = q.edgePoint(2, 0.25f);
    EXPECT_EQ(e[0], 0.75f);
    EXPECT_EQ(e[1], 1);
    Point3D k3({3, 2, 0});
    const Quadrilateral3D skew(&q1, &q2, &k3, &q4);
    // Each tangent blends two opposite sides by the other parameter: 0.75·(2, 0) + 0.25·(3, 1) =
    // (2.25, 0.25) along u, and 0.5·(0, 1) + 0.5·(1, 2) = (0.5, 1.5) along v.
    expect_near(skew.tangentU({0.5f, 0.25f}), {2.25f, 0.25f, 0}, 0);
    expect_near(skew.tangentV({0.5f, 0.25f}), {0.5f, 1.5f, 0}, 0);

    ValuedPoint c1({0, 0, 0}, 1), c2({1, 0, 0}, 2), c3({0, 1, 0}, 3);
    const Triangle3D tri(&c1, &c2, &c3);
    VALUE_STATUS st = 0;
    // The value is 1 + s·(2 - 1) + t·(3 - 1). At (1, 1), outside the triangle, it is extrapolated
    // to 4 rather than refused.
    EXPECT_NEAR(tri.valueAt({0.5f, 0.5f}, &st, 0, 0), 2.5, 1e-6);
    EXPECT_NEAR(tri.valueAt({1, 1}, &st, 0, 0), 4, 1e-6);
    ValuedPoint t1({0, 0, 0}, 3), t2({1, 0, 0}, 3), t3({0, 1, 0}, 3);
    // A constant 3 over the area 0.5 integrates to 1.5.
    const ValueIntegral vi = Triangle3D(&t1, &t2, &t3).valueIntegral(0, 0);
    EXPECT_EQ(vi.status, 1);
    EXPECT_NEAR(vi.integral, 1.5, 1e-6);
    EXPECT_NEAR(vi.measure, 0.5, 1e-7);
    ValuedPoint none({0, 1, 0}, 3, Value_Missing);
    // One missing corner is enough to make the result 0 with status missing, even close to a
    // corner that has a value.
    EXPECT_EQ(Triangle3D(&c1, &c2, &none).valueAt({0.1f, 0.1f}, &st, 0, 0), 0);
    EXPECT_EQ(st, Value_Missing);

    Point2D u1(0, 0), u2(1, 0), u3(1, 1), u4(0, 1);
    const Quadrilateral2D square(&u1, &u2, &u3, &u4);
    Vec2f st2;
    EXPECT_TRUE(square.paramsOfPoint({0.25f, 0.75f}, &st2));
    EXPECT_NEAR(st2.x, 0.25, 1e-6);
    EXPECT_NEAR(st2.y, 0.75, 1e-6);
    EXPECT_EQ(square.dimension(), 3);
    // The third corner is u4, so s runs along x and t along y and the parameters equal the
    // coordinates.
    const Triangle2D t2d(&u1, &u2, &u4);
    EXPECT_TRUE(t2d.paramsOfPoint({0.25f, 0.5f}, &st2));
    EXPECT_NEAR(st2.x, 0.25, 1e-6);
    EXPECT_NEAR(st2.y, 0.5, 1e-6);
}

// Stores an object tagged on text and on binary, reads it back and hands
// both copies to the check.
template <class C, class Check>
void round_trip(const C& object, Check check) {
    // The object's class must be registered before it can be read back by name, which the
    // fixture's set-up does. A failed assertion here leaves this helper but not the calling test.
    std::ostringstream os;
    storeObjectText(os, &object);
    std::istringstream is(os.str());
    std::unique_ptr<C> text = readText<C>(is);
    ASSERT_NE(text, nullptr) << os.str();
    check(*text);

    // One buffer serves for both directions, as its read and write positions are separate. The ok
    // flag is shared state, so it is checked before the pointer is judged.
    std::stringbuf sb;
    storeObjectBinary(sb, &object);
    std::unique_ptr<C> binary = readBinary<C>(sb);
    ASSERT_TRUE(Bin_IO_Ok);
    ASSERT_NE(binary, nullptr);
    check(*binary);
}

TEST_F(GeometricClasses, TextAndBinaryRoundTrips) {
    round_trip(Point2D(1.5f, -2), [](const Point2D& p) {
        EXPECT_EQ(p.x, 1.5f);
        EXPECT_EQ(p.y, -2);
    });
    round_trip(Point3D({1, 2, 3.25f}), [](const Point3D& p) { EXPECT_EQ(p.coords, (Vec3f{1, 2, 3.25f})); });
    Plane3D plane({1, 2, 3}, {2, 2, 3}, {1, 5, 3});
    // The area travels with the point. Position (1, 2, 3) + 0.5·(1, 0, 0) + 2·(0, 3, 0) = (1.5, 8,
    // 3) comes out right only if the plane was read back too.
    round_trip(PointOnArea(&plane, {0.5f, 2}), [](const PointOnArea& p) {
        EXPECT_EQ(p.u, 0.5f);
        expect_near(p.position(), {1.5f, 8, 3}, 0);
    });
    round_trip(plane, [&](const Plane3D& p) {
        EXPECT_EQ(p.origin, plane.origin);
        EXPECT_EQ(p.vAxis, plane.vAxis);
    });
    round_trip(Plane2D({1, 1}, {1, 3}, {0, 1}), [](const Plane2D& p) { EXPECT_EQ(p.vAxis, (Vec2f{-1, 0})); });
    round_trip(Line1D(2, -3), [](const Line1D& l) { EXPECT_EQ(l.direction, -3); });
    round_trip(Line2D({1, 2}, {3, 4}), [](const Line2D& l) { EXPECT_EQ(l.direction, (Vec2f{3, 4})); });
    round_trip(Line3D({1, 2, 3}, {4, 5, 6}), [](const Line3D& l) { EXPECT_EQ(l.origin, (Vec3f{1, 2, 3})); });

    Point3D a({1, 0, 0}), b({4, 4, 0});
    LineSegment seg(&a, &b);
    // The offset (3, 4) gives length 5; the two end points come back as two separate objects.
    round_trip(seg, [](const LineSegment& s) {
        EXPECT_EQ(s.length(), 5);
        EXPECT_NE(s.start, s.end);
    });
    Line3D basis({0, 0, 0}, {10, 0, 0});
    round_trip(TrimmedCurve(&basis, {0.2f}, {0.6f}), [](const TrimmedCurve& t) {
        EXPECT_NEAR(t.span, 0.4, 1e-6);
        expect_near(t.endPoint(), {6, 0, 0}, 1e-5);
    });
    round_trip(CurveSegmentLink(&seg), [](const CurveSegmentLink& l) { EXPECT_EQ(l.length(), 5); });
    // The length 5 times the scale 2 gives 10, so both the segment and the placement must have
    // survived.
    round_trip(CurveSegmentInstance(&seg, Placement3D{Identity_Quaternion, {0, 0, 5}, 2}),
               [](const CurveSegmentInstance& i) {
                   EXPECT_EQ(i.placement.scale, 2);
                   EXPECT_EQ(i.length(), 10);
               });

    Point3D c1({0, 0, 0}), c2({2, 0, 0}), c3({2, 1, 0}), c4({0, 1, 0});
    round_trip(Triangle3D(&c1, &c2, &c3), [](const Triangle3D& t) { EXPECT_EQ(t.area(), 1); });
    round_trip(Triangle2D(&c1, &c2, &c3), [](const Triangle2D& t) { EXPECT_EQ(t.area(), 1); });
    round_trip(Quadrilateral3D(&c1, &c2, &c3, &c4), [](const Quadrilateral3D& q) { EXPECT_EQ(q.area(), 2); });
    round_trip(Quadrilateral2D(&c1, &c2, &c3, &c4), [](const Quadrilateral2D& q) {
        EXPECT_EQ(q.area(), 2);
        // Comparing the descriptor's address proves the exact class, which the area alone would
        // not.
        EXPECT_EQ(&q.classDesc(), &Quadrilateral2D::Class_Desc());
    });
}

TEST_F(GeometricClasses, StreamFormsAndMissingReferences) {
    std::ostringstream os;
    // The temporary lives to the end of the full statement, so the raw pointer is valid while it
    // is being stored.
    storeObjectText(os, std::make_unique<Point2D>(1.5f, -2).get());
    EXPECT_EQ(os.str(), "Point2D\n1.5 -2\n");

    // A point on an area whose area entry is empty lies on the default plane.
    std::istringstream is("PointOnArea\n0.5 2\n*NULL*\n");
    std::unique_ptr<PointOnArea> p = readText<PointOnArea>(is);
    ASSERT_NE(p, nullptr);
    // A null entry is replaced by the shared default object itself, hence the comparison of
    // addresses; null vertices become the origin point in the same way below.
    EXPECT_EQ(p->area, &Default_Plane2D);
    EXPECT_EQ(p->v, 2);
    std::istringstream seg("LineSegment\n*NULL*\n*NULL*\n");
    std::unique_ptr<LineSegment> s = readText<LineSegment>(seg);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->start, &Origin_Point);
    // Another class where a point was asked for: the class-mismatch report
    // ends the program with exit code 3.
    std::istringstream wrong("Line1D\n1\n2\n");
    try {
        (void)readText<Point>(wrong);
        // Reached only if the read returns. The fixture turns the exit into an exception; without
        // that, the mismatch would end the whole test program.
        ADD_FAILURE() << "no report";
    } catch (const ProcessExitCalled& e) {
        EXPECT_EQ(e.code, 3);
    }

    // A short binary stream clears the flag and gives nothing.
    std::stringbuf sb(std::string("\x71\x00\x00\x00\x01", 5));
    // The string is built with an explicit length, because a plain literal would stop at its first
    // zero byte. The fixture sets the flag again after the test, so the failure does not carry
    // over.
    EXPECT_EQ(readBinary<Point2D>(sb), nullptr);
    EXPECT_FALSE(Bin_IO_Ok);
}

// The class readers of the root classes: an object of a derived class comes
// back through them, an empty entry gives null on a good stream, and an
// object of another class is refused.
TEST_F(GeometricClasses, ClassReadersOfGeometricAndArea) {
    std::istringstream point("Point2D\n1.5 -2\n");
    std::unique_ptr<Geometric> g = readGeometricText(point);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(&g->classDesc(), &Point2D::Class_Desc());
    EXPECT_EQ(g->topologicalDimension(), 0);

    std::stringbuf sb;
    storeObjectBinary(sb, std::make_unique<Plane2D>(Vec2f{1, 1}, Vec2f{1, 3}, Vec2f{0, 1}).get());
    std::unique_ptr<Area> a = readAreaBinary(sb);
    ASSERT_TRUE(Bin_IO_Ok);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(&a->classDesc(), &Plane2D::Class_Desc());

    std::istringstream none("*NULL*\n");
    // Null alone does not tell an empty entry from a failed read; the stream still being good
    // does.
    EXPECT_EQ(readAreaText(none), nullptr);
    EXPECT_TRUE(none.good());

    // A point where an area was asked for: the class-mismatch report.
    std::istringstream wrong("Point2D\n1.5 -2\n");
    try {
        (void)readAreaText(wrong);
        ADD_FAILURE() << "no report";
    } catch (const ProcessExitCalled& e) {
        EXPECT_EQ(e.code, 3);
    }
    // A short binary stream gives nothing and clears the flag.
    std::stringbuf short_sb(std::string("\x71\x00", 2));
    EXPECT_EQ(readGeometricBinary(short_sb), nullptr);
    EXPECT_FALSE(Bin_IO_Ok);
}

TEST_F(GeometricClasses, ValueTypeBinaryForms) {
    std::stringbuf sb;
    // The last argument is the empty flag, so this box counts as filled.
    const Box3D box({1, 2, 3}, {4, 5, 6}, 0);
    Transform3D t = Quaternion::fromAxisAngle({1, 2, 3}, 0.7).toTransform();
    t.t = {1, 2, 3};
    const Placement3D pl{Quaternion::fromAxisAngle({0, 0, 1}, 1), {1, 2, 3}, 4};
    // Two ranges, 1 to 3 and 2 to 4, in an array with room for five; the capacity is restored
    // along with the count.
    const RangeArray ra(2, std::vector<float>{1, 2}, std::vector<float>{3, 4}, 5);
    // The values follow one another in one buffer, so the reads below must come in this same order
    // or they take each other's bytes.
    storeBinary(sb, box);
    storeBinary(sb, t);
    storeBinary(sb, pl);
    ra.storeBinary(sb);
    storeBinary(sb, ShortBox2D(1, -2, 3, 4, 1));
    Box3D box2;
    Transform3D t2;
    Placement3D pl2;
    RangeArray ra2;
    ShortBox2D sb2;
    readBinary(sb, box2);
    readBinary(sb, t2);
    readBinary(sb, pl2);
    ra2.readBinary(sb);
    readBinary(sb, sb2);
    ASSERT_TRUE(Bin_IO_Ok);
    EXPECT_EQ(box2.zmax, 6);
    EXPECT_FALSE(box2.empty);
    // Exact equality is right here, because the binary form keeps the floats as they are, with no
    // rounding through decimal text.
    EXPECT_EQ(t2, t);
    EXPECT_EQ(pl2.rotation.z, pl.rotation.z);
    EXPECT_EQ(pl2.scale, 4);
    EXPECT_EQ(ra2, ra);
    EXPECT_EQ(ra2.capacity(), 5);
    // The coordinates come back even though the box is flagged empty.
    EXPECT_EQ(sb2.y0, -2);
    EXPECT_TRUE(sb2.empty);
    std::istringstream text("1 2 3\n4 5 6\n0\n");
    const std::optional<Box3D> fromText = valueFromText<Box3D>(text);
    ASSERT_TRUE(fromText.has_value());
    EXPECT_EQ(fromText->ymax, 5);
    std::istringstream cut("1 2 3\n4 5");
    EXPECT_FALSE(valueFromText<Box3D>(cut).has_value());
    // Reading past the end leaves the array empty and the flag cleared.
    EXPECT_FALSE(valueFromBinary<Box3D>(sb).has_value());
    // The array still holds two ranges from the earlier read, so a count of 0 shows that a failed
    // read discards the old contents.
    ra2.readBinary(sb);
    EXPECT_FALSE(Bin_IO_Ok);
    EXPECT_EQ(ra2.count(), 0);
}

}  // namespace
