#pragma once
// Reinforcing-bar tools: the standard bar diameters, bar counts for a
// required steel area, bar spacings, bars in a width or on a circle, and the
// small bar-area sheet. Lengths in metres, areas in m².

#include <array>
#include <string>

inline constexpr std::array<double, 10> Bar_Diameters{0.006, 0.008, 0.010, 0.012, 0.014,
                                                      0.016, 0.020, 0.025, 0.028, 0.032};

// "%6.2f cm²" with ² as byte 0xFD (code page 850).
std::string Format_Area_cm2(double area_cm2);
double Next_Smaller_Bar_Diameter(double d);
double Bar_Axis_Distance(double cover, double link_diameter, int layers, double bar_diameter);
int Bars_For_Area(double area, double diameter);
int Bars_For_Area_Net(double area, double diameter, int n, double existing_area);
double Bar_Spacing_For_Area(double area_per_metre, double diameter);
double Spacing_For_Area_Exact(double area_per_metre, double diameter);
int Smallest_Bar_Diameter_For_Area(double required_area, double n, double m);
// Counts from `first_count` upwards, per count the diameters from
// `first_index` to `last_index`: the first pair whose area covers the
// requirement. 0 when found; 1 for arguments that cannot give an answer
// (non-positive area, an index outside the table or first above last).
int Bars_And_Diameter_For_Area(double required_area, int first_count, int first_index, int last_index, double m,
                               int& count, int& index);
double Bars_Area(double n, double d);
double Bars_Area_Scaled(double n, double k, double d);
int Bar_Count_For_Length(double length, double spacing);
int Bars_In_Width(double width, double cover, double clear_spacing, double diameter);
double Chord_Spacing(int n, double radius);
double Spacing_Along_Length(int n, double length);
// Bars at the spacing on a circle of the radius; 0 when the spacing does not
// fit (zero radius, a chord longer than the diameter).
int Bars_On_Circle(double spacing, double radius);

// The sheet "Bew.fläche Stabstahl": bar counts per diameter 6 … 28 mm; the
// total area in m² when confirmed, −1 when cancelled. The counts and the
// sheet's centre are kept between calls.
double Rebar_Area_Sheet();
struct RebarSheetState {
    std::array<double, 9> counts{};
    int centre_x = -1, centre_y = -1;
};
extern RebarSheetState Rebar_Sheet;
void Reset_Rebar_Sheet();
