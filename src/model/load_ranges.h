#pragma once
// The ranges of load values a component file holds (and the load sheets
// take).

#include "model/loads.h"

// The range of a load value: at most `max` either way, in `unit` (UTF-8).
// Forces, moments, line and area loads and specific weights at most 100 000
// in their unit (kN, kNm, kN/m, kN/m², kN/m³): far above anything a timber
// member carries, low enough that no result overflows. Temperature
// differences at most 1000 K, support displacements at most 1000 mm and
// support rotations at most 1000 per mille.
struct LoadValueRange {
    double max;
    const char* unit;
};
inline constexpr double LOAD_FORCE_MAX = 1e5;
inline LoadValueRange Line_Load_Value_Range(int category) {
    switch (category) {
    case LOAD_TEMPERATURE: return {1000.0, "K"};
    case LOAD_SELF_WEIGHT: return {LOAD_FORCE_MAX, "kN/m³"};
    case LOAD_IMPERFECTION: return {LOAD_FORCE_MAX, ""};
    case LOAD_AREA: return {LOAD_FORCE_MAX, "kN/m²"};
    default: return {LOAD_FORCE_MAX, "kN/m"};
    }
}
// value 1 or 2 of a point load of that category (value_1, value_2).
inline LoadValueRange Point_Load_Value_Range(int category, int value) {
    switch (category) {
    case POINT_SUPPORT_DEFORMATION: return value == 1 ? LoadValueRange{1000.0, "mm"} : LoadValueRange{1000.0, "o/oo"};
    case POINT_TRANSVERSE_LINE: return {LOAD_FORCE_MAX, value == 1 ? "kN/m" : "kN"};
    default: return {LOAD_FORCE_MAX, value == 1 ? "kN" : "kNm"};
    }
}
