// Triangulation of wall outlines: strips of four triangles, refinement into
// nine, auxiliary lines, node stresses. The point services here are a plain
// evaluator on the lines' own geometry, so that the meshing is checked on
// its own: the triangles must tile the walls' outline area exactly.
#include "steel/outline_triangulation.h"

#include "sections/thinwall_geometry.h"
#include "sections/thinwall_topology.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kFN = 0.125, kFMy = 0.01, kFVz = 0.2;

void Segment_Point(double s, const DwqbOutlineSegment* p, double* y, double* z) {
    DwqbLineGeometry g;
    Dwqb_Set_Line_Geometry(p->y1, p->z1, p->y2, p->z2, p->rise, 0, 0, 0.001, &g);
    Dwqb_Geometry_Point(s, 0, &g, y, z);
}

void Wall_Point(const DwqbLine* line, double u, double w, double* y, double* z) {
    Dwqb_Geometry_Point(u, w, &line->geometry, y, z);
}

// Factors linear in the point: f_N constant, f_My = kFMy z, f_Vz = kFVz.
int Evaluate(int number, double y, double z, const OutlineEvaluation*, OutlinePointValues* out) {
    const DwqbLine* line = Dwqb_Find_Line(number);
    if (!line) return 0;
    *out = OutlinePointValues{};
    out->y = y;
    out->z = z;
    Dwqb_Geometry_Local(y, z, &line->geometry, &out->along, &out->across);
    out->omega = y * z;
    out->f[TRI_F_N] = kFN;
    out->f[TRI_F_MY] = kFMy * z;
    out->f[TRI_F_VZ] = kFVz;
    return 1;
}

struct Plate {
    double y1, z1, y2, z2, t;
    int line_class = 0;
};

class OutlineTriangulationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Outline_Triangulation_Services = {&Segment_Point, &Wall_Point, &Evaluate};
        Dwqb_Force_Triangulation = 1;
    }
    void TearDown() override {
        Reset_Outline_Triangulation_Services();
        Dwqb_Force_Triangulation = 0;
        Reset_Section_Outline();
        Dwqb_Reset_Model();
    }
    // Lines share nodes by coordinates.
    void Build(const std::vector<Plate>& plates) {
        Dwqb_Init_Definition();
        Reset_Section_Outline();
        std::vector<std::pair<double, double>> nodes;
        auto node = [&](double y, double z) {
            for (std::size_t i = 0; i < nodes.size(); ++i)
                if (nodes[i].first == y && nodes[i].second == z) return static_cast<int>(i) + 1;
            nodes.emplace_back(y, z);
            Dwqb_Add_Node(static_cast<int>(nodes.size()), y, z);
            return static_cast<int>(nodes.size());
        };
        int number = 1;
        for (const Plate& p : plates) {
            const int a = node(p.y1, p.z1), b = node(p.y2, p.z2);
            DwqbLineInput in;
            in.t1 = in.t2 = p.t;
            Dwqb_Add_Line(number, p.line_class, a, b, &in);
            Section_Outline.wall_number[static_cast<std::size_t>(number - 1)] = number;
            ++number;
        }
        Section_Outline.n_walls = static_cast<int>(plates.size());
        Dwqb_Winged_Edge_Structure();
        Dwqb_Set_Line_Outlines();
    }
    static double Area(const OutlineTriangulation& t) {
        double a = 0;
        for (const OutlineTriangle& tr : t.triangles) {
            const auto& A = t.nodes[static_cast<std::size_t>(tr.nodes[0])];
            const auto& B = t.nodes[static_cast<std::size_t>(tr.nodes[1])];
            const auto& C = t.nodes[static_cast<std::size_t>(tr.nodes[2])];
            a += std::fabs((B.y - A.y) * (C.z - A.z) - (B.z - A.z) * (C.y - A.y)) / 2;
        }
        return a;
    }
};

TEST_F(OutlineTriangulationTest, SwitchOffBuildsNothing) {
    Build({{0, 0, 10, 0, 1}});
    Dwqb_Force_Triangulation = 0;
    EXPECT_EQ(Build_Outline_Triangulation(nullptr, nullptr), nullptr);
    Section_Outline.given_flags = 0x1000;   // the outline's own switch
    EXPECT_NE(Build_Outline_Triangulation(nullptr, nullptr), nullptr);
}

struct MeshCase {
    const char* name;
    int segments, refinement;
    int triangles, nodes;
};

class OutlineMeshCases : public OutlineTriangulationTest, public ::testing::WithParamInterface<MeshCase> {};

