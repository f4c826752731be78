// The load-case and action curves against closed forms of a simple beam
// under a uniform load: M = qL²/8 and w = 5qL⁴/(384 EI) at midspan, shown in
// mm with the partial factor of the solver's stiffness taken out again.

#include <numbers>

#include "diagram_frame_fixture.h"
#include "diagrams/force_diagrams.h"

namespace {

constexpr double q = 10.0, L = 5.0;

double Steel_Factor_125(int slot) { return slot == 1 ? 1.25 : 1.0; }
double Steel_Factor_0(int) { return 0.0; }

struct GammaCase {
    const char* name;
    double (*factor)(int);
    double gamma;  // as the solver divides the stiffness by it
};

class SingleSpanDeflection : public DiagramTest, public ::testing::WithParamInterface<GammaCase> {};

TEST_P(SingleSpanDeflection, ShowsTheCharacteristicDeflectionInMillimetres) {
    if (GetParam().factor) {
        Norm_Dispatch().ec5.norm_factor = GetParam().factor;
        Norm_Dispatch().din1052.norm_factor = GetParam().factor;
    }
    Make_Beam({L});
    Lastfall* lc = Add_Case(1, 1);
    Uniform(lc, 0, 1, q);
    ASSERT_EQ(Run_Calculation(), 1);
    Select_View(VIEW_LOAD_CASE, Slot(lc));
    const double EI = EI_Main();  // characteristic stiffness (kNm²)
    const double w_char_mm = 5 * q * std::pow(L, 4) / (384 * EI) * 1000;
    // The solver deflects under E / γM.
    EXPECT_NEAR(W(lc, L / 2) * 1000, w_char_mm * GetParam().gamma, 1e-6);

    Draw_Load_Case_Curve(FORCE_W, "w", 0, 0, 800, 100);
    const DiagramTrace& t = Diagram_Trace();
    ASSERT_EQ(t.plots.size(), 1u);
    ASSERT_EQ(t.curves[0].size(), 1u);
    const int mid = Point_At(t.plots[0].x, t.plots[0].last + 1, L / 2);
    EXPECT_NEAR(t.curves[0][0][static_cast<std::size_t>(mid)], w_char_mm, 1e-6);
    EXPECT_EQ(t.plots[0].flags, 33 | 0x1000000);
}

INSTANTIATE_TEST_SUITE_P(Gamma, SingleSpanDeflection,
                         ::testing::Values(GammaCase{"NoAnnex", nullptr, 1.0},
                                           GammaCase{"Gamma125", Steel_Factor_125, 1.25},
                                           GammaCase{"GammaZeroCountsAsOne", Steel_Factor_0, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Moment and shear force of the load case; the frame spans the main beam's
// own range when there is no reinforcement.
TEST_F(DiagramTest, LoadCaseMomentAndShearOfASimpleBeam) {
    Make_Beam({L});
    Lastfall* lc = Add_Case(1, 1);
    Uniform(lc, 0, 1, q);
    ASSERT_EQ(Run_Calculation(), 1);
    Select_View(VIEW_LOAD_CASE, Slot(lc));
    Draw_Load_Case_Curve(FORCE_M_MAIN, "M", 0, 0, 800, 100);
    Draw_Load_Case_Curve(FORCE_V_MAIN, "V", 0, 100, 800, 200);
    const DiagramTrace& t = Diagram_Trace();
    ASSERT_EQ(t.plots.size(), 2u);
    const int n = t.plots[0].last + 1;
    const int mid = Point_At(t.plots[0].x, n, L / 2);
    EXPECT_NEAR(t.curves[0][0][static_cast<std::size_t>(mid)], q * L * L / 8, 1e-9);
    EXPECT_NEAR(t.plots[0].vmax, q * L * L / 8, 1e-4);
    EXPECT_NEAR(std::fabs(t.curves[1][0][0]), q * L / 2, 1e-9);
    EXPECT_NEAR(std::fabs(t.curves[1][0][static_cast<std::size_t>(n - 1)]), q * L / 2, 1e-9);
    // Node ticks at both ends of the single bar.
    const auto& nodes = Diagram_Frame_State().Node_Index_Table;
    EXPECT_EQ(nodes.front(), 1);
    EXPECT_EQ(nodes.back(), 2);
}

// The action view draws the envelope's minimum and maximum: a variable
// action may be absent, so its minimum midspan moment is 0.
TEST_F(DiagramTest, ActionShowsMinimumAndMaximumOfItsEnvelope) {
    Make_Beam({L});
    Lastfall* lc = Add_Case(1, 1);
    Uniform(lc, 0, 1, q);
    ASSERT_EQ(Run_Calculation(), 1);
    Select_View(VIEW_ACTION, 0);
    Draw_Action_Curve(FORCE_M_MAIN, "M", 0, 0, 800, 100);
    const DiagramTrace& t = Diagram_Trace();
    ASSERT_EQ(t.plots.size(), 1u);
    ASSERT_EQ(t.curves[0].size(), 2u);
    EXPECT_EQ(t.plots[0].flags, 37 | 0x1000000);
    const int mid = Point_At(t.plots[0].x, t.plots[0].last + 1, L / 2);
    EXPECT_NEAR(t.curves[0][0][static_cast<std::size_t>(mid)], 0.0, 1e-9);
    EXPECT_NEAR(t.curves[0][1][static_cast<std::size_t>(mid)], q * L * L / 8, 1e-9);
}

}  // namespace
