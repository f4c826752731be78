// Outline mode: points on segments, centre lines and walls, the inverse
// mapping, the walks over segments and over a clipped outline, the
// unit-stress extremes of a line, and the torsion constant of a wall line
// with its corner zones.
#include "sections/thinwall_analysis.h"
#include "sections/thinwall_geometry.h"
#include "sections/thinwall_parts.h"
#include "sections/thinwall_topology.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace thinwall_outline_points_tests {

DwqbLineInput Wall(double t1, double t2 = -1, double rise = 0) {
    DwqbLineInput in;
    in.t1 = t1;
    in.t2 = t2 < 0 ? t1 : t2;
    in.rise = rise;
    return in;
}

struct Line {
    int a, b;
    DwqbLineInput in;
};

void Build(const std::vector<std::pair<double, double>>& nodes, const std::vector<Line>& lines) {
    Dwqb_Init_Definition();
    int k = 1;
    for (const auto& [y, z] : nodes) Dwqb_Add_Node(k++, y, z);
    for (std::size_t i = 0; i < lines.size(); ++i)
        Dwqb_Add_Line(static_cast<int>(i) + 1, 0, lines[i].a, lines[i].b, &lines[i].in);
    // the stored lengths, as the calculation stores them
    for (DwqbLine& l : Dwqb_Model().lines) {
        const DwqbNode& a = Dwqb_Model().nodes[static_cast<std::size_t>(l.start)];
        const DwqbNode& b = Dwqb_Model().nodes[static_cast<std::size_t>(l.end)];
        l.length = std::hypot(b.y - a.y, b.z - a.z);
    }
    Dwqb_Winged_Edge_Structure();
    Dwqb_Set_Line_Outlines();
}

const DwqbLine& L(int i) { return Dwqb_Model().lines[static_cast<std::size_t>(i)]; }

// ------------------------------------------------------------------ points

TEST(OutlinePoints, SegmentEndsAndArcCrown) {
    DwqbOutlineSegment s;
    s.flags = SEG_DEFINED;
    s.y1 = 1;
    s.z1 = 2;
    s.y2 = 4;
    s.z2 = 6;
    double y = 0, z = 0;
    Dwqb_Segment_Point(-1, &s, &y, &z);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(z, 2);
    Dwqb_Segment_Point(1, &s, &y, &z);
    EXPECT_EQ(y, 4);
    EXPECT_EQ(z, 6);
    // an arc of its own: its crown lies the rise away from the chord's
    // midpoint along the chord's left normal
    s.flags = SEG_DEFINED | SEG_ARC;
    s.rise = 1.5;
    s.n = 4;
    Dwqb_Segment_Point(0, &s, &y, &z);
    EXPECT_NEAR(y, 2.5 - 1.5 * 4 / 5, 1e-12);
    EXPECT_NEAR(z, 4 + 1.5 * 3 / 5, 1e-12);
    Dwqb_Segment_Point(0, nullptr, &y, &z);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(z, 0);
    Dwqb_Segment_Point(0.3, &s, nullptr, nullptr);   // null outputs are allowed
}

TEST(OutlinePoints, LocalCoordinatesInvertThePointsOfALine) {
    // a straight tapered wall and an arc wall (rise 3 over a chord of 10)
    Build({{0, 0}, {10, 0}, {10, 10}}, {{1, 2, Wall(1, 2)}, {2, 3, Wall(0.5, 1.5, 3)}});
    for (int i = 0; i < 2; ++i)
        for (double s : {-1.0, -0.4, 0.0, 0.7, 1.0})
            for (double w : {-1.0, 0.0, 0.5, 1.0}) {
                SCOPED_TRACE(testing::Message() << "line " << i << " s " << s << " w " << w);
                double y = 0, z = 0, s2 = 9, w2 = 9;
                Dwqb_Geometry_Point(s, w, &L(i).geometry, &y, &z);
                Dwqb_Line_Local_Coordinates(&L(i), y, z, &s2, &w2);
                EXPECT_NEAR(s2, s, 1e-12);
                EXPECT_NEAR(w2, w, 1e-12);
            }
    // the centre-line point of the arc lies on its circle
    double y = 0, z = 0;
    Dwqb_Line_Centre_Point(&L(1), 0.3, &y, &z);
    EXPECT_NEAR(std::hypot(y - L(1).geometry.My, z - L(1).geometry.Mz), std::fabs(L(1).geometry.R), 1e-12);
    // a line of zero length
    DwqbLine point;
    Dwqb_Set_Line_Geometry(3, 3, 3, 3, 0, 1, 1, 0.001, &point.geometry);
    double s = 5, w = 5;
    Dwqb_Line_Local_Coordinates(&point, 4, 4, &s, &w);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(w, 0);
}

