#pragma once
// Section values of the component's cross-section that the calculation and
// the design checks read: area, second moment of area and torsion constant of
// the single rectangular section, the areas and second moments of the parts
// of a built-up section, and the material values of parts whose values are
// taken from the material library.

#include <array>

struct ComponentSettings;

// What the derivation of the section values takes from the material tables
// beside the settings, which keep what the user entered: the creep factor
// k_def of each part (DIN EN 1995-1-1 Table 3.2, DIN 1052 Table F.2) by its
// material and the service class in force; 0 where the table has none (the
// material is not admitted in that class). The calculation, the checks and
// the print read it.
struct DerivedMaterialValues {
    std::array<double, 3> part_kdef{};
};
DerivedMaterialValues& Derived_Material_Values();
void Reset_Derived_Material_Values();

// Saint-Venant coefficient η of a rectangle whose long side is r times its
// short side (I_t = η · a · c³), interpolated linearly in the usual table
// (1 → 0.140 … 1000 → 0.333); 0.140 below 1, 0.333 from 1000.
double Saint_Venant_Coefficient(double r);

// Derives the section values of Component_Settings from its section fields:
// thermal_expansion_current; section_area (m²), section_inertia (m⁴) and
// section_torsion_constant (m⁴) of section_width × section_height (cm);
// part_area[0..5] (cm²) and part_inertia[0..2] (cm⁴) of the built-up parts
// with twin parts doubled; finally the material values of the parts
// (Calc_Sheet_Material_Values).
void Calc_Section_Values();

// Brings the stored values of the parts with automatic material values up to
// date from the material library, sets k_m of those parts and derives k_def
// of every part (`Derived_Material_Values`).
void Calc_Sheet_Material_Values();

// The automatic values of one part of a settings record in stored units
// (cm, kN/m²) and its k_m; 1 when the library admits the part's thickness.
int Calc_Part_Material_Values(ComponentSettings& c, int part);
