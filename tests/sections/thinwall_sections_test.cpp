// Thin-walled sections on centre lines against closed forms computed here:
// I, channel, Z, T, L, single- and two-cell boxes; equilibrium of the unit
// shear flows; invariance under moving the section and the first-pass pole;
// the error codes of the calculation.
#include "sections/thinwall_analysis.h"
#include "sections/thinwall_cells.h"
#include "sections/thinwall_topology.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace thinwall_sections_tests {

// Nodes a and b are numbers counted from 1 in the order of the list given to Define, not indices
// into the model's arrays, which start at 0.
struct Wall {
    int a, b;
    double t;
};

// Defines the model: nodes numbered from 1 in the given order.
void Define(const std::vector<std::pair<double, double>>& nodes, const std::vector<Wall>& walls) {
    // The reset has to come first: it drops the previous section and also its error state, which
    // would otherwise be returned for the new one.
    Dwqb_Init_Definition();
    int k = 1;
    for (const auto& [y, z] : nodes) Dwqb_Add_Node(k++, y, z);
    k = 1;
    for (const Wall& w : walls) Dwqb_Add_Line_Constant(k++, w.a, w.b, w.t);
}

// I: flanges b x tf at distance h (centre lines), web tw; two half flanges
// on each side joined at the web, as the rolled profiles are defined.
void Define_I(double b, double tf, double h, double tw) {
    // Nodes 2 and 5 are the web junctions, the other four are free tips. The half flanges run from
    // tip to junction, so their direction differs left and right, and the web is the third line.
    Define({{-b / 2, -h / 2}, {0, -h / 2}, {b / 2, -h / 2}, {-b / 2, h / 2}, {0, h / 2}, {b / 2, h / 2}},
           {{1, 2, tf}, {3, 2, tf}, {2, 5, tw}, {4, 5, tf}, {6, 5, tf}});
}

// Channel: web on the z axis, flanges of width b towards +y.
void Define_Channel(double b, double tf, double h, double tw) {
    Define({{b, -h / 2}, {0, -h / 2}, {0, h / 2}, {b, h / 2}}, {{1, 2, tf}, {2, 3, tw}, {3, 4, tf}});
}

void Define_Box(double b, double h, double tf, double tw) {
    Define({{-b / 2, -h / 2}, {b / 2, -h / 2}, {b / 2, h / 2}, {-b / 2, h / 2}},
           {{1, 2, tf}, {2, 3, tw}, {3, 4, tf}, {4, 1, tw}});
}

// The calculation works on global settings and records, so the fixture restores the settings
// before and after a test. Otherwise exact strips, a moved pole or a limited buffer would carry
// over into the next one.
class ThinWalled : public ::testing::Test {
protected:
    void SetUp() override {
        Dwqb_Exact_Wall_Strips = 0;
        Dwqb_Set_First_Pass_Pole(false, 0, 0);
        Reset_Dwqb_Cell_Buffer();
    }
    void TearDown() override { SetUp(); }
    // Bound to the global record, not a copy: after another Dwqb_Calc_Section it shows the new
    // results. A test that compares two runs must copy the record first.
    const DwqbSectionValuesRecord& S = Dwqb_Section_Values;
};

// IPE 300: h = 300 - 10.7 mm between the flange centres.
constexpr double b = 15, tf = 1.07, tw = 0.71, h = 30 - 1.07;

