#pragma once
// The part "Nachweise" of the print list: the partial and modification
// factors where they deviate from the design code, then for every active
// check of the component its options, its extremisations and load
// collectives.

#include <functional>
#include <string>
#include "sheetdata/segment_checks.h"

class KavStream;
struct CalcExtrEntry;
struct ComponentSettings;

// Filled by shell at start-up with the object tree's texts: report cannot
// link shell.
struct CheckOptionHooks {
    // Text of an entry of a load collective (entry number from 1).
    std::function<std::string(int number, const CalcExtrEntry&)> entry_text;
};
CheckOptionHooks& Check_Option_Hooks();
void Reset_Check_Option_Hooks();

// An entry of a load collective: its number, the action or load case with
// its number and name, and its two factors.
std::string Collective_Entry_Text(int number, const CalcExtrEntry& entry);

// 1 when the stream shows no write error after the part, else 0.
int Dru_Print_Check_Options(KavStream* stream);
// The red verdict text of a vibration criterion that is not met.
std::string Dru_Vibration_Not_Met_Text();
