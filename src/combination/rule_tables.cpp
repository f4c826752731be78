// The factor tables a rule line names: ψ dominant, ψ subordinate, γ sup and γ
// inf, shared by the automatic and the user-defined rule builders.

#include "combination/rule_tables.h"

#include "combination/selection_lists.h"

// Picks the factor tables for a kind of combination and returns them as four pointers: ψ for the
// dominant action, ψ for the subordinate ones, γ sup and γ inf. The pointers lead into the tables
// behind Nachweis_Val_Tables() and the Din_Psi functions; no table is copied here. Only the last
// two functions work on factor rows, where actions marked for fatigue get their ψ replaced.
bool Is_Check_Type(int id, std::initializer_list<int> ids) {
    for (int i : ids)
        if (i == id) return true;
    return false;
}

// Types 1, 2 and 4 differ only in their ψ pair and share both γ tables. Any other type, 3
// included, gives an empty RuleTables, which the caller has to expect.
RuleTables Din_Serviceability_Tables(int combination_type) {
    NachweisValTables& t = Nachweis_Val_Tables();
    const GammaTable* sup = &t.gamma_sup_gebrauch_allways;
    const GammaTable* inf = &t.gamma_inf_gebrauch_allways;
    switch (combination_type) {
    case 1: return {&t.DIN1045_psi_X, &Din_Psi0(), sup, inf};
    case 2: return {&Din_Psi1(), &Din_Psi2(), sup, inf};
    case 4: return {&Din_Psi2(), &Din_Psi2(), sup, inf};
    default: return {};
    }
}

// Knows the same types as Din_Serviceability_Tables: type 2, for example, takes ψ1 for the
// dominant action and ψ2 for the others.
RuleTables Ec_Serviceability_Tables(int combination_type) {
    NachweisValTables& t = Nachweis_Val_Tables();
    const GammaTable* sup = &t.EC_Sls_Gamma_Sup;
    const GammaTable* inf = &t.EC_Sls_Gamma_Inf;
    switch (combination_type) {
    case 1: return {&t.Eurocode_psi_X, &t.Eurocode_psi_0, sup, inf};
    case 2: return {&t.Eurocode_psi_1, &t.Eurocode_psi_2, sup, inf};
    case 4: return {&t.Eurocode_psi_2, &t.Eurocode_psi_2, sup, inf};
    default: return {};
    }
}

// Ids 1 and 2 have a γ sup table of their own and other ids share one; ψ and γ inf do not depend
// on the id.
RuleTables Old_Rule_Tables(int id) {
    NachweisValTables& t = Nachweis_Val_Tables();
    const GammaTable* sup = id == 1   ? &t.gamma_altenorm_NCHW001_sup
                            : id == 2 ? &t.gamma_altenorm_NCHW002_sup
                                      : &t.gamma_altenorm_allways_sup;
    return {&t.DIN1045_psi_X, &t.DIN1045_psi_X, sup, &t.gamma_altenorm_allways_inf};
}

RuleTables Din_Fatigue_Tables() {
    NachweisValTables& t = Nachweis_Val_Tables();
    return {&t.DIN1045_psi_mued, &t.DIN1045_psi_mued, &t.DIN1045_gamma_sup1_linear_mued,
            &t.DIN1045_gamma_inf1_linear_mued};
}

RuleTables Din_Accidental_Check_Tables(int id) {
    NachweisValTables& t = Nachweis_Val_Tables();
    // Checks 81 and 82 take ψ2 for the dominant action as well, the others ψ1.
    const PsiTable* dom = Is_Check_Type(id, {81, 82}) ? &Din_Psi2() : &Din_Psi1();
    return {dom, &Din_Psi2(), &t.DIN1045_gamma_sup1_linear_spec, &t.DIN1045_gamma_inf1_linear_spec};
}

RuleTables Ec_Accidental_Tables() {
    NachweisValTables& t = Nachweis_Val_Tables();
    return {&t.Eurocode_psi_1, &t.Eurocode_psi_2, &t.Eurocode_gamma_sup1_spec, &t.Eurocode_gamma_inf1_spec};
}

RuleTables Ec_Fundamental_Tables() {
    NachweisValTables& t = Nachweis_Val_Tables();
    return {&t.Eurocode_psi_X, &t.Eurocode_psi_0, &t.Eurocode_gamma_sup1_norm, &t.Eurocode_gamma_inf1_norm};
}

RuleTables DIN18800_Basic_Tables() {
    NachweisValTables& t = Nachweis_Val_Tables();
    return {&t.DIN18800_psi_N, &t.DIN18800_psi_H, &t.DIN18800_gamma_sup1_norm, &t.DIN18800_gamma_inf1_norm};
}

RuleTables DIN18800_Accidental_Tables() {
    NachweisValTables& t = Nachweis_Val_Tables();
    return {&t.DIN18800_psi_H, &t.DIN18800_psi_H, &t.DIN18800_gamma_sup1_spec, &t.DIN18800_gamma_inf1_spec};
}

// Sets both ψ to 1, so a fatigue action counts in full whether it is dominant or not. Rows without
// an action keep their values.
void Apply_Fatigue_Flag(int basis, std::vector<ExtrFactorRow>& rows) {
    for (ExtrFactorRow& row : rows) {
        const CombEinw* action = Row_Action(basis, row.number);
        if (action && action->fatigue) row.psi_dom = row.psi_sub = 1;
    }
}

FactorRowResult Build_Ec_Fatigue_Rows(int basis) {
    NachweisValTables& t = Nachweis_Val_Tables();
    // Here γ inf comes before γ sup, the reverse of the order in RuleTables. The rows must exist
    // before the fatigue flag can overwrite their ψ.
    FactorRowResult built =
        Build_Factor_Rows(basis, &t.EC_Sls_Gamma_Inf, &t.EC_Sls_Gamma_Sup, &t.Eurocode_psi_1, &t.Eurocode_psi_2, true);
    Apply_Fatigue_Flag(basis, built.rows);
    return built;
}
