// The selection tree that the print and screen options sheets show in one of
// their view areas: a column of choice buttons ("ALLES ANZEIGEN" and one per
// entry with output objects) and below it, per shown entry, a heading and one
// check box per output object.

#include "diagrams/selection_tree.h"

#include "diagrams/selection_archive.h"
#include "platform/environment.h"
#include "platform/screen.h"

namespace {

// Draws the selection tree into a view area and carries the user's ticks back into the output
// list. Everything shares the one PslTreeState: Psl_Init_Tree_Area sets list and geometry,
// Psl_Draw_List rebuilds the check items from the sub-entry states, and the view area is given the
// addresses of their flags. Since each drawing rebuilds those items, Psl_Apply_Check_Items has to
// write the ticks back first, as Psl_Handle_Tree_Event does. Psl_Commit_Tree writes them a last
// time and drops the working data.
constexpr int TREE_FONT = 0x1000;
constexpr int TREE_FONT_BOLD = 0x11000;

// Distance from the top of a text line down to its base line. A box top of -11 gives 11; if the
// top is not negative, three quarters of the font height stand in, 12 for a height of 16.
int base_line() {
    TextBox box;
    pxQTxX("Ag", 2, &box);
    return box.top < 0 ? -box.top : RFONT_HEIGHT * 3 / 4;
}

void look_up_colours(PslTreeState& t) {
    // A negative first slot means the colours have not been looked up yet, so slot 0 stands for
    // all four.
    if (t.colours[0] >= 0) return;
    t.colours[0] = Nearest_Color_Index(0, 127, 207);
    t.colours[1] = Nearest_Color_Index(183, 255, 255);
    t.colours[2] = Nearest_Color_Index(0, 67, 107);
    t.colours[3] = Nearest_Color_Index(203, 255, 255);
}

// The print list and the screen list each keep their own last choice.
ViewAreaValue& remembered_of(PslTreeState& t) { return t.remembered[t.selector > 0 ? 1 : 0]; }

}  // namespace

// One static object, so the addresses of chosen and always_on handed to the view area stay the
// same between calls.
PslTreeState& Psl_Tree_State() {
    static PslTreeState state;
    return state;
}

// Replaces the contents but not the object. The check items go, so a view area must no longer use
// flags bound to them.
void Reset_Psl_Tree() { Psl_Tree_State() = PslTreeState{}; }

// Any nonzero tick is stored as 1. The items point into the list's sub-entries, so those must not
// be moved or removed between drawing and this call.
void Psl_Apply_Check_Items() {
    for (PslCheckItem& c : Psl_Tree_State().checks)
        if (c.sub_entry) c.sub_entry->state = c.checked != 0 ? 1 : 0;
}

void Psl_Draw_Tab_Button(int area, int top_y, int left_x, int width, int* result_y, const char* text,
                         ViewAreaValue record) {
    PslTreeState& t = Psl_Tree_State();
    look_up_colours(t);
    const int h = RFONT_HEIGHT;
    const int x1 = left_x - 4;
    // Left edge 10 and width 200 give a box from 6 to 217; a width of 0 or less fits the box to
    // the text.
    const int x2 = left_x + 7 + (width > 0 ? width : Text_Width(text));
    const int y1 = top_y, y2 = top_y + h + 7;
    const bool chosen = record == t.chosen;
    const int fill = chosen ? t.colours[0] : t.colours[1];
    // The chosen button swaps the light and dark edges, which makes it look pressed in.
    const int light = chosen ? t.colours[2] : t.colours[3];
    const int dark = chosen ? t.colours[3] : t.colours[2];
    Add_Filled_Rect_to_View_Area(area, x1, y1, x2, y2, fill);
    Add_Line_to_View_Area(area, x1, y1, x2, y1, light);
    Add_Line_to_View_Area(area, x1, y1, x1, y2, light);
    Add_Line_to_View_Area(area, x1, y2, x2, y2, dark);
    Add_Line_to_View_Area(area, x2, y1, x2, y2, dark);
    Add_Text_to_View_Area(area, left_x, top_y + 4 + base_line(), text, TREE_FONT_BOLD, BLACK_CI, 0);
    Add_Hot_Spot_to_View_Area(area, x1, y1, x2, y2, record, &t.chosen);
    if (result_y) *result_y = top_y + h + 8;
}

