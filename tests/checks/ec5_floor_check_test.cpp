// Floors of joists and solid timber in fire (DIN EN 1995-1-2: residual
// section from the charred sides, strengths kfi·fk, (2.1), Table 2.1) and
// I-joists against the characteristic resistances of the product.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "check_fixtures.h"
#include "checks/ec5_point_check.h"
#include "connections/conn_factors.h"
#include "materials/ijoist.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"

namespace {

struct FloorCheck : ::testing::Test {
    NadEC5Params annex;
    void SetUp() override {
        Nad_Init_EC5_Block(&annex);
        annex.kcr_rule = 2;
        Design_EC5_Nad_Params = &annex;
        Reset_Component_Settings();
        Component_Settings().section_height = 20;
        Make_Beam({4.0});
    }
    void TearDown() override {
        Design_EC5_Nad_Params = nullptr;
        Reset_Component_Settings();
        Reset_Bar_List();
    }
    Ec5PointChecker Joist() const {
        Ec5PointChecker ck;
        ck.in.variant = 2;
        ck.in.floor_kind = 2;
        ck.in.b = 10;
        ck.in.H = 20;
        ck.in.part[0] = {0, 5, 10, 20, 24, 14.5, 21, 4.0, 0, 7400, 460, 0.7, 0, 0};  // C24
        ck.in.annex = &annex;
        ck.in.fire_duration = 60;
        return ck;
    }
    PointCheckRecord Point(double M, double V) {
        PointCheckRecord p;
        p.bar = Bar_At_Index(0);
        p.x = 2.0;
        p.envelope = {0, 0, -0.5 * M, M, -V, V, 0, 0};
        return p;
    }
};

const int kSpec = 1;

PointCheckParams Fire_Params() {
    PointCheckParams p;
    p.fire_spec = &kSpec;
    p.fire_count = 1;
    return p;
}

TEST_F(FloorCheck, JoistChargedOnThreeSides) {
    Ec5PointChecker ck = Joist();
    for (int s : {1, 2, 3}) {
        ck.in.floor_fire[static_cast<std::size_t>(s)].exposed = 1;
        ck.in.floor_fire[static_cast<std::size_t>(s)].fixed_depth = 20;  // mm
    }
    PointCheckRecord p = Point(4.0, 9.0);
    PointCheckParams params = Fire_Params();
    ASSERT_EQ(ck.Check_Point(CHECK_KIND_EC5_FIRE, p, params), 1);
    // residual 6 x 18 cm; kmod,fi = γM,fi = 1, f_fi = kfi f_k with kfi 1.25
    const double sigma = 4.0 * 1000 / (6 * 18.0 * 18 / 6);
    const double tau = 1.5 * 9.0 * 1000 / (0.5 * 6 * 18 * 100);
    EXPECT_EQ(p.r[RV_KMOD], 1.0);
    EXPECT_NEAR(p.r[RV_SIGMA_MAX], sigma, 1e-9);
    EXPECT_NEAR(p.r[RV_ETA_SECTION], sigma / (1.25 * 24), 1e-9);
    EXPECT_NEAR(p.r[RV_ETA_SHEAR], tau / (1.25 * 4.0), 1e-9);
}

TEST_F(FloorCheck, ProtectedSideCharsBehindItsCladding) {
    Ec5PointChecker ck = Joist();
    ck.in.user_rate_option = 1;
    ck.in.user_rate = 0.65;
    Ec5FireSide& bottom = ck.in.floor_fire[1];
    bottom = {1, 1, 20, 40, 0.8, 2.0, 20};
    PointCheckRecord p = Point(4.0, 0.0);
    PointCheckParams params = Fire_Params();
    ASSERT_EQ(ck.Check_Point(CHECK_KIND_EC5_FIRE, p, params), 1);
    // The side's t_f, t_ch, k2 and k3 reach the charring function.
    const double d = Calc_Effective_Charring_Depth(0.65, 60, 40, 20, 0.8, 2.0) / 10;  // cm
    const double unprotected = (0.65 * 60 + 7) / 10;
    EXPECT_LT(d, unprotected);
    const double h = 20 - d;
    EXPECT_NEAR(p.r[RV_SIGMA_MAX], 4.0 * 1000 / (10 * h * h / 6), 1e-6);  // dimensions pass as floats
}

// DIN EN 1995-1-2 3.4.3.2 to 3.4.3.4 and 4.2.2 for a fire longer than t_a:
// k2·β from t_ch until the board fails at t_f, k3·β until the char depth
// reaches 25 mm at t_a by (3.9), then β; d_ef adds d0 = 7 mm (k0 = 1, t ≥ 20).
double Protected_Depth_Hand(double beta, double t, double t_ch, double t_f, double k2, double k3) {
    const double at_failure = k2 * beta * (t_f - t_ch);
    const double t_a = t_f + (25 - at_failure) / (k3 * beta);
    return 25 + beta * (t - t_a) + 7;
}

struct BoardCase {
    const char* name;
    double stored_k2;  // as the fire page keeps it
    double k2;         // what the check must take
};
void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.name; }

