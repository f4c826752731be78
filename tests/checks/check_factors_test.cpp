#include "checks/check_factors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combination/checkset.h"
#include "combination/factors.h"
#include "combination/nchw_payloads.h"
#include "check_fixtures.h"
#include "loads/loadmodel.h"

namespace {

// Multiplier of an entry's instantaneous deflection on the unfavourable side
// as the superposition forms it: ψ · γsup, ψ = ψb when the action leads.
double Factor(const CalcLkom& c, const Einwirkung* a, bool leading) {
    for (const auto& e : c.entries)
        if (e->object == a) return (leading ? e->f4 : e->f3) * e->f1;
    return -1;  // not in the collective
}

struct Actions {
    std::unique_ptr<Einwirkung> g = Action(0, 1, 0, 0);
    std::unique_ptr<Einwirkung> q = Action(1, 2, 1, 2);     // category A: ψ0 0.7, ψ2 0.3
    std::unique_ptr<Einwirkung> snow = Action(1, 2, 7, 3);  // ψ0 0.5, ψ2 0
    std::unique_ptr<CalcLkom> c = Create_CalcLkom(0, 1, 1, "char");
    Actions() {
        Add_CalcLkom_Entry(c.get(), TERM_ACTION, g.get(), 1.0, 1.0, 1.0, 1.0);
        Add_CalcLkom_Entry(c.get(), TERM_ACTION, q.get(), 1.0, 0.0, 0.7, 1.0);
        Add_CalcLkom_Entry(c.get(), TERM_ACTION, snow.get(), 1.0, 0.0, 0.5, 1.0);
    }
};

struct DeflectionCase {
    std::string name;
    DeflectionPart part;
    int net_option;
    // expected multipliers: G, Q leading, Q accompanying, snow leading, snow accompanying
    double g, q_lead, q_acc, s_lead, s_acc;
};

class DeflectionFactors : public ::testing::TestWithParam<DeflectionCase> {
protected:
    void SetUp() override {
        Reset_Check_Factor_State();
        Reset_Nachweis_Val_Tables();
    }
};

constexpr double kdef = 0.6;
const double psi2_q = 0.3, psi2_s = 0.0, psi0_q = 0.7, psi0_s = 0.5;

// DIN EN 1995-1-1 2.3.2.2: (2.3) w_fin,G = w_inst,G (1 + kdef); (2.4) w_fin,Q1 =
// w_inst,Q1 (1 + ψ2,1 kdef); (2.5) w_fin,Qi = w_inst,Qi (ψ0,i + ψ2,i kdef).
// National annex, quasi-permanent net final deflection: Σ (1 + kdef) w_G +
// Σ ψ2 (1 + kdef) w_Q. DIN 1052: Teil A w_Q,inst; Teil B w_fin − w_G,inst;
// quasi-permanent (1 + kdef) ψ2-combination.
const DeflectionCase kCases[] = {
    {"EN_A_instantaneous", DeflectionPart::Ec5A, 0, 1.0, 1.0, psi0_q, 1.0, psi0_s},
    {"EN_B_final", DeflectionPart::Ec5B, 0, 1 + kdef, 1 + psi2_q * kdef, psi0_q + psi2_q * kdef, 1 + psi2_s * kdef,
     psi0_s + psi2_s * kdef},
    {"EN_C_net_final_quasi_permanent", DeflectionPart::Ec5C, 0, 1 + kdef, psi2_q * (1 + kdef), psi2_q * (1 + kdef),
     psi2_s * (1 + kdef), psi2_s * (1 + kdef)},
    {"EN_C_net_final_characteristic", DeflectionPart::Ec5C, 1, 1 + kdef, 1 + psi2_q * kdef, psi0_q + psi2_q * kdef,
     1 + psi2_s * kdef, psi0_s + psi2_s * kdef},
    {"DIN_122_TeilA", DeflectionPart::DinRareA, 0, -1, 1.0, psi0_q, 1.0, psi0_s},
    {"DIN_122_TeilB", DeflectionPart::DinRareB, 0, kdef, 1 + psi2_q * kdef, psi0_q + psi2_q * kdef, 1.0, psi0_s},
    {"DIN_123", DeflectionPart::DinQuasi, 0, 1 + kdef, 1 + kdef, (1 + kdef) * psi0_q, 1 + kdef, (1 + kdef) * psi0_s},
};

TEST_P(DeflectionFactors, MatchTheStandardsCreepFactors) {
    const DeflectionCase& k = GetParam();
    Actions a;
    auto n = Prepare_Deflection_Collective(*a.c, k.part, kdef, k.net_option);
    ASSERT_TRUE(n);
    EXPECT_NEAR(Factor(*n, a.g.get(), false), k.g, 1e-12);
    EXPECT_NEAR(Factor(*n, a.q.get(), true), k.q_lead, 1e-12);
    EXPECT_NEAR(Factor(*n, a.q.get(), false), k.q_acc, 1e-12);
    EXPECT_NEAR(Factor(*n, a.snow.get(), true), k.s_lead, 1e-12);
    EXPECT_NEAR(Factor(*n, a.snow.get(), false), k.s_acc, 1e-12);
    // the favourable side takes the same multiplier on γinf
    for (const auto& e : n->entries) EXPECT_EQ(e->f2, e->object == a.g.get() ? 1.0 : 0.0);
}

INSTANTIATE_TEST_SUITE_P(Parts, DeflectionFactors, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

TEST(DeflectionFactorsEdge, PermanentOnlySkipsTeilAAndCategoryOneTakesHOnly) {
    Reset_Nachweis_Val_Tables();
    auto g = Action(0, 1, 0, 0);
    auto c = Create_CalcLkom(0, 1, 1, "");
    Add_CalcLkom_Entry(c.get(), TERM_ACTION, g.get(), 1.0, 1.0, 1.0, 1.0);
    EXPECT_FALSE(Prepare_Deflection_Collective(*c, DeflectionPart::DinRareA, 0.6, 0));
    auto b = Prepare_Deflection_Collective(*c, DeflectionPart::DinRareB, 0.6, 0);
    ASSERT_EQ(b->entries.size(), 1u);
    EXPECT_EQ(b->entries[0]->f3, 0.6);
    EXPECT_EQ(b->entries[0]->f4, 0.6);

    auto v1 = Action(1, 1, 1, 2);  // a variable action of category 1
    Add_CalcLkom_Entry(c.get(), TERM_ACTION, v1.get(), 1.0, 0.0, 0.7, 1.0);
    b = Prepare_Deflection_Collective(*c, DeflectionPart::DinRareB, 0.6, 0);
    // ψ2 of a category-1 action is 1: h = kdef, both factors h alone
    EXPECT_EQ(b->entries[1]->f3, 0.6);
    EXPECT_EQ(b->entries[1]->f4, 0.6);
}

TEST(Psi2Lookup, ByCategoryPsiTypeAndSnowOption) {
    Reset_Check_Factor_State();
    Reset_Nachweis_Val_Tables();
    EXPECT_EQ(Get_Psi2_EC5_Run(2, 2), 0.6);
    EXPECT_EQ(Get_Psi2_EC5_Run(2, 7), 0.0);
    EXPECT_EQ(Get_Psi2_EC5_Run(1, 2), 1.0);
    EXPECT_EQ(Get_Psi2_EC5_Run(4, 7), 1.0);
    EXPECT_EQ(Get_Psi2_EC5_Run(4, 11), 0.5);
    EXPECT_EQ(Get_Psi2_DIN_Run(2, 12), 1.0);
    Check_Factor_State().Nchw_Snow_Option = 1;
    EXPECT_EQ(Get_Psi2_EC5_Run(2, 7), 0.2);
    Reset_Check_Factor_State();
}

// The creep of snow follows the site option of the component's check set
// (DIN 1055-100 and EN 1990: ψ2 = 0.2 above NN + 1000 m, else 0), and a
// site not yet stated is read on the safe side.
TEST(Psi2Lookup, SnowFollowsTheSiteOfTheCheckSet) {
    Reset_Check_Factor_State();
    Reset_Nachweis_Val_Tables();
    auto& set = Nchw_Check_Set();
    auto saved = std::move(set);
    set = Create_NchwCheckSet_Ex(0, 0, 0, "", 100, Create_NchwParam());
    auto* param = dynamic_cast<NchwParam*>(set->data.get());
    ASSERT_TRUE(param);
    for (const auto& [site, psi2] : {std::pair{0, 0.0}, std::pair{1, 0.2}, std::pair{-1, 0.2}}) {
        param->snow_above_1000m = site;
        EXPECT_EQ(Get_Psi2_DIN_Run(2, 7), psi2) << site;
        EXPECT_EQ(Get_Psi2_EC5_Run(2, 7), psi2) << site;
        EXPECT_EQ(Get_Psi2_DIN_Run(2, 1), 0.3) << site;  // category A keeps its value
    }
    set = std::move(saved);
}

TEST(KmodSplit, ClassesOfALoadCollective) {
    Reset_Check_Factor_State();
    auto g = Action(0, 1, 0, 0);
    auto q = Action(1, 2, 1, 3);
    auto wind = Action(1, 2, 8, 3 | (1 << 24));
    auto c = Create_CalcLkom(0, 1, 1, "");
    Add_CalcLkom_Entry(c.get(), TERM_ACTION, g.get(), 1.35, 1.0, 1.0, 1.0);
    Add_CalcLkom_Entry(c.get(), TERM_ACTION, q.get(), 1.5, 0.0, 0.7, 1.0);
    PassFactors f = EC5_Pass_Factors();
    f.mean_option = 0;
    ClassPart p0 = Prepare_Class_Part(*c, 0, f);
    ASSERT_TRUE(p0.evaluated);
    EXPECT_EQ(p0.collective->entries.size(), 1u);  // permanent only
    EXPECT_EQ(p0.kmod, 0.6);
    EXPECT_EQ(p0.gamma_m, 1.3);
    EXPECT_TRUE(p0.material_gamma);  // DIN EN 1995: each member its material's γM
    EXPECT_FALSE(Prepare_Class_Part(*c, 1, f).evaluated);
    EXPECT_FALSE(Prepare_Class_Part(*c, 2, f).evaluated);
    ClassPart p3 = Prepare_Class_Part(*c, 3, f);
    ASSERT_TRUE(p3.evaluated);
    EXPECT_EQ(p3.collective->entries.size(), 2u);
    EXPECT_EQ(p3.collective->entries[1]->f1, 1.5);  // factors unchanged
    EXPECT_EQ(p3.kmod, 0.9);
    EXPECT_FALSE(Prepare_Class_Part(*c, 4, f).evaluated);
    EXPECT_EQ(f.Classes(), 5);

    // wind flagged for the mean kmod: a sixth part with the mean of classes 3 and 4
    Add_CalcLkom_Entry(c.get(), TERM_ACTION, wind.get(), 1.5, 0.0, 0.6, 1.0);
    f.mean_option = 1;
    EXPECT_EQ(f.Classes(), 6);
    ClassPart p5 = Prepare_Class_Part(*c, 5, f);
    ASSERT_TRUE(p5.evaluated);
    EXPECT_EQ(p5.kmod, 1.0);
    EXPECT_EQ(p5.collective->entries.size(), 3u);
    EXPECT_EQ(Prepare_Class_Part(*c, 3, f).collective->entries.size(), 2u);  // wind is not short-term now
    f.mean_option = 0;
    EXPECT_EQ(Prepare_Class_Part(*c, 3, f).collective->entries.size(), 3u);  // without the option it is

    // accidental collective: once, kmod 1.1, γM 1.0
    c->head.type_word |= LKOM_ACCIDENTAL;
    ClassPart acc = Prepare_Class_Part(*c, 0, f);
    EXPECT_TRUE(acc.evaluated);
    EXPECT_EQ(acc.collective, c.get());
    EXPECT_EQ(acc.kmod, 1.1);
    EXPECT_EQ(acc.gamma_m, 1.0);
    EXPECT_FALSE(acc.material_gamma);  // the accidental situation's 1.0 for all
    EXPECT_FALSE(Prepare_Class_Part(*c, 3, f).evaluated);
    // DIN 1052 passes keep the check parameters' γM for every member.
    c->head.type_word &= ~LKOM_ACCIDENTAL;
    EXPECT_FALSE(Prepare_Class_Part(*c, 0, DIN1052_Pass_Factors()).material_gamma);
}

}  // namespace
