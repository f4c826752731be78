// The system part of floors.

#include <gtest/gtest.h>

#include <string>

#include "../support/print_selection.h"
#include "calc/calc_protocol.h"

#include "materials/clt.h"
#include "model/bars.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"
#include "platform/numbers.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "report/floor.h"
#include "report/print_list.h"

namespace {

// Prints the system part of a floor into a stream and searches the resulting text for expected
// fragments. Settings, bar list and writer state are global, so they are reset before and after
// each test, and a test sets its floor kind before it calls print().
struct FloorTest : ::testing::Test {
    Print_Selection selection;
    void SetUp() override {
        Reset_Component_Settings();
        Reset_Calc_Protocol_State();
        Kav_Writer_Reset_State();
        Reset_Bar_List();
        BeamBar* b = Insert_Bar(nullptr);
        b->length = 4.5;
        Insert_Bar(b);
        Renumber_Bars();
        Component_Settings().Component_Variant = VARIANT_FLOOR;
    }
    void TearDown() override {
        Reset_Component_Settings();
        Reset_Bar_List();
        Kav_Writer_Reset_State();
    }
    static std::string print() {
        KavStream out;
        Dru_Print_System_Clt_Floor(&out);
        return out.Text();
    }
    static bool has(const std::string& t, const std::string& p) { return t.find(p) != std::string::npos; }
};

TEST_F(FloorTest, JoistFloorOnlyABlankLineBeforeTheSupports) {
    Component_Settings().floor_kind = 2;
    const std::string t = print();
    EXPECT_FALSE(has(t, "Stababschnitte"));
    // The shorter fragment also rules out the CLT heading with "Tr\x84gerabschnitte".
    EXPECT_FALSE(has(t, "abschnitte"));
    EXPECT_TRUE(has(t, "Lagerkoordinaten"));
    // A missing "#SHOWPARA" fails here too, because npos is the largest size_t and cannot be less.
    EXPECT_LT(t.find("#SHOWPARA"), t.find("Lagerkoordinaten"));
}

TEST_F(FloorTest, CltStiffnessPerStripWidth) {
    ComponentSettings& cs = Component_Settings();
    cs.floor_kind = 0;
    cs.floor_ints = {0, 0};
    cs.section_width = 50;  // a strip of 0.5 m
    const CltProduct* p = Get_Clt_Product(0, 0);
    ASSERT_NE(p, nullptr);
    const std::string t = print();
    // 0x84 is the ä of code page 850; the escape ends at the g, which is no hex digit.
    EXPECT_TRUE(has(t, "Tr\x84gerabschnitte"));
    // The factor 0.5 is section_width 50 / 100, so both must change together.
    EXPECT_TRUE(has(t, formatNumber(Calc_Clt_Bending_Stiffness(p, 0) * 0.5, 0, 10, 0, 3))) << t;
    EXPECT_FALSE(has(t, "fire"));
    cs.fire_check = 1;
    // Needs a second print, since t was taken before fire_check was set.
    EXPECT_TRUE(has(print(), "EI\xCE\\eff,fire"));
}

TEST_F(FloorTest, UserProductIsNotChangedByThePrint) {
    ComponentSettings& cs = Component_Settings();
    cs.floor_kind = 0;
    cs.user_clt_material = 1;
    const CltProduct* p = Get_Clt_Product(0, 0);
    ASSERT_NE(p, nullptr);
    cs.clt = *p;
    for (auto& layer : cs.clt.layers) layer.z = -1;  // positions not yet derived
    // A copy, not a reference: a position written back into the settings would then differ from
    // the -1 kept here.
    const auto before = cs.clt.layers;
    print();
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(cs.clt.layers[i].z, before[i].z);
}

}  // namespace
