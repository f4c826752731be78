#pragma once
// Material keys, the material type codes and the built-in strength-class
// tables of solid timber, hardwood, glulam and beech LVL for both design
// codes (DIN EN 1995-1-1 with the German annex, DIN 1052:2008), and the
// coded grade catalogue used by the material line of composite sections.
//
// The design code is asked at every call (`Design_Code_Is_EC5`).

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "nad/nad_ec5.h"

// A material as stored with every timber part: type code and grade index.
struct MaterialKey {
    int material_type = 0;
    int grade = 0;
};

// Material type codes.
using MaterialType = int;
inline constexpr MaterialType MT_STEICO_JOIST = -13;
inline constexpr MaterialType MT_STEICO_WALL = -12;
inline constexpr MaterialType MT_STEICO_LVL_PART = -11;
inline constexpr MaterialType MT_SOLID_C24 = -10;
inline constexpr MaterialType MT_SOFTWOOD = 0;
inline constexpr MaterialType MT_HARDWOOD = 1;
inline constexpr MaterialType MT_GLULAM_EC = 2;
inline constexpr MaterialType MT_GLULAM_DIN = 3;
inline constexpr MaterialType MT_OSB = 4;
inline constexpr MaterialType MT_GYPSUM = 5;
inline constexpr MaterialType MT_PLYWOOD = 6;
inline constexpr MaterialType MT_PARTICLE_BOARD = 7;
inline constexpr MaterialType MT_FIBRE_BOARD = 8;
inline constexpr MaterialType MT_FERMACELL = 9;
inline constexpr MaterialType MT_KERTO_S = 10;
inline constexpr MaterialType MT_KERTO_Q = 11;
inline constexpr MaterialType MT_STEEL_PLATE = 12;
inline constexpr MaterialType MT_LVL_SOFTWOOD = 13;
inline constexpr MaterialType MT_USER = 14;
inline constexpr MaterialType MT_NONE = 15;
inline constexpr MaterialType MT_ALU_PLATE = 16;
inline constexpr MaterialType MT_BAUBUCHE_GL75 = 17;
inline constexpr MaterialType MT_BAUBUCHE_PLATE = 18;
inline constexpr MaterialType MT_STEICO_LVL = 19;
inline constexpr MaterialType MT_USER_DEFINED = -999;
inline constexpr int USER_GRADE = -999;

// The caller's record of a user-defined material. The accessors read only
// the density and the kmod table; the name is used for the full name.
struct User_Material {
    std::string name;                // code page 850
    double rho_k = 0.0;              // kg/m3
    double kmod[3][5] = {};          // [service class 1..3][load-duration class 0..4]
};

// One strength class (N/mm2, kg/m3).
struct TimberGrade {
    std::string_view name;
    double e0_mean;
    double e90_mean;
    double g_mean;
    double rho_k;
    double fm_k;
    double ft0_k;
    double ft90_k;
    double fc0_k;
    double fc90_k;
    double fv_k;
};

// True for a key whose values come from the caller's User_Material record.
bool Is_User_Material(int type, int grade);

// The tables of the current design code.
std::span<const TimberGrade> Softwood_Grades();
std::span<const TimberGrade> Hardwood_Grades();
std::span<const TimberGrade> Glulam_EC_Grades();
std::span<const TimberGrade> Glulam_DIN_Grades();
std::span<const TimberGrade> Gl75_Grades();
// The tables of one code regardless of the current one (catalogue lists).
std::span<const TimberGrade> Softwood_Grades_Of(bool ec5);
std::span<const TimberGrade> Hardwood_Grades_Of(bool ec5);
// Shear strength of the DIN glulam classes under DIN EN 1995 (EN 1194),
// index 0..7.
double Glulam_DIN_EC_Fv(int index);
// E0,05 and G0,05 (N/mm²) of the glulam classes of EN 14080 (type 2), as
// that standard tables them; false for a grade outside 0..13.
bool Glulam_EC_Fifth_Percentile_Moduli(int grade, double* e0_05, double* g_05);

// The grade record of a timber key (types 0, 13, -10, 1, 2, 3, 17) after the
// range check, or null. Type -10 always answers "C24" of the softwood table.
const TimberGrade* Find_Timber_Grade(int type, int grade);
// The mean density rho_mean (kg/m3) of a timber key's class where its table
// gives one (the classes of EN 338 under DIN EN 1995-1-1 and of EN 14080);
// false for every other key, the DIN 1052 classes among them.
bool Timber_Grade_Mean_Density(int type, int grade, double* rho_mean);

// Coded grade catalogue.
struct TimberGradeEntry {
    int code;
    std::string_view name;  // code page 850
    double e0_mean, e90_mean, g_mean, rho_k, fm_k, ft0_k, ft90_k, fc0_k, fc90_k, fv_k;
};

int Get_Grade_Code_Group(int code);
int Make_Grade_Code(int group, int index);
const TimberGradeEntry& Get_Coded_Grade(int code);
std::string_view Get_Coded_Grade_Name(int code);
std::string_view Get_Grade_Group_Name(int group);
// Appends the names of the codes to `list` (unknown codes append "C14") and
// returns the position of the last code equal to `key`, 0 when none is.
int Fill_Coded_Grade_List(std::vector<std::string>& list, std::span<const int> codes, int key);
int Get_Coded_Grade_At(int position, std::span<const int> codes);
int Coded_Grade_Reserved();
