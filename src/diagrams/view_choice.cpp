// Choosing from a view selection list: a popup sheet with a string list at the
// mouse, a paged sheet with one button per row, the lines of a string list on
// the caller's sheet, or a tree.

#include "diagrams/view_choice.h"

#include <algorithm>
#include <cstring>

#include "diagrams/view_trees.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/sheets.h"

// choose() enters Choose_Level, where CHOOSE_AT_MOUSE decides between the popup and the paged
// sheet; a picked row that holds a sub-list leads through Choose_Sub_List back into Choose_Level.
// The result is the returned bool plus list.current, which a level sets only after the level below
// it has succeeded, so a cancelled choice leaves the current rows as they were. Popup_Offset and
// Sheet_Placement_Area are shared by all levels and steer where sheets open. fillStringList and
// the tree functions only put rows out and leave the choosing to their caller.
PopupOffset Popup_Offset;
// Pixel area that Place_Inside keeps both kinds of sheet in. Reset_View_Choice repeats these start
// values, so change them together.
FlaggedBox Sheet_Placement_Area(0, 0, 639, 479);

void Reset_View_Choice() {
    Popup_Offset = PopupOffset{};
    Sheet_Placement_Area = FlaggedBox(0, 0, 639, 479);
}

namespace {

constexpr char Long_Name_Mark = 0x10;
constexpr std::size_t Tree_Text_Limit = 99;
// Bounds the recursion of both the choosing and the tree building, so a list that contains itself,
// directly or through others, still comes to an end.
constexpr int Sub_List_Depth_Limit = 32;
// Shift of each popup level against its parent: the second level opens 30 and 71 pixels off the
// mouse, the third 60 and 142.
constexpr int Popup_Nest_Dx = 30;
constexpr int Popup_Nest_Dy = 71;
constexpr int Row_Text_Mode = 209;

bool Has_Text(const char* text) { return text && *text; }

// Copies at most n bytes and stops at an earlier terminator, so a text that fills its n bytes
// without one is not read beyond them. Null text or a width of 0 gives an empty string.
std::string Cut(const char* text, std::int32_t n) {
    if (!text || n <= 0) return {};
    return std::string(text, strnlen(text, static_cast<std::size_t>(n)));
}

// State 0 hides a row, and a missing row counts as hidden. Counting and filling must both use this
// test, or positions in the string list would no longer match the rows.
bool Row_Shown(const ViewSelectionListRow* row) { return row && row->state != 0; }

// Position of the current row among the shown rows: a hidden current row
// gives the position of the next shown one, a position past them 0.
std::int32_t Shown_Position(const ViewSelectionList& list, std::int32_t current, std::int32_t shown) {
    // With row states 1, 0, 1 and current 2, one shown row lies before it and the position is 1.
    // Current 1, the hidden row, gives 1 as well.
    std::int32_t pos = 0;
    for (std::int32_t i = 0; i < current && i < list.count; ++i)
        if (Row_Shown(list.rowAt(i))) ++pos;
    return pos >= shown ? 0 : pos;
}

// Moves a rectangle of the given size into the placement area: an edge
// before the area is put onto it, else an edge beyond it is moved back.
void Place_Inside(int& x0, int& y0, int width, int height) {
    // The near edge wins: a sheet larger than the area starts at its left or top edge and runs
    // over the far one. With the area 0 to 639, a sheet 200 wide at x 500 would end at 700 and is
    // moved to 439.
    const ShortBox2D& a = Sheet_Placement_Area.box;
    if (x0 < a.x0)
        x0 = a.x0;
    else if (x0 + width > a.x1)
        x0 = std::max<int>(a.x0, a.x1 - width);
    if (y0 < a.y0)
        y0 = a.y0;
    else if (y0 + height > a.y1)
        y0 = std::max<int>(a.y0, a.y1 - height);
}

// Shifts Popup_Offset for the lifetime of one nested choice. The member initialiser saves the old
// offset before the constructor body adds to it, and the destructor restores it on every return
// path, so sibling sub-lists open at the same shift.
struct PopupOffsetGuard {
    PopupOffset saved = Popup_Offset;
    PopupOffsetGuard() {
        Popup_Offset.x += Popup_Nest_Dx;
        Popup_Offset.y += Popup_Nest_Dy;
    }
    ~PopupOffsetGuard() { Popup_Offset = saved; }
};

// Declared ahead because choosing is mutually recursive: a level opens a sub-list, which is again
// a level.
bool Choose_Level(ViewSelectionList& list, std::int32_t flags, int depth);

// A chosen row that holds a sub-list: prepare it and choose in it.
bool Choose_Sub_List(ViewSelectionListRow* row, std::int32_t flags, int depth, bool nested) {
    // The pointer is taken before prepare runs, so prepare has to fill this list in place; a
    // different pointer stored in row->data would not be seen by this call.
    auto* sub = static_cast<ViewSelectionList*>(row->data);
    if (row->prepare) row->prepare(row, sub);
    // Depths 0 to 31 are opened; from depth 31 a further sub-list is refused and counts as not
    // chosen.
    if (!sub || depth + 1 >= Sub_List_Depth_Limit) return false;
    if (nested) {
        PopupOffsetGuard guard;
        return Choose_Level(*sub, flags, depth + 1);
    }
    return Choose_Level(*sub, flags, depth + 1);
}

// Runs one popup level. The layout is computed first, then the sheet is filled with the shown
// rows, and the position the user leaves in the string list is mapped back to a row index. The
// sheet stays defined while a sub-list is open above it.
bool Choose_Popup(ViewSelectionList& list, std::int32_t flags, int depth) {
    Get_Mouse_Event();
    const int mouseX = M_XPOS, mouseY = M_YPOS;
    if (list.capacity() == 0 || list.count <= 0) return false;
    const PopupLayout layout = Popup_Layout(list, flags, mouseX, mouseY);
    if (layout.shown == 0) return false;
    // Popup_Layout only changes the two name flags, so CHOOSE_AT_MOUSE survives and a sub-list
    // opens as a popup too, with the name columns narrowed here.
    flags = layout.flags;
    const std::int32_t current = std::clamp(list.current, 0, list.count - 1);
    std::int32_t position = Shown_Position(list, current, layout.shown);
    const std::int32_t s = Short_Name_Width(list), l = Long_Name_Width(list);
    const std::int32_t shown = layout.shown, lines = layout.lines, w = layout.width;
    const int x0 = layout.x0, y0 = layout.y0, margin = layout.margin;
    const int width = layout.x1 - layout.x0, height = layout.y1 - layout.y0;

    Define_Prop_Sheet(x0, y0, x0 + width, y0 + height, 1, 0, list.title ? list.title : "", 1, 0);
    // The string list works on position through this pointer: it carries the preselected line in
    // and the chosen line out, so the variable must live until the sheet is done.
    const int stringList = Add_Stringlist_to_PS(x0 + margin, y0 + 38, 1, 0, w, lines, shown, &position);
    Set_Stringlist_Font_of_PS(stringList, 0);
    for (std::int32_t i = 0; i < list.count; ++i) {
        const ViewSelectionListRow* row = list.rowAt(i);
        if (!Row_Shown(row)) continue;
        const std::string line = row->isSeparator() ? std::string() : Format_Selection_Line(row, flags, s, l);
        Fill_Stringlist_of_PS(stringList, BLACK_CI, row->isSeparator() ? STRING_LIST_SEPARATOR : line.c_str());
    }
    Activate_Prop_Sheet();
    bool chosen = false;
    if (Quick_Edit_Prop_Sheet(stringList) >= 0) {
        // position counts shown rows only, while list.current counts all rows, hence the
        // conversion.
        const std::int32_t index = list.visibleToIndex(position);
        ViewSelectionListRow* row = list.rowAt(index);
        if (row && !row->isSeparator()) {
            // A separator is never a choice, and a cancelled sub-list leaves this list's current
            // row untouched.
            chosen = row->id == SELECTION_SUBLIST_ID ? Choose_Sub_List(row, flags, depth, true) : true;
            if (chosen) list.current = index;
        }
    }
    Undefine_Prop_Sheet();
    // The mouse position is stored even when nothing was chosen.
    list.x = mouseX;
    list.y = mouseY;
    return chosen;
}

// The arrow pictures of the page buttons.
const Raster& Arrow_Raster(bool down) {
    static const Raster up = [] {
        Raster r;
        r.width = 15;
        r.height = 18;
        // Fifteen pixels take two bytes per row, the leftmost pixel in the highest bit.
        r.bits.assign(2 * 18, 0);
        for (int y = 3; y < 15; ++y) {
            // The arrow widens downwards from its tip: row 3 has half 1 and sets x 6 to 8, row 14
            // has half 6 and sets x 1 to 13.
            const int half = std::min((y - 3) / 2 + 1, 7);
            for (int x = 7 - half; x <= 7 + half; ++x)
                r.bits[static_cast<std::size_t>(y * 2 + x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
        return r;
    }();
    static const Raster dn = [] {
        Raster r = up;
        // Mirroring row y to 17 - y turns the tip down; the arrow still covers rows 3 to 14, so
        // both pictures sit at the same height in their buttons.
        for (int y = 0; y < 18; ++y)
            for (int b = 0; b < 2; ++b)
                r.bits[static_cast<std::size_t>(y * 2 + b)] = up.bits[static_cast<std::size_t>((17 - y) * 2 + b)];
        return r;
    }();
    return down ? dn : up;
}

// Runs one paged level. Every row gets its button before the sheet is activated, and turning a
// page only switches buttons on and off. Hidden rows keep their slot here, with their button
// inactive, so slots follow row indices directly.
bool Choose_Paged(ViewSelectionList& list, std::int32_t flags, int depth) {
    if (list.capacity() == 0 || list.count <= 0) return false;
    const std::int32_t s = Short_Name_Width(list), l = Long_Name_Width(list);
    const std::int32_t count = list.count;
    const std::int32_t pageSize = std::min(count, Clamped_Visible_Lines(list.visibleLines));
    const std::int32_t current = std::min(list.current, count - 1);
    // Start of the page holding the current row: with 10 rows a page, row 27 gives 20. A negative
    // current means no current row and opens the first page. The modulo relies on pageSize being
    // at least 1.
    std::int32_t first = current < 0 ? 0 : current - current % pageSize;

    std::vector<std::string> labels;
    labels.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const ViewSelectionListRow* row = list.rowAt(i);
        std::string label = Cut(row ? row->shortName : nullptr, s);
        // Padding to the common width makes all row buttons equally wide, so the long names can
        // start in one column.
        label.resize(static_cast<std::size_t>(s), ' ');
        labels.push_back(std::move(label));
    }

    // Paired with Push_RFont at the end; an early return in between would leave the font changed.
    Pop_RFont(0);
    const bool paged = count > pageSize;
    const int longX = s * 8 + 50;
    const int rowsWidth = l == 0 ? s * 8 + 50 : s * 8 + l * 8 + 84;
    const int buttonsWidth = static_cast<int>(std::strlen("abbrechen") + std::strlen("Hilfe")) * 8 + 84 + (paged ? 68 : 0);
    const int titleLength = list.title ? static_cast<int>(std::strlen(list.title)) : 0;
    // The widest of three needs decides. With s 8, l 20, several pages and a 30 character title
    // these are 308, 264 and 310, so the sheet becomes 310 wide.
    const int width = std::max({rowsWidth, buttonsWidth, titleLength * 9 + 40});
    const int height = pageSize * 24 + 85;
    int x0 = list.x, y0 = list.y;
    Place_Inside(x0, y0, width, height);
    list.x = x0;
    list.y = y0;

    Define_Prop_Sheet(x0, y0, x0 + width, y0 + height, 1, 1, list.title ? list.title : "", count + 5, 1);
    Set_Windows_Break_Button(3);  // closing the window cancels
    std::vector<int> buttons(static_cast<std::size_t>(count), 0);
    auto rowState = [&](std::int32_t i) {
        const ViewSelectionListRow* row = list.rowAt(i);
        return row ? row->state : 0;
    };
    for (std::int32_t i = 0; i < count; ++i) {
        const int slot = i % pageSize;
        const bool onPage = i >= first && i < first + pageSize;
        // Answers 1 to 4 belong to the sheet's own controls, so row i answers 5 + i. With 10 rows
        // a page, row 12 lies in slot 2 at y0 + 91, on the same spot as row 2, which is why only
        // one page's buttons may be active.
        buttons[static_cast<std::size_t>(i)] = Add_Single_Button_to_PS(
            x0 + 16, y0 + 43 + slot * 24, onPage ? rowState(i) : 0, 5 + i, labels[static_cast<std::size_t>(i)].c_str(),
            nullptr, 0);
    }
    // Long names are painted straight onto the sheet and are not part of the buttons, so showPage
    // must erase and repaint them. The lambda reads first by reference and follows the page.
    auto drawLongNames = [&]() {
        pxFgc(BLACK_CI);
        for (std::int32_t i = first; i < std::min(first + pageSize, count); ++i) {
            const ViewSelectionListRow* row = list.rowAt(i);
            const std::string text = Cut(row ? row->longName : nullptr, l);
            if (text.empty()) continue;
            const int top = y0 + 43 + (i - first) * 24;
            pxBTxt(x0 + longX, top, x0 + width - 8, top + 20, text.c_str(), static_cast<int>(text.size()),
                   Row_Text_Mode);
        }
    };
    drawLongNames();
    int nextButton = 0, previousButton = 0;
    const int belowRows = y0 + pageSize * 24 + 57;
    Add_Single_Button_to_PS(x0 + 16, belowRows, 1, 3, "abbrechen", nullptr, 0);
    if (paged) {
        const int mid = x0 + width / 2;
        nextButton = Add_Single_Button_to_PS(mid - 30, belowRows, first + pageSize < count ? 1 : -1, 1, nullptr,
                                             &Arrow_Raster(true), 0);
        previousButton = Add_Single_Button_to_PS(mid + 10, belowRows, first > 0 ? 1 : -1, 2, nullptr,
                                                 &Arrow_Raster(false), 0);
        for (int b : {nextButton, previousButton}) {
            Change_Action_State_PS(b, 0);
            Reset_Button_Frame(b);
        }
    }
    const std::string help = list.helpContext ? std::to_string(list.helpContext) : std::string();
    Add_Help_to_PS(x0 + width - 70, belowRows, 1, 0, "Hilfe", help.c_str());
    Activate_Prop_Sheet();
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    if (current >= 0) msStCu(x0 + 16 + s * 4, y0 + 43 + (current - first) * 24 + 10);

    // The old page's buttons have to be switched off before first changes, because both loops find
    // their rows through first. Erasing comes before drawing the new names, which use the same
    // area.
    auto showPage = [&](std::int32_t newFirst) {
        msHdCu();
        pxFgc(GetVURColor(-1));
        pxRect(x0 + longX, y0 + 43, x0 + width - 8, y0 + 43 + pageSize * 24);
        for (std::int32_t i = first; i < std::min(first + pageSize, count); ++i)
            Change_Activity_PS(buttons[static_cast<std::size_t>(i)], 0);
        first = newFirst;
        drawLongNames();
        for (std::int32_t i = first; i < std::min(first + pageSize, count); ++i)
            Change_Activity_PS(buttons[static_cast<std::size_t>(i)], rowState(i));
        msShCu();
    };

    bool chosen = false;
    for (;;) {
        const int answer = Edit_Prop_Sheet();
        // first moves in whole pages: 23 rows at 10 a page give 0, 10 and 20. The checks against
        // both ends repeat what the inactive arrows show, so an answer at an end changes nothing.
        if (answer == 1 && paged) {
            if (first + pageSize >= count) continue;
            showPage(first + pageSize);
            Change_Activity_PS(nextButton, first + pageSize < count ? 1 : -1);
            Change_Activity_PS(previousButton, 1);
        } else if (answer == 2 && paged) {
            if (first == 0) continue;
            showPage(std::max(first - pageSize, 0));
            Change_Activity_PS(previousButton, first > 0 ? 1 : -1);
            Change_Activity_PS(nextButton, 1);
        } else if (answer == 4) {
            msHdCu();
            for (std::int32_t i = first; i < std::min(first + pageSize, count); ++i)
                Change_Activity_PS(buttons[static_cast<std::size_t>(i)], rowState(i));
            msShCu();
        } else if (answer >= 5 && answer - 5 < count) {
            const std::int32_t index = answer - 5;
            ViewSelectionListRow* row = list.rowAt(index);
            if (row) {
                // The sub-list gets no nesting offset, as a paged sheet opens at its own list's x
                // and y. Cancelling it closes this sheet too, since the loop is left either way.
                chosen = row->id == SELECTION_SUBLIST_ID ? Choose_Sub_List(row, flags, depth, false) : true;
                if (chosen) list.current = index;
            }
            break;
        } else {
            break;
        }
    }
    list.x += dx;
    list.y += dy;
    Undefine_Prop_Sheet();
    Push_RFont();
    return chosen;
}

bool Choose_Level(ViewSelectionList& list, std::int32_t flags, int depth) {
    return (flags & CHOOSE_AT_MOUSE) ? Choose_Popup(list, flags, depth) : Choose_Paged(list, flags, depth);
}

// Adds the shown rows below parentItem, depth first and in list order. It does not call a row's
// prepare, unlike Choose_Sub_List. A row without a short name shows its long name alone, without
// the mark.
void Add_Rows(ViewTree* tree, ViewTreeItem* parentItem, const ViewSelectionList* list, std::int32_t flags,
              int depth) {
    if (!tree || !list || depth >= Sub_List_Depth_Limit) return;
    for (std::int32_t i = 0; i < list->count; ++i) {
        ViewSelectionListRow* row = list->rowAt(i);
        if (!Row_Shown(row)) continue;
        std::string text;
        const bool shortShown = Has_Text(row->shortName) && (flags & SHOW_SHORT_NAMES);
        if (shortShown) {
            text = row->shortName;
            if (flags & SHOW_LONG_NAMES) {
                text += std::string(" ") + Long_Name_Mark + " ";
                if (row->longName) text += row->longName;
            }
        } else if ((flags & SHOW_LONG_NAMES) && row->longName) {
            text = row->longName;
        }
        if (text.size() > Tree_Text_Limit) text.resize(Tree_Text_Limit);
        const ViewSelectionList* sub = row->subList();
        ViewTreeItem* item = tree->addOwnedItem(parentItem, text.c_str(), -1, sub ? 2 : 16, row->id, row);
        if (sub) Add_Rows(tree, item, sub, flags, depth + 1);
    }
}

}  // namespace

// Computes size and place without opening anything. When no row is shown it returns early with
// shown 0 and no rectangle set, so callers must test shown first.
PopupLayout Popup_Layout(const ViewSelectionList& list, std::int32_t flags, int mouseX, int mouseY) {
    PopupLayout layout;
    bool anyShort = false, anyLong = false;
    for (std::int32_t i = 0; i < list.count; ++i) {
        const ViewSelectionListRow* row = list.rowAt(i);
        if (!Row_Shown(row)) continue;
        ++layout.shown;
        anyShort = anyShort || Has_Text(row->shortName);
        anyLong = anyLong || Has_Text(row->longName);
    }
    if (layout.shown == 0) return layout;
    // A name column that is empty in all shown rows is dropped before lineWidth is asked, so it
    // takes no room. If nothing remains, short names are the fallback.
    if (!anyShort) flags &= ~SHOW_SHORT_NAMES;
    if (!anyLong) flags &= ~SHOW_LONG_NAMES;
    if (!(flags & (SHOW_SHORT_NAMES | SHOW_LONG_NAMES))) flags |= SHOW_SHORT_NAMES;
    layout.flags = flags;
    layout.lines = std::min(layout.shown, Clamped_Visible_Lines(list.visibleLines));
    layout.width = list.lineWidth(flags);
    const int titleLength = list.title ? static_cast<int>(std::strlen(list.title)) : 0;
    int width = layout.width * 8 + 42;
    // A long title widens the sheet and the margin centres the list in it: 20 characters a line
    // need 202 pixels, a 24 character title 236, so the margin becomes 34 / 2 + 5 = 22.
    if (width < titleLength * 9 + 20) {
        layout.margin = (titleLength * 9 + 20 - width) / 2 + 5;
        width = titleLength * 9 + 20;
    }
    const int height = layout.lines * 13 + 75;
    int x0 = mouseX + Popup_Offset.x, y0 = mouseY + Popup_Offset.y;
    Place_Inside(x0, y0, width, height);
    layout.x0 = x0;
    layout.y0 = y0;
    layout.x1 = x0 + width;
    layout.y1 = y0 + height;
    return layout;
}

std::string Format_Selection_Line(const ViewSelectionListRow* row, std::int32_t flags, std::int32_t s,
                                  std::int32_t l) {
    if (!row) return {};
    if (!(flags & (SHOW_SHORT_NAMES | SHOW_LONG_NAMES))) flags |= SHOW_SHORT_NAMES;
    if (!(flags & SHOW_SHORT_NAMES)) return Cut(row->longName, l);
    std::string line = Cut(row->shortName, s);
    if (!(flags & SHOW_LONG_NAMES)) return line;
    // With s 5, "AB" is padded to 8 characters, the mark goes to index 6 and the long name starts
    // at index 8 in every line. Cutting to s beforehand keeps a longer short name out of the
    // mark's place.
    line.resize(static_cast<std::size_t>(s + 3), ' ');
    line[static_cast<std::size_t>(s + 1)] = Long_Name_Mark;
    return line + Cut(row->longName, l);
}

// Fills a string list on the caller's sheet and returns the buffer its lines lie in. Returning the
// vector does not move its storage, so the pointers given to the string list stay valid while the
// caller keeps it.
std::vector<char> ViewSelectionList::fillStringList(int stringList, std::int32_t* positionOut,
                                                    std::int32_t flags) const {
    const std::int32_t shown = visibleCount();
    if (count <= 0 || shown == 0) {
        Truncate_Stringlist_of_PS(stringList, 0, 0);
        if (positionOut) *positionOut = 0;
        return {};
    }
    const std::int32_t cur = std::clamp(current, 0, count - 1);
    if (positionOut) *positionOut = Shown_Position(*this, cur, shown);
    if (!(flags & (SHOW_SHORT_NAMES | SHOW_LONG_NAMES))) flags |= SHOW_SHORT_NAMES;
    const std::int32_t width = lineWidth(flags);
    const std::int32_t s = Short_Name_Width(*this), l = Long_Name_Width(*this);
    // Zero filled, so each copied line is already terminated. Lines start width + 1 bytes apart,
    // at 0, 21 and 42 for width 20, which requires that no formatted line is longer than lineWidth
    // says.
    std::vector<char> buffer(static_cast<std::size_t>(shown) * static_cast<std::size_t>(width + 2), '\0');
    Resize_Stringlist_of_PS(stringList, shown);
    Truncate_Stringlist_of_PS(stringList, 0, std::min(shown, Clamped_Visible_Lines(visibleLines)));
    std::size_t at = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const ViewSelectionListRow* row = rowAt(i);
        if (!Row_Shown(row)) continue;
        const int colour = row->state == 1 ? BLACK_CI : BUTTON_CI;
        if (row->isSeparator()) {
            Fill_Stringlist_of_PS(stringList, colour, STRING_LIST_SEPARATOR);
        } else {
            const std::string line = Format_Selection_Line(row, flags, s, l);
            std::copy(line.begin(), line.end(), buffer.begin() + static_cast<std::ptrdiff_t>(at));
            Fill_Stringlist_of_PS(stringList, colour, buffer.data() + at);
        }
        // Separators use up a slot as well, though they write nothing into it.
        at += static_cast<std::size_t>(width + 1);
    }
    return buffer;
}

// The list's title becomes the root item and all rows hang below it; the caller owns the returned
// tree.
std::unique_ptr<ViewTree> ViewSelectionList::buildTree(std::int32_t flags) const {
    auto tree = std::make_unique<ViewTree>(title, helpContext);
    ViewTreeItem* root = tree->addOwnedItem(nullptr, title, -1, 2, -1, nullptr);
    Add_List_Rows_To_Tree(tree.get(), root, this, flags);
    return tree;
}

void Add_List_Rows_To_Tree(ViewTree* tree, ViewTreeItem* parentItem, const ViewSelectionList* list,
                           std::int32_t flags) {
    Add_Rows(tree, parentItem, list, flags, 0);
}

// After true, the choice is read from current; where that row holds a sub-list, the sub-list's own
// current leads on to the row finally picked.
bool ViewSelectionList::choose(std::int32_t flags) { return Choose_Level(*this, flags, 0); }
