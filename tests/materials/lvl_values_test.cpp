// The LVL type "Furnierschichtholz" against DIN EN 1995-1-1 Tables 3.1 and
// 3.2 (and DIN 1052 Tables F.1 and F.2), and a CLT product with an LVL cross
// layer through its design values.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "material_test_util.h"
#include "materials/clt.h"
#include "materials/material_accessors.h"

namespace lvl_values_tests {

namespace {

// Preset for outputs; a value still equal to it shows that the lookup wrote nothing.
constexpr double UNSET = -12345;

// Linear search over one manufacturer's products by exact name. It returns nullptr when none
// matches, so the caller has to assert before using the result.
const CltProduct* Product_Named(unsigned manufacturer, const std::string& name) {
    for (int i = 0; i < Get_Clt_Product_Count(manufacturer); ++i)
        if (Get_Clt_Product_Name(manufacturer, i) == name) return Get_Clt_Product(manufacturer, i);
    return nullptr;
}

}  // namespace

TEST(LvlValues, KmodAndKdefAreTheRowsOfSolidTimber) {
    // Table 3.1, LVL (EN 14374, EN 14279), service classes 1 to 3, permanent
    // to instantaneous; Table 3.2: kdef 0.6, 0.8, 2.0. DIN 1052 Tables F.1
    // and F.2 give Furnierschichtholz the same rows.
    const std::array<std::array<double, 5>, 3> kmod = {{{0.6, 0.7, 0.8, 0.9, 1.1},
                                                        {0.6, 0.7, 0.8, 0.9, 1.1},
                                                        {0.5, 0.55, 0.65, 0.7, 0.9}}};
    // Indexed by service class - 1, like the rows of kmod above.
    const std::array<double, 3> kdef = {0.6, 0.8, 2.0};
    for (bool ec5 : {true, false}) {
        DesignCode code(ec5);
        for (int sc = 1; sc <= 3; ++sc) {
            for (int d = 0; d < 5; ++d) {
                double k = UNSET, solid = UNSET;
                ASSERT_EQ(Get_Material_Kmod(MT_LVL_SOFTWOOD, 5, sc, d, &k, nullptr), 1)
                    << (ec5 ? "EC5" : "DIN 1052") << " SC" << sc << " class " << d;
                EXPECT_DOUBLE_EQ(k, kmod[sc - 1][d]) << "SC" << sc << " class " << d;
                // The same grade index, service class and duration are asked of softwood, and the
                // two results must be identical, not merely close. A change to one row without the
                // other fails here even if the table above were edited along with it.
                ASSERT_EQ(Get_Material_Kmod(MT_SOFTWOOD, 5, sc, d, &solid, nullptr), 1);
                EXPECT_EQ(k, solid);
            }
            double k = UNSET;
            ASSERT_EQ(Get_Material_Kdef(MT_LVL_SOFTWOOD, 5, sc, &k), 1) << "SC" << sc;
            EXPECT_DOUBLE_EQ(k, kdef[sc - 1]);
        }
        // Service class 4 does not exist: the lookup returns 0 and leaves the output as it was.
        double k = UNSET;
        EXPECT_EQ(Get_Material_Kdef(MT_LVL_SOFTWOOD, 5, 4, &k), 0);
        EXPECT_EQ(k, UNSET);
    }
}

TEST(LvlValues, CltProductWithAnLvlCrossLayerHasDesignStrengths) {
    const CltProduct* p = Product_Named(0, "80 plus");
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->layer_count, 3);
    // The later checks read layers[1], so the product must have three layers with the LVL one in
    // the middle. If the catalogue entry changed, the test would stop here instead of checking
    // some other material.
    ASSERT_EQ(p->layers[1].material_type, MT_LVL_SOFTWOOD);
    for (bool ec5 : {true, false}) {
        DesignCode code(ec5);
        const double gamma_m = 1.3;  // timber and LVL, German annex Table NA.2 and DIN 1052
        // Both directions are run, since a layer's bending strength may be zero in direction 0 but
        // not in direction 1, as the condition further down shows.
        for (int d : {0, 1}) {
            for (int sc = 1; sc <= 3; ++sc) {
                std::array<CltLayerDesign, CLT_MAX_LAYERS> layers{};
                ASSERT_EQ(Calc_Clt_Layer_Design_Strengths(p, layers, d, sc, 2, 1.0, 0, gamma_m), 1)
                    << (ec5 ? "EC5" : "DIN 1052") << " direction " << d << " SC" << sc;
                // The load duration passed is class 2, medium-term. Service classes 1 and 2 share
                // 0.8, class 3 has 0.65.
                const double kmod = sc == 3 ? 0.65 : 0.8;  // medium-term, Table 3.1
                const CltLayerDesign& lvl = layers[1];
                EXPECT_DOUBLE_EQ(lvl.kmod, kmod);
                EXPECT_TRUE(std::isfinite(lvl.fv_d) && lvl.fv_d > 0);
                // Zero bending strength is accepted in direction 0 alone. In direction 1 the
                // branch is entered even for zero, so a missing strength fails.
                if (lvl.fm_d != 0 || d == 1) {
                    EXPECT_TRUE(std::isfinite(lvl.fm_d) && lvl.fm_d > 0);
                    // fm_k is stored as N/mm2 x 1000, hence the division by 1000. The design value
                    // is then 0.8 / 1.3 = 0.615 of the characteristic one in service classes 1 and
                    // 2, and 0.65 / 1.3 = 0.5 in class 3.
                    EXPECT_NEAR(lvl.fm_d, kmod * p->layers[1].fm_k / 1000 / gamma_m, 1e-9);
                }
                CltDesignValues r;
                // The same layer strengths feed the whole product's check. A zero or non-finite
                // strength in the cross layer could show up here as an infinite, NaN or huge
                // utilisation.
                ASSERT_EQ(Calc_Clt_Design_Values(p, 1.0, d, sc, 2, 1.0, 0, gamma_m, 0.005, 0, 0.01, &r), 1);
                EXPECT_TRUE(std::isfinite(r.eta_max) && r.eta_max > 0 && r.eta_max < 99);
            }
        }
    }
}

}  // namespace lvl_values_tests
