// Result blocks shared by the steel section computation (steel library) and the
// thin-walled section analysis on centre lines (this library): the scalar
// section values, the line model handed to the analysis, and the stress-point
// and plate results.

#include "sections/steel_section_shared.h"

DwqbSectionValuesRecord Dwqb_Section_Values;
SectionOutlineRecord Section_Outline;
SteelSectionResult Steel_Section_Cache;

void Reset_Section_Outline() { Section_Outline = SectionOutlineRecord{}; }
