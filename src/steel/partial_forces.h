#pragma once
// The partial internal forces method of steel sections made of plates: the
// eight section forces split into the forces of a top flange, a web and a
// bottom flange, each plate checked plastically under shear, St Venant
// torsion and flange bending, the admissible ranges of N and M_y from the
// reduced plate strengths, and one utilisation; closed-form interactions of
// round bars, tubes and solid rectangles; a load-increase search that
// reports the reciprocal plastic load factor. Lengths cm, forces kN,
// moments kNcm, bimoment kNcm2, strengths kN/cm2.

#include "sections/steel_section_records.h"

#include <array>
#include <cstdio>

// N, V_y, V_z, M_xp, M_y, M_z, M_xs, M_w
using TsvForces = std::array<double, 8>;
// [0] characteristic yield strength / 10 (not read), [1] design yield strength
using TsvLimits = std::array<double, 2>;

enum TSV_MODEL_KIND { TSV_TUBE = 1, TSV_ONE_FLANGE = 2, TSV_TWO_FLANGES = 3, TSV_ROUND = 14, TSV_RECTANGLE = 15 };

// Sixteen values of the plate model in the request's extension area.
enum TsvModelIndex {
    TSV_Y0 = 0, TSV_Z0 = 1, TSV_YO = 2, TSV_ZO = 3, TSV_YS = 4, TSV_ZS = 5, TSV_YU = 6, TSV_ZU = 7,
    TSV_BO = 8, TSV_TO = 9, TSV_HS = 10, TSV_TS = 11, TSV_BU = 12, TSV_TU = 13, TSV_ALPHA_PL_Y = 14, TSV_ALPHA_PL_Z = 15
};
inline constexpr int TSV_SHAPE_MODEL_FILLED = 0x1000000;

struct TsvSection {
    int option = 0;
    int kind = 0;
    double alpha = 0, yS = 0, zS = 0, yM = 0, zM = 0;
    // y0, z0, yo, zo, bo, to, yu, zu, bu, tu, ys, zs, hs, ts
    std::array<double, 14> model{};
};

// Bits of the result's flags word.
enum TSV_RESULT_FLAG : int {
    TSV_RF_RHO = 0x1,
    TSV_RF_N_LIMITS = 0x2,
    TSV_RF_M_LIMITS = 0x4,
    TSV_RF_U = 0x8,
    TSV_RF_RAN = 0x10,
    TSV_RF_RECTANGLE = 0x80000,
    TSV_RF_TOP = 0x100000,
    TSV_RF_BOTTOM = 0x200000,
    TSV_RF_WEB = 0x400000,
    TSV_RF_ROUND = 0x800000,
    TSV_RF_U_VALID = 0x1000000,
};

struct TsvResult {
    int flags = 0;
    double V_o = 0, V_u = 0, V_s = 0;
    double Mxp_o = 0, Mxp_u = 0, Mxp_s = 0;
    double MSa_o = 0, MSa_u = 0;
    double N = 0;
    double My_O = 0, My_S = 0;
    double No_min = 0, No_max = 0, Nu_min = 0, Nu_max = 0, Ns_min = 0, Ns_max = 0;
    double N_min = 0, N_max = 0;
    double M_min_O = 0, M_max_O = 0, M_min_S = 0, M_max_S = 0;
    double f_y = 0, tau_R = 0;
    double rho_o = 0, rho_u = 0, rho_s = -1;
    double U_tau = -1, U_tau_o = -1, U_tau_u = -1, U_tau_s = -1;
    double U_MS = -1, U_MS_o = -1, U_MS_u = -1;
    double U_N = -1, U_My = -1;
    double U = 0;
};

// Steps of the load-increase search, for the tests.
struct TsvSearchStats {
    int evaluations = 0;
    bool band_reached = false;
    double lambda = 0;
};
extern TsvSearchStats Tsv_Search_Stats;

int Calc_Tsv_Utilisation(const TsvForces* forces, const TsvLimits* limits, const TsvSection* section, TsvResult* result,
                         int* search);
int Calc_Tsv_Load_Increase(const TsvForces* forces, const TsvLimits* limits, const TsvSection* section,
                           TsvResult* result);
// The section from the request's shape word and plate model and the
// current Dwqb_Section_Values; then the search.
int Calc_Tsv_Section(const TsvForces* forces, const TsvLimits* limits, const SteelSectionDescription* description,
                     const SteelSectionRequest* request, const SteelSectionName* name, TsvResult* result);
int Write_Tsv_Report(std::FILE* stream, int ignored, const char* prefix, const TsvResult* result);
void Print_Tsv_U_Overflow();
int Get_Indexed_Code(int index, const int* list, int count);
