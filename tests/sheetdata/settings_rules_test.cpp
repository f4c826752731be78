// Code defaults, service classes, fire and board rules, typed-value
// corrections and the support write-back rules.

#include "sheetdata/settings_rules.h"

#include "materials/fire_factors.h"

#include <gtest/gtest.h>

#include "combination/checkset.h"
#include "combination/timber_params.h"
#include "materials/material_accessors.h"
#include "materials/material_keys.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"

namespace {

// Checks the rules that fill in, limit or refuse values typed into the settings. Most of the
// functions tested work on their arguments alone. The code defaults instead write through pointers
// into shared state, and the support corrections change the element handed to them. The fixture
// therefore clears the annex pointer, the combination and timber rule state and the component
// settings before and after each test, and a test sets the norm or values it needs after that.
class SettingsRulesTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        // The pointer is only dropped here, nothing is freed.
        Design_EC5_Nad_Params = nullptr;
        Reset_Combination_State();
        Reset_Timber_Rule_State();
        Reset_Component_Settings();
    }
};

// DIN 1052 with the switches on: whatever was entered, the code's values.
TEST_F(SettingsRulesTest, CodeDefaultsUnderDin1052) {
    Component_Settings().Design_Norm = NORM_DIN1052;
    struct Case {
        int service_class;  // 0..2
        std::array<double, 5> kmod;
        double kdef;
    };
    // The first two classes share their kmod values and differ in kdef alone, 0.6 against 0.8, so
    // a mix-up of the two shows only there.
    const Case cases[] = {{0, {0.6, 0.7, 0.8, 0.9, 1.1}, 0.6},
                          {1, {0.6, 0.7, 0.8, 0.9, 1.1}, 0.8},
                          {2, {0.5, 0.55, 0.65, 0.7, 0.9}, 2.0}};
    for (const Case& k : cases) {
        // The members of p point into the shared state, so the assignments below change the
        // settings themselves. They put in wrong values first, so the checks pass only if the
        // defaults overwrite them. The switches are not set here: the loop relies on the reset
        // leaving them on.
        CheckParamPtrs p = Get_Check_Params();
        *p.service_class = k.service_class;
        *p.gamma_m_persistent = 1.7;
        *p.kmod = {1, 1, 1, 1, 1};
        *p.kdef = 9;
        *p.limits.span[2] = 999;
        Apply_Check_Param_Defaults(p);
        EXPECT_EQ(*p.gamma_m_persistent, 1.3);
        EXPECT_EQ(*p.gamma_m_earthquake, 1.3);
        EXPECT_EQ(*p.gamma_m_accidental, 1.0);
        EXPECT_EQ(*p.kmod, k.kmod);
        EXPECT_EQ(*p.kdef, k.kdef);
        // DIN 1052:2008-12, 9.2: l/300, l/200, l/200; cantilevers l/150, l/100, l/100.
        for (std::size_t k = 0; k < 3; ++k) {
            // The inner k is the index of the limit and hides the case k of the outer loop. The
            // limits are the divisors of the span, so 300 is stricter than 200.
            EXPECT_EQ(*p.limits.span[k], (std::array<double, 3>{300, 200, 200})[k]);
            EXPECT_EQ(*p.limits.cantilever[k], (std::array<double, 3>{150, 100, 100})[k]);
        }
    }
    // Switched off, the entered values stay.
    CheckParamPtrs p = Get_Check_Params();
    *p.gamma_by_code = *p.kmod_by_code = *p.limits_by_code = 0;
    *p.gamma_m_persistent = 1.7;
    *p.kdef = 9;
    *p.limits.span[0] = 250;
    // Gamma, kmod and the limits have a switch each. All three are off here, so this call must
    // leave the typed values alone.
    Apply_Check_Param_Defaults(p);
    EXPECT_EQ(*p.gamma_m_persistent, 1.7);
    EXPECT_EQ(*p.kdef, 9);
    EXPECT_EQ(*p.limits.span[0], 250);
}

