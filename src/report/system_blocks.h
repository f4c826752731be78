#pragma once
// The two blocks that end the system print of every variant: the supports
// table "Lagerkoordinaten" under "Lager" and the actions block under
// "Einwirkungen", followed by the check options. Each block is written only
// when the print selection asks for it.

#include <functional>
#include <string>

class KavStream;

enum class SystemForm { ReinforcedBeam, BuiltUpSection, Floor, IJoistFloor };

// Filled by report (load pictures) and shell (the annex chapters of nad) at
// start-up; tests count the annex calls.
struct SystemBlockHooks {
    // The national-annex chapters (EC0 and EC5 parameters).
    std::function<void(KavStream*)> nad_ec0;
    std::function<void(KavStream*)> nad_ec5;
    // The lines of the load-picture table (between the table's head and end).
    std::function<void(KavStream*)> load_picture_lines;
};
SystemBlockHooks& System_Block_Hooks();
void Reset_System_Block_Hooks();

// A support value in its ten-character field: "   ----   " for none (or a
// value below 0.001 in size), "   fest   " for rigid, else the number.
std::string Support_Value_Text(double v);

void Dru_Print_Supports(KavStream* file, SystemForm form);
void Dru_Print_Actions_Block(KavStream* file, SystemForm form);
// The check options (selection key 1009) when the checks' options are
// edited and a check set exists: the print's result; otherwise 1.
int Dru_Print_Check_Options_If_Selected(KavStream* file);
