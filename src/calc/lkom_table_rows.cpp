// The factor rows of one load collective of the checks editor from its
// settings: superposition rule, leading action (or main / secondary
// combination), check kind, combination kind and gamma_G variant.

#include "calc/lkom_table_rows.h"

#include "calc/lkom_gen.h"
#include "combination/factor_rows.h"
#include "combination/selection_lists.h"
#include "nad/nad_ec1.h"
#include "nad/nad_set.h"
#include "platform/codepage.h"

#include <utility>

namespace {

using Lines = std::vector<std::string>;

// Converts its own copy of the lines, records them in messages and then shows them. The record is
// kept independently of the display, so messages also holds warnings whose display is silenced.
// The title is passed on unconverted.
void Table_Warning(const std::string& title, Lines lines) {
    for (auto& l : lines) l = Cp850(l);
    Lkom_Table_State().messages.push_back(lines);
    Show_Comb_Warning(title, lines);
}

// A count_state of 2 means load cases of more than one such action are selected and appends the
// extra warning block. The earthquake callers pass 0 and so get just the first two lines.
Lines Situation_Lines(const char* what, int count_state, const char* situation) {
    Lines l{std::string("Einwirkungen vom Typ \"") + what + "\" bewirken", std::string("eine \"") + situation + "\"!"};
    if (count_state == 2)
        for (const char* s : {" ", "------- WARNUNG: -------", "Es sind mehr als eine", "Sonderlasteinwirkung",
                              "ausgewählt !?!", "-----------------------------"})
            l.emplace_back(s);
    return l;
}

bool Imperfections_Take_Part() { return Lkom_Gen_State().Comb_List_Imperf_Mode == 2; }

// Gives null when the load case's action index lies outside the action list; the callers then
// leave the load case out or treat it as having no action.
const CombEinw* Action_Of(const CombLf& lf) {
    const auto& e = Comb_List_State().Comb_Einw_List.entries;
    return (lf.action >= 0 && lf.action < static_cast<int>(e.size())) ? &e[static_cast<std::size_t>(lf.action)]
                                                                       : nullptr;
}

}  // namespace

LkomTableState& Lkom_Table_State() {
    static LkomTableState s;
    return s;
}

void Reset_Lkom_Table_State() { Lkom_Table_State() = LkomTableState{}; }