TEST(OutlinePoints, WallPointFollowsFacesAndFillets) {
    // a web (0,0)-(0,20) of thickness 1 under a flange (-5,0)-(5,0) of
    // thickness 2, root radius 1.5 where they meet
    DwqbLineInput web = Wall(1), left = Wall(2), right = Wall(2);
    web.r_start_left = web.r_start_right = 1.5;
    left.r_end_left = left.r_end_right = 1.5;
    right.r_end_left = right.r_end_right = 1.5;
    Build({{-5, 0}, {5, 0}, {0, 0}, {0, 20}}, {{1, 3, left}, {2, 3, right}, {3, 4, web}});
    const DwqbLine& W = L(2);
    double y = 0, z = 0;
    Dwqb_Wall_Point(&W, 0.5, 0, &y, &z);   // on the centre line
    EXPECT_NEAR(y, 0, 1e-12);
    EXPECT_NEAR(z, 15, 1e-12);
    // the web runs along +z: its left face (w = +1) is at y = -0.5, its
    // right face at y = +0.5
    Dwqb_Wall_Point(&W, 0.5, 1, &y, &z);
    EXPECT_NEAR(y, -0.5, 1e-9);
    Dwqb_Wall_Point(&W, 0.5, -1, &y, &z);
    EXPECT_NEAR(y, 0.5, 1e-9);
    // near the flange the faces run round the fillets: centres at
    // (+-(0.5 + 1.5), 1 + 1.5), radius 1.5
    const double u_near = -1 + 2 * 1.2 / 20;
    for (double w : {-1.0, 1.0}) {
        Dwqb_Wall_Point(&W, u_near, w, &y, &z);
        const double cy = w < 0 ? 2 : -2;
        EXPECT_NEAR(std::hypot(y - cy, z - 2.5), 1.5, 1e-6) << w;
        EXPECT_GT(std::fabs(y), 0.5) << w;   // the wall widens into the fillet
    }
}

TEST(OutlinePoints, WalksOverASegment) {
    DwqbOutlineSegment s;
    s.flags = SEG_DEFINED;
    s.y2 = 6;
    s.u1 = -1;
    s.u2 = 0.5;
    struct Edges {
        std::vector<std::array<double, 6>> e;
        int stop_after = 100;
    } edges;
    auto collect = [](double ya, double za, double yb, double zb, double ua, double ub, void* u) {
        auto& x = *static_cast<Edges*>(u);
        x.e.push_back({ya, za, yb, zb, ua, ub});
        return static_cast<int>(x.e.size()) < x.stop_after ? 1 : 0;
    };
    EXPECT_EQ(Dwqb_Walk_Segment(&s, 0, collect, &edges), 1);   // m = 0 walks one piece
    ASSERT_EQ(edges.e.size(), 1u);
    EXPECT_EQ(edges.e[0][2], 6);
    EXPECT_EQ(edges.e[0][4], -1);
    EXPECT_EQ(edges.e[0][5], 0.5);
    edges.e.clear();
    EXPECT_EQ(Dwqb_Walk_Segment(&s, 3, collect, &edges), 1);
    ASSERT_EQ(edges.e.size(), 3u);
    EXPECT_NEAR(edges.e[1][0], 2, 1e-12);
    EXPECT_NEAR(edges.e[1][4], -0.5, 1e-12);
    EXPECT_EQ(edges.e[2][5], 0.5);
    edges.e.clear();
    edges.stop_after = 2;
    EXPECT_EQ(Dwqb_Walk_Segment(&s, 3, collect, &edges), 0);   // stops at the refusal
    EXPECT_EQ(edges.e.size(), 2u);
    EXPECT_EQ(Dwqb_Walk_Segment(nullptr, 3, collect, &edges), 0);
    EXPECT_EQ(Dwqb_Walk_Segment(&s, 3, nullptr, nullptr), 0);
}

