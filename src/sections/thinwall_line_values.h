#pragma once
// Values along the wall lines of the outline mode: the six samples of a
// shear quantity per line and their interpolation, the centre-line point of
// a line, the five-point Gauss-Legendre rule the line integrals use, and the
// section summary record.

#include "sections/thinwall_model.h"

#include <array>
#include <cstdint>

// Five-point Gauss-Legendre rule on [-1, 1]; the half weights sum to 1, so
// that sum(w_k f(x_k)) is the mean of f over the interval.
inline constexpr std::array<double, 5> kDwqbGaussNodes{-0.906179845938664, -0.538469310105683, 0.0,
                                                       0.538469310105683, 0.906179845938664};
inline constexpr std::array<double, 5> kDwqbGaussHalfWeights{0.1184634425280945, 0.239314335249683,
                                                             0.2844444444444445, 0.239314335249683,
                                                             0.1184634425280945};
// The interior sample points of a line value.
inline constexpr std::array<double, 4> kDwqbSamplePoints{-0.6, -0.2, 0.2, 0.6};

// A line is integrated in as many equal pieces as it has arc segments, at
// least 1 and at most 4.
int Dwqb_Line_Pieces(int n_arc);

// Mean of f over [-1, 1] by the five-point rule on `pieces` equal pieces.
template <class F>
double Dwqb_Gauss_Mean(int pieces, F&& f) {
    if (pieces < 1) pieces = 1;
    double sum = 0;
    for (int i = 1; i <= pieces; ++i)
        for (std::size_t k = 0; k < kDwqbGaussNodes.size(); ++k)
            sum += kDwqbGaussHalfWeights[k] * f((2.0 * i - 1) / pieces - 1 + kDwqbGaussNodes[k] / pieces);
    return sum / pieces;
}

// The value at xi in [-1, 1] of a quantity given by its start value a, its
// end value b and its deviations d[0..3] from the straight line between them
// at xi = -0.6, -0.2, 0.2, 0.6: the Lagrange polynomial of degree 5 through
// the six points.
double Dwqb_Interpolate_Line_Value(const double d[4], double a, double b, double xi);

// The centre-line point of a wall at xi; either output may be null; a null
// geometry gives (0, 0).
void Dwqb_Geometry_Point_At(const DwqbLineGeometry* g, double* y, double* z, double xi);

// Wall thickness of a line at xi: (t1 (1 - xi) + t2 (1 + xi)) / 2.
double Dwqb_Line_Thickness_At(const DwqbLine* line, double xi);

// The section summary: two counts, then 85 values (fields 3 to 87; `value(n)`
// reads field n).
struct DwqbSectionSummary {
    std::int32_t child_count = 0;
    std::int32_t fourth_word = 0;
    std::array<double, 85> values{};
    double& field(int n) { return values.at(static_cast<std::size_t>(n - 3)); }
    double value(int n) const { return values.at(static_cast<std::size_t>(n - 3)); }
};
