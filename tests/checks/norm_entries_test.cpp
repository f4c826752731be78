// What the design checks answer to the model's design-code dispatch: the bar
// lengths at a support point of the active code's result buffer, and the
// fastener distance check at condition points (messages 110 and 22 of the
// connection message register).
#include "checks/norm_entries.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "check_fixtures.h"
#include "checks/bar_connections.h"
#include "checks/check_runs.h"
#include "checks/fastener_distances.h"
#include "materials/fastener_catalogue.h"
#include "model/norm.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "nad/nad_ec5.h"

namespace {

struct NormEntriesTest : ::testing::Test {
    NadEC5Params annex;
    void SetUp() override {
        Nad_Init_EC5_Block(&annex);
        Design_EC5_Nad_Params = &annex;
        Reset_Component_Settings();
        Component_Settings().Design_Norm = NORM_EC5;
        Component_Settings().section_width = 10;
        Init_Dowel_Bolt_Diameters();
        Reset_Norm_Dispatch();
        Install_Norm_Dispatch_Entries();
        Clear_Conn_Message_Register();
        Make_Beam({3.0, 2.0});
    }
    void TearDown() override {
        Release_Result_Buffer(Check_Run_State().EC5_Results);
        Reset_Norm_Dispatch();
        Clear_Conn_Message_Register();
        Reset_Bar_List();
        Design_EC5_Nad_Params = nullptr;
        Reset_Component_Settings();
    }
    static BeamBar* Bar(int i) { return Bar_List_State().Beam_Bar_List[static_cast<std::size_t>(i)].get(); }
};

// Supports at 0, 3 and 5 m: the bar of each support point and the one
// before it, limited to c: min(c, 1000 L) + min(c, 1000 L_prev).
TEST_F(NormEntriesTest, LimitedLengthAtSupports) {
    Alloc_Result_Buffer(Check_Run_State().EC5_Results, BufferCode::EC5, {0, 1, 2, 3, 4, 5}, {0, 3, 5}, {});
    const ResultBuffer& b = Check_Run_State().EC5_Results;
    ASSERT_EQ(b.n_s, 3);
    double l = 0, prev = 0;
    ASSERT_TRUE(EC5_Result_Element_Lengths(0, l, prev));
    EXPECT_EQ(prev, -1);  // the first bar has none before it
    EXPECT_DOUBLE_EQ(Get_Limited_Length_By_Norm(0, 500), 500);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(EC5_Result_Element_Lengths(i, l, prev)) << i;
        const double expected = std::min(500.0, 1000 * l) + (prev >= 0 ? std::min(500.0, 1000 * prev) : 0.0);
        EXPECT_DOUBLE_EQ(Get_Limited_Length_By_Norm(i, 500), expected) << i;
        EXPECT_DOUBLE_EQ(Get_Limited_Length_By_Norm(i, 5000), 1000 * l + (prev >= 0 ? 1000 * prev : 0.0)) << i;
    }
    EXPECT_FALSE(EC5_Result_Element_Lengths(3, l, prev));
    EXPECT_DOUBLE_EQ(Get_Limited_Length_By_Norm(3, 500), 0);
}

// A left reinforcement on the first bar only, bolts M12: its connection
// begins at 0 and ends at 3 m. Points closer to the ends than a3,t and
// closer to the bar's previous point than a1 register messages 110 and 22,
// each once; points far enough none.
TEST_F(NormEntriesTest, FastenerDistancesAtConditionPoints) {
    TimberElement& e = *Bar(0)->element;
    e.left.kind = REINF_TIMBER;
    e.left.material_type = 0;
    e.left.profile_index = 5;
    e.left.b = 4;
    e.fastener_kind = 30;
    e.d = 12;
    e.l = e.lef_fastener = 200;
    e.calc_method = 1;
    e.bolt_steel_grade = -1;
    ASSERT_EQ(NchwEC5_Calc_Bar_Connections(e, 90, nullptr, nullptr), 1);
    const ConnectionResult& r = e.connections.left.result;
    const double a1 = r.a_min_1[0] / 1000, a3t = r.a_min_1[2] / 1000;
    ASSERT_GT(a1, 0);
    ASSERT_GT(a3t, 0);
    // Points: too near the start, well placed, too near the previous, too near the end.
    const std::vector<double> xc{a3t / 2, 1.0, 1.0 + a1 / 2, 3.0 - a3t / 2, 4.0};
    Alloc_Result_Buffer(Check_Run_State().EC5_Results, BufferCode::EC5, {0, 5}, {0, 5}, xc);
    ASSERT_EQ(Check_Run_State().EC5_Results.n_c, 5);
    for (int i = 0; i < 5; ++i) {
        BeamBar* bar = Check_Run_State().EC5_Results.bar_condition[static_cast<std::size_t>(i)];
        Record_Check_Point_Results(bar, i, bar->length, bar->number);
        Record_Check_Point_Results(bar, i, bar->length, bar->number);  // each entry once
    }
    const auto& entries = Conn_Message_Register().entries;
    auto has = [&](int code, int location, int component) {
        return std::count(entries.begin(), entries.end(),
                          ConnMessageEntry{code, Bar(0)->number, location, component}) == 1;
    };
    EXPECT_TRUE(has(CONN_A3T_TOO_SMALL, -1, 1));
    EXPECT_TRUE(has(CONN_A3T_TOO_SMALL, 0, 1));
    EXPECT_TRUE(has(CONN_A1_TOO_SMALL, 3, 1));  // third point of the bar
    for (const ConnMessageEntry& m : entries) {
        EXPECT_EQ(m.key, Bar(0)->number);
        EXPECT_NE(m.location, 2);  // the well-placed point
    }
}

}  // namespace
