// The steel check by partial internal forces of a welded I-section: limit
// moment and utilisation against the plastic moment of the three plates, the
// reason lines when the method gives no utilisation, and the method line of
// the plastic limit state with its tolerance.
#include "steel/steel_section_check.h"

#include "materials/alu_alloys.h"
#include "sections/profile_table.h"
#include "sections/simple_shapes.h"
#include "steel/plate_models.h"
#include "steel/steel_check_texts.h"
#include "steel/steel_section_values.h"
#include "combination/nchw_payloads.h"
#include "steel_data_fixture.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Welded I of S235: h 30, b 15, web 0.71, flanges 1.07 cm, checked under
// DIN EN 1993 by partial internal forces (method 3 in the high half).
constexpr double h = 30, bf = 15, s = 0.71, tf = 1.07;

class IPartialCheck : public SteelDataTest {
protected:
    void SetUp() override {
        SteelDataTest::SetUp();
        Reset_Steel_Check_Settings();
        d.kind = 1;
        d.grade = 5;
        const float dims[4] = {static_cast<float>(h), static_cast<float>(bf), static_cast<float>(s),
                               static_cast<float>(tf)};
        std::copy(dims, dims + 4, q.values.begin() + kRequestDimsField);
        ASSERT_EQ(Prepare_Tsv_Plate_Model(1, &d, &q, &name), 3);
        q.values[SCR_OPTION_WORDS] = static_cast<float>(3 << 16);
        q.values[SCR_ALPHA_PL] = q.values[SCR_ALPHA_PL + 1] = 0;
    }
    void TearDown() override {
        Steel_Check_Report_Stream = nullptr;
        SteelDataTest::TearDown();
    }
    SteelSectionDescription d;
    SteelSectionRequest q;
    SteelSectionName name = "    ";
    const SteelCheckNorm en{1, 0};
};

TEST_F(IPartialCheck, PureBendingAgainstThePlasticMoment) {
    ASSERT_EQ(Get_Steel_Check_Mask(&en, d, name, q, 0) & SCM_I_PARTIAL, SCM_I_PARTIAL);
    // W_pl of the plates: flanges b t at +-(h - t)/2, web of depth h - 2t.
    const double Wpl = bf * tf * (h - tf) + s * (h - 2 * tf) * (h - 2 * tf) / 4;
    const double Mpl = 23.5 * Wpl / 100;  // kNm
    for (double My : {80.0, -80.0}) {
        SCOPED_TRACE(My);
        SteelCheckResult r{};
        const unsigned word = Check_Steel_Section(&en, SteelForces{0, 0, 0, 0, My, 0, 0, 0}, d, name, q, 1.0, &r, 0, 0);
        EXPECT_EQ(word & STEEL_CHECK_FAILED, 0u);
        EXPECT_EQ(word & 0x4800u, 0x4800u);
        EXPECT_NEAR(r[5], Mpl, 0.005 * Mpl);
        EXPECT_NEAR(r[8], 80 / Mpl, 0.005 * 80 / Mpl);
        EXPECT_EQ(Last_I_Partial_Result.flags & TSV_RF_U_VALID, TSV_RF_U_VALID);
    }
}

TEST_F(IPartialCheck, ShearBeyondTheWebNamesTheShearAsReason) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> check(std::tmpfile(), &std::fclose);
    Steel_Check_Report_Stream = check.get();
    Steel_Check_Indent = "   ";
    // V_pl of the web (h - 2t) s f_y / sqrt 3: the load factor of the shear alone.
    const double Vpl = (h - 2 * tf) * s * 23.5 / std::sqrt(3.0);
    SteelCheckResult r{};
    const unsigned word = Check_Steel_Section(&en, SteelForces{0, 0, 400, 0, 10, 0, 0, 0}, d, name, q, 1.0, &r, 0, 0);
    EXPECT_EQ(word, 0x4F00u);
    EXPECT_NEAR(r[8], 400 / Vpl, 0.005 * 400 / Vpl);
    const std::string text = Read_All(check.get());
    const std::string reason =
        "   \xCE" "bDie Schubspannungen k\x94nnen vom Querschnitt nicht aufgenommen werden !!!\xCEr\n";
    ASSERT_GE(text.size(), reason.size());
    EXPECT_EQ(text.substr(text.size() - reason.size()), reason);
    EXPECT_EQ(text.find("elastisch"), std::string::npos);
    // Within the shear capacity the method's lines end the text.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> other(std::tmpfile(), &std::fclose);
    Steel_Check_Report_Stream = other.get();
    Check_Steel_Section(&en, SteelForces{0, 0, 100, 0, 10, 0, 0, 0}, d, name, q, 1.0, &r, 0, 0);
    EXPECT_EQ(Read_All(other.get()).find("nicht aufgenommen"), std::string::npos);
}

