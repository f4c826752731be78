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
    ASSERT_EQ(NchwEC5_Check_Support_Pressure(0x10000, buf, Block(), params, 1), 1);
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
    ASSERT_EQ(Nchw1052_Check_Support_Pressure(0x100, buf, b, params, 1), 1);
    EXPECT_EQ(Value(SR_KC90_1, 1), 1.5);
    EXPECT_NEAR(U(1), Hand_Utilisation(50, 120, 100, 30, 30, 0.8, 2.5, 1.3, 1.5), 1e-12);
    EXPECT_NEAR(U(1), 1.128, 5e-4);
    // Glulam under DIN 1052: 1.75 (l = 100 mm ≤ 400 mm).
    Component_Settings().material_type[0] = 3;
    b[SUPPORT_UTILISATION][1] = 0;
    Nchw1052_Check_Support_Pressure(0x100, buf, b, params, 1);
    EXPECT_EQ(Value(SR_KC90_1, 1), 1.75);
}

TEST_F(BearingCheck, ContactLengthAtTheEndsAndShortBars) {
    Beam({0.02, 2.0}, -10.0);
    El(0).support_width = 50;  // first support, first bar 0.02 m: l = 50 + 20
    El(2).support_width = 50;  // end support: only the bar before it, 50 + 30
    ASSERT_EQ(NchwEC5_Check_Support_Pressure(0x10000, buf, Block(), params, 0), 1);
    EXPECT_NEAR(Value(SR_CONTACT, 0), 70, 1e-12);
    EXPECT_NEAR(U(0), Hand_Utilisation(10, 120, 50, 20, 0, 0.8, 2.5, 1.3, 1.0), 1e-12);
    ASSERT_EQ(NchwEC5_Check_Support_Pressure(0x10000, buf, Block(), params, 2), 1);
    EXPECT_NEAR(Value(SR_CONTACT, 2), 80, 1e-12);
    // Each extension is at most a itself: a = 20 at the inner support gives
    // 20 + 20 + 20 (the bar before it is 20 mm long as well).
    El(1).support_width = 20;
    ASSERT_EQ(NchwEC5_Check_Support_Pressure(0x10000, buf, Block(), params, 1), 1);
    EXPECT_NEAR(Value(SR_CONTACT, 1), 60, 1e-12);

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

// DIN EN 1995-1-1, 6.1.5(1): l_ef = a + an extension on each side of
// min(30 mm, a, the beam beyond the support on that side). Supports at
// 0, 0.02, 2.02, 4.02 and 4.05 m: the first with no beam before it, the
// second with a 20 mm overhang, inner supports, the last with a 30 mm one.
TEST_F(BearingCheck, EffectiveContactLengthByTheStandard) {
    struct Case {
        int support;
        double a, before, after;  // mm: support width, beam beyond it on each side
    };
    const Case cases[] = {
        {0, 50, 0, 20},     // beam start: one side only, and the 20 mm bar
        {1, 50, 20, 2000},  // overhang of 20 mm < 30 mm
        {1, 10, 20, 2000},  // a = 10 < overhang and 30 mm: 10 on each side
        {2, 40, 2000, 2000},  // inner support: 40 + 2 x 30 = 100 (not 2a = 80)
        {2, 100, 2000, 2000},
        {2, 20, 2000, 2000},  // a = 20: 20 + 20 + 20
        {3, 40, 2000, 30},  // overhang of exactly 30 mm
        {4, 60, 30, 0},     // beam end
    };
    for (bool ec5 : {true, false}) {
        for (const Case& c : cases) {
            Beam({0.02, 2.0, 2.0, 0.03}, -30.0);
            El(c.support).support_width = c.a;
            auto ext = [&](double beyond) { return std::min({30.0, c.a, beyond}); };
            const double l_ef = c.a + ext(c.before) + ext(c.after);
            const int i = c.support;
            ASSERT_EQ(ec5 ? NchwEC5_Check_Support_Pressure(0x10000, buf, Block(), params, i)
                          : Nchw1052_Check_Support_Pressure(0x100, buf, Block(), params, i),
                      1);
            EXPECT_NEAR(Value(SR_CONTACT, i), l_ef, 1e-9) << ec5 << " " << i << " " << c.a;
            // kc,90 of 6.1.5 / DIN 1052, 10.2.4: 1.5 at the inner
            // support C (its neighbours 2 m away, 2h = 480 mm), 1.0 at the
            // others (a neighbour 20 or 30 mm away).
            const double kc90 = i == 2 ? 1.5 : 1.0;
            EXPECT_NEAR(U(i), Hand_Utilisation(30, 120, c.a, ext(c.before), ext(c.after), 0.8, 2.5, 1.3, kc90), 1e-12)
                << ec5 << " " << i << " " << c.a;
        }
    }
    // A 40 mm inner support, 30 kN: eta = 30e3 / (120 * 100) / (1.5 * 0.8 * 2.5 / 1.3).
    Beam({2.0, 2.0}, -30.0);
    El(1).support_width = 40;
    ASSERT_EQ(NchwEC5_Check_Support_Pressure(0x10000, buf, Block(), params, 1), 1);
    EXPECT_NEAR(U(1), 30e3 / (120 * 100.0) / (1.5 * 0.8 * 2.5 / 1.3), 1e-12);
}

TEST_F(BearingCheck, WidthZeroTensionUserKc90AndOption) {
    Beam({2.0, 2.0}, -50.0);
    // A width below 4 mm is checked as 4 mm (EN only); the support keeps
    // the width its sheet shows and the print lists.
    El(1).support_width = 2;
    ASSERT_EQ(NchwEC5_Check_Support_Pressure(0x10000, buf, Block(), params, 1), 1);
    EXPECT_EQ(El(1).support_width, 2.0);
    EXPECT_NEAR(Value(SR_CONTACT, 1), 4 + 4 + 4, 1e-12);  // extensions of at most a on each side
    // A width of 0 was never given: no check on a stand-in under either
    // code, the element keeps its 0, the row stays empty and the run names
    // the support whose check could not be made.
    for (const bool ec5 : {true, false}) {
        Reset_Check_Notes();
        El(0).support_width = 0;
        Block()[SUPPORT_UTILISATION][0] = 0.5;
        ASSERT_EQ(ec5 ? NchwEC5_Check_Support_Pressure(0x10000, buf, Block(), params, 0)
                      : Nchw1052_Check_Support_Pressure(0x100, buf, Block(), params, 0),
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
    NchwEC5_Check_Support_Pressure(0x10000, buf, Block(), params, 1);
    EXPECT_EQ(U(1), 0.0);
    EXPECT_EQ(Value(SR_SIGMA, 1), sigma_before);

    // The user's kc,90 (at least 1.0), stored negated.
    Block()[SUP_V_MAIN][1] = -50.0;
    El(1).kc90_auto = 0;
    El(1).kc90 = 1.5;
    NchwEC5_Check_Support_Pressure(0x10000, buf, Block(), params, 1);
    EXPECT_EQ(Value(SR_KC90_1, 1), -1.5);
    EXPECT_NEAR(U(1), Hand_Utilisation(50, 120, 100, 30, 30, 0.8, 2.5, 1.3, 1.5), 1e-12);
    El(1).kc90 = 0.5;
    Block()[SUPPORT_UTILISATION][1] = 0;
    NchwEC5_Check_Support_Pressure(0x10000, buf, Block(), params, 1);
    EXPECT_EQ(Value(SR_KC90_1, 1), -1.0);

    // The support-pressure option off: utilisation 0 under DIN EN 1995; DIN
    // 1052 checks every support.
    Component_Settings().bearing_check = 0;
    NchwEC5_Check_Support_Pressure(0x10000, buf, Block(), params, 1);
    EXPECT_EQ(U(1), 0.0);
    Nchw1052_Check_Support_Pressure(0x100, buf, Block(), params, 1);
    EXPECT_GT(U(1), 1.0);
    // A point outside the supports is not checked.
    EXPECT_EQ(NchwEC5_Check_Support_Pressure(0x10000, buf, Block(), params, 3), 0);
    EXPECT_EQ(Nchw1052_Check_Support_Pressure(0x100, buf, Block(), params, -1), 0);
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
        ASSERT_EQ(NchwEC5_Check_Support_Pressure(0x10000, buf, Block(), params, 1), 1);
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
        EXPECT_EQ(ec5 ? NchwEC5_Check_Support_Pressure(0x10000, buf, Block(), params, i)
                      : Nchw1052_Check_Support_Pressure(0x100, buf, Block(), params, i),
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
        // A user's k_c,90 still holds, stored negated.
        El(1).kc90_auto = 0;
        El(1).kc90 = 1.25;
        EXPECT_EQ(Check(ec5, 1).first, -1.25);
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
