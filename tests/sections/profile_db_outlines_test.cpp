// Outline polygons of profiles: circular segments, the point-in-ring test,
// caller-given rings, circles, and the rings traced round wall models
// against closed-form areas.
#include "sections/profile_outlines.h"

#include "sections/thinwall_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace profile_db_outlines_tests {

constexpr double kPi = std::numbers::pi;

// Area between a chord of length c and its arc of rise f > 0, by integrating
// the arc's height over the chord (Simpson, 200000 intervals); the major
// segment as the circle less the minor one.
double Segment_By_Integration(double c, double f) {
    const double R = (c * c / 4 + f * f) / (2 * f);
    const bool major = f > c / 2;
    const double g = major ? 2 * R - f : f;   // rise of the minor segment
    const int n = 200000;
    const double h = c / n;
    double s = 0;
    for (int i = 0; i <= n; ++i) {
        const double x = -c / 2 + i * h;
        const double y = std::sqrt(std::max(0.0, R * R - x * x)) - (R - g);
        s += (i == 0 || i == n ? 1 : (i % 2 ? 4 : 2)) * y;
    }
    const double minor = s * h / 3;
    return major ? kPi * R * R - minor : minor;
}

TEST(ProfileDbOutline, ArcSegmentAreaAgainstTheCircularSegment) {
    struct Case {
        double c, f;
    };
    for (const Case& k : {Case{10, 1}, Case{10, 4}, Case{10, 5}, Case{10, 7}, Case{3, 0.01}, Case{7, 12}}) {
        SCOPED_TRACE(testing::Message() << "c " << k.c << " f " << k.f);
        const double expected = Segment_By_Integration(k.c, k.f);
        // chord along a skew direction; a negative rise adds area
        const double ux = std::cos(0.3), uy = std::sin(0.3);
        const double a = Arc_Segment_Area(1, 2, 1 + k.c * ux, 2 + k.c * uy, -k.f);
        EXPECT_NEAR(a, expected, 1e-6 * expected + 1e-9);
        EXPECT_NEAR(Arc_Segment_Area(1, 2, 1 + k.c * ux, 2 + k.c * uy, k.f), -expected, 1e-6 * expected + 1e-9);
    }
    EXPECT_EQ(Arc_Segment_Area(1, 1, 1 + 1e-5, 1, -3), 0);   // no chord
    EXPECT_EQ(Arc_Segment_Area(0, 0, 1, 0, 0), 0);
}

TEST(ProfileDbOutline, PointInPolygon) {
    const std::vector<OutlinePoint> square = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}};
    struct Case {
        double x, y;
        int inside;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{1.999, 0.5, 1}, Case{3, 1, 0}, Case{-0.5, 1, 0}, Case{1, 2.5, 0},
                          Case{2, 2, 0}, Case{2.0009, 1.9995, 0}, Case{0.0005, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(Point_In_Polygon(square, c.x, c.y), c.inside);
    }
    EXPECT_EQ(Point_In_Polygon({}, 0, 0), 0);
}

// Area of polygon a read back through the accessors, arcs by their rises.
double Ring_Area_From_Accessors(int a, int n) {
    std::vector<OutlinePoint> pts;
    const int size = Profile_Outline_Ring_Size(a, n);
    for (int k = 0; k < size; ++k) {
        OutlinePoint p;
        EXPECT_EQ(Profile_Outline_Point(a, n, k, &p.x, &p.y, &p.s), 1);
        pts.push_back(p);
    }
    EXPECT_EQ(Profile_Outline_Point(a, n, size, nullptr, nullptr, nullptr), 0);
    if (!pts.empty()) pts.push_back({pts.front().x, pts.front().y, 0});
    return Profile_Outline_Ring_Area(pts);
}

TEST(ProfileDbOutline, Circle) {
    const double d = 60;
    Profile_Outline_Circle(d, 2);
    ASSERT_EQ(Profile_Outline_Polygon_Count(), 1);
    EXPECT_EQ(Profile_Outline_Ring_Size(0, 0), 2);
    EXPECT_NEAR(Ring_Area_From_Accessors(0, 0), kPi * d * d / 4, 1e-9);
    double x0, x1, y0, y1;
    ASSERT_EQ(Profile_Outline_Bounds(&x0, &x1, &y0, &y1), 1);
    EXPECT_EQ(x0, -30);
    EXPECT_EQ(y1, 30);
    Profile_Outline_Circle(d, 0);
    EXPECT_EQ(Profile_Outline_Ring_Size(0, 0), 24);
    EXPECT_NEAR(Profile_Outline_Total_Area(), d * d * 0.785398, 1e-12);
    Profile_Outline_Circle(d, 1);
    EXPECT_EQ(Profile_Outline_Ring_Size(0, 0), 60);
    EXPECT_EQ(Profile_Outline_Hole_Count(0), 0);
    EXPECT_EQ(Profile_Outline_Hole_Count(1), 0);
    Profile_Outline_Clear();
    EXPECT_EQ(Profile_Outline_Bounds(&x0, &x1, &y0, &y1), 0);
}