TEST_F(SettingsRulesTest, MaterialListPositions) {
    EXPECT_EQ(Material_Type_List.size(), 11u);
    // Positions count from 0, so 10 is the last one. A type without an entry gives -1, and a
    // position outside 0 to 10 returns the fallback passed as second argument.
    EXPECT_EQ(Material_List_Position(MT_BAUBUCHE_GL75), 6);
    EXPECT_EQ(Material_List_Position(MT_STEICO_JOIST), 10);
    EXPECT_EQ(Material_List_Position(MT_USER), -1);
    EXPECT_EQ(Material_List_Type(4, 99), MT_KERTO_S);
    EXPECT_EQ(Material_List_Type(-1, 99), 99);
    EXPECT_EQ(Material_List_Type(11, 99), 99);
    // The list as the sheet's choice takes it: texts of 16 characters, type codes, width 18, 11 entries.
    int width = 0, count = 0;
    const auto& list = Get_Material_Type_List(0, &width, &count);
    EXPECT_EQ(width, 18);
    EXPECT_EQ(count, 11);
    // The trailing blanks belong to the texts and are compared too. The codes jump from 3 to 10
    // and end with negative values, so a list position must never be used as a type code.
    const std::pair<const char*, int> table[] = {
        {"Nadelholz       ", 0},  {"Laubholz        ", 1},  {"Brettschicht EC ", 2}, {"Brettschicht DIN", 3},
        {"Kerto-S         ", 10}, {"Kerto-Q         ", 11}, {"Baubuche GL75   ", 17}, {"Baubuche Platte ", 18},
        {"Steico LVL      ", 19}, {"Steico Wall     ", -12}, {"Steico Joist    ", -13}};
    for (std::size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(list[i].text, table[i].first) << i;
        EXPECT_EQ(list[i].type, table[i].second) << i;
    }
}

TEST_F(SettingsRulesTest, ServiceClassesOfTheParts) {
    struct Case {
        int service_class, variant, kind;
        std::array<int, 3> positions, grades;
        bool allowed;
    };
    // Service classes count from 1 here, unlike the 0 to 2 of the check parameters. The positions
    // are those of the material list: 5 is Kerto-Q, 6 Baubuche GL75, 8 Steico LVL. With variant 1
    // the kind decides which parts count: GL75 in part 1 is refused for kind 3 but ignored for
    // kind 0, and part 2 counts for kind 5 but not for kind 4.
    const Case cases[] = {
        {2, 0, 3, {5, 0, 0}, {1, 0, 0}, false},  // Kerto-Q grade 1
        {2, 0, 3, {5, 0, 0}, {2, 0, 0}, true},
        {2, 0, 3, {8, 0, 0}, {1, 0, 0}, false},  // Steico LVL grade 1
        {3, 0, 3, {6, 0, 0}, {0, 0, 0}, false},  // Baubuche GL75
        {3, 0, 3, {0, 6, 0}, {0, 0, 0}, true},   // part 1 does not count for a beam
        {3, 1, 0, {0, 6, 0}, {0, 0, 0}, true},
        {3, 1, 3, {0, 6, 0}, {0, 0, 0}, false},
        {3, 1, 4, {0, 0, 9}, {0, 0, 0}, true},
        {3, 1, 5, {0, 0, 9}, {0, 0, 0}, false},
        {3, 1, 9, {6, 6, 6}, {0, 0, 0}, true},
        {1, 1, 5, {6, 6, 6}, {0, 0, 0}, true},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Service_Class_Allowed(k.service_class, k.variant, k.kind, k.positions, k.grades), k.allowed)
            << k.service_class << " " << k.variant << " " << k.kind;
}

