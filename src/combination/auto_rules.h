#pragma once
// Automatic extremisation rule of a check type: a rule over all actions of
// the component whose factors follow the check type's superposition rule,
// kind of check and combination type.

#include <vector>

#include "combination/factor_rows.h"

struct AutoExtrRule {
    // False when the check type asks for no automatic rule or no table line
    // applies; the other fields are then unset.
    bool applies = false;
    std::vector<ExtrFactorRow> rows;
    std::vector<int> unclassified;  // selected actions without a category
    int rule = 0;
    int basis = 0;
    int kind_of_check = 0;
    int combination_type = 0;
};

// Selects the actions (or, under the bridge rules, all load cases) and
// builds the rows.
AutoExtrRule Build_Auto_Extr_Rows(const CombCheck& check);

// The γ tables (sup, inf) of a DIN 1055-100 persistent load-bearing rule by
// the γG variant of the general settings (2 nor1, 3 nor2, else norm).
GammaPair Din_Persistent_Gammas_Of_Setting(int din_gamma_g_variant);