class FloorBoard : public FloorCheck, public ::testing::WithParamInterface<BoardCase> {};

// The bottom of a joist floor behind a board: t_ch = 20, t_f = 30 min entered
// apart, 60 minutes at β = 0.65 mm/min. A 15 mm gypsum board type F has
// k2 = 1 − 0.018·15 = 0.73 by (3.7): d_ef = 41.37 mm instead of 42.25 mm.
TEST_P(FloorBoard, SideK2FromTheSettingsSlowsCharringBehindTheBoard) {
    const BoardCase& c = GetParam();
    ComponentSettings& cs = Component_Settings();
    cs.fire_exposure[0] = {0, 1, 0, 0};
    cs.fire_exposure[1] = {0, 1, 0, 0};  // protected
    cs.fire_exposure[2] = {0, 1, 0, 0};  // t_f entered apart from t_ch
    cs.fire_durations_2[1] = 20;
    cs.fire_durations_3[1] = 30;
    cs.fire_durations_4[1] = c.stored_k2;
    cs.fire_rates[1] = 2.0;
    Ec5PointChecker ck = Joist();
    ck.in.floor_fire = Point_Check_Inputs(cs).floor_fire;
    EXPECT_DOUBLE_EQ(ck.in.floor_fire[1].k2, c.k2);
    ck.in.user_rate_option = 1;
    ck.in.user_rate = 0.65;
    PointCheckRecord p = Point(4.0, 0.0);
    PointCheckParams params = Fire_Params();
    ASSERT_EQ(ck.Check_Point(CHECK_KIND_EC5_FIRE, p, params), 1);
    const double d_ef = Protected_Depth_Hand(0.65, 60, 20, 30, c.k2, 2.0);
    const double h = 20 - d_ef / 10;  // cm
    EXPECT_NEAR(p.r[RV_SIGMA_MAX], 4.0 * 1000 / (10 * h * h / 6), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Boards, FloorBoard,
                         ::testing::Values(BoardCase{"Gypsum15mm", 0.73, 0.73}, BoardCase{"NoInsulation", 1.0, 1.0},
                                           BoardCase{"AboveOneHeldAtOne", 30.0, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloorCheck, SectionChargedThroughFails) {
    Ec5PointChecker ck = Joist();
    for (int s : {2, 3}) {
        ck.in.floor_fire[static_cast<std::size_t>(s)].exposed = 1;
        ck.in.floor_fire[static_cast<std::size_t>(s)].fixed_depth = 60;  // 12 cm off a 10 cm joist
    }
    PointCheckRecord p = Point(0.5, 0.5);
    PointCheckParams params = Fire_Params();
    ASSERT_EQ(ck.Check_Point(CHECK_KIND_EC5_FIRE, p, params), 1);
    EXPECT_EQ(p.r[RV_ETA_TOTAL], FAILED_UTILISATION);
}

TEST_F(FloorCheck, IJoistAgainstItsMomentResistance) {
    const I_Joist_Table* t = I_Joist_Table_Of_Type(-13);
    ASSERT_TRUE(t);
    const int index = Find_I_Joist_Product(*t, 200, 45);  // M_R,k = 7.81 kNm
    ASSERT_GE(index, 0);
    Ec5PointChecker ck = Joist();
    ck.in.part[0].type = -13;
    ck.in.part[0].grade = index;
    PointCheckRecord p = Point(3.0, 1.0);
    PointCheckParams params;
    params.gamma_m = 1.3;
    params.duration_class = 2;  // kmod of solid timber 0.8
    ASSERT_EQ(ck.Check_Point(CHECK_KIND_EC5_ULS, p, params), 1);
    EXPECT_NEAR(p.r[RV_ETA_STABILITY], 3.0 * 1.3 / (7.81 * 0.8), 1e-12);  // 0.624
    EXPECT_NEAR(p.r[RV_ETA_STABILITY], 0.624, 1e-3);
}

}  // namespace
