// The editing sheet of the timber parameters in a view area, driven by
// script: editable inputs change the block, read-only ones do not, and the
// crack-factor inputs follow the rule in force.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "nad/nad_ec0.h"
#include "nad/nad_ec2.h"
#include "nad/nad_ec3.h"
#include "nad/nad_prints.h"
#include "nad/nad_sheets.h"
#include "nad_fixture.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "ui/view_area.h"

namespace {

// Each test starts from cleared screen, areas, script and sheet state, with a timber block holding
// its initial values and one empty area for the sheet. The area has to be defined after
// Reset_View_Areas, and the base fixture goes up first and comes down last, so the test folders
// are still there while the sheet state is cleared.
class NadSheets : public NadTree {
protected:
    // The helpers below read this number at each call, so a test that needs a larger area just
    // assigns a new one here.
    int area = -1;
    NadEC5Params block;
    void SetUp() override {
        NadTree::SetUp();
        Reset_Screen();
        Reset_View_Areas();
        Reset_Script();
        Nad_Reset_Sheets();
        Nad_Init_EC5_Block(&block);
        area = Define_View_Area(0, 0, 420, 700, 0, 1);
    }
    void TearDown() override {
        Reset_View_Areas();
        Reset_Script();
        Nad_Reset_Sheets();
        NadTree::TearDown();
    }
    // Finds an input by the address of the number it is bound to, which also proves that the sheet
    // edits the right field. The first match wins, and nullptr means the sheet shows no input for
    // the field. The pointer is borrowed from the area's item list, so look it up again after the
    // sheet has been rebuilt.
    const ViewAreaItem* Item_Of(const double* field) const {
        for (const auto& item : View_Area_Record(area)->items)
            if (item->kind == VA_NUMBER_INPUT && item->number == field) return item.get();
        return nullptr;
    }
    // With BRTH_SHEET_PNG=<folder> the sheet's first page is written as a
    // picture to look at.
    void Look(const std::string& name, int scroll_y = 0) const {
        // Without the variable nothing is drawn, so an ordinary run leaves no pictures behind. The
        // scroll offset lets a second picture show a lower part of a long sheet.
        const char* folder = std::getenv("BRTH_SHEET_PNG");
        if (!folder) return;
        Draw_View_Area(0, scroll_y, 0, 0, 520, 1000, View_Area_Record(area));
        Screen_Write_Png((std::string(folder) + "/" + name + ".png").c_str());
    }
    // Clicks into the input of the field and types the value.
    void Type_Into(const double* field, const char* value) {
        const ViewAreaItem* item = Item_Of(field);
        // A failed ASSERT leaves only this helper, not the calling test, whose next check then
        // still runs against the unchanged block.
        ASSERT_NE(item, nullptr);
        // The click lands 4 to the right of x1 and 4 above y1: an input at 262, 124 is clicked at
        // 266, 120.
        Set_Script_Text("click " + std::to_string(item->x1 + 4) + " " + std::to_string(item->y1 - 4) + "\ntype " +
                        value + "\n");
        // The tests read the block straight after this single call, so it has to deal with both
        // the click and the typed text.
        Handle_View_Area_Event(area);
    }
};

TEST_F(NadSheets, EditableInputsChangeTheBlockAndReadOnlyOnesDoNot) {
    // The shipped picture strip holds all nine bands the sheet cuts out of
    // it: 376 pixels wide, down to the last band at 940 + 109.
    const auto strip = std::filesystem::path(BRTH_DATA_DIR) / "NAD" / "EC5MelpoNads.bmp";
    std::ifstream in(strip, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int width = 0, height = 0;
    // The size is read from the shipped bitmap itself, so a strip that was cropped or cannot be
    // decoded fails here and not as a missing picture in the sheet.
    ASSERT_TRUE(Bitmap_From_Bytes(bytes, &width, &height));
    EXPECT_GE(width, 376);
    EXPECT_GE(height, 940 + 109);
    // The copy goes into the test's own data folder before the sheet is built. copy_file with
    // default options throws when the target exists, so the fixture must not have put a strip
    // there.
    std::filesystem::copy_file(strip, data / "NAD" / "EC5MelpoNads.bmp");

    // The last argument decides between an editable sheet (1) and a read-only one (0).
    Nad_EC5_Sheet(area, &block, 1);
    Look("timber");
    Look("timber2", 900);
    Type_Into(&block.gamma_M_solid, "1.25");
    EXPECT_DOUBLE_EQ(block.gamma_M_solid, 1.25);

    Nad_EC5_Sheet(area, &block, 0);
    ASSERT_NE(Item_Of(&block.gamma_M_glulam), nullptr);
    EXPECT_FALSE(Item_Of(&block.gamma_M_glulam)->is_active());
    Type_Into(&block.gamma_M_glulam, "1.55");
    // 1.30 is the value the block was initialised with. The input exists in the read-only sheet,
    // but the typed 1.55 must not reach the field.
    EXPECT_DOUBLE_EQ(block.gamma_M_glulam, 1.30);
}

TEST_F(NadSheets, CrackFactorInputsFollowTheRule) {
    block.kcr_rule = 1;
    // The rule is read while the sheet is built, so the changed block needs a new build before its
    // inputs can be checked again.
    Nad_EC5_Sheet(area, &block, 1);
    ASSERT_NE(Item_Of(&block.kcr_solid_glulam), nullptr);
    EXPECT_TRUE(Item_Of(&block.kcr_solid_glulam)->is_active());
    block.kcr_rule = 2;
    Nad_EC5_Sheet(area, &block, 1);
    EXPECT_FALSE(Item_Of(&block.kcr_solid_glulam)->is_active());
    EXPECT_FALSE(Item_Of(&block.kcr_other)->is_active());
    // Choosing the Eurocode rule in the sheet opens the inputs at once.
    for (const auto& item : View_Area_Record(area)->items)
        if (item->kind == VA_OPTION && item->variable == &block.kcr_rule && item->aux == 1 && item->change) {
            // Stands in for the user's choice: the value is stored in the bound variable first,
            // then the callback runs. The loop goes on over the same list afterwards, so the
            // callback has to update the items in place; replacing them would invalidate the
            // iteration.
            block.kcr_rule = 1;
            item->change(1);
        }
    // No rebuild by the test lies between the callback and this check.
    EXPECT_TRUE(Item_Of(&block.kcr_other)->is_active());
}

// The clause table of the German annex has its headings and two-line rows
// and switches the crack-factor rule by the check box "k_cr nach NA-DE
// anwenden": on takes the annex's rule (the Eurocode inputs close), off the
// Eurocode's. Under EN 1995-1-1 alone the table ends with the two crack
// factors instead of the box.
TEST_F(NadSheets, ClauseTableSwitchesTheCrackFactorRule) {
    // Finds the check box by the start of its caption; rfind with position 0 is a plain prefix
    // test. The searched text passes through Nad_Print_Text so that it is compared in the form the
    // items store.
    auto box = [&]() -> const ViewAreaItem* {
        for (const auto& item : View_Area_Record(area)->items)
            if (item->kind == VA_CHECK_BOX && item->text.rfind(Nad_Print_Text("k@_cr@r nach"), 0) == 0)
                return item.get();
        return nullptr;
    };
    // Texts of the table, which breaks long ones at blanks.
    auto count = [&](const char* utf8) {
        // Counts the text items that contain the phrase, so a long text broken over several items
        // is searched for by a part that stays on one line.
        int n = 0;
        for (const auto& item : View_Area_Record(area)->items)
            if (item->kind == VA_TEXT && item->text.find(Nad_Print_Text(utf8)) != std::string::npos) ++n;
        return n;
    };
    // Item_Of stops at the first match; counting shows when one field has inputs in two places of
    // the sheet.
    auto inputs = [&](const double* field) {
        int n = 0;
        for (const auto& item : View_Area_Record(area)->items)
            if (item->kind == VA_NUMBER_INPUT && item->number == field) ++n;
        return n;
    };
    block.code = 1;
    block.kcr_rule = 1;
    Nad_EC5_Sheet(area, &block, 1);
    // Exactly one hit is wanted for each phrase, so a row that is missing and a row that appears
    // twice both fail.
    for (const char* text : {"2.3.1.2", "Zuordnung von", "2.4.1", "Teilsicherheitsbeiwerte",
                             "Holz-Holz-Nagelverbindungen", "Einschlagtiefen > 4 d", "6.1.7", "GZT: Schub",
                             "Wandscheiben"})
        EXPECT_EQ(count(text), 1) << text;
    const ViewAreaItem* k = box();
    ASSERT_NE(k, nullptr);
    ASSERT_NE(k->change, nullptr);
    // The box has a 0/1 variable apart from the block's rule: rule 1 shows as 0, rule 2 as 1.
    EXPECT_EQ(*k->variable, 0);
    EXPECT_TRUE(Item_Of(&block.kcr_solid_glulam)->is_active());
    *k->variable = 1;
    // The callback turns box value 1 into rule 2 and 0 into rule 1. As k is used again below, the
    // item has to survive its own callback.
    k->change(1);
    EXPECT_EQ(block.kcr_rule, 2);
    EXPECT_FALSE(Item_Of(&block.kcr_solid_glulam)->is_active());
    *k->variable = 0;
    k->change(0);
    EXPECT_EQ(block.kcr_rule, 1);
    EXPECT_TRUE(Item_Of(&block.kcr_solid_glulam)->is_active());
    // A sheet opened on the annex's rule shows the box ticked.
    block.kcr_rule = 2;
    Nad_EC5_Sheet(area, &block, 1);
    EXPECT_EQ(*box()->variable, 1);

    // With code 0 the box is gone, and with it the annex rows such as "Wandscheiben".
    block.code = 0;
    block.kcr_rule = 1;
    Nad_EC5_Sheet(area, &block, 1);
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(count("Wandscheiben"), 0);
    EXPECT_EQ(count("Voll- und"), 1);
    // The crack factors in their own section and at the end of the table.
    EXPECT_EQ(inputs(&block.kcr_solid_glulam), 2);
    EXPECT_EQ(inputs(&block.kcr_other), 2);
}

TEST_F(NadSheets, SectionsFollowTheRowFlags) {
    // The registry is marked as built by hand, without any application being read. In that state
    // the sheet shows both the shape factor and the partial factors.
    Nad_Registry.Nad_Registry_Built = 1;
    Nad_EC5_Sheet(area, &block, 1);
    EXPECT_NE(Item_Of(&block.kshape_max), nullptr);
    EXPECT_NE(Item_Of(&block.gamma_M_clt), nullptr);
    // The timber digits are the sixth entry of the row. Only their last digit is set, which keeps
    // the kshape_max input and drops those of the partial factors.
    Write(exec / "PROG" / "APP0171.DEF", "#NADS -1\n 1 0 0 0 0 000000001 0 0 0 0\n");
    ::setenv("VUR_APPLICATION", "171", 1);
    // The reset has to come before the build, since the flag set by hand above would otherwise
    // still stand. The file and the environment variable must be in place by then, because the
    // build picks the application by them.
    Nad_Reset_Common_State();
    Nad_Build_App_Registry();
    Nad_EC5_Sheet(area, &block, 1);
    EXPECT_NE(Item_Of(&block.kshape_max), nullptr);
    EXPECT_EQ(Item_Of(&block.gamma_M_clt), nullptr);
    EXPECT_EQ(Item_Of(&block.gamma_M_solid), nullptr);
    ::unsetenv("VUR_APPLICATION");
}

TEST_F(NadSheets, MasonryAndAluminiumSheetsBindTheirFactors) {
    Nad_Registry.Nad_Registry_Built = 1;
    NadEC6Params masonry;
    NadEC9Params aluminium;
    Nad_Build_EC6_Sheet(area, &masonry, 1);
    EXPECT_NE(Item_Of(&masonry.gamma_M_seismic), nullptr);
    Type_Into(&masonry.gamma_M_persistent, "1.7");
    EXPECT_DOUBLE_EQ(masonry.gamma_M_persistent, 1.7);

    Nad_Build_EC9_Sheet(area, &aluminium, 0);
    ASSERT_NE(Item_Of(&aluminium.gamma_Mp_ser), nullptr);
    Type_Into(&aluminium.gamma_M0, "1.3");
    // The block keeps its default of 1.10 in the read-only sheet. The same typing into the
    // editable sheet below is accepted, so the difference comes from the last argument alone.
    EXPECT_DOUBLE_EQ(aluminium.gamma_M0, 1.10);
    Nad_Build_EC9_Sheet(area, &aluminium, 1);
    Type_Into(&aluminium.gamma_M0, "1.3");
    EXPECT_DOUBLE_EQ(aluminium.gamma_M0, 1.3);
}

TEST_F(NadSheets, LoadFactorInputsStandAtTheirRowsAndMoveWithTheBridgeBand) {
    NadEC0Params ec0;
    Nad_Init_EC0_Block(&ec0);
    // Replaces the fixture's area by one 100 wider for the load-factor columns; Item_Of and
    // Type_Into follow through the member.
    area = Define_View_Area(0, 0, 520, 700, 0, 1);
    Nad_EC0_Sheet(area, &ec0, 1);
    struct Place {
        const double* field;
        int x, y;
    };
    // Expected x1 and y1 of sample inputs. Rows are 22 apart, so accidental row 5 stands at 369 +
    // 110 = 479. The sup and inf columns are at 262 and 321, the ψ columns 50 apart from 231.
    // Empty rows shift what follows: psi_building[11] is drawn in row 13, at 1113 + 286 = 1399.
    const Place places[] = {
        {&ec0.gamma_building[NAD_SIT_PERSISTENT][0].sup, 262, 124},
        {&ec0.gamma_building[NAD_SIT_ACCIDENTAL][5].inf, 321, 369 + 5 * 22},
        {&ec0.gamma_building[NAD_SIT_SEISMIC][6].sup, 262, 745},
        {&ec0.gamma_building[NAD_SIT_SERVICEABILITY][4].sup, 262, 861 + 4 * 22},
        {&ec0.psi_building[0].psi0, 231, 1113},
        {&ec0.psi_building[3].psi1, 281, 1113 + 4 * 22},      // after the empty row
        {&ec0.psi_building[11].psi2_seismic, 381, 1113 + 13 * 22},
        {&ec0.gamma_bridge[NAD_SIT_PERSISTENT][12].sup, 262, 1928},
        {&ec0.gamma_bridge[NAD_SIT_SEISMIC][14].inf, 321, 2744},
        {&ec0.psi_road_bridge[13].psi2, 331, 3233 + 13 * 22},
        {&ec0.psi_footbridge[6].psi0, 231, 3621 + 6 * 22},
        {&ec0.psi_rail_bridge[9].psi1, 281, 4071},
        {&ec0.rail_track_factor[2], 281, 4629},
    };
    for (const Place& p : places) {
        const ViewAreaItem* item = Item_Of(p.field);
        // The expected position is printed because the field's address would not tell which entry
        // of the table failed.
        ASSERT_NE(item, nullptr) << p.x << " " << p.y;
        EXPECT_EQ(item->x1, p.x);
        EXPECT_EQ(item->y1, p.y);
    }
    // The row of seismic type 5 stays empty; railway rows 0, 1 and 8 have no ψ1.
    EXPECT_EQ(Item_Of(&ec0.gamma_building[NAD_SIT_SEISMIC][5].sup), nullptr);
    for (int row : {0, 1, 8}) EXPECT_EQ(Item_Of(&ec0.psi_rail_bridge[static_cast<std::size_t>(row)].psi1), nullptr);
    EXPECT_NE(Item_Of(&ec0.psi_rail_bridge[2].psi1), nullptr);

    Look("load_factors");
    // The neighbour of the first checked row is used here, so typing also has to hit the right row
    // among inputs only 22 apart.
    Type_Into(&ec0.gamma_building[NAD_SIT_PERSISTENT][1].sup, "1.6");
    EXPECT_DOUBLE_EQ(ec0.gamma_building[NAD_SIT_PERSISTENT][1].sup, 1.6);

    // Folding the building section moves the bridge band to y 44.
    Nad_EC0_Building_Unfolded = 0;
    // The fold flags are read during the build; setting one changes nothing in the area until the
    // sheet is built again.
    Nad_EC0_Sheet(area, &ec0, 0);
    EXPECT_EQ(Item_Of(&ec0.gamma_building[NAD_SIT_PERSISTENT][0].sup), nullptr);
    const ViewAreaItem* first = Item_Of(&ec0.gamma_bridge[NAD_SIT_PERSISTENT][0].sup);
    ASSERT_NE(first, nullptr);
    // The bridge band normally starts at 1555, so it moves up by 1511 and its first input goes
    // from 1664 to 153.
    EXPECT_EQ(first->y1, 1664 - (1555 - 44));
    EXPECT_FALSE(first->is_active());
    Nad_EC0_Bridge_Unfolded = 0;
    Nad_EC0_Sheet(area, &ec0, 1);
    EXPECT_EQ(Item_Of(&ec0.gamma_bridge[NAD_SIT_PERSISTENT][0].sup), nullptr);
    // A null block is allowed and leaves the area without any items, including those of the sheet
    // built before.
    Nad_EC0_Sheet(area, nullptr, 1);
    EXPECT_TRUE(View_Area_Record(area)->items.empty());
}

TEST_F(NadSheets, SteelSheetPartsFoldAndTheLateralTorsionalInputsFollowTheirChoices) {
    Nad_Registry.Nad_Registry_Built = 1;   // all rules shown
    NadEC3Params steel;
    area = Define_View_Area(0, 0, 420, 2000, 0, 1);
    Nad_Build_EC3_Sheet(area, &steel, 1);
    // The basic part and the joints start open, the fire part closed.
    EXPECT_NE(Item_Of(&steel.part1.gamma_M_accidental[2]), nullptr);
    EXPECT_NE(Item_Of(&steel.part8.gamma_M7), nullptr);
    EXPECT_EQ(Item_Of(&steel.part1.gamma_M_fi), nullptr);
    EXPECT_EQ(Item_Of(&steel.part8.eta), nullptr);
    // Entry 1 opens the part with gamma_M_fi, entry 3 the one with part8.eta. The parts already
    // open are left alone.
    Nad_Sheet_State.ec3_unfolded[1] = 1;
    Nad_Sheet_State.ec3_unfolded[3] = 1;
    Nad_Build_EC3_Sheet(area, &steel, 1);
    EXPECT_NE(Item_Of(&steel.part1.gamma_M_fi), nullptr);
    EXPECT_NE(Item_Of(&steel.part8.eta), nullptr);

    // f not given, k_c from the table: neither f nor k_c can be typed.
    ASSERT_NE(Item_Of(&steel.part1.f_factor), nullptr);
    EXPECT_FALSE(Item_Of(&steel.part1.f_factor)->is_active());
    EXPECT_FALSE(Item_Of(&steel.part1.kc_value)->is_active());
    // Choosing "k_c vorgeben" opens the k_c input at once.
    for (const auto& item : View_Area_Record(area)->items)
        if (item->kind == VA_OPTION && item->variable == &steel.part1.kc_from_table && item->aux == 0 && item->change) {
            steel.part1.kc_from_table = 0;
            item->change(0);
        }
    // The callback alone has to open the input, since the sheet is not rebuilt in between.
    EXPECT_TRUE(Item_Of(&steel.part1.kc_value)->is_active());
    Type_Into(&steel.part1.kc_value, "0.94");
    EXPECT_DOUBLE_EQ(steel.part1.kc_value, 0.94);
    steel.part1.f_given = 1;
    Nad_Build_EC3_Sheet(area, &steel, 1);
    EXPECT_TRUE(Item_Of(&steel.part1.f_factor)->is_active());
    // A given f takes precedence: k_c closes although kc_from_table is still 0 from the choice
    // above.
    EXPECT_FALSE(Item_Of(&steel.part1.kc_value)->is_active());
    Nad_Build_EC3_Sheet(area, &steel, 0);
    // f_given is still 1 here, so it is the read-only build that closes the input.
    EXPECT_FALSE(Item_Of(&steel.part1.f_factor)->is_active());
    EXPECT_FALSE(Item_Of(&steel.part1.gamma_M_persistent[0])->is_active());
}

TEST_F(NadSheets, SteelJointsPartNeedsTheBearingNoteRowWhileTheirPrintDoesNot) {
    // Steel rows 0, 1 and 3 (factors, tension rupture, joints), not 2.
    Write(exec / "PROG" / "APP0171.DEF", "#NADS -1\n 1 0 0 1101 0 000000001 0 0 0 0\n");
    ::setenv("VUR_APPLICATION", "171", 1);
    Nad_Reset_Common_State();
    Nad_Build_App_Registry();
    NadEC3Params steel;
    Nad_Build_EC3_Sheet(area, &steel, 1);
    EXPECT_NE(Item_Of(&steel.part1.gamma_M_persistent[2]), nullptr);
    EXPECT_EQ(Item_Of(&steel.part1.gamma_M_accidental[0]), nullptr);
    // The joints digit is set, yet the part 8 inputs are missing because row 2 is off.
    EXPECT_EQ(Item_Of(&steel.part8.gamma_M3), nullptr);
    EXPECT_EQ(Item_Of(&steel.part1.lambda_LT_0), nullptr);
    // The row flag itself stays 1: the sheet leaves the inputs out without clearing it, so code
    // that goes by the flag still sees the joints as wanted.
    EXPECT_EQ(Nad_EC3_Rows[EC3_ROW_JOINTS], 1);
    ::unsetenv("VUR_APPLICATION");
}

// Adds a concrete block and a taller area for the long concrete sheet. The base SetUp has to run
// first, because it clears all areas and would take this one with it.
class NadConcreteSheet : public NadSheets {
protected:
    NadEC2Params concrete;
    void SetUp() override {
        NadSheets::SetUp();
        Nad_Init_EC2_Block(&concrete);
        area = Define_View_Area(0, 0, 420, 4000, 0, 1);
    }
    // Compares the whole text of an item, not a part of it, so a phrase that the sheet breaks over
    // two lines is not found.
    bool Shows_Text(const std::string& utf8) const {
        const std::string text = Nad_Print_Text(utf8.c_str());
        for (const auto& item : View_Area_Record(area)->items)
            if (item->kind == VA_TEXT && item->text == text) return true;
        return false;
    }
    // The options of one choice share the variable and differ in aux, the value they stand for.
    // When several rows offer the same choice, the first row's option is returned.
    const ViewAreaItem* Option_Of(const int* field, int value) const {
        for (const auto& item : View_Area_Record(area)->items)
            if (item->kind == VA_OPTION && item->variable == field && item->aux == value) return item.get();
        return nullptr;
    }
};

TEST_F(NadConcreteSheet, AnUnknownApplicationShowsEveryRowWithTheFireStandardClosed) {
    Nad_Registry.Nad_Registry_Built = 1;
    Nad_Build_EC2_Sheet(area, &concrete, 1);
    // One or more fields from many sections of the sheet, so that a section lost from the build
    // shows up here.
    for (const double* field : {&concrete.gamma_c[3], &concrete.alpha_cc, &concrete.c_min_dur[11], &concrete.k_flange,
                                &concrete.interface_nu[3], &concrete.k_system[4], &concrete.beta2,
                                &concrete.as_min_column_floor, &concrete.stress_k[4], &concrete.r_inf[1],
                                &concrete.as_min_column_floor_bridge})
        EXPECT_NE(Item_Of(field), nullptr);
    EXPECT_EQ(Item_Of(&concrete.gamma_m_fi), nullptr);
    Look("concrete");
    Look("concrete2", 950);
    // Entry 1 is the fire standard, which starts closed; the flag takes effect with the build that
    // follows.
    Nad_Sheet_State.ec2_section_open[1] = 1;
    Nad_Build_EC2_Sheet(area, &concrete, 1);
    ASSERT_NE(Item_Of(&concrete.gamma_m_fi), nullptr);
    EXPECT_FALSE(Item_Of(&concrete.gamma_m_fi)->is_active());   // never editable
    EXPECT_NE(Option_Of(&concrete.hsc_class_fire, 3), nullptr);
}

TEST_F(NadConcreteSheet, PresetOfABridgeApplicationDropsTheBuildingOnlyRows) {
    Tune(114, "623");
    Nad_Build_EC2_Sheet(area, &concrete, 1);
    // Row 30 is off in this preset. The checks below list the inputs missing with it, while
    // 6.2.2(6) and the EN 1992-2 rows remain.
    EXPECT_EQ(Nad_EC2_Rows[30], 0);
    EXPECT_EQ(Item_Of(&concrete.alpha_cc), nullptr);         // 3.1.6 of EN 1992-1-1
    EXPECT_EQ(Item_Of(&concrete.c_rd_c), nullptr);           // 6.2.2(1)
    EXPECT_EQ(Item_Of(&concrete.cot_theta_min), nullptr);    // 6.2.3
    EXPECT_EQ(Item_Of(&concrete.k1_fatigue), nullptr);       // 6.8.7
    EXPECT_NE(Item_Of(&concrete.nu_shear), nullptr);         // 6.2.2(6) stays
    EXPECT_NE(Item_Of(&concrete.alpha_cc_bridge), nullptr);  // EN 1992-2 is there
    EXPECT_NE(Item_Of(&concrete.c_rd_c_bridge), nullptr);
}

// A registry string with the groups of shear (10) and of the lightweight
// torsion row (12) but not of lightweight shear (14).
TEST_F(NadConcreteSheet, LightweightTorsionRowFollowsItsOwnGroup) {
    // 33 group digits, counted from 0, all off at first. Group 14 stays '0', so the torsion row
    // cannot owe its presence to lightweight shear.
    std::string rule(33, '0');
    rule[10] = rule[12] = rule[30] = '1';
    // The concrete digits are the third entry of the row, one before the steel digits.
    Tune(171, "-1\n 1 0 " + rule + " 0 0 1 0 0 0 0");
    Nad_Build_EC2_Sheet(area, &concrete, 1);
    EXPECT_EQ(Item_Of(&concrete.nu_l_shear), nullptr);
    EXPECT_EQ(Item_Of(&concrete.c_lrd_c), nullptr);
    EXPECT_NE(Item_Of(&concrete.nu_l_torsion), nullptr);
    EXPECT_TRUE(Shows_Text("bei Leichtbeton für Torsion"));
}

// The minimum reinforcement rows name their clause and paragraph, the
// paragraph under the clause beside the second option.
TEST_F(NadConcreteSheet, MinimumReinforcementRowsShowTheirParagraph) {
    Nad_Registry.Nad_Registry_Built = 1;
    Nad_Build_EC2_Sheet(area, &concrete, 1);
    // Each row pairs a choice with the clause expected beside its option 1 and the paragraph
    // expected beside its option 2.
    const struct {
        const int* mode;
        const char* clause;
        const char* paragraph;
    } rows[] = {{&concrete.as_min_beam_mode, "9.2.1.1", "(1)"},
                {&concrete.as_min_column_mode, "9.5.2", "(2)"},
                {&concrete.as_vmin_wall_mode, "9.6.2", "(1)"},
                {&concrete.as_min_column_bridge_mode, "9.5.2", "(2)"}};
    for (const auto& r : rows) {
        const ViewAreaItem* first = Option_Of(r.mode, 1);
        const ViewAreaItem* second = Option_Of(r.mode, 2);
        ASSERT_NE(first, nullptr) << r.clause;
        ASSERT_NE(second, nullptr) << r.clause;
        bool clause = false, paragraph = false;
        for (const auto& item : View_Area_Record(area)->items) {
            // Clause numbers stand in the column at x 10. Looking only there keeps the same text
            // elsewhere in the sheet from counting as a hit.
            if (item->kind != VA_TEXT || item->x1 != 10) continue;
            // The |= keeps an earlier match when later items do not fit.
            clause |= item->y1 == first->y1 && item->text == r.clause;
            paragraph |= item->y1 == second->y1 && item->text == r.paragraph;
        }
        EXPECT_TRUE(clause) << r.clause;
        EXPECT_TRUE(paragraph) << r.clause;
    }
}

TEST_F(NadConcreteSheet, FunctionRowsMoveTheirInputWithTheChosenOption) {
    Nad_Registry.Nad_Registry_Built = 1;
    concrete.k2_mode = 1;
    Nad_Build_EC2_Sheet(area, &concrete, 1);
    const ViewAreaItem* constant = Item_Of(&concrete.redistribution_k[1]);
    ASSERT_NE(constant, nullptr);
    // The position is copied before the rebuild, because the item it came from belongs to the old
    // sheet.
    const int line1 = constant->y1;
    EXPECT_TRUE(Shows_Text("(Funktion wird ignoriert)"));
    concrete.k2_mode = 2;
    Nad_Build_EC2_Sheet(area, &concrete, 1);
    const ViewAreaItem* coefficient = Item_Of(&concrete.redistribution_k[1]);
    ASSERT_NE(coefficient, nullptr);
    // The same field serves as the constant in mode 1 and as a coefficient of the function in mode
    // 2, where its input stands one line of 17 lower, beside the second option.
    EXPECT_EQ(coefficient->y1, line1 + 17);
    EXPECT_TRUE(Shows_Text("= Funktion von x"));
    // The torsion rows share the shear rows' mode and never take a choice.
    const ViewAreaItem* torsion = nullptr;
    // An inactive option in an editable sheet must come from the torsion rows, since the shear
    // row's own option is checked to be active below.
    for (const auto& item : View_Area_Record(area)->items)
        if (item->kind == VA_OPTION && item->variable == &concrete.nu_mode && !item->is_active()) torsion = item.get();
    EXPECT_NE(torsion, nullptr);
    ASSERT_NE(Option_Of(&concrete.nu_mode, 1), nullptr);
    EXPECT_TRUE(Option_Of(&concrete.nu_mode, 1)->is_active());
}

TEST_F(NadConcreteSheet, GermanAnnexPointsToItselfAndFixesTheFireFactors) {
    Nad_Registry.Nad_Registry_Built = 1;
    Nad_Sheet_State.ec2_section_open[1] = 1;
    concrete.code = 1;
    // Values other than 1.0 are set on purpose: building the sheet under the German annex writes
    // 1.0 back into the block, so the build itself changes data.
    concrete.k_section_fire = 0.8;
    concrete.k_m_fire = 0.9;
    Nad_Build_EC2_Sheet(area, &concrete, 1);
    EXPECT_TRUE(Shows_Text("s. NA-DE"));
    EXPECT_EQ(Option_Of(&concrete.lambda_lim_mode, 1), nullptr);   // 5.8.3.1 without options
    EXPECT_EQ(Item_Of(&concrete.k_p), nullptr);                    // 12.6.3
    ASSERT_NE(Item_Of(&concrete.k_m_fire), nullptr);
    EXPECT_FALSE(Item_Of(&concrete.k_m_fire)->is_active());
    EXPECT_DOUBLE_EQ(concrete.k_section_fire, 1.0);
    EXPECT_DOUBLE_EQ(concrete.k_m_fire, 1.0);
}

TEST_F(NadConcreteSheet, ReadOnlySheetShowsTheTableHints) {
    Nad_Registry.Nad_Registry_Built = 1;
    Nad_Build_EC2_Sheet(area, &concrete, 1);
    // The hints belong to the read-only sheet, so the editable one built first must not show them.
    EXPECT_FALSE(Shows_Text("(vgl. Tabelle 4.4N)"));
    EXPECT_FALSE(Shows_Text("(vgl. Tabelle 7.4N)"));
    Nad_Build_EC2_Sheet(area, &concrete, 0);
    EXPECT_TRUE(Shows_Text("für die Anforderungsklasse S4"));
    EXPECT_TRUE(Shows_Text("(vgl. Tabelle 4.4N)"));
    EXPECT_TRUE(Shows_Text("(vgl. Tabelle 7.4N)"));
    for (const auto& item : View_Area_Record(area)->items)
        if (item->kind == VA_NUMBER_INPUT) {
            EXPECT_FALSE(item->is_active());
        }
    Type_Into(&concrete.gamma_c[0], "1.6");
    // 1.5 is the initial value of the block, which the typed 1.6 must leave as it is.
    EXPECT_DOUBLE_EQ(concrete.gamma_c[0], 1.5);
}

}  // namespace
