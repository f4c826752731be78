#pragma once
// Set-up of the result-view tests: the classes are registered, the binary ok
// flag is set, process exits are intercepted, the view globals and the table
// format hooks are reset afterwards.

#include <gtest/gtest.h>

#include "geometry/current_transform.h"
#include "objects/streams.h"
#include "platform/process.h"
#include "views/beam_view.h"
#include "views/view_startup.h"
#include "views/view_table_hooks.h"

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Register_View_Classes();
        Reset_Bin_IO_Ok();
        Intercept_Process_Exit();
        Reset_Beam_View_State();
    }
    void TearDown() override {
        Reset_Bin_IO_Ok();
        clearTransforms();
        Set_Process_Exit_Handler({});
        Reset_Beam_View_State();
        View_Table_Format_Hooks = {};
    }
};