// Cases 1 and 3 char the width on both sides and the height once; 2 and 4
// the other way round; the centroid moves d/2 away from the face opposite
// the protected one; the check stays on down to 2.4 cm.
TEST_F(SettingsRulesTest, ResidualSectionAfterCharring) {
    struct Case {
        int exposure;
        double d, b, h;
        double width, height, e_y, e_z;
        bool sufficient;
    };
    // Case 0 chars all four sides: 20 - 2 * 9 = 2 and 30 - 2 * 9 = 12, too narrow for the 2.4 cm
    // limit. Case 1 with 3.8 leaves 10 - 7.6 = 2.4, and the limit itself still passes. Cases 1 and
    // 3 give the same section but shift the centroid in opposite directions, as do 2 and 4. An
    // unknown case such as 7 chars nothing, however large the depth.
    const Case cases[] = {
        {0, 9, 20, 30, 2, 12, 0, 0, false},      {0, 8, 20, 30, 4, 14, 0, 0, true},
        {1, 5, 10, 30, 0, 25, 0, -2.5, false},   {3, 3, 10, 30, 4, 27, 0, 1.5, true},
        {2, 5, 10, 30, 5, 20, -2.5, 0, true},    {4, 8, 10, 20, 2, 4, 4, 0, false},
        {1, 3.8, 10, 30, 2.4, 26.2, 0, -1.9, true}, {7, 50, 10, 30, 10, 30, 0, 0, true},
    };
    for (const Case& k : cases) {
        const BeamResidualSection r = Beam_Residual_Section(k.exposure, k.d, k.b, k.h);
        EXPECT_NEAR(r.width, k.width, 1e-12) << k.exposure << " " << k.d;
        EXPECT_NEAR(r.height, k.height, 1e-12) << k.exposure << " " << k.d;
        EXPECT_NEAR(r.e_y, k.e_y, 1e-12) << k.exposure << " " << k.d;
        EXPECT_NEAR(r.e_z, k.e_z, 1e-12) << k.exposure << " " << k.d;
        EXPECT_EQ(Fire_Residual_Sufficient(k.exposure, k.d, k.b, k.h), k.sufficient) << k.exposure << " " << k.d;
    }
}

TEST_F(SettingsRulesTest, AutomaticCharringDepth) {
    // The rate is in mm/min and the result in cm: (0.8 * 60 + 7) / 10 = 5.5, and (0.65 * 30 + 7) /
    // 10 = 2.65.
    EXPECT_NEAR(Auto_Charring_Depth(0.8, 60), 5.5, 1e-12);
    EXPECT_NEAR(Auto_Charring_Depth(0.65, 30), 2.65, 1e-12);
    // Beech chars like softwood; other hardwood by its own rate.
    EXPECT_EQ(Part_Charring_Rate(1, 0, 1), Get_Material_Charring_Rate(MT_SOFTWOOD, 0));
    // The first argument is a list position and the last one marks beech. Position 6 in the next
    // check has to be translated to the type of GL75 before its rate is looked up.
    EXPECT_EQ(Part_Charring_Rate(1, 0, 0), Get_Material_Charring_Rate(MT_HARDWOOD, 0));
    EXPECT_EQ(Part_Charring_Rate(6, 0, 0), Get_Material_Charring_Rate(MT_BAUBUCHE_GL75, 0));
}

// k2 of gypsum type F: 1 − 0.018 d; of rock wool: 1 − 0.4 (d − 20) / 25,
// 0.6 from 45 mm; at least 0.05 and never above 1.
TEST_F(SettingsRulesTest, ProtectionBoardK2) {
    EXPECT_NEAR(Protection_Board_K2(0, 15), 1 - 0.018 * 15, 1e-12);
    EXPECT_NEAR(Protection_Board_K2(0, 15), 0.73, 1e-12);
    // 1 - 0.4 * (30 - 20) / 25 = 0.84; at 50 mm the value no longer falls with the thickness.
    EXPECT_NEAR(Protection_Board_K2(1, 30), 0.84, 1e-12);
    EXPECT_NEAR(Protection_Board_K2(1, 50), 0.6, 1e-12);
    // The formula gives 1 - 0.018 * 60 = -0.08 here, which is raised to 0.05. At the other end, 10
    // mm of rock wool would give 1.16 and is cut to 1.
    EXPECT_NEAR(Protection_Board_K2(0, 60), 0.05, 1e-12);
    EXPECT_NEAR(Protection_Board_K2(1, 10), 1.0, 1e-12);
    EXPECT_NEAR(Protection_Board_K2(0, -10), 1.0, 1e-12);
    // A board kind outside the list gets the lowest factor, not 1.
    EXPECT_NEAR(Protection_Board_K2(5, 30), 0.05, 1e-12);
    // The least thickness follows the board chosen now.
    EXPECT_EQ(Clamp_Protection_Board_Thickness(0, 0.5), 1);
    // 12.5 mm is allowed for board 0, whose minimum is 1, but is raised to 20 for board 1.
    EXPECT_EQ(Clamp_Protection_Board_Thickness(1, 12.5), 20);
    EXPECT_EQ(Clamp_Protection_Board_Thickness(1, 25), 25);
}

