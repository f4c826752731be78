#pragma once
// The calculation-side check set: checks ("Nachweise") with their load
// collectives, extremisations and generation rules. Terms of collectives and
// extremisations refer to actions and load cases of the load-case library;
// what a set, a check or a rule carries beyond its lists is a typed payload
// reached through a `TypeOps` descriptor chosen by a kind number.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/paramblock.h"
#include "loads/loadmodel.h"

struct NchwCheckSet;
struct CalcNchw;
struct CalcLkom;
struct CalcExtr;
struct CalcLkomGen;

// Kinds of terms.
inline constexpr int TERM_ACTION = 1;
inline constexpr int TERM_LOAD_CASE = 2;

// Head type word of a check.
inline constexpr int NCHW_HAS_LKOM = 0x1;
inline constexpr int NCHW_HAS_EXTR = 0x2;
inline constexpr int NCHW_HAS_GEN = 0x4;
inline constexpr int NCHW_OFF = 0x1000;
inline constexpr int NCHW_WITH_RULES = 0x10000000;
// Head type word of a collective or extremisation.
inline constexpr int LKOM_LEADING_ONLY = 0x10000;
inline constexpr int LKOM_EDITOR_FLAG = 0x20000;
inline constexpr int LKOM_GENERATED = 0x40000;
inline constexpr int LKOM_WITH_OPTIONS = 0x80000;
inline constexpr int LKOM_ACCIDENTAL = 0x100000;
inline constexpr int LKOM_EARTHQUAKE = 0x200000;

struct CalcLkomEntry {
    int kind = 0;                  // TERM_ACTION or TERM_LOAD_CASE
    HeadRecord* object = nullptr;  // Einwirkung or Lastfall, not owned
    double f1 = 0, f2 = 0;         // partial factors
    double f3 = 0;                 // combination factor while not leading
    double f4 = 0;                 // combination factor while leading
    CalcLkom* owner = nullptr;
};

struct CalcLkom : HeadRecord {
    VURParamData params;
    OwnedList<CalcLkomEntry> entries;
    CalcNchw* owner_check = nullptr;
    OwnedList<CalcLkom> parts;  // alternatives of which the collective consists
    CalcLkom* parent = nullptr;
};

struct CalcExtrEntry {
    int kind = 0;
    HeadRecord* object = nullptr;
    double f1 = 0, f2 = 0;
    CalcExtr* owner = nullptr;
};

struct CalcExtr : HeadRecord {
    VURParamData params;
    OwnedList<CalcExtrEntry> entries;
    CalcNchw* owner_check = nullptr;
    CalcLkomGen* owner_rule = nullptr;
};

struct CalcLkomGen : HeadRecord {
    CalcNchw* owner_check = nullptr;
    int kind = 0;  // 0 explicit collective group, 100 generator rule data
    const TypeOps* type = nullptr;
    PayloadPtr data;
    std::unique_ptr<CalcLkom> generated;
    ~CalcLkomGen() override;
};

struct CalcNchw : HeadRecord {
    OwnedList<CalcLkom> lkoms;
    OwnedList<CalcExtr> extrs;
    OwnedList<CalcLkomGen> gens;
    int object_kind = 0;  // check type id
    const TypeOps* type = nullptr;
    PayloadPtr data;
    ~CalcNchw() override;
};

struct NchwCheckSet : HeadRecord {
    OwnedList<CalcNchw> checks;
    int data_kind = 0;
    const TypeOps* type = nullptr;
    PayloadPtr data;
    ~NchwCheckSet() override;
};

// ---------------------------------------------------------------- hooks and module state

// Set, check and rule getters, in this order.
// Points at model's getters by default: combination cannot link model.
struct NchwTypeHooks {
    TypeGetter set = nullptr;
    TypeGetter check = nullptr;
    TypeGetter rule = nullptr;
};

struct CombinationState {
    std::unique_ptr<NchwCheckSet> Nchw_Check_Set;
    const NchwTypeHooks* Nchw_Type_Hooks = nullptr;  // null: the defaults
    NchwTypeHooks Nchw_Type_Hook_Table;
    const NchwTypeHooks* Nchw_Write_Type_Hooks = nullptr;
    int Nchw_Items_In_File = 1;
    // Notes of the last readings (unresolved references), in code page 850,
    // for the calculation protocol.
    std::vector<std::string> Read_Notes;
};
CombinationState& Combination_State();
std::unique_ptr<NchwCheckSet>& Nchw_Check_Set();
void Reset_Combination_State();

