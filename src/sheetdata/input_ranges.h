#pragma once
// The ranges a component file holds for the lengths and dimensions that the
// sheets edit. A sheet refuses a value outside them with an input error and
// stays open, so that no save writes a value the reader would refuse.

#include <string>
#include <vector>

#include "model/settings.h"
#include "sheetdata/segment_values.h"

struct InputRange {
    std::string what;
    double value = 0;
    double min = 0;
    bool min_exclusive = false;
    double max = 0;
    const char* unit = "";
};

// The first value outside its range as the line of the input error,
// "<what> = <value> <unit> (erlaubt: über|ab <min> bis <max> <unit>)"
// (UTF-8), or empty when every value lies within. A value that is no finite
// number lies outside every range.
std::string First_Value_Out_Of_Range(const std::vector<InputRange>& values);

// The segment sheet's values in its working units (mm): the main beam's own
// height in the weakened state, height and width of a timber or plate side,
// a2, d and l of the fastener, the spacings, and with the arrangement "Frei"
// (outside built-up sections) the positions from the free table, which lie
// within `length_m`, the shortest bar that takes them.
std::string Segment_Input_Out_Of_Range(const SegmentSheetValues& w, int variant,
                                       const std::vector<double>& free_positions_m, double length_m);

// The section dimensions of the global settings sheet in its units (mm):
// the dimensions the variant's page shows.
std::string Settings_Input_Out_Of_Range(const ComponentSettings& sheet_mm);

// The support sheet's spring stiffnesses Cf and Cm: not negative. (Its
// corrections keep the hinge degree, k_c,90 and the support width within
// their ranges.)
std::string Support_Input_Out_Of_Range(const TimberElement& e);

// The bars a split of a bar of `length_m` at the ascending cuts makes (a cut
// within a nanometre of the previous one or of an end makes none): each
// longer than the calculation's node tolerance and what a file holds (1 cm).
std::string Split_Pieces_Out_Of_Range(const std::vector<double>& cuts, double length_m);
