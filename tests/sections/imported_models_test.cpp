// Wall-strip and polygon models of imported sections and their screen
// picture, against closed forms of strips, circular segments and bisectors.
#include "imported_fixture.h"

#include "platform/screen.h"
#include "sections/imported_section_models.h"

#include <cmath>
#include <numbers>

namespace imported_models_tests {

using namespace imported_test;

class ImportedModels : public ImportedComponent {
protected:
    void TearDown() override {
        Reset_Imported_Section_Models();
        ImportedComponent::TearDown();
    }
};

double Shoelace(const std::vector<std::array<double, 2>>& p) {
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto& u = p[i];
        const auto& v = p[(i + 1) % p.size()];
        a += u[0] * v[1] - v[0] * u[1];
    }
    return a / 2;
}

TEST_F(ImportedModels, WallStripsAroundTheCentroid) {
    auto a = Add(Angle_Text());   // centroid (2.5, 13.75)
    auto other = Add(Angle_Text());
    Build_Wall_Strip_Model(a);
    EXPECT_EQ(Get_Wall_Strip_Corners(a.get(), 0), 4);
    EXPECT_EQ(Get_Wall_Strip_Corners(a.get(), 2), 0);
    EXPECT_EQ(Get_Wall_Strip_Corners(other.get(), 0), 0);

    // The web from (0, 0) to (0, 20), 1 cm thick: its right face lies at
    // +y, so corner 0 is (0.5, 0) less the centroid.
    for (int line = 0; line < 2; ++line) {
        std::vector<std::array<double, 2>> corners;
        for (int k = 0; k < 4; ++k) {
            int flag = 0;
            ImportedVector p{}, d{};
            ASSERT_EQ(Get_Wall_Strip_Corner(a.get(), line, k, 0, &flag, &p, &d), 1);
            EXPECT_EQ(flag, 1);
            EXPECT_NEAR(std::hypot(d[1], d[2]), 1.0, 1e-12);
            corners.push_back({p[1], p[2]});
        }
        // The strip is the rectangle L × t.
        const double expected = line == 0 ? 20 * 1.0 : 10 * 0.8;
        EXPECT_NEAR(std::fabs(Shoelace(corners)), expected, 1e-9) << line;
    }
    int flag = 0;
    ImportedVector p{}, d{};
    ASSERT_EQ(Get_Wall_Strip_Corner(a.get(), 0, 0, 0, &flag, &p, &d), 1);
    EXPECT_NEAR(p[1], 0.5 - 2.5, 1e-12);
    EXPECT_NEAR(p[2], 0 - 13.75, 1e-12);
    EXPECT_NEAR(d[1], std::numbers::sqrt2 / 2, 1e-12);
    EXPECT_NEAR(d[2], -std::numbers::sqrt2 / 2, 1e-12);
    // Sides: 0 and 4 alike, 1 along the line, 5 none.
    const struct {
        int side;
        int ok;
        double y, z;
    } sides[] = {{0, 1, 1, 0}, {4, 1, 1, 0}, {1, 1, 0, 1}, {2, 1, -1, 0}, {3, 1, 0, -1}, {5, 0, 0, 0}};
    for (const auto& s : sides) {
        ImportedVector v{};
        EXPECT_EQ(Get_Wall_Strip_Side(a.get(), 0, s.side, 0, &v), s.ok) << s.side;
        EXPECT_NEAR(v[1], s.y, 1e-12) << s.side;
        EXPECT_NEAR(v[2], s.z, 1e-12) << s.side;
    }

    // A line to a node that does not exist leaves no model; so does a
    // line of length 0 for its sides.
    auto bad = Add("\nOBJECT\n1 0 1\n" + Q("B                       ") + "\n\nNODES 2\n1 0 0\n2 0 0\n\nLINES 2\n1 1 2 1\n2 1 3 1\n");
    Build_Wall_Strip_Model(bad);
    EXPECT_EQ(Get_Wall_Strip_Corners(bad.get(), 0), 0);
    EXPECT_EQ(Get_Wall_Strip_Corners(a.get(), 0), 0);
    auto zero = Add("\nOBJECT\n1 0 1\n" + Q("Z                       ") + "\n\nNODES 2\n1 0 0\n2 0 0\n\nLINES 1\n1 1 2 1\n");
    Build_Wall_Strip_Model(zero);
    EXPECT_EQ(Get_Wall_Strip_Corners(zero.get(), 0), 4);
    EXPECT_EQ(Get_Wall_Strip_Side(zero.get(), 0, 1, 0, &d), 0);
}

