// The single views of the result area: the loads of the selected load case
// or action, one row per load target, under a heading naming it.

#include <gtest/gtest.h>

#include <string>

#include "calc/calc_driver.h"
#include "calc/calc_protocol.h"
#include "calc/result_views.h"
#include "report/print_list.h"
#include "solver/envelopes.h"
#include "solver/solver.h"
#include "loads/loadmodel.h"
#include "model/load_types.h"
#include "model/loads.h"
#include "model/scale_settings.h"
#include "model/timber_element.h"
#include "shell/display_copies.h"
#include "shell/load_layout.h"
#include "shell/main_areas.h"
#include "shell/setup.h"
#include "shell/system_graphic.h"
#include "window_fixture.h"

namespace load_views_tests {
namespace {

struct HeadingCase {
    const char* name;
    int action_number;  // 0: no action
    int id, number, kind;
    const char* load_case_name;
    std::string expected;
};
void PrintTo(const HeadingCase& c, std::ostream* os) { *os << c.name; }

class LoadCaseHeading : public testing::TestWithParam<HeadingCase> {};

TEST_P(LoadCaseHeading, NamesTheLoadCase) {
    const HeadingCase& c = GetParam();
    Einwirkung action;
    action.head.value = c.action_number;
    Lastfall lc;
    lc.head.id = c.id;
    lc.head.value = c.number;
    lc.head.type_word = c.kind;
    lc.head.name = c.load_case_name;
    lc.action = c.action_number ? &action : nullptr;
    EXPECT_EQ(Load_Case_Graphic_Heading(&lc), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoadCaseHeading,
    testing::Values(HeadingCase{"Named", 2, 3, 3, LF_ADDITIVE, "s", "EINWIRKUNG 2: Lastfall 3: s"},
                    HeadingCase{"Unnamed", 2, 3, 3, LF_ADDITIVE, "", "EINWIRKUNG 2: Lastfall 3"},
                    HeadingCase{"WithoutAction", 0, 4, 4, LF_ADDITIVE, "w", "Lastfall 4: w"},
                    // "ä" in code page 850 is 0x84.
                    HeadingCase{"PermanentSum", 1, 7, 7, LF_PERMANENT_SUM, "g", "EINWIRKUNG 1: Lastfall der st\x84ndigen Lasten"},
                    HeadingCase{"SpanPiece", 1, 5, 5, LF_SUB_LOAD_CASE, "Feld 2", "EINWIRKUNG 1: Lastfall 5 (Feld 2)"},
                    HeadingCase{"Imperfection", 1, IMPERFECTION_ID_BASE + 2, 0, LF_ADDITIVE, "", "Imperfektion 2"},
                    HeadingCase{"NamedImperfection", 1, IMPERFECTION_ID_BASE + 1, 0, LF_ADDITIVE, "e0", "Imperfektion 1: e0"}),
    [](const testing::TestParamInfo<HeadingCase>& i) { return std::string(i.param.name); });

TEST(ActionHeading, NamesTheActionOrTheImperfections) {
    Einwirkung a;
    a.head.value = 3;
    a.head.name = "Wind";
    EXPECT_EQ(Action_Graphic_Heading(&a), "EINWIRKUNG 3: Wind");
    a.flags = EINW_IMPERFECTIONS;
    EXPECT_EQ(Action_Graphic_Heading(&a), "IMPERFEKTIONEN");
    EXPECT_EQ(Action_Graphic_Heading(nullptr), "");
}

// The two-span example calculated: actions 1 (self weight 5.0 kN/m and
// roofing 2.0 kN/m in load case g), 2 (snow 1.78 kN/m) and 3 (wind), all on
// the main beam.
class LoadViews : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        open_example();
        install();
        ASSERT_EQ(Run_Calculation(), 1);
        Rebuild_Result_View_List();
    }
    void TearDown() override {
        // The results of the calculation go with the component.
        Reset_Result_Views();
        Reset_Envelope_Module();
        Reset_Solver_Module();
        Reset_Calc_State();
        Reset_Calc_Protocol_State();
        WindowTest::TearDown();
    }
    // Selects the view of the kind whose object is `object`.
    static bool Select(int kind, const void* object) {
        auto& st = Result_View_State();
        for (std::size_t k = 0; k < st.Result_Views.size(); ++k)
            if (st.Result_Views[k].kind == kind && st.Result_Views[k].object == object) {
                st.Selected_Result_View = static_cast<int>(k);
                return true;
            }
        return false;
    }
    static Einwirkung* Action(int k) { return Einw_Action_List()->actions.at(static_cast<std::size_t>(k)).get(); }
    // Pixels of the load colour in rows y1..y2 of the screen.
    static int Blue(int y1, int y2) {
        int r = 0, g = 0, b = 0;
        pxQCR(BLUE_CI, &r, &g, &b);
        const int blue = (r << 16) | (g << 8) | b;
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = 0; x < NPIXEL_X; ++x) n += Screen_Pixel(x, y) == blue;
        return n;
    }
    static void Clear() {
        pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
        pxFgc(WHITE_CI);
        pxRect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    }
};

