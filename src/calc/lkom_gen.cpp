// Generation of load collectives: every admissible combination of the load
// cases' favourable and unfavourable states, of the active members of
// alternative groups and of the imperfections with their signs, for one design
// check, as load collectives "LK %d (auto)" with the combination and partial
// factors of each load case; equal collectives are kept once.

#include "calc/lkom_gen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "calc/calc_driver.h"
#include "calc/lkom_gen_adapter.h"
#include "calc/lkom_gen_choices.h"
#include "checkset/lkomgen_data.h"
#include "combination/selection_lists.h"
#include "platform/codepage.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "ui/busy.h"

namespace {

// Cuts before it fills: with the size at most the width, the unsigned difference width - s.size()
// cannot wrap around. "LK 7 (auto)" has 11 characters and gets width - 11 blanks.
std::string Pad(std::string s, std::size_t width) {
    if (s.size() > width) s.resize(width);
    s.append(width - s.size(), ' ');
    return s;
}

// Turns the rule index into a one-bit code: 0, 1 and 2 become 1, 2 and 4, other values 8. Rule 3
// is therefore the r == 8 that Set_Standard_Generation tests.
int Rule_Bit(int superpos_rule) { return superpos_rule == 0 ? 1 : superpos_rule == 1 ? 2 : superpos_rule == 2 ? 4 : 8; }
// Gives 1, 2 and 4 for 0, 1 and 2. Zero needs its own case because doubling it would set no bit.
int Kind_Bit(int v) { return v == 0 ? 1 : 2 * v; }

// A generation reports to the calculation protocol (message class 4).
void Report(const std::string& line) { Calc_Protocol_Write(4, line); }

// ---- per-entry states sized to the lists

void Size_States() {
    // State i belongs to entry i of its selection list, so one index serves both. resize keeps the
    // modes and groupings at the indexes that remain; it does not follow an entry that has moved
    // to another place in the list.
    auto& g = Lkom_Gen_State();
    g.einw.resize(static_cast<std::size_t>(Comb_List_State().Comb_Einw_List.count()));
    g.lf.resize(static_cast<std::size_t>(Comb_List_State().Comb_Lf_List.count()));
    g.imperf.resize(static_cast<std::size_t>(Comb_List_State().Comb_Imperf_List.count()));
    g.folder.resize(static_cast<std::size_t>(Comb_List_State().Comb_LfOrdner_List.count()));
}

// ---- enumeration

const std::vector<CombLf>& Lf_List() { return Comb_List_State().Comb_Lf_List.entries; }
const std::vector<CombLfOrdner>& Folder_List() { return Comb_List_State().Comb_LfOrdner_List.entries; }

int Alt_Group_Of_Lf(std::size_t i) { return Lf_List()[i].group; }
int Alt_Group_Of_Folder(std::size_t i) { return Folder_List()[i].group; }

// Load cases inside an inactive member folder carry their state negated.
void Apply_Suppression() {
    auto& g = Lkom_Gen_State();
    const auto& folders = Folder_List();
    for (std::size_t i = 0; i < g.lf.size(); ++i) {
        // abs takes off the mark of an earlier pass before this one decides anew. An unfavourable
        // load case goes from 2 to -2 when its folder is switched off and comes back as 2 when it
        // is switched on.
        int s = std::abs(g.lf[i].state);
        bool suppressed = false;
        int f = Lf_List()[i].folder;
        // Walks from the load case's folder up through the parents; one inactive member of an
        // alternative group on the way is enough. A folder number outside the list ends the walk,
        // and the guard ends it after size + 1 steps should the parents form a ring.
        for (int guard = 0; f >= 0 && f < static_cast<int>(folders.size()) && guard <= static_cast<int>(folders.size());
             ++guard) {
            const std::size_t fi = static_cast<std::size_t>(f);
            if (folders[fi].group != 0 && g.folder[fi].active == 0) {
                suppressed = true;
                break;
            }
            f = folders[fi].parent_folder;
        }
        g.lf[i].state = suppressed ? -s : s;
    }
}

// Group numbers outside 1 to n_alt_groups count as ungrouped, so their members are active
// together. The test also keeps the indexes into alt_count and alt_active in range.
bool In_Enumerated_Group(int group) { return group >= 1 && group <= Lkom_Gen_State().n_alt_groups; }

// Start steps 3 and 4: every group at its first member, load cases favourable.
void Setup_Groups() {
    auto& g = Lkom_Gen_State();
    // Members are counted in the order in which Set_Member numbers them, so both must run through
    // the lists alike. A group of load cases A and B and folder F gets alt_count 3, A with state
    // 1, B with state 0 and F inactive. State 0 keeps B out of the load-case digits of
    // Next_Lkom_Combination.
    for (int k = 1; k <= g.n_alt_groups; ++k) g.alt_count[k] = g.alt_active[k] = 0;
    for (std::size_t i = 0; i < g.lf.size(); ++i) {
        const int a = Alt_Group_Of_Lf(i);
        if (In_Enumerated_Group(a)) {
            g.alt_active[a] = 1;
            g.lf[i].state = ++g.alt_count[a] == 1 ? 1 : 0;
        } else {
            g.lf[i].state = 1;
        }
    }
    for (std::size_t i = 0; i < g.folder.size(); ++i) {
        const int a = Alt_Group_Of_Folder(i);
        if (In_Enumerated_Group(a)) {
            g.alt_active[a] = 1;
            g.folder[i].active = ++g.alt_count[a] == 1 ? 1 : 0;
        } else {
            g.folder[i].active = 1;
        }
    }
    // Comes last because it reads the folders' active flags set just above.
    Apply_Suppression();
}

// Member m (1-based) of group k: load cases in list order, then folders.
void Set_Member(int k, int m, int value) {
    // For a load case value is its new state, for a folder its active flag. The load cases inside
    // a folder follow with the next Apply_Suppression, which the caller has to run. A member
    // number beyond the group's size changes nothing.
    auto& g = Lkom_Gen_State();
    int n = 0;
    for (std::size_t i = 0; i < g.lf.size(); ++i)
        if (Alt_Group_Of_Lf(i) == k && ++n == m) {
            g.lf[i].state = value;
            return;
        }
    for (std::size_t i = 0; i < g.folder.size(); ++i)
        if (Alt_Group_Of_Folder(i) == k && ++n == m) {
            g.folder[i].active = value;
            return;
        }
}

// ---- admission

int Imperfections_On_With_Factors() {
    // Counts by the same test with which Fill_Candidate_Rows gives an imperfection its row:
    // switched on (2; off is 1) and with a valid factor row.
    auto& g = Lkom_Gen_State();
    int k = 0;
    for (std::size_t i = 0; i < g.imperf.size(); ++i)
        if (g.imperf[i].on == 2 && i < g.imperf_rows.size() && g.imperf_rows[i].valid) ++k;
    return k;
}

// Tests 1, 3 and 4 (imperfection counts, fixed load-case and imperfection modes).
bool Admit_Modes(bool imperfection_counts) {
    auto& g = Lkom_Gen_State();
    // A combination without imperfections passes only under without_imperf, one with two or more
    // only under several_imperf.
    if (imperfection_counts && g.Comb_List_Imperf_Mode == 2) {
        const int k = Imperfections_On_With_Factors();
        if (k == 0 && !g.without_imperf) return false;
        if (k > 1 && !g.several_imperf) return false;
    }
    // Mode 1 holds a load case at favourable and 2 at unfavourable; mode 3 leaves both open. The
    // enumeration does not know the modes and runs through both states, so a fixed state is
    // reached by rejecting the other one here. Load cases that are out of the combination (0 or
    // negative) are not tested.
    for (const GenLf& l : g.lf)
        if (l.state > 0 && (l.mode == 1 || l.mode == 2) && l.state != l.mode) return false;
    for (const GenImperf& m : g.imperf)
        if ((m.mode == 1 || m.mode == 2) && m.on != m.mode) return false;
    return true;
}

// The grouping test; with an action index only the members of that action
// and of permanent actions count (DIN 18800 secondary combinations).
bool Groups_Uniform(int only_action) {
    auto& g = Lkom_Gen_State();
    const auto& einw = Comb_List_State().Comb_Einw_List.entries;
    for (int k = 1; k <= LKOM_GEN_GROUPINGS; ++k) {
        // Stays 0 until the first member that takes part sets it; later members must equal it.
        // Load cases at 2, 2 and -1 pass because the suppressed one is skipped, while 2 and 1
        // fail. An imperfection's on is compared with the same value, so it has to be on (2) when
        // the load cases of its grouping are unfavourable and off (1) when they are favourable.
        int value = 0;
        for (std::size_t i = 0; i < g.lf.size(); ++i) {
            const GenLf& l = g.lf[i];
            if (l.grouping != k || l.state <= 0) continue;
            if (only_action >= 0) {
                const int a = Lf_List()[i].action;
                const bool permanent = a >= 0 && a < static_cast<int>(einw.size()) &&
                                       einw[static_cast<std::size_t>(a)].category == 1;
                if (a != only_action && !permanent) continue;
            }
            if (value == 0) value = l.state;
            else if (l.state != value) return false;
        }
        if (g.Comb_List_Imperf_Mode == 2)
            for (const GenImperf& m : g.imperf) {
                if (m.grouping != k) continue;
                if (value == 0) value = m.on;
                else if (m.on != value) return false;
            }
    }
    return true;
}

// ---- collectives and duplicates

// A list of factor rows as the duplicate test sees it.
struct RowsView {
    const NchwLkomRow* p = nullptr;
    std::size_t n = 0;
};
RowsView View(const NchwLkom& c) { return RowsView{c.rows.data(), c.rows.size()}; }

int Compare_Rows(RowsView a, RowsView b) {
    // Compares the number of rows, then the numbers, then the factors, where differences up to
    // 0.001 count as none: 1.35 and 1.3505 are equal. Rows are matched by position, which works
    // because Fill_Candidate_Rows writes them in list order throughout a run.
    if (a.n != b.n) return static_cast<int>(a.n) - static_cast<int>(b.n);
    for (std::size_t i = 0; i < a.n; ++i)
        if (a.p[i].number != b.p[i].number) return a.p[i].number - b.p[i].number;
    for (std::size_t i = 0; i < a.n; ++i) {
        const double diff = a.p[i].factor - b.p[i].factor;
        if (diff < -0.001) return -1;
        if (diff > 0.001) return 1;
    }
    return 0;
}

// is_transparent lets the set be searched with a RowsView, so a candidate is tested before a
// record is allocated for it. The three overloads must agree on one order, which they do by ending
// in Compare_Rows.
struct LkomLess {
    using is_transparent = void;
    bool operator()(const NchwLkom* a, const NchwLkom* b) const { return Compare_Lkom_Nodes(*a, *b) < 0; }
    bool operator()(const RowsView& a, const NchwLkom* b) const { return Compare_Rows(a, View(*b)) < 0; }
    bool operator()(const NchwLkom* a, const RowsView& b) const { return Compare_Rows(View(*a), b) < 0; }
};

// Working data of one run, local to Run_Generation. The tree holds bare pointers to records owned
// by the pseudo check. They lie behind unique_ptr and keep their address while that vector grows,
// and the tree is gone before the next run clears them.
struct RunContext {
    std::set<const NchwLkom*, LkomLess> tree;
    int kept = 0;
    bool stop = false;
    const NchwType* type = nullptr;
    // Per run: the factors and action of every load case, the members of
    // every grouping, and the candidate under test (only a kept candidate
    // becomes a record of its own).
    std::vector<std::array<double, 4>> lf_factors;
    std::vector<int> lf_action;
    std::vector<int> lf_permanent;  // the load case's action is permanent
    bool any_grouping = false;
    // The candidate's rows: rows[0..count) of a buffer sized once per run.
    std::vector<NchwLkomRow> rows;
    std::size_t count = 0;
    RowsView candidate() const { return RowsView{rows.data(), count}; }
    // Needs the states sized and the factor rows filled in. The load cases' factors are read once
    // here, so a later change of their rows does not reach the run.
    void prepare() {
        const auto& g = Lkom_Gen_State();
        lf_factors.assign(g.lf.size(), {});
        lf_action.assign(g.lf.size(), -1);
        lf_permanent.assign(g.lf.size(), 0);
        const auto& einw = Comb_List_State().Comb_Einw_List.entries;
        for (std::size_t i = 0; i < g.lf.size(); ++i) {
            auto& f = lf_factors[i];
            Get_Lf_Factors(static_cast<int>(i), &f[0], &f[1], &f[2], &f[3]);
            lf_action[i] = Lf_List()[i].action;
            const int a = lf_action[i];
            lf_permanent[i] = a >= 0 && a < static_cast<int>(einw.size()) && einw[static_cast<std::size_t>(a)].category == 1;
        }
        // One row for each load case and imperfection is the largest number a combination can
        // give, so Fill_Candidate_Rows writes without a bounds check.
        rows.assign(g.lf.size() + g.imperf.size(), NchwLkomRow{});
        count = 0;
        any_grouping = false;
        for (const GenLf& l : g.lf) any_grouping |= l.grouping != 0;
        for (const GenImperf& m : g.imperf) any_grouping |= m.grouping != 0;
    }
};

// The factor rows of the current combination into the candidate.
void Fill_Candidate_Rows(RunContext& run, int lead) {
    auto& g = Lkom_Gen_State();
    std::size_t n = 0;
    const auto& lfs = Lf_List();
    for (std::size_t i = 0; i < g.lf.size(); ++i) {
        const int state = g.lf[i].state;
        if (state <= 0) continue;
        const auto& f = run.lf_factors[i];
        // Selected without a branch: the states change from case to case.
        const double gamma = f[state == 2 ? 2u : 3u];
        double psi = 1.0;
        // f holds psi_dom, psi_sub, gamma_sup and gamma_inf. Under rules 0 and 1 the leading
        // action takes psi_dom and the others psi_sub: psi_sub 0.7 and gamma_sup 1.5 give an
        // accompanying unfavourable load case 0.7 * 1.5 = 1.05. Under rule 2 lead is no index but
        // marks the pass: 0 takes psi_sub, 1 takes psi_dom. Rule 3 keeps psi at 1.
        if (g.superpos_rule == 0 || g.superpos_rule == 1) psi = run.lf_action[i] == lead ? f[0] : f[1];
        else if (g.superpos_rule == 2) psi = lead != 0 ? f[0] : f[1];
        const double factor = psi * gamma;
        // A load case with factor 0 gets no row, such as a favourable one with gamma_inf 0 or one
        // without valid factors. Combinations that differ only in such load cases give equal rows
        // and are kept once.
        if (factor == 0.0) continue;
        // The unfavourable flag as the collective tables keep it: for a
        // permanent action whether it acts unfavourably, 1 for all others.
        const int unfavourable = run.lf_permanent[i] ? (state == 2) : 1;
        run.rows[n++] = NchwLkomRow{lfs[i].number, unfavourable, psi, gamma, factor};
    }
    if (g.Comb_List_Imperf_Mode == 2) {
        const auto& imps = Comb_List_State().Comb_Imperf_List.entries;
        for (std::size_t i = 0; i < g.imperf.size(); ++i) {
            if (g.imperf[i].on != 2 || i >= g.imperf_rows.size() || !g.imperf_rows[i].valid) continue;
            const double f = g.imperf[i].sign * g.imperf_rows[i].gamma_sup;
            // The negated number keeps imperfections apart from load cases when rows are compared,
            // and Has_Category skips them by it. With gamma_sup 1 the signs give the factors 1 and
            // -1, so the two directions are different collectives.
            run.rows[n++] = NchwLkomRow{-imps[i].number, 1, 1.0, f, f};
        }
    }
    run.count = n;
}

// The record of a kept candidate.
std::unique_ptr<NchwLkom> New_Generated_Lkom(const RunContext& run, int number, int lead) {
    auto& g = Lkom_Gen_State();
    const NchwType* type = run.type;
    auto c = std::make_unique<NchwLkom>();
    char buf[40];
    std::snprintf(buf, sizeof buf, "LK %d (auto)", number);
    c->name = Pad(buf, NCHW_RULE_NAME_WIDTH);
    c->number = number;
    // The ten integers in exchange order: rule, its default, the leading
    // action in the basis slot, its default, check kind, its default,
    // combination kind, its default, the gamma_G variant and its default.
    c->rule = Rule_Bit(g.superpos_rule);
    c->stdRule = type ? type->stdRule : 0;
    // Under rules 0 and 1 this is an index into the action list, not the action's number. Rule 2
    // leaves the 0 or 1 of its pass here, rule 3 a 0.
    c->basis = lead;
    c->stdBasis = 0;
    c->checkKind = Kind_Bit(g.comb_type);
    c->stdCheckKind = type ? type->stdCheckKind : 0;
    c->combination = Kind_Bit(g.comb_variant);
    c->stdCombination = type ? type->stdCombination : 0;
    c->extra = {g.comb_variant, 0};
    c->owner = &Generated_Lkom_Nchw();
    // Copied, because the buffer serves the next case too. Rows from count onwards are left over
    // from earlier cases and must not come along.
    c->rows.assign(run.rows.begin(), run.rows.begin() + static_cast<std::ptrdiff_t>(run.count));
    return c;
}

// Applies the same tolerance and the same match by position as Compare_Rows, but needs no order
// between the collectives.
bool Equal_Linear(RowsView a, RowsView b) {
    if (a.n != b.n) return false;
    for (std::size_t i = 0; i < a.n; ++i)
        if (a.p[i].number != b.p[i].number) return false;
    for (std::size_t i = 0; i < a.n; ++i)
        if (std::fabs(a.p[i].factor - b.p[i].factor) > 0.001) return false;
    return true;
}

// Admits the candidate when no equal collective was kept: the kept record
// is appended to the pseudo check; 1 kept.
int Admit_Candidate(RunContext& run, int lead) {
    auto& g = Lkom_Gen_State();
    const RowsView c = run.candidate();
    // A combination in which no factor differs from 0 is not kept as a collective.
    if (c.n == 0) return 0;
    Nchw& pseudo = Generated_Lkom_Nchw();
    if (g.use_tree) {
        // A limit of 0 means no limit. Once the tree is full it is given up and the list of kept
        // collectives is searched instead. That list is complete, so equal collectives are still
        // found, at the cost of up to one comparison per kept record for each candidate.
        const bool room = g.tree_node_limit == 0 || run.tree.size() < g.tree_node_limit;
        if (room) {
            if (run.tree.find(c) != run.tree.end()) return 0;
            // The list comes first, as the tree takes its pointer from the finished record there.
            pseudo.lkoms.push_back(New_Generated_Lkom(run, run.kept + 1, lead));
            run.tree.insert(pseudo.lkoms.back().get());
            return 1;
        }
        // No node for it: every further test runs over the list.
        g.use_tree = 0;
        run.tree.clear();
    }
    for (const auto& k : pseudo.lkoms)
        if (Equal_Linear(View(*k), c)) return 0;
    pseudo.lkoms.push_back(New_Generated_Lkom(run, run.kept + 1, lead));
    return 1;
}

void Take_Candidate(RunContext& run, int lead) {
    auto& g = Lkom_Gen_State();
    Fill_Candidate_Rows(run, lead);
    if (Admit_Candidate(run, lead)) {
        ++run.kept;
        // Set only once a collective is admitted.
        if (!g.Nchw_Current_Lkom) g.Nchw_Current_Lkom = Generated_Lkom_Nchw().lkoms.back().get();
        // the bar moves with the collectives kept, up to the limit of a run
        if (g.progress_box >= 0 && Lkom_Max_Generated() > 0)
            Update_Progress_Bar(g.progress_box, std::min(1.0, static_cast<double>(run.kept) / Lkom_Max_Generated()));
    }
    // With > the run keeps one collective more than the limit: at a limit of 500 it stops with
    // 501. That surplus is how a cut-off run is told from one that ended exactly at the limit.
    if (run.kept > Lkom_Max_Generated()) run.stop = true;
}

// Esc waiting in the keyboard queue ends a run by leading actions (DIN
// 1055-100, Eurocode). Only an Esc is taken from the queue: any other key
// typed ahead stays for the sheet that reads it next.
bool Esc_Key_Waiting() {
    if (hitkey() != 27) return false;
    getkey();
    return true;
}

// The progress text above the bar: the previous one drawn over in the
// sheet's background colour, then the new one (none: erased only) in black.
void Draw_Progress_Text(const std::string& text) {
    auto& g = Lkom_Gen_State();
    Pop_RFont(0x1002);
    // The old string is erased by drawing it again at the same place, so progress_x and progress_y
    // must not change between two calls.
    if (!g.progress_text.empty()) {
        pxFgc(GetVURColor(-1));
        pxText(g.progress_x, g.progress_y - 4, g.progress_text.c_str(), static_cast<int>(g.progress_text.size()));
    }
    if (!text.empty()) {
        pxFgc(BLACK_CI);
        pxText(g.progress_x, g.progress_y - 4, text.c_str(), static_cast<int>(text.size()));
        g.progress_text = text;
    }
    Push_RFont();
    pxFlsh();
}

constexpr long long kCasesPerMillion = 1000000;
// Keeps the count within an int: 2,000,000,000 is below 2,147,483,647.
constexpr int kMaxMillions = 2000000000;

// One examined case: polls for cancellation every 2^16 cases (the caller's
// test, else the Esc key under the rules by leading action). A run by
// leading actions counts the millions and, while the checks editor's sheet
// is open, shows them with the collectives found.
bool Count_Case(RunContext& run) {
    auto& g = Lkom_Gen_State();
    // Counted before the admission tests, so rejected cases use up the budget too. Each false
    // return below comes with run.stop set, on which Run_Scheme leaves its loop and begins no
    // further pass.
    ++g.cases;
    const bool by_leading_action = g.superpos_rule != 2 && g.superpos_rule != 3;
    if (by_leading_action && g.cases % kCasesPerMillion == 0) {
        ++g.millions;
        if (g.editor_open) {
            char text[160];
            std::snprintf(text, sizeof text, "%d Millionen Fälle untersucht / %d Kollektive gefunden / abbrechen mit [Esc]",
                          g.millions, run.kept);
            Draw_Progress_Text(Cp850(text));
        }
        if (g.millions > kMaxMillions) {
            run.stop = true;
            return false;
        }
    }
    // A cancel function given by the caller replaces the key test under every rule. Without one,
    // rules 2 and 3 are not stopped by Esc.
    if ((g.cases & LKOM_GEN_POLL_MASK) == 0 && (g.cancel ? g.cancel() : by_leading_action && Esc_Key_Waiting())) {
        g.cancelled = 1;
        run.stop = true;
        return false;
    }
    // With a budget of 1000 the 1001st case ends the run before it is tested; the collectives kept
    // so far remain. A budget of 0 sets no bound.
    if (g.case_budget > 0 && g.cases > g.case_budget) {
        g.cancelled = 1;
        run.stop = true;
        char buf[160];
        std::snprintf(buf, sizeof buf,
                      "Generierung von Lastkollektiven abgebrochen: mehr als %lld Fälle untersucht, %d Kollektive "
                      "gefunden",
                      g.case_budget, run.kept);
        Report(buf);
        return false;
    }
    return true;
}

bool Lead_Has_Unfavourable(int lead) {
    // The state has to be exactly 2: an unfavourable load case in an inactive folder stands at -2
    // and does not count for its action.
    const auto& g = Lkom_Gen_State();
    for (std::size_t i = 0; i < g.lf.size(); ++i)
        if (Lf_List()[i].action == lead && g.lf[i].state == 2) return true;
    return false;
}

void Run_Scheme(RunContext& run) {
    // A pass starts the enumeration afresh, and each case is counted, tested and then handed to
    // Take_Candidate. Without alternative groups and imperfections n load cases give 2^n cases per
    // pass, so 10 load cases and 3 leading actions make 3 * 1024 = 3072. The passes share one list
    // of kept collectives, so equal ones from different leading actions are kept once.
    auto& g = Lkom_Gen_State();
    const auto& einw = Comb_List_State().Comb_Einw_List.entries;
    if (g.superpos_rule == 2) {
        if (g.main_combs) {
            for (int more = Next_Lkom_Combination(1); more && !run.stop; more = Next_Lkom_Combination(0)) {
                if (!Count_Case(run)) break;
                if (Admit_Modes(true) && (!run.any_grouping || Check_Lkom_Groups())) Take_Candidate(run, 0);
            }
        }
        for (std::size_t a = 0; a < einw.size() && !run.stop; ++a) {
            if (!g.einw[a].lead) continue;
            for (int more = Next_Lkom_Combination(1); more && !run.stop; more = Next_Lkom_Combination(0)) {
                if (!Count_Case(run)) break;
                if (!Admit_Modes(true)) continue;
                // In the pass of action a no other action with a category above 1 may act
                // unfavourably.
                bool other_unfavourable = false;
                for (std::size_t i = 0; i < g.lf.size() && !other_unfavourable; ++i) {
                    const int la = Lf_List()[i].action;
                    if (g.lf[i].state == 2 && la != static_cast<int>(a) && la >= 0 &&
                        einw[static_cast<std::size_t>(la)].category > 1)
                        other_unfavourable = true;
                }
                // The other actions with a category above 1 stand favourable here. Were they part
                // of the grouping test, a grouping that joins one of them with action a would fail
                // as soon as a is unfavourable.
                if (other_unfavourable || !Groups_Uniform(static_cast<int>(a))) continue;
                // The 1 selects psi_dom in Fill_Candidate_Rows; it is not the index of the action.
                Take_Candidate(run, 1);
            }
        }
    } else if (g.superpos_rule == 3) {
        for (int more = Next_Lkom_Combination(1); more && !run.stop; more = Next_Lkom_Combination(0)) {
            if (!Count_Case(run)) break;
            if (Admit_Modes(true) && (!run.any_grouping || Check_Lkom_Groups())) Take_Candidate(run, 0);
        }
    } else {
        std::vector<int> leads;
        for (std::size_t a = 0; a < einw.size(); ++a)
            if (g.einw[a].lead && einw[a].category != 1) leads.push_back(static_cast<int>(a));
        // With permanent actions alone, or with no lead marked, nothing is left to lead. Each
        // action then leads in turn, so such a model still gets its collectives.
        if (leads.empty())
            for (std::size_t a = 0; a < einw.size(); ++a) leads.push_back(static_cast<int>(a));
        for (int j : leads) {
            for (int more = Next_Lkom_Combination(1); more && !run.stop; more = Next_Lkom_Combination(0)) {
                if (!Count_Case(run)) break;
                if (!Admit_Modes(true) || (run.any_grouping && !Check_Lkom_Groups())) continue;
                // Without this option a case is also taken when its leading action is favourable
                // throughout.
                if (g.lead_unfav && !Lead_Has_Unfavourable(j)) continue;
                Take_Candidate(run, j);
            }
            if (run.stop) break;
        }
    }
}

}  // namespace

