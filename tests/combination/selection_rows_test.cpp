// Selection lists, factor rows and the automatic extremisation rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comb_fixture.h"
#include "combination/auto_rules.h"
#include "nad/nad_ec1.h"
#include "platform/codepage.h"

using SelectionLists = CombFixture;

TEST_F(SelectionLists, AlternativeFoldersFormGroupsFromElevenAndHandThemDown) {
    Clear_Comb_Einw_List(1);
    Add_Comb_Einw(1, "  Nutzlast  ", 2, 0, 0, 2, 0);
    Clear_Comb_LfOrdner_List(4);
    // Running numbers 1 to 4: alternative, additive, alternative, and an
    // additive folder inside the first one.
    Add_Comb_LfOrdner("Alt 1", 0, -1, 1, 0);
    Add_Comb_LfOrdner("Add", 0, -1, 0, 1);
    Add_Comb_LfOrdner("Alt 2", 0, -1, 1, 2);
    Add_Comb_LfOrdner("Inner", 0, 0, 0, 3);
    Add_Comb_LfOrdner("bad action", 5, -1, 1, 4);   // dropped: no such action
    Clear_Comb_Lf_List(6);
    Add_Comb_Lf(1, "a", 0, -1);
    Add_Comb_Lf(2, "b", 0, -2);
    Add_Comb_Lf(3, "c", 0, -3);
    Add_Comb_Lf(4, "d", 0, -4);
    Add_Comb_Lf(5, "e", 0, 3);    // alternative group C outside folders
    Add_Comb_Lf(6, "f", 0, -9);   // no folder 9
    Finish_Comb_Lists();

    const CombListState& s = Comb_List_State();
    ASSERT_EQ(s.Comb_LfOrdner_List.count(), 4);
    EXPECT_EQ(s.Comb_Group_Count, 12);
    const int lf_groups[] = {11, 0, 12, 0, 3, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s.Comb_Lf_List.entries[i].group, lf_groups[i]) << "load case " << i + 1;
    EXPECT_EQ(Comb_Lf_Folder(s.Comb_Lf_List.entries[5]), nullptr);
    // Folders carry the group of the folder enclosing them.
    const int folder_groups[] = {0, 0, 0, 11};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.Comb_LfOrdner_List.entries[i].group, folder_groups[i]) << i;
    EXPECT_EQ(s.Comb_LfOrdner_List.entries[3].parent, 11);
    EXPECT_EQ(s.Comb_Einw_List.entries[0].text, "1: Nutzlast");
    EXPECT_EQ(s.Comb_Einw_Variable_Count, 1);

    // Without folders every load case keeps its group and the count is 10.
    Clear_Comb_LfOrdner_List(0);
    Clear_Comb_Lf_List(1);
    Add_Comb_Lf(7, "g", 0, 2);
    Finish_Comb_Lists();
    EXPECT_EQ(s.Comb_Group_Count, 10);
    EXPECT_EQ(s.Comb_Lf_List.entries[0].group, 2);
}

TEST_F(SelectionLists, DisplayTextsAndCapacity) {
    Clear_Comb_Einw_List(1);
    Add_Comb_Einw(12, std::string(40, 'x'), 1, 0, 0, 0, 0);
    Add_Comb_Einw(13, "beyond capacity", 1, 0, 0, 0, 0);
    EXPECT_EQ(Comb_List_State().Comb_Einw_List.count(), 1);
    EXPECT_EQ(Comb_List_State().Comb_Einw_List.entries[0].text, "12: " + std::string(26, 'x'));
    Clear_Comb_Imperf_List(2);
    Add_Comb_Imperf(3, " Schiefstellung ");
    EXPECT_EQ(Find_Comb_Imperf(3)->text, "-3: Schiefstellung");
    EXPECT_EQ(Find_Comb_Imperf(4), nullptr);
    Clear_Comb_Imperf_List(0);
    Add_Comb_Imperf(3, "x");
    EXPECT_EQ(Find_Comb_Imperf(3), nullptr);
    EXPECT_GT(Comb_List_State().lf_width, 0);   // room for "Imperfektionen"
}

