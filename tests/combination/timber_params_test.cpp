// Timber parameters of collectives and extremisation rules: kmod, kdef, γM
// and ψ2 against DIN EN 1995-1-1, its German annex and DIN 1052, and the
// kernel input lines.
#include <gtest/gtest.h>

#include <string>

#include "comb_fixture.h"
#include "materials/material_accessors.h"
#include "printlist/kav_stream.h"

namespace {

// DIN EN 1995-1-1:2010-12 Table 3.1, solid timber, glulam, LVL: kmod by
// load-duration class (permanent to instantaneous) and service class.
constexpr double Table_3_1[3][5] = {
    {0.60, 0.70, 0.80, 0.90, 1.10},
    {0.60, 0.70, 0.80, 0.90, 1.10},
    {0.50, 0.55, 0.65, 0.70, 0.90},
};
// Table 3.2, the same materials: kdef by service class.
constexpr double Table_3_2[3] = {0.60, 0.80, 2.00};

KernelExtrRule Extr_Rule(int number, const char* name, std::vector<ExtrFactorRow> rows, int basis = 0) {
    KernelExtrRule r;
    r.number = number;
    r.name = name;
    r.basis = basis;
    r.rows = std::move(rows);
    return r;
}

}  // namespace

using TimberParams = CombFixture;

TEST_F(TimberParams, KmodKdefAndGammaMFollowTheTimberStandards) {
    Actions({{1, 2, 0, 0}, {2, 2, 0, 1}, {3, 2, 0, 2}, {4, 2, 0, 3}, {5, 2, 0, 4}, {6, 2, 0, 7}});
    Design_EC5_Nad_Params = Nad_Get_EC5_Params();
    for (int sc = 1; sc <= 3; ++sc) {
        Check_Lib_Timber_Params().service_class = sc - 1;
        for (int dc = 0; dc < 5; ++dc) {
            const double expected = Table_3_1[sc - 1][dc];
            // What the kernels get for an action of that class ...
            EXPECT_DOUBLE_EQ(Get_Kmod_EC5_Of_Einw(Find_Comb_Einw(dc + 1)), expected) << sc << " " << dc;
            // ... is what the material library gives solid timber, glulam
            // and LVL.
            for (int type : {MT_SOFTWOOD, MT_GLULAM_EC, MT_KERTO_S}) {
                double k = 0;
                ASSERT_EQ(Get_Material_Kmod(type, 0, sc, dc, &k, nullptr), 1);
                EXPECT_DOUBLE_EQ(k, expected) << "material " << type << " SC " << sc << " class " << dc;
            }
        }
        EXPECT_DOUBLE_EQ(Ec5_Kdef(), Table_3_2[sc - 1]);
        double kdef = 0;
        ASSERT_EQ(Get_Material_Kdef(MT_GLULAM_EC, 0, sc, &kdef), 1);
        EXPECT_DOUBLE_EQ(kdef, Table_3_2[sc - 1]);
    }
    EXPECT_EQ(Get_Kmod_EC5_Of_Einw(Find_Comb_Einw(6)), 0);   // no such class
    EXPECT_EQ(Get_Kmod_EC5_Of_Einw(nullptr), 0);

    // DIN 1052:2008 Tables F.1 and F.2, solid timber in service classes 1
    // and 2, and Table 1 (γM 1.3, accidental 1.0): the library's defaults.
    const double din_kmod[5] = {0.6, 0.7, 0.8, 0.9, 1.1};
    for (int dc = 0; dc < 5; ++dc) EXPECT_DOUBLE_EQ(Get_Kmod_Of_Class(dc), din_kmod[dc]);
    EXPECT_EQ(Get_Kmod_Of_Class(5), 0);
    EXPECT_DOUBLE_EQ(Check_Lib_Timber_Params().kdef, 0.6);
    EXPECT_DOUBLE_EQ(Check_Lib_Timber_Params().gamma_m, 1.3);
    EXPECT_DOUBLE_EQ(Check_Lib_Timber_Params().gamma_m_accidental, 1.0);

    // German annex, footnote of Table NA.1: wind of automatic class takes
    // the mean of short-term and instantaneous kmod.
    Actions({{1, 2, 7, 3, 0, 1}, {2, 2, 7, 3, 0, 0}, {3, 2, 6, 3, 0, 1}});
    Nad_Get_EC5_Params()->na1_wind_mean = 1;
    Check_Lib_Timber_Params().service_class = 2;
    EXPECT_DOUBLE_EQ(Get_Kmod_EC5_Of_Einw(Find_Comb_Einw(1)), (0.70 + 0.90) / 2);
    EXPECT_DOUBLE_EQ(Get_Kmod_EC5_Of_Einw(Find_Comb_Einw(2)), 0.70);   // class given by the user
    EXPECT_DOUBLE_EQ(Get_Kmod_EC5_Of_Einw(Find_Comb_Einw(3)), 0.70);   // snow
}

