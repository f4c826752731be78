// The earth-pressure table: resultants against trapezoid sums by hand, the
// rows at continuous and broken layer boundaries, units and angle signs.

#include "concrete/earth_pressure_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "printlist/kav_stream.h"
#include "printlist/kav_table.h"
#include "printlist/kav_writer.h"
#include "support/text_count.h"

namespace {

LayerDiagramLayer layer(double zt, double zb, double eh_t, double eh_b, double ev_t = 0, double ev_b = 0) {
    LayerDiagramLayer l;
    l.slot[2] = zt;
    l.slot[3] = zb;
    l.slot[43] = eh_t;
    l.slot[44] = eh_b;
    l.slot[45] = ev_t;
    l.slot[46] = ev_b;
    return l;
}

TEST(EarthPressureResultants, AgainstTrapezoidSums) {
    // Layer 1: 0–2 m, e_h 0 → 10; layer 2: 2–5 m, e_h 12 → 18.
    std::vector<LayerDiagramLayer> layers{layer(0, 2, 0, 10, 0, 4), layer(2, 5, 12, 18, 5, 7)};
    layers[1].slot[11] = 10;   // the wall face leans 10° in the lower layer
    double E_h = 0, E_v = 0, x_v = 0, z_E = 0;
    Calc_Earth_Pressure_Resultants(E_h, E_v, x_v, z_E, 2, layers);
    const double F1 = 2 * (0 + 10) / 2.0, F2 = 3 * (12 + 18) / 2.0;
    const double z1 = 0 + 2 * (0 + 2 * 10) / (3.0 * 10);          // 4/3 m
    const double z2 = 2 + 3 * (12 + 2 * 18) / (3.0 * 30);         // 3.6 m
    EXPECT_NEAR(E_h, F1 + F2, 1e-12);
    EXPECT_NEAR(z_E, (F1 * z1 + F2 * z2) / (F1 + F2), 1e-12);
    // Vertical part: from the foot upwards; the lower layer's face runs from
    // x = 0 at its foot to 3·tan 10° at its top.
    const double V1 = 2 * (0 + 4) / 2.0, V2 = 3 * (5 + 7) / 2.0;
    const double xt2 = 3 * std::tan(10 * std::numbers::pi / 180);
    const double xv2 = 0 + (xt2 - 0) * (7 + 2 * 5) / (3.0 * 12);
    const double xv1 = xt2 + 0 * (4 + 0) / 12.0;   // the upper layer stands straight
    EXPECT_NEAR(E_v, V1 + V2, 1e-12);
    EXPECT_NEAR(x_v, (V1 * xv1 + V2 * xv2) / (V1 + V2), 1e-12);
    EXPECT_DOUBLE_EQ(Get_Earth_Pressure_Force_H(2, &layers), E_h);
    EXPECT_DOUBLE_EQ(Get_Earth_Pressure_Force_V(0, &layers), 0);
    EXPECT_DOUBLE_EQ(Get_Earth_Pressure_Force_V(2, nullptr), 0);

    // Water 0 → 30 over 3 m: W = 45 at two thirds of the depth.
    std::vector<LayerDiagramLayer> water{layer(0, 3, 0, 0)};
    water[0].slot[47] = 0;
    water[0].slot[48] = 30;
    double W = 0, z_W = 0;
    Calc_Water_Pressure_Resultant(W, z_W, 1, water);
    EXPECT_NEAR(W, 45, 1e-12);
    EXPECT_NEAR(z_W, 2, 1e-12);
}

class EarthPressureTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Kav_Writer_Reset_State();
        Kav_Table_Reset_State();
        Init_Earth_Pressure_Model(model, 0, 0, 0, nullptr);
    }
    std::string print(const std::vector<LayerDiagramLayer>& layers, char kind, int table_kind, unsigned high = 0) {
        KavStream out;
        Print_Earth_Pressure_Table(&out, kind, model, geometry, static_cast<int>(layers.size()), layers, 0, 0, {},
                                   table_kind, 0, high);
        return out.Text();
    }
    EarthPressureModel model;
    EarthPressureGeometry geometry;
};

TEST_F(EarthPressureTableTest, RowsAtContinuousAndBrokenBoundaries) {
    // Kind 4: e_h, e_v, e_res only. Matching ordinates at 2 m: three rows;
    // a jump: four; a zero-thickness layer: none.
    // (e_v of 1 keeps the resultant column apart from e_h.)
    const std::string continuous = print({layer(0, 2, 0, 10, 1, 1), layer(2, 5, 10, 18, 1, 1)}, 'a', 4);
    const std::string jump = print({layer(0, 2, 0, 10, 1, 1), layer(2, 5, 12, 18, 1, 1)}, 'a', 4);
    const std::string with_empty =
        print({layer(0, 2, 0, 10, 1, 1), layer(2, 2, 50, 50, 1, 1), layer(2, 5, 10, 18, 1, 1)}, 'a', 4);
    // Each row prints its e_h value once; count the values that only one row has.
    EXPECT_EQ(Count_Of(continuous, "18.00"), 1);
    EXPECT_EQ(Count_Of(continuous, "10.00"), 1);   // the shared boundary: one row
    EXPECT_EQ(Count_Of(jump, "10.00"), 1);
    EXPECT_EQ(Count_Of(jump, "12.00"), 1);         // the lower layer's own top row
    EXPECT_EQ(Count_Of(with_empty, "50.00"), 0);
    // e_v of every row, and e_res of the first (e_h 0 there): three rows,
    // four with the jump.
    EXPECT_EQ(Count_Of(continuous, "  1.00"), 3 + 1);
    EXPECT_EQ(Count_Of(jump, "  1.00"), 4 + 1);
    // The summary: E_h = 10 + 42 = 52 kN/m for the continuous case.
    EXPECT_NE(continuous.find("= 52.00 kN/m"), std::string::npos);
    EXPECT_NE(continuous.find("Angriffspunkt der Erddruckkraft"), std::string::npos);
}

TEST_F(EarthPressureTableTest, UnitsAndPassiveAngles) {
    std::vector<LayerDiagramLayer> layers{layer(0, 2, 0, 10, 0, 3)};
    layers[0].slot[12] = 20;   // δ
    // Pressures in kN/m² and forces in kN/m while g_5 and g_7 are not positive.
    std::string t = print(layers, 'p', 4, EP_HIGH_ANGLE);
    EXPECT_NE(t.find("kN/m\xFD"), std::string::npos);
    EXPECT_NE(t.find("-20.00"), std::string::npos);   // passive: −|δ|
    EXPECT_EQ(t.find(" 20.00"), std::string::npos);
    geometry.g_7 = 1.5;
    t = print(layers, 'a', 4, EP_HIGH_ANGLE);
    EXPECT_EQ(t.find("kN/m\xFD"), std::string::npos);
    EXPECT_NE(t.find(" kN\n"), std::string::npos);
    EXPECT_NE(t.find("20.00"), std::string::npos);
    // No layer: nothing.
    KavStream out;
    Print_Earth_Pressure_Table(&out, 'a', model, geometry, 0, layers, 0, 0, {}, 4, 0, 0);
    EXPECT_TRUE(out.Text().empty());
}

}  // namespace
