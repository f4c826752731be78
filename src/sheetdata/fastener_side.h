#pragma once
// The choice between fasteners driven alternately ("wechselseitig") and
// from both sides ("beidseitig") on the fastener page, with the fit test of
// fasteners driven from both outer members.

#include "sheetdata/segment_values.h"

enum FASTENER_SIDE_OFFER {
    SIDE_NOT_SHOWN = -1,       // nothing offered: a beam reinforced on one side only ("beidseitig" is
                               // set), a beam without reinforcement (the mode is kept), or a
                               // built-up section without a joint to choose across
    SIDE_INACTIVE = 0,         // the fasteners do not fit from both sides: "wechselseitig" is set
    SIDE_ACTIVE = 1,           // both options offered
    SIDE_ABOVE_OR_BELOW = 2,   // two stacked parts: "von oben " / "von unten"
};

// Settles the working copy's side mode (layout_int) and rows for the
// fastener page and tells what the page offers. Thicknesses in mm: a U or L
// profile by its web thickness, timber and plates by their width, the
// component's dimensions × 10. Whenever the mode is alternate, at least two
// rows are set (not for two stacked parts).
int Settle_Fastener_Side(SegmentSheetValues& w);