struct Area {
    double A = 0;
    int edges = 0;
};
int Add_Area(double ya, double za, double yb, double zb, double, double, void* u) {
    auto& a = *static_cast<Area*>(u);
    a.A += (ya * zb - yb * za) / 2;
    ++a.edges;
    return 1;
}

TEST(OutlinePoints, ClippedOutlineEnclosesTheWallBeforeTheCut) {
    // a plate 10 x 1 along y, and a tapered plate 10 long from 1 to 3 thick
    for (const DwqbLineInput& in : {Wall(1), Wall(1, 3)}) {
        Build({{0, 0}, {10, 0}}, {{1, 2, in}});
        const double t1 = in.t1, t2 = in.t2;
        Area all;
        ASSERT_EQ(Dwqb_Clip_Line_Outline(&L(0), 2, Add_Area, &all), 1);
        EXPECT_NEAR(all.A, 10 * (t1 + t2) / 2, 1e-9);
        Area none;
        ASSERT_EQ(Dwqb_Clip_Line_Outline(&L(0), 5, Add_Area, &none), 1);
        EXPECT_EQ(none.edges, all.edges);   // a cut beyond the line adds no closing edge
        for (double cut : {-0.5, 0.0, 0.6}) {
            Area part;
            ASSERT_EQ(Dwqb_Clip_Line_Outline(&L(0), cut, Add_Area, &part), 1);
            const double x = 5 * (cut + 1), tx = t1 + (t2 - t1) * x / 10;
            EXPECT_NEAR(part.A, x * (t1 + tx) / 2, 1e-9) << cut;
        }
    }
    EXPECT_EQ(Dwqb_Clip_Line_Outline(nullptr, 0, Add_Area, nullptr), 0);
}

TEST(OutlinePoints, UnitStressExtremesOfAPlate) {
    // a plate 10 wide (y from -5 to 5) and 2 thick: A = 20, I_eta = 20/3,
    // I_zeta = 500/3
    Build({{-5, 0}, {5, 0}}, {{1, 2, Wall(2)}});
    Dwqb_Model().description.options = DWQB_OPT_OUTLINE;
    ASSERT_EQ(Dwqb_Calc_Section(), 0);
    const double A = 20, Ie = 20.0 / 3, Iz = 500.0 / 3;
    double lo[3] = {}, hi[3] = {};
    DwqbUnitLoadRequest rq;
    rq.point_kind = 1;
    rq.angle_kind = 1;
    rq.minimum = lo;
    rq.maximum = hi;
    EXPECT_EQ(Dwqb_Line_Unit_Stress_Extremes(&L(0), &rq), 1);
    EXPECT_EQ(rq.initialised, 1);
    EXPECT_NEAR(lo[0], 1 / A, 1e-12);
    EXPECT_NEAR(hi[0], 1 / A, 1e-12);
    EXPECT_NEAR(lo[1], -1 / Ie, 1e-12);
    EXPECT_NEAR(hi[1], 1 / Ie, 1e-12);
    EXPECT_NEAR(lo[2], -5 / Iz, 1e-12);
    EXPECT_NEAR(hi[2], 5 / Iz, 1e-12);
    // a load point 1 off the centroid along y, moment axes turned by 90 degrees
    DwqbUnitLoadRequest e = rq;
    e.initialised = 0;
    e.ey = 1;
    e.angle = std::numbers::pi / 2;
    EXPECT_EQ(Dwqb_Line_Unit_Stress_Extremes(&L(0), &e), 1);
    EXPECT_NEAR(lo[0], 1 / A - 5 / Iz, 1e-12);
    EXPECT_NEAR(hi[0], 1 / A + 5 / Iz, 1e-12);
    // turned by 90 degrees the first moment's stresses are those of the second
    EXPECT_NEAR(lo[1], -5 / Iz, 1e-12);
    EXPECT_NEAR(hi[1], 5 / Iz, 1e-12);
    // without section values every point contributes 0
    Reset_Dwqb_Outline_State();
    double lo0[3] = {1, -1, 1}, hi0[3] = {2, 1, 2};
    DwqbUnitLoadRequest z;
    z.initialised = 1;
    z.minimum = lo0;
    z.maximum = hi0;
    Dwqb_Line_Unit_Stress_Extremes(&L(0), &z);
    EXPECT_EQ(lo0[0], 0);
    EXPECT_EQ(lo0[1], -1);
    EXPECT_EQ(hi0[1], 1);
}

