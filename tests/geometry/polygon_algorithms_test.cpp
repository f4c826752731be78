// Point in polygon, inside lengths, overlaps, clipping, offsets and clean-up.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/point_array.h"

namespace {

using V = std::vector<double>;

TEST(PointInPolygon, InsideOutsideBoundaryAndVertexHits) {
    const V x{0, 4, 4, 0}, y{0, 0, 4, 4};
    struct Case { double px, py; int answer; };
    const Case cases[] = {
        {2, 1, 1}, {5, 1, 0}, {4, 2, 2}, {0, 0, 2}, {4, 4, 2},
        {2, 2, 1},    // the first ray runs through the corner (4, 4)
        {1, 1, 1},    // and through (4, 4) as well
        {-1, -1, 0},  // outside, the ray through (0, 0) and (4, 4)
        {2, -3, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Point_In_Polygon(x, y, c.px, c.py), c.answer) << c.px << "," << c.py;
    EXPECT_EQ(Point_In_Polygon({}, {}, 0, 0), 0);

    // A house whose ridge sits straight above the point and whose eave lies
    // on the first ray.
    const V hx{0, 4, 4, 2, 0}, hy{0, 0, 4, 5, 4};
    EXPECT_EQ(Point_In_Polygon(hx, hy, 2, 1), 1);
    EXPECT_EQ(Point_In_Polygon(hx, hy, 2, 4.5), 1);
    EXPECT_EQ(Point_In_Polygon(hx, hy, 2, 5.5), 0);
}

TEST(PolylineInsidePolygon, HalfOverlappingSquares) {
    EXPECT_NEAR(Polyline_Length_Inside_Polygon(V{0, 2, 2, 0}, V{0, 0, 2, 2}, V{1, 3, 3, 1},
                                               V{-1, -1, 3, 3}),
                4, 1e-12);
}

TEST(PolylineInsidePolygon, CrossingsTakenAlongTheEdge) {
    // A U-shaped polygon whose edges are listed so that the long edges of
    // the strip cross them in the order 4, 1, 0, 5 in x. Inside the U the
    // strip lies in [0, 1] and [4, 5] on both long edges.
    const V ux{4, 4, 1, 1, 0, 0, 5, 5}, uy{3, 1, 1, 3, 3, 0, 0, 3};
    const V sx{-1, 6, 6, -1}, sy{2, 2, 2.5, 2.5};
    EXPECT_NEAR(Polyline_Length_Inside_Polygon(sx, sy, ux, uy), 4, 1e-12);
}

TEST(PolygonOverlap, RasterOfSquaresAndGridSizes) {
    double area = 0, w = 0, h = 0;
    const V x{0, 1, 1, 0}, y{0, 0, 1, 1};
    EXPECT_EQ(Polygon_Overlap_Raster(x, y, x, y, area, w, h), 1);
    EXPECT_NEAR(area, 1, 1e-9);
    EXPECT_NEAR(w, 0.99, 1e-9);
    EXPECT_NEAR(h, 0.99, 1e-9);
    // Two unit squares overlapping in a 0.5 × 1 band.
    EXPECT_NEAR(Polygon_Overlap_Area(x, y, V{0.5, 1.5, 1.5, 0.5}, y), 0.5, 0.011);
    // 1 × 2.5: 100 columns by 200 rows, each cell 0.01 × 0.0125.
    const V rx{0, 1, 1, 0}, ry{0, 0, 2.5, 2.5};
    EXPECT_EQ(Polygon_Overlap_Raster(rx, ry, rx, ry, area, w, h), 1);
    EXPECT_NEAR(area, 2.5, 1e-9);
    EXPECT_NEAR(h, 2.5 - 0.0125, 1e-9);
    // 1 × 1.999: 199 rows.
    const V qy{0, 0, 1.999, 1.999};
    EXPECT_EQ(Polygon_Overlap_Raster(rx, qy, rx, qy, area, w, h), 1);
    EXPECT_NEAR(h, 1.999 - 1.999 / 199, 1e-9);
    EXPECT_EQ(Polygon_Overlap_Area(x, y, V{3, 4, 4, 3}, y), 0);
}

TEST(PolygonOverlap, PointSetsWithoutExtent) {
    double area = 7, w = 0, h = 0;
    EXPECT_EQ(Polygon_Overlap_Raster(V{1}, V{1}, V{1, 1}, V{1, 1}, area, w, h), 0);
    EXPECT_EQ(area, 0);
    EXPECT_EQ(w, -2e100);
    EXPECT_EQ(h, -2e100);
    EXPECT_EQ(Polygon_Overlap_Raster({}, {}, {}, {}, area, w, h), 0);
}

TEST(ClipPolygon, SquareByVerticalLine) {
    V ox, oy;
    EXPECT_EQ(Clip_Polygon_By_Line(V{0, 2, 2, 0}, V{0, 0, 2, 2}, {1, 1}, {-1, 3}, ox, oy), 1);
    EXPECT_EQ(ox.size(), 4u);
    const V ex{0, 1, 1, 0}, ey{0, 0, 2, 2};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(ox[i], ex[i], 1e-12);
        EXPECT_NEAR(oy[i], ey[i], 1e-12);
    }
    EXPECT_EQ(Clip_Polygon_By_Line(V{0, 2, 2, 0}, V{0, 0, 2, 2}, {5, 5}, {-1, 3}, ox, oy), 0);
    EXPECT_EQ(ox.size(), 4u);  // wholly left of the line: all kept
}

TEST(ClipPolygon, SawCrossedManyTimesFits) {
    // A saw of 10 single-point teeth cut below their tips: every tooth
    // gives two crossings for one vertex dropped, more than n + 2 points.
    V x{0}, y{0};
    for (int i = 0; i < 10; ++i) {
        x.insert(x.end(), {i + 0.5, i + 1.0});
        y.insert(y.end(), {2.0, 1.0});
    }
    x.back() = 10;
    y.back() = 0;
    V ox, oy;
    // Keep the part below y = 1.5 (left of the line pointing in −x).
    EXPECT_EQ(Clip_Polygon_By_Line(x, y, {10, 0}, {1.5, 1.5}, ox, oy), 1);
    EXPECT_EQ(ox.size(), oy.size());
    EXPECT_EQ(ox.size(), 9 + 2 + 20u);
    EXPECT_GT(ox.size(), x.size() + 2);
    for (double v : oy) EXPECT_LE(v, 1.5 + 1e-12);
    // 10 × 1.5, less the two end slopes (0.375 × 1.5 / 2 each) and the nine
    // notches down to the valleys (0.5 wide, 0.5 deep).
    EXPECT_NEAR(Polygon_Area(ox, oy), 15 - 2 * 0.375 * 1.5 / 2 - 9 * 0.5 * 0.5 / 2, 1e-9);
}

TEST(PolygonOffsets, ScaleAndGrow) {
    V x{0, 4, 4, 0}, y{0, 0, 2, 2};
    Scale_Polygon(x, y, 2);
    EXPECT_EQ(x, (V{-2, 6, 6, -2}));
    EXPECT_EQ(y, (V{-1, -1, 3, 3}));
    V gx{-1, 1, 1, -1}, gy{-1, -1, 1, 1};
    Grow_Polygon(gx, gy, 1, 1);
    EXPECT_EQ(gx, (V{-2, 2, 2, -2}));
    EXPECT_EQ(gy, (V{-2, -2, 2, 2}));
    V tx{-1, 1, 0}, ty{0, 0, 3};  // apex on the centroid's x keeps its x
    Grow_Polygon(tx, ty, 1, 0);
    EXPECT_EQ(tx, (V{-2, 2, 0}));
}

TEST(PolygonOffsets, VerticesMoveOutAlongTheBisector) {
    V x{0, 4, 4, 0}, y{0, 0, 2, 2};
    Offset_Polygon_Vertices(x, y, 0.5);
    const double e = 0.5 / std::sqrt(2.0);
    const V ex{-e, 4 + e, 4 + e, -e}, ey{-e, -e, 2 + e, 2 + e};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(x[i], ex[i], 1e-12);
        EXPECT_NEAR(y[i], ey[i], 1e-12);
    }
    // Triangle (0,0), (4,0), (0,3): at (4,0) the bisector of the corner
    // points along (3, −1)/√10, at (0,3) along (−1, 2)/√5.
    V tx{0, 4, 0}, ty{0, 0, 3};
    Offset_Polygon_Vertices(tx, ty, 0.5);
    EXPECT_NEAR(tx[1], 4 + 0.5 * 3 / std::sqrt(10.0), 1e-12);
    EXPECT_NEAR(ty[1], -0.5 / std::sqrt(10.0), 1e-12);
    EXPECT_NEAR(tx[2], -0.5 / std::sqrt(5.0), 1e-12);
    EXPECT_NEAR(ty[2], 3 + 1 / std::sqrt(5.0), 1e-12);
}

