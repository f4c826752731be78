// Automatic extremisation rules under Eurocode: one rule per design situation
// switched on in the general check settings, rebuilt for every check that
// qualifies whenever the settings, the national-annex factors or the model
// change; the standard rows of the other checks' standard rules are refreshed
// at the same time.

#include "checkset/nchw_auto.h"

#include <algorithm>

#include "checkset/nchw_model.h"
#include "checkset/nchw_objects.h"
#include "checkset/nchw_settings.h"
#include "checkset/nchw_util.h"
#include "combination/factor_rows.h"
#include "combination/selection_lists.h"
#include "combination/user_rules.h"

// Rebuilds the standard extremisation rules of checks that qualify for automatic ones and
// refreshes the standard rows of the others, then the generation rules and filtered object lists.
// For a rebuild, the old standard rules are freed, a rule is put at the head of the list per
// switched-on situation that has its action, and the list is renumbered. The selection flags of
// the shared action list are set anew for each situation and restored at the end. The hooks for
// tree and generation rules may be empty.
NchwRefreshHooks& Nchw_Refresh_Hooks() {
    static NchwRefreshHooks hooks;
    return hooks;
}

namespace {

constexpr int CATEGORY_VARIABLE = 2;
constexpr int CATEGORY_ACCIDENTAL = 99;
constexpr int CATEGORY_EARTHQUAKE = 100;
constexpr int PSI_TYPE_SNOW = 6;  // column of the ψ tables, from 0

struct AutoRuleSpec {
    int bit;
    const char* name;
    int extra_category;  // besides 1–5; 0 none
};
// In the order in which they are built (each goes to the head of the list).
constexpr AutoRuleSpec Auto_Rules[] = {
    {AUTO_EXTR_EARTHQUAKE, "automatisch (Erdbeben)", CATEGORY_EARTHQUAKE},
    {AUTO_EXTR_ACCIDENTAL_NDT, "automatisch (NdT)", 0},
    {AUTO_EXTR_ACCIDENTAL, "automatisch (ag Bs)", CATEGORY_ACCIDENTAL},
    {AUTO_EXTR_PERSISTENT, "automatisch (suv Bs)", 0},
};

// Overwrites the flags of the shared list, so a caller has to save them first. With extra category
// 99, actions of categories 1 to 5 and 99 are selected and those of 100 are cleared.
void Set_Leading_Flags(int extra_category) {
    for (CombEinw& e : Comb_List_State().Comb_Einw_List.entries)
        e.selected = ((e.category >= 1 && e.category <= 5) || (extra_category && e.category == extra_category)) ? 1 : 0;
}

bool Has_Category(int category) {
    for (const CombEinw& e : Comb_List_State().Comb_Einw_List.entries)
        if (e.category == category) return true;
    return false;
}

// Returns 0 when there is no snow action. With several, the last in the list wins: of the numbers
// 3 and 5 it gives 5, and only that action gets the special factors.
int Snow_Action_Key() {
    int key = 0;
    for (const CombEinw& e : Comb_List_State().Comb_Einw_List.entries)
        if (e.category == CATEGORY_VARIABLE && e.psi_type == PSI_TYPE_SNOW) key = e.number;
    return key;
}

std::vector<NchwExtrRow> Build_Rows(const Nchw& check) {
    CombCheck c;
    if (check.type) {
        c.type.id = check.type->id;
        c.type.option_mask = check.type->extrMask;
        c.type.kind_of_check = 1;
        c.type.combination_type = 0;
        c.type.rule = COMB_RULE_EUROCODE;
    }
    const NchwParam param = Settings_To_NchwParam();
    // The parameters live in a local variable, so the pointer is good only within this function,
    // which is enough for the row builder called below.
    c.param = &param;
    UserExtrSettings s;
    s.rule = COMB_RULE_EUROCODE;
    s.basis = EXTR_BASIS_ACTIONS;
    s.kind_of_check = 1;
    s.combination_type = 0;
    std::vector<NchwExtrRow> rows;
    for (const ExtrFactorRow& r : Build_User_Extr_Rows(c, s))
        rows.push_back({r.number, r.psi_dom, r.psi_sub, r.gamma_sup, r.gamma_inf});
    return rows;
}

}  // namespace

