// The load sheets by script: their validations, what they write back, what
// they remember, and the load-target list by variant.

#include "model/load_editing.h"
#include "model/load_types.h"
#include "materials/material_keys.h"
#include "model/loads.h"
#include "model/settings.h"
#include "platform/script.h"
#include "shell/load_sheets.h"
#include "shell/object_tree.h"
#include "model/action_graphics.h"
#include "shell/window_fixture.h"

namespace load_sheets_tests {
namespace {

class LoadSheetTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Reset_Load_Sheets();
        open_example();
        install();
    }
    void TearDown() override {
        Reset_Load_Sheets();
        WindowTest::TearDown();
    }
    int line_sheet(LineLoad& load, int mode, const std::string& script) {
        Set_Script_Text(script);
        return Line_Load_Sheet(&load, mode);
    }
    int point_sheet(PointLoad& load, int mode, const std::string& script) {
        Set_Script_Text(script);
        return Point_Load_Sheet(&load, mode);
    }
};

TEST_F(LoadSheetTest, PartialLoadShorterThanTwoMillimetresIsRefused) {
    LineLoad load;
    // Anchor E at B, span A-B is 6 m: a = 3.0 and e = 2.999 leave 1 mm.
    EXPECT_EQ(line_sheet(load, 1, "set 2 1\nset 99 5\nset 6 3.0\nset 7 2.999\npress 32\npress 30"), 0);
    EXPECT_TRUE(logged("Position A ist gr"));
    EXPECT_EQ(load.kind, 0);
    // With 3 mm left it is taken: the extent from the anchors and distances.
    Platform_Log_Clear();
    EXPECT_EQ(line_sheet(load, 1, "set 99 5\nset 6 3.0\nset 7 2.997\nset 11 4.5\npress 32"), 1);
    EXPECT_FALSE(logged("Position A ist gr"));
    EXPECT_EQ(load.kind, 5);
    EXPECT_NEAR(load.x_start, 3.0, 1e-12);
    EXPECT_NEAR(load.length, 0.003, 1e-9);
    EXPECT_DOUBLE_EQ(load.qa, 4.5);
    EXPECT_DOUBLE_EQ(load.qe, 4.5);  // uniform: qe = qa
    EXPECT_TRUE(load.load_case);
}

struct TrapezoidCase {
    const char* name;
    double qa, qe;
    int result;
};
void PrintTo(const TrapezoidCase& c, std::ostream* os) { *os << c.name; }

class TrapezoidSigns : public LoadSheetTest, public testing::WithParamInterface<TrapezoidCase> {};

