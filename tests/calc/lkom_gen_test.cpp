// Generation of load collectives: the enumeration order, the admission
// rules, duplicates, limits, and the generated sets against a brute-force
// enumeration written here from the combination rules of DIN EN 1990 and
// DIN 1055-100.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "calc/calc_driver.h"
#include "calc/lkom_gen.h"
#include "checkset/nchw_settings.h"
#include "combination/selection_lists.h"
#include "platform/codepage.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "ui/busy.h"

namespace {

// ---------------------------------------------------------------- fixture

struct Action {
    int number;
    int category;  // 1 permanent, 2 variable, 99 accidental
    std::vector<int> load_cases;
    int alt_group = 0;  // 1..10: its load cases are alternatives
};

class LkomGenTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        Reset_Lkom_Generation();
        Reset_Comb_List_State();
        Reset_Nchw_Model_State();
        Nchw_Generator_State() = NchwGeneratorState{};
        Set_Lkom_Limits(5000, 5000, 2000, 2000);  // as the start-up sets them
    }

    // Fills the selection lists; imperfections numbered 1..n.
    static void Lists(const std::vector<Action>& actions, int imperfections = 0) {
        int lcs = 0;
        for (const auto& a : actions) lcs += static_cast<int>(a.load_cases.size());
        Clear_Comb_Einw_List(static_cast<int>(actions.size()));
        Clear_Comb_LfOrdner_List(0);
        Clear_Comb_Lf_List(lcs);
        Clear_Comb_Imperf_List(imperfections);
        for (const auto& a : actions) Add_Comb_Einw(a.number, "E", a.category, 0, 0, 0, 0);
        for (std::size_t i = 0; i < actions.size(); ++i)
            for (int n : actions[i].load_cases) Add_Comb_Lf(n, "L", static_cast<int>(i), 0);
        for (int k = 1; k <= imperfections; ++k) Add_Comb_Imperf(k, "I");
        Finish_Comb_Lists();
        // Alternative groups of load cases inside an action (groups A..J).
        int at = 0;
        int highest = Comb_List_State().Comb_Group_Count;
        for (const auto& a : actions)
            for (std::size_t j = 0; j < a.load_cases.size(); ++j, ++at) {
                Comb_List_State().Comb_Lf_List.entries[static_cast<std::size_t>(at)].group = a.alt_group;
                highest = std::max(highest, a.alt_group);
            }
        Comb_List_State().Comb_Group_Count = highest;
        Load_Generation_Rule(nullptr);
        Build_Comb_Choice_Lists();
    }
    // User-defined factors per action: dom, sub, sup, inf.
    static void Factors(int action_index, double dom, double sub, double sup, double inf) {
        auto& g = Lkom_Gen_State();
        g.factor_mode = 2;
        g.factor_basis = 1;
        CombFactorRow& r = g.einw_rows.at(static_cast<std::size_t>(action_index));
        r.valid = 1;
        r.psi_dom = dom;
        r.psi_sub = sub;
        r.gamma_sup = sup;
        r.gamma_inf = inf;
    }
    static std::vector<std::vector<int>> States() {
        std::vector<std::vector<int>> out;
        for (int more = Next_Lkom_Combination(1); more; more = Next_Lkom_Combination(0)) {
            std::vector<int> s;
            for (const GenLf& l : Lkom_Gen_State().lf) s.push_back(l.state);
            for (const GenImperf& m : Lkom_Gen_State().imperf) s.push_back(m.on == 2 ? m.sign * 10 : 0);
            out.push_back(s);
        }
        return out;
    }
    static const std::vector<std::unique_ptr<NchwLkom>>& Kept() { return Generated_Lkom_Nchw().lkoms; }
};

// A collective as a comparable key: (number, factor rounded to 1e-6) rows.
using Key = std::vector<std::pair<int, long long>>;
Key Key_Of(const std::vector<std::pair<int, double>>& rows) {
    Key k;
    for (const auto& [n, f] : rows) k.emplace_back(n, std::llround(f * 1e6));
    return k;
}
std::set<Key> Generated_Set() {
    std::set<Key> out;
    for (const auto& c : Generated_Lkom_Nchw().lkoms) {
        std::vector<std::pair<int, double>> rows;
        for (const auto& r : c->rows) rows.emplace_back(r.number, r.factor);
        out.insert(Key_Of(rows));
    }
    return out;
}

// ---------------------------------------------------------------- order

TEST_F(LkomGenTest, TwoLoadCasesEnumerateInOrder) {
    Lists({{1, 2, {1, 2}}});
    const auto s = States();
    EXPECT_EQ(s, (std::vector<std::vector<int>>{{1, 1}, {2, 1}, {1, 2}, {2, 2}}));
}

