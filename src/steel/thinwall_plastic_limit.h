#pragma once
// Plastic limit state of a general thin-walled steel section under eight
// section forces. Shear forces and torsion are carried by the walls; each
// wall's shear utilisation h reduces its yield strength by sqrt(1 - h2);
// with these reduced strengths the triangulated section (one polygon group
// per wall, bilinear steel laws) gives the plastic load factor of N, My, Mz
// and, when warping counts, the bimoment. The common load factor of shear
// and normal stresses is the fixed point x = f_sigma(x); U_pl = 1 / f_pl.
//
// Units: cm, kN, kNcm, kNcm2, kN/cm2, strains in permille. The polygonal
// section works in m, kN, kNm, kNm2 and kN/m2.
//
// The method runs only while the triangulation switch of the thin-walled
// analysis is on; otherwise no triangulated section exists and every run
// returns 0.

#include "steel/massive_capacity.h"
#include "steel/outline_triangulation.h"
#include "steel/partial_forces.h"
#include "steel/partial_forces_lines.h"
#include "steel/partial_section_tree.h"

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

// [0] characteristic yield strength / 10 (not read), [1] design yield
// strength f_d, [2] modulus E (kN/cm2), [3] limit strain (permille; 150 when
// not positive), [4] hardening ratio, [5] given limit-strain value (> 0
// switches it on), [6] a value handed to the capacity search.
using PloLimits = std::array<double, 7>;

inline constexpr int PLO_OPT_NO_WARPING = 0x1;      // without warping equilibrium
inline constexpr int PLO_OPT_NO_ITERATION = 0x2;    // combine shear and normal utilisation without iteration
inline constexpr int PLO_OPT_FORCE_WARPING = 0x4;   // warping equilibrium whatever Iw

struct PloOptions {
    int word = 0;
    int passed = 0;
    double alpha = 0;                   // principal-axis angle (the forces stay in y/z)
    double yS = 0, zS = 0, yM = 0, zM = 0;   // centroid, shear centre
    double tolerance = 0.001;
    double L = 100.0;
    double further = 0;
};

inline constexpr int PLO_COMPUTED = 0x10;
inline constexpr int PLO_NO_NORMAL = 0x1000;
inline constexpr int PLO_NO_SHEAR = 0x2000;
inline constexpr int PLO_NO_WARPING = 0x10000;
inline constexpr int PLO_NO_ITERATION = 0x20000;
inline constexpr int PLO_NORMAL_FACTOR = 0x1000000;

struct PloResult {
    int flags = 0;
    double f_tau = 0, f_sigma = 0, f_pl = 0, U_pl = -1.0;
    PolarStrainPlane plane;        // limit strain plane (angle, eps0, curvature, twist derivative)
    double axis_angle = 0;         // neutral axis direction [rad]
    double y0 = 0, z0 = 0;         // point of the neutral axis [cm]
    double N_R = 0;
    double V_y = 0, V_z = 0, M_xp = 0;   // times f_tau
    double M_y = 0, M_z = 0;             // of the limit state [kNcm], section directions
    double M_xs = 0;                     // times f_tau
    double B_R = 0;                      // bimoment of the limit state [kNcm2]
};

struct PloLine {
    int number = 0;
    int kind = 0;   // 1 weld line
    std::array<double, 9> values{};   // the line's partial-section result (7: shear stress, 8: utilisation)
    double item_value = 0;
};
struct PloLineList {
    std::vector<PloLine> records;
    int count = 0, capacity = 0;
};
void Free_Plo_Line_List(std::unique_ptr<PloLineList>& list);
PloLine* Find_Plo_Line(PloLineList* list, int number);
int Is_Line_With_Number(const PloLine* record, int number);
int Is_Node_Of_Line(const OutlineTriangulationNode* node, int number);

