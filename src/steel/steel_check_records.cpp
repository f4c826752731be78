// Records and small operations shared by the steel cross-section check and its
// plastic methods: the norm record that selects the design code, the material
// of a section by norm, the stresses of one partial section.

#include "steel/steel_check_records.h"

#include <cmath>
#include <cstdio>

#include "combination/nchw_payloads.h"
#include "materials/alu_alloys.h"
#include "steel/steel_grades.h"

// Supplies the steel check with its design code, its material values and the shear stresses of a
// partial section. A check's kind number and flag integers are packed into a SteelCheckNorm, and
// the material functions branch on the code in its low word. Material codes must come from
// Make_Section_Material_Code under the same norm, since their high word selects the grade table.
// The remaining functions are small accessors and calculations that keep no state.
unsigned Get_Steel_Check_Norm_Word0(int kind, std::span<const int> flags) {
    const bool first = !flags.empty() && flags[0] != 0;
    unsigned word = 0;
    switch (kind) {
        case 211: word = 1u | (first ? 0x10000u : 0u); break;
        case 212: case 213: case 214: word = 1u | 0x10000u; break;
        case 261: word = 2u | (first ? 0x10000u : 0u); break;
        case 262: case 264: word = 2u | 0x10000u; break;
        // An unknown kind leaves before the flags are read, so its word is 0, the same as DIN
        // 18800 without options.
        default: return 0;
    }
    // The size tests allow short flag lists; a missing flag counts as not set.
    if (flags.size() >= 2 && flags[1] != 0) word |= 0x20000u;
    if (flags.size() >= 3 && flags[2] != 0) word |= 0x40000u;
    return word;
}

SteelCheckNorm Get_Steel_Check_Norm(int kind, std::span<const int> flags) {
    SteelCheckNorm norm;
    norm.word0 = Get_Steel_Check_Norm_Word0(kind, flags);
    norm.word1 = kind == 214 ? 0x10000u : 0u;
    return norm;
}

SteelCheckNorm Get_Steel_Check_Norm(const NchwItemTable* data) {
    return data ? Get_Steel_Check_Norm(data->owner_kind, data->ints) : SteelCheckNorm{};
}

unsigned Get_Steel_Check_Norm_Word0(const NchwItemTable* data) {
    return data ? Get_Steel_Check_Norm_Word0(data->owner_kind, data->ints) : 0u;
}

SteelCheckNorm Get_Steel_Check_Norm(const CalcNchw* check) { return Get_Steel_Check_Norm(Get_Nchw_Data(check)); }

unsigned Get_Steel_Check_Norm_Word0(const CalcNchw* check) { return Get_Steel_Check_Norm_Word0(Get_Nchw_Data(check)); }

void Set_Section_Values_Word(SteelSectionRequest& request, int value) { request.shape_word = value; }

int Get_Section_Values_Word(const SteelSectionRequest& request) { return request.shape_word; }

std::span<float> Get_Section_Values_Extension(SteelSectionRequest& request) { return request.extension; }

int Make_Material_Code(int code, int grade) {
    // Only the low 16 bits are the grade number, so a table number already in the high word is
    // dropped and set anew.
    const int number = grade & 0xFFFF;
    if (code == STEEL_NORM_EN1999) return number;
    if (code == STEEL_NORM_EN1993) return (STEEL_GRADE_TABLE_EN << 16) | number;
    return number;
}

int Make_Section_Material_Code(const SteelCheckNorm* norm, int grade) {
    // Steel_Norm_Code would turn a null norm into code 0, so the EN default has to be chosen here.
    return Make_Material_Code(norm ? Steel_Norm_Code(norm) : STEEL_NORM_EN1993, grade);
}

double Get_Section_Material_Fy(const SteelCheckNorm* norm, int material_code, double t) {
    if (!norm) return 235.0;
    if (Steel_Norm_Code(norm) == STEEL_NORM_EN1999)
        return Get_Alu_Proof_Strength(static_cast<unsigned>(material_code));
    return Get_Steel_Grade_Fy(material_code, t);
}

double Get_Section_Material_Moduli(const SteelCheckNorm* norm, int material_code, double* g_out) {
    // Written first, so the caller has a shear modulus even without a norm.
    if (g_out) *g_out = 81000.0;
    if (!norm) return 210000.0;
    if (Steel_Norm_Code(norm) == STEEL_NORM_EN1999)
        return Get_Alu_Moduli(static_cast<unsigned>(material_code), g_out);
    return Get_Steel_Grade_Moduli(material_code, g_out);
}

std::string Get_Section_Material_Name(const SteelCheckNorm* norm, int material_code) {
    if (!norm) return kSteelGradeUnknownName;
    if (Steel_Norm_Code(norm) == STEEL_NORM_EN1999) {
        const char* name = Get_Alu_Alloy_Name(static_cast<unsigned>(material_code));
        return name ? name : kSteelGradeUnknownName;
    }
    return Get_Steel_Grade_Name(material_code);
}

// Changes the caller's array in place and returns the same pointer; null passes through.
SteelForces* Scale_Internal_Forces(SteelForces* forces, double factor) {
    if (forces)
        for (double& f : *forces) f *= factor;
    return forces;
}

int Calc_Partial_Section_Stresses(const SteelForces* forces, const PartialSectionCoefficients* section,
                                  double strength, PartialSectionStresses* out) {
    if (!forces || !section || !out) return 0;
    *out = PartialSectionStresses{};
    // Only shear forces and torsion enter; normal force, bending moments and warping moment do
    // not.
    const double vy = (*forces)[1], vz = (*forces)[2], torsion = (*forces)[3], tw = (*forces)[6];
    const auto& c = section->c;  // c[0] is c1
    out->code = section->code;
    out->values = section->values;
    out->s1 = vy * c[0] + vz * c[1] + tw * c[4] + torsion * c[7];
    out->s2 = vy * c[2] + vz * c[3] + tw * c[5] + torsion * c[8];
    out->t = torsion * c[6];
    // Half the torsional stress, weighted with c13, is added outside and inside the root. With d =
    // 3, a weighted s1 of 4 and s2 = 0, v becomes 3 + 5 = 8.
    const double d = 0.5 * c[12] * std::fabs(torsion * c[6]);
    out->v = d + std::sqrt((out->s1 * c[10]) * (out->s1 * c[10]) + (out->s2 * c[11]) * (out->s2 * c[11]) + d * d);
    // Compares v with the shear strength, strength / sqrt(3): v = 8 at 23.5 gives 0.59. A strength
    // of 0 gives 0 instead of a division by zero.
    out->utilisation = strength != 0.0 ? out->v * std::sqrt(3.0) / strength : 0.0;
    return 1;
}

void Print_Pl_Overflow() { std::fputs("  pl: U > 0.99e6\n", stdout); }
