// Deleting a selection of mixed kinds through the main window, as a user
// does it: clicks in the system graphic select spans, supports and loads
// (each click adds to the selection), "Objekte löschen" in the dialog of
// the selected objects, answered "Ja". A span and the support of the same
// bar, two supports, a load with its span, in both orders: each deletion
// may free a bar that a later entry of the selection names. These tests
// are built with AddressSanitizer (this folder's executable), so that a
// read of a freed bar ends the run instead of passing unseen.

#include <string>
#include <vector>

#include "model/load_types.h"
#include "model/loads.h"
#include "platform/script.h"
#include "shell/display_copies.h"
#include "shell/load_sheets.h"
#include "shell/window_fixture.h"

namespace mixed_delete_tests {
namespace {

// What is clicked: the span or the support of the bar with the index, or
// the first line load of the span's bar.
enum class Pick { Span, Support, LineLoadOn };
struct Click {
    Pick what;
    int bar;
};
struct Case {
    const char* name;
    std::vector<Click> clicks;
    std::vector<double> spans_after;
    int line_loads_fewer;
};

class MixedDeleteTest : public WindowTest, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Reset_Load_Sheets();
        open_example();  // two spans A-B and B-C of 6.0 m
        install();
        View_Settings().Tree_Width = 300;
        View_Settings().Graphics_Area_Size = 560;
        View_Settings().Graphics_Scroll = 0;
        build();
    }
    static std::vector<double> spans() {
        std::vector<double> v;
        for (BeamBar* b = Bar_At_Index(0); b; b = Next_Bar(b))
            if (Next_Bar(b)) v.push_back(b->length);
        return v;
    }
    static int line_load_count() {
        int n = 0;
        ForEach_Lastbild(
            Einw_Action_List().get(),
            [&](Lastbild& p, std::span<const int>) {
                n += Line_Load_Of(&p) != nullptr;
                return 1;
            },
            0);
        return n;
    }
    // The first line load lying on the bar's span.
    static LineLoad* line_load_on(const BeamBar* bar) {
        LineLoad* found = nullptr;
        ForEach_Lastbild(
            Einw_Action_List().get(),
            [&](Lastbild& p, std::span<const int>) {
                LineLoad* l = Line_Load_Of(&p);
                if (!found && l && l->x_start < bar->start_x + bar->length && l->x_start + l->length > bar->start_x)
                    found = l;
                return 1;
            },
            0);
        return found;
    }
    static std::string centre(const PickRect* r) {
        return std::to_string((r->x0 + r->x1) / 2) + " " + std::to_string((r->y0 + r->y1) / 2);
    }
    // The script line of a click on what is named (on the display copies
    // of the graphic as it is drawn now).
    static std::string click(const Click& c) {
        BeamBar* bar = Bar_At_Index(c.bar);
        BeamBar* copy = Display_Copy_Of_Bar(bar, 0);
        if (!copy) return "";
        if (c.what == Pick::Span) return copy->span_pick ? "click " + centre(copy->span_pick) + "\n" : "";
        // Below the beam line: the support's symbol, not the span's end.
        if (c.what == Pick::Support) {
            const PickRect* r = copy->support_pick;
            return r ? "click " + std::to_string((r->x0 + r->x1) / 2) + " " + std::to_string(r->y1 - 2) + "\n" : "";
        }
        LineLoad* shown_load = shown(line_load_on(bar));
        if (!shown_load || !shown_load->body_pick) return "";
        const PickRect* r = shown_load->body_pick;
        // A quarter along the load: its load-case label sits in the middle.
        return "click " + std::to_string(r->x0 + (r->x1 - r->x0) / 4) + " " + std::to_string(r->y0 + 3) + "\n";
    }
};