TEST(PolygonOffsets, OffsetPolyline) {
    V x{0, 10, 10}, y{0, 0, 10};
    Offset_Polyline(x, y, -3, 1);
    EXPECT_EQ(x, (V{0, 9, 9}));
    EXPECT_EQ(y, (V{1, 1, 10}));
    V cx{0, 10, 10}, cy{0, 0, 10};
    Offset_Polyline(cx, cy, 3, 1);
    const V ex{1 + std::sqrt(2.0), 9, 9}, ey{1, 1, 9 - std::sqrt(2.0)};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(cx[i], ex[i], 1e-9);
        EXPECT_NEAR(cy[i], ey[i], 1e-9);
    }
    V sx{0, 3}, sy{0, 4};
    Offset_Polyline(sx, sy, -2, 5);
    EXPECT_NEAR(sx[0], -4, 1e-12);
    EXPECT_NEAR(sy[0], 3, 1e-12);
    EXPECT_NEAR(sx[1], -1, 1e-12);
    EXPECT_NEAR(sy[1], 7, 1e-12);
    for (int n : {1, -1, 0, 100, -100, 4}) {  // 4: more than the arrays hold
        V ux{0, 10, 10}, uy{0, 0, 10};
        Offset_Polyline(ux, uy, n, 1);
        EXPECT_EQ(ux, (V{0, 10, 10})) << n;
    }
    // A straight run: parallel neighbours meet at the midpoint.
    V px{0, 1, 2}, py{0, 0, 0};
    Offset_Polyline(px, py, -3, 1);
    EXPECT_EQ(px, (V{0, 1, 2}));
    EXPECT_EQ(py, (V{1, 1, 1}));
}