// Key 11: the welded I of the fixture through the section-text hook.
SteelSectionDescription Hooked_Description;
SteelSectionRequest Hooked_Request;
int Hooked_I(int key, void* dp, void* qp, void* np) {
    if (key != 11) return 0;
    *static_cast<SteelSectionDescription*>(dp) = Hooked_Description;
    *static_cast<SteelSectionRequest*>(qp) = Hooked_Request;
    *static_cast<SteelSectionName*>(np) = "    ";
    return 1;
}

TEST_F(IPartialCheck, MethodLineNamesThePlasticForcesOfThePlates) {
    Hooked_Description = d;
    Hooked_Request = q;
    Section_Text_Hook = &Hooked_I;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> section(std::tmpfile(), &std::fclose);
    Section_Report_Stream = section.get();
    NchwItemTable check;
    check.owner_kind = 211;
    check.doubles = {1.1};
    Write_Steel_Check_Method_Text(11, &check, 0);
    Section_Report_Stream = nullptr;
    Reset_Section_Hooks();
    // N_pl = A f_y / gamma_M per plate: flanges b t, web (h - 2t) s; S235.
    const double fyd = 235 / 1.1;
    char forces[160];
    std::snprintf(forces, sizeof forces,
                  "N\xCE\\pl,o\xCEr = %.2f kN,  N\xCE\\pl,s\xCEr = %.2f kN,  N\xCE\\pl,u\xCEr = %.2f kN\n",
                  bf * tf * fyd / 10, (h - 2 * tf) * s * fyd / 10, bf * tf * fyd / 10);
    EXPECT_EQ(Read_All(section.get()),
              std::string("   Plastischer Querschnittsnachweis: Teilschnittgr\x94\xE1" "enverfahren mit Umlagerung,  "
                          "\xC0\xCE\\M\xCEr = 1.10,  f\xCE\\y,d\xCEr = 213.6 MN/m\xCE/2\xCEr\n"
                          "    Plastische Grenzkr\x84" "fte:  ") +
                  forces +
                  "    Faktoren der Biegemomente wegen der Begrenzung nach El. 755:  1.000, 1.000\n"
                  "   keine Grenzwerte grenz (c/t)\n");
}

TEST(IPartialReason, FirstMissingStepNamesTheReason) {
    const std::string in = "   ";
    struct Row {
        int rc, flags, kind;
        const char* line;
    };
    const Row rows[] = {
        {0, 0x1F, 3, "   \xCE" "bUnbekannter Fehler\xCEr in Teilschnittgr\x94\xE1" "enverfahren !!!\n"},
        {1, 0x0, 3, "   \xCE" "bDer Querschnitt kann nicht nachgewiesen werden !!!\xCEr\n"},
        {1, 0x10, 3, "   \xCE" "bDie Schubspannungen k\x94nnen vom Querschnitt nicht aufgenommen werden !!!\xCEr\n"},
        {1, 0x11, 3,
         "   \xCE" "bDie Gurtbiegemomente k\x94nnen vom Querschnitt (mit Schub) nicht aufgenommen werden !!!\xCEr\n"},
        {1, 0x11, 14, "   \xCE" "bDie Biegemomente k\x94nnen vom Querschnitt (mit Schub) nicht aufgenommen werden !!!\xCEr\n"},
        {1, 0x13, 3,
         "   \xCE" "bDie Normalkraft kann vom Querschnitt (mit Schub und Gurtbiegung) nicht aufgenommen werden "
         "!!!\xCEr\n"},
        {1, 0x17, 2,
         "   \xCE" "bDas y-Moment kann vom Querschnitt (mit Schub, Gurtbiegung und Normalkraft) nicht aufgenommen "
         "werden !!!\xCEr\n"},
        {1, 0x1F, 3, "   \xCE" "bUnbekannter Fehler\xCEr in Teilschnittgr\x94\xE1" "enverfahren !!!\n"},
    };
    for (const Row& row : rows) EXPECT_EQ(I_Partial_Reason_Line(row.rc, row.flags, row.kind, in), row.line) << row.flags;
}

