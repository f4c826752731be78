// The system part of beams with reinforcements.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "../support/print_selection.h"
#include "calc/calc_protocol.h"

#include "checks/ec5_point_check.h"

#include "model/bars.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "platform/codepage.h"
#include "printlist/kav_plot.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "report/print_list.h"
#include "report/reinforced_beam.h"

namespace {

TEST(SectionPlots, ScaleAndDrawingsPerRow) {
    // 20 × 60 cm with 8 cm plates on both sides in a 6 × 6 cm drawing:
    // 6 / (1.05 · 36) = 0.159 and 6 / (1.02 · 60) = 0.098; 1:10 too large, 1:15 fits.
    EXPECT_EQ(Section_Plot_Scale(std::min(6 / (1.05 * 36), 6 / (1.02 * 60))), 15);
    EXPECT_EQ(Section_Plot_Scale(1.0), 1);
    EXPECT_EQ(Section_Plot_Scale(1e-5), 100000);  // beyond the table: the whole number that fits
    EXPECT_EQ(Section_Plots_Per_Row(6), 3);
    EXPECT_EQ(Section_Plots_Per_Row(10), 1);
    EXPECT_EQ(Section_Plots_Per_Row(20), 1);  // wider than the row: still one
    EXPECT_EQ(Section_Plots_Per_Row(0), 1);
}

struct ReinforcedBeamTest : ::testing::Test {
    Print_Selection selection;
    void SetUp() override {
        Reset_Component_Settings();
        Reset_Calc_Protocol_State();
        Kav_Writer_Reset_State();
        Plot_Reset_State();
        Reset_Bar_List();
        BeamBar* a = Insert_Bar(nullptr);
        a->length = 3.0;
        BeamBar* b = Insert_Bar(a);
        b->length = 2.0;
        Insert_Bar(b);
        Renumber_Bars();
    }
    void TearDown() override {
        Reset_Bar_List();
        Reset_Component_Settings();
        Kav_Writer_Reset_State();
        Plot_Reset_State();
    }
    static std::string print() {
        KavStream out;
        Plot_Push_Stream(&out);
        Dru_Print_System_Reinforced_Beam(&out);
        Plot_Pop_Stream();
        return out.Text();
    }
    static bool has(const std::string& t, const std::string& p) { return t.find(p) != std::string::npos; }
};

TEST_F(ReinforcedBeamTest, OnlyReinforcedSectionsAndNoneReinforced) {
    Component_Settings().plot_reinforced_sections_only = 1;
    const std::string t = print();
    EXPECT_TRUE(has(t, "Stababschnitte"));
    EXPECT_TRUE(has(t, Cp850("Hauptträgerabschnitte")));
    EXPECT_FALSE(has(t, "Schnitt Abschnitt"));
    EXPECT_FALSE(has(t, "Verbindungsmitteldaten"));
}

TEST_F(ReinforcedBeamTest, FailedMainBeamAndOneSidedFastening) {
    TimberElement& e = *Bar_At_Index(1)->element;
    e.main_beam_state = MAIN_BEAM_MISSING;
    TimberElement& r = *Bar_At_Index(0)->element;
    r.right.kind = REINF_TIMBER;
    r.right.h = 20;
    r.right.b = 4;
    r.fastener_kind = 3;  // nails
    r.d = 4;
    r.l = 80;
    r.rows = 2;
    r.a2 = 40;
    r.positions = {0.5};
    r.layout_int = 0;
    const std::string t = print();
    EXPECT_TRUE(has(t, "  ---\n"));  // the height of the failed main beam
    EXPECT_TRUE(has(t, "Schnitt Abschnitt 1"));
    EXPECT_TRUE(has(t, "Verbindungsmitteldaten"));
    EXPECT_TRUE(has(t, Cp850("Dübelkoordinaten Abschnitt 1")));
    // The one-sided bar is fastened in every row, and the print leaves the model alone.
    EXPECT_EQ(r.layout_int, 0);
}

// l_ef of each table follows its own choice: the cold one by the cold flag,
// the fire one by the fire flag; a given factor prints no length.
TEST_F(ReinforcedBeamTest, FireEffectiveLengthByTheFireFlag) {
    ComponentSettings& cs = Component_Settings();
    cs.ltb_check = 1;
    cs.fire_check = 1;
    cs.ltb_fire_check = 1;
    TimberElement& a = *Bar_At_Index(0)->element;
    a.kcrit_formula = 0;
    a.check_int = 1;
    a.lef = 2.25;
    a.lef_2 = 3.75;
    TimberElement& b = *Bar_At_Index(1)->element;
    b.kcrit_formula = 1;
    b.check_int = 0;
    b.lef = 4.25;
    b.lef_2 = 5.75;
    b.k_2 = 0.85;  // given
    const std::string t = print();
    EXPECT_TRUE(has(t, "3.75")) << t;
    EXPECT_TRUE(has(t, "4.25"));
    EXPECT_FALSE(has(t, "2.25"));
    EXPECT_FALSE(has(t, "5.75"));
    EXPECT_TRUE(has(t, "0.8500"));
}

// The table prints the k_crit in fire that the fire check takes, also where
// the bar gives no fire factor: formed on the residual section over the
// longer effective length. C24 (EN 338: f_m,k 24, E_0,05 7400, E_0,mean
// 11000, G_mean 690 N/mm²; G_0,05 = G_mean E_0,05 / E_0,mean as the
// component keeps it), 12/36 cm, 30 minutes on four sides: d_ef = 0.8 · 30 +
// 7 = 31 mm (DIN EN 1995-1-2 (4.1), Table 3.1) leaves 5.8/29.8 cm; l_ef =
// 4 m. k_crit by DIN EN 1995-1-1 (6.30) to (6.34) with I_tor = β h b³,
// β = (1 − 0.63 b/h + 0.052 (b/h)^5) / 3; k_fi cancels in λ_rel,m.
TEST_F(ReinforcedBeamTest, FireBucklingFactorAsTheCheckTakesIt) {
    ComponentSettings& cs = Component_Settings();
    cs.Component_Variant = VARIANT_REINFORCED_BEAM;
    cs.material_type[0] = 0;
    cs.grade[0] = 5;
    cs.section_width = 12;
    cs.section_height = 36;
    cs.part[0].fm_k = 24000;
    cs.part[0].e0_05 = 7400000;
    cs.part[0].e0_mean = 11000000;
    cs.part[0].g_mean = 690000;
    cs.ltb_check = 0;
    cs.fire_check = 1;
    cs.ltb_fire_check = 1;
    cs.charring_auto = 1;
    cs.user_charring = 0;
    cs.fire_duration = 30;
    cs.fire_exposure[0] = {1, 1, 1, 1};
    for (int i = 0; i < 2; ++i) {
        TimberElement& e = *Bar_At_Index(i)->element;
        e.check_int = 0;  // no fire factor of the bar's own
        e.k_2 = 0;
        e.lef = 4.0;
        e.lef_2 = 0;
    }
    const double b = 0.058, h = 0.298, lef = 4.0;  // m
    const double beta = (1 - 0.63 * b / h + 0.052 * std::pow(b / h, 5)) / 3;
    const double e05 = 7400, g05 = 690 * 7400.0 / 11000;  // N/mm²
    const double sigma_crit = M_PI * std::sqrt(e05 * (h * b * b * b / 12) * g05 * (beta * h * b * b * b)) /
                              (lef * (b * h * h / 6));
    const double lambda = std::sqrt(24 / sigma_crit);
    ASSERT_GT(lambda, 0.75);
    ASSERT_LE(lambda, 1.4);
    const double kcrit = 1.56 - 0.75 * lambda;

    // What the fire check takes for the bar.
    SectionCheckParams r = Ec5_Record_Template();
    int ok = 0;
    std::array<float, 6> dims{};
    ASSERT_EQ(NchwEC5_Build_Part_Record(Point_Check_Inputs(cs), Ec5CheckOutputs{}, SIDE_MAIN, true, Bar_At_Index(0), 0,
                                        r, ok, dims),
              1);
    EXPECT_NEAR(r.k_crit_y, kcrit, 0.002);
    const std::string t = print();
    // Both bars' rows: the length it was formed over and the factor.
    const std::string cells = Kav_Format_String("%6.2f %7.4f", lef, r.k_crit_y);
    std::size_t rows = 0;
    for (std::size_t at = t.find(cells); at != std::string::npos; at = t.find(cells, at + 1)) ++rows;
    EXPECT_EQ(rows, 2u) << cells << "\n" << t;
}

}  // namespace

namespace {

TEST_F(ReinforcedBeamTest, SectionBeyondTheScaleTableSaysSo) {
    ComponentSettings& cs = Component_Settings();
    cs.section_plot_width = 0.001;  // nothing fits at 1:10000
    cs.section_plot_height = 0.001;
    const std::string t = print();
    EXPECT_TRUE(has(t, Cp850("Kein Maßstab der Tabelle passt")));
    EXPECT_TRUE(has(t, "Schnitt Abschnitt 1"));
}

}  // namespace
