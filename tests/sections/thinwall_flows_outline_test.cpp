// Unit shear flows, unit stresses and line records of the outline mode on
// real wall outlines, against closed forms computed here: equilibrium of
// the unit flows with the unit forces, closure of the flows round every
// cell, Bredt's torsion constant, the shear stress and the warping ordinate
// of an I, and agreement with the centre-line mode on thin walls.
#include "sections/thinwall_analysis.h"
#include "sections/thinwall_cells.h"
#include "sections/thinwall_line_records.h"
#include "sections/thinwall_topology.h"
#include "sections/thinwall_unit_flows.h"
#include "sections/thinwall_unit_stresses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace thinwall_flows_outline_tests {

struct Wall {
    int a, b;
    double t;
    double rise = 0;
};

void Define(const std::vector<std::pair<double, double>>& nodes, const std::vector<Wall>& walls, int options) {
    Dwqb_Init_Definition();
    int k = 1;
    for (const auto& [y, z] : nodes) Dwqb_Add_Node(k++, y, z);
    k = 1;
    for (const Wall& w : walls) {
        if (w.rise == 0) {
            Dwqb_Add_Line_Constant(k++, w.a, w.b, w.t);
        } else {
            DwqbLineInput in;
            in.t1 = in.t2 = w.t;
            in.rise = w.rise;
            Dwqb_Add_Line(k++, 0, w.a, w.b, &in);
        }
    }
    Dwqb_Model().description.options = options;
}

int Run_Outline(int options = DWQB_OPT_OUTLINE) {
    Dwqb_Model().description.options = options;
    return Dwqb_Calc_Section();
}

struct Shape {
    std::string name;
    std::vector<std::pair<double, double>> nodes;
    std::vector<Wall> walls;
    int cells;
    // The warping flow of a curved wall is held by six samples of its
    // sectorial first moment per line: exact on straight walls only.
    double warping_tolerance = 1e-9;
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

// I of two half flanges each side (b x tf at +-h/2), web tw.
Shape I_Shape(double b, double tf, double h, double tw) {
    return {"I",
            {{-b / 2, -h / 2}, {0, -h / 2}, {b / 2, -h / 2}, {-b / 2, h / 2}, {0, h / 2}, {b / 2, h / 2}},
            {{1, 2, tf}, {3, 2, tf}, {2, 5, tw}, {4, 5, tf}, {6, 5, tf}},
            0};
}

std::vector<Shape> Shapes() {
    return {
        I_Shape(15, 1.07, 30 - 1.07, 0.71),
        {"Channel", {{8, -10}, {0, -10}, {0, 10}, {8, 10}}, {{1, 2, 1.0}, {2, 3, 0.6}, {3, 4, 1.0}}, 0},
        {"UnequalAngle", {{12, 0}, {0, 0}, {0, 8}}, {{1, 2, 0.8}, {2, 3, 0.8}}, 0},
        {"Zed", {{-6, -10}, {0, -10}, {0, 10}, {6, 10}}, {{1, 2, 0.8}, {2, 3, 0.5}, {4, 3, 0.8}}, 0},
        {"Box", {{-10, -15}, {10, -15}, {10, 15}, {-10, 15}}, {{1, 2, 1.2}, {2, 3, 0.8}, {3, 4, 1.2}, {4, 1, 0.8}}, 1},
        {"TwoCells",
         {{-20, -10}, {0, -10}, {20, -10}, {20, 10}, {0, 10}, {-20, 10}},
         {{1, 2, 1}, {2, 3, 1}, {3, 4, 0.8}, {4, 5, 1}, {5, 6, 1}, {6, 1, 0.8}, {2, 5, 0.6}},
         2},
        {"BoxWithFlanges",
         {{-15, 10}, {-10, 10}, {10, 10}, {15, 10}, {10, -10}, {-10, -10}},
         {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {3, 5, 0.7}, {5, 6, 1}, {6, 2, 0.7}},
         1},
        // Two angles apart, not joined: each part carries its share.
        {"TwoParts",
         {{0, 10}, {0, 0}, {8, 0}, {14, 3}, {14, 15}, {20, 15}},
         {{1, 2, 0.8}, {2, 3, 0.6}, {4, 5, 0.5}, {5, 6, 1.0}},
         0},
        // A half tube of two quarter arcs with a flange at each end.
        {"ArcChannel",
         {{-14, 0}, {-10, 0}, {0, 10}, {10, 0}, {14, 0}},
         {{1, 2, 0.8}, {2, 3, 0.6, 10 - 10 / std::numbers::sqrt2}, {3, 4, 0.6, 10 - 10 / std::numbers::sqrt2}, {4, 5, 0.8}},
         0,
         1e-4},
    };
}

class OutlineFlows : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        Dwqb_Exact_Wall_Strips = 0;
        Reset_Dwqb_Cell_Buffer();
        const Shape& s = GetParam();
        Define(s.nodes, s.walls, DWQB_OPT_OUTLINE);
        ASSERT_EQ(Run_Outline(), 0);
        ASSERT_NE(Dwqb_Part_Tree_Root(), nullptr);
    }
};

