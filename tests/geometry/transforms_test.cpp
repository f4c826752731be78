// Vectors, rotations, quaternions, affine transforms and placements.

#include <cmath>
#include <numbers>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "geometry/transforms.h"
#include "geometry_near.h"

namespace {

TEST(Vectors, NormalizeAnglesAreas) {
    // A vector without a usable direction, zero or with a NaN part, becomes the x axis, so callers
    // get a unit vector and no NaN.
    Vec3f v{0, 0, 0};
    v.normalize();
    EXPECT_EQ(v, Vec3f_X_Axis);
    EXPECT_EQ(Vec2f::normalized({0, 0}), Vec2f_X_Axis);
    EXPECT_EQ(Vec2f::normalized({NAN, 1}), Vec2f_X_Axis);
    expect_near(Vec3f::normalized({0, 3, 4}), {0, 0.6f, 0.8f}, 1e-7);
    // The square of 1e-30 is far below the smallest float, so this input is sensitive to how the
    // length is computed.
    EXPECT_NEAR(length(Vec3f::normalized({1e-30f, 0, 0})), 1, 1e-6);  // tiny but not zero

    // The plane angle is signed, positive when turning counterclockwise from the first vector to
    // the second. Opposite vectors give +π, and a zero vector gives 0.
    EXPECT_NEAR(angle2D({1, 0}, {0, 1}), pi / 2, 1e-6);
    EXPECT_NEAR(angle2D({0, 1}, {1, 0}), -pi / 2, 1e-6);
    EXPECT_NEAR(angle2D({1, 0}, {-1, 0}), pi, 1e-6);
    EXPECT_EQ(angle2D({0, 0}, {1, 0}), 0);
    // In space the angle has no sign and runs from 0 to π whatever the lengths. Parallel vectors
    // must give exactly 0, so rounding may not push a cosine above 1 into acos.
    EXPECT_NEAR(angle3D({2, 0, 0}, {0, 3, 0}), pi / 2, 1e-6);
    EXPECT_EQ(angle3D({1, 2, 3}, {2, 4, 6}), 0);
    EXPECT_NEAR(angle3D({1, 2, 3}, {-1, -2, -3}), pi, 1e-6);
    EXPECT_EQ(angle3D({0, 0, 0}, {1, 0, 0}), 0);

    // Corners in counterclockwise order give a positive area; swapping two of them flips the sign
    // in the plane but not in space.
    EXPECT_EQ(triangleArea2D({0, 0}, {1, 0}, {0, 1}), 0.5f);
    EXPECT_EQ(triangleArea2D({0, 0}, {0, 1}, {1, 0}), -0.5f);
    // Half the cross product: 2·3 / 2 = 3.
    EXPECT_EQ(cross2DHalf({2, 0}, {0, 3}), 3.0f);
    EXPECT_EQ(triangleArea3D({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), 0.5f);
    EXPECT_EQ(triangleArea3D({0, 0, 0}, {0, 1, 0}, {1, 0, 0}), 0.5f);
    EXPECT_EQ(triangleArea3D({0, 0, 0}, {1, 1, 1}, {2, 2, 2}), 0.0f);
    // The result is never 0 for these inputs: zero and NaN both count as positive.
    EXPECT_EQ(sign({0}).x, 1);
    EXPECT_EQ(sign({-0.5f}).x, -1);
    EXPECT_EQ(sign({NAN}).x, 1);

    Vec3f r{1, 0, 0};
    // The arguments are the cosine and sine, here a quarter turn. Without any trigonometry in
    // between the results are exact, so the tolerance is 0. The three turns carry x to y, y to z
    // and z back to x.
    r.rotateZ(0, 1);
    expect_near(r, {0, 1, 0}, 0);
    r.rotateX(0, 1);
    expect_near(r, {0, 0, 1}, 0);
    r.rotateY(0, 1);
    expect_near(r, {1, 0, 0}, 0);
}

TEST(Vectors, TextForm) {
    std::ostringstream os;
    // Components are separated by single spaces and the line ends in a newline, which the reader
    // accepts back.
    Vec3f{1, 2, 3}.storeText(os);
    EXPECT_EQ(os.str(), "1 2 3\n");
    std::istringstream is(os.str());
    Vec3f v;
    v.readText(is);
    EXPECT_EQ(v, (Vec3f{1, 2, 3}));
    std::ostringstream o2;
    Vec2f{1.5f, -2}.storeText(o2);
    EXPECT_EQ(o2.str(), "1.5 -2\n");
}

TEST(Rotations, PlaneRotation) {
    const Rotation2D r = Rotation2D::fromAngle(pi / 2);
    Vec2f v{1, 0};
    r.rotate(v);
    EXPECT_NEAR(v.x, 0, 1e-7);
    EXPECT_NEAR(v.y, 1, 1e-7);
    EXPECT_NEAR(r.angle(), pi / 2, 1e-6);
    // Squaring the quarter turn and composing it with itself both give the half turn.
    EXPECT_NEAR(Rotation2D::power(r, 2).angle(), pi, 1e-6);
    EXPECT_NEAR(compose(r, r).angle(), pi, 1e-6);
    // The vectors have lengths 1 and √2; only their directions count.
    EXPECT_NEAR(Rotation2D::between({1, 0}, {1, 1}).angle(), pi / 4, 1e-6);
    const Transform2D t = r.toTransform();
    const Vec2f w = t.apply({2, 0});
    EXPECT_NEAR(w.x, 0, 1e-6);
    EXPECT_NEAR(w.y, 2, 1e-6);
    EXPECT_EQ(Identity_Rotation2D.inverse().s, 0);
}

TEST(Rotations, PlaneRotationIdentitiesOnRandomInputs) {
    // A fixed seed repeats the same inputs on each run, so a failure can be reproduced.
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> u(-3, 3);
    for (int i = 0; i < 200; ++i) {
        const Rotation2D a = Rotation2D::fromAngle(u(rng)), b = Rotation2D::fromAngle(u(rng));
        const Vec2f p{u(rng), u(rng)};
        Vec2f seq = p, one = p, back = p;
        a.rotate(seq);
        b.rotate(seq);
        // Plane rotations commute, so this checks that the angles add up; the order of compose is
        // settled by the quaternion test below.
        compose(a, b).rotate(one);
        EXPECT_NEAR(one.x, seq.x, 1e-5);
        EXPECT_NEAR(one.y, seq.y, 1e-5);
        a.rotate(back);
        a.inverse().rotate(back);
        EXPECT_NEAR(back.x, p.x, 1e-5);
        EXPECT_NEAR(back.y, p.y, 1e-5);
        const Vec2f m = a.toTransform().apply(p);
        Vec2f r = p;
        a.rotate(r);
        EXPECT_NEAR(m.x, r.x, 1e-5);
        EXPECT_NEAR(m.y, r.y, 1e-5);
    }
}

TEST(Rotations, QuaternionWorkedCases) {
    // A zero axis defines no rotation, so the identity comes back although the angle is 1.
    const Quaternion zero_axis = Quaternion::fromAxisAngle({0, 0, 0}, 1);
    EXPECT_EQ(zero_axis.w, 1);
    EXPECT_EQ(zero_axis.z, 0);
    // The axis has length 2 and must be normalized first. A quaternion holds the half angle, hence
    // cos(π/4) and sin(π/4), both about 0.7071.
    const Quaternion q = Quaternion::fromAxisAngle({0, 0, 2}, pi / 2);
    EXPECT_NEAR(q.w, std::cos(pi / 4), 1e-7);
    EXPECT_NEAR(q.z, std::sin(pi / 4), 1e-7);
    Vec3f v{1, 0, 0};
    q.rotate(v);
    expect_near(v, {0, 1, 0}, 1e-6);

    // Opposite vectors leave the axis open, as any perpendicular one would do. For the x direction
    // the choice is a half turn about −z, with exact components.
    const Quaternion half = Quaternion::fromVectors({1, 0, 0}, {-2, 0, 0});
    EXPECT_EQ(half.w, 0);
    EXPECT_EQ(half.x, 0);
    EXPECT_EQ(half.y, 0);
    EXPECT_EQ(half.z, -1);
    // A zero vector has no direction to turn, so the result is the identity.
    const Quaternion none = Quaternion::fromVectors({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(none.w, 1);
    // An angle of 0 fixes no axis; the x axis stands in, as it does for normalized zero vectors.
    expect_near(Identity_Quaternion.axis(), Vec3f_X_Axis, 0);
    EXPECT_EQ(Identity_Quaternion.angle(), 0);
    EXPECT_NEAR(q.angle(), pi / 2, 1e-6);
    expect_near(q.axis(), {0, 0, 1}, 1e-6);
}

Quaternion random_rotation(std::mt19937& rng) {
    std::uniform_real_distribution<float> u(-1, 1);
    // The axis need not have unit length, since fromAxisAngle normalizes it. The factor 3 keeps
    // the angle below π, within one half turn either way.
    return Quaternion::fromAxisAngle({u(rng), u(rng), u(rng)}, 3 * u(rng));
}

TEST(Rotations, QuaternionIdentitiesOnRandomInputs) {
    std::mt19937 rng(20261213);
    std::uniform_real_distribution<float> u(-5, 5);
    for (int i = 0; i < 200; ++i) {
        const Quaternion a = random_rotation(rng), b = random_rotation(rng);
        const Vec3f p{u(rng), u(rng), u(rng)};
        // compose(a, b) applies a, then b.
        Vec3f seq = p;
        a.rotate(seq);
        b.rotate(seq);
        Vec3f one = p;
        compose(a, b).rotate(one);
        expect_near(one, seq, 2e-5);
        // The inverse undoes the rotation; the matrix agrees with rotate.
        Vec3f back = one;
        compose(a, b).inverse().rotate(back);
        expect_near(back, p, 2e-5);
        Vec3f m = p;
        a.rotate(m);
        expect_near(a.toTransform().apply(p), m, 2e-5);
        // Lengths are kept.
        EXPECT_NEAR(length(m), length(p), 2e-5);
        // The rotation turning u onto v takes u's direction to v's.
        const Vec3f v{u(rng), u(rng), u(rng)};
        Vec3f turned = p;
        Quaternion::fromVectors(p, v).rotate(turned);
        // Turning keeps the length of p, which in general differs from that of v, so only the
        // directions are compared.
        expect_near(Vec3f::normalized(turned), Vec3f::normalized(v), 1e-4);
        // The rotation from three axes maps them onto the world axes.
        const Quaternion inv = a.inverse();
        // Turning the world axes by the inverse of a gives a right-handed frame, and the rotation
        // that brings it back is a itself. Checking x and y is enough, because z follows from
        // their cross product.
        Vec3f ax = Vec3f_X_Axis, ay = Vec3f_Y_Axis, az = Vec3f_Z_Axis;
        inv.rotate(ax);
        inv.rotate(ay);
        inv.rotate(az);
        const Quaternion r = Quaternion::fromAxes(ax, ay, az);
        Vec3f rx = ax, ry = ay;
        r.rotate(rx);
        r.rotate(ry);
        expect_near(rx, Vec3f_X_Axis, 1e-4);
        expect_near(ry, Vec3f_Y_Axis, 1e-4);
        // Power k of a rotation is k times its angle about the same axis.
        Vec3f twice = p, power = p;
        a.rotate(twice);
        a.rotate(twice);
        Quaternion::power(a, 2).rotate(power);
        expect_near(power, twice, 1e-4);
    }
}

TEST(Transforms, OneDimensional) {
    const Transform1D t{2, 3};
    // From y = 2x + 3 follows x = 0.5y − 1.5.
    EXPECT_EQ(t.inverse(), (Transform1D{0.5f, -1.5f}));
    // A zero factor has no inverse; the result is all zeros instead of a division by zero.
    EXPECT_EQ((Transform1D{0, 3}).inverse(), (Transform1D{0, 0}));
    // fromValue makes a transform that takes the given value to 0. For a negative value it also
    // mirrors: with −4, the value −5 lies one unit further out and gives +1.
    EXPECT_EQ(Transform1D::fromValue(4).apply(4.0f), 0);
    EXPECT_EQ(Transform1D::fromValue(-4).apply(-4.0f), 0);
    EXPECT_EQ(Transform1D::fromValue(-4).apply(-5.0f), 1);
    EXPECT_EQ(compose(t, Transform1D{-1, 1}).apply(1.0f), -4);  // 1 → 5 → −4
    Transform1D c = t;
    c.composeInPlace(Identity_Transform1D);
    EXPECT_EQ(c, t);
    EXPECT_EQ(t + t, (Transform1D{4, 6}));
    EXPECT_EQ(-t, (Transform1D{-2, -3}));
}

TEST(Transforms, PlaneWorkedCasesAndInverse) {
    // The determinant is 2·0 − 0·0 = 0, so the inverse is all zeros, the translation included.
    const Transform2D singular{2, 0, 0, 0, 5, 7};
    EXPECT_EQ(singular.inverse(), (Transform2D{0, 0, 0, 0, 0, 0}));
    // fromPoints takes p to the origin and the direction q→p onto +y.
    const Transform2D fp = Transform2D::fromPoints({3, 4}, {0, 0});
    // (6, 8) lies 5 beyond p on the line from q, so it must land at (0, 5); lengths are kept.
    const Vec2f o = fp.apply({3, 4}), up = fp.apply({6, 8});
    EXPECT_NEAR(o.x, 0, 1e-6);
    EXPECT_NEAR(o.y, 0, 1e-6);
    EXPECT_NEAR(up.x, 0, 1e-6);
    EXPECT_NEAR(up.y, 5, 1e-6);

    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-3, 3);
    for (int i = 0; i < 200; ++i) {
        const Transform2D a{u(rng), u(rng), u(rng), u(rng), u(rng), u(rng)};
        const Transform2D b{u(rng), u(rng), u(rng), u(rng), u(rng), u(rng)};
        const Vec2f p{u(rng), u(rng)};
        const Vec2f seq = b.apply(a.apply(p)), one = compose(a, b).apply(p);
        EXPECT_NEAR(one.x, seq.x, 1e-4);
        EXPECT_NEAR(one.y, seq.y, 1e-4);
        // Near a zero determinant the inverse magnifies rounding beyond the tolerance below. The
        // composition checks above have already run for such a matrix.
        if (std::fabs(a.a * a.d - a.b * a.c) < 0.1) continue;  // badly conditioned
        const Vec2f back = a.inverse().apply(a.apply(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
    Transform2D r = Transform2D::fromAngle(pi / 2);
    // A further quarter turn, given as cosine and sine, makes a half turn, so (1, 0) ends at (−1,
    // 0).
    r.rotateBy(0, 1);
    const Vec2f h = r.apply({1, 0});
    EXPECT_NEAR(h.x, -1, 1e-6);
    EXPECT_NEAR(h.y, 0, 1e-6);
}

TEST(Transforms, SpaceWorkedCasesAndIdentities) {
    // The third argument sets the direction that becomes +y. With (0, 1, 0) nothing changes; with
    // (−1, 0, 0) the second row becomes (−1, 0, 0), which takes that direction to y = 1.
    EXPECT_EQ(Transform3D::fromPoints({0, 0, 0}, {0, 0, -1}, {0, 1, 0}), Identity_Transform3D);
    const Transform3D f = Transform3D::fromPoints({0, 0, 0}, {0, 0, -1}, {-1, 0, 0});
    const float rows[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(f.m[i][j], rows[i][j], 1e-7) << i << j;

    Transform3D s = f;
    s.composeInPlace(Identity_Transform3D);
    EXPECT_EQ(s, f);  // bit for bit

    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-2, 2);
    for (int i = 0; i < 200; ++i) {
        Transform3D a = random_rotation(rng).toTransform();
        a.t = {u(rng), u(rng), u(rng)};
        // The uneven scale makes the matrix more than a rotation, so inverse cannot get by with a
        // transpose.
        a.scaleOutput(Axis::Y, 1.5f);
        Transform3D b = Transform3D::fromAxisAngle({u(rng), u(rng), u(rng)}, u(rng));
        b.translate({u(rng), u(rng), u(rng)});
        const Vec3f p{u(rng), u(rng), u(rng)};
        expect_near(compose(a, b).apply(p), b.apply(a.apply(p)), 1e-4);
        expect_near(a.inverse().apply(a.apply(p)), p, 1e-4);
        Transform3D c = a;
        c.composeInPlace(b);
        // Compared without tolerance: both forms of composition have to give identical floats.
        EXPECT_EQ(c, compose(a, b));
    }
    Transform3D z;
    z.rotateBy(Axis::Z, 0, 1);
    expect_near(z.apply({1, 0, 0}), {0, 1, 0}, 0);
    // An identity with one diagonal element zeroed is singular; its inverse drops the translation
    // (1, 2, 3) as well.
    Transform3D singular;
    singular.m[2][2] = 0;
    singular.t = {1, 2, 3};
    const Transform3D inv = singular.inverse();
    for (const auto& row : inv.m)
        for (float v : row) EXPECT_EQ(v, 0);
    expect_near(inv.t, Vec3f_Zero, 0);
}

TEST(Transforms, TextRoundTrip) {
    Transform3D t = Quaternion::fromAxisAngle({1, 2, 3}, 0.7).toTransform();
    t.t = {1.25f, -2.5f, 3};
    std::stringstream ss;
    // Nine significant digits are enough to restore any float exactly; with the stream's default
    // of six, the exact comparison below would fail.
    ss.precision(9);
    t.storeText(ss);
    Transform3D back;
    back.readText(ss);
    EXPECT_TRUE(ss);
    EXPECT_EQ(back, t);
    std::ostringstream os;
    Transform2D{1, 2, 3, 4, 5, 6}.storeText(os);
    EXPECT_EQ(os.str(), "1 2\n3 4\n5 6\n");
}

TEST(Placements, WorkedCases) {
    // A placement scales, then rotates, then translates: (1, 0, 0) becomes (2, 0, 0) and then (2,
    // 0, 5).
    Placement3D p{Identity_Quaternion, {0, 0, 5}, 2};
    expect_near(p.apply({1, 0, 0}), {2, 0, 5}, 0);
    Placement3D inv;
    // inverse overwrites the object it is called on with the inverse of its argument. From y = 2x
    // + 5 along z follow the scale 1/2 and the shift −5/2.
    inv.inverse(p);
    EXPECT_EQ(inv.scale, 0.5f);
    expect_near(inv.translation, {0, 0, -2.5f}, 0);
    expect_near(inv.apply({2, 0, 5}), {1, 0, 0}, 0);

    const float h = static_cast<float>(std::sqrt(0.5));
    // With h = cos 45° = sin 45° this is a quarter turn about z, so (1, 0, 0) goes to (0, 1, 0)
    // and the shift adds (1, 0, 0).
    Placement3D quarter{{h, 0, 0, h}, {1, 0, 0}, 1};
    expect_near(quarter.apply({1, 0, 0}), {1, 1, 0}, 1e-6);
    Placement3D twice = quarter;
    // The argument is the object being changed, so its old values must still be used after the
    // first member is written. The shift (1, 0, 0) turns to (0, 1, 0) and gains another (1, 0, 0).
    twice.then(twice);  // composed with itself
    expect_near(twice.translation, {1, 1, 0}, 1e-6);
    EXPECT_NEAR(twice.rotation.angle(), pi, 1e-5);

    // Scale 0 collapses every point onto the translation. That cannot be undone, and the inverse
    // gets scale 0 instead of infinity.
    Placement3D zero{Identity_Quaternion, {1, 2, 3}, 0};
    expect_near(zero.apply({7, 8, 9}), {1, 2, 3}, 0);
    Placement3D zinv;
    zinv.inverse(zero);
    EXPECT_EQ(zinv.scale, 0);
    Placement3D id;
    id.inverse(Identity_Placement3D);
    expect_near(id.apply({3, 4, 5}), {3, 4, 5}, 0);
}

TEST(Placements, CompositionAndInverseOnRandomInputs) {
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> u(-2, 2);
    for (int i = 0; i < 200; ++i) {
        // The scale stays between 0.5 and 2.5, away from 0, so that the inverse does not blow up
        // the rounding.
        const Placement3D a{random_rotation(rng), {u(rng), u(rng), u(rng)}, 0.5f + std::fabs(u(rng))};
        const Placement3D b{random_rotation(rng), {u(rng), u(rng), u(rng)}, 0.5f + std::fabs(u(rng))};
        const Vec3f p{u(rng), u(rng), u(rng)};
        expect_near(Placement3D::compose(a, b).apply(p), b.apply(a.apply(p)), 1e-4);
        Placement3D c = a;
        c.then(b);
        expect_near(c.apply(p), b.apply(a.apply(p)), 1e-4);
        Placement3D inv;
        inv.inverse(a);
        expect_near(inv.apply(a.apply(p)), p, 1e-4);
        expect_near(a.toTransform().apply(p), a.apply(p), 1e-4);
        Placement3D r = a;
        // thenRotate acts on the finished result, so it has to turn the translation along with the
        // rotation.
        r.thenRotate(b.rotation);
        Vec3f e = a.apply(p);
        b.rotation.rotate(e);
        expect_near(r.apply(p), e, 1e-4);
        // scaledBy multiplies the whole result, translation included, not just the scale.
        expect_near(Placement3D::scaledBy(a, 3).apply(p), 3.0 * a.apply(p), 1e-4);
    }
    std::stringstream ss;
    ss.precision(9);
    const Placement3D a{random_rotation(rng), {1.5f, -2, 0.25f}, 3};
    a.storeText(ss);
    Placement3D back;
    back.readText(ss);
    EXPECT_EQ(back.rotation.w, a.rotation.w);
    EXPECT_EQ(back.rotation.z, a.rotation.z);
    EXPECT_EQ(back.translation, a.translation);
    EXPECT_EQ(back.scale, 3);
}

}  // namespace
