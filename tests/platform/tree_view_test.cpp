// Tree views in a sheet: building, searching, and scripted clicks that open,
// check and activate items through the check-event callback.

#include <vector>

#include "platform_test_support.h"

namespace {

struct Event {
    std::string text;
    int flags;
};
std::vector<Event> events;

int on_event(TreeView* tree, TreeElement* element, int flags, int extra) {
    events.push_back({element->item.text, flags});
    return Default_TreeView_Check_Event_Fct(tree, element, flags, extra);
}

TreeItem item(const char* text, int state, std::intptr_t id) {
    TreeItem i;
    i.text = text;
    i.state = state | TREE_PROGRAM;
    i.id = id;
    return i;
}

struct Fixture {
    TreeView* tree = nullptr;
    TreeElement *root = nullptr, *loads = nullptr, *g = nullptr, *q = nullptr, *supports = nullptr;
};

Fixture build() {
    Fixture f;
    f.tree = newTreeView();
    f.root = addTreeViewItem(f.tree, nullptr, item("System", TREE_EXPANDED, 1));
    f.loads = addTreeViewItem(f.tree, f.root, item("Einwirkungen", 0, 2));
    f.g = addTreeViewItem(f.tree, f.loads, item("g - ständig", TREE_LEAF, 3));
    f.q = addTreeViewItem(f.tree, f.loads, item("q - Schnee", TREE_LEAF | TREE_CHECK_OFF, 4));
    f.supports = addTreeViewItem(f.tree, f.root, item("Auflager", TREE_LEAF, 5));
    return f;
}

// The fixture's tree in a sheet with an OK button (code 12): rows of 20
// pixels from y 42, the tree's codes from 11, its events to on_event.
void show_in_sheet(Fixture& f, TreeLayout& layout) {
    Define_Prop_Sheet(0, 30, 600, 600, 1, 1, "", 50, 1);
    Add_Single_Button_to_PS(500, 560, 1, 12, nullptr, SYMBOLIC_OK_RASTER, 0);
    Activate_Prop_Sheet();
    layout.words[0] = 0x26C60;
    layout.words[1] = 10; layout.words[2] = 40; layout.words[3] = 400; layout.words[4] = 500;
    layout.words[9] = 11;
    layout.check_event = on_event;
    activateTreeView(f.tree, &layout);
}


}  // namespace

TEST_F(PlatformTest, TreeItemsAreOwnedSearchedAndVisited) {
    Fixture f = build();
    ASSERT_NE(f.supports, nullptr);
    TreeView* other = newTreeView();
    EXPECT_EQ(addTreeViewItem(other, f.root, item("fremd", 0, 9)), nullptr);  // a parent of another tree
    EXPECT_EQ(addTreeViewItem(nullptr, nullptr, item("x", 0, 9)), nullptr);
    EXPECT_EQ(searchTreeViewItemID(f.tree, 4), f.q);
    EXPECT_EQ(searchTreeViewElement(f.tree, [](TreeElement* e, void*) { return e->item.text == "Auflager" ? 1 : 0; }, nullptr),
              f.supports);
    EXPECT_EQ(noOfTreeViewElementChildren(f.loads), 2);
    std::vector<std::string> order;
    applyToTreeViewElements(f.tree, -1, nullptr, [](TreeElement* e, void* d, int) {
        static_cast<std::vector<std::string>*>(d)->push_back(e->item.text);
        return 1;
    }, &order);
    EXPECT_EQ(order, (std::vector<std::string>{"System", "Einwirkungen", "g - ständig", "q - Schnee", "Auflager"}));
    order.clear();
    applyToTreeViewElements(f.tree, 0, nullptr, [](TreeElement* e, void* d, int) {
        static_cast<std::vector<std::string>*>(d)->push_back(e->item.text);
        return 1;
    }, &order);
    EXPECT_EQ(order.size(), 1u);
    f.g->item.state |= TREE_CHECKED;
    updateTreeViewState(f.tree);
    EXPECT_TRUE(f.loads->item.state & TREE_PARTIAL);
    EXPECT_TRUE(f.root->item.state & TREE_PARTIAL);
    EXPECT_FALSE(f.supports->item.state & TREE_PARTIAL);
    EXPECT_EQ(removeTreeViewElement(f.tree, f.loads), 1);
    EXPECT_EQ(searchTreeViewItemID(f.tree, 3), nullptr);
    EXPECT_EQ(removeTreeViewElement(other, f.supports), 0);
    int count = 0;
    getTreeViewInfo(f.tree, nullptr, &count);
    EXPECT_EQ(count, 2);
    deleteTreeView(other);
    deleteTreeView(f.tree);
    EXPECT_EQ(searchTreeViewItemID(f.tree, 1), nullptr);  // a deleted tree is no longer answered
}

