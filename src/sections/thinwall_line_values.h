#pragma once
// Values along the wall lines of the outline mode: the six samples of a
// shear quantity per line and their interpolation, the centre-line point of
// a line, the five-point Gauss-Legendre rule the line integrals use, and the
// section summary record.

#include "sections/thinwall_model.h"
#include "sections/thinwall_parts.h"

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

// ------------------------------------------------------------------ values of the part tree's lines

// Slots of the flow stages in a part-tree node (`v`): the closure terms of
// the unit shear flows, their resultants and shear-deformation values, the
// torque of the cell flows. Further values (`samples.extra`, of lines and
// groups alike): the closure term of the warping flow, the sectorial
// increment of a line, the resultants of the warping flow.
namespace dwqb_flow {
inline constexpr int E_Y = dwqb_v::QY_T;      // int q_y / t ds
inline constexpr int E_Z = dwqb_v::QZ_T;      // int q_z / t ds
inline constexpr int FLEX = dwqb_v::INV_T;    // int ds / t
inline constexpr int R1 = dwqb_v::R1;         // int q_y dy
inline constexpr int R2 = dwqb_v::R2;         // int q_z dy
inline constexpr int R3 = dwqb_v::R3;         // int q_y dz
inline constexpr int R4 = dwqb_v::R4;         // int q_z dz
inline constexpr int K_YY = dwqb_v::K_YY;     // A' int q_y^2 / t ds
inline constexpr int K_YZ = dwqb_v::K_YZ;     // A' int q_y q_z / t ds
inline constexpr int K_ZZ = dwqb_v::K_ZZ;     // A' int q_z^2 / t ds
inline constexpr int TORQUE = dwqb_v::CELL_TORSION;   // int q_t (y dz - z dy), per unit twist
// samples.extra
inline constexpr int E_W = 0;      // int q_w / t ds
inline constexpr int SECTOR = 1;   // int (y dz - z dy) along the centre line
inline constexpr int QW_Y = 2;     // int q_w dy
inline constexpr int QW_Z = 3;     // int q_w dz
inline constexpr int QW_QQ = 4;    // int q_w^2 / t ds times the torsion constant
}  // namespace dwqb_flow

// The line of a line record (null for none).
const DwqbLine* Dwqb_Record_Line(const DwqbPartNode* record);

// Torsion constant of the whole section: the root's open-wall term plus the
// torque of its cell flows; 0 without a tree.
double Dwqb_Section_Torsion_Constant();

// Flows of a line at xi: q_y, q_z, q_t, torsion share, 1/t. Angle system 1
// counts the angle from the principal axes. As stresses the flows are
// divided by t and the torsion share is t / It, else it is the line's
// open-wall term / (It L). Slots that cannot be formed are not written. 1;
// 0 for a null record or output.
int Dwqb_Line_Flows_At(const DwqbPartNode* record, int angle_system, double out[5], double xi, double angle,
                       bool as_stress);
// Warping ordinate about the input origin at xi, with the cell correction.
double Dwqb_Line_Omega_At(const DwqbPartNode* record, double xi);
// Warping values at xi: omega about the pole, the pole in the input system,
// q_w, 1/t. Unit: about the shear centre divided by Iw (only with a positive
// Iw), q_w / t. 1; 0 for a null record or output.
int Dwqb_Line_Warp_Values_At(const DwqbPartNode* record, int pole_system, double out[5], double xi, double py,
                             double pz, bool unit);
// Extremes over all lines of the five values of Dwqb_Line_Flows_At at n
// points each (n < 2: 11); null outputs are skipped. 1.
int Dwqb_Flow_Extremes(int angle_system, int n, double minimum[5], double angle, double maximum[5], bool as_stress);
// The same for the warping values about a pole.
int Dwqb_Warp_Extremes(int pole_system, double py, double pz, int n, double minimum[5], double maximum[5],
                       bool unit);
// 1/A, zeta/I_eta, -eta/I_zeta of the whole section at (y, z).
void Dwqb_Unit_Normal_Stresses(double out[3], double y, double z);
// Fills the summary from a group, its section values and its shear-centre
// record.
void Dwqb_Fill_Section_Summary(DwqbSectionSummary* out, const DwqbPartNode* group, const DwqbSectionValues* values,
                               const DwqbShearCentreRecord* shear);
