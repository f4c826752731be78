#include "checks/check_values.h"

#include <gtest/gtest.h>

#include "check_fixtures.h"
#include "checks/point_records.h"
#include "connections/conn_bar_slots.h"
#include "model/timber_element.h"
#include "model/norm.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"
#include "sections/timber_stresses.h"

TEST(CheckValues, GeneratedLoadRecordsFillTheOverrideList) {
    SectionCheckParams r;
    Attach_Generated_Load_Record(r, 120.0, 8.5, 300.0);
    EXPECT_EQ(r.overrides[0], 120.0);
    EXPECT_EQ(r.overrides[2], 300.0);
    EXPECT_EQ(r.overrides[3], -8.5);
    EXPECT_EQ(r.override_count, 8);
    EXPECT_EQ(r.override_mask, 13);
    Attach_Generated_Load_Record_Ex(r, 100.0, 66.7, 4.0, 250.0);
    EXPECT_EQ(r.overrides[7], 66.7);
    EXPECT_EQ(r.override_mask, 141);
}

TEST(CheckValues, DeflectionValuesTakeTheSpanOrTheOwnLength) {
    Make_Beam({4.0, 6.0});
    Reset_Component_Settings();
    BeamBar* bar = Bar_At_Index(1);
    bar->element->ref_length_auto = 0;
    bar->element->ref_length = 0;  // not above 0: the span length
    DeflectionCheckParams item;
    EXPECT_TRUE(Deflection_Limit_Record(DEFL_MODE_RARE, bar, item));
    int free_end = 0;
    const double span = Get_Span_Length(bar, &free_end);  // between the supports of the beam
    EXPECT_GT(span, 0.0);
    EXPECT_DOUBLE_EQ(item.l_1, span);
    EXPECT_DOUBLE_EQ(item.l_2, span);
    EXPECT_EQ(item.flags, DEFL_MODE_RARE | DEFL_SECOND_ONLY);
    bar->element->ref_length = 7.5;
    EXPECT_TRUE(Deflection_Limit_Record(DEFL_MODE_RARE, bar, item));
    EXPECT_DOUBLE_EQ(item.l_1, 7.5);
    EXPECT_FALSE(Deflection_Limit_Record(0, nullptr, item));
    Reset_Bar_List();
}

// Second moment of a b × h rectangle with a centred hole strip of height d
// across the width: the two solid pieces about the centroid axis.
static double Rect_With_Centred_Strip_I(double b, double h, double d) {
    const double a = (h - d) / 2;  // height of each solid piece
    const double arm = d / 2 + a / 2;
    return 2 * (b * a * a * a / 12 + b * a * arm * arm);
}

