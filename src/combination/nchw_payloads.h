#pragma once
// Payloads of the check set: the general check settings (`NchwParam`) of a
// set, the per-check settings table (`NchwItemTable`) of a check, the
// explicit collective group (`LkomGroupData`) of a generation rule, and the
// default descriptor getters of the check set.

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "combination/checkset.h"

// ---------------------------------------------------------------- general check settings

struct NchwParam : TypePayload {
    NchwParam() { type_id = 100; }
    int snow_above_1000m = 0;
    int steel_combination_rule = 4;
    int gamma_g_pair = 1;
    double gamma_c = 1.5, gamma_s = 1.15;
    double gamma_c_accidental = 1.3, gamma_s_accidental = 1.0;
    double gamma_c_earthquake = 1.5, gamma_s_earthquake = 1.15;
    double gamma_c_fatigue = 1.5, gamma_s_fatigue = 1.15;
    int service_class = 0;
    int standard_gamma_m = 1;
    int standard_kmod = 1;
    int reserve = 1;
    double gamma_m = 1.3, gamma_m_earthquake = 1.3, gamma_m_accidental = 1.0;
    double kdef = 0.6;
    std::array<double, 5> kmod{0.6, 0.7, 0.8, 0.9, 1.1};
    int recommended_limits = 1;
    // n of the limits l/n: wQ,inst, cantilever; wfin − wG,inst, cantilever;
    // quasi-permanent, cantilever.
    std::array<double, 6> limits{300, 150, 200, 100, 200, 100};
};
extern const NchwParam NchwParam_Defaults;

std::unique_ptr<NchwParam> Create_NchwParam();
int Write_NchwParam(std::FILE* f, const NchwParam* param);
std::unique_ptr<NchwParam> Read_NchwParam(std::FILE* f);
const TypeOps* Get_NchwParam_Type();

// ---------------------------------------------------------------- per-check settings

using NchwItem = std::array<int, 12>;
using NchwItemPair = std::array<int, 2>;
extern const NchwItem NchwItem_Default;
extern const NchwItemPair NchwItem_Default_Pair;

// Items and pairs; the vectors' sizes are the capacities.
struct NchwItemStore {
    int items_used = 0;
    std::vector<NchwItem> items;
    int pairs_used = 0;
    std::vector<NchwItemPair> pairs;
};

// Value arrays of a check (the value block), with the item store.
struct NchwItemTable : TypePayload {
    int owner_kind = 0;
    std::vector<double> doubles;
    std::vector<int> ints;
    std::vector<int> extra_ints;
    std::unique_ptr<NchwItemStore> store;
};

std::unique_ptr<NchwItemTable> Create_NchwItemTable(const CalcNchw* check);
int Write_NchwItemTable(std::FILE* f, const NchwItemTable* table);
// 1 with the table, 0 when the text ends early or holds what cannot be taken.
int Read_NchwItemTable(std::FILE* f, const CalcNchw* check, std::unique_ptr<NchwItemTable>& out);
int Reserve_NchwItems(NchwItemStore* store, int n);
int Reserve_NchwItem_Pairs(NchwItemStore* store, int n);
NchwItem* Put_NchwItem(NchwItemStore* store, int index);
NchwItemPair* Put_NchwItem_Pairs(NchwItemStore* store, int index, int n);
const NchwItem& Get_NchwItem(const NchwItemStore* store, int index);
const NchwItemPair* Get_NchwItem_Pairs(const NchwItemStore* store, int index);
const TypeOps* Get_NchwItem_Type();

NchwItemTable* Get_Nchw_Data(const CalcNchw* check);
int Get_Nchw_Data_Kind(const CalcNchw* check);

// ---------------------------------------------------------------- explicit collective groups

struct LkomGroupData : TypePayload {
    OwnedList<CalcExtr> items;
};

std::unique_ptr<LkomGroupData> Read_Lkom_Group(std::FILE* f, CalcLkomGen* rule, const LoadModel* model);
int Write_Lkom_Group(std::FILE* f, const CalcLkomGen* rule);
int Count_Lkom_Group_Data(const LkomGroupData* data);
CalcExtr* Get_Lkom_Group_Data_Item(const LkomGroupData* data, int index);
int Append_Lkom_Group_Item(CalcLkomGen* rule, std::unique_ptr<CalcExtr> item);
// The group descriptor handed out to callers (flags 1).
const TypeOps* Get_Lkom_Group_Type();

// ---------------------------------------------------------------- default getters

const TypeOps* Get_Load_Target_Ops(int data_kind);
const TypeOps* Get_Beam_Load_Target_Ops(int check_type);
const TypeOps* Find_Load_Target_Type(int rule_kind);
