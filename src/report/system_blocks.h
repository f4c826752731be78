#pragma once
// The two blocks that end the system print of every variant: the supports
// table "Lagerkoordinaten" under "Lager" and the actions block under
// "Einwirkungen", followed by the check options. Each block is written only
// when the print selection asks for it.

#include <string>

class KavStream;

enum class SystemForm { ReinforcedBeam, BuiltUpSection, Floor, IJoistFloor };

// A support value in its ten-character field: "   ----   " for none (or a
// value below 0.001 in size), "   fest   " for rigid, else the number.
std::string Support_Value_Text(double v);

void Dru_Print_Supports(KavStream* file, SystemForm form);
void Dru_Print_Actions_Block(KavStream* file, SystemForm form);
// The check options (selection key 1009) when the checks' options are
// edited and a check set exists: the print's result; otherwise 1.
int Dru_Print_Check_Options_If_Selected(KavStream* file);
