// The thin-walled section as a polygonal section: one polygon group per wall
// line bounded by its outline, a steel law per section, fitted warping
// planes whose resultant is removed, and the cache by law key.
#include "sections/thinwall_analysis.h"
#include "sections/thinwall_parts.h"
#include "sections/thinwall_triangulated.h"
#include "steel/massive_numerics.h"
#include "steel/steel_grades.h"
#include "steel/thinwall_plastic_limit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace outline_polygon_section_tests {

DwqbLineInput Wall(double t) {
    DwqbLineInput in;
    in.t1 = in.t2 = t;
    return in;
}

struct Line {
    int a, b;
    double t;
};

// Defines and analyses a section in outline mode; 0 on success.
int Analyse(const std::vector<std::pair<double, double>>& nodes, const std::vector<Line>& lines) {
    Dwqb_Init_Definition();
    int k = 1;
    for (const auto& [y, z] : nodes) Dwqb_Add_Node(k++, y, z);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const DwqbLineInput in = Wall(lines[i].t);
        Dwqb_Add_Line(static_cast<int>(i) + 1, 0, lines[i].a, lines[i].b, &in);
    }
    Dwqb_Model().description.options = DWQB_OPT_OUTLINE;
    return Dwqb_Calc_Section();
}

// An I without fillets on its centre lines, flanges split at the web.
int Analyse_I(double h, double b, double tf, double tw) {
    const double zt = -(h - tf) / 2, zb = (h - tf) / 2;
    return Analyse({{-b / 2, zt}, {b / 2, zt}, {0, zt}, {0, zb}, {-b / 2, zb}, {b / 2, zb}},
                   {{1, 3, tf}, {2, 3, tf}, {3, 4, tw}, {5, 4, tf}, {6, 4, tf}});
}

// Area integrals A, int y, int z, int y2, int yz, int z2 of a group's polygon
// (in the order of its edges), by Green's theorem.
std::array<double, 6> Polygon_Integrals(const SectionGroup& g) {
    std::array<double, 6> I{};
    for (const SectionEdge* e : g.edges) {
        const double y0 = e->start->y, z0 = e->start->z, y1 = e->end->y, z1 = e->end->z;
        const double c = y0 * z1 - y1 * z0;
        I[0] += c / 2;
        I[1] += c * (y0 + y1) / 6;
        I[2] += c * (z0 + z1) / 6;
        I[3] += c * (y0 * y0 + y0 * y1 + y1 * y1) / 12;
        I[4] += c * (2 * y0 * z0 + y0 * z1 + y1 * z0 + 2 * y1 * z1) / 24;
        I[5] += c * (z0 * z0 + z0 * z1 + z1 * z1) / 12;
    }
    return I;
}

class PolygonSection : public ::testing::Test {
protected:
    void SetUp() override {
        Install_Dwqb_Massive_Hooks();
        Reset_Massive_Section_State();
    }
    void TearDown() override {
        Dwqb_Init_Definition();
        Reset_Massive_Section_State();
    }
};

TEST_F(PolygonSection, StraightWallIsARectangle) {
    ASSERT_EQ(Analyse({{0, 0}, {10, 0}}, {{1, 2, 1}}), 0);
    ASSERT_EQ(Dwqb_Build_Tsg_Section(nullptr), 1);
    const MassiveSection* s = Dwqb_Tsg_Model(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Dwqb_Tsg_Error(0), 0);
    EXPECT_EQ(Count_Section_Nodes(s), 4);
    EXPECT_EQ(Count_Section_Edges(s), 4);
    ASSERT_EQ(Count_Section_Groups(s), 1);
    const SectionGroup* g = Get_Section_Group(s, 0);
    EXPECT_EQ(g->header.external, 1);
    ASSERT_NE(g->law, nullptr);
    EXPECT_EQ(g->law->header.external, 1);
    EXPECT_EQ(g->law->name, std::string("DWQB"));
    // closed on itself, in metres
    EXPECT_EQ(g->edges.back()->end, g->edges.front()->start);
    EXPECT_NEAR(std::fabs(Polygon_Integrals(*g)[0]), 10 * 1 * 1e-4, 1e-15);
    // the section mode is restored
    EXPECT_EQ(Get_Massive_Section_Mode() & MASSIVE_MODE_PRESTRAIN, 0);
}

