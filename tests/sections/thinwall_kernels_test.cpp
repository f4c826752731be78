// Kernels of the thin-walled analysis: winged-edge faces and Euler's
// relation, edge integrals against the polygon formulas, wall-line geometry
// and its inverse, the intersection of two arcs, arc integrals against the
// ring sector, equal-area axes and plate strands.
#include "sections/thinwall_analysis.h"
#include "sections/thinwall_cells.h"
#include "sections/thinwall_geometry.h"
#include "sections/thinwall_integrals.h"
#include "sections/thinwall_topology.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace thinwall_kernels_tests {

using std::numbers::pi;

struct Wall {
    int a, b;
    double t;
};

void Define(const std::vector<std::pair<double, double>>& nodes, const std::vector<Wall>& walls) {
    Dwqb_Init_Definition();
    int k = 1;
    for (const auto& [y, z] : nodes) Dwqb_Add_Node(k++, y, z);
    k = 1;
    for (const Wall& w : walls) Dwqb_Add_Line_Constant(k++, w.a, w.b, w.t);
}

// faces of the walk: (cells, outer boundaries)
std::pair<int, int> Faces() {
    int cells = 0, outer = 0;
    const auto& lines = Dwqb_Model().lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const DwqbLine& L = lines[i];
        for (int side = 0; side < 2; ++side) {
            const int face = side ? L.right_face : L.left_face;
            const int word = side ? L.right_flags : L.left_flags;
            const int started = side ? FACE_STARTED_RIGHT : FACE_STARTED_LEFT;
            if (face != static_cast<int>(i) || !(word & started)) continue;
            if (word & FACE_CELL) ++cells;
            if (word & FACE_OUTER) ++outer;
        }
    }
    return {cells, outer};
}

TEST(WingedEdge, EulerCases) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> nodes;
        std::vector<Wall> walls;
        int parts, cells, outer, tree_cells;
    };
    const std::vector<Case> cases = {
        {"one line", {{0, 0}, {4, 0}}, {{1, 2, 1}}, 1, 0, 1, 0},
        {"box", {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 1, 1}}, 1, 1, 1, 1},
        {"two boxes",
         {{0, 0}, {4, 0}, {4, 3}, {0, 3}, {10, 0}, {14, 0}, {14, 3}, {10, 3}},
         {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 1, 1}, {5, 6, 1}, {6, 7, 1}, {7, 8, 1}, {8, 5, 1}},
         2, 2, 2, -1},
        {"two-cell box",
         {{0, 0}, {4, 0}, {8, 0}, {8, 3}, {4, 3}, {0, 3}},
         {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 6, 1}, {6, 1, 1}, {2, 5, 1}},
         1, 2, 1, 2},
        {"I", {{-5, 0}, {0, 0}, {5, 0}, {-5, 9}, {0, 9}, {5, 9}}, {{1, 2, 1}, {3, 2, 1}, {2, 5, 1}, {4, 5, 1}, {6, 5, 1}}, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Define(c.nodes, c.walls);
        EXPECT_EQ(Dwqb_Winged_Edge_Structure(), c.parts);
        const auto [cells, outer] = Faces();
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(outer, c.outer);
        EXPECT_EQ(Dwqb_Find_Cells(), c.tree_cells);
        for (const DwqbLine& L : Dwqb_Model().lines) {
            EXPECT_GE(L.left_face, 0);
            EXPECT_GE(L.right_face, 0);
        }
    }
    // the two boxes are labelled by the first line of each
    const auto& lines = Dwqb_Model().lines;
    (void)lines;
    Define(cases[2].nodes, cases[2].walls);
    Dwqb_Winged_Edge_Structure();
    EXPECT_EQ(Dwqb_Model().lines[3].part_label, 0);
    EXPECT_EQ(Dwqb_Model().lines[5].part_label, 4);
}

