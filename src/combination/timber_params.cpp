// Timber parameters that reach the calculation kernels: the partial factor γM
// of the design situation and kmod of the shortest load duration of every load
// collective of a timber check, and the extremisation rules of timber checks
// split into kmod cases or deflection parts with creep-modified combination
// factors.

#include "combination/timber_params.h"

#include <algorithm>

#include "combination/selection_lists.h"
#include "nad/nad_ec5.h"
#include "nad/nad_set.h"
#include "printlist/kav_stream.h"

namespace {

// One function-local instance, built on first use, holds the check parameters and the results of
// the rule scans. All functions here share it, so a scan changes what later calls read.
TimberRuleState& timber_rule_state() {
    static TimberRuleState s;
    return s;
}

bool Class_Ok(int c) { return c >= 0 && c <= 4; }

// Clamping keeps the column index valid for the service class tables: −1 is read as 0, 3 as 2.
std::size_t Service_Class_Index() {
    const int sc = timber_rule_state().Check_Lib_Timber_Params.service_class;
    return static_cast<std::size_t>(std::clamp(sc, 0, 2));
}

const CombEinw* Lf_Action(int lf_number) {
    const CombLf* lf = Find_Comb_Lf(lf_number);
    return lf ? Comb_Lf_Action(*lf) : nullptr;
}

// Returns 1.0, meaning no reduction, for a missing action, a type outside 0 to 10 and any category
// without combination factors. Restraint actions use the table only from type 8 on: type 3 gives
// 1.0, type 9 gives table[9].
double Psi_Of(const CombEinw* action, const PsiTable& table) {
    if (!action || action->psi_type < 0 || action->psi_type > 10) return 1.0;
    const bool variable = action->category == COMB_CATEGORY_VARIABLE;
    const bool restraint = action->category == COMB_CATEGORY_RESTRAINT && action->psi_type >= 8;
    if (!variable && !restraint) return 1.0;
    return table[static_cast<std::size_t>(action->psi_type)];
}

bool Is_Permanent(const CombEinw* action) { return action && action->category == COMB_CATEGORY_PERMANENT; }

// Rows inside a case are rounded to two decimals, while the closing list from Put_Rows_Long has
// six; a factor of 1.125 keeps its last digit only there.
void Put_Row_Short(KavStream& f, const ExtrFactorRow& r) {
    f.Printf("%4d   %5.2f %5.2f  %5.2f %5.2f\n", r.number, r.psi_dom, r.psi_sub, r.gamma_sup, r.gamma_inf);
}

void Put_Rows_Long(KavStream& f, const std::vector<ExtrFactorRow>& rows) {
    for (const ExtrFactorRow& r : rows)
        f.Printf("        %d %f %f %f %f /\n", r.number, r.psi_dom, r.psi_sub, r.gamma_sup, r.gamma_inf);
}

// The largest kmod belongs to the shortest load duration, so 0.6 and 0.9 together give 0.9. Rows
// without an action are skipped, and the result stays 0 if no row has one.
double Max_Kmod(const std::vector<KernelLkomRow>& rows, bool ec5) {
    double m = 0;
    for (const KernelLkomRow& r : rows) {
        const CombEinw* a = Lf_Action(r.number);
        if (!a) continue;
        m = std::max(m, ec5 ? Get_Kmod_EC5_Of_Einw(a) : Get_Kmod_Of_Class(a->duration_class));
    }
    return m;
}

void Put_Lkom_Rows(KavStream& f, const KernelLkom& lkom) {
    f.Printf(" / #EOF\n");
    for (const KernelLkomRow& r : lkom.rows) f.Printf("        %d %f %f /\n", r.number, r.f1, r.f2);
}

// Stops at the first row whose action has the wanted category. Only a hit writes kmod and
// Rule_Situation_Entry; after a miss both keep their values from an earlier scan, so the return
// value must be tested before they are used.
int Find_In_Rule(const KernelExtrRule* rule, int code, double& kmod) {
    if (!rule) return 0;
    for (const ExtrFactorRow& r : rule->rows) {
        const CombEinw* a = Row_Action(rule->basis, r.number);
        if (a && a->category == code) {
            kmod = Get_Kmod_Of_Class(a->duration_class);
            timber_rule_state().Rule_Situation_Entry = a->index;
            return 1;
        }
    }
    return 0;
}

// Resolves the index left by the last successful Find_In_Rule. The range check covers an index
// that doesn't fit the current action list; the null result then leads to a kmod of 0.
const CombEinw* Situation_Entry() {
    const auto& actions = Comb_List_State().Comb_Einw_List.entries;
    const int i = timber_rule_state().Rule_Situation_Entry;
    if (i < 0 || i >= static_cast<int>(actions.size())) return nullptr;
    return &actions[static_cast<std::size_t>(i)];
}

// Writes a rule in one of two forms. With an accidental or earthquake action it is a single case
// with one kmod; otherwise it is split into one case per distinct kmod. Both forms end with the
// full, unmodified row list.
void Write_Kernel_Extr_ULS(KavStream& f, const KernelExtrRule& rule, int flags, bool ec5) {
    const CheckLibTimberParams& p = timber_rule_state().Check_Lib_Timber_Params;
    const NadEC5Params& nad = Timber_EC5_Block();
    const int n_rows = static_cast<int>(rule.rows.size());
    // The earthquake scan first, so that with both situations the entry is
    // the accidental action's.
    const int seismic = Find_Seismic_In_Rule(&rule);
    const int accidental = Find_Accidental_In_Rule(&rule);
    if (seismic || accidental) {
        f.Printf("    %d %d %d '%s' 1 /\n", rule.number, flags, n_rows, rule.name.c_str());
        // Must follow both scans, because Situation_Entry reads the entry they share. If this ran
        // earlier, the kmod would belong to the action of a previously written rule.
        const double ec5_kmod = Get_Kmod_EC5_Of_Einw(Situation_Entry());
        if (!ec5) {
            if (accidental)
                f.Printf("    0 2 0 %f %f \n", p.gamma_m_accidental, timber_rule_state().Rule_Accidental_Kmod);
            else
                f.Printf("    0 2 0 %f %f \n", p.gamma_m_earthquake, timber_rule_state().Rule_Earthquake_Kmod);
        } else if (accidental) {
            f.Printf("    0 3 0 %f %f %f\n", nad.gamma_M_accidental, ec5_kmod, nad.gamma_M_accidental);
        } else {
            // In the earthquake situation the ordinary factors for solid timber and glulam apply,
            // each in its own field, whereas the accidental situation writes one factor into both.
            f.Printf("    0 3 0 %f %f %f\n", nad.gamma_M_solid, ec5_kmod, nad.gamma_M_glulam);
        }
        f.Printf(" / #EOF\n");
        Put_Rows_Long(f, rule.rows);
        return;
    }
    const KmodGroups groups = Group_Rows_By_Kmod(rule, ec5);
    const int n = static_cast<int>(groups.kmod.size());
    f.Printf("    %d %d %d '%s' 2 /\n", rule.number, flags, n_rows, rule.name.c_str());
    f.Printf("    %d / \n", n);
    // The cases are cumulative: case k holds all rows of groups 1 to k and uses the kmod of group
    // k. With 0.6, 0.8 and 0.9, case 1 has only the 0.6 rows, and case 3 has the rows of all three
    // groups with kmod 0.9.
    for (int k = 1; k <= n; ++k) {
        const double kmod_k = groups.kmod[static_cast<std::size_t>(k - 1)];
        int rows_in = 0;
        // The row count precedes the rows, so this condition has to stay identical to the one in
        // the output loop below. Rows in group 0 enter no case and appear only in the closing
        // list.
        for (int g : groups.group_of_row) rows_in += (g >= 1 && g <= k) ? 1 : 0;
        f.Printf("    %d %d %d 'Fall %d (kmod=%.2f)' 1 /\n", k, flags, rows_in, k, kmod_k);
        if (!ec5)
            f.Printf("    0 2 0 %f %f \n", p.gamma_m, kmod_k);
        else if (rule.auto_kind == 4)
            f.Printf("    0 3 0 %f %f %f \n", nad.gamma_M_accidental, kmod_k, nad.gamma_M_accidental);
        else
            f.Printf("    0 3 0 %f %f %f \n", nad.gamma_M_solid, kmod_k, nad.gamma_M_glulam);
        for (std::size_t i = 0; i < rule.rows.size(); ++i) {
            const int g = groups.group_of_row[i];
            if (g >= 1 && g <= k) Put_Row_Short(f, rule.rows[i]);
        }
    }
    f.Printf(" / #EOF\n");
    Put_Rows_Long(f, rule.rows);
}

}  // namespace

