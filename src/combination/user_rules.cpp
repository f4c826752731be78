// User-defined extremisation rules: factor rows from the engineer's own
// settings (superposition rule, basis, kind of check, combination type, γG
// variant) and the current selection, with the messages on the design situation
// that the selection causes.

#include "combination/user_rules.h"

#include <initializer_list>
#include <string>

#include "combination/rule_tables.h"
#include "combination/selection_lists.h"
#include "platform/codepage.h"

namespace {

// Turns the settings of a user-defined rule and the current selection into factor rows.
// Build_User_Extr_Rows counts the selected accidental and earthquake entries, has either
// Forced_Tables or Main_Tables pick the γ and ψ tables, and passes these to a row builder. The two
// choosers also show the message on the design situation, so each call can put a warning before
// the user as well as return a value. Selection and tables live in shared state, so the selection
// marks must be in place before the call.
enum class Warning { None, W1, W2, W3, W4, W5, W6, W7, W8, W9 };

const std::string Warnung = "Warnung";

// The counts only decide whether a block is added, and only for W1, W2, W5 and W7. With n_acc = 2,
// W1 gives its two lines plus the six of add_block, while W8 has the same opening text and stops
// after two lines; W7 and W9 differ in the same way.
void Show(Warning w, int n_acc, int n_eq) {
    std::vector<std::string> lines;
    std::string title;
    auto add = [&lines](std::initializer_list<const char*> texts) {
        for (const char* t : texts) lines.push_back(Cp850(t));
    };
    // The block added when more than one such entry is selected.
    auto add_block = [&add](const char* a, const char* b) {
        add({" ", "------- WARNUNG: -------", a, b, "ausgewählt !?!", "-----------------------------"});
    };
    switch (w) {
    case Warning::None: return;
    case Warning::W1:
    case Warning::W8:
        add({"Einwirkungen vom Typ \"Sonderlast\" bewirken", "eine \"außergewöhnliche Bemessungssituation\"!"});
        if (w == Warning::W1 && n_acc > 1) add_block("Es sind mehrere", "Sonderlastfälle");
        break;
    case Warning::W2:
        add({"Einwirkungen vom Typ \"Erdbeben\" bewirken", "eine \"Erdbeben-Bemessungssituation\"!"});
        if (n_eq > 1) add_block("Es sind mehrere", "Erdbebenlastfälle");
        break;
    case Warning::W3:
        title = Warnung;
        add({"Sonderlasten werden beim", "Gebrauchstauglichkeitsnachweis", "i.d.R. nicht angesetzt!"});
        break;
    case Warning::W4:
        title = Warnung;
        add({"Sonder- und Erdbebenlasten werden", "beim Ermüdungsnachweis", "i.d.R. nicht angesetzt!"});
        break;
    case Warning::W5:
        add({"Einwirkungen vom Typ \"Sonderlast\" bewirken", "eine \"außergewöhnliche Bemessungssituation\"!"});
        if (n_acc > 1) add_block("Es sind mehr als eine", "Sonderlasteinwirkung");
        break;
    case Warning::W6:
        title = Warnung;
        add({"Sonder- und Erdbebenlasten werden", "beim Gebrauchstauglichkeitsnachweis", "i.d.R. nicht angesetzt!"});
        break;
    case Warning::W7:
    case Warning::W9:
        add({"Einwirkungen vom Typ \"Sonderlast\" bewirken", "eine \"außergewöhnliche Kombination\"!"});
        if (w == Warning::W7 && n_acc > 1) add_block("Es sind mehrere", "Sonderlastfälle");
        break;
    }
    Show_Comb_Warning(title, lines);
}

// γ tables of the DIN 1055-100 variants (0 to 2; none above).
GammaPair Din_Variant_Gammas(int variant, bool accidental) {
    // The variant picks the table pair and `accidental` picks the set within it, so variant 1
    // gives the nor1 tables normally and the spe1 tables in an accidental situation. The pointers
    // refer to the shared tables and are not copies.
    NachweisValTables& t = Nachweis_Val_Tables();
    switch (variant) {
    case 0:
        return accidental ? GammaPair{&t.DIN1045_gamma_sup1_linear_spec, &t.DIN1045_gamma_inf1_linear_spec}
                          : GammaPair{&t.DIN1045_gamma_sup1_linear_norm, &t.DIN1045_gamma_inf1_linear_norm};
    case 1:
        return accidental ? GammaPair{&t.DIN1045_gamma_sup1_linear_spe1, &t.DIN1045_gamma_inf1_linear_spe1}
                          : GammaPair{&t.DIN1045_gamma_sup1_linear_nor1, &t.DIN1045_gamma_inf1_linear_nor1};
    case 2:
        return accidental ? GammaPair{&t.DIN1045_gamma_sup1_linear_spe2, &t.DIN1045_gamma_inf1_linear_spe2}
                          : GammaPair{&t.DIN1045_gamma_sup1_linear_nor2, &t.DIN1045_gamma_inf1_linear_nor2};
    default: return {};
    }
}

// The tables go in as leading ψ, accompanying ψ, γ sup, γ inf. Build_Factor_Rows takes γ inf
// before γ sup, so the two orders must not be mixed up.
RuleTables With(const PsiTable* dom, const PsiTable* sub, GammaPair g) { return {dom, sub, g.sup, g.inf}; }

// Carries a flag instead of tables; the caller must test that flag before it asks whether there
// are tables.
RuleTables Fatigue_Rows() {
    RuleTables f;
    f.eurocode_fatigue = true;
    return f;
}

// Chooses without looking at the counts: the accidental tables are used even when no accidental
// entry is selected. The counts are only handed on to Show, and none of the messages used here
// depends on them.
RuleTables Forced_Tables(const CombCheckType& type, const UserExtrSettings& s, int n_acc, int n_eq) {
    switch (s.rule) {
    case COMB_RULE_DIN1055:
        if (s.kind_of_check == 1) {
            Show(Warning::W8, n_acc, n_eq);
            // The leading action gets ψ1 and the accompanying ones ψ2, together with the
            // accidental γ set of the chosen variant.
            return With(&Din_Psi1(), &Din_Psi2(), Din_Variant_Gammas(s.gamma_g_variant, true));
        }
        if (s.kind_of_check == 2) {
            Show(Warning::W3, n_acc, n_eq);
            return Din_Serviceability_Tables(s.combination_type);
        }
        return {};
    case COMB_RULE_EUROCODE:
        if (s.kind_of_check == 1) {
            if (type.id == 43) {
                Show(Warning::W4, n_acc, n_eq);
                return Fatigue_Rows();
            }
            Show(Warning::W8, n_acc, n_eq);
            return Ec_Accidental_Tables();
        }
        if (s.kind_of_check == 2) {
            Show(Warning::W6, n_acc, n_eq);
            return Ec_Serviceability_Tables(s.combination_type);
        }
        // A kind of check other than 1 or 2 yields no tables, which ends as an empty row list.
        return {};
    case COMB_RULE_DIN18800:
        Show(Warning::W9, n_acc, n_eq);
        return DIN18800_Accidental_Tables();
    case COMB_RULE_OLD: return Old_Rule_Tables(type.id);
    default: return {};
    }
}

// The order of the tests sets the priority. Under DIN 1055 with kind of check 1, one accidental
// and one earthquake entry (n_acc = 1, n_eq = 1) give the accidental tables and message W1 alone;
// the earthquake branch is never reached.
RuleTables Main_Tables(const CombCheckType& type, const UserExtrSettings& s, int n_acc, int n_eq) {
    NachweisValTables& t = Nachweis_Val_Tables();
    const int id = type.id;
    switch (s.rule) {
    case COMB_RULE_DIN1055:
        if (s.kind_of_check == 1) {
            if (n_acc > 0) {
                Show(Warning::W1, n_acc, n_eq);
                return With(&Din_Psi1(), &Din_Psi2(), Din_Variant_Gammas(s.gamma_g_variant, true));
            }
            if (n_eq > 0) {
                Show(Warning::W2, n_acc, n_eq);
                // ψ2 serves as both leading and accompanying table, so being the leading action
                // brings no higher ψ in the earthquake situation.
                return With(&Din_Psi2(), &Din_Psi2(), Din_Variant_Gammas(s.gamma_g_variant, true));
            }
            // Reached only when neither an accidental nor an earthquake entry is selected; either
            // of them takes precedence over the fatigue tables here.
            if (type.combination_type == 1) return Din_Fatigue_Tables();
            // These check types get their own tables by id, without a message, because no selected
            // entry has caused the situation.
            if (Is_Check_Type(id, {71, 72, 124, 81, 82})) return Din_Accidental_Check_Tables(id);
            return With(&t.DIN1045_psi_X, &Din_Psi0(), Din_Variant_Gammas(s.gamma_g_variant, false));
        }
        if (s.kind_of_check == 2) {
            // The selection only triggers the message; the serviceability tables follow from the
            // combination type alone.
            if (n_acc > 0) Show(Warning::W3, n_acc, n_eq);
            return Din_Serviceability_Tables(s.combination_type);
        }
        return {};
    case COMB_RULE_EUROCODE:
        if (s.kind_of_check == 1) {
            // Tested before the counts, unlike the fatigue case under DIN 1055: a selected
            // accidental or earthquake entry brings up a message but leaves the fatigue rows in
            // force.
            if (id == 43) {
                if (n_acc + n_eq > 0) Show(Warning::W4, n_acc, n_eq);
                return Fatigue_Rows();
            }
            if (n_acc > 0) {
                Show(Warning::W5, n_acc, n_eq);
                return Ec_Accidental_Tables();
            }
            if (n_eq > 0) {
                Show(Warning::W2, n_acc, n_eq);
                return With(&t.EC_Seismic_Psi2, &t.EC_Seismic_Psi2, {&t.EC_Seismic_Gamma_Sup, &t.EC_Seismic_Gamma_Inf});
            }
            if (Is_Check_Type(id, {71, 72, 124, 214, 224, 81, 82})) return Ec_Accidental_Tables();
            return Ec_Fundamental_Tables();
        }
        if (s.kind_of_check == 2) {
            if (n_acc + n_eq > 0) Show(Warning::W6, n_acc, n_eq);
            return Ec_Serviceability_Tables(s.combination_type);
        }
        return {};
    case COMB_RULE_DIN18800:
        if (n_acc > 0) {
            Show(Warning::W7, n_acc, n_eq);
            return DIN18800_Accidental_Tables();
        }
        return DIN18800_Basic_Tables();
    case COMB_RULE_OLD: return Old_Rule_Tables(id);
    default: return {};
    }
}

}  // namespace

