// Concrete and reinforcing-steel grades against DIN 1045-1:2008 (Tables 9,
// 10, 11 and the formulas of 9.1.3 and 9.1.4), DIN 1045 (7.88), the stored
// form and the choice lists.

#include "concrete/concrete_grades.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "base/message_sink.h"
#include "base/versioned_files.h"
#include "platform/codepage.h"
#include "support/test_folder.h"

namespace {

// DIN 1045-1 (9.1.3): Ecm = αi·E0, E0 = 9500·(fck + 8)^(1/3) N/mm²,
// αi = 0.8 + 0.2·fcm/88 ≤ 1.0 (with fcm = fck + 8).
double ecm_din(double fck_mpa) {
    // Strengths go in and the modulus comes out in N/mm², while the grades store kN/m², so the
    // tests divide Ecm by 1000 before comparing. For fck = 30: fcm = 38, αi = 0.886, E0 = 31 939,
    // which gives about 28 309 N/mm².
    const double fcm = fck_mpa + 8;
    return std::min(1.0, 0.8 + 0.2 * fcm / 88) * 9500 * std::cbrt(fcm);
}

TEST(ConcreteGrades, ModulusAndStrainsOfTheNormalAndLightweightTables) {
    ConcreteGrade c;
    Init_Concrete_Grade(c, 4, 0, 1800);   // C30/37; a normal-weight grade always weighs 2200
    EXPECT_EQ(c.name, "C30/37");
    EXPECT_DOUBLE_EQ(c.fck, 30000);
    EXPECT_NEAR(c.Ecm / 1000, ecm_din(30), 1e-6);
    EXPECT_NEAR(c.Ecm, 28309361, 5);        // Table 9 gives 28 300 N/mm²
    EXPECT_DOUBLE_EQ(c.density, 2200);
    EXPECT_DOUBLE_EQ(c.eps_c1, -0.0023);
    EXPECT_DOUBLE_EQ(c.alpha, 0.85);

    ConcreteGrade lc;
    Init_Concrete_Grade(lc, 2, 1, 1600);  // LC20/22 at ρ = 1600 kg/m³: Elcm = E·(ρ/2200)²
    EXPECT_EQ(lc.name, "LC20/22");
    EXPECT_NEAR(lc.Ecm, ecm_din(20) * 1000 * std::pow(1600.0 / 2200, 2), 1);
    // By hand: fcm = 28 gives αi = 0.8636 and E = 24 914 N/mm²; the density factor (1600/2200)² =
    // 0.5289 brings that down to 13 178 N/mm².
    EXPECT_NEAR(lc.Ecm, 13177564, 5);
    EXPECT_DOUBLE_EQ(lc.alpha, 0.80);
    // εlc1 = −1.2·flcm / Elc0 (without the density factor): here −0.00106.
    EXPECT_NEAR(lc.eps_c1, -1.2 * 28 / (9500 * std::cbrt(28.0)), 1e-12);

    ConcreteGrade hs;
    // With fck = 80, fcm is exactly 88, the strength at which αi reaches its upper limit, so E0
    // remains without a reduction.
    Init_Concrete_Grade(hs, 12, 0, 2200);  // C80/95: αi = 1.0
    EXPECT_NEAR(hs.Ecm / 1000, 9500 * std::cbrt(88.0), 1e-6);
}

TEST(ConcreteGrades, DerivedValues) {
    double e1 = 0, e1u = 0;
    // 22 500 kN/m² lies midway between C20/25 and C25/30, so the expected strain is the mean of
    // −0.0021 and −0.0022.
    Interpolate_Concrete_Strains(22500, e1, e1u);
    EXPECT_NEAR(e1, -0.00215, 1e-12);
    EXPECT_NEAR(e1u, -0.0035, 1e-12);
    // Strengths outside the table are not extrapolated: 5000 gets the strain of the lowest grade,
    // 120 000 that of the highest.
    Interpolate_Concrete_Strains(5000, e1, e1u);
    EXPECT_DOUBLE_EQ(e1, -0.0018);
    Interpolate_Concrete_Strains(120000, e1, e1u);
    EXPECT_DOUBLE_EQ(e1, -0.003);
    EXPECT_DOUBLE_EQ(e1u, -0.003);

    // fctm = 0.30·fck^(2/3) up to C50/60, 2.12·ln(1 + fcm/10) above (Table 9).
    EXPECT_DOUBLE_EQ(Concrete_Tensile_Mean(30000, 2200), 2900);
    // The mean strength is rounded to 0.1 N/mm², hence 21.2 in place of 2.12 inside the rounding:
    // 21.2·ln 7.8 = 43.55, rounded to 44, gives 4400 kN/m².
    EXPECT_NEAR(Concrete_Tensile_Mean(60000, 2200), 1000 * std::round(21.2 * std::log(1 + 6.8)) / 10, 1e-9);
    // The lower value is taken from the rounded mean: 0.7·2900 = 2030 kN/m².
    EXPECT_NEAR(Concrete_Tensile_Lower(30000, 2200), 0.7 * 2900, 1e-9);
    // Lightweight: η1 = 0.40 + 0.60·ρ/2200.
    EXPECT_NEAR(Concrete_Tensile_Mean(30000, 1650), 2900 * (0.4 + 0.6 * 1650 / 2200), 1e-9);

    // γc' = 1/(1.1 − fck/500) ≥ 1 from C55/67 on.
    EXPECT_NEAR(Concrete_Gamma(60000, 0), 1.5 / (1.1 - 0.12), 1e-12);
    EXPECT_NEAR(Concrete_Gamma(60000, 0), 1.5306, 1e-4);
    // At fck = 40 the term 1/(1.1 − 0.08) is 0.98, below 1, so the plain factor stays. The second
    // argument selects that factor, and the same number means different things for concrete and
    // steel: 1 gives 1.3 here but 1.0 in Steel_Gamma.
    EXPECT_DOUBLE_EQ(Concrete_Gamma(40000, 0), 1.5);
    EXPECT_DOUBLE_EQ(Concrete_Gamma(40000, 1), 1.3);
    EXPECT_DOUBLE_EQ(Concrete_Gamma(40000, 4), 1.0);
    EXPECT_DOUBLE_EQ(Steel_Gamma(1), 1.0);
    EXPECT_DOUBLE_EQ(Steel_Gamma(0), 1.15);

    // βcc(t) = exp(s·(1 − √(28/t))).
    EXPECT_DOUBLE_EQ(Strength_Development(28, 2), 1);
    EXPECT_DOUBLE_EQ(Strength_Development(1, 1), 1);
    // √(28/7) = 2, so the exponent is −0.38 and about 68 % of the 28-day strength is reached;
    // class 1 stands for s = 0.38.
    EXPECT_NEAR(Strength_Development(7, 1), std::exp(0.38 * (1 - 2.0)), 1e-12);
    // A third argument this close to zero yields 0 instead of a huge quotient; the ordinary case
    // below equals −2·3/4.
    EXPECT_DOUBLE_EQ(Stress_Ratio_Term(2, 3, 0.000001), 0);
    EXPECT_DOUBLE_EQ(Stress_Ratio_Term(2, 3, 4), -1.5);
}

TEST(ConcreteGrades, ReinforcingSteelClassesOfTable11) {
    ReinforcingSteelGrade a, b, ec2;
    Init_Steel_Grade(a, 0);
    Init_Steel_Grade(b, 1);
    Steel_Grade_Ec2(ec2, 1);
    EXPECT_EQ(a.name, "BSt 500 (A)");
    EXPECT_DOUBLE_EQ(a.ftk, 1.05 * 500000);
    EXPECT_DOUBLE_EQ(a.eps_uk, 0.025);
    // High ductility: (ft/fy)k ≥ 1.08, εuk ≥ 5 %.
    EXPECT_DOUBLE_EQ(b.ftk, 1.08 * 500000);
    EXPECT_DOUBLE_EQ(b.eps_uk, 0.05);
    EXPECT_EQ(ec2.name, "B500B");
    EXPECT_DOUBLE_EQ(b.Es, 200000000);

    ReinforcingSteelGrade old;
    Steel_Grade_From_Old(old, 0);
    EXPECT_EQ(old.name, "BSt 220/340 (nicht mehr genormt!)");
    EXPECT_DOUBLE_EQ(old.ftk, 340000);
    ReinforcingSteelGrade untouched = a;
    // An index outside the table leaves the grade as it was. Starting from a filled copy makes
    // that visible, since an empty grade would not show it.
    Init_Steel_Grade(untouched, 7);
    EXPECT_EQ(untouched.name, a.name);
}

TEST(ConcreteGrades, SupersededGradesAndTheirNewForm) {
    ConcreteGrade c;
    Concrete_Grade_From_Old(c, 1);   // B25: fck = 0.78125·βWN
    EXPECT_EQ(c.name, "B25 (nicht mehr genormt!)");
    // βWN is 25 000 kN/m² here, and 0.78125·25 000 = 19 531.25.
    EXPECT_DOUBLE_EQ(c.fck, 19531.25);
    EXPECT_DOUBLE_EQ(c.Ecm, 30000000);
    OldConcreteGrade o;
    Init_Old_Concrete_Grade(o, 9);   // above the table: B55
    EXPECT_EQ(o.name, "B55");
    EXPECT_DOUBLE_EQ(o.beta_R, 30000);

    // No user-defined grade in DIN 1045 (7.88): the user is told and the
    // call fails, the grade holds the substitute.
    Reset_Message_Sink();
    // The mode must be set before the calls below, so that their message goes to standard output,
    // where the capture picks it up.
    Set_Message_Mode(1);
    testing::internal::CaptureStdout();
    OldConcreteGrade free_grade;
    EXPECT_EQ(Define_Free_Old_Concrete(free_grade), 1);
    OldSteelGrade free_steel;
    EXPECT_EQ(Define_Free_Old_Steel(free_steel), 1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("nicht m"), std::string::npos);
    EXPECT_EQ(free_grade.name, "B25");
    EXPECT_EQ(free_steel.name, "BSt 500 S");
    // The message mode is shared state; without this reset it would carry over into later tests.
    Reset_Message_Sink();
}

TEST(ConcreteGrades, ChoiceListsKeysAndSeparators) {
    GradeChoiceList list;
    Build_Concrete_Grade_List(list, false, 1);
    EXPECT_EQ(list.count(), 5);
    // Building replaces the previous content: an empty mask leaves none of the five entries from
    // the call before.
    Build_Concrete_Grade_List(list, false, 0);
    EXPECT_EQ(list.count(), 0);
    Build_Concrete_Grade_List(list, true, 1 | 2 | 4 | 8);
    // 5 old, separator, 15 normal, separator, 11 lightweight, separator, "frei".
    ASSERT_EQ(list.count(), 5 + 1 + 15 + 1 + 11 + 1 + 1);
    EXPECT_TRUE(list.offers_alpha);
    EXPECT_EQ(list.entries[5].key, -1);
    EXPECT_EQ(list.entries[6].text, "C12/15");
    // Keys are not list positions. The 15 normal grades have keys 5 to 19 at positions 6 to 20,
    // and the separators shift the positions further.
    EXPECT_EQ(list.entries[6].key, 5);
    EXPECT_EQ(list.entries.back().key, 20);
    // Key 5 is both C12/15 and LC12/13: the flag mask tells them apart.
    EXPECT_EQ(Find_Grade_List_Entry(list, 5, 0), 6);
    EXPECT_EQ(list.entries[static_cast<std::size_t>(Find_Grade_List_Entry(list, 5, 2))].text, "LC12/13");
    // A key that is not found returns the entry count, one past the end, so a caller must check
    // the result before indexing with it.
    EXPECT_EQ(Find_Grade_List_Entry(list, 99, 0), list.count());
    int key = 0, flags = 0;
    Grade_List_Key(list, 21, key, flags);   // the separator before the lightweight grades
    EXPECT_EQ(key, 19);                     // moves back to C100/115
    // A position beyond the list gives key −1, the same key a separator carries.
    Grade_List_Key(list, 500, key, flags);
    EXPECT_EQ(key, -1);

    Build_Steel_Grade_List(list, 0);
    EXPECT_EQ(list.count(), 3);
    Build_Steel_Grade_List(list, 2);
    ASSERT_EQ(list.count(), 8);
    EXPECT_EQ(list.entries[4].text, "B500A");
    EXPECT_EQ(list.entries[7].key, 5);
    Free_Grade_List(list);
    EXPECT_EQ(list.count(), 0);
}

class GradeFileTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, and path is built from folder, so folder must
    // stay first.
    TestFolder folder;
    std::string path = folder / "grade.dat";
};