TimberRuleState& Timber_Rule_State() { return timber_rule_state(); }
CheckLibTimberParams& Check_Lib_Timber_Params() { return timber_rule_state().Check_Lib_Timber_Params; }
// Assigns defaults to the same static object, so references handed out earlier remain valid but
// now show the default values.
void Reset_Timber_Rule_State() { timber_rule_state() = TimberRuleState{}; }

// Without an annex block, a default-constructed one is returned, so callers never need a null
// check.
const NadEC5Params& Timber_EC5_Block() {
    if (const NadEC5Params* b = Nad_Get_EC5_Params()) return *b;
    static const NadEC5Params defaults{};
    return defaults;
}

// An invalid class gives 0, which Group_Rows_By_Kmod leaves in group 0. Unlike the EC5 lookup,
// this table has no service class column.
double Get_Kmod_Of_Class(int duration_class) {
    if (!Class_Ok(duration_class)) return 0;
    return timber_rule_state().Check_Lib_Timber_Params.kmod[static_cast<std::size_t>(duration_class)];
}

double Get_Kmod_EC5_Of_Einw(const CombEinw* action) {
    if (!action || !Class_Ok(action->duration_class)) return 0;
    const NadEC5Params& b = Timber_EC5_Block();
    const std::size_t sc = Service_Class_Index();
    // Footnote of the annex's table of load-duration classes: a wind action
    // takes the mean of the short-term and the instantaneous kmod.
    if (action->auto_duration && b.na1_wind_mean && action->category == COMB_CATEGORY_VARIABLE &&
        action->psi_type == COMB_PSI_TYPE_WIND)
        return 0.5 * (b.kmod[3][sc] + b.kmod[4][sc]);
    return b.kmod[static_cast<std::size_t>(action->duration_class)][sc];
}

