// The fastener-group check at condition points: row distances, row forces
// and their angle to the grain against hand values, the capacity at that
// angle against DIN EN 1995-1-1 (8.6) with f_h,alpha of (8.31)-(8.33)
// computed here, the failed cases, the state the bar is left in, and the
// memo of capacities against recomputation.
#include "checks/fastener_group_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "check_fixtures.h"
#include "checks/bar_connections.h"
#include "checks/point_records.h"
#include "materials/fastener_catalogue.h"
#include "model/norm.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "nad/nad_ec5.h"

namespace {

// Bolt M12 (f_u 600, not fitted: embedding of the 13 mm hole) through a
// 40 mm C24 board into a 100 mm C24 beam, single shear, both members at
// alpha to the grain: min of (8.6) a-f with beta = 1, factors 1.05 and 1.15.
double Bolt_Rk_kN(double alpha_deg) {
    const double d = 12, de = 13, t1 = 40, t2 = 100;
    const double fh0 = 0.082 * (1 - 0.01 * de) * 350;               // (8.32)
    const double k90 = 1.35 + 0.015 * de;                            // (8.33) softwood
    const double s = std::sin(alpha_deg * kPi / 180), c = std::cos(alpha_deg * kPi / 180);
    const double fh = fh0 / (k90 * s * s + c * c);                   // (8.31)
    const double My = 0.3 * 600 * std::pow(d, 2.6);                  // (8.30)
    const double a = fh * t1 * d, r = t2 / t1;
    const double modes[] = {a, fh * t2 * d, a / 2 * (std::sqrt(1 + 2 * (1 + r + r * r) + r * r) - (1 + r)),
                            1.05 * a / 3 * (std::sqrt(4 + 12 * My / (fh * d * t1 * t1)) - 1),
                            1.05 * fh * t2 * d / 3 * (std::sqrt(4 + 12 * My / (fh * d * t2 * t2)) - 1),
                            1.15 * std::sqrt(2 * My * fh * d)};
    double rk = 1e300;
    for (const double m : modes) rk = std::min(rk, m);
    return rk / 1000;
}

struct FastenerGroupTest : ::testing::Test {
    NadEC5Params annex;
    BeamBar* bar = nullptr;
    void SetUp() override {
        Nad_Init_EC5_Block(&annex);
        Design_EC5_Nad_Params = &annex;
        Reset_Component_Settings();
        Init_Dowel_Bolt_Diameters();
        ComponentSettings& c = Component_Settings();
        c.Design_Norm = NORM_EC5;
        c.Component_Variant = VARIANT_REINFORCED_BEAM;
        c.material_type = {0, 0, 0};
        c.grade = {5, 5, 5};  // C24
        c.section_width = 10;
        Result_Availability() = ResultAvailability{};
        Result_Availability().left_present = 1;
        Make_Beam({3.0});
        bar = Bar_List_State().Beam_Bar_List.front().get();
        bar->element = std::make_shared<TimberElement>();
        TimberElement& e = *bar->element;
        e.left.kind = REINF_TIMBER;
        e.left.material_type = 0;
        e.left.profile_index = 5;
        e.left.b = 4;
        e.fastener_kind = kBolt;
        e.d = 12;
        e.l = e.lef_fastener = 200;
        e.calc_method = 1;
        e.bolt_steel_grade = -1;
        e.rows = 1;
        e.a2 = 50;
        Enable_Fastener_Group_Memo(true);
    }
    void TearDown() override {
        Design_EC5_Nad_Params = nullptr;
        Reset_Bar_List();
        Result_Availability() = ResultAvailability{};
        Reset_Component_Settings();
    }
    ConditionPointRecord Point(double V, double M) const {
        ConditionPointRecord r;
        r.bar = bar;
        r.x = 1.0;
        r.side = SIDE_LEFT;
        r.envelope = {-V / 2, V, -M, M / 3};
        r.r = {7, 7, 7, 7};  // stale values the check replaces
        return r;
    }
    static PointCheckParams Params(double kmod) {
        PointCheckParams p;
        p.gamma_m = 1.3;
        p.kmod = kmod;
        return p;
    }
};

TEST(FastenerRows, DistancesFromTheCentreOfTheGroup) {
    struct Case {
        int n;
        std::vector<double> r;
    };
    for (const Case& c : {Case{1, {}}, Case{2, {25}}, Case{3, {50}}, Case{4, {25, 75}}, Case{5, {50, 100}},
                          Case{8, {25, 75, 125, 175}}}) {
        double r[8] = {};
        const int k = Fastener_Row_Distances(c.n, 50, r, 8);
        ASSERT_EQ(k, static_cast<int>(c.r.size())) << c.n;
        for (int i = 0; i < k; ++i) EXPECT_DOUBLE_EQ(r[i], c.r[static_cast<std::size_t>(i)]) << c.n;
    }
}

// One row: u = V gamma_M / (kmod Rk,90).
TEST_F(FastenerGroupTest, OneRowAgainstTheCapacityAtNinetyDegrees) {
    ConditionPointRecord r = Point(10, 5);
    ASSERT_EQ(Nchw1052_Check_Fastener_Group(CHECK_KIND_EC5_ULS, &r, Params(0.9), 0), 1);
    const double u = 10 * 1.3 / 0.9 / Bolt_Rk_kN(90);
    EXPECT_NEAR(r.r[0], 0.9, 1e-12);
    EXPECT_NEAR(r.r[1], u, 1e-9);
    EXPECT_EQ(r.r[2], 0);
    EXPECT_NEAR(r.r[3], u, 1e-9);
    // V at half the capacity (10 kN against 20 kN): u = 0.5 * 1.3 / 0.9 = 0.7222.
    ConditionPointRecord h = Point(Bolt_Rk_kN(90) / 2, 0);
    Nchw1052_Check_Fastener_Group(CHECK_KIND_EC5_ULS, &h, Params(0.9), 0);
    EXPECT_NEAR(h.r[3], 0.72222, 1e-5);
    ConnectionCapacity cap;
    ASSERT_EQ(Nchw1052_Get_Connection_Capacity(SIDE_LEFT, 0, bar, 90, &cap), 1);
    EXPECT_NEAR(cap.Rk, Bolt_Rk_kN(90), 1e-9);
    EXPECT_EQ(cap.flags, CAPACITY_FLAG_BASE);
    EXPECT_EQ(cap.second, 0);
}

// Four rows at a = 50 mm, V = 12 kN, M = 2 kNm: rows at 25 and 75 mm carry
// J = r M / sum(2 r^2) = 4 and 12 kN along the grain and F = V/4 = 3 kN
// across it, at 36.87 and 14.04 degrees; the outer row is evaluated last.
TEST_F(FastenerGroupTest, RowForcesAndTheirAngles) {
    bar->element->rows = 4;
    ConditionPointRecord r = Point(12, 2);
    ASSERT_EQ(Nchw1052_Check_Fastener_Group(CHECK_KIND_EC5_ULS, &r, Params(0.8), 0), 1);
    const double f = 1.3 / 0.8;
    const double a_in = std::atan2(3.0, 4.0) * 180 / kPi, a_out = std::atan2(3.0, 12.0) * 180 / kPi;
    const double u_in = 5 * f / Bolt_Rk_kN(a_in), u_out = std::sqrt(153.0) * f / Bolt_Rk_kN(a_out);
    EXPECT_NEAR(r.r[1], u_out, 1e-9);
    EXPECT_NEAR(r.r[3], std::max(u_in, u_out), 1e-9);
    // Governing copies at the governing row's angle; the bar back at 90°.
    const BarConnectionSlots& s = bar->element->connections;
    EXPECT_NEAR(s.governing_left.input.alpha_1, u_out > u_in ? a_out : a_in, 1e-9);
    EXPECT_DOUBLE_EQ(s.left.input.alpha_1, 90);
    EXPECT_NEAR(s.left.result.Rk_sum / 1000, Bolt_Rk_kN(90), 1e-9);

    // Without a moment every row takes the 90° capacity.
    ConditionPointRecord q = Point(12, 0);
    Nchw1052_Check_Fastener_Group(CHECK_KIND_EC5_ULS, &q, Params(0.8), 1);
    EXPECT_NEAR(q.r[3], 3 * f / Bolt_Rk_kN(90), 1e-9);
}

// Nails on alternating sides carry twice the joint's V and M; from both
// sides not.
TEST_F(FastenerGroupTest, NailsOnAlternatingSidesDoubleTheForces) {
    TimberElement& e = *bar->element;
    e.fastener_kind = kNail;
    e.d = 4;
    e.l = e.lef_fastener = 100;
    e.rows = 3;
    double u[2] = {};
    for (int option : {0, 1}) {
        e.layout_int = option;
        ConditionPointRecord r = Point(6, 0);  // M = 0: the angle stays 90°
        ASSERT_EQ(Nchw1052_Check_Fastener_Group(CHECK_KIND_EC5_ULS, &r, Params(0.9), 0), 1);
        u[option] = r.r[3];
    }
    EXPECT_GT(u[1], 0);
    EXPECT_NEAR(u[0], 2 * u[1], 1e-12);
}

// kmod 0 or a capacity that is not positive fail the point with 99; a side
// that is not available is not checked and its record stays.
TEST_F(FastenerGroupTest, FailedAndUncheckedPoints) {
    ConditionPointRecord r = Point(10, 1);
    ASSERT_EQ(Nchw1052_Check_Fastener_Group(CHECK_KIND_EC5_ULS, &r, Params(0.0), 0), 1);
    EXPECT_EQ(r.r[0], 0);
    EXPECT_EQ(r.r[1], FAILED_UTILISATION);
    EXPECT_EQ(r.r[3], FAILED_UTILISATION);

    bar->element->left.b = 1.0;  // 10 mm board: the connection design refuses it under DIN 1052
    Component_Settings().Design_Norm = NORM_DIN1052;
    Design_EC5_Nad_Params = nullptr;
    r = Point(10, 1);
    ASSERT_EQ(Nchw1052_Check_Fastener_Group(CHECK_KIND_DIN_ULS, &r, Params(0.9), 0), 1);
    EXPECT_NE(bar->element->connections.left.code, 0);
    EXPECT_EQ(r.r[3], FAILED_UTILISATION);

    r = Point(10, 1);
    r.side = SIDE_RIGHT;
    EXPECT_EQ(Nchw1052_Check_Fastener_Group(CHECK_KIND_DIN_ULS, &r, Params(0.9), 0), 0);
    EXPECT_EQ(r.r[3], 7);
    EXPECT_EQ(Nchw1052_Get_Connection_Capacity(1, 0, bar, 90, nullptr), 0);
}

// The memo answers with the capacities a new design gives: the same
// records and governing copies over a run of points, collectives and
// classes, with and without it.
TEST_F(FastenerGroupTest, MemoGivesTheResultsOfRecomputation) {
    bar->element->rows = 5;
    struct Out {
        std::vector<ConditionPointRecord> records;
        std::vector<double> governing;
    };
    auto run = [&](bool memo) {
        Enable_Fastener_Group_Memo(memo);
        Out o;
        for (double kmod : {0.6, 0.8, 0.9})
            for (int j = 0; j < 6; ++j) {
                ConditionPointRecord r = Point(4.0 + j, 0.5 * (j % 3));
                Nchw1052_Check_Fastener_Group(CHECK_KIND_EC5_ULS, &r, Params(kmod), j);
                o.records.push_back(r);
                const auto& g = bar->element->connections.governing_left;
                o.governing.push_back(g.input.alpha_1);
                o.governing.push_back(g.result.Rk_sum);
                o.governing.push_back(bar->element->connections.left.input.alpha_1);
            }
        return o;
    };
    const Out with = run(true);
    const FastenerGroupMemoStats stats = Fastener_Group_Memo_Stats();
    const Out without = run(false);
    EXPECT_GT(stats.hits, stats.misses);
    ASSERT_EQ(with.records.size(), without.records.size());
    for (std::size_t k = 0; k < with.records.size(); ++k)
        for (std::size_t v = 0; v < 4; ++v) EXPECT_EQ(with.records[k].r[v], without.records[k].r[v]) << k << " " << v;
    EXPECT_EQ(with.governing, without.governing);
}

}  // namespace