TEST_F(PlatformTest, ScriptedClicksOpenCheckAndActivateThroughTheCallback) {
    events.clear();
    Fixture f = build();
    TreeLayout layout;
    show_in_sheet(f, layout);
    // Rows of 20 px from y 42: System, Einwirkungen, Auflager (Einwirkungen closed).
    // Depth 1 opens its box at x 4 + 16 + 10 = 30; check boxes 13 px further.
    Set_Script_Text(
        "click 34 67\n"     // open "Einwirkungen"
        "click 60 87\n"     // label of "g - ständig", now the third row: check it
        "click 60 107\n"    // "q - Schnee": its check is switched off
        "dclick 60 127\n"   // "Auflager": activate
        "press 12\n");
    int code;
    std::vector<int> changed;
    while ((code = Edit_Prop_Sheet()) != 12) {
        ASSERT_GE(code, 11);
        changed.push_back(updateTreeView(f.tree, 0, 0, code));
    }
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].text, "Einwirkungen");
    EXPECT_EQ(events[0].flags, TREE_EVENT_OPEN);
    EXPECT_EQ(events[1].text, "g - ständig");
    EXPECT_EQ(events[1].flags, TREE_EVENT_CHECK);
    EXPECT_EQ(events[2].text, "q - Schnee");
    EXPECT_EQ(events[3].text, "Auflager");
    EXPECT_EQ(events[3].flags, TREE_EVENT_ACTIVATE);
    EXPECT_EQ(changed, (std::vector<int>{0, 1, 0, 0}));
    EXPECT_TRUE(f.loads->item.state & TREE_EXPANDED);
    EXPECT_TRUE(f.g->item.state & TREE_CHECKED);
    EXPECT_FALSE(f.q->item.state & TREE_CHECKED);
    EXPECT_TRUE(f.loads->item.state & TREE_PARTIAL);
    EXPECT_EQ(getTreeViewSelection(f.tree), f.supports);
    // A code that is no row of the tree changes nothing.
    EXPECT_EQ(updateTreeView(f.tree, 0, 0, 11 + 3 * 500), 0);
    EXPECT_EQ(updateTreeView(f.tree, 0, 0, 5), 0);
    deactivateTreeView(f.tree);
    Undefine_Prop_Sheet();
}

// A double click as the window delivers it, a press and then the double
// press on the same row, opens the item and leaves its check box as it was;
// a click and, later, a double click elsewhere keep the click's mark.
TEST_F(PlatformTest, DoubleClickOpensWithoutTickingTheRow) {
    events.clear();
    Fixture f = build();
    TreeLayout layout;
    show_in_sheet(f, layout);
    // Rows: System (42), Einwirkungen (62), Auflager (82).
    Set_Script_Text(
        "click 60 87\n"    // "Auflager": press ...
        "dclick 60 87\n"   // ... and the double press: opened, not ticked
        "click 60 67\n"    // "Einwirkungen": ticked
        "click 34 67\n"    // its box opened: "g - ständig" now the third row
        "dclick 60 87\n"   // "g - ständig" opened, "Einwirkungen" stays ticked
        "press 12\n");
    int code;
    while ((code = Edit_Prop_Sheet()) != 12) {
        ASSERT_GE(code, 11);
        updateTreeView(f.tree, 0, 0, code);
    }
    EXPECT_FALSE(f.supports->item.state & TREE_CHECKED);
    EXPECT_TRUE(f.loads->item.state & TREE_CHECKED);
    EXPECT_FALSE(f.g->item.state & TREE_CHECKED);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().text, "g - ständig");
    EXPECT_EQ(events.back().flags, TREE_EVENT_ACTIVATE);
    int opened = 0;
    for (const auto& e : events) opened += e.flags == TREE_EVENT_ACTIVATE;
    EXPECT_EQ(opened, 2);
    deactivateTreeView(f.tree);
    Undefine_Prop_Sheet();
}

