#include "sections/timber_texts.h"

#include "sections/simple_shapes.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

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
    // The full form leaves the warping stresses out (flags 8).
    PermissibleResult full, no_omega;
    const int full_code = Check_Permissible_Stresses_Full(-30, 0, 5, 1, 4, 2, s, 1.0, &full, 0);
    EXPECT_EQ(full_code, Check_Permissible_Stresses(-30, 0, 5, 1, 4, 2, s, 1.0, &no_omega, 0, PERM_NO_OMEGA));
    EXPECT_EQ(full.utilisation, no_omega.utilisation);
}

// The T-beam and the double-T name the web and each flange by width and
// depth; the area follows from the rectangles (T: 30·5 + 10·20 = 350 cm²,
// double-T: 20·4 + 8·30 + 24·6 = 464 cm²). A rectangle charred on each face
// by its own depth (top 1, left 2, right 3 cm) keeps 12 − 2 − 3 = 7 cm by
// 24 − 1 = 23 cm, its centroid moved by half the differences.
TEST(SectionTexts, TBeamDoubleTAndFourCharringDepths) {
    Reset_Section_Report_Streams();
    struct Case {
        int shape;
        std::vector<float> dims;
        int exposure;
        std::array<double, 4> faces;
        std::string first_lines;
    };
    const Case cases[] = {
        {2, {30, 20, 10, 5}, -1, {},
         "   Plattenbalken:  b = 10.0 cm,  d = 20.0 cm,  Obergurt:  b = 30.0 cm,  d = 5.0 cm\n"
         "   Kennwerte: A = 350.0 cm\xCE/2\xCEr"},
        {3, {4, 20, 30, 8, 6, 24}, -1, {},
         "   Doppel-T-Querschnitt:  b = 8.0 cm,  d = 30.0 cm,  Obergurt:  b = 20.0 cm,  d = 4.0 cm,  "
         "Untergurt:  b = 24.0 cm,  d = 6.0 cm\n"
         "   Kennwerte: A = 464.0 cm\xCE/2\xCEr"},
        {1, {12, 24}, FIRE_PER_FACE, {1, 2, 0, 3},
         "   Brandbeanspruchung:  to = 1.0 cm, tl = 2.0 cm, tu = 0.0 cm, tr = 3.0 cm,  Exzentrizit\xE4t der "
         "Normalkraft:  e\xCE\\y\xCEr = -0.50 cm  e\xCE\\z\xCEr = -0.50 cm\n"
         "   Rechteck:  b = 7.0 cm,  d = 23.0 cm\n"},
        // Kind 1000 without a charred face has no fire line.
        {1, {12, 24}, FIRE_PER_FACE, {}, "   Rechteck:  b = 12.0 cm,  d = 24.0 cm\n"},
    };
    for (const Case& c : cases) {
        File sec(std::tmpfile(), &std::fclose);
        Section_Report_Streams.section = sec.get();
        Print_Section_Description(c.shape, c.dims, 0, 0, 0, c.exposure, 1, 0, c.faces);
        const std::string text = Read_All(sec.get());
        EXPECT_EQ(text.substr(0, c.first_lines.size()), c.first_lines) << c.shape;
        EXPECT_EQ(text.find("?????"), std::string::npos) << c.shape;
    }
    Reset_Section_Report_Streams();
}

