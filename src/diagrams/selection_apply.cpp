// Taking a selection over into the other entries of a print list: the
// apply-to-all questions of the preview tree.
#include "diagrams/selection_query.h"

#include <string>
#include <utility>
#include <vector>

#include "diagrams/view_trees.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/tree_view.h"

namespace {

// The on/off state of every item of the tree whose data is set, by datum.
std::vector<std::pair<const void*, int>> Tree_States(const ViewTree& tree) {
    // One pair per tree item that carries a datum. Elements without an item or without a datum add
    // nothing, so State_Of later finds no state for them and their counterparts in the list stay
    // as they are.
    std::vector<std::pair<const void*, int>> states;
    // The callback captures nothing, so the vector reaches it through the untyped data pointer and
    // is cast back there.
    applyToTreeViewElements(
        tree.platformTree(), -1, nullptr,
        [](TreeElement* e, void* data, int) {
            const ViewTreeItem* item = Tree_Element_Item(e);
            if (item && item->data)
                static_cast<std::vector<std::pair<const void*, int>>*>(data)->emplace_back(item->data,
                                                                                         item->isChosen() ? 1 : 0);
            return 1;
        },
        &states);
    return states;
}

// Linear search by address; the first pair with the datum wins. The pointer refers into the vector
// and holds only while that is unchanged. Null means the tree does not show the datum, which is
// different from a state of 0.
const int* State_Of(const std::vector<std::pair<const void*, int>>& states, const void* datum) {
    for (const auto& [d, s] : states)
        if (d == datum) return &s;
    return nullptr;
}

// The walk starts at the parent, so an entry does not count as its own descendant.
bool Descends_From(const PslEntry& e, const PslEntry& ancestor) {
    for (const PslEntry* p = e.parent; p; p = p->parent)
        if (p == &ancestor) return true;
    return false;
}

// The other entries the entry's selection is taken over to.
std::vector<PslEntry*> Other_Entries(PslOutputList& list, const PslEntry& entry) {
    // An entry with children hands its selection down only, a leaf hands it to its whole group.
    // Example: A has the children B and C, and D stands beside A in the same group. From A the
    // selection goes to B and C, from B it goes to A, C and D.
    bool has_children = false;
    for (const auto& e : list.entries) has_children = has_children || e->parent == &entry;
    std::vector<PslEntry*> out;
    for (const auto& e : list.entries)
        if (e.get() != &entry && e->group == entry.group && (!has_children || Descends_From(*e, entry)))
            out.push_back(e.get());
    return out;
}

// The group pointer is tested first because an entry may have none. Within a component-specific
// group, only key 0, nodes and the group entry may pass their selection on.
bool May_Take_Over(const PslEntry& entry) {
    return entry.group && entry.group->component_specific() &&
           (entry.key == 0 || entry.is_node() || entry.is_group_entry());
}

// The lines are code page 850, as the names from the list files are.
bool Ask(const std::vector<std::string>& lines) {
    // The answer is kept in a variable because the message still has to be closed after it is
    // given. The lines must be filled in between Init_Message and the question.
    Init_Message();
    for (const std::string& l : lines) Fill_Message(l);
    const bool yes = Answer_is_Yes(1) != 0;
    Quit_Message();
    return yes;
}

// Sets the sub-entry states of one entry; true when one changed.
bool Set_Object_States(PslEntry& e, const std::vector<std::pair<const void*, int>>& states, bool apply) {
    // The same loop serves as a comparison (apply false) and as the change (apply true), so the
    // question is asked by exactly the rule that later writes.
    bool differs = false;
    for (PslSubEntry& s : e.sub_entries) {
        // A sub-entry without an object, or whose object the tree does not show, is passed over
        // and keeps its state.
        const int* st = s.object ? State_Of(states, s.object) : nullptr;
        if (!st || s.state == *st) continue;
        differs = true;
        if (apply) s.state = *st;
    }
    return differs;
}

// Works like Set_Object_States one level deeper: only the items below the given object are
// compared or set, and the state of the sub-entry itself is left alone.
bool Set_Item_Flags(PslEntry& e, const PslOutputObject* object,
                    const std::vector<std::pair<const void*, int>>& states, bool apply) {
    bool differs = false;
    for (PslSubEntry& s : e.sub_entries) {
        if (s.object != object) continue;
        for (PslItemState& it : s.items) {
            const int* st = it.item ? State_Of(states, it.item) : nullptr;
            if (!st || it.flag == *st) continue;
            differs = true;
            if (apply) it.flag = *st;
        }
    }
    return differs;
}

}  // namespace

