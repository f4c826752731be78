#pragma once
// A clean platform for each test: a fresh screen, no sheets, no script, no
// callbacks, an empty log, and the process exit turned into an exception.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/frame.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/sheets.h"
#include "platform/tree_view.h"

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Prop_Sheets();
        Reset_Tree_Views();
        Reset_Script();
        Set_Script_Text("");
        Reset_Input();
        Reset_Frame();
        Clear_Answers();
        Platform_Log_Clear();
        NPIXEL_X = 1280;
        NPIXEL_Y = 1024;
        Reset_Screen();
        Intercept_Process_Exit();
    }
    void TearDown() override {
        Reset_Prop_Sheets();
        Reset_Tree_Views();
        Set_Process_Exit_Handler({});
    }

    static bool LogHas(const std::string& text) {
        const auto& log = Platform_Log_Entries();
        return std::any_of(log.begin(), log.end(), [&](const std::string& e) { return e.find(text) != std::string::npos; });
    }
};
