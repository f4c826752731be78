#pragma once
// Width-to-thickness classification of the plates of a steel section: c/t
// limits of classes 1, 2 and 3 per plate from its edge stresses (DIN 18800-1
// Tables 12-15 and 18, DIN EN 1993-1-1 Table 5.2 with k_sigma of DIN EN
// 1993-1-5 Tables 4.1/4.2, DIN EN 1999-1-1 Table 6.2), and the largest c/t
// utilisation per class of outstand and internal plates.

#include <array>
#include <span>

// Plate kinds of the section's plate list (kept in int fields).
enum PLATE_KIND : int {
    PLATE_NONE = -2,
    PLATE_TUBE = -1,
    PLATE_OUTSTAND_FREE_START = 0,
    PLATE_OUTSTAND_FREE_END = 1,
    PLATE_INTERNAL = 2,
};

// Options.
inline constexpr int PLATE_OPT_STRESS_RATIO = 0x1;   // class-3 limit raised by the stress ratio (EN), class-4 measure
inline constexpr int PLATE_OPT_ALPHA_ONE = 0x2;
inline constexpr int PLATE_OPT_EPS_FACTOR = 0x4;
inline constexpr int PLATE_OPT_ALU_CLASS_B = 0x1000;
inline constexpr int PLATE_OPT_ALU_WELDED = 0x2000;

struct PlateLimitInput {
    int code = 1;      // 0 DIN 18800, 1 DIN EN 1993-1-1, 2 DIN EN 1999-1-1
    int options = 0;
    int kind = PLATE_INTERNAL;
    double f_y = 235, E = 210000, f_d = 235;
    double sigma_1 = 0, sigma_2 = 0;   // N/mm2, compression negative
    double eps_factor = 1.0;
};

struct PlateLimits {
    double eps = 1, eps_3 = 1, alpha = 1, psi = 1, k_sigma = 0;
    std::array<double, 3> limit{};   // 0: no limit for that class
};

int Calc_Plate_Slenderness_Limits(const PlateLimitInput* in, PlateLimits* out);

// One plate of a section: kind, c/t, the edge stresses of its c-part.
struct SectionPlate {
    int kind = PLATE_NONE;
    double c_t = 0;
    double sigma_1 = 0, sigma_2 = 0;
};

struct PlateClassRequest {
    int code = 1;
    int options = 0;
    double f_y = 235, E = 210000, f_d = 235;
    double eps_factor = 1.0;
};

struct PlateClassResult {
    std::array<double, 3> outstand{};   // classes 1, 2, 3
    std::array<double, 3> internal{};   // plates supported on both edges and tube walls
    std::array<double, 3> overall{};
    double class4 = 0;
    double eps_12 = 0, eps_3 = 0;       // epsilon of the governing plate
};

// Returns 0 for a null result, else 1 (also without plates).
int Classify_Section_Plates(const PlateClassRequest& request, std::span<const SectionPlate> plates,
                            PlateClassResult* result);
