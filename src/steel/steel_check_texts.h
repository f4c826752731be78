#pragma once
// The protocol texts of the steel check that stand beside the check itself:
// the material and section heading of a section, the lines naming the
// verification method, a material line with a diameter and the opening line
// of an elastic check. They reach the section through the section-text hook
// (key, &description, &request, &name); without the hook, or without the
// stream, nothing is written.

#include "sections/steel_section_records.h"
#include "steel/steel_check_records.h"

struct NchwItemTable;

// The section of a key through the section-text hook; false when the hook
// is not installed or answers 0.
bool Get_Steel_Section_Of(int section_id, SteelSectionDescription& description, SteelSectionRequest& request,
                          SteelSectionName& name);

// Into the section stream: the material line, the section text, and the
// interaction values of a section checked by plastic interaction.
void Write_Steel_Check_Header(const SteelCheckNorm* norm, int section_id, int spatial);
// Into the section stream: the method lines of a check record (its norm and
// partial factor: the first value, the third for a fire check of kind 214
// when positive).
void Write_Steel_Check_Method_Text(int section_id, const NchwItemTable* check, int spatial);
// Into the section stream: one material line with the section's diameter.
void Write_Steel_Grade_Line(const SteelCheckNorm* norm, int section_id);
// Into the check stream: the opening line of the elastic check.
void Write_Elastic_Check_Line(int section_id, const NchwItemTable* check);
