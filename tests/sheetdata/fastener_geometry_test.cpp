// Fastener rows in the joints of built-up sections and the net section
// values, against areas, second moments and depths worked out by hand.

#include "sheetdata/fastener_geometry.h"

#include <gtest/gtest.h>

#include <array>

#include "model/settings.h"
#include "nad/nad_ec5.h"
#include "sheetdata/section_values.h"
#include "sheetdata/segment_values.h"

namespace {

class FastenerGeometryTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        Design_EC5_Nad_Params = nullptr;
        Reset_Component_Settings();
        Reset_Segment_Sheet_Values();
    }
    // A built-up section of kind `kind` with its part values derived.
    static void Section(int kind, std::array<double, 3> b, std::array<double, 3> h, std::array<double, 3> bef) {
        ComponentSettings& c = Component_Settings();
        c.Component_Variant = VARIANT_BUILT_UP;
        c.section_kind = kind;
        c.part_width = b;
        c.part_height = h;
        c.part_effective_width = bef;
        Calc_Section_Values();
    }
    static TimberElement Fastener(int kind, int section_kind) {
        TimberElement e;
        e.fastener_kind = kind;
        e.doubling = section_kind;
        return e;
    }
};

// Parallel-axis removal of holes of area x at depths z from a part of area
// a and second moment i about its centroid: second moment about the new
// centroid.
double Net_Inertia(double a, double i, std::initializer_list<std::pair<double, double>> holes) {
    double area = a, moment = 0, about_axis = i;
    for (auto [x, z] : holes) {
        area -= x;
        moment -= x * z;
        about_axis -= x * z * z;
    }
    const double zc = moment / area;
    return about_axis - area * zc * zc;
}

TEST_F(FastenerGeometryTest, SingleRectangle) {
    Section(0, {12, 0, 0}, {30, 0, 0}, {11, 0, 0});
    TimberElement e = Fastener(0, 0);
    JointedSection r;
    Calc_Fastener_Geometry(&e, r, 0.4, 9, 3, 2, 0);
    EXPECT_EQ(r.second_width[0], 11);
    EXPECT_EQ(r.part_depth[0], 15);
    EXPECT_EQ(r.centroid_depth, 15);
    EXPECT_NEAR(r.modulus[0], 12 * 30 * 30 / 6.0, 1e-9);
    EXPECT_EQ(r.row_count, (std::array<int, 4>{0, 0, 0, 0}));
}

// An I section with dowels of 12 mm: through the whole height, alternate
// rows, two joints crossed; vertical rows leave the second moments.
TEST_F(FastenerGeometryTest, DowelsThroughAnISection) {
    Section(5, {10, 20, 16}, {30, 6, 8}, {10, 18, 14});
    TimberElement e = Fastener(29, 5);
    JointedSection r;
    Calc_Fastener_Geometry(&e, r, 1.2, 5, 6, 2, 1);
    const double a0 = 300, a1 = 6 * 18, a2 = 8 * 14;
    EXPECT_EQ(r.row_count, (std::array<int, 4>{1, 0, 1, 0}));
    // Row 0 from below (list 3), row 1 from above (list 1), l = 44 cm.
    const FastenerRow& below = r.rows[2][0];
    EXPECT_EQ(below.orientation, 0);
    EXPECT_EQ(below.joints, 2);
    EXPECT_NEAR(below.y_start, -3, 1e-12);
    EXPECT_NEAR(below.z_start, 4, 1e-12);
    EXPECT_NEAR(below.z_end, 4 - 44, 1e-12);
    const FastenerRow& above = r.rows[0][0];
    EXPECT_NEAR(above.y_start, 3, 1e-12);
    EXPECT_NEAR(above.z_end, 44 - 3, 1e-12);
    // Holes d·t: part 1 1.2·6, part 2 1.2·8, part 0 twice 1.2·30.
    EXPECT_NEAR(r.net_area[0], a0 - 2 * 1.2 * 30, 1e-9);
    EXPECT_NEAR(r.net_area[1], a1 - 1.2 * 6, 1e-9);
    EXPECT_NEAR(r.net_area[2], a2 - 1.2 * 8, 1e-9);
    EXPECT_NEAR(r.gross_area[1], a1, 1e-9);
    EXPECT_NEAR(r.inertia[0], 10 * 27000 / 12.0, 1e-9);
    EXPECT_NEAR(r.modulus[2], 2 * (16 * 512 / 12.0) / 8, 1e-9);
    EXPECT_NEAR(r.part_depth[2], 40, 1e-12);
    EXPECT_NEAR(r.centroid_depth, (3 * a1 + 21 * a0 + 40 * a2) / (a0 + a1 + a2), 1e-9);
}

