#pragma once
// The factor rows of one load collective of the checks editor from its
// settings: superposition rule, leading action (or main / secondary
// combination), check kind, combination kind and gamma_G variant. The rows
// cover the selected load cases and imperfections of the combination
// selection lists; the tables are the combination library's factor tables.
//
// Row fields: number (load case, or the negated imperfection), the
// unfavourable flag (in the row's second int), psi, gamma (times the rule's
// global factor) and factor = psi * gamma.

#include <string>
#include <vector>

#include "checkset/nchw_model.h"
#include "combination/factors.h"

// Rule bits of a collective.
inline constexpr int LKOM_RULE_DIN1055 = 1;
inline constexpr int LKOM_RULE_EUROCODE = 2;
inline constexpr int LKOM_RULE_DIN18800 = 4;
inline constexpr int LKOM_RULE_CHARACTERISTIC = 8;
inline constexpr int LKOM_RULE_DIN1072 = 16;
inline constexpr int LKOM_RULE_BRIDGES = 32;

struct LkomTableState {
    // The calculation mode whose bit in a check type's collective mask
    // allows collectives.
    int Nchw_Calc_Mode = 0;
    // The owner check of the collective being built (bridge rules).
    const Nchw* Lkom_Table_Owner = nullptr;
    // Messages of the last build (code page 850 lines per message box),
    // shown through the combination library's warnings as well.
    std::vector<std::vector<std::string>> messages;
    // Load cases of unclassified actions that got no row in the last build.
    std::vector<int> unclassified;
};
LkomTableState& Lkom_Table_State();
void Reset_Lkom_Table_State();

std::vector<NchwLkomRow> Build_Lkom_Table_Rows(const NchwType* type, int* count, int rule_bit, int lead,
                                               int check_kind_bit, int comb_kind_bit, int gamma_g_variant);
std::vector<NchwLkomRow> Make_Lkom_Rows(int rule_bit, int lead, const GammaTable& gamma_sup,
                                        const GammaTable& gamma_inf, const PsiTable& psi_first,
                                        const PsiTable& psi_second, int* count, double global_factor);
std::vector<NchwLkomRow> Make_Bridge_Lkom_Rows(const NchwType* type, int* count, int lead);
std::vector<NchwLkomRow> Make_Bridge_Lkom_Rows_If_Owner(const NchwType* type, int* count, int lead);