TEST_F(LkomGenTest, AlternativeLoadCasesAreNeverTogether) {
    Lists({{1, 2, {1, 2}, 1}});
    const auto s = States();
    EXPECT_EQ(s, (std::vector<std::vector<int>>{{1, 0}, {2, 0}, {0, 1}, {0, 2}}));
}

// Imperfection patterns: none, 1+, 1-, 2+, 2-, ++, -+, +-, --.
TEST_F(LkomGenTest, ImperfectionSubsetsAndSigns) {
    Lists({{1, 1, {1}}}, 2);
    auto& g = Lkom_Gen_State();
    g.Comb_List_Imperf_Mode = 2;
    g.imperf_both_signs = 1;
    std::vector<std::vector<int>> patterns;
    for (const auto& s : States())
        if (s[0] == 1) patterns.push_back({s[1], s[2]});
    EXPECT_EQ(patterns, (std::vector<std::vector<int>>{{0, 0},
                                                       {10, 0},
                                                       {-10, 0},
                                                       {0, 10},
                                                       {0, -10},
                                                       {10, 10},
                                                       {-10, 10},
                                                       {10, -10},
                                                       {-10, -10}}));
}

// A folder that is not the active member of its alternative group
// suppresses its load cases, those of its sub-folders too.
TEST_F(LkomGenTest, InactiveFolderSuppressesItsLoadCases) {
    Clear_Comb_Einw_List(1);
    Clear_Comb_LfOrdner_List(4);
    Clear_Comb_Lf_List(3);
    Clear_Comb_Imperf_List(0);
    Add_Comb_Einw(1, "E", 2, 0, 0, 0, 0);
    Add_Comb_LfOrdner("alt", 0, -1, 1, 0);  // alternative folder, running number 1
    Add_Comb_LfOrdner("a", 0, 0, 0, 1);     // member folder a
    Add_Comb_LfOrdner("b", 0, 0, 0, 2);     // member folder b
    Add_Comb_LfOrdner("a1", 0, 1, 0, 3);    // sub-folder of a
    Add_Comb_Lf(1, "L", 0, -2);              // in a
    Add_Comb_Lf(2, "L", 0, -4);              // in a1
    Add_Comb_Lf(3, "L", 0, -3);              // in b
    Finish_Comb_Lists();
    Load_Generation_Rule(nullptr);
    Build_Comb_Choice_Lists();
    std::set<std::vector<int>> active_sets;
    for (const auto& s : States()) {
        std::vector<int> on;
        for (int i = 0; i < 3; ++i)
            if (s[static_cast<std::size_t>(i)] > 0) on.push_back(i + 1);
        active_sets.insert(on);
    }
    EXPECT_EQ(active_sets, (std::set<std::vector<int>>{{1, 2}, {3}}));
}

// ---------------------------------------------------------------- admission

TEST_F(LkomGenTest, LoadCaseAlwaysUnfavourableRefusesHalfTheCases) {
    Lists({{1, 2, {1, 2, 3, 4}}});
    auto& g = Lkom_Gen_State();
    g.superpos_rule = 3;  // characteristic: every case its own collective
    Factors(0, 1, 1, 1.35, 1.0);
    Do_Generate_Lkoms();
    EXPECT_EQ(g.N_GENERATED_LKOMS_EXIST, 16);
    g.lf[2].mode = 2;
    Do_Generate_Lkoms();
    EXPECT_EQ(g.N_GENERATED_LKOMS_EXIST, 8);
    for (const auto& c : Kept()) EXPECT_NEAR(c->rows[2].gamma, 1.35, 1e-12);
    EXPECT_EQ(g.cases, 16);
}

TEST_F(LkomGenTest, ImperfectionAlwaysOnWithoutImperfectionTypeKeepsNothing) {
    Lists({{1, 2, {1}}}, 1);
    auto& g = Lkom_Gen_State();
    Factors(0, 1, 1, 1.5, 0);
    g.imperf[0].mode = 2;
    g.Comb_List_Imperf_Mode = 0;
    Do_Generate_Lkoms();
    EXPECT_EQ(g.N_GENERATED_LKOMS_EXIST, 0);
    EXPECT_TRUE(Kept().empty());
}

