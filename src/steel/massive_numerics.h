#pragma once
// Numerics of massive sections: the working system, strain planes and force
// vectors, stresses at points, the integration of groups under a strain
// plane with the Jacobian, the section response and the section values.
//
// A strain plane gives eps(y, z) = eps0 + ky y + kz z - lambda p(y, z), p the
// prestrain of the group concerned. Forces: N = int sigma dA, My = int sigma
// z dA, Mz = -int sigma y dA, P = int sigma p dA.

#include <array>

#include "steel/massive_section.h"

// ---------------------------------------------------------------- working system

int Set_Section_System(MassiveSection* s, double y0, double z0, double alpha, int inverse);
int Set_Section_System_Record(MassiveSection* s, const SectionSystem* system, int inverse);
int Invert_Section_System(const SectionSystem* source, SectionSystem* target, int flag);
int Transform_Section_Nodes(MassiveSection* s);
int Transform_Strain_Plane(const StrainPlane* plane, StrainPlane* target, double y0, double z0, double alpha);
int Calc_Section_Limit_Strains(MassiveSection* s);
// Largest and smallest working coordinate y' of a group.
int Calc_Group_Range(const SectionGroup* g, double* largest, double* smallest);
int Add_Strain_Planes(PolarStrainPlane* out, const PolarStrainPlane* a, const PolarStrainPlane* b);

// Angle offset; smallest and largest strain of compression-only groups, of
// two-sided groups; the y' of these four extremes.
struct StrainRange {
    double delta = 0;
    double c_min = 0, c_max = 0, s_min = 0, s_max = 0;
    double y_c_min = 0, y_c_max = 0, y_s_min = 0, y_s_max = 0;
};
int Calc_Group_Strain_Range(StrainRange* range, SectionGroup* g, const PolarStrainPlane* plane, MassiveSection* s);
int Calc_Section_Strain_Range(MassiveSection* s, const PolarStrainPlane* plane, StrainRange* range);

struct SectionCurveFactors {
    std::array<double, 12> values{};
};
int Set_Section_Curve_Factors(SectionCurveFactors* record, const double pair[2]);
int Get_Section_Curve_Factors(double out[2], const SectionCurveFactors* record);

// ---------------------------------------------------------------- planes and forces

struct MassiveSectionForces {
    double N = 0, My = 0, Mz = 0, P = 0;
};
// The forces and the Jacobian: J[c][f], block c = eps0, ky, kz, lambda and
// component f = N, My, Mz, P.
struct SectionResponse {
    MassiveSectionForces F;
    double J[4][4] = {};
};
struct NeutralAxis {
    double angle = 0, y = 0, z = 0;
};

int Strain_Plane_To_Polar(const StrainPlane* plane, PolarStrainPlane* polar);
int Polar_To_Strain_Plane(const PolarStrainPlane* polar, StrainPlane* plane);
int Scaled_Strain_Plane_To_Polar(const StrainPlane* plane, double f, PolarStrainPlane* polar);
int Add_Strain_Planes_Checked(const PolarStrainPlane* a, const PolarStrainPlane* b, PolarStrainPlane* sum);
int Add_Force_Vectors(const MassiveSectionForces* a, const MassiveSectionForces* b, MassiveSectionForces* sum);
int Add_Section_Responses(const SectionResponse* a, const SectionResponse* b, SectionResponse* sum);
int Multiply_Force_Vectors(MassiveSectionForces* a, const MassiveSectionForces* b);
int Move_Polar_Plane_To_System(const PolarStrainPlane* polar, double y0, double z0, double alpha, PolarStrainPlane* out, int invert);
int Move_Polar_Plane_To_System_Record(const PolarStrainPlane* polar, const SectionSystem* system, PolarStrainPlane* out, int invert);
int Move_Forces_To_System(const MassiveSectionForces* f, double y0, double z0, double alpha, MassiveSectionForces* out, int invert);
int Move_Forces_To_System_Record(const MassiveSectionForces* f, const SectionSystem* system, MassiveSectionForces* out, int invert);
int Move_Forces_From_System(const MassiveSectionForces* f, double y0, double z0, double alpha, MassiveSectionForces* out, int invert);
int Move_Forces_From_System_Record(const MassiveSectionForces* f, const SectionSystem* system, MassiveSectionForces* out, int invert);
int Calc_Plane_Strain_At(const MassiveSection* s, const PolarStrainPlane* polar, double y, double z, double* out);
int Strain_Plane_To_Neutral_Axis(const MassiveSection* s, const PolarStrainPlane* polar, NeutralAxis* axis);

