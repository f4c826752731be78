// The sheet "Globale Einstellungen" on every reference component: OK after
// the user only looked and confirmed what stands leaves the input file as
// it was, byte for byte, though the pages show some values corrected or
// derived; OK after one edit changes that value and what follows from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "calc/bar_input.h"
#include "calc/calc_driver.h"
#include "sheets/settings_sheet.h"
#include "reference_components.h"
#include "window_fixture.h"

namespace settings_edit_tests {
namespace {

using reference_components::EXAMPLES;
using reference_components::Changed_Lines;
using reference_components::ChangedLine;
using reference_components::Example;
using reference_components::Written_Input;

class SettingsEditTest : public WindowTest {
protected:
    void Open(const Example& ex) {
        TearDown();
        SetUp();
        Reset_Globals_Sheet();
        setenv("VUR_APPLICATION", std::to_string(ex.application).c_str(), 1);
        open_example(ex.folder);
    }
    void TearDown() override {
        Reset_Globals_Sheet();
        WindowTest::TearDown();
    }
};

// Every page looked at, the design code confirmed as it stands (an input
// of the user's), OK: the file as it was.
TEST_F(SettingsEditTest, ConfirmedAsItStandsLeavesTheInputFileAsItWas) {
    for (const Example& ex : EXAMPLES) {
        SCOPED_TRACE(ex.folder);
        Open(ex);
        if (HasFatalFailure()) return;
        const std::string before = Written_Input();
        ASSERT_FALSE(before.empty());
        const std::string norm = std::to_string(Component_Settings().Design_Norm);
        Set_Script_Text("set 20 " + norm + "\npress 10002\npress 10003\npress 10004\npress 10001\nset 20 " + norm +
                        "\npress 12\n");
        ASSERT_EQ(Edit_Global_Settings_Sheet(0), 1);
        const std::vector<ChangedLine> changed = Changed_Lines(before, Written_Input());
        std::string all;
        for (const auto& l : changed) all += l.text() + "\n";
        EXPECT_TRUE(changed.empty()) << changed.size() << " lines changed:\n" << all;
    }
}

// The beam's height typed on the section page (every page looked at): the
// line of the section changes, and with k_h switched on the line of k_h,
// which follows the height: min((600/h)^0.1, 1.1) by DIN EN 1995-1-1 3.3(3),
// min((600/h)^0.14, 1.1) by DIN 1052 (h in mm); nothing else.
TEST_F(SettingsEditTest, OneEditChangesThatValueAlone) {
    for (const Example& ex : EXAMPLES) {
        if (ex.application != 171) continue;
        SCOPED_TRACE(ex.folder);
        Open(ex);
        if (HasFatalFailure()) return;
        const std::string before = Written_Input();
        const double kh_before = Component_Settings().part[0].kh;
        char height[32];
        std::snprintf(height, sizeof height, "%f", Component_Settings().section_height + 2);
        Set_Script_Text("press 10002\nset 201 " + std::to_string((Component_Settings().section_height + 2) * 10) +
                        "\npress 10003\npress 10004\npress 10001\npress 12\n");
        ASSERT_EQ(Edit_Global_Settings_Sheet(0), 1);
        const std::vector<ChangedLine> changed = Changed_Lines(before, Written_Input());
        const ComponentSettings& c = Component_Settings();
        const double h_mm = c.section_height * 10;
        const double kh = std::min(std::pow(600 / h_mm, c.Design_Norm == NORM_EC5 ? 0.1 : 0.14), 1.1);
        char kh_line[64];
        std::snprintf(kh_line, sizeof kh_line, "1 %f", kh);
        char old_kh[32], new_kh[32];
        std::snprintf(old_kh, sizeof old_kh, "%f", kh_before);
        std::snprintf(new_kh, sizeof new_kh, "%f", kh);
        const bool kh_follows = c.part[0].kh_option && std::string(old_kh) != new_kh;
        ASSERT_EQ(changed.size(), kh_follows ? 2u : 1u)
            << (changed.empty() ? "" : changed.front().text() + " ... " + changed.back().text());
        EXPECT_NE(changed.front().after.find(height), std::string::npos) << changed.front().text();
        if (kh_follows) {
            EXPECT_EQ(changed.back().after, kh_line) << changed.back().text();
            EXPECT_EQ(changed.back().before.rfind("1 ", 0), 0u) << changed.back().text();
        }
    }
}

// psi2 of the built-up example (1.00 entered, the governing action being
// its permanent load) on a screen of 800 x 600: the box "eingeben" cleared
// by a click, OK: line 74 holds 0.6 and the mark 0 (derived); the box
// ticked again, OK: the input starts from the derived 1.00, which line 74
// holds (a value other than 0.6 needs no mark). Nothing else changes.
TEST_F(SettingsEditTest, Psi2OfCreepEnteredOrDerived) {
    Open(EXAMPLES[3]);
    if (HasFatalFailure()) return;
    set_screen(800, 600);
    ASSERT_EQ(Component_Settings().psi2_entered, 1);
    ASSERT_EQ(Run_Calculation(), 1);
    ASSERT_DOUBLE_EQ(Creep_Psi2_State().value, 1.0);
    const std::string before = Written_Input();
    auto toggle = [] {
        Set_Script_Text("press 10001\nclick 296 345\npress 12\n");
        ASSERT_EQ(Edit_Global_Settings_Sheet(0), 1);
    };
    toggle();
    EXPECT_EQ(Component_Settings().psi2_entered, 0);
    std::string lines;
    for (const auto& l : Changed_Lines(before, Written_Input())) lines += l.text() + "\n";
    EXPECT_EQ(lines, "74: 1 1 1.000000 0.000000 -> 1 1 0.600000 0.000000\n");
    Component_Settings().psi2 = 0.6;  // as the file reopened holds it
    toggle();
    EXPECT_EQ(Component_Settings().psi2_entered, 1);
    EXPECT_DOUBLE_EQ(Component_Settings().psi2, 1.0);
    EXPECT_TRUE(Changed_Lines(before, Written_Input()).empty());
}

}  // namespace
}  // namespace settings_edit_tests
