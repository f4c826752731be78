#pragma once
// The checks editor's model: the checks of the component as the checks
// manager edits them, each with its extremisation rules, load collectives and
// load-collective generation rules. The model is filled from the checks
// exchange block ("NACHWEISE-2003"), edited, checked, printed and written back
// to the block or to kernel input. It never shares a record with the
// calculation-side check set (`Nchw_Check_Set`): the two are made equal only
// through the exchange blocks.
//
// Ownership: `Nchw_List` owns the checks in list order; a check owns its
// three lists. The `owner` links point back. A record's address stays valid
// until it is deleted or the model is emptied (every read of the block
// empties it). Counts are the sizes of the lists (`extrCount()` …).
//
// Names and texts are code page 850 bytes. Check names are held at exactly 50
// bytes, rule, collective and generation-rule names at exactly 30, padded with
// blanks.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "checkset/nchw_types.h"

struct Nchw;

// AUTO_EXTR_RULE: the design situation of an automatic extremisation rule.
inline constexpr int AUTO_EXTR_PERSISTENT = 1;
inline constexpr int AUTO_EXTR_ACCIDENTAL = 2;
inline constexpr int AUTO_EXTR_ACCIDENTAL_NDT = 4;  // North German lowlands
inline constexpr int AUTO_EXTR_EARTHQUAKE = 8;

// Kind of an extremisation rule.
inline constexpr int NCHW_EXTR_STANDARD = 1;
inline constexpr int NCHW_EXTR_USER = 2;

inline constexpr int NCHW_NAME_WIDTH = 50;
inline constexpr int NCHW_RULE_NAME_WIDTH = 30;

// Tree-view element of a record (none: 0).
using NchwTreeItem = long;

struct NchwExtrRow {
    int number = 0;       // load case (negative: imperfection) or action, by basis
    double psiDom = 0;    // combination factor of a leading variable action
    double psiSub = 0;    // of an accompanying one
    double gammaSup = 0;  // partial factor, unfavourable
    double gammaInf = 0;  // partial factor, favourable
};

// An extremisation rule ("Extremierungsvorschrift").
struct NchwExtr {
    std::string name;  // exactly 30 bytes
    int number = 0;
    int kind = NCHW_EXTR_STANDARD;  // 1 standard rows, 2 user-defined
    int autoClass = 0;              // AUTO_EXTR_* of an automatic rule, else 0
    int rule = 0;                   // superposition rule code
    int stdRule = 0;
    int basis = 0;  // 0: rows name actions, else load cases
    int stdBasis = 0;
    int checkKind = 0;
    int stdCheckKind = 0;
    int combination = 0;
    int stdCombination = 0;
    std::array<int, 2> extra{};
    Nchw* owner = nullptr;
    std::vector<NchwExtrRow> rows;
    NchwTreeItem treeItem = 0;
    int rowCount() const { return static_cast<int>(rows.size()); }
};

struct NchwLkomRow {
    int number = 0;  // load case; negative: the imperfection; 0 invalid
    int refKind = 0;
    double psi = 0;
    double gamma = 0;
    double factor = 0;  // psi × gamma
};

// A load collective ("Lastkollektiv").
struct NchwLkom {
    std::string name;  // exactly 30 bytes
    int number = 0;
    int rule = 0;  // 8 (characteristic) shows only the factor column
    int stdRule = 0;
    int basis = 0, stdBasis = 0;
    int checkKind = 0, stdCheckKind = 0;
    int combination = 0, stdCombination = 0;
    std::array<int, 2> extra{};
    Nchw* owner = nullptr;
    std::vector<NchwLkomRow> rows;
    NchwTreeItem treeItem = 0;
    int rowCount() const { return static_cast<int>(rows.size()); }
};

// One entry of a generation rule: per action, load case or imperfection.
struct GenRuleEntry {
    int kind = 0;  // 1 action, 2 load case, 3 imperfection
    int number = 0;
    int mode = 0;      // an action's leading flag; a load case's or imperfection's mode
    int grouping = 0;  // 1..9, 0 none (0 for actions)
};

// One stored factor row of a generation rule: per load case, action or
// imperfection.
struct GenRuleFactorRow {
    int number = 0;
    int valid = 0;  // 1 when the row holds factors
    double psi_dom = 0, psi_sub = 0, gamma_sup = 0, gamma_inf = 0;
};