TEST(ProfileDbOutline, CallerRingsWithOrientationHolesAndArcs) {
    // an outer square given clockwise, a hole given counter-clockwise; the
    // orientations turn them round
    Profile_Outline_Begin(3, 2);
    EXPECT_EQ(Profile_Outline_Next_Ring(), 1);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 10.0}, {10.0, 10.0}, {10.0, 0.0}}) Profile_Outline_Add_Point(x, y, 0);
    Profile_Outline_Close_Ring(1);
    EXPECT_EQ(Profile_Outline_Next_Ring(), 2);
    for (auto [x, y] : {std::pair{2.0, 2.0}, {6.0, 2.0}, {6.0, 6.0}, {2.0, 6.0}}) Profile_Outline_Add_Point(x, y, 0);
    Profile_Outline_Close_Ring(-1);
    // a half disc of radius 2 beside it, its arc given as a rise
    EXPECT_EQ(Profile_Outline_Next_Ring(), 3);
    Profile_Outline_Add_Point(20, 0, 0);
    Profile_Outline_Add_Point(24, 0, -2);   // arc back to (20, 0) bulging outwards
    Profile_Outline_Close_Ring(-1);         // turned round: the rise changes sign
    EXPECT_EQ(Profile_Outline_Next_Ring(), 4);
    Profile_Outline_Add_Point(1, 1, 0);   // beyond the announced rings: ignored
    ASSERT_EQ(Profile_Outline_Finish(), 1);
    EXPECT_EQ(Profile_Outline_Hole_Count(0), 1);
    EXPECT_NEAR(Profile_Outline_Polygon_Area(0), 100 - 16, 1e-12);
    EXPECT_NEAR(Ring_Area_From_Accessors(0, 1), -16, 1e-12);
    double s = 0;
    Profile_Outline_Point(0, 0, 0, nullptr, nullptr, &s);
    EXPECT_EQ(s, 0);

    // the half disc was turned round: clockwise now, its arc's rise negated
    ASSERT_EQ(Profile_Outline_Set.rings.size(), 3u);
    EXPECT_NEAR(Profile_Outline_Set.rings[2].area, -2 * kPi, 1e-9);
    EXPECT_EQ(Profile_Outline_Set.rings[2].points[0].s, 2);

    // the half disc alone, given clockwise (its arc below the chord)
    Profile_Outline_Begin(1, 2);
    Profile_Outline_Next_Ring();
    Profile_Outline_Add_Point(20, 0, 0);
    Profile_Outline_Add_Point(24, 0, 2);
    Profile_Outline_Close_Ring(1);
    ASSERT_EQ(Profile_Outline_Finish(), 1);
    EXPECT_NEAR(Profile_Outline_Total_Area(), 2 * kPi, 1e-9);

    // modes 0 and 1 replace the arc by chords of nearly the same area
    const double segment = Segment_By_Integration(10, 2);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        Profile_Outline_Begin(1, mode);
        Profile_Outline_Next_Ring();
        Profile_Outline_Add_Point(0, 0, 0);
        Profile_Outline_Add_Point(10, 0, -2);   // the arc back over the chord
        Profile_Outline_Close_Ring(1);
        ASSERT_EQ(Profile_Outline_Finish(), 1);
        const int n = Profile_Outline_Ring_Size(0, 0);
        EXPECT_EQ(n, 2 + static_cast<int>(1 + 4 * std::atan(0.4) * 180 / kPi / (mode == 1 ? 6 : 15)));
        for (int k = 0; k < n; ++k) {
            double x, y, sk;
            Profile_Outline_Point(0, 0, k, &x, &y, &sk);
            EXPECT_EQ(sk, 0);
            EXPECT_GE(y, 0);
        }
        EXPECT_NEAR(Ring_Area_From_Accessors(0, 0), segment, 0.01 * segment);
    }
}

// Area of a ring traced from a model, in mode 2 exact with its arcs.
struct ModelCase {
    const char* name;
    ProfileModelPtr (*build)();
    int holes;
    double area;
    double tolerance;   // relative
};