TEST_F(PolygonSection, WallsTileTheSectionAndPlanesCarryNoResultant) {
    const double h = 30, b = 15, tf = 1.07, tw = 0.71;
    ASSERT_EQ(Analyse_I(h, b, tf, tw), 0);
    // warping ordinates of the I about its centre: w = y z (0 on the web);
    // on a flange at z0: int w = z0 int y, int w y = z0 int y2, ...
    for (int i = 0; i < 5; ++i) {
        DwqbPartNode* r = Dwqb_Line_Record(i);
        ASSERT_NE(r, nullptr);
        namespace v = dwqb_v;
        const double z0 = i == 2 ? 0 : r->v[v::Z2] / r->v[v::A2];
        r->v[v::W] = z0 * r->v[v::Y2];
        r->v[v::WY] = z0 * r->v[v::YY2];
        r->v[v::WZ] = z0 * z0 * r->v[v::Y2];
        r->v[v::WW] = z0 * z0 * r->v[v::YY2];
    }
    ASSERT_EQ(Dwqb_Build_Tsg_Section(nullptr), 1);
    MassiveSection* s = Dwqb_Tsg_Model(0);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(Count_Section_Groups(s), 5);
    // node and edge numbers run over the whole section
    for (int i = 0; i < Count_Section_Edges(s); ++i) EXPECT_EQ(Get_Section_Edge(s, i)->header.external, i + 1);
    double A = 0, P = 0, Py = 0, Pz = 0, norm = 0;
    Set_Massive_Section_Mode(Get_Massive_Section_Mode() | MASSIVE_MODE_PRESTRAIN);
    for (int i = 0; i < 5; ++i) {
        const SectionGroup* g = Get_Section_Group(s, i);
        const auto I = Polygon_Integrals(*g);
        const double sgn = I[0] < 0 ? -1 : 1;
        const PrestrainPlane& p = g->prestrain;
        if (g->header.external != 3) {
            EXPECT_EQ(p.flags, PRESTRAIN_ACTIVE);   // the web's plane is zero
        }
        A += sgn * I[0];
        P += sgn * (p.eps0 * I[0] + p.ky * I[1] + p.kz * I[2]);
        Py += sgn * (p.eps0 * I[1] + p.ky * I[3] + p.kz * I[4]);
        Pz += sgn * (p.eps0 * I[2] + p.ky * I[4] + p.kz * I[5]);
        norm += std::fabs(p.ky) * std::sqrt(std::fabs(I[3]));
    }
    Set_Massive_Section_Mode(0);
    // the I without fillets: 2 b tf + (h - 2 tf) tw
    EXPECT_NEAR(A * 1e4, 2 * b * tf + (h - 2 * tf) * tw, 1e-9);
    ASSERT_GT(norm, 0);
    EXPECT_NEAR(P, 0, 1e-9 * norm);
    EXPECT_NEAR(Py, 0, 1e-9 * norm);
    EXPECT_NEAR(Pz, 0, 1e-9 * norm);
    // warping of an I: linear along the flanges, opposite in top and bottom
    const PrestrainPlane& top = Find_Section_Group(s, 1)->prestrain;
    const PrestrainPlane& bottom = Find_Section_Group(s, 4)->prestrain;
    EXPECT_NEAR(top.ky, -bottom.ky, 1e-9 * std::fabs(top.ky));
    EXPECT_NEAR(std::fabs(Find_Section_Group(s, 3)->prestrain.ky), 0, 1e-6 * std::fabs(top.ky));
}

// A half ring of centre-line radius R and thickness t: its polygon follows
// both faces in chords, pi R t within the chords' sagitta.
TEST_F(PolygonSection, CurvedWallFollowsItsFacesInChords) {
    const double R = 10, t = 1;
    Dwqb_Init_Definition();
    Dwqb_Add_Node(1, -R, 0);
    Dwqb_Add_Node(2, R, 0);
    DwqbLineInput in = Wall(t);
    in.rise = R;   // a half circle over the chord 2R
    Dwqb_Add_Line(1, 0, 1, 2, &in);
    Dwqb_Model().description.options = DWQB_OPT_OUTLINE;
    ASSERT_EQ(Dwqb_Calc_Section(), 0);
    ASSERT_EQ(Dwqb_Build_Tsg_Section(nullptr), 1);
    const MassiveSection* s = Dwqb_Tsg_Model(0);
    ASSERT_EQ(Count_Section_Groups(s), 1);
    const SectionGroup* g = Get_Section_Group(s, 0);
    EXPECT_GT(Count_Group_Edges(const_cast<SectionGroup*>(g)), 20);
    const double A = std::fabs(Polygon_Integrals(*g)[0]) * 1e4;
    EXPECT_NEAR(A, std::numbers::pi * R * t, 5e-3 * std::numbers::pi * R * t);
    // every node on one of the two faces or on a cut end
    for (const SectionEdge* e : g->edges) {
        const double r = std::hypot(e->start->y * 100, e->start->z * 100);
        const double at_face = std::min(std::fabs(r - (R - t / 2)), std::fabs(r - (R + t / 2)));
        const bool at_end = std::fabs(e->start->z) < 1e-12;
        EXPECT_TRUE(at_face < 1e-9 || at_end) << r;
    }
}

