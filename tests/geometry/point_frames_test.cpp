// Angles, frames, transforms and orientation of point arrays.

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/point_array.h"
#include "geometry_near.h"

namespace {

// Line_Angle and Line_Direction_Angle agree except below the x axis to the right and near the
// horizontal. For (1, -1) the first gives -pi/4 while the second stays within [0, 2 pi) and gives
// 7 pi/4. Only the second snaps (-1, 1e-6) to exactly pi.
TEST(LineAngles, SnapVerticalAndQuadrants) {
    struct Case { double x1, y1, x2, y2, line, direction; };
    const Case cases[] = {
        {0, 0, 1e-5, 1, std::atan(1e5), std::atan2(1, 1e-5)},  // just outside the tolerance
        {0, 0, 0.9e-5, 1, pi / 2, pi / 2},                       // snapped vertical
        {0, 0, 0, 0, 3 * pi / 2, 3 * pi / 2},                    // two equal points
        {0, 0, 1, -1, -pi / 4, 7 * pi / 4},
        {0, 0, -1, 1e-6, std::atan(-1e-6) + pi, pi},             // snapped horizontal
        {0, 0, -1, -1, 5 * pi / 4, 5 * pi / 4},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Line_Angle(c.x1, c.y1, c.x2, c.y2), c.line) << c.x2 << "," << c.y2;
        EXPECT_DOUBLE_EQ(Line_Direction_Angle(c.x1, c.y1, c.x2, c.y2), c.direction) << c.x2 << "," << c.y2;
    }
    // Exact equality proves the snap: the true angle of this line is about 0.9e-5 below pi/2.
    EXPECT_EQ(Line_Angle(0, 0, 0.9e-5, 1), 1.5707963267948966);
}

TEST(LineAngles, AngleBetweenLinesIsFiniteForParallelAndDegenerateLines) {
    EXPECT_NEAR(Angle_Between_Lines(0, 0, 1, 0, 0, 0, 0, 2), pi / 2, 1e-15);
    // The order of a line's points matters: (1, 1) against (-2, -2) gives pi, not 0. The tolerance
    // is wide because the arc cosine is steep near ±1, where a rounding error of 1e-16 in the
    // cosine moves the angle by about 1e-8.
    EXPECT_NEAR(Angle_Between_Lines(0, 0, 1, 1, 5, 5, 3, 3), pi, 1e-7);
    // Parallel lines whose cosine rounds beyond 1 still give 0, not NaN.
    for (double k : {0.1, 0.3, 0.7, 1.1, 3.3, 7.7, 1e-3, 123.456}) {
        // Both directions have slope 3, (0.1k, 0.3k) and (0.7, 2.1), but their products round
        // differently for each k.
        const double a = Angle_Between_Lines(0, 0, 0.1 * k, 0.3 * k, 1, 1, 1 + 0.7, 1 + 2.1);
        EXPECT_FALSE(std::isnan(a)) << k;
        EXPECT_NEAR(a, 0, 1e-7) << k;
    }
    // A line without length has no direction.
    EXPECT_EQ(Angle_Between_Lines(1, 1, 1, 1, 0, 0, 1, 0), 0.0);
}

TEST(MeanDirection, DegreesAndRadians) {
    struct Case { double a, b, mean; };
    // The mean bisects the shorter arc: from 200 up to 370 is 170 degrees, so the middle is 285,
    // not the plain average 105. For opposite directions both bisectors would do, and -90 with 90
    // must give 180.
    const Case cases[] = {{-90, 90, 180}, {350, 10, 0}, {200, 10, 285}, {10, 30, 20}};
    for (const auto& c : cases) EXPECT_NEAR(Mean_Direction_Degrees(c.a, c.b), c.mean, 1e-12) << c.a << " " << c.b;
    EXPECT_NEAR(Mean_Direction_Radians(-pi / 2, pi / 2), pi, 1e-12);
    EXPECT_NEAR(Normalize_Angle_Radians(-pi / 2), 3 * pi / 2, 1e-12);
    EXPECT_NEAR(Normalize_Angle_Radians(-1e-5), -1e-5, 0);  // zero at 4 decimals: left alone
}

TEST(MeanDirection, FarNegativeAndInfiniteAnglesEnd) {
    // Stepping up by 2 pi from -1e12 would take over 1e11 additions. Doubles near 1e12 lie about
    // 1e-4 apart, hence the loose tolerance.
    EXPECT_NEAR(Normalize_Angle_Radians(-1e12), std::fmod(-1e12, 2 * pi) + 2 * pi, 1e-3);
    // Infinity must come back as infinity; fmod of it would be NaN.
    EXPECT_TRUE(std::isinf(Normalize_Angle_Radians(-INFINITY)));
    const double m = Mean_Direction_Degrees(-1e15 - 90, 90);
    EXPECT_GE(m, 0);
    EXPECT_LT(m, 360);
}

