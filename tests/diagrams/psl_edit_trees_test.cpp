// The class trees and the group and list trees of an output list.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "diagrams/output_catalogue.h"
#include "diagrams/selection_archive.h"
#include "diagrams/view_trees.h"
#include "platform/tree_view.h"

namespace {

// Each element as "<depth dots><text>/<state bits>", in tree order.
std::vector<std::string> Tree_Lines(const ViewTree& tree) {
    // Collects the lines through the untyped data pointer of the tree walk, because the callback
    // captures nothing and so can be passed as a plain function.
    std::vector<std::string> lines;
    applyToTreeViewElements(
        tree.platformTree(), -1, nullptr,
        [](TreeElement* e, void* data, int) {
            std::string line;
            // One dot for each ancestor, so a root has none and its grandchild has two.
            for (const TreeElement* p = e->parent(); p; p = p->parent()) line += ".";
            // Only the four lowest flag bits are printed. The expected lines therefore do not
            // depend on higher bits.
            line += std::string(Tree_Item_Text(e)) + "/" + std::to_string(Tree_Item_Flags(e) & 0x0F);
            static_cast<std::vector<std::string>*>(data)->push_back(line);
            return 1;
        },
        &lines);
    return lines;
}

// Two classes ("Tabellen" with items, "Grafiken" without); group 2 with a
// table object, group 7 component-specific with a table and an object of no
// class, group 9 without entries.
struct TreeFixture : ::testing::Test {
    // The list shares this catalogue, and objects and items refer to its classes by plain
    // pointers, so it has to live as long as they are used.
    std::shared_ptr<PslCatalog> catalogue = std::make_shared<PslCatalog>();
    PslOutputList list;
    void SetUp() override {
        // Sized once before the first address of a class is taken. Growing the vector later could
        // move the classes and leave those pointers dangling.
        catalogue->classes.resize(2);
        catalogue->classes[0].second_name = "Tabellen";
        catalogue->classes[0].default_item_state = 1;
        catalogue->classes[1].second_name = "Grafiken";
        // State 2 appears as flag value 4 in the tree, whereas state 1 stays 1. The same holds for
        // the entry "LF" below.
        catalogue->classes[1].default_item_state = 2;
        add_item(&catalogue->classes[0], "Stab", 3, 1);
        add_item(&catalogue->classes[0], "Knoten", 0, 0);
        // An item without a class has no tree to belong to, so the expected class trees do not
        // contain it.
        add_item(nullptr, "lose", 1, 1);
        list.name = "Druckliste";
        list.catalogue = catalogue;
        group(2, 0, "Lastfaelle", {{"Momente", &catalogue->classes[0]}});
        group(7, 1001, "Eigene", {{"Eigene Tabelle", &catalogue->classes[0]}, {"Frei", nullptr}});
        group(9, 0, "Leer", {});
        // Kept as the parent of the next entry. The pointer stays valid while the list grows,
        // because the vector holds owning pointers and moves only those.
        const PslEntry* lf = entry(2, 0, "LF", 1, 2, nullptr);
        entry(2, 0, "LF 1", 1, 1, lf);
        entry(2, 0, "Summe", 0, 0, nullptr);
        // The entry that stands for the group as a whole. It belongs to group 7 but gets no line
        // of its own in the list tree.
        entry(7, PSL_KEY_GROUP_ENTRY | 7, "alle", 0, 1, nullptr);
        entry(7, 1, "Eigen", 4, 1, nullptr);
    }
    void add_item(const PslObjectClass* c, const char* name, int number, int state) {
        auto item = std::make_unique<PslClassItem>();
        item->object_class = c;
        item->name = name;
        // A number other than 0 is put before the name, as in "3: Stab"; with 0 the name stands
        // alone, as for "Knoten".
        item->display_number = number;
        item->initial_state = state;
        catalogue->items.push_back(std::move(item));
    }
    void group(int key, int kind, const char* name, std::vector<std::pair<const char*, const PslObjectClass*>> objs) {
        auto g = std::make_unique<PslGroup>();
        g->key = key;
        g->kind = kind;
        g->second_name = name;
        for (const auto& [n, c] : objs) {
            PslOutputObject o;
            o.name = n;
            o.object_class = c;
            g->objects.push_back(o);
        }
        list.groups.push_back(std::move(g));
    }
    const PslEntry* entry(int group, int key, const char* name, int order, int state, const PslEntry* parent) {
        auto e = std::make_unique<PslEntry>();
        // The group is looked up by its key, so it must have been added to the list before its
        // entries.
        e->group = list.find_group(group);
        e->key = key;
        e->name = name;
        e->order = order;
        e->initial_state = state;
        e->parent = parent;
        list.entries.push_back(std::move(e));
        return list.entries.back().get();
    }
};

TEST_F(TreeFixture, ClassTreesCarryTheirItemsAndStates) {
    auto trees = Psl_Build_Class_Trees(*catalogue);
    ASSERT_EQ(trees.size(), 2u);
    EXPECT_EQ(Tree_Lines(*trees[0]), (std::vector<std::string>{"Tabellen/1", ".3: Stab/1", ".Knoten/0"}));
    EXPECT_EQ(Tree_Lines(*trees[1]), (std::vector<std::string>{"Grafiken/4"}));
}

TEST_F(TreeFixture, GroupTreesShowOnlyClassesWithObjects) {
    PslListTrees trees = Psl_Build_List_Tree(list);
    // One tree for each group in list order, including group 9, which has no objects and shows
    // just its root.
    ASSERT_EQ(trees.groups.size(), 3u);
    EXPECT_EQ(Tree_Lines(*trees.groups[0]), (std::vector<std::string>{"Lastfaelle/0", ".Tabellen/0", "..Momente/0"}));
    // "Frei" has no class and is left out, and "Grafiken" has no object in this group and so gets
    // no branch.
    EXPECT_EQ(Tree_Lines(*trees.groups[1]),
              (std::vector<std::string>{"Eigene/0", ".Tabellen/0", "..Eigene Tabelle/0"}));
    EXPECT_EQ(Tree_Lines(*trees.groups[2]), (std::vector<std::string>{"Leer/0"}));
}

TEST_F(TreeFixture, ListTreeNestsEntriesAndDropsEmptyGroups) {
    PslListTrees trees = Psl_Build_List_Tree(list);
    ASSERT_TRUE(trees.list);
    // Group 9 has no entries and is missing here, although it has a tree of its own among the
    // group trees. "LF 1" stands one level deeper because "LF" is its parent.
    const std::vector<std::string> expected = {"Druckliste/0", ".Lastfaelle/0", "..1: LF/4", "...1: LF 1/1",
                                               "..Summe/0",    ".Eigene/0",     "..4: Eigen/1"};
    EXPECT_EQ(Tree_Lines(*trees.list), expected);
}

}  // namespace