TEST_F(TimberParams, Psi2OfCollectivesFollowsTheCombinationTables) {
    // permanent; imposed A; snow; wind; restraint of temperature; restraint
    // of settlements; restraint of an imposed-load type.
    Actions({{1, 1, 0}, {2, 2, 0}, {3, 2, 6}, {4, 2, 7}, {5, 4, 8}, {6, 4, 9}, {7, 4, 0}});
    struct Case { int action; double din, ec; } cases[] = {
        {1, 1.0, 1.0}, {2, 0.3, 0.3}, {3, 0.0, 0.0}, {4, 0.0, 0.0}, {5, 0.0, 0.0}, {6, 1.0, 1.0}, {7, 1.0, 1.0}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Get_Psi2_DIN(Find_Comb_Einw(c.action)), c.din) << c.action;
        EXPECT_DOUBLE_EQ(Get_Psi2_EC(Find_Comb_Einw(c.action)), c.ec) << c.action;
    }
    EXPECT_DOUBLE_EQ(Get_Psi1_EC(Find_Comb_Einw(4)), 0.2);
    EXPECT_DOUBLE_EQ(Get_Psi2_DIN(nullptr), 1.0);
    Comb_List_State().Snow_Above_1000m = 1;   // DIN 1055-100 A.2: 0.2 above NN + 1000 m
    EXPECT_DOUBLE_EQ(Get_Psi2_DIN(Find_Comb_Einw(3)), 0.2);
}

TEST_F(TimberParams, CollectivesCarryGammaMAndTheKmodOfTheShortestDuration) {
    // 1 permanent (class 0), 2 snow short-term (class 3), 3 accidental.
    Actions({{1, 1, 0, 0}, {2, 2, 6, 3}, {3, 99, 0, 4}, {4, 100, 0, 3}});
    Nad_Get_EC5_Params()->gamma_M_glulam = 1.25;
    KernelLkom lkom{5, "LK 5", {{101, 1.35, 1.0}, {201, 1.5, 0.0}, {-2, 1.0, 1.0}}};
    KavStream f;
    Write_Kernel_Lkom_DIN1052(f, lkom, 0);
    EXPECT_EQ(f.Text(),
              "    5 0 3 'LK 5' 1 /\n"
              "    0 2 0 1.300000 0.900000 \n"
              " / #EOF\n"
              "        101 1.350000 1.000000 /\n"
              "        201 1.500000 0.000000 /\n"
              "        -2 1.000000 1.000000 /\n");
    f.Clear();
    Write_Kernel_Lkom_EC5(f, lkom, 0);
    EXPECT_EQ(f.Text().substr(0, f.Text().find(" / #EOF")),
              "    5 0 3 'LK 5' 1 /\n    0 3 0 1.300000 0.900000 1.250000 \n");

    // An accidental load case: γM of the accidental situation.
    lkom.rows.push_back({301, 1.0, 1.0});
    f.Clear();
    Write_Kernel_Lkom_DIN1052(f, lkom, KERNEL_FLAG_ACCIDENTAL);
    EXPECT_NE(f.Text().find("    5 256 4 'LK 5' 1 /\n    0 2 0 1.000000 1.100000 \n"), std::string::npos);
    f.Clear();
    Write_Kernel_Lkom_EC5(f, lkom, KERNEL_FLAG_ACCIDENTAL);
    EXPECT_NE(f.Text().find("    0 3 0 1.000000 1.100000 1.000000 \n"), std::string::npos);
    // Earthquake only: γM of the earthquake situation under DIN 1052.
    Check_Lib_Timber_Params().gamma_m_earthquake = 1.2;
    KernelLkom quake{6, "E", {{101, 1, 1}, {401, 1, 1}}};
    f.Clear();
    Write_Kernel_Lkom_DIN1052(f, quake, KERNEL_FLAG_EARTHQUAKE);
    EXPECT_NE(f.Text().find("    0 2 0 1.200000 0.900000 \n"), std::string::npos);
    f.Clear();
    Write_Kernel_Lkom_EC5_Fire(f, quake, 0);
    EXPECT_NE(f.Text().find("    0 3 0 1.00 1.00 1.00 \n"), std::string::npos);
    // Rows of unknown load cases do not count for kmod.
    EXPECT_EQ(Max_Kmod_Of_Rows({{999, 1, 1}}), 0);
}

