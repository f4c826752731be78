#pragma once
// Connectors of the ring and disc kinds (DIN EN 1995-1-1 8.9 and 8.10,
// DIN 1052 13); the four capacity functions are declared in conn_modes.h.

// k_alpha = 1/((1.3 + 0.001 dc) sin^2 alpha + cos^2 alpha), alpha in degrees.
double Calc_Connector_Angle_Factor(double dc, double alpha);
