// The material block of the input part.

#include <gtest/gtest.h>

#include <string>

#include "../support/print_selection.h"
#include "calc/calc_protocol.h"

#include "materials/clt.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"
#include "platform/codepage.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "report/materials.h"
#include "report/print_list.h"

namespace {

struct MaterialsTest : ::testing::Test {
    Print_Selection selection;
    NadEC5Params annex;
    void SetUp() override {
        Nad_Init_EC5_Block(&annex);
        Design_EC5_Nad_Params = &annex;
        Reset_Component_Settings();
        Reset_Calc_Protocol_State();
        Kav_Writer_Reset_State();
        ComponentSettings& cs = Component_Settings();
        cs.material_type[0] = 2;  // glulam
        cs.grade[0] = 5;
        cs.part[0].fm_k = 24000;  // kN/m²
        cs.part[0].fv_k = 3500;
        cs.part[0].e0_mean = 11500000;
        cs.part[0].nci_increase = 1;
        cs.section_width = 14;
    }
    void TearDown() override {
        Design_EC5_Nad_Params = nullptr;
        Reset_Component_Settings();
        Reset_Calc_Protocol_State();
        Kav_Writer_Reset_State();
    }
    static std::string beam() {
        KavStream out;
        Dru_Print_Beam_Material(&out);
        return out.Text();
    }
    static bool has(const std::string& t, const std::string& p) { return t.find(p) != std::string::npos; }
};

TEST_F(MaterialsTest, StrengthsInNewtonPerSquareMillimetreWithTheAnnexFactors) {
    annex.code = 1;     // the German annex: NCI applies
    annex.kcr_rule = 2;
    std::string t = beam();
    // f_m,k 24 N/mm² raised by 20 % for edgewise bending of glulam: 28.8.
    EXPECT_TRUE(has(t, " 28.8 N/mm"));
    EXPECT_TRUE(has(t, "   3.5 N/mm"));
    EXPECT_TRUE(has(t, "  11500 N/mm"));
    EXPECT_TRUE(has(t, "b = 140 mm"));
    EXPECT_TRUE(has(t, "um 20% erh\x94ht"));
    // k_cr = 2.5 / f_v,k for glulam (DIN EN 1995-1-1/NA, NCI to 6.1.7), a
    // factor: no unit.
    EXPECT_TRUE(has(t, Kav_Format_String(":%7.2lf -\n", 2.5 / 3.5)));
    annex.code = 0;  // without the NCI only the k_cr line
    t = beam();
    EXPECT_TRUE(has(t, " 24.0 N/mm"));
    EXPECT_FALSE(has(t, "NCI"));
    EXPECT_TRUE(has(t, "k\xCE\\cr"));
    Component_Settings().Design_Norm = NORM_DIN1052;  // DIN 1052: neither
    Design_EC5_Nad_Params = nullptr;
    t = beam();
    EXPECT_FALSE(has(t, "NCI"));
    EXPECT_FALSE(has(t, "k\xCE\\cr"));
}

// The printed k_cr is the one of the shear check, by DIN EN 1995-1-1/NA
// NDP 6.1.7(2): 2.0 / f_v,k for solid softwood, 2.5 / f_v,k for glulam,
// 0.67 for hardwood, the set's value of other materials (1.00).
TEST_F(MaterialsTest, PrintsTheCrackFactorOfTheShearCheck) {
    annex.kcr_rule = 2;
    struct Case {
        int type;
        double fv_k;  // N/mm²
        double kcr;
    };
    for (const Case& c : {Case{0, 4.0, 2.0 / 4.0}, Case{2, 3.5, 2.5 / 3.5}, Case{3, 3.5, 2.5 / 3.5},
                          Case{1, 4.0, 0.67}, Case{1, 5.0, 0.67}, Case{13, 4.5, 1.0}}) {
        ComponentSettings& cs = Component_Settings();
        cs.material_type[0] = c.type;
        cs.part[0].fv_k = c.fv_k * 1000;
        EXPECT_TRUE(has(beam(), Kav_Format_String(" k\xCE\\cr\xCEr                       :%7.2lf -\n", c.kcr)))
            << "type " << c.type;
    }
}

TEST_F(MaterialsTest, NothingWithoutTheKeyAndOnlyLayoutForAnUnknownFloorKind) {
    selection.only(Report_Print_Keys, [](int key) { return key != 1001; });
    EXPECT_EQ(beam(), "");
    selection.all();
    Component_Settings().Component_Variant = VARIANT_FLOOR;
    Component_Settings().floor_kind = 3;
    KavStream out;
    Dru_Print_Floor_Material(&out);
    EXPECT_FALSE(has(out.Text(), "Materialparameter"));
    EXPECT_TRUE(has(out.Text(), "#STOREYPOS"));
}

TEST_F(MaterialsTest, CltFloorNamesItsProductAndLayerStrengths) {
    ComponentSettings& cs = Component_Settings();
    cs.Component_Variant = VARIANT_FLOOR;
    cs.floor_kind = 0;
    cs.floor_ints = {0, 0};
    const CltProduct* p = Get_Clt_Product(0, 0);
    ASSERT_NE(p, nullptr);
    const ComponentSettings before = cs;
    KavStream out;
    Dru_Print_Floor_Material(&out);
    const std::string& t = out.Text();
    EXPECT_TRUE(has(t, Cp850(" Hauptträger Brettsperrholz     ╬b") + Get_Clt_Manufacturer_Name(0)));
    EXPECT_TRUE(has(t, "x-Richtung (Haupttragrichtung)"));
    EXPECT_TRUE(has(t, Kav_Format_String("%6.2f", p->layers[0].fm_k / 1000)));
    EXPECT_EQ(has(t, "Lage"), Is_Clt_Uniform_Grade(p) == 0);
    // Printing changes nothing of the settings.
    EXPECT_EQ(cs.part[0].kh, before.part[0].kh);
    EXPECT_EQ(cs.clt.fr_k, before.clt.fr_k);
}

}  // namespace
