#include "sections/steel_section_shared.h"

DwqbSectionValuesRecord Dwqb_Section_Values;
SectionOutlineRecord Section_Outline;
SteelSectionResult Steel_Section_Cache;

void Reset_Section_Outline() { Section_Outline = SectionOutlineRecord{}; }
