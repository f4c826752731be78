#pragma once
// Numbers read from a print file, turned into integers and sizes. Every
// conversion is range-checked: a value that is not finite or lies outside the
// target's range is refused (Kav_To_Int) or held at the range's ends
// (Kav_Clamp_Int, Kav_Clamp_Size), never converted with undefined behaviour.

#include <climits>
#include <cmath>
#include <cstddef>

// The whole-number part of v when it lies in [lo, hi]; false otherwise
// (NaN included), and out is left as it was.
inline bool Kav_To_Int(double v, int& out, int lo = INT_MIN, int hi = INT_MAX) {
    if (!(v >= static_cast<double>(lo) && v <= static_cast<double>(hi))) return false;
    out = static_cast<int>(v);
    return true;
}

// v held in [lo, hi]; NaN gives lo.
inline int Kav_Clamp_Int(double v, int lo, int hi) {
    if (!(v > static_cast<double>(lo))) return lo;
    if (v >= static_cast<double>(hi)) return hi;
    return static_cast<int>(v);
}

// v held in [0, hi]; NaN gives 0.
inline std::size_t Kav_Clamp_Size(double v, std::size_t hi) {
    if (!(v > 0)) return 0;
    if (v >= static_cast<double>(hi)) return hi;
    return static_cast<std::size_t>(v);
}
