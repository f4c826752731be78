#include "sections/timber_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

std::string Read_All(std::FILE* f) {
    std::rewind(f);
    std::string s;
    int c;
    while ((c = std::fgetc(f)) != EOF) s.push_back(static_cast<char>(c));
    return s;
}

TEST(PermissibleStresses, TableAndLoadKinds) {
    std::array<double, 6> z{};
    EXPECT_EQ(Get_Permissible_Stresses(2, 0, &z), 1);
    EXPECT_EQ(z[0], 11);
    EXPECT_EQ(z[2], 13);
    EXPECT_EQ(z[5], 2);
    Get_Permissible_Stresses(2, 1, &z);
    EXPECT_NEAR(z[2], 13 / 1.2, 1e-12);
    Get_Permissible_Stresses(13, 2, &z);
    EXPECT_EQ(z[2], 25);   // grade 13 keeps its values
    EXPECT_EQ(Get_Permissible_Stresses(15, 0, &z), 0);
    EXPECT_EQ(z[0], 0.001);
}

TEST(PermissibleStresses, TorsionShearInteraction) {
    EXPECT_NEAR(Torsion_Shear_Interaction(0.3, 0.4, 1), 0.7, 1e-12);
    EXPECT_NEAR(Torsion_Shear_Interaction(0.3, 0.4, 2), (0.3 + std::sqrt(0.09 + 0.64)) / 2, 1e-12);
    const double U = Torsion_Shear_Interaction(0.3, 0.4, 1.5);
    EXPECT_NEAR(0.3 / U + std::pow(0.4 / U, 1.5), 1.0, 1e-3);
}

TEST(PermissibleStresses, CheckOfARectangle) {
    PermissibleSection s;
    s.grade = 2;
    s.dims = {12, 24};
    s.shear_area = 12 * 24 / 1.5;
    PermissibleResult r;
    // Plane problem, tension 50 kN and M = 10 kNm: sigma_N/zul sigma_Z + sigma_B/zul sigma_B.
    const int code = Check_Permissible_Stresses(50, 20, 0, 0, 10, 0, s, 1.0, &r, 1, 0);
    const double sN = 10 * 50 / 288.0, sB = 1000 * 10 / 1152.0;
    EXPECT_NEAR(r.ratio_normal, sN / 9 + sB / 13, 1e-12);
    EXPECT_NEAR(r.tau_Q, 10 * 20 / 192.0, 1e-12);
    EXPECT_NEAR(r.utilisation, std::max(r.ratio_normal, r.tau_Q / 0.9), 1e-12);
    EXPECT_EQ(code, 0x300000);
    // Corner stresses.
    std::array<double, 4> c{};
    EXPECT_EQ(Calc_Corner_Stresses(0, 10, 5, 1, s.dims, &c), 1);
    EXPECT_NEAR(c[1], 1000 * 10 / 1152.0 + 1000 * 5 / 576.0, 1e-9);
    EXPECT_EQ(Calc_Corner_Stresses(0, 10, 5, 4, s.dims, &c), 0);
    EXPECT_EQ(c[0], 0);
}

TEST(FireResidual, BuiltFromTheParams) {
    SectionCheckParams p;
    p.flags = SCP_EN1995 | SCP_FIRE;
    p.fire_method = 2;
    p.fire_exposure = 0;
    p.charring_depth = 2;
    p.f_m_z_k = 24;
    p.f_c_0_k = 24;
    p.f_t_0_k = 19.2;
    p.material_class = 2;
    const float dims[6] = {12, 24};
    FireResidualSection r;
    ASSERT_EQ(Build_Fire_Residual_Section(p, 1, dims, &r), 1);
    EXPECT_NEAR(r.dims[0], 12 - 5.4, 1e-9);
    EXPECT_NEAR(r.f_m_y_d, 1.15 * 24, 1e-9);
    EXPECT_EQ(r.f_v_d, 0);
    // A stress check with this record skips the shear check.
    SectionStressResult s;
    Calc_Section_Stresses({1, 10, 0, 0, 1, 0}, p, &r, 1, dims, &s);
    EXPECT_EQ(s.code & SSR_SHEAR, 0);
}

TEST(SectionTexts, BytesWithStreamsAndSameResultsWithout) {
    Reset_Section_Report_Streams();
    File sec(std::tmpfile(), &std::fclose), det(std::tmpfile(), &std::fclose);
    Section_Report_Streams.section = sec.get();
    const float dims[6] = {12, 24};
    Print_Section_Description(1, dims, 0, NOTCH_TOP, 4, -1, 1, 0);
    const std::string expected =
        "   Einkerbung:  e = 4.0 cm (oben),  Exzentrizit\xE4t der Normalkraft:  e\xCE\\z\xCEr = -2.00 cm\n"
        "   Rechteck:  b = 12.0 cm,  d = 20.0 cm\n"
        "   Kennwerte: A = 288.0 cm\xCE/2\xCEr,  W\xCE\\o\xCEr = 1152.0 cm\xCE/3\xCEr,  W\xCE\\u\xCEr = 1152.0 "
        "cm\xCE/3\xCEr,  A\xCE\\v\xCEr = 192.0 cm\xCE/2\xCEr\n";
    EXPECT_EQ(Read_All(sec.get()), expected);
    // The check services compute the same without streams.
    PermissibleSection s;
    s.grade = 2;
    s.dims = {12, 24};
    PermissibleResult with, without;
    Section_Report_Streams.detail = det.get();
    Check_Permissible_Stresses(-30, 0, 5, 1, 4, 2, s, 1.0, &with, 0, 0);
    EXPECT_FALSE(Read_All(det.get()).empty());
    Reset_Section_Report_Streams();
    Check_Permissible_Stresses(-30, 0, 5, 1, 4, 2, s, 1.0, &without, 0, 0);
    EXPECT_EQ(with.utilisation, without.utilisation);
    EXPECT_EQ(with.sigma_min, without.sigma_min);
}

}  // namespace