// Bolts across a web with flange pieces on both sides: 18 cm long whatever
// was entered; holes leave the second moments at their depths.
TEST_F(FastenerGeometryTest, BoltsAcrossWebAndFlangePieces) {
    Section(4, {10, 4, 0}, {30, 20, 0}, {10, 4, 0});
    TimberElement e = Fastener(30, 4);
    JointedSection r;
    Calc_Fastener_Geometry(&e, r, 1.2, 50, 8, 2, 1);
    ASSERT_EQ(r.row_count, (std::array<int, 4>{1, 1, 0, 0}));
    const FastenerRow& right = r.rows[1][0];  // row 0 from the right
    EXPECT_EQ(right.orientation, 1);
    EXPECT_EQ(right.joints, 2);
    EXPECT_NEAR(right.y_start, 2, 1e-12);
    EXPECT_NEAR(right.y_end, 2 - 18, 1e-12);
    EXPECT_NEAR(right.z_start, -4, 1e-12);
    // Bolt holes (d + 1 mm)·t: flange pieces t = 8 cm, web t = 10 cm.
    const double x1 = 1.3 * 8, x0 = 1.3 * 10;
    const double a1 = 2 * 4 * 20.0, i1 = 2 * 4 * 8000 / 12.0, i0 = 10 * 27000 / 12.0;
    EXPECT_NEAR(r.net_area[1], a1 - 2 * x1, 1e-9);
    EXPECT_NEAR(r.net_area[0], 300 - 2 * x0, 1e-9);
    EXPECT_NEAR(r.inertia[1], Net_Inertia(a1, i1, {{x1, -4}, {x1, 4}}), 1e-9);
    EXPECT_NEAR(r.inertia[0], Net_Inertia(300, i0, {{x0, 5 + 4}, {x0, 5 - 4}}), 1e-9);
    EXPECT_NEAR(r.modulus[0], 2 * r.inertia[0] / 30, 1e-9);
    EXPECT_NEAR(r.centroid_depth, (15 * 300 + 10 * a1) / (300 + a1), 1e-9);
}

// Two stacked parts: one row at the centroid, from below, one joint even for
// a long fastener; nails without predrilling below 6 mm make no holes.
TEST_F(FastenerGeometryTest, StackedPartsFromBelow) {
    Section(1, {12, 12, 0}, {20, 10, 0}, {12, 12, 0});
    TimberElement e = Fastener(0, 1);
    JointedSection r;
    Calc_Fastener_Geometry(&e, r, 0.5, 40, 3, 1, 1);
    ASSERT_EQ(r.row_count, (std::array<int, 4>{0, 0, 1, 0}));
    EXPECT_EQ(r.rows[2][0].joints, 1);
    EXPECT_EQ(r.rows[2][0].y_start, 0);
    EXPECT_NEAR(r.rows[2][0].z_end, 10 - 40, 1e-12);
    EXPECT_NEAR(r.net_area[0], 240, 1e-12);
    // Predrilled under DIN 1052: 0.9·d·t, part 0 t = h0, part 1 t = min(h1, l − h0).
    Component_Settings().Design_Norm = NORM_DIN1052;
    e.predrilled = 1;
    Calc_Fastener_Geometry(&e, r, 0.5, 25, 3, 1, 1);
    EXPECT_NEAR(r.net_area[0], 240 - 0.9 * 0.5 * 20, 1e-9);
    EXPECT_NEAR(r.net_area[1], 120 - 0.9 * 0.5 * 5, 1e-9);
    EXPECT_NEAR(r.part_depth[0], 20, 1e-12);
}