void Get_Nchw_Type_Hook_Table(NchwTypeHooks& out);
void Set_Nchw_Type_Hook_Table(const NchwTypeHooks* table);
const TypeOps* Find_Nchw_Set_Type(int kind);
const TypeOps* Find_Nchw_Check_Type(int kind);
const TypeOps* Find_Nchw_Rule_Type(int kind);

// The check management's normalising exchange: the set passed through the
// checks editor's model with the given load model, as a new set (null on
// failure). The check management fills the hook at start-up; without it the
// result is null.
using NchwNormaliseHook = std::unique_ptr<NchwCheckSet> (*)(const NchwCheckSet* set, LoadModel* model);
NchwNormaliseHook& Nchw_Normalise_Hook();
std::unique_ptr<NchwCheckSet> Normalise_NchwCheckSet(const NchwCheckSet* set, LoadModel* model);

// Adds a note of a reader: shown as a message line and kept for the protocol.
void Report_Nchw_Read_Note(const std::string& text);

// ---------------------------------------------------------------- construction

std::unique_ptr<NchwCheckSet> Create_NchwCheckSet();
std::unique_ptr<NchwCheckSet> Create_NchwCheckSet_Ex(int type_word, int id, int number, std::string_view name,
                                                     int data_kind, PayloadPtr data);
std::unique_ptr<CalcNchw> Create_CalcNchw(int type_word, int id, int number, std::string_view name, int object_kind,
                                          PayloadPtr data);
std::unique_ptr<CalcLkom> Create_CalcLkom(int type_word, int id, int number, std::string_view name);
int Add_CalcLkom_Entry(CalcLkom* lkom, int kind, HeadRecord* object, double f1, double f2, double f3, double f4);
std::unique_ptr<CalcLkomEntry> New_CalcLkomEntry(CalcLkom* owner, int kind, HeadRecord* object, double f1, double f2,
                                                 double f3, double f4);
std::unique_ptr<CalcExtr> Create_CalcExtr(int type_word, int id, int number, std::string_view name);
std::unique_ptr<CalcExtr> Copy_CalcExtr(const CalcExtr* extr);
int Add_CalcExtr_Entry(CalcExtr* extr, int kind, HeadRecord* object, double f1, double f2);
std::unique_ptr<CalcExtrEntry> New_CalcExtrEntry(CalcExtr* owner, int kind, HeadRecord* object, double f1, double f2);
std::unique_ptr<CalcLkomGen> Create_CalcLkomGen(int type_word, int id, int number, std::string_view name, int kind,
                                                PayloadPtr data);
CalcNchw* Add_New_CalcNchw(NchwCheckSet* set, int type_word, int id, int number, std::string_view name,
                           int object_kind, PayloadPtr data);
CalcLkom* Add_New_CalcLkom(CalcNchw* check, int type_word, int id, int number, std::string_view name);
CalcExtr* Add_New_CalcExtr(CalcNchw* check, int type_word, int id, int number, std::string_view name);
CalcLkomGen* Add_New_CalcLkomGen(CalcNchw* check, int type_word, int id, int number, std::string_view name, int kind,
                                 PayloadPtr data);
void Clear_CalcNchw_Lists(CalcNchw* check);

int Is_CalcNchw_Active(const CalcNchw* check);
int Set_CalcNchw_Active(CalcNchw* check, int active);
int CalcLkom_Has_Fixed_Kmod(const CalcLkom* lkom);
int CalcLkom_Skips_Kmod_Split(const CalcLkom* lkom);
int CalcExtr_Has_Fixed_Kmod(const CalcExtr* extr);
int CalcExtr_Skips_Kmod_Split(const CalcExtr* extr);

// ---------------------------------------------------------------- list operations

int Append_CalcNchw(NchwCheckSet* set, std::unique_ptr<CalcNchw> check);
std::unique_ptr<CalcNchw> Remove_CalcNchw_At(NchwCheckSet* set, int index);
int Count_CalcNchw(const NchwCheckSet* set);
int Index_Of_CalcNchw(const NchwCheckSet* set, const CalcNchw* check);
CalcNchw* Get_CalcNchw_At(const NchwCheckSet* set, int index);
int Insert_CalcNchw(NchwCheckSet* set, int index, std::unique_ptr<CalcNchw> check);
int Swap_CalcNchw(NchwCheckSet* set, int i, int j);
CalcNchw* Find_CalcNchw_By_Id(const NchwCheckSet* set, int id);
CalcNchw* Find_CalcNchw_By_Number(const NchwCheckSet* set, int number);
CalcNchw* Find_CalcNchw_By_Name(const NchwCheckSet* set, const char* name);
void Sort_CalcNchw_By_Id(NchwCheckSet* set);
void Sort_CalcNchw_By_Number(NchwCheckSet* set);

