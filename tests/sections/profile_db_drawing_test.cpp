// Pictures of profiles: plot commands against hand-checked golden files,
// round bars from the database, the screen drawing, and the extruded solid.
#include "sections/profile_drawing.h"

#include "platform/screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Written(const std::function<void(std::FILE*)>& write) {
    std::FILE* f = std::tmpfile();
    write(f);
    std::rewind(f);
    std::string out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return out;
}

std::string Golden(const char* name) {
    std::ifstream in(std::string(BRTH_TEST_DIR) + "/golden/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> v;
    std::stringstream s(text);
    for (std::string l; std::getline(s, l);) v.push_back(l);
    return v;
}

class ProfileDbDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Profile_Drawing();
        Reset_Profile_Database();
        Profile_Outline_Clear();
    }
    void TearDown() override {
        Reset_Profile_Drawing();
        Reset_Profile_Database();
        Profile_Outline_Clear();
    }
};

// An angle 20 x 10 with legs of 4 (two lines meeting at a seam that is not
// stroked) into a 100 x 100 frame: scale 5 by the height, x mirrored.
TEST_F(ProfileDbDrawing, ModelPlotAgainstGolden) {
    ProfileModelPtr m = Profile_Model_Angle(20, 10, 4, 4);
    EXPECT_EQ(Written([&](std::FILE* f) { Profile_Model_Plot(f, m.get(), 0, 0, 100, 100); }),
              Golden("profile_db_angle.plot"));
    // the attributes go into the header and the colour commands
    Profile_Plot_Set_Attributes(1, 2, 3, 4, 5, 6, 7, 8);
    const auto lines = Lines(Written([&](std::FILE* f) { Profile_Model_Plot(f, m.get(), 0, 0, 100, 100); }));
    ASSERT_GT(lines.size(), 15u);
    EXPECT_EQ(lines[0], "  4 7");
    EXPECT_EQ(lines[1], " 20 8");
    EXPECT_EQ(lines[3], " 50 1 2 3");
    EXPECT_EQ(lines[15], " 50 4 5 6");
    EXPECT_EQ(Written([&](std::FILE* f) { Profile_Model_Plot(f, nullptr, 0, 0, 100, 100); }), "");
}

// A hollow rectangle 10 x 20 with walls of 2 as the outline polygon set: one
// outer ring, one hole, about the centroid.
TEST_F(ProfileDbDrawing, OutlinePlotAgainstGolden) {
    ProfileModelPtr m = Profile_Model_Rect_Hollow(20, 10, 2, 2);
    ASSERT_EQ(Profile_Outline_Build(m.get(), 0), 1);
    EXPECT_EQ(Written([](std::FILE* f) { Profile_Outline_Plot(f, 0, 0, 100, 100); }),
              Golden("profile_db_rhs_outline.plot"));
    Profile_Outline_Clear();
    EXPECT_EQ(Written([](std::FILE* f) { Profile_Outline_Plot(f, 0, 0, 100, 100); }), "");
}

TEST_F(ProfileDbDrawing, ZeroWidthOutlineWritesAndDrawsNothing) {
    ProfileModelPtr m = Profile_Model_Flat(100, 0);   // a wall without thickness
    EXPECT_EQ(Written([&](std::FILE* f) { Profile_Model_Plot(f, m.get(), 0, 0, 100, 100); }), "");
    Reset_Screen();
    const int before = Screen_Pixel(50, 50);
    Profile_Model_Draw(m.get(), 10, 10, 110, 110);
    EXPECT_EQ(Screen_Pixel(50, 50), before);
}