TEST_F(LoadViews, NothingSelectedMeasuresEightPixelsAndDrawsNothing) {
    Result_View_State().Selected_Result_View = 0;  // the system view
    ASSERT_NE(Get_Current_View_Kind(), VIEW_LOAD_CASE);
    EXPECT_EQ(Measure_Load_Case_Graphic(), 8);
    EXPECT_EQ(Measure_Action_Graphic(), 8);
    Clear();
    Draw_Load_Case_Graphic(0, 0, NPIXEL_X - 1, 400);
    EXPECT_EQ(Blue(0, 400), 0);
}

TEST_F(LoadViews, LoadCaseViewDrawsItsLoadsInTheMainBeamRowOnly) {
    Lastfall* g = Action(0)->load_cases.at(0).get();
    reinforce_both_sides();
    ASSERT_TRUE(Select(VIEW_LOAD_CASE, g));
    // Three load targets of this variant (reinforced on both sides): three
    // rows, each with its axis.
    ASSERT_EQ(Application_Setup().Load_Target_Codes.size(), 3u);
    const int height = Measure_Load_Case_Graphic();
    EXPECT_GT(height, 3 * 40);
    Clear();
    Draw_Load_Case_Graphic(0, 0, NPIXEL_X - 1, height);
    shot("load_case_view.png");
    // Loads are drawn blue; the rows of the reinforcements hold none. The
    // main beam's row is the second third of the drawing (after the
    // heading). The largest ordinate drawn by its size (the roofing's 2.0;
    // the self weight is drawn as symbols) takes 50 pixels: the roofing
    // load's arrows reach 50 above the bar, the self weight's symbols 17
    // below it.
    int blue_rows = 0, first = -1, last = -1;
    for (int y = 0; y < height; ++y)
        if (Blue(y, y) > 0) {
            ++blue_rows;
            if (first < 0) first = y;
            last = y;
        }
    EXPECT_GE(blue_rows, 50 + 17);
    EXPECT_LT(blue_rows, 50 + 17 + 25);
    EXPECT_GT(first, height / 3);
    EXPECT_LT(last, 2 * height / 3 + 20);
    // The view's rows are known: the roofing's 50 pixels end at the top
    // of the main beam's row, drawn 3 pixels above its bar; a target index
    // beyond the rows takes the last row.
    const int main_beam = Load_Target_Index(1);
    ASSERT_EQ(main_beam, 1);
    int above = 0, below = 0;
    const int bar = Get_View_Row_Geometry(main_beam, &above, &below);
    EXPECT_EQ(first, bar - 3 - 50);
    EXPECT_GE(above, 50 + 5);
    EXPECT_TRUE(Get_View_Row_Flags(main_beam) & ROW_SELF_WEIGHT_STRIP);
    EXPECT_FALSE(Get_View_Row_Flags(0) & ROW_SELF_WEIGHT_STRIP);
    EXPECT_EQ(Get_View_Row_Geometry(99, nullptr, nullptr), Get_View_Row_Geometry(2, nullptr, nullptr));
    EXPECT_GT(Get_View_Row_Geometry(2, nullptr, nullptr), bar + below);
}