LkomGenState& Lkom_Gen_State() {
    static LkomGenState s;
    return s;
}

int Lkom_Max_Generated() { return Lkom_Limits().max_generated; }

Nchw& Generated_Lkom_Nchw() {
    // One object for the whole process: generated collectives name it as their owner, so its
    // address must not change.
    static Nchw n = [] {
        Nchw c;
        c.name = Pad("<automatisch generiert>", NCHW_NAME_WIDTH);
        c.number = 0;
        c.active = 1;
        return c;
    }();
    return n;
}

void Reset_Lkom_Generation() {
    // Replacing the state first also drops Nchw_Current_Lkom, which may point to a collective
    // freed by the next statement.
    Lkom_Gen_State() = LkomGenState{};
    Generated_Lkom_Nchw().lkoms.clear();
    Generated_Lkom_Nchw().type = nullptr;
}

// ---------------------------------------------------------------- state and rules

void Select_Generation_Nchw() {
    auto& list = Nchw_List();
    Nchw& pseudo = Generated_Lkom_Nchw();
    const Nchw* check = nullptr;
    if (!list.empty()) {
        const int i = Lkom_Gen_State().check_index;
        // An index outside the list falls back to the first check. Without checks the type stays
        // null, and the records then get 0 for the defaults they take from it.
        check = (i >= 0 && i < static_cast<int>(list.size())) ? list[static_cast<std::size_t>(i)].get()
                                                              : list.front().get();
    }
    pseudo.type = check ? check->type : nullptr;
    Lkom_Gen_State().Comb_List_Imperf_Mode = Lkom_Imperfection_Mode(pseudo.type);
    // Frees the collectives of the last run, so pointers to them must not be used after this call.
    pseudo.lkoms.clear();
}

