#pragma once
// Small operations of the checks library that other modules call: two
// predicates on action category codes, the accidental-and-seismic flag, and
// the extension hooks of the action and check editors (all without effect
// in this program).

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
// this program adds none, so all three slots stay empty.
struct NchwExtensionHooks {
    void (*read_legacy)(std::FILE* f) = nullptr;        // checks block without known keyword
    void (*print_object)(std::FILE* f, int type_id, int check_number, const int* options, int object_kind,
                         int object_id) = nullptr;
    void (*xeinw_read_legacy)(std::FILE* f) = nullptr;  // actions block without known keyword
};
NchwExtensionHooks& Nchw_Extension_Hooks();
void Reset_Nchw_Extension_Hooks();
void Nchw_Read_Legacy_Hook(std::FILE* f);
