// Combination and partial factors of load cases in bridge-specific folders:
// with which psi_dom, psi_sub, gamma_sup and gamma_inf a load case of a folder
// category enters a collective of a check type.

#include "calc/bridge_factors.h"

#include <initializer_list>

#include "actions/xeinw_query.h"
#include "combination/factor_rows.h"
#include "nad/nad_ec0.h"
#include "nad/nad_ec2.h"
#include "nad/nad_set.h"

namespace {

using F = BridgeFactors;
// The members stand in the order psi_dom, psi_sub, gamma_sup, gamma_inf, and every brace list
// below relies on it. kZero takes a load case out altogether.
constexpr F kZero{0, 0, 0, 0};
// Favourable and unfavourable effects enter alike, since both gammas are 1; used mainly for
// permanent and prestress categories.
constexpr F kOne{1, 1, 1, 1};
// An unfavourable effect counts in full and a favourable one drops out, because gamma_inf is 0.
// Get_Comb_Factors also gives this answer for ids it does not list.
constexpr F kDefault{1, 1, 1, 0};

// True for a category outside the bridge range. Most rules ask this first, since the later tests
// only name bridge categories and would end in kZero.
bool General(int c) { return c < BRIDGE_FOLDER_FIRST || c > BRIDGE_FOLDER_LAST; }
// Both ends belong to the range: In(c, 101, 104) covers four categories.
bool In(int c, int lo, int hi) { return c >= lo && c <= hi; }
bool Any(int c, std::initializer_list<int> list) {
    for (int v : list)
        if (c == v) return true;
    return false;
}

// Built from the defaults on first use and handed out by mutable reference, so the setter and the
// reset below change the same object that the rules read.
BridgeFactorSet& Set() {
    static BridgeFactorSet s = Default_Bridge_Factor_Set();
    return s;
}

// Counts through the callback in the state. Without a callback the count is 0, which reads as "no
// such load cases": category 107 then keeps its factors and no track factor replaces psi1.
int Count_In_Kind(int kind) {
    const auto& st = Bridge_Factor_State();
    return st.count_load_cases_in_folder_kind ? st.count_load_cases_in_folder_kind(kind) : 0;
}

// ---- constant rules of single check types

F Rule_A(int c, int k) {
    // In this and the following rules the first matching line wins, so a category named early is
    // out of reach of a wider range further down. Keep the order when adding a category.
    if (General(c) || Any(c, {110, 111, 121})) return kZero;
    if (In(c, 101, 104) || Any(c, {107, 127})) return kOne;
    if (Any(c, {105, 106, 126})) return {1, 1, 0.9, 0.9};
    if (c == 108) return {1, 1, 0.4, 0};
    // Here psi is 1 and only the gammas are 0. That differs from kZero for a caller that looks at
    // the psi values by themselves.
    if (Any(c, {109, 119})) return {1, 1, 0, 0};
    if (Any(c, {112, 114, 120})) return kDefault;
    if (c == 113) return k == BRIDGE_FOOT ? kZero : kDefault;
    // Traffic categories answer only on their own kind of bridge; on another kind their load cases
    // get zero factors instead of being rejected.
    if (In(c, 115, 118)) return k == BRIDGE_ROAD ? kDefault : kZero;
    if (In(c, 122, 125)) return k == BRIDGE_RAIL ? kDefault : kZero;
    return kZero;
}

// From the tables only the settlement count is used; the reduction factors c_S and c_T come
// straight from the set and serve here as gamma_sup themselves, without a partial factor.
F Rule_B(int c, int k, const CombRuleTables& t, const BridgeFactorSet& s) {
    const F traffic{1, 1, 1.75, 0};
    if (General(c) || c == 121) return kZero;
    if (In(c, 101, 104)) return {1, 1, 1.75, 1};
    if (Any(c, {105, 106, 126, 127})) return kOne;
    // Category 107 gives way as soon as one load case lies in category 108, so the two are not
    // applied together. With no such load case it counts with c_S, 0.4 in the default set.
    if (c == 107) return t.possible_settlements > 0 ? kZero : F{1, 1, s.c_S, 0};
    if (c == 108) return {1, 1, s.c_S, 0};
    if (c == 109) return {1, 1, 0, 0};
    if (Any(c, {110, 111})) return {1, 1, s.c_T, 0};
    if (Any(c, {112, 114, 120})) return traffic;
    if (c == 113) return k == BRIDGE_FOOT ? kZero : traffic;
    if (In(c, 115, 118)) return k == BRIDGE_ROAD ? traffic : kZero;
    if (c == 119) return kDefault;
    if (In(c, 122, 125)) return k == BRIDGE_RAIL ? traffic : kZero;
    return kZero;
}

// Only 107 on every bridge, and the prestress-like categories 105, 106, 126 and 127, keep a gamma
// other than 0; the remaining categories get zero gammas, with or without psi.
F Rule_C(int c, int k) {
    if (General(c) || Any(c, {110, 111}) || In(c, 115, 125)) return kZero;
    if (In(c, 101, 104) || Any(c, {108, 109, 112, 114})) return {1, 1, 0, 0};
    if (Any(c, {105, 106, 126, 127})) return kOne;
    if (c == 107) return kDefault;
    if (c == 113) return k == BRIDGE_FOOT ? kZero : F{1, 1, 0, 0};
    return kZero;
}

F Rule_D(int c, int k) {
    if (General(c) || Any(c, {110, 111, 119, 121})) return kZero;
    if (In(c, 101, 106) || Any(c, {126, 127})) return kOne;
    if (Any(c, {107, 114})) return kDefault;
    if (Any(c, {108, 109, 112, 120})) return {1, 1, 0, 0};
    if (c == 113) return k == BRIDGE_FOOT ? kZero : kDefault;
    if (In(c, 115, 118)) return k == BRIDGE_ROAD ? kDefault : kZero;
    if (In(c, 122, 125)) return k == BRIDGE_RAIL ? kDefault : kZero;
    return kZero;
}

F Rule_E(int c, int k) {
    // Takes out 115 and 116 but not 117 and 118, which are answered further down together with 113
    // on road and railway bridges.
    if (General(c) || In(c, 107, 109) || Any(c, {115, 116}) || In(c, 121, 125)) return kZero;
    if (Any(c, {101, 105, 106, 126, 127})) return kOne;
    if (In(c, 102, 104) || In(c, 110, 112) || Any(c, {114, 119, 120})) return {1, 1, 0, 0};
    if (Any(c, {113, 117, 118})) return k == BRIDGE_FOOT ? kZero : F{1, 1, 0, 0};
    return kZero;
}

F Rule_F(int c, int k) {
    if (General(c) || In(c, 107, 109) || In(c, 115, 118) || In(c, 121, 125)) return kZero;
    if (In(c, 101, 103) || Any(c, {105, 106, 126, 127})) return kOne;
    if (Any(c, {104, 114, 120}) || In(c, 110, 112)) return {1, 1, 0, 0};
    if (c == 113) return k == BRIDGE_FOOT ? kZero : F{1, 1, 0, 0};
    // Psi differs by role: 0 as the dominant action, 1 as an accompanying one. Both gammas are 0
    // in either role.
    if (c == 119) return {0, 1, 0, 0};
    return kZero;
}

F Rule_G(int c, int k) {
    if (General(c) || In(c, 109, 111) || Any(c, {119, 121})) return kZero;
    if (In(c, 101, 103) || Any(c, {105, 106, 126, 127})) return kOne;
    if (Any(c, {104, 112})) return {1, 1, 0, 0};
    // With psi_sub 0 the load case carries a factor only as the dominant action. The same pattern
    // holds for 108 and for the road and railway traffic below, which take a gamma_sup of 0.4 or
    // 0.5.
    if (c == 107) return {1, 0, 1, 0};
    if (c == 108) return {1, 0, 0.4, 0};
    if (c == 114) return {1, 1, 0.5, 0};
    // Unlike 115 to 118, category 113 keeps psi_sub 1 and also counts on railway bridges; only
    // footbridges leave it out.
    if (c == 113) return k == BRIDGE_FOOT ? kZero : F{1, 1, 0.5, 0};
    if (In(c, 115, 118)) return k == BRIDGE_ROAD ? F{1, 0, 0.5, 0} : kZero;
    if (c == 120) return kDefault;
    if (In(c, 122, 125)) return k == BRIDGE_RAIL ? F{1, 0, 0.5, 0} : kZero;
    return kZero;
}

F Rule_H(int c, int k) {
    if (General(c) || Any(c, {109, 119, 121})) return kZero;
    if (In(c, 101, 106) || Any(c, {126, 127})) return kOne;
    if (Any(c, {107, 111, 112, 114, 120})) return kDefault;
    if (c == 108) return {1, 1, 0.4, 0};
    if (c == 110) return {1, 1, 0, 0};
    if (c == 113) return k == BRIDGE_FOOT ? kZero : kDefault;
    if (In(c, 115, 118)) return k == BRIDGE_ROAD ? kDefault : kZero;
    if (In(c, 122, 125)) return k == BRIDGE_RAIL ? kDefault : kZero;
    return kZero;
}

// Differs from Rule_H only in categories 108, 109, 110 and 120; a change to the others usually
// concerns both rules.
F Rule_I(int c, int k) {
    if (General(c) || Any(c, {119, 121})) return kZero;
    if (In(c, 101, 106) || Any(c, {126, 127})) return kOne;
    if (Any(c, {107, 114}) || In(c, 110, 112)) return kDefault;
    if (Any(c, {108, 109, 120})) return {1, 1, 0, 0};
    if (c == 113) return k == BRIDGE_FOOT ? kZero : kDefault;
    if (In(c, 115, 118)) return k == BRIDGE_ROAD ? kDefault : kZero;
    if (In(c, 122, 125)) return k == BRIDGE_RAIL ? kDefault : kZero;
    return kZero;
}

// ---- rules on the built-in set

enum Situation { PERSISTENT, ACCIDENTAL, SEISMIC };

// Common body of the three design situations on the built-in set. The situation picks the column
// of partial factors and the pair of psi values, while the category picks the psi column and the
// gamma positions.
F Ultimate(int c, int k, Situation sit) {
    const BridgeFactorSet& s = Set();
    const CombRuleTables t = Select_Comb_Rule_Tables();
    // The accidental and the seismic situation share one set of partial factors, gammaA; they
    // differ in the psi pair and in categories 119, 120 and the general ones.
    const auto& g = sit == PERSISTENT ? t.gamma : t.gammaA;
    // The combination pair of a variable action of psi column i.
    auto pair = [&](int i) -> F {
        const auto u = static_cast<std::size_t>(i);
        // The gammas stay 0 here and are filled in by `with`. With the default road set and column
        // 1 the pair is {1, 0.40} in the persistent, {0.40, 0.20} in the accidental and {0.20,
        // 0.20} in the seismic situation.
        if (sit == PERSISTENT) return {1, t.psi0[u], 0, 0};
        if (sit == ACCIDENTAL) return {t.psi1[u], t.psi2[u], 0, 0};
        return {t.psi2[u], t.psi2[u], 0, 0};
    };
    auto with = [](F p, double sup, double inf) { return F{p.psi_dom, p.psi_sub, sup, inf}; };
    if (General(c)) return sit == SEISMIC ? F{1, 1, 1.5, 1} : F{0, 0, 1.5, 1};
    if (In(c, 101, 103)) return {1, 1, g[0], g[1]};
    if (c == 104) return {1, 1, g[2], g[3]};
    // The same position serves for gamma_sup and gamma_inf, so prestress gets one factor whether
    // it acts favourably or not.
    if (Any(c, {105, 106, 126, 127})) return {1, 1, g[4], g[4]};
    // Must stay ahead of the next line, which would otherwise give 107 its factors although load
    // cases of category 108 exist.
    if (c == 107 && t.possible_settlements > 0) return kZero;
    // c_S scales the partial factor. With the defaults a road bridge in the persistent situation
    // gets 0.4 * 1.00 = 0.4 and a railway bridge 0.4 * 1.50 = 0.6; in the other two situations
    // g[5] is 0 and so is the product.
    if (Any(c, {107, 108})) return {1, 1, s.c_S * g[5], 0};
    // Category 122 gets no factors of its own here, but the number of its load cases steers psi1
    // of column 0 on railway bridges, see Select_Comb_Rule_Tables.
    if (Any(c, {109, 121, 122})) return kZero;
    if (Any(c, {110, 111})) {
        // In the persistent situation the accompanying value is psiTa instead of psi0 of column
        // 12. Both gammas are then scaled by c_T: 0.6 * 1.35 = 0.81 for gamma_sup on a road bridge
        // with the defaults.
        const F p = sit == PERSISTENT ? F{1, t.psiTa, 0, 0} : pair(12);
        return with(p, s.c_T * g[8], s.c_T * g[9]);
    }
    if (c == 112) return with(pair(11), g[10], g[11]);
    if (c == 113 || In(c, 115, 117)) return k == BRIDGE_ROAD ? with(pair(1), g[6], g[7]) : kZero;
    if (c == 114) {
        // On road bridges 114 shares psi column 1 with 113 but enters with half the partial
        // factor, 0.5 * 1.50 = 0.75 by default. The other kinds take the full factor with their
        // own column, 0 for footbridges and 5 otherwise.
        if (k == BRIDGE_ROAD) return with(pair(1), 0.5 * g[6], 0.5 * g[7]);
        return with(pair(k == BRIDGE_FOOT ? 0 : 5), g[6], g[7]);
    }
    if (c == 118) return k == BRIDGE_ROAD ? with(pair(0), g[6], g[7]) : kZero;
    if (c == 119) {
        if (sit == PERSISTENT) return {0, 0, g[6], g[7]};
        return sit == ACCIDENTAL ? F{0, 0, g[10], g[10]} : F{1, 1, g[10], g[10]};
    }
    if (c == 120) {
        if (sit == ACCIDENTAL) return {1, 1, g[10], g[10]};
        return {0, 0, g[10], g[10]};
    }
    // Categories 123, 124 and 125 map to psi columns 0, 1 and 2. Only column 0, hence 123, is
    // touched by the track factor.
    if (In(c, 123, 125)) return k == BRIDGE_RAIL ? with(pair(c - 123), g[6], g[7]) : kZero;
    return kZero;
}

enum Serviceability { QUASI_PERMANENT, FREQUENT, INFREQUENT };

// Common body of the serviceability rules. `slot` picks the prestress factors: 0 the scattering
// values, 1 all ones. The tables come in as an argument because the infrequent rule passes a copy
// with changed prestress values.
F Service(int c, int k, Serviceability which, int slot, bool zeroing, const CombRuleTables& t) {
    // The order is r_sup_imm, r_sup_post, r_inf_imm, r_inf_post. Categories 105 and 126 read
    // positions 0 and 2, category 106 positions 1 and 3; with the defaults and slot 0 that is 1.05
    // and 0.95, or 1.10 and 0.90.
    const auto& r = t.prestress[static_cast<std::size_t>(slot)];
    auto pair = [&](int i, double sup) -> F {
        const auto u = static_cast<std::size_t>(i);
        // Dominant and accompanying psi are psi2 and psi2 for quasi-permanent, psi1 and psi2 for
        // frequent, psi1p and psi1 for infrequent. gamma_sup is passed in so that 114 on a road
        // bridge can enter with 0.5.
        if (which == QUASI_PERMANENT) return {t.psi2[u], t.psi2[u], sup, 0};
        if (which == FREQUENT) return {t.psi1[u], t.psi2[u], sup, 0};
        return {t.psi1p[u], t.psi1[u], sup, 0};
    };
    F f = kZero;
    // The chain depends on its order: 119 is caught with psi 1 and zero gammas before the range
    // 119 to 122, and only in the quasi-permanent case falls through to that range and gets kZero.
    if (General(c) || In(c, 101, 104) || c == 127) f = kOne;
    else if (Any(c, {105, 126})) f = {1, 1, r[0], r[2]};
    else if (c == 106) f = {1, 1, r[1], r[3]};
    else if (c == 107) f = kDefault;
    else if (c == 119 && which != QUASI_PERMANENT) f = {1, 1, 0, 0};
    else if (Any(c, {108, 109}) || In(c, 119, 122)) f = kZero;
    else if (Any(c, {110, 111})) f = pair(12, 1);
    else if (c == 112) f = pair(11, 1);
    else if (c == 113 || In(c, 115, 117)) f = k == BRIDGE_ROAD ? pair(1, 1) : kZero;
    else if (c == 114) f = k == BRIDGE_ROAD ? pair(1, 0.5) : pair(k == BRIDGE_FOOT ? 0 : 5, 1);
    else if (c == 118) f = k == BRIDGE_ROAD ? pair(0, 1) : kZero;
    else if (In(c, 123, 125)) f = k == BRIDGE_RAIL ? pair(c - 123, 1) : kZero;
    // Applied after the regular choice, so it overrides it: 102, 103 and traffic drop out, and 106
    // gets fixed factors whatever the slot. All other categories keep the values found above.
    if (zeroing) {
        if (Any(c, {102, 103})) f = kZero;
        else if (c == 106) f = {1, 1, 1.10, 0.95};
        else if (In(c, 113, 118) || In(c, 123, 125)) f = {0, 0, 0, f.gamma_inf};
    }
    return f;
}

// The ultimate rules of the three design situations on the built-in set.
F Bridge_Factors_Persistent(int c, int k) { return Ultimate(c, k, PERSISTENT); }
F Bridge_Factors_Accidental(int c, int k) { return Ultimate(c, k, ACCIDENTAL); }
F Bridge_Factors_Seismic(int c, int k) { return Ultimate(c, k, SEISMIC); }

F Bridge_Factors_Quasi_Permanent(int c, int k, int slot, bool zeroing) {
    return Service(c, k, QUASI_PERMANENT, slot, zeroing, Select_Comb_Rule_Tables());
}
F Bridge_Factors_Frequent(int c, int k, int slot, bool zeroing) {
    return Service(c, k, FREQUENT, slot, zeroing, Select_Comb_Rule_Tables());
}
// The infrequent rule takes its prestress set 0 from the annex's EC2 block.
F Bridge_Factors_Infrequent(int c, int k, int slot, bool zeroing) {
    // Works on a copy, so the annex's prestress values apply to this call only and do not reach
    // the set or the other rules.
    CombRuleTables t = Select_Comb_Rule_Tables();
    // Without an EC2 block the values of the set remain in force.
    if (const NadEC2Params* ec2 = Nad_Get_EC2_Params())
        t.prestress[0] = {ec2->r_sup[0], ec2->r_sup[1], ec2->r_inf[0], ec2->r_inf[1]};
    return Service(c, k, INFREQUENT, slot, zeroing, t);
}

// Takes no bridge kind: the kind acts only through the tables selected for it. Traffic of 113 to
// 118 is therefore not cut off on other kinds, but its gammas are 0 on all of them.
F Bridge_Factors_Type360(int c) {
    const CombRuleTables t = Select_Comb_Rule_Tables();
    if (General(c) || Any(c, {102, 103, 108, 109}) || In(c, 120, 125)) return kZero;
    if (Any(c, {101, 126, 127}) || In(c, 104, 106)) return kOne;
    if (c == 107) return kDefault;
    if (Any(c, {110, 111})) return {t.psi1p[12], t.psi1[12], 0, 0};
    if (c == 112) return {t.psi1p[11], t.psi1[11], 1, 0};
    if (In(c, 113, 117)) return {t.psi1p[1], t.psi1[1], 0, 0};
    if (c == 118) return {t.psi1p[0], t.psi1[0], 0, 0};
    if (c == 119) return {1, 1, 0, 0};
    return kZero;
}

// `L` is passed through as gamma_sup of category 121 and touches nothing else; Get_Comb_Factors
// calls with 1.0, 1.4 or 1.75.
F Bridge_Factors_Type343(int c, int k, double L) {
    const CombRuleTables t = Select_Comb_Rule_Tables();
    const auto& r = t.prestress[0];
    // Stands first so that a footbridge gets zero for every category, permanent loads included.
    if (k == BRIDGE_FOOT) return kZero;
    if (General(c) || Any(c, {108, 109, 122, 124, 125}) || In(c, 112, 120)) return kZero;
    if (In(c, 101, 104) || Any(c, {107, 127})) return kOne;
    // Categories 105 and 106 use the upper value for both directions, whereas 126 below takes the
    // upper and the lower one.
    if (c == 105) return {1, 1, r[0], r[0]};
    if (c == 106) return {1, 1, r[1], r[1]};
    // Dominant and accompanying value are the same psi1, so the role of the load case makes no
    // difference to its factors.
    if (Any(c, {110, 111})) return {t.psi1[12], t.psi1[12], 1, 1};
    if (c == 121) return {1, 1, L, 0};
    if (c == 123) return kDefault;
    if (c == 126) return {1, 1, r[0], r[2]};
    return kZero;
}

F Bridge_Factors_Type342(int c, int k) {
    const CombRuleTables t = Select_Comb_Rule_Tables();
    const auto& r = t.prestress[0];
    if (k == BRIDGE_FOOT) return kZero;
    // The frequent pair, psi1 with psi2. On a railway bridge column 0 already holds the track
    // factor, so 123 with two loaded tracks gets 0.70 by default.
    auto pair = [&](int i, double sup) { return F{t.psi1[static_cast<std::size_t>(i)], t.psi2[static_cast<std::size_t>(i)], sup, 0}; };
    // General categories count in full here, while Bridge_Factors_Type343 gives them zero.
    if (General(c) || In(c, 101, 104) || Any(c, {107, 127})) return kOne;
    if (c == 105) return {1, 1, r[0], r[0]};
    if (c == 106) return {1, 1, r[1], r[1]};
    if (Any(c, {108, 109}) || In(c, 119, 122)) return kZero;
    if (Any(c, {110, 111})) return {t.psi1[12], t.psi1[12], 1, 1};
    if (c == 112) return pair(11, 1);
    if (In(c, 113, 118)) {
        // Footbridges have left above, so after this line the road columns 0 and 1 apply, with 114
        // again at half its value.
        if (k == BRIDGE_RAIL) return kZero;
        if (c == 114) return pair(1, 0.5);
        return c == 118 ? pair(0, 1) : pair(1, 1);
    }
    if (In(c, 123, 125)) return k == BRIDGE_RAIL ? pair(c - 123, 1) : kZero;
    if (c == 126) return {1, 1, r[0], r[2]};
    return kZero;
}

F Bridge_Factors_Type364(int c, int k) {
    if (General(c) || In(c, 102, 105) || Any(c, {126, 127})) return kOne;
    if (Any(c, {101, 108, 109}) || In(c, 119, 122)) return kZero;
    if (c == 106) return {1, 1, 0, 0};
    if (c == 107) return kDefault;
    // Only 110 to 118 and 123 to 125 get this far. The prestress categories are answered above, so
    // the slot passed here has no effect on the result.
    return Bridge_Factors_Quasi_Permanent(c, k, 0, false);
}

F Bridge_Factors_Type350(int c, int k) {
    const CombRuleTables t = Select_Comb_Rule_Tables();
    const auto& r = t.prestress[0];
    // The dominant action enters in full and an accompanying one with psi0, as in the persistent
    // ultimate rule, but with serviceability gammas of 1 or 0.5 instead of partial factors.
    auto lead = [&](int i, double sup) { return F{1, t.psi0[static_cast<std::size_t>(i)], sup, 0}; };
    if (General(c) || In(c, 101, 104) || c == 127) return kOne;
    if (Any(c, {105, 126})) return {1, 1, r[0], r[2]};
    if (c == 106) return {1, 1, r[1], r[3]};
    if (c == 107) return kDefault;
    if (c == 108 || In(c, 120, 122)) return kZero;
    if (Any(c, {109, 119})) return {1, 1, 0, 0};
    // psiTb stands in for psi0 of column 12. It is 0 in the default set, so there these categories
    // act only as the dominant action.
    if (Any(c, {110, 111})) return {1, t.psiTb, 1, 0};
    if (c == 112) return lead(11, 1);
    if (c == 113 || In(c, 115, 117)) return k == BRIDGE_ROAD ? lead(1, 1) : kZero;
    if (c == 114) return k == BRIDGE_ROAD ? lead(1, 0.5) : lead(k == BRIDGE_FOOT ? 0 : 5, 1);
    if (c == 118) return k == BRIDGE_ROAD ? lead(0, 1) : kZero;
    if (In(c, 123, 125)) return k == BRIDGE_RAIL ? lead(c - 123, 1) : kZero;
    return kZero;
}


// ---- rules on the national annex's bridge tables

// Rows of the annex's EC0 block that the rules read: the bridge action
// types of the partial-factor tables, and the rows of the road, footbridge
// and railway combination-factor tables.
enum NadBridgeAction { A_G = 0, A_PLIN = 1, A_SLIN = 4, A_ROAD = 6, A_FOOT = 7, A_RAIL = 8, A_VAR = 10, A_T = 12,
                       A_ACC = 13, A_AE = 14 };
enum NadRoadRow { R_TS = 0, R_UDL = 1, R_FW = 2, R_WIND = 8, R_TL = 11 };
enum NadFootRow { F_GR1 = 0, F_FWK = 3, F_TK = 4 };
// The first three values must stay consecutive: Variable_Row finds the row of categories 123 to
// 125 by adding c - 123 to the first.
enum NadRailRow { E_LM71 = 0, E_SW0 = 1, E_SW2 = 2, E_WW = 6, E_FWK = 26, E_TK = 28 };

struct NadTables {
    // Null without an annex. Gamma and Psi_Row dereference it unchecked, so every rule tests it
    // before calling them.
    const NadEC0Params* ec0 = nullptr;
    int kind = BRIDGE_ROAD;
    // Number of load cases in category 122, which chooses the track factor in the frequent rule.
    int railway_load_cases = 0;
    // Number of load cases in category 108; when it is above 0, category 107 drops out of the
    // ultimate rules.
    int possible_settlements = 0;
    std::array<std::array<double, 4>, 2> prestress{};  // r_sup,imm r_sup,post r_inf,imm r_inf,post
    bool german_annex = false;
};

// The annex's tables for one call; prestress set 0 from the EC2 block.
NadTables Select_Nad_Comb_Tables() {
    // Filled anew on each call, so a change of the set, the annex or the load cases takes effect
    // with the next query.
    NadTables t;
    t.ec0 = Nad_Get_EC0_Params();
    t.kind = Set().kind;
    t.railway_load_cases = Count_In_Kind(122);
    t.possible_settlements = Count_In_Kind(108);
    const BridgeFactorSet& s = Set();
    // Fallback from the set, replaced as a whole when the annex has an EC2 block.
    t.prestress[0] = {s.r_sup_imm, s.r_sup_post, s.r_inf_imm, s.r_inf_post};
    if (const NadEC2Params* ec2 = Nad_Get_EC2_Params()) {
        t.prestress[0] = {ec2->r_sup[0], ec2->r_sup[1], ec2->r_inf[0], ec2->r_inf[1]};
        // Any code other than 0 counts as the German annex; without an EC2 block the flag stays
        // false.
        t.german_annex = ec2->code != 0;
    }
    // Slot 1 is neutral: a prestress factor multiplied by it stays as the annex's partial factor
    // gives it.
    t.prestress[1] = {1, 1, 1, 1};
    return t;
}

// Neither index is checked. The situation must be one of the NadUltimate values or
// NAD_SIT_SERVICEABILITY, and the annex's block must exist.
NadGammaPair Gamma(const NadTables& t, int situation, int action) {
    return t.ec0->gamma_bridge[static_cast<std::size_t>(situation)][static_cast<std::size_t>(action)];
}
// The combination-factor triple of a variable action's row by bridge kind:
// road row r, footbridge row f, railway row e (negative: none on that kind).
const NadPsiTriple* Psi_Row(const NadTables& t, int r, int f, int e) {
    // A negative row gives null for the kind at hand. Any kind other than road and foot reads the
    // railway table.
    if (t.kind == BRIDGE_ROAD) return r >= 0 ? &t.ec0->psi_road_bridge[static_cast<std::size_t>(r)] : nullptr;
    if (t.kind == BRIDGE_FOOT) return f >= 0 ? &t.ec0->psi_footbridge[static_cast<std::size_t>(f)] : nullptr;
    return e >= 0 ? &t.ec0->psi_rail_bridge[static_cast<std::size_t>(e)] : nullptr;
}

// The variable-action row of a category: its psi triple and gamma action
// type; false for categories without such a row on the bridge kind.
struct VarRow {
    // Points into the annex's own tables, not to a copy.
    const NadPsiTriple* psi = nullptr;
    int action = A_VAR;
    double gamma_scale = 1;
};
// With `udl_on_every_kind`, category 113 takes the road bridge's row on footbridges and railway
// bridges too; only Nad_Bridge_Factors_Sls asks for this. Callers turn a false result into zero
// factors.
bool Variable_Row(const NadTables& t, int c, VarRow& v, bool udl_on_every_kind = false) {
    const int k = t.kind;
    if (Any(c, {110, 111})) {
        v = {Psi_Row(t, R_TL, F_TK, E_TK), A_T, 1};
    } else if (c == 112) {
        v = {Psi_Row(t, R_WIND, F_FWK, E_FWK), A_VAR, 1};
    } else if (c == 113 && udl_on_every_kind) {
        v = {&t.ec0->psi_road_bridge[R_UDL], A_ROAD, 1};
    } else if (c == 113 || In(c, 115, 117)) {
        if (k != BRIDGE_ROAD) return false;
        v = {&t.ec0->psi_road_bridge[R_UDL], A_ROAD, 1};
    } else if (c == 114) {
        // Both the psi row and the action type depend on the kind: a railway bridge takes the
        // general variable action's partial factor, the other kinds that of footway traffic.
        v = {Psi_Row(t, R_FW, F_GR1, E_WW), k == BRIDGE_RAIL ? A_VAR : A_FOOT, 1};
    } else if (c == 118) {
        if (k != BRIDGE_ROAD) return false;
        v = {&t.ec0->psi_road_bridge[R_TS], A_ROAD, 1};
    } else if (In(c, 123, 125)) {
        if (k != BRIDGE_RAIL) return false;
        v = {&t.ec0->psi_rail_bridge[static_cast<std::size_t>(E_LM71 + c - 123)], A_RAIL, 1};
    } else {
        return false;
    }
    // Catches a kind for which Psi_Row has no row, so callers may dereference `psi` after a true
    // result.
    return v.psi != nullptr;
}

// The values index the first dimension of the annex's partial factors directly; renumbering them
// would read the wrong situation.
enum NadUltimate { NAD_PERSISTENT = 0, NAD_ACCIDENTAL = 1, NAD_SEISMIC = 2 };

// Counterpart of Ultimate on the annex's tables. The bridge kind comes from the set through
// NadTables, which is why these rules take no kind argument.
F Nad_Ultimate(int c, NadUltimate sit) {
    const NadTables t = Select_Nad_Comb_Tables();
    if (!t.ec0) return kZero;
    const int g = sit;
    // The scale acts on both the upper and the lower factor. It carries c_S for settlements and
    // c_T for 110 and 111; with c_S = 0.4 a factor of 1.5 would become 0.6.
    auto pair = [&](int action, double scale = 1) {
        const NadGammaPair p = Gamma(t, g, action);
        return std::array<double, 2>{scale * p.sup, scale * p.inf};
    };
    auto row = [](double dom, double sub, std::array<double, 2> gam) { return F{dom, sub, gam[0], gam[1]}; };
    if (General(c)) return {0, 0, 1.5, 1};
    if (In(c, 101, 103)) return row(1, 1, pair(A_G));
    if (c == 104) return row(1, 1, pair(A_VAR));
    if (Any(c, {105, 106, 126, 127})) return row(1, 1, pair(A_PLIN));
    // Has to precede the next line, which also accepts 107.
    if (c == 107 && t.possible_settlements > 0) return kZero;
    if (Any(c, {107, 108})) return row(1, 1, pair(A_SLIN, Set().c_S));
    if (Any(c, {109, 121, 122})) return kZero;
    if (c == 119) {
        // In the persistent situation the gammas are still filled in, but psi 0 keeps the action
        // out; the accidental and the seismic situation both use psi 1.
        if (sit == NAD_PERSISTENT) return row(0, 0, pair(A_AE));
        return row(1, 1, pair(A_AE));
    }
    if (c == 120) return sit == NAD_ACCIDENTAL ? row(1, 1, pair(A_ACC)) : row(0, 0, pair(A_ACC));
    VarRow v;
    if (!Variable_Row(t, c, v)) return kZero;
    const double scale = Any(c, {110, 111}) ? Set().c_T : 1.0;
    const auto gam = pair(v.action, scale);
    // Same psi scheme as on the built-in set: 1 with psi0, psi1 with psi2, psi2 with psi2.
    // Categories 110 and 111 take psi0 of their row here, without a separate value such as psiTa.
    if (sit == NAD_PERSISTENT) return row(1, v.psi->psi0, gam);
    if (sit == NAD_ACCIDENTAL) return row(v.psi->psi1, v.psi->psi2, gam);
    return row(v.psi->psi2, v.psi->psi2, gam);
}

// The ultimate rules of the three design situations on the annex's tables.
F Nad_Bridge_Factors_Persistent(int c) { return Nad_Ultimate(c, NAD_PERSISTENT); }
F Nad_Bridge_Factors_Accidental(int c) { return Nad_Ultimate(c, NAD_ACCIDENTAL); }
F Nad_Bridge_Factors_Seismic(int c) { return Nad_Ultimate(c, NAD_SEISMIC); }

// The serviceability rows of the permanent and prestress categories: 1, 1
// with the serviceability pair; prestress scaled by the slot's factors.
bool Nad_Sls_Fixed_Row(const NadTables& t, int c, int slot, F& f) {
    const auto& r = t.prestress[static_cast<std::size_t>(slot)];
    auto g = [&](int action) { return Gamma(t, NAD_SIT_SERVICEABILITY, action); };
    // A true result means the category is settled, even where f is zero, and callers must not look
    // for a variable row afterwards. On false, f is left untouched.
    if (General(c)) f = kOne;
    else if (In(c, 101, 103)) f = {1, 1, g(A_G).sup, g(A_G).inf};
    else if (c == 104) f = {1, 1, g(A_VAR).sup, g(A_VAR).inf};
    else if (Any(c, {105, 126})) f = {1, 1, g(A_PLIN).sup * r[0], g(A_PLIN).inf * r[2]};
    else if (c == 106) f = {1, 1, g(A_PLIN).sup * r[1], g(A_PLIN).inf * r[3]};
    else if (c == 107) f = {1, 1, g(A_SLIN).sup, g(A_SLIN).inf};
    else if (c == 127) f = {1, 1, g(A_PLIN).sup, g(A_PLIN).inf};
    else if (Any(c, {108, 109}) || In(c, 119, 122)) f = kZero;
    else return false;
    return true;
}

F Nad_Bridge_Factors_Characteristic(int c, int slot) {
    const NadTables t = Select_Nad_Comb_Tables();
    if (!t.ec0) return kZero;
    F f;
    // Prestress depends on the slot: id 94 comes with 0 and so with the scatter factors, id 561
    // with 1 and so without them.
    if (Nad_Sls_Fixed_Row(t, c, slot, f)) return f;
    VarRow v;
    if (!Variable_Row(t, c, v)) return kZero;
    const NadGammaPair g = Gamma(t, NAD_SIT_SERVICEABILITY, v.action);
    return {1, v.psi->psi0, g.sup, g.inf};
}

F Nad_Bridge_Factors_Frequent(int c, bool zeroing) {
    const NadTables t = Select_Nad_Comb_Tables();
    if (!t.ec0) return kZero;
    // Tested before the fixed rows because 101 to 103 and 106 would be settled there with their
    // regular factors. On other bridge kinds `zeroing` has no effect.
    if (zeroing && t.kind == BRIDGE_RAIL) {
        if (In(c, 101, 103) || In(c, 113, 118) || In(c, 123, 125)) return kZero;
        if (c == 106) return {1, 1, 1.05, 0.95};
    }
    F f;
    if (Nad_Sls_Fixed_Row(t, c, 0, f)) return f;
    VarRow v;
    if (!Variable_Row(t, c, v)) return kZero;
    const NadGammaPair g = Gamma(t, NAD_SIT_SERVICEABILITY, v.action);
    if (t.kind == BRIDGE_RAIL && In(c, 123, 125)) {
        const int n = t.railway_load_cases;
        const auto& a = t.ec0->rail_track_factor;
        // Takes the first factor for one load case in category 122, the second for two and the
        // third otherwise, which includes a count of 0. It replaces only the dominant psi1; the
        // accompanying value stays psi2.
        const double dom = n == 1 ? a[0] : n == 2 ? a[1] : a[2];
        return {dom, v.psi->psi2, g.sup, g.inf};
    }
    return {v.psi->psi1, v.psi->psi2, g.sup, g.inf};
}

// `kind` chooses a change to the quasi-permanent factors: 0 none, 1 without 101 to 103 and
// traffic, 2 and 3 with fixed psi values for traffic. The regular factors are found first and then
// overridden.
F Nad_Bridge_Factors_Sls(int c, int slot, int kind) {
    const NadTables t = Select_Nad_Comb_Tables();
    if (!t.ec0) return kZero;
    F f = kZero;
    VarRow v;
    if (Nad_Sls_Fixed_Row(t, c, slot, f)) {
        if (c == 127) {
            const NadGammaPair g = Gamma(t, NAD_SIT_SERVICEABILITY, A_PLIN);
            f = {1, 1, g.sup, g.inf};
        }
    } else if (Variable_Row(t, c, v, true)) {
        const NadGammaPair g = Gamma(t, NAD_SIT_SERVICEABILITY, v.action);
        // psi2 in both roles, so it does not matter which variable action is taken as dominant.
        f = {v.psi->psi2, v.psi->psi2, g.sup, g.inf};
    }
    const bool road_or_foot = t.kind != BRIDGE_RAIL;
    if (kind == 1 && (In(c, 101, 103) || In(c, 113, 118) || In(c, 123, 125))) return kZero;
    if (kind == 2) {
        if (road_or_foot && Any(c, {107, 110, 111})) return kZero;
        // Only psi is replaced and the gammas stay. A category without a row on this kind of
        // bridge, such as 115 on a footbridge, still has zero gammas from kZero and so adds
        // nothing despite psi 0.3.
        if (In(c, 113, 118)) f.psi_dom = f.psi_sub = 0.3;
        if (In(c, 123, 125)) f.psi_dom = f.psi_sub = 0.2;
    }
    // Again only psi changes, to 0.5, and only off railway bridges; 123 to 125 are not affected.
    if (kind == 3 && road_or_foot && In(c, 113, 118)) f.psi_dom = f.psi_sub = 0.5;
    return f;
}

// Reads the prestress factors from the set itself, not from the annex's EC2 block as the rules
// based on Select_Nad_Comb_Tables do.
F Nad_Bridge_Factors_Type93(int c) {
    const NadEC0Params* ec0 = Nad_Get_EC0_Params();
    if (!ec0) return kZero;
    const BridgeFactorSet& s = Set();
    const int k = s.kind;
    if (k == BRIDGE_FOOT) return kZero;
    // Filled by hand with the two members Psi_Row needs; the prestress sets and counts keep their
    // initial values and must not be read here.
    NadTables t;
    t.ec0 = ec0;
    t.kind = k;
    if (In(c, 101, 104) || Any(c, {107, 127})) return kOne;
    if (c == 105) return {1, 1, s.r_sup_imm, s.r_sup_imm};
    if (c == 106) return {1, 1, s.r_sup_post, s.r_sup_post};
    if (Any(c, {110, 111})) {
        const NadPsiTriple* p = Psi_Row(t, R_TL, -1, E_TK);
        return p ? F{p->psi1, p->psi1, 1, 1} : kZero;
    }
    if (Any(c, {121, 123})) return kDefault;
    if (c == 126) return {1, 1, s.r_sup_imm, s.r_inf_imm};
    return kZero;
}

F Nad_Bridge_Factors_Type542(int c) {
    const NadTables t = Select_Nad_Comb_Tables();
    if (!t.ec0) return kZero;
    const auto& r = t.prestress[0];
    // Used as gamma_sup of traffic: k1 for 113 to 117, k2 for 118. Under the German annex both are
    // 1.0; otherwise 114 on a road bridge, for example, gets 0.5 * 0.3 = 0.15.
    const double k1 = t.german_annex ? 1.0 : 0.3, k2 = t.german_annex ? 1.0 : 0.7;
    if (General(c) || In(c, 101, 104) || Any(c, {107, 127})) return kOne;
    if (c == 105) return {1, 1, r[0], r[0]};
    if (c == 106) return {1, 1, r[1], r[1]};
    if (c == 126) return {1, 1, r[0], r[2]};
    if (Any(c, {108, 109}) || In(c, 119, 122)) return kZero;
    VarRow v;
    // Footbridges and railway bridges get zero for 113 and 115 to 118 already here, since
    // Variable_Row has no row for them.
    if (!Variable_Row(t, c, v)) return kZero;
    const NadPsiTriple& p = *v.psi;
    if (Any(c, {110, 111})) return {p.psi1, p.psi1, 1, 1};
    if (c == 112) return {p.psi1, p.psi2, 1, 0};
    if (c == 113 || In(c, 115, 117)) return {p.psi1, p.psi2, k1, 0};
    if (c == 114) return {p.psi1, p.psi2, t.kind == BRIDGE_ROAD ? 0.5 * k1 : k1, 0};
    if (c == 118) return {p.psi1, p.psi2, k2, 0};
    return {p.psi1, p.psi2, 1, 0};  // 123 to 125, railway
}

F Nad_Bridge_Factors_Type564(int c) {
    const NadTables t = Select_Nad_Comb_Tables();
    if (!t.ec0) return kZero;
    auto g = [&](int action) { return Gamma(t, NAD_SIT_SERVICEABILITY, action); };
    if (General(c) || c == 127) return kOne;
    if (Any(c, {101, 108, 109}) || In(c, 119, 122)) return kZero;
    if (Any(c, {102, 103})) return {1, 1, g(A_G).sup, g(A_G).inf};
    if (c == 104) return {1, 1, g(A_VAR).sup, g(A_VAR).inf};
    // The upper factor serves both directions here, whereas 126 keeps its own lower one.
    if (c == 105) return {1, 1, g(A_PLIN).sup, g(A_PLIN).sup};
    if (c == 106) return {1, 1, 0, 0};
    if (c == 107) return {1, 1, g(A_SLIN).sup, g(A_SLIN).inf};
    if (c == 126) return {1, 1, g(A_PLIN).sup, g(A_PLIN).inf};
    // Needed because Nad_Bridge_Factors_Sls would give 113 the road bridge's row on every kind.
    if (c == 113 && t.kind != BRIDGE_ROAD) return kZero;
    return Nad_Bridge_Factors_Sls(c, 1, 0);
}

// Reads a setting as 0 when there is no data or the list is too short, so callers without settings
// get the regular variant of a rule.
int Setting(const int* data, int count, int i) { return (data && i < count) ? data[i] : 0; }

}  // namespace

