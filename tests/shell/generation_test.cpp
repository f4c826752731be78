// The standard generation rule of a reference component's load-bearing
// check: its collectives equal, as a set, the fundamental combinations
// written out here over every state of every load case and every leading
// variable action, with the partial and combination factors of the German
// annex (DIN EN 1990/NA Tables NA.A.1.1 and NA.A.1.2(B); DIN 1055-100
// Tables A.2 and A.3).

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "calc/lkom_gen.h"
#include "calc/lkom_gen_adapter.h"
#include "checkset/nchw_model.h"
#include "combination/selection_lists.h"
#include "shell_fixture.h"

namespace generation_tests {
namespace {

struct Example {
    const char* folder;
    int check_type;  // the load-bearing check of the code
};

using Key = std::set<std::pair<int, long long>>;
Key Key_Of(const std::vector<std::pair<int, double>>& rows) {
    Key k;
    for (const auto& [n, f] : rows) k.emplace(n, std::llround(f * 1e6));
    return k;
}

class StandardGeneration : public ShellTest, public ::testing::WithParamInterface<Example> {
protected:
    void TearDown() override {
        Reset_Lkom_Generation();
        Reset_Lkom_Adapter();
        Reset_Nchw_Model_State();
        ShellTest::TearDown();
    }
};

TEST_P(StandardGeneration, FundamentalCombinationsWithTheAnnexFactors) {
    const std::string input = std::string(BRTH_SOURCE_DIR) + "/examples/" + GetParam().folder + "/beam-.INP";
    Init_App_State();
    {
        std::FILE* f = std::fopen(input.c_str(), "rb");
        ASSERT_TRUE(f);
        ASSERT_EQ(Read_Input_File(f), 0);
        std::fclose(f);
    }
    ASSERT_EQ(Load_Generation_Lists(), 1);
    Nchw* check = nullptr;
    int index = 0;
    for (const auto& c : Nchw_List()) {
        if (c->type && c->type->id == GetParam().check_type) {
            check = c.get();
            break;
        }
        ++index;
    }
    ASSERT_TRUE(check) << "no check of type " << GetParam().check_type;
    Lkom_Gen_State().check_index = index;
    NchwLkomGenRule* rule = New_Standard_Gen_Rule(check);
    ASSERT_TRUE(rule);
    Load_Generation_Rule(rule);
    Build_Comb_Choice_Lists();
    Apply_Generation_Rule(rule);
    EXPECT_EQ(Report_Missing_Factor_Rows(), 0);
    Do_Generate_Lkoms();
    std::set<Key> generated;
    for (const auto& c : Generated_Lkom_Nchw().lkoms) {
        std::vector<std::pair<int, double>> rows;
        for (const NchwLkomRow& r : c->rows) rows.emplace_back(r.number, r.factor);
        generated.insert(Key_Of(rows));
    }

    // The annex's factors: gamma_G 1.35 unfavourable, 1.00 favourable;
    // gamma_Q 1.5 unfavourable, 0 favourable; psi_0 by the kind of the
    // variable action (sites up to NN + 1000 m): snow 0.5, wind 0.6.
    const std::map<int, double> psi0{{6, 0.5}, {7, 0.6}};
    const auto& lists = Comb_List_State();
    struct Lf {
        int number, category;
        double psi0;
        int action, group;
    };
    std::vector<Lf> lfs;
    std::set<int> variable_actions;
    for (const CombLf& l : lists.Comb_Lf_List.entries) {
        ASSERT_GE(l.action, 0);
        const CombEinw& a = lists.Comb_Einw_List.entries.at(static_cast<std::size_t>(l.action));
        ASSERT_TRUE(a.category == 1 || a.category == 2) << a.text;
        double p = 1.0;
        if (a.category == 2) {
            ASSERT_TRUE(psi0.count(a.psi_type)) << a.text;
            p = psi0.at(a.psi_type);
            variable_actions.insert(l.action);
        }
        lfs.push_back({l.number, a.category, p, l.action, l.group});
    }
    ASSERT_GE(variable_actions.size(), 2u);
    // The states: a load case outside an alternative group acts
    // unfavourably or not; of one alternative group (snow on both spans, on
    // span 1 alone, on span 2 alone) at most one load case acts.
    std::vector<std::vector<std::size_t>> units;
    std::map<int, std::size_t> unit_of_group;
    for (std::size_t i = 0; i < lfs.size(); ++i) {
        const int group = lfs[i].group;
        if (group == 0 || !unit_of_group.count(group)) {
            if (group != 0) unit_of_group[group] = units.size();
            units.push_back({i});
        } else {
            units[unit_of_group[group]].push_back(i);
        }
    }
    std::set<Key> expected;
    for (int lead : variable_actions) {
        // choice[u]: 0 no load case of unit u acts unfavourably, k the k-th.
        std::vector<std::size_t> choice(units.size(), 0);
        for (;;) {
            std::vector<std::pair<int, double>> rows;
            for (std::size_t u = 0; u < units.size(); ++u)
                for (std::size_t k = 0; k < units[u].size(); ++k) {
                    const bool unfavourable = choice[u] == k + 1;
                    const Lf& l = lfs[units[u][k]];
                    double f = 0;
                    if (l.category == 1) f = unfavourable ? 1.35 : 1.00;
                    else if (unfavourable) f = 1.5 * (l.action == lead ? 1.0 : l.psi0);
                    if (f != 0) rows.emplace_back(l.number, f);
                }
            expected.insert(Key_Of(rows));
            std::size_t u = 0;
            while (u < units.size() && ++choice[u] > units[u].size()) choice[u++] = 0;
            if (u == units.size()) break;
        }
    }
    // Counted by hand for both roof beams (G; snow on both spans, on span 1,
    // on span 2 as alternatives; wind), per state of G: snow and wind
    // together 3 snow cases x 2 leading actions = 6, snow alone 3 x (1.5 as
    // leading, 0.75 as accompanying) = 6, wind alone 1.5 or 0.9 = 2, no
    // variable action 1: 15. A row names its load case by the number within
    // its action, and G, snow on both spans and wind are each number 1: G +
    // 1.5 s and G + 1.5 w give the same rows, so 2 x 14 = 28 sets.
    EXPECT_EQ(expected.size(), 28u);
    EXPECT_EQ(generated, expected);
    EXPECT_EQ(static_cast<std::size_t>(Lkom_Gen_State().N_GENERATED_LKOMS_EXIST), expected.size());
    // A type of linear calculation combines no imperfections.
    EXPECT_EQ(Lkom_Gen_State().Comb_List_Imperf_Mode, 1);
}

INSTANTIATE_TEST_SUITE_P(ReferenceComponents, StandardGeneration,
                         ::testing::Values(Example{"two-span", 221}, Example{"two-span-din1052", 121}),
                         [](const ::testing::TestParamInfo<Example>& info) {
                             std::string name = info.param.folder;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace generation_tests
