/*
 * Compares minimum fastener spacings with values worked out by hand from the standards' tables.
 * Each table test sets a design code, lists Case rows and hands them to Check, which calls
 * Calc_Min_Spacings and compares six distances and the returned rule number. The last test covers
 * the screw-approval variants and the bolt holes of steel plates, which have functions of their
 * own. Distances are in millimetres, and the output pointers may be null where a value is not
 * wanted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "conn_test_util.h"
#include "connections/conn_spacings.h"

namespace spacings_tests {

namespace {

using Six = std::array<double, 6>;

// One table row, filled by position. Both angles are written in degrees, but only alpha_deg, the
// angle of force to grain, is converted to radians for the call; crown, the staple's angle, is
// passed on in degrees. The rule number tells which table was applied: under EC5, 2 for nails, 3
// staples, 4 bolts and 5 dowels; under DIN 1052, 10, 13, 9 and 8.
struct Case {
    const char* what;
    int kind, predrilled, fitted, option, type;
    double rho, d, alpha_deg, crown;
    Six expected;  // a1, a2, a3t, a3c, a4t, a4c
    int rule;
};

void Check(const Case& c) {
    SCOPED_TRACE(c.what);
    Six a{};
    // The array starts at zero, so an output the function fails to write shows up as a wrong
    // spacing.
    const int rule = Calc_Min_Spacings(c.kind, c.predrilled, c.fitted, 0, c.option, c.type, c.rho, c.d, -1,
                                       Rad(c.alpha_deg), c.crown, 40, 40, &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]);
    EXPECT_EQ(rule, c.rule);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(a[i], c.expected[i], 1e-9) << "spacing " << i;
}

// The absolute value makes the expected spacings symmetric about 90 degrees: 120 degrees counts as
// 60 with a cosine of 0.5, and 180 equals 0.
double Cos(double deg) { return std::fabs(std::cos(Rad(deg))); }
double Sin(double deg) { return std::fabs(std::sin(Rad(deg))); }

}  // namespace

// DIN EN 1995-1-1 Table 8.2 (nails), 8.3 (staples), 8.4 (bolts), 8.5
// (dowels), 8.3.1.2(5), (6) and (7): the values written out per row.
TEST(ConnSpacings, DinEn1995Tables) {
    ScopedDesignCode code(ScopedDesignCode::EC5);
    const double d = 6;
    // For the bolt at 120 degrees, a1 = (4 + 0.5) 12 = 54, a3c = (1 + 6 · 0.866) 12 = 74.4 and a4t
    // = (2 + 2 · 0.866) 12 = 44.8. The loaded end a3t is the larger of 7 d and 80 mm: 84 for d =
    // 12, but 80 for d = 6, where 7 d is only 42. The nail factor for a1 along the grain rises
    // from 10 d at 4 mm to 12 d at 5 and 6 mm, and to 15 d at the higher density.
    const Case cases[] = {
        {"nail d 6, rho 350, 0 deg", 0, 0, 0, 0, 0, 350, 6, 0, 90, {72, 30, 90, 60, 30, 30}, 2},
        {"nail d 6 with the thickness rule (8.18): a4 10d", 0, 0, 0, 1, 0, 350, 6, 0, 90, {72, 30, 90, 60, 60, 60}, 2},
        {"nail d 4, rho 350, 60 deg", 0, 0, 0, 0, 0, 350, 4, 60, 90,
         {(5 + 5 * Cos(60)) * 4, 20, (10 + 5 * Cos(60)) * 4, 40, (5 + 2 * Sin(60)) * 4, 20}, 2},
        {"nail d 6, rho 450, 30 deg", 0, 0, 0, 0, 0, 450, 6, 30, 90,
         {(7 + 8 * Cos(30)) * d, 7 * d, (15 + 5 * Cos(30)) * d, 15 * d, (7 + 5 * Sin(30)) * d, 7 * d}, 2},
        {"nail d 6, rho 450 with the thickness rule: a4 14d", 0, 0, 0, 1, 0, 450, 6, 30, 90,
         {(7 + 8 * Cos(30)) * d, 7 * d, (15 + 5 * Cos(30)) * d, 15 * d, 14 * d, 14 * d}, 2},
        {"nail d 6 predrilled, 45 deg", 0, 1, 0, 0, 0, 350, 6, 45, 90,
         {(4 + Cos(45)) * d, (3 + Sin(45)) * d, (7 + 5 * Cos(45)) * d, 7 * d, (3 + 4 * Sin(45)) * d, 3 * d}, 2},
        {"nail at 180 deg equals 0 deg", 0, 0, 0, 0, 0, 350, 6, 180, 90, {72, 30, 90, 60, 30, 30}, 2},
        {"nail in plywood: a1, a2 x 0.85", 0, 0, 0, 0, 6, 350, 4, 0, 90, {0.85 * 40, 0.85 * 20, 60, 40, 20, 20}, 2},
        {"nail in a steel plate: a1, a2 x 0.7", 0, 0, 0, 0, 12, 350, 4, 0, 90, {0.7 * 40, 0.7 * 20, 60, 40, 20, 20}, 2},
        {"staple d 2, crown 90", 1, 0, 0, 0, 0, 350, 2, 0, 90, {30, 30, 40, 30, 30, 20}, 3},
        {"staple d 2, crown 20, force 90", 1, 0, 0, 0, 0, 350, 2, 90, 20, {30, 30, 30, 30, 40, 20}, 3},
        {"bolt d 12, 0 deg", 30, 0, 0, 0, 0, 350, 12, 0, 90, {60, 48, 84, 48, 36, 36}, 4},
        {"bolt d 12, 90 deg", 30, 0, 0, 0, 0, 350, 12, 90, 90, {48, 48, 84, 84, 48, 36}, 4},
        {"bolt d 12, 120 deg", 30, 0, 0, 0, 0, 350, 12, 120, 90,
         {(4 + Cos(120)) * 12, 48, 84, (1 + 6 * Sin(120)) * 12, (2 + 2 * Sin(120)) * 12, 36}, 4},
        {"bolt d 12, 180 deg", 30, 0, 0, 0, 0, 350, 12, 180, 90, {60, 48, 84, 48, 36, 36}, 4},
        {"bolt d 6: a3t at least 80 mm", 30, 0, 0, 0, 0, 350, 6, 0, 90, {30, 24, 80, 24, 18, 18}, 4},
        {"dowel d 12, 90 deg", 29, 0, 0, 0, 0, 350, 12, 90, 90, {36, 36, 84, 84, 48, 36}, 5},
        {"fitted bolt d 12, 0 deg", 30, 0, 1, 0, 0, 350, 12, 0, 90, {60, 36, 84, 42, 36, 36}, 5},
        {"wood screw d 6.01: predrilled nail rules", 2, 0, 0, 0, 0, 350, 6.01, 0, 90,
         {5 * 6.01, 3 * 6.01, 12 * 6.01, 7 * 6.01, 3 * 6.01, 3 * 6.01}, 2},
        {"wood screw d 6.02: bolt rules", 2, 0, 0, 0, 0, 350, 6.02, 0, 90, {5 * 6.02, 4 * 6.02, 80, 4 * 6.02, 3 * 6.02,
         3 * 6.02}, 4},
    };
    for (const Case& c : cases) Check(c);
}

// The rows of DIN 1052 that differ from DIN EN 1995-1-1.
TEST(ConnSpacings, Din1052Tables) {
    ScopedDesignCode code(ScopedDesignCode::DIN1052);
    // For bolts a3c does not grow steadily with the angle: it is 4 d = 40 at 20 degrees, 7 sin(30)
    // d = 35 at 30 and 70 at 90. At 90 degrees a1 is 40, not the 30 that (3 + 2 cos) d would give,
    // because 4 d is its lower bound.
    const Case cases[] = {
        {"nail d 4, rho 350: a3 7d", 0, 0, 0, 0, 0, 350, 4, 0, 90, {40, 20, 48, 28, 20, 20}, 10},
        {"nail d 6 predrilled", 0, 1, 0, 0, 0, 350, 6, 0, 90, {30, 18, 72, 42, 18, 18}, 10},
        {"nail d 4 in a steel plate: a1 = max(a1/2, 5d)", 0, 0, 0, 0, 12, 350, 4, 0, 90, {20, 20, 48, 28, 20, 20}, 10},
        {"staple crown 30 deg: a2 10d", 1, 0, 0, 0, 0, 350, 2, 0, 30, {30, 20, 40, 30, 20, 15}, 13},
        {"staple crown 90 deg", 1, 0, 0, 0, 0, 350, 2, 0, 90, {30, 30, 40, 30, 20, 20}, 13},
        {"staple crown 0 deg", 1, 0, 0, 0, 0, 350, 2, 0, 0, {40, 20, 40, 30, 20, 10}, 13},
        {"bolt d 10, 20 deg", 30, 0, 0, 0, 0, 350, 10, 20, 90, {(3 + 2 * Cos(20)) * 10, 40, 80, 40, 30, 30}, 9},
        {"bolt d 10, 30 deg", 30, 0, 0, 0, 0, 350, 10, 30, 90, {(3 + 2 * Cos(30)) * 10, 40, 80, 35, 30, 30}, 9},
        {"bolt d 10, 90 deg", 30, 0, 0, 0, 0, 350, 10, 90, 90, {40, 40, 80, 70, 30, 30}, 9},
        {"dowel d 12, 0 deg", 29, 0, 0, 0, 0, 350, 12, 0, 90, {60, 36, 84, 36, 36, 36}, 8},
    };
    for (const Case& c : cases) Check(c);
}

TEST(ConnSpacings, KertoAndScrewSystems) {
    ScopedDesignCode code(ScopedDesignCode::EC5);
    // In Kerto-S the dowel's a3c follows 105 sin(alpha), about 90.9 at 120 degrees, and falls back
    // to 3 d = 24 at 180, where the sine vanishes. The screw system changes from nail to bolt
    // rules between 6.1 and 6.11 mm, a different limit from the wood screw's 6.01 to 6.02. The
    // last two rows belong together: at the same 5 mm, kind 46 gets a1 = 40 and a plain nail 60.
    const Case cases[] = {
        {"bolt d 8 in Kerto-S", 30, 0, 0, 0, 10, 480, 8, 0, 90, {56, 32, 105, 32, 24, 24}, 4},
        {"bolt d 8 in Kerto-Q", 30, 0, 0, 0, 11, 480, 8, 0, 90, {32, 32, 60, 32, 24, 24}, 4},
        {"dowel d 8 in Kerto-S at 120 deg", 29, 0, 0, 0, 10, 480, 8, 120, 90,
         {(4 + 3 * Cos(120)) * 8, 32, 105, 105 * Sin(120), (2 + 2 * Sin(120)) * 8, 24}, 4},
        {"dowel d 8 in Kerto-S at 180 deg", 29, 0, 0, 0, 10, 480, 8, 180, 90, {56, 32, 105, 24, 24, 24}, 4},
        {"screw system d 6.1 in Kerto-S: nail rules", 11, 0, 0, 0, 10, 480, 6.1, 0, 90,
         {12 * 6.1, 5 * 6.1, 15 * 6.1, 10 * 6.1, 5 * 6.1, 5 * 6.1}, 2},
        {"screw system d 6.11 in Kerto-S: bolt rules", 11, 0, 0, 0, 10, 480, 6.11, 0, 90,
         {7 * 6.11, 4 * 6.11, 105, 4 * 6.11, 3 * 6.11, 3 * 6.11}, 4},
        {"special nail 46 of 5 mm is spaced as 4 mm", 46, 0, 0, 0, 0, 350, 5, 0, 90, {40, 20, 60, 40, 20, 20}, 2},
        {"nail of 5 mm", 0, 0, 0, 0, 0, 350, 5, 0, 90, {60, 25, 75, 50, 25, 25}, 2},
    };
    for (const Case& c : cases) Check(c);

    // With the option set, kind 44 needs 18 d = 144 mm along the grain and 22.5 d = 180 mm at both
    // ends, which is 1.5 times 12 d and 15 d. The three null pointers show that a caller can ask
    // for part of the spacings.
    double a1 = 0, a3t = 0, a3c = 0;
    EXPECT_EQ(Calc_Min_Spacings(44, 0, 0, 1, 0, 0, 350, 8, -1, 0, 90, 0, 0, &a1, nullptr, &a3t, &a3c, nullptr,
                                nullptr),
              2);
    EXPECT_DOUBLE_EQ(a1, 18 * 8);
    EXPECT_DOUBLE_EQ(a3t, 22.5 * 8);
    EXPECT_DOUBLE_EQ(a3c, 22.5 * 8);
    // An unknown kind returns 0 and writes nothing, so the caller must check the result before
    // reading the outputs; the odd start value makes any write visible.
    double untouched = -5;
    EXPECT_EQ(Calc_Min_Spacings(-1, 0, 0, 0, 0, 0, 350, 8, -1, 0, 90, 0, 0, &untouched, nullptr, nullptr, nullptr,
                                nullptr, nullptr),
              0);
    EXPECT_DOUBLE_EQ(untouched, -5);
}

TEST(ConnSpacings, ScrewApprovalRulesAndPlateHoles) {
    // The expected distances are multiples of the block's 6 mm: 5, 4, 12, 12, 7 and 3 d for a
    // force at 90 degrees.
    const ScrewApprovalSpacing block{1, 6.0};
    Six a{};
    EXPECT_EQ(Calc_Screw_Approval_Spacings_A(block, 0, 0, Rad(90), &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]), 1);
    const Six expected{30, 24, 72, 72, 42, 18};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(a[i], expected[i], 1e-9);
    // A return of 0 means that the approval rule does not apply. Changing just one argument, here
    // the material type to 6 and next the flag to 1, is enough to rule it out.
    EXPECT_EQ(Calc_Screw_Approval_Spacings_A(block, 0, 6, 0, &a[0], nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(Calc_Screw_Approval_Spacings_A(block, 1, 0, 0, &a[0], nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(Calc_Screw_Approval_Spacings_A({3, 6.0}, 0, 0, 0, &a[0], nullptr, nullptr, nullptr, nullptr, nullptr),
              0);
    // Variant B accepts the block value 3 that A has just refused. The array still holds 24 and 72
    // from the first call, so 2.5 d = 15 and 5 d = 30 prove that B wrote its own values.
    EXPECT_EQ(Calc_Screw_Approval_Spacings_B({3, 6.0}, 0, 0, 0, &a[0], &a[1], nullptr, &a[3], nullptr, nullptr), 1);
    EXPECT_DOUBLE_EQ(a[1], 15.0);
    EXPECT_DOUBLE_EQ(a[3], 30.0);

    // DIN EN 1993-1-8 Table 3.4 at e1 = e2 = 1.2 d0, p1 = 2.2 d0, p2 = 2.4 d0.
    double k1 = 0, alpha_d = 0;
    const double bearing = Calc_Bolt_Hole_Bearing(12, 0, 10, &k1, &alpha_d);
    // Both edge terms give 1.66, below the cap of 2.5. For alpha_d the end distance governs, 0.4
    // against 0.483 from the hole pitch. The bearing value is then 10 · 1.66 · 0.4 = 6.64, still
    // without bolt diameter and strength.
    EXPECT_NEAR(k1, std::min({2.8 * 1.2 - 1.7, 1.4 * 2.4 - 1.7, 2.5}), 1e-12);
    EXPECT_NEAR(alpha_d, std::min(1.2 / 3, 2.2 / 3 - 0.25), 1e-12);
    EXPECT_NEAR(bearing, 10 * 1.66 * 0.4, 1e-9);
    // The same product with diameter 12 and strength 360 included: 6.64 · 12 · 360 = 28684.8. Null
    // is accepted for the two factors.
    EXPECT_NEAR(Calc_Bolt_Hole_Bearing_Factor(12, 10, 0, 360, nullptr, nullptr), 10 * 12 * 360 * 1.66 * 0.4, 1e-6);
    double p1 = 0, e1 = 0, e2 = 0, p2 = 0;
    // The outputs come in the order p1, e1, e2, p2, with both edge distances before p2; for 12 mm
    // they give 2.2 · 12 = 26.4 and 1.2 · 12 = 14.4.
    Get_Plate_Hole_Spacings(12, 1, &p1, &e1, &e2, &p2);
    EXPECT_DOUBLE_EQ(p1, 26.4);
    EXPECT_DOUBLE_EQ(e2, 14.4);
}

}  // namespace spacings_tests
