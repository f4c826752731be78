// Print tables of collectives as golden files, at the widths where the
// layout changes (17/18 columns: second column stop; 22/23 for timber
// load-bearing checks and 25 for the others: grid or list).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "calc/lkom_gen.h"
#include "calc/lkom_print.h"
#include "checkset/nchw_types.h"
#include "combination/selection_lists.h"
#include "combination/timber_params.h"
#include "model/settings.h"

namespace {

struct PrintCase {
    const char* name;
    int type_id;
    int load_cases;
    int imperfections;
    bool with_rule;
};
void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

class LkomPrint : public ::testing::TestWithParam<PrintCase> {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        Reset_Comb_List_State();
        Reset_Lkom_Generation();
        Reset_Nchw_Model_State();
        Reset_Timber_Rule_State();
        Reset_Component_Settings();
    }
};

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_P(LkomPrint, MatchesGoldenFile) {
    const PrintCase& c = GetParam();
    // Actions: permanent (duration permanent), imposed (medium term),
    // accidental; load case 1 permanent, 2 accidental, the rest imposed.
    Clear_Comb_Einw_List(3);
    Clear_Comb_LfOrdner_List(0);
    Clear_Comb_Lf_List(c.load_cases);
    Clear_Comb_Imperf_List(c.imperfections);
    Add_Comb_Einw(1, "G", 1, 0, 0, 0, 0);
    Add_Comb_Einw(2, "Q", 2, 0, 0, 2, 0);
    Add_Comb_Einw(3, "A", 99, 0, 0, 4, 0);
    Add_Comb_Lf(1, "g", 0, 0);
    Add_Comb_Lf(2, "a", 2, 0);
    for (int i = 3; i <= c.load_cases; ++i) Add_Comb_Lf(i, "q", 1, 0);
    for (int k = 1; k <= c.imperfections; ++k) Add_Comb_Imperf(k, "i");
    Finish_Comb_Lists();
    if (c.imperfections) Lkom_Gen_State().Comb_List_Imperf_Mode = 2;
    Component_Settings().service_class = 2;

    NchwType type;
    type.id = c.type_id;
    Nchw check;
    check.number = 4;
    check.type = &type;
    auto add = [&](int number, std::vector<std::pair<int, double>> rows) {
        NchwLkom* k = New_Nchw_Lkom(&check);
        k->number = number;
        for (auto [lc, f] : rows) k->rows.push_back(NchwLkomRow{lc, 1, 1.0, f, f});
    };
    add(1, {{1, 1.35}, {3, 1.5}, {c.load_cases, 1.05}});
    add(2, {{1, 1.0}, {2, 1.0}, {4, 123.456}});
    if (c.imperfections) add(3, {{1, 1.35}, {-1, -1.0}});
    add(7, {});
    NchwLkomGenRule rule;
    rule.number = 2;
    KavStream f;
    EXPECT_EQ(Print_Lkom_Table(check, c.with_rule ? &rule : nullptr, f), 1);
    const std::string golden = std::string(BRTH_TEST_DIR) + "/golden/lkom_" + c.name + ".kav";
    if (std::getenv("BRTH_WRITE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << f.Text();
        GTEST_SKIP() << "written " << golden;
    }
    EXPECT_EQ(f.Text(), Read(golden)) << golden;
}

INSTANTIATE_TEST_SUITE_P(Layouts, LkomPrint,
                         ::testing::Values(PrintCase{"grid_17", 5, 17, 0, false},
                                           PrintCase{"grid_18_second_stop", 5, 18, 0, true},
                                           PrintCase{"timber_22_grid", 221, 22, 0, false},
                                           PrintCase{"timber_23_list", 221, 23, 0, true},
                                           PrintCase{"din_timber_12_grid", 121, 12, 0, false},
                                           PrintCase{"situation_25_list", 31, 25, 0, false},
                                           PrintCase{"plain_25_grid", 5, 25, 0, false},
                                           PrintCase{"imperfections_grid", 221, 6, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// kmod in the table follows the service class in force, the check
// parameters' (the component settings keep the class as entered): a
// medium-term action on solid timber, DIN EN 1995-1-1 Table 3.1: 0.80 in
// service classes 1 and 2, 0.65 in service class 3.
TEST_F(LkomPrint, KmodFollowsTheServiceClass) {
    Clear_Comb_Einw_List(1);
    Clear_Comb_LfOrdner_List(0);
    Clear_Comb_Lf_List(1);
    Clear_Comb_Imperf_List(0);
    Add_Comb_Einw(1, "Q", 2, 0, 0, 2, 0);
    Add_Comb_Lf(1, "q", 0, 0);
    Finish_Comb_Lists();
    NchwType type;
    type.id = 221;
    Nchw check;
    check.type = &type;
    New_Nchw_Lkom(&check)->rows.push_back(NchwLkomRow{1, 1, 1.0, 1.5, 1.5});
    Component_Settings().service_class = 2;  // as entered, not in force
    for (auto [sc, kmod] : std::vector<std::pair<int, const char*>>{{1, "  0.80 "}, {3, "  0.65 "}}) {
        Check_Lib_Timber_Params().service_class = sc - 1;
        KavStream f;
        Print_Lkom_Table(check, nullptr, f);
        EXPECT_NE(f.Text().find(kmod), std::string::npos) << sc << "\n" << f.Text();
        EXPECT_EQ(Check_Lib_Timber_Params().service_class, sc - 1);  // left as it was
    }
    Check_Lib_Timber_Params().service_class = 0;
}

}  // namespace

namespace {

// γM of a DIN 1052 load-bearing collective is the checks' general setting of
// its design situation: persistent "SV", accidental "A ", seismic "E ".
TEST_F(LkomPrint, DinPartialFactorsFollowTheCheckSettings) {
    Clear_Comb_Einw_List(3);
    Clear_Comb_LfOrdner_List(0);
    Clear_Comb_Lf_List(3);
    Clear_Comb_Imperf_List(0);
    Add_Comb_Einw(1, "G", 1, 0, 0, 0, 0);
    Add_Comb_Einw(2, "A", 99, 0, 0, 4, 0);
    Add_Comb_Einw(3, "E", 100, 0, 0, 4, 0);
    Add_Comb_Lf(1, "g", 0, 0);
    Add_Comb_Lf(2, "a", 1, 0);
    Add_Comb_Lf(3, "e", 2, 0);
    Finish_Comb_Lists();
    CheckLibTimberParams& p = Check_Lib_Timber_Params();
    p.gamma_m = 1.25;
    p.gamma_m_accidental = 1.1;
    p.gamma_m_earthquake = 1.2;
    NchwType type;
    type.id = 121;
    Nchw check;
    check.type = &type;
    for (int lc : {1, 2, 3}) {
        NchwLkom* k = New_Nchw_Lkom(&check);
        k->number = lc;
        k->rows.push_back(NchwLkomRow{1, 1, 1.0, 1.0, 1.0});
        if (lc > 1) k->rows.push_back(NchwLkomRow{lc, 1, 1.0, 1.0, 1.0});
    }
    KavStream f;
    Print_Lkom_Table(check, nullptr, f);
    const std::string& t = f.Text();
    for (const char* line_end : {"  SV  0.60 1.25\n", "  A   1.10 1.10\n", "  E   1.10 1.20\n"})
        EXPECT_NE(t.find(line_end), std::string::npos) << line_end << "\n" << t;
}

}  // namespace