void Load_Generation_Rule(const NchwLkomGenRule* rule) {
    auto& g = Lkom_Gen_State();
    Size_States();
    const auto& einw = Comb_List_State().Comb_Einw_List.entries;
    // Defaults for whatever the rule does not mention: actions of category 2 or 4 lead, and the
    // groupings start with mode 3. With a null rule these stand, while the superposition rule and
    // the combination kinds keep their present values.
    for (std::size_t a = 0; a < einw.size(); ++a) g.einw[a].lead = (einw[a].category == 2 || einw[a].category == 4);
    for (GenLf& l : g.lf) l = GenLf{};
    for (GenImperf& m : g.imperf) m = GenImperf{};
    g.grouping_mode.fill(3);
    if (!rule) return;
    auto index_of = [](const auto& entries, int number) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].number == number) return static_cast<int>(i);
        return -1;
    };
    // Entries are found by number and not by place, so a rule still fits after load cases were
    // deleted or reordered; an entry whose number is gone is passed over. Kind 1 is an action with
    // its lead mark in mode, kind 2 a load case and kind 3 an imperfection.
    for (const GenRuleEntry& e : rule->entries) {
        if (e.kind == 2) {
            const int i = index_of(Comb_List_State().Comb_Lf_List.entries, e.number);
            if (i >= 0) g.lf[static_cast<std::size_t>(i)] = GenLf{e.mode, e.grouping, 1};
        } else if (e.kind == 3) {
            const int i = index_of(Comb_List_State().Comb_Imperf_List.entries, e.number);
            if (i >= 0) g.imperf[static_cast<std::size_t>(i)] = GenImperf{e.mode, e.grouping, 1, 1};
        } else if (e.kind == 1) {
            const int i = index_of(einw, e.number);
            if (i >= 0) g.einw[static_cast<std::size_t>(i)].lead = e.mode;
        }
    }
    // A grouping takes the mode of its last member.
    for (const GenLf& l : g.lf)
        if (l.grouping >= 1 && l.grouping <= LKOM_GEN_GROUPINGS) g.grouping_mode[static_cast<std::size_t>(l.grouping - 1)] = l.mode;
    for (const GenImperf& m : g.imperf)
        if (m.grouping >= 1 && m.grouping <= LKOM_GEN_GROUPINGS) g.grouping_mode[static_cast<std::size_t>(m.grouping - 1)] = m.mode;
    // A negative index becomes 0, which selects the first check.
    g.check_index = rule->owner ? std::max(0, Get_Nchw_Index(rule->owner)) : 0;
    g.superpos_rule = rule->superpos_rule;
    g.comb_type = rule->comb_type;
    g.comb_variant = rule->comb_variant;
    Copy_Generation_Options(g, *rule);
}

