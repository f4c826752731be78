// Compression perpendicular to the grain at the supports against DIN EN
// 1995-1-1 (6.3), (6.4) with the contact length of 6.1.5, and the DIN 1052
// twin; kc,90 chosen by 6.1.5 and DIN 1052, 10.2.4 where it is
// automatic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "calc/calc_fixture.h"
#include "checks/bearing_check.h"
#include "checks/bearing_kc90.h"
#include "checks/bearing_support.h"
#include "checks/check_notes.h"
#include "checks/check_runs.h"
#include "checks/norm_entries.h"
#include "checks/result_buffers.h"
#include "materials/ijoist.h"
#include "model/load_types.h"

namespace {

class BearingCheck : public CalcTest {
protected:
    ResultBuffer buf{BufferCode::EC5};
    PointCheckParams params;

    void SetUp() override {
        CalcTest::SetUp();
        Reset_Support_Pressure_Max();
        ComponentSettings& c = Component_Settings();
        c.Component_Variant = VARIANT_REINFORCED_BEAM;
        c.material_type[0] = 0;  // solid softwood
        c.section_width = 12;    // cm
        c.section_height = 24;
        c.part[0].fc90_k = 2500;  // kN/m²
        c.bearing_check = 1;
        params.kmod = 0.8;
        params.gamma_m = 1.3;
    }
    // Supports at every node of the bars; the support force at every support.
    void Beam(std::initializer_list<double> bars, double force) {
        Make_Beam(bars);
        std::vector<double> xs;
        for (int i = 0; i < Count_Bars(); ++i) {
            xs.push_back(Bar_At_Index(i)->start_x);
            El(i).kc90_auto = 1;
        }
        Alloc_Result_Buffer(buf, BufferCode::EC5, xs, xs, {});
        for (std::size_t i = 0; i < xs.size(); ++i) Block()[SUP_V_MAIN][i] = force;
    }
    ResultBlock& Block() { return *buf.Block(CHECK_TYPE_EC5_ULS); }
    // The check of support i under either code, on bearing records
    // evaluated from the input as it stands (a run makes them with its
    // buffer; the tests change the input after that).
    int Run(bool ec5, int i) {
        for (std::size_t k = 0; k < buf.bearing.size(); ++k)
            buf.bearing[k] = Evaluate_Support_Bearing(buf.bar_support[k], ec5);
        return ec5 ? NchwEC5_Check_Support_Pressure(0x10000, buf, Block(), params, i)
                   : Nchw1052_Check_Support_Pressure(0x100, buf, Block(), params, i);
    }
    const SupportBearing& Record(int i) { return buf.bearing.at(static_cast<std::size_t>(i)); }
    double Value(int k, int i) { return Block()[STORE_SUPPORT + k][static_cast<std::size_t>(i)]; }
    double U(int i) { return Value(SR_UTILISATION, i); }
};

// σc,90,d = F / (b l_ef) ≤ kc,90 fc,90,d, l_ef = a + 30 mm on each side
// where the bar allows it (6.1.5).
double Hand_Utilisation(double F_kN, double b, double a, double ext_1, double ext_2, double kmod, double fc90k,
                        double gm, double kc90) {
    const double l_ef = a + ext_1 + ext_2;
    const double sigma = F_kN * 1000 / (b * l_ef);
    return sigma / (kc90 * kmod * fc90k / gm);
}

TEST_F(BearingCheck, WorkedSupportBothCodes) {
    Beam({2.0, 2.0}, -50.0);
    El(1).support_width = 100;
    ASSERT_EQ(Run(true, 1), 1);
    // l = 100 + 30 + 30 = 160 ≤ 2a: l_ef 160, σ = 2.604, fc,90,d = 1.538;
    // kc,90 = 1.5 (6.1.5: solid softwood on discrete supports, l1 =
    // 2000 − 50 = 1950 mm ≥ 2h = 480 mm): u = 2.604 / 1.538 / 1.5 = 1.128.
    EXPECT_NEAR(Value(SR_CONTACT, 1), 160, 1e-12);
    EXPECT_NEAR(Value(SR_SIGMA, 1), 50e3 / (120 * 160.0), 1e-12);
    EXPECT_NEAR(Value(SR_FC90D_1, 1), 0.8 * 2.5 / 1.3, 1e-12);
    EXPECT_NEAR(Value(SR_KC90_1, 1), 1.5, 0);
    EXPECT_NEAR(U(1), Hand_Utilisation(50, 120, 100, 30, 30, 0.8, 2.5, 1.3, 1.5), 1e-12);
    EXPECT_NEAR(U(1), 1.128, 5e-4);
    EXPECT_EQ(Value(SR_FORCE, 1), 50.0);
    EXPECT_EQ(Value(SR_WIDTH, 1), 120.0);
    EXPECT_EQ(Value(SR_WIDTH_2, 1), 0.0);
    EXPECT_EQ(Value(SR_IJOIST_R, 1), 0.0);
    EXPECT_NEAR(Support_Pressure_Max(), U(1), 1e-15);

    // DIN 1052, 10.2.4, the same rule: 1.5 for solid softwood, u = 1.128.
    ResultBlock& b = Block();
    b[SUPPORT_UTILISATION][1] = 0;
    ASSERT_EQ(Run(false, 1), 1);
    EXPECT_EQ(Value(SR_KC90_1, 1), 1.5);
    EXPECT_NEAR(U(1), Hand_Utilisation(50, 120, 100, 30, 30, 0.8, 2.5, 1.3, 1.5), 1e-12);
    EXPECT_NEAR(U(1), 1.128, 5e-4);
    // Glulam under DIN 1052: 1.75 (l = 100 mm ≤ 400 mm).
    Component_Settings().material_type[0] = 3;
    b[SUPPORT_UTILISATION][1] = 0;
    Run(false, 1);
    EXPECT_EQ(Value(SR_KC90_1, 1), 1.75);
}

TEST_F(BearingCheck, ContactLengthAtTheEndsAndShortBars) {
    Beam({0.02, 2.0}, -10.0);
    El(0).support_width = 50;  // first support, at the beam's start
    El(2).support_width = 50;  // end support
    // DIN EN 1995-1-1, 6.1.5(1), each side min(30 mm, a, l, l1/2). At the
    // start the beam ends flush with the contact area (a = 0), and the
    // support 20 mm on (0 wide) lies within 20 − 25 < 0 of its edge (l1 =
    // 0): l_ef = 50 mm.
    ASSERT_EQ(Run(true, 0), 1);
    EXPECT_NEAR(Value(SR_CONTACT, 0), 50, 1e-12);
    EXPECT_NEAR(U(0), Hand_Utilisation(10, 120, 50, 0, 0, 0.8, 2.5, 1.3, 1.0), 1e-12);
    // End support: 30 mm towards the span (l1 = 2000 − 25 = 1975 mm), none
    // beyond the beam's end: 80 mm.
    ASSERT_EQ(Run(true, 2), 1);
    EXPECT_NEAR(Value(SR_CONTACT, 2), 80, 1e-12);
    // A 20 mm support at 0.02 m: towards the start the 50 mm support A
    // overlaps it (l1 = 0), towards the span min(30, l = 20) = 20: 40 mm.
    El(1).support_width = 20;
    ASSERT_EQ(Run(true, 1), 1);
    EXPECT_NEAR(Value(SR_CONTACT, 1), 40, 1e-12);

    // The same extensions through the model's dispatch, on the run's buffer.
    Install_Norm_Dispatch_Entries();
    Install_Bearing_Dispatch();
    ResultBuffer& run = Check_Run_State().EC5_Results;
    Alloc_Result_Buffer(run, BufferCode::EC5, buf.x_beam, buf.x_support, {});
    EXPECT_NEAR(Get_Limited_Length_By_Norm(0, 30), 20, 1e-12);
    EXPECT_NEAR(Get_Limited_Length_By_Norm(1, 30), 50, 1e-12);
    EXPECT_NEAR(Get_Limited_Length_By_Norm(2, 30), 30, 1e-12);
    std::array<double, 8> values{};
    Nchw_Dispatch_Bearing_Values(nullptr, 0, values);
    EXPECT_EQ(values[0], 120.0);
    EXPECT_EQ(values[2], 0.0);  // no check parameters: kmod 0
    EXPECT_EQ(values[4], 1.0);
    Reset_Check_Run_State();
}

// A 40 mm inner support, 30 kN: l_ef = 40 + 2 x min(30, 40) = 100 mm (not
// 2l = 80), u = 30e3 / (120 x 100) / (1.5 x 0.8 x 2.5 / 1.3).
TEST_F(BearingCheck, InnerSupportExtendsByThirtyOnEachSide) {
    for (const bool ec5 : {true, false}) {
        Beam({2.0, 2.0}, -30.0);
        El(1).support_width = 40;
        ASSERT_EQ(Run(ec5, 1), 1);
        EXPECT_NEAR(Value(SR_CONTACT, 1), 100, 1e-12);
        EXPECT_NEAR(U(1), 30e3 / (120 * 100.0) / (1.5 * 0.8 * 2.5 / 1.3), 1e-12);
    }
}

TEST_F(BearingCheck, WidthZeroTensionUserKc90AndOption) {
    Beam({2.0, 2.0}, -50.0);
    // A width below 4 mm is checked as 4 mm (EN only); the support keeps
    // the width its sheet shows and the print lists.
    El(1).support_width = 2;
    ASSERT_EQ(Run(true, 1), 1);
    EXPECT_EQ(El(1).support_width, 2.0);
    EXPECT_NEAR(Value(SR_CONTACT, 1), 4 + 4 + 4, 1e-12);  // extensions of at most a on each side
    // A width of 0 was never given: no check on a stand-in under either
    // code, the element keeps its 0, the row stays empty and the run names
    // the support whose check could not be made.
    for (const bool ec5 : {true, false}) {
        Reset_Check_Notes();
        El(0).support_width = 0;
        Block()[SUPPORT_UTILISATION][0] = 0.5;
        ASSERT_EQ(ec5 ? Run(true, 0)
                      : Run(false, 0),
                  1);
        EXPECT_EQ(El(0).support_width, 0.0);
        EXPECT_EQ(U(0), 0.0);
        EXPECT_EQ(Value(SR_CONTACT, 0), 0.0);
        ASSERT_EQ(Check_Notes().notes.size(), 1u) << ec5;
        EXPECT_EQ(Check_Notes().notes[0].kind, CheckNoteKind::Undetermined);
        EXPECT_EQ(Check_Notes().notes[0].reason, "Auflagerpressung: Lager A hat keine Lagerbreite");
    }
    Reset_Check_Notes();

    // A tensile support force never replaces a stored result.
    El(1).support_width = 100;
    Block()[SUPPORT_UTILISATION][1] = 0;
    Block()[SUP_V_MAIN][1] = 20.0;
    const double sigma_before = Value(SR_SIGMA, 1);
    Run(true, 1);
    EXPECT_EQ(U(1), 0.0);
    EXPECT_EQ(Value(SR_SIGMA, 1), sigma_before);

    // The user's kc,90 (at least 1.0), stored as taken; the bearing
    // record says it was entered.
    Block()[SUP_V_MAIN][1] = -50.0;
    El(1).kc90_auto = 0;
    El(1).kc90 = 1.5;
    Run(true, 1);
    EXPECT_EQ(Value(SR_KC90_1, 1), 1.5);
    EXPECT_TRUE(Record(1).kc90_entered);
    EXPECT_TRUE(Record(1).kc90_condition.empty());
    EXPECT_NEAR(U(1), Hand_Utilisation(50, 120, 100, 30, 30, 0.8, 2.5, 1.3, 1.5), 1e-12);
    El(1).kc90 = 0.5;
    Block()[SUPPORT_UTILISATION][1] = 0;
    Run(true, 1);
    EXPECT_EQ(Value(SR_KC90_1, 1), 1.0);
    EXPECT_TRUE(Record(1).kc90_entered);

    // The support-pressure option off: utilisation 0 under DIN EN 1995; DIN
    // 1052 checks every support.
    Component_Settings().bearing_check = 0;
    Run(true, 1);
    EXPECT_EQ(U(1), 0.0);
    Run(false, 1);
    EXPECT_GT(U(1), 1.0);
    // A point outside the supports is not checked.
    EXPECT_EQ(Run(true, 3), 0);
    EXPECT_EQ(Run(false, -1), 0);
}

TEST_F(BearingCheck, BearingPartsBySectionKind) {
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_BUILT_UP;
    c.material_type = {0, 3, 2};
    c.part_width = {6, 16, 8};
    c.part_height = {30, 6, 5};
    c.part_effective_width = c.part_width;
    c.part[0].fc90_k = 2500;
    c.part[2].fc90_k = 2700;
    params.part_kmod = {0.6, 0.7, 0.9};
    struct Row {
        int kind, bearing_part;
        double w1, kmod1, fc1, w2, kmod2;
    };
    const Row rows[] = {
        {0, 0, 60, 0.6, 2.5, 0, 0}, {1, 0, 60, 0.6, 2.5, 0, 0}, {2, 0, 80, 0.9, 2.7, 0, 0},
        {5, 0, 80, 0.9, 2.7, 0, 0}, {6, -1, 60, 0.6, 2.5, 160, 0.9}, {6, 0, 60, 0.6, 2.5, 0, 0},
        {8, -1, 80, 0.9, 2.7, 120, 0.6}, {8, 0, 120, 0.6, 2.5, 0, 0}, {9, 0, 0, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        c.section_kind = r.kind;
        for (bool ec5 : {true, false}) {
            BearingValues v;
            ASSERT_EQ((ec5 ? NchwEC5_Get_Bearing_Values : Nchw1052_Get_Bearing_Values)(&params, r.bearing_part, v), 1);
            SCOPED_TRACE(::testing::Message() << "kind " << r.kind << " part " << r.bearing_part << " ec5 " << ec5);
            EXPECT_NEAR(v.width[0], r.w1, 1e-12);
            EXPECT_EQ(v.kmod[0], r.kmod1);
            EXPECT_NEAR(v.fc90_k[0], r.fc1, 1e-12);
            EXPECT_NEAR(v.width[1], r.w2, 1e-12);
            EXPECT_EQ(v.kmod[1], r.kmod2);
            // kc,90: EN with l = h (1.0); DIN 1052 1.25 solid softwood, 1.5 glulam
            if (r.w1 > 0) {
                EXPECT_EQ(v.kc90[0], ec5 ? 1.0 : r.kmod1 == 0.6 ? 1.25 : 1.5);
            }
        }
    }
    // Without params the kmods are 0.
    BearingValues v;
    c.section_kind = 0;
    NchwEC5_Get_Bearing_Values(nullptr, 0, v);
    EXPECT_EQ(v.kmod[0], 0.0);
    EXPECT_EQ(v.width[0], 60.0);
}

// The DIN 1052 support of a beam with lateral reinforcements bears with the
// beam's width b and height H, whatever the part table of built-up sections holds.
TEST_F(BearingCheck, Din1052ReinforcedBeamUsesTheBeamsOwnSection) {
    ComponentSettings& c = Component_Settings();
    c.part_width = {4, 4, 4};
    c.part_height = {10, 10, 10};
    c.section_kind = 3;
    BearingValues v;
    Nchw1052_Get_Bearing_Values(&params, 0, v);
    EXPECT_EQ(v.width[0], 120.0);
    EXPECT_EQ(v.kmod[0], 0.8);
    EXPECT_EQ(v.kc90[0], 1.25);
    EXPECT_NEAR(v.fc90_k[0], 2.5, 1e-12);
    EXPECT_EQ(v.width[1], 120.0);
}

TEST_F(BearingCheck, IJoistBearingPairs) {
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_FLOOR;
    c.floor_kind = 2;
    c.material_type[0] = -13;
    c.grade[0] = 0;
    c.service_class = 1;
    const I_Joist_Product* p = Find_I_Joist_Key(-13, 0);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->name, "SJ LVL,HB 45/200");
    Beam({2.0, 2.0}, -5.0);
    params.duration_class = 0;  // permanent: kmod of solid timber 0.6 in service class 1
    struct Row {
        double a;
        int neighbours, web;
        double value;  // the maker's bearing value of the pair, kN
    };
    const Row rows[] = {
        {80, 0, 0, 17.9}, {80, 0, 1, 21.9}, {50, 0, 0, 15.9}, {90, 0, 0, 21.2},
        {40, 1, 0, 8.1},  {60, 1, 1, 16.6}, {95, 1, 0, 11.3}, {44, 0, 0, 0.0}, {30, 1, 0, 0.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.a);
        El(1).support_width = r.a;
        El(1).bearing_neighbours = {r.neighbours, 0};
        El(1).web_reinforcement = r.web;
        Block()[SUPPORT_UTILISATION][1] = 0;
        ASSERT_EQ(Run(true, 1), 1);
        const double R = 0.6 * r.value / 1.3;
        EXPECT_NEAR(El(1).ijoist_bearing_resistance, R, 1e-12);
        // Shorter than the shortest tabulated bearing: the 2.0 mark.
        EXPECT_NEAR(U(1), r.value > 0 ? 5.0 / R : 2.0, 1e-12);
        EXPECT_NEAR(Value(SR_IJOIST_R, 1), R, 1e-12);
        EXPECT_EQ(Value(SR_CONTACT, 1), r.a);
        EXPECT_EQ(Value(SR_KMOD_1, 1), 0.6);
    }
}

}  // namespace

