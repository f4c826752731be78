#pragma once
// The list of sections imported from the cross-section program, as far as
// the section records hold them: each record holds one use (a shared
// reference) of its section; the list position (from 1) names a section in
// the records' text form and in the cross-section input file. Loading,
// saving and editing through the cross-section program are not available in
// this program (the program is not installed here).

#include <memory>
#include <string>
#include <vector>

struct ImportedSection {
    std::string name;
};
using ImportedSectionRef = std::shared_ptr<ImportedSection>;

extern std::vector<ImportedSectionRef> Imported_Section_List;
// Position from 1, 0 when the section is not in the list (or null).
int Get_Imported_Section_Position(const ImportedSection* section);
// The section at a position from 1, or null.
ImportedSectionRef Get_Imported_Section_At(int position);
// Removes the sections that no record uses; returns how many went.
int Purge_Unused_Imported_Sections();
void Reset_Imported_Sections();