// The factors on N, My, Mz and P that every section integration applies
// (all 1 at start); the active pointer is null while they are off.
extern MassiveSectionForces Section_Force_Factors;
// Pseudo-laws whose integration gives the section values (working block and
// one segment each).
extern const LawCurve Unit_Stress_Law;
extern const LawCurve Linear_Stress_Law;
extern LawCurve Prestrain_Stress_Law;
extern LawCurve Law_Prestrain_Stress_Law;
extern const MassiveSectionForces* Section_Force_Factors_Active;
int Set_Force_Factors(const MassiveSectionForces* factors);
const MassiveSectionForces* Get_Force_Factors(MassiveSectionForces* out);
int Apply_Force_Factors(MassiveSectionForces* forces);

// ---------------------------------------------------------------- stresses

int Calc_Law_Stress(const StressStrainLaw* law, double eps, double* stress);
int Calc_Point_Strain_Stress(const MassiveSection* s, const SectionGroup* g, const PolarStrainPlane* plane, double y, double z,
                             double* strain, double* stress);

// ---------------------------------------------------------------- kernels

inline constexpr int INTEGRATE_FORCES = 1;
inline constexpr int INTEGRATE_JACOBIAN = 2;

int Integrate_Point_Group(double weight, const LawCurve& law, const std::vector<SectionGroupPoint>& points,
                          const PrestrainPlane* prestrain, SectionResponse* out, int flags);
int Integrate_Line_Group(MassiveSectionForces* out, const std::vector<SectionGroupLine>& lines, double weight, const LawCurve& law);
int Integrate_Line_Group_Response(double weight, const LawCurve& law, const std::vector<SectionGroupLine>& lines,
                                  SectionResponse* out, int flags);
int Integrate_Area_Edge(const PrestrainPlane* prestrain, const LawCurve& law, const SectionNode* start, const SectionNode* end,
                        double weight, SectionResponse* out, int flags);
int Integrate_Circle_Group(const SectionNode* centre, double radius, const LawCurve& law, double weight, SectionResponse* out,
                           int flags);

// ---------------------------------------------------------------- section response

int Calc_Section_Forces(MassiveSection* s, const PolarStrainPlane* plane, double omega, MassiveSectionForces* out);
int Calc_Section_Response(MassiveSection* s, const PolarStrainPlane* plane, double omega, SectionResponse* out);
int Integrate_Section_Response(MassiveSection* s, const PolarStrainPlane* plane, SectionResponse* out, double omega, int flags);
int Integrate_Group_Response(MassiveSection* s, StressStrainLaw* law, const PolarStrainPlane* plane, SectionGroup* g,
                             double weight, SectionResponse* out, int flags);
// N, y, z of the tension side, then of the compression side.
int Calc_Split_Forces(MassiveSection* s, const PolarStrainPlane* plane, double omega, double out[6]);

// ---------------------------------------------------------------- section values

struct SectionValues {
    double A = 0, ys = 0, zs = 0, Szz = 0, Syy = 0, Syz = 0, I1 = 0, I2 = 0, phi = 0, prestrain = 0;   // S..: about the working origin
};
inline constexpr int SELECT_COMPRESSION = 1, SELECT_DESIGN_STEEL = 2, SELECT_OTHER_STEEL = 4, SELECT_OTHER = 0x10000,
                     SELECT_ALL = 0x10007;
int Calc_Massive_Section_Values(MassiveSection* s, int selection, int level, SectionValues* out);
int Calc_Group_Section_Values(MassiveSection* s, SectionGroup* g, int level, SectionValues* out);
int Calc_Mean_Law_Prestrain(MassiveSection* s, int selection, PolarStrainPlane* out);
int Calc_Section_Node_Box(const MassiveSection* s, double out[4], int working);
bool Group_Selected(const SectionGroup* g, int selection);

void Reset_Law_Factor_Record();
