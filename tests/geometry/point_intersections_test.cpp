// Intersections of lines, segments, circles and polylines.

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/point_array.h"
#include "geometry_near.h"

namespace {

using V = std::vector<double>;

TEST(IntersectLines, VerticalAndParallel) {
    // The nines make it visible that a call has written its outputs.
    double x = 9, y = 9;
    // Here 0 means a point was found and 1 means parallel, the reverse of the segment functions
    // below. The lines are unbounded: x = 3 lies past both points of the first.
    EXPECT_EQ(Intersect_Lines(0, 0, 1, 0, 3, -1, 3, 1, x, y), 0);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(Intersect_Lines(3, -1, 3, 1, 0, 1, 2, 3, x, y), 0);  // first line vertical
    EXPECT_NEAR(x, 3, 1e-12);
    EXPECT_NEAR(y, 4, 1e-12);
    EXPECT_EQ(Intersect_Lines(0, 0, 2, 2, 0, 4, 4, 0, x, y), 0);
    EXPECT_NEAR(x, 2, 1e-12);
    EXPECT_NEAR(y, 2, 1e-12);
    // For parallel lines the outputs are cleared to 0, so the result code must be checked before
    // the point is used.
    EXPECT_EQ(Intersect_Lines(0, 0, 1, 0, 0, 1, 1, 1, x, y), 1);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(Intersect_Lines(1, 0, 1, 1, 2, 0, 2, 5, x, y), 1);  // both vertical
}

TEST(IntersectSegments, EndsAndTolerance) {
    double x = 0, y = 0;
    EXPECT_EQ(Intersect_Segments(0, 0, 2, 0, 1, -1, 1, 1, x, y), 1);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(Intersect_Segments(0, 0, 1, 0, 1, 0, 1, 1, x, y), 1);
    // The end tolerance lies between 4e-6, accepted below, and 2e-5, refused here. The crossing is
    // still written when it is refused.
    EXPECT_EQ(Intersect_Segments(0, 0, 1, 0, 1 + 2e-5, -1, 1 + 2e-5, 1, x, y), 0);
    EXPECT_NEAR(x, 1 + 2e-5, 1e-15);
    EXPECT_EQ(Intersect_Segments(0, 0, 1, 0, 1 + 4e-6, -1, 1 + 4e-6, 1, x, y), 1);
    EXPECT_EQ(Intersect_Segments(0, 0, 1, 0, 0, 1, 1, 1, x, y), 0);  // parallel

    // The ray starts at its first point and runs on past the second, which only gives its
    // direction.
    EXPECT_EQ(Intersect_Ray_Segment(0, 0, 1, 0, 50, -1, 50, 1, x, y), 1);
    EXPECT_NEAR(x, 50, 1e-9);
    EXPECT_EQ(Intersect_Ray_Segment(0, 0, 1, 0, -5, -1, -5, 1, x, y), 0);  // behind the ray
}

TEST(IntersectLineSegment, OnCollinearOff) {
    double x = 9, y = 9;
    // The outputs come first, and each line is given as its x pair and then its y pair. A segment
    // lying on the line returns 2 with the point set to (0, 0), which is no real crossing.
    EXPECT_EQ(Intersect_Line_Segment(x, y, {0, 1}, {0, 0}, {5, 9}, {0, 0}), 2);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(Intersect_Line_Segment(x, y, {0, 1}, {0, 0}, {5, 9}, {1, 1}), 0);
    EXPECT_EQ(Intersect_Line_Segment(x, y, {0, 1}, {0, 0}, {5, 5}, {-1, 1}), 1);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(Intersect_Line_Segment(x, y, {0, 1}, {0, 0}, {5, 5}, {1, 2}), 0);
}

TEST(ParallelSegmentsOverlap, RangesAndFallingSegments) {
    double xs = 0, ys = 0, xe = 0, ye = 0;
    // Both segments lie on y = 4 - x and share x from 2 to 4. The results are separate rising
    // ranges for x and y, so (xs, ys) = (2, 0) isn't a point of the falling line; the shared ends
    // are (2, 2) and (4, 0).
    EXPECT_EQ(Parallel_Segments_Overlap(0, 4, 4, 0, 2, 2, 6, -2, xs, ys, xe, ye), 1);
    EXPECT_EQ(xs, 2);
    EXPECT_EQ(ys, 0);
    EXPECT_EQ(xe, 4);
    EXPECT_EQ(ye, 2);
    // Parallel segments one unit apart return 0, yet the shared x range is still filled in.
    EXPECT_EQ(Parallel_Segments_Overlap(0, 0, 4, 0, 2, 1, 6, 1, xs, ys, xe, ye), 0);
    EXPECT_EQ(xs, 2);
    EXPECT_EQ(xe, 4);
    // Touching in a single point counts as an overlap of zero length.
    EXPECT_EQ(Parallel_Segments_Overlap(0, 0, 2, 0, 2, 0, 3, 0, xs, ys, xe, ye), 1);
    EXPECT_EQ(xs, 2);
    EXPECT_EQ(xe, 2);
    EXPECT_EQ(ys, 0);
    EXPECT_EQ(Parallel_Segments_Overlap(0, 0, 2, 1, 0, 0, 2, 3, xs, ys, xe, ye), 0);
}

TEST(IntersectCircle, LineSegmentRay) {
    std::array<double, 2> ox{}, oy{};
    // A tangent returns 1 but fills both slots with the same point.
    EXPECT_EQ(Intersect_Circle_Line(0, 0, 1, {-5, 5}, {1, 1}, ox, oy), 1);
    EXPECT_NEAR(ox[0], 0, 1e-12);
    EXPECT_NEAR(oy[0], 1, 1e-12);
    EXPECT_NEAR(ox[1], 0, 1e-12);
    EXPECT_NEAR(oy[1], 1, 1e-12);
    EXPECT_EQ(Intersect_Circle_Line(0, 0, 1, {-5, 5}, {0, 0}, ox, oy), 2);
    EXPECT_NEAR(ox[0], -1, 1e-12);
    EXPECT_NEAR(ox[1], 1, 1e-12);
    // The crossings are ordered along the line's direction, so swapping its points puts x = 1
    // first.
    EXPECT_EQ(Intersect_Circle_Line(0, 0, 1, {5, -5}, {0, 0}, ox, oy), 2);
    EXPECT_NEAR(ox[0], 1, 1e-12);
    EXPECT_EQ(Intersect_Circle_Line(0, 0, 1, {-5, 5}, {2, 2}, ox, oy), 0);
    // 3-4-5: the line y = 0.6 meets the unit circle at x = ±0.8.
    EXPECT_EQ(Intersect_Circle_Line(0, 0, 1, {0, 1}, {0.6, 0.6}, ox, oy), 2);
    EXPECT_NEAR(ox[0], -0.8, 1e-12);
    EXPECT_NEAR(oy[0], 0.6, 1e-12);

    // Only one crossing lies on the segment, and the unused second slot is set to 0.
    EXPECT_EQ(Intersect_Circle_Segment(0, 0, 1, {0, 5}, {0, 0}, 1, ox, oy), 1);
    EXPECT_NEAR(ox[0], 1, 1e-12);
    EXPECT_EQ(ox[1], 0);
    // Both segment ends lie exactly on the circle. The argument after the coordinates decides
    // whether such ends count: 1 keeps them, 0 drops them.
    EXPECT_EQ(Intersect_Circle_Segment(0, 0, 1, {-1, 1}, {0, 0}, 1, ox, oy), 2);
    EXPECT_EQ(Intersect_Circle_Segment(0, 0, 1, {-1, 1}, {0, 0}, 0, ox, oy), 0);
    EXPECT_EQ(Intersect_Circle_Segment(0, 0, 1, {-1, 3}, {0, 0}, 0, ox, oy), 1);  // only the far end kept
    EXPECT_NEAR(ox[0], 1, 1e-12);

    EXPECT_EQ(Intersect_Circle_Ray(0, 0, 1, {-5, -4}, {0, 0}, ox, oy), 2);
    EXPECT_NEAR(ox[0], -1, 1e-9);
    EXPECT_EQ(Intersect_Circle_Ray(0, 0, 1, {0, 5}, {0, 0}, ox, oy), 1);
    EXPECT_NEAR(ox[0], 1, 1e-9);
    EXPECT_EQ(Intersect_Circle_Ray(0, 0, 1, {5, 6}, {0, 0}, ox, oy), 0);
}

TEST(IntersectCirclePolyline, EveryPointFits) {
    V ox, oy;
    // The vertex (-1, 0) lies on the circle and is reported by both segments that meet there, so 3
    // results stand for 2 distinct points.
    EXPECT_EQ(Intersect_Circle_Polyline(V{-2, -1, 0}, V{0, 0, 1}, 0, 0, 0, 1, ox, oy), 3);
    EXPECT_NEAR(ox[0], -1, 1e-12);
    EXPECT_NEAR(ox[1], -1, 1e-12);
    EXPECT_NEAR(ox[2], 0, 1e-12);
    EXPECT_NEAR(oy[2], 1, 1e-12);
    EXPECT_EQ(Intersect_Circle_Polyline(V{5, 6}, V{5, 6}, 0, 0, 0, 1, ox, oy), 0);
    EXPECT_TRUE(ox.empty());

    // A zigzag of 7 segments, each crossing the unit circle twice, through
    // three points: 14 crossings, more than the points of the polyline.
    V zx, zy;
    for (int i = 0; i < 8; ++i) {
        zx.push_back(i % 2 == 0 ? -2 : 2);
        zy.push_back(i % 2 == 0 ? -0.1 : 0.1);
    }
    EXPECT_EQ(Intersect_Circle_Polyline(zx, zy, 0, 0, 0, 1, ox, oy), 14);
    EXPECT_EQ(ox.size(), 14u);
    for (std::size_t i = 0; i < ox.size(); ++i) EXPECT_NEAR(std::hypot(ox[i], oy[i]), 1, 1e-12);

    V fx(11), fy(11);
    // Five segments give 10 points and the eleventh slot stays free. With the start moved inside,
    // the running count is 1, 3, 5, 7, 9, 11. Both totals fit a limit of 10 that is tested between
    // segments.
    EXPECT_EQ(Intersect_Circle_Polyline_Fixed(zx, zy, 0, 0, 0, 1, fx, fy), 10);
    zx[0] = 0;  // the first segment starts inside: one point, then pairs
    zy[0] = 0;
    EXPECT_EQ(Intersect_Circle_Polyline_Fixed(zx, zy, 0, 0, 0, 1, fx, fy), 11);
    // A caller's array smaller than the points found is never overrun.
    V small_x(3, -7), small_y(3, -7);
    // With room for two, the single point of the first segment leaves space for just one of the
    // next pair. The third element keeps its -7 to show that nothing was written past the span.
    EXPECT_EQ(Intersect_Circle_Polyline_Fixed(zx, zy, 0, 0, 0, 1, std::span(small_x).first(2),
                                              std::span(small_y).first(2)),
              2);
    EXPECT_EQ(small_x[2], -7);
}

TEST(IntersectLinePolyline, SharedVertexCountsOnce) {
    V ox, oy;
    EXPECT_EQ(Intersect_Line_Polyline(V{-1, 0, 1}, V{1, -1, 1}, 0, {0, 1}, {0, 0}, ox, oy), 2);
    EXPECT_NEAR(ox[0], -0.5, 1e-12);
    EXPECT_NEAR(ox[1], 0.5, 1e-12);
    // The polyline touches the line at its middle vertex.
    EXPECT_EQ(Intersect_Line_Polyline(V{-1, 0, 1}, V{1, 0, 1}, 0, {0, 1}, {0, 0}, ox, oy), 1);
    EXPECT_EQ(ox[0], 0);
    // Closed square cut by the line y = 1: the closing edge counts too.
    EXPECT_EQ(Intersect_Line_Polyline(V{0, 2, 2, 0}, V{0, 0, 2, 2}, 1, {0, 1}, {1, 1}, ox, oy), 2);
    EXPECT_EQ(ox[1], 0);

    V fx(2), fy(2);
    // The polyline crosses the line four times, but the arrays hold two.
    EXPECT_EQ(Intersect_Line_Polyline_Fixed(V{-1, 0, 1, 2, 3}, V{1, -1, 1, -1, 1}, 0, {0, 1}, {0, 0},
                                            fx, fy),
              2);  // limited by the caller's room
}

TEST(IntersectSegmentPolyline, ClosingEdgeAndPolylines) {
    const V sx{0, 2, 2, 0}, sy{0, 0, 2, 2};
    V ox, oy;
    // The diagonal passes through two corners, and (2, 2) is listed twice while (0, 0) appears
    // once. The count is therefore not the number of distinct points.
    EXPECT_EQ(Intersect_Segment_Polyline(sx, sy, 1, -1, -1, 3, 3, ox, oy), 3);
    EXPECT_EQ(ox, (V{0, 2, 2}));
    EXPECT_EQ(oy, (V{0, 2, 2}));
    // The same diagonal split at (1, 1) gives each corner once, so the count also depends on how a
    // path is divided.
    EXPECT_EQ(Intersect_Polylines(V{-1, 1, 3}, V{-1, 1, 3}, 0, sx, sy, 1, ox, oy), 2);
    EXPECT_EQ(ox, (V{0, 2}));
    EXPECT_EQ(oy, (V{0, 2}));

    // A comb crossed by one long segment: more points than both polylines
    // have vertices together.
    V cx, cy;
    // The ten vertices alternate between y = -1 and y = 1, so each of the nine segments crosses y
    // = 0.01 once.
    for (int i = 0; i < 10; ++i) {
        cx.push_back(i);
        cy.push_back(i % 2 == 0 ? -1 : 1);
    }
    EXPECT_EQ(Intersect_Polylines(V{-1, 10}, V{0.01, 0.01}, 0, cx, cy, 0, ox, oy), 9);
    // Back along the comb a little higher: 18 points from 3 + 10 vertices.
    EXPECT_EQ(Intersect_Polylines(V{-1, 10, -1}, V{0.01, 0.01, 0.02}, 0, cx, cy, 0, ox, oy), 18);
    EXPECT_EQ(oy.size(), 18u);
    V fx(10), fy(10);
    EXPECT_EQ(Intersect_Segment_Polyline_Fixed(cx, cy, 0, -1, 0.01, 10, 0.01, fx, fy), 9);
}

TEST(Circles, PointInCircleAndOverlap) {
    // The codes match those of Point_In_Polygon: 2 on the boundary within the tolerance, 1 inside,
    // 0 outside.
    EXPECT_EQ(Point_In_Circle(0, 0, 1, 1, 1e-6), 2);
    EXPECT_EQ(Point_In_Circle(0, 0, 1, 0.5, 0), 1);
    EXPECT_EQ(Point_In_Circle(0, 0, 1, 1.1, 0), 0);

    double area = 9, depth = 9, chord = 9;
    // Circles 3 apart with radii summing to 2 don't meet, and all three outputs must be reset from
    // 9 to 0.
    EXPECT_EQ(Circle_Overlap(1, 1, 3, area, depth, chord), 0);
    EXPECT_EQ(area, 0);
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(chord, 0);
    // The smaller circle lies inside the larger, so the area is its own, pi, and depth and chord
    // both equal its diameter.
    EXPECT_EQ(Circle_Overlap(1, 3, 0.5, area, depth, chord), 1);
    EXPECT_NEAR(area, pi, 1e-12);
    EXPECT_EQ(depth, 2);
    EXPECT_EQ(chord, 2);
    // The chord sits halfway between the centres, so its length is 2 · sqrt(1 - 0.25) = sqrt(3),
    // and the depth is 1 + 1 - 1 = 1.
    EXPECT_EQ(Circle_Overlap(1, 1, 1, area, depth, chord), 1);
    EXPECT_NEAR(chord, std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(area, 2 * pi / 3 - std::sqrt(3.0) / 2, 1e-12);
    EXPECT_NEAR(depth, 1, 1e-12);
    // The zero tolerance demands exactly the same area from both functions.
    EXPECT_NEAR(Circle_Overlap_Area(1, 1, 1), area, 0);
    EXPECT_EQ(Circle_Overlap_Area(1, 1, 3), 0);
}

TEST(Circles, CircleInsideAnotherOffCentre) {
    // The small circle lies wholly inside the large one with its centre
    // outside its own radius from the other's: the whole small circle.
    double area = 0, depth = 0, chord = 0;
    // The second and fourth cases touch from within (4 + 1 = 5 and 2 + 1 = 3), and the third has
    // coinciding circles, where dividing by the distance would fail.
    for (auto [r1, r2, d] : {std::tuple{1.0, 5.0, 2.0}, {5.0, 1.0, 4.0}, {2.0, 2.0, 0.0}, {1.0, 3.0, 2.0}}) {
        EXPECT_EQ(Circle_Overlap(r1, r2, d, area, depth, chord), 1);
        const double r = std::min(r1, r2);
        EXPECT_NEAR(area, pi * r * r, 1e-12) << r1 << " " << r2 << " " << d;
        EXPECT_EQ(chord, 2 * r);
        EXPECT_FALSE(std::isnan(Circle_Overlap_Area(r1, r2, d)));
    }
}

}  // namespace