// ---------------------------------------------------------------- factor rows

namespace {

// Permanent G (1), imposed load category A (2), snow (3), wind (4).
void Building_Actions() {
    CombFixture::Actions({{1, 1, 0}, {2, 2, 0}, {3, 2, 6}, {4, 2, 7}});
}

struct ExpectedRow {
    int number;
    double dom, sub, sup, inf;
};

void Expect_Rows(const std::vector<ExtrFactorRow>& rows, const std::vector<ExpectedRow>& expected,
                 const std::string& where) {
    ASSERT_EQ(rows.size(), expected.size()) << where;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ExpectedRow& e = expected[i];
        Expect_Row(rows[i], e.number, e.dom, e.sub, e.sup, e.inf, where);
    }
}

CombCheck Check(int id, int rule, int kind, int combination = 1, int mask = 1) {
    return CombCheck{CombCheckType{id, mask, kind, combination, rule}, nullptr};
}

}  // namespace

using FactorRows = CombFixture;

// Permanent action with one leading and two accompanying variable actions:
// the design value of each is γ·ψ dominant when it leads and γ·ψ subordinate
// when it accompanies, e.g. 1.35 G + 1.5 Q + 1.5·0.5 S + 1.5·0.6 W. Factors
// from DIN EN 1990/NA (NA.A.1.1, NA.A.1.2(B), 6.5.3), DIN 1055-100 (A.2,
// A.3), DIN 18800-1 (710 to 713) and the old rule's global factors.
TEST_F(FactorRows, AutomaticRulesOfEveryRuleMatchHandWorkedRows) {
    Building_Actions();
    struct Case {
        const char* what;
        CombCheck check;
        std::vector<ExpectedRow> rows;
    } cases[] = {
        {"Eurocode fundamental", Check(221, 2, 1),
         {{1, 1, 1, 1.35, 1.0}, {2, 1, 0.7, 1.5, 0}, {3, 1, 0.5, 1.5, 0}, {4, 1, 0.6, 1.5, 0}}},
        {"Eurocode characteristic", Check(222, 2, 2, 1),
         {{1, 1, 1, 1, 1}, {2, 1, 0.7, 1, 0}, {3, 1, 0.5, 1, 0}, {4, 1, 0.6, 1, 0}}},
        {"Eurocode frequent", Check(222, 2, 2, 2),
         {{1, 1, 1, 1, 1}, {2, 0.5, 0.3, 1, 0}, {3, 0.2, 0, 1, 0}, {4, 0.2, 0, 1, 0}}},
        // Snow and wind have ψ2 = 0: nothing of them stays quasi-permanent.
        {"Eurocode quasi-permanent", Check(222, 2, 2, 4), {{1, 1, 1, 1, 1}, {2, 0.3, 0.3, 1, 0}}},
        {"DIN 1055-100 fundamental", Check(121, 1, 1),
         {{1, 1, 1, 1.35, 1.0}, {2, 1, 0.7, 1.5, 0}, {3, 1, 0.5, 1.5, 0}, {4, 1, 0.6, 1.5, 0}}},
        {"DIN 1055-100 characteristic", Check(122, 1, 2, 1),
         {{1, 1, 1, 1, 1}, {2, 1, 0.7, 1, 0}, {3, 1, 0.5, 1, 0}, {4, 1, 0.6, 1, 0}}},
        {"DIN 1055-100 frequent", Check(122, 1, 2, 2),
         {{1, 1, 1, 1, 1}, {2, 0.5, 0.3, 1, 0}, {3, 0.2, 0, 1, 0}, {4, 0.5, 0, 1, 0}}},
        {"DIN 1055-100 quasi-permanent", Check(123, 1, 2, 4), {{1, 1, 1, 1, 1}, {2, 0.3, 0.3, 1, 0}}},
        {"DIN 18800 basic combinations 1 and 2", Check(5, 4, 1),
         {{1, 1, 1, 1.35, 1.0}, {2, 1, 0.9, 1.5, 0}, {3, 1, 0.9, 1.5, 0}, {4, 1, 0.9, 1.5, 0}}},
        {"old rule, global safety", Check(5, 8, 1),
         {{1, 1, 1, 1, 1}, {2, 1, 1, 1, 0}, {3, 1, 1, 1, 0}, {4, 1, 1, 1, 0}}},
    };
    for (const Case& c : cases) {
        const AutoExtrRule r = Build_Auto_Extr_Rows(c.check);
        ASSERT_TRUE(r.applies) << c.what;
        EXPECT_EQ(r.basis, 0) << c.what;
        EXPECT_EQ(r.rule, c.check.type.rule) << c.what;
        EXPECT_EQ(r.combination_type, c.check.type.combination_type) << c.what;
        Expect_Rows(r.rows, c.rows, c.what);
    }
    // The hand-worked design value of the fundamental combination with the
    // imposed load leading: 1.35·G + 1.5·Q + 1.5·0.5·S + 1.5·0.6·W.
    const auto rows = Build_Auto_Extr_Rows(Check(221, 2, 1)).rows;
    const double G = 10, Q = 5, S = 4, W = 2;
    const double ed = rows[0].gamma_sup * rows[0].psi_dom * G + rows[1].gamma_sup * rows[1].psi_dom * Q +
                      rows[2].gamma_sup * rows[2].psi_sub * S + rows[3].gamma_sup * rows[3].psi_sub * W;
    EXPECT_NEAR(ed, 1.35 * 10 + 1.5 * 5 + 1.5 * 0.5 * 4 + 1.5 * 0.6 * 2, 1e-12);
}

