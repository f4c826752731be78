#pragma once
// Result blocks shared by the steel section computation (steel library) and
// the thin-walled section analysis on centre lines (this library): the
// scalar section values, the line model handed to the analysis, and the
// stress-point and plate results. The analysis itself is declared in
// thinwall_analysis.h (`Analyse_Section_Outline`).

#include <array>
#include <string>

inline constexpr int kMaxSectionWalls = 100;
inline constexpr int kMaxSectionNodes = 100;
inline constexpr int kPointsPerWall = 33;
inline constexpr int kMaxStressPoints = kMaxSectionWalls * kPointsPerWall;

// Given-value flags of the outline: values that the analysis keeps.
inline constexpr int GIVEN_SECTION_VALUES = 0x02;
inline constexpr int GIVEN_IT = 0x04;
inline constexpr int GIVEN_IW = 0x08;
inline constexpr int GIVEN_SHEAR = 0x10;
inline constexpr int GIVEN_SHEAR_CENTRE = 0x20;

struct DwqbSectionValuesRecord {
    double A = 0;
    double ys = 0, zs = 0;                    // centroid
    double Iy_ref = 0, Iz_ref = 0;            // about the reference axes
    double Iy = 0, Iz = 0, Iyz = 0;           // about the centroidal axes
    double I1 = 0, I2 = 0, alpha = 0;         // principal
    double It = 0, Iw = 0;
    double W1_top = 0, W1_bottom = 0, W2_pos = 0, W2_neg = 0;
    double yM = 0, zM = 0;                    // shear centre
    double shear_1 = 0, shear_2 = 0;          // shear values (shear areas of the largest shear stress)
    double ymin = 0, ymax = 0, zmin = 0, zmax = 0;
    double min_dimension = 0;                 // min(ymax - ymin, zmax - zmin)
    double t_max = 0;                         // governing thickness: largest wall, or min_dimension of a solid
    double warping[4] = {0, 0, 0, 0};         // further warping values of imported sections
    // Further values of the thin-walled analysis.
    int n_cells = 0;                          // closed cells of the centre lines
    double Sy0 = 0, Sz0 = 0;                  // A ys, A zs
    double Iyz_ref = 0;                       // about the reference axes
    double Ip = 0;                            // I1 + I2
    double r1 = 0, r2 = 0;                    // (1/I1) int zeta (eta2 + zeta2) dA, (1/I2) int eta (...) dA
    double ip2 = 0;                           // (I1 + I2) / A
    double r_omega = 0;                       // int omega (eta2 + zeta2) dA / Iw
    double A_omega_z = 0, A_omega_y = 0;      // sectorial products
    double Iw_c = 0;
    double y_pl = 0, z_pl = 0;                // equal-area axes
    double alpha_s_y = 0, alpha_s_z = 0;      // shear deformation factors
    double Wpl_y = 0, Wpl_z = 0;              // plastic moduli about the equal-area axes
    double omega_min = 0, omega_max = 0;      // unit warping ordinates at the line ends
    double omega2_min = 0, omega2_max = 0;    // cell rates of the lines
    double q_min = 0, q_max = 0, tau_min = 0, tau_max = 0;   // unit shear flows and stresses
};
extern DwqbSectionValuesRecord Dwqb_Section_Values;
// The principal-axis angle, the centroid and the shear centre of the section
// last analysed, into the fields of those names of a steel method's section
// or options (partial internal forces, their lines, the plastic limit state).
template <class Axes>
void Take_Section_Axes(Axes& o) {
    const DwqbSectionValuesRecord& D = Dwqb_Section_Values;
    o.alpha = D.alpha;
    o.yS = D.ys;
    o.zS = D.zs;
    o.yM = D.yM;
    o.zM = D.zM;
}

struct SectionOutlineRecord {
    std::string name;                 // at most 27 characters
    int code = 1, header_1 = -1, header_2 = -1;
    int given_flags = 0;
    int n_walls = 0, n_nodes = 0;
    std::array<int, kMaxSectionNodes> node_number{};
    std::array<float, kMaxSectionNodes> node_y{}, node_z{};
    std::array<int, kMaxSectionWalls> wall_number{};
    std::array<int, kMaxSectionWalls> wall_start{}, wall_end{};   // 0-based node indices
    std::array<float, kMaxSectionWalls> wall_t{};
};
extern SectionOutlineRecord Section_Outline;
void Reset_Section_Outline();

struct SteelSectionResult {
    int mode = 0;          // STRESS_MODE of the last successful request; 0 = no valid result
    int plate_count = 0;
    int segment_count = 0;
    int point_count = 0;
    std::array<int, kMaxSectionWalls> plate_kind{};
    std::array<std::array<int, 2>, kMaxSectionWalls> plate_ends{};
    double alpha = 0, ys = 0, zs = 0, yM = 0, zM = 0;
    std::array<double, kMaxSectionWalls> plate_ct{};
    std::array<std::array<double, 2>, kMaxSectionWalls> plate_positions{};
    // per wall: closed-cell shear flow of a unit torque, warping ordinate at the start and at the end
    std::array<std::array<double, kMaxSectionWalls>, 3> wall_values{};
    std::array<double, kMaxStressPoints> y{}, z{};
    std::array<std::array<double, kMaxStressPoints>, 2> point_values{};
    std::array<double, kMaxStressPoints> t{}, wall_coordinate{};   // thickness, warping ordinate
    std::array<std::array<double, kMaxStressPoints>, 4> f_sigma{};   // per N, My, Mz, Mw
    std::array<std::array<double, kMaxStressPoints>, 4> f_tau{};     // per Vy, Vz, Mxp, Mxs
    double cos_alpha = 1, sin_alpha = 0;
    std::array<double, kMaxStressPoints> sigma{}, tau{}, sigma_v{};
    // min, max of sigma, tau, sigma_v; then max |sigma|, max |tau|, max sigma_v.
    std::array<double, 9> extremes{};
    std::array<int, 9> extreme_points{};
    // Unit shear flows q_y, q_z, q_omega at the eleven points of every line
    // (index 11 i + k), the physical flows (signs of the stresses).
    std::array<std::array<double, kMaxSectionWalls * 11>, 3> line_flows{};
};
extern SteelSectionResult Steel_Section_Cache;
