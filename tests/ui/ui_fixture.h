#pragma once
// A clean platform and view-area table for each test, with one full-screen
// sheet open and shown.

#include "platform/platform_test_support.h"
#include "ui/view_area.h"
#include "ui/view_area_internal.h"

class UiTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        Reset_View_Areas();
        Set_NoFrameFlag_to_Next_PropSheet();
        Define_Prop_Sheet(0, 0, 639, 479, 1, 1, "", 8, 1);
        Activate_Prop_Sheet();
    }
    void TearDown() override {
        Reset_View_Areas();
        PlatformTest::TearDown();
    }
};
