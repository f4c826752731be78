// Automatic extremisation rule of a check type: a rule over all actions of the
// component whose factors follow the check type's superposition rule, kind of
// check and combination type.

#include "combination/auto_rules.h"

#include "combination/rule_tables.h"
#include "combination/selection_lists.h"

namespace {

// The table line of a check type, or no tables.
RuleTables Choose_Tables(const CombCheckType& type) {
    const int id = type.id;
    switch (type.rule) {
    case COMB_RULE_DIN1055:
        // The id is tested before the γG setting, so the fatigue and accidental types do not
        // depend on that setting: id 72 takes the accidental tables, while an id outside both
        // tests takes the persistent pair of the chosen variant.
        if (type.kind_of_check == 1) {
            if (id == 33) return Din_Fatigue_Tables();
            if (Is_Check_Type(id, {71, 72, 124, 81, 82})) return Din_Accidental_Check_Tables(id);
            const GammaPair g = Din_Persistent_Gammas_Of_Setting(Comb_Rule_Flags().Din_Gamma_G_Variant);
            return {&Nachweis_Val_Tables().DIN1045_psi_X, &Din_Psi0(), g.sup, g.inf};
        }
        return type.kind_of_check == 2 ? Din_Serviceability_Tables(type.combination_type) : RuleTables{};
    case COMB_RULE_EUROCODE:
        if (type.kind_of_check == 1)
            return Is_Check_Type(id, {214, 224, 81, 82}) ? Ec_Accidental_Tables() : Ec_Fundamental_Tables();
        return type.kind_of_check == 2 ? Ec_Serviceability_Tables(type.combination_type) : RuleTables{};
    case COMB_RULE_DIN18800: return DIN18800_Basic_Tables();
    case COMB_RULE_OLD: return Old_Rule_Tables(id);
    default: return {};
    }
}

void Set_Outs(AutoExtrRule& r, const CombCheckType& type, int basis) {
    r.applies = true;
    r.rule = type.rule;
    r.basis = basis;
    r.kind_of_check = type.kind_of_check;
    r.combination_type = type.combination_type;
}

}  // namespace

// Hands out addresses inside the shared tables, not copies of the values. Any variant other than 2
// and 3, for example 0 or 7, falls through to the norm pair.
GammaPair Din_Persistent_Gammas_Of_Setting(int variant) {
    NachweisValTables& t = Nachweis_Val_Tables();
    if (variant == 2) return {&t.DIN1045_gamma_sup1_linear_nor1, &t.DIN1045_gamma_inf1_linear_nor1};
    if (variant == 3) return {&t.DIN1045_gamma_sup1_linear_nor2, &t.DIN1045_gamma_inf1_linear_nor2};
    return {&t.DIN1045_gamma_sup1_linear_norm, &t.DIN1045_gamma_inf1_linear_norm};
}

AutoExtrRule Build_Auto_Extr_Rows(const CombCheck& check) {
    AutoExtrRule r;
    const CombCheckType& type = check.type;
    // Leaves before the shared selection flags are touched; the returned rule has applies false.
    if ((type.option_mask & 1) == 0) return r;
    CombListState& s = Comb_List_State();

    if (type.rule == COMB_RULE_DIN1072 || type.rule == COMB_RULE_BRIDGES) {
        for (CombLf& lf : s.Comb_Lf_List.entries) lf.selected = 1;
        Set_Outs(r, type, EXTR_BASIS_LOAD_CASES);
        r.rows = Build_Bridge_Factor_Rows(check, false);
        return r;
    }

    if (type.rule == COMB_RULE_EUROCODE && type.id == 43) {
        // Overwrites the selection in the shared list state and does not restore it, even when
        // nothing is selected and the rule comes back as not applying.
        for (CombEinw& e : s.Comb_Einw_List.entries) e.selected = e.category < COMB_CATEGORY_ACCIDENTAL ? 1 : 0;
        FactorRowResult built = Build_Ec_Fatigue_Rows(EXTR_BASIS_ACTIONS);
        if (built.selected == 0) return r;
        Set_Outs(r, type, EXTR_BASIS_ACTIONS);
        r.rows = std::move(built.rows);
        r.unclassified = std::move(built.unclassified);
        return r;
    }

    const RuleTables tables = Choose_Tables(type);
    // Must come before the loop below, so that a type without tables leaves the selection of the
    // actions as it was.
    if (!tables.has_tables()) return r;
    for (CombEinw& e : s.Comb_Einw_List.entries) {
        // Accidental and earthquake actions are deselected even under the accidental check types;
        // under COMB_RULE_OLD they stay selected like the others.
        const bool special = e.category == COMB_CATEGORY_ACCIDENTAL || e.category == COMB_CATEGORY_EARTHQUAKE;
        e.selected = (special && type.rule != COMB_RULE_OLD) ? 0 : 1;
    }
    FactorRowResult built =
        Build_Factor_Rows(EXTR_BASIS_ACTIONS, tables.gamma_inf, tables.gamma_sup, tables.psi_dom, tables.psi_sub, false);
    // Works on the finished rows in place, so it has to run before they are moved into the result.
    // The test looks at the id alone, whatever the superposition rule.
    if (Is_Check_Type(type.id, {214, 224, 81, 82})) Apply_EC1_Leading_Factor(EXTR_BASIS_ACTIONS, built.rows);
    Set_Outs(r, type, EXTR_BASIS_ACTIONS);
    r.rows = std::move(built.rows);
    r.unclassified = std::move(built.unclassified);
    return r;
}