// ------------------------------------------------------------------ torsion of a line

TEST(OutlineTorsion, WallStripsWithoutNeighbours) {
    Build({{0, 0}, {12, 0}, {0, 5}, {12, 5}}, {{1, 2, Wall(0.8)}, {3, 4, Wall(1, 3)}});
    double It = 0;
    Dwqb_Line_Torsion_Constant(&L(0), &It);
    EXPECT_NEAR(It, 12 * 0.8 * 0.8 * 0.8 / 3, 1e-12);
    Dwqb_Line_Torsion_Constant(&L(1), &It);
    EXPECT_NEAR(It, 12 * (1 + 3) * (1 + 9) / 12.0, 1e-12);
    Dwqb_Line_Torsion_Constant(nullptr, &It);
    EXPECT_EQ(It, 0);
}

// Torsion constant of the first line of an L of two legs joined at the
// corner node with a root radius, the first leg defined from the corner
// outwards or towards it (its fillet then lies on its right face at its
// start, or on its left face at its end).
double Leg_Torsion(bool reversed, double r) {
    DwqbLineInput a = Wall(1, 1.4), b = Wall(1);
    if (reversed) {
        a.t1 = 1.4;
        a.t2 = 1;
        a.r_end_left = a.r_end_right = r;
    } else {
        a.r_start_left = a.r_start_right = r;
    }
    b.r_start_left = b.r_start_right = r;
    if (reversed) Build({{0, 0}, {10, 0}, {0, -8}}, {{2, 1, a}, {1, 3, b}});
    else Build({{0, 0}, {10, 0}, {0, -8}}, {{1, 2, a}, {1, 3, b}});
    double It = 0;
    Dwqb_Line_Torsion_Constant(&L(0), &It);
    return It;
}

TEST(OutlineTorsion, CornerZonesDoNotDependOnTheLineDirection) {
    const double strip = 10 * 1.2 * (1.44 + 0.16 / 4) / 3;
    // sharp corner: no zone in use, the strip alone
    EXPECT_NEAR(Leg_Torsion(false, 0), strip, 1e-12);
    EXPECT_NEAR(Leg_Torsion(true, 0), strip, 1e-12);
    // with a fillet the zones change the value, the same either way
    const double fwd = Leg_Torsion(false, 2), back = Leg_Torsion(true, 2);
    EXPECT_GT(std::fabs(fwd - strip), 1e-3);
    EXPECT_NEAR(fwd, back, 1e-9 * fwd);
}

TEST(OutlineTorsion, ZonesOnBothFacesOfAJoinedEnd) {
    // a web joining a flange in a T has a fillet on each face at that end:
    // two zones, symmetric, so the web defined upwards or downwards agrees
    auto web_torsion = [](bool down) {
        DwqbLineInput web = Wall(1), left = Wall(2), right = Wall(2);
        if (down) web.r_end_left = web.r_end_right = 1.5;
        else web.r_start_left = web.r_start_right = 1.5;
        left.r_end_left = left.r_end_right = 1.5;
        right.r_end_left = right.r_end_right = 1.5;
        if (down) Build({{-5, 0}, {5, 0}, {0, 0}, {0, 20}}, {{1, 3, left}, {2, 3, right}, {4, 3, web}});
        else Build({{-5, 0}, {5, 0}, {0, 0}, {0, 20}}, {{1, 3, left}, {2, 3, right}, {3, 4, web}});
        int zones = 0;
        const DwqbLine& W = L(2);
        for (int slot : {1, 8, 3, 6}) {
            const DwqbOutlineSegment& s = W.outline[static_cast<std::size_t>(slot)];
            zones += (s.flags & SEG_DEFINED) && !(s.flags & SEG_UNSET);
        }
        EXPECT_EQ(zones, 2);
        double It = 0;
        Dwqb_Line_Torsion_Constant(&W, &It);
        return It;
    };
    const double up = web_torsion(false), down = web_torsion(true);
    EXPECT_NEAR(up, down, 1e-9 * up);
    EXPECT_GT(std::fabs(up - 20.0 / 3), 1e-3);
}

}  // namespace thinwall_outline_points_tests