TEST(WingedEdge, ClosedRingStartsAtAChord) {
    Define({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 1, 1}});
    ASSERT_EQ(Dwqb_Find_Cells(), 1);
    for (DwqbNode& n : Dwqb_Model().nodes) n.counter = n.use_count;
    for (DwqbLine& L : Dwqb_Model().lines) L.mark = 0;
    Dwqb_Arm_Path_Walk();
    int line = -1;
    const int node = Dwqb_Next_Path_Start(&line);
    ASSERT_GE(node, 0);
    ASSERT_GE(line, 0);
    const DwqbLine& L = Dwqb_Model().lines[static_cast<std::size_t>(line)];
    EXPECT_TRUE(L.start == node || L.end == node);
    // the loop closes: consecutive entries share their nodes
    const auto& loop = Dwqb_Model().cell_loops[0];
    ASSERT_EQ(loop.size(), 4u);
    for (std::size_t i = 0; i < loop.size(); ++i) EXPECT_EQ(loop[i].b, loop[(i + 1) % loop.size()].a);
}

TEST(WingedEdge, TooManyCellsFailTheRun) {
    // a ladder of 101 cells
    Dwqb_Init_Definition();
    const int n = 102;
    for (int i = 0; i < n; ++i) {
        Dwqb_Add_Node(2 * i + 1, i, 0);
        Dwqb_Add_Node(2 * i + 2, i, 1);
    }
    int k = 1;
    for (int i = 0; i < n; ++i) Dwqb_Add_Line_Constant(k++, 2 * i + 1, 2 * i + 2, 0.1);
    for (int i = 0; i + 1 < n; ++i) {
        Dwqb_Add_Line_Constant(k++, 2 * i + 1, 2 * i + 3, 0.1);
        Dwqb_Add_Line_Constant(k++, 2 * i + 2, 2 * i + 4, 0.1);
    }
    EXPECT_EQ(Dwqb_Calc_Section(), DWQB_ERR_TOPOLOGY_LIMIT);
}

