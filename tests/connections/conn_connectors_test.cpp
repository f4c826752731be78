// Ring, shear-plate and toothed-plate connectors against DIN EN 1995-1-1
// eq. (8.61)-(8.66) and (8.72)-(8.73).

#include <cmath>

#include <gtest/gtest.h>

#include "conn_test_support.h"
#include "connections/conn_connectors.h"
#include "connections/conn_modes.h"

namespace {

// Gives 1 at 0 degrees for any diameter. At 90 degrees the cosine term vanishes, so dc = 100
// leaves 1 / 1.4, the number the angle factor is compared with further down.
double K_Alpha(double dc, double alpha_deg) {
    const double a = alpha_deg * M_PI / 180;
    return 1 / ((1.3 + 0.001 * dc) * std::pow(std::sin(a), 2) + std::pow(std::cos(a), 2));
}

TEST(Connectors, RingConnectorA1) {
    DesignCodeScope scope(Code::kEc5);
    struct Case {
        // k1 and k3 are entered by hand: k1 = min(t1 / 3 he, t2 / 5 he, 1), so the last row has 60
        // / 75 = 0.8, and k3 = rho / 350 with an upper limit of 1.75, which 700 kg/m3 exceeds.
        double dc, he, alpha, t1, t2, rho, k1, k3;
    };
    const Case cases[] = {
        {65, 15, 0, 45, 75, 350, 1.0, 1.0},      // thick enough
        {65, 15, 90, 30, 75, 420, 30 / 45.0, 1.2},
        {80, 6, 30, 12, 60, 700, 0.5, 1.75},     // 3 he < 24: 24 and 30 required
        {126, 15, 60, 45, 60, 300, 0.8, 300 / 350.0},
    };
    for (const Case& c : cases) {
        ConnectionResult out;
        // Both terms get to govern: 80 x 6 gives 15120 against 25044, while 65 x 15 gives 30712
        // against 18342.
        const double F0 = std::min(31.5 * c.dc * c.he, 35 * std::pow(c.dc, 1.5));
        EXPECT_NEAR(Calc_Ring_Connector_A1(c.dc, c.he, c.alpha, c.t1, c.t2, c.rho, &out),
                    c.k1 * K_Alpha(c.dc, c.alpha) * F0 * c.k3, 1e-6)
            << c.dc << " " << c.he;
        EXPECT_NEAR(out.k1_thickness, c.k1, 1e-12);
        EXPECT_NEAR(out.k3_density, c.k3, 1e-12);
    }
    ConnectionResult out;
    Calc_Ring_Connector_A1(80, 6, 0, 12, 60, 350, &out);
    EXPECT_EQ(out.t_req_1, 24.0);
    EXPECT_EQ(out.t_req_2, 30.0);
    // Larger requirements of an earlier joint stay.
    out.t_req_1 = 50;
    Calc_Ring_Connector_A1(80, 6, 0, 12, 60, 350, &out);
    EXPECT_EQ(out.t_req_1, 50.0);
    EXPECT_NEAR(Calc_Connector_Angle_Factor(100, 90), 1 / 1.4, 1e-9);
    // out still holds the 50 mm requirement here, yet the result must equal that of a call without
    // a record: stored requirements do not feed back into the capacity.
    EXPECT_EQ(Calc_Ring_Connector_A1(80, 6, 0, 12, 60, 350, nullptr), Calc_Ring_Connector_A1(80, 6, 0, 12, 60, 350, &out));
}

TEST(Connectors, ShearPlateB1) {
    for (Code code : {Code::kEc5, Code::kDin1052}) {
        DesignCodeScope scope(code);
        // k4 raises the second term alone. For dc 67 and he 10 the first term is 21105 and the
        // second 19195, or 21114 with k4, so the governing term differs between the two codes.
        const double k4 = code == Code::kEc5 ? 1.1 : 1.0;
        ConnectionResult out;
        const double dc = 67, he = 10;
        const double F0 = std::min(31.5 * dc * he, k4 * 35 * std::pow(dc, 1.5));
        EXPECT_NEAR(Calc_Shear_Plate_Connector_B1(dc, he, 45, 5, 40, 380, &out), 0.8 * F0 * K_Alpha(dc, 45) * 380 / 350,
                    1e-6);
        EXPECT_EQ(out.t_req_2, 50.0);
        EXPECT_NEAR(out.k1_thickness, 0.8, 1e-12);
    }
}

TEST(Connectors, ToothedPlates) {
    {
        DesignCodeScope scope(Code::kEc5);
        ConnectionResult out;
        // C1, dc 62, bolt 10: a3,t = max(1.1 dc, 7 d, 80) = 80, k2 reported only.
        const double R = Calc_Toothed_Plate_Connector(26, 62, 10, 6.6, 40, 60, 420, &out);
        EXPECT_NEAR(R, 18 * std::pow(62, 1.5) * 1.2, 1e-6);
        EXPECT_EQ(out.a3t_min, 80.0);
        EXPECT_NEAR(out.k2_end, 80 / 93.0, 1e-12);
        // 7 d = 84 now exceeds the fixed 80 mm.
        Calc_Toothed_Plate_Connector(26, 62, 12, 6.6, 40, 60, 420, &out);
        EXPECT_EQ(out.a3t_min, 84.0);
        // C10 with rho 600: k3 capped at 1.5; 25 dc^1.5.
        EXPECT_NEAR(Calc_Toothed_Plate_Connector(28, 50, 12, 12, 36, 60, 600, &out), 25 * std::pow(50, 1.5) * 1.5, 1e-6);
        EXPECT_NEAR(out.a3t_min, 84.0, 1e-12);
        EXPECT_NEAR(out.k2_end, 84.0 / 100, 1e-12);
        // Thin members: k1 = min(t1/3hc, t2/5hc) with at least 24 mm.
        EXPECT_NEAR(Calc_Toothed_Plate_Connector(27, 50, 12, 10, 18, 60, 350, &out), 0.6 * 18 * std::pow(50, 1.5), 1e-6);
        // The thicknesses would be sufficient, so the 0 comes from the kind.
        EXPECT_EQ(Calc_Toothed_Plate_Connector(25, 50, 12, 10, 40, 60, 350, &out), 0.0);
        // Beside a steel plate only the timber member counts.
        ConnectionResult plate;
        // k1 = 24 / (5 * 6) = 0.8. The timber counts as member 2, and the fresh record shows that
        // member 1 gets no requirement.
        EXPECT_NEAR(Calc_Toothed_Plate_Connector_Plate(32, 50, 12, 6, 24, 350, &plate), 0.8 * 18 * std::pow(50, 1.5), 1e-6);
        EXPECT_EQ(plate.t_req_2, 30.0);
        EXPECT_EQ(plate.t_req_1, 0.0);
    }
    DesignCodeScope scope(Code::kDin1052);
    ConnectionResult out;
    // k3 has no cap at 1.5 under this code: 600 / 350 = 1.71 enters in full.
    EXPECT_NEAR(Calc_Toothed_Plate_Connector(28, 50, 12, 12, 36, 60, 600, &out), 25 * std::pow(50, 1.5) * 600 / 350,
                1e-6);
    EXPECT_EQ(out.k2_end, 1.0);
    EXPECT_EQ(out.a3t_min, 0.0);
}

}  // namespace
