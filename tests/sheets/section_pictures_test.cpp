// The section pictures of the segment sheet: what is drawn where, counted
// from the pictures' records, and a PNG of each to look at.

#include "sheets/section_pictures.h"

#include "materials/clt.h"
#include "materials/fastener_catalogue.h"
#include "sheetdata/section_values.h"
#include "sheets_fixture.h"

namespace {

class SectionPictureTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        Init_Dowel_Bolt_Diameters();
        Reset_Segment_Sheet_Values();
    }
    // Draws into a box of the segment sheet's size and writes the screen.
    void Draw(void (*picture)(int, int, int, int), const std::string& png) {
        Reset_Screen();
        picture(X1, Y1, X2, Y2);
        Screen_Write_Png(Shot(png).c_str());
        EXPECT_TRUE(Shot_Written(png));
    }
    static constexpr int X1 = 20, Y1 = 20, X2 = 310, Y2 = 387;
    // A reinforced beam 10 cm wide and high with timber 20 × 4 cm on the left
    // and a plate 20 × 1 cm on the right; nails d = 4 mm, l = 60 mm.
    static SegmentSheetValues& Beam_With_Nails(int rows, double a, int side_mode) {
        ComponentSettings& c = Component_Settings();
        c.Component_Variant = VARIANT_REINFORCED_BEAM;
        c.section_width = 10;
        c.section_height = 10;
        SegmentSheetValues& w = Segment_Sheet_Values();
        TimberElement& e = w.element;
        w.main_height = 100;
        e.left.kind = REINF_TIMBER;
        w.left_h = 200;
        w.left_b = 40;
        e.right.kind = REINF_PLATE;
        w.right_h = 200;
        w.right_b = 10;
        w.list_position = Fastener_List_Position_Of(kFastenerNail);
        w.loaded_kind_unshowable = false;
        e.fastener_kind = kFastenerNail;
        e.d = 4;
        e.l = 60;
        e.dk = 8;
        e.rows = rows;
        e.a2 = a;
        e.layout_int = side_mode;
        return w;
    }
};

TEST_F(SectionPictureTest, ReinforcedBeamWithNails) {
    Beam_With_Nails(2, 100, 0);
    Draw(Draw_Bar_Section_Picture, "picture_beam_nails.png");
    const PictureSummary& p = Last_Picture_Summary();
    // W = 10 + 4 + 1 cm, H = 20 cm: the height governs the scale.
    EXPECT_DOUBLE_EQ(p.scale, std::min((290.0 - 30) / 15, (367.0 - 30) / 20));
    EXPECT_EQ(p.parts.size(), 3u);  // beam, timber, plate
    // Alternating: one nail per row, the first row from the right.
    ASSERT_EQ(p.fasteners.size(), 2u);
    EXPECT_EQ(p.red_fasteners, 0);
    const int centre_y = (Y1 + Y2) / 2;
    EXPECT_NEAR((p.fasteners[0].y1 + p.fasteners[0].y2) / 2.0, centre_y - 5 * p.scale, 2);
    EXPECT_NEAR((p.fasteners[1].y1 + p.fasteners[1].y2) / 2.0, centre_y + 5 * p.scale, 2);
    EXPECT_GT(p.fasteners[0].x1, (X1 + X2) / 2);  // right side
    EXPECT_LT(p.fasteners[1].x1, (X1 + X2) / 2);  // left side
    // From both sides: two per row.
    Beam_With_Nails(2, 100, 1);
    Draw(Draw_Bar_Section_Picture, "picture_beam_nails_both.png");
    EXPECT_EQ(Last_Picture_Summary().fasteners.size(), 4u);
    // Rows 2 mm inside the reinforcements' edges are too close.
    Beam_With_Nails(2, 196, 1);
    Draw(Draw_Bar_Section_Picture, "picture_beam_nails_edge.png");
    EXPECT_EQ(Last_Picture_Summary().red_fasteners, 4);
}

