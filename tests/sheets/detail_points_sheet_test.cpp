// The detail check points sheet: the packed scope, the check of the points
// against the bar list, and scripted runs of the sheet and its scope editor.
#include "sheets/detail_points_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "checks/check_fixtures.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/sheets.h"
#include "support/test_folder.h"
#include "ui/view_area.h"

namespace {

// Runs through all 524288 values of 19 bits, so no bit pattern in that range may be rejected or
// altered by unpacking. The two range checks show why entries 9 and 13 are packed less one: they
// count from 1 and never hold 0.
TEST(DetailScopePacking, EveryPackedValueRoundTrips) {
    for (int v = 0; v < (1 << 19); ++v) {
        const DetailScope s = Unpack_Detail_Scope(v);
        ASSERT_EQ(Pack_Detail_Scope(s), v) << v;
        ASSERT_TRUE(s[9] == 1 || s[9] == 2);
        ASSERT_TRUE(s[13] >= 1 && s[13] <= 4);
    }
    // Bits 9-18 by value: 10, 11, 12, 14, 9 - 1, 13 - 1 (two bits), 15, 16, 17.
    DetailScope s{};
    // A zeroed scope is outside the range of entries 9 and 13. With both at 1 the scope packs to
    // 0, so each bit tested below stands alone.
    s[9] = 1;
    s[13] = 1;
    EXPECT_EQ(Pack_Detail_Scope(s), 0);
    const std::pair<int, int> single[] = {{10, 1 << 9}, {11, 1 << 10}, {12, 1 << 11}, {14, 1 << 12},
                                          {15, 1 << 16}, {16, 1 << 17}, {17, 1 << 18}};
    for (auto [value, bit] : single) {
        DetailScope t = s;
        t[value] = 1;
        EXPECT_EQ(Pack_Detail_Scope(t), bit) << value;
    }
    s[9] = 2;
    s[13] = 4;
    // The stored values are 2 - 1 = 1 at bit 13 and 4 - 1 = 3 at bits 14 and 15, which gives 8192
    // + 49152 = 57344.
    EXPECT_EQ(Pack_Detail_Scope(s), (1 << 13) | (3 << 14));
    for (const DetailScope& d : {DETAIL_NODE_DEFAULT_SCOPE, DETAIL_BAR_DEFAULT_SCOPE})
        EXPECT_EQ(Unpack_Detail_Scope(Pack_Detail_Scope(d)), d);
    // Only the low 24 bits count.
    EXPECT_EQ(Unpack_Detail_Scope((1 << 24) + 5.0), Unpack_Detail_Scope(5));
}

// The points, the sheet state, the bar list, the script and the log are global, so they are put
// back before each test. A test fills Detail_Points(), queues a script and calls an edit function.
// That function plays the script, and the test then reads the result from the points or the log.
class DetailSheet : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Prop_Sheets();
        Reset_Script();
        Set_Script_Text("");
        Reset_Input();
        Clear_Answers();
        Platform_Log_Clear();
        NPIXEL_X = 1280;
        NPIXEL_Y = 1024;
        Reset_Screen();
        Intercept_Process_Exit();
        Reset_Detail_Points();
        Reset_Detail_Sheet_State();
        // The error test relies on this beam: bar 1 is 6.0 m long, and there is neither a bar 7
        // nor a node 9.
        Make_Beam({6.0, 4.0});
    }
    void TearDown() override {
        Reset_Prop_Sheets();
        // The empty handler ends the interception of process exits that SetUp began.
        Set_Process_Exit_Handler({});
        Reset_Detail_Points();
        Reset_Bar_List();
    }
    // Looks for the text inside single log entries, so a message logged line by line has to be
    // asked for line by line.
    static bool Logged(const std::string& text) {
        const auto& log = Platform_Log_Entries();
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& e) { return e.find(text) != std::string::npos; });
    }
    // Leaves from_end and mode at the defaults of DetailBarPoint; the break and OK test later
    // expects the standard mode for such a point.
    static DetailBarPoint Bar_Point(int bar, double s) {
        DetailBarPoint p;
        p.bar = bar;
        p.s = s;
        p.scope = DETAIL_BAR_DEFAULT_SCOPE;
        return p;
    }
    TestFolder folder;
};

