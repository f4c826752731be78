#pragma once
// Selection lists of the combination: a flat copy of the load structure of
// the component (actions, load-case folders, load cases, imperfections) with
// what the combination rules need of each entry and a selection mark. The
// actions editor fills them before every use of the combination rules.
//
// Entries refer to each other by index into their lists (−1 for none).

#include <string>
#include <string_view>
#include <vector>

// Combination category codes of an action: 0 to 5 as the action categories
// (0 unclassified, 1 permanent, 2 variable, 3 liquid pressure and machine
// loads, 4 restraint, 5 prestress), and the two special codes below.
inline constexpr int COMB_CATEGORY_PERMANENT = 1;
inline constexpr int COMB_CATEGORY_VARIABLE = 2;
inline constexpr int COMB_CATEGORY_RESTRAINT = 4;
inline constexpr int COMB_CATEGORY_ACCIDENTAL = 99;
inline constexpr int COMB_CATEGORY_EARTHQUAKE = 100;
// ψ type of wind, counted from 0.
inline constexpr int COMB_PSI_TYPE_WIND = 7;

struct CombEinw {
    int index = 0;
    int number = 0;
    int selected = 0;
    std::string text;        // "%d: %s", at most 30 characters
    int category = 0;        // 0 to 5, 99 accidental, 100 earthquake
    int psi_type = 0;        // column of a ψ table, from 0
    int fatigue = 0;         // "Schwingungserzeugend nach EC2"
    int duration_class = 0;  // 0 permanent to 4 instantaneous
    int auto_duration = 0;   // 1: derived from category and ψ type
};

struct CombLfOrdner {
    int kind = 0;    // 0 additive, 1 alternative, 101 to 127 bridge folders
    int group = 0;
    int index = 0;   // running number − 1
    int parent = -1; // index of the parent folder; after finishing, its group
    std::string text;  // trimmed name, at most 31 characters
    int parent_folder = -1;  // position of the parent folder in the list
    int action = -1;         // position of the action in the action list
};

struct CombLf {
    int number = 0;
    int selected = 0;
    int unfavourable = 1;
    int generation[4] = {0, 0, 0, 0};  // used by the generation of collectives
    std::string text;   // "%d: %s", at most 30 characters
    int folder = -1;    // position of the folder in the folder list
    int action = -1;    // position of the action in the action list
    int group = 0;      // 1 to 10 groups A to J; from 11 alternative folders
};

struct CombImperf {
    int number = 0;
    int selected = 0;
    int generation[4] = {0, 0, 0, 0};
    std::string text;  // "%d: %s" with the negated number
};

// A list with its capacity (the room its last clearing made).
template <class T>
struct CombList {
    std::vector<T> entries;
    int capacity = 0;
    int count() const { return static_cast<int>(entries.size()); }
    bool has_room() const { return count() < capacity; }
};

struct CombListState {
    CombList<CombEinw> Comb_Einw_List;
    CombList<CombLfOrdner> Comb_LfOrdner_List;
    CombList<CombLf> Comb_Lf_List;
    CombList<CombImperf> Comb_Imperf_List;
    int Comb_Group_Count = 10;
    int Comb_Einw_Variable_Count = 0;
    // Site option: 0 up to NN + 1000 m, 1 above.
    int Snow_Above_1000m = 0;
    // Widths of the widest display texts (actions, folders, load cases and
    // imperfections together).
    int einw_width = 0;
    int ordner_width = 0;
    int lf_width = 0;
};
CombListState& Comb_List_State();
void Reset_Comb_List_State();

void Clear_Comb_Einw_List(int n);
void Clear_Comb_LfOrdner_List(int n);
void Clear_Comb_Lf_List(int n);
void Clear_Comb_Imperf_List(int n);

void Add_Comb_Einw(int number, std::string_view name, int category, int psi_type, int fatigue, int duration_class,
                   int auto_duration);
void Add_Comb_LfOrdner(std::string_view name, int action_index, int parent_index, int kind, int index);
// A negative group −k puts the load case into the folder of running number k.
void Add_Comb_Lf(int number, std::string_view name, int action_index, int group);
void Add_Comb_Imperf(int number, std::string_view name);

CombEinw* Find_Comb_Einw(int number);
CombLf* Find_Comb_Lf(int number);
CombImperf* Find_Comb_Imperf(int number);
// The action of a load case, or null.
CombEinw* Comb_Lf_Action(const CombLf& lf);
// The folder of a load case, or null.
CombLfOrdner* Comb_Lf_Folder(const CombLf& lf);

// Links parents, numbers the alternative groups and hands them down.
void Finish_Comb_Lists();

// Bridge folder kinds that form alternative groups.
bool Is_Alternative_Bridge_Folder(int kind);