// The permissible stresses of grade 2 (zul sigma_D 11, sigma_Z 9, sigma_B 13,
// tau_Q 0.9, tau_T 1.0, m = 2) times the material factor 1.2, byte for byte.
TEST(SectionTexts, PermissibleStressLinesAndMaterial) {
    Reset_Section_Report_Streams();
    File sec(std::tmpfile(), &std::fclose);
    Section_Report_Streams.section = sec.get();
    Print_Permissible_Stresses_Omega(2, 0, 1.2, 0, 0.8);
    Print_Permissible_Stresses(2, 0, 1.0, PERM_NO_TORSION);
    Print_Material_Lines_By_Norm("Nadelholz", "C24", "Nadelholz", "C24");
    Print_Material_Lines_By_Norm("BSH", "GL24h", "BSH", "GL28h");
    Reset_Section_Report_Streams();
    EXPECT_EQ(Read_All(sec.get()),
              "   Bemessung f\xFCr Zug/Druck/Biegung, Querkraft, Torsion (m=2),  \xC0\xCE\\M\xCEr = 1.20\n"
              "   Zul\xE4ssige Spannungen:  zul \xCC\xCE\\Z\xCEr = 10.8,  zul \xCC\xCE\\D\xCEr = 13.2,  "
              "zul \xCC\xCE\\B\xCEr = 15.6,  zul \xD6\xCE\\Q\xCEr = 1.1,  zul \xD6\xCE\\T\xCEr = 1.2 MN/m\xCE/2\xCEr\n"
              "   Faktor f\xFCr die Drucknormalkr\xE4" "fte nach dem omega-Verfahren:  omega = 1.00\n"
              "   Bemessung f\xFCr Zug/Druck/Biegung, Querkraft,  \xC0\xCE\\M\xCEr = 1.00\n"
              "   Zul\xE4ssige Spannungen:  zul \xCC\xCE\\Z\xCEr = 9.0,  zul \xCC\xCE\\D\xCEr = 11.0,  "
              "zul \xCC\xCE\\B\xCEr = 13.0,  zul \xD6\xCE\\Q\xCEr = 0.9,  zul \xD6\xCE\\T\xCEr = 1.0 MN/m\xCE/2\xCEr\n"
              "   Material:  Holz Nadelholz C24\n"
              "   Material (DIN 1052-2008):  Holz BSH GL24h\n"
              "   Material (DIN EN 1995):  Holz BSH GL28h\n");
}

// The check services with their lines compute what the bare computations
// compute: a rectangle 12 x 24 cm under N, V and M; a deflection of 20 mm
// with the modulus factor 2 against L/300 of 5 m: 10 / 16.667 = 0.6.
TEST(SectionTexts, CheckServicesWithTheirLines) {
    Reset_Section_Report_Streams();
    File det(std::tmpfile(), &std::fclose), sec(std::tmpfile(), &std::fclose);
    Section_Report_Streams.detail = det.get();
    SectionCheckParams p;
    p.f_m_y_k = 24;
    p.f_m_z_k = 24;
    p.f_t_0_k = 19.2;
    p.f_c_0_k = 24;
    p.f_v_k = 3.5;
    p.gamma_M = 1.3;
    p.k_mod = 0.8;
    const float dims[6] = {12, 24};
    const SectionForces F{-20, 0, 15, 0, 12, 0};
    SectionStressResult with, bare;
    ASSERT_EQ(Check_Section_Stresses_With_Text(F, p, nullptr, 1, dims, &with), 1);
    Calc_Section_Stresses(F, p, nullptr, 1, dims, &bare);
    EXPECT_EQ(with.eta_max, bare.eta_max);
    EXPECT_EQ(with.code, bare.code);
    const std::string lines = Read_All(det.get());
    EXPECT_EQ(lines.substr(0, lines.find('\n') + 1),
              "   N = -20.00 kN,  V\xCE\\y\xCEr = 0.00 kN,  V\xCE\\z\xCEr = 15.00 kN,  T = 0.00 kNm\n");
    // Bending about the first axis, named by the print list's symbol 0xC1.
    EXPECT_NE(lines.find("Biegung und Druck (um \xC1-Achse"), std::string::npos) << lines;

    File defl(std::tmpfile(), &std::fclose);
    Section_Report_Streams.detail = defl.get();
    DeflectionCheckParams d;
    d.flags = DEFL_MODE_RARE | DEFL_SECOND_ONLY;
    d.l_1 = d.l_2 = 5.0;
    const double w[2] = {0, 20};
    DeflectionCheckResult r;
    ASSERT_EQ(Check_Deflections_With_Text(w, d, 2.0, &r), 1024);
    EXPECT_NEAR(r.eta_2, 10 / (5000.0 / 300), 1e-12);
    EXPECT_EQ(Read_All(defl.get()),
              "   Durchbiegung in n-Richtung:  |w| / w\xCE\\zul\xCEr = 10.00 / 16.67 mm = 0.600\n");
    // Fire data of a residual section 6.6 x 18.6 cm (method 2, t = 2 cm).
    Section_Report_Streams.section = sec.get();
    p.flags = SCP_EN1995 | SCP_FIRE;
    p.fire_method = 2;
    p.fire_exposure = 0;
    p.charring_depth = 2;
    FireResidualSection res;
    ASSERT_EQ(Build_Fire_Residual_Section(p, 1, dims, &res), 1);
    Print_Fire_Section_Data(p, res, 0);
    Reset_Section_Report_Streams();
    const std::string fire = Read_All(sec.get());
    EXPECT_EQ(fire.substr(0, fire.find('\n') + 1), "   Rechteck:  b = 6.6 cm,  d = 18.6 cm\n");
    EXPECT_NE(fire.find("Eine Schubbeanspruchung darf vernachl\xE4ssigt werden."), std::string::npos);
}

