/*
 * Checks tree views at three levels: single items and their platform elements, the trees that hold
 * them, and selections that build a tree from a geometry object and collect its ticked parts.
 * Selections get their items from the Part_Items callback, keep the result in chosen, and take a
 * number from the global Tree_Selection_Generation. Images and styles are registered in
 * process-wide tables, so the fixture resets the view state around the tests. Dialogs are answered
 * by a script, which has to be set before edit is called.
 */
#include "diagrams/view_trees.h"

#include <gtest/gtest.h>

#include "diagrams/view_choice.h"
#include "geometry/geo_group.h"
#include "geometry/points.h"
#include "platform/platform_test_support.h"

namespace {

class ViewTreeTest : public PlatformTest {
protected:
    // The platform fixture comes up first and goes down last, so both calls of Reset_View_Trees
    // run while it is in place.
    void SetUp() override {
        PlatformTest::SetUp();
        Reset_View_Trees();
        Reset_View_Choice();
    }
    void TearDown() override {
        Reset_View_Trees();
        PlatformTest::TearDown();
    }
};

TEST_F(ViewTreeTest, OwnershipBitIsKeptApartFromTheState) {
    ViewTree tree("Baum", 0);
    // The flags are split on entry: of 0x8010, the bit 0x8000 goes to ownership and 0x10 remains
    // as the state.
    ViewTreeItem* item = tree.addOwnedItem(nullptr, "a", 0, 0x8010, 1, nullptr);
    EXPECT_EQ(item->ownership, 0x8000);
    EXPECT_EQ(item->stateFlags(), 0x10);
    EXPECT_EQ(item->element->item.state, 0x10);  // what the platform tree keeps
    // The first argument holds the new bits and the second the mask of bits to change. Even a full
    // mask leaves 0x8000 out of the state, hence 0x7FFF.
    item->setFlags(0xFFFF, 0xFFFF);
    EXPECT_EQ(item->ownership, 0x8000);
    EXPECT_EQ(item->stateFlags(), 0x7FFF);
    // Clears just the masked low four bits: 0x7FFF becomes 0x7FF0.
    item->setFlags(0, 0x0F);
    EXPECT_EQ(item->stateFlags(), 0x7FF0);
    item->setText("neu");
    EXPECT_STREQ(Tree_Item_Text(item->element), "neu");
    EXPECT_EQ(Tree_Item_Flags(item->element), 0x7FF0);
    EXPECT_EQ(Tree_Item_Text(nullptr), nullptr);
    EXPECT_EQ(Tree_Item_Flags(nullptr), 0);
}

TEST_F(ViewTreeTest, ClearFreesOnlyOwnedItems) {
    auto tree = std::make_unique<ViewTree>("Baum", 0);
    ViewTreeItem* owned = tree->addOwnedItem(nullptr, "eigen", 0, 0x10, 1, nullptr);
    // This item lives on the stack and links itself below owned through its constructor, so the
    // tree can find it but must not delete it.
    ViewTreeItem foreign(tree.get(), owned, "fremd", 0, 0x10, 2, nullptr);
    EXPECT_EQ(tree->findId(2), &foreign);
    EXPECT_EQ(tree->findId(1), owned);
    // From here on owned points to freed memory, while foreign may still be used.
    tree->clear();
    EXPECT_EQ(tree->platformTree(), nullptr);
    // The foreign record is still usable and no longer linked.
    EXPECT_EQ(foreign.element, nullptr);
    foreign.setText("noch da");
    EXPECT_EQ(foreign.text(), "noch da");
}

TEST_F(ViewTreeTest, RemoveAndSearch) {
    ViewTree tree("Baum", 0);
    int datum = 0;
    ViewTreeItem* root = tree.addOwnedItem(nullptr, "r", 0, 2, 10, nullptr);
    ViewTreeItem* a = tree.addOwnedItem(root, "a", 0, 0x10, 11, &datum);
    ViewTreeItem* b = tree.addOwnedItem(root, "b", 0, 0x10, 11, nullptr);
    // Both leaves have id 11, so the data pointer decides. Null is compared like any other value:
    // a comes first but carries &datum, so b is the match.
    EXPECT_EQ(tree.findIdData(nullptr, 11), b);
    EXPECT_EQ(tree.findIdData(&datum, 11), a);
    EXPECT_EQ(tree.findId(99), nullptr);

    // Makes a current before it is removed, since the tree must not go on pointing to the element
    // of a freed item.
    tree.setCurrentElement(a->element);
    EXPECT_EQ(tree.remove(a), 0);  // owned: freed
    EXPECT_EQ(tree.currentElement(), nullptr);
    EXPECT_EQ(tree.findIdData(&datum, 11), nullptr);
    // Null is accepted and gives the same 0 as a real removal.
    EXPECT_EQ(tree.remove(nullptr), 0);
    // Removing a heading removes the items below it.
    EXPECT_EQ(tree.remove(root), 0);
    EXPECT_EQ(tree.findId(11), nullptr);
}

TEST_F(ViewTreeTest, ChosenItemsAreTickedLeaves) {
    struct Case {
        int state;
        bool chosen;
    };
    // An item is chosen with 0x10 and the tick 0x01 set and 0x08 clear: 0x11 passes, 0x19 fails
    // through 0x08, 0x03 lacks 0x10, and 0x10 has no tick.
    for (const Case c : {Case{0x11, true}, Case{0x19, false}, Case{0x03, false}, Case{0x10, false}}) {
        ViewTreeItem item(nullptr, nullptr, "x", 0, c.state, 0, nullptr);
        EXPECT_EQ(item.isChosen(), c.chosen) << std::hex << c.state;
    }
}

// Points numbered by the index given to them; the group gets a heading.
int Part_Items(ViewTree*, Geometric* object, void*, int previous, PartItemFields* fields) {
    // The first call for an object passes -1 and gets item 1. The next one passes that 1 back; a
    // group then answers 0 and a point -1, which ends up as a heading with the points below it.
    if (previous == -1) {
        fields->text = object->asGeoGroup() ? "Gruppe" : "Punkt";
        fields->flags = object->asGeoGroup() ? 2 : 0x11;  // leaves ticked
        fields->id = object->asGeoGroup() ? 1 : 2;
        return 1;
    }
    if (previous == 1 && object->asGeoGroup()) return 0;
    return -1;
}

TEST_F(ViewTreeTest, SelectionCollectsTheTickedParts) {
    Point3D p, q;
    GeoGroup group;
    group.addMember(&p);
    group.addMember(&q);
    const int before = Tree_Selection_Generation;
    // The constructor already builds the tree and collects the ticked parts, so chosen can be read
    // without calling refresh.
    ViewTreeSelection selection("Teile", 0, &group, Part_Items, nullptr);
    ASSERT_NE(selection.tree, nullptr);
    EXPECT_EQ(selection.ownsTree, 1);
    EXPECT_EQ(selection.generation, before + 1);
    ASSERT_EQ(selection.chosen->memberCount(), 2);
    EXPECT_EQ(selection.chosen->member(0), &p);

    // The heading holds both points.
    ViewTreeItem* heading = selection.tree->findId(1);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(noOfTreeViewElementChildren(heading->element), 2);

    // Untick the second point and look again.
    ViewTreeItem* second = selection.tree->findIdData(&q, 2);
    ASSERT_NE(second, nullptr);
    // Takes the tick away, 0x11 to 0x10. The refresh below collects the chosen parts anew and
    // takes the next generation.
    second->setFlags(0, 0x01);
    selection.refresh();
    EXPECT_EQ(selection.generation, before + 2);
    EXPECT_EQ(selection.chosen->memberCount(), 1);

    // Without a callback there is no tree, and edit returns 0 even though the options are null.
    ViewTreeSelection none("Teile", 0, &group, nullptr, nullptr);
    EXPECT_EQ(none.tree, nullptr);
    EXPECT_EQ(none.edit(nullptr, nullptr, 0, 0), 0);
    group.removeAllMembers();
}

TEST_F(ViewTreeTest, CancelledEditKeepsTheCallersPreset) {
    Point3D p;
    ViewTreeSelection selection("Teile", 0, &p, Part_Items, nullptr);
    TreeViewSheetOptions options = Default_Tree_Sheet_Options();
    EXPECT_EQ(options.words[0], 0x2c20);
    EXPECT_EQ(options.words[3], 639);
    EXPECT_EQ(options.words[6], 239);
    // The values 7 and 8 differ from the 3 and 4 handed to edit, so a write on the cancelled path
    // would show.
    options.words[20] = 7;
    options.words[21] = 8;
    Set_Script_Text("press 2\n");  // cancel
    EXPECT_EQ(selection.edit(&options, nullptr, 3, 4), 0);
    EXPECT_EQ(options.words[20], 7);
    EXPECT_EQ(options.words[21], 8);
    EXPECT_EQ(options.words[0], 0x2c20);

    const int generation = selection.generation;
    Set_Script_Text("press 1\n");  // confirm: the preset stays
    // After confirmation word 20 holds the third argument, 3. The start value 0x2c20 has neither
    // 0x4000 nor 0x1000, so edit adds the first and leaves the second clear.
    EXPECT_EQ(selection.edit(&options, nullptr, 3, 4), 1);
    EXPECT_EQ(options.words[20], 3);
    EXPECT_EQ(options.words[0] & 0x4000, 0x4000);
    EXPECT_EQ(options.words[0] & 0x1000, 0);
    EXPECT_GT(selection.generation, generation);
}

TEST_F(ViewTreeTest, ImageColourMaps) {
    const std::int32_t indexes[] = {-1, 3, 20};
    const std::int32_t values[] = {100, 101, 102};
    const TreeImageColours image{3, indexes, nullptr, values};
    Register_Tree_Image(200, &image);  // out of range: nothing
    EXPECT_EQ(Tree_Styles().Tree_Image_Sets[199], nullptr);
    // The table keeps the address and not a copy, so an image has to outlive its use there.
    Register_Tree_Image(5, &image);
    const TreeStyles& s = Tree_Styles();
    EXPECT_EQ(s.Tree_Image_Sets[5], &image);
    // Map slots are shifted by one: index -1 goes to slot 0 and index 3 to slot 4. The usage table
    // holds the index itself, so -1 stands in slot 0 as well as in unused slots.
    EXPECT_EQ(s.Tree_Colour_Maps[5][0], 100);  // the clear colour
    EXPECT_EQ(s.Tree_Colour_Maps[5][4], 101);  // palette index 3
    EXPECT_EQ(s.Tree_Colour_Usage[0], -1);
    EXPECT_EQ(s.Tree_Colour_Usage[4], 3);
    EXPECT_EQ(s.Tree_Colour_Usage[1], -1);     // index 20 ignored, 0 unused

    // Entries are checked one by one: 250 and -3 become -1, while 1 and 199, the highest valid
    // number, are kept.
    const std::int32_t four[] = {1, 250, -3, 199};
    Register_Tree_State_Images(2, four);
    EXPECT_EQ(s.Tree_State_Images[2], (std::array<std::int32_t, 4>{1, -1, -1, 199}));
    Register_Tree_State_Images(50, four);  // out of range
    Register_Tree_State_Images(3, nullptr);
    EXPECT_EQ(s.Tree_State_Images[3], (std::array<std::int32_t, 4>{-1, -1, -1, -1}));
}

}  // namespace
