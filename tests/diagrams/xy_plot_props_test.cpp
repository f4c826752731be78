/*
 * Checks how plot properties look after their selection tree: selectionTree builds it on demand,
 * once update has supplied a list, and later calls return the same one. Changing the list drops
 * the tree, and copies never take it over.
 */
#include "diagrams/xy_plot_props.h"

#include "diagrams/view_lists.h"
#include "diagrams/view_trees.h"
#include "geometry/points.h"
#include "platform/platform_test_support.h"

namespace {

using XYPlotPropsTest = PlatformTest;

TEST_F(XYPlotPropsTest, TreeIsKeptUntilTheSelectionChanges) {
    ViewSelectionList a("A", 0, 5, 0, 0), b("B", 0, 5, 0, 0);
    ViewSelectionListRow row(a, "w", "Durchbiegung", 1, 1, nullptr, nullptr);
    Point3D part;
    XYPlotProps props("", 1, 0);
    EXPECT_EQ(props.selectionTree(), nullptr);
    ASSERT_TRUE(props.update(&part, &a));
    EXPECT_EQ(props.flags, 0);
    ViewTree* tree = props.selectionTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_NE(tree->findId(1), nullptr);
    // Setting the same list again keeps the tree, so pointers to it stay valid.
    EXPECT_TRUE(props.update(&a));
    EXPECT_EQ(props.selectionTree(), tree);
    // Another list drops the tree at once; the new one is built only when selectionTree is next
    // called.
    EXPECT_TRUE(props.update(&b));
    EXPECT_FALSE(props.hasTree());
    EXPECT_NE(props.selectionTree(), nullptr);

    // Refused without ending the program.
    EXPECT_FALSE(props.update(static_cast<ViewSelectionList*>(nullptr)));
    EXPECT_FALSE(props.update(nullptr, &a));
    EXPECT_EQ(props.selection, &b);
}

TEST_F(XYPlotPropsTest, CopiesStartWithoutTree) {
    ViewSelectionList a("A", 0, 5, 0, 0);
    Point3D part;
    XYPlotProps props("Plot", 1, 4);
    props.update(&part, &a);
    props.selectionTree();
    XYPlotProps copy(props);
    EXPECT_FALSE(copy.hasTree());
    EXPECT_EQ(copy.name, "Plot");
    EXPECT_EQ(copy.kind, 4);
    EXPECT_EQ(copy.selection, &a);
    XYPlotProps other("x", 0, 0);
    other.selectionTree();
    other = props;
    EXPECT_FALSE(other.hasTree());
    // Self-assignment must not drop the tree, though assignment from another object does.
    props = props;
    EXPECT_TRUE(props.hasTree());
    // With no function set the result is 1, whatever the value.
    EXPECT_EQ(props.callUserFunction(5), 1);
    props.userFunction = [](int v, int u) { return v + u; };
    props.userValue = 2;
    EXPECT_EQ(props.callUserFunction(5), 7);
    props.flags = 1;
    props.invalidate();
    EXPECT_EQ(props.flags, 0);
}

}  // namespace
