// Wall models of profile database records and of the parametric shapes, and
// the four-arc ellipse.
#include "sections/profile_wall_models.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

ProfilDbRecord Record(char family, double h, double b, double s, double t, double r1 = 0, double r2 = 0,
                      double r3 = 0, double slope = 0, int series = 1) {
    ProfilDbRecord r;
    r.family = family;
    r.series = series;
    r.values[0] = static_cast<float>(h);
    r.values[1] = static_cast<float>(b);
    r.values[2] = static_cast<float>(s);
    r.values[3] = static_cast<float>(t);
    r.values[26] = static_cast<float>(r1);
    r.values[27] = static_cast<float>(r2);
    r.values[28] = static_cast<float>(r3);
    r.values[37] = static_cast<float>(slope);
    return r;
}

// Centre-line area: sum of the mean thickness times the chord (straight
// walls) or the arc length.
double Centre_Line_Area(const ProfileModel& m) {
    double A = 0;
    for (const ProfileModelLine& L : m.lines) {
        const ProfileModelNode& a = m.nodes[static_cast<std::size_t>(L.start)];
        const ProfileModelNode& b = m.nodes[static_cast<std::size_t>(L.end)];
        double c = std::hypot(b.x - a.x, b.y - a.y);
        if (L.rise != 0) {
            const double f = std::fabs(L.rise);
            const double R = (c * c / 4 + f * f) / (2 * f);
            c = R * 2 * std::asin(std::min(1.0, c / (2 * R)));
            if (f > c / 2 + 1e-12) c = 2 * kPi * R - c;   // never here: all arcs are minor or half
        }
        A += (L.t1 + L.t2) / 2 * c;
    }
    return A;
}

void Expect_Use_Counts(const ProfileModel& m) {
    std::vector<int> count(m.nodes.size(), 0);
    for (const ProfileModelLine& L : m.lines) {
        ++count[static_cast<std::size_t>(L.start)];
        ++count[static_cast<std::size_t>(L.end)];
    }
    for (std::size_t i = 0; i < count.size(); ++i) EXPECT_EQ(m.nodes[i].use_count, count[i]) << "node " << i;
}

struct FamilyCase {
    char family;
    int nodes, lines;
    double centre_area;   // thin-walled area of the centre lines without slope
};

class ProfileDbFamily : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(ProfileDbFamily, ModelOfEachFamily) {
    const FamilyCase& c = GetParam();
    // h 200, b 100, s 6, t 10
    const ProfilDbRecord r = Record(c.family, 200, 100, 6, 10, 12, 5, 3);
    const ProfileModelPtr m = Profile_Model_From_Db(&r);
    if (c.nodes == 0) {
        EXPECT_EQ(m, nullptr);
        return;
    }
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->node_count(), c.nodes);
    EXPECT_EQ(m->line_count(), c.lines);
    Expect_Use_Counts(*m);
    if (c.centre_area > 0) {
        EXPECT_NEAR(Centre_Line_Area(*m), c.centre_area, 1e-6 * c.centre_area);
    }
}

const double kTube = kPi * (200 - 6) * 6;   // mean circumference times wall

INSTANTIATE_TEST_SUITE_P(
    Families, ProfileDbFamily,
    ::testing::Values(FamilyCase{'D', 6, 5, 2 * 100 * 10 + (200 - 10) * 6.0},
                      FamilyCase{'T', 4, 3, 100 * 10 + (200 - 5) * 6.0},
                      FamilyCase{'U', 4, 3, 2 * (100 - 3) * 10 + (200 - 10) * 6.0},
                      // "Z": value 1 is the corrected width (here taken as read)
                      FamilyCase{'Z', 4, 3, 2 * 50 * 10 + (200 - 10) * 6.0},
                      FamilyCase{'L', 3, 2, (200 - 3) * 6 + (100 - 3) * 6.0},
                      FamilyCase{'R', 4, 4, 2 * (100 - 6) * 6 + 2 * (200 - 6) * 6.0},
                      FamilyCase{'K', 2, 2, kTube}, FamilyCase{'F', 2, 1, 100 * 200.0},
                      FamilyCase{'O', 0, 0, 0}, FamilyCase{'X', 0, 0, 0}, FamilyCase{'E', 4, 4, 0}),
    [](const ::testing::TestParamInfo<FamilyCase>& i) { return std::string(1, i.param.family); });