TEST_F(LoadViews, ARedrawDropsEmptyLoadPicturesAndSortsActionsById) {
    build();
    ASSERT_GE(Einw_Action_List()->actions.size(), 2u);
    Einwirkung* first = Action(0);
    Einwirkung* second = Action(1);
    ASSERT_LT(first->head.id, second->head.id);
    Lastfall* g = first->load_cases.at(0).get();
    const std::size_t pictures = g->pictures.size();
    Add_Lastbild_To_Lf(g, 0, nullptr);
    Swap_Einw(Einw_Action_List().get(), 0, 1);
    ASSERT_EQ(Action(0), second);
    Draw_Main_Areas(0);
    EXPECT_EQ(Action(0), first);
    EXPECT_EQ(Action(1), second);
    EXPECT_EQ(g->pictures.size(), pictures);
}

TEST_F(LoadViews, ResultAreaDrawingsLeaveTheGraphicsAreaPicksAlone) {
    View_Settings().Tree_Width = 300;
    View_Settings().Graphics_Area_Size = 400;
    View_Settings().Graphics_Scroll = 0;
    build();
    // The roofing load of load case g and its pick rectangle in the
    // graphics area.
    Lastfall* g = Action(0)->load_cases.at(0).get();
    LineLoad* roofing = shown(Line_Load_Of(g->pictures.at(1).get()));
    ASSERT_NE(roofing, nullptr);
    ASSERT_NE(roofing->body_pick, nullptr);
    const PickRect* before = roofing->body_pick;
    const PickRect kept = *before;
    ASSERT_TRUE(Select(VIEW_LOAD_CASE, g));
    App_State().Recalc_State &= ~RECALC_RESULTS;
    Draw_Main_Areas(REDRAW_RESULTS | REDRAW_REMEASURE);
    shot("load_case_result_area.png");
    EXPECT_EQ(roofing->body_pick, before);
    EXPECT_EQ(roofing->body_pick->x0, kept.x0);
    EXPECT_EQ(roofing->body_pick->y0, kept.y0);
}

TEST_F(LoadViews, ActionViewHoldsEveryLoadCaseOfTheAction) {
    // The first action's view holds the same loads as its one load case;
    // the snow action's loads are lower (1.78 against 5.0 + 2.0 stacked).
    ASSERT_TRUE(Select(VIEW_ACTION, Action(0)));
    const int permanent = Measure_Action_Graphic();
    Clear();
    Draw_Action_Graphic(0, 0, NPIXEL_X - 1, permanent);
    shot("action_view.png");
    const int blue_permanent = Blue(0, permanent);
    ASSERT_TRUE(Select(VIEW_LOAD_CASE, Action(0)->load_cases.at(0).get()));
    EXPECT_EQ(Measure_Load_Case_Graphic(), permanent);
    ASSERT_TRUE(Select(VIEW_ACTION, Action(1)));
    const int snow = Measure_Action_Graphic();
    EXPECT_LT(snow, permanent);
    Clear();
    Draw_Action_Graphic(0, 0, NPIXEL_X - 1, snow);
    EXPECT_GT(Blue(0, snow), 0);
    EXPECT_LT(Blue(0, snow), blue_permanent);
}

}  // namespace

