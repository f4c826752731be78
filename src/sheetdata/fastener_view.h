#pragma once
// A fastener's picture and a value list of the fastener sheets as items of a
// view area.

#include <span>

#include "materials/fastener_names.h"

// Adds the kind's picture over (x, y)..(x + 153, y + 100) of view area
// `area` with `colour` as its transparent colour. Returns the next free
// vertical position below it, 0 when the kind has no picture.
int Draw_Fastener_Picture(FastenerKind kind, int area, int x, int y, int colour);

// For at most 99 rows: copies the first word of each row into the first word
// (the colour) of the corresponding item, adds the list choice of the items
// bound to *index to view area `area`, and returns the value of row *index.
// Returns -1 and adds nothing for more than 99 rows, more rows than items,
// no index, or an index outside the rows.
int Add_Value_List_Choice(int area, int x, int y, std::span<const ValueListRow> rows,
                          std::span<ChoiceItem> items, int flags, int width, int* index,
                          int* enable);
