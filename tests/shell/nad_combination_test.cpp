// The national-annex set a component names reaches the combination tables
// after the program's set-up: when the checks library applies the annex (as
// it does before it writes, prints or hands over the checks), the set's
// partial and combination factors, with the snow column of the site's
// altitude, replace what the tables held. Reference values are the recommended
// ones of EN 1990 (Tables A1.1 and A1.2(B)); both shipped sets carry them for
// buildings.

#include <fstream>
#include <iterator>
#include <string>

#include "calc/calc_driver.h"
#include "calc/result_views.h"
#include "checkset/nchw_settings.h"
#include "combination/factors.h"
#include "combination/nchw_payloads.h"
#include "nad/nad_set.h"
#include "nad/nad_apply_ec0.h"
#include "shell_fixture.h"
#include "solver/envelopes.h"
#include "solver/solver.h"

namespace nad_combination_tests {
namespace {

struct Psi {
    double psi0, psi1, psi2;
};

class NadCombinationTest : public ShellTest {
protected:
    // The run's results, the annex set, the site option and the combination
    // tables go with the component: a later test opens its own component and
    // must not find them.
    void SetUp() override {
        ShellTest::SetUp();
        tables_before = Nachweis_Val_Tables();
        snow_before = Snow_Above_1000m();
    }
    void TearDown() override {
        Nachweis_Val_Tables() = tables_before;
        Snow_Above_1000m() = snow_before;
        Nad_Reset_Set_State();
        Reset_Result_Views();
        Reset_Envelope_Module();
        Reset_Solver_Module();
        Reset_Calc_State();
        ShellTest::TearDown();
    }
    NachweisValTables tables_before;
    int snow_before = 0;

    // The two-span roof beam linked with the named set, read and calculated
    // with the snow option of the general check settings.
    void calculate(const std::string& set, int snow_above_1000m) {
        std::string input = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/two-span/beam-.INP");
        const std::string link = "ACTIV_NADNAME\n\xAE" "Deutschland\xAF";
        const auto at = input.find(link);
        ASSERT_NE(at, std::string::npos);
        input.replace(at, link.size(), "ACTIV_NADNAME\n\xAE" + set + "\xAF");
        const std::string path = folder / "beam-.INP";
        Write_All(path, input);
        Init_App_State();
        std::FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_TRUE(f);
        ASSERT_EQ(Read_Input_File(f), 0);
        std::fclose(f);
        ASSERT_EQ(Nad_Get_Active_Name(), set);
        // The option as the checks editor hands it back: in the settings and in
        // the component's check set, from which every calculation takes it
        // again when it brings the checks editor in line.
        Snow_Above_1000m() = snow_above_1000m;
        ASSERT_TRUE(Nchw_Check_Set());
        auto* param = dynamic_cast<NchwParam*>(Nchw_Check_Set()->data.get());
        ASSERT_TRUE(param);
        param->snow_above_1000m = snow_above_1000m;
        // Tables left over from another set must not survive the run.
        NachweisValTables& t = Nachweis_Val_Tables();
        t.Eurocode_gamma_sup1_norm.fill(9.0);
        t.Eurocode_psi_0.fill(9.0);
        t.Eurocode_psi_1.fill(9.0);
        t.Eurocode_psi_2.fill(9.0);
        ASSERT_EQ(Run_Calculation(), 1);
        Nad_Apply_EC0_Factors();
    }
};

TEST_F(NadCombinationTest, TheLinkedSetAndTheSnowOptionReachTheCombinationTables) {
    struct Case {
        const char* set;
        int snow_above_1000m;
    };
    // EN 1990 Table A1.1 by column of the tables: categories A/B, C/D, E, F,
    // G, H, snow (the site's altitude), wind, temperature.
    const Psi categories[] = {{0.7, 0.5, 0.3}, {0.7, 0.7, 0.6}, {1.0, 0.9, 0.8}, {0.7, 0.7, 0.6}, {0.7, 0.5, 0.3},
                              {0.0, 0.0, 0.0}, {0.5, 0.2, 0.0}, {0.6, 0.2, 0.0}, {0.6, 0.5, 0.0}};
    const Psi snow_above{0.7, 0.5, 0.2};
    const char* standard = "EC-Standardparameter";  // the set of NAD/Standard.NAD
    // A site not yet stated (−1) takes the larger factors of a site above
    // 1000 m, the safe side.
    for (const Case c : {Case{standard, 0}, Case{"Deutschland", 0}, Case{standard, 1}, Case{"Deutschland", 1},
                         Case{standard, -1}, Case{"Deutschland", -1}}) {
        SCOPED_TRACE(std::string(c.set) + (c.snow_above_1000m > 0    ? " above 1000 m"
                                           : c.snow_above_1000m < 0 ? " site not stated"
                                                                    : ""));
        calculate(c.set, c.snow_above_1000m);
        const NachweisValTables& t = Nachweis_Val_Tables();
        // EN 1990 Table A1.2(B): permanent 1.35 / 1.00, variable 1.50 / 0.
        EXPECT_DOUBLE_EQ(t.Eurocode_gamma_sup1_norm[0], 1.35);
        EXPECT_DOUBLE_EQ(t.Eurocode_gamma_inf1_norm[0], 1.00);
        EXPECT_DOUBLE_EQ(t.Eurocode_gamma_sup1_norm[1], 1.50);
        EXPECT_DOUBLE_EQ(t.Eurocode_gamma_inf1_norm[1], 0.00);
        for (std::size_t column = 0; column < std::size(categories); ++column) {
            SCOPED_TRACE(column);
            const Psi& p = column == 6 && c.snow_above_1000m ? snow_above : categories[column];
            EXPECT_DOUBLE_EQ(t.Eurocode_psi_0[column], p.psi0);
            EXPECT_DOUBLE_EQ(t.Eurocode_psi_1[column], p.psi1);
            EXPECT_DOUBLE_EQ(t.Eurocode_psi_2[column], p.psi2);
        }
    }
}

}  // namespace
}  // namespace nad_combination_tests