// A permanent action has no entry of its own in the psi tables and gets 1.0 here, so its whole
// load counts as long-term in the creep terms below.
double Get_Psi2_DIN(const CombEinw* action) { return Psi_Of(action, Din_Psi2()); }
double Get_Psi2_EC(const CombEinw* action) { return Psi_Of(action, Nachweis_Val_Tables().Eurocode_psi_2); }
double Get_Psi1_EC(const CombEinw* action) { return Psi_Of(action, Nachweis_Val_Tables().Eurocode_psi_1); }

// Rows whose load case has no action are ignored, so a collective made only of such rows counts as
// not accidental.
int Lkom_Has_Accidental(const KernelLkom& lkom) {
    for (const KernelLkomRow& r : lkom.rows) {
        const CombEinw* a = Lf_Action(r.number);
        if (a && a->category == COMB_CATEGORY_ACCIDENTAL) return 1;
    }
    return 0;
}

int Lkom_Has_Seismic(const KernelLkom& lkom) {
    for (const KernelLkomRow& r : lkom.rows) {
        const CombEinw* a = Lf_Action(r.number);
        if (a && a->category == COMB_CATEGORY_EARTHQUAKE) return 1;
    }
    return 0;
}

double Max_Kmod_Of_Rows(const std::vector<KernelLkomRow>& rows) { return Max_Kmod(rows, false); }
double Max_Kmod_EC5_Of_Rows(const std::vector<KernelLkomRow>& rows) { return Max_Kmod(rows, true); }

// Stores its kmod separately from the earthquake scan, but both share Rule_Situation_Entry: if
// both succeed, the later call decides which action Situation_Entry returns.
int Find_Accidental_In_Rule(const KernelExtrRule* rule) {
    return Find_In_Rule(rule, COMB_CATEGORY_ACCIDENTAL, timber_rule_state().Rule_Accidental_Kmod);
}

