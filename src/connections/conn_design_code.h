#pragma once
// The design code as the connection formulas see it: the component's code
// (`Design_Code_Is_EC5`) and whether the German annex's own rules apply
// (`Annex_Is_German`).

#include "nad/design_code.h"
#include "nad/nad_ec5.h"

// pi as the connection formulas use it, and degrees to radians.
inline constexpr double kConnPi = 3.14159265359;
inline constexpr double Conn_Radians(double degrees) { return degrees * kConnPi / 180.0; }