TEST_F(DetailSheet, ErrorLinesAndTheirLayout) {
    // Without points the layout still reports one line, the valid one, but returns 0 because it
    // counts faults. It moves y on by 20, from 100 to 120.
    int y = 100;
    int lines = 0;
    EXPECT_EQ(Layout_Detail_Point_Errors(y, [&](const DetailErrorLine& l, int) {
                  EXPECT_EQ(l.style, DetailErrorStyle::Valid);
                  EXPECT_EQ(l.text, "Detailnachweispunkte \x06");
                  ++lines;
              }),
              0);
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(y, 120);

    auto& d = Detail_Points();
    // Three of these four points are faulty: 6.02 is 0.02 m past the end of bar 1, -0.1 lies
    // before the start of bar 2, and bar 7 does not exist. With node 9 that makes four faults.
    d.bar_points = {Bar_Point(1, 6.005), Bar_Point(1, 6.02), Bar_Point(2, -0.1), Bar_Point(7, 1.0)};
    DetailNodePoint n;
    n.node = 9;
    d.node_points = {n};
    int invalid = 0;
    const auto got = Detail_Point_Error_Lines(&invalid);
    EXPECT_EQ(invalid, 4);  // s = 6.005 on the 6.0 m bar is within 0.01 m
    // Each fault gives a message and a hint, so 4 faults make 8 lines. Node faults come before bar
    // faults, although the bar points were set first.
    ASSERT_EQ(got.size(), 8u);
    EXPECT_EQ(got[0].text, "Detailnachweispunkte: Der Knoten 9 existiert nicht.");
    EXPECT_EQ(got[1].text, "L\x94schen Sie den Knoten in der Detailnachweispunkttabelle (unter Druckoptionen).");
    EXPECT_EQ(got[1].style, DetailErrorStyle::Hint);
    // The literal is split after \xe1 because a hex escape takes in every hex digit that follows,
    // and the "e" of "er" would become part of it.
    EXPECT_EQ(got[2].text, "Detailnachweispunkte: Die s-Koordinate des Stabes 1 ist gr\x94\xe1" "er als die Stabl\x84nge.");
    EXPECT_EQ(got[3].text, "Korrigieren Sie den Wert in der Detailnachweispunkttabelle (unter Druckoptionen).");
    EXPECT_EQ(got[4].text, "Detailnachweispunkte: Die s-Koordinate des Stabes 2 ist kleiner als 0.");
    EXPECT_EQ(got[6].text, "Detailnachweispunkte: Der Stab 7 existiert nicht.");
    EXPECT_EQ(got[7].text, "L\x94schen Sie den Stab in der Detailnachweispunkttabelle (unter Druckoptionen).");
    y = 0;
    // Without a callback the layout only measures: y grows by 4 * 27 + 5 = 113, just as it does
    // when the lines are drawn.
    Layout_Detail_Point_Errors(y, nullptr);
    EXPECT_EQ(y, 4 * (12 + 15) + 5);

    // In a view area: one text per line, hints in the cyan tone.
    Reset_View_Areas();
    const int area = Define_View_Area(0, 0, 600, 300, 0, 0);
    // The index is used for drawing and lookup below, so a negative one has to end the test here.
    ASSERT_GE(area, 0);
    y = 10;
    EXPECT_EQ(Show_Detail_Point_Errors(area, y), 4);
    EXPECT_EQ(y, 10 + 4 * (12 + 15) + 5);
    const ViewArea* va = View_Area_Record(area);
    ASSERT_NE(va, nullptr);
    ASSERT_EQ(va->items.size(), 8u);
    EXPECT_EQ(va->items[0]->text, got[0].text);
    EXPECT_EQ(va->items[1]->colour, Nearest_Color_Index(30, 160, 180));
    EXPECT_EQ(va->items[1]->y1 - va->items[0]->y1, 12);
    // TearDown does not reset the view areas, so the test clears its own.
    Reset_View_Areas();
}

