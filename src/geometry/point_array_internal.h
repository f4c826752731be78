#pragma once
// Tolerances and small helpers shared by the point-array functions.

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "base/numeric.h"
#include "geometry/point_array.h"

namespace point_array {

inline constexpr double Pi = 3.14159265358979323846;
inline constexpr double Two_Pi = 6.283185307179586;
inline constexpr double Vertical_Slope = 1e100;

// A coordinate difference counts as zero inside (−1e-5, 1e-5).
inline bool is_zero(double d) { return d > -1e-5 && d < 1e-5; }
inline bool zero_at(double v, int k) { return Round_To_Decimals(v, k) == 0.0; }
inline bool not_positive_at(double v, int k) { return Round_To_Decimals(v, k) <= 0.0; }
inline bool positive_at(double v, int k) { return Round_To_Decimals(v, k) > 0.0; }

// p lies between a and b at k decimals, end points included.
inline bool between(double a, double p, double b, int k) {
    return (not_positive_at(a - p, k) && not_positive_at(p - b, k)) ||
           (not_positive_at(b - p, k) && not_positive_at(p - a, k));
}

inline std::size_t count(ConstCoords x, ConstCoords y) { return std::min(x.size(), y.size()); }

struct Frame {
    double c, s;
    double u(double x, double y) const { return x * c + y * s; }
    double v(double x, double y) const { return -x * s + y * c; }
    double x(double u, double v) const { return u * c - v * s; }
    double y(double u, double v) const { return u * s + v * c; }
};

inline Frame line_frame(double x1, double y1, double x2, double y2) {
    const double t = Line_Angle(x1, y1, x2, y2);
    return {std::cos(t), std::sin(t)};
}

}  // namespace point_array
