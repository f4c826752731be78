#pragma once
// Timber parameters that reach the calculation kernels: the partial factor
// γM of the design situation and kmod of the shortest load duration of every
// load collective of a timber check, and the extremisation rules of timber
// checks split into kmod cases or deflection parts with creep-modified
// combination factors.

#include <array>
#include <string>
#include <vector>

#include "combination/factor_rows.h"

class KavStream;
struct CombEinw;
struct NadEC5Params;

// The checks library's copy of the timber fields of the check parameters.
struct CheckLibTimberParams {
    int service_class = 0;  // 0: service class 1
    int standard_gamma_m = 1;
    int standard_kmod = 1;
    int recommended_limits = 1;
    double gamma_m = 1.3;
    double gamma_m_earthquake = 1.3;
    double gamma_m_accidental = 1.0;
    std::array<double, 5> kmod{0.6, 0.7, 0.8, 0.9, 1.1};  // by load-duration class
    double kdef = 0.6;
    std::array<double, 6> limits{300, 150, 200, 100, 200, 100};
};

struct TimberRuleState {
    CheckLibTimberParams Check_Lib_Timber_Params;
    // Set by the rule scans: DIN kmod of the accidental and earthquake
    // action found, and the entry of the action found last.
    double Rule_Accidental_Kmod = 0.01;
    double Rule_Earthquake_Kmod = 0.01;
    int Rule_Situation_Entry = -1;  // position in the action list, −1 none
};
TimberRuleState& Timber_Rule_State();
CheckLibTimberParams& Check_Lib_Timber_Params();
void Reset_Timber_Rule_State();

// A load collective of the checks editor: rows of load cases with their two
// factors in stored order.
struct KernelLkomRow {
    int number = 0;
    double f1 = 0;
    double f2 = 0;
};
struct KernelLkom {
    int number = 0;
    std::string name;
    std::vector<KernelLkomRow> rows;
};

// An extremisation rule of the checks editor.
struct KernelExtrRule {
    int number = 0;
    std::string name;
    int basis = EXTR_BASIS_ACTIONS;
    std::vector<ExtrFactorRow> rows;
    int auto_kind = 0;  // 4: the accidental automatic rule
};

// Header flags of the kernel input.
inline constexpr int KERNEL_FLAG_ACTIONS = 1;
inline constexpr int KERNEL_FLAG_DIN18800 = 16;
inline constexpr int KERNEL_FLAG_ACCIDENTAL = 0x100;
inline constexpr int KERNEL_FLAG_EARTHQUAKE = 0x200;

// The EC5 block of the national-annex set in force (built-in defaults when
// none can be had).
const NadEC5Params& Timber_EC5_Block();

double Get_Kmod_Of_Class(int duration_class);
double Get_Kmod_EC5_Of_Einw(const CombEinw* action);
double Get_Psi2_DIN(const CombEinw* action);
double Get_Psi2_EC(const CombEinw* action);
double Get_Psi1_EC(const CombEinw* action);

// 1 when a load case of the collective belongs to an accidental (99) or
// earthquake (100) action.
int Lkom_Has_Accidental(const KernelLkom& lkom);
int Lkom_Has_Seismic(const KernelLkom& lkom);
// Largest kmod over the rows whose load case has an action; 0 when none.
double Max_Kmod_Of_Rows(const std::vector<KernelLkomRow>& rows);
double Max_Kmod_EC5_Of_Rows(const std::vector<KernelLkomRow>& rows);

int Find_Accidental_In_Rule(const KernelExtrRule* rule);
int Find_Seismic_In_Rule(const KernelExtrRule* rule);

// kmod groups of a load-bearing rule: per row its group (1, 2, …; 0 none)
// and per group its kmod, ascending; at most six groups.
struct KmodGroups {
    std::vector<int> group_of_row;
    std::vector<double> kmod;
};
KmodGroups Group_Rows_By_Kmod(const KernelExtrRule& rule, bool ec5);

void Write_Kernel_Lkom_DIN1052(KavStream& f, const KernelLkom& lkom, int flags);
void Write_Kernel_Lkom_EC5(KavStream& f, const KernelLkom& lkom, int flags);
void Write_Kernel_Lkom_EC5_Fire(KavStream& f, const KernelLkom& lkom, int flags);

void Write_Kernel_Extr_DIN1052_ULS(KavStream& f, const KernelExtrRule& rule, int flags);
void Write_Kernel_Extr_DIN1052_Deflection(KavStream& f, const KernelExtrRule& rule, int flags);
void Write_Kernel_Extr_DIN1052_Type123(KavStream& f, const KernelExtrRule& rule, int flags);
void Write_Kernel_Extr_EC5_ULS(KavStream& f, const KernelExtrRule& rule, int flags);
// parts: the switches of parts A, B and C of the check.
void Write_Kernel_Extr_EC5_Deflection(KavStream& f, const KernelExtrRule& rule, int flags,
                                      const std::array<int, 3>& parts);
void Write_Kernel_Extr_EC5_Fire(KavStream& f, const KernelExtrRule& rule, int flags);

// Creep-modified rows of the deflection parts (shared with the print texts).
// DIN 1052 part B: b = ψ2·kdef added to both ψ (permanent actions: kdef).
ExtrFactorRow Din1052_Part_B_Row(const ExtrFactorRow& row, int basis, double kdef);
// DIN 1052 part A: permanent actions get all four factors 0.
ExtrFactorRow Din1052_Part_A_Row(const ExtrFactorRow& row, int basis);
// DIN EN 1995 part B (w_fin): permanent 1 + kdef; others 1 + ψ2·kdef and
// ψ sub + ψ2·kdef.
ExtrFactorRow Ec5_Part_B_Row(const ExtrFactorRow& row, int basis, double kdef);
// DIN EN 1995 quasi-permanent net final part: ψ2, ψ2, (1 + kdef)·γ.
ExtrFactorRow Ec5_Part_C_Quasi_Row(const ExtrFactorRow& row, int basis, double kdef);
// γ sup and γ inf times (1 + kdef).
ExtrFactorRow Creep_Gamma_Row(const ExtrFactorRow& row, double kdef);
// kdef of the EC5 block for the library's service class.
double Ec5_Kdef();
