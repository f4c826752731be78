#pragma once
// Start-up of the checks library: fills the hooks through which the lower
// libraries reach it — the beam model's checks-section body and rule data
// type, the combination module's normalising exchange, the national-annex
// count of active checks and its rebuild of the automatic rules.

#include <cstdio>

void Install_Checkset_Hooks();

// The bodies behind the beam model's checks-section hooks.
void Install_Checks_Hooks_Body();
int Read_Checks_Body_Impl(std::FILE* f);
int Merge_Checks_Body_Impl(std::FILE* f);
int Write_Checks_Body_Impl(std::FILE* f);