int Psl_Draw_List(int area, int* result_y) {
    PslTreeState& t = Psl_Tree_State();
    PslOutputList* list = Psl_List_Of(t.selector);
    // Leaves before the font calls, which must stay paired, and without setting result_y.
    if (!list) return 0;
    look_up_colours(t);
    Pop_RFont(TREE_FONT);
    const int h = RFONT_HEIGHT;
    const int base = base_line();
    // Every check box binds the flag of its item: the array is sized before
    // the first item is added, so no flag moves while it is bound.
    std::size_t count = 0;
    for (const auto& e : list->entries) count += e->sub_entries.size();
    t.checks.clear();
    t.checks.reserve(count);
    t.choices.clear();
    ViewAreaValue& remembered = remembered_of(t);
    if (remembered == PSL_CHOICE_NONE) remembered = PSL_CHOICE_ALL;
    // Psl_Init_Tree_Area clears the choice, so the first drawing takes up the one remembered for
    // this list.
    if (t.chosen == PSL_CHOICE_NONE) t.chosen = remembered;

    int y = t.top;
    Psl_Draw_Tab_Button(area, y, t.margin, t.width, &y, "ALLES ANZEIGEN", PSL_CHOICE_ALL);
    for (std::size_t i = 0; i < list->entries.size(); ++i) {
        const PslEntry& e = *list->entries[i];
        bool has_object = false;
        for (const PslSubEntry& s : e.sub_entries) has_object = has_object || s.object != nullptr;
        if (!has_object) continue;
        t.choices.push_back({&e, static_cast<int>(i)});
        // The record is the entry's index plus 2, so entry 0 has 2 and entry 3 has 5. The test for
        // shown entries below uses the same sum and must change with it.
        Psl_Draw_Tab_Button(area, y, t.margin, t.width, &y, e.name.c_str(), 2 + static_cast<ViewAreaValue>(i));
    }
    y += 20;

    for (std::size_t i = 0; i < list->entries.size(); ++i) {
        PslEntry& e = *list->entries[i];
        if (e.sub_entries.empty()) continue;
        const int base_column = t.margin + 24;
        int column = base_column;
        int* link = &t.always_on;
        bool first = true, shown = false;
        int visible = 1;
        for (PslSubEntry& s : e.sub_entries) {
            if (!s.object) continue;
            // Items are made for entries that are not shown too, so the array has the same order
            // whatever is chosen. Psl_Restore_Tree_State relies on that when it matches by index.
            t.checks.push_back({&s, s.state != 0 ? 1 : 0, link});
            PslCheckItem& item = t.checks.back();
            if (first) {
                first = false;
                shown = t.chosen == PSL_CHOICE_ALL || t.chosen == 2 + static_cast<ViewAreaValue>(i);
                if (shown) {
                    Add_Text_to_View_Area(area, t.margin, y + base, e.name.c_str(), TREE_FONT_BOLD, BLACK_CI, 0);
                    const int w = Text_Width(e.name);
                    Add_Line_to_View_Area(area, t.margin, y + h + 2, t.margin + w, y + h + 2, t.colours[0]);
                    Add_Line_to_View_Area(area, t.margin, y + h + 3, t.margin + w, y + h + 3, t.colours[0]);
                    y += h + 9;
                }
            }
            const int kind = s.object->kind;
            // An object of kind -2 gets no check box; in a shown entry it makes the objects after
            // it visible again.
            if (kind == -2) {
                visible = shown ? 1 : 0;
            } else if (shown && visible == 1) {
                Add_Logical_to_View_Area(area, column, y + base, s.object->name.c_str(),
                                         item.checked ? TREE_FONT_BOLD : TREE_FONT, BLACK_CI, &item.checked,
                                         item.link);
                y += h + 3;
            }
            if (kind < 0) {
                // An unticked object of another negative kind hides the objects after it, until
                // the next negative kind sets visibility anew.
                visible = kind == -2 ? (shown ? 1 : 0) : (shown ? item.checked : 0);
                // The level is in bits 24 to 27 of the mask: 0x02000000 gives level 2, so the
                // following boxes move 32 to the right and are linked to this object's flag. Level
                // 0 returns them to the base column and to always_on.
                const int level = (s.object->mask >> 24) & 0xF;
                column = base_column + 16 * level;
                link = level != 0 ? &item.checked : &t.always_on;
            }
        }
        if (shown) y += 10;
    }
    Push_RFont();
    if (result_y) *result_y = y;
    return 1;
}

