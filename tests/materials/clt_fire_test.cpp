#include <gtest/gtest.h>

#include <initializer_list>

#include "material_test_util.h"
#include "materials/clt.h"

namespace {

CltProduct Layers(std::initializer_list<double> thicknesses) {
    CltProduct p;
    for (double t : thicknesses) {
        CltLayer& l = p.layers[static_cast<std::size_t>(p.layer_count)];
        l.thickness = t;
        l.direction = p.layer_count % 2;
        l.grade = 5;
        ++p.layer_count;
    }
    Refresh_Clt_Layers(&p);
    return p;
}

// Charring depths by EN 1995-1-2 3.4 worked by hand: beta for the first
// layer, 2 beta for the first 25 mm of a layer behind a fallen one, d_ef =
// d_char + k0 * 7 mm.
TEST(CltFire, UnprotectedFaces) {
    DesignCode code(true);
    const CltProduct p = Layers({40, 20, 40});
    // 25 mm at beta (38.46 min), then 21.54 min * 0.65 = 14.0 mm: 39.0 mm.
    EXPECT_NEAR(Calc_Clt_Effective_Charring_Depth(&p, 0, 60, 0, 0, 1, 2, 0.65), 46.0, 1e-9);
    EXPECT_NEAR(Calc_Clt_Effective_Charring_Depth(&p, 0, 10, 0, 0, 1, 2, 0.65), 6.5 + 3.5, 1e-9);
    EXPECT_NEAR(Calc_Clt_Effective_Charring_Depth(&p, 2, 60, 0, 0, 1, 2, 0.65), 39.0 + 7, 1e-9);
    // 20 mm at beta (30.77 min); the 25 mm layer falls after 19.23 min at
    // 2 beta; the last 10 min char 13 mm at 2 beta.
    const CltProduct q = Layers({20, 25, 40});
    EXPECT_NEAR(Calc_Clt_Effective_Charring_Depth(&q, 0, 60, 0, 0, 1, 2, 0.65), 20 + 25 + 13 + 7, 1e-9);
    // Same from the other face: the 40 mm layer first.
    EXPECT_NEAR(Calc_Clt_Effective_Charring_Depth(&q, 1, 60, 0, 0, 1, 2, 0.65), 39.0 + 7, 1e-9);
    // A temperature-resistant adhesive keeps beta behind a fallen layer.
    CltProduct r = q;
    r.adhesive_temperature_resistant = 1;
    EXPECT_NEAR(Calc_Clt_Effective_Charring_Depth(&r, 0, 60, 0, 0, 1, 2, 0.65), 0.65 * 60 + 7, 1e-9);
    // beta < 0 takes the product's rate.
    r.charring_rate = 0.65;
    EXPECT_NEAR(Calc_Clt_Effective_Charring_Depth(&r, 0, 60, 0, 0, 1, 2, -1), 0.65 * 60 + 7, 1e-9);
}

TEST(CltFire, ProtectedFaces) {
    DesignCode code(true);
    const CltProduct p = Layers({40, 20, 40});
    // Charring starts with the failure at 20 min: 2 beta until 25 mm
    // (t_a = 39.23 min), then beta: 25 + 0.65 * 20.77 = 38.5 mm.
    EXPECT_NEAR(Calc_Clt_Effective_Charring_Depth(&p, 0, 60, 20, 20, 1, 2, 0.65), 38.5 + 7, 1e-9);
    // Edges: 25 mm once t_a is passed, whatever the duration.
    EXPECT_NEAR(Calc_Clt_Effective_Charring_Depth(&p, 2, 90, 30, 30, 1, 2, 0.65), 25 + 7, 1e-9);
    // Charring behind the protection from 10 min (k2 = 0.6), failure at 30.
    EXPECT_NEAR(Calc_Clt_Effective_Charring_Depth(&p, 2, 60, 30, 10, 0.6, 2, 0.65), 25 + 7, 1e-9);
    // Face 0: 7.8 mm until failure, 2 beta to 25 mm at 43.23 min, then beta.
    EXPECT_NEAR(Calc_Clt_Effective_Charring_Depth(&p, 0, 60, 30, 10, 0.6, 2, 0.65),
                25 + 0.65 * (60 - (30 + 17.2 / 1.3)) + 7, 1e-9);
}

TEST(CltFire, ResidualSection) {
    DesignCode code(true);
    const CltProduct p = Layers({40, 20, 40});
    CltProduct r;
    ASSERT_EQ(Calc_Clt_Residual_Section(&r, &p, 0, 5, 50), &r);
    ASSERT_EQ(r.layer_count, 2);
    EXPECT_EQ(r.layers[0].thickness, 10);
    EXPECT_EQ(r.layers[0].direction, 1);
    EXPECT_EQ(r.layers[1].thickness, 35);
    EXPECT_EQ(r.total_thickness, 45);
    EXPECT_EQ(r.thickness_x, 35);
    EXPECT_EQ(r.layers[1].e0_mean, p.layers[2].e0_mean);  // materials kept
    EXPECT_DOUBLE_EQ(r.centroid_x, 10 + 17.5);
    EXPECT_DOUBLE_EQ(r.layers[1].z, 0);
    ASSERT_EQ(Calc_Clt_Residual_Section(&r, &p, 0, 60, 40), &r);
    EXPECT_EQ(r.layer_count, 0);
    EXPECT_EQ(r.total_thickness, 0);
    EXPECT_EQ(r.shear_stiffness_sum, 0);
}

// A fire shorter than the phases of the protection chars only as long as it
// burns (EN 1995-1-2 3.4.3: k2 beta from t_ch to t_f, k3 beta from t_f to
// t_a, then beta); k0 = t / t_ch below t_ch >= 20 min, else t / 20 below 20.
TEST(CltFire, FireEndingBeforeTheProtectionPhasesEnd) {
    DesignCode code(true);
    const CltProduct p = Layers({40, 20, 40});
    const CltProduct thin_first = Layers({10, 20, 40});
    struct Case {
        const CltProduct* product;
        int face;
        double t, t_f, t_ch, k2, expected;
    };
    const Case cases[] = {
        // Charring starts with the failure at 20 min (t_a 39.23 min).
        {&p, 0, 30, 20, 20, 1, 2 * 0.65 * 10 + 7},
        {&thin_first, 0, 30, 20, 20, 1, 2 * 0.65 * 10 + 7},  // first layer falls at 27.7 min
        {&p, 0, 15, 30, 30, 1, 0 + 7 * 15.0 / 30},
        {&p, 3, 15, 30, 30, 1, 0 + 7 * 15.0 / 30},
        {&p, 2, 35, 30, 30, 1, 2 * 0.65 * 5 + 7},
        // Charring from 10 min behind the protection (k2 = 0.6), failure at
        // 30 min, t_a 43.23 min.
        {&p, 0, 20, 30, 10, 0.6, 0.6 * 0.65 * 10 + 7},
        {&p, 0, 35, 30, 10, 0.6, 0.6 * 0.65 * 20 + 2 * 0.65 * 5 + 7},
        {&thin_first, 0, 40, 30, 10, 0.6, 0.6 * 0.65 * 20 + 2 * 0.65 * 10 + 7},  // falls at 31.7 min
        {&p, 2, 20, 30, 10, 0.6, 0.6 * 0.65 * 10 + 7},
        {&p, 3, 35, 30, 10, 0.6, 0.6 * 0.65 * 20 + 2 * 0.65 * 5 + 7},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Calc_Clt_Effective_Charring_Depth(c.product, c.face, c.t, c.t_f, c.t_ch, c.k2, 2, 0.65), c.expected,
                    1e-9)
            << "face " << c.face << " t " << c.t << " t_f " << c.t_f << " t_ch " << c.t_ch;
}

TEST(CltFire, BasicFormUsesTheProductsRate) {
    DesignCode code(true);
    CltProduct p = Layers({40, 20, 40});
    p.charring_rate = 0.65;
    EXPECT_NEAR(Calc_Clt_Charring_Depth_Basic(&p, 0, 60, 0, 0, 1, 2), 46.0, 1e-9);
    EXPECT_EQ(Calc_Clt_Charring_Depth_Basic(nullptr, 0, 60, 0, 0, 1, 2), 0);
}

}  // namespace