TEST_F(SettingsRulesTest, ScreedKindsAndTypedValues) {
    EXPECT_EQ(Screed_Kind_Values(0).modulus, 25000);
    EXPECT_EQ(Screed_Kind_Values(1).modulus, 14000);
    EXPECT_EQ(Screed_Kind_Values(2).weight_per_cm, 0.23);
    // A value out of range is moved to the nearest limit and not refused: 6 becomes 4, and 0.1
    // becomes 0.5.
    EXPECT_EQ(Clamp_Vibration_Limit_A(6), 4);
    EXPECT_EQ(Clamp_Vibration_Limit_A(0.1), 0.5);
    // The lower limit lies just above zero, so a typed 0 does not reach the calculation as zero.
    EXPECT_EQ(Clamp_Damping_Ratio(0), 0.0001);
    EXPECT_EQ(Clamp_Min_20(5), 20);
    EXPECT_EQ(Clamp_Sheathing_Thickness(600), 500);
    EXPECT_EQ(Clamp_Sheathing_Thickness(2), 4);
    EXPECT_EQ(Clamp_Lamella_Thickness(100), 99);
    EXPECT_EQ(Clamp_Stiffness_Ratio(0.7), 0.5);
    EXPECT_EQ(Clamp_Charring_Rate_User(25), 20);
}

TEST_F(SettingsRulesTest, SupportCorrectionsOnOk) {
    struct Case {
        double width, kc90, degree;
        double stored_width, stored_kc90, stored_degree;
    };
    // Widths below 4 become 4, and the degree is held between 0 and 100. A kc90 of 0 or 0.05
    // counts as not usable and becomes 1.25, while 0.5 is only raised to the lower limit 0.99 and
    // 2.5 cut to 1.76. The 1.5 stays although kc90_auto is set.
    const Case cases[] = {
        {0, 0, 100, 4, 1.25, 100},  {3.9, 0.05, 50, 4, 1.25, 50}, {120, 0.5, 120, 120, 0.99, 100},
        {80, 2.5, -5, 80, 1.76, 0}, {80, 1.5, 35, 80, 1.5, 35},
    };
    for (const Case& k : cases) {
        TimberElement e;
        e.support_width = k.width;
        e.kc90 = k.kc90;
        e.kc90_auto = 1;
        e.hinge_degree = k.degree;
        Apply_Support_Corrections(e, VARIANT_REINFORCED_BEAM);
        EXPECT_EQ(e.support_width, k.stored_width);
        EXPECT_EQ(e.kc90, k.stored_kc90);
        EXPECT_EQ(e.hinge_degree, k.stored_degree);
    }
    TimberElement e;
    e.fixity = {FIXITY_RIGID, FIXITY_NONE, FIXITY_NONE};
    e.rotation_on[0] = 1;
    // For a built-up section the fixity rules the buttons: the rigid first direction switches its
    // translation on and clears the rotation set by hand.
    Apply_Support_Corrections(e, VARIANT_BUILT_UP);
    EXPECT_EQ(e.translation_on[0], 1);
    EXPECT_EQ(e.rotation_on[0], 0);
    // A beam keeps its part buttons as set.
    TimberElement beam;
    beam.fixity = {FIXITY_RIGID, FIXITY_NONE, FIXITY_NONE};
    Apply_Support_Corrections(beam, VARIANT_REINFORCED_BEAM);
    EXPECT_EQ(beam.translation_on[0], 0);
}

TEST_F(SettingsRulesTest, IrregularSplitRowsMustFitTheBar) {
    // The rows add up to exactly 10, which still fits; 10.5 does not. The third list sums to only
    // 6 and is refused for its negative entry alone.
    const double fits[] = {7.0, 2.0, 1.0};
    const double over[] = {7.0, 2.0, 1.5};
    const double negative[] = {7.0, -1.0};
    EXPECT_TRUE(Split_Rows_Fit(fits, 3, 10.0));
    EXPECT_FALSE(Split_Rows_Fit(over, 3, 10.0));
    EXPECT_FALSE(Split_Rows_Fit(negative, 2, 10.0));
    // With a count of 0 there is nothing to read, so a null pointer is accepted and the empty list
    // fits.
    EXPECT_TRUE(Split_Rows_Fit(nullptr, 0, 10.0));
}

}  // namespace
