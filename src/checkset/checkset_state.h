#pragma once
// One reset of every module state of the checks library (tests).

void Reset_Checkset_State();
