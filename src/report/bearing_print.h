#pragma once
// The bearing-pressure check of the main beam at its supports: a table with
// a row per support point of the result buffer of the design code in force,
// a note naming the supports without a check, a note on user-defined k_c,90
// and the verdict line.

class KavStream;

// The values come from the support store group of the load-bearing check
// block, in the order of the support-pressure check (SUPPORT_RESULT).

void Dru_Print_Bearing_Pressure(KavStream* stream);
