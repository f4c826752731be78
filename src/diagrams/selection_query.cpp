// The question every print writer asks before it writes a selectable table or
// graphic, and the result menus before they offer a diagram.

#include "diagrams/selection_query.h"

#include <string>
#include <utility>
#include <vector>

#include "diagrams/view_trees.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/tree_view.h"

// Reads and changes selection states by walking entries and their sub-entries in list order and
// stopping at the first object with the key.
int Psl_Is_Selected(int selector, int key) {
    const PslOutputList* list = Psl_List_Of(selector);
    if (!list) return 0;
    if (list->entries.empty()) return 1;
    for (const auto& entry : list->entries) {
        int gate = 1;
        for (const PslSubEntry& sub : entry->sub_entries) {
            const PslOutputObject* object = sub.object;
            if (!object) continue;
            if (object->key == key) return sub.state != 0 && gate == 1 ? 1 : 0;
            // Each object of negative kind replaces the gate, so the last one before the key
            // decides: off with level bits closes it, off without them leaves it open.
            if (object->kind < 0) gate = sub.state != 0 || (object->mask & PSL_MASK_LEVEL) == 0 ? 1 : 0;
        }
    }
    return 1;
}

PslSubEntry* Psl_Set_Selected(int selector, int key, int flag) {
    PslOutputList* list = Psl_List_Of(selector);
    if (!list) return nullptr;
    for (auto& entry : list->entries)
        for (PslSubEntry& sub : entry->sub_entries)
            if (sub.object && sub.object->key == key) {
                // The gate is not consulted, so Psl_Is_Selected can still answer 0 afterwards.
                sub.state = flag != 0 ? 1 : 0;
                return &sub;
            }
    return nullptr;
}
