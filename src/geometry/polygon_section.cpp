// Section properties of a simple polygon: area, perimeter, centroid, first
// and second moments and the product moment about the coordinate axes, and
// the equivalent rectangle with its principal angle.
//
// Moments carry the sign of the area: a clockwise polygon gives them negated.

#include <cmath>
#include <limits>

#include "geometry/point_array_internal.h"

namespace {

constexpr double Sixth = 0.16666666666666666;
constexpr double Twelfth = 0.08333333333333333;
constexpr double Twenty_Fourth = 0.041666666666666664;

// Σ c_i·f(x_i, y_i, x_{i+1}, y_{i+1}) over all edges, with the cross term
// c_i = x_i·y_{i+1} − x_{i+1}·y_i.
template <class F>
double edge_sum(ConstCoords x, ConstCoords y, F f) {
    const std::size_t n = point_array::count(x, y);
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const double c = x[i] * y[j] - x[j] * y[i];
        sum += c * f(x[i], y[i], x[j], y[j]);
    }
    return sum;
}

double signed_section_area(ConstCoords x, ConstCoords y) {
    return 0.5 * edge_sum(x, y, [](double, double, double, double) { return 1.0; });
}

}  // namespace

int Polygon_Centroid(ConstCoords x, ConstCoords y, double& cx, double& cy) {
    cx = cy = 0;
    if (point_array::count(x, y) < 1) {
        cx = cy = std::numeric_limits<double>::quiet_NaN();
        return 0;
    }
    const double a = signed_section_area(x, y);
    const double sx = edge_sum(x, y, [](double x0, double, double x1, double) { return x0 + x1; });
    const double sy = edge_sum(x, y, [](double, double y0, double, double y1) { return y0 + y1; });
    cx = sx * Sixth / a;
    cy = sy * Sixth / a;
    return 0;
}

std::pair<double, double> Polygon_Centroid_Point(ConstCoords x, ConstCoords y) {
    std::pair<double, double> c;
    Polygon_Centroid(x, y, c.first, c.second);
    return c;
}

double Polygon_Area(ConstCoords x, ConstCoords y) { return std::fabs(signed_section_area(x, y)); }

double Polygon_Perimeter(ConstCoords x, ConstCoords y) {
    const std::size_t n = point_array::count(x, y);
    double p = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        p += std::sqrt((x[i] - x[j]) * (x[i] - x[j]) + (y[i] - y[j]) * (y[i] - y[j]));
    }
    return p;
}

double Polygon_First_Moment_X(ConstCoords x, ConstCoords y) {
    return edge_sum(x, y, [](double, double y0, double, double y1) { return (y0 + y1) * Sixth; });
}

double Polygon_First_Moment_Y(ConstCoords x, ConstCoords y) {
    return edge_sum(x, y, [](double x0, double, double x1, double) { return (x0 + x1) * Sixth; });
}

double Polygon_Second_Moment_X(ConstCoords x, ConstCoords y) {
    return edge_sum(x, y, [](double, double y0, double, double y1) {
        return (y0 * y0 + y0 * y1 + y1 * y1) * Twelfth;
    });
}

double Polygon_Second_Moment_Y(ConstCoords x, ConstCoords y) {
    return edge_sum(x, y, [](double x0, double, double x1, double) {
        return (x0 * x0 + x0 * x1 + x1 * x1) * Twelfth;
    });
}

double Polygon_Product_Moment(ConstCoords x, ConstCoords y) {
    return edge_sum(x, y, [](double x0, double y0, double x1, double y1) {
        return (2 * x0 * y0 + 2 * x1 * y1 + x0 * y1 + x1 * y0) * Twenty_Fourth;
    });
}

int Polygon_Equivalent_Rectangle(Coords x, Coords y, double& b, double& h, double& phi) {
    const std::size_t n = point_array::count(x, y);
    if (n < 1) {
        b = h = phi = std::numeric_limits<double>::quiet_NaN();
        return 0;
    }
    double cx = 0, cy = 0;
    Polygon_Centroid(x, y, cx, cy);
    for (std::size_t i = 0; i < n; ++i) {
        x[i] -= cx;
        y[i] -= cy;
    }
    const double a = Polygon_Area(x, y);
    const double ix = Polygon_Second_Moment_X(x, y);
    const double iy = Polygon_Second_Moment_Y(x, y);
    const double ixy = Polygon_Product_Moment(x, y);

    // When both principal moments are equal (a square, a regular polygon)
    // every axis is principal: the angle is 0 rather than the 0/0 of the
    // quotient. Equality is judged relative to the size of the moments.
    const double scale = std::fabs(ix) + std::fabs(iy);
    const double diff = ix - iy;
    if (std::fabs(diff) <= 1e-12 * scale && std::fabs(ixy) <= 1e-12 * scale) {
        phi = 0;
    } else if (diff == 0) {
        phi = ixy > 0 ? point_array::Pi / 4 : -point_array::Pi / 4;
    } else {
        phi = 0.5 * std::atan(2 * ixy / diff);
    }
    const double C = std::cos(2 * phi), S = std::sin(2 * phi);
    const double iu = 0.5 * (ix + iy) + 0.5 * diff * C + ixy * S;
    const double iv = 0.5 * (ix + iy) - 0.5 * diff * C - ixy * S;
    h = std::sqrt(a * std::sqrt(iu / iv));
    b = a / h;
    return 0;
}
