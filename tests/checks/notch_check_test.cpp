// The notch at a support: which weakened bars are notches, k_v of DIN EN
// 1995-1-1 (6.62) against hand values, and the fold into a point's results.

#include "checks/notch_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "checks/check_notes.h"
#include "model/bars.h"
#include "model/settings.h"
#include "model/timber_element.h"

namespace {

// A bar of the beam: length [m], own height [cm] (0: the global section,
// 400 mm deep), and whether its start node carries the main beam.
struct BarSpec {
    double length;
    double own_height;
    bool supported;
};

class NotchGeometryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Bar_List();
        Reset_Component_Settings();
        Component_Settings().section_height = 40;
    }
    void TearDown() override {
        Reset_Bar_List();
        Reset_Component_Settings();
    }
    // The bars, then the end node (supported when `end_supported`).
    static void Beam(std::initializer_list<BarSpec> bars, bool end_supported = true) {
        BeamBar* last = nullptr;
        auto node = [](BeamBar* b, bool supported) {
            b->element->fixity[0] = supported ? FIXITY_RIGID : FIXITY_NONE;
            b->element->translation_on[0] = supported ? 1 : 0;
        };
        for (const BarSpec& s : bars) {
            last = Insert_Bar(last);
            last->length = s.length;
            if (s.own_height > 0) {
                last->element->main_beam_state = MAIN_BEAM_WEAKENED;
                last->element->own_height = s.own_height;
            }
            node(last, s.supported);
        }
        node(Insert_Bar(last), end_supported);
        Renumber_Bars();
    }
};

TEST_F(NotchGeometryTest, AWeakenedBarFromASupportToADeeperBeamIsANotch) {
    // A: 0.15 m notched to 280 mm; B: 0.15 m before it notched from the
    // left; then C's span weakened from support to support.
    Beam({{0.15, 28, true}, {5.20, 0, false}, {0.15, 28, false}, {4.0, 30, true}});
    const NotchGeometry a = Notch_At_Point(Bar_At_Index(0), 0.0);
    ASSERT_TRUE(a.present);
    EXPECT_DOUBLE_EQ(a.h, 400);
    EXPECT_DOUBLE_EQ(a.h_ef, 280);
    EXPECT_NEAR(a.x, 150, 1e-9);
    EXPECT_EQ(a.support_bar, 1);
    EXPECT_TRUE(a.supported_side);
    EXPECT_EQ(a.i, 0);
    // The same bar at its corner is no support.
    EXPECT_FALSE(Notch_At_Point(Bar_At_Index(0), 0.15).present);
    // Notched on the left of the intermediate support D (the fourth node).
    const NotchGeometry d = Notch_At_Point(Bar_At_Index(2), 5.5);
    ASSERT_TRUE(d.present);
    EXPECT_NEAR(d.x, 150, 1e-9);
    EXPECT_EQ(d.support_bar, 4);
    // A point inside the notch and the intact bar beside it are not checked.
    EXPECT_FALSE(Notch_At_Point(Bar_At_Index(2), 5.42).present);
    EXPECT_FALSE(Notch_At_Point(Bar_At_Index(1), 5.35).present);
    // The span from D to the end support is weakened from support to support.
    EXPECT_FALSE(Notch_At_Point(Bar_At_Index(3), 5.5).present);
    EXPECT_FALSE(Notch_At_Point(Bar_At_Index(3), 9.5).present);
}

TEST_F(NotchGeometryTest, TheCornerIsWhereTheDeeperBeamBegins) {
    // A notch of two bars of the same depth reaches to 0.15 m.
    Beam({{0.10, 28, true}, {0.05, 28, false}, {5.85, 0, false}});
    const NotchGeometry g = Notch_At_Point(Bar_At_Index(0), 0.0);
    ASSERT_TRUE(g.present);
    EXPECT_NEAR(g.x, 150, 1e-9);
    // A weakened end without a support, or beside a shallower bar, is none.
    Reset_Bar_List();
    Beam({{0.15, 28, false}, {5.85, 0, true}});
    EXPECT_FALSE(Notch_At_Point(Bar_At_Index(0), 0.0).present);
    Reset_Bar_List();
    Beam({{0.15, 28, true}, {1.0, 20, false}, {4.85, 0, false}});
    EXPECT_FALSE(Notch_At_Point(Bar_At_Index(0), 0.0).present);
}

