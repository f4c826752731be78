#pragma once
// The ordinates of a layer as the layer diagram takes them, shared by the
// diagram's layout and the drawing of one layer array.

#include <utility>

#include "concrete/layer_diagram.h"

namespace layer_ordinates {

// The mode's primary ordinates (top, bottom) of a layer; a null ordinate
// stays null.
std::pair<double, double> primary_pair(const LayerDiagramLayer& l, int mode, double null_value);
// A null ordinate as zero.
double value_or_zero(double v, double null_value);
// Black fill for the diagram's texts and marks.
void set_black();

}  // namespace layer_ordinates
