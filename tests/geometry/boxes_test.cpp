// Intervals and boxes.

#include <numbers>
#include <sstream>

#include <gtest/gtest.h>

#include "geometry/boxes.h"

namespace {

TEST(Boxes, ExtendIntersectUnite) {
    Box3D b;
    EXPECT_TRUE(b.empty);
    // The first point sets both bounds. Merging it with the coordinates of an empty box would pull
    // them towards values that mean nothing.
    b.extend({1, 2, 3});
    EXPECT_FALSE(b.empty);
    EXPECT_EQ(b.xmin, 1);
    EXPECT_EQ(b.xmax, 1);
    b.extend({-1, 5, 3});
    EXPECT_EQ(b.xmin, -1);
    EXPECT_EQ(b.ymax, 5);

    // Bounds belong to the box: a and c share only the face x = 1, and their intersection is flat
    // but not empty.
    const Box3D a({0, 0, 0}, {1, 1, 1}, 0), c({1, 0, 0}, {2, 1, 1}, 0), far({3, 3, 3}, {4, 4, 4}, 0);
    const Box3D touch = Box3D::intersection(a, c);
    EXPECT_FALSE(touch.empty);
    EXPECT_EQ(touch.xmin, 1);
    EXPECT_EQ(touch.xmax, 1);
    const Box3D apart = Box3D::intersection(a, far);
    EXPECT_TRUE(apart.empty);
    EXPECT_EQ(apart.xmin, 3);  // the crossed bounds stay
    EXPECT_EQ(apart.xmax, 1);

    Box3D e;
    e.xmin = 7;  // empty flag decides, not the coordinates
    const Box3D u = Box3D::unionOf(e, a);
    EXPECT_FALSE(u.empty);
    EXPECT_EQ(u.xmin, 0);
    EXPECT_TRUE(Box3D::unionOf(e, Box3D{}).empty);
    Box3D in_place;
    in_place.unite(Box3D{});
    EXPECT_TRUE(in_place.empty);

    Box3D i = a;
    // The empty operand still takes part with its coordinates, so xmax drops from 1 to 0 as well
    // as the flag being set.
    i.intersect(Box3D{});
    EXPECT_TRUE(i.empty);
    EXPECT_EQ(i.xmax, 0);

    EXPECT_TRUE(a.contains({1, 1, 1}));
    EXPECT_FALSE(a.contains({1, 1, 1.01f}));
    EXPECT_FALSE(Box3D{}.contains({0, 0, 0}));
    EXPECT_TRUE(Box3D::intersectionWithPoint(a, {0.5f, 0.5f, 0.5f}).contains({0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(Box3D::intersectionWithPoint(a, {5, 0.5f, 0.5f}).empty);
    EXPECT_FALSE(Box3D::unionWithPoint(Box3D{}, {5, 5, 5}).empty);
}

TEST(Boxes, ScaleAndRotate) {
    Box1D r(1, 3, 0);
    // A negative factor swaps the bounds so that lo stays below hi: 1 and 3 become -2 and -6,
    // stored as -6 … -2.
    r.scale(-2);
    EXPECT_EQ(r.lo, -6);
    EXPECT_EQ(r.hi, -2);
    const Box1D s = Box1D::scaled(Box1D(1, 3, 0), -2);
    EXPECT_EQ(s.lo, -6);
    EXPECT_EQ(s.hi, -2);
    Box1D e;
    e.scale(5);
    EXPECT_TRUE(e.empty);
    EXPECT_TRUE(Box1D::scaled(Box1D{}, 5).empty);

    Box1D m(1, 3, 0);
    // The amount does not scale the interval: -0.5 mirrors 1 … 3 to -3 … -1, and 0 leaves it
    // alone.
    m.rotateBy(-0.5);
    EXPECT_EQ(m.lo, -3);
    EXPECT_EQ(m.hi, -1);
    m.rotateBy(0);
    EXPECT_EQ(m.lo, -3);

    Box3D b({0, 0, 0}, {2, 1, 0}, 0);
    // A quarter turn exchanges the side lengths 2 and 1. The tolerance is needed because the
    // cosine of the rounded angle is not exactly 0.
    b.rotateZ(std::numbers::pi / 2);
    EXPECT_NEAR(b.xmax - b.xmin, 1, 1e-6);
    EXPECT_NEAR(b.ymax - b.ymin, 2, 1e-6);

    Box3D t({0, 0, 0}, {1, 1, 1}, 0);
    Transform3D shift;
    shift.t = {1, 2, 3};
    t.transform(shift);
    EXPECT_EQ(t.xmin, 1);
    EXPECT_EQ(t.zmax, 4);
    Box3D p({0, 0, 0}, {1, 1, 1}, 0);
    // Scaling comes before the shift: z runs from -2 to 0 and then, moved by 5, from 3 to 5. The
    // other order would give -12 … -10.
    p.place(Placement3D{Identity_Quaternion, {0, 0, 5}, -2});
    EXPECT_EQ(p.xmin, -2);
    EXPECT_EQ(p.zmax, 5);

    ShortBox2D sb(1, 2, 3, 4, 0);
    sb.scale(-2);
    EXPECT_EQ(sb.x0, -6);
    EXPECT_EQ(sb.x1, -2);
    ShortBox2D big(30000, 0, 30001, 1, 0);
    // 60000 does not fit into 16 bits and wraps to -5536.
    big.scaleX(2);  // the products keep their low 16 bits
    EXPECT_EQ(big.x0, static_cast<std::int16_t>(60000));
}

TEST(Boxes, NormalizeMaxExtentAndCorners) {
    // Every side is negative here, and maxExtent reports 0 instead. After normalize the sides are
    // 1, 2 and 1.
    Box3D inverted({2, 2, 2}, {1, 0, 1}, 0);
    EXPECT_EQ(inverted.maxExtent(), 0);
    inverted.normalize();
    EXPECT_EQ(inverted.xmin, 1);
    EXPECT_EQ(inverted.maxExtent(), 2);
    // Works the flag out again from the bounds, which are in order by now.
    inverted.updateEmpty();
    EXPECT_FALSE(inverted.empty);

    const Box2D b(0, 0, 2, 1, 0);
    const auto c = b.corners();
    // Corners 1 and 3 are the neighbours of corner 0 along x and y. In three dimensions corner 6
    // is the one with all the upper bounds.
    EXPECT_EQ(c[1], (Vec2f{2, 0}));
    EXPECT_EQ(c[3], (Vec2f{0, 1}));
    EXPECT_TRUE(b.contains(2, 1));
    EXPECT_EQ(Box3D({0, 0, 0}, {1, 2, 3}, 0).corners()[6], (Vec3f{1, 2, 3}));
}

TEST(Boxes, TextForms) {
    std::stringstream ss;
    const Box3D b({1, 2, 3}, {4.5f, 5, 6}, 0);
    // The lower corner, the upper corner and the empty flag each take a line, and readText expects
    // the same order.
    b.storeText(ss);
    EXPECT_EQ(ss.str(), "1 2 3\n4.5 5 6\n0\n");
    Box3D back;
    back.readText(ss);
    EXPECT_EQ(back.xmax, 4.5f);
    EXPECT_FALSE(back.empty);
    std::ostringstream os;
    Box1D{}.storeText(os);
    ShortBox2D(1, -2, 3, 4, 1).storeText(os);
    EXPECT_EQ(os.str(), "0\n0\n1\n1 -2\n3 4\n1\n");
}

}  // namespace
