#pragma once
// The design code as the connection formulas see it: DIN EN 1995-1-1 with
// the German national annex while the EC5 block is set, DIN 1052 otherwise.

#include "nad/nad_ec5.h"

// True while DIN EN 1995-1-1 is the design code and the first field of its
// EC5 block puts the German national annex's own rules in force.
inline bool Conn_German_Annex_Rules() {
    return Design_Code_Is_EC5() && Design_EC5_Nad_Params->code != 0;
}

// pi as the connection formulas use it, and degrees to radians.
inline constexpr double kConnPi = 3.14159265359;
inline constexpr double Conn_Radians(double degrees) { return degrees * kConnPi / 180.0; }
