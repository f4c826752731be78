#pragma once
// Set-up of the tests of the persistent geometric classes: the classes are
// registered, the binary ok flag is set, process exits are intercepted and
// the current transform is reset afterwards.

#include <gtest/gtest.h>

#include "geometry/current_transform.h"
#include "geometry/geometry_startup.h"
#include "objects/streams.h"
#include "platform/process.h"

class GeometryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Register_Geometry_Classes();
        Reset_Bin_IO_Ok();
        Intercept_Process_Exit();
    }
    void TearDown() override {
        Reset_Bin_IO_Ok();
        clearTransforms();
        Set_Process_Exit_Handler({});
    }
};