class ProfileDbOutlineModel : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ProfileDbOutlineModel, RingsPolygonsAndArea) {
    const ModelCase& c = GetParam();
    for (int mode : {2, 1, 0}) {
        SCOPED_TRACE(mode);
        ProfileModelPtr m = c.build();
        ASSERT_EQ(Profile_Outline_Build(m.get(), mode), 1);
        EXPECT_EQ(Profile_Outline_Hole_Count(0), c.holes);
        // modes 0 and 1 take arcs as chords: fillets in two pieces in mode 0
        const double tol = mode == 2 ? c.tolerance : std::max(c.tolerance, mode == 1 ? 2e-3 : 5e-3);
        EXPECT_NEAR(Profile_Outline_Total_Area(), c.area, tol * c.area);
        double a = 0;
        for (int n = 0; n <= c.holes; ++n) a += Ring_Area_From_Accessors(0, n);
        EXPECT_NEAR(a, Profile_Outline_Total_Area(), 1e-9 * c.area);
        // relative to the centroid: the first moments of the outline vanish
        double x0, x1, y0, y1;
        ASSERT_EQ(Profile_Outline_Bounds(&x0, &x1, &y0, &y1), 1);
        EXPECT_LT(x0, 0);
        EXPECT_GT(x1, 0);
        EXPECT_LT(y0, 0);
        EXPECT_GT(y1, 0);
    }
}

ProfilDbRecord Db(char family, double h, double b, double s, double t, double r1, double r2) {
    ProfilDbRecord r;
    r.family = family;
    r.values[0] = static_cast<float>(h);
    r.values[1] = static_cast<float>(b);
    r.values[2] = static_cast<float>(s);
    r.values[3] = static_cast<float>(t);
    r.values[26] = static_cast<float>(r1);
    r.values[27] = static_cast<float>(r2);
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Models, ProfileDbOutlineModel,
    ::testing::Values(
        ModelCase{"Flat", [] { return Profile_Model_Flat(100, 10); }, 0, 1000, 1e-9},
        ModelCase{"RHS", [] { return Profile_Model_Rect_Hollow(200, 100, 10, 6); }, 1, 200 * 100 - 180 * 88.0, 1e-9},
        ModelCase{"Channel", [] { return Profile_Model_Channel(200, 80, 10, 6); }, 0, 2 * 80 * 10 + 180 * 6.0, 1e-9},
        ModelCase{"Angle", [] { return Profile_Model_Angle(100, 80, 10, 8); }, 0, 100 * 8 + 72 * 10.0, 1e-9},
        ModelCase{"T", [] { return Profile_Model_T(100, 100, 10, 8); }, 0, 100 * 10 + 90 * 8.0, 1e-9},
        // IPE 300 with its root radius: A = 2 b tf + (h - 2 tf) tw + (4 - pi) r^2 = 5381.2 mm2
        ModelCase{"IPE300",
                  [] {
                      const ProfilDbRecord r = Db('D', 300, 150, 7.1, 10.7, 15, 0);
                      return Profile_Model_From_Db(&r);
                  },
                  0, 2 * 150 * 10.7 + (300 - 21.4) * 7.1 + (4 - kPi) * 225, 1e-6},
        // a round tube: pi (D^2 - d^2) / 4 from the rises of its arcs
        ModelCase{"Tube",
                  [] {
                      const ProfilDbRecord r = Db('K', 114.3, 114.3, 6.3, 6.3, 0, 0);
                      return Profile_Model_From_Db(&r);
                  },
                  1, kPi * (114.3 * 114.3 - 101.7 * 101.7) / 4, 1e-6},
        // RHS 200 x 100 x 8 with corner radii 12 outside and 4 inside
        ModelCase{"RHSRounded",
                  [] {
                      const ProfilDbRecord r = Db('R', 200, 100, 8, 8, 12, 4);
                      return Profile_Model_From_Db(&r);
                  },
                  1, 200 * 100 - (4 - kPi) * 144 - (184 * 84 - (4 - kPi) * 16), 1e-6}),
    [](const ::testing::TestParamInfo<ModelCase>& i) { return std::string(i.param.name); });

TEST(ProfileDbOutline, TubeRingInModeTwoIsMadeOfArcs) {
    const ProfilDbRecord r = Db('K', 100, 100, 5, 5, 0, 0);
    ProfileModelPtr m = Profile_Model_From_Db(&r);
    ASSERT_EQ(Profile_Outline_Build(m.get(), 2), 1);
    ASSERT_EQ(Profile_Outline_Hole_Count(0), 1);
    for (int n : {0, 1}) {
        const int size = Profile_Outline_Ring_Size(0, n);
        EXPECT_EQ(size, 6) << n;   // three arcs per wall face, two walls
        for (int k = 0; k < size; ++k) {
            double x, y, s;
            Profile_Outline_Point(0, n, k, &x, &y, &s);
            EXPECT_NE(s, 0);
            EXPECT_NEAR(std::hypot(x, y), n == 0 ? 50 : 45, 1e-9);
        }
    }
}

