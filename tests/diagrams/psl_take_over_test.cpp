// Taking the object or item selection of one entry over to the other
// entries of its group.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "diagrams/output_catalogue.h"
#include "diagrams/selection_query.h"
#include "diagrams/view_trees.h"
#include "platform/codepage.h"
#include "platform/messages.h"

namespace {

// The state values given to the tree items below: chosen and not chosen.
constexpr int ON = VIEW_TREE_CHOSEN_BITS, OFF = 0;

// Group 7 (component-specific, "Eigene") with objects A and B of class
// "Tabellen" and items X, Y; entries: the group entry, "E1", "E2"; group 2
// (plain) with one entry "P". Every state and item flag starts at 1.
struct TakeOver : ::testing::Test {
    PslObjectClass cls{"Tabelle", "Tabellen", 1, 5, 1};
    PslClassItem x, y;
    PslOutputList list;
    // A borrowed pointer; the list owns the group.
    PslGroup* g7 = nullptr;
    void SetUp() override {
        // The answer queue outlives a single test, and one test leaves an answer in it on purpose.
        // Without clearing, the next question would take that answer.
        Clear_Answers();
        list.second_name = "Druckliste";
        auto g = std::make_unique<PslGroup>();
        g->key = 7;
        g->kind = 1001;
        g->second_name = "Eigene";
        // Both objects must exist before the entries are added, since each sub-entry stores the
        // address of its object. Resizing later could invalidate those addresses.
        g->objects.resize(2);
        for (auto& o : g->objects) o.object_class = &cls;
        g7 = g.get();
        list.groups.push_back(std::move(g));
        auto p = std::make_unique<PslGroup>();
        p->key = 2;
        list.groups.push_back(std::move(p));
        // The order of these calls fixes the indices used in the tests: 0 is the group entry, 1
        // and 2 are "E1" and "E2", and 3 is "P".
        add(g7, PSL_KEY_GROUP_ENTRY | 7, "alle");
        add(g7, 1, "E1");
        add(g7, 2, "E2");
        add(list.groups[1].get(), 0, "P");
    }
    ~TakeOver() override { Clear_Answers(); }
    void add(const PslGroup* g, int key, const char* name) {
        auto e = std::make_unique<PslEntry>();
        e->group = g;
        e->key = key;
        e->name = name;
        // The objects of group 7 are used even for the entry of the plain group. That entry thus
        // has matching sub-entries, and a selection reaching too far would show up in it.
        for (const auto& o : g7->objects) {
            PslSubEntry s;
            s.object = &o;
            s.state = 1;
            s.items = {{&x, 1}, {&y, 1}};
            e->sub_entries.push_back(std::move(s));
        }
        list.entries.push_back(std::move(e));
    }
    PslEntry& entry(int i) { return *list.entries[i]; }
    // Two values per entry, A before B, in the order of the entries: positions 0 and 1 belong to
    // the group entry, 6 and 7 to "P".
    std::vector<int> states() {
        std::vector<int> out;
        for (const auto& e : list.entries)
            for (const PslSubEntry& s : e->sub_entries) out.push_back(s.state);
        return out;
    }
    // Four values per entry: X and Y of object A, then X and Y of object B.
    std::vector<int> flags() {
        std::vector<int> out;
        for (const auto& e : list.entries)
            for (const PslSubEntry& s : e->sub_entries)
                for (const PslItemState& i : s.items) out.push_back(i.flag);
        return out;
    }
};

TEST_F(TakeOver, ObjectSelectionOfTheGroupEntryGoesToItsGroup) {
    ViewTree tree("", 0);
    ViewTreeItem* root = tree.addOwnedItem(nullptr, "alle", 0, 0, 0, nullptr);
    // The data pointer ties a tree item to its object; the state says whether that object is
    // chosen.
    tree.addOwnedItem(root, "A", 0, ON, 0, &g7->objects[0]);
    tree.addOwnedItem(root, "B", 0, OFF, 0, &g7->objects[1]);
    // The question is put but refused, so the call returns 0 and the states stay as they were.
    Queue_Answer(false);
    EXPECT_EQ(Psl_Apply_Object_Selection_To_All(list, entry(0), tree), 0);
    EXPECT_EQ(states(), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1}));
    const std::vector<std::string> asked = {"Soll die Auswahl der", "Druckliste", Cp850("für alle"), "Eigene",
                                            Cp850("übernommen werden ?")};
    EXPECT_EQ(Current_Message_Lines(), asked);
    Queue_Answer(true);
    EXPECT_EQ(Psl_Apply_Object_Selection_To_All(list, entry(0), tree), 1);
    // B goes off in the three entries of group 7, at positions 1, 3 and 5. The last pair belongs
    // to the plain group and keeps its ones.
    EXPECT_EQ(states(), (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 1}));
    // Carried already: no question, nothing done (a queued answer stays).
    Queue_Answer(true);
    EXPECT_EQ(Psl_Apply_Object_Selection_To_All(list, entry(0), tree), 0);
    // Only group, node or key-0 entries of component-specific groups ask.
    EXPECT_EQ(Psl_Apply_Object_Selection_To_All(list, entry(1), tree), 0);
    EXPECT_EQ(Psl_Apply_Object_Selection_To_All(list, entry(3), tree), 0);
}

TEST_F(TakeOver, ItemSelectionForOneObjectOnly) {
    ViewTree tree("", 0);
    ViewTreeItem* root = tree.addOwnedItem(nullptr, "A", 0, 0, 0, nullptr);
    tree.addOwnedItem(root, "X", 0, OFF, 0, &x);
    tree.addOwnedItem(root, "Y", 0, ON, 0, &y);
    Clear_Answers();
    Queue_Answer(true);
    // The sub-entry passed in names the object concerned, here A, so the selection of X and Y is
    // carried over for that object alone.
    EXPECT_EQ(Psl_Apply_Item_Selection_To_All(list, entry(0), entry(0).sub_entries[0], tree, nullptr), 1);
    const std::vector<std::string> asked = {"Soll die Objektauswahl der", "Tabellen",
                                            Cp850("für alle Tabellen, Grafiken etc."), "der Ergebnisse", "alle",
                                            Cp850("übernommen werden ?")};
    EXPECT_EQ(Current_Message_Lines(), asked);
    // Object A's X off in the group's three entries; B and the plain group kept.
    EXPECT_EQ(flags(), (std::vector<int>{0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(Psl_Apply_Item_Selection_To_All(list, entry(0), entry(0).sub_entries[0], tree, "Stab"), 0);
}

TEST_F(TakeOver, AnEntryWithChildrenReachesOnlyItsDescendants) {
    // With key 0 in a component-specific group this entry may pass its selection on; with its
    // former key 1 it would not be asked about.
    entry(1).key = 0;
    entry(2).parent = &entry(1);
    ViewTree tree("", 0);
    ViewTreeItem* root = tree.addOwnedItem(nullptr, "E1", 0, 0, 0, nullptr);
    // The tree has no item for B, so the states of B stay unchanged.
    tree.addOwnedItem(root, "A", 0, OFF, 0, &g7->objects[0]);
    Queue_Answer(true);
    EXPECT_EQ(Psl_Apply_Object_Selection_To_All(list, entry(1), tree), 1);
    // A goes off in "E1" itself and in its child "E2". The group entry keeps both ones although it
    // is in the same group, because it is not below "E1".
    EXPECT_EQ(states(), (std::vector<int>{1, 1, 0, 1, 0, 1, 1, 1}));
}

}  // namespace
