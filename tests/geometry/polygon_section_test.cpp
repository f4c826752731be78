// Section properties of polygons against closed forms.

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/point_array.h"
#include "geometry_near.h"

namespace {

struct Shape {
    const char* name;
    std::vector<double> x, y;
    // Closed-form values, from the decomposition into rectangles and
    // triangles: area, centroid, moments about the coordinate axes.
    double area, perimeter, cx, cy, sx, sy, ix, iy, ixy;
};

std::vector<Shape> shapes() {
    return {
        // b·h rectangle from the origin: S = A·c, I = b·h³/3, Ixy = b²h²/4.
        {"rectangle", {0, 4, 4, 0}, {0, 0, 2, 2}, 8, 12, 2, 1, 8, 16, 32.0 / 3, 128.0 / 3, 16},
        // right triangle b = 6, h = 3: I_x = b·h³/12, I_y = h·b³/12, I_xy = b²h²/24.
        {"triangle", {0, 6, 0}, {0, 0, 3}, 9, 9 + std::sqrt(45.0), 2, 1, 9, 18, 13.5, 54, 13.5},
        // L: 4×1 foot plus a 1×2 leg on its left end.
        {"L-shape", {0, 4, 4, 1, 1, 0}, {0, 0, 1, 1, 3, 3}, 6, 14, 1.5, 1, 6, 9, 10, 22, 6},
        // T: 6×1 flange on a 1×4 web, symmetric about x = 0.
        {"T-shape", {-0.5, 0.5, 0.5, 3, 3, -3, -3, -0.5}, {0, 0, 4, 4, 5, 5, 4, 4}, 10, 22, 0, 3.5,
         35, 0, 430.0 / 3, 55.0 / 3, 0},
    };
}

TEST(PolygonSection, ClosedFormsOfRectangleTriangleLAndT) {
    for (const Shape& s : shapes()) {
        SCOPED_TRACE(s.name);
        double cx = 0, cy = 0;
        EXPECT_EQ(Polygon_Centroid(s.x, s.y, cx, cy), 0);
        EXPECT_NEAR(cx, s.cx, 1e-12);
        EXPECT_NEAR(cy, s.cy, 1e-12);
        const auto c = Polygon_Centroid_Point(s.x, s.y);
        EXPECT_EQ(c.first, cx);
        EXPECT_EQ(c.second, cy);
        EXPECT_NEAR(Polygon_Area(s.x, s.y), s.area, 1e-12);
        EXPECT_NEAR(Polygon_Perimeter(s.x, s.y), s.perimeter, 1e-12);
        EXPECT_NEAR(Polygon_First_Moment_X(s.x, s.y), s.sx, 1e-12);
        EXPECT_NEAR(Polygon_First_Moment_Y(s.x, s.y), s.sy, 1e-12);
        EXPECT_NEAR(Polygon_Second_Moment_X(s.x, s.y), s.ix, 1e-12);
        EXPECT_NEAR(Polygon_Second_Moment_Y(s.x, s.y), s.iy, 1e-12);
        EXPECT_NEAR(Polygon_Product_Moment(s.x, s.y), s.ixy, 1e-12);

        // Listed clockwise: the same area and centroid, every moment negated.
        std::vector<double> rx(s.x.rbegin(), s.x.rend()), ry(s.y.rbegin(), s.y.rend());
        EXPECT_NEAR(Polygon_Area(rx, ry), s.area, 1e-12);
        Polygon_Centroid(rx, ry, cx, cy);
        EXPECT_NEAR(cx, s.cx, 1e-12);
        EXPECT_NEAR(cy, s.cy, 1e-12);
        EXPECT_NEAR(Polygon_First_Moment_X(rx, ry), -s.sx, 1e-12);
        EXPECT_NEAR(Polygon_Second_Moment_Y(rx, ry), -s.iy, 1e-12);
        EXPECT_NEAR(Polygon_Product_Moment(rx, ry), -s.ixy, 1e-12);
    }
}

std::pair<std::vector<double>, std::vector<double>> rotated_rectangle(double b, double h, double cx,
                                                                      double cy, double angle) {
    std::vector<double> x, y;
    const double c = std::cos(angle), s = std::sin(angle);
    for (auto [u, v] : {std::pair{-b / 2, -h / 2}, {b / 2, -h / 2}, {b / 2, h / 2}, {-b / 2, h / 2}}) {
        x.push_back(cx + u * c - v * s);
        y.push_back(cy + u * s + v * c);
    }
    return {x, y};
}

TEST(PolygonSection, RotatedRectangleMomentsAboutItsCentroid) {
    // 4 × 2 turned by 30°: I_x = s²·hb³/12 + c²·bh³/12, I_y likewise,
    // I_xy = s·c·(hb³ − bh³)/12.
    auto [x, y] = rotated_rectangle(4, 2, 0, 0, pi / 6);
    const double s2 = 0.25, c2 = 0.75, iuu = 2 * 64 / 12.0, ivv = 4 * 8 / 12.0;
    EXPECT_NEAR(Polygon_Area(x, y), 8, 1e-12);
    EXPECT_NEAR(Polygon_Second_Moment_X(x, y), s2 * iuu + c2 * ivv, 1e-12);
    EXPECT_NEAR(Polygon_Second_Moment_Y(x, y), c2 * iuu + s2 * ivv, 1e-12);
    EXPECT_NEAR(Polygon_Product_Moment(x, y), std::sqrt(3.0) / 4 * (iuu - ivv), 1e-12);
}

TEST(PolygonSection, EquivalentRectangle) {
    struct Case { const char* name; std::vector<double> x, y; double b, h, phi; };
    auto [rx, ry] = rotated_rectangle(4, 2, 2, 1, pi / 6);
    // T-shape: centroidal I_x = 430/3 − 10·3.5², I_y = 55/3; h²/b² = √(I_x/I_y).
    const double tix = 430.0 / 3 - 10 * 3.5 * 3.5, tiy = 55.0 / 3;
    const double th = std::sqrt(10 * std::sqrt(tix / tiy));
    const std::vector<Case> cases = {
        {"rectangle", {0, 4, 4, 0}, {0, 0, 2, 2}, 4, 2, 0},
        {"upright rectangle", {0, 2, 2, 0}, {0, 0, 4, 4}, 2, 4, 0},
        {"rotated rectangle", rx, ry, 4, 2, -pi / 6},
        {"T-shape", shapes()[3].x, shapes()[3].y, 10 / th, th, 0},
        // Equal principal moments: every axis is principal, the rectangle is
        // the square itself (not NaN).
        {"square", {1, 3, 3, 1}, {1, 1, 3, 3}, 2, 2, 0},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        double b = 0, h = 0, phi = 0;
        EXPECT_EQ(Polygon_Equivalent_Rectangle(c.x, c.y, b, h, phi), 0);
        EXPECT_NEAR(b, c.b, 1e-12);
        EXPECT_NEAR(h, c.h, 1e-12);
        EXPECT_NEAR(phi, c.phi, 1e-12);
        double cx = 0, cy = 0;  // the points are left about the centroid
        Polygon_Centroid(c.x, c.y, cx, cy);
        EXPECT_NEAR(cx, 0, 1e-12);
        EXPECT_NEAR(cy, 0, 1e-12);
    }
    std::vector<double> x{0, 4, 4, 0}, y{0, 0, 2, 2};
    double b, h, phi;
    Polygon_Equivalent_Rectangle(x, y, b, h, phi);
    EXPECT_EQ(x, (std::vector<double>{-2, 2, 2, -2}));
    EXPECT_EQ(y, (std::vector<double>{-1, -1, 1, 1}));
    // A square turned by an arbitrary angle still gives its side.
    auto [sx, sy] = rotated_rectangle(3, 3, 7, -2, 0.3);
    Polygon_Equivalent_Rectangle(sx, sy, b, h, phi);
    EXPECT_NEAR(b, 3, 1e-9);
    EXPECT_NEAR(h, 3, 1e-9);
}

TEST(PolygonSection, NoVertices) {
    double cx = 0, cy = 0, b = 0, h = 0, phi = 0;
    EXPECT_EQ(Polygon_Centroid({}, {}, cx, cy), 0);
    EXPECT_TRUE(std::isnan(cx) && std::isnan(cy));
    EXPECT_EQ(Polygon_Area({}, {}), 0);
    EXPECT_EQ(Polygon_Perimeter({}, {}), 0);
    EXPECT_EQ(Polygon_Second_Moment_X({}, {}), 0);
    Polygon_Equivalent_Rectangle({}, {}, b, h, phi);
    EXPECT_TRUE(std::isnan(b) && std::isnan(h) && std::isnan(phi));
}

}  // namespace