TEST(ProfileDbModels, SlopedFlangesOfAnIBeam) {
    // slope 0: straight flanges of constant thickness
    ProfilDbRecord r = Record('D', 300, 150, 7.1, 10.7, 15);
    ProfileModelPtr m = Profile_Model_From_Db(&r);
    ASSERT_NE(m, nullptr);
    for (int i : {0, 1, 2}) EXPECT_NEAR(m->nodes[static_cast<std::size_t>(i)].y, 10.7 / 2, 1e-6);
    for (int i : {3, 4, 5}) EXPECT_NEAR(m->nodes[static_cast<std::size_t>(i)].y, 300 - 10.7 / 2, 1e-6);
    for (const ProfileModelLine& L : m->lines) {
        EXPECT_EQ(L.t1, L.t2);
        EXPECT_EQ(L.angle_start, 0);
    }
    EXPECT_EQ(m->lines[2].r_start_left, 15);
    EXPECT_EQ(m->lines[2].r_end_right, 15);

    // 14 % slope (an I section of the narrow series): the outer flange face
    // stays flat, the thickness at the middle of the flange is t, and the
    // flange lines carry half the slope angle at their tips.
    const double h = 300, b = 125, t = 16.2;
    r = Record('D', h, b, 10.8, t, 10.8, 6.5, 0, 14);
    m = Profile_Model_From_Db(&r);
    ASSERT_NE(m, nullptr);
    const double alpha = std::atan(0.14) / 2;
    const ProfileModelLine& F = m->lines[0];   // bottom right flange, tip to web
    EXPECT_NEAR(F.angle_start, alpha * 180 / kPi, 1e-9);
    EXPECT_NEAR(m->lines[1].angle_start, -alpha * 180 / kPi, 1e-9);
    EXPECT_GT(m->nodes[1].y, t / 2);
    const ProfileModelNode& tip = m->nodes[0];
    const ProfileModelNode& web = m->nodes[1];
    // outer face: the centre line moved by half the thickness along its
    // normal, measured vertically (the centre line turns by alpha)
    EXPECT_NEAR(tip.y - F.t1 / 2 * std::cos(alpha), 0, 1e-9);
    EXPECT_NEAR(web.y - F.t2 / 2 * std::cos(alpha), 0, 1e-9);
    EXPECT_NEAR(std::atan2(web.y - tip.y, tip.x - web.x), alpha, 1e-12);
    // vertical thickness half-way along the flange
    const double t_mid = (F.t1 + F.t2) / 2 * std::cos(alpha);
    EXPECT_NEAR(t_mid, t, 1e-5);   // t is stored as a single float
    // the inner face rises by about the slope (2 tan(alpha) against tan(2 alpha))
    const double inner_rise = (web.y + F.t2 / 2 * std::cos(alpha)) - (tip.y + F.t1 / 2 * std::cos(alpha));
    EXPECT_NEAR(inner_rise / (b / 2), 0.14, 0.002);
}

TEST(ProfileDbModels, AngleRadiiOnBothFacesOnlyForSeries60) {
    for (int series : {60, 7}) {
        SCOPED_TRACE(series);
        const ProfilDbRecord r = Record('L', 100, 80, 8, 8, 10, 5, 2.5, 0, series);
        const ProfileModelPtr m = Profile_Model_From_Db(&r);
        ASSERT_NE(m, nullptr);
        const ProfileModelLine& a = m->lines[0];
        const ProfileModelLine& b = m->lines[1];
        EXPECT_EQ(a.r_start_left, 5);
        EXPECT_EQ(a.r_end_left, 10);
        EXPECT_EQ(b.r_start_left, 10);
        EXPECT_EQ(b.r_end_left, 5);
        EXPECT_EQ(a.r_start_right, series == 60 ? 5 : 0);
        EXPECT_EQ(a.r_end_right, series == 60 ? 2.5 : 0);
        EXPECT_EQ(b.r_start_right, series == 60 ? 2.5 : 0);
        EXPECT_EQ(b.r_end_right, series == 60 ? 5 : 0);
    }
}

// Tangency of the two arcs at the meeting point, and the point on the ellipse.
void Expect_Four_Arc(double A, double B) {
    double x, y, dx, dy;
    Four_Arc_Ellipse(A, B, &x, &y, &dx, &dy);
    EXPECT_NEAR(x * x / (B * B) + y * y / (A * A), 1, 1e-12);
    EXPECT_DOUBLE_EQ(dx, B - x);
    EXPECT_DOUBLE_EQ(dy, A - y);
    // top arc: centre on the y axis, through (0, A) and the point
    const double R1 = (dy * dy + x * x) / (2 * dy);
    const double c1y = A - R1;
    // side arc: centre on the x axis, through (B, 0) and the point
    const double R2 = (y * y + dx * dx) / (2 * dx);
    const double c2x = B - R2;
    EXPECT_NEAR(std::hypot(x, y - c1y), R1, 1e-9 * R1);
    EXPECT_NEAR(std::hypot(x - c2x, y), R2, 1e-9 * R1);
    // the circles touch from inside: the centres lie R1 - R2 apart
    EXPECT_NEAR(std::hypot(c2x, c1y), std::fabs(R1 - R2), 1e-7 * std::max(A, B));
}

