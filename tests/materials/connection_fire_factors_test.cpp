// The factors of a connection in fire against DIN EN 1995-1-2: k and its
// longest time of Table 6.3 (dowels and bolts from d = 12 mm only), k_fi of
// Table 2.1 for connections (side members of steel 1.05, of wood 1.15), and
// eta = e^(-k t) of (6.5).
#include <gtest/gtest.h>

#include <cmath>

#include "materials/fastener_catalogue.h"
#include "materials/fire_factors.h"

namespace connection_fire_factors_tests {
namespace {

TEST(ConnectionFireFactors, Table63AndTable21) {
    const struct {
        const char* row;
        int kind;
        bool steel;
        double d, k, minutes, k_fi;
    } cases[] = {
        {"nails", kFastenerNail, false, 4, 0.08, 20, 1.15},
        {"screws", kFastenerScrewFirst, true, 6, 0.08, 20, 1.05},
        {"bolts wood-to-wood", kFastenerBolt, false, 12, 0.065, 30, 1.15},
        {"bolts steel-to-wood", kFastenerBolt, true, 16, 0.085, 30, 1.05},
        {"dowels wood-to-wood", kFastenerDowel, false, 12, 0.04, 40, 1.15},
        {"dowels steel-to-wood", kFastenerDowel, true, 12, 0.085, 30, 1.05},
        {"connectors (EN 912)", kFastenerDiscC1, false, 12, 0.065, 30, 1.15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const ConnectionFireFactors f = Connection_Fire_Factors(Fire_Fastener_Of(c.kind), c.steel, c.d, 20);
        ASSERT_TRUE(f.known);
        EXPECT_DOUBLE_EQ(f.k, c.k);
        EXPECT_DOUBLE_EQ(f.valid_minutes, c.minutes);
        EXPECT_DOUBLE_EQ(f.k_fi, c.k_fi);
        EXPECT_NEAR(f.eta, std::exp(-c.k * 20), 1e-12);
    }
    // dowels steel-to-wood at 20 min: e^(-1.7) = 0.18268
    EXPECT_NEAR(Connection_Fire_Factors(FireFastener::Dowel, true, 12, 20).eta, 0.18268, 5e-6);
}

TEST(ConnectionFireFactors, NoKForStaplesAndSmallDowelsAndBolts) {
    EXPECT_FALSE(Connection_Fire_Factors(Fire_Fastener_Of(kFastenerStaple), false, 2, 15).known);
    EXPECT_FALSE(Connection_Fire_Factors(FireFastener::Dowel, true, 10, 15).known);
    EXPECT_FALSE(Connection_Fire_Factors(FireFastener::Bolt, false, 11.9, 15).known);
}

}  // namespace
}  // namespace connection_fire_factors_tests
