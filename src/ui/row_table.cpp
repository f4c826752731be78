// Row tables: editable lists of equal records shown as rows in a view area.

#include "ui/row_table.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "platform/input.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "ui/icon_art.h"
#include "ui/view_area.h"
#include "ui/view_area_internal.h"

// Holds the tables in fixed slots, draws them into their view areas and turns clicks into changes
// of the rows. Draw_Row_Table gives its hot spots the address of a record or column as value and a
// field of the table as target. Handle_Row_Table_Click lets the view area process the click, then
// looks which field was filled, clears it and changes the row list or opens the column menu.
// Addresses thus serve as identities, so records and columns must not move while hot spots for
// them exist. Rows live in a list for that reason, and each owns its bytes.
std::array<RowTable, ROW_TABLE_SLOTS> Row_Tables{};

namespace {

struct Pictures {
    TreeImage remove, duplicate, duplicate_limit, append, column;
};

// Null for a number out of range and for a free slot. The functions that take a slot go through
// here, so a wrong number makes them do nothing or answer their empty value.
RowTable* get(int slot) {
    if (slot < 0 || slot >= ROW_TABLE_SLOTS) return nullptr;
    RowTable& t = Row_Tables[static_cast<std::size_t>(slot)];
    return t.in_use ? &t : nullptr;
}

// Built on the first call and kept for the whole run, because the view area is handed the
// addresses of these images. The colours are looked up that one time.
const Pictures& pictures() {
    static const Pictures p = [] {
        Pictures q;
        const int black = Nearest_Color_Index(0, 0, 0), white = Nearest_Color_Index(255, 255, 255);
        // Each digit is an index into the colour list behind the rows: here '3' is (239, 195, 0).
        // Inserting a colour in the middle would recolour all later digits.
        q.remove = Icon_From_Rows({"....0000000..", "...011111110.", "0000000000000", "0111111111110",
                                   "0000000000000", ".01232323230.", ".01232323230.", ".01232323230.",
                                   ".01232323230.", ".01232323230.", ".01232323230.", ".01232323230.",
                                   ".01232323230.", ".01232323240.", "..044444440..", "...0000000..."},
                                  {black, white, Nearest_Color_Index(255, 255, 0), Nearest_Color_Index(239, 195, 0),
                                   Nearest_Color_Index(224, 160, 64)});
        q.duplicate = Icon_From_Rows({".................", "00000000000......", "01111111110......", "04444444440......",
                                      "00000000000......", "......5.........", "......55........", "..555555522222222",
                                      "......55.2333333.", "......5..2333333.", ".........22222222", ".........2111111.",
                                      ".........2111111.", ".........22222222", ".................", "................."},
                                     {Nearest_RGB_Color(0, 0, 0), Nearest_RGB_Color(255, 255, 255),
                                      Nearest_RGB_Color(0, 0, 255), Nearest_RGB_Color(255, 138, 138),
                                      Nearest_RGB_Color(187, 187, 187), Nearest_RGB_Color(255, 0, 0)});
        q.duplicate_limit = Icon_From_Rows({"................4", "00000000000....4.", "01111111110...4..", "03333333330..4...",
                                            "00000000000.4....", "...........4.....", "..........4......", ".........42222222",
                                            "........4.2333333", ".......4..2333333", "......4..22222222", ".....4...2111111.",
                                            "....4....2111111.", "...4.....22222222", "..4..............", ".4..............."},
                                           {Nearest_Color_Index(208, 208, 208), Nearest_Color_Index(240, 240, 240),
                                            Nearest_Color_Index(64, 160, 192), Nearest_Color_Index(128, 192, 192),
                                            Nearest_Color_Index(176, 176, 176)});
        q.append = Icon_From_Rows({"...................................", "...................2...............",
                                   "...................22..............", "000000000000000000022200000000000..",
                                   "011111111111111112222221111111110..", "011111111111111122222222111111110..",
                                   "011111111111111112222221111111110..", "011111111111111111122211111111110..",
                                   "011111111111111111122111111111110..", "011111111111111111121111111111110..",
                                   "000000000000000000000000000000000..", "...................................",
                                   "...................................", "...................................",
                                   "...................................", "..................................."},
                                  {black, white, Nearest_Color_Index(255, 0, 0)});
        q.column = Icon_From_Rows({"...........................", "..0000000000000000000000...", "..0555555555555555555550...",
                                   "..0000000000000000000000...", "..0616161610616161616160...", "..0000000000000000000000...",
                                   "..0616161610616161616160...", "..0000000000000000000000...", "..0111111110111111111110...",
                                   "..0000000000000000000000...", ".........222222222.........", "..........2222222..........",
                                   "...........22222...........", "............222............", ".............2.............",
                                   "..........................."},
                                  {black, white, Nearest_Color_Index(0, 0, 255), Nearest_Color_Index(0, 128, 128),
                                   Nearest_Color_Index(128, 128, 128), Nearest_Color_Index(200, 200, 170),
                                   Nearest_Color_Index(0, 160, 192)});
        return q;
    }();
    return p;
}

void clear_fields(RowTable& t) {
    // Rows, columns and template go at once, so pointers to records handed out before are no
    // longer valid.
    t = RowTable{};
}

// The row tables' state besides the slots: the table and column the column
// menu works on while it is shown, and the centre of the sheet "Tabellenspalte
// belegen", kept where the user moved it.
struct RowTableState {
    // The menu functions receive no table, so they read it here. The -1 outside the menu makes
    // them do nothing, since get refuses it.
    int menu_table = -1;
    int menu_column = -1;
    // A negative x means that the sheet has not been shown yet; it then starts in the middle of
    // the screen.
    int fill_sheet_x = -1;
    int fill_sheet_y = -1;
};

RowTableState& state() {
    static RowTableState s;
    return s;
}

// This and the two functions below answer the number that their menu entry carries: 1, 2 and 3.
int sort_up(int) {
    Sort_Row_Table_Column(state().menu_table, state().menu_column, true);
    return 1;
}
int sort_down(int) {
    Sort_Row_Table_Column(state().menu_table, state().menu_column, false);
    return 2;
}
int fill_menu(int) {
    Fill_Row_Table_Column_Sheet(state().menu_table, state().menu_column);
    return 3;
}

// Compares the address of the bytes, not their contents, so a row and its duplicate stay distinct.
// A record that no longer exists gives the end of the list.
std::list<RowTableRow>::iterator find_row(RowTable& t, ViewAreaValue record) {
    return std::find_if(t.rows.begin(), t.rows.end(),
                        [&](auto& r) { return reinterpret_cast<ViewAreaValue>(r.record.data()) == record; });
}

// Copied bytewise, because the offset need not be aligned for a double. The whole value must fit:
// in a record of 20 bytes offset 12 is read, while 13 gives 0.
double value_at(const std::vector<unsigned char>& row, int offset) {
    double v = 0;
    if (offset >= 0 && static_cast<std::size_t>(offset) + sizeof v <= row.size()) std::memcpy(&v, row.data() + offset, sizeof v);
    return v;
}

// Same limits as value_at; an offset that does not fit leaves the record as it is.
void set_value(std::vector<unsigned char>& row, int offset, double v) {
    if (offset >= 0 && static_cast<std::size_t>(offset) + sizeof v <= row.size()) std::memcpy(row.data() + offset, &v, sizeof v);
}


// The cursor keys that walk an edit from row to row (getkey: 256 + scan code).
constexpr int KEY_CURSOR_UP = 0x148, KEY_CURSOR_DOWN = 0x150;

// After an edit that the cursor key up (-1) or down (1) ended, with the
// mouse where the edit left it (on the field, 8 pixels above its baseline):
// clicks the same field one row up or down, the area scrolled by a row when
// that row lies at the area's top or bottom edge. False when there is no
// such row: the walk ends at the first and at the last row.
bool walk_to_next_row(RowTable& t, int direction, int oy, int sy, int visible_h) {
    const int rh = t.row_height;
    if (rh <= 0) return false;
    int y = M_YPOS + direction * rh;
    // The row of the field's baseline.
    const int rel = y + 8 - (t.top + oy - sy);
    // With the table's top at 150 on the screen, rows of 20 and y = 202, rel is 60 and the row
    // index 3. Negative distances are caught first, because the division would round -5 / 20 to 0
    // and find the first row.
    const int row = rel >= 0 ? rel / rh : -1;
    if (row < 0 || row >= static_cast<int>(t.rows.size())) return false;
    // Upwards the edge is the top 9 pixels, and only if the area is scrolled at all. Downwards,
    // with oy = 50, visible_h = 200 and rows of 20, it begins below y = 240, the last 10 pixels.
    const bool at_edge = direction < 0 ? (y - oy < 9 && sy > 0) : (y > oy + visible_h - rh + 10);
    if (at_edge) {
        int dy = direction * rh;
        Scroll_View_Area_By(t.view_area, nullptr, &dy);
        // The content has moved by dy, so the click must move against it. After a full step of one
        // row it falls on the old mouse height, where the neighbouring row now stands. dy is read
        // after the call, which was given its address.
        y -= dy;
        Update_View_Area(t.view_area);
    }
    // This click is what the loop in Handle_Row_Table_Click processes in its next pass.
    Simulate_Mouse_Click(M_XPOS, y);
    return true;
}

}  // namespace