TEST(EdgeIntegrals, UnitSquareAndTriangle) {
    const double sq[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (int dir : {1, -1}) {
        DwqbOutlineIntegrals r{};
        bool first = true;
        for (int i = 0; i < 4; ++i) {
            const int a = dir > 0 ? i : 4 - i, b = dir > 0 ? i + 1 : 3 - i;
            Dwqb_Add_Outline_Edge(r, first, sq[a][0], sq[a][1], sq[b][0], sq[b][1]);
        }
        const double expect[10] = {1, 0.5, 0.5, 1.0 / 3, 0.25, 1.0 / 3, 0.25, 1.0 / 6, 1.0 / 6, 0.25};
        for (int i = 0; i < 10; ++i) EXPECT_NEAR(r[static_cast<std::size_t>(i)], dir * expect[i], 1e-14) << i;
        EXPECT_EQ(r[10], 0);
        EXPECT_EQ(r[11], 1);
        EXPECT_EQ(r[12], 0);
        EXPECT_EQ(r[13], 1);
    }
    // triangle (0,0), (a,0), (0,c): A = ac/2, int y = a2c/6, int y2 = a3c/12, int yz = a2c2/24, int z3 = ac4/20
    const double a = 3, c = 2;
    const double T[4][2] = {{0, 0}, {a, 0}, {0, c}, {0, 0}};
    double A = 0, Sy = 0, Iyy = 0, Iyz = 0, Izzz = 0;
    for (int i = 0; i < 3; ++i) {
        A += Dwqb_Edge_Integral_Z(0, T[i][0], T[i][1], T[i + 1][0], T[i + 1][1]);
        Sy += Dwqb_Edge_Integral_YZ(0, T[i][0], T[i][1], T[i + 1][0], T[i + 1][1]);
        Iyy += Dwqb_Edge_Integral_YYZ(0, T[i][0], T[i][1], T[i + 1][0], T[i + 1][1]);
        Iyz += Dwqb_Edge_Integral_YZ(1, T[i][0], T[i][1], T[i + 1][0], T[i + 1][1]);
        Izzz += Dwqb_Edge_Integral_Z(3, T[i][0], T[i][1], T[i + 1][0], T[i + 1][1]);
    }
    EXPECT_NEAR(A, a * c / 2, 1e-13);
    EXPECT_NEAR(Sy, a * a * c / 6, 1e-13);
    EXPECT_NEAR(Iyy, a * a * a * c / 12, 1e-13);
    EXPECT_NEAR(Iyz, a * a * c * c / 24, 1e-13);
    EXPECT_NEAR(Izzz, a * c * c * c * c / 20, 1e-13);
}

TEST(EdgeIntegrals, StripsPrincipalRecordAndRegularisation) {
    double zz, yy, yz;
    Dwqb_Wall_Strip_Moments(&zz, &yy, &yz, -2, 2, 0, 0, 0.5);
    EXPECT_NEAR(zz, 4 * std::pow(0.5, 3), 1e-12);
    EXPECT_NEAR(yy, 0.5 * 64, 1e-12);
    EXPECT_NEAR(yz, 0, 1e-12);
    // a rectangle 4 x 2 given by its integrals about an offset origin
    const double A = 8, yc = 3, zc = -1;
    const double s[6] = {A, A * yc, A * zc, 4 * 64.0 / 12 * 2 / 4 + A * yc * yc, A * yc * zc, 4 * 8.0 / 12 + A * zc * zc};
    DwqbPrincipalRecord r;
    Dwqb_Calc_Principal_Record(s, &r);
    EXPECT_NEAR(r[1], yc, 1e-12);
    EXPECT_NEAR(r[2], zc, 1e-12);
    EXPECT_NEAR(r[8], 8.0 * 4 / 12, 1e-12);    // Iy = b h3/12 with b = 4, h = 2
    EXPECT_NEAR(r[9], 2.0 * 64 / 12, 1e-12);   // Iz = h b3/12
    EXPECT_EQ(r[11], 0);
    const double zero[6] = {0, 1, 1, 2, 0, 3};
    Dwqb_Calc_Principal_Record(zero, &r);
    EXPECT_EQ(r[1], 0);
    EXPECT_EQ(r[8], 3);
    double a = 1, b = 1e-9, c = 0, d = 0;
    EXPECT_EQ(Dwqb_Regularise_2x2(&a, &b, &c, &d), 0);
    EXPECT_NEAR(b, 1e-6, 1e-18);
    EXPECT_NEAR(d, 1e6, 1e-3);
    a = 4, b = 2, c = 1;
    EXPECT_EQ(Dwqb_Regularise_2x2(&a, &b, &c, &d), 1);
    EXPECT_NEAR(d, 1 / (4 * 2 - 1.0), 1e-12);
}

TEST(WallGeometry, PointAndInverseOnLinesAndArcs) {
    for (double rise : {0.0, 0.01, 0.0101, 2.5, -2.5, -6.0}) {
        SCOPED_TRACE(rise);
        DwqbLineGeometry g;
        Dwqb_Set_Line_Geometry(1, 2, 9, 8, rise, 0.8, 1.4, 0.001, &g);
        const double c = 10;
        if (std::fabs(rise) <= 0.001 * c) {
            EXPECT_EQ(g.R, 0);
            EXPECT_EQ(g.n_arc, 0);
        } else {
            EXPECT_GE(g.n_arc, 1);
            EXPECT_EQ(g.R < 0, rise < 0);
            EXPECT_NEAR(std::fabs(g.R), (c * c + 4 * rise * rise) / (8 * std::fabs(rise)), 1e-12);
            // the apex lies at the rise over the chord midpoint, to the left
            double y, z;
            Dwqb_Geometry_Point(0, 0, &g, &y, &z);
            EXPECT_NEAR(y, 5 - rise * 0.6, 1e-12);
            EXPECT_NEAR(z, 5 + rise * 0.8, 1e-12);
        }
        double ye, ze;
        Dwqb_Geometry_Point(1, 0, &g, &ye, &ze);
        EXPECT_NEAR(ye, 9, 1e-9);
        EXPECT_NEAR(ze, 8, 1e-9);
        for (double u : {-0.8, 0.0, 0.5})
            for (double w : {-1.0, 0.0, 1.0}) {
                double y, z, uu, ww;
                Dwqb_Geometry_Point(u, w, &g, &y, &z);
                Dwqb_Geometry_Local(y, z, &g, &uu, &ww);
                EXPECT_NEAR(uu, u, 1e-9);
                EXPECT_NEAR(ww, w, 1e-9);
                // the tangent is the derivative of the point
                double ty, tz, y1, z1, y2, z2;
                Dwqb_Geometry_Tangent(u, w, &g, &ty, &tz);
                Dwqb_Geometry_Point(u + 1e-6, w, &g, &y1, &z1);
                Dwqb_Geometry_Point(u - 1e-6, w, &g, &y2, &z2);
                EXPECT_NEAR(ty, (y1 - y2) / 2e-6, 1e-5);
                EXPECT_NEAR(tz, (z1 - z2) / 2e-6, 1e-5);
            }
    }
}

TEST(WallGeometry, CornerOfTwoArcsWithinFiftyEvaluations) {
    DwqbIntersectionContext& c = Dwqb_Intersection_Context();
    Dwqb_Set_Line_Geometry(0, 0, 10, 0, 2, 1, 1, 0.001, &c.A);
    Dwqb_Set_Line_Geometry(5, -6, 5, 6, -1.5, 1, 1, 0.001, &c.B);
    c.wA = 1;
    c.wB = -1;
    c.tolerance = 1e-10;
    double u = 0, v = 0;
    ASSERT_EQ(Dwqb_Solve_Outline_Intersection(&u, &v, 0.1, 0.2), 1);
    EXPECT_LE(c.evaluations, 50);
    double ya, za, yb, zb;
    Dwqb_Geometry_Point(u, c.wA, &c.A, &ya, &za);
    Dwqb_Geometry_Point(v, c.wB, &c.B, &yb, &zb);
    EXPECT_NEAR(ya, yb, 1e-4);
    EXPECT_NEAR(za, zb, 1e-4);
    // parallel faces never meet: no solution, values still written
    Dwqb_Set_Line_Geometry(0, 0, 10, 0, 0, 1, 1, 0.001, &c.A);
    Dwqb_Set_Line_Geometry(0, 5, 10, 5, 0, 1, 1, 0.001, &c.B);
    EXPECT_EQ(Dwqb_Solve_Outline_Intersection(&u, &v, 0, 0), 0);
    EXPECT_LE(c.evaluations, 51);
}

TEST(WallGeometry, ArcIntegralsAgainstTheRingSector) {
    // arc of radius R and half angle beta round the origin, apex on +z
    const double R = 5, beta = 0.7, t = 0.3;
    DwqbLine L;
    L.t1 = L.t2 = t;
    L.t = t;
    const double c = 2 * R * std::sin(beta), f = R * (1 - std::cos(beta));
    Dwqb_Set_Line_Geometry(-R * std::sin(beta), R * std::cos(beta), R * std::sin(beta), R * std::cos(beta), f, t, t,
                           0.001, &L.geometry);
    ASSERT_NEAR(L.geometry.R, R, 1e-12);
    ASSERT_NEAR(c, L.geometry.length / beta * std::sin(beta), 1e-12);
    double A, Sy, Sz, Iyy, Izz, Iyz;
    Dwqb_Line_Centre_Integrals(&L, &A, &Sy, 1, &Sz, &Iyy, &Izz, &Iyz);
    EXPECT_NEAR(A, 2 * beta * R * t, 1e-12);
    EXPECT_NEAR(Sz / A, R * std::sin(beta) / beta, 1e-12);
    EXPECT_NEAR(Sy, 0, 1e-12);
    // second moments of the centre line: numeric integration over the angle
    double iyy = 0, izz = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const double th = -beta + (i + 0.5) * 2 * beta / n;
        const double y = R * std::sin(th), z = R * std::cos(th);
        iyy += y * y * R * t * 2 * beta / n;
        izz += z * z * R * t * 2 * beta / n;
    }
    EXPECT_NEAR(Iyy, iyy, 1e-6 * iyy);
    EXPECT_NEAR(Izz, izz, 1e-6 * izz);
    EXPECT_NEAR(Iyz, 0, 1e-9);
    // half the arc: from the start to the apex
    Dwqb_Line_Centre_Integrals(&L, &A, nullptr, 0, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NEAR(A, beta * R * t, 1e-12);
    // straight line: nothing at the start, the own moment A (cL)^2/12 at the end
    DwqbLine S;
    S.t1 = S.t2 = S.t = 0.5;
    Dwqb_Set_Line_Geometry(0, 0, 6, 8, 0, 0.5, 0.5, 0.001, &S.geometry);
    Dwqb_Line_Centre_Integrals(&S, &A, &Sy, -1, &Sz, &Iyy, &Izz, &Iyz);
    EXPECT_EQ(A, 0);
    Dwqb_Line_Centre_Integrals(&S, &A, &Sy, 1, &Sz, &Iyy, &Izz, &Iyz);
    EXPECT_NEAR(A, 5, 1e-12);
    EXPECT_NEAR(Iyy - Sy * Sy / A, A * 36.0 / 12, 1e-12);
}

TEST(PlasticAxes, TSectionsByHand) {
    struct Case {
        double b, tf, h, tw, z_pl, Wpl_y;
    };
    // flange area above the web area: the axis lies in the flange thickness,
    // (t/2 - z) b - z tw = (t/2 + z) b + (h + z) tw gives z = -h tw/(2(b + tw));
    // otherwise in the web at d = (h tw - A_f)/(2 tw) below the flange
    const Case cases[] = {
        {10, 2, 10, 1, -10.0 / 22, 0},
        {10, 1, 20, 1, -5, 50 + 12.5 + 112.5},
    };
    for (const Case& c : cases) {
        Define({{-c.b / 2, 0}, {0, 0}, {c.b / 2, 0}, {0, -c.h}}, {{1, 2, c.tf}, {3, 2, c.tf}, {4, 2, c.tw}});
        ASSERT_EQ(Dwqb_Calc_Section(), 0);
        const double A = c.b * c.tf + c.h * c.tw;
        EXPECT_NEAR(Dwqb_Section_Values.z_pl, c.z_pl, 1e-4 * A / (2 * c.tw));
        EXPECT_NEAR(Dwqb_Section_Values.y_pl, 0, 1e-9);
        if (c.Wpl_y > 0) {
            EXPECT_NEAR(Dwqb_Section_Values.Wpl_y, c.Wpl_y, 0.01);
        }
    }
}

TEST(PlateStrands, CollinearLinesAndCorners) {
    // a plate of two collinear lines joined at a two-end node is one strand
    auto lengths = [] {
        for (DwqbLine& L : Dwqb_Model().lines) L.length = L.geometry.length;
    };
    Define({{0, 0}, {4, 0}, {10, 0}}, {{1, 2, 0.5}, {2, 3, 0.5}});
    lengths();
    EXPECT_EQ(Dwqb_Find_Plate_Strands(false, 0), 1);
    const auto& L = Dwqb_Model().lines;
    EXPECT_EQ(L[0].strand_kind, 0);
    EXPECT_NEAR(L[0].strand_width, 10, 1e-12);
    EXPECT_NEAR(L[1].strand_width, 10, 1e-12);
    // two lines at 90 degrees: two strands, each supported at the corner
    Define({{0, 0}, {4, 0}, {4, 6}}, {{1, 2, 0.5}, {2, 3, 0.5}});
    lengths();
    EXPECT_EQ(Dwqb_Find_Plate_Strands(false, 0), 2);
    EXPECT_EQ(Dwqb_Model().lines[0].strand_kind, 2);
    EXPECT_EQ(Dwqb_Model().lines[1].strand_kind, 1);
    // the five-line I: half flanges end at the three-end junction, the web at both
    Define({{-5, 0}, {0, 0}, {5, 0}, {-5, 9}, {0, 9}, {5, 9}}, {{1, 2, 1}, {3, 2, 1}, {2, 5, 1}, {4, 5, 1}, {6, 5, 1}});
    lengths();
    EXPECT_EQ(Dwqb_Find_Plate_Strands(false, 0), 5);
    const int kinds[5] = {2, 2, 3, 2, 2};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Dwqb_Model().lines[static_cast<std::size_t>(i)].strand_kind, kinds[i]);
}

