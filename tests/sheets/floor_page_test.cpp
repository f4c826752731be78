// The floor's pages of "Globale Einstellungen": the sheathing of joist
// floors with its grade, and the items of board-stacked floors.

#include <gtest/gtest.h>

#include "nad/nad_ec5.h"
#include "nad/nad_set.h"
#include "sheets/settings_sheet.h"
#include "sheets_fixture.h"

namespace {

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

}  // namespace
