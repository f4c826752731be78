// A web with one doubling (section kind 1) whose bars may go without the
// doubling: such a bar is computed and checked as the web's rectangle alone,
// under both design codes. Hand values: a simply supported beam of one
// material, w = 5 q L^4 / (384 E I) with I of the web b h^3 / 12 (or, for
// halves of different stiffness, the unit-load integral of the two halves),
// and the web's edge stress sigma = M / W with W = b h^2 / 6.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/bar_input.h"
#include "check_run_fixture.h"

namespace {

class BarWithoutDoubling : public CheckRunCalcTest, public ::testing::WithParamInterface<int> {
protected:
    static constexpr double L = 5.0, g = 2.0, q = 3.0;  // m, kN/m
    static constexpr double b = 0.10, h = 0.24;           // web (m); flange 20 x 6 cm glued on top
    // The load cases are solved with the design stiffness E_mean / gamma_M,
    // gamma_M = 1.3 of glulam under both codes.
    static constexpr double gamma_M = 1.3;
    Lastfall* lq = nullptr;

    int Shipped_Norm() const override { return GetParam(); }
    static bool Ec5() { return GetParam() == NORM_EC5; }
    // A simply supported beam of the given bars, each with (1) or without
    // (0) its doubling; GL24h throughout, the joint glued.
    void Build(std::initializer_list<double> bars, std::initializer_list<int> doubled) {
        Make_Beam(bars);
        for (int i = 1; i + 1 < Count_Bars(); ++i) Free(i);
        ComponentSettings& s = Component_Settings();
        s.Design_Norm = GetParam();
        Nad_Set_Design_Pointers(GetParam());
        s.Component_Variant = VARIANT_BUILT_UP;
        s.section_kind = 1;
        const int type = Ec5() ? 2 : 3, grade = Ec5() ? 2 : 0;  // GL24h of each code's table
        s.material_type = {type, type, type};
        s.grade = {grade, grade, grade};
        s.part_width = {10, 20, 0};
        s.part_height = {24, 6, 0};
        s.part_effective_width = s.part_width;
        s.uls_check = 1;
        s.ltb_check = 0;
        s.fire_check = 0;
        int i = 0;
        for (int d : doubled) {
            El(i).fastener_kind = -1;
            El(i++).doubling = d;
        }
        Lastfall* lg = Add_Case(0, 1);
        Uniform(lg, 0, Count_Bars() - 1, g);
        lq = Add_Case(1, 2);
        Uniform(lq, 0, Count_Bars() - 1, q);
        Einwirkung* G = lg->action;
        Einwirkung* Q = lq->action;
        Q->category = 2;
        Q->psi_type = 1;
        Q->duration = 3;  // short-term
        Uls_Check_Set(Ec5() ? CHECK_TYPE_EC5_ULS : CHECK_TYPE_DIN_ULS, G, Q);
    }
    static const ResultBuffer& Buf() {
        return Ec5() ? Check_Run_State().EC5_Results : Check_Run_State().Din1052_Results;
    }
    static const ResultBlock& Uls() { return *Buf().Block(Ec5() ? CHECK_TYPE_EC5_ULS : CHECK_TYPE_DIN_ULS); }
    static double E() { return Component_Settings().part[0].e0_mean; }  // kN/m²
    static double Md(double x) { return (1.35 * g + 1.5 * q) * x * (L - x) / 2; }  // kNm
    static double W_web() { return b * h * h / 6; }                                // m³
    // E I of the glued T about its own axis (kNm²).
    static double EI_Tee() {
        const double A0 = b * h, A1 = 0.20 * 0.06;
        const double y = A1 * (h / 2 + 0.03) / (A0 + A1);
        return E() * (b * h * h * h / 12 + 0.20 * std::pow(0.06, 3) / 12 + A0 * y * y + A1 * std::pow(h / 2 + 0.03 - y, 2));
    }
};

// One bar over the whole span without its doubling: deflection, edge stress
// and bending utilisation of the web's rectangle (midspan: no shear force).
TEST_P(BarWithoutDoubling, WholeSpanIsTheWebAlone) {
    Build({L}, {0});
    ASSERT_EQ(Run_Calculation(), 1);
    const double EI = E() * b * h * h * h / 12;
    EXPECT_NEAR(W(lq, L / 2), 5 * q * std::pow(L, 4) / (384 * EI / gamma_M), 1e-9);
    const BarDerivedValues* d = Get_Bar_Derived_Values(Bar_At_Index(0));
    ASSERT_NE(d, nullptr);
    EXPECT_NEAR(d->built_up.state[0].EI_ef / 1e5, EI, 1e-6 * EI);  // N/mm² cm⁴ to kNm²

    const ResultBuffer& buf = Buf();
    const ResultBlock& uls = Uls();
    int mid = -1;
    for (int i = 0; i < buf.n_b; ++i)
        if (std::fabs(buf.x_beam[i] - L / 2) < 1e-9) mid = i;
    ASSERT_GE(mid, 0);
    const double sigma = Md(L / 2) / W_web() / 1000;  // N/mm²
    EXPECT_NEAR(uls[STORE_MAIN + RV_SIGMA_MAX][mid], sigma, 1e-6 * sigma);
    const double kmod = uls[STORE_MAIN + RV_KMOD][mid];
    EXPECT_EQ(kmod, 0.9);  // GL24h, service class 1, short-term
    EXPECT_NEAR(uls[STORE_MAIN + RV_ETA_TOTAL][mid], sigma / (kmod * 24 / 1.3), 1e-6);
}

// Two halves, the first with its doubling, the second without: the moments
// of the statically determinate beam stay, the second half's edge stresses
// are those of the web alone, the first half's those of the jointed
// section, and the midspan deflection takes both stiffnesses,
// w = 5 q L^4 / 384 (1/EI_1 + 1/EI_2) / 2.
TEST_P(BarWithoutDoubling, HalfWithAndHalfWithout) {
    Build({L / 2, L / 2}, {1, 0});
    ASSERT_EQ(Run_Calculation(), 1);
    const double EI_web = E() * b * h * h * h / 12;
    EXPECT_NEAR(W(lq, L / 2), 5 * q * std::pow(L, 4) / 384 * gamma_M * (1 / EI_Tee() + 1 / EI_web) / 2, 1e-9);
    EXPECT_NEAR(M(lq, L / 2), q * L * L / 8, 1e-9);

    const ResultBuffer& buf = Buf();
    const ResultBlock& uls = Uls();
    int with = 0, without = 0;
    for (int i = 0; i < buf.n_b; ++i) {
        const double x = buf.x_beam[i];
        // Bending governs away from the supports (near them the shear does,
        // and a DIN 1052 point then keeps the stresses of the smaller moment).
        if (x < 1.0 || x > L - 1.0 || std::fabs(x - L / 2) < 1e-6) continue;
        const double web_alone = Md(x) / W_web() / 1000;
        const double sigma = uls[STORE_MAIN + RV_SIGMA_MAX][i];
        if (x > L / 2) {
            EXPECT_NEAR(sigma, web_alone, 1e-6 * web_alone) << x;
            ++without;
        } else {
            EXPECT_LT(sigma, 0.8 * web_alone) << x;
            ++with;
        }
    }
    EXPECT_GT(with, 2);
    EXPECT_GT(without, 2);
}

INSTANTIATE_TEST_SUITE_P(BothCodes, BarWithoutDoubling, ::testing::Values(NORM_EC5, NORM_DIN1052));

}  // namespace
