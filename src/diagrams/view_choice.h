#pragma once
// Choosing from a view selection list: a popup sheet with a string list at
// the mouse, a paged sheet with one button per row, the lines of a string
// list on the caller's sheet, or a tree. The two sheets are modal and end
// with a choice that becomes the list's current row; a row holding a
// sub-list opens the sub-list in turn. The operations themselves are members
// of ViewSelectionList (fillStringList, buildTree, choose).

#include <cstdint>
#include <string>

#include "diagrams/view_info.h"
#include "diagrams/view_lists.h"

class ViewTree;
class ViewTreeItem;

// Offset added to the mouse position when the popup is placed; grows by
// (30, 71) while a nested popup of a sub-list is open.
struct PopupOffset {
    std::int32_t x = 0;
    std::int32_t y = 0;
};
extern PopupOffset Popup_Offset;

// Both sheets are moved into this rectangle: (0, 0)-(639, 479).
extern FlaggedBox Sheet_Placement_Area;

// One displayed line of a row: short name cut to s, with long names blanks
// up to s + 3 with the byte 0x10 at position s + 1, then the long name cut
// to l; long names alone cut to l.
std::string Format_Selection_Line(const ViewSelectionListRow* row, std::int32_t flags, std::int32_t s,
                                  std::int32_t l);

// Adds an owned item for every shown row of the list below parentItem (a
// sub-list row's sub-list below its item).
void Add_List_Rows_To_Tree(ViewTree* tree, ViewTreeItem* parentItem, const ViewSelectionList* list,
                           std::int32_t flags);

// Where the popup form of a list opens for a mouse position: the sheet
// rectangle, the string list's left margin, its lines and width (characters)
// and the flags actually shown. Empty (lines 0) when no row is shown.
struct PopupLayout {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int margin = 5;
    std::int32_t lines = 0;
    std::int32_t width = 0;
    std::int32_t flags = 0;
    std::int32_t shown = 0;
};
PopupLayout Popup_Layout(const ViewSelectionList& list, std::int32_t flags, int mouseX, int mouseY);

// Tests: offset and placement area back to start.
void Reset_View_Choice();
