// The effective charring depth of a floor side behind a protection and of a
// CLT floor, as the fire page of "Globale Einstellungen" shows it (automatic
// depth) and as the fire check and its print take it, against the hand
// value of DIN EN 1995-1-2 (30 minutes, t_ch = 10 min, the protection failing
// at t_f = 20 min, entered apart):
//  - behind the protection k_2 beta (t_f - t_ch) (3.4), (3.5), after its
//    failure k_3 beta with k_3 = 2 (3.6) until the char reaches 25 mm at t_a
//    (3.9), after 30 minutes not yet; k_2 of the board as entered, (3.7)/
//    Table 3.2 give 0 < k_2 <= 1 (the 30 a file keeps where no board was
//    defined counts as 1, no insulation);
//  - d_ef = d_char + k_0 d_0, d_0 = 7 mm, k_0 = 1 for t >= 20 min where t_ch
//    <= 20 min (4.1), Table 4.1); an unprotected edge of a CLT floor beta t +
//    k_0 d_0;
//  - beta_n = 0.8 mm/min of C24 (Table 3.1), beta = 0.7 mm/min of the CLT
//    product; the bottom layer of 40 mm does not char through;
//  - the joist floor of examples/floor-joists (C24 10/24 cm at e = 0.625 m,
//    L = 4.5 m, g = q = 1.5 kN/m²) charred from below and on both sides, held
//    nowhere (l_ef = 4.5 m): k_crit in fire on the residual section (100 - 2
//    d_ef) x (240 - d_ef) mm by
//    DIN EN 1995-1-1 (6.31), (6.30), (6.34) with E_0,05 = 2/3 E_0,mean and
//    G_0,05 = 2/3 G_mean of the component, G + psi2 Q (psi2 = 0.3), k_fi =
//    1.25 (DIN EN 1995-1-2 Table 2.1), sigma_m / (k_crit,fi k_fi f_m,k).

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "checks/ec5_point_check.h"
#include "checks/fire_chapter_lines.h"
#include "example_report_rows.h"
#include "reference_components.h"
#include "sheets/settings_sheet.h"
#include "shell/save.h"
#include "support/test_folder.h"
#include "window_fixture.h"

