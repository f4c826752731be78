// Bridge factor rules on the national annex's tables: every factor comes
// from the row of the annex's EC0 block that the rule names (the partial
// factors of the bridge action types per situation, the road, footbridge
// and railway combination factors) or from the EC2 block's prestress
// factors. The block is filled here with a distinct value per row, so each
// expected factor below names its row.

#include <gtest/gtest.h>

#include "calc/bridge_factors.h"
#include "nad/nad_ec0.h"
#include "nad/nad_ec2.h"
#include "nad/nad_set.h"

namespace nad_bridge_factors_tests {

// Partial factors: sup = 1 + situation/10 + action/100, inf = sup - 0.5.
double Sup(int situation, int action) { return 1 + situation / 10.0 + action / 100.0; }
double Inf(int situation, int action) { return Sup(situation, action) - 0.5; }
// Combination factors: psi_i of road row r = 0.01 r + 0.1 i, footbridge
// 0.3 + ..., railway 0.6 + ...
double Road(int row, int i) { return 0.01 * row + 0.1 * i; }
double Foot(int row, int i) { return 0.3 + 0.01 * row + 0.1 * i; }
double Rail(int row, int i) { return 0.6 + 0.001 * row + 0.1 * i; }

// Action types and rows as the block lays them out.
constexpr int G = 0, PLIN = 1, SLIN = 4, ROAD = 6, FOOT = 7, RAIL = 8, VAR = 10, T = 12, ACC = 13, AE = 14;
constexpr int PT = 0, ACCID = 1, SEIS = 2, SLS = 3;
constexpr int TS = 0, UDL = 1, FW = 2, WIND = 8, TL = 11;
constexpr int GR1 = 0, FFWK = 3, FTK = 4;
constexpr int LM71 = 0, SW0 = 1, SW2 = 2, WW = 6, EFWK = 26, ETK = 28;

int Rail_Cases = 0, Settlements = 0;
int Count(int kind) { return kind == 122 ? Rail_Cases : kind == 108 ? Settlements : 0; }

class NadBridge : public ::testing::Test {
protected:
    void SetUp() override {
        Nad_Reset_Set_State();
        Nad_Fill_Builtin_Defaults();
        Reset_Bridge_Factors();
        Bridge_Factor_State().count_load_cases_in_folder_kind = Count;
        Rail_Cases = Settlements = 0;
        NadEC0Params* e = Nad_Get_EC0_Params();
        ASSERT_TRUE(e);
        for (int s = 0; s < NAD_EC0_SITUATIONS; ++s)
            for (int a = 0; a < NAD_EC0_BRIDGE_ACTIONS; ++a) e->gamma_bridge[s][a] = {Sup(s, a), Inf(s, a)};
        for (int r = 0; r < NAD_EC0_ROAD_ROWS; ++r) e->psi_road_bridge[r] = {Road(r, 0), Road(r, 1), Road(r, 2)};
        for (int r = 0; r < NAD_EC0_FOOT_ROWS; ++r) e->psi_footbridge[r] = {Foot(r, 0), Foot(r, 1), Foot(r, 2)};
        for (int r = 0; r < NAD_EC0_RAIL_ROWS; ++r) e->psi_rail_bridge[r] = {Rail(r, 0), Rail(r, 1), Rail(r, 2)};
        e->rail_track_factor = {0.91, 0.92, 0.93};
        NadEC2Params* ec2 = Nad_Get_EC2_Params();
        ASSERT_TRUE(ec2);
        ec2->r_sup = {1.07, 1.11};
        ec2->r_inf = {0.93, 0.89};
        ec2->code = 1;
    }
    void TearDown() override {
        Reset_Bridge_Factors();
        Nad_Reset_Set_State();
    }
    static void Kind(int kind) {
        BridgeFactorSet s = Default_Bridge_Factor_Set();
        s.kind = kind;
        Set_Bridge_Factor_Set(s);
    }
};

struct NadCase {
    const char* name;
    int type, category, kind;
    std::vector<int> comb;
    BridgeFactors expected;
};

TEST_F(NadBridge, RowsOfTheAnnexTables) {
    const double cS = Default_Bridge_Factor_Set().c_S, cT = Default_Bridge_Factor_Set().c_T;
    const NadCase cases[] = {
        // ultimate, persistent and transient: 1 and psi0 with gamma_pt
        {"persistent_general", 531, 5, BRIDGE_ROAD, {}, {0, 0, 1.5, 1}},
        {"persistent_permanent", 531, 101, BRIDGE_ROAD, {}, {1, 1, Sup(PT, G), Inf(PT, G)}},
        {"persistent_prestress", 536, 126, BRIDGE_ROAD, {}, {1, 1, Sup(PT, PLIN), Inf(PT, PLIN)}},
        {"persistent_settlement", 531, 108, BRIDGE_ROAD, {}, {1, 1, cS * Sup(PT, SLIN), cS * Inf(PT, SLIN)}},
        {"persistent_temperature_road", 531, 110, BRIDGE_ROAD, {}, {1, Road(TL, 0), cT * Sup(PT, T), cT * Inf(PT, T)}},
        {"persistent_wind_foot", 531, 112, BRIDGE_FOOT, {}, {1, Foot(FFWK, 0), Sup(PT, VAR), Inf(PT, VAR)}},
        {"persistent_udl_road", 531, 116, BRIDGE_ROAD, {}, {1, Road(UDL, 0), Sup(PT, ROAD), Inf(PT, ROAD)}},
        {"persistent_udl_rail", 531, 116, BRIDGE_RAIL, {}, {0, 0, 0, 0}},
        {"persistent_footway_road", 531, 114, BRIDGE_ROAD, {}, {1, Road(FW, 0), Sup(PT, FOOT), Inf(PT, FOOT)}},
        {"persistent_walkway_rail", 531, 114, BRIDGE_RAIL, {}, {1, Rail(WW, 0), Sup(PT, VAR), Inf(PT, VAR)}},
        {"persistent_tandem", 531, 118, BRIDGE_ROAD, {}, {1, Road(TS, 0), Sup(PT, ROAD), Inf(PT, ROAD)}},
        {"persistent_earthquake", 531, 119, BRIDGE_ROAD, {}, {0, 0, Sup(PT, AE), Inf(PT, AE)}},
        {"persistent_sw2", 531, 125, BRIDGE_RAIL, {}, {1, Rail(SW2, 0), Sup(PT, RAIL), Inf(PT, RAIL)}},
        // accidental: psi1 and psi2 of the row with gamma_acc
        {"accidental_udl", 532, 113, BRIDGE_ROAD, {}, {Road(UDL, 1), Road(UDL, 2), Sup(ACCID, ROAD), Inf(ACCID, ROAD)}},
        {"accidental_accident", 537, 120, BRIDGE_ROAD, {}, {1, 1, Sup(ACCID, ACC), Inf(ACCID, ACC)}},
        // seismic: psi2 twice with gamma_seis
        {"seismic_lm71", 533, 123, BRIDGE_RAIL, {}, {Rail(LM71, 2), Rail(LM71, 2), Sup(SEIS, RAIL), Inf(SEIS, RAIL)}},
        {"seismic_earthquake", 538, 119, BRIDGE_ROAD, {}, {1, 1, Sup(SEIS, AE), Inf(SEIS, AE)}},
        {"seismic_accident", 533, 120, BRIDGE_ROAD, {}, {0, 0, Sup(SEIS, ACC), Inf(SEIS, ACC)}},
        // characteristic: 1 and psi0 with gamma_sls, prestress set 0 from EC2
        {"characteristic_550_prestress", 550, 105, BRIDGE_ROAD, {}, {1, 1, Sup(SLS, PLIN) * 1.07, Inf(SLS, PLIN) * 0.93}},
        {"characteristic_550_post", 94, 106, BRIDGE_ROAD, {}, {1, 1, Sup(SLS, PLIN) * 1.11, Inf(SLS, PLIN) * 0.89}},
        {"characteristic_561_unscaled", 561, 105, BRIDGE_ROAD, {}, {1, 1, Sup(SLS, PLIN), Inf(SLS, PLIN)}},
        {"characteristic_wind_rail", 550, 112, BRIDGE_RAIL, {}, {1, Rail(EFWK, 0), Sup(SLS, VAR), Inf(SLS, VAR)}},
        {"characteristic_footbridge_gr1", 550, 114, BRIDGE_FOOT, {}, {1, Foot(GR1, 0), Sup(SLS, FOOT), Inf(SLS, FOOT)}},
        // frequent: psi1 and psi2; railway traffic by the loaded tracks
        {"frequent_temperature_foot", 551, 111, BRIDGE_FOOT, {}, {Foot(FTK, 1), Foot(FTK, 2), Sup(SLS, T), Inf(SLS, T)}},
        {"frequent_lm71_no_tracks", 551, 123, BRIDGE_RAIL, {}, {0.93, Rail(LM71, 2), Sup(SLS, RAIL), Inf(SLS, RAIL)}},
        // quasi-permanent kinds
        {"sls_562_temperature_rail", 562, 110, BRIDGE_RAIL, {}, {Rail(ETK, 2), Rail(ETK, 2), Sup(SLS, T), Inf(SLS, T)}},
        {"sls_562_udl_rail", 562, 113, BRIDGE_RAIL, {}, {Road(UDL, 2), Road(UDL, 2), Sup(SLS, ROAD), Inf(SLS, ROAD)}},
        {"type571_setting_2_permanent", 571, 102, BRIDGE_ROAD, {2}, {0, 0, 0, 0}},
        {"type571_setting_1_traffic", 571, 116, BRIDGE_ROAD, {1}, {0.3, 0.3, Sup(SLS, ROAD), Inf(SLS, ROAD)}},
        {"type571_setting_1_settlement_road", 571, 107, BRIDGE_ROAD, {1}, {0, 0, 0, 0}},
        {"type572_setting_5_road", 572, 117, BRIDGE_ROAD, {5}, {0.5, 0.5, Sup(SLS, ROAD), Inf(SLS, ROAD)}},
        {"type572_rail_zeroing", 572, 106, BRIDGE_RAIL, {3}, {1, 1, 1.05, 0.95}},
        {"type572_rail_zeroing_lm71", 572, 123, BRIDGE_RAIL, {3}, {0, 0, 0, 0}},
        // single check types
        {"type93_prestress_builtin", 93, 105, BRIDGE_ROAD, {}, {1, 1, 1.05, 1.05}},
        {"type93_temperature", 93, 110, BRIDGE_ROAD, {}, {Road(TL, 1), Road(TL, 1), 1, 1}},
        {"type93_footbridge", 93, 101, BRIDGE_FOOT, {}, {0, 0, 0, 0}},
        {"type542_wind", 542, 112, BRIDGE_ROAD, {}, {Road(WIND, 1), Road(WIND, 2), 1, 0}},
        {"type564_prestress", 564, 105, BRIDGE_ROAD, {}, {1, 1, Sup(SLS, PLIN), Sup(SLS, PLIN)}},
        {"type564_udl_foot", 564, 113, BRIDGE_FOOT, {}, {0, 0, 0, 0}},
    };
    for (const NadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Kind(c.kind);
        const BridgeFactors f = Get_Comb_Factors(c.type, c.category, c.comb.data(), static_cast<int>(c.comb.size()));
        EXPECT_NEAR(f.psi_dom, c.expected.psi_dom, 1e-12);
        EXPECT_NEAR(f.psi_sub, c.expected.psi_sub, 1e-12);
        EXPECT_NEAR(f.gamma_sup, c.expected.gamma_sup, 1e-12);
        EXPECT_NEAR(f.gamma_inf, c.expected.gamma_inf, 1e-12);
    }
}

TEST_F(NadBridge, EdgeCasesOfTheRules) {
    // Check type 91 without a design situation is the persistent rule.
    for (int c : {101, 110, 116, 119, 5}) EXPECT_EQ(Get_Comb_Factors(91, c, nullptr, 0), Get_Comb_Factors(531, c, nullptr, 0));
    // Railway traffic in the frequent rule: a[2] with two loaded tracks.
    Kind(BRIDGE_RAIL);
    Rail_Cases = 2;
    EXPECT_NEAR(Get_Comb_Factors(551, 123, nullptr, 0).psi_dom, 0.92, 1e-12);
    Rail_Cases = 0;
    // A probable settlement yields nothing beside a possible one.
    Kind(BRIDGE_ROAD);
    Settlements = 1;
    EXPECT_EQ(Get_Comb_Factors(531, 107, nullptr, 0), (BridgeFactors{0, 0, 0, 0}));
    Settlements = 0;
    // Type 542: k1, k2 by the EC2 block's German-annex flag.
    Nad_Get_EC2_Params()->code = 0;
    EXPECT_NEAR(Get_Comb_Factors(542, 113, nullptr, 0).gamma_sup, 0.3, 1e-12);
    EXPECT_NEAR(Get_Comb_Factors(542, 114, nullptr, 0).gamma_sup, 0.15, 1e-12);
    EXPECT_NEAR(Get_Comb_Factors(542, 118, nullptr, 0).gamma_sup, 0.7, 1e-12);
    Nad_Get_EC2_Params()->code = 1;
    EXPECT_NEAR(Get_Comb_Factors(542, 113, nullptr, 0).gamma_sup, 1.0, 1e-12);
    EXPECT_NEAR(Get_Comb_Factors(542, 114, nullptr, 0).gamma_sup, 0.5, 1e-12);
    EXPECT_NEAR(Get_Comb_Factors(542, 118, nullptr, 0).gamma_sup, 1.0, 1e-12);
    // Timber check types keep their default row.
    EXPECT_EQ(Get_Comb_Factors(221, 116, nullptr, 0), (BridgeFactors{1, 1, 1, 0}));
}

}  // namespace nad_bridge_factors_tests
