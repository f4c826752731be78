// The connections of a bar: which joints a bar gets and with how many shear
// planes, the members and thicknesses handed to the joint design, the hole
// values, and the characteristic capacity of a built-up joint against
// DIN EN 1995-1-1 (8.6) computed here.
#include "checks/bar_connections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calc/bar_input.h"
#include "check_fixtures.h"
#include "checks/builtup_check.h"
#include "checks/builtup_joint_capacity.h"
#include "checks/din_builtup_check.h"
#include "checks/check_runs.h"
#include "checks/utilisation_rows.h"
#include "materials/fastener_catalogue.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "nad/nad_ec5.h"

namespace {

constexpr int kSoftwood = 0, kC24 = 5;  // rho_k 350
constexpr int kSteelPlate = 12;

struct BarConnectionsTest : ::testing::Test {
    NadEC5Params annex;
    TimberElement e;
    void SetUp() override {
        Nad_Init_EC5_Block(&annex);
        Reset_Component_Settings();
        Init_Dowel_Bolt_Diameters();
        Use_EC5(true);
        ComponentSettings& c = Component_Settings();
        c.material_type = {kSoftwood, kSoftwood, kSoftwood};
        c.grade = {kC24, kC24, kC24};
        c.section_width = 10;
        e.fastener_kind = kBolt;
        e.d = 12;
        e.l = 200;
        e.lef_fastener = 200;
        e.fu_k = 400;
        e.calc_method = 1;
        e.bolt_steel_grade = -1;
    }
    void TearDown() override {
        Design_EC5_Nad_Params = nullptr;
        Reset_Component_Settings();
    }
    void Use_EC5(bool ec5) {
        Design_EC5_Nad_Params = ec5 ? &annex : nullptr;
        Component_Settings().Design_Norm = ec5 ? NORM_EC5 : NORM_DIN1052;
    }
    static void Timber_Side(ReinforcementSide& s, double thickness_cm) {
        s.kind = REINF_TIMBER;
        s.material_type = kSoftwood;
        s.profile_index = kC24;
        s.b = thickness_cm;
        s.h = 20;
    }
};

TEST_F(BarConnectionsTest, ReinforcementJointsAndTheirShearPlanes) {
    // Neither side: nothing designed.
    EXPECT_EQ(Calc_Bar_Connections(e, 90, nullptr, nullptr), 0);

    // Left only: one joint, one shear plane; the right slot keeps what it held.
    Timber_Side(e.left, 4);
    e.connections.right.input.t1 = 123;
    ASSERT_EQ(Calc_Bar_Connections(e, 90, nullptr, nullptr), 1);
    const ConnectionInput& left = e.connections.left.input;
    EXPECT_EQ(e.connections.left.code, 0);
    EXPECT_EQ(left.shear_planes, 1);
    EXPECT_EQ(left.fastener_kind, kBolt);
    EXPECT_DOUBLE_EQ(left.t1, 40);
    EXPECT_DOUBLE_EQ(left.t2, 100);
    EXPECT_DOUBLE_EQ(left.alpha_1, 90);
    EXPECT_DOUBLE_EQ(left.alpha_2, 90);
    EXPECT_EQ(left.service_class_1, 1);  // first service class, index 0
    EXPECT_EQ(left.service_class_2, 1);
    EXPECT_DOUBLE_EQ(left.f_uk, 600);  // bolts: 600 whatever the element holds
    EXPECT_DOUBLE_EQ(left.gamma_M_steel, 1.1);
    EXPECT_DOUBLE_EQ(e.connections.right.input.t1, 123);
    EXPECT_GT(e.connections.left.result.Rk, 0);

    // Both sides with bolts: two planes in both; with nails one.
    Timber_Side(e.right, 4);
    ASSERT_EQ(Calc_Bar_Connections(e, 30, nullptr, nullptr), 1);
    EXPECT_EQ(e.connections.left.input.shear_planes, 2);
    EXPECT_EQ(e.connections.right.input.shear_planes, 2);
    EXPECT_DOUBLE_EQ(e.connections.right.input.alpha_1, 30);
    e.fastener_kind = kNail;
    e.d = 4;
    e.l = 100;
    Calc_Bar_Connections(e, 90, nullptr, nullptr);
    EXPECT_EQ(e.connections.left.input.shear_planes, 1);
    EXPECT_EQ(e.connections.right.input.shear_planes, 1);

    // Staples between two reinforcements: two planes under DIN 1052, one
    // under DIN EN 1995.
    e.fastener_kind = kStaple;
    e.d = 1.5;
    e.l = 60;
    e.fu_k = 800;
    Calc_Bar_Connections(e, 90, nullptr, nullptr);
    EXPECT_EQ(e.connections.left.input.shear_planes, 1);
    EXPECT_DOUBLE_EQ(e.connections.left.input.f_uk, 800);  // staples keep the element's f_u,k
    Use_EC5(false);
    Calc_Bar_Connections(e, 90, nullptr, nullptr);
    EXPECT_EQ(e.connections.left.input.shear_planes, 2);
    EXPECT_EQ(e.connections.left.input.service_class_1, 1);
}

// The stainless flag reaches the joint only under DIN EN 1995.
TEST_F(BarConnectionsTest, StainlessSteelOnlyUnderEc5) {
    Timber_Side(e.left, 4);
    e.fastener_steel = 1;
    e.connections.left.input.stainless = 0;
    Use_EC5(false);
    Calc_Bar_Connections(e, 90, nullptr, nullptr);
    EXPECT_EQ(e.connections.left.input.stainless, 0);
    Use_EC5(true);
    Calc_Bar_Connections(e, 90, nullptr, nullptr);
    EXPECT_EQ(e.connections.left.input.stainless, 1);
}

// Hole values: a bolt in its 13 mm hole through a 40 mm board and a 100 mm
// main beam (area (d + 1) t); a timber main beam never gets a hole
// diameter, a steel plate side gets its bolt hole.
TEST_F(BarConnectionsTest, HoleValues) {
    Timber_Side(e.left, 4);
    Calc_Bar_Connections(e, 90, nullptr, nullptr);
    const auto& h = e.connections.left.result.caller_values;
    EXPECT_DOUBLE_EQ(h[HOLE_AREA_MAIN], 13.0 * 100);
    EXPECT_DOUBLE_EQ(h[HOLE_AREA_SIDE], 13.0 * 40);
    EXPECT_DOUBLE_EQ(h[HOLE_D_MAIN], 0);
    EXPECT_DOUBLE_EQ(h[HOLE_D_SIDE], 0);

    e.left.kind = REINF_PLATE;
    e.left.material_type = kSteelPlate;
    e.left.b = 1.0;
    e.bolt_diameter_index = 3;  // 12 mm in the built-in bolt list
    e.type_index = 3;
    Calc_Bar_Connections(e, 90, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(h[HOLE_D_MAIN], 0);
    EXPECT_DOUBLE_EQ(h[HOLE_D_SIDE], 13.0);
    EXPECT_DOUBLE_EQ(h[HOLE_AREA_SIDE], 13.0 * 10);
}

// Section kind 4 (flange pieces beside the web): b1 = 4 cm, b0 = 10 cm and
// d = 6 mm take two shear planes from a fastener length of
// 40 + 100 + 4 d = 164 mm; 163 mm gives one.
TEST_F(BarConnectionsTest, BuiltUpShearPlanesBySideBySideParts) {
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_BUILT_UP;
    c.section_kind = 4;
    c.part_width = {10, 4, 0};
    c.part_height = {30, 10, 0};
    e.fastener_kind = kNail;
    e.d = 6;
    for (const double l : {164.0, 163.0}) {
        e.l = e.lef_fastener = l;
        int p1 = -1, p2 = -1;
        const int r = NchwEC5_Calc_Bar_Connections(e, 90, &p1, &p2);
        EXPECT_EQ(p1, l > 163.5 ? 2 : 1) << l;
        EXPECT_EQ(p2, -1) << l;  // kind 4 has one joint
        EXPECT_EQ(r, e.connections.joint_1.code != 0 ? e.connections.joint_1.code : 1) << l;
        EXPECT_DOUBLE_EQ(e.connections.joint_1.input.t1, 40) << l;
        EXPECT_DOUBLE_EQ(e.connections.joint_1.input.t2, 100) << l;
        EXPECT_DOUBLE_EQ(e.connections.joint_1.input.alpha_1, 0) << l;
    }
    c.section_kind = 0;
    EXPECT_EQ(NchwEC5_Calc_Bar_Connections(e, 90, nullptr, nullptr), 0);
}

// An I section (kind 5) of glued-on flanges nailed from above: joint 1
// joins flange 1 (its height) to the web, joint 2 flange 2; one fastener of
// each carries Rk of DIN EN 1995-1-1 (8.6) with f_h,k = 0.082 rho_k d^-0.3
// (8.15), M_y,Rk = 0.3 f_u d^2.6 (8.14), t2 the point-side penetration.
TEST_F(BarConnectionsTest, BuiltUpJointCapacity) {
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_BUILT_UP;
    c.section_kind = 5;
    c.part_width = {6, 12, 12};
    c.part_height = {30, 4, 4};
    e.fastener_kind = kNail;
    e.d = 4;
    e.l = e.lef_fastener = 100;
    e.staple_angle = 45;
    int p1 = 0, p2 = 0;
    ASSERT_EQ(NchwEC5_Calc_Bar_Connections(e, 90, &p1, &p2), 1);
    EXPECT_EQ(p1, 1);
    EXPECT_EQ(p2, 1);
    EXPECT_DOUBLE_EQ(e.connections.joint_2.input.t1, 40);
    EXPECT_DOUBLE_EQ(e.connections.joint_2.input.t2, 300);
    EXPECT_DOUBLE_EQ(e.connections.joint_1.input.crown_angle_1, 45);
    EXPECT_EQ(e.connections.joint_1.input.result_in_kN, 0);

    const double d = 4, t1 = 40, t2 = 60, fh = 0.082 * 350 * std::pow(d, -0.3);
    const double My = 0.3 * 600 * std::pow(d, 2.6);
    const double a = fh * t1 * d;  // beta = 1
    const double r = t2 / t1;
    const double modes[] = {
        a, fh * t2 * d, a / 2 * (std::sqrt(1 + 2 * (1 + r + r * r) + r * r) - (1 + r)),
        1.05 * a / 3 * (std::sqrt(4 + 12 * My / (fh * d * t1 * t1)) - 1),
        1.05 * fh * t2 * d / 3 * (std::sqrt(4 + 12 * My / (fh * d * t2 * t2)) - 1),
        1.15 * std::sqrt(2 * My * fh * d)};
    double rk = 1e300;
    for (const double m : modes) rk = std::min(rk, m);
    EXPECT_NEAR(Built_Up_Joint_Capacity_kN(e, 1), rk / 1000, 1e-9);
    EXPECT_NEAR(Built_Up_Joint_Capacity_kN(e, 2), rk / 1000, 1e-9);
    EXPECT_EQ(Built_Up_Joint_Capacity_kN(e, 0), 0);

    // A joint whose design stopped with a message has no capacity.
    e.connections.joint_2.code = 24;
    EXPECT_EQ(Built_Up_Joint_Capacity_kN(e, 2), 0);
}

// A nailed two-part section (web under a flange, kind 3) in a calculation:
// the bar's built-up section carries the joint's capacity and the effective
// spacing of its fasteners, and the joint
// check gives F / (kmod Rk / gamma_M) with the fastener force (B.10) instead
// of the failed 99.
TEST_F(BarConnectionsTest, NailedBuiltUpSectionIsChecked) {
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_BUILT_UP;
    c.section_kind = 3;
    c.part_width = {6, 12, 0};
    c.part_height = {24, 4, 0};
    for (std::size_t i = 0; i < 2; ++i) {
        c.part_area[i] = c.part_width[i] * c.part_height[i];
        c.part_inertia[i] = c.part_width[i] * std::pow(c.part_height[i], 3) / 12;
        c.part[i].e0_mean = 11.0e6;  // kN/m², C24
        c.part[i].g_mean = 0.69e6;
    }
    Make_Beam({5.0});
    BeamBar* bar = Bar_List_State().Beam_Bar_List.front().get();
    TimberElement& el = *bar->element;
    el.fastener_kind = kNail;
    el.d = 4;
    el.l = el.lef_fastener = 100;
    el.calc_method = 1;
    el.distances[0] = 0.05;
    el.rows = 2;  // two columns at a1 = 50 mm: the joint's spacing is 25 mm
    // The nails' slip modulus makes the flange take part (gamma_1 > 0) and
    // the fasteners carry a force: K_ser = rho_m^1.5 d^0.8 / 30 of C24 (rho_m
    // 420 kg/m3, EN 338; DIN EN 1995-1-1 Table 7.1).
    Derive_Bar_Values();
    const BarDerivedValues* derived = Get_Bar_Derived_Values(bar);
    ASSERT_NE(derived, nullptr);
    const double K_ser = std::pow(420.0, 1.5) * std::pow(4.0, 0.8) / 30;
    ASSERT_NEAR(derived->built_up.K_ser[0], K_ser, 1e-9 * K_ser);
    ASSERT_EQ(NchwEC5_Calc_Bar_Connections(el, 90, &el.connection_results[0], &el.connection_results[1]), 1);
    BuiltUpSection s;
    ASSERT_TRUE(Built_Up_Section_Of(bar, s));
    const double capacity = Built_Up_Joint_Capacity_kN(el, 1);
    ASSERT_GT(capacity, 0);
    EXPECT_DOUBLE_EQ(s.capacity[1], capacity);
    // The fastener force (B.10) takes the spacing the gamma method took.
    EXPECT_DOUBLE_EQ(s.s_ef[1], 25.0);

    Reset_Utilisation_Rows();
    Prepare_Utilisation_Rows(VARIANT_BUILT_UP);
    Ec5CheckInputs in;
    in.variant = 1;
    in.service_class = 1;
    in.check_gamma_m = 1.3;
    for (auto& p : in.part) p = {0, 5, 0, 0, 24, 14.5, 21, 4.0, 4.0, 7400, 460, 0.7, 0, 0};  // C24, fj = fv
    in.annex = &annex;
    PointCheckRecord p;
    p.bar = bar;
    p.x = 0.5;
    p.envelope = {0, 0, -2, 8, -6, 10, 0, 0};  // M -2 … 8 kNm, V -6 … 10 kN
    PointCheckParams params;
    params.gamma_m = 1.3;
    params.duration_class = 2;
    BuiltUpOutcome out;
    Reset_Built_Up_Component_Maxima();
    ASSERT_EQ(NchwEC5_Check_Built_Up(in, s, CHECK_KIND_EC5_ULS, p, params, &out), 1);
    const double kmod = 0.8;  // C24, service class 1, medium-term
    for (int k = 0; k < 2; ++k) {
        const double F = std::abs(Built_Up_Fastener_Force(s, k, 1, 10));
        ASSERT_GT(F, 0) << k;
        EXPECT_NEAR(out.joint[static_cast<std::size_t>(k)], F / (kmod * capacity / 1.3), 1e-9) << k;
        EXPECT_LT(out.joint[static_cast<std::size_t>(k)], 99) << k;
        EXPECT_DOUBLE_EQ(out.joints.fastener_force[0][static_cast<std::size_t>(k)], F) << k;
        EXPECT_NEAR(out.joints.resistance[0][static_cast<std::size_t>(k)], kmod * capacity / 1.3, 1e-12) << k;
    }
    EXPECT_DOUBLE_EQ(Built_Up_Component_Maxima().joint, std::max(out.joint[0], out.joint[1]));

    // The simplified method of the German annex (NA.8.2.4) designs with
    // R_d = kmod R_k / 1.1, the factor printed with its capacity; in the
    // accidental situation the collective's 1.0 counts.
    el.calc_method = 0;
    ASSERT_EQ(NchwEC5_Calc_Bar_Connections(el, 90, &el.connection_results[0], &el.connection_results[1]), 1);
    ASSERT_EQ(el.connections.joint_1.result.gamma_M, 1.1);
    ASSERT_TRUE(Built_Up_Section_Of(bar, s));
    const double simplified = Built_Up_Joint_Capacity_kN(el, 1);
    ASSERT_GT(simplified, 0);
    for (const double gamma_collective : {1.3, 1.0}) {
        params.gamma_m = gamma_collective;
        ASSERT_EQ(NchwEC5_Check_Built_Up(in, s, CHECK_KIND_EC5_ULS, p, params, &out), 1);
        const double gamma_M = std::min(1.1, gamma_collective);
        for (int k = 0; k < 2; ++k) {
            const double F = std::abs(Built_Up_Fastener_Force(s, k, 1, 10));
            EXPECT_NEAR(out.joint[static_cast<std::size_t>(k)], F / (kmod * simplified / gamma_M), 1e-9)
                << k << " " << gamma_collective;
        }
    }
    Reset_Utilisation_Rows();
    Reset_Bar_List();
}

}  // namespace