namespace floor_fire_depth_tests {
namespace {

using namespace example_report;

// d_ef (mm) of a side protected from t_ch = 10 to t_f = 20 min after 30 min.
double Protected_Depth(double beta, double k2) {
    const double t = 30, t_ch = 10, t_f = 20, k3 = 2;
    const double at_failure = k2 * beta * (t_f - t_ch);
    EXPECT_GT(t_f + (25 - at_failure) / (k3 * beta), t);  // t_a after the fire
    return at_failure + k3 * beta * (t - t_f) + 1.0 * 7;
}

struct BoardCase {
    const char* name;
    double k2_typed;
    double k2;  // as the standard takes it
};
const BoardCase kBoards[] = {{"RockFibre45mm", 0.6, 0.6}, {"NoneGivenAboveOne", 30.0, 1.0}};

class FloorFireDepth : public WindowTest, public ::testing::WithParamInterface<BoardCase> {
protected:
    // Opens `input` as the component and shows the fire page of the global
    // settings: the depths (mm) of the four sides as the page shows them.
    std::array<double, 4> Shown_On_The_Fire_Page(const std::string& input) {
        Reset_Globals_Sheet();
        setenv("VUR_APPLICATION", "173", 1);
        Write_All(folder / "beam-.INP", input);
        Reset_CurOb();
        Set_CurOb_Component(Get_Component_Identification());
        Init_App_State();
        int code = 0;
        EXPECT_EQ(Load_Input_File(&code), 1) << code;
        Set_Script_Text("press 10004\npress 13\n");
        Edit_Global_Settings_Sheet(0);
        const std::array<double, 4> shown = Globals_Sheet_Copy().s.fire_group4_values;
        Reset_Globals_Sheet();
        return shown;
    }
};

// Four values of the sides (top, bottom, left, right) as a line of the
// input file.
std::string Sides(const std::array<int, 4>& flags, const std::array<double, 4>& values) {
    std::string line;
    for (int f : flags) line += std::to_string(f) + " ";
    for (std::size_t i = 0; i < values.size(); ++i) line += (i ? " " : "") + Fixed(values[i], 6);
    return line;
}

// The fire lines of a floor: 30 min, the sides `exposed`, of these the
// `shielded` ones protected from t_ch = 10 min to t_f = 20 min (entered
// apart) with k_2 `k2`, the depth of every exposed side automatic or, with
// `automatic` off, stored at the file's 2 mm.
std::string Floor_Fire(std::string input, const std::string& fire_line, const std::array<int, 4>& exposed,
                       const std::array<int, 4>& shielded, double k2, bool automatic) {
    auto swap = [&](const std::string& from, const std::string& to) { Replace(input, from, to); };
    swap(fire_line, "\n0 1 1 1 30 1 0\n");
    const std::string none = " 0.000000 0.000000 0.000000 0.000000\n";
    swap(input.find("\n0 1 0 0" + none) != std::string::npos ? "\n0 1 0 0" + none : "\n0 0 0 0" + none,
         "\n" + Sides(exposed, {0, 0, 0, 0}) + "\n");
    swap("\n0 0 0 0 30.000000 30.000000 30.000000 30.000000\n0 0 0 0 30.000000 30.000000 30.000000 30.000000\n"
         " 0.000000 0.000000 0.000000 0.000000  30.000000 30.000000 30.000000 30.000000\n",
         "\n" + Sides(shielded, {10, 10, 10, 10}) + "\n" + Sides(shielded, {20, 20, 20, 20}) +
             "\n 0.000000 0.000000 0.000000 0.000000  " + Fixed(k2, 6) + " " + Fixed(k2, 6) + " " + Fixed(k2, 6) +
             " " + Fixed(k2, 6) + "\n");
    std::array<int, 4> automatic_sides{};
    if (automatic) automatic_sides = exposed;
    swap("\n0 0 0 0 2.000000 2.000000 2.000000 2.000000\n", "\n" + Sides(automatic_sides, {2, 2, 2, 2}) + "\n");
    return input;
}

// The row of an exposed side in the print of the check options.
std::string Side_Row(const char* side, bool shielded, double k2, double d_ef) {
    if (!shielded) return std::string(side) + "-       -       -       -        -     " + Fixed(d_ef, 2) + " mm";
    return std::string(side) + "x      10.00    -      20.00    " + Fixed(k2, 2) + "   " + Fixed(d_ef, 2) + " mm";
}

// The joist floor protected below and on both sides, held nowhere over its
// span (l_ef = 4.5 m): with the depths automatic, and with them stored at
// the file's 2 mm, which a protected side does not take.
TEST_P(FloorFireDepth, JoistFloorBehindBoards) {
    const BoardCase& c = GetParam();
    const double d_ef = Protected_Depth(0.8, c.k2);
    for (const bool automatic : {true, false}) {
        SCOPED_TRACE(automatic ? "automatic" : "stored");
        std::string input = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/floor-joists/beam-.INP");
        input = Floor_Fire(input, "\n0 1 1 0 0 1 0\n", {0, 1, 1, 1}, {0, 1, 1, 1}, c.k2_typed, automatic);
        Replace(input, "0x10001001 3 ", "0x10000001 3 ");                            // the fire check of the list on
        Replace(input, "\n1 1 0 0.100000 1.000000 ", "\n1 1 0 4.500000 1.000000 ");  // held nowhere
        if (automatic) {
            const std::array<double, 4> shown = Shown_On_The_Fire_Page(input);
            for (std::size_t side : {1u, 2u, 3u}) EXPECT_NEAR(shown[side], d_ef, 1e-4) << side;
        }

        Printed p;
        ASSERT_NO_FATAL_FAILURE(Run_Input(input, 173, p));
        for (const char* side : {"     unten        ", "     links        ", "     rechts       "})
            EXPECT_NE(p.print.find(Side_Row(side, true, c.k2, d_ef)), std::string::npos) << side;

        constexpr double L = 4500, e = 0.625, x = 2200;
        const double b = 100 - 2 * d_ef, h = 240 - d_ef;
        const double pi = std::acos(-1.0), r = b / h;
        const double I_z = h * b * b * b / 12, W_y = b * h * h / 6;
        const double I_tor = (1.0 / 3 - 0.21 * r * (1 - std::pow(r, 4) / 12)) * h * b * b * b;
        const double E005 = 11000.0 * 2 / 3, G005 = 690.0 * 2 / 3;
        const double crit = pi * std::sqrt(E005 * I_z * G005 * I_tor) / (4500 * W_y);
        const double rel = std::sqrt(24 / crit);
        const double k_crit = rel <= 0.75 ? 1.0 : rel <= 1.4 ? 1.56 - 0.75 * rel : 1 / (rel * rel);
        ASSERT_LT(k_crit, 0.6);
        const double q_fi = (1.0 + 0.3) * 1.5 * e, M = q_fi * x * (L - x) / 2, sigma = M / W_y;
        const auto at_x = Row_After(From(p.results, "Brandschutznachweisergebnisse"),
                                    "Pkt       x   kmod    sig m      tau      u", "       2.200");
        ASSERT_EQ(at_x.size(), 4u);  // kmod, sigma_m, tau, u
        EXPECT_NEAR(at_x[1], sigma, 0.006);
        EXPECT_NEAR(at_x[3], sigma / (k_crit * 1.25 * 24), 0.006);
        // The fire chapter prints that residual section and d_ef in its parts.
        const std::string fire = From(p.results, "Brandschutznachweisergebnisse");
        EXPECT_NE(fire.find("b\xce\\r\xcer \x9e h\xce\\r\xcer = " + Fixed(b, 1) + " \x9e " + Fixed(h, 1) + " mm"),
                  std::string::npos);
        EXPECT_NE(fire.find(" links: d\xce\\ef\xcer = d\xce\\char,n\xcer + k\xce\\0\xcer d\xce\\0\xcer = " +
                            Fixed(d_ef - 7, 2) + " + 1.00 \x9e 7.00 = " + Fixed(d_ef, 2) + " mm"),
                  std::string::npos);
    }
}

TEST_P(FloorFireDepth, CltFloorBehindABoardAndAtAnEdge) {
    const BoardCase& c = GetParam();
    std::string input = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/clt-floor/beam-.INP");
    input = Floor_Fire(input, "\n0 1 1 1 60 1 0\n", {0, 1, 1, 0}, {0, 1, 0, 0}, c.k2_typed, true);
    const double bottom = Protected_Depth(0.7, c.k2), edge = 0.7 * 30 + 1.0 * 7;

    const std::array<double, 4> shown = Shown_On_The_Fire_Page(input);
    EXPECT_NEAR(shown[1], bottom, 1e-4);
    EXPECT_NEAR(shown[2], edge, 1e-4);

    Printed p;
    ASSERT_NO_FATAL_FAILURE(Run_Input(input, 173, p));
    EXPECT_NE(p.print.find(Side_Row("     unten        ", true, c.k2, bottom)), std::string::npos);
    EXPECT_NE(p.print.find(Side_Row("     links        ", false, 0, edge)), std::string::npos);
    EXPECT_NE(p.print.find("unten: Abbrandtiefe d\xce\\char,n\xcer = " + Fixed(bottom - 7, 2) + " mm"), std::string::npos);
    EXPECT_NE(p.print.find("links: Abbrandtiefe d\xce\\char,n\xcer = " + Fixed(edge - 7, 2) + " mm"), std::string::npos);
    // The fire chapter: the strip's residual thickness after the bottom's
    // d_ef, its width kept (the check chars a CLT strip from its faces).
    const std::string fire = From(p.results, "Brandschutznachweisergebnisse");
    EXPECT_NEAR(Value_After(fire, "h\xce\\r\xcer = 1000.0 \x9e "), 200 - bottom, 0.05);
    EXPECT_EQ(fire.find(" links: d\xce\\ef"), std::string::npos);
}

// A charring depth nobody entered. Unprotected, 30 minutes from below,
// C24 (beta_n = 0.8 mm/min, DIN EN 1995-1-2 Table 3.1): d_ef = beta_n t +
// k_0 d_0 = 0.8 * 30 + 1.0 * 7 = 31 mm (4.2.2, (4.1); k_0 = 1 from 20 min,
// Table 4.1).
constexpr double kStandardDepth = 0.8 * 30 + 1.0 * 7;

class NewFloorFireDepth : public WindowTest {
protected:
    void TearDown() override {
        Reset_Globals_Sheet();
        WindowTest::TearDown();
    }
};

// A new floor as the window makes it (the template of application 173):
// every side's depth is automatic. With 30 minutes from below, the user
// chooses "Balkendecke" on the section page (code 28), ticks "Nachweis
// führen" on the fire page (the first control of code 27, the page's code
// of the fire inputs) and leaves with OK: the page shows, the check takes
// and the print writes 31 mm in its parts, with no note.
TEST_F(NewFloorFireDepth, ANewFloorTakesTheStandardsDepth) {
    ASSERT_NO_FATAL_FAILURE(start_new_component(173));
    ComponentSettings& c = Component_Settings();
    EXPECT_EQ(c.fire_exposure[3], (std::array<int, 4>{1, 1, 1, 1}));
    EXPECT_EQ(c.fire_check, 0);
    c.fire_duration = 30;
    c.fire_exposure[0][1] = 1;  // "unten" exposed
    Set_Script_Text("press 10002\nset 28 2\npress 10004\nset 27 1\nscreenshot " + (folder / "new_floor_fire.png") + "\npress 12\n");
    ASSERT_EQ(Edit_Global_Settings_Sheet(0), 1);
    EXPECT_EQ(c.fire_check, 1);
    EXPECT_EQ(c.floor_kind, 2);
    EXPECT_EQ(c.fire_exposure[3][1], 1);
    EXPECT_NEAR(c.fire_group4_values[1], kStandardDepth, 1e-9);
    EXPECT_NEAR(Floor_Side_Charring_Depth(Settings_Check_Inputs(c), 1), kStandardDepth, 1e-9);
    bool parts = false;
    for (const std::string& line : Fire_Residual_Section_Lines(c, true))
        parts |= line == " unten: d╬\\ef╬r = d╬\\char,n╬r + k╬\\0╬r d╬\\0╬r = 24.00 + 1.00 × 7.00 = 31.00 mm";
    EXPECT_TRUE(parts);
    EXPECT_TRUE(Entered_Charring_Depth_Notes(c, true).empty());
    // Saved, the side keeps its switch and the depth it shows.
    App_State().Recalc_State = 0;
    ASSERT_TRUE(Save_Input_File());
    EXPECT_NE(file("-.INP").find("\n1 1 1 1 2.000000 31.000000 2.000000 2.000000\n"), std::string::npos);
}

// A file made with the old default holds 2.00 mm entered (switch off) for
// the side exposed 30 minutes from below: the check keeps the entered depth
// (the joist floor of examples/floor-joists, C24 100/240 mm at e = 0.625 m,
// L = 4.5 m, g = q = 1.5 kN/m², held against tilting: residual 100 x 238 mm;
// at x = 2.2 m M = q_fi x (L - x) / 2 with q_fi = (1.5 + 0.3 * 1.5) * 0.625
// = 1.219 kN/m, u = M / W / (k_fi f_m,k), k_fi = 1.25), prints it as entered,
// never worked back into d_char,n + k0 d0 (which gave d_char,n = -5.00), and
// says beside the fire verdict that it is below the standard's 31 mm.
TEST(FloorFireDepthEntered, AnOldFilesTwoMillimetresArePrintedAsEnteredWithTheStandardsDepth) {
    std::string input = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/floor-joists/beam-.INP");
    input = Floor_Fire(input, "\n0 1 1 0 0 1 0\n", {0, 1, 0, 0}, {0, 0, 0, 0}, 1.0, false);
    Replace(input, "0x10001001 3 ", "0x10000001 3 ");  // the fire check of the list on
    Printed p;
    ASSERT_NO_FATAL_FAILURE(Run_Input(input, 173, p));
    EXPECT_NE(p.print.find("     unten        -       -       -       -        -      2.00 mm"), std::string::npos);
    const std::string fire = From(p.results, "Brandschutznachweisergebnisse");
    EXPECT_NE(fire.find(" unten: d\xce\\ef\xcer = 2.00 mm (eingegeben)"), std::string::npos);
    EXPECT_EQ(fire.find("-5.00"), std::string::npos);
    EXPECT_NE(fire.find("b\xce\\r\xcer \x9e h\xce\\r\xcer = 100.0 \x9e 238.0 mm"), std::string::npos);
    constexpr double L = 4500, x = 2200, W = 100.0 * 238 * 238 / 6;
    const double q_fi = (1.5 + 0.3 * 1.5) * 0.625, M = q_fi * x * (L - x) / 2;
    const auto at_x = Row_After(fire, "Pkt       x   kmod    sig m      tau      u", "       2.200");
    ASSERT_EQ(at_x.size(), 4u);  // kmod, sigma_m, tau, u
    EXPECT_NEAR(at_x[1], M / W, 0.006);
    EXPECT_NEAR(at_x[3], M / W / (1.25 * 24), 0.006);
    EXPECT_NE(p.print.find(" Brandschutznachweis mit der eingegebenen Abbrandtiefe unten d_ef = 2.00 mm, kleiner als "
                           "nach DIN EN 1995-1-2, 4.2.2: d_ef = 0.80 mm/min \x9e 30 min + 1.00 \x9e 7 mm = 31.00 mm."),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Boards, FloorFireDepth, ::testing::ValuesIn(kBoards),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace floor_fire_depth_tests
