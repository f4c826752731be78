// Profile lists, input corrections and item letters of the bar editor.

#include "sheetdata/bar_editor_services.h"

#include <gtest/gtest.h>

#include <cstring>

#include "model/timber_element.h"

namespace {

// Checks the profile lists, whose counts come back through pointers, and the input corrections,
// which change a double in place and return its address.
TEST(BarEditorServicesTest, ProfileLists) {
    int visible = -1, count = -1;
    const int owner = 0;
    const auto* u = Get_Steel_Profile_List(REINF_U, &visible, &count, &owner);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(count, 46);
    EXPECT_EQ(visible, 10);
    EXPECT_STREQ((*u)[10].text, "U120");
    // The last of the 46 entries, index 45, holds the caller's own pointer, not a copy of the int.
    EXPECT_EQ((*u)[45].owner, &owner);
    // Null is accepted for the visible index and the owner; the count is still written.
    const auto* l = Get_Steel_Profile_List(REINF_L, nullptr, &count, nullptr);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(count, 109);
    EXPECT_STREQ((*l)[108].text, "L200X24");
    // The marker -7 shows that kind 3, which yields null, leaves both outputs untouched.
    visible = count = -7;
    EXPECT_EQ(Get_Steel_Profile_List(3, &visible, &count, &owner), nullptr);
    EXPECT_EQ(visible, -7);
    EXPECT_EQ(count, -7);
}

TEST(BarEditorServicesTest, InputCorrections) {
    struct Case {
        double* (*clamp)(double*);
        double in, out;
    };
    const Case cases[] = {
        {Clamp_Min_10, 5, 10},       {Clamp_Min_10, 250, 250},  {Clamp_Min_0_001, 0, 0.001},
        {Clamp_0_To_90, 120, 90},    {Clamp_0_To_90, -5, 0},    {Clamp_0_To_90, 45, 45},
        {Clamp_Min_360, 200, 360},   {Clamp_Min_0_03, 0.01, 0.03}, {Clamp_Min_0_1, 0.05, 0.1},
    };
    for (const Case& k : cases) {
        double v = k.in;
        EXPECT_EQ(k.clamp(&v), &v);
        // Compared exactly: 120 must become 90 itself, while 45 is in range and stays.
        EXPECT_EQ(v, k.out) << k.in;
    }
    EXPECT_EQ(Clamp_Min_10(nullptr), nullptr);
    EXPECT_EQ(Format_Letter('C'), "C");
}

}  // namespace
