// The steel cross-section check of a rolled IPE 300 through the thin-walled
// analysis of its line model, with the table's section values given; flat
// bars by their closed forms.
#include "steel/steel_section_check.h"

#include "sections/profile_table.h"
#include "steel/steel_section_values.h"
#include "steel_data_fixture.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>

namespace {

class SteelCheck : public SteelDataTest {
protected:
    void SetUp() override {
        SteelDataTest::SetUp();
        Reset_Steel_Check_Settings();
        Steel_Section_Options = 0x1E01E;
        desc.kind = 0;
        desc.profile_number = 311;
        desc.grade = 5;   // S235
        name = "    IPE300";
    }
    void TearDown() override {
        SteelDataTest::TearDown();
        Steel_Section_Options = 0x1E;
    }
    void Options(int code, unsigned method, unsigned ct, unsigned elastic, unsigned opt) {
        const int shift = code == 0 ? 0 : 16;
        q.values[6] = static_cast<float>(method << shift);
        q.values[7] = static_cast<float>(ct << shift);
        q.values[8] = static_cast<float>(elastic << shift);
        q.values[9] = static_cast<float>(opt << shift);
    }
    SteelSectionDescription desc;
    SteelSectionName name;
    SteelSectionRequest q;
};

TEST_F(SteelCheck, Din18800PlasticModuliLowerTheUtilisation) {
    // Elastic sigma/f_d = 1.05 with W_el = 557.1; W_pl = 628.4 (table) < 1.25 W_el.
    Options(0, 0, 0, 7, 4);
    const double fd = 240 / 1.1, My = 1.05 * fd * 557.1 / 1000;
    SteelCheckNorm norm{0, 0};
    SteelCheckResult r;
    SteelCheckDetails det;
    const unsigned w = Check_Steel_Section_Details(&norm, {0, 0, 0, 0, My, 0, 0, 0}, desc, name, q, 1.1, &r, 0, 0, &det);
    EXPECT_EQ(w & STEEL_CHECK_FAILED, 0u);
    EXPECT_NEAR(r[8], 1.05 * 557.1 / 628.4, 2e-3);
    EXPECT_TRUE(det.final_mask & SCM_PLASTIC_MODULI);
    EXPECT_EQ(det.class_minus_one, 1);   // level 1: class-2 limits
    EXPECT_NEAR(r[0], -1.05 * fd, 0.2);  // upper edge compressed
    EXPECT_NEAR(r[1], 1.05 * fd, 0.2);
}

// In the spatial check the plastic-moduli stress also carries the warping
// normal stress of the bimoment: M_w omega / I_w with the IPE 300's centre-line
// ordinate omega = h_m b / 4 (h_m = 30 - 1.07 cm, b = 15 cm) and I_w of the
// table (125 900 cm6), beside M_y / W_pl,y (628.4 cm3).
TEST_F(SteelCheck, SpatialPlasticModuliStressCarriesTheBimoment) {
    Options(0, 0, 0, 1, 4);
    const double fd = 240 / 1.1, My = 200, Mw = 1;
    SteelCheckNorm norm{0, 0};
    SteelCheckResult r;
    SteelCheckDetails det;
    Check_Steel_Section_Details(&norm, {0, 0, 0, 0, My, 0, 0, Mw}, desc, name, q, 1.1, &r, 0, 1, &det);
    ASSERT_TRUE(det.final_mask & SCM_PLASTIC_MODULI);
    const double omega = (30 - 1.07) * 15 / 4, Iw = 125900;
    const double s_pl = My * 1e3 / 628.4 + Mw * 1e5 * omega / Iw;   // N/mm2
    EXPECT_NEAR(det.u_sigma, s_pl / fd, 0.005 * s_pl / fd);
}

// The comparison stress of the IPE 300's line model under M_y and V_z, by
// hand: sigma = M_y z / I_y and tau = V_z S / (I_y t) with the first moments
// of the centre lines (flanges b t_f at z_f = (h - t_f)/2). Along the web
// sigma_v^2 is convex in z^2, along a flange tau grows towards the web: the
// largest sigma_v lies at the web's centre, at its ends or at the flanges'
// faces beside the web.
TEST_F(SteelCheck, ComparisonStressRules) {
    const double fd = 235 / 1.1;
    const double I = 8356, h = 30, b = 15, s = 0.71, tf = 1.07, zf = (h - tf) / 2;
    const double S_flange = b * tf * zf, S_centre = S_flange + s * zf * zf / 2;
    auto sigma_v_max = [&](double My, double Vz) {   // kNm, kN -> N/mm2
        const double s_face = 1000 * My * (h / 2) / I, s_end = 1000 * My * zf / I;
        const double t_centre = 10 * Vz * S_centre / (I * s), t_end = 10 * Vz * S_flange / (I * s);
        const double t_flange = 10 * Vz * (b / 2) * zf / I;
        return std::max({std::sqrt(3.0) * t_centre, std::hypot(s_end, std::sqrt(3.0) * t_end),
                         std::hypot(s_face, std::sqrt(3.0) * t_flange)});
    };
    SteelCheckNorm norm{0, 0};
    SteelCheckResult r;
    SteelCheckDetails det;
    // 0x20: sigma = 0.4 f_d: the comparison stress is not checked.
    Options(0, 0, 0, 7, 1);
    desc.grade = 0x10000 | 5;
    norm.word0 = 1;
    Options(1, 0, 0, 7, 1);
    Check_Steel_Section_Details(&norm, {0, 0, 100, 0, 0.4 * fd * 557.1 / 1000, 0, 0, 0}, desc, name, q, 1.1, &r, 0, 0,
                                &det);
    EXPECT_EQ(det.u_sigma_v, 0);
    // 0x40: with sigma = 0.7 f_d at the faces the limit of sigma_v is 1.1 f_d,
    // with sigma = 0.85 f_d it is f_d.
    Options(1, 0, 0, 7, 2);
    for (double share : {0.7, 0.85}) {
        const double My = share * fd * I / (h / 2) / 1000, Vz = 150;
        Invalidate_Steel_Section_Cache();
        Check_Steel_Section_Details(&norm, {0, 0, Vz, 0, My, 0, 0, 0}, desc, name, q, 1.1, &r, 0, 0, &det);
        const double limit = share < 0.8 ? 1.1 * fd : fd;
        EXPECT_NEAR(det.u_sigma_v, sigma_v_max(My, Vz) / limit, 2e-3) << share;
    }
}

TEST_F(SteelCheck, FailuresVisibleAndElasticFallback) {
    SteelCheckNorm norm{0, 0};
    SteelCheckResult r;
    // A welded I whose web has no thickness: the thin-walled analysis rejects
    // its outline, the section cannot be computed and fails visibly.
    desc.kind = 1;
    desc.profile_number = 0;
    name = "    ";
    const float dims[4] = {30, 15, 0, 1.07f};
    std::copy(dims, dims + 4, q.values.begin() + 20);
    Options(0, 0, 0, 7, 0);
    EXPECT_EQ(Check_Steel_Section(&norm, {0, 0, 0, 0, 10, 0, 0, 0}, desc, name, q, 1.1, &r, 0, 0),
              STEEL_CHECK_NOT_COMPUTABLE);
    EXPECT_EQ(r[8], kSteelCheckFailedUtilisation);
    desc.kind = 0;
    desc.profile_number = 311;
    name = "    IPE300";
    std::fill(q.values.begin() + 20, q.values.begin() + 24, 0.0f);
    // Interaction with N above Npl: the elastic checks keep their results
    // under the fallback bit, without the failure bit.
    Invalidate_Steel_Section_Cache();
    desc.interaction = 1;
    Options(0, 1, 0, 7, 0);
    q.values[0] = 53.81f;
    q.values[1] = 27.86f;
    q.values[2] = 0.71f;
    q.values[3] = 628.4f;
    q.values[4] = 24.0f;
    const unsigned w = Check_Steel_Section(&norm, {-2000, 0, 0, 0, 10, 0, 0, 0}, desc, name, q, 1.1, &r, 0, 0);
    EXPECT_EQ(w & STEEL_CHECK_ELASTIC_FALLBACK, STEEL_CHECK_ELASTIC_FALLBACK);
    EXPECT_EQ(w & STEEL_CHECK_FAILED, 0u);
    EXPECT_GT(r[8], 1.0);   // 2000 kN on 53.81 cm2
}

TEST_F(SteelCheck, FlexuralBucklingOfARolledFlat) {
    // F100X10 as a rolled flat bar (curve c), in-plane about its weak axis.
    ProfileValues P{};
    desc.profile_number = Profil_Lookup("F100X10", &P, nullptr);
    desc.kind = 0;
    desc.grade = 0x10000 | 5;
    name = "    F100X10";
    Options(1, 0, 0, 0, 0x100);
    q.values[10] = 1.0f;   // beta_y
    q.values[11] = 1.0f;   // L_y [m]
    SteelCheckNorm norm{1, 0};
    SteelCheckResult r;
    SteelCheckDetails det;
    Check_Steel_Section_Details(&norm, {-50, 0, 0, 0, 0, 0, 0, 0}, desc, name, q, 1.1, &r, 0, 0, &det);
    // DIN EN 1993-1-1 6.3.1.2 by hand: A = 10 cm2, I = 10 * 1^3/12.
    const double A = P[0] * P[1], I = P[0] * std::pow(P[1], 3) / 12;
    const double lam1 = std::numbers::pi * std::sqrt(210000.0 / 235);
    const double lam = 100 / (std::sqrt(I / A) * lam1);
    const double Phi = 0.5 * (1 + 0.49 * (lam - 0.2) + lam * lam);
    const double chi = 1 / (Phi + std::sqrt(Phi * Phi - lam * lam));
    EXPECT_NEAR(det.u_buckling, 50 / (chi * 0.1 * 235 / 1.1 * A), 1e-3);
    // Tension: no buckling check.
    const unsigned w = Check_Steel_Section_Details(&norm, {10, 0, 0, 0, 0, 0, 0, 0}, desc, name, q, 1.1, &r, 0, 0, &det);
    EXPECT_EQ(det.u_buckling, 0);
    EXPECT_EQ(w & STEEL_CHECK_BUCKLED_IN, 0u);
}

TEST_F(SteelCheck, AnAngleBucklesAboutItsWeakPrincipalAxis) {
    // L 100 x 10 from its line model (the table's section values not taken
    // over), so that its moments of inertia about y and z (177 cm4 each) are
    // not the principal ones. In the plane check its principal axes are
    // inclined, and it buckles about the weak principal axis: DIN EN
    // 1993-1-1 6.3.1.2 by hand with A and I_v of the profile table, curve b.
    Steel_Section_Options = 0x1C;
    ProfileValues P{};
    desc.profile_number = Profil_Lookup("L100X10", &P, nullptr);
    ASSERT_GT(desc.profile_number, 0);
    desc.grade = 0x10000 | 5;
    name = "    L100X10";
    Options(1, 0, 0, 0, 0x100);
    q.values[10] = 1.0f;   // beta_y
    q.values[11] = 2.0f;   // L_y [m]
    SteelCheckNorm norm{1, 0};
    SteelCheckResult r;
    SteelCheckDetails det;
    Check_Steel_Section_Details(&norm, {-100, 0, 0, 0, 0, 0, 0, 0}, desc, name, q, 1.1, &r, 0, 0, &det);
    const double A = P[PV_A], Iv = std::min(P[PV_I1], P[PV_I2]);
    const double lam1 = std::numbers::pi * std::sqrt(210000.0 / 235);
    const double lam = 200 / (std::sqrt(Iv / A) * lam1);
    const double Phi = 0.5 * (1 + 0.34 * (lam - 0.2) + lam * lam);
    const double chi = 1 / (Phi + std::sqrt(Phi * Phi - lam * lam));
    EXPECT_NEAR(det.u_buckling, 100 / (chi * 0.1 * 235 / 1.1 * A), 0.03 * det.u_buckling);
}

TEST(BucklingCurve, Table62) {
    const int S355 = (1 << 16) | 7, S460 = (1 << 16) | 12;
    EXPECT_EQ(Choose_Buckling_Curve(0, S355, 1, 0.96, 110, true), 4);    // d
    EXPECT_EQ(Choose_Buckling_Curve(1, S460, 1, 0.96, 110, true), 3);    // c
    EXPECT_EQ(Choose_Buckling_Curve(0, S355, 1, 1.5, 110, true), -1);    // none
    EXPECT_EQ(Choose_Buckling_Curve(0, S355, 1, 2.0, 10.7, true), 1);    // a
    EXPECT_EQ(Choose_Buckling_Curve(1, S460, 1, 2.0, 10.7, true), 0);    // a0
    EXPECT_EQ(Choose_Buckling_Curve(0, S355, 4, 1, 10, true), 3);        // rolled hollow: c
    EXPECT_EQ(Choose_Buckling_Curve(1, S355, 2, 1, 50, false), 4);       // welded, t > 40: d
}

TEST(SteelCheckSettings, ModeChangeInvalidatesOnlyOnChange) {
    Reset_Steel_Check_Settings();
    Steel_Section_Cache_Key.kind = 5;
    EXPECT_EQ(Set_Steel_Check_Section_Mode(4096), 4096);
    EXPECT_EQ(Steel_Section_Cache_Key.kind, 5);
    Set_Steel_Check_Section_Mode(2);
    EXPECT_EQ(Steel_Section_Cache_Key.kind, 99999);
    EXPECT_EQ(Get_Steel_Check_Section_Mode(0, 1), 2);
    Reset_Steel_Check_Settings();
    EXPECT_EQ(Get_Steel_Check_Section_Mode(12, 1), 7);
    EXPECT_EQ(Get_Steel_Check_Section_Mode(0, 0), 4);
}

TEST(SteelCheckSettings, KeptResultsSymbolsAndAluminiumFactor) {
    Reset_Steel_Check_Settings();
    EXPECT_EQ(Get_Steel_Check_Kept_Results(), nullptr);
    EXPECT_EQ(Set_Steel_Check_Keep_Results(5), 0);
    EXPECT_EQ(Get_Steel_Check_Keep_Results(), 1);
    ASSERT_NE(Get_Steel_Check_Kept_Results(), nullptr);
    EXPECT_EQ(Set_Steel_Check_Symbol_Option(1), 0);
    EXPECT_EQ(Get_Steel_Check_Symbol_Option(), 1);
    EXPECT_EQ(Set_Alu_Sigma_V_Factor(-1), 1.2);
    EXPECT_EQ(Get_Alu_Sigma_V_Factor(), 1.2);
    Set_Alu_Sigma_V_Factor(1.4);
    EXPECT_EQ(Get_Alu_Sigma_V_Factor(), 1.4);
    Reset_Steel_Check_Settings();
}

// Corner stresses of a flat bar 20 x 1 cm against N/A -+ My/Wy +- Mz/Wz
// (Wy = t h^2/6, Wz = h t^2/6), times 0.001; nothing for a section that is not
// prepared.
TEST(SteelCornerStresses, FlatBarAndGivenValues) {
    Invalidate_Steel_Section_Cache();
    SteelSectionDescription d;
    d.kind = SECTION_KIND_FLAT;
    d.status = 2;
    SteelSectionRequest q;
    q.values[20] = 20;
    q.values[21] = 1;
    std::array<double, 4> out{};
    const double N = 10, My = 5, Mz = 1, A = 20, Wy = 1 * 20.0 * 20 / 6, Wz = 20 * 1.0 / 6;
    ASSERT_EQ(Calc_Steel_Corner_Stresses(N, My, Mz, d, "", q, &out, 1), 1);
    const std::array<double, 4> hand{N / A - My / Wy - Mz / Wz, N / A - My / Wy + Mz / Wz, N / A + My / Wy - Mz / Wz,
                                     N / A + My / Wy + Mz / Wz};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(out[k], 0.001 * hand[k], 1e-9) << k;
    d.status = 0;
    EXPECT_EQ(Calc_Steel_Corner_Stresses(N, My, Mz, d, "", q, &out, 1), 0);
    EXPECT_EQ(out[3], 0);
    // Given by area and moduli (m2, m3): the y terms with each modulus.
    d.status = 5;
    d.kind = SECTION_KIND_GIVEN;
    q.values[20] = 0.002f;
    q.values[22] = -1e-4f;
    q.values[23] = 2e-4f;
    ASSERT_EQ(Calc_Steel_Corner_Stresses(N, My, Mz, d, "", q, &out, 0), 1);
    EXPECT_NEAR(out[0], 0.001 * (N / 0.002 - My / 1e-4), 1e-5);  // single-precision fields
    EXPECT_NEAR(out[3], 0.001 * (N / 0.002 + My / 2e-4), 1e-5);
    // Seven forces: the same as eight with no warping torsion.
    SteelCheckResult a{}, b{};
    d = SteelSectionDescription{};
    d.kind = SECTION_KIND_FLAT;
    q = SteelSectionRequest{};
    q.values[20] = 20;
    q.values[21] = 1;
    q.values[8] = 7;
    const SteelCheckNorm norm{0, 0};
    Check_Steel_Section_Without_Tw(&norm, {0, 0, 30, 0, 10, 0, 0}, d, "", q, 1.1, &a, 0, 0);
    Check_Steel_Section(&norm, {0, 0, 30, 0, 10, 0, 0, 0}, d, "", q, 1.1, &b, 0, 0);
    EXPECT_EQ(a, b);
    EXPECT_GT(a[8], 0);
}

}  // namespace

