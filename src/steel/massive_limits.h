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
int Calc_Strain_Domain_Forces(MassiveSection* s, const LimitStrainRequest* request, double omega, SectionForces* out);
int Get_Section_Strain_Range(MassiveSection* s, const PolarStrainPlane* plane, StrainRange* out);
int Calc_Plane_Through_Fibre_Strains(MassiveSection* s, const FibreStrainRequest* request, int selection, PolarStrainPlane* out);
int Calc_Strain_Utilisation(MassiveSection* s, const PolarStrainPlane* plane, StrainUtilisation* out);
int Calc_Strain_Domain_Derivatives(MassiveSection* s, const LimitStrainRequest* request, double step, double out[4]);
