// The description of the fasteners of a joint.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "checks/fastener_group_check.h"
#include "checks/point_records.h"
#include "connections/conn_messages.h"
#include "materials/fastener_catalogue.h"
#include "model/bars.h"
#include "model/norm.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "nad/nad_ec5.h"
#include "platform/codepage.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "report/fastener_description.h"

namespace {

struct FastenerDescriptionTest : ::testing::Test {
    NadEC5Params annex;
    void SetUp() override {
        Nad_Init_EC5_Block(&annex);
        Design_EC5_Nad_Params = &annex;
        Reset_Component_Settings();
        Kav_Writer_Reset_State();
    }
    void TearDown() override {
        Design_EC5_Nad_Params = nullptr;
        Reset_Component_Settings();
        Kav_Writer_Reset_State();
    }
    static std::string print(const FastenerDescriptionInput& in, const FastenerDescriptionResult& r = {}) {
        KavStream out;
        Dru_Print_Fastener_Description(&out, nullptr, in, r, 2500.0);
        return out.Text();
    }
    // A designed joint: the governing equation, gamma_M 1.3 and R_k (N) of
    // the fastener, which is also the total.
    static FastenerDescriptionResult designed(int equation, double rk) {
        FastenerDescriptionResult r;
        r.valid = true;
        r.governing_equation = equation;
        r.gamma_m_fastener = 1.3;
        r.rk_fastener = rk;
        r.rk_total = rk;
        return r;
    }
    static std::string para(const std::string& cp850) {
        KavStream out;
        Kav_Text(&out, "%s", cp850.c_str());
        return out.Text();
    }
};

TEST_F(FastenerDescriptionTest, RowsTextAndGluedJointWithoutKindLine) {
    FastenerDescriptionInput in;
    in.rows = 1;
    EXPECT_EQ(Fastener_Rows_Text(in), "1  - reihig");
    in.rows = 3;
    in.spacing_a2 = 42.5;
    EXPECT_EQ(Fastener_Rows_Text(in), Cp850("3 - reihig mit a╬\\2╬r = 42.5 mm"));
    in.fastener_kind = -1;
    EXPECT_EQ(print(in), para(Cp850("3 - reihig mit a╬\\2╬r = 42.5 mm, vereinfachter Nachweis nach NA.8.2.4")) +
                             para("  "));
}

TEST_F(FastenerDescriptionTest, BoltWithRopeEffectAndExactMethod) {
    FastenerDescriptionInput in;
    in.fastener_kind = 30;
    in.d = 16;
    in.rows = 2;
    in.spacing_a2 = 64;
    in.check_method = 1;
    FastenerDescriptionResult r = designed(8, 9000);
    r.rk_rope_effect = 0.000005;  // below 0.00001: no added term
    r.fu_k = 400;
    r.my_k = 324281;
    const std::string t = print(in, r);
    EXPECT_NE(t.find("Bolzen 16 mm"), std::string::npos);
    EXPECT_NE(t.find(Cp850("genauer Nachweis nach DIN EN 1995, 8.2.2")), std::string::npos);
    EXPECT_NE(t.find(Cp850("Maßgebend ist Gl. (8), K╬\\ser╬r = 2500 N/mm, ") + "\xC0" +
                           Cp850("╬\\M╬r = 1.30, ╬bR╬\\k╬r╬b = 9000.0 N, ╬balle Werte pro Scherfläche╬r")),
              std::string::npos);
    r.rk_rope_effect = 500;
    r.rk_total = 9500;
    EXPECT_NE(print(in, r).find("= 9000.0 N + \xA3" + Cp850("R╬\\k╬r╬b = 500.0 N = 9500.0 N")), std::string::npos);
}

// A connector with its bolt (kind 26): the exact method names the governing
// equation and K_ser on the bolt's line and prints no reduction; the other
// methods print the reduction and the bolt's gamma_M and R_k alone.
TEST_F(FastenerDescriptionTest, ConnectorBoltLineByMethod) {
    FastenerDescriptionInput in;
    in.fastener_kind = 26;
    in.d = 65;
    FastenerDescriptionResult r = designed(5, 7000);
    r.rk_reduction = 0.8;
    r.rk_connector = 20000;
    r.rk_total = 27000;
    const std::string G = "\xC0";
    const std::string exact = Cp850("Bolzen: Maßgebend ist Gl. (5), K╬\\ser╬r = 2500 N/mm, ") + G +
                              Cp850("╬\\M╬r = 1.30, ╬bR╬\\k╬r╬b = 7000.0 N");
    const std::string plain = Cp850("Bolzen: ") + G + Cp850("╬\\M╬r = 1.30, ╬bR╬\\k╬r╬b = 7000.0 N");
    const std::string reduction = Cp850("Abminderung von R╬\\k╬r mit f = 0.800");
    struct Case {
        int method;
        bool exact, reduction;
    };
    for (const Case c : {Case{1, true, false}, Case{0, false, true}, Case{2, false, true}}) {
        in.check_method = c.method;
        const std::string t = print(in, r);
        EXPECT_EQ(t.find(exact) != std::string::npos, c.exact) << c.method;
        EXPECT_EQ(t.find(para(plain)) != std::string::npos, !c.exact) << c.method;
        EXPECT_EQ(t.find(reduction) != std::string::npos, c.reduction) << c.method;
        EXPECT_NE(t.find(Cp850("Summe: ╬bR╬\\k,sum╬r╬b = 27000.0 N")), std::string::npos) << c.method;
    }
    in.check_method = 1;
    r.rk_rope_effect = 500;
    EXPECT_NE(print(in, r).find(exact + " + \xA3" + Cp850("R╬\\k╬r╬b = 500.0 N = 7500.0 N")), std::string::npos);
}

TEST_F(FastenerDescriptionTest, ResistanceIncreaseByMemberAndCode) {
    FastenerDescriptionInput in;
    in.fastener_kind = 3;
    in.rk_increase = 1;
    in.member1_material_type = 12;  // steel plate
    EXPECT_NE(print(in).find(Cp850("F╬\\v,Rk╬r wird gemäß DIN EN 1995, 8.2.3(4) erhöht")), std::string::npos);
    Component_Settings().Design_Norm = NORM_DIN1052;
    Design_EC5_Nad_Params = nullptr;
    in.member1_material_type = 1;
    EXPECT_NE(print(in).find(Cp850("R╬\\k╬r wird gemäß DIN 1052, 12.5.3 (9) erhöht")), std::string::npos);
    in.fastener_kind = 26;  // washer form
    in.washer_diameter = 58;
    EXPECT_NE(print(in).find(Cp850("R╬\\k╬r wird gemäß DIN 1052, 12.3 (8) erhöht mit Unterlegscheibe d = 58 mm")),
              std::string::npos);
}


// Where the fastener ends: the length along its axis against the member
// thicknesses, worked out by hand for each case.
struct PenetrationCase {
    const char* name;
    int kind, planes;
    double d, l, t1, t2;
    const char* verdict;   // UTF-8
};

class PenetrationVerdictTest : public FastenerDescriptionTest,
                               public ::testing::WithParamInterface<PenetrationCase> {};

TEST_P(PenetrationVerdictTest, Verdict) {
    const PenetrationCase& c = GetParam();
    FastenerDescriptionInput in;
    in.fastener_kind = c.kind;
    in.shear_planes = c.planes;
    in.d = c.d;
    in.l = c.l;
    in.member1_thickness = c.t1;
    in.member2_thickness = c.t2;
    in.member1_grade = in.member2_grade = 5;
    Reset_Connection_Code_Lists();
    const std::string v = Fastener_Penetration_Verdict(in, c.planes);
    EXPECT_EQ(v, Cp850(c.verdict));
    // A print leaves the connection design's notes alone.
    EXPECT_TRUE(Connection_Code_Lists.first.empty());
    EXPECT_TRUE(Connection_Code_Lists.second.empty());
    if (*c.verdict) {
        FastenerDescriptionResult r;
        r.shear_plane_count = c.planes;
        EXPECT_NE(print(in, r).find(para(v)), std::string::npos);
    }
}

// Nail 4 × 100: 100 − 40 = 60 mm in member 2 (≤ 80), 4 d = 16 mm; through
// 20 + 30 mm it is 50 mm too long; in 120 mm it ends in member 1. Two
// planes 30 + 40: 90 − 70 = 20 mm beyond the middle member, within t1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PenetrationVerdictTest,
    ::testing::Values(
        PenetrationCase{"NailInMember2", 0, 1, 4, 100, 40, 80,
                        "Nagel endet in Holz 2, Einschlagtiefe t = 60 mm > 4 d = 16 mm, 1 Scherfläche"},
        PenetrationCase{"NailInMember1", 0, 1, 4, 100, 120, 80, "Nagel endet in Holz 1 => längeren Nagel wählen!"},
        PenetrationCase{"NailTooLong", 0, 1, 4, 100, 20, 30, "Nagel ist zu lang => kürzeren Nagel wählen!"},
        PenetrationCase{"StapleInMember2", 1, 1, 2, 60, 20, 50,
                        "Klammer endet in Holz 2, Einschlagtiefe t = 40 mm > 4 d = 8 mm, 1 Scherfläche"},
        PenetrationCase{"NailTwoPlanesThird", 0, 2, 4, 90, 30, 40,
                        "Nagel endet in Holz 2, 2 Scherfläche(n), Einschlagtiefe t = 20 mm > 4 d = 16 mm"},
        PenetrationCase{"ScrewInMember2", 3, 1, 6, 120, 40, 100,
                        "Schraube endet in Holz 2, Einschraubtiefe t = 80 mm > 4 d = 24 mm, 1 Scherfläche"},
        PenetrationCase{"ScrewTwoPlanesInMember1", 3, 2, 6, 120, 140, 100,
                        "Schraube endet in der Holz 1 => längere Schraube wählen!"},
        PenetrationCase{"BoltNoVerdict", 30, 1, 12, 200, 40, 100, ""}),
    [](const ::testing::TestParamInfo<PenetrationCase>& i) { return std::string(i.param.name); });