// Takes the first free slot and answers its number, or -1 when all are in use. Buttons, limit,
// template and columns are set afterwards with that number.
int Define_Row_Table(int view_area, int top, int left, int right, int row_height, int row_size, RowTableRowFct row) {
    for (int s = 0; s < ROW_TABLE_SLOTS; ++s) {
        RowTable& t = Row_Tables[static_cast<std::size_t>(s)];
        if (t.in_use) continue;
        pictures();
        clear_fields(t);
        t.in_use = true;
        t.view_area = view_area;
        t.top = top;
        t.left = left;
        t.right = right;
        t.row_height = row_height;
        t.row_size = std::max(row_size, 0);
        t.row = row;
        // With the cursor at the end, Next_Row_Table_Row answers null until First_Row_Table_Row
        // has been called.
        t.it = t.rows.end();
        return s;
    }
    return -1;
}

// The number indexes the arrays directly, so 0 and anything above 4 are refused. dx and dy count
// from the left top corner of the row and therefore stay valid when the table moves.
void Set_Row_Table_Button(int slot, int which, int dx, int dy) {
    RowTable* t = get(slot);
    if (!t || which < 1 || which > 4) return;
    t->on[static_cast<std::size_t>(which)] = true;
    t->dx[static_cast<std::size_t>(which)] = dx;
    t->dy[static_cast<std::size_t>(which)] = dy;
}