// Twin webs between flanges: two entries per row, the record holds both webs.
TEST_F(FastenerGeometryTest, TwinWebsGetAnEntryEach) {
    Section(7, {6, 30, 30}, {40, 8, 8}, {6, 30, 30});
    TimberElement e = Fastener(1, 7);  // staples, both sides
    JointedSection r;
    Calc_Fastener_Geometry(&e, r, 0.2, 10, 4, 1, 1);
    EXPECT_EQ(r.width[0], 12);
    ASSERT_EQ(r.row_count, (std::array<int, 4>{1, 1, 1, 1}));
    EXPECT_NEAR(r.rows[0][0].y_start, (6 - 30) / 2.0, 1e-12);
    EXPECT_NEAR(r.rows[1][0].y_start, (30 - 6) / 2.0, 1e-12);
    EXPECT_EQ(r.rows[0][0].joints, 1);
}

// Flange pieces beside the web at top and bottom, both sides: per row the
// lists 1, 3, 2, 4; kind 8 measures from the inner part shifted by the board.
TEST_F(FastenerGeometryTest, SideBySideLevels) {
    Section(6, {10, 4, 5}, {40, 12, 10}, {10, 4, 5});
    TimberElement e = Fastener(0, 6);
    JointedSection r;
    Calc_Fastener_Geometry(&e, r, 0.4, 12, 4, 2, 1);
    EXPECT_EQ(r.row_count, (std::array<int, 4>{2, 2, 2, 2}));
    EXPECT_NEAR(r.rows[0][0].y_start, -2, 1e-12);
    EXPECT_NEAR(r.rows[0][0].y_end, -2 + 12, 1e-12);
    EXPECT_NEAR(r.rows[2][0].z_start, 2, 1e-12);  // lower level mirrored: w(0) = +2
    EXPECT_EQ(r.rows[0][0].joints, 1);            // 10 + 4 is not below 12
    EXPECT_NEAR(r.part_depth[2], 35, 1e-12);

    Section(8, {6, 20, 20}, {40, 10, 10}, {6, 20, 20});
    e = Fastener(29, 8);
    Calc_Fastener_Geometry(&e, r, 1.6, 5, 6, 1, 0);
    EXPECT_EQ(r.width[0], 12);
    // One row, alternate: on the second side only; dowels through b1 + 2 b0.
    ASSERT_EQ(r.row_count, (std::array<int, 4>{0, 1, 0, 1}));
    EXPECT_NEAR(r.rows[1][0].y_start, 16, 1e-12);
    EXPECT_NEAR(r.rows[1][0].y_end, 16 - 32, 1e-12);
    EXPECT_EQ(r.rows[1][0].joints, 2);
}

TEST_F(FastenerGeometryTest, GluedAndUnknownKindsMakeNoRows) {
    Section(5, {10, 20, 16}, {30, 6, 8}, {10, 18, 14});
    TimberElement e = Fastener(-1, 5);
    JointedSection r;
    Calc_Fastener_Geometry(&e, r, 1.2, 5, 6, 4, 1);
    EXPECT_EQ(r.row_count, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(r.net_area[0], r.gross_area[0]);
    EXPECT_NEAR(r.modulus[1], 120, 1e-9);

    // Without an element, the working copy's values are taken; a section
    // kind outside 0 to 8 leaves parts 0 and 1 only.
    Segment_Sheet_Values().current_kind = 29;
    Segment_Sheet_Values().element.doubling = 12;
    JointedSection other;
    Calc_Fastener_Geometry(nullptr, other, 1.2, 5, 6, 4, 1);
    EXPECT_EQ(other.height[1], 6);
    EXPECT_EQ(other.height[2], 0);
    EXPECT_EQ(other.row_count, (std::array<int, 4>{0, 0, 0, 0}));

    // With an element, its inputs go into the working copy.
    TimberElement bolt = Fastener(30, 2);
    bolt.predrilled = 1;
    Calc_Fastener_Geometry(&bolt, other, 1.2, 5, 6, 1, 1);
    EXPECT_EQ(Segment_Sheet_Values().current_kind, 30);
    EXPECT_EQ(Segment_Sheet_Values().element.doubling, 2);
    EXPECT_EQ(Segment_Sheet_Values().element.predrilled, 1);

    // More than ten rows fill no list beyond ten.
    Calc_Fastener_Geometry(&bolt, other, 1.2, 5, 1, 40, 1);
    EXPECT_EQ(other.row_count, (std::array<int, 4>{10, 0, 10, 0}));
}

}  // namespace
