#pragma once
// Generation of load collectives: every admissible combination of the load
// cases' favourable and unfavourable states, of the active members of
// alternative groups and of the imperfections with their signs, for one
// design check, as load collectives "LK %d (auto)" with the combination and
// partial factors of each load case; equal collectives are kept once.
//
// Superposition rules: 0 DIN 1055-100 and 1 Eurocode run once per leading
// action (DIN EN 1990 (6.10), (6.14b), (6.15b), (6.16b) by their factors),
// 2 DIN 18800 main and secondary combinations, 3 characteristic in one pass.
//
// The generator works on the combination selection lists (actions, folders,
// load cases, imperfections) and on the checks editor's records: the
// collectives it makes are NchwLkom records of the pseudo check
// Generated_Lkom_Nchw, and a generation rule is an NchwLkomGenRule.
//
// The enumeration order is part of the interface: the numbers and names of
// the collectives, and which of two equal collectives is kept, follow it.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "checkset/nchw_model.h"
#include "checkset/xnchw_block.h"

// One row of factors per load case, action or imperfection.
struct CombFactorRow {
    int number = 0;
    int valid = 0;
    std::string name;
    double psi_dom = 0, psi_sub = 0, gamma_sup = 0, gamma_inf = 0;
};

// Per-entry state of a run beside the selection lists.
struct GenEinw {
    int lead = 0;  // may lead (standard generation)
};
struct GenLf {
    int mode = 3;      // 1 always favourable, 2 always unfavourable, 3 both
    int grouping = 0;  // 1..9, 0 none
    int state = 1;     // 1 favourable, 2 unfavourable, 0 inactive member, < 0 suppressed
};
struct GenImperf {
    int mode = 3;      // 1 always off, 2 always on, 3 both
    int grouping = 0;
    int on = 1;        // 1 off, 2 on
    int sign = 1;
};
struct GenFolder {
    int active = 1;
};

inline constexpr int LKOM_GEN_GROUPINGS = 9;
inline constexpr int LKOM_GEN_MAX_ALT_GROUPS = 250;
inline constexpr long long LKOM_GEN_POLL_MASK = (1LL << 16) - 1;

struct LkomGenState {
    // settings
    int check_index = 0;
    int superpos_rule = 0;  // 0 DIN 1055-100, 1 Eurocode, 2 DIN 18800, 3 characteristic
    int comb_type = 0;      // 0 ultimate, 1 serviceability
    int comb_variant = 0;
    int main_combs = 0;
    int lead_unfav = 0;
    int without_imperf = 0;
    int several_imperf = 0;
    int imperf_both_signs = 0;
    int factor_mode = 1;   // 1 standard, 2 user-defined
    int factor_basis = 1;  // 1 per action, 2 per load case
    int situation = 0;     // 0 persistent/transient, 1 accidental, 2 seismic
    int has_accidental = 0, has_seismic = 0;
    // Whether the check type combines imperfections (2 = yes).
    int Comb_List_Imperf_Mode = 0;
    // factor rows
    std::vector<CombFactorRow> lf_rows, einw_rows, imperf_rows;
    // per-entry states, parallel to the selection lists
    std::vector<GenEinw> einw;
    std::vector<GenLf> lf;
    std::vector<GenImperf> imperf;
    std::vector<GenFolder> folder;
    std::array<int, LKOM_GEN_GROUPINGS> grouping_mode{3, 3, 3, 3, 3, 3, 3, 3, 3};
    // enumeration counters
    int n_alt_groups = 0;
    std::array<int, LKOM_GEN_MAX_ALT_GROUPS + 1> alt_active{}, alt_count{};
    // results
    int N_GENERATED_LKOMS_EXIST = 0;
    NchwLkom* Nchw_Current_Lkom = nullptr;
    long long cases = 0;  // cases examined by the last run
    int cancelled = 0;    // the last run ended early (Esc or case budget)
    // duplicates: the ordered set (tree) or the linear test
    int use_tree = 1;
    // cancellation: polled every 2^16 cases (without a test of the caller's,
    // an Esc waiting in the keyboard queue ends a run by leading actions);
    // a positive case budget ends a
    // run like Esc (batch runs), with a protocol line
    std::function<bool()> cancel;
    long long case_budget = 0;
    // Progress while the checks editor's sheet is open (the generation
    // dialog sets editor_open and the bar's place; progress_x ≤ 0 centres a
    // framed bar on the screen): the bar, and above it, at every full
    // million cases of a run by leading actions, the text "%d Millionen
    // Fälle untersucht …" (code page 850; the one drawn last is kept).
    int editor_open = 0;
    int progress_x = -1, progress_y = 0;
    int progress_box = -1;
    int millions = 0;
    std::string progress_text;
    // Test seam: the tree takes no more nodes than this (0 = no limit); a
    // node that cannot be made sends the run to the linear test.
    std::size_t tree_node_limit = 0;
};
LkomGenState& Lkom_Gen_State();
// The limits of a run (Set_Lkom_Limits, Get_Lkom_Limits) and the presets of
// new standard rules (Set_Gen_Rule_Defaults) live with the checks editor's
// generator settings (Nchw_Generator_State): a run stops once it has kept
// more than the second limit.
int Lkom_Max_Generated();
// The pseudo check that receives the collectives of a run; never in the list.
Nchw& Generated_Lkom_Nchw();
void Reset_Lkom_Generation();