std::vector<ExtrFactorRow> Build_User_Extr_Rows(const CombCheck& check, const UserExtrSettings& settings) {
    const CombCheckType& type = check.type;
    // The rule of the check itself decides here, not settings.rule, so the user's settings do not
    // reach the bridge rows.
    if (type.rule == COMB_RULE_DIN1072 || type.rule == COMB_RULE_BRIDGES) return Build_Bridge_Factor_Rows(check, true);

    // Accidental and earthquake selections are counted by selected entry. An
    // extremisation rule is one fixed combination in which every row is a
    // term of its own: with load cases as the basis, each selected load case
    // of an accidental action is an accidental term, so three selected load
    // cases of one accidental action may act together as three accidental
    // events in one combination (DIN EN 1990, 6.4.3.3 allows one), and the
    // engineer is asked about them ("Es sind mehrere Sonderlastfälle").
    CombListState& s = Comb_List_State();
    int n_acc = 0, n_eq = 0;
    auto count = [&](const CombEinw* action) {
        // A load case may have no action; it then counts as neither accidental nor earthquake.
        if (!action) return;
        if (action->category == COMB_CATEGORY_ACCIDENTAL) ++n_acc;
        if (action->category == COMB_CATEGORY_EARTHQUAKE) ++n_eq;
    };
    if (settings.basis == EXTR_BASIS_LOAD_CASES) {
        for (const CombLf& lf : s.Comb_Lf_List.entries)
            if (lf.selected) count(Comb_Lf_Action(lf));
    } else {
        // With actions as the basis, an action counts once however many load cases it has.
        for (const CombEinw& e : s.Comb_Einw_List.entries)
            if (e.selected) count(&e);
    }

    // The forced situation applies only with actions as the basis; with load cases the flag has no
    // effect. Exactly one chooser runs, so the message is not shown twice.
    const RuleTables tables = settings.basis == EXTR_BASIS_ACTIONS && Comb_Rule_Flags().Force_Accidental_Situation
                                  ? Forced_Tables(type, settings, n_acc, n_eq)
                                  : Main_Tables(type, settings, n_acc, n_eq);

    // Must come before the has_tables test, since the fatigue result sets only its flag and would
    // otherwise be returned as an empty rule.
    if (tables.eurocode_fatigue) {
        FactorRowResult built = Build_Ec_Fatigue_Rows(settings.basis);
        Report_Unclassified_Entries(settings.basis, built.unclassified);
        // A member of a local object is not moved implicitly on return, so std::move spares a copy
        // of the rows.
        return std::move(built.rows);
    }
    if (!tables.has_tables()) return {};
    // γ inf stands before γ sup in this call, the reverse of the order in With.
    FactorRowResult built =
        Build_Factor_Rows(settings.basis, tables.gamma_inf, tables.gamma_sup, tables.psi_dom, tables.psi_sub, true);
    Report_Unclassified_Entries(settings.basis, built.unclassified);
    // Depends on the check type alone, whatever rule supplied the tables, and changes the finished
    // rows in place.
    if (Is_Check_Type(type.id, {224, 214, 81, 82})) Apply_EC1_Leading_Factor(settings.basis, built.rows);
    return std::move(built.rows);
}