TEST_F(SectionPictureTest, FailedMainBeamAndBolts) {
    SegmentSheetValues& w = Beam_With_Nails(1, 0, 0);
    w.main_height = 0;
    Draw(Draw_Bar_Section_Picture, "picture_beam_missing.png");
    EXPECT_EQ(Last_Picture_Summary().parts.size(), 2u);
    EXPECT_TRUE(Last_Picture_Summary().fasteners.empty());
    // A bolt passes from the left outer face to the right outer face.
    w.main_height = 100;
    w.list_position = Fastener_List_Position_Of(kFastenerBolt);
    w.element.fastener_kind = kFastenerBolt;
    w.element.bolt_diameter_index = 3;
    Draw(Draw_Bar_Section_Picture, "picture_beam_bolt.png");
    const PictureSummary& p = Last_Picture_Summary();
    ASSERT_EQ(p.fasteners.size(), 1u);
    const int half_width = static_cast<int>(15 * p.scale / 2);
    EXPECT_NEAR(p.fasteners[0].x1, (X1 + X2) / 2 - half_width, 1);
    EXPECT_NEAR(p.fasteners[0].x2, (X1 + X2) / 2 + half_width, 1);
}

// Pixels of one RGB colour in a rectangle of the screen (inclusive).
int Count_Screen_Colour(int rgb, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += Screen_Pixel(x, y) == rgb;
    return n;
}

// The main beam: yellow, then white on every other pixel (the half-tone
// 0x5555/0xAAAA: x + y odd), then the brown hatch on the diagonals x ≡ y
// (mod 8), which never meet a white pixel: 1/2 white, 1/8 brown, 3/8 yellow.
TEST_F(SectionPictureTest, MainBeamHatchedOverAWhiteHalfTone) {
    SegmentSheetValues& w = Beam_With_Nails(1, 0, 0);
    w.list_position = Fastener_List_Position_Of(kFastenerNone);
    w.element.fastener_kind = kFastenerNone;
    Draw(Draw_Bar_Section_Picture, "picture_beam_hatch.png");
    const PictureSummary& p = Last_Picture_Summary();
    ASSERT_EQ(p.parts.size(), 3u);
    const PictureRect& beam = p.parts[0];
    const int x1 = beam.x1 + 1, y1 = beam.y1 + 1, x2 = beam.x2 - 1, y2 = beam.y2 - 1;
    const double area = double(x2 - x1 + 1) * (y2 - y1 + 1);
    ASSERT_GT(area, 10000);
    const int yellow = Count_Screen_Colour(0xFFFF00, x1, y1, x2, y2), white = Count_Screen_Colour(0xFFFFFF, x1, y1, x2, y2),
              brown = Count_Screen_Colour(0xC0A080, x1, y1, x2, y2);
    EXPECT_EQ(yellow + white + brown, area);
    EXPECT_NEAR(white / area, 0.5, 0.005);
    EXPECT_NEAR(brown / area, 0.125, 0.005);
    EXPECT_NEAR(yellow / area, 0.375, 0.005);
    EXPECT_EQ(Screen_Pixel(x1 + 1, y1), 0xFFFFFF);  // x + y odd at the corner's neighbour
    // The gold timber reinforcement is not hatched.
    const PictureRect& timber = p.parts[1];
    EXPECT_EQ(Count_Screen_Colour(0xFFFFFF, timber.x1 + 1, timber.y1 + 1, timber.x2 - 1, timber.y2 - 1), 0);
}