// The unit shear flows carry exactly the unit shear forces, the warping
// flow exactly the unit warping torsion, and every cell closes.
TEST_P(OutlineFlows, ResolveToUnitForcesAndCloseRoundCells) {
    const DwqbPartNode* root = Dwqb_Part_Tree_Root();
    EXPECT_NEAR(root->v[dwqb_flow::R1], 1, 1e-5);
    EXPECT_NEAR(root->v[dwqb_flow::R2], 0, 1e-5);
    EXPECT_NEAR(root->v[dwqb_flow::R3], 0, 1e-5);
    EXPECT_NEAR(root->v[dwqb_flow::R4], 1, 1e-5);
    EXPECT_EQ(root->cells, GetParam().cells);
    const DwqbWarpingContext& W = Dwqb_Warping_Context();
    if (W.Iw > 0) {
        const double tol = GetParam().warping_tolerance;
        EXPECT_NEAR(std::fabs(W.moment), 1, tol);
        EXPECT_NEAR(W.qw_y, 0, tol);
        EXPECT_NEAR(W.qw_z, 0, tol);
    }
    // Sum of q/t ds round every closed face, each side with its sense.
    std::map<std::pair<int, int>, std::array<double, 3>> closure;
    const DwqbModel& m = Dwqb_Model();
    for (std::size_t i = 0; i < m.lines.size(); ++i) {
        const DwqbLine& L = m.lines[i];
        const DwqbPartNode* R = Dwqb_Line_Record(static_cast<int>(i));
        ASSERT_NE(R, nullptr);
        const auto& x = R->samples.extra;
        for (bool left : {false, true}) {
            const int flags = left ? L.left_flags : L.right_flags;
            if (!(flags & FACE_CELL)) continue;
            const double sign = (flags & FACE_RIGHT) ? 1 : -1;
            auto& c = closure[{left ? L.left_face : L.right_face, flags & 0x30}];
            c[0] += sign * R->v[dwqb_flow::E_Y];
            c[1] += sign * R->v[dwqb_flow::E_Z];
            c[2] += sign * x[dwqb_flow::E_W];
        }
    }
    EXPECT_EQ(static_cast<int>(closure.size()), GetParam().cells);
    for (const auto& [face, c] : closure)
        for (double e : c) EXPECT_NEAR(e, 0, 1e-9) << "cell of line " << face.first;
}

INSTANTIATE_TEST_SUITE_P(Shapes, OutlineFlows, ::testing::ValuesIn(Shapes()),
                         [](const ::testing::TestParamInfo<Shape>& i) { return i.param.name; });

class OutlineSection : public ::testing::Test {
protected:
    void SetUp() override {
        Dwqb_Exact_Wall_Strips = 0;
        Reset_Dwqb_Cell_Buffer();
    }
    void Compute(const Shape& s, int options = DWQB_OPT_OUTLINE) {
        Define(s.nodes, s.walls, options);
        ASSERT_EQ(Run_Outline(options), 0);
    }
};

// Closed cells: the cells' torque per unit twist is Bredt's 4 Am^2 / (sum
// ds/t) for one cell, and the solution of the two circulation equations for
// two; the shear flow of a unit torque at the wall centre is the cell flow.
TEST_F(OutlineSection, TorsionOfClosedCells) {
    const std::vector<Shape> shapes = Shapes();
    Compute(shapes[4]);   // box 20 x 30, flanges 1.2, webs 0.8
    const double Am = 20 * 30, delta = 2 * 20 / 1.2 + 2 * 30 / 0.8;
    const double bredt = 4 * Am * Am / delta;
    const DwqbPartNode* root = Dwqb_Part_Tree_Root();
    EXPECT_NEAR(root->v[dwqb_flow::TORQUE], bredt, 1e-9 * bredt);
    const double It = bredt + root->v[dwqb_v::ZONE_TORSION];
    // The web at y = 10: centre-line shear stress of a unit torque.
    DwqbPointFactors f;
    ASSERT_EQ(Dwqb_Calc_Point_Factors(2, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, &f), 1);
    const double q = 2 * Am / delta / It;
    EXPECT_NEAR(std::fabs(f.f_T), q / 0.8, 1e-9);
    // On the faces the open-wall part t/It is added and taken off.
    DwqbPointFactors in, out;
    Dwqb_Calc_Point_Factors(2, 10 - 0.4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, &in);
    Dwqb_Calc_Point_Factors(2, 10 + 0.4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, &out);
    EXPECT_NEAR(std::fabs(in.f_T - out.f_T), 2 * 0.8 / It, 1e-9);
    EXPECT_NEAR(std::fabs(in.w), 1, 1e-12);

    // Warping ordinate at a corner of the box, about its centre:
    // b h (h t1 - b t2) / (4 (b t2 + h t1)) with the flange t1, web t2.
    double w[5] = {0, 0, 0, 0, 0};
    ASSERT_EQ(Dwqb_Line_Warping_At(Dwqb_Find_Line(1), 1, 2, 0, 0, w), 1);
    const double corner = 20 * 30 * (30 * 1.2 - 20 * 0.8) / (4 * (20 * 0.8 + 30 * 1.2));
    EXPECT_NEAR(std::fabs(w[0]), corner, 1e-9);

    Compute(shapes[5]);   // two cells of 20 x 20 sharing the middle web
    const double A1 = 400;
    const double d11 = 20 / 1.0 + 20 / 1.0 + 20 / 0.8 + 20 / 0.6, d12 = -20 / 0.6;
    // symmetric cells: equal circulations q (d11 + d12) = 2 A1
    const double qc = 2 * A1 / (d11 + d12);
    EXPECT_NEAR(Dwqb_Part_Tree_Root()->v[dwqb_flow::TORQUE], 2 * (2 * A1 * qc), 1e-9 * A1 * qc);
}