// An arc edge of rise h = s·L on a chord L: its points lie on the circle of
// radius R = (L²/4 + h²)/(2h) and the polygon gains the area between the
// chord and the inscribed chords, R²/2·((n + 1)·sin(2α/(n + 1)) − sin 2α).
TEST_F(ImportedModels, ArcEdgesBecomePointsOnTheirCircle) {
    const struct {
        double s;
    } cases[] = {{0.1}, {0.5}, {-0.25}};
    for (const auto& c : cases) {
        const double L = 10;
        const std::string text = "\nOBJECT\n2 1 2\n" + Q("Bogen                   ") + "\n\nPOLYS 0\n4\n" +
                                 "1 0 0 " + std::to_string(c.s) + "\n2 10 0 0\n3 10 -20 0\n4 0 -20 0\n";
        auto r = Add(text);
        Build_Polygon_Model(r);
        const int count = Get_Polygon_Point_Count(r.get(), 0);
        const int n = count - 4;
        const double h = c.s * L, R = (L * L / 4 + h * h) / (2 * std::fabs(h));
        const double alpha = std::asin(L / 2 / R) + (std::fabs(h) > L / 2 ? std::numbers::pi / 2 : 0);
        EXPECT_EQ(n, std::max(3, static_cast<int>(std::floor(10 * alpha)))) << c.s;
        // The centre lies on the chord's bisector, R − |h| from the chord on
        // the other side of the bulge.
        const double cz = h > 0 ? h - R : h + R;
        std::vector<std::array<double, 2>> pts;
        for (int i = 0; i < count; ++i) {
            int turn = 0;
            ImportedVector p{}, d{};
            ASSERT_EQ(Get_Polygon_Vertex(r.get(), 0, i, 0, &turn, &p, &d), 1);
            pts.push_back({p[1], p[2]});
            if (i >= 1 && i <= n) {
                EXPECT_NEAR(std::hypot(p[1] - 5, p[2] - cz), R, 1e-9) << c.s << " " << i;
            }
        }
        const double segment = R * R / 2 * ((n + 1) * std::sin(2 * alpha / (n + 1)) - std::sin(2 * alpha));
        // Clockwise outline (z down the rectangle): the arc above adds area.
        EXPECT_NEAR(std::fabs(Shoelace(pts)), 200 + (h > 0 ? segment : -segment), 1e-9) << c.s;
    }
}

TEST_F(ImportedModels, PolygonEdgesAndCorners) {
    auto r = Add(Rectangle_Text() + "\n.EY_ 5\n.EZ_ 10\n");   // no VALUES after .I11: still found
    Build_Polygon_Model(r);
    ASSERT_EQ(Get_Polygon_Point_Count(r.get(), 0), 4);
    EXPECT_EQ(Get_Polygon_Point_Count(r.get(), 1), 0);
    ImportedVector d{};
    ASSERT_EQ(Get_Polygon_Edge(r.get(), 0, 0, 0, &d), 1);   // (0,0) → (10,0)
    EXPECT_NEAR(d[1], 0, 1e-12);
    EXPECT_NEAR(d[2], -1, 1e-12);
    int turn = 0;
    ImportedVector p{};
    ASSERT_EQ(Get_Polygon_Vertex(r.get(), 0, 0, 0, &turn, &p, &d), 1);
    EXPECT_NEAR(p[1], -5, 1e-12);
    EXPECT_NEAR(p[2], -10, 1e-12);
    EXPECT_EQ(turn, 1);
    EXPECT_NEAR(d[1], -std::numbers::sqrt2 / 2, 1e-12);
    EXPECT_NEAR(d[2], -std::numbers::sqrt2 / 2, 1e-12);
    EXPECT_EQ(Get_Polygon_Vertex(r.get(), 0, 4, 0, &turn, &p, &d), 0);

    // A straight-through point and a repeated point give no direction.
    auto s = Add("\nOBJECT\n2 1 2\n" + Q("S                       ") +
                 "\n\nPOLYS 0\n5\n1 0 0 0\n2 5 0 0\n3 10 0 0\n4 10 10 0\n4 10 10 0\n");
    Build_Polygon_Model(s);
    EXPECT_EQ(Get_Polygon_Point_Count(r.get(), 0), 0);   // replaced
    for (int i : {1, 3, 4}) {
        turn = 7;
        EXPECT_EQ(Get_Polygon_Vertex(s.get(), 0, i, 0, &turn, &p, &d), 1);
        EXPECT_EQ(turn, 0) << i;
    }
    EXPECT_EQ(Get_Polygon_Edge(s.get(), 0, 3, 0, &d), 0);
    // No POLYS block, or one that is cut short: no model.
    for (const std::string& text : {Angle_Text(), "\nOBJECT\n2 1 2\n" + Q("K                       ") + "\n\nPOLYS 1\n3\n1 0 0 0\n2 1 0 0\n3 1 1 0\n"}) {
        auto k = Add(text);
        Build_Polygon_Model(k);
        EXPECT_EQ(Get_Polygon_Point_Count(k.get(), 0), 0);
    }
}

TEST_F(ImportedModels, PictureDrawsOnlyTheKindAsked) {
    auto r = Add(Rectangle_Text() + "\nPICTURE 0\n4\n-0.25 -0.5\n0.25 -0.5\n0.25 0.5\n-0.25 0.5\n");
    // The screen answers RGB colours.
    const int background = 0xFFFBF0, solid = 0xC8C8AA;
    Draw_Imported_Section_Picture(r.get(), 0, 0, 100, 100, 10, 1);
    EXPECT_EQ(Screen_Pixel(50, 50), background);
    Draw_Imported_Section_Picture(r.get(), 0, 0, 100, 100, 10, 3);
    EXPECT_EQ(Screen_Pixel(50, 50), solid);
    EXPECT_EQ(Screen_Pixel(50, 15), solid);    // 0.5 · 80 above the centre
    EXPECT_EQ(Screen_Pixel(25, 50), background);
    EXPECT_EQ(Screen_Pixel(5, 5), background);

    auto t = Add(Angle_Text() + "\nPICTURE 1\n0 -0.5 0 0.5 0.1\n");
    Draw_Imported_Section_Picture(t.get(), 0, 0, 100, 100, 10, 2);
    EXPECT_EQ(Screen_Pixel(50, 50), background);
    Draw_Imported_Section_Picture(t.get(), 0, 0, 100, 100, 10, 1);
    EXPECT_EQ(Screen_Pixel(50, 50), 0x80C0C0);
    EXPECT_EQ(Screen_Pixel(60, 50), background);
}

}  // namespace imported_models_tests
