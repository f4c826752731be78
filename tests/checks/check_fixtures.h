#pragma once
// Small beam models for the check tests.
#include <initializer_list>

#include "model/bars.h"

// A beam of bars with the given lengths (m) and the closing end node.
inline void Make_Beam(std::initializer_list<double> lengths) {
    Reset_Bar_List();
    BeamBar* last = nullptr;
    for (double l : lengths) {
        last = Insert_Bar(last);
        last->length = l;
    }
    last = Insert_Bar(last);  // the end node
    last->length = 0;
    Renumber_Bars();
}
