// The general check settings dialog: standard values, cancel, OK.

#include "checkset/check_settings_dialog.h"

#include <algorithm>

#include "ck_fixture.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/sheets.h"
#include "ui/view_area.h"

namespace {

// Where an item of the dialog stands on the screen: the area is filled as
// the dialog fills it (same sheet position, same settings and open
// sections) and the item's content point taken from its record.
struct Spot {
    int x = 0, y = 0;          // screen point to click, the area scrolled to its top
    int content_y = 0;         // the item's y in the area's content
    int area_top = 0, area_height = 0;
    int y_at_bottom = 0;       // the screen row of y with the content scrolled to its end
    std::string Click() const { return "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
    std::string Click_At_Bottom() const {
        return "click " + std::to_string(x) + " " + std::to_string(y_at_bottom) + "\n";
    }
};

class Settings : public CheckLib {
protected:
    // The nth item of the kind (whose text is `utf8`, when given).
    Spot Where(int kind, const char* utf8, int nth = 0) {
        int x1 = NPIXEL_X / 2 - 180, y1 = NPIXEL_Y / 2 - 250, x2 = NPIXEL_X / 2 + 179, y2 = NPIXEL_Y / 2 + 249;
        Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
        const int ax1 = x1 + 9, ay1 = y1 + 41, ax2 = x2 - 9, ay2 = y2 - 40;
        const int area = Define_View_Area(ax1, ay1, ax2, ay2, 0, 1);
        NchwSettingsWork w = Nchw_Settings_Work();
        Apply_Nchw_Standard_Values(w);
        Build_Nchw_Settings_Area(area, w);
        Spot spot;
        spot.area_top = ay1;
        int w_view = 0, h_view = 0, w_content = 0, h_content = 0;
        Inquire_View_Area_Size(area, &w_view, &h_view);
        Inquire_View_Area_Extent(area, &w_content, &h_content);
        spot.area_height = h_view;
        const int max_scroll = std::max(0, h_content - h_view);
        int seen = 0;
        bool found = false;
        for (const auto& item : View_Area_Record(area)->items) {
            if (item->kind != kind || (utf8 && item->text != Cp850(utf8)) || seen++ != nth) continue;
            found = true;
            spot.content_y = item->y1;
            if (kind == VA_HOT_SPOT) {
                spot.x = ax1 + (item->x1 + item->x2) / 2;
                spot.y = ay1 + (item->y1 + item->y2) / 2;
            } else {
                spot.x = ax1 + item->x1 + 4;
                spot.y = ay1 + item->y1 - 4;
            }
            spot.y_at_bottom = spot.y - max_scroll;
            break;
        }
        Undefine_View_Area(area);
        EXPECT_TRUE(found) << kind << " " << (utf8 ? utf8 : "") << " " << nth;
        return spot;
    }

