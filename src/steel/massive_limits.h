#pragma once
// Limiting strain planes of massive sections: the limit-strain hull of one
// direction of the neutral axis, the strain-domain planes by angle and
// parameter t (0 uniform compression ... 16 the concrete and steel limits
// ... 33 uniform tension), planes through two fibre strains and the strain
// utilisation of any plane.

#include <vector>

#include "steel/massive_numerics.h"

struct HullPoint {
    double x = 0, limit = 0;
    const SectionNode* node = nullptr;
    const SectionGroup* group = nullptr;
};

struct LimitStrainHull {
    double angle = 0;
    std::vector<HullPoint> lower, upper;    // list 1 (lower limits), list 2 (upper limits)
    std::vector<double> lower_slopes, upper_slopes;
    double start_slope = 0, end_slope = 0, diagonal_slope = 0;
    int capacity = 0;
    int lower_top = -1, h = -1, o = -1, upper_top = -1;
};

// The points of one direction while they are collected: the limits of the
// current group's law less its prestrain, the list-1 points (every point) and
// the list-2 points (two-sided laws), and the range of compression points.
struct HullCollector {
    std::vector<HullPoint> lower, upper;
    int capacity = 0;                 // points each list may hold
    const SectionGroup* group = nullptr;
    std::size_t group_start = 0;      // first list-1 point of the current group
    int kind = 0;                     // 1 compression-only, 2 two-sided
    double lower_limit = 0, upper_limit = 0;
    StrainPlane prestrain{};
    double x_min = kLawBig, x_max = -kLawBig;
};
// One point at (y', z'); 0 when a list is full.
int Add_Hull_Point(HullCollector& c, double y, double z);
// A node of the current group, once per group; 0 when a list is full.
int Add_Hull_Node(const SectionNode* node, HullCollector& c);
// Order of the points: by x, then by limit (-1, 0, 1).
int Compare_Hull_Points(const HullPoint& a, const HullPoint& b);
// The start and end nodes of every edge of the collector's area group.
int Add_Area_Group_Hull_Points(HullCollector& c);

int Convex_Hull(MassiveSection* s);
int Ensure_Convex_Hull(MassiveSection* s);
struct LimitStrainRequest {
    double theta = 0, t = 0;
};
// out: {delta, eps0, kappa, 0} in the working system of the turned angle.
int Calc_Limit_Strain_Plane(MassiveSection* s, const LimitStrainRequest* request, PolarStrainPlane* out);

struct StrainUtilisation {
    double smallest_negative = 0, largest_positive = 0, largest_again = 0;
};
struct FibreStrainRequest {
    double theta = 0, eps1 = 0, eps2 = 0;
};
inline constexpr int FIBRE_FIRST_STEEL = 0x2, FIBRE_SECOND_CONCRETE = 0x10;

int Calc_Strain_Domain_Plane(MassiveSection* s, const LimitStrainRequest* request, PolarStrainPlane* out);
int Calc_Strain_Domain_Extremes(MassiveSection* s, const LimitStrainRequest* request, StrainRange* out);
int Calc_Strain_Domain_Forces(MassiveSection* s, const LimitStrainRequest* request, double omega, MassiveSectionForces* out);
int Get_Section_Strain_Range(MassiveSection* s, const PolarStrainPlane* plane, StrainRange* out);
int Calc_Plane_Through_Fibre_Strains(MassiveSection* s, const FibreStrainRequest* request, int selection, PolarStrainPlane* out);
int Calc_Strain_Utilisation(MassiveSection* s, const PolarStrainPlane* plane, StrainUtilisation* out);
int Calc_Strain_Domain_Derivatives(MassiveSection* s, const LimitStrainRequest* request, double step, double out[4]);
