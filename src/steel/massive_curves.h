#pragma once
// Section curves of massive sections (one evaluated state prepared for
// display: plane, resultants, neutral axis, extreme strains and the strain
// and stress of every sample point), the request layer that holds the
// current section of the curve module, and the one-call constructor of a
// concrete polygon with bars.

#include <array>
#include <memory>

#include "steel/massive_capacity.h"

inline constexpr int kCurveSamples = 256;

struct SectionCurve {
    std::array<double, 3> echo{};
    std::array<double, 16> r{};   // r1 .. r16 at r[0] .. r[15]
    double unused = 0;
    double yc = 0, zc = 0;        // centroid of the concrete groups
    std::array<double, kCurveSamples> stress{};
    std::array<double, kCurveSamples> strain{};
    int samples = 0;              // sample points filled
};

int Sample_Section_Points(MassiveSection* s, const PolarStrainPlane* plane, SectionCurve* curve);
int Find_Extreme_Strain_Points(MassiveSection* s, const PolarStrainPlane* plane, SectionCurve* curve);

// Kinds 1 and 5 take (angle in radians, eps1, eps2) and fibre selection
// flags; kinds 2 to 4 a load (N, My, Mz) about the concrete centroid, which
// they move to the section origin in place (kinds 2 and 4 then write the
// resultants of the final plane into it).
int Calc_Curve_From_Fibre_Strains(MassiveSection* s, const double request[3], int selection, SectionCurve* curve);
int Calc_Curve_For_Load(MassiveSection* s, double load[3], SectionCurve* curve);
int Calc_Curve_Ultimate(MassiveSection* s, double load[3], SectionCurve* curve);
int Calc_Curve_Design(MassiveSection* s, double load[3], const DesignParameters* parameters, SectionCurve* curve);
// The fast path of kind 4 alone, with the concrete area and centroid (A, ys,
// zs of concrete_values) from the caller; 0 when it does not apply.
int Calc_Curve_Design_Estimate(MassiveSection* s, double load[3], const DesignParameters* parameters,
                               const SectionValues* concrete_values, SectionCurve* curve);
int Calc_Curve_Cracked_Geometry(MassiveSection* s, const double request[3], int selection, SectionCurve* curve);

// The request layer.
extern MassiveSection* Curve_Section;
extern int Curve_Section_Active;
extern int Curve_Moment_Reference_Flag;
void Reset_Curve_Requests();
int Set_Curve_Section(MassiveSection* s, int mode, int replace);
int Release_Curve_Section();
// request: three leading values, a switch value and two parameters of curve 4.
int Calc_Section_Curve(int number, const double request[6], SectionCurve* result);

// A concrete polygon (n > 2 vertices) and m bars with the given laws (or the
// catalogue laws "B25" and "BSt 500 SA").
std::unique_ptr<MassiveSection> Create_Default_Massive_Section(int external, int n, const double* y, const double* z, int m,
                                                               const double* bar_y, const double* bar_z, const double* bar_area,
                                                               const StressStrainLaw* concrete, const StressStrainLaw* steel);