TEST_F(FactorRows, AutomaticRuleVariantsAndSituations) {
    // 1 permanent, 2 imposed, 3 accidental, 4 snow, 5 wind.
    Actions({{1, 1, 0}, {2, 2, 0}, {3, 99, 0}, {4, 2, 6}, {5, 2, 7}});
    AutoExtrRule r = Build_Auto_Extr_Rows(Check(221, 2, 1));
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[2].number, 4);   // the accidental action is left out
    EXPECT_EQ(Find_Comb_Einw(3)->selected, 0);

    r = Build_Auto_Extr_Rows(Check(5, 8, 1));   // the old rule takes it, column 6
    ASSERT_EQ(r.rows.size(), 5u);
    Expect_Row(r.rows[2], 3, 1, 1, 1, 0);

    // γG 0.90/1.10 (variant 2) and 0.95/1.05 (variant 3) of DIN 1055-100.
    Comb_Rule_Flags().Din_Gamma_G_Variant = 2;
    Expect_Row(Build_Auto_Extr_Rows(Check(121, 1, 1)).rows[0], 1, 1, 1, 1.1, 0.9);
    Comb_Rule_Flags().Din_Gamma_G_Variant = 3;
    Expect_Row(Build_Auto_Extr_Rows(Check(121, 1, 1)).rows[0], 1, 1, 1, 1.05, 0.95);

    // DIN 1055-100 frequent above NN + 1000 m: snow 0.5 / 0.2.
    Comb_List_State().Snow_Above_1000m = 1;
    r = Build_Auto_Extr_Rows(Check(122, 1, 2, 2));
    Expect_Row(r.rows[2], 4, 0.5, 0.2, 1, 0);

    // Fire (224) with the annex's wind option 2: the wind row leads with ψ2.
    Nad_Get_EC1_Tables()->option_general = 1;
    Nad_Get_EC1_Tables()->option_wind = 2;
    r = Build_Auto_Extr_Rows(Check(224, 2, 1));
    ASSERT_EQ(r.rows.size(), 4u);   // imposed ψ1 0.5, snow ψ1 0.2, wind ψ1 0.2
    Expect_Row(r.rows[1], 2, 0.5, 0.3, 1, 0);
    Expect_Row(r.rows[3], 5, 0, 0, 1, 0);

    // No automatic rule asked for, or no table line: nothing.
    EXPECT_FALSE(Build_Auto_Extr_Rows(Check(221, 2, 1, 1, 0)).applies);
    EXPECT_FALSE(Build_Auto_Extr_Rows(Check(222, 2, 2, 3)).applies);
    EXPECT_FALSE(Build_Auto_Extr_Rows(Check(1, 64, 1)).applies);
}

