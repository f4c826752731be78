// Overall section size, main-beam section height and component height,
// checked against sizes worked out by hand from the part dimensions.

#include "model/section_size.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "materials/clt.h"
#include "model/norm.h"
#include "model_fixture.h"

namespace {

struct Parts {
    std::array<double, 3> b, h;
};
// Flanges wider than the web.
constexpr Parts kWideFlanges{{12, 20, 16}, {30, 5, 7}};
// Flanges narrower than the web, the bottom one the wider.
constexpr Parts kNarrowFlanges{{12, 4, 6}, {30, 5, 7}};

void Set_Section(int kind, const Parts& p) {
    ComponentSettings& c = Component_Settings();
    c.section_kind = kind;
    c.part_width = p.b;
    c.part_height = p.h;
}

// A CLT floor, with the user's own product (1) or a catalogue product (0).
ComponentSettings& Set_Clt_Floor(int own_product) {
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_FLOOR;
    c.floor_kind = 0;
    c.user_clt_material = own_product;
    return c;
}

class SectionSizeTest : public ModelTest {};

TEST_F(SectionSizeTest, OverallSizeBySectionKind) {
    struct Case {
        int kind;
        Parts parts;
        double width, height;
    };
    const Case cases[] = {
        {0, kWideFlanges, 12, 30},           // b0 x h0
        {1, kWideFlanges, 12, 35},           // h0 + h1
        {2, kWideFlanges, 12, 42},           // h0 + h1 + h2
        {3, kWideFlanges, 20, 35},           // flange b1 wider than the web
        {3, kNarrowFlanges, 12, 35},         // web b0 wider than the flange
        {4, kWideFlanges, 52, 30},           // 12 + 2 x 20
        {5, kWideFlanges, 20, 42},           // top flange the wider
        {5, kNarrowFlanges, 6, 42},          // bottom flange the wider
        {6, kWideFlanges, 52, 30},           // 12 + 2 x max(20, 16)
        {6, kNarrowFlanges, 24, 30},         // 12 + 2 x max(4, 6)
        {7, kWideFlanges, 20, 42},           // b1
        {8, kWideFlanges, 44, 30},           // 2 x 12 + 20
        {9, kWideFlanges, 0, 0},
        {-1, kWideFlanges, 0, 0},
    };
    for (const Case& t : cases) {
        Set_Section(t.kind, t.parts);
        double width = -1, height = -1;
        Get_Section_Overall_Size(&width, &height);
        EXPECT_DOUBLE_EQ(width, t.width) << "kind " << t.kind;
        EXPECT_DOUBLE_EQ(height, t.height) << "kind " << t.kind;
    }
    // Either output may be left out.
    Set_Section(8, kWideFlanges);
    double width = -1, height = -1;
    Get_Section_Overall_Size(&width, nullptr);
    Get_Section_Overall_Size(nullptr, &height);
    Get_Section_Overall_Size(nullptr, nullptr);
    EXPECT_DOUBLE_EQ(width, 44);
    EXPECT_DOUBLE_EQ(height, 30);
}

TEST_F(SectionSizeTest, SegmentSectionHeightByMainBeamState) {
    Component_Settings().section_height = 30;
    struct Case {
        int state;
        double own, expected;
    };
    const Case cases[] = {
        {MAIN_BEAM_INTACT, 12, 30},   // the component's section
        {MAIN_BEAM_WEAKENED, 12, 12}, // the bar's own height
        {MAIN_BEAM_WEAKENED, -100, 0},// own height never set
        {MAIN_BEAM_MISSING, 12, 0},
        {-1, 12, 0},
        {3, 12, 0},
    };
    for (const Case& t : cases)
        EXPECT_DOUBLE_EQ(Get_Segment_Section_Height(t.state, t.own), t.expected) << "state " << t.state;

    Make_Beam({4.0});
    BeamBar* bar = Bar_List_State().Beam_Bar_List.front().get();
    bar->element->main_beam_state = MAIN_BEAM_WEAKENED;
    bar->element->own_height = 18;
    EXPECT_DOUBLE_EQ(Get_Segment_Section_Height(bar), 18);
    bar->element->main_beam_state = MAIN_BEAM_INTACT;
    EXPECT_DOUBLE_EQ(Get_Segment_Section_Height(bar), 30);
    bar->element.reset();
    EXPECT_DOUBLE_EQ(Get_Segment_Section_Height(bar), 0);
    EXPECT_DOUBLE_EQ(Get_Segment_Section_Height(nullptr), 0);
}

TEST_F(SectionSizeTest, ComponentHeightByVariantAndFloorKind) {
    ComponentSettings& c = Component_Settings();
    c.section_height = 24;
    Set_Section(5, kWideFlanges);  // overall height 42
    struct Case {
        int variant, floor_kind;
        double expected;
    };
    const Case cases[] = {
        {VARIANT_REINFORCED_BEAM, 0, 24},
        {VARIANT_BUILT_UP, 0, 42},
        {VARIANT_FLOOR, -1, 24},  // solid timber joists
        {VARIANT_FLOOR, 2, 24},   // joist floor
        {VARIANT_FLOOR, 1, 0},
        {VARIANT_FLOOR, 3, 0},
    };
    for (const Case& t : cases) {
        c.Component_Variant = t.variant;
        c.floor_kind = t.floor_kind;
        EXPECT_DOUBLE_EQ(Get_Component_Height(), t.expected) << t.variant << " " << t.floor_kind;
    }
}

TEST_F(SectionSizeTest, CltFloorHeightIsTheCatalogueProductsThickness) {
    ComponentSettings& c = Set_Clt_Floor(0);
    struct Case {
        int manufacturer, product;
        double expected;  // mm
    };
    const Case cases[] = {
        {2, 0, 80},    // "80/3s": 30 + 20 + 30
        {6, 23, 180},  // "KLH 7ss 180 DL": 30 + 30 + 20 + 20 + 20 + 30 + 30
        {2, 1, 0},     // build-up not shipped
        {24, 0, 0},    // no such manufacturer
        {-1, 0, 0},
        {2, 99, 0},    // no such product
    };
    for (const Case& t : cases) {
        c.floor_ints = {t.manufacturer, t.product};
        EXPECT_DOUBLE_EQ(Get_Component_Height(), t.expected) << t.manufacturer << "/" << t.product;
    }
}

TEST_F(SectionSizeTest, CltFloorHeightOfTheUsersOwnProductWithFreshLayerPositions) {
    ComponentSettings& c = Set_Clt_Floor(1);
    c.floor_ints = {2, 0};  // a catalogue choice left over: the own product wins
    CltProduct& p = c.clt;
    p.layer_count = 3;
    const std::array<double, 3> thickness{40, 20, 40};
    for (std::size_t i = 0; i < 3; ++i) {
        p.layers[i].thickness = thickness[i];
        p.layers[i].direction = i == 1 ? 1 : 0;
        p.layers[i].e0_mean = 11000000;
        p.layers[i].z = 999;  // stale
    }
    EXPECT_DOUBLE_EQ(Get_Component_Height(), 100);
    // Symmetric build-up: the centroid lies at mid-depth, 50 mm below the top;
    // the outer layers' centres lie 20 mm and 80 mm below it.
    EXPECT_DOUBLE_EQ(p.layers[0].z, 30);
    EXPECT_DOUBLE_EQ(p.layers[1].z, 0);
    EXPECT_DOUBLE_EQ(p.layers[2].z, -30);
}

}  // namespace