TEST(PolygonCleanUp, ReflexDuplicatesSelfIntersections) {
    V x{0, 4, 4, 2, 0}, y{0, 0, 4, 1, 4};  // a dent at (2, 1)
    EXPECT_EQ(Remove_Reflex_Vertices(x, y), 4);
    EXPECT_EQ(x[3], 0);
    EXPECT_EQ(y[3], 4);
    V cw{0, 0, 1}, cy{0, 1, 0};  // clockwise: every vertex reflex, nothing kept
    EXPECT_EQ(Remove_Reflex_Vertices(cw, cy), 0);
    EXPECT_EQ(cw, (V{0, 0, 1}));

    V dx{0, 1, 1, 0}, dy{0, 0, 1e-6, 0};
    EXPECT_EQ(Remove_Duplicate_Points(dx, dy), 2);
    EXPECT_EQ(dx[0], 0);
    EXPECT_EQ(dx[1], 1);
    EXPECT_EQ(dy[1], 1e-6);

    const V bx{0, 2, 2, 0}, by{0, 2, 0, 2};
    EXPECT_EQ(Count_Self_Intersections(bx, by, 0), 1);
    EXPECT_EQ(Count_Self_Intersections(bx, by, 1), 1);
    EXPECT_EQ(Count_Self_Intersections(V{0, 2, 2, 0}, V{0, 0, 2, 2}, 1), 0);
}

}  // namespace