TEST_F(FactorRows, EurocodeFatigueRowsOfVibratingActions) {
    Actions({{1, 1, 0}, {2, 2, 0, 0, 1}, {3, 2, 1}, {4, 100, 0}});
    const AutoExtrRule r = Build_Auto_Extr_Rows(Check(43, 2, 1));
    ASSERT_TRUE(r.applies);
    ASSERT_EQ(r.rows.size(), 3u);
    Expect_Row(r.rows[0], 1, 1, 1, 1, 1);
    Expect_Row(r.rows[1], 2, 1, 1, 1, 0);     // "Schwingungserzeugend": ψ 1
    Expect_Row(r.rows[2], 3, 0.7, 0.6, 1, 0);  // ψ1, ψ2 of category C/D
}

TEST_F(FactorRows, RowsKeptDroppedAndReported) {
    // 1 unclassified, 2 permanent, 3 accidental, 4 roof (ψ type 5).
    Actions({{1, 0, 0}, {2, 1, 0}, {3, 99, 0}, {4, 2, 5}});
    Select_All_Actions();
    NachweisValTables& t = Nachweis_Val_Tables();
    FactorRowResult r = Build_Factor_Rows(0, &t.EC_Sls_Gamma_Inf, &t.EC_Sls_Gamma_Sup, &t.Eurocode_psi_X,
                                          &t.Eurocode_psi_0, false);
    // The accidental action has γ 0 in the serviceability tables: dropped;
    // the roof action keeps its row through ψ dominant 1.
    Expect_Rows(r.rows, {{2, 1, 1, 1, 1}, {4, 1, 0, 1, 0}}, "without keep all");
    EXPECT_EQ(r.unclassified, std::vector<int>{1});
    r = Build_Factor_Rows(0, &t.EC_Sls_Gamma_Inf, &t.EC_Sls_Gamma_Sup, &t.Eurocode_psi_X, &t.Eurocode_psi_0, true);
    Expect_Rows(r.rows, {{2, 1, 1, 1, 1}, {3, 1, 1, 0, 0}, {4, 1, 0, 1, 0}}, "keep all");
    EXPECT_EQ(r.unclassified, std::vector<int>{1});

    // γ sup 0 and γ inf 1: an action row is dropped, a load-case row kept.
    const GammaTable sup{0, 0, 0, 0, 0, 0}, inf{1, 1, 1, 1, 1, 1};
    EXPECT_TRUE(Build_Factor_Rows(0, &inf, &sup, &t.Eurocode_psi_X, &t.Eurocode_psi_0, false).rows.empty());
    Select_All_Load_Cases();
    r = Build_Factor_Rows(1, &inf, &sup, &t.Eurocode_psi_X, &t.Eurocode_psi_0, false);
    Expect_Rows(r.rows, {{201, 1, 1, 0, 1}, {301, 1, 1, 0, 1}, {401, 1, 0, 0, 1}}, "load cases");
    EXPECT_EQ(r.unclassified, std::vector<int>{101});   // the load case of the unclassified action
    EXPECT_TRUE(Build_Factor_Rows(1, nullptr, &sup, &t.Eurocode_psi_X, &t.Eurocode_psi_0, true).rows.empty());
}