namespace {

TEST_F(SteelCheck, ProtocolLinesAndSameResultsWithout) {
    Options(0, 0, 0, 7, 0);
    SteelCheckNorm norm{0, 0};
    SteelCheckResult with, without;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::tmpfile(), &std::fclose);
    Steel_Check_Report_Stream = f.get();
    Check_Steel_Section(&norm, {-10, 0, 20, 0, 50, 0, 0, 0}, desc, name, q, 1.1, &with, 0, 0);
    Steel_Check_Report_Stream = nullptr;
    const std::string text = Read_All(f.get());
    EXPECT_EQ(text.substr(0, 64), std::string("   Schnittgr\x94\xE1" "en:  N = -10.00 kN,  Q = 20.00 kN,  M = 50.00 kNm\n"
                                              "   Normal").substr(0, 64));
    EXPECT_NE(text.find("\xCC\xCE\\max\xCEr = "), std::string::npos);
    Invalidate_Steel_Section_Cache();
    Check_Steel_Section(&norm, {-10, 0, 20, 0, 50, 0, 0, 0}, desc, name, q, 1.1, &without, 0, 0);
    EXPECT_EQ(with, without);
    // EN symbols for code 1, DIN symbols for code 0 unless option bit 0.
    EXPECT_STREQ(Steel_Check_Symbols(1, 0)[1], "V");
    EXPECT_STREQ(Steel_Check_Symbols(0, 0)[0], "b/t");
    EXPECT_STREQ(Steel_Check_Symbols(0, 1)[0], "c/t");
    EXPECT_STREQ(Buckling_Curve_Name(3), "c");
    EXPECT_STREQ(Buckling_Curve_Name(-1), "?");
    EXPECT_STREQ(Buckling_Curve_Name(9), "?");
}

}  // namespace