TEST_F(PlatformTest, SwitchedTreeKeepsStatesAndPlace) {
    Fixture a = build();
    a.loads->item.state |= TREE_EXPANDED;
    a.g->item.state |= TREE_CHECKED;
    Define_Prop_Sheet(0, 30, 600, 600, 1, 1, "", 50, 1);
    Activate_Prop_Sheet();
    TreeLayout layout;
    layout.words[1] = 10; layout.words[2] = 40; layout.words[3] = 400; layout.words[4] = 500;
    layout.words[9] = 1000;
    activateTreeView(a.tree, &layout);
    Fixture b = build();
    copyTreeViewState(a.tree, b.tree, [](const TreeItem* x, const TreeItem* y) { return x->id == y->id ? 0 : 1; });
    EXPECT_TRUE(b.loads->item.state & TREE_EXPANDED);
    EXPECT_TRUE(b.g->item.state & TREE_CHECKED);
    switchTreeView(a.tree, b.tree);
    deleteTreeView(a.tree);
    // The new tree answers the clicks now: its third row is "g - ständig".
    Set_Script_Text("click 60 87\n");
    const int code = Edit_Prop_Sheet();
    EXPECT_EQ(code, 1000 + 3 * 2 + 1);
    EXPECT_EQ(updateTreeView(b.tree, 0, 0, code), 1);
    EXPECT_FALSE(b.g->item.state & TREE_CHECKED);
    Undefine_Prop_Sheet();
}

TEST_F(PlatformTest, TreeImagesDrawTheirLayers) {
    TreeImage img;
    img.colours = {RED_CI, -1};
    TreeImageLayer solid{2, 2, 1, {0xC0, 0xC0}};
    img.layers = {solid, solid};
    Draw_TreeViewImage(&img, 101, 101, -1);
    EXPECT_EQ(Screen_Pixel(100, 100), 0xFF0000);
    EXPECT_EQ(Screen_Pixel(101, 101), 0xFF0000);
    TreeImageLayer short_bits{8, 8, 1, {0xFF}};  // fewer bytes than its rows: the rest is skipped
    img.layers = {short_bits};
    img.colours = {BLUE_CI};
    Draw_TreeViewImage(&img, 200, 200, -1);
    EXPECT_EQ(Screen_Pixel(196, 196), 0x000081);
    Draw_TreeViewImage(nullptr, 0, 0, 0);
}

// A tree with more rows than its area shows: the wheel scrolls it three
// rows a notch and stops at either end; its scroll bar's arrows scroll a
// row, its track a page; the rows left of the bar answer clicks as before,
// the bar's column is no row. Forty-one rows in an area of 9
// ((240 - 40 - 3) / 20); a page is 8 rows.
TEST_F(PlatformTest, LongTreeScrollsByWheelAndScrollBar) {
    TreeView* tree = newTreeView();
    TreeElement* root = addTreeViewItem(tree, nullptr, item("System", TREE_EXPANDED, 1));
    for (int k = 0; k < 40; ++k) {
        const std::string name = "Last " + std::to_string(k);
        addTreeViewItem(tree, root, item(name.c_str(), TREE_LEAF, 10 + k));
    }
    Define_Prop_Sheet(0, 30, 600, 600, 1, 1, "", 50, 1);
    Add_Single_Button_to_PS(500, 560, 1, 12, nullptr, SYMBOLIC_OK_RASTER, 0);
    Activate_Prop_Sheet();
    TreeLayout layout;
    layout.words[1] = 10; layout.words[2] = 40; layout.words[3] = 400; layout.words[4] = 240;
    layout.words[9] = 11;
    activateTreeView(tree, &layout);
    auto top = [&] {
        TreeElement* e = getTreeViewElementAtPosition(tree, 60, 45);
        return e ? e->item.text : std::string("-");
    };
    struct Step {
        const char* script;
        const char* top;
    };
    // The bar: x 384 ... 399; arrows y 41 ... 56 and 224 ... 239.
    const Step steps[] = {
        {"wheel 60 100 -1\n", "Last 2"},       // down three rows
        {"wheel 60 100 1\n", "System"},        // back up
        {"wheel 60 100 5\n", "System"},        // not above the first row
        {"click 390 230\n", "Last 0"},         // the lower arrow: a row
        {"click 390 200\n", "Last 8"},         // the track below the thumb: a page
        {"wheel 60 100 -100\n", "Last 31"},    // not past the last row: 32 rows above the 9 shown
        {"click 390 48\n", "Last 30"},         // the upper arrow
    };
    for (const Step& s : steps) {
        Set_Script_Text(std::string(s.script) + "press 12\n");
        while (Edit_Prop_Sheet() != 12) {
        }
        EXPECT_EQ(top(), s.top) << s.script;
    }
    EXPECT_EQ(getTreeViewElementAtPosition(tree, 390, 100), nullptr);
    EXPECT_NE(getTreeViewElementAtPosition(tree, 370, 100), nullptr);
    deactivateTreeView(tree);
    Undefine_Prop_Sheet();
    deleteTreeView(tree);
}
