// Calculation options, static system and load blocks; the load-picture lines
// of the actions block.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/print_selection.h"
#include "bar_element.h"
#include "calc/calc_protocol.h"
#include "checks/check_factors.h"

#include "loads/loadmodel.h"
#include "model/bars.h"
#include "model/action_graphics.h"
#include "model/load_types.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "nad/nad_ec5.h"
#include "platform/codepage.h"
#include "printlist/kav_plot.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "report/load_lines.h"
#include "report/print_list.h"
#include "report/system_graphic.h"

namespace {

// A beam of the given spans whose total length is set as well.
void make_measured_beam(std::initializer_list<double> lengths) {
    Reset_Bar_List();
    BeamBar* last = nullptr;
    double total = 0;
    for (double l : lengths) {
        last = Insert_Bar(last);
        last->length = l;
        total += l;
    }
    last = Insert_Bar(last);
    last->length = 0;
    Renumber_Bars();
    Bar_List_State().Beam_Total_Length = total;
}

void rigid(int index, bool vertical, bool rotation) {
    TimberElement& e = element(index);
    if (vertical) e.fixity[0] = FIXITY_RIGID, e.translation_on[0] = 1;
    if (rotation) e.fixity[1] = FIXITY_RIGID, e.rotation_on[0] = 1;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct SystemGraphicTest : ::testing::Test {
    Print_Selection selection;
    void SetUp() override {
        Reset_Component_Settings();
        Reset_Calc_Protocol_State();
        Reset_Load_Text_Hooks();
        Kav_Writer_Reset_State();
        Plot_Reset_State();
        Install_Beam_Load_Types();
    }
    void TearDown() override {
        Reset_Bar_List();
        Reset_Component_Settings();
        Reset_Calc_Protocol_State();
        Reset_Load_Text_Hooks();
        Kav_Writer_Reset_State();
        Plot_Reset_State();
        Reset_Loads_State();
        Design_EC5_Nad_Params = nullptr;
    }
    std::string graphic() {
        KavStream out;
        Plot_Push_Stream(&out);
        Dru_Print_System_Graphic(&out, 16.0, 6.0, 0.5);
        Plot_Pop_Stream();
        return out.Text();
    }
};

TEST(SystemGraphicScale, TextSizeAndBeamWidthByBarCount) {
    // Elements of the bar list (bars + end node), text size, paper the beam fills.
    const struct {
        int elements;
        double t, beam;
    } cases[] = {{2, 1.0, 15.0}, {3, 0.75, 15.5}, {4, 0.5, 16.0}, {9, 0.5, 16.0}};
    for (const auto& c : cases) {
        const SystemGraphicScale g = System_Graphic_Scale(c.elements, 12.0, 16.0, 0.5);
        EXPECT_DOUBLE_EQ(g.t, c.t) << c.elements;
        EXPECT_NEAR(1200.0 / g.s, c.beam, 1e-12) << c.elements;
        EXPECT_NEAR(g.Wp, c.beam + 2 * c.t, 1e-12);
        EXPECT_NEAR(g.Hp, 2 * c.t + 1.4, 1e-12);
        EXPECT_NEAR(g.S, 0.3 * g.s, 1e-12);
    }
    EXPECT_EQ(System_Graphic_Scale(3, 0.0, 16.0, 0.5).s, 0.0);  // no length: nothing drawn
}

TEST(SystemGraphicScale, PictureBytesOfA300DpiWindow) {
    // 17 × 2.4 cm at 300 dpi, one bit a pixel: pixels across times pixels down over 8.
    EXPECT_NEAR(Picture_Size_Value(17.0, 2.4), (17.0 * 300 / 2.54) * (2.4 * 300 / 2.54) / 8, 0.5);
}

TEST_F(SystemGraphicTest, NothingWithoutEitherKey) {
    make_measured_beam({6.0});
    selection.only(Report_Print_Keys, [](int) { return false; });
    EXPECT_EQ(graphic(), "");
}

TEST_F(SystemGraphicTest, LoadsOnlyGiveBothHeadingsAndNoSystemGraphic) {
    make_measured_beam({6.0});
    selection.only(Report_Print_Keys, [](int key) { return key == 1102; });
    const std::string text = graphic();
    EXPECT_TRUE(contains(text, "Berechnungsoptionen"));
    EXPECT_TRUE(contains(text, "Statisches System"));
    EXPECT_FALSE(contains(text, "MASSPUNKT"));
    EXPECT_TRUE(contains(text, "Belastung"));
}

TEST_F(SystemGraphicTest, OneBarTwoNodesOneNumberOneLength) {
    Component_Settings().Design_Norm = NORM_DIN1052;
    make_measured_beam({6.0});
    rigid(0, true, false);
    rigid(1, true, false);
    const std::string text = graphic();
    EXPECT_TRUE(contains(text, "\xAE" "A\xAF"));
    EXPECT_TRUE(contains(text, "\xAE" "B\xAF"));
    EXPECT_FALSE(contains(text, "\xAE" "C\xAF"));
    EXPECT_TRUE(contains(text, "\xAE-1-\xAF"));
    EXPECT_FALSE(contains(text, "\xAE-2-\xAF"));
    EXPECT_TRUE(contains(text, "\xAE" "6.00m\xAF"));
    // Pinned first node, roller at the end.
    EXPECT_TRUE(contains(text, " FLAGER\n"));
    EXPECT_TRUE(contains(text, " ZLAGER\n"));
    EXPECT_TRUE(contains(text, Cp850("╬bBerechnung nach DIN 1052:2008")));
}

TEST_F(SystemGraphicTest, ClampedEndAndRigidRotationInside) {
    make_measured_beam({4.0, 4.0});
    rigid(0, true, false);
    rigid(1, true, true);  // inner node: roller with a rotational restraint
    rigid(2, true, true);  // clamped end
    const SystemGraphicScale g = System_Graphic_Scale(3, 8.0, 16.0, 0.5);
    const std::string text = graphic();
    const double x_end = g.x0 + 800.0, y = g.y_main;
    EXPECT_TRUE(contains(text, Kav_Format_String(" 35 %.4f %.4f %.4f %.4f MLAGER\n", x_end, y, g.S, 180.0)));
    // The letter of the clamped end stands left of its node.
    EXPECT_TRUE(contains(text, Kav_Format_String(" 9 %.4f %.4f %.4f %.4f 202 \xAE" "C\xAF", x_end - g.S, y - 0.1 * g.s,
                                                 x_end - g.S, y - 0.1 * g.s)));
    const double x_inner = g.x0 + 400.0;
    EXPECT_TRUE(contains(text, Kav_Format_String(" 35 %.4f %.4f %.4f %.4f ZLAGER\n", x_inner, y, g.S, 0.0)));
    EXPECT_TRUE(contains(text, Kav_Format_String(" 35 %.4f %.4f %.4f %.4f M-Feder\n", x_inner, y, 1.5 * g.S, 0.0)));
}

// The action's name is kept in code page 850 as the model holds it (its
// umlauts are no "?").
TEST_F(SystemGraphicTest, LoadBlockPerPictureFirstCarriesTheActionText) {
    make_measured_beam({6.0});
    Einw_Action_List() = Create_LoadModel();
    auto a = Create_Einw(0, 0, 0, 1, 1, Cp850("ständige Lasten").c_str(), 0, nullptr);
    auto lc = Create_Lf(1, 1, 1, "g", 0, nullptr, a.get(), nullptr);
    for (int k = 0; k < 3; ++k) {
        const int type = k < 2 ? LINE_LOAD_TYPE_ID : POINT_LOAD_TYPE_ID;
        auto pic = Create_Lastbild(type, nullptr, lc.get());
        pic->type = k < 2 ? &Line_Load_Type : &Point_Load_Type;
        if (k < 2) {
            auto d = std::make_unique<LineLoadData>();
            d->load.load_target = 1;
            d->load.qa = d->load.qe = 2.0 * (k + 1);
            d->load.x_start = 0;
            d->load.length = 6.0;
            pic->data = std::move(d);
        } else {
            auto d = std::make_unique<PointLoadData>();
            d->load.load_target = 1;
            d->load.value_1 = 10.0;
            d->load.x = 3.0;
            pic->data = std::move(d);
        }
        Append_Lastbild(lc.get(), std::move(pic));
    }
    Append_Lf(a.get(), std::move(lc));
    Append_Einw(Einw_Action_List().get(), std::move(a));
    const std::string text = graphic();
    const std::string first = Cp850("#SHOWGRAFIC\n 0 1 1\n EINWIRKUNG 1: ständige Lasten (ständig, 1 Lastfälle)\n Last auf Hauptträger\n");
    const std::string plain = Cp850("#SHOWGRAFIC\n 0 0 1\n Last auf Hauptträger\n");
    EXPECT_TRUE(contains(text, first));
    std::size_t n = 0;
    for (std::size_t at = text.find(plain); at != std::string::npos; at = text.find(plain, at + 1)) ++n;
    EXPECT_EQ(n, 2u);
    // The load scale: 1.3 s over the largest value, the force of 10 kN
    // (line loads count half their larger ordinate, 2 kN/m).
    const SystemGraphicScale g = System_Graphic_Scale(2, 6.0, 16.0, 0.5);
    const double y0 = g.t * g.s + 0.3 * g.s, L = 1.3 * g.s / 10.0, x = g.x0 + 300.0;
    EXPECT_TRUE(contains(text, Kav_Format_String(" 1 %lf %lf %lf %lf\n", x, y0, x, y0 + 10.0 * L)));
    EXPECT_TRUE(contains(text, Kav_Format_String(" 35 %lf %lf %lf %lf PPFEIL\n", x, y0, g.S, 0.0)));
    // The second line load (4 kN/m) is 4 × L / 2 high.
    EXPECT_TRUE(contains(text, Kav_Format_String(" 18 4\n %lf %lf %lf %lf", g.x0, y0, g.x0, y0 + 4.0 * L / 2)));
}

struct LoadLinesTest : SystemGraphicTest {
    Lastfall* lc2 = nullptr;
    void build() {
        make_measured_beam({5.0});
        Einw_Action_List() = Create_LoadModel();
        auto a = Create_Einw(1, 0, 0, 3, 3, "Schnee", 0, nullptr);
        a->category = 2;
        a->psi_type = 7;
        a->duration = DURATION_AUTOMATIC | 3;
        auto lc = Create_Lf(31, 2, 2, "s1", 0, nullptr, a.get(), nullptr);
        for (int k = 0; k < 2; ++k) {
            auto pic = Create_Lastbild(POINT_LOAD_TYPE_ID, nullptr, lc.get());
            pic->type = &Point_Load_Type;
            auto d = std::make_unique<PointLoadData>();
            d->load.value_1 = 1.5 + k;
            d->load.x = 2.0;
            pic->data = std::move(d);
            Append_Lastbild(lc.get(), std::move(pic));
        }
        lc2 = lc.get();
        Append_Lf(a.get(), std::move(lc));
        Append_Einw(Einw_Action_List().get(), std::move(a));
    }
};

TEST_F(LoadLinesTest, ActionAndLoadCaseOnceThenOneLinePerPicture) {
    build();
    KavStream out;
    Dru_Print_Load_Picture_Lines(&out);
    const std::string expected =
        Cp850(" ╬b   3. Veränderliche Einwirkung: Schnee, KLED kurz (automatisch)\n") +
        "        B2. " + Cp850("Lastfall (alternativ, Gruppe B): s1\n") +
        "           \x88 Einzellast:  F = 1.500 kN, M = 0.000 kNm  bei  x = 2.00 m\n"
        "           \x88 Einzellast:  F = 2.500 kN, M = 0.000 kNm  bei  x = 2.00 m\n";
    EXPECT_EQ(out.Text(), expected);
    // A second list without a reset leaves out what was printed last.
    KavStream again;
    Load_Picture_Line_State().Dru_Load_Picture_Stream = &again;
    Dru_Print_Load_Picture_Line(*lc2->pictures[1], 0, 0, 1, *lc2->action);
    EXPECT_EQ(again.Text(), "");
}

// Beside each action the load-duration class the checks take for it, and
// whether it was set automatically or chosen by hand: the class bits of the
// duration word (0 ständig … 4 sehr kurz), bit 24 automatic. Wind whose class
// is automatic takes, under DIN EN 1995-1-1 with the annex's option, the
// mean of the k_mod of "kurz" and "sehr kurz" (so says the line); chosen by
// hand, or under DIN 1052, its class alone.
TEST_F(LoadLinesTest, DurationClassAsTheChecksTakeIt) {
    struct Case {
        int category, psi, duration;
        int norm, mean_option;
        const char* text;
    };
    const int A = DURATION_AUTOMATIC;
    const Case cases[] = {
        {1, 1, A | 0, NORM_EC5, 1, "ständig (automatisch)"},
        {2, 1, 2, NORM_EC5, 1, "mittel (von Hand gewählt)"},
        {2, 1, 1, NORM_DIN1052, 0, "lang (von Hand gewählt)"},
        {2, 7, A | 2, NORM_EC5, 1, "mittel (automatisch)"},
        {2, 8, A | 3, NORM_EC5, 1, "kurz/sehr kurz, k╬\\mod╬r gemittelt (automatisch)"},
        {2, 8, 3, NORM_EC5, 1, "kurz (von Hand gewählt)"},
        {2, 8, A | 3, NORM_EC5, 0, "kurz (automatisch)"},
        {2, 8, A | 3, NORM_DIN1052, 1, "kurz (automatisch)"},
        {5, 1, A | 4, NORM_EC5, 1, "sehr kurz (automatisch)"},
    };
    Einwirkung a;
    for (const Case& c : cases) {
        a.category = c.category;
        a.psi_type = c.psi;
        a.duration = c.duration;
        Component_Settings().Design_Norm = c.norm;
        Check_Factor_State().Nchw_Kmod_Mean_Option = c.mean_option;
        EXPECT_EQ(Action_Duration_Text(a), Cp850(std::string(", KLED ") + c.text)) << c.text;
    }
    Reset_Check_Factor_State();
    // Imperfections carry none.
    a.flags = EINW_IMPERFECTIONS;
    EXPECT_EQ(Action_Duration_Text(a), "");
}

TEST_F(LoadLinesTest, LabelsByTypeWord) {
    build();
    const std::pair<int, const char*> cases[] = {{1, "2"}, {0, "#2"}, {30, "A2"}, {55, "Z2"}, {99, "s1"}, {7, "?2"}};
    for (auto [k, label] : cases) {
        lc2->head.type_word = k;
        EXPECT_EQ(Load_Case_List_Label(*lc2), label) << k;
    }
}

TEST_F(LoadLinesTest, PictureOfAnotherActionIsSkipped) {
    build();
    Einwirkung other;
    KavStream out;
    Reset_Load_Picture_Lines(&out);
    EXPECT_EQ(Dru_Print_Load_Picture_Line(*lc2->pictures[0], 0, 0, 0, other), 1);
    EXPECT_EQ(out.Text(), "");
}

}  // namespace

namespace {

TEST(LoadGraphics, LargerDrawnExtentIsTwoAndAHalfCentimetres) {
    // Line loads up to 2 kN/m, a force of 10 kN on a 6 m beam: 10 k / 6 × 10 = 2.5.
    EXPECT_NEAR(Load_Graphics_Scale(2.0, 10.0, 6.0), 0.15, 1e-12);
    EXPECT_NEAR(Load_Graphics_Scale(5.0, 1.0, 6.0), 0.5, 1e-12);
    EXPECT_EQ(Load_Graphics_Scale(0.0, 0.0, 6.0), 0.0);
}

TEST_F(SystemGraphicTest, FloorsGetOneGraphicPerLoadCase) {
    make_measured_beam({6.0});
    Component_Settings().Component_Variant = VARIANT_FLOOR;
    Einw_Action_List() = Create_LoadModel();
    auto a = Create_Einw(0, 0, 0, 1, 1, "Ausbau", 0, nullptr);
    for (int k = 1; k <= 2; ++k) {
        auto lc = Create_Lf(1, k, k, k == 1 ? "g1" : "g2", 0, nullptr, a.get(), nullptr);
        auto pic = Create_Lastbild(LINE_LOAD_TYPE_ID, nullptr, lc.get());
        pic->type = &Line_Load_Type;
        auto d = std::make_unique<LineLoadData>();
        d->load.qa = d->load.qe = 1.5 * k;
        d->load.length = 6.0;
        pic->data = std::move(d);
        Append_Lastbild(lc.get(), std::move(pic));
        Append_Lf(a.get(), std::move(lc));
    }
    Append_Einw(Einw_Action_List().get(), std::move(a));
    const std::string text = graphic();
    EXPECT_TRUE(contains(text, "#LIBMASK\n%FONT%\\MASKEN.KAV\n"));
    EXPECT_TRUE(contains(text, "#SHOWGRAFIC\n0 1 1\n Lastfall 1: g1\n Einwirkung 1: Ausbau\n"));
    EXPECT_TRUE(contains(text, "#SHOWGRAFIC\n0 1 1\n Lastfall 2: g2\n Einwirkung 1: Ausbau\n"));
    EXPECT_FALSE(contains(text, "BORT_KAV.MAC\n#SHOWGRAFIC\n 0 1"));  // no load blocks
    EXPECT_TRUE(contains(text, "\xAE" "3.000\xAF"));                  // the value of the second load case
}

}  // namespace

namespace {

// One graphic per action gathers its load cases: each load carries the label
// of its case. Beam 6 m, line load 2 kN/m (case 1), force 10 kN with a
// moment of 5 kNm at 3 m (case 2): k = 2.5 / 10 / (10 / 6) = 0.15 cm per kN/m,
// forces 10 k / 6 = 0.25 cm per kN, the force arrow 2.5 cm long; the drawn
// range reaches 2.5 + 0.4 cm above the reference line, which thus lies at
// y = 0.1 + 2.9 = 3.0.
TEST_F(SystemGraphicTest, PerActionGraphicLabelsEachLoadWithItsCase) {
    make_measured_beam({6.0});
    Component_Settings().Component_Variant = VARIANT_FLOOR;
    Einw_Action_List() = Create_LoadModel();
    auto a = Create_Einw(0, 0, 0, 1, 1, "Ausbau", 0, nullptr);
    std::vector<const Lastbild*> pics;
    for (int k = 1; k <= 2; ++k) {
        auto lc = Create_Lf(1, k, k, k == 1 ? "g1" : "g2", 0, nullptr, a.get(), nullptr);
        auto pic = Create_Lastbild(k == 1 ? LINE_LOAD_TYPE_ID : POINT_LOAD_TYPE_ID, nullptr, lc.get());
        if (k == 1) {
            pic->type = &Line_Load_Type;
            auto d = std::make_unique<LineLoadData>();
            d->load.qa = d->load.qe = 2.0;
            d->load.length = 6.0;
            pic->data = std::move(d);
        } else {
            pic->type = &Point_Load_Type;
            auto d = std::make_unique<PointLoadData>();
            d->load.value_1 = 10.0;
            d->load.value_2 = 5.0;
            d->load.x = 3.0;
            pic->data = std::move(d);
        }
        pics.push_back(pic.get());
        Append_Lastbild(lc.get(), std::move(pic));
        Append_Lf(a.get(), std::move(lc));
    }
    Append_Einw(Einw_Action_List().get(), std::move(a));
    KavStream out;
    Dru_Print_Load_Graphics(&out, 0);
    const std::string text = out.Text();
    auto label = [&](double x, double y, const Lastbild* p) {
        return Kav_Format_String("9 %f %f %f %f %d ", x, y, x, y, 65746) + "\xAE" + Format_Load_Case_Label(p) + "\xAF\n";
    };
    const double ref = 3.0;
    ASSERT_FALSE(Format_Load_Case_Label(pics[1]).empty());
    const double x_line = 0.2 + 16.3 * 4.2 / 6.0, x_point = 0.2 + 16.3 * 3.0 / 6.0;
    EXPECT_TRUE(contains(text, label(x_line, ref - 0.26125, pics[0]))) << text;
    EXPECT_TRUE(contains(text, label(x_point - 0.15, ref - 2.5 - 0.125, pics[1])));
    EXPECT_TRUE(contains(text, label(x_point, ref + 0.4, pics[1])));
    // The line-load labels stand before the forces, the point labels after them.
    EXPECT_LT(text.find(label(x_line, ref - 0.26125, pics[0])), text.find("18 7 "));
    EXPECT_GT(text.find(label(x_point, ref + 0.4, pics[1])), text.find("18 7 "));
    // A graphic per load case names its case in the title: no labels.
    KavStream per_case;
    Dru_Print_Load_Graphics(&per_case, 1);
    EXPECT_FALSE(contains(per_case.Text(), " 65746 "));

    // Before the first graphic, once, the note in one small-print paragraph
    // (font 3, flag 0x80, closed with 0x100: both records carry 0x80); the
    // second line only where the graphics carry the load cases' labels.
    const std::string head = "\n#SHOWPARA\n0x80\n3\n-1\n Die Lastbilder werden getrennt nach dem Lastangriff dargestellt.\n";
    const std::string labels = " Die Lastfallnummern sind an den einzelnen Lastbildern angetragen.\n";
    const std::string end = "#END_OF_TEXT\n0x100\n-1\n";
    EXPECT_EQ(text.find(head + labels + end), text.find("\n#SHOWPARA"));
    EXPECT_LT(text.find(head), text.find("#SHOWGRAFIC"));
    const std::string cases = per_case.Text();
    EXPECT_EQ(cases.find(head + end), cases.find("\n#SHOWPARA"));
    EXPECT_NE(cases.find("#SHOWGRAFIC", cases.find("#SHOWGRAFIC") + 1), std::string::npos);  // two graphics
    EXPECT_EQ(cases.find("\n#SHOWPARA", cases.find("#SHOWGRAFIC")), std::string::npos);     // one note
}

// On the top face the graphic shades the support faces: zones of support
// width/2 + h/2 = 0.05 + 0.15 m at both supports of a 4 m span, drawn at
// x = 0.2 + 16.3 u for the fractions u of the beam (0 to 0.05, 0.95 to 1).
TEST_F(SystemGraphicTest, TopFaceGraphicShadesTheSupportFaces) {
    make_measured_beam({4.0});
    rigid(0, true, false);
    rigid(1, true, false);
    element(0).support_width = element(1).support_width = 100;  // mm
    ComponentSettings& s = Component_Settings();
    s.Component_Variant = VARIANT_FLOOR;
    s.floor_kind = -1;
    s.section_height = 30;  // cm
    Load_Text_Hooks().load_target_count = [] { return 4; };
    Einw_Action_List() = Create_LoadModel();
    auto a = Create_Einw(0, 0, 0, 1, 1, "Ausbau", 0, nullptr);
    auto lc = Create_Lf(1, 1, 1, "g", 0, nullptr, a.get(), nullptr);
    for (int target : {1, 3}) {
        auto pic = Create_Lastbild(LINE_LOAD_TYPE_ID, nullptr, lc.get());
        pic->type = &Line_Load_Type;
        auto d = std::make_unique<LineLoadData>();
        d->load.qa = d->load.qe = 2.0;
        d->load.length = 4.0;
        d->load.load_target = target;
        pic->data = std::move(d);
        Append_Lastbild(lc.get(), std::move(pic));
    }
    Append_Lf(a.get(), std::move(lc));
    Append_Einw(Einw_Action_List().get(), std::move(a));
    KavStream out;
    Dru_Print_Load_Graphics(&out, 1);
    const std::string text = out.Text();
    EXPECT_TRUE(contains(text, "24 0.200 0.300 1.015 ")) << text;
    EXPECT_TRUE(contains(text, "24 15.685 0.300 16.500 "));
    // Only the graphic of the top face shades them.
    const std::size_t first = text.find("#SHOWGRAFIC"), second = text.find("#SHOWGRAFIC", first + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(text.find("\n24 "), text.find("\n24 ", second));
}

}  // namespace
