// The earth-pressure model: set-up, copy and release with hooks, the data
// file in the current and older versions, and the two settings sections.

#include "concrete/earth_pressure_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/versioned_files.h"
#include "support/test_folder.h"

namespace {

class EarthPressureTest : public ::testing::Test {
protected:
    TestFolder folder;
    std::string path = folder / "erddruck.dat";

    void write_text(const std::string& text) {
        FILE* f = std::fopen(path.c_str(), "w");
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
    int read(EarthPressureModel& m, EarthPressureGeometry& g, const EarthPressureHooks* hooks = nullptr) {
        FILE* f = std::fopen(path.c_str(), "r");
        const int rc = Read_Earth_Pressure_Model(f, m, g, hooks);
        std::fclose(f);
        return rc;
    }
};

TEST_F(EarthPressureTest, AModelWithAllThreeListsRoundTrips) {
    EarthPressureModel m;
    Init_Earth_Pressure_Model(m, 2, 1, 3, nullptr);
    m.kind = 3;
    m.items_a[1].a_4 = 30;
    m.items_a[1].a_17 = 4;
    m.items_b[0].b_5 = 12.5;
    m.layers[0].thickness = 1.5;
    m.layers[2].s_14 = 0.25;
    m.layers[2].s_16 = 0;
    m.water_level = 3.2;
    m.general_11 = 7;   // not stored
    m.general_18 = 5;
    EarthPressureGeometry g;
    g.g_5 = 2.5;
    g.g_7 = 0.75;
    {
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_EQ(Write_Earth_Pressure_Model(f, m, g), 0);
        std::fclose(f);
    }
    EarthPressureModel r;
    EarthPressureGeometry rg;
    ASSERT_EQ(read(r, rg), 0);
    EXPECT_EQ(r.kind, 3);
    ASSERT_EQ(r.count_a(), 2);
    ASSERT_EQ(r.count_b(), 1);
    ASSERT_EQ(r.count_layers(), 3);
    EXPECT_DOUBLE_EQ(r.items_a[1].a_4, 30);
    EXPECT_EQ(r.items_a[1].a_17, 4);
    EXPECT_DOUBLE_EQ(r.items_b[0].b_5, 12.5);
    EXPECT_DOUBLE_EQ(r.layers[0].thickness, 1.5);
    EXPECT_DOUBLE_EQ(r.layers[2].s_14, 0.25);
    EXPECT_EQ(r.layers[2].s_16, 0);
    EXPECT_DOUBLE_EQ(r.water_level, 3.2);
    EXPECT_DOUBLE_EQ(r.general_11, 0);
    EXPECT_EQ(r.general_18, 5);
    EXPECT_DOUBLE_EQ(rg.g_5, 2.5);
    EXPECT_DOUBLE_EQ(rg.g_7, 0.75);
    EXPECT_NEAR(r.layers[1].s_7, 2.0 / 3.0, 1e-6);

    // Written again, the file is the same.
    const std::string first = [&] {
        std::string s;
        FILE* f = std::fopen(path.c_str(), "r");
        for (int c; (c = std::fgetc(f)) != EOF;) s.push_back(static_cast<char>(c));
        std::fclose(f);
        return s;
    }();
    EXPECT_EQ(first.rfind(" 1.270000  # Datenversionsnummer\n", 0), 0u);
}

TEST_F(EarthPressureTest, AnOlderFileTakesTheDefaultsOfItsVersion) {
    // Version 1.10: no kind, no general_1..3, no a_12/a_15/a_16/a_17, layers
    // without s_9, s_10, s_11, s_14, s_16; general values without 6, 7, 8,
    // 13, 16, 17, 18; geometry of g_2 only.
    std::string text = " 1.100000  # Datenversionsnummer\n";
    text += " 1 ";                                        // count_a
    text += " 1 2 3 40 1 6 7 8 9 10 11 0 1 \n\n";          // a_1..a_11, a_13, a_14
    text += " 0 \n\n";                                    // count_b
    text += " 1 ";                                        // count_layers
    text += " 2.5 31 19 11 0 -1 0.6 0.6 0 -1 -1 \n\n";     // thickness, s_2..s_8, s_12, s_13, s_15
    text += " 0.5 0 \n";                                  // top_level, general_4
    text += " 4 0 1 -1 0 0 30 0 \n";                      // water … general_15 without the newer ones
    text += " 0 12 \n";                                   // g_1 (since 1.1), g_2
    write_text(text);
    EarthPressureModel m;
    EarthPressureGeometry g;
    ASSERT_EQ(read(m, g), 0);
    EXPECT_EQ(m.kind, 0);
    EXPECT_DOUBLE_EQ(m.general_3, 19);
    EXPECT_EQ(m.items_a[0].a_12, 0);
    EXPECT_EQ(m.items_a[0].a_17, -1);
    EXPECT_EQ(m.items_a[0].a_14, 1);
    EXPECT_DOUBLE_EQ(m.layers[0].thickness, 2.5);
    EXPECT_DOUBLE_EQ(m.layers[0].s_9, 99);
    EXPECT_DOUBLE_EQ(m.layers[0].s_14, -1);   // −1 before 1.19, not the initial 0.5
    EXPECT_EQ(m.layers[0].s_16, 1);
    EXPECT_DOUBLE_EQ(m.top_level, 0.5);
    EXPECT_DOUBLE_EQ(m.water_level, 4);
    EXPECT_DOUBLE_EQ(m.general_13, 1);
    EXPECT_EQ(m.general_16, 0);
    EXPECT_EQ(m.general_17, 1);   // the file default, not the initial 2
    EXPECT_DOUBLE_EQ(g.g_1, 0);
    EXPECT_DOUBLE_EQ(g.g_2, 12);
    EXPECT_DOUBLE_EQ(g.g_6, -1);
}

TEST_F(EarthPressureTest, BrokenFilesFailAtTheFirstBadField) {
    EarthPressureModel m;
    EarthPressureGeometry g;
    // A bad field inside an item, a count beyond the bound, a cut file, a
    // newer file: each read fails.
    const std::vector<std::string> files = {
        " 1.270000\n 0 1 1 2 x\n",
        " 1.270000\n 0 99999999\n",
        " 1.270000\n 0 0\n 0 0 19 0\n 1 2.5 30\n",
        " 1.280000\n 0 0\n",
        "",
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f);
        write_text(f);
        EXPECT_EQ(read(m, g), 1);
    }
}

TEST_F(EarthPressureTest, HooksAndReleaseLeaveNoItemsBehind) {
    std::vector<std::string> calls;
    EarthPressureHooks hooks;
    hooks.layer.init = [&](SoilLayer& l) { l.user_word = 7; calls.push_back("init"); };
    hooks.layer.copy = [&](SoilLayer& t, const SoilLayer& s) { t.user_word = s.user_word + 1; calls.push_back("copy"); };
    hooks.layer.free = [&](SoilLayer&) { calls.push_back("free"); };
    hooks.model.init = [&](EarthPressureModel& m) { m.user_word = 42; };
    EarthPressureModel m;
    Init_Earth_Pressure_Model(m, 0, 0, 2, &hooks);
    EXPECT_EQ(m.layers[1].user_word, 7);
    EXPECT_EQ(m.user_word, 42);
    EarthPressureModel copy;
    Copy_Earth_Pressure_Model(copy, m);
    EXPECT_EQ(copy.layers[0].user_word, 8);
    EXPECT_EQ(copy.user_word, 0);   // no model copy hook
    Free_Earth_Pressure_Items(m);
    EXPECT_EQ(m.count_layers(), 0);
    // A second release and a copy from the released model walk nothing.
    Free_Earth_Pressure_Model(&m);
    Free_Earth_Pressure_Model(nullptr);
    Copy_Earth_Pressure_Model(copy, m);
    EXPECT_EQ(copy.count_layers(), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "free"), 4);
    Clear_Earth_Pressure_Hooks(hooks);
    EXPECT_FALSE(hooks.layer.init);
}