// The joint of a reinforcement as the connection design kept it: members,
// planes and the resistance values printed from the slot.
TEST_F(FastenerDescriptionTest, JointFromTheElementsConnectionSlot) {
    TimberElement e;
    e.fastener_kind = 0;
    e.d = 4;
    e.l = 100;
    e.calc_method = 0;
    e.left.kind = 1;
    ConnectionSlot& slot = e.connections.left;
    slot.input.t1 = 40;
    slot.input.t2 = 80;
    slot.input.shear_planes = 1;
    slot.result.Rk = 1100.0;
    slot.result.Rk_sum = 1234.5;
    slot.result.gamma_M = 1.1;
    slot.result.K_ser = 987.0;
    slot.result.shear_planes_used = 1;
    FastenerDescriptionInput in;
    FastenerDescriptionResult r;
    double k_ser = 0;
    Fastener_Joint_Of(e, 0, in, r, k_ser);
    ASSERT_TRUE(r.valid);
    EXPECT_EQ(k_ser, 987.0);
    KavStream out;
    Dru_Print_Fastener_Description(&out, nullptr, in, r, k_ser);
    const std::string t = out.Text();
    EXPECT_NE(t.find(Cp850("Nagel endet in Holz 2, Einschlagtiefe t = 60 mm")), std::string::npos);
    EXPECT_NE(t.find("= 987 N/mm"), std::string::npos);
    EXPECT_NE(t.find("= 1234.5 N"), std::string::npos);
    // An undesigned joint: its input alone, no values and no verdict.
    e.connections.left = ConnectionSlot{};
    Fastener_Joint_Of(e, 0, in, r, k_ser);
    EXPECT_FALSE(r.valid);
    EXPECT_EQ(in.member1_thickness, 0.0);
}