// Zero or less means no limit. The limit only decides in Draw_Row_Table whether the duplicate and
// append buttons can be clicked; Append_Row_Table_Row does not check it.
void Set_Row_Table_Limit(int slot, int limit) {
    if (RowTable* t = get(slot)) t->limit = limit;
}

// Copies row_size bytes, so the record must be at least that long and may be discarded afterwards.
// Rows appended by click start as this copy, or as zero bytes if no template was set.
void Set_Row_Table_Template(int slot, const void* record) {
    RowTable* t = get(slot);
    if (!t || !record) return;
    const auto* b = static_cast<const unsigned char*>(record);
    t->templ.assign(b, b + t->row_size);
    t->has_template = true;
}

// Bit 1 of the flags allows sorting and bit 2 filling, so 3 allows both. A null format gives
// "%14.7f", and a longer one is cut to 35 characters.
void Add_Row_Table_Column(int slot, int x, int y, int value, int flags, const char* format, int offset) {
    RowTable* t = get(slot);
    if (!t) return;
    // Allocated singly, so that its address survives growth of the vector: the address is the
    // value of the column's hot spot.
    auto c = std::make_unique<RowTableColumn>();
    c->format = format ? std::string(format).substr(0, 35) : "%14.7f";
    c->x = x;
    c->y = y;
    c->value = value;
    c->offset = offset;
    c->sort = flags & 1;
    c->fill = flags & 2;
    t->columns.push_back(std::move(c));
}