BridgeFactorSet Default_Bridge_Factor_Set() {
    BridgeFactorSet s;
    s.kind = BRIDGE_ROAD;
    // The first index is the bridge kind. Positions as Ultimate reads them: 0 and 1 for 101 to
    // 103, 2 and 3 for 104, 4 for prestress, 5 for settlements, 6 and 7 for traffic, 8 and 9 for
    // 110 and 111, 10 and 11 for 112.
    s.gamma[0] = {1.35, 1.00, 1.50, 1.00, 1.00, 1.00, 1.50, 0, 1.35, 0, 1.50, 0};
    s.gamma[1] = s.gamma[0];
    s.gamma[2] = {1.35, 1.00, 1.50, 1.00, 1.00, 1.50, 1.45, 0, 1.50, 0, 0, 0};
    // For the accidental and the seismic situation, alike for all three kinds. The zero at
    // position 5 takes settlements out of both.
    s.gammaA[0] = {1.00, 1.00, 0, 0, 1.00, 0, 1.00, 0, 1.00, 0, 1.00, 0};
    s.gammaA[1] = s.gammaA[2] = s.gammaA[0];
    // Thirteen columns, of which the rules read 0 and 1 for road traffic, 0 to 2 for 123 to 125, 0
    // or 5 for 114 off the road, 11 for 112 and 12 for 110 and 111.
    s.psi0[0] = {0.75, 0.40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.30, 0.80};
    s.psi0[1] = {0.40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    s.psi0[2] = {0.80, 0.80, 0, 1.00, 1.00, 0.80, 0.80, 0.80, 0.80, 0.80, 0.80, 0.60, 0.80};
    s.psi1[0] = {0.75, 0.40, 0.75, 0, 0, 0, 0, 0, 0, 0, 0, 0.50, 0.60};
    s.psi1[1] = {0.40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.50, 0.60};
    s.psi1[2] = {0.80, 0.80, 0.80, 0, 0.80, 0.50, 0.80, 0.50, 0.80, 0.70, 0.60, 0.50, 0.60};
    s.psi2[0] = {0.20, 0.20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.50};
    s.psi2[1] = {0.20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.50};
    s.psi2[2] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.50};
    // Dominant values of the infrequent combination, whose accompanying value is psi1.
    s.psi1p[0] = {0.80, 0.80, 0.80, 0, 0.80, 0, 0, 0, 0, 0, 0, 0.60, 0.80};
    s.psi1p[1] = {0.80, 0, 1.00, 0, 0.80, 0, 0, 0, 0, 0, 0, 0.60, 0.80};
    s.psi1p[2] = {1.00, 1.00, 1.00, 0, 1.00, 0.80, 1.00, 1.00, 1.00, 1.00, 1.00, 0.60, 0.80};
    s.psiTa = {0.80, 0.80, 0.80};
    s.psiTb = {0, 0, 0};
    // For one, two, and three or more loaded tracks.
    s.psi_tracks = {0.80, 0.70, 0.60};
    s.r_sup_imm = 1.05;
    s.r_sup_post = 1.10;
    s.r_inf_imm = 0.95;
    s.r_inf_post = 0.90;
    s.c_S = 0.4;
    s.c_T = 0.6;
    return s;
}