TEST_F(ThinWalled, IPE300BothWallVariants) {
    for (int exact : {0, 1}) {
        SCOPED_TRACE(exact);
        Dwqb_Exact_Wall_Strips = exact;
        Define_I(b, tf, h, tw);
        ASSERT_EQ(Dwqb_Calc_Section(), 0);
        // The line model leaves out the inertia of a wall about its own centre line. The exact
        // variant adds length * t^3/12: 2 * 15 * 1.07^3 / 12 = 3.06 cm4 for the flanges about y
        // and 28.93 * 0.71^3 / 12 = 0.86 cm4 for the web about z.
        const double own_y = exact ? 2 * b * tf * tf * tf / 12 : 0;
        const double own_z = exact ? h * tw * tw * tw / 12 : 0;
        EXPECT_NEAR(S.A, 2 * b * tf + h * tw, 1e-12);
        EXPECT_NEAR(S.Iy, tw * h * h * h / 12 + b * tf * h * h / 2 + own_y, 1e-9);
        EXPECT_NEAR(S.Iz, 2 * tf * b * b * b / 12 + own_z, 1e-9);
        EXPECT_EQ(S.alpha, 0);
        EXPECT_NEAR(S.It, (2 * b * tf * tf * tf + h * tw * tw * tw) / 3, 1e-12);
        const double Iw = tf * b * b * b * h * h / 24;
        EXPECT_NEAR(Iw, 125934, 1);   // cm6; the tables give 125.9e3
        EXPECT_NEAR(S.Iw, Iw, 1e-6 * Iw);
        EXPECT_EQ(S.yM, 0.0);
        EXPECT_EQ(S.zM, 0.0);
        EXPECT_EQ(S.ys, 0.0);
        EXPECT_EQ(S.zs, 0.0);
        EXPECT_NEAR(S.Wpl_y, b * tf * h + tw * h * h / 4, 1e-9);
        EXPECT_NEAR(S.y_pl, 0, 1e-9);
        EXPECT_NEAR(S.z_pl, 0, 1e-9);
        EXPECT_EQ(S.n_cells, 0);
        // Exact strips move the outermost fibre from the flange centre line to its outer face:
        // 14.465 + 0.535 = 15 cm. The moduli carry the sign of their ordinate, so the bottom one
        // is negative.
        EXPECT_NEAR(S.W1_top, S.I1 / (exact ? h / 2 + tf / 2 : h / 2), 1e-9);
        EXPECT_LT(S.W1_bottom, 0);
        EXPECT_NEAR(S.ip2, (S.I1 + S.I2) / S.A, 1e-12);
    }
}

TEST_F(ThinWalled, ChannelShearCentreAndWarping) {
    const double B = 8.5, tF = 1.15, H = 26.85, tW = 1.0;
    Define_Channel(B, tF, H, tW);
    ASSERT_EQ(Dwqb_Calc_Section(), 0);
    // Distance of the shear centre from the web centre line: 249.26 / 85.5 = 2.915 cm. It lies on
    // the side away from the flanges, hence the minus sign in the comparison.
    const double e = 3 * B * B * tF / (6 * B * tF + H * tW);
    EXPECT_NEAR(S.yM, -e, 1e-9);
    EXPECT_EQ(S.zM, 0.0);
    const double Iw = tF * B * B * B * H * H * (3 * B * tF + 2 * H * tW) / (12 * (6 * B * tF + H * tW));
    EXPECT_NEAR(S.Iw, Iw, 1e-8 * Iw);
    EXPECT_NEAR(S.ys, B * B * tF / (2 * B * tF + H * tW), 1e-12);
}

TEST_F(ThinWalled, ZShearCentreAtCentroid) {
    const double B = 6, t = 0.8, H = 20;
    // The flanges point to opposite sides. This point symmetry puts the shear centre on the
    // centroid, while the product of inertia turns the principal axes, so alpha is not 0.
    Define({{0, H / 2}, {B, H / 2}, {0, -H / 2}, {-B, -H / 2}}, {{2, 1, t}, {3, 1, t}, {3, 4, t}});
    ASSERT_EQ(Dwqb_Calc_Section(), 0);
    EXPECT_NEAR(S.yM, 0, 1e-9);
    EXPECT_NEAR(S.zM, 0, 1e-9);
    const double Iw = t * B * B * B * H * H * (B + 2 * H) / (12 * (2 * B + H));
    EXPECT_NEAR(S.Iw, Iw, 1e-8 * Iw);
    EXPECT_NE(S.alpha, 0);
}

