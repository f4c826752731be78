#pragma once
// Plastic interaction of simple steel shapes under N, M and V: the limit
// moment that the section carries together with N and V (DIN 18800-1 Table
// 16 for doubly symmetric I sections, plastic neutral axis forms for I
// sections with equal or unequal flanges, shear-plate sections and circular
// tubes).

#include <array>

// Codes of what governs.
inline constexpr int PLASTIC_NONE = 0;
inline constexpr int PLASTIC_N_OR_M = 1;
inline constexpr int PLASTIC_SHEAR = 2;
inline constexpr int PLASTIC_N0 = 3;
inline constexpr int PLASTIC_TUBE_M = 4;

struct PlasticInteractionResult {
    double limit_moment = 0;   // signed like M
    int code = 0;
    double utilisation = 0;
    double ratio = 0, limit = 0;   // the pair of an early exit
};

// Kinds: 1 I (DIN 18800 table: A, web height, web thickness, Wpl), 2 unequal
// flanges (flange 1, flange 2, web area, flange-centre distance), 3 I by the
// plastic neutral axis (A, web area, flange-centre distance), 4 two shear
// plates (area of each, further area, depth), 5 circular tube (mean
// diameter, wall). P4 is the design yield strength, P5 the elastic modulus
// of the moment cap of kinds 4 and 5 (cm3 -> the cap 1.25 fy P5 1e-6).
// Returns 0 after a full evaluation, the code after an early exit, -1 for an
// unknown kind (utilisation 0).
int Calc_Plastic_Interaction(int ignored, double N, double M, double V, const std::array<double, 6>& P, int kind,
                             PlasticInteractionResult* out);