int Psl_Redraw_Tree(int area, int* result_y) {
    PslTreeState& t = Psl_Tree_State();
    // Overwrites a fresh click, so the caller must have stored it in the remembered choice before.
    t.chosen = remembered_of(t);
    Save_View_Area_Scroll(area);
    Clear_View_Area(area);
    Psl_Draw_List(area, result_y);
    Update_View_Area(area);
    return 1;
}

void Psl_Init_Tree_Area(int area, int selector, int top, int margin, int* result_y) {
    PslTreeState& t = Psl_Tree_State();
    t.area = area;
    t.selector = selector;
    t.top = top;
    t.margin = margin;
    int w = 0, h = 0;
    Inquire_View_Area_Size(area, &w, &h);
    // The margin is taken off both sides: an area 300 wide with margin 10 leaves 280 for the
    // buttons.
    t.width = w - 2 * margin;
    t.chosen = PSL_CHOICE_NONE;
    Save_View_Area_Scroll(area);
    Clear_View_Area(area);
    Psl_Draw_List(area, result_y);
    Update_View_Area(area);
}

int Psl_Handle_Tree_Event(int area, int* result_y) {
    // Without a handled event nothing is redrawn and result_y keeps its value.
    if (!Handle_View_Area_Event(area)) return 0;
    PslTreeState& t = Psl_Tree_State();
    // Must come before the redraw, which refills the check items from the list states and would
    // otherwise lose the new ticks.
    Psl_Apply_Check_Items();
    // A clicked choice button stays chosen for this list.
    if (t.chosen != PSL_CHOICE_NONE) remembered_of(t) = t.chosen;
    Psl_Redraw_Tree(area, result_y);
    return 1;
}

// Frees the flags bound to the check boxes, so the area needs a new drawing before it is used
// again. The remembered choices of both lists are cleared, not just the current one's.
int Psl_Commit_Tree() {
    PslTreeState& t = Psl_Tree_State();
    Psl_Apply_Check_Items();
    t.checks.clear();
    t.checks.shrink_to_fit();
    t.kept.clear();
    t.choices.clear();
    t.chosen = PSL_CHOICE_NONE;
    t.remembered[0] = t.remembered[1] = PSL_CHOICE_NONE;
    return 1;
}

int Psl_Save_Tree_State() {
    PslTreeState& t = Psl_Tree_State();
    Psl_Apply_Check_Items();
    // Copies the whole items, but restoring takes only their ticks.
    t.kept = t.checks;
    return 1;
}

int Psl_Restore_Tree_State() {
    PslTreeState& t = Psl_Tree_State();
    // The shorter array sets the limit, so with nothing kept the current ticks stay. The area is
    // not redrawn here.
    for (std::size_t i = 0; i < t.checks.size() && i < t.kept.size(); ++i) t.checks[i].checked = t.kept[i].checked;
    Psl_Apply_Check_Items();
    return 1;
}

int Psl_Save_Load_Selection(int selector) {
    PslOutputList* list = Psl_List_Of(selector);
    if (!list) return 0;
    // Brings the list up to date with the ticks before the sheet works on it.
    Psl_Apply_Check_Items();
    // Application number 5 gives 5 for the print list and 0x10005 for the screen list.
    Psl_Save_Load_Sheet(list, CurOb_Application_Number() + (selector > 0 ? 0x10000 : 0));
    return 1;
}