// Where the method finds the triangulated section of the current thin-walled
// section (by its law parameters f_d, E, eps_u, hardening, limit value) and
// the section's partial-section set (1 when built). Filled with the
// thin-walled analysis' own services by default; tests put small sections in, to check the method on its own.
struct PloServices {
    MassiveSection* (*section)(const double key[5]) = nullptr;
    int (*partial_set)(PartialSectionSet* out) = nullptr;
    // the cached triangulated section as it stands, or null
    MassiveSection* (*current)() = nullptr;
};
extern PloServices Plo_Services;
// The partial sections of the current thin-walled section from its line
// records (one per wall line, the pieces of curved lines below it); 1.
int Build_Partial_Section_Set(PartialSectionSet* out);
void Reset_Plo_Services();

// The triangulated section for the law parameters (f_d, E, eps_u, r, v), its
// wall laws reduced by the shear utilisation of each wall times x.
MassiveSection* Get_DWQB_PLO_TSG_Querschnitt(const double params[5], const PartialSectionResults* results, double x);
// The normal-stress load factor at shear factor x into `ultimate`; result
// flags accumulate. 1, or 0 when the section or the solve fails.
int Calc_Plo_Normal_Load_Factor(const TsvForces* forces, const double params[5], const PartialSectionResults* results,
                                double x, int with_warping, int solve_flags, double value, UltimateResult* ultimate,
                                int* result_flags);
int Calc_Plo_Limit_State(const TsvForces* forces, const PloLimits* limits, const PloOptions* options, PloResult* result,
                         std::unique_ptr<PloLineList>* list);

// Plastic strain and stresses (sigma, tau, sigma_v) of a node of the outline
// triangulation at the limit state of a result.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(const OutlineTriangulationNode* node, MassiveSection* section,
                                                    const SectionGroup* group, const PloResult* result,
                                                    const PloLineList* lines, double* strain,
                                                    std::array<double, 3>* stresses);
int Calc_Plo_Node_Result(const OutlineTriangulationNode* node, const PloResult* result, const PloLineList* lines,
                         double* strain, std::array<double, 3>* stresses);
// Extremes over all nodes, over one line order index, over one line
// number: minimum and maximum strain, minimum and maximum stresses.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax(const OutlineTriangulation* t, const PloResult* result,
                                                           const PloLineList* lines, double* eps_min, double* eps_max,
                                                           std::array<double, 3>* min, std::array<double, 3>* max);
int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_PLO_Result_MinMax(const OutlineTriangulation* t, int line_order,
                                                           const PloResult* result, const PloLineList* lines,
                                                           double* eps_min, double* eps_max, std::array<double, 3>* min,
                                                           std::array<double, 3>* max);
int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax(const OutlineTriangulation* t, int line_number,
                                                              const PloResult* result, const PloLineList* lines,
                                                              double* eps_min, double* eps_max,
                                                              std::array<double, 3>* min, std::array<double, 3>* max);
void Print_Plo_Node_Error();

// The report of a result (code page 850 with the print file's inline codes;
// stresses in MN/m2); with a line list also the plastic strains and stresses
// over the triangulated outline and per line.
int Write_DWQB_PLO_Report(std::FILE* stream, int ignored, const char* prefix, const TsvForces* forces,
                          const PloResult* result, const PloLineList* lines);

// The request side: the method applies (with the triangulation switch on)
// where the partial internal forces of the lines apply; the preparation
// stores 1, 1, tolerance, limit strain, hardening ratio and limit value in
// the request's extension area and marks its shape word (4; 2 when the
// method does not apply).
struct PloParameters {
    int word = 0;
    double tolerance = 0.001, eps_u = 150.0, hardening = 0.001, limit = 1.0;
};
int Is_Plo_Applicable(const SteelSectionDescription* description, int flag, const SteelSectionName* name);
int Prepare_Plo(const PloParameters* parameters, const SteelSectionDescription* description, SteelSectionRequest* request,
                const SteelSectionName* name);
// Options from the request's shape word, the section values and the
// request's tolerance; then Calc_Plo_Limit_State.
int Calc_Plo_For_Request(const TsvForces* forces, const PloLimits* limits, const SteelSectionDescription* description,
                         const SteelSectionRequest* request, int ignored, PloResult* result,
                         std::unique_ptr<PloLineList>* list);

// Fills the thin-walled analysis' hook table of polygonal sections and the
// default point services of the outline triangulation.
void Install_Dwqb_Massive_Hooks();
