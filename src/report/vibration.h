#pragma once
// The floor-vibration check of floors in the result part: the natural
// frequency against its limit, then the criteria of the chosen method, each
// a heading, optional intermediate values and one line setting the value
// against its limit with a coloured verdict; the overall verdict last. Also
// the module's small verdict texts.

#include <string>

#include "checks/vibration_check.h"

class KavStream;

inline constexpr int VIBRATION_EXPLAIN_CODE = 19001;

// The results of the floor-vibration check of the last calculation,
// `VibrationResults` (checks/vibration_check.h), are published by the check.

// Verdict texts; empty while plain verdicts are set.
void Dru_Set_Plain_Verdicts(bool on);
std::string Dru_Green_Code();
std::string Dru_Blue_Code();
std::string Dru_Red_Code();
std::string Dru_Colour_End();
std::string Dru_Criterion_Met_Text();
std::string Dru_Criterion_Not_Met_Text();
std::string Dru_Red_Marks();
std::string Dru_Green_Marks();
std::string Dru_Red_Message(const std::string& text);
std::string Dru_Greater_Sign(double value, double limit);
std::string Dru_Less_Sign(double value, double limit);

// The four criteria: 1 when met.
int Dru_Print_Stiffness_Criterion(KavStream* file, int code, const char* label);
int Dru_Print_Unit_Impulse_Criterion(KavStream* file, int code);
int Dru_Print_Heel_Impact_Criterion(KavStream* file);
int Dru_Print_Acceleration_Criterion(KavStream* file);

void Dru_Print_Vibration_Check(KavStream* file, int code);
// The bearing-pressure part when the load-bearing and bearing checks are on.
void Dru_Print_Bearing_Pressure_If_Enabled(KavStream* file);

// The research report the second vibration method follows, as printed.
std::string Vibration_Research_Report();