TEST_P(MixedDeleteTest, DeletesWhatIsLeftOfTheSelectionAndNoFreedBar) {
    const Case& c = GetParam();
    const int line_loads = line_load_count();
    for (const Click& k : c.clicks) {
        const std::string line = click(k);
        ASSERT_FALSE(line.empty()) << "nothing to click for bar " << k.bar;
        Set_Script_Text(line);
        ASSERT_TRUE(Main_Sheet_Pass());
        // The pass after a pick draws the graphic again (the next click's
        // rectangles).
        Set_Script_Text("press 10");
        ASSERT_TRUE(Main_Sheet_Pass());
    }
    ASSERT_EQ(Selected_Object_Count(), static_cast<int>(c.clicks.size())) << "each click adds to the selection";
    Set_Script_Text("press 6\nanswer yes");
    ASSERT_TRUE(Dispatch_Main_Event(EVENT_EDIT_SELECTED));
    EXPECT_EQ(spans(), c.spans_after);
    EXPECT_EQ(line_load_count(), line_loads - c.line_loads_fewer);
    EXPECT_EQ(Selected_Object_Count(), 0);
    EXPECT_EQ(Selection_Total(), 0);
    // The window is drawn again from what is left, the tree with it.
    Set_Script_Text("press 10");
    ASSERT_TRUE(Main_Sheet_Pass());
    for (TreeElement* e : items(TI_SECTION)) {
        const void* object = Tree_Item_Object(e->item);
        bool live = object == nullptr;
        for (BeamBar* b = Bar_At_Index(0); b; b = Next_Bar(b)) live = live || b == object;
        EXPECT_TRUE(live) << "a tree item names a freed bar";
    }
    shot((std::string("mixed_delete_") + c.name + ".png").c_str());
}

// The span B-C is the bar with index 1; its support is B. The span A-B is
// bar 0 with the support A. The example's snow lies span by span: a span
// deleted takes its piece along, a support removed joins the two pieces
// into one; the other loads lie on both spans.
INSTANTIATE_TEST_SUITE_P(
    Window, MixedDeleteTest,
    testing::Values(
        // The span deleted first frees its bar; its support's entry goes with it.
        Case{"span_AB_then_support_A", {{Pick::Span, 0}, {Pick::Support, 0}}, {6.0}, 1},
        Case{"support_A_then_span_AB", {{Pick::Support, 0}, {Pick::Span, 0}}, {6.0}, 1},
        Case{"span_BC_then_support_B", {{Pick::Span, 1}, {Pick::Support, 1}}, {6.0}, 1},
        // Removing B joins the spans into one of 12 m: the span B-C is gone.
        Case{"support_B_then_span_BC", {{Pick::Support, 1}, {Pick::Span, 1}}, {12.0}, 1},
        // Two supports: B joins, C at the end only loses its data.
        Case{"supports_B_and_C", {{Pick::Support, 1}, {Pick::Support, 2}}, {12.0}, 1},
        Case{"supports_C_and_B", {{Pick::Support, 2}, {Pick::Support, 1}}, {12.0}, 1},
        // A load and its span: the load goes, and the snow's piece with the span.
        Case{"line_load_then_span_BC", {{Pick::LineLoadOn, 1}, {Pick::Span, 1}}, {6.0}, 2},
        Case{"span_BC_then_line_load", {{Pick::Span, 1}, {Pick::LineLoadOn, 1}}, {6.0}, 2}),
    [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace mixed_delete_tests

namespace mixed_delete_tests {
namespace {

class SecondTreeTest : public WindowTest {};

// A tree besides the main window's (the assistant builds its own from the
// model) lets go of a bar freed by a deletion, as the main tree does: its
// items would otherwise name freed memory, or a later bar at that address.
TEST_F(SecondTreeTest, EveryTreeForgetsAFreedBar) {
    open_example();
    install();
    build();
    TreeView* second = Build_Object_Tree();
    ASSERT_TRUE(second);
    BeamBar* doomed = Bar_At_Index(1);
    const auto names = [&](TreeView* t) {
        bool found = false;
        std::pair<const void*, bool*> ctx{doomed, &found};
        applyToTreeViewElements(
            t, -1, nullptr,
            [](TreeElement* e, void* d, int) {
                auto* c = static_cast<std::pair<const void*, bool*>*>(d);
                if (Tree_Item_Object(e->item) == c->first) *c->second = true;
                return 1;
            },
            &ctx);
        return found;
    };
    ASSERT_TRUE(names(second));
    Delete_Section(doomed);
    EXPECT_FALSE(names(second));
    EXPECT_FALSE(names(tree()));
    deleteTreeView(second);
}

}  // namespace
}  // namespace mixed_delete_tests