// A ring connector with a bolt between a timber reinforcement (left) and a
// steel plate (right): at the timber joint the body shows in both parts
// (black above and white below in the timber, the reverse in the beam); at
// the plate only its half in the beam. w = s·dc/20, depth h = s·he/10 pixels.
TEST_F(SectionPictureTest, ConnectorBodyInTimberReinforcementOnly) {
    SegmentSheetValues& w = Beam_With_Nails(1, 0, 0);
    w.right_b = 40;  // a plate wide enough to hold a body, were one drawn
    TimberElement& e = w.element;
    w.list_position = Fastener_List_Position_Of(kFastenerRingA1);
    e.fastener_kind = kFastenerRingA1;
    // A split ring A1 of DIN EN 912, d_c = 65 mm, h_c = 30 mm, half of it in each part.
    ConnectorTable& rings = Fastener_Tables.a1;
    rings.count = 1;
    rings.loaded = true;
    rings.entries[0].dc = 65;
    rings.entries[0].hc = 30;
    rings.entries[0].he = 15;
    e.type_index = 0;
    e.d = 65;
    const double he = 15;
    Draw(Draw_Bar_Section_Picture, "picture_beam_connector.png");
    Reset_Fastener_Tables();
    Init_Dowel_Bolt_Diameters();
    const PictureSummary& p = Last_Picture_Summary();
    // W = 4 + 10 + 4 cm, H = 20 cm.
    const double s = std::min((290.0 - 30) / 18, (367.0 - 30) / 20);
    ASSERT_DOUBLE_EQ(p.scale, s);
    const int cx = (X1 + X2) / 2, y = (Y1 + Y2) / 2;
    const int xl = static_cast<int>(cx + s * (4 - 9)), xr = static_cast<int>(cx + s * (14 - 9));
    const int bw = static_cast<int>(s * e.d / 20), h = static_cast<int>(s * he / 10);
    ASSERT_GT(bw, 3);
    ASSERT_GT(h, 3);
    const int quadrant = (h - 1) * (bw - 1);
    const int black = 0x000000, white = 0xFFFFFF;
    // Left joint: timber side, then beam side.
    EXPECT_EQ(Count_Screen_Colour(black, xl - h + 1, y - bw + 1, xl - 1, y - 1), quadrant);
    EXPECT_EQ(Count_Screen_Colour(white, xl - h + 1, y + 1, xl - 1, y + bw - 1), quadrant);
    EXPECT_EQ(Count_Screen_Colour(white, xl + 1, y - bw + 1, xl + h - 1, y - 1), quadrant);
    EXPECT_EQ(Count_Screen_Colour(black, xl + 1, y + 1, xl + h - 1, y + bw - 1), quadrant);
    // Right joint: the beam's half only; the plate keeps its steel.
    EXPECT_EQ(Count_Screen_Colour(black, xr - h + 1, y - bw + 1, xr - 1, y - 1), quadrant);
    EXPECT_EQ(Count_Screen_Colour(white, xr - h + 1, y + 1, xr - 1, y + bw - 1), quadrant);
    EXPECT_EQ(Count_Screen_Colour(black, xr + 1, y - bw, xr + h, y + bw), 0);
    EXPECT_EQ(Count_Screen_Colour(white, xr + 1, y - bw, xr + h, y + bw), 0);
    EXPECT_GT(Count_Screen_Colour(0x60A0C0, xr + 1, y - bw, xr + h, y + bw), 0);
    EXPECT_EQ(p.connector_bodies, 2);
}

// A T-section of kind 3: the flange gold over its width, the web below it;
// without a connection only the parts; a kind outside 0 … 8 draws nothing.
TEST_F(SectionPictureTest, BuiltUpSectionParts) {
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_BUILT_UP;
    c.section_kind = 3;
    c.part_width = {8, 40, 0};
    c.part_effective_width = {8, 30, 0};
    c.part_height = {30, 6, 0};
    Calc_Section_Values();
    SegmentSheetValues& w = Segment_Sheet_Values();
    w.element.doubling = 3;
    w.list_position = Fastener_List_Position_Of(kFastenerNone);
    w.element.fastener_kind = kFastenerNone;
    Draw(Draw_Jointed_Section_Picture, "picture_built_up_t.png");
    const PictureSummary& p = Last_Picture_Summary();
    ASSERT_EQ(p.parts.size(), 2u);
    EXPECT_TRUE(p.fasteners.empty());
    // The flange is 40 cm wide, the web 8 cm, both centred.
    EXPECT_NEAR(p.parts[0].x2 - p.parts[0].x1, 40 * p.scale, 2);
    EXPECT_NEAR(p.parts[1].x2 - p.parts[1].x1, 8 * p.scale, 2);
    EXPECT_NEAR(p.parts[1].y1, p.parts[0].y2, 1);
    // Bolts across the joint: rows are drawn.
    w.list_position = Fastener_List_Position_Of(kFastenerBolt);
    w.element.fastener_kind = kFastenerBolt;
    w.element.d = 12;
    w.element.l = 300;
    w.element.rows = 1;
    Draw(Draw_Jointed_Section_Picture, "picture_built_up_bolts.png");
    EXPECT_FALSE(Last_Picture_Summary().fasteners.empty());
    w.element.doubling = 9;
    Draw(Draw_Jointed_Section_Picture, "picture_built_up_none.png");
    EXPECT_TRUE(Last_Picture_Summary().parts.empty());
}

