#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "material_test_util.h"
#include "materials/clt.h"
#include "materials/material_accessors.h"

namespace {

struct Ply {
    double t;
    int d;
    int grade = 5;
};

CltProduct Make(std::initializer_list<Ply> layers) {
    CltProduct p;
    p.name = "Test";
    for (const Ply& s : layers) {
        CltLayer& l = p.layers[static_cast<std::size_t>(p.layer_count++)];
        l.thickness = s.t;
        l.direction = s.d;
        l.grade = s.grade;
    }
    Refresh_Clt_Layers(&p);
    return p;
}

TEST(CltSection, SymmetricThreeLayerProduct) {
    DesignCode code(true);
    CltProduct p = Make({{40, 0}, {20, 1}, {40, 0}});
    EXPECT_EQ(p.total_thickness, 100);
    EXPECT_EQ(p.thickness_x, 80);
    EXPECT_EQ(p.thickness_y, 20);
    EXPECT_DOUBLE_EQ(p.centroid_x, 50);
    EXPECT_DOUBLE_EQ(p.layers[0].z, 30);
    EXPECT_DOUBLE_EQ(p.layers[1].z, 0);
    EXPECT_DOUBLE_EQ(p.layers[2].z, -30);
    EXPECT_NEAR(Calc_Clt_Net_Second_Moment(&p, 0), 2 * (40.0 * 40 * 40 / 12 + 40 * 30 * 30), 1e-9);
    // EI per metre: E (kN/m2) * I (m4/m), C24 E = 11000 N/mm2.
    EXPECT_NEAR(Calc_Clt_Bending_Stiffness(&p, 0), 11000e3 * 82666.6667e-9, 1e-3);
    EXPECT_EQ(Calc_Clt_Axial_Stiffness(&p, 0), 11000e3 * 80);
    // Shear: longitudinal G 690, cross layers the rolling-shear modulus or G/10.
    EXPECT_NEAR(Calc_Clt_Shear_Stiffness(&p, 0), 690e3 * 80 + 69e3 * 20, 1e-6);
    p.rolling_shear_modulus = 0.011;
    EXPECT_NEAR(Calc_Clt_Shear_Stiffness(&p, 0), 690e3 * 80 + 0.011 * 20, 1e-6);
    p.rolling_shear_modulus = 0.01;
    EXPECT_NEAR(Calc_Clt_Shear_Stiffness(&p, 0), 690e3 * 80 + 69e3 * 20, 1e-6);
    EXPECT_NEAR(p.shear_stiffness_sum, 0.25 * 690 * 100, 1e-9);
    EXPECT_EQ(Calc_Clt_Mean_Modulus(&p, 0), 11000e3);
    EXPECT_EQ(Calc_Clt_Mean_Modulus(&p, 3), -1);
    EXPECT_EQ(Calc_Clt_Weight(&p), 50000);
    // Static moment at the centre of the middle layer: minus the first moment
    // of the upper layer about the axis (E in N/mm2, lengths in m).
    EXPECT_NEAR(p.layers[1].s_x_centre, -11000 * 0.040 * 0.030, 1e-12);
    EXPECT_NEAR(p.layers[2].s_x_bottom, 0, 1e-12);
    // Effective stiffness: 2 layers give 0; a long span tends to A + B.
    EXPECT_NEAR(Calc_Clt_Effective_Stiffness(&p, 0, 1e9), Calc_Clt_Bending_Stiffness(&p, 0), 1e-6);
    EXPECT_LT(Calc_Clt_Effective_Stiffness(&p, 0, 4.0), Calc_Clt_Bending_Stiffness(&p, 0));
    CltProduct two = Make({{40, 0}, {40, 1}});
    EXPECT_EQ(Calc_Clt_Effective_Stiffness(&two, 0, 5.0), 0);
    // Positions measured from the cross-layer centroid.
    Calc_Clt_Layer_Positions(&p, 1);
    EXPECT_DOUBLE_EQ(p.layers[0].z, 30);
}

TEST(CltSection, ShearCorrectionOfAHomogeneousLayerIsFiveSixths) {
    CltProduct p;
    p.layer_count = 1;
    p.layers[0] = CltLayer{};
    p.layers[0].thickness = 100;
    p.layers[0].e0_mean = 11550000;
    p.layers[0].g_mean = 690000;
    Calc_Clt_Layer_Positions(&p, 0);
    EXPECT_NEAR(Calc_Clt_Shear_Correction(&p, 0), 5.0 / 6.0, 1e-9);
    EXPECT_NEAR(Integrate_Clt_Shear_Flow(2, 3, 5, 1), [] {
        // Simpson's rule of (b + 500 a (z^2 - e^2))^2 from e to c.
        double sum = 0;
        const int n = 1000;
        for (int i = 0; i <= n; ++i) {
            const double z = 1 + 4.0 * i / n;
            const double f = std::pow(3 + 500 * 2 * (z * z - 1), 2);
            sum += f * (i == 0 || i == n ? 1 : (i % 2 ? 4 : 2));
        }
        return sum * 4.0 / n / 3;
    }(), 1e-3);
}

TEST(CltSection, ProductWithoutLayers) {
    CltProduct p;
    Refresh_Clt_Layers(&p);
    EXPECT_EQ(p.total_thickness, 0);
    EXPECT_EQ(Calc_Clt_Bending_Stiffness(&p, 0), 0);
    EXPECT_EQ(Calc_Clt_Mean_Modulus(&p, 0), -1);
    EXPECT_TRUE(std::isnan(p.centroid_x));
    EXPECT_TRUE(std::isnan(p.shear_correction_x));
    EXPECT_FALSE(std::isfinite(Calc_Clt_Sandwich_Shear_Stiffness(&p, 0)));
}

TEST(CltProductTexts, LayupsAndLayers) {
    DesignCode code(true);
    CltProduct p = Make({{40, 0}, {20, 1}, {40, 0}});
    EXPECT_EQ(Format_Clt_Layup(&p, 0, 0), "40.0-20.0-40.0");
    EXPECT_EQ(Format_Clt_Layup(&p, 0, 1), "40.0-20.0-40.0 Nadelvollholz C24");
    EXPECT_EQ(Format_Clt_Layup_Marked(&p, 1, 0), "40.0-\xCE" "b20.0\xCE" "r-40.0");
    EXPECT_EQ(Format_Clt_Layer(&p, 1, 1), "\xCE" "bNadelvollholz C24, 20.0 mm, x-Richtung\xCE" "r");
    EXPECT_EQ(Format_Clt_Layer(&p, 1, 0), "Nadelvollholz C24, 40.0 mm, y-Richtung");
    EXPECT_EQ(Format_Clt_Layer(&p, 1, 3), "nicht definierter Typ");
    EXPECT_EQ(Format_Clt_Layup(nullptr, 0, 1), "nicht definierter Typ");
    CltProduct mixed = Make({{40, 0, 9}, {20, 1}, {40, 0, 9}});
    EXPECT_EQ(Format_Clt_Layup(&mixed, 0, 1), "40.0-20.0-40.0\nNadelvollholz C40-C24-C40");
}

TEST(CltCatalogue, CountsNamesAndAvailability) {
    DesignCode code(true);
    EXPECT_NE(Get_Clt_Product(0, 0), nullptr);
    EXPECT_EQ(Get_Clt_Product(24, 0), nullptr);
    EXPECT_EQ(Get_Clt_Product(0, 27), nullptr);
    EXPECT_EQ(Get_Clt_Product_Count(18), 50);
    EXPECT_EQ(Get_Clt_Product_Count(16), 9);
    EXPECT_EQ(Get_Clt_Product_Name(18, 50), "nicht definierter Typ");
    EXPECT_EQ(Get_Clt_Manufacturer_Name(13), "Hasslacher CL26 Gro\xE1" "f");
    EXPECT_EQ(Get_Clt_Manufacturer_Name(24), "nicht definierter Hersteller");
    EXPECT_EQ(Get_Clt_Manufacturer_Range_Lower(8), 40);
    EXPECT_EQ(Get_Clt_Manufacturer_Range_Upper(99), -1);
    int total = 0, available = 0;
    for (unsigned m = 0; m < 24; ++m)
        for (int p = 0; p < Get_Clt_Product_Count(m); ++p) {
            ++total;
            EXPECT_NE(Get_Clt_Product_Name(m, p), "nicht definierter Typ");
            if (const CltProduct* product = Get_Clt_Product(m, p)) {
                ++available;
                EXPECT_GT(product->layer_count, 2) << product->name;
                EXPECT_EQ(product->layers[0].direction, 0) << product->name;
                EXPECT_EQ(product->layers[static_cast<std::size_t>(product->layer_count - 1)].direction, 0);
                EXPECT_NEAR(product->shear_correction_x, 0.2, 0.2) << product->name;
            }
        }
    EXPECT_EQ(total, 507);
    EXPECT_EQ(available, 41);
    // A product without a shipped build-up keeps its place and name.
    EXPECT_EQ(Get_Clt_Product(2, 1), nullptr);
    EXPECT_EQ(Get_Clt_Product_Name(2, 1), "100/3s");
    int width = 0, count = 0;
    const auto& makers = Get_Clt_Manufacturer_List(&width, &count, 7);
    EXPECT_EQ(width, 18);
    EXPECT_EQ(count, 24);
    EXPECT_STREQ(makers[8].text, "Schneider best wood");
    EXPECT_EQ(makers[23].colour, 7);
    const auto* products = Get_Clt_Product_List(21, &width, &count, 7);
    EXPECT_EQ(width, 13);
    EXPECT_EQ(count, 34);
    EXPECT_STREQ(products->back().text, "LL-400/11s");
    EXPECT_EQ(Get_Clt_Product_List(24, &width, &count, 7), nullptr);
    EXPECT_EQ(count, 0);
}

// The values the maker rules give for the products shown in full.
TEST(CltCatalogue, MakerRulesOnTheShippedProducts) {
    DesignCode code(true);
    const CltProduct* leno = Get_Clt_Product(0, 0);
    ASSERT_NE(leno, nullptr);
    EXPECT_NEAR(leno->total_thickness, 69.9, 1e-9);
    EXPECT_NEAR(leno->fv_k, 8 * 23.3 / 69.9, 1e-9);
    EXPECT_EQ(leno->fr_k, 0.85);
    EXPECT_EQ(leno->adhesive_temperature_resistant, 1);
    EXPECT_EQ(leno->charring_rate, 0.7);
    EXPECT_EQ(leno->rolling_shear_modulus, 50000);
    EXPECT_NEAR(Get_Clt_Product(0, 2)->fv_k, 3.12, 1e-9);
    const CltProduct* derix = Get_Clt_Product(1, 0);
    EXPECT_EQ(derix->fv_k, 2.7);
    EXPECT_NEAR(derix->layers[0].fm_k, 24000 * 1.075, 1e-6);
    EXPECT_NEAR(Get_Clt_Product(21, 33)->layers[5].fm_k, 24000 * 1.2, 1e-6);
    EXPECT_EQ(Get_Clt_Product(2, 0)->fr_k, 1.05);
    const CltProduct* klh = Get_Clt_Product(6, 23);
    EXPECT_EQ(klh->layers[2].fm_k, 24000);
    EXPECT_EQ(klh->fv_k, 2.7);
    EXPECT_EQ(klh->fr_k, 1.2);
    EXPECT_EQ(klh->ftor_k, 2.0);
    const CltProduct* best = Get_Clt_Product(8, 0);
    EXPECT_NEAR(best->layers[1].fm_k, 25200, 1e-9);
    EXPECT_NEAR(best->fv_k, 2.5 * 370 / (6 * 60), 1e-9);
    EXPECT_EQ(best->lamella_width[3], 80);
    const CltProduct* cl36 = Get_Clt_Product(15, 0);
    EXPECT_NEAR(cl36->layers[1].fm_k, 36000 / 1.025, 1e-9);
    EXPECT_EQ(cl36->layers[0].ft_k, 19500);
    EXPECT_EQ(cl36->layers[0].fc_k, 24500);
    EXPECT_EQ(cl36->layers[0].e0_mean, 14700000);
    EXPECT_EQ(cl36->fv_k, 4.0);
    EXPECT_EQ(cl36->fr_k, 1.5);
    EXPECT_EQ(Get_Clt_Product(5, 3)->layers[0].thickness, 35);
    EXPECT_EQ(Get_Clt_Product(23, 14)->layer_count, 7);
    EXPECT_EQ(Get_Clt_Product(17, 18)->lamella_width[0], 160);
}

}  // namespace