void Build_Comb_Choice_Lists() {
    auto& g = Lkom_Gen_State();
    Size_States();
    auto rows = [](const auto& entries) {
        std::vector<CombFactorRow> out;
        for (const auto& e : entries) {
            CombFactorRow r;
            r.number = e.number;
            r.name = e.text.substr(0, 31);
            out.push_back(r);
        }
        return out;
    };
    // Rows stand at the same index as their list entries, on which Get_Lf_Factors and
    // Set_Standard_Generation rely. Only number and name are filled in here; the factors come with
    // Apply_Generation_Rule or Set_Standard_Generation, which therefore have to follow before a
    // run.
    g.lf_rows = rows(Comb_List_State().Comb_Lf_List.entries);
    g.einw_rows = rows(Comb_List_State().Comb_Einw_List.entries);
    g.imperf_rows = rows(Comb_List_State().Comb_Imperf_List.entries);
    g.has_accidental = g.has_seismic = 0;
    for (const CombEinw& e : Comb_List_State().Comb_Einw_List.entries) {
        if (e.category == COMB_CATEGORY_ACCIDENTAL) g.has_accidental = 1;
        if (e.category == COMB_CATEGORY_EARTHQUAKE) g.has_seismic = 1;
    }
}

void Apply_Generation_Rule(const NchwLkomGenRule* rule) {
    auto& g = Lkom_Gen_State();
    if (!rule) return;
    // factor_option has two meanings: the situation when the factors are the standard ones (mode
    // 1), the factor basis when they are the rule's own (mode 2). Load_Generation_Rule has to come
    // first, because the standard factors depend on the check index and the combination kinds it
    // sets.
    g.factor_mode = rule->factor_mode == 1 ? 1 : 2;
    if (g.factor_mode == 1) {
        g.situation = rule->factor_option;
        g.factor_basis = 1;
        // A rule can outlast the action its situation needs. Without an accidental or a seismic
        // action the situation returns to 0.
        if ((g.situation == 1 && !g.has_accidental) || (g.situation == 2 && !g.has_seismic)) g.situation = 0;
        Set_Standard_Generation();
        return;
    }
    g.factor_basis = rule->factor_option;
    g.situation = 0;
    auto take = [](std::vector<CombFactorRow>& rows, const std::vector<GenRuleFactorRow>& stored) {
        for (CombFactorRow& r : rows) {
            // Emptied before the search: a load case that the stored rows do not know stays
            // invalid, and with its own row as the basis Get_Lf_Factors answers 0 for it.
            r.valid = 0;
            r.psi_dom = r.psi_sub = r.gamma_sup = r.gamma_inf = 0;
            for (const GenRuleFactorRow& s : stored)
                if (s.number == r.number) {
                    r.valid = s.valid;
                    r.psi_dom = s.psi_dom;
                    r.psi_sub = s.psi_sub;
                    r.gamma_sup = s.gamma_sup;
                    r.gamma_inf = s.gamma_inf;
                    break;
                }
        }
    };
    take(g.lf_rows, rule->lf_rows);
    take(g.einw_rows, rule->einw_rows);
    take(g.imperf_rows, rule->imperf_rows);
}

