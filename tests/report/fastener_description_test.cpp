// The description of the fasteners of a joint.

#include <gtest/gtest.h>

#include <string>

#include "model/settings.h"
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
    FastenerDescriptionResult r;
    r.valid = true;
    r.governing_equation = 8;
    r.gamma_m_fastener = 1.3;
    r.rk_fastener = 9000;
    r.rk_rope_effect = 0.000005;  // below 0.00001: no added term
    r.rk_total = 9000;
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

TEST_F(FastenerDescriptionTest, ResistanceIncreaseByMemberAndCode) {
    FastenerDescriptionInput in;
    in.fastener_kind = 3;
    in.rk_increase = 1;
    in.member1_material_type = 12;  // steel plate
    EXPECT_NE(print(in).find(Cp850("F╬\\v,Rk╬r wird gemäß DIN EN 1995, 8.2.3(4) erhöht")), std::string::npos);
    Design_EC5_Nad_Params = nullptr;
    in.member1_material_type = 1;
    EXPECT_NE(print(in).find(Cp850("R╬\\k╬r wird gemäß DIN 1052, 12.5.3 (9) erhöht")), std::string::npos);
    in.fastener_kind = 26;  // washer form
    in.washer_diameter = 58;
    EXPECT_NE(print(in).find(Cp850("R╬\\k╬r wird gemäß DIN 1052, 12.3 (8) erhöht mit Unterlegscheibe d = 58 mm")),
              std::string::npos);
}

}  // namespace