// A load-collective generation rule ("Generierungsvorschrift").
struct NchwLkomGenRule {
    std::string name;  // exactly 30 bytes
    int number = 0;
    // Collectives the rule gave when it was stored; negative: more than the
    // generator's limit.
    int n_collectives = 0;
    int factor_mode = 1;    // 1 standard factors, 2 user-defined
    int factor_option = 1;  // the situation with standard factors, else the factor basis
    // The eight generation settings, in block order.
    int superpos_rule = 0;  // 0 DIN1055-100, 1 Eurocode, 2 DIN 18800, 3 characteristic, 4 DIN 1072, 5 bridges
    int comb_type = 0;
    int comb_variant = 0;
    int without_imperf = 0;
    int several_imperf = 0;
    int imperf_both_signs = 0;
    int lead_unfav = 0;
    int main_combs = 0;
    // First the actions, then the load cases, then the imperfections.
    std::vector<GenRuleEntry> entries;
    // Stored user-defined factors (empty for standard factors); the block
    // writes the action rows first.
    std::vector<GenRuleFactorRow> lf_rows;
    std::vector<GenRuleFactorRow> einw_rows;
    std::vector<GenRuleFactorRow> imperf_rows;
    Nchw* owner = nullptr;
    NchwTreeItem treeItem = 0;
    int n_entries() const { return static_cast<int>(entries.size()); }
    int n_lf_rows() const { return static_cast<int>(lf_rows.size()); }
    int n_einw_rows() const { return static_cast<int>(einw_rows.size()); }
    int n_imperf_rows() const { return static_cast<int>(imperf_rows.size()); }
};

// An explicit object list of a check: the object ids.
using NchwObjectList = std::optional<std::vector<int>>;

// A check ("Nachweis").
struct Nchw {
    std::string name;                     // exactly 50 bytes
    std::optional<std::string> comment;   // none when absent
    int number = 0;                       // "Nachweis %d"
    int active = 0;                       // bit 0: switched on
    std::array<int, NCHW_MAX_OBJECT_KINDS> objectMode{};  // 0 all, 1 none, 2 list
    std::array<NchwObjectList, NCHW_MAX_OBJECT_KINDS> objectList;
    std::array<int, NCHW_MAX_OPTIONS> optionValue{};  // type option order
    int treeState = 2;
    const NchwType* type = nullptr;
    std::vector<std::unique_ptr<NchwExtr>> extrs;
    std::vector<std::unique_ptr<NchwLkom>> lkoms;
    std::vector<std::unique_ptr<NchwLkomGenRule>> gens;
    NchwTreeItem treeItem = 0;
    int extrCount() const { return static_cast<int>(extrs.size()); }
    int lkomCount() const { return static_cast<int>(lkoms.size()); }
    int genCount() const { return static_cast<int>(gens.size()); }
    // First and last record of each list, null when the list is empty.
    NchwExtr* extrHead() const { return extrs.empty() ? nullptr : extrs.front().get(); }
    NchwExtr* extrTail() const { return extrs.empty() ? nullptr : extrs.back().get(); }
    NchwLkom* lkomHead() const { return lkoms.empty() ? nullptr : lkoms.front().get(); }
    NchwLkom* lkomTail() const { return lkoms.empty() ? nullptr : lkoms.back().get(); }
    NchwLkomGenRule* genHead() const { return gens.empty() ? nullptr : gens.front().get(); }
    NchwLkomGenRule* genTail() const { return gens.empty() ? nullptr : gens.back().get(); }
};

// An extra button of the manager.
struct NchwExtraButton {
    std::string label;    // at most 50
    std::string comment;  // at most 84
    int (*callback)() = nullptr;
};

struct NchwModelState {
    std::vector<std::unique_ptr<Nchw>> Nchw_List;
    Nchw* Cur_Nchw = nullptr;
    NchwExtr* Cur_Nchw_Extr = nullptr;
    NchwLkom* Cur_Nchw_Lkom = nullptr;
    NchwLkomGenRule* Cur_Nchw_Gen_Rule = nullptr;
    int Nchw_Extr_In_Use = 1;
    int Lkom_Limit = -1;
    std::string Lkom_Limit_Program;  // at most 42
    std::string Nchw_Help_Key = "XNCHW_GLOBAL";  // at most 48
    int Nchw_Manager_Flag = 0;
    int Nchw_Auto_Generation = 0;
    std::vector<NchwExtraButton> Extra_Buttons;  // at most 4
};
NchwModelState& Nchw_Model_State();
std::vector<std::unique_ptr<Nchw>>& Nchw_List();
// Tests: empty model, switches at their defaults.
void Reset_Nchw_Model_State();

