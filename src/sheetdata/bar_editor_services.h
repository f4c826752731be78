#pragma once
// Small services of the bar editor's pages: the selection lists of the U
// and L profile names, the corrections of number inputs, and the letter
// names of items.

#include <string>
#include <vector>

#include "materials/fastener_names.h"  // ChoiceItem

// The choice list of the U (kind 1, 46 entries) or L (kind 2, 109 entries)
// profile names, with 10 visible rows; null for any other kind, which leaves
// the outputs untouched. Every entry gets `owner` as its owner.
struct ProfileChoiceItem : ChoiceItem {
    const void* owner = nullptr;
};
const std::vector<ProfileChoiceItem>* Get_Steel_Profile_List(int kind, int* visible_rows, int* count,
                                                               const void* owner);

// Change callbacks: each corrects the bound double in place and returns it.
double* Clamp_Min_10(double* value);      // main-beam height (mm)
double* Clamp_Min_0_001(double* value);   // comparison length (m) and factors
double* Clamp_0_To_90(double* value);     // staple back angle (°)
double* Clamp_Min_360(double* value);     // tensile strength of the fastener (N/mm²)
double* Clamp_Min_0_03(double* value);    // bar length on the split page (m)
double* Clamp_Min_0_1(double* value);     // effective lengths (m)

// One character as a text: items are named A, B, C …
std::string Format_Letter(char c);