TEST(ShearCentreFromIntegrals, ChannelByItsSectorialIntegrals) {
    // channel: web on the z axis from -h/2 to h/2, flanges of width b towards +y;
    // sectorial ordinate about the web's middle: -h/2 y on the top flange, +h/2 y below
    const double b = 8, tf = 1.1, h = 24, tw = 0.9;
    const double Af = b * tf, Aw = h * tw, A = 2 * Af + Aw;
    DwqbShearIntegrals I{};
    I[0] = A;
    I[1] = 2 * Af * b / 2;                       // int y
    I[2] = 0;                                    // int z
    I[3] = 2 * tf * b * b * b / 3;               // int y2
    I[4] = 0;                                    // int yz
    I[5] = tw * h * h * h / 12 + 2 * Af * h * h / 4;   // int z2
    I[10] = 0;                                   // int w
    I[11] = 0;                                   // int w y
    I[12] = -2 * (h / 2) * (h / 2) * tf * b * b / 2;   // int w z
    I[13] = 2 * tf * (h * h / 4) * b * b * b / 3;      // int w2
    DwqbShearCentreRecord r;
    Dwqb_Calc_Shear_Centre(I, 0, 0, &r);
    const double e = 3 * b * b * tf / (6 * b * tf + h * tw);
    EXPECT_NEAR(r[0], -e, 1e-12);
    EXPECT_NEAR(r[1], 0, 1e-12);
    const double Iw = tf * b * b * b * h * h * (3 * b * tf + 2 * h * tw) / (12 * (6 * b * tf + h * tw));
    EXPECT_NEAR(r[4], Iw, 1e-9 * Iw);
    DwqbShearCentreRecord none;
    DwqbShearIntegrals empty{};
    Dwqb_Calc_Shear_Centre(empty, 0, 0, &none);
    EXPECT_EQ(none[4], 0);
}