int Find_Seismic_In_Rule(const KernelExtrRule* rule) {
    return Find_In_Rule(rule, COMB_CATEGORY_EARTHQUAKE, timber_rule_state().Rule_Earthquake_Kmod);
}

// Sorts rows into groups of equal kmod, numbered from 1 in ascending order. Rows with 0.6, 0.9,
// 0.6, 0.8 get groups 1, 3, 1, 2, and the kmod list becomes 0.6, 0.8, 0.9. Group g therefore has
// its value at index g − 1.
KmodGroups Group_Rows_By_Kmod(const KernelExtrRule& rule, bool ec5) {
    KmodGroups g;
    std::vector<double> kmod;
    for (const ExtrFactorRow& r : rule.rows) {
        const CombEinw* a = Row_Action(rule.basis, r.number);
        // The small 0.01 lies above the starting threshold of 0, so rows without an action form
        // the lowest group and take part in every cumulative case. A kmod of exactly 0 is never
        // picked up.
        kmod.push_back(!a ? 0.01 : ec5 ? Get_Kmod_EC5_Of_Einw(a) : Get_Kmod_Of_Class(a->duration_class));
    }
    g.group_of_row.assign(kmod.size(), 0);
    double threshold = 0;
    for (int group = 1; group <= 6; ++group) {
        bool found = false;
        double smallest = 0;
        for (double k : kmod) {
            if (k > threshold && (!found || k < smallest)) {
                smallest = k;
                found = true;
            }
        }
        if (!found) break;
        for (std::size_t i = 0; i < kmod.size(); ++i)
            if (std::abs(kmod[i] - smallest) < 0.0001) g.group_of_row[i] = group;
        g.kmod.push_back(smallest);
        // Raising the threshold by the same tolerance used for matching keeps a value from opening
        // a second group: after 0.6 the next one must exceed 0.6001.
        threshold = smallest + 0.0001;
    }
    return g;
}

void Write_Kernel_Lkom_DIN1052(KavStream& f, const KernelLkom& lkom, int flags) {
    const CheckLibTimberParams& p = timber_rule_state().Check_Lib_Timber_Params;
    f.Printf("    %d %d %d '%s' 1 /\n", lkom.number, flags, static_cast<int>(lkom.rows.size()), lkom.name.c_str());
    // Accidental takes precedence when a collective contains both situations, matching the order
    // used for rules.
    const double gamma = Lkom_Has_Accidental(lkom) ? p.gamma_m_accidental
                         : Lkom_Has_Seismic(lkom)  ? p.gamma_m_earthquake
                                                   : p.gamma_m;
    f.Printf("    0 2 0 %f %f \n", gamma, Max_Kmod_Of_Rows(lkom.rows));
    Put_Lkom_Rows(f, lkom);
}

void Write_Kernel_Lkom_EC5(KavStream& f, const KernelLkom& lkom, int flags) {
    const NadEC5Params& b = Timber_EC5_Block();
    f.Printf("    %d %d %d '%s' 1 /\n", lkom.number, flags, static_cast<int>(lkom.rows.size()), lkom.name.c_str());
    const double kmod = Max_Kmod_EC5_Of_Rows(lkom.rows);
    // Only the accidental situation changes the factors here; a collective with an earthquake
    // action keeps the solid timber and glulam values.
    if (Lkom_Has_Accidental(lkom))
        f.Printf("    0 3 0 %f %f %f \n", b.gamma_M_accidental, kmod, b.gamma_M_accidental);
    else
        f.Printf("    0 3 0 %f %f %f \n", b.gamma_M_solid, kmod, b.gamma_M_glulam);
    Put_Lkom_Rows(f, lkom);
}

// Fire uses a fixed kmod of 1.00 and one partial factor for both materials, so the load durations
// of the rows play no part.
void Write_Kernel_Lkom_EC5_Fire(KavStream& f, const KernelLkom& lkom, int flags) {
    const NadEC5Params& b = Timber_EC5_Block();
    f.Printf("    %d %d %d '%s' 1 /\n", lkom.number, flags, static_cast<int>(lkom.rows.size()), lkom.name.c_str());
    f.Printf("    0 3 0 %.2f 1.00 %.2f \n", b.gamma_M_fire, b.gamma_M_fire);
    Put_Lkom_Rows(f, lkom);
}

