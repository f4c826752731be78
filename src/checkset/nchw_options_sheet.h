#pragma once
// The sheet "Nachweisoptionen": a check's optional settings as check boxes
// and radio buttons laid out as its type describes them. Options controlled
// by another option are inactive while that one is off, in cascade. OK
// stores the states into the check's option values; cancel stores nothing.

#include <array>
#include <vector>

#include "checkset/nchw_types.h"

// The states an OK stores: check boxes and the first option of each radio
// group hold their value, the other members of a group 0.
std::vector<int> Nchw_Option_States(const NchwType& type, const std::array<int, NCHW_MAX_OPTIONS>& values);
void Store_Nchw_Option_States(const NchwType& type, const std::vector<int>& states,
                              std::array<int, NCHW_MAX_OPTIONS>& values);

// 1 when the user confirmed (the values were stored), else 0. A type
// without options only gets the notice that there are none.
int Nchw_Options_Sheet(const NchwType& type, std::array<int, NCHW_MAX_OPTIONS>& values);
