// Factor rows of extremisation rules: per load case or action the combination
// factor when it leads (ψ dominant) and when it accompanies (ψ subordinate),
// and the partial factors when it acts unfavourably (γ sup) and favourably (γ
// inf); built from the selection lists and the factor tables.

#include "combination/factor_rows.h"

#include "combination/selection_lists.h"
#include "nad/nad_ec1.h"
#include "nad/nad_set.h"
#include "platform/codepage.h"
#include "platform/messages.h"

namespace {

// Turns the selected entries of the shared selection lists into factor rows, taking γ and ψ from
// caller-supplied tables or, for bridge load cases, from an optional hook. Each build first
// collects or classifies the selection and then creates rows, dropping those without effect unless
// keep_all is set. The leading-factor adjustment works afterwards on finished rows and finds their
// actions again by number, so it needs the basis the rows were built with. Switches and hooks live
// in function-local statics shared by the whole process, and the warning switch gates the
// messages.
CombRuleFlags& flags() {
    static CombRuleFlags f;
    return f;
}

bool Column_Ok(int k, int size) { return k >= 0 && k < size; }

}  // namespace

CombRuleFlags& Comb_Rule_Flags() { return flags(); }
void Reset_Comb_Rule_Flags() { flags() = CombRuleFlags{}; }

// The initialiser list runs before the body, so previous_ holds the switch as it was before
// silencing. Nested guards therefore work: an inner one saves 1 and puts 1 back.
QuietCombWarnings::QuietCombWarnings() : previous_(flags().Comb_Quiet_Warnings) { flags().Comb_Quiet_Warnings = 1; }
QuietCombWarnings::~QuietCombWarnings() { flags().Comb_Quiet_Warnings = previous_; }

void Show_Comb_Warning(const std::string& title, const std::vector<std::string>& lines) {
    if (flags().Comb_Quiet_Warnings) return;
    Init_Message();
    if (!title.empty()) Set_Message_Title(title);
    for (const std::string& line : lines) Fill_Message(line);
    Draw_Message();
}

void Report_Unclassified_Entries(int basis, const std::vector<int>& numbers) {
    if (numbers.empty()) return;
    std::vector<std::string> lines;
    lines.push_back(Cp850(basis == EXTR_BASIS_LOAD_CASES ? "Lastfälle von Einwirkungen ohne Kategorie"
                                                         : "Einwirkungen ohne Kategorie"));
    lines.push_back(Cp850("werden nicht berücksichtigt:"));
    std::string list;
    for (int n : numbers) list += (list.empty() ? "" : ", ") + std::to_string(n);
    lines.push_back(list);
    Show_Comb_Warning("Warnung", lines);
}

// Both hooks start out as empty std::function objects, and calling an empty one throws, so test a
// hook before each call.
CombBridgeHooks& Comb_Bridge_Hooks() {
    static CombBridgeHooks h;
    return h;
}

int Bridge_Folder_Situation(int kind) {
    if (kind == 120) return 1;
    if (kind == 119) return 2;
    return 0;
}

// An unknown load case number gives null, so callers must check the result before reading a
// category.
CombEinw* Row_Action(int basis, int number) {
    if (basis == EXTR_BASIS_LOAD_CASES) {
        const CombLf* lf = Find_Comb_Lf(number);
        return lf ? Comb_Lf_Action(*lf) : nullptr;
    }
    return Find_Comb_Einw(number);
}

FactorRowResult Build_Factor_Rows(int basis, const GammaTable* gamma_inf, const GammaTable* gamma_sup,
                                  const PsiTable* psi_dom, const PsiTable* psi_sub, bool keep_all) {
    FactorRowResult result;
    if (!gamma_inf || !gamma_sup || !psi_dom || !psi_sub) return result;
    CombListState& s = Comb_List_State();
    // The selected entries in list order with their actions.
    struct Entry {
        int number;
        // Points to the action without owning it, so the lists must not change while entries is in
        // use. It is null for a load case without an action.
        const CombEinw* action;
    };
    std::vector<Entry> entries;
    if (basis == EXTR_BASIS_LOAD_CASES) {
        for (const CombLf& lf : s.Comb_Lf_List.entries)
            if (lf.selected) entries.push_back({lf.number, Comb_Lf_Action(lf)});
    } else {
        for (const CombEinw& e : s.Comb_Einw_List.entries)
            if (e.selected) entries.push_back({e.number, &e});
    }
    // Counted before any entry is dropped, so a caller can tell an empty selection from one whose
    // rows were all filtered out.
    result.selected = static_cast<int>(entries.size());
    for (const Entry& entry : entries) {
        if (!entry.action) {
            result.unclassified.push_back(entry.number);
            continue;
        }
        const int c = entry.action->category;
        const int k = entry.action->psi_type;
        ExtrFactorRow row;
        row.number = entry.number;
        if (c == COMB_CATEGORY_ACCIDENTAL || c == COMB_CATEGORY_EARTHQUAKE) {
            // Accidental and earthquake actions share the last γ column, so this branch uses index
            // 5 directly instead of c - 1.
            row.gamma_sup = (*gamma_sup)[5];
            row.gamma_inf = (*gamma_inf)[5];
            if (!Column_Ok(k, 11)) continue;
            row.psi_dom = row.psi_sub = 1;
        } else {
            if (c < 1 || c > 6) {
                result.unclassified.push_back(entry.number);
                continue;
            }
            // Categories count from 1 and columns from 0: category 2 reads index 1, which is 1.5
            // in the default Eurocode_gamma_sup1_norm.
            row.gamma_sup = (*gamma_sup)[static_cast<std::size_t>(c - 1)];
            row.gamma_inf = (*gamma_inf)[static_cast<std::size_t>(c - 1)];
            // Guards the ψ lookups below. An entry with k outside 0 to 10 gets no row and is not
            // listed as unclassified, even where ψ would be fixed at 1.
            if (!Column_Ok(k, 11)) continue;
            if (c == COMB_CATEGORY_VARIABLE || c == COMB_CATEGORY_RESTRAINT) {
                row.psi_dom = (*psi_dom)[static_cast<std::size_t>(k)];
                row.psi_sub = (*psi_sub)[static_cast<std::size_t>(k)];
            } else {
                row.psi_dom = row.psi_sub = 1;
            }
        }
        if (!keep_all) {
            const bool psi_ok = row.psi_dom > 0 || row.psi_sub > 0;
            // With γ sup 0 and γ inf 1 a load case keeps its row, but an action loses it.
            const bool gamma_ok = basis == EXTR_BASIS_LOAD_CASES ? (row.gamma_sup > 0 || row.gamma_inf > 0)
                                                                 : row.gamma_sup > 0;
            if (!psi_ok || !gamma_ok) continue;
        }
        result.rows.push_back(row);
    }
    return result;
}

