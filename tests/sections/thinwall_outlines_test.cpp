// Outlines of wall lines: the ten segments of each line close into a ring,
// sharp corners are the intersections of the faces, fillets touch both
// faces at their radius, lines in line are cut square.
#include "sections/thinwall_geometry.h"
#include "sections/thinwall_topology.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace thinwall_outlines_tests {

// Each test describes a small section by nodes and walls, lets Build compute the topology and then
// the outlines, and reads the segments back from the global model. Build starts a new definition
// each time, so a test that compares two sections must copy the first result before building the
// second. The ring check walks the segments in order, while the point search takes a coordinate
// from whichever line has it, so an expected corner need not name its segment. The inputs need one
// entry per line; classes may be shorter, and a line without an entry gets class 0.
void Build(const std::vector<std::pair<double, double>>& nodes, const std::vector<std::pair<int, int>>& lines,
           const std::vector<DwqbLineInput>& inputs, const std::vector<int>& classes = {}) {
    Dwqb_Init_Definition();
    int k = 1;
    for (const auto& [y, z] : nodes) Dwqb_Add_Node(k++, y, z);
    for (std::size_t i = 0; i < lines.size(); ++i)
        Dwqb_Add_Line(static_cast<int>(i) + 1, i < classes.size() ? classes[i] : 0, lines[i].first, lines[i].second,
                      &inputs[i]);
    Dwqb_Winged_Edge_Structure();
    Dwqb_Set_Line_Outlines();
}

DwqbLineInput Plate(double t) {
    DwqbLineInput in;
    in.t1 = in.t2 = t;
    return in;
}

// The index wraps, so segment 9 must end where segment 0 begins. A failed ASSERT leaves only this
// helper; the calling test goes on.
void Expect_Rings_Closed() {
    for (const DwqbLine& L : Dwqb_Model().lines) {
        SCOPED_TRACE(L.number);
        for (int k = 0; k < 10; ++k) {
            const DwqbOutlineSegment& a = L.outline[static_cast<std::size_t>(k)];
            const DwqbOutlineSegment& b = L.outline[static_cast<std::size_t>((k + 1) % 10)];
            ASSERT_TRUE(a.flags & SEG_DEFINED) << k;
            EXPECT_NEAR(a.y2, b.y1, 1e-6) << k;
            EXPECT_NEAR(a.z2, b.z1, 1e-6) << k;
        }
    }
}

// Compares segment end points only, each coordinate on its own: a point in the middle of a face is
// not found.
bool Has_Point(double y, double z, double tol = 1e-6) {
    for (const DwqbLine& L : Dwqb_Model().lines)
        for (const DwqbOutlineSegment& s : L.outline)
            if ((std::fabs(s.y1 - y) < tol && std::fabs(s.z1 - z) < tol) || (std::fabs(s.y2 - y) < tol && std::fabs(s.z2 - z) < tol))
                return true;
    return false;
}

TEST(Outlines, SharpLCornerIsTheIntersectionOfTheFaces) {
    // With walls 1 thick the faces lie 0.5 off the centre lines, so the inner faces y = 0.5 and z
    // = 0.5 meet at (0.5, 0.5) and the outer ones at (-0.5, -0.5).
    Build({{0, 0}, {10, 0}, {0, 8}}, {{1, 2}, {1, 3}}, {Plate(1), Plate(1)});
    Expect_Rings_Closed();
    EXPECT_TRUE(Has_Point(0.5, 0.5));
    EXPECT_TRUE(Has_Point(-0.5, -0.5));
    // square free ends
    EXPECT_TRUE(Has_Point(10, -0.5));
    EXPECT_TRUE(Has_Point(10, 0.5));
    EXPECT_TRUE(Has_Point(-0.5, 8));
    // the corners carry empty fillet slots
    const DwqbLine& L = Dwqb_Model().lines[0];
    // An empty slot still counts as defined, since the ring check above walks through it too.
    EXPECT_TRUE(L.outline[1].flags & SEG_UNSET);
    EXPECT_TRUE(L.outline[8].flags & SEG_UNSET);
    EXPECT_TRUE(L.outline[0].flags & SEG_TOUCHES_NODE);
    EXPECT_FALSE(L.outline[4].flags & SEG_TOUCHES_NODE);
    EXPECT_EQ(L.outline[7].flags & 0xF, 7u);
}

TEST(Outlines, FilletOfTheMeanRadius) {
    DwqbLineInput a = Plate(1), b = Plate(1);
    a.r_start_left = 2;    // inner corner on the first line's left face
    b.r_start_right = 4;   // and on the second line's right face
    // The two faces of the inner corner ask for different radii, 2 and 4; the expected fillet has
    // (2 + 4)/2 = 3.
    Build({{0, 0}, {10, 0}, {0, 8}}, {{1, 2}, {1, 3}}, {a, b});
    Expect_Rings_Closed();
    // radius 3 tangent to both inner faces, apex on the bisector
    EXPECT_TRUE(Has_Point(3.5, 0.5, 1e-4));
    EXPECT_TRUE(Has_Point(0.5, 3.5, 1e-4));
    // The fillet's centre is 3 off both inner faces, at (3.5, 3.5); the apex lies 3 from it along
    // the diagonal, at about 1.379 in both coordinates.
    const double apex = 3.5 - 3 / std::sqrt(2.0);
    EXPECT_TRUE(Has_Point(apex, apex, 1e-4));
    EXPECT_TRUE(Has_Point(-0.5, -0.5));
    int arcs = 0;
    for (const DwqbLine& L : Dwqb_Model().lines)
        for (const DwqbOutlineSegment& s : L.outline)
            if ((s.flags & SEG_ARC) && !(s.flags & SEG_UNSET)) {
                ++arcs;
                EXPECT_GE(s.n, 20);
            }
    // One arc per line: the two halves of the fillet meet at the apex.
    EXPECT_EQ(arcs, 2);
}