    void SetUp() override {
        CheckLib::SetUp();
        Reset_Prop_Sheets();
        Reset_Script();
        NPIXEL_X = 1280;
        NPIXEL_Y = 1024;
        Reset_Screen();
        Intercept_Process_Exit();
        Nchw_Settings_Dialog_State() = NchwSettingsDialogState{};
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

// Opening the dialog on a component without checks proposes the automatic
// rules 1, 2 and 8, which hold when the dialog is cancelled; a snow value
// not yet set stays so (read as above NN + 1000 m), nothing else changes.
TEST_F(Settings, CancelKeepsOnlyWhatTookEffectOnOpening) {
    NchwGlobalSettings& g = Nchw_Global_Settings();
    g.sectionMask = 25 | NCHW_SECTION_AUTO_RULES;
    g.autoExtrRules = 0;
    g.serviceClass = 1;
    Snow_Above_1000m() = -1;
    Set_Script_Text("press 2\n");
    EXPECT_EQ(Nchw_Global_Settings_Sheet(), 0);
    EXPECT_EQ(g.autoExtrRules, 11);
    EXPECT_EQ(Snow_Above_1000m(), -1);
    EXPECT_EQ(g.serviceClass, 1);
}

// Service class 3 chosen by mouse with k_mod "standard" on: DIN 1052:2008
// Tables F.1 and F.2 for class 3, although the timber factors' section
// stays closed (a closed section keeps and writes its values).
TEST_F(Settings, ServiceClassThreeByMouseTakesTheStandardValuesOfClassThree) {
    NchwGlobalSettings& g = Nchw_Global_Settings();
    g.sectionMask = 25;
    ASSERT_EQ(Nchw_Settings_Dialog_State().expanded[5], 0);
    const Spot list = Where(VA_LIST_CHOICE, nullptr);
    Set_Script_Text(list.Click() + "key Down\nkey Down\nkey Enter\npress 1\n");
    EXPECT_EQ(Nchw_Global_Settings_Sheet(), 1);
    EXPECT_EQ(g.serviceClass, 2);
    const double kmod[5] = {0.5, 0.55, 0.65, 0.7, 0.9};
    for (std::size_t k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(g.kmod[k], kmod[k]) << k;
    EXPECT_DOUBLE_EQ(g.kdef, 2.0);
}

// The DIN 1052:2008 section opened by its header: under γM "standard" the
// inputs cannot be edited; with the box switched off by mouse they can. The
// section stays open for the next opening of the dialog and closes again by
// its header.
TEST_F(Settings, ASectionOpensByItsHeaderAndItsStandardBoxFreesItsInputs) {
    NchwGlobalSettings& g = Nchw_Global_Settings();
    g.sectionMask = 25;
    g.gammaMStandard = 1;
    const Spot header = Where(VA_HOT_SPOT, nullptr, 2);  // snow, service class, DIN 1052, DIN 1055-100
    NchwSettingsDialogState& st = Nchw_Settings_Dialog_State();
    st.expanded[5] = 1;
    const Spot standard = Where(VA_CHECK_BOX, "standard", 0);
    const Spot input = Where(VA_NUMBER_INPUT, nullptr, 0);
    st.expanded[5] = 0;
    // "standard" on: a click into γM (persistent) and typing change nothing.
    Set_Script_Text(header.Click() + input.Click() + "type 1.7\nkey Enter\npress 1\n");
    EXPECT_EQ(Nchw_Global_Settings_Sheet(), 1);
    EXPECT_EQ(st.expanded[5], 1);
    EXPECT_DOUBLE_EQ(g.gammaMPersistent, 1.3);
    // The section is still open: the box off, then the input takes 1.7.
    Set_Script_Text(standard.Click() + input.Click() + "type 1.7\nkey Enter\npress 1\n");
    EXPECT_EQ(Nchw_Global_Settings_Sheet(), 1);
    EXPECT_EQ(g.gammaMStandard, 0);
    EXPECT_DOUBLE_EQ(g.gammaMPersistent, 1.7);
    // Closed by its header; the values stay.
    Set_Script_Text(header.Click() + "press 1\n");
    EXPECT_EQ(Nchw_Global_Settings_Sheet(), 1);
    EXPECT_EQ(st.expanded[5], 0);
    EXPECT_DOUBLE_EQ(g.gammaMPersistent, 1.7);
}

// Stored values the options do not know: a DIN 18800 combination other than
// 4 is stored as 1 ("gemäß DIN 1055-100"); a γG choice outside 1–3 marks no
// option and stays.
TEST_F(Settings, StoredValuesOutsideTheOptions) {
    NchwGlobalSettings& g = Nchw_Global_Settings();
    g.sectionMask = 25 | NCHW_SECTION_STEEL;
    g.din18800Combination = 7;
    g.gammaGChoice = 5;
    Set_Script_Text("press 1\n");
    EXPECT_EQ(Nchw_Global_Settings_Sheet(), 1);
    EXPECT_EQ(g.din18800Combination, 1);
    EXPECT_EQ(g.gammaGChoice, 5);
}

// At 800 × 600 with every section open the content is taller than the area:
// the wheel scrolls it, and an option at the bottom (γG 1.05 / 0.95) is
// reached and taken.
TEST_F(Settings, AtEightHundredByLowTheWheelReachesTheLastSection) {
    NPIXEL_X = 800;
    NPIXEL_Y = 600;
    Reset_Screen();
    NchwGlobalSettings& g = Nchw_Global_Settings();
    g.sectionMask = 31 | NCHW_SECTION_AUTO_RULES;
    g.gammaGChoice = 1;
    NchwSettingsDialogState& st = Nchw_Settings_Dialog_State();
    st.expanded.fill(1);
    const Spot last = Where(VA_OPTION, "1.05 / 0.95");
    ASSERT_GT(last.content_y, last.area_height);  // below the area's first view
    Set_Script_Text("screenshot /tmp/ck/settings-800-top.png\nwheel " + std::to_string(last.x) + " " + std::to_string(last.area_top + 20) +
                    " -100\nscreenshot /tmp/ck/settings-800-scrolled.png\n" + last.Click_At_Bottom() + "press 1\n");
    EXPECT_EQ(Nchw_Global_Settings_Sheet(), 1);
    EXPECT_EQ(g.gammaGChoice, 3);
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