std::vector<ExtrFactorRow> Build_Bridge_Factor_Rows(const CombCheck& check, bool keep_all) {
    std::vector<ExtrFactorRow> rows;
    auto& lfs = Comb_List_State().Comb_Lf_List.entries;
    int counted = 0, n_acc = 0, n_eq = 0;
    for (CombLf& lf : lfs) {
        if (!lf.selected) continue;
        const CombLfOrdner* folder = Comb_Lf_Folder(lf);
        const int situation = folder && folder->kind > 100 ? Bridge_Folder_Situation(folder->kind) : 0;
        if (!keep_all && situation != 0) {
            // This changes the shared list itself, so the load case stays deselected after the
            // call. Accidental and earthquake cases are thus counted below only when keep_all is
            // set.
            lf.selected = 0;
            continue;
        }
        ++counted;
        if (situation == 1) ++n_acc;
        if (situation == 2) ++n_eq;
    }
    // Returns before the hook call, so an empty selection leaves the family's design situation
    // untouched.
    if (counted == 0) return rows;

    int situation = 0;
    if (n_acc > 0 && n_eq > 0) {
        Show_Comb_Warning("Warnung", {Cp850("Die aktuelle Auswahl enthält sowohl Sonderlasten als"),
                                      Cp850("auch Lasten vom Typ \"Erdbeben\". Diese Kombination"),
                                      Cp850("ist von der Norm nicht abgedeckt. Sie wird hier als"),
                                      Cp850("außergewöhnliche Bemessungssituation behandelt!")});
        situation = 1;
    } else if (n_acc > 0) {
        Show_Comb_Warning("", {Cp850("Die aktuelle Auswahl bewirkt eine "),
                               Cp850("außergewöhnliche Bemessungssituation.")});
        situation = 1;
    } else if (n_eq > 0) {
        Show_Comb_Warning("", {Cp850("Die aktuelle Auswahl bewirkt eine "),
                               Cp850("Bemessungssituation vom Typ \"Erdbeben\".")});
        situation = 2;
    }
    CombBridgeHooks& hooks = Comb_Bridge_Hooks();
    // Also called with 0, so that a situation from an earlier build is replaced, and before any
    // factors are requested below.
    if (hooks.set_family_design_situation) hooks.set_family_design_situation(situation);

    for (const CombLf& lf : lfs) {
        if (!lf.selected) continue;
        const CombLfOrdner* folder = Comb_Lf_Folder(lf);
        const bool bridge = folder && folder->kind > 100;
        if (!keep_all && !bridge) continue;
        ExtrFactorRow row;
        row.number = lf.number;
        // Without a bridge folder or the hook all four factors stay 0; such a row survives only
        // with keep_all.
        if (bridge && hooks.get_comb_factors)
            hooks.get_comb_factors(check.type.id, folder->kind, check.param, row.psi_dom, row.psi_sub,
                                   row.gamma_sup, row.gamma_inf);
        if (!keep_all) {
            const bool psi_ok = row.psi_dom > 0 || row.psi_sub > 0;
            const bool gamma_ok = row.gamma_sup > 0 || row.gamma_inf > 0;
            if (!psi_ok || !gamma_ok) continue;
        }
        rows.push_back(row);
    }
    return rows;
}

// Factors are compared exactly, without tolerance: 0.1 + 0.2 against 0.3 counts as a difference,
// and so do equal rows in another order.
int Compare_Factor_Rows(const std::vector<ExtrFactorRow>& a, const std::vector<ExtrFactorRow>& b) {
    return a == b ? 0 : 1;
}

void Apply_EC1_Leading_Factor(int basis, std::vector<ExtrFactorRow>& rows) {
    const NadEC1Tables* ec1 = Nad_Get_EC1_Tables();
    if (!ec1) return;
    const int option_a = ec1->option_general;
    const int option_b = ec1->option_wind;
    for (ExtrFactorRow& row : rows) {
        const CombEinw* action = Row_Action(basis, row.number);
        if (!action) continue;
        if (action->category != COMB_CATEGORY_VARIABLE && action->category != COMB_CATEGORY_RESTRAINT) continue;
        const int option = action->psi_type == COMB_PSI_TYPE_WIND ? option_b : option_a;
        // With ψ dominant 0.5 and ψ subordinate 0.3, option 2 makes both 0.3; any other option
        // leaves 0.5 in place.
        if (option == 2) row.psi_dom = row.psi_sub;
    }
}