// Makes one row per selected load case, in list order, followed by the selected imperfections. The
// action's category picks the gamma, its psi_type the column of the psi tables, and the rule
// decides whether psi applies at all. With gamma 1.5, psi 0.7 and global 1.0 the row's factor is
// 1.05.
std::vector<NchwLkomRow> Make_Lkom_Rows(int rule_bit, int lead, const GammaTable& sup, const GammaTable& inf,
                                        const PsiTable& psi_first, const PsiTable& psi_second, int* count,
                                        double global) {
    const auto& lists = Comb_List_State();
    // An upper bound for the reservation, since load cases without a usable action are dropped
    // later. When nothing is selected the function returns without touching count, so the caller
    // must have set it to 0, as Build_Lkom_Table_Rows does.
    int wanted = 0;
    for (const CombLf& lf : lists.Comb_Lf_List.entries) wanted += lf.selected != 0;
    if (Imperfections_Take_Part())
        for (const CombImperf& m : lists.Comb_Imperf_List.entries) wanted += m.selected != 0;
    if (wanted == 0) return {};
    std::vector<NchwLkomRow> rows;
    rows.reserve(static_cast<std::size_t>(wanted));
    auto& unclassified = Lkom_Table_State().unclassified;
    for (const CombLf& lf : lists.Comb_Lf_List.entries) {
        if (!lf.selected) continue;
        const CombEinw* a = Action_Of(lf);
        if (!a) continue;
        const int c = a->category, p = a->psi_type;
        // Guards the table accesses below: psi_type must be 0 to 10, and the categories 0, 7 to 98
        // and above 100 get no row. Of the skipped load cases just those with category 0 are noted
        // for the later report; the others drop out silently.
        if (p < 0 || p > 10 || c == 0 || (c >= 7 && c <= 98) || c > 100) {
            if (c == 0) unclassified.push_back(lf.number);
            continue;
        }
        const auto ps = static_cast<std::size_t>(p);
        int unfavourable = 1;
        double gamma = 0, psi = 1;
        // Category 1 has no psi reduction. Its mark picks the gamma instead: with sup[0] 1.35 and
        // inf[0] 1.0, a load case marked favourable gets gamma 1.0 and the flag 0.
        if (c == 1) {
            unfavourable = lf.unfavourable ? 1 : 0;
            gamma = unfavourable ? sup[0] : inf[0];
        } else if (c >= 2 && c <= 6) {
            // The categories 2 to 6 use the gamma columns 1 to 5, hence the minus one.
            gamma = sup[static_cast<std::size_t>(c - 1)];
            if (rule_bit == LKOM_RULE_DIN1055 || rule_bit == LKOM_RULE_EUROCODE) {
                // Under these two rules psi applies to the categories 2 and 4; 3, 5 and 6 keep psi
                // 1. The load cases of the leading action take the first table, those of the other
                // actions the second.
                if (c == 2 || c == 4) psi = a->index == lead ? psi_first[ps] : psi_second[ps];
            } else if (rule_bit == LKOM_RULE_DIN18800) {
                // Here lead is not an action but the main/secondary choice: 1, the secondary
                // combination, takes the first table and 0 the second, alike for all actions.
                psi = lead == 1 ? psi_first[ps] : psi_second[ps];
            }
        } else {
            gamma = sup[5];
            if (rule_bit == LKOM_RULE_DIN18800 && c == 100) psi = lead == 1 ? psi_first[ps] : psi_second[ps];
        }
        // The stored gamma already contains the global factor, so factor remains psi times gamma
        // for whoever reads the row.
        rows.push_back(NchwLkomRow{lf.number, unfavourable, psi, global * gamma, psi * global * gamma});
    }
    if (Imperfections_Take_Part())
        for (const CombImperf& m : lists.Comb_Imperf_List.entries)
            if (m.selected) rows.push_back(NchwLkomRow{-m.number, 1, 1.0, 1.0, 1.0});
    if (count) *count = static_cast<int>(rows.size());
    return rows;
}

// Bridge variant: the factors come from the hook by folder kind instead of from gamma and psi
// tables. Each selected load case gets a row, also one without a suitable folder, whose factors
// then stay 0. Imperfections are not covered, and count is left alone when nothing is selected.
std::vector<NchwLkomRow> Make_Bridge_Lkom_Rows(const NchwType* type, int* count, int lead) {
    const auto& lists = Comb_List_State();
    std::vector<NchwLkomRow> rows;
    for (const CombLf& lf : lists.Comb_Lf_List.entries) {
        if (!lf.selected) continue;
        NchwLkomRow row{lf.number, 1, 0, 0, 0};
        const CombLfOrdner* folder = Comb_Lf_Folder(lf);
        const CombEinw* a = Action_Of(lf);
        if (folder && folder->kind > 100) {
            // These values hold when no hook is installed: unfavourable loads then get factor 1,
            // favourable ones of category 1 get 0.
            double dom = 1, sub = 1, sup = 1, inf = 0;
            if (Comb_Bridge_Hooks().get_comb_factors)
                Comb_Bridge_Hooks().get_comb_factors(type ? type->id : 0, folder->kind, nullptr, dom, sub, sup, inf);
            double gamma = sup;
            if (a && a->category == 1 && !lf.unfavourable) {
                row.refKind = 0;
                gamma = inf;
            }
            // Load cases of the leading action take the dominant value, all others the subordinate
            // one; a load case without an action counts as not leading.
            row.psi = (a && a->index == lead) ? dom : sub;
            row.gamma = gamma;
            row.factor = row.psi * gamma;
        }
        rows.push_back(row);
    }
    if (rows.empty()) return {};
    if (count) *count = static_cast<int>(rows.size());
    return rows;
}