TEST(PointTransforms, LocalGlobalRoundTripAndScale) {
    std::vector<double> x{1, -2, 3.5}, y{4, 0.5, -7};
    const auto x0 = x, y0 = y;
    // The points are changed in place: shifted by the origin (1.5, -2), turned by -0.7, then
    // scaled by 2. The global transform takes the same arguments to undo this.
    Transform_Points_To_Local(x, y, 1.5, -2, 0.7, 2);
    // Local coordinates of the first point, by hand: d = (−0.5, 6).
    const double c = std::cos(0.7), s = std::sin(0.7);
    EXPECT_NEAR(x[0], 2 * (-0.5 * c + 6 * s), 1e-12);
    EXPECT_NEAR(y[0], 2 * (6 * c + 0.5 * s), 1e-12);
    Transform_Points_To_Global(x, y, 1.5, -2, 0.7, 2);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(x[i], x0[i], 1e-12);
        EXPECT_NEAR(y[i], y0[i], 1e-12);
    }
}

TEST(PointTransforms, RoundedHalfAwayFromZero) {
    std::vector<double> x{2.5, -2.5, 0.49}, y{-0.5, 1.5, -1.49};
    std::vector<int> ix(3), iy(3);
    // Zero origin, zero angle and unit scale leave the points as they are, so only the rounding
    // shows. Rounding halves to even would give 2 and -2 for ±2.5.
    Transform_Points_To_Local_Rounded(x, y, 0, 0, 0, 1, ix, iy);
    EXPECT_EQ(ix, (std::vector<int>{3, -3, 0}));
    EXPECT_EQ(iy, (std::vector<int>{-1, 2, -1}));
}

TEST(PointsAlongLines, FromEitherEnd) {
    double x = 0, y = 0;
    // With 1 as the sixth argument the distance runs onward from the second point, 10 + 3 = 13;
    // with 0 it runs from the first.
    Point_Along_Line(0, 0, 10, 0, 3, 1, x, y);
    EXPECT_NEAR(x, 13, 1e-12);
    EXPECT_NEAR(y, 0, 1e-12);
    Point_Along_Line(1, 5, 1, 1, 2, 1, x, y);  // vertical, pointing down
    EXPECT_NEAR(x, 1, 1e-12);
    EXPECT_NEAR(y, -1, 1e-12);
    // The distance 10 exceeds the length 5 and isn't clamped: 10 · (0.6, 0.8) = (6, 8).
    Point_Along_Line(0, 0, 3, 4, 10, 0, x, y);
    EXPECT_NEAR(x, 6, 1e-12);
    EXPECT_NEAR(y, 8, 1e-12);

    // A negative distance counts back from the second point, 10 - 3 = 7. The result is 0 within
    // the segment and 1 beyond it, and the point is set in both cases.
    EXPECT_EQ(Point_Along_Segment(0, 0, 10, 0, -3, x, y), 0);
    EXPECT_NEAR(x, 7, 1e-12);
    EXPECT_EQ(Point_Along_Segment(0, 0, 10, 0, 12, x, y), 1);
    EXPECT_NEAR(x, 12, 1e-12);
}

TEST(PointsOnLines, SlopedAndVerticalLines) {
    EXPECT_EQ(Is_Point_On_Line(0, 0, 2, 1, 4, 2, 5), 1);
    EXPECT_EQ(Is_Point_On_Line(0, 0, 2, 1, 4, 2.1, 5), 0);
    EXPECT_EQ(Is_Point_On_Line(0, 0, 0, 5, -1, 3, 3), 0);
    // A point of a vertical line lies on it.
    EXPECT_EQ(Is_Point_On_Line(0, 0, 0, 5, 0, 3, 3), 1);
    // The line has no ends, so y = -7 is accepted. With 3 as the last argument an offset of 0.0004
    // still counts as on the line, while 0.002 below doesn't.
    EXPECT_EQ(Is_Point_On_Line(2, 0, 2, 5, 2.0004, -7, 3), 1);
    EXPECT_EQ(Is_Point_On_Line(2, 0, 2, 5, 2.002, 1, 3), 0);
}

