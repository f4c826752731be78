// What a new user meets on a screen of 800 x 600 pixels: the utilisation
// bars of a check that could not be made, the title and anchors of the
// sheet of several bars, the question before a changed sheet or the
// program is left without saving, the grade kept when the timber's kind
// changes, and the rows of the system graphic.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "calc/calc_driver.h"
#include "checks/check_notes.h"
#include "checks/check_runs.h"
#include "diagrams/diagram_frame.h"
#include "diagrams/overview_chart.h"
#include "materials/material_catalogue.h"
#include "materials/material_keys.h"
#include "model/bars.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "platform/codepage.h"
#include "platform/sheet_texts.h"
#include "shell/load_layout.h"
#include "shell/save.h"
#include "shell/system_graphic.h"
#include "sheets/segment_sheet.h"
#include "sheets/settings_sheet.h"
#include "window_fixture.h"

namespace new_user_sheets_tests {
namespace {

class NewUserSheets : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        set_screen(800, 600);
        setenv("VUR_TEXT_FAULTS", (folder / "faults.txt").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("VUR_TEXT_FAULTS");
        Set_CallSometimesFunc_to_PS(nullptr);
        Diagram_Trace() = DiagramTrace{};
        Reset_Globals_Sheet();
        Reset_Check_Run_State();
        WindowTest::TearDown();
    }
    void open(const char* example, int application) {
        setenv("VUR_APPLICATION", std::to_string(application).c_str(), 1);
        open_example(example);
    }
    // The titles of the sheets that waited for an event.
    static std::vector<std::string>& titles() {
        static std::vector<std::string> t;
        return t;
    }
    static void note_title() { titles().push_back(Prop_Sheet_Title()); }
    static std::map<std::string, OverviewBar> bars() {
        std::map<std::string, OverviewBar> out;
        for (const OverviewBar& b : Overview_Bars()) out[b.label] = b;
        return out;
    }
};

// A built-up section nailed in two rows at no distance (a2 = 0) with nails
// of no diameter: no nail has a capacity, the joints and with them the
// load-bearing check cannot be made. The bars say so as the report's verdict does ("nicht
// bestimmbar"), never the stand-in 99 as "9900%"; the same section with its
// distance keeps its percentages.
TEST_F(NewUserSheets, AJointWithoutCapacityShowsNotDeterminedInTheBarsAsInTheReport) {
    struct Case {
        bool zero_row_distance;
        const char* load_bearing;  // the verdict shown, "" for a percentage
        const char* fasteners;
    };
    for (const Case& c : {Case{false, "", ""}, Case{true, "nicht bestimmbar", "nicht bestimmbar"}}) {
        SCOPED_TRACE(c.zero_row_distance);
        TearDown();
        SetUp();
        open("three-span-nailed", 172);
        if (HasFatalFailure()) return;
        if (c.zero_row_distance)
            for (BeamBar* b = Bar_At_Index(0); b; b = Next_Bar(b))
                if (b->element) {
                    b->element->rows = 2;
                    b->element->a2 = 0;
                    b->element->a2_minimal = 0;
                    b->element->d = 0;
                }
        ASSERT_EQ(Run_Calculation(), 1);
        const auto shown = bars();
        const std::string load_bearing = Cp850("Tragfähigkeit"), fasteners = "Verbindungsmittel";
        ASSERT_TRUE(shown.count(load_bearing));
        ASSERT_TRUE(shown.count(fasteners));
        EXPECT_EQ(shown.at(load_bearing).verdict, Cp850(c.load_bearing));
        EXPECT_EQ(shown.at(fasteners).verdict, Cp850(c.fasteners));
        // The report's verdict names the check that could not be made.
        bool noted = false;
        for (const CheckNote& n : Check_Notes().notes)
            noted |= n.kind == CheckNoteKind::Undetermined && n.reason == Cp850(kNoJointCapacity);
        EXPECT_EQ(noted, c.zero_row_distance);
        // On the screen: no percentage of the stand-in.
        Diagram_Trace() = DiagramTrace{};
        Diagram_Trace().on = true;
        install();
        build();
        shot(c.zero_row_distance ? "a2-zero-bars-800.png" : "a2-bars-800.png");
        Draw_Overview_Chart(0, 0, NPIXEL_X - 340, 100);
        bool verdict_drawn = false;
        for (const std::string& t : Diagram_Trace().texts) {
            EXPECT_EQ(t.find("9900"), std::string::npos) << t;
            verdict_drawn |= t == Cp850("nicht bestimmbar");
        }
        EXPECT_EQ(verdict_drawn, c.zero_row_distance);
    }
}

// The sheet of several bars (the assistant's third step) is titled by what
// it edits: a beam's reinforcements, else the bars' properties; it stands
// whole on the screen with its buttons; and its end anchor never offers a
// range without a bar (a beam without reinforcements starts at A to B).
TEST_F(NewUserSheets, SheetOfSeveralBarsIsTitledByTheApplicationAndHoldsABar) {
    struct Case {
        const char* example;
        int application;
        const char* title;
    };
    for (const Case& c : {Case{"two-span", 171, "VERSTÄRKUNGEN"}, Case{"three-span-nailed", 172, "STABEIGENSCHAFTEN"},
                          Case{"floor-joists", 173, "STABEIGENSCHAFTEN"}}) {
        SCOPED_TRACE(c.example);
        TearDown();
        SetUp();
        std::filesystem::remove(folder / "faults.txt");
        open(c.example, c.application);
        if (HasFatalFailure()) return;
        install();
        build();
        int bars = 0;
        for (BeamBar* b = Bar_At_Index(0); b && Next_Bar(b); b = Next_Bar(b)) ++bars;
        int first = 1, end = 1;
        titles().clear();
        Set_CallSometimesFunc_to_PS(note_title);
        const char* dir = std::getenv("BRTH_SHOT_DIR");
        Set_Script_Text((dir ? "screenshot " + std::string(dir) + "/several-bars-" + std::to_string(c.application) +
                                   "-800.png\n"
                             : std::string()) +
                        "press 9\n");
        Edit_Segment_Sheet(Bar_At_Index(0), bars, &first, &end);
        Set_CallSometimesFunc_to_PS(nullptr);
        ASSERT_FALSE(titles().empty());
        EXPECT_EQ(titles().front(), Cp850(c.title));
        EXPECT_EQ(layout_faults(), std::vector<std::string>{});
        EXPECT_EQ(first, 1);
        EXPECT_EQ(end, 2);
    }
}

// Cancelling the global settings after a value was changed asks before the
// change is thrown away: "Nein" stays on the sheet, "Ja" leaves it with the
// settings as they were. Cancelling without a change asks nothing.
TEST_F(NewUserSheets, CancellingAChangedSettingsSheetAsksFirst) {
    const std::string question = "verworfen?";
    struct Case {
        const char* script;
        int questions;
    };
    for (const Case& c : {Case{"press 13\n", 0}, Case{"press 10002\nset 201 300\npress 13\nanswer no\npress 13\nanswer yes\n", 2},
                          Case{"press 10002\nset 201 300\npress 13\nanswer yes\n", 1}}) {
        SCOPED_TRACE(c.script);
        TearDown();
        SetUp();
        open("two-span", 171);
        if (HasFatalFailure()) return;
        install();
        build();
        const double height = Component_Settings().section_height;
        Platform_Log_Clear();
        Set_Script_Text(c.script);
        EXPECT_EQ(Edit_Global_Settings_Sheet(0), 0);
        EXPECT_EQ(count_logged(question), c.questions);
        EXPECT_EQ(Component_Settings().section_height, height);
        EXPECT_TRUE(Script_Exhausted());
    }
}

// Leaving the program with "Bearbeitungszustand speichern" unticked asks as
// the window's close does; "Nein" goes back to the program.
TEST_F(NewUserSheets, EndingWithoutSavingAsksFirst) {
    open("two-span", 171);
    if (HasFatalFailure()) return;
    install();
    build();
    Platform_Log_Clear();
    Set_Script_Text("set #4 0\npress 1\nanswer no\n");
    EXPECT_EQ(End_Program(), -1);
    EXPECT_EQ(count_logged("Datensicherung?"), 1);
}

// Another kind of timber on the material page keeps the grade where the new
// list has it (GL24h from one glulam list to the other), else the class of
// the same strength (C24 becomes GL24h), else takes the list's first
// (hardwood D40 has no glulam of its strength), for a built-up section's
// parts as for a beam.
TEST_F(NewUserSheets, AnotherKindOfTimberKeepsTheGradeOrTakesTheFirst) {
    struct Case {
        const char* example;
        int application;
        int from_type;
        const char* from_grade;
        int to_type;
        const char* expected;
    };
    const Case cases[] = {
        {"three-span-nailed", 172, MT_SOFTWOOD, "C24", MT_GLULAM_EC, "GL24h"},
        {"three-span-nailed", 172, MT_GLULAM_DIN, "GL24h", MT_GLULAM_EC, "GL24h"},
        {"three-span-nailed", 172, MT_HARDWOOD, "D40", MT_GLULAM_EC, nullptr},
        {"two-span", 171, MT_SOFTWOOD, "C24", MT_GLULAM_EC, "GL24h"},
        {"two-span", 171, MT_GLULAM_EC, "GL28h", MT_GLULAM_DIN, "GL28h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from_grade) + " " + std::to_string(c.application));
        TearDown();
        SetUp();
        open(c.example, c.application);
        if (HasFatalFailure()) return;
        install();
        build();
        ComponentSettings& s = Component_Settings();
        s.material_type[0] = c.from_type;
        int width = 0, count = 0;
        ASSERT_TRUE(Get_Material_Grade_List(c.from_type, &width, &count, 0));
        s.grade[0] = -1;
        for (int k = 0; k < count; ++k)
            if (Get_Material_Grade_Name(c.from_type, k).find(c.from_grade) == 0) s.grade[0] = k;
        ASSERT_GE(s.grade[0], 0);
        // The page of the materials, the first part's kind chosen, OK.
        Set_Script_Text("press 10003\nset 25 " + std::to_string(c.to_type) + "\npress 12\n");
        Edit_Global_Settings_Sheet(0);
        const std::string grade = Get_Material_Grade_Name(s.material_type[0], s.grade[0]);
        EXPECT_EQ(s.material_type[0], c.to_type);
        if (c.expected) EXPECT_EQ(grade.find(c.expected), 0u) << grade;
        else EXPECT_EQ(s.grade[0], 0) << grade;
    }
}

// The joist floor's sheathing row belongs to the group of the material
// values: with the group folded it is neither shown nor reachable (its
// thickness cannot be set), with the group open it is.
TEST_F(NewUserSheets, TheSheathingRowFoldsWithTheMaterialGroup) {
    for (const bool folded : {false, true}) {
        SCOPED_TRACE(folded);
        TearDown();
        SetUp();
        open("floor-joists", 173);
        if (HasFatalFailure()) return;
        install();
        build();
        ComponentSettings& s = Component_Settings();
        ASSERT_EQ(s.floor_kind, 2);
        ASSERT_EQ(s.sheathing_thickness, 18);
        // The material page, its first group folded or not, the thickness
        // of the sheathing (code 29) set to 20 mm, OK.
        const char* dir = std::getenv("BRTH_SHOT_DIR");
        const std::string shot =
            dir ? "screenshot " + std::string(dir) + (folded ? "/sheathing-folded-800.png\n" : "/sheathing-open-800.png\n")
                : "";
        Set_Script_Text(std::string("press 10003\n") + (folded ? "press 300\n" : "") + shot + "set 29 20\npress 12\n");
        Edit_Global_Settings_Sheet(0);
        EXPECT_EQ(s.sheathing_thickness, folded ? 18 : 20);
        // The group is open again for the next run of the program's sheets.
        if (folded) {
            Set_Script_Text("press 10003\npress 300\npress 13\n");
            Edit_Global_Settings_Sheet(0);
        }
    }
}

// The reinforced beam's system graphic holds the rows "Verstärkung links"
// and "Verstärkung rechts" only where the beam has those sides: without a
// reinforcement each action's block is two rows lower than with both.
TEST_F(NewUserSheets, ReinforcementRowsOnlyWhereThereAreReinforcements) {
    open("two-span", 171);
    if (HasFatalFailure()) return;
    install();
    build();
    const int without = Measure_System_Graphic();
    reinforce_both_sides();
    const int with = Measure_System_Graphic();
    const int actions = static_cast<int>(Einw_Action_List()->actions.size());
    ASSERT_GT(actions, 0);
    // Each action's two rows hold at least the node letters (20 pixels).
    EXPECT_GT(with - without, actions * 2 * 20);
}

}  // namespace
}  // namespace new_user_sheets_tests