// The table keeps its own copy of row_size bytes; later changes to the caller's record do not
// reach it.
void Append_Row_Table_Row(int slot, const void* record) {
    RowTable* t = get(slot);
    if (!t || !record) return;
    const auto* b = static_cast<const unsigned char*>(record);
    t->rows.push_back(RowTableRow{std::vector<unsigned char>(b, b + t->row_size)});
}

// Each table has one cursor for First and Next, so two walks through the same table cannot be
// interleaved. The pointer leads to the table's own bytes, and writing through it changes the row.
void* First_Row_Table_Row(int slot) {
    RowTable* t = get(slot);
    if (!t) return nullptr;
    t->it = t->rows.begin();
    return t->it == t->rows.end() ? nullptr : t->it->record.data();
}

// At the end it answers null and stays there, however often it is called again.
void* Next_Row_Table_Row(int slot) {
    RowTable* t = get(slot);
    if (!t || t->it == t->rows.end()) return nullptr;
    ++t->it;
    return t->it == t->rows.end() ? nullptr : t->it->record.data();
}

int Count_Row_Table_Rows(int slot) {
    RowTable* t = get(slot);
    return t ? static_cast<int>(t->rows.size()) : 0;
}

// Counts from 1, so 0 can mean not found. The record must be a pointer into the table, such as
// First_Row_Table_Row answers; a copy with equal contents is not found.
int Row_Table_Row_Number(int slot, const void* record) {
    RowTable* t = get(slot);
    if (!t) return 0;
    int n = 1;
    for (auto& r : t->rows) {
        if (r.record.data() == record) return n;
        ++n;
    }
    return 0;
}

void Move_Row_Table(int slot, int top, int left) {
    RowTable* t = get(slot);
    if (!t) return;
    // The shifts are taken before the new position is stored. Moving left from 10 to 30 takes
    // right from 200 to 220, so the width stays. Columns hold positions in the view area and move
    // along.
    const int dy = top - t->top, dx = left - t->left;
    t->top = top;
    t->left = left;
    t->right += dx;
    for (auto& c : t->columns) {
        c->x += dx;
        c->y += dy;
    }
}

void Clear_Row_Table_Rows(int slot) {
    if (RowTable* t = get(slot)) {
        t->rows.clear();
        // Clearing the list invalidates the cursor, so it is set to the new end.
        t->it = t->rows.end();
    }
}

void Free_Row_Table(int slot) {
    if (RowTable* t = get(slot)) clear_fields(*t);
}

void Free_Row_Tables(int view_area) {
    for (int s = 0; s < ROW_TABLE_SLOTS; ++s)
        if (RowTable* t = get(s); t && t->view_area == view_area) clear_fields(*t);
}

// Frees all tables whatever their view area, and also forgets where the user had moved the fill
// sheet.
void Reset_Row_Tables() {
    for (auto& t : Row_Tables) clear_fields(t);
    state() = RowTableState{};
}

