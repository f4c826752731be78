// Stress points and plate strands of a centre-line I-section against the
// unit stresses formed here; the summary limits; requests compared field by
// field; lookups and extents.
#include "sections/thinwall_analysis.h"

#include <gtest/gtest.h>

#include <cmath>

namespace thinwall_points_tests {

constexpr double b = 15, tf = 1.07, tw = 0.71, h = 30 - 1.07;

void Define_I() {
    Dwqb_Init_Definition();
    const double n[6][2] = {{-b / 2, -h / 2}, {0, -h / 2}, {b / 2, -h / 2}, {-b / 2, h / 2}, {0, h / 2}, {b / 2, h / 2}};
    for (int i = 0; i < 6; ++i) Dwqb_Add_Node(i + 1, n[i][0], n[i][1]);
    Dwqb_Add_Line_Constant(1, 1, 2, tf);
    Dwqb_Add_Line_Constant(2, 3, 2, tf);
    Dwqb_Add_Line_Constant(3, 2, 5, tw);
    Dwqb_Add_Line_Constant(4, 4, 5, tf);
    Dwqb_Add_Line_Constant(5, 6, 5, tf);
}

TEST(ThinWalledPoints, UnitStressesOfAnI) {
    Dwqb_Exact_Wall_Strips = 0;
    Define_I();
    ASSERT_EQ(Dwqb_Calc_Section(), 0);
    ASSERT_EQ(Dwqb_Fill_Description(), 0);
    Steel_Section_Cache.plate_count = Steel_Section_Cache.segment_count = 0;
    ASSERT_EQ(Dwqb_Fill_Stress_Points(), 0);
    // The counts of the header: lines, line points (11 a line), stress points (33 a line).
    EXPECT_EQ(Steel_Section_Cache.plate_count, 5);
    EXPECT_EQ(Steel_Section_Cache.segment_count, 5 * 11);
    ASSERT_EQ(Dwqb_Fill_Plate_Strands(), 0);
    const DwqbSectionValuesRecord& S = Dwqb_Section_Values;
    const SteelSectionResult& C = Steel_Section_Cache;
    EXPECT_EQ(C.point_count, 5 * 33);
    const double I1 = S.I1, I2 = S.I2, It = S.It, A = S.A;
    // flange tip of line 1 at (-b/2, -h/2): centre, first face (+tf/2 in z), second face
    const double z_faces[3] = {-h / 2, -h / 2 + tf / 2, -h / 2 - tf / 2};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const std::size_t s = static_cast<std::size_t>(p);
        EXPECT_NEAR(C.y[s], -b / 2, 1e-6);
        EXPECT_NEAR(C.z[s], z_faces[p], 1e-6);
        EXPECT_NEAR(C.f_sigma[0][s], 1 / A, 1e-12);
        EXPECT_NEAR(C.f_sigma[1][s], z_faces[p] / I1, 1e-9);
        EXPECT_NEAR(C.f_sigma[2][s], (b / 2) / I2, 1e-9);
        // St Venant torsion: 0 at the centre, -+ t/It on the faces
        const double tors[3] = {0, -tf / It, tf / It};
        EXPECT_NEAR(C.f_tau[2][s], tors[p], 1e-6);
        EXPECT_NEAR(C.t[s], tf, 1e-6);
    }
    // bimoment stress at the tip: omega / Iw with omega = b h / 4 (sign by the walk)
    EXPECT_NEAR(std::fabs(C.f_sigma[3][0]), (b * h / 4) / S.Iw, 1e-9);
    // web centre (line 3, point 5): tau = V S/(I t), S = b tf h/2 + tw (h/2)^2/2
    const std::size_t web = 2 * 33 + 3 * 5;
    const double Sy = b * tf * h / 2 + tw * (h / 2) * (h / 2) / 2;
    // (the points take the summary's single-precision thickness)
    EXPECT_NEAR(std::fabs(C.f_tau[1][web]), Sy / (S.Iy * tw), 1e-6 * Sy / (S.Iy * tw));
    EXPECT_NEAR(C.f_tau[0][web], 0, 1e-12);
    // plate strands: flange halves supported at the web, the web at both ends
    const double ct_flange = (b / 2) / tf, ct_web = h / tw;
    for (int i : {0, 1, 3, 4}) {
        EXPECT_EQ(C.plate_kind[static_cast<std::size_t>(i)], 0) << i;
        EXPECT_NEAR(C.plate_ct[static_cast<std::size_t>(i)], ct_flange, 1e-6);
        // the strand runs from the free tip (line start) to the junction (line end)
        EXPECT_EQ(C.plate_ends[static_cast<std::size_t>(i)][0], 33 * i);
        EXPECT_EQ(C.plate_ends[static_cast<std::size_t>(i)][1], 33 * i + 30);
    }
    EXPECT_EQ(C.plate_kind[2], 2);
    EXPECT_NEAR(C.plate_ct[2], ct_web, 1e-6);
}