TEST_F(LkomGenTest, NamesNumbersAndTheTenIntegers) {
    Lists({{1, 1, {1}}, {2, 2, {2}}});
    auto& g = Lkom_Gen_State();
    g.superpos_rule = 1;
    g.comb_type = 0;
    g.comb_variant = 2;
    Factors(0, 1, 1, 1.35, 1.0);
    Factors(1, 1, 0.7, 1.5, 0);
    Do_Generate_Lkoms();
    ASSERT_FALSE(Kept().empty());
    const NchwLkom& c = *Kept()[0];
    EXPECT_EQ(c.name, "LK 1 (auto)" + std::string(19, ' '));
    EXPECT_EQ(c.number, 1);
    EXPECT_EQ(c.rule, 2);
    EXPECT_EQ(c.basis, 1);  // the leading action's position
    EXPECT_EQ(c.checkKind, 1);
    EXPECT_EQ(c.combination, 4);
    EXPECT_EQ(c.extra[0], 2);  // the gamma_G variant
    for (std::size_t i = 0; i < Kept().size(); ++i) EXPECT_EQ(Kept()[i]->number, static_cast<int>(i) + 1);
    EXPECT_EQ(g.Nchw_Current_Lkom, nullptr);
    // Every leading-action mark is 1 after a run; the keeping run restores them all.
    std::vector<Action> many;
    for (int a = 1; a <= 130; ++a) many.push_back({a, 2, {a}});
    Lists(many);
    for (int a = 0; a < 130; ++a) {
        Factors(a, 1, 0.5, 1.5, 0);
        g.einw[static_cast<std::size_t>(a)].lead = a == 129;
    }
    g.superpos_rule = 3;
    Generate_Lkoms_Keep_Leads();
    EXPECT_EQ(g.einw[129].lead, 1);
    EXPECT_EQ(g.einw[128].lead, 0);
    EXPECT_EQ(g.einw[0].lead, 0);
}

// ---------------------------------------------------------------- duplicates

NchwLkom Collective(std::vector<std::pair<int, double>> rows) {
    NchwLkom c;
    for (auto [n, f] : rows) c.rows.push_back(NchwLkomRow{n, 0, 1.0, f, f});
    return c;
}

TEST(LkomDuplicates, FactorsWithinAThousandthAreEqual) {
    EXPECT_EQ(Compare_Lkom_Nodes(Collective({{1, 1.35}, {2, 1.5}}), Collective({{1, 1.35}, {2, 1.5005}})), 0);
    EXPECT_NE(Compare_Lkom_Nodes(Collective({{1, 1.35}, {2, 1.5}}), Collective({{1, 1.35}, {2, 1.502}})), 0);
    // only the products count
    NchwLkom a = Collective({{1, 1.05}}), b = Collective({{1, 1.05}});
    a.rows[0].psi = 0.7;
    a.rows[0].gamma = 1.5;
    EXPECT_EQ(Compare_Lkom_Nodes(a, b), 0);
    // the row count orders first, then the numbers
    EXPECT_LT(Compare_Lkom_Nodes(Collective({{5, 1}}), Collective({{1, 1}, {2, 1}})), 0);
    EXPECT_GT(Compare_Lkom_Nodes(Collective({{3, 1}}), Collective({{2, 9}})), 0);
}

// Factor products 1.5 * 1.0 and 1.0005 * 1.5 (or 1.002 * 1.5) of one load
// case in two load cases of one alternative group.
TEST_F(LkomGenTest, CloseFactorsRefusedDistantKept) {
    for (double second : {1.0005, 1.002}) {
        reset();
        // Two actions each carry a load case numbered 1, alternatives of one group.
        Lists({{1, 2, {1}, 1}, {2, 2, {1}, 1}});
        auto& g = Lkom_Gen_State();
        g.superpos_rule = 3;
        Factors(0, 1, 1, 1.5, 0);
        Factors(1, 1, 1, 1.5 * second, 0);
        g.lf[0].mode = g.lf[1].mode = 2;
        Do_Generate_Lkoms();
        EXPECT_EQ(g.N_GENERATED_LKOMS_EXIST, second < 1.001 ? 1 : 2) << second;
    }
}

// The ordered set and the linear test keep the same collectives, in order.
TEST_F(LkomGenTest, TreeAndLinearFallbackKeepTheSame) {
    auto run = [&](std::size_t node_limit) {
        reset();
        Lists({{1, 1, {1, 2}}, {2, 2, {3, 4}}, {3, 2, {5, 6}, 2}});
        auto& g = Lkom_Gen_State();
        g.superpos_rule = 1;
        g.tree_node_limit = node_limit;
        Factors(0, 1, 1, 1.35, 1.0);
        Factors(1, 1, 0.7, 1.5, 0);
        Factors(2, 1, 0.5, 1.5, 0);
        Do_Generate_Lkoms();
        std::vector<Key> out;
        for (const auto& c : Kept()) {
            std::vector<std::pair<int, double>> rows;
            for (const auto& r : c->rows) rows.emplace_back(r.number, r.factor);
            out.push_back(Key_Of(rows));
        }
        return out;
    };
    const auto tree = run(0), linear = run(1), late = run(5);
    EXPECT_GT(tree.size(), 5u);
    EXPECT_EQ(tree, linear);
    EXPECT_EQ(tree, late);
}

