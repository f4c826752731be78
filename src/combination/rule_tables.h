#pragma once
// The factor tables a rule line names: ψ dominant, ψ subordinate, γ sup and
// γ inf, shared by the automatic and the user-defined rule builders.

#include <initializer_list>

#include "combination/factor_rows.h"

struct RuleTables {
    const PsiTable* psi_dom = nullptr;
    const PsiTable* psi_sub = nullptr;
    const GammaTable* gamma_sup = nullptr;
    const GammaTable* gamma_inf = nullptr;
    // The Eurocode fatigue rows (serviceability γ, ψ1 / ψ2, ψ 1 for
    // vibrating actions) instead of the tables above.
    bool eurocode_fatigue = false;
    bool has_tables() const { return psi_dom && psi_sub && gamma_sup && gamma_inf; }
};

bool Is_Check_Type(int id, std::initializer_list<int> ids);

// Serviceability of DIN 1055-100 and of the Eurocode by combination type
// (1 characteristic, 2 frequent, 4 quasi-permanent; others: none).
RuleTables Din_Serviceability_Tables(int combination_type);
RuleTables Ec_Serviceability_Tables(int combination_type);
// The old rule's tables of a check type (1 and 2 have their own γ sup).
RuleTables Old_Rule_Tables(int check_type_id);
// DIN 1055-100 fatigue; accidental and earthquake check types of DIN
// 1055-100 with the "spec" γ tables.
RuleTables Din_Fatigue_Tables();
RuleTables Din_Accidental_Check_Tables(int check_type_id);   // 71, 72, 124 ψ1/ψ2; 81, 82 ψ2/ψ2
// Eurocode accidental combination: ψ1 / ψ2 and the "spec" γ tables.
RuleTables Ec_Accidental_Tables();
RuleTables Ec_Fundamental_Tables();
RuleTables DIN18800_Basic_Tables();
RuleTables DIN18800_Accidental_Tables();
// Rows with the fatigue flag lead and accompany with ψ 1.
void Apply_Fatigue_Flag(int basis, std::vector<ExtrFactorRow>& rows);
// The Eurocode fatigue rows over the selected entries of the basis.
FactorRowResult Build_Ec_Fatigue_Rows(int basis);
