#pragma once
// The connection check of the spacing page: one connection record per joint
// of the bar in the segment sheet's working copy (the left and right
// reinforcement with the main beam, or the upper and lower joint of a
// built-up section), designed by the connection library, and the spacing
// messages that follow from the resistances and minimum spacings.

#include <array>

#include "connections/conn_records.h"
#include "sheetdata/segment_values.h"

struct SpacingJoint {
    ConnectionInput in;
    ConnectionResult result;
    int code = 0;
    bool computed = false;
};
// Joints 0 left, 1 right (beams), 2 upper, 3 lower (built-up sections).
std::array<SpacingJoint, 4>& Spacing_Joints();
void Reset_Spacing_Joints();

// Computes the joints of the variant; the first non-zero code of a joint
// (a failed left or upper joint stops the computation), else 0. The shear
// planes of the upper and lower joint go to the outputs when given.
int Calc_Spacing_Sheet_Connections(int variant, int* upper_planes, int* lower_planes);

// What the result table of the spacing page shows, and the message code of
// the spacing check (0 when the spacings are sound).
struct SpacingCheck {
    int calc_code = 0;                 // the connection design's code
    int code = 0;                      // the spacing message
    std::array<bool, 2> shown{};       // column filled (left/right, upper/lower)
    std::array<double, 2> rk{};        // N
    std::array<double, 2> a1_min{}, a2_min{}, a4_min{};  // mm (a4,t for beams, a4,c for built-up)
    double governing_a1 = 0, governing_a2 = 0;
};
// Takes the last governing minimum spacings of the working copy where the
// fastener page asks for the minimum: the row spacing a while `a2_minimal`
// is cleared, and in built-up sections (variant 1) a1 while
// `second_minimal` is cleared. A minimum not yet known (0) changes nothing.
// Returns whether a value changed.
bool Apply_Minimum_Spacings(SegmentSheetValues& w, int variant);

// Both checks keep their governing minimum spacings in the working copy and
// take them at once where the minimum is asked for, before the spacings are
// checked against them.
// Beams: a1 against the smaller a1,min of the sides (1019), the usable
// height of each reinforcement against 2 a4,t (133) and the rows ((n − 1) a
// + 2 a4,t: 122 left, 123 right), the main beam against 2 a4,t (136).
SpacingCheck Check_Reinforcement_Spacings();
// Built-up sections: R_k (157), aluminium rings in service class 3 (134),
// a1 (1019), the web width against the rows (124) and the row spacing
// against a2,min (23).
SpacingCheck Check_Flange_Spacings();