TEST_F(ThinWalled, TAndLHaveNoWarpingAndShearCentreAtTheJunction) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> nodes;
        std::vector<Wall> walls;
        // Expected shear centre, which is the node where the walls meet. A straight wall through
        // that point has no lever arm about it, so no warping ordinate arises and Iw is compared
        // with exactly 0.
        double ym, zm;
    };
    const std::vector<Case> cases = {
        {"T", {{-6, 0}, {0, 0}, {6, 0}, {0, -14}}, {{1, 2, 1.2}, {3, 2, 1.2}, {4, 2, 0.8}}, 0, 0},
        {"L", {{8, 2}, {2, 2}, {2, 14}}, {{1, 2, 1.0}, {2, 3, 0.6}}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Define(c.nodes, c.walls);
        ASSERT_EQ(Dwqb_Calc_Section(), 0);
        EXPECT_EQ(S.Iw, 0);
        EXPECT_NEAR(S.yM, c.ym, 1e-9);
        EXPECT_NEAR(S.zM, c.zm, 1e-9);
    }
    // the L's principal axes are turned within +-pi/4, the negative modulus at the smaller zeta
    EXPECT_NE(S.alpha, 0);
    EXPECT_LE(std::fabs(S.alpha), std::numbers::pi / 4);
    EXPECT_GE(S.I1, S.I2);
    EXPECT_LT(S.W1_bottom, 0);
}

TEST_F(ThinWalled, BoxTorsionWarpingAndClosedFlows) {
    struct Case {
        double b, h, tf, tw;
    };
    // The second box has tw = 30 * 1.2 / 20 = 1.8, so h tf = b tw = 36 and the warping vanishes
    // although the box is not square.
    for (const Case& c : {Case{20, 30, 1.2, 0.8}, Case{20, 30, 1.2, 30 * 1.2 / 20}, Case{12, 12, 1, 1}}) {
        Define_Box(c.b, c.h, c.tf, c.tw);
        ASSERT_EQ(Dwqb_Calc_Section(), 0);
        EXPECT_EQ(S.n_cells, 1);
        const double Am = c.b * c.h, ds_t = 2 * c.b / c.tf + 2 * c.h / c.tw;
        // Saint-Venant part of the walls themselves, added to Bredt's term. For the first box the
        // cell gives 4 * 600^2 / 108.33 = 13292 and the walls (40 * 1.2^3 + 60 * 0.8^3) / 3 =
        // 33.3.
        const double open = (2 * c.b * std::pow(c.tf, 3) + 2 * c.h * std::pow(c.tw, 3)) / 3;
        EXPECT_NEAR(S.It, 4 * Am * Am / ds_t + open, 1e-9 * S.It);
        const double k = c.h * c.tf - c.b * c.tw;
        const double Iw = c.b * c.b * c.h * c.h * k * k * (c.b * c.tf + c.h * c.tw) /
                          (24 * std::pow(c.b * c.tw + c.h * c.tf, 2));
        EXPECT_NEAR(S.Iw, Iw, 1e-8 * std::max(Iw, 1.0));
        if (k == 0) {
            EXPECT_EQ(S.Iw, 0);
        }
        EXPECT_NEAR(S.yM, 0, 1e-9);
        EXPECT_NEAR(S.zM, 0, 1e-9);
        // flows continuous round the cell: no warping jump, int q/t ds = 0
        const DwqbModel& m = Dwqb_Model();
        double closure_y = 0, closure_z = 0;
        for (const DwqbCellEntry& e : m.cell_loops[0]) {
            const DwqbLine& L = m.lines[static_cast<std::size_t>(e.line)];
            // The stored flow counts along the line's own direction. The sign turns it into the
            // sense of the loop, which is needed before the contributions of several walls may be
            // added.
            const int s = Dwqb_Cell_Entry_Sign(e);
            for (int i = 0; i < 11; ++i) {
                // Simpson weights 1 4 2 ... 4 1 for the 11 points; ten intervals of L/10 give the
                // factor L/30.
                const double w = (i == 0 || i == 10) ? 1 : (i % 2 ? 4 : 2);
                closure_y += s * w * L.length / 30 * L.q_y[static_cast<std::size_t>(i)] / L.t;
                closure_z += s * w * L.length / 30 * L.q_z[static_cast<std::size_t>(i)] / L.t;
            }
        }
        EXPECT_NEAR(closure_y, 0, 1e-12);
        EXPECT_NEAR(closure_z, 0, 1e-12);
        // the flow at a corner is the same in both lines that meet there
        const DwqbLine& bottom = m.lines[0];
        const DwqbLine& right = m.lines[1];
        EXPECT_NEAR(bottom.q_z[10], right.q_z[0], 1e-12);
    }
}

