#pragma once
// Fastener rows in the joints of a built-up section and the bar's net
// section values: each row is placed across the width or over the height,
// driven from one face or both, its holes are deducted from the parts' areas
// (and, for rows across the width, from their second moments), and the
// moduli and centroid depths follow.

#include "model/timber_element.h"

// element: the bar's element (its fastener kind, catalogue entry, connector
// bolt, "vorgebohrt", "als Passbolzen" and section kind are used and copied
// into the segment sheet's working copy), or null for the working copy's
// own values. d, l, a: diameter, length and row spacing (cm); n rows; side:
// for two stacked parts 0 "von oben", 1 "von unten", else 0 "wechselseitig",
// 1 "beidseitig". The component's part values must have been derived.
void Calc_Fastener_Geometry(const TimberElement* element, JointedSection& section, double d, double l, double a, int n,
                            int side);