void Write_Kernel_Extr_DIN1052_ULS(KavStream& f, const KernelExtrRule& rule, int flags) {
    Write_Kernel_Extr_ULS(f, rule, flags, false);
}

void Write_Kernel_Extr_EC5_ULS(KavStream& f, const KernelExtrRule& rule, int flags) {
    Write_Kernel_Extr_ULS(f, rule, flags, true);
}

// Zeroes the permanent rows instead of dropping them, leaving the variable share of the deflection
// while the row count in the part's header stays correct.
ExtrFactorRow Din1052_Part_A_Row(const ExtrFactorRow& row, int basis) {
    if (!Is_Permanent(Row_Action(basis, row.number))) return row;
    return {row.number, 0, 0, 0, 0};
}

// Adds the creep share psi2 · kdef to the factors. With kdef 0.6 and psi2 0.3, a variable row of
// 1.0 and 0.7 becomes 1.18 and 0.88. A permanent row gets only the creep share, 0.6, because its
// instantaneous deflection is excluded from this part.
ExtrFactorRow Din1052_Part_B_Row(const ExtrFactorRow& row, int basis, double kdef) {
    const CombEinw* a = Row_Action(basis, row.number);
    const double b = (a ? Get_Psi2_DIN(a) : 1.0) * kdef;
    if (Is_Permanent(a)) return {row.number, b, b, row.gamma_sup, row.gamma_inf};
    return {row.number, row.psi_dom + b, row.psi_sub + b, row.gamma_sup, row.gamma_inf};
}

// Final deflection including creep. The leading factor starts from 1 and ignores row.psi_dom; the
// accompanying one starts from row.psi_sub. With kdef 0.8, psi2 0.3 and psi_sub 0.7 this gives
// 1.24 and 0.94, and 1.8 twice for a permanent row.
ExtrFactorRow Ec5_Part_B_Row(const ExtrFactorRow& row, int basis, double kdef) {
    const CombEinw* a = Row_Action(basis, row.number);
    if (Is_Permanent(a)) return {row.number, 1 + kdef, 1 + kdef, row.gamma_sup, row.gamma_inf};
    const double psi2 = a ? Get_Psi2_EC(a) : 1.0;
    return {row.number, 1 + psi2 * kdef, row.psi_sub + psi2 * kdef, row.gamma_sup, row.gamma_inf};
}

// Quasi-permanent variant: psi2 replaces both combination factors, and creep goes into the gammas
// instead. With psi2 0.3, kdef 0.6 and gammas of 1.0, the row holds 0.3, 0.3, 1.6, 1.6. Leading
// and accompanying roles no longer differ.
ExtrFactorRow Ec5_Part_C_Quasi_Row(const ExtrFactorRow& row, int basis, double kdef) {
    const CombEinw* a = Row_Action(basis, row.number);
    const double psi2 = a ? Get_Psi2_EC(a) : 1.0;
    return {row.number, psi2, psi2, (1 + kdef) * row.gamma_sup, (1 + kdef) * row.gamma_inf};
}

// Scales only the gammas, so the row keeps its distinction between leading and accompanying
// factors.
ExtrFactorRow Creep_Gamma_Row(const ExtrFactorRow& row, double kdef) {
    return {row.number, row.psi_dom, row.psi_sub, (1 + kdef) * row.gamma_sup, (1 + kdef) * row.gamma_inf};
}

double Ec5_Kdef() { return Timber_EC5_Block().kdef[Service_Class_Index()]; }