TEST_F(DetailSheet, BreakKeepsThePointsOkRebuildsThem) {
    auto& d = Detail_Points();
    d.bar_points = {Bar_Point(1, 1.5)};
    // An edit, then break: nothing changes.
    Set_Script_Text("set #23 1 2\nset #24 1 2.5\npress 2\n");
    // Rows count from 0: row 0 holds the existing point and row 1 is the first empty one. The
    // answer is 1 even after break, so only the points show that the edit was dropped.
    EXPECT_EQ(Edit_Detail_Points(), 1);
    ASSERT_EQ(d.bar_points.size(), 1u);
    EXPECT_EQ(d.bar_points[0].s, 1.5);

    // OK rebuilds the arrays from the tables: 3.7 becomes point number 3.
    const char* keep = std::getenv("BRTH_KEEP_SHOTS");
    // With BRTH_KEEP_SHOTS set, the picture goes to that directory; otherwise it goes to the
    // test's own folder.
    const std::string shot = keep ? std::string(keep) + "/points.png" : folder / "points.png";
    // The screenshot has to come before "press 1", which closes the sheet.
    Set_Script_Text("set #23 1 3.7\nset #24 1 2.5\nset #25 1 Endknoten\nset #26 1 maximal\nscreenshot " + shot +
                    "\npress 1\n");
    Edit_Detail_Points();
    // The existence test comes first because file_size throws for a file that is not there.
    EXPECT_TRUE(std::filesystem::exists(shot) && std::filesystem::file_size(shot) > 0);
    ASSERT_EQ(d.bar_points.size(), 2u);
    EXPECT_EQ(d.bar_points[0].bar, 1);
    EXPECT_EQ(d.bar_points[0].s, 1.5);
    EXPECT_EQ(d.bar_points[0].mode, DETAIL_SCOPE_STANDARD);
    EXPECT_EQ(d.bar_points[1].bar, 3);
    EXPECT_EQ(d.bar_points[1].s, 2.5);
    EXPECT_EQ(d.bar_points[1].from_end, 1);
    EXPECT_EQ(d.bar_points[1].mode, DETAIL_SCOPE_MAXIMAL);
    EXPECT_EQ(d.bar_points[1].scope, d.bar_default);  // a new row takes the default scope

    // The node register: a node point with its default scope.
    Set_Script_Text("press 10001\nset #9 0 2.9\npress 1\n");
    Edit_Detail_Points();
    ASSERT_EQ(d.node_points.size(), 1u);
    // 2.9 is cut to 2, not rounded, as with the bar numbers.
    EXPECT_EQ(d.node_points[0].node, 2);
    EXPECT_EQ(d.node_points[0].mode, DETAIL_SCOPE_STANDARD);
    EXPECT_EQ(d.node_points[0].scope, d.node_default);
    // The register shown last outlives the sheet, which is why SetUp resets the sheet state.
    EXPECT_EQ(Detail_Sheet_State().register_shown, 1);
}

TEST_F(DetailSheet, EditButtonsAndTheScopeEditor) {
    auto& d = Detail_Points();
    d.bar_points = {Bar_Point(1, 1.5)};
    // A button beside an empty row: the two-line message, nothing changes.
    Set_Script_Text("press 203\npress 1\n");
    Edit_Detail_Points();
    EXPECT_TRUE(Logged("Der Editierbutton hat keine"));
    EXPECT_TRUE(Logged("korrespondierende Tabellenzeile!"));
    ASSERT_EQ(d.bar_points.size(), 1u);
    EXPECT_EQ(d.bar_points[0].scope, DETAIL_BAR_DEFAULT_SCOPE);

    // The editor's break leaves the row's scope as it was.
    Set_Script_Text("press 201\nset 401 0\npress 2\npress 1\n");
    // The editor and the sheet read the same script in turn: the first press closes the editor,
    // the second is the sheet's OK.
    Edit_Detail_Points();
    EXPECT_EQ(d.bar_points[0].scope, DETAIL_BAR_DEFAULT_SCOPE);
    // OK takes the edit into the row, and the sheet's OK into the point.
    Set_Script_Text("press 201\nset 401 0\nset 413 3\npress 1\npress 1\n");
    // Control 400 + i edits entry i of the scope, so 401 and 413 change entries 1 and 13.
    Edit_Detail_Points();
    DetailScope expected = DETAIL_BAR_DEFAULT_SCOPE;
    expected[1] = 0;
    expected[13] = 3;
    EXPECT_EQ(d.bar_points[0].scope, expected);

    // The default scopes: the menu chooses which; a dismissed menu edits nothing.
    DetailScope scope = DETAIL_NODE_DEFAULT_SCOPE;
    Set_Script_Text("press 1\n");
    // With 0 as first argument a menu opens first. The script has no "menu" line here, so nothing
    // is chosen and the answer is 0.
    EXPECT_EQ(Edit_Detail_Scope(0, scope), 0);
    Set_Script_Text("menu 2\nset 400 0\npress 1\n");
    EXPECT_EQ(Edit_Detail_Scope(0, scope), 1);
    // Menu entry 2 edits the stored default of the bars; the scope passed in stays untouched.
    EXPECT_EQ(d.bar_default[0], 0);
    EXPECT_EQ(scope, DETAIL_NODE_DEFAULT_SCOPE);
    // Directly: break answers 0 and keeps the scope.
    Set_Script_Text("set 401 0\npress 2\n");
    // With 1 as first argument no menu comes up, and the scope passed in is the one edited.
    EXPECT_EQ(Edit_Detail_Scope(1, scope, 4), 0);
    EXPECT_EQ(scope, DETAIL_NODE_DEFAULT_SCOPE);
    Set_Script_Text("set 401 0\npress 1\n");
    EXPECT_EQ(Edit_Detail_Scope(1, scope, 4), 1);
    EXPECT_EQ(scope[1], 0);
}

}  // namespace
