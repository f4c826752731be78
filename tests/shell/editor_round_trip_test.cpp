// The actions manager and the checks manager on every reference component:
// closed without a change ("Bearbeitung beenden", "Bearbeitung abbrechen",
// OK), the component saved, the input file is the one read, byte for byte;
// an edit of one action's load case lands in that action alone.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "actions/xeinw.h"
#include "actions/xeinw_sheet.h"
#include "checkset/edit_requests.h"
#include "checkset/editor_round_trips.h"
#include "checkset/checks_body.h"
#include "checkset/sheet_helpers.h"
#include "loads/loadmodel.h"
#include "model/app_hooks.h"
#include "reference_components.h"
#include "window_fixture.h"

namespace editor_round_trip_tests {
namespace {

using reference_components::Changed_Lines;
using reference_components::EXAMPLES;
using reference_components::Example;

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
        std::vector<std::string> changed;
        for (const auto& l : Changed_Lines(read, File_Bytes(folder / "beam-.INP"))) changed.push_back(l.text());
        return changed;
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

// The actions manager as the screen shows it while it is open.
class ActionsManagerScreen : public EditorRoundTrip {
protected:
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> png{nullptr, cairo_surface_destroy};
    int x1 = 0, y1 = 0;  // the sheet's corner, the first time it opens: around the screen's centre

    void SetUp() override {
        EditorRoundTrip::SetUp();
        open_example("two-span");
        install();
        build();
        x1 = NPIXEL_X / 2 - 629 / 2;
        y1 = NPIXEL_Y / 2 - 529 / 2;
        const std::string file = folder / "open.png";
        Set_Script_Text("screenshot " + file + "\npress 10\n");
        Edit_Einw();
        png.reset(cairo_image_surface_create_from_png(file.c_str()));
        ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
    }
    std::uint32_t pixel(int x, int y) const {
        const auto* data = cairo_image_surface_get_data(png.get());
        const int stride = cairo_image_surface_get_stride(png.get());
        return *reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride + 4 * x) & 0xffffff;
    }
    static bool dark(std::uint32_t c) { return ((c >> 16) & 0xff) + ((c >> 8) & 0xff) + (c & 0xff) < 3 * 110; }
    std::size_t colours(int xa, int ya, int xb, int yb) const {
        std::set<std::uint32_t> seen;
        for (int y = ya; y <= yb; ++y)
            for (int x = xa; x <= xb; ++x) seen.insert(pixel(x, y));
        return seen.size();
    }
    int dark_pixels(int xa, int ya, int xb, int yb) const {
        int n = 0;
        for (int y = ya; y <= yb; ++y)
            for (int x = xa; x <= xb; ++x) n += dark(pixel(x, y)) ? 1 : 0;
        return n;
    }
};

// Each of the 15 buttons of the row shows its picture while the sheet is
// open (not a blank face).
TEST_F(ActionsManagerScreen, EveryButtonShowsItsPicture) {
    for (int k = 0; k < 15; ++k) {
        const int x = x1 + 8 + 36 * k, y = y1 + 10;
        EXPECT_GE(colours(x + 2, y + 2, x + 21, y + 21), 2u) << "button " << k + 1;
    }
}

// The action pane (self-weight, norm 0): every ψ-type option has its label
// beside it, and "KLED:" stands whole left of the "auto" box.
TEST_F(ActionsManagerScreen, OptionsHaveTheirLabelsAndKledStandsBesideAuto) {
    const std::string file = folder / "pane.png";
    Set_Script_Text("key down\nscreenshot " + file + "\npress 10\n");
    Edit_Einw();
    png.reset(cairo_image_surface_create_from_png(file.c_str()));
    ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
    const int px = x1 + 270, py = y1 + 70;
    for (int p = 1; p <= 11; ++p) {
        const int y = py + 190 + 16 * p;
        EXPECT_GE(colours(px + 40, y, px + 330, y + 14), 2u) << "psi type " << p;
    }
    // The row of the duration class: the white inside of the "auto" box,
    // then the label "KLED:" wholly left of it.
    const int ya = py + 412, yb = py + 427;
    int box = -1;
    for (int x = px - 5; x < px + 200 && box < 0; ++x) {
        bool white = true;
        for (int y = ya + 3; y <= ya + 11 && white; ++y)
            for (int xx = x; xx < x + 9 && white; ++xx) white = pixel(xx, y) == 0xffffff;
        if (white) box = x;
    }
    ASSERT_GE(box, 0) << "no auto box";
    EXPECT_GT(dark_pixels(px - 2, ya - 6, box - 4, yb), 30) << "KLED: is hidden";
}

// A load sheet's button "Einwirkungen und Lastfälle bearbeiten": the editor
// opens on the sheet's load case (the snow's load case 1, not another
// action's load case 1), and the sheet gets that load case back, renamed.
TEST_F(EditorRoundTrip, TheLoadSheetsButtonEditsItsOwnLoadCase) {
    open_example("two-span");
    Install_Checkset_Hooks();
    const LoadModel* m = Einw_Action_List().get();
    ASSERT_GE(Count_Einw(m), 2);
    Einwirkung* snow = Get_Einw_At(m, 1);
    Lastfall* s = Get_Lf_At_Index(snow, 0);
    ASSERT_NE(s, nullptr);
    Einwirkung* action = snow;
    Lastfall* load_case = s;
    int action_position = -1, lf_position = -1;
    Set_Script_Text("set 30 Schnee neu\npress 12\n");
    ASSERT_EQ(Edit_Einw_From_Lists(-1, -1, action, load_case, &action_position, &lf_position), 1);
    EXPECT_EQ(action, snow);
    EXPECT_EQ(load_case, s);
    EXPECT_EQ(s->head.name, "Schnee neu");
    EXPECT_EQ(Get_Lf_At_Index(Get_Einw_At(m, 0), 0)->head.name, "g");
}

}  // namespace
}  // namespace editor_round_trip_tests