// ---------------------------------------------------------------- limits and cancellation

TEST_F(LkomGenTest, LimitKeepsOneMoreAndStops) {
    Lists({{1, 2, {1, 2, 3, 4}}});
    auto& g = Lkom_Gen_State();
    g.superpos_rule = 1;
    Factors(0, 1, 1, 1.5, 1.0);
    Set_Lkom_Limits(5000, 3, 2000, 2000);
    Do_Generate_Lkoms();
    EXPECT_EQ(g.N_GENERATED_LKOMS_EXIST, 4);
}

TEST_F(LkomGenTest, CaseBudgetEndsTheRunWithAProtocolLine) {
    std::vector<Action> one{{1, 2, {}}};
    for (int i = 1; i <= 18; ++i) one[0].load_cases.push_back(i);
    Lists(one);
    auto& g = Lkom_Gen_State();
    g.superpos_rule = 3;
    Factors(0, 1, 1, 0.0, 0.0);  // no rows: the cases are only counted
    Set_Lkom_Limits(1000000, 1000000, 1000000, 1000000);
    Calc_Protocol_Log().clear();
    const auto& lines = Calc_Protocol_Log();
    g.case_budget = 1000;
    Do_Generate_Lkoms();
    EXPECT_EQ(g.cancelled, 1);
    EXPECT_EQ(g.cases, 1001);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("abgebrochen"), std::string::npos);
    // Esc: the poll comes every 2^16 cases.
    g.case_budget = 0;
    int polls = 0;
    g.cancel = [&] { return ++polls == 2; };
    Do_Generate_Lkoms();
    EXPECT_EQ(g.cases, 2 * 65536);
    EXPECT_EQ(g.cancelled, 1);
}

TEST_F(LkomGenTest, EscInTheKeyQueueEndsOnlyRunsByLeadingAction) {
    std::vector<Action> one{{1, 2, {}}};
    for (int i = 1; i <= 17; ++i) one[0].load_cases.push_back(i);  // 2^17 cases
    Lists(one);
    auto& g = Lkom_Gen_State();
    Factors(0, 1, 1, 0.0, 0.0);
    Set_Lkom_Limits(1000000, 1000000, 1000000, 1000000);
    struct Case {
        int rule, key;
        int cancelled;
        long long cases;
        int key_left;  // the key still waiting after the run, -1 none
    } cases[] = {
        {1, 27, 1, 65536, -1},   // Eurocode: Esc taken at the first poll
        {0, 27, 1, 65536, -1},   // DIN 1055-100 likewise
        {1, 'a', 0, 131072, 'a'},  // another key is not taken from the queue
        {2, 27, 0, 262144, 27},  // DIN 18800 (main and secondary passes) polls no key
        {3, 27, 0, 131072, 27},  // characteristic neither
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule * 1000 + c.key);
        Flush_Key_Queue();
        Push_Key(c.key);
        g.superpos_rule = c.rule;
        g.main_combs = 1;
        Do_Generate_Lkoms();
        EXPECT_EQ(g.cancelled, c.cancelled);
        EXPECT_EQ(g.cases, c.cases);
        EXPECT_EQ(hitkey(), c.key_left);
    }
    Flush_Key_Queue();
}