// Part A checks the instantaneous variable deflection, part B the final deflection less the
// permanent instantaneous one. Both list every row, so n_rows is valid for the rule and for each
// part.
void Write_Kernel_Extr_DIN1052_Deflection(KavStream& f, const KernelExtrRule& rule, int flags) {
    const double kdef = timber_rule_state().Check_Lib_Timber_Params.kdef;
    const int n_rows = static_cast<int>(rule.rows.size());
    f.Printf("    %d %d %d '%s' 2 /\n", rule.number, flags, n_rows, rule.name.c_str());
    f.Printf("    %d / \n", 2);
    f.Printf("    1 %d %d 'Teil A: wQ,inst < wA,req' 1 /\n", flags, n_rows);
    f.Printf("    1 0 0   1 \n");
    for (const ExtrFactorRow& r : rule.rows) Put_Row_Short(f, Din1052_Part_A_Row(r, rule.basis));
    f.Printf("    2 %d %d 'Teil B: wfin - wG,inst < wB,req' 1 /\n", flags, n_rows);
    f.Printf("    1 0 0   2 \n");
    for (const ExtrFactorRow& r : rule.rows) Put_Row_Short(f, Din1052_Part_B_Row(r, rule.basis, kdef));
    f.Printf(" / #EOF\n");
    // The closing list carries the rule's own factors; the creep changes exist only inside the
    // parts.
    Put_Rows_Long(f, rule.rows);
}

// Writes only the parts switched on in the array. Their count goes into the header, so it is
// worked out before any part is written.
void Write_Kernel_Extr_EC5_Deflection(KavStream& f, const KernelExtrRule& rule, int flags,
                                      const std::array<int, 3>& parts) {
    const double kdef = Ec5_Kdef();
    // With this annex rule, part C uses the same rows as part B; otherwise it uses the
    // quasi-permanent ones.
    const bool characteristic_net = Timber_EC5_Block().net_deflection_rule == 1;
    const int n_rows = static_cast<int>(rule.rows.size());
    int n_parts = 0;
    for (int on : parts) n_parts += on ? 1 : 0;
    f.Printf("    %d %d %d '%s' 2 /\n", rule.number, flags, n_rows, rule.name.c_str());
    f.Printf("    %d / \n", n_parts);
    static const char* const titles[3] = {"Teil A: winst", "Teil B: wfin", "Teil C: wnet,fin"};
    int part_number = 0;
    for (int p = 0; p < 3; ++p) {
        if (!parts[static_cast<std::size_t>(p)]) continue;
        // Written parts are numbered consecutively, while the line after the title keeps the fixed
        // identity p + 1. With only A and C active, C is part 2 but still carries 3.
        ++part_number;
        f.Printf("    %d %d %d '%s' 1 /\n", part_number, flags, n_rows, titles[p]);
        f.Printf("    1 0 0   %d \n", p + 1);
        for (const ExtrFactorRow& r : rule.rows) {
            if (p == 0)
                Put_Row_Short(f, r);
            else if (p == 1 || characteristic_net)
                Put_Row_Short(f, Ec5_Part_B_Row(r, rule.basis, kdef));
            else
                Put_Row_Short(f, Ec5_Part_C_Quasi_Row(r, rule.basis, kdef));
        }
    }
    f.Printf(" / #EOF\n");
    Put_Rows_Long(f, rule.rows);
}

// No cases are written here, so the creep factor goes directly into the closing list, which in the
// deflection writers stays unmodified.
void Write_Kernel_Extr_DIN1052_Type123(KavStream& f, const KernelExtrRule& rule, int flags) {
    const double kdef = timber_rule_state().Check_Lib_Timber_Params.kdef;
    f.Printf("    %d %d %d '%s' /\n", rule.number, flags, static_cast<int>(rule.rows.size()), rule.name.c_str());
    std::vector<ExtrFactorRow> rows;
    for (const ExtrFactorRow& r : rule.rows) rows.push_back(Creep_Gamma_Row(r, kdef));
    Put_Rows_Long(f, rows);
}

// With kmod fixed at 1.00 there is nothing to split by load duration, so the rule stays a single
// case with unchanged rows.
void Write_Kernel_Extr_EC5_Fire(KavStream& f, const KernelExtrRule& rule, int flags) {
    const NadEC5Params& b = Timber_EC5_Block();
    f.Printf("    %d %d %d '%s' 1 /\n", rule.number, flags, static_cast<int>(rule.rows.size()), rule.name.c_str());
    f.Printf("    0 3 0 %.2f 1.00 %.2f \n", b.gamma_M_fire, b.gamma_M_fire);
    f.Printf(" / #EOF\n");
    Put_Rows_Long(f, rule.rows);
}