TEST_P(TrapezoidSigns, OppositeSignsAreRefused) {
    const TrapezoidCase& c = GetParam();
    LineLoad load;
    const std::string script = "set 99 1\nset 11 " + std::to_string(c.qa) + "\nset 13 " + std::to_string(c.qe) +
                               "\npress 32\npress 30";
    EXPECT_EQ(line_sheet(load, 1, script), c.result);
    EXPECT_EQ(logged("das gleiche Vorzeichen"), c.result == 0);
    if (c.result == 1) {
        EXPECT_DOUBLE_EQ(load.qa, c.qa);
        EXPECT_DOUBLE_EQ(load.qe, c.qe);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TrapezoidSigns,
                         testing::Values(TrapezoidCase{"ZeroAndNegative", 0, -2, 1},
                                         TrapezoidCase{"BothPositive", 1, 3, 1},
                                         TrapezoidCase{"PositiveAndNegative", 3, -1, 0},
                                         TrapezoidCase{"NegativeAndPositive", -1, 2, 0}),
                         [](const testing::TestParamInfo<TrapezoidCase>& p) { return std::string(p.param.name); });

TEST_F(LoadSheetTest, OrdinatesFollowTheShapeAndZeroStoresNothing) {
    LineLoad load;
    // A falling triangle keeps qa only; a rising one qe only.
    EXPECT_EQ(line_sheet(load, 1, "set 99 3\nset 11 2\nset 13 7\npress 32"), 1);
    EXPECT_DOUBLE_EQ(load.qa, 2);
    EXPECT_DOUBLE_EQ(load.qe, 0);
    EXPECT_EQ(line_sheet(load, 0, "set 99 2\nset 11 2\nset 13 7\npress 32"), 1);
    EXPECT_DOUBLE_EQ(load.qa, 0);
    EXPECT_DOUBLE_EQ(load.qe, 7);
    // Zero ordinates while editing: the note about the bin, nothing stored.
    const LineLoad before = load;
    EXPECT_EQ(line_sheet(load, 0, "set 99 0\nset 11 0\npress 32"), 0);
    EXPECT_TRUE(logged("angebotene M"));
    EXPECT_DOUBLE_EQ(load.qe, before.qe);
    // The delete button while editing a picked load, confirmed.
    EXPECT_EQ(line_sheet(load, 0, "press 33\nanswer yes"), -1);
}

// Self weight chosen while a line load is created starts at the unit weight
// of the component's timber, GL24h: rho_mean = 420 kg/m3 (EN 14080:2013,
// Table 5) times g = 10 m/s2 gives 4.2 kN/m3; a kind chosen again shows
// the ordinate it had, not the last kind's.
TEST_F(LoadSheetTest, SelfWeightStartsAtTheTimbersUnitWeightAndKindsKeepTheirOwn) {
    Component_Settings().material_type[0] = MT_GLULAM_EC;
    Component_Settings().grade[0] = 2;  // GL24h
    struct Case {
        const char* script;
        int category;
        double q;
    } cases[] = {
        // Category positions: 0 line load, 1 self weight.
        {"set 40 0\nset 11 2.5\nset 40 1\npress 32", LOAD_SELF_WEIGHT, 4.2},
        {"set 40 0\nset 11 2.5\nset 40 1\nset 40 0\npress 32", LOAD_LINE, 2.5},
        {"set 40 0\nset 40 1\nset 11 4.5\nset 40 0\nset 40 1\npress 32", LOAD_SELF_WEIGHT, 4.5},
    };
    for (const Case& c : cases) {
        LineLoad load;
        ASSERT_EQ(line_sheet(load, 1, c.script), 1) << c.script;
        EXPECT_EQ(Load_Category(load.kind), c.category) << c.script;
        EXPECT_DOUBLE_EQ(load.qa, c.q) << c.script;
        EXPECT_DOUBLE_EQ(load.qe, c.q) << c.script;
    }
}

// A floor's sheet opens on self weight, its first kind: the first opening
// shows the unit weight of the floor's timber, C24: rho_mean = 420 kg/m3
// (EN 338:2016, Table 1) times g = 10 m/s2 gives 4.2 kN/m3. An area load
// chosen then starts without a value, and the header names it per square
// metre.
TEST_F(LoadSheetTest, FloorOpensSelfWeightAtItsTimbersUnitWeight) {
    setenv("VUR_APPLICATION", "173", 1);
    open_example("floor-joists");
    ASSERT_EQ(Component_Settings().material_type[0], 0);  // C24
    ASSERT_EQ(Component_Settings().grade[0], 5);
    ASSERT_EQ(Line_Load_Sheet_Categories(), (std::vector<int>{LOAD_SELF_WEIGHT, LOAD_SELF_WEIGHT_AUTO, LOAD_LINE,
                                                              LOAD_TEMPERATURE, LOAD_AREA}));
    LineLoad self_weight;
    ASSERT_EQ(line_sheet(self_weight, 1, "press 32"), 1);
    EXPECT_EQ(Load_Category(self_weight.kind), LOAD_SELF_WEIGHT);
    EXPECT_DOUBLE_EQ(self_weight.qa, 4.2);
    EXPECT_DOUBLE_EQ(self_weight.qe, 4.2);
    Reset_Load_Sheets();
    LineLoad area;
    ASSERT_EQ(line_sheet(area, 1, "set 40 4\nset 11 1.5\npress 32"), 1);
    EXPECT_EQ(Load_Category(area.kind), LOAD_AREA);
    EXPECT_DOUBLE_EQ(area.qa, 1.5);
    const struct {
        int code;
        const char* units;
    } headers[] = {{LOAD_AREA, "LASTANGABEN IN KN/M\xFD"},
                   {LOAD_LINE, "LASTANGABEN IN KN/M/\xF8K"},
                   {LOAD_SELF_WEIGHT, "LASTANGABEN IN KN/M/\xF8K"}};
    for (const auto& h : headers) EXPECT_EQ(Line_Load_Units_Text(h.code), h.units) << h.code;
}

// A new line or area load starts at 0, not at a value nobody typed: OK
// without a value says so and keeps the sheet open; the value typed then
// makes the load (a rising triangle by its q_e alone).
TEST_F(LoadSheetTest, NewLoadStartsWithoutAValueAndAsksForOne) {
    setenv("VUR_APPLICATION", "173", 1);
    open_example("floor-joists");
    struct Case {
        const char* name;
        const char* kind;
        const char* value;
        int category;
        double qa, qe;
    } cases[] = {
        {"area load", "set 40 4\n", "set 11 2.5\n", LOAD_AREA, 2.5, 2.5},
        {"line load", "set 40 2\n", "set 11 2.5\n", LOAD_LINE, 2.5, 2.5},
        {"rising triangle", "set 40 2\nset 99 2\n", "set 13 3\n", LOAD_LINE, 0, 3.0},
    };
    for (const Case& c : cases) {
        Reset_Load_Sheets();
        Platform_Log_Clear();
        LineLoad load;
        const std::string script = std::string(c.kind) + "press 32\n" + c.value + "press 32\n";
        ASSERT_EQ(line_sheet(load, 1, script), 1) << c.name;
        EXPECT_TRUE(logged("keine Last eingegeben")) << c.name;
        EXPECT_EQ(Load_Category(load.kind), c.category) << c.name;
        EXPECT_DOUBLE_EQ(load.qa, c.qa) << c.name;
        EXPECT_DOUBLE_EQ(load.qe, c.qe) << c.name;
    }
}

TEST_F(LoadSheetTest, LengthToggleShowsTheLoadLength) {
    LineLoad load;
    // Anchor E at B; field 1 shows l: a = D - (l + e) = 6 - (2 + 1) = 3.
    EXPECT_EQ(line_sheet(load, 1, "set 2 1\nset 99 5\nset 7 1\nset 41 1\nset 6 2\nset 11 1\npress 32"), 1);
    EXPECT_NEAR(load.dist_a, 3.0, 1e-12);
    EXPECT_NEAR(load.dist_e, 1.0, 1e-12);
    EXPECT_NEAR(load.length, 2.0, 1e-12);
}

// The first line load of a run lies on the whole beam, anchor A to the end
// node, not on the first span alone (a short end span of 0.3 m took it).
TEST_F(LoadSheetTest, FirstLineLoadLiesOnTheWholeBeam) {
    for (const char* lengths : {"", "short first span"}) {
        SCOPED_TRACE(lengths);
        Reset_Load_Sheets();
        if (*lengths) {
            Bar_At_Index(0)->length = 0.3;
            Bar_At_Index(1)->length = 11.7;
            Renumber_Bars();
        }
        LineLoad load;
        ASSERT_EQ(line_sheet(load, 1, "set 11 1.5\npress 32"), 1);
        EXPECT_EQ(load.anchor_a, 0);
        EXPECT_EQ(load.anchor_e, 2);  // C, the end of the two spans
        EXPECT_DOUBLE_EQ(load.x_start, 0.0);
        EXPECT_DOUBLE_EQ(load.length, 12.0);
    }
}

TEST_F(LoadSheetTest, CreationStartsWithTheLastValues) {
    LineLoad first;
    ASSERT_EQ(line_sheet(first, 1, "set 11 3.25\nset 2 2\npress 32"), 1);
    EXPECT_EQ(first.anchor_e, 2);
    EXPECT_DOUBLE_EQ(first.length, 12.0);
    LineLoad second;
    ASSERT_EQ(line_sheet(second, 1, "press 32"), 1);
    EXPECT_DOUBLE_EQ(second.qa, 3.25);
    EXPECT_EQ(second.anchor_e, 2);
    EXPECT_EQ(second.load_case, first.load_case);
}

TEST_F(LoadSheetTest, PointKindSwitchKeepsTheGroupsValues) {
    PointLoad load;
    // Force 7, then the deformation kind (its first values 5 and 0, position
    // 0), back to the force: 7 again, the position stays 0.
    const std::string script =
        "set 17 7\nset 16 2.5\nset 79 1\nset 17 12\nset 79 0\npress 31";
    EXPECT_EQ(point_sheet(load, 1, script), 1);
    EXPECT_EQ(load.kind, 0);
    EXPECT_DOUBLE_EQ(load.value_1, 7);
    EXPECT_DOUBLE_EQ(load.offset, 0);
    EXPECT_DOUBLE_EQ(load.x, 0);
    // Switching to the deformation shows its remembered group values.
    EXPECT_EQ(point_sheet(load, 0, "set 79 1\npress 31"), 1);
    EXPECT_EQ(load.kind, 256);
    EXPECT_DOUBLE_EQ(load.value_1, 5);
    EXPECT_DOUBLE_EQ(load.value_2, 0);
}

TEST_F(LoadSheetTest, ZeroPointLoadWhileCreatingClosesSilently) {
    PointLoad load;
    EXPECT_EQ(point_sheet(load, 1, "set 17 0\nset 18 0\npress 31"), 0);
    EXPECT_FALSE(logged("angebotene M"));
    EXPECT_EQ(load.load_case, nullptr);
    const int before = Load_Counts().Point_Load_Count;
    Set_Script_Text("set 17 0\nset 18 0\npress 31");
    EXPECT_EQ(Create_Point_Load(1), 1);
    EXPECT_EQ(Load_Counts().Point_Load_Count, before);
}

// A new load opens on the action and load case selected in the tree (a
// load case, a load of it, or an action with its first load case), not on
// the first ones; with nothing of the loads selected, on the first.
TEST_F(LoadSheetTest, NewLoadOpensOnTheLoadCaseSelectedInTheTree) {
    ASSERT_EQ(Rebuild_Object_Tree(), 1);
    LoadModel* model = Einw_Action_List().get();
    ASSERT_GE(Count_Einw(model), 2);
    Einwirkung* second = Get_Einw_At(model, 1);
    ASSERT_GE(Count_Lf(second), 1);
    Lastfall* last = Get_Lf_At_Index(second, Count_Lf(second) - 1);
    auto item_of = [&](int kind, auto match) -> TreeElement* {
        for (TreeElement* e : items(kind))
            if (match(Tree_Item_Object(e->item))) return e;
        return nullptr;
    };
    TreeElement* case_item = item_of(TI_LOAD_CASE, [&](void* o) { return static_cast<LoadCaseGraphic*>(o)->load_case == last; });
    TreeElement* action_item = item_of(TI_ACTION, [&](void* o) { return static_cast<ActionGraphic*>(o)->action == second; });
    TreeElement* section_item = items(TI_SECTION).empty() ? nullptr : items(TI_SECTION).front();
    ASSERT_TRUE(case_item && action_item && section_item);
    struct Case {
        const char* name;
        TreeElement* selected;
        Lastfall* expected;
    };
    Einwirkung* first = Get_Einw_At(model, 0);
    const Case cases[] = {
        {"load case", case_item, last},
        {"action", action_item, Get_Lf_At_Index(second, 0)},
        {"section", section_item, Get_Lf_At_Index(first, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset_Load_Sheets();
        setTreeViewSelection(tree(), c.selected);
        LineLoad load;
        EXPECT_EQ(line_sheet(load, 1, "set 99 5\nset 11 2\npress 32"), 1);
        EXPECT_EQ(load.load_case, c.expected);
    }
}

TEST_F(LoadSheetTest, PointLoadPositionFromAnchorAndOffset) {
    PointLoad load;
    EXPECT_EQ(point_sheet(load, 1, "set 15 1\nset 16 1.5\nset 17 -3\nset 18 2\nset 98 2\npress 31"), 1);
    EXPECT_EQ(load.anchor, 1);
    EXPECT_DOUBLE_EQ(load.x, 7.5);
    EXPECT_DOUBLE_EQ(load.value_1, -3);
    EXPECT_DOUBLE_EQ(load.value_2, 2);
    EXPECT_EQ(load.load_target, 2);  // "Verstärkung rechts"
    EXPECT_EQ(load.load_target_2, 2);
}

TEST_F(LoadSheetTest, OneLoadTargetHasNoTargetList) {
    setenv("VUR_APPLICATION", "172", 1);
    Reset_Application_Setup();
    Init_Application();
    ASSERT_EQ(Application_Setup().Load_Target_Codes.size(), 1u);
    LineLoad load;
    EXPECT_EQ(line_sheet(load, 1, "set 98 0\npress 32"), 1);
    EXPECT_TRUE(logged("no active control 98"));
    EXPECT_EQ(load.load_target, 1);
    // The variant's categories: self weight first.
    EXPECT_EQ(Line_Load_Sheet_Categories(), (std::vector<int>{1, 6, 0, 2}));
    EXPECT_EQ(load.kind >> 8, LOAD_SELF_WEIGHT);
}

TEST_F(LoadSheetTest, ScreenshotsOfBothSheets) {
    LineLoad line;
    line_sheet(line, 1, "set 99 6\nset 13 4\n" +
                            (std::getenv("BRTH_SHOT_DIR") ? "screenshot " + std::string(std::getenv("BRTH_SHOT_DIR")) +
                                                                "/line_load_sheet.png\n"
                                                          : std::string()) +
                            "press 30");
    PointLoad point;
    point_sheet(point, 1, "set 79 1\n" +
                              (std::getenv("BRTH_SHOT_DIR") ? "screenshot " + std::string(std::getenv("BRTH_SHOT_DIR")) +
                                                                  "/point_load_sheet.png\n"
                                                            : std::string()) +
                              "press 29");
    SUCCEED();
}

}  // namespace
}  // namespace load_sheets_tests