// A plate of 10 x 1 with square ends is one strip between its two faces.
TEST_P(OutlineMeshCases, RectangleStripTilesThePlate) {
    const MeshCase& c = GetParam();
    Build({{0, 0, 10, 0, 1}});
    TriangulationOptions o = kDefaultTriangulationOptions;
    o[2] = c.segments;
    o[4] = c.refinement;
    auto t = Build_Outline_Triangulation(nullptr, &o);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->triangle_count, c.triangles);
    EXPECT_EQ(t->node_count, c.nodes);
    EXPECT_EQ(t->node_capacity % 20, 0);
    EXPECT_NEAR(Area(*t), 10.0, 1e-9);
    for (const auto& n : t->nodes) {
        EXPECT_EQ(n.line_number, 1);
        EXPECT_LE(std::fabs(n.across), 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Options, OutlineMeshCases,
    ::testing::Values(MeshCase{"default", 1, 1, 4, 6},
                      // two steps: two fans of four; one node per face and one middle node more
                      MeshCase{"two_segments", 2, 1, 8, 9},
                      // every triangle into nine over ten new nodes, corners included
                      MeshCase{"refined_3", 1, 3, 36, 6 + 4 * 10},
                      MeshCase{"refined_2", 1, 2, 16, 6 + 4 * 6},
                      MeshCase{"refined_7_as_2", 1, 7, 16, 6 + 4 * 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutlineTriangulationTest, CornersAndJointsTileTheOutline) {
    // An L with unequal walls: the union of 11 x 1 and 2 x 7.5.
    Build({{0, 0, 10, 0, 1}, {0, 0, 0, 8, 2}});
    auto t = Build_Outline_Triangulation(nullptr, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(Area(*t), 11.0 + 15.0, 1e-9);
    // A T: the flange is split at the web.
    Build({{-5, 0, 0, 0, 1}, {0, 0, 5, 0, 1}, {0, 0, 0, -6, 0.6}});
    t = Build_Outline_Triangulation(nullptr, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(Area(*t), 10.0 * 1.0 + 0.6 * 5.5, 1e-9);
}

TEST_F(OutlineTriangulationTest, AuxiliaryLinesOnlyWithOptionBit) {
    Build({{0, 0, 10, 0, 1}, {0, 5, 10, 5, 0.5, 1}});
    auto t = Build_Outline_Triangulation(nullptr, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->triangle_count, 4);
    TriangulationOptions o = kDefaultTriangulationOptions;
    o[5] = 1;
    t = Build_Outline_Triangulation(nullptr, &o);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->triangle_count, 8);
    EXPECT_NEAR(Area(*t), 10.0 + 5.0, 1e-9);
}

TEST_F(OutlineTriangulationTest, UnknownLineFailsTheWholeBuild) {
    Build({{0, 0, 10, 0, 1}});
    Section_Outline.wall_number[0] = 99;
    EXPECT_EQ(Build_Outline_Triangulation(nullptr, nullptr), nullptr);
}

TEST_F(OutlineTriangulationTest, NodeStressesAndExtremes) {
    Build({{0, 0, 10, 0, 1}, {0, 0, 0, 8, 1}});
    auto t = Build_Outline_Triangulation(nullptr, nullptr);
    ASSERT_NE(t, nullptr);
    // pure normal force: sigma = N f_N everywhere, no shear
    const NodeStressForces pure_n{-40, 0, 0, 0, 0, 0, 0, 0};
    for (const auto& n : t->nodes) {
        std::array<double, 3> s{};
        ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses(&n, &pure_n, &s), 1);
        EXPECT_DOUBLE_EQ(s[0], -40 * kFN);
        EXPECT_EQ(s[1], 0);
        EXPECT_DOUBLE_EQ(s[2], 40 * kFN);
    }
    // My and Vz: sigma = My kFMy z, extreme at the extreme z of the outline (8)
    const NodeStressForces bending{0, 100, 0, 0, 3, 0, 0, 0};
    std::array<double, 3> lo{}, hi{};
    ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses_MinMax(t.get(), &bending, &lo, &hi), 1);
    EXPECT_NEAR(hi[0], 100 * kFMy * 8, 1e-12);
    EXPECT_NEAR(lo[0], 100 * kFMy * -0.5, 1e-12);
    EXPECT_DOUBLE_EQ(lo[1], 3 * kFVz);
    EXPECT_NEAR(hi[2], std::sqrt(64 + 3 * 0.36), 1e-12);
    // line 1 alone stays within its own z range
    ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_Stresses_MinMax(t.get(), 1, &bending, &lo, &hi), 1);
    EXPECT_NEAR(hi[0], 100 * kFMy * 0.5, 1e-12);
    ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_LINE_Stresses_MinMax(t.get(), 1, &bending, &lo, &hi), 1);
    EXPECT_NEAR(hi[0], 100 * kFMy * 8, 1e-12);
    // a line number no node carries
    ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_Stresses_MinMax(t.get(), 77, &bending, &lo, &hi), 1);
    EXPECT_EQ(lo, (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(hi, (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses_MinMax(nullptr, &bending, &lo, &hi), 0);
}

}  // namespace