TEST(ProfileDbModels, FourArcEllipse) {
    for (auto [A, B] : {std::pair{50.0, 100.0}, {100.0, 50.0}, {30.0, 120.0}, {95.0, 100.0}, {1.0, 3.0}}) {
        SCOPED_TRACE(testing::Message() << A << " x " << B);
        Expect_Four_Arc(A, B);
    }
    // a circle: both start points already solve it; both arcs have radius A
    double x, y, dx, dy;
    Four_Arc_Ellipse(40, 40, &x, &y, &dx, &dy);
    EXPECT_DOUBLE_EQ(x, 0.7 * 40);
    EXPECT_NEAR(y, std::sqrt(0.51) * 40, 1e-12);
    EXPECT_NEAR((dy * dy + x * x) / (2 * dy), 40, 1e-9);
    // a degenerate ellipse ends without looping
    Four_Arc_Ellipse(0, 10, &x, &y, &dx, &dy);
    EXPECT_TRUE(std::isfinite(x));
}

TEST(ProfileDbModels, TubeTwoArcsOrFourOnTheEllipse) {
    ProfileModelPtr m = Profile_Model_Tube(100, 100, 5);
    ASSERT_EQ(m->line_count(), 2);
    EXPECT_EQ(m->lines[0].rise, -47.5);
    EXPECT_EQ(m->lines[1].rise, -47.5);
    m = Profile_Model_Tube(100, 200, 5);   // height 100, width 200
    ASSERT_EQ(m->line_count(), 4);
    const double A = 47.5, B = 97.5;
    for (const ProfileModelNode& n : m->nodes) {
        const double u = n.x - 100, v = n.y - 50;
        EXPECT_NEAR(u * u / (B * B) + v * v / (A * A), 1, 1e-12);
    }
    for (const ProfileModelLine& L : m->lines) EXPECT_LT(L.rise, 0);
}

