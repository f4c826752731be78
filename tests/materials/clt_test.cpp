#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

#include "material_test_util.h"
#include "materials/clt.h"
#include "materials/material_accessors.h"

namespace {

constexpr double pi2() { return std::numbers::pi * std::numbers::pi; }

struct Ply {
    double t;
    int d;
    int grade = 5;
};

CltProduct Make(const std::vector<Ply>& layers) {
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

// κ = (EI)² / (GA · ∫ S(z)² / G(z) dz) per unit width (N, mm), S(z) the
// first moment E·z over the depth above z, integrated here numerically over
// the whole depth of a symmetric layup with each layer's own E and G (cross
// layers: no E, the rolling-shear modulus).
struct Board {
    double t, E, G;
    bool carrying;
};
double Shear_Correction_By_Integration(const std::vector<Board>& layers) {
    double depth = 0;
    for (const Board& b : layers) depth += b.t;
    double ei = 0, ga = 0, top = depth / 2;
    for (const Board& b : layers) {
        const double z = top - b.t / 2;
        if (b.carrying) ei += b.E * (b.t * z * z + b.t * b.t * b.t / 12);
        ga += b.G * b.t;
        top -= b.t;
    }
    const int steps = 100000;
    const double dz = depth / steps;
    double j = 0, s = 0;
    std::size_t i = 0;
    double layer_bottom = depth / 2 - layers[0].t;
    for (int k = 0; k < steps; ++k) {
        const double z = depth / 2 - (k + 0.5) * dz;
        while (z < layer_bottom && i + 1 < layers.size()) layer_bottom -= layers[++i].t;
        const Board& b = layers[i];
        const double ds = (b.carrying ? b.E : 0) * z * dz;
        const double mid = s + ds / 2;
        j += mid * mid / b.G * dz;
        s += ds;
    }
    return ei * ei / (ga * j);
}

TEST(CltSection, ShearCorrectionTakesEachLayersOwnModulus) {
    DesignCode code(true);
    // EN 338: C24 E 11000, G 690; C30 E 12000, G 750 N/mm²; rolling shear
    // modulus of the product 50 N/mm².
    const double GR = 50;
    const Board c24{40, 11000, 690, true}, c30{40, 12000, 750, true}, cross{40, 0, GR, false};
    struct Case {
        std::vector<Ply> plies;
        std::vector<Board> boards;
    };
    const Case cases[] = {
        {{{40, 0}, {40, 1}, {40, 0}, {40, 1}, {40, 0}}, {c24, cross, c24, cross, c24}},
        {{{40, 0, 7}, {40, 1}, {40, 0}, {40, 1}, {40, 0, 7}}, {c30, cross, c24, cross, c30}},
        {{{40, 0}, {40, 1}, {40, 0}}, {c24, cross, c24}},
    };
    for (const Case& c : cases) {
        CltProduct p = Make(c.plies);
        p.rolling_shear_modulus = GR * 1000;  // kN/m²
        Refresh_Clt_Layers(&p);
        const double kappa = Shear_Correction_By_Integration(c.boards);
        EXPECT_NEAR(p.shear_correction_x, kappa, 1e-5 * kappa) << p.layer_count;
        EXPECT_NEAR(Calc_Clt_Shear_Correction(&p, 0), kappa, 1e-5 * kappa);
    }
    // The five layers of 40 mm C24: κ = 0.1838.
    CltProduct five = Make(cases[0].plies);
    five.rolling_shear_modulus = GR * 1000;
    EXPECT_NEAR(Calc_Clt_Shear_Correction(&five, 0), 0.1838, 5e-5);
}

// Neither an empty product nor a direction without layers may leave a
// value that is not a number behind (it would spread into every stress).
TEST(CltSection, ProductWithoutLayersAndDirectionWithoutLayers) {
    CltProduct p;
    Refresh_Clt_Layers(&p);
    EXPECT_EQ(p.total_thickness, 0);
    EXPECT_EQ(Calc_Clt_Bending_Stiffness(&p, 0), 0);
    EXPECT_EQ(Calc_Clt_Mean_Modulus(&p, 0), -1);
    EXPECT_EQ(p.centroid_x, 0);
    EXPECT_EQ(p.shear_correction_x, 0);
    EXPECT_EQ(Calc_Clt_Sandwich_Shear_Stiffness(&p, 0), 0);
    EXPECT_EQ(Calc_Clt_Product_Panel_Shear_Strength_Groups(p, 150), 0);
    EXPECT_EQ(Calc_Clt_Manufacturer_Panel_Shear_Strength(p, 150, 0), 0);  // manufacturer 0
    EXPECT_EQ(Calc_Clt_Mean_Compressive_Strength(&p, 0, 1), 0);

    DesignCode code(true);
    CltProduct lengthwise = Make({{40, 0}, {40, 0}});
    EXPECT_DOUBLE_EQ(lengthwise.centroid_y, 40);  // the middle of the plate
    EXPECT_EQ(lengthwise.shear_correction_y, 0);
    Calc_Clt_Layer_Positions(&lengthwise, 1);
    Calc_Clt_Static_Moments(&lengthwise, 1);
    EXPECT_DOUBLE_EQ(lengthwise.layers[0].z, 20);
    EXPECT_DOUBLE_EQ(lengthwise.layers[1].z, -20);
    EXPECT_EQ(lengthwise.layers[1].s_y_bottom, 0);
    CltDesignValues r;
    EXPECT_EQ(Calc_Clt_Design_Values(&lengthwise, 1.0, 1, 1, 2, 1.0, 0, 1.3, 0.01, 0, 0.02, &r), 0);
    EXPECT_EQ(r.eta_max, 99.9);
    EXPECT_EQ(Calc_Clt_Shear_Deflection_Factor(&lengthwise, 1, 4000), 1);
}

// DIN EN 1995-1-1 Annex B by hand, C24 boards (E 11000, G 690 N/mm2), cross
// layers with G/10, span 4 m. The slip of a joint is the shear deformation
// of its cross layer and of the halves of the boards on either side.
TEST(CltSection, EffectiveStiffnessByTheGammaMethod) {
    DesignCode code(true);
    const double E = 11000e3, G = 690e3, GR = 69e3, t = 0.040, l = 4.0;
    const double EA = E * t, EI_self = E * t * t * t / 12;
    const double slip = 0.020 / GR + t / (2 * G) + t / (2 * G);  // s/K per metre width
    const double gamma = 1 / (1 + pi2() * EA * slip / (l * l));     // (B.5)
    // Three layers: two parts, the second one rigid; distance of the part
    // centres 60 mm; a2 by (B.6), a1 = 60 mm - a2.
    const double a2 = gamma * EA * 0.060 / (gamma * EA + EA), a1 = 0.060 - a2;
    const double three = 2 * EI_self + gamma * EA * a1 * a1 + EA * a2 * a2;  // (B.4)
    EXPECT_NEAR(three, 873.634, 1e-3);
    CltProduct p3 = Make({{40, 0}, {20, 1}, {40, 0}});
    EXPECT_NEAR(Calc_Clt_Effective_Stiffness(&p3, 0, l), three, 1e-6);
    // Five layers: three parts, the middle one rigid at the axis, the outer
    // ones at a = 60 mm.
    const double five = 3 * EI_self + 2 * gamma * EA * 0.060 * 0.060;
    EXPECT_NEAR(five, 3070.724, 1e-3);
    CltProduct p5 = Make({{40, 0}, {20, 1}, {40, 0}, {20, 1}, {40, 0}});
    EXPECT_NEAR(Calc_Clt_Effective_Stiffness(&p5, 0, l), five, 1e-6);
}

// Further section values of the 40/20/40 plate, worked by hand.
TEST(CltSection, FurtherSectionValues) {
    DesignCode code(true);
    CltProduct p = Make({{40, 0}, {20, 1}, {40, 0}});
    const double I40 = 40.0 * 40 * 40 / 12 + 40 * 30.0 * 30, I20 = 20.0 * 20 * 20 / 12;
    EXPECT_NEAR(Calc_Clt_In_Plane_Second_Moment(&p, 0, 1000), 80 * 1e9 / 12, 1e-3);
    EXPECT_NEAR(Calc_Clt_Transformed_Second_Moment(&p, 0), 2 * I40 * 1e-9, 1e-15);
    EXPECT_NEAR(Calc_Clt_Torsional_Stiffness(&p), 690e3 * (2 * (40.0 * 40 * 40 / 6 + 2 * 40 * 900) + 20.0 * 20 * 20 / 6),
                1e-3);
    EXPECT_NEAR(Calc_Clt_Stiffness_Weighted_Modulus(&p, 0), 11000e3 * 2 * I40 / (2 * I40 + I20), 1e-6);
    EXPECT_EQ(Calc_Clt_Stiffness_Weighted_Modulus(&p, 2), -1);
    EXPECT_EQ(Calc_Clt_Stiffness_Weighted_Modulus(nullptr, 0), 0);
    // C24 to EN 338: fc,0,k 21 N/mm2.
    EXPECT_NEAR(Calc_Clt_Mean_Compressive_Strength(&p, 0, 1), 21000, 1e-9);
    // Cross layers count only when the narrow faces are glued (C40: 14000).
    CltProduct c40 = Make({{40, 0}, {20, 1, 9}, {40, 0}});
    EXPECT_NEAR(Calc_Clt_Mean_Modulus_Glued(&c40, 0), 11000e3, 1e-6);
    c40.narrow_faces_glued = 1;
    EXPECT_NEAR(Calc_Clt_Mean_Modulus_Glued(&c40, 0), (80 * 11000e3 + 20 * 14000e3) / 100, 1e-6);
    p.narrow_faces_glued = 1;
    EXPECT_NEAR(Calc_Clt_Mean_Shear_Modulus_Plain(&p), 690e3, 1e-9);
    EXPECT_NEAR(Calc_Clt_Mean_Shear_Modulus_Reduced(&p), 690e3, 1e-9);
    p.narrow_faces_glued = 0;
    EXPECT_NEAR(Calc_Clt_Mean_Shear_Modulus_Reduced(&p), 0.25 * 690e3, 1e-9);
    EXPECT_NEAR(Calc_Clt_Mean_Shear_Modulus_Tenth(&p, 0), (80 * 690e3 + 20 * 69e3) / 100, 1e-9);

    // Transformed section of a C40/C24/C24 plate: n = E/E_first, the axis
    // where the transformed first moment vanishes (46.4 mm below the face).
    CltProduct mixed = Make({{40, 0, 9}, {20, 1}, {40, 0}});
    ASSERT_NEAR(mixed.centroid_x, 46.4, 1e-9);
    const double n = 11000.0 / 14000.0;
    EXPECT_NEAR(Calc_Clt_Transformed_Second_Moment(&mixed, 0),
                ((40.0 * 40 * 40 / 12 + 40 * 26.4 * 26.4) + n * (40.0 * 40 * 40 / 12 + 40 * 33.6 * 33.6)) * 1e-9,
                1e-15);

    // A single homogeneous layer: kappa = 5/6, so the shear part of the
    // deflection factor is pi^2 E h^2 / (12 l^2 5/6 G).
    CltProduct one;
    one.layer_count = 1;
    one.layers[0].thickness = 100;
    one.layers[0].e0_mean = 11550e3;
    one.layers[0].g_mean = 690e3;
    Calc_Clt_Layer_Positions(&one, 0);
    one.shear_correction_x = Calc_Clt_Shear_Correction(&one, 0);
    EXPECT_NEAR(Calc_Clt_Shear_Deflection_Factor(&one, 0, 2000),
                std::sqrt(1 + pi2() * 11550.0 * 100 * 100 / (12 * 2000.0 * 2000 * 5 / 6 * 690)), 1e-12);
}

TEST(CltSection, LayerGroups) {
    struct Case {
        std::initializer_list<Ply> layers;
        int groups;
        double joints, widest, factor, exponent;
    };
    const Case cases[] = {
        {{{40, 0}}, 1, 0, 0, 0.55, 1.23},
        {{{30, 0}, {30, 0}, {20, 1}, {40, 0}}, 3, 20 + 20, 20, 0.89, 1.33},
        {{{30, 0}, {20, 1}, {40, 0}, {10, 1}, {30, 0}}, 5, 20 + 20 + 20 + 10, 20, 0.67, 1.26},
        {{{30, 0}, {20, 1}, {40, 0}, {10, 1}}, 4, 20 + 20 + 20, 20, 0.55, 1.23},
    };
    for (const Case& c : cases) {
        const CltProduct p = Make(c.layers);
        double widest = -1;
        EXPECT_EQ(Count_Clt_Layer_Groups(&p), c.groups);
        EXPECT_EQ(Calc_Clt_Group_Thicknesses(&p, &widest), c.joints) << c.groups;
        EXPECT_EQ(widest, c.widest) << c.groups;
        EXPECT_EQ(Get_Clt_Group_Factor(&p), c.factor);
        EXPECT_EQ(Get_Clt_Group_Exponent(&p), c.exponent);
    }
    const CltProduct p = Make({{40, 0}, {20, 1}, {40, 0}});
    double k = 0, e = 0;
    EXPECT_NEAR(Calc_Clt_Shear_Reduction_Factor(&p, 1, 2, &k, &e), 1 / (1 + 5.34 * std::pow(0.5, 1.33)), 1e-12);
    EXPECT_EQ(k, 0.89);
    EXPECT_EQ(e, 1.33);
    EXPECT_NEAR(Calc_Clt_Reduced_Bending_Stiffness(&p, 4000, &k, &e),
                1e6 * (1000 * 690e3 / (1 + 5.34 * std::pow(40.0 / 4000, 1.33))) / 12, 1e-3);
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

// Every available product agrees with its designation: the total thickness
// is the number that is not a layer count ("X-60/3s", "KLH 7ss 180 DL", "70"),
// the layer count the number before "s" (the makers count a doubled board
// position once, so the number of layer groups may stand for it).
TEST(CltCatalogue, EveryAvailableProductMatchesItsDesignation) {
    DesignCode code(true);
    const std::regex number("(\\d+)(s*)");
    int checked = 0, uncheckable = 0;
    for (unsigned m = 0; m < 24; ++m)
        for (int i = 0; i < Get_Clt_Product_Count(m); ++i) {
            const CltProduct* p = Get_Clt_Product(m, i);
            if (!p) continue;
            ++checked;
            double thickness = 0;
            int count = 0;
            for (std::sregex_iterator it(p->name.begin(), p->name.end(), number), end; it != end; ++it) {
                const int value = std::stoi((*it)[1]);
                if ((*it)[2].length() > 0) count = value;
                else thickness = std::max(thickness, double(value));
            }
            SCOPED_TRACE(std::to_string(m) + " " + p->name);
            EXPECT_NEAR(p->total_thickness, thickness, 0.5);
            if (count) {
                EXPECT_TRUE(p->layer_count == count || Count_Clt_Layer_Groups(p) == count);
            }
            double sum = 0;
            for (int k = 0; k < p->layer_count; ++k) {
                EXPECT_GT(p->layers[static_cast<std::size_t>(k)].thickness, 0);
                sum += p->layers[static_cast<std::size_t>(k)].thickness;
            }
            EXPECT_NEAR(sum, p->total_thickness, 1e-9);
            // Derivable without error in both directions.
            EXPECT_GT(p->fv_k, 0);
            EXPECT_GT(p->fr_k, 0);
            EXPECT_TRUE(std::isfinite(p->centroid_y));
            EXPECT_TRUE(std::isfinite(p->shear_correction_y));
            // A layer material without a kmod would make the check
            // impossible, which it then says; every layer material has one.
            bool kmod = true;
            for (int k = 0; k < p->layer_count; ++k)
                kmod = kmod && Get_Material_Kmod(p->layers[static_cast<std::size_t>(k)].material_type,
                                                 p->layers[static_cast<std::size_t>(k)].grade, 1, 2, nullptr, nullptr);
            uncheckable += !kmod;
            CltProduct q = *p;
            for (int d = 0; d < 2; ++d) {
                Calc_Clt_Layer_Positions(&q, d);
                Calc_Clt_Static_Moments(&q, d);
                CltDesignValues r;
                ASSERT_EQ(Calc_Clt_Design_Values(&q, 1.0, d, 1, 2, 1.0, 0, 1.3, 0.01, 0, 0.02, &r), kmod ? 1 : 0) << d;
                EXPECT_TRUE(std::isfinite(r.eta_max) && r.eta_max > 0) << d;
                if (!kmod) {
                    EXPECT_EQ(r.eta_max, 99.9);
                }
                EXPECT_GT(Calc_Clt_Effective_Stiffness(&q, d, 5.0), 0) << d;
            }
        }
    EXPECT_EQ(checked, 41);
    EXPECT_EQ(uncheckable, 0);
}

TEST(CltCatalogue, ManufacturerValueList) {
    int width = 0, count = 0;
    const auto& list = Get_Clt_Manufacturer_Value_List(&width, &count, 42);
    EXPECT_EQ(width, 18);
    EXPECT_EQ(count, 24);
    ASSERT_EQ(list.size(), 24u);
    EXPECT_EQ(list[13].colour, 42);
    EXPECT_STREQ(list[13].text, "Hasslacher CL26 Gro\xE1" "f.");
    EXPECT_EQ(list[13].code, 13);
    EXPECT_STREQ(list[0].text, "Leno");
    EXPECT_EQ(list[23].code, 23);
}

}  // namespace