// Entry for the bridge rules in Build_Lkom_Table_Rows. Without an owner, which Lkom_Table_Store
// sets around its build, the result is empty and count keeps its value.
std::vector<NchwLkomRow> Make_Bridge_Lkom_Rows_If_Owner(const NchwType* type, int* count, int lead) {
    if (!Lkom_Table_State().Lkom_Table_Owner) return {};
    return Make_Bridge_Lkom_Rows(type, count, lead);
}

namespace {

// Accidental and earthquake states: 1 one such load case, 2 load cases
// of more than one such action.
void Count_Special_Situations(int& A, int& E) {
    const auto& lists = Comb_List_State();
    // Remember which action was seen first, because it is distinct actions that count and not load
    // cases: accidental load cases of the actions 3, 3, 5 take A through 1, 1, 2. A and E must
    // come in as 0.
    int A_action = -1, E_action = -1;
    for (const CombLf& lf : lists.Comb_Lf_List.entries) {
        if (!lf.selected) continue;
        const CombEinw* a = Action_Of(lf);
        if (!a) continue;
        if (a->category == COMB_CATEGORY_ACCIDENTAL) {
            if (A == 0) {
                A = 1;
                A_action = a->index;
            } else if (a->index != A_action) {
                A = 2;
                break;
            }
        }
        if (a->category == COMB_CATEGORY_EARTHQUAKE) {
            if (E == 0) {
                E = 1;
                E_action = a->index;
            } else if (a->index != E_action) {
                E = 2;
                break;
            }
        }
    }
}

// The factor tables of DIN 1055-100 by limit state, design situation and
// combination; false when none applies.
bool Din1055_Factor_Tables(const NachweisValTables& t, int id, bool uls, int A, int E, int variant, int comb_kind_bit,
                           const PsiTable& psi0, const PsiTable& psi1, const PsiTable& psi2, const GammaTable*& sup,
                           const GammaTable*& inf, const PsiTable*& first, const PsiTable*& second) {
    if (uls) {
        // The variant indexes the three-entry arrays below, so it is checked before any use. It
        // matters in the ultimate limit state alone; the serviceability branch ignores it.
        if (variant < 0 || variant > 2) return false;
        const GammaTable* spec_sup[3] = {&t.DIN1045_gamma_sup1_linear_spec, &t.DIN1045_gamma_sup1_linear_spe1,
                                         &t.DIN1045_gamma_sup1_linear_spe2};
        const GammaTable* spec_inf[3] = {&t.DIN1045_gamma_inf1_linear_spec, &t.DIN1045_gamma_inf1_linear_spe1,
                                         &t.DIN1045_gamma_inf1_linear_spe2};
        // The order of these tests is a ranking: an accidental situation goes before earthquake,
        // and both go before the tables tied to a check id. Check 33 with an accidental load
        // selected thus takes the accidental tables. The warning appears as a side effect of the
        // choice.
        if (A >= 1) {
            Table_Warning("", Situation_Lines("Sonderlast", A, "außergewöhnliche Bemessungssituation"));
            sup = spec_sup[variant];
            inf = spec_inf[variant];
            first = &psi1;
            second = &psi2;
        } else if (E >= 1) {
            Table_Warning("", Situation_Lines("Erdbeben", 0, "Erdbeben-Bemessungssituation"));
            sup = spec_sup[variant];
            inf = spec_inf[variant];
            // Where first and second are the same table, the choice of leading action has no
            // effect on psi.
            first = second = &psi2;
        } else if (id == 33) {
            sup = &t.DIN1045_gamma_sup1_linear_mued;
            inf = &t.DIN1045_gamma_inf1_linear_mued;
            first = second = &t.DIN1045_psi_mued;
        } else if (id == 71 || id == 72 || id == 124) {
            sup = &t.DIN1045_gamma_sup1_linear_spec;
            inf = &t.DIN1045_gamma_inf1_linear_spec;
            first = &psi1;
            second = &psi2;
        } else if (id == 81 || id == 82) {
            sup = &t.DIN1045_gamma_sup1_linear_spec;
            inf = &t.DIN1045_gamma_inf1_linear_spec;
            first = second = &psi2;
        } else {
            const GammaTable* lin[3] = {&t.DIN1045_gamma_sup1_linear_norm, &t.DIN1045_gamma_sup1_linear_nor1,
                                        &t.DIN1045_gamma_sup1_linear_nor2};
            const GammaTable* non[3] = {&t.DIN1045_gamma_sup1_nonlin_norm, &t.DIN1045_gamma_sup1_nonlin_nor1,
                                        &t.DIN1045_gamma_sup1_nonlin_nor2};
            const GammaTable* low[3] = {&t.DIN1045_gamma_inf1_linear_norm, &t.DIN1045_gamma_inf1_linear_nor1,
                                        &t.DIN1045_gamma_inf1_linear_nor2};
            // With imperfections taking part the unfavourable gammas come from the nonlinear
            // tables; the favourable ones are the same in both cases.
            sup = Imperfections_Take_Part() ? non[variant] : lin[variant];
            inf = low[variant];
            first = &t.DIN1045_psi_X;
            second = &psi0;
        }
    } else {
        // A notice alone: the accidental load cases still get their rows with the serviceability
        // factors.
        if (A >= 1)
            Table_Warning("Warnung", {"Sonderlasten werden beim", "Gebrauchstauglichkeitsnachweis", "i.d.R. nicht angesetzt!"});
        sup = &t.gamma_sup_gebrauch_allways;
        inf = &t.gamma_inf_gebrauch_allways;
        // The bits follow the dialog's list: 1 selten, 2 häufig, 4 quasiständig. Anything else,
        // such as a combined 3, matches no branch and ends in no rows.
        if (comb_kind_bit == 1) {
            first = &t.DIN1045_psi_X;
            second = &psi0;
        } else if (comb_kind_bit == 2) {
            first = &psi1;
            second = &psi2;
        } else if (comb_kind_bit == 4) {
            first = second = &psi2;
        } else {
            return false;
        }
    }
    return true;
}

// The fatigue check's rows: the fatigue actions at their full value.
std::vector<NchwLkomRow> Fatigue_Rows(const NachweisValTables& t, int rule_bit, int lead, int* count, int A, int E) {
    // Builds ordinary rows with the serviceability gammas and the psi 1 and psi 2 tables, then
    // lifts the fatigue actions to psi 1. Special load cases cause a notice but are not removed.
    if (A >= 1 || E >= 1)
        Table_Warning("Warnung", {"Sonder- und Erdbebenlasten werden", "beim Ermüdungsnachweis", "i.d.R. nicht angesetzt!"});
    auto rows = Make_Lkom_Rows(rule_bit, lead, t.EC_Sls_Gamma_Sup, t.EC_Sls_Gamma_Inf, t.Eurocode_psi_1,
                               t.Eurocode_psi_2, count, 1.0);
    for (NchwLkomRow& r : rows) {
        // Imperfection rows have negative numbers and must not be looked up as load cases.
        const CombLf* lf = r.number > 0 ? Find_Comb_Lf(r.number) : nullptr;
        const CombEinw* a = lf ? Action_Of(*lf) : nullptr;
        if (a && a->fatigue) {
            r.psi = 1;
            // factor has to follow the changed psi: a row with psi 0.5, gamma 1.0 and factor 0.5
            // ends with factor 1.0.
            r.factor = r.gamma;
        }
    }
    return rows;
}

// The factor tables of the Eurocode by limit state, design situation and
// combination; false when none applies.
bool Eurocode_Factor_Tables(const NachweisValTables& t, int id, bool uls, int A, int E, int comb_kind_bit,
                            const GammaTable*& sup, const GammaTable*& inf, const PsiTable*& first,
                            const PsiTable*& second) {
    if (uls) {
        // Unlike in the DIN 1055-100 branch, the check id is tested before the design situation
        // here. These four checks therefore keep their tables and show no situation message even
        // when accidental or earthquake loads are selected.
        if (id == 214 || id == 224 || id == 81 || id == 82) {
            sup = &t.Eurocode_gamma_sup1_spec;
            inf = &t.Eurocode_gamma_inf1_spec;
            first = &t.Eurocode_psi_1;
            second = &t.Eurocode_psi_2;
        } else if (A >= 1) {
            Table_Warning("", Situation_Lines("Sonderlast", A, "außergewöhnliche Bemessungssituation"));
            sup = &t.Eurocode_gamma_sup1_spec;
            inf = &t.Eurocode_gamma_inf1_spec;
            first = &t.Eurocode_psi_1;
            second = &t.Eurocode_psi_2;
        } else if (E >= 1) {
            Table_Warning("", Situation_Lines("Erdbeben", 0, "Erdbeben-Bemessungssituation"));
            sup = &t.EC_Seismic_Gamma_Sup;
            inf = &t.EC_Seismic_Gamma_Inf;
            // One table for both roles, so in the earthquake situation the leading action is
            // treated like the others.
            first = second = &t.EC_Seismic_Psi2;
        } else {
            sup = &t.Eurocode_gamma_sup1_norm;
            inf = &t.Eurocode_gamma_inf1_norm;
            first = &t.Eurocode_psi_X;
            second = &t.Eurocode_psi_0;
        }
    } else {
        if (A >= 1)
            Table_Warning("Warnung", {"Sonderlasten werden beim", "Gebrauchstauglichkeitsnachweis", "i.d.R. nicht angesetzt!"});
        sup = &t.EC_Sls_Gamma_Sup;
        inf = &t.EC_Sls_Gamma_Inf;
        if (comb_kind_bit == 1) {
            first = &t.Eurocode_psi_X;
            second = &t.Eurocode_psi_0;
        } else if (comb_kind_bit == 2) {
            first = &t.Eurocode_psi_1;
            second = &t.Eurocode_psi_2;
        } else if (comb_kind_bit == 4) {
            first = second = &t.Eurocode_psi_2;
        } else {
            return false;
        }
    }
    return true;
}

// The annex's EC1 options: the leading action takes the factor of the others.
void Apply_Ec1_Lead_Options(std::vector<NchwLkomRow>& rows, int id, int lead, const PsiTable* second) {
    // Applies to these check ids and needs the annex's EC1 tables; without them the rows stay as
    // built. Of the rows, those of the leading action in category 2 or 4 with a psi_type of 0 to
    // 10 are touched.
    if (!rows.empty() && (id == 214 || id == 224 || id == 81 || id == 82))
        if (const NadEC1Tables* ec1 = Nad_Get_EC1_Tables())
            for (NchwLkomRow& r : rows) {
                const CombLf* lf = r.number > 0 ? Find_Comb_Lf(r.number) : nullptr;
                const CombEinw* a = lf ? Action_Of(*lf) : nullptr;
                if (!a || a->index != lead || (a->category != 2 && a->category != 4) || a->psi_type < 0 ||
                    a->psi_type > 10)
                    continue;
                // Wind has an option of its own, the other psi types share the general one. Option
                // 2 replaces the leading psi by the second table's value: with 0.2 in the first
                // table, 0 in the second and gamma 1.5, the factor drops from 0.3 to 0.
                const int option = a->psi_type == COMB_PSI_TYPE_WIND ? ec1->option_wind : ec1->option_general;
                if (option == 2) r.psi = (*second)[static_cast<std::size_t>(a->psi_type)];
                r.factor = r.psi * r.gamma;
            }
}

}  // namespace