TEST_F(ThinWalled, TwoCellBoxAgainstTheCirculationByHand) {
    const double b = 10, h = 16, tf = 1.0, tw = 0.6, tm = 0.9;
    Define({{-b, -h / 2}, {0, -h / 2}, {b, -h / 2}, {b, h / 2}, {0, h / 2}, {-b, h / 2}},
           {{1, 2, tf}, {2, 3, tf}, {3, 4, tw}, {4, 5, tf}, {5, 6, tf}, {6, 1, tw}, {2, 5, tm}});
    ASSERT_EQ(Dwqb_Calc_Section(), 0);
    EXPECT_EQ(S.n_cells, 2);
    // symmetric 2 x 2 system: d = 2b/tf + h/tw + h/tm, off-diagonal -h/tm, right-hand side 2 b h
    const double d = 2 * b / tf + h / tw + h / tm, o = -h / tm, r = 2 * b * h;
    // Here d = 20 + 26.67 + 17.78 = 64.44, o = -17.78 and r = 320, so x = 320 / 46.67 = 6.857. The
    // two cells contribute 2 r x = 4389 to It and the walls 19.5.
    const double x = r / (d + o);   // both circulations equal by symmetry
    const double open = (4 * b * tf * tf * tf + 2 * h * tw * tw * tw + h * tm * tm * tm) / 3;
    EXPECT_NEAR(S.It, open + 2 * r * x, 1e-9 * S.It);
    // the shared web carries no torsional flow: the two circulations cancel there
    const DwqbModel& m = Dwqb_Model();
    EXPECT_NEAR(std::fabs(m.cell_flows[0]), x, 1e-9 * x);
    EXPECT_NEAR(std::fabs(m.cell_flows[1]), x, 1e-9 * x);
    EXPECT_NEAR(m.lines[6].cell_rate, 0, 1e-12);
    EXPECT_NEAR(std::fabs(m.lines[0].cell_rate), x / S.It, 1e-9);
}

// Resultant of a unit shear flow over all lines: sum of int q e ds.
std::pair<double, double> Resultant(bool z) {
    const DwqbModel& m = Dwqb_Model();
    double fy = 0, fz = 0;
    for (const DwqbLine& L : m.lines) {
        const auto& q = z ? L.q_z : L.q_y;
        double s = 0;
        // Simpson's rule is exact here, since q varies at most quadratically along a straight wall
        // of constant thickness.
        for (int i = 0; i < 11; ++i) s += ((i == 0 || i == 10) ? 1 : (i % 2 ? 4 : 2)) * q[static_cast<std::size_t>(i)];
        s *= L.length / 30;
        fy += s * L.geometry.cos;
        fz += s * L.geometry.sin;
    }
    return {fy, fz};
}

