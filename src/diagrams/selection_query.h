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