// Chooses the tables by rule, limit state and design situation, lets Make_Lkom_Rows compute the
// rows and then adjusts and checks them. The messages and unclassified load cases of the previous
// build are dropped first. An empty result with count 0 means that the settings do not apply or
// that no load case yields a row.
std::vector<NchwLkomRow> Build_Lkom_Table_Rows(const NchwType* type, int* count, int rule_bit, int lead,
                                               int check_kind_bit, int comb_kind_bit, int variant) {
    auto& st = Lkom_Table_State();
    st.messages.clear();
    st.unclassified.clear();
    if (count) *count = 0;
    // The check type must permit collectives in the current calculation mode: with mode 2, bit 2
    // of lkomMask has to be set.
    if (!type || !((type->lkomMask >> st.Nchw_Calc_Mode) & 1)) return {};
    int A = 0, E = 0;
    Count_Special_Situations(A, E);
    const NachweisValTables& t = Nachweis_Val_Tables();
    const int id = type->id;
    const bool uls = check_kind_bit == 1;
    const GammaTable* sup = nullptr;
    const GammaTable* inf = nullptr;
    const PsiTable* first = nullptr;
    const PsiTable* second = nullptr;
    double global = 1.0;
    const PsiTable& psi0 = Din_Psi0();
    const PsiTable& psi1 = Din_Psi1();
    const PsiTable& psi2 = Din_Psi2();
    switch (rule_bit) {
    case LKOM_RULE_DIN1055:
        if (!Din1055_Factor_Tables(t, id, uls, A, E, variant, comb_kind_bit, psi0, psi1, psi2, sup, inf, first, second))
            return {};
        break;
    case LKOM_RULE_EUROCODE:
        // Check 43 in the ultimate limit state returns here, so it passes neither the report of
        // unclassified load cases nor the search for zero factors below.
        if (uls && id == 43) return Fatigue_Rows(t, rule_bit, lead, count, A, E);
        if (!Eurocode_Factor_Tables(t, id, uls, A, E, comb_kind_bit, sup, inf, first, second)) return {};
        break;
    case LKOM_RULE_DIN18800:
        if (A >= 1) {
            Table_Warning("", Situation_Lines("Sonderlast", A, "außergewöhnliche Kombination"));
            sup = &t.DIN18800_gamma_sup1_spec;
            inf = &t.DIN18800_gamma_inf1_spec;
            // With accidental loads both roles use the same table, so main and secondary
            // combination give equal rows. Otherwise the secondary combination, lead 1, takes
            // psi_N and the main one psi_H.
            first = second = &t.DIN18800_psi_H;
        } else {
            sup = &t.DIN18800_gamma_sup1_norm;
            inf = &t.DIN18800_gamma_inf1_norm;
            first = &t.DIN18800_psi_N;
            second = &t.DIN18800_psi_H;
        }
        break;
    case LKOM_RULE_CHARACTERISTIC:
        // The one rule with a global factor other than the preset 1.0: it comes from the check
        // type and multiplies the gamma of each load case row.
        global = type->charFactor;
        sup = id == 2 ? &t.gamma_altenorm_NCHW002_sup
                      : (id == 1 || id == 9) ? &t.gamma_altenorm_NCHW001_sup : &t.gamma_altenorm_allways_sup;
        inf = &t.gamma_altenorm_allways_inf;
        // Make_Lkom_Rows leaves psi at 1 under this rule and reads neither table, but both
        // pointers are dereferenced below and so need a target.
        first = second = &t.DIN1045_psi_X;
        break;
    case LKOM_RULE_DIN1072:
    case LKOM_RULE_BRIDGES:
        return Make_Bridge_Lkom_Rows_If_Owner(type, count, lead);
    default:
        // Reached when rule_bit is not exactly one known bit; a mask of 3, for instance, gives no
        // rows.
        return {};
    }
    // Each case that leaves the switch by break has set all four table pointers; a new rule has to
    // do the same before it gets here.
    auto rows = Make_Lkom_Rows(rule_bit, lead, *sup, *inf, *first, *second, count, global);
    if (!st.unclassified.empty()) Report_Unclassified_Entries(1, st.unclassified);
    // Must come before the search for zeros, because it can itself turn a leading action's factor
    // into 0.
    Apply_Ec1_Lead_Options(rows, id, lead, second);
    // The first zero is enough: one message covers the whole collective, then the search stops.
    for (const NchwLkomRow& r : rows)
        if (r.factor == 0.0) {
            // Rows with a factor 0 are always pointed out, even while the
            // design-situation warnings are silenced.
            auto& quiet = Comb_Rule_Flags().Comb_Quiet_Warnings;
            // The previous setting is kept and put back after the message, so a caller that
            // silenced the warnings finds them still silenced.
            const int previous = std::exchange(quiet, 0);
            Table_Warning("", {"Gemäß Anwendung der aktuellen Norm", "ergeben sich einige Faktoren zu 0!", " ",
                         "Bitte überprüfen Sie die entsprechenden Zeilen."});
            quiet = previous;
            break;
        }
    return rows;
}
