// A fastener's picture and a value list of the fastener sheets as items of a
// view area.

#include "sheetdata/fastener_view.h"

#include <map>
#include <vector>

#include "ui/view_area.h"

int Draw_Fastener_Picture(FastenerKind kind, int area, int x, int y, int colour) {
    const char* file = Get_Fastener_Picture_File(kind);
    if (!file) return 0;
    Add_Bitmap_to_View_Area(area, file, x, y, x + 153, y + 100, colour);
    return y + 100 + 10;
}

int Add_Value_List_Choice(int area, int x, int y, std::span<const ValueListRow> rows,
                          std::span<ChoiceItem> items, int flags, int width, int* index,
                          int* enable) {
    const std::size_t n = rows.size();
    if (n > 99 || items.size() < n || !index || *index < 0 || static_cast<std::size_t>(*index) >= n)
        return -1;
    for (std::size_t j = 0; j < n; ++j) items[j].colour = rows[j].word1;
    // The view area keeps a pointer to its entries: they are kept per item
    // array of the caller (whose texts the entries point to) until the same
    // array is laid out again.
    static std::map<const ChoiceItem*, std::vector<ViewAreaListEntry>> kept;
    std::vector<ViewAreaListEntry>& entries = kept[items.data()];
    entries.clear();
    for (const ChoiceItem& item : items.first(n)) entries.push_back({item.colour, item.text});
    Add_List_Choice_to_View_Area(area, x, y, entries.data(), flags, width, static_cast<int>(entries.size()), index,
                                 enable);
    return rows[static_cast<std::size_t>(*index)].value;
}
