#pragma once
// Positions of a bar's fasteners along the bar (m from the bar's start):
// distributed at the spacing a1 from one end, grouped from both ends towards
// the middle, or given freely as a first distance and spacings.

#include <vector>

#include "model/timber_element.h"
#include "sheetdata/segment_values.h"

// A bar holds at most this many generated positions.
inline constexpr int MAX_GENERATED_POSITIONS = 100000;

// Arrangement 0 from the start: first, first + a1, … while below length;
// from the end: length − last, … downwards while above 0 (descending).
// Arrangement 1: count / 2 positions from the first distance up to the
// middle, the middle itself for an odd count, and count / 2 positions ending
// at length − last above the middle. At most count positions are written
// into `positions` (replacing its contents); returns how many, or count
// unchanged for a non-positive count or another arrangement.
int Distribute_Fastener_Positions(int arrangement, int from_start, int count, double first, double last, double a1,
                                  double length, std::vector<double>& positions);

// Rebuilds the element's positions for a bar (or joined bars) of `length` m
// and sets its count to the number written. Does nothing for built-up
// sections, without reinforcement, for a count of 0 or less and for the
// free arrangement. Returns 0.
int Regenerate_Fastener_Positions(double length, TimberElement& element);

// Positions of the free table: the first row is the distance from the bar's
// start, every further row the spacing to the previous fastener (mm). The
// smallest row value goes to a1 (9999 for an empty table).
struct FreeSpacingResult {
    std::vector<double> positions;  // m
    double a1 = 9999;               // mm
};
FreeSpacingResult Free_Spacings_To_Positions(const std::vector<double>& rows_mm);

// The free-spacing table holds at most this many rows.
inline constexpr std::size_t FREE_SPACING_ROWS_MAX = 999;

// The rows of the free-spacing table (mm) into the working copy: the
// positions into its free-position buffer, the count the number of rows
// (at most FREE_SPACING_ROWS_MAX, rows beyond are dropped from `rows_mm`)
// and a1 the smallest row. An empty table leaves a1 as it was.
void Read_Free_Spacing_Table(SegmentSheetValues& w, std::vector<double>& rows_mm);
// The rows of the free-spacing table (mm) for the working copy's free
// positions: the first position, then the difference to the previous one.
std::vector<double> Free_Spacing_Rows(const SegmentSheetValues& w, int count);
// Arrangements 0 and 1: the working copy's positions distributed over
// `length` m of marked bars from its distances, a1 and count into its
// free-position buffer (at most its capacity); with one marked bar the
// count becomes the number placed. Answers the number placed.
int Distribute_Working_Positions(SegmentSheetValues& w, double length, bool one_bar);

// Fills the beam model's fastener-layout hooks with the group geometry and
// the position regeneration of this library.
void Install_Fastener_Layout_Hooks();
