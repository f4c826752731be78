// c/t limits against DIN EN 1993-1-1 Table 5.2 and DIN 18800-1 Tables 12-15, 18.
#include "steel/plate_classes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct LimitCase {
    std::string name;
    int code, kind;
    double fy, s1, s2;   // edge stresses, compression negative
    int options;
    double eps_factor;
    std::array<double, 3> expected;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

std::vector<LimitCase> Cases() {
    const double e355 = std::sqrt(235.0 / 355), e460 = std::sqrt(235.0 / 460), d355 = std::sqrt(240.0 / 355);
    const double ks_out_c = 0.43;                   // EN 1993-1-5 Table 4.2, psi = 1
    return {
        // EN Table 5.2, internal parts: compression 33, 38, 42; bending 72, 83, 124
        {"EnInternalCompressionS235", 1, 2, 235, -100, -100, 0, 1, {33, 38, 42}},
        {"EnInternalBendingS235", 1, 2, 235, -100, 100, 0, 1, {72, 83, 42 / 0.34}},
        {"EnInternalCompressionS355", 1, 2, 355, -200, -200, 0, 1, {33 * e355, 38 * e355, 42 * e355}},
        // psi = 0.5: alpha = 1: 396/12, 456/12, 42/(0.67 + 0.165)
        {"EnInternalPsiHalf", 1, 2, 460, -200, -100, 0, 1, {33 * e460, 38 * e460, 42 * e460 / 0.835}},
        // outstand, compression: 9, 10, 14 (21 sqrt(0.43))
        {"EnOutstandCompression", 1, 0, 235, -100, -100, 0, 1, {9, 10, 21 * std::sqrt(ks_out_c)}},
        // tubes: 50, 70, 90 eps^2
        {"EnTubeS355", 1, -1, 355, -100, -100, 0, 1, {50 * e355 * e355, 70 * e355 * e355, 90 * e355 * e355}},
        // fire, S355, factor 0.85: eps = 0.692
        {"EnFireS355", 1, 2, 355, -100, -100, PLATE_OPT_EPS_FACTOR, 0.85,
         {33 * 0.85 * e355, 38 * 0.85 * e355, 42 * 0.85 * e355}},
        // DIN 18800-1: Table 18 (32), Table 15 (37), Table 12 (grenz b/t 37.8 sqrt(kσ)... at psi = 1,
        // f_d = sigma: 27.1367 sqrt(4) (1 - 0.278 - 0.025) eps)
        {"DinInternalCompression", 0, 2, 355, -355, -355, 0, 1,
         {32 * d355, 37 * d355, (1 - 0.278 - 0.025) * 27.1367 * d355 * std::sqrt(8.2 / 2.05)}},
        // DIN 18800-1 outstand: 9, 11, Table 13: 12.9 at psi = 1 (sigma = f_d)
        {"DinOutstandCompression", 0, 0, 240, -240, -240, 0, 1, {9, 11, 19.6876 * std::sqrt(0.43)}},
    };
}

class PlateLimitTable : public ::testing::TestWithParam<LimitCase> {};

TEST_P(PlateLimitTable, Limits) {
    const LimitCase& c = GetParam();
    PlateLimitInput in;
    in.code = c.code;
    in.kind = c.kind;
    in.f_y = in.f_d = c.fy;
    in.sigma_1 = c.s1;
    in.sigma_2 = c.s2;
    in.options = c.options;
    in.eps_factor = c.eps_factor;
    PlateLimits L;
    ASSERT_EQ(Calc_Plate_Slenderness_Limits(&in, &L), 1);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(L.limit[k], c.expected[k], 2e-3 * c.expected[k]) << k;
}

INSTANTIATE_TEST_SUITE_P(Table, PlateLimitTable, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LimitCase>& i) { return i.param.name; });

TEST(PlateLimits, EpsilonAndStressRatio) {
    PlateLimitInput in;
    in.code = 1;
    in.f_y = 355;
    in.options = PLATE_OPT_EPS_FACTOR;
    in.eps_factor = 0.85;
    in.sigma_1 = in.sigma_2 = -100;
    PlateLimits L;
    Calc_Plate_Slenderness_Limits(&in, &L);
    EXPECT_NEAR(L.eps, 0.692, 5e-4);
    // A lightly stressed plate: EN keeps eps_3 = eps without option 1; DIN raises it.
    in = PlateLimitInput{};
    in.sigma_1 = in.sigma_2 = -47;
    Calc_Plate_Slenderness_Limits(&in, &L);
    EXPECT_EQ(L.eps_3, L.eps);
    in.options = PLATE_OPT_STRESS_RATIO;
    Calc_Plate_Slenderness_Limits(&in, &L);
    EXPECT_NEAR(L.eps_3, std::sqrt(235.0 / 47), 1e-12);
    in.code = 0;
    in.f_y = in.f_d = 240;
    in.options = 0;
    Calc_Plate_Slenderness_Limits(&in, &L);
    EXPECT_NEAR(L.eps_3, std::sqrt(240.0 / 47), 1e-12);
    // No compression: psi = -1000, no limits.
    in.sigma_1 = 10;
    in.sigma_2 = 0;
    Calc_Plate_Slenderness_Limits(&in, &L);
    EXPECT_EQ(L.psi, -1000);
    EXPECT_EQ(L.limit[0], 0);
    // psi is kept at -1 at most (kept as in the check's tables).
    in = PlateLimitInput{};
    in.sigma_1 = -100;
    in.sigma_2 = 300;
    Calc_Plate_Slenderness_Limits(&in, &L);
    EXPECT_EQ(L.psi, -1);
}

TEST(PlateClasses, SectionUtilisations) {
    PlateClassRequest rq;
    PlateClassResult r;
    EXPECT_EQ(Classify_Section_Plates(rq, {}, &r), 1);
    EXPECT_EQ(r.overall[0], 0);
    // IPE 300 in pure bending about y (S235): flanges c/t = (150/2 - 7.1/2 - 15)/10.7,
    // web (300 - 2 10.7 - 2 15)/7.1, upper flange compressed, web psi = -1.
    const double cf = (75 - 3.55 - 15) / 10.7, cw = (300 - 21.4 - 30) / 7.1;
    const std::vector<SectionPlate> plates = {{0, cf, -200, -200}, {1, cf, -200, -200}, {2, cw, -190, 190},
                                              {0, cf, 200, 200}, {-2, 99, -500, -500}};
    Classify_Section_Plates(rq, plates, &r);
    EXPECT_NEAR(r.outstand[0], cf / 9, 1e-12);
    EXPECT_NEAR(r.internal[0], cw / 72, 1e-12);
    EXPECT_NEAR(r.internal[2], cw / (42 / 0.34), 1e-9);
    EXPECT_NEAR(r.overall[0], std::max(cf / 9, cw / 72), 1e-12);
}

}  // namespace
