#pragma once
// Combination and partial factors of load cases in bridge-specific folders:
// with which psi_dom, psi_sub, gamma_sup and gamma_inf a load case of a
// folder category enters a collective of a check type. Timber check types
// get the default row (1, 1, 1, 0) for every category.
//
// Folder categories: up to 100 and from 128 general; 101 to 127 the bridge
// folder types ("Eigengewicht G1" 101 ... "externe Vorspannung" 127).
//
// The bridge check types of the Eurocode (91 to 94, 531 to 572) take their
// factors from the bridge tables of the active national-annex set's EC0
// block (partial factors per situation and bridge action type, the road,
// footbridge and railway combination factors) and the prestress factors of
// its EC2 block; settlements and temperature are scaled by c_S and c_T of
// the built-in set, whose bridge kind applies.

#include <array>

enum BRIDGE_KIND { BRIDGE_ROAD = 0, BRIDGE_FOOT = 1, BRIDGE_RAIL = 2 };

struct BridgeFactors {
    double psi_dom = 0, psi_sub = 0, gamma_sup = 0, gamma_inf = 0;
    bool operator==(const BridgeFactors&) const = default;
};

// The built-in factor set (initial values of the road, foot and railway
// bridge tables; nothing in the program changes them).
struct BridgeFactorSet {
    int kind = BRIDGE_ROAD;
    std::array<std::array<double, 12>, 3> gamma{}, gammaA{};
    std::array<std::array<double, 13>, 3> psi0{}, psi1{}, psi2{}, psi1p{};
    std::array<double, 3> psiTa{}, psiTb{};
    std::array<double, 3> psi_tracks{};  // psi1 of railway traffic on 1, 2, 3+ tracks
    double r_sup_imm = 0, r_sup_post = 0, r_inf_imm = 0, r_inf_post = 0;
    double c_S = 0, c_T = 0;
};
const BridgeFactorSet& Bridge_Factor_Set();
void Set_Bridge_Factor_Set(const BridgeFactorSet& set);
BridgeFactorSet Default_Bridge_Factor_Set();

// The tables of one call: the current kind's tables copied from the set,
// with the railway psi1 of the tracks put in for this call only.
struct CombRuleTables {
    int possible_settlements = 0;  // load cases in folders of category 108
    int railway_load_cases = 0;    // load cases in folders of category 122
    std::array<double, 12> gamma{}, gammaA{};
    std::array<double, 13> psi0{}, psi1{}, psi2{}, psi1p{};
    double psiTa = 0, psiTb = 0;
    std::array<std::array<double, 4>, 2> prestress{};  // r_sup,imm r_sup,post r_inf,imm r_inf,post
};
CombRuleTables Select_Comb_Rule_Tables();

struct BridgeFactorState {
    int Comb_Design_Situation = -1;  // 1 accidental, 2 seismic, else persistent
    // Counts of load cases in folders of a category (the actions editor's;
    // unset: none).
    int (*count_load_cases_in_folder_kind)(int kind) = nullptr;
};
BridgeFactorState& Bridge_Factor_State();
void Reset_Bridge_Factors();

// comb_data: the check's combination settings (first = combination kind,
// fourth = LM3 choice); may be null.
BridgeFactors Get_Comb_Factors(int check_type_id, int category, const int* comb_data, int comb_count);

// Installs Get_Comb_Factors into the combination library's bridge hook.
void Install_Bridge_Factor_Hooks();