void Set_Standard_Generation() {
    auto& g = Lkom_Gen_State();
    const auto& list = Nchw_List();
    const Nchw* check = nullptr;
    if (!list.empty()) {
        const int i = g.check_index;
        check = (i >= 0 && i < static_cast<int>(list.size())) ? list[static_cast<std::size_t>(i)].get()
                                                              : list.front().get();
    }
    const int r = Rule_Bit(g.superpos_rule), k = Kind_Bit(g.comb_type), v = Kind_Bit(g.comb_variant);
    // charFactor applies to rule 3 alone: a charFactor of 1.4 turns a gamma_sup of 1.0 into 1.4.
    // Under the other rules m is 1 and changes nothing.
    const double m = (r == 8 && check && check->type) ? check->type->charFactor : 1.0;
    auto& einw = Comb_List_State().Comb_Einw_List.entries;
    const int type_id = check && check->type ? check->type->id : 0;
    const bool excluded = type_id == 71 || type_id == 72 || type_id == 81 || type_id == 82 || type_id == 124;
    // Categories below 99 take part in each situation. Category 99 joins in situation 1 and
    // category 100 in situation 2, but not for the check types excluded above.
    auto takes_part = [&](int cat) {
        if (g.situation == 1) return cat < 99 || (cat == 99 && !excluded);
        if (g.situation == 2) return cat < 99 || (cat == 100 && !excluded);
        return cat < 99;
    };
    // The factor function reads the selection marks of the actions: for the
    // call they mark the actions taking part in the situation, afterwards
    // they are what they were.
    std::vector<CombFactorRow> rows;
    {
        std::vector<int> marks;
        for (CombEinw& e : einw) {
            marks.push_back(e.selected);
            e.selected = takes_part(e.category) ? 1 : 0;
        }
        rows = Standard_Lkom_Factors(check, r, k, v);
        for (std::size_t a = 0; a < einw.size(); ++a) einw[a].selected = marks[a];
    }
    // A row stays invalid when its action is left out of the situation or the standard factors
    // have no entry for its number.
    for (std::size_t a = 0; a < g.einw_rows.size() && a < einw.size(); ++a) {
        CombFactorRow& row = g.einw_rows[a];
        row.valid = 0;
        row.psi_dom = row.psi_sub = row.gamma_sup = row.gamma_inf = 0;
        const int cat = einw[a].category;
        if (!takes_part(cat)) continue;
        for (const CombFactorRow& s : rows)
            if (s.number == row.number) {
                row.valid = 1;
                row.psi_dom = s.psi_dom;
                row.psi_sub = s.psi_sub;
                row.gamma_sup = s.gamma_sup * m;
                row.gamma_inf = s.gamma_inf * m;
                // Replaces the standard factor of a restraint action. Rule 0 has the bit 1, so m
                // is 1 here and gamma_sup becomes 1.5.
                if (g.superpos_rule == 0 && g.comb_type == 0 && g.situation == 0 && g.Comb_List_Imperf_Mode == 2 &&
                    cat == COMB_CATEGORY_RESTRAINT)
                    row.gamma_sup = 1.5 * m;
                break;
            }
    }
    const auto& lfs = Lf_List();
    // Each load case copies the row of its action, so a table by load case starts from the same
    // values. With the basis 1 set below, Get_Lf_Factors reads the actions' rows; these copies
    // count once the basis is another one.
    for (std::size_t i = 0; i < g.lf_rows.size() && i < lfs.size(); ++i) {
        const int a = lfs[i].action;
        CombFactorRow& row = g.lf_rows[i];
        if (a >= 0 && a < static_cast<int>(g.einw_rows.size())) {
            const CombFactorRow& e = g.einw_rows[static_cast<std::size_t>(a)];
            row.valid = e.valid;
            row.psi_dom = e.psi_dom;
            row.psi_sub = e.psi_sub;
            row.gamma_sup = e.gamma_sup;
            row.gamma_inf = e.gamma_inf;
        }
    }
    g.factor_basis = 1;
    for (CombFactorRow& row : g.imperf_rows) {
        // With 1.0 as factor the sign alone decides: an imperfection enters a collective with 1 or
        // -1.
        row.valid = 1;
        row.psi_dom = row.psi_sub = row.gamma_sup = row.gamma_inf = 1.0;
    }
}

