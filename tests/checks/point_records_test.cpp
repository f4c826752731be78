/*
 * Repeated evaluations are folded into one record, with a flag held by the caller that starts at 0
 * and tells the first evaluation from the rest. The numbers are chosen so that different
 * evaluations supply different extremes, which shows that each value is folded by itself. The
 * remaining tests compare rectangles with openings against closed formulas and check how connector
 * numbers change with the materials on the two sides.
 */
#include "checks/point_records.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PointRecords, MergeCopiesTheFirstEvaluationAndFoldsTheRest) {
    PointCheckRecord p;
    p.r[RV_KMOD] = 0.8;
    int first = 0;
    Merge_Point_Stresses(p, {-3.0, 2.0, 0.5, 0.4, 0.3, 0.2, 0.4}, first);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(p.r[RV_SIGMA_ABS], 3.0);
    Merge_Point_Stresses(p, {-1.0, 5.0, 0.1, 0.2, 0.6, 0.1, 0.6}, first);
    // The minimum −3 and the shear 0.5 come from the first evaluation, the maximum 5 and the
    // utilisation 0.6 from the second. The absolute stress is max(3, 5) = 5.
    const PointResults expect{0.8, -3.0, 5.0, 5.0, 0.5, 0.0, 0.4, 0.6, 0.2, 0.6};
    EXPECT_EQ(p.r, expect);  // kmod and the reserved value are never touched
    // A later first evaluation replaces what an earlier call left.
    first = 0;
    Merge_Point_Stresses(p, {1.0, 2.0, 0.0, 0.0, 0.0, 0.0, 0.0}, first);
    // Folding would have kept the earlier −3; 1.0 shows that the values were copied afresh.
    EXPECT_EQ(p.r[RV_SIGMA_MIN], 1.0);
    EXPECT_EQ(p.r[RV_ETA_TOTAL], 0.0);
}

TEST(PointRecords, SteelResultsFoldIntoTheTenValues) {
    PointResults r{};
    int first = 0;
    Update_Extreme_Record(r, {-120, 80, 30, 4, 0.5, 0.6, 0.7}, first);
    Update_Extreme_Record(r, {-60, 140, 20, 5, 0.9, 0.1, 0.2}, first);
    EXPECT_EQ(r[0], -120);
    EXPECT_EQ(r[1], 140);
    // The largest magnitude moves from |−120| = 120 to 140 with the second evaluation.
    EXPECT_EQ(r[2], 140);
    EXPECT_EQ(r[3], 30);
    EXPECT_EQ(r[4], 0);  // not written
    EXPECT_EQ(r[5], 5);
    EXPECT_EQ(r[6], 0.7);  // seventh value
    EXPECT_EQ(r[7], 0.9);  // fifth
    EXPECT_EQ(r[8], 0.6);  // sixth
    // The total equals the largest of the three utilisations before it: 0.7, 0.9 and 0.6.
    EXPECT_EQ(r[9], 0.9);
}

TEST(PointRecords, DeflectionFoldsKeepTheirGroups) {
    DeflectionPointRecord side;
    side.layout = DeflectionLayout::DinRare;
    int first = 0;
    DeflectionResultValues a;
    a.w_2 = 4;
    a.w_lim_2 = 10;
    a.eta_max = 0.4;
    Update_Extreme_Record_Side(side, a, first);
    DeflectionResultValues b;
    // This flag sends the evaluation to the second group, so its 6 appears at index 4 and leaves
    // the first group's −2 and 4 alone. The second group's minimum stays 0 although only 6 was fed
    // in.
    b.flags = 0x2000;
    b.w_2 = 6;
    b.w_lim_2 = 15;
    b.eta_max = 0.3;
    Update_Extreme_Record_Side(side, b, first);  // part B starts from zero
    a.w_2 = -2;
    a.w_lim_2 = 12;
    Update_Extreme_Record_Side(side, a, first);
    EXPECT_EQ(side.Values(), (std::vector<double>{-2, 4, 12, 0, 6, 0, 0.4}));

    DeflectionPointRecord d;
    d.layout = DeflectionLayout::DinQuasi;
    first = 0;
    DeflectionResultValues c;
    c.w_2 = 5;
    c.w_lim_2 = 20;
    c.w0_2 = 3;
    c.eta_max = 0.1;
    Update_Extreme_Record_Deflection(d, c, first);
    c.w_2 = 7;
    c.w_lim_2 = 25;
    c.w0_2 = 1;
    c.eta_max = 0.05;
    Update_Extreme_Record_Deflection(d, c, first);
    // The deflections widen to 5 and 7, and the 3 gives way to 1. The limit stays at 20 although
    // 25 came later, with the smaller utilisation 0.05.
    EXPECT_EQ(d.Values(), (std::vector<double>{5, 7, 20, 1, 0.1}));
}

