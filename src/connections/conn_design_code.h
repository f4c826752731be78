#pragma once
// The design code as the connection formulas see it: the component's code
// (`Design_Code_Is_EC5`) and whether the German annex's own rules apply.

#include "nad/design_code.h"
#include "nad/nad_ec5.h"

// True while DIN EN 1995-1-1 is the design code and the first field of its
// EC5 block puts the German national annex's own rules in force.
inline bool Conn_German_Annex_Rules() { return Annex_Is_German(); }

// pi as the connection formulas use it, and degrees to radians.
inline constexpr double kConnPi = 3.14159265359;
inline constexpr double Conn_Radians(double degrees) { return degrees * kConnPi / 180.0; }
