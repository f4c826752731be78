// The drawings of the beam in the graphics area: what each of them asks of
// the window, and the pieces they draw bar by bar.

#include <tuple>
#include <vector>

#include "diagram_frame_fixture.h"
#include "diagrams/beam_drawings.h"

namespace {

using DrawingCallback = void (*)(int, int, int, int);

struct DrawingCase {
    const char* name;
    DrawingCallback draw;
    int variant;
};

class BeamDrawingLine : public DiagramTest, public ::testing::WithParamInterface<DrawingCase> {};

// Every drawing ends with the system graphic's beam line 26 pixels above the
// band's bottom, mirrored (mode 1), with the span lengths on the line
// (style 98 = line 0x40 + lengths 0x02 + letters on the axis 0x20): the
// window draws it, so that the drawing shows the spans as the system
// graphic above it does.
TEST_P(BeamDrawingLine, EndsWithTheSystemGraphicsBeamLine) {
    Make_Beam({4.0, 2.5});
    Component_Settings().Component_Variant = GetParam().variant;
    std::vector<std::tuple<int, int, int>> calls;
    Diagram_Host_Hooks().draw_load_diagram = [&](int y, int mode, int style) { calls.emplace_back(y, mode, style); };
    GetParam().draw(10, 40, 810, 240);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_tuple(240 - 26, 1, 98));
    // Its title stands at the band's left end, 2 pixels above its bottom.
    ASSERT_FALSE(Diagram_Trace().texts.empty());
    EXPECT_EQ(Diagram_Trace().text_positions[0], (std::array<int, 2>{15, 238}));
}

INSTANTIATE_TEST_SUITE_P(Drawings, BeamDrawingLine,
                         ::testing::Values(DrawingCase{"Rear", Draw_Beam_Rear_View, 0},
                                           DrawingCase{"Front", Draw_Beam_Front_View, 0},
                                           DrawingCase{"BuiltUp", Draw_Built_Up_View, 1},
                                           DrawingCase{"Section", Draw_Beam_Section_View, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The graphics area lays a drawing out before it draws it: the height is
// the section's height at the scale of the system graphic's beam line
// (its drawing width over the beam's length), plus 60 pixels, whether or
// not a drawing was drawn before. A beam of 4 + 2.5 = 6.5 m on a drawing
// width of 650 pixels is 100 pixels per metre.
TEST_F(DiagramTest, SectionDrawingHeightBeforeAnyDrawing) {
    Make_Beam({4.0, 2.5});
    Bar_List_State().Drawing_Width = 650;
    struct Case {
        double height_cm;
        int pixels;
    };
    for (const Case c : {Case{30, 30 + 60}, Case{24.4, 24 + 60}, Case{0, 60}}) {
        Component_Settings().section_height = c.height_cm;
        EXPECT_EQ(Layout_Section_Drawing(), c.pixels) << c.height_cm;
    }
}

}  // namespace