TEST_F(LkomGenTest, ProgressWhileTheChecksEditorIsOpen) {
    std::vector<Action> one{{1, 2, {}}};
    for (int i = 1; i <= 20; ++i) one[0].load_cases.push_back(i);  // 2^20 cases
    Lists(one);
    auto& g = Lkom_Gen_State();
    Factors(0, 1, 1, 0.0, 0.0);  // no rows: no collective is kept
    Set_Lkom_Limits(1000000, 1000000, 1000000, 1000000);
    // The bar, seen from inside the run (the first poll comes at 2^16 cases).
    ProgressBarSlot bar{};
    bool bar_open = false;
    g.cancel = [&] {
        if (const ProgressBarSlot* p = Progress_Bar(g.progress_box)) {
            bar = *p;
            bar_open = true;
        }
        return false;
    };
    struct Case {
        int rule, editor_open, progress_x;
        bool text;                       // the million text drawn
        bool bar_open;                   // a bar during the run
        int bar_x, bar_width, framed;
    } cases[] = {
        {1, 1, 20, true, true, 20, 477, 0},                    // the generation dialog's place
        {0, 1, -1, true, true, NPIXEL_X / 2 - 100, 200, 1},  // centred, framed
        {1, 0, 20, false, false, 0, 0, 0},                     // no sheet open: nothing shown
        {3, 1, 20, false, true, 20, 477, 0},                   // characteristic: bar, no count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule * 100 + c.editor_open * 10 + (c.progress_x > 0));
        g.superpos_rule = c.rule;
        g.editor_open = c.editor_open;
        g.progress_x = c.progress_x;
        g.progress_y = 385;
        bar_open = false;
        Do_Generate_Lkoms();
        EXPECT_EQ(g.cases, 1 << 20);
        EXPECT_EQ(g.millions, c.rule == 3 ? 0 : 1);
        EXPECT_EQ(g.progress_text,
                  c.text ? Cp850("1 Millionen Fälle untersucht / 0 Kollektive gefunden / abbrechen mit [Esc]")
                         : std::string());
        ASSERT_EQ(bar_open, c.bar_open);
        if (c.bar_open) {
            EXPECT_EQ(bar.x, c.bar_x);
            EXPECT_EQ(bar.width, c.bar_width);
            EXPECT_EQ(bar.framed, c.framed);
        }
        EXPECT_EQ(g.progress_box, -1);  // closed at the end of the run
    }
    g.cancel = nullptr;
    g.editor_open = 0;
}

TEST_F(LkomGenTest, LoadCaseWithoutFactorRowIsReported) {
    Lists({{1, 1, {1}}, {2, 2, {2, 3}}});
    Factors(0, 1, 1, 1.35, 1.0);
    Calc_Protocol_Log().clear();
    const auto& lines = Calc_Protocol_Log();
    EXPECT_EQ(Report_Missing_Factor_Rows(), 2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].text.find("Lastfall 2"), std::string::npos);
}

// ---------------------------------------------------------------- rules

TEST_F(LkomGenTest, StoredRuleLoadsBackAndRegeneratesTheSame) {
    Nchw* check = New_Nchw();
    Lists({{1, 1, {1, 2}}, {2, 2, {3, 4}}});
    auto& g = Lkom_Gen_State();
    g.superpos_rule = 1;
    g.lead_unfav = 1;
    Factors(0, 1, 1, 1.35, 1.0);
    Factors(1, 1, 0.7, 1.5, 0);
    g.lf[0].mode = 2;
    g.lf[2].grouping = g.lf[3].grouping = 4;
    Do_Generate_Lkoms();
    const std::set<Key> first = Generated_Set();
    NchwLkomGenRule* rule = Store_Generation_Rule(check, nullptr);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->name, "Generierungsvorschrift 1" + std::string(6, ' '));
    EXPECT_EQ(rule->n_collectives, static_cast<int>(first.size()));
    // Everything back to defaults, then the rule again.
    Load_Generation_Rule(nullptr);
    Build_Comb_Choice_Lists();
    g.superpos_rule = 3;
    Load_Generation_Rule(rule);
    Apply_Generation_Rule(rule);
    EXPECT_EQ(g.lf[0].mode, 2);
    EXPECT_EQ(g.grouping_mode[3], 3);
    Do_Generate_Lkoms();
    EXPECT_EQ(Generated_Set(), first);
    // A standard rule stores no factor rows and runs with situation 0 when
    // there is no accidental action.
    NchwLkomGenRule* standard = New_Standard_Gen_Rule(check);
    standard->factor_option = 1;
    Apply_Generation_Rule(standard);
    EXPECT_EQ(g.situation, 0);
    Store_Rule_Factor_Rows(standard);
    EXPECT_TRUE(standard->lf_rows.empty());
}