void Get_Lf_Factors(int index, double* dom, double* sub, double* sup, double* inf) {
    const auto& g = Lkom_Gen_State();
    *dom = *sub = *sup = *inf = 0.0;
    if (index < 0 || index >= static_cast<int>(g.lf_rows.size()) || index >= static_cast<int>(Lf_List().size()))
        return;
    const CombFactorRow* row = nullptr;
    // Basis 1 takes the row of the load case's action, another basis the load case's own row. When
    // no valid row is found the four results stay 0, and the load case then gets no row in a
    // collective.
    if (g.factor_basis == 1) {
        const int a = Lf_List()[static_cast<std::size_t>(index)].action;
        if (a >= 0 && a < static_cast<int>(g.einw_rows.size())) row = &g.einw_rows[static_cast<std::size_t>(a)];
    } else {
        row = &g.lf_rows[static_cast<std::size_t>(index)];
    }
    if (!row || !row->valid) return;
    *dom = row->psi_dom;
    *sub = row->psi_sub;
    *sup = row->gamma_sup;
    *inf = row->gamma_inf;
}

int Report_Missing_Factor_Rows() {
    const auto& g = Lkom_Gen_State();
    int missing = 0;
    for (std::size_t i = 0; i < g.lf.size() && i < Lf_List().size(); ++i) {
        double d, s, u, f;
        Get_Lf_Factors(static_cast<int>(i), &d, &s, &u, &f);
        // Read from the row itself, since a valid row may hold zeros and the factors alone would
        // not tell it from a missing one.
        bool valid = false;
        if (g.factor_basis == 1) {
            const int a = Lf_List()[i].action;
            valid = a >= 0 && a < static_cast<int>(g.einw_rows.size()) && g.einw_rows[static_cast<std::size_t>(a)].valid;
        } else {
            valid = i < g.lf_rows.size() && g.lf_rows[i].valid;
        }
        if (valid) continue;
        ++missing;
        char buf[120];
        std::snprintf(buf, sizeof buf, "Lastfall %d: keine Beiwerte definiert, er fehlt in allen Lastkollektiven",
                      Lf_List()[i].number);
        Report(buf);
    }
    return missing;
}

void Store_Rule_Factor_Rows(NchwLkomGenRule* rule) {
    if (!rule) return;
    const auto& g = Lkom_Gen_State();
    rule->lf_rows.clear();
    rule->einw_rows.clear();
    rule->imperf_rows.clear();
    rule->factor_mode = g.factor_mode;
    // Standard factors are computed again from the situation when the rule is applied, so no rows
    // are stored for them. A rule's own factors have no other source and are stored in full,
    // invalid rows included.
    if (g.factor_mode == 1) {
        rule->factor_option = g.situation;
        return;
    }
    rule->factor_option = g.factor_basis;
    auto copy = [](const std::vector<CombFactorRow>& rows, std::vector<GenRuleFactorRow>& out) {
        for (const CombFactorRow& r : rows)
            out.push_back(GenRuleFactorRow{r.number, r.valid, r.psi_dom, r.psi_sub, r.gamma_sup, r.gamma_inf});
    };
    copy(g.lf_rows, rule->lf_rows);
    copy(g.einw_rows, rule->einw_rows);
    copy(g.imperf_rows, rule->imperf_rows);
}