// The root step of the warping walk: the shear centre and the warping
// constant of the whole section from the root's integrals. An I: centre at
// the web's middle, Iw = tf b^3 h^2 / 24; an angle: centre at the corner of
// the legs, and a warping constant of rounding size is taken as 0.
TEST_F(OutlineSection, RootStepTakesTheShearCentreOfTheGroup) {
    const double b = 15, tf = 1.07, tw = 0.71, h = 30 - 1.07;
    const struct {
        Shape shape;
        double Iw, ym, zm;
    } cases[] = {
        {I_Shape(b, tf, h, tw), tf * b * b * b * h * h / 24, 0, 0},
        {{"UnequalAngle", {{12, 0}, {0, 0}, {0, 8}}, {{1, 2, 0.8}, {2, 3, 0.8}}, 0}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Compute(c.shape);
        DwqbWarpingContext context;
        context.Iw = -1;
        EXPECT_EQ(Dwqb_Shear_Centre_Of_Group(Dwqb_Part_Tree_Root(), &context), 1);
        EXPECT_NEAR(context.Iw, c.Iw, 1e-9 * (1 + c.Iw)) << c.shape.name;
        EXPECT_EQ(context.shear_centre[4], context.Iw) << c.shape.name;
        EXPECT_NEAR(context.shear_centre[0], c.ym, 1e-9) << c.shape.name;
        EXPECT_NEAR(context.shear_centre[1], c.zm, 1e-9) << c.shape.name;
    }
    EXPECT_EQ(Dwqb_Shear_Centre_Of_Group(nullptr, nullptr), 1);
}

// The I of a rolled profile's proportions: normal, shear, torsion and
// warping factors against the closed forms of its rectangles and centre
// lines; their combination with a load vector.
TEST_F(OutlineSection, PointFactorsOfAnI) {
    const double b = 15, tf = 1.07, tw = 0.71, h = 30 - 1.07;
    Compute(I_Shape(b, tf, h, tw));
    const double A = 2 * b * tf + (h - tf) * tw;
    const double Iy = 2 * (b * tf * tf * tf / 12 + b * tf * h * h / 4) + tw * std::pow(h - tf, 3) / 12;
    const double Iz = 2 * tf * b * b * b / 12 + (h - tf) * tw * tw * tw / 12;
    // flange tip, upper right
    DwqbPointFactors tip;
    ASSERT_EQ(Dwqb_Calc_Point_Factors(5, b / 2, h / 2, 0, 0, 0, 0, 0, 0, 2, 0, 0, &tip), 1);
    EXPECT_NEAR(tip.f_N, 1 / A, 1e-12);
    EXPECT_NEAR(tip.f_My, (h / 2) / Iy, 1e-9);
    EXPECT_NEAR(tip.f_Mz, -(b / 2) / Iz, 1e-9);
    // Warping: omega = b h / 4 at the tip, Iw = tf b^3 h^2 / 24.
    const double Iw = tf * b * b * b * h * h / 24;
    EXPECT_NEAR(std::fabs(tip.omega), b * h / 4, 1e-9);
    EXPECT_NEAR(std::fabs(tip.f_B), (b * h / 4) / Iw, 1e-12);
    double fn[3];
    // Moments about axes turned by 90 degrees: My' = Mz.
    Dwqb_Normal_Stress_Factors(b / 2, h / 2, 0, 0, 0, 0, std::numbers::pi / 2, fn);
    EXPECT_NEAR(std::fabs(fn[1]), (b / 2) / Iz, 1e-9);
    EXPECT_NEAR(std::fabs(fn[2]), (h / 2) / Iy, 1e-9);

    // web centre: q = Vz Q / I of the centre lines, divided by tw
    DwqbPointFactors web;
    ASSERT_EQ(Dwqb_Calc_Point_Factors(3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, &web), 1);
    const double Q = b * tf * h / 2 + tw * (h / 2) * (h / 2) / 2;
    const double I_line = 2 * b * tf * h * h / 4 + tw * h * h * h / 12;
    EXPECT_NEAR(std::fabs(web.f_Vz), Q / (I_line * tw), 1e-9);
    EXPECT_NEAR(web.f_Vy, 0, 1e-12);
    EXPECT_NEAR(web.f_T, 0, 1e-12);   // on the centre line of an open wall
    // web face: St Venant stress t/It of the open walls
    DwqbPointFactors face;
    Dwqb_Calc_Point_Factors(3, tw / 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, &face);
    const double It = 2 * b * tf * tf * tf / 3 + h * tw * tw * tw / 3;
    EXPECT_NEAR(std::fabs(face.f_T), tw / It, 1e-9);
    EXPECT_NEAR(face.w, -1, 1e-12);
    // beyond the face: clamped
    Dwqb_Calc_Point_Factors(3, 3 * tw, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, &face);
    EXPECT_EQ(face.w, -1);

    // sigma, tau, sigma_v of a load vector at the tip
    const DwqbLoadVector L{100, 2000, -300, 5, 40, 60, 9000, 25};
    double out[3];
    ASSERT_EQ(Dwqb_Point_Stress(&tip, L.data(), out), 1);
    const double sigma = 100 / A + 2000 * (h / 2) / Iy + 300 * (b / 2) / Iz + 9000 * tip.f_B;
    EXPECT_NEAR(out[0], sigma, 1e-9);
    EXPECT_NEAR(out[1], 5 * tip.f_Vy + 40 * tip.f_Vz + 60 * tip.f_T + 25 * tip.f_Mw, 1e-12);
    EXPECT_NEAR(out[2], std::sqrt(out[0] * out[0] + 3 * out[1] * out[1]), 1e-12);
}

// A given warping constant divides the ordinate about the shear centre,
// whatever pole the caller names for the ordinate he reads; a given torsion
// constant replaces the computed one.
TEST_F(OutlineSection, GivenConstants) {
    const double b = 15, tf = 1.07, tw = 0.71, h = 30 - 1.07;
    const Shape s = I_Shape(b, tf, h, tw);
    Define(s.nodes, s.walls, DWQB_OPT_OUTLINE | DWQB_OPT_GIVEN_IW);
    const double Iw_given = 200000;
    Dwqb_Section_Values.Iw = Iw_given;
    ASSERT_EQ(Run_Outline(DWQB_OPT_OUTLINE | DWQB_OPT_GIVEN_IW), 0);
    for (auto [py, pz] : {std::pair{0.0, 0.0}, std::pair{3.0, -2.0}, std::pair{-7.5, 14.0}}) {
        DwqbPointFactors tip;
        ASSERT_EQ(Dwqb_Calc_Point_Factors(5, b / 2, h / 2, 0, 0, 0, 0, 0, 0, 0, py, pz, &tip), 1);
        EXPECT_NEAR(std::fabs(tip.f_B), (b * h / 4) / Iw_given, 1e-12) << py << " " << pz;
    }
    // A given torsion constant sets the St Venant stress on the faces.
    Define(s.nodes, s.walls, DWQB_OPT_OUTLINE | DWQB_OPT_GIVEN_IT);
    Dwqb_Section_Values.It = 40;
    ASSERT_EQ(Run_Outline(DWQB_OPT_OUTLINE | DWQB_OPT_GIVEN_IT), 0);
    DwqbPointFactors face;
    ASSERT_EQ(Dwqb_Calc_Point_Factors(3, tw / 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, &face), 1);
    EXPECT_NEAR(std::fabs(face.f_T), tw / 40, 1e-12);
}

// The record echoes its input and the points in the input system; a line
// that does not exist is an error unless no factor is wanted.
TEST_F(OutlineSection, PointRecordFlags) {
    const double b = 15, tf = 1.07, tw = 0.71, h = 30 - 1.07;
    Compute(I_Shape(b, tf, h, tw));
    DwqbPointFactors f;
    EXPECT_EQ(Dwqb_Calc_Point_Factors(99, 1, 2, 7, 1, 0.5, 0.25, 1, 0.1, 2, 3, 4, &f), 1);
    EXPECT_EQ(f.line, 99);
    EXPECT_EQ(f.flags, 7);
    EXPECT_EQ(f.ey, 0.5);
    EXPECT_NEAR(f.ey0, 0.5 + Dwqb_Whole_Values()->yc, 1e-12);
    EXPECT_NEAR(f.pz0, 4 + (*Dwqb_Shear_Centre_Values())[1], 1e-12);
    EXPECT_EQ(f.f_N, 0);
    EXPECT_EQ(Dwqb_Calc_Point_Factors(99, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, &f), 0);
    EXPECT_EQ(Dwqb_Calc_Point_Factors(3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr), 0);
    // Flag 1 drops the normal factors only, flags 2 and 4 the others.
    struct Case {
        int flags;
        bool normal, shear, warping;
    };
    for (const Case& c : {Case{1, false, true, true}, Case{2, true, false, true}, Case{4, true, true, false}}) {
        ASSERT_EQ(Dwqb_Calc_Point_Factors(5, b / 2, h / 2 + tf / 2, c.flags, 0, 0, 0, 0, 0, 2, 0, 0, &f), 1);
        EXPECT_EQ(f.f_N != 0, c.normal) << c.flags;
        EXPECT_EQ(f.f_Vy != 0 || f.f_T != 0, c.shear) << c.flags;
        EXPECT_EQ(f.f_B != 0, c.warping) << c.flags;
    }
}

// Thin walls: the extremes of the unit shear flows and stresses agree with
// the centre-line mode within the wall-thickness terms.
TEST_F(OutlineSection, AgreesWithCentreLinesOnThinWalls) {
    const std::vector<Shape> shapes = {I_Shape(20, 0.05, 40, 0.04), Shapes()[1], Shapes()[4]};
    for (Shape s : shapes) {
        for (Wall& w : s.walls) w.t *= s.name == "I" ? 1 : 0.05;
        Compute(s, 0);
        const DwqbSectionValuesRecord centre = Dwqb_Section_Values;
        Compute(s);
        const DwqbSectionValuesRecord outline = Dwqb_Section_Values;
        const double scale = std::max(std::fabs(centre.q_min), std::fabs(centre.q_max));
        EXPECT_NEAR(outline.q_min, centre.q_min, 0.01 * scale) << s.name;
        EXPECT_NEAR(outline.q_max, centre.q_max, 0.01 * scale) << s.name;
        const double tscale = std::max(std::fabs(centre.tau_min), std::fabs(centre.tau_max));
        EXPECT_NEAR(outline.tau_max, centre.tau_max, 0.01 * tscale) << s.name;
    }
}

std::vector<DwqbLineRecord> All_Line_Records() {
    std::vector<DwqbLineRecord> records(Dwqb_Model().lines.size());
    DwqbLineRecordList list{records.data(), 0, static_cast<int>(records.size())};
    DwqbPartVisitor visitor;
    visitor.member = Dwqb_Add_Line_Record;
    visitor.user4 = &list;
    Visit_Section_Part_Tree(Dwqb_All_Lines_Group(), visitor);
    records.resize(static_cast<std::size_t>(list.count));
    return records;
}

// The line records carry the unit forces and, with the open walls' shares,
// the unit torque about the shear centre.
TEST_F(OutlineSection, LineRecordResultants) {
    for (const Shape& s : Shapes()) {
        Compute(s);
        const std::vector<DwqbLineRecord> records = All_Line_Records();
        ASSERT_EQ(records.size(), s.walls.size()) << s.name;
        const double ym = (*Dwqb_Shear_Centre_Values())[0], zm = (*Dwqb_Shear_Centre_Values())[1];
        double S[4] = {0, 0, 0, 0}, torque = 0, area = 0;
        for (const DwqbLineRecord& r : records) {
            for (int k = 0; k < 4; ++k) S[k] += r.flows[static_cast<std::size_t>(k)];
            torque += r.torque_z * (r.yc - ym) - r.torque_y * (r.zc - zm) + r.torsion_share;
            area += r.A;
            EXPECT_NEAR(r.inv_A * r.A, 1, 1e-12);
            EXPECT_NEAR(r.A_per_L * r.L, r.A, 1e-9);
        }
        EXPECT_NEAR(S[0], 1, 1e-5) << s.name;
        EXPECT_NEAR(S[1], 0, 1e-5) << s.name;
        EXPECT_NEAR(S[2], 0, 1e-5) << s.name;
        EXPECT_NEAR(S[3], 1, 1e-5) << s.name;
        EXPECT_NEAR(area, Dwqb_Whole_Values()->A, 1e-9 * area) << s.name;
        // Round a cell the torque arm is taken at the wall's centroid, which a
        // mitred corner moves off the centre line by a fraction of t / L.
        EXPECT_NEAR(torque, 1, s.cells ? 1e-3 : 1e-9) << s.name;
    }
}

// A half tube in one line is cut into eight equal pieces (16 phi / pi
// rounded); the pieces share out the line's values.
TEST_F(OutlineSection, LineRecordPiecesOfAnArc) {
    EXPECT_EQ(Dwqb_Arc_Piece_Count(std::numbers::pi / 4), 4);
    EXPECT_EQ(Dwqb_Arc_Piece_Count(std::numbers::pi / 16), 1);
    EXPECT_EQ(Dwqb_Arc_Piece_Count(-std::numbers::pi / 2), 8);
    Compute({"HalfTube", {{-14, 0}, {-10, 0}, {10, 0}, {14, 0}}, {{1, 2, 0.8}, {2, 3, 0.6, 10}, {3, 4, 0.8}}, 0});
    DwqbLineRecord straight, arc;
    ASSERT_EQ(Dwqb_Make_Line_Record(0, &straight), 1);
    EXPECT_TRUE(straight.pieces.empty());
    ASSERT_EQ(Dwqb_Make_Line_Record(1, &arc), 1);
    ASSERT_EQ(arc.pieces.size(), 8u);
    double A = 0, L = 0, flow = 0, ay = 0, az = 0;
    for (const DwqbLineRecord& p : arc.pieces) {
        A += p.A;
        L += p.L;
        flow += p.flows[3];
        ay += p.A * p.yc;
        az += p.A * p.zc;
        EXPECT_EQ(p.number, arc.number);
        EXPECT_NEAR(p.inv_A, 8 * arc.inv_A, 1e-12);
        EXPECT_EQ(p.torsion_share, 0);
        EXPECT_TRUE(p.pieces.empty());
        // centroid of an arc of opening 2a: R sin(a) / a from the centre
        const double a = std::numbers::pi / 16;
        EXPECT_NEAR(std::hypot(p.yc, p.zc), 10 * std::sin(a) / a, 1e-6);
    }
    EXPECT_NEAR(A, arc.A, 1e-9);
    EXPECT_NEAR(L, std::numbers::pi * 10, 1e-9);
    EXPECT_NEAR(flow, arc.flows[3], 1e-12);
    // the centroid of the half ring's centre line: 2 R / pi from the chord
    EXPECT_NEAR(ay / A, 0, 1e-9);
    EXPECT_NEAR(std::fabs(az / A), 2 * 10 / std::numbers::pi, 1e-6);
    // tangent directions of the first and the last piece, 1/16 of the arc in
    const double d0 = arc.pieces.front().direction - arc.direction, d1 = arc.pieces.back().direction - arc.direction;
    EXPECT_NEAR(std::fabs(d0), std::numbers::pi / 2 * 7 / 8, 1e-12);
    EXPECT_NEAR(d0, -d1, 1e-12);

    // A full table takes nothing more.
    DwqbLineRecord one;
    DwqbLineRecordList list{&one, 1, 1};
    DwqbShearSlot slot{0, 1};
    EXPECT_EQ(Dwqb_Add_Line_Record(&slot, &list), 0);
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(Dwqb_Add_Line_Record(nullptr, &list), 1);
    EXPECT_EQ(Dwqb_Make_Line_Record(17, &one), 0);
}

// The warping ordinate along a line: the swept area from the origin (by a
// fine trapezoid sum here), nothing along a ray through the origin.
TEST_F(OutlineSection, OmegaAlongLines) {
    Compute({"HalfTube", {{-14, 0}, {-10, 0}, {10, 0}, {14, 0}}, {{1, 2, 0.8}, {2, 3, 0.6, 10}, {3, 4, 0.8}}, 0});
    const DwqbPartNode* R = Dwqb_Line_Record(1);
    const DwqbLine* line = Dwqb_Record_Line(R);
    ASSERT_NE(line, nullptr);
    for (double xi : {-0.5, 0.1, 1.0}) {
        double sum = 0, y0 = 0, z0 = 0;
        Dwqb_Geometry_Point_At(&line->geometry, &y0, &z0, -1);
        const int n = 20000;
        for (int i = 1; i <= n; ++i) {
            double y1 = 0, z1 = 0;
            Dwqb_Geometry_Point_At(&line->geometry, &y1, &z1, -1 + (xi + 1) * i / n);
            sum += y0 * z1 - z0 * y1;
            y0 = y1;
            z0 = z1;
        }
        EXPECT_NEAR(Dwqb_Line_Omega_At(R, xi) - R->samples.warp_start, sum, 1e-5) << xi;   // chords: O(1/n^2)
    }
    // the first flange lies on the y axis
    const DwqbPartNode* F = Dwqb_Line_Record(0);
    for (double xi : {-1.0, 0.3, 1.0}) EXPECT_NEAR(Dwqb_Line_Omega_At(F, xi), F->samples.warp_start, 1e-12);
}

// The summary of a box and the searches over all lines.
TEST_F(OutlineSection, SummaryAndExtremes) {
    Compute(Shapes()[4]);
    DwqbSectionSummary sum;
    ASSERT_EQ(Dwqb_Section_Summary(&sum), 1);
    const DwqbSectionValues& V = *Dwqb_Whole_Values();
    const DwqbPartNode* root = Dwqb_Part_Tree_Root();
    const double Am = 600, delta = 2 * 20 / 1.2 + 2 * 30 / 0.8;
    EXPECT_EQ(sum.child_count, 1);
    EXPECT_EQ(sum.fourth_word, 1);   // one cell
    EXPECT_NEAR(sum.value(24), (20 + 0.8) * (30 + 1.2) - (20 - 0.8) * (30 - 1.2), 1e-9);
    EXPECT_NEAR(sum.value(31), V.Iy, 1e-9);
    EXPECT_NEAR(sum.value(34), std::sqrt(V.Iy / V.A), 1e-12);
    EXPECT_NEAR(sum.value(41), V.Iy / (30 / 2.0 + 0.6), 1e-9);   // both fibres at the same distance
    EXPECT_NEAR(sum.value(74), 4 * Am * Am / delta, 1e-6);
    EXPECT_NEAR(sum.value(72), sum.value(73) + sum.value(74), 1e-9);
    EXPECT_NEAR(sum.value(15), 20 + 0.8, 1e-9);
    EXPECT_NEAR(sum.value(23), sum.value(21) + sum.value(22), 1e-12);
    EXPECT_NEAR(sum.value(78), V.A / root->v[dwqb_flow::K_YY], 1e-12);
    EXPECT_EQ(sum.value(46), 0);
    // warping ordinates at the corners: b h (h t1 - b t2) / (4 (b t2 + h t1))
    const double corner = 20 * 30 * (30 * 1.2 - 20 * 0.8) / (4 * (20 * 0.8 + 30 * 1.2));
    EXPECT_NEAR(sum.value(67), -corner, 1e-9);
    EXPECT_NEAR(sum.value(68), corner, 1e-9);
    EXPECT_NEAR(sum.value(71), sum.value(63) / corner, 1e-6);

    // Unit shear stresses in a symmetric box: zero at the web's mid-height
    // under Vy, so the extremes bracket 0; the extremes of 1/t are 1/1.2 and 1/0.8.
    double lo[5], hi[5];
    ASSERT_EQ(Dwqb_Shear_Stress_Extremes(0, 0, 1, lo, hi), 1);
    EXPECT_LT(lo[0], 0);
    EXPECT_GT(hi[0], 0);
    EXPECT_NEAR(lo[4], 1 / 1.2, 1e-12);
    EXPECT_NEAR(hi[4], 1 / 0.8, 1e-12);
    EXPECT_NEAR(hi[3], 1.2 / Dwqb_Section_Torsion_Constant(), 1e-12);
    double n3[3];
    Dwqb_Unit_Normal_Stresses(n3, 10, 15);
    EXPECT_NEAR(n3[0], 1 / V.A, 1e-15);
    EXPECT_NEAR(n3[1], 15 / V.Iy, 1e-12);
    EXPECT_NEAR(n3[2], -10 / V.Iz, 1e-12);
}

// The extreme unit stresses of bending over the outline of an I are those
// of its outer fibres; a flat bar carries a shear force across its
// thickness in no centre-line flow.
// A section whose analysis stops early leaves no summary of the section
// analysed before it.
TEST_F(OutlineSection, NoSummaryLeftFromAnEarlierSection) {
    const Shape s = I_Shape(15, 1.07, 30 - 1.07, 0.71);
    Define(s.nodes, s.walls, DWQB_OPT_OUTLINE);
    ASSERT_EQ(Run_Outline(), 0);
    DwqbSectionSummary sum;
    ASSERT_EQ(Dwqb_Section_Summary(&sum), 1);
    Define({{0, 0}, {0, 0}}, {{1, 2, 1.0}}, DWQB_OPT_OUTLINE);  // a wall of no length
    EXPECT_NE(Run_Outline(), 0);
    EXPECT_EQ(Dwqb_Section_Summary(&sum), 0);
}

TEST_F(OutlineSection, BendingExtremesAndFlatBar) {
    const double b = 15, tf = 1.07, tw = 0.71, h = 30 - 1.07;
    Compute(I_Shape(b, tf, h, tw));
    const double Iy = 2 * (b * tf * tf * tf / 12 + b * tf * h * h / 4) + tw * std::pow(h - tf, 3) / 12;
    const double Iz = 2 * tf * b * b * b / 12 + (h - tf) * tw * tw * tw / 12;
    double lo[3], hi[3];
    ASSERT_EQ(Dwqb_Unit_Stress_Extremes(0, 0, 0, 0, 0, lo, hi), 1);
    EXPECT_NEAR(hi[1], (h + tf) / 2 / Iy, 1e-9);
    EXPECT_NEAR(lo[1], -(h + tf) / 2 / Iy, 1e-9);
    EXPECT_NEAR(hi[2], b / 2 / Iz, 1e-9);
    EXPECT_NEAR(lo[0], hi[0], 1e-15);

    Compute({"FlatBar", {{0, 0}, {20, 0}}, {{1, 2, 1.0}}, 0});
    const DwqbPartNode* root = Dwqb_Part_Tree_Root();
    EXPECT_NEAR(root->v[dwqb_flow::R1], 1, 1e-9);
    EXPECT_NEAR(root->v[dwqb_flow::R4], 0, 1e-12);
    double f[5];
    ASSERT_EQ(Dwqb_Line_Shear_Flows_At(Dwqb_Find_Line(1), 0, 0, 0, f), 1);
    EXPECT_NEAR(f[1], 0, 1e-12);
    EXPECT_NEAR(std::fabs(f[0]), 1.5 / 20, 1e-9);   // 3 V / (2 b) at mid-length
}

// Thin walls: the point factors of the outline mode at the stress points of
// the centre-line mode (centre and face of eleven points per wall), for
// forces at the centroid in the principal axes, agree with that mode's
// factors, signs included, within the thickness terms.
TEST_F(OutlineSection, PointFactorsAgreeWithCentreLineStressPoints) {
    std::vector<Shape> shapes = {I_Shape(20, 0.05, 40, 0.04), Shapes()[1], Shapes()[4], Shapes()[2], Shapes()[3]};
    for (Shape s : shapes) {
        if (s.name != "I")
            for (Wall& w : s.walls) w.t *= 0.05;
        Compute(s, 0);
        Dwqb_Fill_Description();
        ASSERT_EQ(Dwqb_Fill_Stress_Points(), 0) << s.name;
        const SteelSectionResult C = Steel_Section_Cache;
        const DwqbSectionDescription d = Dwqb_Model().description;
        Compute(s);
        std::array<double, 8> scale{};
        for (int q = 0; q < C.point_count; ++q)
            for (std::size_t k = 0; k < 4; ++k) {
                scale[k] = std::max(scale[k], std::fabs(C.f_sigma[k][static_cast<std::size_t>(q)]));
                scale[4 + k] = std::max(scale[4 + k], std::fabs(C.f_tau[k][static_cast<std::size_t>(q)]));
            }
        for (int i = 0; i < d.n_lines; ++i)
            for (int k = 0; k <= 10; ++k)
                for (int p : {0, 1}) {
                    const std::size_t q = static_cast<std::size_t>(33 * i + 3 * k + p);
                    DwqbPointFactors f;
                    ASSERT_EQ(Dwqb_Calc_Point_Factors(d.line_number[static_cast<std::size_t>(i)], C.y[q], C.z[q], 0, 1, 0,
                                                      0, 1, 0, 2, 0, 0, &f),
                              1);
                    const double mine[8] = {f.f_N, f.f_My, f.f_Mz, f.f_B, f.f_Vy, f.f_Vz, f.f_T, f.f_Mw};
                    const double theirs[8] = {C.f_sigma[0][q], C.f_sigma[1][q], C.f_sigma[2][q], C.f_sigma[3][q],
                                              C.f_tau[0][q],   C.f_tau[1][q],   C.f_tau[2][q],   C.f_tau[3][q]};
                    for (std::size_t c = 0; c < 8; ++c)
                        EXPECT_NEAR(mine[c], theirs[c], 0.01 * scale[c])
                            << s.name << " line " << i << " point " << k << " face " << p << " factor " << c;
                }
    }
}

// The stress points of the real outlines of an I (flanges b x tf at
// +-h/2, web tw) against the closed forms of the section: 1/A of the
// outline's area, the web's shear stress of a unit Vz at the neutral axis,
// the warping ordinate (b/2)(h/2) at the flange tips, the faces of each
// wall, and the torsion and warping constants the caller gave.
TEST_F(OutlineSection, StressPointsOfTheOutlinesTakeTheClosedForms) {
    const double b = 20, tf = 1.0, h = 40, tw = 0.6, It = 20, Iw = 400000;
    const Shape s = I_Shape(b, tf, h, tw);
    const int options = DWQB_OPT_OUTLINE | DWQB_OPT_GIVEN_IT | DWQB_OPT_GIVEN_IW;
    Define(s.nodes, s.walls, options);
    Dwqb_Section_Values.It = It;
    Dwqb_Section_Values.Iw = Iw;
    ASSERT_EQ(Run_Outline(options), 0);
    Dwqb_Fill_Description();
    ASSERT_EQ(Dwqb_Fill_Stress_Points(), 0);
    const SteelSectionResult& C = Steel_Section_Cache;
    ASSERT_EQ(C.point_count, 5 * 33);
    auto at = [](int line, int k, int p) { return static_cast<std::size_t>(33 * line + 3 * k + p); };

    const double A = 2 * b * tf + (h - tf) * tw;
    const double I1 = 2 * (b * tf * tf * tf / 12 + b * tf * (h / 2) * (h / 2)) + tw * std::pow(h - tf, 3) / 12;
    const double S = b * tf * h / 2 + tw * (h / 2 - tf / 2) * (h / 2 - tf / 2) / 2;
    for (std::size_t q = 0; q < 5 * 33; ++q) EXPECT_NEAR(C.f_sigma[0][q], 1 / A, 1e-12) << q;

    // Web (line 2, upwards): mid-height on the neutral axis, faces at the
    // left and right of the centre line, a wall of tw.
    const std::size_t mid = at(2, 5, 0);
    EXPECT_NEAR(C.y[mid], 0, 1e-12);
    EXPECT_NEAR(C.z[mid], 0, 1e-12);
    EXPECT_NEAR(C.y[at(2, 5, 1)], -tw / 2, 1e-12);
    EXPECT_NEAR(C.y[at(2, 5, 2)], tw / 2, 1e-12);
    EXPECT_NEAR(C.t[mid], tw, 1e-12);
    EXPECT_NEAR(C.f_sigma[1][mid], 0, 1e-12);
    EXPECT_NEAR(std::fabs(C.f_tau[1][mid]), S / (I1 * tw), 0.005 * S / (I1 * tw));
    EXPECT_NEAR(C.f_tau[0][mid], 0, 1e-12);
    // The torsion stress on the faces of the open section: -+ t / It given.
    EXPECT_NEAR(C.f_tau[2][mid], 0, 1e-12);
    EXPECT_NEAR(C.f_tau[2][at(2, 5, 1)], -tw / It, 1e-12);
    EXPECT_NEAR(C.f_tau[2][at(2, 5, 2)], tw / It, 1e-12);

    // Flange tip (line 0 starts at the lower left tip): warping ordinate
    // about the shear centre and its normal stress of a unit bimoment with
    // the warping constant given.
    const std::size_t tip = at(0, 0, 0);
    EXPECT_NEAR(C.t[tip], tf, 1e-12);
    EXPECT_NEAR(std::fabs(C.wall_coordinate[tip]), b / 2 * h / 2, 1e-9);
    EXPECT_NEAR(C.f_sigma[3][tip], C.wall_coordinate[tip] / Iw, 1e-15);
    EXPECT_NEAR(std::fabs(C.wall_values[1][0]), b / 2 * h / 2, 1e-9);   // at the line's start
    EXPECT_NEAR(C.wall_values[2][0], 0, 1e-9);                          // at the web
    EXPECT_NEAR(C.f_tau[2][at(0, 0, 1)], -tf / It, 1e-12);
    EXPECT_NEAR(C.wall_values[0][0], 0, 1e-12);                          // no closed cell
}

}  // namespace thinwall_flows_outline_tests
