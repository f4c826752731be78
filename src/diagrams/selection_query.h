#pragma once
// The question every print writer asks before it writes a selectable table
// or graphic, and the result menus before they offer a diagram.

#include "diagrams/output_catalogue.h"

// 1 when the object of that key is selected in the list (selector 0 or less:
// the print list, above 0: the screen list). No list: 0. A list without
// entries, or no object with the key: 1. The first entry in list order that
// holds an object with the key decides; a switch that is off and carries a
// level in its mask gates the objects after it in the same entry.
int Psl_Is_Selected(int selector, int key);

// Sets the state of the first sub-entry whose object has the key; the
// sub-entry changed, or null.
PslSubEntry* Psl_Set_Selected(int selector, int key, int flag);

// Taking an edited selection over to the other entries of a group, for the
// preview's trees. The tree's items carry what they stand for in their data:
// output objects of the entry's group for the object selection, class items
// for the item selection; a chosen (ticked) item is on, any other off.
// Both ask only for an entry of a component-specific group whose key is 0 or
// which is a node or group entry, and only when the other entries (for an
// entry with children only its descendants) do not already carry the tree's
// states; on yes they set those entries and then the entry itself.
// 1 when states were set, else 0.
class ViewTree;
int Psl_Apply_Object_Selection_To_All(PslOutputList& list, PslEntry& entry, const ViewTree& tree);
// The item flags of the sub-entries for the sub-entry's object. `text`
// names what the selection belongs to; null: the object's class.
int Psl_Apply_Item_Selection_To_All(PslOutputList& list, PslEntry& entry, const PslSubEntry& sub,
                                    const ViewTree& tree, const char* text);
