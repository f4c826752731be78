#pragma once
// Small operations of the checks library that other modules call: two
// predicates on action category codes, the accidental-and-seismic flag, and
// the extension data of the actions editor (none in this program).

#include <cstdio>

// 1 for the category codes that get a combination slot of their own (110,
// 111, 115, 118, 119, 120, 121).
int Is_Own_Slot_Category(int code);
// 2 for 119, 1 for 120, else 0.
int Category_Situation_Code(int code);
// Stores the value only under the applications 114 and 115.
void Set_Accidental_Seismic_Flag(int value);
int Accidental_Seismic_Flag();

// Clears the accidental-and-seismic flag.
void Reset_Accidental_Seismic_Flag();

// Extension data of the actions editor's load cases and imperfections: this
// program attaches none, so the constructors answer null. Data that an
// extension attached was taken from malloc; the destructors free it and
// take null without harm.
void* New_Lf_User_Data();
void* New_Imp_User_Data();
void Free_Lf_User_Data(void* data);
void Free_Imp_User_Data(void* data);
