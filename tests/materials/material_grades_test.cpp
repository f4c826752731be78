/*
 * Checks the timber grade tables and the numeric grade codes. Value fetches one characteristic
 * figure through the accessors, and the spot table compares it with the figures of the standards
 * under either design code. The other tests cover ratios that hold over whole tables, index ranges
 * that depend on the code in force, and the two-way mapping between group, index and coded grade.
 * The accessors read a shared design code setting, so the tests of TimberGrades keep a DesignCode
 * object in scope around their lookups.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "material_test_util.h"
#include "materials/material_accessors.h"
#include "materials/material_keys.h"

namespace {

// Selects the figure Value returns. Ft0 and Ft90 come from the same output of the strength
// accessor and differ in the mode passed to it.
enum class Prop { Fm, Ft0, Ft90, Fc0, Fc90, Fv, E0, E90, G, Rho, E05, G05 };

// Characteristic value of a key through the accessors, in N/mm2 (kg/m3).
double Value(int type, int grade, Prop p) {
    // NaN as the start value makes an output that was left unwritten fail the comparison, because
    // no difference from NaN lies within a tolerance.
    double fm = NAN, ft = NAN, fc = NAN, fv = NAN, fc90 = NAN, e = NAN, g = NAN, v = NAN;
    // Mode 7 yields the tension strength across the grain, mode 6 the one along it. The other
    // properties are read with mode 6 as well.
    const int mode = p == Prop::Ft90 ? 7 : 6;
    // Deep sections: no size factor.
    EXPECT_EQ(Get_Material_Strength(type, grade, 2, mode, 100, 700, &fm, &ft, &fc, &fv, &fc90, nullptr), 1);
    // The strength lookup above has already run for stiffness and density too, so a row for E0
    // also requires that the strength call accepts its type and grade. Strengths and stiffnesses
    // arrive a thousand times larger than in the standards (24000 for C24 becomes 24), while
    // density is returned as it comes.
    switch (p) {
        case Prop::Fm: return fm / 1000;
        case Prop::Ft0: case Prop::Ft90: return ft / 1000;
        case Prop::Fc0: return fc / 1000;
        case Prop::Fc90: return fc90 / 1000;
        case Prop::Fv: return fv / 1000;
        // The four outputs of the stiffness accessor are E, G, E05 and G05, in that order. Those
        // not wanted are passed as null.
        case Prop::E0: Get_Material_Stiffness(type, grade, 6, 0, &e, nullptr, nullptr, nullptr); return e / 1000;
        case Prop::G: Get_Material_Stiffness(type, grade, 6, 0, nullptr, &g, nullptr, nullptr); return g / 1000;
        case Prop::E05: Get_Material_Stiffness(type, grade, 6, 0, nullptr, nullptr, &v, nullptr); return v / 1000;
        case Prop::G05: Get_Material_Stiffness(type, grade, 6, 0, nullptr, nullptr, nullptr, &v); return v / 1000;
        case Prop::E90: Get_Material_E90(type, grade, &v); return v / 1000;
        case Prop::Rho: Get_Material_Density(type, grade, 0, &v, nullptr); return v;
    }
    // Reached when p matches no enumerator; the NaN then fails the caller's comparison.
    return NAN;
}

// One expected figure: ec5 picks the design code, type and grade are the accessor indexes, and
// source is printed when the row fails.
struct Spot {
    bool ec5;
    int type, grade;
    Prop prop;
    double expected;
    const char* source;
};

// The grade index depends on the design code: hardwood D30 is index 2 under EN 338 but index 0
// under DIN 1052. Type 3 keeps its index but changes its figures, GL24h having fv 2.7 in one and
// 2.5 in the other, while type 2 gives the same GL24h under both.
TEST(TimberGrades, SpotValuesAgainstTheStandards) {
    const Spot cases[] = {
        {true, 0, 5, Prop::Fm, 24, "EN 338:2016 Tab. 1 C24"},
        {true, 0, 5, Prop::Ft0, 14.5, "EN 338:2016 C24"},
        {true, 0, 5, Prop::Fc0, 21, "EN 338:2016 C24"},
        {true, 0, 5, Prop::Fc90, 2.5, "EN 338:2016 C24"},
        {true, 0, 5, Prop::Fv, 4.0, "EN 338:2016 C24"},
        {true, 0, 5, Prop::E0, 11000, "EN 338:2016 C24"},
        {true, 0, 5, Prop::E90, 370, "EN 338:2016 C24"},
        {true, 0, 5, Prop::G, 690, "EN 338:2016 C24"},
        {true, 0, 5, Prop::Rho, 350, "EN 338:2016 C24"},
        {true, 0, 0, Prop::Ft0, 7.2, "EN 338:2016 C14"},
        {true, 0, 0, Prop::Fv, 3.0, "EN 338:2016 C14"},
        {true, 0, 7, Prop::Fc0, 24, "EN 338:2016 C30"},
        {true, 0, 7, Prop::Rho, 380, "EN 338:2016 C30"},
        {true, 1, 0, Prop::Fc90, 4.8, "EN 338:2016 D18"},
        {true, 1, 2, Prop::Fv, 3.9, "EN 338:2016 D30"},
        {true, 1, 2, Prop::Rho, 530, "EN 338:2016 D30"},
        {true, 1, 5, Prop::E90, 930, "EN 338:2016 D50 (E0,mean/15)"},
        {true, 1, 7, Prop::Rho, 800, "EN 338:2016 D70"},
        {true, 1, 7, Prop::Fc90, 12, "EN 338:2016 D70"},
        {true, 1, 2, Prop::Ft90, 0.6, "EN 338:2016 D30"},
        {true, 2, 2, Prop::Fm, 24, "EN 14080:2013 Tab. 5 GL24h"},
        {true, 2, 2, Prop::Ft0, 19.2, "EN 14080:2013 GL24h"},
        {true, 2, 2, Prop::E0, 11500, "EN 14080:2013 GL24h"},
        {true, 2, 2, Prop::Rho, 385, "EN 14080:2013 GL24h"},
        {true, 2, 1, Prop::Fc0, 22, "EN 14080:2013 GL22h"},
        {true, 2, 4, Prop::Ft0, 22.3, "EN 14080:2013 GL28h"},
        {true, 2, 11, Prop::Fc0, 24, "EN 14080:2013 Tab. 4 GL28c"},
        {true, 2, 11, Prop::Rho, 390, "EN 14080:2013 GL28c"},
        {true, 2, 13, Prop::E0, 13500, "EN 14080:2013 GL32c"},
        {true, 2, 7, Prop::Fv, 3.5, "EN 14080:2013 GL20c"},
        {true, 3, 0, Prop::Fv, 2.7, "EN 1194 GL24h"},
        {true, 3, 6, Prop::Fv, 4.3, "EN 1194 GL36h"},
        {true, 3, 1, Prop::Fv, 2.2, "EN 1194 GL24c"},
        {false, 0, 5, Prop::Ft0, 14, "DIN 1052:2008 Tab. F.5 C24"},
        {false, 0, 5, Prop::Fv, 2.0, "DIN 1052:2008 C24"},
        {false, 0, 7, Prop::Fc0, 23, "DIN 1052:2008 C30"},
        {false, 0, 6, Prop::Fc90, 2.6, "DIN 1052:2008 C27"},
        {false, 0, 11, Prop::Rho, 460, "DIN 1052:2008 C50"},
        {false, 1, 0, Prop::Fm, 30, "DIN 1052:2008 Tab. F.7 D30"},
        {false, 1, 0, Prop::Fc90, 8.0, "DIN 1052:2008 D30"},
        {false, 1, 0, Prop::E0, 10000, "DIN 1052:2008 D30"},
        {false, 1, 5, Prop::Fv, 6.0, "DIN 1052:2008 D70"},
        {false, 1, 5, Prop::Rho, 900, "DIN 1052:2008 D70"},
        {false, 1, 0, Prop::Ft90, 0.5, "DIN 1052:2008 D30"},
        {false, 3, 0, Prop::Fv, 2.5, "DIN 1052:2008 Tab. F.9 GL24h"},
        {false, 3, 0, Prop::Ft0, 16.5, "DIN 1052:2008 GL24h"},
        {false, 3, 0, Prop::E0, 11600, "DIN 1052:2008 GL24h"},
        {false, 3, 7, Prop::Fc0, 29, "DIN 1052:2008 GL36c"},
        {false, 3, 7, Prop::Fc90, 3.3, "DIN 1052:2008 GL36c"},
        {false, 2, 2, Prop::Fm, 24, "EN 14080:2013 GL24h (same under DIN 1052)"},
        // Fifth percentiles: EN 14080 tables them (E0,g,05, Gg,05); DIN 1052
        // takes 5/6 of the mean for glulam and 2/3 for softwood.
        {true, 2, 0, Prop::E05, 7000, "EN 14080:2013 Tab. 5 GL20h"},
        {true, 2, 2, Prop::E05, 9600, "EN 14080:2013 Tab. 5 GL24h"},
        {true, 2, 5, Prop::E05, 11300, "EN 14080:2013 Tab. 5 GL30h"},
        {true, 2, 6, Prop::E05, 11800, "EN 14080:2013 Tab. 5 GL32h"},
        {true, 2, 9, Prop::E05, 9100, "EN 14080:2013 Tab. 4 GL24c"},
        {true, 2, 13, Prop::E05, 11200, "EN 14080:2013 Tab. 4 GL32c"},
        {true, 2, 2, Prop::G05, 540, "EN 14080:2013 Tab. 5 GL24h"},
        {true, 2, 11, Prop::G05, 540, "EN 14080:2013 Tab. 4 GL28c"},
        {false, 2, 2, Prop::E05, 9600, "EN 14080:2013 GL24h (same under DIN 1052)"},
        {false, 3, 0, Prop::E05, 11600 * 5.0 / 6, "DIN 1052:2008 GL24h, 5/6 E0,mean"},
        {false, 3, 0, Prop::G05, 720 * 5.0 / 6, "DIN 1052:2008 GL24h, 5/6 Gmean"},
        {false, 0, 5, Prop::E05, 11000 * 2.0 / 3, "DIN 1052:2008 C24, 2/3 E0,mean"},
    };
    for (const Spot& c : cases) {
        // Built anew for each row and before Value runs, so the code can change from row to row
        // and the previous setting returns at the end of each pass.
        DesignCode code(c.ec5);
        EXPECT_NEAR(Value(c.type, c.grade, c.prop), c.expected, 1e-9) << c.source;
    }
}

// EN 338:2016 derives the stiffness of its classes from E0,mean: softwood
// E90 = E0/30, G = E0/16; hardwood E90 = E0/15, G = E0/16 (rounded to 10).
TEST(TimberGrades, En338StiffnessRelationsHoldOverWholeTables) {
    // Rounding to a multiple of 10 moves a value by at most 5, hence the tolerance. For C24, 11000
    // / 30 = 366.7 is tabled as 370 and 11000 / 16 = 687.5 as 690.
    DesignCode code(true);
    for (const TimberGrade& g : Softwood_Grades()) {
        EXPECT_LE(std::fabs(g.e90_mean - g.e0_mean / 30), 5) << g.name;
        EXPECT_LE(std::fabs(g.g_mean - g.e0_mean / 16), 5) << g.name;
    }
    // Hardwood differs in the E90 ratio: for D60, 17000 / 15 = 1133.3, so 1130 lies within the
    // tolerance.
    for (const TimberGrade& g : Hardwood_Grades()) {
        EXPECT_LE(std::fabs(g.e90_mean - g.e0_mean / 15), 5) << g.name;
        EXPECT_LE(std::fabs(g.g_mean - g.e0_mean / 16), 5) << g.name;
    }
    // This list is chosen by the argument while the EC5 setting stays in force, and it has to keep
    // the same softwood ratios.
    for (const TimberGrade& g : Softwood_Grades_Of(false)) {
        EXPECT_LE(std::fabs(g.e90_mean - g.e0_mean / 30), 5) << g.name;
        EXPECT_LE(std::fabs(g.g_mean - g.e0_mean / 16), 5) << g.name;
    }
    // EN 14080 homogeneous glulam: fc,0,g,k equals fm,g,k.
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(Glulam_EC_Grades()[i].fc0_k, Glulam_EC_Grades()[i].fm_k) << i;
}

TEST(TimberGrades, HardwoodRangeFollowsTheDesignCode) {
    double e = 0;
    {
        // The inner block ends this setting before the DIN 1052 one begins, since the destructor
        // clears the annex pointer and would otherwise do so late.
        DesignCode code(true);
        EXPECT_EQ(Get_Material_Stiffness(1, 6, 6, 0, &e, nullptr, nullptr, nullptr), 1);
        EXPECT_EQ(e, 17000e3);  // D60
        EXPECT_EQ(Find_Timber_Grade(1, 0)->name, "D18");
    }
    DesignCode code(false);
    // The sentinel shows that a rejected index leaves the output untouched. Index 6 is D60 in the
    // EC5 list, which starts at D18, but lies past D70, index 5, in the DIN 1052 list.
    e = -1;
    EXPECT_EQ(Get_Material_Stiffness(1, 6, 6, 0, &e, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(Find_Timber_Grade(1, 5)->name, "D70");
    EXPECT_EQ(Find_Timber_Grade(1, 0)->name, "D30");
}

TEST(TimberGrades, OutOfRangeIndexesAreUnknownIncludingSoftwoodLvl) {
    for (bool ec5 : {true, false}) {
        DesignCode code(ec5);
        // One variable serves as every output, so finding -1 after the loop proves that none of
        // the rejected calls wrote anything.
        double v = -1;
        // The pairs cover one index past the end of a list (type 0 ends at 11, type 2 at 13, type
        // 3 at 7), a negative index, and types that have no timber grades. Naming the type of the
        // first pair lets the others be plain braces.
        for (auto [type, grade] : {std::pair{0, 12}, {0, -1}, {13, 12}, {2, 14}, {3, 8}, {17, 2}, {-10, 0}}) {
            EXPECT_EQ(Get_Material_Stiffness(type, grade, 6, 0, &v, &v, &v, &v), 0) << type << "/" << grade;
            EXPECT_EQ(Get_Material_E90(type, grade, &v), 0) << type << "/" << grade;
        }
        EXPECT_EQ(v, -1);
        // This accessor hands back the strength itself, so 0 stands for an unknown grade.
        EXPECT_EQ(Get_Material_Fc90(13, 40, 2, 0), 0);
        // Softwood LVL takes the softwood values.
        EXPECT_EQ(Get_Material_Fc90(13, 5, 2, 0), 2500);
    }
}

// Every group's code range: the group's first code and its count of grades.
TEST(CodedGrades, EachGroupsCodeRangeMapsBackToTheGroup) {
    // first is the code of index 0 in the group, and count is how many consecutive codes follow
    // from there, first included.
    struct Range {
        int group, first, count;
    };
    // Group numbers do not follow code order: group 3 holds the codes from 0, groups 0 to 2 start
    // at 1000, 2000 and 3000, and from group 4 on the start is 1000 times the group.
    for (const Range& r : {Range{3, 0, 15}, {0, 1000, 12}, {1, 2000, 8}, {2, 3000, 8}, {4, 4000, 12}, {5, 5000, 8},
                           {6, 6000, 8}, {7, 7000, 14}, {8, 8000, 7}, {9, 9000, 6}}) {
        EXPECT_EQ(Make_Grade_Code(r.group, 0), r.first) << r.group;
        for (int i = 0; i < r.count; ++i) {
            const int code = Make_Grade_Code(r.group, i);
            EXPECT_EQ(Get_Grade_Code_Group(code), r.group) << code;
            EXPECT_EQ(Get_Coded_Grade(code).code, code) << code;
        }
        // The codes on either side of a range must belong to no group. For group 7 these are 7014
        // and 6999.
        EXPECT_EQ(Get_Grade_Code_Group(r.first + r.count), -1) << r.group;
        EXPECT_EQ(Get_Grade_Code_Group(r.first - 1), -1) << r.group;
    }
    EXPECT_EQ(Make_Grade_Code(-1, 0), -1);
    // The index is not checked.
    EXPECT_EQ(Make_Grade_Code(0, 40), 1040);
    // 1005 and 4005 share a name but are separate entries, so a name does not identify a code.
    EXPECT_EQ(Get_Coded_Grade(1005).name, "C24 (S10)");
    EXPECT_EQ(Get_Coded_Grade(4005).name, "C24 (S10)");
    EXPECT_EQ(Get_Coded_Grade(3000).name, "GL24h (BS11)");
    EXPECT_EQ(Get_Coded_Grade(7013).name, "GL32c");
}

TEST(CodedGrades, GroupsCodesAndFallbacks) {
    EXPECT_EQ(Get_Grade_Code_Group(15), -1);
    EXPECT_EQ(Get_Grade_Code_Group(9006), -1);
    EXPECT_EQ(Get_Grade_Code_Group(14), 3);
    EXPECT_EQ(Get_Grade_Code_Group(7013), 7);
    EXPECT_EQ(Get_Grade_Code_Group(8006), 8);
    // A code outside the ranges falls back to the first grade of group 0, C14 with code 1000. A
    // caller that must notice a bad code has to ask for its group, which is -1.
    EXPECT_EQ(Get_Coded_Grade(15).code, 1000);
    EXPECT_EQ(Get_Coded_Grade(9006).name, "C14");
    EXPECT_EQ(Make_Grade_Code(3, 7), 7);
    EXPECT_EQ(Get_Coded_Grade_Name(Make_Grade_Code(3, 7)), "BS11");
    EXPECT_EQ(Make_Grade_Code(10, 0), -1);
    EXPECT_EQ(Make_Grade_Code(5, 2), 5002);
    const int codes[] = {1005, 2006, 5, 1005, 99999};
    // Index -1 selects no list entry and yields the default 1001, which is not in the list. Index
    // 2 yields the entry itself, 5.
    EXPECT_EQ(Get_Coded_Grade_At(-1, codes), 1001);
    EXPECT_EQ(Get_Coded_Grade_Name(Get_Coded_Grade_At(-1, codes)), "C16 (S7)");
    EXPECT_EQ(Get_Coded_Grade_At(2, codes), 5);
    std::vector<std::string> list;
    // The code 1005 stands at positions 0 and 3, and the result is 3, the last match. The old list
    // is replaced, and the unknown 99999 appears under the fallback name C14.
    EXPECT_EQ(Fill_Coded_Grade_List(list, codes, 1005), 3);
    EXPECT_EQ(list, (std::vector<std::string>{"C24 (S10)", "D18", "MS13", "C24 (S10)", "C14"}));
    // Without codes the list keeps its five entries from the call before, and the result is 0.
    EXPECT_EQ(Fill_Coded_Grade_List(list, {}, 1005), 0);
    EXPECT_EQ(list.size(), 5u);
    EXPECT_EQ(Get_Grade_Group_Name(-1), "nicht definiertes Material");
    EXPECT_EQ(Get_Grade_Group_Name(9), "Kerto");
    EXPECT_EQ(Get_Grade_Group_Name(3), "");
    // Group 4: DIN 1052 softwood with the shear strengths of EN 338.
    EXPECT_EQ(Get_Coded_Grade(4005).fv_k, 4.0);
    EXPECT_EQ(Get_Coded_Grade(4005).ft0_k, 14);
    EXPECT_EQ(Get_Coded_Grade(6000).fv_k, 2.7);
    EXPECT_EQ(Get_Coded_Grade(8000).name, "Tr\x84" "ger GL70");
}

}  // namespace
