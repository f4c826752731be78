// The actions manager and the checks manager on every reference component:
// closed without a change ("Bearbeitung beenden", "Bearbeitung abbrechen",
// OK), the component saved, the input file is the one read, byte for byte;
// an edit of one action's load case lands in that action alone.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "actions/xeinw.h"
#include "actions/xeinw_sheet.h"
#include "checkset/edit_requests.h"
#include "checkset/editor_round_trips.h"
#include "loads/loadmodel.h"
#include "model/app_hooks.h"
#include "window_fixture.h"

namespace {

struct Example {
    const char* folder;
    int application;
};

const Example EXAMPLES[] = {{"two-span", 171},          {"two-span-din1052", 171}, {"cantilever-plates", 171},
                            {"three-span-nailed", 172}, {"floor-joists", 173},     {"clt-floor", 173}};

std::string File_Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A script that steps through the first `n` items of a manager's tree with
// the arrow key (each item's pane shown), then presses `close`.
std::string Looked_At(int n, int close) {
    std::string script;
    for (int i = 0; i < n; ++i) script += "key down\n";
    return script + "press " + std::to_string(close) + "\n";
}

// The lines of `after` that differ from those of `before`, with their line
// numbers.
std::vector<std::string> Changed_Lines(const std::string& before, const std::string& after) {
    std::istringstream a(before), b(after);
    std::vector<std::string> changed;
    std::string x, y;
    for (int line = 1;; ++line) {
        const bool more_a = static_cast<bool>(std::getline(a, x)), more_b = static_cast<bool>(std::getline(b, y));
        if (!more_a && !more_b) break;
        if (!more_a) x = "<missing>";
        if (!more_b) y = "<missing>";
        if (x != y) changed.push_back(std::to_string(line) + ": " + x + " -> " + y);
    }
    return changed;
}

class EditorRoundTrip : public WindowTest {
protected:
    void TearDown() override {
        // The editor's tree goes before the tree views do.
        Reset_XEinw_Sheets();
        Reset_XEinw_Globals();
        WindowTest::TearDown();
    }
    // Opens an example, runs `edit` with the script queued, saves, and
    // returns the changed lines of the input file.
    template <class Edit>
    std::vector<std::string> run(const Example& ex, const std::string& script, Edit edit, int expected_result) {
        TearDown();
        SetUp();
        setenv("VUR_APPLICATION", std::to_string(ex.application).c_str(), 1);
        open_example(ex.folder);
        if (HasFatalFailure()) return {"<not opened>"};
        const std::string read = File_Bytes(folder / "beam-.INP");
        Set_Script_Text(script);
        EXPECT_EQ(edit(), expected_result);
        EXPECT_TRUE(Save_Input_File());
        return Changed_Lines(read, File_Bytes(folder / "beam-.INP"));
    }
};

TEST_F(EditorRoundTrip, TheActionsManagerClosedWithoutChangeLeavesTheInputFileAsItWas) {
    const struct {
        const char* how;
        std::string script;
        int result;
    } closings[] = {{"Bearbeitung beenden", "press 12\n", 1},
                    {"every item looked at, Bearbeitung beenden", Looked_At(40, 12), 1},
                    {"Bearbeitung abbrechen", "press 10\n", 0}};
    for (const Example& ex : EXAMPLES)
        for (const auto& c : closings) {
            SCOPED_TRACE(std::string(ex.folder) + ", " + c.how);
            const std::vector<std::string> changed = run(ex, c.script, [] { return Edit_Einw(); }, c.result);
            EXPECT_TRUE(changed.empty()) << changed.size() << " lines changed, first " << changed.front();
        }
}

TEST_F(EditorRoundTrip, TheChecksManagerClosedWithoutChangeLeavesTheInputFileAsItWas) {
    const struct {
        const char* how;
        std::string script;
        int result;
    } closings[] = {{"OK", "press 11\n", 1}, {"every item looked at, OK", Looked_At(40, 11), 1}, {"Abbrechen", "press 8\n", 0}};
    for (const Example& ex : EXAMPLES)
        for (const auto& c : closings) {
            SCOPED_TRACE(std::string(ex.folder) + ", " + c.how);
            const std::vector<std::string> changed = run(ex, c.script, [] { return Edit_Nachweise_All(); }, c.result);
            EXPECT_TRUE(changed.empty()) << changed.size() << " lines changed, first " << changed.front();
        }
}

// Both actions of the two-span beam number their load cases from 1: the
// snow's load case 1, chosen in the tree and renamed, changes its own line of
// the input file and no other; the self-weight's load case 1 keeps its name
// and its loads.
TEST_F(EditorRoundTrip, AnEditOfTheSecondActionsLoadCaseOneLandsInThatActionAlone) {
    // Tree: root, "1: Eigengewicht, Dach", "1: g", "2: Schnee", "1: s".
    const std::string script = "key down\nkey down\nkey down\nkey down\nset 30 Schnee neu\npress 12\n";
    const std::vector<std::string> changed = run(EXAMPLES[0], script, [] { return Edit_Einw(); }, 1);
    ASSERT_EQ(changed.size(), 1u) << (changed.empty() ? "" : changed.front());
    EXPECT_NE(changed.front().find("0x1e 1 \xAEs\xAF 1 0 -> 0x1e 1 \xAESchnee neu\xAF 1 0"), std::string::npos)
        << changed.front();
    const LoadModel* m = Einw_Action_List().get();
    ASSERT_EQ(Count_Einw(m), 3);  // and the wind
    const Einwirkung* self_weight = Get_Einw_At(m, 0);
    const Einwirkung* snow = Get_Einw_At(m, 1);
    ASSERT_EQ(Count_Lf(self_weight), 1);
    EXPECT_EQ(Get_Lf_At_Index(self_weight, 0)->head.name, "g");
    EXPECT_FALSE(Get_Lf_At_Index(self_weight, 0)->pictures.empty());
    ASSERT_GE(Count_Lf(snow), 1);
    EXPECT_EQ(Get_Lf_At_Index(snow, 0)->head.name, "Schnee neu");
    EXPECT_FALSE(Get_Lf_At_Index(snow, 0)->pictures.empty());
}

}  // namespace
