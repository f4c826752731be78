#pragma once
// Unit stresses at points of the wall in the outline mode: the factors of a
// point (normal stress per unit normal force, bending moments and bimoment,
// shear stress per unit shear forces, St Venant and warping torsion), their
// combination with a load vector, and the searches for extreme unit values
// over the whole section.

#include <array>
#include <cstdint>

// Factor groups a point record may leave out.
inline constexpr int DWQB_POINT_NO_NORMAL = 0x1;
inline constexpr int DWQB_POINT_NO_SHEAR = 0x2;
inline constexpr int DWQB_POINT_NO_WARPING = 0x4;

struct DwqbPointFactors {
    std::int32_t flags = 0;
    std::int32_t line = 0;
    double y = 0, z = 0;            // the point in the input system
    double u = 0, w = 0;            // natural coordinates on the line, w within [-1, 1]
    std::int32_t reference_system = 0, angle_kind = 0, pole_system = 0;
    double ey = 0, ez = 0, angle = 0, py = 0, pz = 0;   // as passed in
    double ey0 = 0, ez0 = 0, py0 = 0, pz0 = 0;          // in the input system
    double t = 0, inv_t = 0;
    double omega = 0;               // warping ordinate about the pole
    double f_N = 0, f_My = 0, f_Mz = 0;
    double f_Vy = 0, f_Vz = 0, f_T = 0, f_B = 0, f_Mw = 0;
};

// Load vector: N, My, Mz, Vy, Vz, Mt, B, Mw.
using DwqbLoadVector = std::array<double, 8>;

// sigma, tau and sqrt(sigma^2 + 3 tau^2) of the loads at the point. 1; 0 with
// the output zeroed for a null record or loads; 0 for a null output.
int Dwqb_Point_Stress(const DwqbPointFactors* record, const double* loads, double* out);