// Key 9: a flat bar 20 x 1 cm of S235 checked under DIN 18800 by the plastic
// limit state; the shape word's bit 1 switches the shear iteration off.
int Limit_State_Bar(int key, void* dp, void* qp, void* np) {
    if (key != 9 && key != 10) return 0;
    auto& desc = *static_cast<SteelSectionDescription*>(dp);
    auto& req = *static_cast<SteelSectionRequest*>(qp);
    desc = SteelSectionDescription{};
    desc.kind = SECTION_KIND_FLAT;
    desc.grade = 5;
    req = SteelSectionRequest{};
    req.values[20] = 20;
    req.values[21] = 1;
    req.values[SCR_OPTION_WORDS] = 4;
    req.shape_word = 0x1000000 | (key == 10 ? 0x2 : 0);
    req.extension[2] = 0.0025f;
    *static_cast<SteelSectionName*>(np) = "";
    return 1;
}

TEST(LimitStateMethodLine, ToleranceOfTheShearIteration) {
    Reset_Steel_Check_Settings();
    Invalidate_Steel_Section_Cache();
    Section_Text_Hook = &Limit_State_Bar;
    NchwItemTable din;
    din.doubles = {1.1};
    const std::string tail = ",  \xC0\xCE\\M\xCEr = 1.10,  f\xCE\\y,d\xCEr = 218.2 MN/m\xCE/2\xCEr\n"
                             "    Keine Begrenzung der Grenzbiegemomente nach Element 755.\n"
                             "   keine Grenzwerte grenz (b/t)\n";
    for (int key : {9, 10}) {
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> section(std::tmpfile(), &std::fclose);
        Section_Report_Stream = section.get();
        Write_Steel_Check_Method_Text(key, &din, 0);
        // f_y,d = 240 / 1.1 under DIN 18800.
        EXPECT_EQ(Read_All(section.get()),
                  std::string("   Plastischer Querschnittsnachweis: Dehnungsiteration") +
                      (key == 9 ? ", Iteration der Schubausnutzung (tol = 0.0025)"
                                : ", ohne Iteration der Schubausnutzung") +
                      tail);
    }
    Section_Report_Stream = nullptr;
    Reset_Section_Hooks();
    Invalidate_Steel_Section_Cache();
}

// The same welded I in aluminium, checked elastically with c/t classification
// under DIN EN 1999-1-1 Table 6.2 (welded rows, class 3 for the elastic
// check). The limits are beta_3 e, divided by 0.7 + 0.3 psi where the stress
// varies, with e = sqrt(250 / f_0); the welded rows give beta_3 = 18
// (internal) and 5 (outstand) for buckling class A, 15 and 4 for class B. The
// same plates under the same moment therefore differ between an alloy of
// class B (3004 H14) and one of class A (6061 T6) by (18/15, 5/4) times
// e_A / e_B, whatever their c/t and stress ratio.
TEST_F(IPartialCheck, AluminiumPlatesTakeTheLimitsOfTheAlloysBucklingClass) {
    const SteelCheckNorm alu{2, 0};
    q.values[SCR_OPTION_WORDS] = static_cast<float>(2 << 16);      // elastic checks only
    q.values[SCR_OPTION_WORDS + 1] = static_cast<float>(1 << 16);  // c/t classification
    q.values[SCR_OPTION_WORDS + 2] = static_cast<float>(1 << 16);  // normal stress
    auto check = [&](unsigned alloy) {
        d.grade = static_cast<int>(alloy);
        Invalidate_Steel_Section_Cache();
        SteelCheckResult r{};
        const unsigned word = Check_Steel_Section(&alu, SteelForces{0, 0, 0, 0, 20, 0, 0, 0}, d, name, q, 1.1, &r, 0, 0);
        EXPECT_EQ(word & STEEL_CHECK_FAILED, 0u);
        EXPECT_TRUE(word & STEEL_CHECK_CT);
        return r;
    };
    const unsigned class_a = 37, class_b = 0;
    ASSERT_EQ(Is_Alu_Buckling_Class_B(class_a), 0);
    ASSERT_EQ(Is_Alu_Buckling_Class_B(class_b), 1);
    const SteelCheckResult a = check(class_a), b = check(class_b);
    ASSERT_GT(a[6], 0);
    ASSERT_GT(a[7], 0);
    const double e_ratio = std::sqrt(Get_Alu_Proof_Strength(class_b) / Get_Alu_Proof_Strength(class_a));
    EXPECT_NEAR(b[6] / a[6], 18.0 / 15.0 * e_ratio, 1e-9);
    EXPECT_NEAR(b[7] / a[7], 5.0 / 4.0 * e_ratio, 1e-9);
}

}  // namespace