TEST_F(GradeFileTest, ConcreteAndSteelRoundTripInTheCurrentVersion) {
    ConcreteGrade c;
    Init_Concrete_Grade(c, 3, 1, 1800);
    // With the automatic modulus off, the value set by hand must survive. It is far from the
    // roughly 17 850 000 the formula gives for LC25/28 at 1800 kg/m³, so a recalculation on
    // reading would show.
    c.modulus_automatic = 0;
    c.Ecm = 12345600;
    ReinforcingSteelGrade s;
    Init_Steel_Grade(s, 1);
    {
        FILE* f = std::fopen(path.c_str(), "w");
        // The grade writers take no file argument; this call names the file they write to, so it
        // must come first. Reading works the same way.
        ASSERT_EQ(Begin_Write_Data(f, 1.0), 0);
        EXPECT_EQ(Write_Concrete_Grade(c), 0);
        EXPECT_EQ(Write_Steel_Grade(s), 0);
        std::fclose(f);
    }
    FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_EQ(Begin_Read_Data(f, 1.0), 0);
    ConcreteGrade c2;
    ReinforcingSteelGrade s2;
    // Records are read back in the order they were written, concrete before steel.
    EXPECT_EQ(Read_Concrete_Grade(c2), 0);
    EXPECT_EQ(Read_Steel_Grade(s2), 0);
    std::fclose(f);
    EXPECT_EQ(c2.name, "LC25/28");
    EXPECT_DOUBLE_EQ(c2.density, 1800);
    EXPECT_EQ(c2.modulus_automatic, 0);
    EXPECT_DOUBLE_EQ(c2.Ecm, 12345600);
    EXPECT_DOUBLE_EQ(c2.eps_c2u, c.eps_c2u);
    EXPECT_EQ(s2.name, s.name);
    EXPECT_DOUBLE_EQ(s2.ftk, s.ftk);
}

