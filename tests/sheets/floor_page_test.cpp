// The floor's pages of "Globale Einstellungen": the sheathing of joist
// floors with its grade, and the items of board-stacked floors.

#include <gtest/gtest.h>

#include <cmath>

#include "materials/clt.h"
#include "materials/material_keys.h"
#include "platform/sheet_texts.h"
#include "platform/sheets.h"

#include "nad/nad_ec5.h"
#include "nad/nad_set.h"
#include "sheets/settings_sheet.h"
#include "sheets_fixture.h"

namespace {

// The text faults of every sheet that waited for an event.
std::vector<std::string>& Faults() {
    static std::vector<std::string> f;
    return f;
}
void Note_Text_Faults() {
    for (std::string& l : Sheet_Text_Faults()) Faults().push_back(std::move(l));
}

class FloorPageTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        Reset_Globals_Sheet();
    }
    void TearDown() override {
        Reset_Globals_Sheet();
        Design_EC5_Nad_Params = nullptr;
        Nad_Reset_Set_State();
        SheetTest::TearDown();
    }
    static ComponentSettings& Floor(int kind) {
        ComponentSettings& c = Component_Settings();
        c.Component_Variant = VARIANT_FLOOR;
        c.floor_kind = kind;
        c.material_type[0] = 0;
        return c;
    }
};

// Softwood sheathing of the tenth grade, then OSB chosen: OSB has three
// grades (OSB/2, OSB/3, OSB/4), so the grade becomes the last of them. The
// type is written back as 4 and the grade with it.
TEST_F(FloorPageTest, SheathingGradeFollowsItsTypesList) {
    ComponentSettings& c = Floor(2);
    c.sheathing_material = 0;
    Script("press 10003\nset 32 9\nset 28 1\nscreenshot " + Shot("floor_sheathing.png") + "\npress 12\n");
    ASSERT_EQ(Edit_Global_Settings_Sheet(0), 1);
    EXPECT_TRUE(Shot_Written("floor_sheathing.png"));
    EXPECT_EQ(c.sheathing_material, 4);
    EXPECT_EQ(c.sheathing_grade, 2);
    Script("press 10003\nset 32 1\npress 12\npress 10003\npress 13\n");
    ASSERT_EQ(Edit_Global_Settings_Sheet(0), 1);
    ASSERT_EQ(Edit_Global_Settings_Sheet(0), 0);
    EXPECT_EQ(c.sheathing_grade, 1);
    EXPECT_EQ(c.sheathing_material, 4);
}

// A board-stacked floor from an older file: the sheet shows the boards
// along the span and a lamella of 100 mm as 99 mm, while the file keeps its
// own values until the user edits them (one of 10 mm typed becomes 24 mm);
// the stiffness ratio across/along of the vibration page is held within
// 0 ... 0.5.
TEST_F(FloorPageTest, BoardStackedFloorHoldsLamellaAndStiffnessRatio) {
    ComponentSettings& c = Floor(1);
    c.top_layer_direction = 1;
    c.sheathing_thickness_20 = 100;
    c.vibration_check = 1;
    Script("press 10003\nscreenshot " + Shot("floor_board_stacked.png") + "\npress 10004\nset 33 0.8\nscreenshot " +
           Shot("floor_board_stacked_vibration.png") + "\npress 12\n");
    ASSERT_EQ(Edit_Global_Settings_Sheet(0), 1);
    EXPECT_TRUE(Shot_Written("floor_board_stacked.png"));
    EXPECT_EQ(Globals_Sheet_Copy().s.top_layer_direction, 0);
    EXPECT_DOUBLE_EQ(Globals_Sheet_Copy().s.sheathing_thickness_20, 99);
    EXPECT_EQ(c.top_layer_direction, 1);
    EXPECT_DOUBLE_EQ(c.sheathing_thickness_20, 100);
    EXPECT_DOUBLE_EQ(Globals_Sheet_Copy().stiffness_ratio_cross, 0.5);
    Script("press 10003\nset 34 10\npress 12\n");
    ASSERT_EQ(Edit_Global_Settings_Sheet(0), 1);
    EXPECT_DOUBLE_EQ(c.sheathing_thickness_20, 24);
    // Other floor kinds show neither item.
    Floor(2);
    Script("press 10003\nset 34 50\npress 10004\nset 33 0.1\npress 13\n");
    EXPECT_EQ(Edit_Global_Settings_Sheet(0), 0);
    EXPECT_TRUE(Logged("no active control 34"));
    EXPECT_TRUE(Logged("no active control 33"));
}

