#include "checks/check_values.h"

#include <gtest/gtest.h>

#include "check_fixtures.h"
#include "model/norm.h"
#include "model/settings.h"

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
    int ok = 0;
    std::array<double, 2> values{};
    EXPECT_EQ(Get_Deflection_Check_Values(DEFL_MODE_RARE, 1, bar, 5.0, item, ok, values), 1);
    EXPECT_EQ(ok, 1);
    int free_end = 0;
    const double span = Get_Span_Length(bar, &free_end);  // between the supports of the beam
    EXPECT_GT(span, 0.0);
    EXPECT_DOUBLE_EQ(item.l_1, span);
    EXPECT_DOUBLE_EQ(item.l_2, span);
    EXPECT_EQ(item.flags, DEFL_MODE_RARE | DEFL_SECOND_ONLY);
    EXPECT_EQ(values[0], Component_Settings().section_width);
    bar->element->ref_length = 7.5;
    EXPECT_EQ(Get_Deflection_Check_Values(DEFL_MODE_RARE, 0, bar, 5.0, item, ok, values), 0);
    EXPECT_DOUBLE_EQ(item.l_1, 7.5);
    EXPECT_EQ(Get_Deflection_Check_Values(0, 1, nullptr, 0, item, ok, values), 0);
    Reset_Bar_List();
}

TEST(CheckValues, CompressionFlangeEffectiveLengthIsRaisedAndStored) {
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
    ASSERT_EQ(Get_Element_Material_Values(1, 0, &e, item, ok, values), 1);
    EXPECT_EQ(e.lef, 0.1);
    EXPECT_EQ(e.kc[1], 0.001);
    EXPECT_EQ(item.k_c_y, 0.001);
    EXPECT_EQ(values[0], 10);
    EXPECT_EQ(values[1], 4);
    EXPECT_EQ(Get_Element_Material_Values(1, 0, nullptr, item, ok, values), 0);
    EXPECT_EQ(ok, 1);
    Reset_Bar_List();
}