const BridgeFactorSet& Bridge_Factor_Set() { return Set(); }
// Replaces the whole set, the bridge kind included. Rules called afterwards work with it at once,
// as no tables are kept between calls.
void Set_Bridge_Factor_Set(const BridgeFactorSet& set) { Set() = set; }

BridgeFactorState& Bridge_Factor_State() {
    static BridgeFactorState s;
    return s;
}

// Also resets the state, and with it the design situation and the counting callback;
// Install_Bridge_Factor_Hooks fills the callback again when it is empty.
void Reset_Bridge_Factors() {
    Set() = Default_Bridge_Factor_Set();
    Bridge_Factor_State() = BridgeFactorState{};
}

CombRuleTables Select_Comb_Rule_Tables() {
    const BridgeFactorSet& s = Set();
    // A kind outside 0 to 2 reads the tables of kind 0, so the index stays within the arrays.
    const auto k = static_cast<std::size_t>(s.kind >= 0 && s.kind <= 2 ? s.kind : 0);
    CombRuleTables t;
    t.possible_settlements = Count_In_Kind(108);
    // On a railway bridge this count replaces psi1 of column 0 below. It is capped at 3: one load
    // case gives 0.80, two give 0.70, five give 0.60 with the defaults, and with none the table
    // value stays.
    t.railway_load_cases = Count_In_Kind(122);
    t.gamma = s.gamma[k];
    t.gammaA = s.gammaA[k];
    t.psi0 = s.psi0[k];
    t.psi1 = s.psi1[k];
    t.psi2 = s.psi2[k];
    t.psi1p = s.psi1p[k];
    t.psiTa = s.psiTa[k];
    t.psiTb = s.psiTb[k];
    t.prestress[0] = {s.r_sup_imm, s.r_sup_post, s.r_inf_imm, s.r_inf_post};
    t.prestress[1] = {1, 1, 1, 1};
    // psi1 of railway traffic by the number of loaded tracks: for this call
    // only, never written into the set.
    if (t.railway_load_cases >= 1 && s.kind == BRIDGE_RAIL)
        t.psi1[0] = s.psi_tracks[static_cast<std::size_t>(std::min(t.railway_load_cases, 3) - 1)];
    return t;
}

