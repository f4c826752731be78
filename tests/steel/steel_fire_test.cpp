// Unprotected steel in the standard fire against the standards' values: the
// gas temperature of the standard temperature-time curve (DIN EN 1991-1-2,
// (3.4): 739 °C at 15, 842 °C at 30, 945 °C at 60 minutes), k_y,theta and
// k_E,theta of DIN EN 1993-1-2, Table 3.1, and the specific heat of 3.4.1.2 at its
// well-known peak (5000 J/(kg K) at 735 °C).
#include <gtest/gtest.h>

#include "steel/steel_fire.h"

namespace steel_fire_tests {
namespace {

TEST(SteelFire, StandardFireAndTable31) {
    EXPECT_NEAR(Standard_Fire_Gas_Temperature(15), 739, 0.5);
    EXPECT_NEAR(Standard_Fire_Gas_Temperature(30), 842, 0.5);
    EXPECT_NEAR(Standard_Fire_Gas_Temperature(60), 945, 0.5);
    const struct {
        double theta, k_y;
    } rows[] = {{20, 1.0}, {400, 1.0}, {500, 0.78}, {550, 0.625}, {600, 0.47}, {700, 0.23},
                {800, 0.11}, {900, 0.06}, {1000, 0.04}, {1100, 0.02}, {1200, 0.0}};
    for (const auto& r : rows) EXPECT_NEAR(Steel_Yield_Reduction(r.theta), r.k_y, 1e-12) << r.theta;
    // k_E,theta of the same table: 0.9 at 200, 0.6 at 500, 0.31 at 600, 0.13
    // at 700, 0.0675 at 900 °C; between rows linear (650 °C: (0.31 + 0.13) / 2).
    const struct {
        double theta, k_E;
    } moduli[] = {{20, 1.0},   {100, 1.0},   {200, 0.9},     {300, 0.8},     {400, 0.7},  {500, 0.6}, {600, 0.31},
                  {650, 0.22}, {700, 0.13},  {800, 0.09},    {900, 0.0675},  {1000, 0.045}, {1100, 0.0225},
                  {1200, 0.0}, {1300, 0.0}};
    for (const auto& r : moduli) EXPECT_NEAR(Steel_Modulus_Reduction(r.theta), r.k_E, 1e-12) << r.theta;
    EXPECT_NEAR(Steel_Specific_Heat(735), 5000, 1.0);
    EXPECT_NEAR(Steel_Specific_Heat(20), 439.8, 0.1);  // 425 + 15.46 - 0.676 + 0.018
    EXPECT_DOUBLE_EQ(Steel_Specific_Heat(1000), 650);
}

// A plate 200 x 10 mm beside a beam: A_m/V = (200 + 2 * 10) / (200 * 10) mm
// = 110 1/m. Its temperature rises toward the gas's and stays below it.
TEST(SteelFire, PlateTemperatureFollowsTheGas) {
    EXPECT_NEAR(Plate_Section_Factor(200, 10), 110, 1e-9);
    EXPECT_DOUBLE_EQ(Unprotected_Steel_Temperature(110, 0), 20);
    double last = 20;
    for (double t : {5.0, 10.0, 15.0, 20.0, 30.0}) {
        const double theta = Unprotected_Steel_Temperature(110, t);
        EXPECT_GT(theta, last) << t;
        EXPECT_LT(theta, Standard_Fire_Gas_Temperature(t)) << t;
        last = theta;
    }
    // A thicker plate heats more slowly.
    EXPECT_LT(Unprotected_Steel_Temperature(Plate_Section_Factor(200, 20), 20), Unprotected_Steel_Temperature(110, 20));
}

}  // namespace
}  // namespace steel_fire_tests