TEST(CellBuffer, GrowsByElevenCells) {
    Reset_Dwqb_Cell_Buffer();
    DwqbCellBuffer& B = Dwqb_Cell_Buffer();
    for (int i = 0; i < 11; ++i) ASSERT_EQ(Dwqb_Realloc_Cells_Buffer(i, 0), 1);
    EXPECT_EQ(B.capacity, 11);
    ASSERT_EQ(Dwqb_Realloc_Cells_Buffer(11, 0), 1);
    EXPECT_EQ(B.capacity, 22);
    EXPECT_EQ(B.values.size(), 12u * 12 + 36);
    // a zero diagonal drops its row: solution 0 in every vector
    B.count = 0;
    for (int i = 0; i < 2; ++i) Dwqb_Realloc_Cells_Buffer(i, 0);
    Dwqb_Clear_Cell_Values();
    double* M = B.matrix();
    M[0] = 4;
    double* r[3] = {B.rhs(0), B.rhs(1), B.rhs(2)};
    for (double* v : r) {
        v[0] = 8;
        v[1] = 5;
    }
    Dwqb_Solve_Cells3(M, r[0], r[1], r[2], 2);
    for (double* v : r) {
        EXPECT_EQ(v[0], 2);
        EXPECT_EQ(v[1], 0);
    }
    Reset_Dwqb_Cell_Buffer();
}

