// The general check settings dialog: standard values, cancel, OK.

#include "checkset/check_settings_dialog.h"
#include "ck_fixture.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/sheets.h"

namespace {

class Settings : public CheckLib {
protected:
    void SetUp() override {
        CheckLib::SetUp();
        Reset_Prop_Sheets();
        Reset_Script();
        NPIXEL_X = 1280;
        NPIXEL_Y = 1024;
        Reset_Screen();
        Intercept_Process_Exit();
    }
    void TearDown() override {
        Reset_Script();
        Reset_Prop_Sheets();
        Set_Process_Exit_Handler({});
        CheckLib::TearDown();
    }
};

// DIN 1052:2008 Table F.1 (k_mod, solid timber and glulam) and Table F.2
// (k_def, solid timber) by service class.
TEST_F(Settings, StandardTimberValuesByServiceClass) {
    struct Case {
        int serviceClass;
        std::array<double, 5> kmod;
        double kdef;
    };
    const Case cases[] = {{0, {0.60, 0.70, 0.80, 0.90, 1.10}, 0.60},
                          {1, {0.60, 0.70, 0.80, 0.90, 1.10}, 0.80},
                          {2, {0.50, 0.55, 0.65, 0.70, 0.90}, 2.00}};
    for (const Case& c : cases) {
        NchwSettingsWork w = Nchw_Settings_Work();
        w.s.serviceClass = c.serviceClass;
        w.s.kmod = {9, 9, 9, 9, 9};
        w.s.kdef = 9;
        w.s.kmodStandard = 1;
        Apply_Nchw_Standard_Values(w);
        for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(w.s.kmod[k], c.kmod[k]) << c.serviceClass << " " << k;
        EXPECT_DOUBLE_EQ(w.s.kdef, c.kdef);
        // Without the box the user's values stay.
        w.s.kmodStandard = 0;
        w.s.kdef = 1.7;
        Apply_Nchw_Standard_Values(w);
        EXPECT_DOUBLE_EQ(w.s.kdef, 1.7);
    }
}

TEST_F(Settings, ServiceClassThreeByScriptAndCancelChangesNothing) {
    Nchw_Global_Settings().sectionMask = 25 | NCHW_SECTION_AUTO_RULES;
    Snow_Above_1000m() = -1;
    // Cancel: the proposed automatic rules and the settings stay as they were.
    Set_Script_Text("set 5 2\npress 2\n");
    EXPECT_EQ(Nchw_Global_Settings_Sheet(), 0);
    EXPECT_EQ(Nchw_Global_Settings().serviceClass, 0);
    EXPECT_EQ(Nchw_Global_Settings().autoExtrRules, 0);
    EXPECT_EQ(Snow_Above_1000m(), -1);
    // OK: service class 3 with "standard" on.
    Set_Script_Text("set 5 2\nscreenshot /tmp/ck/settings.png\npress 1\n");
    EXPECT_EQ(Nchw_Global_Settings_Sheet(), 1);
    const NchwGlobalSettings& s = Nchw_Global_Settings();
    EXPECT_EQ(s.serviceClass, 2);
    EXPECT_DOUBLE_EQ(s.kmod[0], 0.5);
    EXPECT_DOUBLE_EQ(s.kmod[1], 0.55);
    EXPECT_DOUBLE_EQ(s.kmod[2], 0.65);
    EXPECT_DOUBLE_EQ(s.kmod[3], 0.7);
    EXPECT_DOUBLE_EQ(s.kmod[4], 0.9);
    EXPECT_DOUBLE_EQ(s.kdef, 2.0);
    EXPECT_EQ(s.autoExtrRules, 11);  // proposed for a model without checks
    EXPECT_EQ(Snow_Above_1000m(), 0);
}

TEST_F(Settings, NoSectionsShowNothing) {
    Nchw_Global_Settings().sectionMask = 0;
    Set_Script_Text("press 1\n");
    EXPECT_EQ(Nchw_Global_Settings_Sheet(), 0);
    EXPECT_EQ(Nchw_Global_Settings().serviceClass, 0);
    // Without the Eurocode section the rules are cleared on OK.
    Nchw_Global_Settings().sectionMask = 25;
    Nchw_Global_Settings().autoExtrRules = 3;
    Set_Script_Text("press 1\n");
    EXPECT_EQ(Nchw_Global_Settings_Sheet(), 1);
    EXPECT_EQ(Nchw_Global_Settings().autoExtrRules, 0);
}

}  // namespace
