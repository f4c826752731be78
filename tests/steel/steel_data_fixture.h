#pragma once
// The profile table and steel section values of a test read from the
// program's data folder: DATA points there during the test, and the profile
// table and the section cache start empty and are emptied again after it.

#include "sections/profile_table.h"
#include "steel/steel_section_values.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

class SteelDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        old_data_ = std::getenv("DATA") ? std::getenv("DATA") : "";
        ::setenv("DATA", BRTH_DATA_DIR, 1);
        Reset_Profile_Table();
        Invalidate_Steel_Section_Cache();
    }
    void TearDown() override {
        ::setenv("DATA", old_data_.c_str(), 1);
        Reset_Profile_Table();
        Invalidate_Steel_Section_Cache();
    }

private:
    std::string old_data_;
};
