#include "sections/steel_section_shared.h"

DwqbSectionValuesRecord Dwqb_Section_Values;
SectionOutlineRecord Section_Outline;
SteelSectionResult Steel_Section_Cache;
ThinWalledHooks Thin_Walled_Hooks;

void Reset_Section_Outline() { Section_Outline = SectionOutlineRecord{}; }

int Call_Thin_Walled_Analysis(const int* wall_types, const std::array<double, 9>* wall_values, bool fill_plates) {
    if (!Thin_Walled_Hooks.analyse) return THIN_WALLED_NOT_AVAILABLE;
    return Thin_Walled_Hooks.analyse(wall_types, wall_values, fill_plates);
}