namespace kc90_rule_tests {
namespace {

// DIN EN 1995-1-1:2010-12, 6.1.5, and DIN 1052:2008-12, 10.2.4:
// k_c,90 = 1.0 in general; l1 >= 2h on a continuous support: 1.25 solid
// softwood, 1.5 glulam; on discrete supports: 1.5 solid softwood, 1.75
// glulam with l <= 400 mm.
TEST(Kc90Rule, TableOfSupports) {
    using M = Kc90Member;
    using B = Kc90Bearing;
    using R = Kc90Reason;
    struct Row {
        M member;
        B bearing;
        double l1, h, l;  // mm
        double kc90;
        R reason;
    };
    const Row rows[] = {
        // h = 240 mm: 2h = 480 mm
        {M::SolidSoftwood, B::Discrete, 479, 240, 120, 1.0, R::ShortDistance},
        {M::SolidSoftwood, B::Discrete, 480, 240, 120, 1.5, R::Increased},
        {M::SolidSoftwood, B::Discrete, 5880, 240, 500, 1.5, R::Increased},  // no length limit
        {M::SolidSoftwood, B::Continuous, 479, 240, 120, 1.0, R::ShortDistance},
        {M::SolidSoftwood, B::Continuous, 480, 240, 120, 1.25, R::Increased},
        // h = 440 mm: 2h = 880 mm
        {M::Glulam, B::Discrete, 879, 440, 120, 1.0, R::ShortDistance},
        {M::Glulam, B::Discrete, 880, 440, 120, 1.75, R::Increased},
        {M::Glulam, B::Discrete, 880, 440, 400, 1.75, R::Increased},
        {M::Glulam, B::Discrete, 880, 440, 401, 1.0, R::LongContact},
        {M::Glulam, B::Continuous, 879, 440, 120, 1.0, R::ShortDistance},
        {M::Glulam, B::Continuous, 880, 440, 600, 1.5, R::Increased},
        {M::Glulam, B::Discrete, KC90_NO_NEIGHBOUR, 440, 120, 1.75, R::Increased},
        {M::Other, B::Discrete, 5880, 240, 120, 1.0, R::Material},
    };
    for (const Row& r : rows) {
        const Kc90Choice k = Kc90_By_Rule(r.member, r.bearing, r.l1, r.h, r.l);
        SCOPED_TRACE(::testing::Message() << static_cast<int>(r.member) << " " << static_cast<int>(r.bearing) << " l1 "
                                          << r.l1 << " l " << r.l);
        EXPECT_EQ(k.value, r.kc90);
        EXPECT_EQ(k.reason, r.reason);
        EXPECT_EQ(k.l1, r.l1);
        EXPECT_EQ(k.h, r.h);
    }
    EXPECT_EQ(Kc90_Member_Of(0), Kc90Member::SolidSoftwood);
    EXPECT_EQ(Kc90_Member_Of(1), Kc90Member::Other);  // hardwood
    EXPECT_EQ(Kc90_Member_Of(2), Kc90Member::Glulam);
    EXPECT_EQ(Kc90_Member_Of(3), Kc90Member::Glulam);
    EXPECT_EQ(Kc90_Member_Of(10), Kc90Member::Other);  // LVL
}

// The beam of BearingCheck made GL24h 140/440 mm, k_mod 0.9, 100 kN at
// every support, all of them `a` wide.
class Kc90AtSupports : public BearingCheck {
protected:
    void SetUp() override {
        BearingCheck::SetUp();
        ComponentSettings& c = Component_Settings();
        c.material_type[0] = 2;  // glulam
        c.section_width = 14;
        c.section_height = 44;  // cm
        params.kmod = 0.9;
    }
    void Beam(std::initializer_list<double> spans, double a) {
        BearingCheck::Beam(spans, -100.0);
        for (int i = 0; i < Count_Bars(); ++i) El(i).support_width = a;
    }
    // kc,90 and u the check of either code stores at support i.
    std::pair<double, double> Check(bool ec5, int i) {
        Block()[SUPPORT_UTILISATION][static_cast<std::size_t>(i)] = 0;
        EXPECT_EQ(ec5 ? Run(true, i)
                      : Run(false, i),
                  1);
        return {Value(SR_KC90_1, i), U(i)};
    }
};

// GL24h 140/440 mm on 120 mm supports, 100 kN: l_ef = 120 + 2 x 30 = 180 mm
// at an inner support, σ = 100e3 / (140 x 180) = 3.968 N/mm²,
// f_c,90,d = 0.9 x 2.5 / 1.3 = 1.731 N/mm²; u = 2.293 / k_c,90.
TEST_F(Kc90AtSupports, DiscreteSupportsOfBothCodes) {
    const double sigma = 100e3 / (140 * 180.0), fd = 0.9 * 2.5 / 1.3;
    for (const bool ec5 : {true, false}) {
        SCOPED_TRACE(ec5);
        // Spans of 1.0 m: l1 = 1000 − 60 − 60 = 880 mm = 2h: 1.75, u = 1.310.
        Beam({1.0, 1.0}, 120);
        auto [kc90, u] = Check(ec5, 1);
        EXPECT_EQ(kc90, 1.75);
        EXPECT_NEAR(u, sigma / fd / 1.75, 1e-12);
        EXPECT_NEAR(u, 1.310, 5e-4);
        // One span of 0.999 m: l1 = 879 mm < 880 mm: 1.0, u = 2.293.
        Beam({0.999, 1.0}, 120);
        std::tie(kc90, u) = Check(ec5, 1);
        EXPECT_EQ(kc90, 1.0);
        EXPECT_NEAR(u, 2.293, 5e-4);
        // The neighbour's contact area counts with its own width, and l1 is
        // the nearer side's: A 200 mm wide, l1 = 1000 − 60 − 100 = 840 mm
        // (C still 880 mm away).
        Beam({1.0, 1.0}, 120);
        El(0).support_width = 200;
        EXPECT_EQ(Check(ec5, 1).first, 1.0);
        // A node without vertical support (a hinge) is no contact area: the
        // next support is 2.0 m away.
        Beam({0.5, 1.5, 2.0}, 120);
        Free(1);
        EXPECT_EQ(Check(ec5, 2).first, 1.75);
        EXPECT_EQ(Check(ec5, 0).first, 1.75);
        // Glulam on 410 mm: l = 410 mm > 400 mm: 1.0.
        Beam({3.0, 3.0}, 410);
        EXPECT_EQ(Check(ec5, 1).first, 1.0);
        // Solid softwood C24 140/440 takes 1.5 on any contact length.
        Component_Settings().material_type[0] = 0;
        EXPECT_EQ(Check(ec5, 1).first, 1.5);
        // Hardwood: 1.0 (the rule names softwood only).
        Component_Settings().material_type[0] = 1;
        EXPECT_EQ(Check(ec5, 1).first, 1.0);
        Component_Settings().material_type[0] = 2;
        // A user's k_c,90 still holds; the record, not the sign, says so.
        El(1).kc90_auto = 0;
        El(1).kc90 = 1.25;
        EXPECT_EQ(Check(ec5, 1).first, 1.25);
        EXPECT_TRUE(Record(1).kc90_entered);
        EXPECT_EQ(Record(1).kc90_automatic, 1.0);  // what "auto" would take: 410 mm > 400 mm
        El(1).kc90_auto = 1;
    }
}

// The member's depth at a support is the deeper of the segments meeting
// there (DIN EN 1995-1-1, 6.1.5: h the member's depth).
TEST_F(Kc90AtSupports, DepthOfTheSegmentsAtTheSupport) {
    // Spans 2.0, 0.8, 2.0 m; span 2 is 300 mm deep.
    Beam({2.0, 0.8, 2.0}, 120);
    El(1).main_beam_state = MAIN_BEAM_WEAKENED;
    El(1).own_height = 30;
    // B: l1 = 800 − 120 = 680 mm < 2 x 440 = 880 mm (span 1 is 440 deep).
    EXPECT_EQ(Check(true, 1).first, 1.0);
    // Both spans at B and C 300 mm deep: 2h = 600 ≤ 680: 1.75.
    El(0).main_beam_state = MAIN_BEAM_WEAKENED;
    El(0).own_height = 30;
    El(2).main_beam_state = MAIN_BEAM_WEAKENED;
    El(2).own_height = 30;
    EXPECT_EQ(Check(true, 1).first, 1.75);
    EXPECT_EQ(Check(false, 2).first, 1.75);
}

// A concentrated force is a contact area too (Fig. 6.2): l1 is the clear
// distance from the support's contact area to it, whatever its load case;
// a support deformation is none.
TEST_F(Kc90AtSupports, ConcentratedForcesNearTheSupport) {
    Beam({3.0, 3.0}, 120);
    auto action = Create_Einw(0, 0, 0, 1, 1, "g", 0, nullptr);
    auto load_case = Create_Lf(1, 1, 1, "g", 0, nullptr, action.get(), nullptr);
    PointLoad* load = nullptr;
    {
        auto picture = Create_Lastbild(POINT_LOAD_TYPE_ID, nullptr, load_case.get());
        picture->type = &Point_Load_Type;
        auto data = std::make_unique<PointLoadData>();
        load = &data->load;
        picture->data = std::move(data);
        Append_Lastbild(load_case.get(), std::move(picture));
    }
    Append_Lf(action.get(), std::move(load_case));
    Append_Einw(Einw_Action_List().get(), std::move(action));
    load->value_1 = 20.0;
    // 2h = 880 mm: a force at 3.0 + 0.95 m is 950 − 60 = 890 mm away: 1.75.
    load->x = 3.95;
    EXPECT_NEAR(Support_Clear_Distance(Bar_At_Index(1), 120), 890.0, 1e-9);
    EXPECT_EQ(Check(true, 1).first, 1.75);
    // At 3.0 − 0.939 m: 879 mm: 1.0 under both codes.
    load->x = 3.0 - 0.939;
    EXPECT_NEAR(Support_Clear_Distance(Bar_At_Index(1), 120), 879.0, 1e-9);
    EXPECT_EQ(Check(true, 1).first, 1.0);
    EXPECT_EQ(Check(false, 1).first, 1.0);
    // Over the support's contact area: l1 = 0.
    load->x = 3.02;
    EXPECT_EQ(Support_Clear_Distance(Bar_At_Index(1), 120), 0.0);
    // A support deformation is no force.
    load->kind = POINT_SUPPORT_DEFORMATION << 8;
    EXPECT_EQ(Support_Clear_Distance(Bar_At_Index(1), 120), 3000.0 - 120);
    EXPECT_EQ(Check(true, 1).first, 1.75);
}

// Built-up sections: where the web (part 0) bears, the rule with its
// material and the section's overall height; where the lower of stacked
// pieces or the bottom flange bears, 1.0 under both codes. A CLT floor keeps its material's 1.0.
TEST_F(Kc90AtSupports, BuiltUpSectionsAndClt) {
    Beam({3.0, 3.0}, 120);
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_BUILT_UP;
    c.material_type = {2, 0, 0};
    c.part_width = {14, 30, 14};
    c.part_height = {44, 5, 5};
    c.part_effective_width = c.part_width;
    c.part[0].fc90_k = 2500;
    c.part[2].fc90_k = 2500;
    params.part_kmod = {0.9, 0.9, 0.9};
    // Kind 3, a T: the glulam web 440 mm under a 50 mm flange, H = 490 mm;
    // l1 = 3000 − 120 = 2880 mm ≥ 2H = 980 mm: 1.75.
    c.section_kind = 3;
    for (const bool ec5 : {true, false}) {
        const Kc90Choice k = Support_Kc90(Bar_At_Index(1), 120, 1.0);
        EXPECT_EQ(k.value, 1.75);
        EXPECT_EQ(k.h, 490.0);
        EXPECT_EQ(Check(ec5, 1).first, 1.75) << ec5;
    }
    // Kind 2, three stacked pieces bearing on the lower one (part 2): 1.0.
    c.section_kind = 2;
    for (const bool ec5 : {true, false}) {
        const Kc90Choice k = Support_Kc90(Bar_At_Index(1), 120, 1.5);
        EXPECT_EQ(k.value, 1.0);
        EXPECT_EQ(k.reason, Kc90Reason::BuiltUp);
        EXPECT_EQ(Check(ec5, 1).first, 1.0) << ec5;
    }
    c.Component_Variant = VARIANT_FLOOR;
    c.floor_kind = 0;
    const Kc90Choice k = Support_Kc90(Bar_At_Index(1), 120, 1.0);
    EXPECT_EQ(k.reason, Kc90Reason::Clt);
    EXPECT_EQ(k.value, 1.0);
}

}  // namespace
}  // namespace kc90_rule_tests