// The default law is the one of grade 5 at this section's thickest wall.
TEST_F(PolygonSection, DefaultLawFollowsEachSectionsThickestWall) {
    auto strength_at_limit = [](const MassiveSection* s) {
        const LawValues& v = Get_Section_Group(s, 0)->law->values;
        return v[LAW_BETA_Z] + v[LAW_SLOPE] * (v[LAW_EPS_U] - v[LAW_EPS_Z]);
    };
    const SteelGrade& g = Get_Steel_Grade(5);
    ASSERT_GT(g.fy_1, g.fy_2);
    for (const double t : {1.0, 5.0, 1.0}) {
        SCOPED_TRACE(t);
        ASSERT_EQ(Analyse({{0, 0}, {20, 0}}, {{1, 2, t}}), 0);
        ASSERT_EQ(Dwqb_Build_Tsg_Section(nullptr), 1);
        const double fy = 10 * t > g.t1 ? g.fy_2 : g.fy_1;
        EXPECT_NEAR(strength_at_limit(Dwqb_Tsg_Model(0)), 1000 * fy / 1.1, 1e-6);
        EXPECT_NEAR(Get_Section_Group(Dwqb_Tsg_Model(0), 0)->law->values[LAW_EPS_U], 150, 0);
    }
}

TEST_F(PolygonSection, CachedSectionIsBuiltOncePerLawKey) {
    ASSERT_EQ(Analyse({{0, 0}, {10, 0}}, {{1, 2, 1}}), 0);
    Dwqb_Model().description.options = 0;
    const double key[5] = {23.5, 21000, 0, 0.001, 0};
    EXPECT_EQ(Dwqb_Get_Cached_Tsg_Section(key), nullptr);   // outline mode off
    Dwqb_Model().description.options = DWQB_OPT_OUTLINE;
    MassiveSection* s = Dwqb_Get_Cached_Tsg_Section(key);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Dwqb_Get_Tsg_Section(), s);
    EXPECT_EQ(Dwqb_Find_Tsg_Item(s, 1), Get_Section_Group(s, 0));
    EXPECT_EQ(Dwqb_Tsg_Build_Count(), 1);
    // a limit strain of 0 is 150 for the law, the key keeps 0
    const LawValues& v = Get_Section_Group(s, 0)->law->values;
    EXPECT_EQ(v[LAW_EPS_U], 150);
    EXPECT_EQ(Dwqb_Tsg_Cache_Key()[2], 0);
    EXPECT_NEAR(v[LAW_BETA_Z] + v[LAW_SLOPE] * (150 - v[LAW_EPS_Z]), 235000, 1e-6);
    // keys within 1e-8: the same section
    const double near[5] = {23.5 + 1e-9, 21000 - 1e-9, 1e-9, 0.001 + 1e-9, 1e-9};
    EXPECT_EQ(Dwqb_Get_Cached_Tsg_Section(near), s);
    EXPECT_EQ(Dwqb_Tsg_Build_Count(), 1);
    // a given limit switches the option on
    const double limited[5] = {23.5, 21000, 0, 0.001, 20};
    MassiveSection* t = Dwqb_Get_Cached_Tsg_Section(limited);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Dwqb_Tsg_Build_Count(), 2);
    MassiveSectionOptions o;
    Get_Massive_Section_Options(t, &o);
    EXPECT_EQ(o.flags & 1, 1);
    EXPECT_EQ(o.value, 20);
    // a failed build is remembered for its key: no part tree
    Reset_Dwqb_Result_Buffer();
    const double other[5] = {30, 21000, 0, 0.001, 0};
    EXPECT_EQ(Dwqb_Get_Cached_Tsg_Section(other), nullptr);
    EXPECT_EQ(Dwqb_Tsg_Error(1), 1);
    EXPECT_EQ(Dwqb_Get_Cached_Tsg_Section(other), nullptr);
    EXPECT_EQ(Dwqb_Tsg_Build_Count(), 3);
    EXPECT_EQ(Dwqb_Get_Tsg_Section(), nullptr);
}

}  // namespace outline_polygon_section_tests
