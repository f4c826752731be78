#pragma once
// Stresses of a flat steel plate element under membrane forces, transverse
// shear and plate moments per unit width, and its utilisations against the
// design strengths of its steel grade.

#include <array>

// n_x, n_y, n_xy, q_x, q_y [kN/m], m_x, m_y, m_xy [kNm/m].
using PlateForces = std::array<double, 8>;

inline constexpr int PLATE_CHECK_COMPRESSION = 0x104;
inline constexpr int PLATE_CHECK_TENSION = 0x204;
inline constexpr int PLATE_CHECK_SHEAR = 0x8;
inline constexpr int PLATE_CHECK_COMPARISON = 0x10;

struct SteelPlate {
    double t = 0;   // cm
    int flags = 0;
    int grade = 0;
    double gamma_M = 1.1;
};

// Slots: 0-2 lower face sx, sy, txy; 3-6 its s1, s2, R, angle; 7-13 the upper
// face likewise; 14-15 txz, tyz; 16 largest s1; 17 smallest s2; 18 largest
// shear; 19 largest comparison stress; 20 larger magnitude of 16 and 17;
// 21-25 the thickness positions (-1 lower, 0 middle, +1 upper) of 16-20.
using PlateStresses = std::array<double, 26>;
// compression, tension, shear, comparison, largest, max(compression, tension), position.
using PlateUtilisations = std::array<double, 7>;

int Calc_Plate_Stresses(const PlateForces& f, double t, PlateStresses* out);
void Calc_Steel_Plate_Stresses(const SteelPlate* plate, const PlateForces* f, PlateStresses* out);
int Calc_Plate_Utilisations(int flags, const double* strengths, const PlateStresses* s, PlateUtilisations* out);
int Check_Steel_Plate(const SteelPlate* plate, const PlateForces* f, PlateStresses* s, PlateUtilisations* u);
