// The check options print: factor lines, the options of each active check
// and its lists, the vibration verdict text.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "checks/ec5_point_check.h"
#include "combination/checkset.h"
#include "connections/conn_factors.h"
#include "connections/conn_vibration.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "report/check_options.h"
#include "sheetdata/check_params.h"
#include "sheetdata/segment_checks.h"
#include "sheetdata/settings_rules.h"

namespace {

struct CheckOptionsTest : ::testing::Test {
    NadEC5Params annex;
    void SetUp() override {
        Nad_Init_EC5_Block(&annex);
        Design_EC5_Nad_Params = &annex;
        Reset_Component_Settings();
        Reset_Combination_State();
        Reset_Check_Option_Hooks();
        Kav_Writer_Reset_State();
    }
    void TearDown() override {
        Design_EC5_Nad_Params = nullptr;
        Reset_Component_Settings();
        Reset_Combination_State();
        Reset_Check_Option_Hooks();
        Kav_Writer_Reset_State();
    }
    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

TEST_F(CheckOptionsTest, ActiveChecksWithOptionsAndLists) {
    auto& set = Nchw_Check_Set();
    set = Create_NchwCheckSet();
    CalcNchw* uls = Add_New_CalcNchw(set.get(), NCHW_HAS_LKOM | NCHW_HAS_EXTR, 1, 1, "Tragf\x84higkeit", 221, nullptr);
    CalcNchw* off = Add_New_CalcNchw(set.get(), 0, 2, 2, "aus", 224, nullptr);
    Set_CalcNchw_Active(off, 0);
    CalcNchw* defl = Add_New_CalcNchw(set.get(), 0, 3, 3, "", 222, nullptr);
    ASSERT_TRUE(uls && defl);
    Add_New_CalcLkom(uls, 0, 1, 1, "");        // no name: the colon becomes a blank
    Add_New_CalcExtr(uls, 0, 1, 2, "");        // keeps colon and blank
    Add_New_CalcExtr(uls, 0, 2, 3, "Schnee");
    ComponentSettings& cs = Component_Settings();
    cs.ltb_check = 1;
    cs.bearing_check = 1;
    cs.recommended_limits = 0;
    cs.span_limits = {300, 200, 250};
    cs.cantilever_limits = {150, 100, 125};
    KavStream out;
    EXPECT_EQ(Dru_Print_Check_Options(&out), 1);
    const std::string& t = out.Text();
    // ä 0x84, ü 0x81, ¾ (0xF3) the less-or-equal sign of the print font.
    EXPECT_TRUE(has(t, " \n \xCE" "b  1: Tragf\x84higkeit\xCEr\n     Kippsicherheit wird nachgewiesen\n"
                       "     Nachweis der Auflagerpressung DIN EN 1995, 6.1.5 wird gef\x81hrt\n"
                       "     Extremierung 1  \n     Lastkollektiv 2: \n     Lastkollektiv 3: Schnee\n"))
        << t;
    EXPECT_FALSE(has(t, "aus"));
    EXPECT_TRUE(has(t, " \n \xCE" "b  2: \xCEr\n     \xCE" "bGrenzwerte f\x81r Verformungen vom Benutzer definiert!\xCEr\n"
                       "     w\xCE\\inst   \xCEr \xF3 l\xCE\\v\xCEr / 300, Kragarm: l\xCE\\v\xCEr / 150\n"
                       "     w\xCE\\fin    \xCEr \xF3 l\xCE\\v\xCEr / 200, Kragarm: l\xCE\\v\xCEr / 100\n"
                       "     w\xCE\\net,fin\xCEr \xF3 l\xCE\\v\xCEr / 250, Kragarm: l\xCE\\v\xCEr / 125\n"))
        << t;
    EXPECT_TRUE(has(t, "#END_OF_TEXT\n#BOOKMARK\n15\n"));

    KavStream failing;
    failing.Set_Failing(true);
    EXPECT_EQ(Dru_Print_Check_Options(&failing), 0);
}

TEST_F(CheckOptionsTest, FactorsNotByTheCode) {
    CheckParamPtrs p = Get_Check_Params();
    ASSERT_TRUE(p.gamma_by_code && p.gamma_m_persistent && p.kmod);
    *p.gamma_by_code = 0;
    *p.gamma_m_persistent = 1.3;
    *p.gamma_m_earthquake = 1.0;
    *p.gamma_m_accidental = 1.05;
    KavStream out;
    Dru_Print_Check_Options(&out);
    // └ (0xC0) is the print font's gamma, ß 0xE1.
    EXPECT_TRUE(has(out.Text(), "\xC0\xCE\\M,st\x84ndig+vor\x81" "berg.\xCEr = 1.30, \xC0\xCE\\M,Erdb.\xCEr = 1.00, "
                                "\xC0\xCE\\M,Au\xE1" "ergew.\xCEr = 1.05"))
        << out.Text();
    EXPECT_FALSE(has(out.Text(), "Modifikationsbeiwerte"));
}

// Only a beam that can tip is checked for lateral-torsional buckling: a CLT
// slab (k_crit = 1) and a built-up section (its compression flange is
// checked instead) keep the switch without effect, and the list says nothing.
TEST_F(CheckOptionsTest, LateralTorsionalBucklingOnlyWhereTheCheckRuns) {
    auto& set = Nchw_Check_Set();
    set = Create_NchwCheckSet();
    Add_New_CalcNchw(set.get(), 0, 1, 1, "Tragf\x84higkeit", 221, nullptr);
    Add_New_CalcNchw(set.get(), 0, 2, 2, "Brand", 224, nullptr);
    const struct {
        int variant, floor_kind;
        std::size_t lines;  // cold and fire
    } cases[] = {{VARIANT_REINFORCED_BEAM, 0, 2}, {VARIANT_FLOOR, -1, 2}, {VARIANT_FLOOR, 2, 2},
                 {VARIANT_FLOOR, 0, 0},           {VARIANT_BUILT_UP, 0, 0}};
    for (const auto& c : cases) {
        ComponentSettings& cs = Component_Settings();
        cs.Component_Variant = c.variant;
        cs.floor_kind = c.floor_kind;
        cs.ltb_check = cs.ltb_fire_check = 1;
        KavStream out;
        Dru_Print_Check_Options(&out);
        std::size_t n = 0;
        for (auto at = out.Text().find("Kippsicherheit wird nachgewiesen"); at != std::string::npos;
             at = out.Text().find("Kippsicherheit wird nachgewiesen", at + 1))
            ++n;
        EXPECT_EQ(n, c.lines) << c.variant << " " << c.floor_kind;
        EXPECT_EQ(Ltb_Check_Applies(cs, false), c.lines > 0);
        EXPECT_EQ(Ltb_Check_Applies(cs, true), c.lines > 0);
    }
}

// The stability switch of a built-up section names the check its design code
// makes: a single rectangle (kind 0) tips under DIN EN 1995 (k_crit), the
// compressed part of a jointed section buckles (k_c), and so does every kind
// under DIN 1052. No other variant reads the switch.
TEST_F(CheckOptionsTest, BuiltUpStabilityLineNamesTheCheckMade) {
    auto& set = Nchw_Check_Set();
    set = Create_NchwCheckSet();
    Add_New_CalcNchw(set.get(), 0, 1, 1, "Tragf\x84higkeit", 221, nullptr);
    const std::string tipping = "     Kippsicherheit wird nachgewiesen\n";
    const std::string en = "     Knicknachweis des Druckgurtes nach DIN EN 1995, 6.3.2 wird gef\x81hrt\n";
    const std::string din = "     Knicknachweis des Druckgurtes nach DIN 1052, 10.3.1 wird gef\x81hrt\n";
    const struct {
        int variant, kind, flange;
        bool ec5;
        const std::string* line;  // null: neither line
    } cases[] = {{VARIANT_BUILT_UP, 0, 1, true, &tipping}, {VARIANT_BUILT_UP, 2, 1, true, &en},
                 {VARIANT_BUILT_UP, 5, 1, true, &en},      {VARIANT_BUILT_UP, 0, 1, false, &din},
                 {VARIANT_BUILT_UP, 3, 1, false, &din},    {VARIANT_BUILT_UP, 0, 0, true, nullptr},
                 {VARIANT_BUILT_UP, 2, 0, false, nullptr}, {VARIANT_REINFORCED_BEAM, 0, 1, true, nullptr},
                 {VARIANT_FLOOR, 0, 1, false, nullptr}};
    for (const auto& c : cases) {
        ComponentSettings& cs = Component_Settings();
        cs.Component_Variant = c.variant;
        cs.section_kind = c.kind;
        cs.flange_buckling_check = c.flange;
        cs.ltb_check = 0;
        Design_EC5_Nad_Params = c.ec5 ? &annex : nullptr;
        Component_Settings().Design_Norm = c.ec5 ? NORM_EC5 : NORM_DIN1052;
        KavStream out;
        Dru_Print_Check_Options(&out);
        const std::string& t = out.Text();
        SCOPED_TRACE(std::to_string(c.variant) + " kind " + std::to_string(c.kind) + (c.ec5 ? " EC5" : " DIN"));
        for (const std::string* line : {&tipping, &en, &din}) EXPECT_EQ(has(t, *line), line == c.line) << t;
    }
}

TEST(VibrationVerdict, RedText) {
    EXPECT_EQ(Dru_Vibration_Not_Met_Text(), "\xCE{C 1 255 0 0}\xCEHKriterium nicht erf\x81llt!!!\xCE{C 768}");
}

}  // namespace

namespace {

TEST_F(CheckOptionsTest, FireOfABeamNamesDepthAndCharredSides) {
    auto& set = Nchw_Check_Set();
    set = Create_NchwCheckSet();
    Add_New_CalcNchw(set.get(), 0, 1, 1, "Brand", 224, nullptr);
    ComponentSettings& cs = Component_Settings();
    cs.fire_duration = 60;
    cs.user_charring = 1;
    cs.charring_rate = 0.8;  // mm/min
    cs.charring_auto = 1;
    cs.ltb_fire_check = 1;
    // Sides top, bottom, left, right; the cold side names the case.
    const struct {
        std::array<int, 4> exposed;
        const char* line;
    } cases[] = {{{1, 1, 1, 1}, "Abbrand 4-seitig\n"},
                 {{0, 1, 1, 1}, "Abbrand 3-seitig: beide Seitlenfl\x84" "chen und unten\n"},
                 {{1, 1, 0, 1}, "Abbrand 3-seitig: oben, unten und eine Seitlenfl\x84" "che\n"},
                 {{1, 0, 1, 1}, "Abbrand 3-seitig: beide Seitlenfl\x84" "chen und oben\n"},
                 {{1, 1, 1, 0}, "Abbrand 3-seitig: oben, unten und eine Seitlenfl\x84" "che\n"}};
    for (const auto& c : cases) {
        cs.fire_exposure[0] = c.exposed;
        KavStream out;
        Dru_Print_Check_Options(&out);
        // d_ef = beta_n t + 7 mm = 0.8 * 60 + 7 = 55 mm.
        EXPECT_TRUE(has(out.Text(), "     Feuerwiderstandsdauer t\xCE\\f\xCEr = 60 min\n"
                                    "     Abbrandtiefe d\xCE\\f\xCEr = 5.50 cm\n     " +
                                        std::string(c.line) + "     Kippsicherheit wird nachgewiesen\n"))
            << c.line;
    }
    cs.charring_auto = 0;
    cs.line20_values[1] = 3.25;
    EXPECT_DOUBLE_EQ(Component_Charring_Depth(cs), 3.25);
}

// One rule for the effective charring depth of an unprotected C24 member,
// d_ef = beta_n t + k0 d0 with beta_n = 0.8 mm/min (DIN EN 1995-1-2, Table
// 3.1, solid softwood), d0 = 7 mm and k0 = t/20 below 20 min, 1 from then on
// (Table 4.1): the beam check, the fire page, the print and the connections
// take the same value (t = 10 min: 8 + 3.5 = 11.5 mm, not 15.0).
TEST_F(CheckOptionsTest, CharringDepthOneRuleForEveryUser) {
    ComponentSettings& cs = Component_Settings();
    cs.material_type[0] = 0;  // softwood
    cs.grade[0] = 5;          // C24
    cs.user_charring = 0;
    cs.charring_auto = 1;
    for (int t : {5, 10, 19, 20, 30, 60}) {
        cs.fire_duration = t;
        const double d_ef = 0.8 * t + 7.0 * std::min(t / 20.0, 1.0);  // mm
        EXPECT_NEAR(10 * Point_Check_Inputs(cs).d_ef, d_ef, 1e-9) << t;  // the beam check
        EXPECT_NEAR(10 * Component_Charring_Depth(cs), d_ef, 1e-9) << t;  // the fire page and the print
        EXPECT_NEAR(10 * Auto_Charring_Depth(0.8, t), d_ef, 1e-9) << t;
        EXPECT_NEAR(Calc_Effective_Charring_Depth(0.8, t, 0, 0, 0, 0), d_ef, 1e-9) << t;  // connections, floors
    }
    cs.fire_duration = 10;
    auto& set = Nchw_Check_Set();
    set = Create_NchwCheckSet();
    Add_New_CalcNchw(set.get(), 0, 1, 1, "Brand", 224, nullptr);
    KavStream out;
    Dru_Print_Check_Options(&out);
    EXPECT_TRUE(has(out.Text(), "     Abbrandtiefe d\xCE\\f\xCEr = 1.15 cm\n")) << out.Text();
}

TEST_F(CheckOptionsTest, CollectiveEntriesNameTheirActionAndFactors) {
    auto& set = Nchw_Check_Set();
    set = Create_NchwCheckSet();
    CalcNchw* uls = Add_New_CalcNchw(set.get(), NCHW_HAS_EXTR, 1, 1, "T", 221, nullptr);
    CalcExtr* lk = Add_New_CalcExtr(uls, 0, 1, 1, "G+S");
    ASSERT_TRUE(lk);
    Einwirkung g;
    g.head.value = 2;
    g.head.name = "Schnee";
    auto entry = std::make_unique<CalcExtrEntry>();
    entry->kind = TERM_ACTION;
    entry->object = &g;
    entry->f1 = 1.5;
    entry->f2 = 0.0;
    entry->owner = lk;
    lk->entries.push_back(std::move(entry));
    KavStream out;
    Dru_Print_Check_Options(&out);
    EXPECT_TRUE(has(out.Text(), "     Lastkollektiv 1: G+S\n        1: Einwirkung 2: Schnee, Faktoren 1.50 / 0.00\n"));
}

}  // namespace

namespace {

TEST_F(CheckOptionsTest, VibrationBlockNumberedAfterTheChecks) {
    Nchw_Check_Set() = Create_NchwCheckSet();
    ComponentSettings& cs = Component_Settings();
    cs.Component_Variant = VARIANT_FLOOR;
    cs.vibration_check = 1;
    cs.value_a = 1.5;
    cs.damping_ratio = 0.01;
    cs.vibration_solution = 1;
    KavStream out;
    Dru_Print_Check_Options(&out);
    const std::string& t = out.Text();
    EXPECT_TRUE(has(t, " \n \xCE" "b 1: EC 5 Schwingnachweis\xCEr\n     Schwingungsnachweis nach DIN EN 1995-1-1, 7.3\n"));
    EXPECT_TRUE(has(t, Kav_Format_String("a = 1.50 mm/kN \x88 b = %.2lf\n", Calc_Vibration_Limit_B(1.5))));
    EXPECT_TRUE(has(t, "     Modaler D\x84mpfungsgrad \xD1 = 0.01\n"));
    EXPECT_TRUE(has(t, "     Estrich wird nicht ber\x81" "cksichtigt\n"));
    EXPECT_TRUE(has(t, "N\x84herungsformeln"));
}

}  // namespace

namespace {

TEST_F(CheckOptionsTest, FireSidesOfAFloorBottomFirst) {
    auto& set = Nchw_Check_Set();
    set = Create_NchwCheckSet();
    Add_New_CalcNchw(set.get(), 0, 1, 1, "Brand", 224, nullptr);
    ComponentSettings& cs = Component_Settings();
    cs.Component_Variant = VARIANT_FLOOR;
    cs.floor_kind = -1;
    cs.fire_duration = 30;
    cs.user_charring = 1;
    cs.charring_rate = 0.65;
    cs.fire_exposure[0] = {1, 1, 0, 0};  // top and bottom
    cs.fire_exposure[1] = {0, 1, 0, 0};  // the bottom protected
    cs.fire_exposure[2] = {0, 0, 0, 0};  // t_f = t_ch
    cs.fire_durations_2 = {30, 25, 30, 30};
    cs.fire_group4_values = {7.0, 2.0, 2.0, 2.0};
    KavStream out;
    Dru_Print_Check_Options(&out);
    const std::string& t = out.Text();
    // The protected bottom's d_ef is the fire check's (DIN EN 1995-1-2,
    // 3.4.3 and 4.2.2): the board fails at t_f = t_ch = 25 min, then k3 beta
    // = 2 x 0.65 mm/min for 5 min, plus k0 d0 = 7 mm (k0 = 1 past t_ch);
    // the unprotected top keeps its entered value.
    const double d_bottom = 2.0 * 0.65 * (30 - 25) + 7.0;
    const auto bottom = t.find(Kav_Format_String("     unten        x      25.00    x       -        -   %7.2lf mm\n", d_bottom));
    const auto top = t.find("     oben         -       -       -       -        -      7.00 mm\n");
    EXPECT_NE(bottom, std::string::npos) << t;
    EXPECT_NE(top, std::string::npos);
    EXPECT_LT(bottom, top);
    EXPECT_EQ(t.find("links"), std::string::npos);
    EXPECT_TRUE(has(t, "benutzerdefinierte Abbrandrate \xBB\xCE\\n\xCEr = 0.650 mm/min \n"));
    // With t_f entered apart the row shows t_f and the board's k2.
    cs.fire_exposure[2] = {0, 1, 0, 0};
    cs.fire_durations_3[1] = 40;
    cs.fire_durations_4[1] = 0.73;
    KavStream apart;
    Dru_Print_Check_Options(&apart);
    // Between t_ch and t_f behind the board: k2 beta (t - t_ch), plus k0 d0.
    const double d_apart = 0.73 * 0.65 * (30 - 25) + 7.0;
    EXPECT_TRUE(has(apart.Text(), Kav_Format_String("     unten        x      25.00    -      40.00    0.73 %7.2lf mm\n", d_apart)))
        << apart.Text();
}

}  // namespace