// Adds the elements for the table's present rows; it must run again after rows have been added or
// removed. Per row come the band, the row function's own content and then the buttons, with
// numbers counted from 1.
void Draw_Row_Table(int slot) {
    RowTable* t = get(slot);
    if (!t) return;
    const Pictures& p = pictures();
    const int band = Nearest_RGB_Color(232, 232, 232), grey = Nearest_RGB_Color(130, 130, 130);
    const int va = t->view_area;
    const int count = static_cast<int>(t->rows.size());
    // With a limit of 5, the fifth row turns this false: the duplicate buttons become grey
    // pictures without a hot spot, and the append row is left out.
    const bool below_limit = t->limit <= 0 || count < t->limit;
    int y = t->top, n = 1;
    for (auto& r : t->rows) {
        // The first band begins 6 pixels higher, as a margin above the first row.
        Add_Filled_Rect_to_View_Area(va, t->left, n == 1 ? y - 6 : y, t->right, y + t->row_height, band);
        if (t->row) t->row(1, va, t->left, y, r.record.data());
        const auto record = reinterpret_cast<ViewAreaValue>(r.record.data());
        if (t->on[ROW_DELETE]) {
            const int x = t->left + t->dx[ROW_DELETE], yy = y + t->dy[ROW_DELETE];
            Add_Tree_Image_to_View_Area(va, &p.remove, x, yy, x + 14, yy + 16, -1);
            // The value is the record's address, which find_row later looks up. The cursor and tip
            // calls name no hot spot, so they must directly follow the one they are meant for.
            Add_Hot_Spot_to_View_Area(va, x, yy, x + 14, yy + 16, record, &t->deleted);
            Set_View_Area_Hot_Spot_Cursor(va, VA_HAND_CURSOR);
            Set_View_Area_Hot_Spot_Tip(va, "Zeile l\x94schen", 0x1006 | 0x40000, BLACK_CI, 0);
        }
        if (t->on[ROW_DUPLICATE]) {
            const int x = t->left + t->dx[ROW_DUPLICATE], yy = y + t->dy[ROW_DUPLICATE];
            if (below_limit) {
                Add_Tree_Image_to_View_Area(va, &p.duplicate, x, yy, x + 18, yy + 16, -1);
                Add_Hot_Spot_to_View_Area(va, x, yy, x + 18, yy + 16, record, &t->duplicated);
                Set_View_Area_Hot_Spot_Cursor(va, VA_HAND_CURSOR);
                Set_View_Area_Hot_Spot_Tip(va, "Zeile duplizieren", 0x1006 | 0x40000, BLACK_CI, 0);
            } else {
                Add_Tree_Image_to_View_Area(va, &p.duplicate_limit, x, yy, x + 18, yy + 16, -1);
            }
        }
        if (t->on[ROW_NUMBERS]) {
            const std::string number = std::to_string(n) + ":";
            Add_Text_to_View_Area(va, t->left + t->dx[ROW_NUMBERS], y + t->dy[ROW_NUMBERS], number.c_str(), 0x1000,
                                  grey, 1);
        }
        y += t->row_height;
        ++n;
    }
    if (t->on[ROW_APPEND] && below_limit) {
        Add_Filled_Rect_to_View_Area(va, t->left, y, t->right, y + t->row_height - 5, band);
        const int x = t->left + t->dx[ROW_APPEND], yy = y + t->dy[ROW_APPEND];
        Add_Tree_Image_to_View_Area(va, &p.append, x, yy, x + 35, yy + 16, -1);
        // No record belongs to this button; the 1 only has to differ from 0.
        Add_Hot_Spot_to_View_Area(va, x, yy, x + 35, yy + 16, 1, &t->appended);
        Set_View_Area_Hot_Spot_Cursor(va, VA_HAND_CURSOR);
        Set_View_Area_Hot_Spot_Tip(va, "neue Zeile anf\x81gen", 0x1006 | 0x40000, BLACK_CI, 0);
    }
    for (auto& c : t->columns) {
        // The arrow is centred on the column's point, 14 pixels to each side and 8 up and down,
        // and the hot spot covers the same rectangle.
        Add_Tree_Image_to_View_Area(va, &p.column, c->x - 14, c->y - 8, c->x + 14, c->y + 8, -1);
        Add_Hot_Spot_to_View_Area(va, c->x - 14, c->y - 8, c->x + 14, c->y + 8, reinterpret_cast<ViewAreaValue>(c.get()),
                                  &t->column);
        Set_View_Area_Hot_Spot_Cursor(va, VA_HAND_CURSOR);
    }
}