class ProfileDbRoundBar : public ProfileDbDrawing {
protected:
    void SetUp() override {
        ProfileDbDrawing::SetUp();
        dir_ = fs::temp_directory_path() / ("brth_profdraw_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        const char* old = std::getenv("DATA");
        old_ = old ? old : "";
        had_ = old != nullptr;
        ::setenv("DATA", dir_.c_str(), 1);
        // two records: a round bar "RD 40" (family O) and a flat "FL 20x10"
        std::string file;
        auto add = [&](int family, const std::string& name, float v0, float v1) {
            std::string r(200, '\0');
            r[0] = static_cast<char>(family << 4);   // names not rotated
            r[1] = static_cast<char>(name.size());
            r[4] = 0;
            std::memcpy(r.data() + 5, name.data(), name.size());
            std::memcpy(r.data() + 44, &v0, 4);
            std::memcpy(r.data() + 48, &v1, 4);
            file += r;
        };
        add(8, "FL 20x10", 10, 20);   // F: thickness (value 0) 10, width 20
        add(9, "RD 40", 40, 0);
        std::ofstream(dir_ / "Kestrowana.bin", std::ios::binary) << file;
    }
    void TearDown() override {
        if (had_) ::setenv("DATA", old_.c_str(), 1);
        else ::unsetenv("DATA");
        fs::remove_all(dir_);
        ProfileDbDrawing::TearDown();
    }
    fs::path dir_;
    std::string old_;
    bool had_ = false;
};

TEST_F(ProfileDbRoundBar, RoundBarPlotUsesLiteralColours) {
    Profile_Plot_Set_Attributes(1, 2, 3, 4, 5, 6, 7, 8);
    const auto lines = Lines(Written([](std::FILE* f) { Profile_Db_Plot(f, "rd 40", 0, 0, 100, 100); }));
    ASSERT_EQ(lines.size(), 7u + 60 + 3 + 60);
    EXPECT_EQ(lines[0], " 4 2");
    EXPECT_EQ(lines[2], " 50 79 133 162");
    EXPECT_EQ(lines[6], " 18 60");
    // diameter 40 into 100: scale 2.5; the first point (r, 0) maps to (0, 50)
    EXPECT_EQ(lines[7], " 0.000000 50.000000");
    // the point at 90 degrees (0, r) maps to (50, 0)
    EXPECT_EQ(lines[7 + 15], " 50.000000 0.000000");
    EXPECT_EQ(lines[68], " 50 0 0 0");
    EXPECT_EQ(lines[70].substr(0, 2), "1 ");
    EXPECT_EQ(lines.back(), lines[70 + 59]);
    // a record with a wall model goes through the model plot
    const auto flat = Lines(Written([](std::FILE* f) { Profile_Db_Plot(f, "FL 20x10", 0, 0, 100, 100); }));
    ASSERT_FALSE(flat.empty());
    EXPECT_EQ(flat[0], "  4 7");
    EXPECT_EQ(Written([](std::FILE* f) { Profile_Db_Plot(f, "unknown", 0, 0, 100, 100); }), "");
}

TEST_F(ProfileDbRoundBar, RoundBarDrawnOnTheScreen) {
    Reset_Screen();
    Profile_Draw_Set_Colours(kProfileDefaultColour, kProfileDefaultColour, 0, kProfileDefaultColour,
                             kProfileDefaultColour);
    Profile_Db_Draw("RD 40", 100, 100, 200, 200);
    EXPECT_EQ(Screen_Pixel(150, 150), 0x819DBA);   // the fill colour (129, 157, 186)
    EXPECT_NE(Screen_Pixel(101, 101), 0x819DBA);   // outside the circle
}

TEST_F(ProfileDbDrawing, ScreenDrawingScaleFillSeamsAndRuler) {
    Reset_Screen();
    const int background = Screen_Pixel(5, 5);
    // a square tube 40 x 40 with walls of 4 into a frame twice as wide as high
    ProfileModelPtr m = Profile_Model_Rect_Hollow(40, 40, 4, 4);
    Profile_Draw_Set_Colours(kProfileDefaultColour, kProfileDefaultColour, 0, kProfileDefaultColour,
                             kProfileDefaultColour);
    Profile_Model_Draw(m.get(), 100, 100, 300, 200);
    EXPECT_FLOAT_EQ(Profile_Screen_Transform.scale, 2.5f);   // 100 / 40 by the height
    EXPECT_EQ(Lineal_X_To_Pixel(40), 100);
    EXPECT_EQ(Lineal_Y_To_Pixel(0), 100);
    EXPECT_EQ(Lineal_X_To_Pixel(0), 200);
    EXPECT_DOUBLE_EQ(Lineal_Pixel_To_X(150), 20);
    EXPECT_DOUBLE_EQ(Lineal_Pixel_To_Y(150), 20);
    EXPECT_EQ(Screen_Pixel(105, 150), 0x819DBA);   // inside a wall
    EXPECT_EQ(Screen_Pixel(150, 150), background); // the hole
    EXPECT_EQ(Screen_Pixel(250, 150), background); // beyond the picture
    EXPECT_EQ(Screen_Pixel(70, 150), background);  // no ruler
    // with the ruler its band (17 pixels outside a margin of 20) is painted
    Profile_Draw_Set_Colours(kProfileDefaultColour, kProfileDefaultColour, 1, kProfileDefaultColour,
                             kProfileDefaultColour);
    Profile_Model_Draw(m.get(), 100, 100, 300, 200);
    EXPECT_EQ(Screen_Pixel(70, 150), 0xEDE4CB);   // (237, 228, 203)
    EXPECT_EQ(Profile_Draw_Ruler_Colour(1), Nearest_Color_Index(237, 228, 203));
    EXPECT_EQ(Profile_Draw_Ruler_Colour(2), Nearest_Color_Index(168, 137, 57));
    Profile_Draw_Set_Colours(BLACK_CI, BLACK_CI, 1, BLACK_CI, BLACK_CI);
    EXPECT_EQ(Profile_Draw_Fill_Colour(), BLACK_CI);
    EXPECT_EQ(Profile_Draw_Ruler_Colour(2), BLACK_CI);
}

// The solid of a square 0..1 with a square hole, extruded along z from 0 to 2.
TEST_F(ProfileDbDrawing, ExtrudedSolid) {
    Profile_Outline_Begin(2, 2);
    Profile_Outline_Next_Ring();
    for (auto [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 100.0}, {0.0, 100.0}}) Profile_Outline_Add_Point(x, y, 0);
    Profile_Outline_Close_Ring(1);
    Profile_Outline_Next_Ring();
    for (auto [x, y] : {std::pair{25.0, 25.0}, {75.0, 25.0}, {75.0, 75.0}, {25.0, 75.0}}) Profile_Outline_Add_Point(x, y, 0);
    Profile_Outline_Close_Ring(-1);
    ASSERT_EQ(Profile_Outline_Finish(), 1);
    const double p0[3] = {0, 0, 0}, p1[3] = {0, 0, 2};
    const double frame[9] = {0, 0, 1, 1, 0, 0, 0, 1, 0};
    const auto lines = Lines(Written([&](std::FILE* f) { Profile_Outline_Write_3D(nullptr, f, 7, 2, p0, p1, frame); }));
    // 8 side faces of 6 lines, two caps of 2 + (4 + 4 + 2 + 1) lines
    ASSERT_EQ(lines.size(), 8u * 6 + 2 * (2 + 11));
    // the first edge (0,0) -> (1,0): its face looks down (-V)
    EXPECT_EQ(lines[0], "4 7 1");
    EXPECT_EQ(lines[1], "0.00000 -0.01000 0.00000");
    EXPECT_EQ(lines[2], " 0 0.00000 0.00000 0.00000 0.00000 0.00000 0.00000");
    EXPECT_EQ(lines[3], " 0 1.00000 0.00000 0.00000 0.00000 0.00000 0.00000");
    EXPECT_EQ(lines[4], " 0 1.00000 0.00000 2.00000 0.00000 0.00000 0.00000");
    EXPECT_EQ(lines[5], " 0 0.00000 0.00000 2.00000 0.00000 0.00000 0.00000");
    // the first edge of the hole (0.25,0.25) -> (0.25,0.75) after turning it
    // clockwise: its face looks into the hole (+U)
    EXPECT_EQ(lines[4 * 6 + 1], "0.01000 0.00000 0.00000");
    // start cap: 4 + 4 + 2 * 1 + 1 vertices, normal -A
    const std::size_t cap = 8 * 6;
    EXPECT_EQ(lines[cap], "11 7 0");
    EXPECT_EQ(lines[cap + 1], "-0.00000 -0.00000 -0.01000");   // -0.01 A, signed zeros
    const double c = 0.01 / std::sqrt(2.0);
    char expect[128];
    std::snprintf(expect, sizeof expect, " 1 0.00000 0.00000 0.00000 0.00000 %.5f %.5f", -c, -c);
    EXPECT_EQ(lines[cap + 2], expect);
    EXPECT_EQ(lines[cap + 6], " 0 0.00000 0.00000 0.00000 0.00000 0.00000 0.00000");
    EXPECT_EQ(lines[cap + 7].substr(0, 5), " 999 ");
    EXPECT_EQ(lines[cap + 8].substr(0, 3), " 1 ");
    EXPECT_EQ(lines[cap + 11], " 0 0.25000 0.25000 0.00000 0.00000 0.00000 0.00000");
    EXPECT_EQ(lines[cap + 12], " 999 0.00000 0.00000 0.00000 0.00000 0.00000 0.00000");
    EXPECT_EQ(lines[cap + 13], "11 7 0");
    EXPECT_EQ(lines[cap + 14], "0.00000 0.00000 0.01000");
}

}  // namespace