TEST(PointRecords, RectangleWithOpenings) {
    double a, i, ag, ig;
    Calc_Rect_Section_With_Openings(100, 200, 0, 0, 0, 0, &a, &i, &ag, &ig);
    EXPECT_DOUBLE_EQ(a, 20000);
    EXPECT_NEAR(i, 100.0 * 200 * 200 * 200 / 12, 1e-6);
    // The opening is given as area and height, so it removes 2000 · 20² / 12 ≈ 66667 from
    // 66666667, leaving 66600000. The gross area keeps its 20000.
    Calc_Rect_Section_With_Openings(100, 200, 2000, 20, 0, 0, &a, &i, &ag, &ig);
    EXPECT_DOUBLE_EQ(a, 18000);
    EXPECT_NEAR(i, 66600000, 1e-6);
    EXPECT_DOUBLE_EQ(ag, 20000);
}

TEST(PointRecords, AnOffsetOpeningIsTakenAboutTheNetCentroid) {
    // 100 x 200 less a strip of 2000 over 20 whose centre lies 50 off the
    // axis: A = 18000, z = -2000 * 50 / 18000 and
    // I = b h^3 / 12 - A2 (h2^2 / 12 + e^2) - A z^2.
    double a = 0, i = 0, ag = 0, ig = 0;
    Calc_Rect_Section_With_Openings_Offset(100, 200, 0, 0, 2000, 20, 50, &a, &i, &ag, &ig);
    const double z = -2000.0 * 50 / 18000;
    EXPECT_DOUBLE_EQ(a, 18000);
    // In numbers: 66666667 − 5066667 − 555556 ≈ 61044444, where z ≈ −5.56 is the shift of the
    // centroid away from the opening.
    EXPECT_NEAR(i, 100.0 * 200 * 200 * 200 / 12 - 2000 * (400.0 / 12 + 2500) - 18000 * z * z, 1e-3);
    EXPECT_DOUBLE_EQ(ag, 20000);
    EXPECT_NEAR(ig, 100.0 * 200 * 200 * 200 / 12, 1e-6);
    // Centred, both openings: the values of the centred form.
    double a0 = 0, i0 = 0;
    Calc_Rect_Section_With_Openings_Offset(100, 200, 1000, 40, 2000, 20, 0, &a, &i, nullptr, nullptr);
    Calc_Rect_Section_With_Openings(100, 200, 1000, 40, 2000, 20, &a0, &i0, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(a, 17000);
    EXPECT_NEAR(i, 100.0 * 200 * 200 * 200 / 12 - 1000 * 1600.0 / 12 - 2000 * 400.0 / 12, 1e-3);
    EXPECT_NEAR(i0, i, 1e-3);
}

TEST(PointRecords, ConnectorsBetweenSteelAndTimberSides) {
    struct Case {
        int a, b, kind, single, twin;
    };
    // Steel sides: U 1, L 2, plate 4; timber 3. Double-sided 25, 26, 28
    // against single-sided 31, 32, 33; 27 has no counterpart.
    for (const Case& c : {Case{1, 3, 25, 31, 25}, Case{3, 4, 28, 33, 28}, Case{2, 3, 32, 32, 26}, Case{3, 1, 33, 33, 28},
                          Case{3, 2, 27, 27, 27}, Case{3, 3, 25, 25, 25}, Case{1, 4, 26, 26, 26}, Case{0, 3, 31, 31, 31}}) {
        // Only a pairing of steel with timber changes a number: 25 between U and timber becomes
        // 31, and the inverse turns 32 between L and timber back into 26. Two timber sides, two
        // steel sides or an unknown side 0 leave it as it is.
        EXPECT_EQ(Map_Connector_By_Sides(c.a, c.b, c.kind), c.single) << c.a << " " << c.b << " " << c.kind;
        EXPECT_EQ(Map_Connector_By_Sides_Inverse(c.a, c.b, c.kind), c.twin) << c.a << " " << c.b << " " << c.kind;
    }
}

TEST(PointRecords, SteelSidesTakeSingleSidedConnectors) {
    EXPECT_EQ(Map_Fastener_Type(1, 25), 31);
    EXPECT_EQ(Map_Fastener_Type(4, 28), 33);
    EXPECT_EQ(Map_Fastener_Type(3, 25), 25);
    // Type 0 passes through unchanged even on a steel side.
    EXPECT_EQ(Map_Fastener_Type(2, 0), 0);
}