namespace {

TEST_F(SteelCheck, SectionTextOfATurnedRolledFlat) {
    ProfileValues P{};
    desc.profile_number = Profil_Lookup("F100X10", &P, nullptr);
    name = "-   F100X10";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::tmpfile(), &std::fclose);
    Section_Report_Stream = f.get();
    Write_Steel_Section_Text(nullptr, desc, q, name, 0);
    Section_Report_Stream = nullptr;
    const std::string text = Read_All(f.get());
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "  Profil F100X10, Biegung um die z-Achse\n");
    EXPECT_NE(text.find(" A = 10.0 cm\xCE/2\xCEr,  I\xCE\\m\xCEr = 83.3 cm\xCE/4\xCEr\n"), std::string::npos) << text;
}

}  // namespace

namespace {

// The protocol of the elastic check of a flat bar 20 x 1 cm (S235, DIN
// 18800, gamma_M 1.1) byte for byte: sigma = M/W = 180, tau = 1.5 V/A = 22.5,
// sigma_v = sqrt(180^2 + 3 22.5^2) = 184.17 N/mm2 against f_d = 218.2 and
// tau_R,d = f_d/sqrt 3 = 126.0; the results equal those without a stream.
TEST_F(SteelCheck, ProtocolOfTheElasticCheckByteForByte) {
    desc = SteelSectionDescription{};
    desc.kind = SECTION_KIND_FLAT;
    desc.grade = 5;
    q = SteelSectionRequest{};
    q.values[20] = 20;
    q.values[21] = 1;
    Options(0, 0, 0, 7, 0);
    const SteelCheckNorm norm{0, 0};
    SteelCheckResult with, without;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::tmpfile(), &std::fclose);
    Steel_Check_Report_Stream = f.get();
    Check_Steel_Section(&norm, {0, 0, 30, 0, 12, 0, 0, 0}, desc, "", q, 1.1, &with, 0, 0);
    Steel_Check_Report_Stream = nullptr;
    const std::string text = Read_All(f.get());
    const std::string mn = "MN/m\xCE/2\xCEr";
    EXPECT_EQ(text, "   Schnittgr\x94\xE1" "en:  N = 0.00 kN,  Q = 30.00 kN,  M = 12.00 kNm\n"
                    "   Normalspannungen (elast.):  \xCC\xCE\\max\xCEr = 180.00 " + mn +
                    ",  \xCC\xCE\\min\xCEr = -180.00 " + mn + "\n"
                    "   extr. Spannungen (elast.):  \xCC = 180.00 " + mn + ",  \xD6 = 22.50 " + mn +
                    ",  \xCC\xCE\\v\xCEr = 184.17 " + mn + "\n"
                    "   \xCC/\xCC\xCE\\R,d\xCEr = 180.0/218.2 = 0.825,  \xD6/\xD6\xCE\\R,d\xCEr = 22.5/126.0 = 0.179,  "
                    "\xCC\xCE\\v\xCEr/\xCC\xCE\\vR,d\xCEr = 184.2/218.2 = 0.844\n");
    Check_Steel_Section(&norm, {0, 0, 30, 0, 12, 0, 0, 0}, desc, "", q, 1.1, &without, 0, 0);
    EXPECT_EQ(with, without);
    // An accidental combination names its partial factor first; the
    // comparison stress only where needed is marked by its element.
    Options(0, 0, 0, 7, 1);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> g(std::tmpfile(), &std::fclose);
    Steel_Check_Report_Stream = g.get();
    const SteelCheckNorm accidental{0, 1};
    Check_Steel_Section(&accidental, {0, 0, 30, 0, 12, 0, 0, 0}, desc, "", q, 1.0, &with, 0, 0);
    Steel_Check_Report_Stream = nullptr;
    const std::string acc = Read_All(g.get());
    EXPECT_EQ(acc.substr(0, acc.find('\n') + 1), "   au\xE1" "ergew\x94hnliche Kombination:  \xC0\xCE\\M\xCEr = 1.00\n");
    EXPECT_NE(acc.find("= 22.5/138.6 = 0.162  (El. 747)\n"), std::string::npos) << acc;
}

