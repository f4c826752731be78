#pragma once
// Records and small operations shared by the steel cross-section check and
// its plastic methods: the norm record that selects the design code, the
// material of a section by norm, the stresses of one partial section.

#include <array>
#include <cstdint>
#include <span>
#include <string>

struct CalcNchw;
struct NchwItemTable;

// Word 0: bits 0-15 the code (0 DIN 18800, 1 DIN EN 1993-1-1, 2 DIN EN
// 1999-1-1), bit 16 no in-plane buckling check in the spatial check, bit 17
// no cross-section checks, bit 18 no buckling checks. Word 1: bits 0-15
// accidental combination, bit 16 fire.
struct SteelCheckNorm {
    unsigned word0 = 0;
    unsigned word1 = 0;
};
inline constexpr int STEEL_NORM_DIN18800 = 0;
inline constexpr int STEEL_NORM_EN1993 = 1;
inline constexpr int STEEL_NORM_EN1999 = 2;
inline int Steel_Norm_Code(const SteelCheckNorm* norm) { return norm ? static_cast<int>(norm->word0 & 0xFFFFu) : 0; }

// The norm of a check of `kind` with its flag integers.
SteelCheckNorm Get_Steel_Check_Norm(int kind, std::span<const int> flags);
unsigned Get_Steel_Check_Norm_Word0(int kind, std::span<const int> flags);
// The same from the settings table of a check (its kind and its integer
// values as the flags), and from a check through its settings table. No
// table gives the norm of code 0.
SteelCheckNorm Get_Steel_Check_Norm(const NchwItemTable* data);
unsigned Get_Steel_Check_Norm_Word0(const NchwItemTable* data);
SteelCheckNorm Get_Steel_Check_Norm(const CalcNchw* check);
unsigned Get_Steel_Check_Norm_Word0(const CalcNchw* check);

// The request record of a steel section (shared with the section records).
#include "sections/steel_section_records.h"
void Set_Section_Values_Word(SteelSectionRequest& request, int value);
int Get_Section_Values_Word(const SteelSectionRequest& request);
std::span<float> Get_Section_Values_Extension(SteelSectionRequest& request);

// Material code of a section: grade number for aluminium, with the EN table
// in the high word for DIN EN 1993-1-1 (and a null norm), bare for DIN 18800.
int Make_Section_Material_Code(const SteelCheckNorm* norm, int grade);
int Make_Material_Code(int code, int grade);
double Get_Section_Material_Fy(const SteelCheckNorm* norm, int material_code, double t);
double Get_Section_Material_Moduli(const SteelCheckNorm* norm, int material_code, double* g_out);
std::string Get_Section_Material_Name(const SteelCheckNorm* norm, int material_code);

// Internal forces N, Vy, Vz, T, My, Mz, Tw, Mw.
using SteelForces = std::array<double, 8>;
SteelForces* Scale_Internal_Forces(SteelForces* forces, double factor);

// Coefficients of one partial section and the stresses computed from them.
struct PartialSectionCoefficients {
    int code = 0;
    std::array<double, 3> values{};
    std::array<double, 13> c{};  // c1 .. c13
};
struct PartialSectionStresses {
    int code = 0;
    std::array<double, 3> values{};
    double s1 = 0, s2 = 0, t = 0, v = 0, utilisation = 0;
};
int Calc_Partial_Section_Stresses(const SteelForces* forces, const PartialSectionCoefficients* section,
                                  double strength, PartialSectionStresses* out);
void Print_Pl_Overflow();
