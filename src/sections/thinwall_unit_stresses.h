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

struct DwqbSectionSummary;
struct DwqbLine;

// f_N, f_My, f_Mz at (y, z) for a normal force at the reference point (system
// 0 input, 1 centroid, 2 shear centre) and moments about the axes of the
// angle (kind 1 from the principal axes, else from the y axis). 1; 0 for a
// null output; all 0 without an analysis.
int Dwqb_Normal_Stress_Factors(double y, double z, int reference_system, double ey, double ez, int angle_kind,
                               double angle, double* out);

// The factors of a point on a line (found by its number). 1; 0 for a null
// record, or for a missing line when factors are wanted.
int Dwqb_Calc_Point_Factors(int line_number, double y, double z, int flags, int reference_system, double ey,
                            double ez, int angle_kind, double angle, int pole_system, double py, double pz,
                            DwqbPointFactors* out);

// Smallest and largest (f_N, f_My, f_Mz) over the outline points; 1.
int Dwqb_Unit_Stress_Extremes(int reference_system, double ey, double ez, int angle_kind, double angle,
                              double minimum[3], double maximum[3]);

// Extremes of the line values over all lines, n points per line (n < 2: 11).
int Dwqb_Shear_Flow_Extremes(int angle_kind, double angle, int n, double minimum[5], double maximum[5]);
int Dwqb_Shear_Stress_Extremes(int angle_kind, double angle, int n, double minimum[5], double maximum[5]);
int Dwqb_Warping_Flow_Extremes(int pole_system, double py, double pz, int n, double minimum[5], double maximum[5]);
int Dwqb_Warping_Stress_Extremes(int pole_system, double py, double pz, int n, double minimum[5],
                                 double maximum[5]);

// Values of one line at u (five each); 1, or 0 for a null line or output.
int Dwqb_Line_Shear_Flows_At(const DwqbLine* line, double u, int angle_kind, double angle, double out[5]);
int Dwqb_Line_Shear_Stresses_At(const DwqbLine* line, double u, int angle_kind, double angle, double out[5]);
int Dwqb_Line_Warping_At(const DwqbLine* line, double u, int pole_system, double py, double pz, double out[5]);
int Dwqb_Line_Warping_Stress_At(const DwqbLine* line, double u, double out[5]);

// The summary of the whole section; 0 (record zeroed) without an analysis.
int Dwqb_Section_Summary(DwqbSectionSummary* record);
