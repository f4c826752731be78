/*
 * Checks strengths and stiffnesses of wood-based and gypsum panels and of laminated veneer lumber.
 * Strength and Stiffness wrap the accessors: they preset each output with a sentinel, make the
 * call and scale what was written to N/mm2, so a table row can state both values and outputs that
 * must stay untouched. The rows sit on and beside the thickness limits, where the choice of a band
 * is most easily broken. The last test recomputes the size-dependent strengths of one product from
 * their formulas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "material_test_util.h"
#include "materials/material_accessors.h"

namespace material_panels_tests {

namespace {

// Preset for the outputs, a figure that no strength or stiffness takes. Finding it afterwards
// means the accessor did not write there.
constexpr double UNSET = -12345;

// Outputs of one call. Stiffness reuses v for E, G, E05 and G05 and leaves the fifth place unset.
struct Out {
    std::array<double, 5> v{UNSET, UNSET, UNSET, UNSET, UNSET};  // fm, ft, fc, fv, fc90 in N/mm2
    int result = -1;
};

// sc is the service class; class 2 is the default, so rows that do not name it carry no gain for
// dry conditions.
Out Strength(int type, int grade, int mode, double t, int sc = 2) {
    Out o;
    double kh = UNSET;
    o.result = Get_Material_Strength(type, grade, sc, mode, t, 0, &o.v[0], &o.v[1], &o.v[2], &o.v[3], &o.v[4], &kh);
    EXPECT_EQ(kh, UNSET);  // panels have no size factor
    // Unset places are skipped, since dividing the sentinel would turn it into -12.345 and hide
    // that nothing was written.
    for (double& x : o.v)
        if (x != UNSET) x /= 1000;
    return o;
}

Out Stiffness(int type, int grade, int mode, double t) {
    Out o;
    o.result = Get_Material_Stiffness(type, grade, mode, t, &o.v[0], &o.v[1], &o.v[2], &o.v[3]);
    for (double& x : o.v)
        if (x != UNSET) x /= 1000;
    return o;
}

// Short name for table rows: the output must stay unwritten although the call returns 1.
constexpr double N = UNSET;

// Shared by the strength and stiffness tables; the order of expected is that of the outputs in the
// respective wrapper.
struct PanelCase {
    int type, grade, mode;
    double t;
    std::array<double, 5> expected;
    const char* source;
};

// Characteristic values of EN 12369-1:2001 Tables 3, 4 and 5 at and around
// the thickness band edges (fm, ft, fc, fv, fc90).
TEST(PanelStrength, En12369ValuesAndBandEdges) {
    // An upper limit belongs to the thinner band: P4 at 13 mm still has fm 14.2, while 13.01 mm
    // has 12.5. A thickness outside the bands, or an unlisted mode, still returns 1 and leaves
    // outputs unwritten, so the return value alone does not prove that a strength exists. OSB
    // keeps its fc90 of 10 even then.
    const PanelCase cases[] = {
        {4, 1, 0, 10, {18, 9.9, 15.9, 1.0, 10}, "OSB/3 >6-10 fm,0 ft,0 fc,0 fr"},
        {4, 1, 0, 10.5, {16.4, 9.4, 15.4, 1.0, 10}, "OSB/3 >10-18"},
        {4, 1, 0, 25, {14.8, 9, 14.8, 1.0, 10}, "OSB/3 >18-25"},
        {4, 1, 0, 25.5, {N, N, N, N, 10}, "OSB above 25 mm"},
        {4, 0, 0, 5, {N, N, N, N, 10}, "OSB below 6 mm"},
        {4, 1, 0, 6, {N, N, N, N, 10}, "OSB 6 mm"},
        {4, 1, 2, 18, {9.4, 9.4, 15.4, 6.8, 10}, "OSB/3 >10-18 ft,0 fv"},
        {4, 2, 1, 8, {13, 8.5, 14.3, 1.1, 10}, "OSB/4 >6-10 fm,90 ft,90 fc,90 fr"},
        {4, 2, 3, 20, {8, 8, 13.7, 6.9, 10}, "OSB/4 >18-25 ft,90 fv"},
        {7, 0, 0, 30, {9.2, 6.1, 9.0, 1.2, 8}, "P4 >25-32"},
        {7, 0, 0, 13, {14.2, 8.9, 12.0, 1.8, 10}, "P4 >6-13"},
        {7, 0, 0, 13.01, {12.5, 7.9, 11.1, 1.6, 10}, "P4 >13-20"},
        {7, 0, 0, 51, {N, N, N, N, N}, "P4 above 50 mm"},
        {7, 0, 0, 6, {N, N, N, N, N}, "P4 6 mm"},
        {7, 1, 5, 50, {5.6, 5.6, 7.8, 4.4, 7.8}, "P5 >40 fv"},
        {7, 3, 9, 40, {13.3, 9.0, 13.2, 1.9, 6}, "P7 >32-40"},
        {8, 0, 0, 4, {35, 26, 27, 3, 12}, "hardboard 3.5-5.5"},
        {8, 0, 0, 3.5, {32, 23, 24, 2.5, 12}, "hardboard up to 3.5"},
        {8, 0, 0, 6, {32, 23, 24, 2.5, 12}, "hardboard above 5.5"},
        {8, 1, 0, 10, {17, 9, 9, 0.3, 8}, "MBH.LA2 up to 10 fr 0.3"},
        {8, 1, 0, 12, {15, 8, 8, 0.25, 8}, "MBH.LA2 above 10 fr 0.25"},
        {5, 0, 1, 12.0, {N, N, N, N, N}, "GKB mode 1 at 12 mm"},
        {5, 0, 0, 12.0, {6.5, 1.7, 3.5, 0, 3.5}, "GKB mode 0 at 12 mm"},
        {5, 1, 3, 15, {1.7, 0.7, 4.8, 1, 0.5}, "GKF 15 mm"},
        {5, 0, 2, 14, {N, N, N, N, N}, "GKB between nominal thicknesses"},
        {6, 3, 2, 20, {29, 29, 21, 9.5, 9}, "F40/30 disc"},
        {9, 1, 5, 12.5, {4.2, 2.4, 8.5, 3.6, N}, "Fermacell 12.5 mm"},
        {10, 0, 6, 40, {N, N, N, N, 6}, "Kerto-S mode 6"},
        {11, 1, 1, 40, {36, 26, 26, 1.3, 2.2}, "Kerto-Q 27-69"},
        {18, 2, 0, 25, {N, N, N, 7.8, N}, "Q 40 mm between bands"},
        {18, 2, 0, 26.9, {59, 49, 62, 7.8, 22}, "Q 40 mm from 26.9"},
        {18, 2, 1, 24.01, {70, 46, 57, 3.8, 40}, "Q 40 mm up to 24.01"},
        {19, 2, 6, 40, {32, 22, 30, 4.6, 9}, "Steico LVL X t>=27 mode 6"},
        {-11, 0, 9, 40, {50, 36, 40, 2.6, 3.6}, "Steico LVL part R"},
        {4, 1, 11, 10, {N, N, N, N, N}, "unlisted mode"},
    };
    DesignCode code(true);
    for (const PanelCase& c : cases) {
        const Out o = Strength(c.type, c.grade, c.mode, c.t);
        EXPECT_EQ(o.result, 1) << c.source;
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(o.v[i], c.expected[i], 1e-9) << c.source << " output " << i;
    }
}

TEST(PanelStrength, BeechPanelsGainInServiceClass1AndUnknownGradesFail) {
    DesignCode code(false);
    // In service class 1 the values 68.4 and 48 are 1.2 times the 57 and 40 that the row up to
    // 24.01 mm lists for class 2.
    const Out dry = Strength(18, 2, 0, 20, 1);
    EXPECT_NEAR(dry.v[2], 68.4, 1e-9);
    EXPECT_NEAR(dry.v[4], 48, 1e-9);
    EXPECT_NEAR(Strength(18, 0, 0, 40, 1).v[2], 69, 1e-9);
    // An unknown grade or type returns 0, unlike a thickness without a band, which returns 1.
    EXPECT_EQ(Strength(4, 3, 0, 10).result, 0);
    EXPECT_EQ(Strength(11, 2, 0, 10).result, 0);
    EXPECT_EQ(Strength(12, 0, 0, 10).result, 0);
    EXPECT_EQ(Strength(16, 0, 0, 10).result, 0);
    EXPECT_EQ(Get_Material_Fc90(7, 0, 2, 0), 0);
    EXPECT_EQ(Get_Material_Fc90(18, 2, 1, 0), 48000);
    EXPECT_EQ(Get_Material_Fc90(19, 1, 2, 1), 26000);
    // The last argument alone changes the result here, from 9 to 10 N/mm2.
    EXPECT_EQ(Get_Material_Fc90(6, 4, 2, 0), 9000);
    EXPECT_EQ(Get_Material_Fc90(6, 4, 2, 1), 10000);
}

TEST(PanelStiffness, ValuesRatiosAndBands) {
    // The third figure is a fixed share of the first for OSB (0.85) and for particleboard and
    // fibreboard (0.8): 2400 gives 1920. Where G05 is given it is two thirds of G, and Kerto-S in
    // mode 0 leaves it unwritten. OSB has no thickness bands here, so 5 mm and 30 mm both give
    // values.
    const PanelCase cases[] = {
        {4, 1, 0, 5, {4930, 50, 4930 * 0.85, N, N}, "OSB/3 Em,0 Gr, independent of t"},
        {4, 2, 3, 30, {3200, 1090, 2720, N, N}, "OSB/4 Et,90 Gv"},
        {7, 0, 4, 30, {2400, 100, 1920, N, N}, "P4 >25-32"},
        {7, 0, 4, 51, {N, N, N, N, N}, "P4 above 50"},
        {7, 3, 5, 7, {2600, 1250, 2080, N, N}, "P7 >6-13"},
        {8, 1, 5, 10, {3100, 1300, 2480, N, N}, "MBH up to 10"},
        {9, 2, 4, 15, {3800, 1600, 0, N, N}, "Fermacell"},
        {10, 0, 0, 40, {13800, 600, 11600, N, N}, "Kerto-S without G05"},
        {10, 0, 1, 40, {13800, 380, 11600, 380.0 * 2 / 3, N}, "Kerto-S G05"},
        {18, 2, 2, 25, {N, N, N, N, N}, "Q 40 mm between bands"},
        {18, 2, 3, 25, {2000, 820, 11800, 820.0 * 2 / 3, N}, "Q 40 mm mode 3 above 24.01"},
        {-11, 2, 4, 40, {10600, 150, 9000, 100, N}, "Steico LVL part takes Steico LVL values"},
    };
    DesignCode code(true);
    for (const PanelCase& c : cases) {
        const Out o = Stiffness(c.type, c.grade, c.mode, c.t);
        EXPECT_EQ(o.result, 1) << c.source;
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(o.v[i], c.expected[i], 1e-9) << c.source << " output " << i;
    }
    EXPECT_EQ(Stiffness(9, 5, 4, 10).result, 0);
}

TEST(SteicoLvlR, SizeDependentStrength) {
    double fm = UNSET, ft = UNSET, fc = UNSET, fv = UNSET, fc90 = UNSET;
    // A second argument of 1 and a third of 7 are both refused, and the check on fm shows that a
    // refused call writes nothing.
    EXPECT_EQ(Get_Steico_Lvl_R_Strength(0, 1, 0, 100, 45, 0, 3000, &fm, &ft, &fc, &fv, &fc90), 0);
    EXPECT_EQ(Get_Steico_Lvl_R_Strength(0, 0, 7, 100, 45, 0, 3000, &fm, &ft, &fc, &fv, &fc90), 0);
    EXPECT_EQ(fm, UNSET);
    EXPECT_EQ(Get_Steico_Lvl_R_Strength(0, 0, 0, 100, 45, 0, 6000, &fm, &ft, &fc, &fv, &fc90), 1);
    // In mode 0 the size factor takes the 45: (300 / 45)^0.15 = 1.329 raises 44 to about 58.5
    // N/mm2. Tension falls with length instead, where 3000 / 6000 gives 0.949 and so about 34.2.
    EXPECT_NEAR(fm, 44000 * std::pow(300.0 / 45, 0.15), 1e-6);
    EXPECT_NEAR(ft, 36000 * std::pow(0.5, 0.075), 1e-6);
    EXPECT_EQ(fc90, 7500);
    EXPECT_EQ(Get_Steico_Lvl_R_Strength(0, 0, 1, 400, 45, 100, 500, &fm, &ft, &fc, &fv, &fc90), 1);
    const double L = std::pow(3000.0 / 840, 0.075);
    // In mode 1 the factor takes the 400, 300 / 400 = 0.75. Bending is the smaller of two limits,
    // about 47.9 against 52.8, so the first governs; shear likewise takes 2.28 rather than 2.6.
    EXPECT_NEAR(fm, 1000 * std::min(50 * std::pow(0.75, 0.15), 36 * L / 0.75), 1e-6);
    EXPECT_NEAR(fv, 1000 * std::min(2.45 * std::pow(0.75, 0.25), 2.6), 1e-6);
    EXPECT_EQ(fc90, 3600);
}

}  // namespace

}  // namespace material_panels_tests
