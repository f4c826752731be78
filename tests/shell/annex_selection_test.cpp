// The national-annex set chosen in the global settings reaches the checks of
// the component: the combination tables and the rows of the checks'
// automatic extremisation rules carry the chosen set's γ and ψ, and the
// component saved afterwards stores them. The user's own set here takes the
// snow factors EN 1990 Table A1.1 gives for Finland, Iceland, Norway and
// Sweden (ψ0 0.7, ψ1 0.5, ψ2 0.2); the set "EC-Standardparameter" has the
// recommended ones of other sites up to 1000 m (0.5, 0.2, 0); both keep
// γG 1.35 / 1.00 and γQ 1.50 / 0 of Table A1.2(B).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/memory_file.h"
#include "calc/calc_driver.h"
#include "combination/factors.h"
#include "nad/nad_set.h"
#include "platform/screen.h"
#include "sheets/settings_sheet.h"
#include "shell_fixture.h"

namespace annex_selection_tests {
namespace {

const char* const kNordic = "Schnee nordisch";
const char* const kStandard = "EC-Standardparameter";

std::string saved_input() { return Written_To_Memory(Write_Input_File).value_or(std::string()); }

// The factors of an action's row in the first check's automatic rule, as the
// component stores them: γinf, γsup, ψ (accompanying), ψ (leading).
struct Row {
    double gamma_inf = -1, gamma_sup = -1, psi_sub = -1, psi_dom = -1;
};
Row stored_row(const std::string& input, int action) {
    Row r;
    const auto rule = input.find("Standardkombination");
    if (rule == std::string::npos) return r;
    const auto at = input.find("\n1 " + std::to_string(action) + "\n", rule);
    if (at == std::string::npos) return r;
    std::sscanf(input.c_str() + at + 4, "%lf %lf %lf %lf", &r.gamma_inf, &r.gamma_sup, &r.psi_sub, &r.psi_dom);
    return r;
}

class AnnexSelectionTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        const std::filesystem::path ruda = folder / ".ruda";
        std::filesystem::create_directories(ruda / "NADS");
        setenv("RUDA", ruda.c_str(), 1);
        Nad_Reset_Set_State();
        NadSet set;
        Nad_Init_Set_Blocks(set);
        set.number = 3;
        set.code = 0;
        Nad_Set_Name(set, kNordic);
        NadPsiBuilding& snow = set.ec0.psi_building[6];
        snow.psi0 = 0.7;
        snow.psi1 = 0.5;
        snow.psi2 = 0.2;
        ASSERT_EQ(Nad_Store_User_Set(1, &set), 1);
    }
    void TearDown() override {
        Nad_Reset_Set_State();
        unsetenv("RUDA");
        ShellTest::TearDown();
    }
    // The global settings' annex button: the sheet's list entry of the set, then OK.
    static void choose(const std::string& name) {
        Nad_Init_List();
        int index = -1;
        for (std::size_t i = 0; i < Nad_Set_State.Nad_List.size(); ++i)
            if (Nad_Set_State.Nad_List[i].name == name) index = static_cast<int>(i);
        ASSERT_GE(index, 0) << name;
        const int x1 = NPIXEL_X / 2 - 145, y1 = NPIXEL_Y / 2 - 145;
        Set_Script_Text("press 1\nclick " + std::to_string(x1 + 72) + " " + std::to_string(y1 + 75 + 25 * index) +
                        "\npress 2\n");
        Run_Annex_Selection();
        ASSERT_EQ(Nad_Get_Active_Name(), name);
    }
    static void expect_factors(double psi0, double psi1, double psi2) {
        const NachweisValTables& t = Nachweis_Val_Tables();
        EXPECT_DOUBLE_EQ(t.Eurocode_gamma_sup1_norm[0], 1.35);
        EXPECT_DOUBLE_EQ(t.Eurocode_gamma_sup1_norm[1], 1.50);
        EXPECT_DOUBLE_EQ(t.Eurocode_psi_0[6], psi0);
        EXPECT_DOUBLE_EQ(t.Eurocode_psi_1[6], psi1);
        EXPECT_DOUBLE_EQ(t.Eurocode_psi_2[6], psi2);
        // The load-bearing check of the roof beam: self weight (action 1),
        // snow (2) and wind (3, ψ0 0.6 in both sets).
        const std::string input = saved_input();
        const Row g = stored_row(input, 1), s = stored_row(input, 2), w = stored_row(input, 3);
        EXPECT_DOUBLE_EQ(g.gamma_sup, 1.35);
        EXPECT_DOUBLE_EQ(g.gamma_inf, 1.0);
        EXPECT_DOUBLE_EQ(s.gamma_sup, 1.5);
        EXPECT_DOUBLE_EQ(s.gamma_inf, 0.0);
        EXPECT_DOUBLE_EQ(s.psi_sub, psi0);
        EXPECT_DOUBLE_EQ(w.psi_sub, 0.6);
    }
};

TEST_F(AnnexSelectionTest, TheChosenSetReachesTheChecksAndBack) {
    std::string input = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/two-span/beam-.INP");
    const std::string link = "ACTIV_NADNAME\n\xAE" "Deutschland\xAF";
    const auto at = input.find(link);
    ASSERT_NE(at, std::string::npos);
    input.replace(at, link.size(), std::string("ACTIV_NADNAME\n\xAE") + kNordic + "\xAF");
    Write_All(folder / "beam-.INP", input);
    Open_Component(folder / "beam-.INP", "171");
    ASSERT_EQ(Nad_Get_Active_Name(), kNordic);
    {
        SCOPED_TRACE("linked by the component");
        expect_factors(0.7, 0.5, 0.2);
    }
    for (const char* set : {kStandard, kNordic}) {
        SCOPED_TRACE(set);
        choose(set);
        ASSERT_EQ(Run_Calculation(), 1);
        if (set == kStandard) expect_factors(0.5, 0.2, 0.0);
        else expect_factors(0.7, 0.5, 0.2);
    }
}

}  // namespace
}  // namespace annex_selection_tests