namespace contact_length_tests {
namespace {

// The effective contact length of DIN EN 1995-1-1, 6.1.5(1): l_ef = l +
// on each side min(30 mm, a, l, l1/2), a the timber beyond the contact
// area's edge (not the overhang from the support's axis), l the contact
// length, l1 the clear distance to the next contact area on that side. DIN
// 1052, 10.2.4 is taken alike (data/SOURCES.md).
//
// GL24h 140/400 mm, single span 5.0 m between the axes of 100 mm bearings,
// k_mod 0.9, γ_M 1.3, 64.7 kN at the bearing; k_c,90 = 1.75 (glulam on
// discrete supports, l1 = 5000 − 100 = 4900 mm ≥ 2h = 800 mm, l = 100 mm
// ≤ 400 mm). The beam ending flush with the bearing's outer edge:
//   l_ef = 100 + 0 + 30 = 130 mm, σ = 64700 / (140 x 130) = 3.555 N/mm²;
//   EN:  f_c,90,d = 0.9 x 2.5 / 1.3 = 1.731, u = 3.555 / (1.75 x 1.731) = 1.174;
//   DIN 1052: f_c,90,d = 0.9 x 2.7 / 1.3 = 1.869, u = 1.087.
// With 30 mm on both sides (l_ef = 160 mm) it would be 0.954 / 0.883.
class ContactLength : public BearingCheck {
protected:
    void SetUp() override {
        BearingCheck::SetUp();
        ComponentSettings& c = Component_Settings();
        c.material_type[0] = 2;  // glulam
        c.section_width = 14;
        c.section_height = 40;  // cm
        params.kmod = 0.9;
    }
    // The span 5.0 m with the overhang bars (m) drawn before A and after B
    // (0: none), 100 mm bearings; A is returned.
    int Span(double before, double after) {
        std::vector<double> bars;
        if (before > 0) bars.push_back(before);
        bars.push_back(5.0);
        if (after > 0) bars.push_back(after);
        Make_Beam(bars);
        std::vector<double> xs;
        for (int i = 0; i < Count_Bars(); ++i) {
            xs.push_back(Bar_At_Index(i)->start_x);
            El(i).kc90_auto = 1;
            El(i).support_width = 100;
        }
        if (before > 0) Free(0);
        if (after > 0) Free(Count_Bars() - 1);
        Alloc_Result_Buffer(buf, BufferCode::EC5, xs, xs, {});
        for (std::size_t i = 0; i < xs.size(); ++i) Block()[SUP_V_MAIN][i] = -64.7;
        return before > 0 ? 1 : 0;
    }
    void Point_Load(double x) {
        auto action = Create_Einw(0, 0, 0, 1, 1, "g", 0, nullptr);
        auto load_case = Create_Lf(1, 1, 1, "g", 0, nullptr, action.get(), nullptr);
        auto picture = Create_Lastbild(POINT_LOAD_TYPE_ID, nullptr, load_case.get());
        picture->type = &Point_Load_Type;
        auto data = std::make_unique<PointLoadData>();
        data->load.x = x;
        data->load.value_1 = 5.0;
        picture->data = std::move(data);
        Append_Lastbild(load_case.get(), std::move(picture));
        Append_Lf(action.get(), std::move(load_case));
        Append_Einw(Einw_Action_List().get(), std::move(action));
    }
};

TEST_F(ContactLength, TableOfBearingEndsBothCodes) {
    using L = ContactLimit;
    struct Row {
        const char* name;
        double overhang;  // m from A's axis to the beam's end (0: no overhang bar)
        double load_at;   // m from A's axis, 0: no point load
        double width;     // mm
        double end_side, span_side;  // mm, hand values
        L end_limit, span_limit;
    };
    const Row rows[] = {
        // The beam's end 50 mm from the axis = the bearing's outer edge:
        // a = 50 − 100/2 = 0, the same as a beam drawn without overhang.
        {"flush, overhang bar 0.05 m", 0.05, 0, 100, 0, 30, L::Timber, L::Extension},
        {"flush, no overhang bar", 0, 0, 100, 0, 30, L::Timber, L::Extension},
        {"20 mm beyond the edge", 0.07, 0, 100, 20, 30, L::Timber, L::Extension},
        {"60 mm beyond the edge", 0.11, 0, 100, 30, 30, L::Extension, L::Extension},
        {"200 mm beyond the edge", 0.25, 0, 100, 30, 30, L::Extension, L::Extension},
        // A point load 40 mm clear of the bearing in the span: l1/2 = 20.
        {"flush, load 40 mm clear", 0.05, 0.09, 100, 0, 20, L::Timber, L::HalfDistance},
        // A load 20 mm clear of the bearing on a 200 mm overhang: l1/2 = 10.
        {"load 20 mm clear on the overhang", 0.25, -0.07, 100, 10, 30, L::HalfDistance, L::Extension},
        // A 20 mm bearing: each side at most l = 20 mm.
        {"20 mm bearing", 0.25, 0, 20, 20, 20, L::Length, L::Length},
    };
    for (const Row& r : rows) {
        for (const bool ec5 : {true, false}) {
            SCOPED_TRACE(::testing::Message() << r.name << (ec5 ? " EN" : " DIN 1052"));
            Einw_Action_List() = Create_LoadModel();
            const int A = Span(r.overhang, r.overhang);
            const double xA = Bar_At_Index(A)->start_x;
            if (r.load_at != 0) Point_Load(xA + r.load_at);
            El(A).support_width = r.width;
            ASSERT_EQ(Run(ec5, A), 1);
            const EffectiveContact& c = Record(A).contact;
            EXPECT_EQ(c.l, r.width);
            EXPECT_NEAR(c.side[0].extension, r.end_side, 1e-9);
            EXPECT_NEAR(c.side[1].extension, r.span_side, 1e-9);
            EXPECT_EQ(c.side[0].limit, r.end_limit);
            EXPECT_EQ(c.side[1].limit, r.span_limit);
            EXPECT_NEAR(c.lef, r.width + r.end_side + r.span_side, 1e-9);
            EXPECT_NEAR(Value(SR_CONTACT, A), c.lef, 1e-9);
        }
    }
}

TEST_F(ContactLength, FlushEndFailsUnderBothCodes) {
    for (const double overhang : {0.05, 0.0}) {
        for (const bool ec5 : {true, false}) {
            SCOPED_TRACE(::testing::Message() << overhang << (ec5 ? " EN" : " DIN 1052"));
            Component_Settings().part[0].fc90_k = ec5 ? 2500 : 2700;  // GL24h: EN 14080 / DIN 1052 Table F.9
            const int A = Span(overhang, overhang);
            ASSERT_EQ(Run(ec5, A), 1);
            EXPECT_NEAR(Value(SR_CONTACT, A), 130, 1e-9);
            EXPECT_EQ(Value(SR_KC90_1, A), 1.75);
            const double u = 64700.0 / (140 * 130) / (1.75 * 0.9 * (ec5 ? 2.5 : 2.7) / 1.3);
            EXPECT_NEAR(u, ec5 ? 1.174 : 1.087, 5e-4);
            EXPECT_NEAR(U(A), u, 1e-12);
            // The end as drawn before: 30 mm on both sides gave 0.954 / 0.883.
            EXPECT_NEAR(u * 130 / 160, ec5 ? 0.954 : 0.883, 5e-4);
        }
    }
}

// A built-up section whose web bears takes the same contact length: a T
// of a glulam web 140/400 mm under a 300/50 mm flange on the flush end.
TEST_F(ContactLength, BuiltUpWebBearing) {
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_BUILT_UP;
    c.section_kind = 3;
    c.material_type = {2, 0, 0};
    c.part_width = {14, 30, 14};
    c.part_height = {40, 5, 5};
    c.part_effective_width = c.part_width;
    c.part[0].fc90_k = 2500;
    params.part_kmod = {0.9, 0.9, 0.9};
    for (const bool ec5 : {true, false}) {
        SCOPED_TRACE(ec5);
        const int A = Span(0.05, 0.05);
        ASSERT_EQ(Run(ec5, A), 1);
        EXPECT_NEAR(Value(SR_CONTACT, A), 130, 1e-9);
        EXPECT_EQ(Value(SR_WIDTH, A), 140);
        // k_c,90 1.75: l1 = 4900 mm ≥ 2H = 900 mm; u as the beam's, 1.174.
        EXPECT_EQ(Value(SR_KC90_1, A), 1.75);
        EXPECT_NEAR(U(A), 64700.0 / (140 * 130) / (1.75 * 0.9 * 2.5 / 1.3), 1e-12);
    }
}

// The record a run's buffer is made with: l_ef, k_c,90 with its reason and
// the print's texts, evaluated once per support point.
TEST_F(ContactLength, BufferCarriesTheRecordOfEachSupport) {
    const int A = Span(0.05, 0.05);
    ASSERT_EQ(buf.bearing.size(), 4u);
    const SupportBearing& r = Record(A);
    EXPECT_TRUE(r.evaluated);
    EXPECT_FALSE(r.kc90_entered);
    EXPECT_EQ(r.kc90[0], 1.75);
    EXPECT_EQ(r.kc90_automatic, 1.75);
    EXPECT_EQ(r.rule.reason, Kc90Reason::Increased);
    EXPECT_NEAR(r.rule.l1, 4900, 1e-9);
    EXPECT_EQ(r.kc90_condition,
              "Brettschichtholz, Einzelauflager, l\xCE\\1\xCEr = 4900 mm \xF2 2h = 800 mm, l = 100 mm \xF3 400 mm");
    EXPECT_EQ(Contact_Length_Text(r.contact),
              "l = 100 mm, links + 0 mm (Holz \x81" "ber den Lagerrand a = 0 mm), rechts + 30 mm (h\x94" "chstens 30 mm): "
              "l\xCE\\ef\xCEr = 130 mm");
    EffectiveContact half = Effective_Contact(100, 30, {0, 1000}, {KC90_NO_NEIGHBOUR, 25});
    EXPECT_EQ(Contact_Length_Text(half),
              "l = 100 mm, links + 0 mm (Holz \x81" "ber den Lagerrand a = 0 mm), rechts + 12.5 mm (l\xCE\\1\xCEr/2 = "
              "12.5 mm): l\xCE\\ef\xCEr = 112.5 mm");
}

}  // namespace
}  // namespace contact_length_tests
