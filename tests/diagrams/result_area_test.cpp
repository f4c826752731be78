// What a person sees: the load-case view and the beam drawings of a
// two-span beam with a timber reinforcement on the left of the first span
// and a steel plate on the right of the second, laid out and drawn as the
// main window draws its areas, written as PNG pictures.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "diagram_frame_fixture.h"
#include "diagrams/bar_diagrams.h"
#include "diagrams/beam_drawings.h"
#include "model/norm.h"
#include "model/settings.h"

namespace result_area_tests {

constexpr double q = 10.0;

// Lays the menu out from its availability callbacks and draws every band
// with a frame, from the top of the rectangle; answers the content length.
int Draw_Menu(ResultMenu& m, int x1, int y1, int x2, int y2) {
    int pos = 6;
    for (auto& i : m.items) {
        if (i.state == 0) continue;
        i.size = i.size_fct ? i.size_fct() : i.size;
        i.top = pos;
        i.bottom = pos + i.size;
        if (i.size > 0) pos = i.bottom + 6;
    }
    pxView(x1, y1, x2, y2);
    pxFgc(WHITE_CI);
    pxRect(x1, y1, x2, y2);
    for (auto& i : m.items) {
        if (i.state == 0 || i.size <= 0) continue;
        const int top = y1 + i.top, bottom = y1 + i.bottom;
        pxFgc(BLACK_CI);
        pxSLn(1);
        pxLine(x1 + 6, top, x2 - 6, top);
        pxLine(x1 + 6, bottom, x2 - 6, bottom);
        pxSLn(0);
        if (i.draw) i.draw(x1 + 6, top, x2 - 6, bottom);
    }
    return pos;
}

class ReinforcedBeamPicture : public DiagramTest {
protected:
    Lastfall* lc = nullptr;
    void SetUp() override {
        DiagramTest::SetUp();
        Make_Beam({3.0, 3.0});
        TimberElement& a = El(0);
        a.left.kind = REINF_TIMBER;
        a.left.h = 20;
        a.left.b = 6;
        TimberElement& b = El(1);
        b.right.kind = REINF_PLATE;
        b.right.h = 16;
        b.right.b = 1;
        for (TimberElement* e : {&a, &b}) {
            e->fastener_kind = 0;
            e->d = 4;
            e->rows = 2;
            e->a2 = 40;
            e->positions = {0.25, 0.75, 1.25, 1.75, 2.25, 2.75};
        }
        lc = Add_Case(1, 1);
        Uniform(lc, 0, 2, q);
        ASSERT_EQ(Run_Calculation(), 1);
        Setup_Result_Menus();
        Select_View(VIEW_LOAD_CASE, Slot(lc));
    }
    static std::string Png(const char* name) {
        return (std::filesystem::path(::testing::TempDir()) / name).string();
    }
};

TEST_F(ReinforcedBeamPicture, LoadCaseViewShowsSupportAndFastenerBarsAndCurves) {
    ASSERT_TRUE(Is_Result_Available(1));
    ASSERT_TRUE(Is_Result_Available(2));
    ResultMenu& m = Result_Menu(MENU_LOAD_CASE);
    Draw_Menu(m, 0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    const std::string png = Png("load_case_view.png");
    ASSERT_NE(Screen_Write_Png(png.c_str()), 0);
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
    // Every item of a present part has a band: 12 of 13 (the load graphic
    // belongs to the window).
    int shown = 0;
    for (const auto& i : m.items) shown += i.size > 0;
    EXPECT_EQ(shown, 12);
    // The support forces add up to the load on the beam.
    const auto& texts = Diagram_Trace().texts;
    bool found = false;
    char expected[64];
    std::snprintf(expected, sizeof expected, "P = %.2lf)", -q * 6);
    for (const auto& t : texts)
        if (t.rfind("LAGERKR\x8E" "FTE (\xB2", 0) == 0) {
            found = true;
            EXPECT_NE(t.find(expected), std::string::npos) << t;
        }
    EXPECT_TRUE(found);
    // Fastener forces left: one bar per fastener of the first span, two decimals.
    const BarDiagram& left = Force_Bar_Record(BARS_FORCE_LEFT);
    EXPECT_EQ(left.decimals, 2);
    EXPECT_GT(left.point_count, 0);
    // Moment frames of main beam and reinforcements share one range.
    std::vector<std::pair<float, float>> moment_ranges;
    for (std::size_t k = 0; k < Diagram_Trace().plots.size(); ++k)
        if (Diagram_Trace().plots[k].flags == (33 | 0x1000000)) moment_ranges.push_back({Diagram_Trace().plots[k].vmin, Diagram_Trace().plots[k].vmax});
    ASSERT_GE(moment_ranges.size(), 6u);
    // Items 4 to 6 are the three moments (after deflection): the same range.
    EXPECT_EQ(moment_ranges[1], moment_ranges[2]);
    EXPECT_EQ(moment_ranges[2], moment_ranges[3]);
}

// The bars of a load case carry the sum of their values in the title; those
// of an action are envelopes, titled "Extr." without a sum. The items of the
// load case carry no title of their own, those of the action the one drawn.
TEST_F(ReinforcedBeamPicture, BarTitlesOfTheLoadCaseAndOfTheAction) {
    const std::string support = "LAGERKR\x8E" "FTE", forces = "VERBINDUNGSMITTELKR\x8E" "FTE (Verst\x84rkung ";
    const struct {
        int kind, menu;
        std::vector<std::string> titles;  // the starts of the bar diagrams' titles
    } views[] = {{VIEW_LOAD_CASE, MENU_LOAD_CASE, {support + " (\xB2P = ", forces + "links, \xB2P = ", forces + "rechts, \xB2P = "}},
                 {VIEW_ACTION, MENU_ACTION, {"Extr. " + support, "Extr. " + forces + "links)", "Extr. " + forces + "rechts)"}}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.menu);
        Select_View(v.kind, v.kind == VIEW_ACTION ? 0 : Slot(lc));
        Diagram_Trace().texts.clear();
        ResultMenu& m = Result_Menu(v.menu);
        Draw_Menu(m, 0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
        std::vector<std::string> drawn;
        for (const auto& t : Diagram_Trace().texts)
            if (t.find(support) != std::string::npos || t.find(forces) != std::string::npos) drawn.push_back(t);
        ASSERT_EQ(drawn.size(), 3u);
        for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(drawn[k].rfind(v.titles[k], 0), 0u) << drawn[k];
        // Items 2, 10 and 12: support forces and the fastener forces left and right.
        const std::size_t items[3] = {1, 9, 11};
        for (std::size_t k = 0; k < 3; ++k) {
            const char* title = m.items[items[k]].title;
            if (v.kind == VIEW_ACTION) {
                ASSERT_NE(title, nullptr);
                EXPECT_EQ(std::string(title), v.titles[k]);
            } else {
                EXPECT_EQ(title, nullptr);
            }
        }
    }
}

TEST_F(ReinforcedBeamPicture, BeamDrawingsShowReinforcementsAndFasteners) {
    Component_Settings().Component_Variant = 0;
    Setup_Result_Menus();
    ResultMenu* m = Current_Graphics_Menu();
    ASSERT_EQ(m, &Result_Menu(MENU_SECTION_BEAM));
    // Drawn once to know the band, then laid out again.
    Draw_Menu(*m, 0, 0, NPIXEL_X - 1, 400);
    Draw_Menu(*m, 0, 0, NPIXEL_X - 1, 400);
    const std::string png = Png("beam_drawings.png");
    ASSERT_NE(Screen_Write_Png(png.c_str()), 0);
    EXPECT_EQ(m->items[1].size, Diagram_Length_To_Pixels(Component_Settings().section_height * 0.01) + 60);
    // The timber reinforcement's colour in the rear view, the steel's in the front view.
    auto count = [](int y1, int y2, int rgb) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = 0; x < NPIXEL_X; ++x) n += Screen_Pixel(x, y) == rgb;
        return n;
    };
    EXPECT_GT(count(m->items[1].top, m->items[1].bottom, 0xC0A080), 100);
    EXPECT_EQ(count(m->items[1].top, m->items[1].bottom, 0x60A0C0), 0);
    EXPECT_GT(count(m->items[2].top, m->items[2].bottom, 0x60A0C0), 100);
    EXPECT_EQ(count(m->items[2].top, m->items[2].bottom, 0xC0A080), 0);
}

TEST(BeamDrawings, NailsAlternateBetweenTheViews) {
    // A single row: every nail in the front view, none in the rear view.
    for (int p = 0; p < 5; ++p) EXPECT_TRUE(Fastener_In_Front_View(p, 0, 1));
    // Two rows: a chequer over positions and rows.
    EXPECT_TRUE(Fastener_In_Front_View(0, 0, 2));
    EXPECT_FALSE(Fastener_In_Front_View(0, 1, 2));
    EXPECT_FALSE(Fastener_In_Front_View(1, 0, 2));
    EXPECT_TRUE(Fastener_In_Front_View(1, 1, 2));
}

}  // namespace result_area_tests
