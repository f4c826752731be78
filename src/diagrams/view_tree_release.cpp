// The release of view trees and their items, and the item of a platform
// element: what runs whenever a tree that a property set holds is dropped.
#include "diagrams/view_trees.h"

#include <algorithm>

namespace {

void Link(TreeElement* element, ViewTreeItem* item) {
    if (element) element->item.extra[View_Tree_Item_Slot] = reinterpret_cast<std::intptr_t>(item);
}

}  // namespace

ViewTreeItem::~ViewTreeItem() {
    // An item destroyed by its maker while still shown leaves an empty element.
    if (element && Tree_Element_Item(element) == this) Link(element, nullptr);
}

std::int32_t ViewTreeItem::stateFlags() const { return element ? element->item.state : state_; }

ViewTreeItem* Tree_Element_Item(const TreeElement* element) {
    return element ? reinterpret_cast<ViewTreeItem*>(element->item.extra[View_Tree_Item_Slot]) : nullptr;
}

ViewTree::~ViewTree() { clear(); }

void ViewTree::forget(ViewTreeItem* item) {
    std::erase_if(owned_, [&](const auto& p) { return p.get() == item; });
}

int Destroy_Tree_Item(ViewTree* tree, TreeElement* element) {
    ViewTreeItem* item = Tree_Element_Item(element);
    if (!item) return 1;
    const bool owned = item->isOwned();
    Link(element, nullptr);
    item->element = nullptr;
    if (owned && tree) tree->forget(item);
    return 1;
}

namespace {
struct DestroyVisit {
    ViewTree* tree;
};
int Destroy_Visit(TreeElement* element, void* data, int) {
    return Destroy_Tree_Item(static_cast<DestroyVisit*>(data)->tree, element);
}
}  // namespace

void ViewTree::clear() {
    if (tree_) {
        DestroyVisit visit{this};
        applyToTreeViewElements(tree_, -1, nullptr, Destroy_Visit, &visit);
        deleteTreeView(tree_);
        tree_ = nullptr;
    }
    current_ = nullptr;
    owned_.clear();
}
