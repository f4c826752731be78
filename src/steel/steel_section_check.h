#pragma once
// The steel cross-section check: elastic stresses, plastic interaction of
// standard profiles, the plastic methods, c/t classes and
// flexural buckling of one steel or aluminium section under one set of
// internal forces, to DIN 18800, DIN EN 1993-1-1 or DIN EN 1999-1-1.
//
// Request fields read here (single floats): 0-5 the interaction values
// (the fifth divided by gamma_M), 6-9 the option words (method, c/t, elastic
// checks, further options; low 16 bits DIN 18800, high 16 bits EN), 10-13
// beta_y, L_y, beta_z, L_z (L in m), 14-15 alpha_pl,y and alpha_pl,z, 16-17
// k_y,theta and k_E,theta; for a section given by its values 20 A [m2], 22
// and 23 the moduli [m3] at the negative and the positive edge.

#include "sections/steel_section_records.h"
#include "steel/partial_forces.h"
#include "steel/steel_check_records.h"

#include <array>
#include <cstdio>
#include <string>

// Nine results: 0 sigma at the upper edge, 1 at the lower edge, 2 tau, 3
// sigma_v (N/mm2), 4 governing stress, 5 limit moment [kNm], 6 c/t
// utilisation of internal plates, 7 of outstand plates, 8 utilisation U.
using SteelCheckResult = std::array<double, 9>;

// Request field positions.
inline constexpr int SCR_INTERACTION = 0;
inline constexpr int SCR_OPTION_WORDS = 6;
inline constexpr int SCR_BUCKLING = 10;
inline constexpr int SCR_ALPHA_PL = 14;
inline constexpr int SCR_FIRE = 16;

// Check mask bits.
inline constexpr int SCM_INTERACTION = 0x1;
inline constexpr int SCM_NORMAL = 0x4;
inline constexpr int SCM_SHEAR = 0x8;
inline constexpr int SCM_COMPARISON = 0x10;
inline constexpr int SCM_COMPARISON_IF_NEEDED = 0x20;
inline constexpr int SCM_ALLOWANCE_11 = 0x40;
inline constexpr int SCM_PLASTIC_MODULI = 0x80;
inline constexpr int SCM_ELASTIC_GROUP = 0x3FC;
inline constexpr int SCM_FIRE = 0x400;
inline constexpr int SCM_CT = 0x1000;
inline constexpr int SCM_BUCKLING_IN = 0x10000;
inline constexpr int SCM_BUCKLING_OUT = 0x20000;
inline constexpr int SCM_BUCKLING_THIRD = 0x40000;
inline constexpr int SCM_I_PARTIAL = 0x100000;
inline constexpr int SCM_NO_MOMENT_LIMIT = 0x200000;
inline constexpr int SCM_LIMIT_STATE = 0x400000;
inline constexpr int SCM_LINES_PARTIAL = 0x1000000;

// Result word bits. A section that cannot be computed fails (0x1F008000,
// utilisation 99); a failed interaction or plastic method keeps the elastic
// results under STEEL_CHECK_ELASTIC_FALLBACK without the failure bit.
inline constexpr unsigned STEEL_CHECK_EDGES = 0x100;
inline constexpr unsigned STEEL_CHECK_TAU = 0x200;
inline constexpr unsigned STEEL_CHECK_SIGMA_V = 0x400;
inline constexpr unsigned STEEL_CHECK_U = 0x800;
inline constexpr unsigned STEEL_CHECK_CT = 0x1000;
inline constexpr unsigned STEEL_CHECK_GOVERNING = 0x2000;
inline constexpr unsigned STEEL_CHECK_LIMIT_MOMENT = 0x4000;
inline constexpr unsigned STEEL_CHECK_BUCKLED_IN = 0x10000;
inline constexpr unsigned STEEL_CHECK_BUCKLED_OUT = 0x20000;
inline constexpr unsigned STEEL_CHECK_FAILED = 0x10000000;
inline constexpr unsigned STEEL_CHECK_NOT_COMPUTABLE = 0x1F008000;
inline constexpr unsigned STEEL_CHECK_ELASTIC_FALLBACK = 0x01008000;
inline constexpr double kSteelCheckFailedUtilisation = 99.0;

struct SteelCheckDetails {
    int mask = 0, final_mask = 0;
    unsigned word = 0;
    int class_minus_one = 2;
    SteelCheckNorm norm;
    double f_d = 0, tau_Rd = 0, sigma_v_limit = 0;
    double u_sigma = 0, u_tau = 0, u_sigma_v = 0, u_ct = 0, U = 0, u_buckling = 0, u_max = 0;
};

// The plastic methods of the check (partial internal forces of I-sections
// and of thin-walled lines, plastic limit state of the triangulated outline)
// are this library's own; a method that answers without result counts as
// failed and the elastic checks run in its place.