TEST_F(GradeFileTest, RecordsWithoutVersionLineEvenWithADigitFirstName) {
    // A record of version 0: no version line, no modulus fields. Its name
    // begins with a digit and must not be taken for a version.
    {
        FILE* f = std::fopen(path.c_str(), "w");
        // This first line is the version of the whole file, which Begin_Read_Data consumes; the
        // grade record after it has none of its own.
        std::fputs(" 1.000000  # Datenversionsnummer\n", f);
        std::fputs(" 30er  3.000000e+04  8.500000e-01 -2.000000e-03 -3.500000e-03  2.000000e+00  0  "
                   "1.700000e+03  0.000000e+00 \n",
                   f);
        std::fclose(f);
    }
    FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_EQ(Begin_Read_Data(f, 1.0), 0);
    ConcreteGrade c;
    EXPECT_EQ(Read_Concrete_Grade(c), 0);
    std::fclose(f);
    EXPECT_EQ(c.name, "30er");
    EXPECT_DOUBLE_EQ(c.fck, 30000);
    // The record itself holds 1700; for a normal-weight grade the reader puts 2200 in its place.
    EXPECT_DOUBLE_EQ(c.density, 2200);   // normal-weight
    // The modulus fields are absent from this record, so the reader switches to the automatic
    // modulus and derives Ecm from fck.
    EXPECT_EQ(c.modulus_automatic, 1);
    EXPECT_NEAR(c.Ecm / 1000, ecm_din(30), 1e-6);
}

