#pragma once
// The bearing-pressure check of the main beam at its supports: a table with
// a row per support point of the result buffer of the design code in force,
// a note naming the supports without a check, a note on user-defined k_c,90
// and the verdict line.

class KavStream;

// Positions of the support-pressure results within the support store group
// of a check block, in the order the support-pressure check keeps them.
enum BEARING_RESULT {
    BR_FORCE = 0,     // support force A_P, kN
    BR_KMOD = 1,
    BR_KC90 = 3,      // negative: a user value whose magnitude applies
    BR_KC90_SECOND = 4,
    BR_FC90D = 7,     // N/mm²
    BR_SIGMA = 9,     // σ_c,90,d, N/mm²
    BR_WIDTH = 11,    // mm
    BR_LEF = 13,      // contact length l_ef, mm
    BR_RESISTANCE = 14,  // admissible support force of an I-joist, kN
    BR_UTILISATION = 15
};

void Dru_Print_Bearing_Pressure(KavStream* stream);