int Append_CalcNchw_Lkom(CalcNchw* check, std::unique_ptr<CalcLkom> lkom);
std::unique_ptr<CalcLkom> Remove_CalcNchw_Lkom_At(CalcNchw* check, int index);
int Count_CalcNchw_Lkom(const CalcNchw* check);
int Index_Of_CalcNchw_Lkom(const CalcNchw* check, const CalcLkom* lkom);
CalcLkom* Get_CalcNchw_Lkom(const CalcNchw* check, int index);
int Insert_CalcNchw_Lkom(CalcNchw* check, int index, std::unique_ptr<CalcLkom> lkom);
int Swap_CalcNchw_Lkom(CalcNchw* check, int i, int j);
CalcLkom* Find_CalcNchw_Lkom_By_Id(const CalcNchw* check, int id);
CalcLkom* Find_CalcNchw_Lkom_By_Number(const CalcNchw* check, int number);
CalcLkom* Find_CalcNchw_Lkom_By_Name(const CalcNchw* check, const char* name);
void Sort_CalcNchw_Lkom_By_Id(CalcNchw* check);

int Append_CalcNchw_Extr(CalcNchw* check, std::unique_ptr<CalcExtr> extr);
std::unique_ptr<CalcExtr> Remove_CalcNchw_Extr_At(CalcNchw* check, int index);
int Count_CalcNchw_Extr(const CalcNchw* check);
int Index_Of_CalcNchw_Extr(const CalcNchw* check, const CalcExtr* extr);
CalcExtr* Get_CalcNchw_Extr(const CalcNchw* check, int index);
int Insert_CalcNchw_Extr(CalcNchw* check, int index, std::unique_ptr<CalcExtr> extr);
int Swap_CalcNchw_Extr(CalcNchw* check, int i, int j);
CalcExtr* Find_CalcNchw_Extr_By_Id(const CalcNchw* check, int id);
CalcExtr* Find_CalcNchw_Extr_By_Number(const CalcNchw* check, int number);
CalcExtr* Find_CalcNchw_Extr_By_Name(const CalcNchw* check, const char* name);
void Sort_CalcNchw_Extr_By_Id(CalcNchw* check);

int Append_CalcNchw_LkomGen(CalcNchw* check, std::unique_ptr<CalcLkomGen> rule);
std::unique_ptr<CalcLkomGen> Remove_CalcNchw_LkomGen_At(CalcNchw* check, int index);
int Count_CalcNchw_LkomGen(const CalcNchw* check);
int Index_Of_CalcNchw_LkomGen(const CalcNchw* check, const CalcLkomGen* rule);
CalcLkomGen* Get_CalcNchw_LkomGen(const CalcNchw* check, int index);
int Insert_CalcNchw_LkomGen(CalcNchw* check, int index, std::unique_ptr<CalcLkomGen> rule);
int Swap_CalcNchw_LkomGen(CalcNchw* check, int i, int j);
CalcLkomGen* Find_CalcNchw_LkomGen_By_Id(const CalcNchw* check, int id);
CalcLkomGen* Find_CalcNchw_LkomGen_By_Number(const CalcNchw* check, int number);
CalcLkomGen* Find_CalcNchw_LkomGen_By_Name(const CalcNchw* check, const char* name);
void Sort_CalcNchw_LkomGen_By_Id(CalcNchw* check);

int Count_CalcLkom_Entries(const CalcLkom* lkom);
CalcLkomEntry* Get_CalcLkom_Entry(const CalcLkom* lkom, int index);
int Count_CalcExtr_Entries(const CalcExtr* extr);
CalcExtrEntry* Get_CalcExtr_Entry(const CalcExtr* extr, int index);
void Delete_CalcLkom_Entry(CalcLkom* lkom, const CalcLkomEntry* entry);
void Delete_CalcExtr_Entry(CalcExtr* extr, const CalcExtrEntry* entry);
void Delete_CalcLkom_Entry_By_Ref(CalcLkom* lkom, const HeadRecord* object);
void Delete_CalcExtr_Entry_By_Ref(CalcExtr* extr, const HeadRecord* object);
int Append_CalcLkom_Part(CalcLkom* lkom, std::unique_ptr<CalcLkom> part);
int Count_CalcLkom_Parts(const CalcLkom* lkom);
CalcLkom* Get_CalcLkom_Part(const CalcLkom* lkom, int index);
void Delete_CalcLkom_Part(CalcLkom* lkom, const CalcLkom* part);