TEST(CheckValues, DeflectionWidthIsReducedAtTheReinforcementHoles) {
    Make_Beam({4.0, 6.0});
    Reset_Component_Settings();
    ComponentSettings& c = Component_Settings();
    c.section_width = 20;   // cm
    c.section_height = 30;  // cm
    BeamBar* bar = Bar_At_Index(1);
    TimberElement& e = *bar->element;
    e.positions = {1.0};  // 5.0 m along the beam
    // Left: bolt M16 beside a steel plate, hole 17 mm through the 200 mm beam.
    e.connections.left.result.caller_values[HOLE_AREA_MAIN] = 17.0 * 200.0;
    e.connections.left.result.caller_values[HOLE_D_SIDE] = 17.0;
    const double b = 200, h = 300;
    const double a_gross = b * h;

    // The net section itself: rectangle less the hole strip, by parallel axes.
    double an = 0, in = 0, ag = 0, ig = 0;
    Calc_Rect_Section_With_Openings(b, h, 17.0 * 200.0, 17.0, 0, 0, &an, &in, &ag, &ig);
    EXPECT_NEAR(in, Rect_With_Centred_Strip_I(b, h, 17.0), 1e-6 * ig);
    EXPECT_DOUBLE_EQ(ig, b * h * h * h / 12);
    EXPECT_DOUBLE_EQ(an, b * (h - 17.0));

    struct Case {
        double x, factor;
    };
    const double one_hole = (a_gross - 17.0 * b) / a_gross;
    for (const Case& k : {Case{5.0, one_hole}, Case{5.0084, one_hole}, Case{4.9916, one_hole}, Case{5.0090, 1.0},
                          Case{7.0, 1.0}}) {
        EXPECT_NEAR(Deflection_Hole_Factor(bar, k.x), k.factor, 1e-12) << k.x;
    }
    // Right: dowels 24 mm into timber, no diameter written: the strip of the
    // hole area over the width, 24 mm high, also widens the reach to 12 mm.
    e.connections.right.result.caller_values[HOLE_AREA_MAIN] = 24.0 * 200.0;
    const double two_holes = (a_gross - 17.0 * b - 24.0 * b) / a_gross;
    EXPECT_NEAR(Deflection_Hole_Factor(bar, 5.0110), two_holes, 1e-12);
    EXPECT_NEAR(Deflection_Hole_Factor(bar, 5.0130), 1.0, 0.0);
    // A bar without positions keeps its full width.
    e.positions.clear();
    EXPECT_EQ(Deflection_Hole_Factor(bar, 5.0), 1.0);
    Reset_Bar_List();
}

// The check takes l_ef at least 0.1 m and a k_c given as not positive as
// 0.001; it notes both beside the bar, whose input stays as entered, and the
// file keeps what it took.
TEST(CheckValues, CompressionFlangeEffectiveLengthIsRaisedAndNotedBesideTheBar) {
    Make_Beam({4.0});
    Reset_Component_Settings();
    ComponentSettings& c = Component_Settings();
    c.flange_buckling_check = 1;
    c.part_width = {4, 10, 10};
    c.part_height = {30, 4, 4};
    TimberElement& e = *Bar_At_Index(0)->element;
    e.compression_flange = 1;
    e.lef = 0.05;
    e.kcrit_formula = 0;
    e.kc = {0, -1, 0};
    SectionCheckParams item;
    int ok = 0;
    std::array<double, 2> values{};
    ASSERT_EQ(Fill_Part_Design_Record(1, 0, &e, item, ok, values), 1);
    EXPECT_EQ(e.lef, 0.05);
    EXPECT_EQ(e.kc[1], -1);
    EXPECT_EQ(e.checked.lef, 0.1);
    EXPECT_EQ(e.checked.kc[1], 0.001);
    EXPECT_EQ(Element_Stability_Values(e).lef, 0.1);
    EXPECT_EQ(Element_Stability_Values(e).kc[1], 0.001);
    EXPECT_EQ(item.k_c_y, 0.001);
    EXPECT_EQ(values[0], 10);
    EXPECT_EQ(values[1], 4);
    EXPECT_EQ(Fill_Part_Design_Record(1, 0, nullptr, item, ok, values), 0);
    EXPECT_EQ(ok, 1);
    Reset_Bar_List();
}

// A built-up part's bending strength under DIN 1052 with its k_h option on:
// glulam of the DIN and of the EN 14080 classes takes k_h = min((600/h)^0.14,
// 1.1) of the part's own depth (300 mm: 1.1, 500 mm: 1.02585 by hand), noted
// for the print beside the part, whose own setting stays; solid timber none.
TEST(CheckValues, BuiltUpGlulamPartTakesTheSizeFactorOfItsDepth) {
    Make_Beam({4.0});
    struct Case {
        int type;
        double h_cm, kh;
    } cases[] = {{3, 30, 1.1}, {2, 30, 1.1}, {2, 50, 1.02585}, {0, 30, 1.0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.type << " " << k.h_cm);
        Reset_Component_Settings();
        ComponentSettings& c = Component_Settings();
        c.Design_Norm = NORM_DIN1052;
        c.material_type = {k.type, 0, 0};
        c.part[0].kh_option = 1;
        c.part[0].kh = 1.0;
        c.part[0].fm_k = 24000;
        c.part_height = {k.h_cm, 4, 4};
        Reset_Checked_Part_Factors();
        SectionCheckParams item;
        int ok = 0;
        std::array<double, 2> values{};
        ASSERT_EQ(Fill_Part_Design_Record(0, 0, Bar_At_Index(0)->element.get(), item, ok, values), 1);
        EXPECT_NEAR(item.f_m_y_k, 24 * k.kh, 0.001);
        EXPECT_EQ(c.part[0].kh, 1.0);
        EXPECT_NEAR(Part_Kh_Taken(0), k.kh, 0.0001);
    }
    Reset_Bar_List();
}