TEST(ProfileDbOutline, SameRingsWithTheOutlineModeSwitchedOn) {
    // the profile manager's interface switches the thin-walled analysis to
    // its outline form; the rings do not depend on it
    const ProfilDbRecord r = Db('D', 300, 150, 7.1, 10.7, 15, 0);
    ProfileModelPtr m = Profile_Model_From_Db(&r);
    ASSERT_EQ(Profile_Outline_Build(m.get(), 2), 1);
    const double area = Profile_Outline_Total_Area();
    Dwqb_Force_Triangulation = 1;
    const int polygons = Profile_Outline_Build(m.get(), 2);
    Dwqb_Force_Triangulation = 0;
    ASSERT_EQ(polygons, 1);
    EXPECT_DOUBLE_EQ(Profile_Outline_Total_Area(), area);
}

TEST(ProfileDbOutline, NoOutlineForASectionWithoutValues) {
    // a wall of no length leaves the section without values, hence
    // without a centroid to place the outline on
    ProfileModelPtr m = Profile_Model_Channel(200, 80, 10, 6);
    ASSERT_EQ(Profile_Outline_Build(m.get(), 0), 1);
    const ProfileModelLine& web = m->lines[1];
    m->nodes[static_cast<std::size_t>(web.end)].x = m->nodes[static_cast<std::size_t>(web.start)].x;
    m->nodes[static_cast<std::size_t>(web.end)].y = m->nodes[static_cast<std::size_t>(web.start)].y;
    EXPECT_EQ(Profile_Outline_Faces(m.get(), 0), 0);
    EXPECT_EQ(Profile_Outline_Build(m.get(), 0), 0);
    EXPECT_EQ(Profile_Outline_Polygon_Count(), 0);
    double x0 = 7, x1, y0, y1;
    EXPECT_EQ(Profile_Outline_Bounds(&x0, &x1, &y0, &y1), 0);
    EXPECT_EQ(x0, 7);
}

TEST(ProfileDbOutline, AngleCentroid) {
    // L 100 x 80 x 10 with sharp corners: centroid from the two legs
    ProfileModelPtr m = Profile_Model_Angle(100, 80, 10, 10);
    ASSERT_EQ(Profile_Outline_Build(m.get(), 0), 1);
    const double A = 100 * 10 + 70 * 10.0;
    const double xs = (100 * 10 * 75.0 + 70 * 10 * 35.0) / A;   // vertical leg at x 70 ... 80
    const double ys = (100 * 10 * 50.0 + 70 * 10 * 95.0) / A;   // horizontal leg at y 90 ... 100
    double x0, x1, y0, y1;
    ASSERT_EQ(Profile_Outline_Bounds(&x0, &x1, &y0, &y1), 1);
    EXPECT_NEAR(x0, -xs, 1e-9);
    EXPECT_NEAR(x1, 80 - xs, 1e-9);
    EXPECT_NEAR(y0, -ys, 1e-9);
    EXPECT_NEAR(y1, 100 - ys, 1e-9);
}

TEST(ProfileDbOutline, ModelOutlinePerLine) {
    ProfileModelPtr m = Profile_Model_Channel(200, 80, 10, 6);
    Profile_Model_Outline(m.get());
    EXPECT_EQ(m->min_x, 0);
    EXPECT_EQ(m->max_x, 80);
    EXPECT_EQ(m->min_y, 0);
    EXPECT_EQ(m->max_y, 200);
    double total = 0;
    for (const ProfileModelLine& L : m->lines) {
        ASSERT_GE(L.outline_x.size(), 3u);
        ASSERT_EQ(L.outline_x.size(), L.outline_y.size());
        double a = 0;
        const std::size_t n = L.outline_x.size();
        for (std::size_t k = 0; k < n; ++k)
            a += L.outline_x[k] * L.outline_y[(k + 1) % n] - L.outline_x[(k + 1) % n] * L.outline_y[k];
        total += a / 2;
    }
    EXPECT_NEAR(std::fabs(total), 2 * 80 * 10 + 180 * 6.0, 1e-9);
    // an empty model and no model
    ProfileModelPtr e = Profile_Model_Create(2, 0);
    Profile_Model_Outline(e.get());
    EXPECT_EQ(e->max_x, 0);
    EXPECT_EQ(Profile_Outline_Build(e.get(), 0), 0);
    EXPECT_EQ(Profile_Outline_Build(nullptr, 0), 0);
}

}  // namespace profile_db_outlines_tests