NchwLkomGenRule* Store_Generation_Rule(Nchw* check, NchwLkomGenRule* rule) {
    auto& g = Lkom_Gen_State();
    if (!rule) {
        if (!check) return nullptr;
        // Taken before the new rule is made, so that rule's own number cannot enter the maximum.
        const int number = Max_Lkom_Gen_Rule_Number(check) + 1;
        rule = New_Lkom_Gen_Rule(check);
        if (!rule) return nullptr;
        rule->number = number;
        char buf[48];
        std::snprintf(buf, sizeof buf, "Generierungsvorschrift %d", number);
        rule->name = Pad(buf, NCHW_RULE_NAME_WIDTH);
    }
    const int n = g.N_GENERATED_LKOMS_EXIST;
    // The minus sign marks a run that was cut off at the limit: 501 collectives at a limit of 500
    // are stored as -501.
    rule->n_collectives = n > Lkom_Max_Generated() ? -n : n;
    rule->superpos_rule = g.superpos_rule;
    rule->comb_type = g.comb_type;
    rule->comb_variant = g.comb_variant;
    Copy_Generation_Options(*rule, g);
    if (check) rule->owner = check;
    // Rebuilt from the present lists, so entries of deleted load cases vanish. The kinds 1, 2 and
    // 3 are those Load_Generation_Rule reads. Where a state vector is shorter than its list, the
    // default state is stored.
    rule->entries.clear();
    const auto& l = Comb_List_State();
    for (std::size_t a = 0; a < l.Comb_Einw_List.entries.size(); ++a)
        rule->entries.push_back(
            GenRuleEntry{1, l.Comb_Einw_List.entries[a].number, a < g.einw.size() ? g.einw[a].lead : 0, 0});
    for (std::size_t i = 0; i < l.Comb_Lf_List.entries.size(); ++i) {
        const GenLf s = i < g.lf.size() ? g.lf[i] : GenLf{};
        rule->entries.push_back(GenRuleEntry{2, l.Comb_Lf_List.entries[i].number, s.mode, s.grouping});
    }
    for (std::size_t i = 0; i < l.Comb_Imperf_List.entries.size(); ++i) {
        const GenImperf s = i < g.imperf.size() ? g.imperf[i] : GenImperf{};
        rule->entries.push_back(GenRuleEntry{3, l.Comb_Imperf_List.entries[i].number, s.mode, s.grouping});
    }
    Store_Rule_Factor_Rows(rule);
    return rule;
}

NchwLkomGenRule* New_Standard_Gen_Rule(Nchw* check) {
    if (!check) return nullptr;
    NchwLkomGenRule* rule = New_Lkom_Gen_Rule(check);
    if (!rule) return nullptr;
    rule->number = 1;
    rule->name = Pad("Standardgenerierungsvorschrift", NCHW_RULE_NAME_WIDTH);
    rule->n_collectives = 0;
    // The settings follow from bit words as for every rule made from them:
    // the check type's standard superposition rule, kind of check and
    // combination, and the five presets of new standard rules as option bits.
    const NchwType* type = check->type;
    const NchwGeneratorState& preset = Nchw_Generator_State();
    LkomGenRuleSource source;
    source.situation_bits = type ? type->stdRule : 0;
    source.bit_word_a = type ? type->stdCheckKind : 0;
    source.bit_word_b = type ? type->stdCombination : 0;
    // Bits 4 and 16 are set when their preset is off, the other three when it is on. With the five
    // presets at 0 the word is 4 + 16 = 20, with the five set it is 1 + 2 + 8 = 11.
    source.option_bits = (preset.default_without_imperf ? 1 : 0) | (preset.default_several_imperf ? 2 : 0) |
                         (preset.default_lead_unfav ? 0 : 4) | (preset.default_both_signs ? 8 : 0) |
                         (preset.default_main_combs ? 0 : 16);
    const std::array<int, 8> s = LkomGen_Settings_Of_Source(source);
    rule->superpos_rule = s[0];
    rule->comb_type = s[1];
    rule->comb_variant = s[2];
    rule->without_imperf = s[3];
    rule->several_imperf = s[4];
    rule->imperf_both_signs = s[5];
    rule->lead_unfav = s[6];
    rule->main_combs = s[7];
    // Under DIN 1055-100 for the ultimate limit state the variant is the
    // checks' γ(G) variant, as the generation dialog presets it; a type
    // without a standard combination (the ultimate types) keeps variant 0.
    if (rule->superpos_rule == 0 && rule->comb_type == 0)
        rule->comb_variant = Lkom_Gen_Type_Presets(type, LkomGenChoice{}, true).variant;
    else if (source.bit_word_b == 0)
        rule->comb_variant = 0;
    const auto& l = Comb_List_State();
    // The same actions lead as in the defaults of Load_Generation_Rule. Load cases and
    // imperfections get mode 3 and grouping 0, which neither fixes a state nor ties members
    // together.
    for (const CombEinw& e : l.Comb_Einw_List.entries)
        rule->entries.push_back(GenRuleEntry{1, e.number, (e.category == 2 || e.category == 4) ? 1 : 0, 0});
    for (const CombLf& e : l.Comb_Lf_List.entries) rule->entries.push_back(GenRuleEntry{2, e.number, 3, 0});
    for (const CombImperf& e : l.Comb_Imperf_List.entries) rule->entries.push_back(GenRuleEntry{3, e.number, 3, 0});
    // Mode 1 with option 0 means standard factors in situation 0, so the rule needs no factor
    // rows.
    rule->factor_mode = 1;
    rule->factor_option = 0;
    return rule;
}

// ---------------------------------------------------------------- engine

int Next_Lkom_Combination(int start) {
    // Counts like an odometer: the load cases turn fastest, then the alternative groups, then the
    // signs and last the subset of imperfections. A digit that has run through returns to its
    // start and carries into the next; 0 tells that the last one has run through. A pass must
    // begin with a nonzero start, which sizes the states and sets the first case.
    auto& g = Lkom_Gen_State();
    if (start) {
        Size_States();
        g.n_alt_groups = std::clamp(Comb_List_State().Comb_Group_Count, 0, LKOM_GEN_MAX_ALT_GROUPS);
        for (GenImperf& m : g.imperf) {
            m.on = 1;
            m.sign = 1;
        }
        Setup_Groups();
        return 1;
    }
    // 1. load cases, the first one the lowest digit
    for (std::size_t i = 0; i < g.lf.size(); ++i) {
        // A binary count over the load cases at 1 or 2; those at 0 or below are passed over. Three
        // free load cases go 1 1 1, 2 1 1, 1 2 1, 2 2 1, 1 1 2 and on to 2 2 2, eight cases in
        // all.
        if (g.lf[i].state == 1) {
            g.lf[i].state = 2;
            for (std::size_t k = 0; k < i; ++k)
                if (g.lf[k].state == 2) g.lf[k].state = 1;
            return 1;
        }
    }
    // Suppressed load cases return to 1 as well and are marked again by Apply_Suppression further
    // down. State 0 is left alone, because it marks the members of a group that are not active.
    for (GenLf& l : g.lf)
        if (l.state != 0) l.state = 1;
    // 3. alternative groups, group 1 first
    for (int k = 1; k <= g.n_alt_groups; ++k) {
        if (g.alt_count[k] == 0) continue;
        // Switches the active member off and the next one on. A group of three goes from member 1
        // to 2 to 3; then it is put back to member 1 and the loop carries into the next group. The
        // suppression is renewed because a member may be a folder whose load cases now join or
        // leave.
        if (g.alt_active[k] < g.alt_count[k]) {
            Set_Member(k, g.alt_active[k], 0);
            Set_Member(k, g.alt_active[k] + 1, 1);
            ++g.alt_active[k];
            Apply_Suppression();
            return 1;
        }
        for (int m = 1; m <= g.alt_count[k]; ++m) Set_Member(k, m, m == 1 ? 1 : 0);
        g.alt_active[k] = 1;
    }
    Apply_Suppression();
    if (g.Comb_List_Imperf_Mode != 2) return 0;
    // 6. signs of the imperfections that are on
    if (g.imperf_both_signs) {
        // Counts through the signs of the imperfections that are on, the first one fastest.
        // Setup_Groups then puts load cases and groups back to their start, so each sign pattern
        // meets all of their cases.
        for (std::size_t i = 0; i < g.imperf.size(); ++i) {
            if (g.imperf[i].on == 2 && g.imperf[i].sign == 1) {
                g.imperf[i].sign = -1;
                for (std::size_t k = 0; k < i; ++k)
                    if (g.imperf[k].on == 2) g.imperf[k].sign = 1;
                Setup_Groups();
                return 1;
            }
        }
        // The next subset has to begin with positive signs, or some of its sign patterns would be
        // passed over.
        for (GenImperf& m : g.imperf) m.sign = 1;
    }
    // 7. the next subset of imperfections
    for (std::size_t i = 0; i < g.imperf.size(); ++i) {
        // Counts through the subsets with off as 1 and on as 2. Two imperfections A and B with
        // both signs give nine patterns: none, A+, A-, B+, B-, A+B+, A-B+, A+B- and A-B-.
        if (g.imperf[i].on == 1) {
            g.imperf[i].on = 2;
            g.imperf[i].sign = 1;
            for (std::size_t k = 0; k < i; ++k) g.imperf[k].on = 1;
            Setup_Groups();
            return 1;
        }
    }
    // The imperfections are left as the last subset had them, so the states are no valid beginning
    // for another pass.
    return 0;
}

