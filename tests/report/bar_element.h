#pragma once
// The timber element of the bar at an index of the bar list.

#include "model/bars.h"
#include "model/timber_element.h"

inline TimberElement& element(int index) { return *Bar_At_Index(index)->element; }
