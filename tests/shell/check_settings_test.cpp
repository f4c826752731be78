// The default check settings of the design code after the program's set-up:
// a change of the design code installs the new code's default record (the
// first word, whether the second steel step runs, is kept), and the steel
// check of a plate reinforcement reads its options from that record.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/calc_driver.h"
#include "checks/check_sync.h"
#include "checks/steel_reinforcement_check.h"
#include "shell_fixture.h"

namespace check_settings_tests {
namespace {

class CheckSettingsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Open_Component(std::string(BRTH_SOURCE_DIR) + "/examples/cantilever-plates/beam-.INP", "171");
    }
    // The steel options of the left plate over the support, as its check gets them.
    static SteelPartCheckSettings plate_settings() {
        const BeamBar* bar = Bar_At_Index(1);
        ReinforcementSection section;
        EXPECT_EQ(Build_Reinforcement_Section(SIDE_LEFT, false, bar, bar->start_x + bar->length / 2, section), 1);
        return section.settings;
    }
};

TEST_F(CheckSettingsTest, AChangeOfTheDesignCodeResetsTheOtherCodesCheckSettings) {
    ASSERT_EQ(Component_Settings().Design_Norm, NORM_EC5);
    ASSERT_EQ(Run_Calculation(), 1);
    // Settings of the component under DIN EN 1995: the second steel step, and
    // the plastic limit state (method 4) for DIN EN 1993 in the high half.
    NchwSettingsRecord& active = Nchw_Settings_Active();
    EXPECT_EQ(active, Nchw_Settings_EC5_Default());
    active[NCHW_SETTINGS_SECOND_STEP] = 1;
    active[NCHW_SETTINGS_OPTION_WORDS] = 4 << 16;
    EXPECT_EQ(plate_settings().option_words[0], 4 << 16);

    struct Change {
        int from, to;
        const NchwSettingsRecord& expected;
    };
    const int din = 0;
    for (const Change& c : {Change{NORM_EC5, din, Nchw_Settings_1052_Default()},
                            Change{din, NORM_EC5, Nchw_Settings_EC5_Default()}}) {
        SCOPED_TRACE(c.to);
        // As the norm page of the global settings changes the code (confirmed).
        Set_Norm_And_National_Annex(c.from, c.to, 0);
        EXPECT_EQ(Component_Settings().Design_Norm, c.to);
        NchwSettingsRecord expected = c.expected;
        expected[NCHW_SETTINGS_SECOND_STEP] = 1;
        EXPECT_EQ(Nchw_Settings_Active(), expected);
        ASSERT_EQ(Run_Calculation(), 1);
        const SteelPartCheckSettings s = plate_settings();
        EXPECT_EQ(s.second_step, 1);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(s.option_words[i], c.expected[NCHW_SETTINGS_OPTION_WORDS + i]) << i;
    }
}


// The types of the component's checks, in the set's order.
std::vector<int> Check_Types() {
    std::vector<int> types;
    NchwCheckSet* set = Nchw_Check_Set().get();
    for (int i = 0; set && i < Count_CalcNchw(set); ++i) types.push_back(Get_CalcNchw_At(set, i)->object_kind);
    return types;
}

// A change of the design code removes the checks of the other code and takes
// those of the new code from its check-settings file ("Nicht zur Norm
// gehoerige Nachweise werden geloescht"); the written input file holds them.
// A check whose type the file also lists keeps its own collectives.
TEST_F(CheckSettingsTest, AChangeOfTheDesignCodeReplacesTheOtherCodesChecks) {
    const std::vector<int> ec5{221, 222, 224}, din{121, 122, 123, 124};
    ASSERT_EQ(Check_Types(), ec5);
    // The component's own load-bearing collective has two entries; the
    // file's standard collective none.
    auto entries = [] {
        CalcNchw* c = Find_CalcNchw_By_Type(Nchw_Check_Set().get(), 221, nullptr);
        return c && Count_CalcNchw_Lkom(c) ? Count_CalcLkom_Entries(Get_CalcNchw_Lkom(c, 0)) : -1;
    };
    ASSERT_EQ(entries(), 2);
    ASSERT_EQ(Run_Calculation(), 1);  // the first synchronisation reconciles with the code's own file
    EXPECT_EQ(Check_Types(), ec5);
    EXPECT_EQ(entries(), 2);

    const int din_norm = 0;
    struct Change {
        int from, to;
        const std::vector<int>& types;
    };
    for (const Change& c : {Change{NORM_EC5, din_norm, din}, Change{din_norm, NORM_EC5, ec5}}) {
        SCOPED_TRACE(c.to);
        Set_Norm_And_National_Annex(c.from, c.to, 0);
        EXPECT_EQ(Check_Types(), c.types);
        ASSERT_EQ(Run_Calculation(), 1);
        EXPECT_EQ(Check_Types(), c.types);
        std::FILE* f = std::tmpfile();
        ASSERT_TRUE(f);
        ASSERT_EQ(Write_Input_File(f), 0);
        std::string text(static_cast<std::size_t>(std::ftell(f)), '\0');
        std::rewind(f);
        ASSERT_EQ(std::fread(text.data(), 1, text.size(), f), text.size());
        std::fclose(f);
        for (int t : {121, 122, 123, 124, 221, 222, 224}) {
            const bool listed = std::find(c.types.begin(), c.types.end(), t) != c.types.end();
            EXPECT_EQ(text.find("\n" + std::to_string(t) + "\n") != std::string::npos, listed) << t;
        }
    }
}

}  // namespace
}  // namespace check_settings_tests
