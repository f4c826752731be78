#pragma once
// The component's cross-section input file (identification + "QUER.EIN",
// see Set_Section_File_Name): every imported section of the list as one
// numbered block "#Q%06d" in the record syntax the steel section computation
// reads (lines beginning with a blank and ending with " /", " -1" for an
// absent block), converted from the section's exchange text.

#include <string>

// The file's bytes for the current list; `modeller` is the flag written with
// every section (the new wall lines and the finite-element record follow the
// lines of thin-walled sections only when it is 1). A block whose text
// announces lines it does not hold, or holds a line that cannot be read, is
// written as its header followed by " -1" (so the section cannot be
// computed) and "#Q%06d KEYWORD" is added to `failed` (one per line).
std::string Format_Section_File(int modeller, std::string* failed = nullptr);
// Writes the file through a temporary file renamed over the old one. The
// modeller flag comes from Test_Cross_Section_Program. A failed block is
// reported with "Lesefehler [...] !!!"; a file that cannot be written with
// "Dateieröffnungsfehler:" … and 0 (the old file then stays). 1 on success.
int Write_Section_File();

struct SectionRecord;
// The section records' share: the list reloaded from the conversion file
// (number -1) and the input file rewritten; 1, or 0 when sections held by
// records lie beyond the file's (nothing changed then).
int Section_Record_Reload_Imported();
// Unused sections purged, the list saved to the conversion file and the
// input file rewritten; 1 when both were written.
int Section_Record_Save_Imported();
// Edits an imported record's section in the cross-section program (mode 1)
// on a copy of it (none for a record without a section); an answer equal to
// a section of the list is that section. The record takes the answer, the
// unused sections are purged and the input file rewritten. 0 for a record
// that is not imported, else 1.
int Section_Record_Edit_Imported(SectionRecord* record);