int Check_Lkom_Groups() { return Groups_Uniform(-1) ? 1 : 0; }

int Compare_Lkom_Nodes(const NchwLkom& a, const NchwLkom& b) { return Compare_Rows(View(a), View(b)); }

namespace {

int Run_Generation(bool leading_actions_only) {
    auto& g = Lkom_Gen_State();
    (void)leading_actions_only;
    // Has to come first: it sets the check type and the imperfection mode that the run reads, and
    // empties the list in which duplicates are looked for.
    Select_Generation_Nchw();
    Size_States();
    g.Nchw_Current_Lkom = nullptr;
    g.cases = 0;
    g.cancelled = 0;
    RunContext run;
    run.type = Generated_Lkom_Nchw().type;
    run.prepare();
    // Rules 0 and 1 run once per leading action, so without actions there is no pass to run.
    if (g.superpos_rule != 2 && g.superpos_rule != 3 && Comb_List_State().Comb_Einw_List.entries.empty()) {
        g.N_GENERATED_LKOMS_EXIST = 0;
        return 0;
    }
    Run_Scheme(run);
    g.Nchw_Current_Lkom = nullptr;
    g.N_GENERATED_LKOMS_EXIST = run.kept;
    return run.kept;
}

}  // namespace

int Run_Lkom_Generation() { return Run_Generation(true); }

void Do_Generate_Lkoms() {
    auto& g = Lkom_Gen_State();
    // Switched on again for each generation, because Admit_Candidate turns it off when the node
    // limit is reached.
    g.use_tree = 1;
    const int without = g.without_imperf;
    // Without imperfections their count is 0 in each case, and under imperfection mode 2
    // Admit_Modes would reject them all unless without_imperf is set. The former value is put back
    // after the run, so a rule stored later keeps the chosen setting.
    if (Comb_List_State().Comb_Imperf_List.entries.empty()) g.without_imperf = 1;
    g.millions = 0;
    g.progress_text.clear();
    if (g.editor_open)
        g.progress_box = g.progress_x > 0 ? Open_Progress_Bar(g.progress_x, g.progress_y, 477, 0)
                                          : Open_Progress_Bar(NPIXEL_X / 2 - 100, NPIXEL_Y / 2 - 4, 200, 1);
    // DIN 18800 and characteristic combinations have their own passes; the
    // other rules enumerate per leading action.
    if (g.superpos_rule == 2 || g.superpos_rule == 3)
        Run_Generation(false);
    else
        Run_Lkom_Generation();
    g.without_imperf = without;
    // Leaves each action marked as leading. Callers that still need their own marks use
    // Generate_Lkoms_Keep_Leads.
    for (GenEinw& e : g.einw) e.lead = 1;
    if (!g.progress_text.empty()) Draw_Progress_Text("");  // erased; the text stays known
    if (g.progress_box >= 0) Close_Progress_Bar(g.progress_box);
    g.progress_box = -1;
}

void Generate_Lkoms_Keep_Leads() {
    // Sized before saving, so the saved marks cover the whole action list.
    Size_States();
    std::vector<int> saved;
    for (const GenEinw& e : Lkom_Gen_State().einw) saved.push_back(e.lead);
    Do_Generate_Lkoms();
    std::vector<GenEinw>& einw = Lkom_Gen_State().einw;
    for (std::size_t i = 0; i < saved.size() && i < einw.size(); ++i) einw[i].lead = saved[i];
}

// ---------------------------------------------------------------- predicates and sorts

namespace {

int Has_Category(const NchwLkom* lkom, int category) {
    if (!lkom) return 0;
    const auto& einw = Comb_List_State().Comb_Einw_List.entries;
    for (const NchwLkomRow& r : lkom->rows) {
        // Negative numbers are imperfections, which belong to no action. For the others the way
        // goes from the row's number to the load case and on to the category of its action.
        if (r.number <= 0) continue;
        for (const CombLf& lf : Lf_List())
            if (lf.number == r.number && lf.action >= 0 && lf.action < static_cast<int>(einw.size()) &&
                einw[static_cast<std::size_t>(lf.action)].category == category)
                return 1;
    }
    return 0;
}

template <class T>
void Sort_By_Number(std::vector<std::unique_ptr<T>>& list) {
    // Swaps entry p with the first later one that has a smaller number and starts again at the
    // front; p moves on when there is none. 3 1 2 becomes 1 3 2 and then 1 2 3. Each swap brings a
    // smaller number forward, so the loop ends, and an empty list or a single entry is left as it
    // is.
    std::size_t p = 0;
    while (p + 1 < list.size()) {
        std::size_t s = p + 1;
        while (s < list.size() && !(list[s]->number < list[p]->number)) ++s;
        if (s < list.size()) {
            std::swap(list[p], list[s]);
            p = 0;
        } else {
            ++p;
        }
    }
}

}  // namespace

int Lkom_Has_Accidental(const NchwLkom* lkom) { return Has_Category(lkom, COMB_CATEGORY_ACCIDENTAL); }
int Lkom_Has_Seismic(const NchwLkom* lkom) { return Has_Category(lkom, COMB_CATEGORY_EARTHQUAKE); }

// The lists hold unique_ptr, so sorting moves the pointers and not the records. Pointers to a
// check, rule or collective stay valid, while an index such as check_index may afterwards mean
// another check.
void Sort_Nchw_List() { Sort_By_Number(Nchw_List()); }
void Sort_Nchw_Extr_List(Nchw* check) {
    if (check) Sort_By_Number(check->extrs);
}
void Sort_Nchw_Lkom_List(Nchw* check) {
    if (check) Sort_By_Number(check->lkoms);
}
void Sort_Nchw_Gen_List(Nchw* check) {
    if (check) Sort_By_Number(check->gens);
}
