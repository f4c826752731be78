/*
 * Checks how load case results are superposed into minimum and maximum envelopes with concurrent
 * values. One test builds random load models, enumerates their factor combinations in plain loops
 * and compares the best state with both the computed envelope and its chain of governing sources.
 * The smaller tests use load cases whose sums can be done in the head and take up alternative
 * groups, leading actions, folders, fixed combinations and explicit groups. Results are found
 * through a callback keyed by load case address, so model, results and request must be alive
 * together. The last test works through the hooks of the global envelope module, which it resets
 * and installs first and resets again at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "combination/envelope_hooks.h"
#include "combination/nchw_payloads.h"
#include "solver/envelopes.h"
#include "combination/superpos.h"

namespace {

// The literal value lists in the tests below hold ROWS × COUNT = 6 numbers, row after row, so
// changing either constant means rewriting those lists and their expected sums.
constexpr int ROWS = 3;
constexpr int COUNT = 2;

// Results per load case: ROWS × COUNT values.
using Results = std::map<const Lastfall*, std::vector<double>>;

// The lambda keeps a reference to the map, so the map must outlive each request that carries the
// callback. Returning 0 reports a load case without results and leaves the block untouched.
LfResultCallback Callback_For(Results& results) {
    return [&results](const Lastfall& lf, ResultBlock& block) {
        auto it = results.find(&lf);
        if (it == results.end()) return 0;
        block = ResultBlock{it->second, ROWS, COUNT, COUNT};
        return 1;
    };
}

// Only the dimensions of the envelope are set here. Its data, stride and offsets are read back
// after the superposition, so Max_Value and Min_Value make sense only once a run has left
// initialised at 1. A null table means that no governing sources are asked for.
SuperposRequest Request_For(Results& results, ExtrInfoTable* table) {
    SuperposRequest r;
    r.lf_result = Callback_For(results);
    r.envelope.rows = ROWS;
    r.envelope.count = COUNT;
    r.table = table;
    return r;
}

// For each governing value k a row holds COUNT numbers: the extreme itself at m = k and the
// concurrent values at the other m. With COUNT = 2, the value concurrent with the maximum of value
// 1 (k = 1, m = 0) lies 2 places after max_offset.
double Max_Value(const SuperposRequest& r, int row, int k, int m) {
    return r.envelope.data[static_cast<std::size_t>(row * r.envelope.stride + r.envelope.max_offset + k * COUNT + m)];
}
double Min_Value(const SuperposRequest& r, int row, int k, int m) {
    return r.envelope.data[static_cast<std::size_t>(row * r.envelope.stride + r.envelope.min_offset + k * COUNT + m)];
}

// The total factor each load case carries in a chain of governing sources.
std::map<const HeadRecord*, double> Chain_Factors(const ExtrInfoCell* cell) {
    // The links of all chains share one array and are joined by index, so the walk is bounded by
    // the cell's count and not by an end marker.
    std::map<const HeadRecord*, double> factors;
    int index = cell->first;
    for (int i = 0; i < cell->count; ++i) {
        const SourceLink& l = cell->table->links[static_cast<std::size_t>(index)];
        // A load case may turn up in more than one link, hence the sum. Within a link the two
        // numbers multiply: 1.5 and 0.7 give 1.05. Links of another kind add no factor but still
        // lead on to the next one.
        if (l.kind & SRC_LOAD_CASE) factors[l.object] += static_cast<double>(l.n1) * static_cast<double>(l.n2);
        index = l.next;
    }
    return factors;
}

// ---------------------------------------------------------------- brute-force oracle

// The combination rules of DIN EN 1990 written as collective terms per load
// case: (6.10) γG,sup/γG,inf on permanent, γQ/0 on variable loads with ψ0
// when accompanying; (6.14b) characteristic with ψ0; (6.15b) frequent with
// ψ1 leading and ψ2 accompanying; (6.16b) quasi-permanent with ψ2 on all.
// Each permanent load case takes the unfavourable or the favourable factor
// on its own.
struct Psi {
    // Only variable actions get a set of these; permanent ones are recognised by their type word
    // and never looked up here.
    double psi0, psi1, psi2;
};
// The two selectors say which ψ multiplies q for the leading action and for the others. With ψ1 =
// 0.5 and ψ2 = 0.3, rule 6.15b gives 0.5 to the leading action and 0.3 to the rest.
struct SuperposRule {
    const char* name;
    double g_sup, g_inf, q;
    enum Factor { One, Psi0, Psi1, Psi2 } leading, accompanying;
    static double Of(Factor f, const Psi& p) {
        return f == Psi0 ? p.psi0 : f == Psi1 ? p.psi1 : f == Psi2 ? p.psi2 : 1.0;
    }
    double Accompanying(const Psi& p) const { return Of(accompanying, p); }
    double Leading(const Psi& p) const { return Of(leading, p); }
};
// The position in this array is stored as State::rule and, plus one, serves as the number of the
// matching collective in Random_Problem.
const SuperposRule Rules[] = {{"6.10", 1.35, 1.0, 1.5, SuperposRule::One, SuperposRule::Psi0},
                              {"6.14b", 1.0, 1.0, 1.0, SuperposRule::One, SuperposRule::Psi0},
                              {"6.15b", 1.0, 1.0, 1.0, SuperposRule::Psi1, SuperposRule::Psi2},
                              {"6.16b", 1.0, 1.0, 1.0, SuperposRule::Psi2, SuperposRule::Psi2}};

// One fully decided combination. The factors list each load case, including those with factor 0,
// whereas a source chain may leave such load cases out; Same_Factors evens out that difference.
struct State {
    int rule = -1;
    std::map<const HeadRecord*, double> factors;
    std::vector<double> values;  // ROWS × COUNT
};

struct Oracle {
    std::vector<State> states;
};

// The maps and the check set refer to actions and load cases by address. These are owned by the
// model through pointers, so the addresses survive returning a Problem by value. The model is
// declared first and is therefore destroyed last, after whatever points into it.
struct Problem {
    std::unique_ptr<LoadModel> model = Create_LoadModel();
    std::map<const Einwirkung*, Psi> psi;
    Results results;
    std::unique_ptr<CalcNchw> check = Create_CalcNchw(0, 1, 1, "", 221, nullptr);
};

// The same seed gives the same problem, so a failure message naming the seed is enough to repeat
// it with the same standard library. Results are hundredths between -10 and 10.
Problem Random_Problem(unsigned seed) {
    Problem p;
    std::mt19937 gen(seed);
    auto value = [&] { return std::uniform_int_distribution<int>(-1000, 1000)(gen) / 100.0; };
    const double psi0s[] = {0.5, 0.6, 0.7, 0.8}, psi1s[] = {0.2, 0.5, 0.7, 0.9}, psi2s[] = {0.0, 0.2, 0.3, 0.6};
    auto pick = [&](const double* xs) { return xs[std::uniform_int_distribution<int>(0, 3)(gen)]; };
    int id = 1;
    // Seven load cases in total, which makes 2^7 = 128 factor choices for each leading action of a
    // rule in Enumerate. One more load case doubles that work.
    const int load_cases_per_action[] = {2, 1, 2, 1, 1};  // G1, G2, Q1, Q2, Q3
    for (int a = 0; a < 5; ++a) {
        const bool permanent = a < 2;
        Einwirkung* e = Add_Einw_To_List(p.model.get(), permanent ? 0 : 1, permanent ? 1 : 2, 1, a + 1, a + 1, "", 0,
                                         nullptr);
        if (!permanent) {
            Psi psi{pick(psi0s), pick(psi1s), pick(psi2s)};
            // The two lists share only the value 0.2. Replacing ψ1 by 0.5 then keeps leading and
            // accompanying factors of 6.15b different, so each variable action can lead in that
            // rule.
            if (psi.psi1 == psi.psi2) psi.psi1 = 0.5;
            p.psi[e] = psi;
        }
        for (int i = 0; i < load_cases_per_action[a]; ++i) {
            Lastfall* lf = Add_Lf_To_Einw(e, 1, id, id, "", 0, nullptr, nullptr);
            ++id;
            auto& r = p.results[lf];
            for (int v = 0; v < ROWS * COUNT; ++v) r.push_back(value());
        }
    }
    for (std::size_t ri = 0; ri < std::size(Rules); ++ri) {
        const SuperposRule& rule = Rules[ri];
        CalcLkom* l = Add_New_CalcLkom(p.check.get(), TERM_LOAD_CASE, static_cast<int>(ri) + 1,
                                       static_cast<int>(ri) + 1, rule.name);
        for (auto& a : p.model->actions)
            for (auto& lf : a->load_cases) {
                // The last two arguments are the accompanying factor first, then the leading one.
                // Permanent load cases get 1.0 for both, so they never count as leading
                // candidates.
                if (a->head.type_word == 0)
                    Add_CalcLkom_Entry(l, TERM_LOAD_CASE, lf.get(), rule.g_sup, rule.g_inf, 1.0, 1.0);
                else
                    Add_CalcLkom_Entry(l, TERM_LOAD_CASE, lf.get(), rule.q, 0.0, rule.Accompanying(p.psi[a.get()]),
                                       rule.Leading(p.psi[a.get()]));
            }
    }
    return p;
}

// Every state of every rule: each variable action leading in turn (none
// leading when leading and accompanying factors agree, as for (6.16b)), and
// for every load case each of its two factors.
Oracle Enumerate(const Problem& p) {
    Oracle o;
    std::vector<const Lastfall*> lfs;
    for (auto& a : p.model->actions)
        for (auto& lf : a->load_cases) lfs.push_back(lf.get());
    for (std::size_t ri = 0; ri < std::size(Rules); ++ri) {
        const SuperposRule& rule = Rules[ri];
        std::vector<const Einwirkung*> leaders;
        bool none_leading = false;
        for (auto& [action, psi] : p.psi) {
            // Where both factors agree, letting this action lead changes nothing compared with no
            // action leading, so the single null leader covers it.
            if (rule.Leading(psi) != rule.Accompanying(psi))
                leaders.push_back(action);
            else
                none_leading = true;
        }
        // Without this a rule lacking any variable action would produce no states at all.
        if (leaders.empty()) none_leading = true;
        if (none_leading) leaders.push_back(nullptr);
        for (const Einwirkung* leader : leaders) {
            // Bit i of choice selects the first or second factor of load case i. For the random
            // problems this gives 3 + 3 + 3 + 1 leaders over the four rules, times 128 choices, or
            // 1280 states.
            for (unsigned choice = 0; choice < (1u << lfs.size()); ++choice) {
                State s;
                s.rule = static_cast<int>(ri);
                s.values.assign(ROWS * COUNT, 0.0);
                for (std::size_t i = 0; i < lfs.size(); ++i) {
                    const Lastfall* lf = lfs[i];
                    const bool first = (choice >> i) & 1u;
                    double f;
                    if (lf->action->head.type_word == 0) {
                        f = first ? rule.g_sup : rule.g_inf;
                    } else {
                        const Psi& psi = p.psi.at(lf->action);
                        // With q = 1.5 and ψ0 = 0.7 under rule 6.10, a present load case gets 1.5
                        // if its action leads and 1.5 · 0.7 = 1.05 otherwise; an absent one gets 0
                        // either way.
                        f = (first ? rule.q : 0.0) * (lf->action == leader ? rule.Leading(psi) : rule.Accompanying(psi));
                    }
                    s.factors[lf] = f;
                    const auto& r = p.results.at(lf);
                    for (int v = 0; v < ROWS * COUNT; ++v) s.values[static_cast<std::size_t>(v)] += f * r[static_cast<std::size_t>(v)];
                }
                o.states.push_back(std::move(s));
            }
        }
    }
    return o;
}

// A load case missing from one map counts as factor 0. The first loop compares the entries of b;
// the second catches load cases that only a contains with a factor other than zero.
bool Same_Factors(const std::map<const HeadRecord*, double>& a, const std::map<const HeadRecord*, double>& b) {
    for (auto& [lf, f] : b) {
        auto it = a.find(lf);
        if (std::abs((it == a.end() ? 0.0 : it->second) - f) > 1e-6) return false;
    }
    for (auto& [lf, f] : a)
        if (!b.count(lf) && std::abs(f) > 1e-6) return false;
    return true;
}

TEST(Superposition, CheckEnvelopeEqualsTheBruteForceCombinationsOfEn1990) {
    int governing_checked = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        Problem p = Random_Problem(seed);
        const Oracle o = Enumerate(p);
        auto table = Create_ExtrInfo_Table(ROWS, COUNT, 0);
        SuperposRequest r = Request_For(p.results, table.get());
        ASSERT_EQ(Extremise_Nchw(p.check.get(), &r, 7), 1);
        ASSERT_EQ(r.initialised, 1);
        for (int row = 0; row < ROWS; ++row)
            for (int k = 0; k < COUNT; ++k) {
                // Side 0 is the minimum and side 1 the maximum, the same numbering that
                // Get_ExtrInfo_Cell is called with below.
                for (int side = 0; side < 2; ++side) {
                    const std::size_t at = static_cast<std::size_t>(row * COUNT + k);
                    const State* best = nullptr;
                    for (const State& s : o.states)
                        if (!best || (side ? s.values[at] > best->values[at] : s.values[at] < best->values[at]))
                            best = &s;
                    for (int m = 0; m < COUNT; ++m) {
                        const double got = side ? Max_Value(r, row, k, m) : Min_Value(r, row, k, m);
                        EXPECT_NEAR(got, best->values[static_cast<std::size_t>(row * COUNT + m)], 1e-9)
                            << "seed " << seed << " row " << row << " value " << k << " side " << side << " m " << m;
                    }
                    // The governing combination, where the extreme is unique.
                    bool unique = true;
                    // States with equal factors are not rivals. In 6.14b, for example, both
                    // permanent factors are 1.0, so different choices describe the same
                    // combination. Only a different set of factors reaching the same extreme makes
                    // the governing chain ambiguous.
                    for (const State& s : o.states)
                        if (std::abs(s.values[at] - best->values[at]) < 1e-9 && !Same_Factors(s.factors, best->factors))
                            unique = false;
                    if (!unique) continue;
                    const auto chain = Chain_Factors(Get_ExtrInfo_Cell(table.get(), row, k, side));
                    EXPECT_TRUE(Same_Factors(chain, best->factors))
                        << "seed " << seed << " row " << row << " value " << k << " side " << side
                        << ": governed by (" << Rules[best->rule].name << ")";
                    ++governing_checked;
                }
            }
    }
    // Twelve seeds with 3 rows, 2 values and 2 sides give 144 cells. The bound makes sure that
    // skipping ambiguous ones does not leave the chain comparison nearly empty.
    EXPECT_GT(governing_checked, 100);
}

// ---------------------------------------------------------------- the rules one by one

struct Small {
    std::unique_ptr<LoadModel> model = Create_LoadModel();
    Results results;
    // The returned pointer belongs to the model and is also the key under which the callback finds
    // the values. The id reappears in the source texts, as in Lf1.
    Lastfall* Add(Einwirkung* a, int kind, int id, std::vector<double> values, Lastfallordner* folder = nullptr) {
        Lastfall* lf = Add_Lf_To_Einw(a, kind, id, id, "", 0, nullptr, folder);
        results[lf] = std::move(values);
        return lf;
    }
};

TEST(Superposition, AlternativeGroupTakesItsMostExtremeMember) {
    Small s;
    Einwirkung* q = Add_Einw_To_List(s.model.get(), 1, 2, 1, 1, 1, "", 0, nullptr);
    Lastfall* a = s.Add(q, 1, 1, {1, 10, 2, 20, 3, 30});
    // b and c share kind 30 and so exclude each other, while a is added on its own. The choice is
    // made per value: b has the larger value 0 in row 0 (4 against 2), c the larger value 1 (5
    // against 1).
    Lastfall* b = s.Add(q, 30, 2, {4, 1, 1, 1, 1, 1});
    Lastfall* c = s.Add(q, 30, 3, {2, 5, 5, 2, 2, 2});
    auto l = Create_CalcLkom(2, 1, 1, "");
    // The larger factor stands second here. The maximum still takes 1.5 and the minimum 1.0, since
    // the values are positive: the side decides, not the position.
    for (Lastfall* lf : {a, b, c}) Add_CalcLkom_Entry(l.get(), TERM_LOAD_CASE, lf, 1.0, 1.5, 1.0, 1.0);
    auto table = Create_ExtrInfo_Table(ROWS, COUNT, 0);
    SuperposRequest r = Request_For(s.results, table.get());
    ASSERT_EQ(Superpose_Lkom(*l, r), 1);
    // Row 0, value 0: max 1.5·A + 1.5·B with B's concurrent value.
    EXPECT_DOUBLE_EQ(Max_Value(r, 0, 0, 0), 1.5 * 1 + 1.5 * 4);
    EXPECT_DOUBLE_EQ(Max_Value(r, 0, 0, 1), 1.5 * 10 + 1.5 * 1);
    EXPECT_DOUBLE_EQ(Min_Value(r, 0, 0, 0), 1 + 2);  // A + min(B, C) = A + C
    EXPECT_DOUBLE_EQ(Min_Value(r, 0, 0, 1), 10 + 5);
    EXPECT_DOUBLE_EQ(Max_Value(r, 0, 1, 1), 1.5 * 10 + 1.5 * 5);
    std::string text;
    Format_ExtrInfo_Source(text, 100, Get_ExtrInfo_Cell(table.get(), 0, 0, 1), 0);
    EXPECT_EQ(text, "1.5*(Lf1+Lf2)");
}

TEST(Superposition, LeadingActionsAndLeadingOnlyCollectives) {
    Small s;
    Einwirkung* g = Add_Einw_To_List(s.model.get(), 0, 1, 1, 1, 1, "", 0, nullptr);
    Einwirkung* q1 = Add_Einw_To_List(s.model.get(), 1, 2, 1, 2, 2, "", 0, nullptr);
    Einwirkung* q2 = Add_Einw_To_List(s.model.get(), 1, 2, 1, 3, 3, "", 0, nullptr);
    Lastfall* lg = s.Add(g, 1, 1, {1, 0, 1, 0, 1, 0});
    Lastfall* l1 = s.Add(q1, 1, 2, {10, 0, 10, 0, 10, 0});
    Lastfall* l2 = s.Add(q2, 1, 3, {11, 0, 11, 0, 11, 0});
    for (int type_word : {2, 2 | LKOM_LEADING_ONLY}) {
        auto l = Create_CalcLkom(type_word, 1, 1, "");
        Add_CalcLkom_Entry(l.get(), TERM_LOAD_CASE, lg, 1, 1, 1, 1);
        // Accompanying and leading factors differ for both variable load cases, so each of their
        // actions is a candidate for leading.
        Add_CalcLkom_Entry(l.get(), TERM_LOAD_CASE, l1, 1, 0, 0.7, 1.0);
        Add_CalcLkom_Entry(l.get(), TERM_LOAD_CASE, l2, 1, 0, 0.6, 1.0);
        SuperposRequest r = Request_For(s.results, nullptr);
        ASSERT_EQ(Superpose_Lkom(*l, r), 1);
        // Q1 leading: 1 + 10 + 0.6·11 = 17.6; Q2 leading: 1 + 7 + 11 = 19;
        // leading only: 1 + 10, 1 + 11, or both accompanying 1 + 7 + 6.6 = 14.6.
        EXPECT_DOUBLE_EQ(Max_Value(r, 0, 0, 0), type_word & LKOM_LEADING_ONLY ? 14.6 : 19.0);
        // The minimum drops both variable load cases through their second factor 0 and keeps the
        // permanent 1, whichever action leads.
        EXPECT_DOUBLE_EQ(Min_Value(r, 0, 0, 0), 1.0);
    }
    // Without a leading candidate exactly one variant is computed.
    auto single = Create_CalcLkom(2, 1, 1, "");
    // Equal factors of 0.5 make no leading candidate, and 0.5 · 10 = 5 remains.
    Add_CalcLkom_Entry(single.get(), TERM_LOAD_CASE, l1, 1, 0, 0.5, 0.5);
    SuperposRequest r = Request_For(s.results, nullptr);
    ASSERT_EQ(Superpose_Lkom(*single, r), 1);
    EXPECT_DOUBLE_EQ(Max_Value(r, 0, 0, 0), 5.0);
}

TEST(Superposition, FoldersExtremisationsAndGroups) {
    Small s;
    Einwirkung* q = Add_Einw_To_List(s.model.get(), 1, 2, 1, 1, 1, "", 0, nullptr);
    Lastfallordner* alt = Add_LfOrdner_To_Einw(q, FOLDER_ALTERNATIVE, 0, 1, 1, "", 0, nullptr, nullptr);
    Lastfallordner* sub = Add_LfOrdner_To_Einw(q, 1, 0, 2, 2, "", 0, nullptr, alt);
    Lastfall* a = s.Add(q, 1, 1, {5, 0, 5, 0, 5, 0}, alt);
    Lastfall* b = s.Add(q, 1, 2, {3, 0, 3, 0, 3, 0}, sub);
    Lastfall* c = s.Add(q, 1, 3, {4, 0, 4, 0, 4, 0}, sub);
    auto check = Create_CalcNchw(0, 1, 1, "", 221, nullptr);
    CalcLkom* l = Add_New_CalcLkom(check.get(), 2, 1, 1, "");
    // Both factors are 1, so no load case can be dropped from a chosen alternative. That is why
    // the minimum below is 5 and not 0.
    for (Lastfall* lf : {a, b, c}) Add_CalcLkom_Entry(l, TERM_LOAD_CASE, lf, 1, 1, 1, 1);
    SuperposRequest r = Request_For(s.results, nullptr);
    ASSERT_EQ(Superpose_Lkom(*l, r), 1);
    // Alternative folder: the larger of a (5) and the additive sub-folder (3 + 4).
    EXPECT_DOUBLE_EQ(Max_Value(r, 0, 0, 0), 7.0);
    EXPECT_DOUBLE_EQ(Min_Value(r, 0, 0, 0), 5.0);

    // An extremisation is one fixed combination: 1.35·a + 1.05·b.
    CalcExtr* x = Add_New_CalcExtr(check.get(), 2, 1, 1, "");
    // a and b sit in competing branches of the alternative folder, yet both enter: 6.75 + 3.15 =
    // 9.9. The terms of an extremisation are added as listed, and with nothing left to choose the
    // maximum equals the minimum.
    Add_CalcExtr_Entry(x, TERM_LOAD_CASE, a, 1.35, 1.0);
    Add_CalcExtr_Entry(x, TERM_LOAD_CASE, b, 1.5, 0.7);
    auto table = Create_ExtrInfo_Table(ROWS, COUNT, 0);
    SuperposRequest e = Request_For(s.results, table.get());
    ASSERT_EQ(Extremise_Nchw(check.get(), &e, NCHW_MASK_EXTR), 1);
    EXPECT_DOUBLE_EQ(Max_Value(e, 1, 0, 0), 1.35 * 5 + 1.05 * 3);
    EXPECT_DOUBLE_EQ(Min_Value(e, 1, 0, 0), 1.35 * 5 + 1.05 * 3);
    std::string text;
    Format_ExtrInfo_Source(text, 100, Get_ExtrInfo_Cell(table.get(), 1, 0, 1), 0);
    EXPECT_EQ(text, "Lk1:1.35*Lf1+0.7*1.5*Lf2");

    // An explicit group: the most extreme of its collectives.
    CalcLkomGen* rule = Add_New_CalcLkomGen(check.get(), 0, 4, 1, "", 0, nullptr);
    // The items give 2 · 5 = 10 and 2 · 4 = 8. Each item is moved into the group, so it must have
    // its entry before it is appended.
    for (auto [id, lf] : {std::pair{11, a}, std::pair{12, c}}) {
        auto item = Create_CalcExtr(2, id, id, "");
        Add_CalcExtr_Entry(item.get(), TERM_LOAD_CASE, lf, 2.0, 1.0);
        ASSERT_EQ(Append_Lkom_Group_Item(rule, std::move(item)), 1);
    }
    // The table from the previous run is used again; the chain read below comes from this run
    // alone, without the extremisation's terms.
    SuperposRequest g = Request_For(s.results, table.get());
    ASSERT_EQ(Extremise_Nchw(check.get(), &g, NCHW_MASK_GEN), 1);
    EXPECT_DOUBLE_EQ(Max_Value(g, 0, 0, 0), 10.0);
    EXPECT_DOUBLE_EQ(Min_Value(g, 0, 0, 0), 8.0);
    Format_ExtrInfo_Source(text, 100, Get_ExtrInfo_Cell(table.get(), 0, 0, 0), 0);
    EXPECT_EQ(text, "2*Lf3");

    // No extremisations, or only load cases without results: nothing.
    auto empty = Create_CalcNchw(0, 2, 2, "", 221, nullptr);
    // A return of 1 does not mean that there is an envelope. With nothing to combine, initialised
    // stays 0, and that has to be checked before values are read. Only the missing check set
    // returns 0.
    SuperposRequest n = Request_For(s.results, nullptr);
    EXPECT_EQ(Extremise_Nchw(empty.get(), &n, NCHW_MASK_EXTR), 1);
    EXPECT_EQ(n.initialised, 0);
    Results none;
    SuperposRequest m = Request_For(none, nullptr);
    EXPECT_EQ(Extremise_Nchw(check.get(), &m, 7), 1);
    EXPECT_EQ(m.initialised, 0);
    EXPECT_EQ(Extremise_Nchw(nullptr, &m, 7), 0);
}

}  // namespace

namespace {

TEST(Superposition, SolverEnvelopesReachTheSuperpositionThroughItsHooks) {
    // The hooks live in a global module. Resetting first removes what an earlier test may have
    // left, and the reference taken below stays useful only until the closing reset.
    Reset_Envelope_Module();
    Install_Envelope_Combination();
    const EnvelopeCombination& hooks = Envelope_Module.Envelope_Combination;
    Small s;
    Einwirkung* q = Add_Einw_To_List(s.model.get(), 1, 2, 1, 1, 1, "", 0, nullptr);
    Lastfall* a = s.Add(q, 1, 1, {4, 1, -2, 1, 0, 0});
    s.Add(q, 30, 2, {1, 0, -1, 0, 0, 0});
    EXPECT_EQ(hooks.action_of_load_case(a), q);
    EXPECT_FALSE(hooks.is_permanent_action(q));

    // Each row takes 2 · COUNT · COUNT = 8 numbers, the minimum block at offset 0 and the maximum
    // block at offset 4. The request writes into this vector, so it must keep its size while the
    // request is in use.
    std::vector<double> storage(static_cast<std::size_t>(ROWS) * 2 * COUNT * COUNT, 0.0);
    EnvelopeRequest req;
    req.load_case_block = [&](SolverLoadCaseRef lc, SolverResultBlock& block) {
        // The solver side passes the load case as an opaque reference; the cast restores the
        // pointer type used as key in the results map.
        auto it = s.results.find(static_cast<const Lastfall*>(lc));
        if (it == s.results.end()) return 0;
        block = SolverResultBlock{it->second, ROWS, COUNT, COUNT};
        return 1;
    };
    req.envelope = SolverEnvelopeBlock{storage, ROWS, COUNT, 2 * COUNT * COUNT, 0, COUNT * COUNT};
    // A variable action: each load case only on the side its sign favours,
    // the alternative member b as the extreme of its group.
    ASSERT_EQ(hooks.superpose_action(q, 1.0, 0.0, req), 1);
    EXPECT_TRUE(req.initialised);
    EXPECT_DOUBLE_EQ(storage[COUNT * COUNT], 5.0);              // row 0, max of value 0: a + b
    EXPECT_DOUBLE_EQ(storage[0], 0.0);                          // row 0, min of value 0
    EXPECT_DOUBLE_EQ(storage[2 * COUNT * COUNT + 0], -3.0);     // row 1, min of value 0: a + b
    EXPECT_EQ(hooks.superpose_collective(nullptr, req), 0);
    Reset_Envelope_Module();
}

}  // namespace