TEST_F(LkomGenTest, StandardRuleTakesTheTypeAndTheChecksGammaVariant) {
    // The checks' γ(G) variant (1-based) applies to DIN 1055-100 in the
    // ultimate limit state only, within the variants the type offers; the
    // other rules take the type's combination kind (1, 2, 4: rare, frequent,
    // quasi-permanent).
    struct Case {
        int std_rule, std_check_kind, std_combination, gamma_choice;
        int rule, comb_type, comb_variant;
    } cases[] = {
        {1, 1, 2, 2, 0, 0, 1},  // DIN 1055-100 ultimate: γ(G) = 0.90 / 1.10
        {1, 1, 2, 3, 0, 0, 2},  // γ(G) = 0.95 / 1.05
        {1, 1, 2, 1, 0, 0, 0},
        {1, 1, 1, 3, 0, 0, 0},  // the type offers γ(G) = 1.00 / 1.00 alone
        {1, 2, 4, 2, 0, 1, 2},  // serviceability: quasi-permanent from the type
        {2, 1, 2, 3, 1, 0, 1},  // Eurocode: the type's kind, not the γ variant
        {8, 2, 1, 2, 3, 1, 0},
        {2, 1, 0, 3, 1, 0, 0},  // an ultimate type without a standard combination
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.std_rule * 1000 + c.std_check_kind * 100 + c.std_combination * 10 + c.gamma_choice);
        NchwType type;
        type.stdRule = c.std_rule;
        type.stdCheckKind = c.std_check_kind;
        type.stdCombination = c.std_combination;
        Nchw check;
        check.type = &type;
        Nchw_Global_Settings().gammaGChoice = c.gamma_choice;
        const NchwLkomGenRule* rule = New_Standard_Gen_Rule(&check);
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->superpos_rule, c.rule);
        EXPECT_EQ(rule->comb_type, c.comb_type);
        EXPECT_EQ(rule->comb_variant, c.comb_variant);
        // The presets of a fresh state: main combinations, nothing else.
        EXPECT_EQ((std::array<int, 5>{rule->without_imperf, rule->several_imperf, rule->imperf_both_signs,
                                      rule->lead_unfav, rule->main_combs}),
                  (std::array<int, 5>{0, 0, 0, 0, 1}));
    }
    Nchw_Global_Settings() = NchwGlobalSettings{};
    Set_Gen_Rule_Defaults(1, 1, 1, 1, 0);
    NchwType type;
    type.stdRule = 2;
    type.stdCheckKind = 1;
    Nchw check;
    check.type = &type;
    const NchwLkomGenRule* rule = New_Standard_Gen_Rule(&check);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ((std::array<int, 5>{rule->without_imperf, rule->several_imperf, rule->imperf_both_signs,
                                  rule->lead_unfav, rule->main_combs}),
              (std::array<int, 5>{1, 1, 1, 1, 0}));
}

// ---------------------------------------------------------------- brute force

// The combination rules by their factors (DIN EN 1990 6.4.3.2 (6.10),
// 6.5.3 (6.14b), (6.15b), (6.16b); DIN 1055-100 9.4 with its three pairs
// gamma_G,sup / gamma_G,inf), written out over every state of every load
// case, every member of an alternative group and every leading action.
struct RuleCase {
    const char* name;
    int superpos_rule;
    double gG_sup, gG_inf, gQ;  // partial factors
    // psi of the leading and of an accompanying action, per variable action
    std::vector<double> psi_lead, psi_acc;
    bool lead_unfav;
    bool imperfections;
};
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class BruteForce : public LkomGenTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(BruteForce, GeneratedSetEqualsTheStandardsEnumeration) {
    const RuleCase& rc = GetParam();
    // G: two load cases, the first always unfavourable; Q1 (imposed): two
    // load cases acting together (grouping 1); Q2 (snow): two alternative
    // positions; Q3 (wind): one load case.
    const std::vector<Action> actions{{1, 1, {1, 2}}, {2, 2, {3, 4}}, {3, 2, {5, 6}, 1}, {4, 2, {7}}};
    Lists(actions, rc.imperfections ? 1 : 0);
    auto& g = Lkom_Gen_State();
    g.superpos_rule = rc.superpos_rule;
    g.lead_unfav = rc.lead_unfav;
    Factors(0, 1, 1, rc.gG_sup, rc.gG_inf);
    for (int q = 0; q < 3; ++q) Factors(q + 1, rc.psi_lead[static_cast<std::size_t>(q)], rc.psi_acc[static_cast<std::size_t>(q)], rc.gQ, 0);
    g.lf[0].mode = 2;
    g.lf[2].grouping = g.lf[3].grouping = 1;
    if (rc.imperfections) {
        // A check of non-linear calculation: its collectives combine the
        // imperfections.
        static NchwType nonlinear;
        nonlinear.calcMode = 2;
        New_Nchw()->type = &nonlinear;
        g.without_imperf = 1;
        g.imperf_both_signs = 1;
        g.imperf_rows[0].valid = 1;
        g.imperf_rows[0].gamma_sup = 1.0;
    }
    Do_Generate_Lkoms();
    const std::set<Key> generated = Generated_Set();

    // The oracle.
    std::set<Key> expected;
    const int n_lf = 7;
    const int action_of[n_lf] = {0, 0, 1, 1, 2, 2, 3};
    std::vector<int> leads = {1, 2, 3};  // the variable actions lead in turn
    const std::vector<int> imperfection_choices =
        rc.imperfections ? std::vector<int>{0, 1, -1} : std::vector<int>{0};
    for (int lead : leads)
        for (int snow = 0; snow < 2; ++snow)           // active snow position
            for (int bits = 0; bits < (1 << n_lf); ++bits)  // unfavourable load cases
                for (int imp : imperfection_choices) {
                    auto unfav = [&](int i) { return (bits >> i) & 1; };
                    if (!unfav(0)) continue;                  // always unfavourable
                    if (unfav(2) != unfav(3)) continue;       // acting together
                    if ((snow == 0 && unfav(5)) || (snow == 1 && unfav(4))) continue;  // inactive: one state
                    if (rc.lead_unfav) {
                        bool any = false;
                        for (int i = 0; i < n_lf; ++i) any |= action_of[i] == lead && unfav(i) && !(i == 4 + (1 - snow));
                        if (!any) continue;
                    }
                    std::vector<std::pair<int, double>> rows;
                    for (int i = 0; i < n_lf; ++i) {
                        if ((i == 4 && snow != 0) || (i == 5 && snow != 1)) continue;
                        const int a = action_of[i];
                        double f;
                        if (a == 0) f = unfav(i) ? rc.gG_sup : rc.gG_inf;
                        else {
                            const double psi = rc.superpos_rule == 3
                                                   ? 1.0
                                                   : (a == lead ? rc.psi_lead[static_cast<std::size_t>(a - 1)]
                                                                : rc.psi_acc[static_cast<std::size_t>(a - 1)]);
                            f = psi * (unfav(i) ? rc.gQ : 0.0);
                        }
                        if (f != 0.0) rows.emplace_back(i + 1, f);
                    }
                    if (imp) rows.emplace_back(-1, imp);
                    if (!rows.empty()) expected.insert(Key_Of(rows));
                }
    EXPECT_GT(expected.size(), 1u);
    EXPECT_EQ(generated, expected);
    EXPECT_EQ(static_cast<std::size_t>(g.N_GENERATED_LKOMS_EXIST), generated.size());
}