TEST(Outlines, LinesInLineAreCutSquare) {
    DwqbLineInput a = Plate(1), b = Plate(1);
    // Walls in line form no corner to round, so the radii given at the shared node must leave the
    // cut at y = 5.
    a.r_end_left = a.r_end_right = 2;
    b.r_start_left = b.r_start_right = 2;
    Build({{0, 0}, {5, 0}, {10, 0}}, {{1, 2}, {2, 3}}, {a, b});
    Expect_Rings_Closed();
    EXPECT_TRUE(Has_Point(5, 0.5));
    EXPECT_TRUE(Has_Point(5, -0.5));
}

TEST(Outlines, FreeEndCutUnderItsAngle) {
    DwqbLineInput a = Plate(1);
    // The cut shifts the face corner by 0.5 tan 0.3, about 0.155; the check accepts either
    // direction.
    a.angle_end = 0.3;
    Build({{0, 0}, {10, 0}}, {{1, 2}}, {a});
    Expect_Rings_Closed();
    // the cut through the end node under 0.3 rad from the normal
    EXPECT_TRUE(Has_Point(10 + 0.5 * std::tan(0.3), 0.5, 1e-6) || Has_Point(10 - 0.5 * std::tan(0.3), 0.5, 1e-6));
}

TEST(Outlines, AuxiliaryLineLeavesTheJointAlone) {
    Build({{0, 0}, {10, 0}, {0, 8}}, {{1, 2}, {1, 3}}, {Plate(1), Plate(1)});
    std::vector<DwqbOutlineSegment> plain;
    for (const DwqbLine& L : Dwqb_Model().lines) plain.insert(plain.end(), L.outline.begin(), L.outline.end());
    Build({{0, 0}, {10, 0}, {0, 8}, {-6, -6}}, {{1, 2}, {1, 3}, {4, 1}}, {Plate(1), Plate(1), Plate(0.2)}, {0, 0, 1});
    // Only the 20 segments of the first two lines are compared; the class 1 line is third and
    // stays out.
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const DwqbOutlineSegment& s = Dwqb_Model().lines[i / 10].outline[i % 10];
        EXPECT_NEAR(s.y1, plain[i].y1, 1e-9) << i;
        EXPECT_NEAR(s.z2, plain[i].z2, 1e-9) << i;
    }
}

TEST(Outlines, ISectionRingsClose) {
    // The web's faces y = -0.3 and 0.3 run between the inner flange faces z = 0.5 and z = 9 - 0.5
    // = 8.5.
    Build({{-5, 0}, {0, 0}, {5, 0}, {-5, 9}, {0, 9}, {5, 9}}, {{1, 2}, {3, 2}, {2, 5}, {4, 5}, {6, 5}},
          {Plate(1), Plate(1), Plate(0.6), Plate(1), Plate(1)});
    Expect_Rings_Closed();
    // web faces meet the flange faces
    EXPECT_TRUE(Has_Point(0.3, 0.5));
    EXPECT_TRUE(Has_Point(-0.3, 0.5));
    EXPECT_TRUE(Has_Point(0.3, 8.5));
}

TEST(Outlines, ExtentsOfTheOutlineMode) {
    Build({{0, 0}, {10, 0}, {0, 8}}, {{1, 2}, {1, 3}}, {Plate(1), Plate(1)});
    Dwqb_Model().description.options = DWQB_OPT_OUTLINE;
    double y0, z0, y1, z1;
    EXPECT_EQ(Dwqb_Get_Section_Extents(&y0, &z0, &y1, &z1), 1);
    EXPECT_NEAR(y0, -0.5, 1e-9);
    EXPECT_NEAR(z0, -0.5, 1e-9);
    EXPECT_NEAR(y1, 10, 1e-9);
    EXPECT_NEAR(z1, 8, 1e-9);
    // an arc wall bulging beyond its end points
    DwqbLineInput arc = Plate(1);
    arc.rise = 3;
    Build({{0, 0}, {10, 0}}, {{1, 2}}, {arc});
    Dwqb_Model().description.options = DWQB_OPT_OUTLINE;
    EXPECT_EQ(Dwqb_Get_Section_Extents(&y0, &z0, &y1, &z1), 1);
    // The rise of 3 plus half the thickness gives 3.5, although both end nodes lie at z = 0.
    EXPECT_NEAR(z1, 3.5, 0.01);
}

}  // namespace thinwall_outlines_tests
