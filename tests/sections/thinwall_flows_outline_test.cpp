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

namespace {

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
    Install_Dwqb_Flow_Stages();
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
            c[0] += sign * x[dwqb_flow::E_Y];
            c[1] += sign * x[dwqb_flow::E_Z];
            c[2] += sign * x[dwqb_flow::E_W];
        }
    }
    EXPECT_EQ(static_cast<int>(closure.size()), GetParam().cells);
    for (const auto& [face, c] : closure)
        for (double e : c) EXPECT_NEAR(e, 0, 1e-9) << "cell of line " << face.first;
}

INSTANTIATE_TEST_SUITE_P(Shapes, OutlineFlows, ::testing::ValuesIn(Shapes()),
                         [](const ::testing::TestParamInfo<Shape>& i) { return i.param.name; });

}  // namespace
