#pragma once
// The check-settings file of a design code ("NACH1171.INI" …): one integer,
// then the body of a checks section with one check per type of the loaded
// check-definition file, each with its standard extremisation rule. A
// component whose checks are made to match its design code takes the checks
// it lacks from this file.

#include <cstdio>
#include <memory>

struct NchwCheckSet;

inline constexpr int NCHW_INI_FORMAT = 1;

// The default check set of the loaded definitions (null without them).
std::unique_ptr<NchwCheckSet> Build_Default_NchwCheckSet();
// Writes the file; 1 on success.
int Write_Nchw_Ini_File(std::FILE* f);
