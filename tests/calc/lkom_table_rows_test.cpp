// Factor rows of a collective table against the partial and combination
// factors of DIN 1055-100 and DIN EN 1990 (Tables A.1.1, A.1.2(B)).

#include <gtest/gtest.h>

#include "calc/lkom_gen.h"
#include "calc/lkom_table_rows.h"
#include "checkset/nchw_types.h"
#include "combination/factor_rows.h"
#include "combination/selection_lists.h"
#include "platform/log.h"

namespace {

// Runs Build_Lkom_Table_Rows on small hand-made lists and compares the rows, their count and the
// messages with expected values. The builder takes its actions, load cases and imperfections from
// global lists, so a test first fills them through Lists and then calls Rows. Imperfection mode,
// table owner and check type are set separately before Rows, because Lists leaves them alone.
// Since that state outlives a test, the fixture resets it both before and after each one.
class LkomTableRows : public ::testing::Test {
protected:
    NchwType type;
    void SetUp() override {
        reset();
        type.id = 221;
        type.lkomMask = 1;
        type.charFactor = 1.0;
    }
    void TearDown() override { reset(); }
    static void reset() {
        Reset_Comb_List_State();
        Reset_Lkom_Table_State();
        Reset_Lkom_Generation();
        Reset_Nachweis_Val_Tables();
        Reset_Comb_Rule_Flags();
    }
    // Actions: (number, category, psi column); load cases: (number, action
    // index, unfavourable); every load case selected.
    static void Lists(const std::vector<std::array<int, 3>>& actions, const std::vector<std::array<int, 3>>& lcs,
                      int imperfections = 0) {
        // The list sizes are announced before anything is added, and Finish_Comb_Lists follows the
        // last addition, so keep this order when extending the helper.
        Clear_Comb_Einw_List(static_cast<int>(actions.size()));
        Clear_Comb_LfOrdner_List(0);
        Clear_Comb_Lf_List(static_cast<int>(lcs.size()));
        Clear_Comb_Imperf_List(imperfections);
        for (const auto& a : actions) Add_Comb_Einw(a[0], "E", a[1], a[2], 0, 0, 0);
        // l[1] is a zero-based position in actions, not an action number: {3, 1, 1} puts load case
        // 3 under the second action.
        for (const auto& l : lcs) Add_Comb_Lf(l[0], "L", l[1], 0);
        for (int k = 1; k <= imperfections; ++k) Add_Comb_Imperf(k, "I");
        Finish_Comb_Lists();
        // Entries are matched to lcs by position, so entry i must be the i-th load case added. An
        // empty lcs leaves nothing selected, which the "nothing_selected" case uses.
        auto& e = Comb_List_State().Comb_Lf_List.entries;
        for (std::size_t i = 0; i < lcs.size(); ++i) {
            e[i].selected = 1;
            e[i].unfavourable = lcs[i][2];
        }
        for (auto& m : Comb_List_State().Comb_Imperf_List.entries) m.selected = 1;
    }
    std::vector<NchwLkomRow> Rows(int rule, int lead, int kind, int comb, int variant, int* count = nullptr) {
        // Starting at -1 tells a count of 0 written by the builder from a count that was never
        // written.
        int n = -1;
        auto rows = Build_Lkom_Table_Rows(&type, &n, rule, lead, kind, comb, variant);
        if (count) *count = n;
        return rows;
    }
    // Each line of a box is searched on its own, so a text that runs over a line break is not
    // found.
    static bool Message_Has(const std::string& text) {
        for (const auto& box : Lkom_Table_State().messages)
            for (const auto& l : box)
                if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

// gamma_G 1.35 / 1.00, gamma_Q 1.5; psi_0 of imposed loads category A 0.7.
TEST_F(LkomTableRows, Din1055UltimateByTheTable) {
    Lists({{1, 1, 0}, {2, 2, 0}, {3, 2, 0}}, {{1, 0, 1}, {2, 0, 0}, {3, 1, 1}, {4, 2, 1}});
    int n = 0;
    // The lead argument 1 is zero-based too. Load case 3 belongs to that action and keeps psi 1.0,
    // giving 1.5; load case 4 belongs to the other imposed action and gets 0.7 * 1.5 = 1.05.
    const auto rows = Rows(LKOM_RULE_DIN1055, 1, 1, 1, 0, &n);
    ASSERT_EQ(n, 4);
    ASSERT_EQ(rows.size(), 4u);
    struct E { int number, unfav; double psi, gamma; };
    const E expected[] = {{1, 1, 1.0, 1.35}, {2, 0, 1.0, 1.0}, {3, 1, 1.0, 1.5}, {4, 1, 0.7, 1.5}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i].number, expected[i].number);
        EXPECT_EQ(rows[i].refKind, expected[i].unfav);
        EXPECT_NEAR(rows[i].psi, expected[i].psi, 1e-12);
        EXPECT_NEAR(rows[i].gamma, expected[i].gamma, 1e-12);
        EXPECT_NEAR(rows[i].factor, expected[i].psi * expected[i].gamma, 1e-12);
    }
    // gamma_G variants of DIN 1055-100: 1.10 / 0.90 and 1.05 / 0.95.
    EXPECT_NEAR(Rows(LKOM_RULE_DIN1055, 1, 1, 1, 1)[0].gamma, 1.10, 1e-12);
    EXPECT_NEAR(Rows(LKOM_RULE_DIN1055, 1, 1, 1, 1)[1].gamma, 0.90, 1e-12);
    EXPECT_NEAR(Rows(LKOM_RULE_DIN1055, 1, 1, 1, 2)[0].gamma, 1.05, 1e-12);
    EXPECT_NEAR(Rows(LKOM_RULE_DIN1055, 1, 1, 1, 2)[1].gamma, 0.95, 1e-12);
    // There is no gamma_G pair for variant 3, and the result is an empty table rather than a
    // fallback to variant 0.
    EXPECT_TRUE(Rows(LKOM_RULE_DIN1055, 1, 1, 1, 3).empty());
}

// EN 1990 quasi-permanent (6.16b): psi_2 = 0.3 for category A, leading or not.
TEST_F(LkomTableRows, EurocodeQuasiPermanent) {
    Lists({{1, 1, 0}, {2, 2, 0}, {3, 2, 0}}, {{1, 0, 1}, {3, 1, 1}, {4, 2, 1}});
    const auto rows = Rows(LKOM_RULE_EUROCODE, 1, 2, 4, 0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NEAR(rows[0].factor, 1.0, 1e-12);
    EXPECT_NEAR(rows[1].factor, 0.3, 1e-12);
    EXPECT_NEAR(rows[2].factor, 0.3, 1e-12);
    // With gamma at 1.0, the factor 0.3 checked above comes from psi alone.
    EXPECT_NEAR(rows[1].gamma, 1.0, 1e-12);
}

struct EdgeCase {
    const char* name;
    int rule, kind, comb, variant;
    std::vector<std::array<int, 3>> actions, lcs;
    int imperfections;
    bool type_allows;
    int rows;
    const char* message;  // part of a message that must be shown ("" none)
    bool zero_message;
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }
// LkomTableRows already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LkomTableEdges : public LkomTableRows, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(LkomTableEdges, RowsAndMessages) {
    const EdgeCase& c = GetParam();
    Lists(c.actions, c.lcs, c.imperfections);
    if (c.imperfections) Lkom_Gen_State().Comb_List_Imperf_Mode = 2;
    // No bit is shared with the fixture's mask 1, and the one case that uses this expects no rows
    // although its load case is selected.
    if (!c.type_allows) type.lkomMask = 2;
    Lkom_Table_State().Lkom_Table_Owner = reinterpret_cast<const Nchw*>(&type);
    int n = 0;
    const auto rows = Rows(c.rule, 0, c.kind, c.comb, c.variant, &n);
    EXPECT_EQ(static_cast<int>(rows.size()), c.rows);
    EXPECT_EQ(n, c.rows);
    // An empty message skips this check; it does not assert that no message was shown.
    if (*c.message) {
        EXPECT_TRUE(Message_Has(c.message)) << c.message;
    }
    // "More than one accidental action" counts actions, not load cases.
    EXPECT_EQ(Message_Has("Es sind mehr als eine"), std::string(c.name) == "two_accidental_actions");
    // Compared for every case, so an unexpected zero-factor box fails as well as a missing one.
    EXPECT_EQ(Message_Has("ergeben sich einige Faktoren zu 0!"), c.zero_message);
}

// Names become gtest test names, so they must be unique and use only letters, digits and
// underscores. The test body also compares against "two_accidental_actions", so renaming that case
// breaks its check.
INSTANTIATE_TEST_SUITE_P(
    Cases, LkomTableEdges,
    ::testing::Values(
        EdgeCase{"type_without_mode", 1, 1, 1, 0, {{1, 2, 0}}, {{1, 0, 1}}, 0, false, 0, "", false},
        EdgeCase{"nothing_selected", 1, 1, 1, 0, {{1, 2, 0}}, {}, 0, true, 0, "", false},
        EdgeCase{"two_accidental_actions", 1, 1, 1, 0, {{1, 99, 0}, {2, 99, 0}}, {{1, 0, 1}, {2, 1, 1}}, 0, true, 2,
                 "Es sind mehr als eine", false},
        EdgeCase{"one_accidental_action_two_load_cases", 1, 1, 1, 0, {{1, 99, 0}}, {{1, 0, 1}, {2, 0, 1}}, 0, true, 2,
                 "Bemessungssituation", false},
        EdgeCase{"accidental_in_serviceability", 1, 2, 1, 0, {{1, 99, 0}}, {{1, 0, 1}}, 0, true, 1,
                 "Gebrauchstauglichkeitsnachweis", true},
        EdgeCase{"unclassified_action", 2, 1, 1, 0, {{1, 0, 0}, {2, 2, 0}}, {{1, 0, 1}, {2, 1, 1}}, 0, true, 1, "",
                 false},
        EdgeCase{"imperfection_rows", 2, 1, 1, 0, {{1, 1, 0}}, {{1, 0, 1}}, 2, true, 3, "", false},
        EdgeCase{"bridge_rule_outside_bridge_folders", 32, 1, 1, 0, {{1, 2, 0}}, {{1, 0, 1}}, 0, true, 1, "",
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LkomTableRows, ImperfectionAndBridgeRowValues) {
    Lists({{1, 1, 0}}, {{1, 0, 1}}, 2);
    Lkom_Gen_State().Comb_List_Imperf_Mode = 2;
    auto rows = Rows(LKOM_RULE_EUROCODE, 0, 1, 1, 0);
    ASSERT_EQ(rows.size(), 3u);
    // Imperfections follow the load cases and carry negated numbers, which keeps imperfection 1
    // distinct from load case 1.
    EXPECT_EQ(rows[1].number, -1);
    EXPECT_EQ(rows[2].number, -2);
    EXPECT_EQ(rows[2].factor, 1.0);
    // Both imperfections stay selected in the list, yet with mode 0 the bridge rule is expected to
    // return the load case row only.
    Lkom_Gen_State().Comb_List_Imperf_Mode = 0;
    Lkom_Table_State().Lkom_Table_Owner = reinterpret_cast<const Nchw*>(&type);
    rows = Rows(LKOM_RULE_BRIDGES, 0, 1, 1, 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].factor, 0.0);
    EXPECT_EQ(rows[0].refKind, 1);
    // Unclassified actions are named.
    Lists({{1, 0, 0}}, {{5, 0, 1}});
    Rows(LKOM_RULE_EUROCODE, 0, 1, 1, 0);
    // The recorded number is that of the load case, 5, not that of its action, 1.
    EXPECT_EQ(Lkom_Table_State().unclassified, (std::vector<int>{5}));
}

TEST_F(LkomTableRows, CharacteristicTakesTheClosingFactor) {
    type.charFactor = 1.35;
    type.id = 5;
    Lists({{1, 1, 0}, {2, 2, 0}}, {{1, 0, 1}, {2, 1, 1}});
    const auto rows = Rows(LKOM_RULE_CHARACTERISTIC, 0, 1, 1, 0);
    ASSERT_EQ(rows.size(), 2u);
    // charFactor stands in for gamma on the permanent and the imposed load case alike: 1.0 * 1.35
    // = 1.35 for both.
    EXPECT_NEAR(rows[0].gamma, 1.35, 1e-12);
    EXPECT_NEAR(rows[1].factor, 1.35, 1e-12);
    EXPECT_EQ(rows[1].psi, 1.0);
}

// Silenced warnings hide the serviceability warning but never the box that
// points out a factor 0 (gamma of an accidental action in serviceability,
// index 5 of the serviceability table, is 0).
TEST_F(LkomTableRows, ZeroFactorBoxShowsWhileWarningsAreSilenced) {
    Lists({{1, 99, 0}}, {{1, 0, 1}});
    // The fixture's reset does not clear the log, and the size check below must count only entries
    // from this build.
    Platform_Log_Clear();
    {
        QuietCombWarnings quiet;
        const auto rows = Rows(LKOM_RULE_DIN1055, 0, 2, 1, 0);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].factor, 0.0);
        // The build must leave the quiet flag set while the guard object is still alive.
        EXPECT_EQ(Comb_Rule_Flags().Comb_Quiet_Warnings, 1);
    }
    // The same inputs in "accidental_in_serviceability" show two texts; here exactly one entry may
    // remain.
    ASSERT_EQ(Platform_Log_Entries().size(), 1u);
    EXPECT_NE(Platform_Log_Entries()[0].find("ergeben sich einige Faktoren zu 0!"), std::string::npos);
    EXPECT_EQ(Platform_Log_Entries()[0].find("Gebrauchstauglichkeitsnachweis"), std::string::npos);
}

}  // namespace
