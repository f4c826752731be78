// Factors of load cases in bridge folders by check type and folder
// category, against the built-in tables written out here.

#include <gtest/gtest.h>

#include "calc/bridge_factors.h"

namespace bridge_factors_tests {

// One table row: the arguments of Get_Comb_Factors, the state to set up before the call, and the
// four factors it must return. Rows are filled by position and four neighbouring members are plain
// ints, so a swapped type and category, or a new member in the middle, still compiles and shifts
// the meaning of the rows. The braces for expected depend on the member order of BridgeFactors in
// the same way.
struct BridgeCase {
    const char* name;
    int type, category;
    int kind;                 // bridge kind in force
    int settlement_cases;     // load cases in "mögliche Stützensenkung" folders
    std::vector<int> comb;    // combination settings of the check
    BridgeFactors expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BridgeCase. A failing row is then reported by its name.
void PrintTo(const BridgeCase& c, std::ostream* os) { *os << c.name; }

class BridgeFactorTable : public ::testing::TestWithParam<BridgeCase> {
protected:
    // The test body changes the factor set and the count callback, and both outlive a single test.
    // Resetting on both sides keeps a row independent of what ran before it and leaves nothing
    // behind for later tests.
    void SetUp() override { Reset_Bridge_Factors(); }
    void TearDown() override { Reset_Bridge_Factors(); }
};

// Count takes only the folder kind, so the row's number reaches it through this variable, which
// has to be set before the factors are requested.
int Settlements = 0;
// Kinds other than 108 count as empty, so a row can vary nothing but the settlement folders.
int Count(int kind) { return kind == 108 ? Settlements : 0; }

TEST_P(BridgeFactorTable, FourFactors) {
    const BridgeCase& c = GetParam();
    // Only the kind differs from the defaults, so the expected numbers are tied to the default
    // tables.
    BridgeFactorSet set = Default_Bridge_Factor_Set();
    set.kind = c.kind;
    Set_Bridge_Factor_Set(set);
    Settlements = c.settlement_cases;
    Bridge_Factor_State().count_load_cases_in_folder_kind = Count;
    // Many rows have no settings; data() may then be null, and the size of 0 is what tells the
    // callee so.
    const BridgeFactors f = Get_Comb_Factors(c.type, c.category, c.comb.data(), static_cast<int>(c.comb.size()));
    EXPECT_NEAR(f.psi_dom, c.expected.psi_dom, 1e-12);
    EXPECT_NEAR(f.psi_sub, c.expected.psi_sub, 1e-12);
    EXPECT_NEAR(f.gamma_sup, c.expected.gamma_sup, 1e-12);
    EXPECT_NEAR(f.gamma_inf, c.expected.gamma_inf, 1e-12);
}

constexpr int ROAD = BRIDGE_ROAD, FOOT = BRIDGE_FOOT, RAIL = BRIDGE_RAIL;

// Some rows work as pairs. Type 301 with category 107 gives 0.4 with no settlement case and all
// zeros with one; type 373 zeroes category 102 under setting 2 but not under setting 1. The lambda
// at the end makes the row name part of the test name, so names must be unique and limited to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, BridgeFactorTable,
    ::testing::Values(
        // timber check types: the default row for every category
        BridgeCase{"timber_121_main_lane", 121, 116, ROAD, 0, {}, {1, 1, 1, 0}},
        BridgeCase{"timber_221_general", 221, 5, ROAD, 0, {}, {1, 1, 1, 0}},
        // constant rule A
        BridgeCase{"A_prestress", 1, 105, ROAD, 0, {}, {1, 1, 0.9, 0.9}},
        BridgeCase{"A_possible_settlement", 1, 108, ROAD, 0, {}, {1, 1, 0.4, 0}},
        BridgeCase{"A_footbridge_residual_area", 1, 113, FOOT, 0, {}, {0, 0, 0, 0}},
        BridgeCase{"A_footbridge_main_lane", 1, 116, FOOT, 0, {}, {0, 0, 0, 0}},
        BridgeCase{"A_footbridge_footway", 1, 114, FOOT, 0, {}, {1, 1, 1, 0}},
        BridgeCase{"A_road_railway_types", 1, 123, ROAD, 0, {}, {0, 0, 0, 0}},
        // constant rule B: c_S while no possible settlement exists
        BridgeCase{"B_probable_settlement", 301, 107, ROAD, 0, {}, {1, 1, 0.4, 0}},
        BridgeCase{"B_probable_settlement_with_possible", 301, 107, ROAD, 1, {}, {0, 0, 0, 0}},
        BridgeCase{"B_temperature", 317, 110, ROAD, 0, {}, {1, 1, 0.6, 0}},
        BridgeCase{"F_earthquake", 322, 119, ROAD, 0, {}, {0, 1, 0, 0}},
        BridgeCase{"G_road_lane", 323, 116, ROAD, 0, {}, {1, 0, 0.5, 0}},
        // built-in set, ultimate limit states (road bridge)
        BridgeCase{"persistent_dead_load", 331, 101, ROAD, 0, {}, {1, 1, 1.35, 1.00}},
        BridgeCase{"persistent_footway", 331, 114, ROAD, 0, {}, {1, 0.40, 0.75, 0}},
        BridgeCase{"persistent_temperature", 331, 110, ROAD, 0, {}, {1, 0.80, 0.6 * 1.35, 0}},
        BridgeCase{"persistent_wind", 331, 112, ROAD, 0, {}, {1, 0.30, 1.50, 0}},
        BridgeCase{"persistent_general", 336, 7, ROAD, 0, {}, {0, 0, 1.5, 1}},
        BridgeCase{"design_situation_default_is_persistent", 61, 114, ROAD, 0, {}, {1, 0.40, 0.75, 0}},
        BridgeCase{"accidental_main_lane", 332, 116, ROAD, 0, {}, {0.40, 0.20, 1.00, 0}},
        BridgeCase{"accidental_special_load", 337, 120, ROAD, 0, {}, {1, 1, 1.00, 1.00}},
        BridgeCase{"seismic_general", 333, 3, ROAD, 0, {}, {1, 1, 1.5, 1}},
        BridgeCase{"seismic_earthquake", 338, 119, ROAD, 0, {}, {1, 1, 1.00, 1.00}},
        BridgeCase{"persistent_railway_uic71", 331, 123, RAIL, 0, {}, {1, 0.80, 1.45, 0}},
        // serviceability
        BridgeCase{"quasi_permanent_pretension", 355, 105, ROAD, 0, {}, {1, 1, 1.05, 0.95}},
        BridgeCase{"quasi_permanent_set_1", 362, 105, ROAD, 0, {}, {1, 1, 1, 1}},
        BridgeCase{"zeroing_post_tension", 373, 106, ROAD, 0, {2}, {1, 1, 1.10, 0.95}},
        BridgeCase{"zeroing_dead_load_G2", 373, 102, ROAD, 0, {2}, {0, 0, 0, 0}},
        BridgeCase{"no_zeroing_other_setting", 373, 102, ROAD, 0, {1}, {1, 1, 1, 1}},
        BridgeCase{"frequent_main_lane", 62, 116, ROAD, 0, {}, {0.40, 0.20, 1, 0}},
        BridgeCase{"frequent_earthquake", 380, 119, ROAD, 0, {}, {1, 1, 0, 0}},
        BridgeCase{"type343_lm3_175", 343, 121, ROAD, 0, {0, 0, 0, 2}, {1, 1, 1.75, 0}},
        BridgeCase{"type343_lm3_14", 543, 121, ROAD, 0, {0, 0, 0, 1}, {1, 1, 1.4, 0}},
        BridgeCase{"type63_lm3", 63, 121, ROAD, 0, {}, {1, 1, 1, 0}},
        BridgeCase{"type342_footbridge", 342, 3, FOOT, 0, {}, {0, 0, 0, 0}},
        BridgeCase{"type360_wind", 360, 112, ROAD, 0, {}, {0.60, 0.50, 1, 0}},
        BridgeCase{"type364_post_tension", 364, 106, ROAD, 0, {}, {1, 1, 0, 0}},
        BridgeCase{"type350_temperature", 350, 110, ROAD, 0, {}, {1, 0, 1, 0}},
        // 571 and 572 with a setting outside their rules: the unlisted-id answer
        BridgeCase{"type571_unlisted_setting", 571, 116, ROAD, 0, {7}, {1, 1, 1, 0}},
        BridgeCase{"type572_unlisted_setting", 572, 116, ROAD, 0, {0}, {1, 1, 1, 0}},
        BridgeCase{"unlisted_id", 4711, 116, ROAD, 0, {}, {1, 1, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

int Rail_Cases = 0;
// The tracks are counted in folders of kind 122, although the factors below are requested for
// category 123.
int Count_Rail(int kind) { return kind == 122 ? Rail_Cases : 0; }

// The psi1 of railway traffic by the loaded tracks holds for the call only.
TEST(BridgeFactors, RailwayTracksReplacePsi1PerCall) {
    // There is no fixture here, so the test resets the state itself. The checks are EXPECT, not
    // ASSERT, so a failed one still lets the closing reset run.
    Reset_Bridge_Factors();
    BridgeFactorSet set = Default_Bridge_Factor_Set();
    set.kind = BRIDGE_RAIL;
    Set_Bridge_Factor_Set(set);
    Bridge_Factor_State().count_load_cases_in_folder_kind = Count_Rail;
    Rail_Cases = 3;
    EXPECT_NEAR(Select_Comb_Rule_Tables().psi1[0], 0.60, 1e-12);
    EXPECT_NEAR(Get_Comb_Factors(332, 123, nullptr, 0).psi_dom, 0.60, 1e-12);
    EXPECT_NEAR(Bridge_Factor_Set().psi1[2][0], 0.80, 1e-12);  // the set keeps its value
    // Going from three cases back to none shows that the 0.60 did not stick. Zero and one case
    // both leave 0.80, two give 0.70 and three give 0.60.
    Rail_Cases = 0;
    EXPECT_NEAR(Select_Comb_Rule_Tables().psi1[0], 0.80, 1e-12);
    Rail_Cases = 1;
    EXPECT_NEAR(Select_Comb_Rule_Tables().psi1[0], 0.80, 1e-12);
    Rail_Cases = 2;
    EXPECT_NEAR(Select_Comb_Rule_Tables().psi1[0], 0.70, 1e-12);
    Reset_Bridge_Factors();
}

}  // namespace bridge_factors_tests