// The elevation: two rows of nails alternating over four positions; the
// left side shows one row at each position and the right the other.
TEST_F(SectionPictureTest, FastenerLayoutAlternates) {
    SegmentSheetValues& w = Beam_With_Nails(2, 60, 0);
    w.count = 4;
    for (std::size_t k = 0; k < 4; ++k) w.free_positions[k] = 0.5 + k;
    Draw([](int x1, int y1, int x2, int y2) { Draw_Fastener_Layout(x1, y1, x2, y2, 1, 4.0); }, "picture_layout_left.png");
    const auto left = Last_Picture_Summary().fasteners;
    Draw([](int x1, int y1, int x2, int y2) { Draw_Fastener_Layout(x1, y1, x2, y2, 0, 4.0); }, "picture_layout_right.png");
    const auto right = Last_Picture_Summary().fasteners;
    ASSERT_EQ(left.size(), 4u);
    ASSERT_EQ(right.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(left[k].x1, right[k].x1);   // the same position
        EXPECT_NE(left[k].y1, right[k].y1);   // the other row
        if (k > 0) {
            EXPECT_NE(left[k].y1, left[k - 1].y1);
        }
    }
    // The position at 0.5 m of 4 m lies an eighth into the box.
    EXPECT_NEAR(left[0].x1 + 1, X1 + (X2 - X1) / 8, 1);
    w.count = 0;
    Draw([](int x1, int y1, int x2, int y2) { Draw_Fastener_Layout(x1, y1, x2, y2, 1, 4.0); }, "picture_layout_empty.png");
    EXPECT_TRUE(Last_Picture_Summary().fasteners.empty());
}

// A CLT floor: the section and its transverse layers.
TEST_F(SectionPictureTest, FloorSections) {
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_FLOOR;
    c.floor_kind = 0;
    c.section_width = 100;
    c.user_clt_material = 1;
    c.clt = CltProduct{};
    c.clt.layer_count = 5;
    for (std::size_t k = 0; k < 5; ++k) {
        c.clt.layers[k].thickness = 30;
        c.clt.layers[k].direction = k % 2 == 1 ? 1 : 0;
    }
    c.section_height = 15;
    Draw(Draw_Floor_Section_Picture, "picture_floor_clt.png");
    EXPECT_EQ(Last_Picture_Summary().parts.size(), 3u);  // the section and two cross layers
    // A joist floor: the joist and its sheathing on top.
    c.floor_kind = 2;
    c.material_type[0] = 0;
    c.section_width = 8;
    c.section_height = 24;
    c.sheathing_thickness = 22;
    c.joist_spacing = 0.625;
    Draw(Draw_Floor_Section_Picture, "picture_floor_joists.png");
    const PictureSummary& p = Last_Picture_Summary();
    ASSERT_EQ(p.parts.size(), 2u);
    EXPECT_NEAR(p.parts[1].x2 - p.parts[1].x1, 62.5 * p.scale, 2);  // the sheathing over the axis spacing
}

}  // namespace
