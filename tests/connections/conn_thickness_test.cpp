/*
 * Checks thickness and penetration rules for nails, dowels and connectors against values worked
 * out from the design formulas. The ScopedDesignCode that opens each test sets the code, and its
 * destructor puts the previous setting back, so it has to outlive the calls under test. Reported
 * codes pile up in the shared Connection_Code_Lists, which is why tests that read the lists reset
 * them first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "conn_test_util.h"
#include "connections/conn_messages.h"
#include "connections/conn_thickness.h"

namespace {

// Repeats matter here: a code is stored again when a second check reports it, so the count shows
// how many checks did.
int Count(const std::vector<int>& list, int code) {
    return static_cast<int>(std::count(list.begin(), list.end(), code));
}

// Nail d = 4, fu = 600, softwood 350 kg/m3: the required thickness of a side
// member by DIN EN 1995-1-1/NA (NA.8.2.4): 1.15 (2 sqrt(b/(1+b)) + 2)
// sqrt(My/(fh d)) with b = 1.
double Nail_Required_Thickness() {
    // My is about 6616 and fh about 18.94, so sqrt(My / (fh d)) = 9.347; times 1.15 (2 sqrt(0.5) +
    // 2) = 3.926 this gives 36.70 mm.
    const double my = 0.3 * 600 * std::pow(4.0, 2.6);
    const double fh = 0.082 * 350 * std::pow(4.0, -0.3);
    return 1.15 * (2 * std::sqrt(0.5) + 2) * std::sqrt(my / (fh * 4));
}

struct Outputs {
    double p = 0, kt = 0, t1_min = 0, t2_req = 0;
    int n = 0;
};

// Fixes fu = 600, d = 4 and density 350, the values in Nail_Required_Thickness; the two must
// change together or the expected t_req no longer fits.
int Penetration_Case(int kind, int shear_planes, double l, double t1, double t2, int type_1, Outputs& o,
                     int grade_1 = 5) {
    return Calc_Penetration_Case(kind, 600, shear_planes, 4, l, 90, 0, 0, 0, 0, t1, t2, 350, 350, type_1, 0, grade_1,
                                 5, nullptr, nullptr, &o.p, &o.n, &o.kt, &o.t1_min, &o.t2_req);
}

}  // namespace

TEST(ConnThickness, WorkedExamplesOfTheReductionFactor) {
    ScopedDesignCode code(ScopedDesignCode::EC5);
    const double t_req = Nail_Required_Thickness();
    EXPECT_NEAR(t_req, 36.698, 5e-4);
    struct Case {
        int shear_planes;
        double l;
        int penetration_case;
        double p, t2_req, kt;
    };
    // The penetration is what is left of the length: 60 - 40 = 20, 80 - 40 = 40, 100 - 40 - 40 =
    // 20. Dividing 20 by 36.70 gives 0.545, while 40 / 36.70 is capped at 1. In double shear
    // t2_req is 30.40, yet kt still divides by t_req, since the point sits in the outer member.
    const Case cases[] = {
        {1, 60, 1, 20, t_req, 20 / t_req},
        {1, 80, 1, 40, t_req, 1.0},
        // Third member: 1.15 * 4/sqrt(2) * sqrt(My/(fh d)).
        {2, 100, 3, 20, 1.15 * 4 / std::sqrt(2.0) * t_req / 3.926345596729059, 20 / t_req},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.l);
        Reset_Connection_Code_Lists();
        Outputs o;
        EXPECT_EQ(Penetration_Case(0, c.shear_planes, c.l, 40, 40, 0, o), c.penetration_case);
        EXPECT_NEAR(o.p, c.p, 1e-9);
        EXPECT_NEAR(o.t1_min, t_req, 1e-9);
        EXPECT_NEAR(o.t2_req, c.t2_req, 1e-9);
        EXPECT_NEAR(o.kt, c.kt, 1e-9);
    }
    EXPECT_NEAR(20 / t_req, 0.545, 5e-4);
    EXPECT_NEAR(1.15 * 4 / std::sqrt(2.0) * t_req / 3.926345596729059, 30.402, 5e-4);

    // Both tests of the l = 60 joint report their codes.
    Reset_Connection_Code_Lists();
    Outputs o;
    Penetration_Case(0, 1, 60, 40, 40, 0, o);
    EXPECT_EQ(Count(Connection_Code_Lists.first, 86), 2);
    EXPECT_EQ(Count(Connection_Code_Lists.first, 137), 2);
}

TEST(ConnThickness, ThinMembersAndPlates) {
    ScopedDesignCode code(ScopedDesignCode::EC5);
    Outputs o;
    // Penetration 10 mm < 4d: no capacity.
    EXPECT_EQ(Penetration_Case(0, 1, 50, 40, 40, 0, o), 1);
    EXPECT_DOUBLE_EQ(o.kt, 0.0);
    // Gypsum board 12.5 mm: minimum max(10 d, t1,req).
    EXPECT_EQ(Penetration_Case(0, 1, 60, 12.5, 60, 5, o, 0), 1);
    EXPECT_NEAR(o.t1_min, std::max(40.0, o.t1_min), 1e-12);
    EXPECT_GE(o.t1_min, 40.0);
    EXPECT_NEAR(o.kt, std::min({1.0, o.p / o.t2_req, 12.5 / o.t1_min}), 1e-12);
    // Steel plates: required penetration 10d thick, 9d thin, between linear.
    const struct {
        // With d = 4, 4 mm counts as thick (10 d = 40) and 1 mm as thin (9 d = 36); 3 mm lies
        // halfway between d / 2 and d, hence 38.
        double t1, required;
    } plates[] = {{4, 40}, {1, 36}, {3, 38}};
    for (const auto& c : plates) {
        Penetration_Case(0, 1, 60, c.t1, 60, 12, o);
        EXPECT_NEAR(o.t2_req, c.required, 1e-9) << c.t1;
        EXPECT_DOUBLE_EQ(o.t1_min, 0.1);
    }
    // Simpson connector nails: 8d.
    Calc_Penetration_Case(46, 600, 1, 4, 60, 90, 0, 0, 0, 0, 2, 60, 350, 350, 12, 0, 0, 5, nullptr, nullptr, &o.p,
                          &o.n, &o.kt, &o.t1_min, &o.t2_req);
    EXPECT_NEAR(o.t2_req, 32.0, 1e-9);
    // Dowels have no penetration case: outputs untouched.
    Outputs untouched;
    // No reduction factor is negative, so a stray write of 0 or 1 would show.
    untouched.kt = -7;
    EXPECT_EQ(Calc_Penetration_Case(29, 600, 1, 12, 100, 90, 0, 0, 0, 0, 40, 40, 350, 350, 0, 0, 5, 5, nullptr,
                                    nullptr, &untouched.p, &untouched.n, &untouched.kt, nullptr, nullptr),
              0);
    EXPECT_DOUBLE_EQ(untouched.kt, -7);
}

TEST(ConnThickness, PenetrationTestCases) {
    ScopedDesignCode code(ScopedDesignCode::EC5, 0);  // minimum penetration d without the annex rules
    struct Case {
        int shear_planes;
        double l, t1, t2;
        int penetration_case;
        double p;
        int n;
        std::vector<int> first, second;
    };
    // p is cut off at the thickness of the member holding the point: 100 - 40 = 60 becomes 40, and
    // 140 - 30 - 40 = 70 becomes 30. n counts the shear planes crossed; with l = 30 and t1 = 40
    // the nail stays in member 1, so n is 0 and p is the whole length.
    const Case cases[] = {
        {1, 30, 10, 100, 2, 20, 1, {85, 137}, {}},
        {1, 50, 40, 40, 1, 10, 1, {86, 8, 137}, {}},
        {1, 30, 40, 40, 0, 30, 0, {137}, {84}},
        {1, 100, 40, 40, 4, 40, 1, {}, {}},
        {2, 100, 40, 40, 3, 20, 2, {87, 137}, {}},
        {2, 140, 30, 40, 4, 30, 2, {137}, {88}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.l);
        Reset_Connection_Code_Lists();
        double p = 0;
        int n = -1;
        EXPECT_EQ(Test_Penetration(c.shear_planes, 4, c.l, 90, c.t1, c.t2, &p, &n), c.penetration_case);
        EXPECT_NEAR(p, c.p, 1e-9);
        EXPECT_EQ(n, c.n);
        EXPECT_EQ(Connection_Code_Lists.first, c.first);
        EXPECT_EQ(Connection_Code_Lists.second, c.second);
    }
    // A full list takes no further codes.
    Reset_Connection_Code_Lists();
    // Adding one code 600 times also shows that the cap counts entries, not distinct codes.
    for (int i = 0; i < 600; ++i) Add_Connection_Code(0, 8);
    EXPECT_EQ(Connection_Code_Lists.first.size(), 500u);
}

TEST(ConnThickness, FastenersFromBothSides) {
    ScopedDesignCode code(ScopedDesignCode::EC5, 0);
    EXPECT_EQ(Check_Fastener_Fits(24, 60, 24, 0, 60, 4), 1);
    // From both sides, 60 - 24 = 36 each way makes 72 in a 60 mm middle member, too much; length
    // 50 needs 26 + 26 = 52 and fits.
    EXPECT_EQ(Check_Fastener_Fits(24, 60, 24, 1, 60, 4), 0);
    EXPECT_EQ(Check_Fastener_Fits(24, 60, 24, 1, 50, 4), 1);
    EXPECT_EQ(Check_Fastener_Fits(24, 60, 24, 0, 20, 4), 0);
}

TEST(ConnThickness, StainlessCountersunkScrewUnderDin1052NeedsNoThickness) {
    ScopedDesignCode code(ScopedDesignCode::DIN1052);
    EXPECT_DOUBLE_EQ(Calc_Required_Thickness_Timber(11, 0, 1, 8, 0, 0, Rad(90), Rad(90), 0, 600, 40, 40, 350, 350, 0,
                                                    0, 5, 5, nullptr, nullptr),
                     0.0);
    EXPECT_DOUBLE_EQ(Calc_Required_Thickness_Steel(11, 0, 1, 8, 0, 0, Rad(90), 600, 40, 350, 0, 5, 5, nullptr, nullptr),
                     0.0);
    // Connectors: max(24, 3 he) and max(24, 5 he).
    EXPECT_DOUBLE_EQ(Calc_Required_Thickness_Timber(25, 0, 0, 65, 0, 0, 0, 0, 15, 0, 40, 40, 350, 350, 0, 0, 5, 5,
                                                    nullptr, nullptr),
                     45.0);
    // At he = 15 the multiples govern, 3 he = 45 and 5 he = 75; the floor of 24 would take over
    // below he = 8 and 4.8.
    EXPECT_DOUBLE_EQ(Get_Connector_Required_Thickness_5(15), 75.0);
}

TEST(ConnThickness, DowelNextToAPlate) {
    ScopedDesignCode code(ScopedDesignCode::EC5);
    // Dowel d = 12, fu 360, softwood 350 kg/m3 at 0 degrees, side member 50 mm.
    const double my = 0.3 * 360 * std::pow(12.0, 2.6);
    const double fh = 0.082 * (1 - 0.12) * 350;
    // About 59.3 mm, so the 50 mm member reduces the capacity by 50 / 59.3 = 0.84, and the test
    // expects that factor in both the result and reduction_t.
    const double t_req = 1.15 * (2 + std::sqrt(2.0)) * std::sqrt(my / (fh * 12));
    ConnectionResult out;
    const double r = Calc_Dowel_Plate_Capacity(29, 1, 0, 12, 50, 0, 1, 0, 0, 360, 0, 5, 350, &out);
    EXPECT_NEAR(out.reduction_t, std::min(1.0, 50 / t_req), 1e-12);
    EXPECT_NEAR(r, std::min(1.0, 50 / t_req) * std::sqrt(2 * my * fh * 12), 1e-9);
    EXPECT_NEAR(out.t_req_1, t_req, 1e-9);
}