TEST_F(GradeFileTest, NewerAndBrokenRecordsFail) {
    {
        FILE* f = std::fopen(path.c_str(), "w");
        // The file version is accepted, so Begin_Read_Data succeeds; the record's own version 1.5
        // is what makes the grade reader fail.
        std::fputs(" 1.000000  # Datenversionsnummer\n 1.500000 # Strukturversionsnummer\n C30/37 \n", f);
        std::fclose(f);
    }
    FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_EQ(Begin_Read_Data(f, 1.0), 0);
    Reset_Message_Sink();
    Set_Message_Mode(1);
    testing::internal::CaptureStdout();
    ConcreteGrade c;
    EXPECT_EQ(Read_Concrete_Grade(c), 1);
    // The text is dropped, but the capture has to be ended, as only one may be active at a time.
    testing::internal::GetCapturedStdout();
    std::fclose(f);
    Reset_Message_Sink();

    {
        FILE* g = std::fopen(path.c_str(), "w");
        // Here the name and the first number are readable, and the read fails at the x, where
        // another number is due.
        std::fputs(" 1.000000  # Datenversionsnummer\n 1.200000 # Strukturversionsnummer\n C30/37 3e4 x\n", g);
        std::fclose(g);
    }
    f = std::fopen(path.c_str(), "r");
    ASSERT_EQ(Begin_Read_Data(f, 1.0), 0);
    EXPECT_EQ(Read_Concrete_Grade(c), 1);
    std::fclose(f);
}

}  // namespace
