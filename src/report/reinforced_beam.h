#pragma once
// The system part of a beam with lateral reinforcements: the bar sections
// with a drawing of every cross-section, the tables of the main-beam sections
// and of the reinforcements, the fastener data of every reinforced bar with
// its dowel coordinates; then the supports, the actions and the check
// options.

class KavStream;
struct TimberElement;

// The scale denominator N of a section drawing: the first plot scale 1:N
// whose 1/N does not exceed the fitting factor; a section that fits none
// takes the whole number that fits it.
double Section_Plot_Scale(double fitting_factor);
// Drawings per row of the section plots of width W (cm): at least one.
int Section_Plots_Per_Row(double plot_width);

int Dru_Print_System_Reinforced_Beam(KavStream* file);
