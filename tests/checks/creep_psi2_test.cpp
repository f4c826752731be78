// psi2 of creep of a built-up section, DIN EN 1995-1-1 2.3.2.2 (2): the
// action that causes the largest stress in relation to the strength gives
// its psi2 (1.0 when permanent) to the final state E_fin = E / (1 + psi2
// kdef). Hand values: a simply supported glued T of GL24h (web 10 x 24 cm,
// flange 20 x 6 cm), L = 5 m, uniform loads, so that max M = q L^2 / 8 and
// each action's ratio is q / kmod; kmod of GL24h in service class 1 (Table
// 3.1): permanent 0.6, medium-term 0.8; kdef 0.6 (Table 3.2); psi2 of
// imposed loads category A 0.3 (DIN EN 1990 Table A.1.1).
#include <gtest/gtest.h>

#include <cmath>

#include "calc/bar_input.h"
#include "check_run_fixture.h"

namespace creep_psi2_tests {
namespace {

class CreepPsi2Test : public CheckRunCalcTest {
protected:
    static constexpr double L = 5.0;
    void TearDown() override {
        Reset_Creep_Psi2_State();
        CheckRunCalcTest::TearDown();
    }
    // g permanent, q imposed (category A, medium-term), both uniform (kN/m).
    void Build(double g, double q) {
        Make_Beam({L});
        ComponentSettings& s = Component_Settings();
        s.Design_Norm = NORM_EC5;
        Nad_Set_Design_Pointers(NORM_EC5);
        s.Component_Variant = VARIANT_BUILT_UP;
        s.section_kind = 1;
        s.material_type = {2, 2, 2};  // GL24h
        s.grade = {2, 2, 2};
        s.part_width = {10, 20, 0};
        s.part_height = {24, 6, 0};
        s.part_effective_width = s.part_width;
        s.service_class = 1;
        s.ltb_check = 0;
        s.fire_check = 0;
        El(0).fastener_kind = -1;  // glued
        El(0).doubling = 1;
        Lastfall* lg = Add_Case(0, 1);
        Uniform(lg, 0, 1, g);
        Lastfall* lq = Add_Case(1, 2);
        Uniform(lq, 0, 1, q);
        Einwirkung* G = lg->action;
        Einwirkung* Q = lq->action;
        G->head.name = "Eigengewicht";
        Q->head.name = "Nutzlast";
        Q->category = 2;
        Q->psi_type = 1;  // category A
        Q->duration = 2;  // medium-term
        Uls_Check_Set(CHECK_TYPE_EC5_ULS, G, Q);
    }
    // EI of the glued T (kNm²) with the modulus E (kN/m²).
    static double EI_Tee(double E) {
        const double b = 0.10, h = 0.24, A0 = b * h, A1 = 0.20 * 0.06;
        const double y = A1 * (h / 2 + 0.03) / (A0 + A1);
        return E * (b * h * h * h / 12 + 0.20 * std::pow(0.06, 3) / 12 + A0 * y * y +
                    A1 * std::pow(h / 2 + 0.03 - y, 2));
    }
    // EI of the ultimate final state (kNm²) of the only bar.
    static double EI_Final() {
        const BarDerivedValues* d = Get_Bar_Derived_Values(Bar_At_Index(0));
        return d ? d->built_up.state[2].EI_ef / 1e5 : 0.0;
    }
};

TEST_F(CreepPsi2Test, GoverningActionGivesPsi2) {
    struct Case {
        double g, q;
        CreepPsi2Source source;
        double psi2;
        const char* action;
    };
    const Case cases[] = {
        // g / 0.6 = 3.33 > q / 0.8 = 1.25: the permanent action, psi2 replaced by 1
        {2.0, 1.0, CreepPsi2Source::Permanent, 1.0, "Eigengewicht"},
        // g / 0.6 = 1.67 < q / 0.8 = 3.75: the imposed load, psi2 = 0.3
        {1.0, 3.0, CreepPsi2Source::Variable, 0.3, "Nutzlast"},
        // g / 0.6 = 1.67 > q / 0.8 = 1.50 although q > g: kmod decides
        {1.0, 1.2, CreepPsi2Source::Permanent, 1.0, "Eigengewicht"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.q);
        TearDown();
        SetUp();
        Build(k.g, k.q);
        ASSERT_EQ(Run_Calculation(), 1);
        const CreepPsi2& p = Creep_Psi2_State();
        EXPECT_EQ(p.source, k.source);
        EXPECT_EQ(p.action_name, k.action);
        EXPECT_DOUBLE_EQ(Creep_Psi2(), k.psi2);
        EXPECT_NE(Creep_Psi2_Origin().find(k.action), std::string::npos);
        // E_fin = E / (1 + psi2 kdef), kdef = 0.6 of glulam in service class 1.
        const double E = Component_Settings().part[0].e0_mean;
        EXPECT_NEAR(EI_Final(), EI_Tee(E / (1 + k.psi2 * 0.6)), 1e-6 * EI_Tee(E));
    }
}

TEST_F(CreepPsi2Test, EnteredValueIsKept) {
    Build(1.0, 3.0);
    Component_Settings().psi2 = 0.45;
    Component_Settings().psi2_entered = 1;
    ASSERT_EQ(Run_Calculation(), 1);
    EXPECT_DOUBLE_EQ(Creep_Psi2(), 0.45);
    EXPECT_EQ(Creep_Psi2_Origin(), "eingegeben");
    const double E = Component_Settings().part[0].e0_mean;
    EXPECT_NEAR(EI_Final(), EI_Tee(E / (1 + 0.45 * 0.6)), 1e-6 * EI_Tee(E));
}

// An entered 0.3 whose box was then cleared, on a component whose actions
// give no moment: psi2 is derived, and without an action to derive it from it
// is the default 0.6, the value the input file holds for a derived psi2
// (line 9: "0.600000 0.000000"). What is computed is what a save and a new
// start compute; the 0.3 is not used.
TEST_F(CreepPsi2Test, AClearedEntryWithoutLoadsComputesWithWhatIsSaved) {
    Build(0.0, 0.0);
    Component_Settings().psi2 = 0.3;
    Component_Settings().psi2_entered = 0;
    ASSERT_EQ(Run_Calculation(), 1);
    EXPECT_EQ(Creep_Psi2_State().source, CreepPsi2Source::NoLoad);
    EXPECT_DOUBLE_EQ(Creep_Psi2(), 0.6);
    const double E = Component_Settings().part[0].e0_mean;
    EXPECT_NEAR(EI_Final(), EI_Tee(E / (1 + 0.6 * 0.6)), 1e-6 * EI_Tee(E));
    // Before any calculation as well.
    Reset_Creep_Psi2_State();
    EXPECT_DOUBLE_EQ(Creep_Psi2(), 0.6);
}

}  // namespace
}  // namespace creep_psi2_tests