// psi values of DIN EN 1990 Table A.1.1 (German annex): imposed category A
// 0.7 / 0.5 / 0.3, snow below 1000 m 0.5 / 0.2 / 0, wind 0.6 / 0.2 / 0.
INSTANTIATE_TEST_SUITE_P(
    Rules, BruteForce,
    ::testing::Values(
        RuleCase{"EN1990_6_10", 1, 1.35, 1.0, 1.5, {1, 1, 1}, {0.7, 0.5, 0.6}, false, false},
        RuleCase{"EN1990_6_10_lead_unfavourable", 1, 1.35, 1.0, 1.5, {1, 1, 1}, {0.7, 0.5, 0.6}, true, false},
        RuleCase{"EN1990_6_10_imperfections", 1, 1.35, 1.0, 1.5, {1, 1, 1}, {0.7, 0.5, 0.6}, false, true},
        RuleCase{"EN1990_6_14b_characteristic", 1, 1.0, 1.0, 1.0, {1, 1, 1}, {0.7, 0.5, 0.6}, false, false},
        RuleCase{"EN1990_6_15b_frequent", 1, 1.0, 1.0, 1.0, {0.5, 0.2, 0.2}, {0.3, 0.0, 0.0}, false, false},
        RuleCase{"EN1990_6_16b_quasi_permanent", 1, 1.0, 1.0, 1.0, {0.3, 0.0, 0.0}, {0.3, 0.0, 0.0}, false, false},
        RuleCase{"DIN1055_100_gamma_1_35_1_00", 0, 1.35, 1.00, 1.5, {1, 1, 1}, {0.7, 0.5, 0.6}, false, false},
        RuleCase{"DIN1055_100_gamma_1_10_0_90", 0, 1.10, 0.90, 1.5, {1, 1, 1}, {0.7, 0.5, 0.6}, false, false},
        RuleCase{"DIN1055_100_gamma_1_05_0_95", 0, 1.05, 0.95, 1.5, {1, 1, 1}, {0.7, 0.5, 0.6}, false, false},
        RuleCase{"characteristic_pass", 3, 1.0, 1.0, 1.0, {1, 1, 1}, {1, 1, 1}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A Eurocode run that finds more combinations than the limit keeps one
// more and stops: 5001 of 2^13 distinct collectives.
TEST_F(LkomGenTest, FullRunKeepsFiveThousandAndOne) {
    std::vector<Action> one{{1, 2, {}}};
    for (int i = 1; i <= 13; ++i) one[0].load_cases.push_back(i);
    Lists(one);
    auto& g = Lkom_Gen_State();
    g.superpos_rule = 1;
    Factors(0, 1, 1, 1.5, 1.0);
    Do_Generate_Lkoms();
    EXPECT_EQ(g.N_GENERATED_LKOMS_EXIST, 5001);
    EXPECT_EQ(Kept().size(), 5001u);
}

// DIN 18800: main combinations with psi_sub of every variable action, then
// per action the secondary combinations in which only that action (and the
// permanent ones) may act unfavourably, with psi_dom.
TEST_F(LkomGenTest, Din18800MainAndSecondaryCombinations) {
    Lists({{1, 1, {1}}, {2, 2, {2}}, {3, 2, {3}}});
    auto& g = Lkom_Gen_State();
    g.superpos_rule = 2;
    g.main_combs = 1;
    Factors(0, 1, 1, 1.35, 1.0);
    Factors(1, 1.0, 0.9, 1.5, 0);
    Factors(2, 1.0, 0.9, 1.5, 0);
    g.einw[0].lead = 0;
    g.einw[1].lead = g.einw[2].lead = 1;
    Do_Generate_Lkoms();
    std::set<Key> expected;
    for (double G : {1.35, 1.0}) {
        // main: psi 0.9 on both variable actions, any of them unfavourable
        for (int u2 = 0; u2 < 2; ++u2)
            for (int u3 = 0; u3 < 2; ++u3) {
                std::vector<std::pair<int, double>> rows{{1, G}};
                if (u2) rows.emplace_back(2, 0.9 * 1.5);
                if (u3) rows.emplace_back(3, 0.9 * 1.5);
                expected.insert(Key_Of(rows));
            }
        // secondary: one variable action with psi 1
        for (int a : {2, 3}) expected.insert(Key_Of({{1, G}, {a, 1.5}}));
    }
    EXPECT_EQ(Generated_Set(), expected);
    for (const auto& c : Kept()) EXPECT_EQ(c->rule, 4);
}

}  // namespace

namespace {

TEST_F(LkomGenTest, PredicatesFindAccidentalAndEarthquakeLoadCases) {
    Lists({{1, 1, {1}}, {2, 99, {2}}, {3, 100, {3}}});
    NchwLkom c = Collective({{1, 1.0}, {2, 1.0}, {3, 1.0}});
    EXPECT_EQ(Lkom_Has_Accidental(&c), 1);
    EXPECT_EQ(Lkom_Has_Seismic(&c), 1);
    NchwLkom imperfections = Collective({{-2, 1.0}, {-3, 1.0}});
    EXPECT_EQ(Lkom_Has_Accidental(&imperfections), 0);
    EXPECT_EQ(Lkom_Has_Seismic(&imperfections), 0);
    EXPECT_EQ(Lkom_Has_Accidental(nullptr), 0);
}

TEST_F(LkomGenTest, SortsByNumberWithTheExchangeWalk) {
    Nchw* check = New_Nchw();
    auto numbers = [&] {
        std::vector<std::string> out;
        for (const auto& k : check->lkoms) out.push_back(std::to_string(k->number) + k->name);
        return out;
    };
    for (auto [n, name] : std::vector<std::pair<int, const char*>>{{3, ""}, {1, ""}, {2, ""}}) {
        NchwLkom* k = New_Nchw_Lkom(check);
        k->number = n;
        k->name = name;
    }
    Sort_Nchw_Lkom_List(check);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1", "2", "3"}));
    check->lkoms.clear();
    for (auto [n, name] : std::vector<std::pair<int, const char*>>{{2, "a"}, {2, "b"}, {1, "c"}}) {
        NchwLkom* k = New_Nchw_Lkom(check);
        k->number = n;
        k->name = name;
    }
    Sort_Nchw_Lkom_List(check);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1c", "2b", "2a"}));  // the first 2 ends up last
    // The generation rules of a check, as the manager sorts them after a
    // change of a rule's number.
    for (int n : {3, 1, 2}) {
        check->gens.push_back(std::make_unique<NchwLkomGenRule>());
        check->gens.back()->number = n;
    }
    Sort_Nchw_Gen_List(check);
    std::vector<int> gens;
    for (const auto& g : check->gens) gens.push_back(g->number);
    EXPECT_EQ(gens, (std::vector<int>{1, 2, 3}));
    for (int n : {5, 4}) New_Nchw()->number = n;
    check->number = 6;
    Sort_Nchw_List();
    EXPECT_EQ(Nchw_List().front()->number, 4);
    EXPECT_EQ(Nchw_List().back()->number, 6);
}

}  // namespace