// Answers 0 when there was no click or it fell outside the table, 1 when it was handled without
// changing the number of rows, and 2 after a click on delete, duplicate or append. After a 2 the
// view area still shows the old rows, because nothing is redrawn here.
int Handle_Row_Table_Click(int slot) {
    RowTable* t = get(slot);
    if (!t) return 0;
    ViewArea* a = View_Area_Record(t->view_area);
    if (!a) return 0;
    if (!M_LEFT) Wait_View_Area_Event(t->view_area);
    if (!M_LEFT) return 0;
    int visible_h = 0;
    Inquire_View_Area_Size(t->view_area, nullptr, &visible_h);
    // One pass per click: the user's, then the program's own while the
    // cursor keys walk the edit from row to row.
    for (int pass = 0; M_LEFT && pass < 100000; ++pass) {
        int ox = 0, oy = 0, sx = 0, sy = 0;
        // Asked anew in each pass, because walk_to_next_row may have scrolled the area.
        Inquire_View_Area_Position(t->view_area, &ox, &oy);
        Inquire_View_Area_Scroll(t->view_area, &sx, &sy);
        const int rows = static_cast<int>(t->rows.size()) + (t->on[ROW_APPEND] ? 1 : 0);
        // Turns view positions into screen positions: left = 10 in an area at ox = 100 scrolled by
        // 30 lies at 80. The height includes the append row, and 25 pixels more at the top if
        // there are column arrows.
        const int x1 = t->left + ox - sx, x2 = t->right + ox - sx;
        const int y1 = t->top + oy - sy - (t->columns.empty() ? 0 : 25);
        const int y2 = t->top + rows * t->row_height + oy - sy;
        if (M_XPOS < x1 || M_XPOS > x2 || M_YPOS < y1 || M_YPOS > y2) return 0;
        // A key left from an earlier edit would otherwise start a walk after this click.
        Clear_Short_Edit_Last_Key();
        if (Handle_View_Area_Event(t->view_area) == 0) {
            for (int guard = 0; M_LEFT && guard < 100000; ++guard) Get_Mouse_Event();
            return 1;
        }
        if (t->on[ROW_DELETE] && t->deleted) {
            auto it = find_row(*t, t->deleted);
            // Each target field is cleared as soon as it is read; left set, it would repeat the
            // action at the next click.
            t->deleted = 0;
            if (it != t->rows.end()) {
                // The cursor must leave the row before it is erased, or it would point to freed
                // memory.
                if (t->it == it) t->it = t->rows.end();
                t->rows.erase(it);
            }
            return 2;
        }
        if (t->duplicated) {
            auto it = find_row(*t, t->duplicated);
            t->duplicated = 0;
            // The copy goes directly below its original and has bytes of its own. Inserting into a
            // list leaves the other records at their addresses.
            if (it != t->rows.end()) t->rows.insert(std::next(it), *it);
            return 2;
        }
        if (t->appended) {
            t->appended = 0;
            std::vector<unsigned char> row(static_cast<std::size_t>(t->row_size), 0);
            if (t->has_template) row = t->templ;
            t->rows.push_back(RowTableRow{std::move(row)});
            return 2;
        }
        if (!t->columns.empty() && t->column) {
            int index = -1;
            for (std::size_t k = 0; k < t->columns.size(); ++k)
                if (reinterpret_cast<ViewAreaValue>(t->columns[k].get()) == t->column) index = static_cast<int>(k);
            t->column = 0;
            if (index >= 0) {
                const RowTableColumn& c = *t->columns[static_cast<std::size_t>(index)];
                static const MEN_TEXT_t sort_entries[] = {{"aufsteigend", 1, nullptr, nullptr, 1, sort_up},
                                                          {"absteigend", 1, nullptr, nullptr, 2, sort_down}};
                static const MenuHeader sort_menu{2, 11, 1, 0, 0, sort_entries};
                // Built for each click, because the column's flags decide which entries are
                // active; the sort submenu is the same for all columns and stays static.
                const MEN_TEXT_t entries[] = {{"Spalte sortieren", c.sort ? 1 : 0, &sort_menu, nullptr, 0, nullptr},
                                              {"Spalte belegen", c.fill ? 1 : 0, nullptr, nullptr, 3, fill_menu}};
                const MenuHeader menu{2, 16, 0, 1, 0, entries};
                // Must be set before the menu runs, since the chosen entry's function reads both
                // from there.
                state().menu_table = slot;
                state().menu_column = index;
                Menue_Manager(&menu);
                state().menu_table = state().menu_column = -1;
            }
            Update_View_Area(t->view_area);
            return 1;
        }
        // An in-place edit ended with a cursor key: the same field of the row
        // above or below is edited next.
        const int key = Short_Edit_Last_Key();
        if (key != KEY_CURSOR_UP && key != KEY_CURSOR_DOWN) return 1;
        // On success the simulated click keeps the loop going; at the first or last row the edit
        // simply ends.
        if (!walk_to_next_row(*t, key == KEY_CURSOR_DOWN ? 1 : -1, oy, sy, visible_h)) return 1;
    }
    return 1;
}

