/*
 * Checks the steel grade tables of both codes, the fallback for unknown codes, the design
 * strengths and the registry of user grades. A grade code carries its table in the high half and
 * its index in the low half, and the lookups take that one integer. The expected rows are walked
 * once per table, while the other tests probe the edges: indices past the end, zero or null
 * arguments, and deleted grades. User grades outlive a single call, so the fixture empties them
 * around each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "steel/steel_grades.h"

namespace {

// fy_2 is a single value because both codes share the strength above t1, even where they differ
// below it, as with 235 and 240 against 215 for S235.
struct Expected {
    const char* name_en;
    const char* name_din;
    double fy_en, fy_din, fy_2, t1, fu;
};

// The 44 grades of the program's tables: name in each table, yield strength
// for t <= t1 under each code, above t1, and tensile strength.
const Expected kGrades[] = {
    {"S235JR (St37-2)", "S235JR (St37-2)", 235, 240, 215, 40, 360},
    {"S235JRG1 (USt37-2)", "S235JRG1 (USt37-2)", 235, 240, 215, 40, 360},
    {"S235JRG2 (RSt37-2)", "S235JRG2 (RSt37-2)", 235, 240, 215, 40, 360},
    {"S235J0 (St37-3)", "S235J0 (St37-3)", 235, 240, 215, 40, 360},
    {"S355J0 (St52-3)", "S355J0 (St52-3)", 355, 360, 335, 40, 490},
    {"S235", "S235 (St37)", 235, 240, 215, 40, 360},
    {"S275", "S275 (St44)", 275, 275, 255, 40, 410},
    {"S355", "S355 (St52)", 355, 360, 335, 40, 490},
    {"S275 N/NL", "S275 N/NL", 275, 275, 255, 40, 370},
    {"S275 M/ML", "S275 M/ML", 275, 275, 255, 40, 370},
    {"S355 N/NL", "S355 N/NL", 355, 360, 335, 40, 470},
    {"S355 M/ML", "S355 M/ML", 355, 360, 335, 40, 450},
    {"S460 N/NL", "S460 N/NL", 460, 460, 430, 40, 550},
    {"S460 M/ML", "S460 M/ML", 460, 460, 430, 40, 530},
    {"S 240 GP", "S 240 GP", 240, 240, 215, 40, 340},
    {"S 270 GP", "S 270 GP", 270, 270, 250, 40, 410},
    {"S 320 GP", "S 320 GP", 320, 320, 295, 40, 440},
    {"S 355 GP", "S 355 GP", 355, 355, 330, 40, 480},
    {"S 390 GP", "S 390 GP", 390, 390, 365, 40, 490},
    {"S 430 GP", "S 430 GP", 430, 430, 400, 40, 510},
    {"St Sp 460", "St Sp 460", 460, 460, 430, 40, 550},
    {"St Sp 500", "St Sp 500", 500, 500, 460, 40, 590},
    {"FK 3.6", "FK 3.6", 180, 180, 180, 80, 300},
    {"FK 4.6", "FK 4.6", 240, 240, 240, 80, 400},
    {"FK 4.8", "FK 4.8", 320, 320, 320, 80, 400},
    {"FK 5.6", "FK 5.6", 300, 300, 300, 80, 500},
    {"FK 5.8", "FK 5.8", 400, 400, 400, 80, 500},
    {"FK 8.8", "FK 8.8", 640, 640, 640, 80, 800},
    {"FK 10.9", "FK 10.9", 900, 900, 900, 80, 1000},
    {"S235 (1052)", "S235 (1052)", 240, 240, 215, 40, 360},
    {"S275 (1052)", "S275 (1052)", 275, 275, 255, 40, 430},
    {"S355 (1052)", "S355 (1052)", 360, 360, 335, 40, 510},
    {"S450", "S450", 440, 440, 410, 40, 550},
    {"S420 N/NL", "S420 N/NL", 420, 420, 390, 40, 520},
    {"S420 M/ML", "S420 M/ML", 420, 420, 390, 40, 520},
    {"S220GD", "S220GD", 220, 220, 220, 40, 300},
    {"S250GD", "S250GD", 250, 250, 250, 40, 330},
    {"S280GD", "S280GD", 280, 280, 280, 40, 360},
    {"S320GD", "S320GD", 320, 320, 320, 40, 390},
    {"S350GD", "S350GD", 350, 350, 350, 40, 420},
    {"S390GD", "S390GD", 390, 390, 390, 40, 460},
    {"S420GD", "S420GD", 420, 420, 420, 40, 480},
    {"S450GD", "S450GD", 450, 450, 450, 40, 510},
    {"S550GD", "S550GD", 550, 550, 550, 40, 560},
};

// A bare index selects the DIN table, so the same index with and without this wrapper compares the
// two codes.
constexpr int En(int index) { return (STEEL_GRADE_TABLE_EN << 16) | index; }

// Clearing on both sides keeps a grade defined by one test from turning up in another, whatever
// order they run in.
class SteelGrades : public ::testing::Test {
protected:
    void SetUp() override { Clear_User_Steel_Grades(); }
    void TearDown() override { Clear_User_Steel_Grades(); }
};

TEST_F(SteelGrades, TheFortyFourGradesOfBothCodes) {
    // The loop below indexes kGrades up to kSteelGradeCount, so a grade added to the program
    // without a row here stops the build rather than reading past the array.
    static_assert(std::size(kGrades) == kSteelGradeCount);
    for (int i = 0; i < kSteelGradeCount; ++i) {
        const Expected& e = kGrades[i];
        SCOPED_TRACE(e.name_en);
        const SteelGrade& en = Get_Steel_Grade(En(i));
        const SteelGrade& din = Get_Steel_Grade(i);
        EXPECT_EQ(en.name, e.name_en);
        EXPECT_EQ(din.name, e.name_din);
        // The record holds the bare index, without the table half used to look it up.
        EXPECT_EQ(en.code, i);
        EXPECT_DOUBLE_EQ(Get_Steel_Grade_Fy(En(i), e.t1), e.fy_en);
        EXPECT_DOUBLE_EQ(Get_Steel_Grade_Fy(i, e.t1), e.fy_din);
        // The thickness limit itself still belongs to the thinner range: S355 gives 355 at 40 mm
        // and 335 at 40.5 mm. Rows with equal strengths, such as the FK and GD grades, cannot show
        // this step.
        EXPECT_DOUBLE_EQ(Get_Steel_Grade_Fy(En(i), e.t1 + 0.5), e.fy_2);
        EXPECT_DOUBLE_EQ(Get_Steel_Grade_Fy(i, e.t1 + 0.5), e.fy_2);
        EXPECT_DOUBLE_EQ(en.fu, e.fu);
        EXPECT_DOUBLE_EQ(din.fu, e.fu);
        EXPECT_DOUBLE_EQ(en.E, 210000);
        EXPECT_DOUBLE_EQ(din.G, 81000);
    }
}

TEST_F(SteelGrades, UnknownCodesGiveTheDefaultRecord) {
    EXPECT_EQ(Get_Steel_Grade_Name(En(5)), "S235");
    EXPECT_EQ(Get_Steel_Grade_Name(5), "S235 (St37)");
    // Index 44 is the first one past the table. The fallback keeps the table's own default
    // strength, 240 for DIN and 235 for EN, so an unknown grade still yields a usable number and
    // is recognised by its name or by code 44.
    EXPECT_EQ(Get_Steel_Grade_Name(44), "?????");
    EXPECT_DOUBLE_EQ(Get_Steel_Grade_Fy(44, 10), 240);
    EXPECT_DOUBLE_EQ(Get_Steel_Grade_Fy(En(44), 10), 235);
    EXPECT_EQ(Get_Steel_Grade(En(100)).code, 44);
    // The user bit is set but no grade 3 has been defined, since the fixture starts empty.
    EXPECT_EQ(Get_Steel_Grade_Name(STEEL_GRADE_USER | 3), "?????");
    double g = 0;
    EXPECT_DOUBLE_EQ(Get_Steel_Grade_Moduli(7, &g), 210000);
    EXPECT_DOUBLE_EQ(g, 81000);
}

TEST_F(SteelGrades, DesignStrengths) {
    double out[4] = {};
    EXPECT_EQ(Get_Steel_Grade_Design_Strengths(En(7), 20, 1.1, out), 1);
    EXPECT_NEAR(out[0], 355 / 1.1, 1e-9);
    EXPECT_NEAR(out[0], 322.73, 5e-3);
    // The shear value is the design strength divided by sqrt 3: 355 / 1.1 = 322.73, and 322.73 /
    // 1.732 = 186.33.
    EXPECT_NEAR(out[2], 186.33, 5e-3);
    // A zero partial factor is no error: the call still returns 1 and the last value is 0. The
    // return value 0 is kept for an unknown index or a missing output array.
    EXPECT_EQ(Get_Steel_Grade_Design_Strengths(En(7), 20, 0, out), 1);
    EXPECT_DOUBLE_EQ(out[3], 0);
    EXPECT_EQ(Get_Steel_Grade_Design_Strengths(50, 20, 1.1, out), 0);
    EXPECT_EQ(Get_Steel_Grade_Design_Strengths(7, 20, 1.1, nullptr), 0);
}

TEST_F(SteelGrades, UserGrades) {
    SteelGrade g;
    g.code = 3;
    g.name = "S690QL";
    g.fy_1 = 690;
    g.fy_2 = 650;
    g.t1 = 50;
    g.fu = 770;
    const int code = Define_User_Steel_Grade(g);
    // The returned code is the grade's own number 3 combined with the user bit, and defining
    // number 3 again therefore yields the same code.
    EXPECT_EQ(code, 0x8003);
    g.fu = 800;
    EXPECT_EQ(Define_User_Steel_Grade(g), code);  // replaced, not added
    EXPECT_EQ(Get_User_Steel_Grade_Count(), 1);
    EXPECT_DOUBLE_EQ(Get_Steel_Grade(code).fu, 800);
    // 60 mm lies above this grade's t1 of 50 mm, so the lower strength 650 applies.
    EXPECT_DOUBLE_EQ(Get_Steel_Grade_Fy(code, 60), 650);
    std::vector<std::string> list;
    const int codes[] = {0, code, 7};
    // The result is the position of the selected code in the list, here 1 because the user grade
    // stands second.
    EXPECT_EQ(Fill_Steel_Grade_Stringlist(list, codes, code), 1);
    EXPECT_EQ(list[1], "S690QL");
    EXPECT_EQ(Delete_User_Steel_Grade(code), 1);
    EXPECT_EQ(Delete_User_Steel_Grade(code), 0);
    // Once deleted, the code falls back to the default record, and the table half still decides
    // which one: with the EN table the strength is 235.
    EXPECT_EQ(Get_Steel_Grade_Name(code | (STEEL_GRADE_TABLE_EN << 16)), "?????");
    EXPECT_DOUBLE_EQ(Get_Steel_Grade(code | (STEEL_GRADE_TABLE_EN << 16)).fy_1, 235);
    EXPECT_EQ(Get_User_Steel_Grade(5).name, "?????");
}

}  // namespace