// The settings of a check by its id: headings, factors, strengths, and the
// deflection limits of the three parts under DIN EN 1995-1-1.
TEST(SectionTexts, CheckDescriptionsById) {
    Reset_Section_Report_Streams();
    File sec(std::tmpfile(), &std::fclose);
    Section_Report_Streams.section = sec.get();
    TimberCheckTextData d;
    d.buckling = {true, true};
    d.lateral_torsional = true;
    d.k_c_1 = 0.85;
    d.k_c_2 = 0.5;
    d.k_crit = 0.9;
    d.f_m_k = 24;
    d.f_t_0_k = 14.5;
    d.f_c_0_k = 21;
    d.f_v_k = 2.5;
    Print_Check_Description(121, d, 0);
    const std::string din = Read_All(sec.get());
    EXPECT_EQ(din,
              "   Nachweis der Tragf\xE4higkeit mit Knicken um \xC1 und \xD3 und Kippen\n"
              "   Beiwerte:  k\xCE\\c,\xC1\xCEr = 0.850, k\xCE\\c,\xD3\xCEr = 0.500, k\xCE\\crit\xCEr = 0.900, "
              "k\xCE\\h\xCEr = 1.000\n"
              "   Charakteristische Festigkeiten:  f\xCE\\m,k\xCEr = 24.0,  f\xCE\\t,0,k\xCEr = 14.5,  "
              "f\xCE\\c,0,k\xCEr = 21.0,  f\xCE\\v,k\xCEr = 2.5 MN/m\xCE/2\xCEr\n");
    // A fire check of method 2 under DIN EN 1995; the second axis' switch
    // left unread by 225; a check that is not run; an unknown id.
    File en(std::tmpfile(), &std::fclose);
    Section_Report_Streams.section = en.get();
    d.fire_method = 2;
    Print_Check_Description(224, d, 0);
    Print_Check_Description(225, d, 1);
    d.on = false;
    Print_Check_Description(121, d, 0);
    Print_Check_Description(999, d, 0);
    d.on = true;
    d.limits[1] = {400, 250, 300};
    d.ref_length = {5, 5};
    Print_Check_Description(222, d, 0);
    const std::string text = Read_All(en.get());
    EXPECT_NE(text.find(" und Kippen (Brandschutz)\n   Brandschutznachweis:  Methode mit reduziertem Querschnitt\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("   Nachweis der Tragf\xE4higkeit mit Kippen\n"), std::string::npos);
    EXPECT_NE(text.find("und Kippen wird nicht gef\xFChrt\n"), std::string::npos);
    EXPECT_NE(text.find("   Grenzwert Teil B in n-Richtung:  L/250\n   Grenzwert Teil C in n-Richtung:  L/300\n"),
              std::string::npos);
    // The permissible-stress checks of ids 21 to 25.
    File perm(std::tmpfile(), &std::fclose);
    Section_Report_Streams.section = perm.get();
    d.grade = 2;
    d.omega = 2.5;
    Print_Check_Description(23, d, 0);
    Print_Check_Description(24, d, 0);
    Reset_Section_Report_Streams();
    const std::string p = Read_All(perm.get());
    EXPECT_NE(p.find("omega = 2.50\n"), std::string::npos);
    EXPECT_EQ(p.find("-Verfahren"), p.rfind("-Verfahren"));   // the buckling line of id 23 only
}

// The host's section through the hook, with and without its notch; the
// check flags of a real number; the deflection check of an id and part.
TEST(SectionTexts, HostSectionsFlagsAndDeflectionParts) {
    Reset_Section_Report_Streams();
    Section_Text_Hook = [](int key, void* out, void*, void*) {
        if (key != 3) return 0;
        auto& h = *static_cast<TimberHostSection*>(out);
        h.shape = 1;
        h.dims = {12, 24};
        h.notch_side = NOTCH_TOP;
        h.notch_depth = 4;
        return 1;
    };
    File a(std::tmpfile(), &std::fclose);
    Section_Report_Streams.section = a.get();
    Print_Section_Description_With_Notch(3, 0);
    Print_Section_Description_Of(4, 0);   // no answer: nothing
    const std::string notched = Read_All(a.get());
    EXPECT_EQ(notched.substr(0, notched.find('\n') + 1),
              "   Einkerbung:  e = 4.0 cm (oben),  Exzentrizit\xE4t der Normalkraft:  e\xCE\\z\xCEr = -2.00 cm\n");
    File b(std::tmpfile(), &std::fclose);
    Section_Report_Streams.section = b.get();
    Print_Section_Description_Of(3, 0);
    const std::string plain = Read_All(b.get());
    EXPECT_EQ(plain.substr(0, plain.find('\n') + 1), "   Rechteck:  b = 12.0 cm,  d = 24.0 cm\n");
    Reset_Section_Hooks();
    Reset_Section_Report_Streams();

    SectionCheckParams p;
    p.f_m_y_k = p.f_m_z_k = 24;
    p.f_c_0_k = 21;
    p.f_t_0_k = 14.5;
    p.f_v_k = 2.5;
    p.k_c_y = 0.5;
    const float dims[6] = {12, 24};
    SectionStressResult with_flags, direct;
    Check_Section_Stresses_With_Text_Flags({-100, 0, 0, 0, 5, 0}, p, 0.9999, nullptr, 1, dims, &with_flags);
    p.flags |= SCP_STABILITY_1;
    Calc_Section_Stresses({-100, 0, 0, 0, 5, 0}, p, nullptr, 1, dims, &direct);
    EXPECT_EQ(with_flags.eta_max, direct.eta_max);

    // Part C of DIN EN 1995-1-1 with a precamber of 1 cm: |w - 10 mm| / (L/300).
    DeflectionCheckParams d;
    d.flags = DEFL_SECOND_ONLY;
    d.l_1 = d.l_2 = 6.0;
    d.div_2 = {300, 250, 300};
    d.w_0_2 = 1.0;
    const double w[2] = {0, 25};
    DeflectionCheckResult r;
    EXPECT_EQ(Check_Deflections_Of_Check(222, 2, w, d, 0, &r), 8192);
    EXPECT_NEAR(r.eta_2, (25 - 10) / (6000.0 / 300), 1e-12);
    EXPECT_EQ(Check_Deflections_Of_Check(222, 1, w, d, 0, &r), 2048);
    EXPECT_NEAR(r.eta_2, 25 / (6000.0 / 250), 1e-12);
    EXPECT_EQ(Check_Deflections_Of_Check(999, 0, w, d, 0, &r), 0);
}

}  // namespace
