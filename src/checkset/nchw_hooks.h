#pragma once
// Small operations of the checks library that other modules call: two
// predicates on action category codes, the accidental-and-seismic flag, and
// the extension hooks of the action and check editors (all without effect
// in this program).

#include <array>
#include <cstdio>

// 1 for the category codes that get a combination slot of their own (110,
// 111, 115, 118, 119, 120, 121).
int Is_Own_Slot_Category(int code);
// 2 for 119, 1 for 120, else 0.
int Category_Situation_Code(int code);
// Stores the value only under the applications 114 and 115.
void Set_Accidental_Seismic_Flag(int value);
int Accidental_Seismic_Flag();

// Empty by design: the library's extension points for a program that adds
// its own records to the checks and actions blocks and the checks print;
// this program adds none, so all the slots stay empty.
struct NchwExtensionHooks {
    void (*read_legacy)(std::FILE* f) = nullptr;        // checks block without known keyword
    void (*print_object)(std::FILE* f, int type_id, int check_number, const int* options, int object_kind,
                         int object_id) = nullptr;
    void (*xeinw_read_legacy)(std::FILE* f) = nullptr;  // actions block without known keyword
};
NchwExtensionHooks& Nchw_Extension_Hooks();
// Resets the slots above and the spare slots below.
void Reset_Nchw_Extension_Hooks();
// Three spare slots of the library, empty on purpose: nothing fills or calls
// them.
std::array<void (*)(), 3>& Nchw_Spare_Hook();
// The calls of the slots above: each does nothing while its slot is empty.
void Nchw_Read_Legacy_Hook(std::FILE* f);
void Nchw_Print_Object_Hook(std::FILE* f, int type_id, int check_number, const int* options, int object_kind,
                            int object_id);
void XEinw_Read_Legacy_Hook(std::FILE* f);

// Extension data of the actions editor's load cases and imperfections: this
// program attaches none, so the constructors answer null. Data that an
// extension attached was taken from malloc; the destructors free it and
// take null without harm.
void* New_Lf_User_Data();
void* New_Imp_User_Data();
void Free_Lf_User_Data(void* data);
void Free_Imp_User_Data(void* data);