// First a dry run over the other entries, then the question, then the change. The list is
// therefore untouched when 0 is returned.
int Psl_Apply_Object_Selection_To_All(PslOutputList& list, PslEntry& entry, const ViewTree& tree) {
    if (!May_Take_Over(entry)) return 0;
    const auto states = Tree_States(tree);
    const std::vector<PslEntry*> others = Other_Entries(list, entry);
    bool differs = false;
    for (PslEntry* e : others) differs = Set_Object_States(*e, states, false) || differs;
    // Only the other entries count here. If the tree differs from the given entry alone, no
    // question is asked and the entry keeps its states.
    if (!differs) return 0;
    // The question names the group by its second name; without one it uses the text of the first
    // element visited in the tree, and question marks for an empty tree.
    std::string whole = entry.group->second_name;
    if (whole.empty()) {
        const TreeElement* first = nullptr;
        applyToTreeViewElements(
            tree.platformTree(), -1, nullptr,
            [](TreeElement* e, void* data, int) {
                // The pointer is set at the first call only, so later elements do not replace it.
                auto* f = static_cast<const TreeElement**>(data);
                if (!*f) *f = e;
                return 1;
            },
            &first);
        whole = first ? Tree_Item_Text(first) : "?????";
    }
    if (!Ask({"Soll die Auswahl der", list.second_name, Cp850("für alle"), whole, Cp850("übernommen werden ?")})) return 0;
    for (PslEntry* e : others) Set_Object_States(*e, states, true);
    // The given entry takes the states from the tree too, so that it ends up equal to the entries
    // it was copied to.
    Set_Object_States(entry, states, true);
    return 1;
}

// Same course as Psl_Apply_Object_Selection_To_All, for the items of one object. Without an object
// there is nothing to look for in the other entries, hence the early 0.
int Psl_Apply_Item_Selection_To_All(PslOutputList& list, PslEntry& entry, const PslSubEntry& sub,
                                    const ViewTree& tree, const char* text) {
    if (!May_Take_Over(entry) || !sub.object) return 0;
    const auto states = Tree_States(tree);
    const std::vector<PslEntry*> others = Other_Entries(list, entry);
    bool differs = false;
    for (PslEntry* e : others) differs = Set_Item_Flags(*e, sub.object, states, false) || differs;
    if (!differs) return 0;
    std::vector<std::string> lines;
    if (text) {
        lines = {"Soll die Objektauswahl zu", text, Cp850("für alle")};
    } else {
        // The class may be missing; the question then shows a placeholder instead of reading
        // through a null pointer.
        const PslObjectClass* c = sub.object->object_class;
        lines = {"Soll die Objektauswahl der", c ? c->second_name : "????", Cp850("für alle Tabellen, Grafiken etc.")};
    }
    // Grammar only: a node, a group entry or an entry with children stands for several results, so
    // the question uses the plural.
    bool plural = entry.is_node() || entry.is_group_entry();
    for (const auto& e : list.entries) plural = plural || e->parent == &entry;
    lines.push_back(plural ? "der Ergebnisse" : "des Ergebnisses");
    // Climbs to the outermost entry to tell entries of equal name apart. An entry "B" below "A" is
    // shown as "B (A)", a top-level entry by its name alone.
    const PslEntry* outer = &entry;
    while (outer->parent) outer = outer->parent;
    lines.push_back(outer == &entry ? entry.name : entry.name + " (" + outer->name + ")");
    lines.push_back(Cp850("übernommen werden ?"));
    if (!Ask(lines)) return 0;
    for (PslEntry* e : others) Set_Item_Flags(*e, sub.object, states, true);
    Set_Item_Flags(entry, sub.object, states, true);
    return 1;
}