// ---------------------------------------------------------------- notifications
// What the model tells the checks manager's tree and panels; empty by
// default (the calls are then without effect).
struct NchwNotify {
    // The record's panel must be drawn again (kind 1 check, 2 extremisation
    // rule, 3 collective, 4 generation rule).
    void (*redraw_panel)(int kind, void* record) = nullptr;
    // The manager's table of the current extremisation rule shows new rows.
    void (*refill_extr_table)(NchwExtr* rule) = nullptr;
    // A record is about to be freed: its tree element goes.
    void (*record_freed)(int kind, void* record) = nullptr;
};
NchwNotify& Nchw_Notify();

// ---------------------------------------------------------------- creation
// Each appends at the tail of its list and returns the new record; the check's
// type and fields are the caller's.
Nchw* New_Nchw();
NchwExtr* New_Nchw_Extr(Nchw* check);
NchwExtr* New_Nchw_Extr_First(Nchw* check);
NchwLkom* New_Nchw_Lkom(Nchw* check);
NchwLkomGenRule* New_Lkom_Gen_Rule(Nchw* check);
// A check of the type with the type's defaults: active, object modes, option
// defaults, tree state 2; name blank-padded.
Nchw* New_Nchw_Of_Type(const NchwType* type, int number, std::string_view name);

// ---------------------------------------------------------------- deletion
void Free_All_Nchw();
// Frees the checks and the types: the next Load_Nchw_Definitions reads again.
void Free_Nchw_Definitions();
void Free_Extr(NchwExtr* rule);
void Delete_Nchw_Lkom(NchwLkom* lkom);
void Delete_Lkom_Gen_Rule(NchwLkomGenRule* rule);
void Delete_Nchw(Nchw* check);

// ---------------------------------------------------------------- lookups and counts
// 0-based position in Nchw_List, −1 for a check not in the list.
int Get_Nchw_Index(const Nchw* check);
int Count_Nchw();
int Count_Active_Nchw();
int Count_Active_Nchw_Of_Type(int type_id);
void Count_Nchw_By_Kind(int& uls, int& sls);
int Max_Lkom_Gen_Rule_Number(const Nchw* check);
Nchw* Find_Nchw_By_Number(int number);

// ---------------------------------------------------------------- other operations
void Set_Cur_Extr_Kind(int kind);
void Refresh_Cur_Nchw_Extr();
// 1 when it warned.
int Check_Lkom_Limit();
void Set_Lkom_Limit(int limit, const char* program_name);
void Renumber_Nchw_Object_Refs(int old_id, int new_id, int finish, int object_kind);
int Nchw_Has_Auto_Extr_Rules(const Nchw* check);
void Get_Gamma_M_Values(double& persistent, double& seismic, double& accidental);
void Set_Nchw_Settings_Sections(int mask);
// Writes the concrete and steel factors into the component folder (only with
// the concrete section of the settings): the first four bytes of the
// component's base name and "_BOP.EIN". 1 when written.
int Write_Concrete_Factor_File(const char* name);
void Set_Nchw_Help_Key(const char* text);
void Set_Nchw_Manager_Flag(int flag);
void Set_Nchw_Auto_Generation(int flag);
void Set_Nchw_Extr_In_Use(int flag);
void Add_Nchw_Extra_Button(const char* label, const char* comment, int (*callback)());
void Report_Extr_Alloc_Error();
void Report_Lkom_Alloc_Error();

// The standard rows of an extremisation rule of the check's type under the
// current factor tables and selection lists; `applies` false when the type
// takes none.
struct NchwStdRows {
    bool applies = false;
    std::vector<NchwExtrRow> rows;
    int rule = 0, basis = 0, checkKind = 0, combination = 0;
};
NchwStdRows Nchw_Standard_Rows(const Nchw* check);
// 1 when the rows differ in count, number or any factor.
int Compare_Nchw_Extr_Rows(const std::vector<NchwExtrRow>& a, const std::vector<NchwExtrRow>& b);