TEST_F(TimberParams, LoadBearingRulesSplitIntoOneCasePerKmod) {
    // Classes 0, 0, 2 and 4.
    Actions({{1, 1, 0, 0}, {2, 1, 0, 0}, {3, 2, 0, 2}, {4, 2, 7, 4}});
    const KernelExtrRule rule =
        Extr_Rule(7, "Tragf", {{1, 1, 1, 1.35, 1}, {2, 1, 1, 1.35, 1}, {3, 1, 0.7, 1.5, 0}, {4, 1, 0.6, 1.5, 0}});
    KavStream f;
    Write_Kernel_Extr_DIN1052_ULS(f, rule, 1);
    EXPECT_EQ(f.Text(),
              "    7 1 4 'Tragf' 2 /\n"
              "    3 / \n"
              "    1 1 2 'Fall 1 (kmod=0.60)' 1 /\n"
              "    0 2 0 1.300000 0.600000 \n"
              "   1    1.00  1.00   1.35  1.00\n"
              "   2    1.00  1.00   1.35  1.00\n"
              "    2 1 3 'Fall 2 (kmod=0.80)' 1 /\n"
              "    0 2 0 1.300000 0.800000 \n"
              "   1    1.00  1.00   1.35  1.00\n"
              "   2    1.00  1.00   1.35  1.00\n"
              "   3    1.00  0.70   1.50  0.00\n"
              "    3 1 4 'Fall 3 (kmod=1.10)' 1 /\n"
              "    0 2 0 1.300000 1.100000 \n"
              "   1    1.00  1.00   1.35  1.00\n"
              "   2    1.00  1.00   1.35  1.00\n"
              "   3    1.00  0.70   1.50  0.00\n"
              "   4    1.00  0.60   1.50  0.00\n"
              " / #EOF\n"
              "        1 1.000000 1.000000 1.350000 1.000000 /\n"
              "        2 1.000000 1.000000 1.350000 1.000000 /\n"
              "        3 1.000000 0.700000 1.500000 0.000000 /\n"
              "        4 1.000000 0.600000 1.500000 0.000000 /\n");

    // DIN EN 1995 with the wind mean: a case of its own (1.00) between
    // short-term (0.90) and instantaneous (1.10); a row of an unknown
    // action forms the 0.01 case.
    Actions({{1, 1, 0, 0}, {2, 2, 6, 3}, {3, 2, 7, 3, 0, 1}, {4, 2, 0, 4}});
    Nad_Get_EC5_Params()->na1_wind_mean = 1;
    const KmodGroups g = Group_Rows_By_Kmod(
        Extr_Rule(1, "x", {{1, 1, 1, 1, 1}, {2, 1, 1, 1, 1}, {3, 1, 1, 1, 1}, {4, 1, 1, 1, 1}, {9, 1, 1, 1, 1}}), true);
    ASSERT_EQ(g.kmod.size(), 5u);
    const double kmods[] = {0.01, 0.6, 0.9, 1.0, 1.1};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(g.kmod[i], kmods[i], 1e-12);
    EXPECT_EQ(g.group_of_row, (std::vector<int>{2, 3, 4, 5, 1}));
}

TEST_F(TimberParams, RulesWithAnAccidentalOrEarthquakeActionAreOneCase) {
    Actions({{1, 1, 0, 0}, {2, 99, 0, 4}, {3, 100, 0, 3}});
    Nad_Get_EC5_Params()->gamma_M_glulam = 1.25;
    KernelExtrRule rule = Extr_Rule(3, "Sonder", {{1, 1, 1, 1, 1}, {3, 1, 1, 1, 1}});
    KavStream f;
    Write_Kernel_Extr_DIN1052_ULS(f, rule, 0x200);
    EXPECT_EQ(f.Text(),
              "    3 512 2 'Sonder' 1 /\n"
              "    0 2 0 1.300000 0.900000 \n"
              " / #EOF\n"
              "        1 1.000000 1.000000 1.000000 1.000000 /\n"
              "        3 1.000000 1.000000 1.000000 1.000000 /\n");
    f.Clear();
    Write_Kernel_Extr_EC5_ULS(f, rule, 0x200);
    EXPECT_NE(f.Text().find("    0 3 0 1.300000 0.900000 1.250000\n / #EOF"), std::string::npos);
    // Both: the accidental situation with the accidental action's kmod.
    rule.rows.push_back({2, 1, 1, 1, 1});
    f.Clear();
    Write_Kernel_Extr_DIN1052_ULS(f, rule, 0x300);
    EXPECT_NE(f.Text().find("    0 2 0 1.000000 1.100000 \n"), std::string::npos);
    f.Clear();
    Write_Kernel_Extr_EC5_ULS(f, rule, 0x300);
    EXPECT_NE(f.Text().find("    0 3 0 1.000000 1.100000 1.000000\n"), std::string::npos);
    EXPECT_EQ(Timber_Rule_State().Rule_Situation_Entry, 1);
    EXPECT_EQ(Find_Seismic_In_Rule(nullptr), 0);
}