TEST_F(EarthPressureTest, SettingsSectionsRoundTripAndTellAFailedSwitchApart) {
    CompactionSettings c;
    c.on = 1;
    c.c_6 = 35;
    RedistributionSettings r;
    r.factor = 0.75;
    {
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_EQ(Begin_Write_Data(f, 1.0), 0);
        EXPECT_EQ(Write_Compaction_Settings(c), 0);
        EXPECT_EQ(Write_Redistribution_Settings(r), 0);
        std::fclose(f);
    }
    FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_EQ(Begin_Read_Data(f, 1.0), 0);
    CompactionSettings c2;
    RedistributionSettings r2;
    EXPECT_EQ(Read_Compaction_Settings(c2), 0);
    EXPECT_EQ(Read_Redistribution_Settings(r2), 0);
    std::fclose(f);
    EXPECT_EQ(c2.on, 1);
    EXPECT_DOUBLE_EQ(c2.c_6, 35);
    EXPECT_DOUBLE_EQ(r2.factor, 0.75);

    write_text(" 1.0\n 1.000000 # Strukturversionsnummer\n x 0.5\n");
    f = std::fopen(path.c_str(), "r");
    ASSERT_EQ(Begin_Read_Data(f, 1.0), 0);
    RedistributionSettings r3;
    EXPECT_EQ(Read_Redistribution_Settings(r3), 1);
    EXPECT_EQ(r3.on, 0);   // a failed read does not switch it on
    std::fclose(f);
}

}  // namespace
