#pragma once
// Selection text: the user's choices in an output list (entry states,
// sub-entry states with their property records, item states), and the
// component's print and screen selection files that hold it.
//
//   path line      "1", " %d" per ancestor of the next entry up to the top, " -1"
//   entry line     "0 %d %d %d 0x%x %d": group key, entry key, object key,
//                  flags (2 on and applies, 4 entry on, 8 entry third state),
//                  item count
//   record         the sub-entry's property record as its operations write it
//   terminator     "\n#\n"
//   item lines     "%d 0x%x %d": item key, flag, item sub-key
//   end            "-1"
//
// The desk-wide form (desk flag) keeps only what is not specific to one
// component: no group entries and no entries with positive keys of
// component-specific groups, item states collapsed to "0 0 0".

#include <cstdio>

#include "diagrams/output_catalogue.h"

// 1 when every line was written, 0 at the first failed write or on null
// arguments.
int Psl_Write_Selection(std::FILE* f, const PslOutputList* list, int desk);
// 1 when the end line was read; 0 at the first syntax error or failed record
// read (what was applied before stays).
int Psl_Read_Selection(std::FILE* f, PslOutputList* list, int desk);
// Every entry state, sub-entry state and item flag becomes −1 (unread).
void Psl_Mark_Unread(PslOutputList* list);
// Unread entries and items become on, unread sub-entries off with their
// record reset.
void Psl_Apply_Defaults(PslOutputList* list);

// Reads the component's selection files (or, when the component has none or
// with the flag, the program folder's defaults) into both lists; 0 when a
// file could not be read.
int Psl_Read_Selection_Files(int program_folder);
// Writes the component's selection files of both lists (each through a
// temporary file renamed over the old one); 0 when one could not be written.
int Psl_Write_Selection_Files();
