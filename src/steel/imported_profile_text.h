#pragma once
// Reader of one imported section block of the cross-section exchange file
// (after its "#Q%06d" keyword line) into Section_Outline and per-wall records.

#include <array>
#include <cstdio>
#include <vector>

using WallValues = std::array<double, 9>;

// Whether the cross-section program is installed (its extended block part is
// read only then). Filled by steel's own `Install_Steel_Section_Hooks` at
// start-up with the modeller's presence check (sections
// `Query_Modeller_Available`); a hook and not a call because tests of the
// block reader put their own answer here.
extern bool (*Cross_Section_Program_Available_Hook)();
// The hook's answer; false when nothing filled it.
bool Cross_Section_Program_Available();

// 0 on success, 1 on any failure; flags is always set to 0.
int Read_Imported_Profile_Text(std::FILE* file, std::FILE* report, std::vector<int>* wall_types,
                               std::vector<WallValues>* wall_values, int* flags);
