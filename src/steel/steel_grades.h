#pragma once
// Structural steels and bolt classes: two built-in tables of 44 grades (yield
// strengths of DIN EN 1993 and of DIN 18800) and the user-defined grades.
// Stresses in N/mm2, thicknesses in mm.

#include <span>
#include <string>
#include <vector>

// A grade code: bits 0-14 the index (or a user grade's number), bit 15 marks
// a user grade, the high 16 bits select the table (1: DIN EN 1993).
using SteelGradeCode = int;
inline constexpr int STEEL_GRADE_USER = 0x8000;
inline constexpr int STEEL_GRADE_TABLE_EN = 1;
inline constexpr int kSteelGradeCount = 44;
inline constexpr const char* kSteelGradeUnknownName = "?????";

struct SteelGrade {
    int code = 0;
    std::string name;
    double E = 0.0;
    double G = 0.0;
    double nu = 0.0;
    double alpha_T = 0.0;
    double fy_1 = 0.0;      // yield strength for t <= t1
    double fy_2 = 0.0;      // yield strength for t > t1
    double t1 = 0.0;
    double t_upper = 0.0;   // largest product thickness the values hold for
    double fu = 0.0;        // tensile strength
    double alpha_w = 0.0;   // strength factor of welds
};

// The built-in tables and their default records (code 44, name "?????").
std::span<const SteelGrade> Steel_Grade_Table_EN();
std::span<const SteelGrade> Steel_Grade_Table_DIN();
const SteelGrade& Steel_Grade_Default_EN();
const SteelGrade& Steel_Grade_Default_DIN();

// The record of a code; never fails: an unknown code gives the default
// record of the table its high word selects.
// A user grade's record stays valid until the next definition or deletion.
const SteelGrade& Get_Steel_Grade(SteelGradeCode code);
double Get_Steel_Grade_Fy(SteelGradeCode code, double t);
double Get_Steel_Grade_Moduli(SteelGradeCode code, double* g_out);
const std::string& Get_Steel_Grade_Name(SteelGradeCode code);
// out[0], out[1], out[3] = fy(t)/gamma_M, out[2] = the same / sqrt(3); all 0
// for gamma_M 0. Returns 0 for an unknown table code (values of the default
// record) or a null out, else 1.
int Get_Steel_Grade_Design_Strengths(SteelGradeCode code, double t, double gamma_M, double* out);
// Appends the names of the codes to `list`; returns the position of the last
// code equal to `selected`, 0 when none is.
int Fill_Steel_Grade_Stringlist(std::vector<std::string>& list, std::span<const SteelGradeCode> codes,
                                SteelGradeCode selected);

// User grades, in the order of definition.
struct UserSteelGrades {
    std::vector<SteelGrade> grades;
};
extern UserSteelGrades User_Steel_Grades;
// Index of the last user grade found (-1: none yet), tried first by a lookup.
extern int User_Steel_Grade_Last;
SteelGradeCode Define_User_Steel_Grade(const SteelGrade& record);
int Delete_User_Steel_Grade(SteelGradeCode code);
void Clear_User_Steel_Grades();
int Get_User_Steel_Grade_Count();
const SteelGrade& Get_User_Steel_Grade(int i);
const SteelGrade& Get_Default_Steel_Grade(int table);