void Rebuild_Auto_Extr_Rules(Nchw* check) {
    if (!check) return;
    NchwModelState& m = Nchw_Model_State();
    // The current rule is about to be freed if it is one of this check's standard rules, so the
    // pointer is cleared first to keep it from dangling.
    if (m.Cur_Nchw_Extr && m.Cur_Nchw_Extr->owner == check && m.Cur_Nchw_Extr->kind == NCHW_EXTR_STANDARD)
        m.Cur_Nchw_Extr = nullptr;
    // The rules are gathered first, so that the check's list is not walked while rules are being
    // freed. Rules of other kinds stay.
    std::vector<NchwExtr*> standard;
    for (auto& e : check->extrs)
        if (e->kind == NCHW_EXTR_STANDARD) standard.push_back(e.get());
    for (NchwExtr* e : standard) Free_Extr(e);
    // The design-situation warnings stay silent while the rules are built and
    // come back afterwards as they were.
    QuietCombWarnings quiet;
    const int bits = Nchw_Global_Settings().autoExtrRules;
    auto& leading = Comb_List_State().Comb_Einw_List.entries;
    std::vector<int> saved;
    for (const CombEinw& e : leading) saved.push_back(e.selected);
    for (const AutoRuleSpec& spec : Auto_Rules) {
        if (!(bits & spec.bit)) continue;
        Set_Leading_Flags(spec.extra_category);
        // The persistent situation needs no particular action and is built whenever its bit is
        // set; the other three need their action in the list.
        bool build = true;
        int snow_key = 0;
        if (spec.bit == AUTO_EXTR_EARTHQUAKE) build = Has_Category(CATEGORY_EARTHQUAKE);
        if (spec.bit == AUTO_EXTR_ACCIDENTAL) build = Has_Category(CATEGORY_ACCIDENTAL);
        if (spec.bit == AUTO_EXTR_ACCIDENTAL_NDT) {
            snow_key = Snow_Action_Key();
            build = snow_key != 0;
        }
        // Decided before a rule is made, so that no empty rule is left at the head of the list.
        if (!build) continue;
        NchwExtr* r = New_Nchw_Extr_First(check);
        if (!r) {
            Report_Extr_Alloc_Error();
            continue;
        }
        r->name = Pad_Name(spec.name, NCHW_RULE_NAME_WIDTH);
        r->kind = NCHW_EXTR_STANDARD;
        r->autoClass = spec.bit;
        r->rule = r->stdRule = COMB_RULE_EUROCODE;
        r->basis = r->stdBasis = 0;
        r->checkKind = r->stdCheckKind = 1;
        r->combination = r->stdCombination = 0;
        r->extra = {0, 0};
        r->treeItem = 0;
        r->rows = Build_Rows(*check);
        // The standard factors of the snow action are replaced in this rule alone, after the rows
        // were built; other actions keep theirs.
        if (spec.bit == AUTO_EXTR_ACCIDENTAL_NDT)
            for (NchwExtrRow& row : r->rows)
                if (row.number == snow_key) {
                    row.psiDom = 1.0;
                    row.psiSub = 1.0;
                    row.gammaSup = 2.3;
                    row.gammaInf = 0.0;
                }
    }
    for (std::size_t i = 0; i < leading.size() && i < saved.size(); ++i) leading[i].selected = saved[i];
    // New rules went in at the head, so kept rules get higher numbers. With all four situations
    // built, the persistent one is 1, the earthquake one 4, and the first kept rule 5.
    int number = 0;
    for (auto& e : check->extrs) e->number = ++number;
}

void Update_Nchw_Auto_Rules() {
    // Without load cases nothing is touched, not even the tree, which would otherwise be cleared.
    if (Comb_List_State().Comb_Lf_List.entries.empty()) return;
    NchwRefreshHooks& hooks = Nchw_Refresh_Hooks();
    // The tree is cleared before rules are freed and built again after the last check, so it does
    // not show rules that are gone.
    if (hooks.clear_tree) hooks.clear_tree();
    for (auto& owned : Nchw_List()) {
        Nchw* c = owned.get();
        if (Nchw_Has_Auto_Extr_Rules(c)) {
            Rebuild_Auto_Extr_Rules(c);
        } else {
            for (auto& e : c->extrs) {
                if (e->kind != NCHW_EXTR_STANDARD) continue;
                const NchwStdRows std_rows = Nchw_Standard_Rows(c);
                e->rows = std_rows.rows;
                // The rows are replaced in any case, but the rule's superposition rule changes
                // only when the standard rows apply.
                if (std_rows.applies) e->rule = e->stdRule = std_rows.rule;
            }
        }
        if (hooks.refresh_generation_rule)
            for (auto& g : c->gens) hooks.refresh_generation_rule(c, g.get());
        if (c->type)
            for (int i = 0; i < c->type->objectKindCount && i < NCHW_MAX_OBJECT_KINDS; ++i) {
                const auto s = static_cast<std::size_t>(i);
                // Mode 2 lists are filtered in place: the old list is moved in and the result
                // takes its slot.
                if (c->objectMode[s] == 2)
                    c->objectList[s] = Filter_Nchw_Object_List(std::move(c->objectList[s]), c->type->objectKind[s]);
            }
    }
    if (hooks.build_tree) hooks.build_tree();
}

void Update_Auto_Extr_Rules() { Update_Nchw_Auto_Rules(); }