// Compares each row with all later ones and swaps where the order is wrong: 3, 1, 2 becomes 1, 3,
// 2 and then 1, 2, 3. The effort grows with the square of the row count, and rows with equal
// values may change their order. An offset outside the record reads as 0 everywhere, so nothing
// moves.
void Sort_Row_Table_Column(int slot, int column, bool ascending) {
    RowTable* t = get(slot);
    if (!t || column < 0 || column >= static_cast<int>(t->columns.size())) return;
    const int offset = t->columns[static_cast<std::size_t>(column)]->offset;
    for (auto i = t->rows.begin(); i != t->rows.end(); ++i)
        for (auto j = std::next(i); j != t->rows.end(); ++j) {
            const double vi = value_at(i->record, offset), vj = value_at(j->record, offset);
            // Swaps the byte vectors, so the address of a record goes with its contents, while
            // list nodes and the cursor keep their places.
            if (ascending ? vj < vi : vj > vi) std::swap(i->record, j->record);
        }
}

// Rows count from 1, and first <= 0 means the whole column. With first 3, last 5, start 10 and
// increment 2, rows 3 to 5 get 10, 12 and 14. A last beyond the table has no effect, and with last
// below first nothing is written.
void Fill_Row_Table_Column(int slot, int column, int first, int last, double start, double increment) {
    RowTable* t = get(slot);
    if (!t || column < 0 || column >= static_cast<int>(t->columns.size())) return;
    const int offset = t->columns[static_cast<std::size_t>(column)]->offset;
    int n = 1;
    for (auto& r : t->rows) {
        if (first <= 0) set_value(r.record, offset, start + (n - 1) * increment);
        else if (n >= first && n <= last) set_value(r.record, offset, start + (n - first) * increment);
        ++n;
    }
}