TEST(PointsOnLines, OffsetProjectAndDistance) {
    double x1 = 0, y1 = 0, x2 = 4, y2 = 0;
    Offset_Segment(x1, y1, x2, y2, 1.5);  // to the left of the direction: up
    EXPECT_NEAR(x1, 0, 1e-12);
    EXPECT_NEAR(y1, 1.5, 1e-12);
    EXPECT_NEAR(x2, 4, 1e-12);
    EXPECT_NEAR(y2, 1.5, 1e-12);

    std::vector<double> x{0, 2}, y{2, 0};
    // Both points project onto (1, 1), since (0 + 2) / 2 = 1 for each, and they are overwritten.
    Project_Points_On_Line(x, y, 0, 0, 1, 1);
    EXPECT_NEAR(x[0], 1, 1e-12);
    EXPECT_NEAR(y[0], 1, 1e-12);
    EXPECT_NEAR(x[1], 1, 1e-12);
    EXPECT_NEAR(y[1], 1, 1e-12);

    EXPECT_NEAR(Point_Line_Distance(3, 4, 0, 0, 10, 0), 4, 1e-12);
    EXPECT_NEAR(Point_Line_Distance(0, 2, 0, 0, 1, 1), std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(Point_Line_Distance(7, 1, 2, 0, 2, 5), 5, 1e-12);

    std::vector<double> px{0, 3, 1}, py{0, 4, -1};
    EXPECT_NEAR(Points_Extent_In_Direction(px, py, 0), 3, 1e-12);
    // An empty set yields the huge value 2e100 rather than 0, so callers must rule out empty input
    // themselves.
    EXPECT_EQ(Points_Extent_In_Direction({}, {}, 0), 2e100);
}

TEST(Orientation, ReversesOnlyTheWrongSense) {
    // This square runs clockwise. Its y list reads the same both ways, so only x reveals a
    // reversal.
    std::vector<double> x{0, 0, 1, 1}, y{0, 1, 1, 0};
    Orient_Counterclockwise(x, y);
    EXPECT_EQ(x, (std::vector<double>{1, 1, 0, 0}));
    EXPECT_EQ(y, (std::vector<double>{0, 1, 1, 0}));
    Orient_Counterclockwise(x, y);
    EXPECT_EQ(x, (std::vector<double>{1, 1, 0, 0}));
    Orient_Clockwise(x, y);
    EXPECT_EQ(x, (std::vector<double>{0, 0, 1, 1}));
    std::vector<double> lx{0, 1, 2}, ly{0, 1, 2};  // no area: unchanged
    Orient_Clockwise(lx, ly);
    EXPECT_EQ(lx, (std::vector<double>{0, 1, 2}));

    std::vector<double> mx(3), my(3);
    // Each y becomes 2 - y, giving 2, 2, 1. Mirroring flips the sense of rotation, so the order is
    // then reversed to keep the triangle counterclockwise, which yields 1, 2, 2.
    Mirror_Points_And_Orient(std::vector<double>{0, 1, 0}, std::vector<double>{0, 0, 1}, 2, mx, my);
    EXPECT_EQ(mx, (std::vector<double>{0, 1, 0}));
    EXPECT_EQ(my, (std::vector<double>{1, 2, 2}));
}

TEST(SmallConstructors, RectangleRegularPolygonBox) {
    std::array<double, 4> x{}, y{};
    Make_Rectangle_Points(4, 2, 1, 1, x, y);
    EXPECT_EQ(x, (std::array<double, 4>{-1, 3, 3, -1}));
    EXPECT_EQ(y, (std::array<double, 4>{0, 0, 2, 2}));

    std::vector<double> px(4), py(4);
    Make_Equal_Area_Polygon(1, 0, 0, px, py);
    // A square with corner distance R has area 2R², and setting this to pi gives R = sqrt(pi / 2).
    // The first vertex lies on the positive x axis.
    EXPECT_NEAR(px[0], std::sqrt(pi / 2), 1e-12);
    EXPECT_NEAR(Polygon_Area(px, py), pi, 1e-12);
    std::vector<double> qx(36), qy(36);
    Make_Equal_Area_Polygon(2, 5, 5, qx, qy);
    EXPECT_NEAR(Polygon_Area(qx, qy), 4 * pi, 1e-10);

    double a, b, c, d;
    Points_Bounding_Box(std::vector<double>{1, -2, 3}, std::vector<double>{0, 5, -1}, a, b, c, d);
    EXPECT_EQ(a, -2);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(d, 5);
    // Without points the box is inverted, with its minimum above its maximum, which lets a caller
    // recognise it.
    Points_Bounding_Box({}, {}, a, b, c, d);
    EXPECT_EQ(a, 1e100);
    EXPECT_EQ(c, -1e100);
    EXPECT_EQ(Reflect_Value(1, 3), 5);
}

}  // namespace