TEST_F(TimberParams, DeflectionRulesCarryCreepModifiedFactors) {
    // 1 permanent, 2 imposed load (ψ2 0.3).
    Actions({{1, 1, 0, 0}, {2, 2, 0, 2}});
    const KernelExtrRule rule = Extr_Rule(4, "Durchb", {{1, 1, 1, 1, 1}, {2, 1, 0.7, 1, 0}});
    KavStream f;
    Write_Kernel_Extr_DIN1052_Deflection(f, rule, 1);
    // Part B with kdef 0.6: 1 + 0.3·0.6 = 1.18 and 0.7 + 0.18 = 0.88.
    EXPECT_EQ(f.Text(),
              "    4 1 2 'Durchb' 2 /\n"
              "    2 / \n"
              "    1 1 2 'Teil A: wQ,inst < wA,req' 1 /\n"
              "    1 0 0   1 \n"
              "   1    0.00  0.00   0.00  0.00\n"
              "   2    1.00  0.70   1.00  0.00\n"
              "    2 1 2 'Teil B: wfin - wG,inst < wB,req' 1 /\n"
              "    1 0 0   2 \n"
              "   1    0.60  0.60   1.00  1.00\n"
              "   2    1.18  0.88   1.00  0.00\n"
              " / #EOF\n"
              "        1 1.000000 1.000000 1.000000 1.000000 /\n"
              "        2 1.000000 0.700000 1.000000 0.000000 /\n");

    // DIN EN 1995, service class 2 (kdef 0.8), only part C switched on.
    Check_Lib_Timber_Params().service_class = 1;
    Nad_Get_EC5_Params()->net_deflection_rule = 0;   // quasi-permanent (NA.A1)
    f.Clear();
    Write_Kernel_Extr_EC5_Deflection(f, rule, 1, {0, 0, 1});
    EXPECT_EQ(f.Text(),
              "    4 1 2 'Durchb' 2 /\n"
              "    1 / \n"
              "    1 1 2 'Teil C: wnet,fin' 1 /\n"
              "    1 0 0   3 \n"
              "   1    1.00  1.00   1.80  1.80\n"
              "   2    0.30  0.30   1.80  0.00\n"
              " / #EOF\n"
              "        1 1.000000 1.000000 1.000000 1.000000 /\n"
              "        2 1.000000 0.700000 1.000000 0.000000 /\n");
    // Characteristic net final deflection: part C as part B,
    // 1 + 0.3·0.8 = 1.24 and 0.7 + 0.24 = 0.94.
    Nad_Get_EC5_Params()->net_deflection_rule = 1;
    f.Clear();
    Write_Kernel_Extr_EC5_Deflection(f, rule, 1, {1, 1, 1});
    EXPECT_NE(f.Text().find("    3 / \n"), std::string::npos);
    EXPECT_NE(f.Text().find("    2 1 2 'Teil B: wfin' 1 /\n    1 0 0   2 \n   1    1.80  1.80   1.00  1.00\n"
                            "   2    1.24  0.94   1.00  0.00\n    3 1 2 'Teil C: wnet,fin' 1 /\n    1 0 0   3 \n"
                            "   1    1.80  1.80   1.00  1.00\n   2    1.24  0.94   1.00  0.00\n"),
              std::string::npos);

    // Type 123: γ times (1 + kdef); fire: γM of the fire situation.
    f.Clear();
    Write_Kernel_Extr_DIN1052_Type123(f, rule, 1);
    EXPECT_EQ(f.Text(),
              "    4 1 2 'Durchb' /\n"
              "        1 1.000000 1.000000 1.600000 1.600000 /\n"
              "        2 1.000000 0.700000 1.600000 0.000000 /\n");
    f.Clear();
    Write_Kernel_Extr_EC5_Fire(f, rule, 1);
    EXPECT_EQ(f.Text().rfind("    4 1 2 'Durchb' 1 /\n    0 3 0 1.00 1.00 1.00 \n / #EOF\n", 0), 0u);
}
