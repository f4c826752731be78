// The print-list preview tree and the class and list trees of a selection,
// which the program keeps but does not open.
#include "diagrams/selection_archive.h"

#include <string>
#include <vector>

#include "diagrams/view_trees.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "platform/tree_view.h"

// Turns an output list into trees of text items, each built in one pass over the list's entries,
// with parents found by searching the pairs of entry and item recorded so far. An entry whose
// parent has no recorded item therefore falls back to its group's item. The preview tree shows
// what is switched on now and is pruned at the end, while the class and list trees start from the
// catalogue's and entries' initial states. Psl_Preview_Sheet shows the preview tree in a sheet;
// the other builders hand their trees to the caller.
void Psl_Build_Preview_Tree(const PslOutputList& list, ViewTree& tree) {
    ViewTreeItem* root = tree.addOwnedItem(nullptr, list.name.c_str(), 0, 0, 0, nullptr);
    std::vector<std::pair<const PslGroup*, ViewTreeItem*>> group_items;
    std::vector<std::pair<const PslEntry*, ViewTreeItem*>> entry_items;
    auto item_of_group = [&](const PslGroup* g) -> ViewTreeItem* {
        for (const auto& [group, item] : group_items)
            if (group == g) return item;
        return nullptr;
    };
    auto item_of_entry = [&](const PslEntry* e) -> ViewTreeItem* {
        for (const auto& [entry, item] : entry_items)
            if (entry == e) return item;
        return nullptr;
    };
    auto has_children = [&](const PslEntry& e) {
        for (const auto& x : list.entries)
            if (x->parent == &e) return true;
        return false;
    };
    // An item without a platform element counts as childless, so the pruning below removes it as
    // well.
    auto children = [](const ViewTreeItem* item) {
        return item && item->element ? noOfTreeViewElementChildren(item->element) : 0;
    };
    char text[512];
    for (const auto& e : list.entries) {
        // The group entry is handled before the state test, so the group's item appears even when
        // that entry is off. It is not put into entry_items; entries naming it as parent reach the
        // same item through item_of_group.
        if (e->group && e->group->component_specific() && e->is_group_entry()) {
            group_items.emplace_back(e->group, tree.addOwnedItem(root, e->group->second_name.c_str(), 0, 0, 0, nullptr));
            continue;
        }
        // Only 0 counts as off: a third state (2) or an unread state (-1) is shown.
        if (e->state == 0) continue;
        // The parent entry comes first, then the group, then the root. An entry whose parent is
        // off is thus still shown, directly under the group, or under the root when the group has
        // no item yet.
        ViewTreeItem* parent = e->parent ? item_of_entry(e->parent) : nullptr;
        if (!parent) parent = item_of_group(e->group);
        if (!parent) parent = root;
        // With group name G, order 3 and name N the text is "G 3: N" for an entry without a
        // parent, "3: N" below a parent, and "N" when the order is 0. Texts longer than the buffer
        // are cut by snprintf.
        if (e->order > 0 && !e->parent && e->group)
            std::snprintf(text, sizeof text, "%s %d: %s", e->group->name.c_str(), e->order, e->name.c_str());
        else if (e->order > 0)
            std::snprintf(text, sizeof text, "%d: %s", e->order, e->name.c_str());
        else
            std::snprintf(text, sizeof text, "%s", e->name.c_str());
        ViewTreeItem* entry_item = tree.addOwnedItem(parent, text, 0, 0, 0, nullptr);
        entry_items.emplace_back(e.get(), entry_item);
        // An entry with children does not list its own objects. The test looks at the whole list
        // whatever the states, so an entry whose children are all off stays empty here and is
        // removed at the end.
        if (has_children(*e)) continue;
        for (const PslSubEntry& sub : e->sub_entries) {
            if (!sub.object || sub.state == 0 || !Psl_Object_Applies(*sub.object, *e)) continue;
            // Flags 1, 1, 1 give the prefix, 1, 0, 1 do not. Without item states this stays true,
            // but then the object gets no children and is removed below.
            bool all = true;
            for (const PslItemState& st : sub.items) all = all && st.flag != 0;
            if (sub.object->object_class)
                std::snprintf(text, sizeof text, "%s%s: %s", all ? "alle " : "",
                              sub.object->object_class->second_name.c_str(), sub.object->name.c_str());
            else
                std::snprintf(text, sizeof text, "%s", sub.object->name.c_str());
            ViewTreeItem* object_item = tree.addOwnedItem(entry_item, text, 0, 0, 0, nullptr);
            for (const PslItemState& st : sub.items) {
                if (!st.item || st.flag == 0) continue;
                if (st.item->display_number > 0)
                    std::snprintf(text, sizeof text, "%d: %s", st.item->display_number, st.item->name.c_str());
                else
                    std::snprintf(text, sizeof text, "%s", st.item->name.c_str());
                tree.addOwnedItem(object_item, text, 0, 0, 0, nullptr);
            }
            // An object is kept only for the items below it, so one with every flag at 0
            // disappears.
            if (children(object_item) == 0) tree.remove(object_item);
        }
    }
    // Entries left without anything below them go, the innermost first.
    for (auto it = entry_items.rbegin(); it != entry_items.rend(); ++it)
        if (children(it->second) == 0) tree.remove(it->second);
    if (tree.platformTree()) setTreeViewItemState(tree.platformTree(), -1, 0, 8);
}

