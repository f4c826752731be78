// A sheet closed with OK changes only what the user changed: on every
// reference component, each input sheet opened, every page of it looked at,
// OK pressed without touching anything, leaves the input file as it was
// written before, byte for byte.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "loads/loadmodel.h"
#include "model/load_types.h"
#include "shell/load_sheets.h"
#include "sheets/segment_sheet.h"
#include "sheets/settings_sheet.h"
#include "sheets/support_sheet.h"
#include "reference_components.h"
#include "window_fixture.h"

namespace sheet_round_trip_tests {
namespace {

using reference_components::EXAMPLES;
using reference_components::Changed_Lines;
using reference_components::ChangedLine;
using reference_components::Example;
using reference_components::Written_Input;

class SheetRoundTrip : public WindowTest {};

TEST_F(SheetRoundTrip, OpenPagesAndOkLeaveTheInputFileAsItWas) {
    for (const Example& ex : EXAMPLES) {
        SCOPED_TRACE(ex.folder);
        TearDown();
        SetUp();
        setenv("VUR_APPLICATION", std::to_string(ex.application).c_str(), 1);
        open_example(ex.folder);
        if (HasFatalFailure()) return;
        std::string before = Written_Input();
        ASSERT_FALSE(before.empty());
        auto same = [&](const std::string& what) {
            const std::string now = Written_Input();
            if (now == before) return;
            // The first line that differs, for the message.
            std::size_t at = 0;
            while (at < now.size() && at < before.size() && now[at] == before[at]) ++at;
            const std::size_t line = before.rfind('\n', at) == std::string::npos ? 0 : before.rfind('\n', at) + 1;
            ADD_FAILURE() << what << " changed the input file at\n"
                          << before.substr(line, 120) << "\nto\n"
                          << now.substr(line, 120);
            before = now;  // each sheet on its own
        };
        // Every span: the section sheet with all its pages, then OK.
        int span = 0;
        for (BeamBar* bar = Bar_At_Index(0); bar && Next_Bar(bar); bar = Next_Bar(bar)) {
            Set_Script_Text("press 10002\npress 10003\npress 10004\npress 10005\npress 10001\npress 8\n");
            Edit_Segment_Sheet(bar, 1, nullptr, nullptr);
            same("the section sheet of span " + std::to_string(++span));
        }
        // Every support.
        int node = 0;
        for (BeamBar* bar = Bar_At_Index(0); bar; bar = Next_Bar(bar)) {
            Set_Script_Text("press 5\n");
            Edit_Support_Hinge_Sheet(0, bar);
            same("the support sheet of node " + std::to_string(++node));
        }
        // The global settings with their pages.
        Set_Script_Text("press 10002\npress 10003\npress 10004\npress 10005\npress 10006\npress 10001\npress 12\n");
        Edit_Global_Settings_Sheet(0);
        same("the global settings");
    }
}

}  // namespace

namespace {

// Looking at the component another way is no change of it: the tree's
// width, the chosen view, the splitter and scroll positions.
TEST_F(WindowTest, ChangingTheViewDoesNotMarkTheComponentModified) {
    open_example("two-span");
    ASSERT_EQ(Write_Backup_File(), 0);
    EXPECT_EQ(Data_Changed_Since_Backup(), 0);
    ViewSettings& v = View_Settings();
    v.Tree_Width += 250;
    v.Selected_Result_View += 3;
    v.Graphics_Area_Size += 40;
    v.Graphics_Scroll -= 200;
    v.Result_Scroll += 30;
    EXPECT_EQ(Data_Changed_Since_Backup(), 0);
    // A change of the data still counts.
    Bar_At_Index(0)->length += 0.5;
    EXPECT_EQ(Data_Changed_Since_Backup(), 1);
}

}  // namespace

namespace {

// Every calculation lists the result views anew: the choice holds each view
// once, however often it is filled.
TEST_F(WindowTest, ResultViewChoiceIsRebuiltNotAppended) {
    open_example("two-span");
    install();
    build();
    Result_View_State().Result_Area_Shown = 1;
    Result_View_State().Result_View_Options |= 0x1;
    Rebuild_Result_View_List();
    for (int pass = 0; pass < 3; ++pass) {
        Fill_Result_View_Choice();
        EXPECT_EQ(Stringlist_Count(Main_Sheet().result_list), Count_Result_Views()) << "pass " << pass;
    }
    EXPECT_GT(Count_Result_Views(), 0);
    Reset_Result_Views();  // the views of this component go with it
}

}  // namespace

namespace {

// The CLT floor's "Trägertyp/Maße" page shows the thickness of the chosen
// product, CLT 200/5s: 200 mm, whatever section height the file kept.
TEST_F(WindowTest, CltFloorShowsTheProductsThickness) {
    setenv("VUR_APPLICATION", "173", 1);
    open_example("clt-floor");
    const ComponentSettings& c = Component_Settings();
    ASSERT_EQ(c.floor_kind, 0);
    EXPECT_DOUBLE_EQ(Clt_Floor_Thickness(c), 200);
}

}  // namespace

namespace {

// One field of the section sheet edited after every page was looked at, OK:
// the input file differs in that field alone; the rules of the pages apply
// to what the edit concerns, not to the main beam's height, the fastener,
// the fire check's l_ef or the spacings the user left.
TEST_F(SheetRoundTrip, OneEditedFieldOfTheSectionSheetChangesThatFieldAlone) {
    struct Edit {
        const char* script;
        const char* value;  // as the changed line shows it
    };
    const Edit edits[] = {{"press 10002\npress 10003\npress 10004\npress 10005\npress 10001\nset 30 7.25\npress 8\n",
                           "7.250000"},
                          {"press 10003\npress 10005\nset 82 3.5\npress 8\n", "3.500000"}};
    for (const Example& ex : EXAMPLES) {
        // l_ef of a built-up bar sets its flange's k_c as well; the floors
        // without a lateral-torsional check have no l_ef.
        const bool lef_alone = ex.application == 171 || std::string(ex.folder) == "floor-joists";
        for (const Edit& edit : edits) {
            if (std::string(edit.value) == "3.500000" && !lef_alone) continue;
            SCOPED_TRACE(std::string(ex.folder) + ": " + edit.value);
            TearDown();
            SetUp();
            setenv("VUR_APPLICATION", std::to_string(ex.application).c_str(), 1);
            open_example(ex.folder);
            if (HasFatalFailure()) return;
            for (BeamBar* bar = Bar_At_Index(0); bar && Next_Bar(bar); bar = Next_Bar(bar)) {
                const std::string before = Written_Input();
                Set_Script_Text(edit.script);
                ASSERT_EQ(Edit_Segment_Sheet(bar, 1, nullptr, nullptr), 1);
                const std::vector<ChangedLine> changed = Changed_Lines(before, Written_Input());
                ASSERT_EQ(changed.size(), 1u) << "span " << bar->number
                                              << (changed.empty() ? "" : ", first: " + changed.front().text());
                EXPECT_NE(changed.front().after.find(edit.value), std::string::npos) << changed.front().text();
            }
        }
    }
}

}  // namespace

namespace {

// The load sheets of every load, each opened and closed with OK, leave the
// input file as it was written before.
TEST_F(SheetRoundTrip, LoadSheetsClosedWithOkLeaveTheInputFileAsItWas) {
    for (const Example& ex : EXAMPLES) {
        SCOPED_TRACE(ex.folder);
        TearDown();
        SetUp();
        Reset_Load_Sheets();
        setenv("VUR_APPLICATION", std::to_string(ex.application).c_str(), 1);
        open_example(ex.folder);
        if (HasFatalFailure()) return;
        install();
        const std::string before = Written_Input();
        ASSERT_FALSE(before.empty());
        auto same = [&](const std::string& what) {
            const std::vector<ChangedLine> changed = Changed_Lines(before, Written_Input());
            EXPECT_TRUE(changed.empty()) << what << " changed " << changed.size() << " lines, first: "
                                         << (changed.empty() ? "" : changed.front().text());
        };
        std::vector<LineLoad*> lines;
        std::vector<PointLoad*> points;
        ForEach_Lastbild(
            Einw_Action_List().get(),
            [&](Lastbild& p, std::span<const int>) {
                if (LineLoad* l = Line_Load_Of(&p)) lines.push_back(l);
                if (PointLoad* q = Point_Load_Of(&p)) points.push_back(q);
                return 1;
            },
            0);
        EXPECT_FALSE(lines.empty() && points.empty());
        for (std::size_t k = 0; k < lines.size(); ++k) {
            Set_Script_Text("press 32\n");
            Line_Load_Sheet(lines[k], 0);
            same("the sheet of line load " + std::to_string(k + 1));
        }
        for (std::size_t k = 0; k < points.size(); ++k) {
            Set_Script_Text("press 31\n");
            Point_Load_Sheet(points[k], 0);
            same("the sheet of point load " + std::to_string(k + 1));
        }
        Reset_Load_Sheets();
    }
}

}  // namespace
}  // namespace sheet_round_trip_tests