// k_v by (6.62): k_n (1 + 1.1 i^1.5 / √h) / (√h (√(α(1 − α)) + 0.8 x/h
// √(1/α − α²))), at most 1; computed here by hand:
//  C24 200 mm notched to 150 mm, x = 50 mm: α = 0.75,
//   5 / (14.142 (0.43301 + 0.2 · 0.87797)) = 0.5809;
//  GL24h 400 mm notched to 280 mm, x = 150 mm: α = 0.70,
//   6.5 / (20 (0.45826 + 0.3 · 0.96880)) = 0.4340.
TEST(NotchShearFactor, TheStandardsValues) {
    struct Case {
        int material;
        double h, h_ef, x;
        bool supported_side;
        double k_v;
    } cases[] = {
        {0, 200, 150, 50, true, 0.5809},
        {2, 400, 280, 150, true, 0.4340},
        {3, 400, 280, 150, true, 0.4340},  // glulam of the DIN classes
        {13, 400, 280, 150, true, 0.4340 * 4.5 / 6.5},
        {0, 200, 150, 50, false, 1.0},  // the notch opposite the support
        {0, 200, 195, 0, true, 1.0},    // a shallow notch: capped at 1
    };
    for (const Case& c : cases) {
        NotchGeometry g;
        g.present = true;
        g.h = c.h;
        g.h_ef = c.h_ef;
        g.x = c.x;
        g.supported_side = c.supported_side;
        EXPECT_NEAR(Notch_Shear_Factor(Notch_Kn(c.material), g), c.k_v, 5e-4) << c.material << " " << c.h_ef;
    }
    EXPECT_EQ(Notch_Kn(4), 0.0);  // OSB: no notch rule
}

// The worked case: C24 100/200 notched to 150 mm, x = 50 mm, V_d = 12 kN,
// k_mod 0.8, k_cr 0.5: τ_d = 1.5 · 12000 / (0.5 · 100 · 150) = 2.40 N/mm²,
// f_v,d = 0.8 · 4.0 / 1.3 = 2.4615, k_v f_v,d = 1.430, u = 1.68 (the
// reduced section alone 0.975).
TEST(NotchCheck, RaisesTheShearAndTotalUtilisationOfThePoint) {
    PointCheckRecord p;
    p.r[RV_TAU] = 2.40;
    p.r[RV_ETA_SHEAR] = 2.40 / 2.4615;
    p.r[RV_ETA_TOTAL] = 0.61;
    NotchGeometry g;
    g.present = true;
    g.h = 200;
    g.h_ef = 150;
    g.x = 50;
    g.support_bar = 1;
    Apply_Notch_Check(p, g, 5.0, 0.8 * 4.0 / 1.3);
    ASSERT_TRUE(p.notch.checked);
    EXPECT_NEAR(p.notch.alpha, 0.75, 1e-12);
    EXPECT_NEAR(p.notch.k_v, 0.581, 5e-4);
    EXPECT_NEAR(p.notch.kv_fvd, 1.43, 0.005);
    EXPECT_NEAR(p.notch.u, 1.68, 0.005);
    EXPECT_NEAR(p.r[RV_ETA_SHEAR], p.notch.u, 1e-12);
    EXPECT_NEAR(p.r[RV_ETA_TOTAL], p.notch.u, 1e-12);
    // No notch: nothing changes.
    PointCheckRecord q;
    q.r[RV_ETA_TOTAL] = 0.5;
    Apply_Notch_Check(q, NotchGeometry{}, 5.0, 2.0);
    EXPECT_FALSE(q.notch.checked);
    EXPECT_EQ(q.r[RV_ETA_TOTAL], 0.5);
}

}  // namespace