TEST(ThinWalledPoints, MoreThanAHundredLinesIsAnError) {
    for (int lines : {100, 101}) {
        SCOPED_TRACE(lines);
        Dwqb_Init_Definition();
        for (int i = 0; i <= lines; ++i) Dwqb_Add_Node(i + 1, i % 2 ? 1.0 : 0.0, i);
        for (int i = 0; i < lines; ++i) Dwqb_Add_Line_Constant(i + 1, i + 1, i + 2, 0.1);
        ASSERT_EQ(Dwqb_Calc_Section(), 0);
        Steel_Section_Cache.point_count = -7;
        const int over = Dwqb_Fill_Description();
        if (lines == 100) {
            // 101 nodes already overflow the node arrays
            EXPECT_EQ(over, 1);
        }
        EXPECT_EQ(Dwqb_Fill_Stress_Points(), DWQB_ERR_TOO_LARGE);
        EXPECT_EQ(Dwqb_Fill_Plate_Strands(), DWQB_ERR_TOO_LARGE);
        EXPECT_EQ(Steel_Section_Cache.point_count, -7);
    }
    // exactly 100 nodes and 99 lines fit
    Dwqb_Init_Definition();
    for (int i = 0; i < 100; ++i) Dwqb_Add_Node(i + 1, i % 2 ? 1.0 : 0.0, i);
    for (int i = 0; i < 99; ++i) Dwqb_Add_Line_Constant(i + 1, i + 1, i + 2, 0.1);
    ASSERT_EQ(Dwqb_Calc_Section(), 0);
    EXPECT_EQ(Dwqb_Fill_Description(), 0);
    EXPECT_EQ(Dwqb_Fill_Stress_Points(), 0);
    EXPECT_EQ(Steel_Section_Cache.point_count, 99 * 33);
}

TEST(ThinWalledModel, RequestsComparedFieldByField) {
    SteelSectionRequest a, c;
    EXPECT_EQ(Dwqb_Compare_Request(nullptr, nullptr), 0);
    EXPECT_EQ(Dwqb_Compare_Request(nullptr, &a), -1);
    EXPECT_EQ(Dwqb_Compare_Request(&a, nullptr), 1);
    EXPECT_EQ(Dwqb_Compare_Request(&a, &c), 0);
    c.extension[17] = 1.0f;
    EXPECT_EQ(Dwqb_Compare_Request(&a, &c), -1);
    ASSERT_EQ(Dwqb_Copy_Request(&a, &c), 1);
    EXPECT_EQ(Dwqb_Compare_Request(&a, &c), 0);
    c.shape_word = 5;
    EXPECT_EQ(Dwqb_Compare_Request(&c, &a), 1);
    EXPECT_EQ(Dwqb_Copy_Request(nullptr, &a), 0);
}

