// The system part of beams with reinforcements.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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
    void SetUp() override {
        Reset_Component_Settings();
        Reset_Print_List_Hooks();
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
    const std::string t = print();
    EXPECT_TRUE(has(t, "3.75")) << t;
    EXPECT_TRUE(has(t, "4.25"));
    EXPECT_FALSE(has(t, "2.25"));
    EXPECT_FALSE(has(t, "5.75"));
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