// A solid floor of C24, 75 mm thick, switched to Kerto-S under either code:
// the grade becomes Kerto-S's only one (21-75 mm), the panel lies flatwise
// and its greyed values are the maker's flatwise ones (E0,mean 13 800,
// f_m,0,flat,k 50, f_t,0,k 35 N/mm²), and the k_h box raises f_m,k by the
// maker's size effect (300/h)^0.12 = 4^0.12 at h = 75 mm; the NCI increase
// of glulam does not apply to LVL.
TEST_F(FloorPageTest, KertoSFloorTakesItsGradeValuesAndDepthFactor) {
    const double kh = std::pow(300.0 / 75, 0.12);  // 1.1810
    for (int norm : {NORM_EC5, NORM_DIN1052}) {
        Reset_Globals_Sheet();
        ComponentSettings& c = Floor(-1);
        c.Design_Norm = norm;
        Nad_Set_Design_Pointers(norm);
        c.grade[0] = 5;  // C24
        c.section_height = 7.5;
        c.part[0].auto_values = 1;
        c.part[0].kh_option = 1;
        c.part[0].nci_increase = 1;
        // A floor under DIN 1052 keeps its code when the change is declined.
        Script("answer no\npress 10003\nset 25 4\nscreenshot " + Shot("floor_kerto_s.png") + "\npress 12\n");
        ASSERT_EQ(Edit_Global_Settings_Sheet(0), 1) << norm;
        EXPECT_EQ(c.Design_Norm, norm);
        EXPECT_EQ(c.material_type[0], MT_KERTO_S) << norm;
        EXPECT_EQ(c.grade[0], 0) << norm;
        const PartMaterial& shown = Globals_Sheet_Copy().s.part[0];
        EXPECT_DOUBLE_EQ(shown.e0_mean, 13800e3) << norm;
        EXPECT_DOUBLE_EQ(shown.fm_k, 50e3) << norm;
        EXPECT_EQ(Globals_Sheet_Copy().s.loading_mode[0], 4) << norm;
        EXPECT_DOUBLE_EQ(shown.ft0_k, 35e3) << norm;
        EXPECT_NEAR(shown.kh, kh, 1e-9) << norm;
        EXPECT_EQ(shown.nci_increase, 0) << norm;
        // Switched off, the factor is 1.
        c.part[0].kh_option = 0;
        Script("answer no\npress 10003\npress 13\n");
        Edit_Global_Settings_Sheet(0);
        EXPECT_DOUBLE_EQ(Globals_Sheet_Copy().s.part[0].kh, 1.0) << norm;
    }
}

}  // namespace

namespace {

// A CLT type whose layers the maker's data do not give ("80" of the first
// maker) cannot be computed: the page says so where the layers would
// stand, in lines that fit, instead of leaving the floor to a calculation
// that never comes. A type with its layers says nothing of the kind.
TEST_F(FloorPageTest, CltTypeWithoutLayersSaysItCannotBeComputed) {
    ASSERT_EQ(Get_Clt_Product(0, 1), nullptr) << "the first maker's \"80\" has no layers here";
    ASSERT_NE(Get_Clt_Product(0, 0), nullptr);
    for (int type : {1, 0}) {
        SCOPED_TRACE(type);
        Reset_Globals_Sheet();
        ComponentSettings& c = Floor(0);
        c.user_clt_material = 0;
        c.floor_ints[0] = 0;
        c.floor_ints[1] = type;
        Faults().clear();
        const std::string shot = "clt_type_" + std::to_string(type) + ".png";
        Script("press 10003\nscreenshot " + Shot(shot) + "\npress 13\n");
        Set_CallSometimesFunc_to_PS(Note_Text_Faults);
        Edit_Global_Settings_Sheet(0);
        Set_CallSometimesFunc_to_PS(nullptr);
        EXPECT_TRUE(Shot_Written(shot));
        EXPECT_EQ(Faults(), std::vector<std::string>{});
    }
}

}  // namespace

namespace {

// A CLT floor (a strip of b = 1000 mm, h = 80 mm of its product) switched to
// joists: the page says that b and h are the CLT floor's until they are
// changed, in a line that fits.
TEST_F(FloorPageTest, CltFloorSwitchedToJoistsSaysItsDimensionsAreTheCltFloors) {
    ComponentSettings& c = Floor(0);
    c.section_width = 100;  // cm
    c.section_height = 8;
    Faults().clear();
    Script("press 10002\nset 28 2\nscreenshot " + Shot("clt_to_joists.png") + "\npress 13\n");
    Set_CallSometimesFunc_to_PS(Note_Text_Faults);
    Edit_Global_Settings_Sheet(0);
    Set_CallSometimesFunc_to_PS(nullptr);
    EXPECT_EQ(Globals_Sheet_Copy().s.floor_kind, 2);
    EXPECT_TRUE(Shot_Written("clt_to_joists.png"));
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