// Does nothing for a null list. The tree is a snapshot taken before the sheet opens, and the list
// is const, so the preview leaves the selection as it is.
void Psl_Preview_Sheet(const PslOutputList* list) {
    if (!list) return;
    ViewTree tree("DRUCKLISTENVORSCHAU", 0);
    Psl_Build_Preview_Tree(*list, tree);
    TreeViewSheetOptions options = Default_Tree_Sheet_Options();
    TreeViewPropSheet("DRUCKLISTENVORSCHAU", nullptr, tree.platformTree(), &options);
}

// ------------------------------------------------- class and list trees

namespace {

// An entry, sub-entry or item state as tree state bits.
std::int32_t Tree_State_Bits(int state) { return state == 2 ? 4 : state == 1 ? 1 : 0; }

// Number 3 and name N give "3: N"; 0 or a negative number gives the name alone.
std::string Numbered_Text(int number, const std::string& name) {
    return number > 0 ? std::to_string(number) + ": " + name : name;
}

int Children_Of(const ViewTreeItem* item) {
    return item && item->element ? noOfTreeViewElementChildren(item->element) : 0;
}

}  // namespace

// Returns one tree per class in catalogue order, so the index of a tree is the index of its class;
// a class without items still gets a tree with just its root. Items are matched by the address of
// the class inside the catalogue, which is why the loop must take classes by reference and not by
// copy.
std::vector<std::unique_ptr<ViewTree>> Psl_Build_Class_Trees(const PslCatalog& catalogue) {
    std::vector<std::unique_ptr<ViewTree>> trees;
    for (const PslObjectClass& c : catalogue.classes) {
        auto tree = std::make_unique<ViewTree>("", 0);
        ViewTreeItem* root = tree->addOwnedItem(nullptr, c.second_name.c_str(), 0,
                                                Tree_State_Bits(c.default_item_state), 0, nullptr);
        for (const auto& item : catalogue.items)
            if (item && item->object_class == &c)
                tree->addOwnedItem(root, Numbered_Text(item->display_number, item->name).c_str(), 0,
                                   Tree_State_Bits(item->initial_state), 0, nullptr);
        trees.push_back(std::move(tree));
    }
    return trees;
}

// The group trees are in the order of list.groups, one for each, and hold only a root when the
// list has no catalogue. An object without a class appears in none of them.
PslListTrees Psl_Build_List_Tree(const PslOutputList& list) {
    PslListTrees trees;
    for (const auto& g : list.groups) {
        auto tree = std::make_unique<ViewTree>("", 0);
        ViewTreeItem* root = tree->addOwnedItem(nullptr, g->second_name.c_str(), 0, 0, 0, nullptr);
        if (list.catalogue) {
            for (const PslObjectClass& c : list.catalogue->classes) {
                ViewTreeItem* class_item = tree->addOwnedItem(root, c.second_name.c_str(), 0, 0, 0, nullptr);
                for (const PslOutputObject& o : g->objects)
                    if (o.object_class == &c) tree->addOwnedItem(class_item, o.name.c_str(), 0, 0, 0, nullptr);
                // A class item is added before it is known whether the group has objects of that
                // class, and taken out again if none came.
                if (Children_Of(class_item) == 0) tree->remove(class_item);
            }
        }
        trees.groups.push_back(std::move(tree));
    }

    trees.list = std::make_unique<ViewTree>("", 0);
    ViewTree& tree = *trees.list;
    ViewTreeItem* root = tree.addOwnedItem(nullptr, list.name.c_str(), 0, 0, 0, nullptr);
    std::vector<std::pair<const PslGroup*, ViewTreeItem*>> group_items;
    // All group items are made before any entry is placed, so an entry finds its group wherever
    // its group entry stands in the list.
    for (const auto& g : list.groups)
        group_items.emplace_back(g.get(), tree.addOwnedItem(root, g->second_name.c_str(), 0, 0, 0, nullptr));
    auto item_of_group = [&](const PslGroup* g) -> ViewTreeItem* {
        for (const auto& [group, item] : group_items)
            if (group == g) return item;
        return nullptr;
    };
    std::vector<std::pair<const PslEntry*, ViewTreeItem*>> entry_items;
    auto item_of_entry = [&](const PslEntry* e) -> ViewTreeItem* {
        for (const auto& [entry, item] : entry_items)
            if (entry == e) return item;
        return nullptr;
    };
    for (const auto& e : list.entries) {
        ViewTreeItem* group_item = item_of_group(e->group);
        if (e->group && e->group->component_specific() && e->is_group_entry()) {
            // The group entry gets no item of its own but stands for the group's item, so entries
            // that name it as parent land directly below the group.
            if (group_item) entry_items.emplace_back(e.get(), group_item);
            continue;
        }
        ViewTreeItem* parent = e->parent ? item_of_entry(e->parent) : nullptr;
        // Also catches a parent that comes later in the list or was itself skipped.
        if (!parent) parent = group_item;
        // An entry whose group is not in the list has no place in the tree.
        if (!parent) continue;
        entry_items.emplace_back(e.get(), tree.addOwnedItem(parent, Numbered_Text(e->order, e->name).c_str(), 0,
                                                            Tree_State_Bits(e->initial_state), 0, nullptr));
    }
    // Must follow the entry loop: entry_items can refer to these same items, and a group only
    // proves empty once every entry is placed.
    for (const auto& [group, item] : group_items)
        if (Children_Of(item) == 0) tree.remove(item);
    return trees;
}