void Delete_CalcNchw_Lkom(CalcNchw* check, const CalcLkom* lkom);
void Delete_CalcNchw_Extr_By_Id(CalcNchw* check, const CalcExtr* extr);
void Delete_CalcNchw_LkomGen(CalcNchw* check, const CalcLkomGen* rule);

// callback(check, running index): 0 stops, −1 removes and frees the check.
int ForEach_CalcNchw(NchwCheckSet* set, const std::function<int(CalcNchw& check, const int& index)>& callback);

// Removal of every reference to a deleted load case or action.
void Remove_Lf_Refs_From_CalcNchw(NchwCheckSet* set, const HeadRecord* object);
void Remove_CalcNchw_Refs(CalcNchw* check, const HeadRecord* object);
void Remove_Refs_In_CalcNchw(CalcNchw* check, const HeadRecord* object);
void Remove_CalcLkomGen_Refs(CalcLkomGen* rule, const HeadRecord* object);

// Generation-rule items.
int Run_NchwCheckSet_Type_Hook(const CalcLkomGen* rule);
CalcExtr* Call_NchwCheckSet_Type_Item(const CalcLkomGen* rule, int index);
CalcExtr* Find_CalcLkomGen_Item_By_Id(const CalcLkomGen* rule, int id);
int Get_CalcLkomGen_Flags(const CalcLkomGen* rule);

int Count_CalcNchw_Lkom_Parts(const CalcNchw* check);
int Count_CalcNchw_Items(const CalcNchw* check, int mask);
int Count_NchwCheckSet_Items(const NchwCheckSet* set, int mask);
int Count_CalcNchw_LkomGen_Items(const CalcNchw* check);
int Count_NchwCheckSet_LkomGen_Items(const NchwCheckSet* set);
unsigned Max_LkomGen_Items(const CalcLkomGen* rule, int a, int b);
unsigned Max_CalcNchw_LkomGen_Items(const CalcNchw* check, int a, int b);
unsigned Max_NchwCheckSet_LkomGen_Items(const NchwCheckSet* set, int a, int b);

// The ids of the outermost enclosing collective down to this one, joined
// by "/".
std::string Format_Lkom_Path(const CalcLkom* lkom);

// ---------------------------------------------------------------- text form (body of "Nachweise")

int Write_NchwCheckSet(std::FILE* f, const NchwCheckSet* set);
int Write_CalcNchw(std::FILE* f, const CalcNchw& check);
int Write_CalcLkom(std::FILE* f, const CalcLkom& lkom);
int Write_CalcExtr(std::FILE* f, const CalcExtr& extr);
int Write_CalcLkomGen(std::FILE* f, const CalcLkomGen& rule);
int Write_NchwCheckSet_With_Hooks(std::FILE* f, const NchwCheckSet* set, const NchwTypeHooks* write_hooks);

std::unique_ptr<NchwCheckSet> Read_NchwCheckSet(std::FILE* f, const LoadModel* model);
std::unique_ptr<CalcNchw> Read_CalcNchw(std::FILE* f, const LoadModel* model);
std::unique_ptr<CalcLkom> Read_CalcLkom(std::FILE* f, const LoadModel* model);
std::unique_ptr<CalcExtr> Read_CalcExtr(std::FILE* f, const LoadModel* model);
std::unique_ptr<CalcLkomGen> Read_CalcLkomGen(std::FILE* f, const LoadModel* model);
std::unique_ptr<NchwCheckSet> Read_NchwCheckSet_With_Hooks(std::FILE* f, const LoadModel* model,
                                                           const NchwTypeHooks* hooks);
// Merges the checks of a section into the set; without a set it reads a new
// one into it. 1 on success; on failure 0, and the set is as it was.
int Read_NchwCheckSet_All(std::FILE* f, const LoadModel* model, std::unique_ptr<NchwCheckSet>& set);
