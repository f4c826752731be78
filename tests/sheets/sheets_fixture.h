#pragma once
// A clean platform and model for each sheet test: fresh screen, no sheets,
// an empty script and log, the beam model and the sheets' state reset; a
// script runs the sheet and may write screenshots into the test's folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/bars.h"
#include "model/load_editing.h"
#include "model/picking.h"
#include "model/settings.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/sheets.h"
#include "sections/profile_table.h"
#include "sheetdata/segment_values.h"
#include "sheetdata/steel_profiles.h"
#include "sheets/sheet_common.h"
#include "sheets/segment_sheet.h"
#include "sheets/sheet_hooks.h"
#include "support/test_folder.h"

class SheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Prop_Sheets();
        Reset_Script();
        Set_Script_Text("");
        Reset_Input();
        Clear_Answers();
        Platform_Log_Clear();
        NPIXEL_X = 1280;
        NPIXEL_Y = 1024;
        Reset_Screen();
        Intercept_Process_Exit();
        Reset_Model();
        // As the program's set-up does: the sheets ask before a change of code.
        Global_Data_Hooks().confirm_norm_change = Ask_Design_Code_Change;
        stale_bits() = 0;
        Model_Edit_Hooks().mark_stale = [](int bits) { stale_bits() |= bits; };
    }
    void TearDown() override {
        Reset_Prop_Sheets();
        Set_Process_Exit_Handler({});
        Reset_Model();
        Model_Edit_Hooks() = ModelEditHooks{};
    }
    static void Reset_Model() {
        Reset_Bar_List();
        Reset_Picking();
        Reset_Component_Settings();
        Reset_Segment_Sheet_Values();
        Reset_Sheet_Places();
        Reset_Segment_Sheet();
        Reset_Steel_Profile_Reader();
        Reset_Profile_Table();
    }
    static int& stale_bits() {
        static int bits = 0;
        return bits;
    }
    // Bars of the given lengths and the end node.
    static std::vector<BeamBar*> Beam(std::initializer_list<double> lengths) {
        Reset_Bar_List();
        std::vector<BeamBar*> bars;
        BeamBar* last = nullptr;
        for (double l : lengths) {
            last = Insert_Bar(last);
            last->length = l;
            bars.push_back(last);
        }
        bars.push_back(Insert_Bar(last));
        Renumber_Bars();
        return bars;
    }
    // Runs the script; the screenshot named in it goes to the test's folder.
    void Script(const std::string& text) { Set_Script_Text(text); }
    std::string Shot(const std::string& name) const {
        const char* keep = std::getenv("BRTH_KEEP_SHOTS");
        return keep ? std::string(keep) + "/" + name : folder_ / name;
    }
    bool Shot_Written(const std::string& name) const {
        return std::filesystem::exists(Shot(name)) && std::filesystem::file_size(Shot(name)) > 0;
    }
    static bool Logged(const std::string& text) {
        const auto& log = Platform_Log_Entries();
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& e) { return e.find(text) != std::string::npos; });
    }
    TestFolder folder_;
};