namespace {

// The node symbols by support: rigid is negative, a spring positive, free 0.
struct SymbolCase {
    const char* name;
    double translation, rotation;
    int flags;
    bool end;
    std::vector<int> symbols;
};
void PrintTo(const SymbolCase& c, std::ostream* os) { *os << c.name; }

class NodeSymbols : public testing::TestWithParam<SymbolCase> {};

TEST_P(NodeSymbols, FollowTheSupport) {
    SupportSummary s;
    s.translation = GetParam().translation;
    s.rotation = GetParam().rotation;
    s.flags = GetParam().flags;
    EXPECT_EQ(Support_Symbols(s, GetParam().end), GetParam().symbols);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NodeSymbols,
    testing::Values(SymbolCase{"Fixed", -1, 0, 0, false, {SYMBOL_FIXED}},
                    SymbolCase{"ClampedStart", -1, -1, 0, false, {SYMBOL_CLAMPED_START}},
                    SymbolCase{"ClampedEnd", -1, -1, 0, true, {SYMBOL_CLAMPED_END}},
                    SymbolCase{"SpringSupport", 4000, 0, 0, false, {SYMBOL_VERTICAL_SPRING}},
                    SymbolCase{"FixedWithRotationalSpring", -1, 500, 0, false, {SYMBOL_FIXED, SYMBOL_ROTATION_SPRING}},
                    SymbolCase{"HingeOnly", 0, 0, SUPPORT_HINGE_FLAG, false, {SYMBOL_HINGE}},
                    SymbolCase{"FixedWithHinge", -1, 0, SUPPORT_HINGE_FLAG, false, {SYMBOL_FIXED, SYMBOL_HINGE}},
                    SymbolCase{"Free", 0, 0, 0, true, {SYMBOL_FREE_END}}),
    [](const testing::TestParamInfo<SymbolCase>& i) { return std::string(i.param.name); });

// Pixels of one colour in the lower half of a support symbol's cell at
// (x, y).
int Symbol_Pixels(int x, int y, int rgb) {
    int n = 0;
    for (int yy = y; yy <= y + 14; ++yy)
        for (int xx = x - 12; xx <= x + 12; ++xx) n += Screen_Pixel(xx, yy) == rgb;
    return n;
}

// The masks in the graphics area: a fixed support is green with a white
// halo; selected it turns red.
TEST_F(LoadViews, SupportMasksAreGreenWithAHaloAndRedWhenSelected) {
    View_Settings().Tree_Width = 300;
    View_Settings().Graphics_Area_Size = 400;
    View_Settings().Graphics_Scroll = 0;
    build();
    const BeamBar* a = Display_Copy_Of_Bar(Bar_At_Index(0), 0);
    ASSERT_TRUE(a && a->support_pick);
    const int x = (a->support_pick->x0 + a->support_pick->x1) / 2, y = (a->support_pick->y0 + a->support_pick->y1) / 2;
    auto count = [&](int rgb) { return Symbol_Pixels(x, y, rgb); };
    EXPECT_GT(count(0x009600), 20);  // the mask's green
    EXPECT_GT(count(0xFFFFFF), 10);  // its halo
    EXPECT_EQ(count(0xDC0000), 0);
    Select_Bar_Support(Bar_At_Index(0), true);
    Draw_Main_Areas(REDRAW_GRAPHICS);
    EXPECT_GT(count(0xDC0000), 20);
    EXPECT_EQ(count(0x009600), 0);
}

// A node's symbol drawn at another point: the same mask there, in the
// colour of the support's selection.
TEST_F(LoadViews, SupportSymbolDrawnAtAnotherPoint) {
    View_Settings().Tree_Width = 300;
    View_Settings().Graphics_Area_Size = 400;
    View_Settings().Graphics_Scroll = 0;
    build();
    const BeamBar* a = Display_Copy_Of_Bar(Bar_At_Index(0), 0);
    ASSERT_TRUE(a);
    const int x = NPIXEL_X / 2, y = NPIXEL_Y - 60;
    auto count = [&](int rgb) { return Symbol_Pixels(x, y, rgb); };
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    pxFgc(BLACK_CI);
    pxRect(x - 20, y - 20, x + 20, y + 20);
    ASSERT_EQ(count(0x009600), 0);
    Draw_Support_Symbol_At(a, x, y);
    EXPECT_GT(count(0x009600), 20);
    EXPECT_GT(count(0xFFFFFF), 10);
}

}  // namespace

