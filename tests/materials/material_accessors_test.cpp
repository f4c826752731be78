/*
 * Checks the material lookups by type code, grade, service class and load duration: strengths with
 * their size factors, k_mod, k_def, density, charring rate, k_cr and unit weight. Each test first
 * makes a DesignCode, true for EC5 and false for DIN 1052, and some then change its annex() to
 * steer the lookups that follow. Many lookups return 1 for a known value and 0 otherwise and write
 * through pointers, so outputs are preset to show whether anything was written. Strengths are in
 * N/mm2 x 1000, so 24000 is 24 N/mm2.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "material_test_util.h"
#include "materials/ijoist.h"
#include "materials/material_accessors.h"

namespace material_accessors_tests {

namespace {

// Marks an output the lookup did not touch. It is negative, so it cannot be mistaken for a
// strength, a factor or the 0 of "no value".
constexpr double UNSET = -12345;

// One strength query's outputs, all starting as UNSET, so a test can tell "not written" from
// "written as 0 or 1".
struct Strength {
    double fm = UNSET, ft = UNSET, fc = UNSET, fv = UNSET, fc90 = UNSET, kh = UNSET;
    int result = -1;
};

// Asks for all six outputs at once. Passing &s.kh matters: without that pointer the strengths come
// back unscaled, as the SizeFactor test shows. Modes 6 and 7 select strengths parallel and
// perpendicular to the grain, and t and h are the cross-section's two dimensions.
Strength Read(int type, int grade, int sc, int mode, double t, double h) {
    Strength s;
    s.result = Get_Material_Strength(type, grade, sc, mode, t, h, &s.fm, &s.ft, &s.fc, &s.fv, &s.fc90, &s.kh);
    return s;
}

// The factor is (150 / h)^0.2 with a cap of 1.3. It raises bending and tension but not
// compression, and DIN 1052 has none for solid timber.
TEST(SizeFactor, SolidTimberOnlyUnderEc5AndUpTo150) {
    {
        DesignCode code(true);
        const Strength s = Read(0, 5, 2, 6, 60, 100);  // C24, h = 100
        EXPECT_NEAR(s.kh, std::pow(1.5, 0.2), 1e-12);
        EXPECT_NEAR(s.fm, 24000 * std::pow(1.5, 0.2), 1e-6);  // 26027
        EXPECT_NEAR(s.ft, 14500 * std::pow(1.5, 0.2), 1e-6);  // 15725
        EXPECT_EQ(s.fc, 21000);                                // not scaled
        // The limit itself still writes a factor of 1.0. From 151 on kh is left untouched, so a
        // caller has to preset it.
        EXPECT_EQ(Read(0, 5, 2, 6, 60, 150).kh, 1.0);
        EXPECT_EQ(Read(0, 5, 2, 6, 60, 151).kh, UNSET);
        EXPECT_EQ(Read(0, 5, 2, 6, 60, 151).fm, 24000);
        EXPECT_EQ(Read(0, 5, 2, 6, 10, 20).kh, 1.3);  // (150/20)^0.2 = 1.50 capped
        // With 60 x 20 the factor comes from 60, giving (150/60)^0.2 = 1.20. Taking h = 20 would
        // have hit the cap of 1.3.
        EXPECT_NEAR(Read(0, 5, 2, 6, 60, 20).kh, std::pow(2.5, 0.2), 1e-12);  // the larger dimension counts
        // Zero dimensions end at the cap as well, not at an infinite factor.
        EXPECT_EQ(Read(0, 5, 2, 6, 0, 0).kh, 1.3);
        // Without the kh output nothing is scaled.
        double fm = 0;
        Get_Material_Strength(0, 5, 2, 6, 60, 100, &fm, nullptr, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(fm, 24000);
    }
    // The EC5 object above lives in its own block and is gone before the DIN 1052 one is made.
    DesignCode code(false);
    const Strength s = Read(0, 5, 2, 6, 60, 100);
    EXPECT_EQ(s.kh, UNSET);
    EXPECT_EQ(s.fm, 24000);
    EXPECT_EQ(s.ft, 14000);
}

// Glulam: DIN EN 1995-1-1 eq. (3.2) kh = min((600/h)^0.1; 1.1); DIN 1052 uses 0.14.
TEST(SizeFactor, GlulamExponentFollowsTheCode) {
    for (int type : {2, 3}) {
        DesignCode ec5(true);
        // Unlike solid timber at its limit of 150, glulam at exactly 600 writes no factor at all.
        EXPECT_EQ(Read(type, 2, 2, 6, 100, 600).kh, UNSET);
        // Just under the limit the factor is (600 / 599.9)^0.1 = 1.00002, so it starts close to 1
        // without a jump.
        const Strength near = Read(type, 2, 2, 6, 100, 599.9);
        EXPECT_GT(near.kh, 1.0);
        EXPECT_LT(near.kh, 1.0001);
        EXPECT_NEAR(Read(type, 2, 2, 6, 100, 300).kh, std::pow(2.0, 0.1), 1e-12);  // 1.072
        EXPECT_EQ(Read(type, 2, 2, 6, 100, 200).kh, 1.1);  // 3^0.1 = 1.116 capped
    }
    DesignCode din(false);
    EXPECT_NEAR(Read(2, 2, 2, 6, 100, 400).kh, std::pow(1.5, 0.14), 1e-12);  // 1.058
    EXPECT_EQ(Read(3, 2, 2, 6, 100, 300).kh, 1.1);                           // 2^0.14 = 1.102 capped
}

// DIN EN 1995-1-1:2010-12 3.2(3) and 3.3(3): kh raises fm,k and ft,0,k only,
// never the tension strength perpendicular to grain.
TEST(SizeFactor, LeavesTensionPerpendicularToGrainAlone) {
    // ft90 is the tension strength expected back unscaled; h is chosen small enough for a size
    // factor to apply.
    struct Case {
        bool ec5;
        int type, grade, mode;
        double h, ft90;  // N/mm2 x 1000
    };
    const Case cases[] = {
        {true, 0, 5, 7, 100, 400},   // C24, EN 338:2016 Table 1
        {true, 0, 5, 9, 100, 400},
        {true, 2, 2, 7, 300, 500},   // GL24h, EN 14080:2013 Table 5
        {true, 3, 0, 9, 300, 500},   // GL24h (BS11), DIN 1052:2008 Table F.9
        {false, 2, 2, 7, 400, 500},
    };
    for (const Case& c : cases) {
        DesignCode code(c.ec5);
        const Strength s = Read(c.type, c.grade, 2, c.mode, 60, c.h);
        // A factor above 1 proves that scaling was active, which gives the next check its meaning.
        // For C24 at h = 100 kh is 1.084, and a scaled value would be 434 instead of 400.
        EXPECT_GT(s.kh, 1.0) << c.type << " mode " << c.mode;
        EXPECT_EQ(s.ft, c.ft90) << c.type << " mode " << c.mode;
    }
}

// DIN EN 1995-1-1:2010-12 3.2(3): the size factor of solid timber holds for
// a characteristic density of at most 700 kg/m3 (EN 338:2016 Table 1: D60
// 700, D70 800 kg/m3).
TEST(SizeFactor, SolidTimberAbove700KgPerM3HasNone) {
    DesignCode code(true);
    // D60 lies exactly on the density limit and still gets the factor, so the comparison must
    // include 700.
    const Strength d60 = Read(1, 6, 2, 6, 60, 100);
    EXPECT_NEAR(d60.kh, std::pow(1.5, 0.2), 1e-12);
    EXPECT_NEAR(d60.fm, 60000 * std::pow(1.5, 0.2), 1e-6);
    const Strength d70 = Read(1, 7, 2, 6, 60, 100);
    EXPECT_EQ(d70.kh, UNSET);
    EXPECT_EQ(d70.fm, 70000);
    EXPECT_EQ(d70.ft, 42000);
}

// The mode picks which tension and compression strengths are returned. A depth above the size
// limit, 200 for solid timber and 700 for glulam, keeps the plain table values visible.
TEST(Strength, ModesAndDinGlulamShearRule) {
    DesignCode code(true);
    const Strength perp = Read(0, 5, 2, 7, 100, 200);
    EXPECT_EQ(perp.ft, 400);
    EXPECT_EQ(perp.fc, 2500);
    // Mode 0 leaves tension and compression unwritten, yet bending is still delivered.
    const Strength other = Read(0, 5, 2, 0, 100, 200);
    EXPECT_EQ(other.ft, UNSET);
    EXPECT_EQ(other.fc, UNSET);
    EXPECT_EQ(other.fm, 24000);
    // With this rule set, both DIN glulam grades asked for return the same shear strength of 3.5
    // N/mm2.
    code.annex().kcr_rule = 2;
    EXPECT_EQ(Read(3, 0, 2, 6, 100, 700).fv, 3500);
    EXPECT_EQ(Read(3, 6, 2, 6, 100, 700).fv, 3500);
}

// Bending and tension grow with (600 / depth)^0.1, shear with the exponent 0.13. The two codes
// must agree on every value here.
TEST(Strength, Gl75DepthFactors) {
    for (bool ec5 : {true, false}) {
        DesignCode code(ec5);
        Strength s = Read(17, 0, 2, 6, 100, 200);
        EXPECT_NEAR(s.fm, 75000 * std::pow(3.0, 0.1), 1e-6);
        EXPECT_NEAR(s.kh, std::pow(3.0, 0.1), 1e-12);
        EXPECT_NEAR(s.ft, 60000 * std::pow(3.0, 0.1), 1e-6);
        // 3^0.13 = 1.154 gives about 5191, still below the cap of 1.2 on the shear factor.
        EXPECT_NEAR(s.fv, 4500 * std::pow(3.0, 0.13), 1e-6);
        EXPECT_EQ(s.fc, 49500);
        EXPECT_EQ(s.fc90, 12300);
        // With the dimensions swapped, bending follows h = 100, so 600/100 = 6, but tension
        // follows the larger dimension 200, so 600/200 = 3. Shear would be 6^0.13 = 1.26 and is
        // capped: 4500 * 1.2 = 5400.
        s = Read(17, 0, 2, 6, 200, 100);
        EXPECT_NEAR(s.fm, 75000 * std::pow(6.0, 0.1), 1e-6);
        EXPECT_NEAR(s.ft, 60000 * std::pow(3.0, 0.1), 1e-6);
        EXPECT_NEAR(s.fv, 5400, 1e-9);
        s = Read(17, 1, 1, 7, 100, 100);
        // 49500 * 0.982 * 1.2 is about 58331. The same product is checked on its own through
        // Get_Gl75_Compression_Factor at the end of the test.
        EXPECT_NEAR(s.fc, 49500 * (0.892 + 0.09) * 1.2, 1e-6);
        EXPECT_EQ(s.fc90, 14800);
        EXPECT_NEAR(s.ft, 1500 * std::pow(6.0, 0.1), 1e-6);
        // Beyond 600 the factor falls below 1 and reduces the strength: (600/800)^0.1 = 0.972
        // leaves about 72900.
        EXPECT_LT(Read(17, 0, 2, 6, 100, 800).fm, 75000);  // no upper limit on the depth
    }
    EXPECT_EQ(Get_Gl75_Depth_Factor(1), 1.0);
    // The two values fit (3000 / length)^0.06 with a cap of 1.1: 10^0.06 = 1.148 is cut to 1.1,
    // and length 6000 gives 0.959.
    EXPECT_EQ(Get_Lvl_Length_Factor(300), 1.1);
    EXPECT_NEAR(Get_Lvl_Length_Factor(6000), std::pow(0.5, 0.06), 1e-12);
    EXPECT_NEAR(Get_Gl75_Compression_Factor(1, 100), 0.982 * 1.2, 1e-12);
}

// DIN EN 1995-1-1 Table 3.1 (kmod) and Table 3.2 (kdef), by service class.
struct KmodCase {
    int type, grade, sc;
    double k[5];  // permanent .. instantaneous; 0: not allowed
    const char* source;
};

// The grade matters as much as the type for boards: OSB/2 and OSB/3 differ within service class 1,
// and P5 is allowed in class 2 where P4 is not.
TEST(Kmod, MatchesTable31ForEveryAllowedServiceClass) {
    const KmodCase cases[] = {
        {0, 5, 1, {0.6, 0.7, 0.8, 0.9, 1.1}, "solid timber SC1"},
        {2, 2, 2, {0.6, 0.7, 0.8, 0.9, 1.1}, "glulam SC2"},
        {1, 0, 3, {0.5, 0.55, 0.65, 0.7, 0.9}, "solid timber SC3"},
        {6, 3, 3, {0.5, 0.55, 0.65, 0.7, 0.9}, "plywood SC3"},
        {10, 0, 3, {0.5, 0.55, 0.65, 0.7, 0.9}, "LVL SC3"},
        {4, 0, 1, {0.3, 0.45, 0.65, 0.85, 1.1}, "OSB/2 SC1"},
        {4, 0, 2, {0, 0, 0, 0, 0}, "OSB/2 SC2 not allowed"},
        {4, 1, 1, {0.4, 0.5, 0.7, 0.9, 1.1}, "OSB/3 SC1"},
        {4, 2, 2, {0.3, 0.4, 0.55, 0.7, 0.9}, "OSB/4 SC2"},
        {4, 1, 3, {0, 0, 0, 0, 0}, "OSB/3 SC3 not allowed"},
        {7, 0, 1, {0.3, 0.45, 0.65, 0.85, 1.1}, "P4 SC1"},
        {7, 0, 2, {0, 0, 0, 0, 0}, "P4 SC2 not allowed"},
        {7, 1, 2, {0.2, 0.3, 0.45, 0.6, 0.8}, "P5 SC2"},
        {7, 2, 1, {0.4, 0.5, 0.7, 0.9, 1.1}, "P6 SC1"},
        {7, 2, 2, {0, 0, 0, 0, 0}, "P6 SC2 not allowed"},
        {7, 3, 2, {0.3, 0.4, 0.55, 0.7, 0.9}, "P7 SC2"},
        {8, 0, 2, {0.2, 0.3, 0.45, 0.6, 0.8}, "HB.HLA2 SC2"},
        {8, 1, 1, {0.2, 0.4, 0.6, 0.8, 1.1}, "MBH SC1"},
        {8, 1, 2, {0, 0, 0, 0.45, 0.8}, "MBH.HLS SC2: short-term and instantaneous only"},
        {5, 0, 2, {0.15, 0.3, 0.45, 0.6, 0.8}, "gypsum SC2 (NA)"},
        {17, 0, 3, {0, 0, 0, 0, 0}, "GL75 SC3 not allowed"},
    };
    DesignCode code(true);
    for (const KmodCase& c : cases) {
        for (int d = 0; d < 5; ++d) {
            // Reset for every duration, so a value from the class before cannot pass for a result.
            double k = UNSET;
            const int known = Get_Material_Kmod(c.type, c.grade, c.sc, d, &k, nullptr);
            // A refused combination must both return 0 and leave k alone. This is decided per
            // duration, not per row: the medium board in service class 2 has values for classes 3
            // and 4 but none for 0 to 2.
            if (c.k[d] == 0) {
                EXPECT_EQ(known, 0) << c.source << " class " << d;
                EXPECT_EQ(k, UNSET) << c.source;
            } else {
                EXPECT_EQ(known, 1) << c.source << " class " << d;
                EXPECT_DOUBLE_EQ(k, c.k[d]) << c.source << " class " << d;
            }
        }
    }
}

// One k_mod of solid timber and glulam per service class and load duration
// (DIN EN 1995-1-1 Table 3.1): the standard values, the materials' own and
// the solid-timber values of the I-joist floors' bending are the same.
TEST(Kmod, StandardValuesAreTable31) {
    const double table[3][5] = {{0.6, 0.7, 0.8, 0.9, 1.1}, {0.6, 0.7, 0.8, 0.9, 1.1}, {0.5, 0.55, 0.65, 0.7, 0.9}};
    DesignCode code(true);
    for (int sc = 1; sc <= 3; ++sc) {
        for (int d = 0; d < 5; ++d) {
            const double k = table[sc - 1][d];
            EXPECT_DOUBLE_EQ(Standard_Kmod(sc, d), k) << "SC" << sc << " class " << d;
            for (int type : {0, 2}) {
                double m = UNSET;
                ASSERT_EQ(Get_Material_Kmod(type, 2, sc, d, &m, nullptr), 1);
                EXPECT_DOUBLE_EQ(m, k) << "type " << type << " SC" << sc << " class " << d;
            }
            // The I-joist floors' lookup covers service classes 1 and 2, so in class 3 it answers
            // 0.0 where solid timber itself has values.
            EXPECT_DOUBLE_EQ(Get_Kmod_Solid(sc, d), sc == 3 ? 0.0 : k) << "SC" << sc << " class " << d;
        }
    }
    // This function returns the factor directly and has no separate status, so 0.0 stands for an
    // unknown service class or load duration.
    EXPECT_EQ(Standard_Kmod(0, 0), 0.0);
    EXPECT_EQ(Standard_Kmod(1, 8), 0.0);
}

TEST(Kmod, MonotoneInLoadDurationForEveryMaterial) {
    for (bool ec5 : {true, false}) {
        DesignCode code(ec5);
        // The ranges span the known type codes and 23 grades, the length of the longest I-joist
        // table. Many of the pairs do not exist and are skipped below.
        for (int type = -13; type <= 19; ++type)
            for (int grade = 0; grade < 23; ++grade)
                for (int sc = 1; sc <= 3; ++sc) {
                    double previous = 0;
                    // Stops at class 4 because the higher codes are not in order of duration:
                    // class 5 gives 0.9 or 1.0, less than the 1.1 of class 4.
                    for (int d = 0; d < 5; ++d) {
                        double k = 0;
                        // A skipped class keeps the previous value, so the order is also checked
                        // across a gap.
                        if (!Get_Material_Kmod(type, grade, sc, d, &k, nullptr)) continue;
                        EXPECT_GT(k, 0);
                        EXPECT_GE(k, previous) << type << "/" << grade << " sc " << sc << " class " << d;
                        previous = k;
                    }
                }
    }
}

// Load class 5 lies between short-term (3) and instantaneous (4). Under EC5 the annex flag chooses
// between the short-term value and the mean of the two.
TEST(Kmod, ShortVeryShortClassAndServiceClassZero) {
    double k = 0;
    {
        DesignCode code(true);
        Get_Material_Kmod(0, 5, 1, 5, &k, nullptr);
        EXPECT_EQ(k, 0.9);  // annex flag 0: short-term
        code.annex().na1_wind_mean = 1;
        Get_Material_Kmod(0, 5, 1, 5, &k, nullptr);
        EXPECT_EQ(k, 1.0);  // mean of 0.9 and 1.1
        // OSB/2 in service class 1: (0.85 + 1.1) / 2 = 0.975. The mean is taken from the
        // material's own row, not from solid timber.
        Get_Material_Kmod(4, 0, 1, 5, &k, nullptr);
        EXPECT_EQ(k, 0.975);
        Get_Material_Kmod(8, 1, 2, 5, &k, nullptr);
        EXPECT_DOUBLE_EQ(k, 0.625);  // medium board SC2: mean of 0.45 and 0.8
        // Type 15, the "none" material, gets a factor of 1.0 even with service class 0.
        EXPECT_EQ(Get_Material_Kmod(15, 0, 0, 3, &k, nullptr), 1);
        EXPECT_EQ(k, 1.0);
        EXPECT_EQ(Get_Material_Kmod(0, 5, 1, 8, &k, nullptr), 0);
    }
    DesignCode code(false);
    // DIN 1052 gives 1.0 here without the annex flag being set.
    Get_Material_Kmod(0, 5, 1, 5, &k, nullptr);
    EXPECT_EQ(k, 1.0);
    // DIN 1052 gives particle board in service class 2 no class 6 value.
    EXPECT_EQ(Get_Material_Kmod(7, 0, 2, 6, &k, nullptr), 0);
}

// The record's table is indexed by service class - 1, then load class, so [1][3] is service class
// 2, short-term.
TEST(Kmod, UserMaterialNeedsItsRecord) {
    User_Material user;
    user.kmod[1][3] = 0.77;
    user.kmod[1][4] = 0.97;
    DesignCode code(true);
    double k = UNSET;
    // Three ways of marking a user material: type 14, type -999, or grade -999 on an otherwise
    // built-in type. Each needs the record, and without it the lookup refuses and writes nothing.
    for (auto [type, grade] : {std::pair{14, 0}, {-999, 3}, {0, -999}}) {
        EXPECT_EQ(Get_Material_Kmod(type, grade, 2, 3, &k, nullptr), 0);
        EXPECT_EQ(k, UNSET);
        EXPECT_EQ(Get_Material_Kmod(type, grade, 2, 3, &k, &user), 1);
        EXPECT_EQ(k, 0.77);
        k = UNSET;
    }
    // A record does not widen the range: service class 4 is still refused.
    EXPECT_EQ(Get_Material_Kmod(14, 0, 4, 3, &k, &user), 0);
    EXPECT_EQ(Get_Material_Kmod(14, 0, 2, 5, &k, &user), 1);  // annex flag 0: short-term
    EXPECT_EQ(k, 0.77);
    // The annex flag applies to user values too: (0.77 + 0.97) / 2 = 0.87.
    code.annex().na1_wind_mean = 1;
    Get_Material_Kmod(14, 0, 2, 5, &k, &user);
    EXPECT_DOUBLE_EQ(k, 0.87);
    // Grade 14 of a built-in type is that type's grade, not a user material.
    EXPECT_EQ(Get_Material_Kmod(-13, 14, 2, 5, &k, nullptr), 1);
    EXPECT_EQ(k, 0.75);
}

// Get_Kmod_I_Joist signals service class 3 by returning 0, while the general lookup returns 0 as
// its status and leaves k untouched.
TEST(Kmod, IJoistsOnlyInServiceClasses1And2) {
    DesignCode code(true);
    EXPECT_EQ(Get_Kmod_I_Joist(2, 5), 0.75);
    EXPECT_EQ(Get_Kmod_I_Joist(3, 0), 0);
    double k = UNSET;
    EXPECT_EQ(Get_Material_Kmod(-12, 0, 3, 0, &k, nullptr), 0);
    EXPECT_EQ(k, UNSET);
    EXPECT_EQ(Get_Material_Kmod(-12, 0, 1, 1, &k, nullptr), 1);
    EXPECT_EQ(k, 0.45);
    EXPECT_EQ(Get_Kmod_Solid(3, 0), 0);
    EXPECT_EQ(Get_Kmod_Solid(2, 7), 1.1);
}

// The solid timber k_mod of the I-joist floors' bending is the one the
// point checks take: under DIN EN 1995 the annex set's row (wind short-term,
// 0.9, unless the set asks for the mean of 0.9 and 1.1; a changed table
// entry reaches it), under DIN 1052 Table F.1.
TEST(Kmod, SolidTimberOfIJoistFloorsIsTheAnnexSetsRow) {
    {
        DesignCode code(true);
        EXPECT_EQ(Get_Kmod_Solid(1, 5), 0.9);
        code.annex().na1_wind_mean = 1;
        EXPECT_EQ(Get_Kmod_Solid(1, 5), 1.0);
        // The annex table is indexed by load class first, then service class - 1, the reverse of a
        // user material's table.
        code.annex().kmod[2][1] = 0.75;  // medium-term, service class 2
        EXPECT_EQ(Get_Kmod_Solid(2, 2), 0.75);
        EXPECT_EQ(Get_Kmod_Solid(3, 2), 0);
        double k = 0;
        // Runs with both changes above still in force, so the two lookups must agree on the wind
        // mean in class 5 and on the altered 0.75 in class 2.
        for (int d = 0; d <= 7; ++d) {
            Get_Material_Kmod(MT_SOFTWOOD, 0, 2, d, &k, nullptr);
            EXPECT_EQ(Get_Kmod_Solid(2, d), k) << "class " << d;
        }
    }
    DesignCode code(false);
    // By load class 0 to 7. Class 5 is the 1.0 between 0.9 and 1.1, and classes 6 and 7 share the
    // instantaneous 1.1.
    const double din[] = {0.6, 0.7, 0.8, 0.9, 1.1, 1.0, 1.1, 1.1};
    for (int d = 0; d <= 7; ++d) EXPECT_EQ(Get_Kmod_Solid(1, d), din[d]) << "class " << d;
}

// The timber row of k_mod (DIN 1052:2008 Table F.1: solid timber, glulam,
// LVL, plywood alike), which the design code's k_mod table of the checks
// replaces; panels and products keep rows of their own.
TEST(Kmod, TimberRowBelongsToSolidTimberGlulamLvlAndPlywoodOnly) {
    DesignCode code(false);
    // The service class is part of the question: GL75 is asked in class 3, where it has no k_mod.
    const struct {
        int type, grade, service_class;
        bool timber;
    } cases[] = {
        {MT_SOFTWOOD, 5, 1, true},      {MT_GLULAM_DIN, 0, 3, true},   {MT_PLYWOOD, 0, 2, true},
        {MT_KERTO_S, 0, 1, true},       {MT_OSB, 1, 1, false},         {MT_PARTICLE_BOARD, 0, 1, false},
        {MT_STEICO_JOIST, 0, 1, false}, {MT_BAUBUCHE_GL75, 0, 3, false},  // not allowed in class 3
        {14, 0, 1, false},                                               // user material
    };
    for (const auto& c : cases) EXPECT_EQ(Takes_Timber_Kmod_Row(c.type, c.grade, c.service_class), c.timber) << c.type;
}

// The expected factors for service classes 1 to 3 in k[0] to k[2].
struct KdefCase {
    bool ec5;
    int type, grade;
    double k[3];  // 0: not allowed
    const char* source;
};

TEST(Kdef, MatchesTable32AndRefusesWhatIsNotAllowed) {
    const KdefCase cases[] = {
        {true, 0, 5, {0.6, 0.8, 2.0}, "solid timber"},
        {true, -10, 0, {0.6, 0.8, 2.0}, "solid C24 of a product"},
        {true, 2, 0, {0.6, 0.8, 2.0}, "glulam"},
        {true, 10, 0, {0.6, 0.8, 2.0}, "LVL"},
        {true, 6, 0, {0.8, 1.0, 2.5}, "plywood"},
        {true, 4, 0, {2.25, 0, 0}, "OSB/2"},
        {true, 4, 1, {1.5, 2.25, 0}, "OSB/3"},
        {false, 4, 0, {2.25, 0, 0}, "OSB/2 DIN 1052 Tab. F.2"},
        {true, 7, 0, {2.25, 0, 0}, "P4"},
        {true, 7, 1, {2.25, 3.0, 0}, "P5"},
        {true, 7, 2, {1.5, 0, 0}, "P6"},
        {true, 7, 3, {1.5, 2.25, 0}, "P7"},
        {true, 8, 0, {2.25, 3.0, 0}, "HB.HLA2"},
        {true, 8, 1, {3.0, 4.0, 0}, "MBH.HLS"},
        {true, 5, 0, {3.0, 4.0, 0}, "gypsum plasterboard (NA)"},
        {true, 9, 0, {0, 0, 0}, "gypsum fibre board: no value"},
        {true, 14, 0, {0, 0, 0}, "user material: no value"},
    };
    // One loop covers both outcomes: a positive entry must be returned and written, a zero entry
    // must be refused with k left at UNSET.
    for (const KdefCase& c : cases) {
        DesignCode code(c.ec5);
        for (int sc = 1; sc <= 3; ++sc) {
            double k = UNSET;
            const int known = Get_Material_Kdef(c.type, c.grade, sc, &k);
            EXPECT_EQ(known, c.k[sc - 1] > 0 ? 1 : 0) << c.source << " SC" << sc;
            EXPECT_EQ(k, c.k[sc - 1] > 0 ? c.k[sc - 1] : UNSET) << c.source << " SC" << sc;
        }
        double k = UNSET;
        // Service class 0 is refused for every material in the list, even those with a full row.
        EXPECT_EQ(Get_Material_Kdef(c.type, c.grade, 0, &k), 0);
        EXPECT_EQ(k, UNSET);
    }
}

TEST(Density, TablesUsersAndThicknessBands) {
    DesignCode code(true);
    double rho = UNSET;
    // The product timber ignores the grade: index 77 still gives the 350 of C24.
    EXPECT_EQ(Get_Material_Density(-10, 77, 0, &rho, nullptr), 1);
    EXPECT_EQ(rho, 350);
    // A thickness outside the bands counts as known but has density 0, so a return of 1 alone does
    // not promise a usable value. For P4, 6 is still outside, 6.5 is inside and 51 is beyond the
    // last band.
    EXPECT_EQ(Get_Material_Density(7, 0, 6, &rho, nullptr), 1);
    EXPECT_EQ(rho, 0);
    EXPECT_EQ(Get_Material_Density(7, 0, 6.5, &rho, nullptr), 1);
    EXPECT_EQ(rho, 650);
    EXPECT_EQ(Get_Material_Density(7, 0, 51, &rho, nullptr), 1);
    EXPECT_EQ(rho, 0);
    // Thicker hardboard can be denser here: 800 at 3.5 mm, 850 at 5.5 mm.
    Get_Material_Density(8, 0, 3.5, &rho, nullptr);
    EXPECT_EQ(rho, 800);
    Get_Material_Density(8, 0, 5.5, &rho, nullptr);
    EXPECT_EQ(rho, 850);
    Get_Material_Density(5, 0, 12.5, &rho, nullptr);
    EXPECT_EQ(rho, 680);
    rho = UNSET;
    EXPECT_EQ(Get_Material_Density(14, 0, 0, &rho, nullptr), 0);
    EXPECT_EQ(rho, UNSET);
    User_Material user;
    user.rho_k = 420;
    // Grade -999 makes the lookup read the record although type 0 is softwood.
    EXPECT_EQ(Get_Material_Density(0, -999, 0, &rho, &user), 1);
    EXPECT_EQ(rho, 420);
    EXPECT_EQ(Get_Material_Density(13, 0, 0, &rho, nullptr), 0);
}

// Grade index 0 of hardwood means D18 under EC5 and D30 under DIN 1052; both give the same
// charring rate.
TEST(Fire, CharringRatesOfEn1995_1_2AndKcr) {
    {
        DesignCode code(true);
        EXPECT_EQ(Get_Material_Charring_Rate(1, 0), 0.55);  // D18, rho 475
        EXPECT_EQ(Get_Material_Charring_Rate(2, 0), 0.7);   // glulam
        EXPECT_EQ(Get_Material_Charring_Rate(0, 5), 0.8);   // solid softwood
        EXPECT_EQ(Get_Material_Charring_Rate(17, 0), 0.7);
        EXPECT_EQ(Get_Material_Charring_Rate(14, 17), 0.8);
        EXPECT_EQ(Get_Kcr_Factor(0, 5, 100, 200), 0.67);
        EXPECT_EQ(Get_Kcr_Factor(6, 0, 100, 200), 1.0);
        // Rule 2 derives k_cr from the shear strength: 2.0 / 4.0 = 0.5 for C24 and 2.5 / 3.5 =
        // 0.714 for glulam. Hardwood keeps the fixed 0.67.
        code.annex().kcr_rule = 2;
        EXPECT_NEAR(Get_Kcr_Factor(0, 5, 100, 200), 2.0 / 4.0, 1e-12);   // C24 fv 4.0
        EXPECT_NEAR(Get_Kcr_Factor(-10, 0, 100, 200), 2.0 / 4.0, 1e-12);
        EXPECT_NEAR(Get_Kcr_Factor(2, 2, 100, 200), 2.5 / 3.5, 1e-12);
        EXPECT_EQ(Get_Kcr_Factor(1, 0, 100, 200), 0.67);
        EXPECT_EQ(Get_Kcr_Factor(0, 40, 100, 200), 1.0);  // unknown grade: no division
    }
    DesignCode code(false);
    EXPECT_EQ(Get_Material_Charring_Rate(1, 0), 0.55);  // D30, rho 530
    EXPECT_EQ(Get_Kcr_Factor(0, 5, 100, 200), 1.0);
}

// For timber the weight is per volume, in kN/m3, but for an I-joist it is per length, in kN/m.
// Callers must therefore not multiply the latter by a section area.
TEST(UnitWeight, ByGradeAndIJoistProduct) {
    DesignCode code(true);
    EXPECT_EQ(Get_Timber_Unit_Weight(0, 5), 4.2);
    EXPECT_EQ(Get_Timber_Unit_Weight(0, 8), 4.8);
    EXPECT_EQ(Get_Timber_Unit_Weight(1, 7), 8.4);
    EXPECT_EQ(Get_Timber_Unit_Weight(2, 3), 4.45);
    EXPECT_EQ(Get_Timber_Unit_Weight(19, 2), 5.3);
    EXPECT_EQ(Get_Timber_Unit_Weight(-11, 1), 0);
    // SW 45/160: (2 * 39 * 45 * 5 + 82 * 6 * 9) / 1e6 kN/m
    EXPECT_NEAR(Get_Timber_Unit_Weight(-12, 0), (2 * 39 * 45 * 5 + 82 * 6 * 9) / 1e6, 1e-15);
    // The wall table has rows 0 to 7, so index 8 weighs 0, as does a grade outside a timber table.
    EXPECT_EQ(Get_Timber_Unit_Weight(-12, 8), 0);
    {
        DesignCode din(false);
        // Index 7 is D70 under EC5, but the DIN 1052 hardwood list has only six grades.
        EXPECT_EQ(Get_Timber_Unit_Weight(1, 7), 0);
        EXPECT_EQ(Get_Material_Ft90(1, 0), 0.5);
    }
    // This lookup answers in N/mm2, so 1.5 here is the 1500 of the strength lookup.
    EXPECT_EQ(Get_Material_Ft90(17, 1), 1.5);
    EXPECT_EQ(Get_Panel_Min_Thickness(8), 3.5);
    EXPECT_EQ(Get_Panel_Max_Thickness(5), 18.5);
    // 999 stands for no practical upper limit on the thickness of sheet steel.
    EXPECT_EQ(Get_Panel_Max_Thickness(12), 999);
}

}  // namespace

}  // namespace material_accessors_tests
