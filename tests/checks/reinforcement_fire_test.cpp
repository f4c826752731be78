// How long lateral reinforcements count in fire: the times of unprotected
// joints of DIN EN 1995-1-2, Table 6.1 (dowels 20 min; nails, screws,
// bolts and connectors 15 min; staples are not in the table), and the
// beam's rule taken from the shortest-lived joint of its reinforced bars.
#include "checks/reinforcement_fire.h"

#include <gtest/gtest.h>

#include <utility>

#include "check_fixtures.h"
#include "materials/fastener_catalogue.h"
#include "model/settings.h"
#include "model/timber_element.h"

namespace {

TEST(ReinforcementFire, UnprotectedJointTimesOfTheTable) {
    const struct {
        int kind;
        double minutes;
    } cases[] = {{kFastenerDowel, 20}, {kFastenerBolt, 15},   {kFastenerNail, 15},
                 {kFastenerScrewFirst, 15}, {kFastenerRingA1, 15}, {kFastenerStaple, 0}};
    for (const auto& c : cases) EXPECT_EQ(Unprotected_Joint_Fire_Minutes(c.kind), c.minutes) << c.kind;
}

struct ReinforcementFireRuleTest : ::testing::Test {
    void SetUp() override {
        Reset_Component_Settings();
        Component_Settings().Component_Variant = VARIANT_REINFORCED_BEAM;
        // 4.0 m of timber, two bars of 1.0 m with plates, 4.0 m of timber.
        Make_Beam({4.0, 1.0, 1.0, 4.0});
        for (int i : {1, 2}) Plates(i, kFastenerDowel);
    }
    void TearDown() override {
        Reset_Bar_List();
        Reset_Component_Settings();
    }
    static void Plates(int bar, int fastener) {
        TimberElement& e = *Bar_At_Index(bar)->element;
        e.left.kind = e.right.kind = REINF_PLATE;
        e.fastener_kind = fastener;
    }
    static ReinforcementFireRule Rule(int minutes) {
        Component_Settings().fire_duration = minutes;
        return Reinforcement_Fire_Rule(Component_Settings());
    }
};

TEST_F(ReinforcementFireRuleTest, PlatesCountUpToTheirJointsTimeAndNoLonger) {
    for (const auto& [minutes, counted] : {std::pair{15, true}, {20, true}, {21, false}, {60, false}}) {
        const ReinforcementFireRule r = Rule(minutes);
        EXPECT_TRUE(r.applies);
        EXPECT_EQ(r.joint_minutes, 20);
        EXPECT_EQ(r.counted, counted) << minutes;
    }
    // One bar on nails: the shorter joint governs.
    Plates(2, kFastenerNail);
    EXPECT_EQ(Rule(20).joint_minutes, 15);
    EXPECT_FALSE(Rule(20).counted);
}

TEST_F(ReinforcementFireRuleTest, WithoutAJointThereIsNoRule) {
    for (int kind : {kFastenerGlued, kFastenerNone}) {
        for (int i : {1, 2}) Plates(i, kind);
        EXPECT_FALSE(Rule(60).applies) << kind;
        EXPECT_TRUE(Rule(60).counted);
    }
    for (int i : {1, 2}) Plates(i, kFastenerDowel);
    Component_Settings().Component_Variant = VARIANT_BUILT_UP;
    EXPECT_FALSE(Rule(60).applies);
    EXPECT_TRUE(Reinforcement_Fire_Rule_Lines(Rule(60), true).empty());
}

}  // namespace