TEST(EdgeIntegrals, OutlineCutAtALevel) {
    // the part of the unit square below z = 0.25: area 0.25, int y = 0.125, int z = 1/32
    DwqbLineShearContext c;
    c.line = 3;
    c.level = 0.25;
    const double P[5][2] = {{0, 0}, {1, 0}, {1, 0.25}, {0, 0.25}, {0, 0}};
    testing::internal::CaptureStdout();
    for (int i = 0; i < 4; ++i) Apply_Init_Line_Shear_Constants(P[i][0], P[i][1], P[i + 1][0], P[i + 1][1], -1, 1, &c);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_NEAR(c.A, 0.25, 1e-15);
    EXPECT_NEAR(c.Sy, 0.125, 1e-15);
    EXPECT_NEAR(c.Sz, 1.0 / 32, 1e-15);
    // an edge that does not start where the last one ended is reported
    testing::internal::CaptureStdout();
    Apply_Init_Line_Shear_Constants(0.5, 0.5, 0.6, 0.5, 0.1, 0.2, &c);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Apply_Init_Line_Shear_Constants(3, 0.25): Sprung"), std::string::npos);
}

TEST(WingedEdge, PathOverACellRestrictedToItsNeighbour) {
    Define({{0, 0}, {4, 0}, {8, 0}, {8, 3}, {4, 3}, {0, 3}},
           {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 6, 1}, {6, 1, 1}, {2, 5, 1}});
    ASSERT_EQ(Dwqb_Find_Cells(), 2);
    // the whole loop of cell 0: four lines, each with the sign of its direction
    Dwqb_Set_Path(0, -1);
    int sign = 0, n = 0;
    for (int line; (line = Dwqb_Next_Path_Line(&sign)) >= 0; ++n) EXPECT_NE(sign, 0);
    EXPECT_EQ(n, 4);
    // restricted to cell 1: only the shared web (line 7), run in opposite senses
    Dwqb_Set_Path(0, 1);
    EXPECT_EQ(Dwqb_Next_Path_Line(&sign), 6);
    EXPECT_EQ(sign, -1);
    EXPECT_EQ(Dwqb_Next_Path_Line(&sign), -1);
}

}  // namespace thinwall_kernels_tests
