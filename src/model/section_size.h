#pragma once
// Overall size of the component's cross-section and the height of a bar's
// main-beam section.
//
// A built-up section (variant 1) has up to three parts: part 0 the single
// piece, the lower or middle piece or the web; part 1 the upper piece or the
// top flange; part 2 the lower piece or the bottom flange. Its section kind
// (0 to 8) says how the parts are put together.

#include <array>

#include "model/settings.h"

struct BeamBar;

// Widths and heights (cm) of the three parts of the built-up section.
struct SectionPartDimensions {
    std::array<double, 3> width{};
    std::array<double, 3> height{};
};

// The widths and heights of the parts (see ComponentSettings for where
// "globale Daten" keeps them).
SectionPartDimensions Get_Section_Part_Dimensions(const ComponentSettings& settings);

// Overall width and height (cm) of the cross-section of Component_Settings
// by its section kind; 0 and 0 for a kind outside 0 to 8. Either output may
// be null.
void Get_Section_Overall_Size(double* width, double* height);

// Height (cm) of a bar's main-beam section by its state: MAIN_BEAM_INTACT
// the component's section height, MAIN_BEAM_WEAKENED the given own height,
// any other state 0. A negative height gives 0.
double Get_Segment_Section_Height(int main_beam_state, double own_height);
// The same for a bar, from its element's state and own height; 0 for a bar
// without element.
double Get_Segment_Section_Height(const BeamBar* bar);