TEST(ThinWalledModel, DefinitionLookupsAndExtents) {
    Dwqb_Init_Definition();
    Dwqb_Add_Node(1, 0, 0);
    Dwqb_Add_Node(1, 1, 1);   // same number: the later node wins
    Dwqb_Add_Node(2, 5, 5);
    Dwqb_Add_Line_Constant(7, 2, 1, 0.2);
    const DwqbModel& m = Dwqb_Model();
    EXPECT_EQ(m.lines[0].end, 1);
    EXPECT_EQ(m.nodes[0].use_count, 1);
    EXPECT_EQ(m.nodes[1].use_count, 1);
    EXPECT_EQ(m.state, 0);
    EXPECT_EQ(Dwqb_Find_Line(7), &Dwqb_Model().lines[0]);
    EXPECT_EQ(Dwqb_Find_Line(8), nullptr);
    // an inclined line (0,0)-(1,1) of thickness t: both sides of both ends
    Dwqb_Init_Definition();
    Dwqb_Add_Node(1, 0, 0);
    Dwqb_Add_Node(2, 1, 1);
    Dwqb_Add_Line_Constant(1, 1, 2, 0.4);
    double y0, z0, y1, z1;
    EXPECT_EQ(Dwqb_Get_Section_Extents(&y0, &z0, &y1, &z1), 1);
    const double o = 0.4 / (2 * std::sqrt(2.0));
    EXPECT_NEAR(y0, -o, 1e-12);
    EXPECT_NEAR(y1, 1 + o, 1e-12);
    EXPECT_NEAR(z0, -o, 1e-12);
    EXPECT_NEAR(z1, 1 + o, 1e-12);
    // stored proper extents are returned as they stand
    Dwqb_Section_Values.ymin = -3;
    Dwqb_Section_Values.ymax = 3;
    Dwqb_Section_Values.zmin = -2;
    Dwqb_Section_Values.zmax = 2;
    EXPECT_EQ(Dwqb_Get_Section_Extents(&y0, &z0, &y1, &z1), 0);
    EXPECT_EQ(y0, -3);
    // a line to an unknown node marks the model
    Dwqb_Add_Line_Constant(2, 2, 9, 0.4);
    EXPECT_EQ(Dwqb_Model().state, DWQB_ERR_UNKNOWN_NODE);
    EXPECT_EQ(Dwqb_Model().lines[1].start, 1);
    EXPECT_EQ(Dwqb_Model().lines[1].end, -1);
}

TEST(ThinWalledPoints, ClosedCellTorsionStressIsBredts) {
    // box b x h, walls t: tau of a unit torque = q/(It t), q = 2 A_m / (int ds/t)
    const double b = 20, h = 30, t = 1.0;
    Dwqb_Init_Definition();
    Dwqb_Add_Node(1, -b / 2, -h / 2);
    Dwqb_Add_Node(2, b / 2, -h / 2);
    Dwqb_Add_Node(3, b / 2, h / 2);
    Dwqb_Add_Node(4, -b / 2, h / 2);
    for (int i = 0; i < 4; ++i) Dwqb_Add_Line_Constant(i + 1, i + 1, i == 3 ? 1 : i + 2, t);
    ASSERT_EQ(Dwqb_Calc_Section(), 0);
    ASSERT_EQ(Dwqb_Fill_Description(), 0);
    ASSERT_EQ(Dwqb_Fill_Stress_Points(), 0);
    const double Am = b * h, delta = 2 * (b + h) / t, It = Dwqb_Section_Values.It;
    const double tau = 2 * Am / delta / (It * t);
    const SteelSectionResult& C = Steel_Section_Cache;
    for (int i = 0; i < 4; ++i) {
        const std::size_t s = static_cast<std::size_t>(33 * i + 15);
        EXPECT_NEAR(std::fabs(C.f_tau[2][s]), tau, 1e-12) << i;
        // the open part adds -+ t/It on the faces
        EXPECT_NEAR(C.f_tau[2][s + 1] - C.f_tau[2][s], -t / It, 1e-12);
        EXPECT_NEAR(C.f_tau[2][s + 2] - C.f_tau[2][s], t / It, 1e-12);
    }
    // the circulation runs one way round: same sign on every wall
    EXPECT_GT(C.f_tau[2][15] * C.f_tau[2][33 + 15], 0);
    // nearly Bredt's 1/(2 A_m t) for a thin box
    EXPECT_NEAR(tau, 1 / (2 * Am * t), 0.01 / (2 * Am * t));
}

}  // namespace thinwall_points_tests