// Entry point for all rules. The id names the check type, c the folder category; `comb_data` holds
// optional settings of the check and may be null.
BridgeFactors Get_Comb_Factors(int id, int c, const int* comb_data, int comb_count) {
    const int k = Set().kind;
    const CombRuleTables t = Select_Comb_Rule_Tables();
    // Entry 0 chooses the variant for ids 371 to 373, 571 and 572; entry 3 sets the value handed
    // on for category 121 in ids 343 and 543.
    const int first = Setting(comb_data, comb_count, 0);
    const int fourth = Setting(comb_data, comb_count, 3);
    // Read only by ids 61 and 91, whose situation is chosen at run time: 1 accidental, 2 seismic,
    // anything else persistent. Ids 331 to 333 and 531 to 533 fix it themselves.
    const int situation = Bridge_Factor_State().Comb_Design_Situation;
    switch (id) {
    case 1: case 2: case 3: case 311: return Rule_A(c, k);
    case 61:
        return situation == 1 ? Bridge_Factors_Accidental(c, k) : situation == 2 ? Bridge_Factors_Seismic(c, k) : Bridge_Factors_Persistent(c, k);
    case 62: case 353: return Bridge_Factors_Frequent(c, k, 0, false);
    case 63: return Bridge_Factors_Type343(c, k, 1.0);
    // Slot 1 leaves prestress unscaled. Id 352 runs the same rule with slot 0 and so with the
    // upper and lower prestress values.
    case 64: case 341: case 361: case 363: case 541: return Bridge_Factors_Infrequent(c, k, 1, false);
    case 301: case 317: return Rule_B(c, k, t, Set());
    case 312: return Rule_C(c, k);
    case 316: return Rule_D(c, k);
    case 321: return Rule_E(c, k);
    case 322: return Rule_F(c, k);
    case 323: return Rule_G(c, k);
    case 324: return Rule_H(c, k);
    case 331: case 336: return Bridge_Factors_Persistent(c, k);
    case 332: case 337: return Bridge_Factors_Accidental(c, k);
    case 333: case 338: return Bridge_Factors_Seismic(c, k);
    case 342: return Bridge_Factors_Type342(c, k);
    case 343: case 543: return Bridge_Factors_Type343(c, k, fourth == 1 ? 1.4 : fourth == 2 ? 1.75 : 1.0);
    case 350: case 351: return Bridge_Factors_Type350(c, k);
    case 352: return Bridge_Factors_Infrequent(c, k, 0, false);
    case 355: return Bridge_Factors_Quasi_Permanent(c, k, 0, false);
    case 360: return Bridge_Factors_Type360(c);
    case 362: return Bridge_Factors_Quasi_Permanent(c, k, 1, false);
    case 364: return Bridge_Factors_Type364(c, k);
    // A first setting of 2 turns on the zeroing variant in this id and the next two; every other
    // value, including a lacking one, gives the plain rule.
    case 371: return Bridge_Factors_Infrequent(c, k, 0, first == 2);
    case 372: return Bridge_Factors_Frequent(c, k, 0, first == 2);
    case 373: return Bridge_Factors_Quasi_Permanent(c, k, 0, first == 2);
    case 380: return Bridge_Factors_Frequent(c, k, 1, false);
    case 999: return Rule_I(c, k);
    case 91:
        return situation == 1 ? Nad_Bridge_Factors_Accidental(c) : situation == 2 ? Nad_Bridge_Factors_Seismic(c) : Nad_Bridge_Factors_Persistent(c);
    case 531: case 536: return Nad_Bridge_Factors_Persistent(c);
    case 532: case 537: return Nad_Bridge_Factors_Accidental(c);
    case 533: case 538: return Nad_Bridge_Factors_Seismic(c);
    case 92: case 551: return Nad_Bridge_Factors_Frequent(c, false);
    case 93: return Nad_Bridge_Factors_Type93(c);
    case 94: case 550: return Nad_Bridge_Factors_Characteristic(c, 0);
    case 542: return Nad_Bridge_Factors_Type542(c);
    case 561: return Nad_Bridge_Factors_Characteristic(c, 1);
    case 562: return Nad_Bridge_Factors_Sls(c, 1, 0);
    case 564: return Nad_Bridge_Factors_Type564(c);
    case 571:
        switch (first) {
            case 1: return Nad_Bridge_Factors_Sls(c, 0, 2);
            case 2: return Nad_Bridge_Factors_Sls(c, 0, 1);
            case 3: return Nad_Bridge_Factors_Characteristic(c, 0);
            // The same setting means a different rule on railway bridges than on the other kinds.
            case 4: return k == BRIDGE_RAIL ? Nad_Bridge_Factors_Sls(c, 0, 2) : Nad_Bridge_Factors_Characteristic(c, 0);
            default: return kDefault;  // no rule for this setting: the answer of an unlisted id
        }
    case 572:
        // The settings are numbered differently on railway bridges, hence two separate switches.
        // Setting 3, for instance, is the frequent rule with zeroing here, but the variant without
        // traffic on the other kinds.
        if (k == BRIDGE_RAIL) {
            switch (first) {
                case 1: case 2: return Nad_Bridge_Factors_Frequent(c, false);
                case 3: return Nad_Bridge_Factors_Frequent(c, true);
                case 4: return Nad_Bridge_Factors_Characteristic(c, 0);
                case 5: return Nad_Bridge_Factors_Sls(c, 0, 2);
                default: return kDefault;
            }
        }
        switch (first) {
            case 1: return Nad_Bridge_Factors_Sls(c, 0, 0);
            case 2: case 5: return Nad_Bridge_Factors_Sls(c, 0, 3);
            case 3: return Nad_Bridge_Factors_Sls(c, 0, 1);
            case 4: return Nad_Bridge_Factors_Characteristic(c, 0);
            default: return kDefault;
        }
    default:
        return kDefault;
    }
}

void Install_Bridge_Factor_Hooks() {
    // Passes no settings, so through this hook ids 571 and 572 answer with kDefault, 371 to 373
    // run without zeroing, and 343 and 543 use 1.0 for category 121.
    Comb_Bridge_Hooks().get_comb_factors = [](int rule_code, int folder_kind, const NchwParam*, double& f1,
                                              double& f2, double& f3, double& f4) {
        const BridgeFactors f = Get_Comb_Factors(rule_code, folder_kind, nullptr, 0);
        f1 = f.psi_dom;
        f2 = f.psi_sub;
        f3 = f.gamma_sup;
        f4 = f.gamma_inf;
    };
    // Fills the callback only when none is set, so one installed earlier stays in force.
    if (!Bridge_Factor_State().count_load_cases_in_folder_kind)
        Bridge_Factor_State().count_load_cases_in_folder_kind = Count_Lf_In_Folder_Kind;
}