namespace {

// Below the system row each shown action takes a heading and one row per
// load target (three in this variant with reinforcements on both sides; the
// rows of sides without a reinforcement or a load are left out), at most
// 500 rows: with 200 actions
// only 500 / 4 = 125 blocks are measured. An imperfection action gets none.
TEST_F(LoadViews, SystemGraphicRowsPerLoadTargetAndAtMostFiveHundredRows) {
    LoadModel* model = Einw_Action_List().get();
    reinforce_both_sides();
    const int three = Measure_System_Graphic();
    // Two further actions without loads: each a heading and three empty rows.
    Add_Einw_To_List(model, 1, 3, 0, 4, 4, "Nutzlast", 0, nullptr);
    const int four = Measure_System_Graphic();
    const int empty_block = four - three;
    Einwirkung* imperfections = Add_Einw_To_List(model, 1, 0, 0, 5, 5, "Imperfektionen", 0, nullptr);
    imperfections->flags |= EINW_IMPERFECTIONS;
    EXPECT_EQ(Measure_System_Graphic(), four);
    // An empty row holds the node letters and its title: more than 20
    // pixels; the heading takes 18.
    EXPECT_GT(empty_block, 18 + 3 * 20);
    for (int k = 6; k < 6 + 200; ++k) Add_Einw_To_List(model, 1, 3, 0, k, k, "q", 0, nullptr);
    // 125 blocks: the three of the example and 122 empty ones.
    EXPECT_EQ(Measure_System_Graphic(), three + 122 * empty_block);
}

}  // namespace

namespace {

// The drawing scale: the largest ordinate of the loads drawn by their size
// (roofing 2.0 kN/m; not the self weight's 5.0) takes 50 pixels, times the
// scale settings' factor of line loads: the roofing's body rectangle is its
// height and 2 pixels on each side.
TEST_F(LoadViews, LineLoadsScaledByTheirLargestOrdinateAndTheScaleSetting) {
    EXPECT_DOUBLE_EQ(Load_Drawing_Scale(), 50.0 / 2.0);
    View_Settings().Tree_Width = 300;
    View_Settings().Graphics_Area_Size = 900;
    View_Settings().Graphics_Scroll = 0;
    build();
    LineLoad* roofing = shown(Line_Load_Of(Action(0)->load_cases.at(0)->pictures.at(1).get()));
    ASSERT_TRUE(roofing && roofing->body_pick);
    EXPECT_EQ(roofing->body_pick->y1 - roofing->body_pick->y0, 50 + 4);
    LineLoad* snow = shown(Line_Load_Of(Action(1)->load_cases.at(0)->pictures.at(0).get()));
    ASSERT_TRUE(snow && snow->body_pick);
    EXPECT_EQ(snow->body_pick->y1 - snow->body_pick->y0, static_cast<int>(1.78 * 25.0) + 4);
    Scale_Settings().factors[2] = 0.5;
    Draw_Main_Areas(REDRAW_GRAPHICS | REDRAW_REMEASURE);
    ASSERT_NE(roofing->body_pick, nullptr);
    EXPECT_EQ(roofing->body_pick->y1 - roofing->body_pick->y0, 25 + 4);
}

}  // namespace

namespace {

TEST(ActionHeadingFit, ShortenedWithDotsOrDropped) {
    Pop_RFont(4098);
    const std::string heading = "EINWIRKUNG 1: Eigengewicht, Dach (st\x84ndig, 1 Lastf\x84lle)";
    const int whole = Text_Width(heading);
    EXPECT_EQ(Fit_Heading(heading, whole), heading);
    const std::string cut = Fit_Heading(heading, whole / 2);
    ASSERT_GE(cut.size(), 4u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    EXPECT_EQ(heading.compare(0, cut.size() - 3, cut, 0, cut.size() - 3), 0);
    EXPECT_LE(Text_Width(cut), whole / 2);
    // One character more would not fit.
    EXPECT_GT(Text_Width(heading.substr(0, cut.size() - 2) + "..."), whole / 2);
    EXPECT_EQ(Fit_Heading(heading, Text_Width("...") - 1), "");
    Push_RFont();
}

}  // namespace
}  // namespace load_views_tests