TEST_F(FactorRows, CompareAndLeadingFactorOfTheAccidentalCombination) {
    const std::vector<ExtrFactorRow> a{{1, 1, 1, 1.35, 1}, {2, 1, 0.7, 1.5, 0}};
    std::vector<ExtrFactorRow> b = a;
    EXPECT_EQ(Compare_Factor_Rows(a, b), 0);
    std::swap(b[0], b[1]);
    EXPECT_EQ(Compare_Factor_Rows(a, b), 1);
    b = a;
    b[1].gamma_inf = 1e-12;
    EXPECT_EQ(Compare_Factor_Rows(a, b), 1);
    EXPECT_EQ(Compare_Factor_Rows(a, {a[0]}), 1);

    // Option B (wind) 2, option A 1: only the wind row takes ψ2.
    Actions({{1, 2, 0}, {2, 2, 7}, {3, 4, 8}});
    Nad_Get_EC1_Tables()->option_general = 1;
    Nad_Get_EC1_Tables()->option_wind = 2;
    std::vector<ExtrFactorRow> rows{{1, 0.5, 0.3, 1, 0}, {2, 0.2, 0, 1, 0}, {3, 0.5, 0, 1, 0}, {9, 0.5, 0, 1, 0}};
    Apply_EC1_Leading_Factor(0, rows);
    EXPECT_EQ(rows[0].psi_dom, 0.5);
    EXPECT_EQ(rows[1].psi_dom, 0);
    EXPECT_EQ(rows[2].psi_dom, 0.5);
    EXPECT_EQ(rows[3].psi_dom, 0.5);   // no such action: unchanged
    Nad_Get_EC1_Tables()->option_general = 2;
    Apply_EC1_Leading_Factor(0, rows);
    EXPECT_EQ(rows[0].psi_dom, 0.3);
    EXPECT_EQ(rows[2].psi_dom, 0);     // restraint of ψ type temperature too
}

TEST_F(FactorRows, BridgeRulesTakeTheFactorsOfBridgeFolders) {
    Clear_Comb_Einw_List(1);
    Add_Comb_Einw(1, "Verkehr", 2, 4, 0, 3, 0);
    Clear_Comb_LfOrdner_List(2);
    Add_Comb_LfOrdner("LM1", 0, -1, 101, 0);
    Add_Comb_LfOrdner("Anprall", 0, -1, 120, 1);
    Clear_Comb_Lf_List(3);
    Add_Comb_Lf(1, "a", 0, -1);
    Add_Comb_Lf(2, "b", 0, -2);
    Add_Comb_Lf(3, "outside", 0, 0);
    Finish_Comb_Lists();
    std::vector<int> situations;
    Comb_Bridge_Hooks().get_comb_factors = [](int rule, int kind, const NchwParam*, double& a, double& b, double& c,
                                               double& d) {
        a = rule / 100.0;
        b = kind / 1000.0;
        c = 1.35;
        d = 1.0;
    };
    Comb_Bridge_Hooks().set_family_design_situation = [&situations](int s) { situations.push_back(s); };

    // Automatic: every load case selected, the accidental folder's one
    // deselected again, no row outside bridge folders.
    AutoExtrRule r = Build_Auto_Extr_Rows(Check(31, 32, 1));
    EXPECT_EQ(r.basis, 1);
    Expect_Rows(r.rows, {{1, 0.31, 0.101, 1.35, 1.0}}, "automatic bridge rule");
    EXPECT_EQ(Find_Comb_Lf(2)->selected, 0);
    EXPECT_EQ(situations, std::vector<int>{0});
    EXPECT_EQ(Box_Count(), 0);

    // Keep all: a row per selected load case, zeros outside folders, and
    // the accidental situation announced.
    Select_All_Load_Cases();
    const std::vector<ExtrFactorRow> rows = Build_Bridge_Factor_Rows(Check(31, 32, 1), true);
    Expect_Rows(rows, {{1, 0.31, 0.101, 1.35, 1.0}, {2, 0.31, 0.12, 1.35, 1.0}, {3, 0, 0, 0, 0}}, "keep all");
    EXPECT_EQ(situations.back(), 1);
    EXPECT_EQ(Boxes_Containing("Die aktuelle Auswahl bewirkt eine \n  außergewöhnliche Bemessungssituation."), 1);
}
