// The supports table and the actions block of the system prints.

#include <gtest/gtest.h>

#include <string>

#include "../support/print_selection.h"
#include "bar_element.h"
#include "calc/calc_protocol.h"

#include "combination/checkset.h"
#include "model/bars.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "nad/nad_ec5.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "report/print_list.h"
#include "report/system_blocks.h"

namespace {

void make_beam(std::initializer_list<double> lengths) {
    Reset_Bar_List();
    BeamBar* last = nullptr;
    for (double l : lengths) {
        last = Insert_Bar(last);
        last->length = l;
    }
    last = Insert_Bar(last);  // the end node
    last->length = 0;
    Renumber_Bars();
}

struct SystemBlocksTest : ::testing::Test {
    Print_Selection selection;
    void SetUp() override {
        Reset_Component_Settings();
        Reset_Calc_Protocol_State();
        Kav_Writer_Reset_State();
    }
    void TearDown() override {
        Reset_Bar_List();
        Reset_Component_Settings();
        Reset_Calc_Protocol_State();
        Kav_Writer_Reset_State();
        Design_EC5_Nad_Params = nullptr;
        Reset_Combination_State();
    }
    // Only the table of the supports block (head and rows).
    static std::string table_of(const std::string& text) {
        const auto from = text.find("#SHOWTABLE");
        const auto to = text.find("#END_OF_TEXT\n", from);
        return from == std::string::npos || to == std::string::npos ? "" : text.substr(from, to + 13 - from);
    }
};

TEST(SupportValues, NoneRigidAndSprings) {
    EXPECT_EQ(Support_Value_Text(0.0), "   ----   ");
    EXPECT_EQ(Support_Value_Text(0.0005), "   ----   ");
    EXPECT_EQ(Support_Value_Text(-1.0), "   fest   ");
    EXPECT_EQ(Support_Value_Text(1500.0), "   1500.00");
}

TEST_F(SystemBlocksTest, ReinforcedBeamRowsOnlyForSupportedNodes) {
    make_beam({4.0, 2.0, 3.0});
    element(0).fixity[0] = FIXITY_RIGID;
    element(0).translation_on[0] = 1;
    // A left reinforcement on the bar ending at D counts for D's left letters.
    element(2).left.kind = REINF_U;
    element(3).fixity = {FIXITY_SPRING, FIXITY_SPRING, FIXITY_NONE};
    element(3).springs[0] = 1500.0;
    element(3).translation_on = {1, 0, 1};  // main, right, left
    element(3).rotation_on = {0, 1, 0};     // right, but no right reinforcement
    KavStream out;
    Dru_Print_Supports(&out, SystemForm::ReinforcedBeam);
    const std::string expected =
        "#SHOWTABLE\n0 1 0\n Lagerkoordinaten\n 1 1 -1 -1 4 -1 -1 9 11 -1\n11.0 11.2 18.5 42.0\n"
        "  Lager-Bez.    x       c\xCE\\F\xCEr         c\xCE\\M\xCEr          L. Verst\x84rk.         HT          "
        "R. Verst\x84rk.\n"
        "                m      kN/m       kNm/-        (F)    (M)       (F)    (M)       (F)    (M)   \n"
        "     A         0.00    fest       ----          -      -         X      -         -      -\n"
        "     D         9.00    1500.00    ----          X      -         X      -         -      -\n"
        "#END_OF_TEXT\n";
    EXPECT_EQ(table_of(out.Text()), expected);
    EXPECT_NE(out.Text().find("Lager"), std::string::npos);
}

// Built-up sections and floors: every node gets a row, also one that holds
// nothing (a hinge: "-" in both letter columns, "   ----   " in both value
// columns and neither a bearing width nor a depth, whatever width its
// element keeps), so that every node letter of the system graphic stands in
// the table.
TEST_F(SystemBlocksTest, BuiltUpAndFloorEveryNodeWithItsRow) {
    make_beam({5.0, 1.0, 4.0});
    element(0).fixity[0] = FIXITY_RIGID;
    element(0).translation_on[0] = 1;
    element(0).support_width = 120;
    element(1).fixity[0] = FIXITY_RIGID;
    element(1).translation_on[0] = 1;
    element(2).support_width = 120;   // the hinge's node: a width, but no support
    element(2).hinge = 1;
    element(3).fixity[0] = FIXITY_SPRING;
    element(3).springs[0] = 4000.0;
    element(3).translation_on[0] = 1;
    KavStream out;
    Dru_Print_Supports(&out, SystemForm::BuiltUpSection);
    const std::string expected =
        "#SHOWTABLE\n0 1 0\n Lagerkoordinaten\n 1 1 -1 -1 6 -1 -1 9 11 -1\n11.0 11.2 18.8 27.0 35.0 54.5\n"
        "  Lager-Bez.    x    Breite  Tiefe    c\xCE\\F\xCEr         c\xCE\\M\xCEr      Festhaltung\n"
        "                m      mm     mm     kN/m       kNm/-    (F)   (M) \n"
        "     A         0.00    120      0    fest       ----      X     - \n"
        "     B         5.00      0      0    fest       ----      X     - \n"
        "     C         6.00   ----   ----    ----       ----      -     - \n"
        "     D        10.00      0      0    4000.00    ----      X     - \n"
        "#END_OF_TEXT\n";
    EXPECT_EQ(table_of(out.Text()), expected);

    KavStream floor;
    Dru_Print_Supports(&floor, SystemForm::Floor);
    EXPECT_NE(floor.Text().find("     C         6.00   ----   ----    ----       ----      -     -\n"),
              std::string::npos);

    element(1).web_reinforcement = 1;
    KavStream joists;
    Dru_Print_Supports(&joists, SystemForm::IJoistFloor);
    EXPECT_NE(joists.Text().find("     A         0.00    120      0    fest       ----      X     -        nein\n"),
              std::string::npos);
    EXPECT_NE(joists.Text().find("     B         5.00      0      0    fest       ----      X     -        ja\n"),
              std::string::npos);
    EXPECT_NE(joists.Text().find("     C         6.00   ----   ----    ----       ----      -     -        nein\n"),
              std::string::npos);

    selection.only(Report_Print_Keys, [](int key) { return key != 1005; });
    KavStream none;
    Dru_Print_Supports(&none, SystemForm::BuiltUpSection);
    EXPECT_EQ(none.Text(), "");
}

TEST_F(SystemBlocksTest, ActionsBlock) {
    Nchw_Check_Set() = Create_NchwCheckSet();
    // None of the three keys: no heading, the layout and margins still set.
    selection.only(Report_Print_Keys, [](int key) { return key == 1009; });
    KavStream none;
    Dru_Print_Actions_Block(&none, SystemForm::Floor);
    EXPECT_EQ(none.Text().substr(0, 48), "#SETLAYOUT\n4115\n#SETMARGINS\n1 0.000000 0.000000\n");
    EXPECT_EQ(none.Text().find("Einwirkungen"), std::string::npos);
    EXPECT_NE(none.Text().find("Nachweise"), std::string::npos);
    Reset_Combination_State();
    KavStream without_checks;
    Dru_Print_Actions_Block(&without_checks, SystemForm::Floor);
    EXPECT_EQ(without_checks.Text(), "#SETLAYOUT\n4115\n#SETMARGINS\n1 0.000000 0.000000\n");

    // Built-up section under DIN 1052: the note on line loads (ä 0x84, ü 0x81).
    selection.all();
    // The annex chapters, found by their headings.
    const auto annex_chapters = [](const std::string& text) {
        std::string found;
        if (text.find(" Lastfaktoren (Hochbau) des nationalen Anhangs\n") != std::string::npos) found += "ec0 ";
        if (text.find(" Ausgew\x84hlte Nachweisparameter des nationalen Anhangs\n") != std::string::npos) found += "ec5 ";
        return found;
    };
    KavStream din;
    Component_Settings().Design_Norm = NORM_DIN1052;
    Dru_Print_Actions_Block(&din, SystemForm::BuiltUpSection);
    EXPECT_NE(din.Text().find("Achtung! Gem\x84\xE1 DIN 1052, 8.6.2 (2)"), std::string::npos);
    EXPECT_NE(din.Text().find(" d\x81rfen nachgiebig verbundene Querschnitte nur mit Streckenlasten belastet werden"),
              std::string::npos);
    EXPECT_NE(din.Text().find("27 0 2.0 %FONT%\\LOADPIC.OCM\n"), std::string::npos);
    EXPECT_EQ(annex_chapters(din.Text()), "");
    EXPECT_EQ(din.Text().find("#SETFLAGS"), std::string::npos);

    NadEC5Params annex;
    Nad_Init_EC5_Block(&annex);
    Design_EC5_Nad_Params = &annex;
    Component_Settings().Design_Norm = NORM_EC5;
    KavStream ec5;
    Dru_Print_Actions_Block(&ec5, SystemForm::BuiltUpSection);
    EXPECT_NE(ec5.Text().find("Gem\x84\xE1 DIN EN 1995-1-1, Anhang B.1"), std::string::npos);
    // The load and combination factors of the annex stand for a built-up
    // section as for the other forms.
    EXPECT_EQ(annex_chapters(ec5.Text()), "ec0 ec5 ");
    KavStream floor;
    Dru_Print_Actions_Block(&floor, SystemForm::Floor);
    EXPECT_EQ(annex_chapters(floor.Text()), "ec0 ec5 ");
    EXPECT_NE(floor.Text().find("#SETFLAGS\n 640\n"), std::string::npos);
    EXPECT_EQ(floor.Text().find("Achtung"), std::string::npos);
}

}  // namespace

namespace {

// The check options stand only when selected, edited and a check set exists.
TEST_F(SystemBlocksTest, CheckOptionsOnlyWhenSelected) {
    Nchw_Check_Set() = Create_NchwCheckSet();
    selection.only(Report_Print_Keys, [](int key) { return key != 1009; });
    KavStream off;
    EXPECT_EQ(Dru_Print_Check_Options_If_Selected(&off), 1);
    EXPECT_EQ(off.Text(), "");
    selection.all();
    KavStream on;
    Dru_Print_Check_Options_If_Selected(&on);
    EXPECT_NE(on.Text().find("Nachweisparameter"), std::string::npos);
    Reset_Combination_State();
    KavStream without_checks;
    EXPECT_EQ(Dru_Print_Check_Options_If_Selected(&without_checks), 1);
    EXPECT_EQ(without_checks.Text(), "");
}

}  // namespace
