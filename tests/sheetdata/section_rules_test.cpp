// Parts of the section kinds, part thickness, the admissible dimensions of
// LVL and beech products and k_m.

#include "sheetdata/section_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "materials/material_keys.h"
#include "model/settings.h"

namespace {

// The settings and the sheet copy view are global, so both are put back around each test. Clearing
// the view matters because a test stores the address of a local variable in it, which dangles once
// that test returns.
class SectionRulesTest : public ::testing::Test {
protected:
    void SetUp() override { Reset_Component_Settings(); }
    void TearDown() override {
        Reset_Component_Settings();
        Sheet_Copy_View() = {};
    }
};

TEST_F(SectionRulesTest, CountSectionParts) {
    // Indexed by section kind, so the loop bound of 8 and the nine entries must change together.
    const int expected[] = {1, 2, 3, 2, 2, 3, 3, 3, 3};
    for (int kind = 0; kind <= 8; ++kind) EXPECT_EQ(Count_Section_Parts(kind), expected[kind]) << kind;
    // Kinds outside 0 to 8 have no parts, on either side of the range.
    EXPECT_EQ(Count_Section_Parts(-1), 0);
    EXPECT_EQ(Count_Section_Parts(9), 0);
}

// Kinds 0, 1, 2, 3, 5, 7 stack their parts (thickness = height), 4, 6, 8 set
// them side by side (thickness = width); stored cm come back as mm.
TEST_F(SectionRulesTest, PartThicknessOfBuiltUpSections) {
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_BUILT_UP;
    c.part_width = {2.2, 12, 10};
    c.part_height = {30, 4, 6};
    c.material_type = {MT_OSB, MT_SOFTWOOD, MT_KERTO_Q};
    struct Case {
        int kind, part;
        double thickness, other;
        int flatwise;
        const char* label;
    };
    // For the panel materials the label shows the smaller dimension, and flatwise is 1 only if
    // that is also the thickness: part 2 of kind 6 is 100 mm thick, yet its label reads 60 mm,
    // hochkant. Softwood gets its thickness and no orientation. Kind 9 does not exist and gives
    // zero dimensions.
    const Case cases[] = {
        {0, 0, 300, 22, 0, "d = 22.0 mm (hochkant)"},  // OSB web standing on edge
        {4, 0, 22, 300, 1, "d = 22.0 mm (liegend)"},
        {3, 1, 40, 120, 1, "d = 40.0 mm"},             // softwood: no panel
        {8, 1, 120, 40, 1, "d = 120.0 mm"},
        {5, 2, 60, 100, 1, "d = 60.0 mm (liegend)"},   // Kerto-Q flange
        {6, 2, 100, 60, 0, "d = 60.0 mm (hochkant)"},
        {9, 0, 0, 0, 1, "d = 0.0 mm (liegend)"},
    };
    for (const Case& k : cases) {
        c.section_kind = k.kind;
        // Start values no case expects, so an output left unwritten fails the comparison.
        int flatwise = -1;
        std::string label;
        double other = -1;
        EXPECT_NEAR(Get_Part_Thickness(0, k.part, &flatwise, &label, &other), k.thickness, 1e-9) << k.kind;
        EXPECT_NEAR(other, k.other, 1e-9) << k.kind;
        EXPECT_EQ(flatwise, k.flatwise) << k.kind;
        EXPECT_EQ(label, k.label) << k.kind;
    }

    // The sheet's working copy is in mm and knows panels by list position.
    ComponentSettings sheet = c;
    sheet.section_kind = 0;
    sheet.part_width = {22, 0, 0};
    sheet.part_height = {300, 0, 0};
    // The list position decides here, not the material type: the copy still holds MT_OSB for part
    // 0, but position 1 is no panel, so the label has no orientation and shows 300 instead of 22.
    Sheet_Copy_View() = {&sheet, [](int) { return 1; }};  // "Laubholz"
    std::string label;
    EXPECT_EQ(Get_Part_Thickness(1, 0, nullptr, &label, nullptr), 300);
    EXPECT_EQ(label, "d = 300.0 mm");

    // Variants 0 and 2 give the stored section height, without label.
    c.Component_Variant = VARIANT_REINFORCED_BEAM;
    c.section_height = 24;
    // The height comes back as stored, 24 and not 240. The label still holds the text from the
    // call before, so the next check shows that it is emptied.
    EXPECT_EQ(Get_Part_Thickness(0, 0, nullptr, &label, nullptr), 24);
    EXPECT_EQ(label, "");
    c.Component_Variant = VARIANT_FLOOR;
    c.floor_kind = 2;
    double other = 0;
    EXPECT_EQ(Get_Part_Thickness(0, 0, nullptr, nullptr, &other), 24);
    EXPECT_EQ(other, c.section_width);
}

TEST_F(SectionRulesTest, AdmissibleDimensionsOfProducts) {
    struct Case {
        int type, grade, mode;
        double b, h;
        int ok;
        const char* text;
    };
    // Mode 4 tests h as the thickness, mode 5 tests b as the thickness and h as the depth. Beech
    // plates in mode 4 need one exact thickness with a small tolerance: against 40 mm, 40.05
    // passes and 40.2 does not.
    const Case cases[] = {
        {MT_KERTO_Q, 1, 4, 100, 70, 0, "ACHTUNG! d = 70 mm > 69 mm"},
        {MT_KERTO_Q, 1, 4, 100, 69, 1, "h = 69 mm"},
        {MT_KERTO_Q, 0, 5, 20, 300, 0, "ACHTUNG! b = 20 mm < 21 mm"},
        {MT_KERTO_Q, 3, 4, 100, 1, 0, "ACHTUNG! d = 1 mm > 0 mm"},
        {MT_KERTO_S, 0, 4, 100, 80, 0, "ACHTUNG! d = 80 mm > 75 mm"},
        {MT_KERTO_S, 0, 5, 21, 300, 1, "h = 300 mm"},
        {MT_STEICO_LVL, 1, 5, 25, 300, 0, "ACHTUNG! b = 25 mm > 24 mm"},
        {MT_STEICO_LVL, 2, 4, 100, 27, 1, "h = 27 mm"},
        {MT_STEICO_LVL_PART, 0, 4, 100, 300, 0, "ACHTUNG! d = 300 mm > 280 mm"},
        {MT_STEICO_LVL_PART, 0, 5, 100, 35, 0, "ACHTUNG! h = 35 mm < 39 mm"},
        {MT_BAUBUCHE_PLATE, 2, 4, 100, 40.05, 1, "h = 40 mm"},
        {MT_BAUBUCHE_PLATE, 2, 4, 100, 40.2, 0, "ACHTUNG! d muss 40 mm betragen"},
        {MT_BAUBUCHE_PLATE, 1, 4, 100, 40, 0, "ACHTUNG! d muss 60 mm betragen"},
        {MT_BAUBUCHE_PLATE, 0, 5, 40, 1200, 0, "ACHTUNG! h = 1200 mm > 1000 mm"},
        {MT_BAUBUCHE_PLATE, 1, 5, 60, 1200, 1, "h = 1200 mm"},
        {MT_SOFTWOOD, 0, 4, 1, 1, 1, "h = 1 mm"},
        {MT_KERTO_Q, 1, 6, 100, 500, 1, "h = 500 mm"},  // other loading modes pass
    };
    for (const Case& k : cases) {
        double h = k.h;
        std::string text;
        EXPECT_EQ(Check_Section_Dimensions(k.type, k.grade, k.mode, k.b, h, text), k.ok) << k.text;
        EXPECT_EQ(text, k.text);
    }
}

// Either side may be the long one, and the comparison is strict: 300 exceeds 4 · 60 = 240 and
// gives 1.0, but stays below 4 · 100 = 400 and gives 0.7.
TEST_F(SectionRulesTest, KmAuto) {
    EXPECT_EQ(Km_Auto(60, 300), 1.0);   // h > 4 b
    EXPECT_EQ(Km_Auto(100, 300), 0.7);
    EXPECT_EQ(Km_Auto(300, 60), 1.0);   // b > 4 h
    EXPECT_EQ(Km_Auto(75, 300), 0.7);   // h = 4 b exactly is no slender section
}

}  // namespace
