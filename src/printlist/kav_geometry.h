#pragma once
// Plane geometry the plot writer needs: the point-array angles of lines
// (Line_Angle, Line_Direction_Angle) and the rotation of points about the
// origin.

#include <cmath>
#include <numbers>

#include "geometry/point_array.h"

// Rotation about the origin by -angle: x' = x cos + y sin, y' = y cos - x sin.
inline void Kav_Rotate_Back(double& x, double& y, double angle) {
    double c = std::cos(angle), s = std::sin(angle);
    double xr = x * c + y * s, yr = y * c - x * s;
    x = xr;
    y = yr;
}
