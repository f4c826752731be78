#pragma once
// Plane geometry the plot writer needs: direction angles of lines (the
// point-array angle of a line, Line_Angle) and the rotation of points about
// the origin.

#include <cmath>
#include <numbers>

#include "geometry/point_array.h"

// As Line_Angle, and exactly 0 or pi for a horizontal line.
inline double Kav_Line_Direction_Angle(double x1, double y1, double x2, double y2) {
    if (std::fabs(y2 - y1) < 0.00001) return x2 > x1 ? 0.0 : std::numbers::pi;
    return Line_Angle(x1, y1, x2, y2);
}

// Rotation about the origin by -angle: x' = x cos + y sin, y' = y cos - x sin.
inline void Kav_Rotate_Back(double& x, double& y, double angle) {
    double c = std::cos(angle), s = std::sin(angle);
    double xr = x * c + y * s, yr = y * c - x * s;
    x = xr;
    y = yr;
}
