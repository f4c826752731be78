#pragma once
// The system part of a beam with lateral reinforcements: the bar sections
// with a drawing of every cross-section, the tables of the main-beam sections
// and of the reinforcements, the fastener data of every reinforced bar with
// its dowel coordinates; then the supports, the actions and the check
// options.

#include <array>

class KavStream;
struct TimberElement;

// The plot scales 1:N of the section drawings, N in this order.
inline constexpr std::array<double, 30> SECTION_PLOT_SCALES = {
    1, 2, 5, 7, 8, 10, 15, 20, 25, 30, 40, 50, 60, 70, 75, 80, 90, 100, 125, 150,
    175, 200, 250, 500, 750, 1000, 2000, 2500, 5000, 10000};

// The scale denominator N of a section drawing: the first plot scale 1:N
// whose 1/N does not exceed the fitting factor; a section that fits none
// takes the whole number that fits it.
double Section_Plot_Scale(double fitting_factor);
// Drawings per row of the section plots of width W (cm): at least one.
int Section_Plots_Per_Row(double plot_width);

int Dru_Print_System_Reinforced_Beam(KavStream* file);