TEST_F(ThinWalled, UnitShearFlowsAreInEquilibrium) {
    struct Case {
        const char* name;
        void (*define)();
    };
    const Case cases[] = {
        {"I", [] { Define_I(b, tf, h, tw); }},
        {"channel", [] { Define_Channel(8, 1.1, 24, 0.9); }},
        {"L", [] { Define({{8, 2}, {2, 2}, {2, 14}}, {{1, 2, 1.0}, {2, 3, 0.6}}); }},
        {"box", [] { Define_Box(20, 30, 1.2, 0.8); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.define();
        ASSERT_EQ(Dwqb_Calc_Section(), 0);
        // The flows balance a unit force, hence the resultant of -1 along its axis. The cross
        // component has to vanish too, also for the L, whose principal axes are turned.
        const auto [zy, zz] = Resultant(true);
        const auto [yy, yz] = Resultant(false);
        EXPECT_NEAR(zy, 0, 1e-9);
        EXPECT_NEAR(zz, -1, 1e-9);
        EXPECT_NEAR(yy, -1, 1e-9);
        EXPECT_NEAR(yz, 0, 1e-9);
    }
}

TEST_F(ThinWalled, MovingTheSectionOrThePoleChangesNothingRelative) {
    const double B = 8.5, tF = 1.15, H = 26.85, tW = 1.0;
    Define_Channel(B, tF, H, tW);
    ASSERT_EQ(Dwqb_Calc_Section(), 0);
    const DwqbSectionValuesRecord ref = S;
    const double dy = 3.5, dz = -7.25, angle = 0.6;
    // Shifts first and then turns about the origin, the order Dwqb_Move_Section has to follow too.
    // The centroid (1.791, 0) becomes (5.291, -7.25) and then (8.460, -2.996).
    auto place = [&](double y, double z, double& oy, double& oz) {
        const double c = std::cos(angle), s = std::sin(angle);
        oy = c * (y + dy) - s * (z + dz);
        oz = s * (y + dy) + c * (z + dz);
    };
    struct Run {
        const char* name;
        bool move;
        bool pole;
    };
    for (const Run& r : {Run{"moved", true, false}, Run{"pole", false, true}, Run{"both", true, true}}) {
        SCOPED_TRACE(r.name);
        Define_Channel(B, tF, H, tW);
        if (r.move) {
            const double shift[3] = {dy, dz, angle};
            Dwqb_Move_Section(shift);
        }
        Dwqb_Set_First_Pass_Pole(r.pole, 40, -15);
        ASSERT_EQ(Dwqb_Calc_Section(), 0);
        EXPECT_NEAR(S.I1, ref.I1, 1e-8 * ref.I1);
        EXPECT_NEAR(S.I2, ref.I2, 1e-8 * ref.I1);
        EXPECT_NEAR(S.It, ref.It, 1e-10 * ref.It);
        EXPECT_NEAR(S.Iw, ref.Iw, 1e-8 * ref.Iw);
        double ys = ref.ys, zs = ref.zs, ym = ref.yM, zm = ref.zM;
        if (r.move) {
            place(ref.ys, ref.zs, ys, zs);
            place(ref.yM, ref.zM, ym, zm);
        }
        EXPECT_NEAR(S.ys, ys, 1e-9);
        EXPECT_NEAR(S.zs, zs, 1e-9);
        EXPECT_NEAR(S.yM, ym, 1e-9);
        EXPECT_NEAR(S.zM, zm, 1e-9);
        Dwqb_Set_First_Pass_Pole(false, 0, 0);
    }
}

TEST_F(ThinWalled, ErrorCodes) {
    struct Case {
        const char* name;
        void (*define)();
        int code;
    };
    // The cases run one after another on one global model, so they also show that a new definition
    // removes the code of the one before.
    const Case cases[] = {
        {"no lines", [] { Define({{0, 0}}, {}); }, DWQB_ERR_EMPTY},
        {"no nodes", [] { Dwqb_Init_Definition(); }, DWQB_ERR_EMPTY},
        {"nodes coincide", [] { Define({{0, 0}, {5, 5}, {5, 5}}, {{1, 2, 1}, {2, 3, 1}}); }, DWQB_ERR_POINT_LINE},
        // a length of 1e-12 against a section of 10 counts as zero
        {"nearly coincide", [] { Define({{0, 0}, {10, 0}, {10, 1e-12}}, {{1, 2, 1}, {2, 3, 1}}); }, DWQB_ERR_POINT_LINE},
        {"zero thickness", [] { Define({{0, 0}, {10, 0}}, {{1, 2, 0}}); }, DWQB_ERR_THICKNESS},
        {"not connected", [] { Define({{0, 0}, {10, 0}, {0, 5}, {10, 5}}, {{1, 2, 1}, {3, 4, 1}}); }, DWQB_ERR_NOT_CONNECTED},
        {"one straight wall", [] { Define({{0, 0}, {10, 0}, {20, 0}}, {{1, 2, 1}, {2, 3, 1}}); }, DWQB_ERR_DEGENERATE},
        {"unknown node", [] { Define({{0, 0}, {10, 0}}, {{1, 3, 1}}); }, DWQB_ERR_UNKNOWN_NODE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.define();
        EXPECT_EQ(Dwqb_Calc_Section(), c.code);
        // the state is sticky until the next definition
        EXPECT_EQ(Dwqb_Calc_Section(), c.code);
    }
}

TEST_F(ThinWalled, DegenerateSectionKeepsItsValuesAndFailsAtOnce) {
    // one vertical wall of length h and thickness b: line approximation Iz = 0
    Define({{0, -5}, {0, 5}}, {{1, 2, 2}});
    EXPECT_EQ(Dwqb_Calc_Section(), DWQB_ERR_DEGENERATE);
    EXPECT_NEAR(S.Iy, 2 * 1000.0 / 12, 1e-9);
    EXPECT_EQ(S.Iz, 0);
    // with exact wall strips the rectangle is whole: Iz = h b^3/12
    Dwqb_Exact_Wall_Strips = 1;
    // The wall is defined again because the error of the first calculation would stick to the
    // model.
    Define({{0, -5}, {0, 5}}, {{1, 2, 2}});
    EXPECT_EQ(Dwqb_Calc_Section(), 0);
    EXPECT_NEAR(S.Iz, 10 * 8.0 / 12, 1e-9);
}

TEST_F(ThinWalled, CellBufferThatCannotGrowIsAnError) {
    // A box is needed because it has a closed cell to store. Defining a section does not lift the
    // limit, so the buffer is reset before the second try.
    Dwqb_Cell_Buffer().capacity_limit = 0;
    Define_Box(20, 30, 1.2, 0.8);
    EXPECT_EQ(Dwqb_Calc_Section(), DWQB_ERR_CELL_BUFFER);
    Reset_Dwqb_Cell_Buffer();
    Define_Box(20, 30, 1.2, 0.8);
    EXPECT_EQ(Dwqb_Calc_Section(), 0);
}

TEST_F(ThinWalled, GivenValuesStay) {
    Define_I(b, tf, h, tw);
    // The given values go in between definition and calculation. I1 and I2 are expected to stay as
    // well, and Iy follows I1 because the axes are not turned.
    Dwqb_Model().description.options = DWQB_OPT_GIVEN_AREA | DWQB_OPT_GIVEN_IT | DWQB_OPT_GIVEN_IW;
    Dwqb_Section_Values.A = 53.81;
    Dwqb_Section_Values.I1 = 8356;
    Dwqb_Section_Values.I2 = 603.8;
    Dwqb_Section_Values.It = 20.12;
    Dwqb_Section_Values.Iw = 125900;
    ASSERT_EQ(Dwqb_Calc_Section(), 0);
    EXPECT_EQ(S.A, 53.81);
    EXPECT_EQ(S.I1, 8356);
    EXPECT_EQ(S.Iy, 8356);
    EXPECT_EQ(S.It, 20.12);
    EXPECT_EQ(S.Iw, 125900);
    // the ordinates are scaled to the given constant
    const double f = std::sqrt(125900 / (tf * b * b * b * h * h / 24));
    // omega goes with the square root because Iw is the integral of omega^2: f = sqrt(125900 /
    // 125934) = 0.99986, and the tip ordinate b h/4 = 108.49 becomes 108.47.
    EXPECT_NEAR(S.omega_max, f * b * h / 4, 1e-9);
}

}  // namespace thinwall_sections_tests