TEST(ProfileDbModels, SetLineRefusesNodesOutOfRange) {
    ProfileModelPtr m = Profile_Model_Create(2, 1);
    EXPECT_EQ(Profile_Model_Set_Line(m.get(), 0, 0, 2, 0, 1, 1, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(Profile_Model_Set_Line(m.get(), 1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(Profile_Model_Set_Line(nullptr, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(m->nodes[0].use_count + m->nodes[1].use_count, 0);
    EXPECT_EQ(Profile_Model_Set_Line(m.get(), 0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(m->nodes[1].use_count, 1);
    EXPECT_EQ(Profile_Model_Set_Node(m.get(), 2, 0, 0), 0);
}

// The walls of the boxes in their order: the bottom flange from right to
// left, the two webs, the top flange, the web ends above it.
TEST(ProfileDbModels, BoxWallsInTheirOrder) {
    struct Wall {
        int start, end;
        double t;
        bool operator==(const Wall&) const = default;
    };
    auto walls = [](const ProfileModel& m) {
        std::vector<Wall> w;
        for (const ProfileModelLine& L : m.lines) w.push_back({L.start, L.end, L.t1});
        return w;
    };
    const auto overhang = Profile_Model_Box_Overhang(200, 100, 10, 8, 20);
    EXPECT_EQ(walls(*overhang), (std::vector<Wall>{{0, 1, 10}, {1, 2, 10}, {2, 3, 10}, {1, 5, 8}, {2, 6, 8},
                                                   {4, 5, 10}, {5, 6, 10}, {6, 7, 10}}));
    EXPECT_DOUBLE_EQ(overhang->nodes[6].x, 20);
    EXPECT_DOUBLE_EQ(overhang->nodes[6].y, 195);
    const auto plates = Profile_Model_Box_Plates(200, 100, 10, 12, 8, 20, 30);
    EXPECT_EQ(walls(*plates), (std::vector<Wall>{{0, 1, 10}, {1, 2, 10}, {2, 3, 10}, {1, 4, 8}, {2, 5, 8},
                                                 {4, 5, 12}, {4, 6, 8}, {5, 7, 8}}));
    EXPECT_DOUBLE_EQ(plates->nodes[5].x, 20);
    EXPECT_DOUBLE_EQ(plates->nodes[5].y, 170);
    EXPECT_DOUBLE_EQ(plates->nodes[7].y, 200);
    const auto flush = Profile_Model_Box_Plates(200, 100, 10, 12, 8, 2, 3);
    EXPECT_EQ(walls(*flush), (std::vector<Wall>{{0, 1, 10}, {0, 2, 8}, {1, 3, 8}, {2, 3, 12}}));
    EXPECT_DOUBLE_EQ(flush->nodes[0].x, 96);
    EXPECT_DOUBLE_EQ(flush->nodes[3].y, 194);
}

struct ShapeCase {
    const char* name;
    ProfileModelPtr (*build)();
    int nodes, lines;
    double centre_area;
};

class ProfileDbShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ProfileDbShape, NodesLinesAndCentreLineArea) {
    const ShapeCase& c = GetParam();
    const ProfileModelPtr m = c.build();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->node_count(), c.nodes);
    EXPECT_EQ(m->line_count(), c.lines);
    Expect_Use_Counts(*m);
    EXPECT_NEAR(Centre_Line_Area(*m), c.centre_area, 1e-9 * c.centre_area);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ProfileDbShape,
    ::testing::Values(
        ShapeCase{"Flat", [] { return Profile_Model_Flat(100, 10); }, 2, 1, 1000},
        ShapeCase{"Angle", [] { return Profile_Model_Angle(100, 80, 10, 8); }, 3, 2, 95 * 8 + 76 * 10.0},
        ShapeCase{"Channel", [] { return Profile_Model_Channel(200, 80, 10, 6); }, 4, 3, 2 * 77 * 10 + 190 * 6.0},
        ShapeCase{"T", [] { return Profile_Model_T(100, 100, 10, 8); }, 4, 3, 100 * 10 + 95 * 8.0},
        ShapeCase{"Z", [] { return Profile_Model_Z(200, 100, 10, 6); }, 4, 3, 2 * 50 * 10 + 190 * 6.0},
        ShapeCase{"RectHollow", [] { return Profile_Model_Rect_Hollow(200, 100, 10, 6); }, 4, 4,
                  2 * 94 * 10 + 2 * 190 * 6.0},
        ShapeCase{"IUnequal", [] { return Profile_Model_I_Unequal(300, 200, 150, 12, 10, 8); }, 6, 5,
                  200 * 12 + 150 * 10 + 289 * 8.0},
        ShapeCase{"BoxFlush", [] { return Profile_Model_Box_Overhang(200, 100, 10, 8, 3); }, 4, 4,
                  2 * 100 * 10 + 2 * 190 * 8.0},
        ShapeCase{"BoxOverhang", [] { return Profile_Model_Box_Overhang(200, 100, 10, 8, 20); }, 8, 8,
                  2 * 100 * 10 + 2 * 190 * 8.0},
        ShapeCase{"BoxPlates1", [] { return Profile_Model_Box_Plates(200, 100, 10, 12, 8, 2, 3); }, 4, 4,
                  92 * 10 + 92 * 12 + 2 * 189 * 8.0},
        ShapeCase{"BoxPlates2", [] { return Profile_Model_Box_Plates(200, 100, 10, 12, 8, 2, 30); }, 6, 6,
                  92 * 10 + 92 * 12 + 2 * 195 * 8.0},
        ShapeCase{"BoxPlates3", [] { return Profile_Model_Box_Plates(200, 100, 10, 12, 8, 20, 3); }, 6, 6,
                  100 * 10 + 60 * 12 + 2 * 189 * 8.0},
        ShapeCase{"BoxPlates4", [] { return Profile_Model_Box_Plates(200, 100, 10, 12, 8, 20, 30); }, 8, 8,
                  100 * 10 + 60 * 12 + 2 * 195 * 8.0},
        // trough: bottom plate 10, flanges 12, webs 8
        ShapeCase{"TroughPlain", [] { return Profile_Model_Trough(200, 100, 10, 12, 8, 2, 3, 5); }, 4, 3,
                  92 * 10 + 2 * 195 * 8.0},
        ShapeCase{"TroughOut", [] { return Profile_Model_Trough(200, 100, 10, 12, 8, 20, 15, 5); }, 8, 7,
                  100 * 10 + 2 * 189 * 8 + 2 * 15 * 12.0},
        ShapeCase{"TroughOutIn", [] { return Profile_Model_Trough(200, 100, 10, 12, 8, 20, 15, 40); }, 10, 9,
                  100 * 10 + 2 * 189 * 8 + 2 * 40 * 12.0},
        ShapeCase{"TroughIn", [] { return Profile_Model_Trough(200, 100, 10, 12, 8, 2, 3, 30); }, 6, 5,
                  92 * 10 + 2 * 189 * 8 + 2 * 26 * 12.0}),
    [](const ::testing::TestParamInfo<ShapeCase>& i) { return std::string(i.param.name); });

}  // namespace
