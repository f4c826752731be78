// Triangle and quadrilateral parameters in the plane.

#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/plane_params.h"
#include "geometry_near.h"

namespace {

TEST(TriangleParams, InsideTestAndParameters) {
    Vec2f st;
    // The corners are given relative to the point, so the question is whether the origin lies
    // inside. (-1, -1) + 0.25·(2, 0) + 0.5·(1, 2) = (0, 0) gives the parameters.
    EXPECT_TRUE(triangleParamsOfPoint({-1, -1}, {1, -1}, {0, 1}, &st));
    expect_near(st, {0.25f, 0.5f}, 1e-7);
    EXPECT_FALSE(triangleParamsOfPoint({1, 1}, {2, 1}, {1, 2}, &st));     // all to the right
    // (1.5, 1.5) beyond the hypotenuse of (0,0), (2,0), (0,2).
    EXPECT_FALSE(triangleParamsOfPoint({-1.5f, -1.5f}, {0.5f, -1.5f}, {-1.5f, 0.5f}, &st));
    EXPECT_TRUE(triangleParamsOfPoint({0, 0}, {1, 0}, {0, 1}, &st));       // on a corner
    expect_near(st, {0, 0}, 0);
    // Three equal corners have no inverse, and the result is (0, 0) instead of a division by zero.
    expect_near(inverseLinearTriangle2D(st, {0, 0}, {0, 0}, {0, 0}), {0, 0}, 0);

    // The map and the linear interpolation are each other's inverse.
    const Vec2f c1{1, 1}, c2{4, 2}, c3{2, 5};
    const TriangleParamMap map(c1, c2, c3);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(0, 1);
    for (int i = 0; i < 50; ++i) {
        // Drawn from the unit square, so part of the points lie beyond the hypotenuse. The map
        // returns parameters for those as well, while the inside test must agree with s + t ≤ 1.
        const Vec2f in{u(rng), u(rng)};
        Vec2f p;
        linearTriangle2D(p, c1, c2, c3, in);
        expect_near(map.paramsOf(p), in, 1e-5);
        Vec2f rel;
        EXPECT_EQ(triangleParamsOfPoint(c1 - p, c2 - p, c3 - p, &rel), in.x + in.y <= 1);
        // Corner values 1, 2 and 3 give 1 + s·(2 - 1) + t·(3 - 1).
        EXPECT_NEAR(map.interpolate(p, 1, 2, 3), 1 + in.x + 2 * in.y, 1e-5);
    }
    // Collinear corners span no area, and the coefficients are set to zero rather than to
    // infinities.
    const TriangleParamMap flat({0, 0}, {1, 1}, {2, 2});
    EXPECT_EQ(flat.a1, 0);
    EXPECT_EQ(flat.b3, 0);
}

TEST(TriangleParams, RowCut) {
    Box1D range;
    Vec2f lo, hi;
    // The row y = 2.5 meets the side to (10, 10) at x = 2.5, a quarter of the way along, and the
    // side to (6, 5) at x = 3, half way along. The parameters of these two points are (0, 0.25)
    // and (0.5, 0).
    EXPECT_TRUE(triangleRowCut2D({0, 0}, {6, 5}, {10, 10}, 2.5f, &range, &lo, &hi));
    EXPECT_EQ(range.lo, 2.5f);
    EXPECT_EQ(range.hi, 3.0f);
    EXPECT_FALSE(range.empty);
    expect_near(lo, {0, 0.25f}, 1e-7);
    expect_near(hi, {0.5f, 0}, 1e-7);
    EXPECT_FALSE(triangleRowCut2D({0, 0}, {6, 5}, {10, 10}, 11, &range, &lo, &hi));
    EXPECT_TRUE(triangleRowCut2D({0, 0}, {6, 5}, {10, 10}, 5, &range, &lo, &hi));  // through a corner
    EXPECT_EQ(range.hi, 6.0f);
    expect_near(hi, {1, 0}, 0);
    // With the triangle flat on the row there are no crossings to compute, so the range spans its
    // corners and the parameters are those of the outermost two, the second and the third.
    EXPECT_TRUE(triangleRowCut2D({3, 1}, {-1, 1}, {7, 1}, 1, &range, &lo, &hi));   // flat
    EXPECT_EQ(range.lo, -1.0f);
    EXPECT_EQ(range.hi, 7.0f);
    expect_near(lo, {1, 0}, 0);
    expect_near(hi, {0, 1}, 0);
    // Each output may be null when just the yes or no is wanted.
    EXPECT_TRUE(triangleRowCut2D({0, 0}, {6, 5}, {10, 10}, 1, nullptr, nullptr, nullptr));
}

TEST(TriangleParams, SegmentCut) {
    float entry = 0, exit = 0;
    Vec2f se, sx;
    // Entry and exit are distances from the segment's start, not fractions: from x = -1 it is 1 to
    // the side at x = 0 and 1.75 to the hypotenuse at x = 0.75.
    EXPECT_TRUE(cutSegmentTriangle2D({-1, 0.25f}, {2, 0.25f}, {0, 0}, {1, 0}, {0, 1}, &entry, &se, &exit, &sx));
    EXPECT_NEAR(entry, 1, 1e-6);
    expect_near(se, {0, 0.25f}, 1e-6);
    EXPECT_NEAR(exit, 1.75, 1e-6);
    expect_near(sx, {0.75f, 0.25f}, 1e-6);
    // This segment stops at x = -0.5, before the triangle.
    EXPECT_FALSE(cutSegmentTriangle2D({-1, 0.25f}, {-0.5f, 0.25f}, {0, 0}, {1, 0}, {0, 1}, &entry, &se, &exit, &sx));
    // A segment ending inside is clipped at its end.
    EXPECT_TRUE(cutSegmentTriangle2D({-1, 0.25f}, {0.25f, 0.25f}, {0, 0}, {1, 0}, {0, 1}, &entry, &se, &exit, &sx));
    EXPECT_NEAR(exit, 1.25, 1e-6);
    expect_near(sx, {0.25f, 0.25f}, 1e-6);
    // The line alone: true even when the segment stops short.
    EXPECT_TRUE(triangleCut2D({-1, 0.25f}, {-0.5f, 0.25f}, {0, 0}, {1, 0}, {0, 1}, nullptr, 1));
    EXPECT_FALSE(triangleCut2D({-1, 2}, {3, 2}, {0, 0}, {1, 0}, {0, 1}, nullptr, 0));
}

TEST(TriangleParams, AngleInterpolation) {
    // Angles are blended the short way round: 350 to 10 passes through 360, and half way is 360,
    // not 180. The result is not folded back to 0, whereas starting from 10 the same middle comes
    // out as 0.
    EXPECT_EQ(interpolateAngleTriangle(350, 10, 20, {0.5f, 0}), 360);
    EXPECT_EQ(interpolateAngleTriangle(10, 350, 20, {0.5f, 0}), 0);
    // Without a wrap it is plain linear blending: 10 + 0.5·20 + 0.5·40 = 40.
    EXPECT_EQ(interpolateAngleTriangle(10, 30, 50, {0.5f, 0.5f}), 40);
    EXPECT_EQ(interpolateAngleTriangle(10, 350, 350, {1, 0}), 350);  // −10 raised by 360
}

TEST(QuadParams, PointsInQuadrilaterals) {
    const Vec2f c1{0, 0}, c2{1, 0}, c3{1, 1}, c4{0, 1};
    const Vec2f p{0.25f, 0.75f};
    Vec2f st;
    // As with triangles, the point is subtracted from the corners first.
    EXPECT_TRUE(quadParamsOfPoint(c1 - p, c2 - p, c3 - p, c4 - p, &st));
    expect_near(st, {0.25f, 0.75f}, 1e-6);
    EXPECT_TRUE(quadParamsOfPoint(c1 - c3, c2 - c3, c3 - c3, c4 - c3, &st));  // on a corner
    expect_near(st, {1, 1}, 1e-6);
    const Vec2f r{2, 0.5f};
    EXPECT_FALSE(quadParamsOfPoint(c1 - r, c2 - r, c3 - r, c4 - r, &st));

    Vec2f out;
    // The corners go round the quadrilateral, so (1, 1) is the third and (0, 1) the fourth.
    expect_near(bilinear2D(out, {1, 2}, {3, 4}, {5, 6}, {7, 8}, {1, 1}), {5, 6}, 0);
    expect_near(bilinear2D(out, {1, 2}, {3, 4}, {5, 6}, {7, 8}, {0, 1}), {7, 8}, 0);

    // Parameters of points of general quadrilaterals come back (quadratic
    // and, for the parallelogram, linear case).
    const std::vector<std::array<Vec2f, 4>> quads = {
        {{{0, 0}, {2, 0}, {3, 2}, {0, 1}}},
        {{{0, 0}, {4, 1}, {5, 4}, {1, 3}}},   // a parallelogram
        {{{1, 1}, {5, 0}, {4, 6}, {0, 3}}},
    };
    std::mt19937 rng(5);
    // Staying a little off the sides keeps rounding from moving a point outside, which the
    // assertion below would take for a failure.
    std::uniform_real_distribution<float> u(0.02f, 0.98f);
    for (const auto& q : quads) {
        for (int i = 0; i < 50; ++i) {
            const Vec2f in{u(rng), u(rng)};
            Vec2f pt;
            bilinear2D(pt, q[0], q[1], q[2], q[3], in);
            Vec2f back;
            ASSERT_TRUE(quadParamsOfPoint(q[0] - pt, q[1] - pt, q[2] - pt, q[3] - pt, &back));
            // The tolerance is wider than for triangles, since solving the quadratic in float
            // loses more digits.
            expect_near(back, in, 2e-4);
        }
    }
}

TEST(QuadParams, SegmentThroughBothTriangles) {
    const Vec2f c1{0, 0}, c2{2, 0}, c3{2, 2}, c4{0, 2};
    std::array<TriangleCut, 2> out{};
    // y = 0.5 from x = −1 to 3 runs through the lower triangle, then the upper.
    EXPECT_EQ(cutSegmentQuad2D({-1, 0.5f}, {3, 0.5f}, c1, c2, c3, c4, {}, 1), 2);
    EXPECT_EQ(cutSegmentQuad2D({-1, 0.5f}, {3, 0.5f}, c1, c2, c3, c4, out, 2), 2);
    // The pieces are ordered along the segment and the second begins where the first ends. The
    // quadrilateral is 2 wide, so y = 0.5 is t = 0.25, and leaving at x = 2 is distance 3.
    EXPECT_NEAR(out[0].entry, 1, 1e-6);
    EXPECT_NEAR(out[0].entryS, 0, 1e-6);
    EXPECT_NEAR(out[0].entryT, 0.25, 1e-6);
    EXPECT_NEAR(out[1].exit, 3, 1e-6);
    EXPECT_NEAR(out[1].exitS, 1, 1e-6);
    EXPECT_NEAR(out[1].exitT, 0.25, 1e-6);
    EXPECT_NEAR(out[0].exit, out[1].entry, 1e-6);
    // With room for one piece the two are joined: it runs from the first entry to the last exit.
    EXPECT_EQ(cutSegmentQuad2D({-1, 0.5f}, {3, 0.5f}, c1, c2, c3, c4, out, 1), 1);
    EXPECT_NEAR(out[0].entry, 1, 1e-6);
    EXPECT_NEAR(out[0].exit, 3, 1e-6);
    EXPECT_NEAR(out[0].exitS, 1, 1e-6);
    EXPECT_EQ(cutSegmentQuad2D({-1, 5}, {3, 5}, c1, c2, c3, c4, out, 2), 0);
    // One piece only: below the diagonal.
    EXPECT_EQ(cutSegmentQuad2D({1.5f, -1}, {1.5f, 0.5f}, c1, c2, c3, c4, out, 2), 1);
    // Entering at (1.5, 0) gives s = 1.5 / 2 = 0.75. The segment ends inside at y = 0.5, so the
    // exit is its own end, t = 0.25.
    EXPECT_NEAR(out[0].entryS, 0.75, 1e-6);
    EXPECT_NEAR(out[0].exitT, 0.25, 1e-6);
}

}  // namespace