// Protocol streams of the check (print-file lines, code page 1252): nothing is
// written while they are null; the results are the same either way.
extern std::FILE* Section_Report_Stream;      // section and material lines
extern std::FILE* Steel_Check_Report_Stream;  // lines of the check itself
extern std::string Steel_Check_Indent;        // leads every line ("   ")
// The five symbols (slenderness, shear force, St. Venant torsion, warping
// torsion, bimoment) of a norm code and symbol option; the buckling-curve
// name of a curve index.
const std::array<const char*, 5>& Steel_Check_Symbols(int code, int symbol_option);
const char* Buckling_Curve_Name(int curve);
// The section lines of the protocol into Section_Report_Stream; nothing
// when the section values cannot be computed or no stream is set.
void Write_Steel_Section_Text(const SteelCheckNorm* norm, const SteelSectionDescription& description,
                             const SteelSectionRequest& request, const SteelSectionName& name, int spatial);

// Module settings of the check: the section-value mode (4096: chosen per
// check), the state of the kept plastic results and the symbol option, and
// the comparison-stress factor C of aluminium.
extern int Steel_Check_Section_Mode;
struct SteelCheckState {
    int keep_results = 0;
    int symbol_option = 0;
    // Handles of the last plastic results (limit state, thin-walled lines),
    // kept while keep_results is set; 0 when none.
    std::array<int, 2> kept_results{};
};
extern SteelCheckState Steel_Check_State;
extern double Alu_Sigma_V_Factor;
void Reset_Steel_Check_Settings();
int Set_Steel_Check_Section_Mode(int mode);
int Get_Steel_Check_Section_Mode_Setting();
int Get_Steel_Check_Section_Mode(int section_kind, int spatial);
// C not above 0 stores 1.2; returns the old C.
double Set_Alu_Sigma_V_Factor(double c);
double Get_Alu_Sigma_V_Factor();
// The flag is stored as 0 or 1; returns the old flag.
int Set_Steel_Check_Keep_Results(int flag);
int Get_Steel_Check_Keep_Results();
// The two kept result handles while the keep flag is set, else null.
std::array<int, 2>* Get_Steel_Check_Kept_Results();
int Set_Steel_Check_Symbol_Option(int word);
int Get_Steel_Check_Symbol_Option();

int Get_Steel_Check_Mask(const SteelCheckNorm* norm, const SteelSectionDescription& description,
                         const SteelSectionName& name, const SteelSectionRequest& request, int spatial);
int Choose_Buckling_Curve(int axis, int grade_code, int profile_kind, double h_over_b, double t_max_mm, bool rolled);

// Forces N, Vy, Vz [kN], T, My, Mz, Tw [kNm], Mw [kNm2].
unsigned Check_Steel_Section(const SteelCheckNorm* norm, const SteelForces& forces,
                             const SteelSectionDescription& description, const SteelSectionName& name,
                             const SteelSectionRequest& request, double gamma_M, SteelCheckResult* result,
                             int options, int spatial);
// The same with seven forces N, Vy, Vz, T, My, Mz, Mw: no warping torsion.
unsigned Check_Steel_Section_Without_Tw(const SteelCheckNorm* norm, const std::array<double, 7>& forces,
                                        const SteelSectionDescription& description, const SteelSectionName& name,
                                        const SteelSectionRequest& request, double gamma_M, SteelCheckResult* result,
                                        int options, int spatial);
unsigned Check_Steel_Section_Details(const SteelCheckNorm* norm, const SteelForces& forces,
                                     const SteelSectionDescription& description, const SteelSectionName& name,
                                     const SteelSectionRequest& request, double gamma_M, SteelCheckResult* result,
                                     int options, int spatial, SteelCheckDetails* details);
// Normal stresses at the four corners of the section (upper edge at -y and
// +y, lower edge at -y and +y): each 0.001 (N |1/A| -+ My |1/Wy| + -
// Mz |1/Wz|) with the elastic moduli of that edge (+My compresses the upper
// edge, +Mz stretches the +y edge), a zero area or modulus dropping its term;
// a section given by area and moduli has the y terms only (two corners with
// each modulus). 1, or 0 with zeros when the description is not prepared
// (status 2, 5 or 8) or the section values cannot be computed.
int Calc_Steel_Corner_Stresses(double N, double My, double Mz, const SteelSectionDescription& description,
                               const SteelSectionName& name, const SteelSectionRequest& request,
                               std::array<double, 4>* out, int spatial);

// The worker behind the entries above, with a second partial factor for the
// buckling resistance and a place for the buckling utilisation (the entries
// pass gamma_M twice). The beam's steel reinforcement check has its own
// wrapper of the same purpose, Run_Steel_Section_Check of the design checks.
unsigned Steel_Section_Check_Worker(const SteelCheckNorm* norm, const SteelForces& forces,
                                 const SteelSectionDescription& description, const SteelSectionName& name,
                                 const SteelSectionRequest& request, double gamma_M, SteelCheckResult* result,
                                 int options, int spatial, double gamma_M1, double* buckling_utilisation,
                                 SteelCheckDetails* details);

// The result of the last run of the partial internal forces of I-sections
// within the check (cleared template when it did not run).
extern TsvResult Last_I_Partial_Result;
// The line that names why that method gave no utilisation: the unknown-error
// line for a failed call (0), else the first missing step of its result
// word (ran, shear, flange or main bending, normal force, y-moment).
std::string I_Partial_Reason_Line(int call_result, int flags, int model_kind, const std::string& indent);
