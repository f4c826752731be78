#pragma once
// A beam built from span lengths, with the module state reset around each test.

#include <gtest/gtest.h>

#include <initializer_list>

#include "model/bars.h"
#include "model/picking.h"
#include "model/settings.h"

// Builds the model chain: one record per span with its length, then the end node.
inline void Make_Beam(std::initializer_list<double> spans) {
    Reset_Bar_List();
    BeamBar* last = nullptr;
    for (double l : spans) {
        last = Insert_Bar(last);
        last->length = l;
    }
    Insert_Bar(last);
    Renumber_Bars();
}

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        Reset_Bar_List();
        Reset_Picking();
        Reset_Component_Settings();
    }
};
