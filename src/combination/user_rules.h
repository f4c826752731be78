#pragma once
// User-defined extremisation rules: factor rows from the engineer's own
// settings (superposition rule, basis, kind of check, combination type, γG
// variant) and the current selection, with the messages on the design
// situation that the selection causes.

#include <vector>

#include "combination/factor_rows.h"

struct UserExtrSettings {
    int rule = COMB_RULE_EUROCODE;
    int basis = EXTR_BASIS_ACTIONS;
    int kind_of_check = 1;
    int combination_type = 1;
    int gamma_g_variant = 0;  // 0 γG 1.00/1.35, 1 0.90/1.10, 2 0.95/1.05
};

// The selection marks of the basis list must be set before the call. Empty
// rows mean a rule without rows. Selected entries whose action has no
// category are named in a message (unless silenced).
std::vector<ExtrFactorRow> Build_User_Extr_Rows(const CombCheck& check, const UserExtrSettings& settings);
