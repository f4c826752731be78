#include "combination/auto_rules.h"

#include <initializer_list>

#include "combination/selection_lists.h"

namespace {

struct Tables {
    const PsiTable* psi_dom = nullptr;
    const PsiTable* psi_sub = nullptr;
    const GammaTable* gamma_sup = nullptr;
    const GammaTable* gamma_inf = nullptr;
};

bool Is_One_Of(int id, std::initializer_list<int> ids) {
    for (int i : ids)
        if (i == id) return true;
    return false;
}

// The table line of a check type, or no tables.
Tables Choose_Tables(const CombCheckType& type) {
    NachweisValTables& t = Nachweis_Val_Tables();
    const int id = type.id;
    if (type.rule == COMB_RULE_DIN1055) {
        if (type.kind_of_check == 1) {
            if (id == 33)
                return {&t.DIN1045_psi_mued, &t.DIN1045_psi_mued, &t.DIN1045_gamma_sup1_linear_mued,
                        &t.DIN1045_gamma_inf1_linear_mued};
            if (Is_One_Of(id, {71, 72, 124}))
                return {&Din_Psi1(), &Din_Psi2(), &t.DIN1045_gamma_sup1_linear_spec, &t.DIN1045_gamma_inf1_linear_spec};
            if (Is_One_Of(id, {81, 82}))
                return {&Din_Psi2(), &Din_Psi2(), &t.DIN1045_gamma_sup1_linear_spec, &t.DIN1045_gamma_inf1_linear_spec};
            const GammaPair g = Din_Persistent_Gammas_Of_Setting(Comb_Rule_Flags().Din_Gamma_G_Variant);
            return {&t.DIN1045_psi_X, &Din_Psi0(), g.sup, g.inf};
        }
        if (type.kind_of_check == 2) {
            const GammaTable* sup = &t.gamma_sup_gebrauch_allways;
            const GammaTable* inf = &t.gamma_inf_gebrauch_allways;
            switch (type.combination_type) {
            case 1: return {&t.DIN1045_psi_X, &Din_Psi0(), sup, inf};
            case 2: return {&Din_Psi1(), &Din_Psi2(), sup, inf};
            case 4: return {&Din_Psi2(), &Din_Psi2(), sup, inf};
            default: return {};
            }
        }
        return {};
    }
    if (type.rule == COMB_RULE_EUROCODE) {
        if (type.kind_of_check == 1) {
            if (Is_One_Of(id, {214, 224, 81, 82}))
                return {&t.Eurocode_psi_1, &t.Eurocode_psi_2, &t.Eurocode_gamma_sup1_spec, &t.Eurocode_gamma_inf1_spec};
            return {&t.Eurocode_psi_X, &t.Eurocode_psi_0, &t.Eurocode_gamma_sup1_norm, &t.Eurocode_gamma_inf1_norm};
        }
        if (type.kind_of_check == 2) {
            const GammaTable* sup = &t.EC_Sls_Gamma_Sup;
            const GammaTable* inf = &t.EC_Sls_Gamma_Inf;
            switch (type.combination_type) {
            case 1: return {&t.Eurocode_psi_X, &t.Eurocode_psi_0, sup, inf};
            case 2: return {&t.Eurocode_psi_1, &t.Eurocode_psi_2, sup, inf};
            case 4: return {&t.Eurocode_psi_2, &t.Eurocode_psi_2, sup, inf};
            default: return {};
            }
        }
        return {};
    }
    if (type.rule == COMB_RULE_DIN18800)
        return {&t.DIN18800_psi_N, &t.DIN18800_psi_H, &t.DIN18800_gamma_sup1_norm, &t.DIN18800_gamma_inf1_norm};
    if (type.rule == COMB_RULE_OLD) {
        const GammaTable* sup = id == 1   ? &t.gamma_altenorm_NCHW001_sup
                                : id == 2 ? &t.gamma_altenorm_NCHW002_sup
                                          : &t.gamma_altenorm_allways_sup;
        return {&t.DIN1045_psi_X, &t.DIN1045_psi_X, sup, &t.gamma_altenorm_allways_inf};
    }
    return {};
}

void Set_Outs(AutoExtrRule& r, const CombCheckType& type, int basis) {
    r.applies = true;
    r.rule = type.rule;
    r.basis = basis;
    r.kind_of_check = type.kind_of_check;
    r.combination_type = type.combination_type;
}

}  // namespace

GammaPair Din_Persistent_Gammas_Of_Setting(int variant) {
    NachweisValTables& t = Nachweis_Val_Tables();
    if (variant == 2) return {&t.DIN1045_gamma_sup1_linear_nor1, &t.DIN1045_gamma_inf1_linear_nor1};
    if (variant == 3) return {&t.DIN1045_gamma_sup1_linear_nor2, &t.DIN1045_gamma_inf1_linear_nor2};
    return {&t.DIN1045_gamma_sup1_linear_norm, &t.DIN1045_gamma_inf1_linear_norm};
}

AutoExtrRule Build_Auto_Extr_Rows(const CombCheck& check) {
    AutoExtrRule r;
    const CombCheckType& type = check.type;
    if ((type.option_mask & 1) == 0) return r;
    CombListState& s = Comb_List_State();

    if (type.rule == COMB_RULE_DIN1072 || type.rule == COMB_RULE_BRIDGES) {
        for (CombLf& lf : s.Comb_Lf_List.entries) lf.selected = 1;
        Set_Outs(r, type, EXTR_BASIS_LOAD_CASES);
        r.rows = Build_Bridge_Factor_Rows(check, false);
        return r;
    }

    NachweisValTables& t = Nachweis_Val_Tables();
    if (type.rule == COMB_RULE_EUROCODE && type.id == 43) {
        for (CombEinw& e : s.Comb_Einw_List.entries) e.selected = e.category < COMB_CATEGORY_ACCIDENTAL ? 1 : 0;
        FactorRowResult built = Build_Factor_Rows(EXTR_BASIS_ACTIONS, &t.EC_Sls_Gamma_Inf, &t.EC_Sls_Gamma_Sup,
                                                  &t.Eurocode_psi_1, &t.Eurocode_psi_2, true);
        if (built.selected == 0) return r;
        for (ExtrFactorRow& row : built.rows) {
            const CombEinw* e = Find_Comb_Einw(row.number);
            if (e && e->fatigue) row.psi_dom = row.psi_sub = 1;
        }
        Set_Outs(r, type, EXTR_BASIS_ACTIONS);
        r.rows = std::move(built.rows);
        r.unclassified = std::move(built.unclassified);
        return r;
    }

    const Tables tables = Choose_Tables(type);
    if (!tables.psi_dom) return r;
    for (CombEinw& e : s.Comb_Einw_List.entries) {
        const bool special = e.category == COMB_CATEGORY_ACCIDENTAL || e.category == COMB_CATEGORY_EARTHQUAKE;
        e.selected = (special && type.rule != COMB_RULE_OLD) ? 0 : 1;
    }
    FactorRowResult built =
        Build_Factor_Rows(EXTR_BASIS_ACTIONS, tables.gamma_inf, tables.gamma_sup, tables.psi_dom, tables.psi_sub, false);
    if (Is_One_Of(type.id, {214, 224, 81, 82})) Apply_EC1_Leading_Factor(EXTR_BASIS_ACTIONS, built.rows);
    Set_Outs(r, type, EXTR_BASIS_ACTIONS);
    r.rows = std::move(built.rows);
    r.unclassified = std::move(built.unclassified);
    return r;
}
