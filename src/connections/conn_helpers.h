#pragma once
// Numbers and small helpers shared by the files of the connection
// calculation (for this library's own files, not for its users).

#include <algorithm>

// π/4 of the washer and head areas, to 13 decimals as the areas have always
// been computed.
inline constexpr double kQuarterPi = 0.7853981633975;

// The factor of a plate of aluminium in the capacities: the cube root of 3.
inline constexpr double kAluPlateFactor = 1.4422495703074083;

inline double Sq(double x) { return x * x; }

// A field raised to the value where the value is larger.
inline void Raise(double& field, double value) { field = std::max(field, value); }

// The toothed-plate connectors among the fastener kinds.
inline bool Is_Toothed_Plate(int kind) { return kind == 26 || kind == 27 || kind == 28 || kind == 32 || kind == 33; }
