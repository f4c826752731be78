#pragma once
// The floor-vibration check of floors in the result part: the natural
// frequency against its limit, then the criteria of the chosen method, each
// a heading, optional intermediate values and one line setting the value
// against its limit with a coloured verdict; the overall verdict last. Also
// the module's small verdict texts.

#include <string>

class KavStream;

inline constexpr int VIBRATION_EXPLAIN_CODE = 19001;

// The results of the floor-vibration check of the last calculation (the
// check fills them; zero until it ran).
struct VibrationResults {
    double frequency = 0, frequency_limit = 0;  // Hz
    double a = 0, a_limit = 0;                  // m/s²
    double e_longitudinal = 0, e_transverse = 0;  // N/mm²
    double i_longitudinal = 0, i_transverse = 0;  // mm⁴
    double ei_longitudinal = 0, ei_transverse = 0;  // MNm²/m
    double mass = 0;
    double k_f = 0, b_ef = 0, alpha = 0, f_alpha = 0;
    double w = 0, w_limit = 0;  // mm, the stiffness criterion and its limit a
    double x_max_f = 0, x_max_w = 0, w_max = 0;  // cm, cm, mm
    double n40 = 0, v = 0, v_limit = 0;          // -, m/s, m/s
    double heel_v = 0, heel_v_limit = 0;         // m/s
    // Inputs of the check that the settings carry without a name of their
    // own: Poisson's ratio and torsional stiffness (%) of the floor plate,
    // the screed's second moment (mm⁴/m), plate action on.
    double poisson_ratio = 0, torsion_stiffness = 0, screed_inertia = 0;
    int plate_action = 0;
};
VibrationResults& Vibration_Results();
void Reset_Vibration_Results();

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