bool Fill_Row_Table_Column_Sheet(int slot, int column) {
    RowTable* t = get(slot);
    if (!t || column < 0 || column >= static_cast<int>(t->columns.size())) return false;
    // References, so that a moved sheet opens at its new place next time.
    int& cx = state().fill_sheet_x;
    int& cy = state().fill_sheet_y;
    if (cx < 0) {
        cx = NPIXEL_X / 2;
        cy = NPIXEL_Y / 2;
    }
    const std::string format = t->columns[static_cast<std::size_t>(column)]->format;
    // The position kept is the centre; 163 and 119 are half of the sheet's 326 by 238.
    int x0 = cx - 163, y0 = cy - 119;
    // The sheet starts with the whole column chosen, so the two row fields begin inactive (-1) and
    // event 3 switches them.
    int mode = 1, on = -1;
    double first = 1, last = 1000, start = 1.0, increment = 0.0;
    int disp_x = 0, disp_y = 0;
    Define_Prop_Sheet(x0, y0, x0 + 326, y0 + 238, 1, 1, "Tabellenspalte belegen", 11, 1);
    Prop_Sheet_Displacement(&disp_x, &disp_y);
    auto text = [&](int x, int y, const char* s, int style) { Draw_Funny_Text_to_PS(x0 + x, y0 + y, s, style, 0); };
    text(21, 60, "anwenden auf", 0x1000);
    text(21, 104, "erste Zeile", 0x1000);
    text(168, 104, "letzte Zeile", 0x1000);
    text(21, 141, "Startwert", 0x1000);
    text(22, 153, "(f\x81r erste Zeile)", 0x1002);
    text(21, 173, "Inkrement", 0x1000);
    text(22, 185, "(Zuwachs f\x81r jede weitere Zeile)", 0x1002);
    const int o1 = Add_Alternativ_Button_to_PS(x0 + 110, y0 + 50, 1, 3, &mode, 1, 1, nullptr);
    Add_Connected_Text_to_Button_of_PS(o1, "gesamte Spalte");
    const int o2 = Add_Alternativ_Button_to_PS(x0 + 110, y0 + 67, 1, 3, &mode, 2, 1, nullptr);
    Add_Connected_Text_to_Button_of_PS(o2, "Zeilenausschnitt");
    const int f1 = Add_Float_to_PS(x0 + 90, y0 + 91, 5, "%5.0f", on, 4, &first);
    const int f2 = Add_Float_to_PS(x0 + 237, y0 + 91, 5, "%5.0f", on, 5, &last);
    // The fields are made as wide as a number in the column's own format.
    const int width = static_cast<int>(Format_View_Area_Number(format, 1.0).size());
    Add_Float_to_PS(x0 + 197, y0 + 133, width, format.c_str(), 1, 0, &start);
    Add_Float_to_PS(x0 + 197, y0 + 165, width, format.c_str(), 1, 0, &increment);
    Add_Single_Button_to_PS(x0 + 19, y0 + 210, 1, 2, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(x0 + 152, y0 + 210, 1, 0, nullptr, nullptr);
    Add_Single_Button_to_PS(x0 + 285 - 40, y0 + 210, 1, 1, nullptr, SYMBOLIC_OK_RASTER, 0);
    Set_Windows_Break_Button(2);
    Activate_Prop_Sheet();
    msStCu(x0 + 27, y0 + 218);
    bool applied = false;
    for (int guard = 0; guard < 100000; ++guard) {
        // The answers are the numbers given to the controls above: 3 for the two mode buttons, 4
        // and 5 for first and last row, 1 for OK and 2 for break.
        const int e = Edit_Prop_Sheet();
        if (e == 3) {
            Change_Activity_PS(f1, mode == 2 ? 1 : -1);
            Change_Activity_PS(f2, mode == 2 ? 1 : -1);
        } else if (e == 4) {
            // The other bound follows the one just edited: entering 20 as first with last at 10
            // makes last 20 too, so the range never runs backwards.
            if (last < first) last = first;
        } else if (e == 5) {
            if (last < first) first = last;
        } else if (e == 1) {
            applied = true;
            break;
        } else if (e == 2) {
            break;
        }
    }
    // The displacement is added after a break as well, so the sheet keeps its place whether or not
    // it was applied.
    cx += disp_x;
    cy += disp_y;
    Undefine_Prop_Sheet();
    // The column is written only after OK; until then the entries stay in local variables. Mode 1
    // passes 0 as first row, which means all rows.
    if (applied) {
        if (mode == 1) Fill_Row_Table_Column(slot, column, 0, 0, start, increment);
        else Fill_Row_Table_Column(slot, column, static_cast<int>(first), static_cast<int>(last), start, increment);
    }
    return applied;
}
