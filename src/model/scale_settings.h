#pragma once
// Drawing scale factors of the graphics and result areas: section depths,
// point loads, line loads, forces and limit lines. Stored at the end of the
// input file's section "Einstellungen".

#include <array>
#include <cstdio>

inline constexpr int SCALE_FACTOR_COUNT = 5;

struct ScaleSettings {
    int word = 0;  // written and read with the factors, not used otherwise
    std::array<double, SCALE_FACTOR_COUNT> factors{1.0, 1.0, 1.0, 1.0, 1.0};
};

// Allowed range of each factor (lower, upper).
struct ScaleRange {
    double low, high;
};
inline constexpr std::array<ScaleRange, SCALE_FACTOR_COUNT> Scale_Ranges{
    {{0.0, 1.0}, {0.2, 2.0}, {0.2, 2.0}, {0.2, 2.0}, {0.5, 1.5}}};

// The program's one instance.
ScaleSettings& Scale_Settings();
void Reset_Scale_Settings();

// Factor `index` (0 to 4) of Scale_Settings; 1.0 for any other index.
double Get_Scale_Factor(int index);
double Get_Scale_Factor_Of(const ScaleSettings* record, int index);
// The factor brought into the range of its index.
double Clamp_Scale_Factor(int index, double value);

// "5 <word>" on one line, the five factors " %lf" on the next; 1 on
// success, 0 as soon as a write fails.
int Write_Scale_Settings(std::FILE* f, const ScaleSettings& record);
// Count and word, then as many factors as counted (each brought into its
// range). 0 for fewer than two numbers, a count above 5 or a factor that
// cannot be read (the factors read before it are kept); 1 otherwise.
int Read_Scale_Settings(std::FILE* f, ScaleSettings& record);