// Buckling lines of a rolled flat under compression, and the note that a
// tension member needs no buckling check.
TEST_F(SteelCheck, ProtocolOfTheBucklingCheck) {
    ProfileValues P{};
    desc.profile_number = Profil_Lookup("F100X10", &P, nullptr);
    desc.grade = 0x10000 | 5;
    name = "    F100X10";
    Options(1, 0, 0, 0, 0x100);
    q.values[10] = 1.0f;
    q.values[11] = 1.0f;
    const SteelCheckNorm norm{1, 0};
    SteelCheckResult r;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::tmpfile(), &std::fclose);
    Steel_Check_Report_Stream = f.get();
    Check_Steel_Section(&norm, {-50, 0, 0, 0, 0, 0, 0, 0}, desc, name, q, 1.1, &r, 0, 0);
    Check_Steel_Section(&norm, {10, 0, 0, 0, 0, 0, 0, 0}, desc, name, q, 1.1, &r, 0, 0);
    Steel_Check_Report_Stream = nullptr;
    const std::string text = Read_All(f.get());
    EXPECT_NE(text.find("   Knicken in der Ebene:  L\xCE\\cr\xCEr = \xBB * L = 1.00 * 100 cm = 100 cm,  "), std::string::npos)
        << text;
    EXPECT_NE(text.find("\xBA[c] = 0.49\n"), std::string::npos);
    EXPECT_NE(text.find("   Knicken:  N = 10.00 kN > 0,  Nachweis nicht erforderlich !!!\n"), std::string::npos);
}

}  // namespace