// ---- state and rules
// The five option flags of a generation, between the records that carry
// them (the generator's state, a rule, the dialog's choices).
template <class To, class From>
void Copy_Generation_Options(To& to, const From& from) {
    to.without_imperf = from.without_imperf;
    to.several_imperf = from.several_imperf;
    to.imperf_both_signs = from.imperf_both_signs;
    to.lead_unfav = from.lead_unfav;
    to.main_combs = from.main_combs;
}
void Select_Generation_Nchw();
// Sizes the per-entry states to the selection lists and loads a rule's
// modes, groupings, leading flags and settings (a null rule: defaults only).
void Load_Generation_Rule(const NchwLkomGenRule* rule);
void Build_Comb_Choice_Lists();
void Apply_Generation_Rule(const NchwLkomGenRule* rule);
void Set_Standard_Generation();
void Get_Lf_Factors(int index, double* dom, double* sub, double* sup, double* inf);
NchwLkomGenRule* Store_Generation_Rule(Nchw* check, NchwLkomGenRule* rule);
void Store_Rule_Factor_Rows(NchwLkomGenRule* rule);
NchwLkomGenRule* New_Standard_Gen_Rule(Nchw* check);
// Load cases whose factors are missing (no valid row): reported, never
// silently left out. Returns their count.
int Report_Missing_Factor_Rows();

// ---- predicates and sorts of the checks editor's lists
// 1 when a row of the collective is a load case of an accidental (99), or
// earthquake (100), action of the selection lists; imperfections never are.
int Lkom_Has_Accidental(const NchwLkom* lkom);
int Lkom_Has_Seismic(const NchwLkom* lkom);
// Ascending by number: the first later node with a strictly smaller number
// swaps places with the node looked at, and the walk starts again at the
// head (nodes of equal numbers may change their order).
void Sort_Nchw_List();
void Sort_Nchw_Extr_List(Nchw* check);
void Sort_Nchw_Lkom_List(Nchw* check);
// The check's generation rules by number (relinking only).
void Sort_Nchw_Gen_List(Nchw* check);

// ---- engine
int Next_Lkom_Combination(int start);
int Check_Lkom_Groups();
// Equality of two collectives: rows, numbers in order, factors within 0.001.
int Compare_Lkom_Nodes(const NchwLkom& a, const NchwLkom& b);
int Run_Lkom_Generation();
void Do_Generate_Lkoms();
void Generate_Lkoms_Keep_Leads();
