#pragma once
// The partial-section tree of the plastic limit state of thin-walled
// sections: plates and their sub-plates, their leaves evaluated under the
// section's internal forces, and the equilibrium residuals of the shear
// forces and the torsion they carry.

#include "steel/steel_check_records.h"

#include <array>
#include <vector>

struct PartialSection {
    PartialSectionCoefficients data;
    std::vector<PartialSection> sub;   // empty: not subdivided
};

struct PartialSectionSet {
    std::vector<PartialSection> items;
    int code = 0;
    double y0 = 0, z0 = 0;   // reference point of the torsion sum
};

struct PartialSectionResults {
    int count = 0;
    int capacity = 0;
    int code = 0;
    double max_utilisation = 0;
    double residual_y = 0, residual_z = 0, residual_torsion = 0;
    // Nine values per leaf: code, y, z, value 3, Vy, Vz, T, value 7, utilisation.
    std::vector<std::array<double, 9>> entries;
};

int Count_Partial_Section_Leaves(const std::vector<PartialSection>* sub);
int Count_Partial_Sections(const PartialSectionSet* set, int deep);
const PartialSection* Find_Partial_Section_Leaf(const PartialSection* section, int index, int* sub_index);
const PartialSection* Get_Partial_Section(const PartialSectionSet* set, int index, int deep, int* top_index,
                                          int* sub_index);
// The same lookup under the name the plastic limit state's callers use.
const PartialSection* Get_Partial_Section_Entry(const PartialSectionSet* set, int index, int deep, int* top_index,
                                                int* sub_index);
// The stresses of one partial section (forwards to Calc_Partial_Section_Stresses).
int Calc_Partial_Section_Stresses_Entry(const SteelForces* forces, const PartialSection* section, double fy,
                                        PartialSectionStresses* out);
// Forces N, Vy, Vz, Mxp, My, Mz, Mxs, Mw. 1 on success, 0 on failure.
int Calc_Partial_Section_Results(const SteelForces* forces, const PartialSectionSet* set, double fy,
                                 PartialSectionResults* results, int min_capacity, int deep);
