// The flags of the sets drawn into the framebuffer, the link of a component
// to its set, and the print of the chapters of the Eurocode parts in use.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "nad/nad_entry_hooks.h"
#include "nad/nad_flags.h"
#include "nad/nad_prints.h"
#include "nad/nad_set.h"
#include "nad_fixture.h"
#include "platform/codepage.h"
#include "platform/screen.h"
#include "printlist/kav_stream.h"

namespace {

// Colours of the shipped flag strip, 0xRRGGBB.
constexpr int Background = 0xFFFBF0;
constexpr int Black = 0x000000, Red = 0xDD0000, Gold = 0xFFCC00;
constexpr int EU_Blue = 0x003399, EU_Yellow = 0xFFCC00;
constexpr int Neutral_Frame = 0x808080, Neutral_Field = 0xE6E6E6;

std::string Golden_Text(const std::string& name) {
    std::ifstream in(std::filesystem::path(BRTH_TEST_DIR) / "golden" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class NadFlags : public NadTree {
protected:
    void SetUp() override {
        NadTree::SetUp();
        std::filesystem::copy_file(std::filesystem::path(BRTH_DATA_DIR) / "NAD" / "EuroFlags.bmp",
                                   data / "NAD" / "EuroFlags.bmp");
        Reset_Screen();
        // The sheets' background, which the strip's key colour lets through.
        pxFgc(Nearest_Color_Index(255, 251, 240));
        pxRect(0, 0, 299, 299);
    }
    void TearDown() override {
        Reset_Screen();
        NadTree::TearDown();
    }
};

// A flag drawn with its top left corner at (x, y), checked at points of the
// flag relative to that corner.
struct Probe {
    int dx, dy, rgb;
};

void Expect_Flag(int x, int y, const std::vector<Probe>& probes, const char* what) {
    for (const Probe& p : probes)
        EXPECT_EQ(Screen_Pixel(x + p.dx, y + p.dy), p.rgb) << what << " at +" << p.dx << ",+" << p.dy;
}

const std::vector<Probe> Germany = {{0, 0, Black},  {24, 5, Black}, {3, 6, Red},        {20, 11, Red},
                                    {0, 12, Gold},  {24, 17, Gold}, {5, 18, Background}, {25, 5, Background}};
const std::vector<Probe> European_Union = {{0, 0, EU_Blue},    {24, 17, EU_Blue},   {12, 2, EU_Yellow},
                                           {12, 14, EU_Yellow}, {6, 8, EU_Yellow},   {12, 8, EU_Blue},
                                           {5, 18, Background}};
const std::vector<Probe> Neutral = {{0, 0, Neutral_Frame}, {24, 17, Neutral_Frame}, {5, 5, Neutral_Field},
                                    {12, 8, Neutral_Field}, {5, 18, Background}};

TEST_F(NadFlags, ShippedStripHoldsTwentyCells) {
    std::ifstream in(std::filesystem::path(BRTH_DATA_DIR) / "NAD" / "EuroFlags.bmp", std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    int width = 0, height = 0;
    ASSERT_TRUE(Bitmap_From_Bytes(bytes, &width, &height));
    EXPECT_EQ(width, NAD_FLAG_CELL_WIDTH);
    EXPECT_EQ(height, NAD_FLAG_CELL_HEIGHT * NAD_FLAG_COUNT);
}

TEST_F(NadFlags, ListFlagsByNumberAndNeutralOutsideTheStrip) {
    struct Case {
        int number;
        const std::vector<Probe>* flag;
    };
    // 42 and -3 could come from the header of a user file: they lie outside
    // the strip and take the neutral flag instead of rows beyond the picture.
    const Case cases[] = {{18, &Germany}, {19, &European_Union}, {0, &Neutral}, {17, &Neutral},
                          {42, &Neutral}, {-3, &Neutral}};
    int y = 10;
    for (const Case& c : cases) {
        Nad_Paint_List_Flag(10, y, 7, 7, &c.number);
        Expect_Flag(10, y, *c.flag, std::to_string(c.number).c_str());
        y += 30;
    }
    // A list entry without a number draws nothing.
    Nad_Paint_List_Flag(100, 10, 0, 0, nullptr);
    EXPECT_EQ(Screen_Pixel(100, 10), Background);
}

TEST_F(NadFlags, DrawFlagIntoAnyRectangle) {
    // Twice the natural size: the German stripes are 12 pixels high.
    Nad_Draw_Flag(20, 20, 71, 57, NAD_FLAG_MODE, 18);
    EXPECT_EQ(Screen_Pixel(20, 20), Black);
    EXPECT_EQ(Screen_Pixel(60, 31), Black);
    EXPECT_EQ(Screen_Pixel(60, 32), Red);
    EXPECT_EQ(Screen_Pixel(60, 44), Gold);
    EXPECT_EQ(Screen_Pixel(60, 57), Background);
    // Any number outside 0 to 19 draws flag 17.
    Nad_Draw_Flag(100, 20, 124, 38, NAD_FLAG_MODE, 25);
    Expect_Flag(100, 20, Neutral, "flag 25");
}

TEST_F(NadFlags, ActiveFlagFollowsTheActivatedSet) {
    Ship("Deutschland");
    ASSERT_EQ(Nad_Get_Active_Name(), "Deutschland");
    Nad_Paint_Active_Flag(10, 10);
    Expect_Flag(10, 10, Germany, "Deutschland");

    Nad_Set_Active_Name("EC-Standardparameter");
    Nad_Activate();
    Nad_Draw_Active_Flag(50, 10);
    Expect_Flag(50, 10, European_Union, "EC-Standardparameter");

    User_Set(1, 5, "Eigene Werte", 1.3);
    Nad_Init_List();
    Nad_Set_Active_Name("Eigene Werte");
    Nad_Activate();
    Nad_Paint_Active_Flag(90, 10);
    Expect_Flag(90, 10, Neutral, "user set");
}

TEST_F(NadFlags, NothingDrawnWithoutDataFolderOrStrip) {
    const int number = 18;
    ::unsetenv("DATA");
    Nad_Paint_List_Flag(10, 10, 0, 0, &number);
    EXPECT_EQ(Screen_Pixel(10, 10), Background);
    ::setenv("DATA", (root / "elsewhere").c_str(), 1);
    Nad_Draw_Flag(10, 10, 34, 28, NAD_FLAG_MODE, 18);
    EXPECT_EQ(Screen_Pixel(10, 10), Background);
}

// ---------------------------------------------------------------- link

TEST_F(NadTree, LinkNamesTheActiveSetQuoted) {
    Ship("Deutschland");
    EXPECT_EQ(Written_By([](std::FILE* f) { EXPECT_EQ(Nad_Write_Link_Hook(f), 1); }),
              Golden_Text("link_deutschland.txt"));

    User_Set(1, 5, Cp850("Österreich"), 1.3);
    Nad_Init_List();
    Nad_Set_Active_Name(Cp850("Österreich"));
    Nad_Activate();
    EXPECT_EQ(Written_By([](std::FILE* f) { EXPECT_EQ(Nad_Write_Link(f), 1); }), Golden_Text("link_user_set.txt"));

    EXPECT_EQ(Nad_Write_Link(nullptr), 0);
}

// ---------------------------------------------------------------- chapters of the parts in use

std::set<int> Active_Types;
int Count_Active(int type) { return static_cast<int>(Active_Types.count(type)); }

// The chapters of the set "EC-Standardparameter", which has a block of every
// part: each chapter prints when a check of its part is active.
class NadChapters : public NadTree {
protected:
    void SetUp() override {
        NadTree::SetUp();
        Active_Types.clear();
        Nad_Init_List();
        Nad_Set_Active_Name("EC-Standardparameter");
        Nad_Activate();
        Nad_Count_Active_Checks_Hook = Count_Active;
    }
    void TearDown() override {
        Nad_Count_Active_Checks_Hook = nullptr;
        NadTree::TearDown();
    }
    static std::string Printed(void (*chapter)(KavStream*)) {
        KavStream s;
        chapter(&s);
        return s.Text();
    }
};

TEST_F(NadChapters, ChaptersOfThePartsInUse) {
    const std::string ec0 = Printed(Nad_Print_EC0_Params), ec2 = Printed(Nad_Print_EC2_Params),
                      ec3 = Printed(Nad_Print_EC3_Params), ec5 = Printed(Nad_Print_EC5_Params),
                      ec9 = Printed(Nad_Print_EC9_Params);
    // Every chapter prints something of its own, so that the cases below
    // tell them apart.
    const std::set<std::string> distinct{ec0, ec2, ec3, ec5, ec9};
    ASSERT_EQ(distinct.size(), 5u);
    ASSERT_EQ(distinct.count(""), 0u);
    struct Case {
        std::set<int> active;
        std::string used_parts;
        std::string factors;
    };
    const Case cases[] = {
        {{}, "", ""},
        {{221}, ec5, ec0},
        {{225, 213}, ec3 + ec5, ec0},
        {{262, 44, 222, 211}, ec2 + ec3 + ec5 + ec9, ec0},
        {{99}, ec2, ec0},
        // Checks of no Eurocode part (98x, 99x) print neither.
        {{988, 999, 223}, "", ""},
    };
    for (const Case& c : cases) {
        Active_Types = c.active;
        KavStream used, factors;
        Nad_Print_Used_Parts(&used);
        Nad_Print_Factors_Hook(&factors);
        EXPECT_EQ(used.Text(), c.used_parts) << c.active.size() << " active types";
        EXPECT_EQ(factors.Text(), c.factors) << c.active.size() << " active types";
    }
}

TEST_F(NadChapters, NothingWithoutCounts) {
    Active_Types = {221, 211};
    Nad_Count_Active_Checks_Hook = nullptr;
    KavStream print;
    Nad_Print_Used_Parts(&print);
    Nad_Print_Factors_If_Used(&print);
    EXPECT_EQ(print.Text(), "");
}

}  // namespace