// A beam on two supports with an overhang (5.0 m + 1.5 m): the overhang's
// span ends at the free end, so it is checked against the cantilever limits
// of the annex table (DIN EN 1995-1-1/NA, Table NA.13: w_inst l/150,
// w_fin l/100, w_net,fin l/150; spans l/300, l/200, l/300), whether or not
// its element carries the cantilever flag.
TEST(CheckValues, AnOverhangTakesTheCantileverLimitsOfTheAnnex) {
    Make_Beam({5.0, 1.5});
    Reset_Component_Settings();
    NadEC5Params annex;
    Nad_Init_EC5_Block(&annex);
    Design_EC5_Nad_Params = &annex;
    Bar_At_Index(0)->element->fixity[0] = FIXITY_RIGID;
    Bar_At_Index(1)->element->fixity[0] = FIXITY_RIGID;
    const double span[3] = {300, 200, 300}, cantilever[3] = {150, 100, 150};
    struct Case {
        int bar, flag;
        double l;
        const double* divisors;
    };
    for (const Case& k : {Case{1, 0, 1.5, cantilever}, Case{1, 1, 1.5, cantilever}, Case{0, 0, 5.0, span},
                          Case{0, 1, 5.0, cantilever}}) {
        SCOPED_TRACE(testing::Message() << "bar " << k.bar << " flag " << k.flag);
        BeamBar* bar = Bar_At_Index(k.bar);
        bar->element->cantilever = k.flag;
        DeflectionCheckParams item;
        ASSERT_TRUE(Deflection_Limit_Record(DEFL_MODE_RARE, bar, item));
        EXPECT_NEAR(item.l_1, k.l, 1e-12);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(item.div_1[i], k.divisors[i]) << i;
        EXPECT_EQ(Deflection_Is_Cantilever(bar), k.bar == 1 || k.flag == 1);
        // The limit of the rare combination: 1.5 m / 150 = 10 mm on the overhang.
        DeflectionCheckResult r;
        const std::array<double, 2> w{0.0, 5.0};
        ASSERT_NE(Check_Deflection_Limit(w, item, &r), 0);
        EXPECT_NEAR(r.w_lim_2, 1000 * k.l / k.divisors[0], 1e-9);
        bar->element->cantilever = 0;
    }
    // The annex's limits are read, not copied into the settings: limits of
    // the settings that are not the annex's stay as they were, while the
    // record takes the annex's l/300, l/200, l/300 of the span.
    ComponentSettings& c = Component_Settings();
    ASSERT_EQ(c.Design_Norm, NORM_EC5);
    c.recommended_limits = 1;
    c.span_limits = {250, 250, 250};
    DeflectionCheckParams item;
    ASSERT_TRUE(Deflection_Limit_Record(DEFL_MODE_RARE, Bar_At_Index(0), item));
    EXPECT_EQ(item.div_2, (std::array<double, 3>{300, 200, 300}));
    EXPECT_EQ(c.span_limits, (std::array<double, 3>{250, 250, 250}));
    Design_EC5_Nad_Params = nullptr;
    Reset_Bar_List();
}