// The partial factor printed beside a joint's capacity is the one its check
// uses: a bolt M12 through a 40 mm C24 board into a C24 beam, designed by
// the simplified method of the German annex (NA.8.2.4: R_d = kmod R_k / 1.1),
// one row, so that u = V gamma_M / (kmod R_k) with the printed values. In
// the accidental situation the collective's 1.0 counts.
TEST_F(FastenerDescriptionTest, PrintedGammaMIsTheOneOfTheCheck) {
    ComponentSettings& c = Component_Settings();
    c.Design_Norm = NORM_EC5;
    c.Component_Variant = VARIANT_REINFORCED_BEAM;
    c.material_type = {0, 0, 0};
    c.grade = {5, 5, 5};
    c.section_width = 10;
    Init_Dowel_Bolt_Diameters();
    Result_Availability() = ResultAvailability{};
    Result_Availability().left_present = 1;
    Reset_Bar_List();
    BeamBar* bar = Insert_Bar(nullptr);
    bar->length = 3.0;
    Insert_Bar(bar);
    Renumber_Bars();
    bar->element = std::make_shared<TimberElement>();
    TimberElement& e = *bar->element;
    e.left.kind = REINF_TIMBER;
    e.left.material_type = 0;
    e.left.profile_index = 5;
    e.left.b = 4;
    e.fastener_kind = 30;
    e.d = 12;
    e.l = e.lef_fastener = 200;
    e.calc_method = 0;
    e.bolt_steel_grade = -1;
    e.rows = 1;
    e.a2 = 50;
    Enable_Fastener_Group_Memo(false);

    const double V = 4.0, kmod = 0.9;
    auto check = [&](double gamma_m) {
        ConditionPointRecord r;
        r.bar = bar;
        r.x = 1.0;
        r.side = SIDE_LEFT;
        r.envelope = {-V, V, 0, 0};
        PointCheckParams p;
        p.gamma_m = gamma_m;
        p.kmod = kmod;
        EXPECT_EQ(Nchw1052_Check_Fastener_Group(CHECK_KIND_EC5_ULS, &r, p, 0), 1);
        return r.r[3];
    };
    const double u = check(1.3);

    FastenerDescriptionInput in = Fastener_Input_Of(e);
    FastenerDescriptionResult result;
    double k_ser = 0;
    Fastener_Joint_Of(e, 2, in, result, k_ser);
    ASSERT_TRUE(result.valid);
    const std::string text = print(in, result);
    auto number_after = [&](const std::string& key) {
        const std::size_t at = text.find(key);
        EXPECT_NE(at, std::string::npos) << key;
        return at == std::string::npos ? 0.0 : std::strtod(text.c_str() + at + key.size(), nullptr);
    };
    const double gamma_printed = number_after("\xC0" + Cp850("╬\\M╬r = "));
    const double rk_printed = number_after(Cp850("╬bR╬\\k╬r╬b = "));  // N
    EXPECT_DOUBLE_EQ(gamma_printed, 1.1);
    ASSERT_GT(rk_printed, 0);
    EXPECT_NEAR(u, V * gamma_printed / (kmod * rk_printed / 1000), 1e-4 * u);
    // Accidental: gamma_M = 1.0 of the collective.
    EXPECT_NEAR(check(1.0), V * 1.0 / (kmod * rk_printed / 1000), 1e-4 * u);

    Enable_Fastener_Group_Memo(true);
    Reset_Bar_List();
    Result_Availability() = ResultAvailability{};
}

}  // namespace
