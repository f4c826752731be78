/*
 * Checks the aluminium alloy table through its lookup functions, first with single codes, then
 * against spot values and over all rows, and finally the alloys a user adds at run time. User
 * alloys outlive a single call, so the fixture clears them after each test to keep the tests
 * independent of their order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "materials/alu_alloys.h"

namespace {

class AluAlloys : public ::testing::Test {
protected:
    // Runs even when an expectation fails midway, so a user alloy left behind can't reach the next
    // test.
    void TearDown() override { Clear_User_Alu_Alloys(); }
};

TEST_F(AluAlloys, TableLookupsAndDefaults) {
    EXPECT_EQ(Get_Alu_Proof_Strength(0), 180);
    EXPECT_EQ(Get_Alu_Proof_Strength(96), 250);
    EXPECT_EQ(Get_Alu_Proof_Strength(97), 180);
    EXPECT_EQ(Get_Alu_Ultimate_Strength(97), 220);
    EXPECT_STREQ(Get_Alu_Alloy_Name(0), "3004 H14");
    // 0x10000 must give the same name as code 0, although the two differ in bit 16.
    EXPECT_STREQ(Get_Alu_Alloy_Name(0x10000), "3004 H14");
    // The names hold single bytes that aren't UTF-8, hence the escapes; re-encoding the strings
    // would break these comparisons.
    EXPECT_STREQ(Get_Alu_Alloy_Name(30), "5083 O/H111 \xF3 50");
    EXPECT_STREQ(Get_Alu_Temper(30), "O/H111, t \xF3 50 mm");
    EXPECT_STREQ(Get_Alu_Temper(31), "O/H111, t > 50 mm");
    EXPECT_STREQ(Get_Alu_Temper(92), "H112, l\x84ngs");
    EXPECT_STREQ(Get_Alu_Alloy_Number(12), "5005/5005A");
    EXPECT_STREQ(Get_Alu_Alloy_Number(77), "6000A");
    EXPECT_EQ(Is_Alu_Buckling_Class_B(0), 1);
    EXPECT_EQ(Is_Alu_Buckling_Class_B(37), 0);
    EXPECT_EQ(Is_Alu_Buckling_Class_B(500), 0);
    double g = 0;
    // An unknown code still yields usable moduli, and the output pointer for the shear modulus may
    // be null.
    EXPECT_EQ(Get_Alu_Moduli(500, &g), 70000);
    EXPECT_EQ(g, 27000);
    EXPECT_EQ(Get_Alu_Moduli(500, nullptr), 70000);
    // With no user alloy stored, 0x8001 gives a placeholder name but still a thickness limit.
    EXPECT_STREQ(Get_Alu_Alloy_Name(0x8001), "?????");
    EXPECT_EQ(Get_Alu_Thickness_Max(0x8001), 10);
    // The lower limit sits just above 50, so a 50 mm plate belongs to row 30 and not to row 31.
    EXPECT_EQ(Get_Alu_Thickness_Min(31), 50.001);
    EXPECT_EQ(Get_Alu_Alloy(97)->code, 97);
}

// Spot values of DIN EN 1999-1-1 Tables 3.2a-c.
TEST_F(AluAlloys, SpotValuesOfTheStandard) {
    struct Case {
        unsigned code;
        double f0, fu, f0_haz, fu_haz;
        char bc;
    } cases[] = {
        {30, 125, 275, 125, 275, 'B'}, {31, 115, 270, 115, 270, 'B'}, {42, 260, 310, 125, 185, 'A'},
        {86, 260, 310, 125, 185, 'A'}, {96, 250, 290, 125, 185, 'A'}, {51, 110, 270, 110, 270, 'B'},
        {59, 140, 170, 60, 100, 'A'},  {75, 225, 270, 115, 165, 'A'}, {80, 200, 250, 95, 160, 'A'},
    };
    for (const Case& c : cases) {
        const AluAlloy* a = Get_Alu_Alloy(c.code);
        EXPECT_EQ(a->f0, c.f0) << c.code;
        EXPECT_EQ(a->fu, c.fu) << c.code;
        EXPECT_EQ(a->f0_haz, c.f0_haz) << c.code;
        EXPECT_EQ(a->fu_haz, c.fu_haz) << c.code;
        EXPECT_EQ(a->buckling_class, std::string(1, c.bc)) << c.code;
    }
}

// EN 1999-1-1 defines the HAZ factors as rho_o,haz = f0,haz/f0 and
// rho_u,haz = fu,haz/fu (tabulated to two decimals); every shipped row of
// the welded alloys must agree, and every row must be readable.
TEST_F(AluAlloys, WholeTableConsistency) {
    const auto& table = Alu_Alloy_Table();
    // A changed row count stops the test here, before the loop.
    ASSERT_EQ(table.size(), 97u);
    int shipped = 0;
    for (const AluAlloy& a : table) {
        EXPECT_EQ(a.e_modulus, 70000);
        EXPECT_EQ(a.g_modulus, 27000);
        EXPECT_FALSE(a.name.empty());
        // Unavailable rows stay in the table with a name and moduli, but their strength lookup
        // must give 0. With 97 rows and 76 shipped, 21 take this path.
        if (!a.available) {
            EXPECT_EQ(Get_Alu_Proof_Strength(static_cast<unsigned>(a.code)), 0) << a.name;
            continue;
        }
        ++shipped;
        EXPECT_GT(a.fu, a.f0) << a.name;
        EXPECT_GT(a.t_max, a.t_min) << a.name;
        EXPECT_TRUE(a.buckling_class == "A" || a.buckling_class == "B") << a.name;
        // A factor of 0 skips the comparison. For code 96, 185/290 = 0.638, so a tabulated 0.64
        // would be off by 0.002, well inside the 0.011 that allows for rounding.
        if (a.rho_0_haz > 0) {
            EXPECT_NEAR(a.f0_haz / a.f0, a.rho_0_haz, 0.011) << a.name;
            EXPECT_NEAR(a.fu_haz / a.fu, a.rho_u_haz, 0.011) << a.name;
        }
    }
    EXPECT_EQ(shipped, 76);
}

TEST_F(AluAlloys, UserAlloysAreStoredReplacedAndRemoved) {
    AluAlloy user;
    user.code = 5;
    user.name = "Mein Blech";
    user.buckling_class = "b";
    user.f0 = 111;
    // The returned code is the given one with bit 0x8000 set: 5 becomes 0x8005. Later lookups and
    // the removal use that code.
    EXPECT_EQ(Set_User_Alu_Alloy(&user), 0x8005);
    EXPECT_EQ(Count_User_Alu_Alloys(), 1);
    EXPECT_EQ(Is_Alu_Buckling_Class_B(0x8005), 1);
    EXPECT_EQ(Get_Alu_Proof_Strength(0x8005), 111);
    EXPECT_STREQ(Get_Alu_Alloy_Number(0x8005), "?????");
    // Storing the same code again replaces the entry, so the count stays 1. A class other than B
    // falls back to "A", whereas the lower-case "b" above counted as B.
    user.buckling_class = "x";
    EXPECT_EQ(Set_User_Alu_Alloy(&user), 0x8005);
    EXPECT_EQ(Count_User_Alu_Alloys(), 1);
    EXPECT_EQ(Get_User_Alu_Alloy(0)->buckling_class, "A");
    // User alloys are read by position, not by code; a position past the end gives the default
    // alloy instead of null.
    EXPECT_EQ(Get_User_Alu_Alloy(1), Get_Default_Alu_Alloy());
    EXPECT_EQ(Set_User_Alu_Alloy(nullptr), 0);
    EXPECT_EQ(Remove_User_Alu_Alloy(0x8005), 1);
    EXPECT_EQ(Remove_User_Alu_Alloy(0x8005), 0);
    EXPECT_EQ(Count_User_Alu_Alloys(), 0);
}

}  // namespace
