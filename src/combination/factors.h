#pragma once
// Partial safety factors (γ, one per action category) and combination
// factors (ψ, one per ψ type) of every superposition rule the combination
// knows: DIN 1055-100, Eurocode, DIN 18800 and the old national rule.
//
// The tables start with built-in defaults; the optional text file
// "nachweis.val" of the private data path overrides them, and the
// national-annex set in force later overwrites the Eurocode tables.

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

// Column c − 1 holds the factor of action category c: permanent, variable,
// liquid pressure and machine loads, restraint, prestress, accidental and
// earthquake actions.
using GammaTable = std::array<double, 6>;
// Column k − 1 holds the factor of ψ type k: imposed loads A/B, C/D,
// storage E, traffic F, traffic G, roofs H, snow, wind, temperature,
// settlements, other variable actions.
using PsiTable = std::array<double, 11>;

struct NachweisValTables {
    // γ tables with a key in "nachweis.val" (keys 1 to 31).
    GammaTable gamma_sup_gebrauch_allways{1, 1, 1, 1, 1, 0};
    GammaTable gamma_inf_gebrauch_allways{1, 0, 0, 0, 1, 0};
    GammaTable gamma_altenorm_allways_inf{1, 0, 0, 0, 0, 0};
    GammaTable gamma_altenorm_allways_sup{1, 1, 1, 1, 1, 1};
    GammaTable gamma_altenorm_NCHW001_sup{1, 1, 1, 0.5714, 1, 1};
    GammaTable gamma_altenorm_NCHW002_sup{1, 0.8, 0.8, 1, 1, 0.8};
    GammaTable DIN1045_gamma_inf1_linear_norm{1, 0, 0, 0, 1, 0};
    GammaTable DIN1045_gamma_sup1_linear_norm{1.35, 1.5, 1.35, 1, 1, 0};
    GammaTable DIN1045_gamma_sup1_nonlin_norm{1.35, 1.5, 1.35, 1.5, 1, 0};
    GammaTable DIN1045_gamma_inf1_linear_spec{1, 0, 1, 0, 1, 1};
    GammaTable DIN1045_gamma_sup1_linear_spec{1, 1, 1, 1, 1, 1};
    GammaTable DIN1045_gamma_inf1_linear_nor1{0.9, 0, 0, 0, 1, 0};
    GammaTable DIN1045_gamma_sup1_linear_nor1{1.1, 1.5, 1.35, 1, 1, 0};
    GammaTable DIN1045_gamma_sup1_nonlin_nor1{1.1, 1.5, 1.35, 1.5, 1, 0};
    GammaTable DIN1045_gamma_inf1_linear_spe1{1, 0, 1, 0, 1, 1};
    GammaTable DIN1045_gamma_sup1_linear_spe1{1, 1, 1, 1, 1, 1};
    GammaTable DIN1045_gamma_inf1_linear_nor2{0.95, 0, 0, 0, 1, 0};
    GammaTable DIN1045_gamma_sup1_linear_nor2{1.05, 1.5, 1.35, 1, 1, 0};
    GammaTable DIN1045_gamma_sup1_nonlin_nor2{1.05, 1.5, 1.35, 1.5, 1, 0};
    GammaTable DIN1045_gamma_inf1_linear_spe2{1, 0, 0, 0, 1, 1};
    GammaTable DIN1045_gamma_sup1_linear_spe2{1, 1, 1, 1, 1, 1};
    GammaTable DIN1045_gamma_sup1_linear_mued{1, 1, 0, 1, 1, 0};
    GammaTable DIN1045_gamma_inf1_linear_mued{1, 0, 0, 1, 1, 0};
    GammaTable Eurocode_gamma_inf1_norm{1, 0, 0, 0, 1, 0};
    GammaTable Eurocode_gamma_sup1_norm{1.35, 1.5, 1.35, 1, 1, 0};
    GammaTable Eurocode_gamma_inf1_spec{1, 0, 1, 0, 1, 1};
    GammaTable Eurocode_gamma_sup1_spec{1, 1, 1, 1, 1, 1};
    GammaTable DIN18800_gamma_inf1_norm{1, 0, 0, 0, 1, 0};
    GammaTable DIN18800_gamma_sup1_norm{1.35, 1.5, 1.5, 1.5, 1.2, 0};
    GammaTable DIN18800_gamma_inf1_spec{1, 0, 0, 0, 1, 0};
    GammaTable DIN18800_gamma_sup1_spec{1, 1, 1, 1, 1, 1};
    // ψ tables with a key (keys 32 to 45).
    PsiTable DIN1045_psi_X{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    PsiTable DIN1045_psi_0{0.7, 0.7, 1, 0.7, 0.7, 0, 0.5, 0.6, 0.6, 1, 0.8};
    PsiTable DIN1045_psi_1{0.5, 0.7, 0.9, 0.7, 0.5, 0, 0.2, 0.5, 0.5, 1, 0.7};
    PsiTable DIN1045_psi_2{0.3, 0.6, 0.8, 0.6, 0.3, 0, 0, 0, 0, 1, 0.5};
    PsiTable DIN1045_psi_0snow{0.7, 0.7, 1, 0.7, 0.7, 0, 0.7, 0.6, 0.6, 1, 0.8};
    PsiTable DIN1045_psi_1snow{0.5, 0.7, 0.9, 0.7, 0.5, 0, 0.5, 0.5, 0.5, 1, 0.7};
    PsiTable DIN1045_psi_2snow{0.3, 0.6, 0.8, 0.6, 0.3, 0, 0.2, 0, 0, 1, 0.5};
    PsiTable DIN1045_psi_mued{1, 1, 1, 1, 1, 0, 0, 0, 0.5, 1, 0};
    PsiTable Eurocode_psi_X{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    PsiTable Eurocode_psi_0{0.7, 0.7, 1, 0.7, 0.7, 0, 0.5, 0.6, 0.6, 1, 0.8};
    PsiTable Eurocode_psi_1{0.5, 0.7, 0.9, 0.7, 0.5, 0, 0.2, 0.2, 0.5, 1, 0.7};
    PsiTable Eurocode_psi_2{0.3, 0.6, 0.8, 0.6, 0.3, 0, 0, 0, 0, 1, 0.5};
    PsiTable DIN18800_psi_N{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    PsiTable DIN18800_psi_H{0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9};
    // Tables without a key, set only by the national annex.
    GammaTable EC_Sls_Gamma_Sup{1, 1, 1, 1, 1, 0};
    GammaTable EC_Sls_Gamma_Inf{1, 0, 1, 0, 1, 0};
    GammaTable EC_Seismic_Gamma_Sup{1, 1, 1, 1, 1, 1};
    GammaTable EC_Seismic_Gamma_Inf{1, 0, 1, 0, 1, 1};
    PsiTable EC_Seismic_Psi2{0.3, 0.6, 0.8, 0.6, 0.3, 0, 0.5, 0, 0, 1, 0.5};
};

// The module's tables, alive for the whole process.
NachweisValTables& Nachweis_Val_Tables();
// Back to the built-in defaults (tests; the program never resets them).
void Reset_Nachweis_Val_Tables();

// The keys of "nachweis.val" in the order a line is tried, with their tables.
struct NachweisValGammaKey {
    const char* key;
    GammaTable NachweisValTables::*table;
};
struct NachweisValPsiKey {
    const char* key;
    PsiTable NachweisValTables::*table;
};
inline constexpr int NACHWEIS_VAL_GAMMA_KEYS = 31;
inline constexpr int NACHWEIS_VAL_PSI_KEYS = 14;
extern const std::array<NachweisValGammaKey, NACHWEIS_VAL_GAMMA_KEYS> Nachweis_Val_Gamma_Keys;
extern const std::array<NachweisValPsiKey, NACHWEIS_VAL_PSI_KEYS> Nachweis_Val_Psi_Keys;

// Reads the factor file `name` ("nachweis.val" unless the check definitions
// name another) of the private data path of the current object, when there
// is one; keyed lines replace their tables, damaged ones are reported and
// leave their tables as they were.
void Read_Nachweis_Val(const std::string& name = "nachweis.val");
// Reads the file at `path` the same way (missing file: nothing changes).
void Read_Nachweis_Val_File(const std::string& path);
// Reads the lines of an open stream the same way.
void Read_Nachweis_Val_Stream(std::FILE* f);
// 1 when the line begins with the key (values accepted or not), else 0.
int Parse_Nachweis_Val_Gamma(std::string_view line, const char* key, GammaTable& table);
// The same for `count` values (11, or 6); another count only reports.
int Parse_Nachweis_Val_Psi(std::string_view line, const char* key, PsiTable& table, int count);
// "Formatfehler in NACHWEIS.VAL bei Steuerwort <key>" on standard output.
void Report_Nachweis_Val_Error(const char* key);

// The ψ tables of DIN 1055-100 by the site option (snow tables above
// NN + 1000 m).
const PsiTable& Din_Psi0();
const PsiTable& Din_Psi1();
const PsiTable& Din_Psi2();

// Fills the national-annex hook through which the EC0 factors of a set in
// force reach the Eurocode tables, and the site-option hook. The application
// calls it once at start-up.
void Register_Combination_Nad_Hooks();
